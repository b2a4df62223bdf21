// Precamber of a bridge: the joint table built from the sketch, its formulas and offsets, the displacement and
// rotation of every segment by it, and the turns of joint faces and of whole segments.
#include "ai_stringlist.h"
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/tn_bridgebuild.h"
#include "bridge/tn_sketchwalk.h"
#include "model/ai_rotator.h"
#include "model/proj_baseitem.h"
#include "model/tn_log.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Stations of neighbouring faces further apart than this are steps between groups [m].
const double kStationStep = 0.001;
// Faces of neighbouring segments further apart than this are turned each on its own [m].
const double kJointGap = 0.05;
// A joint turn or longitudinal rotation at most this long is none [degrees].
const double kMinTurn = 1e-5;
// Face stations closer than this blend the two face transformations half and half [m].
const double kMinStationSpan = 1e-5;

// Byte equality that also holds for two empty names.
bool sameName(const AIString& a, const AIString& b) {
    return std::strcmp(a.text(), b.text()) == 0;
}

// p given in `from` to the same local place in `to`.
AiPoint3D mapPoint(const AiSys3D& from, const AiSys3D& to, const AiPoint3D& p) {
    // The point keeps its local coordinates and only the system under them changes, so from's
    // origin lands on to's origin and a point 2 along from's y lands 2 along to's y.
    return to.localToGlobal(to.getDirX(), from.globalToLocal(from.getDirX(), p));
}

// A direction given in `from` to the same local direction in `to`.
AiPoint3D turnDirection(const AiSys3D& from, const AiSys3D& to, const AiPoint3D& v) {
    // The tip of v is mapped as a point and to's origin taken off again, so the distance between
    // the two origins drops out and only the turn is left.
    return mapPoint(from, to, from.m_origin + v) - to.m_origin;
}

// The system mapped from `from` to `to`: origin mapped, directions turned.
void mapSystem(const AiSys3D& from, const AiSys3D& to, AiSys3D& sys) {
    AiPoint3D y = turnDirection(from, to, sys.getDirY());
    AiPoint3D z = turnDirection(from, to, sys.getDirZ());
    sys.m_origin = mapPoint(from, to, sys.m_origin);
    sys.setDirYZ(y, z);
}

// The assignment goes through the AiPoint3D base, so an entry gets new coordinates and keeps its
// name.
template <class F> void mapList(AiNamedPoint3DList& list, F&& map) {
    for (AiNamedPoint3D& p : list)
        static_cast<AiPoint3D&>(p) = map(static_cast<const AiPoint3D&>(p));
}

// Face point, the five point lists and the outline vertices of one face of a sub-segment.
template <class F> void mapSubSegFace(SubSegSketch3D& sub, int face, F&& map) {
    // The face point is replaced first, so a map that depends on the old face point has to work on
    // a copy taken before this call.
    sub.m_facePoint[face] = map(sub.m_facePoint[face]);
    for (int k = 0; k < SketchPointKindCount; ++k)
        mapList(sub.m_facePoints[face][k], map);
    // An edge has one end on each face and only the end on `face` moves; the whole sub-segment
    // follows only after a call for each face.
    for (int o = 0; o < sub.m_countOutlines; ++o) {
        SketchOutline3D& outline = sub.m_outlines[o];
        for (int e = 0; e < outline.m_countEdges; ++e)
            outline.m_edges[e].m_point[face] = map(outline.m_edges[e].m_point[face]);
    }
}

// The segment's own face system with its origin moved to the offset (y, z).
AiSys3D atOffset(const AiSys3D& sys, const AiPoint2D& offset) {
    AiSys3D out = sys;
    // The offset's x is measured along the system's y and its y along the system's z; setFinal
    // takes the shift back with the same pairing.
    out.m_origin = sys.getPointInPlaneYZ(offset.x, offset.y);
    return out;
}

// Per segment during applyPreCamber.
struct SegmentMove {
    SegmentSketch3D* segment;
    AiPoint3D disp[2];   // displacement of each face
    AiSys3D unmoved[2];  // the face systems before
    AiSys3D centre[2];   // moved to the centre point
    AiSys3D moved[2];    // the centre systems displaced
    AiSys3D final[2];    // the face systems after
    AiPoint2D offset[2]; // centre offset of each face's row
};

// The rotation of a chord from a's centre to b's centre by their displacements.
AiRotator chordRotation(const AiSys3D& a, const AiPoint3D& da, const AiSys3D& b, const AiPoint3D& db) {
    AiRotator r;
    r.setByChordShift(a, da, b, db);
    return r;
}

// The face's final system: its displaced centre system turned by r, the origin moved back by the centre offset.
void setFinal(SegmentMove& m, int face, const AiRotator& r) {
    AiSys3D s = r.rotateSys(m.moved[face]);
    // The offset is taken off along the turned directions, so the centre keeps its local place on
    // the face. With offset (0, -1) the face origin ends one unit from the centre along the turned
    // z.
    s.m_origin = s.m_origin - s.getDirY() * m.offset[face].x - s.getDirZ() * m.offset[face].y;
    m.final[face] = s;
}

void setFreeFace(SegmentMove& m, int face) {
    // Both ends of the segment enter the rotation whichever face is set, so a segment with two
    // free faces gets the same turn at both.
    setFinal(m, face, chordRotation(m.centre[0], m.disp[0], m.centre[1], m.disp[1]));
}

// Step 4 of the apply: the segment follows its two final face systems.
void moveSegment(SegmentMove& m) {
    SegmentSketch3D& seg = *m.segment;
    // These are the shifts of the face origins, not of the centres: with a centre offset and a
    // turn they differ from m.disp, and everything between the faces follows these.
    const AiPoint3D o[2] = {m.final[0].m_origin - m.unmoved[0].m_origin, m.final[1].m_origin - m.unmoved[1].m_origin};
    seg.m_faceSys[0] = m.final[0];
    seg.m_faceSys[1] = m.final[1];
    AiRotator r2;
    // One rotation for the segment as a whole, taken from the chord between the face origins. It
    // turns the bulk directions and the inner faces, while the two outer faces take the turn of
    // their own final systems.
    r2.setByChordShift(m.unmoved[0], o[0], m.unmoved[1], o[1]);
    LinearShiftMap shift;
    shift.set(o[0], o[1], m.unmoved[0].m_origin, m.unmoved[1].m_origin);
    for (int f = 0; f < 2; ++f) {
        if (seg.m_faceFlag[f] != 1)
            continue;
        seg.m_bulkPoint[f] += o[f];
        seg.m_bulkDir[f] = r2.rotatePoint(seg.m_bulkDir[f]);
    }
    // Without sub-segments `last` is -1 and the loop does not run.
    const int last = seg.m_countSubSegs - 1;
    for (int j = 0; j <= last; ++j) {
        SubSegSketch3D& sub = seg.m_subSegs[j];
        for (int f = 0; f < 2; ++f) {
            const AiPoint3D oldPoint = sub.m_facePoint[f];
            // The shift is taken at the old face point and kept in m_preCamberVec, before
            // mapSubSegFace overwrites that point.
            const AiPoint3D d = shift.shiftAt(oldPoint);
            const AiPoint3D newPoint = oldPoint + d;
            sub.m_preCamberVec[f] = d;
            // Only the first start face and the last end face are outer. With one sub-segment both
            // of its faces are; with three, the end of the first, both faces of the second and the
            // start of the third give -1.
            const int outer = (j == 0 && f == 0) ? 0 : (j == last && f == 1) ? 1 : -1;
            if (outer >= 0) {
                // Only the directions of the face systems are used here. With the origins set to
                // the old and new face point, that point lands exactly on newPoint even where it
                // is not the origin of the face system.
                AiSys3D from = m.unmoved[outer];
                from.m_origin = oldPoint;
                AiSys3D to = m.final[outer];
                to.m_origin = newPoint;
                mapSubSegFace(sub, f, [&](const AiPoint3D& p) { return mapPoint(from, to, p); });
            } else {
                // An inner face is turned rigidly about its own face point. Two sub-segments that
                // share a face point get the same shift and the same turn there, so they stay
                // joined.
                mapSubSegFace(sub, f, [&](const AiPoint3D& p) { return newPoint + r2.rotatePoint(p - oldPoint); });
            }
        }
    }
    // The hints belong to the face system as a whole, so they are mapped between the full systems,
    // origins included. m.unmoved is needed because m_faceSys already holds the final system.
    for (int f = 0; f < 2; ++f)
        mapList(seg.m_topoHints[f], [&](const AiPoint3D& p) { return mapPoint(m.unmoved[f], m.final[f], p); });
}

} // namespace

// ---- rows ------------------------------------------------------------------------------------------------------

bool PreCamberRow::jointRotation(AiPoint2D* out) const {
    // Entries 0 to 2 of a row are the displacement, entry 3 the longitudinal rotation read by
    // makeJointRotate, and entries 4 and 5 the turns about the face's y and z.
    const AiPoint2D turn(m_formula[4].m_value, m_formula[5].m_value);
    if (out)
        *out = turn;
    // The limit applies to both turns together: 0.000008 and 0.000008 have length 0.0000113 and
    // count as a turn, though neither would alone. `out` is filled in either case.
    return std::sqrt(turn.x * turn.x + turn.y * turn.y) > kMinTurn;
}

// Factors and rows are resolved with `values`, centre offset and pivot with `offsetValues`. The
// results are added up over all formulas, and m_resolved becomes true only for a total of 0.
int BridgePreCamber::resolveFormulas(TNValueTree* values, TNValueTree* offsetValues, AIStringList* log,
                                     TNNameSet* usedNames) {
    TNResolveCount count;
    for (TNFormula& f : m_factor)
        count.add(f.resolve(values, log, "BridgePreCamber Factor ", usedNames));
    for (TNFormula& f : m_centOffset)
        count.add(f.resolve(offsetValues, log, "BridgePreCamber CentOffset ", usedNames));
    for (TNFormula& f : m_pivotPreCa)
        count.add(f.resolve(offsetValues, log, "BridgePreCamber PivotPreCa ", usedNames));
    for (int i = 0; i < m_count; ++i)
        for (TNFormula& f : m_rows[i].m_formula)
            count.add(f.resolve(values, log, "BridgePreCamber row ", usedNames));
    m_resolved = count.total() == 0;
    return count.total();
}

// Rows stand for faces, not segments: segment i starts at row i and ends at row i + 1, so three
// segments need four rows. All row formulas are reset or made anew, so a caller that wants to keep
// them must copy them first.
int BIBridges::buildRefPreCamber(BridgePreCamber* preCamber, const BridgeSketch3D& sketch) {
    const int n = tnCountSegments(sketch) + 1;
    if (preCamber->m_count != n) {
        preCamber->resize(n);
    } else {
        for (int i = 0; i < n; ++i) {
            for (TNFormula& f : preCamber->m_rows[i].m_formula)
                f.reset();
            preCamber->m_rows[i].m_segNamePre.clear();
            preCamber->m_rows[i].m_segNamePost.clear();
        }
    }
    preCamber->m_resolved = false;
    PreCamberRow* rows = preCamber->m_rows;
    const bool done = tnWalkSegments(sketch, [&](int g, int s, int i, const SegGroupSketch3D& group,
                                                 const SegmentSketch3D& segment) {
        AIString name(group.m_name);
        name.appendFormat("_%s", segment.m_name.text());
        // Ends the walk and gives the result -1; rows filled for earlier segments stay as they
        // are.
        if (segment.m_countSubSegs < 1) {
            aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildRefPreCamber countCS < 1, internal error!");
            return false;
        }
        const double start = tnSegmentStation(segment, SketchFace_Start);
        if (i == 0) {
            rows[0].m_station = start;
            // Row i already holds the end station of the previous segment, and that value stays.
            // After an end at 30.000 a start at 30.0005 passes silently, while one at 30.002 is
            // logged; the walk goes on in both cases.
            rows[0].m_segNamePre = "-";
        } else if (std::fabs(rows[i].m_station - start) > kStationStep) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIBridges::buildRefPreCamber at iSegGroup %d iSeg %d staSta %lg preCamPreSta %lg, "
                         "groups-setting with steps! Can not apply precamber!",
                         g, s, start, rows[i].m_station);
        }
        rows[i].m_segNamePost = name;
        rows[i + 1].m_station = tnSegmentStation(segment, SketchFace_End);
        rows[i + 1].m_segNamePre = name;
        // Provisional: the next segment writes its own name here, so the mark remains only on the
        // last row.
        rows[i + 1].m_segNamePost = "-";
        return true;
    });
    return done ? 0 : -1;
}

bool BIBridges::precamberNeedsSync(const BridgeSketch3D& sketch) const {
    const int segments = tnCountSegments(sketch);
    // A sketch whose segments cannot be counted asks for no sync.
    if (segments < 0)
        return false;
    if (m_preCamber.m_count != segments + 1)
        return true;
    BridgePreCamber reference;
    reference.resize(m_preCamber.m_count);
    // A reference that could not be built completely counts as a difference.
    if (buildRefPreCamber(&reference, sketch) != 0)
        return true;
    for (int i = 0; i < m_preCamber.m_count; ++i) {
        const PreCamberRow& a = m_preCamber.m_rows[i];
        const PreCamberRow& b = reference.m_rows[i];
        // Only names and stations are compared. Formulas are the user's input and the reference
        // has none to compare with.
        if (!sameName(a.m_segNamePre, b.m_segNamePre) || !sameName(a.m_segNamePost, b.m_segNamePost) ||
            std::fabs(a.m_station - b.m_station) > kStationStep)
            return true;
    }
    return false;
}

void BIBridges::syncPreCamber(const BridgeSketch3D& sketch) {
    // The copy has to come first, because buildRefPreCamber resets the formulas of the table it
    // fills.
    BridgePreCamber old;
    old = m_preCamber;
    buildRefPreCamber(&m_preCamber, sketch);
    // Formulas return by row index, not by segment name. Going from 4 to 6 rows, rows 0 to 3 get
    // theirs back and rows 4 and 5 stay fresh; going from 6 to 4, the last two are dropped.
    // m_resolved stays false, so the formulas have to be resolved again.
    const int n = m_preCamber.m_count < old.m_count ? m_preCamber.m_count : old.m_count;
    for (int i = 0; i < n; ++i)
        for (int f = 0; f < 6; ++f)
            m_preCamber.m_rows[i].m_formula[f] = old.m_rows[i].m_formula[f];
}

// ---- offsets and displacements -----------------------------------------------------------------------------------

int tnMakeStationValueTree(TNValueTree* tree, const TNValueTree& source, const BIAxis* axis, double station) {
    *tree = source;
    // The result counts the station values that insertItem did not take, and the tree then keeps
    // what it had. A missing axis also gives 1, with the tree a plain copy of the source.
    if (!axis)
        return 1;
    TNValueTree stationValues;
    axis->makeStationParamValueTree(&stationValues, station);
    int kept = 0;
    tnForEachInOrder(stationValues, [&](const AIString& name, const AiValue& value) {
        if (!tree->insertItem(name, value))
            ++kept;
    });
    return kept;
}

int tnMakeStationValueTree(TNValueTree* tree, const TNValueTree& source, const ProjBaseItem* axisItem, double station) {
    // A missing item and an item without an axis are treated alike: the caller still gets the
    // source values.
    if (!axisItem || !axisItem->m_biAxis) {
        *tree = source;
        return 1;
    }
    return tnMakeStationValueTree(tree, source, axisItem->m_biAxis, station);
}

void BIBridges::resolvePreCamberOffsets(const BIAxis* axis, const TNValueTree& projectValues) {
    const size_t n = static_cast<size_t>(m_preCamber.m_count > 0 ? m_preCamber.m_count : 0);
    if (m_centOffsets.size() != n)
        m_centOffsets.assign(n, AiPoint2D());
    if (m_pivotOffsets.size() != n)
        m_pivotOffsets.assign(n, AiPoint2D());
    // One copy of the project values; per row only the station values the project does not hold change.
    TNValueTree values(projectValues);
    TNValueTree stationValues;
    TNNameSet* used = m_dependRef.getParamNameSet();
    for (size_t i = 0; i < n; ++i) {
        if (axis) {
            // Emptied for each row so that it holds the values of this station only.
            stationValues.clear();
            axis->makeStationParamValueTree(&stationValues, m_preCamber.m_rows[i].m_station);
            tnForEachInOrder(stationValues, [&](const AIString& name, const AiValue& value) {
                // The test is made against projectValues, not `values`: `values` also holds the
                // station values of the row before, and those must be overwritten, while a project
                // value of the same name wins.
                if (tnTreeContains(projectValues, name))
                    return;
                if (AiValue* v = values.getObjectByLabel(name))
                    *v = value;
                else
                    values.insertItem(name, value);
            });
        }
        TNFormula* pairs[2] = {m_preCamber.m_centOffset, m_preCamber.m_pivotPreCa};
        std::vector<AiPoint2D>* out[2] = {&m_centOffsets, &m_pivotOffsets};
        for (int k = 0; k < 2; ++k) {
            // The same four formulas are resolved again for each row and afterwards hold the
            // values of the last one. The results per row are therefore kept in the two vectors,
            // to be read through centOffset and pivotOffset.
            pairs[k][0].resolve(&values, nullptr, "BIBridges::resolvePreCamberOffsets ", used);
            pairs[k][1].resolve(&values, nullptr, "BIBridges::resolvePreCamberOffsets ", used);
            (*out[k])[i] = AiPoint2D(pairs[k][0].m_value, pairs[k][1].m_value);
        }
    }
}

AiPoint2D BIBridges::centOffset(int row) const {
    // A row outside the list, or a list not yet filled, gives a zero offset, with which the centre
    // is the face origin itself.
    return row >= 0 && row < static_cast<int>(m_centOffsets.size()) ? m_centOffsets[row] : AiPoint2D();
}

AiPoint2D BIBridges::pivotOffset(int row) const {
    return row >= 0 && row < static_cast<int>(m_pivotOffsets.size()) ? m_pivotOffsets[row] : AiPoint2D();
}

AiPoint3D BIBridges::faceDisplacement(int row, const SegmentSketch3D& segment, int face, BIAxis* axis,
                                      const TNCSSideAxis* side) const {
    // The row is not checked here; callers make sure that i + 1 is below m_count before they ask
    // for either face.
    const TNFormula* f = m_preCamber.m_rows[row].m_formula;
    // Each factor scales its own component: factor 0.5 with a formula value of 0.04 gives 0.02.
    const double dx = m_preCamber.m_factor[0].m_value * f[0].m_value;
    const double dy = m_preCamber.m_factor[1].m_value * f[1].m_value;
    const double dz = m_preCamber.m_factor[2].m_value * f[2].m_value;
    // Without an axis the components are taken as global ones, whatever system type is set.
    if (m_preCamber.m_typeSystem == BridgePreCamberSystem_Global || !axis)
        return AiPoint3D(dx, dy, dz);
    AiSys3D sys = axis->getSysAtStation(tnSegmentStation(segment, face), side);
    // With z set upright, dz acts vertically even where the axis is inclined.
    if (m_preCamber.m_typeSystem == BridgePreCamberSystem_LocAxPlan)
        sys.setDirZ(AiPoint3D(0.0, 0.0, 1.0));
    return sys.getDirX() * dx + sys.getDirY() * dy + sys.getDirZ() * dz;
}

// ---- apply -----------------------------------------------------------------------------------------------------

bool BIBridges::applyPreCamber(BIAxis* axis, const TNCSSideAxis* side) {
    // Works in three passes: record the systems of all segments, settle both final systems of
    // each, then move. The sketch changes only in the last pass, so a return of false leaves it as
    // it was. The formulas and the offsets per row must be resolved beforehand.
    std::vector<SegmentMove> moves;
    moves.reserve(static_cast<size_t>(tnCountSegments(m_bridgeSketch3D)));
    const bool complete =
        tnWalkSegments(m_bridgeSketch3D, [&](int, int, int i, SegGroupSketch3D&, SegmentSketch3D& segment) {
            if (i + 1 >= m_preCamber.m_count) {
                aiLogMessage(TNLogLevel_Error,
                             "Error: BIBridges::buildTNOBridge preCamber iPrecamSeg >= m_preCamber.m_count");
                return false;
            }
            SegmentMove m;
            // The pointer leads into the sketch, so its segments must stay in place until the last
            // pass is through.
            m.segment = &segment;
            for (int f = 0; f < 2; ++f) {
                m.disp[f] = faceDisplacement(i + f, segment, f, axis, side);
                m.offset[f] = centOffset(i + f);
                m.unmoved[f] = segment.m_faceSys[f];
                // The centre is kept undisplaced beside `moved`, since chordRotation wants the old
                // place and the displacement separately.
                m.centre[f] = atOffset(m.unmoved[f], m.offset[f]);
                m.moved[f] = m.centre[f];
                m.moved[f].m_origin += m.disp[f];
            }
            moves.push_back(m);
            return true;
        });
    if (!complete)
        return false;
    if (moves.empty())
        return false;
    // The first and last face of the bridge have no neighbour and follow their own segment. With a
    // single segment this settles both faces and the loop below does not run.
    setFreeFace(moves.front(), 0);
    setFreeFace(moves.back(), 1);
    for (size_t i = 0; i + 1 < moves.size(); ++i) {
        SegmentMove& a = moves[i];
        SegmentMove& b = moves[i + 1];
        // The gap is measured between the undisplaced face origins. Faces 0.08 m apart each take
        // the turn of their own segment; faces 0.02 m apart share one.
        if (a.unmoved[1].m_origin.distanceTo(b.unmoved[0].m_origin) > kJointGap) {
            setFreeFace(a, 1);
            setFreeFace(b, 0);
            continue;
        }
        AiRotator r;
        // A face with flag 1 imposes the chord of its own segment on the joint, and a's end goes
        // before b's start if both have it. With neither, the chord runs from a's start to b's
        // end, so the joint takes a turn between those of its two segments.
        if (a.segment->m_faceFlag[1] == 1)
            r = chordRotation(a.centre[0], a.disp[0], a.centre[1], a.disp[1]);
        else if (b.segment->m_faceFlag[0] == 1)
            r = chordRotation(b.centre[0], b.disp[0], b.centre[1], b.disp[1]);
        else
            r = chordRotation(a.centre[0], a.disp[0], b.centre[1], b.disp[1]);
        // Both sides get the same rotation, so faces that were parallel before stay parallel.
        setFinal(a, 1, r);
        setFinal(b, 0, r);
    }
    // The start face of a segment is settled one step earlier than its end face, so moving has to
    // wait until the loop is through.
    for (SegmentMove& m : moves)
        moveSegment(m);
    return true;
}

bool BIBridges::applyPreCamberTranslation(BIAxis* axis, const TNCSSideAxis* side) {
    // Here check and move share one walk, so a table that is too short stops it with the earlier
    // segments already moved. Face directions are kept and centre offsets play no part.
    return tnWalkSegments(m_bridgeSketch3D, [&](int, int, int i, SegGroupSketch3D&, SegmentSketch3D& seg) {
        if (i + 1 >= m_preCamber.m_count) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BIBridges::buildTNOBridge preCamber preCamSegIndex >= m_preCamber.m_count");
            return false;
        }
        const AiPoint3D d[2] = {faceDisplacement(i, seg, 0, axis, side), faceDisplacement(i + 1, seg, 1, axis, side)};
        // Copied before the origins move; both the shift and the topology hints below need the old
        // systems.
        const AiSys3D unmoved[2] = {seg.m_faceSys[0], seg.m_faceSys[1]};
        LinearShiftMap shift;
        shift.set(d[0], d[1], unmoved[0].m_origin, unmoved[1].m_origin);
        for (int f = 0; f < 2; ++f) {
            seg.m_faceSys[f].m_origin += d[f];
            if (seg.m_faceFlag[f] == 1)
                seg.m_bulkPoint[f] += d[f];
        }
        for (int j = 0; j < seg.m_countSubSegs; ++j) {
            SubSegSketch3D& sub = seg.m_subSegs[j];
            for (int f = 0; f < 2; ++f) {
                // Held in a local because mapSubSegFace moves the face point it was computed from.
                const AiPoint3D disp = shift.shiftAt(sub.m_facePoint[f]);
                sub.m_preCamberVec[f] = disp;
                mapSubSegFace(sub, f, [&](const AiPoint3D& p) { return p + disp; });
            }
        }
        for (int f = 0; f < 2; ++f)
            mapList(seg.m_topoHints[f], [&](const AiPoint3D& p) { return mapPoint(unmoved[f], seg.m_faceSys[f], p); });
        return true;
    });
}

// ---- joint rotation --------------------------------------------------------------------------------------------

void rotateJointFace(SegmentSketch3D* segment, int face, const AiSys3D& s, const AiSys3D& s2,
                     const AiPoint2D& centOffset) {
    SegmentSketch3D& seg = *segment;
    // s and s2 are the caller's systems before and after the turn and must not refer to the
    // segment's own face system, which is mapped below while `map` is still in use.
    auto map = [&](const AiPoint3D& p) { return mapPoint(s, s2, p); };
    if (seg.m_faceFlag[face] == 1) {
        seg.m_bulkPoint[face] = map(seg.m_bulkPoint[face]);
        seg.m_bulkDir[face] = turnDirection(s, s2, seg.m_bulkDir[face]);
    }
    mapList(seg.m_topoHints[face], map);
    mapSystem(s, s2, seg.m_faceSys[face]);
    if (seg.m_countSubSegs < 1)
        return;
    // Of the sub-segments only the one touching this joint follows the full map; its other face
    // stays where it is.
    mapSubSegFace(seg.m_subSegs[face == SketchFace_Start ? 0 : seg.m_countSubSegs - 1], face, map);
    if (seg.m_countSubSegs < 2)
        return;
    const bool start = seg.m_faceFlag[0] == 1;
    const bool end = seg.m_faceFlag[1] == 1;
    // Inner faces follow just one of the two joints, otherwise both turns would add up on them. If
    // only one face has flag 1, that one governs; with both or neither it is the start.
    const int governing = (start != end) ? (end ? SketchFace_End : SketchFace_Start) : SketchFace_Start;
    if (face != governing)
        return;
    for (int j = 0; j + 1 < seg.m_countSubSegs; ++j) {
        AiSys3D from = s;
        // The pivot is the inner face's own centre: its face point plus the centre offset along
        // the directions before the turn.
        from.m_origin =
            seg.m_subSegs[j].m_facePoint[SketchFace_End] + s.getDirY() * centOffset.x + s.getDirZ() * centOffset.y;
        AiSys3D to = s2;
        // With one origin for both systems the map is a pure turn about that centre, so the inner
        // face does not travel to the joint.
        to.m_origin = from.m_origin;
        auto inner = [&](const AiPoint3D& p) { return mapPoint(from, to, p); };
        // The end of one sub-segment and the start of the next go through the same map, whose
        // pivot was fixed before either changed, so they stay together.
        mapSubSegFace(seg.m_subSegs[j], SketchFace_End, inner);
        mapSubSegFace(seg.m_subSegs[j + 1], SketchFace_Start, inner);
    }
}

void tnRotateSegmentSketch(SegmentSketch3D* segment, const AiSys3D* p, const AiSys3D* r, double s0, double s1) {
    SegmentSketch3D& seg = *segment;
    // Flagged bulk data, hints and face systems belong to one face and follow that face's turn
    // alone, p[f] being the system before and r[f] the one after. Only what lies along the segment
    // is blended.
    for (int f = 0; f < 2; ++f) {
        if (seg.m_faceFlag[f] == 1) {
            seg.m_bulkPoint[f] = mapPoint(p[f], r[f], seg.m_bulkPoint[f]);
            seg.m_bulkDir[f] = turnDirection(p[f], r[f], seg.m_bulkDir[f]);
        }
        mapList(seg.m_topoHints[f], [&](const AiPoint3D& q) { return mapPoint(p[f], r[f], q); });
        mapSystem(p[f], r[f], seg.m_faceSys[f]);
    }
    auto blend = [&](double t) {
        // t is captured by value because the returned function is used after blend has ended.
        return [&p, &r, t](const AiPoint3D& q) {
            AiPoint3D out;
            out.setInterpolated(mapPoint(p[0], r[0], q), mapPoint(p[1], r[1], q), t);
            return out;
        };
    };
    const double span = s1 - s0;
    for (int j = 0; j < seg.m_countSubSegs; ++j)
        for (int f = 0; f < 2; ++f) {
            // The weight is the face's place along the segment: with s0 = 10 and s1 = 14, a face
            // at station 11 gets 0.25. A span too short to divide by, or a negative one, gives
            // 0.5.
            const double t = span < kMinStationSpan ? 0.5 : (seg.m_subSegs[j].m_station[f] - s0) / span;
            mapSubSegFace(seg.m_subSegs[j], f, blend(t));
        }
    // These items are not weighted by a station, so they get the mean of the two face maps.
    mapList(seg.m_preCamberGlobalItems[0], blend(0.5));
    mapList(seg.m_preCamberGlobalItems[1], blend(0.5));
}

void BIBridges::makeJointRotate() {
    tnWalkSegments(m_bridgeSketch3D, [&](int, int, int i, SegGroupSketch3D&, SegmentSketch3D& seg) {
        if (i + 1 >= m_preCamber.m_count) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BIBridges::makeJointRotate preCamber iPrecamSeg >= m_preCamber.m_count");
            return false;
        }
        for (int f = 0; f < 2; ++f) {
            AiPoint2D turn;
            if (!m_preCamber.m_rows[i + f].jointRotation(&turn))
                continue;
            // Taken from the face system as it is now, so the turn is about the centre point and
            // comes on top of any displacement already applied.
            const AiSys3D s = atOffset(seg.m_faceSys[f], centOffset(i + f));
            AiSys3D s2 = s;
            // The order matters: turns about two axes do not commute, so swapping these calls
            // changes the face whenever both angles are set.
            s2.rotateAroundY(turn.x);
            s2.rotateAroundZ(turn.y);
            rotateJointFace(&seg, f, s, s2, centOffset(i + f));
        }
        seg.m_pivot[0] = pivotOffset(i);
        seg.m_pivot[1] = pivotOffset(i + 1);
        AiSys3D p[2];
        AiSys3D r[2];
        bool turned = false;
        for (int f = 0; f < 2; ++f) {
            const double rot = m_preCamber.m_rows[i + f].m_formula[3].m_value;
            AiSys3D pivot[2];
            // Built after the joint turns, so the longitudinal rotation works on the turned face
            // system.
            aiMakePivotSystems(pivot, seg.m_faceSys[f], seg.m_pivot[f], rot);
            p[f] = pivot[0];
            r[f] = pivot[1];
            // Added before tnRotateSegmentSketch runs, so the point is mapped with the other
            // hints. A further call of makeJointRotate would append another one.
            seg.m_topoHints[f].append(AiNamedPoint3D(p[f].m_origin, AIString("PCRotCent")));
            seg.m_rotAngle[f] = rot;
            turned = turned || std::fabs(rot) > kMinTurn;
        }
        // One rotated face is enough to send the whole segment through the blend. With neither
        // above the limit the geometry stays, but pivot, angle and hint are recorded all the same.
        if (turned)
            tnRotateSegmentSketch(&seg, p, r, tnSegmentStation(seg, SketchFace_Start),
                                  tnSegmentStation(seg, SketchFace_End));
        return true;
    });
}
