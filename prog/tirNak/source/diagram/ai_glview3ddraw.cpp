// The 3D canvas's drawing of its six content lists in the normal and flash pass, its texts and its systems.
#include "ai_glhelpers.h"
#include "diagram/ai_gl3dmath.h"
#include "diagram/ai_glview3d.h"
#include "model/ai_seldata.h"
#include "model/tirnak_project.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include <algorithm>

namespace {

// Private ints of the 3D entries.
enum AxisInts {
    // Indexes into an axis entry's m_privInt. In the normal pass a nonzero value shows that part;
    // the flash pass shows all five whatever they hold.
    AxShowPolyLine = 0,
    AxShowPolyPoints = 1,
    AxShowStationPoints = 2,
    AxShowStationSys = 3,
    AxShowStationNames = 4
};
// Index into m_privDouble, not m_privInt: the length drawn for the three axes of each station
// system.
enum AxisDoubles { AxLenSysVec = 1 };
// Segment, group and bridge share the first ten.
enum SketchInts { ShowSurface = 0, ShowFirstKind = 1, ShowGP = 6, ShowTH = 7, ShowBulkHead = 8, ShowCentLine = 9 };
// From slot 10 on the meaning depends on the kind of entry: the cross-section mode is slot 10 for
// a segment, 11 for a group and 12 for a bridge. Each list function must therefore read with its
// own enum.
enum SegmentInts { SegShowCrossSec = 10, SegShowSegSys = 11 };
enum GroupInts { GrpShowTendonLine = 10, GrpShowCrossSec = 11, GrpShowSegSys = 12 };
enum BridgeInts { BrShowTendonLine = 10, BrShowTdCut = 11, BrShowCrossSec = 12, BrShowSegSys = 13 };
// Slot of m_privDouble that sets two lengths in drawSegmentParts: that of the bulkhead line and
// that of the face systems' axes.
enum SketchDoubles { LengthBulkHead = 0 };
enum TableLineInts { TlShowLine = 0, TlShowPoints = 1 };
enum TableLabelInts { TbShowLine = 0, TbShowText = 1 };

const float kSystemGrey = 0.7f;
const float kAiGlFlashColour[3] = {1.0f, 0.2f, 0.2f};
} // namespace

// Which parts of a segment sketch drawSegmentParts draws. Everything starts switched off, so a
// list sets only what its entries offer: segments and groups leave tendonCuts false. The type is
// private to AiGl3D, so the free function fillShow cannot name it and takes it as a template
// argument.
struct AiGl3D::SegmentShow {
    bool outlines = false;
    bool centLine = false;
    bool outlinePoints = false;
    bool kinds[SketchPointKindCount] = {};
    bool topoHints = false;
    bool globals = false;
    bool tendonCuts = false;
    bool bulkHead = false;
    bool segSys = false;
    double lengthBulkHead = 0;
};

// Both branches subtract m_origin, so batched and direct vertices fit the same model-view matrix.
// It also keeps the numbers small: near 5,000,000 a single-precision float steps by 0.5, while a
// point at 5,000,012.5 with the origin at 5,000,000 is passed on as 12.5.
void AiGl3D::vertex(const AiPoint3D& p) {
    if (m_collecting)
        m_batch.vertex(p.x - m_origin.x, p.y - m_origin.y, p.z - m_origin.z);
    else
        glVertex3d(p.x - m_origin.x, p.y - m_origin.y, p.z - m_origin.z);
}

// m_collecting must not change between begin and the matching end, or one half would go to the
// batch and the other to GL.
void AiGl3D::begin(unsigned mode) {
    if (m_collecting)
        m_batch.begin(mode);
    else
        glBegin(mode);
}

void AiGl3D::end() {
    if (m_collecting)
        m_batch.end();
    else
        glEnd();
}

void AiGl3D::colour(const float* rgb) {
    // Remembered in both modes because drawText reads this copy for the content's labels. A label
    // thus gets the colour of the last call made here; a direct glColor call does not reach it.
    std::copy(rgb, rgb + 3, m_labelColour);
    if (m_collecting)
        m_batch.setColour(rgb);
    else
        glColor3fv(rgb);
}

// The content's labels are kept with the display lists, in the colour of what is drawn; the system axes' names
// are black. Each pass draws those that fit after its geometry.
void AiGl3D::drawText(const AiPoint3D& p, const char* text, bool leadingBlank) {
    // A null text adds no label.
    if (!text)
        return;
    const std::string ascii = aiGlLabelText(text, leadingBlank, true);
    // Outside the making of the display lists a text goes to the axis names, which are gathered
    // again in every frame; while they are made it goes to the kept labels of the pass being
    // collected. Nothing is drawn here in either case.
    if (!m_collecting) {
        m_axisLabels.add(p, ascii.c_str(), 0, 0, 0);
        return;
    }
    unsigned char rgb[3];
    aiGlColourBytes(m_labelColour, rgb);
    (m_collectFlash ? m_flashLabels : m_labels).add(p, ascii.c_str(), rgb[0], rgb[1], rgb[2]);
}

// Draws x in red, y in green and z in blue. The current colour is blue afterwards, so a caller
// that goes on drawing in its entry's colour has to set it again.
void AiGl3D::drawLocalSystem(const AiSys3D& system, double length) {
    const AiPoint3D& o = system.m_origin;
    AiPoint3D x;
    // The x direction is derived as y cross z, which completes a right-handed system: (0,1,0) and
    // (0,0,1) give (1,0,0). It has unit length only if y and z are perpendicular unit vectors.
    x.setCross(system.getDirY(), system.getDirZ());
    const AiPoint3D ends[3] = {o + x * length, o + system.getDirY() * length, o + system.getDirZ() * length};
    const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    begin(GL_LINES);
    for (int i = 0; i < 3; ++i) {
        colour(colours[i]);
        vertex(o);
        vertex(ends[i]);
    }
    end();
}

void AiGl3D::drawSurface(const SegmentSketch3D& sketch) {
    // Tested before begin, so a cancelled run leaves no open primitive behind.
    if (!countSegmentDrawn())
        return;
    begin(GL_QUADS);
    for (int s = 0; s < sketch.m_countSubSegs; ++s) {
        const SubSegSketch3D& sub = sketch.m_subSegs[s];
        for (int o = 0; o < sub.m_countOutlines; ++o) {
            const SketchOutline3D& outline = sub.m_outlines[o];
            // Neighbouring edges span one quad between the two faces, so 5 edges give 4 quads, and
            // an outline with fewer than 2 edges gives none. The ring closes only if the last edge
            // repeats the first.
            for (int k = 0; k + 1 < outline.m_countEdges; ++k) {
                const SketchEdge3D& a = outline.m_edges[k];
                const SketchEdge3D& b = outline.m_edges[k + 1];
                // The normal is the cross product of the quad's diagonals, which also works when
                // the four corners are not quite in one plane. For a0 (0,0,0), a1 (1,0,0), b0
                // (0,1,0), b1 (1,1,0), d1 is (-1,1,0), d2 is (1,1,0) and the product is (0,0,2),
                // on the side from which the corners run counterclockwise.
                const AiPoint3D d1 = b.m_point[0] - a.m_point[1];
                const AiPoint3D d2 = b.m_point[1] - a.m_point[0];
                AiPoint3D n;
                n.setCross(d2, d1);
                const double squared = n.dot(n);
                // A quad collapsed to a line or a point has a cross product of about zero;
                // dividing by its length would give infinite or undefined components, so it gets a
                // fixed direction.
                if (squared > 1e-40)
                    n = n * (1.0 / std::sqrt(squared));
                else
                    n.set(1, 0, 0);
                // The mapping's stretch is in the model-view matrix; with the stretch on the normal and
                // GL_NORMALIZE the light falls as on the stretched surface.
                m_batch.setNormal(n.x * m_drawn.m_aspectRatX, n.y * m_drawn.m_aspectRatY, n.z);
                // The corners go round the rim: along edge a, then back along edge b. Taking b's
                // points in the same order as a's would cross the quad over itself.
                vertex(a.m_point[0]);
                vertex(a.m_point[1]);
                vertex(b.m_point[1]);
                vertex(b.m_point[0]);
            }
        }
    }
    end();
}

void AiGl3D::drawSystemAxes() {
    // Only the value 1 shows the axes; any other number hides them.
    if (m_drawn.m_systemVisible != 1)
        return;
    const AiPoint3D o = m_drawn.m_centre;
    const double l = m_drawn.m_transLength * m_drawn.m_systemLength;
    // The centre holds scaled coordinates: the ends are mapped back so that the axes start at the view centre.
    const double ax = m_drawn.m_aspectRatX != 0 ? m_drawn.m_aspectRatX : 1;
    // A ratio of zero counts as 1 so that the division below is defined. With a ratio of 4, a
    // centre held as 20 becomes 5, which the mapping's stretch brings back to 20.
    const double ay = m_drawn.m_aspectRatY != 0 ? m_drawn.m_aspectRatY : 1;
    const AiPoint3D origin(o.x / ax, o.y / ay, o.z);
    const AiPoint3D ends[3] = {origin + AiPoint3D(l, 0, 0), origin + AiPoint3D(0, l, 0), origin + AiPoint3D(0, 0, l)};
    const AIString* names[3] = {&m_drawn.m_nameX, &m_drawn.m_nameY, &m_drawn.m_nameZ};
    glColor3f(0, 0, 0);
    for (int i = 0; i < 3; ++i)
        if (!names[i]->isBlank())
            drawText(ends[i], names[i]->text(), false);
    // Grey is for the lines alone: the names are only gathered by drawText, which makes them black
    // itself.
    glColor3f(kSystemGrey, kSystemGrey, kSystemGrey);
    begin(GL_LINES);
    for (const AiPoint3D& e : ends) {
        vertex(origin);
        vertex(e);
    }
    end();
}

// ---- passes ------------------------------------------------------------------------------------------------------

void AiGl3D::drawScene() {
    glLoadName(0);
    lineWidth(1);
    pointSize(1);
    // All surfaces are drawn first in one lit run, before any line or point of any entry.
    m_batch.setLit(true);
    // The surface loops below read the entries through the records, so they need this test
    // themselves; drawLists makes its own.
    if (m_content.isCurrent()) {
        float pale[3];
        // Shared by the three kinds that have surfaces, which works because ShowSurface is the
        // same slot for all of them. It asks for the normal pass only, so the flash pass adds no
        // surfaces.
        auto surfaces = [&](AiSelDataItem* entry, auto&& each) {
            if (!entry->isDrawnInPass(false) || !entry->m_privInt[ShowSurface])
                return;
            glLoadName(entry->m_pickNumber);
            // Surfaces take a pale form of the entry's colour, while drawLists uses the full
            // colour for the lines of the same entry.
            aiGlPaleColour(entry->m_colour, pale);
            colour(pale);
            each();
        };
        for (const AiGl3DSegmentData* r : m_content.m_segment)
            surfaces(r->m_entry, [&] { drawSurface(r->m_sketch); });
        for (const AiGl3DSegGroupData* r : m_content.m_segGroup)
            surfaces(r->m_entry, [&] {
                for (int i = 0; i < r->m_sketch.m_maxSegment; ++i)
                    drawSurface(r->m_sketch.m_segmentSketches[i]);
            });
        for (const AiGl3DBridgeData* r : m_content.m_bridge)
            surfaces(r->m_entry, [&] {
                for (int g = 0; g < r->m_sketch.m_maxSegGroup; ++g) {
                    const SegGroupSketch3D& group = r->m_sketch.m_segGroupSketches[g];
                    for (int i = 0; i < group.m_maxSegment; ++i)
                        drawSurface(group.m_segmentSketches[i]);
                }
            });
    }
    // Lines and points set no normal of their own; left lit, they would be shaded with the normal
    // of the last quad.
    m_batch.setLit(false);
    drawLists(false);
    pointSize(1);
    lineWidth(1);
    // Resets the selection name, so that what is drawn next is not attributed to the last entry.
    glLoadName(0);
}

void AiGl3D::drawLists(bool flash) {
    // Records point at the entries they were built from: once one of those was deleted, nothing is read.
    if (!m_content.isCurrent())
        return;
    // Labels are gathered in this same order, since the lists call drawText as they go.
    drawAxisList(flash);
    drawSegmentList(flash);
    drawSegGroupList(flash);
    drawBridgeList(flash);
    drawTableLineList(flash);
    drawTableLabelList(flash);
}

void AiGl3D::drawChain(const AiPointChain& chain) {
    // A strip needs two points; a chain that is empty, has one point or is not 3D is skipped, so
    // callers need no test of their own.
    if (!chain.is3D() || chain.count() < 2)
        return;
    begin(GL_LINE_STRIP);
    for (int i = 0; i < chain.count(); ++i)
        vertex(chain.m_points3D[i]);
    end();
}

// Leaves the point size at kPointSize, as do drawOutlinePoints and drawTendons. The caller resets
// it, or the next drawing of points sets its own.
void AiGl3D::drawNamedPoints(const AiNamedPoint3DList& points) {
    pointSize(kPointSize);
    begin(GL_POINTS);
    for (const AiNamedPoint3D& p : points)
        vertex(p);
    end();
    for (const AiNamedPoint3D& p : points)
        drawText(p, p.m_name.text(), true);
}

void AiGl3D::drawAxisList(bool flash) {
    for (const AiGl3DAxisData* r : m_content.m_axis) {
        if (!aiGlBeginRecord(r->m_entry, flash))
            continue;
        colour(flash ? kAiGlFlashColour : r->m_entry->m_colour);
        const int* show = r->m_entry->m_privInt;
        const AxisSketch3D& s = r->m_sketch;
        lineWidth(1);
        if (flash || show[AxShowPolyLine])
            drawChain(s.m_chain);
        // The points are read directly here, so the 3D test that drawChain makes for itself is
        // repeated. A chain with a single point shows up here although it has no line.
        if ((flash || show[AxShowPolyPoints]) && s.m_chain.is3D()) {
            pointSize(kPointSize);
            begin(GL_POINTS);
            for (int i = 0; i < s.m_chain.count(); ++i)
                vertex(s.m_chain.m_points3D[i]);
            end();
            pointSize(1);
        }
        if (flash || show[AxShowStationSys]) {
            for (const AiNamedSys3D& station : s.m_systems)
                drawLocalSystem(station, r->m_entry->m_privDouble[AxLenSysVec]);
            // drawLocalSystem left blue as the current colour; without this the station points and
            // names below would be blue too.
            colour(flash ? kAiGlFlashColour : r->m_entry->m_colour);
        }
        if (flash || show[AxShowStationPoints]) {
            pointSize(kPointSize);
            begin(GL_POINTS);
            for (const AiNamedSys3D& station : s.m_systems)
                vertex(station.m_origin);
            end();
            pointSize(1);
        }
        if (flash || show[AxShowStationNames])
            for (const AiNamedSys3D& station : s.m_systems)
                if (!station.m_name.isBlank()) {
                    // The blank is put in by hand, hence the false for leadingBlank.
                    AIString name(" ");
                    name.append(station.m_name);
                    drawText(station.m_origin, name.text(), false);
                }
    }
}

void AiGl3D::drawOutlines(const SegmentSketch3D& sketch) {
    for (int s = 0; s < sketch.m_countSubSegs; ++s) {
        const SubSegSketch3D& sub = sketch.m_subSegs[s];
        for (int o = 0; o < sub.m_countOutlines; ++o) {
            const SketchOutline3D& outline = sub.m_outlines[o];
            // One strip per face; the lines joining the two faces are not drawn.
            for (int face = 0; face < 2; ++face) {
                begin(GL_LINE_STRIP);
                for (int k = 0; k < outline.m_countEdges; ++k)
                    vertex(outline.m_edges[k].m_point[face]);
                end();
            }
        }
    }
}

void AiGl3D::drawOutlinePoints(const SegmentSketch3D& sketch) {
    pointSize(kPointSize);
    begin(GL_POINTS);
    for (int s = 0; s < sketch.m_countSubSegs; ++s) {
        const SubSegSketch3D& sub = sketch.m_subSegs[s];
        for (int o = 0; o < sub.m_countOutlines; ++o)
            for (int k = 0; k < sub.m_outlines[o].m_countEdges; ++k) {
                vertex(sub.m_outlines[o].m_edges[k].m_point[0]);
                vertex(sub.m_outlines[o].m_edges[k].m_point[1]);
            }
    }
    end();
}

void AiGl3D::drawTendons(const AiNamedChain3DList& tendons) {
    for (const AiNamedChain3D& t : tendons)
        drawChain(t.m_chain);
    // The named points of the tendons are drawn as points only; their names are not shown.
    pointSize(kPointSize);
    begin(GL_POINTS);
    for (const AiNamedChain3D& t : tendons)
        for (const AiNamedPoint3D& p : t.m_namedPoints)
            vertex(p);
    end();
}

// The parts of one segment sketch in the order of the segment list; `colour` is the pass colour, restored after
// the parts drawn in colours of their own.
void AiGl3D::drawSegmentParts(const SegmentSketch3D& sketch, const SegmentShow& show, const float* colour) {
    // A segment whose surface is shown is counted there and again here, and once more if it is
    // drawn in the flash pass, so a progress total has to allow for each of these calls.
    if (!countSegmentDrawn())
        return;
    if (show.outlines)
        drawOutlines(sketch);
    // One separate line per subsegment, from its point on face 0 to its point on face 1.
    if (show.centLine) {
        begin(GL_LINES);
        for (int s = 0; s < sketch.m_countSubSegs; ++s) {
            vertex(sketch.m_subSegs[s].m_facePoint[0]);
            vertex(sketch.m_subSegs[s].m_facePoint[1]);
        }
        end();
    }
    if (show.outlinePoints)
        drawOutlinePoints(sketch);
    for (int kind = 0; kind < SketchPointKindCount; ++kind)
        if (show.kinds[kind])
            for (int s = 0; s < sketch.m_countSubSegs; ++s)
                for (int face = 0; face < 2; ++face)
                    drawNamedPoints(sketch.m_subSegs[s].m_facePoints[face][kind]);
    if (show.globals) {
        for (int l = 0; l < SketchGlobalListCount; ++l)
            drawNamedPoints(sketch.m_globalItems[l]);
        begin(GL_LINES);
        // Lists from 1 on hold their points in pairs, each joined by a line; list 0 gets points
        // and names only.
        for (int l = 1; l < SketchGlobalListCount; ++l) {
            const AiNamedPoint3DList& list = sketch.m_globalItems[l];
            const AiNamedPoint3D* previous = nullptr;
            int i = 0;
            for (const AiNamedPoint3D& p : list) {
                // True for the second point of each pair: points 0 and 1 are joined, then 2 and 3,
                // but not 1 and 2. With five points the last stays without a line, and previous is
                // never null when it is read.
                if (i++ % 2 == 1) {
                    vertex(*previous);
                    vertex(p);
                }
                previous = &p;
            }
        }
        end();
    }
    if (show.topoHints)
        for (int face = 0; face < 2; ++face)
            drawNamedPoints(sketch.m_topoHints[face]);
    if (show.tendonCuts)
        for (int s = 0; s < sketch.m_countSubSegs; ++s)
            for (int face = 0; face < 2; ++face)
                drawNamedPoints(sketch.m_subSegs[s].m_tendonCuts[face]);
    // Undoes the size left by the point drawing above, whichever of those parts were shown.
    pointSize(1);
    if (show.bulkHead) {
        lineWidth(3);
        float highlight[3];
        aiGlHighlightColour(colour, highlight);
        // The parameter named colour hides the method, so the method is reached through this.
        this->colour(highlight);
        begin(GL_LINES);
        // Only a face with its flag set gets a line. From point (10,0,3) in direction (0,1,0) with
        // length 2.5 it runs to (10,2.5,3).
        for (int face = 0; face < 2; ++face)
            if (sketch.m_faceFlag[face]) {
                vertex(sketch.m_bulkPoint[face]);
                vertex(sketch.m_bulkPoint[face] + sketch.m_bulkDir[face] * show.lengthBulkHead);
            }
        end();
        // Width and colour go back to the pass's values, because the next segment's outlines are
        // drawn without setting either.
        lineWidth(1);
        this->colour(colour);
    }
    if (show.segSys) {
        lineWidth(1);
        for (int face = 0; face < 2; ++face)
            drawLocalSystem(sketch.m_faceSys[face], show.lengthBulkHead);
        this->colour(colour);
    }
}

namespace {

// What a segment, group or bridge entry shows of each segment sketch; the flash pass always shows outlines,
// centre lines, tendons and outline points.
template <class Show>
void fillShow(Show& s, const AiSelDataItem* entry, bool flash, int crossSecLines, int outlinePoints) {
    // tendonCuts and segSys are not filled here, as their slots differ by kind; the lists set them
    // afterwards. Tendon lines are drawn by the lists themselves.
    const int* v = entry->m_privInt;
    s.outlines = flash || crossSecLines;
    s.centLine = flash || v[ShowCentLine];
    s.outlinePoints = flash || outlinePoints;
    // The point kinds take consecutive slots from 1 on; more than five of them would run into
    // ShowGP at 6. Unlike the outlines, they follow the entry's settings in the flash pass too.
    for (int k = 0; k < SketchPointKindCount; ++k)
        s.kinds[k] = v[ShowFirstKind + k] != 0;
    s.topoHints = v[ShowTH] != 0;
    s.globals = v[ShowGP] != 0;
    s.bulkHead = v[ShowBulkHead] != 0;
    s.lengthBulkHead = entry->m_privDouble[LengthBulkHead];
}

} // namespace

void AiGl3D::drawSegmentList(bool flash) {
    for (const AiGl3DSegmentData* r : m_content.m_segment) {
        if (!aiGlBeginRecord(r->m_entry, flash))
            continue;
        colour(flash ? kAiGlFlashColour : r->m_entry->m_colour);
        const int* v = r->m_entry->m_privInt;
        // Made anew for each record, so no option carries over from the entry before.
        SegmentShow show;
        fillShow(show, r->m_entry, flash, aiDisplayModeHasLines(v[SegShowCrossSec]),
                 aiDisplayModeHasPoints(r->m_entry->m_viewState));
        show.segSys = v[SegShowSegSys] != 0;
        lineWidth(1);
        drawSegmentParts(r->m_sketch, show, flash ? kAiGlFlashColour : r->m_entry->m_colour);
    }
}

void AiGl3D::drawSegGroupList(bool flash) {
    for (const AiGl3DSegGroupData* r : m_content.m_segGroup) {
        if (!aiGlBeginRecord(r->m_entry, flash))
            continue;
        // Has to come before the local variable colour is declared below, which hides the method
        // for the rest of the loop body; drawBridgeList has the same order.
        colour(flash ? kAiGlFlashColour : r->m_entry->m_colour);
        const int* v = r->m_entry->m_privInt;
        SegmentShow show;
        fillShow(show, r->m_entry, flash, aiDisplayModeShown(v[GrpShowCrossSec]),
                 aiDisplayModeHasPoints(r->m_entry->m_viewState));
        show.segSys = v[GrpShowSegSys] != 0;
        const float* colour = flash ? kAiGlFlashColour : r->m_entry->m_colour;
        lineWidth(1);
        // The tendons belong to the whole group, so they are drawn once here and not with each
        // segment.
        if (flash || v[GrpShowTendonLine])
            drawTendons(r->m_sketch.m_polylines);
        for (int i = 0; i < r->m_sketch.m_maxSegment; ++i)
            drawSegmentParts(r->m_sketch.m_segmentSketches[i], show, colour);
    }
}

void AiGl3D::drawBridgeList(bool flash) {
    for (const AiGl3DBridgeData* r : m_content.m_bridge) {
        if (!aiGlBeginRecord(r->m_entry, flash))
            continue;
        colour(flash ? kAiGlFlashColour : r->m_entry->m_colour);
        const int* v = r->m_entry->m_privInt;
        SegmentShow show;
        // Lines and points both come from the one cross-section mode here, whereas segments and
        // groups take their points from m_viewState.
        fillShow(show, r->m_entry, flash, aiDisplayModeHasLines(v[BrShowCrossSec]),
                 aiDisplayModeHasPoints(v[BrShowCrossSec]));
        show.tendonCuts = v[BrShowTdCut] != 0;
        show.segSys = v[BrShowSegSys] != 0;
        const float* colour = flash ? kAiGlFlashColour : r->m_entry->m_colour;
        lineWidth(1);
        if (flash || v[BrShowTendonLine])
            drawTendons(r->m_sketch.m_polylines);
        for (int g = 0; g < r->m_sketch.m_maxSegGroup; ++g) {
            const SegGroupSketch3D& group = r->m_sketch.m_segGroupSketches[g];
            for (int i = 0; i < group.m_maxSegment; ++i)
                drawSegmentParts(group.m_segmentSketches[i], show, colour);
        }
    }
}

void AiGl3D::drawTableLineList(bool flash) {
    for (const AiGl3DTableLineData* r : m_content.m_tableLine) {
        if (!aiGlBeginRecord(r->m_entry, flash))
            continue;
        colour(flash ? kAiGlFlashColour : r->m_entry->m_colour);
        const int* v = r->m_entry->m_privInt;
        if (flash || v[TlShowLine]) {
            // Widths below 1 are raised to 1: an entry with 0.25 is drawn at 1, one with 3 at 3.
            lineWidth(std::max(r->m_entry->m_lineWidth, 1.0));
            for (const AiPointChain& line : r->m_lines)
                drawChain(line);
            lineWidth(1);
        }
        if (flash || v[TlShowPoints]) {
            pointSize(kPointSize);
            // One primitive takes the points of all chains, including chains with a single point,
            // for which drawChain draws nothing.
            begin(GL_POINTS);
            for (const AiPointChain& line : r->m_lines)
                if (line.is3D())
                    for (int i = 0; i < line.count(); ++i)
                        vertex(line.m_points3D[i]);
            end();
            pointSize(1);
        }
    }
}

void AiGl3D::drawTableLabelList(bool flash) {
    for (const AiGl3DTableLabelData* r : m_content.m_tableLabel) {
        if (!aiGlBeginRecord(r->m_entry, flash))
            continue;
        colour(flash ? kAiGlFlashColour : r->m_entry->m_colour);
        const int* v = r->m_entry->m_privInt;
        // Only the value 1 counts as on for the table labels, unlike the other lists, where any
        // nonzero flag does.
        if (flash || v[TbShowText] == 1)
            for (const AiNamedPoint3D& label : r->m_labels) {
                AIString text(" ");
                text.append(label.m_name);
                drawText(label, text.text(), false);
            }
        // Despite its name, this slot switches points at the label positions; no line is drawn.
        if (flash || v[TbShowLine] == 1) {
            pointSize(kPointSize);
            begin(GL_POINTS);
            for (const AiNamedPoint3D& label : r->m_labels)
                vertex(label);
            end();
            pointSize(1);
        }
    }
}
