// The host drive on a temporary directory: which real names DOS sees, read-only files by
// their permissions, and DOS's functions acting on the real files.
#include "pc/term/process/host_drive.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/emulated/emulated_pc.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// An emulated PC with no front end: enough to call DOS on the host drive.
class BarePc : public EmulatedPc {
 public:
  explicit BarePc(Drive& drive) : EmulatedPc(drive, MachineOptions{}) {}

 protected:
  std::uint64_t NowMicros() override { return ++now_; }
  void WaitForEvent(std::uint64_t until) override { now_ = until; }
  void CollectKeys() override {}
  DosResult HandOver(const ProgramFile&) override { return DosResult{true, 1, 0}; }
  [[noreturn]] void EndRun(const RunEnd&) override { std::abort(); }

 private:
  std::uint64_t now_ = 0;
};

class HostDriveTest : public ::testing::Test {
 protected:
  HostDriveTest() {
    Put("klampo.exe", "k");
    Put("TALVSET.exe", "t");
    Put("readonly.scr", "r");
    fs::permissions(dir_ / "readonly.scr", fs::perms::owner_read);
    Put("much-too-long-name.txt", "x");
    Put("two.dots.txt", "x");
    Put("four.exts", "x");
    fs::create_directory(dir_ / "sub");
    Put("sub/inner.txt", "inner");
  }
  ~HostDriveTest() override {
    fs::permissions(dir_ / "readonly.scr", fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  void Put(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name) << content;
  }
  std::string Get(const std::string& name) {
    std::ifstream in(dir_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static fs::path MakeDirectory() {
    std::string pattern = (fs::temp_directory_path() / "talv-host-drive-XXXXXX").string();
    return mkdtemp(pattern.data());
  }

  fs::path dir_ = MakeDirectory();
  HostDrive drive_{dir_};
  BarePc pc_{drive_};
};

TEST_F(HostDriveTest, OnlyValidDosNamesAreVisible) {
  std::vector<DirEntry> entries;
  ASSERT_TRUE(drive_.List("", entries).ok());
  std::vector<std::string> names;
  for (const DirEntry& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"KLAMPO.EXE", "READONLY.SCR", "SUB", "TALVSET.EXE"}));
}

TEST_F(HostDriveTest, FindFirstSeesFilesButNotDirectoriesWithMask27h) {
  std::array<std::uint8_t, 43> dta{};
  pc_.DosSetDta(dta.data());
  EXPECT_FALSE(pc_.DosFindFirst("talvset.exe", 0x27).failed());
  EXPECT_FALSE(pc_.DosFindFirst("KLAMPO.EXE", 0x27).failed());
  EXPECT_EQ(pc_.DosFindFirst("SUB", 0x27).ax, dos_error::kNoMoreFiles);
  EXPECT_EQ(pc_.DosFindFirst("PASSWORD.SCR", 0x27).ax, dos_error::kNoMoreFiles);
  EXPECT_EQ(pc_.DosFindFirst("much-too-long-name.txt", 0x27).ax, dos_error::kNoMoreFiles);
  EXPECT_FALSE(pc_.DosFindFirst("SUB\\INNER.TXT", 0x27).failed());
  EXPECT_EQ(pc_.DosFindFirst("NODIR\\INNER.TXT", 0x27).ax, dos_error::kPathNotFound);
}

TEST_F(HostDriveTest, FileWithoutWritePermissionIsReadOnly) {
  EXPECT_EQ(pc_.DosAttributes("READONLY.SCR", 0, 0).ax & attr::kReadOnly, attr::kReadOnly);
  EXPECT_EQ(pc_.DosOpen("READONLY.SCR", 2).ax, dos_error::kAccessDenied);
  DosResult read = pc_.DosOpen("READONLY.SCR", 0);
  ASSERT_FALSE(read.failed());
  char byte = 0;
  EXPECT_EQ(pc_.DosRead(read.ax, &byte, 1).ax, 1);
  EXPECT_EQ(byte, 'r');
  EXPECT_FALSE(pc_.DosAttributes("KLAMPO.EXE", 1, attr::kReadOnly).failed());
  EXPECT_EQ(pc_.DosOpen("klampo.exe", 1).ax, dos_error::kAccessDenied);
}

// A sharing mode is a lock of the host: another process (here a child) meets it as another
// program meets DOS's file sharing, and it goes with the handle.
TEST_F(HostDriveTest, SharingModeShutsOutOtherProcessesUntilTheHandleIsClosed) {
  Put("GUARD.LCK", "");
  const auto in_child = [&](std::uint8_t access, bool create) {
    const pid_t child = fork();
    if (child == 0) {
      HostDrive drive(dir_);
      BarePc pc(drive);
      const DosResult result =
          create ? pc.DosCreate("GUARD.LCK", 0) : pc.DosOpen("GUARD.LCK", access);
      const bool shut_out = result.failed() && result.ax == dos_error::kAccessDenied &&
                            pc.DosGetExtendedError().code == dos_error::kSharingViolation;
      _exit(result.failed() ? (shut_out ? 32 : 1) : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const DosResult held = pc_.DosOpen("GUARD.LCK", 0x10);
  ASSERT_FALSE(held.failed());
  EXPECT_EQ(in_child(0x10, false), 32);
  EXPECT_EQ(in_child(0x20, false), 32);
  EXPECT_EQ(in_child(0, true), 32) << "a held file is not made anew";
  EXPECT_EQ(in_child(0, false), 0) << "compatibility mode takes no part";
  // The same process's second opening is another open file description, shut out too.
  EXPECT_EQ(pc_.DosOpen("GUARD.LCK", 0x10).ax, dos_error::kAccessDenied);

  ASSERT_FALSE(pc_.DosClose(held.ax).failed());
  EXPECT_EQ(in_child(0x10, false), 0);
  EXPECT_EQ(in_child(0, true), 0);
}

// A directory that its user may enter but not list: DOS cannot tell which names are there, and
// says that it could not look (access denied), never that a name is missing. Root lists any
// directory, so the looking is done by a child that is no longer root.
TEST_F(HostDriveTest, ADirectoryThatCannotBeListedIsAFailureNotAMissingName) {
  fs::permissions(dir_, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_exec |
                            fs::perms::others_exec);
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
         setresuid(kNobody, kNobody, kNobody) != 0)) {
      _exit(10);
    }
    HostDrive drive(dir_);
    BarePc pc(drive);
    std::array<std::uint8_t, kFindRecordSize> dta{};
    pc.DosSetDta(dta.data());
    const DosResult found = pc.DosFindFirst("TALVSET.EXE", 0x27);
    const DosResult opened = pc.DosOpen("TALVSET.EXE", 0);
    std::vector<DirEntry> entries;
    const DriveStatus listed = drive.List("", entries);
    if (!found.failed() || found.ax != dos_error::kAccessDenied) _exit(1);
    if (!opened.failed() || opened.ax != dos_error::kAccessDenied) _exit(2);
    if (listed.ok() || listed.error != dos_error::kAccessDenied) _exit(3);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(dir_, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the search, 2: the opening, 3: the listing";
}

// A hidden file is its owner's alone, made so or set so; a link where a file is made or held
// is not followed.
TEST_F(HostDriveTest, HiddenFilesAreTheOwnersAndLinksAreNotFollowedToMakeOrHold) {
  const auto others = [&](const char* name) {
    return fs::status(dir_ / name).permissions() & (fs::perms::group_all | fs::perms::others_all);
  };
  const DosResult made = pc_.DosCreate("GUARD.LCK", attr::kHidden);
  ASSERT_FALSE(made.failed());
  pc_.DosClose(made.ax);
  EXPECT_EQ(others("GUARD.LCK"), fs::perms::none);
  Put("OLD.LCK", "");
  fs::permissions(dir_ / "OLD.LCK", fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read | fs::perms::others_read);
  ASSERT_FALSE(pc_.DosAttributes("OLD.LCK", 1, attr::kHidden).failed());
  EXPECT_EQ(others("OLD.LCK"), fs::perms::none);

  const fs::path elsewhere = dir_ / "sub" / "target.txt";
  fs::create_symlink(elsewhere, dir_ / "LINK.LCK");
  const DosResult through = pc_.DosCreate("LINK.LCK", 0);
  EXPECT_TRUE(through.failed());
  EXPECT_EQ(through.ax, dos_error::kAccessDenied);
  EXPECT_FALSE(fs::exists(elsewhere)) << "the link's target was made";
  Put("sub/target.txt", "kept");
  EXPECT_EQ(pc_.DosOpen("LINK.LCK", 0x10).ax, dos_error::kAccessDenied);
  const DosResult read = pc_.DosOpen("LINK.LCK", 0);
  EXPECT_FALSE(read.failed()) << "a plain opening for reading follows a link as before";
  EXPECT_EQ(Get("sub/target.txt"), "kept");
}

TEST_F(HostDriveTest, WritesCreatesRenamesAndDeletesActOnTheDirectory) {
  DosResult created = pc_.DosCreate("NEW.SCR", 0);
  ASSERT_FALSE(created.failed());
  EXPECT_EQ(pc_.DosWrite(created.ax, "hello", 5).ax, 5);
  EXPECT_FALSE(pc_.DosCommit(created.ax).failed());
  EXPECT_FALSE(pc_.DosClose(created.ax).failed());
  EXPECT_EQ(Get("NEW.SCR"), "hello");

  DosResult open = pc_.DosOpen("talvset.exe", 2);
  ASSERT_FALSE(open.failed());
  pc_.DosSeek(open.ax, 2, 0);
  pc_.DosWrite(open.ax, "+", 1);
  pc_.DosClose(open.ax);
  EXPECT_EQ(Get("TALVSET.exe"), "t+") << "the real name is kept";

  EXPECT_EQ(pc_.DosRename("NEW.SCR", "klampo.exe").ax, dos_error::kAccessDenied);
  EXPECT_EQ(Get("klampo.exe"), "k");
  EXPECT_FALSE(pc_.DosRename("NEW.SCR", "PASSWORD.SCR").failed());
  EXPECT_FALSE(fs::exists(dir_ / "NEW.SCR"));
  EXPECT_EQ(Get("PASSWORD.SCR"), "hello");

  EXPECT_FALSE(pc_.DosDelete("password.scr").failed());
  EXPECT_FALSE(fs::exists(dir_ / "PASSWORD.SCR"));
  EXPECT_EQ(pc_.DosDelete("password.scr").ax, dos_error::kFileNotFound);
  EXPECT_EQ(pc_.DosOpen("missing.txt", 0).ax, dos_error::kFileNotFound);
  EXPECT_EQ(pc_.DosOpen("SUB", 0).ax, dos_error::kAccessDenied);
}

TEST(HostDriveNamesTest, DosNameOfARealName) {
  EXPECT_EQ(HostDrive::DosNameOf("klampo.exe"), "KLAMPO.EXE");
  EXPECT_EQ(HostDrive::DosNameOf("README"), "README");
  EXPECT_EQ(HostDrive::DosNameOf("a.b"), "A.B");
  EXPECT_EQ(HostDrive::DosNameOf("ninechars.txt"), std::nullopt);
  EXPECT_EQ(HostDrive::DosNameOf("name.text"), std::nullopt);
  EXPECT_EQ(HostDrive::DosNameOf("has space.txt"), std::nullopt);
  EXPECT_EQ(HostDrive::DosNameOf(".hidden"), std::nullopt);
  EXPECT_EQ(HostDrive::DosNameOf("a+b.txt"), std::nullopt);
  EXPECT_EQ(HostDrive::DosNameOf("caf\xC3\xA9.txt"), std::nullopt);
}

TEST_F(HostDriveTest, OfSeveralRealNamesForOneDosNameTheCapitalOneIsTaken) {
  // Made in an order that puts the lower-case one first in the directory as often as not.
  Put("password.scr", "lower");
  Put("Password.Scr", "mixed");
  Put("PASSWORD.SCR", "upper");
  DosResult open = pc_.DosOpen("password.scr", 0);
  ASSERT_FALSE(open.failed());
  char bytes[8] = {};
  EXPECT_EQ(pc_.DosRead(open.ax, bytes, sizeof bytes).ax, 5);
  EXPECT_EQ(std::string(bytes, 5), "upper");
  pc_.DosClose(open.ax);

  // A search sees every one of them, the one the other calls take first.
  std::array<std::uint8_t, 43> dta{};
  pc_.DosSetDta(dta.data());
  ASSERT_FALSE(pc_.DosFindFirst("PASSWORD.SCR", 0x27).failed());
  EXPECT_EQ(dta[26], 5) << "the size of the capital one";
  int found = 1;
  while (!pc_.DosFindNext().failed()) ++found;
  EXPECT_EQ(found, 3);
  EXPECT_EQ(pc_.DosFindNext().ax, dos_error::kNoMoreFiles);

  EXPECT_FALSE(pc_.DosDelete("PASSWORD.SCR").failed());
  EXPECT_FALSE(fs::exists(dir_ / "PASSWORD.SCR"));
  EXPECT_EQ(Get("Password.Scr"), "mixed") << "then the next in byte order";
}

// A full disk is a short write, as DOS reports it, not a device failure. The file size limit
// stands in for the full disk; it is set in a child process of its own.
TEST_F(HostDriveTest, AFullDiskIsAShortWrite) {
  const auto write_past_the_limit = [this] {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = 3;
    setrlimit(RLIMIT_FSIZE, &limit);
    DosResult created = pc_.DosCreate("FULL.DAT", 0);
    DosResult written = pc_.DosWrite(created.ax, "hello", 5);
    DosResult more = pc_.DosWrite(created.ax, "!", 1);
    const bool short_writes =
        !created.failed() && !written.failed() && written.ax == 3 && !more.failed() && more.ax == 0;
    std::_Exit(short_writes ? 0 : 1);
  };
  EXPECT_EXIT(write_past_the_limit(), testing::ExitedWithCode(0), "");
}

// A disk with no room left (ENOSPC) is a short write too: a small tmpfs mounted over the
// drive's directory, in a mount namespace of a child process of its own, so that nothing
// outside it sees the mount. Skipped where the system allows no such namespace.
TEST_F(HostDriveTest, NoRoomLeftOnTheDiskIsAShortWrite) {
  constexpr int kCannotMount = 77;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) std::_Exit(kCannotMount);
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << uid << " " << uid << " 1";
      std::ofstream("/proc/self/gid_map") << gid << " " << gid << " 1";
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=8k") != 0) {
      std::_Exit(kCannotMount);
    }
    const std::string bytes(16384, 'x');
    DosResult created = pc_.DosCreate("FULL.DAT", 0);
    DosResult written =
        pc_.DosWrite(created.ax, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    const bool short_write =
        !created.failed() && !written.failed() && written.ax > 0 && written.ax < bytes.size();
    std::_Exit(short_write ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no mount namespace for a small disk";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write failed or was not short";
}

}  // namespace
}  // namespace pc
