/*
 * Turns a gzipped FreeDOS image into the boot floppy of one run and reads files back from it.
 * MakeBootFloppy unpacks the image, writes the two start-up files beside it on the host and has
 * mtools copy them and the caller's files in. A failed unpacking or mtools call throws there,
 * while FloppyFile answers with an empty optional.
 */
#include "tests/harness/emulators/boot_floppy.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

#include "tests/harness/process/child_process.h"

namespace harness {
namespace {

namespace fs = std::filesystem;

std::string DosText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void Unpack(const fs::path& gzip, const fs::path& out) {
  gzFile in = gzopen(gzip.c_str(), "rb");
  if (in == nullptr) throw std::runtime_error("cannot open " + gzip.string());
  std::ofstream file(out, std::ios::binary);
  char buffer[65536];
  int got = 0;
  while ((got = gzread(in, buffer, sizeof(buffer))) > 0) file.write(buffer, got);
  // gzread returns 0 at the end of the data and a negative value on an error, so the loop's last
  // value tells them apart.
  const bool whole = got == 0;
  gzclose(in);
  if (!whole || !file) throw std::runtime_error("cannot unpack " + gzip.string());
}

void Mtools(const std::vector<std::string>& argv) {
  if (!RunTool(argv, {}, std::chrono::seconds(20))) {
    throw std::runtime_error(argv.front() + " failed on the boot floppy (mtools installed?)");
  }
}

}  // namespace

void MakeBootFloppy(const fs::path& image, const std::vector<std::string>& config,
                    const std::vector<std::string>& autoexec, const fs::path& files) {
  Unpack(TALV_FREEDOS_IMAGE, image);
  const fs::path dir = image.parent_path();
  std::ofstream(dir / "CONFIG.SYS", std::ios::binary) << DosText(config);
  std::ofstream(dir / "AUTOEXEC.BAT", std::ios::binary) << DosText(autoexec);
  Mtools({"mcopy", "-o", "-i", image.string(), (dir / "CONFIG.SYS").string(),
          (dir / "AUTOEXEC.BAT").string(), "::"});
  Mtools({"mmd", "-i", image.string(), "::TALVERG"});
  std::vector<std::string> copy = {"mcopy", "-o", "-i", image.string()};
  for (const auto& entry : fs::directory_iterator(files)) copy.push_back(entry.path().string());
  copy.push_back("::TALVERG/");
  // Four words of command plus the destination make five, so an empty directory gives exactly 5
  // and mcopy, which would have no source, is not called.
  if (copy.size() > 5) Mtools(copy);
}

std::optional<std::string> FloppyFile(const fs::path& image, const std::string& path) {
  return RunTool({"mcopy", "-n", "-i", image.string(), "::" + path, "-"}, {},
                 std::chrono::seconds(20));
}

}  // namespace harness
