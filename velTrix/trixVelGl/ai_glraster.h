// Raster positions shared by the 2D canvas's view raster and print frame and by the page export: round steps,
// main values and sub values over a range. Headless.
#ifndef VELTRIX_TRIXVELGL_AI_GLRASTER_H
#define VELTRIX_TRIXVELGL_AI_GLRASTER_H

#include <vector>

// Most lines one raster direction draws; beyond this nothing is drawn in that direction (a paint or a page
// never loops over millions of lines, whatever a file holds).
const int kAiRasterMaxLines = 20000;

// Rounds a step to 1, 1.25, 2, 2.5 or 5 times a power of ten; below 1e-8 the step itself.
double aiNiceStep(double x);

// The main values k * step over [lo, hi] (either order), k from ceil((lo - tolerance) / step) to
// floor((hi + tolerance) / step). Nothing when the step is not finite, is below minSpacing in size (lines closer
// than a pixel or a point) or would give more than kAiRasterMaxLines values.
std::vector<double> aiRasterValues(double lo, double hi, double step, double minSpacing, double tolerance = 0.0);

// The sub values (k + j / subSteps) * step, j = 1 .. subSteps - 1, that lie in [lo, hi] (bounds kept only when
// inclusive). Nothing for fewer than 2 sub-steps, sub-lines closer than minSpacing or too many values.
std::vector<double> aiSubRasterValues(double lo, double hi, double step, int subSteps, bool inclusive,
                                      double minSpacing, double tolerance = 0.0);

#endif
