// RuvoM6: the rendering library of Ruvo Zarurovev.
//
// This header is the one contract between the library and the program: the
// library defines every function declared here and the program binds them by
// name at run time (decltype of these declarations gives the pointer types).
// Every argument is one 32-bit value or an address; no export returns anything.
// The library allocates nothing for the caller: every buffer belongs to the
// caller and is passed by the address of its element 0. Not re-entrant: all
// exports share one set of statics (plot list, random table, plot limits).
//
// Types: Long = int32_t, Single = float. Frame pixels are 0x00RRGGBB.
#pragma once

#include <cstdint>

#if defined(RUVOM6_BUILDING)
#define RUVOM6_API __attribute__((visibility("default")))
#else
#define RUVOM6_API
#endif

extern "C" {

// ---- Frame post-processing (no library state is used) ----

// Trail blur in place: every inner byte becomes (tapA + tapB + left + right +
// itself) * factor >> 12, low 8 bits kept; left and earlier-row taps already new.
RUVOM6_API void BlendPixelRGB32(uint32_t* frame, int32_t width, int32_t height, int32_t factor,
                                int32_t tapA, int32_t tapB);

// Trail blur plus output(r, c) = frame(r - 1, c) AND mask (mode 1) or XOR mask.
RUVOM6_API void BlendPixel32Filter(uint32_t* frame, uint32_t* output, int32_t width, int32_t height,
                                   int32_t factor, int32_t tapA, int32_t tapB, int32_t maskMode,
                                   uint32_t mask);

// Trail blur plus output(r - 1, c) = (masked frame(r - 1, c) * frameWeight >> 8)
// + desktop pixel; desktopRow is the top row of a bottom-up 24-bit picture.
RUVOM6_API void BlendPixelDeskRGB32Mask(uint32_t* frame, const uint8_t* desktopRow, uint32_t* output,
                                        int32_t width, int32_t height, int32_t factor,
                                        int32_t frameWeight, int32_t tapA, int32_t tapB,
                                        int32_t maskMode, uint32_t mask);

// 32-bit top-down rows into 24-bit bottom-up rows of exactly 3 * width bytes.
// bits 32 writes blue, green, red; any other value red, green, blue.
RUVOM6_API void CopyRGBtoBMP(const uint32_t* source, uint8_t* destination, int32_t width,
                             int32_t sourceStride, int32_t rows, int32_t maskMode, uint32_t mask,
                             int32_t bits);

// bytes[i] = bytes[i] * weight >> 8 for count bytes.
RUVOM6_API void MultDesktopIntensity(uint8_t* bytes, int32_t count, int32_t weight);

// ---- Related renderers (not used by the screen saver itself) ----

// One frame of the weighted-emitter effect. emitterCount (at most 1024)
// emitters, one entry each in the arrays emitterX to emitterHueGain; mode 0x20
// path, 0x40 orbit arms, 0x80 turning direction, 0x100 solid walk (tested as
// bits in this order), any other value a plain burst of that dispersion type.
// tableA and tableB hold 4096 random factors each. Per particle 4 Longs (life,
// emitter, colour, brightness) and 8 Singles (offset, velocity, two unused),
// updated in place; a life of 0 re-emits. viewMatrix: 9 Singles, rows first.
// The knot arrays (knots + 3 entries, 0 <= pathOffset < pathSteps) become the
// library's knot arrays. *crossfadeCounter steps (& 3) every call, rebuilding
// the crossfade table at 0; *resetFlag 1 (needed on the first call) makes new
// orbit arms and seed points and is set to 0. Plot point (x, y), with
// x < width - 1 and y < bottom - 2, lands on frame pixel (x + 1, y + 2); the
// shared plot statics are left alone.
RUVOM6_API void SetBrightQuellan(
    int32_t centreX, int32_t centreY, int32_t width, int32_t stride, int32_t bottom,
    uint32_t* frame, const uint32_t* table, int32_t emitterCount, const float* emitterX,
    const float* emitterY, const float* emitterZ, const float* emitterSize,
    const int32_t* emitterMode, const int32_t* emitterRingColour, const int32_t* emitterHueBase,
    const float* emitterHueGain, const float* tableA, const float* tableB, int32_t particleCount,
    int32_t* particleLong, float* particleSingle, float scale, float lifeExponent,
    float spreadSpeed, float ringSpeed, int32_t ringRate, float baseSpeed, float pathHueSwing,
    float eyeX, float eyeY, float eyeZ, const float* viewMatrix, int32_t knots, int32_t pathSteps,
    float crossfadeExponent, float pathOffset, int32_t turn, int32_t* crossfadeCounter,
    float* knotX, float* knotY, float* knotZ, int32_t* resetFlag);

// ---- Fireworks particle engine ----

// Advances every shell by one frame and draws it into the frame.
RUVOM6_API void SetBrightFireworks(uint32_t* frame, const uint32_t* colourTable, int32_t shells,
                                   int32_t sparksPerShell, int32_t minimumSparkAge,
                                   int32_t sizeSpread, int32_t hueSpread, float symmetry,
                                   float speed, int32_t persistence, float gravity, float damping,
                                   int32_t endOfShow, int32_t baseHue, int32_t hueWedge,
                                   int32_t launchPercentage, int32_t launchSparks,
                                   float launchEmitRadius, int32_t* liveShellCounter,
                                   int32_t* shellLong, float* shellSingle, int32_t* partLong,
                                   float* partSingle);

// One frame of stars born along a closed spline path. Per star 4 Longs
// (life, hue row as a table index of level 0, unused, level x 64) and 8
// Singles (position, velocity, two unused), updated in place; a life of 0
// re-births the star, which shows from the next frame. The knot arrays
// (knots + 3 entries, 0 <= pathOffset < knots) become the library's knot
// arrays. Lives come from a table of 64 rebuilt whenever survival changes by
// 32 / 32768 or more; crossfadeSwitch 0 (needed on the first call) rebuilds
// the crossfade table. Plot point (x, y), with x < width - 1 and
// y < height - top - 1, lands on frame pixel (x + 1, y + top + 1); the
// shared plot statics are left alone. The last argument is unused.
RUVOM6_API void SetBrightVelnor(int32_t halfWidth, int32_t halfHeight, int32_t width,
                                int32_t stride, int32_t top, int32_t height, uint32_t* frame,
                                const uint32_t* table, int32_t starCount, int32_t* starLong,
                                float* starSingle, float* knotX, float* knotY, float* knotZ,
                                float forwardSpeed, float survival, float hueCentre, float fall,
                                int32_t hueSwing, int32_t dispersionType, int32_t headStart,
                                int32_t fade, int32_t crossfadeSwitch, int32_t knots,
                                int32_t pathSteps, float crossfadeExponent, float pathOffset,
                                float spreadSpeed, float pathPush, int32_t unused);

// One frame of attractor particles: attractors (4 floats each: x, y, z,
// strength) pull the particles (8 floats each: position, velocity, speed,
// previous speed), which are moved in place and drawn at their projection in
// the colour that one quantity of their motion selects (source 0 distance
// from the origin, 1 speed, 2 change of speed, any other change of distance);
// attractors are drawn as star sprites when spriteDivisor > 0. Sets the shared
// plot statics: x limit width - 1, y limit bottom - 2, stride, table.
RUVOM6_API void SetBrightMorvane(int32_t centreX, int32_t centreY, int32_t width, int32_t stride,
                                 int32_t bottom, uint32_t* frame, const uint32_t* table,
                                 int32_t attractorCount, const float* attractors,
                                 int32_t particleCount, float* particles, int32_t baseRow,
                                 int32_t hueGain, int32_t levelGain, int32_t hueSource,
                                 int32_t levelSource, int32_t levelWrap, float scale,
                                 int32_t spriteDivisor, int32_t secondImage,
                                 int32_t secondHueOffset, float secondShift);

// One frame of rotating star systems. systemCount (at most 1024) systems, one
// entry each in the arrays systemX to systemHueGain; systemRecord holds 8
// Singles per system (tilt alpha and its step, tilt beta and its step, a third
// angle and its step, arm count, twist), whose angles advance every call;
// type 0 spiral, 1 disc, 2 sphere, 3 flattened sphere with jets, 4 shell,
// 5 satellite clouds, 6 path stars, 7 loop stars. tableA holds 4096 random
// factors. Per particle 8 Longs (life, system, colour, brightness, hue row,
// three unused) and 8 Singles, updated in place; a life of 0 re-births. The
// path knots (knots + 3 entries, 0 <= pathOffset < pathSteps) become the
// library's knot arrays; the loop knots hold 10 per loop. Up to 1000
// satellites, whose angles advance every call; satelliteSelection: 32768
// satellite indexes. *crossfadeCounter steps as for SetBrightQuellan, whose
// crossfade table this one shares. Plot point (x, y), with x < width - 1 and
// y < bottom - 2, lands on frame pixel (x + 1, y + 2); the shared plot
// statics are left alone.
RUVOM6_API void SetBrightCalipse(
    int32_t centreX, int32_t centreY, int32_t width, int32_t stride, int32_t bottom,
    uint32_t* frame, const uint32_t* table, int32_t systemCount, const float* systemX,
    const float* systemY, const float* systemZ, const float* systemSize, float* systemRecord,
    const int32_t* systemType, const int32_t* systemHueBase, const float* systemHueGain,
    const float* tableA, int32_t particleCount, int32_t* particleLong, float* particleSingle,
    float scale, float orbitSpeed, float spreadSpeed, float pathHueSwing, float eyeX, float eyeY,
    float eyeZ, const float* viewMatrix, int32_t knots, int32_t pathSteps, float crossfadeExponent,
    float pathOffset, int32_t* crossfadeCounter, float* pathKnotX, float* pathKnotY,
    float* pathKnotZ, int32_t loopCount, const float* loopKnotX, const float* loopKnotY,
    const float* loopKnotZ, int32_t satelliteCount, const int32_t* satelliteSelection,
    const float* satelliteHue, const float* satelliteCloudRadius, const float* satelliteHeight,
    float* satelliteAngle, const float* satelliteAngularSpeed, const float* satelliteOrbitRadius);

// One frame of rings along a closed spline path of knots (1..1004) world
// points seen from the eye through a 3 x 3 view matrix (rows first). The
// seven particle arrays hold one entry per particle and are updated in place;
// reset 1 (required on the first call) restarts the pattern's angles and its
// table of birth positions. Tests its own limits (x < width - 1, y < bottom - 2)
// and leaves the shared plot statics unchanged. Arguments 33-41 are unused.
RUVOM6_API void SetBrightBrevondC(
    int32_t centreX, int32_t centreY, int32_t width, int32_t stride, int32_t bottom,
    uint32_t* frame, const uint32_t* table, int32_t knots, const float* knotX, const float* knotY,
    const float* knotZ, float scale, float eyeX, float eyeY, float eyeZ, const float* viewMatrix,
    int32_t reset, int32_t particleCount, int32_t spokes, int32_t freeShare, float ringRadius,
    float speedFactor, float spin, float clustering, float pulseRate, int32_t* life, int32_t* fade,
    float* position, float* speed, float* ringX, float* ringY, float* depth, int32_t unused33,
    int32_t unused34, int32_t unused35, int32_t unused36, int32_t unused37, int32_t unused38,
    int32_t unused39, int32_t unused40, int32_t unused41);

// Stores everything that stays fixed during a show: geometry and projection
// (1-8), the fireworks settings in library units (9-57), the knot arrays (58-60).
RUVOM6_API void FireworksSetProps(
    int32_t centreX, int32_t centreY, int32_t rightLimit, int32_t rowStride, int32_t topRow,
    int32_t bottomRow, float projectionScale, float focalLength, int32_t launchPct,
    int32_t launchPixel, int32_t launchSteps, float launchRadius, float launchPersist,
    float launchPersEnd, float launchMomPers, int32_t splinePct, int32_t splineKnot,
    int32_t patternPct, int32_t burstPattern, int32_t blackLevel, int32_t multiPct,
    int32_t multiAge, int32_t multiBurst, float multiMagnit, int32_t multiBright,
    int32_t multiMoment, int32_t burstPct, int32_t burstAge, int32_t burstCount,
    float burstRadius, int32_t burstPersist, int32_t burstBright, int32_t burstShell,
    int32_t scintPct, int32_t scintStyle, float scintMagnit, int32_t scintBright,
    int32_t sparkPct, int32_t sparkAge, int32_t sparkPix, float sparkMagnit, int32_t sparkBright,
    int32_t ringPct, int32_t ringEmb, int32_t ringDeg, int32_t twistPct, int32_t twistCnt,
    int32_t twistDeg, float twistRad, float twistExt, int32_t twistPers, int32_t twistOrbit,
    int32_t decayPct, int32_t decayCnt, float decayMSize, int32_t decayMLife, int32_t decayBright,
    float* knotX, float* knotY, float* knotZ);

// ---- Hue-cone colour table ----

// Builds the 1024 x 64 table from the 1024-colour palette; without force only
// while the hue bubble is on and has moved to another whole position.
RUVOM6_API void CalcHueConeBrightness(const uint32_t* palette, uint32_t* table, int32_t force,
                                      int32_t brightness, int32_t black, int32_t bias,
                                      int32_t twist, float bubbleLevel, float bubbleSpan,
                                      float bubblePosition);

// ---- Credits star backdrop ----

// One frame of the credits star field. stars holds count records of 8 floats
// (x, y, z, dx, dy and three the library leaves alone), colours one hue-cone
// index per star; both are moved, respawned and recoloured in place. Every
// call adds 16 to *huePosition (wrapping at 65536) and 0.0031415927 to *angle.
// Sets the shared plot statics: x limit width - 2, y limit bottom - 2, stride,
// table. Plot point (x, y) lands on frame pixel (x + 1, y + 2).
RUVOM6_API void DisplayCreditsVelnor(int32_t centreX, int32_t centreY, int32_t width,
                                     int32_t stride, int32_t bottom, uint32_t* frame,
                                     const uint32_t* table, int32_t count, float* stars,
                                     int32_t* colours, float speed, float* huePosition,
                                     float* angle);

// ---- Random table and message ----

// Refills the 16384-entry random table from the library's own 15-bit
// generator (the same sequence in every process); the cursors keep going.
RUVOM6_API void InitRandomArray();

// frame[ys[i] * stride + xs[i]] = colour for i < count.
RUVOM6_API void PlotMessage(uint32_t* frame, int32_t stride, int32_t count, uint32_t colour,
                            const int32_t* xs, const int32_t* ys);

}  // extern "C"
