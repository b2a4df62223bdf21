/*
 * Checks the stroke font from its glyph tables up to laid-out text. Glyphs are polylines in a cell
 * with x from 0 to 1 and y from -1 to 2, and curves become arcs whose segment counts follow the
 * font's resolution n. Tests that need a certain n build a font of their own, while the others
 * read the shared aiStrokeFont(), whose resolution they expect to be 12. The last tests call the
 * arc helper directly and then follow text from direction and anchor to the finished strokes.
 */
#include "diagram/ai_strokefont.h"
#include "model/ai_pointchain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct Pt {
    double x, y;
};

// The count is asserted before the loop, because a shorter line would otherwise be read past its
// points. The streamed index tells which point was off.
void expectPolyline(const AiStrokePolyline& line, const std::vector<Pt>& pts) {
    ASSERT_EQ(line.m_count, int(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(line.m_points[i].x, pts[i].x, 1e-12) << i;
        EXPECT_NEAR(line.m_points[i].y, pts[i].y, 1e-12) << i;
    }
}

// The replacement glyph is one closed path with crossing diagonals: (0,0), (1,2), (0,2), (1,0) and
// back. Exact comparison works because 0, 1 and 2 have exact double values.
bool isReplacement(const AiStrokeGlyph& g) {
    static const double xs[] = {0, 1, 0, 1, 0}, ys[] = {0, 2, 2, 0, 0};
    if (g.m_countPolylines != 1 || g.m_polylines[0].m_count != 5)
        return false;
    for (int i = 0; i < 5; ++i)
        if (g.m_polylines[0].m_points[i].x != xs[i] || g.m_polylines[0].m_points[i].y != ys[i])
            return false;
    return true;
}

} // namespace

TEST(AiStrokeFont, ResolutionIsClampedAndKept) {
    AiStrokeFont font;
    EXPECT_EQ(font.resolution(), 0);
    // Requests are limited to 4..30: 0 and 3 give 4, 100 gives 30. The in-range 12 comes last on
    // purpose, since the check after the loop needs the font to stand at 12.
    struct Case {
        int asked, got;
    } cases[] = {{0, 4}, {3, 4}, {100, 30}, {12, 12}};
    for (const Case& c : cases) {
        font.setResolution(c.asked);
        EXPECT_EQ(font.resolution(), c.got);
    }
    // The address of the polylines is the evidence here: a repeated request for 12 has to leave
    // the same storage in place.
    const AiStrokePolyline* before = font.getGlyph('o').m_polylines;
    font.setResolution(12); // the current value: nothing is rebuilt
    EXPECT_EQ(font.getGlyph('o').m_polylines, before);
    EXPECT_EQ(aiStrokeFont().resolution(), 12);
}

// Every glyph stays in its cell and below the scratch size at every resolution (an ASan build sees overruns).
TEST(AiStrokeFont, EveryGlyphInItsCellAtEveryResolution) {
    AiStrokeFont font;
    for (int n = AiStrokeFont::kMinResolution; n <= AiStrokeFont::kMaxResolution; ++n) {
        font.setResolution(n);
        for (int code = 0; code < 256; ++code) {
            // Where char is signed, codes from 128 up arrive as negative values, so the loop also
            // covers the lookup for those.
            const AiStrokeGlyph& g = font.getGlyph(char(code));
            EXPECT_EQ(g.m_widthFactor, 1.0);
            ASSERT_LE(g.m_countPolylines, 3);
            for (int k = 0; k < g.m_countPolylines; ++k) {
                const AiStrokePolyline& line = g.m_polylines[k];
                // A polyline needs two points to form a segment. The upper limit is strict: a line
                // that fills the scratch buffer completely fails as well.
                EXPECT_GE(line.m_count, 2) << code;
                EXPECT_LT(line.m_count, AiStrokeFont::kScratchPoints) << code;
                for (int i = 0; i < line.m_count; ++i) {
                    EXPECT_GE(line.m_points[i].x, -1e-9) << code << " n " << n;
                    EXPECT_LE(line.m_points[i].x, 1 + 1e-9) << code << " n " << n;
                    EXPECT_GE(line.m_points[i].y, -1 - 1e-9) << code << " n " << n;
                    EXPECT_LE(line.m_points[i].y, 2 + 1e-9) << code << " n " << n;
                }
            }
        }
    }
}

TEST(AiStrokeFont, DesignedAndReplacementGlyphs) {
    const AiStrokeFont& font = aiStrokeFont();
    const char* replaced = "#$<>@^`";
    int designed = 0;
    for (int code = 32; code < 127; ++code) {
        const AiStrokeGlyph& g = font.getGlyph(char(code));
        // strchr would also match the terminating null for code 0, but the loop starts at 32.
        const bool expectReplacement = std::strchr(replaced, code) != nullptr;
        EXPECT_EQ(isReplacement(g), expectReplacement) << char(code);
        designed += expectReplacement ? 0 : 1;
    }
    // Codes 32 to 126 are 95 characters; less the 7 replaced ones that leaves 88. The space counts
    // as designed although it has no polylines.
    EXPECT_EQ(designed, 88);
    EXPECT_EQ(font.getGlyph(' ').m_countPolylines, 0);
    for (int code : {0, 31, 127, 0x80, 0xE4, 0xFC, 0xFF})
        EXPECT_TRUE(isReplacement(font.getGlyph(char(code)))) << code;
    // The degree sign: one circle of 2n segments around (0.35, 1.6).
    const AiStrokeGlyph& degree = font.getGlyph(char(0xB0));
    // With the shared font's n = 12 the circle has 24 segments and so 25 points. Point 0 lies at
    // angle 0, x = 0.35 + 0.35 = 0.7; point 6 is a quarter turn on, y = 1.6 + 0.35 = 1.95.
    ASSERT_EQ(degree.m_countPolylines, 1);
    EXPECT_EQ(degree.m_polylines[0].m_count, 25);
    EXPECT_NEAR(degree.m_polylines[0].m_points[0].x, 0.7, 1e-12);
    EXPECT_NEAR(degree.m_polylines[0].m_points[6].y, 1.95, 1e-12);
}

TEST(AiStrokeFont, GlyphsOfTheTable) {
    AiStrokeFont font;
    font.setResolution(4); // n = 4, 2n = 8
    const AiStrokeGlyph& a = font.getGlyph('A');
    ASSERT_EQ(a.m_countPolylines, 2);
    expectPolyline(a.m_polylines[0], {{0, 0}, {0.5, 2}, {1, 0}});
    expectPolyline(a.m_polylines[1], {{0.2, 0.8}, {0.8, 0.8}});
    const AiStrokeGlyph& e = font.getGlyph('E');
    ASSERT_EQ(e.m_countPolylines, 2);
    expectPolyline(e.m_polylines[0], {{1, 0}, {0, 0}, {0, 2}, {1, 2}});
    expectPolyline(e.m_polylines[1], {{0, 1}, {0.6, 1}});
    const AiStrokeGlyph& h = font.getGlyph('H');
    ASSERT_EQ(h.m_countPolylines, 3);
    expectPolyline(h.m_polylines[2], {{0, 1}, {1, 1}});
    expectPolyline(font.getGlyph('1').m_polylines[0], {{0, 1.5}, {0.7, 2}, {0.7, 0}});
    expectPolyline(font.getGlyph('4').m_polylines[0], {{0.7, 0}, {0.7, 2}, {0, 0.8}, {1, 0.8}});
    expectPolyline(font.getGlyph('-').m_polylines[0], {{0, 1}, {1, 1}});
    expectPolyline(font.getGlyph('i').m_polylines[1], {{0.6, 0}, {0.6, 1}, {0.3, 1}});

    // '0': two bowls of 2n segments closed at (0, 1.5), and the slash; 'O' the first polyline alone.
    const AiStrokeGlyph& zero = font.getGlyph('0');
    ASSERT_EQ(zero.m_countPolylines, 2);
    // Each bowl has 8 segments and therefore 9 points, and one more point closes the outline.
    // Index 4 is the middle of the first bowl, index 9 + 4 = 13 the middle of the second.
    EXPECT_EQ(zero.m_polylines[0].m_count, 9 + 9 + 1);
    EXPECT_NEAR(zero.m_polylines[0].m_points[4].y, 2.0, 1e-12);  // top of the upper bowl
    EXPECT_NEAR(zero.m_polylines[0].m_points[13].y, 0.0, 1e-12); // bottom of the lower bowl
    expectPolyline(zero.m_polylines[1], {{0, 0.5}, {1, 1.5}});
    const AiStrokeGlyph& bigO = font.getGlyph('O');
    ASSERT_EQ(bigO.m_countPolylines, 1);
    EXPECT_EQ(bigO.m_polylines[0].m_count, 19);

    // Arc segment counts: 'o' and '.' 2n, the tail of 'g' and the top of '?' n.
    EXPECT_EQ(font.getGlyph('o').m_polylines[0].m_count, 9);
    EXPECT_EQ(font.getGlyph('.').m_polylines[0].m_count, 9);
    EXPECT_NEAR(font.getGlyph('.').m_polylines[0].m_points[2].y, 0.1, 1e-12);
    const AiStrokeGlyph& g = font.getGlyph('g');
    ASSERT_EQ(g.m_countPolylines, 2);
    // Two points of the straight part, then the 5 points of an arc with n = 4 segments. The sums
    // below split arc points and single points the same way.
    EXPECT_EQ(g.m_polylines[1].m_count, 2 + 5);
    EXPECT_EQ(font.getGlyph('?').m_polylines[0].m_count, 5 + 1);
    EXPECT_EQ(font.getGlyph('e').m_polylines[0].m_count, 1 + 9);
    EXPECT_EQ(font.getGlyph('(').m_polylines[0].m_count, 9);
    EXPECT_NEAR(font.getGlyph('(').m_polylines[0].m_points[4].x, 0.25, 1e-12);
}

TEST(AiStrokeFont, AddArcStopsAtTheCapacity) {
    AiStrokePolyline line;
    // The ten points are the capacity, while m_count says how many are in use; addArc appends from
    // there.
    line.resize(10);
    line.m_count = 0;
    EXPECT_TRUE(AiStrokeFont::addArc(&line, 0, 0, 0, AI_PI, 4, 1, 1));
    EXPECT_EQ(line.m_count, 5);
    // 101 points are asked for but only 5 places are left. The arc is cut off at the tenth point
    // and the result false reports it.
    EXPECT_FALSE(AiStrokeFont::addArc(&line, 0, 0, 0, AI_PI, 100, 1, 1));
    EXPECT_EQ(line.m_count, 10);
    // One segment or none: the two end points, or the start alone.
    line.m_count = 0;
    AiStrokeFont::addArc(&line, 0, 0, 0, AI_PI, 1, 1, 1);
    EXPECT_EQ(line.m_count, 2);
    EXPECT_NEAR(line.m_points[1].x, -1, 1e-12);
}

TEST(AiStrokeFont, TextLayout) {
    const AiStrokeFont& font = aiStrokeFont();
    // Each character advances by 1.2 times d, blanks included: three blanks along (1, 0) end at
    // 3.6, and "HA" along (0, 0.5) at 2 * 1.2 * 0.5 = 1.2. The 5 strokes of "HA" are 3 for H and 2
    // for A.
    struct Case {
        const char* text;
        AiPoint2D d;
        int strokes;
        AiPoint2D end; // relative to the anchor
    } cases[] = {
        {"   ", {1, 0}, 0, {3.6, 0}},
        {"-", {2, 0}, 1, {2.4, 0}},
        {"HA", {0, 0.5}, 5, {0, 1.2}},
    };
    const AiPoint2D anchor(10, 20);
    for (const Case& c : cases) {
        AiPointChainList strokes;
        const AiPoint2D end = font.layoutText(c.text, anchor, c.d, &strokes);
        EXPECT_EQ(strokes.count(), c.strokes) << c.text;
        EXPECT_NEAR(end.x - anchor.x, c.end.x, 1e-12) << c.text;
        EXPECT_NEAR(end.y - anchor.y, c.end.y, 1e-12) << c.text;
    }
    // Along x the text leans right by 0.2; reading upwards it has no lean.
    EXPECT_NEAR(AiStrokeFont::upVector({2, 0}).x, 0.4, 1e-12);
    EXPECT_NEAR(AiStrokeFont::upVector({0, 3}).x, -3, 1e-12);
    EXPECT_NEAR(AiStrokeFont::upVector({0, 3}).y, 0, 1e-12);
    AiPointChainList strokes;
    font.layoutText("-", anchor, {2, 0}, &strokes);
    const AiPointChain& dash = strokes.first()->item;
    ASSERT_EQ(dash.count(), 2);
    // A glyph point (x, y) lands at anchor + x * d + y * up. For d = (2, 0) up is (0.4, 2), so the
    // dash from (0, 1) to (1, 1) runs from (10.4, 22) to (12.4, 22).
    EXPECT_NEAR(dash.m_points2D[0].x, 10.4, 1e-12);
    EXPECT_NEAR(dash.m_points2D[0].y, 22, 1e-12);
    EXPECT_NEAR(dash.m_points2D[1].x, 12.4, 1e-12);
}
