#include "ai_prompt.h"
#include "align/cy_globpointsinputdialog.h"
#include "align/tests/cy_llprep_fixture.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

CYGlobalPointsIntputDialog& inputOf(wxDialog& d) {
    return static_cast<CYGlobalPointsIntputDialog&>(d);
}

// As the frame's command opens it: the layout built, shown modally.
int runInput(CYGlobalPointsIntputDialog& dialog, const std::vector<guiTest::Step>& steps) {
    int result = guiTest::kLeftOpen;
    guiTest::driveModal(steps, [&] {
        dialog.buildLayout();
        result = dialog.ShowModal();
    });
    return result;
}

std::vector<std::string> row(AiGrid* grid, int r) {
    std::vector<std::string> out;
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        out.push_back(grid->GetCellValue(r, col).ToStdString());
    return out;
}

int findRow(AiGrid* grid, const char* name) {
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (grid->GetCellValue(r, CYGlobInputCol_Name) == name)
            return r;
    return -1;
}

void setRow(AiGrid* grid, int r, const std::vector<const char*>& texts) {
    for (size_t col = 0; col < texts.size(); ++col)
        if (texts[col])
            grid->SetCellValue(r, static_cast<int>(col), texts[col]);
}

std::string index(const CYLLPrepFixture& f, int position) {
    return std::to_string(f.bridge->finSegmentAt(position)->m_segIndex);
}

std::vector<std::string> lines(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* line = list.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

// Precamber entered with the points, in a turned relative system, in millimetres.
void useTurnedSystem(CYLLPrepFixture& f) {
    f.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    CYGlobPointsSystem& sys = f.model.m_globPointsSystem;
    sys.m_mode = CYGlobPointsMode_Active;
    sys.m_inputWithPrecamber = 1;
    sys.m_alfDeg = 30.0;
    sys.m_betDeg = 10.0;
    sys.m_gamDeg = 5.0;
    sys.m_sys.origin = AiPoint3D(1.0, 2.0, 0.5);
    sys.updateAxes();
}

} // namespace

TEST(GlobalPointsInputDialogGui, UntouchedRowsKeepTheirRecordsAndTypedRowsShowAgainAsTyped) {
    CYLLPrepFixture f;
    useTurnedSystem(f);
    // pipe data on a line: kept by an untouched row
    FinSegment* s11 = f.bridge->finSegmentAt(11);
    s11->m_cpPosGlobLinesAll.first()->item.m_pipeName = "Pipe A";
    const std::string before = cyTestProjectText(f.model);

    CYGlobalPointsIntputDialog unchanged(guiTest::hostFrame(), &f.model);
    std::vector<std::string> openNames;
    std::string segmentText;
    int rows = 0;
    EXPECT_EQ(runInput(unchanged, {[&](wxDialog& d) {
                           rows = inputOf(d).pointTable()->GetNumberRows();
                           segmentText = inputOf(d).segmentText()->GetValue().ToStdString();
                           guiTest::pressButton(&d, wxID_OK);
                       }}),
              wxID_OK);
    EXPECT_EQ(rows, 9) << "positions 2, 3, 5 to 11 but 4: open; 0, 1, 4 prepared or cast";
    EXPECT_EQ(unchanged.countAmbiguous(), 1);
    EXPECT_NE(segmentText.find("Available segments: index, segment name\n"), std::string::npos);
    EXPECT_NE(segmentText.find("\n\nCasted segments with global points and lines: index, segment name, gl. points, "
                               "gl. lines\n" +
                               index(f, 0) + ", S0, 1, 1\n"),
              std::string::npos)
        << segmentText;
    EXPECT_EQ(cyTestProjectText(f.model), before) << "OK without an edit changes nothing";

    CYGlobalPointsIntputDialog dialog(guiTest::hostFrame(), &f.model);
    AiPromptScript script(guiTest::failOnPrompt);
    script.answer(AiPrompt_Message, wxID_OK);
    std::vector<std::string> typedRow, editedRow;
    const int result = runInput(
        dialog,
        {[&](wxDialog& d) {
             AiGrid* points = inputOf(d).pointTable();
             const int gp7 = findRow(points, "GP7.0");
             editedRow = row(points, gp7);
             setRow(points, gp7, {"", nullptr, "Renamed"}); // only the name: the index comes back
             points->AppendRows(1);
             typedRow = {"", "S11", "NewGP", "1000.1234", "-2000.5000", "300.0000"};
             setRow(points, points->GetNumberRows() - 1, {"", "S11", "NewGP", "1000.1234", "-2000.5000", "300.0000"});
             guiTest::pressButton(&d, CYGlobInputButton_Check);
             guiTest::saveScreenshot(&d, "lumvar_globpoints_input.png");
         },
         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(lines(script.shown()),
              std::vector<std::string>{"Checking segment names and index: All ok!\n But take care: 1 segment names "
                                       "are ambigous!"});
    EXPECT_STREQ(script.captions().first()->text.text(), "Checking Input");
    EXPECT_STREQ(s11->m_cpPosGlobLinesAll.first()->item.m_pipeName.text(), "Pipe A");

    // shown again: the typed row as typed (segment index filled in), the renamed one at its place
    CYGlobalPointsIntputDialog again(guiTest::hostFrame(), &f.model);
    std::vector<std::string> typedAgain, editedAgain;
    EXPECT_EQ(runInput(again, {[&](wxDialog& d) {
                           AiGrid* points = inputOf(d).pointTable();
                           typedAgain = row(points, findRow(points, "NewGP"));
                           editedAgain = row(points, findRow(points, "Renamed"));
                           guiTest::pressButton(&d, wxID_CANCEL);
                       }}),
              wxID_CANCEL);
    typedRow[0] = index(f, 11);
    EXPECT_EQ(typedAgain, typedRow);
    editedRow[2] = "Renamed";
    EXPECT_EQ(editedAgain, editedRow);
    const CpPosGlobPoint& typed = s11->m_cpPosGlobPointAll.last()->item;
    EXPECT_GT(cpVecLength(typed.m_precamber), 1e-4) << "precamber on: the record holds it";

    // entered without precamber: shown again as typed too
    f.model.m_globPointsSystem.m_inputWithPrecamber = 0;
    const std::vector<std::string> plain = {index(f, 11), "S11", "Plain", "-10.0000", "20.5000", "0.0001"};
    CYGlobalPointsIntputDialog withoutPrecamber(guiTest::hostFrame(), &f.model);
    EXPECT_EQ(runInput(withoutPrecamber, {[&](wxDialog& d) {
                           AiGrid* points = inputOf(d).pointTable();
                           points->AppendRows(1);
                           const int last = points->GetNumberRows() - 1;
                           for (int col = 0; col < 6; ++col)
                               points->SetCellValue(last, col, plain[col]);
                           guiTest::pressButton(&d, wxID_OK);
                       }}),
              wxID_OK);
    CYGlobalPointsIntputDialog shownAgain(guiTest::hostFrame(), &f.model);
    std::vector<std::string> plainAgain;
    EXPECT_EQ(runInput(shownAgain, {[&](wxDialog& d) {
                           AiGrid* points = inputOf(d).pointTable();
                           plainAgain = row(points, findRow(points, "Plain"));
                           guiTest::pressButton(&d, wxID_CANCEL);
                       }}),
              wxID_CANCEL);
    EXPECT_EQ(plainAgain, plain);

    CYCumulData reopened;
    CYTestHistory history;
    reopened.m_history = &history;
    std::string message;
    ASSERT_TRUE(cyTestReopen(f.model, reopened, message)) << message;
    EXPECT_EQ(cyTestProjectText(reopened), cyTestProjectText(f.model));
}

TEST(GlobalPointsInputDialogGui, RefusesRowsNamingNoOpenSegmentBadCoordinatesAndRepeatedNames) {
    CYLLPrepFixture f;
    const std::string s11 = index(f, 11), s0 = index(f, 0);
    CYGlobalPointsIntputDialog dialog(guiTest::hostFrame(), &f.model);
    AiPromptScript script(guiTest::failOnPrompt);
    script.answerNumber(2).answerNumber(1);
    script.answer(AiPrompt_Message, wxID_OK).answer(AiPrompt_Message, wxID_OK);
    script.answerNumber(0);
    std::vector<std::string> filled;
    const int result = runInput(
        dialog, {[&](wxDialog& d) {
                     AiGrid* points = inputOf(d).pointTable();
                     AiGrid* lineTable = inputOf(d).lineTable();
                     guiTest::pressButton(&d, CYGlobInputButton_ResizePoints);
                     guiTest::pressButton(&d, CYGlobInputButton_ResizeLines);
                     setRow(points, 0, {" ", ""});
                     setRow(points, 1, {s0.c_str(), ""});
                     setRow(lineTable, 0, {"", "S0"});
                     guiTest::pressButton(&d, wxID_OK);
                     setRow(points, 0, {"", "S11", nullptr, "0.1", "1,5,3"});
                     setRow(points, 1, {s11.c_str(), "", points->GetCellValue(0, 2).c_str()});
                     setRow(lineTable, 0, {"", "S11", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ""});
                     guiTest::pressButton(&d, wxID_OK);
                     filled = {points->GetCellValue(0, 0).ToStdString(), points->GetCellValue(1, 1).ToStdString()};
                     setRow(points, 0, {nullptr, nullptr, nullptr, nullptr, "1.5"});
                     setRow(points, 1, {nullptr, nullptr, " Other "});
                     guiTest::pressButton(&d, CYGlobInputButton_ResizeLines);
                 },
                 [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    const std::vector<std::string> shown = lines(script.shown());
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2], "Global Points: Undefined in row 1\nGlobal Points: Index out of range in row 2\nUnknown "
                        "error in row 1\n");
    EXPECT_EQ(shown[3], "Input Error:\nGlobal point: invalid coordinate in row 1\nGlobal point name of row 2 already "
                        "used\nGlobal lines: invalid coordinate in row 1\n");
    const std::vector<std::string> captions = lines(script.captions());
    EXPECT_EQ(captions[2], "Checking Input: Error");
    EXPECT_EQ(captions[3], "Input Error");
    EXPECT_EQ(filled, (std::vector<std::string>{s11, "S11"}));

    // the open segments hold exactly the rows; prepared and cast ones keep theirs
    const FinSegment* seg11 = f.bridge->finSegmentAt(11);
    ASSERT_EQ(seg11->m_cpPosGlobPointAll.count(), 2);
    EXPECT_STREQ(seg11->m_cpPosGlobPointAll.last()->item.m_name.text(), " Other ");
    EXPECT_DOUBLE_EQ(seg11->m_cpPosGlobPointAll.first()->item.m_posIdeal.y, 1.5) << "metres, global, no precamber";
    for (int position : {2, 3, 5, 6, 7, 8, 9, 10}) {
        EXPECT_EQ(f.bridge->finSegmentAt(position)->m_cpPosGlobPointAll.count(), 0) << position;
        EXPECT_EQ(f.bridge->finSegmentAt(position)->m_cpPosGlobLinesAll.count(), 0) << position;
    }
    EXPECT_EQ(seg11->m_cpPosGlobLinesAll.count(), 0);
    for (int position : {0, 1, 4})
        EXPECT_EQ(f.bridge->finSegmentAt(position)->m_cpPosGlobPointAll.count(), 1) << position;
}
