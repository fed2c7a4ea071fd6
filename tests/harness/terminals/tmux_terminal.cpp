/*
 * Drives a program inside a tmux server of its own, by running tmux commands through a shell and
 * reading what they print. One constructor wraps the command in a shell script that leaves its
 * pid, exit code and tty modes in files; the other lets tmux start the program itself and sets
 * `direct_`, so that ProgramPid() asks tmux instead. WaitForExit() and TerminalRestored() read
 * those files and so need the wrapped kind.
 */
#include "tests/harness/terminals/tmux_terminal.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace harness {
namespace {

// Makes one word for sh. Text that passes through several shells is quoted once for each,
// innermost first.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// The pid separates test processes running in parallel, the counter the terminals within one
// process.
std::string UniqueName() {
  static std::atomic<int> counter{0};
  return "talv-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

// The exit status is dropped: a command that fails shows it only in its output, and the exception
// is for popen itself.
std::string RunCommand(const std::string& command) {
  std::array<char, 4096> buffer{};
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen failed: " + command);
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

TmuxTerminal::TmuxTerminal(const std::filesystem::path& directory, const std::string& command,
                           int columns, int rows)
    : socket_(UniqueName()),
      exit_file_(directory / (".exit-" + socket_)),
      pid_file_(directory / (".pid-" + socket_)),
      stty_file_(directory / (".stty-" + socket_)) {
  // The wrapper records the program's pid and exit code; exec keeps the pid the program's.
  // The tty modes are recorded before and after, so a test can tell the terminal was restored.
  std::string stty = Quote(stty_file_.string());
  // The exit code is saved before the second stty, which would overwrite $?. The final sleep keeps
  // the pane open, so the last screen can still be captured.
  std::string wrapped = "cd " + Quote(directory.string()) + " && stty -g > " + stty +
                        ".before && sh -c " +
                        Quote("echo $$ > " + Quote(pid_file_.string()) + "; exec " + command) +
                        "; code=$?; stty -g > " + stty + ".after; echo $code > " +
                        Quote(exit_file_.string()) + "; sleep 3600";
  // Quoted twice because two shells unwrap it: the one popen starts, and the one tmux gives the
  // command to.
  Tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
       " -e TERM=xterm-256color -e LANG=C.UTF-8 " + Quote("sh -c " + Quote(wrapped)));
}

TmuxTerminal::TmuxTerminal(const std::filesystem::path& directory, const Direct& program,
                           int columns, int rows)
    : socket_(UniqueName()), direct_(true) {
  // tmux execs a command of more than one word itself; one word it gives to a shell.
  if (program.arguments.size() < 2) throw std::invalid_argument("a program and an argument");
  std::string words;
  for (const std::string& argument : program.arguments) words.append(" ").append(Quote(argument));
  std::string environment;
  for (const std::string& entry : program.environment)
    environment.append(" -e ").append(Quote(entry));
  Tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " -c " +
       Quote(directory.string()) + " -e TERM=xterm-256color -e LANG=C.UTF-8" + environment + words);
}

void TmuxTerminal::RecordOutput(const std::filesystem::path& file) {
  Tmux("pipe-pane -O " + Quote("cat >> " + Quote(file.string())));
}

TmuxTerminal::~TmuxTerminal() {
  // Done while the server still runs, since the pid of a direct program can be learned only from
  // it.
  if (auto pid = ProgramPid(); pid && ProgramAlive()) kill(*pid, SIGKILL);
  try {
    Tmux("kill-server");
  } catch (const std::runtime_error& failed) {
    // Thrown out of a destructor it would end the whole run, not this test.
    std::fprintf(stderr, "tmux server %s left running: %s\n", socket_.c_str(), failed.what());
  }
  if (direct_) return;
  std::error_code ignored;
  std::filesystem::remove(exit_file_, ignored);
  std::filesystem::remove(pid_file_, ignored);
  std::filesystem::remove(stty_file_.string() + ".before", ignored);
  std::filesystem::remove(stty_file_.string() + ".after", ignored);
}

bool TmuxTerminal::TerminalRestored() {
  std::ifstream before(stty_file_.string() + ".before"), after(stty_file_.string() + ".after");
  std::string a, b;
  // stty -g prints the modes as one word without blanks, so >> reads them whole. While the program
  // runs there is no second file, and the answer is false.
  return static_cast<bool>(before >> a) && static_cast<bool>(after >> b) && a == b;
}

std::string TmuxTerminal::Tmux(const std::string& args) {
  // The empty configuration keeps the user's own tmux settings out. Error messages are merged into
  // the result, so callers may get one in place of a screen.
  return RunCommand("tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1");
}

void TmuxTerminal::SendText(const std::string& text) {
  // With -l the text "Enter" is typed as five letters, not pressed as a key; -- allows text that
  // starts with a dash.
  Tmux("send-keys -l -- " + Quote(text));
}
void TmuxTerminal::SendKey(const std::string& key_name) {
  // The name reaches the shell unquoted, so it must hold no shell characters; "Up Up" sends two
  // keys.
  Tmux("send-keys " + key_name);
}

void TmuxTerminal::Paste(const std::string& text) {
  // As a terminal pastes: in bracketed-paste markers when the program's terminal asked for them.
  Tmux("set-buffer -b talv -- " + Quote(text + "\r"));
  // -d deletes the buffer afterwards, and -r keeps line feeds from being turned into carriage
  // returns.
  Tmux("paste-buffer -p -d -r -b talv");
}

void TmuxTerminal::TypeLine(const std::string& text) {
  // A key is a whole UTF-8 character: its lead byte and the continuation bytes after it.
  for (std::size_t at = 0; at < text.size();) {
    // For "é", bytes C3 A9, `end` moves from 1 to 2, as A9 & C0 is 80, and both bytes are sent
    // together.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    SendText(text.substr(at, end - at));
    at = end;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  SendKey("Enter");
}

std::vector<std::string> TmuxTerminal::Capture() {
  std::istringstream in(Tmux("capture-pane -p"));
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

std::string TmuxTerminal::CaptureText() {
  return Tmux("capture-pane -p");
}

std::vector<std::string> TmuxTerminal::CaptureWithAttributes() {
  // -e leaves colour escapes within the rows, so a plain text search can miss words they split.
  std::istringstream in(Tmux("capture-pane -p -e"));
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

std::string TmuxTerminal::Format(const std::string& format) {
  std::string value = Tmux("display-message -p " + Quote(format));
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxTerminal::WaitFor(const std::string& text, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  // Checks before it looks at the clock, so even a limit of zero gets one look.
  do {
    if (CaptureText().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

std::optional<int> TmuxTerminal::WaitForExit(std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  do {
    std::ifstream in(exit_file_);
    int code;
    if (in >> code) return code;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

std::optional<int> TmuxTerminal::ProgramPid() {
  if (direct_) {
    std::istringstream pane(Format("#{pane_pid}"));
    int pid;
    if (pane >> pid) return pid;
    return std::nullopt;
  }
  // The wrapper may not have written its pid yet; 100 tries 20 ms apart wait about two seconds.
  for (int i = 0; i < 100; ++i) {
    std::ifstream in(pid_file_);
    int pid;
    if (in >> pid) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

bool TmuxTerminal::ProgramAlive() {
  auto pid = ProgramPid();
  if (!pid) return false;
  if (direct_) return kill(*pid, 0) == 0;
  // A recorded exit code settles it first, because the pid may have passed to another process
  // since. Signal 0 sends nothing and only tests that the pid exists.
  std::ifstream exit_code(exit_file_);
  int code;
  if (exit_code >> code) return false;
  return kill(*pid, 0) == 0;
}

void TmuxTerminal::Close() {
  Tmux("kill-server");
}

void TmuxTerminal::Resize(int columns, int rows) {
  Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

}  // namespace harness
