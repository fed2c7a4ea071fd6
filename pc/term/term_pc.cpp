#include "pc/term/term_pc.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "pc/term/keys/key_decoder.h"
#include "pc/term/keys/key_pacer.h"
#include "pc/term/keys/late_answers.h"
#include "pc/term/process/descriptor_input.h"
#include "pc/term/process/descriptor_output.h"
#include "pc/term/process/host_program.h"
#include "pc/term/process/signal_pipe.h"
#include "pc/term/process/typed_ahead_hand_over.h"
#include "pc/term/terminal/terminal_display.h"
#include "pc/term/terminal/terminal_session.h"

namespace pc {
namespace {

// Busy programs are shown at most this often; an idle one at once.
constexpr std::uint64_t kFrameMicros = 1'000'000 / 60;
// A window being dragged to a new size sends a burst of resizes; a graphics frame costs far
// more than text, so after a resize it is drawn once the size has stayed this long.
constexpr std::uint64_t kResizeSettleMicros = 300'000;
// Busy programs look for keys at most this often: a look is a system call.
constexpr std::uint64_t kKeyLookMicros = 1'000;
// How long the rest of what may be a terminal's answer, cut in two on its way, may take.
constexpr int kAnswerRestMillis = 50;
// The end of a program that waits for a key where none can come (no terminal): the input it
// needs is missing, as the conventional exit status says.
constexpr int kNoKeyboardExitCode = 66;
constexpr int kTerminalGoneExitCode = 128 + SIGHUP;

bool IsTerminal(int descriptor) {
  return isatty(descriptor) == 1;
}

// A standard descriptor that the caller closed would go to the next file opened (the signal
// pipe, a DOS file) and be read or written as if it were that. DOS always has its standard
// handles; a closed one reads as empty and takes all that is written.
void OpenClosedStandardDescriptors() {
  for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened > descriptor) {
      dup2(opened, descriptor);
      close(opened);
    }
  }
}

std::uint32_t TicksSinceLocalMidnight() {
  struct timeval now {};
  gettimeofday(&now, nullptr);
  struct tm local {};
  localtime_r(&now.tv_sec, &local);
  const std::uint64_t micros = (static_cast<std::uint64_t>(local.tm_hour) * 3600 +
                                local.tm_min * 60 + static_cast<std::uint64_t>(local.tm_sec)) *
                                   1'000'000 +
                               static_cast<std::uint64_t>(now.tv_usec);
  const std::uint64_t ticks = micros * 1'193'180 / (65'536ULL * 1'000'000);
  return static_cast<std::uint32_t>(ticks % kTicksPerDay);
}

MachineOptions OptionsFor(const TermSettings& settings) {
  MachineOptions options;
  options.dos_version = settings.dos_version;
  options.adapters = settings.adapters;
  options.start_tick = TicksSinceLocalMidnight();
  // A quarter of a frame: a pass of the title's twinkle that waits for the beam before each
  // cell passes in one go.
  options.beam_lead_micros = 4'000;
  return options;
}

TermSettings SettingsFromEnvironment() {
  std::string warnings;
  TermSettings settings = TermSettingsFromEnvironment(warnings);
  if (!warnings.empty()) std::fputs(warnings.c_str(), stderr);
  return settings;
}

}  // namespace

struct TermPc::Terminal {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::unique_ptr<SignalPipe> signals;
  std::unique_ptr<DescriptorInput> standard_input;
  DescriptorOutput standard_output{STDOUT_FILENO};
  DescriptorOutput standard_error{STDERR_FILENO};
  KeyPacer pacer;
  // A signal that came during a guarded file operation, to take effect when it has ended.
  std::optional<int> held_signal;
  // Null when the process has no terminal: the PC then runs headless, drawing nothing and
  // getting no key, while the clock runs and the program goes on to its end.
  std::unique_ptr<TerminalSession> session;
  std::optional<TerminalDisplay> display;
  std::optional<GraphicsKind> graphics_kind;  // as the settings ask; nullopt: as detected
  PictureOutputMaker pictures = nullptr;      // the program's, if it shows pictures
  bool showing_graphics = false;
  // The PC's display has changed since it was last shown: a graphics frame is looked at again
  // only then, as taking one from the planes costs far more than comparing text.
  bool video_changed = true;
  std::uint64_t last_draw = 0;
  // A busy program is shown at most this often: a frame's time, or four times what the last
  // showing took, so that a slow terminal or machine spends at most a fifth of its time on it.
  std::uint64_t frame_micros = kFrameMicros;
  bool draw_pending = false;
  std::uint64_t resize_due = 0;  // a graphics frame waits for the size to settle till then; 0: not
  std::uint64_t last_key_look = 0;
  bool input_ready = true;    // poll() saw input that CollectKeys has not read yet
  std::optional<int> report;  // the descriptor that the program's reports to the host go to
};

TermPc::TermPc(PictureOutputMaker pictures) : TermPc(SettingsFromEnvironment(), pictures) {}

TermPc::TermPc(const TermSettings& settings, PictureOutputMaker pictures)
    : detail::CurrentDirectoryDrive{},
      EmulatedPc(drive, OptionsFor(settings)),
      terminal_(std::make_unique<Terminal>()) {
  terminal_->graphics_kind = settings.graphics;
  terminal_->pictures = pictures;
  terminal_->report = settings.report_descriptor;
  // Ours alone: a program handed over to must not report in this one's name.
  if (terminal_->report) fcntl(*terminal_->report, F_SETFD, FD_CLOEXEC);
}

TermPc::~TermPc() = default;

void TermPc::Run(ProgramEntry entry) {
  OpenClosedStandardDescriptors();
  // The signals first: a SIGWINCH handler of our own keeps ncurses from installing its own.
  terminal_->signals = std::make_unique<SignalPipe>();
  terminal_->standard_input = std::make_unique<DescriptorInput>(
      STDIN_FILENO, terminal_->signals->ReadEnd(),
      [this] {
        if (terminal_->draw_pending) Show();
      },
      [this] { HandleSignals(); },
      [this] {
        // The program sees only bytes; the person who wrote the script learns why.
        const std::string notice = std::string(program_invocation_short_name) +
                                   ": the standard input is not UTF-8 text; what is not "
                                   "reaches the program as zero bytes\n";
        terminal_->standard_error.Write(
            std::span(reinterpret_cast<const std::uint8_t*>(notice.data()), notice.size()));
      });
  UseStandardInput(*terminal_->standard_input);
  UseStandardOutput(terminal_->standard_output, terminal_->standard_error);
  TakeHandedOverKeys();
  OpenTerminal();
  entry(*this);
  // An entry function ends through the PC; one that returns has simply ended.
  Quit(0);
}

void TermPc::OpenTerminal() {
  std::string error;
  terminal_->display.reset();
  terminal_->session.reset();
  terminal_->session = TerminalSession::Open(error);
  if (!terminal_->session && !error.empty()) {
    std::fprintf(stderr, "TALVERGARDION: %s\n", error.c_str());
    std::exit(1);
  }
  if (terminal_->session) {
    // A terminal on standard output or error is the one the screen is drawn on.
    terminal_->standard_output.HoldWhileTerminalInUse(IsTerminal(STDOUT_FILENO));
    terminal_->standard_error.HoldWhileTerminalInUse(IsTerminal(STDERR_FILENO));
    terminal_->display.emplace(*terminal_->session, terminal_->graphics_kind, terminal_->pictures);
    terminal_->video_changed = true;
    Show();
  }
}

std::uint64_t TermPc::NowMicros() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - terminal_->start)
                                        .count());
}

void TermPc::WaitForEvent(std::uint64_t until_micros) {
  Sleep(until_micros);
}

void TermPc::WaitForKeystroke(std::uint64_t next_tick_micros) {
  (void)next_tick_micros;
  Sleep(std::nullopt);
}

void TermPc::Sleep(std::optional<std::uint64_t> until_micros) {
  const auto earliest = [&until_micros](std::uint64_t at) {
    until_micros = until_micros ? std::min(*until_micros, at) : at;
  };
  if (std::optional<std::uint64_t> key = terminal_->pacer.NextDue()) earliest(*key);
  if (terminal_->resize_due != 0) earliest(terminal_->resize_due);
  std::uint64_t now = NowMicros();
  // A program that waits for the beam between writes waits many times a frame: the frame is
  // shown once it is due, or before a wait long enough to show it in.
  const std::uint64_t frame = terminal_->frame_micros;
  if (terminal_->draw_pending && (now - terminal_->last_draw >= frame || !until_micros ||
                                  (*until_micros > now && *until_micros - now >= frame))) {
    Show();
    now = NowMicros();
  }
  struct timespec timeout {};
  if (until_micros) {
    const std::uint64_t wait = *until_micros > now ? *until_micros - now : 0;
    timeout.tv_sec = static_cast<std::time_t>(wait / 1'000'000);
    timeout.tv_nsec = static_cast<long>(wait % 1'000'000 * 1'000);
  }
  // Headless, only signals can come before the time.
  struct pollfd watched[2] = {
      {terminal_->signals->ReadEnd(), POLLIN, 0},
      {terminal_->session ? terminal_->session->InputDescriptor() : -1, POLLIN, 0}};
  if (ppoll(watched, terminal_->session ? 2 : 1, until_micros ? &timeout : nullptr, nullptr) <= 0) {
    return;
  }
  if ((watched[0].revents & POLLIN) != 0) HandleSignals();
  if ((watched[1].revents & POLLIN) != 0) terminal_->input_ready = true;
  // The terminal has gone away: nobody is left to type or to see.
  if ((watched[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) Quit(kTerminalGoneExitCode);
}

void TermPc::CollectKeys() {
  const std::uint64_t now = NowMicros();
  if (terminal_->held_signal && !FileOperationGuarded()) {
    // Whoever sent it learns that what the program was doing with its files was finished.
    GiveTerminalBack();
    std::fprintf(stderr, "%s: %s came during a file operation and took effect when it ended\n",
                 program_invocation_short_name, strsignal(*terminal_->held_signal));
    std::exit(128 + *terminal_->held_signal);
  }
  if (terminal_->draw_pending && now - terminal_->last_draw >= terminal_->frame_micros) Show();
  ReleaseDueKeys(now);
  if (!terminal_->input_ready && now - terminal_->last_key_look < kKeyLookMicros) return;
  terminal_->last_key_look = now;
  terminal_->input_ready = false;
  HandleSignals();
  if (!terminal_->session) return;
  const bool waits = ProgramWaitsForKey();
  std::vector<TerminalInput> batch;
  const auto read_all = [&] {
    wint_t value = 0;
    for (int kind; (kind = terminal_->session->ReadInput(value)) != ERR;) {
      // ncurses' echo of a resize that HandleSignals has already drawn.
      if (kind == KEY_CODE_YES && value == KEY_RESIZE) continue;
      batch.push_back(TerminalInput{kind == KEY_CODE_YES, static_cast<std::uint32_t>(value)});
    }
  };
  read_all();
  std::optional<std::vector<TerminalInput>> typed = WithoutLateAnswers(batch, false);
  if (!typed) {
    // What may be an answer cut in two by the link: the rest comes at once, or it was typed.
    terminal_->session->WaitForInput(kAnswerRestMillis);
    read_all();
    typed = WithoutLateAnswers(batch, true);
  }
  for (const TerminalInput& input : *typed) {
    if (std::optional<Key> key = DecodeTerminalKey(input)) {
      terminal_->pacer.Arrive(*key, now, waits);
    }
  }
  ReleaseDueKeys(now);
}

void TermPc::ReleaseDueKeys(std::uint64_t now) {
  while (std::optional<Key> key = terminal_->pacer.TakeDue(now, KeysWaiting() == 0)) {
    KeyStroke(*key);
  }
}

void TermPc::KeysDiscarded() {
  terminal_->pacer.DiscardWaiting();
}

std::uint8_t TermPc::HostReport(std::uint8_t event) {
  if (!terminal_->report) return kNoHost;
  const int report = *terminal_->report;
  ssize_t done;
  while ((done = send(report, &event, 1, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
  }
  if (done != 1) return kHostGone;
  for (;;) {
    struct pollfd watched[2] = {
        {report, POLLIN, 0}, {terminal_->signals ? terminal_->signals->ReadEnd() : -1, POLLIN, 0}};
    if (poll(watched, 2, -1) < 0 && errno != EINTR) return kHostGone;
    if ((watched[1].revents & POLLIN) != 0) HandleSignals();
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    std::uint8_t answer = kHostGone;
    ssize_t got;
    while ((got = recv(report, &answer, 1, 0)) < 0 && errno == EINTR) {
    }
    return got == 1 ? answer : kHostGone;
  }
}

DosResult TermPc::CheckHandOver(const ProgramFile& file) {
  constexpr std::uint8_t kElf[] = {0x7F, 'E', 'L', 'F'};
  const bool host_program =
      file.header_bytes >= 4 && std::equal(std::begin(kElf), std::end(kElf), file.header.begin());
  if (!host_program) return DosResult{true, dos_error::kInvalidFormat, 0};
  const std::optional<std::filesystem::path> real = drive.RealPath(file.path);
  if (!real) return DosResult{true, dos_error::kFileNotFound, 0};
  if (access(real->c_str(), X_OK) != 0) return DosResult{true, dos_error::kAccessDenied, 0};
  if (!RunsOnThisHost(*real)) return DosResult{true, dos_error::kInvalidFormat, 0};
  return DosResult{};
}

DosResult TermPc::HandOver(const ProgramFile& file) {
  if (const DosResult refused = CheckHandOver(file); refused.failed()) return refused;
  const std::optional<std::filesystem::path> real = drive.RealPath(file.path);
  if (!real) return DosResult{true, dos_error::kFileNotFound, 0};

  // The keys waiting for the program, then those not yet in its buffer, in the order typed.
  CollectKeys();
  std::vector<Key> held_back = terminal_->pacer.TakeAll();
  std::vector<std::uint16_t> typed = KeysInBuffer();
  for (Key key : held_back) typed.push_back(static_cast<std::uint16_t>(key.scan << 8 | key.ascii));
  // What the program wrote last (its line that asks the user to wait) is seen before the next
  // one draws.
  terminal_->video_changed = true;
  Show();
  // From the last look at the signals to the exec, one that comes is held for the next
  // program rather than lost with this one.
  terminal_->signals->HoldForHandOver();
  HandleSignals();
  (void)PassTypedAhead(typed);
  // Keys typed and not yet read stay in the terminal for the next program.
  GiveTerminalBack(false);
  const std::string program = real->string();
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  execv(program.c_str(), argv);

  // Still this program, which reports the failure on its screen as DOS would.
  const int failure = errno;
  WithdrawTypedAhead();
  for (Key key : held_back) KeyStroke(key);
  OpenTerminal();
  terminal_->signals->ReleaseAfterFailedHandOver();
  return DosResult{true, DosErrorOfExec(failure), 0};
}

void TermPc::TakeHandedOverKeys() {
  for (std::uint16_t word : TakeTypedAhead()) {
    KeyStroke(Key{static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)});
  }
}

bool TermPc::HasKeyboard() const {
  return terminal_->session != nullptr;
}

void TermPc::ScreenMayHaveChanged(bool idle) {
  if (!terminal_->display) return;
  if (!idle) terminal_->video_changed = true;
  if (idle || NowMicros() - terminal_->last_draw >= terminal_->frame_micros) {
    Show();
  } else {
    terminal_->draw_pending = true;
  }
}

void TermPc::EndRun(const RunEnd& end) {
  switch (end.kind) {
    case RunEnd::Kind::kExited:
    case RunEnd::Kind::kAborted:
    case RunEnd::Kind::kHandedOver:  // HandOver has replaced the process before that
      Quit(end.exit_code);
    case RunEnd::Kind::kNoKeyboard:
      GiveTerminalBack();
      std::fprintf(stderr, "%s: no terminal: the program waits for a key, and none can come\n",
                   program_invocation_short_name);
      std::exit(kNoKeyboardExitCode);
    case RunEnd::Kind::kHalted:
      break;
  }
  StayHalted();
}

void TermPc::StayHalted() {
  // The screen stays as it is and the keyboard is not read; a signal, or the terminal going
  // away (nobody is left to see the screen), ends the process.
  if (terminal_->session) Show();
  if (!terminal_->signals) {
    for (;;) pause();
  }
  for (;;) {
    // Asking for no event still reports a hang-up.
    struct pollfd watched[2] = {
        {terminal_->signals->ReadEnd(), POLLIN, 0},
        {terminal_->session ? terminal_->session->InputDescriptor() : -1, 0, 0}};
    // Only a frame that waits for its size to settle has a time.
    struct timespec settle {};
    const std::uint64_t now = NowMicros();
    const bool settling = terminal_->resize_due != 0;
    if (settling && terminal_->resize_due > now) {
      const std::uint64_t wait = terminal_->resize_due - now;
      settle.tv_sec = static_cast<std::time_t>(wait / 1'000'000);
      settle.tv_nsec = static_cast<long>(wait % 1'000'000 * 1'000);
    }
    const int ready = ppoll(watched, 2, settling ? &settle : nullptr, nullptr);
    if (settling && NowMicros() >= terminal_->resize_due) Show();
    if (ready <= 0) continue;
    if ((watched[0].revents & POLLIN) != 0) HandleSignals();
    if ((watched[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) Quit(kTerminalGoneExitCode);
  }
}

void TermPc::GiveTerminalBack(bool discard_typed) {
  if (terminal_->session) {
    // Keys typed and never read would otherwise reach the shell.
    if (discard_typed) terminal_->session->DiscardTypedInput();
    if (terminal_->display) terminal_->display->Leave();
    terminal_->session->Restore();
  }
  terminal_->standard_output.Release();
  terminal_->standard_error.Release();
}

void TermPc::Quit(int exit_code) {
  GiveTerminalBack();
  std::exit(exit_code);
}

void TermPc::HandleSignals() {
  // However many SIGWINCH have come, the size is looked at once, after them all.
  bool size_may_have_changed = false;
  bool resumed = false;
  while (std::optional<int> number = terminal_->signals->Take()) {
    if (*number == SIGWINCH) {
      size_may_have_changed = true;
    } else if (*number == SIGCONT) {
      resumed = true;
    } else if (FileOperationGuarded()) {
      // Ended now, the operation could leave a change of files half done.
      if (!terminal_->held_signal) terminal_->held_signal = *number;
    } else {
      Quit(128 + *number);
    }
  }
  if (resumed && terminal_->session) {
    // The shell had the terminal while the process was stopped; a graphics frame, drawn past
    // ncurses, is gone with what it did.
    terminal_->session->Resumed();
    terminal_->session->UpdateSize();
    Resized();
    terminal_->resize_due = 0;
    Show();
  } else if (size_may_have_changed && terminal_->session && terminal_->session->UpdateSize()) {
    Resized();
    if (terminal_->showing_graphics) {
      // Drawn when the size has settled; each resize of a burst puts that off.
      terminal_->resize_due = NowMicros() + kResizeSettleMicros;
      terminal_->draw_pending = true;
    } else {
      Show();
    }
  }
}

void TermPc::Resized() {
  if (!terminal_->display) return;
  terminal_->display->Resized();
  terminal_->video_changed = true;
}

void TermPc::Show() {
  if (!terminal_->display) return;
  const std::uint64_t start = NowMicros();
  if (terminal_->resize_due != 0) {
    if (start < terminal_->resize_due) {
      terminal_->draw_pending = true;
      return;
    }
    terminal_->resize_due = 0;
  }
  terminal_->last_draw = start;
  terminal_->draw_pending = false;
  if (terminal_->showing_graphics && !terminal_->video_changed) return;
  terminal_->video_changed = false;
  const display::Picture picture = Picture();
  terminal_->showing_graphics = picture.graphics;
  if (picture.graphics) {
    terminal_->display->ShowGraphics(picture.rgb, picture.width, picture.height);
  } else {
    terminal_->display->ShowText(
        Screen(), picture.monochrome ? display::Display::kMonochrome : display::Display::kColour);
  }
  terminal_->frame_micros = std::max(kFrameMicros, 4 * (NowMicros() - start));
}

}  // namespace pc
