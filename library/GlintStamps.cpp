#include "library/GlintStamps.h"

#include <cstdint>

#include "library/FireworksSettings.h"
#include "library/LibraryStatics.h"
#include "library/PlotList.h"
#include "library/Truncate.h"

namespace ruvo {

namespace {

// How far a figure reaches from the stamp's centre, in whole pixels.
enum class Reach : uint8_t {
  kTimesSize,   // trunc(k * size)
  kTwiceWhole,  // 2 * trunc(size)
  kLevel,       // the decay star's level h itself
  kWholeF,      // trunc(f) of the decay star
};

struct Distance {
  Reach reach;
  int8_t k;
};

// The point sets of a stamp, around its centre (x, y), y growing downwards.
enum class Shape : uint8_t {
  kCross,      // (x - a, y), (x + a, y), (x, y - a), (x, y + a)
  kCorners,    // (x - a, y - b), (x + a, y - b), (x - a, y + b), (x + a, y + b)
  kPair,       // (x - a, y), (x + a, y)
  kRight,      // (x + a, y)
  kUpperPair,  // (x - a, y - a), (x + a, y - a)
  kLowerPair,  // (x - a, y + a), (x + a, y + a)
};

struct Figure {
  Shape shape;
  Distance a;
  Distance b;
};

constexpr Distance S(int8_t k) { return Distance{Reach::kTimesSize, k}; }
constexpr Distance kTwiceS{Reach::kTwiceWhole, 0};
constexpr Distance kLevelH{Reach::kLevel, 0};
constexpr Distance kWholeF{Reach::kWholeF, 0};

constexpr Figure Cross(Distance a) { return Figure{Shape::kCross, a, a}; }
constexpr Figure X(Distance a) { return Figure{Shape::kCorners, a, a}; }
constexpr Figure Corners(Distance a, Distance b) { return Figure{Shape::kCorners, a, b}; }
constexpr Figure Pair(Distance a) { return Figure{Shape::kPair, a, a}; }
constexpr Figure Right(Distance a) { return Figure{Shape::kRight, a, a}; }
constexpr Figure UpperPair(Distance a) { return Figure{Shape::kUpperPair, a, a}; }
constexpr Figure LowerPair(Distance a) { return Figure{Shape::kLowerPair, a, a}; }

constexpr int32_t kMaxFigures = 9;

// One row of a pattern table: the figures of every key up to upTo.
struct StampRow {
  int32_t upTo;
  int32_t count;
  Figure figures[kMaxFigures];
};

constexpr int32_t kEvery = INT32_MAX;

// Scintillators, by group size; the centre and the pixel above it come first.
constexpr StampRow kScintRows[] = {
    {5, 1, {Cross(S(1))}},
    {9, 2, {Cross(S(1)), Cross(S(2))}},
    {13, 3, {Cross(S(1)), Cross(S(2)), X(S(4))}},
    {17, 4, {Cross(S(1)), Cross(S(2)), X(S(4)), Cross(S(6))}},
    {21, 5, {Cross(S(1)), Cross(S(2)), X(S(4)), Cross(S(6)), Cross(S(10))}},
    {25, 6, {Cross(S(1)), Cross(S(2)), X(S(4)), Cross(S(6)), Cross(S(10)), X(S(7))}},
    {29, 7, {Cross(S(1)), Cross(S(2)), X(S(4)), Cross(S(6)), Cross(S(10)), X(S(7)), Cross(S(12))}},
    {33,
     8,
     {Cross(S(1)), Cross(S(2)), X(S(4)), Cross(S(6)), Cross(S(10)), X(S(7)), X(S(11)),
      Corners(S(2), S(7))}},
    {37,
     9,
     {Cross(S(1)), Cross(S(2)), X(S(4)), Cross(S(6)), Cross(S(10)), X(S(7)), X(S(11)),
      Corners(S(2), S(7)), Corners(S(7), S(2))}},
    {kEvery, 0, {}},
};

// Multi-breaks, by group size; after the centre.
constexpr StampRow kMultiRows[] = {
    {2, 1, {Right(S(1))}},
    {4, 1, {Pair(S(1))}},
    {8, 1, {Cross(S(1))}},
    {12, 2, {Cross(S(1)), X(S(1))}},
    {16, 3, {Cross(S(1)), X(S(1)), Cross(S(2))}},
    {20, 4, {Cross(S(1)), X(S(1)), Cross(S(2)), Cross(S(3))}},
    {24, 5, {Cross(S(1)), X(S(1)), Cross(S(2)), Cross(S(3)), Cross(S(4))}},
    {32, 6, {Cross(S(1)), X(S(1)), Cross(S(2)), Cross(S(3)), Cross(S(4)), X(S(3))}},
    {kEvery,
     8,
     {Cross(S(1)), X(S(1)), Cross(S(2)), Cross(S(3)), Cross(S(4)), X(S(3)), Cross(S(5)),
      Cross(S(8))}},
};

// Twinkling sparklers, by the sparkler pixels; after the centre.
constexpr StampRow kSparkleRows[] = {
    {2, 1, {Right(kTwiceS)}},
    {3, 1, {LowerPair(S(1))}},
    {5, 1, {Cross(S(2))}},
    {7, 3, {UpperPair(S(1)), Pair(kTwiceS), LowerPair(S(1))}},
    {10, 2, {X(S(1)), Cross(S(4))}},
    {12, 3, {X(S(1)), Pair(S(5)), Corners(S(2), S(3))}},
    {14, 3, {X(S(2)), Cross(S(6)), X(S(4))}},
    {18, 4, {X(S(2)), Cross(S(5)), X(S(3)), X(S(6))}},
    {22, 5, {X(S(2)), Cross(S(5)), X(S(3)), X(S(6)), Cross(S(8))}},
    {26, 6, {X(S(2)), Cross(S(5)), X(S(3)), X(S(5)), X(S(6)), Cross(S(9))}},
    {30, 7, {X(S(2)), Cross(S(5)), Cross(S(7)), X(S(3)), X(S(5)), X(S(7)), Cross(S(11))}},
    {kEvery, 0, {}},
};

// Decay stars, by their level h = trunc(32 g); after the centre.
constexpr StampRow kDecayRows[] = {
    {1, 1, {Cross(kLevelH)}},
    {3, 2, {Cross(S(16)), Cross(kLevelH)}},
    {7, 4, {X(S(8)), X(S(12)), Cross(S(16)), Cross(kLevelH)}},
    {kEvery, 6, {Cross(kWholeF), Cross(S(4)), X(S(8)), X(S(12)), Cross(S(16)), Cross(kLevelH)}},
};

// What the distances of one stamp are measured in.
struct StampScale {
  float size;
  int32_t level;   // decay stars only
  int32_t wholeF;  // decay stars only
};

// Offsets wrap as 32-bit whole numbers, so a huge stamp only lands off screen.
int32_t Add(int32_t v, int32_t d) {
  return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d));
}
int32_t Sub(int32_t v, int32_t d) {
  return static_cast<int32_t>(static_cast<uint32_t>(v) - static_cast<uint32_t>(d));
}

int32_t Measure(Distance d, const StampScale& scale) {
  switch (d.reach) {
    case Reach::kTimesSize:
      return TruncToInt(d.k * scale.size);
    case Reach::kTwiceWhole: {
      const int32_t whole = TruncToInt(scale.size);
      return Add(whole, whole);
    }
    case Reach::kLevel:
      return scale.level;
    case Reach::kWholeF:
      return scale.wholeF;
  }
  return 0;
}

bool CentreOnScreen(int32_t x, int32_t y) {
  return static_cast<uint32_t>(x) < static_cast<uint32_t>(gPlot.xLimit) &&
         static_cast<uint32_t>(y) < static_cast<uint32_t>(gPlot.yLimit);
}

// Queues the figures of the first row whose key range holds key.
void PlotRow(const StampRow* rows, int32_t key, int32_t x, int32_t y, const StampScale& scale,
             uint32_t colour, int32_t brightness) {
  const StampRow* row = rows;
  while (key > row->upTo) ++row;
  for (int32_t i = 0; i < row->count; ++i) {
    const Figure& f = row->figures[i];
    const int32_t a = Measure(f.a, scale);
    const int32_t b = Measure(f.b, scale);
    switch (f.shape) {
      case Shape::kCross:
        PushPlot(Sub(x, a), y, colour, brightness);
        PushPlot(Add(x, a), y, colour, brightness);
        PushPlot(x, Sub(y, a), colour, brightness);
        PushPlot(x, Add(y, a), colour, brightness);
        break;
      case Shape::kCorners:
        PushPlot(Sub(x, a), Sub(y, b), colour, brightness);
        PushPlot(Add(x, a), Sub(y, b), colour, brightness);
        PushPlot(Sub(x, a), Add(y, b), colour, brightness);
        PushPlot(Add(x, a), Add(y, b), colour, brightness);
        break;
      case Shape::kPair:
        PushPlot(Sub(x, a), y, colour, brightness);
        PushPlot(Add(x, a), y, colour, brightness);
        break;
      case Shape::kRight:
        PushPlot(Add(x, a), y, colour, brightness);
        break;
      case Shape::kUpperPair:
        PushPlot(Sub(x, a), Sub(y, a), colour, brightness);
        PushPlot(Add(x, a), Sub(y, a), colour, brightness);
        break;
      case Shape::kLowerPair:
        PushPlot(Sub(x, a), Add(y, a), colour, brightness);
        PushPlot(Add(x, a), Add(y, a), colour, brightness);
        break;
    }
  }
}

}  // namespace

void PlotScintStamp(int32_t x, int32_t y, float size, int32_t groupSize, uint32_t colour,
                    int32_t brightness) {
  if (!CentreOnScreen(x, y)) return;
  PushPlot(x, y, colour, brightness);
  PushPlot(x, y - 1, colour, brightness);
  PlotRow(kScintRows, groupSize, x, y, StampScale{size, 0, 0}, colour, brightness);
}

void PlotMultiStamp(int32_t x, int32_t y, float size, int32_t groupSize, uint32_t colour,
                    int32_t brightness) {
  if (!CentreOnScreen(x, y)) return;
  PushPlot(x, y, colour, brightness);
  PlotRow(kMultiRows, groupSize, x, y, StampScale{size, 0, 0}, colour, brightness);
}

void PlotSparkleStamp(int32_t x, int32_t y, float size, uint32_t colour, int32_t brightness) {
  if (!CentreOnScreen(x, y)) return;
  PushPlot(x, y, colour, brightness);
  PlotRow(kSparkleRows, gFireworks.sparkPix, x, y, StampScale{size, 0, 0}, colour, brightness);
}

void PlotDecayStamp(int32_t x, int32_t y, float z, int32_t remainingLife, uint32_t colour,
                    int32_t brightness) {
  if (!CentreOnScreen(x, y)) return;
  const double f = static_cast<double>(gFireworks.decaySizePerLife) / z * remainingLife;
  const float g = static_cast<float>(f);
  const int32_t h = TruncToInt(32 * g);
  PushPlot(x, y, colour, brightness);
  PlotRow(kDecayRows, h, x, y, StampScale{g, h, TruncToInt(f)}, colour, brightness);
}

}  // namespace ruvo
