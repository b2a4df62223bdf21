/*
 * Tests the clipping of lines to an upright rectangle: where two segments meet, where a segment
 * crosses the border, and how a polyline falls into pieces. The first two are compared with worked
 * coordinates. The pieces are checked by their properties instead: their number, each point lying
 * inside the rectangle and on the original line, and start and end marks that pair up.
 */
#include "ai_clip2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// x runs from 0 to 10 and y from 0 to 5; the tests call y = 5 the top.
const AiClipRect kRect{0, 0, 10, 5};

// Distance of p from segment a-b.
double distanceToSegment(const AiClipPoint2D& p, const AiClipPoint2D& a, const AiClipPoint2D& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // t is how far along a-b the foot of the perpendicular from p lies. Limiting it to 0..1
    // measures points beyond an end to that end: for a = (0, 0), b = (2, 0), p = (3, 0), t goes
    // from 1.5 to 1 and the distance is 1. A segment of no length takes t = 0, which avoids
    // dividing by zero.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double distanceToPolyline(const AiClipPoint2D& p, const std::vector<AiClipPoint2D>& line) {
    // A line of fewer than two points has no segment and keeps this value, which fails any
    // closeness check.
    double best = 1e300;
    for (size_t i = 1; i < line.size(); ++i)
        best = std::min(best, distanceToSegment(p, line[i - 1], line[i]));
    return best;
}

int pieceCount(const std::vector<AiClipPiecePoint>& out) {
    int n = 0;
    // Each piece has one start mark, so counting those counts the pieces; the bit test also
    // accepts points that carry further marks.
    for (const AiClipPiecePoint& p : out)
        n += (p.marks & AiClipMark_Start) ? 1 : 0;
    return n;
}

} // namespace

TEST(AiClip2D, SegmentIntersection) {
    struct Case {
        // The crossing must lie within both segments, ends included. In the third case the lines
        // meet at (1, 1), but that is 1 / 0.9, about 1.11, of the way along p1-p2, so there is no
        // hit.
        AiClipPoint2D p1, p2, q1, q2;
        bool hit;
        double x, y;
    } cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, 1, 1},
        {{0, 0}, {1, 1}, {0, 2}, {2, 0}, true, 1, 1},      // touching at an end counts
        {{0, 0}, {0.9, 0.9}, {0, 2}, {2, 0}, false, 0, 0}, // parameter above 1
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, 0, 0},     // parallel
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, 0, 0},     // collinear
        {{0, 0}, {0, 0}, {0, -1}, {0, 1}, false, 0, 0},    // a point is no segment
    };
    for (const Case& c : cases) {
        // Starts away from every expected point, so a hit reported without filling `out` fails.
        AiClipPoint2D out{-7, -7};
        EXPECT_EQ(aiSegmentIntersection2D(&out, c.p1, c.p2, c.q1, c.q2), c.hit);
        if (c.hit) {
            EXPECT_NEAR(out.x, c.x, 1e-12);
            EXPECT_NEAR(out.y, c.y, 1e-12);
        }
    }
}

TEST(AiClip2D, EnterPointAndCrossingSegment) {
    // Leaving through the right edge; entering through the left.
    AiClipPoint2D e = aiClipEnterPoint(kRect, {5, 2}, {15, 2});
    EXPECT_NEAR(e.x, 10, 1e-12);
    e = aiClipEnterPoint(kRect, {-5, 2}, {5, 2});
    EXPECT_NEAR(e.x, 0, 1e-12);
    // No crossing: p when inside, else q.
    e = aiClipEnterPoint(kRect, {1, 1}, {2, 2});
    EXPECT_EQ(e.x, 1);
    e = aiClipEnterPoint(kRect, {-1, -1}, {-2, -2});
    EXPECT_EQ(e.x, -2);
    // Starting on the right edge and leaving through the top: the exit is on the top, not p itself.
    e = aiClipEnterPoint(kRect, {10, 4}, {8, 6});
    // The line reaches y = 5 halfway, where x has gone from 10 to 9.
    EXPECT_NEAR(e.x, 9, 1e-12);
    EXPECT_NEAR(e.y, 5, 1e-12);

    AiClipPoint2D a{0, 0}, b{0, 0};
    // The points come in the order of travel: `a` is where the segment enters, `b` where it
    // leaves.
    EXPECT_TRUE(aiClipCrossingSegment(kRect, {-5, 2}, {15, 2}, &a, &b));
    EXPECT_NEAR(a.x, 0, 1e-12);
    EXPECT_NEAR(b.x, 10, 1e-12);
    // Through the corner (0, 0) and out at the top: the corner counts once.
    EXPECT_TRUE(aiClipCrossingSegment(kRect, {-1, -1}, {6, 6}, &a, &b));
    EXPECT_NEAR(a.x, 0, 1e-12);
    EXPECT_NEAR(a.y, 0, 1e-12);
    // The diagonal meets the left and bottom edges in the same point. If that counted as two
    // crossings, `b` would be (0, 0) again instead of the exit at (5, 5).
    EXPECT_NEAR(b.x, 5, 1e-12);
    EXPECT_NEAR(b.y, 5, 1e-12);
    EXPECT_FALSE(aiClipCrossingSegment(kRect, {-5, 7}, {15, 7}, &a, &b));
}

TEST(AiClip2D, PolylinePiecesLieInsideAndOnTheLine) {
    struct Case {
        const char* name;
        std::vector<AiClipPoint2D> line;
        // Pieces are counted by stays inside, not by segments. In "across twice" the link at x =
        // 12 is outside, which leaves two. In "zigzag" the inner turns lie at x = 11 or -1, so
        // each of the four segments is a piece; the last leaves through the top at (5, 5).
        int pieces;
    } cases[] = {
        {"inside", {{1, 1}, {2, 2}, {3, 1}}, 1},
        {"outside", {{-1, -1}, {-2, 8}, {12, 8}}, 0},
        {"one point", {{1, 1}}, 0},
        {"leave and re-enter", {{1, 1}, {5, 8}, {9, 1}}, 2},
        {"across twice", {{-2, 1}, {12, 1}, {12, 3}, {-2, 3}}, 2},
        {"starts outside", {{-3, 2}, {3, 2}, {4, 3}}, 1},
        {"along the border", {{0, 0}, {10, 0}, {10, 5}}, 1},
        {"from the edge out through the top", {{10, 4}, {8, 6}}, 1},
        {"zigzag", {{-1, 1}, {11, 2}, {-1, 3}, {11, 4}, {-1, 6}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AiClipPiecePoint> out;
        aiClipPolyline(kRect, c.line.data(), int(c.line.size()), out);
        EXPECT_EQ(pieceCount(out), c.pieces);
        for (const AiClipPiecePoint& p : out) {
            EXPECT_GE(p.x, kRect.x0 - 1e-9);
            EXPECT_LE(p.x, kRect.x1 + 1e-9);
            EXPECT_GE(p.y, kRect.y0 - 1e-9);
            EXPECT_LE(p.y, kRect.y1 + 1e-9);
            // Being inside is not enough: a point moved along the border away from the line would
            // pass the four checks above but not this one.
            EXPECT_LT(distanceToPolyline({p.x, p.y}, c.line), 1e-9);
        }
        if (!out.empty()) {
            EXPECT_TRUE(out.front().marks & AiClipMark_Start);
            EXPECT_TRUE(out.back().marks & AiClipMark_End);
        }
        // Every piece closes before the next one starts.
        bool open = false;
        for (const AiClipPiecePoint& p : out) {
            // Start is looked at before End, so a point with both marks opens and closes its
            // piece. A piece without an end shows when the next start finds `open` still set; for
            // the last piece the check of out.back() above does this.
            if (p.marks & AiClipMark_Start) {
                EXPECT_FALSE(open);
                open = true;
            }
            if (p.marks & AiClipMark_End)
                open = false;
        }
    }
}
