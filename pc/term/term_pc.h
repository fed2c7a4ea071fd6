// The terminal PC: the machine on which the programs really run. Its screen is this terminal
// (ncursesw), its keyboard the terminal's input, its clock the host's, its drive the current
// directory. It keeps the terminal raw while a program runs, so that Ctrl-C, Ctrl-Z and
// Ctrl-\ are keys that a program reads and never signals that end it.
//
// Standard input that is not a terminal (a pipe or a file from a script) is handle 0, a file to
// DOS; the screen and the keys are then the controlling terminal's. Handles 1 and 2 write to
// the process's standard output and error (held back while the PC's screen is on the same
// terminal, and written once it is given back). A process without any terminal runs headless:
// nothing is drawn, the clock runs, and a program that waits for a key says on standard error
// that none can come and ends with exit code 66.
//
// Keys that the terminal hands over in one burst (a paste) are typed into the PC one after
// another, as a fast typist would (see KeyPacer).
//
// While a program polls, the process sleeps in ppoll() on the terminal and the signals: until
// the next timer tick when it polls the clock or a tick runs a handler of its own, and until a
// key or a signal comes when it only looks for a key, however long that takes.
//
// No program runs another as its child here (DOS 4Bh with a return): DOS answers that the
// function is not there (error 1). The boot program, the one program that does, is a program of
// DOS machines alone; the lock of a login on this machine is talvlogin's.
//
// A program that hands over to another (DOS 4Bh in its place) is replaced by it with exec, in
// the same process and terminal: the other program file must be a host program (the terminal
// PC runs no DOS program images). The keys still waiting in the BIOS keyboard buffer, and those
// typed and not yet in it, reach the next terminal PC as its first keys, through a descriptor
// that it reads and closes at its start (see typed_ahead_hand_over.h); the exit code the shell
// sees is the other program's.
//
// How it ends: the program's exit code becomes the process's (the runtime's fatal error report
// reaches standard error through handle 2); a halted machine keeps its screen, takes
// no key and sleeps until it is killed or its terminal goes away (then exit code 129). SIGTERM,
// SIGHUP, SIGINT, SIGQUIT, SIGPIPE and every other signal that ends a process restore the
// terminal and end the process with 128 + the signal's number, except during a guarded file
// operation of the program: such a signal takes effect as soon as the operation has ended (and
// says so on standard error), so that no change of files is cut in half (only SIGKILL can, as a
// power failure would).
//
// The display: text modes are drawn through ncurses as code page 437 glyphs in the attribute's
// colours (or, on a monochrome display, its underline, brightness and reverse video); the
// graphics modes, for a program that gives its machine a picture output, as pictures (sixels,
// kitty graphics or block symbols; see GraphicsRenderer), scaled to the terminal. TALVSHOW's
// picture, for one, appears so in any terminal. The other programs set no graphics mode, and
// their machines load none of the picture libraries.
//
// Settings of the machine (the programs read none of them), from the environment: see
// term_settings.h (TALV_DOS_VERSION, TALV_ADAPTER, TALV_GRAPHICS, TALV_REPORT_FD).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "pc/emulated/emulated_pc.h"
#include "pc/term/process/current_directory.h"
#include "pc/term/process/host_drive.h"
#include "pc/term/process/term_settings.h"
#include "pc/term/terminal/picture_output.h"

namespace pc {

namespace detail {
// Built before EmulatedPc, which keeps a reference to the drive.
struct CurrentDirectoryDrive {
  HostDrive drive{CurrentDirectoryOrEnd()};
};
}  // namespace detail

class TermPc : private detail::CurrentDirectoryDrive, public EmulatedPc {
 public:
  // Settings from the environment; `pictures` for a program that shows pictures.
  explicit TermPc(PictureOutputMaker pictures = nullptr);
  explicit TermPc(const TermSettings& settings, PictureOutputMaker pictures = nullptr);
  ~TermPc();

  // Takes over the terminal, runs the program and ends the process as the run ends.
  [[noreturn]] void Run(ProgramEntry entry);

 protected:
  std::uint64_t NowMicros() override;
  void WaitForEvent(std::uint64_t until_micros) override;
  // Sleeps on the terminal and the signals alone: no tick can change what the program sees.
  void WaitForKeystroke(std::uint64_t next_tick_micros) override;
  void CollectKeys() override;
  bool HasKeyboard() const override;
  // The file must be a whole program of this machine's, which the process may run.
  DosResult CheckHandOver(const ProgramFile& file) override;
  DosResult HandOver(const ProgramFile& file) override;
  void ScreenMayHaveChanged(bool idle) override;
  void KeysDiscarded() override;
  // Written at once to the report socket of the settings, if there is one, and its answer read
  // back (a signal that ends the process may end the wait).
  std::uint8_t HostReport(std::uint8_t event) override;
  [[noreturn]] void EndRun(const RunEnd& end) override;

 private:
  struct Terminal;
  [[noreturn]] void Quit(int exit_code);
  // Gives the terminal back and lets out what the program wrote to its outputs meanwhile.
  void GiveTerminalBack(bool discard_typed = true);
  // The terminal session and its display, afresh (at the start, and after a failed hand-over).
  void OpenTerminal();
  // The keys a program that handed over to this one left in its keyboard buffer.
  void TakeHandedOverKeys();
  // Until the time (nullopt: no time), a key, a signal, the next key that the pacer lets in, or
  // the moment to draw a resized picture, whichever is first.
  void Sleep(std::optional<std::uint64_t> until_micros);
  void HandleSignals();
  void ReleaseDueKeys(std::uint64_t now);
  [[noreturn]] void StayHalted();
  // The terminal has a new size: the next Show lays out and draws everything again.
  void Resized();
  void Show();

  std::unique_ptr<Terminal> terminal_;
};

}  // namespace pc
