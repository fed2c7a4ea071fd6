# MEMFREE: writes "MEMFREE <bytes>" to standard output, the largest block of conventional memory
# that DOS could give a program now (function 48h asked for more than there is), so that a test
# reads the memory a shell leaves free. A .COM program in 8086 instructions: DOS gives it all the
# memory there is, so first it moves its stack into its first kilobyte and gives back the rest.
#include "pc/dos_functions.h"
#include "pc/dos_handles.h"
#include "pc/interrupt_vectors.h"

        .equ kKeptBytes, 0x400       # the PSP, the code, the stack

        .code16
        .arch i8086
        .text
        .globl _start
_start:
        mov $kKeptBytes, %sp
        mov $(kKeptBytes / 16), %bx
        mov $(kResizeMemory << 8), %ax
        int $kDos
        mov $0xFFFF, %bx
        mov $(kAllocateMemory << 8), %ax
        int $kDos
        # BX paragraphs: times 16, as a 32-bit number in DX:AX.
        mov %bx, %ax
        mov $16, %cx
        mul %cx
        mov $(digits_end), %di
        mov $10, %cx
        # DX:AX in decimal, the last digit first.
1:      mov %ax, %bx
        mov %dx, %ax
        xor %dx, %dx
        div %cx
        xchg %ax, %bx
        div %cx
        dec %di
        add $'0', %dl
        mov %dl, (%di)
        mov %bx, %dx
        mov %ax, %si
        or %dx, %si
        jnz 1b
        mov $(kWrite << 8), %ax
        mov $kStandardOutput, %bx
        mov $line, %dx
        mov $(line_end - line), %cx
        int $kDos
        mov $(kWrite << 8), %ax
        mov $kStandardOutput, %bx
        mov %di, %dx
        mov $line_end2, %cx
        sub %di, %cx
        int $kDos
        mov $(kTerminate << 8), %ax
        int $kDos

line:
        .ascii "MEMFREE "
line_end:
        .ascii "0000000"
digits_end:
        .ascii "\r\n"
line_end2:
