/*
 * Selects the joint sides that need a shimming page and draws each page from the model, which it
 * does not change. hrStartShimReport empties the report and so comes before any page is added;
 * hrShimPages then gives the sides, and hrWriteShimPage fills one page for one side. That function
 * decides which segment carries the shims, writes the table and, if there is a "SetOut" state, the
 * sketch. In the sketch all geometry goes through one SketchMap, fitted to the face outline first,
 * so outline, points, shims and axes share one scale.
 */
#include "frame/hr_shimreport.h"

#include "ai_checkedint.h"
#include "ai_report.h"
#include "frame/ai_pagetable.h"
#include "model/cp_system3d.h"
#include "model/hr_data.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// The sketch box on the page, report units.
constexpr double kSketchCentreX = 385.0;
constexpr double kSketchCentreY = 650.0;
// With the centre at (385, 650) the box spans x 70 to 700 and y 300 to 1000, inside the 794 x 1120
// page.
constexpr double kSketchWidth = 630.0;
constexpr double kSketchHeight = 700.0;
// Control points nearer than this to the joint's station belong to the face (model length units).
constexpr double kFaceStationTolerance = 0.1;
// Length of a drawn system axis, report units.
constexpr double kAxisLength = 30.0;

// The segments of a build step, smaller index first.
void stageRange(const HRBuildStep& step, int* i0, int* i1) {
    *i0 = std::min(step.SegA, step.SegB);
    *i1 = std::max(step.SegA, step.SegB);
}

// A joint without a shim definition counts as inactive. The const_cast serves to call joint(); the
// definition is just read here.
bool activeJoint(const AComponent& compo, int joint) {
    const HRShimDef* def = const_cast<AComponent&>(compo).joint(joint);
    return def && def->Active;
}

// Local (y, z) of the sketch system to page coordinates.
class SketchMap {
public:
    // False when the outline has no extent: no sketch is drawn then.
    bool fit(const CPLocSystem3D& view, const std::vector<AiPoint3D>& outline) {
        m_view = view;
        // Reversed start values: the first finite point replaces them, and with no usable point
        // the extents come out negative and fail the test below.
        double ymin = 1e30, ymax = -1e30, zmin = 1e30, zmax = -1e30;
        for (const AiPoint3D& p : outline) {
            const AiPoint3D local = cpGlobalToLocal(p, view);
            ymin = std::min(ymin, local.y);
            ymax = std::max(ymax, local.y);
            zmin = std::min(zmin, local.z);
            zmax = std::max(zmax, local.z);
        }
        // Extent in one direction is enough, so a face seen as a straight line is still fitted.
        if (outline.empty() || !(ymax - ymin > 0 || zmax - zmin > 0))
            return false;
        // The smaller factor makes both directions fit without distortion: a face 6 wide and 2
        // high gives min(630/6, 700/2) = 105 and is drawn 630 x 210. The 1e-10 floor prevents a
        // division by zero for a flat outline, whose other direction then sets the scale.
        m_f = std::min(kSketchWidth / std::max(ymax - ymin, 1e-10), kSketchHeight / std::max(zmax - zmin, 1e-10));
        m_yc = (ymin + ymax) / 2;
        m_zc = (zmin + zmax) / 2;
        // Infinite coordinates end up in the centre and are turned away here.
        return std::isfinite(m_f) && std::isfinite(m_yc) && std::isfinite(m_zc);
    }
    double scale() const { return m_f; }
    // Clamped to the page before conversion, so a far point cannot overflow the int.
    AiPrintIntPoint map(const AiPoint3D& global) const {
        const AiPoint3D local = cpGlobalToLocal(global, m_view);
        // The offset from the box centre is limited to one page width or height, so x stays within
        // -409 to 1179 and y within -470 to 1770. dy is subtracted because page y grows downwards
        // while local z points up.
        const double dx = clamp((local.y - m_yc) * m_f, kHRShimPageWidth);
        const double dy = clamp((local.z - m_zc) * m_f, kHRShimPageHeight);
        return AiPrintIntPoint(aiClampToInt(kSketchCentreX + std::trunc(dx), INT_MIN, INT_MAX),
                               aiClampToInt(kSketchCentreY - std::trunc(dy), INT_MIN, INT_MAX));
    }

private:
    static double clamp(double v, double limit) {
        // A NaN would pass through min and max unpredictably; it becomes offset 0, the centre of
        // the box.
        if (!std::isfinite(v))
            return 0.0;
        return std::max(-limit, std::min(limit, v));
    }
    CPLocSystem3D m_view;
    double m_f = 1.0, m_yc = 0.0, m_zc = 0.0;
};

// The group is appended to the page at once and returned for the caller to add its polylines.
// Colour parts must lie in 0 to 255, as the cast would wrap others.
AiPrintPenGroup* penGroup(AiPrintPage* page, int red, int green, int blue, double width) {
    AiPrintPenGroup* group = page->m_penGroups.appendNew();
    group->m_red = static_cast<unsigned char>(red);
    group->m_green = static_cast<unsigned char>(green);
    group->m_blue = static_cast<unsigned char>(blue);
    group->m_width = width;
    return group;
}

// Draws the Y axis in green and the Z axis in blue from the system's origin. The map must have
// been fitted, since its scale is a divisor here.
void drawSystem(AiPrintPage* page, AiPrintTextJunk* texts, const SketchMap& map, const CPLocSystem3D& sys,
                const char* label) {
    const AiPrintIntPoint o = map.map(sys.origin);
    // Converted to model units because map() multiplies by the scale again: at scale 105 it is
    // about 0.286, drawn as 30. An axis tilted out of the view plane appears shorter.
    const double length = kAxisLength / map.scale();
    const AiPoint3D axes[2] = {sys.dirY, sys.dirZ};
    const int greens[2] = {100, 0}, blues[2] = {0, 100};
    for (int i = 0; i < 2; ++i) {
        AiPrintPointList* line = penGroup(page, 0, greens[i], blues[i], 3.0)->m_polylines.appendNew();
        line->append(o);
        line->append(map.map(sys.origin + axes[i] * length));
    }
    aiPrintTextJunkAddText(texts, AiPrintAlign_Left, o.m_x - 70, o.m_y - 70, "%s", label);
}

// segment must exist, as it is dereferenced unchecked; hrWriteShimPage has tested it. The
// neighbour may be missing, and its name is then left blank.
void writeTable(const HrvData& model, const AComponent& compo, AiPrintPage* page, const HRShimDef& shim, int segment,
                int side, double station, const HRSegment& shimmed) {
    const HRSegment& a = *compo.segment(segment);
    const HRSegment* neighbour = compo.segment(side == 0 ? segment - 1 : segment + 1);
    AiPageTable table(page);
    table.setSize(11, 8);
    table.setAllColumnWidths(1.4);
    table.setAllRowHeights(0.4);
    table.setColumnWidth(0, 0.8);
    table.setColumnWidth(1, 2);
    table.printCell(0, 0, "SHIMMING at station %.1lf of seg. '%s' to '%s' of component '%s'", station, a.Name.text(),
                    neighbour ? neighbour->Name.text() : "", compo.Name.text());
    table.printCell(1, 0, "UNIT %s", model.Settings.unitsLabel());
    table.printCell(2, 1, "System Ref");
    table.printCell(2, 2, "t wedge");
    table.printCell(2, 3, "Offset Y");
    table.printCell(2, 4, "Offset Z");
    // Shims fill rows 3 to 5; Pos.x is the wedge thickness, Pos.y and Pos.z the offsets.
    for (int k = 0; k < 3; ++k) {
        const HRShimEntry& entry = shim.Shims[k];
        table.printCell(3 + k, 0, "Shim%d", k + 1);
        table.printCell(3 + k, 1, "%s", entry.CpName.text());
        table.printCell(3 + k, 2, "%s", model.Settings.formatLength(entry.Pos.x).text());
        table.printCell(3 + k, 3, "%s", model.Settings.formatLength(entry.Pos.y).text());
        table.printCell(3 + k, 4, "%s", model.Settings.formatLength(entry.Pos.z).text());
    }
    if (shim.CustomSys.Active)
        table.printCell(6, 0, "CustomSys:   horizCp1: '%s'   horizCp2: '%s'   transCp: '%s'",
                        shim.CustomSys.HorizCp1.text(), shim.CustomSys.HorizCp2.text(), shim.CustomSys.TransCp.text());
    table.printCell(8, 0, "Shim on seg. '%s'", shimmed.Name.text());
    table.printCell(9, 0, "Remark: only joint cp displayed in sketch");
    table.printCell(10, 0, "%s",
                    shim.ViewDirection == 0   ? "Regular view direction"
                    : shim.ViewDirection == 1 ? "Reverse view direction"
                                              : "unknown");
    for (int c = 1; c <= 7; ++c)
        table.verticalLine(c, 2, 6, false);
    for (int r = 1; r <= 10; ++r)
        table.horizontalLine(r, 0, 8, false);
    table.horizontalLine(0, 0, 8, true);
    table.horizontalLine(11, 0, 8, true);
    table.verticalLine(0, 0, 11, true);
    table.verticalLine(8, 0, 11, true);
}

// side is the face of the shimmed segment, which can be the opposite of the page's side, while
// station is that of the page's segment.
void writeSketch(AiPrintPage* page, const HRShimDef& shim, const HRSegment& shimmed, const HRSegState& setOut, int side,
                 double station) {
    const CPLocSystem3D& r = side == 0 ? setOut.SysStart : setOut.SysEnd;
    CPLocSystem3D view = r;
    // Mirrors the picture left to right. r itself stays unmirrored, because the shim positions and
    // the systems below are local to it.
    if (shim.ViewDirection == 1)
        view.dirY = view.dirY * -1.0;
    std::vector<std::vector<AiPoint3D>> outlines;
    std::vector<AiPoint3D> all;
    // Each boundary keeps its own list so that it becomes a separate polyline; all collects the
    // points of every boundary for one common fit.
    for (const std::vector<HROutlinePair>& boundary : setOut.copyEndBoundary(side)) {
        outlines.emplace_back();
        for (const HROutlinePair& pair : boundary) {
            outlines.back().push_back(side == 0 ? pair.Start : pair.End);
            all.push_back(outlines.back().back());
        }
    }
    SketchMap map;
    if (!map.fit(view, all))
        return; // no face to draw: the table alone, as without SetOut
    AiPrintTextJunk texts;
    texts.m_fontSize = 10;
    AiPrintEllipseGroup* circles = page->m_ellipseGroups.appendNew();
    for (const HRSegPoint& point : setOut.Points) {
        // Written as a negated comparison so that a point with a NaN station is skipped too.
        if (!(std::fabs(point.Station - station) < kFaceStationTolerance))
            continue;
        const AiPrintIntPoint p = map.map(point.Pos);
        AiPrintEllipse* circle = circles->m_ellipses.appendNew();
        // A circle 7 wide starting 3 to the left and above covers p - 3 to p + 3, centred on the
        // point.
        circle->m_x = p.m_x - 3;
        circle->m_y = p.m_y - 3;
        circle->m_width = 7;
        circle->m_height = 7;
        circle->m_startAngle = 0;
        circle->m_endAngle = 360;
        aiPrintTextJunkAddText(&texts, AiPrintAlign_Left, p.m_x - 70, p.m_y - 70, "%s", point.Name.text());
    }
    AiPrintPenGroup* pen = penGroup(page, 0, 0, 0, 1.0);
    for (const std::vector<AiPoint3D>& outline : outlines) {
        AiPrintPointList* line = pen->m_polylines.appendNew();
        for (const AiPoint3D& p : outline)
            line->append(map.map(p));
    }
    if (shim.ShimOnSeg.Present) {
        const HRShimPositions& s = shim.ShimOnSeg;
        const AiPoint3D positions[3] = {side == 0 ? s.Pos0St : s.Pos0En, side == 0 ? s.Pos1St : s.Pos1En,
                                        side == 0 ? s.Pos2St : s.Pos2En};
        for (int k = 0; k < 3; ++k) {
            // Shim positions are local to the face system r, so they go to global first; map()
            // then applies the possibly mirrored view.
            const AiPrintIntPoint p = map.map(cpLocalToGlobal(positions[k], r));
            aiPrintTextJunkAddText(&texts, AiPrintAlign_Left, p.m_x - 70, p.m_y - 80, "Shim%d", k + 1);
            const int x = p.m_x, y = p.m_y;
            AiPrintPointList* box = pen->m_polylines.appendNew();
            // The first five points close the square, and the sixth continues the same stroke
            // along one diagonal. The cross below adds the other diagonal.
            for (const AiPrintIntPoint& q :
                 {AiPrintIntPoint(x + 7, y + 7), AiPrintIntPoint(x - 7, y + 7), AiPrintIntPoint(x - 7, y - 7),
                  AiPrintIntPoint(x + 7, y - 7), AiPrintIntPoint(x + 7, y + 7), AiPrintIntPoint(x - 7, y - 7)})
                box->append(q);
            AiPrintPointList* cross = pen->m_polylines.appendNew();
            cross->append(AiPrintIntPoint(x + 7, y - 7));
            cross->append(AiPrintIntPoint(x - 7, y + 7));
        }
    }
    drawSystem(page, &texts, map, r, "SegSys");
    // The cross-section surface system of the face comes from its three topology hints, local to R.
    if (shimmed.isTopoHintComplete(side))
        drawSystem(page, &texts, map, cpComposeSystems(shimmed.getTopoHintSystem(side), r), "CSSurface");
    if (shim.CustomSys.Active)
        drawSystem(page, &texts, map, cpComposeSystems(shim.CustomSys.LocSystem3D, r), "CustomSys");
    // Labels were gathered in the local texts and reach the page here, so any new label must be
    // added before this.
    if (texts.m_texts.count() > 0)
        page->m_textJunks.append(texts);
}

} // namespace

// Joint j lies between segments j and j + 1, so n segments have joints 0 to n - 2.
std::vector<HRShimPageRef> hrShimPages(const HrvData& model, bool allShims) {
    std::vector<HRShimPageRef> pages;
    for (int c = 0; c < model.componentCount(); ++c) {
        const AComponent& compo = *model.componentAt(c);
        const int segments = compo.segmentCount();
        int i0 = 0, i1 = 0;
        if (allShims) {
            if (compo.BuildSteps.empty() || segments < 2)
                continue;
            stageRange(compo.BuildSteps[0], &i0, &i1);
            // Joints i0 to i1 - 1 lie inside the first stage and get no page. Elsewhere the page
            // belongs to the segment on the first stage's side of the joint. With 7 segments and
            // first stage 3 to 4, joints 0 to 2 give the start faces of segments 1 to 3, joint 3
            // is left out, and joints 4 and 5 give the end faces of segments 4 and 5.
            for (int j = 0; j <= segments - 2; ++j) {
                if (!activeJoint(compo, j))
                    continue;
                if (j < i0)
                    pages.push_back({c, j + 1, 0, j});
                else if (j >= i1)
                    pages.push_back({c, j, 1, j});
            }
            continue;
        }
        // The step number is checked against both ends before it is used as an index; a component
        // without a valid current step adds no page.
        if (compo.State != HRState_Action || compo.CurrSeqNo < 0 ||
            compo.CurrSeqNo >= static_cast<int>(compo.BuildSteps.size()))
            continue;
        stageRange(compo.BuildSteps[compo.CurrSeqNo], &i0, &i1);
        // The outer faces of the current step: with 7 segments and a step of 2 and 5, joint 1 at
        // the start of segment 2 and joint 5 at the end of segment 5. A face at the component's
        // end has no joint and no page.
        if (i0 > 0 && i0 < segments && activeJoint(compo, i0 - 1))
            pages.push_back({c, i0, 0, i0 - 1});
        if (i1 > 0 && i1 < segments - 1 && activeJoint(compo, i1))
            pages.push_back({c, i1, 1, i1});
    }
    return pages;
}

void hrStartShimReport(AiReport& report, bool allShims, const char* projectName, int year, int month, int day) {
    report.clear();
    // Drawn pages only, one per joint side: no contents page before them.
    report.setLayout(true, false, 1);
    report.m_pageWidth = kHRShimPageWidth;
    report.m_pageHeight = kHRShimPageHeight;
    char date[64];
    // Month and day are padded to two digits, for example 2024.03.05.
    std::snprintf(date, sizeof(date), "%d.%02d.%02d", year, month, day);
    report.m_headerTexts[0] = "TAZU - hastRove";
    report.m_headerTexts[1] = "Shimming Report";
    report.m_headerTexts[2] = projectName ? projectName : "";
    report.m_headerTexts[3] = allShims ? "All Shims" : "Current Shims";
    report.m_headerTexts[4] = date;
}

// shim must be the definition of the joint at this side of segment; it is not checked against
// them. A missing segment or page leaves everything untouched.
void hrWriteShimPage(const HrvData& model, const AComponent& compo, AiPrintPage* page, const HRShimDef& shim,
                     int segment, int side) {
    const HRSegment* a = compo.segment(segment);
    if (!a || !page)
        return;
    const double station = side == 0 ? a->StationSt : a->StationEn;
    char title[1024];
    std::snprintf(title, sizeof(title), "'%s' %s, Station %.1lf", compo.Name.text(),
                  side == 0 ? "Left hand side" : "Right hand side", station);
    page->m_header = title;

    // The shim sits on the segment erected at the joint, on its face there, unless it is put on this one.
    const bool onNeighbour = shim.ShimOnSegNewOrBridge == 0;
    // The neighbour meets the joint with its opposite face: for segment 3, side 0, the shims are
    // on segment 2, side 1.
    const int shimmedIndex = onNeighbour ? (side == 0 ? segment - 1 : segment + 1) : segment;
    const int shimmedSide = onNeighbour ? 1 - side : side;
    const HRSegment* shimmed = compo.segment(shimmedIndex);
    if (!shimmed)
        shimmed = a;
    writeTable(model, compo, page, shim, segment, side, station, *shimmed);
    if (const HRSegState* setOut = shimmed->findSegState("SetOut"))
        writeSketch(page, shim, *shimmed, *setOut, shimmedSide, station);
}
