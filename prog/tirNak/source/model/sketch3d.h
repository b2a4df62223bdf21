// The 3D sketches: plain records carrying the computed geometry of segments, segment blocks, segment groups
// and bridges. Bridge -> group sketches -> segment sketches -> sub-segment sketches -> outlines; groups and
// bridges also hold named polylines (the tendons). Every record owns what it holds.
#ifndef TIRNAK_MODEL_SKETCH3D_H
#define TIRNAK_MODEL_SKETCH3D_H

#include "ai_string.h"
#include "model/ai_point2d.h"
#include "model/ai_point3d.h"
#include "model/ai_pointchain.h"
#include "model/ai_sys3d.h"
#include "tt_ailist.h"

// Index of a face in the per-face arrays.
enum SketchFace { SketchFace_Start = 0, SketchFace_End = 1 };
// Face point lists per face, indexed by point kind: CP 0, XP 1, RP 2, SP 3, TP 4.
const int SketchPointKindCount = 5;
// Global-item lists: global points 0, global-line points 1, target-line points 2.
const int SketchGlobalListCount = 3;

// Where a polyline starts or ends; (-1, -1, -1, 0) when not set. Ordered lexicographically.
struct SketchFacePos {
    SketchFacePos() : m_group(-1), m_segment(-1), m_subSeg(-1), m_face(0) {}
    SketchFacePos(int group, int segment, int subSeg, int face)
        : m_group(group), m_segment(segment), m_subSeg(subSeg), m_face(face) {}

    bool operator==(const SketchFacePos& o) const;
    bool operator<(const SketchFacePos& o) const;
    bool operator>(const SketchFacePos& o) const { return o < *this; }

    int m_group;
    int m_segment;
    int m_subSeg;
    int m_face;
};

// A named polyline (a tendon).
class AiNamedChain3D {
public:
    AiNamedChain3D() : m_external(0) {}
    // The lengths array is copied only when the source has one and at least two points.
    AiNamedChain3D(const AiNamedChain3D& other);
    AiNamedChain3D& operator=(const AiNamedChain3D& other);

    AIString m_name;
    AiNamedPoint3DList m_namedPoints;
    AiPointChain m_chain; // points, and the running lengths as value array (may be absent)
    AIString m_tendonProp;
    int m_external; // not 0 for an external tendon
    SketchFacePos m_startFace;
    SketchFacePos m_endFace;
};
typedef TTAiList<AiNamedChain3D> AiNamedChain3DList;

// A named line between a start-face and an end-face position.
struct AiNamedLine3D {
    AIString m_name;
    AiPoint3D m_start;
    AiPoint3D m_end;
};
typedef TTAiList<AiNamedLine3D> AiNamedLine3DList;

// An outline edge: its point on the start face, then on the end face (indexed by SketchFace).
struct SketchEdge3D {
    AiPoint3D m_point[2];
};

class SketchOutline3D {
public:
    SketchOutline3D() : m_countEdges(0), m_edges(nullptr) {}
    SketchOutline3D(const SketchOutline3D& other);
    SketchOutline3D& operator=(const SketchOutline3D& other);
    ~SketchOutline3D() { delete[] m_edges; }

    // When n differs: n zeroed edges (negative counts as 0).
    void resize(int n);

    int m_countEdges;
    SketchEdge3D* m_edges;
};

// One piece of constant cross section of a segment.
class SubSegSketch3D {
public:
    SubSegSketch3D();
    SubSegSketch3D(const SubSegSketch3D& other);
    SubSegSketch3D& operator=(const SubSegSketch3D& other);
    ~SubSegSketch3D() { delete[] m_outlines; }

    // When n differs: n empty outlines (negative counts as 0).
    void resizeOutlines(int n);
    // Frees the outlines and empties the face point lists and the lines; stations 0. Name, face points,
    // precamber vectors and tendon cuts stay.
    void clear();
    // The first line of that name, or null (never for an empty name).
    AiNamedLine3D* findLine(const AIString& name) const;

    AIString m_name; // the cross-section item of this piece
    int m_countOutlines;
    SketchOutline3D* m_outlines;
    AiPoint3D m_facePoint[2];    // the faces' points on the segment axis
    AiPoint3D m_preCamberVec[2]; // precamber displacement applied at each face (global)
    double m_station[2];
    AiNamedPoint3DList m_facePoints[2][SketchPointKindCount];
    AiNamedPoint3DList m_tendonCuts[2];
    AiNamedLine3DList m_lines;
};

class SegmentSketch3D {
public:
    SegmentSketch3D();
    SegmentSketch3D(const SegmentSketch3D& other);
    // Takes everything but the start-face flag and start rotation angle (set to 0) and the start bulkhead
    // line, start pivot and axis directions (kept): the builders set those after copying.
    SegmentSketch3D& operator=(const SegmentSketch3D& other);
    ~SegmentSketch3D() { delete[] m_subSegs; }

    // Always resets the face flags and rotation angles; remakes the sub-segments when n differs.
    void resizeSubSegs(int n);
    void clearSubSegs();

    // Moves points, face points, lines, flagged bulkhead points and the face system origins.
    void translate(const AiPoint3D& offset);
    void enlargeBox(double* box) const;
    // Moves the points of one face onto the face of `n` and takes over its directions.
    void matchStartFace(const AiSys3D& n);
    void matchEndFace(const AiSys3D& n);
    // The precamber displacement at a global point, interpolated between the faces.
    AiPoint3D getPreCamberDisp(const AiPoint3D& p) const;

    AIString m_name;
    AIString m_baseName;
    AIString m_typeName;
    int m_countSubSegs;
    SubSegSketch3D* m_subSegs;
    unsigned char m_faceFlag[2]; // 1: the face is cast against a bulkhead
    AiPoint3D m_bulkPoint[2];    // bulkhead line: point and direction, meaningful when the face flag is 1
    AiPoint3D m_bulkDir[2];
    AiNamedPoint3DList m_topoHints[2];
    AiSys3D m_faceSys[2];
    AiPoint3D m_axisDirY[2]; // axis system at the start and end station
    AiPoint3D m_axisDirZ[2];
    AiPoint2D m_pivot[2]; // (y, z) offset of the longitudinal rotation at each face
    double m_rotAngle[2]; // longitudinal rotation of each face in degrees
    AiNamedPoint3DList m_globalItems[SketchGlobalListCount];
    AiNamedPoint3DList m_preCamberGlobalItems[SketchGlobalListCount];

private:
    void setSubSegCount(int n);
    void matchFace(int face, const AiSys3D& n);
};

// A segment group's sketch, and a segment block's.
class SegGroupSketch3D {
public:
    SegGroupSketch3D() : m_maxSegment(0), m_segmentSketches(nullptr) {}
    SegGroupSketch3D(const SegGroupSketch3D& other);
    SegGroupSketch3D& operator=(const SegGroupSketch3D& other);
    ~SegGroupSketch3D() { delete[] m_segmentSketches; }

    // When n differs: clear, then n new segment sketches (negative counts as 0).
    void resize(int n);
    // Frees the segment sketches and empties the polylines.
    void clear();
    void enlargeBox(double* box) const;

    AIString m_name;    // the group's name in the bridge
    AIString m_refName; // the segment group item the sketch was built from
    int m_maxSegment;
    SegmentSketch3D* m_segmentSketches;
    AiNamedChain3DList m_polylines;
};

class BridgeSketch3D {
public:
    BridgeSketch3D() : m_maxSegGroup(0), m_segGroupSketches(nullptr) {}
    BridgeSketch3D(const BridgeSketch3D& other);
    BridgeSketch3D& operator=(const BridgeSketch3D& other);
    ~BridgeSketch3D() { delete[] m_segGroupSketches; }

    void resize(int n);
    void clear();
    void enlargeBox(double* box) const;

    AIString m_name;
    int m_maxSegGroup;
    SegGroupSketch3D* m_segGroupSketches;
    AiNamedChain3DList m_polylines;
};

// out[0] = s with its origin moved by the pivot (y along dirY, z along dirZ); out[1] = out[0] turned about
// its x axis by the angle in degrees when its magnitude is at least 1e-5.
void aiMakePivotSystems(AiSys3D* out, const AiSys3D& s, const AiPoint2D& pivot, double angle);

#endif
