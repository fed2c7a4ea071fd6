// A login for the tests, as su or login(1) started from a shell with job control starts the
// account's shell: it ignores the keyboard's signals itself while it waits for the word to go
// (SIGUSR1), then starts the login program as a job of its own, in a process group of its own
// that has the terminal, with their default actions back, named as a login names a shell, and
// waits for it. So the keys that a test holds reach the terminal before, during and after the
// moment the login program starts, and Ctrl-Z would stop it (a group whose parent is in
// another group of the session is not orphaned, so the kernel does not spare it the stop). How
// the login ended goes into login-end in the current directory ("exit N" or "signal N"), and
// on the screen; then it waits to be ended.
//
//   e2e_login_start PROGRAM NAME [ARGUMENT...]
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM NAME [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  static constexpr int kKeyboardSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};
  for (int number : kKeyboardSignals) std::signal(number, SIG_IGN);
  sigset_t go;
  sigemptyset(&go);
  sigaddset(&go, SIGUSR1);
  sigprocmask(SIG_BLOCK, &go, nullptr);
  std::printf("waiting for the login\n");
  std::fflush(stdout);
  int number = 0;
  sigwait(&go, &number);

  const pid_t child = fork();
  if (child == 0) {
    // The terminal is the job's before it runs; SIGTTOU is still ignored here.
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    sigprocmask(SIG_UNBLOCK, &go, nullptr);
    for (int reset : kKeyboardSignals) std::signal(reset, SIG_DFL);
    execv(argv[1], argv + 2);
    std::perror(argv[1]);
    _exit(127);
  }
  setpgid(child, child);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  tcsetpgrp(STDIN_FILENO, getpgrp());
  {
    std::ofstream end("login-end.part");
    if (WIFSIGNALED(status)) {
      end << "signal " << WTERMSIG(status) << '\n';
    } else {
      end << "exit " << WEXITSTATUS(status) << '\n';
    }
  }
  std::rename("login-end.part", "login-end");
  std::printf("\nthe login has ended\n");
  std::fflush(stdout);
  for (;;) pause();
}
