#include "diagram/ai_gl2ddata.h"
#include "diagram/ai_gl2dprint.h"
#include "diagram/tests/tn_printrecorder.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using tndiagram::PrintRecorder;

// A content with one drawings entry whose lines and labels the test sets (drawings get no data from the model).
struct Drawings {
    Drawings() {
        content.buildBySelData(&list);
        entry = list.appendNewItem("Dr", 1, AiSelDataType_Drawings2D);
        entry->m_colour[0] = 0.5f;
        entry->m_colour[1] = 0.25f;
        entry->m_colour[2] = 0.0f;
        record = aiGlNewRecord(content.m_drawings, entry);
    }
    void addLine(std::initializer_list<AiPoint2D> points) {
        AiPointChain* chain = record->m_lines.appendNew();
        chain->setCount2D(static_cast<int>(points.size()), false);
        int i = 0;
        for (const AiPoint2D& p : points)
            chain->m_points2D[i++] = p;
    }
    void addLabel(const char* text, double x, double y, double dx) {
        AiGl2DLabel* label = record->m_labels.appendNew();
        label->m_text = text;
        label->m_anchor = AiPoint2D(x, y);
        label->m_dir = AiPoint2D(dx, 0);
    }

    AiSelDataAll list;
    AiGl2DData content;
    AiSelDataItem* entry;
    AiGl2DDrawingsData* record;
};

// A4 portrait, the plan window from (0, 0), 100 wide, default raster of 0.1 switched to 10 so the calls stay few.
Perspect2D a4View() {
    Perspect2D v;
    v.m_epsParam.m_sizeX = 100;
    v.m_epsParam.m_stepSizeX = 10;
    v.m_epsParam.m_stepSizeY = 10;
    return v;
}

int render(const Perspect2D& view, PrintRecorder& rec, const AiGl2DData* content = nullptr,
           const char* name = "PreviewDC") {
    TNLogCapture quiet;
    AiGl2DPrint page(view, content);
    return page.exportEps(name, &rec);
}

TEST(AiGl2DPrint, A4PortraitPageGeometry) {
    Perspect2D v = a4View();
    AiEpsParam2D& p = v.m_epsParam;
    p.m_header = "Head";
    p.m_headerLines[0] = "Line 1";
    p.m_userName = "User";
    p.m_date = "2026.12.12";
    p.m_projKey = "Key";
    PrintRecorder rec;
    TNLogCapture log;
    AiGl2DPrint page(v, nullptr);
    ASSERT_EQ(page.exportEps("PreviewDC", &rec), 0);
    EXPECT_TRUE(log.contains("AiGl2D::exportEps PreviewDC "));
    EXPECT_DOUBLE_EQ(page.m_x0, 75);
    EXPECT_DOUBLE_EQ(page.m_y0, 60);
    EXPECT_DOUBLE_EQ(page.m_x1, 516);
    EXPECT_DOUBLE_EQ(page.m_y1, 731);
    EXPECT_NEAR(page.m_kx, 4.41, 1e-12);
    EXPECT_NEAR(page.m_ky, 4.41, 1e-12);
    EXPECT_EQ(rec.calls.front(), "paper 591 841");
    EXPECT_EQ(rec.calls[1], "begin PreviewDC 4.41 0");
    EXPECT_TRUE(rec.has("box 591 841"));
    EXPECT_FALSE(rec.has("landscape"));
    EXPECT_TRUE(rec.has("text 75 811 0 0 Head"));
    EXPECT_TRUE(rec.has("text 75 787 0 0 Line 1"));
    EXPECT_TRUE(rec.has("text 285.5 15 1 0 User"));
    EXPECT_TRUE(rec.has("text 305.5 15 0 0 2026.12.12"));
    EXPECT_TRUE(rec.has("text 516 15 1 0 Key"));
    // x values centred 16 points below the frame; the frame closes on itself.
    EXPECT_TRUE(rec.has("text 75 44 2 0 0"));
    EXPECT_TRUE(rec.has("text 516 44 2 0 100"));
    EXPECT_TRUE(rec.has("moveTo 75 60"));
    EXPECT_TRUE(rec.has("lineTo 516 731"));
    EXPECT_EQ(rec.calls.back(), "endOutput");
    EXPECT_EQ(rec.calls[rec.calls.size() - 2], "endPage");
}

TEST(AiGl2DPrint, NothingRenderedForBadLayouts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double sizeX, origX, aspect;
        const char* name;
        bool accept;
        bool paperSet;
    } cases[] = {
        {"SizeX 0", 0, 0, 1, "PreviewDC", true, false},       {"blank name", 100, 0, 1, "  ", true, false},
        {"SizeX NaN", nan, 0, 1, "PreviewDC", true, false},   {"height 0", 100, 0, 0, "PreviewDC", true, true},
        {"height NaN", 100, 0, nan, "PreviewDC", true, true}, {"origin NaN", 100, nan, 1, "PreviewDC", true, true},
        {"refused", 100, 0, 1, "PreviewDC", false, true},
    };
    for (const Case& c : cases) {
        Perspect2D v = a4View();
        v.m_epsParam.m_sizeX = c.sizeX;
        v.m_epsParam.m_origX = c.origX;
        v.m_aspectRatX = c.aspect;
        PrintRecorder rec;
        rec.acceptBegin = c.accept;
        EXPECT_EQ(render(v, rec, nullptr, c.name), -1) << c.what;
        // Nothing drawn: at most the paper was asked for and the output begun.
        EXPECT_EQ(rec.with("paper").size(), c.paperSet ? 1u : 0u) << c.what;
        EXPECT_TRUE(rec.with("line").empty()) << c.what;
        EXPECT_TRUE(rec.with("text").empty()) << c.what;
    }
}

TEST(AiGl2DPrint, RasterValuesTicksAndSubLines) {
    Perspect2D v = a4View();
    AiEpsParam2D& p = v.m_epsParam;
    p.m_showSubRasterX = 0;
    PrintRecorder rec;
    ASSERT_EQ(render(v, rec), 0);
    // x values and their ticks at width 1; with the x sub raster off no 3-point x ticks.
    EXPECT_TRUE(rec.has("line 119.1 60 119.1 54"));
    EXPECT_EQ(rec.with("line 119.1 60 119.1 57").size(), 0u);
    const int xTicks = rec.indexOf("line 75 60 75 54");
    ASSERT_GE(xTicks, 0);
    EXPECT_EQ(rec.calls[xTicks - 1], "text 75 44 2 0 0");
    // y values turned by 90 degrees, ticks at width 1.5; y sub ticks of 3 points at width 0.5.
    EXPECT_TRUE(rec.has("text 65 104.1 2 90 10"));
    EXPECT_TRUE(rec.has("width 1.5"));
    EXPECT_TRUE(rec.has("line 75 104.1 69 104.1"));
    EXPECT_TRUE(rec.has("line 75 68.82 72 68.82"));
    // Main lines in the main colour across the whole area.
    EXPECT_TRUE(rec.has("rgb 0.5 0.5 0.5"));
    EXPECT_TRUE(rec.has("line 119.1 60 119.1 731"));
    // Axis names: X right aligned below the right end, Y turned at the top left.
    EXPECT_TRUE(rec.has("text 486 30 1 0 X"));
    EXPECT_TRUE(rec.has("text 51 707 1 90 Y"));
}

TEST(AiGl2DPrint, LineStyles) {
    struct Case {
        int type, printType;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(aiPrintLineType(c.type), c.printType) << c.type;

    Perspect2D v = a4View();
    PrintRecorder rec;
    ASSERT_EQ(render(v, rec), 0);
    AiGl2DPrint page(v, nullptr);
    PrintRecorder style;
    // setPrintLineStyle writes through the target of a rendering.
    ASSERT_EQ(page.exportEps("x", &style), 0);
    style.calls.clear();
    page.setPrintLineStyle(2.5, 0);
    page.setPrintLineStyle(1, 3);
    EXPECT_EQ(style.calls, (std::vector<std::string>{"width 2.5", "width 1", "lineType 4"}));
    // The sub raster's default type 4 is printed as 5 and set back to solid afterwards.
    EXPECT_TRUE(rec.has("lineType 5"));
    EXPECT_GT(rec.indexOf("lineType 0"), rec.indexOf("lineType 5"));
}

TEST(AiGl2DPrint, HeaderLinesKeepTheirPlaces) {
    Perspect2D v = a4View();
    v.m_epsParam.m_headerLines[0] = "First";
    v.m_epsParam.m_headerLines[3] = "Fourth";
    PrintRecorder rec;
    ASSERT_EQ(render(v, rec), 0);
    EXPECT_TRUE(rec.has("text 75 787 0 0 First"));
    EXPECT_TRUE(rec.has("text 75 742 0 0 Fourth"));
    EXPECT_TRUE(rec.with("text 75 811").empty());
    EXPECT_TRUE(rec.with("text 285.5 15").empty());

    v.m_epsParam.m_orientation = 1;
    PrintRecorder landscape;
    ASSERT_EQ(render(v, landscape), 0);
    EXPECT_EQ(landscape.calls.front(), "paper 841 591");
    EXPECT_TRUE(landscape.has("landscape"));
}

TEST(AiGl2DPrint, DrawingsClippedToTheArea) {
    Drawings d;
    // Leaves through the bottom edge and comes back: two pieces.
    d.addLine({{10, 10}, {10, -10}, {20, -10}, {20, 10}});
    // Cuts across the lower left corner: one piece between its two crossings.
    d.addLine({{-1, 3}, {3, -1}});
    d.addLabel("inside", 50, 50, 1);
    d.addLabel("outside", -1, 50, 100);
    Perspect2D v = a4View();
    v.m_epsParam.m_showRasterX = v.m_epsParam.m_showRasterY = 0;
    v.m_epsParam.m_showTextValX = v.m_epsParam.m_showTextValY = 0;
    PrintRecorder rec;
    ASSERT_EQ(render(v, rec, &d.content), 0);
    EXPECT_TRUE(rec.has("rgbF 0.5 0.25 0"));
    EXPECT_TRUE(rec.has("font 13.23 2"));
    EXPECT_TRUE(rec.has("text 295.5 280.5 0 0 inside"));
    EXPECT_TRUE(rec.with("text 70.59").empty());
    EXPECT_TRUE(rec.with("font 1323").empty());

    const std::vector<std::string> moves = rec.with("moveTo");
    // The frame's own moveTo comes first.
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[1], "moveTo 119.1 104.1");
    EXPECT_EQ(moves[2], "moveTo 163.2 60");
    EXPECT_EQ(moves[3], "moveTo 75 68.82");
    EXPECT_TRUE(rec.has("lineTo 119.1 60"));
    EXPECT_TRUE(rec.has("lineTo 163.2 104.1"));
    EXPECT_TRUE(rec.has("lineTo 83.82 60"));
    EXPECT_EQ(rec.with("stroke").size(), 4u);

    // An entry that is not drawn in the normal pass prints nothing.
    d.entry->m_viewState = 0;
    PrintRecorder hidden;
    ASSERT_EQ(render(v, hidden, &d.content), 0);
    EXPECT_EQ(hidden.with("moveTo").size(), 1u);
}

// A tiny step over a large window, or broken drawing points: counted, not stepped; nothing reaches the target
// that is no number.
TEST(AiGl2DPrint, HugeCountsAndBrokenPointsStayBounded) {
    Perspect2D v = a4View();
    v.m_epsParam.m_sizeX = 1e12;
    v.m_epsParam.m_stepSizeX = v.m_epsParam.m_stepSizeY = 1e-5;
    PrintRecorder rec;
    ASSERT_EQ(render(v, rec), 0);
    EXPECT_LT(rec.calls.size(), 100u);

    Drawings d;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    d.addLine({{10, 10}, {nan, 5}, {20, 20}, {30, 30}});
    d.addLabel("huge", 10, 10, 1e300);
    PrintRecorder broken;
    ASSERT_EQ(render(a4View(), broken, &d.content), 0);
    for (const std::string& c : broken.calls)
        EXPECT_EQ(c.find("nan"), std::string::npos) << c;
    EXPECT_TRUE(broken.has("font 10000 2"));
    EXPECT_TRUE(broken.has("moveTo 163.2 148.2"));
}

} // namespace

namespace {

// A page on which the drawings put nothing says so in its drawing area, instead of an empty frame.
TEST(AiGl2DPrint, PageWithoutPrintedDrawingsSaysWhy) {
    const std::string none = "Only drawings print, and this diagram shows none.";
    const std::string outside = "No drawing lies inside the print area.";
    struct Case {
        const char* what;
        bool drawings;
        bool lineInside, lineOutside, labelInside;
        std::string reason; // empty: no notice
    } cases[] = {
        {"no drawings", false, false, false, false, none},
        {"drawings entry without lines", true, false, false, false, outside},
        {"a line outside the area", true, false, true, false, outside},
        {"a line inside", true, true, true, false, ""},
        {"only a label inside", true, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawings d;
        if (c.lineInside)
            d.addLine({AiPoint2D(10, 10), AiPoint2D(20, 20)});
        if (c.lineOutside)
            d.addLine({AiPoint2D(-50, -50), AiPoint2D(-40, -40)});
        if (c.labelInside)
            d.addLabel("A", 50, 50, 1);
        PrintRecorder rec;
        ASSERT_EQ(render(a4View(), rec, c.drawings ? &d.content : nullptr), 0);
        const bool notice = !rec.with("text 295.5 403.5").empty();
        EXPECT_EQ(notice, !c.reason.empty());
        if (!c.reason.empty()) {
            EXPECT_EQ(rec.with("text 295.5 403.5 2 0 Nothing of this diagram is printed.").size(), 1u);
            EXPECT_EQ(rec.with("text 295.5 385.5 2 0 " + c.reason).size(), 1u);
        }
    }
}

} // namespace
