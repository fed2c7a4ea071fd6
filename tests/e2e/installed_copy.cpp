/*
 * Gives a test a private directory filled from TALV_INSTALL_DIR, so that it can change or delete
 * files without touching the installation. The constructor creates and fills it, methods given a
 * name work inside it, and the destructor deletes it.
 */
#include "tests/e2e/installed_copy.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/password_scrambler.h"
#include "key_settings.h"
#include "tests/support/password_line.h"
#include "tests/support/scrambled.h"

namespace e2e {

InstalledCopy::InstalledCopy() {
  std::string pattern = (std::filesystem::temp_directory_path() / "talv-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in place, so dir_ can take the path only after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  for (const auto& entry : std::filesystem::directory_iterator(TALV_INSTALL_DIR)) {
    // Without the recursive option, subdirectories are skipped.
    std::filesystem::copy(entry.path(), dir_ / entry.path().filename(),
                          std::filesystem::copy_options::overwrite_existing);
  }
}

InstalledCopy::~InstalledCopy() {
  // Passing an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void InstalledCopy::WritePassword(const std::string& password) {
  const std::string clear = talv::testing::PasswordLine(password);
  const std::string scrambled = talv::testing::Scrambled(clear);
  std::ofstream out(dir_ / "PASSWORD.SCR", std::ios::binary | std::ios::trunc);
  out.write(scrambled.data(), static_cast<std::streamsize>(scrambled.size()));
}

std::string InstalledCopy::ReadFile(const std::string& name) const {
  return ReadBytes(dir_ / name);
}

std::string InstalledCopy::ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void InstalledCopy::Remove(const std::string& name) {
  // Removing a name that does not exist is no error.
  std::filesystem::remove(dir_ / name);
}

}  // namespace e2e
