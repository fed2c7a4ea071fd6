// The simulated PC: the test bench. A test builds one with the DOS version, time of day and
// drive contents it wants, schedules keys at virtual times, runs a program to its end and
// reads back the screen, the vectors and the drive. Time is virtual: a 4-second wait costs
// microseconds.
//
// The virtual clock moves one microsecond at every access point, and jumps when the program
// polls something that cannot change before the next event (see EmulatedPc): to the next timer
// tick, key or At() time, whichever comes first.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/emulated/emulated_pc.h"
#include "pc/emulated/timer.h"
#include "pc/sim/captured_output.h"
#include "pc/sim/memory_drive.h"
#include "pc/sim/scripted_input.h"

namespace pc {

struct SimOptions {
  // The machine as the emulated PC builds it; its clock starts at noon. Start from SimOptions{} or
  // the makers below, not from MachineOptions{}, whose clock starts at midnight.
  MachineOptions machine = AtNoon();

  static SimOptions WithAdapters(std::vector<std::string> names) {
    SimOptions options;
    options.machine.adapters = std::move(names);
    return options;
  }
  static SimOptions WithDosVersion(DosVersion version) {
    SimOptions options;
    options.machine.dos_version = version;
    return options;
  }
  static SimOptions StartingAt(std::uint8_t h, std::uint8_t m, std::uint8_t s,
                               std::uint8_t hh = 0) {
    SimOptions options;
    options.machine.start_tick = timer::TicksAt(DosTime{h, m, s, hh});
    return options;
  }

 private:
  static MachineOptions AtNoon() {
    MachineOptions machine;
    machine.start_tick = timer::TicksAt(DosTime{12, 0, 0, 0});
    return machine;
  }
};

// One step of the DOS clock, in seconds.
inline constexpr double kTickSeconds = 65536.0 / 1193180.0;

struct RunResult {
  enum class Kind {
    kExited,      // the program ended (exit code below)
    kHalted,      // HaltForever: the machine stays until a reset
    kStalled,     // still waiting when the time limit ran out
    kPowerLost,   // a power failure injected on the drive stopped the machine
    kAborted,     // a critical-error handler answered Abort and DOS ended the program
    kHandedOver,  // the program started another in its place (DosHandOver)
  };
  Kind kind = Kind::kStalled;
  std::uint8_t exit_code = 0;
  double seconds = 0;  // virtual time at the end of the run
  // kHandedOver: the program file started ("TALVSET.EXE"), and the keys then waiting in the
  // BIOS keyboard buffer, which the started program finds there.
  std::string handed_over_to;
  std::vector<std::uint16_t> keys_handed_over;
};

namespace detail {
// Built before EmulatedPc, which keeps a reference to the drive.
struct SimDrive {
  MemoryDrive drive_;
};
}  // namespace detail

class SimPc : private detail::SimDrive, public EmulatedPc {
 public:
  explicit SimPc(const SimOptions& options = {});
  ~SimPc();

  MemoryDrive& drive() { return drive_; }

  // Keys arrive at virtual seconds since the start of the machine.
  void PressKey(double at_seconds, Key key);
  // One key a character, the first at the time given and each next one an interval later.
  void TypeText(double at_seconds, std::string_view ascii, double interval_seconds = 0.1);

  // The simulated PC runs no program images: a program file that a program runs as its child
  // (DosExecute), or that such a child hands over to, runs the entry installed for its name
  // ("TALVGATE.EXE") once DOS's loader has taken the file. A file whose name has no entry
  // cannot be started there (DOS error 11).
  void InstallProgram(std::string_view name, std::function<void(Pc&)> entry);

  // Before Run: handle 0 is redirected and reads this content, then its end; an endless input
  // repeats the content for ever.
  void SetStandardInput(std::string content, bool endless = false);
  // Bytes that reads of the redirected standard input have taken.
  std::uint64_t StandardInputBytesRead() const;
  // What the program wrote to handles 1 and 2 (connected to the host, as on the terminal PC).
  const std::string& StandardOutputText() const { return output_.text(); }
  const std::string& StandardErrorText() const { return error_.text(); }

  // Runs the program until it ends, halts or the limit passes. A run ends the machine: build
  // a new one for the next run (a reset). After a hand-over, the program that was started
  // runs on the same machine: Run it next, with its own entry.
  // The entry is a program's entry function (ProgramEntry) or a test's lambda.
  RunResult Run(const std::function<void(Pc&)>& entry, double limit_seconds = 3600);

  // The machine as new with these options, its drive empty, no standard input, nothing
  // scheduled or captured: what building another would give, at a fraction of the cost (a
  // fuzz target runs one program for every input).
  void Reset(const SimOptions& options = {});

  // Called once at the first access point at or after the time: for looking at the screen
  // while a program waits.
  void At(double at_seconds, std::function<void(SimPc&)> callback);

  double Seconds() const;  // virtual seconds since the start
  // Number of keys waiting in the BIOS buffer.
  int PendingKeys() const;
  // Times the machine had to wait for an event (a poll that could see no change).
  std::uint64_t Waits() const;
  // Times the program emptied the buffer by its pointers while it held keys unread.
  int Discards() const;
  // The events that the program reported to the host, in order, each with its virtual time.
  struct HostEvent {
    std::uint8_t event;
    double at_seconds;
  };
  const std::vector<HostEvent>& HostEvents() const { return host_events_; }
  // Before Run: the host's answer to each event; without it no one listens (kNoHost).
  void AnswerHostEvents(std::function<std::uint8_t(std::uint8_t event)> answer) {
    host_answer_ = std::move(answer);
  }
  // The program has looked for a key and found none in the last moments (EmulatedPc's view).
  using EmulatedPc::ProgramWaitsForKey;

 protected:
  std::uint64_t NowMicros() override;
  void WaitForEvent(std::uint64_t until_micros) override;
  void CollectKeys() override;
  DosResult HandOver(const ProgramFile& file) override;
  ChildRun RunChild(const ProgramFile& file) override;
  [[noreturn]] void EndRun(const RunEnd& end) override;
  void KeysDiscarded() override;
  std::uint8_t HostReport(std::uint8_t event) override;

 private:
  struct Schedule;
  std::unique_ptr<Schedule> schedule_;
  std::unique_ptr<ScriptedInput> standard_input_;
  std::map<std::string, std::function<void(Pc&)>, std::less<>> programs_;  // by upper-case name
  int children_running_ = 0;
  CapturedOutput output_;
  CapturedOutput error_;
  std::vector<HostEvent> host_events_;
  std::function<std::uint8_t(std::uint8_t)> host_answer_;
};

}  // namespace pc
