// The stop signals of job control (SIGTSTP from the keyboard's Ctrl-Z, SIGTTIN and SIGTTOU for
// a process that touches the terminal from the background). Once the terminal is raw, Ctrl-Z is
// a key; before that, a shell with job control stops the whole job on it, and a lock stopped
// before it takes the terminal leaves the login hanging with nothing on the screen that helps.
#pragma once

namespace pc {

// Ignores the three stop signals for the rest of the process's life, and for any program it
// starts. Called from the program's first instruction (see the use of .preinit_array in
// talvgate/main_talvgate_terminal.cpp), only async-signal-safe calls.
void IgnoreStopSignals();

}  // namespace pc
