/*
 * Converts between window pixels and plan coordinates through one view record, and lays out
 * rasters and symbols from it. The record's centre is kept in screen orientation, with x already
 * multiplied by the stretch and y already negated when inverted, so aiPlanOfPixel has to undo
 * both. Drag, wheel and centring shift that centre by pixel distances; zooming goes through
 * aiClampViewLength. The view raster takes its visible corners from aiPlanOfPixel, writes them
 * back into the record and shares fillAxis with the print frame. Many range tests are phrased so
 * that NaN lands on the rejecting side.
 */
#include "diagram/ai_gl2dmath.h"

#include "ai_epspage.h"
#include "ai_glraster.h"
#include "model/ai_viewparam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The view raster: about one automatic line per this many pixels, the label strips, the narrowest view.
const double kPixelsPerAutoStep = 150.0;
const int kBottomLabelStrip = 30;
const int kLeftLabelStrip = 40;
const double kMinAutoRange = 1e-10;
// Raster steps below this draw nothing (plan units).
const double kMinRasterStep = 1e-5;
// Data narrower than this both ways are fitted as if 0.1 wide; the fit leaves a tenth free.
const double kMinFitExtent = 1e-20;
const double kSinglePointExtent = 0.1;
const double kFitMargin = 1.1;
// Symbol radius per size unit, pixels.
const double kSymbolPixels = 4.0;
// Readout parts switch to fixed decimals from this size on.
const double kReadoutFixedFrom = 1000.0;
// Centre and stretch beyond this would overflow the mapping of ordinary points (plan units).
const double kMaxViewCoordinate = 1e100;

// NaN fails the comparison, so one test rejects it together with infinite and huge values.
bool bounded(double v) {
    return std::fabs(v) <= kMaxViewCoordinate;
}

bool drawableStretch(double v) {
    return bounded(v) && std::fabs(v) >= kAiMinAspectRatX;
}

int atLeastOne(int v) {
    return v < 1 ? 1 : v;
}

// Plan units per pixel across the window; 0 when that is no finite positive number.
double planPerPixel(double span, int pixels) {
    const double d = std::fabs(span) / atLeastOne(pixels);
    return std::isfinite(d) ? d : 0.0;
}

// A raster direction over [lo, hi]: main values and (when asked) sub values, none closer than minSpacing.
void fillAxis(AiRasterAxis& axis, double lo, double hi, double step, int subSteps, bool withSub, bool subInclusive,
              double minSpacing) {
    // The step is stored before the early return, so a direction too fine to draw still reports
    // its step. The negated test also stops NaN here, before any values are generated.
    axis.step = step;
    if (!(std::fabs(step) >= kMinRasterStep))
        return;
    axis.values = aiRasterValues(lo, hi, step, minSpacing);
    if (withSub && subSteps > 1)
        axis.subValues = aiSubRasterValues(lo, hi, step, subSteps, subInclusive, minSpacing);
}

} // namespace

double aiClampViewLength(double length) {
    // Negated so that NaN takes this branch too; an infinite length passes it and is cut to the
    // maximum below.
    if (!(length > kAiViewMinLength))
        return kAiViewMinLength;
    return std::min(length, kAiViewMaxLength);
}

// The factor is applied as a power, so the width shrinks or grows by ratio: 100 pixels to the
// right leave 0.99^100, about 0.37 of it. The count becomes a double before abs, since the
// smallest int has no positive counterpart.
double aiZoomByPixels(double length, int pixelsRight) {
    if (pixelsRight == 0)
        return aiClampViewLength(length);
    const double factor = pixelsRight > 0 ? kAiZoomPixelIn : kAiZoomPixelOut;
    return aiClampViewLength(length * std::pow(factor, std::abs(double(pixelsRight))));
}

// Unlike the pixel zoom, zero notches return the width unclamped. The two factors are not
// inverses: one notch out and one in leave 1.2 * 0.8 = 0.96 of the width.
double aiZoomByNotches(double length, int notches) {
    if (notches == 0)
        return length;
    const double factor = notches > 0 ? kAiZoomNotchOut : kAiZoomNotchIn;
    return aiClampViewLength(length * std::pow(factor, std::abs(double(notches))));
}

AiPoint2D aiPlanOfPixel(const Perspect2D& view, int w, int h, int px, int py) {
    w = atLeastOne(w);
    h = atLeastOne(h);
    const double dx = px - w / 2, dy = py - h / 2;
    // One scale serves both directions. With width 80 in an 800 x 600 window it is 0.1, so pixel
    // (600, 200) around centre (0, 0) with stretch 2 gives x = 20 / 2 = 10 and y = 10.
    const double perPixel = view.m_transLength / w;
    AiPoint2D p;
    p.x = std::fabs(view.m_aspectRatX) > kAiMinAspectRatX ? (dx * perPixel + view.m_cenX) / view.m_aspectRatX : 0.0;
    p.y = view.m_cenY - dy * perPixel;
    if (view.m_inverseY != 0)
        p.y = -p.y;
    return p;
}

void aiDragView(Perspect2D& view, int w, int dx, int dy) {
    // Pixels per plan unit; the lower bound keeps the divisions below from dividing by zero when
    // the width is infinite.
    const double u = std::max(atLeastOne(w) / view.m_transLength, kAiViewMinLength);
    view.m_cenX -= dx / u;
    view.m_cenY += dy / u;
}

void aiWheelZoomView(Perspect2D& view, int w, int h, int mx, int my, int notches) {
    if (notches == 0)
        return;
    w = atLeastOne(w);
    h = atLeastOne(h);
    const int ox = w / 2 - mx, oy = h / 2 - my;
    const double u = view.m_transLength / w;
    // Moves the centre onto the point under the mouse, zooms, then moves back by the same pixels
    // at the new scale. Width 80 in 800 pixels, mouse 200 right of centre 0: the centre goes to
    // 20, one positive notch makes the width 96, and 20 - 200 * 0.12 = -4 leaves plan position 20
    // under the mouse.
    view.m_cenX -= ox * u;
    view.m_cenY += oy * u;
    view.m_transLength = aiZoomByNotches(view.m_transLength, notches);
    const double u2 = view.m_transLength / w;
    view.m_cenX += ox * u2;
    view.m_cenY -= oy * u2;
    view.updateScale();
}

void aiCentreViewOnPixel(Perspect2D& view, int w, int h, int px, int py) {
    w = atLeastOne(w);
    h = atLeastOne(h);
    const double u = std::max(w / view.m_transLength, kAiViewMinLength);
    view.m_cenX += (px - w / 2) / u;
    view.m_cenY -= (py - h / 2) / u;
}

bool aiGl2DViewIsSound(const Perspect2D& view) {
    const double length = view.m_transLength;
    return length >= kAiViewMinLength && length <= kAiViewMaxLength && bounded(view.m_cenX) && bounded(view.m_cenY) &&
           drawableStretch(view.m_aspectRatX);
}

bool aiSettleStoredView(Perspect2D& view) {
    if (aiGl2DViewIsSound(view))
        return false;
    view.reset();
    // Tested again after reset(), because a stretch still undrawable then would make the record
    // fail aiGl2DViewIsSound once more.
    if (!drawableStretch(view.m_aspectRatX))
        view.m_aspectRatX = 1.0;
    return true;
}

void aiFitView(Perspect2D& view, const double* box, int w, int h, double aspect) {
    // Negated so that a NaN bound counts as an empty box as well.
    if (!(box[0] <= box[1])) {
        view.reset();
        return;
    }
    const double minX = box[0] * view.m_aspectRatX, maxX = box[1] * view.m_aspectRatX;
    double minY = box[2], maxY = box[3];
    if (view.m_inverseY != 0) {
        // Negating leaves minY above maxY, which does no harm: only their mean and absolute
        // difference are used.
        minY = -minY;
        maxY = -maxY;
    }
    view.m_cenX = (minX + maxX) / 2;
    view.m_cenY = (minY + maxY) / 2;
    double sx = std::fabs(maxX - minX), sy = std::fabs(maxY - minY);
    if (sx < kMinFitExtent && sy < kMinFitExtent)
        sx = sy = kSinglePointExtent;
    w = atLeastOne(w);
    h = atLeastOne(h);
    // The direction that needs more plan units per pixel decides. A box 40 x 30 in an 800 x 400
    // window compares 0.05 with 0.075, so the height wins: with aspect 0.5 the width becomes 1.1 *
    // 30 / 0.5 = 66, which shows 33 units of height.
    const double length = sx / w > sy / h ? kFitMargin * sx : kFitMargin * sy / aspect;
    view.m_transLength = aiClampViewLength(length);
    view.updateScale();
}

AIString aiFormatPosReadout(const AiPoint2D& p) {
    AIString text("Pos ( ");
    // "%lg" keeps six significant digits, so 12345.678 would lose decimals; the fixed format
    // prints it in full.
    text.appendFormat(std::fabs(p.x) < kReadoutFixedFrom ? "%lg, " : "%.3lf, ", p.x);
    text.appendFormat(std::fabs(p.y) < kReadoutFixedFrom ? "%lg )" : "%.3lf )", p.y);
    return text;
}

int aiRasterDecimals(double step) {
    double t = std::fabs(step);
    if (!std::isfinite(t))
        return 3;
    // Only the fraction counts: 2.5 leaves 0.5, then 5, giving 1 decimal; 0.25 gives 2.5, then 5,
    // giving 2; 0.125 is still not whole after two digits and gives 3.
    t -= std::floor(t);
    if (t == 0)
        return 0;
    t *= 10;
    if (t == std::floor(t))
        return 1;
    t = 10 * (t - std::floor(t));
    return t == std::floor(t) ? 2 : 3;
}

double aiNiceRasterStep(double length) {
    // NaN and tiny lengths come back as they are, and fillAxis then draws no lines for them.
    if (!(length >= kMinRasterStep))
        return length;
    return aiNiceStep(length);
}

AIString aiFormatRasterValue(double value, double step) {
    char buffer[64];
    // Fixed decimals would round such small values to zero or nearly so; zero itself prints as
    // "0".
    if (std::fabs(value) < 0.001) {
        snprintf(buffer, sizeof buffer, "%lg", value);
    } else {
        const int decimals = aiRasterDecimals(step);
        snprintf(buffer, sizeof buffer, decimals >= 3 ? "%.3lf" : decimals == 2 ? "%.2lf" : "%.1lf", value);
    }
    return AIString(buffer);
}

AiViewRaster aiComputeViewRaster(Perspect2D& view, int w, int h) {
    AiViewRaster r;
    w = atLeastOne(w);
    h = atLeastOne(h);
    r.bottom = h / 2;
    r.left = -w / 2;
    r.right = w / 2;
    r.top = -h / 2;
    // The strip is taken off only when raster and labels are both on, so the plan window computed
    // below ends where the labels begin.
    if (view.m_showRasterX && view.m_showTextValX)
        r.bottom -= kBottomLabelStrip;
    if (view.m_showRasterY && view.m_showTextValY)
        r.left += kLeftLabelStrip;
    const int cx = w / 2, cy = h / 2;
    const AiPoint2D lowLeft = aiPlanOfPixel(view, w, h, cx + r.left, cy + r.bottom);
    const AiPoint2D upRight = aiPlanOfPixel(view, w, h, cx + r.right, cy + r.top);
    r.xl = lowLeft.x;
    r.yb = lowLeft.y;
    r.xr = upRight.x;
    r.yt = upRight.y;
    view.m_rasterMinX = r.xl;
    view.m_rasterMinY = r.yb;
    view.m_rasterMaxX = r.xr;
    view.m_rasterMaxY = r.yt;

    double sx = view.m_stepSizeX, sy = view.m_stepSizeY;
    if (view.m_stepByAuto) {
        // The visible window is already in the record at this point, but its raster steps keep
        // their earlier values and drawn stays false.
        if (!(std::fabs(r.xr - r.xl) >= kMinAutoRange))
            return r;
        // The plan length of 150 pixels, before rounding: 80 units across 1200 pixels give 10.
        sx = aiNiceRasterStep(std::fabs(r.xr - r.xl) * kPixelsPerAutoStep / w);
        sy = aiNiceRasterStep(std::fabs(r.yt - r.yb) * kPixelsPerAutoStep / h);
    }
    // Fixed steps are written back as well, so the record holds the steps in use in either mode.
    view.m_rasterStepX = sx;
    view.m_rasterStepY = sy;
    r.drawn = true;
    // Lines closer than a pixel are not drawn: a fine fixed step over a wide view would mean millions of them.
    fillAxis(r.x, r.xl, r.xr, sx, view.m_subStepsX, view.m_showSubRasterX != 0, true,
             planPerPixel(r.xr - r.xl, r.right - r.left));
    fillAxis(r.y, r.yb, r.yt, sy, view.m_subStepsY, view.m_showSubRasterY != 0, true,
             planPerPixel(r.yt - r.yb, r.bottom - r.top));
    return r;
}

AiPrintFrameRaster aiComputePrintFrame(const Perspect2D& view, int w) {
    const AiEpsParam2D& p = view.m_epsParam;
    AiPrintFrameRaster f;
    f.x0 = p.m_origX;
    f.y0 = p.m_origY;
    f.x1 = p.m_origX + p.m_sizeX;
    // The height follows from the width as it appears on screen: size 100 with stretch 2 and a
    // drawing aspect of 0.7 gives 140.
    f.y1 = p.m_origY + p.m_sizeX * view.m_aspectRatX * aiEpsDrawingAspect(p.m_orientation, p.m_paperSize);
    // Plan units per pixel: x is stretched by the aspect ratio on screen.
    const double perPixelY = planPerPixel(view.m_transLength, w);
    const double perPixelX =
        std::fabs(view.m_aspectRatX) > kAiMinAspectRatX ? perPixelY / std::fabs(view.m_aspectRatX) : 0.0;
    // With the main raster off, the sub raster of that direction is left out too, whatever its own
    // switch says.
    if (p.m_showRasterX)
        fillAxis(f.x, f.x0, f.x1, p.m_stepSizeX, p.m_subStepsX, p.m_showSubRasterX != 0, false, perPixelX);
    if (p.m_showRasterY)
        fillAxis(f.y, f.y0, f.y1, p.m_stepSizeY, p.m_subStepsY, p.m_showSubRasterY != 0, false, perPixelY);
    return f;
}

bool aiSymbolShape(int kind, double x, double y, double a, double r, AiSymbolShape* shape) {
    const double pi = 3.14159265358979323846;
    // Cleared before the kind is looked at, so an unknown kind leaves no points from an earlier
    // call.
    shape->points.clear();
    auto add = [&](double px, double py) { shape->points.push_back(AiPoint2D(px, py)); };
    switch (kind) {
        case 0:
            shape->primitive = AiSymbolPrimitive_Fan;
            add(x, y);
            // Runs to 16 inclusive: the last rim point repeats the first and closes the fan,
            // whereas the line loop of kind 1 closes itself.
            for (int k = 0; k <= 16; ++k)
                add(x + a * std::cos(k * 2 * pi / 16), y + r * std::sin(k * 2 * pi / 16));
            return true;
        case 1:
            shape->primitive = AiSymbolPrimitive_LineLoop;
            for (int k = 0; k < 16; ++k)
                add(x + a * std::cos(k * 2 * pi / 16), y + r * std::sin(k * 2 * pi / 16));
            return true;
        case 2:
            shape->primitive = AiSymbolPrimitive_Lines;
            add(x + a, y + r);
            add(x - a, y - r);
            add(x + a, y - r);
            add(x - a, y + r);
            return true;
        case 3:
            shape->primitive = AiSymbolPrimitive_Lines;
            add(x + a, y);
            add(x - a, y);
            add(x, y - r);
            add(x, y + r);
            return true;
        case 4:
            shape->primitive = AiSymbolPrimitive_LineLoop;
            add(x, y - r);
            // 0.866 is about the sine of 60 degrees: with a equal to r the triangle is equilateral
            // and centred on (x, y).
            add(x - 0.866 * a, y + r / 2);
            add(x + 0.866 * a, y + r / 2);
            return true;
        case 5:
            shape->primitive = AiSymbolPrimitive_LineLoop;
            // The corner order makes the bow tie: both vertical sides are drawn and the links
            // between them cross. Going round the corners in turn would give a rectangle.
            add(x + a, y + r);
            add(x + a, y - r);
            add(x - a, y + r);
            add(x - a, y - r);
            return true;
        default:
            return false;
    }
}

double aiSymbolRadius(const Perspect2D& view, int w, double size) {
    // Pixels times plan units per pixel: size 2 at width 80 in an 800-pixel window gives 8 * 0.1 =
    // 0.8.
    const double r = kSymbolPixels * size * view.m_transLength / atLeastOne(w);
    return std::isfinite(r) ? r : 0.0;
}
