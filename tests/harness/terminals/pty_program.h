// A program in a pseudo-terminal of a given size in cells and pixels, as a terminal that
// answers no query would run it: what it writes is collected byte for byte, and the size can
// change under it (the kernel then sends SIGWINCH).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace harness {

struct PtySize {
  int columns = 100, rows = 30;
  int pixel_width = 900, pixel_height = 540;  // of the whole terminal; 0 when it does not say
};

class PtyProgram {
 public:
  using Milliseconds = std::chrono::milliseconds;

  PtyProgram(const std::filesystem::path& directory, const std::string& program,
             const std::map<std::string, std::string>& environment, PtySize size);
  ~PtyProgram();  // ends the program
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // What the program writes from now until what it has written is complete and it has then
  // written nothing for `quiet`, or until `limit`. Silence alone does not end it: a slow build
  // pauses within a picture. By default anything written is complete.
  std::string ReadUntilQuiet(Milliseconds quiet, Milliseconds limit,
                             const std::function<bool(const std::string&)>& complete = nullptr);
  void Resize(PtySize size);
  // Bytes as the terminal sends them: typed keys, or its answers.
  void Write(const std::string& bytes);
  // Whether the program still runs; once it has ended, its exit status (128 + a signal).
  bool Running();
  std::optional<int> exit_status() const { return status_; }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  std::optional<int> status_;
};

}  // namespace harness
