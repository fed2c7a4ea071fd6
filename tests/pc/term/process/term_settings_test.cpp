/*
 * Checks how text settings become typed values, both through the single parsers and through
 * TermSettingsFromEnvironment. The parsers answer nullopt for text they refuse. The environment
 * reader then keeps its default and adds a warning that names the variable. The environment
 * belongs to the whole process, so the tests that set a variable unset it again before they end.
 */
#include "pc/term/process/term_settings.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace pc {
namespace {

TEST(TermSettings, ParsesDosVersions) {
  struct Case {
    std::string_view text;
    std::optional<DosVersion> version;
  };
  // One digit after the point counts as tens: "3.3" is 3.30, the same as "3.30", while "2.10"
  // stays minor 10. Both parts must be there, with at most two digits after the point, and a major
  // of 256 is out of range.
  const Case cases[] = {
      {"6.22", DosVersion{6, 22}}, {"3.30", DosVersion{3, 30}}, {"3.3", DosVersion{3, 30}},
      {"2.10", DosVersion{2, 10}}, {"5.0", DosVersion{5, 0}},   {"7.10", DosVersion{7, 10}},
      {"6", std::nullopt},         {"6.", std::nullopt},        {".22", std::nullopt},
      {"6.223", std::nullopt},     {"6.2x", std::nullopt},      {"256.0", std::nullopt},
      {"-1.0", std::nullopt},      {"", std::nullopt},          {"six.22", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<DosVersion> parsed = ParseDosVersion(c.text);
    // An assertion, not an expectation: the lines below dereference c.version whenever parsed has
    // a value, so a mismatch has to stop the test here.
    ASSERT_EQ(parsed.has_value(), c.version.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->major, c.version->major) << c.text;
      EXPECT_EQ(parsed->minor, c.version->minor) << c.text;
    }
  }
}

TEST(TermSettings, ReadsTheEnvironmentAndKeepsTheDefaultForNonsense) {
  // One string goes through all three calls. It must still be empty after the unset and the valid
  // value, so the text found at the end comes from the refused one.
  std::string warnings;
  unsetenv("TALV_DOS_VERSION");
  EXPECT_EQ(TermSettingsFromEnvironment(warnings).dos_version.minor, 22);
  EXPECT_EQ(warnings, "");

  setenv("TALV_DOS_VERSION", "3.3", 1);
  DosVersion version = TermSettingsFromEnvironment(warnings).dos_version;
  EXPECT_EQ(version.major, 3);
  EXPECT_EQ(version.minor, 30);
  EXPECT_EQ(warnings, "");

  setenv("TALV_DOS_VERSION", "latest", 1);
  version = TermSettingsFromEnvironment(warnings).dos_version;
  EXPECT_EQ(version.major, 6);
  EXPECT_EQ(version.minor, 22);
  EXPECT_NE(warnings.find("TALV_DOS_VERSION=\"latest\""), std::string::npos) << warnings;
  unsetenv("TALV_DOS_VERSION");
}

TEST(TermSettingsTest, AdaptersAreOneOrAColourAndAMonochromePair) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* text;
    std::optional<Names> adapters;
  };
  // Either order is allowed and is kept in the result. A pair needs one adapter of each sort:
  // "ega-mono+cga" passes because ega-mono counts as the monochrome one, while "vga+cga" is two
  // colour adapters and "mda+hercules" two monochrome ones.
  const Case cases[] = {
      {"vga", Names{"vga"}},
      {"hercules-gated", Names{"hercules-gated"}},
      {"vga+mda", Names{"vga", "mda"}},
      {"mda+cga", Names{"mda", "cga"}},
      {"ega-mono+cga", Names{"ega-mono", "cga"}},
      {"", std::nullopt},
      {"svga", std::nullopt},
      {"vga+", std::nullopt},
      {"vga+cga", std::nullopt},
      {"mda+hercules", std::nullopt},
      {"cga+mda+vga", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseAdapters(c.text), c.adapters) << c.text;
}

TEST(TermSettings, ReadsHowGraphicsAreDrawn) {
  struct Case {
    const char* value;  // nullptr: unset
    std::optional<GraphicsKind> graphics;
    bool warned;
  };
  // An empty value acts as an unset one and gives no warning. Names must match exactly: a capital
  // letter or a missing final s is refused with a warning.
  const Case cases[] = {
      {nullptr, std::nullopt, false},
      {"", std::nullopt, false},
      {"symbols", GraphicsKind::kSymbols, false},
      {"sixels", GraphicsKind::kSixels, false},
      {"kitty", GraphicsKind::kKitty, false},
      {"Kitty", std::nullopt, true},
      {"sixel", std::nullopt, true},
  };
  for (const Case& c : cases) {
    // A null pointer cannot be printed as text, so the unset case gets a word of its own.
    SCOPED_TRACE(c.value != nullptr ? c.value : "unset");
    if (c.value != nullptr) {
      setenv("TALV_GRAPHICS", c.value, 1);
    } else {
      unsetenv("TALV_GRAPHICS");
    }
    std::string warnings;
    EXPECT_EQ(TermSettingsFromEnvironment(warnings).graphics, c.graphics);
    EXPECT_EQ(warnings.find("TALV_GRAPHICS=") != std::string::npos, c.warned) << warnings;
  }
  unsetenv("TALV_GRAPHICS");
}

// Only a socket takes reports and gives answers: standard output or a file would show them or
// keep them, and a pipe gives no answer.
TEST(TermSettings, ReportsGoOnlyToAnOpenSocket) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const int file = open("/dev/null", O_WRONLY);
  int closed[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, closed), 0);
  // Closed only after the other descriptors are open: the next one opened would take the lowest
  // free number, and closed[0] would then name something real.
  close(closed[0]);
  close(closed[1]);
  const std::string end = std::to_string(ends[1]);
  struct Case {
    std::string value;
    std::optional<int> descriptor;
  };
  // The number must be the whole text: a valid socket's number with a letter after it or a minus
  // before it is refused.
  const Case cases[] = {
      {end, ends[1]},
      {std::to_string(pipe_ends[1]), std::nullopt},
      {std::to_string(file), std::nullopt},
      {"1", std::nullopt},
      {std::to_string(closed[0]), std::nullopt},
      {end + "x", std::nullopt},
      {"-" + end, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ParseReportDescriptor(c.value), c.descriptor);
  }
  // The same refusal seen through the environment: a file's descriptor leaves the setting empty
  // and is reported in the warnings.
  setenv("TALV_REPORT_FD", std::to_string(file).c_str(), 1);
  std::string warnings;
  EXPECT_EQ(TermSettingsFromEnvironment(warnings).report_descriptor, std::nullopt);
  EXPECT_NE(warnings.find("TALV_REPORT_FD="), std::string::npos) << warnings;
  unsetenv("TALV_REPORT_FD");
  for (int descriptor : {ends[0], ends[1], pipe_ends[0], pipe_ends[1], file}) close(descriptor);
}

}  // namespace
}  // namespace pc
