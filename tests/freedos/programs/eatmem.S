# EATMEM K: stays resident, keeping all the conventional memory but K kilobytes (its own block,
# which DOS gave it whole), so that the programs after it find only K KB free. For CONFIG.SYS's
# INSTALL= line. A .COM program in 8086 instructions.
#include "pc/dos_functions.h"
#include "pc/interrupt_vectors.h"

        .code16
        .arch i8086
        .text
        .globl _start
_start:
        # K, from the command tail.
        mov $0x81, %si
        xor %cl, %cl
        mov 0x80, %cl
        xor %ch, %ch
        xor %bx, %bx
1:      jcxz 2f
        lodsb
        dec %cx
        cmp $'0', %al
        jb 1b
        cmp $'9', %al
        ja 1b
        sub $'0', %al
        xor %ah, %ah
        xchg %ax, %bx
        mov $10, %dx
        mul %dx
        add %ax, %bx
        jmp 1b
        # Paragraphs of the block (its arena header, one paragraph before the PSP), less K KB.
2:      mov %cs, %ax
        dec %ax
        mov %ax, %es
        mov %es:3, %dx
        mov $6, %cl
        shl %cl, %bx
        sub %bx, %dx
        mov $(kKeepResident << 8), %ax
        int $kDos
