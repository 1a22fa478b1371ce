// Arithmetic of the image primitives, and the system-face rule.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "uikit/core/portable/font_choice.h"
#include "uikit/core/portable/image_geometry.h"

namespace uikit {
namespace {

TEST(ImagePosition, CentringTwentyIntoTwentyFiveDrawsAtTwoTwo) {
  const PointF at = ImagePosition({0, 0, 25, 25}, 20, 20, true);
  EXPECT_FLOAT_EQ(at.x, 2);
  EXPECT_FLOAT_EQ(at.y, 2);
  // Floor, not truncation: a larger picture centred in a smaller rect goes to -3, not -2.
  const PointF big = ImagePosition({0, 0, 25, 25}, 30, 30, true);
  EXPECT_FLOAT_EQ(big.x, -3);
  const PointF plain = ImagePosition({3.5f, 4, 25, 25}, 20, 20, false);
  EXPECT_FLOAT_EQ(plain.x, 3.5f);
  EXPECT_FLOAT_EQ(plain.y, 4);
}

TEST(NineGrid, MarginsAndCentrePieceOf72PictureInto200By100) {
  const auto pieces = NineGridPieces(72, 72, {0, 0, 200, 100}, {15, 9, 39, 39});
  // Margins left 15, top 9, right 18, bottom 24.
  EXPECT_EQ(pieces[0].source, (RectF{0, 0, 15, 9}));
  EXPECT_EQ(pieces[2].source, (RectF{54, 0, 18, 9}));
  EXPECT_EQ(pieces[6].source, (RectF{0, 48, 15, 24}));
  EXPECT_EQ(pieces[8].source, (RectF{54, 48, 18, 24}));
  // The centre covers (15, 9) to (182, 76).
  EXPECT_EQ(pieces[4].source, (RectF{15, 9, 39, 39}));
  EXPECT_EQ(pieces[4].destination, (RectF{15, 9, 167, 67}));
  const RectF expected[9] = {{0, 0, 15, 9},   {15, 0, 167, 9},   {182, 0, 18, 9},
                             {0, 9, 15, 67},  {15, 9, 167, 67},  {182, 9, 18, 67},
                             {0, 76, 15, 24}, {15, 76, 167, 24}, {182, 76, 18, 24}};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(pieces[i].destination, expected[i]) << i;
  // The destination's origin moves every piece.
  const auto moved = NineGridPieces(72, 72, {5, 7, 200, 100}, {15, 9, 39, 39});
  EXPECT_EQ(moved[8].destination, (RectF{187, 83, 18, 24}));
}

TEST(SystemFace, TahomaBecomesSongTi) {
  std::string checked;
  auto any = [&](const std::string& face) {
    checked = face;
    return true;
  };
  EXPECT_EQ(ChooseSystemFace(std::string("Tahoma"), any), kSongTiFace);
  EXPECT_EQ(checked, kSongTiFace);  // the replacement is what gets checked
  EXPECT_EQ(ChooseSystemFace(std::string("Segoe UI"), any), "Segoe UI");
  // Only exactly "Tahoma".
  EXPECT_EQ(ChooseSystemFace(std::string("tahoma"), any), "tahoma");
  EXPECT_EQ(ChooseSystemFace(std::string("Tahoma Bold"), any), "Tahoma Bold");
}

TEST(SystemFace, SongTiWhenNothingUsable) {
  auto none = [](const std::string&) { return false; };
  auto any = [](const std::string&) { return true; };
  EXPECT_EQ(ChooseSystemFace(std::string("Segoe UI"), none), kSongTiFace);
  EXPECT_EQ(ChooseSystemFace(std::nullopt, any), kSongTiFace);
}

TEST(DefaultFontFace, SongTiFirstThenTheCaptionFace) {
  int captionAsked = 0;
  auto caption = [&] {
    ++captionAsked;
    return std::string("Caption Face");
  };
  std::vector<std::string> asked;
  auto knows = [&](std::initializer_list<const char*> known) {
    return [&asked, known](const std::string& face) {
      asked.push_back(face);
      for (const char* k : known)
        if (face == k) return true;
      return false;
    };
  };
  // "宋体" installed: it wins whatever the system's faces, which are not even read.
  EXPECT_EQ(ChooseDefaultFontFace(caption, knows({kSongTiFace, "Caption Face"})), kSongTiFace);
  EXPECT_EQ(asked, std::vector<std::string>{kSongTiFace});
  EXPECT_EQ(captionAsked, 0);
  // Without it the caption font's face.
  asked.clear();
  EXPECT_EQ(ChooseDefaultFontFace(caption, knows({"Caption Face"})), "Caption Face");
  EXPECT_EQ(asked, (std::vector<std::string>{kSongTiFace, "Caption Face"}));
  EXPECT_EQ(captionAsked, 1);
  // Neither: no face, and DefaultFont stays empty.
  EXPECT_EQ(ChooseDefaultFontFace(caption, knows({})), std::nullopt);
}

}  // namespace
}  // namespace uikit
