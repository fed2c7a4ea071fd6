# QUIT: powers off the QEMU machine of the FreeDOS stage, through its debug-exit device (QEMU
# then ends with status 1); on any other machine it only ends. A .COM program in 8086
# instructions.
#include "pc/dos_functions.h"
#include "pc/interrupt_vectors.h"
#include "tests/harness/emulators/debug_exit.h"

        .code16
        .arch i8086
        .text
        .globl _start
_start:
        xor %al, %al
        out %al, $kDebugExitPort
        mov $(kTerminate << 8), %ax
        int $kDos
