// tirNak's diagrams' references: the whole geometry a diagram shows, built from the project's items (a 3D diagram's
// bridge and axis) or from a plan's model (its joints and their names), names as the stroke font's lines, in one
// vertex buffer, and the matrices that map it as the view's records say; shared by the diagrams' benchmarks on a bare
// canvas and those in the main window.
#ifndef VELTRIX_BENCH_TN_BENCH_VIEWS_H
#define VELTRIX_BENCH_TN_BENCH_VIEWS_H

#include "ai_glhelpers.h"
#include "ai_glstroketext.h"
#include "axis/biaxis.h"
#include "bench_glframe.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_bridgegen.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/proj_baseitem.h"
#include "model/sketch3d.h"
#include "model/tirnak_project.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tnbench {

// The generated bridge of n segments in groups of 25 with its automatic 3D diagram ("Bridge default 3D").
inline void makeDiagramBridge(TirNakProject& project, int segments) {
    TNBridgeGenLayout layout;
    layout.segments = segments;
    layout.groupSize = 25;
    ProjBaseItem* bridge = tnGenBridgeProject(project, layout);
    project.newAutoDiagram3D(bridge, 0);
}

// A plan's model: n joints three units apart on a gentle curve and their names "J1" ...
inline void makePlanJoints(int joints, std::vector<AiPoint2D>& points, std::vector<AIString>& names) {
    const double radius = 3.0 * joints;
    for (int i = 0; i < joints; ++i) {
        const double a = 3.0 * i / radius;
        points.emplace_back(radius * std::sin(a), radius * (1 - std::cos(a)));
        names.push_back(("J" + std::to_string(i + 1)).c_str());
    }
}

// The diagrams' names as GLUT's Roman stroke font draws them (the 3D diagram's labels), laid out as lines in the
// plane of the screen at the camera the view was fitted to, each name at the size the view gives it: part of the
// whole geometry like any line. A GL context must be current (the font's lines are read through it).
struct NameLines {
    // Appends the lines of `text` (a blank before it, as the views write a point's name) at `at`; `toModel` turns an
    // offset in stroke-font units along the screen (right, up) into one in the model's coordinates.
    template <class ToModel>
    void add(VtWholeGeometry& whole, const AiPoint3D& at, const char* text, const unsigned char* rgb,
             const ToModel& toModel) {
        AiGlStrokeTexts strokes;
        if (!strokes.add(0, 0, 0, 1, text, true)) {
            unread = true;
            return;
        }
        const std::vector<float>& l = strokes.lines();
        for (std::size_t i = 0; i + 5 < l.size(); i += 6) {
            whole.line(at + toModel(l[i], l[i + 1]), at + toModel(l[i + 3], l[i + 4]), rgb);
        }
        ++names;
    }
    int names = 0;
    bool unread = false; // the context reported no font lines: the names are missing from the reference
};

// The matrices of tirNak's 3D diagram under its camera record, for geometry relative to (ox, oy, oz): an orthographic
// camera one unit wide looking along -dir[0] with dir[2] up, a point drawn at (p stretched by the aspect ratios -
// centre) / width. Computed here from the record, as the view's own mapping is not what is measured against. The
// surfaces go a little behind the lines and points on them (and the names at those), as the view draws them.
inline void diagramCameraMatrices(const AiViewParam3D& cam, int w, int h, double ox, double oy, double oz) {
    const double aspect = double(std::max(h, 1)) / std::max(w, 1);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -0.5 * aspect, 0.5 * aspect, -cam.m_zNearFar, cam.m_zNearFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // gluLookAt from the origin toward -dir[0], dir[2] up (the programs link no GLU).
    AiPoint3D f = cam.m_dir[0] * -1.0, r, u;
    aiNormalize3D(f);
    r.setCross(f, cam.m_dir[2]);
    aiNormalize3D(r);
    u.setCross(r, f);
    const GLdouble look[16] = {r.x, u.x, -f.x, 0, r.y, u.y, -f.y, 0, r.z, u.z, -f.z, 0, 0, 0, 0, 1};
    glMultMatrixd(look);
    const double t = cam.m_transLength;
    glScaled(1.0 / t, 1.0 / t, 1.0 / t);
    glTranslated(ox * cam.m_aspectRatX - cam.m_centre.x, oy * cam.m_aspectRatY - cam.m_centre.y, oz - cam.m_centre.z);
    glScaled(cam.m_aspectRatX, cam.m_aspectRatY, 1.0);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
}

// Show switches of the diagram's entries, by their index in the entry (the kinds' vocabulary of the selection data).
enum BridgeShow {
    Br_Surface = 0,
    Br_FirstKind = 1, // C, X, R, S, T points: 1 to 5
    Br_Globals = 6,
    Br_TopoHints = 7,
    Br_BulkHead = 8,
    Br_CentLine = 9,
    Br_TendonLine = 10,
    Br_TendonCuts = 11,
    Br_CrossSec = 12,
    Br_SegSys = 13
};
enum AxisShow { Ax_Line = 0, Ax_Points = 1, Ax_StationPoints = 2, Ax_StationSys = 3, Ax_StationNames = 4 };
enum { Br_LengthBulkHead = 0, Ax_Resolution = 0, Ax_LengthSys = 1 };

// The whole 3D geometry of the diagram's entries, from the project's items (the bridge's sketch and the axis's):
// every segment's surfaces, cross-section edges and centre line, its points with their names, bulkheads, systems,
// the tendons; the axis's line, its stations, their systems and names; as the entries' switches show them.
struct Whole3D {
    Whole3D(VtWholeGeometry& whole, const AiViewParam3D& cam, int width)
        : whole(whole), cam(cam), unitsToGl(aiGlutFontScale() * kTextScale / width) {}

    // An offset of the screen (stroke units right and up) in model coordinates at the camera.
    AiPoint3D toModel(double right, double up) const {
        const AiPoint3D gl = (cam.m_dir[1] * right + cam.m_dir[2] * up) * (unitsToGl * cam.m_transLength);
        return AiPoint3D(gl.x / cam.m_aspectRatX, gl.y / cam.m_aspectRatY, gl.z);
    }
    void name(const AiPoint3D& at, const AIString& text, const unsigned char* rgb) {
        if (!text.isBlank())
            names.add(whole, at, text.text(), rgb, [this](double right, double up) { return toModel(right, up); });
    }
    void namedPoints(const AiNamedPoint3DList& points, const unsigned char* rgb, bool named = true) {
        for (const AiNamedPoint3D& p : points) {
            whole.point(AiPoint3D(p.x, p.y, p.z), rgb);
            if (named)
                name(AiPoint3D(p.x, p.y, p.z), p.m_name, rgb);
        }
    }
    void chain(const AiPointChain& c, const unsigned char* rgb) {
        if (!c.is3D())
            return;
        for (int i = 0; i + 1 < c.count(); ++i)
            whole.line(c.m_points3D[i], c.m_points3D[i + 1], rgb);
    }
    void system(const AiSys3D& s, double length) {
        static const unsigned char axes[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        AiPoint3D x;
        x.setCross(s.getDirY(), s.getDirZ());
        const AiPoint3D dirs[3] = {x, s.getDirY(), s.getDirZ()};
        for (int i = 0; i < 3; ++i)
            whole.line(s.m_origin, s.m_origin + dirs[i] * length, axes[i]);
    }

    void segment(const SegmentSketch3D& sketch, const AiSelDataItem& entry, const unsigned char* rgb,
                 const unsigned char* pale) {
        const int* v = entry.m_privInt;
        for (int s = 0; s < sketch.m_countSubSegs; ++s) {
            const SubSegSketch3D& sub = sketch.m_subSegs[s];
            for (int o = 0; o < sub.m_countOutlines; ++o) {
                const SketchOutline3D& outline = sub.m_outlines[o];
                for (int k = 0; k < outline.m_countEdges; ++k) {
                    const SketchEdge3D& a = outline.m_edges[k];
                    if (k + 1 < outline.m_countEdges) {
                        const SketchEdge3D& b = outline.m_edges[k + 1];
                        if (v[Br_Surface]) {
                            whole.triangle(a.m_point[0], a.m_point[1], b.m_point[1], pale);
                            whole.triangle(a.m_point[0], b.m_point[1], b.m_point[0], pale);
                        }
                        if (aiDisplayModeHasLines(v[Br_CrossSec]))
                            for (int f = 0; f < 2; ++f)
                                whole.line(a.m_point[f], b.m_point[f], rgb);
                    }
                    if (aiDisplayModeHasPoints(v[Br_CrossSec]))
                        for (int f = 0; f < 2; ++f)
                            whole.point(a.m_point[f], rgb);
                }
            }
            if (v[Br_CentLine])
                whole.line(sub.m_facePoint[0], sub.m_facePoint[1], rgb);
            for (int kind = 0; kind < SketchPointKindCount; ++kind)
                if (v[Br_FirstKind + kind])
                    for (int f = 0; f < 2; ++f)
                        namedPoints(sub.m_facePoints[f][kind], rgb);
            if (v[Br_TendonCuts])
                for (int f = 0; f < 2; ++f)
                    namedPoints(sub.m_tendonCuts[f], rgb);
        }
        if (v[Br_Globals]) {
            for (int l = 0; l < SketchGlobalListCount; ++l) {
                namedPoints(sketch.m_globalItems[l], rgb);
                // The line points come in pairs, each pair a line.
                const AiNamedPoint3D* before = nullptr;
                int i = 0;
                for (const AiNamedPoint3D& p : sketch.m_globalItems[l]) {
                    if (l > 0 && i++ % 2 == 1)
                        whole.line(AiPoint3D(before->x, before->y, before->z), AiPoint3D(p.x, p.y, p.z), rgb);
                    before = &p;
                }
            }
        }
        if (v[Br_TopoHints])
            for (int f = 0; f < 2; ++f)
                namedPoints(sketch.m_topoHints[f], rgb);
        for (int f = 0; f < 2; ++f) {
            if (v[Br_BulkHead] && sketch.m_faceFlag[f])
                whole.line(sketch.m_bulkPoint[f],
                           sketch.m_bulkPoint[f] + sketch.m_bulkDir[f] * entry.m_privDouble[Br_LengthBulkHead], rgb);
            if (v[Br_SegSys])
                system(sketch.m_faceSys[f], entry.m_privDouble[Br_LengthBulkHead]);
        }
    }

    void bridge(const BridgeSketch3D& sketch, const AiSelDataItem& entry) {
        unsigned char rgb[3], pale[3];
        for (int i = 0; i < 3; ++i) {
            rgb[i] = static_cast<unsigned char>(255 * entry.m_colour[i]);
            pale[i] = static_cast<unsigned char>(255 * (1 + entry.m_colour[i]) / 2);
        }
        if (entry.m_privInt[Br_TendonLine])
            for (const AiNamedChain3D& t : sketch.m_polylines) {
                chain(t.m_chain, rgb);
                namedPoints(t.m_namedPoints, rgb, false);
            }
        for (int g = 0; g < sketch.m_maxSegGroup; ++g)
            for (int i = 0; i < sketch.m_segGroupSketches[g].m_maxSegment; ++i)
                segment(sketch.m_segGroupSketches[g].m_segmentSketches[i], entry, rgb, pale);
    }

    void axis(const AxisSketch3D& sketch, const AiSelDataItem& entry) {
        unsigned char rgb[3];
        for (int i = 0; i < 3; ++i)
            rgb[i] = static_cast<unsigned char>(255 * entry.m_colour[i]);
        const int* v = entry.m_privInt;
        if (v[Ax_Line])
            chain(sketch.m_chain, rgb);
        if (v[Ax_Points] && sketch.m_chain.is3D())
            for (int i = 0; i < sketch.m_chain.count(); ++i)
                whole.point(sketch.m_chain.m_points3D[i], rgb);
        for (const AiNamedSys3D& station : sketch.m_systems) {
            if (v[Ax_StationSys])
                system(station, entry.m_privDouble[Ax_LengthSys]);
            if (v[Ax_StationPoints])
                whole.point(station.m_origin, rgb);
            if (v[Ax_StationNames])
                name(station.m_origin, station.m_name, rgb);
        }
    }

    // The view's names: this many stroke units to a device pixel per GLUT font scale.
    static constexpr double kTextScale = 0.07;
    VtWholeGeometry& whole;
    const AiViewParam3D& cam;
    const double unitsToGl;
    NameLines names;
    int unknownEntries = 0;
};

// The whole 3D geometry of the diagram's entries (`list`) from the project's items they name, as the view shows them
// at the camera `view` in a canvas `width` pixels wide; the names counted into *names (when given). With a GL context
// current (the names' font is read through it). False when an entry or a name is missing from it.
inline bool addDiagram3DGeometry(VtWholeGeometry& whole, const AiSelDataAll& list, TirNakProject& p,
                                 const AiViewParam3D& view, int width, int* names = nullptr) {
    Whole3D w(whole, view, width);
    for (int i = 0; i < list.m_count; ++i) {
        const AiSelDataItem& entry = *list.m_items[i];
        if (!entry.isDrawnInPass(false))
            continue;
        if (entry.m_kind == AiSelDataType_Bridge3D) {
            const ProjBaseItem* item = p.getBaseItem(ProjBaseItem_Bridges, entry.m_privString[0]);
            if (item && item->m_biBridges)
                w.bridge(item->m_biBridges->m_bridgeSketch3D, entry);
        } else if (entry.m_kind == AiSelDataType_Axis3D) {
            AIString name(entry.m_privString[0]), side;
            const bool withSide = aiSplitItemPair(entry.m_privString[0], &name, &side);
            const ProjBaseItem* item = p.getBaseItem(ProjBaseItem_Axis, name);
            if (!item || !item->m_biAxis)
                continue;
            AxisSketch3D sketch;
            const double resolution = entry.m_privDouble[Ax_Resolution];
            if (withSide)
                item->m_biAxis->buildSideAxisSketch3D(&sketch, side, resolution);
            else
                item->m_biAxis->buildAxisSketch3D(&sketch, resolution);
            w.axis(sketch, entry);
        } else {
            ++w.unknownEntries;
        }
    }
    if (names)
        *names = w.names.names;
    return !w.names.unread && w.unknownEntries == 0;
}

// The matrices of tirNak's 2D plan under its view record, for geometry relative to (ox, oy): one unit across the
// window, x stretched by the aspect ratio, y turned over where the record says so, both taken from the centre and
// scaled. Computed here from the record, as the view's own mapping is not what is measured against.
inline void planCameraMatrices(const Perspect2D& cam, int w, int h, double ox, double oy) {
    const double aspect = double(std::max(h, 1)) / std::max(w, 1);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -0.5 * aspect, 0.5 * aspect, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double flip = cam.m_inverseY == 1 ? -1 : 1;
    glScaled(cam.m_scale, cam.m_scale, 1);
    glTranslated(ox * cam.m_aspectRatX - cam.m_cenX, flip * oy - cam.m_cenY, 0);
    glScaled(cam.m_aspectRatX, flip, 1);
}

// The height of the 2D view's label font, in pixels.
constexpr double kPlanNamePixels = 12.0;

// A plan's line through its joints, the joints and their names, as its line and label entries show them; the names as
// high as the view's label font (kPlanNamePixels) in the plane at the view `view` in a canvas `width` pixels wide.
// With a GL context current (the names' font is read through it). False when a name is missing from it.
inline bool addPlanGeometry(VtWholeGeometry& whole, const std::vector<AiPoint2D>& points,
                            const std::vector<AIString>& names, const AiSelDataItem& line, const AiSelDataItem& label,
                            const Perspect2D& view, double width) {
    auto rgbOf = [](const AiSelDataItem& e, unsigned char* rgb) {
        for (int i = 0; i < 3; ++i)
            rgb[i] = static_cast<unsigned char>(255 * e.m_colour[i]);
    };
    unsigned char lineRgb[3], labelRgb[3];
    rgbOf(line, lineRgb);
    rgbOf(label, labelRgb);
    auto at = [](const AiPoint2D& p) { return AiPoint3D(p.x, p.y, 0); };
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (line.m_privInt[0] && i + 1 < n)
            whole.line(at(points[i]), at(points[i + 1]), lineRgb);
        if (line.m_privInt[1])
            whole.point(at(points[i]), lineRgb);
    }
    const double pixels = kPlanNamePixels / (AiGlStrokeTexts::kAscent + AiGlStrokeTexts::kDescent);
    const double flip = view.m_inverseY == 1 ? -1 : 1;
    auto toModel = [&](double right, double up) {
        return AiPoint3D(right * pixels / (width * view.m_scale * view.m_aspectRatX),
                         flip * up * pixels / (width * view.m_scale), 0);
    };
    NameLines lines;
    if (label.m_privInt[1])
        for (std::size_t i = 0; i < n && i < names.size(); ++i)
            lines.add(whole, at(points[i]), names[i].text(), labelRgb, toModel);
    return !lines.unread;
}

} // namespace tnbench

#endif
