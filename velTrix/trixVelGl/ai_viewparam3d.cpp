/*
 * Keeps a 3D camera as a centre, three directions, a visible width and a depth, and moves, blends,
 * stores, checks and fits it. Direction 0 is the cross product of 1 (right) and 2 (up); the moves
 * rely on unit, perpendicular directions. Methods that change the camera's directions end in
 * updateDerived, which keeps the world axes seen in the view in step. Standard views and fitting
 * work on a plain view record, which setFromPanShot takes into the camera. Opening from XML does
 * not judge the values; aiCameraDrawable does that.
 */
#include "ai_viewparam3d.h"

#include "ai_xmldom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// a += s b
void addScaledTo(AiPoint3D& a, const AiPoint3D& b, double s) {
    a.x += s * b.x;
    a.y += s * b.y;
    a.z += s * b.z;
}

} // namespace

AiPanShotView3D::AiPanShotView3D() : glTransLength(0.0), zNearFar(1.0) {}

AiViewParam3D::AiViewParam3D()
    : cenPos(0.0, 0.0, 0.0), glTransLength(1.0), zNearFar(10.0), lightAlfDeg(30.0), lightBetDeg(30.0) {
    camViewDir[0].set(0.0, 0.0, 1.0);
    camViewDir[1].set(1.0, 0.0, 0.0);
    camViewDir[2].set(0.0, 1.0, 0.0);
    updateDerived();
}

// Resolves each world axis into its parts along right, up and direction 0. The axes run z, x, y
// like the constructor's directions, so the starting camera gives (0,0,1), (1,0,0), (0,1,0). It
// has to run after a change to camViewDir; moving the centre does not need it.
void AiViewParam3D::updateDerived() {
    const AiPoint3D worldAxes[3] = {AiPoint3D(0, 0, 1), AiPoint3D(1, 0, 0), AiPoint3D(0, 1, 0)};
    for (int i = 0; i < 3; ++i)
        worldAxisInView[i].set(aiVecDot(worldAxes[i], camViewDir[1]), aiVecDot(worldAxes[i], camViewDir[2]),
                               aiVecDot(worldAxes[i], camViewDir[0]));
}

void AiViewParam3D::pan(double right, double up) {
    addScaledTo(cenPos, camViewDir[1], right);
    addScaledTo(cenPos, camViewDir[2], up);
}

// The centre moves against direction 0: with the starting camera, d = 2 takes it from z = 0 to z =
// -2.
void AiViewParam3D::moveAlongView(double d) {
    addScaledTo(cenPos, camViewDir[0], -d);
}

namespace {

// u towards v by t; both come back unit.
void turnPair(AiPoint3D& u, AiPoint3D& v, double t) {
    // Both vectors turn in the plane they span: after a quarter turn u is the old v, and v is the
    // old u reversed. The copies are needed because u is overwritten before v is computed.
    // Normalizing keeps length errors from adding up over many small turns, but does not restore a
    // right angle the pair has lost.
    AiPoint3D uu = u;
    AiPoint3D vv = v;
    aiVecNormalize(uu);
    aiVecNormalize(vv);
    const double c = std::cos(t);
    const double s = std::sin(t);
    u = uu * c + vv * s;
    v = uu * -s + vv * c;
    aiVecNormalize(u);
    aiVecNormalize(v);
}

} // namespace

// The second turn starts from the direction 0 that the first has already moved, so the order of
// the two matters. On the starting camera, rotate(pi/2, 0) makes direction 0 (1,0,0) and direction
// 1 (0,0,-1).
void AiViewParam3D::rotate(double a, double b) {
    turnPair(camViewDir[0], camViewDir[1], a);
    turnPair(camViewDir[0], camViewDir[2], b);
    updateDerived();
}

// Right and up turn within their own plane, so the line of sight stays as it is.
void AiViewParam3D::roll(double angle) {
    turnPair(camViewDir[1], camViewDir[2], angle);
    updateDerived();
}

// The record's name is left alone, and the light angles are not passed on.
void AiViewParam3D::toPanShot(AiPanShotView3D& view) const {
    view.cenPos = cenPos;
    for (int i = 0; i < 3; ++i)
        view.camViewDir[i] = camViewDir[i];
    view.glTransLength = glTransLength;
    view.zNearFar = zNearFar;
}

// The light angles keep their values; the derived axes are rebuilt because the directions are
// replaced.
void AiViewParam3D::setFromPanShot(const AiPanShotView3D& view) {
    cenPos = view.cenPos;
    for (int i = 0; i < 3; ++i)
        camViewDir[i] = view.camViewDir[i];
    glTransLength = view.glTransLength;
    zNearFar = view.zNearFar;
    updateDerived();
}

// ---- animation and standard views ---------------------------------------------------------------------------------

void aiCameraInterpolate(AiViewParam3D& camera, int step) {
    // The blend starts and ends slowly: step 0 gives c = 0, step 25 about 0.15, step 50 gives 0.5
    // and step 100 gives 1. The clamps keep both weights within 0 to 1 despite rounding.
    double c = 0.5 * std::cos((step / 100.0 - 1.0) * kAiPi) + 0.5;
    if (c > 1.0)
        c = 1.0;
    if (!(c > 0.0))
        c = 0.0;
    const double k = 1.0 - c;
    const AiPanShotView3D& a = camera.animStart;
    const AiPanShotView3D& b = camera.animTarget;
    camera.glTransLength = k * a.glTransLength + c * b.glTransLength;
    camera.zNearFar = k * a.zNearFar + c * b.zNearFar;
    camera.cenPos = a.cenPos * k + b.cenPos * c;

    AiPoint3D d0 = a.camViewDir[0] * k + b.camViewDir[0] * c;
    AiPoint3D d1 = a.camViewDir[1] * k + b.camViewDir[1] * c;
    // A start of (0,0,1) and a target of (0,0,-1) cancel out at step 50, which would leave nothing
    // to normalize.
    const bool flat0 = aiVecLength(d0) < kAiCameraDegenerateBlend;
    const bool flat1 = aiVecLength(d1) < kAiCameraDegenerateBlend;
    // Opposite directions blend to nothing halfway: pass through a direction perpendicular to the start's.
    if (flat0 && flat1) {
        // A half turn about direction 2: a quarter of it.
        d0 = a.camViewDir[1];
        d1 = AiPoint3D(-a.camViewDir[0].x, -a.camViewDir[0].y, -a.camViewDir[0].z);
    } else if (flat0) {
        // Perpendicular to the start's direction 0 and to the blended right, as halfway through a
        // half turn about right.
        d0 = aiVecCross(d1, a.camViewDir[0]);
    } else if (flat1) {
        d1 = aiVecCross(a.camViewDir[1], d0);
    }
    aiVecNormalize(d0);
    aiVecNormalize(d1);
    // Blending can leave the pair out of square. Direction 0 stays as blended, direction 2 is made
    // perpendicular to both, and direction 1 is rebuilt from those two, so the frame has right
    // angles again.
    AiPoint3D d2 = aiVecCross(d0, d1);
    aiVecNormalize(d2);
    camera.camViewDir[1] = aiVecCross(d2, d0);
    camera.camViewDir[0] = d0;
    camera.camViewDir[2] = d2;
    camera.updateDerived();
}

void aiSetStandardView(AiPanShotView3D& view, int type) {
    // Direction 1 (right) and direction 2 (up) of each standard view.
    static const double table[kAiStandardViewCount][6] = {
        {1, 0, 0, 0, 1, 0},  {1, 0, 0, 0, 0, 1},  {0, 1, 0, 0, 0, 1},  {0, 1, 0, 1, 0, 0},  {0, 0, 1, 1, 0, 0},
        {0, 0, 1, 0, 1, 0},  {1, 0, 0, 0, -1, 0}, {1, 0, 0, 0, 0, 1},  {0, 1, 0, 0, 0, -1}, {0, 1, 0, -1, 0, 0},
        {0, 0, 1, -1, 0, 0}, {0, 0, 1, 0, -1, 0}, {0, -1, 0, 1, 0, 0},
    };
    // An unknown type falls back to row 0: right is x and up is y, which makes direction 0 z.
    // Centre, length and depth of the view are not touched.
    if (type < 0 || type >= kAiStandardViewCount)
        type = 0;
    const double* row = table[type];
    view.camViewDir[1].set(row[0], row[1], row[2]);
    view.camViewDir[2].set(row[3], row[4], row[5]);
    view.camViewDir[0] = aiVecCross(view.camViewDir[1], view.camViewDir[2]);
}

// ---- XML ----------------------------------------------------------------------------------------------------------

namespace {

// The point as an element of attributes x, y, z ("%lf").
void writePoint(AIXmlDomTag* parent, const char* name, const AiPoint3D& point) {
    AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
    tag->addAttribute("x", point.x, 1);
    tag->addAttribute("y", point.y, 1);
    tag->addAttribute("z", point.z, 1);
}

void writeDirections(AIXmlDomTag* tag, const AiPoint3D* dirs) {
    char name[32];
    for (int i = 0; i < 3; ++i) {
        // readDirections builds the same names, so a change here has to be made there too.
        std::snprintf(name, sizeof name, "AiCamView3DDir%d", i);
        writePoint(tag, name, dirs[i]);
    }
}

// A camera's point as stored: a value the view cannot draw is the reader's caller's to replace, not a reason to
// refuse the file.
void readCameraPoint(const AIXmlDomTag* parent, const char* name, AiPoint3D& point) {
    // An absent element leaves the point at its present value.
    if (const AIXmlDomTag* tag = parent->findChildTag(name, nullptr)) {
        tag->getAttribute(point.x, "x");
        tag->getAttribute(point.y, "y");
        tag->getAttribute(point.z, "z");
    }
}

void readDirections(const AIXmlDomTag* tag, AiPoint3D* dirs) {
    char name[32];
    for (int i = 0; i < 3; ++i) {
        std::snprintf(name, sizeof name, "AiCamView3DDir%d", i);
        readCameraPoint(tag, name, dirs[i]);
    }
}

bool finitePoint(const AiPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Lets a check end in a single return; the caller may pass null when it does not want the reason.
bool refuse(AIString* why, const char* what) {
    if (why)
        *why = what;
    return false;
}

// Saving and opening both take the tag from here, so views stored in one form are not found when
// read in the other.
const char* memViewTagName(int form) {
    return form == AiViewParamXml_HastRove ? "AiGCPanShotView3D" : "AiPanShotView3D";
}

} // namespace

void AiViewParam3D::saveToXml(AIXmlDomTag* parent, int form) const {
    if (!parent)
        return;
    // One form writes straight into the parent, the other into a child of its own; openFromXml has
    // to be given the same form.
    AIXmlDomTag* tag = form == AiViewParamXml_HastRove ? parent : parent->addChildTag("AiViewParam3D", nullptr);
    tag->addAttribute("glTransLength", glTransLength, 1);
    tag->addAttribute("zNearFar", zNearFar, 1);
    writePoint(tag, "AiCenPos3D", cenPos);
    writeDirections(tag, camViewDir);
    AIXmlDomTag* light = tag->addChildTag("LightPos", nullptr);
    light->addAttribute("lightAlfDeg", lightAlfDeg, 1);
    light->addAttribute("lightBetDeg", lightBetDeg, 1);
    AIXmlDomTag* all = tag->addChildTag("AllMemPanShot", nullptr);
    for (const AiPanShotView3D& view : memView) {
        // A blank name marks an unused slot, and gaps are not kept: views in slots 0 and 3 come
        // back in slots 0 and 1.
        if (view.name.isBlank())
            continue;
        AIXmlDomTag* shot = all->addChildTag(memViewTagName(form), nullptr);
        shot->addAttribute("Name", view.name.text());
        shot->addAttribute("glTransLength", view.glTransLength, 1);
        shot->addAttribute("zNearFar", view.zNearFar, 1);
        writePoint(shot, "AiCenPos3D", view.cenPos);
        writeDirections(shot, view.camViewDir);
    }
}

void AiViewParam3D::openFromXml(const AIXmlDomTag* parent, int form) {
    if (!parent)
        return;
    const AIXmlDomTag* tag = form == AiViewParamXml_HastRove ? parent : parent->findChildTag("AiViewParam3D", nullptr);
    if (!tag)
        return;
    tag->getAttribute(glTransLength, "glTransLength");
    tag->getAttribute(zNearFar, "zNearFar");
    readCameraPoint(tag, "AiCenPos3D", cenPos);
    readDirections(tag, camViewDir);
    if (const AIXmlDomTag* light = tag->findChildTag("LightPos", nullptr)) {
        light->getAttribute(lightAlfDeg, "lightAlfDeg");
        light->getAttribute(lightBetDeg, "lightBetDeg");
    }
    // Done even when no stored views follow, so that earlier ones do not remain beside the camera
    // just read. Clearing the name is enough to free a slot; its other values stay.
    for (AiPanShotView3D& view : memView)
        view.name = "";
    if (const AIXmlDomTag* all = tag->findChildTag("AllMemPanShot", nullptr)) {
        const char* shotName = memViewTagName(form);
        int slot = 0;
        // Each search goes on from the view just read. Views beyond kAiMemViewCount are dropped.
        for (const AIXmlDomTag* shot = all->findChildTag(shotName, nullptr); shot && slot < kAiMemViewCount;
             shot = all->findChildTag(shotName, const_cast<AIXmlDomTag*>(shot)), ++slot) {
            AiPanShotView3D& view = memView[slot];
            view.name = shot->getAttribute("Name");
            shot->getAttribute(view.glTransLength, "glTransLength");
            shot->getAttribute(view.zNearFar, "zNearFar");
            readCameraPoint(shot, "AiCenPos3D", view.cenPos);
            readDirections(shot, view.camViewDir);
        }
    }
    updateDerived();
}

bool aiCameraDrawable(const AiPanShotView3D& view, AIString* why) {
    const AiPoint3D& c = view.cenPos;
    if (!finitePoint(c) || std::fabs(c.x) > kAiMaxCameraCentre || std::fabs(c.y) > kAiMaxCameraCentre ||
        std::fabs(c.z) > kAiMaxCameraCentre)
        return refuse(why, "its centre");
    AiPoint3D unit[3];
    for (int i = 0; i < 3; ++i) {
        unit[i] = view.camViewDir[i];
        const double length = aiVecLength(unit[i]);
        // Finite components can still have a length that overflows, so the length is tested as
        // well, and before the division by it.
        if (!finitePoint(unit[i]) || !std::isfinite(length) || length < kAiMinTransLength)
            return refuse(why, "its directions");
        unit[i] = unit[i] * (1.0 / length);
    }
    // For unit vectors this is 1 in a right-angled frame and 0 when all three lie in one plane,
    // for example when two are equal. The absolute value lets a mirrored frame pass.
    if (!(std::fabs(aiVecDot(unit[0], aiVecCross(unit[1], unit[2]))) >= kAiMinCameraFrameVolume))
        return refuse(why, "its directions");
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(view.glTransLength >= kAiMinTransLength && view.glTransLength <= kAiMaxTransLength))
        return refuse(why, "its length");
    // A depth below the zoom's least length leaves the projection no depth to draw in.
    if (!(view.zNearFar >= kAiMinTransLength && view.zNearFar <= kAiMaxTransLength))
        return refuse(why, "its depth");
    return true;
}

bool aiCameraDrawable(const AiViewParam3D& camera, AIString* why) {
    AiPanShotView3D view;
    camera.toPanShot(view);
    return aiCameraDrawable(view, why);
}

namespace {

// The extent of a box of these sides along the direction: what its eight corners span there. Along no direction
// (shorter than kAiMinTransLength, or no number) the box's largest side.
double boxExtentAlong(const AiPoint3D& sides, const AiPoint3D& direction) {
    const double length = aiVecLength(direction);
    if (!(length >= kAiMinTransLength) || !std::isfinite(length))
        return std::max({sides.x, sides.y, sides.z});
    // Sides 2, 4, 6 along (3,4,0) give (6 + 16 + 0) / 5 = 4.4. The absolute values pick the
    // outermost corners whatever the signs of the direction.
    return (std::fabs(direction.x) * sides.x + std::fabs(direction.y) * sides.y + std::fabs(direction.z) * sides.z) /
           length;
}

// The pixels of a view's side the fitted box may take: 1 / scale of them, kAiFitBorderPixels left free on each side
// where the side is more than four times that.
double fitRoom(double pixels, double scale) {
    // 800 pixels at scale 1.25 give 640. At scale 1 the whole side would be used, and then the
    // border is what holds the box off the edge.
    const double room = pixels / scale;
    return pixels > 4.0 * kAiFitBorderPixels ? std::min(room, pixels - 2.0 * kAiFitBorderPixels) : room;
}

} // namespace

// The directions have to be set beforehand, because the extents are measured along them; centre,
// length and depth are replaced.
void aiFitToBox(AiPanShotView3D& view, const AiPoint3D& boxMin, const AiPoint3D& boxMax, int width, int height,
                double scale) {
    view.cenPos = (boxMin + boxMax) * 0.5;
    const AiPoint3D sides(std::max(boxMax.x - boxMin.x, 0.0), std::max(boxMax.y - boxMin.y, 0.0),
                          std::max(boxMax.z - boxMin.z, 0.0));
    // If either side is below 1, both count as one pixel, which avoids a division by zero.
    const double w = width >= 1 && height >= 1 ? width : 1.0;
    const double h = width >= 1 && height >= 1 ? height : 1.0;
    // The greater need of the two extents sets the length. For 10 by 10 on 800 x 400 pixels at
    // scale 1.25, borders aside, across needs 10 * 800 / 640 = 12.5 and up needs 10 * 800 / 320 =
    // 25, so the length is 25.
    double across = boxExtentAlong(sides, view.camViewDir[1]);
    const double up = boxExtentAlong(sides, view.camViewDir[2]);
    if (std::max(across, up) < kAiMinFitLength)
        across = 1.0;
    // The view's width is the length: an extent of e takes e * w / length of the w pixels across.
    const double length = std::max(across * w / fitRoom(w, scale), up * w / fitRoom(h, scale));
    // A min above its max marks a box without content, which gets length 1. The cap keeps the
    // length of a huge box within the upper limit aiCameraDrawable tests.
    const bool empty = boxMin.x > boxMax.x || boxMin.y > boxMax.y || boxMin.z > boxMax.z;
    view.glTransLength = empty ? 1.0 : std::min(length, kAiMaxTransLength);
    // The projection keeps zNearFar view widths in front of the centre and behind it.
    const double depth = kAiFitDepthMargin * 0.5 * boxExtentAlong(sides, view.camViewDir[0]) / view.glTransLength;
    // The depth counts in view widths, so it could only be computed once glTransLength was set. A
    // flat box still gets kAiFitDepth.
    view.zNearFar = std::min(std::max(kAiFitDepth, depth), kAiMaxTransLength);
}
