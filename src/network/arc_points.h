#pragma once
// The drawing bookkeeping every element transform shares: one arc point put
// by exclusive-or and remembered, the erase of a remembered arc, and the
// cross of the end mark.

#include "network/complex.h"

namespace velmora {

// Most points an arc row can hold; larger counts are held to it.
inline constexpr int maxPointsPerArc = 100;

// The whole number of points drawn for a points-per-arc count: the nearest
// whole number (halves up), held to 1..maxPointsPerArc, so that the last
// point of every arc is the element at its full size.
int arcPointCount(double pointsPerArc);

// Node row k := gamma; the point put at its pixel and stored as point t of
// arc row k. k is 1..8 and t is 1..maxPointsPerArc. A gamma that is no
// number leaves the point where the arc was (point t − 1, or node row k − 1
// for t = 1): no NaN reaches the node table.
void plotArcPoint(int k, int t, Complex gamma);
// The Γ that plotArcPoint stores for point t of arc row k, and the chart
// position it puts that point at.
Complex arcPointGamma(int k, int t, Complex computed);
void arcPointPosition(Complex gamma, double& x, double& y);
// (arcEndX, arcEndY) := the pixel of point n of arc row k, the last one an
// element transform drew.
void setArcEnd(int k, int n);
// Put points 1..count of arc row k again, which removes them.
void eraseArcPoints(int k, int count);
// The arc of element k drawn with drawnPointsPerArc points.
void eraseArc(int k);
// The four diagonal neighbours of (arcEndX, arcEndY), each by exclusive-or.
void toggleEndMark();

} // namespace velmora
