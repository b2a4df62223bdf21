/*
 * Holds the project-wide operations on components and markers: moving stored coordinates when the
 * global offset changes, deriving joint axes and precamber, resolving marker links, merging
 * projects and renaming components. Stored coordinates are global coordinates minus
 * Settings.GlobalOffset, so a change of the offset has to move components and free marker
 * positions together. AddedComponents names the components still to be shifted by the offset and
 * is cleared when components are merged or renamed. Marker stages are derived data, which
 * updateMarkerLinks rebuilds from the components and the time list.
 */
#include "model/hr_data.h"
#include "model/hr_geometry.h"
#include "model/hr_sequence.h"

#include "ai_apphooks.h"

#include <algorithm>
#include <cmath>

namespace {

// A change of offset smaller than this (metres) is none.
constexpr double kHROffsetTolerance = 1e-5;
// Offsets are whole kilometres, and none below one.
constexpr double kHROffsetStep = 1000.0;
// Positions and values that differ by less than this (metres) are the same when projects merge.
constexpr double kHRMergeTolerance = 1e-5;

bool samePos(const AiPoint3D& a, const AiPoint3D& b) {
    return cpDistance(a, b) < kHRMergeTolerance;
}

// Stages are compared pairwise in order, so the same stages in another order make a different
// item.
bool sameTimeItem(const HRTimeHistItem& a, const HRTimeHistItem& b) {
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        const HRTimeStage& x = a.Stages[static_cast<size_t>(i)];
        const HRTimeStage& y = b.Stages[static_cast<size_t>(i)];
        if (x.Day != y.Day || x.Name != y.Name || !samePos(x.Values, y.Values))
            return false;
    }
    return true;
}

// name followed by "(n)" with the first n = 1, 2 ... for which taken is false.
template <typename Taken> AIString freeName(const AIString& name, Taken taken) {
    for (int n = 1;; ++n) {
        AIString candidate = name;
        candidate.appendFormat("(%d)", n);
        if (!taken(candidate))
            return candidate;
    }
}

void translateMarkers(HRMarkerArray& markers, const AiPoint3D& v) {
    for (int i = 0; i < markers.count(); ++i) {
        HRMarker* m = markers.at(i);
        // Only these two types hold Pos as a stored coordinate. A joint-face marker's Pos is
        // relative to the face, and a linked marker gets its positions from the component's
        // points, so both follow when the component moves.
        if (m->Type == HRMarkerType_Def || m->Type == HRMarkerType_TimeList)
            m->Pos += v;
    }
}

// Rounds toward zero on both sides: 12345.6 gives 12000, -2500 gives -2000, and 999 gives 0.
double towardZeroKilometres(double c) {
    const double k = c * 0.001;
    return (k > 0.0 ? std::floor(k) : std::ceil(k)) * kHROffsetStep;
}

} // namespace

// ---- component -------------------------------------------------------------------------------------------------

void AComponent::translate(const AiPoint3D& v) {
    // Only TargetPos moves, here and in the build sets below; RefPos is left alone.
    for (HRSetOutItem& item : SetOutInfo.SetOut)
        item.TargetPos += v;
    for (HRSegment& seg : m_segments)
        for (int i = 0; i < seg.stateCount(); ++i)
            seg.stateAt(i)->translate(v);
    // Build sets move whatever their Ignore flag says: it only concerns fitting.
    for (HRBuildStep& step : BuildSteps)
        for (HRBuildSet& set : step.BuildSets)
            for (HRSetOutItem& item : set.SetOut)
                item.TargetPos += v;
}

// Gives each segment the Y and Z axes of the joints at its two ends, derived from the "AsCast"
// geometry. All axes are computed before the first one is written, so a false result leaves the
// segments unchanged.
bool AComponent::deriveAxisSystems() {
    const int n = segmentCount();
    // A direction is a unit vector once set, so a length above 0.5 means the axes exist already
    // and must not be overwritten.
    if (n <= 0 || cpVecLength(m_segments.front().DirYStart) > 0.5)
        return false;
    std::vector<CPFullSystem3D> frames(static_cast<size_t>(n));
    const AiPoint3D up(0, 0, 1);
    for (int s = 0; s < n; ++s) {
        const HRSegState* cast = m_segments[static_cast<size_t>(s)].findSegState("AsCast");
        if (!cast)
            return false;
        CPFullSystem3D& f = frames[static_cast<size_t>(s)];
        // X runs from the start face's origin to the end face's, Y is horizontal, and Z completes
        // a right-handed system. For X = (1, 0, 0), up cross X gives Y = (0, 1, 0) and Z = (0, 0,
        // 1).
        f.dirX = cast->SysEnd.origin - cast->SysStart.origin;
        cpVecNormalize(f.dirX);
        f.dirY = cpVecCross(up, f.dirX);
        cpVecNormalize(f.dirY);
        f.dirZ = cpVecCross(f.dirX, f.dirY);
        cpVecNormalize(f.dirZ);
    }
    // n segments have n + 1 joints. The two outer joints take the frame of their only segment;
    // each inner joint takes a mean of its two neighbours.
    std::vector<CPFullSystem3D> joints(static_cast<size_t>(n + 1));
    joints.front() = frames.front();
    joints.back() = frames.back();
    for (int j = 1; j < n; ++j) {
        const CPFullSystem3D& a = frames[static_cast<size_t>(j - 1)];
        const CPFullSystem3D& b = frames[static_cast<size_t>(j)];
        CPFullSystem3D& J = joints[static_cast<size_t>(j)];
        // The sum of two unit vectors points midway between them, and normalising restores the
        // length. Y is fixed first and Z is built perpendicular to it, so the joint system stays
        // orthogonal even where the segments bend or slope differently.
        J.dirY = a.dirY + b.dirY;
        cpVecNormalize(J.dirY);
        J.dirZ = cpVecCross(a.dirX + b.dirX, J.dirY);
        cpVecNormalize(J.dirZ);
        J.dirX = cpVecCross(J.dirY, J.dirZ);
        cpVecNormalize(J.dirX);
    }
    for (int s = 0; s < n; ++s) {
        HRSegment& seg = m_segments[static_cast<size_t>(s)];
        // Joint s is the start of segment s and joint s + 1 its end, so neighbouring segments get
        // identical axes at the face they share.
        seg.DirYStart = joints[static_cast<size_t>(s)].dirY;
        seg.DirZStart = joints[static_cast<size_t>(s)].dirZ;
        seg.DirYEnd = joints[static_cast<size_t>(s + 1)].dirY;
        seg.DirZEnd = joints[static_cast<size_t>(s + 1)].dirZ;
    }
    return true;
}

// Recomputes the "AsPlanned" state of each segment from its "BaseUCC" state and the precamber at
// its two ends. A segment without "BaseUCC" is passed over. Run it again whenever the precamber
// changes, as setPreCamInfoFromLocal does.
void AComponent::buildAsPlanned() {
    addStateItem("AsPlanned", nullptr);
    for (HRSegment& seg : m_segments) {
        const HRSegState* base = seg.findSegState("BaseUCC");
        if (!base)
            continue;
        // Index 0 is the start and index 1 the end in both arrays, so precamber and station match.
        const HRPreCamInfo precamber[2] = {seg.PreCamStart, seg.PreCamEnd};
        const double stations[2] = {seg.StationSt, seg.StationEn};
        seg.getOrCreateState("AsPlanned", nullptr)->setUndeflectedCopyOf(*base, precamber, stations);
    }
}

namespace {

// "BaseUCC" is preferred and "AsCast" is the fallback. Reading and writing the local table both go
// through this function, so that a value is turned back with the same axes it was shown in.
bool precamberJointSystems(const AComponent& compo, std::vector<CPFullSystem3D>& systems) {
    return buildAxisSysArr(compo, systems, HRAxisMode_Joint3D, "BaseUCC") ||
           buildAxisSysArr(compo, systems, HRAxisMode_Joint3D, "AsCast");
}

} // namespace

bool AComponent::getPreCamInfoLocal(std::vector<HRPreCamInfo>& table) const {
    table.clear();
    std::vector<CPFullSystem3D> systems;
    if (!precamberJointSystems(*this, systems))
        return false;
    table = getPreCamInfoJoints();
    for (size_t j = 0; j < table.size() && j < systems.size(); ++j) {
        const CPFullSystem3D& J = systems[j];
        const AiPoint3D v = table[j].Vec;
        // The dot products give the vector's components along the joint's axes. With dirX = (0, 1,
        // 0), dirY = (-1, 0, 0) and dirZ = (0, 0, 1), the global vector (3, 4, 5) becomes (4, -3,
        // 5).
        table[j].Vec.set(cpVecDot(v, J.dirX), cpVecDot(v, J.dirY), cpVecDot(v, J.dirZ));
    }
    return true;
}

bool AComponent::setPreCamInfoFromLocal(const std::vector<HRPreCamInfo>& table) {
    // The table has one row per joint, one more than there are segments. Size and joint systems
    // are checked before anything is stored.
    if (static_cast<int>(table.size()) != segmentCount() + 1)
        return false;
    std::vector<CPFullSystem3D> systems;
    if (!precamberJointSystems(*this, systems))
        return false;
    // Starting from a copy keeps whatever else a row holds; only Vec is replaced.
    std::vector<HRPreCamInfo> global = table;
    for (size_t j = 0; j < global.size() && j < systems.size(); ++j) {
        const CPFullSystem3D& J = systems[j];
        const AiPoint3D v = table[j].Vec;
        // The reverse of getPreCamInfoLocal: each component times its axis, summed. The local (4,
        // -3, 5) of the same axes gives (0, 4, 0) + (3, 0, 0) + (0, 0, 5) = (3, 4, 5) again.
        global[j].Vec = cpVecAddScaled(cpVecAddScaled(J.dirX * v.x, J.dirY, v.y), J.dirZ, v.z);
    }
    if (!setSegmentsPreCamInfo(global))
        return false;
    buildAsPlanned();
    return true;
}

// ---- markers ---------------------------------------------------------------------------------------------------

bool HRMarker::buildLinkedStages(const AComponent* compo) {
    const HRSegment* seg = compo ? compo->segment(compo->findSegment(Seg.text())) : nullptr;
    if (!seg)
        return false;
    for (int i = 0; i < seg->stateCount(); ++i) {
        const HRSegState* st = seg->stateAt(i);
        AiPoint3D pos;
        if (st->findPointPos(Cp.text(), pos))
            Stages.push_back({hrStateNameDay(st->StateName.text()), st->StateName, pos});
    }
    return !Stages.empty();
}

bool HRMarker::buildJointFaceStages(const AComponent* compo) {
    const HRSegment* seg = compo ? compo->segment(compo->findSegment(Seg.text())) : nullptr;
    if (!seg)
        return false;
    // Pos is given in the face's system, or with RefSys 1 in the face's topology system. The
    // latter is first converted to face coordinates, so the loop below can treat both alike.
    AiPoint3D local = Pos;
    if (RefSys == 1 && seg->isTopoHintComplete(StEn))
        local = cpLocalToGlobal(local, seg->getTopoHintSystem(StEn));
    for (int i = 0; i < seg->stateCount(); ++i) {
        const HRSegState* st = seg->stateAt(i);
        // The same local position is placed on the face of each state, so the marker follows the
        // face from state to state.
        const AiPoint3D pos = cpLocalToGlobal(local, StEn == 0 ? st->SysStart : st->SysEnd);
        Stages.push_back({hrStateNameDay(st->StateName.text()), st->StateName, pos});
    }
    return !Stages.empty();
}

// Rebuilds the stages and the Valid flag of each marker, in the given list or, for null, in the
// project's own, and returns how many links failed. Call it after changes to components, states or
// time items, since stages are copies. A marker without a link is valid and has no stages.
int HrvData::updateMarkerLinks(HRMarkerArray* markers) {
    HRMarkerArray& list = markers ? *markers : Markers;
    int invalid = 0;
    for (int i = 0; i < list.count(); ++i) {
        HRMarker& m = *list.at(i);
        m.Valid = 1;
        // The stage builders only append, so old stages must go first, or they would pile up and
        // make a broken link look found.
        m.Stages.clear();
        bool ok = true;
        if (m.Type == HRMarkerType_Linked) {
            ok = m.buildLinkedStages(findComponent(m.Compo.text()));
        } else if (m.Type == HRMarkerType_JointFace) {
            ok = m.buildJointFaceStages(findComponent(m.Compo.text()));
        } else if (m.Type == HRMarkerType_TimeList) {
            const HRTimeHistItem* item = findTimeItem(m.RefName.text());
            // An item without stages still counts as found, unlike a linked or joint-face marker,
            // which needs at least one stage.
            ok = item != nullptr;
            if (item)
                for (const HRTimeStage& t : item->Stages) {
                    AIString name;
                    // Day 28 with the name "Cast" gives "D 28 Cast".
                    name.appendFormat("D %d %s", t.Day, t.Name.text());
                    m.Stages.push_back({t.Day, name, t.Values});
                }
        }
        if (!ok) {
            m.Valid = 0;
            ++invalid;
        }
    }
    return invalid;
}

// ---- global offset ---------------------------------------------------------------------------------------------

bool HrvData::makeGlobalOffset() {
    if (m_components.empty())
        return false;
    const bool wholeProject = AddedComponents.size() == m_components.size();
    if (wholeProject) {
        // The old offset is dropped before the tests below, so an early false leaves the project
        // without an offset.
        Settings.GlobalOffset.set(0.0, 0.0, 0.0);
        Settings.GlobalOffsetFlag = 0;
        const HRSegment* first = m_components.front()->segment(0);
        if (!first || first->stateCount() == 0)
            return false;
        // The mean start-face origin over all states of the first segment stands for the location
        // of the project. A mean of (3456789, 512, 87) gives the offset (3456000, 0, 0).
        AiPoint3D mean;
        for (int i = 0; i < first->stateCount(); ++i)
            mean += first->stateAt(i)->SysStart.origin;
        mean = mean * (1.0 / first->stateCount());
        const AiPoint3D offset(towardZeroKilometres(mean.x), towardZeroKilometres(mean.y),
                               towardZeroKilometres(mean.z));
        // The parts are whole kilometres, so a length below one step means that all three are
        // zero.
        if (cpVecLength(offset) < kHROffsetStep)
            return false;
        Settings.GlobalOffset = offset;
        Settings.GlobalOffsetFlag = 1;
        // The whole project was global: its markers are stored coordinates as well.
        translateMarkers(Markers, cpVecNegate(offset));
    }
    // Must come after the flag and the offset are set, because it reads both.
    applyOffsetToAdded();
    AIString text;
    text.appendFormat("reference xyz: %.9lg %.9lg %.9lg", Settings.GlobalOffset.x, Settings.GlobalOffset.y,
                      Settings.GlobalOffset.z);
    aiLog("HrvData::makeGlobalOffset %s", text.text());
    recordHistory("makeGlobalOffset", text.text());
    return true;
}

// Turns the added components' global coordinates into stored ones by subtracting the offset. The
// list is not cleared here, so a second call would shift the same components again.
void HrvData::applyOffsetToAdded() {
    if (Settings.GlobalOffsetFlag != 1)
        return;
    const AiPoint3D v = cpVecNegate(Settings.GlobalOffset);
    for (AComponent* c : AddedComponents)
        if (c)
            c->translate(v);
}

void HrvData::takeOffsetFrom(const HrvData& other) {
    Settings.GlobalOffset = other.Settings.GlobalOffset;
    // Without the flag, applyOffsetToAdded would do nothing. Only the added components are moved
    // to the offset taken over.
    Settings.GlobalOffsetFlag = 1;
    applyOffsetToAdded();
}

void HrvData::setGlobalOffset(const AiPoint3D& n) {
    // A new offset that counts as none is taken as zero before moving, so the move matches the offset kept.
    const bool none = cpVecLength(n) < kHROffsetTolerance;
    const AiPoint3D target = none ? AiPoint3D() : n;
    // Old minus new offset keeps stored plus offset constant. Going from 3000 to 5000 moves a
    // stored 789 by -2000 to -1211, and the global value stays 3789.
    const AiPoint3D d = Settings.GlobalOffset - target;
    if (cpVecLength(d) < kHROffsetTolerance)
        return;
    for (const auto& c : m_components)
        c->translate(d);
    translateMarkers(Markers, d);
    Settings.GlobalOffset = target;
    Settings.GlobalOffsetFlag = none ? 0 : 1;
}

// ---- merging, renaming -----------------------------------------------------------------------------------------

void HrvData::mergeProject(HrvData& other) {
    if (&other == this)
        return;
    // The other project's stored coordinates are measured from its own offset: bring them onto ours first.
    other.setGlobalOffset(Settings.GlobalOffsetFlag ? Settings.GlobalOffset : AiPoint3D());
    // The incoming components already lie in this offset; if left in the list, they could be
    // shifted a second time.
    AddedComponents.clear();
    for (auto& c : other.m_components)
        m_components.push_back(std::move(c));
    other.m_components.clear();
    other.AddedComponents.clear();

    HRNameTextList renamed;
    for (HRTimeHistItem& item : other.TimeList) {
        const HRTimeHistItem* here = findTimeItem(item.Name.text());
        // An item equal in name and content is already here, so markers that refer to it need no
        // change.
        if (here && sameTimeItem(*here, item))
            continue;
        if (here) {
            AIString name = freeName(item.Name, [&](const AIString& n) { return findTimeItem(n.text()) != nullptr; });
            // The old and new names are kept so that the markers below can follow the renamed
            // item.
            renamed.append(item.Name.text(), name.text());
            item.Name = name;
        }
        TimeList.push_back(item);
    }

    for (int i = 0; i < other.Markers.count(); ++i) {
        HRMarker m = *other.Markers.at(i);
        // Markers without a name are not taken over; applyRenameTable leaves such markers when
        // their component is removed.
        if (m.Name.isEmpty())
            continue;
        if (const HRMarker* here = Markers.find(m.Name.text())) {
            // Only unlinked and time-list markers can count as the same. A linked or joint-face
            // marker whose name is in use is added under a free name.
            const bool sameLink =
                m.Type == HRMarkerType_Def || (m.Type == HRMarkerType_TimeList && here->RefName == m.RefName);
            if (here->Type == m.Type && samePos(here->Pos, m.Pos) && sameLink)
                continue;
            m.Name = freeName(m.Name, [&](const AIString& n) { return Markers.find(n.text()) != nullptr; });
        }
        if (m.Type == HRMarkerType_TimeList) {
            AIString to;
            if (renamed.lookup(m.RefName.text(), to))
                m.RefName = to;
        }
        Markers.append(m);
    }
    // Comes last, because links can be resolved only when components, time items and markers are
    // all in place.
    updateMarkerLinks();
}

// Renames components as the editable table says and removes those whose new name is blank. The
// fixed table only contributes its row count, which together with the editable rows must match the
// number of components; otherwise nothing changes.
bool HrvData::updateSimpleBySemiFixCompoRenameTable(const HRCompoTable& fixed, const HRCompoTable& editable) {
    if (fixed.size() + editable.size() != m_components.size()) {
        aiLog("HrvData::updateSimpleBySemiFixCompoRenameTable Error: tableFix.m_imax + table.m_imax != "
              "m_aComponentList.size()");
        return false;
    }
    for (const HRCompoTableEntry& e : editable)
        if (e.Compo)
            e.Compo->Name = e.Name;
    // The list holds plain pointers, which would dangle once their components are erased below.
    // For the same reason, Compo in a table row with a blank name must not be used afterwards.
    AddedComponents.clear();
    m_components.erase(std::remove_if(m_components.begin(), m_components.end(),
                                      [](const std::unique_ptr<AComponent>& c) { return c->Name.isBlank(); }),
                       m_components.end());
    return true;
}

bool HrvData::applyRenameTable(const HRCompoTable& table) {
    // Old names are collected before the update, which overwrites them. Each marker is looked up
    // once by its old name, so swapping "A" and "B" works.
    HRNameTextList pairs;
    for (const HRCompoTableEntry& e : table)
        if (e.Compo)
            pairs.append(e.Compo->Name.text(), e.Name.text());
    if (!updateSimpleBySemiFixCompoRenameTable(HRCompoTable(), table))
        return false;
    for (int i = 0; i < Markers.count(); ++i) {
        HRMarker* m = Markers.at(i);
        if (m->Type != HRMarkerType_Linked && m->Type != HRMarkerType_JointFace)
            continue;
        AIString to;
        if (!pairs.lookup(m->Compo.text(), to))
            continue;
        m->Compo = to;
        // The component was removed, so the marker loses its name but stays in the list.
        if (to.isBlank())
            m->Name.clear();
    }
    return true;
}

int HrvData::makeSegmentNamesUnique() {
    int changed = 0;
    for (const auto& c : m_components) {
        // A new list for each component: names are made unique within a component, and two
        // components may share a segment name.
        std::vector<AIString> names;
        changed += c->makeSegmentNamesUnique(names);
    }
    return changed;
}

// Checks whether build step k, counted from 0, can be built. The message is blank when the result
// is true; otherwise it tells the user the reason.
bool HrvData::checkBuildStepSegments(AIString& message, const AComponent* compo, int k) const {
    message.clear();
    if (!compo || k < 0 || k >= static_cast<int>(compo->BuildSteps.size())) {
        message = "No sequence left to build!";
        return false;
    }
    const HRBuildStep& step = compo->BuildSteps[static_cast<size_t>(k)];
    // Both ends of the range belong to the step. The loop goes on after a preliminary segment so
    // that the message names them all, counted from 1: index 3 is shown as "Segment 4".
    for (int i = step.SegA; i <= step.SegB; ++i) {
        const HRSegment* seg = compo->segment(i);
        if (!seg) {
            message = "Segment range of this step out of bounds!";
            return false;
        }
        if (seg->PrelimState != 0)
            message.appendFormat("Segment %d of component '%s' is yet preliminary!\n", i + 1, compo->Name.text());
    }
    if (message.isBlank())
        return true;
    message.append("Please update the component by transfer from lumVar!");
    return false;
}
