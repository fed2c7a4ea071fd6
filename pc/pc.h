// The PC as a DOS program sees it: memory, ports, the interrupt flag and vectors, the BIOS and
// DOS services, and the ends of a program. The programs' text screen and keyboard services are
// the runtime's (runtime/), written over these.
//
// Every program gets the one machine of its run passed in by reference. Each call is an access
// point at which the machine may deliver a timer tick or a keystroke, when interrupts are
// enabled, exactly as hardware interrupts would arrive between two instructions.
//
// This header is part of the freestanding set: it compiles for a 16-bit DOS target.
#pragma once

#include <cstdint>

#include "pc/bytes.h"
#include "pc/dos_types.h"
#include "pc/far_ptr.h"
#include "pc/registers.h"

namespace pc {

class Pc {
 public:
  // --- memory and I/O ------------------------------------------------------------------
  virtual std::uint8_t PeekByte(FarPtr at) = 0;
  virtual void PokeByte(FarPtr at, std::uint8_t value) = 0;
  virtual std::uint16_t PeekWord(FarPtr at) = 0;
  virtual void PokeWord(FarPtr at, std::uint16_t value) = 0;
  // A block of bytes into memory from `at` on, as one rep movsb writes it: what a picture's
  // rows need, at the speed of the machine. Past offset FFFFh it goes on at offset 0 of the
  // same segment, as a word does.
  virtual void PokeBytes(FarPtr at, const void* bytes, std::uint16_t count) = 0;
  virtual std::uint8_t InPort(std::uint16_t port) = 0;
  virtual void OutPort(std::uint16_t port, std::uint8_t value) = 0;

  // --- interrupts ----------------------------------------------------------------------
  virtual void DisableInterrupts() = 0;  // cli
  virtual void EnableInterrupts() = 0;   // sti
  // The far address under which a handler of ours can be put on a vector (DOS function 25h).
  // Asking again for the same function and context gives the same address.
  virtual FarPtr HandlerAddress(InterruptFn handler, void* context) = 0;
  // Far call to whatever stands at an address taken from a vector: how a handler chains.
  virtual void CallVector(FarPtr handler, Registers& regs) = 0;

  // --- BIOS ----------------------------------------------------------------------------
  virtual void VideoService(Registers& regs) = 0;     // interrupt 10h
  virtual void KeyboardService(Registers& regs) = 0;  // interrupt 16h

  // --- DOS, interrupt 21h (one call per function) --------------------------------------
  virtual void DosSetDta(
      std::uint8_t* dta) = 0;  // 1Ah; the area holds at least kFindRecordSize bytes
  virtual DosResult DosFindFirst(const char* asciz_name, std::uint16_t attributes) = 0;  // 4Eh
  // 4Fh: the next entry of the search whose find record stands in the disk transfer area.
  virtual DosResult DosFindNext() = 0;
  virtual DosResult DosCreate(const char* asciz_name, std::uint16_t attributes) = 0;       // 3Ch
  virtual DosResult DosOpen(const char* asciz_name, std::uint8_t access) = 0;              // 3Dh
  virtual DosResult DosClose(std::uint16_t handle) = 0;                                    // 3Eh
  virtual DosResult DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) = 0;  // 3Fh
  virtual DosResult DosWrite(std::uint16_t handle, const void* buffer,
                             std::uint16_t count) = 0;      // 40h
  virtual DosResult DosDelete(const char* asciz_name) = 0;  // 41h
  virtual DosResult DosSeek(std::uint16_t handle, std::uint8_t method,
                            std::int32_t offset) = 0;  // 42h; new position in DX:AX
  // 43h: AL 0 reads the attributes into CX (returned in ax), AL 1 sets them.
  virtual DosResult DosAttributes(const char* asciz_name, std::uint8_t set,
                                  std::uint16_t attributes) = 0;
  virtual DosResult DosRename(const char* asciz_from, const char* asciz_to) = 0;  // 56h
  virtual DosResult DosCommit(std::uint16_t handle) = 0;                          // 68h
  virtual DosVersion DosGetVersion() = 0;                                         // 30h
  virtual DosExtendedError DosGetExtendedError() = 0;                             // 59h
  virtual FarPtr DosGetVector(std::uint8_t vector) = 0;                           // 35h
  virtual void DosSetVector(std::uint8_t vector, FarPtr handler) = 0;             // 25h
  virtual DosTime DosGetTime() = 0;                                               // 2Ch
  [[noreturn]] void DosTerminate(std::uint8_t exit_code) {                        // 4Ch
    Terminate(exit_code);
    __builtin_unreachable();
  }
  // 44h AL=0: the handle's device information in dx (the bits: device_info in dos_types.h).
  virtual DosResult DosDeviceInfo(std::uint16_t handle) = 0;
  // 4Bh AL=00, then 4Dh: the program file is loaded into the memory this program gave back and
  // run as its child, with an empty command tail, the keys waiting in the BIOS keyboard buffer
  // and the files it inherits; control comes back here when it ends. Then ax holds its end:
  // how it ended in ah (kEndedNormally and the rest in dos_functions.h) and its exit code in al.
  // Carry, and DOS's error in ax, when it cannot be started (2, 3, 4, 5, 8 or 11). A child that
  // halts the machine never comes back.
  virtual DosResult DosExecute(const char* asciz_name) = 0;
  // Whether DOS could hand over to the program file now (DosHandOver below), with the memory
  // that this program leaves: DOS's loader's judgement of the file and the memory, made without
  // loading anything. Carry, and DOS's error in ax (2, 3, 4, 5, 8 or 11), when it could not.
  virtual DosResult DosCheckStart(const char* asciz_name) = 0;
  // 4Bh, in this program's place: the program file is loaded into the memory this program
  // gives up and started, with the keys still waiting in the BIOS keyboard buffer; when it
  // ends, control goes to whatever started this program, with its exit code. Returns only when
  // the file cannot be started (DOS error 2, 3, 4, 5, 8 or 11 in ax).
  virtual DosResult DosHandOver(const char* asciz_name) = 0;

  // --- hints ---------------------------------------------------------------------------
  // Until the DOS time of day reaches `time` (within a day from now) the program only reads the
  // clock: nothing that it sees changes before then but through a tick that runs code of its
  // own. The machine may let that time pass without the program: the simulated and terminal
  // PCs sleep through it (keys typed meanwhile reach the keyboard buffer as they come), DOS
  // gives it away to a multitasker (interrupt 2Fh, AX=1680h). It returns when the time has
  // come, or earlier; the program reads the clock to see which.
  virtual void IdleUntil(DosTime time) = 0;

  // --- the computer that runs the machine ---------------------------------------------
  // An event that the program reports as it happens, one byte, to whatever runs this PC, and
  // that one's answer, one byte, waited for: a login program that runs the lock on the terminal
  // PC counts the passwords tried across logins, and may refuse a try. A real PC has no one to
  // tell, and DOS takes no notice: kNoHost. kHostGone: the one that listened went away.
  static constexpr std::uint8_t kNoHost = 0x00;
  static constexpr std::uint8_t kHostGone = 0xFF;
  virtual std::uint8_t ReportToHost(std::uint8_t event) = 0;

  // --- ends of a program ---------------------------------------------------------------
  // "jmp $" with interrupts disabled: nothing ever happens again until a reset.
  [[noreturn]] void HaltForever() {
    Halt();
    __builtin_unreachable();
  }

 protected:
  ~Pc() = default;

  // The ends behind the calls above. A call through a virtual function is not known to end,
  // so the public ends are plain functions; an implementation never returns from these.
  virtual void Terminate(std::uint8_t exit_code) = 0;
  virtual void Halt() = 0;
};

// A program's entry function: it takes the machine of its run and ends through it (end, halt or
// hand-over), never by returning.
using ProgramEntry = void (*)(Pc& pc);

}  // namespace pc
