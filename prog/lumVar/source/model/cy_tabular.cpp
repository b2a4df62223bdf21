/*
 * Turns tabulated control points and casting sequences into joint frames and a transfer XML tree.
 * Once the counts are set and the arrays filled, computeJointSystems derives joint stations and
 * frames, countSegmentUse checks the sequences, makeMatchBothSequences takes shared end segments
 * out of them, and makeTransferXml writes the result. Counting has to come before the split, since
 * a segment taken out would then count as unused. Segment numbers run from 1 in the sequences and
 * from 0 in the XML.
 */
#include "model/cy_tabular.h"

#include "ai_xmldom.h"

#include <algorithm>
#include <cmath>

AiPoint3D CYTabularSegment::centroid() const {
    AiPoint3D sum(0.0, 0.0, 0.0);
    if (m_cps.count() == 0)
        return sum;
    for (const CYTabularCp& cp : m_cps)
        cpVecAddTo(sum, cp.m_pos);
    return AiPoint3D(sum.x / m_cps.count(), sum.y / m_cps.count(), sum.z / m_cps.count());
}

// bound 0 gives the lowest station, another value the highest; without points the result is 0.
double CYTabularSegment::stationBound(int bound) const {
    if (m_cps.count() == 0)
        return 0.0;
    double value = m_cps.first()->item.m_station;
    for (const CYTabularCp& cp : m_cps)
        value = bound == 0 ? std::min(value, cp.m_station) : std::max(value, cp.m_station);
    return value;
}

void CYTabularData::clear() {
    delete[] m_segments;
    m_segments = nullptr;
    m_segmentCount = 0;
    delete[] m_sequences;
    m_sequences = nullptr;
    m_sequenceCount = 0;
    m_matchBoth.clear();
}

// Discards the earlier segments with their contents instead of resizing, so pointers into the old
// array end here.
void CYTabularData::setSegmentCount(int n) {
    delete[] m_segments;
    m_segments = n > 0 ? new CYTabularSegment[n] : nullptr;
    m_segmentCount = n > 0 ? n : 0;
}

void CYTabularData::setSequenceCount(int n) {
    delete[] m_sequences;
    m_sequences = n > 0 ? new CYTabularSequence[n] : nullptr;
    m_sequenceCount = n > 0 ? n : 0;
}

// Turns sys about its origin so that its x axis becomes the normal of the joint points. A, B and C
// span a broad triangle: A is farthest from the origin, B farthest from A, C farthest from the
// line AB. A return of false leaves sys unchanged.
bool cyAlignJointSystemToPoints(CPLocSystem3D& sys, const TTAiList<AiPoint3D>& points, double distance) {
    if (points.count() < 2)
        return false;
    AiPoint3D X = cpVecCross(sys.dirY, sys.dirZ);
    cpVecNormalize(X);
    const AiPoint3D* A = nullptr;
    for (const AiPoint3D& p : points)
        if (!A || cpDistance(p, sys.origin) > cpDistance(*A, sys.origin))
            A = &p;
    const AiPoint3D* B = nullptr;
    for (const AiPoint3D& p : points)
        if (!B || cpDistance(p, *A) > cpDistance(*B, *A))
            B = &p;
    AiPoint3D u = cpVecSub(*B, *A);
    cpVecNormalize(u);
    const AiPoint3D* C = nullptr;
    double h = -1.0;
    for (const AiPoint3D& p : points) {
        const double d = cpVecLength(cpVecCross(cpVecSub(p, *A), u));
        if (d > h) {
            h = d;
            C = &p;
        }
    }
    AiPoint3D N(0.0, 0.0, 0.0);
    // With A and B 5 m apart, h = 0.4 counts as a line and h = 0.6 as a plane.
    if (cpDistance(*B, *A) > 10.0 * h) {
        // Nearly on one line: each point's offset gives the perpendicular direction nearest to the old x axis.
        bool any = false;
        for (const AiPoint3D& p : points) {
            const AiPoint3D r = cpVecSub(p, sys.origin);
            if (cpVecLength(r) <= distance)
                continue;
            // This product is X with its part along r removed, scaled by the square of r's length.
            AiPoint3D w = cpVecCross(cpVecCross(r, X), r);
            cpVecNormalize(w);
            // The product is the sine of the angle between r and X, so offsets within about 5.7
            // degrees of the old x axis are dropped.
            if (cpVecDot(w, X) > 0.1) {
                cpVecAddTo(N, w);
                any = true;
            }
        }
        if (!any)
            return false;
    } else {
        AiPoint3D v = cpVecSub(*C, *A);
        cpVecNormalize(v);
        N = cpVecCross(u, v);
        // The sign of the normal depends on which points became A, B and C; the flip keeps the x
        // axis from reversing.
        if (cpVecDot(N, X) < 0.0)
            N = cpVecNegate(N);
    }
    cpVecNormalize(N);
    // dirY is taken from the old dirZ and dirZ then from the new dirY, which keeps the axes square
    // and dirZ as near its old direction as N allows.
    sys.dirY = cpVecCross(sys.dirZ, N);
    cpVecNormalize(sys.dirY);
    sys.dirZ = cpVecCross(N, sys.dirY);
    cpVecNormalize(sys.dirZ);
    return true;
}

namespace {

// Points of the segment whose station lies within the tolerance of the joint station.
void appendJointPoints(TTAiList<AiPoint3D>& out, const CYTabularSegment& segment, double station) {
    for (const CYTabularCp& cp : segment.m_cps)
        if (std::fabs(cp.m_station - station) <= kCyJointStationTolerance)
            out.append(cp.m_pos);
}

AiPoint3D mean(const TTAiList<AiPoint3D>& points) {
    AiPoint3D sum(0.0, 0.0, 0.0);
    for (const AiPoint3D& p : points)
        cpVecAddTo(sum, p);
    const double n = points.count() > 0 ? points.count() : 1;
    return AiPoint3D(sum.x / n, sum.y / n, sum.z / n);
}

// The lowest or highest projection of the segment's points on e, measured from c; 0 without points.
double extremeProjection(const CYTabularSegment& segment, const AiPoint3D& c, const AiPoint3D& e, bool highest) {
    double value = 0.0;
    bool first = true;
    for (const CYTabularCp& cp : segment.m_cps) {
        const double t = cpVecDot(e, cpVecSub(cp.m_pos, c));
        // The first point is taken as it is, because starting from 0 would hide a highest value
        // below 0.
        if (first || (highest ? t > value : t < value))
            value = t;
        first = false;
    }
    return value;
}

// An outer end of the first or last segment: origin at the extreme projection, moved onto the joint points there.
void placeOuterEnd(CPLocSystem3D& sys, const CYTabularSegment& segment, const AiPoint3D& base, const AiPoint3D& e,
                   bool highest, double station) {
    // Later steps refine this first placing: the mean of the joint points replaces the origin, and
    // two or more points also set the orientation. The origin has to be final before the
    // alignment, which measures offsets from it.
    sys = cySystemFromDirection(e);
    sys.origin = cpVecAddScaled(base, e, extremeProjection(segment, base, e, highest));
    TTAiList<AiPoint3D> joint;
    appendJointPoints(joint, segment, station);
    if (joint.count() > 0)
        sys.origin = mean(joint);
    if (joint.count() >= 2)
        cyAlignJointSystemToPoints(sys, joint);
}

} // namespace

// Sets the inner joints first, because the directions of the two outer ends are taken from them.
// Fails only without segments.
bool CYTabularData::computeJointSystems() {
    const int n = m_segmentCount;
    if (n == 0)
        return false;
    if (n == 1) {
        CYTabularSegment& S = m_segments[0];
        const AiPoint3D c = S.centroid(), e(1.0, 0.0, 0.0);
        S.m_sysStart = CPLocSystem3D();
        S.m_sysEnd = CPLocSystem3D();
        S.m_sysStart.origin = cpVecAddScaled(c, e, extremeProjection(S, c, e, false));
        S.m_sysEnd.origin = cpVecAddScaled(c, e, extremeProjection(S, c, e, true));
        S.m_stationStart = S.stationBound(0);
        S.m_stationEnd = S.stationBound(1);
        return true;
    }
    for (int k = 0; k + 1 < n; ++k) {
        CYTabularSegment& S = m_segments[k];
        CYTabularSegment& T = m_segments[k + 1];
        const AiPoint3D r = S.centroid(), p = T.centroid();
        AiPoint3D s = cpVecSub(p, r);
        cpVecNormalize(s);
        // Both projections are measured from r, so their mean lies midway in the gap: a = 1.4 and
        // b = 1.6 put the origin 1.5 m from r.
        const double a = extremeProjection(S, r, s, true);
        const double b = extremeProjection(T, r, s, false);
        // With S ending at 12.0 and T beginning at 12.1 the joint station is 12.05, and joint
        // points are gathered within the tolerance of that.
        const double m = (S.stationBound(1) + T.stationBound(0)) / 2.0;
        S.m_stationEnd = m;
        T.m_stationStart = m;
        S.m_sysEnd = cySystemFromDirection(s);
        S.m_sysEnd.origin = cpVecAddScaled(r, s, (a + b) / 2.0);
        TTAiList<AiPoint3D> joint;
        appendJointPoints(joint, S, m);
        appendJointPoints(joint, T, m);
        if (joint.count() > 0) {
            S.m_sysEnd.origin = mean(joint);
            cyAlignJointSystemToPoints(S.m_sysEnd, joint);
        }
        T.m_sysStart = S.m_sysEnd;
    }
    CYTabularSegment& F = m_segments[0];
    const AiPoint3D cF = F.centroid();
    AiPoint3D eF = cpVecSub(F.m_sysEnd.origin, cF);
    cpVecNormalize(eF);
    F.m_stationStart = F.stationBound(0);
    placeOuterEnd(F.m_sysStart, F, cF, eF, false, F.m_stationStart);
    CYTabularSegment& L = m_segments[n - 1];
    // The last segment is projected from its start joint, the first from its centroid; in both
    // cases the direction runs from start to end.
    const AiPoint3D o = L.m_sysStart.origin;
    AiPoint3D eL = cpVecSub(L.centroid(), o);
    cpVecNormalize(eL);
    L.m_stationEnd = L.stationBound(1);
    placeOuterEnd(L.m_sysEnd, L, o, eL, true, L.m_stationEnd);
    return true;
}

int CYTabularData::countSegmentUse(AIString& error) {
    for (int i = 0; i < m_segmentCount; ++i)
        m_segments[i].m_useCount = 0;
    for (int i = 0; i < m_sequenceCount; ++i) {
        const CYTabularSequence& seq = m_sequences[i];
        const int step = seq.m_upwards ? 1 : -1;
        if ((seq.m_upwards && seq.m_start > seq.m_end) || (!seq.m_upwards && seq.m_start < seq.m_end))
            continue;
        // The end is tested after counting, so the last segment is included, and the bounds test
        // stops the walk at the first bad number.
        for (long long k = seq.m_start;; k += step) {
            if (k < 1 || k > m_segmentCount) {
                error.append("Segment index out of bounds!");
                return -1;
            }
            ++m_segments[k - 1].m_useCount;
            if (k == seq.m_end)
                break;
        }
    }
    int unused = 0;
    for (int i = 0; i < m_segmentCount; ++i) {
        // Two uses are allowed, as where two sequences end at the same segment.
        if (m_segments[i].m_useCount > 2) {
            error.appendFormat("Segment with index %d more than two times in casting sequences!", i + 1);
            return -1;
        }
        if (m_segments[i].m_useCount == 0)
            ++unused;
    }
    return unused;
}

// Run this once per set of sequences: the ends are shortened in place, so a second run clears the
// entries and does not find those pairs again.
bool CYTabularData::makeMatchBothSequences() {
    m_matchBoth.clear();
    int count = 0;
    for (int i = 0; i < m_sequenceCount; ++i)
        for (int j = 0; j < m_sequenceCount; ++j) {
            if (i == j || m_sequences[j].m_end != m_sequences[i].m_end)
                continue;
            const int b = m_sequences[i].m_end;
            CYTabularMatchBoth* entry = m_matchBoth.appendNew();
            entry->m_segment = b;
            entry->m_name.appendFormat("MatchBoth %d", ++count);
            if (b >= 1 && b <= m_segmentCount)
                entry->m_name.appendFormat(" %s", m_segments[b - 1].m_name.text());
            // With 1 up to 5 and 9 down to 5, segment 5 becomes an entry of its own and the ends
            // become 4 and 6. They then differ, so the pair does not match again with i and j
            // swapped.
            m_sequences[i].m_end = m_sequences[i].m_upwards ? b - 1 : b + 1;
            m_sequences[j].m_end = m_sequences[i].m_upwards ? b + 1 : b - 1;
        }
    return true;
}

void cyWriteTransferSystemXml(const CPLocSystem3D& sys, AIXmlDomTag* element) {
    if (!element)
        return;
    const char* names[3] = {"Pos", "DirY", "DirZ"};
    const AiPoint3D* values[3] = {&sys.origin, &sys.dirY, &sys.dirZ};
    for (int i = 0; i < 3; ++i) {
        AIXmlDomTag* tag = element->addChildTag(names[i], nullptr);
        tag->addAttribute("X", values[i]->x, 1);
        tag->addAttribute("Y", values[i]->y, 1);
        tag->addAttribute("Z", values[i]->z, 1);
    }
}

namespace {

// Writes at least one segment, so the caller has to rule out empty ranges: 5 to 4 would be written
// downwards as two.
void writeSequenceSegments(AIXmlDomTag* seqTag, int start, int end) {
    const int step = start <= end ? 1 : -1;
    for (int k = start;; k += step) {
        seqTag->addChildTag("Segment", nullptr)->addAttribute("Index", k - 1);
        if (k == end)
            break;
    }
}

void writeSegment(AIXmlDomTag* groupTag, const CYTabularSegment& segment, int i) {
    AIXmlDomTag* tag = groupTag->addChildTag("Segment", nullptr);
    tag->addAttribute("Name", segment.m_name.text());
    AIString baseName;
    baseName.appendFormat("Seg %d", i);
    tag->addAttribute("BaseName", baseName.text());
    tag->addAttribute("TypeName", "TabularData");
    tag->addAttribute("CountSub", "1");
    cyWriteTransferSystemXml(segment.m_sysStart, tag->addChildTag("SystemStart", nullptr));
    cyWriteTransferSystemXml(segment.m_sysEnd, tag->addChildTag("SystemEnd", nullptr));
    AIXmlDomTag* sub = tag->addChildTag("SubSeg", nullptr);
    AIXmlDomTag* start = sub->addChildTag("Start", nullptr);
    start->addAttribute("Station", segment.m_stationStart, 1);
    AIXmlDomTag* end = sub->addChildTag("End", nullptr);
    end->addAttribute("Station", segment.m_stationEnd, 1);
    AIXmlDomTag* startCps = start->addChildTag("ControlPoints", nullptr);
    AIXmlDomTag* endCps = end->addChildTag("ControlPoints", nullptr);
    for (const CYTabularCp& cp : segment.m_cps) {
        // A tie goes to the start: with joints at 10 and 13, a point at 11.5 is listed there.
        const bool atEnd =
            std::fabs(cp.m_station - segment.m_stationEnd) < std::fabs(cp.m_station - segment.m_stationStart);
        AIXmlDomTag* cpTag = (atEnd ? endCps : startCps)->addChildTag("CP", nullptr);
        cpTag->addAttribute("Name", cp.m_name.text());
        // Points listed at the end are given in the start joint's frame too.
        const AiPoint3D local = cpGlobalToLocal(cp.m_pos, segment.m_sysStart);
        cpTag->addAttribute("X", local.x, 1);
        cpTag->addAttribute("Y", local.y, 1);
        cpTag->addAttribute("Z", local.z, 1);
    }
}

} // namespace

bool CYTabularData::makeTransferXml(AIXmlDomTag* root) const {
    if (!root)
        return false;
    AIXmlDomTag* base = root->addChildTag("TransferBaseTag", nullptr);
    base->addAttribute("TransferVersion", "TazuTransV004");
    AIXmlDomTag* bridge = base->addChildTag("Bridge", nullptr);
    bridge->addAttribute("Name", "TabularBridge");
    AIXmlDomTag* group = bridge->addChildTag("Group", nullptr);
    for (int i = 0; i < m_sequenceCount; ++i) {
        const CYTabularSequence& seq = m_sequences[i];
        AIXmlDomTag* tag = group->addChildTag("CastingSequence", nullptr);
        tag->addAttribute("Name", seq.m_name.text());
        // Gives 4 for 1 to 4 upwards and 0 for an emptied 5 to 4.
        tag->addAttribute("CountSeg", (seq.m_upwards ? seq.m_end - seq.m_start : seq.m_start - seq.m_end) + 1);
        // A sequence that lost its only segment to a both-match one covers nothing.
        const bool covers = seq.m_upwards ? seq.m_end >= seq.m_start : seq.m_start >= seq.m_end;
        if (covers)
            writeSequenceSegments(tag, seq.m_start, seq.m_end);
    }
    for (const CYTabularMatchBoth& entry : m_matchBoth) {
        AIXmlDomTag* tag = group->addChildTag("CastingSequence", nullptr);
        tag->addAttribute("Name", entry.m_name.text());
        tag->addAttribute("IsMatchBoth", 1);
        tag->addChildTag("Segment", nullptr)->addAttribute("Index", entry.m_segment - 1);
    }
    // Array order matters here, because the Index attributes above count segments from 0 in this
    // order.
    for (int i = 0; i < m_segmentCount; ++i)
        writeSegment(group, m_segments[i], i + 1);
    return true;
}
