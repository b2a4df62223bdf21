// The joint alignment calculator without its dialog: the names of a built bridge's joints and segment faces, the
// lookup of a face's control point, and the joint angles beta and gamma that turn the joints of a run
// perpendicular to a direction between two control points. Indexes are built once per bridge, so a calculation
// over every joint of a long bridge looks nothing up by scanning.
#ifndef TIRNAK_EDIT_AI_JOINTDIRCALC_H
#define TIRNAK_EDIT_AI_JOINTDIRCALC_H

#include "ai_string.h"
#include "model/ai_point2d.h"
#include "model/ai_point3d.h"
#include "model/ai_sys3d.h"

#include <map>
#include <string>
#include <vector>

class AIStringList;
class BIBridges;
class BridgeSketch3D;
class JointDirData;
class SubSegSketch3D;

enum AiJointDirStatus {
    AiJointDir_Ok = 0,
    AiJointDir_UnknownFace = 1,
    AiJointDir_UnknownPoint = 2,
    AiJointDir_UnknownJoint = 3,
    AiJointDir_WrongSequence = 4,
    AiJointDir_Ambiguous = 5,
    AiJointDir_TooSteep = 6,
    AiJointDir_NoSystem = 7
};

// Columns of an input row (as JointDirRecord holds them).
enum AiJointDirCol {
    AiJointDirCol_FaceA = 0,
    AiJointDirCol_PointA = 1,
    AiJointDirCol_FaceB = 2,
    AiJointDirCol_PointB = 3,
    AiJointDirCol_JointA = 4,
    AiJointDirCol_JointB = 5
};

// Smallest cosine between a direction and a joint's x direction that is corrected (60 degrees).
const double kJointDirMinCos = 0.5;
// A direction shorter than this (m) counts as none and becomes (1, 0, 0).
const double kJointDirMinLength = 1e-20;

// Segments of the sketch, counted through all its groups.
int aiSketchSegmentCount(const BridgeSketch3D& sketch);
// Why the joint alignment cannot run on a bridge with these counts of pre-camber records and segments: null when
// there is one record per joint (segments + 1); " preCamber.m_count < countSeg+1 " for too few, and
// " preCamber.m_count > countSeg+1 " for too many (a stale pre-camber of a bridge that lost segments).
const char* aiJointDirPreCamberProblem(int preCamberCount, int segmentCount);

// The first and second words of a result line, separated by blanks or TABs; empty when missing.
void aiFirstTwoWords(const AIString& line, AIString* first, AIString* second);

struct AiJointDirResult {
    std::vector<AiPoint2D> m_angles; // per joint: beta (x), gamma (y) in degrees
    std::vector<AiPoint3D> m_dirs;   // per input row that was reached: the unit direction
    AIString m_error;                // the message of a failed calculation
};

class AiJointDirCalc {
public:
    // Names, indexes and joint systems of the bridge's built sketch and pre-camber records. The bridge must stay
    // as it is while the calculator is used.
    explicit AiJointDirCalc(const BIBridges& bridge);

    // "%.1lf %s to %s": station, segment before and after, one per pre-camber record.
    const std::vector<AIString>& jointNames() const { return m_jointNames; }
    // "group|segment|St" and "group|segment|En" for every segment with a non-blank name, in bridge order.
    const std::vector<AIString>& faceNames() const { return m_faceNames; }
    int jointCount() const { return static_cast<int>(m_jointNames.size()); }

    // The index of the joint of that name, or -1.
    int jointIndex(const AIString& name) const;
    // The control point of that name on the face; the status names what is missing, with its message in `error`.
    AiJointDirStatus lookupPoint(const AIString& face, const AIString& point, AiPoint3D* out, AIString* error) const;
    // The control point names of the face, in face order; empty when no face has that name.
    void controlPointNames(const AIString& face, std::vector<AIString>* out) const;

    // The angles of every joint: its stored beta and gamma, plus asin(d . z) and asin(d . y) in degrees for the
    // joints the rows cover. On a failure `result` holds the message and the directions of the rows reached; its
    // angles are then not meaningful.
    AiJointDirStatus calculate(const JointDirData& rows, AiJointDirResult* result) const;

    // One line per joint: beta and gamma with "%lg\t%lg".
    static void resultLines(const AiJointDirResult& result, AIStringList* lines);

private:
    struct FaceRef {
        const SubSegSketch3D* subSeg;
        int face;
    };
    const FaceRef* findFace(const AIString& name) const;

    std::vector<AIString> m_jointNames;
    std::vector<AIString> m_faceNames;
    std::map<std::string, int> m_jointIndex;
    std::map<std::string, FaceRef> m_faceIndex;
    std::vector<AiSys3D> m_jointSystems;
    std::vector<AiPoint2D> m_startAngles;
};

#endif
