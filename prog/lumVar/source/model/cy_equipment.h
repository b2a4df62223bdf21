// Casting-yard equipment: moulds (short line and long line with their sub-moulds), joint bulkheads, survey
// stations, guide pipes, crews and teams, the reference through which segments and dialogs point at a mould, and
// the small enumerations that go with them. Lengths in metres. Every record copies deeply.
#ifndef LUMVAR_MODEL_CY_EQUIPMENT_H
#define LUMVAR_MODEL_CY_EQUIPMENT_H

#include "model/cp_system3d.h"
#include "model/cy_pointlist.h"

// ---- enumerations -----------------------------------------------------------------------------------------------

enum CYFixedSys {
    CYFixedSys_None = 0,
    CYFixedSys_GlobZ = 1,
};

enum CYBaseFixedType {
    CYBaseFixedType_DownAlign = 0,
    CYBaseFixedType_DownFace = 1,
    CYBaseFixedType_UpAlign = 2,
    CYBaseFixedType_UpFace = 3,
};

enum CYCpLink {
    CYCpLink_None = 0,
    CYCpLink_Joint = 1,
    CYCpLink_Bulkhead = 2,
};

enum CYJointBHRotType {
    CYJointBHRotType_None = 0,
    CYJointBHRotType_Rotate = 1,
    CYJointBHRotType_AlignToFront = 2,
    CYJointBHRotType_ByCSSurface = 3,
};

enum CYBHPlaneMode {
    CYBHPlaneMode_Inactive = 0,
    CYBHPlaneMode_ByCp = 1,
    CYBHPlaneMode_ByCSSurface = 2,
};

enum CYLongLineKind {
    CYLongLineKind_ShortLine = 0,
    CYLongLineKind_LongLine = 1,
};

// "None", "GlobZ"; "None" for any other value.
const char* cyFixedSysText(int fixedSys);
// 1 for "GlobZ", 0 for anything else.
int cyFixedSysFromText(const char* text);
// "DownAlign", "DownFace", "UpAlign", "UpFace"; "DownFace" for any other value.
const char* cyBaseFixedTypeText(int type);
// Byte-exact; DownFace for anything else.
int cyBaseFixedTypeFromText(const char* text);
const char* cyBaseFixedTypeDescription(int type);
// Keeps DownAlign, UpAlign and UpFace; every other value becomes DownFace.
int cyBaseFixedTypeNormalize(int type);
// "none", "joint", "bulkhead"; "none" for any other value.
const char* cyCpLinkText(int link);
int cyCpLinkFromText(const char* text);
// "None", "Rotate", "AlignToFront", "ByCSSurface"; "unknown" for any other value.
const char* cyJointBHRotTypeText(int type);
int cyJointBHRotTypeFromText(const char* text);
// "Inactive", "ByCp", "ByCSSurface"; "unknown" for any other value.
const char* cyBHPlaneModeText(int mode);
// "No", "Yes"; "Unknown" for any other value.
const char* cyYesNoText(int value);

// ---- records ----------------------------------------------------------------------------------------------------

// Alignment of a joint bulkhead's points: a rotation (RotRad, radians) defined by two control points and a
// translation (Y, Z) defined by a third.
struct CYJointBHAlign {
    bool hasRotation() const { return m_rotType != CYJointBHRotType_None; }
    bool usesTranslation() const;
    bool isActive() const { return hasRotation() || usesTranslation(); }
    // Shift back, then turn back; written to out and returned. The input is not changed.
    AiPoint3D& apply(AiPoint3D& out, const AiPoint3D& in) const;
    // The inverse of apply.
    AiPoint3D& applyInverse(AiPoint3D& out, const AiPoint3D& in) const;

    int m_rotType = CYJointBHRotType_None;
    int m_transActive = 0;
    AIString m_cpRotName1;
    AIString m_cpRotName2;
    AIString m_cpTransName;
    double m_y = 0.0;
    double m_z = 0.0;
    double m_rotRad = 0.0;
};

// A bulkhead defined by a station of a segment.
struct CYBulkheadBySeg {
    int m_ccType = 0;
    AIString m_segName;
    AIString m_segNameText;
    int m_segDir = 0;   // which of the segment's two stations: lower or higher
    int m_resortCP = 0; // re-sort the control points
    CYJointBHAlign m_jointBHAlign;
};

struct NameLeaderComment {
    AIString m_name;
    AIString m_leader;
    AIString m_comment;
};

// A sub-mould of a long-line mould: cast between a fixed and a moving bulkhead.
struct LLSubMould {
    AIString m_name;
    AIString m_comment;
    CPLocSystem3D m_fixedBHSys;
    CPLocSystem3D m_movngBHSys;
    NamedPointList m_fixedBHPoints;
    NamedPointList m_movngBHPoints;
};
typedef TTAiList<LLSubMould> LLSubMouldList;

struct CYMould {
    // The defaults; the bed corners computed.
    CYMould();

    // The four bed corners from the extents in the bulkhead system (short line) or the secondary bulkhead
    // system (long line); other long-line kinds leave them.
    void updateBedOutline();
    bool isLongLine() const { return m_longLineCast == CYLongLineKind_LongLine; }

    AIString m_name;
    AIString m_comment;
    CPLocSystem3D m_bhSys;
    NamedPointList m_mouldPoints;
    CPLocSystem3D m_ccLocSegEndSys; // short-line moulds only
    AIString m_fitStation;
    AIString m_mouldPLStation;
    int m_visibleGeneral = 1;
    int m_visibleAsCastLLSeg = 1;
    int m_visibleSys = 1;
    int m_visibleBed = 0;
    int m_longLineCast = CYLongLineKind_ShortLine;
    double m_len = 5.0;
    double m_xMinus = 0.0; // long-line moulds only
    double m_yPlus = 3.0;
    double m_yMinus = 3.0;
    int m_fixedSys = CYFixedSys_None;
    int m_llSetOutIdeal = 1;
    AiPoint3D m_bedCorners[4]; // not stored
    CYBulkheadBySeg m_bulkheadBySeg;
    CPLocSystem3D m_secBHSys; // long-line moulds only
    NamedPointList m_secBHPoints;
    int m_secBHFixedSys = CYFixedSys_None;
    LLSubMouldList m_subMoulds;
    AIString m_curLongLinePrepName;
    int m_visiblePrepLL = 1;
};
typedef TTAiList<CYMould> CYMouldList;

struct CYJointBulkhead {
    CYJointBulkhead() : m_name("unknown") {}

    AIString m_name;
    AIString m_comment;
    CYBulkheadBySeg m_bulkheadBySeg;
    NamedPointList m_points;
    int m_fixedSys = CYFixedSys_None;
};

struct CYSurveyStation {
    CYSurveyStation() : m_name("unknown") {}

    AIString m_name;
    CPLocSystem3D m_sys;
    int m_fixedSys = CYFixedSys_None;
};

struct CYGuidePipe {
    AIString m_name;
    double m_len1 = 0.0;
    double m_len2 = 0.0;
};

// Not blank and not "No guide pipe".
bool cyHasGuidePipe(const AIString& pipeName);

// Names a mould and, for a long-line mould, one of its sub-moulds; neither is owned. A long-line reference without
// sub-mould means the mould's origin: its secondary bulkhead is the fixed one, its own bulkhead the moving one.
class CYMouldRef {
public:
    CYMouldRef() : m_mould(nullptr), m_subMould(nullptr) {}

    // Stores both and rebuilds the display name.
    void setMould(CYMould* mould, LLSubMould* subMould);
    void assign(const CYMouldRef& other) { setMould(other.m_mould, other.m_subMould); }

    bool hasMould() const { return m_mould != nullptr; }
    bool isLongLine() const { return m_mould && m_mould->m_longLineCast == CYLongLineKind_LongLine; }
    bool isVisible() const { return m_mould && m_mould->m_visibleGeneral != 0; }
    int fixedSys() const { return m_mould ? m_mould->m_fixedSys : 0; }
    int secBhFixedSys() const { return isLongLine() ? m_mould->m_secBHFixedSys : 0; }
    int llSetOutIdeal() const { return m_mould ? m_mould->m_llSetOutIdeal : 0; }

    // The moving bulkhead's system: the sub-mould's, else the mould's bulkhead system; identity without mould.
    CPLocSystem3D system() const;
    // The fixed bulkhead's system of a long-line mould; identity without mould or for a short-line mould.
    CPLocSystem3D sysForSetOut() const;
    // Sets the system that system() returns; nothing without mould.
    void setSystem(const CPLocSystem3D& sys);
    // Sets the fixed bulkhead's system: the sub-mould's, else the mould's secondary bulkhead; nothing without mould.
    void setFixedBulkheadSystem(const CPLocSystem3D& sys);

    // Exchanges the fixed-bulkhead points of a long-line mould with the list: toMould replaces the mould side by a
    // copy of the list, otherwise the list by a copy of the mould side. Nothing without a long-line mould.
    void fixedBhPoints(NamedPointList& list, bool toMould);
    // The same with the moving bulkhead (the sub-mould's, else the mould's own points); needs only a mould.
    void movingBhPoints(NamedPointList& list, bool toMould);
    // The moving bulkhead's points; null without mould.
    const NamedPointList* movingPoints() const;

    void updateBedOutline() {
        if (m_mould)
            m_mould->updateBedOutline();
    }

    const AIString& displayName() const { return m_displayName; }
    CYMould* mould() const { return m_mould; }
    LLSubMould* subMould() const { return m_subMould; }

private:
    AIString m_displayName;
    CYMould* m_mould;
    LLSubMould* m_subMould;
};

// The long-line display name: the mould's name, a blank and the sub-mould's name, or "MouldOrigin" without one.
AIString cyMouldRefDisplayName(const CYMould& mould, const LLSubMould* subMould);

#endif
