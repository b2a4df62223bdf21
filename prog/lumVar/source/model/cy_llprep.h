// The windowless part of the long-line preparation dialogs: the evaluation of a sequence's bulkhead alignment at the
// joint where it begins, the one-line description of an alignment, and the names a preparation must not take.
#ifndef LUMVAR_MODEL_CY_LLPREP_H
#define LUMVAR_MODEL_CY_LLPREP_H

#include "model/cy_bridge.h"

class CYSettings;

// States of an evaluated rotation or translation; the result fields are coloured by them.
enum CYAlignEvalState {
    CYAlignEval_Failed = -1,
    CYAlignEval_Unused = 0,
    CYAlignEval_Computed = 1,
};

// Below this dy^2 + dz^2 (square metres) the two rotation points count as one.
constexpr double kCyAlignSamePoints = 1e-10;

// The frame of a segment's joint (0 start, 1 end): the casting-curve start system, or the end system turned half
// round so that its y axis points the other way.
CPLocSystem3D cyJointFrame(const FinSegment& segment, int jointSide);
// The joint's hints ("Cent", "F0", "F1").
const CYTopoHintList& cyJointHints(const FinSegment& segment, int jointSide);
// Name and global position of every control point at the joint: those of the first sub-segment with SegPos 0
// (start) or of the last with SegPos 1 (end), in list order. Empty without sub-segments.
void cyJointControlPoints(NamedPointList& out, const FinSegment& segment, int jointSide);

struct CYJointAlignEval {
    AIString m_rotText;
    AIString m_transText;
    int m_rotStatus = CYAlignEval_Failed;
    int m_transStatus = CYAlignEval_Failed;
};

// Computes the rotation angle and the translation of the alignment from the joint's control points or hints, in
// the joint frame, with the texts of both results. Y, Z and RotRad are written only when computed; a point that is
// not found or two points that coincide leave them and fail that part.
void cyEvaluateJointBHAlign(CYJointAlignEval& out, CYJointBHAlign& align, const NamedPointList& jointCps,
                            const CYTopoHintList& jointHints, const CPLocSystem3D& frame, CYSettings& settings);

// The one-line description of an alignment, lengths in the project's units; appended to text.
void cyJointBHAlignText(AIString& text, const CYJointBHAlign& align, CYSettings& settings);

// "DefLLPrep", or "DefLLPrep (n)" with the smallest n from 1 that no used name has.
AIString cyDefaultLLPrepName(const AIStringList& usedNames);

// The names a preparation of the bridge may not take: the names of the bridge's preparations and of all their
// sequences, the one named edited left out (null: none; only its first holder is left out, so a second preparation
// of that name still counts).
void cyLLPrepUsedNames(const BridgeInfo& bridge, const char* edited, AIStringList& prepNames, AIStringList& seqNames);

#endif
