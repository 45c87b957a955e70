// The post-processing exports on small frames worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "library/RuvoM6.h"

namespace {

struct Image {
  int32_t width, height;
  std::vector<uint32_t> pixels;
  Image(int32_t w, int32_t h, uint32_t fill) : width(w), height(h), pixels(w * h, fill) {}
  uint32_t& At(int32_t r, int32_t c) { return pixels[r * width + c]; }
  int32_t Row() const { return 4 * width; }  // one row as a tap, in bytes
};

uint32_t Grey(uint32_t v) { return v | (v << 8) | (v << 16); }

TEST(TrailBlur, UniformGreyLosesALittleAtFactor819) {
  // 500 * 819 >> 12 = 99; the right neighbour sees that 99: 499 * 819 >> 12 = 99.
  Image image(6, 5, Grey(100));
  BlendPixelRGB32(image.pixels.data(), 6, 5, 819, image.Row(), image.Row());
  EXPECT_EQ(image.At(1, 1), Grey(99));
  EXPECT_EQ(image.At(1, 2), Grey(99));
}

TEST(TrailBlur, FiveFullBytesWrapFromFactor823AndByte3StaysAsItWas) {
  // 1275 * 823 >> 12 = 256, stored as 0; the next pixel sums 1020: 204.
  Image image(5, 4, 0xFFFFFFFF);
  BlendPixelRGB32(image.pixels.data(), 5, 4, 823, image.Row(), image.Row());
  EXPECT_EQ(image.At(1, 1), 0xFF000000u);
  EXPECT_EQ(image.At(1, 2), 0xFF000000u | Grey(204));
  Image kept(5, 4, 0xFFFFFFFF);
  BlendPixelRGB32(kept.pixels.data(), 5, 4, 822, kept.Row(), kept.Row());
  EXPECT_EQ(kept.At(1, 1), 0xFFFFFFFFu);  // 1275 * 822 >> 12 = 255
}

TEST(TrailBlur, SingleBrightPixelSeesItsNewLeftAndOldRightNeighbour) {
  // Both taps one row below. (3, 3) holds 200 on black, factor 819:
  // (3, 2) sees the old 200 on its right: 200 * 819 >> 12 = 39;
  // (3, 3) sums its new left 39 and itself: 239 * 819 >> 12 = 47;
  // (3, 4) sees the new 47 on its left (not the old 200): 47 * 819 >> 12 = 9;
  // (2, 3) reads the old 200 twice through its taps: 400 * 819 >> 12 = 79.
  Image image(8, 7, 0);
  image.At(3, 3) = Grey(200);
  BlendPixelRGB32(image.pixels.data(), 8, 7, 819, image.Row(), image.Row());
  EXPECT_EQ(image.At(3, 2), Grey(39));
  EXPECT_EQ(image.At(3, 3), Grey(47));
  EXPECT_EQ(image.At(3, 4), Grey(9));
  EXPECT_EQ(image.At(3, 5), Grey(1));
  EXPECT_EQ(image.At(2, 3), Grey(79));
  EXPECT_EQ(image.At(2, 4), Grey(15));
  EXPECT_EQ(image.At(4, 3), 0u);  // its taps look further down
}

TEST(TrailBlur, AnUpwardTapReadsTheRowAboveAlreadyBlurred) {
  // Tap A one row above, tap B the pixel itself; (2, 2) holds 200, factor 819.
  // (2, 1) sees the old 200 on its right: 39; (2, 2) sums 39 + 200 + 200: 87.
  // (3, 1) reads the new 39 above it: 7; (3, 2) reads the new 87 above and its
  // new left 7: 94 * 819 >> 12 = 18 (the old 200 above would give 39 or more).
  Image image(6, 6, 0);
  image.At(2, 2) = Grey(200);
  BlendPixelRGB32(image.pixels.data(), 6, 6, 819, -image.Row(), 0);
  EXPECT_EQ(image.At(2, 1), Grey(39));
  EXPECT_EQ(image.At(2, 2), Grey(87));
  EXPECT_EQ(image.At(3, 1), Grey(7));
  EXPECT_EQ(image.At(3, 2), Grey(18));
  EXPECT_EQ(image.At(1, 2), 0u);  // the row above never looks down
}

TEST(TrailBlur, TapsOfZeroSmearOnlyAlongTheRow) {
  Image flat(9, 7, 0), smeared(9, 7, 0);
  for (int32_t c = 0; c < 9; ++c) flat.At(3, c) = smeared.At(3, c) = Grey(250);
  BlendPixelRGB32(flat.pixels.data(), 9, 7, 819, 0, 0);
  BlendPixelRGB32(smeared.pixels.data(), 9, 7, 819, smeared.Row(), smeared.Row());
  for (int32_t c = 0; c < 9; ++c) {
    EXPECT_EQ(flat.At(2, c), 0u) << c;
    EXPECT_EQ(flat.At(4, c), 0u) << c;
  }
  EXPECT_EQ(flat.At(3, 4), Grey(249));  // 1250 * 819 >> 12
  EXPECT_NE(smeared.At(2, 4), 0u);
}

TEST(TrailBlur, OuterRowsAndColumnsStayAndSmallFramesAreLeftAlone) {
  Image image(7, 6, 0);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = 0x9E3779B9u * (i + 1);
  const Image before = image;
  BlendPixelRGB32(image.pixels.data(), 7, 6, 805, image.Row(), image.Row());
  for (int32_t r = 0; r < 6; ++r) {
    for (int32_t c = 0; c < 7; ++c) {
      const uint32_t now = image.At(r, c), was = before.pixels[r * 7 + c];
      EXPECT_EQ(now >> 24, was >> 24);
      if (r == 0 || r == 5 || c == 0 || c == 6) {
        EXPECT_EQ(now, was) << r << "," << c;
      }
    }
  }
  for (auto [w, h] : {std::pair{2, 6}, std::pair{7, 2}, std::pair{1, 1}}) {
    Image small(w, h, Grey(77));
    BlendPixelRGB32(small.pixels.data(), w, h, 805, 0, 0);
    EXPECT_EQ(small.pixels, std::vector<uint32_t>(w * h, Grey(77)));
  }
}

constexpr uint32_t kUnwritten = 0xA5A5A5A5;

TEST(FilterBlur, OutputIsTheMaskedFrameOneRowLower) {
  // Mode 1 with mask 0x00FF0000: output row 5 holds the red bytes of frame row 4.
  Image frame(10, 8, 0), output(10, 8, kUnwritten);
  for (size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = 0x01234567u * (i + 3);
  const uint32_t row0 = frame.At(0, 4);
  BlendPixel32Filter(frame.pixels.data(), output.pixels.data(), 10, 8, 805, frame.Row(),
                     frame.Row(), 1, 0x00FF0000);
  for (int32_t c = 1; c < 9; ++c) EXPECT_EQ(output.At(5, c), frame.At(4, c) & 0x00FF0000) << c;
  EXPECT_EQ(output.At(1, 4), row0 & 0x00FF0000);  // row 0 is never blurred
  for (int32_t c = 0; c < 10; ++c) {
    EXPECT_EQ(output.At(0, c), kUnwritten);
    EXPECT_EQ(output.At(7, c), kUnwritten);
  }
  for (int32_t r = 0; r < 8; ++r) {
    EXPECT_EQ(output.At(r, 0), kUnwritten);
    EXPECT_EQ(output.At(r, 9), kUnwritten);
  }
}

TEST(FilterBlur, EveryModeButOneXorsTheWholePixel) {
  for (int32_t mode : {0, 2, 7}) {
    Image frame(4, 4, 0x12345678), output(4, 4, kUnwritten);
    BlendPixel32Filter(frame.pixels.data(), output.pixels.data(), 4, 4, 819, 0, 0, mode,
                       0xFF00FF00);
    EXPECT_EQ(output.At(1, 1), 0x12345678u ^ 0xFF00FF00u) << mode;  // from frame row 0
    EXPECT_EQ(output.At(2, 2), frame.At(1, 2) ^ 0xFF00FF00u) << mode;
  }
}

struct Desktop {
  int32_t width, height;
  std::vector<uint8_t> bytes;  // bottom row first, 3 bytes per pixel
  Desktop(int32_t w, int32_t h) : width(w), height(h), bytes(3 * w * h) {}
  uint8_t* Pixel(int32_t r, int32_t c) { return &bytes[3 * (width * (height - 1 - r) + c)]; }
  const uint8_t* TopRow() { return Pixel(0, 0); }
  uint32_t Value(int32_t r, int32_t c) {
    const uint8_t* p = Pixel(r, c);
    return p[0] | (p[1] << 8) | (p[2] << 16);
  }
};

TEST(DesktopBlur, FrameWeightZeroGivesTheDesktopAlignedWithTheFrame) {
  const int32_t w = 6, h = 7;
  Image frame(w, h, Grey(180)), output(w, h, kUnwritten);
  Desktop desktop(w, h);
  for (size_t i = 0; i < desktop.bytes.size(); ++i) desktop.bytes[i] = static_cast<uint8_t>(i * 7);
  BlendPixelDeskRGB32Mask(frame.pixels.data(), desktop.TopRow(), output.pixels.data(), w, h, 805, 0,
                          frame.Row(), frame.Row(), 0, 0);
  for (int32_t r = 0; r < h; ++r) {
    for (int32_t c = 0; c < w; ++c) {
      const bool written = r <= h - 3 && c >= 1 && c <= w - 2;
      EXPECT_EQ(output.At(r, c), written ? desktop.Value(r, c) : kUnwritten) << r << "," << c;
    }
  }
}

TEST(DesktopBlur, WeightsTheMaskedFrameAndCarriesBetweenChannels) {
  // Row 0 of the frame is never blurred, so output row 0 shows the sums:
  // (1, 1): 0x00C86432 at weight 128 is 100, 50, 25, plus desktop 30, 20, 10;
  // (0, 2): blue 255 * 255 >> 8 = 254 plus 10 carries into green.
  const int32_t w = 5, h = 4;
  Image frame(w, h, 0), output(w, h, kUnwritten);
  frame.At(0, 1) = 0x00C86432;
  frame.At(0, 2) = 0x000000FF;
  Desktop desktop(w, h);
  desktop.Pixel(0, 1)[0] = 10, desktop.Pixel(0, 1)[1] = 20, desktop.Pixel(0, 1)[2] = 30;
  desktop.Pixel(0, 2)[0] = 10;
  BlendPixelDeskRGB32Mask(frame.pixels.data(), desktop.TopRow(), output.pixels.data(), w, h, 805,
                          128, 0, 0, 0, 0);
  EXPECT_EQ(output.At(0, 1), 0x00824623u);
  BlendPixelDeskRGB32Mask(frame.pixels.data(), desktop.TopRow(), output.pixels.data(), w, h, 805,
                          255, 0, 0, 0, 0);
  EXPECT_EQ(output.At(0, 2), 0x00000108u);
  // Mode 1 masks before weighting: only green is left, 100 * 255 >> 8 = 99, plus 20.
  BlendPixelDeskRGB32Mask(frame.pixels.data(), desktop.TopRow(), output.pixels.data(), w, h, 805,
                          255, 0, 0, 1, 0x0000FF00);
  EXPECT_EQ(output.At(0, 1), 0x001E770Au);
  // Mode 2 XORs: blue 0x32 ^ 0xFF = 0xCD, 205 * 255 >> 8 = 204, plus 10.
  BlendPixelDeskRGB32Mask(frame.pixels.data(), desktop.TopRow(), output.pixels.data(), w, h, 805,
                          255, 0, 0, 2, 0x000000FF);
  EXPECT_EQ(output.At(0, 1) & 0xFF, 214u);
}

TEST(MultDesktopIntensity, ScalesEachByteAndDropsTheFraction) {
  std::vector<uint8_t> bytes = {0, 1, 2, 3, 255, 254, 77};
  MultDesktopIntensity(bytes.data(), 7, 256);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 2, 3, 255, 254, 77}));
  MultDesktopIntensity(bytes.data(), 6, 128);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 1, 1, 127, 127, 77}));
  MultDesktopIntensity(bytes.data(), 0, 0);
  MultDesktopIntensity(bytes.data(), -3, 0);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 1, 1, 127, 127, 77}));
}

TEST(CopyRGBtoBMP, WritesBottomUpRowsInEitherByteOrder) {
  // Two rows of 2 pixels with a source stride of 3; the destination has
  // exactly 6 bytes per row and nothing after them is touched.
  const uint32_t source[] = {0x00112233, 0xFF445566, 0xDEADBEEF, 0x00778899, 0x00AABBCC, 0};
  std::vector<uint8_t> bmp(13, 0xEE);
  CopyRGBtoBMP(source, bmp.data(), 2, 3, 2, 0, 0, 32);
  EXPECT_EQ(bmp, (std::vector<uint8_t>{0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA,  // source row 1
                                       0x33, 0x22, 0x11, 0x66, 0x55, 0x44,  // source row 0
                                       0xEE}));
  CopyRGBtoBMP(source, bmp.data(), 2, 3, 2, 0, 0, 24);
  EXPECT_EQ(bmp, (std::vector<uint8_t>{0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0x11, 0x22, 0x33, 0x44,
                                       0x55, 0x66, 0xEE}));
}

TEST(CopyRGBtoBMP, AppliesTheMaskAndDoesNothingForZeroRows) {
  const uint32_t source[] = {0x00112233};
  std::vector<uint8_t> bmp(3, 0xEE);
  CopyRGBtoBMP(source, bmp.data(), 1, 1, 1, 1, 0x00FF00FF, 32);
  EXPECT_EQ(bmp, (std::vector<uint8_t>{0x33, 0x00, 0x11}));
  CopyRGBtoBMP(source, bmp.data(), 1, 1, 1, 2, 0x00FFFFFF, 32);
  EXPECT_EQ(bmp, (std::vector<uint8_t>{0xCC, 0xDD, 0xEE}));
  CopyRGBtoBMP(source, bmp.data(), 1, 1, 1, 3, 0x00FFFFFF, 32);  // other modes: unmasked
  EXPECT_EQ(bmp, (std::vector<uint8_t>{0x33, 0x22, 0x11}));
  std::vector<uint8_t> untouched(3, 0xEE);
  CopyRGBtoBMP(source, untouched.data(), 1, 1, 0, 0, 0, 32);
  EXPECT_EQ(untouched, std::vector<uint8_t>(3, 0xEE));
}

TEST(PlotMessage, WritesTheColourAtEachPointAndNothingForCountZeroOrLess) {
  Image frame(5, 4, 0);
  const int32_t xs[] = {0, 4, 2}, ys[] = {0, 3, 1};
  PlotMessage(frame.pixels.data(), 5, 0, 0x00FFFFFF, xs, ys);
  PlotMessage(frame.pixels.data(), 5, -2, 0x00FFFFFF, xs, ys);
  EXPECT_EQ(frame.pixels, std::vector<uint32_t>(20, 0));
  PlotMessage(frame.pixels.data(), 5, 2, 0x00ABCDEF, xs, ys);
  EXPECT_EQ(frame.At(0, 0), 0x00ABCDEFu);
  EXPECT_EQ(frame.At(3, 4), 0x00ABCDEFu);
  EXPECT_EQ(frame.At(1, 2), 0u);  // beyond the count
  int32_t lit = 0;
  for (uint32_t p : frame.pixels) lit += p != 0;
  EXPECT_EQ(lit, 2);
}

}  // namespace
