#include "common/first_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talv {
namespace {

using namespace std::string_literals;

struct Case {
  std::string content;
  bool found;
  std::string password;
};

TEST(FirstField, RulesOfTheFirstField) {
  const std::vector<Case> cases = {
      // Quoted fields keep their blanks and commas; the quotes are not part of them.
      {"\"secret\"\r\n", true, "secret"},
      {"\"\"\r\n", true, ""},
      {"\"  a, b  \"\r\n", true, "  a, b  "},
      {"   \"lead\"", true, "lead"},
      {"\"two\r\nlines\"", true, "two\r\nlines"},
      {"\"unclosed, to the end\r\n", true, "unclosed, to the end\r\n"},
      {"\"a\"b\"c\"", true, "a"},
      // Unquoted fields end at a comma or CR and lose their trailing spaces.
      {"plain  \r\n", true, "plain"},
      {"first,second", true, "first"},
      {"\r\n\"late\"\r\n", true, ""},
      {"  \t\tx y \r", true, "x y"},
      {"no end", true, "no end"},
      {"in\"side\r", true, "in\"side"},
      // LF is left out, and a CR right after it does not end the field.
      {"a\nb\rc", true, "ab"},
      {"a\n\rb\rc", true, "ab"},
      {"\n\rword\r", true, "word"},
      // Zero bytes are passed over wherever they stand.
      {"\0\0\"pw\0d\"\r\n"s, true, "pwd"},
      {" \0 x\0y,z"s, true, "xy"},
      // Tabs only at the start go; a tab inside or at the end stays.
      {"\ta\tb\t\r", true, "a\tb\t"},
      {"\t  \r", true, ""},
      // Nothing but spaces: no field at all.
      {"", false, ""},
      {"     ", false, ""},
      {" \0 \0"s, false, ""},
      // Anything after the field is not looked at.
      {"\"pw\"\r\n\"other\"\r\n", true, "pw"},
  };
  for (const Case& c : cases) {
    const FirstFieldResult result = FirstFieldOf(c.content);
    EXPECT_EQ(result.found, c.found) << '"' << c.content << '"';
    EXPECT_EQ(std::string(result.password.view()), c.password) << '"' << c.content << '"';
  }
}

// The reader stops at a complete field; fed in pieces the field must come out the same, and
// complete exactly when its terminator has arrived.
TEST(FirstField, FedInPiecesCompletesAtItsTerminator) {
  struct Piecewise {
    std::string content;
    std::size_t complete_after;  // bytes fed when the field is complete
    std::string password;
  };
  const std::vector<Piecewise> cases = {
      {"\"pass word\"\r\nmore", 11, "pass word"},  // the closing quote
      {"pass word,more", 10, "pass word"},         // the comma
      {"pass\n\rword\rmore", 11, "password"},      // the CR that does not follow an LF
  };
  for (const Piecewise& c : cases) {
    FirstField field;
    for (std::size_t i = 0; i < c.content.size(); ++i) {
      EXPECT_EQ(field.Complete(), i >= c.complete_after) << c.content << " at " << i;
      field.Feed(std::string_view(c.content).substr(i, 1));
    }
    field.Finish();
    EXPECT_TRUE(field.Found());
    EXPECT_EQ(std::string(field.Password().view()), c.password);
  }
}

TEST(FirstField, UnterminatedFieldCompletesOnlyAtTheEnd) {
  FirstField field;
  field.Feed("\"open");
  field.Feed(" still");
  EXPECT_FALSE(field.Complete());
  field.Finish();
  EXPECT_TRUE(field.Complete());
  EXPECT_EQ(std::string(field.Password().view()), "open still");
}

}  // namespace
}  // namespace talv
