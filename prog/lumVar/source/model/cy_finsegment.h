// A precast segment as the casting yard follows it: FinSegTrunc carries the geometry (sub-segments with their
// control points, point and line lists, systems, where it is cast); FinSegment adds the name, the surveys, the
// reports and the casting-preparation sheet. A segment owns everything in it; only the pre-segment pointer and
// the neighbour indices refer to other segments. Positions and systems in metres, angles in radians.
#ifndef LUMVAR_MODEL_CY_FINSEGMENT_H
#define LUMVAR_MODEL_CY_FINSEGMENT_H

#include "ai_stringlist.h"
#include "model/cy_survey.h"

class AIXmlDomTag;
class AIXmlStreamWriter;
class CYCumulData;
class FinSegment;
struct CYSetOutJointPoint;
struct ExportFramePair;

// ---- records of the segment's lists -----------------------------------------------------------------------------

enum CYJointMarker {
    CYJointMarker_None = 0,
    CYJointMarker_Joint1 = 1,
    CYJointMarker_Joint2 = 2,
};

struct ControlPoint3D {
    AIString m_name;
    int m_segPos = 0; // 0 start, 1 end of the sub-segment
    AiPoint3D m_posGlobal;
    AiPoint3D m_posLocal;  // ideal, in the casting system of the casting curve
    AiPoint3D m_posLocal2; // as set out (equal to the ideal one but for the match-joint points of a built segment)
    AiPoint3D m_posReal;   // measured
    int m_jointMarker = CYJointMarker_None;
    int m_posRealSkipped = 0;
    int m_fitTo = 0;
    double m_station = 0.0;
    unsigned char m_generated = 0; // made from a CpAddPoint definition
};
typedef TTAiList<ControlPoint3D> ControlPoint3DList;

struct CpPosJointBH {
    AIString m_name;
    int m_posRealSkipped = 0;
    AiPoint3D m_posIdeal;
    AiPoint3D m_posReal;
};

class CYMouldRef;

class CpPosJointBHList : public TTAiList<CpPosJointBH> {
public:
    CpPosJointBH* appendCopy(const CpPosJointBH& record) { return append(record); }
    // The moving-bulkhead points of the reference, after emptying the list: positions taken out of the
    // reference's system when global is set, as stored otherwise. Nothing appended without a mould.
    void fillFromMouldPoints(const CYMouldRef& ref, bool global);
    // The moving-bulkhead points out of the reference's system; a point whose name was in the list keeps that
    // record's PosRealSkipped and PosReal.
    void replaceFromMould(const CYMouldRef& ref);
};

struct CpPosGlobPoint {
    AIString m_name;
    int m_posRealSkipped = 0;
    AiPoint3D m_posIdeal;
    AiPoint3D m_posReal;
    AiPoint3D m_precamber;

    // PosIdeal + Precamber.
    AiPoint3D idealPosWithPrecamber() const;
};
typedef TTAiList<CpPosGlobPoint> CpPosGlobPointAll;

struct CpPosGlobLines {
    // False when skipped, or the pipe name is blank or "Inactive".
    bool hasPipe() const;
    // End 0: PosIdeal1 + Precamber1; 1: PosIdeal2 + Precamber2; any other end (0, 0, 0).
    AiPoint3D idealPosWithPrecamber(int end) const;

    AIString m_name;
    int m_posRealSkipped = 0;
    AiPoint3D m_posIdeal1;
    AiPoint3D m_posIdeal2;
    AiPoint3D m_posReal1;
    AiPoint3D m_posReal2;
    AIString m_pipeName;
    AiPoint3D m_pipeIdeal1;
    AiPoint3D m_pipeIdeal2;
    AiPoint3D m_pipeReal1;
    AiPoint3D m_pipeReal2;
    AiPoint3D m_precamber1;
    AiPoint3D m_precamber2;
};
typedef TTAiList<CpPosGlobLines> CpPosGlobLinesAll;

struct CpPosTargLines {
    AIString m_name;
    int m_posRealSkipped = 0;
    int m_soSkipped = 0;
    AiPoint3D m_posIdeal1PC;
    AiPoint3D m_posIdeal1a;
    AiPoint3D m_posIdeal1b;
    AiPoint3D m_posReal1;
    AiPoint3D m_posIdeal2;
    AIString m_pipeName;
    AiPoint3D m_pipeIdeal1;
    AiPoint3D m_pipeReal1;
    AiPoint3D m_precamber1;
};
typedef TTAiList<CpPosTargLines> CpPosTargLinesAll;

// An additional control point: an offset from the control point it is linked to (CYCpLink).
struct CpAddPoint {
    AIString m_name;
    AIString m_linkName; // empty: none
    int m_segPos = 0;
    int m_linkKind = CYCpLink_None;
    AiPoint3D m_posIdeal;
};
typedef TTAiList<CpAddPoint> CpAddPointAll;
typedef CpAddPointAll AdditionalCpList;

// A control point of the pre-segment (or of a conjugate segment on a long line).
struct CpPosPreSeg {
    AIString m_name;
    int m_segPos = 0;
    int m_segIndex = 0;
    int m_subSeg = 0;
    int m_posRealSkipped = 0; // fit mode
    AiPoint3D m_pos;
    AiPoint3D m_posReal;
    double m_station = 0.0;
};
typedef TTAiList<CpPosPreSeg> SegCpList;

struct LongLineCpPosPreSegAll {
    int m_countSeg = 0;
    SegCpList m_list;
};

struct CYTopoHint {
    AIString m_name;
    AiPoint3D m_posLocal;
    AiPoint3D m_posGlobal;
    double m_y = 0.0; // in the cross section
    double m_z = 0.0;
};
typedef TTAiList<CYTopoHint> CYTopoHintList;

// A point of a measurement-device file: coordinates kept as read.
struct CYMeasPoint {
    // The name fields for a file of the mode (cy_measdevice.h): mode 0 "<prefix>_<point>" and no id, mode 1 the
    // second text and the point's name as id; other modes leave both empty.
    void setName(const char* prefix, const char* second, const char* pointName, int mode);

    AIString m_name;
    AIString m_pointId;
    AIString m_x;
    AIString m_y;
    AIString m_z;
    int m_flag = 0;
};
typedef TTAiList<CYMeasPoint> CYMeasPointList;

// The first point whose name followed by its point id equals that of the given point, or null.
const CYMeasPoint* cyFindMeasPoint(const CYMeasPointList& list, const CYMeasPoint& point);

struct CYNamedPosPair {
    AIString m_name;
    AiPoint3D m_pos1;
    AiPoint3D m_pos2;
};
typedef TTAiList<CYNamedPosPair> CYNamedPosPairList;
// Names the pair with the two texts joined without separator and stores both positions.
void cyInitNamedPosPair(CYNamedPosPair& pair, const char* name1, const char* name2, const AiPoint3D& pos1,
                        const AiPoint3D& pos2);

// The axis system of a joint as the transfer document gives it.
struct CYAxisSystemRec {
    unsigned char m_defined = 0;
    AiPoint3D m_dirY;
    AiPoint3D m_dirZ;
};

// Rotation about two control points (cross-fall) and translation to a third.
struct CYSegAlignment {
    bool isActive() const { return m_hzAlActive != 0 || m_trAlActive != 0; }
    // The point turned (cross-fall), then shifted across; written to out and returned. The input is not changed.
    AiPoint3D& apply(AiPoint3D& out, const AiPoint3D& in) const;

    int m_cpInd1 = -1;
    int m_cpInd2 = -1;
    int m_cpInd = -1;
    int m_hzAlActive = 0; // rotation
    int m_trAlActive = 0; // translation
    double m_rotRad = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};

// The setting-out correction: angles in radians and a stretch.
struct CYSetOutCorrection {
    AiPoint3D m_setOutCorrPhi;
    double m_stretch = 0.0;
};

// Beyond this a correction's stretch or angle length counts as set.
constexpr double kCySetOutCorrEpsilon = 1e-10;
bool cySetOutCorrIsSet(const CYSetOutCorrection& corr);

// Precamber at both ends of a segment, in the order the bridge segment fills it.
struct CYPrecamberData {
    double m_alfDegSt = 0.0;
    double m_pivYSt = 0.0;
    double m_pivZSt = 0.0;
    AiPoint3D m_vecSt; // of the first sub-segment
    double m_alfDegEn = 0.0;
    double m_pivYEn = 0.0;
    double m_pivZEn = 0.0;
    AiPoint3D m_vecEn; // of the last sub-segment
};

// A system with origin and both axes zero: what a segment holds until it is computed.
CPLocSystem3D cyZeroSystem();

// ---- sub-segment ------------------------------------------------------------------------------------------------

struct FinSegSub {
    void clearControlPoints() { m_cps.clear(); }
    // Control points by SegPos ascending, equal values keeping their order; returns the number of swaps.
    int sortControlPoints();

    ControlPoint3DList m_cps;
    CYOutline m_outlineSt;
    AiPoint3D m_cornerSt1; // largest z - y
    AiPoint3D m_cornerSt2; // largest z + y
    CYOutline m_outlineEn;
    AiPoint3D m_cornerEn1;
    AiPoint3D m_cornerEn2;
    double m_stationSt = 0.0;
    double m_stationEn = 0.0;
};

// ---- FinSegTrunc ------------------------------------------------------------------------------------------------

class FinSegTrunc {
public:
    // countSub of 0 or less gives no sub-segments.
    FinSegTrunc(int segIndex = 0, int countSub = 0);
    FinSegTrunc(const FinSegTrunc& other);
    FinSegTrunc& operator=(const FinSegTrunc& other) {
        copyFrom(other);
        return *this;
    }
    virtual ~FinSegTrunc();

    // Makes this part equal to the source's; the sub-segment array takes the source's count (at least 1) when
    // the counts differ. The pre-segment pointer and neighbour indices are copied as they are.
    void copyFrom(const FinSegTrunc& source);

    // Joint markers of the control points: which joint each one lies on, by the cast direction.
    void markJointControlPoints();
    // Either neighbour index is set: a both-match segment.
    bool hasNeighbourSeg() const { return m_preNeighIndex >= 0 || m_postNeighIndex >= 0; }
    bool hasBothNeighbourSegs() const { return m_preNeighIndex >= 0 && m_postNeighIndex >= 0; }
    bool hasSecBulkhead() const;
    // Appends the names of the pre-segment's control points at this segment's joint station.
    void cpNamesAtJointStation(AIStringList& names) const;
    // Position 0 (pos1) or 1 (pos2) of every pair taken out of the system's local coordinates; other values do
    // nothing.
    static void pointsToGlobal(CYNamedPosPairList& list, const CPLocSystem3D& sys, int which);

    // ---- derived geometry (cy_segqueries.cpp) ----
    // Down-cast: the setting-out end joint seen from the start joint; up-cast: both turned, start from end.
    CPLocSystem3D relativeJointSystem() const;
    // Up-cast: the start joint (as cast above state 4); down-cast: the turned end joint (as cast from state 5).
    CPLocSystem3D bulkheadSideSystem(int state) const;
    // The setting-out casting system, carried onto the neighbour's as-cast joint when the neighbour-gap flag is set.
    CPLocSystem3D castSystemFromNeighbour(const FinSegTrunc* neighbour) const;
    // Any system carried over the same way, relative to the segment's own as-cast joint.
    CPLocSystem3D systemFromNeighbour(const FinSegTrunc* neighbour, const CPLocSystem3D& sys) const;
    // Down-cast: the start-joint hints; up-cast: the end-joint hints. castJointPoints: the other list.
    const CYTopoHintList& otherJointPoints() const;
    const CYTopoHintList& castJointPoints() const;
    // Per sub-segment outline: the point with the largest z - y and the one with the largest z + y.
    void updateOutlineCorners();
    // Every control point's global position from its local one with the casting-curve casting system.
    void updateCpGlobals();
    // Removes the generated control points and makes them again from the CpAddPoint definitions; an unresolved
    // link adds "Unknown link '%s' with point '%s' at row %d" to errors. Returns the number of definitions, 0
    // without sub-segments.
    int rebuildAdditionalCps(AIStringList& errors);

    // ---- setting out (cy_setout.cpp) ----
    // CpPosPreSegAll's conjugate points one step further back on a long line: the control points of up to count
    // segments before the pre-segment, in the frame castSystemFromNeighbour gives, carried segment by segment.
    // Empties the list first; count 0 or no pre-segment leaves it empty.
    void rebuildLongLineCpPositions(int count);
    // Makes sys the casting system of the casting curve; the target lines' PosIdeal1PC keep their global place.
    void setCastingSystem(const CPLocSystem3D& sys);

    int countSub() const { return m_countSub; }
    FinSegSub* subSegs() const { return m_subSegs; }
    FinSegSub& sub(int i) const { return m_subSegs[i]; }

    int m_segIndex;
    int m_state = 0;
    FinSegment* m_finSegPre = nullptr; // not owned
    int m_type = 0;
    int m_baseFixedType = 0;
    int m_preNeighIndex = -1;
    int m_postNeighIndex = -1;
    unsigned char m_neighbourGap = 0;
    int m_postGapAlignToCastSys = 0;
    unsigned char m_longLinePrep = 0;
    int m_llSetOutIdealCh = 0;
    int m_longLineHideFlag = 0;
    AIString m_mouldName;   // "Local": no mould of the yard
    AIString m_surveName;   // survey station
    AIString m_jointBHName; // "Primitive": no joint bulkhead of the yard
    int m_secBHFixedSys = 0;
    AiPoint3D m_secBHFixedDir;
    CYSegAlignment m_segAlignment;
    CYJointBHAlign m_jointBHAlign;
    CYSetOutCorrection m_setOutCorr;
    CPLocSystem3D m_mouldPostCast;
    CPLocSystem3D m_mouldPostCastEye;
    CPLocSystem3D m_sysCastInCastYard;
    AiPoint3D m_cpPosBaseEndPostCastSeg;
    CPLocSystem3D m_sysCastCC; // casting systems: casting curve, setting out, as cast
    CPLocSystem3D m_sysCastSO;
    CPLocSystem3D m_sysCastAC;
    CPLocSystem3D m_sysSOStart; // joint systems
    CPLocSystem3D m_sysSOEnd;
    CPLocSystem3D m_sysACStart;
    CPLocSystem3D m_sysACEnd;
    AiPoint3D m_cpRotBaseEndPostCastSeg;
    CpPosJointBHList m_cpPosJointBHAll;
    CpPosJointBHList m_bhMouldCpList;
    CpPosJointBHList m_slMouldCpList;
    CpPosGlobPointAll m_cpPosGlobPointAll;
    CpPosGlobLinesAll m_cpPosGlobLinesAll;
    CpPosTargLinesAll m_cpPosTargLinesAll;
    CpAddPointAll m_cpAddPointAll;
    SegCpList m_cpPosPreSegAll;
    LongLineCpPosPreSegAll m_longLineCpPosPreSegAll;
    CYAxisSystemRec m_axisSystemStart;
    CYAxisSystemRec m_axisSystemEnd;
    CYTopoHintList m_topoHintsStart;
    CYTopoHintList m_topoHintsEnd;

protected:
    // Copies the sub-segments, the same count afterwards (at least 1).
    void copySubSegments(const FinSegTrunc& source);
    // What a cast segment passes on (FinSegment::copyCastData): all but the sub-segments, the index, state,
    // pre-segment, both alignments and the axis-system records.
    void copyCastFields(const FinSegTrunc& source);

    int m_countSub;
    FinSegSub* m_subSegs; // owned array of m_countSub
};

// ---- FinSegment -------------------------------------------------------------------------------------------------

// Display systems: setting-out casting, start and end joint frames (0..2), then the as-cast ones (3..5).
constexpr int kCyDisplaySystemCount = 6;
constexpr int kCyDisplayAsCastFirst = 3;

class FinSegment : public FinSegTrunc {
public:
    // A countSub of 0 or less gives one sub-segment.
    FinSegment(double length, int countSub, int segIndex);
    FinSegment(const FinSegment&) = delete;
    FinSegment& operator=(const FinSegment&) = delete;
    ~FinSegment() override = default;

    // How many segments of a project's lists the process has destroyed so far (cyDeleteListedSegment): what keeps
    // pointers to them (a view's scene) knows by it that some may be gone, whoever removed them. Copies made for a
    // computation do not count.
    static unsigned long destroyedCount();

    // A deep copy of everything the source holds; onto itself nothing happens.
    void assign(const FinSegment& source);
    // The data of a cast segment: nothing without a source or with a different sub-segment count.
    void copyCastData(const FinSegment* source);

    const char* stateText() const;

    // The tilt of a built segment against its pre-segment's chord at the match joint: angles (0, beta, gamma) in
    // radians and the distance from the match joint to this segment's far casting-curve joint. All 0 for base
    // segments and without a pre-segment. asCast: the pre-segment's as-cast joints, else its casting-curve ones.
    void setOutTiltAngles(AiPoint3D& angles, double& distance, bool asCast) const;
    // A point in segment design coordinates carried from the casting-curve frame into the frame of the state
    // (setting out below AsCast, as cast from it): which 0 casting system, 1 start joint, 2 end joint; any other
    // which gives the point through the segment system alone.
    AiPoint3D globalPointOfState(const AiPoint3D& point, int state, int which) const;
    // The as-cast casting system of a built segment from the pre-segment's points measured after casting against
    // their set-out positions (CpPosPreSegAll, then the long-line ones); the far joint follows it. Fills the
    // casting report's match-cast and conjugate parts and texts. False with the reason in the report's error
    // text, the segment unchanged.
    bool fitToPreSystem(CYCastReport& report, const char* name) { return fitToPreSystem(&report, name); }
    // The as-cast systems of a base segment: from its secondary bulkhead's measured points, or without one from
    // the measured end position and rotation, held as BaseFixedType says. Fills the casting report's bulkhead and
    // base-segment parts and texts. False (without sub-segments, too few points, a failed fit) with the reason in
    // the report's error text, the segment unchanged.
    bool fitEndSystem(CYCastReport& report, const char* name) { return fitEndSystem(&report, name); }
    // The same fits with a null report: the systems and points as above, no report built (a segment read
    // redoes its fit only for the systems).
    bool fitToPreSystem(CYCastReport* report, const char* name);
    bool fitEndSystem(CYCastReport* report, const char* name);
    // The same into the display systems the main view last computed; as cast, which 0 blends the two joint frames
    // along the point's x between the joints. State 0 and any other which: through the segment system alone.
    AiPoint3D globalPointBetweenJoints(const AiPoint3D& point, int state, int which) const;

    // ---- setting out (cy_setout.cpp) ----
    // A base segment cast from its start (down) or end joint (up): type, casting system and the setting out back to
    // the casting curve; state SettingOutConf.
    void setBaseCastDirection(bool up);
    // Control points, target lines, joint marks and joint points anew in the casting system; the setting-out
    // systems equal the casting-curve ones.
    void resetSetOutToCastingCurve();
    // A built segment set out against its pre-segment's as-cast match joint, the stored correction applied, and
    // CpPosPreSegAll rebuilt; state SettingOut. Nothing for base types or without a pre-segment.
    void computeSettingOut();
    // Stores the correction (angles in radians, stretch in metres), sets out again and empties the long-line list.
    void setSetOutCorrection(const AiPoint3D& phiRad, double stretch);
    // Distances between the start and end hints "Out0", "Out1", "Cent" (out[0..2]): ideal, set out, their difference
    // and with the given correction (angles in degrees) applied to the setting out. A name missing at either joint
    // leaves its record invalid.
    void setOutJointPoints(CYSetOutJointPoint* out, const AiPoint3D& anglesDeg, double stretch) const;
    // A both-match base segment between two cast neighbours. -1 when either is missing or not yet cast: the segment
    // is left in CastingCurve.
    int setFromNeighbours(const FinSegment* left, const FinSegment* right, bool up, int fixedType);
    // The setting-out and as-cast systems moved by B relative to A (a repositioning of a base segment).
    void repositionStateSystems(const CPLocSystem3D& A, const CPLocSystem3D& B);
    // 0..6 as given, any other value CastingCurve.
    void setState(int state);

    // ---- derived geometry (cy_segqueries.cpp) ----
    // The surveyed system of the survey chosen for setting out, else SysCastInCastYard.
    CPLocSystem3D yardCastSystem() const;
    // True, with the name, when a survey of the name chosen for setting out exists.
    bool surveyForSetOut(AIString& name) const;
    CPLocSystem3D yardSystemForDownCast() const;
    CPLocSystem3D yardSystemForUpCast() const;
    // MouldPreCastEye (the identity for "Local" or a blank mould, the given system when one is given) with the
    // segment alignment taken off.
    CPLocSystem3D mouldSystemForSurvey(const CPLocSystem3D* given = nullptr) const;
    // Origin of the segment system + length / 2 along its x axis + h along dirZ.
    AiPoint3D centreAbove(double h) const;
    // (length / 2, 0, h) in segment coordinates.
    AiPoint3D centrePointAtHeight(double h) const;
    // Every outline point, sub-segment by sub-segment, start part then end part, global with the segment system.
    void subSegmentPoints(TTAiList<AiPoint3D>& points) const;
    // The precamber displacement at a global point, from the casting-curve joints and the precamber data.
    AiPoint3D precamberAtPoint(const AiPoint3D& p) const;
    // Report part 6: global points, lines and target lines not skipped. Always true.
    bool fillGlobalItemsReport(CYCastReport& report) const;

    // A direction given in the frame of the joint as cast with precamber turned into the frame of the
    // casting-curve joints, in place.
    void mapPointBetweenJointFrames(AiPoint3D& v) const;
    // The guide-pipe point of a target line: one metre from its first point towards its second, in the
    // setting-out casting system (PipeIdeal1 and PipeReal1).
    void setTargetLinePipe(CpPosTargLines& line) const;

    // ---- assembly-control export (cy_export.cpp) ----
    // This segment becomes the source as if it had been cast exactly as set out: state AsCast, the as-cast systems
    // the setting-out ones, measured points the set-out ones, global items from their ideal positions.
    void assumeCastAsSetOut(const FinSegment& source);
    // One SubSegment per sub-segment with matching outline counts, points as cast and moved by the pair (when set);
    // the second form through the segment system alone.
    void writeExportSubSegments(AIXmlDomTag* element, const ExportFramePair& pair) const;
    void writeExportSubSegmentsUCC(AIXmlDomTag* element) const;

    // ---- project file (cy_segmentxml.cpp) ----
    // Reads one "FinSeg%d" element into this segment, which the casting sequences built: state, equipment names,
    // systems, alignments, measured points, surveys, tapes, global items and the preparation sheet, then the fits
    // that need the pre-segment. Nothing for a null element. A number attribute that is no number throws
    // AIStringException with the segment partly read.
    void readXml(const AIXmlDomTag* element, CYCumulData& model);
    // Post-cast surveys into, resp. from, a "SegSurveyData" element; reading appends.
    void writeSurveysXml(AIXmlStreamWriter& xml) const;
    void readSurveysXml(const AIXmlDomTag* element);
    // Pre-cast surveys into, resp. from, a "PreCastSegSurveyData" element; reading appends.
    void writePreCastSurveyXml(AIXmlStreamWriter& xml) const;
    void readPreCastSurveyXml(const AIXmlDomTag* element);

    AIString m_name;
    double m_length;
    int m_visible = 1;
    AIString m_baseName;
    CPLocSystem3D m_segSystem;
    int m_reposFlag = 0;
    CPLocSystem3D m_reposTransSys;
    CPLocSystem3D m_mouldPreCast;
    CPLocSystem3D m_mouldPreCastEye;
    CPFullSystem3D m_displaySystems[kCyDisplaySystemCount]; // computed by the global view, not stored
    CPLocSystem3D m_sysCCStart;
    CPLocSystem3D m_sysCCEnd;
    CYPrecamberData m_precamber;
    CYPrepToCast m_prepToCast;
    int m_errorState = 0;
    double m_stationStart = 0.0;
    double m_stationEnd = 0.0;
    PreCastSurveyList m_preCastSurveys;
    AIString m_surNameToSOCh;
    PostCastSurveyList m_segSurveys;
    TapeMeasList m_tapeMeas;
    CYReportInfo m_reportInfo;
    int m_reqSurvPreCast = 0;
    int m_reqSurvPostCast = 0;
};

// Owns its segments.
class FinSegmentList : public TTAiList<FinSegment*> {
public:
    FinSegmentList() {}
    FinSegmentList(const FinSegmentList&) = delete;
    FinSegmentList& operator=(const FinSegmentList&) = delete;
    ~FinSegmentList();
};

// Destroys every segment of the list and empties it.
void cyFreeSegmentList(FinSegmentList& list);
// Destroys a segment that a project's list held, counted in FinSegment::destroyedCount.
void cyDeleteListedSegment(FinSegment* segment);
// The first segment with that index, or null.
FinSegment* cyFindSegmentByIndex(const FinSegmentList& list, int segIndex);

// ---- the casting cycle of a segment ------------------------------------------------------------------------------

// The next step of the segment's cycle; a null segment gives the state back and leaves flag.
int cyNextFinSegState(int state, const FinSegment* segment, int& flag);
int cyPrevFinSegState(int state, const FinSegment* segment, int& flag);
// False for null; else nothing left to do for the segment.
bool cyIsSegmentFinished(const FinSegment* segment);
// Types 0 (BaseDown) and 2 (BuiltDown).
bool cyIsCastDown(const FinSegTrunc& segment);

// ---- name lists ---------------------------------------------------------------------------------------------------

AIStringListItem* cyFindNameNode(const AIStringList& names, const AIString& name);
AIStringListItem* cyFindNameInList(const AIStringList& names, const char* name);
void cyClearNameList(AIStringList& names);
AIString& cyStringCopy(AIString& target, const AIString& source);
bool cyNameListHasCent(const AIStringList& names);
bool cyNameListHasF0F1(const AIStringList& names);
// "3.71"
const char* cyGetProgramVersion();

#endif
