/*
 * Turns tendons, given as lists of named points, into 3D polylines in a group or bridge sketch.
 * Both builds take the same path: locatePoints resolves the names through a hash index, a record
 * per tendon holds the computed geometry, and appendChain stores the resulting course. External
 * tendons are straight legs with circular arcs at interior points; their stations must be set
 * before calcDeviation runs, and externChain then strings the points together. Internal tendons
 * are two sets of cubic splines, plan and elevation, over one shared plan length, and sampleChain
 * reads both at the same stations. Errors are logged and counted, so one bad tendon does not stop
 * the rest.
 */
#include "bridge/tn_tendongeom.h"

#include "model/ai_ownedarray.h"
#include "bridge/tn_tendon.h"
#include "model/tn_log.h"

#include <algorithm>
#include <cmath>

namespace {

// Cosine of about 0.1 degree: legs closer to straight than this need no arc.
const double kCosMax = 0.9999984769;
// Legs and radii below this count as none (metres).
const double kMinLength = 1e-10;
const double kMinRadius = 1e-10;
// Deviator points 1..36 sample the curved range; 0 and 37 lie just outside it on the legs.
const int kArcSamples = 36;
// 36 samples plus the two lead points give 38 entries, indexes 0 to 37.
const int kDeviatorPoints = kArcSamples + 2;
// How far outside the curved range the first and last deviator points lie, as a part of the rest of the leg.
const double kDeviatorLead = 0.001;
// Where the chain of an external tendon leaves and reaches a point, as parts of the straight between them.
const double kChainLeave = 0.01;
const double kChainReach = 0.99;
// Samples of an internal tendon per interval between two points.
const int kChainSteps = 32;

AiPoint2D planOf(const AiPoint3D& p) {
    return AiPoint2D(p.x, p.y);
}

AiPoint2D unit2D(AiPoint2D v) {
    v.normalize();
    return v;
}

AiPoint3D unit3D(AiPoint3D v) {
    aiNormalize3D(v);
    return v;
}

// acos of a cosine that rounding may have pushed just outside -1..1.
double safeAcos(double c) {
    return std::acos(std::max(-1.0, std::min(1.0, c)));
}

// One NaN or infinite coordinate is enough to reject the point.
bool isFinite(const AiPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The unit vector across a + b, turned to point into the bend from leg a to leg b.
AiPoint2D inwardNormal(const AiPoint2D& a, const AiPoint2D& b) {
    AiPoint2D w;
    w.setPerpLeft(a + b);
    w.normalize();
    // The inward side is the one facing back against the incoming leg. For a = (1, 0) and b = (0,
    // 1) the left perpendicular of (1, 1) is (-0.71, 0.71); its product with a is negative, so it
    // stays and points to the inside of the left turn. A right turn gives a positive product and
    // is flipped. For straight legs the product is 0 and the left side stays.
    if (w.dot(a) > 0.0)
        w.negate();
    return w;
}

// A negative segment marks a location that no point has filled yet; locatePoints relies on it to
// take the first found point as both ends of the range.
bool isUnset(const TNTendonLocation& location) {
    return location.m_segment < 0;
}

// The search of one build: in the group sketch when given, else in the bridge sketch, each through an index
// made once.
class PointFinder {
public:
    PointFinder(SegGroupSketch3D* group, BridgeSketch3D* bridge) : m_group(group), m_bridge(bridge) {
        // The group wins when both sketches are given, and only the index that find will use is
        // built. Building it here means the tendons of one build share it instead of scanning the
        // sketch per point.
        if (group)
            m_groupIndex.reset(new TNSketchTPIndex(*group));
        else if (bridge)
            m_bridgeIndex.reset(new TNBridgeTPIndex(*bridge));
    }

    bool find(const AiTendonPt& point, AiPoint3D& position, TNTendonLocation& location, const SubSegSketch3D** sub) {
        // The offset is passed on unchanged; findInGroup applies it along the x direction of the
        // face the point lies on.
        const double offset = point.m_offset.m_value;
        if (m_group)
            return tnGetSketchTPInGroup(position, location, point, *m_group, offset, sub, m_groupIndex.get());
        if (m_bridge)
            return tnGetSketchTPInBridge(position, location, point, *m_bridge, offset, sub, m_bridgeIndex.get());
        aiLogMessage(TNLogLevel_Error, "getSketchTP neither group or bridge defined!");
        return false;
    }

private:
    SegGroupSketch3D* m_group;
    BridgeSketch3D* m_bridge;
    std::unique_ptr<TNSketchTPIndex> m_groupIndex;
    std::unique_ptr<TNBridgeTPIndex> m_bridgeIndex;
};

// Result of one point lookup. The sub-segment pointer refers into the sketch and is needed later
// for prescribed tangent directions; it stays null for a point that was not found.
struct LocatedPoint {
    LocatedPoint() : m_found(false), m_sub(nullptr) {}

    AiPoint3D m_pos; // (0,0,0) when not found
    bool m_found;
    const SubSegSketch3D* m_sub;
};

// Looks every point of the tendon up and widens the first and last location; returns the points not found.
int locatePoints(const AiTendon& tendon, PointFinder& finder, std::vector<LocatedPoint>& out, TNTendonLocation& first,
                 TNTendonLocation& last) {
    // The caller reuses this vector from tendon to tendon, so it is refilled with defaults to keep
    // results of the previous tendon out.
    out.assign(static_cast<size_t>(tendon.m_count), LocatedPoint());
    int errors = 0;
    for (int i = 0; i < tendon.m_count; ++i) {
        const AiTendonPt& point = tendon.m_points[i];
        LocatedPoint& located = out[static_cast<size_t>(i)];
        TNTendonLocation location;
        located.m_found = finder.find(point, located.m_pos, location, &located.m_sub);
        if (located.m_found && !isFinite(located.m_pos)) {
            // an offset beyond all measure: the point counts as not found rather than spreading NaN
            aiLogMessage(TNLogLevel_Error, "Error: tendon %s point %s has no finite position", tendon.m_name.text(),
                         point.m_name.text());
            // The lookup has already written a position and a sub-segment, so the whole entry is
            // reset. The continue also keeps this location out of the first and last range.
            located = LocatedPoint();
            ++errors;
            continue;
        }
        if (!located.m_found) {
            located = LocatedPoint();
            aiLogMessage(TNLogLevel_Error, "Error: buildSketch3DTendonsExtern tendon %s unknown point %s",
                         tendon.m_name.text(), point.m_name.text());
            ++errors;
            continue;
        }
        // Keeps the smallest location seen, in the order defined by the location's own comparison,
        // whatever order the points are listed in. The test below keeps the largest in the same
        // way.
        if (isUnset(first) || !(first < location))
            first = location;
        if (isUnset(last) || location > last)
            last = location;
    }
    return errors;
}

// The plan lengths from the first point.
void planStations(const std::vector<AiPoint3D>& points, std::vector<double>& stations) {
    // Height does not count: from (0, 0, 0) to (3, 4, 10) the station grows by 5. Two points above
    // each other therefore share a station, which calcDeviation rejects as a leg too short.
    stations.assign(points.size(), 0.0);
    for (size_t i = 1; i < points.size(); ++i)
        stations[i] = stations[i - 1] + planOf(points[i]).distanceTo(planOf(points[i - 1]));
}

// With both sketches given the chains go to the bridge, although PointFinder then looks the points
// up in the group. Null means there is nowhere to store them, which the builds count as one error.
AiNamedChain3DList* chainListOf(SegGroupSketch3D* group, BridgeSketch3D* bridge) {
    if (bridge)
        return &bridge->m_polylines;
    return group ? &group->m_polylines : nullptr;
}

// Appends the tendon's chain. A course that is not finite everywhere is left without points (1 error).
int appendChain(AiNamedChain3DList& chains, const AIString& name, const AIString& propName, int external,
                const AiPoint3DList& points, const AiNamedPoint3DList& namedPoints, const TNTendonLocation& first,
                const TNTendonLocation& last) {
    // The chain is appended and filled with its names and faces before the course is checked, so a
    // rejected course still leaves an entry, one without points.
    AiNamedChain3D* chain = chains.appendNew();
    chain->m_name = name;
    chain->m_tendonProp = propName;
    chain->m_external = external;
    chain->m_namedPoints = namedPoints;
    chain->m_startFace = first;
    chain->m_endFace = last;
    for (const AiPoint3D& p : points) {
        if (!isFinite(p)) {
            aiLogMessage(TNLogLevel_Error, "Error: tendon %s has a course that is not finite", name.text());
            return 1;
        }
    }
    chain->m_chain.setFromPointList(points);
    return 0;
}

AiPoint2D rotated(const AiPoint2D& v, double angle) {
    AiPoint2D r;
    r.setRotated(v, angle);
    return r;
}

// The pieces of one spline array: a piece ends at an interior break point or the last point, and the next one
// starts there. `tangentAt` gives a prescribed tangent or false.
template <class PointAt, class IsBreak, class TangentAt>
void buildPieces(AiSplineArray& array, const std::vector<double>& stations, PointAt pointAt, IsBreak isBreak,
                 TangentAt tangentAt) {
    // With five points and a break at index 2 the pieces cover points 0 to 2 and 2 to 4. The array
    // must already have been resized to the number of interior breaks plus one.
    const int n = static_cast<int>(stations.size());
    AiPoint2DList points;
    std::vector<double> params;
    int first = 0;
    int piece = 0;
    for (int i = 0; i < n; ++i) {
        points.append(pointAt(i));
        params.push_back(stations[static_cast<size_t>(i)]);
        // The first and last points never split the array, even if marked as breaks; the last one
        // closes the final piece.
        if (i < n - 1 && !(i > 0 && isBreak(i)))
            continue;
        AiPoint2D start, end;
        // The tangent at a break is asked for twice, as the end of one piece and as the start of
        // the next. Both get the same direction, so the curve runs through a prescribed tangent
        // without a kink.
        const bool hasStart = tangentAt(first, start);
        const bool hasEnd = tangentAt(i, end);
        // The bound guards the array should the break test and the caller's piece count ever
        // disagree; surplus pieces are then left out.
        if (piece < array.m_count)
            array.m_pieces[piece++].build(points, params.data(), hasStart ? &start : nullptr, hasEnd ? &end : nullptr);
        points.clear();
        params.clear();
        // The break point is put in again, with the same station, so that neighbouring pieces
        // share it and leave no gap.
        points.append(pointAt(i));
        params.push_back(stations[static_cast<size_t>(i)]);
        first = i;
    }
}

// The direction a prescribed tangent follows: the sub-segment's axis, or its named point pair.
int tangentDirection(const SubSegSketch3D* sub, const AIString& pairName, AiPoint3D& direction) {
    // The sub-segment is null when the point itself was not found, so such a point adds an error
    // here on top of the one from locatePoints.
    if (!sub) {
        aiLogMessage(TNLogLevel_Error, "getTangentVec !crossSecSketch3D");
        return 1;
    }
    if (pairName.isBlank()) {
        // Without a pair name the direction runs from the start face point to the end face point
        // of the sub-segment. It is not normalized here; the caller does that after projecting it.
        direction = sub->m_facePoint[SketchFace_End] - sub->m_facePoint[SketchFace_Start];
        return 0;
    }
    const AiNamedLine3D* pair = sub->findLine(pairName);
    if (!pair) {
        aiLogMessage(TNLogLevel_Error, "getTangentVec unknown point '%s'", pairName.text());
        return 1;
    }
    direction = pair->m_end - pair->m_start;
    return 0;
}

// The external tendon's stations, deviators and overlap check; returns the errors.
int buildExternGeometry(AiTendonExternGeom3D& record, const AiTendon& tendon) {
    std::vector<AiPoint3D> positions;
    for (const AiTendonExternPt3D& p : record.m_points)
        positions.push_back(p.m_pos);
    std::vector<double> stations;
    planStations(positions, stations);
    const int n = static_cast<int>(record.m_points.size());
    for (int i = 0; i < n; ++i) {
        AiTendonExternPt3D& p = record.m_points[static_cast<size_t>(i)];
        // All ranges start collapsed onto the point's own station. A point that gets no arc keeps
        // this zero-length range, which the overlap check below and placeElevationArc both depend
        // on.
        p.m_station = p.m_curveStart = p.m_curveEnd = stations[static_cast<size_t>(i)];
        p.m_pvStart = p.m_pvEnd = p.m_evStart = p.m_evEnd = p.m_station;
    }
    int errors = 0;
    for (int i = 1; i < n - 1; ++i)
        errors += AiTendonExternGeom3D::calcDeviation(record, i, tendon.m_points[i]);
    for (int k = 0; k + 1 < n; ++k) {
        const AiTendonExternPt3D& a = record.m_points[static_cast<size_t>(k)];
        const AiTendonExternPt3D& b = record.m_points[static_cast<size_t>(k + 1)];
        // Neighbours at stations 10 and 12 with tangent lengths of 1.5 give 11.5 > 10.5 and
        // overlap. The end points have zero-length ranges, so an arc reaching past the first or
        // last point is caught too. Ranges that just touch are accepted.
        if (a.m_curveEnd > b.m_curveStart) {
            aiLogMessage(TNLogLevel_Error, "Error: buildSketch3DTendonsExtern tendon %s deviators at %s and %s overlap",
                         tendon.m_name.text(), a.m_name.text(), b.m_name.text());
            ++errors;
        }
    }
    record.m_valid = errors == 0 ? 1 : 0;
    return errors;
}

// First point; then per point the 1% and 99% points of the straight from the last point put in, and its
// deviator points or the point itself.
void externChain(const AiTendonExternGeom3D& record, AiPoint3DList& out) {
    if (record.m_points.empty())
        return;
    // `last` is the end of what has been output so far, and the next straight starts there. Three
    // points without deviators give 1 + 3 + 3 = 7 chain points; with a 38-point deviator at the
    // middle one it is 1 + 40 + 3 = 44.
    AiPoint3D last = record.m_points[0].m_pos;
    out.append(last);
    for (size_t k = 1; k < record.m_points.size(); ++k) {
        const AiTendonExternPt3D& p = record.m_points[k];
        // The straight runs to the first deviator point when there is one. The named point itself
        // is then not put in, because the arc cuts the corner in front of it.
        const AiPoint3D target = p.m_deviator.empty() ? p.m_pos : p.m_deviator.front();
        AiPoint3D between;
        between.setInterpolated(last, target, kChainLeave);
        out.append(between);
        between.setInterpolated(last, target, kChainReach);
        out.append(between);
        if (p.m_deviator.empty()) {
            out.append(p.m_pos);
            last = p.m_pos;
            continue;
        }
        for (const AiPoint3D& d : p.m_deviator)
            out.append(d);
        last = p.m_deviator.back();
    }
}

AiNamedPoint3DList namedPointsOf(const AiTendonExternGeom3D& record) {
    AiNamedPoint3DList list;
    for (const AiTendonExternPt3D& p : record.m_points)
        list.append(AiNamedPoint3D(p.m_pos, p.m_name));
    return list;
}

} // namespace

// --- AiSplineArray

void AiSplineArray::resize(int n) {
    aiReallocItems(m_pieces, m_count, n);
}

// An array without pieces counts as not built, and one failed piece spoils the whole array.
bool AiSplineArray::isBuilt() const {
    if (m_count <= 0)
        return false;
    for (int i = 0; i < m_count; ++i)
        if (m_pieces[i].getState() != AiCubeSpline_Valid)
            return false;
    return true;
}

AiPoint2D AiSplineArray::evaluate(double station) const {
    if (m_count <= 0)
        return AiPoint2D();
    // getLastParam is 0 for a piece that is not built
    int use = m_count - 1;
    // With pieces ending at 10, 20 and 30, station 5 uses piece 0, station 10 already uses piece
    // 1, and 25 uses piece 2. A station beyond the end stays with the last piece.
    if (station < m_pieces[0].getLastParam()) {
        use = 0;
    } else {
        // The last piece is left out of the search because it is the default when no earlier one
        // reaches past the station.
        for (int i = 1; i <= m_count - 2; ++i) {
            if (m_pieces[i].getLastParam() > station) {
                use = i;
                break;
            }
        }
    }
    return m_pieces[use].getPoint(station);
}

// --- point lookup

TNSketchTPIndex::TNSketchTPIndex(const SegGroupSketch3D& sketch) : m_sketch(sketch), m_mask(0) {
    // Only points of the last kind are indexed; names that occur only among other kinds are not
    // found.
    const int tp = SketchPointKindCount - 1;
    size_t count = 0;
    for (int s = 0; s < sketch.m_maxSegment; ++s)
        for (int u = 0; u < sketch.m_segmentSketches[s].m_countSubSegs; ++u)
            for (int f = SketchFace_Start; f <= SketchFace_End; ++f)
                count += static_cast<size_t>(sketch.m_segmentSketches[s].m_subSegs[u].m_facePoints[f][tp].count());
    // The size is a power of two so that masking can replace a division, and at least twice the
    // point count, so at least half of the slots stay free. Twenty points need 40 and get 64
    // slots, with a mask of 63.
    size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    // A null point pointer marks a free slot. The used slots point into the sketch's own point
    // lists, so the sketch must outlive the index and its lists must not change meanwhile.
    m_slots.assign(size, TNSketchTPRef{0, 0, 0, nullptr});
    m_mask = size - 1;
    for (int s = 0; s < sketch.m_maxSegment; ++s) {
        const SegmentSketch3D& segment = sketch.m_segmentSketches[s];
        for (int u = 0; u < segment.m_countSubSegs; ++u) {
            for (int f = SketchFace_Start; f <= SketchFace_End; ++f) {
                for (const AiNamedPoint3D& p : segment.m_subSegs[u].m_facePoints[f][tp]) {
                    // an empty name never matches; the first point of a name stays
                    if (p.m_name.isEmpty())
                        continue;
                    TNSketchTPRef& slot = m_slots[slotOf(p.m_name)];
                    if (!slot.m_point)
                        slot = TNSketchTPRef{s, u, f, &p};
                }
            }
        }
    }
}

// Returns the slot that holds the name or, if it is absent, the free slot where it would go. The
// constructor and find share this, so both follow the same probe path.
size_t TNSketchTPIndex::slotOf(const AIString& name) const {
    // FNV-1a over the name's bytes
    size_t hash = 14695981039346656037ull;
    for (int i = 0; i < name.getLength(); ++i)
        hash = (hash ^ static_cast<unsigned char>(name.charAt(i))) * 1099511628211ull;
    size_t slot = hash & m_mask;
    // Steps on past slots taken by other names and wraps at the end of the table. The loop ends
    // because the table is never full.
    while (m_slots[slot].m_point && !(m_slots[slot].m_point->m_name == name))
        slot = (slot + 1) & m_mask;
    return slot;
}

const TNSketchTPRef* TNSketchTPIndex::find(const AIString& name) const {
    if (name.isBlank())
        return nullptr;
    // A slot without a point means that the name is not in the index.
    const TNSketchTPRef& slot = m_slots[slotOf(name)];
    return slot.m_point ? &slot : nullptr;
}

TNBridgeTPIndex::TNBridgeTPIndex(const BridgeSketch3D& sketch)
    : m_sketch(sketch), m_indexes(static_cast<size_t>(std::max(sketch.m_maxSegGroup, 0))) {
    // Groups without a name are left out and cannot be reached by a lookup. The point indexes are
    // not made here but when a group is first asked for.
    for (int g = 0; g < sketch.m_maxSegGroup; ++g)
        if (!sketch.m_segGroupSketches[g].m_name.isEmpty())
            m_groups.insertItem(sketch.m_segGroupSketches[g].m_name, g);
}

// Returns -1 for an empty or unknown name, which tnGetSketchTPInBridge treats as point not found.
int TNBridgeTPIndex::findGroup(const AIString& name) const {
    const int* g = name.isEmpty() ? nullptr : m_groups.getObjectByLabel(name);
    return g ? *g : -1;
}

const TNSketchTPIndex& TNBridgeTPIndex::group(int index) {
    // The vector gets its full length in the constructor and holds pointers, so a returned
    // reference stays valid while other groups are added. The index must be one that findGroup
    // returned; there is no range check.
    std::unique_ptr<TNSketchTPIndex>& slot = m_indexes[static_cast<size_t>(index)];
    if (!slot)
        slot.reset(new TNSketchTPIndex(m_sketch.m_segGroupSketches[index]));
    return *slot;
}

namespace {

bool findInGroup(AiPoint3D& position, TNTendonLocation& location, const AIString& name, const TNSketchTPIndex& index,
                 double offset, const SubSegSketch3D** subSeg) {
    // The outputs are written only after the name is found; on failure the caller's position and
    // location are left as they were.
    const TNSketchTPRef* ref = index.find(name);
    if (!ref)
        return false;
    const SegmentSketch3D& segment = index.sketch().m_segmentSketches[ref->m_segment];
    position = *ref->m_point;
    // NaN is not 0 either
    if (offset != 0.0)
        position += segment.m_faceSys[ref->m_face].getDirX() * offset;
    // The group is not set here, since a search within one group does not know its number;
    // tnGetSketchTPInBridge adds it.
    location.m_segment = ref->m_segment;
    location.m_subSeg = ref->m_subSeg;
    location.m_face = ref->m_face;
    if (subSeg)
        *subSeg = &segment.m_subSegs[ref->m_subSeg];
    return true;
}

} // namespace

bool tnGetSketchTPInGroup(AiPoint3D& position, TNTendonLocation& location, const AiTendonPt& point,
                          const SegGroupSketch3D& sketch, double offset, const SubSegSketch3D** subSeg,
                          const TNSketchTPIndex* index) {
    if (point.m_name.isBlank())
        return false;
    std::unique_ptr<TNSketchTPIndex> own;
    // An index made for another sketch is passed over and a temporary one is built, which scans
    // the whole sketch on each such call. Callers with many points should hand in a matching
    // index.
    if (!index || &index->sketch() != &sketch) {
        own.reset(new TNSketchTPIndex(sketch));
        index = own.get();
    }
    return findInGroup(position, location, point.m_name, *index, offset, subSeg);
}

bool tnGetSketchTPInBridge(AiPoint3D& position, TNTendonLocation& location, const AiTendonPt& point,
                           const BridgeSketch3D& sketch, double offset, const SubSegSketch3D** subSeg,
                           TNBridgeTPIndex* index) {
    // Works on a copy because the cut changes the string. In "G2|P5" the part before the bar names
    // the group and the rest names the point within it.
    AIString rest(point.m_name);
    AIString groupName;
    rest.cutUntilChar('|', &groupName);
    if (rest.isBlank())
        return false;
    std::unique_ptr<TNBridgeTPIndex> own;
    // A given index is used without comparing its sketch, so it must have been made from this same
    // bridge: the group numbers and points are read through it.
    if (!index) {
        own.reset(new TNBridgeTPIndex(sketch));
        index = own.get();
    }
    const int group = index->findGroup(groupName);
    if (group < 0)
        return false;
    if (!findInGroup(position, location, rest, index->group(group), offset, subSeg))
        return false;
    // Set only after the point was found, so a location with a group also has its segment,
    // sub-segment and face.
    location.m_group = group;
    return true;
}

// --- external tendons

AiTendonExternPt3D::AiTendonExternPt3D()
    : m_curveStart(0.0), m_curveEnd(0.0), m_pvStart(0.0), m_pvEnd(0.0), m_evStart(0.0), m_evEnd(0.0), m_station(0.0),
      m_hasPv(0), m_hasEv(0) {}

namespace {

// The two legs at one interior point. The pointers refer into the record's point vector, so they
// hold only as long as it is not resized, here for the length of one calcDeviation call.
struct Legs {
    const AiTendonExternPt3D* prev;
    const AiTendonExternPt3D* next;
    AiPoint2D s, b; // plan directions of the legs in and out
    AiPoint3D e, h; // their 3D directions
    double l1, l2;  // their plan lengths
};

// The plan arc of radius R: its tangent length T and range, and its centre on the bisector.
void placePlanArc(AiTendonExternPt3D& p, const Legs& legs, double radius) {
    // The tangent length is R tan(turn / 2). For R = 10 and a right-angled turn it is 10 * tan(45
    // degrees) = 10, so the arc starts 10 before the station and ends 10 after it.
    const double t = radius * std::tan(safeAcos(legs.s.dot(legs.b)) / 2.0);
    p.m_pvStart = p.m_curveStart = p.m_station - t;
    p.m_pvEnd = p.m_curveEnd = p.m_station + t;
    // The centre lies on the bisector at the hypotenuse of tangent length and radius; for T = R =
    // 10 that is 14.14 from the point.
    p.m_pvCentre = planOf(p.m_pos) + inwardNormal(legs.s, legs.b) * std::sqrt(t * t + radius * radius);
    p.m_hasPv = 1;
}

// The elevation arc of radius r in the vertical plane through the point along the mean plan direction.
void placeElevationArc(AiTendonExternPt3D& p, const Legs& legs, double radius) {
    const AiPoint2D n = inwardNormal(legs.s, legs.b);
    // Stored on the point because sampleDeviator rebuilds the same plane direction from it.
    p.m_n = n;
    // Perpendicular to the bisector, so level and along the mean plan course. It points forward in
    // a left bend and backward in a right one; this does no harm, as each projection below uses
    // the same t.
    const AiPoint2D t(n.y, -n.x);
    // (along t, z) of a point or leg direction
    auto inPlane = [&n](const AiPoint3D& v) { return AiPoint2D(v.x * n.y - v.y * n.x, v.z); };
    const AiPoint2D u = unit2D(inPlane(legs.e));
    const AiPoint2D v = unit2D(inPlane(legs.h));
    // Written with negations so that NaN also ends here without an arc. The second test demands
    // that both legs run the same way along t; otherwise no arc in this plane joins them.
    if (!(u.dot(v) < kCosMax) || !(u.x * v.x > 0.0))
        return;
    // Tangent length as in the plan arc, but measured along the inclined legs within the vertical
    // plane.
    const double c = radius * std::tan(safeAcos(u.dot(v)) / 2.0);
    const AiPoint2D da = inPlane(p.m_pos);
    const double e = da.distanceTo(inPlane(legs.prev->m_pos));
    const double f = inPlane(legs.next->m_pos).distanceTo(da);
    // Converts the inclined tangent length into plan stations by its share of the leg. With c =
    // 2.5 on an in-plane leg of 12.5 and a plan length of 10, the arc starts 2 before the station.
    p.m_evStart = p.m_station - c / std::max(e, kMinLength) * legs.l1;
    p.m_evEnd = p.m_station + c / std::max(f, kMinLength) * legs.l2;
    // The curved range becomes the union of both arcs. placePlanArc assigns the range outright, so
    // it has to run before this function.
    p.m_curveStart = std::min(p.m_curveStart, p.m_evStart);
    p.m_curveEnd = std::max(p.m_curveEnd, p.m_evEnd);
    const AiPoint2D m = inwardNormal(u, v);
    // Turns the inward direction from plane coordinates (along t, height) back into 3D.
    const AiPoint3D towardsCentre = unit3D(AiPoint3D(m.x * t.x, m.x * t.y, m.y));
    p.m_evCentre = p.m_pos + towardsCentre * std::sqrt(c * c + radius * radius);
    p.m_hasEv = 1;
}

// The straight course at a station: on the leg in before the point, on the leg out after it.
AiPoint3D legPoint(const AiTendonExternPt3D& p, const Legs& legs, double q) {
    AiPoint3D out;
    // At the station itself the second branch gives a fraction of 0 and so the point itself.
    // Division by the leg lengths is possible because calcDeviation has already turned away short
    // legs.
    if (q < p.m_station)
        out.setInterpolated(p.m_pos, legs.prev->m_pos, (p.m_station - q) / legs.l1);
    else
        out.setInterpolated(p.m_pos, legs.next->m_pos, (q - p.m_station) / legs.l2);
    return out;
}

// Samples the curved range; returns the samples that missed the elevation arc.
int sampleDeviator(AiTendonExternPt3D& p, const Legs& legs, double bigR, double r) {
    const double a = p.m_curveStart;
    const double b = p.m_curveEnd;
    const AiPoint2D t(p.m_n.y, -p.m_n.x);
    int errors = 0;
    p.m_deviator.assign(kDeviatorPoints, AiPoint3D());
    for (int i = 0; i < kArcSamples; ++i) {
        // The samples include both ends: i = 0 lies at the start, i = 35 at the end, so a range of
        // 7 is sampled every 0.2.
        const double q = a + i / static_cast<double>(kArcSamples - 1) * (b - a);
        AiPoint3D x = legPoint(p, legs, q);
        // Outside the plan arc, which may be the shorter of the two, the sample stays on the
        // straight leg. At the arc's ends leg and circle meet, so those samples need no move.
        if (p.m_hasPv && q > p.m_pvStart && q < p.m_pvEnd) {
            const AiPoint2D d = planOf(x) - p.m_pvCentre;
            // Moves the sample radially from the centre onto the circle. The lower bound on the
            // distance prevents a division by zero for a sample at the centre.
            const AiPoint2D onCircle = p.m_pvCentre + d * (bigR / std::max(std::hypot(d.x, d.y), 1e-30));
            x.x = onCircle.x;
            x.y = onCircle.y;
        }
        if (p.m_hasEv && q > p.m_evStart && q < p.m_evEnd) {
            const AiPoint3D d = p.m_evCentre - x;
            // The distance to the centre along t, taken after the plan arc has moved x and y. The
            // order matters: the height has to belong to the final plan position.
            const double j = d.x * t.x + d.y * t.y;
            // No point of the circle lies this far out, so the sample keeps the height of the
            // straight leg and is counted as an error.
            if (std::fabs(j) > r) {
                ++errors;
            } else {
                const double root = std::sqrt(r * r - j * j);
                // Picks the half of the circle on the sample's side of the centre. With r = 5 and
                // j = 3 the root is 4; for a centre at height 10 below the sample the result is
                // 14, for one above it 6.
                x.z = p.m_evCentre.z < x.z ? p.m_evCentre.z + root : p.m_evCentre.z - root;
            }
        }
        // Shifted by one because entry 0 is kept for the lead point before the arc.
        p.m_deviator[static_cast<size_t>(i + 1)] = x;
    }
    // With the previous point at station 0 and the arc starting at 10, the first deviator point
    // lies at 9.99, still on the straight leg. The chain thus has its leg direction before the
    // curve starts.
    const double before = a - kDeviatorLead * (a - legs.prev->m_station);
    const double after = b + kDeviatorLead * (legs.next->m_station - b);
    p.m_deviator.front().setInterpolated(p.m_pos, legs.prev->m_pos, (p.m_station - before) / legs.l1);
    p.m_deviator.back().setInterpolated(p.m_pos, legs.next->m_pos, (after - p.m_station) / legs.l2);
    return errors;
}

void dropDeviator(AiTendonExternPt3D& p) {
    p.m_deviator.clear();
    p.m_hasPv = p.m_hasEv = 0;
    // Back to the collapsed ranges set by buildExternGeometry, so the overlap check sees a plain
    // point here.
    p.m_curveStart = p.m_curveEnd = p.m_pvStart = p.m_pvEnd = p.m_evStart = p.m_evEnd = p.m_station;
}

} // namespace

int AiTendonExternGeom3D::calcDeviation(AiTendonExternGeom3D& record, int i, const AiTendonPt& point) {
    const int n = static_cast<int>(record.m_points.size());
    if (i < 1 || i > n - 2) {
        aiLogMessage(TNLogLevel_Error, "Error: AiTendonExternGeom3D::calcDeviation tendon %s index %d not interior",
                     record.m_name.text(), i);
        return 1;
    }
    AiTendonExternPt3D& p = record.m_points[static_cast<size_t>(i)];
    Legs legs;
    legs.prev = &record.m_points[static_cast<size_t>(i - 1)];
    legs.next = &record.m_points[static_cast<size_t>(i + 1)];
    // The plan directions ignore height and the 3D ones below include it; the plan arc needs the
    // former, the straightness test and the elevation arc the latter.
    legs.s = unit2D(planOf(p.m_pos) - planOf(legs.prev->m_pos));
    legs.b = unit2D(planOf(legs.next->m_pos) - planOf(p.m_pos));
    legs.e = unit3D(p.m_pos - legs.prev->m_pos);
    legs.h = unit3D(legs.next->m_pos - p.m_pos);
    legs.l1 = p.m_station - legs.prev->m_station;
    legs.l2 = legs.next->m_station - p.m_station;
    // The negated comparison rejects NaN lengths as well. Lengths are measured in plan, so a
    // vertical leg fails here whatever its height.
    if (!(legs.l1 >= kMinLength) || !(legs.l2 >= kMinLength)) {
        aiLogMessage(TNLogLevel_Error, "Error: AiTendonExternGeom3D::calcDeviation tendon %s point %s leg too short",
                     record.m_name.text(), p.m_name.text());
        return 1;
    }
    const double bigR = point.m_pvRadiusVal.m_value;
    const double r = point.m_evRadiusVal.m_value;
    // Legs that are straight in space, or a point with neither radius, need no arc; this is a
    // normal result and not an error.
    if (legs.e.dot(legs.h) > kCosMax || (bigR < kMinRadius && r < kMinRadius))
        return 0;
    if (bigR > kMinRadius && legs.s.dot(legs.b) < kCosMax)
        placePlanArc(p, legs, bigR);
    if (r > kMinRadius) {
        // The bend in elevation is judged on the unrolled course, with plan length as the
        // horizontal axis, so a pure turn in plan does not count. Legs of plan length 10 that run
        // level and then drop by 10 give a cosine of 0.71 and call for an arc.
        const AiPoint2D in = unit2D(AiPoint2D(legs.l1, p.m_pos.z - legs.prev->m_pos.z));
        const AiPoint2D out = unit2D(AiPoint2D(legs.l2, legs.next->m_pos.z - p.m_pos.z));
        if (in.dot(out) < kCosMax)
            placeElevationArc(p, legs, r);
    }
    if (!p.m_hasPv && !p.m_hasEv)
        return 0;
    int errors = sampleDeviator(p, legs, bigR, r);
    if (errors > 0)
        aiLogMessage(TNLogLevel_Error,
                     "Error: AiTendonExternGeom3D::calcDeviation tendon %s point %s %d samples off the elevation arc",
                     record.m_name.text(), p.m_name.text(), errors);
    // Both range ends and all points are checked, since a very large radius can overflow in any of
    // them. The points have to be dropped before externChain copies them into the course.
    bool finite = std::isfinite(p.m_curveStart) && std::isfinite(p.m_curveEnd);
    for (const AiPoint3D& d : p.m_deviator)
        finite = finite && isFinite(d);
    if (!finite) {
        // radii too large for the legs' numbers: no deviator rather than points at infinity
        aiLogMessage(TNLogLevel_Error,
                     "Error: AiTendonExternGeom3D::calcDeviation tendon %s point %s no finite deviator",
                     record.m_name.text(), p.m_name.text());
        dropDeviator(p);
        ++errors;
    }
    return errors;
}

int AiTendonList::buildSketch3DTendonsExtern(SegGroupSketch3D* groupSketch, BridgeSketch3D* bridgeSketch) const {
    int errors = 0;
    PointFinder finder(groupSketch, bridgeSketch);
    std::vector<AiTendonExternGeom3D> records;
    std::vector<LocatedPoint> located;
    for (int t = 0; t < m_count; ++t) {
        const AiTendon& tendon = *m_tendons[t];
        // Such a tendon gets no record and therefore no chain, unlike one that fails later.
        if (tendon.m_count < 2) {
            aiLogMessage(TNLogLevel_Error, "Error: buildSketch3DTendonsExtern tendon %s countNumber(%d) < 2",
                         tendon.m_name.text(), tendon.m_count);
            ++errors;
            continue;
        }
        records.emplace_back();
        AiTendonExternGeom3D& record = records.back();
        record.m_name = tendon.m_name;
        record.m_tendonPropName = tendon.m_tendonPropName;
        const int missing = locatePoints(tendon, finder, located, record.m_first, record.m_last);
        errors += missing;
        record.m_points.resize(static_cast<size_t>(tendon.m_count));
        for (int i = 0; i < tendon.m_count; ++i) {
            record.m_points[static_cast<size_t>(i)].m_name = tendon.m_points[i].m_name;
            record.m_points[static_cast<size_t>(i)].m_pos = located[static_cast<size_t>(i)].m_pos;
        }
        // Points not found sit at (0, 0, 0), and arcs fitted to legs through there would mean
        // nothing, so the geometry is skipped. The record then keeps its points without deviators.
        if (missing == 0)
            errors += buildExternGeometry(record, tendon);
    }
    // The chains are appended after all records are computed; without a target sketch the whole
    // result is dropped and one more error is counted.
    AiNamedChain3DList* chains = chainListOf(groupSketch, bridgeSketch);
    if (!chains)
        return errors + 1;
    for (const AiTendonExternGeom3D& record : records) {
        AiPoint3DList points;
        externChain(record, points);
        errors += appendChain(*chains, record.m_name, record.m_tendonPropName, 1, points, namedPointsOf(record),
                              record.m_first, record.m_last);
    }
    return errors;
}

// --- internal tendons

int AiTendonInternGeom3D::calcEntireSpline(AiTendonInternGeom3D& record, const AiTendon& tendon,
                                           const AiPoint2D* planTangents, const AiPoint2D* elevationTangents) {
    const int n = tendon.m_count;
    // The points and both tangent arrays are indexed by the same i below, so the counts must agree
    // before anything is read.
    if (n != record.m_namedPoints.count()) {
        aiLogMessage(TNLogLevel_Error, "Error: AiTendonInternGeom3D::calcEntireSpline tendon %s count %d of %d points",
                     tendon.m_name.text(), n, record.m_namedPoints.count());
        return 1;
    }
    record.m_positions.clear();
    for (const AiNamedPoint3D& p : record.m_namedPoints)
        record.m_positions.push_back(p);
    planStations(record.m_positions, record.m_stations);
    int planPieces = 1;
    int elevationPieces = 1;
    // One piece more than there are interior breaks. The condition has to match the break test
    // handed to buildPieces, or pieces would be left unbuilt or points left out.
    for (int i = 1; i < n - 1; ++i) {
        planPieces += tendon.m_points[i].m_pvTang == 1 ? 1 : 0;
        elevationPieces += tendon.m_points[i].m_evTang == 1 ? 1 : 0;
    }
    record.m_cubeSplArrPV.resize(planPieces);
    record.m_cubeSplArrEV.resize(elevationPieces);
    const std::vector<AiPoint3D>& pos = record.m_positions;
    const std::vector<double>& st = record.m_stations;
    const AiTendonPt* points = tendon.m_points;
    buildPieces(
        record.m_cubeSplArrPV, st, [&](int i) { return planOf(pos[static_cast<size_t>(i)]); },
        [&](int i) { return points[i].m_pvTang == 1; },
        [&](int i, AiPoint2D& out) {
            // A point marked 1 splits the curve even if its angle value is not usable; the pieces
            // meeting there then simply get no prescribed tangent.
            if (points[i].m_pvTang != 1 || points[i].m_pvTangentVal.m_state != TNParam_Ok)
                return false;
            // The plan value is an angle in degrees by which the reference direction is turned.
            out = rotated(planTangents[i], points[i].m_pvTangentVal.m_value * AI_DEG_TO_RAD);
            return true;
        });
    buildPieces(
        record.m_cubeSplArrEV, st,
        [&](int i) { return AiPoint2D(st[static_cast<size_t>(i)], pos[static_cast<size_t>(i)].z); },
        [&](int i) { return points[i].m_evTang == 1; },
        [&](int i, AiPoint2D& out) {
            if (points[i].m_evTang != 1 || points[i].m_evTangentVal.m_state != TNParam_Ok)
                return false;
            // The elevation value is a slope in percent against the reference direction: 100 turns
            // it by 45 degrees, 10 by about 5.7 degrees.
            out = rotated(elevationTangents[i], std::atan(points[i].m_evTangentVal.m_value / 100.0));
            return true;
        });
    int errors = 0;
    // Both arrays are checked separately, so a tendon can count two errors here.
    if (!record.m_cubeSplArrPV.isBuilt()) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: AiTendonInternGeom3D::calcEntireSpline cubeSplArrPV not ok! (overlapping points?)");
        ++errors;
    }
    if (!record.m_cubeSplArrEV.isBuilt()) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: AiTendonInternGeom3D::calcEntireSpline cubeSplArrEV not ok! (overlapping points?)");
        ++errors;
    }
    return errors;
}

void AiTendonInternGeom3D::sampleChain(const AiTendonInternGeom3D& record, AiPoint3DList& out) {
    const std::vector<double>& st = record.m_stations;
    // A record whose splines were not built gives no points; its chain is then stored empty.
    if (!record.m_cubeSplArrPV.isBuilt() || !record.m_cubeSplArrEV.isBuilt() || st.size() < 2)
        return;
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        // Later intervals start at 1 because the previous one has already put in the shared point.
        // Three tendon points give 33 + 32 = 65 chain points.
        for (int j = i == 0 ? 0 : 1; j <= kChainSteps; ++j) {
            const double f = j / static_cast<double>(kChainSteps);
            // half a cosine wave, kept from flattening out completely at the points
            const double w = (0.5 - 0.5 * std::cos(f * AI_PI)) * 0.9 + f * 0.1;
            // Samples crowd near the tendon points: the first step covers about 0.5% of the
            // interval, where even spacing would take 3.1%. The middle sample has w = 0.5, and the
            // last one has w = 1 and lands on the next point.
            const double q = st[i] + w * (st[i + 1] - st[i]);
            const AiPoint2D plan = record.m_cubeSplArrPV.evaluate(q);
            out.append(AiPoint3D(plan.x, plan.y, record.m_cubeSplArrEV.evaluate(q).y));
        }
    }
}

int AiTendonList::buildSketch3DTendonsIntern(SegGroupSketch3D* groupSketch, BridgeSketch3D* bridgeSketch) const {
    int errors = 0;
    PointFinder finder(groupSketch, bridgeSketch);
    std::vector<std::unique_ptr<AiTendonInternGeom3D>> records;
    std::vector<LocatedPoint> located;
    for (int t = 0; t < m_count; ++t) {
        const AiTendon& tendon = *m_tendons[t];
        if (tendon.m_count < 2) {
            aiLogMessage(TNLogLevel_Error, "Error:buildSketch3DTendonsIntern tendon %s countNumber(%d) < 2",
                         tendon.m_name.text(), tendon.m_count);
            ++errors;
            continue;
        }
        records.emplace_back(new AiTendonInternGeom3D);
        AiTendonInternGeom3D& record = *records.back();
        record.m_name = tendon.m_name;
        record.m_tendonPropName = tendon.m_tendonPropName;
        // Counted per tendon, because any error of this tendon decides below whether its splines
        // are built.
        int tendonErrors = locatePoints(tendon, finder, located, record.m_first, record.m_last);
        const size_t n = static_cast<size_t>(tendon.m_count);
        std::vector<AiPoint2D> planTangents(n), elevationTangents(n);
        for (size_t i = 0; i < n; ++i) {
            const AiTendonPt& point = tendon.m_points[i];
            record.m_namedPoints.append(AiNamedPoint3D(located[i].m_pos, point.m_name));
            AiPoint3D d;
            // Each prescribed tangent without a direction counts one error, so a point that was
            // not found but prescribes both tangents adds three in all.
            if (point.m_pvTang == 1 && tangentDirection(located[i].m_sub, point.m_pvCp, d) == 0)
                planTangents[i] = unit2D(AiPoint2D(d.x, d.y));
            else
                tendonErrors += point.m_pvTang == 1 ? 1 : 0;
            if (point.m_evTang == 1 && tangentDirection(located[i].m_sub, point.m_evCp, d) == 0)
                elevationTangents[i] = unit2D(AiPoint2D(std::sqrt(d.x * d.x + d.y * d.y), d.z));
            else
                tendonErrors += point.m_evTang == 1 ? 1 : 0;
        }
        // With a missing point or direction the splines would run through (0, 0, 0) or start from
        // a zero tangent, so they are not built at all.
        if (tendonErrors == 0) {
            const int splineErrors =
                AiTendonInternGeom3D::calcEntireSpline(record, tendon, planTangents.data(), elevationTangents.data());
            record.m_valid = splineErrors == 0 ? 1 : 0;
            tendonErrors += splineErrors;
        }
        errors += tendonErrors;
    }
    AiNamedChain3DList* chains = chainListOf(groupSketch, bridgeSketch);
    if (!chains)
        return errors + 1;
    // Failed records are stored too, so the list has an entry for each tendon with at least two
    // points; those without built splines carry only names, named points and faces.
    for (const std::unique_ptr<AiTendonInternGeom3D>& record : records) {
        AiPoint3DList points;
        AiTendonInternGeom3D::sampleChain(*record, points);
        errors += appendChain(*chains, record->m_name, record->m_tendonPropName, 0, points, record->m_namedPoints,
                              record->m_first, record->m_last);
    }
    return errors;
}
