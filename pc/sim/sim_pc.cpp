#include "pc/sim/sim_pc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace pc {
namespace {

constexpr std::uint64_t kAccessMicros = 1;

std::uint64_t Micros(double seconds) {
  if (seconds <= 0) return 0;
  return static_cast<std::uint64_t>(std::llround(seconds * 1e6));
}

// How a run's end reaches Run(): the system code never sees these.
struct RunEnded {
  RunEnd end;
};
struct Stalled {};

// The last part of a drive path, in capitals: the name that a program is installed under.
std::string FileName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('\\') + 1);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

}  // namespace

struct SimPc::Schedule {
  std::uint64_t now = 0;
  std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
  std::multimap<std::uint64_t, Key> keys;
  std::multimap<std::uint64_t, std::function<void(SimPc&)>> callbacks;
  std::uint64_t waits = 0;
  int discards = 0;
  bool ran = false;

  // The first key or callback still to come; a key that is due but waits for interrupts to be
  // enabled does not hold the clock.
  std::uint64_t NextEvent() const {
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    auto key = keys.upper_bound(now);
    if (key != keys.end()) next = std::min(next, key->first);
    if (!callbacks.empty()) next = std::min(next, callbacks.begin()->first);
    return next;
  }
};

SimPc::SimPc(const SimOptions& options)
    : EmulatedPc(drive_, options.machine), schedule_(std::make_unique<Schedule>()) {
  UseStandardOutput(output_, error_);
}

SimPc::~SimPc() = default;

void SimPc::Reset(const SimOptions& options) {
  drive_ = MemoryDrive();
  EmulatedPc::Reset(drive_, options.machine);
  schedule_ = std::make_unique<Schedule>();
  standard_input_.reset();
  programs_.clear();
  output_ = CapturedOutput();
  error_ = CapturedOutput();
  host_events_.clear();
  host_answer_ = nullptr;
  UseStandardOutput(output_, error_);
}

void SimPc::PressKey(double at_seconds, Key key) {
  schedule_->keys.emplace(Micros(at_seconds), key);
}

void SimPc::TypeText(double at_seconds, std::string_view ascii, double interval_seconds) {
  double at = at_seconds;
  for (char c : ascii) {
    if (std::optional<Key> key = KeyForAscii(static_cast<std::uint8_t>(c))) PressKey(at, *key);
    at += interval_seconds;
  }
}

void SimPc::SetStandardInput(std::string content, bool endless) {
  standard_input_ = std::make_unique<ScriptedInput>(std::move(content), endless);
  UseStandardInput(*standard_input_);
}

std::uint64_t SimPc::StandardInputBytesRead() const {
  return standard_input_ ? standard_input_->BytesRead() : 0;
}

void SimPc::At(double at_seconds, std::function<void(SimPc&)> callback) {
  schedule_->callbacks.emplace(Micros(at_seconds), std::move(callback));
}

double SimPc::Seconds() const {
  return static_cast<double>(schedule_->now) / 1e6;
}

int SimPc::PendingKeys() const {
  return KeysWaiting();
}

std::uint64_t SimPc::Waits() const {
  return schedule_->waits;
}

int SimPc::Discards() const {
  return schedule_->discards;
}

void SimPc::KeysDiscarded() {
  ++schedule_->discards;
}

std::uint8_t SimPc::HostReport(std::uint8_t event) {
  host_events_.push_back({event, Seconds()});
  return host_answer_ ? host_answer_(event) : kNoHost;
}

RunResult SimPc::Run(const std::function<void(Pc&)>& entry, double limit_seconds) {
  Schedule& s = *schedule_;
  s.limit = Micros(limit_seconds);
  s.ran = true;
  RunResult result;
  try {
    entry(*this);
    // An entry function that returns has ended the program as a return to DOS would.
    result.kind = RunResult::Kind::kExited;
  } catch (const RunEnded& ended) {
    switch (ended.end.kind) {
      case RunEnd::Kind::kExited:
        result.kind = RunResult::Kind::kExited;
        break;
      case RunEnd::Kind::kHalted:
        result.kind = RunResult::Kind::kHalted;
        break;
      case RunEnd::Kind::kAborted:
        result.kind = RunResult::Kind::kAborted;
        break;
      case RunEnd::Kind::kHandedOver:
        result.kind = RunResult::Kind::kHandedOver;
        result.handed_over_to = ended.end.program;
        result.keys_handed_over = KeysInBuffer();
        break;
      case RunEnd::Kind::kNoKeyboard:  // the simulated PC always has one
        result.kind = RunResult::Kind::kStalled;
        break;
    }
    result.exit_code = ended.end.exit_code;
  } catch (const Stalled&) {
    result.kind = RunResult::Kind::kStalled;
  } catch (const MemoryDrive::PowerFailure&) {
    result.kind = RunResult::Kind::kPowerLost;
  }
  result.seconds = Seconds();
  return result;
}

std::uint64_t SimPc::NowMicros() {
  Schedule& s = *schedule_;
  s.now += kAccessMicros;
  if (s.now >= s.limit) {
    s.now = s.limit;
    throw Stalled{};
  }
  while (!s.callbacks.empty() && s.callbacks.begin()->first <= s.now) {
    auto callback = std::move(s.callbacks.begin()->second);
    s.callbacks.erase(s.callbacks.begin());
    callback(*this);
  }
  return s.now;
}

void SimPc::WaitForEvent(std::uint64_t until_micros) {
  Schedule& s = *schedule_;
  ++s.waits;
  std::uint64_t target = std::min(until_micros, s.NextEvent());
  if (target >= s.limit) {
    s.now = s.limit;
    throw Stalled{};
  }
  s.now = std::max(s.now + kAccessMicros, target);
}

void SimPc::CollectKeys() {
  Schedule& s = *schedule_;
  while (!s.keys.empty() && s.keys.begin()->first <= s.now) {
    KeyStroke(s.keys.begin()->second);
    s.keys.erase(s.keys.begin());
  }
}

DosResult SimPc::HandOver(const ProgramFile& file) {
  if (const DosResult refused = CheckHandOver(file); refused.failed()) return refused;
  // A child's successor runs here too, so it must be one that the machine can run.
  if (children_running_ > 0 && programs_.find(FileName(file.path)) == programs_.end()) {
    return DosResult{true, dos_error::kInvalidFormat, 0};
  }
  EndWithHandOver(file);
}

void SimPc::InstallProgram(std::string_view name, std::function<void(Pc&)> entry) {
  programs_[FileName(std::string(name))] = std::move(entry);
}

EmulatedPc::ChildRun SimPc::RunChild(const ProgramFile& file) {
  const LoadCheck check = CheckProgramImage(file);
  if (check.error != 0) return ChildRun{check.error, {}};
  auto program = programs_.find(FileName(file.path));
  if (program == programs_.end()) return ChildRun{dos_error::kInvalidFormat, {}};
  ++children_running_;
  struct Leave {
    int& count;
    ~Leave() { --count; }
  } leave{children_running_};
  for (;;) {
    try {
      program->second(*this);
      return ChildRun{0, RunEnd{}};  // returned: ended as a return to DOS would
    } catch (const RunEnded& ended) {
      switch (ended.end.kind) {
        case RunEnd::Kind::kExited:
        case RunEnd::Kind::kAborted:
          return ChildRun{0, ended.end};
        case RunEnd::Kind::kHandedOver:
          program = programs_.find(FileName(ended.end.program));
          continue;
        case RunEnd::Kind::kHalted:
        case RunEnd::Kind::kNoKeyboard:
          break;
      }
      throw;
    }
  }
}

void SimPc::EndRun(const RunEnd& end) {
  throw RunEnded{end};
}

}  // namespace pc
