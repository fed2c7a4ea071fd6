#include "common/password_file.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/first_field.h"
#include "common/password_scrambler.h"
#include "runtime/runtime_errors.h"

namespace talv {
namespace {

PasswordFileResult Failed(PasswordFileFailure failure, std::uint16_t error_number) {
  PasswordFileResult result;
  result.failure = failure;
  result.error_number = error_number;
  return result;
}

// Reads and unscrambles chunk after chunk into the field until the field is complete or the
// file has ended. Answers the error number of a failed operation, 0 when all went well.
std::uint16_t UnscrambleInto(pc::Pc& pc, FileLayer& files, std::int16_t handle,
                             const EffectiveKey& key, FirstField& field) {
  const std::int32_t file_length = FileLength(pc, files, handle);
  if (FileErrorOccurred(files)) return files.error_number;
  auto remaining = static_cast<std::uint32_t>(file_length);
  // The chunk length belongs to the whole file, also when only its start is read.
  const std::uint32_t chunk_length = ChunkLength(remaining, key.size());
  std::array<std::uint8_t, kMaxChunkLength> chunk;
  while (remaining != 0 && !field.Complete()) {
    const std::uint32_t length = std::min(chunk_length, remaining);
    const std::span<std::uint8_t> bytes(chunk.data(), length);
    ReadBlock(pc, files, handle, bytes);
    if (FileErrorOccurred(files)) return files.error_number;
    ScrambleChunk(bytes, key);
    field.Feed(pc::ByteView(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    remaining -= length;
  }
  return 0;
}

}  // namespace

PasswordFileResult ReadPasswordFile(pc::Pc& pc, FileLayer& files, pc::ByteView name,
                                    pc::ByteView key_text) {
  const EffectiveKey key = DeriveEffectiveKey(key_text);
  std::int16_t handle = kNoHandle;
  OpenForUpdate(pc, files, name, handle);
  if (FileErrorOccurred(files)) {
    OpenForReading(pc, files, name, handle);
    if (FileErrorOccurred(files)) {
      return Failed(PasswordFileFailure::kCannotOpen, files.error_number);
    }
  }

  FirstField field;
  const std::uint16_t read_error = UnscrambleInto(pc, files, handle, key, field);
  // Nothing was written, so a failing close loses nothing.
  CloseFile(pc, files, handle);
  // Never lock against a password that could not be read whole.
  if (read_error != 0) return Failed(PasswordFileFailure::kReadFailed, read_error);

  field.Finish();
  if (!field.Found()) return Failed(PasswordFileFailure::kNoField, rt::error::kInputPastEndOfFile);
  if (field.TooLong()) return Failed(PasswordFileFailure::kTooLong, rt::error::kStringTooLong);
  PasswordFileResult result;
  result.stored.password = field.Password();
  result.stored.present = result.stored.password.empty() ? '0' : '1';
  return result;
}

}  // namespace talv
