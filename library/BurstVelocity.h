// Burst velocity generators: one spark velocity per call, in world units per
// frame (y grows downwards), written through three result references. The
// order of random draws inside each routine is part of the behaviour.
#pragma once

#include <cstdint>

namespace ruvo {

// (symmetry + u * (1 - symmetry)) * speed * size, u = RandomUnit drawn first.
float BurstSpeed(float size);

// Mode 0 shape, 1 spline, 2 figure; any other mode leaves the result unchanged.
void BurstVelocity(float& x, float& y, float& z, float centreX, float centreY, float centreZ,
                   float speed, int32_t mode, int32_t figure, float size, int32_t half,
                   int32_t dispersionType);

// Dispersion types 0 sphere, 1-10 globes (points and lines), 11-13 discs.
void ShapeVelocity(float& x, float& y, float& z, float magnitude, int32_t dispersionType);

void SplineVelocity(float& x, float& y, float& z, float centreX, float centreY, float centreZ,
                    float size, int32_t half);

// Figures 0 cube, 1 pyramid apex up, 2 pyramid apex down, 3 double cone.
void PatternVelocity(float& x, float& y, float& z, int32_t figure, float size);

// A uniformly random direction of length radius, from the library's generator.
void RandomSphereVelocity(float& x, float& y, float& z, float radius);

// Turns (x, y, z) by angle1 about the x axis, then by angle2 about the y axis.
void RotateVector(float x, float y, float z, float angle1, float angle2, float& outX, float& outY,
                  float& outZ);

// Redraws the stored knot arrays around the centre and closes the curve.
void RandomizeSplineKnots(float centreX, float centreY, float centreZ);

// Uniform cubic B-spline point of the segment of knots i0..i3 of the stored
// knot arrays (gKnots), whichever call stored them last.
void SplinePoint(float& x, float& y, float& z, float t, int32_t i0, int32_t i1, int32_t i2,
                 int32_t i3);

}  // namespace ruvo
