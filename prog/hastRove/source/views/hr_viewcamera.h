// The numbers of the 3D assembly view that come from the project: whether a stored camera can be drawn, the box the
// view fits to, and the stand-in level and cells of the kept picture. Headless, so that every camera and coordinate a
// file can hold is tried without a window.
#ifndef HASTROVE_VIEWS_HR_VIEWCAMERA_H
#define HASTROVE_VIEWS_HR_VIEWCAMERA_H

#include "ai_glpoints.h"

#include <functional>

class AiViewParam3D;
class HrvData;
struct AiPanShotView3D;

// The box "Fit" fits to starts empty: minimum at this, maximum at minus this (world units).
constexpr double kHRModelBoxEmpty = 1e10;
// The view fitted to a box (minimum, maximum): its centre, length and depth set, its directions kept.
typedef std::function<void(AiPanShotView3D&, const AiPoint3D&, const AiPoint3D&)> HRFitToBox;
// A camera aiCameraDrawable refuses becomes the view `fit` makes of the AsCast points (the initial camera when
// there are none), with the camera's directions where they can be drawn, and the log says why; false then. A
// drawable camera is kept as it is: true.
bool hrSettleCamera(const HrvData& model, AiViewParam3D& camera, const HRFitToBox& fit);

// The box of every segment's AsCast control points (the box "Fit" fits to); minimum above maximum when there is none.
void hrAsCastBox(const HrvData& model, AiPoint3D& lo, AiPoint3D& hi);

// Levels of stand-ins the kept picture has.
constexpr int kHRStandInLevels = 40;
// Stand-in cells of a line are about a pixel: its one-pixel width moves within the pixel; a point is four pixels
// across and round, its rim follows its centre: its cells are a quarter of a pixel.
constexpr double kHRLineStandInPixels = 1.0;
constexpr double kHRPointStandInPixels = 0.25;

// The kept picture's finest stand-in cell (world units) for the largest extent of what it holds.
double hrKeptCell(double extent);
// The stand-in level (0 .. levels - 1) whose line cells, of cell * 2^level, are at most a pixel of `pixel` world
// units; 0 without stand-ins. Any pixel, however large, NaN or infinite, gives a level in that range. The cells
// themselves are aiStandInCell's.
int hrStandInLevel(double pixel, double cell, int levels, bool standIns);
// Below the first level the lines too short to show their smoothing go out plain for this many octaves of the pixel;
// finer, every line is smoothed.
constexpr int kHRPlainOctaves = 8;

#endif
