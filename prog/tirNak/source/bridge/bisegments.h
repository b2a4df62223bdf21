// The data of a segments item: its type (precast, in situ, air gap, wet joint), the sub-segments of constant
// cross section with the points carried on their faces, the bulkhead and joint angles, and the segment's sketch.
#ifndef TIRNAK_BRIDGE_BISEGMENTS_H
#define TIRNAK_BRIDGE_BISEGMENTS_H

#include "ai_string.h"
#include "model/ai_itemlistbase.h"
#include "model/ai_value.h"
#include "model/sketch3d.h"
#include "model/tn_dependref.h"
#include "model/tn_formula.h"

class AIStringList;
class AIXmlDomTag;
class BICrossSec;
class TirNakProject;

enum TNSegmentType {
    TNSegmentType_PreCast = 0,
    TNSegmentType_InSitu = 1,
    TNSegmentType_AirGap = 2,
    TNSegmentType_WetJoint = 3
};
enum TNPrecastType {
    TNPrecastType_Base = 0,
    TNPrecastType_MatchStart = 1,
    TNPrecastType_MatchEnd = 2,
    TNPrecastType_MatchBoth = 3,
    TNPrecastType_MatchAuto = 4
};
enum TNSegCenterType { TNSegCenterType_Secant = 0, TNSegCenterType_Tangent = 1, TNSegCenterType_OnSOL = 2 };
enum TNBulkHeadRef { TNBulkHeadRef_SegCL = 0, TNBulkHeadRef_SOL = 1 };
enum TNJointElevType { TNJointElevType_Vertical = 0, TNJointElevType_Perpendicular = 1 };

// Names in files ("PreCast" ...) and on screen ("Precast Segment" ...); the first value's name for any other value.
const char* tnSegmentTypeXmlName(int type);
const char* tnSegmentTypeDisplayName(int type);
const char* tnPrecastTypeXmlName(int type);
const char* tnPrecastTypeDisplayName(int type);
const char* tnSegCenterTypeXmlName(int type);
const char* tnSegCenterTypeDisplayName(int type);
// Exact names only; anything else (or none) gives 0.
int tnSegmentTypeFromXmlName(const char* name);
int tnPrecastTypeFromXmlName(const char* name);
int tnSegCenterTypeFromXmlName(const char* name);
// A display name to a segment type ("Cast in-situ" 1, "AirGap" 2, "WetJoint" 3, else 0).
int tnSegmentTypeFromName(const char* name);
// 1..3 stay, anything else is 0.
int tnSegmentTypeFromInt(int type);
// 1..4 stay, anything else is 0 (CP).
int tnSegPointKind(int kind);

// One face of a point as a sub-segment carries it.
struct BiSegFaceData {
    BiSegFaceData() : m_used(0), m_isDef(1), m_dist("0.0") {}

    int m_used;
    int m_isDef;       // the segment's default distance instead of m_dist
    TNFormula m_dist;  // inset from the face
    AIString m_reName; // the name the point has in sketches, blocks, groups and bridges
};

struct BiSegPointData {
    AIString m_name;         // the cross-section point
    BiSegFaceData m_face[2]; // start, end
};

// The points of one kind of a sub-segment. The kind decides the element tag and whether IsDef and Dist are
// stored; a new array has kind 5, whose elements are tagged "unknown".
class BiSegPointDataArray {
public:
    BiSegPointDataArray() : m_count(0), m_points(nullptr), m_kind(5) {}
    BiSegPointDataArray(const BiSegPointDataArray& other);
    ~BiSegPointDataArray() { delete[] m_points; }
    // Count and points; the kind stays.
    BiSegPointDataArray& operator=(const BiSegPointDataArray& other);

    // max(n, 0) default points.
    void resize(int n);
    // "BiSegCPData" .. "BiSegTPData" for kinds 0..4, "unknown" otherwise.
    const char* elementTag() const;
    // CP and the SP list (kind 5) carry IsDef and Dist per face: the editor sets both for them.
    bool storesDistances() const { return m_kind == 0 || m_kind == 5; }

    // Count from "Count", never beyond the elements present; a non-numeric int throws AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    // The point of that name; null for a blank name or none.
    BiSegPointData* find(const AIString& name) const;
    // The point whose first face renamed `reName` is used: true and its name. False when that face is unused
    // or no face has the name.
    bool findByReName(const AIString& reName, AIString* pointName) const;

    int m_count;
    BiSegPointData* m_points;
    int m_kind;
};

class BiSubSegItem {
public:
    // Point kinds CP, XP, RP, TP set; the SP list keeps kind 5.
    BiSubSegItem();
    // Name, length, flag and the points of each list; the kinds stay.
    BiSubSegItem& operator=(const BiSubSegItem& other);

    // The editor's "clear": no name, length "1.0" unresolved, no points.
    void reset();

    // Brings the five point lists in line with the flagged points of the cross section of this name: the number
    // of points added, or -1 (logged, lists unchanged) when the item is missing or has no data.
    int syncWithCS(TirNakProject* project);

    AIString m_name; // a cross-section item
    TNFormula m_lengthString;
    int m_isVariableLength;
    BiSegPointDataArray m_points[5]; // CP, XP, RP, SP, TP

private:
    BiSubSegItem(const BiSubSegItem&) = delete;
};

class BISubSegList : public AiItemListBase<BiSubSegItem> {
public:
    // Emptied, then "CountSubSegItem" default elements (never more than the "BiSubSegItem" children) filled in
    // order. A non-numeric int throws AIStringException.
    void openFromXml(const AIXmlDomTag* element) override;
    void saveToXml(AIXmlDomTag* element) const override;
    BiSubSegItem* createNewItem() const override { return new BiSubSegItem; }

    // As many elements as the other list, each a copy.
    void copyFrom(const BISubSegList& other);

    // Lengths, then the distances of used CP faces (and SP faces with a default SP distance); the error count.
    int resolveAll(const TNFormula& defCPDistance, const TNFormula* defSPDistance, TNValueTree* values,
                   AIStringList* log, TNNameSet* usedNames);
    // The renames of used faces of one kind unique in the segment (XP also against the DEF_ names); errors.
    int checkForAmbigousPPointNames(int kind);

    // Used of both faces of every point of the kind, in every sub-segment or only at `index` (-1: all).
    void setPointsUsed(int kind, int value, int index);
    // Renames used faces (only blank ones with `onlyUnnamed`): point name, label, 2 x sub-segment + face + 1.
    void setPointRenames(int kind, bool onlyUnnamed, int index, const AIString& label);
};

// Resolves the Dist of used faces of a point list (both faces, or only `face`): a default face takes the default
// formula's state and value. Errors are added to the count.
void tnResolvePointDistances(BiSegPointDataArray& points, int face, const TNFormula& defDistance, TNValueTree* values,
                             AIStringList* log, TNNameSet* usedNames, TNResolveCount& count);

class BISegments {
public:
    BISegments();
    // Everything but the sketch and the dependency reference.
    BISegments& operator=(const BISegments& other);

    // On the item element: SegmentType, the sub-segments, "Params". Reading keeps what is absent; a non-numeric
    // int throws AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    // Synchronises every sub-segment; the sum of their results.
    int syncAllWithCS(TirNakProject* project);
    // "DEF_START", "DEF_END", the joints "DEF_MID<k>" and the renames of used XP faces.
    void appendConnectionPointNames(AIStringList* list) const;

    // The bulkhead faces (start, end) of this segment with a resolved match of a block or group.
    void getBulkheadFaces(int resolvedMatch, bool& start, bool& end) const;

    // A match-auto precast segment takes its faces from its neighbours: its angles and references count as 0,
    // whatever texts it keeps for when its type changes.
    bool isMatchAuto() const;
    double bulkHeadDeg(int face) const;
    int bulkHeadRef(int face) const;

    double entireLengthValue() const { return m_entireLength.m_value; }
    // Air gaps and wet joints with a resolved XpZOffset: true and its value.
    bool getConnectionPointHeight(double& z) const;

    // Formulas, sub-segments and point names; the error count. Sets m_valid to (count == 0).
    int resolveFormulas(TNValueTree* values, AIStringList* log);
    // The sketch of the segment type; sets m_valid.
    void buildSketchPreCast(TirNakProject* project);
    void buildSketchInSitu(TirNakProject* project);
    void buildSketchAirGap();
    void buildSketchWetJoint(TirNakProject* project);

    int m_segmentType;
    int m_precastType;
    BISubSegList m_subSegs;
    int m_valid;
    SegmentSketch3D m_sketch;
    TNFormula m_defCPDistance;
    TNFormula m_defSPDistance;
    TNFormula m_bulkHeadDeg[2]; // start, end; degrees
    int m_bulkHeadRef[2];
    int m_isLongLine;
    TNFormula m_entireLength;
    int m_segCenterType;
    int m_isVariableLength;
    TNFormula m_xpZOffset;
    int m_addAirGapRP;
    TNFormula m_rpYOffset;
    TNFormula m_rpZOffset;
    AIString m_wetJointCS;
    TNFormula m_jointElevDeg[2];
    TNFormula m_jointPlanDeg[2];
    int m_jointAngleElevType;
    TNDependRef m_dependRef;

private:
    BISegments(const BISegments&) = delete;
    void resolveEntireLength();
    // The precast and in-situ sketch; `faceDeg` are the face angles in degrees.
    void buildSketchOfSubSegs(TirNakProject* project, const double faceDeg[2], bool bulkheadLines);
    void placeSubSegment(int index, const BICrossSec& cs, double x0, double x1, const double tanFace[2]);
};

#endif
