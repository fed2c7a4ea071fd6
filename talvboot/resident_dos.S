# TALVBOOT's resident part: the entry of TALVBOOT.EXE, named in CONFIG.SYS as the shell,
#
#   SHELL=C:\TALVERG\TALVBOOT.EXE C:\COMMAND.COM C:\ /P
#
# with the real shell's command line after its own path. It keeps to the first bytes of the
# program's segment, in 8086 instructions, and runs for as long as the machine does:
#
#   1. From its first instruction it owns Ctrl-C and Ctrl-Break, as the start-up of every
#      program of ours does (startup.S): DOS's checking off, int 23h an iret; and DOS's critical
#      errors, which are never answered with Abort (res_critical_error).
#   2. Started by a resident part of its own file, it is the boot program's decision: it goes
#      on to the start-up and to TalvbootMain. Otherwise (started by DOS as the shell):
#   3. It finds its own full path (after its environment, DOS 3 and later; DOS 2 tells no
#      program its path, so there it is \TALVERG\TALVBOOT.EXE on the drive current at its
#      start), and the real shell's path and command tail in its own command tail.
#   4. It moves to a stack of its own and gives back every byte of its memory block past this
#      part (function 4Ah), so that the shell runs in all the rest.
#   5. For ever: with the installation directory current, it runs its own file again as its
#      child, the decision (4Bh); it puts the current drive and directory back; only when that
#      child ended normally with kShellMayStart and left its word in this part's memory
#      (main_talvboot_dos.cpp) does it start the shell, with BREAK as it found it. If the shell
#      ever ends (one without /P, and EXIT), the decision comes first again.
#
# Whatever fails here (no path, no shell named, a child that cannot be started or ends
# otherwise) gives no shell: the screen says what is wrong and the machine halts, keys and
# Ctrl-Alt-Del with it. The decision shows its own screens and halts for its own failures.

#include "pc/bios_video_functions.h"
#include "pc/critical_answers.h"
#include "pc/dos/old_cpu.h"
#include "pc/dos/psp_layout.h"
#include "pc/dos_functions.h"
#include "pc/interrupt_vectors.h"
#include "talvboot/talvboot_exit.h"

        .code16
        .arch i8086

        .equ kPathBytes, 128           # function 60h's buffer; room for any DOS path
        .equ kDirectoryBytes, 68       # "X:\", 64 bytes from function 47h, its zero
        .equ kTailBytes, 128           # count, up to 126 characters, CR
        .equ kFcbBytes, 37
        .equ kStackBytes, 512
        .equ kTeletypeColour, 0x0007   # BH page 0, BL light grey (for graphics modes)

        .section .resident, "awx"
        .globl pc_dos_entry
pc_dos_entry:
        # DOS enters with DS = ES = the PSP; from here on DS is our segment.
        movw %ds, %bx
        pushw %cs
        popw %ds
        movw $(kBreakSetting << 8 | kGetBreak), %ax
        int $kDos
        movb %dl, res_break
        movw $(kBreakSetting << 8 | kSetBreak), %ax
        xorb %dl, %dl
        int $kDos
        movw $(kSetVector << 8 | kControlC), %ax
        movw $res_iret, %dx
        int $kDos
        # DOS's own critical-error handler asks the user, and its Abort would end this program,
        # after which DOS asks for a shell to start: ours never ends it. Every program started
        # from here inherits it, the decision and the shell with it.
        movw $(kSetVector << 8 | kCriticalError), %ax
        movw $res_critical_error, %dx
        int $kDos
        movw %bx, res_psp

        # The decision is the child of a resident part of this program: its parent's load
        # segment holds the signature where ours does.
        movw %bx, %es
        movw %es:kPspParent, %ax
        addw $kPspParagraphs, %ax
        movw %ax, %es
        movw $res_signature, %si
        movw %si, %di
        movw $(res_signature_end - res_signature), %cx
        cld
        repe cmpsb
        jne res_as_shell
        movw %bx, %ds
        movw %bx, %es
        jmp _start

res_as_shell:
        call res_own_path
        call res_shell_line
        call res_shell_there
        call res_fill_blocks

        cli
        pushw %cs
        popw %ss
        movw $res_stack_top, %sp
        sti
        movw res_psp, %es
        movw $__resident_paragraphs, %bx
        movb $kResizeMemory, %ah
        int $kDos

res_loop:
        movw $(kBreakSetting << 8 | kSetBreak), %ax
        xorb %dl, %dl
        int $kDos
        call res_run_decision
        movw $(kBreakSetting << 8 | kSetBreak), %ax
        movb res_break, %dl
        int $kDos
        movw $res_shell_path, %dx
        movw $res_shell_block, %bx
        call res_execute
        jnc res_loop
        movw $res_why_shell, %si
        jmp res_stop_for_error

# --- the decision -------------------------------------------------------------------------

# Runs this program's file as the child that decides, in the installation directory; returns
# only when it ended normally with kShellMayStart.
res_run_decision:
        movb $kGetDrive, %ah
        int $kDos
        movb %al, res_saved_drive
        # "X:\" and the drive's current directory after it.
        movb res_drive, %dl
        movb %dl, %al
        addb $'A', %al
        movb %al, res_saved_directory
        incb %dl
        movw $(res_saved_directory + 3), %si
        movb $kGetDirectory, %ah
        int $kDos
        jc res_stop_no_directory
        movw $res_directory, %dx
        movb $kChangeDirectory, %ah
        int $kDos
        jc res_stop_no_directory
        movb res_drive, %dl
        movb $kSetDrive, %ah
        int $kDos

        # The decision's word, and any critical error while it runs, are looked at afterwards.
        pushw %ds
        popw %es
        movw $talvboot_shell_token, %di
        movw $kShellWordBytes, %cx
        xorb %al, %al
        rep stosb
        movb $0, res_critical_errors
        movw $res_full_path, %dx
        movw $res_decision_block, %bx
        call res_execute
        pushf
        pushw %ax
        movw $res_saved_directory, %dx
        movb $kChangeDirectory, %ah
        int $kDos
        movb res_saved_drive, %dl
        movb $kSetDrive, %ah
        int $kDos
        popw %ax
        popf
        jnc 1f
        movw $res_why_start, %si
        jmp res_stop_for_error
1:      movb $kGetReturnCode, %ah
        int $kDos
        cmpw $(kEndedNormally << 8 | kShellMayStart), %ax
        jne res_stop_for_end
        # A program that DOS loaded only in part (a read that failed and was answered Fail) may
        # end with any code at all, that one too: only a decision that ran whole leaves the word,
        # and none is taken after such a read.
        cmpb $0, res_critical_errors
        jne res_stop_disk_error
        pushw %ds
        popw %es
        movw $talvboot_shell_token, %si
        movw $talvboot_shell_word, %di
        movw $kShellWordBytes, %cx
        repe cmpsb
        jne res_stop_no_word
        ret

# 4Bh AL=00: DS:DX the program, BX the parameter block (in our segment). DOS 2 gives no
# register back, SS:SP included, so SP is kept where CS finds it. Carry and AX as DOS left them.
res_execute:
        movw %sp, res_saved_sp
        pushw %ds
        popw %es
        movw $(kExecute << 8 | kLoadAndRun), %ax
        int $kDos
        cli
        pushw %cs
        popw %ss
        movw %cs:res_saved_sp, %sp
        sti
        pushw %cs
        popw %ds
        ret

# --- what start-up needs --------------------------------------------------------------------

# res_full_path, res_directory and res_drive from where DOS found this program.
res_own_path:
        movb $kGetVersion, %ah
        int $kDos
        cmpb $3, %al
        jb res_dos2_path
        movw res_psp, %es
        movw %es:kPspEnvironment, %ax
        testw %ax, %ax
        jz res_stop_no_path
        movw %ax, %es
        xorw %di, %di
        xorb %al, %al
        movw $0x8000, %cx
        # The strings, each ended by a zero, then a zero of its own; then a count, then the path.
1:      cmpb $0, %es:(%di)
        je 2f
        repne scasb
        jne res_stop_no_path
        jmp 1b
2:      addw $3, %di
        # The path as DOS has it, then made full by DOS (function 60h).
        movw $res_given_path, %si
        movw $kPathBytes - 1, %cx
3:      movb %es:(%di), %al
        movb %al, (%si)
        incw %di
        incw %si
        testb %al, %al
        jz 4f
        loop 3b
        jmp res_stop_no_path
4:      pushw %ds
        popw %es
        movw $res_given_path, %si
        movw $res_full_path, %di
        movb $kTrueName, %ah
        int $kDos
        jc res_stop_no_path
        jmp res_split_path

res_dos2_path:
        movb $kGetDrive, %ah
        int $kDos
        addb $'A', %al
        movb %al, res_dos2_default
        pushw %ds
        popw %es
        movw $res_dos2_default, %si
        movw $res_full_path, %di
        movw $(res_dos2_default_end - res_dos2_default), %cx
        rep movsb

# The directory: everything before the last backslash, and the drive's own root as "X:\".
res_split_path:
        cmpb $':', res_full_path + 1
        jne res_stop_no_path
        cmpb $'\\', res_full_path + 2
        jne res_stop_no_path
        movb res_full_path, %al
        andb $0xDF, %al
        subb $'A', %al
        cmpb $26, %al
        jae res_stop_no_path
        movb %al, res_drive
        movw $res_full_path, %si
        movw $res_directory, %di
        movw %di, %bx
1:      lodsb
        movb %al, (%di)
        incw %di
        cmpb $'\\', %al
        jne 2f
        movw %di, %bx
2:      testb %al, %al
        jnz 1b
        cmpw $(res_directory + 3), %bx
        je 3f
        decw %bx
3:      movb $0, (%bx)
        ret

# The first word of the command tail is the shell, the rest its command tail (with the blank
# that parts them).
res_shell_line:
        movw res_psp, %es
        movb %es:kPspTailLength, %cl
        xorb %ch, %ch
        movw $kPspTail, %si
        # Blanks before the name.
1:      jcxz 9f
        movb %es:(%si), %al
        cmpb $' ', %al
        je 2f
        cmpb $'\t', %al
        jne 3f
2:      incw %si
        decw %cx
        jmp 1b
3:      movw $res_shell_path, %di
        movw $kPathBytes - 1, %dx
4:      jcxz 6f
        movb %es:(%si), %al
        cmpb $' ', %al
        je 6f
        cmpb $'\t', %al
        je 6f
        cmpb $'/', %al
        je 6f
        cmpb $'\r', %al
        je 6f
        testw %dx, %dx
        jz res_stop_no_shell
        movb %al, (%di)
        incw %di
        incw %si
        decw %cx
        decw %dx
        jmp 4b
6:      movb $0, (%di)
        # Its tail: what is left, up to the carriage return.
        movw $(res_shell_tail + 1), %di
        xorb %dl, %dl
7:      jcxz 8f
        movb %es:(%si), %al
        cmpb $'\r', %al
        je 8f
        movb %al, (%di)
        incw %di
        incw %si
        incb %dl
        decw %cx
        jmp 7b
8:      movb $'\r', (%di)
        movb %dl, res_shell_tail
        ret
9:      jmp res_stop_no_shell

# A shell that DOS cannot open is said to be wrong before the lock, not after its password.
res_shell_there:
        movw $res_shell_path, %dx
        movw $(kOpen << 8), %ax
        int $kDos
        jnc 1f
        movw $res_why_shell, %si
        jmp res_stop_for_error
1:      movw %ax, %bx
        movb $kClose, %ah
        int $kDos
        ret

# The segments of the two parameter blocks are ours, and the shell's file control blocks are
# parsed from its tail, as COMMAND.COM fills a program's.
res_fill_blocks:
        movw %cs, %ax
        movw %ax, res_decision_block + 4
        movw %ax, res_decision_block + 8
        movw %ax, res_decision_block + 12
        movw %ax, res_shell_block + 4
        movw %ax, res_shell_block + 8
        movw %ax, res_shell_block + 12
        pushw %ds
        popw %es
        movw $(res_shell_tail + 1), %si
        movw $res_fcb1, %di
        movw $(kParseName << 8 | kSkipSeparators), %ax
        int $kDos
        movw $res_fcb2, %di
        movw $(kParseName << 8 | kSkipSeparators), %ax
        int $kDos
        ret

# --- the stop -------------------------------------------------------------------------------

res_stop_no_path:
        movw $res_why_path, %si
        jmp res_stop
res_stop_no_directory:
        movw $res_why_directory, %si
        jmp res_stop
res_stop_no_shell:
        movw $res_why_no_shell, %si
        jmp res_stop
res_stop_disk_error:
        movw $res_why_disk, %si
        jmp res_stop
res_stop_no_word:
        movw $res_why_word, %si
        jmp res_stop

# SI the reason's start, AX DOS's error: "<reason>: <what the error is>."
res_stop_for_error:
        pushw %ax
        call res_begin_stop
        call res_print
        popw %ax
        movw $res_errors, %bx
1:      movb (%bx), %cl
        testb %cl, %cl
        jz 2f
        cmpb %al, %cl
        je 2f
        addw $3, %bx
        jmp 1b
2:      movw 1(%bx), %si
        call res_print
        jmp res_end_stop

# AX the decision's end (4Dh): a refused CPU, or an end of another kind.
res_stop_for_end:
        cmpw $(kEndedNormally << 8 | kOldCpuExitCode), %ax
        jne 1f
        movw $res_why_cpu, %si
        jmp res_stop
1:      pushw %ax
        call res_begin_stop
        movw $res_why_end, %si
        call res_print
        popw %ax
        call res_print_number
        jmp res_end_stop

# SI the whole reason.
res_stop:
        call res_begin_stop
        call res_print
res_end_stop:
        movw $res_stop_end, %si
        call res_print
        # As the machine's own halt (HaltForever): nothing ever happens again until a reset.
        cli
1:      jmp 1b

# A cleared screen in the mode it has, and the first line.
res_begin_stop:
        pushw %si
        movb $kGetMode, %ah
        int $kVideo
        movb $kSetMode, %ah
        int $kVideo
        movw $res_stop_start, %si
        call res_print
        popw %si
        ret

# The text at SI, to its zero, through the BIOS's teletype.
res_print:
        lodsb
        testb %al, %al
        jz 1f
        movb $kWriteTeletype, %ah
        movw $kTeletypeColour, %bx
        int $kVideo
        jmp res_print
1:      ret

# AX in decimal.
res_print_number:
        movw $10, %cx
        xorw %bx, %bx
1:      xorw %dx, %dx
        divw %cx
        pushw %dx
        incw %bx
        testw %ax, %ax
        jnz 1b
2:      popw %ax
        addb $'0', %al
        pushw %bx
        movb $kWriteTeletype, %ah
        movw $kTeletypeColour, %bx
        int $kVideo
        popw %bx
        decw %bx
        jnz 2b
        movw $res_full_stop, %si
        jmp res_print

res_iret:
        iret

# Vector 24h: Retry where DOS allows it (DOS 2, which names no answers, always does), so that
# a disk taken out for a moment gives whole reads once it is back, and one that stays out keeps
# the machine waiting, locked; otherwise Fail, else Ignore. Those two are counted: after either
# a program that DOS was loading may have run half read, and the decision's end is not taken.
res_critical_error:
        testb $(kFailAllowed | kRetryAllowed | kIgnoreAllowed), %ah
        jz 1f
        testb $kRetryAllowed, %ah
        jz 2f
1:      movb $kRetry, %al
        iret
2:      incb %cs:res_critical_errors
        testb $kFailAllowed, %ah
        jz 3f
        movb $kFail, %al
        iret
3:      movb $kIgnore, %al
        iret

# --- data -----------------------------------------------------------------------------------

        # Right after the code, and not code: the x87 check reads every code section.
        .section .resident_data, "aw"

res_signature:
        .ascii "TALVBOOT's resident part"
res_signature_end:

res_stop_start:
        .asciz "TALVBOOT cannot let this PC start:\r\n\r\n"
res_stop_end:
        .ascii "\r\n\r\nStart the PC from a boot diskette and repair the installation,\r\n"
        .asciz "then press its RESET button.\r\n"
res_why_path:
        .asciz "TALVBOOT.EXE cannot find its own directory."
res_why_directory:
        .asciz "TALVBOOT.EXE's directory cannot be made the current one."
res_why_no_shell:
        .asciz "CONFIG.SYS names no shell after TALVBOOT.EXE."
res_why_start:
        .asciz "TALVBOOT.EXE cannot be started again: "
res_why_shell:
        .asciz "The shell cannot be started: "
res_why_cpu:
        .asciz "This PC needs a 386 or later processor."
res_why_end:
        .asciz "TALVBOOT's decision ended with code "
res_why_disk:
        .asciz "A disk failed while the lock was read from it."
res_why_word:
        .asciz "TALVBOOT.EXE did not run as it should: was it read whole?"
res_full_stop:
        .asciz "."

# DOS's error, and the words of the runtime for a program that cannot be started.
res_errors:
        .byte 2
        .word res_not_found
        .byte 3
        .word res_not_found
        .byte 4
        .word res_too_many
        .byte 5
        .word res_access
        .byte 8
        .word res_memory
        .byte 11
        .word res_bad_program
        .byte 0
        .word res_internal
res_not_found:
        .asciz "File not found."
res_too_many:
        .asciz "Too many files."
res_access:
        .asciz "Path/File access error."
res_memory:
        .asciz "Out of memory."
res_bad_program:
        .asciz "Bad program file."
res_internal:
        .asciz "Internal error."

res_dos2_default:
        .asciz "?:\\TALVERG\\TALVBOOT.EXE"
res_dos2_default_end:

# 4Bh's parameter blocks: environment (0, a copy of ours), command tail, the two FCBs; the
# segments are filled in at the start.
        .p2align 1
res_decision_block:
        .word 0, res_empty_tail, 0, res_fcb1, 0, res_fcb2, 0
res_shell_block:
        .word 0, res_shell_tail, 0, res_fcb1, 0, res_fcb2, 0
res_empty_tail:
        .byte 0, '\r'

# What the decision writes into this part's memory when it lets the shell start, and the place
# it writes it to (main_talvboot_dos.cpp): at the same offset in the decision's own image, as it
# is the same program file.
        .globl talvboot_shell_word, talvboot_shell_token
talvboot_shell_word:
        .ascii "The shell starts"
        .if . - talvboot_shell_word - kShellWordBytes
        .error "the shell's word is not kShellWordBytes long"
        .endif
talvboot_shell_token:
        .skip kShellWordBytes
res_critical_errors:
        .byte 0

res_psp:
        .word 0
res_saved_sp:
        .word 0
res_break:
        .byte 0
res_drive:
        .byte 0
res_saved_drive:
        .byte 0
res_given_path:
        .skip kPathBytes
res_full_path:
        .skip kPathBytes
res_directory:
        .skip kPathBytes
res_saved_directory:
        .ascii "?:\\"
        .skip kDirectoryBytes - 3
res_shell_path:
        .skip kPathBytes
res_shell_tail:
        .skip kTailBytes
res_fcb1:
        .skip kFcbBytes
res_fcb2:
        .skip kFcbBytes
        .p2align 1
res_stack:
        .skip kStackBytes
res_stack_top:

        .section .note.GNU-stack, "", @progbits
