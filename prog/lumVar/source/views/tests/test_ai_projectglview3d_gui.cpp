// lumVar's project 3D view over a provider that delivers series and areas: the points of a line, the checks of its
// series, the grid of an area, what lumVar's model (which delivers neither) leaves, the extent, and surfaces.
#include "ai_glviewrecords.h"
#include "model/cy_cumuldata.h"
#include "shared/ai_projectglview3d.h"
#include "shared/ai_projseldata.h"
#include "views/tests/projview_test_support.h"

#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <functional>

namespace {

// Drives a 3D project view without user input and checks what it builds and paints from selection
// items. A test fills the provider, appends line or area items to the selection data and calls the
// rebuild. The rebuild asks the project for the named series and areas, turns good answers into
// curves and grids, marks those items as used and logs a warning for the others. Item texts and
// factors must therefore be set before the rebuild, whereas the flash state and the camera can
// still change between two pictures. The probe class only makes inherited methods callable from
// the tests.
class ProbeView3D : public AiProjGlView3D {
public:
    using AiProjGlView3D::AiProjGlView3D;
    using AiProjGlView3D::getDataBox;
    using AiProjGlView3D::rebuildFromProject;
};

// Holds one window and the objects its canvas points to. A test may pass its own project; without
// one the scene's provider answers the requests.
struct Scene3D {
    explicit Scene3D(AiGlBaseProject* project = nullptr) {
        frame = pvTest::makeFrame(240, 240);
        data.diagramKind = 2;
        data.project = project ? project : &provider;
        canvas = new ProbeView3D(frame, wxDefaultSize, &data, &master, frame->GetStatusBar(), &view);
        canvas->SetSize(0, 0, 240, 240);
        // Events left over from creating and sizing the canvas run here, while data has no items,
        // so they cannot add to what a test later counts as asked or logged.
        guiTest::flushEvents();
    }
    // The frame goes first, and the canvas with it as its child, while the data, view and master
    // that the canvas holds pointers to still exist. Members are destroyed only after this body.
    ~Scene3D() { pvTest::destroyFrame(frame); }

    // The three texts are series names, not values; the rebuild looks them up in the project.
    AiSelDataItem* line(const char* name, const char* x, const char* y, const char* z) {
        AiSelDataItem* item = data.appendNewItem(name, 1, LVSelData_Line3D);
        item->privText[0] = x;
        item->privText[1] = y;
        item->privText[2] = z;
        return item;
    }
    // Text 0 names the area and texts 1 to 3 the series for x, y and z, one place later than in a
    // line item.
    AiSelDataItem* area(const char* name, const char* areaName, int displType) {
        AiSelDataItem* item = data.appendNewItem(name, 1, LVSelData_Area3D);
        item->privText[0] = areaName;
        item->privText[1] = "gx";
        item->privText[2] = "gy";
        item->privText[3] = "gz";
        item->privInt[0] = displType;
        return item;
    }

    wxFrame* frame;
    ProbeView3D* canvas;
    AiSelDataAll data;
    pvTest::Provider provider;
    Perspect3D view;
    AiViewMaster master;
};

} // namespace

TEST(AiProjGlView3DGui, LinePointsScaledByTheItemsFactors) {
    Scene3D s;
    s.provider.displayPrefix = "p.";
    s.provider.series["p.x"] = {2, {0, 1}};
    s.provider.series["p.y"] = {2, {1, 1}};
    s.provider.series["p.z"] = {2, {0.1, 0.2}};
    AiSelDataItem* item = s.line("L", "x", "y", "z");
    // The first factor scales y and the second z, while x stays as delivered: the raw point (1, 1,
    // 0.2) becomes (1, 1 * 2, 0.2 * 10) = (1, 2, 2).
    item->privDouble[0] = 2;
    item->privDouble[1] = 10;
    EXPECT_TRUE(s.canvas->rebuildFromProject());
    // The display prefix is put before the stored names, and the axes are asked for in the order
    // x, y, z.
    EXPECT_EQ(s.provider.seriesAsked, (std::vector<std::string>{"p.x", "p.y", "p.z"}));
    ASSERT_EQ(s.canvas->lineCurves().size(), 1u);
    const std::vector<AiPoint3D>& p = s.canvas->lineCurves()[0]->points;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_DOUBLE_EQ(p[0].x, 0);
    EXPECT_DOUBLE_EQ(p[0].y, 2);
    EXPECT_DOUBLE_EQ(p[0].z, 1);
    EXPECT_DOUBLE_EQ(p[1].x, 1);
    EXPECT_DOUBLE_EQ(p[1].y, 2);
    EXPECT_DOUBLE_EQ(p[1].z, 2);
    EXPECT_TRUE(item->used);
    EXPECT_EQ(item->pickName, 1);
}

// Each series is checked by itself, in the order x, y, z, before the counts are compared, and the
// first failure ends the item. So x with 1 value beside y with 2 is reported as invalid x, not as
// unequal counts.
TEST(AiProjGlView3DGui, SeriesThatCannotMakeALine) {
    const char* prefix = "Warning: AiProjGlView3D::buildBySelData_Line3D with itemName L: ";
    // A series is its claimed count followed by its values, so a case can let the two disagree.
    struct Case {
        const char* what;
        std::map<std::string, pvTest::Provider::Series> series;
        std::string warning;
    } cases[] = {
        {"counts differ",
         {{"x", {5, {0, 1, 2, 3, 4}}}, {"y", {5, {0, 1, 2, 3, 4}}}, {"z", {4, {0, 1, 2, 3}}}},
         "count x,y,z unequal (5,5,4)"},
        {"single x value", {{"x", {1, {0}}}, {"y", {2, {0, 1}}}, {"z", {2, {0, 1}}}}, "invalid data 'x'"},
        {"x missing, y bad too: only x named", {{"y", {1, {0}}}, {"z", {2, {0, 1}}}}, "invalid data 'x'"},
        {"z missing", {{"x", {2, {0, 1}}}, {"y", {2, {0, 1}}}}, "invalid data 'z'"},
        // A provider claiming more values than it delivered must not be read past its values.
        {"count beyond the values", {{"x", {2, {0, 1}}}, {"y", {3, {0, 1}}}, {"z", {2, {0, 1}}}}, "invalid data 'y'"},
    };
    for (const Case& c : cases) {
        Scene3D s;
        s.provider.series = c.series;
        AiSelDataItem* item = s.line("L", "x", "y", "z");
        // Capturing starts after the scene is built, so the single line expected below comes from
        // the rebuild.
        CYTestLogCapture log;
        // A rejected item does not make the rebuild fail; it shows in the warning, the missing
        // curve and the unset used flag.
        EXPECT_TRUE(s.canvas->rebuildFromProject());
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_TRUE(log.contains(prefix + c.warning)) << c.what;
        EXPECT_TRUE(s.canvas->lineCurves().empty()) << c.what;
        EXPECT_FALSE(item->used) << c.what;
    }
}

TEST(AiProjGlView3DGui, AreaGridScaledAndAreaNameAsStored) {
    Scene3D s;
    s.provider.displayPrefix = "p.";
    s.provider.areas["Deck"] = {2, 1};
    AiSelDataItem* item = s.area("A", "Deck", 0);
    item->privDouble[0] = 2;
    item->privDouble[1] = 3;
    AiSelDataItem* missing = s.area("B", "Pier", 0);
    CYTestLogCapture log;
    s.canvas->rebuildFromProject();
    // The prefix goes before the series names but not the area name. The unknown second area is
    // asked for as well and does not disturb the first.
    EXPECT_EQ(s.provider.areasAsked, (std::vector<std::string>{"Deck|p.gx|p.gy|p.gz", "Pier|p.gx|p.gy|p.gz"}));
    ASSERT_EQ(s.canvas->areaGrids().size(), 1u);
    const AiPoint3DGrid& grid = s.canvas->areaGrids()[0]->grid;
    ASSERT_EQ(grid.nx(), 2);
    ASSERT_EQ(grid.ny(), 1);
    // Nodes run from 0 to nx and 0 to ny, so (2, 1) is the far corner of a grid of 2 by 1 cells.
    // Its y is 1 * 2 and its z is 3 * 3.
    EXPECT_DOUBLE_EQ(grid.at(2, 1).x, 2);
    EXPECT_DOUBLE_EQ(grid.at(2, 1).y, 2);
    EXPECT_DOUBLE_EQ(grid.at(2, 1).z, 9);
    EXPECT_TRUE(item->used);
    EXPECT_FALSE(missing->used);
    EXPECT_TRUE(log.contains("Warning: AiProjGlView3D::buildBySelData_Area3D with itemName B: invalid data area "
                             "name'Pier'"));

    // Areas give the fit nothing; lines do.
    double box[6] = {kAiBoxEmptyMin, kAiBoxEmptyMax, kAiBoxEmptyMin, kAiBoxEmptyMax, kAiBoxEmptyMin, kAiBoxEmptyMax};
    // The box starts inverted, with each minimum above its maximum; if it is still so in x
    // afterwards, no point has widened it.
    s.canvas->getDataBox(box);
    EXPECT_GT(box[0], box[1]);
}

// lumVar's model delivers neither series nor areas: every item ends in its warning.
TEST(AiProjGlView3DGui, LumVarModelDeliversNothing) {
    // Declared before the scene so that it outlives the canvas, whose data points to it.
    CYCumulData model;
    Scene3D s(&model);
    s.line("L", "sx", "sy", "sz");
    s.area("A", "Deck", 1);
    CYTestLogCapture log;
    EXPECT_TRUE(s.canvas->rebuildFromProject());
    EXPECT_TRUE(log.contains("with itemName L: invalid data 'sx'"));
    EXPECT_TRUE(log.contains("with itemName A: invalid data area name'Deck'"));
    EXPECT_TRUE(s.canvas->lineCurves().empty() && s.canvas->areaGrids().empty());
}

// A surface shows in its item's shade; flashed, the same item shows no surface (the flash pass draws none).
TEST(AiProjGlView3DGui, SurfaceOfAFlashedAreaIsNotDrawn) {
    Scene3D s;
    s.provider.areas["Deck"] = {4, 4};
    AiSelDataItem* item = s.area("A", "Deck", 2);
    item->colour[0] = 0.9f;
    item->colour[1] = 0.1f;
    item->colour[2] = 0.1f;
    s.canvas->rebuildFromProject();
    // The grid spans x and y 0..4; the view looks down z onto its middle, 8 units wide.
    s.view.centre.set(2, 2, 4);
    // 240 pixels over 8 units make 30 pixels a unit: pixel 75 lies (75 - 120) / 30 = -1.5 from the
    // centre, at x = 0.5, and at y = 3.5 because rows count downwards.
    s.view.transLength = 8;
    // Pixels over cells away from the axis cross at the centre: world (0.5, 3.5) and (3.5, 0.5).
    const int probes[2][2] = {{75, 75}, {165, 165}};
    // Compares channels instead of exact values because shading changes the brightness; white
    // fails, its channels being equal.
    auto reddish = [](const pvTest::Rgb& c) { return c.r > c.g + 40 && c.r > c.b + 40; };
    const wxImage shown = pvTest::snapshot(s.canvas, "lumvar_projview3d_surface.png");
    ASSERT_TRUE(shown.IsOk());
    for (const auto& p : probes)
        EXPECT_TRUE(reddish(pvTest::pixel(shown, p[0], p[1]))) << p[0];

    // No rebuild follows, so the surface built above is still there and only the drawing can make
    // the probes white.
    item->flashState = 1;
    const wxImage flashed = pvTest::snapshot(s.canvas, "lumvar_projview3d_flashed.png");
    ASSERT_TRUE(flashed.IsOk());
    for (const auto& p : probes)
        EXPECT_TRUE(pvTest::isWhite(pvTest::pixel(flashed, p[0], p[1]))) << p[0];
}
