// Clipping of plan polylines to a rectangle (the drawing area of a printed page or of an export): the
// intersection of two segments, the crossings of a segment with the rectangle's border, and a polyline cut into
// the pieces that lie inside, each with its start and end marked.
#ifndef VELTRIX_CORE_AI_CLIP2D_H
#define VELTRIX_CORE_AI_CLIP2D_H

#include <vector>

struct AiClipPoint2D {
    double x;
    double y;
};

// The rectangle from (x0, y0) to (x1, y1), x0 <= x1 and y0 <= y1; its edges in the order bottom, right, top,
// left. Inside includes the border.
struct AiClipRect {
    double x0;
    double y0;
    double x1;
    double y1;

    bool contains(const AiClipPoint2D& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Determinant magnitude below which two segments count as parallel.
constexpr double kClipParallel = 1e-10;
// Distance (drawing units) within which two border crossings are one (a segment through a corner).
constexpr double kClipSamePoint = 1e-5;

// The crossing of segment p1-p2 with segment q1-q2: false when they are parallel or either segment parameter
// lies outside [0, 1]; else the point p1 + ua (p2 - p1), and `ua` when asked.
bool aiSegmentIntersection2D(AiClipPoint2D* out, const AiClipPoint2D& p1, const AiClipPoint2D& p2,
                             const AiClipPoint2D& q1, const AiClipPoint2D& q2, double* ua = nullptr);

// Where p-q crosses the border: for p inside, the last crossing along p-q (where it leaves); for p outside,
// the first (where it enters). Without a crossing, p when p is inside, else q.
AiClipPoint2D aiClipEnterPoint(const AiClipRect& rect, const AiClipPoint2D& p, const AiClipPoint2D& q);

// The piece of p-q inside the rectangle when both ends lie outside: its first and last border crossing along
// p-q. False (outputs untouched) when it crosses the border fewer than twice.
bool aiClipCrossingSegment(const AiClipRect& rect, const AiClipPoint2D& p, const AiClipPoint2D& q, AiClipPoint2D* first,
                           AiClipPoint2D* second);

enum AiClipMark { AiClipMark_Start = 1, AiClipMark_End = 2 };

// A point of a clipped polyline: a start mark begins a piece (move to), every point is drawn to, an end mark
// closes the piece.
struct AiClipPiecePoint {
    double x;
    double y;
    int marks; // AiClipMark bits
};

// Appends to `out` the pieces of the polyline of `count` points inside the rectangle; nothing for fewer than
// two points.
void aiClipPolyline(const AiClipRect& rect, const AiClipPoint2D* points, int count, std::vector<AiClipPiecePoint>& out);

#endif
