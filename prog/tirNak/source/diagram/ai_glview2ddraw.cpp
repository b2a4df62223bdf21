// The eight content lists of the 2D canvas in the normal and the flash pass: which parts of a record its show
// options switch on, with which primitive, width, stipple, point size and symbol.
#include "ai_glhelpers.h"
#include "diagram/ai_gl2dmath.h"
#include "diagram/ai_glcontent.h"
#include "diagram/ai_glview2d.h"
#include "diagram/ai_strokefont.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/tirnak_project.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include <algorithm>
#include <cmath>

namespace {

// Private values of the entries, by kind.
enum AxisInts {
    // The values index m_privInt of an entry, and what a slot means depends on the entry's kind:
    // slot 2 is ShowKneeLine for plan and elevation axes but ShowStation for the side and
    // parameter lists. Changing a number here changes which stored option is read. ShowPolyLine
    // and ShowPolyPoints also serve the side and parameter lists.
    ShowPolyLine = 0,
    ShowPolyPoints = 1,
    ShowKneeLine = 2,
    ShowKneePoints = 3,
    ShowKneeSymb = 4,
    ShowStationPonts = 5
};
// Index into m_privDouble; slot 1 is read as SysLength when the entry belongs to the side list.
enum AxisDoubles { SymbolSizeAxis = 1 };
enum SideInts { ShowStation = 2 };
enum SideDoubles { SysLength = 1 };
// ShowCPoints is the first of five consecutive slots, 1 to 5, one for each flag of a point;
// drawFlaggedPoints reads ShowCPoints + f, so the slots must stay adjacent and in the order of
// kFlagSymbols, with ShowOutline following at 6.
enum CrossSecInts { ShowAllPNames = 0, ShowCPoints = 1, ShowOutline = 6, ShowAuxline = 7, ShowTopoHints = 8 };
enum CrossSecDoubles { SymbolSizeCrossSec = 0 };
enum TableLineInts { ShowLine = 0, ShowPoints = 1 };
enum TableLabelInts { ShowLabelLine = 0, ShowText = 1 };

// Symbol kinds of the flagged cross-section points: C, X, R, S, T.
const int kFlagSymbols[5] = {1, 2, 3, 5, 4};
// Pixel size of topology triangles; the name of the centre node.
const double kTopoHintPixels = 8.0;
const char* const kCentreNodeName = "Cent";

// A show option as the pass sees it: in the flash pass every option counts as set.
bool shown(const AiSelDataItem* entry, int index, bool flash) {
    // The flash test comes first, so the stored option is not read at all in the flash pass.
    return flash || entry->m_privInt[index] != 0;
}

} // namespace

void AiGl2D::drawPolyline(const AiPointChain& chain) {
    // A strip needs two points; leaving before begin() means no empty primitive is opened for a
    // chain without 2D points.
    if (!chain.m_points2D || chain.count() < 2)
        return;
    begin(GL_LINE_STRIP);
    for (int i = 0; i < chain.count(); ++i)
        vertex(chain.m_points2D[i].x, chain.m_points2D[i].y);
    end();
}

void AiGl2D::drawPoints(const AiPointChain& chain) {
    // Unlike a polyline, a single point is enough here.
    if (!chain.m_points2D || chain.count() < 1)
        return;
    begin(GL_POINTS);
    for (int i = 0; i < chain.count(); ++i)
        vertex(chain.m_points2D[i].x, chain.m_points2D[i].y);
    end();
}

// The content passes keep their labels with the display lists, drawn after the geometry; the raster's and the print
// frame's are drawn at once.
void AiGl2D::drawText(double x, double y, const char* text) {
    if (!text)
        return;
    const std::string ascii = aiGlLabelText(text, false, false);
    if (m_collecting) {
        // The colour is stored with the label as bytes, because by the time the label is drawn
        // m_colour may already belong to another record.
        unsigned char rgb[3];
        aiGlColourBytes(m_colour, rgb);
        (m_collectFlash ? m_flashLabels : m_labels).add(AiPoint2D(x, y), ascii.c_str(), rgb[0], rgb[1], rgb[2]);
        return;
    }
    void* const font = aiGlScaledBitmapFont(m_pixelScale, nullptr);
    // OpenGL drops a bitmap whose raster position lies outside the clip volume, so a text whose
    // anchor is out of view vanishes as a whole. The raster position also latches the current
    // colour, which therefore has to be set beforehand.
    glRasterPos2d(m_view->toGlX(x), m_view->toGlY(y));
    m_glyphs.draw(font, false, ascii);
}

void AiGl2D::drawSymbol(double x, double y, int kind, double size) {
    // The comparison is written negated so that a NaN aspect ratio is rejected along with one too
    // near zero; both would spoil the division below. A negative kind draws nothing.
    if (kind < 0 || !(std::fabs(m_view->m_aspectRatX) >= kAiMinAspectRatX))
        return;
    int w = 0, h = 0;
    clientSize(w, h);
    const double r = aiSymbolRadius(*m_view, w, size);
    AiSymbolShape shape;
    // The x radius is divided by the horizontal stretch to keep the symbol's proportions: with r =
    // 2 and a ratio of 4 the shape gets 0.5 along x, which the stretch brings back to 2. A kind
    // without a shape returns before any primitive is opened.
    if (!aiSymbolShape(kind, x, y, r / m_view->m_aspectRatX, r, &shape))
        return;
    begin(shape.primitive);
    for (const AiPoint2D& p : shape.points)
        vertex(p.x, p.y);
    end();
}

void AiGl2D::drawNamedPoints(const AiNamedPoint2DList& points, int kind, double size) {
    for (const AiNamedPoint2D& p : points)
        drawSymbol(p.x, p.y, kind, size);
    drawNamedTexts(points, true);
}

void AiGl2D::drawNamedTexts(const AiNamedPoint2DList& points, bool leadingBlank) {
    for (const AiNamedPoint2D& p : points) {
        if (!leadingBlank) {
            drawText(p.x, p.y, p.m_name.text());
            continue;
        }
        // The blank shifts the name to the right of its anchor, clear of the symbol or point drawn
        // there.
        AIString text(" ");
        text.append(p.m_name);
        drawText(p.x, p.y, text.text());
    }
}

void AiGl2D::drawStationMarks(const AiNamedPointDir2DList& points, double length) {
    // A length of zero or less leaves out the direction lines only; names and symbols still
    // follow.
    if (length > 0) {
        begin(GL_LINES);
        for (const AiNamedPointDir2D& p : points) {
            // The line reaches half a length backwards and a whole one forwards, so its longer
            // side shows the direction. For a point (10, 5), direction (1, 0) and length 2 it runs
            // from x = 9 to x = 12.
            vertex(p.x - p.m_dir.x * length / 2, p.y - p.m_dir.y * length / 2);
            vertex(p.x + p.m_dir.x * length, p.y + p.m_dir.y * length);
        }
        end();
    }
    // A second loop is needed because drawSymbol opens a primitive of its own, which must not
    // happen between begin() and end() of the lines.
    for (const AiNamedPointDir2D& p : points) {
        AIString text(" ");
        text.append(p.m_name);
        drawText(p.x, p.y, text.text());
        drawSymbol(p.x, p.y, 3, 1.0);
    }
}

void AiGl2D::drawChainList(const AiPointChainList& chains) {
    for (const AiPointChain& chain : chains)
        drawPolyline(chain);
}

void AiGl2D::drawChainListPoints(const AiPointChainList& chains) {
    // All chains share one primitive, as points need no break between chains. Chains without 2D
    // points are skipped by the loop condition.
    begin(GL_POINTS);
    for (const AiPointChain& chain : chains)
        for (int i = 0; chain.m_points2D && i < chain.count(); ++i)
            vertex(chain.m_points2D[i].x, chain.m_points2D[i].y);
    end();
}

void AiGl2D::drawPointList(const AiPoint2DList& points, int kind, double size) {
    for (const AiPoint2D& p : points)
        drawSymbol(p.x, p.y, kind, size);
}

// ---- the passes ----------------------------------------------------------------------------------------------

void AiGl2D::drawLists(bool flash) {
    // Records point at the entries they were built from: once one of those was deleted, nothing is read.
    if (!m_content.isCurrent())
        return;
    drawAxisPlanList(flash);
    drawAxisShearList(flash);
    drawAxisSideList(flash);
    drawAxisParamList(flash);
    drawCrossSecList(flash);
    drawTableLineList(flash);
    drawTableLabelList(flash);
    drawDrawingsList(flash);
}

// The axis records of lists 0 and 1 share their parts; they differ in their symbol lists: the plan marks its
// arc centres with diagonal crosses and has junctions (upright crosses), the elevation marks its centres upright.
void AiGl2D::drawAxisSketch(const AxisSketch2D& s, const AiPoint2DList* junctions, const AiSelDataItem* e, bool flash) {
    const double size = e->m_privDouble[SymbolSizeAxis];
    if (shown(e, ShowPolyLine, flash)) {
        lineWidth(1);
        drawPolyline(s.m_points);
    }
    // m_points is always one unit wide, while m_polylines takes the entry's own width.
    if (shown(e, ShowKneeLine, flash)) {
        lineWidth(e->m_lineWidth);
        drawChainList(s.m_polylines);
        // Back to one unit, so that the symbols below are not drawn with the entry's width.
        lineWidth(1);
    }
    // Set outside the options because both point options below rely on it.
    pointSize(kPointSize);
    if (shown(e, ShowPolyPoints, flash))
        drawPoints(s.m_points);
    if (shown(e, ShowKneePoints, flash))
        drawChainListPoints(s.m_polylines);
    // The labels have no option of their own: they appear together with the points of m_points.
    if (shown(e, ShowPolyPoints, flash))
        drawNamedTexts(s.m_labels, true);
    if (shown(e, ShowKneeSymb, flash)) {
        drawPointList(s.m_curveStarts, 1, size);
        drawPointList(s.m_curveEnds, 0, size);
        // The junctions pointer also tells the two views apart. An empty list still counts as a
        // plan; only a null pointer selects the elevation's symbol.
        drawPointList(s.m_arcCentres, junctions ? 2 : 3, size);
        if (junctions)
            drawPointList(*junctions, 3, size);
    }
    if (shown(e, ShowStationPonts, flash))
        drawNamedPoints(s.m_stationPoints, 3, size);
}

void AiGl2D::drawAxisPlanList(bool flash) {
    for (AiGl2DAxisPlanData* r : m_content.m_axisPlan)
        if (aiGlBeginRecord(r->m_entry, flash)) {
            recordColour(r->m_entry, flash);
            drawAxisSketch(r->m_sketch, &r->m_sketch.m_junctions, r->m_entry, flash);
        }
}

void AiGl2D::drawAxisShearList(bool flash) {
    for (AiGl2DAxisShearData* r : m_content.m_axisShear)
        if (aiGlBeginRecord(r->m_entry, flash)) {
            recordColour(r->m_entry, flash);
            drawAxisSketch(r->m_sketch, nullptr, r->m_entry, flash);
        }
}

void AiGl2D::drawAxisSideList(bool flash) {
    for (AiGl2DAxisSideData* r : m_content.m_axisSide) {
        AiSelDataItem* e = r->m_entry;
        if (!aiGlBeginRecord(e, flash))
            continue;
        recordColour(e, flash);
        if (shown(e, ShowPolyLine, flash)) {
            lineWidth(1);
            stipple(e->m_lineType);
            drawPolyline(r->m_sketch.m_chain);
            // Stippling is switched off again so that the station marks come out solid.
            stipple(0);
        }
        if (shown(e, ShowPolyPoints, flash)) {
            pointSize(kPointSize);
            drawPoints(r->m_sketch.m_chain);
        }
        if (shown(e, ShowStation, flash))
            drawStationMarks(r->m_sketch.m_points, e->m_privDouble[SysLength]);
    }
}

void AiGl2D::drawAxisParamList(bool flash) {
    for (AiGl2DAxisParamData* r : m_content.m_axisParam) {
        AiSelDataItem* e = r->m_entry;
        if (!aiGlBeginRecord(e, flash))
            continue;
        recordColour(e, flash);
        if (shown(e, ShowPolyLine, flash)) {
            lineWidth(1);
            stipple(e->m_lineType);
            drawChainList(r->m_sketch.m_polylines);
            stipple(0);
        }
        if (shown(e, ShowPolyPoints, flash)) {
            pointSize(kPointSize);
            drawChainListPoints(r->m_sketch.m_polylines);
        }
        // Parameter stations use a fixed symbol size of 1.0, not a value of the entry.
        if (shown(e, ShowStation, flash))
            drawNamedPoints(r->m_sketch.m_stationPoints, 3, 1.0);
    }
}

void AiGl2D::drawCrossSecList(bool flash) {
    int w = 0, h = 0;
    clientSize(w, h);
    for (AiGl2DCrossSecData* r : m_content.m_crossSec) {
        AiSelDataItem* e = r->m_entry;
        if (!aiGlBeginRecord(e, flash))
            continue;
        recordColour(e, flash);
        lineWidth(e->m_lineWidth);
        // This slot holds a display mode rather than a yes or no, so it goes through the
        // aiDisplayMode helpers instead of shown(). Lines and points are tested separately, and
        // the flash pass draws both.
        const int outline = e->m_privInt[ShowOutline];
        if (flash || aiDisplayModeHasLines(outline)) {
            stipple(e->m_lineType);
            drawChainList(r->m_outlines);
            stipple(0);
        }
        if (shown(e, ShowAuxline, flash) && r->m_auxLines.count() > 0) {
            // Auxiliary lines have a fixed pattern, whatever line type the entry sets for its
            // outline.
            stipple(2);
            for (const AiGl2DAuxLine& a : r->m_auxLines) {
                begin(GL_LINE_STRIP);
                for (const AiPoint2D& p : a.m_points)
                    vertex(p.x, p.y);
                end();
            }
            stipple(0);
            // The name is repeated at the middle of each of the first three segments, so every
            // auxiliary line must have at least four points. For a segment from (0, 0) to (4, 2)
            // the text is anchored at (2, 1).
            for (const AiGl2DAuxLine& a : r->m_auxLines)
                for (int i = 0; i < 3; ++i)
                    drawText((a.m_points[i].x + a.m_points[i + 1].x) / 2, (a.m_points[i].y + a.m_points[i + 1].y) / 2,
                             a.m_name.text());
        }
        if (flash || aiDisplayModeHasPoints(outline)) {
            pointSize(kPointSize);
            drawChainListPoints(r->m_outlines);
            pointSize(1);
        }
        if (shown(e, ShowTopoHints, flash)) {
            // Converts pixels to drawing units, m_transLength being the width of the window: with
            // a length of 100 and 800 pixels, 8 pixels become 1 unit.
            const double eSize = kTopoHintPixels * m_view->m_transLength / w;
            // Guards the division for the triangle's half width; when it fails, the triangle is
            // left out but the node's name is still drawn.
            const bool canTurn = std::fabs(m_view->m_aspectRatX) >= kAiMinAspectRatX;
            for (const AiNamedPoint2D& p : r->m_namedPoints) {
                if (p.m_name == kCentreNodeName) {
                    drawSymbol(p.x, p.y, 2, 2.0);
                } else if (canTurn) {
                    // 0.866 is the sine of 60 degrees, which makes the triangle equilateral around
                    // the node. For eSize = 1 and a ratio of 1 the corners lie at (0, -1),
                    // (-0.866, 0.5) and (0.866, 0.5) from it, with sides of 1.732.
                    const double ex = 0.866 * eSize / m_view->m_aspectRatX;
                    begin(GL_LINE_LOOP);
                    vertex(p.x, p.y - eSize);
                    vertex(p.x - ex, p.y + eSize / 2);
                    vertex(p.x + ex, p.y + eSize / 2);
                    end();
                }
                drawText(p.x, p.y, p.m_name.text());
            }
        }
        drawFlaggedPoints(r->m_points, e, flash);
        drawFlaggedPoints(r->m_points2, e, flash);
    }
}

void AiGl2D::drawFlaggedPoints(const TTAiList<AiGl2DFlaggedPoint>& points, const AiSelDataItem* e, bool flash) {
    const double size = e->m_privDouble[SymbolSizeCrossSec];
    for (const AiGl2DFlaggedPoint& p : points) {
        // Tracks whether anything was drawn for this point, so that the name appears only beside a
        // symbol.
        bool named = shown(e, ShowAllPNames, flash);
        if (named)
            drawSymbol(p.x, p.y, 0, size / 2);
        // A point with several flags gets their symbols on top of one another. For f = 3 the
        // option is slot 4 and the symbol kind 5.
        for (int f = 0; f < 5; ++f)
            if (p.m_flags[f] && shown(e, ShowCPoints + f, flash)) {
                drawSymbol(p.x, p.y, kFlagSymbols[f], size);
                named = true;
            }
        // Written after the loop, so the name appears once however many flags matched.
        if (named) {
            AIString text(" ");
            text.append(p.m_name);
            drawText(p.x, p.y, text.text());
        }
    }
}

void AiGl2D::drawDrawingsList(bool flash) {
    // One list serves as a buffer for all labels of the pass.
    AiPointChainList strokes;
    for (AiGl2DDrawingsData* r : m_content.m_drawings) {
        if (!aiGlBeginRecord(r->m_entry, flash))
            continue;
        recordColour(r->m_entry, flash);
        lineWidth(1);
        // No show options are consulted here: labels and lines of a record are drawn together.
        for (const AiGl2DLabel& label : r->m_labels) {
            // Without this the strokes of the previous label could be drawn again.
            strokes.clear();
            // The text becomes polylines along m_dir and is drawn as geometry, so it does not pass
            // through drawText and its label lists.
            aiStrokeFont().layoutText(label.m_text, label.m_anchor, label.m_dir, &strokes);
            drawChainList(strokes);
        }
        drawChainList(r->m_lines);
    }
}

void AiGl2D::drawTableLineList(bool flash) {
    for (AiGl2DTableLineData* r : m_content.m_tableLine) {
        AiSelDataItem* e = r->m_entry;
        if (!aiGlBeginRecord(e, flash))
            continue;
        recordColour(e, flash);
        if (shown(e, ShowLine, flash)) {
            lineWidth(e->m_lineWidth);
            drawChainList(r->m_lines);
            lineWidth(1);
        }
        if (shown(e, ShowPoints, flash)) {
            pointSize(kPointSize);
            drawChainListPoints(r->m_lines);
        }
    }
}

void AiGl2D::drawTableLabelList(bool flash) {
    for (AiGl2DTableLabelData* r : m_content.m_tableLabel) {
        AiSelDataItem* e = r->m_entry;
        if (!aiGlBeginRecord(e, flash))
            continue;
        recordColour(e, flash);
        if (shown(e, ShowText, flash))
            drawNamedTexts(r->m_labels, true);
        // This option marks the anchor of each label with a point; the count check avoids opening
        // an empty primitive.
        if (shown(e, ShowLabelLine, flash) && r->m_labels.count() > 0) {
            pointSize(kPointSize);
            begin(GL_POINTS);
            for (const AiNamedPoint2D& p : r->m_labels)
                vertex(p.x, p.y);
            end();
        }
    }
}
