/*
 * Checks the fit of a rigid displacement between control points as cast and as measured. Component
 * builds three segments; Dialog lays out the dialog around them and calls its button handler
 * directly, without a modal loop. A test fills the measured cells, presses "Fit" through fit(),
 * and reads the displacement, the error columns and fitValid(). OK depends on that state: a change
 * of rows, or of the as-cast points, makes the fit invalid, and it must be repeated before onOk()
 * accepts, except while a recorded test is replayed.
 */
#include "ai_gteitem.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "align/cy_reposdialog.h"
#include "gui_harness.h"
#include "model/cy_cumuldata.h"
#include "model/cy_diadata.h"
#include "model/cy_settings.h"
#include "model/tests/cy_segchain_fixture.h"
#include "setup/cy_gridvec3.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Radians per degree: 0.5 * kDegree is about 0.0087.
constexpr double kDegree = kCpPi / 180.0;

// Stands in for the test engine: the two flags decide what the dialog is told, and miscAction
// notes a call as type, key and column count. "3 ReposGrid 5" is type 3 with a table of five
// columns; -1 would mean that no table was passed.
struct SetTableEngine : public DummyTestEngIFA {
    void miscAction(int type, const char* key, const char*, const AiGTETable* table) override {
        actions.push_back(std::to_string(type) + " " + key + " " + std::to_string(table ? table->getMaxCol() : -1));
    }
    bool isRecording() override { return recording; }
    bool isRunning() override { return running; }
    bool recording = false;
    bool running = false;
    std::vector<std::string> actions;
};

// Three cast segments laid one after the other, each cast rigidly a few centimetres off its setting out; with
// sameNames the two built ones share one name.
struct Component {
    explicit Component(bool sameNames = false) {
        CPLocSystem3D at;
        at.origin.set(100, 50, 10);
        const char* names[] = {"B", "C", sameNames ? "C" : "D"};
        for (int i = 0; i < 3; ++i) {
            FinSegment* seg = new FinSegment(3.0, 1, i + 1);
            // The segment list and the component list refer to the same objects, so a change of
            // the segment below is seen through both.
            segments.append(seg);
            seg->m_name = names[i];
            cyTestLaySegment(*seg, at, 3.0, 0.04, i == 0 ? FinSegType_BaseDown : FinSegType_BuiltDown, 0.01);
            cyTestCastAsSetOut(*seg, cyTestSmallMotion());
            // Not zero and different at the two ends, so that switching the precamber on or off
            // really changes the as-cast cells.
            seg->m_precamber.m_vecSt.set(0.001, 0.002, 0.003);
            seg->m_precamber.m_vecEn.set(0.002, 0.004, 0.006);
            list.appendNew()->m_segment = seg;
            // Same length and curvature values as in the laying above, so the next segment begins
            // where this one ends.
            at = cyTestAdvance(at, 3.0, 0.04, 0.01);
        }
        // Taken after the loop, when the first segment has been cast. Displacements are expressed
        // in this system, not in global axes.
        base = segments.first()->item->m_sysCastCC;
        // The points pass through cell texts, and the tests compare to 1e-9; fewer digits would
        // drown that in rounding.
        settings.NumberOfDigits = 12;
    }
    FinSegmentList segments;
    ComponentSegList list;
    CPLocSystem3D base;
    CYSettings settings;
};

struct Dialog {
    explicit Dialog(Component& c, GuiRelTestEngIFA* engine = nullptr)
        : dialog(guiTest::hostFrame(), engine, c.list, c.base, &c.settings, &place) {
        // The dialog is not run modally here, so the layout is built by hand before a test asks
        // for the grid.
        dialog.buildLayout();
    }
    // The ids used by the tests are 0 for "Resize", 1 for "All", 2 for "UCC" and 3 for "Fit".
    void press(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        dialog.onOtherButton(event);
    }
    // "Fit" with its information window answered; the text shown.
    std::string fit() {
        // The script lives for one fit, so its first text is the one of this fit. An empty result
        // means that no window appeared.
        AiPromptScript script(guiTest::failOnPrompt);
        script.answer(AiPrompt_TextView, 5100);
        press(3);
        return script.shown().first() ? script.shown().first()->text.text() : "";
    }
    ReposGrid* grid() const { return dialog.grid(); }
    // Has to stand before dialog: members are built in the order of declaration, and the dialog's
    // constructor is given this address.
    AiSizePos place;
    ReposDialog dialog;
};

// Reads three neighbouring cells starting at col. An unreadable cell marks the test as failed, but
// the function still returns.
AiPoint3D cellPoint(ReposGrid* grid, int row, int col, const CYSettings& settings) {
    AiPoint3D p;
    EXPECT_TRUE(readGridVec3(p, grid, row, col, settings));
    return p;
}

// The Y axis is turned by half a degree in the xy plane and keeps unit length: about (-0.0087,
// 0.99996, 0). The Z axis is left as constructed.
CPLocSystem3D knownDisplacement() {
    CPLocSystem3D d;
    d.origin.set(0.02, -0.01, 0.005);
    d.dirY.set(-std::sin(0.5 * kDegree), std::cos(0.5 * kDegree), 0.0);
    return d;
}

} // namespace

TEST(ReposDialogGui, FitFindsAKnownShiftAndTurn) {
    Component c;
    Dialog d(c);
    ReposGrid* grid = d.grid();
    ASSERT_EQ(grid->GetNumberRows(), 4) << "one row per control point of the base segment";
    d.press(1); // "All"
    // Four points for each of the three segments.
    ASSERT_EQ(grid->GetNumberRows(), 12) << "every control point of the three segments";
    const CPLocSystem3D move = knownDisplacement();
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        const AiPoint3D ac = cellPoint(grid, r, ReposCol_AsCast, c.settings);
        // Into the base system, displaced there, and back to global. Displacing the global point
        // directly would give another shift, because the base system has its own origin and axes.
        writeGridVec3(cpLocalToGlobal(cpLocalToGlobal(cpGlobalToLocal(ac, c.base), move), c.base), grid, r,
                      ReposCol_Meas, c.settings);
    }
    const std::string text = d.fit();
    ASSERT_TRUE(d.dialog.fitValid()) << text;
    EXPECT_NE(text.find("Dx 0.02000 Dy -0.01000 Dz 0.00500"), std::string::npos) << text;
    const CPLocSystem3D& found = d.dialog.displacement();
    // The points were moved rigidly, so the fit can return the displacement itself and leave no
    // error in the rows below.
    EXPECT_LT(cpDistance(found.origin, move.origin), 1e-9);
    EXPECT_LT(cpDistance(found.dirY, move.dirY), 1e-9);
    EXPECT_LT(cpDistance(found.dirZ, move.dirZ), 1e-9);
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        EXPECT_LT(cpVecLength(cellPoint(grid, r, ReposCol_ErrXYZ, c.settings)), 1e-9);
        EXPECT_LT(std::fabs(std::atof(grid->GetCellValue(r, ReposCol_Err).c_str())), 1e-9);
    }

    // Measured where cast: the identity.
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        writeGridVec3(cellPoint(grid, r, ReposCol_AsCast, c.settings), grid, r, ReposCol_Meas, c.settings);
    d.fit();
    EXPECT_LT(cpDistance(d.dialog.displacement().origin, AiPoint3D(0, 0, 0)), 1e-9);
    EXPECT_LT(cpDistance(d.dialog.displacement().dirY, AiPoint3D(0, 1, 0)), 1e-9);
}

TEST(ReposDialogGui, UccTargetsFitExactlyAtNoDecimals) {
    // Whole metres in the cells: the fit takes the exact as-cast points and the exact targets "UCC" wrote.
    Component c;
    // Set before the dialog is built, so the first rows are already written without decimals.
    c.settings.NumberOfDigits = 0;
    Dialog d(c);
    d.press(2); // "UCC" for the base segment's points, cast as one rigid body
    ASSERT_TRUE(d.fit().find("Statistics") != std::string::npos);
    // A copy on purpose: the second fit below changes the dialog's displacement, and the two are
    // compared.
    const CPLocSystem3D D = d.dialog.displacement();
    for (int r = 0; r < d.grid()->GetNumberRows(); ++r) {
        // The candidate holds the unrounded as-cast point. The cell shows whole metres, from which
        // 1e-9 could not be reached.
        const ReposCandidate& cand = *d.grid()->candidateOf(r);
        const AiPoint3D ucc = cyPointOfDataState(*cand.m_cp, *cand.m_segment, 1, false);
        const AiPoint3D fit = cpLocalToGlobal(cpLocalToGlobal(cpGlobalToLocal(cand.m_asCast, c.base), D), c.base);
        EXPECT_LT(cpDistance(fit, ucc), 1e-9) << cand.m_segName.text() << " " << cand.m_cpName.text();
    }
    // A typed target counts as typed: one metre off in x moves the fit.
    const AiPoint3D first = cellPoint(d.grid(), 0, ReposCol_Meas, c.settings);
    // A whole metre survives the rounding of the cell, so the typed value differs from the one
    // "UCC" wrote.
    writeGridVec3(first + AiPoint3D(1, 0, 0), d.grid(), 0, ReposCol_Meas, c.settings);
    d.fit();
    EXPECT_GT(cpDistance(d.dialog.displacement().origin, D.origin), 1e-3);
}

TEST(ReposDialogGui, RefusalsAndWhatMakesTheFitInvalid) {
    Component c;
    SetTableEngine engine;
    Dialog d(c, &engine);
    ReposGrid* grid = d.grid();
    // One reason for refusal per case. Rows in the messages are counted from 1, so "row 2" is grid
    // row 1.
    const struct {
        int rows;
        const char* seg; // Seg cell of row 2 (null: as it is)
        bool measured;   // measured cells filled
        const char* text;
    } cases[] = {
        {2, nullptr, true, "Number of (fit-all) fitting-points(2) < 3, cannot fit propperly"},
        {4, nullptr, false, "Invalid measurement data in row 1"},
        {4, "X", true, "Invalid AsCast data in row 2"},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.text);
        grid->setSize(cs.rows, -1, true);
        d.press(1);
        // "All" has put the points of all three segments into the table, so it is cut back to the
        // 2 or 4 rows of the case.
        grid->setSize(cs.rows, -1, true);
        for (int r = 0; r < cs.rows; ++r)
            for (int k = 0; k < 3; ++k)
                grid->SetCellValue(r, ReposCol_Meas + k, cs.measured ? grid->GetCellValue(r, ReposCol_AsCast + k) : "");
        if (cs.seg)
            grid->SetCellValue(1, ReposCol_Seg, cs.seg);
        const std::string text = d.fit();
        // Searching backwards from position 0 can match just at the start, so this tests the
        // beginning of the text.
        EXPECT_EQ(text.rfind("Error occured on fitting!\n\n", 0), 0u);
        EXPECT_NE(text.find(cs.text), std::string::npos) << text;
        EXPECT_FALSE(d.dialog.fitValid());
        // The script inside fit() is gone by now; the refusal at OK needs its own answer.
        AiPromptScript script(guiTest::failOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(d.dialog.onOk());
        EXPECT_EQ(std::string(script.captions().first()->text.text()), "No Fit Conducted");
    }
    EXPECT_TRUE(grid->GetCellValue(1, ReposCol_AsCast).empty()) << "no such control point: as-cast cells emptied";

    // A valid fit, then the precamber box: other as-cast cells and OK refuses again.
    d.press(1);
    // Copies the texts of the three coordinates, which gives a fit without displacement but a
    // valid one.
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        for (int k = 0; k < 3; ++k)
            grid->SetCellValue(r, ReposCol_Meas + k, grid->GetCellValue(r, ReposCol_AsCast + k));
    d.fit();
    ASSERT_TRUE(d.dialog.fitValid());
    const wxString before = grid->GetCellValue(0, ReposCol_AsCast);
    guiTest::clickCheckBox(d.dialog.findCheckCtrl("preCamber"));
    EXPECT_NE(grid->GetCellValue(0, ReposCol_AsCast), before);
    EXPECT_FALSE(d.dialog.fitValid());
    // The box made the fit invalid, so it is repeated for OK to accept.
    d.fit();
    engine.recording = true;
    EXPECT_TRUE(d.dialog.onOk());
    // A single entry: neither the fits nor the refused OKs before it have called miscAction.
    EXPECT_EQ(engine.actions, (std::vector<std::string>{"3 ReposGrid 5"})) << "Seg, Cp and the measured columns";
    // A replayed test fits again at OK.
    engine.recording = false;
    // The second click takes the tick away, which changes the as-cast cells and spoils the fit
    // once more.
    guiTest::clickCheckBox(d.dialog.findCheckCtrl("preCamber"));
    ASSERT_FALSE(d.dialog.fitValid());
    engine.running = true;
    EXPECT_TRUE(d.dialog.onOk());
    engine.running = false;

    // "Resize" asks for the number of rows.
    AiPromptScript script(guiTest::failOnPrompt);
    script.answerNumber(5);
    d.press(0);
    EXPECT_EQ(grid->GetNumberRows(), 5);
    // A new number of rows is enough to drop the fit.
    EXPECT_FALSE(d.dialog.fitValid());
}

// Segments 2 and 3 are both called "C", so the table tells them apart by position: "Seg02_C" and
// "Seg03_C". The base segment's name is unique and stays as it is.
TEST(ReposDialogGui, SegmentsOfOneNameAreTaggedInTheTableAndMenus) {
    Component c(true);
    Dialog d(c);
    ReposGrid* grid = d.grid();
    d.press(1);
    std::vector<std::string> segs;
    // Joins neighbouring candidates of one name; this needs the candidates grouped by segment.
    for (const ReposCandidate& cand : grid->candidates())
        if (segs.empty() || segs.back() != cand.m_segName.text())
            segs.push_back(cand.m_segName.text());
    EXPECT_EQ(segs, (std::vector<std::string>{"B", "Seg02_C", "Seg03_C"}));

    // The menu of a Seg cell offers the three; choosing the third segment gives its own as-cast point.
    {
        // One script for one click, so shown() counts the menus of that click.
        guiTest::MenuScript menus;
        menus.choose("Seg03_C");
        guiTest::clickGridCell(grid, 0, ReposCol_Seg, wxMOUSE_BTN_RIGHT);
        ASSERT_EQ(menus.shown(), 1);
        EXPECT_EQ(std::count(menus.lastIds().begin(), menus.lastIds().end(), 6013), 1);
    }
    {
        guiTest::MenuScript menus;
        // Chosen by id instead of text; the checks below expect the second control point of the
        // segment's first part.
        menus.choose(6012);
        guiTest::clickGridCell(grid, 0, ReposCol_Cp, wxMOUSE_BTN_RIGHT);
        ASSERT_EQ(menus.shown(), 1);
    }
    const FinSegment* third = c.segments.last()->item;
    const ControlPoint3D& cp = third->sub(0).m_cps.first()->next->item;
    EXPECT_EQ(grid->GetCellValue(0, ReposCol_Cp).ToStdString(), cp.m_name.text());
    // Calculated with the third segment's own system. Had the tagged name been resolved to the
    // other "C", the point would lie about a segment length away.
    EXPECT_LT(
        cpDistance(cellPoint(grid, 0, ReposCol_AsCast, c.settings), cpLocalToGlobal(cp.m_posReal, third->m_sysCastAC)),
        1e-9);
    EXPECT_FALSE(d.dialog.fitValid());

    // Shown just for the picture; the events are flushed first so that the window gets painted.
    d.dialog.SetSize(900, 500);
    d.dialog.Show();
    guiTest::flushEvents();
    guiTest::saveScreenshot(&d.dialog, "lumvar_repos.png");
    d.dialog.Hide();
}
