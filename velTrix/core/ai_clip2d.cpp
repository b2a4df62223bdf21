/*
 * Cuts a polyline at a rectangle's border and keeps the parts inside. aiClipPolyline takes the
 * segments in order and, by which ends are inside, copies the end point, asks aiClipEnterPoint for
 * one crossing or aiClipCrossingSegment for two. Both get their crossings from borderCrossings,
 * which tries the segment against each edge with aiSegmentIntersection2D and returns the
 * parameters that order the crossings along the segment.
 */
#include "ai_clip2d.h"

#include <cmath>

namespace {

// The crossings of p-q with the four edges in edge order, with their parameters along p-q; returns the count.
int borderCrossings(const AiClipRect& rect, const AiClipPoint2D& p, const AiClipPoint2D& q, AiClipPoint2D hits[4],
                    double params[4]) {
    const AiClipPoint2D corners[4] = {{rect.x0, rect.y0}, {rect.x1, rect.y0}, {rect.x1, rect.y1}, {rect.x0, rect.y1}};
    int n = 0;
    // A hit advances n, so the slot of a missed edge is reused. At a corner both edges that meet
    // there can report the same point.
    for (int e = 0; e < 4; ++e)
        if (aiSegmentIntersection2D(&hits[n], p, q, corners[e], corners[(e + 1) % 4], &params[n]))
            ++n;
    return n;
}

void appendPoint(std::vector<AiClipPiecePoint>& out, const AiClipPoint2D& p, int marks) {
    out.push_back(AiClipPiecePoint{p.x, p.y, marks});
}

} // namespace

bool aiSegmentIntersection2D(AiClipPoint2D* out, const AiClipPoint2D& p1, const AiClipPoint2D& p2,
                             const AiClipPoint2D& q1, const AiClipPoint2D& q2, double* ua) {
    const double det = (q2.y - q1.y) * (p2.x - p1.x) - (q2.x - q1.x) * (p2.y - p1.y);
    // The negated >= also refuses a NaN determinant. A segment of zero length gives 0 and ends
    // here, before the divisions.
    if (!(std::fabs(det) >= kClipParallel))
        return false;
    // For (0, 0)-(10, 0) and (4, -1)-(4, 1) the determinant is 20, a is 8 / 20 = 0.4 and b is 10 /
    // 20 = 0.5: the point is (4, 0).
    const double a = ((q2.x - q1.x) * (p1.y - q1.y) - (q2.y - q1.y) * (p1.x - q1.x)) / det;
    const double b = ((p2.x - p1.x) * (p1.y - q1.y) - (p2.y - p1.y) * (p1.x - q1.x)) / det;
    if (a < 0.0 || a > 1.0 || b < 0.0 || b > 1.0)
        return false;
    out->x = p1.x + a * (p2.x - p1.x);
    out->y = p1.y + a * (p2.y - p1.y);
    if (ua)
        *ua = a;
    return true;
}

AiClipPoint2D aiClipEnterPoint(const AiClipRect& rect, const AiClipPoint2D& p, const AiClipPoint2D& q) {
    AiClipPoint2D hits[4];
    double params[4];
    const int n = borderCrossings(rect, p, q, hits, params);
    const bool pInside = rect.contains(p);
    if (n == 0)
        return pInside ? p : q;
    // Leaving, the last crossing counts (p may lie on an edge itself); entering, the first.
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (pInside ? params[i] > params[best] : params[i] < params[best])
            best = i;
    return hits[best];
}

bool aiClipCrossingSegment(const AiClipRect& rect, const AiClipPoint2D& p, const AiClipPoint2D& q, AiClipPoint2D* first,
                           AiClipPoint2D* second) {
    AiClipPoint2D hits[4];
    double params[4];
    const int n = borderCrossings(rect, p, q, hits, params);
    if (n < 2)
        return false;
    int lo = 0;
    int hi = 0;
    for (int i = 1; i < n; ++i) {
        if (params[i] < params[lo])
            lo = i;
        if (params[i] > params[hi])
            hi = i;
    }
    *first = hits[lo];
    *second = hits[hi];
    return true;
}

void aiClipPolyline(const AiClipRect& rect, const AiClipPoint2D* points, int count,
                    std::vector<AiClipPiecePoint>& out) {
    if (!points || count < 2)
        return;
    const size_t begin = out.size();
    if (rect.contains(points[0]))
        appendPoint(out, points[0], AiClipMark_Start);
    for (int i = 1; i < count; ++i) {
        const AiClipPoint2D& p = points[i - 1];
        const AiClipPoint2D& q = points[i];
        const bool pIn = rect.contains(p);
        const bool qIn = rect.contains(q);
        if (pIn && qIn) {
            appendPoint(out, q, 0);
        } else if (pIn) {
            // An inside p was appended by an earlier step, so its piece is already open and only
            // needs its end.
            appendPoint(out, aiClipEnterPoint(rect, p, q), AiClipMark_End);
        } else if (qIn) {
            appendPoint(out, aiClipEnterPoint(rect, p, q), AiClipMark_Start);
            appendPoint(out, q, 0);
        } else {
            AiClipPoint2D a, b;
            if (aiClipCrossingSegment(rect, p, q, &a, &b)) {
                appendPoint(out, a, AiClipMark_Start);
                appendPoint(out, b, AiClipMark_End);
            }
        }
    }
    // Closes a piece that is still inside at the last point; a piece that ended at the border has
    // the bit already. The size test leaves points that the caller had in out unmarked.
    if (out.size() > begin)
        out.back().marks |= AiClipMark_End;
}
