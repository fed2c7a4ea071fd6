# Start-up of a DOS program of ours.
#
# Memory model: one 64 KB segment holds code, data, BSS and stack, and CS = DS = ES = SS all
# point at it (the load segment, just after the PSP). g++ -m16 code addresses it with flat
# 16-bit offsets in 32-bit registers whose upper halves stay zero. The MZ header (see
# dos_exe.ld) has CS:IP = 0:_start and SS:SP = 0:__stack_top, no relocations.
#
# Before anything else, in instructions that an 8086 runs: DOS's Ctrl-C checking goes off and
# int 23h becomes an iret, so that neither Ctrl-C nor Ctrl-Break can end the program (DOS's own
# handler would end it with errorlevel 0, which a batch takes for success); then the CPU is
# checked, and a machine older than a 386 gets one line on standard error and errorlevel 255.
# Function 33h is the one DOS call that never checks for Ctrl-C itself, so it comes first.
# DOS puts its int 23h back from the PSP when the program ends; BREAK is set back by the
# program's end (pc::dos::Exit, or the 4Ch below).
#
# Then DOS enters with DS = ES = the PSP's segment; we keep that segment for the program, zero the
# BSS, paint the stack, hand back the memory beyond our stack (function 4Ah, so that a
# program that we start with 4Bh gets it), run the static constructors, call pc_dos_main and
# end with 4Ch, its return value being the exit code.

#include "pc/dos/old_cpu.h"
#include "pc/dos_functions.h"
#include "pc/dos_handles.h"
#include "pc/interrupt_vectors.h"

        .code16
        .section .startup, "ax"
        .globl _start
        .arch i8086
_start:
        movw %ds, %bx
        pushw %cs
        popw %ds
        movw $(kBreakSetting << 8 | kGetBreak), %ax
        int $kDos
        movb %dl, pc_dos_break_state
        movw $(kBreakSetting << 8 | kSetBreak), %ax
        xorb %dl, %dl
        int $kDos
        movw $(kSetVector << 8 | kControlC), %ax
        movw $pc_dos_ignore_break, %dx
        int $kDos

        # FLAGS bits 12 to 15 stay set on an 8086 or 80186 and stay clear on a 286 in real
        # mode; a 386 takes what it is given.
        pushfw
        popw %cx
        movw %cx, %ax
        andw $0x0FFF, %ax
        pushw %ax
        popfw
        pushfw
        popw %ax
        andw $0xF000, %ax
        cmpw $0xF000, %ax
        je pc_dos_too_old
        movw %cx, %ax
        orw $0xF000, %ax
        pushw %ax
        popfw
        pushfw
        popw %ax
        testw $0xF000, %ax
        jz pc_dos_too_old
        pushw %cx
        popfw
        movw %bx, %ds
        jmp pc_dos_386

pc_dos_too_old:
        pushw %cx
        popfw
        movw $(kWrite << 8), %ax
        movw $kStandardError, %bx
        movw $pc_dos_cpu_line_end - pc_dos_cpu_line, %cx
        movw $pc_dos_cpu_line, %dx
        int $kDos
        movw $(kBreakSetting << 8 | kSetBreak), %ax
        movb pc_dos_break_state, %dl
        int $kDos
        movw $(kTerminate << 8 | kOldCpuExitCode), %ax
        int $kDos

pc_dos_ignore_break:
        iret

pc_dos_cpu_line:
        .ascii "This program needs a 386 or later processor.\r\n"
pc_dos_cpu_line_end:

# The preprocessor knows i386 as a macro of its own.
#undef i386
        .arch i386
pc_dos_386:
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
        movb $kResizeMemory, %ah
        int $kDos
        pushw %ds
        popw %es

        movl $__init_array_start, %ebx
1:      cmpl $__init_array_end, %ebx
        jae 2f
        calll *(%ebx)
        addl $4, %ebx
        jmp 1b
2:      calll pc_dos_main
        movb %al, %bl
        movw $(kBreakSetting << 8 | kSetBreak), %ax
        movb pc_dos_break_state, %dl
        int $kDos
        movb %bl, %al
        movb $kTerminate, %ah
        int $kDos

        .section .data.pc_dos_break, "aw"
        .globl pc_dos_break_state
pc_dos_break_state:
        .byte 0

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
