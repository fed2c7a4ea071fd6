#include "pc/term/term_settings.h"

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
  const Case cases[] = {
      {"6.22", DosVersion{6, 22}}, {"3.30", DosVersion{3, 30}}, {"3.3", DosVersion{3, 30}},
      {"2.10", DosVersion{2, 10}}, {"5.0", DosVersion{5, 0}},   {"7.10", DosVersion{7, 10}},
      {"6", std::nullopt},         {"6.", std::nullopt},        {".22", std::nullopt},
      {"6.223", std::nullopt},     {"6.2x", std::nullopt},      {"256.0", std::nullopt},
      {"-1.0", std::nullopt},      {"", std::nullopt},          {"six.22", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<DosVersion> parsed = ParseDosVersion(c.text);
    ASSERT_EQ(parsed.has_value(), c.version.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->major, c.version->major) << c.text;
      EXPECT_EQ(parsed->minor, c.version->minor) << c.text;
    }
  }
}

TEST(TermSettings, ReadsTheEnvironmentAndKeepsTheDefaultForNonsense) {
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

}  // namespace
}  // namespace pc
