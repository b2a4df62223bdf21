/*
 * Implements the records a project is made of: components with segments, joints and build steps,
 * markers with their stages, and the names of segment states. Enumerations are turned into texts,
 * some of which serve as keywords in the XML file. Access by index or name gives null, -1 or false
 * when nothing fits, so callers have to test the result. Many records lie by value in vectors, and
 * a pointer to one ends with the next change of count. Segment states are held by pointer instead
 * and keep their address while others are added. Readers gather values aside and store them once
 * all have proved valid.
 */
#include "model/hr_records.h"

#include "ai_xmldom.h"
#include "model/hr_xmlio.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

// Sets dirY and dirZ to zero; the rest is as the constructor leaves it.
CPLocSystem3D hrZeroSystem() {
    CPLocSystem3D sys;
    sys.dirY.set(0.0, 0.0, 0.0);
    sys.dirZ.set(0.0, 0.0, 0.0);
    return sys;
}

// ---- enumeration texts -----------------------------------------------------------------------------------------

namespace {

// count has to match the length of names, which a plain pointer cannot tell. With three names,
// value 3 or -1 gives the fallback.
const char* nameOf(int value, const char* const* names, int count, const char* otherwise) {
    return value >= 0 && value < count ? names[value] : otherwise;
}

} // namespace

const char* hrStateXmlName(int state) {
    static const char* const names[] = {"Init",      "AsCast",   "ConfJoint", "SettingOut",
                                        "ConstrSeq", "BuildSeq", "Action",    "Finished"};
    return nameOf(state, names, 8, "unknown");
}

// In the same order as the XML names above, as both are indexed by the state. The two texts ending
// in a blank are ready for a sequence number to follow.
const char* hrStateDisplayName(int state) {
    static const char* const names[] = {"Initial state",          "AsCast",
                                        "Confirm joints",         "SettingOut",
                                        "Construction sequence",  "Build sequence No ",
                                        "Action at sequence No ", "All finished"};
    return nameOf(state, names, 8, "unknown");
}

const char* hrTypeSystemName(int type) {
    static const char* const names[] = {"Global", "LocAx3D", "LocAxPlan"};
    return nameOf(type, names, 3, "unknown");
}

// The reverse of hrTypeSystemName. Null, an unknown text or different case, such as "locax3d",
// gives Global, so a bad name cannot be told from a real Global.
int hrTypeSystemFromName(const char* name) {
    for (int i = 0; i < 3; ++i)
        if (name && std::strcmp(name, hrTypeSystemName(i)) == 0)
            return i;
    return HRTypeSystem_Global;
}

const char* hrMeanPointName(int side) {
    static const char* const names[] = {"Mean_S", "Mean_E"};
    return nameOf(side, names, 2, "unknown");
}

const char* hrSideName(int side) {
    static const char* const names[] = {"St", "En"};
    return nameOf(side, names, 2, "Unknown");
}

const char* hrViewDirectionName(int direction) {
    static const char* const names[] = {"Regular view direction", "Reverse view direction"};
    return nameOf(direction, names, 2, "unknown");
}

const char* hrShimSurfaceName(int surface) {
    static const char* const names[] = {"Surface Cent", "Surface 1", "Surface 2"};
    return nameOf(surface, names, 3, "unknown");
}

// Unlike the lookups above there is no fallback text: every end other than 0 is JointB.
const char* hrJointName(int end) {
    return end == 0 ? "JointA" : "JointB";
}

// File keywords, written by saveMarkersToXml and compared by readMarker. After a change here,
// markers of files saved before are read as Def.
const char* hrMarkerTypeName(int type) {
    static const char* const names[] = {"Def", "Linked", "TimeList", "JointFace"};
    return nameOf(type, names, 4, "unknown");
}

// ---- segment states --------------------------------------------------------------------------------------------

namespace {

// A finite number within kAiMaxFileCoordinate from the attribute; false for a missing attribute or other text.
bool readFiniteAttribute(const AIXmlDomTag* tag, const char* name, double& out) {
    double v = 0.0;
    // Written as a negated <= so that NaN is refused too: a comparison with NaN is false, and
    // fabs(v) > limit would let it pass. out keeps its value on failure.
    if (!aiReadWholeDouble(tag->findAttribute(name), &v) || !(std::fabs(v) <= kAiMaxFileCoordinate))
        return false;
    out = v;
    return true;
}

// Sets out after all three numbers have proved valid, so a point is not left half changed.
bool readFinitePoint(const AIXmlDomTag* tag, const char* x, const char* y, const char* z, AiPoint3D& out) {
    double v[3];
    if (!readFiniteAttribute(tag, x, v[0]) || !readFiniteAttribute(tag, y, v[1]) || !readFiniteAttribute(tag, z, v[2]))
        return false;
    out.set(v[0], v[1], v[2]);
    return true;
}

} // namespace

// Appends the sub-segments to Outlines without clearing it, so a second call adds them again. Each
// has a station range and boundaries made of start and end point pairs. One bad number refuses the
// whole element, while an element without sub-segments is fine and adds nothing.
bool HRSegState::readSubSegments(const AIXmlDomTag* element) {
    if (!element)
        return false;
    // Read into a list of its own so that a fault part-way appends nothing.
    std::vector<HRSubSegment> read;
    for (AIXmlDomTag* sub = element->findChildTag("SubSegment", nullptr); sub;
         sub = element->findChildTag("SubSegment", sub)) {
        HRSubSegment s;
        if (!readFiniteAttribute(sub, "StationSt", s.StationSt) || !readFiniteAttribute(sub, "StationEn", s.StationEn))
            return false;
        for (AIXmlDomTag* b = sub->findChildTag("Boundary", nullptr); b; b = sub->findChildTag("Boundary", b)) {
            std::vector<HROutlinePair> boundary;
            for (AIXmlDomTag* p = b->findChildTag("PosStEn", nullptr); p; p = b->findChildTag("PosStEn", p)) {
                HROutlinePair pair;
                if (!readFinitePoint(p, "xSt", "ySt", "zSt", pair.Start) ||
                    !readFinitePoint(p, "xEn", "yEn", "zEn", pair.End))
                    return false;
                boundary.push_back(pair);
            }
            s.Boundaries.push_back(std::move(boundary));
        }
        read.push_back(std::move(s));
    }
    // The move iterators hand over the nested boundary lists instead of copying every point.
    Outlines.insert(Outlines.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

// Index 0 is the start and 1 the end of the segment. A missing tag leaves its values as they were,
// but a tag with a bad number makes the call fail with both ends unchanged, even if the start had
// been read well.
bool readPreCamInfoFromTransfer(const AIXmlDomTag* element, HRPreCamInfo out[2]) {
    if (!element)
        return false;
    HRPreCamInfo read[2] = {out[0], out[1]};
    static const char* const glob[2] = {"PreCamberGlobStart", "PreCamberGlobEnd"};
    static const char* const piv[2] = {"PreCamberPivStart", "PreCamberPivEnd"};
    for (int k = 0; k < 2; ++k) {
        if (const AIXmlDomTag* g = element->findChildTag(glob[k], nullptr)) {
            if (!readFinitePoint(g, "x", "y", "z", read[k].Vec) || !readFiniteAttribute(g, "alf", read[k].alf))
                return false;
        }
        if (const AIXmlDomTag* p = element->findChildTag(piv[k], nullptr)) {
            if (!readFiniteAttribute(p, "y", read[k].y) || !readFiniteAttribute(p, "z", read[k].z))
                return false;
        }
    }
    out[0] = read[0];
    out[1] = read[1];
    return true;
}

// The first point of that name. The pointer leads into Points, so do not keep it while points are
// added or removed.
HRSegPoint* HRSegState::findPoint(const char* name) {
    for (HRSegPoint& p : Points)
        if (p.Name == name)
            return &p;
    return nullptr;
}

// Written by hand because the states are held by unique_ptr and have to be copied as objects of
// their own. A field added to HRSegment must be added here as well, or it is silently left behind.
HRSegment& HRSegment::operator=(const HRSegment& other) {
    if (this == &other)
        return *this;
    Name = other.Name;
    Visible = other.Visible;
    PrelimState = other.PrelimState;
    StationSt = other.StationSt;
    StationEn = other.StationEn;
    DirYStart = other.DirYStart;
    DirYEnd = other.DirYEnd;
    DirZStart = other.DirZStart;
    DirZEnd = other.DirZEnd;
    TopoHintStart = other.TopoHintStart;
    TopoHintEnd = other.TopoHintEnd;
    PreCamStart = other.PreCamStart;
    PreCamEnd = other.PreCamEnd;
    std::vector<std::unique_ptr<HRSegState>> states;
    states.reserve(other.m_states.size());
    for (const auto& s : other.m_states)
        states.push_back(std::make_unique<HRSegState>(*s));
    // The copies are complete before they are swapped in. The former states are freed on return,
    // so pointers to them end here.
    m_states.swap(states);
    return *this;
}

HRSegState* HRSegment::findSegState(const char* name) const {
    if (!name || !*name)
        return nullptr;
    // Lengths first: a segment holds many states and most names differ in length from the one sought.
    const int length = static_cast<int>(std::strlen(name));
    // A state without a name has length 0 and is dropped by the length test, so memcmp does not
    // get to see its text.
    for (const auto& s : m_states)
        if (s->StateName.getLength() == length && std::memcmp(s->StateName.text(), name, length) == 0)
            return s.get();
    return nullptr;
}

// Returns the state of that name or adds one. An empty name is not found by findSegState, so every
// call with one adds another state.
HRSegState* HRSegment::createSegState(const char* name) {
    if (HRSegState* found = findSegState(name))
        return found;
    m_states.push_back(std::make_unique<HRSegState>());
    m_states.back()->StateName = name;
    return m_states.back().get();
}

bool HRSegment::removeSegState(const HRSegState* state) {
    for (auto it = m_states.begin(); it != m_states.end(); ++it)
        if (it->get() == state) {
            // Compared by address, not by name. erase frees the state, so the caller's pointer is
            // dead afterwards, and the loop must not go on with the old iterator.
            m_states.erase(it);
            return true;
        }
    return false;
}

HRSegState* HRSegment::stateAt(int i) const {
    return i >= 0 && i < stateCount() ? m_states[static_cast<size_t>(i)].get() : nullptr;
}

// ---- joints and steps ------------------------------------------------------------------------------------------

void HRShimDef::setAddShimCount(int n) {
    if (n < 0)
        n = 0;
    // The same count keeps the entries, while a different one replaces them all with defaults:
    // going from 3 to 4 gives four fresh entries, not three old and one new.
    if (n != addShimCount())
        AddShims.assign(static_cast<size_t>(n), HRShimEntry());
}

// Follows the rule of setAddShimCount: a changed count discards the sets already there, an equal
// one keeps them.
void HRBuildStep::setBuildSetCount(int n) {
    if (n < 0)
        n = 0;
    if (n != buildSetCount())
        BuildSets.assign(static_cast<size_t>(n), HRBuildSet());
}

// Starts from nothing even when the size stays the same. resize(3, 2) gives three stages with two
// deflections and two angles each; negative numbers count as 0.
void HRConstrSeqRaw::resize(int stages, int joints) {
    Stages.clear();
    CountSteps = stages > 0 ? stages : 0;
    CountJoints = joints > 0 ? joints : 0;
    Stages.resize(static_cast<size_t>(CountSteps));
    for (HRRawStage& s : Stages) {
        s.Defl.assign(static_cast<size_t>(CountJoints), AiPoint3D());
        s.alf.assign(static_cast<size_t>(CountJoints), 0.0);
    }
}

void HRConstrSeqRaw::clear() {
    Stages.clear();
    CountJoints = 0;
    CountSteps = 0;
}

// ---- component -------------------------------------------------------------------------------------------------

void AComponent::setSegmentCount(int n) {
    m_segments.clear();
    m_joints.clear();
    // Needed before the sizes below: with n at 0, n - 1 would turn into a huge unsigned number.
    if (n <= 0)
        return;
    m_segments.resize(static_cast<size_t>(n));
    // There is one joint fewer than segments: five segments have four joints, a single one has
    // none. The other methods rely on this relation.
    m_joints.resize(static_cast<size_t>(n - 1));
}

// Null for an index out of range. The pointer is valid until the segments are next resized or
// assigned.
HRSegment* AComponent::segment(int i) {
    return i >= 0 && i < segmentCount() ? &m_segments[static_cast<size_t>(i)] : nullptr;
}

const HRSegment* AComponent::segment(int i) const {
    return i >= 0 && i < segmentCount() ? &m_segments[static_cast<size_t>(i)] : nullptr;
}

HRShimDef* AComponent::joint(int i) {
    return i >= 0 && i < jointCount() ? &m_joints[static_cast<size_t>(i)] : nullptr;
}

int AComponent::findSegment(const char* name) const {
    for (int i = 0; i < segmentCount(); ++i)
        if (m_segments[static_cast<size_t>(i)].Name == name)
            return i;
    return -1;
}

// Brings the component back to its initial state without segments and joints. MiscInfo and
// ViewInfo are not touched, so the defaults that readProject puts into a new component outlast a
// reset.
void AComponent::reset() {
    State = HRState_Init;
    CurrSeqNo = -1;
    Name.clear();
    SetOutInfo.LinkedTo.clear();
    StateList.clear();
    SetOutInfo.SetOut.clear();
    SetOutInfo.Day = 1;
    SetOutInfo.ConsiderPrecamber = 1;
    ConstrSeqRaw.clear();
    BuildSteps.clear();
    setSegmentCount(0);
}

bool AComponent::assign(const AComponent& other) {
    // Must come before reset(), which would empty the source as well.
    if (this == &other)
        return other.segmentCount() > 0;
    reset();
    Name = other.Name;
    for (const auto& item : other.StateList)
        StateList.push_back(std::make_unique<HRStateListItem>(*item));
    // Name and state list are copied even from a component without segments, but the result is
    // then false. State, set-out info and raw construction sequence are left at their reset values
    // in either case.
    if (other.segmentCount() <= 0)
        return false;
    m_segments = other.m_segments;
    BuildSteps = other.BuildSteps;
    m_joints = other.m_joints;
    return true;
}

bool AComponent::copyJointShimsFrom(const AComponent& other) {
    // Equal segment counts mean equal joint counts; copying from a different one would break the
    // relation between the two lists.
    if (other.segmentCount() != segmentCount())
        return false;
    m_joints = other.m_joints;
    return true;
}

bool AComponent::copyStepCalcFrom(const AComponent& other, int k) {
    // Both components need the same number of steps and k has to be one of them. Just the two
    // calculation results are copied, the rest of the step stays.
    if (other.BuildSteps.size() != BuildSteps.size() || k < 0 || k >= static_cast<int>(BuildSteps.size()))
        return false;
    BuildSteps[static_cast<size_t>(k)].StepCalc0 = other.BuildSteps[static_cast<size_t>(k)].StepCalc0;
    BuildSteps[static_cast<size_t>(k)].StepCalc1 = other.BuildSteps[static_cast<size_t>(k)].StepCalc1;
    return true;
}

// Switches the shims off but keeps their values.
void AComponent::deactivateJointShims() {
    for (HRShimDef& j : m_joints)
        j.Active = 0;
}

bool AComponent::removeStateListItem(const HRStateListItem* item) {
    for (auto it = StateList.begin(); it != StateList.end(); ++it)
        if (it->get() == item) {
            StateList.erase(it);
            return true;
        }
    return false;
}

// Shows the step counted from 1. With prefix "ConstrSeq", step 0 and the step name "D 12 Cast" the
// result is "ConstrSeq 1: D 12 Cast", the form that HRStateName::parse takes apart.
AIString AComponent::stepStateName(const char* prefix, int step) const {
    AIString name;
    if (step < 0 || step >= static_cast<int>(BuildSteps.size())) {
        name = "SeqNoOutOfBounds";
        return name;
    }
    name.appendFormat("%s %d: %s", prefix, step + 1, BuildSteps[static_cast<size_t>(step)].Name.text());
    return name;
}

// ---- markers and time list -------------------------------------------------------------------------------------

void HRTimeHistItem::setStageCount(int n) {
    if (n < 0)
        n = 0;
    // An equal count keeps the stages with their values; readTimeList avoids leftovers by using a
    // new item each time.
    if (n != Count())
        Stages.assign(static_cast<size_t>(n), HRTimeStage());
}

const HRMarkerStage* HRMarker::findStage(const char* name) const {
    for (const HRMarkerStage& s : Stages)
        if (s.Name == name)
            return &s;
    return nullptr;
}

// The first stage in list order with a later day, the given day itself excluded: for days 3, 7 and
// 14, day 7 gives 14. It is the nearest one as long as the stages are in order of day.
const HRMarkerStage* HRMarker::findStageAfterDay(int day) const {
    for (const HRMarkerStage& s : Stages)
        if (s.Day > day)
            return &s;
    return nullptr;
}

// A different count replaces the markers with blank ones, which also ends pointers got from at()
// or find().
void HRMarkerArray::setCount(int n) {
    if (n < 0)
        n = 0;
    if (n != count())
        m_markers.assign(static_cast<size_t>(n), HRMarker());
}

HRMarker* HRMarkerArray::at(int i) {
    return i >= 0 && i < count() ? &m_markers[static_cast<size_t>(i)] : nullptr;
}

HRMarker* HRMarkerArray::find(const char* name) {
    for (HRMarker& m : m_markers)
        if (m.Name == name)
            return &m;
    return nullptr;
}

bool HRMarkerArray::stagePosition(const char* marker, const char* stage, AiPoint3D& out) const {
    const HRMarker* found = nullptr;
    for (const HRMarker& m : m_markers)
        if (m.Name == marker) {
            found = &m;
            break;
        }
    if (!found)
        return false;
    // For a joint face the stage position is not added to Pos but to a default point. For other
    // types it is an offset: Pos (1, 2, 3) with stage (0, 0, 0.5) gives (1, 2, 3.5).
    AiPoint3D start = found->Type == HRMarkerType_JointFace ? AiPoint3D() : found->Pos;
    // Without a stage name the marker's own position is the answer, provided it has no stages. If
    // it has some, a stage with an empty name is looked for and the call usually fails.
    if ((!stage || !*stage) && found->Stages.empty()) {
        out = start;
        return true;
    }
    const HRMarkerStage* s = found->findStage(stage ? stage : "");
    if (!s)
        return false;
    out = start + s->Pos;
    return true;
}

// Gives "P1=>Cast", or just "P1" without a stage; split() takes both forms back.
AIString HRMarkerRef::join() const {
    AIString text = MarkerName;
    if (!StageName.isEmpty()) {
        text.append("=>");
        text.append(StageName);
    }
    return text;
}

void HRMarkerRef::split(const char* text) {
    AIString rest = text ? text : "";
    AIString before;
    StageName.clear();
    if (rest.cutUntilText("=>", before)) {
        MarkerName = before;
        StageName = rest;
    } else {
        // Without the separator the whole text is the marker name. It is taken from the argument
        // again, so it does not matter what the failed cut left in rest.
        MarkerName = text ? text : "";
    }
}

void HRNameTextList::append(const char* name, const char* text) {
    m_pairs.emplace_back(AIString(name), AIString(text));
}

// Names may occur twice, since append does not check; the first pair wins. out is unchanged when
// nothing is found.
bool HRNameTextList::lookup(const char* name, AIString& out) const {
    for (const auto& p : m_pairs)
        if (p.first == name) {
            out = p.second;
            return true;
        }
    return false;
}

// ---- state names -----------------------------------------------------------------------------------------------

bool isStepGeomSet(const char* geomSet) {
    // Names of states in these sets go on with step number, letter and day. parse() reads on for
    // them alone, and matches() compares the day for them alone.
    static const char* const staged[] = {"ConstrSeq", "Preview", "AsBuilt", "UCC"};
    for (const char* s : staged)
        if (geomSet && std::strcmp(geomSet, s) == 0)
            return true;
    return false;
}

namespace {

// Whole-text int: false for empty text or trailing characters.
bool parseInt(const AIString& text, int& value) {
    AIString t = text;
    t.trim();
    if (t.isEmpty())
        return false;
    char* end = nullptr;
    long v = std::strtol(t.text(), &end, 10);
    // end stops at the first character that is not part of the number, so "12a" and "abc" fail
    // while " 12 " gives 12. value is set on success only.
    if (*end != 0 || v < -2147483647L || v > 2147483647L)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

// Takes "ConstrSeq 1: D 12 Cast" apart into GeomSet "ConstrSeq", Day 12 and NameStage "Cast". If a
// part is missing or not a number, GeomSet is kept, the stage stays empty and the day 0.
void HRStateName::parse(const char* name) {
    GeomSet.clear();
    NameStage.clear();
    Day = 0;
    AIString rest = name ? name : "";
    rest.trim();
    rest.cutFirstWord(GeomSet);
    if (!isStepGeomSet(GeomSet.text()))
        return;
    AIString stepText;
    int step = 0;
    // The step number has to be valid but is not stored; it is checked to make sure that the text
    // really has the expected form.
    if (!rest.cutUntilChar(':', &stepText) || !parseInt(stepText, step))
        return;
    AIString letter, dayText;
    rest.trim();
    if (!rest.cutFirstWord(letter) || !rest.cutFirstWord(dayText))
        return;
    int day = 0;
    if (!parseInt(dayText, day))
        return;
    Day = day;
    rest.trim();
    NameStage = rest;
}

bool HRStateName::matches(const char* geomSet, int day) const {
    if (GeomSet != (geomSet ? geomSet : ""))
        return false;
    // A step state fits from its own day onwards: Day 12 matches 12 and 15 but not 11. For other
    // sets the day does not matter.
    return !isStepGeomSet(GeomSet.text()) || Day <= day;
}

void HRStateName::readFromXml(const AIXmlDomTag* element) {
    GeomSet.clear();
    NameStage.clear();
    Day = 0;
    if (!element)
        return;
    if (const char* g = element->findAttribute("GeomSet"))
        GeomSet = g;
    if (const char* s = element->findAttribute("NameStage"))
        NameStage = s;
    element->getAttribute(Day, "Day");
}

void HRStateName::writeToXml(AIXmlDomTag* element) const {
    element->addAttribute("GeomSet", GeomSet.text());
    element->addAttribute("NameStage", NameStage.text());
    element->addAttribute("Day", Day);
}

// The day after the last ": D " that is followed by a number, or -1 if there is none. "ConstrSeq
// 1: D 5 x: D 9" gives 9.
int hrStateNameDay(const char* name) {
    if (!name)
        return -1;
    const char* at = std::strstr(name, ": D ");
    int day = -1;
    while (at) {
        int d;
        if (std::sscanf(at, ": D %d", &d) == 1)
            day = d;
        // Goes on one character further, otherwise strstr would find the same place for ever.
        at = std::strstr(at + 1, ": D ");
    }
    return day;
}
