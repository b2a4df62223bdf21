// hastRove's printed 2D diagram through a recording target: legend rows, clipped lines, dashes, dots and value
// labels inside the drawing area only, and the whole page with its header.
#include "diagram/hr_printdia2d.h"
#include "diagram/hr_projview.h"
#include "model/hr_seldata.h"
#include "print_call_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using diaTest::CallList;
using namespace hrLine2DSlot;

// A page whose world points are page points, with the A4 portrait drawing area.
class Page : public AiHastRovePrintDia2D {
public:
    using AiHastRovePrintDia2D::AiHastRovePrintDia2D;
    using AiHastRovePrintDia2D::printItems;
    void onA4(CallList& list) {
        target = &list;
        pageWidth = 591;
        pageHeight = 841;
        areaLowerLeft[0] = 75;
        areaLowerLeft[1] = 60;
        areaUpperRight[0] = 516;
        areaUpperRight[1] = 731;
    }
};

struct Curves {
    AiSelDataItem* item(int type, const char* name, float r, float g, float b) {
        items.emplace_back(hrCreateSelDataItem(type));
        AiSelDataItem* it = items.back().get();
        it->setName(name);
        it->colour[0] = r;
        it->colour[1] = g;
        it->colour[2] = b;
        return it;
    }
    void line(AiSelDataItem* it, std::vector<AiPoint2D> points) {
        lines.push_back(std::make_unique<AiProjLine2DCurve>());
        lines.back()->item = it;
        lines.back()->points = std::move(points);
    }
    void mean(AiSelDataItem* it, std::vector<AiPoint2D> points) {
        means.push_back(std::make_unique<AiProjMeanCurve>());
        means.back()->item = it;
        means.back()->points = std::move(points);
    }
    void band(AiSelDataItem* it, std::vector<AiPoint2D> lower, std::vector<AiPoint2D> upper) {
        bands.push_back(std::make_unique<AiProjBandCurve>());
        bands.back()->item = it;
        bands.back()->lower = std::move(lower);
        bands.back()->upper = std::move(upper);
    }
    std::vector<std::unique_ptr<AiSelDataItem>> items;
    std::vector<std::unique_ptr<AiProjLine2DCurve>> lines;
    std::vector<std::unique_ptr<AiProjMeanCurve>> means;
    std::vector<std::unique_ptr<AiProjBandCurve>> bands;
};

TEST(HrPrintDia2D, ItemsWithLegendRowsClippedLinesDotsAndLabels) {
    Curves c;
    AiSelDataItem* line = c.item(HRSelData_Line2D, "AsCast z", 1, 0, 0);
    line->lineType = 3;
    line->privInt[kLineType] = 2;
    line->privInt[kLabelY] = 1;
    c.line(line, {{100, 100}, {200, 150}, {600, 150}});
    AiSelDataItem* hidden = c.item(HRSelData_Line2D, "hidden", 0, 1, 0);
    hidden->visState = 0;
    c.line(hidden, {{100, 100}, {200, 200}});
    AiSelDataItem* mean = c.item(HRSelData_Mean2D, " ", 0, 0, 1);
    c.mean(mean, {{0, 300}, {300, 300}});
    AiSelDataItem* band = c.item(HRSelData_StdDev, "band", 0, 1, 1);
    band->legend = 0;
    band->lineWidth = 0.5;
    band->lineType = 1;
    c.band(band, {{100, 200}, {200, 200}}, {{100, 400}, {200, 400}});

    CallList list;
    Page page(c.lines, c.means, c.bands);
    page.onA4(list);
    page.printItems();
    EXPECT_EQ(
        list.calls,
        (std::vector<std::string>{
            // the line: colour, legend text, dotdashed stroke clipped at the right border
            "setRgbFloat 1 0 0", "text", "setLineWidth 1", "setLineType 4", "moveTo 100 100", "lineTo 200 150",
            "lineTo 516 150", "stroke", "line", "setLineType 0",
            // its dots inside the area, the legend dot, its labels inside the area
            "fillCircle 100 100 2", "fillCircle 200 150 2", "fillCircle 310 796 2", "setFont 10 2", "text", "text",
            // the mean: a legend row without text, solid, entering at the left border
            "setRgbFloat 0 0 1", "setLineWidth 1", "moveTo 75 300", "lineTo 300 300", "stroke", "line",
            // the band: no legend, each edge a stroke of its own
            "setRgbFloat 0 1 1", "setLineWidth 0.5", "setLineType 2", "moveTo 100 200", "lineTo 200 200", "stroke",
            "moveTo 100 400", "lineTo 200 400", "stroke", "setLineType 0"}));
    ASSERT_EQ(list.texts.size(), 3u);
    EXPECT_EQ(list.texts[0].text, "AsCast z");
    EXPECT_DOUBLE_EQ(list.texts[0].x, 335);
    EXPECT_DOUBLE_EQ(list.texts[0].y, 796);
    EXPECT_EQ(list.texts[1].text, " 100.000");
    EXPECT_EQ(list.texts[2].text, " 150.000");
    EXPECT_DOUBLE_EQ(list.texts[2].x, 200);
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(list.lines[0].x1, 295);
    EXPECT_DOUBLE_EQ(list.lines[0].x2, 325);
    EXPECT_DOUBLE_EQ(list.lines[0].y1, 796);
    EXPECT_DOUBLE_EQ(list.lines[1].y1, 781) << "the mean's row is the second";
    EXPECT_TRUE(page.path().empty());
}

// The page keeps copies: the view may rebuild (and drop its curves) while the page prints.
TEST(HrPrintDia2D, PageKeepsCopiesOfTheCurves) {
    Curves c;
    AiSelDataItem* line = c.item(HRSelData_Line2D, "L", 0, 0, 0);
    c.line(line, {{100, 100}, {200, 100}});
    Page page(c.lines, c.means, c.bands);
    c.lines.clear();
    ASSERT_EQ(page.lineCurves().size(), 1u);
    EXPECT_EQ(page.lineCurves()[0].points.size(), 2u);
    EXPECT_EQ(page.lineCurves()[0].item, line);
}

// The whole page: frame and raster, the items in the font the export set, the header above the area.
TEST(HrPrintDia2D, WholePageThroughTheExport) {
    Curves c;
    AiSelDataItem* line = c.item(HRSelData_Line2D, "AsCast z", 0, 0, 0);
    line->privInt[kLabelX] = 1;
    line->privInt[kLabelY] = 1;
    c.line(line, {{10, 1}, {50, 2}, {90, 3}});
    AiPrintParam2D param;
    param.origX = 0;
    param.sizeX = 100;
    param.header = "Assembly";
    CallList list;
    Page page(c.lines, c.means, c.bands);
    ASSERT_EQ(page.exportEps("diagram", &list, param, 0.05), 0);
    EXPECT_EQ(page.pageWidth, 591);
    EXPECT_EQ(page.pageHeight, 841);
    ASSERT_TRUE(list.findText("AsCast z"));
    EXPECT_DOUBLE_EQ(list.findText("AsCast z")->x, 335);
    const CallList::Text* label = list.findText(" 50.000|2.000");
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->x, page.pageX(50), 1e-9);
    EXPECT_NEAR(label->y, page.pageY(2), 1e-9);
    ASSERT_TRUE(list.findText("Assembly"));
    EXPECT_EQ(list.countCalls("stroke"), 2) << "the frame and the line";
}

// A page on which the curves put nothing inside the drawing area says so there, and why, instead of an empty frame.
TEST(HrPrintDia2D, PageWithoutPrintedCurvesSaysWhy) {
    const std::string none = "This diagram shows no curve that prints.";
    const std::string outside = "No curve lies inside the print area.";
    struct Case {
        const char* what;
        int lineType;                  // 0 line, 1 dots
        std::vector<AiPoint2D> points; // world units: x 0..100 spans the area
        bool hidden;
        std::string reason; // empty: no notice
    } cases[] = {
        {"no curve", 0, {}, false, none},
        {"only a hidden curve", 0, {{10, 1}, {50, 2}}, true, none},
        {"a curve outside the area", 0, {{-50, 1}, {-40, 2}}, false, outside},
        {"a curve inside", 0, {{10, 1}, {50, 2}}, false, ""},
        {"only dots inside", 1, {{10, 1}, {50, 2}}, false, ""},
        {"dots outside", 1, {{-50, 1}, {-40, 2}}, false, outside},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Curves c;
        if (!k.points.empty()) {
            AiSelDataItem* line = c.item(HRSelData_Line2D, "AsCast z", 0, 0, 0);
            line->privInt[kLineType] = k.lineType;
            if (k.hidden)
                line->visState = 0;
            c.line(line, k.points);
        }
        AiPrintParam2D param;
        param.origX = 0;
        param.sizeX = 100;
        CallList list;
        Page page(c.lines, c.means, c.bands);
        ASSERT_EQ(page.exportEps("diagram", &list, param, 0.05), 0);
        const CallList::Text* notice = list.findText("Nothing of this diagram is printed.");
        EXPECT_EQ(notice != nullptr, !k.reason.empty());
        if (notice) {
            const CallList::Text* reason = list.findText(k.reason.c_str());
            ASSERT_TRUE(reason);
            const double midX = (page.areaLowerLeft[0] + page.areaUpperRight[0]) / 2;
            const double midY = (page.areaLowerLeft[1] + page.areaUpperRight[1]) / 2;
            EXPECT_DOUBLE_EQ(notice->x, midX);
            EXPECT_DOUBLE_EQ(notice->y, midY + 8);
            EXPECT_DOUBLE_EQ(reason->x, midX);
            EXPECT_DOUBLE_EQ(reason->y, midY - 10);
        }
    }
}

} // namespace
