// The axis editor in real windows under Xvfb: the tables of the axis rows with their columns, choices, colours,
// pastes and round trips; the parameter and secondary-axis lists with their menus and prompts; the editor with its
// pages, header, Accept, undo and Reset.
#include "ai_prompt.h"
#include "ai_stringlist.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "axis/tests/tn_axis_fixture.h"
#include "edit/ai_axislists.h"
#include "edit/ai_axistables.h"
#include "edit/ai_editaxis.h"
#include "edit/ai_editframe.h"
#include "edit/ai_formulafields.h"
#include "edit/ai_paramswidget.h"
#include "edit/tests/edit_test_util.h"
#include "frame/ai_frame.h"
#include "gui_harness.h"
#include "model/tests/tn_logcapture.h"
#include "model/tn_log.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/notebook.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Stands in for the editor that owns the tables. Cell changes and row changes go into the same
// list, so an empty list tells a test that neither kind was reported.
class OwnerRecorder : public AiRemoteWindowBase {
public:
    void paramChanged(const char*) override { ++params; }
    void gridChanged(const char* name) override { grids.push_back(name); }
    void gridRowsChanged(const char* name) override { grids.push_back(name); }
    int params = 0;
    std::vector<std::string> grids;
};

using tnTest::column;

// Gives the axis as text, so that two states can be compared with one string comparison; only what
// saveToXml writes takes part in it.
std::string axisXml(const BIAxis& axis) {
    AIXmlDomTag document;
    axis.saveToXml(document.addChildTag("Axis", nullptr));
    AIString text;
    writeAIXmlDomObjectToString(&text, &document, nullptr, nullptr, nullptr);
    return text.text();
}

// An axis of every kind of row, with formulas that resolve without a project.
void fillAxis(BIAxis& axis) {
    // Only the middle knee has a radius and transition values. The first and last rows are end
    // rows, which the knee table treats differently.
    tnaxis::setIps(axis, {{"0", "0"}, {"100", "0", "30", "200", "30", "K1"}, {"200", "50"}});
    // Index 3 is shown as "CCLen" in column Type2.
    axis.m_planView.m_knees.m_nodes[1].m_t2 = 3;
    tnaxis::setVerts(axis.m_shearPlan, {{"0", "10"}, {"100", "12", "500", TNVertCurveForm_Arc, "V1"}, {"220", "11"}});
    // Index 2 is shown as "StaLen" in the parameter column of the elevation table.
    axis.m_shearPlan.m_nodes[1].m_param = 2;
    axis.m_planView.m_elems.setCountElems(3);
    const char* elems[3][3] = {{"0", "0", "0"}, {"50", "0", "0"}, {"90", "20", "40"}};
    for (int i = 0; i < 3; i++) {
        BIAxisPlanElem& e = axis.m_planView.m_elems.m_elems[i];
        e.m_easting.m_text = elems[i][0];
        e.m_northing.m_text = elems[i][1];
        e.m_p1Phi0.m_text = elems[i][2];
        e.m_type = i == 2 ? AxisPlanElemType_ClothR : AxisPlanElemType_Line;
    }
    axis.m_polygon.setCountNodes(2);
    const char* poly[2][4] = {{"0", "0", "5", "0"}, {"100", "10", "6", ""}};
    for (int i = 0; i < 2; i++) {
        BIAxisPolyNode& n = axis.m_polygon.m_nodes[i];
        n.m_east.m_text = poly[i][0];
        n.m_north.m_text = poly[i][1];
        n.m_height.m_text = poly[i][2];
        n.m_station.m_text = poly[i][3];
        n.m_name = i == 0 ? "S" : "";
    }
    TNParamTable& points = axis.m_stationData.m_stationPositions;
    points.resize(2);
    points.m_params[0].m_name = "Pier1";
    points.m_params[0].m_formula.m_text = "40";
    points.m_params[0].m_comment = "first pier";
    points.m_params[1].m_name = "Pier2";
    // This point builds on the one before it: with Pier1 at 40 it resolves to 80.
    points.m_params[1].m_formula.m_text = "Pier1+40";
    tnaxis::addParam(axis, "Kappa", {{"0", "1"}, {"100", "2", AxStaParamForm_Parab}});
    tnaxis::addSide(axis, "Left", {{"0", "5"}, {"50", "6", "0", "300"}, {"100", "5"}}, {{"0", "0.1"}, {"100", "0.2"}});
    tnaxis::addSide(axis, "Right", {{"0", "-5"}, {"100", "-5"}});
    // Makes "Left" the current side axis, the one the editor shows when it opens.
    axis.m_sideList.m_currentIndex = 0;
    // Declares the local values valid without resolving them. With false here, a table reports one
    // error of its own and does not get as far as the single formulas.
    axis.m_localParamTree.m_validParamValueTree = true;
}

// Puts single tables into a bare host window, without an editor around them. The tables receive
// pointers to m_axis, m_owner and m_format, so these are members: they still exist when TearDown
// destroys the host together with its child tables.
class AxisTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host = new wxWindow(guiTest::hostFrame(), wxID_ANY);
        m_host->SetSize(900, 500);
        fillAxis(m_axis);
    }
    void TearDown() override {
        m_host->Destroy();
        guiTest::flushEvents();
    }
    template <class T> T* sized(T* widget) {
        // The host has no sizer, so each table gets its size by hand.
        widget->SetSize(880, 480);
        return widget;
    }
    AiAxisPlanViewKEKneesWidget* knees() {
        return sized(new AiAxisPlanViewKEKneesWidget(m_host, &m_owner, &m_axis.m_planView.m_knees, &m_axis, &m_format));
    }
    AiAxisShearPlanWidget* shear() {
        return sized(new AiAxisShearPlanWidget(m_host, &m_owner, &m_axis.m_shearPlan, &m_axis, &m_format));
    }
    AiAxisPlanViewElemsWidget* elems() {
        return sized(new AiAxisPlanViewElemsWidget(m_host, &m_owner, &m_axis.m_planView.m_elems, &m_axis, &m_format));
    }

    TNLogCapture m_log;
    OwnerRecorder m_owner;
    wxWindow* m_host = nullptr;
    BIAxis m_axis;
    TNNumberFormat m_format;
};

// Every table of the axis, made on the fixture axis, with its detail data set.
struct AnyTable {
    // The class name, with which the error line of the table begins; the test of invalid local
    // values builds its expected text from it.
    const char* name;
    std::function<AiFormulaWidget*(wxWindow*, AiRemoteWindowBase*, BIAxis&, const TNNumberFormat*)> make;
};

// The last three tables show a single entry of a list and have to be pointed at it after
// construction. They take item 0, so the axis passed in needs at least one parameter and one side
// axis, as fillAxis provides.
const AnyTable kTables[] = {
    {"AiAxisPlanViewKEKneesWidget",
     [](wxWindow* p, AiRemoteWindowBase* o, BIAxis& a, const TNNumberFormat* f) -> AiFormulaWidget* {
         return new AiAxisPlanViewKEKneesWidget(p, o, &a.m_planView.m_knees, &a, f);
     }},
    {"AiAxisPlanViewElemsWidget",
     [](wxWindow* p, AiRemoteWindowBase* o, BIAxis& a, const TNNumberFormat* f) -> AiFormulaWidget* {
         return new AiAxisPlanViewElemsWidget(p, o, &a.m_planView.m_elems, &a, f);
     }},
    {"AiAxisShearPlanWidget",
     [](wxWindow* p, AiRemoteWindowBase* o, BIAxis& a, const TNNumberFormat* f) -> AiFormulaWidget* {
         return new AiAxisShearPlanWidget(p, o, &a.m_shearPlan, &a, f);
     }},
    {"AiAxisPolygonWidget",
     [](wxWindow* p, AiRemoteWindowBase* o, BIAxis& a, const TNNumberFormat* f) -> AiFormulaWidget* {
         return new AiAxisPolygonWidget(p, o, &a.m_polygon, &a, f);
     }},
    {"AiAxisStationPosWidget",
     [](wxWindow* p, AiRemoteWindowBase* o, BIAxis& a, const TNNumberFormat* f) -> AiFormulaWidget* {
         return new AiAxisStationPosWidget(p, o, &a.m_stationData.m_stationPositions, &a, f);
     }},
    {"AiAxisParamsItemWidget",
     [](wxWindow* p, AiRemoteWindowBase* o, BIAxis& a, const TNNumberFormat* f) -> AiFormulaWidget* {
         AiAxisParamsItemWidget* w = new AiAxisParamsItemWidget(p, o, &a, f);
         w->m_param = a.m_paramList.item(0);
         return w;
     }},
    {"AiAxisSidePlanItemWidget",
     [](wxWindow* p, AiRemoteWindowBase* o, BIAxis& a, const TNNumberFormat* f) -> AiFormulaWidget* {
         AiAxisSidePlanItemWidget* w = new AiAxisSidePlanItemWidget(p, o, &a, f);
         w->setPlan(&a.m_sideList.item(0)->m_sidePlan);
         return w;
     }},
    {"AiAxisSideItemWidget",
     [](wxWindow* p, AiRemoteWindowBase* o, BIAxis& a, const TNNumberFormat* f) -> AiFormulaWidget* {
         AiAxisSideItemWidget* w = new AiAxisSideItemWidget(p, o, &a, f);
         w->m_plan = &a.m_sideList.item(0)->m_elevOffset;
         return w;
     }},
};

} // namespace

// Loading also resolves: the joined values, the colours and the log line are expected directly
// after loadGrid, before any button is pressed.
TEST_F(AxisTableTest, KneeTableShowsEndRowsGreyAndJoinsTheValues) {
    AiAxisPlanViewKEKneesWidget* widget = knees();
    widget->loadGrid();
    AiGrid* grid = widget->getGrid();
    ASSERT_EQ(grid->GetNumberCols(), 9);
    const char* headers[] = {"Name", "Easting", "Northing", "Type1", "P1", "R", "Type2", "P2", "Values"};
    for (int c = 0; c < 9; c++)
        EXPECT_EQ(grid->GetColLabelValue(c), headers[c]);
    EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"", "K1", ""}));
    EXPECT_EQ(column(grid, 3), (std::vector<std::string>{"A", "A", "A"}));
    EXPECT_EQ(column(grid, 6), (std::vector<std::string>{"A", "CCLen", "A"}));
    // An end row joins two numbers, easting and northing. The middle row joins five, in the order
    // of the columns Easting, Northing, P1, R and P2; the two type columns add nothing.
    EXPECT_EQ(grid->GetCellValue(0, 8), "0.00000 | 0.00000");
    EXPECT_EQ(grid->GetCellValue(1, 8), "100.00000 | 0.00000 | 30.00000 | 200.00000 | 30.00000");
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 8), kAiFormulaGreen);
    // Columns 3 to 7 are Type1 to P2. Grey depends on the position of a row and not on its
    // content: row 1 is a middle row only because another row follows it.
    for (int c = 3; c <= 7; c++) {
        EXPECT_EQ(grid->GetCellBackgroundColour(0, c), kAiAxisGrey) << c;
        EXPECT_EQ(grid->GetCellBackgroundColour(2, c), kAiAxisGrey) << c;
        EXPECT_NE(grid->GetCellBackgroundColour(1, c), kAiAxisGrey) << c;
    }
    EXPECT_TRUE(grid->IsReadOnly(0, 8));
    EXPECT_EQ(m_log.texts(TNLogLevel_Info), std::vector<std::string>{"Formulas resolved without error"});

    // A failed formula: "error" in its place, its cell and the values red.
    editTest::typeIntoCell(grid, 1, 5, "zz+1");
    guiTest::pressButton(widget, AiFormula_Resolve);
    EXPECT_EQ(grid->GetCellValue(1, 8), "100.00000 | 0.00000 | 30.00000 | error | 30.00000");
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 5), kAiFormulaRed);
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 8), kAiFormulaRed);
    // The test has not called storeGrid: typing and Resolve alone have brought the text into the
    // axis, although it can't be resolved.
    EXPECT_STREQ(m_axis.m_planView.m_knees.m_nodes[1].m_r.m_text.text(), "zz+1");

    // Two rows: both are end rows.
    tnaxis::setIps(m_axis, {{"0", "0"}, {"1+", "5"}});
    widget->loadGrid();
    // A bad formula costs only its own place: "1+" gives "error", while the northing 5 beside it
    // is still shown.
    EXPECT_EQ(column(grid, 8), (std::vector<std::string>{"0.00000 | 0.00000", "error | 5.00000"}));
}

TEST_F(AxisTableTest, ChoicesShowTheirNamesAndStoreBackUnchanged) {
    // An index outside the list shows as the first name and, left alone, stays.
    m_axis.m_shearPlan.m_nodes[0].m_param = 7;
    // Taken after the 7 is set, so the comparison below is against an axis that still holds it. A
    // table that stored the index of the name it shows would write 0 and fail.
    const std::string before = axisXml(m_axis);
    AiAxisPlanViewElemsWidget* elemTable = elems();
    elemTable->loadGrid();
    EXPECT_EQ(column(elemTable->getGrid(), 3), (std::vector<std::string>{"Line", "Line", "ClothR"}));
    // The first element's type cell is grey even though it shows a name like the others.
    EXPECT_EQ(elemTable->getGrid()->GetCellBackgroundColour(0, 3), kAiAxisGrey);
    EXPECT_NE(elemTable->getGrid()->GetCellBackgroundColour(2, 3), kAiAxisGrey);
    elemTable->storeGrid();
    EXPECT_EQ(m_axis.m_planView.m_elems.m_elems[2].m_type, AxisPlanElemType_ClothR);

    AiAxisShearPlanWidget* shearTable = shear();
    shearTable->loadGrid();
    AiGrid* grid = shearTable->getGrid();
    EXPECT_EQ(column(grid, 3), (std::vector<std::string>{"Parab", "Arc", "Parab"}));
    EXPECT_EQ(column(grid, 4), (std::vector<std::string>{"Radius", "StaLen", "Radius"}));
    shearTable->storeGrid();
    EXPECT_EQ(axisXml(m_axis), before);

    // Typed: a name is its index, any other text 0.
    grid->SetCellValue(0, 4, "KValue");
    // Names are matched with their case: "KValue" is stored as 3, but "kvalue" is no name and
    // gives 0. Node 1 held 2 before, so the 0 is really written and not just left over.
    grid->SetCellValue(1, 4, "kvalue");
    shearTable->storeGrid();
    EXPECT_EQ(m_axis.m_shearPlan.m_nodes[0].m_param, 3);
    EXPECT_EQ(m_axis.m_shearPlan.m_nodes[1].m_param, 0);

    // Rows appended by Resize get the defaults; a cleared name is stored empty.
    {
        // The new row count is asked for by a prompt while the button is being pressed, so the
        // answer has to be queued first. The block ends the script once the prompt is answered.
        AiPromptScript script(editTest::failTest);
        script.answerNumber(6);
        guiTest::pressButton(shearTable, AiFormula_Resize);
    }
    EXPECT_EQ(column(grid, 3), (std::vector<std::string>{"Parab", "Arc", "Parab", "Parab", "Parab", "Parab"}));
    // "kvalue" is still in its cell although it was stored as 0, which would show as "Radius".
    // Resize therefore keeps the texts of the grid and does not reload them from the axis.
    EXPECT_EQ(column(grid, 4), (std::vector<std::string>{"KValue", "kvalue", "Radius", "Radius", "Radius", "Radius"}));
    grid->SetCellValue(1, 0, "  ");
    shearTable->storeGrid();
    EXPECT_EQ(m_axis.m_shearPlan.m_countNodes, 6);
    EXPECT_TRUE(m_axis.m_shearPlan.m_nodes[1].m_name.isBlank());
}

// A paste is all or nothing: one bad choice cell or a wrong width leaves the grid as it was and
// the owner uninformed. The knee table takes five columns, Name to P1, although its grid has nine,
// and the number of pasted lines becomes the number of rows.
TEST_F(AxisTableTest, PastesCheckTheirWidthAndChoiceCells) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> type1; // after the paste; empty: grid unchanged
        const char* error;
    };
    // In the first case the blank choice cell of the second line is accepted and becomes "A". In
    // the second case the valid "A" of the second line does not help, because the first line is
    // refused.
    const Case cases[] = {
        {"choice names and blanks", "a\t0\t0\tCCA\t1\nb\t10\t0\t\t2\n", {"CCA", "A"}, nullptr},
        {"no choice",
         "a\t0\t0\tClothoid\t1\nb\t10\t0\tA\t2\n",
         {},
         "AiAxisPlanViewKEKneesWidget: pasted text 'Clothoid' in row 1, column 'Type1' is no choice, table not pasted"},
        {"wrong width", "a\t0\t0\tA\n", {}, "getTableFromClipboard: invalid size of max cols, is 4 but must be 5"},
    };
    for (const Case& c : cases) {
        // A successful case stores its two pasted knees into m_axis, so the three rows are set up
        // again for the next one.
        fillAxis(m_axis);
        AiAxisPlanViewKEKneesWidget* widget = knees();
        widget->loadGrid();
        const std::vector<std::string> before = column(widget->getGrid(), 3);
        // Loading has already logged its own result. Both records are emptied here, so that only
        // what the paste causes is judged.
        m_log.m_lines.clear();
        m_owner.grids.clear();
        widget->pasteTable(c.text);
        AiGrid* grid = widget->getGrid();
        // A null error marks a paste that must succeed.
        if (c.error) {
            EXPECT_EQ(column(grid, 3), before) << c.name;
            EXPECT_EQ(m_log.texts(TNLogLevel_Error), std::vector<std::string>{c.error}) << c.name;
            EXPECT_TRUE(m_owner.grids.empty()) << c.name;
        } else {
            EXPECT_EQ(column(grid, 3), c.type1) << c.name;
            // The columns past the pasted ones are emptied; their choices take the defaults.
            EXPECT_EQ(column(grid, 6), (std::vector<std::string>{"A", "A"})) << c.name;
            EXPECT_EQ(column(grid, 5), (std::vector<std::string>{"", ""})) << c.name;
            widget->storeGrid();
            // The pasted name must reach the axis as its index, not just show up in the cell.
            EXPECT_EQ(m_axis.m_planView.m_knees.m_nodes[0].m_t1, AxisPlanTransType_CCA) << c.name;
        }
        // knees() makes a new child of the host on each call, so the old one is removed before the
        // next case.
        widget->Destroy();
    }

    // The clipboard: a station point table takes exactly two columns.
    AiAxisStationPosWidget* points =
        new AiAxisStationPosWidget(m_host, &m_owner, &m_axis.m_stationData.m_stationPositions, &m_axis, &m_format);
    points->loadGrid();
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, which must not be deleted here. The
    // clipboard is closed before Paste is pressed, so that the table can open it for itself.
    wxTheClipboard->SetData(new wxTextDataObject("Pier1\t45\nEnd\t300\n"));
    wxTheClipboard->Close();
    guiTest::pressButton(points, AiFormula_Paste);
    EXPECT_EQ(column(points->getGrid(), 1), (std::vector<std::string>{"45", "300"}));
    // The clipboard outlives the test, so the pasted text is taken out again.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
}

// The grid has no column for the comment, so storeGrid must carry it over from the old rows, with
// the name as the key.
TEST_F(AxisTableTest, StationPointsColourAndKeepTheirComments) {
    TNParamTable& table = m_axis.m_stationData.m_stationPositions;
    table.resize(3);
    const char* rows[3][3] = {{"Pier1", "40", "first pier"}, {"Pier2", "50", "kept"}, {"Pier3", "zz", ""}};
    for (int i = 0; i < 3; i++) {
        table.m_params[i].m_name = rows[i][0];
        table.m_params[i].m_formula.m_text = rows[i][1];
        table.m_params[i].m_comment = rows[i][2];
    }
    AiAxisStationPosWidget* widget = new AiAxisStationPosWidget(m_host, &m_owner, &table, &m_axis, &m_format);
    widget->loadGrid();
    AiGrid* grid = widget->getGrid();
    EXPECT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 2), kAiFormulaGreen);
    EXPECT_EQ(grid->GetCellValue(0, 2), "40.00000");
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 1), kAiFormulaRed);
    // A point that fails shows an empty value here, with only its formula cell red; the knee table
    // writes "error" instead.
    EXPECT_EQ(grid->GetCellValue(2, 2), "");
    EXPECT_TRUE(grid->IsReadOnly(0, 2));

    // Rows move: each keeps the comment of its name.
    grid->SetCellValue(0, 0, "Pier2");
    grid->SetCellValue(1, 0, "Pier1");
    grid->SetCellValue(2, 0, "Pier3");
    widget->storeGrid();
    EXPECT_STREQ(table.m_params[0].m_comment.text(), "kept");
    EXPECT_STREQ(table.m_params[1].m_comment.text(), "first pier");
    EXPECT_STREQ(table.m_params[2].m_comment.text(), "");
}

// Without valid local values no formula can be judged, so a table gives one line in place of an
// error per cell. A detail table without an entry has nothing to resolve and stays silent even
// then.
TEST_F(AxisTableTest, InvalidLocalValuesGiveOneErrorPerTableAndEmptyDetailTablesNone) {
    for (const AnyTable& t : kTables) {
        m_axis.m_localParamTree.m_validParamValueTree = false;
        AiFormulaWidget* widget = t.make(m_host, &m_owner, m_axis, &m_format);
        // Drops whatever making the table has logged, so that the list below holds the messages of
        // the button alone.
        m_log.m_lines.clear();
        guiTest::pressButton(widget, AiFormula_Resolve);
        const std::string line =
            std::string(t.name) + "::resolveAndLogErrors: !m_localParamTree->m_validParamValueTree";
        // The closing line counts one error however many rows the table has.
        EXPECT_EQ(m_log.texts(TNLogLevel_Error), (std::vector<std::string>{line, "Formulas resolved with 1 error"}))
            << t.name;
        widget->Destroy();
    }
    m_axis.m_localParamTree.m_validParamValueTree = true;

    AiAxisParamsItemWidget* nodes = new AiAxisParamsItemWidget(m_host, &m_owner, &m_axis, &m_format);
    AiAxisSidePlanItemWidget* plan = new AiAxisSidePlanItemWidget(m_host, &m_owner, &m_axis, &m_format);
    AiAxisSideItemWidget* elev = new AiAxisSideItemWidget(m_host, &m_owner, &m_axis, &m_format);
    // This table gets no loadGrid call below, unlike the other two; handing it a null plan must be
    // enough to leave it empty and disabled.
    plan->setPlan(nullptr);
    nodes->loadGrid();
    elev->loadGrid();
    for (AiFormulaWidget* w : std::vector<AiFormulaWidget*>{nodes, plan, elev}) {
        EXPECT_EQ(w->getGrid()->GetNumberRows(), 0);
        EXPECT_FALSE(w->IsEnabled());
        m_log.m_lines.clear();
        // The return value is the number of errors, and an empty table must not even log the
        // success line.
        EXPECT_EQ(w->resolveAndLogErrors(nullptr), 0);
        EXPECT_TRUE(m_log.m_lines.empty());
    }
    EXPECT_EQ(elev->getGrid()->GetColSize(0), 50); // this table's widths are not scaled
}

// Loading a table and storing it untouched must not alter the axis, whatever the rows hold:
// formulas that can't be resolved, empty texts, and indices that have no name in the choice list.
TEST_F(AxisTableTest, LoadThenStoreKeepsTheAxisOverRandomRows) {
    // The seed is fixed, so each run makes the same rows and a failure can be repeated from its
    // round number.
    std::mt19937 random(50);
    // Plain numbers, an empty text, names that may be unknown and the incomplete "1+" are mixed,
    // since storing must keep the text and not depend on a result.
    const char* texts[] = {"1", "2.5", "Span/2", "", "x+1", "1+", "G_Radius*2"};
    const char* names[] = {"", "K", "IP 2", "a"};
    // The divisors 7 here and 4 for the names below are the lengths of the two arrays and have to
    // change with them.
    auto text = [&]() { return texts[random() % 7]; };
    for (int round = 0; round < 12; round++) {
        BIAxis axis;
        fillAxis(axis);
        // Gives 1 to 6 rows, so tables with one or two rows, which have no middle row, can occur
        // too.
        const int rows = 1 + static_cast<int>(random() % 6);
        axis.m_planView.m_knees.setCountNodes(rows);
        axis.m_planView.m_elems.setCountElems(rows);
        axis.m_shearPlan.setCountNodes(rows);
        axis.m_polygon.setCountNodes(rows);
        axis.m_stationData.m_stationPositions.resize(rows);
        AxStaParam* param = axis.m_paramList.item(0);
        // Only item 0 of the parameters and of the side axes is filled at random, because the
        // factories in kTables point the detail tables at exactly these.
        param->setCountNodes(rows);
        TNCSSideAxis* side = axis.m_sideList.item(0);
        side->m_sidePlan.setCountNodes(rows);
        side->m_elevOffset.setCountNodes(rows);
        for (int r = 0; r < rows; r++) {
            BIAxisPlanNode& k = axis.m_planView.m_knees.m_nodes[r];
            k.m_name = names[random() % 4];
            for (TNFormula* f : {&k.m_fx, &k.m_fy, &k.m_a1, &k.m_r, &k.m_a2})
                f->m_text = text();
            k.m_t1 = static_cast<int>(random() % 9); // 8 is no transition type
            k.m_t2 = static_cast<int>(random() % 8);
            BIAxisPlanElem& e = axis.m_planView.m_elems.m_elems[r];
            e.m_name = names[random() % 4];
            for (TNFormula* f : {&e.m_easting, &e.m_northing, &e.m_p1Phi0})
                f->m_text = text();
            e.m_type = static_cast<int>(random() % 7);
            for (BIAxisShearNode* s : {&axis.m_shearPlan.m_nodes[r], &side->m_elevOffset.m_nodes[r]}) {
                s->m_name = names[random() % 4];
                for (TNFormula* f : {&s->m_station, &s->m_height, &s->m_p})
                    f->m_text = text();
                s->m_form = static_cast<int>(random() % 2);
                s->m_param = static_cast<int>(random() % 4);
            }
            BIAxisPolyNode& p = axis.m_polygon.m_nodes[r];
            p.m_name = names[random() % 4];
            for (TNFormula* f : {&p.m_east, &p.m_north, &p.m_height, &p.m_station})
                f->m_text = text();
            TNParam& point = axis.m_stationData.m_stationPositions.m_params[r];
            point.m_name = names[random() % 4];
            point.m_formula.m_text = text();
            // Odd rows carry a comment, even rows none, so a comment that slips to a neighbouring
            // row shows up in the XML.
            point.m_comment = r % 2 ? "note" : "";
            param->m_nodes[r].m_station.m_text = text();
            param->m_nodes[r].m_value.m_text = text();
            param->m_nodes[r].m_form = static_cast<int>(random() % 5);
            BIAxisSidePlanNode& n = side->m_sidePlan.m_nodes[r];
            n.m_name = names[random() % 4];
            for (TNFormula* f : {&n.m_station, &n.m_offset, &n.m_skew, &n.m_p})
                f->m_text = text();
            n.m_form = static_cast<int>(random() % 2);
            n.m_param = static_cast<int>(random() % 3); // 2: a station length, which the list does not name
        }
        // Station point names are unique where they carry comments.
        for (int r = 0; r < rows; r++) {
            TNParam& point = axis.m_stationData.m_stationPositions.m_params[r];
            point.m_name.clear();
            point.m_name.appendFormat("S%d", r);
        }
        // Taken once per round. The tables store into the same axis one after another, so if one
        // of them alters it, those after it in this round fail as well; the first name reported is
        // the one to look at.
        const std::string before = axisXml(axis);
        for (const AnyTable& t : kTables) {
            AiFormulaWidget* widget = t.make(m_host, &m_owner, axis, &m_format);
            widget->loadGrid();
            widget->storeGrid();
            EXPECT_EQ(axisXml(axis), before) << t.name << " round " << round;
            widget->Destroy();
        }
    }
}

// ---- the editor on the sample project ----

namespace {

// Opens the axis editor on the item "Axis main" of the sample project. Three states are in play:
// the cells and fields, the editor's working copy, and the item in the project, which the tests
// read through itemAxis() and xml().
class AxisEditorTest : public editTest::ProjectFixture {
protected:
    // Returns null when no frame opens or when its editor is of another class, so callers assert
    // the result before they use it. The frame is handed out only on request.
    AiEditAxis* open(AiEditFrame** frameOut = nullptr) {
        AiEditFrame* frame = openFrame("Axis main");
        if (frameOut)
            *frameOut = frame;
        return frame ? dynamic_cast<AiEditAxis*>(frame->getEditor()) : nullptr;
    }
    // This is the axis stored in the project, not the editor's copy. Tests that need special rows
    // must change it before open(), because the editor shows what it has loaded.
    BIAxis& itemAxis() { return *item("Axis main")->m_biAxis; }
    std::string xml() { return editTest::itemXml(item("Axis main")); }
    std::vector<std::string> pages(AiEditAxis* editor) {
        std::vector<std::string> titles;
        for (size_t i = 0; i < editor->getNotebook()->GetPageCount(); i++)
            titles.push_back(editor->getNotebook()->GetPageText(i).ToStdString());
        return titles;
    }
    wxString ctrlText(AiEditAxis* editor, const char* name) {
        AiLabelCtrl* text = editor->findLabelCtrl(name);
        // "(none)" keeps a missing control apart from one that is there but empty.
        return text ? text->GetValue() : wxString("(none)");
    }
};

} // namespace

TEST_F(AxisEditorTest, PagesFollowTheAxisType) {
    struct Case {
        int type;
        std::vector<std::string> pages;
        const char* typeText;
    };
    // The first page changes with the type. A polygon axis has four pages and no Elevation, as its
    // rows carry their own heights. Texts are compared exactly, including the blank at the end of
    // "Axis by individual elements ".
    const Case cases[] = {
        {0, {"PlanView", "Elevation", "Axis Points", "Sec.Axes", "Axes Params"}, "Axis by IP Polygon"},
        {1, {"PlanElems", "Elevation", "Axis Points", "Sec.Axes", "Axes Params"}, "Axis by individual elements "},
        {2, {"Polygon", "Axis Points", "Sec.Axes", "Axes Params"}, "Axis by 3D Polygon"},
    };
    for (const Case& c : cases) {
        // The rows and the type are set while no editor is open; the pages are then expected to
        // match the type found on opening.
        fillAxis(itemAxis());
        itemAxis().setAxisType(c.type);
        AiEditFrame* frame = nullptr;
        AiEditAxis* editor = open(&frame);
        ASSERT_NE(editor, nullptr) << c.type;
        EXPECT_EQ(pages(editor), c.pages) << c.type;
        EXPECT_EQ(ctrlText(editor, "AiEditAxisAxisType"), c.typeText);
        // The polygon settings row only for polygon axes.
        wxWindow* byPlan = editor->findCheckCtrl("AiEditAxisPlanVSta");
        // The control has to exist for each of the three types: it is hidden where it does not
        // apply, not left out.
        ASSERT_NE(byPlan, nullptr);
        EXPECT_EQ(byPlan->IsShown(), c.type == 2) << c.type;
        // Filling the controls on opening must not count as an edit.
        EXPECT_FALSE(frame->isChanged());
        // With true the close can't be vetoed. The pending events are worked off so that the
        // closing is finished before the next case opens the same item.
        frame->Close(true);
        guiTest::flushEvents();
    }
}

TEST_F(AxisEditorTest, SampleAxisAcceptsUnchanged) {
    const std::string original = xml();
    AiEditFrame* frame = nullptr;
    AiEditAxis* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    // Column 5 is R. The sample uses a name here and not a number, so the comparison below also
    // shows that Accept keeps the formula text and does not replace it by its value.
    EXPECT_EQ(editor->getKneeTable()->getGrid()->GetCellValue(1, 5), "G_Radius");
    EXPECT_EQ(editor->getSideWidget()->getCurrentLabel(), "Empty");
    frame->acceptChangesConduct();
    EXPECT_EQ(xml(), original);
}

// Follows edits on several pages through the whole chain: cells and fields, Accept, item, undo.
// The XML of the item is compared as a whole, so a side effect on any other stored value would
// show too.
TEST_F(AxisEditorTest, EditsReachTheItemOnAcceptAndUndoRestoresIt) {
    fillAxis(itemAxis());
    const std::string original = xml();
    AiEditFrame* frame = nullptr;
    AiEditAxis* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    m_frame->SetSize(1270, 900);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "tirnak_axis_editor.png");

    // Accept without edits changes nothing.
    frame->acceptChangesConduct();
    EXPECT_EQ(xml(), original);

    // The first of five edits, each in a different widget: R of the middle knee from 200 to 250,
    // the last elevation height from 11 to 11.5, Pier2 from "Pier1+40" to 85, the second value of
    // Kappa from 2 to 3, and the start of side axis Left from empty to 12.
    editTest::typeIntoCell(editor->getKneeTable()->getGrid(), 1, 5, "250");
    EXPECT_TRUE(frame->isChanged());
    editTest::typeIntoCell(editor->getElevationTable()->getGrid(), 2, 2, "11.5");
    editTest::typeIntoCell(editor->getStationTable()->getGrid(), 1, 1, "85");
    editTest::typeIntoCell(editor->getParamsWidget()->getTable()->getGrid(), 1, 1, "3");
    AiAxisSideWidget* sides = editor->getSideWidget();
    // Field 0 of the side axis header is its start; the value typed here is read back from m_start
    // after Accept.
    wxTextCtrl* start = sides->getField(0)->findLabelCtrl("AiFormulaDoubleWidgetValTxt");
    ASSERT_NE(start, nullptr);
    guiTest::setText(start, "12");
    EXPECT_EQ(xml(), original); // only the working copy changed

    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    // Bound only after Accept, so that it refers to the axis the item holds from then on.
    const BIAxis& axis = itemAxis();
    EXPECT_STREQ(axis.m_planView.m_knees.m_nodes[1].m_r.m_text.text(), "250");
    EXPECT_STREQ(axis.m_shearPlan.m_nodes[2].m_height.m_text.text(), "11.5");
    EXPECT_STREQ(axis.m_stationData.m_stationPositions.m_params[1].m_formula.m_text.text(), "85");
    // Only row 1 of this table was edited; the comment of row 0 has no cell and must come through
    // the store all the same.
    EXPECT_STREQ(axis.m_stationData.m_stationPositions.m_params[0].m_comment.text(), "first pier");
    EXPECT_STREQ(axis.m_paramList.item(0)->m_nodes[1].m_value.m_text.text(), "3");
    EXPECT_STREQ(axis.m_sideList.item(0)->m_start.m_text.text(), "12");
    const std::string edited = xml();

    // The edited XML differs from the original in exactly these texts.
    std::string expected = original;
    // Replaces the first match only, so each search text holds enough to hit the intended row:
    // "Station='100'" alone also fits other rows, and adding "Value='2'" picks the one of Kappa.
    // The ASSERT leaves just the lambda; a text that is not found then makes the comparison below
    // fail as well.
    auto replace = [&expected](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("R='200'", "R='250'");
    replace("Station='220' Height='11'", "Station='220' Height='11.5'");
    replace("Pier1+40", "85");
    replace("Station='100' Value='2'", "Station='100' Value='3'");
    replace("Active='0' Start=''", "Active='0' Start='12'");
    EXPECT_EQ(edited, expected);

    // One undo takes back all five edits, because they reached the item with a single Accept.
    undo();
    EXPECT_EQ(xml(), original);
}

// Accept does not refuse a formula that can't be resolved: the text is stored, and the item is
// marked with an error instead, so unfinished input is not lost.
TEST_F(AxisEditorTest, AcceptStoresUnresolvableCellsToo) {
    AiEditFrame* frame = nullptr;
    AiEditAxis* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    editTest::typeIntoCell(editor->getKneeTable()->getGrid(), 1, 1, "1+");
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_STREQ(itemAxis().m_planView.m_knees.m_nodes[1].m_fx.m_text.text(), "1+");
    EXPECT_EQ(item("Axis main")->m_validState, BIValidState_Error);
    // Column 1 is Easting, the first of the joined values, so the failure stands at the start of
    // the text and five characters are enough to see it.
    EXPECT_EQ(editor->getKneeTable()->getGrid()->GetCellValue(1, 8).Left(5), "error");
}

// Values shown in the other tables may depend on local parameters, so an edit in the local table
// makes them all outdated, while an edit elsewhere leaves them standing.
TEST_F(AxisEditorTest, LocalParameterEditsOutdateTheShownValues) {
    fillAxis(itemAxis());
    itemAxis().m_localParamTable.resize(1);
    itemAxis().m_localParamTable.m_params[0].m_name = "L";
    itemAxis().m_localParamTable.m_params[0].m_formula.m_text = "5";
    // With L = 5 the offset L*2 gives the 10.00000 expected after opening.
    itemAxis().m_stationData.m_offset.m_text = "L*2";
    AiEditFrame* frame = nullptr;
    AiEditAxis* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->getStationResult().text(), "10.00000");
    EXPECT_FALSE(editor->getKneeTable()->areColoursReset());

    // A height in the elevation table has no influence on the local parameters: the editor becomes
    // changed, but the colours of the knee table and the station result stay.
    editTest::typeIntoCell(editor->getElevationTable()->getGrid(), 0, 2, "9");
    EXPECT_TRUE(frame->isChanged());
    EXPECT_FALSE(editor->getKneeTable()->areColoursReset());
    EXPECT_STREQ(editor->getStationResult().text(), "10.00000");

    // Nothing is resolved again at this point. The old colours and the result are only withdrawn,
    // so that no value is shown that was computed with the former L.
    editTest::typeIntoCell(editor->getLocalTable()->getGrid(), 0, 1, "zz");
    EXPECT_TRUE(editor->getKneeTable()->areColoursReset());
    EXPECT_TRUE(editor->getStationTable()->areColoursReset());
    EXPECT_STREQ(editor->getStationResult().text(), "");

    // Reset reloads from the item.
    frame->reloadFromItem();
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(editor->getElevationTable()->getGrid()->GetCellValue(0, 2), "10");
    EXPECT_EQ(editor->getLocalTable()->getGrid()->GetCellValue(0, 1), "5");
    // Reloading must reuse the pages; if it built them anew beside the old ones, there would be
    // more than five.
    EXPECT_EQ(pages(editor).size(), 5u);
}

// An empty reference counts as 0, an incomplete formula and an unknown name give different states,
// and invalid local parameters take precedence: the last case has the valid formula "1" and still
// shows "Invalid Params".
TEST_F(AxisEditorTest, StationResultShowsTheStateOrInvalidParams) {
    struct Case {
        const char* reference;
        const char* local; // formula of the local parameter L
        const char* shown;
    };
    const Case cases[] = {
        {"", "1", "0.00000"},
        {"L+", "1", "ErrFormula"},
        {"nothere", "1", "MissVarInFormula"},
        {"1", "zz", "Invalid Params"},
    };
    fillAxis(itemAxis());
    itemAxis().m_localParamTable.resize(1);
    itemAxis().m_localParamTable.m_params[0].m_name = "L";
    AiEditAxis* editor = open();
    ASSERT_NE(editor, nullptr);
    // All cases run in one open editor, so each sets both the local formula and the reference
    // again.
    for (const Case& c : cases) {
        editTest::typeIntoCell(editor->getLocalTable()->getGrid(), 0, 1, c.local);
        // Typing into the local table outdates its values, so they are resolved before the station
        // formula is; otherwise a good local formula could not count as valid yet.
        editor->getLocalTable()->resolveFormulas();
        wxTextCtrl* reference = editor->findLabelCtrl("AiEditAxisStaFormula");
        ASSERT_NE(reference, nullptr);
        guiTest::setText(reference, c.reference);
        guiTest::pressButton(editor, kAiEditAxisResolveId);
        EXPECT_STREQ(editor->getStationResult().text(), c.shown) << c.reference;
        // The stored result and the text in the control are checked separately, as one could be
        // updated without the other.
        EXPECT_EQ(ctrlText(editor, "AiEditAxisStaResult"), c.shown);
    }
}

// The sample axis has no parameters, so the list is followed from empty through each menu command.
// It is checked in the editor's working copy; nothing is accepted here.
TEST_F(AxisEditorTest, ParameterListAppendsClonesRenamesAndDeletes) {
    AiEditFrame* frame = nullptr;
    AiEditAxis* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    AiAxisParamsWidget* params = editor->getParamsWidget();
    AiAxisParamsItemWidget* table = params->getTable();
    EXPECT_EQ(params->getCurrentLabel(), "Empty");
    EXPECT_FALSE(table->IsEnabled());

    // Menu choices and prompt answers are queued before the menu is requested, because nobody is
    // there to answer once it is open.
    guiTest::MenuScript menus;
    AiPromptScript script(editTest::failTest);
    script.answerText(AiPrompt_Text, "P1");
    menus.choose(AiItemsListMenu_Append);
    guiTest::requestContextMenu(params->getListBox(), wxDefaultPosition);
    // With an empty list only Append is offered; the other three commands need a current entry.
    EXPECT_EQ(menus.lastLabels(), std::vector<std::string>{"Append"});
    EXPECT_EQ(params->getCurrentLabel(), "Current: P1");
    EXPECT_TRUE(table->IsEnabled());
    EXPECT_TRUE(frame->isChanged());

    // Edits survive a clone, which proposes the name with " Cl" and lands right after its source.
    {
        AiPromptScript resize(editTest::failTest);
        resize.answerNumber(2);
        guiTest::pressButton(table, AiFormula_Resize);
    }
    // The 7 is only typed, not stored by the test. Clone must first bring the shown table into its
    // parameter, or source and copy would both lack it.
    editTest::typeIntoCell(table->getGrid(), 0, 1, "7");
    script.answerText(AiPrompt_Text, "P1 Cl");
    menus.choose(AiItemsListMenu_Clone);
    guiTest::requestContextMenu(params->getListBox(), wxDefaultPosition);
    EXPECT_EQ(menus.lastLabels(), (std::vector<std::string>{"Rename", "Delete", "Clone", "Append"}));
    // Refers to the list inside the working copy, so the later checks see each change without
    // fetching it again.
    const BIAxisParamList& list = editor->getWorkingCopy().m_paramList;
    ASSERT_EQ(list.m_count, 2);
    // The clone at index 1 becomes the current entry, so the rename and the deletions below act on
    // it and not on P1.
    EXPECT_EQ(list.m_currentIndex, 1);
    EXPECT_STREQ(list.item(1)->m_name.text(), "P1 Cl");
    EXPECT_STREQ(list.item(0)->m_nodes[0].m_value.m_text.text(), "7");
    EXPECT_STREQ(list.item(1)->m_nodes[0].m_value.m_text.text(), "7");

    // The present name is refused and asked again; cancel keeps it.
    script.answerText(AiPrompt_Text, "P1 Cl").answer(AiPrompt_Message, 5100).answer(AiPrompt_Text, 5101);
    // This one choice uses up three answers in order: the name that is refused, the message about
    // it, and the second prompt, which is cancelled.
    menus.choose(AiItemsListMenu_Rename);
    guiTest::requestContextMenu(params->getListBox(), wxDefaultPosition);
    EXPECT_STREQ(list.item(1)->m_name.text(), "P1 Cl");

    // "No" keeps it, "Yes" deletes it, drops its edits and shows the one current afterwards.
    editTest::typeIntoCell(table->getGrid(), 1, 1, "55");
    script.answer(AiPrompt_YesNo, 5101).answer(AiPrompt_YesNo, 5100);
    menus.choose(AiItemsListMenu_Delete).choose(AiItemsListMenu_Delete);
    // The first request meets the refusal and leaves two entries; the second one, below, meets the
    // consent and leaves one.
    guiTest::requestContextMenu(params->getListBox(), wxDefaultPosition);
    EXPECT_EQ(list.m_count, 2);
    guiTest::requestContextMenu(params->getListBox(), wxDefaultPosition);
    EXPECT_EQ(list.m_count, 1);
    EXPECT_EQ(params->getCurrentLabel(), "Current: P1");
    // P1 becomes current after the deletion. If the table were stored first, as it is before a
    // clone, the 55 typed for the deleted entry would end up in P1.
    EXPECT_STRNE(list.item(0)->m_nodes[1].m_value.m_text.text(), "55");
    EXPECT_EQ(table->getGrid()->GetCellValue(0, 1), "7");
    // No answer may be left over, which shows that each expected prompt really came.
    EXPECT_EQ(script.remaining(), 0);
}

// All side axes share one header and one pair of tables. Changing the selection must therefore
// store what is shown before it loads the next axis, and deleting must not store it.
TEST_F(AxisEditorTest, SecondaryAxesKeepTheirEditsAcrossSelectionAndDropThemOnDelete) {
    fillAxis(itemAxis());
    AiEditAxis* editor = open();
    ASSERT_NE(editor, nullptr);
    AiAxisSideWidget* sides = editor->getSideWidget();
    EXPECT_EQ(sides->getCurrentLabel(), "Current: Left");
    wxTextCtrl* start = sides->getField(0)->findLabelCtrl("AiFormulaDoubleWidgetValTxt");
    ASSERT_NE(start, nullptr);
    guiTest::setText(start, "15");
    editTest::typeIntoCell(sides->getPlanTable()->getGrid(), 0, 1, "4");

    AiItemsListBox* box = sides->getListBox();
    box->SetSelection(1);
    // SetSelection sends no event, so the one a user's click would cause is built by hand. The int
    // is the chosen row, and the extra long 1 marks it as selected rather than deselected.
    wxCommandEvent select(wxEVT_LISTBOX, box->GetId());
    select.SetEventObject(box);
    select.SetInt(1);
    select.SetExtraLong(1);
    box->ProcessWindowEvent(select);
    EXPECT_EQ(sides->getCurrentLabel(), "Current: Right");
    // "Right" has no start, so an empty field shows that the 15 of "Left" was not carried over.
    EXPECT_EQ(start->GetValue(), "");

    // Double click selects the first again: its edits are there.
    box->SetSelection(0);
    wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, box->GetId());
    twice.SetEventObject(box);
    twice.SetInt(0);
    twice.SetExtraLong(1);
    box->ProcessWindowEvent(twice);
    EXPECT_EQ(sides->getCurrentLabel(), "Current: Left");
    EXPECT_EQ(start->GetValue(), "15");
    EXPECT_EQ(sides->getPlanTable()->getGrid()->GetCellValue(0, 1), "4");

    // Append stores the shown one too.
    guiTest::MenuScript menus;
    AiPromptScript script(editTest::failTest);
    script.answerText(AiPrompt_Text, "Mid");
    menus.choose(AiItemsListMenu_Append);
    guiTest::requestContextMenu(box, wxDefaultPosition);
    // The working copy is read from here on, so that the edits are proved to be in the data and
    // not just in the controls.
    const BIAxisSideList& list = editor->getWorkingCopy().m_sideList;
    ASSERT_EQ(list.m_count, 3);
    EXPECT_STREQ(list.item(0)->m_start.m_text.text(), "15");
    EXPECT_STREQ(list.item(0)->m_sidePlan.m_nodes[0].m_offset.m_text.text(), "4");

    // Deleting every axis leaves both tables and the header disabled; edits of a deleted axis are dropped.
    for (int i = 0; i < 3; i++) {
        // "99" is typed into whichever axis is shown and must vanish with it. Found in one of the
        // remaining axes, it would mean that the delete stored the shared controls into a
        // neighbour. The control itself stays the same for all axes.
        guiTest::setText(start, "99");
        script.answer(AiPrompt_YesNo, 5100);
        menus.choose(AiItemsListMenu_Delete);
        guiTest::requestContextMenu(box, wxDefaultPosition);
        for (int k = 0; k < list.m_count; k++)
            EXPECT_STRNE(list.item(k)->m_start.m_text.text(), "99");
    }
    // With the last axis gone there is nothing the controls could be stored into, hence the
    // disabled tables and header checked below.
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(sides->getCurrentLabel(), "Empty");
    EXPECT_FALSE(sides->getPlanTable()->IsEnabled());
    EXPECT_FALSE(sides->getElevTable()->IsEnabled());
    EXPECT_FALSE(sides->getField(0)->isEditable());
    EXPECT_FALSE(sides->findCheckCtrl("VisualBoundaries")->IsEnabled());
    EXPECT_EQ(script.remaining(), 0);
}

// Covers the tables that an axis by IP polygon, type 0, does not show; the tests above edit that
// type.
TEST_F(AxisEditorTest, TypeOneAndTwoAxesEditAndAcceptTheirOwnTables) {
    struct Case {
        int type;
        std::function<AiAxisTableWidget*(AiEditAxis*)> table;
        int row, col;
        std::function<const char*(const BIAxis&)> stored;
    };
    // The first case changes the easting of the second element from 50 to 77, the second one the
    // height of the second polygon node from 6 to 77.
    const Case cases[] = {
        {1, [](AiEditAxis* e) -> AiAxisTableWidget* { return e->getElemTable(); }, 1, 1,
         [](const BIAxis& a) { return a.m_planView.m_elems.m_elems[1].m_easting.m_text.text(); }},
        {2, [](AiEditAxis* e) -> AiAxisTableWidget* { return e->getPolygonTable(); }, 1, 2,
         [](const BIAxis& a) { return a.m_polygon.m_nodes[1].m_height.m_text.text(); }},
    };
    for (const Case& c : cases) {
        fillAxis(itemAxis());
        itemAxis().setAxisType(c.type);
        // Taken after the type is set, as that belongs to the starting state of the case.
        const std::string original = xml();
        AiEditFrame* frame = nullptr;
        AiEditAxis* editor = open(&frame);
        ASSERT_NE(editor, nullptr);
        // An Accept before the edit shows that loading and storing these tables alone alters
        // nothing, so a later difference comes from the typed cell.
        frame->acceptChangesConduct();
        EXPECT_EQ(xml(), original) << c.type;
        editTest::typeIntoCell(c.table(editor)->getGrid(), c.row, c.col, "77");
        guiTest::pressButton(frame, AiEditFrame_Accept);
        EXPECT_STREQ(c.stored(itemAxis()), "77") << c.type;
        frame->Close(true);
        guiTest::flushEvents();
    }
}
