/*
 * Copies, resizes, moves, measures and deforms the nested sketch records. Array and count are
 * changed together, so a count of zero goes with a null array and the destructors can free the
 * pointer as it stands. Most copy constructors start from an empty record and hand over to
 * operator=, which copies element by element down to the edges; AiNamedChain3D does the reverse.
 * Bounding boxes are gathered top down from bridge to group to segment, while translation, face
 * matching and precamber displacement work inside one segment, on its face systems.
 */
#include "model/sketch3d.h"

#include <algorithm>
#include <cmath>

namespace {

void translateList(AiNamedPoint3DList& list, const AiPoint3D& offset) {
    for (AiNamedPoint3D& p : list)
        p += offset;
}

void enlargeByList(const AiNamedPoint3DList& list, double* box) {
    for (const AiNamedPoint3D& p : list)
        p.enlargeBox(box);
}

// Frees and remakes an owned array when the count changes; negative counts as 0.
template <class T> void remakeArray(T*& array, int& count, int n) {
    if (n < 0)
        n = 0;
    // An equal count keeps the array and its contents, so a caller that copies must overwrite each
    // element, and one that wants fresh elements must clear first.
    if (n == count)
        return;
    delete[] array;
    array = n > 0 ? new T[n] : nullptr;
    count = n;
}

} // namespace

// --- SketchFacePos

bool SketchFacePos::operator==(const SketchFacePos& o) const {
    return m_group == o.m_group && m_segment == o.m_segment && m_subSeg == o.m_subSeg && m_face == o.m_face;
}

bool SketchFacePos::operator<(const SketchFacePos& o) const {
    // The first differing field decides: (0, 2, 1, 1) sorts before (0, 3, 0, 0) because segment 2
    // is below 3. An unset position has group -1 and so sorts before those with group 0 or higher.
    if (m_group != o.m_group)
        return m_group < o.m_group;
    if (m_segment != o.m_segment)
        return m_segment < o.m_segment;
    if (m_subSeg != o.m_subSeg)
        return m_subSeg < o.m_subSeg;
    return m_face < o.m_face;
}

// --- AiNamedChain3D

AiNamedChain3D::AiNamedChain3D(const AiNamedChain3D& other)
    : m_name(other.m_name), m_namedPoints(other.m_namedPoints), m_tendonProp(other.m_tendonProp),
      m_external(other.m_external), m_startFace(other.m_startFace), m_endFace(other.m_endFace) {
    const AiPointChain& src = other.m_chain;
    bool withLengths = src.m_values && src.m_count >= 2;
    // 3D points win over 2D points. With neither, the new chain keeps its default state and only
    // the other members are taken over.
    if (src.m_points3D) {
        m_chain.setCount3D(src.m_count, withLengths);
        std::copy(src.m_points3D, src.m_points3D + src.m_count, m_chain.m_points3D);
    } else if (src.m_points2D) {
        m_chain.setCount2D(src.m_count, withLengths);
        std::copy(src.m_points2D, src.m_points2D + src.m_count, m_chain.m_points2D);
    }
    // Checks the destination as well, because a source without points leaves the new chain
    // unsized.
    if (withLengths && m_chain.m_values)
        std::copy(src.m_values, src.m_values + src.m_count, m_chain.m_values);
}

AiNamedChain3D& AiNamedChain3D::operator=(const AiNamedChain3D& other) {
    if (this == &other)
        return *this;
    // Going through the copy constructor applies its rule for the lengths array to assignment too.
    AiNamedChain3D copy(other);
    m_name = copy.m_name;
    m_namedPoints = copy.m_namedPoints;
    m_chain = copy.m_chain;
    m_tendonProp = copy.m_tendonProp;
    m_external = copy.m_external;
    m_startFace = copy.m_startFace;
    m_endFace = copy.m_endFace;
    return *this;
}

// --- SketchOutline3D

SketchOutline3D::SketchOutline3D(const SketchOutline3D& other) : m_countEdges(0), m_edges(nullptr) {
    *this = other;
}

SketchOutline3D& SketchOutline3D::operator=(const SketchOutline3D& other) {
    if (this == &other)
        return *this;
    // After this both counts agree, even when the old array was kept, so the copy overwrites each
    // edge. With no edges both pointers are null and nothing is copied.
    resize(other.m_countEdges);
    std::copy(other.m_edges, other.m_edges + other.m_countEdges, m_edges);
    return *this;
}

void SketchOutline3D::resize(int n) {
    remakeArray(m_edges, m_countEdges, n);
}

// --- SubSegSketch3D

SubSegSketch3D::SubSegSketch3D() : m_countOutlines(0), m_outlines(nullptr), m_station{0.0, 0.0} {}

SubSegSketch3D::SubSegSketch3D(const SubSegSketch3D& other) : SubSegSketch3D() {
    *this = other;
}

SubSegSketch3D& SubSegSketch3D::operator=(const SubSegSketch3D& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    // Must come before the loop, which runs to this object's own count.
    resizeOutlines(other.m_countOutlines);
    for (int i = 0; i < m_countOutlines; ++i)
        m_outlines[i] = other.m_outlines[i];
    for (int f = 0; f < 2; ++f) {
        m_facePoint[f] = other.m_facePoint[f];
        m_preCamberVec[f] = other.m_preCamberVec[f];
        for (int k = 0; k < SketchPointKindCount; ++k)
            m_facePoints[f][k] = other.m_facePoints[f][k];
        m_tendonCuts[f] = other.m_tendonCuts[f];
        m_station[f] = other.m_station[f];
    }
    m_lines = other.m_lines;
    return *this;
}

void SubSegSketch3D::resizeOutlines(int n) {
    remakeArray(m_outlines, m_countOutlines, n);
}

void SubSegSketch3D::clear() {
    delete[] m_outlines;
    m_outlines = nullptr;
    m_countOutlines = 0;
    for (int f = 0; f < 2; ++f) {
        for (int k = 0; k < SketchPointKindCount; ++k)
            m_facePoints[f][k].clear();
        m_station[f] = 0.0;
    }
    m_lines.clear();
}

AiNamedLine3D* SubSegSketch3D::findLine(const AIString& name) const {
    for (AiNamedLine3D& line : m_lines)
        if (line.m_name == name)
            return &line;
    return nullptr;
}

// --- SegmentSketch3D

SegmentSketch3D::SegmentSketch3D() : m_countSubSegs(0), m_subSegs(nullptr), m_faceFlag{0, 0}, m_rotAngle{0.0, 0.0} {}

SegmentSketch3D::SegmentSketch3D(const SegmentSketch3D& other) : SegmentSketch3D() {
    *this = other;
}

SegmentSketch3D& SegmentSketch3D::operator=(const SegmentSketch3D& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_baseName = other.m_baseName;
    m_typeName = other.m_typeName;
    // Uses the plain count setter: resizeSubSegs would also reset both faces' flags and angles,
    // which are handled one by one below.
    setSubSegCount(other.m_countSubSegs);
    for (int i = 0; i < m_countSubSegs; ++i)
        m_subSegs[i] = other.m_subSegs[i];
    m_faceFlag[SketchFace_Start] = 0;
    m_rotAngle[SketchFace_Start] = 0.0;
    m_faceFlag[SketchFace_End] = other.m_faceFlag[SketchFace_End];
    m_bulkPoint[SketchFace_End] = other.m_bulkPoint[SketchFace_End];
    m_bulkDir[SketchFace_End] = other.m_bulkDir[SketchFace_End];
    m_pivot[SketchFace_End] = other.m_pivot[SketchFace_End];
    m_rotAngle[SketchFace_End] = other.m_rotAngle[SketchFace_End];
    for (int f = 0; f < 2; ++f) {
        m_topoHints[f] = other.m_topoHints[f];
        m_faceSys[f] = other.m_faceSys[f];
    }
    for (int g = 0; g < SketchGlobalListCount; ++g) {
        m_globalItems[g] = other.m_globalItems[g];
        m_preCamberGlobalItems[g] = other.m_preCamberGlobalItems[g];
    }
    return *this;
}

void SegmentSketch3D::setSubSegCount(int n) {
    remakeArray(m_subSegs, m_countSubSegs, n);
}

void SegmentSketch3D::resizeSubSegs(int n) {
    // The reset comes before the count is compared, so a call with the current count still drops
    // flags and angles but keeps the sub-segments with their contents.
    for (int f = 0; f < 2; ++f) {
        m_faceFlag[f] = 0;
        m_rotAngle[f] = 0.0;
    }
    setSubSegCount(n);
}

void SegmentSketch3D::clearSubSegs() {
    delete[] m_subSegs;
    m_subSegs = nullptr;
    m_countSubSegs = 0;
    for (int f = 0; f < 2; ++f) {
        m_faceFlag[f] = 0;
        m_rotAngle[f] = 0.0;
    }
}

void SegmentSketch3D::translate(const AiPoint3D& offset) {
    for (int i = 0; i < m_countSubSegs; ++i) {
        SubSegSketch3D& sub = m_subSegs[i];
        for (int o = 0; o < sub.m_countOutlines; ++o) {
            SketchOutline3D& outline = sub.m_outlines[o];
            for (int e = 0; e < outline.m_countEdges; ++e) {
                outline.m_edges[e].m_point[0] += offset;
                outline.m_edges[e].m_point[1] += offset;
            }
        }
        for (int f = 0; f < 2; ++f) {
            for (int k = 0; k < SketchPointKindCount; ++k)
                translateList(sub.m_facePoints[f][k], offset);
            // The precamber vector of the face stays as it is: it is a displacement, not a
            // position.
            sub.m_facePoint[f] += offset;
        }
        for (AiNamedLine3D& line : sub.m_lines) {
            line.m_start += offset;
            line.m_end += offset;
        }
    }
    for (int f = 0; f < 2; ++f) {
        // Without the flag the bulkhead point has no meaning and is left alone. Its direction
        // needs no offset in either case.
        if (m_faceFlag[f] == 1)
            m_bulkPoint[f] += offset;
        m_faceSys[f].m_origin += offset;
    }
}

// Only widens the box by the segment's points and never initialises it, so the caller passes a box
// that is already set up and can gather several segments in it.
void SegmentSketch3D::enlargeBox(double* box) const {
    for (int i = 0; i < m_countSubSegs; ++i) {
        const SubSegSketch3D& sub = m_subSegs[i];
        for (int o = 0; o < sub.m_countOutlines; ++o) {
            const SketchOutline3D& outline = sub.m_outlines[o];
            for (int e = 0; e < outline.m_countEdges; ++e) {
                outline.m_edges[e].m_point[0].enlargeBox(box);
                outline.m_edges[e].m_point[1].enlargeBox(box);
            }
        }
        for (int f = 0; f < 2; ++f) {
            for (int k = 0; k < SketchPointKindCount; ++k)
                enlargeByList(sub.m_facePoints[f][k], box);
            sub.m_facePoint[f].enlargeBox(box);
        }
    }
    for (int f = 0; f < 2; ++f) {
        if (m_faceFlag[f] == 1)
            m_bulkPoint[f].enlargeBox(box);
        m_faceSys[f].m_origin.enlargeBox(box);
    }
    // Of the precambered lists, the global points and global-line points count; the target-line
    // points at index 2 do not.
    enlargeByList(m_preCamberGlobalItems[0], box);
    enlargeByList(m_preCamberGlobalItems[1], box);
}

// Carries the points of one face over to the face of n, keeping each point's height measured along
// the old y direction. Only the outermost sub-segment at that end is touched, and the origin of
// the segment's own face system is not assigned.
void SegmentSketch3D::matchFace(int face, const AiSys3D& n) {
    AiSys3D& s = m_faceSys[face];
    // Cosine between the two y directions, for unit vectors. The floor of 1e-4 keeps the division
    // in move finite when the faces are perpendicular or opposed.
    double d = std::max(n.getDirY().dot(s.getDirY()), 1e-4);
    auto move = [&](AiPoint3D& p) {
        AiPoint3D v = p - s.m_origin;
        // With old y direction (0, 1, 0) and new (0.6, 0.8, 0), d is 0.8. An offset of 2 in y
        // becomes 2.5 along the new direction, that is (1.5, 2, 0): the height stays 2 and x
        // shifts by 1.5. The x and z offsets are added unchanged.
        p = n.m_origin + n.getDirY() * (v.y / d) + AiPoint3D(v.x, 0.0, v.z);
    };
    if (m_countSubSegs > 0) {
        // The start face belongs to the first sub-segment, the end face to the last; with a single
        // piece both are the same one.
        SubSegSketch3D& sub = m_subSegs[face == SketchFace_Start ? 0 : m_countSubSegs - 1];
        for (int k = 0; k < SketchPointKindCount; ++k)
            for (AiNamedPoint3D& p : sub.m_facePoints[face][k])
                move(p);
        for (int o = 0; o < sub.m_countOutlines; ++o) {
            SketchOutline3D& outline = sub.m_outlines[o];
            // Each edge has one point per face, so the face index picks the end to move and the
            // other end stays put.
            for (int e = 0; e < outline.m_countEdges; ++e)
                move(outline.m_edges[e].m_point[face]);
        }
    }
    // Has to follow the computation of d, which needs the old y direction.
    s.setDirYZ(n.getDirY(), n.getDirZ());
}

void SegmentSketch3D::matchStartFace(const AiSys3D& n) {
    matchFace(SketchFace_Start, n);
}

void SegmentSketch3D::matchEndFace(const AiSys3D& n) {
    matchFace(SketchFace_End, n);
}

// Adds two effects at each face, the precamber vector and the shift caused by the longitudinal
// rotation about the pivot, then blends the two sums by the position of p between the faces.
AiPoint3D SegmentSketch3D::getPreCamberDisp(const AiPoint3D& p) const {
    if (m_countSubSegs <= 0)
        return AiPoint3D();
    const AiPoint3D zero;
    AiPoint3D delta[2] = {m_subSegs[0].m_preCamberVec[SketchFace_Start],
                          m_subSegs[m_countSubSegs - 1].m_preCamberVec[SketchFace_End]};
    // Without vectors and noticeable rotation the result is zero, so the face systems need not be
    // evaluated.
    if (delta[0] == zero && delta[1] == zero && std::fabs(m_rotAngle[0]) <= 1e-5 && std::fabs(m_rotAngle[1]) <= 1e-5)
        return AiPoint3D();
    AiPoint3D total[2];
    double dist[2];
    for (int f = 0; f < 2; ++f) {
        AiSys3D before = m_faceSys[f]; // the face before precamber
        // Takes the precamber vector back out of the origin, so that p is located relative to the
        // faces' earlier positions.
        before.m_origin -= delta[f];
        dist[f] = before.globalToLocal(before.getDirX(), p).x;
        AiSys3D pivot[2];
        aiMakePivotSystems(pivot, m_faceSys[f], m_pivot[f], m_rotAngle[f]);
        AiPoint3D local = pivot[0].globalToLocal(pivot[0].getDirX(), p);
        // Reading the local coordinates of the unturned system back through the turned one rotates
        // p about the pivot axis; subtracting p leaves the shift alone. It is zero when both
        // systems are equal.
        AiPoint3D turned = pivot[1].localToGlobal(pivot[1].getDirX(), local) - p;
        total[f] = delta[f] + turned;
    }
    // Points on or before the start face, or on or beyond the end face, take that face's
    // displacement without extrapolation.
    if (dist[0] <= 0.0)
        return total[0];
    if (dist[1] >= 0.0)
        return total[1];
    // Here the first distance is positive and the second negative. With 3 and -1, t is 3 / 4 =
    // 0.75, so the end face weighs three quarters. The floor of 1e-10 guards the division when the
    // faces nearly coincide.
    double t = dist[0] / std::max(dist[0] - dist[1], 1e-10);
    return total[0] * (1.0 - t) + total[1] * t;
}

// --- SegGroupSketch3D

SegGroupSketch3D::SegGroupSketch3D(const SegGroupSketch3D& other) : SegGroupSketch3D() {
    *this = other;
}

SegGroupSketch3D& SegGroupSketch3D::operator=(const SegGroupSketch3D& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_refName = other.m_refName;
    remakeArray(m_segmentSketches, m_maxSegment, other.m_maxSegment);
    for (int i = 0; i < m_maxSegment; ++i)
        m_segmentSketches[i] = other.m_segmentSketches[i];
    m_polylines = other.m_polylines;
    return *this;
}

void SegGroupSketch3D::resize(int n) {
    if (n < 0)
        n = 0;
    if (n == m_maxSegment)
        return;
    // Clearing first also drops the polylines, which went with the old segments. An unchanged
    // count returned above and keeps both.
    clear();
    remakeArray(m_segmentSketches, m_maxSegment, n);
}

void SegGroupSketch3D::clear() {
    delete[] m_segmentSketches;
    m_segmentSketches = nullptr;
    m_maxSegment = 0;
    m_polylines.clear();
}

// The polylines do not contribute, so tendons outside the segments leave the box as it is.
void SegGroupSketch3D::enlargeBox(double* box) const {
    for (int i = 0; i < m_maxSegment; ++i)
        m_segmentSketches[i].enlargeBox(box);
}

// --- BridgeSketch3D

BridgeSketch3D::BridgeSketch3D(const BridgeSketch3D& other) : BridgeSketch3D() {
    *this = other;
}

BridgeSketch3D& BridgeSketch3D::operator=(const BridgeSketch3D& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    remakeArray(m_segGroupSketches, m_maxSegGroup, other.m_maxSegGroup);
    for (int i = 0; i < m_maxSegGroup; ++i)
        m_segGroupSketches[i] = other.m_segGroupSketches[i];
    m_polylines = other.m_polylines;
    return *this;
}

// Follows the group's rule: the same count leaves groups and polylines untouched, another count
// discards both.
void BridgeSketch3D::resize(int n) {
    if (n < 0)
        n = 0;
    if (n == m_maxSegGroup)
        return;
    clear();
    remakeArray(m_segGroupSketches, m_maxSegGroup, n);
}

void BridgeSketch3D::clear() {
    delete[] m_segGroupSketches;
    m_segGroupSketches = nullptr;
    m_maxSegGroup = 0;
    m_polylines.clear();
}

void BridgeSketch3D::enlargeBox(double* box) const {
    for (int i = 0; i < m_maxSegGroup; ++i)
        m_segGroupSketches[i].enlargeBox(box);
}

// Both results share the pivot as origin, which getPreCamberDisp relies on to express a rotation
// as a change of system. The out array needs room for two systems.
void aiMakePivotSystems(AiSys3D* out, const AiSys3D& s, const AiPoint2D& pivot, double angle) {
    if (!out)
        return;
    out[0] = s;
    out[0].m_origin = s.getPointInPlaneYZ(pivot.x, pivot.y);
    out[1] = out[0];
    // Below the threshold both systems stay identical, so the rotation shift derived from them
    // vanishes.
    if (std::fabs(angle) >= 1e-5)
        out[1].rotateAroundX(angle);
}
