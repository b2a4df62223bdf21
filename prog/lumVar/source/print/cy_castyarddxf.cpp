/*
 * Draws the project's casting yard into a DXF file through one writer object. The extents are
 * computed first because the header needs them; then come header, layers, end of tables, entities
 * and the final finish, in that order. Entity functions take a layer by name, and its id is the
 * name's position in the table that also registers the layers. A segment is drawn once for each
 * data stage it has reached, so the casting curve, setting-out and as-cast geometry lie side by
 * side on different layers.
 */
#include "print/cy_castyarddxf.h"

#include "ai_sysreason.h"
#include "model/cp_system3d.h"
#include "model/cy_segstate.h"

#include <algorithm>
#include <cstring>

namespace {

// The position in this table decides the layer id, from 1 up. The dxfLayer functions return the
// same texts as literals, so a name changed here must be changed there too, or layerId no longer
// finds it.
const char* const kLayers[] = {"Casting_Curve_CS",
                               "Casting_Curve_CastingSys",
                               "Casting_Curve_CtrPoints",
                               "Casting_Curve_GlobPoints",
                               "Setting_Out_CS",
                               "Setting_Out_CastingSys",
                               "Setting_Out_CtrPoints",
                               "As_Cast_CS",
                               "As_Cast_CastingSys",
                               "As_Cast_CtrPoints",
                               "As_Cast_GlobPoints",
                               "Axis_Line",
                               "Axis_Sys",
                               "Segment_Name",
                               "CtrPoints_Name",
                               "GlobPoints_Name",
                               "Station_Text"};

const double kTextHeight = 0.5;       // metres
const double kTriadLength = 1.0;      // metres
const double kSegmentNameAbove = 0.3; // metres above the segment's centre

// Chooses among three names by data state: up to FinSegState_CastingCurve the first, below
// FinSegState_AsCast the second, from there on the third. The tests work by order, so the state
// values must stay ascending.
const char* byState(int state, const char* castingCurve, const char* settingOut, const char* asCast) {
    if (state <= FinSegState_CastingCurve)
        return castingCurve;
    return state < FinSegState_AsCast ? settingOut : asCast;
}

AiDxfPoint3D toDxf(const AiPoint3D& p) {
    return AiDxfPoint3D{p.x, p.y, p.z};
}

// The frame of a section point: start of the first sub-segment, end of the last, the casting system otherwise.
enum OutlineFrame { OutlineFrame_Middle = 0, OutlineFrame_Start = 1, OutlineFrame_End = 2 };

// Draws the legs of an outline as separate chains of lines after moving each point to global
// coordinates for the given state and frame. A leg of n points gives n - 1 lines; it is closed
// only if its last point repeats the first.
void writeOutline(CYCastYardDxf& file, const FinSegment& segment, const CYOutline& outline, int state, int frame,
                  const char* layer) {
    for (const CYPolyline& leg : outline) {
        if (leg.count() < 2)
            continue;
        // Null until the leg has its first point, then it points to last. Both are declared per
        // leg, so no line joins the end of one leg to the start of the next.
        const AiPoint3D* previous = nullptr;
        AiPoint3D last;
        for (const AiPoint3D& p : leg) {
            const AiPoint3D g = segment.globalPointOfState(p, state, frame);
            if (previous)
                dxfWriteLine(file, last, g, layer);
            last = g;
            previous = &last;
        }
    }
}

} // namespace

const char* dxfLayerCs(int state) {
    return byState(state, "Casting_Curve_CS", "Setting_Out_CS", "As_Cast_CS");
}
const char* dxfLayerCastingSys(int state) {
    return byState(state, "Casting_Curve_CastingSys", "Setting_Out_CastingSys", "As_Cast_CastingSys");
}
const char* dxfLayerCtrPoints(int state) {
    return byState(state, "Casting_Curve_CtrPoints", "Setting_Out_CtrPoints", "As_Cast_CtrPoints");
}
const char* dxfLayerGlobPoints(int state) {
    // "Undefined" is not in kLayers, so layerId gives 0 for it. dxfWriteGlobalItemMarks fetches
    // this name for setting out but returns before using it.
    return byState(state, "Casting_Curve_GlobPoints", "Undefined", "As_Cast_GlobPoints");
}
const char* dxfLayerAxisLine() {
    return "Axis_Line";
}
const char* dxfLayerAxisSys() {
    return "Axis_Sys";
}
const char* dxfLayerSegmentName() {
    return "Segment_Name";
}
const char* dxfLayerCtrPointsName() {
    return "CtrPoints_Name";
}
const char* dxfLayerGlobPointsName() {
    return "GlobPoints_Name";
}
const char* dxfLayerStationText() {
    return "Station_Text";
}

// Looks the name up by exact, case-sensitive comparison. "Casting_Curve_CS" gives 1 and
// "Station_Text", the last of the seventeen entries, gives 17.
int CYCastYardDxf::layerId(const char* name) const {
    for (size_t i = 0; i < sizeof(kLayers) / sizeof(kLayers[0]); ++i)
        if (strcmp(kLayers[i], name) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

void CYCastYardDxf::writeLayers() {
    // The ids from layerId hold only if the writer numbers layers in the order of these calls, so
    // the loop must follow the table and no other layer may be added before it.
    for (const char* name : kLayers)
        m_writer.addLayer(name);
}

void dxfProjectBounds(const FinSegmentList& segments, AiPoint3D& minimum, AiPoint3D& maximum) {
    // Start values far outside a real yard, so the first point replaces both corners. They would
    // give reversed extents if no point came, which is what the any flag catches.
    minimum = AiPoint3D(1e10, 1e10, 1e10);
    maximum = AiPoint3D(-1e10, -1e10, -1e10);
    bool any = false;
    TTAiList<AiPoint3D> points;
    for (const FinSegment* segment : segments) {
        points.clear();
        segment->subSegmentPoints(points);
        for (const AiPoint3D& p : points) {
            any = true;
            minimum = AiPoint3D(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
            maximum = AiPoint3D(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
        }
    }
    if (!any) {
        minimum = AiPoint3D(0.0, 0.0, 0.0);
        maximum = AiPoint3D(1.0, 1.0, 1.0);
    }
}

void dxfWriteLine(CYCastYardDxf& file, const AiPoint3D& start, const AiPoint3D& end, const char* layer) {
    file.writer().addLine(toDxf(start), toDxf(end), file.layerId(layer));
}

void dxfWriteText(CYCastYardDxf& file, const AiPoint3D& position, const AIString& text, const char* layer) {
    file.writer().addText(toDxf(position), text, file.layerId(layer), kTextHeight, "%.1lf");
}

void dxfWritePointMark(CYCastYardDxf& file, const AiPoint3D& centre, const char* layer) {
    file.writer().addCircle(toDxf(centre), file.layerId(layer));
}

void dxfWriteAxisTriad(CYCastYardDxf& file, const CPLocSystem3D& system, double length, const char* layer) {
    // The system stores only Y and Z; X follows as Y cross Z, which makes the triad right-handed.
    // The drawn lengths equal length only when the directions are perpendicular unit vectors.
    AiPoint3D dirX;
    dirX.setCross(system.dirY, system.dirZ);
    const AiPoint3D& o = system.origin;
    dxfWriteLine(file, o, o + dirX * length, layer);
    dxfWriteLine(file, o + system.dirY * length, o, layer);
    dxfWriteLine(file, o + system.dirZ * length, o, layer);
}

// Writes the station value and an axis triad at each mark and joins neighbouring marks into the
// axis line. Marks must be listed in order along the axis, because only consecutive ones are
// joined.
void dxfWriteAxisStations(CYCastYardDxf& file, const TTAiList<CYStationMark>& stations) {
    const CYStationMark* previous = nullptr;
    for (const CYStationMark& mark : stations) {
        AIString text;
        text.appendFormat("%.3lf", mark.m_station);
        dxfWriteText(file, mark.m_pos, text, dxfLayerStationText());
        CPLocSystem3D system;
        system.origin = mark.m_pos;
        system.dirY = mark.m_dirY;
        system.dirZ = mark.m_dirZ;
        dxfWriteAxisTriad(file, system, kTriadLength, dxfLayerAxisSys());
        // A change of group breaks the line: marks of groups 1, 1, 2, 2 give two lines, and none
        // between the second and third mark.
        if (previous && previous->m_group == mark.m_group)
            dxfWriteLine(file, previous->m_pos, mark.m_pos, dxfLayerAxisLine());
        previous = &mark;
    }
}

void dxfWriteSegmentOutlines(CYCastYardDxf& file, const FinSegment& segment, int state) {
    // Positions for a later stage do not count before the segment has reached it, so nothing is
    // drawn then.
    if (segment.m_state < state)
        return;
    const char* layer = dxfLayerCs(state);
    const int count = segment.countSub();
    for (int i = 0; i < count; ++i) {
        const FinSegSub& sub = segment.sub(i);
        // Only the outer faces of the whole segment use the start and end frames. With three
        // sub-segments the start faces use Start, Middle, Middle and the end faces Middle, Middle,
        // End; a single sub-segment uses both Start and End.
        const int startFrame = i == 0 ? OutlineFrame_Start : OutlineFrame_Middle;
        const int endFrame = i == count - 1 ? OutlineFrame_End : OutlineFrame_Middle;
        writeOutline(file, segment, sub.m_outlineSt, state, startFrame, layer);
        writeOutline(file, segment, sub.m_outlineEn, state, endFrame, layer);
        // Two edges tie the start outline to the end outline. Each corner must use the same frame
        // as the outline on its side, or the edge would miss the outline.
        dxfWriteLine(file, segment.globalPointOfState(sub.m_cornerSt1, state, startFrame),
                     segment.globalPointOfState(sub.m_cornerEn1, state, endFrame), layer);
        dxfWriteLine(file, segment.globalPointOfState(sub.m_cornerSt2, state, startFrame),
                     segment.globalPointOfState(sub.m_cornerEn2, state, endFrame), layer);
    }
}

// Position and casting system change together with the state: m_posLocal with m_sysCastCC,
// m_posLocal2 with m_sysCastSO, m_posReal with m_sysCastAC. The segment's own state is not checked
// here, so the caller must ask only for stages the segment has reached.
void dxfWriteControlPointMarks(CYCastYardDxf& file, const FinSegment& segment, int state) {
    const char* layer = dxfLayerCtrPoints(state);
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
            if (state <= FinSegState_CastingCurve)
                dxfWritePointMark(file, cpLocalToGlobal(cp.m_posLocal, segment.m_sysCastCC), layer);
            else if (state < FinSegState_AsCast)
                dxfWritePointMark(file, cpLocalToGlobal(cp.m_posLocal2, segment.m_sysCastSO), layer);
            else if (!cp.m_posRealSkipped)
                dxfWritePointMark(file, cpLocalToGlobal(cp.m_posReal, segment.m_sysCastAC), layer);
        }
}

// Marks the global points, global lines and target lines. In the casting-curve stage the ideal
// positions are written without conversion; in the as-cast stage the measured positions are local
// and go through m_sysCastAC first. Items whose measurement was skipped are left out there.
void dxfWriteGlobalItemMarks(CYCastYardDxf& file, const FinSegment& segment, int state) {
    const char* layer = dxfLayerGlobPoints(state);
    if (state <= FinSegState_CastingCurve) {
        for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll)
            dxfWritePointMark(file, point.idealPosWithPrecamber(), layer);
        for (const CpPosGlobLines& line : segment.m_cpPosGlobLinesAll) {
            dxfWritePointMark(file, line.idealPosWithPrecamber(0), layer);
            dxfWritePointMark(file, line.idealPosWithPrecamber(1), layer);
        }
        for (const CpPosTargLines& line : segment.m_cpPosTargLinesAll) {
            dxfWritePointMark(file, line.m_posIdeal1PC, layer);
            dxfWritePointMark(file, line.m_posIdeal2, layer);
        }
        return;
    }
    if (state < FinSegState_AsCast)
        return; // setting-out global items are not drawn
    const CPLocSystem3D& ac = segment.m_sysCastAC;
    for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll)
        if (!point.m_posRealSkipped)
            dxfWritePointMark(file, cpLocalToGlobal(point.m_posReal, ac), layer);
    for (const CpPosGlobLines& line : segment.m_cpPosGlobLinesAll)
        if (!line.m_posRealSkipped) {
            dxfWritePointMark(file, cpLocalToGlobal(line.m_posReal1, ac), layer);
            dxfWritePointMark(file, cpLocalToGlobal(line.m_posReal2, ac), layer);
        }
    for (const CpPosTargLines& line : segment.m_cpPosTargLinesAll)
        if (!line.m_posRealSkipped) {
            dxfWritePointMark(file, cpLocalToGlobal(line.m_posReal1, ac), layer);
            // The second point of a target line is drawn at its ideal position in this stage too,
            // so it needs no conversion.
            dxfWritePointMark(file, line.m_posIdeal2, layer);
        }
}

// Names stand at the ideal positions, the same ones the casting-curve marks use, so each name sits
// at its casting-curve mark. The two ends of a line are told apart by "_1" and "_2".
void dxfWriteGlobalItemNames(CYCastYardDxf& file, const FinSegment& segment) {
    const char* layer = dxfLayerGlobPointsName();
    for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll)
        dxfWriteText(file, point.idealPosWithPrecamber(), point.m_name, layer);
    for (const CpPosGlobLines& line : segment.m_cpPosGlobLinesAll) {
        dxfWriteText(file, line.idealPosWithPrecamber(0), line.m_name + "_1", layer);
        dxfWriteText(file, line.idealPosWithPrecamber(1), line.m_name + "_2", layer);
    }
    for (const CpPosTargLines& line : segment.m_cpPosTargLinesAll) {
        dxfWriteText(file, line.m_posIdeal1PC, line.m_name + "_1", layer);
        dxfWriteText(file, line.m_posIdeal2, line.m_name + "_2", layer);
    }
}

namespace {

// The stages add up: a segment that is as cast gets its casting-curve, setting-out and as-cast
// geometry. Names are written once, at casting-curve positions, whatever the state.
void writeOneSegment(CYCastYardDxf& file, const FinSegment& segment) {
    const int s = segment.m_state;
    dxfWriteSegmentOutlines(file, segment, FinSegState_CastingCurve);
    dxfWriteAxisTriad(file, segment.m_sysCastCC, kTriadLength, dxfLayerCastingSys(FinSegState_CastingCurve));
    dxfWriteControlPointMarks(file, segment, FinSegState_CastingCurve);
    dxfWriteGlobalItemMarks(file, segment, FinSegState_CastingCurve);
    // No call for global items in this block, because dxfWriteGlobalItemMarks draws nothing for
    // setting out.
    if (s >= FinSegState_SettingOut) {
        dxfWriteSegmentOutlines(file, segment, FinSegState_SettingOut);
        dxfWriteAxisTriad(file, segment.m_sysCastSO, kTriadLength, dxfLayerCastingSys(FinSegState_SettingOut));
        dxfWriteControlPointMarks(file, segment, FinSegState_SettingOut);
    }
    if (s >= FinSegState_AsCast) {
        dxfWriteSegmentOutlines(file, segment, FinSegState_AsCast);
        dxfWriteAxisTriad(file, segment.m_sysCastAC, kTriadLength, dxfLayerCastingSys(FinSegState_AsCast));
        dxfWriteControlPointMarks(file, segment, FinSegState_AsCast);
        dxfWriteGlobalItemMarks(file, segment, FinSegState_AsCast);
    }
    AIString name;
    name.appendFormat("Seg%d:%s", segment.m_segIndex, segment.m_name.text());
    dxfWriteText(file, segment.centreAbove(kSegmentNameAbove), name, dxfLayerSegmentName());
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps)
            dxfWriteText(file, cpLocalToGlobal(cp.m_posLocal, segment.m_sysCastCC), cp.m_name, dxfLayerCtrPointsName());
    dxfWriteGlobalItemNames(file, segment);
}

} // namespace

void dxfWriteSegments(const FinSegmentList& segments, CYCastYardDxf& file) {
    // The list must not hold null pointers, since each one is dereferenced.
    for (const FinSegment* segment : segments)
        writeOneSegment(file, *segment);
}

bool cyWriteCastYardDxf(const CYCumulData& model, const AIString& fileName, AIString* reason) {
    const FinSegmentList& segments = model.m_castYard.m_segments;
    AiPoint3D minimum, maximum;
    // Must run before writeHeader, which takes the extents; only x and y of the corners are used.
    dxfProjectBounds(segments, minimum, maximum);
    CYCastYardDxf file;
    file.writer().setUsePolyline(false);
    file.writer().writeHeader(fileName, minimum.x, minimum.y, maximum.x, maximum.y, "lumVar");
    // Layers go between the header and the end of the tables, before any entity refers to their
    // ids.
    file.writeLayers();
    file.writer().writeTablesEnd();
    dxfWriteAxisStations(file, model.m_stationMarks);
    dxfWriteSegments(segments, file);
    // The outcome of the whole drawing is tested here; the entity calls before it are not checked
    // one by one. The writer's error is read only after finish has failed.
    if (file.writer().finish())
        return true;
    if (reason)
        *reason = aiSystemReason(file.writer().error());
    return false;
}
