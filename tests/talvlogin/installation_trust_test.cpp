/*
 * Checks on real files which permissions make InstallationChangeableOnlyBy turn an installation
 * down, and the reason it gives. SetUp builds a directory that passes, and each test then loosens
 * one thing at a time.
 */
#include "talvlogin/installation_trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace login {
namespace {

namespace fs = std::filesystem;

class InstallationTrustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "talv-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    for (const char* name : {"TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE", "PASSWORD.SCR"}) {
      Put(name, 0644);
    }
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Put(const std::string& name, mode_t mode) {
    std::ofstream(dir_ / name) << "x";
    // The mode is set afterwards because the umask may take bits away when the file is created.
    chmod((dir_ / name).c_str(), mode);
  }
  bool Trusted() {
    // Emptied first so that a reason from an earlier call cannot pass for this one's.
    why_.clear();
    return InstallationChangeableOnlyBy(dir_, getuid(), why_);
  }

  fs::path dir_;
  std::string why_;
};

TEST_F(InstallationTrustTest, TheLockFilesUnderAnyCaseDecide) {
  EXPECT_TRUE(Trusted()) << why_;
  // Not what decides the lock's outcome.
  Put("TALVSHOW.PCL", 0666);
  EXPECT_TRUE(Trusted()) << why_;
  // The terminal PC's drive answers PASSWORD.SCR with this one too.
  Put("password.scr", 0666);
  EXPECT_FALSE(Trusted());
  EXPECT_EQ(why_, (dir_ / "password.scr").string() + " can be written by others than its owner");
}

TEST_F(InstallationTrustTest, EachLockFileAndTheDirectoryCount) {
  for (const char* name : {"TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE", "PASSWORD.SCR"}) {
    SCOPED_TRACE(name);
    // Write permission for the group is enough to fail. The mode goes back to 0644 below so that
    // the next name is judged alone.
    chmod((dir_ / name).c_str(), 0664);
    EXPECT_FALSE(Trusted());
    chmod((dir_ / name).c_str(), 0644);
    EXPECT_TRUE(Trusted()) << why_;
  }
  chmod(dir_.c_str(), 0775);
  EXPECT_FALSE(Trusted());
  EXPECT_EQ(why_, dir_.string() + " can be written by others than its owner");
}

}  // namespace
}  // namespace login
