/*
 * Looks up two control points by name in a list of positions before and after casting and works
 * out their distances. Rows typed by the user and the refresh of stored entries both go through
 * findTapeMeasPoints, so they agree on when a pair counts as found. Entries hold metres; texts for
 * display are in project units.
 */
#include "model/cy_tapemeas.h"

#include "ai_stringlist.h"
#include "ai_typednumber.h"
#include "model/cp_system3d.h"
#include "model/cy_settings.h"

const char* const kCyTapeVoid = "void";

namespace {

// The one entry of a name; null for none, an empty name or more than one.
const CpPrePost* uniqueEntry(const AIString& name, const CpPrePostList& list) {
    const CpPrePost* found = nullptr;
    // The count runs through the whole list, so a name that occurs twice is refused rather than
    // settled by the first hit.
    int count = 0;
    for (const CpPrePost& entry : list)
        if (entry.m_name == name) { // an empty name never compares equal
            found = &entry;
            ++count;
        }
    return count == 1 ? found : nullptr;
}

} // namespace

bool findTapeMeasPoints(const AIString& name1, const AIString& name2, const CpPrePostList& list, double& setOut,
                        double& asCast) {
    const CpPrePost* p1 = uniqueEntry(name1, list);
    const CpPrePost* p2 = uniqueEntry(name2, list);
    if (!p1 || !p2)
        return false;
    // Both lookups have succeeded before either output is written, which keeps the caller's old
    // distances on failure.
    setOut = cpDistance(p1->m_pre, p2->m_pre);
    asCast = cpDistance(p1->m_post, p2->m_post);
    return true;
}

void cyRefreshTapeValidity(TapeMeasList& tapes, const CpPrePostList& list) {
    for (TapeMeas& tape : tapes) {
        // Cleared before the lookup, so an entry whose point has vanished turns invalid while its
        // last distances stay.
        tape.m_validState = 0;
        if (findTapeMeasPoints(tape.m_nameP1, tape.m_nameP2, list, tape.m_distSetOut, tape.m_distAsCast))
            tape.m_validState = 1;
    }
}

bool cyTapeListAllValid(const TapeMeasList& tapes) {
    for (const TapeMeas& tape : tapes)
        if (tape.m_validState != 1)
            return false;
    // An empty list passes as valid.
    return true;
}

TapeMeas cyTapeEntryFromRow(const AIString& name1, const AIString& name2, const AIString& distUserText,
                            const CpPrePostList& list, const CYSettings& settings) {
    TapeMeas tape;
    tape.m_nameP1 = name1;
    tape.m_nameP2 = name2;
    if (!findTapeMeasPoints(name1, name2, list, tape.m_distSetOut, tape.m_distAsCast))
        return tape;
    double user = 0.0;
    // Typed by the user: ',' or '.' as decimal point, never the leading part of a longer text.
    if (aiReadTypedDouble(distUserText.text(), &user)) {
        // An unreadable text skips this block; the entry then still carries the two computed
        // distances.
        tape.m_distUser = settings.fromUnits(user);
        tape.m_validState = 1;
    }
    return tape;
}

AIString cyTapeErrorText(const AIString& distUserText, const AIString& otherText) {
    double user = 0.0;
    double other = 0.0;
    AIString text;
    if (!aiReadTypedDouble(distUserText.text(), &user) || !aiReadTypedDouble(otherText.text(), &other)) {
        text = kCyTapeVoid;
        return text;
    }
    // Typed "12,5" against "12.48" gives "0.02"; both are taken in the units shown, without
    // conversion.
    text.appendFormat("%lg", user - other);
    return text;
}

void cyTapeMeasPointTable(AIStringList& lines, const CYCastReport& report, CYSettings& settings) {
    const AIString units = cyUnitsLabel(settings.TypeOfUnits);
    const char* u = units.text();
    AIString header;
    header.appendFormat("Name\tSOx%s\tSOy%s\tSOz%s\tACx%s\tACy%s\tACz%s", u, u, u, u, u, u);
    lines.append(header, -1);
    for (const CpPrePost& entry : report.m_cpPrePost) {
        // Positions before and after casting are local to different casting systems, so each needs
        // its own.
        const AiPoint3D so = cpLocalToGlobal(entry.m_pre, report.m_castSysPre);
        const AiPoint3D ac = cpLocalToGlobal(entry.m_post, report.m_castSysPost);
        AIString line = entry.m_name;
        for (double v : {so.x, so.y, so.z, ac.x, ac.y, ac.z})
            line.appendFormat("\t%s", settings.formatLength(v));
        lines.append(line, -1);
    }
}
