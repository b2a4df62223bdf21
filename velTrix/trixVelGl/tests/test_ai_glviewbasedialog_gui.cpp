// The diagram window as an MDI child: tools by kind, title, appearance stored on close and on request, reload and
// the filter count, Clear, a window without canvas, screenshots, print export and the picture parts, and the
// filter command from the project's offer to the stored filter.
#include "ai_apphooks.h"
#include "ai_diafilter.h"
#include "ai_diafilterdialog.h"
#include "ai_glselwindow.h"
#include "ai_glviewbasedialog.h"
#include "ai_printdialog.h"
#include "ai_prompt.h"
#include "diadata_test_support.h"
#include "glcanvas_test_support.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using guiTest::failOnPrompt;

// A project held in memory that answers the window's lookups. The diagrams sit behind unique_ptr,
// so a pointer handed out by findDiagram stays good when the vector grows. The name lists stay
// empty, and the offer is plain text that a test sets or clears to steer the filter command.
class TestProject : public AiGlBaseProject {
public:
    void getItemNames(AIStringList*, int) override {}
    void getControlPointNames(AIStringList*) override {}
    // Counts only the calls that report a change; a call with false leaves the counter alone.
    void setModified(bool modified, int) override { modifiedCalls += modified ? 1 : 0; }
    // Linear search by id, with nullptr for an unknown one. A test can therefore make a diagram
    // vanish from the project simply by changing its id.
    AiGlDiagramDef* findDiagram(int id) override {
        for (auto& d : diagrams)
            if (d->id == id)
                return d.get();
        return nullptr;
    }
    // Both the id and the kind have to match: id 7 stored with kind 1 is not found when asked for
    // as kind 2.
    AiGlDiagramDef* findDiagramAlt(int id, int kind) override {
        AiGlDiagramDef* d = findDiagram(id);
        return d && d->selData.diagramKind == kind ? d : nullptr;
    }
    // With an empty offer the answer is false and *out is not touched; the window then reports
    // that the project has no filter.
    bool getFilterKeys(AIString* out) override {
        if (offer.isEmpty())
            return false;
        *out = offer;
        return true;
    }

    std::vector<std::unique_ptr<AiGlDiagramDef>> diagrams;
    AIString offer;
    int modifiedCalls = 0;
};

// One project with one diagram (id 7, "Plan"), a parent frame and the diagram window in it. The
// window pointer is not owned here: after a close it is stale until open() sets a new one, so a
// test must not use it in between.
struct WindowScene {
    explicit WindowScene(int kind, int filterEnabled = 0) {
        parent = new wxMDIParentFrame(nullptr, wxID_ANY, "diagrams", wxPoint(0, 0), wxSize(1000, 700));
        parent->Show();
        auto def = std::make_unique<AiGlDiagramDef>();
        def->name = "Plan";
        def->id = 7;
        def->selData.diagramKind = kind;
        // The project member is already constructed when this body runs, so its address can be
        // stored although it is declared further down.
        def->selData.project = &project;
        def->selData.filterEnabled = filterEnabled;
        def->selData.groupNames[0] = "Lines";
        def->appearance.sizeX = 700;
        def->appearance.sizeY = 500;
        def->appearance.posX = 10;
        def->appearance.posY = 20;
        def->appearance.isShown = 1;
        def->appearance.sashPos = 400;
        project.diagrams.push_back(std::move(def));
        open();
    }
    // wxWidgets deletes a destroyed top-level window later, from the event loop, so the flush is
    // needed to finish it within this scene. The members go after this body, which keeps the
    // project alive while the windows are torn down.
    ~WindowScene() {
        parent->Destroy();
        guiTest::flushEvents();
    }
    // Builds a window from the stored diagram, also again after a close. The appearance is applied
    // before the window shows, and the events are flushed before initGl so that the window has
    // been shown by the time GL is set up.
    void open() {
        window = new AiGlViewBaseDialog(parent, *project.diagrams[0]);
        window->applyAppearance();
        window->Show();
        guiTest::flushEvents();
        window->initGl();
    }
    AiGlDiagramDef& stored() { return *project.diagrams[0]; }
    // Sends the tool command straight to the window's handler. It runs before this returns, needs
    // no visible button, and so reaches tools the bar does not hold. The value travels as the
    // event's int, which is the on or off state for AutoReload.
    void tool(int id, int value = 0) {
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetInt(value);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // Null when the window has no canvas or one of another type, so callers use it only in scenes
    // of kind 1.
    glTest::Canvas2D* canvas2D() { return dynamic_cast<glTest::Canvas2D*>(window->canvas()); }

    TestProject project;
    wxMDIParentFrame* parent;
    AiGlViewBaseDialog* window;
};

// Ids in bar order. Separators and embedded controls are not buttons and are left out, so the
// expected lists hold tools only.
std::vector<int> toolIds(wxToolBar* bar) {
    std::vector<int> ids;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* t = bar->GetToolByPos(static_cast<int>(i));
        if (t->IsButton())
            ids.push_back(t->GetId());
    }
    return ids;
}

// `name` in UTF-8.
wxString tempPath(const char* name) {
    // The prefix goes before the whole name, so tempPath("Cut_main.png") is also the name of the
    // part that is cut from tempPath("Cut.PNG").
    return wxFileName(wxFileName::GetTempDir(), "vt_i19_" + wxString::FromUTF8(name)).GetFullPath();
}

// Compares only the beginning of each line, so callers can leave out the variable rest of a
// message. It searches all lines collected so far; a test that could meet the same message from
// earlier work clears the list first.
bool logged(const std::string& start) {
    for (const std::string& l : diaTest::logLines())
        if (l.compare(0, start.size(), start) == 0)
            return true;
    return false;
}

} // namespace

TEST(AiGlViewBaseDialog, ToolsByKindAndFilter) {
    // Tools 1, 3, 4 and 9 are there for each kind. Kind 1 adds 2, 5, 7 and 8, kind 2 adds 6. A
    // filter setting of 1 or 2 appends tool 11 and brings the count field: {2, 2} is the list of
    // {2, 0} plus 11.
    struct Case {
        int kind, filter;
        std::vector<int> tools;
        bool count;
    } cases[] = {{1, 0, {1, 2, 3, 4, 5, 7, 8, 9}, false},
                 {2, 0, {1, 3, 4, 6, 9}, false},
                 {1, 1, {1, 2, 3, 4, 5, 7, 8, 9, 11}, true},
                 {2, 2, {1, 3, 4, 6, 9, 11}, true},
                 {0, 0, {1, 3, 4, 9}, false}};
    for (const Case& c : cases) {
        // A new scene for each case, gone at the end of the pass, so no window of one case is left
        // when the next one opens.
        WindowScene s(c.kind, c.filter);
        EXPECT_EQ(toolIds(s.window->toolBar()), c.tools) << "kind " << c.kind;
        EXPECT_EQ(s.window->filterCount() != nullptr, c.count) << "kind " << c.kind;
        EXPECT_EQ(s.window->kind(), c.kind);
    }
    WindowScene s(2);
    const wxToolBarToolBase* film = s.window->toolBar()->FindById(AiGlViewTool_Film);
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(film->GetLabel(), "Film");
    EXPECT_EQ(film->GetShortHelp(), "Save Film pictures");
}

TEST(AiGlViewBaseDialog, TitleAndStatusByKind) {
    WindowScene s(1);
    EXPECT_EQ(s.window->GetTitle(), "AiGlView2D: : Plan");
    EXPECT_EQ(s.window->statusBar()->GetFieldsCount(), 2); // field 0 shows the kind until the canvas reports
    // Changes the project's record, not the window's own copy. The new title shows that
    // updateTitle fetches the name from the project again.
    s.stored().name = "Elevation";
    s.window->updateTitle();
    EXPECT_EQ(s.window->GetTitle(), "AiGlView2D: : Elevation");
    EXPECT_STREQ(s.window->getDiagramName().text(), "Elevation");
    EXPECT_NE(s.window->canvas(), nullptr);
    EXPECT_TRUE(s.window->splitter()->IsSplit());
    EXPECT_EQ(s.window->notebook()->GetPageCount(), 3u);
    // The page text comes from groupNames[0], which the scene set to "Lines".
    EXPECT_EQ(s.window->notebook()->GetPageText(0), "Lines");
    guiTest::saveScreenshot(s.window, "diagram_window_2d.png");

    // A diagram no longer in the project: nothing changes.
    s.project.diagrams[0]->id = 99;
    // The lookup for id 7 now returns nullptr, and the title keeps the name it had.
    s.window->updateTitle();
    EXPECT_EQ(s.window->GetTitle(), "AiGlView2D: : Elevation");
    s.project.diagrams[0]->id = 7;

    WindowScene s3(2);
    EXPECT_EQ(s3.window->GetTitle(), "AiGlView3D: : Plan");
    guiTest::saveScreenshot(s3.window, "diagram_window_3d.png");
}

TEST(AiGlViewBaseDialog, AppearanceGoesBackOnCloseAndOnRequest) {
    WindowScene s(1);
    s.window->splitter()->SetSashPosition(300);
    s.window->storeToProject();
    EXPECT_EQ(s.stored().appearance.isShown, 1);
    // Compared with what the splitter reports, not with 300, because the splitter may adjust a
    // requested position to its size.
    EXPECT_EQ(s.stored().appearance.sashPos, s.window->splitter()->GetSashPosition());
    EXPECT_EQ(s.stored().id, 7) << "the project's id stays";

    // definition() is the window's own copy. The project sees 12.5 only once the close box has
    // stored it.
    s.window->definition().view2D.cenX = 12.5;
    // Read before the close, since the window must not be asked afterwards.
    const wxSize size = s.window->GetSize();
    guiTest::pressCloseBox(s.window);
    guiTest::flushEvents();
    EXPECT_EQ(s.stored().appearance.isShown, 0);
    EXPECT_EQ(s.stored().appearance.sizeX, size.x);
    EXPECT_DOUBLE_EQ(s.stored().view2D.cenX, 12.5);

    // A forced close writes nothing back.
    s.open();
    // This value has to be lost: the forced close skips the storing, so the project still holds
    // the 12.5 of the close before.
    s.window->definition().view2D.cenX = 1.0;
    s.window->Close(true);
    guiTest::flushEvents();
    EXPECT_DOUBLE_EQ(s.stored().view2D.cenX, 12.5);

    // Stored sash positions of 1 and of at least the stored width are ignored.
    auto sashAfterOpening = [&](int stored) {
        // Each call sets all three fields anew, because an earlier close through the close box
        // left its own size and isShown 0 in the record. The forced close at the end keeps the run
        // from changing what was stored.
        s.stored().appearance.sashPos = stored;
        s.stored().appearance.sizeX = 700;
        s.stored().appearance.isShown = 1;
        s.open();
        const int sash = s.window->splitter()->GetSashPosition();
        s.window->Close(true);
        guiTest::flushEvents();
        return sash;
    };
    // The position without a stored sash is the yardstick. With a stored width of 700, the values
    // 1, 700 and 900 must end there too, while 321 lies inside the range and is used.
    const int unset = sashAfterOpening(-1);
    EXPECT_EQ(sashAfterOpening(1), unset);
    EXPECT_EQ(sashAfterOpening(700), unset);
    EXPECT_EQ(sashAfterOpening(900), unset);
    EXPECT_NE(sashAfterOpening(321), unset);

    // What a close stored comes back (GTK's MDI pages keep their size, so the sash is the one check).
    s.open();
    s.window->splitter()->SetSashPosition(333);
    const int sash = s.window->splitter()->GetSashPosition();
    guiTest::pressCloseBox(s.window);
    guiTest::flushEvents();
    EXPECT_EQ(s.stored().appearance.sashPos, sash);
    // The close box stored 0 here, so the flag is set again before the window is reopened.
    s.stored().appearance.isShown = 1;
    s.open();
    EXPECT_EQ(s.window->splitter()->GetSashPosition(), sash);
    s.window->Close(true);
    guiTest::flushEvents();

    // Closed by the close box, a window comes back hidden.
    s.stored().appearance.isShown = 0;
    // Built by hand instead of through open(), which calls Show() itself and would cover up what
    // applyAppearance decided.
    s.window = new AiGlViewBaseDialog(s.parent, s.stored());
    s.window->applyAppearance();
    EXPECT_FALSE(s.window->IsShown());
}

TEST(AiGlViewBaseDialog, ReloadCountClearAndAutoReload) {
    WindowScene s(1, 1);
    // Set in the window's copy; the reload then writes this number into the count field as text.
    s.window->definition().selData.countActive = 2;
    EXPECT_TRUE(s.window->reloadFromProject());
    EXPECT_EQ(s.window->filterCount()->GetValue(), "2");
    // Taken after the first reload, so the checks below measure only what AutoReload adds: nothing
    // while it is off, exactly one rebuild once it is on.
    const int rebuilds = s.canvas2D()->rebuilds;
    s.tool(AiGlViewTool_AutoReload, 0);
    s.window->reloadIfAuto();
    EXPECT_EQ(s.canvas2D()->rebuilds, rebuilds);
    s.tool(AiGlViewTool_AutoReload, 1);
    s.window->reloadIfAuto();
    EXPECT_EQ(s.canvas2D()->rebuilds, rebuilds + 1);
    s.window->projectChanged();
    // One call in total also shows that neither the reloads nor the AutoReload tool marked the
    // project as modified.
    EXPECT_EQ(s.project.modifiedCalls, 1);

    // Clear with no item used: the items go, the filter stays.
    AiSelDataAll& data = s.window->definition().selData;
    // The item is marked as not used, the case in which Clear may drop the items and still has to
    // leave filterText and countActive as they are.
    data.appendNewItem("x", 1, diaTest::kPlain)->used = false;
    data.filterText = "_DiaFilterKey_FilterName\nMould\n_DiaFilterKey_FilterActive\n1\n";
    s.tool(AiGlViewTool_Clear);
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(data.countActive, 2);
    EXPECT_STREQ(data.filterText.text(), "_DiaFilterKey_FilterName\nMould\n_DiaFilterKey_FilterActive\n1\n");

    // Filter enabled 2: the count is left alone.
    WindowScene s2(1, 2);
    // The count field exists for this setting too, but it stays empty although three filters are
    // counted as active.
    s2.window->definition().selData.countActive = 3;
    EXPECT_TRUE(s2.window->reloadFromProject());
    EXPECT_EQ(s2.window->filterCount()->GetValue(), "");
}

TEST(AiGlViewBaseDialog, WindowWithoutCanvas) {
    WindowScene s(0);
    EXPECT_EQ(s.window->canvas(), nullptr);
    EXPECT_FALSE(s.window->splitter()->IsSplit());
    EXPECT_EQ(s.window->GetTitle(), "Undefined: : Plan");
    EXPECT_TRUE(s.window->notebook()->IsShown());
    EXPECT_FALSE(s.window->reloadFromProject());
    // Ids 2, 6, 7 and 10 have no button in a window of this kind, yet the command can still
    // arrive. The handlers have to get by with a null canvas.
    for (int id : {1, 2, 3, 4, 6, 7, 10})
        s.tool(id);
    s.window->exportPrint(AIString("PreviewDC"));
    EXPECT_TRUE(logged("AiGlViewBaseDialog::exportPrint error writing PreviewDC"));
}

TEST(AiGlViewBaseDialog, SavePicture) {
    WindowScene s(1);
    const wxString good = tempPath("shot.png");
    {
        // Each block has its own script, so an answer left over from one save cannot serve the
        // next. Only this first save succeeds and sets the last path.
        AiPromptScript script(failOnPrompt);
        script.answerText(AiPrompt_File, good.utf8_str());
        s.tool(AiGlViewTool_Save);
        EXPECT_STREQ(s.window->lastPicturePath().text(), good.utf8_str().data());
        EXPECT_TRUE(wxImage(good).IsOk());
    }
    {
        AiPromptScript script(failOnPrompt);
        // Two prompts are expected in turn: the file choice, then the error message. The failed
        // save must not replace the last good path, which is checked below.
        script.answerText(AiPrompt_File, "/nonexistent-folder/shot.png").answer(AiPrompt_Message, 5100);
        s.tool(AiGlViewTool_Save);
        EXPECT_EQ(script.captions().tail->text, "Error saving screenshot");
        EXPECT_EQ(script.shown().tail->text,
                  "Error saving screenshot '/nonexistent-folder/shot.png'\nNo such file or directory");
        EXPECT_STREQ(s.window->lastPicturePath().text(), good.utf8_str().data());
    }
    {
        AiPromptScript script(failOnPrompt);
        // No path comes back from this choice, so nothing is saved and the path of the first block
        // is still the last one.
        script.answer(AiPrompt_File, 5101);
        s.tool(AiGlViewTool_Save);
        EXPECT_STREQ(s.window->lastPicturePath().text(), good.utf8_str().data());
    }
    wxRemoveFile(good);
}

TEST(AiGlViewBaseDialog, PageExportWithoutPageOrWithoutFile) {
    // A 3D canvas draws no page.
    WindowScene s3(2);
    // Other tests provoke the same message, so the list is emptied to make sure that this export
    // wrote it.
    diaTest::logLines().clear();
    s3.window->exportPrint(AIString("PreviewDC"));
    EXPECT_TRUE(logged("AiGlViewBaseDialog::exportPrint error writing PreviewDC"));

    // Cancelling the file choice writes nothing and keeps the last path.
    WindowScene s(1);
    // The canvas can now supply a page, so the cancelled file choice is the only thing that stops
    // this export.
    s.canvas2D()->printPage = true;
    s.window->definition().view2D.print.orient = 2;
    AiPromptScript cancel(failOnPrompt);
    cancel.answer(AiPrompt_File, 5101);
    s.window->exportPrint(AIString("CustomBmp"));
    EXPECT_EQ(cancel.remaining(), 0);
    // This window has not saved a picture yet, so keeping the last path means that it stays empty.
    EXPECT_TRUE(s.window->lastPicturePath().isEmpty());
}

// The page's picture is written under the name chosen, letters beyond ISO-8859-1 included, and kept as its bytes.
TEST(AiGlViewBaseDialog, PagePictureIsWrittenUnderTheNameChosen) {
    WindowScene s(1);
    s.canvas2D()->printPage = true;
    s.window->definition().view2D.print.orient = 2;
    const wxString picture = tempPath("Plan \xc3\xa4 \xc5\x82.png");
    // An own copy of the UTF-8 bytes, because the buffer from utf8_str() is a temporary. The same
    // bytes serve as the answer and as the expected path.
    const std::string bytes(picture.utf8_str().data());
    // A file left from an earlier run would let the check below pass without any writing.
    wxRemoveFile(picture);
    AiPromptScript script(failOnPrompt);
    script.answerText(AiPrompt_File, bytes.c_str());
    s.window->exportPrint(AIString("CustomBmp"));
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_STREQ(s.window->lastPicturePath().text(), bytes.c_str());
    EXPECT_TRUE(wxImage(picture).IsOk());
    wxRemoveFile(picture);
    // The export also cuts the page into parts. Their names drop ".png" from the chosen path
    // before the suffix is added.
    for (const char* part : {"_main.png", "_legend.png", "_palette.png"})
        wxRemoveFile(tempPath((std::string("Plan \xc3\xa4 \xc5\x82") + part).c_str()));
}

// The page of a large diagram takes a while to record: the busy cursor shows while it does, and is off again for
// the preview.
TEST(AiGlViewBaseDialog, PageIsRecordedUnderTheBusyCursor) {
    WindowScene s(1);
    s.canvas2D()->printPage = true;
    s.window->exportPrint(AIString("PreviewDC"));
    // The canvas notes the cursor state at each page drawing. A vector with a single true means
    // one recording, made while the cursor was busy.
    EXPECT_EQ(s.canvas2D()->busyAtPrint, std::vector<bool>{true});
    EXPECT_FALSE(wxIsBusy());
    // Close() only marks a frame for deletion and the flush below deletes it, so closing inside
    // the loop does not disturb the list being walked.
    for (wxWindow* w : wxTopLevelWindows)
        if (wxPreviewFrame* preview = dynamic_cast<wxPreviewFrame*>(w))
            preview->Close(true);
    guiTest::flushEvents();
}

TEST(AiGlViewBaseDialog, PicturePartsNamesAndClipping) {
    // The main part is the picture without its lower 500 rows: 700 gives 200 and 600 gives 100. At
    // 3000 x 300 no rows are left for it, the palette lies beyond the right edge, and the legend
    // is clipped to 1048 x 300. A ".png" ending is dropped in either case of letters, while any
    // other ending stays in the part's name.
    struct Case {
        const char* path;
        int w, h;
        std::vector<std::pair<const char*, wxSize>> parts; // wxDefaultSize: not written
    } cases[] = {
        {"Cut.PNG",
         4500,
         700,
         {{"Cut_main.png", {4500, 200}}, {"Cut_legend.png", {1739, 501}}, {"Cut_palette.png", {711, 501}}}},
        {"Cut.bmp", 4500, 600, {{"Cut.bmp_main.png", {4500, 100}}}},
        // Letters beyond ASCII: each part under the UTF-8 name.
        {"Schnitt \xc3\xa4 \xc5\x82.png",
         4500,
         700,
         {{"Schnitt \xc3\xa4 \xc5\x82_main.png", {4500, 200}},
          {"Schnitt \xc3\xa4 \xc5\x82_legend.png", {1739, 501}},
          {"Schnitt \xc3\xa4 \xc5\x82_palette.png", {711, 501}}}},
        {"Low.png",
         3000,
         300,
         {{"Low_main.png", wxDefaultSize}, {"Low_legend.png", {1048, 300}}, {"Low_palette.png", wxDefaultSize}}}};
    for (const Case& c : cases) {
        // Cleared for each case, so that a message found below belongs to this picture and not to
        // the one before.
        diaTest::logLines().clear();
        for (const auto& part : c.parts)
            wxRemoveFile(tempPath(part.first));
        // The pixels are never set, because only the names and sizes of the parts are checked.
        wxBitmap picture(c.w, c.h, 24);
        aiCutDiagramPicture(picture, AIString(tempPath(c.path).utf8_str().data()));
        for (const auto& part : c.parts) {
            const wxString file = tempPath(part.first);
            if (part.second == wxDefaultSize) {
                EXPECT_FALSE(wxFileExists(file)) << part.first;
                EXPECT_TRUE(logged("aiCutDiagramPicture: ")) << part.first;
                continue;
            }
            EXPECT_EQ(wxImage(file).GetSize(), part.second) << part.first;
            wxRemoveFile(file);
        }
    }
    // That case lists only its main part, so the loop does not remove the other two files written
    // for it.
    for (const char* f : {"Cut.bmp_legend.png", "Cut.bmp_palette.png"})
        wxRemoveFile(tempPath(f));
}

namespace {

// Each block is a key line, the filter's name and its values, one per line. The name filters
// Mould, Crew and Bridge list their choices; the ranges Station and Segment give a lower and an
// upper bound. With five blocks the dialog has to split its rows over two bands.
const char* const kFiveFilters = "_DiaFilterKey_FilterName\nMould\nM1\nM2\nM3\n"
                                 "_DiaFilterKey_FilterRange\nStation\n0\n1200\n"
                                 "_DiaFilterKey_FilterName\nCrew\nA\nB\n"
                                 "_DiaFilterKey_FilterName\nBridge\nB1\n"
                                 "_DiaFilterKey_FilterRange\nSegment\n1\n40\n";

// Rows (vertical sizers) of each band of the filter dialog.
std::vector<int> bandRows(wxDialog& dialog) {
    // A band is recognised by its layout alone: a horizontal box sizer added with proportion 100.
    // Items that hold a window or a spacer have no such sizer and are skipped. Inside a band only
    // nested sizers count as rows.
    std::vector<int> rows;
    for (wxSizerItem* item : dialog.GetSizer()->GetChildren()) {
        wxBoxSizer* band = dynamic_cast<wxBoxSizer*>(item->GetSizer());
        if (!band || band->GetOrientation() != wxHORIZONTAL || item->GetProportion() != 100)
            continue;
        int n = 0;
        for (wxSizerItem* c : band->GetChildren())
            n += c->IsSizer() ? 1 : 0;
        rows.push_back(n);
    }
    return rows;
}

} // namespace

TEST(AiGlViewBaseDialog, FilterRoundTripFromOfferToStoredText) {
    WindowScene s(1, 1);
    s.project.offer = kFiveFilters;
    AiSelDataAll& data = s.window->definition().selData;
    // The first step makes the choices and the second presses OK. Row 1 of the Mould grid is M2,
    // and the upper bound of Station drops from 1200 to 400. The five offered filters show up as
    // bands of three and two rows.
    guiTest::driveModal({[](wxDialog& d) {
                             EXPECT_EQ(d.GetTitle(), "Diagram data source filter");
                             EXPECT_EQ(bandRows(d), (std::vector<int>{3, 2}));
                             AiDiagramFilterDialog& f = dynamic_cast<AiDiagramFilterDialog&>(d);
                             guiTest::clickCheckBox(dynamic_cast<wxCheckBox*>(f.findCtrl("Active_Mould")));
                             guiTest::clickGridCell(f.rowGrid(0), 1, 0);
                             guiTest::clickCheckBox(dynamic_cast<wxCheckBox*>(f.findCtrl("Active_Station")));
                             guiTest::setText(dynamic_cast<wxTextCtrl*>(f.findCtrl("Range1Station")), "400");
                             guiTest::saveScreenshot(&d, "diagram_filter_dialog.png");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { s.tool(AiGlViewTool_Filter); });
    // Mould and Station were switched on; the other three filters were left alone.
    EXPECT_EQ(data.countActive, 2);
    EXPECT_EQ(s.window->filterCount()->GetValue(), "2") << "the window reloaded";
    AIStringList lines;
    aiSplitKeyLines(data.filterText, lines);
    // The item found is the line with the active flag, and the chosen names follow it. After M2
    // comes the next key line, so neither M1 nor M3 was stored.
    const AIStringListItem* mould = aiFindDiaFilterActive(lines, AiDiaFilter_Names, "Mould");
    ASSERT_NE(mould, nullptr);
    EXPECT_STREQ(mould->text.text(), "1");
    EXPECT_STREQ(mould->next->text.text(), "M2");
    EXPECT_TRUE(isPrefixOf("_DiaFilterKey_", mould->next->next->text.text()));
    const AIStringListItem* station = aiFindDiaFilterActive(lines, AiDiaFilter_Range, "Station");
    ASSERT_NE(station, nullptr);
    // After the flag come the lower and then the upper bound, hence two steps on. Bounds are
    // stored with six decimals, so the 400 typed in reads 400.000000.
    EXPECT_STREQ(station->next->next->text.text(), "400.000000");

    // Reopened, the dialog shows the stored choice; Cancel changes nothing.
    const AIString before = data.filterText;
    guiTest::driveModal({[](wxDialog& d) {
                            AiDiagramFilterDialog& f = dynamic_cast<AiDiagramFilterDialog&>(d);
                            EXPECT_EQ(f.rowGrid(0)->GetCellValue(1, 0), "1");
                            // The second row is Station, a range, which has two text fields and no
                            // grid.
                            EXPECT_EQ(f.rowGrid(1), nullptr);
                            EXPECT_DOUBLE_EQ(f.rows()[1].upper, 400.0);
                            // A real change before Cancel, so that the unchanged text afterwards
                            // proves the edit was thrown away.
                            guiTest::clickGridCell(f.rowGrid(0), 0, 0);
                            guiTest::pressButton(&d, wxID_CANCEL);
                        }},
                        [&] { EXPECT_FALSE(s.window->editFilter()); });
    EXPECT_STREQ(data.filterText.text(), before.text());
    EXPECT_EQ(data.countActive, 2);

    // A project without filters says so.
    s.project.offer.clear();
    AiPromptScript script(failOnPrompt);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(s.window->editFilter());
    EXPECT_EQ(script.shown().tail->text, "No filter in project!");
}

TEST(AiGlViewBaseDialog, OptionsPrintAndTableTools) {
    WindowScene s(1);
    std::vector<std::string> titles;
    // One step serves both dialogs: it notes the title, then cancels so that driveModal can
    // return. The order in titles is therefore the order of the tool commands.
    const std::vector<guiTest::Step> cancel = {[&](wxDialog& d) {
        titles.push_back(d.GetTitle().ToStdString());
        guiTest::pressButton(&d, wxID_CANCEL);
    }};
    guiTest::driveModal(cancel, [&] { s.tool(AiGlViewTool_Options); });
    guiTest::driveModal(cancel, [&] { s.tool(AiGlViewTool_Print); });
    EXPECT_EQ(titles, (std::vector<std::string>{"Set view parameter 2D", "Print detail"}));

    AiPromptScript script(failOnPrompt);
    // The table goes through the prompt hook, so it is answered by a script and not driven as a
    // modal dialog.
    script.answer(AiPrompt_TableView, 5100);
    s.tool(AiGlViewTool_Table);
    EXPECT_EQ(script.captions().tail->text, "Tabular data");
}

// The real paths: Preview/Print of the print dialog opens the preview frame (print data from the page) or, for
// the custom orientation, writes the picture and its parts (print data left alone).
TEST(AiGlViewBaseDialog, PreviewAndPictureFromThePrintDialog) {
    WindowScene s(1);
    s.canvas2D()->printPage = true;
    Perspect2D& view = s.window->definition().view2D;
    view.print.sizeX = 10;
    view.print.sizeY = 4;
    // A reference to the window's own print data. It is preset to portrait A4, which makes it
    // visible whether a command changed it.
    wxPrintData& printData = s.window->printSetup().printData();
    printData.SetOrientation(wxPORTRAIT);
    printData.SetPaperId(wxPAPER_A4);
    const wxString path = tempPath("Plan.PNG");
    AiPromptScript script(failOnPrompt);
    // A single answer for the file choice: the picture export asks once, and the preview that
    // follows must not ask at all.
    script.answerText(AiPrompt_File, path.utf8_str());
    auto choose = [](wxDialog& d, const char* name, int index) {
        AiRemoteWindowBase* w = dynamic_cast<AiRemoteWindowBase*>(&d);
        guiTest::selectComboItem(dynamic_cast<wxComboBox*>(w->findCtrl(name)), index);
    };
    wxPreviewFrame* preview = nullptr;
    int previews = 0;
    guiTest::driveModal({[&](wxDialog& d) {
                             // Index 2 is the custom orientation, so the preview button writes the
                             // picture and the print data stay at portrait A4. Index 1 then takes
                             // the real preview path, which turns them into landscape A3.
                             choose(d, "Orient", 2);
                             guiTest::pressButton(&d, AiPrintDialog::kPreviewId);
                             EXPECT_EQ(printData.GetOrientation(), wxPORTRAIT) << "a picture is not printed";
                             EXPECT_EQ(printData.GetPaperId(), wxPAPER_A4);
                             choose(d, "Orient", 1);
                             choose(d, "Paper", 1);
                             guiTest::pressButton(&d, AiPrintDialog::kPreviewId);
                         },
                         [&](wxDialog& d) {
                             // The preview is app-modal: the print dialog takes input again once it is closed.
                             for (wxWindow* w : wxTopLevelWindows)
                                 if (wxPreviewFrame* p = dynamic_cast<wxPreviewFrame*>(w)) {
                                     // The frame and the counter live outside the steps, so the
                                     // count can be checked after the dialog has closed. It has to
                                     // end at 1, since the first press of the button only wrote a
                                     // picture.
                                     preview = p;
                                     ++previews;
                                 }
                             if (preview) {
                                 guiTest::saveScreenshot(preview, "diagram_print_preview.png");
                                 preview->Close(true);
                                 guiTest::flushEvents();
                             }
                             EXPECT_TRUE(guiTest::pressButton(&d, wxID_OK));
                         }},
                        [&] { s.tool(AiGlViewTool_Print); });
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(printData.GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(printData.GetPaperId(), wxPAPER_A3);
    // The view keeps the orientation chosen last, not the custom one used for the picture.
    EXPECT_EQ(view.print.orient, 1);

    const wxImage whole(path);
    ASSERT_TRUE(whole.IsOk());
    // The width must reach past the right end of the palette and the height past the 501 rows of
    // the lower parts. Otherwise these would be clipped and the exact sizes below could not hold.
    EXPECT_GE(whole.GetWidth(), 4401);
    EXPECT_GT(whole.GetHeight(), 501);
    EXPECT_EQ(wxImage(tempPath("Plan_legend.png")).GetSize(), wxSize(1739, 501));
    EXPECT_EQ(wxImage(tempPath("Plan_palette.png")).GetSize(), wxSize(711, 501));
    EXPECT_EQ(wxImage(tempPath("Plan_main.png")).GetSize(), wxSize(whole.GetWidth(), whole.GetHeight() - 500));
    EXPECT_STREQ(s.window->lastPicturePath().text(), path.utf8_str().data());
    for (const char* f : {"Plan.PNG", "Plan_main.png", "Plan_legend.png", "Plan_palette.png"})
        wxRemoveFile(tempPath(f));

    EXPECT_EQ(previews, 1);
}
