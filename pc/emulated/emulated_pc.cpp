#include "pc/emulated/emulated_pc.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pc/bios_data_area.h"
#include "pc/dos_functions.h"
#include "pc/emulated/address_space.h"
#include "pc/emulated/bios_keyboard_service.h"
#include "pc/emulated/bus.h"
#include "pc/emulated/display/make_adapter.h"
#include "pc/emulated/dos_date.h"
#include "pc/emulated/dos_kernel.h"
#include "pc/emulated/handler_table.h"
#include "pc/emulated/poll_watch.h"
#include "pc/emulated/timer.h"
#include "pc/interrupt_vectors.h"

namespace pc {
namespace {

// Where the machine's own handlers live: the BIOS's IRET, and DOS's critical-error handler.
constexpr FarPtr kBiosIret{0xF000, 0xFF53};
constexpr FarPtr kBiosTimerHandler{0xF000, 0xFEA5};
constexpr FarPtr kDosCriticalHandler{0x0070, 0x0180};
constexpr std::uint8_t kIretOpcode = 0xCF;
constexpr std::uint64_t kPortReadMicros = 1;

// Equipment word apart from the display's bits: one floppy drive.
constexpr std::uint16_t kEquipmentBase = 0x0001;
constexpr std::uint16_t kBaseMemoryKiB = 640;

FarPtr VectorSlot(std::uint8_t vector) {
  return FarPtr{0, static_cast<std::uint16_t>(vector * 4)};
}

void DoNothing(Pc&, Registers&, void*) {}

}  // namespace

struct EmulatedPc::State final : DosMachine, KeyboardMachine {
  State(EmulatedPc& owner, Drive& drive, const MachineOptions& options, AddressSpace space = {})
      : pc(owner),
        memory(std::move(space)),
        bus(memory, options.ram_in_video_window),
        dos(drive, options.dos_version, *this),
        date(options.start_date) {}

  std::uint8_t RaiseCriticalError(std::uint8_t flags, std::uint8_t code) override {
    Registers regs;
    regs.ax = static_cast<std::uint16_t>(flags << 8 | 2);  // drive C:
    regs.di = code;
    FarPtr handler{memory.Word(AddressSpace::Advance(VectorSlot(vector::kCriticalError), 2)),
                   memory.Word(VectorSlot(vector::kCriticalError))};
    pc.CallVector(handler, regs);
    return regs.al();
  }

  [[noreturn]] void AbortProgram() override {
    RunEnd end;
    end.kind = RunEnd::Kind::kAborted;
    pc.End(end);
  }

  FileStamp Now() override { return PackStamp(date, DosTimeNow()); }

  std::uint64_t NowMicros() override { return pc.NowMicros(); }
  bool HasKeyboard() override { return pc.HasKeyboard(); }
  [[noreturn]] void EndWithoutKeyboard() override { pc.EndWithoutKeyboard(); }
  void IdleForKey() override { pc.IdleForKey(); }

  DosTime DosTimeNow() {
    // DOS reads and clears the BIOS's midnight flag; the date moves on with it.
    if (memory.Byte(bda::At(bda::kMidnightFlag)) != 0) {
      memory.SetByte(bda::At(bda::kMidnightFlag), 0);
      date = NextDay(date);
    }
    return timer::DosTimeAt(memory.Dword(bda::At(bda::kTickCount)));
  }

  EmulatedPc& pc;
  AddressSpace memory;
  Bus bus;
  HandlerTable handlers;
  DosKernel dos;
  DosDate date;

  bool interrupts = true;
  bool in_event = false;
  std::uint64_t ticks_passed = 0;     // timer ticks since the start, delivered or not
  std::uint64_t ticks_delivered = 0;  // of those, the ones the machine has handled
  std::uint64_t ticks_to_count = 0;   // delivered, and not yet counted by the BIOS handler

  PollWatch watch;
  BiosKeyboardService keyboard{memory, watch, *this};
  std::uint64_t bus_micros = 0;  // the machine's time as its ports see it
  std::uint32_t beam_lead_micros = 0;

  bool prompt_shown = false;
};

namespace {

void DosCriticalErrorPrompt(Pc&, Registers& regs, void* context) {
  // DOS would show "Abort, Retry, Fail?" and wait for the user; we record it and fail.
  static_cast<bool*>(context)[0] = true;
  regs.set_al(critical_answer::kFail);
}

}  // namespace

EmulatedPc::EmulatedPc(Drive& drive, const MachineOptions& options)
    : state_(std::make_unique<State>(*this, drive, options)) {
  PowerOn(options);
}

void EmulatedPc::Reset(Drive& drive, const MachineOptions& options) {
  // The address space is the one big allocation of a machine; its storage carries over.
  AddressSpace memory = std::move(state_->memory);
  memory.Clear();
  state_.reset();
  state_ = std::make_unique<State>(*this, drive, options, std::move(memory));
  PowerOn(options);
}

void EmulatedPc::PowerOn(const MachineOptions& options) {
  AddressSpace& memory = state_->memory;
  memory.SetByte(kBiosIret, kIretOpcode);
  memory.SetByte(kDosCriticalHandler, kIretOpcode);
  memory.SetByte(kBiosTimerHandler, kIretOpcode);
  state_->handlers.RegisterAt(kBiosIret, DoNothing, nullptr);
  state_->handlers.RegisterAt(kBiosTimerHandler, &EmulatedPc::BiosTimerTick, this);
  state_->handlers.RegisterAt(kDosCriticalHandler, DosCriticalErrorPrompt, &state_->prompt_shown);
  for (int vector = 0; vector < 256; ++vector) {
    FarPtr slot = VectorSlot(static_cast<std::uint8_t>(vector));
    FarPtr handler = kBiosIret;
    if (vector == pc::vector::kCriticalError) handler = kDosCriticalHandler;
    if (vector == pc::vector::kTimer) handler = kBiosTimerHandler;
    memory.SetWord(slot, handler.offset);
    memory.SetWord(AddressSpace::Advance(slot, 2), handler.segment);
  }

  memory.SetWord(bda::At(bda::kEquipment), kEquipmentBase);
  memory.SetWord(bda::At(bda::kMemorySize), kBaseMemoryKiB);
  memory.SetWord(bda::At(bda::kKeyboardHead), bda::kKeyboardBuffer);
  memory.SetWord(bda::At(bda::kKeyboardTail), bda::kKeyboardBuffer);
  memory.SetWord(bda::At(bda::kKeyboardStart), bda::kKeyboardBuffer);
  memory.SetWord(bda::At(bda::kKeyboardEnd), bda::kKeyboardBufferEnd);
  memory.SetDword(bda::At(bda::kTickCount), options.start_tick % kTicksPerDay);
  memory.SetByte(bda::At(bda::kMidnightFlag), 0);
  state_->beam_lead_micros = options.beam_lead_micros;

  for (const std::string& name : options.adapters) {
    std::unique_ptr<display::Adapter> adapter = display::MakeAdapter(name);
    if (!adapter) {
      std::fprintf(stderr, "no display adapter \"%s\"\n", name.c_str());
      std::abort();
    }
    adapter->PowerOn(memory, !state_->bus.HasAdapter());
    state_->bus.Attach(std::move(adapter));
  }
  // A machine with no display at all still has its equipment switches.
  if (!state_->bus.HasAdapter()) {
    const std::uint16_t equipment = memory.Word(bda::At(bda::kEquipment));
    memory.SetWord(
        bda::At(bda::kEquipment),
        static_cast<std::uint16_t>((equipment & ~bda::kEquipmentVideoMask) |
                                   (options.equipment_video & bda::kEquipmentVideoMask)));
  }
}

EmulatedPc::~EmulatedPc() = default;

// --- events ---------------------------------------------------------------------------

void EmulatedPc::AccessPoint() {
  State& s = *state_;
  s.watch.Access();
  std::uint64_t now = NowMicros();
  while (timer::TickMicros(s.ticks_passed + 1) <= now) ++s.ticks_passed;
  if (s.interrupts && !s.in_event) DeliverEvents();
}

void EmulatedPc::DeliverEvents() {
  State& s = *state_;
  struct EventScope {
    bool& flag;
    explicit EventScope(bool& f) : flag(f) { flag = true; }
    ~EventScope() { flag = false; }
  } scope(s.in_event);
  CollectKeys();
  if (s.ticks_delivered < s.ticks_passed) {
    // The clock keeps every tick that has passed, but ticks that came while the last one was
    // still being handled (or while the host was not running us) reach the handler as one,
    // as a latched interrupt does: a handler slower than a tick cannot starve the program.
    const std::uint64_t passed = s.ticks_passed - s.ticks_delivered;
    s.ticks_delivered = s.ticks_passed;
    Tick(passed);
  }
}

void EmulatedPc::Tick(std::uint64_t ticks) {
  // The timer's interrupt, as the chip raises it: whatever stands on vector 08h runs, the
  // BIOS's handler unless a program hooked it (and chains to it). An interrupt handler
  // returns with the flags it was entered with.
  state_->ticks_to_count += ticks;
  bool interrupts = state_->interrupts;
  Registers regs;
  CallVector(DosGetVectorQuietly(vector::kTimer), regs);
  state_->interrupts = interrupts;
}

void EmulatedPc::BiosTimerTick(Pc& pc, Registers& regs, void* context) {
  (void)pc;
  EmulatedPc& self = *static_cast<EmulatedPc*>(context);
  State& s = *self.state_;
  // Every tick that passed is counted, also those that reached the handler as one.
  std::uint64_t count = s.memory.Dword(bda::At(bda::kTickCount)) + s.ticks_to_count;
  s.ticks_to_count = 0;
  if (count >= kTicksPerDay) {
    count %= kTicksPerDay;
    s.memory.SetByte(bda::At(bda::kMidnightFlag), 1);
  }
  s.memory.SetDword(bda::At(bda::kTickCount), static_cast<std::uint32_t>(count));
  self.CallVector(self.DosGetVectorQuietly(vector::kTimerTick), regs);
}

void EmulatedPc::Idle() {
  ScreenMayHaveChanged(true);
  PollWatch::WaitScope scope(state_->watch);
  WaitForEvent(timer::TickMicros(state_->ticks_passed + 1));
  AccessPoint();
}

void EmulatedPc::IdleForKey() {
  State& s = *state_;
  ScreenMayHaveChanged(true);
  PollWatch::WaitScope scope(s.watch, PollWatch::WaitScope::Poll::kKeyboard);
  const std::uint64_t next_tick = timer::TickMicros(s.ticks_passed + 1);
  // With interrupts disabled, or inside an event, nothing is delivered until the program goes
  // on; a tick that runs code of the program may change what it sees.
  if (!s.interrupts || s.in_event || TicksRunProgramCode()) {
    WaitForEvent(next_tick);
  } else {
    // Only a keystroke changes what the program sees: the ticks that pass meanwhile are
    // counted at the access point after the wait, before anything can read them.
    WaitForKeystroke(next_tick);
  }
  AccessPoint();
}

bool EmulatedPc::TicksRunProgramCode() const {
  const HandlerTable& handlers = state_->handlers;
  const auto runs_code = [&](FarPtr handler) {
    return handler != kBiosIret && handlers.Find(handler) != nullptr;
  };
  const FarPtr timer = DosGetVectorQuietly(vector::kTimer);
  if (timer != kBiosTimerHandler) return runs_code(timer);
  return runs_code(DosGetVectorQuietly(vector::kTimerTick));
}

// --- memory and ports -------------------------------------------------------------------

namespace {

// The BIOS's tick count, which nothing but a tick changes.
bool InTickCount(FarPtr at, int width) {
  const std::uint32_t first = bda::At(bda::kTickCount).Linear();
  return at.Linear() >= first && at.Linear() + width <= first + 4;
}

}  // namespace

std::uint16_t EmulatedPc::PolledRead(FarPtr at, int width) {
  State& s = *state_;
  const auto read = [&] {
    const std::uint8_t low = s.bus.Read(at);
    if (width == 1) return std::uint16_t{low};
    return static_cast<std::uint16_t>(low | s.bus.Read(AddressSpace::Advance(at, 1)) << 8);
  };
  std::uint16_t value = read();
  if (!InTickCount(at, width)) return value;
  // The same read of the tick count again, with nothing in between: a program polling it.
  // Nothing can change before the next event.
  if (s.watch.RepeatsTickCountRead(at.Linear(), value)) {
    Idle();
    value = read();
  }
  s.watch.SawTickCountRead(at.Linear(), value);
  return value;
}

std::uint8_t EmulatedPc::PeekByte(FarPtr at) {
  AccessPoint();
  return static_cast<std::uint8_t>(PolledRead(at, 1));
}

void EmulatedPc::PokeByte(FarPtr at, std::uint8_t value) {
  AccessPoint();
  if (state_->bus.Write(at, value)) ScreenMayHaveChanged(false);
  if (state_->keyboard.DiscardedUnread(at, 1)) KeysDiscarded();
}

// A word is one access, as one instruction reads or writes it.
std::uint16_t EmulatedPc::PeekWord(FarPtr at) {
  AccessPoint();
  return PolledRead(at, 2);
}

void EmulatedPc::PokeWord(FarPtr at, std::uint16_t value) {
  AccessPoint();
  Bus& bus = state_->bus;
  bool video = bus.Write(at, static_cast<std::uint8_t>(value));
  video = bus.Write(AddressSpace::Advance(at, 1), static_cast<std::uint8_t>(value >> 8)) || video;
  if (video) ScreenMayHaveChanged(false);
  if (state_->keyboard.DiscardedUnread(at, 2)) KeysDiscarded();
}

// One access point for the whole block: a rep movsb takes interrupts between its bytes, but
// nothing that a program of ours sees depends on which byte one came at.
void EmulatedPc::PokeBytes(FarPtr at, const void* bytes, std::uint16_t count) {
  AccessPoint();
  Bus& bus = state_->bus;
  const auto* from = static_cast<const std::uint8_t*>(bytes);
  bool video = false;
  for (std::uint16_t i = 0; i < count; ++i) {
    video = bus.Write(AddressSpace::Advance(at, i), from[i]) || video;
  }
  if (video) ScreenMayHaveChanged(false);
  if (state_->keyboard.DiscardedUnread(at, count)) KeysDiscarded();
}

std::uint8_t EmulatedPc::InPort(std::uint16_t port) {
  AccessPoint();
  State& s = *state_;
  // An I/O read takes its time on the bus: a program that counts reads sees the beam move on
  // even where the host reads faster than a PC.
  s.bus_micros = std::max(NowMicros(), s.bus_micros + kPortReadMicros);
  std::optional<display::PortRead> read = s.bus.In(port, s.bus_micros);
  if (!read) return 0xFF;
  // The same port again with the same answer, and nothing in between: a program waiting for a
  // retrace. Nothing changes before the beam does, or the next event.
  if (read->changes_at && s.watch.RepeatsPortRead(port, read->value)) {
    const std::uint64_t tick = timer::TickMicros(s.ticks_passed + 1);
    if (s.beam_lead_micros != 0 && *read->changes_at < tick &&
        *read->changes_at <= NowMicros() + s.beam_lead_micros) {
      s.bus_micros = *read->changes_at;
    } else {
      WaitForEvent(std::min(*read->changes_at, tick));
      {
        PollWatch::WaitScope scope(s.watch);
        AccessPoint();
      }
      s.bus_micros = std::max(NowMicros(), s.bus_micros);
    }
    read = s.bus.In(port, s.bus_micros);
  }
  s.watch.SawPortRead(port, read->value);
  return read->value;
}

void EmulatedPc::OutPort(std::uint16_t port, std::uint8_t value) {
  AccessPoint();
  if (state_->bus.Out(port, value)) ScreenMayHaveChanged(false);
}

// --- interrupts -------------------------------------------------------------------------

void EmulatedPc::DisableInterrupts() {
  AccessPoint();
  state_->interrupts = false;
}

void EmulatedPc::EnableInterrupts() {
  state_->interrupts = true;
  AccessPoint();
}

FarPtr EmulatedPc::HandlerAddress(InterruptFn handler, void* context) {
  AccessPoint();
  return state_->handlers.Register(handler, context);
}

void EmulatedPc::CallVector(FarPtr handler, Registers& regs) {
  AccessPoint();
  // Anything else on a vector is code we do not run: it returns at once.
  if (const HandlerTable::Entry* entry = state_->handlers.Find(handler)) {
    entry->function(*this, regs, entry->context);
  }
}

FarPtr EmulatedPc::DosGetVectorQuietly(std::uint8_t vector) const {
  const AddressSpace& memory = state_->memory;
  FarPtr slot = VectorSlot(vector);
  return FarPtr{memory.Word(AddressSpace::Advance(slot, 2)), memory.Word(slot)};
}

// --- BIOS -------------------------------------------------------------------------------

void EmulatedPc::VideoService(Registers& regs) {
  AccessPoint();
  // The primary adapter's BIOS is the machine's video BIOS; with no adapter there is none.
  State& s = *state_;
  if (!s.bus.HasAdapter()) return;
  s.bus.Primary().VideoService(regs, s.memory, s.bus.AlternateCode());
  ScreenMayHaveChanged(false);
}

void EmulatedPc::KeyboardService(Registers& regs) {
  AccessPoint();
  state_->keyboard.Service(regs);
}

void EmulatedPc::EndWithoutKeyboard() {
  RunEnd end;
  end.kind = RunEnd::Kind::kNoKeyboard;
  End(end);
}

// --- DOS --------------------------------------------------------------------------------

void EmulatedPc::DosSetDta(std::uint8_t* dta) {
  AccessPoint();
  state_->dos.SetDta(dta);
}

DosResult EmulatedPc::DosFindFirst(const char* asciz_name, std::uint16_t attributes) {
  AccessPoint();
  return state_->dos.FindFirst(asciz_name, attributes);
}

DosResult EmulatedPc::DosFindNext() {
  AccessPoint();
  return state_->dos.FindNext();
}

DosResult EmulatedPc::DosCreate(const char* asciz_name, std::uint16_t attributes) {
  AccessPoint();
  return state_->dos.Create(asciz_name, attributes);
}

DosResult EmulatedPc::DosOpen(const char* asciz_name, std::uint8_t access) {
  AccessPoint();
  return state_->dos.Open(asciz_name, access);
}

DosResult EmulatedPc::DosClose(std::uint16_t handle) {
  AccessPoint();
  return state_->dos.Close(handle);
}

DosResult EmulatedPc::DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) {
  AccessPoint();
  return state_->dos.Read(handle, buffer, count);
}

DosResult EmulatedPc::DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) {
  AccessPoint();
  return state_->dos.Write(handle, buffer, count);
}

DosResult EmulatedPc::DosDelete(const char* asciz_name) {
  AccessPoint();
  return state_->dos.Delete(asciz_name);
}

DosResult EmulatedPc::DosSeek(std::uint16_t handle, std::uint8_t method, std::int32_t offset) {
  AccessPoint();
  return state_->dos.Seek(handle, method, offset);
}

DosResult EmulatedPc::DosAttributes(const char* asciz_name, std::uint8_t set,
                                    std::uint16_t attributes) {
  AccessPoint();
  return state_->dos.Attributes(asciz_name, set, attributes);
}

DosResult EmulatedPc::DosRename(const char* asciz_from, const char* asciz_to) {
  AccessPoint();
  return state_->dos.Rename(asciz_from, asciz_to);
}

DosResult EmulatedPc::DosCommit(std::uint16_t handle) {
  AccessPoint();
  return state_->dos.Commit(handle);
}

DosResult EmulatedPc::DosDeviceInfo(std::uint16_t handle) {
  AccessPoint();
  return state_->dos.DeviceInfo(handle);
}

DosResult EmulatedPc::DosExecute(const char* asciz_name) {
  AccessPoint();
  ProgramFile file;
  const DosResult read = state_->dos.ReadProgramFile(asciz_name, file);
  if (read.failed()) return read;
  // DOS keeps these in the child's program segment prefix and puts them back at its end.
  constexpr std::array<std::uint8_t, 3> kKept = {vector::kTerminateAddress, vector::kControlC,
                                                 vector::kCriticalError};
  std::array<FarPtr, kKept.size()> kept{};
  for (std::size_t i = 0; i < kKept.size(); ++i) kept[i] = DosGetVectorQuietly(kKept[i]);
  state_->dos.BeginChild();
  const ChildRun run = RunChild(file);
  state_->dos.EndChild();
  for (std::size_t i = 0; i < kKept.size(); ++i) SetVectorQuietly(kKept[i], kept[i]);
  if (run.error != 0) return DosResult{true, run.error, 0};
  const std::uint8_t how = run.end.kind == RunEnd::Kind::kAborted
                               ? dos_function::kEndedByCriticalError
                               : dos_function::kEndedNormally;
  return DosResult{false, static_cast<std::uint16_t>(how << 8 | run.end.exit_code), 0};
}

DosResult EmulatedPc::DosCheckStart(const char* asciz_name) {
  AccessPoint();
  ProgramFile file;
  const DosResult read = state_->dos.ReadProgramFile(asciz_name, file);
  if (read.failed()) return read;
  return CheckHandOver(file);
}

DosResult EmulatedPc::CheckHandOver(const ProgramFile& file) {
  const LoadCheck check = CheckProgramImage(file);
  return DosResult{check.error != 0, check.error, 0};
}

DosResult EmulatedPc::DosHandOver(const char* asciz_name) {
  AccessPoint();
  ProgramFile file;
  const DosResult read = state_->dos.ReadProgramFile(asciz_name, file);
  if (read.failed()) return read;
  return HandOver(file);
}

void EmulatedPc::EndWithHandOver(const ProgramFile& file) {
  state_->dos.CloseAll();
  RunEnd end;
  end.kind = RunEnd::Kind::kHandedOver;
  end.program = file.path;
  End(end);
}

void EmulatedPc::UseStandardInput(StandardInput& input) {
  state_->dos.UseStandardInput(input);
}

void EmulatedPc::UseStandardOutput(StandardOutput& output, StandardOutput& error) {
  state_->dos.UseStandardOutput(output, error);
}

DosVersion EmulatedPc::DosGetVersion() {
  AccessPoint();
  state_->dos.Note(dos_function::kGetVersion);
  return state_->dos.version();
}

DosExtendedError EmulatedPc::DosGetExtendedError() {
  AccessPoint();
  state_->dos.Note(dos_function::kGetExtendedError);
  return state_->dos.ExtendedError();
}

FarPtr EmulatedPc::DosGetVector(std::uint8_t vector) {
  AccessPoint();
  state_->dos.Note(dos_function::kGetVector);
  return DosGetVectorQuietly(vector);
}

void EmulatedPc::DosSetVector(std::uint8_t vector, FarPtr handler) {
  AccessPoint();
  state_->dos.Note(dos_function::kSetVector);
  SetVectorQuietly(vector, handler);
}

void EmulatedPc::SetVectorQuietly(std::uint8_t vector, FarPtr handler) {
  FarPtr slot = VectorSlot(vector);
  state_->memory.SetWord(slot, handler.offset);
  state_->memory.SetWord(AddressSpace::Advance(slot, 2), handler.segment);
}

DosTime EmulatedPc::DosGetTime() {
  AccessPoint();
  State& s = *state_;
  s.dos.Note(dos_function::kGetTime);
  DosTime time = s.DosTimeNow();
  if (s.watch.RepeatsTimeRead(time)) {
    Idle();
    time = s.DosTimeNow();
  }
  s.watch.SawTimeRead(time);
  return time;
}

void EmulatedPc::IdleUntil(DosTime time) {
  AccessPoint();
  State& s = *state_;
  // A tick that runs the program's code, or one that cannot come, must be waited for as it
  // comes; otherwise the BIOS's count is up to date after the access point.
  if (!s.interrupts || s.in_event || TicksRunProgramCode()) return;
  const std::uint32_t count = s.memory.Dword(bda::At(bda::kTickCount));
  const std::uint32_t ahead = (timer::TicksAt(time) + kTicksPerDay - count) % kTicksPerDay;
  if (ahead == 0) return;
  const std::uint64_t until = timer::TickMicros(s.ticks_passed + ahead);
  ScreenMayHaveChanged(true);
  PollWatch::WaitScope scope(s.watch);
  // Keys typed meanwhile wake the machine to be put in the buffer, then it sleeps on.
  while (NowMicros() < until && !TicksRunProgramCode()) {
    WaitForEvent(until);
    AccessPoint();
  }
}

std::uint8_t EmulatedPc::ReportToHost(std::uint8_t event) {
  AccessPoint();
  return HostReport(event);
}

void EmulatedPc::Terminate(std::uint8_t exit_code) {
  AccessPoint();
  state_->dos.Note(dos_function::kTerminate);
  state_->dos.CloseAll();
  RunEnd end;
  end.kind = RunEnd::Kind::kExited;
  end.exit_code = exit_code;
  End(end);
}

// --- ends -------------------------------------------------------------------------------

void EmulatedPc::Halt() {
  AccessPoint();
  state_->interrupts = false;
  RunEnd end;
  end.kind = RunEnd::Kind::kHalted;
  End(end);
}

void EmulatedPc::End(const RunEnd& end) {
  EndRun(end);
  std::abort();  // a front end's EndRun does not come back
}

// --- for the front ends -----------------------------------------------------------------

display::Picture EmulatedPc::Picture() const {
  const Bus& bus = state_->bus;
  if (!bus.HasAdapter()) return display::Picture{};
  return bus.Primary().Shown();
}

TextScreen EmulatedPc::Screen() const {
  const AddressSpace& memory = state_->memory;
  TextScreen screen;
  if (state_->bus.HasAdapter()) {
    const display::Picture shown = state_->bus.Primary().Shown();
    if (!shown.graphics) screen.cells = shown.cells;
  }
  const std::uint16_t cursor = memory.Word(bda::At(bda::kCursorPositions));
  screen.cursor_row = static_cast<std::uint8_t>(std::clamp((cursor >> 8) + 1, 1, 25));
  screen.cursor_column = static_cast<std::uint8_t>(std::clamp((cursor & 0xFF) + 1, 1, 80));
  screen.cursor_visible = (memory.Word(bda::At(bda::kCursorShape)) & bda::kCursorHiddenBit) == 0;
  return screen;
}

bool EmulatedPc::ProgramWaitsForKey() {
  return state_->watch.ProgramWaitsForKey([this] { return NowMicros(); });
}

void EmulatedPc::KeyStroke(Key key) {
  state_->keyboard.KeyStroke(key);
}

bool EmulatedPc::InterruptsEnabled() const {
  return state_->interrupts;
}

std::vector<std::uint16_t> EmulatedPc::KeysInBuffer() const {
  return state_->keyboard.KeysInBuffer();
}

int EmulatedPc::KeysWaiting() const {
  return state_->keyboard.KeysWaiting();
}

std::uint32_t EmulatedPc::TickCount() const {
  return state_->memory.Dword(bda::At(bda::kTickCount));
}

bool EmulatedPc::FileOperationGuarded() const {
  return DosGetVectorQuietly(vector::kCriticalError) != kDosCriticalHandler;
}

bool EmulatedPc::CriticalPromptShown() const {
  return state_->prompt_shown;
}

int EmulatedPc::OpenFiles() const {
  return state_->dos.OpenFiles();
}

}  // namespace pc
