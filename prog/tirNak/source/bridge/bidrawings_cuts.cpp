// Where a drawings entry cuts the built bridge: at a station of the axis or at a face of a named segment; the
// section there in the plane of the cut, with the tendons' and the axis's crossing points.
#include "ai_stringlist.h"
#include "axis/biaxis.h"
#include "bridge/bicrosssec.h"
#include "bridge/tn_tendoncuts.h"
#include "model/baseitem_drawings.h"
#include "model/bidrawings.h"
#include "model/proj_baseitem.h"
#include "model/sketch3d.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_paramtrees.h"

#include <algorithm>
#include <cmath>

namespace {

const double kStationMargin = 1e-4;       // m: a station this close beyond a sub-segment still cuts it
const double kMinSubSegLength = 1e-10;    // m: shorter sub-segments place the cut at their start
const double kTendonLengthMargin = 0.005; // m: a cut this far beyond the tendon's ends is no cut
const double kAxisPlaneTolerance = 1e-5;  // m: the axis point lies this close to the section plane
const double kAxisMinCosine = 1e-5;       // the axis runs (nearly) in the section plane below this
const int kAxisMaxSteps = 10;

// The name is reserved for a gap between parts, which has no section to look up. The search by
// station passes over such a sub-segment, the search by segment name gives up on it.
bool isAirGap(const SubSegSketch3D& subSeg) {
    return subSeg.m_name == AIString("AirGap");
}

// The valid cross section of a sub-segment; null (logged) when missing or invalid.
BICrossSec* findCrossSec(TirNakProject* project, const AIString& name) {
    ProjBaseItem* item = project->getBaseItem(ProjBaseItem_CrossSec, name);
    if (!item || !item->m_biCrossSec) {
        aiLogMessage(TNLogLevel_Error, "Error: BIDrawings getBICrossSec !crossSecBaseItem with name '%s'", name.text());
        return nullptr;
    }
    if (item->m_validState != BIValidState_Valid) {
        aiLogMessage(TNLogLevel_Error, "Error: BIDrawings getBICrossSec invalid crossSecBaseItem with name '%s'",
                     name.text());
        return nullptr;
    }
    return item->m_biCrossSec;
}

// Every list of the record emptied, so that a failed evaluation leaves nothing behind.
void clearSection(TNCrossSecAtStation& section) {
    section.clear();
    // clear() keeps these three lists, and the evaluation appends to the section, so points of an
    // earlier cut would otherwise show up in the next one.
    section.m_cgPoints.clear();
    section.m_tendonCuts.clear();
    section.m_axisPoints.clear();
}

// Takes the axis's parameter values at the station and evaluates the section with them. A count of
// errors above zero is a failure even if parts were built, so after false the section may be
// partly filled; the next call empties it first.
bool evaluateSection(TNCrossSecAtStation& section, BICrossSec& cs, TirNakProject* project, const BIAxis* axis,
                     double station) {
    clearSection(section);
    TNValueTree values;
    if (!axis || !axis->makeStationParamValueTree(&values, station))
        return false;
    return cs.buildCrossSecAtStation(section, project, &values) == 0;
}

// The chord system of a segment: `base` turned so that x runs from the start-face origin to the end-face origin.
AiSys3D chordSystem(const AiSys3D& base, const SegmentSketch3D& segment) {
    // The origin stays that of the base system; just the directions turn. The two face origins
    // must differ, and the chord must not run parallel to the base z, or the cross product below
    // has no direction.
    AiSys3D sys = base;
    AiPoint3D x = segment.m_faceSys[SketchFace_End].m_origin - segment.m_faceSys[SketchFace_Start].m_origin;
    aiNormalize3D(x);
    AiPoint3D y;
    // Square to both the base z and the chord, so y does not tilt with the slope. For base z (0,
    // 0, 1) and chord (0.6, 0, 0.8) the product is (0, 0.6, 0), normalised to (0, 1, 0).
    y.setCross(base.getDirZ(), x);
    aiNormalize3D(y);
    AiPoint3D z;
    // Already of unit length, since x and y are unit vectors at right angles; in the example above
    // it is (-0.8, 0, 0.6).
    z.setCross(x, y);
    sys.setDirYZ(y, z);
    return sys;
}

void setNames(TNDrawCutNames* names, const BridgeSketch3D& sketch, const SegGroupSketch3D& group,
              const SegmentSketch3D& segment, const SubSegSketch3D& subSeg) {
    if (!names)
        return;
    names->m_bridge = sketch.m_name;
    names->m_group = group.m_name;
    names->m_segment = segment.m_name;
    // A sub-segment carries the name of its cross section, the same one findCrossSec looks up.
    names->m_crossSec = subSeg.m_name;
}

bool hasTendonCut(const AiNamedPoint3DList& cuts, const AIString& name) {
    for (const AiNamedPoint3D& p : cuts)
        if (p.m_name == name)
            return true;
    return false;
}

} // namespace

// Var1 selects how the cut is given. Non-zero: Var2 is an expression for the station. Zero: Var2
// is the segment's name, and a non-zero Var3 picks its end face instead of the start face. The
// view direction has an effect in the second case alone.
bool BIDrawings::getCSDrawItem(TNCrossSecAtStation& section, const TNDrawEntryContext& context, TNDrawCutNames* names,
                               double* station, int viewDir) {
    DrawAtom& atom = *context.m_atom;
    TNNameSet* used = m_dependRef.getParamNameSet();
    atom.m_fields[DrawAtom_Var1].resolve(context.m_trees, nullptr, nullptr, used);
    if (atom.m_fields[DrawAtom_Var1].m_value != 0.0) {
        atom.m_fields[DrawAtom_Var2].resolve(context.m_trees, nullptr, nullptr, used);
        if (!getCSAtStation(section, context.m_sketch, context.m_axis, context.m_project,
                            atom.m_fields[DrawAtom_Var2].m_value, names, station)) {
            aiLogMessage(TNLogLevel_Error, "getCSDrawItem !getCSAtStation(...)");
            return false;
        }
        return true;
    }
    // Var2 is left unresolved in this branch because its text is a name and not an expression.
    atom.m_fields[DrawAtom_Var3].resolve(context.m_trees, nullptr, nullptr, used);
    if (!getCSBySegName(section, context.m_sketch, context.m_axis, context.m_project,
                        atom.m_fields[DrawAtom_Var2].m_text, atom.m_fields[DrawAtom_Var3].m_value != 0.0, names,
                        station, viewDir)) {
        aiLogMessage(TNLogLevel_Error, "getCSDrawItem !getCSBySegName(...)");
        return false;
    }
    return true;
}

// Searches groups, segments and sub-segments in order and stops at the first one that holds the
// station and can be evaluated. At a joint the earlier sub-segment therefore wins, and the next
// one gets its turn if the section of the first is missing, invalid or fails.
bool BIDrawings::getCSAtStation(TNCrossSecAtStation& section, BridgeSketch3D* sketch, const TNDrawAxisRecord& axis,
                                TirNakProject* project, double station, TNDrawCutNames* names, double* stationOut) {
    if (!sketch)
        return false;
    for (int g = 0; g < sketch->m_maxSegGroup; ++g) {
        SegGroupSketch3D& group = sketch->m_segGroupSketches[g];
        for (int s = 0; s < group.m_maxSegment; ++s) {
            SegmentSketch3D& segment = group.m_segmentSketches[s];
            for (int u = 0; u < segment.m_countSubSegs; ++u) {
                SubSegSketch3D& subSeg = segment.m_subSegs[u];
                const double s0 = subSeg.m_station[SketchFace_Start];
                const double s1 = subSeg.m_station[SketchFace_End];
                // The range first: a sub-segment elsewhere on the bridge is no reason to look up its section.
                if (!(station > s0 - kStationMargin && station < s1 + kStationMargin) || isAirGap(subSeg))
                    continue;
                BICrossSec* cs = findCrossSec(project, subSeg.m_name);
                if (!cs)
                    continue;
                // The margin can let in a station just outside, so it is pulled back to the range:
                // for a sub-segment from 10 to 20, station 20.00005 passes the test and is
                // evaluated at 20.
                const double at = std::min(std::max(station, s0), s1);
                if (!evaluateSection(section, *cs, project, axis.m_axis, at))
                    continue;

                // The chord of the whole segment sets the directions, so all cuts within one
                // segment are seen the same way.
                AiSys3D sys = chordSystem(segment.m_faceSys[SketchFace_Start], segment);
                // The share of the way through the sub-segment: station 12.5 between 10 and 20
                // gives 0.25. The lower limit on the divisor avoids a division by zero when both
                // stations coincide; t is then 0, the start face.
                const double t = (at - s0) / std::max(s1 - s0, kMinSubSegLength);
                sys.m_origin.setInterpolated(subSeg.m_facePoint[SketchFace_Start], subSeg.m_facePoint[SketchFace_End],
                                             t);

                const SketchFacePos here0(g, s, u, SketchFace_Start);
                const SketchFacePos here1(g, s, u, SketchFace_End);
                // Keeps the tendons that start no later than this sub-segment's start face and end
                // no earlier than its end face; one that ends inside is left out.
                for (const AiNamedChain3D& tendon : sketch->m_polylines)
                    if (!(tendon.m_startFace > here0) && !(tendon.m_endFace < here1))
                        addTendonCut(section, tendon, sys, subSeg);
                addAxisPoint(section, sys, axis, at);
                setNames(names, *sketch, group, segment, subSeg);
                // Reports the station asked for, not the one pulled back to the range.
                if (stationOut)
                    *stationOut = station;
                return true;
            }
        }
    }
    return false;
}

// The segment is named by group and segment joined with a bar, as in "G1|S2". The first match
// decides: if its section cannot be had, the result is false and no other segment is tried, unlike
// the search by station.
bool BIDrawings::getCSBySegName(TNCrossSecAtStation& section, BridgeSketch3D* sketch, const TNDrawAxisRecord& axis,
                                TirNakProject* project, const AIString& segmentName, bool atEnd, TNDrawCutNames* names,
                                double* stationOut, int viewDir) {
    if (!sketch)
        return false;
    for (int g = 0; g < sketch->m_maxSegGroup; ++g) {
        SegGroupSketch3D& group = sketch->m_segGroupSketches[g];
        for (int s = 0; s < group.m_maxSegment; ++s) {
            SegmentSketch3D& segment = group.m_segmentSketches[s];
            AIString name = group.m_name;
            name.append('|');
            name.append(segment.m_name);
            if (!(name == segmentName))
                continue;
            if (segment.m_countSubSegs < 1)
                return false;
            const int face = atEnd ? SketchFace_End : SketchFace_Start;
            // The start face belongs to the first sub-segment and the end face to the last. The
            // count check above keeps the index from becoming -1.
            SubSegSketch3D& subSeg = segment.m_subSegs[atEnd ? segment.m_countSubSegs - 1 : 0];
            if (isAirGap(subSeg))
                return false;
            BICrossSec* cs = findCrossSec(project, subSeg.m_name);
            if (!cs)
                return false;
            const double station = subSeg.m_station[face];
            if (!evaluateSection(section, *cs, project, axis.m_axis, station))
                return false;

            const AiSys3D& faceSys = segment.m_faceSys[face];
            const AiSys3D chord = chordSystem(faceSys, segment);
            AiSys3D sys = chord;
            if (viewDir != TNDrawViewDir_Chord && viewDir != TNDrawViewDir_Face)
                aiLogMessage(TNLogLevel_Warning, "getCSBySegName view direction %d unknown, seen along the chord",
                             viewDir);
            if (viewDir == TNDrawViewDir_Face) {
                // The chord view's directions in the face plane; a chord lying in the face gives no answer.
                AiPoint3D u, v;
                const AiPoint3D& x = chord.getDirX();
                // Expresses the chord view's y and z by the face's y and z plus a part along the
                // chord, which is then dropped; points thus slide along the chord onto the face.
                // With chord (1, 0, 0), face y (-0.6, 0.8, 0) and face z (0, 0, 1), chord y gives
                // u = (1.25, 0, 0.75), so a section point (2, 3) lands at (2.5, 3).
                if (aiSolveLinear3D(u, chord.getDirY(), faceSys.getDirY(), faceSys.getDirZ(), x) != 0 ||
                    aiSolveLinear3D(v, chord.getDirZ(), faceSys.getDirY(), faceSys.getDirZ(), x) != 0) {
                    aiLogMessage(TNLogLevel_Error,
                                 "Error: getCSBySegName segment '%s' chord lies in the face plane, no face view",
                                 segmentName.text());
                    return false;
                }
                section.mapPlane(AiPoint2D(u.x, u.y), AiPoint2D(v.x, v.y));
                // Has to be switched before the tendon and axis points are added: mapPlane does
                // not touch those lists, so they must be projected in the face system from the
                // start to match the mapped outlines.
                sys = faceSys;
            }
            // The crossing points at a face are already stored with the sub-segment, so no search
            // along the tendons is needed as it is for a cut in between.
            for (const AiNamedPoint3D& p : subSeg.m_tendonCuts[face])
                section.m_tendonCuts.append(AiNamedPoint2D(tnSectionCoords(p, sys), p.m_name));
            addAxisPoint(section, sys, axis, station);
            setNames(names, *sketch, group, segment, subSeg);
            if (stationOut)
                *stationOut = station;
            return true;
        }
    }
    return false;
}

// Adds the point where a tendon crosses the section plane. A tendon without a stored cut on both
// faces of the sub-segment is passed over without a message.
void BIDrawings::addTendonCut(TNCrossSecAtStation& section, const AiNamedChain3D& tendon, const AiSys3D& sys,
                              const SubSegSketch3D& subSeg) {
    if (!hasTendonCut(subSeg.m_tendonCuts[SketchFace_Start], tendon.m_name) ||
        !hasTendonCut(subSeg.m_tendonCuts[SketchFace_End], tendon.m_name))
        return;
    AiPointChain chain;
    tnChainWithLengths(tendon, &chain);
    if (chain.m_count < 2)
        return;
    const AiPoint3D& x = sys.getDirX();
    double best = 1e50;
    double length = 0.0;
    // The chain point nearest to the plane supplies the start length for the cut. With distances
    // 4, 1 and 3 it is the second point's length; on a tie the earlier point stays.
    for (int k = 0; k < chain.m_count; ++k) {
        const double d = std::fabs((chain.m_points3D[k] - sys.m_origin).dot(x));
        if (d < best) {
            best = d;
            length = chain.m_values[k];
        }
    }
    int errors = 0;
    const AiPoint3D p = tnFaceCutOnChain(chain, &length, sys.m_origin, x, &errors, tendon.m_name.text());
    const double total = chain.m_values[chain.m_count - 1];
    // The length is that of the cut after the call and can lie past the chain's ends. For a tendon
    // of 50 m a cut at 50.004 is kept and one at 50.006 dropped.
    if (errors != 0 || length < -kTendonLengthMargin || length > total + kTendonLengthMargin)
        return;
    section.m_tendonCuts.append(AiNamedPoint2D(tnSectionCoords(p, sys), tendon.m_name));
}

// Finds where the axis pierces the section plane by Newton steps on the station, starting from the
// station of the cut. The plane stands square to its own x, not to the axis, so the axis point at
// that station need not lie in it. If ten steps do not reach the tolerance, no point is added.
void BIDrawings::addAxisPoint(TNCrossSecAtStation& section, const AiSys3D& sys, const TNDrawAxisRecord& axis,
                              double station) {
    if (!axis.m_axis)
        return;
    const AiPoint3D& x = sys.getDirX();
    double s = station;
    for (int step = 0; step < kAxisMaxSteps; ++step) {
        const AiSys3D a = axis.m_axis->getSysAtStation(s, axis.m_side);
        // Signed distance of the axis point from the plane, measured along the plane's normal.
        const double e = (a.m_origin - sys.m_origin).dot(x);
        if (std::fabs(e) < kAxisPlaneTolerance) {
            section.m_axisPoints.append(AiNamedPoint2D(tnSectionCoords(a.m_origin, sys), AIString("AXIS")));
            return;
        }
        const double g = a.getDirX().dot(x);
        // An axis running along the plane hardly changes its distance, and dividing by so small a
        // slope would throw the station far off.
        if (std::fabs(g) < kAxisMinCosine)
            return;
        // g is how much the distance changes per metre of axis. At station 100 with e = 0.2 and g
        // = 0.8 the next try is 99.75; a straight axis is met at once, a curved one needs further
        // steps.
        s -= e / g;
    }
}
