/*
 * Works out what TALVSHOW should show and finds where a screenshot departs from it. For the
 * picture, ExpectedPicture gives one EGA colour for each pixel, and WrongPixels brings the
 * screenshot to the same colours before it counts. For text, SimulatedScreen runs the program
 * itself on the simulated PC, and Differences sets its cells against the decoded ones. FirstNotes
 * then shortens that list for a message.
 */
#include "tests/support/dos/title_expectations.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "kit/plane_writer.h"
#include "talvshow/talvshow.h"
#include "tests/kit/kit_bench.h"
#include "tests/talvshow/title_installation.h"

namespace dosbox {

std::vector<std::uint8_t> ExpectedPicture() {
  talv::KitBench bench;
  bench.AddLibrary(talv::testing::BuiltPictureLibrary());
  EXPECT_EQ(bench.Draw("TALVSHVG.PCX"), talv::picture_result::kDone);
  EXPECT_EQ(bench.sink.format.planes, 4);
  std::array<std::uint8_t, 16> ega{};
  for (std::size_t i = 0; i < ega.size(); ++i) {
    const std::uint8_t* rgb = &bench.sink.palette[i * 3];
    ega[i] = talv::EgaColourOf(rgb[0], rgb[1], rgb[2]);
  }
  // Everything starts as colour 0, so row 0 keeps it, and so does whatever a smaller picture would
  // leave uncovered.
  std::vector<std::uint8_t> screen(static_cast<std::size_t>(kPictureWidth) * kPictureHeight,
                                   ega[0]);
  const tools::IndexedImage& picture = bench.sink.screen;
  // Screen row y takes picture row y - 1: the last one, 349, shows row 348, so row 349 of a
  // 350-row picture is dropped.
  for (int y = 1; y < kPictureHeight && y - 1 < picture.height; ++y) {
    for (int x = 0; x < kPictureWidth && x < picture.width; ++x) {
      screen[static_cast<std::size_t>(y) * kPictureWidth + x] = ega[picture.at(x, y - 1)];
    }
  }
  return screen;
}

int WrongPixels(const RgbImage& shot, const std::vector<std::uint8_t>& expected, int tolerance) {
  // A screenshot of another size counts as wrong throughout, which also keeps the loops below from
  // reading outside it.
  if (!IsPictureMode(shot)) return kPictureWidth * kPictureHeight;
  int wrong = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const std::uint32_t rgb = shot.Pixel(x, y);
      const std::array<int, 3> channels = {static_cast<int>(rgb >> 16 & 0xFF),
                                           static_cast<int>(rgb >> 8 & 0xFF),
                                           static_cast<int>(rgb & 0xFF)};
      bool near = true;
      for (int value : channels) {
        // Rounds to the nearest multiple of 85: 130 gives 172 / 85 = 2, the level 170, which is 40
        // away and so passes only with a tolerance of 40 or more.
        const int level = (value + 42) / 85;
        near = near && std::abs(value - level * 85) <= tolerance;
      }
      const std::uint8_t colour = talv::EgaColourOf(static_cast<std::uint8_t>(channels[0]),
                                                    static_cast<std::uint8_t>(channels[1]),
                                                    static_cast<std::uint8_t>(channels[2]));
      if (!near || colour != expected[static_cast<std::size_t>(y) * kPictureWidth + x]) ++wrong;
    }
  }
  return wrong;
}

pc::TextScreen SimulatedScreen(const std::string& adapter, double at_seconds) {
  pc::SimPc sim(pc::SimOptions::WithAdapters({adapter}));
  talv::testing::InstallTitleShow(sim.drive());
  auto screen = std::make_shared<pc::TextScreen>();
  // The screen is copied while the show runs, as the one left after the run may be another. The
  // callback and this function share the copy.
  sim.At(at_seconds, [screen](pc::SimPc& s) { *screen = s.Screen(); });
  sim.Run(&talv::TalvshowMain, 60);
  return *screen;
}

namespace {

Cell Expected(const pc::TextScreen& screen, int row, int column) {
  // The simulated screen counts its rows and columns from 1, the decoded one from 0.
  return Cell{screen.Character(row + 1, column + 1), screen.Attribute(row + 1, column + 1)};
}

}  // namespace

std::vector<std::string> Differences(const TextScreen& shown, const pc::TextScreen& expected,
                                     const GlyphTable& glyphs, int top, int bottom, int left,
                                     int right) {
  std::vector<std::string> notes = shown.problems;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const Cell want = glyphs.Canonical(Expected(expected, row, column));
      const Cell got = shown.at(row, column);
      if (got == want) continue;
      notes.push_back("row " + std::to_string(row) + " column " + std::to_string(column) +
                      ": shows " + std::to_string(got.character) + "/" +
                      std::to_string(got.attribute) + ", not " + std::to_string(want.character) +
                      "/" + std::to_string(want.attribute));
    }
  }
  return notes;
}

std::string FirstNotes(const std::vector<std::string>& notes) {
  std::string text;
  for (std::size_t i = 0; i < notes.size() && i < 8; ++i) text += "\n  " + notes[i];
  return text;
}

}  // namespace dosbox
