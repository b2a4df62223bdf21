/*
 * Changes and checks an AiViewParam3D record by plain arithmetic. The width m_transLength divided
 * by the window width gives scene units per pixel, and this scale ties the mouse tools, the wheel
 * and the pixel centring to aiGl3DMapPoint. The centre is held in coordinates already stretched by
 * the aspect ratios. Pixel rows count downwards, so vertical differences change sign against
 * horizontal ones. Drawing and loading both rest on one soundness test, and only a record that
 * fails it gives way to a reset copy.
 */
#include "diagram/ai_gl3dmath.h"

#include "diagram/ai_gl2dmath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const double kPi = 3.14159265358979323846;
const double kFitScale = 1.5;
const double kFitDepth = 10.0;
// Centre and aspect beyond this would overflow the mapping of ordinary points (scene units).
const double kMaxViewCoordinate = 1e100;
// Directions whose cross product is shorter than this are taken as parallel.
const double kMinCrossLength = 1e-6;

bool finite(const AiPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool bounded(double v) {
    return std::fabs(v) <= kMaxViewCoordinate;
}

// The ranges the canvas itself keeps width and depth in.
bool inViewRange(double v) {
    return v >= kAiViewMinLength && v <= kAiViewMaxLength;
}

// NaN fails the comparison, so it takes the fallback just as an infinity does.
double boundedOr(double v, double fallback) {
    return std::fabs(v) <= kMaxViewCoordinate ? v : fallback;
}

// An aspect below this in size folds the scene onto a plane.
bool drawableAspect(double v) {
    return bounded(v) && std::fabs(v) >= kAiMinAspectRatX;
}

} // namespace

double aiClampDepthRange(double zNearFar) {
    return aiClampViewLength(zNearFar);
}

void aiGl3DFitView(AiViewParam3D& view, const double* box) {
    // Negated so that a NaN range resets the view just as an empty box (min above max) does.
    if (!(box[0] <= box[1])) {
        view.reset();
        return;
    }
    const double ax = view.m_aspectRatX, ay = view.m_aspectRatY;
    const double x0 = box[0] * ax, x1 = box[1] * ax, y0 = box[2] * ay, y1 = box[3] * ay;
    // Sides of 10, 4 and 2 give length 10 and so a width of 15. The z side is not stretched, as in
    // aiGl3DMapPoint.
    double length = std::max({x1 - x0, y1 - y0, box[5] - box[4], 0.0});
    if (!(length >= kAiViewMinLength))
        length = kAiViewMinLength;
    view.m_centre.set((x0 + x1) / 2, (y0 + y1) / 2, (box[4] + box[5]) / 2);
    view.m_transLength = kFitScale * length;
    view.m_zNearFar = kFitDepth;
}

void aiGl3DMotion(AiViewParam3D& view, const AiGl3DMotionTools& tools, int w, int h, int lx, int ly, int x, int y) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    const double g = view.m_transLength / w;
    // A motion across the whole window width is half a turn: 100 pixels in a window of 400 are 45
    // degrees.
    const double k = kPi / w;
    if (tools.drag)
        view.moveCentre((lx - x) * g, (y - ly) * g);
    if (tools.alongView)
        view.moveAlongView((lx - x) * g);
    if (tools.depth)
        view.m_zNearFar = aiClampDepthRange(aiZoomByPixels(view.m_zNearFar, x - lx));
    if (tools.zoom)
        view.m_transLength = aiZoomByPixels(view.m_transLength, x - lx);
    if (tools.rotate)
        view.rotate((lx - x) * k, (y - ly) * k);
    // Rolls near the borders and rotates near the middle. The roll weights grow with the square of
    // the distance from the centre and are full from a quarter of the window on: with w 400, x 250
    // gives (50/100)^2 = 0.25.
    if (tools.multiRotate) {
        const int cx = w / 2, cy = h / 2;
        const int qx = std::max(1, w / 4), qy = std::max(1, h / 4);
        auto square = [](double v) { return v * v; };
        const double fx = std::min(square(double(x - cx) / qx), 1.0) * k;
        const double fy = std::min(square(double(y - cy) / qy), 1.0) * k;
        double r = (ly - y) * fx;
        if (x <= cx)
            r = -r;
        if (y > cy)
            r -= (lx - x) * fy;
        else
            r += (lx - x) * fy;
        view.roll(r);
        // The opposite weight: 0 at the window's edge, full in its middle half, and then at twice
        // the speed of the rotate tool.
        const double s = std::min(square(double(cx - std::abs(x - cx)) / qx), 1.0) *
                         std::min(square(double(cy - std::abs(y - cy)) / qy), 1.0) * 2 * k;
        view.rotate((lx - x) * s, (y - ly) * s);
    }
    if (tools.swift)
        view.roll((lx - x) * k);
}

void aiGl3DWheel(AiViewParam3D& view, int w, int h, int mx, int my, int notches) {
    if (notches == 0)
        return;
    w = std::max(w, 1);
    h = std::max(h, 1);
    const double g = view.m_transLength / w;
    // Centre on the pixel, zoom, then go back by the same pixels at the new scale. With w 400,
    // width 100 and mx 300 the centre goes +25, the width becomes 80, and it returns by 20: the
    // point still lies 100 pixels right of the middle.
    view.moveCentre((mx - w / 2) * g, (h / 2 - my) * g);
    view.m_transLength = aiZoomByNotches(view.m_transLength, notches);
    const double g2 = view.m_transLength / w;
    view.moveCentre((w / 2 - mx) * g2, (my - h / 2) * g2);
}

void aiGl3DCentreOnPixel(AiViewParam3D& view, int w, int h, int lx, int ly, double depth) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    const double g = view.m_transLength / w;
    view.moveCentre((lx - w / 2) * g, (h / 2 - ly) * g);
    const double range = 2 * view.m_zNearFar;
    // Maps depth 0..1 to -m_zNearFar..+m_zNearFar, counted in view widths: with m_zNearFar 10,
    // depth 0.5 moves nothing and 0.55 moves one width.
    if (depth < kAiGl3DEmptyDepth && range > 1e-20)
        view.moveAlongView((depth * range - view.m_zNearFar) * view.m_transLength);
}

void aiGl3DSetSystemView(AiViewParam3D& view, int type) {
    if (type < AiStandardView_XY || type > AiStandardView_ZY)
        return;
    aiSetStandardView(&view, type);
    for (AiPoint3D& d : view.m_dir)
        aiNormalize3D(d);
    view.updateAxes();
}

bool aiGl3DViewIsSound(const AiViewParam3D& view) {
    const AiPoint3D& c = view.m_centre;
    if (!inViewRange(view.m_transLength) || !inViewRange(view.m_zNearFar) || !bounded(c.x) || !bounded(c.y) ||
        !bounded(c.z))
        return false;
    for (const AiPoint3D& d : view.m_dir)
        if (!finite(d) || d.length() == 0)
            return false;
    // Checks each pair of directions, 0-1, 1-2 and 2-0. At unit length the cross product is the
    // sine of the angle, so the limit does not depend on how long the stored directions are.
    for (int i = 0; i < 3; ++i) {
        AiPoint3D a = view.m_dir[i], b = view.m_dir[(i + 1) % 3], c;
        aiNormalize3D(a);
        aiNormalize3D(b);
        c.setCross(a, b);
        if (!(c.length() > kMinCrossLength))
            return false;
    }
    return drawableAspect(view.m_aspectRatX) && drawableAspect(view.m_aspectRatY) && bounded(view.m_systemLength) &&
           std::isfinite(view.m_lightAlfDeg) && std::isfinite(view.m_lightBetDeg);
}

AiViewParam3D aiGl3DDrawnView(const AiViewParam3D& view) {
    AiViewParam3D drawn = view;
    if (aiGl3DViewIsSound(view))
        return drawn;
    drawn.reset();
    drawn.m_aspectRatX = drawableAspect(view.m_aspectRatX) ? view.m_aspectRatX : 1.0;
    drawn.m_aspectRatY = drawableAspect(view.m_aspectRatY) ? view.m_aspectRatY : 1.0;
    drawn.m_systemLength = boundedOr(view.m_systemLength, 0.2);
    drawn.m_lightAlfDeg = boundedOr(view.m_lightAlfDeg, 30.0);
    drawn.m_lightBetDeg = boundedOr(view.m_lightBetDeg, 30.0);
    return drawn;
}

bool aiSettleStoredView(AiViewParam3D& view) {
    if (aiGl3DViewIsSound(view))
        return false;
    view = aiGl3DDrawnView(view);
    return true;
}

void aiGl3DMapPoint(const AiViewParam3D& view, double x, double y, double z, double* out) {
    const double t = view.m_transLength;
    // The stretch comes before the centre is taken off, because the centre is stored stretched.
    // With aspect 1, centre 5 and width 20, x 15 gives 0.5, the right edge of the window.
    out[0] = (x * view.m_aspectRatX - view.m_centre.x) / t;
    out[1] = (y * view.m_aspectRatY - view.m_centre.y) / t;
    out[2] = (z - view.m_centre.z) / t;
}
