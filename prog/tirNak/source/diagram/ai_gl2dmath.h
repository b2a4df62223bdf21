// The arithmetic of the 2D canvas without a window: plan point of a pixel, drag, zoom, wheel and fit of the view
// record, the position read-out, the view raster and the print-frame raster, and the shapes of point symbols.
// Window sizes are client pixels, each taken as at least 1. View records come from files: every operation here
// accepts any double (NaN, infinite, huge, zero) and returns without an unbounded loop.
#ifndef TIRNAK_DIAGRAM_AI_GL2DMATH_H
#define TIRNAK_DIAGRAM_AI_GL2DMATH_H

#include "ai_string.h"
#include "model/ai_point2d.h"

#include <vector>

class Perspect2D;

// Bounds of the view width (plan units across the window).
constexpr double kAiViewMinLength = 1e-10;
constexpr double kAiViewMaxLength = 1e10;
// Below this |AspectRatX| a pixel has plan x 0 and no symbol is drawn.
constexpr double kAiMinAspectRatX = 1e-10;
// Zoom factors: per pixel of a zoom drag (right zooms in) and per wheel notch (positive rotation zooms out).
constexpr double kAiZoomPixelIn = 0.99;
constexpr double kAiZoomPixelOut = 1.01;
constexpr double kAiZoomNotchOut = 1.2;
constexpr double kAiZoomNotchIn = 0.8;

// The view width limited to [kAiViewMinLength, kAiViewMaxLength]; NaN becomes the minimum.
double aiClampViewLength(double length);
// The width after a zoom drag of `pixelsRight` pixels: each pixel to the right multiplies by 0.99, each to the
// left by 1.01, so that a fast drag never turns the width negative.
double aiZoomByPixels(double length, int pixelsRight);
// The width after `notches` wheel steps: 1.2 per positive, 0.8 per negative step; 0 steps change nothing.
double aiZoomByNotches(double length, int notches);

// The plan point shown at window pixel (px, py) of a w x h window (x right, y down from the top left).
AiPoint2D aiPlanOfPixel(const Perspect2D& view, int w, int h, int px, int py);
// Drag by a mouse motion: the picture follows the mouse.
void aiDragView(Perspect2D& view, int w, int dx, int dy);
// Wheel zoom about pixel (mx, my): the plan point under it stays there.
void aiWheelZoomView(Perspect2D& view, int w, int h, int mx, int my, int notches);
// F2: the view centres on pixel (px, py).
void aiCentreViewOnPixel(Perspect2D& view, int w, int h, int px, int py);
// False when the record cannot be drawn: a width outside [kAiViewMinLength, kAiViewMaxLength] (NaN, infinite,
// zero), a centre beyond 1e100 or no number, a stretch of x beyond 1e100, below kAiMinAspectRatX in size or no number.
bool aiGl2DViewIsSound(const Perspect2D& view);
// A stored record that cannot be drawn is reset, its stretch 1 when the stretch is what cannot be drawn: the caller
// fits it to the content. True when it was reset; a sound record is not changed.
bool aiSettleStoredView(Perspect2D& view);
// Fits the view to the box {min x, max x, min y, max y}; an empty box (min x > max x) resets the view.
// `aspect` is the height-to-width ratio of the last paint.
void aiFitView(Perspect2D& view, const double* box, int w, int h, double aspect);

// "Pos ( x, y )": each part "%lg" below 1000 in size, three decimals from there on.
AIString aiFormatPosReadout(const AiPoint2D& p);

// Decimals a raster label needs for the step: 0 for whole steps, then 1, 2 or 3.
int aiRasterDecimals(double step);
// The automatic raster step for a plan length: below 1e-5 the length itself, else aiNiceStep's round value.
double aiNiceRasterStep(double length);
// A view raster label: "%lg" below 0.001 in size, else with aiRasterDecimals(step) decimals (at least one).
AIString aiFormatRasterValue(double value, double step);

// One direction of a raster: its step, its main values and its sub values.
struct AiRasterAxis {
    double step = 0.0;
    std::vector<double> values;
    std::vector<double> subValues;
};

// What the view raster of a w x h window draws: the visible plan window, the label strips and both directions.
// Lines that would lie closer than a pixel are dropped (a direction with a step that fine has none).
struct AiViewRaster {
    bool drawn = false; // false: an automatic raster of a view narrower than 1e-10 draws nothing at all
    int left = 0, right = 0, top = 0, bottom = 0; // pixel offsets from the window centre, y down
    double xl = 0.0, xr = 0.0, yb = 0.0, yt = 0.0;
    AiRasterAxis x, y;
};
// Computes the raster and writes the view state (window and steps) into the view record.
AiViewRaster aiComputeViewRaster(Perspect2D& view, int w, int h);

// The print frame of the view's page layout on the plan: the corners and both rasters. Lines closer than a pixel
// of the w-wide window are dropped.
struct AiPrintFrameRaster {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    AiRasterAxis x, y;
};
AiPrintFrameRaster aiComputePrintFrame(const Perspect2D& view, int w);

// GL primitive of a symbol: the values of GL_LINES, GL_LINE_LOOP and GL_TRIANGLE_FAN.
enum AiSymbolPrimitive { AiSymbolPrimitive_Lines = 1, AiSymbolPrimitive_LineLoop = 2, AiSymbolPrimitive_Fan = 6 };
struct AiSymbolShape {
    int primitive = AiSymbolPrimitive_Lines;
    std::vector<AiPoint2D> points;
};
// The symbol of a kind (0 filled circle, 1 open circle, 2 diagonal cross, 3 upright cross, 4 triangle, 5 bow tie)
// at (x, y), r the plan radius in y and a in x. False (no shape) for any other kind.
bool aiSymbolShape(int kind, double x, double y, double a, double r, AiSymbolShape* shape);
// Plan radius in y of a symbol of size s: 4 s pixels. 0 for a degenerate window or view.
double aiSymbolRadius(const Perspect2D& view, int w, double size);

#endif
