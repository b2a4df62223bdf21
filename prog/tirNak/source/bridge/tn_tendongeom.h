// The 3D course of tendons in a built sketch: tendon points found among the sketch's TP points, external tendons
// straight between them with circular deviators, internal tendons along cubic splines in plan and elevation.
// Plan means (x, y); elevation means (station, z), the station being the plan length along the tendon.
#ifndef TIRNAK_BRIDGE_TN_TENDONGEOM_H
#define TIRNAK_BRIDGE_TN_TENDONGEOM_H

#include "ai_bintree.h"
#include "ai_string.h"
#include "model/ai_cubespline2d.h"
#include "model/ai_point2d.h"
#include "model/ai_point3d.h"
#include "model/sketch3d.h"

#include <memory>
#include <vector>

class AiTendon;
class AiTendonPt;

// Where a tendon point was found: group (-1 in a segment-group sketch), segment, sub-segment, face.
typedef SketchFacePos TNTendonLocation;

// Cubic spline pieces over one running station, joined where a tangent is prescribed.
class AiSplineArray {
public:
    AiSplineArray() : m_count(0), m_pieces(nullptr) {}
    AiSplineArray(const AiSplineArray&) = delete;
    AiSplineArray& operator=(const AiSplineArray&) = delete;
    ~AiSplineArray() { delete[] m_pieces; }

    // New empty pieces when n differs (negative counts as 0).
    void resize(int n);
    // At least one piece, and every piece built.
    bool isBuilt() const;
    // (0,0) for no pieces; else the piece whose range holds the station (the first before, the last beyond).
    AiPoint2D evaluate(double station) const;

    int m_count;
    AiCubeSpline2D* m_pieces;
};

// A TP point of a group sketch.
struct TNSketchTPRef {
    int m_segment;
    int m_subSeg;
    int m_face;
    const AiNamedPoint3D* m_point;
};

// The TP points of a group sketch by name, keeping the first in search order (segments, sub-segments, start face
// then end face, list order), so that a build looks each point up without scanning the sketch. A hash table over
// the sketch's own names: made in time linear in the points, without copying a name.
class TNSketchTPIndex {
public:
    explicit TNSketchTPIndex(const SegGroupSketch3D& sketch);

    const SegGroupSketch3D& sketch() const { return m_sketch; }
    // Null for a name not in the sketch (never for a blank one).
    const TNSketchTPRef* find(const AIString& name) const;

private:
    // The slot of the name, or the empty slot where it would go.
    size_t slotOf(const AIString& name) const;

    const SegGroupSketch3D& m_sketch;
    std::vector<TNSketchTPRef> m_slots; // open addressing; an empty slot has no point
    size_t m_mask;
};

// The group sketches of a bridge by name (the first of each name), each with its point index made when first
// asked for.
class TNBridgeTPIndex {
public:
    explicit TNBridgeTPIndex(const BridgeSketch3D& sketch);

    // -1 for an unknown name.
    int findGroup(const AIString& name) const;
    const TNSketchTPIndex& group(int index);

private:
    const BridgeSketch3D& m_sketch;
    mutable TTAIBinTree<AIString, int> m_groups;
    std::vector<std::unique_ptr<TNSketchTPIndex>> m_indexes;
};

// The point of that name among the TP points of the group sketch, moved by `offset` along the x direction of
// its face's system. The location keeps its group index. Without an index one is made for this call.
bool tnGetSketchTPInGroup(AiPoint3D& position, TNTendonLocation& location, const AiTendonPt& point,
                          const SegGroupSketch3D& sketch, double offset, const SubSegSketch3D** subSeg = nullptr,
                          const TNSketchTPIndex* index = nullptr);
// The name is "group|point": the point in the first group sketch of that name.
bool tnGetSketchTPInBridge(AiPoint3D& position, TNTendonLocation& location, const AiTendonPt& point,
                           const BridgeSketch3D& sketch, double offset, const SubSegSketch3D** subSeg = nullptr,
                           TNBridgeTPIndex* index = nullptr);

// A work point of an external tendon; stations are plan lengths along the tendon.
struct AiTendonExternPt3D {
    AiTendonExternPt3D();

    AIString m_name;
    AiPoint3D m_pos;
    double m_curveStart; // the curved range, plan and elevation together
    double m_curveEnd;
    double m_pvStart; // the plan arc
    double m_pvEnd;
    double m_evStart; // the elevation arc
    double m_evEnd;
    double m_station;
    std::vector<AiPoint3D> m_deviator; // 38 points once computed
    AiPoint2D m_pvCentre;
    AiPoint2D m_n; // across the mean plan direction, into the bend
    AiPoint3D m_evCentre;
    unsigned char m_hasPv;
    unsigned char m_hasEv;
};

class AiTendonExternGeom3D {
public:
    AiTendonExternGeom3D() : m_valid(0) {}

    // The deviator of interior point i: arcs of the point's radii in plan and elevation, sampled in 38 points.
    // Returns the error count.
    static int calcDeviation(AiTendonExternGeom3D& record, int i, const AiTendonPt& point);

    int m_valid;
    AIString m_name;
    AIString m_tendonPropName;
    std::vector<AiTendonExternPt3D> m_points;
    TNTendonLocation m_first;
    TNTendonLocation m_last;
};

class AiTendonInternGeom3D {
public:
    AiTendonInternGeom3D() : m_valid(0) {}

    // Plan and elevation splines through the points (named points list), broken where a tangent is prescribed
    // at an interior point. Returns the error count.
    static int calcEntireSpline(AiTendonInternGeom3D& record, const AiTendon& tendon, const AiPoint2D* planTangents,
                                const AiPoint2D* elevationTangents);
    // 32 samples per interval, denser near the points; nothing unless both splines are built.
    static void sampleChain(const AiTendonInternGeom3D& record, AiPoint3DList& out);

    int m_valid;
    AIString m_name;
    AIString m_tendonPropName;
    TNTendonLocation m_first;
    TNTendonLocation m_last;
    AiSplineArray m_cubeSplArrPV;
    AiSplineArray m_cubeSplArrEV;
    std::vector<AiPoint3D> m_positions;
    std::vector<double> m_stations;
    AiNamedPoint3DList m_namedPoints;
};

#endif
