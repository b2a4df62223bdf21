// A project from pasted tables: segments given by named control points with global positions and stations, joints
// derived between consecutive segments, casting sequences by first and last segment number; written as the
// elements of a transfer document so that the transfer reader builds the project as from a tirNak file. Lengths
// in metres, positions global.
#ifndef LUMVAR_MODEL_CY_TABULAR_H
#define LUMVAR_MODEL_CY_TABULAR_H

#include "ai_string.h"
#include "model/cp_system3d.h"
#include "tt_ailist.h"

class AIXmlDomTag;

// Control points whose station lies within this of a joint station are that joint's points (metres).
constexpr double kCyJointStationTolerance = 0.01;
// Points nearer than this to a joint origin give no direction when the joint points lie on one line (metres).
constexpr double kCyJointAlignMinDistance = 0.01;

struct CYTabularCp {
    AIString m_name;
    AiPoint3D m_pos;
    double m_station = 0.0;
};

struct CYTabularSegment {
    // Mean of the control points; (0, 0, 0) without points.
    AiPoint3D centroid() const;
    // Bound 0: lowest, 1: highest control-point station; 0 without points.
    double stationBound(int bound) const;

    AIString m_name;
    CPLocSystem3D m_sysStart;
    CPLocSystem3D m_sysEnd;
    double m_stationStart = 0.0;
    double m_stationEnd = 0.0;
    TTAiList<CYTabularCp> m_cps;
    int m_useCount = 0;
};

struct CYTabularSequence {
    int m_start = 0; // segment numbers 1..n
    int m_end = 0;
    unsigned char m_upwards = 1;
    AIString m_name;
};

struct CYTabularMatchBoth {
    int m_segment = 0;
    AIString m_name;
};

class CYTabularData {
public:
    CYTabularData() {}
    CYTabularData(const CYTabularData&) = delete;
    CYTabularData& operator=(const CYTabularData&) = delete;
    ~CYTabularData() { clear(); }

    // Segment k (1-based) is element k - 1.
    void setSegmentCount(int n);
    void setSequenceCount(int n);
    int segmentCount() const { return m_segmentCount; }
    int sequenceCount() const { return m_sequenceCount; }
    CYTabularSegment& segment(int i) const { return m_segments[i]; }
    CYTabularSequence& sequence(int i) const { return m_sequences[i]; }
    const TTAiList<CYTabularMatchBoth>& matchBoth() const { return m_matchBoth; }

    // Joint systems and stations of every segment from its control points; false without segments.
    bool computeJointSystems();
    // -1, with the message appended, for a number outside 1..n or a segment in more than two sequences; else the
    // number of segments in no sequence.
    int countSegmentUse(AIString& error);
    // Two sequences ending on one segment lose it to a one-segment both-match sequence.
    bool makeMatchBothSequences();
    // TransferBaseTag with one bridge under the root; false for a null root.
    bool makeTransferXml(AIXmlDomTag* root) const;
    void clear();

private:
    int m_segmentCount = 0;
    CYTabularSegment* m_segments = nullptr;
    int m_sequenceCount = 0;
    CYTabularSequence* m_sequences = nullptr;
    TTAiList<CYTabularMatchBoth> m_matchBoth;
};

// Turns the system so that its x axis is the normal of the joint face through the points, z kept as near as it
// can be; the origin stays. False, unchanged, for fewer than two points or no usable direction.
bool cyAlignJointSystemToPoints(CPLocSystem3D& sys, const TTAiList<AiPoint3D>& points,
                                double distance = kCyJointAlignMinDistance);
// Pos, DirY and DirZ children with X, Y, Z.
void cyWriteTransferSystemXml(const CPLocSystem3D& sys, AIXmlDomTag* element);

#endif
