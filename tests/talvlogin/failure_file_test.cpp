/*
 * Exercises FailureFile on real files below a temporary directory. Update reads the count, hands
 * it to the caller's function and stores what that leaves; it returns nothing on success and an
 * error text otherwise. A second Update whose function only copies the count out is how the tests
 * read what was stored.
 */
#include "talvlogin/failure_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace login {
namespace {

class FailureFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a literal pointer, because mkdtemp writes the final name over the X's.
    char pattern[] = "/tmp/failure-file-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
};

TEST_F(FailureFileTest, TheCountIsKeptAndItsDirectoryMadeForTheOwnerAlone) {
  // Neither "state" nor "talvlogin" exists yet, so Update has to make both levels.
  const FailureFile file(root_ / "state" / "talvlogin", "owner", getuid());
  ASSERT_EQ(file.Update([](FailureCount& c) { c.wrong = 2; }), std::nullopt);
  EXPECT_EQ(std::filesystem::status(root_ / "state").permissions(),
            std::filesystem::perms::owner_all);
  struct stat status {};
  ASSERT_EQ(stat(file.File().c_str(), &status), 0);
  // The mask drops the file type and keeps the set-id and sticky bits, so these must be clear as
  // well.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  FailureCount seen;
  ASSERT_EQ(file.Update([&](FailureCount& c) { seen = c; }), std::nullopt);
  EXPECT_EQ(seen, (FailureCount{.wrong = 2}));
  EXPECT_FALSE(std::filesystem::exists(file.File().string() + ".new"));
}

// Logins of one account that count at the same moment lose no wrong password.
TEST_F(FailureFileTest, ParallelUpdatesAreAllCounted) {
  const FailureFile file(root_ / "record", "owner", getuid());
  constexpr int kLogins = 8;
  constexpr int kEach = 8;
  for (int i = 0; i < kLogins; ++i) {
    // Real processes, as separate logins are. A child must leave through _exit: returning would
    // run the rest of the test and TearDown, which deletes the directory under the others.
    if (fork() == 0) {
      for (int j = 0; j < kEach; ++j) {
        // Update's result is true when it holds an error, which the parent then sees as a non-zero
        // status.
        if (file.Update([](FailureCount& c) { ++c.wrong; })) _exit(1);
      }
      _exit(0);
    }
  }
  for (int i = 0; i < kLogins; ++i) {
    int status = 0;
    wait(&status);
    EXPECT_EQ(status, 0);
  }
  FailureCount seen;
  ASSERT_EQ(file.Update([&](FailureCount& c) { seen = c; }), std::nullopt);
  // 8 logins of 8 give 64; two updates that read the same old count would leave fewer.
  EXPECT_EQ(seen.wrong, static_cast<unsigned>(kLogins * kEach));
}

// A count that cannot be trusted or read refuses, naming the file: it never reads as no count.
TEST_F(FailureFileTest, WhatCannotBeACountIsAnError) {
  struct Case {
    const char* what;
    void (*prepare)(const std::filesystem::path& directory);
    const char* error;
  };
  // The link matters because /dev/null reads as empty text, which would parse as a count of zero
  // and so forget the wrong passwords.
  const Case cases[] = {
      {"not a count",
       [](const std::filesystem::path& d) { std::ofstream(d / "owner") << "wrong lots\n"; },
       "is not a failure count"},
      {"a link",
       [](const std::filesystem::path& d) { symlink("/dev/null", (d / "owner").c_str()); },
       "cannot be opened"},
      {"a directory others may write",
       [](const std::filesystem::path& d) { chmod(d.c_str(), 0777); }, "can be written by others"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path directory = root_ / c.what;
    std::filesystem::create_directory(directory);
    c.prepare(directory);
    bool changed = false;
    const std::optional<std::string> error =
        FailureFile(directory, "owner", getuid()).Update([&](FailureCount&) { changed = true; });
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    // On an error the caller's function is not run, so no login goes on from a made-up count.
    EXPECT_FALSE(changed);
  }
  // A name with a path in it would put the file outside the record directory.
  EXPECT_TRUE(FailureFile(root_ / "record", "../owner", getuid()).Update([](FailureCount&) {}));
  // Made by anyone in /tmp, it would be theirs: it is refused before anything is made.
  const std::optional<std::string> in_tmp =
      FailureFile(root_.parent_path() / "talvlogin-record", "owner", getuid())
          .Update([](FailureCount&) {});
  ASSERT_TRUE(in_tmp);
  EXPECT_NE(in_tmp->find("can be written by others"), std::string::npos) << *in_tmp;
  EXPECT_FALSE(std::filesystem::exists(root_.parent_path() / "talvlogin-record"));
}

}  // namespace
}  // namespace login
