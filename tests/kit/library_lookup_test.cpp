#include "kit/library_lookup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/kit/kit_bench.h"
#include "tools/pcx_encoder.h"
#include "tools/picture_library_writer.h"

namespace talv {
namespace {

using tools::LibraryEntry;
using tools::WriteLibrary;

constexpr std::uint8_t kOpen = 0x3D, kClose = 0x3E, kRead = 0x3F, kSeek = 0x42;

// A small picture whose pixels say which it is: all colour 9 or all colour 1 in two colours.
std::string Picture16() {
  return tools::EncodePcx(tools::IndexedImage(24, 3, 9));
}
std::string Picture2() {
  tools::PcxOptions options;
  options.layout = tools::PcxLayout::kOnePlane;
  return tools::EncodePcx(tools::IndexedImage(40, 2, 1), options);
}

std::vector<LibraryEntry> BothPictures() {
  return {{"TALVSHEG.PCX", Picture2()}, {"TALVSHVG.PCX", Picture16()}};
}

TEST(EntryName, PadsTheBaseNameAndUpperCases) {
  struct Case {
    const char* name;
    const char* form;  // nullptr: no 8.3 form
  };
  const std::vector<Case> cases = {
      {"TALVSHVG.PCX", "TALVSHVG.PCX"},
      {"talvShEg.pcx", "TALVSHEG.PCX"},
      // The letters' ends are letters; the signs beside them ('`' and '{') are not.
      {"az`{.z{`", "AZ`{    .Z{`"},
      {"a.b", "A       .B  "},
      {"AB.PC", "AB      .PC "},
      {"NODOT", "NODOT       "},
      {"X.", "X       .   "},
      {"NINECHARS.PCX", nullptr},
      {"A.PCXX", nullptr},
      {".PCX", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    EntryName form{};
    const bool made = ToEntryName(c.name, form);
    EXPECT_EQ(made, c.form != nullptr) << c.name;
    if (made && c.form) {
      EXPECT_EQ(std::string(form.begin(), form.end()), c.form) << c.name;
    }
  }
}

TEST(LibraryLookup, FindsThePictureOrSaysWhyNot) {
  struct Case {
    const char* what;
    std::function<std::string()> library;
    const char* wanted;
    std::int16_t result;
  };
  auto with = [](const std::vector<LibraryEntry>& entries,
                 const tools::LibraryOptions& options = {}) {
    return [=] { return WriteLibrary(entries, options); };
  };
  auto spoiled = [](const std::function<void(std::vector<LibraryEntry>&)>& spoil) {
    return [=] {
      std::vector<LibraryEntry> entries = BothPictures();
      spoil(entries);
      return WriteLibrary(entries);
    };
  };
  tools::LibraryOptions filled;
  filled.filler = 0xFF;
  filled.title = std::string(121, '\xFF');
  const std::vector<Case> cases = {
      {"first entry", with(BothPictures()), "TALVSHEG.PCX", picture_result::kDone},
      {"second entry, the first skipped", with(BothPictures()), "TALVSHVG.PCX",
       picture_result::kDone},
      {"name given in lower case", with(BothPictures()), "talvshvg.pcx", picture_result::kDone},
      {"short name in directory form", with({{"A       .B", Picture16()}}), "a.b",
       picture_result::kDone},
      {"bytes not interpreted all FFh", with(BothPictures(), filled), "TALVSHVG.PCX",
       picture_result::kDone},
      {"no such entry", with(BothPictures()), "OTHER.PCX", picture_result::kNotFound},
      {"empty library", with({}), "TALVSHVG.PCX", picture_result::kNotFound},
      {"entry named in lower case", spoiled([](auto& e) { e[1].name = "talvshvg.pcx"; }),
       "TALVSHVG.PCX", picture_result::kNotFound},
      {"entry name not padded", with({{"A.B", Picture16()}}), "A.B", picture_result::kNotFound},
      {"header byte 50h", with(BothPictures(), {.header_mark = 0x50}), "TALVSHVG.PCX",
       picture_result::kBadLibrary},
      {"empty file", [] { return std::string(); }, "TALVSHVG.PCX", picture_result::kBadLibrary},
      {"header only, cut short", [] { return std::string("p", 1) + std::string(40, '\0'); },
       "TALVSHVG.PCX", picture_result::kNotFound},
      {"entry mark 02h before the match", spoiled([](auto& e) { e[0].mark = 2; }), "TALVSHVG.PCX",
       picture_result::kBadLibrary},
      {"entry mark 00h on the match", spoiled([](auto& e) { e[1].mark = 0; }), "TALVSHVG.PCX",
       picture_result::kBadLibrary},
      {"entry mark wrong only after the match", spoiled([](auto& e) { e[1].mark = 0x1A; }),
       "TALVSHEG.PCX", picture_result::kDone},
      {"short read inside an entry header",
       [] { return WriteLibrary(BothPictures()).substr(0, 122 + 84 + Picture2().size() + 50); },
       "TALVSHVG.PCX", picture_result::kNotFound},
      {"entry length runs past the file's end", spoiled([](auto& e) { e[0].length = 1000000; }),
       "TALVSHVG.PCX", picture_result::kNotFound},
      {"entry length past any seek", spoiled([](auto& e) { e[0].length = 0x80000000u; }),
       "TALVSHVG.PCX", picture_result::kNotFound},
      {"entry length shorter than its picture",
       spoiled([](auto& e) { e[0].length = static_cast<std::uint32_t>(Picture2().size() - 3); }),
       "TALVSHVG.PCX", picture_result::kBadLibrary},
      {"matched entry runs past the file's end",
       spoiled([](auto& e) { e[1].picture.resize(e[1].picture.size() - 2); }), "TALVSHVG.PCX",
       picture_result::kTruncated},
      {"picture whose header lies about its size", spoiled([](auto& e) {
         tools::PcxOptions taller;
         taller.header_height = 4;
         e[1].picture = tools::EncodePcx(tools::IndexedImage(24, 3, 9), taller);
       }),
       "TALVSHVG.PCX", picture_result::kTruncated},
      {"not a PCX", spoiled([](auto& e) { e[1].picture = std::string(200, 'x'); }), "TALVSHVG.PCX",
       picture_result::kBadPicture},
      {"name without 8.3 form", with(BothPictures()), "TALVSHVGA.PCX", picture_result::kBadName},
  };
  for (const Case& c : cases) {
    KitBench bench;
    bench.AddLibrary(c.library());
    EXPECT_EQ(bench.Draw(c.wanted), c.result) << c.what;
    if (c.result == picture_result::kDone) {
      const bool vga = std::string(c.wanted) != "TALVSHEG.PCX";
      EXPECT_EQ(bench.sink.format.planes, vga ? 4 : 1) << c.what;
      // A picture that never came leaves the screen empty: no pixel to look at.
      ASSERT_FALSE(bench.sink.screen.pixels.empty()) << c.what;
      EXPECT_EQ(bench.sink.screen.at(0, 0), vga ? 9 : 1) << c.what;
    }
    if (c.result != picture_result::kBadName) {
      EXPECT_EQ(bench.sim.drive().CallCount(kOpen), 1) << c.what;
      EXPECT_EQ(bench.sim.drive().CallCount(kClose), 1) << c.what;
    }
    EXPECT_EQ(bench.sim.OpenFiles(), 0) << c.what;
    EXPECT_LE(bench.LargestRead(), kTitleBufferSize - 10) << c.what;
    EXPECT_TRUE(bench.GuardsIntact()) << c.what;
  }
}

TEST(LibraryLookup, ReadsHeadersWholeAndSeeksPastPicturesItDoesNotWant) {
  KitBench bench;
  bench.AddLibrary(WriteLibrary(BothPictures()));
  ASSERT_EQ(bench.Draw("TALVSHVG.PCX"), picture_result::kDone);
  const std::vector<std::size_t>& reads = bench.sim.drive().ReadRequests();
  ASSERT_GE(reads.size(), 4u);
  EXPECT_EQ(reads[0], 122u);
  EXPECT_EQ(reads[1], 84u);
  EXPECT_EQ(reads[2], 84u);
  EXPECT_EQ(reads[3], 128u);
  EXPECT_EQ(bench.sim.drive().CallCount(kSeek), 1);
  // The skipped picture's bytes never pass through the buffer.
  EXPECT_EQ(bench.sim.drive().BytesRead(kLibraryName), 122 + 84 + 84 + Picture16().size());
}

TEST(LibraryLookup, FailingDosCallsEndTheLookupAndCloseTheLibrary) {
  struct Case {
    const char* what;
    std::uint8_t function;
    int after;
    std::int16_t result;
    int closes;
  };
  const std::vector<Case> cases = {
      {"open", kOpen, 0, picture_result::kNoLibrary, 0},
      {"library header read", kRead, 0, picture_result::kReadFailed, 1},
      {"entry header read", kRead, 1, picture_result::kReadFailed, 1},
      {"seek past a picture", kSeek, 0, picture_result::kReadFailed, 1},
      {"picture header read", kRead, 3, picture_result::kReadFailed, 1},
      {"picture data read", kRead, 4, picture_result::kReadFailed, 1},
      {"close", kClose, 0, picture_result::kReadFailed, 1},
  };
  for (const Case& c : cases) {
    KitBench bench;
    bench.AddLibrary(WriteLibrary(BothPictures()));
    bench.sim.drive().InjectError(c.function, pc::dos_error::kAccessDenied,
                                  pc::FaultScope().After(c.after).Times(1));
    EXPECT_EQ(bench.Draw("TALVSHVG.PCX"), c.result) << c.what;
    EXPECT_EQ(bench.sim.drive().CallCount(kClose), c.closes) << c.what;
  }
}

TEST(LibraryLookup, MissingLibraryIsNoLibrary) {
  KitBench bench;
  EXPECT_EQ(bench.Draw("TALVSHVG.PCX"), picture_result::kNoLibrary);
  EXPECT_EQ(bench.sink.begun, 0);
}

}  // namespace
}  // namespace talv
