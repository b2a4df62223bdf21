// A designer changes the sample's axis and takes the edit in, whichever way: the bridges and the transfer item show
// outdated in the tree at once, the transfer export refuses and names them, and after Calculate > Update the export
// carries the new axis. The same holds for a project saved and opened again. A report of the project asks first and
// marks what is outdated.
#include "ai_printout.h"
#include "ai_prompt.h"
#include "ai_report.h"
#include "diagram/ai_diagramframe.h"
#include "edit/ai_axistables.h"
#include "edit/ai_editaxis.h"
#include "edit/ai_editframe.h"
#include "edit/ai_edittransfer.h"
#include "edit/ai_formulawidget.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_harness.h"
#include "model/proj_baseitem.h"
#include "model/tests/tn_reportchapter.h"

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using tnTest::failTest;

// The message every refused export of the sample shows after an axis edit.
const char* const kRefusal = "Items are invalid!\nResolve errors before exporting!\n"
                             "Outdated: 'Bridge', 'Bridge2', 'Transfer' (Calculate > Update).";

// The question before a report of the sample after an axis edit.
const char* const kReportQuestion = "The report holds items that are not valid:\n"
                                    "Outdated: 'Bridge', 'Bridge2', 'Transfer' (Calculate > Update).\n"
                                    "Update the project before the report?\n"
                                    "'No' reports the project as it stands, each such item marked as not the "
                                    "accepted design.";
const char* const kOutdatedNote =
    "Changed since its last calculation: what follows is the old result (Calculate > Update).";

class OutdatingTest : public tnTest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_sample = copyToFolder(tnTest::samplePath());
        startFrame(m_sample, wxSize(1000, 800));
    }
    AiEditFrame* axisFrame() {
        AiEditFrame* frame = openFrame("Axis");
        EXPECT_NE(frame, nullptr);
        return frame;
    }
    // R of the second plan node and the Northing of the third typed into the axis editor's table, not accepted.
    void typeAxis(AiEditFrame* frame, const char* radius, const char* northing) {
        AiEditAxis* editor = dynamic_cast<AiEditAxis*>(frame->getEditor());
        ASSERT_NE(editor, nullptr);
        wxGrid* grid = editor->getKneeTable()->getGrid();
        const std::pair<int, const char*> cells[] = {{5, radius}, {2, northing}};
        int row = 1;
        for (const auto& cell : cells) {
            grid->SetGridCursor(row++, cell.first);
            grid->EnableCellEditControl();
            wxTextCtrl* ctrl = dynamic_cast<wxTextCtrl*>(guiTest::gridEditorControl(grid));
            ASSERT_NE(ctrl, nullptr);
            guiTest::setText(ctrl, cell.second);
            guiTest::pressGridKey(grid, WXK_RETURN);
            guiTest::flushEvents();
        }
        ASSERT_TRUE(frame->isChanged());
    }
    // The axis edit typed and accepted in the axis editor: what depends on the axis shows outdated.
    void acceptAxis(const char* radius, const char* northing) {
        AiEditFrame* frame = axisFrame();
        ASSERT_NE(frame, nullptr);
        typeAxis(frame, radius, northing);
        guiTest::pressButton(frame, AiEditFrame_Accept);
        guiTest::flushEvents();
        expectShown(BIValidState_Outdated);
    }
    // The items the export depends on, as the tree shows them: blue for outdated, black for valid.
    void expectShown(int state) {
        for (const char* name : {"Bridge", "Bridge2", "Transfer"}) {
            EXPECT_EQ(item(name)->m_validState, state) << name;
            const wxColour colour = state == BIValidState_Valid ? *wxBLACK : *wxBLUE;
            EXPECT_EQ(m_frame->getTree()->GetItemTextColour(node(name)->GetId()), colour) << name;
        }
    }
    // Export from the transfer item's frame: with `path` the file prompt is answered, else a refusal is expected;
    // the texts shown.
    std::vector<std::string> exportTransfer(const std::string& path) {
        AiEditFrame* frame = openFrame("Transfer");
        AiEditTransfer* editor = frame ? dynamic_cast<AiEditTransfer*>(frame->getEditor()) : nullptr;
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return {};
        AiPromptScript script(failTest);
        if (path.empty())
            script.answer(AiPrompt_Message, 5100);
        else
            script.answerText(AiPrompt_File, path.c_str());
        guiTest::pressButton(editor, AiEditTransfer_Export);
        EXPECT_EQ(script.remaining(), 0);
        return tnTest::texts(script.shown());
    }
    void update() {
        chooseMenu(AiFrameId_Update);
        guiTest::flushEvents();
    }
    wxFrame* previewFrame() const {
        for (wxWindow* window : wxTopLevelWindows)
            if (wxPreviewFrame* preview = dynamic_cast<wxPreviewFrame*>(window))
                return preview;
        return nullptr;
    }
    // A report command from the File menu with the question (when `answer` is given) answered so; the print goes
    // into a PDF file, the table is seen and closed, the preview is closed once it showed. The questions asked.
    std::vector<std::string> report(int command, int answer) {
        AiPromptScript script(failTest);
        if (answer)
            script.answer(AiPrompt_SaveClose, answer);
        const bool reported = answer != 5101;
        const std::string pdf = m_folder + "/report.pdf";
        if (reported && command == AiFrameId_PrintReport)
            script.answerText(AiPrompt_PrintFile, pdf.c_str());
        if (reported && command == AiFrameId_ReportToTable)
            script.answer(AiPrompt_TableView, 5100);
        chooseMenu(command);
        guiTest::flushEvents();
        EXPECT_EQ(script.remaining(), 0);
        wxFrame* preview = previewFrame();
        EXPECT_EQ(preview != nullptr, reported && command == AiFrameId_ReportPreview);
        if (preview) {
            preview->Close(true);
            guiTest::flushEvents();
        }
        std::vector<std::string> questions;
        for (const AIStringListItem* line = script.shown().first(); line; line = line->next)
            if (line->tag == AiPrompt_SaveClose)
                questions.push_back(line->text.text());
        return questions;
    }
    // The item's chapter of the report the last report command made: what it printed, previewed or showed.
    std::vector<std::string> chapter(const char* name) {
        return tnTest::reportChapter(m_frame->printSetup().report(), name);
    }

    std::string m_sample;
};

} // namespace

TEST_F(OutdatingTest, AxisEditOutdatesTheExportUntilUpdate) {
    expectShown(BIValidState_Valid);
    const std::string golden = tnTest::fileBytes(tnTest::testdataPath("transfer/small-bridge.xtb"));

    // Every way of taking the edit in: Accept, closing the frame with "Yes", saving, Update with the frame changed.
    struct Path {
        const char* name;
        std::function<void(AiEditFrame*)> take;
        int after;
    } const paths[] = {
        {"Accept", [](AiEditFrame* f) { guiTest::pressButton(f, AiEditFrame_Accept); }, BIValidState_Outdated},
        {"close with Yes",
         [](AiEditFrame* f) {
             AiPromptScript script(failTest);
             script.answer(AiPrompt_SaveClose, 5100);
             f->Close();
             guiTest::flushEvents();
         },
         BIValidState_Outdated},
        {"save", [this](AiEditFrame*) { chooseMenu(AiFrameId_SaveProject); }, BIValidState_Outdated},
        {"Update", [this](AiEditFrame*) { update(); }, BIValidState_Valid},
    };
    const char* radii[] = {"400", "410", "420", "430"};
    int i = 0;
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        AiEditFrame* frame = axisFrame();
        ASSERT_NE(frame, nullptr);
        typeAxis(frame, radii[i++], "60");
        path.take(frame);
        guiTest::flushEvents();
        expectShown(path.after);
        if (path.after == BIValidState_Outdated) {
            EXPECT_EQ(exportTransfer(""), (std::vector<std::string>{kRefusal}));
            // The item's report is refused the same way.
            AiPromptScript script(failTest);
            script.answer(AiPrompt_Message, 5100);
            AiFormulaWidget::itemReport(m_frame, item("Bridge"), nullptr, m_frame->getProject());
            EXPECT_EQ(tnTest::texts(script.shown()),
                      (std::vector<std::string>{"Item state is 'NotUpToDate', report does not make sense...\n"
                                                "Outdated: 'Bridge' (Calculate > Update)."}));
            update();
            expectShown(BIValidState_Valid);
        }
    }
    const std::string exported = m_folder + "/after-update.xtb";
    EXPECT_EQ(exportTransfer(exported), (std::vector<std::string>{"Choose a file to save transfer file"}));
    ASSERT_TRUE(std::filesystem::exists(exported));
    EXPECT_NE(tnTest::fileBytes(exported), golden) << "the export must carry the new axis";

    // Saved and opened again: the dependencies are known without a calculation by hand.
    const std::string saved = m_folder + "/saved.tnb";
    ASSERT_TRUE(m_frame->saveProject(saved));
    ASSERT_TRUE(m_frame->openProject(saved));
    guiTest::flushEvents();
    expectShown(BIValidState_Valid);
    acceptAxis("500", "61");
    const std::string refused = m_folder + "/refused.xtb";
    EXPECT_EQ(exportTransfer(""), (std::vector<std::string>{kRefusal}));
    // The bridge's diagram would draw the old segments: its DXF and its picture are refused before a file is
    // asked for.
    for (int tool : {AiGlViewTool_Dxf, AiGlViewTool_Save}) {
        SCOPED_TRACE(tool);
        AiEditFrame* diagram = openFrame("Dia3D Bridge");
        ASSERT_NE(diagram, nullptr);
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, 5100);
        guiTest::sendCommand(diagram, tool);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(tnTest::texts(script.shown()),
                  (std::vector<std::string>{"The diagram shows items that are not valid: nothing is written.\n"
                                            "Outdated: 'Bridge' (Calculate > Update)."}));
    }
    EXPECT_FALSE(std::filesystem::exists(refused));
    update();
    EXPECT_EQ(exportTransfer(refused), (std::vector<std::string>{"Choose a file to save transfer file"}));
    EXPECT_NE(tnTest::fileBytes(refused), tnTest::fileBytes(exported));
}

// A report after an accepted axis edit asks first, naming the items as the refused export does. "Cancel" makes no
// report; "No" reports the project as it stands, the outdated bridges marked at their headings over their old
// values, on the page, in the print and in the table alike; "Yes" runs the Update first and reports the new values
// without a mark.
TEST_F(OutdatingTest, ReportOfOutdatedItemsAsksFirstAndMarksThem) {
    EXPECT_EQ(report(AiFrameId_ReportToTable, 0), std::vector<std::string>{}) << "all valid: no question";
    const std::vector<std::string> before = chapter("Bridge");
    const std::vector<std::string> axisBefore = chapter("Axis");
    ASSERT_GT(before.size(), 4u);
    EXPECT_EQ(before[0], "Bridge");
    // The connection list's first row: where the first group joins.
    EXPECT_EQ(before[4], "G_1\tGS\t100.00000\t-0.00023\t20.05581\t46.00000");

    acceptAxis("400", "60");

    const struct {
        const char* name;
        int command;
    } commands[] = {
        {"Print", AiFrameId_PrintReport}, {"Preview", AiFrameId_ReportPreview}, {"Table", AiFrameId_ReportToTable}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        m_frame->printSetup().report().clear();
        const std::vector<std::string> asked = report(command.command, 5101);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked, std::vector<std::string>{kReportQuestion});
        EXPECT_TRUE(m_frame->printSetup().report().m_items.isEmpty()) << "cancelled: no report";

        EXPECT_EQ(report(command.command, 5104), std::vector<std::string>{kReportQuestion});
        std::vector<std::string> marked = chapter("Bridge");
        ASSERT_GT(marked.size(), 2u);
        EXPECT_EQ(marked[0], "Bridge - OUTDATED, not the accepted design");
        EXPECT_EQ(marked[1], kOutdatedNote);
        marked.erase(marked.begin(), marked.begin() + 2);
        EXPECT_EQ(marked, std::vector<std::string>(before.begin() + 1, before.end())) << "the old values";
        EXPECT_EQ(chapter("Bridge2").at(0), "Bridge2 - OUTDATED, not the accepted design");
        const std::vector<std::string> axis = chapter("Axis");
        ASSERT_FALSE(axis.empty());
        EXPECT_EQ(axis[0], "Axis") << "a valid item is not marked";
        EXPECT_NE(axis, axisBefore) << "the accepted axis";
        expectShown(BIValidState_Outdated);
    }

    EXPECT_EQ(report(AiFrameId_ReportToTable, 5100), std::vector<std::string>{kReportQuestion});
    expectShown(BIValidState_Valid);
    const std::vector<std::string> after = chapter("Bridge");
    ASSERT_GT(after.size(), 4u);
    EXPECT_EQ(after[0], "Bridge");
    EXPECT_EQ(after[4], "G_1\tGS\t100.00000\t-0.08586\t22.38535\t46.00000") << "the new values";
}
