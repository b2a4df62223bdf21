/*
 * Turns the entries of a diagram's selection list into 2D drawing records and gives their extents
 * and their DXF output. buildBySelData empties the object and lets aiGlRebuild hand over the
 * entries; the kind of an entry picks the builder, which finds the project item, makes a record
 * tied to the entry and has the sketch filled. An entry whose item is missing is logged and gets
 * no record, and the others are still built. Records keep a pointer to their entry, and its
 * display switches are read when extents or DXF are asked for, so they are not frozen at build
 * time. Both outputs do nothing unless isCurrent agrees.
 */
#include "diagram/ai_gl2ddata.h"

#include "axis/biaxis.h"
#include "bridge/bicrosssec.h"
#include "model/baseitem_datatable.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <algorithm>
#include <cmath>

namespace {

// Private values of the entries, by their index.
enum AxisInts { ShowPolyLine = 0, ShowPolyPoints = 1, ShowKneeLine = 2, ShowStationPonts = 5 };
// The same index means different things by kind: 2 is the knee lines of a plan or shear record but
// the stations of a side or parameter record. Read an entry's values only with the enum of the
// list its record is in.
enum SideInts { ShowStation = 2 };
enum CrossSecInts { ShowAllPNames = 0, ShowOutline = 6 };
enum TableInts { ShowLine = 0, ShowText = 1 };
// The X and Y sources are strings 1 and 2 of a line entry but 3 and 4 of a label entry, so the two
// enums cannot stand in for each other.
enum TableLineStrings { LineTableName = 0, LineSourceX = 1, LineSourceY = 2 };
enum TableLabelStrings { LabelTableName = 0, LabelSrc = 1, LabelDispl = 2, LabelSourceX = 3, LabelSourceY = 4 };

// The axis data of a named axis item for the kind's builder. Logs and gives null when the item or its data is
// missing or, with needPlanType, the axis has no plan view; logs and goes on when the axis is not valid.
BIAxis* axisFor(TirNakProject* project, const AiSelDataItem* entry, const AIString& axisName, const char* builder,
                bool needPlanType) {
    // The axis name comes separately from the entry because the pair kinds pass only the part
    // before the bar. The warnings still print the entry's full item name.
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_Axis, axisName) : nullptr;
    if (!item) {
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s !projBaseItem with itemName %s", builder,
                     aiGlEntryName(entry), aiGlItemName(entry).text());
        return nullptr;
    }
    BIAxis* axis = item->m_biAxis;
    if (!axis) {
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s !biAxis with itemName %s", builder,
                     aiGlEntryName(entry), aiGlItemName(entry).text());
        return nullptr;
    }
    // The kinds that draw a side axis ask for the plan view. The plan and shear kinds do not,
    // since they draw the axis's polygon when there is none.
    if (needPlanType && !axis->isPlanType()) {
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s !biAxis->isPlanType with itemName %s", builder,
                     aiGlEntryName(entry), aiGlItemName(entry).text());
        return nullptr;
    }
    if (!axis->m_isValid)
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s !biAxis->m_isValid with itemName %s", builder,
                     aiGlEntryName(entry), aiGlItemName(entry).text());
    return axis;
}

// The pair of a side kind split, with the "invalid split!" warning when it is not one.
bool splitFor(const AiSelDataItem* entry, const char* builder, AIString* base, AIString* sub) {
    if (aiSplitItemPair(aiGlItemName(entry), base, sub))
        return true;
    aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s with itemName %s invalid split!", builder,
                 aiGlEntryName(entry), aiGlItemName(entry).text());
    return false;
}

// The data table named by the entry, with the kind's warnings.
BIDataTable* tableFor(TirNakProject* project, const AiSelDataItem* entry, const char* builder) {
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_DataTable, aiGlItemName(entry)) : nullptr;
    if (!item) {
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s !projBaseItem with itemName %s", builder,
                     aiGlEntryName(entry), aiGlItemName(entry).text());
        return nullptr;
    }
    // When the item is there but holds no table, the warning is logged and the null pointer itself
    // is returned, so callers need to test only the result.
    if (!item->m_biDataTable)
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s !biDataTable with itemName %s", builder,
                     aiGlEntryName(entry), aiGlItemName(entry).text());
    return item->m_biDataTable;
}

// The warning for an item of a kind whose data this build cannot read: "!projBaseItem" when there is no item of
// that name, else "!<data>". Always false.
bool itemWithoutData(TirNakProject* project, const AiSelDataItem* entry, int type, const char* builder,
                     const char* data) {
    // Callers test the item and its data in one condition, so the lookup is repeated here to find
    // out which of the two was missing.
    if (!project || !project->getBaseItem(type, aiGlItemName(entry)))
        data = "projBaseItem";
    aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s !%s with itemName %s", builder, aiGlEntryName(entry),
                 data, aiGlItemName(entry).text());
    return false;
}

// The drawing data the section's last recalculation left: control points with their kinds, the centres of
// gravity and topology nodes as named points (the canvas marks the centre node), the control-point lines ending at
// their defining points until they are extended.
void copyCrossSecSketch(const BICrossSecSketch& sketch, AiGl2DCrossSecData& record) {
    for (const AiPointChain& chain : sketch.m_outlines)
        record.m_outlines.append(chain);
    for (const BICrossSecSketchPoint& source : sketch.m_points) {
        AiGl2DFlaggedPoint* p = record.m_points.appendNew();
        p->x = source.m_pos.x;
        p->y = source.m_pos.y;
        p->m_name = source.m_name;
        // writeCrossSec reads these flags by the indices C, X and R of AiGl2DFlaggedPoint, so the
        // section's point kinds must keep the same order, and m_flags must have room for
        // TNPointKindCount values.
        std::copy(source.m_kind, source.m_kind + TNPointKindCount, p->m_flags);
    }
    for (const AiNamedPoint2D& p : sketch.m_cgLabels)
        record.m_namedPoints.append(p);
    for (const AiNamedPoint2D& p : sketch.m_topoLabels)
        record.m_namedPoints.append(p);
    for (const BICrossSecSketchLine& source : sketch.m_lines) {
        AiGl2DAuxLine* line = record.m_auxLines.appendNew();
        line->m_name = source.m_name;
        // Points 1 and 2 are the defining ones and stay as they are; 0 and 3 are the outer ends,
        // which extendAuxLines moves outwards.
        line->m_points[0] = line->m_points[1] = source.m_p0;
        line->m_points[2] = line->m_points[3] = source.m_p1;
    }
}

void widenByNamedPoints(double* box, const AiNamedPoint2DList& points) {
    for (const AiNamedPoint2D& p : points)
        aiWidenBox2D(box, p.x, p.y);
}

void widenByChains(double* box, const AiPointChainList& chains) {
    for (const AiPointChain& chain : chains)
        aiWidenBox2D(box, chain);
}

void writeNamedMarks(AiDxfWriter& writer, const AiNamedPoint2DList& points, int layer) {
    for (const AiNamedPoint2D& p : points)
        aiDxfWritePointMark(writer, p.x, p.y, 0.0, p.m_name, layer);
}

void writeChains(AiDxfWriter& writer, const AiPointChainList& chains, int layer) {
    for (const AiPointChain& chain : chains)
        aiDxfWriteChain(writer, chain, layer);
}

// Lists 0 and 1: polygon, knee lines, polygon points, station points.
void writeAxisSketch(AiDxfWriter& writer, const AxisSketch2D& sketch, const AiSelDataItem* entry, int layer) {
    // Each part has its own switch. With only values 0 and 2 set, the polygon and the knee lines
    // are written and no point marks; with all four off, the record adds no entities.
    const int* show = entry->m_privInt;
    if (show[ShowPolyLine])
        aiDxfWriteChain(writer, sketch.m_points, layer);
    if (show[ShowKneeLine])
        writeChains(writer, sketch.m_polylines, layer);
    if (show[ShowPolyPoints])
        writeNamedMarks(writer, sketch.m_labels, layer);
    if (show[ShowStationPonts])
        writeNamedMarks(writer, sketch.m_stationPoints, layer);
}

void writeCrossSec(AiDxfWriter& writer, const AiGl2DCrossSecData& record, int layer) {
    const int* show = record.m_entry->m_privInt;
    // The outline's value is not used as a plain yes or no: aiGlShowsLines decides which of its
    // settings mean lines.
    if (aiGlShowsLines(show[ShowOutline]))
        writeChains(writer, record.m_outlines, layer);
    for (const AiGl2DFlaggedPoint& p : record.m_points) {
        // A point of kind C, X or R is written whatever the switch says. A point with none of
        // these flags appears only while ShowAllPNames is set.
        const bool named =
            p.m_flags[AiGl2DFlaggedPoint::C] || p.m_flags[AiGl2DFlaggedPoint::X] || p.m_flags[AiGl2DFlaggedPoint::R];
        if (named || show[ShowAllPNames])
            aiDxfWritePointMark(writer, p.x, p.y, 0.0, p.m_name, layer);
    }
}

// This kind reads no display switches: lines and labels are written together. The text height is
// twice the length of the label's vector, so a vector of (3, 4) has length 5 and gives a height of
// 10.
void writeDrawings(AiDxfWriter& writer, const AiGl2DDrawingsData& record, int layer) {
    writeChains(writer, record.m_lines, layer);
    for (const AiGl2DLabel& label : record.m_labels)
        writer.addText({label.m_anchor.x, label.m_anchor.y, 0.0}, label.m_text, layer, 2.0 * label.m_dir.length());
}

void writeTableLabels(AiDxfWriter& writer, const AiGl2DTableLabelData& record, int layer) {
    const int* show = record.m_entry->m_privInt;
    for (const AiNamedPoint2D& p : record.m_labels) {
        // For label entries value 0 turns on a circle at the label's point instead of a line. Both
        // switches are compared with 1, so another non-zero value writes nothing here, whereas
        // table lines accept any non-zero value.
        if (show[ShowLine] == 1)
            writer.addCircle({p.x, p.y, 0.0}, layer);
        if (show[ShowText] == 1)
            writer.addText({p.x, p.y, 0.0}, p.m_name, layer, kDxfMarkTextHeight);
    }
}

// Both DXF passes walk the lists through this one function. The layer number handed to f has to
// fit the order in which the layers were added, so the order of the lists must be the same for
// both, which a single call here ensures.
template <class F> void forDrawn(const AiGl2DData& d, F f) {
    if (d.isCurrent())
        aiGlForDrawn(f, d.m_axisPlan, d.m_axisShear, d.m_axisSide, d.m_axisParam, d.m_crossSec, d.m_drawings,
                     d.m_tableLine, d.m_tableLabel);
}

} // namespace

// Splits a name such as "A1|Left" into "A1" and "Left". A name without a bar or with more than
// one, such as "A|B|C", is refused and leaves both outputs untouched. The work is done on local
// copies and the outputs are written last, so an output may be the same string as the input.
bool aiSplitItemPair(const AIString& pair, AIString* base, AIString* sub) {
    if (pair.countChar('|') != 1)
        return false;
    AIString rest(pair);
    AIString before;
    rest.cutUntilChar('|', &before);
    *base = before;
    *sub = rest;
    return true;
}

// Lengthens each control-point line at both ends by about the size of the section. The size is
// found in two passes instead of comparing all pairs: the point farthest from the first one, then
// the greatest distance from that point. For (0, 0), (3, 4) and (-3, -4) the first pass gives 5 at
// (3, 4), the second 10. A line defined by (0, 0) and (3, 4) then runs from (-6, -8) to (9, 12).
void AiGl2DCrossSecData::extendAuxLines() {
    // With fewer than two points there is no distance to measure, and the lines keep ending at
    // their defining points.
    if (m_auxLines.isEmpty() || m_points.count() < 2)
        return;
    const AiGl2DFlaggedPoint& p0 = m_points.first()->item;
    AiPoint2D far(p0.x, p0.y);
    double d = 0.0;
    for (const AiGl2DFlaggedPoint& q : m_points) {
        const double dq = std::hypot(q.x - p0.x, q.y - p0.y);
        // Only a greater distance replaces the point found, so of several equally far points the
        // first one is kept.
        if (dq > d) {
            d = dq;
            far.set(q.x, q.y);
        }
    }
    // d keeps the first pass's value as its start, so this pass can only raise it.
    for (const AiGl2DFlaggedPoint& q : m_points)
        d = std::max(d, std::hypot(far.x - q.x, far.y - q.y));
    for (AiGl2DAuxLine& line : m_auxLines) {
        // Only the inner points are read and only the outer ones are written, so calling this
        // again with the same points gives the same line.
        AiPoint2D u = line.m_points[2] - line.m_points[1];
        u.normalize();
        line.m_points[0] = line.m_points[1] - u * d;
        line.m_points[3] = line.m_points[2] + u * d;
    }
}

// m_source is reset along with the records; otherwise the object would still refer to a selection
// it no longer holds anything for.
void AiGl2DData::clear() {
    m_axisPlan.clear();
    m_axisShear.clear();
    m_axisSide.clear();
    m_axisParam.clear();
    m_crossSec.clear();
    m_drawings.clear();
    m_tableLine.clear();
    m_tableLabel.clear();
    m_source.reset();
}

bool AiGl2DData::buildBySelData(AiSelDataAll* list, AIProgress* progress) {
    clear();
    // The builders' results are dropped on purpose of the walk: an entry that cannot be built has
    // logged its warning, and the next one follows.
    const auto build = [this](TirNakProject* project, AiSelDataItem* entry) {
        switch (entry->m_kind) {
            case AiSelDataType_AxisPlan2D:
                buildBySelData_AxisPlan2D(project, entry);
                break;
            case AiSelDataType_AxisShear2D:
                buildBySelData_AxisShear2D(project, entry);
                break;
            // The two offset kinds share one builder and differ only in the flag that picks the
            // side's plan or elevation offset.
            case AiSelDataType_AxisSideOffset2D:
                buildBySelData_AxisSideOffset2D(project, entry, false);
                break;
            case AiSelDataType_AxisSideElevOf2D:
                buildBySelData_AxisSideOffset2D(project, entry, true);
                break;
            case AiSelDataType_AxisSidePlan2D:
                buildBySelData_AxisSidePlan2D(project, entry);
                break;
            case AiSelDataType_AxisSideElevat2D:
                buildBySelData_AxisSideElevat2D(project, entry);
                break;
            case AiSelDataType_AxisParam2D:
                buildBySelData_AxisParam2D(project, entry);
                break;
            case AiSelDataType_CrossSec2D:
                buildBySelData_CrossSec2D(project, entry);
                break;
            case AiSelDataType_Drawings2D:
                buildBySelData_Drawings2D(project, entry);
                break;
            case AiSelDataType_TableLine:
                buildBySelData_TableLine(project, entry);
                break;
            case AiSelDataType_TableLabel:
                buildBySelData_TableLabel(project, entry);
                break;
            default: // the 3D kinds
                break;
        }
    };
    // m_source is handed over together with the list, and clear() resets it again if the build is
    // cancelled. A false result therefore means an empty object, not one with missing entries.
    if (aiGlRebuild(list, m_source, build, progress))
        return true;
    // A cancelled build shows nothing rather than part of the diagram.
    clear();
    return false;
}

bool AiGl2DData::buildBySelData_AxisPlan2D(TirNakProject* project, AiSelDataItem* entry) {
    BIAxis* axis = axisFor(project, entry, aiGlItemName(entry), "buildBySelData_AxisPlan2D", false);
    if (!axis)
        return false;
    // The record is made only after the axis was found, so a failed lookup leaves nothing behind
    // in the list.
    AiGl2DAxisPlanData* record = aiGlNewRecord(m_axisPlan, entry);
    record->m_sketch.m_owner = entry;
    const double tolerance = entry->m_privDouble[0];
    // An axis with a plan view is drawn from it; any other axis is drawn from its polygon, seen in
    // plan.
    if (axis->isPlanType())
        axis->m_planView.buildDrawData(&record->m_sketch, tolerance);
    else
        axis->m_polygon.buildSketchPlan2D(&record->m_sketch, tolerance);
    return true;
}

bool AiGl2DData::buildBySelData_AxisShear2D(TirNakProject* project, AiSelDataItem* entry) {
    BIAxis* axis = axisFor(project, entry, aiGlItemName(entry), "buildBySelData_AxisShear2D", false);
    if (!axis)
        return false;
    AiGl2DAxisShearData* record = aiGlNewRecord(m_axisShear, entry);
    const double tolerance = entry->m_privDouble[0];
    // The same choice as for the plan kind, but with the shear plan on one side and the polygon's
    // elevation on the other. Both fill the same sketch, so later code need not know which one it
    // was.
    if (axis->isPlanType())
        axis->m_shearPlan.buildSketch2D(&record->m_sketch, tolerance);
    else
        axis->m_polygon.buildSketchElevation2D(&record->m_sketch, tolerance);
    return true;
}

bool AiGl2DData::buildBySelData_AxisSideOffset2D(TirNakProject* project, AiSelDataItem* entry, bool elevation) {
    const char* builder = elevation ? "buildBySelData_AxisSideElevOf2D" : "buildBySelData_AxisSideOffset2D";
    AIString base, sub;
    if (!splitFor(entry, builder, &base, &sub))
        return false;
    // The side list is searched below with the second part of the pair; the axis itself is looked
    // up by the first part and must have a plan view.
    BIAxis* axis = axisFor(project, entry, base, builder, true);
    if (!axis)
        return false;
    TNCSSideAxis* side = axis->m_sideList.findByName(sub);
    if (!side) {
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s !sideAxis with itemName %s", builder,
                     aiGlEntryName(entry), aiGlItemName(entry).text());
        return false;
    }
    // The record goes into the shear list although the entry names a side axis. Its display values
    // are therefore read with AxisInts, where the stations are value 5, and not with SideInts.
    AiGl2DAxisShearData* record = aiGlNewRecord(m_axisShear, entry);
    const double tolerance = entry->m_privDouble[0];
    if (elevation)
        side->m_elevOffset.buildSketch2D(&record->m_sketch, tolerance);
    else
        side->m_sidePlan.buildSketch2D(&record->m_sketch, tolerance);
    return true;
}

bool AiGl2DData::buildSideSketch(TirNakProject* project, AiSelDataItem* entry, bool elevation) {
    const char* builder = elevation ? "buildBySelData_AxisSideElevat2D" : "buildBySelData_AxisSidePlan2D";
    AIString base, sub;
    if (!splitFor(entry, builder, &base, &sub))
        return false;
    BIAxis* axis = axisFor(project, entry, base, builder, true);
    if (!axis)
        return false;
    // The side is looked up only to make sure that it exists. The axis builds the sketch itself
    // and is given the side's name, not the object found here.
    if (!axis->m_sideList.findByName(sub)) {
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s !sideAxis with baseName %s subName %s", builder,
                     aiGlEntryName(entry), base.text(), sub.text());
        return false;
    }
    // These records have a list of their own, where the stations are switched by value 2 of
    // SideInts.
    AiGl2DAxisSideData* record = aiGlNewRecord(m_axisSide, entry);
    const double resolution = entry->m_privDouble[0];
    if (elevation)
        axis->buildSideElevationSketch2D(&record->m_sketch, sub, resolution);
    else
        axis->buildSidePlanSketch2D(&record->m_sketch, sub, resolution);
    return true;
}

bool AiGl2DData::buildBySelData_AxisSidePlan2D(TirNakProject* project, AiSelDataItem* entry) {
    return buildSideSketch(project, entry, false);
}

bool AiGl2DData::buildBySelData_AxisSideElevat2D(TirNakProject* project, AiSelDataItem* entry) {
    return buildSideSketch(project, entry, true);
}

bool AiGl2DData::buildBySelData_AxisParam2D(TirNakProject* project, AiSelDataItem* entry) {
    const char* builder = "buildBySelData_AxisParam2D";
    AIString base, sub;
    if (!splitFor(entry, builder, &base, &sub))
        return false;
    // A parameter can be drawn for an axis without a plan view, so none is asked for.
    BIAxis* axis = axisFor(project, entry, base, builder, false);
    if (!axis)
        return false;
    AxStaParam* param = axis->m_paramList.findByName(sub);
    if (!param) {
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl2DData:%s %s !axStaParam with itemName %s", builder,
                     aiGlEntryName(entry), aiGlItemName(entry).text());
        return false;
    }
    param->buildTNO2D(&aiGlNewRecord(m_axisParam, entry)->m_sketch);
    return true;
}

bool AiGl2DData::buildBySelData_CrossSec2D(TirNakProject* project, AiSelDataItem* entry) {
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_CrossSec, aiGlItemName(entry)) : nullptr;
    if (!item || !item->m_biCrossSec)
        return itemWithoutData(project, entry, ProjBaseItem_CrossSec, "buildBySelData_CrossSec2D", "biCrossSec");
    AiGl2DCrossSecData* record = aiGlNewRecord(m_crossSec, entry);
    copyCrossSecSketch(item->m_biCrossSec->m_sketch, *record);
    // This has to follow the copying, because it measures the record's points and moves the ends
    // of the record's lines.
    record->extendAuxLines();
    return true;
}

bool AiGl2DData::buildBySelData_Drawings2D(TirNakProject* project, AiSelDataItem* entry) {
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_Drawings, aiGlItemName(entry)) : nullptr;
    if (!item || !item->m_biDrawings)
        return itemWithoutData(project, entry, ProjBaseItem_Drawings, "buildBySelData_Drawings2D", "biDrawings");
    AiGl2DDrawingsData* record = aiGlNewRecord(m_drawings, entry);
    item->m_biDrawings->buildTNO2D(&record->m_lines, &record->m_labels);
    return true;
}

bool AiGl2DData::buildBySelData_TableLine(TirNakProject* project, AiSelDataItem* entry) {
    BIDataTable* table = tableFor(project, entry, "buildBySelData_TableLine");
    if (!table)
        return false;
    AiGl2DTableLineData* record = aiGlNewRecord(m_tableLine, entry);
    const AIString* s = entry->m_privString;
    // A negative result clears m_used in the selection entry itself, so a build can change the
    // list it works from. Zero still counts as success.
    if (table->buildTableLine2D(&record->m_lines, s[LineSourceX], s[LineSourceY]) < 0) {
        entry->m_used = 0;
        return false;
    }
    return true;
}

bool AiGl2DData::buildBySelData_TableLabel(TirNakProject* project, AiSelDataItem* entry) {
    BIDataTable* table = tableFor(project, entry, "buildBySelData_TableLabel");
    if (!table)
        return false;
    AiGl2DTableLabelData* record = aiGlNewRecord(m_tableLabel, entry);
    const AIString* s = entry->m_privString;
    // The strings are passed in a different order from the one they are stored in: X and Y source
    // first (3 and 4), then the two label strings (1 and 2).
    if (table->buildTableLabel2D(&record->m_labels, s[LabelSourceX], s[LabelSourceY], s[LabelSrc], s[LabelDispl]) < 0) {
        entry->m_used = 0;
        return false;
    }
    return true;
}

// The box is only widened, never reset, so the caller has to give it a starting state. When the
// data is not current, or nothing is shown, it comes back as it was.
void AiGl2DData::getExtents(double* box) const {
    if (!isCurrent())
        return;
    aiGlForShown(m_axisPlan, [box](const AiGl2DAxisPlanData& r) { aiWidenBox2D(box, r.m_sketch.m_points); });
    aiGlForShown(m_axisShear, [box](const AiGl2DAxisShearData& r) {
        aiWidenBox2D(box, r.m_sketch.m_points);
        // Station points count only while they are switched on, so that hidden ones do not make
        // the fitted view larger. The parameter records below follow the same rule.
        if (r.m_entry->m_privInt[ShowStationPonts])
            widenByNamedPoints(box, r.m_sketch.m_stationPoints);
    });
    aiGlForShown(m_axisSide, [box](const AiGl2DAxisSideData& r) { aiWidenBox2D(box, r.m_sketch.m_chain); });
    aiGlForShown(m_axisParam, [box](const AiGl2DAxisParamData& r) {
        widenByChains(box, r.m_sketch.m_polylines);
        if (r.m_entry->m_privInt[ShowStation])
            widenByNamedPoints(box, r.m_sketch.m_stationPoints);
    });
    // The section's size is taken from its control points alone. The auxiliary lines must stay
    // out: they reach beyond the section by its own size at both ends and would shrink it in a
    // fitted view.
    aiGlForShown(m_crossSec, [box](const AiGl2DCrossSecData& r) {
        for (const AiGl2DFlaggedPoint& p : r.m_points)
            aiWidenBox2D(box, p.x, p.y);
    });
    // A label counts with its anchor point only; the space its text takes up is not included.
    aiGlForShown(m_drawings, [box](const AiGl2DDrawingsData& r) {
        for (const AiGl2DLabel& label : r.m_labels)
            aiWidenBox2D(box, label.m_anchor.x, label.m_anchor.y);
        widenByChains(box, r.m_lines);
    });
    aiGlForShown(m_tableLine, [box](const AiGl2DTableLineData& r) { widenByChains(box, r.m_lines); });
    aiGlForShown(m_tableLabel, [box](const AiGl2DTableLabelData& r) { widenByNamedPoints(box, r.m_labels); });
}

// Each drawn record gives one layer, named after its entry. The number that forDrawn passes is not
// needed here, since the order of the calls sets the layers' order.
void AiGl2DData::writeDxfLayers(AiDxfWriter& writer) const {
    forDrawn(*this, [&writer](const auto& record, int) { writer.addLayer(record.m_entry->m_name); });
}

namespace {

// Has one overload for each record type that forDrawn walks. A list added there without an
// overload here does not compile, so a new kind cannot be left out of the DXF output unnoticed.
struct EntityWriter {
    AiDxfWriter& writer;

    void operator()(const AiGl2DAxisPlanData& r, int layer) const {
        writeAxisSketch(writer, r.m_sketch, r.m_entry, layer);
    }
    void operator()(const AiGl2DAxisShearData& r, int layer) const {
        writeAxisSketch(writer, r.m_sketch, r.m_entry, layer);
    }
    void operator()(const AiGl2DAxisSideData& r, int layer) const {
        // The line uses value 0, which means the same in every axis kind, but the stations below
        // must use value 2 of SideInts and not value 5 of AxisInts.
        if (r.m_entry->m_privInt[ShowPolyLine])
            aiDxfWriteChain(writer, r.m_sketch.m_chain, layer);
        if (r.m_entry->m_privInt[ShowStation])
            for (const AiNamedPointDir2D& p : r.m_sketch.m_points)
                aiDxfWritePointMark(writer, p.x, p.y, 0.0, p.m_name, layer);
    }
    void operator()(const AiGl2DAxisParamData& r, int layer) const {
        if (r.m_entry->m_privInt[ShowPolyLine])
            writeChains(writer, r.m_sketch.m_polylines, layer);
        if (r.m_entry->m_privInt[ShowStation])
            writeNamedMarks(writer, r.m_sketch.m_stationPoints, layer);
    }
    void operator()(const AiGl2DCrossSecData& r, int layer) const { writeCrossSec(writer, r, layer); }
    void operator()(const AiGl2DDrawingsData& r, int layer) const { writeDrawings(writer, r, layer); }
    void operator()(const AiGl2DTableLineData& r, int layer) const {
        if (r.m_entry->m_privInt[ShowLine])
            writeChains(writer, r.m_lines, layer);
    }
    void operator()(const AiGl2DTableLabelData& r, int layer) const { writeTableLabels(writer, r, layer); }
};

} // namespace

// The layer numbers come from a fresh walk through the records. The lists and the entries' display
// state therefore must not change between writeDxfLayers and this call, or entities could land on
// another entry's layer.
void AiGl2DData::writeDxfEntities(AiDxfWriter& writer) const {
    forDrawn(*this, EntityWriter{writer});
}
