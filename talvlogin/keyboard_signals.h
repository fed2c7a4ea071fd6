// The signals that the terminal sends for keys and for job control: SIGINT (Ctrl-C), SIGQUIT
// (Ctrl-\), SIGTSTP (Ctrl-Z), and SIGTTIN and SIGTTOU, which stop a process that uses the
// terminal from the background. Until the lock has ended well, none of them may end or stop
// the login: a shell would be what is left.
#pragma once

namespace login {

// Ignored, not blocked: a blocked one would wait to be delivered to the real shell. Ignored
// signals stay so through exec, so the lock's programs start with them ignored too, before
// their own first instruction. Async-signal-safe calls only: it runs before any constructor.
void IgnoreKeyboardSignals();

// Their default actions, for the real shell.
void DefaultKeyboardSignals();

}  // namespace login
