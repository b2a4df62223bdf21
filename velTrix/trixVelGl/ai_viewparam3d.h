// The camera of a 3D view (NGLWidget): centre, view directions, width and depth of the shown box, lights, eight
// memorised cameras and the start and target of a running animation. Views point to a record they do not own.
// Headless: the programs' models store it without a display.
#ifndef VELTRIX_TRIXVELGL_AI_VIEWPARAM3D_H
#define VELTRIX_TRIXVELGL_AI_VIEWPARAM3D_H

#include "ai_glpoints.h"
#include "ai_string.h"

class AIXmlDomTag;

constexpr int kAiMemViewCount = 8;
// Standard views 0..12; any other type gives view 0.
constexpr int kAiStandardViewCount = 13;
// Animation steps: step 0 is the start camera, this step the target.
constexpr int kAiCameraAnimSteps = 100;
// A blended direction shorter than this (unit-free) means the start and target directions are opposite.
constexpr double kAiCameraDegenerateBlend = 1e-9;

// The camera lengths (metres, the width the view shows) a view zooms within; the depth of the shown box lies above
// 0 and at most the longest length.
constexpr double kAiMinTransLength = 1e-10;
constexpr double kAiMaxTransLength = 1e10;

// One memorised camera. Default: empty name, zero vectors, length 0, depth 1.
struct AiPanShotView3D {
    AiPanShotView3D();

    AIString name;
    AiPoint3D cenPos;
    AiPoint3D camViewDir[3];
    double glTransLength;
    double zNearFar;
};

// How the record sits in a file: lumVar writes an element of its own, hastRove writes onto the caller's element
// and names its memorised views differently.
enum AiViewParamXmlForm {
    AiViewParamXml_LumVar = 0,
    AiViewParamXml_HastRove = 1,
};

class AiViewParam3D {
public:
    // Seen from +Z with X right and Y up; length 1, depth 10, lights at 30 degrees.
    AiViewParam3D();

    // worldAxisInView from the directions.
    void updateDerived();
    void pan(double right, double up);
    // Moves the centre d into the screen.
    void moveAlongView(double d);
    // Turns (direction 0, direction 1) by a, then (direction 0, direction 2) by b; radians.
    void rotate(double a, double b);
    void roll(double angle);
    // All but the name.
    void toPanShot(AiPanShotView3D& view) const;
    void setFromPanShot(const AiPanShotView3D& view);
    void saveAnimationStart() { toPanShot(animStart); }
    void setAnimationTarget(const AiPanShotView3D& view) { animTarget = view; }

    // lumVar: appends "AiViewParam3D" to the parent. hastRove: writes onto the parent itself. Nothing for null.
    void saveToXml(AIXmlDomTag* parent, int form = AiViewParamXml_LumVar) const;
    // Keeps every value whose attribute or element is missing; a missing "AiViewParam3D" (lumVar form) or a null
    // parent changes nothing. A number attribute that is no number throws AIStringException; the values read
    // before it stay.
    void openFromXml(const AIXmlDomTag* parent, int form = AiViewParamXml_LumVar);

    AiPoint3D cenPos;
    // 0: from the scene to the viewer, 1: screen right, 2: screen up.
    AiPoint3D camViewDir[3];
    // World Z, X and Y in the camera frame (right, up, towards the viewer). Not saved.
    AiPoint3D worldAxisInView[3];
    double glTransLength;
    double zNearFar;
    double lightAlfDeg;
    double lightBetDeg;
    AiPanShotView3D memView[kAiMemViewCount];
    AiPanShotView3D animStart;
    AiPanShotView3D animTarget;
};

// A camera's centre farther than this from the origin in any coordinate (metres) shows nothing a file can hold:
// every coordinate lies within kAiMaxFileCoordinate and the widest view is kAiMaxTransLength across. Within it a
// centre the user panned out to stays.
constexpr double kAiMaxCameraCentre = 1e11;
// Directions whose normalised frame has a determinant below this are taken as not spanning space (unit-free).
constexpr double kAiMinCameraFrameVolume = 1e-3;

// Whether a view can draw through the camera: a finite centre within kAiMaxCameraCentre, three finite directions
// at least kAiMinTransLength long that span space, and a length and a depth within the zoom's range. On false, *why
// (when given) names the first value that fails ("its centre", "its directions", "its length", "its depth"). Every
// program's views ask this one rule.
bool aiCameraDrawable(const AiPanShotView3D& view, AIString* why = nullptr);
// The same for the view's current camera.
bool aiCameraDrawable(const AiViewParam3D& camera, AIString* why = nullptr);

// The camera fitted to the box for a view of width x height pixels, as the view shows it: directions kept; centre
// in the middle of the box; the length such that the box's extent along the view's right direction and along its up
// direction (a box seen at an angle shows wider than its largest side) takes at most 1 / scale of the view's width and
// height and leaves kAiFitBorderPixels free on each side where the view is more than four times that (a box that
// shows less than kAiMinFitLength counts 1.0 across, so that a box of one point still divides by something); depth
// kAiFitDepth, or what the box's extent along the view direction needs with kAiFitDepthMargin to spare. A size below
// one pixel (a window not laid out yet) counts as a square with no border. An empty box (minimum above maximum) gives
// its middle and the length 1.0.
constexpr double kAiMinFitLength = 1e-10;
constexpr double kAiFitDepth = 10.0;
constexpr double kAiFitDepthMargin = 1.2;
// The fitted box fills the view less a twentieth of its width or height on each side, and at least 8 pixels: a point
// drawn 8 pixels wide on the box's edge stays whole inside the canvas, its smoothed rim included.
constexpr double kAiFitMargin = 1.1;
constexpr double kAiFitBorderPixels = 8.0;
void aiFitToBox(AiPanShotView3D& view, const AiPoint3D& boxMin, const AiPoint3D& boxMax, int width, int height,
                double scale = kAiFitMargin);

// The camera at step n (0..100) of the raised-cosine blend from animStart to animTarget. Opposite start and target
// directions pass through a perpendicular one, so every step gives an orthonormal right-handed frame.
void aiCameraInterpolate(AiViewParam3D& camera, int step);
// The three directions of a standard view; centre, length and depth stay.
void aiSetStandardView(AiPanShotView3D& view, int type);

#endif
