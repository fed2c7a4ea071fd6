# CLOCK86: CLOCK in 8086 instructions, so that it runs on any CPU that DOSBox-X offers: writes
# the BIOS tick count (0040:006Ch) to standard output as 8 hexadecimal digits, high word first.
# Our other programs are 386 code; this one times them on an 8086 or a 286. A .COM program:
# CS = DS = the program segment prefix, code from offset 100h.
        .code16
        .arch i8086
        .text
        .globl _start
_start:
        push %ds
        mov $0x40, %ax
        mov %ax, %ds
        # Both halves of one count: no tick in between.
        cli
        mov 0x6C, %si
        mov 0x6E, %bp
        sti
        pop %ds
        mov $digits, %di
        mov %bp, %bx
        call hex4
        mov %si, %bx
        call hex4
        mov $0x4000, %ax        # write to handle 1
        mov $1, %bx
        mov $8, %cx
        mov $digits, %dx
        int $0x21
        mov $0x4C00, %ax
        int $0x21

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
