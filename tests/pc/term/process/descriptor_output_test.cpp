/*
 * Runs a DescriptorOutput against a real pipe and compares the bytes that come out of the other
 * end. A test gives it the pipe's writing end, sends code page 437 text through Write and collects
 * the result with Drain. Drain empties the pipe, so a later comparison sees only what was written
 * since.
 */
#include "pc/term/process/descriptor_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <string_view>

namespace pc {
namespace {

class DescriptorOutputTest : public ::testing::Test {
 protected:
  // Non-blocking, because the writing end stays open in this process: Drain's last read must fail
  // on an empty pipe, not wait for more.
  void SetUp() override { ASSERT_EQ(pipe2(ends_, O_NONBLOCK), 0); }
  void TearDown() override {
    close(ends_[0]);
    close(ends_[1]);
  }
  bool Write(DescriptorOutput& out, std::string_view dos_text) {
    return out.Write({reinterpret_cast<const std::uint8_t*>(dos_text.data()), dos_text.size()});
  }
  std::string Drain() {
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(ends_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    return text;
  }
  int ends_[2] = {-1, -1};
};

TEST_F(DescriptorOutputTest, DosTextBecomesTheHostsAtOnce) {
  DescriptorOutput out(ends_[1]);
  EXPECT_TRUE(Write(out, "Caf\x82 \xC9\xCD\xBB\r\n"));
  EXPECT_EQ(Drain(), "Café ╔═╗\n");
  // A CR LF cut between two writes is still one line end; a CR alone stays.
  EXPECT_TRUE(Write(out, "a\r"));
  EXPECT_TRUE(Write(out, "\nb\rc"));
  EXPECT_EQ(Drain(), "a\nb\rc");
}

TEST_F(DescriptorOutputTest, WaitsWhileTheTerminalIsInUse) {
  DescriptorOutput out(ends_[1]);
  out.HoldWhileTerminalInUse(true);
  EXPECT_TRUE(Write(out, "PASSWORD SET.\r\n"));
  EXPECT_TRUE(Write(out, "end\r"));
  EXPECT_EQ(Drain(), "");
  out.Release();
  EXPECT_EQ(Drain(), "PASSWORD SET.\nend\r");
  EXPECT_TRUE(Write(out, "after\r\n"));
  EXPECT_EQ(Drain(), "after\n") << "once given back, it writes at once";
}

TEST_F(DescriptorOutputTest, AClosedReaderIsAFailedWrite) {
  DescriptorOutput out(ends_[1]);
  close(ends_[0]);
  // Fills the slot with an open descriptor, so that TearDown does not close the same number twice.
  ends_[0] = open("/dev/null", O_RDONLY);
  signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(Write(out, "lost"));
  signal(SIGPIPE, SIG_DFL);
}

}  // namespace
}  // namespace pc
