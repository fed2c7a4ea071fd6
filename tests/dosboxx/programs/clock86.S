# CLOCK86: CLOCK in 8086 instructions, so that it runs on any CPU that DOSBox-X offers: writes
# the BIOS tick count (0040:006Ch) to standard output as 8 hexadecimal digits, high word first.
# Our other programs are 386 code; this one times them on an 8086 or a 286. A .COM program:
# CS = DS = the program segment prefix, code from offset 100h.
#include "pc/bios_data_area.h"
#include "pc/dos_functions.h"
#include "pc/dos_handles.h"
#include "pc/interrupt_vectors.h"

        .code16
        .arch i8086
        .text
        .globl _start
_start:
        push %ds
        mov $kSegment, %ax
        mov %ax, %ds
        # Both halves of one count: no tick in between.
        cli
        mov kTickCount, %si
        mov kTickCount + 2, %bp
        sti
        pop %ds
        mov $digits, %di
        mov %bp, %bx
        call hex4
        mov %si, %bx
        call hex4
        mov $(kWrite << 8), %ax
        mov $kStandardOutput, %bx
        mov $8, %cx
        mov $digits, %dx
        int $kDos
        mov $(kTerminate << 8), %ax
        int $kDos

# BX as four hexadecimal digits at DS:DI, DI past them.
hex4:
        mov $4, %cx
1:      push %cx
        mov $4, %cl
        rol %cl, %bx
        mov %bl, %al
        and $0x0F, %al
        add $'0', %al
        cmp $'9', %al
        jbe 2f
        add $7, %al
2:      mov %al, (%di)
        inc %di
        pop %cx
        loop 1b
        ret

digits: .space 8
