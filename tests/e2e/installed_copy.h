// A copy of the installed programs in a temporary directory of its own, for one test.
#pragma once

#include <filesystem>
#include <string>

namespace e2e {

class InstalledCopy {
 public:
  InstalledCopy();  // TALVGATE.EXE, TALVSET.EXE and KLAMPO.EXE from the installed directory
  ~InstalledCopy();
  InstalledCopy(const InstalledCopy&) = delete;
  InstalledCopy& operator=(const InstalledCopy&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

  // PASSWORD.SCR holding the password, scrambled with the build's key settings.
  void WritePassword(const std::string& password);
  std::string ReadFile(const std::string& name) const;
  static std::string ReadBytes(const std::filesystem::path& file);  // empty when missing
  void Remove(const std::string& name);

 private:
  std::filesystem::path dir_;
};

}  // namespace e2e
