// hastRove's diagram canvases through its hooks: the Line2D request and curve, the failure paths, value labels on
// screen, the table export, a 2D diagram window over the sample project with its printed page as PDF, and a 3D
// diagram, which hastRove's model leaves empty.
#include "ai_apphooks.h"
#include "ai_glbaseproject.h"
#include "ai_gldiagramdef.h"
#include "ai_glviewbasedialog.h"
#include "ai_printdc.h"
#include "ai_printout.h"
#include "diagram/hr_projview.h"
#include "model/hr_data.h"
#include "model/hr_diadata.h"
#include "model/hr_files.h"
#include "model/hr_seldata.h"
#include "shared/ai_projectglview2d.h"
#include "shared/ai_projectglview3d.h"

#include "gui_harness.h"

#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mdi.h>
#include <wx/statusbr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace hrLine2DSlot;

class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "hastRoveDiagramGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

// Every message logged while it lives.
class LogCapture : public wxLog {
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)), m_level(wxLog::GetLogLevel()) {
        wxLog::SetLogLevel(wxLOG_Max);
    }
    ~LogCapture() override {
        wxLog::SetActiveTarget(m_previous);
        wxLog::SetLogLevel(m_level);
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override {
        lines.push_back(msg.ToStdString());
    }

private:
    wxLog* m_previous;
    wxLogLevel m_level;
};

// Answers Line2D requests with the series given, recording the request; the display names are the base class's
// one buffer.
class Provider : public AiGlBaseProject {
public:
    void getItemNames(AIStringList*, int) override {}
    void getControlPointNames(AIStringList*) override {}
    void setModified(bool, int) override {}
    AiGlDiagramDef* findDiagram(int) override { return nullptr; }
    AiGlDiagramDef* findDiagramAlt(int, int) override { return nullptr; }
    bool getProjLineData(void* out, AIStringList* params, AIString* filter) override {
        texts.clear();
        tags.clear();
        for (const AIStringListItem* line = params->first(); line; line = line->next) {
            texts.push_back(line->text.text());
            tags.push_back(line->tag);
        }
        this->filter = filter ? filter->text() : "";
        // The series is filled before a refusal too: it must be freed either way.
        static_cast<HRLineSeries*>(out)->Pairs = pairs;
        return answer;
    }

    std::vector<AiPoint2D> pairs;
    bool answer = true;
    std::vector<std::string> texts;
    std::vector<int> tags;
    std::string filter;
};

// The canvas of the program's 2D hook in a frame of its own.
struct Scene2D {
    Scene2D() {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "canvas", wxPoint(0, 0), wxDefaultSize);
        frame->CreateStatusBar(2);
        frame->SetClientSize(300, 300);
        frame->Show();
        data.diagramKind = 1;
        data.project = &provider;
        view.showRasterX = view.showRasterY = 0;
        canvas = dynamic_cast<AiProjGlView2D*>(
            aiCreateProjGlView2D(frame, wxDefaultSize, &data, &master, frame->GetStatusBar(), &view, nullptr));
        canvas->SetSize(0, 0, 300, 300);
        guiTest::flushEvents();
    }
    ~Scene2D() {
        frame->Destroy();
        guiTest::flushEvents();
    }
    AiSelDataItem* line(const char* name) {
        AiSelDataItem* item = data.appendNewItem(name, 1, HRSelData_Line2D);
        item->privText[kName1] = "AsCast";
        return item;
    }

    wxFrame* frame;
    AiProjGlView2D* canvas;
    AiSelDataAll data;
    Provider provider;
    Perspect2D view;
    AiViewMaster master;
};

void toPixel(const Perspect2D& view, int w, int h, double x, double y, int& px, int& py) {
    const double k = w / view.transLength;
    const double yy = view.inverseY ? -y : y;
    px = static_cast<int>(std::lround(w / 2 + (x * view.aspectRatX - view.cenX) * k));
    py = static_cast<int>(std::lround(h / 2 - (yy - view.cenY) * k));
}

bool isWhite(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 250 && image.GetGreen(x, y) > 250 && image.GetBlue(x, y) > 250;
}

// Some pixel within 2 of (x, y) is near the colour.
bool colourNear(const wxImage& image, int x, int y, int r, int g, int b) {
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.GetWidth() || py >= image.GetHeight())
                continue;
            if (std::abs(image.GetRed(px, py) - r) < 40 && std::abs(image.GetGreen(px, py) - g) < 40 &&
                std::abs(image.GetBlue(px, py) - b) < 40)
                return true;
        }
    return false;
}

bool anyInk(const wxImage& image, int x0, int x1, int y0, int y1) {
    for (int x = std::max(0, x0); x <= std::min(image.GetWidth() - 1, x1); ++x)
        for (int y = std::max(0, y0); y <= std::min(image.GetHeight() - 1, y1); ++y)
            if (!isWhite(image, x, y))
                return true;
    return false;
}

wxImage snapshot(AiGlCanvas* canvas, const char* name) {
    const wxString path = guiTest::outputPath(name);
    return canvas->saveImage(path.mb_str()) ? wxImage(path) : wxImage();
}

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

} // namespace

// The request carries the three display names (each copied before the next is asked), the two value codes and
// the filter; only the vertical value is exaggerated.
TEST(HrProjView2DGui, Line2DRequestAndCurve) {
    Scene2D s;
    s.provider.pairs = {{1, 3}, {2, 5}};
    AiSelDataItem* item = s.line("L");
    item->privText[kName2] = "Name2";
    item->privText[kName1] = "Name1";
    item->privText[kNameCp] = "NameCp";
    item->privText[kFilter] = "Odd";
    item->privInt[kValX] = 0;
    item->privInt[kValY] = 7;
    item->privDouble[kExergate] = 2;
    ASSERT_TRUE(s.canvas->rebuildData());
    EXPECT_EQ(s.provider.texts, (std::vector<std::string>{"Name1", "Name2", "NameCp", "", ""}));
    EXPECT_EQ(s.provider.tags, (std::vector<int>{-1, -1, -1, 0, 7}));
    EXPECT_EQ(s.provider.filter, "Odd");
    ASSERT_EQ(s.canvas->lineCurves().size(), 1u);
    const std::vector<AiPoint2D>& p = s.canvas->lineCurves()[0]->points;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_DOUBLE_EQ(p[0].y, 6);
    EXPECT_DOUBLE_EQ(p[1].x, 2);
    EXPECT_DOUBLE_EQ(p[1].y, 10);
    EXPECT_TRUE(item->used);
}

// Both failure paths log, keep no curve and leave the item unused; the series filled before a refusal is freed
// (the leak check of the sanitizer build sees it otherwise).
TEST(HrProjView2DGui, FailedRequestsFreeTheSeries) {
    struct Case {
        bool answer;
        std::vector<AiPoint2D> pairs;
        const char* warning;
    } cases[] = {
        {false, std::vector<AiPoint2D>(500, AiPoint2D(1, 2)),
         "Warning: AiProjGlView2D::buildBySelData_Line2D with itemName L: project->getProjLineData(...)"},
        {true, {}, "Warning: AiProjGlView2D::buildBySelData_Line2D with itemName L: lineDataXY.m_count <= 0"},
    };
    for (const Case& c : cases) {
        Scene2D s;
        s.provider.answer = c.answer;
        s.provider.pairs = c.pairs;
        AiSelDataItem* item = s.line("L");
        LogCapture log;
        EXPECT_TRUE(s.canvas->rebuildData());
        EXPECT_EQ(log.count(c.warning), 1) << c.warning;
        EXPECT_TRUE(s.canvas->lineCurves().empty());
        EXPECT_FALSE(item->used);
    }
}

// Labels show each point's own values next to it; without them the place stays white. Dots only: line type 1.
TEST(HrProjView2DGui, ValueLabelsOnScreen) {
    for (int labelled : {0, 1}) {
        Scene2D s;
        s.provider.pairs = {{0, 0}, {10, 10}};
        AiSelDataItem* item = s.line("L");
        item->privInt[kLineType] = 1;
        item->privInt[kLabelX] = labelled;
        item->privInt[kLabelY] = labelled;
        item->colour[0] = 0.9f;
        item->colour[1] = item->colour[2] = 0.1f;
        ASSERT_TRUE(s.canvas->rebuildData());
        s.canvas->fitView();
        const wxImage image = snapshot(s.canvas, labelled ? "hastrove_labels.png" : "hastrove_nolabels.png");
        ASSERT_TRUE(image.IsOk());
        int w = 0, h = 0, px = 0, py = 0;
        s.canvas->GetClientSize(&w, &h);
        toPixel(s.view, w, h, 0, 0, px, py);
        EXPECT_TRUE(colourNear(image, px, py, 230, 25, 25)) << "the dot at (" << px << ", " << py << ")";
        // The text starts to the right of the point and runs above it.
        EXPECT_EQ(anyInk(image, px + 6, px + 40, py - 14, py - 2), labelled != 0) << labelled;
    }
}

TEST(HrProjView2DGui, TableOfNoFlashedLineIsTwoWarnings) {
    Scene2D s;
    s.provider.pairs = {{0, 0}, {1, 1}};
    s.line("L");
    ASSERT_TRUE(s.canvas->rebuildData());
    AIStringList table;
    EXPECT_TRUE(s.canvas->exportTable(&table));
    ASSERT_EQ(table.count(-1), 2);
    EXPECT_STREQ(table.first()->text.text(), "Warning: No item exported to table!");
    EXPECT_STREQ(table.first()->next->text.text(), "Only 'flashed' and not hidden line2D items will be exported!");
}

namespace {

std::string samplePath() {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/hastrove/sample.hrb";
}

// The sample project and an MDI parent for the diagram windows.
struct SampleDiagrams {
    SampleDiagrams() {
        AIString message;
        opened = hrOpenProjectFile(model, samplePath().c_str(), message);
        parent = new wxMDIParentFrame(nullptr, wxID_ANY, "diagrams", wxPoint(0, 0), wxSize(900, 700));
        parent->Show();
    }
    ~SampleDiagrams() {
        parent->Destroy();
        guiTest::flushEvents();
    }
    AiGlViewBaseDialog* open(AiGlDiagramDef& def, const char* name, int kind) {
        def.name = name;
        def.id = 1;
        def.selData.diagramKind = kind;
        def.selData.project = &model;
        def.appearance.sizeX = 700;
        def.appearance.sizeY = 500;
        def.appearance.posX = def.appearance.posY = 0;
        def.appearance.isShown = 1;
        def.appearance.sashPos = 500;
        AiGlViewBaseDialog* window = new AiGlViewBaseDialog(parent, def);
        window->applyAppearance();
        window->Show();
        guiTest::flushEvents();
        window->initGl();
        return window;
    }

    HrvData model;
    bool opened = false;
    wxMDIParentFrame* parent;
};

AiSelDataItem* addItem(AiGlDiagramDef& def, const char* name, int kind, float r, float g, float b) {
    AiSelDataItem* item = def.selData.appendNewItem(name, 1, kind);
    item->colour[0] = r;
    item->colour[1] = g;
    item->colour[2] = b;
    return item;
}

} // namespace

// "AsCast" z over station with a mean and a band: the line's dot in its colour at its pixel, white elsewhere, the
// labels drawn; the flashed line's table from the model; the printed page as PDF with legend and labels.
TEST(HrDiagramWindowGui, SampleAsCastWithMeanAndBand) {
    SampleDiagrams s;
    ASSERT_TRUE(s.opened);
    AiGlDiagramDef def;
    def.view2D.showRasterX = def.view2D.showRasterY = 0;
    AiSelDataItem* line = addItem(def, "AsCast z", HRSelData_Line2D, 0.9f, 0.1f, 0.1f);
    line->privText[kName1] = "AsCast";
    line->privInt[kLineType] = 2;
    line->privInt[kValX] = HRProjValue_Station;
    line->privInt[kValY] = HRProjValue_Z;
    line->privInt[kLabelY] = 1;
    addItem(def, "Mean", HRSelData_Mean2D, 0.1f, 0.7f, 0.1f)->privText[0] = "AsCast z";
    def.selData.item(1)->privInt[0] = 1;
    addItem(def, "Band", HRSelData_StdDev, 0.1f, 0.1f, 0.9f)->privText[0] = "Mean";

    AiGlViewBaseDialog* window = s.open(def, "AsCast", 1);
    ASSERT_TRUE(window->reloadFromProject());
    auto* view = dynamic_cast<AiProjGlView2D*>(window->canvas()->getWindow());
    ASSERT_TRUE(view);
    AiSelDataAll& items = window->definition().selData;
    ASSERT_EQ(view->lineCurves().size(), 1u);
    ASSERT_EQ(view->bandCurves().size(), 1u);
    EXPECT_TRUE(items.item(0)->used && items.item(1)->used && items.item(2)->used);
    const std::vector<AiPoint2D>& points = view->lineCurves()[0]->points;
    ASSERT_GE(points.size(), 4u);

    window->canvas()->fitView();
    window->canvas()->fitRatio();
    const wxImage image = snapshot(window->canvas(), "hastrove_diagram2d.png");
    ASSERT_TRUE(image.IsOk());
    int w = 0, h = 0, px = 0, py = 0;
    view->GetClientSize(&w, &h);
    const AiPoint2D& p = points[points.size() / 2];
    toPixel(window->definition().view2D, w, h, p.x, p.y, px, py);
    EXPECT_TRUE(colourNear(image, px, py, 230, 25, 25)) << "the line's dot at (" << px << ", " << py << ")";
    EXPECT_TRUE(isWhite(image, 3, 3));
    EXPECT_TRUE(isWhite(image, w - 4, h - 4));
    // The last point's label runs to its right, beyond every curve.
    const AiPoint2D& last = points.back();
    toPixel(window->definition().view2D, w, h, last.x, last.y, px, py);
    EXPECT_TRUE(anyInk(image, px + 6, px + 60, py - 14, py - 2)) << "the last point's label";

    items.item(0)->flashState = 1;
    AIStringList table;
    EXPECT_TRUE(view->exportTable(&table));
    ASSERT_GE(table.count(-1), 3 + static_cast<int>(points.size()));
    EXPECT_STREQ(table.first()->text.text(), "AsCast z");
    EXPECT_STREQ(table.first()->next->text.text(), "'AsCast', Dim[m]");
    EXPECT_STREQ(table.first()->next->next->text.text(), "sta\tz");

    // The printed page of the canvas, through the export the window's print commands use, its area around the
    // line's points.
    double box[4] = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const AiPoint2D& q : points) {
        box[0] = std::min(box[0], q.x);
        box[1] = std::min(box[1], q.y);
        box[2] = std::max(box[2], q.x);
        box[3] = std::max(box[3], q.y);
    }
    AiPrintParam2D& print = window->definition().view2D.print;
    print.origX = box[0] - 0.05 * (box[2] - box[0]);
    print.sizeX = 1.1 * (box[2] - box[0]);
    print.origY = box[1] - 0.2 * (box[3] - box[1]);
    print.stepSizeRasterX = print.stepSizeRasterY = 0;
    AiPrintSetup setup;
    setup.report().setLayout(false, false, 1);
    setup.report().m_resolution = 0.1;
    {
        AiPrintDc recorder(&setup.report());
        ASSERT_EQ(window->canvas()->exportEps("AsCast", &recorder), 0);
    }
    if (run("command -v pdftotext").empty())
        GTEST_SKIP() << "poppler-utils missing";
    const wxString path = guiTest::outputPath("hastrove_diagram2d.pdf");
    ASSERT_TRUE(setup.printToPdf(s.parent, path));
    const std::string text = run("pdftotext '" + std::string(path.utf8_str()) + "' -");
    char label[64];
    snprintf(label, sizeof label, "%.3lf", points[points.size() / 2].y);
    for (const char* expected : {"AsCast z", "Mean", "Band", static_cast<const char*>(label)})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// hastRove's model answers no 3D request: every item logs its warning at each rebuild and nothing is built.
TEST(HrDiagramWindowGui, ThreeDDiagramStaysEmpty) {
    SampleDiagrams s;
    ASSERT_TRUE(s.opened);
    AiGlDiagramDef def;
    AiSelDataItem* line = addItem(def, "L3", HRSelData_Line3D, 1, 0, 0);
    line->privText[0] = "AsCast";
    AiSelDataItem* area = addItem(def, "A3", HRSelData_Area3D, 0, 1, 0);
    area->privText[0] = "Surface";
    AiGlViewBaseDialog* window = s.open(def, "3D", 2);
    auto* view = dynamic_cast<AiProjGlView3D*>(window->canvas()->getWindow());
    ASSERT_TRUE(view);
    for (int round = 0; round < 2; ++round) {
        LogCapture log;
        window->reloadFromProject();
        EXPECT_EQ(log.count("Warning: AiProjGlView3D::buildBySelData_Line3D with itemName L3: invalid data 'AsCast'"),
                  1);
        EXPECT_EQ(
            log.count(
                "Warning: AiProjGlView3D::buildBySelData_Area3D with itemName A3: invalid data area name'Surface'"),
            1);
        EXPECT_TRUE(view->lineCurves().empty() && view->areaGrids().empty());
    }
}
