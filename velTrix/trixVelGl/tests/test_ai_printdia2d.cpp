/*
 * Exports a small 2D diagram and compares the recorded print calls with page coordinates worked
 * out by hand. MarkerDia supplies the content, and exportEps writes either to a CallList, which
 * keeps calls, lines and texts for inspection, or to an AiPrintDc that fills the pages of an
 * AiReport. Most expected numbers come from the A4 portrait drawing area, (75, 60) to (516, 731),
 * so a changed margin moves many of them at once. The path tests skip exportEps: AreaPage puts
 * that area straight into the diagram object and calls its path, line style and legend methods one
 * at a time.
 */
#include "ai_epspage.h"
#include "ai_printdc.h"
#include "ai_printdia2d.h"
#include "ai_report.h"
#include "diadata_test_support.h"
#include "print_call_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using diaTest::CallList;

// Draws one marker line from world (0, 0) to (1, 1) so the mapping shows.
class MarkerDia : public AiPrintDia2D {
protected:
    // The refusal tests read drawn to see that the content step was not reached. With the A4 area
    // and its scale of 4.41 the marker runs from (75, 60) to (79.41, 64.41); being slanted, it
    // drops out wherever vertical lines are counted.
    void printItems() override {
        ++drawn;
        target->line(pageX(0), pageY(0), pageX(1), pageY(1));
    }

public:
    int drawn = 0;
};

// The area is 516 - 75 = 441 points wide, so a world width of 100 makes one unit 4.41 points.
// Fields not set here keep the defaults of AiPrintParam2D.
AiPrintParam2D a4Portrait() {
    AiPrintParam2D p;
    p.origX = 0;
    p.sizeX = 100;
    return p;
}

TEST(AiPrintDia2D, A4PortraitFrameFillsTheDrawingArea) {
    // The log outlives a test, so without this the last line could be one left by an earlier
    // export.
    diaTest::logLines().clear();
    CallList list;
    MarkerDia dia;
    dia.nameX = "Station";
    dia.nameY = "Height";
    ASSERT_EQ(dia.exportEps("page.eps", &list, a4Portrait(), 1.0), 0);
    ASSERT_FALSE(diaTest::logLines().empty());
    EXPECT_EQ(diaTest::logLines().back(), "AiPrintDia2D::exportEps page.eps ");

    EXPECT_DOUBLE_EQ(dia.xs, 4.41);
    EXPECT_DOUBLE_EQ(dia.ys, 4.41);
    EXPECT_EQ(dia.pageWidth, 591);
    EXPECT_EQ(dia.pageHeight, 841);
    // The area is 731 - 60 = 671 points high. With equal scales in x and y, the world height that
    // reaches its top edge is 100 * 671 / 441, about 152.15, which the last pageY check uses.
    EXPECT_DOUBLE_EQ(dia.frameRatio, 671.0 / 441.0);
    EXPECT_NEAR(dia.pageX(0), 75, 1e-9);
    EXPECT_NEAR(dia.pageX(100), 516, 1e-9);
    EXPECT_NEAR(dia.pageY(0), 60, 1e-9);
    EXPECT_NEAR(dia.pageY(100 * 671.0 / 441.0), 731, 1e-9);
    EXPECT_EQ(dia.drawn, 1);

    // The call sequence around the content.
    EXPECT_EQ(list.calls.front(), "setPaper 500 300 0 0");
    // The two numbers are the lower left margins in world units, the vertical one first: 60 / 4.41
    // = 13.6054 and 75 / 4.41 = 17.0068.
    EXPECT_TRUE(list.has("beginDocument page.eps 13.6054 17.0068"));
    EXPECT_TRUE(list.has("setBoundingBox 591 841"));
    EXPECT_FALSE(list.has("setLandscape"));
    EXPECT_TRUE(list.has("moveTo 75 60"));
    EXPECT_TRUE(list.has("lineTo 516 731"));
    EXPECT_EQ(list.calls[list.calls.size() - 2], "endPage");
    EXPECT_EQ(list.calls.back(), "endDocument");

    // Axis names at the frame corners.
    const CallList::Text* nameX = list.findText("Station");
    ASSERT_NE(nameX, nullptr);
    // The x name is anchored 30 points inside the right edge, 516 - 30, and 30 below the bottom
    // edge, 60 - 30. The y name is turned by 90 degrees and sits 24 points left of the frame, 75 -
    // 24.
    EXPECT_NEAR(nameX->x, 486, 1e-9);
    EXPECT_NEAR(nameX->y, 30, 1e-9);
    const CallList::Text* nameY = list.findText("Height");
    ASSERT_NE(nameY, nullptr);
    EXPECT_EQ(nameY->angle, 90);
    EXPECT_NEAR(nameY->x, 51, 1e-9);
}

// The y raster and its values are switched off, because y labels could carry the same numbers that
// are looked up as x labels. Vertical lines are then sorted by where they end: at the top of the
// frame for raster lines, 6 points below the bottom for label ticks, 3 below it for sub-ticks.
TEST(AiPrintDia2D, XRasterLinesLabelsAndSubLines) {
    CallList list;
    MarkerDia dia;
    AiPrintParam2D p = a4Portrait();
    p.showRasterY = 0;
    p.showTextValY = 0;
    ASSERT_EQ(dia.exportEps("x", &list, p, 1.0), 0);

    int mainLines = 0, labelTicks = 0, subLines = 0, subTicks = 0;
    const double bottom = 60, top = 731;
    for (const CallList::Line& l : list.lines) {
        if (l.x1 != l.x2)
            continue;
        // Inverts pageX. x = 119.1 gives 10, a multiple of the step, so it is a main line; x =
        // 83.82 gives 2 and is a sub-line. The tolerance absorbs the rounding of the way there and
        // back.
        const double v = (l.x1 - 75) / 4.41;
        const bool onStep = std::fabs(v / 10 - std::round(v / 10)) < 1e-9;
        if (l.y1 == bottom && std::fabs(l.y2 - top) < 1e-9)
            (onStep ? mainLines : subLines)++;
        else if (l.y1 == bottom && l.y2 == bottom - 6)
            ++labelTicks;
        else if (l.y1 == bottom && l.y2 == bottom - 3)
            ++subTicks;
        if (!onStep && l.y2 == top) {
            EXPECT_GT(l.x1, 75);
            EXPECT_LT(l.x1, 516);
        }
    }
    // Steps of 10 over 0 .. 100 give 11 main lines, both ends counted. Each of the 10 gaps is cut
    // into 5 parts by 4 sub-lines, hence 40, and the ticks follow the same counts.
    EXPECT_EQ(mainLines, 11);
    EXPECT_EQ(labelTicks, 11);
    EXPECT_EQ(subLines, 40);
    EXPECT_EQ(subTicks, 40);
    for (int v = 0; v <= 100; v += 10) {
        const CallList::Text* label = list.findText(std::to_string(v));
        ASSERT_NE(label, nullptr) << v;
        EXPECT_NEAR(label->y, bottom - 16, 1e-9);
        EXPECT_EQ(label->align, 2);
    }
    // The sub-raster's dotdashed type 4 prints as type 5 and solid lines come back after it.
    EXPECT_TRUE(list.has("setLineType 5"));
    EXPECT_TRUE(list.has("setRgbDouble 0.5 0.5 0.5"));
    EXPECT_TRUE(list.has("setRgbDouble 0.8 0.8 0.8"));
}

// The title stands 80 points above the frame's top and the four lines under it at 56, 41, 26 and
// 11, so the blank second one leaves the slot at 41 empty. User name and date stand 10 points
// either side of the frame's centre, (75 + 516) / 2 = 295.5, and the project key is anchored at
// the right edge.
TEST(AiPrintDia2D, HeaderAndFooterPositions) {
    CallList list;
    MarkerDia dia;
    AiPrintParam2D p = a4Portrait();
    p.header = "Head";
    p.headerLine1 = "L1";
    p.headerLine2 = " "; // blank: not drawn, the next line still steps down
    p.headerLine3 = "L3";
    p.headerLine4 = "L4";
    p.userName = "user";
    p.date = "today";
    p.projKey = "key";
    ASSERT_EQ(dia.exportEps("x", &list, p, 1.0), 0);
    const double ury = 731;
    const struct {
        const char* text;
        double x, y;
        int align;
    } expected[] = {{"Head", 75, ury + 80, 0}, {"L1", 75, ury + 56, 0}, {"L3", 75, ury + 26, 0},
                    {"L4", 75, ury + 11, 0},   {"user", 285.5, 15, 1},  {"today", 305.5, 15, 0},
                    {"key", 516, 15, 1}};
    for (const auto& e : expected) {
        const CallList::Text* t = list.findText(e.text);
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_TRUE(t->at) << e.text;
        EXPECT_NEAR(t->x, e.x, 1e-9) << e.text;
        EXPECT_NEAR(t->y, e.y, 1e-9) << e.text;
        EXPECT_EQ(t->align, e.align) << e.text;
    }
    EXPECT_EQ(list.findText(" "), nullptr);
    EXPECT_TRUE(list.has("setFont 16 3"));
}

// Orientation 2 derives the page height from the world height. The page is 1000 wide with side
// margins of 75, so the scale is 850 / 100 = 8.5. A sizeY of 50 takes 425 points, the area ends at
// 60 + 425 = 485, and 110 points above it give 595.
TEST(AiPrintDia2D, PageOfFreeHeight) {
    CallList list;
    MarkerDia dia;
    AiPrintParam2D p = a4Portrait();
    p.orient = 2;
    p.sizeY = 50;
    ASSERT_EQ(dia.exportEps("x", &list, p, 1.0), 0);
    EXPECT_EQ(dia.pageWidth, 1000);
    EXPECT_EQ(dia.pageHeight, 595);
    EXPECT_TRUE(list.has("setPageSize 1000 595"));
    EXPECT_DOUBLE_EQ(dia.areaUpperRight[0], 925);
    EXPECT_DOUBLE_EQ(dia.areaUpperRight[1], 485);
    EXPECT_NEAR(dia.pageY(50), 485, 1e-9);

    // The height 170 + 8.5 * sizeY is held to 50 .. 20000. -10 gives 170 - 85 = 85 and stays,
    // -1000 would fall far below zero and becomes 50. 1e300 has to be limited before it becomes an
    // int, as that conversion is undefined for a value out of range.
    const struct {
        double sizeY;
        int height;
    } heights[] = {{1e300, 20000}, {-1e300, 50}, {-10, 85}, {-1000, 50}};
    for (const auto& h : heights) {
        CallList clamped;
        MarkerDia d;
        p.sizeY = h.sizeY;
        d.exportEps("x", &clamped, p, 1.0);
        EXPECT_EQ(d.pageHeight, h.height) << h.sizeY;
    }
}

// A refusal returns -1 with no line and no content drawn. The setPaper count tells how far the
// export got: a blank file name or a width of 1e-6 is turned down before the paper is set, a free
// page without height or a rejected document after it.
TEST(AiPrintDia2D, RefusedExports) {
    struct Case {
        const char* name;
        const char* file;
        int orient;
        double sizeX, sizeY;
        bool accept;
        int paperCalls; // setPaper calls made before the refusal
    };
    const Case cases[] = {
        {"blank file name", " ", 0, 100, 100, true, 0},
        {"no width", "x", 0, 1e-6, 100, true, 0},
        {"free page of no height", "x", 2, 100, 0, true, 1},
        {"document refused", "x", 0, 100, 100, false, 1},
    };
    for (const Case& c : cases) {
        CallList list;
        list.acceptDocument = c.accept;
        MarkerDia dia;
        AiPrintParam2D p = a4Portrait();
        p.orient = c.orient;
        p.sizeX = c.sizeX;
        p.sizeY = c.sizeY;
        EXPECT_EQ(dia.exportEps(c.file, &list, p, 1.0), -1) << c.name;
        EXPECT_EQ(list.countCalls("setPaper"), c.paperCalls) << c.name;
        EXPECT_EQ(list.countCalls("line"), 0) << c.name;
        EXPECT_EQ(dia.drawn, 0) << c.name;
    }
    // The refused free page has already sent its size: with sizeY 0 just the margins remain, 60 +
    // 110 = 170.
    CallList list;
    MarkerDia dia;
    AiPrintParam2D p = a4Portrait();
    p.orient = 2;
    p.sizeY = 0;
    dia.exportEps("x", &list, p, 1.0);
    EXPECT_TRUE(list.has("setPageSize 1000 170"));
}

// Steps too small for the paper, or a sub-step count from a file, print no line closer than a point.
TEST(AiPrintDia2D, RasterTooFineForThePaperIsLeftOut) {
    struct Case {
        const char* name;
        double step;
        int subSteps;
        int verticalLines;
    };
    // At 4.41 points a unit, a step of 0.01 is 0.044 points and no raster line is printed. A step
    // of 10 is 44.1 points, so its 11 lines stay, but a two billionth part of it is far below a
    // point and the sub-lines alone are dropped.
    const Case cases[] = {
        {"step below 1e-5", 1e-6, 5, 0},
        {"step closer than a point", 0.01, 5, 0},
        {"huge sub-step count", 10, 2000000000, 11},
    };
    for (const Case& c : cases) {
        CallList list;
        MarkerDia dia;
        AiPrintParam2D p = a4Portrait();
        p.showRasterY = 0;
        p.showTextValY = 0;
        p.showTextValX = 0;
        p.stepSizeRasterX = c.step;
        p.subStepsX = c.subSteps;
        ASSERT_EQ(dia.exportEps("x", &list, p, 1.0), 0) << c.name;
        // Main and sub-lines both run from 60 to 731 and are counted together, so 11 shows that no
        // sub-line was printed. Ticks end below the frame and do not count.
        const int vertical = static_cast<int>(std::count_if(list.lines.begin(), list.lines.end(), [](const auto& l) {
            return l.x1 == l.x2 && l.y1 == 60 && std::fabs(l.y2 - 731) < 1e-9;
        }));
        EXPECT_EQ(vertical, c.verticalLines) << c.name;
    }
}

// Here the export's calls are recorded as a page of the report, with lines grouped by pen and
// texts grouped by font.
TEST(AiPrintDia2D, LandscapeThroughThePageRecorder) {
    AiReport report;
    AiPrintDc dc(&report);
    MarkerDia dia;
    AiPrintParam2D p = a4Portrait();
    p.orient = 1;
    p.header = "Landscape";
    ASSERT_EQ(dia.exportEps("x", &dc, p, 1.0), 0);
    EXPECT_EQ(dia.pageWidth, 841);
    EXPECT_EQ(dia.pageHeight, 591);
    ASSERT_EQ(report.m_pages.count(), 1);
    for (const AiPrintPage& page : report.m_pages) {
        bool mainRaster = false, subRaster = false, frame = false;
        // Colours are kept as whole numbers up to 255, cut and not rounded: 0.5 * 255 = 127.5
        // becomes 127, and 0.8 * 255 is 204. The flags are or-ed, since one matching group among
        // several is enough.
        for (const AiPrintPenGroup& g : page.m_penGroups) {
            mainRaster |= g.m_lineType == 0 && g.m_red == 127 && g.m_polylines.count() >= 11;
            subRaster |= g.m_lineType == 5 && g.m_red == 204;
            frame |= g.m_red == 0 && g.m_width == 2 * dc.unitFactor();
        }
        EXPECT_TRUE(mainRaster);
        EXPECT_TRUE(subRaster);
        EXPECT_TRUE(frame);
        bool header = false;
        for (const AiPrintFontGroup& f : page.m_fontGroups)
            header |= f.m_fontSize == 16 && f.m_bold == 1 && f.m_texts.count() == 1;
        EXPECT_TRUE(header);
    }
}

} // namespace

// ---- page paths, item line styles and legend rows -----------------------------------------------------------

namespace {

// A page object with the A4 portrait drawing area set as an export sets it, drawing into the list.
struct AreaPage {
    AreaPage() {
        dia.target = &list;
        dia.pageWidth = 591;
        dia.pageHeight = 841;
        dia.areaLowerLeft[0] = 75;
        dia.areaLowerLeft[1] = 60;
        dia.areaUpperRight[0] = 516;
        dia.areaUpperRight[1] = 731;
    }
    // The path as "m x y", "l x y", "s x y" for move, line and line with stroke.
    std::vector<std::string> pathOf(const std::vector<AiPoint2D>& points) {
        // setPath has to start afresh: the random test comes through here 200 times with one page
        // and compares the nodes with the latest polyline.
        dia.setPath(points.data(), static_cast<int>(points.size()), false);
        std::vector<std::string> out;
        for (const AiPrintPathNode& n : dia.path()) {
            char buffer[64];
            // The kind is an index into the letters, so line, move and stroke must keep the values
            // 0, 1 and 2. Another value would give a wrong letter or read past the literal.
            snprintf(buffer, sizeof buffer, "%c %g %g", "lms"[n.kind], n.page.x, n.page.y);
            out.push_back(buffer);
        }
        return out;
    }
    // Declared before dia, so that the list dia.target points at is destroyed after it.
    CallList list;
    MarkerDia dia;
};

} // namespace

// In the two stroke case the leg from (100, 100) to (100, 0) is cut at y = 60 and ends its piece
// there; the leg up from (200, 0) opens the next piece at (200, 60). In the corner case the first
// leg meets the area in a single point, so the path starts there and repeats it as a line of no
// length.
TEST(AiPrintDia2DPath, ClippedPathsOfPolylines) {
    struct Case {
        const char* what;
        std::vector<AiPoint2D> points;
        std::vector<std::string> path;
    } cases[] = {
        {"inside", {{100, 100}, {200, 100}, {200, 200}}, {"m 100 100", "l 200 100", "s 200 200"}},
        {"all outside, no crossing", {{0, 0}, {10, 800}, {600, 800}}, {}},
        {"one point", {{100, 100}}, {}},
        {"leaves and enters again: two strokes",
         {{100, 100}, {100, 0}, {200, 0}, {200, 100}},
         {"m 100 100", "s 100 60", "m 200 60", "s 200 100"}},
        {"through the whole area, left to right", {{0, 400}, {600, 400}}, {"m 75 400", "s 516 400"}},
        {"enters at a corner", {{0, 0}, {75, 60}, {100, 100}}, {"m 75 60", "l 75 60", "s 100 100"}},
        {"starts on the border, goes out", {{75, 100}, {200, 100}, {600, 100}}, {"m 75 100", "l 200 100", "s 516 100"}},
    };
    for (const Case& c : cases) {
        AreaPage page;
        EXPECT_EQ(page.pathOf(c.points), c.path) << c.what;
    }

    // Stroking sends moves and lines, and strokes at each piece's end.
    AreaPage page;
    page.pathOf({{100, 100}, {100, 0}, {200, 0}, {200, 100}});
    // Drops earlier calls, so the comparison sees strokePath alone. A stroke node sends lineTo and
    // then stroke, which is why four nodes give six calls.
    page.list.calls.clear();
    page.dia.strokePath();
    EXPECT_EQ(page.list.calls, (std::vector<std::string>{"moveTo 100 100", "lineTo 100 60", "stroke", "moveTo 200 60",
                                                         "lineTo 200 100", "stroke"}));
    page.dia.clearPath();
    EXPECT_TRUE(page.dia.path().empty());
}

// Every stroked piece lies inside the area and on the polyline; random polylines in and around the area.
TEST(AiPrintDia2DPath, ClippedPiecesLieInsideAndOnThePolyline) {
    AreaPage page;
    unsigned seed = 7;
    // A fixed seed gives the same polylines on each run, so a failure can be repeated. Unsigned
    // overflow wraps by definition; 16 of the middle bits are spread over lo .. hi, both ends
    // reachable.
    auto next = [&seed](double lo, double hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + (hi - lo) * ((seed >> 8) & 0xffff) / 65535.0;
    };
    // Distance from p to the nearest point of the segment. t is the foot of the perpendicular as a
    // fraction of the way from a to b, held to 0 .. 1 so that it cannot leave the segment; with a
    // and b equal it is 0 and the result is the distance to a.
    auto onSegment = [](const AiPoint2D& p, const AiPoint2D& a, const AiPoint2D& b) {
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
        t = std::min(1.0, std::max(0.0, t));
        return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<AiPoint2D> points(2 + round % 9);
        for (AiPoint2D& p : points)
            p = AiPoint2D(next(0, 591), next(0, 841));
        page.pathOf(points);
        // True while a piece has been started and not yet stroked. It must be false again after
        // the last node, or a piece would stay undrawn.
        bool open = false;
        for (const AiPrintPathNode& n : page.dia.path()) {
            EXPECT_GE(n.page.x, 75 - 1e-9);
            EXPECT_LE(n.page.x, 516 + 1e-9);
            EXPECT_GE(n.page.y, 60 - 1e-9);
            EXPECT_LE(n.page.y, 731 + 1e-9);
            double nearest = 1e30;
            for (size_t i = 1; i < points.size(); ++i)
                nearest = std::min(nearest, onSegment(n.page, points[i - 1], points[i]));
            EXPECT_LT(nearest, 1e-9);
            // Every piece starts with a move and ends with a stroke.
            EXPECT_EQ(n.kind == AiPathNode_Move, !open);
            open = n.kind != AiPathNode_Stroke;
        }
        EXPECT_FALSE(open);
    }
}

// Item types map one higher, 1 to 2, 3 to 4 and 4 to 5. Type 0 sends no line type, and 9 falls
// back to 0. Resetting returns to type 0 unless the item's own type was 0, and it leaves the width
// as set.
TEST(AiPrintDia2DPath, ItemLineStyleSetsAndResetsTheDash) {
    struct Case {
        int lineType;
        std::vector<std::string> set, reset;
    } cases[] = {
        {0, {"setLineWidth 1.5"}, {}},
        {1, {"setLineWidth 1.5", "setLineType 2"}, {"setLineType 0"}},
        {3, {"setLineWidth 1.5", "setLineType 4"}, {"setLineType 0"}},
        {4, {"setLineWidth 1.5", "setLineType 5"}, {"setLineType 0"}},
        {9, {"setLineWidth 1.5", "setLineType 0"}, {"setLineType 0"}},
    };
    for (const Case& c : cases) {
        AreaPage page;
        AiSelDataItem item;
        item.lineWidth = 1.5;
        item.lineType = c.lineType;
        page.dia.setItemLineStyle(item);
        EXPECT_EQ(page.list.calls, c.set) << c.lineType;
        page.list.calls.clear();
        page.dia.resetItemLineStyle(item);
        EXPECT_EQ(page.list.calls, c.reset) << c.lineType;
    }
}

// A4 portrait: four rows below the top at the centre, then a column to the left, without a last row.
TEST(AiPrintDia2DPath, LegendRows) {
    AreaPage page;
    struct Row {
        double x, y;
    } rows[] = {{295, 796}, {295, 781}, {295, 766}, {295, 751}, {175, 796}, {175, 781}, {175, 436}};
    // The call advances the counter itself. Rows are 15 points apart from y = 796; the left
    // column, 120 points over, begins with row 4, so row 28 is 24 steps down in it: 796 - 24 * 15
    // = 436.
    int counter = 0;
    for (int n = 0; n <= 28; ++n) {
        AiPoint2D p[4];
        EXPECT_TRUE(page.dia.nextLegendPosition(p, counter));
        EXPECT_EQ(counter, n + 1);
        // Rows 6 to 27 are requested to bring the counter to 28, but have no entry in the table.
        const int row = n < 6 ? n : (n == 28 ? 6 : -1);
        if (row < 0)
            continue;
        EXPECT_DOUBLE_EQ(p[0].x, rows[row].x) << n;
        EXPECT_DOUBLE_EQ(p[0].y, rows[row].y) << n;
        EXPECT_DOUBLE_EQ(p[1].x, rows[row].x + 30) << n;
        EXPECT_DOUBLE_EQ(p[2].x, rows[row].x + 15) << n;
        EXPECT_DOUBLE_EQ(p[3].x, rows[row].x + 40) << n;
        EXPECT_DOUBLE_EQ(p[3].y, rows[row].y) << n;
    }
}
