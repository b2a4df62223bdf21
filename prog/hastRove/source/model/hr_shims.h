// The geometry of one joint's shims: which segment carries them, where a shim of the table lies on that segment's
// face, the shim system made from the three main shims, the thicknesses of the additional shims, the custom shim
// system, and what the cross-section information shows. Lengths in metres; face coordinates are local to the face
// system (SysStart or SysEnd) of a segment end in its "SetOut" state.
#ifndef HASTROVE_MODEL_HR_SHIMS_H
#define HASTROVE_MODEL_HR_SHIMS_H

#include <utility>
#include <vector>

#include "model/cp_system3d.h"
#include "model/hr_records.h"

class AIStringList;
class HrvData;
class HRSettings;

// A control point lies on the joint when its station is closer than this to the joint station (metres).
constexpr double kHRJointCpTolerance = 0.01;
// Below this squared area the three shims are taken as lying on one line (m^2).
constexpr double kHRShimInLineLimit = 1e-10;
// The wedge plane's unit normal must keep at least this x component: a turn of at most 60 degrees.
constexpr double kHRShimMinNormalX = 0.5;
// Below this x of the (unnormalised) plane normal the additional thicknesses are not computed.
constexpr double kHRAddShimMinNormalX = 1e-5;
// Two horizontal points of the custom system closer than this on the face give no crossfall (metres).
constexpr double kHRCustomSysMinSpan = 1e-6;

// The references of a shim table row besides control-point names.
extern const char* const kHRShimRefSurface; // "CSSurface"
extern const char* const kHRShimRefCustom;  // "CustomSys"

// A shim's place on the face of the shim segment's end. x: distance from the face, y and z on it.
struct HRShimLocation {
    AiPoint3D Pos;
    bool Defined = false;
    int Visible = 1;
    AIString Info;
};
typedef std::vector<HRShimLocation> HRShimLocationList;

typedef std::vector<AiPoint3D> HRPolyline;
typedef std::vector<HRPolyline> HRPolylineList;

// One row of a shim table as read: the reference text as it stands and (t, offset y, offset z) in metres; a cell
// that does not read as a number gives 0 and is flagged.
struct HRShimRow {
    AIString Ref;
    AiPoint3D Pos;
    bool Valid[3] = {true, true, true};
};

// The result of the shim-system check.
enum HRShimCheck {
    HRShimCheck_Passed = 0,
    HRShimCheck_Failed = 1,
};

// The face system of a segment end in a state: SysStart for end 0, SysEnd otherwise.
const CPLocSystem3D& hrFaceSystem(const HRSegState& state, int end);

// The segment that carries the shims and its end at the joint: the bridge segment at the side when onBridge is
// non-zero, else the new segment at the other side.
const HRSegment* hrShimSegment(int onBridge, const HRSegment* bridge, const HRSegment* newSeg, int side, int* end);

// One joint side as its page edits it. Nothing is owned.
struct HRShimJoint {
    HRShimDef* Def = nullptr;
    const HRSegment* Bridge = nullptr;
    const HRSegment* NewSeg = nullptr;
    int Side = 0;

    const HRSegment* shimSegment() const;
    // End a of the shim segment.
    int shimEnd() const;
    // StationSt (side 0) or StationEn (side 1) of the bridge segment.
    double jointStation() const;
    // The shim segment's "SetOut" state; null when it has none.
    const HRSegState* shimSetOut() const;
};

// (name, description) pairs offered as references of a table row: "CSSurface" with a complete topology hint at
// end a, "CustomSys" with an active custom system, then the shim segment's control points that the definition
// accepts, described by " - Sta. %.2lf".
std::vector<std::pair<AIString, AIString>> hrShimReferenceChoices(const HRShimJoint& joint);

// Where a row's shim lies on the shim segment's face. A control point gives its own distance from the face as x,
// or the row's t when thicknessAsX. Undefined (0, 0, 0) for an unresolved reference and for every row when the
// shim segment has no "SetOut" state; a blank reference has no location and also comes back undefined.
HRShimLocation hrShimRowLocation(const HRShimJoint& joint, const HRShimRow& row, bool thicknessAsX);

// The table into the definition: the three main shims from rows 0-2 (names untrimmed), the additional shims from
// the rest.
void hrStoreShimTable(HRShimDef& def, const std::vector<HRShimRow>& rows);

// Stores the table, then checks the main shims and makes the joint's shim system in the bridge face's local
// coordinates. Every check clears the ShimOnSeg flag first; an inactive definition passes whatever its table holds.
// On failure one line is appended to error and the flag stays 0.
HRShimCheck hrCheckShimSystem(const HRShimJoint& joint, const std::vector<HRShimRow>& rows, AIString& error);

// The thickness of each additional row (index >= 3) with a non-blank reference, where the plane through the tops of
// the three main shims passes its (y, z). Empty when the main shims lie on one line in y-z.
std::vector<std::pair<int, double>> hrAdditionalShimThicknesses(const HRShimJoint& joint,
                                                                const std::vector<HRShimRow>& rows);

// ---- the custom shim system ----

enum HRCustomSysResult {
    HRCustomSys_Done = 0,
    HRCustomSys_NoSetOut = 1,
    HRCustomSys_InvalidCp = 2,
    HRCustomSys_SameHorizontalCp = 3,
};

// The control points of g's "SetOut" state strictly within 1 % of its length of the station of end a, in list
// order. False, names untouched, when g has no "SetOut" state.
bool hrJointFaceCpNames(const HRSegment& g, int end, AIStringList& names);

// The custom system from its three points on the face of g's end a: origin at the transverse point, y along the
// crossfall towards positive local y, x along the member. On any failure custom is not changed; two horizontal
// points at one place on the face are refused like one point named twice.
HRCustomSysResult hrMakeCustomShimSystem(HRCustomShimSys& custom, const HRSegment& g, int end);

// ---- the cross-section information ----

// Control points of g's "SetOut" state that the definition accepts at the station of end a, then the joint-face
// markers of g's end a in the assemble component with a "SetOut" stage (AddState -1, the station of end a).
std::vector<HRSegPoint> hrShimCSPoints(const HrvData& model, const HRShimDef& def, const HRSegment& g, int end);

// The outlines of the state's sub-segments: every boundary through its start and its end points; with onlyJoint
// the first sub-segment's start points (end 0) or the last sub-segment's both (end 1).
HRPolylineList hrShimCSOutlines(const HRSegState& setOut, int onlyJoint, int end);

// The box of the face picture: from (0, 0, 0), every point and outline point in F's local coordinates and every
// defined shim location as stored.
struct HRShimCSBounds {
    AiPoint3D Min;
    AiPoint3D Max;
};
HRShimCSBounds hrShimCSBounds(const std::vector<HRSegPoint>& points, const CPLocSystem3D& F,
                              const HRPolylineList& outlines, const HRShimLocationList& locations);

// The information texts of shim i (1-based) and of a point (used: named in the page's table).
AIString hrShimLocationInfo(int i, const HRShimLocation& location, const CPLocSystem3D& F, const HRSettings& settings);
AIString hrShimPointInfo(const HRSegPoint& point, const CPLocSystem3D& F, const HRSettings& settings, bool used);

#endif
