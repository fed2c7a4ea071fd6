# Start-up of a DOS program of ours.
#
# Memory model: one 64 KB segment holds code, data, BSS and stack, and CS = DS = ES = SS all
# point at it (the load segment, just after the PSP). g++ -m16 code addresses it with flat
# 16-bit offsets in 32-bit registers whose upper halves stay zero. The MZ header (see
# dos_exe.ld) has CS:IP = 0:_start and SS:SP = 0:__stack_top, no relocations.
#
# DOS enters with DS = ES = the PSP's segment; we keep that segment for the program, zero the
# BSS, paint the stack, hand back the memory beyond our stack (function 4Ah, so that a
# program that we start with 4Bh gets it), run the static constructors, call pc_dos_main and
# end with 4Ch, its return value being the exit code.

        .code16
        .section .startup, "ax"
        .globl _start
_start:
        cli
        movw %ds, %dx
        movw %cs, %ax
        movw %ax, %ss
        movl $__stack_top, %esp
        movw %ax, %ds
        movw %ax, %es
        sti
        cld
        movw $__bss_start, %di
        movw $__bss_end, %cx
        subw %di, %cx
        xorb %al, %al
        rep stosb
        # The stack is painted: what the program never reached still holds the paint when it
        # ends, so that its depth can be measured afterwards (see tests/dosbox STACKUSE).
        movw $__stack_top, %cx
        subw %di, %cx
        movb $0x5A, %al
        rep stosb
        movw %dx, pc_dos_psp_segment

        movw %dx, %es
        movw $__memory_paragraphs, %bx
        movb $0x4A, %ah
        int $0x21
        pushw %ds
        popw %es

        movl $__init_array_start, %ebx
1:      cmpl $__init_array_end, %ebx
        jae 2f
        calll *(%ebx)
        addl $4, %ebx
        jmp 1b
2:      calll pc_dos_main
        movb $0x4C, %ah
        int $0x21

        .section .data.pc_dos_startup, "aw"
        .p2align 2
        .globl pc_dos_stack_mark
pc_dos_stack_mark:
        .long __stack_top

        .bss
        .p2align 1
        .globl pc_dos_psp_segment
pc_dos_psp_segment:
        .skip 2

        .section .note.GNU-stack, "", @progbits
