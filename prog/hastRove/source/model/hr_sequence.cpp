/*
 * Turns the text table of construction steps into deflected segment states and step records, then
 * derives previews from them. validateConstructionSequence drives the build: it checks the table,
 * takes a snapshot, clears old step states, plans and builds the steps, and ends by storing the
 * table and making previews or by restoring the snapshot. The phases meet in the component:
 * segment states and StateList entries share names such as "ConstrSeq 2: D 14 Span", and
 * BuildSteps holds each step's segment range, counted from 0. Previews therefore need finished
 * step records, and the view selection at the end parses the same names.
 */
#include "model/hr_sequence.h"

#include "ai_apphooks.h"
#include "ai_stringlist.h"
#include "model/hr_data.h"
#include "model/hr_geometry.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows present as well as counted.
int hrRawStepCount(const HRConstrSeqRaw& raw) {
    // CountSteps 5 with three rows gives 3, and a negative count gives 0, so a loop up to this
    // number stays inside Stages.
    return std::max(0, std::min(raw.CountSteps, static_cast<int>(raw.Stages.size())));
}

// Prefixes of the states that removeStepStates clears. "SetOut" and "BaseUCC" begin with none of
// them and so survive, which the build needs because it deflects these two.
const char* const kStepPrefixes[] = {"ConstrSeq", "Preview", "AsBuilt", "UCC"};

// The match is case-sensitive and anchored at the start, so "BaseUCC" does not begin with "UCC".
bool beginsWith(const AIString& text, const char* prefix) {
    return std::strncmp(text.text(), prefix, std::strlen(prefix)) == 0;
}

// The line break comes first, so messages stack below whatever text the caller already has in
// error.
void addError(AIString& error, const char* message) {
    error.append("\n");
    error.append(message);
}

// ---- the table check -------------------------------------------------------------------------------------------

// The values of one row as far as they read; each flag tells whether its value did.
struct RowValues {
    // A value counts only when its flag is set; the checks test the flag first.
    int day = 0, i0 = 0, i1 = 0;
    bool hasDay = false, hasI0 = false, hasI1 = false;
};

// The three cells are read independently, so a row with a bad day still gets its indices checked.
RowValues readRow(const HRRawStage& row) {
    RowValues v;
    v.hasDay = readIntFromText(&v.day, row.Day.text());
    v.hasI0 = readIntFromText(&v.i0, row.I0.text());
    v.hasI1 = readIntFromText(&v.i1, row.I1.text());
    return v;
}

// Checks row s (from 1) against the segments and the row before; false with messages appended.
bool checkRow(const RowValues& v, const RowValues* prev, int s, int segments, AIString& error) {
    AIString msg;
    bool ok = true;
    // Clearing the message matters because appendFormat adds to what is there: the next check
    // would otherwise repeat this one's text.
    auto fail = [&](AIString& m) {
        addError(error, m.text());
        m.clear();
        ok = false;
    };
    // Days are compared only when both could be read. Equal days pass, so two steps may fall on
    // the same day.
    if (!v.hasDay) {
        msg.appendFormat("invalid day in step %d", s);
        fail(msg);
    } else if (prev && prev->hasDay && v.day < prev->day) {
        msg.appendFormat("day(%d) < previous day(%d) in step %d", v.day, prev->day, s);
        fail(msg);
    }
    if (!v.hasI0) {
        msg.appendFormat("invalid I0 in step %d", s);
        fail(msg);
    }
    if (!v.hasI1) {
        msg.appendFormat("invalid I1 in step %d", s);
        fail(msg);
    }
    // The range checks below need both indices; ok is already false here.
    if (!v.hasI0 || !v.hasI1)
        return false;
    // Requires 1 <= I0 <= I1 <= segments. With 8 segments, a row from 3 to 9 fails on its upper
    // end.
    if (v.i0 < 1 || v.i0 > v.i1 || v.i1 > segments) {
        msg.appendFormat("invalid index values: index %d to %d, countSegments of bridge %d, in row %d", v.i0, v.i1,
                         segments, s);
        fail(msg);
    }
    // The built range may only grow, here to the left and below to the right: 3 to 6 may follow 4
    // to 5, but 4 to 6 may not follow 3 to 6.
    if (prev && prev->hasI0 && v.i0 > prev->i0) {
        msg.appendFormat("I0 %d is higher then that of pre-line %d, in step %d", v.i0, prev->i0, s);
        fail(msg);
    }
    if (prev && prev->hasI1 && v.i1 < prev->i1) {
        msg.appendFormat("I1 %d is smaller then that of pre-line %d, in step %d", v.i1, prev->i1, s);
        fail(msg);
    }
    return ok;
}

// Goes through all rows even after a failure, so the user gets the messages of every bad row in
// one pass. The final coverage test runs only when the rows themselves are sound.
bool checkTable(const AComponent& compo, const HRConstrSeqRaw& raw, AIString& error) {
    const int segments = compo.segmentCount();
    // Segment k lies between joints k and k + 1, so 8 segments need 9 joints.
    if (raw.CountJoints != segments + 1) {
        addError(error, "countJoints != aCompo->countSeg()+1, internal error!");
        return false;
    }
    const int steps = hrRawStepCount(raw);
    bool ok = true;
    RowValues prev, last;
    for (int s = 0; s < steps; ++s) {
        last = readRow(raw.Stages[static_cast<size_t>(s)]);
        if (!checkRow(last, s > 0 ? &prev : nullptr, s + 1, segments, error))
            ok = false;
        // A faulty row also becomes the previous one; its flags keep unread values out of the next
        // comparison.
        prev = last;
    }
    if (!ok)
        return false;
    // An empty table is refused here too, and the steps test comes first because last then holds
    // only its defaults. With 8 segments the last row must read 1 to 8.
    if (steps <= 0 || last.i0 != 1 || last.i1 != segments) {
        addError(error, "last construction sequence must contain all segments, error in last row");
        return false;
    }
    return true;
}

// ---- building the steps ----------------------------------------------------------------------------------------

// The state of segment k deflected from source: d0/d1 the deflections of its start and end joint, s0/s1 the
// joint stations; the pivots are the segment's own.
void buildDeflectedState(HRSegState& state, const HRSegState& source, const HRSegment& seg, HRPreCamInfo d0,
                         HRPreCamInfo d1, double s0, double s1) {
    // The default system moves nothing, so the copy starts exactly where source lies and only the
    // deflections below shift it.
    state.setMovedCopyOf(source, CPLocSystem3D());
    // d0 and d1 are copies made for this call. Two neighbouring segments share a joint's
    // deflection but each sets its own pivot, so the caller's array must not be changed.
    d0.y = seg.PreCamStart.y;
    d0.z = seg.PreCamStart.z;
    d1.y = seg.PreCamEnd.y;
    d1.z = seg.PreCamEnd.z;
    // The end systems go first, because every point below is blended with the systems already
    // deflected.
    state.SysStart = applyDeflectionToSystem(state.SysStart, d0);
    state.SysEnd = applyDeflectionToSystem(state.SysEnd, d1);
    const double stations[2] = {s0, s1};
    auto deflect = [&](AiPoint3D& p, double station) {
        p = deflectPointBlended(p, d0, d1, stationParameter(station, stations), state.SysStart, state.SysEnd);
    };
    for (HRSegPoint& p : state.Points)
        deflect(p.Pos, p.Station);
    for (HRGlobPoint& p : state.GlobPoints)
        deflect(p.Pos, p.Station);
    // A line may run along the segment, so each end is deflected at its own station.
    for (HRGlobLine& l : state.GlobLines) {
        deflect(l.Pos0, l.Station0);
        deflect(l.Pos1, l.Station1);
    }
    // Outline points carry no station of their own; the start and end of a pair take the two
    // stations of their sub-segment.
    for (HRSubSegment& sub : state.Outlines)
        for (auto& boundary : sub.Boundaries)
            for (HROutlinePair& pair : boundary) {
                deflect(pair.Start, sub.StationSt);
                deflect(pair.End, sub.StationEn);
            }
}

// The row's deflection of every joint, in global axes, less the SetOut precamber when given.
void fillJointDeflections(const HRRawStage& raw, const std::vector<HRPreCamInfo>* setOutPrecamber,
                          const std::vector<CPFullSystem3D>* jointSystems, std::vector<HRPreCamInfo>& deflections) {
    // The size of deflections sets the number of joints. Where the row's arrays are shorter, the
    // rest keeps the default values instead of failing.
    for (size_t j = 0; j < deflections.size(); ++j) {
        HRPreCamInfo& d = deflections[j];
        d = HRPreCamInfo();
        if (j < raw.Defl.size())
            d.Vec = raw.Defl[j];
        if (j < raw.alf.size())
            d.alf = raw.alf[j];
        // With joint systems the table's components are read along the joint's axes: (1, 0, 2)
        // becomes dirX + 2 * dirZ. Without them the values count as global already. The angle is
        // not converted in either case.
        if (jointSystems && j < jointSystems->size()) {
            const CPFullSystem3D& J = (*jointSystems)[j];
            AiPoint3D v = d.Vec;
            d.Vec = cpVecAddScaled(cpVecAddScaled(J.dirX * v.x, J.dirY, v.y), J.dirZ, v.z);
        }
        // Subtracted after the turn into global axes, so both vectors are in the same axes: a z
        // deflection of 30 less a precamber of 20 leaves 10.
        if (setOutPrecamber && j < setOutPrecamber->size()) {
            d.Vec = d.Vec - (*setOutPrecamber)[j].Vec;
            d.alf -= (*setOutPrecamber)[j].alf;
        }
    }
}

} // namespace

// Gives n + 1 stations for n segments, or none for an empty component. Entry k is the start joint
// of segment k and entry k + 1 its end joint.
std::vector<double> hrJointStations(const AComponent& compo) {
    const int n = compo.segmentCount();
    std::vector<double> st(static_cast<size_t>(n > 0 ? n + 1 : 0));
    // front() and back() below must not be called on an empty vector.
    if (n <= 0)
        return st;
    st.front() = compo.segment(0)->StationSt;
    st.back() = compo.segment(n - 1)->StationEn;
    // An inner joint lies midway between its two neighbours: an end at 20.0 and a next start at
    // 20.2 give 20.1. The outer joints have one segment only and take its station.
    for (int i = 1; i < n; ++i)
        st[static_cast<size_t>(i)] = (compo.segment(i - 1)->StationEn + compo.segment(i)->StationSt) / 2.0;
    return st;
}

// Fills out with one system per joint, or leaves it empty and returns false. Global mode has no
// joint axes to offer, so it also returns false; callers should ask only for the other modes.
bool buildAxisSysArr(const AComponent& compo, std::vector<CPFullSystem3D>& out, int mode, const char* stateName) {
    out.clear();
    const int n = compo.segmentCount();
    if (n <= 0 || mode == HRAxisMode_Global)
        return false;
    std::vector<CPFullSystem3D> systems(static_cast<size_t>(n + 1));
    for (int i = 0; i < n; ++i) {
        CPLocSystem3D start, end;
        // A single segment without the named state fails the whole array, since a gap would leave
        // a joint with no axes.
        if (!compo.segment(i)->getStateSystems(stateName, start, end))
            return false;
        // Joint 0 takes the start of the first segment; every later joint takes the end of the
        // segment on its left.
        if (i == 0)
            systems[0] = cpFullSystem(start);
        systems[static_cast<size_t>(i + 1)] = cpFullSystem(end);
    }
    // Plan axes: Z is set upright and X is made level as Y x Z. A sloping Y shortens that product,
    // for example (0, 0.8, 0.6) gives (0.8, 0, 0), so X is brought back to length 1. dirY stays as
    // it was.
    if (mode == HRAxisMode_JointPlan)
        for (CPFullSystem3D& s : systems) {
            s.dirZ.set(0.0, 0.0, 1.0);
            s.dirX = cpVecCross(s.dirY, s.dirZ);
            cpVecNormalize(s.dirX);
        }
    // Only a complete array reaches the caller.
    out.swap(systems);
    return true;
}

namespace {

// One step read from its raw row: what every segment of the step is built from.
struct StagePlan {
    // Stays false until the last check has passed. The other values are to be used only when it is
    // true; i0 and i1 then count from 0 and both belong to the range.
    bool ok = false;
    int day = 0, i0 = 0, i1 = 0;
    AIString label, c, u;
    std::vector<HRPreCamInfo> deflections;
};

// Reads and checks one row without changing the component, so a refused row leaves no trace in it.
StagePlan planStage(const AComponent& compo, int i, const HRRawStage& raw,
                    const std::vector<HRPreCamInfo>* setOutPrecamber, const std::vector<double>& jointStations,
                    const std::vector<CPFullSystem3D>* jointSystems) {
    StagePlan plan;
    // The step record must exist already, which is why the caller sizes BuildSteps before
    // planning.
    if (i < 0 || i >= static_cast<int>(compo.BuildSteps.size()) || !readIntFromText(&plan.day, raw.Day.text()))
        return plan;
    // With day 14 and no name this gives "D 14 " and the trim drops the blank, so the state names
    // do not end in one.
    plan.label.appendFormat("D %d %s", plan.day, raw.Name.text());
    plan.label.trim();
    // Step index 2 with label "D 14 Span" becomes "ConstrSeq 3: D 14 Span"; numbers in names count
    // from 1.
    plan.c.appendFormat("%s %d: %s", "ConstrSeq", i + 1, plan.label.text());
    plan.u.appendFormat("%s %d: %s", "UCC", i + 1, plan.label.text());
    if (!readIntFromText(&plan.i0, raw.I0.text()) || !readIntFromText(&plan.i1, raw.I1.text()))
        return plan;
    // The table counts segments from 1; checked before counting from 0, which the least int cannot.
    const size_t joints = static_cast<size_t>(compo.segmentCount() + 1);
    // buildStageSegment reads the stations at k and k + 1 without a test of its own, so a short
    // array has to be refused here.
    if (plan.i0 < 1 || plan.i0 > plan.i1 || plan.i1 > compo.segmentCount() || jointStations.size() < joints)
        return plan;
    // A row from 1 to 8 becomes 0 to 7.
    --plan.i0;
    --plan.i1;
    // Sized for all joints of the bridge, not just the erected range, so a joint number is
    // directly its index.
    plan.deflections.assign(joints, HRPreCamInfo());
    fillJointDeflections(raw, setOutPrecamber, jointSystems, plan.deflections);
    plan.ok = true;
    return plan;
}

// Passing "UCC" puts a new ConstrSeq entry ahead of the first UCC entry, while UCC entries go to
// the end. Two steps with UCC thus list as ConstrSeq 1, ConstrSeq 2, UCC 1, UCC 2.
void addStageItems(AComponent& compo, const StagePlan& plan) {
    compo.addStateItem(plan.c.text(), "UCC");
    if (compo.MiscInfo.WithUCC)
        compo.addStateItem(plan.u.text(), nullptr);
}

// The step states of segment k; false when it has no SetOut.
bool buildStageSegment(AComponent& compo, const StagePlan& plan, int k, const std::vector<double>& jointStations) {
    HRSegment* seg = compo.segment(k);
    const HRSegState* setOut = seg ? seg->findSegState("SetOut") : nullptr;
    if (!setOut)
        return false;
    // The joints at the start and end of segment k.
    const size_t a = static_cast<size_t>(k), b = a + 1;
    const std::vector<HRPreCamInfo>& d = plan.deflections;
    buildDeflectedState(*seg->getOrCreateState(plan.c.text(), "UCC"), *setOut, *seg, d[a], d[b], jointStations[a],
                        jointStations[b]);
    // A segment without "BaseUCC" just gets no UCC state; unlike a lacking SetOut, this does not
    // fail the step.
    if (compo.MiscInfo.WithUCC)
        if (const HRSegState* base = seg->findSegState("BaseUCC"))
            buildDeflectedState(*seg->getOrCreateState(plan.u.text(), nullptr), *base, *seg, d[a], d[b],
                                jointStations[a], jointStations[b]);
    return true;
}

// Called only once all segments of the step are built, so a failed step does not get its range and
// label recorded.
void finishStage(AComponent& compo, int i, const StagePlan& plan) {
    HRBuildStep& step = compo.BuildSteps[static_cast<size_t>(i)];
    step.SegA = plan.i0;
    step.SegB = plan.i1;
    step.Name = plan.label;
    step.Day = plan.day;
}

} // namespace

// Builds a single step whose record must already exist. A false result may come after list entries
// and some segment states were made, so a caller that needs the old content back must save it
// first. deflections is written only when the row passes its checks.
bool buildConstructionStage(AComponent* compo, int i, const HRRawStage& raw,
                            const std::vector<HRPreCamInfo>* setOutPrecamber, std::vector<HRPreCamInfo>& deflections,
                            const std::vector<double>& jointStations, const std::vector<CPFullSystem3D>* jointSystems) {
    if (!compo)
        return false;
    const StagePlan plan = planStage(*compo, i, raw, setOutPrecamber, jointStations, jointSystems);
    if (!plan.ok)
        return false;
    deflections = plan.deflections;
    addStageItems(*compo, plan);
    for (int k = plan.i0; k <= plan.i1; ++k)
        if (!buildStageSegment(*compo, plan, k, jointStations))
            return false;
    finishStage(*compo, i, plan);
    return true;
}

namespace {

// Steps first..steps - 1 built as buildConstructionStage builds them one after the other, but segment by segment
// (the states of one segment are looked up together); the 1-based numbers of the steps that failed.
std::vector<int> buildStages(AComponent& compo, const HRConstrSeqRaw& raw, int first, int steps,
                             const std::vector<HRPreCamInfo>* setOutPrecamber, const std::vector<double>& jointStations,
                             const std::vector<CPFullSystem3D>* jointSystems) {
    // plans[p] belongs to step first + p.
    std::vector<StagePlan> plans;
    for (int s = first; s < steps; ++s) {
        // All rows are planned and listed before any segment is built, so the list entries appear
        // in step order.
        plans.push_back(
            planStage(compo, s, raw.Stages[static_cast<size_t>(s)], setOutPrecamber, jointStations, jointSystems));
        if (plans.back().ok)
            addStageItems(compo, plans.back());
    }
    // A step that fails at one segment is skipped for the remaining segments, while the other
    // steps carry on.
    for (int k = 0; k < compo.segmentCount(); ++k)
        for (StagePlan& plan : plans)
            if (plan.ok && k >= plan.i0 && k <= plan.i1 && !buildStageSegment(compo, plan, k, jointStations))
                plan.ok = false;
    std::vector<int> failed;
    for (size_t p = 0; p < plans.size(); ++p) {
        const int s = first + static_cast<int>(p);
        if (plans[p].ok)
            finishStage(compo, s, plans[p]);
        else
            failed.push_back(s + 1);
    }
    return failed;
}

} // namespace

// Builds the steps after index keep: keep 1 starts at step 3, and keep -1 starts at the first. On
// failure the component gets its saved data back and error says why, except for a null compo,
// which returns false without a message.
bool validateConstructionSequence(HrvData* project, AComponent* compo, const HRConstrSeqRaw& raw, AIString& error,
                                  int axisMode, bool subtractPrecamber, int keep) {
    (void)project;
    if (!compo)
        return false;
    // Runs before anything is changed, so a bad table needs no restore.
    if (!checkTable(*compo, raw, error))
        return false;
    // keep + 1 is the first index read from raw.Stages and must not fall below 0.
    if (keep < -1)
        keep = -1;

    // A stage that fails part-way must leave the component as it was: built in place, restored on failure.
    const HRSequenceSnapshot saved = compo->saveSequenceData();
    const std::vector<double> stations = hrJointStations(*compo);
    // State names contain day and label, so building over old states would leave those of a
    // changed row behind under their former names.
    compo->removeStepStates(keep);
    const int steps = hrRawStepCount(raw);
    // Must come before buildStages, since planStage refuses a step that has no record.
    compo->resizeBuildSteps(steps, keep);

    std::vector<CPFullSystem3D> jointSystems;
    const bool withSystems = axisMode != HRAxisMode_Global;
    // The axes come from "SetOut", the same state the steps are deflected from. By now old states
    // are gone, so a failure here has to restore as well.
    if (withSystems && !buildAxisSysArr(*compo, jointSystems, axisMode, "SetOut")) {
        compo->restoreSequenceData(saved);
        addError(error, "unhandeld error with buildAxisSysArr");
        return false;
    }
    std::vector<HRPreCamInfo> setOutPrecamber;
    if (subtractPrecamber)
        setOutPrecamber = compo->getSetOutPreCamberAtJoints();
    AIString problems;
    // A null pointer, not an empty array, tells the build to leave out the subtraction or the
    // turning of axes.
    for (int s : buildStages(*compo, raw, keep + 1, steps, subtractPrecamber ? &setOutPrecamber : nullptr, stations,
                             withSystems ? &jointSystems : nullptr))
        problems.appendFormat("!preConstruct, step %d\n", s);
    if (problems.isEmpty()) {
        // Stored only on success, which is why the snapshot need not hold the raw table. The
        // previews come last because they copy the ConstrSeq states and read the finished step
        // records.
        compo->ConstrSeqRaw = raw;
        compo->makePreview(-1);
        return true;
    }
    compo->restoreSequenceData(saved);
    error.append("Critical error, please continue with privious version of data and contact programmer!!\n");
    error.append(problems);
    return false;
}

// ---- component operations --------------------------------------------------------------------------------------

void AComponent::resizeBuildSteps(int n, int keep) {
    if (n < 0)
        n = 0;
    // Nothing is kept, so every record starts from its defaults.
    if (keep < 0) {
        BuildSteps.assign(static_cast<size_t>(n), HRBuildStep());
        return;
    }
    // Cuts first and then grows, so records after keep come back empty instead of with old
    // content. With keep 1, n 4 and 5 old records, two are kept and two default ones are added.
    const size_t kept = std::min({static_cast<size_t>(keep) + 1, static_cast<size_t>(n), BuildSteps.size()});
    BuildSteps.resize(kept);
    BuildSteps.resize(static_cast<size_t>(n));
}

// Covers what a build changes: segments with their states, list entries and step records.
// StateList owns its entries through pointers, so the entries themselves are copied.
HRSequenceSnapshot AComponent::saveSequenceData() const {
    HRSequenceSnapshot saved;
    saved.Segments = m_segments;
    for (const auto& item : StateList)
        saved.StateList.push_back(*item);
    saved.BuildSteps = BuildSteps;
    return saved;
}

// Segments are assigned in place, but the list entries are created anew: pointers to entries taken
// before this call are no longer valid.
void AComponent::restoreSequenceData(const HRSequenceSnapshot& saved) {
    for (size_t i = 0; i < m_segments.size() && i < saved.Segments.size(); ++i)
        m_segments[i] = saved.Segments[i];
    StateList.clear();
    for (const HRStateListItem& item : saved.StateList)
        StateList.push_back(std::make_unique<HRStateListItem>(item));
    BuildSteps = saved.BuildSteps;
}

// Names are unique in the list. An existing entry is returned where it stands, and before then has
// no effect.
HRStateListItem* AComponent::addStateItem(const char* name, const char* before) {
    if (HRStateListItem* found = findStateItem(name))
        return found;
    auto item = std::make_unique<HRStateListItem>();
    item->Name = name;
    // Taken before the move empties item. The list owns the entry, and the pointer outlives later
    // insertions because only the owning pointers shift.
    HRStateListItem* made = item.get();
    auto at = StateList.end();
    // When nothing matches, find_if returns the end and the entry is appended.
    if (before)
        at = std::find_if(StateList.begin(), StateList.end(),
                          [&](const std::unique_ptr<HRStateListItem>& e) { return beginsWith(e->Name, before); });
    StateList.insert(at, std::move(item));
    return made;
}

void AComponent::addStateCopy(const char* source, const char* name, const CPLocSystem3D& sys, const char* comment) {
    // The entry is made even if no segment has the source state. A null comment clears an existing
    // one.
    addStateItem(name, nullptr)->Comment = comment ? comment : "";
    for (HRSegment& seg : m_segments)
        if (const HRSegState* src = seg.findSegState(source))
            seg.getOrCreateState(name, nullptr)->setMovedCopyOf(*src, sys);
}

// Spares the first keep + 1 matches in each segment, and likewise in the list. With keep 0 and
// three matches, seen runs 0, 1, 2 and the last two go; keep -1 removes all.
void AComponent::removeStatesWithPrefix(const char* prefix, int keep) {
    if (!prefix)
        return;
    for (HRSegment& seg : m_segments) {
        int seen = 0;
        // The index moves on only when nothing was removed, as the next state slides into the
        // freed place.
        for (int i = 0; i < seg.stateCount();) {
            HRSegState* st = seg.stateAt(i);
            // The prefix test comes first, so seen counts matching states only.
            if (beginsWith(st->StateName, prefix) && seen++ > keep)
                seg.removeSegState(st);
            else
                ++i;
        }
    }
    int seen = 0;
    for (auto it = StateList.begin(); it != StateList.end();) {
        if (beginsWith((*it)->Name, prefix) && seen++ > keep)
            it = StateList.erase(it);
        else
            ++it;
    }
}

// keep applies to each prefix separately: 0 spares one match of every kind.
void AComponent::removeStepStates(int keep) {
    for (const char* prefix : kStepPrefixes)
        removeStatesWithPrefix(prefix, keep);
}

// Removes "SetOut" together with the step states, since those are deflected copies of it and would
// otherwise outlast their source.
void AComponent::removeDerivedStates() {
    for (HRSegment& seg : m_segments)
        if (HRSegState* setOut = seg.findSegState("SetOut"))
            seg.removeSegState(setOut);
    if (HRStateListItem* item = findStateItem("SetOut"))
        removeStateListItem(item);
    removeStepStates(-1);
}

// ---- previews --------------------------------------------------------------------------------------------------

namespace {

// The system that takes from onto to: to o from^-1.
CPLocSystem3D mapping(const CPLocSystem3D& from, const CPLocSystem3D& to) {
    // Applied to from itself this yields to, which is how a copied segment is docked onto its
    // neighbour.
    return cpComposeSystems(cpRelativeSystem(CPLocSystem3D(), from), to);
}

// Each position keeps its local coordinates and only the system beneath it changes, so the shim
// stays fixed to its segment end.
void moveShims(HRShimPositions& s, const CPLocSystem3D& from, const CPLocSystem3D& to) {
    if (!s.Present)
        return;
    AiPoint3D* all[6] = {&s.Pos0St, &s.Pos0En, &s.Pos1St, &s.Pos1En, &s.Pos2St, &s.Pos2En};
    for (AiPoint3D* p : all)
        *p = cpLocalToGlobal(cpGlobalToLocal(*p, from), to);
}

} // namespace

// A negative number previews every step from the design alone. Otherwise curSeqNo is the index,
// from 0, of the step erected last, and later steps are previewed from its as-built states. False
// means that the index is past the last step or an extension found no state to start from.
bool AComponent::makePreview(int curSeqNo) {
    aiLog("AComponent::makePreview curSeqNo %d", curSeqNo);
    const int steps = static_cast<int>(BuildSteps.size());
    if (curSeqNo < 0) {
        previewFromDesign();
        return true;
    }
    if (curSeqNo >= steps)
        return false;
    // The erected segments come first: both extensions dock onto the Preview states made here.
    previewErectedSegments(curSeqNo);
    if (!previewLeftExtension(curSeqNo) || !previewRightExtension(curSeqNo))
        return false;
    showPreviewsAfter(curSeqNo);
    return true;
}

// Each preview is an unmoved copy of the ConstrSeq state of the same step. A segment without that
// state, such as one not yet erected, gets none.
void AComponent::previewFromDesign() {
    const int steps = static_cast<int>(BuildSteps.size());
    std::vector<AIString> previews, designs;
    for (int i = 0; i < steps; ++i) {
        previews.push_back(stepStateName("Preview", i));
        designs.push_back(stepStateName("ConstrSeq", i));
        addStateItem(previews.back().text(), nullptr)->Comment = "automatic preview build";
    }
    // Segment by segment: the states of one segment are looked up together.
    for (HRSegment& seg : m_segments)
        for (int i = 0; i < steps; ++i)
            if (const HRSegState* cs = seg.findSegState(designs[static_cast<size_t>(i)].text()))
                seg.getOrCreateState(previews[static_cast<size_t>(i)].text(), nullptr)
                    ->setMovedCopyOf(*cs, CPLocSystem3D());
}

// The erected segments follow their as-built geometry, moved by the change of the design from step a to k.
void AComponent::previewErectedSegments(int a) {
    const int steps = static_cast<int>(BuildSteps.size());
    const HRBuildStep& stepA = BuildSteps[static_cast<size_t>(a)];
    const AIString nameA = stepStateName("AsBuilt", a);
    const AIString nameC = stepStateName("ConstrSeq", a);
    for (int j = stepA.SegA; j <= stepA.SegB; ++j) {
        HRSegment* seg = segment(j);
        // Without an as-built state there is nothing to carry forward, so the segment is passed
        // over.
        const HRSegState* built = seg ? seg->findSegState(nameA.text()) : nullptr;
        if (!built)
            continue;
        const double stations[2] = {seg->StationSt, seg->StationEn};
        // Only steps after a are previewed; step a itself is already built.
        for (int k = a + 1; k < steps; ++k) {
            const HRBuildStep& stepK = BuildSteps[static_cast<size_t>(k)];
            HRSegState* pv = seg->getOrCreateState(stepStateName("Preview", k).text(), nullptr);
            // The systems and shims of A; its items are carried once the systems are final.
            pv->SysStart = built->SysStart;
            pv->SysEnd = built->SysEnd;
            pv->ShimStart = built->ShimStart;
            pv->ShimEnd = built->ShimEnd;
            const HRSegState* ck = seg->findSegState(stepStateName("ConstrSeq", k).text());
            const HRSegState* ca = seg->findSegState(nameC.text());
            // Lacking either design state, the preview stays at the as-built position.
            if (ck && ca) {
                // The design of step k is expressed in the design system of step a and laid onto
                // the as-built one. With parallel axes, a design start going from z 10 to 9 and
                // built at 10.2 is previewed at 9.2.
                pv->SysStart = cpComposeSystems(cpRelativeSystem(ck->SysStart, ca->SysStart), built->SysStart);
                pv->SysEnd = cpComposeSystems(cpRelativeSystem(ck->SysEnd, ca->SysEnd), built->SysEnd);
                moveShims(pv->ShimStart, built->SysStart, pv->SysStart);
                moveShims(pv->ShimEnd, built->SysEnd, pv->SysEnd);
            }
            pv->carryItemsFrom(*built, stations);
            // joint(j) lies between segments j and j + 1, so the left joint is j - 1. This differs
            // from the joint stations, where entry j is the start of segment j.
            const HRShimDef* left = joint(j - 1);
            // A shim is set only where step k has a segment on the other side of the joint.
            if (left && left->Active && stepK.SegA < j)
                pv->setShimFromJoint(0, left->ShimOnSeg);
            const HRShimDef* right = joint(j);
            if (right && right->Active && j < stepK.SegB)
                pv->setShimFromJoint(1, right->ShimOnSeg);
        }
    }
}

// Segments erected later on the left, chained joint by joint from the first erected one. False when that one has
// no Preview state of a later step.
bool AComponent::previewLeftExtension(int a) {
    const int steps = static_cast<int>(BuildSteps.size());
    const HRBuildStep& stepA = BuildSteps[static_cast<size_t>(a)];
    for (int l = a + 1; l < steps; ++l) {
        const HRBuildStep& stepL = BuildSteps[static_cast<size_t>(l)];
        const AIString pName = stepStateName("Preview", l);
        const AIString cName = stepStateName("ConstrSeq", l);
        // Its Preview state comes from previewErectedSegments; without it there is no position to
        // chain from.
        const HRSegment* anchor = segment(stepA.SegA);
        const HRSegState* start = anchor ? anchor->findSegState(pName.text()) : nullptr;
        if (!start) {
            aiLog("AComponent::makePreview !segStateA");
            return false;
        }
        // d is the system the next segment docks onto; it moves outwards with every segment
        // placed.
        CPLocSystem3D d = hrOrthonormalCopy(start->SysStart);
        // If segments 3 to 5 stand and step l covers 1 to 7, segment 2 docks onto 3 and then 1
        // onto 2.
        for (int m = stepA.SegA - 1; m >= stepL.SegA; --m) {
            HRSegment* seg = segment(m);
            if (!seg)
                break;
            // An active joint shifts the docking system by its own system before the segment is
            // placed.
            if (const HRShimDef* jm = joint(m))
                if (jm->Active)
                    d = cpComposeSystems(jm->LocSystem3D, d);
            const HRSegState* cs = seg->findSegState(cName.text());
            if (!cs) {
                aiLog("AComponent::makePreview left hand side missing SegState: iSegIndex %d name '%s'", m,
                      cName.text());
                continue;
            }
            HRSegState* pv = seg->getOrCreateState(pName.text(), nullptr);
            // The design state is moved as a whole so that its end meets d; its shape stays that
            // of step l.
            pv->setMovedCopyOf(*cs, mapping(hrOrthonormalCopy(cs->SysEnd), d));
            const HRShimDef* before = joint(m - 1);
            // The outermost segment has no neighbour in this step and so gets no shim on its free
            // side.
            if (m > stepL.SegA && before && before->Active)
                pv->setShimFromJoint(0, before->ShimOnSeg);
            // Taken from the placed preview, not from the design, so shifts add up along the
            // chain.
            d = hrOrthonormalCopy(pv->SysStart);
        }
    }
    return true;
}

// And on the right, from the last erected one.
bool AComponent::previewRightExtension(int a) {
    const int steps = static_cast<int>(BuildSteps.size());
    const HRBuildStep& stepA = BuildSteps[static_cast<size_t>(a)];
    for (int i = a + 1; i < steps; ++i) {
        const HRBuildStep& stepI = BuildSteps[static_cast<size_t>(i)];
        const AIString pName = stepStateName("Preview", i);
        const AIString cName = stepStateName("ConstrSeq", i);
        const HRSegment* anchor = segment(stepA.SegB);
        const HRSegState* end = anchor ? anchor->findSegState(pName.text()) : nullptr;
        if (!end) {
            aiLog("AComponent::makePreview !segStateB");
            return false;
        }
        CPLocSystem3D d = hrOrthonormalCopy(end->SysEnd);
        // With 3 to 5 standing and 1 to 7 planned, 6 docks onto 5 and then 7 onto 6. The joint
        // towards the anchor is m - 1 here.
        for (int m = stepA.SegB + 1; m <= stepI.SegB; ++m) {
            HRSegment* seg = segment(m);
            if (!seg)
                break;
            if (const HRShimDef* jm = joint(m - 1))
                if (jm->Active)
                    d = cpComposeSystems(jm->LocSystem3D, d);
            const HRSegState* cs = seg->findSegState(cName.text());
            if (!cs) {
                aiLog("AComponent::makePreview right hand side missing SegState: iSegIndex %d name '%s'", m,
                      cName.text());
                continue;
            }
            HRSegState* pv = seg->getOrCreateState(pName.text(), nullptr);
            // Mirrors the left side: the start of the design state is brought onto d, and its
            // placed end becomes the next docking system.
            pv->setMovedCopyOf(*cs, mapping(hrOrthonormalCopy(cs->SysStart), d));
            const HRShimDef* after = joint(m);
            if (m < stepI.SegB && after && after->Active)
                pv->setShimFromJoint(1, after->ShimOnSeg);
            d = hrOrthonormalCopy(pv->SysEnd);
        }
    }
    return true;
}

// Every entry visible but the previews of steps 1 to a.
void AComponent::showPreviewsAfter(int a) {
    // This overwrites any visibility set before.
    for (auto& item : StateList)
        item->Visible = 1;
    // a counts from 0 and n from 1: with a = 2, the previews of steps 1 and 2 are hidden and that
    // of step 3 stays visible.
    for (int n = 1; n <= a; ++n) {
        AIString prefix;
        // The colon in the prefix keeps "Preview 1: " from also matching "Preview 12: ".
        prefix.appendFormat("%s %d: ", "Preview", n);
        for (auto& item : StateList)
            if (beginsWith(item->Name, prefix.text()))
                item->Visible = 0;
    }
}

// ---- view selection --------------------------------------------------------------------------------------------

namespace {

// Keeps the order of first appearance.
void appendOnce(AIStringList& list, const AIString& text) {
    if (!list.find(text))
        list.append(text, 0);
}

} // namespace

void AComponent::listVisibleStateNames(AIStringList& names) const {
    names.clear();
    for (const auto& item : StateList)
        if (item->Visible)
            appendOnce(names, item->Name);
}

// Entries that share a GeomSet, such as the steps of one kind, give a single name.
void AComponent::collectVisibleStateNames(AIStringList& names) const {
    names.clear();
    for (const auto& item : StateList)
        if (item->Visible) {
            HRStateName n;
            n.parse(item->Name.text());
            appendOnce(names, n.GeomSet);
        }
}

void AComponent::listStageNames(const char* geomSet, AIStringList& names) const {
    names.clear();
    // Comes first in every result, so the list is never empty; for a set without steps it is the
    // only entry.
    names.append("void", 0);
    if (!isStepGeomSet(geomSet))
        return;
    for (const auto& item : StateList)
        if (item->Visible) {
            HRStateName n;
            n.parse(item->Name.text());
            if (n.GeomSet == geomSet)
                names.append(n.NameStage, 0);
        }
}

namespace {

// Points view and chosen into info, side 0 to the base pair and side 1 to the diff pair. On false
// both are left untouched, so callers must return at once.
bool viewSide(HRCompoViewInfo& info, int side, HRViewCompo*& view, AIString*& chosen) {
    if (info.PrivateVisual != 1 || (side != 0 && side != 1))
        return false;
    view = side == 0 ? &info.ViewCompoBase : &info.ViewCompoDiff;
    chosen = side == 0 ? &info.ViewStateBase : &info.ViewStateDiff;
    return true;
}

} // namespace

// Returns true even when nothing fits; the chosen state is then "void". False means only that
// viewSide refused the request.
bool AComponent::selectViewStateByDay(int side, int day) {
    HRViewCompo* view = nullptr;
    AIString* chosen = nullptr;
    if (!viewSide(ViewInfo, side, view, chosen))
        return false;
    // The day is kept even if no state matches it.
    view->Day = day;
    const AIString set = view->GeomSet;
    if (isStepGeomSet(set.text())) {
        const HRStateListItem* found = nullptr;
        AIString stage = "void";
        // There is no early exit, so among several matching entries the last one in the list wins.
        for (const auto& item : StateList) {
            if (!item->Visible)
                continue;
            HRStateName n;
            n.parse(item->Name.text());
            if (n.matches(set.text(), day)) {
                found = item.get();
                stage = n.NameStage;
            }
        }
        *chosen = found ? found->Name : AIString("void");
        view->NameStage = stage;
        return true;
    }
    // A set without steps is itself the name of an entry, so the day plays no part in the choice.
    const HRStateListItem* item = findStateItem(set.text());
    *chosen = item && item->Visible ? set : AIString("void");
    return true;
}

// Looks within the GeomSet already chosen for the view and takes the first visible entry of that
// stage, whose day then becomes the view's day. When none fits, it returns false and leaves the
// view unchanged.
bool AComponent::selectViewStateByStage(int side, const char* stage) {
    HRViewCompo* view = nullptr;
    AIString* chosen = nullptr;
    if (!viewSide(ViewInfo, side, view, chosen))
        return false;
    for (const auto& item : StateList) {
        if (!item->Visible)
            continue;
        HRStateName n;
        n.parse(item->Name.text());
        // A null stage is compared as empty text.
        if (n.GeomSet == view->GeomSet && n.NameStage == (stage ? stage : "")) {
            *chosen = item->Name;
            view->GeomSet = n.GeomSet;
            view->NameStage = n.NameStage;
            view->Day = n.Day;
            return true;
        }
    }
    return false;
}
