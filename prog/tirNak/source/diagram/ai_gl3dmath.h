// The 3D canvas's view arithmetic without windows: fit, the mouse tools, the wheel, centring on a depth read,
// the system views and the sound copy of a view record that is drawn.
#ifndef TIRNAK_DIAGRAM_AI_GL3DMATH_H
#define TIRNAK_DIAGRAM_AI_GL3DMATH_H

#include "model/ai_viewparam.h"

// Depth values at and above this count as empty background.
constexpr double kAiGl3DEmptyDepth = 0.999999;
// Depth range of the view box, limited like the view width.
double aiClampDepthRange(double zNearFar);

// Fits the view to the box {min x, max x, min y, max y, min z, max z}: an empty box resets the view; otherwise
// the centre at the middle of the scaled box, the width 1.5 times its largest side (at least 1e-10), depth 10.
// The view directions stay.
void aiGl3DFitView(AiViewParam3D& view, const double* box);

// The view tools a mouse motion drives (a button with its tool, or a held key).
struct AiGl3DMotionTools {
    bool drag = false;
    bool alongView = false;
    bool depth = false;
    bool zoom = false;
    bool rotate = false;
    bool multiRotate = false;
    bool swift = false;

    bool any() const { return drag || alongView || depth || zoom || rotate || multiRotate || swift; }
};

// Applies the tools for a motion from (lx, ly) to (x, y) in a window of w x h pixels, in their fixed order.
void aiGl3DMotion(AiViewParam3D& view, const AiGl3DMotionTools& tools, int w, int h, int lx, int ly, int x, int y);

// Wheel zoom by whole notches about the pixel (mx, my), which keeps its place; 1.2 per notch out, 0.8 per notch
// in, so that any number of notches at once stays a zoom. Nothing for 0 notches.
void aiGl3DWheel(AiViewParam3D& view, int w, int h, int mx, int my, int notches);

// Centres the view on the pixel (lx, ly); a depth below kAiGl3DEmptyDepth (0 near .. 1 far) also moves the
// centre along the view onto the drawn point.
void aiGl3DCentreOnPixel(AiViewParam3D& view, int w, int h, int lx, int ly, double depth);

// A standard view (0..5) with unit directions; other types change nothing.
void aiGl3DSetSystemView(AiViewParam3D& view, int type);

// False when the record cannot be drawn: a width or depth outside [1e-10, 1e10] (NaN, infinite, zero), a centre,
// aspect or system length beyond 1e100 or no number, an aspect below 1e-10 in size, directions not finite, of no
// length or parallel.
bool aiGl3DViewIsSound(const AiViewParam3D& view);
// The record as it is drawn: itself when sound, else a copy reset (aspect, system, names and light kept and
// made finite). The record itself is never changed.
AiViewParam3D aiGl3DDrawnView(const AiViewParam3D& view);
// A stored record that cannot be drawn becomes its drawn view: the caller fits it to the content. True when it was
// replaced; a sound record is not changed.
bool aiSettleStoredView(AiViewParam3D& view);

// A 3D point on the GL view: stretched by the aspect ratios, taken from the centre and divided by the width.
void aiGl3DMapPoint(const AiViewParam3D& view, double x, double y, double z, double* out);

#endif
