// The view raster and the print-frame overlay of the 2D canvas, drawn under the data items.
#include "ai_epspage.h"
#include "ai_gl2d.h"
#include "ai_glhelpers.h"
#include "ai_glplainlines.h"
#include "ai_glraster.h"
#include "ai_glviewrecords.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Views narrower than this draw no automatic raster.
const double kMinAutoRange = 1e-10;
// About one automatic raster line per this many pixels.
const double kPixelsPerAutoStep = 150.0;
// Strips for the value labels at the bottom and left edges, pixels.
const int kBottomLabelStrip = 30;
const int kLeftLabelStrip = 40;
// A print-frame step smaller than this, or NaN, counts as no raster.
const double kMinFrameStep = 1e-8;

void bitmapString(const char* text) {
    AIString ascii;
    aiGlTextToAscii(ascii, text);
    for (const char* c = ascii.text(); *c; ++c)
        glutBitmapCharacter(aiGlutFont(), static_cast<unsigned char>(*c));
}

// Six significant digits, so 1234567 is written as 1.23457e+06.
void formatValue(char* buffer, size_t size, double v) {
    snprintf(buffer, size, "%lg", v);
}

// World units per pixel over a pixel span.
double perPixel(double worldSpan, int pixels) {
    // The lower bound of one pixel keeps an empty span from dividing by zero.
    return std::fabs(worldSpan) / std::max(pixels, 1);
}

// Whether [lo, hi] holds a raster value of the step at all, without listing them.
bool holdsRasterValue(double lo, double hi, double step) {
    step = std::fabs(step);
    if (!(step >= kMinFrameStep) || !std::isfinite(lo) || !std::isfinite(hi))
        return false;
    // Compares the first multiple at or above the low end with the last at or below the high end.
    // For step 0.5, [0.3, 0.9] gives 1 <= 1 and holds 0.5, while [0.6, 0.9] gives 2 > 1 and holds
    // none.
    return std::ceil(std::min(lo, hi) / step) <= std::floor(std::max(lo, hi) / step);
}

} // namespace

void AiGl2D::drawRaster() {
    Perspect2D& v = *view();
    int w = 0, h = 0;
    clientSize(w, h);
    const int hw = w / 2, hh = h / 2;
    // Recorded before any return below, because drawScene skips recordShownWindow when it calls
    // this.
    v.pixelWidth = w;
    v.pixelHeight = h;
    pixelToWorld(-hw, hh, v.shownMinX, v.shownMinY);
    pixelToWorld(hw, -hh, v.shownMaxX, v.shownMaxY);
    const double xr = v.shownMaxX, yt = v.shownMaxY;

    // Pixel offsets from the centre, y down: the raster's bottom row and left column, moved inward
    // only when that axis shows labels. A 400 pixel high window has hh = 200 and then b = 170.
    const int b = v.showRasterX && v.showTextValX ? hh - kBottomLabelStrip : hh;
    const int l = v.showRasterY && v.showTextValY ? -hw + kLeftLabelStrip : -hw;
    double x0 = 0, y0 = 0;
    pixelToWorld(l, b, x0, y0);

    double stepX = v.stepSizeRasterX, stepY = v.stepSizeRasterY;
    if (v.stepByAuto) {
        // Too narrow a view leaves without a raster, and the steps recorded last time stay.
        if (std::fabs(xr - x0) < kMinAutoRange)
            return;
        // The range is turned into the world length of 150 pixels and then rounded to a nice step:
        // 12 units over 600 pixels ask for a step near 3.
        stepX = aiNiceStep(std::fabs(xr - x0) * kPixelsPerAutoStep / w);
        stepY = aiNiceStep(std::fabs(yt - y0) * kPixelsPerAutoStep / h);
    }
    v.stepUsedX = stepX;
    v.stepUsedY = stepY;

    // Lines closer than a pixel are not drawn: a tiny step over a wide view would mean millions of them.
    const double pixelX = perPixel(xr - x0, hw - l), pixelY = perPixel(yt - y0, b + hh);
    // Lines and labels share these values, so a label never stands without its line.
    const std::vector<double> valuesX = aiRasterValues(x0, xr, stepX, pixelX);
    const std::vector<double> valuesY = aiRasterValues(y0, yt, stepY, pixelY);

    // The raster's lines run along the pixel rows and columns: smoothed, they only blur over two, and the software
    // renderer smooths each stippled dash on its own.
    AiGlPlainLines plain;
    plain.draw(true);
    if (v.showRasterX) {
        aiGlColorRasterMain();
        glBegin(GL_LINES);
        for (double x : valuesX) {
            vertex(x, y0);
            vertex(x, yt);
        }
        glEnd();
        if (v.showSubRasterX && v.subStepsX > 1) {
            aiGlColorRasterSub();
            aiGlSetLineStipple(-1);
            // Must be set outside glBegin and glEnd, and is switched off again below so that later
            // lines stay solid.
            glEnable(GL_LINE_STIPPLE);
            glBegin(GL_LINES);
            for (double x : aiSubRasterValues(x0, xr, stepX, v.subStepsX, true, pixelX)) {
                vertex(x, y0);
                vertex(x, yt);
            }
            glEnd();
            glDisable(GL_LINE_STIPPLE);
        }
    }
    if (v.showRasterY) {
        aiGlColorRasterMain();
        glBegin(GL_LINES);
        for (double y : valuesY) {
            vertex(x0, y);
            vertex(xr, y);
        }
        glEnd();
        if (v.showSubRasterY && v.subStepsY > 1) {
            aiGlColorRasterSub();
            aiGlSetLineStipple(-1);
            glEnable(GL_LINE_STIPPLE);
            glBegin(GL_LINES);
            for (double y : aiSubRasterValues(y0, yt, stepY, v.subStepsY, true, pixelY)) {
                vertex(x0, y);
                vertex(xr, y);
            }
            glEnd();
            glDisable(GL_LINE_STIPPLE);
        }
    }
    // Ends the plain drawing before the labels and, later, the data items are drawn.
    plain.restore();

    char label[64];
    if (v.showTextValX && v.showRasterX && !valuesX.empty()) {
        double unused = 0, labelY = 0;
        // The label baseline is 20 pixels below the raster, which leaves 10 of the 30 pixel strip
        // beneath it.
        pixelToWorld(0, b + 20, unused, labelY);
        // GL takes a bitmap's colour at glRasterPos2d, so the colour has to be set before it, here
        // and for the axis names.
        aiGlColorRasterMain();
        for (double x : valuesX) {
            formatValue(label, sizeof label, x);
            glRasterPos2d(v.toGlX(x), v.toGlY(labelY));
            bitmapString(label);
        }
        if (!v.nameX.isBlank()) {
            double nx = 0, ny = 0;
            // The name starts at the middle of the raster's width, 2 pixels above the label
            // baseline.
            pixelToWorld((l + hw) / 2, b + 18, nx, ny);
            aiGlColorBlack();
            drawText(nx, ny, v.nameX.text());
        }
    }
    if (v.showTextValY && v.showRasterY && !valuesY.empty()) {
        double labelX = 0, unused = 0;
        // With the 40 pixel strip on the left, labels start 5 pixels from the window's edge.
        pixelToWorld(l - 35, 0, labelX, unused);
        aiGlColorRasterMain();
        for (double y : valuesY) {
            formatValue(label, sizeof label, y);
            glRasterPos2d(v.toGlX(labelX), v.toGlY(y));
            bitmapString(label);
        }
        if (!v.nameY.isBlank()) {
            double nx = 0, ny = 0;
            // b is the raster's bottom and -hh its top, so this is the middle of its height.
            pixelToWorld(l - 33, (b - hh) / 2, nx, ny);
            aiGlColorBlack();
            drawText(nx, ny, v.nameY.text());
        }
    }
}

void AiGl2D::drawPrintFrame() {
    const Perspect2D& v = *view();
    const AiPrintParam2D& p = v.print;
    const double ratio = aiEpsDrawingAspect(p.orient, p.paperSize);
    // Orientation 2 takes its height from sizeY. Otherwise the height follows from the width so
    // that the frame has the proportions of the printed drawing area: sizeX 10, aspectRatX 0.5 and
    // A4 portrait's 1.52 give about 7.6.
    const double frameHeight = p.orient == 2 ? p.sizeY : p.sizeX * v.aspectRatX * ratio;
    const double left = p.origX, right = p.origX + p.sizeX;
    const double bottom = p.origY, top = p.origY + frameHeight;

    aiGlLineWidth(2);
    glColor3f(1, 0, 0);
    glBegin(GL_LINE_LOOP);
    vertex(left, bottom);
    vertex(right, bottom);
    vertex(right, top);
    vertex(left, top);
    glEnd();

    // Only the part of the frame inside the window is rastered, with no two lines closer than a pixel.
    int w = 0, h = 0;
    clientSize(w, h);
    // Sorted because an inverted y axis records the minimum above the maximum. drawScene has
    // refreshed these values earlier in the same pass.
    const double shownX[2] = {std::min(v.shownMinX, v.shownMaxX), std::max(v.shownMinX, v.shownMaxX)};
    const double shownY[2] = {std::min(v.shownMinY, v.shownMaxY), std::max(v.shownMinY, v.shownMaxY)};
    const double pixelX = perPixel(shownX[1] - shownX[0], w), pixelY = perPixel(shownY[1] - shownY[0], h);
    char label[64];

    for (int axis = 0; axis < 2; ++axis) {
        const bool alongX = axis == 0;
        const int show = alongX ? p.showRasterX : p.showRasterY;
        const double step = alongX ? p.stepSizeRasterX : p.stepSizeRasterY;
        // Sorted as well, since a negative size would put right before left or top below bottom.
        const double lo = alongX ? std::min(left, right) : std::min(bottom, top);
        const double hi = alongX ? std::max(left, right) : std::max(bottom, top);
        if (!show || !holdsRasterValue(lo, hi, step))
            continue;
        const double* shown = alongX ? shownX : shownY;
        // A frame from 0 to 100 in a window showing 40 to 60 is rastered from 40 to 60 only; a
        // frame wholly outside leaves an empty range and is skipped.
        const double clipLo = std::max(lo, shown[0]), clipHi = std::min(hi, shown[1]);
        if (clipLo > clipHi)
            continue;
        const double spacing = alongX ? pixelX : pixelY;
        // Only the positions are clipped; each line still runs across the full frame.
        auto line = [&](double at) {
            if (alongX) {
                vertex(at, bottom);
                vertex(at, top);
            } else {
                vertex(left, at);
                vertex(right, at);
            }
        };
        const std::vector<double> values = aiRasterValues(clipLo, clipHi, step, spacing);

        // Plain, as the view's raster.
        AiGlPlainLines plain;
        plain.draw(true);
        // Width and stipple must be set before glBegin, as GL does not accept them between glBegin
        // and glEnd.
        aiGlLineWidth(p.mainLineWidth);
        glColor3dv(p.mainColour);
        if (p.mainLineType != 0) {
            aiGlSetLineStipple(p.mainLineType);
            glEnable(GL_LINE_STIPPLE);
        }
        glBegin(GL_LINES);
        for (double at : values)
            line(at);
        glEnd();
        // Switched off whatever the line type, so the sub lines and the other axis start solid.
        glDisable(GL_LINE_STIPPLE);

        const int subSteps = alongX ? p.subStepsX : p.subStepsY;
        if ((alongX ? p.showSubRasterX : p.showSubRasterY) && subSteps > 1) {
            aiGlLineWidth(p.subLineWidth);
            glColor3dv(p.subColour);
            if (p.subLineType != 0) {
                aiGlSetLineStipple(p.subLineType);
                glEnable(GL_LINE_STIPPLE);
            }
            glBegin(GL_LINES);
            // Tested against the frame's own limits, not the clipped ones, so sub lines on the
            // border are left out but those at the window's edge stay.
            for (double at : aiSubRasterValues(clipLo, clipHi, step, subSteps, false, spacing))
                if (at > lo && at < hi)
                    line(at);
            glEnd();
            glDisable(GL_LINE_STIPPLE);
        }
        plain.restore();
        // Labels stand on the frame's bottom or left edge; when that edge is outside the window,
        // GL finds the raster position invalid and draws none of them.
        if (alongX ? p.showTextValX : p.showTextValY) {
            aiGlColorBlack();
            for (double at : values) {
                formatValue(label, sizeof label, at);
                if (alongX)
                    glRasterPos2d(v.toGlX(at), v.toGlY(bottom));
                else
                    glRasterPos2d(v.toGlX(left), v.toGlY(at));
                bitmapString(label);
            }
        }
    }
}
