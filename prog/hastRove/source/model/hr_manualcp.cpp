/*
 * Takes control points measured on a segment after casting into all its states, and lists, renames
 * and deletes the points added that way. hrManualCpFitList pairs a state's existing points with
 * their measured positions; the system fitted to such pairs is what hrAddManualControlPoints needs
 * to bring new points into the segment's frame. The nonzero AddState it writes is the mark by
 * which the list, rename and delete functions tell added points from regular ones.
 */
#include "model/hr_manualcp.h"

#include "ai_typedtext.h"
#include "model/hr_geometry.h"

AIString hrManualCpStateName(const HRSegment& seg) {
    if (seg.findSegState("AsCast"))
        return AIString("AsCast");
    const HRSegState* first = seg.stateAt(0);
    return first ? first->StateName : AIString();
}

bool hrSegmentHasPointName(const HRSegment& seg, const AIString& name) {
    AIString wanted = name;
    // Trimming works on copies, so "P1 " matches a stored "P1" and neither the argument nor the
    // stored name changes.
    aiTrimTyped(wanted);
    for (int i = 0; i < seg.stateCount(); ++i)
        for (const HRSegPoint& p : seg.stateAt(i)->Points) {
            AIString have = p.Name;
            aiTrimTyped(have);
            // Two blank names are the same name (AIString's == answers false for empty texts).
            if (have.getLength() == wanted.getLength() && (wanted.isEmpty() || have == wanted))
                return true;
        }
    return false;
}

HRSetOutList hrManualCpFitList(const HRSegment& seg, const HRSegState& state, const std::vector<AiPoint3D>& measured,
                               const std::vector<bool>& skip) {
    HRSetOutList list;
    // The shorter of the two lists ends the loop, and a point beyond the end of skip counts as not
    // skipped. Once a point is skipped, list positions no longer equal k; CpName tells the items
    // apart.
    for (size_t k = 0; k < state.Points.size() && k < measured.size(); ++k) {
        if (k < skip.size() && skip[k])
            continue;
        HRSetOutItem item;
        item.SegName = seg.Name;
        item.CpName = state.Points[k].Name;
        item.RefPos = cpGlobalToLocal(state.Points[k].Pos, state.SysStart);
        item.TargetPos = measured[k];
        list.push_back(item);
    }
    return list;
}

bool hrAddManualControlPoints(HRSegment& seg, const char* stateName, const CPLocSystem3D& fitted,
                              const std::vector<HRManualCp>& points) {
    const HRSegState* chosen = seg.findSegState(stateName);
    if (!chosen)
        return false;
    // The segment's local frame is the chosen state's start system: the start face is the identity there.
    const CPLocSystem3D startFace;
    // The end face is expressed in the start face's frame, the same frame the measured points are
    // taken into below, so both can be compared directly.
    const CPLocSystem3D endFace = cpRelativeSystem(chosen->SysEnd, chosen->SysStart);
    const double stations[2] = {seg.StationSt, seg.StationEn};
    struct Placed {
        AIString name;
        AiPoint3D local;
        double station;
    };
    std::vector<Placed> placed;
    // Local position and station are worked out once, from the chosen state, and reused for each
    // state. Names are not checked here; hrSegmentHasPointName is the test for a name already in
    // use.
    for (const HRManualCp& cp : points) {
        const AiPoint3D local = cpGlobalToLocal(cp.Measured, fitted);
        placed.push_back(
            {cp.Name, local, stationOfPointBetweenPlanes(local, seg.StationSt, seg.StationEn, startFace, endFace)});
    }
    for (int i = 0; i < seg.stateCount(); ++i) {
        HRSegState* st = seg.stateAt(i);
        for (const Placed& p : placed) {
            // t depends on stations only, so a point has the same t in each state; the state's own
            // SysStart and SysEnd make the positions differ.
            const double t = stationParameter(p.station, stations);
            st->Points.push_back(
                {p.name, carryPointSemiLocal(startFace, endFace, p.local, st->SysStart, st->SysEnd, t), p.station, 1});
        }
    }
    return true;
}

namespace {

// The first additional point of that name in the state; null when none.
std::vector<HRSegPoint>::iterator findAdditional(HRSegState& st, const char* name) {
    // Names are compared exactly here, without the trimming of hrSegmentHasPointName.
    for (auto it = st.Points.begin(); it != st.Points.end(); ++it)
        if (it->AddState != 0 && it->Name == name)
            return it;
    return st.Points.end();
}

} // namespace

void hrAdditionalCpNames(const HRSegment& seg, AIStringList& names) {
    // The first state can stand for the others because hrAddManualControlPoints appends its points
    // to all states.
    const HRSegState* first = seg.stateAt(0);
    if (!first)
        return;
    for (const HRSegPoint& p : first->Points)
        if (p.AddState != 0)
            names.append(p.Name, -1);
}

int hrRenameAdditionalCp(HRSegment& seg, const char* oldName, const char* newName) {
    int changed = 0;
    for (int i = 0; i < seg.stateCount(); ++i) {
        HRSegState* st = seg.stateAt(i);
        auto it = findAdditional(*st, oldName);
        if (it == st->Points.end())
            continue;
        it->Name = newName;
        ++changed;
    }
    return changed;
}

int hrDeleteAdditionalCp(HRSegment& seg, const char* name) {
    int removed = 0;
    for (int i = 0; i < seg.stateCount(); ++i) {
        HRSegState* st = seg.stateAt(i);
        auto it = findAdditional(*st, name);
        if (it == st->Points.end())
            continue;
        // Erasing invalidates the iterator, so it is not used again. A second added point of the
        // same name in this state would need another call.
        st->Points.erase(it);
        ++removed;
    }
    return removed;
}
