// Where the items view shows a segment's positions: in global coordinates, in the segment's own (alignment taken
// off) or in the casting yard (the segment's local position placed with its mould). Also the text rows of the
// view's joint table and joint-face list. Only reads the model.
#ifndef LUMVAR_MODEL_CY_OUTPUTCONV_H
#define LUMVAR_MODEL_CY_OUTPUTCONV_H

#include "ai_stringlist.h"
#include "model/cy_finsegment.h"

class CYSettings;

// The system of the long-line preparation that holds a segment not yet cast; invalid (all zero) otherwise.
struct ValidSegSys {
    ValidSegSys();
    explicit ValidSegSys(const CPLocSystem3D& sys) : m_valid(1), m_sys(sys) {}

    unsigned char m_valid;
    CPLocSystem3D m_sys;
};

enum CYOutCoords {
    CYOutCoords_Global = 0,
    CYOutCoords_CastingYard = 1,
    CYOutCoords_Local = 2,
};

// What a shown position is: ideal positions (CC, SO, UCC) use the casting-curve system and MouldPreCast, as-cast
// positions (AC, AP) the as-cast system and MouldPostCast.
enum CYOutPosKind {
    CYOutPos_Ideal = 0,
    CYOutPos_AsCast = 1,
};

// The settings' output system for the segment: Casting Yard counts as Local for the mould "Local".
int cyOutCoordsOf(const FinSegment& segment, const CYSettings& settings);

// The position in the output reference system, in metres. localOf null: pos is global, taken into the segment's
// casting-curve (ideal) or as-cast system first; otherwise pos is local to that state system and kept as it is
// (Global places it with the system).
AiPoint3D cyOutputPosition(const AiPoint3D& pos, const CPLocSystem3D* localOf, int kind, const FinSegment& segment,
                           const CYSettings& settings);

// Three "\t%s" numbers of the direction with the project's decimals (no unit).
void cyAppendDirection(AIString& text, const AiPoint3D& dir, const CYSettings& settings);
// "%d\t%s\t%s\t%s\t%s": index, name, info word, the joint's station (0 start, 1 end) and "Start"/"End".
void cyJointRowHead(AIString& text, const FinSegment& segment, const char* info, int joint, const CYSettings& settings);
// The joint-face list's start and end lines (Global output only; the caller checks): the directions of the joint
// systems of every state the segment has reached.
void cyAppendJointFaceDirections(AIStringList& faces, const FinSegment& segment, const CYSettings& settings);
// One joint-table row; triples are local positions of the states CC, SO, AC. A valid preparation system places
// the CC triple alone.
void cyAppendJointRow(AIStringList& joints, const FinSegment& segment, const char* info, int joint,
                      const AiPoint3D triples[3], const CYSettings& settings, const ValidSegSys& prep);
// The segment's joint-position rows, its bulkhead row from AlignMould on, and (Global output) its joint-face lines.
void cyAppendJointRows(AIStringList& joints, AIStringList& faces, const FinSegment& segment, const CYSettings& settings,
                       const ValidSegSys& prep);

// For the start and the end joint: "Precamber at station %s XYZ: " with the three precamber values separated by
// " | ", " Rotation alf (Deg), locY, locZ: " with the rotation and pivot values likewise, then "\n".
void cyAppendPrecamberInfo(AIString& text, const CYPrecamberData& precamber, const char* stationSt,
                           const char* stationEn, const CYSettings& settings);

#endif
