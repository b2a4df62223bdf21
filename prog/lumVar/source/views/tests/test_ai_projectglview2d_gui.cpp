// lumVar's project 2D view over a provider that delivers given lines: the build order and the request, means and
// bands, the warnings of what cannot be built, the extent, the table export and what the curves show on screen.
#include "shared/ai_projectglview2d.h"
#include "shared/ai_projseldata.h"
#include "views/lv_projview.h"
#include "views/tests/projview_test_support.h"

#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <cmath>
#include <memory>

namespace {

using pvTest::pixel;

// Makes the rebuild and the data box callable from the tests, which drive them directly instead of
// through the user interface.
class ProbeView2D : public AiProjGlView2D {
public:
    using AiProjGlView2D::AiProjGlView2D;
    using AiProjGlView2D::getDataBox;
    using AiProjGlView2D::rebuildFromProject;
};

// One canvas with everything it draws from. The canvas is given pointers to data, master and view,
// and data points to the provider, so these members must outlive it: the destructor's body
// destroys the frame, and the canvas with it, before the members go.
struct Scene2D {
    explicit Scene2D(int width = 300, int height = 300) {
        frame = pvTest::makeFrame(width, height);
        // The kind and the project are set before the canvas is created, since its constructor
        // already receives the data.
        data.diagramKind = 1;
        data.project = &provider;
        canvas =
            new ProbeView2D(frame, wxDefaultSize, &data, &master, frame->GetStatusBar(), &view, lvProjView2DProgram());
        canvas->SetSize(0, 0, width, height);
        guiTest::flushEvents();
        // The client size the canvas really got is kept, because the mapping to pixels must use
        // that and not the size asked for.
        canvas->GetClientSize(&w, &h);
        // Without the raster lines, a pixel away from the curves stays white and can be tested as
        // such.
        view.showRasterX = view.showRasterY = 0;
    }
    ~Scene2D() { pvTest::destroyFrame(frame); }

    // The base text is the key under which the provider looks up the points; exergate is the
    // factor on the vertical values.
    AiSelDataItem* line(const char* name, const char* base, double exergate = 1.0) {
        AiSelDataItem* item = data.appendNewItem(name, 1, LVSelData_Line2D);
        item->privText[0] = base;
        item->privDouble[0] = exergate;
        return item;
    }
    // A mean refers to a line and a band to a mean, by name. For a mean, type 0 gives a constant
    // and type 1 a straight line, as the expected coefficients below show.
    AiSelDataItem* ref(const char* name, int kind, const char* refName, int type) {
        AiSelDataItem* item = data.appendNewItem(name, 1, kind);
        item->privText[0] = refName;
        item->privInt[0] = type;
        return item;
    }
    void colour(AiSelDataItem* item, float r, float g, float b) {
        item->colour[0] = r;
        item->colour[1] = g;
        item->colour[2] = b;
    }
    // Uses the view as it is now, so a result is stale once the view has been fitted again.
    void at(double x, double y, int& px, int& py) const { pvTest::toPixel(view, w, h, x, y, px, py); }

    wxFrame* frame;
    ProbeView2D* canvas;
    AiSelDataAll data;
    pvTest::Provider provider;
    Perspect2D view;
    AiViewMaster master;
    int w = 0, h = 0;
};

} // namespace

// Means and bands are built after all lines, wherever they stand; each item's request carries the display names
// of its three texts and its four value codes; the vertical values are scaled by the item's factor.
TEST(AiProjGlView2DGui, BuildsLinesThenMeansThenBands) {
    Scene2D s;
    s.provider.lines["Casting curve"] = {{0, 1}, {1, 3}, {2, 5}};
    s.provider.displayPrefix = "";
    // The items are appended in the reverse of the order they depend on each other: band, mean,
    // line. A single pass through the list would find neither reference.
    AiSelDataItem* band = s.ref("band", LVSelData_StdDev, "mean", 0);
    band->privInt[1] = 2;
    AiSelDataItem* mean = s.ref("mean", LVSelData_Mean2D, "curve", 1);
    AiSelDataItem* line = s.line("curve", "Casting curve", 2.0);
    line->privText[1] = "As cast";
    line->privText[2] = "TH_Cent";
    line->privText[3] = "Odd";
    line->privInt[1] = 9;
    line->privInt[2] = 3;
    line->privInt[3] = 1;
    line->privInt[4] = 2;

    EXPECT_TRUE(s.canvas->rebuildFromProject());
    ASSERT_EQ(s.provider.requests.size(), 1u);
    const pvTest::Request& r = s.provider.requests[0];
    // The four value codes travel as tags on entries with empty text, while the names carry the
    // tag -1. The fourth text is not among the names: it goes out as the filter.
    EXPECT_EQ(r.texts, (std::vector<std::string>{"Casting curve", "As cast", "TH_Cent", "", "", "", ""}));
    EXPECT_EQ(r.tags, (std::vector<int>{-1, -1, -1, 9, 3, 1, 2}));
    EXPECT_EQ(r.filter, "Odd");

    ASSERT_EQ(s.canvas->lineCurves().size(), 1u);
    const std::vector<AiPoint2D>& pts = s.canvas->lineCurves()[0]->points;
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_DOUBLE_EQ(pts[2].x, 2);
    // The delivered 5 times the factor 2.
    EXPECT_DOUBLE_EQ(pts[2].y, 10);
    ASSERT_EQ(s.canvas->meanCurves().size(), 1u);
    // The fit runs on the scaled points (0, 2), (1, 6), (2, 10), which lie on 2 + 4x. Fitted to
    // the delivered values it would be 1 + 2x.
    EXPECT_NEAR(s.canvas->meanCurves()[0]->c[0], 2, 1e-12);
    EXPECT_NEAR(s.canvas->meanCurves()[0]->c[1], 4, 1e-12);
    ASSERT_EQ(s.canvas->bandCurves().size(), 1u);
    // The band is sampled at 100 places, whatever the number of points in the line.
    EXPECT_EQ(s.canvas->bandCurves()[0]->lower.size(), 100u);
    EXPECT_TRUE(line->used && mean->used && band->used);
    // Pick names follow the position in the item list, counted from 1, and not the order of
    // building: the band is built last but stands first.
    EXPECT_EQ(band->pickName, 1);
    EXPECT_EQ(line->pickName, 3);

    // A rebuild starts afresh.
    s.provider.lines.clear();
    // The rebuild succeeds even when no item can be built. Curves of the previous build must be
    // gone and the used marks taken back.
    EXPECT_TRUE(s.canvas->rebuildFromProject());
    EXPECT_TRUE(s.canvas->lineCurves().empty() && s.canvas->meanCurves().empty() && s.canvas->bandCurves().empty());
    EXPECT_FALSE(line->used || mean->used || band->used);
}

// References are found by the display name of the reference text; the last of equal names wins.
TEST(AiProjGlView2DGui, ReferencesByDisplayNameLastWins) {
    Scene2D s;
    s.provider.lines["A"] = {{0, 1}, {1, 1}};
    s.provider.lines["B"] = {{0, 7}, {1, 7}};
    s.line("L", "A");
    s.line("L", "B");
    s.ref("M", LVSelData_Mean2D, "L", 0);
    s.canvas->rebuildFromProject();
    // Only one mean is built, and its value tells which line it found: 7 is the second L, 1 would
    // be the first.
    ASSERT_EQ(s.canvas->meanCurves().size(), 1u);
    EXPECT_DOUBLE_EQ(s.canvas->meanCurves()[0]->c[0], 7);

    // With names shown under a prefix, the reference text is looked up as shown.
    s.provider.displayPrefix = "x";
    s.canvas->rebuildFromProject();
    EXPECT_TRUE(s.canvas->meanCurves().empty());
}

TEST(AiProjGlView2DGui, WhatCannotBeBuiltIsLoggedAndLeftUnused) {
    // Each case fills a fresh scene and names one item that must stay unused, the warning expected
    // for it and how many curves of each kind remain. A failed item must not stop the others from
    // being built.
    struct Case {
        const char* what;
        std::function<void(Scene2D&)> setUp;
        const char* itemName;
        const char* warning;
        size_t lines, means, bands;
    } cases[] = {
        {"no data", [](Scene2D& s) { s.line("L", "Setting out"); }, "L",
         "Warning: AiProjGlView2D::buildBySelData_Line2D with itemName L: project->getProjLineData(...)", 0, 0, 0},
        {"no points",
         [](Scene2D& s) {
             // A known base without points is answered with true and a count of 0, so it takes
             // another path than an unknown base and has its own warning.
             s.provider.lines["Setting out"] = {};
             s.line("L", "Setting out");
         },
         "L", "Warning: AiProjGlView2D::buildBySelData_Line2D with itemName L: lineDataXY.m_count <= 0", 0, 0, 0},
        {"mean of an undelivered line",
         [](Scene2D& s) {
             // The line itself fails first, so the mean finds no built line under that name even
             // though the item exists.
             s.line("L", "Setting out");
             s.ref("M", LVSelData_Mean2D, "L", 1);
         },
         "M", "Warning: AiProjGlView2D::buildBySelData_Mean2D with itemName M: unknown reference line2D L", 0, 0, 0},
        {"mean with an empty reference",
         [](Scene2D& s) {
             s.provider.lines["A"] = {{0, 1}, {1, 2}};
             s.line("L", "A");
             s.ref("M", LVSelData_Mean2D, "", 1);
         },
         "M", "Warning: AiProjGlView2D::buildBySelData_Mean2D with itemName M: unknown reference line2D ", 1, 0, 0},
        {"band of a failed fit: the mean lies along y = 0",
         [](Scene2D& s) {
             // Both points have x = 1, so a straight line through them has no unique slope: n *
             // sum(x²) - sum(x)² = 2 * 2 - 4 = 0. The mean's record is still kept, hence one mean
             // in the counts, but a band may not refer to it.
             s.provider.lines["A"] = {{1, 2}, {1, 4}};
             s.line("L", "A");
             s.ref("M", LVSelData_Mean2D, "L", 1);
             s.ref("S", LVSelData_StdDev, "M", 0);
         },
         "S", "Warning: AiProjGlView2D::buildBySelData_StDe2D with itemName S: unknown reference mean2D M", 1, 1, 0},
        {"band with an empty reference",
         [](Scene2D& s) {
             s.provider.lines["A"] = {{0, 2}, {1, 4}};
             s.line("L", "A");
             s.ref("M", LVSelData_Mean2D, "L", 0);
             s.ref("S", LVSelData_StdDev, "", 0);
         },
         "S", "Warning: AiProjGlView2D::buildBySelData_StDe2D with itemName S: unknown reference mean2D ", 1, 1, 0},
    };
    for (const Case& c : cases) {
        Scene2D s;
        c.setUp(s);
        // The capture starts after the set-up, so it sees what the rebuild logs.
        CYTestLogCapture log;
        EXPECT_TRUE(s.canvas->rebuildFromProject()) << c.what;
        EXPECT_TRUE(log.contains(c.warning)) << c.what;
        EXPECT_FALSE(s.data.findItemByName(c.itemName)->used) << c.what;
        EXPECT_EQ(s.canvas->lineCurves().size(), c.lines) << c.what;
        EXPECT_EQ(s.canvas->meanCurves().size(), c.means) << c.what;
        EXPECT_EQ(s.canvas->bandCurves().size(), c.bands) << c.what;
    }

    // Each warning is logged under the view's unit and the builder's name.
    {
        Scene2D s;
        s.line("L", "Setting out");
        s.ref("M", LVSelData_Mean2D, "L", 1);
        pvTest::PlaceLogCapture log;
        s.canvas->rebuildFromProject();
        // Two entries in the order of building: the line's failure, then that of the mean which
        // depends on it. The comparison is exact, so a further warning would fail it too.
        EXPECT_EQ(log.places,
                  (std::vector<std::string>{
                      "prog/lumVar/source/shared/ai_projectglview2d|AiProjGlView2D::buildBySelData_Line2D",
                      "prog/lumVar/source/shared/ai_projectglview2d|AiProjGlView2D::buildBySelData_Mean2D"}));
    }

    // The failed fit's record: coefficients 0, the curve from (1, 0) to (1, 0).
    Scene2D s;
    s.provider.lines["A"] = {{1, 2}, {1, 4}};
    s.line("L", "A");
    s.ref("M", LVSelData_Mean2D, "L", 1);
    s.canvas->rebuildFromProject();
    ASSERT_EQ(s.canvas->meanCurves().size(), 1u);
    const AiProjMeanCurve& mean = *s.canvas->meanCurves()[0];
    ASSERT_EQ(mean.points.size(), 2u);
    for (const AiPoint2D& p : mean.points) {
        EXPECT_EQ(p.x, 1.0);
        EXPECT_EQ(p.y, 0.0);
    }
}

// Types out of range and single points keep an empty record and an unused item, without a warning.
TEST(AiProjGlView2DGui, EmptyRecordsForTypesOutOfRangeAndSinglePoints) {
    Scene2D s;
    s.provider.lines["A"] = {{0, 2}, {1, 4}, {2, 3}};
    s.provider.lines["One"] = {{5, 5}};
    s.line("L", "A");
    s.line("P", "One");
    // No fit exists for type 7. The record is added but gets no points.
    AiSelDataItem* odd = s.ref("M7", LVSelData_Mean2D, "L", 7);
    // The type is valid here, but the line has a single point, which is not enough for a mean.
    AiSelDataItem* single = s.ref("M1", LVSelData_Mean2D, "P", 0);
    AiSelDataItem* mean = s.ref("M", LVSelData_Mean2D, "L", 0);
    // The mean it refers to is built, so only the band's own type 5 keeps it empty.
    AiSelDataItem* band = s.ref("S", LVSelData_StdDev, "M", 5);
    CYTestLogCapture log;
    s.canvas->rebuildFromProject();
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(s.canvas->meanCurves().size(), 3u);
    // Records stand in the order of the items, so the first two are M7 and M1.
    EXPECT_TRUE(s.canvas->meanCurves()[0]->points.empty());
    EXPECT_TRUE(s.canvas->meanCurves()[1]->points.empty());
    ASSERT_EQ(s.canvas->bandCurves().size(), 1u);
    EXPECT_TRUE(s.canvas->bandCurves()[0]->lower.empty());
    EXPECT_FALSE(odd->used || single->used || band->used);
    EXPECT_TRUE(mean->used);
}

// The box of the shown items: lines, means and both band edges; hidden items and hidden groups do not count.
TEST(AiProjGlView2DGui, ExtentOfShownItems) {
    Scene2D s;
    s.provider.lines["A"] = {{0, -1}, {10, 1}};
    s.provider.lines["Far"] = {{100, 100}, {200, 200}};
    s.line("L", "A");
    AiSelDataItem* far = s.line("F", "Far");
    s.ref("M", LVSelData_Mean2D, "L", 0);
    // The second value is how many deviations wide the band is on each side of the mean.
    s.ref("S", LVSelData_StdDev, "M", 0)->privInt[1] = 3;
    s.canvas->rebuildFromProject();
    struct Case {
        int visState, flashState, group;
        bool groupHidden;
        double xmax;
    } cases[] = {{0, 0, 0, false, 11}, {1, 0, 0, false, 200}, {0, 1, 0, false, 200}, {1, 1, 1, true, 11}};
    for (const Case& c : cases) {
        // The scene is shared by the cases, so each one sets every state it depends on, the
        // group's hiding included.
        far->visState = c.visState;
        far->flashState = c.flashState;
        far->group = c.group;
        s.data.setGroupHidden(1, c.groupHidden);
        // The box starts inverted, smallest above largest, so that the first point replaces both
        // limits. Its order is x min, x max, y min, y max.
        double box[4] = {kAiBoxEmptyMin, kAiBoxEmptyMax, kAiBoxEmptyMin, kAiBoxEmptyMax};
        s.canvas->getDataBox(box);
        EXPECT_DOUBLE_EQ(box[0], -1) << c.visState << c.flashState;
        EXPECT_DOUBLE_EQ(box[1], c.xmax) << c.visState << c.flashState;
        // Residuals -1 and 1 around the mean 0: s0 = sqrt(2), three times.
        if (c.xmax == 11) {
            // s0 is sqrt((1 + 1) / (2 - 1)), about 1.414, so the band's upper edge lies at about
            // 4.243. This is checked only without the far line, whose y of 200 would hide it.
            EXPECT_NEAR(box[3], 3 * std::sqrt(2.0), 1e-12);
        }
    }
}

TEST(AiProjGlView2DGui, TableOfFlashedLines) {
    Scene2D s;
    // Only A has a table. B is left out so that exporting it fails.
    s.provider.tables["A"] = {"'A', DimM", "sta\tz", "1.000\t2.000"};
    AiSelDataItem* a = s.line("LA", "A");
    AiSelDataItem* b = s.line("LB", "B");
    AiSelDataItem* c = s.line("LC", "A");
    AiSelDataItem* mean = s.ref("M", LVSelData_Mean2D, "LA", 0);
    const std::vector<std::string> warnings = {"Warning: No item exported to table!",
                                               "Only 'flashed' and not hidden line2D items will be exported!"};
    // The export reports success even when the list holds nothing but warnings or errors, so the
    // tests compare its text.
    auto table = [&] {
        AIStringList list;
        EXPECT_TRUE(s.canvas->exportTable(&list));
        std::vector<std::string> out;
        for (const AIStringListItem* l = list.first(); l; l = l->next)
            out.push_back(l->text.text());
        return out;
    };
    EXPECT_EQ(table(), warnings);
    mean->flashState = 1;
    EXPECT_EQ(table(), warnings) << "only Line2D items export";

    a->flashState = b->flashState = c->flashState = 1;
    c->group = 2;
    s.data.setGroupHidden(2, true);
    // LC is flashed and has a table but is missing, as its group is hidden. LB leaves its name and
    // an error. The closing warnings are absent because LA was exported.
    EXPECT_EQ(table(), (std::vector<std::string>{"LA", "'A', DimM", "sta\tz", "1.000\t2.000", "LB",
                                                 "Error getProjLineDataTableData with itemName LB"}));
    a->flashState = 0;
    // LC is still flashed but hidden, so LB is the only candidate. A failed item does not count as
    // exported: its error is followed by the warnings.
    std::vector<std::string> failed = {"LB", "Error getProjLineDataTableData with itemName LB"};
    failed.insert(failed.end(), warnings.begin(), warnings.end());
    EXPECT_EQ(table(), failed);
}

// On screen: each curve in its item's colour at its mapped points, white elsewhere; labels only when every point
// has one; the flashed item over everything.
TEST(AiProjGlView2DGui, CurvesAndLabelsOnScreen) {
    Scene2D s(300, 300);
    s.provider.lines["A"] = {{0, 0}, {10, 0}};
    s.provider.labels["A"] = {"S1", "S2"};
    s.provider.lines["B"] = {{0, 6}, {10, 6}};
    // One label for two points, which must suppress the labels of this line altogether.
    s.provider.labels["B"] = {"only one"};
    AiSelDataItem* a = s.line("LA", "A");
    a->privInt[0] = 2;
    s.colour(a, 1, 0, 0);
    AiSelDataItem* b = s.line("LB", "B");
    b->privInt[0] = 1; // dots: the mean's line crosses them
    s.colour(b, 0, 0, 1);
    AiSelDataItem* mean = s.ref("M", LVSelData_Mean2D, "LB", 0);
    s.colour(mean, 0, 0.6f, 0);
    s.canvas->rebuildFromProject();
    // The view is fitted to the built curves, so this follows the rebuild and precedes any mapping
    // of points.
    s.canvas->fitView();

    wxImage image = pvTest::snapshot(s.canvas, "lumvar_projview2d_curves.png");
    ASSERT_TRUE(image.IsOk());
    int ax = 0, ay = 0, bx = 0, by = 0, mx = 0, my = 0;
    // Midway between the two points of A, so the colour there shows the connecting line and not a
    // dot.
    s.at(5, 0, ax, ay);
    s.at(10, 6, bx, by);
    // B ends at x = 10 and the mean runs on to 11, so at 10.6 only the mean can leave colour.
    s.at(10.6, 6, mx, my);
    // Lines are smoothed: the item's colour dominates at the mapped point, not necessarily in full.
    auto mostly = [&](int x, int y, int channel) {
        // Looks through 5 x 5 pixels around the point, which allows for rounding and smoothing.
        // The channel must lead both others by more than 80, so white never passes; the mean's
        // green of 0.6 is about 153 and clears the limit of 120.
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const pvTest::Rgb c = pixel(image, x + dx, y + dy);
                const int v[3] = {c.r, c.g, c.b};
                if (v[channel] > 120 && v[channel] > v[(channel + 1) % 3] + 80 &&
                    v[channel] > v[(channel + 2) % 3] + 80)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(mostly(ax, ay, 0)) << "line A";
    EXPECT_TRUE(mostly(bx, by, 2)) << "dot of line B";
    EXPECT_TRUE(mostly(mx, my, 1)) << "mean beyond the line's end";
    // Halfway between y = 0 and y = 6 no curve passes.
    EXPECT_TRUE(pvTest::isWhite(pixel(image, ax, (ay + by) / 2)));
    int lx = 0, ly = 0;
    s.at(0, 0, lx, ly);
    // The rectangle starts 3 pixels above the point, so the line itself is not taken for a label.
    EXPECT_TRUE(pvTest::anyInk(image, lx + 2, lx + 25, ly - 14, ly - 3)) << "label S1 right of the first point";
    s.at(0, 6, lx, ly);
    // Searched further to the right than for S1, since this label's text is longer.
    EXPECT_FALSE(pvTest::anyInk(image, lx + 2, lx + 60, ly - 14, ly - 3)) << "a short label list draws none";

    // The flash pass draws the item again, over everything, in the flash red.
    b->flashState = 1;
    // There is no rebuild in between: the flash state takes effect at the next drawing.
    image = pvTest::snapshot(s.canvas, "lumvar_projview2d_flash.png");
    // No blue may remain around the dot, so the red must cover it fully and not merely lie beside
    // it.
    EXPECT_FALSE(mostly(bx, by, 2));
    EXPECT_TRUE(mostly(bx, by, 0));
}
