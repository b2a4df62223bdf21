/*
 * Runs the segment grid in a real window on a small project built by hand and checks its cells,
 * clicks, info text and renaming. Each test makes its own Project, whose constructor sets up the
 * model, opens the window and fills the grid. The main frame and the global view are replaced by
 * classes that count calls, which lets the tests tell a project change from a mere repaint.
 * OwnerPanel records the change reports of the grid but does not act on them, so the tests call
 * writeBackNames themselves.
 */
#include "ai_colour.h"
#include "ai_grideditors.h"
#include "ai_prompt.h"
#include "gui_harness.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"
#include "survey/ai_seggrid.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <string>

namespace {

// A plain function, so it can be handed to the prompt script as a callback; the failure is
// recorded without ending the test.
void failTest(const char* text) {
    ADD_FAILURE() << text;
}

// Keeps the reported names in order, so back() is the latest report.
class OwnerPanel : public wxPanel, public AiGridRemoteWindowBase {
public:
    explicit OwnerPanel(wxWindow* parent) : wxPanel(parent) {}
    void gridChanged(const char* name) override { changed.push_back(name); }
    std::vector<std::string> changed;
};

// The frame as the model reaches it: only the modified mark counts.
class CountingFrame : public LumVarFrame {
public:
    void setModified() override { ++modified; }
    void showPane(int) override {}
    bool startNextStep(FinSegment*, int&) override { return false; }
    bool acceptStep(FinSegment*, int) override { return false; }
    bool cancelStep() override { return false; }
    bool correctLastStep(FinSegment*, int&, int&) override { return false; }
    bool clearStep(FinSegment*) override { return false; }
    int realignSegmentsOfMould(const AIString&, int) override { return 0; }
    int realignSegmentsOfSurveyStation(const AIString&) override { return 0; }
    int realignSegmentsOfJointBulkhead(const AIString&) override { return 0; }
    void autoSaveAfterAccept() override {}
    void refreshCastYardTab() override {}
    int modified = 0;
};

// Only refreshView is counted; the fit calls do nothing and leave the counter alone.
class CountingView : public GlMain {
public:
    void fitAll() override {}
    void fitSegments(const BridgeInfo*, const TTAiList<int>&, const TTAiList<int>&) override {}
    void fitAllAnimated() override {}
    void refreshView() override { ++refreshes; }
    void fitAllAndRefresh() override {}
    int refreshes = 0;
};

// Segments S0..S2 of bridge "B" (bridge positions 0..2); S1 twice in sequence "G: Up" and once in the pool
// sequence "LL_1"; S2 in no sequence and matched to both neighbours.
struct Project {
    Project() {
        model.m_frame = &frame;
        model.m_glMain = &view;
        BridgeInfo* bridge = model.m_bridges.appendNew();
        bridge->m_name = "B";
        for (int i = 0; i < 3; ++i) {
            FinSegment* seg = new FinSegment(3.0, 1, i);
            seg->m_name = ("S" + std::to_string(i)).c_str();
            seg->m_baseName = seg->m_name;
            seg->m_mouldName = "M1";
            seg->m_surveName = "Casting Yard";
            // Each segment is 3 long and follows the one before: S1 runs from 3.0 to 6.0, which
            // the info text has to show as "Station 3.000 to 6.000".
            seg->m_stationStart = 3.0 * i;
            seg->m_stationEnd = 3.0 * i + 3.0;
            // The same object is put in the yard's list and referred to by the bridge, so a test
            // that frees the segments has to clear the bridges before the grid is filled again.
            model.m_castYard.m_segments.append(seg);
            bridge->m_segInfos.appendNew()->m_finSegment = seg;
        }
        segment(2)->m_visible = 0;
        // S2 is at bridge position 2, so its neighbours are 1 and 3. No segment exists at 3; the
        // info text is expected to print the index all the same.
        segment(2)->m_preNeighIndex = 1;
        segment(2)->m_postNeighIndex = 3;
        CastSeqInfo* up = bridge->m_castSeqs[CastSeqKind_Def].appendNew();
        up->m_name = "G: Up";
        // Segment 1 is listed twice in a row, at places 1 and 2, so the info text has to name
        // both.
        for (int i : {0, 1, 1})
            up->m_indexList.append(i);
        CastSeqInfo* pool = bridge->m_castSeqs[CastSeqKind_LLPool].appendNew();
        pool->m_name = "LL_1";
        pool->m_indexList.append(1);

        frameWindow = new wxFrame(guiTest::hostFrame(), wxID_ANY, "segments", wxPoint(0, 0), wxSize(300, 300));
        owner = new OwnerPanel(frameWindow);
        grid = new AiSegGrid(owner, owner, &model, "SegGrid_KeyWord");
        // No sizer manages the grid, so it gets its size by hand; the simulated clicks need the
        // cells to lie in view.
        grid->SetSize(0, 0, 280, 200);
        frameWindow->Show();
        grid->fill();
        guiTest::flushEvents();
    }
    ~Project() {
        // Destroying a frame is deferred, so the events are flushed while the model, which the
        // grid was given, still exists. The model's pointers to the counters are cleared after
        // that.
        frameWindow->Destroy();
        guiTest::flushEvents();
        model.m_frame = nullptr;
        model.m_glMain = nullptr;
    }
    // Counts i down along the list: for 2 it passes S0 and S1 and returns S2. An index past the
    // end gives null.
    FinSegment* segment(int i) {
        for (FinSegment* s : model.m_castYard.m_segments)
            if (i-- == 0)
                return s;
        return nullptr;
    }

    // Declared before the model, so they are destroyed after it.
    CountingFrame frame;
    CountingView view;
    CYCumulData model;
    wxFrame* frameWindow;
    OwnerPanel* owner;
    AiSegGrid* grid;
};

} // namespace

TEST(AiSegGridGui, FillListsEverySegmentWithItsSwitchNameAndInfoCell) {
    Project p;
    ASSERT_EQ(p.grid->GetNumberRows(), 3);
    EXPECT_EQ(p.grid->GetColLabelValue(0), "View");
    EXPECT_EQ(p.grid->GetCellValue(0, 0), "1");
    // S2 was made invisible in the project, so its switch reads "0" while the others read "1".
    EXPECT_EQ(p.grid->GetCellValue(2, 0), "0");
    EXPECT_EQ(p.grid->GetCellValue(1, 1), "S1");
    EXPECT_EQ(p.grid->GetCellValue(1, 2), "Info");
    EXPECT_EQ(p.grid->GetCellBackgroundColour(1, 2), wxColour(230, 230, 230));
    EXPECT_EQ(p.grid->GetCellTextColour(1, 2), aiTextColourOn(wxColour(230, 230, 230)));
    // Only the name column can be edited by typing; the switch and the info cell react to clicks
    // and keys instead.
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(p.grid->IsReadOnly(row, 0)) << row;
        EXPECT_FALSE(p.grid->IsReadOnly(row, 1)) << row;
        EXPECT_TRUE(p.grid->IsReadOnly(row, 2)) << row;
    }
    // The switch column keeps its check box, drawn from pictures made once (not loaded from the theme per cell):
    // each row shows its own segment's switch.
    wxGridCellRenderer* renderer = p.grid->GetCellRenderer(1, 0);
    EXPECT_NE(dynamic_cast<AiGridCheckCellRenderer*>(renderer), nullptr);
    // GetCellRenderer hands out a counted reference, which has to be given back.
    renderer->DecRef();
    p.grid->ForceRefresh();
    const wxImage shot = guiTest::saveScreenshot(p.grid->GetGridWindow(), "segment_grid_switches.png");
    ASSERT_TRUE(shot.IsOk());
    // Cuts the switch cell out of the picture and returns its bytes, three per pixel, as a string
    // that can be compared. Row 1 is on and row 2 off, so the two must differ.
    auto switchPixels = [&](int row) {
        const wxImage part = shot.GetSubImage(p.grid->CellToRect(row, 0));
        return std::string(reinterpret_cast<const char*>(part.GetData()),
                           static_cast<size_t>(part.GetWidth() * part.GetHeight() * 3));
    };
    EXPECT_NE(switchPixels(1), switchPixels(2));
    guiTest::saveScreenshot(p.frameWindow, "segment_grid.png");

    // The bridges refer to the freed segments, so they are cleared before the grid is filled from
    // the empty model.
    cyFreeSegmentList(p.model.m_castYard.m_segments);
    p.model.m_bridges.clear();
    p.grid->fill();
    EXPECT_EQ(p.grid->GetNumberRows(), 0);
}

TEST(AiSegGridGui, ClickingViewTogglesTheSegmentAndRepaintsTheGlobalView) {
    Project p;
    guiTest::clickGridCell(p.grid, 0, 0);
    EXPECT_EQ(p.grid->GetCellValue(0, 0), "0");
    EXPECT_EQ(p.segment(0)->m_visible, 0);
    guiTest::clickGridCell(p.grid, 0, 0);
    EXPECT_EQ(p.grid->GetCellValue(0, 0), "1");
    EXPECT_EQ(p.segment(0)->m_visible, 1);
    // One repaint for each of the two clicks.
    EXPECT_EQ(p.view.refreshes, 2);

    // A cell holding anything but "1" reads as off.
    p.grid->SetCellValue(1, 0, "yes");
    guiTest::clickGridCell(p.grid, 1, 0);
    // S1 was visible before the click. Had the toggle gone by the segment's switch instead of the
    // cell's text, the value would now be 0.
    EXPECT_EQ(p.segment(1)->m_visible, 1);
    EXPECT_EQ(p.grid->GetCellValue(1, 0), "1");

    // Space on the name does nothing, Space on the info cell opens the text.
    p.grid->SetGridCursor(1, 1);
    AiPromptScript script(failTest);
    guiTest::pressGridKey(p.grid, ' ');
    EXPECT_EQ(script.remaining(), 0);
    script.answer(AiPrompt_TextView, 5100);
    p.grid->SetGridCursor(1, 2);
    guiTest::pressGridKey(p.grid, ' ');
    // The answer has been used up, which shows that the text view did open.
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_NE(script.captions().first(), nullptr);
    EXPECT_NE(std::string(script.captions().first()->text.text()).find("Information on segment"), std::string::npos);
    EXPECT_EQ(p.frame.modified, 0) << "the view switch is no project change";
}

TEST(AiSegGridGui, InfoTextNamesEveryPlaceInTheSequencesAndTheMatchedNeighbours) {
    Project p;
    p.segment(1)->setState(FinSegState_AsCast);
    const std::string s1 = p.grid->segmentInfo(1).text();
    // The segment number counts from 1 while places in a sequence count from 0: S1 is segment
    // number 2 and stands at 1 and 2 of the first sequence and at 0 of the pool sequence.
    const std::string expected =
        std::string("Segment number 2\nName 'S1'\nBaseName 'S1'\nMould 'M1'\n") + "Survey 'Casting Yard'\nState '" +
        p.segment(1)->stateText() + "'\nStation 3.000 to 6.000\n\n" + "Position 1 of casting seqence 'B: G: Up'\n" +
        "Position 2 of casting seqence 'B: G: Up'\n" + "Position 0 of casting seqence 'B: LL_1'\n";
    EXPECT_EQ(s1, expected);
    const std::string s2 = p.grid->segmentInfo(2).text();
    EXPECT_EQ(s2.find("Position"), std::string::npos);
    EXPECT_NE(s2.find("\n\nSegment is 'MatchToNeighbour'  left hand side Seg 1\nSegment is 'MatchToNeighbour' right "
                      "hand side Seg 3"),
              std::string::npos);
    // Row 7 lies outside the three rows and yields an empty text instead of failing.
    EXPECT_TRUE(p.grid->segmentInfo(7).isEmpty());
}

TEST(AiSegGridGui, RenamesReachTheSegmentsAndMarkTheProjectModified) {
    Project p;
    p.grid->writeBackNames();
    EXPECT_EQ(p.frame.modified, 0) << "nothing renamed";
    p.grid->SetCellValue(0, 1, "First");
    p.grid->SetCellValue(2, 1, "");
    p.grid->writeBackNames();
    EXPECT_EQ(p.segment(0)->m_name, "First");
    EXPECT_TRUE(p.segment(2)->m_name.isEmpty()) << "taken as typed";
    // Two names changed in one call, yet the project is marked once: the mark is set per
    // write-back, not per name.
    EXPECT_EQ(p.frame.modified, 1);

    // An edit in the grid is reported to the owner, which writes the names back.
    guiTest::doubleClickGridCell(p.grid, 1, 1);
    // The double click must have opened the cell editor; Return then commits the text, which
    // triggers the report to the owner.
    wxWindow* editor = guiTest::gridEditorControl(p.grid);
    ASSERT_NE(editor, nullptr);
    guiTest::setText(static_cast<wxTextCtrl*>(editor), "Middle");
    guiTest::pressGridKey(p.grid, WXK_RETURN);
    ASSERT_FALSE(p.owner->changed.empty());
    EXPECT_EQ(p.owner->changed.back(), "SegGrid_KeyWord");
    // The owner only recorded the report, so the segment takes the new name with this call, which
    // adds the second modified mark.
    p.grid->writeBackNames();
    EXPECT_EQ(p.segment(1)->m_name, "Middle");
    EXPECT_EQ(p.frame.modified, 2);
}
