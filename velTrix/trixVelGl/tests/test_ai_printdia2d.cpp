#include "ai_epspage.h"
#include "ai_printdc.h"
#include "ai_printdia2d.h"
#include "ai_report.h"
#include "diadata_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A print target that lists its calls as text, and answers setPaper with the paper size.
class CallList : public AiPrintBase {
public:
    struct Line {
        double x1, y1, x2, y2;
    };
    struct Text {
        double x, y;
        std::string text;
        int align, angle;
        bool at;
    };

    bool beginDocument(const char* file, double w, double h) override {
        add("beginDocument %s %g %g", file, w, h);
        return acceptDocument;
    }
    bool newPage(const char*, double, double) override { return true; }
    void endDocument() override { add("endDocument"); }
    void setLandscape() override { add("setLandscape"); }
    void setPaper(int& w, int& h, int orientation, int paper) override {
        add("setPaper %d %d %d %d", w, h, orientation, paper);
        aiEpsPaperSize(w, h, orientation, paper);
    }
    void setPageSize(int w, int h) override { add("setPageSize %d %d", w, h); }
    void setPageHeight(int, int) override {}
    void setBoundingBox(int w, int h) override { add("setBoundingBox %d %d", w, h); }
    void endPage() override { add("endPage"); }
    void line(double x1, double y1, double x2, double y2) override {
        lines.push_back({x1, y1, x2, y2});
        add("line");
    }
    void fillCircle(double, double, double) override {}
    void circle(double, double, double) override {}
    void setGray(double g) override { add("setGray %g", g); }
    void setRgb(double, double, double) override {}
    void setRgbFloat(const float*) override {}
    void setRgbDouble(const double* rgb) override { add("setRgbDouble %g %g %g", rgb[0], rgb[1], rgb[2]); }
    void setLineWidth(double w) override { add("setLineWidth %g", w); }
    void moveTo(double x, double y) override { add("moveTo %g %g", x, y); }
    void lineTo(double x, double y) override { add("lineTo %g %g", x, y); }
    void stroke() override { add("stroke"); }
    void fill() override {}
    void fillEllipse(double, double, double, double, double, double) override {}
    void reservedOperation() override {}
    void image(double, double, double, double, int, int, const unsigned char*) override {}
    void setFont(double size, int style) override { add("setFont %g %d", size, style); }
    void textAt(double x, double y, const char* t, int align, int angle) override {
        texts.push_back({x, y, t, align, angle, true});
        add("textAt");
    }
    void text(double x, double y, const char* t, int align, int angle) override {
        texts.push_back({x, y, t, align, angle, false});
        add("text");
    }
    void beginDrawing() override { add("beginDrawing"); }
    void setLineType(int type) override { add("setLineType %d", type); }

    int countCalls(const std::string& prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.compare(0, prefix.size(), prefix) == 0;
        }));
    }
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    const Text* findText(const std::string& t) const {
        for (const Text& x : texts)
            if (x.text == t)
                return &x;
        return nullptr;
    }

    std::vector<std::string> calls;
    std::vector<Line> lines;
    std::vector<Text> texts;
    bool acceptDocument = true;

private:
    void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char buffer[256];
        va_list args;
        va_start(args, format);
        vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        calls.push_back(buffer);
    }
};

// Draws one marker line from world (0, 0) to (1, 1) so the mapping shows.
class MarkerDia : public AiPrintDia2D {
protected:
    void drawDiagram() override {
        ++drawn;
        target->line(pageX(0), pageY(0), pageX(1), pageY(1));
    }

public:
    int drawn = 0;
};

AiPrintParam2D a4Portrait() {
    AiPrintParam2D p;
    p.origX = 0;
    p.sizeX = 100;
    return p;
}

TEST(AiPrintDia2D, A4PortraitFrameFillsTheDrawingArea) {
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
    EXPECT_DOUBLE_EQ(dia.frameRatio, 671.0 / 441.0);
    EXPECT_NEAR(dia.pageX(0), 75, 1e-9);
    EXPECT_NEAR(dia.pageX(100), 516, 1e-9);
    EXPECT_NEAR(dia.pageY(0), 60, 1e-9);
    EXPECT_NEAR(dia.pageY(100 * 671.0 / 441.0), 731, 1e-9);
    EXPECT_EQ(dia.drawn, 1);

    // The call sequence around the content.
    EXPECT_EQ(list.calls.front(), "setPaper 500 300 0 0");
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
    EXPECT_NEAR(nameX->x, 486, 1e-9);
    EXPECT_NEAR(nameX->y, 30, 1e-9);
    const CallList::Text* nameY = list.findText("Height");
    ASSERT_NE(nameY, nullptr);
    EXPECT_EQ(nameY->angle, 90);
    EXPECT_NEAR(nameY->x, 51, 1e-9);
}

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
        const int vertical = static_cast<int>(std::count_if(list.lines.begin(), list.lines.end(), [](const auto& l) {
            return l.x1 == l.x2 && l.y1 == 60 && std::fabs(l.y2 - 731) < 1e-9;
        }));
        EXPECT_EQ(vertical, c.verticalLines) << c.name;
    }
}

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
