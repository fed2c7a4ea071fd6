/*
 * Checks ChangeableOnlyBy against real files: a path passes only if the given user or root alone
 * could change what it leads to. Each test builds files, directories or links with chosen modes
 * and owners under a fresh directory, asks through Trusted, and reads the reason for a refusal
 * from why_. The directories above a file count as much as the file, since whoever can write them
 * can replace it.
 */
#include "talvlogin/trusted_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace login {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kSomeoneElse = 65534;

// A directory of the test's own under /tmp, a sticky directory that everyone may write.
class TrustedPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so it needs a string that it may change.
    std::string pattern = (fs::temp_directory_path() / "talv-trust-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    chmod(dir_.c_str(), 0755);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File(const std::string& name, mode_t mode = 0644) {
    fs::path file = dir_ / name;
    std::ofstream(file) << "x";
    // The umask cuts the mode of a newly made file, so the exact mode is set afterwards.
    chmod(file.c_str(), mode);
    return file;
  }
  fs::path Directory(const std::string& name, mode_t mode) {
    fs::path directory = dir_ / name;
    fs::create_directory(directory);
    chmod(directory.c_str(), mode);
    return directory;
  }
  // Another user's: root can make it so.
  static void GiveAway(const fs::path& path) {
    if (getuid() != 0) GTEST_SKIP() << "only root can give a file away";
    // lchown changes a symbolic link itself, where chown would change the file that it leads to.
    ASSERT_EQ(lchown(path.c_str(), kSomeoneElse, kSomeoneElse), 0);
  }
  bool Trusted(const fs::path& path) {
    // Cleared first, so that a reason left by an earlier call is not taken for this one's.
    why_.clear();
    return ChangeableOnlyBy(path, getuid(), why_);
  }

  fs::path dir_;
  std::string why_;
};

TEST_F(TrustedPathTest, OursBelowRootsAndAStickyDirectory) {
  EXPECT_TRUE(Trusted(File("talvlogin.conf"))) << why_;
  EXPECT_TRUE(Trusted(dir_)) << why_;
  const fs::path sticky = Directory("shared", 01777);
  std::ofstream(sticky / "ours") << "x";
  chmod((sticky / "ours").c_str(), 0644);
  EXPECT_TRUE(Trusted(sticky / "ours")) << why_;
}

TEST_F(TrustedPathTest, WhatOthersMayWriteIsRefusedAndNamed) {
  const fs::path group_writable = File("group", 0664);
  EXPECT_FALSE(Trusted(group_writable));
  EXPECT_EQ(why_, group_writable.string() + " can be written by others than its owner");
  // In 0646 the group may only read and others may write, so this meets the check of others alone,
  // as 0664 above meets the group's.
  EXPECT_FALSE(Trusted(File("world", 0646)));

  // The file itself is 0644, but without the sticky bit anyone may replace it in a 0777 directory,
  // so the reason names the directory.
  const fs::path open_directory = Directory("open", 0777);
  std::ofstream(open_directory / "file") << "x";
  chmod((open_directory / "file").c_str(), 0644);
  EXPECT_FALSE(Trusted(open_directory / "file"));
  EXPECT_EQ(why_, open_directory.string() + " can be written by others than its owner");
  // A sticky directory keeps others from replacing what is in it, not from adding to it.
  EXPECT_FALSE(Trusted(Directory("sticky", 01777)));
}

TEST_F(TrustedPathTest, WhatAnotherUserOwnsIsRefused) {
  const fs::path file = File("theirs");
  GiveAway(file);
  EXPECT_FALSE(Trusted(file));
  EXPECT_EQ(why_, file.string() + " belongs to user " + std::to_string(kSomeoneElse));

  // In a sticky directory their link is theirs to replace.
  const fs::path sticky = Directory("shared", 01777);
  const fs::path target = File("target");
  fs::create_symlink(target, sticky / "link");
  GiveAway(sticky / "link");
  EXPECT_FALSE(Trusted(sticky / "link"));
}

TEST_F(TrustedPathTest, ALinkIsFollowedToWhereItLeads) {
  const fs::path open_directory = Directory("open", 0777);
  std::ofstream(open_directory / "settings") << "x";
  chmod((open_directory / "settings").c_str(), 0644);
  fs::create_symlink(open_directory / "settings", dir_ / "talvlogin.conf");
  EXPECT_FALSE(Trusted(dir_ / "talvlogin.conf"));
  // The reason names the directory with links resolved, which matters where the temporary
  // directory is itself reached through a link.
  EXPECT_EQ(why_,
            fs::canonical(open_directory).string() + " can be written by others than its owner");

  fs::create_symlink(File("real"), dir_ / "good-link");
  EXPECT_TRUE(Trusted(dir_ / "good-link")) << why_;
}

TEST_F(TrustedPathTest, APathThatIsNotThereOrRelativeIsRefused) {
  EXPECT_FALSE(Trusted(dir_ / "missing"));
  EXPECT_NE(why_.find("No such file or directory"), std::string::npos) << why_;
  EXPECT_FALSE(Trusted("talvlogin.conf"));
  EXPECT_EQ(why_, "talvlogin.conf is not an absolute path");
}

}  // namespace
}  // namespace login
