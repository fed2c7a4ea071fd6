// The judge of the stage's pictures, on the title picture itself: it takes the picture scaled
// as a terminal scales it, a few pixels off its place, and refuses the faults that terminals
// have shown: a shear, false colours in stripes, the picture a cell off, another picture.
#include "tests/terminals/picture_match.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "tests/terminals/expected_screens.h"

namespace terminals {
namespace {

constexpr int kShotWidth = 900, kShotHeight = 570;
constexpr PixelRect kFrame{81, 0, 738, 546};

const RgbImage& Title() {
  static const RgbImage title = TitlePicture();
  return title;
}

RgbImage Black(int width, int height) {
  return RgbImage{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3, 0)};
}

void Paste(RgbImage& onto, const RgbImage& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        onto.rgb[(std::size_t(y + top) * onto.width + x + left) * 3 + c] =
            picture.rgb[(std::size_t(y) * picture.width + x) * 3 + c];
      }
    }
  }
}

// The picture as a terminal that shows it right shows it at a place of the window.
RgbImage Shown(const PixelRect& at) {
  RgbImage shot = Black(kShotWidth, kShotHeight);
  Paste(shot, ScaledNearest(Title(), at.width, at.height), at.x, at.y);
  return shot;
}

TEST(PictureMatchTest, ThePictureScaledIntoItsFrameIsTakenAlsoAFewPixelsOff) {
  ASSERT_EQ(Title().width, 640);
  for (const PixelRect& at : {kFrame, PixelRect{83, 2, 738, 540}, PixelRect{78, 0, 740, 546}}) {
    const PictureMatch match = MatchPicture(Shown(at), Title(), kFrame);
    EXPECT_TRUE(match.Good()) << match.Describe();
    // Found where it is; its height less surely, the picture's last rows being black.
    EXPECT_LE(std::abs(match.rect.x - at.x), 1) << match.Describe();
    EXPECT_LE(std::abs(match.rect.y - at.y), 1) << match.Describe();
    EXPECT_LE(std::abs(match.rect.width - at.width), 2) << match.Describe();
  }
}

TEST(PictureMatchTest, TheFaultsThatTerminalsShowedAreRefused) {
  const RgbImage right = Shown(kFrame);
  struct Fault {
    const char* what;
    RgbImage shot;
  };
  std::vector<Fault> faults;
  {
    // Each band of six rows starts a few pixels further on, and what runs off comes back on
    // the left: the sixels of a frame whose width does not divide into its rows.
    RgbImage sheared = right;
    for (int y = kFrame.y; y < kFrame.y + kFrame.height; ++y) {
      const int shift = (y / 6) * 5 % kFrame.width;
      for (int x = 0; x < kFrame.width; ++x) {
        const int from = kFrame.x + (x + shift) % kFrame.width;
        for (int c = 0; c < 3; ++c) {
          sheared.rgb[(std::size_t(y) * kShotWidth + kFrame.x + x) * 3 + c] =
              right.rgb[(std::size_t(y) * kShotWidth + from) * 3 + c];
        }
      }
    }
    faults.push_back({"sheared", std::move(sheared)});
  }
  {
    // Stripes of rows whose channels have changed places.
    RgbImage striped = right;
    for (int y = 0; y < kShotHeight; ++y) {
      if (y / 24 % 2 == 0) continue;
      for (int x = 0; x < kShotWidth; ++x) {
        std::uint8_t* p = &striped.rgb[(std::size_t(y) * kShotWidth + x) * 3];
        std::swap(p[0], p[2]);
      }
    }
    faults.push_back({"false colours in stripes", std::move(striped)});
  }
  {
    // Frayed: each row a few pixels off to one side or the other, the colours all there.
    RgbImage frayed = Black(kShotWidth, kShotHeight);
    for (int y = kFrame.y; y < kFrame.y + kFrame.height; ++y) {
      const int shift = y * 5 % 9 - 4;
      for (int x = kFrame.x; x < kFrame.x + kFrame.width; ++x) {
        for (int c = 0; c < 3; ++c) {
          frayed.rgb[(std::size_t(y) * kShotWidth + x) * 3 + c] =
              right.rgb[(std::size_t(y) * kShotWidth + x + shift) * 3 + c];
        }
      }
    }
    faults.push_back({"frayed", std::move(frayed)});
  }
  faults.push_back({"a cell to the right", Shown(PixelRect{90, 0, 738, 546})});
  faults.push_back({"a cell too small", Shown(PixelRect{81, 0, 729, 528})});
  faults.push_back({"nothing", Black(kShotWidth, kShotHeight)});
  {
    // The picture upside down: the colours of the whole are right, their places not.
    RgbImage flipped = Title();
    for (int y = 0; y < flipped.height; ++y) {
      for (int x = 0; x < flipped.width * 3; ++x) {
        flipped.rgb[std::size_t(y) * flipped.width * 3 + x] =
            Title().rgb[std::size_t(flipped.height - 1 - y) * flipped.width * 3 + x];
      }
    }
    RgbImage shot = Black(kShotWidth, kShotHeight);
    Paste(shot, ScaledNearest(flipped, kFrame.width, kFrame.height), kFrame.x, kFrame.y);
    faults.push_back({"upside down", std::move(shot)});
  }
  {
    // Right in its frame, and again at the left edge of the window.
    RgbImage twice = right;
    Paste(twice, ScaledNearest(Title(), 60, 40), 0, 500);
    faults.push_back({"a stray copy outside", std::move(twice)});
  }
  for (const Fault& fault : faults) {
    const PictureMatch match = MatchPicture(fault.shot, Title(), kFrame);
    EXPECT_FALSE(match.Good()) << fault.what << ": " << match.Describe();
  }
}

}  // namespace
}  // namespace terminals
