// The PC of a real DOS machine: the same interface as the simulated and the terminal PC, over
// the CPU's own memory, ports and interrupts. Memory goes through a segment register, DOS
// through int 21h, the BIOS through int 10h and 16h, and a handler of the program goes on a
// real vector through one of the entry stubs of interrupt_hooks.h.
//
// The program's one segment holds code, data and stack, so a buffer of the program is an
// offset in DS (and ES where DOS wants a second one). Registers for the BIOS whose DS or ES is
// 0 mean that segment too: the system code cannot know its number. Nothing here waits without
// burning: a busy loop of the program is a busy loop of the CPU, as on any DOS machine.
//
// Part of the DOS program build (16-bit freestanding).
#pragma once

#include <array>
#include <cstdint>

#include "pc/dos/interrupt_hooks.h"
#include "pc/pc.h"

namespace pc::dos {

class DosPc : public Pc {
 public:
  DosPc() = default;
  DosPc(const DosPc&) = delete;
  DosPc& operator=(const DosPc&) = delete;

  std::uint8_t PeekByte(FarPtr at) override;
  void PokeByte(FarPtr at, std::uint8_t value) override;
  std::uint16_t PeekWord(FarPtr at) override;
  void PokeWord(FarPtr at, std::uint16_t value) override;
  void PokeBytes(FarPtr at, const void* bytes, std::uint16_t count) override;
  std::uint8_t InPort(std::uint16_t port) override;
  void OutPort(std::uint16_t port, std::uint8_t value) override;

  void DisableInterrupts() override;
  void EnableInterrupts() override;
  // The address of an entry stub that calls the handler and returns with iret, with the
  // registers as the handler left them. Null when every stub is taken.
  FarPtr HandlerAddress(InterruptFn handler, void* context) override;
  // pushf and a far call, with the registers given; they come back as the handler left them.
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
  DosVersion DosGetVersion() override;
  DosExtendedError DosGetExtendedError() override;
  FarPtr DosGetVector(std::uint8_t vector) override;
  void DosSetVector(std::uint8_t vector, FarPtr handler) override;
  DosTime DosGetTime() override;
  void IdleUntil(DosTime time) override;
  std::uint8_t ReportToHost(std::uint8_t event) override;
  DosResult DosDeviceInfo(std::uint16_t handle) override;
  // 4Bh AL=00 with an empty command tail, a copy of our environment and our PSP's FCBs, then
  // 4Dh.
  DosResult DosExecute(const char* asciz_name) override;
  // The file's header (3Dh, 3Fh, 42h, 3Eh) and the largest block that DOS can give (48h), less
  // the copy of our environment that DOS makes first.
  DosResult DosCheckStart(const char* asciz_name) override;
  // DosExecute; once the program has ended, ends this one with its return code (4Ch).
  DosResult DosHandOver(const char* asciz_name) override;

 protected:
  void Terminate(std::uint8_t exit_code) override;
  void Halt() override;

 private:
  // What an entry stub of ours calls: the program's handler and the machine it gets.
  struct Handler {
    InterruptFn function = nullptr;
    void* context = nullptr;
    FarPtr address{};
    DosPc* pc = nullptr;
  };
  static HandlerEnd Dispatch(Registers& regs, void* handler);

  std::array<Handler, kHookStubCount> handlers_{};
};

}  // namespace pc::dos
