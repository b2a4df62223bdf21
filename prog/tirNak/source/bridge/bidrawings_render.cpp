// The two pictures of a drawings entry: the cross-section drawing and the control-point table of a section cut,
// written into the sheet's polylines and texts.
#include "ai_checkedint.h"
#include "bridge/bicrosssec.h"
#include "model/baseitem_drawings.h"
#include "model/baseitem_drawitem.h"
#include "model/bidrawings.h"
#include "model/tn_numberformat.h"

#include <algorithm>
#include <cmath>

namespace {

// Mirroring tests against this limit because negating 0.0 would give -0.0.
const double kNegateMin = 1e-20; // a table x below this magnitude is printed as it is, never negated
const int kMaxDecimals = 10;

// The parameter's value, or the fallback when it cannot be read (logged by setBiDrawItemParam).
double readParam(const BIDrawItem& drawItem, const char* name, double fallback) {
    // The fallback is stored first because the call's outcome is not looked at: whatever is in
    // value afterwards is returned.
    double value = fallback;
    BaseItemDrawings::setBiDrawItemParam(value, drawItem, name);
    return value;
}

// A value beyond an int gives the fallback too.
int readInt(const BIDrawItem& drawItem, const char* name, int fallback) {
    int value = fallback;
    // The number travels as a double and is narrowed here. The result of aiToInt is ignored, which
    // is why value already holds the fallback.
    aiToInt(readParam(drawItem, name, fallback), &value);
    return value;
}

// The switches of the point lists, in the order both renderers read them.
struct PointSwitches {
    bool ctrl = true, x = true, rep = true, tendon = true, def = false;
    void read(const BIDrawItem& d) {
        ctrl = readInt(d, "CtrlPoints", 1) != 0;
        x = readInt(d, "XPoints", 1) != 0;
        rep = readInt(d, "RepPoints", 1) != 0;
        tendon = readInt(d, "TendonPoints", 1) != 0;
        def = readInt(d, "DefPoints", 0) != 0;
    }
};

AiPoint2D placement(const DrawAtom& atom) {
    return AiPoint2D(atom.m_fields[DrawAtom_PosX].m_value, atom.m_fields[DrawAtom_PosY].m_value);
}

// Puts a blank where a minus sign would stand, so "-1.250" and " 1.250" begin their digits at the
// same character position. The headings " x [m]" and " y [m]" carry the same blank.
AIString valueText(double value, const TNNumberFormat& format) {
    AIString number = tnFormatNumber(value, format);
    if (number.charAt(0) == '-')
        return number;
    AIString text(" ");
    text.append(number);
    return text;
}

} // namespace

void BIDrawings::addText(const AIString& text, const AiPoint2D& pos, double height) {
    TNDrawText* record = m_texts.appendNew();
    record->m_text = text;
    record->m_pos = pos;
    record->m_size = AiPoint2D(height, 0.0);
}

void BIDrawings::addLine(const AiPoint2D& a, const AiPoint2D& b) {
    TNDrawPolyline* record = m_polylines.appendNew();
    record->m_chain.setCount2D(2, false);
    record->m_chain.m_points2D[0] = a;
    record->m_chain.m_points2D[1] = b;
}

// Reads all parameters, fetches the section, then appends its outlines and the chosen point marks.
// Returns 1 with no polyline or text added when the section cannot be had, otherwise 0.
int BIDrawings::buildCSSketch(const TNDrawEntryContext& context) {
    const BIDrawItem& d = *context.m_drawItem;
    // One statement each: the log lines of missing parameters come in reading order.
    const double origX = readParam(d, "OrigX", 0.0);
    const double origY = readParam(d, "OrigY", 0.0);
    const AiPoint2D origin(origX, origY);
    // Without TextSize the height is 0, so the labels get size 0 and the arms of the point crosses
    // shrink to nothing. The table falls back to 1.0 instead.
    const double h = readParam(d, "TextSize", 0.0);
    // Only the value 1 mirrors, whereas the other switches take any non-zero value as on.
    const bool mirrored = readInt(d, "FlipX", 0) == 1;
    PointSwitches points;
    points.read(d);
    const bool tendonCut = readInt(d, "TendonCut", 0) != 0;
    const bool axisCut = readInt(d, "AxisCut", 0) != 0;
    const bool cg = readInt(d, "CG", 1) != 0;
    const int viewDir = readInt(d, "ViewDir", 0);

    TNCrossSecAtStation section;
    TNDrawCutNames names;
    double station = 0.0;
    if (!getCSDrawItem(section, context, &names, &station, viewDir))
        return 1;

    const AiPoint2D P = placement(*context.m_atom);
    // Maps a section point to the sheet: relative to the origin, mirrored if wanted, then moved to
    // the atom's position. With origin (2, 1), P (100, 50) and point (5, 3) the delta is (3, 2),
    // giving (103, 52), or (97, 52) when mirrored.
    auto place = [&](const AiPoint2D& p) {
        AiPoint2D delta = p - origin;
        if (mirrored)
            delta.x = -delta.x;
        return P + delta;
    };
    for (const AiPointChain& chain : section.m_chains) {
        // Skipped before appendNew, so a chain without 2D points leaves no empty polyline behind.
        if (!chain.m_points2D)
            continue;
        TNDrawPolyline* record = m_polylines.appendNew();
        record->m_chain.setCount2D(chain.m_count, false);
        for (int i = 0; i < chain.m_count; ++i)
            record->m_chain.m_points2D[i] = place(chain.m_points2D[i]);
    }
    // Marks each point with a cross and its name. The offsets are added after place, so the name
    // keeps its side of the cross in a mirrored drawing too. With h = 2 the text sits at q + (0.6,
    // 1.5) and each arm is 2 long.
    auto drawList = [&](const TNNamedPoint2DList& list) {
        for (const AiNamedPoint2D& p : list) {
            const AiPoint2D q = place(p);
            addText(p.m_name, q + AiPoint2D(0.3 * h, 0.75 * h), h);
            addLine(q + AiPoint2D(h, 0.0), q - AiPoint2D(h, 0.0));
            addLine(AiPoint2D(q.x, q.y - h), AiPoint2D(q.x, q.y + h));
        }
    };
    // DefPoints replaces the four lists by kind here, while in the table it adds a group "All"
    // beside them. Axis, CG and tendon cut points below do not depend on it.
    if (points.def) {
        drawList(section.m_allPoints);
    } else {
        // The SP list is not drawn.
        if (points.ctrl)
            drawList(section.m_kindPoints[TNPointKind_CP]);
        if (points.x)
            drawList(section.m_kindPoints[TNPointKind_XP]);
        if (points.rep)
            drawList(section.m_kindPoints[TNPointKind_RP]);
        if (points.tendon)
            drawList(section.m_kindPoints[TNPointKind_TP]);
    }
    if (axisCut)
        drawList(section.m_axisPoints);
    if (cg)
        drawList(section.m_cgPoints);
    if (tendonCut)
        drawList(section.m_tendonCuts);
    return 0;
}

// Writes the table downwards from the atom's position: title, headings, then one titled block of
// rows per group. It prints section coordinates, so OrigX and OrigY play no part. Returns 1 with
// nothing added when the section cannot be had.
int BIDrawings::buildCSCpList(const TNDrawEntryContext& context) {
    const BIDrawItem& d = *context.m_drawItem;
    const double h = readParam(d, "TextSize", 1.0);
    const double spacing = readParam(d, "Spacing", 20.0);
    const bool mirrored = readInt(d, "FlipX", 0) == 1;
    const int digits = readInt(d, "CountDigits", 3);
    PointSwitches points;
    points.read(d);
    const bool headerLines = readInt(d, "HeaderLines", 0) != 0;
    const bool columnLines = readInt(d, "ColumnLines", 0) != 0;
    const bool cg = readInt(d, "CG", 1) != 0;
    const bool tendonCut = readInt(d, "TendonCut", 1) != 0;
    const bool axisCut = readInt(d, "AxisCut", 0) != 0;
    const double rowHeight = readParam(d, "RowHeight", 1.0);
    const int viewDir = readInt(d, "ViewDir", 0);

    // Column pitch and row pitch both scale with the text height. For h = 0.5, Spacing 20 and
    // RowHeight 1, m is 10 and dy is 1.25.
    const double m = spacing * h;
    const double dy = 2.5 * h * rowHeight;
    // CountDigits is clamped to 0..10, so -2 gives no decimals and 15 gives ten.
    const TNNumberFormat format(std::min(std::max(digits, 0), kMaxDecimals), TNNumberFormat_Fixed);

    TNCrossSecAtStation section;
    TNDrawCutNames names;
    double station = 0.0;
    if (!getCSDrawItem(section, context, &names, &station, viewDir))
        return 1;

    const AiPoint2D P = placement(*context.m_atom);
    AIString title;
    // The names go in as arguments, not as the format, so a percent sign in a name stays plain
    // text.
    title.appendFormat("%s", names.m_bridge.text());
    title.appendFormat("; %s", names.m_group.text());
    title.appendFormat("; %s", names.m_segment.text());
    title.appendFormat("; %s", names.m_crossSec.text());
    title.append("; Station: ");
    title.append(tnFormatNumber(station, format));
    addText(title, P, h);
    // The line's length is estimated from the character count, not measured. A title of 39
    // characters at h = 0.5 gives 0.75 * 40 = 30 to the right of P.x, plus 1.5 to the left.
    if (headerLines)
        addLine(AiPoint2D(P.x - 3.0 * h, P.y - 0.3 * dy),
                AiPoint2D(P.x + 1.5 * h * (title.getLength() + 1), P.y - 0.3 * dy));
    addText(AIString("Name"), AiPoint2D(P.x, P.y - 1.5 * dy), h);
    addText(AIString(" x [m]"), AiPoint2D(P.x + m, P.y - 1.5 * dy), h);
    addText(AIString(" y [m]"), AiPoint2D(P.x + 2.0 * m, P.y - 1.5 * dy), h);

    struct Group {
        const char* title;
        bool on;
        const TNNamedPoint2DList* list;
    };
    // The SP list is never part of the table.
    const Group groups[] = {{"CP", points.ctrl, &section.m_kindPoints[TNPointKind_CP]},
                            {"XP", points.x, &section.m_kindPoints[TNPointKind_XP]},
                            {"RP", points.rep, &section.m_kindPoints[TNPointKind_RP]},
                            {"TP", points.tendon, &section.m_kindPoints[TNPointKind_TP]},
                            {"All", points.def, &section.m_allPoints},
                            {"CG", cg, &section.m_cgPoints},
                            {"TendonCut", tendonCut, &section.m_tendonCuts},
                            {"AxisCut", axisCut, &section.m_axisPoints}};
    // The next free row, counted in dy below P. Headings stand at 1.5, so the first group title
    // comes at 3.
    int r = 3;
    for (const Group& group : groups) {
        // A group that is off or empty takes no row, not even for its title.
        if (!group.on || group.list->isEmpty())
            continue;
        addText(AIString(group.title), AiPoint2D(P.x + 0.4 * m, P.y - r * dy), h);
        ++r;
        for (const AiNamedPoint2D& p : *group.list) {
            const double y = P.y - r * dy;
            // Only the printed sign changes, about x = 0 and not about OrigX: 2.5 becomes -2.5,
            // and 0 stays 0.
            const double x = mirrored && std::fabs(p.x) > kNegateMin ? -p.x : p.x;
            addText(p.m_name, AiPoint2D(P.x, y), h);
            addText(valueText(x, format), AiPoint2D(P.x + m, y), h);
            addText(valueText(p.y, format), AiPoint2D(P.x + 2.0 * m, y), h);
            ++r;
        }
    }
    if (columnLines) {
        const double top = P.y - 0.3 * dy;
        // Here r is one past the last row used. One group with two points fills rows 3, 4 and 5,
        // so the lines end at 6 * dy.
        const double bottom = P.y - r * dy;
        addLine(AiPoint2D(P.x + m - 0.3 * h, top), AiPoint2D(P.x + m - 0.3 * h, bottom));
        addLine(AiPoint2D(P.x + 2.0 * m - 0.3 * h, top), AiPoint2D(P.x + 2.0 * m - 0.3 * h, bottom));
    }
    return 0;
}
