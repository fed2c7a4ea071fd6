#include "pc/term/terminal/terminal_session.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include "pc/term/terminal/terminal_query.h"

#include "pc/term/keys/key_input_modes.h"

// term.h names capabilities as macros, two of them words that TerminalGeometry uses.
#undef columns
#undef lines

namespace pc {
namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS,  SIGFPE, SIGILL,
                                 SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ};

// What the ways out of the process need to give the terminal back. Signal handlers, atexit
// and std::terminate reach nothing but globals, so this is the one place they look. The crash
// part is prepared while the terminal is taken over and used with async-signal-safe calls only.
struct Rescue {
  volatile std::sig_atomic_t armed = 0;
  int terminal = -1;
  struct termios modes {};
  char reset[256] = {};
  std::size_t reset_length = 0;
  TerminalSession* session = nullptr;  // the open session, for exit() and std::terminate
  bool hooks_installed = false;
  std::terminate_handler previous_terminate = nullptr;
};
Rescue rescue;

bool HasCapability(const char* text) {
  // tigetstr's (char*)-1 answers a name that is no string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return text != nullptr && text != reinterpret_cast<const char*>(-1);
}

void AppendCapability(const char* name) {
  const char* text = tigetstr(name);
  if (!HasCapability(text)) return;
  const std::size_t length = std::strlen(text);
  if (rescue.reset_length + length > sizeof rescue.reset) return;
  std::memcpy(rescue.reset + rescue.reset_length, text, length);
  rescue.reset_length += length;
}

// Left on by whatever ran before, bracketed paste would wrap a pasted password in markers that
// reach the program as keys. Many descriptions lack the capability (screen's, for one); a
// terminal that addresses its cursor by control sequences ignores a private mode it lacks.
// Written straight to the terminal: the sequence has no padding, and putp would leave it in
// standard output's buffer, which may not even be the terminal.
void TurnBracketedPasteOff(int terminal) {
  const char* off = tigetstr("BD");
  if (!HasCapability(off)) {
    const char* move = tigetstr("cup");
    if (!HasCapability(move) || std::strncmp(move, "\x1b[", 2) != 0) return;
    off = "\x1b[?2004l";
  }
  [[maybe_unused]] ssize_t written = write(terminal, off, std::strlen(off));
}

// How long a terminal has to answer the queries at the start. A local one answers in a few
// milliseconds, and every one that answers ends the wait with its device attributes.
constexpr int kQueryTimeoutMs = 400;

// Descriptions that most terminals answer to, for one whose own this machine lacks (ncurses-term
// holds those of kitty, foot, mlterm and many more): they speak xterm's sequences.
constexpr const char* kFallbackTerminals[] = {"xterm-256color", "xterm"};

// A description this machine has for a TERM that it lacks, with the line that says so; TERM
// becomes it, for ncurses and everything else in the process.
bool UseFallbackTerminal(int terminal, const char* name) {
  for (const char* fallback : kFallbackTerminals) {
    int status = 0;
    if (setupterm(fallback, terminal, &status) != OK) continue;
    del_curterm(cur_term);
    std::fprintf(stderr,
                 "TALVERGARDION: this machine has no description of TERM=%s (Debian's "
                 "ncurses-term has it); using %s\n",
                 name, fallback);
    setenv("TERM", fallback, 1);
    return true;
  }
  return false;
}

// Why the terminal's description rules it out, looked at before ncurses takes the terminal
// over, so that nothing has been drawn and nothing needs giving back; empty when it serves. A
// terminal that cannot move its cursor would show nothing of a screen drawn by position, while
// the program ran on unseen and took keys. A terminal whose description is missing gets one
// that it answers to: a login must not be refused for want of a file.
std::string Unusable(int terminal) {
  int status = 0;
  const char* name = std::getenv("TERM");
  if (setupterm(nullptr, terminal, &status) != OK) {
    if (name == nullptr || *name == '\0') return "cannot use this terminal (is TERM set?)";
    const std::string missing = name;
    if (!UseFallbackTerminal(terminal, missing.c_str()) ||
        setupterm(nullptr, terminal, &status) != OK) {
      return "cannot use this terminal: TERM=" + missing + " is unknown";
    }
    name = std::getenv("TERM");
  }
  const bool moves_cursor = HasCapability(tigetstr("cup"));
  del_curterm(cur_term);
  if (moves_cursor) return {};
  return std::string("cannot use this terminal: TERM=") + (name != nullptr ? name : "") +
         " cannot move the cursor";
}

extern "C" void OnCrash(int number) {
  if (rescue.armed) {
    rescue.armed = 0;
    [[maybe_unused]] ssize_t written = write(rescue.terminal, rescue.reset, rescue.reset_length);
    tcsetattr(rescue.terminal, TCSADRAIN, &rescue.modes);
  }
  // SA_RESETHAND has put the default action back: raise it again (a fault simply recurs).
  std::raise(number);
}

extern "C" void RestoreAtExit() {
  if (rescue.session != nullptr) rescue.session->Restore();
}

[[noreturn]] void RestoreAndTerminate() {
  if (rescue.session != nullptr) rescue.session->Restore();
  rescue.previous_terminate();
  std::abort();
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::Open(std::string& error) {
  error.clear();
  std::unique_ptr<TerminalSession> session(new TerminalSession());
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    session->input_ = STDIN_FILENO;
    session->output_ = STDOUT_FILENO;
  } else {
    const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) return nullptr;  // no controlling terminal
    session->controlling_ = fdopen(terminal, "r+");
    if (session->controlling_ == nullptr) {
      close(terminal);
      error = "cannot use the controlling terminal";
      return nullptr;
    }
    session->input_ = session->output_ = terminal;
    in = out = session->controlling_;
  }
  // The glyphs of code page 437 need UTF-8; a terminal set up for something else most likely
  // still speaks it.
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  tcgetattr(session->input_, &session->saved_modes_);
  error = Unusable(fileno(out));
  if (!error.empty()) return nullptr;
  const std::string typed = session->AskTerminal();
  session->screen_ = newterm(nullptr, out, in);
  if (session->screen_ == nullptr) {
    error = "cannot use this terminal (is TERM set?)";
    return nullptr;
  }
  // Keys typed while the terminal answered go to the program, in their order.
  for (auto each = typed.rbegin(); each != typed.rend(); ++each) {
    ungetch(static_cast<unsigned char>(*each));
  }
  const int colours = tigetnum("colors");
  session->abilities_.colours = colours > 0 ? colours : 0;
  const char* colour_term = std::getenv("COLORTERM");
  const std::string_view colour_term_text = colour_term != nullptr ? colour_term : "";
  session->abilities_.direct_colour = tigetflag("RGB") > 0 || colours >= (1 << 24) ||
                                      colour_term_text == "truecolor" ||
                                      colour_term_text == "24bit";
  session->open_ = true;
  session->size_ = session->Geometry();
  rescue.session = session.get();
  TurnBracketedPasteOff(session->output_);
  session->input_window_ = newpad(1, 1);
  SetKeyInputModes(session->input_window_);
  // Long enough for an escape sequence from a remote terminal, short enough that Escape
  // alone answers at once.
  set_escdelay(25);
  // ncurses would otherwise look for typed keys between lines of every update, flushing what
  // it has written each time: many small writes a frame, for keys that the PC reads anyway.
  typeahead(-1);
  // Until it has once left and come back, ncurses takes itself for a low-level caller and
  // flushes after every cursor motion: a write of its own for each changed cell.
  endwin();
  doupdate();

  rescue.terminal = session->output_;
  rescue.modes = session->saved_modes_;
  rescue.reset_length = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) AppendCapability(name);
  rescue.armed = 1;
  struct sigaction action {};
  action.sa_handler = OnCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int number : kCrashSignals) sigaction(number, &action, nullptr);

  if (!rescue.hooks_installed) {
    rescue.hooks_installed = true;
    std::atexit(RestoreAtExit);
    rescue.previous_terminate = std::set_terminate(RestoreAndTerminate);
  }
  return session;
}

TerminalSession::~TerminalSession() {
  Restore();
  // A session opened again after a failed hand-over is a second screen; the first goes.
  if (screen_ != nullptr) delscreen(screen_);
}

void TerminalSession::Restore() {
  if (!open_) return;
  open_ = false;
  rescue.armed = 0;
  for (int number : kCrashSignals) std::signal(number, SIG_DFL);
  curs_set(1);
  endwin();
  tcsetattr(input_, TCSADRAIN, &saved_modes_);
  std::fflush(controlling_ != nullptr ? controlling_ : stdout);
  if (rescue.session == this) rescue.session = nullptr;
}

std::string TerminalSession::AskTerminal() {
  // A multiplexer shows none of the pictures, and would answer for itself.
  if (BehindMultiplexer(std::getenv("TMUX"), std::getenv("STY"), std::getenv("TERM"))) return {};
  // Raw for the answers: not echoed, and not held until a line end.
  struct termios raw_modes = saved_modes_;
  cfmakeraw(&raw_modes);
  if (tcsetattr(input_, TCSANOW, &raw_modes) != 0) return {};
  const TerminalAnswers answers = QueryTerminal(input_, output_, kQueryTimeoutMs);
  tcsetattr(input_, TCSANOW, &saved_modes_);
  abilities_.asked = answers.attributes;
  abilities_.sixels = answers.sixels;
  abilities_.kitty = answers.kitty;
  answered_cell_width_ = answers.cell_width;
  answered_cell_height_ = answers.cell_height;
  if (answered_cell_width_ <= 0 && answers.window_width > 0) {
    if (const std::optional<TerminalGeometry> size = QueryTerminalGeometry(output_)) {
      answered_cell_width_ = answers.window_width / size->columns;
      answered_cell_height_ = answers.window_height / size->rows;
    }
  }
  return answers.typed;
}

void TerminalSession::Resumed() {
  if (!open_) return;
  reset_prog_mode();
  // Whatever the shell wrote meanwhile is on the terminal but not in ncurses' picture of it,
  // which would send only the cells that changed: the next refresh clears and draws them all.
  clearok(curscr, TRUE);
}

void TerminalSession::DiscardTypedInput() {
  tcflush(input_, TCIFLUSH);
}

bool TerminalSession::UpdateSize() {
  if (!QueryTerminalGeometry(output_)) return false;
  const TerminalGeometry geometry = Geometry();
  if (geometry == size_) return false;
  size_ = geometry;
  resizeterm(size_.rows, size_.columns);
  return true;
}

int TerminalSession::ReadInput(wint_t& value) {
  return wget_wch(input_window_ != nullptr ? input_window_ : stdscr, &value);
}

int TerminalSession::InputDescriptor() const {
  return input_;
}

void TerminalSession::WaitForInput(int milliseconds) const {
  struct pollfd readable = {input_, POLLIN, 0};
  while (poll(&readable, 1, milliseconds) < 0 && errno == EINTR) {
  }
}

TerminalGeometry TerminalSession::Geometry() const {
  std::optional<TerminalGeometry> geometry = QueryTerminalGeometry(output_);
  if (!geometry) {
    geometry.emplace();
    getmaxyx(stdscr, geometry->rows, geometry->columns);
  }
  if (!geometry->KnowsCellPixels() && answered_cell_width_ > 0 && answered_cell_height_ > 0) {
    geometry->cell_width = answered_cell_width_;
    geometry->cell_height = answered_cell_height_;
  }
  return *geometry;
}

}  // namespace pc
