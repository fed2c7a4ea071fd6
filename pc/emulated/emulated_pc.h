// The PC on a host computer: the part that the simulated and the terminal PC share. It owns
// the 1 MiB address space (BIOS data area and video memory in it), the vector table, the
// clock, and the BIOS and DOS services over a drive. A front end supplies time, keystrokes,
// waiting and the ends of a run through the hooks below.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/bios_data_area.h"
#include "pc/emulated/display/picture.h"
#include "pc/emulated/drive.h"
#include "pc/emulated/keys.h"
#include "pc/emulated/program_file.h"
#include "pc/emulated/standard_input.h"
#include "pc/emulated/standard_output.h"
#include "pc/emulated/text_screen.h"
#include "pc/emulated/timer.h"
#include "pc/pc.h"

namespace pc {

using timer::kTicksPerDay;

struct MachineOptions {
  DosVersion dos_version{};
  // The display adapters by their model names (display/make_adapter.h), the primary first.
  std::vector<std::string> adapters = {"vga"};
  // With no adapter at all, the equipment word's initial video mode (bits 4-5).
  std::uint16_t equipment_video = bda::kEquipmentColour80;
  // Plain RAM answers wherever no adapter decodes the video window (A0000h-BFFFFh): upper
  // memory that a memory manager maps into an unused window (B000h-B7FFh beside a colour
  // adapter is the usual one), and DOSBox, whose machine is RAM wherever its adapter is not.
  bool ram_in_video_window = false;
  std::uint32_t start_tick = 0;  // ticks since midnight when the machine starts
  DosDate start_date{};          // the date files get stamped with; passes with midnight
  // How far the ports' time may run ahead of the clock. A program that waits for the beam
  // between writes waits many times a frame for a few microseconds; with a lead, such a wait
  // passes at once in the ports' time, and the host sleeps only when the lead is spent or the
  // next tick is due, as a sleep costs more than the whole wait. 0: every wait is slept.
  std::uint32_t beam_lead_micros = 0;
};

// How a run ended, as the front end is told of it.
struct RunEnd {
  // kAborted: a critical-error handler answered Abort and DOS ended the program.
  // kNoKeyboard: the program waits for a key on a machine that has no keyboard (a terminal PC
  // without a terminal), so it could never go on.
  // kHandedOver: the program started another in its place (program names its file).
  enum class Kind { kExited, kHalted, kAborted, kNoKeyboard, kHandedOver };
  Kind kind = Kind::kExited;
  std::uint8_t exit_code = 0;
  std::string program;
};

class EmulatedPc : public Pc {
 public:
  ~EmulatedPc();

  // --- Pc -----------------------------------------------------------------------------
  std::uint8_t PeekByte(FarPtr at) override;
  void PokeByte(FarPtr at, std::uint8_t value) override;
  std::uint16_t PeekWord(FarPtr at) override;
  void PokeWord(FarPtr at, std::uint16_t value) override;
  void PokeBytes(FarPtr at, const void* bytes, std::uint16_t count) override;
  std::uint8_t InPort(std::uint16_t port) override;
  void OutPort(std::uint16_t port, std::uint8_t value) override;
  void DisableInterrupts() override;
  void EnableInterrupts() override;
  FarPtr HandlerAddress(InterruptFn handler, void* context) override;
  void CallVector(FarPtr handler, Registers& regs) override;
  void VideoService(Registers& regs) override;
  void KeyboardService(Registers& regs) override;
  void DosSetDta(std::uint8_t* dta) override;
  DosResult DosFindFirst(const char* asciz_name, std::uint16_t attributes) override;
  DosResult DosFindNext() override;
  DosResult DosCreate(const char* asciz_name, std::uint16_t attributes) override;
  DosResult DosOpen(const char* asciz_name, std::uint8_t access) override;
  DosResult DosClose(std::uint16_t handle) override;
  DosResult DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) override;
  DosResult DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) override;
  DosResult DosDelete(const char* asciz_name) override;
  DosResult DosSeek(std::uint16_t handle, std::uint8_t method, std::int32_t offset) override;
  DosResult DosAttributes(const char* asciz_name, std::uint8_t set,
                          std::uint16_t attributes) override;
  DosResult DosRename(const char* asciz_from, const char* asciz_to) override;
  DosResult DosCommit(std::uint16_t handle) override;
  DosResult DosDeviceInfo(std::uint16_t handle) override;
  DosResult DosExecute(const char* asciz_name) override;
  DosResult DosCheckStart(const char* asciz_name) override;
  DosResult DosHandOver(const char* asciz_name) override;
  DosVersion DosGetVersion() override;
  DosExtendedError DosGetExtendedError() override;
  FarPtr DosGetVector(std::uint8_t vector) override;
  void DosSetVector(std::uint8_t vector, FarPtr handler) override;
  DosTime DosGetTime() override;
  void IdleUntil(DosTime time) override;
  std::uint8_t ReportToHost(std::uint8_t event) override;

  // --- for the front ends and tests ---------------------------------------------------
  // The text screen as the primary display shows it now, with the BIOS's cursor (blank in a
  // graphics mode).
  TextScreen Screen() const;
  // What the primary display shows: text cells or a graphics frame.
  display::Picture Picture() const;
  // As the keyboard interrupt does: the key goes into the BIOS buffer unless it is full.
  void KeyStroke(Key key);
  // The program has just looked for a key and found none: it waits for one.
  bool ProgramWaitsForKey();
  bool InterruptsEnabled() const;
  int KeysWaiting() const;          // keys in the BIOS buffer
  std::uint32_t TickCount() const;  // ticks since midnight, from the BIOS data area
  // Set when DOS's own critical-error handler was reached: the user would have been shown
  // "Abort, Retry, Fail?".
  bool CriticalPromptShown() const;
  // Handles of files that the program has open now (the standard devices not counted).
  int OpenFiles() const;
  // The keys waiting in the BIOS keyboard buffer, oldest first (scan code high, character low).
  std::vector<std::uint16_t> KeysInBuffer() const;
  // A handler of the program stands on the critical-error vector: a file operation of its
  // file layer is under way, and ending the program now could leave its files half changed.
  bool FileOperationGuarded() const;

 protected:
  EmulatedPc(Drive& drive, const MachineOptions& options);
  // As a new machine over the drive: memory, vectors, clock, adapters and DOS's state as at
  // power-on. Only between runs.
  void Reset(Drive& drive, const MachineOptions& options);

  // The front end's standard input, before the program runs; without one, handle 0 is the
  // console. The input outlives the machine's use of it.
  void UseStandardInput(StandardInput& input);
  // Handles 1 and 2 write to the host through these; without them they are the console.
  void UseStandardOutput(StandardOutput& output, StandardOutput& error);

  [[noreturn]] void Terminate(std::uint8_t exit_code) override;
  [[noreturn]] void Halt() override;

  // Microseconds since the machine was built, never going back.
  virtual std::uint64_t NowMicros() = 0;
  // Nothing can change before the next event: wait until the given time or until a keystroke
  // may have arrived, whichever is first. The simulated PC jumps its clock; the terminal PC
  // sleeps in poll().
  virtual void WaitForEvent(std::uint64_t until_micros) = 0;
  // The program only looks for a key, and no tick runs code of its own: nothing that it can
  // see changes before a keystroke, since the ticks that pass meanwhile are counted at its
  // next access. A front end whose waits cost the host something may wait for a keystroke
  // alone; by default the next tick ends the wait too, as any other.
  virtual void WaitForKeystroke(std::uint64_t next_tick_micros) { WaitForEvent(next_tick_micros); }
  // Deliver keystrokes that have arrived since the last call (through KeyStroke).
  virtual void CollectKeys() = 0;
  // False when no keystroke can ever arrive: a program that waits for one then ends the run.
  virtual bool HasKeyboard() const { return true; }
  // The program went idle or wrote to the screen: a chance to show it.
  virtual void ScreenMayHaveChanged(bool idle) { (void)idle; }
  // The program emptied the keyboard buffer by its pointers while it held keys: those typed
  // before now are gone, as a flush at a prompt wants.
  virtual void KeysDiscarded() {}
  // The program asked to hand over to the program file (DOS has found and read it): start it
  // and end the run, or give back the DOS error when it cannot be started.
  virtual DosResult HandOver(const ProgramFile& file) = 0;
  // Whether a hand-over to the program file (DOS has found and read it) could be made: DOS's
  // error when it could not. By default DOS's loader judges its header and the memory.
  virtual DosResult CheckHandOver(const ProgramFile& file);
  // The program asked DOS to run the program file as its child (DOS has found and read it):
  // run it to its end and tell how it ended (an exit or an abort; a child that hands over has
  // the program it started run in its place), or give back the DOS error when it cannot be
  // started. A child that halts the machine, or that waits for a key with no keyboard, ends
  // the run as the program would. A front end that runs no children leaves DOS without the
  // function (error 1).
  struct ChildRun {
    std::uint16_t error = 0;
    RunEnd end;
  };
  virtual ChildRun RunChild(const ProgramFile& file) {
    (void)file;
    return ChildRun{dos_error::kInvalidFunction, {}};
  }
  // The program reported an event to the host (ReportToHost): the host's answer. By default no
  // one listens.
  virtual std::uint8_t HostReport(std::uint8_t event) {
    (void)event;
    return kNoHost;
  }
  // The run ends with a hand-over: DOS closes what the program left open.
  [[noreturn]] void EndWithHandOver(const ProgramFile& file);
  // The run is over. Does not return: the simulated PC unwinds to its runner, the terminal
  // PC restores the terminal and exits (or, halted, stays until it is killed).
  [[noreturn]] virtual void EndRun(const RunEnd& end) = 0;

 private:
  struct State;
  // What power-on puts in memory and on the vectors, and the adapters.
  void PowerOn(const MachineOptions& options);
  // Every Pc call starts here: the clock moves on and, with interrupts enabled and no event
  // being handled, due keystrokes and timer ticks are delivered.
  void AccessPoint();
  void DeliverEvents();
  void Tick(std::uint64_t ticks);  // the ticks that passed since the last delivery
  // The BIOS's handler on vector 08h: counts the ticks at 0040:006C, then calls vector 1Ch.
  static void BiosTimerTick(Pc& pc, Registers& regs, void* context);
  // Nothing can change before the next event: wait for it, then deliver what came.
  void Idle();
  // As Idle, for a program that looks for a key; where nothing but a key can change what it
  // sees, the wait is for a keystroke alone.
  void IdleForKey();
  // A tick calls a handler of the program: one on vector 08h, or one on 1Ch that the BIOS's
  // timer handler calls.
  bool TicksRunProgramCode() const;
  // A memory read of one or two bytes; a program that polls the tick count waits for the
  // next event instead of spinning.
  std::uint16_t PolledRead(FarPtr at, int width);
  [[noreturn]] void EndWithoutKeyboard();
  FarPtr DosGetVectorQuietly(std::uint8_t vector) const;
  void SetVectorQuietly(std::uint8_t vector, FarPtr handler);
  [[noreturn]] void End(const RunEnd& end);

  std::unique_ptr<State> state_;
};

}  // namespace pc
