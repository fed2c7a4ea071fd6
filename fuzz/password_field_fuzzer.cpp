// libFuzzer target: the input is a password file's clear content. Its first field is taken
// twice, in one piece and fed in two pieces cut where the input's first byte says, and the
// scrambled content is read from PASSWORD.SCR by the lock's own reader on the simulated PC.
// What must hold whatever the file says: the three agree, the password holds no zero byte and
// no more than the longest stored password, a too-long field is refused, and nothing is read
// past the field's first chunk beyond what it needs.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/file_layer.h"
#include "common/first_field.h"
#include "common/password_file.h"
#include "common/password_scrambler.h"
#include "key_settings.h"
#include "pc/sim/sim_pc.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);

  const talv::FirstFieldResult whole = talv::FirstFieldOf(content);
  talv::FirstField pieces;
  const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  pieces.Feed(content.substr(0, cut));
  pieces.Feed(content.substr(cut));
  pieces.Finish();
  Check(pieces.Found() == whole.found);
  Check(pieces.Password() == whole.password);
  Check(whole.password.size() <= talv::kMaxStoredPassword);
  for (std::size_t i = 0; i < whole.password.size(); ++i) Check(whole.password[i] != 0);

  std::string scrambled(content);
  talv::ScrambleFileContent(
      std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(scrambled.data()), scrambled.size()),
      talv::kPasswordKeyText);
  // One machine for every input, reset: building one costs more than the read. Reading a
  // file needs no display.
  static pc::SimPc sim;
  sim.Reset(pc::SimOptions::WithAdapters({}));
  sim.drive().AddFile("PASSWORD.SCR", scrambled);
  talv::FileLayer files;
  talv::PasswordFileResult read;
  sim.Run([&](pc::Pc& pc) {
    read = talv::ReadPasswordFile(pc, files, "PASSWORD.SCR", talv::kPasswordKeyText);
  });
  Check(sim.OpenFiles() == 0);
  if (!whole.found) {
    Check(read.failure == talv::PasswordFileFailure::kNoField);
  } else if (pieces.TooLong()) {
    Check(read.failure == talv::PasswordFileFailure::kTooLong);
  } else {
    Check(read.failure == talv::PasswordFileFailure::kNone);
    Check(read.stored.password == whole.password);
    Check(read.stored.present == (whole.password.empty() ? '0' : '1'));
  }
  return 0;
}
