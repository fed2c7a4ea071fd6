// A real terminal for end-to-end tests: a program run in a detached tmux pane of its own
// server, keys sent to it, the pane read back, its exit code collected.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace harness {

class TmuxTerminal {
 public:
  // Starts `command` (run by sh) in `directory` in a pane of the given size.
  TmuxTerminal(const std::filesystem::path& directory, const std::string& command,
               int columns = 100, int rows = 30);
  // Starts a program (its file first, then at least one argument) as the pane's own process, the
  // session's leader, with no shell before or around it, as getty starts login. Its exit code
  // and tty modes are not recorded (WaitForExit and TerminalRestored are for a command).
  struct Direct {
    std::vector<std::string> arguments;
    std::vector<std::string> environment = {};  // NAME=value, besides TERM and LANG
  };
  TmuxTerminal(const std::filesystem::path& directory, const Direct& program, int columns = 100,
               int rows = 30);
  ~TmuxTerminal();
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  // tmux send-keys arguments: literal text, or key names such as "Enter", "C-c".
  void SendText(const std::string& text);
  void SendKey(const std::string& key_name);
  // The text and ENTER in one write to the terminal, as a paste or a password manager gives it.
  void Paste(const std::string& text);
  // One key at a time with a pause between them, as a person types: the lock empties the
  // keyboard buffer before each key, so keys sent at once would be lost. Then ENTER.
  void TypeLine(const std::string& text);

  // The pane as text, one string a row.
  std::vector<std::string> Capture();
  std::string CaptureText();
  // The pane with its attributes and colours as SGR sequences, one string a row.
  std::vector<std::string> CaptureWithAttributes();
  // A tmux format of the pane, such as "#{cursor_x},#{cursor_y}", without the line end.
  std::string Format(const std::string& format);
  // Waits until the pane shows the text (true) or the time runs out (false).
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Waits for the program to end; its exit code, or nothing while it still runs at the limit.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(10));
  // The program's process id, while it runs.
  std::optional<int> ProgramPid();
  bool ProgramAlive();
  void Resize(int columns, int rows);
  // From now on, everything the program writes to the terminal is appended to the file.
  void RecordOutput(const std::filesystem::path& file);
  // Closes the terminal: the pane and its server go, as when a window is closed.
  void Close();
  // After the program has ended: the tty modes are those it found.
  bool TerminalRestored();

 private:
  std::string Tmux(const std::string& args);
  std::string socket_;
  std::filesystem::path exit_file_;
  std::filesystem::path pid_file_;
  std::filesystem::path stty_file_;
  bool direct_ = false;
};

// Runs a shell command and returns its standard output.
std::string RunCommand(const std::string& command);

}  // namespace harness
