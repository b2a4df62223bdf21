// The bridge's parts of the project report (connections, segments, joints, report points, global items) and the
// editor's list of report points by name pattern.
#include "ai_report.h"
#include "ai_stringlist.h"
#include "axis/axis_planreport.h"
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/tn_sketchwalk.h"
#include "model/tn_projsetting.h"

#include <cstring>
#include <vector>

namespace {

// A segment without sub-segments has no stations.
const char* const kNoSubSegs = "Internal Error: maxCrossSec < 1";
// Station differences below this give no slope [m].
const double kMinStationDiff = 1e-10;

// The column tables below fill this by position, so the order title, width, align must stay.
struct Column {
    const char* title;
    int width;
    int align;
};
const int Right = AiReportAlign_Right;
const int Centre = AiReportAlign_Centre;

// A table item of the lines (the units line first) under the columns; the key column names a row.
void appendTable(AiReport* report, const AIStringList& lines, const Column* columns, int count, int keyColumn = 0) {
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    // Cells are separated by tabs, so count has to fit both the column array and the lines: six
    // columns need five tabs in each line, as in the units lines below.
    table.setFromLines(&lines, count);
    table.m_keyColumn = keyColumn;
    for (int c = 0; c < count; ++c) {
        table.m_columns[c].m_caption = columns[c].title;
        table.m_columns[c].m_width = columns[c].width;
        table.m_columns[c].m_align = columns[c].align;
    }
}

// Ends the cell with a tab, so the last cell of a line has to be added another way; otherwise the
// line would carry one empty cell too many.
void appendField(AIString& line, const AIString& text) {
    line.append(text);
    line.append('\t');
}

// Group sketch name, "_" and segment sketch name.
AIString segmentCell(const SegGroupSketch3D& group, const SegmentSketch3D& segment) {
    AIString cell(group.m_name);
    cell.append("_");
    cell.append(segment.m_name);
    return cell;
}

// visit(sub-segment, face) over the faces of a segment: sub-segments in order, start face before end face.
template <class F> void forEachFace(const SegmentSketch3D& segment, F&& visit) {
    // A segment without sub-segments gives no visit at all. Inner faces are met twice, as the end
    // of one sub-segment and the start of the next: two sub-segments give four visits.
    for (int j = 0; j < segment.m_countSubSegs; ++j)
        for (int f = 0; f < 2; ++f)
            visit(segment.m_subSegs[j], f);
}

const Column kConnectColumns[6] = {{"Group name", 20, Centre}, {"XP Name", 20, Centre}, {"Station", 12, Right},
                                   {"Easting", 12, Right},     {"Northing", 12, Right}, {"Elevation", 12, Right}};
const Column kSegmentColumns[6] = {{"Group name", 20, Centre},   {"Segment name", 40, Centre},
                                   {"Station start", 16, Right}, {"Station end", 16, Right},
                                   {"Dir. plan", 16, Right},     {"dz/ds", 16, Right}};
const Column kJointColumns[7] = {{"Station", 16, Right},  {"pre-c. x", 16, Right}, {"pre-c. y", 16, Right},
                                 {"pre-c z", 16, Right},  {"Easting", 16, Right},  {"Northing", 16, Right},
                                 {"Elevation", 16, Right}};
const Column kPointColumns[6] = {{"Point", 20, Centre},  {"Segment", 40, Centre}, {"Station", 16, Right},
                                 {"Easting", 16, Right}, {"Northing", 16, Right}, {"Elevation", 16, Right}};
const Column kGlobalColumns[5] = {{"Point", 20, Centre},
                                  {"Segment", 40, Centre},
                                  {"Easting", 16, Right},
                                  {"Northing", 16, Right},
                                  {"Elevation", 16, Right}};
// Indexed by the same number as m_preCamberGlobalItems, so the titles must stay in the order of
// those lists.
const char* const kGlobalTitles[SketchGlobalListCount] = {"Global Points", "Global Lines", "Target Lines"};

// ---- name filter of the report-point list -------------------------------------------------------------------

// A pattern of texts separated by '*'; '*' at either end leaves that end open.
class NameFilter {
public:
    // Cuts the trimmed pattern at each '*' and keeps the non-blank texts in order. "RP*_L" gives
    // "RP" and "_L" with both ends anchored, "*RP*" gives "RP" with both ends open, and "A**B"
    // gives the same pieces as "A*B".
    explicit NameFilter(const AIString& filter) : m_text(filter), m_anchorStart(true), m_anchorEnd(true) {
        m_text.trim();
        if (m_text.isBlank())
            return;
        // The anchors are read from the whole text, because the pieces no longer show whether a
        // '*' stood at an end. The blank test above ensures that there is a first and a last
        // character.
        m_anchorStart = m_text.charAt(0) != '*';
        m_anchorEnd = m_text.charAt(m_text.getLength() - 1) != '*';
        AIString rest(m_text);
        while (!rest.isEmpty()) {
            AIString piece;
            rest.cutUntilChar('*', &piece);
            if (!piece.isBlank())
                m_pieces.push_back(piece);
        }
    }

    // Looks for the pieces from left to right, each behind the end of the one before, so two
    // pieces never share characters. With "AB*BA" the name "ABBA" matches: pos is 2 after "AB" and
    // the last piece starts at 4 - 2 = 2. "ABA" fails, because its last piece would start at 3 - 2
    // = 1, before pos.
    bool matches(const AIString& name) const {
        if (m_text.isBlank() || std::strcmp(name.text(), m_text.text()) == 0)
            return true;
        int pos = 0;
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            const AIString& piece = m_pieces[i];
            const bool first = i == 0;
            const bool last = i + 1 == m_pieces.size();
            if (first && m_anchorStart && !isPrefixOf(piece.text(), name.text()))
                return false;
            // An anchored last piece is measured from the end of the name instead of searched for;
            // a search could stop at an earlier occurrence and miss the one at the end.
            if (last && m_anchorEnd) {
                const int at = name.getLength() - piece.getLength();
                return at >= pos && textEndsWith(name.text(), piece.text());
            }
            // found goes in as the place to start searching and comes back as the place of the
            // hit.
            int found = pos;
            if (!name.findText(piece.text(), found))
                return false;
            pos = found + piece.getLength();
        }
        // Reached when the end is open or there are no pieces, so the pattern "*" accepts every
        // name.
        return true;
    }

private:
    AIString m_text;
    // True when the first piece must begin the name; m_anchorEnd is the same for the last piece
    // and the end. Both stay true for a blank filter, where matches returns before reading them.
    bool m_anchorStart;
    bool m_anchorEnd;
    std::vector<AIString> m_pieces;
};

// ---- parts of the bridge report ------------------------------------------------------------------------------

// The part's heading and, when the build cannot give the part, the note that says so. True when the table follows.
bool beginPart(AiReport* report, int part, bool valid, const char* invalidNote = "invalid") {
    // The heading is written in either case, so a part that was asked for but cannot be given
    // still shows up, with its note. Callers must return on false, before they read the sketch.
    report->appendIndentedText(2, tnBridgeReportPartName(part));
    if (!valid)
        report->appendIndentedText(2, invalidNote);
    return valid;
}

// Every group's connection points at their connection stations.
void appendConnectionList(AiReport* report, const BIBridges& bridge, const TNNumberFormat& format, bool valid) {
    const BridgeSketch3D& sketch = bridge.m_bridgeSketch3D;
    const BridgesSegGroupList& groups = bridge.m_segGroupList;
    // List entries and group sketches are paired by index below, so their counts have to agree as
    // well; a group added to the list since the last build makes the part invalid.
    if (!beginPart(report, TNBridgeReportPart_ConnectList, valid && groups.m_count == sketch.m_maxSegGroup,
                   "invalid sketch3D"))
        return;
    AIStringList lines;
    lines.append("\t\t[m]\t[m]\t[m]\t[m]", -1);
    for (int g = 0; g < groups.m_count; ++g) {
        const SegGroupSketch3D& group = sketch.m_segGroupSketches[g];
        // Searches the connection points (list 1) of every face in the group by name and writes a
        // line per hit. A name found on both faces of two segments with one sub-segment each gives
        // four lines.
        for (const BridgeConnectInfo& con : groups.m_items[g]->m_connections)
            for (int s = 0; s < group.m_maxSegment; ++s)
                forEachFace(group.m_segmentSketches[s], [&](const SubSegSketch3D& sub, int f) {
                    for (const AiNamedPoint3D& p : sub.m_facePoints[f][1]) {
                        if (!(p.m_name == con.m_segGConPoiName))
                            continue;
                        AIString line;
                        appendField(line, group.m_name);
                        appendField(line, p.m_name);
                        // The station is the one stored with the connection, not that of the face,
                        // so all hits of one connection show the same station with their own
                        // coordinates.
                        tnReportAppendStation3D(line, con.m_station, p, format);
                        lines.append(line, -1);
                    }
                });
    }
    appendTable(report, lines, kConnectColumns, 6, 1); // by connection point
}

// One line per segment: its stations, its direction in plan and its slope.
void appendSegmentList(AiReport* report, const BridgeSketch3D& sketch, const TNProjSetting& settings, bool valid) {
    if (!beginPart(report, TNBridgeReportPart_SegmentList, valid))
        return;
    const TNNumberFormat& format = settings.m_reportFormat;
    AIStringList lines;
    AIString units("\t\t[m]\t[m]\t");
    units.append(tnAngleUnitHeader(settings.m_angleUnit));
    units.append("\t[%]");
    lines.append(units, -1);
    tnWalkSegments(sketch, [&](int, int, int, const SegGroupSketch3D& group, const SegmentSketch3D& seg) {
        // The note takes the place of the segment's line. Going on would read m_subSegs[0] and,
        // for the end, index -1.
        if (seg.m_countSubSegs < 1) {
            lines.append(kNoSubSegs, -1);
            return true;
        }
        const double s0 = tnSegmentStation(seg, SketchFace_Start);
        const double s1 = tnSegmentStation(seg, SketchFace_End);
        // The line from the start of the first sub-segment to the end of the last stands for the
        // whole segment; bends at the faces between do not show in direction or slope.
        const AiPoint3D a = seg.m_subSegs[0].m_facePoint[SketchFace_Start];
        const AiPoint3D b = seg.m_subSegs[seg.m_countSubSegs - 1].m_facePoint[SketchFace_End];
        AIString line;
        appendField(line, group.m_name);
        appendField(line, segmentCell(group, seg));
        appendField(line, tnFormatNumber(s0, format));
        appendField(line, tnFormatNumber(s1, format));
        // Angle between the x direction and the segment's line in plan; the heights are left out.
        appendField(line, tnFormatAngle(aiAngleBetween2D(AiPoint2D(1.0, 0.0), AiPoint2D(b.x - a.x, b.y - a.y)), format,
                                        settings.m_angleUnit));
        // Guards the division below and also catches an end station lying before the start. The
        // slope is the height difference per station length in percent: z from 10.0 to 10.5 over
        // stations 100 to 125 gives 0.5 * 100 / 25 = 2.
        if (s1 - s0 < kMinStationDiff)
            line.append("Error");
        else
            line.append(tnFormatNumber((b.z - a.z) * 100.0 / (s1 - s0), format));
        lines.append(line, -1);
        return true;
    });
    appendTable(report, lines, kSegmentColumns, 6, 1); // by segment
}

// One line per joint (the start face of every segment, then the end face of the last): station, precamber vector
// and position.
void appendJointList(AiReport* report, const BridgeSketch3D& sketch, const TNNumberFormat& format, bool valid) {
    if (!beginPart(report, TNBridgeReportPart_JointList, valid))
        return;
    AIStringList lines;
    lines.append("[m]\t[m]\t[m]\t[m]\t[m]\t[m]\t[m]", -1);
    auto appendJoint = [&](double station, const AiPoint3D& vector, const AiPoint3D& point) {
        AIString line;
        tnReportAppendStation3D(line, station, vector, format);
        tnReportAppendXyz(line, point, format);
        lines.append(line, -1);
    };
    // Neighbouring segments are listed with one line per shared joint, taken from the start face
    // of the later one. Only the last segment needs its end face too, so three segments give four
    // joint lines.
    const SegmentSketch3D* last = nullptr;
    tnWalkSegments(sketch, [&](int, int, int, const SegGroupSketch3D&, const SegmentSketch3D& seg) {
        // Set before the sub-segment test, so a last segment without sub-segments is remembered as
        // the last and leads to the fallback line below.
        last = &seg;
        if (seg.m_countSubSegs < 1)
            lines.append(kNoSubSegs, -1);
        else
            appendJoint(seg.m_subSegs[0].m_station[0], seg.m_subSegs[0].m_preCamberVec[0],
                        seg.m_subSegs[0].m_facePoint[0]);
        return true;
    });
    if (last && last->m_countSubSegs > 0) {
        const SubSegSketch3D& sub = last->m_subSegs[last->m_countSubSegs - 1];
        appendJoint(sub.m_station[1], sub.m_preCamberVec[1], sub.m_facePoint[1]);
    } else {
        // Without a segment, or with a last one that has no sub-segments, a line with station 0
        // and default points closes the table, so it still has one line more than there are
        // segments.
        appendJoint(0.0, AiPoint3D(), AiPoint3D());
    }
    appendTable(report, lines, kJointColumns, 7);
}

// The report points of every face, with the segment and the station of the face.
void appendReportPoints(AiReport* report, const BridgeSketch3D& sketch, const TNNumberFormat& format, bool valid) {
    if (!beginPart(report, TNBridgeReportPart_ReportPoints, valid))
        return;
    AIStringList lines;
    lines.append("\t\t[m]\t[m]\t[m]\t[m]", -1);
    tnWalkSegments(sketch, [&](int, int, int, const SegGroupSketch3D& group, const SegmentSketch3D& seg) {
        const AIString cell = segmentCell(group, seg);
        forEachFace(seg, [&](const SubSegSketch3D& sub, int f) {
            for (const AiNamedPoint3D& p : sub.m_facePoints[f][2]) {
                AIString line;
                appendField(line, p.m_name);
                appendField(line, cell);
                // Here the station is the face's own, unlike in the connection list. Faces between
                // sub-segments are visited from both sides, so a point name can appear twice for
                // one station.
                tnReportAppendStation3D(line, sub.m_station[f], p, format);
                lines.append(line, -1);
            }
        });
        return true;
    });
    appendTable(report, lines, kPointColumns, 6, 1); // every segment has points of the same names
}

// A table per kind of global item the segments carry (precambered); a kind without items gives no heading.
void appendGlobalItems(AiReport* report, const BridgeSketch3D& sketch, const TNNumberFormat& format) {
    for (int k = 0; k < SketchGlobalListCount; ++k) {
        AIStringList lines;
        lines.append("\t\t[m]\t[m]\t[m]", -1);
        tnWalkSegments(sketch, [&](int, int, int, const SegGroupSketch3D& group, const SegmentSketch3D& seg) {
            for (const AiNamedPoint3D& p : seg.m_preCamberGlobalItems[k]) {
                AIString line;
                appendField(line, p.m_name);
                appendField(line, segmentCell(group, seg));
                tnReportAppendXyz(line, p, format);
                lines.append(line, -1);
            }
            return true;
        });
        // The units line alone makes a count of 1, so less than 2 means that no segment carries
        // this kind. The test stands before the heading, which could not be taken back.
        if (lines.count(-1) < 2)
            continue;
        report->appendIndentedText(2, kGlobalTitles[k]);
        appendTable(report, lines, kGlobalColumns, 5);
    }
}

} // namespace

// Writes the parts switched on in the settings, in a fixed order. For a build that is not
// complete, the first four still give a heading and a note, while the global items are left out
// altogether.
void BIBridges::buildReport(AiReport* report, const TNProjSetting& settings) const {
    if (!report)
        return;
    const TNNumberFormat& format = settings.m_reportFormat;
    // Only a state above Geometry counts, so a build that ended with tendon or global-item errors
    // is reported as invalid although its sketch is filled.
    const bool valid = m_buildState > BIBridgesBuildState_Geometry;
    const int* parts = settings.m_bridgeReportParts;
    if (parts[TNBridgeReportPart_ConnectList])
        appendConnectionList(report, *this, format, valid);
    if (parts[TNBridgeReportPart_SegmentList])
        appendSegmentList(report, m_bridgeSketch3D, settings, valid);
    if (parts[TNBridgeReportPart_JointList])
        appendJointList(report, m_bridgeSketch3D, format, valid);
    if (parts[TNBridgeReportPart_ReportPoints])
        appendReportPoints(report, m_bridgeSketch3D, format, valid);
    // appendGlobalItems does not check the build itself, so the test for a valid build has to be
    // made here.
    if (parts[TNBridgeReportPart_GlobalItems] && valid)
        appendGlobalItems(report, m_bridgeSketch3D, format);
}

// Writes a header and then a line for each segment with matching report points. All matches of a
// segment stand side by side in its line, so lines differ in length and the header follows the
// longest.
void BIBridges::reportPositions(AIStringList* lines, const AIString& filter) const {
    if (!lines)
        return;
    if (m_buildState != BIBridgesBuildState_Complete) {
        lines->append("Bridges is not valid!!", -1);
        return;
    }
    const NameFilter match(filter);
    // The header line is created first to stand on top but filled last, when the number of column
    // sets is known. This needs list entries that keep their address while further lines are
    // appended.
    AIString* header = &lines->appendNew()->text;
    // Starts at 1 so that the header shows one set of point columns even when nothing matches. If
    // the fullest segment has four hits, the header gets 2 + 4 * 5 = 22 columns.
    int most = 1;
    tnWalkSegments(m_bridgeSketch3D, [&](int, int, int, const SegGroupSketch3D& group, const SegmentSketch3D& seg) {
        AIString* line = nullptr;
        int count = 0;
        forEachFace(seg, [&](const SubSegSketch3D& sub, int f) {
            for (const AiNamedPoint3D& p : sub.m_facePoints[f][2]) {
                if (!match.matches(p.m_name))
                    continue;
                // The line is made at the first hit, so a segment without a match leaves no line
                // behind.
                if (!line) {
                    line = &lines->appendNew()->text;
                    line->append(group.m_name);
                    line->append('\t');
                    line->append(seg.m_name);
                }
                // Every set begins with its own tab, which joins it to the segment name or to the
                // set before. Numbers have five fixed decimals here, independent of the report
                // format.
                line->appendFormat("\t%s\t%.5lf\t%.5lf\t%.5lf\t%.5lf", p.m_name.text(), sub.m_station[f], p.x, p.y,
                                   p.z);
                ++count;
            }
        });
        most = count > most ? count : most;
        return true;
    });
    header->append("SegGroup\tSegName");
    for (int i = 0; i < most; ++i)
        header->append("\tRpName\tstation\tx\ty\tz");
}
