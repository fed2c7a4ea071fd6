// The terminal PC: the machine on which the programs really run. Its screen is this terminal
// (ncursesw), its keyboard the terminal's input, its clock the host's, its drive the current
// directory. It keeps the terminal raw while a program runs, so that Ctrl-C, Ctrl-Z and
// Ctrl-\ are keys that a program reads and never signals that end it.
//
// Standard input that is not a terminal (a pipe or a file from a script) is handle 0, a file to
// DOS; the screen and the keys are then the controlling terminal's. A process without any
// terminal runs headless: nothing is drawn, no key ever comes, the clock runs and the program
// still goes on to its end.
//
// How it ends: the program's exit code becomes the process's; a fatal error report also goes
// to standard error once the terminal is given back; a halted machine keeps its screen, takes
// no key and sleeps until it is killed. SIGTERM, SIGHUP, SIGINT, SIGQUIT and every other signal
// that ends a process quietly restore the terminal and end the process with 128 + the signal's
// number.
//
// Settings of the machine (the programs read none of them), from the environment:
//   TALV_DOS_VERSION  DOS version reported by function 30h, "major.minor"; default "6.22".
//   TALV_ADAPTER      display adapter presented; reserved, only the colour text adapter
//                     exists so far.
#pragma once

#include <cstdint>
#include <memory>

#include "pc/host/host_drive.h"
#include "pc/host/host_pc.h"
#include "pc/term/term_settings.h"

namespace pc {

using ProgramEntry = void (*)(Pc& pc);

namespace detail {
// Built before HostPc, which keeps a reference to the drive.
struct CurrentDirectoryDrive {
  HostDrive drive;
};
}  // namespace detail

class TermPc : private detail::CurrentDirectoryDrive, public HostPc {
 public:
  TermPc();  // settings from the environment
  explicit TermPc(const TermSettings& settings);
  ~TermPc();

  // Takes over the terminal, runs the program and ends the process as the run ends.
  [[noreturn]] void Run(ProgramEntry entry);

 protected:
  std::uint64_t NowMicros() override;
  void WaitForEvent(std::uint64_t until_micros) override;
  void CollectKeys() override;
  void ScreenMayHaveChanged(bool idle) override;
  [[noreturn]] void EndRun(const RunEnd& end) override;

 private:
  struct Terminal;
  [[noreturn]] void Quit(int exit_code);
  void HandleSignals();
  void Show();

  std::unique_ptr<Terminal> terminal_;
};

}  // namespace pc
