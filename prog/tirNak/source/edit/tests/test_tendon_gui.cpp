// The tendon pages and the tendon wizard in real windows under Xvfb, over a hand-filled bridge sketch of two
// groups: list commands, the point tables and their colours, the wizard's strip, its face dialogs and its OK.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/tn_tendon.h"
#include "edit/ai_tendonwidget.h"
#include "edit/ai_tendonwizard.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/sketch3d.h"
#include "model/tests/tn_logcapture.h"
#include "model/tn_log.h"
#include "model/tn_paramtrees.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/image.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

// Stands in for the window that owns the widgets and records their notifications in order. The
// prefix keeps a parameter and a grid of the same name apart.
class Owner : public AiRemoteWindowBase {
public:
    void paramChanged(const char* name) override { changes.push_back(std::string("param ") + name); }
    void gridChanged(const char* name) override { changes.push_back(std::string("grid ") + name); }
    Texts changes;
};

// The name of TP point p on a face; every name carries the two numeric suffixes of sketch points.
std::string pointName(int g, int k, int d, int face, int p) {
    // pointName(0, 1, 1, 1, 0) gives "SB10_T11e0/1/2". The group appears only in the block prefix,
    // so the short name "T11e0" occurs in each group. The indices are written without separators
    // and should stay below 10.
    return "SB1" + std::to_string(g) + "_T" + std::to_string(k) + std::to_string(d) + (face ? "e" : "s") +
           std::to_string(p) + "/1/2";
}

// Groups "G1".."Gn", each with segments of subs sub-segments; every face with `points` TP points.
void fillSketch(BridgeSketch3D* sketch, int groups, int segments, int subs, int points) {
    // The points keep a default position, because the tests on this sketch work with names and
    // counts only. Each level is resized before its elements are named and filled.
    sketch->resize(groups);
    for (int g = 0; g < groups; g++) {
        SegGroupSketch3D& group = sketch->m_segGroupSketches[g];
        group.m_name = ("G" + std::to_string(g + 1)).c_str();
        group.resize(segments);
        for (int k = 0; k < segments; k++) {
            SegmentSketch3D& segment = group.m_segmentSketches[k];
            segment.m_name = ("S" + std::to_string(k + 1)).c_str();
            segment.resizeSubSegs(subs);
            for (int d = 0; d < subs; d++)
                for (int face = 0; face < 2; face++)
                    for (int p = 0; p < points; p++)
                        segment.m_subSegs[d].m_facePoints[face][4].append(
                            AiNamedPoint3D(AiPoint3D(), pointName(g, k, d, face, p).c_str()));
        }
    }
}

// The form used when the selector works on a whole bridge: fullName(0, 1, 1, 1, 0) is
// "G1|SB10_T11e0/1/2". With a single segment group as host the part up to the "|" is absent.
std::string fullName(int g, int k, int d, int face, int p) {
    return "G" + std::to_string(g + 1) + "|" + pointName(g, k, d, face, p);
}

// The offsets "0.1", "0.2" and so on mark the points, so a test can see whether a point kept its
// data when it changed its place. A tenth point would get "0.10", equal in value to the first.
void setPoints(AiTendon* tendon, const Texts& names) {
    tendon->resizePoints(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); i++) {
        tendon->m_points[i].m_name = names[i].c_str();
        tendon->m_points[i].m_offset.m_text = ("0." + std::to_string(i + 1)).c_str();
    }
}

Texts pointNames(const AiTendon& tendon) {
    Texts out;
    for (int i = 0; i < tendon.m_count; i++)
        out.push_back(tendon.m_points[i].m_name.text());
    return out;
}

// Reads what the grid shows, which can differ from what the tendon stores until the widget stores
// its table.
Texts column(wxGrid* grid, int col) {
    Texts out;
    for (int r = 0; r < grid->GetNumberRows(); r++)
        out.push_back(grid->GetCellValue(r, col).ToStdString());
    return out;
}

wxColour cellColour(wxGrid* grid, int row, int col) {
    return grid->GetCellBackgroundColour(row, col);
}

// Expected cell colours: grey where an entry does not apply, green for a result without errors,
// red for a text that does not resolve and for the result built on it.
const wxColour kGrey(150, 150, 150);
const wxColour kGreen(200, 255, 200);
const wxColour kRed(255, 200, 200);

// Paints the strip now, so that the faces have their hit boxes.
void paint(wxWindow* window) {
    window->Refresh();
    window->Update();
    guiTest::flushEvents();
}

// Uses the hit box of the last painting, so after a zoom or a move the strip must be painted again
// before this point is clicked.
wxPoint faceCentre(const TendonFaceEntry& face) {
    return wxPoint(face.m_hitBox.x + face.m_hitBox.width / 2, face.m_hitBox.y + face.m_hitBox.height / 2);
}

// Null if the dialog is of another kind.
EditTendonWizard* wizardOf(wxDialog& dialog) {
    return dynamic_cast<EditTendonWizard*>(&dialog);
}

// Makes a step for driveModal. The id is captured by value because the step runs later, inside the
// modal loop. The ids 5100 and 5101 used here are wxWidgets' wxID_OK and wxID_CANCEL.
guiTest::Step press(int id) {
    return [id](wxDialog& d) { guiTest::pressButton(&d, id); };
}

// Gives each test a fresh sketch of 2 groups, 2 segments, 2 sub-segments and 2 points per face, a
// selector on it, and a window to hold the widget. The widgets keep pointers to these members, so
// the members have to outlive the windows.
class TendonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_values.m_validParamValueTree = true;
        fillSketch(&m_sketch, 2, 2, 2, 2);
        m_selector.m_sourceBridgeSketch = &m_sketch;
        // With 1 the names carry the group, as fullName writes them.
        m_selector.bridgeMode = 1;
        m_host = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Tendons", wxDefaultPosition, wxSize(900, 500));
        // Plays the edit frame: counts the rebuild commands it would forward to the host editor.
        m_relay = new wxWindow(m_host, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
        m_relay->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (event.GetId() == AiTendon_RebuildSketch)
                m_rebuilds++;
        });
        // The selector needs a frame: without one the widget shows a message and opens no wizard,
        // which a later test checks by setting this to null.
        m_selector.m_editFrame = m_relay;
    }
    void TearDown() override {
        // Destroy only schedules the deletion of a frame. Flushing the events carries it out while
        // the fixture's members still exist.
        m_host->Destroy();
        guiTest::flushEvents();
    }
    // The host frame is the parent and deletes the widget with itself, so the caller must not.
    // Showing, laying out and flushing give the widget its real size before a test clicks or reads
    // it.
    AiTendonWidget* makeWidget(AiTendonList* list) {
        AiTendonWidget* widget = new AiTendonWidget(m_host, &m_owner, list, &m_values, &m_format, &m_selector);
        m_host->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_host->GetSizer()->Add(widget, 1, wxEXPAND);
        m_host->Show();
        m_host->Layout();
        guiTest::flushEvents();
        return widget;
    }

    TirNakParamTrees m_values;
    // Three fixed decimals, which is why an offset entered as 0.2 shows up as "0.200" in the
    // result columns.
    TNNumberFormat m_format{3, TNNumberFormat_Fixed};
    BridgeSketch3D m_sketch;
    TendonPointSelector m_selector{nullptr};
    Owner m_owner;
    wxFrame* m_host = nullptr;
    wxWindow* m_relay = nullptr;
    // Counts the rebuild commands that reach the relay; a wizard run that gets under way sends
    // one.
    int m_rebuilds = 0;
};

// The cases show two cuts. First up to two "/" parts go from the end, so "A/B/C/1/2" keeps
// "A/B/C". Then a leading "SB", number and underscore go, if the underscore is among the first 8
// characters: in "SB1234_T" it is the seventh, in "SB123456_T" the ninth.
TEST(TendonShortName, CutsSuffixesAndBlockPrefixes) {
    struct Case {
        const char* name;
        const char* shortName;
    } cases[] = {
        {"T1/2/3", "T1"},
        {"SB12_T7/1/2", "T7"},
        {"SBx_T7/1/2", "SBx_T7"},         // no number after "SB"
        {"SB123456_T/1/2", "SB123456_T"}, // underscore past the first 8 characters
        {"SB1234_T/1/2", "T"},
        {"A/B/C/1/2", "A/B/C"},
        {"T1/2", "T1"}, // one "/": only that suffix goes
        {"T1", "T1"},   // none: the name stays whole
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(tnTendonPointShortName(c.name).text(), c.shortName) << c.name;
}

TEST(TendonWizardGeometry, ZoomAndClampFollowTheStripRules) {
    // One sub-segment: zoom 100 shows it over the whole width, zoom 10 over half of it.
    EXPECT_DOUBLE_EQ(tnWizardPixelsPerUnit(100, 1, 600), 600);
    // Zoom 10 shows one unit more than the strip has: 600 / 300 = 2 units for one sub-segment, and
    // 500 / 50 = 10 units for nine in the next line.
    EXPECT_DOUBLE_EQ(tnWizardPixelsPerUnit(10, 1, 600), 300);
    EXPECT_DOUBLE_EQ(tnWizardPixelsPerUnit(10, 9, 500), 50);
    // At full zoom a long strip shows three sub-segments, 600 / 200.
    EXPECT_DOUBLE_EQ(tnWizardPixelsPerUnit(100, 9, 600), 200);
    // Neither end of the strip passes the middle.
    const double ppu = 50;
    // Offsets count in sub-segments. The middle of 500 pixels is 250 / 50 = 5 units from the left,
    // so an offset of 5 puts the start of the strip there.
    EXPECT_DOUBLE_EQ(tnWizardClampOffset(100, ppu, 500, 9), 5);
    // The other limit puts the end of the nine units at the middle: 5 - 9 = -4.
    EXPECT_DOUBLE_EQ(tnWizardClampOffset(-100, ppu, 500, 9), 5 - 9);
    // No width: nothing to clamp against, and no NaN.
    EXPECT_DOUBLE_EQ(tnWizardClampOffset(0.5, tnWizardPixelsPerUnit(10, 9, 0), 0, 9), 0.5);
}

TEST(TendonWizardFaces, MatchInStripOrderAndListUnknownNames) {
    BridgeSketch3D sketch;
    fillSketch(&sketch, 2, 2, 2, 2);
    AiTendon tendon(AiTendon_Intern);
    // The known points are given against the strip order with an unknown one between them, so the
    // result shows both the sorting and the sifting.
    setPoints(&tendon, {fullName(1, 0, 0, 0, 1), "nowhere", fullName(0, 1, 1, 1, 0)});
    std::vector<TendonFaceEntry> faces;
    AIStringList invalid;
    tnBuildTendonFaces(&faces, &invalid, sketch, 1, tendon);
    // 2 groups, 2 segments, 2 sub-segments and 2 faces. A face's index is group * 8 + segment * 4
    // + sub * 2 + face.
    ASSERT_EQ(faces.size(), 16u);
    Texts chosen;
    for (const TendonFaceEntry& face : faces)
        if (!face.m_entireName.isBlank())
            chosen.push_back(face.m_entireName.text());
    // Index 7 comes before index 8, although the tendon names them the other way round. The inner
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(chosen, (Texts{fullName(0, 1, 1, 1, 0), fullName(1, 0, 0, 0, 1)}));
    // Face 7 is 0 * 8 + 1 * 4 + 1 * 2 + 1: first group, second segment, second sub-segment, end
    // face.
    EXPECT_STREQ(faces[7].m_tp.text(), "T11e0");
    EXPECT_EQ(faces[7].m_group, 0);
    EXPECT_EQ(faces[7].m_segment, 1);
    EXPECT_EQ(faces[7].m_sub, 1);
    EXPECT_EQ(faces[7].m_position, 1);
    // A name found on no face is reported here and does not stop the matching of the others.
    ASSERT_EQ(invalid.count(-1), 1);
    EXPECT_STREQ(invalid.first()->text.text(), "nowhere");
    // A segment group host: names without the group.
    tnBuildTendonFaces(&faces, &invalid, sketch, 0, tendon);
    EXPECT_STREQ(faces[0].m_candidates[0].second.text(), pointName(0, 0, 0, 0, 0).c_str());
    // None of the three names fits now, as the two known ones still carry a group. The count is 3
    // and not 4, so a new build starts its lists afresh.
    EXPECT_EQ(invalid.count(-1), 3);
}

TEST_F(TendonTest, EmptyListShowsNothingAndListCommandsKeepTheShownFields) {
    AiTendonList list(AiTendon_Intern);
    AiTendonWidget* widget = makeWidget(&list);
    EXPECT_EQ(widget->getTitle(), "Empty");
    EXPECT_FALSE(widget->getWizardButton()->IsEnabled());
    EXPECT_FALSE(widget->getPropField()->IsEnabled());
    EXPECT_FALSE(widget->getItemWidget()->IsEnabled());
    EXPECT_EQ(widget->getItemWidget()->getGrid()->GetNumberRows(), 0);

    AiPromptScript script(editTest::failTest);
    // Answers are queued before the command that needs them, because the command runs its prompts
    // before it returns.
    script.answerText(AiPrompt_Text, "T1");
    widget->appendItem();
    EXPECT_EQ(widget->getTitle(), "Current: T1");
    EXPECT_TRUE(widget->getWizardButton()->IsEnabled());
    // A property name typed for T1 stays with T1 when another tendon is appended.
    guiTest::setText(widget->getPropField(), "Prop A");
    script.answerText(AiPrompt_Text, "T2");
    widget->appendItem();
    ASSERT_EQ(list.m_count, 2);
    EXPECT_STREQ(list.m_tendons[0]->m_tendonPropName.text(), "Prop A");
    // The new tendon starts with an empty property name. The typed text had to be stored in T1
    // before the fields were refilled.
    EXPECT_EQ(widget->getPropField()->GetValue(), "");

    // Cloning proposes " Cl"; taking the proposal twice is refused the second time.
    guiTest::setText(widget->getPropField(), "Prop B");
    script.answerText(AiPrompt_Text, "T2 Cl");
    widget->cloneItem();
    // The shown text goes into the source before it is copied, so source and clone both have "Prop
    // B".
    EXPECT_STREQ(list.m_tendons[1]->m_tendonPropName.text(), "Prop B");
    EXPECT_STREQ(list.m_tendons[2]->m_tendonPropName.text(), "Prop B");
    // The clone becomes the current tendon.
    EXPECT_EQ(list.m_currentIndex, 2);
    widget->itemSelected(1);
    // The taken name brings a message and then the name prompt again. Cancelling that second
    // prompt gives up the clone, so the count stays at 3.
    script.answerText(AiPrompt_Text, "T2 Cl").answer(AiPrompt_Message, 5100).answer(AiPrompt_Text, 5101);
    widget->cloneItem();
    EXPECT_EQ(list.m_count, 3);
    // The own name is taken already.
    script.answerText(AiPrompt_Text, "T2").answer(AiPrompt_Message, 5100).answerText(AiPrompt_Text, "T2x");
    widget->renameItem();
    EXPECT_STREQ(list.m_tendons[1]->m_name.text(), "T2x");
    EXPECT_EQ(script.remaining(), 0);

    // Re-selecting the shown tendon neither stores nor reloads its table.
    wxGrid* grid = widget->getItemWidget()->getGrid();
    // The added row is a marker that exists only in the grid. A reload would remove it, and a
    // store would raise the tendon's point count to 1.
    grid->AppendRows(1);
    widget->itemSelected(1);
    EXPECT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(list.m_tendons[1]->m_count, 0);
    // Removes the marker, so that the next change of selection does not store it as a point.
    grid->DeleteRows(0, 1);

    // Deleting the last shows the new last one; deleting the only one shows none.
    widget->itemSelected(2);
    script.answer(AiPrompt_YesNo, 5100);
    widget->deleteItem();
    EXPECT_EQ(widget->getTitle(), "Current: T2x");
    widget->itemSelected(0);
    // One confirmation for each of the two deletions. After the first, T2x is the only tendon
    // left.
    script.answer(AiPrompt_YesNo, 5100).answer(AiPrompt_YesNo, 5100);
    widget->deleteItem();
    widget->deleteItem();
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(widget->getTitle(), "Empty");
    EXPECT_FALSE(widget->getPropButton()->IsEnabled());
    // Emptying the list must also tell the owner that the point table changed.
    EXPECT_EQ(m_owner.changes.back(), "grid AiTendonItemWidgetName");
}

TEST_F(TendonTest, ExternalTableListsRadiiOnlyBetweenTheEnds) {
    AiTendonList list(AiTendon_Extern);
    AiTendon* tendon = list.insertNewTendon(-1);
    tendon->m_name = "E1";
    setPoints(tendon, {"a", "b", "c"});
    tendon->m_points[1].m_pvRadiusVal.m_text = "12";
    // A text that resolves to no number, placed next to a valid radius so that the two outcomes
    // can be told apart within one row.
    tendon->m_points[1].m_evRadiusVal.m_text = "nope";
    AiTendonWidget* widget = makeWidget(&list);
    wxGrid* grid = widget->getItemWidget()->getGrid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetColLabelValue(2), "PVRadius");
    // The result joins the offset and the two radii with bars. An end point shows its offset
    // alone, and the unreadable radius stands as "error" in its own place.
    EXPECT_EQ(column(grid, 4), (Texts{"0.100", "0.200 | 12.000 | error", "0.300"}));
    // Rows 0 and 2 are the ends of the tendon: their radius cells are grey, and their results are
    // still good.
    for (int r : {0, 2}) {
        EXPECT_EQ(cellColour(grid, r, 2), kGrey);
        EXPECT_EQ(cellColour(grid, r, 3), kGrey);
        EXPECT_EQ(cellColour(grid, r, 4), kGreen);
    }
    // The faulty cell and the result of its row both turn red; the valid radius beside it is not
    // the cause.
    EXPECT_EQ(cellColour(grid, 1, 3), kRed);
    EXPECT_EQ(cellColour(grid, 1, 4), kRed);
    EXPECT_TRUE(grid->IsReadOnly(1, 4));

    // Without valid parameters: one error, logged with the widget's name.
    TNLogCapture log;
    m_values.m_validParamValueTree = false;
    // Storing also resolves the table, and that is where the missing parameters are noticed.
    widget->storeCurrent();
    EXPECT_TRUE(log.contains("AiTendonExternItemWidget::resolveAndLogErrors: invalid m_localParamTree or "
                             "m_tendonItem"));
}

TEST_F(TendonTest, InternalTableGreysWhatThePointsChoicesLeaveOutAndShowsStoredChoices) {
    AiTendonList list(AiTendon_Intern);
    AiTendon* tendon = list.insertNewTendon(-1);
    tendon->m_name = "I1";
    setPoints(tendon, {"a", "b"});
    tendon->m_points[0].m_pvTangentVal.m_text = "99"; // not asked for: PvTang is "No"
    tendon->m_points[1].m_evTang = 1;
    tendon->m_points[1].m_evTangentVal.m_text = "2";
    tendon->m_points[1].m_pvRadius = 2;
    tendon->m_points[1].m_pvRadiusVal.m_text = "bad(";
    AiTendonWidget* widget = makeWidget(&list);
    wxGrid* grid = widget->getItemWidget()->getGrid();
    // Only values that a choice asks for enter the result. The 99 of the first point is left out,
    // while the second shows its offset, its tangent value and the error of its radius.
    EXPECT_EQ(column(grid, 12), (Texts{"0.100", "0.200 | 2.000 | error"}));
    EXPECT_EQ(column(grid, 8), (Texts{"Ignore", "Minimum"}));
    // Columns 3 and 4 belong to the choice in column 2, which is "No" in this row.
    EXPECT_EQ(cellColour(grid, 0, 3), kGrey);
    EXPECT_EQ(cellColour(grid, 0, 4), kGrey);
    // The choice in column 5 is "Yes" for this point, so the cells that depend on it are open.
    EXPECT_EQ(cellColour(grid, 1, 6), *wxWHITE);
    EXPECT_EQ(cellColour(grid, 1, 7), *wxWHITE);
    // "Minimum" asks for the radius in column 9, so its unreadable text counts. Column 11 stays
    // grey because the choice before it is "Ignore".
    EXPECT_EQ(cellColour(grid, 1, 9), kRed);
    EXPECT_EQ(cellColour(grid, 1, 11), kGrey);

    // A pasted choice text outside the list is stored as the first choice, and then shown as it.
    widget->getItemWidget()->pasteTable("p\t1\tMaybe\t\t\tYes\t3\tcp\tForced\t4\tweird\t5\n"
                                        "q\t2\tNo\t\t\tNo\t\t\tIgnore\t\tIgnore\t0\n"
                                        "r\t3\tNo\t\t\tNo\t\t\tIgnore\t\tIgnore\t0\n");
    widget->storeCurrent();
    // The pasted text has three lines, so the table grew from two rows and the tendon follows it.
    ASSERT_EQ(tendon->m_count, 3);
    // "Maybe" is no choice and becomes index 0, "No". In the same way "weird" becomes "Ignore",
    // while the valid "Forced" keeps its index 1.
    EXPECT_EQ(tendon->m_points[0].m_pvTang, 0);
    EXPECT_EQ(tendon->m_points[0].m_evRadius, 0);
    EXPECT_EQ(tendon->m_points[0].m_pvRadius, 1);
    EXPECT_STREQ(tendon->m_points[0].m_evCp.text(), "cp");
    // Storing writes the accepted choices back to the grid, so the pasted "Maybe" is no longer
    // shown.
    EXPECT_EQ(grid->GetCellValue(0, 2), "No");
    EXPECT_EQ(grid->GetCellValue(0, 10), "Ignore");

    // Resize: new rows get "No" and "Ignore".
    AiPromptScript script(editTest::failTest);
    // Four rows after three: exactly one is new, and it is the last one read below.
    script.answerNumber(4);
    guiTest::pressButton(widget->getItemWidget(), AiFormula_Resize);
    EXPECT_EQ(column(grid, 5).back(), "No");
    EXPECT_EQ(column(grid, 10).back(), "Ignore");
}

TEST_F(TendonTest, WizardOrdersByFacesAndKeepsTheTableEditsShown) {
    AiTendonList list(AiTendon_Intern);
    AiTendon* tendon = list.insertNewTendon(-1);
    tendon->m_name = "W1";
    const std::string a = fullName(0, 1, 0, 0, 0); // face 4
    const std::string b = fullName(0, 0, 1, 1, 1); // face 3
    // The names are given against the face order and with an unknown one at the end. Their offsets
    // start as 0.1, 0.2 and 0.3.
    setPoints(tendon, {a, b, "X"});
    AiTendonWidget* widget = makeWidget(&list);
    // An edit not yet stored reaches the wizard, so its OK keeps it.
    editTest::typeIntoCell(widget->getItemWidget()->getGrid(), 1, 1, "0.55");
    // The last argument opens the wizard, and the steps then run inside its modal loop. The first
    // step only looks and leaves the dialog open for the second, which closes it with OK.
    guiTest::driveModal(
        {
            [&](wxDialog& d) {
                EditTendonWizard* wizard = wizardOf(d);
                ASSERT_NE(wizard, nullptr);
                EXPECT_EQ(d.GetTitle(), "Tendon Wizard");
                EXPECT_EQ(d.GetSize().x, 500);
                // Face 3 comes before face 4, and the name without a face goes to the end.
                EXPECT_EQ(column(wizard->getGrid(), 0), (Texts{b, a, "X"}));
                EXPECT_EQ(column(wizard->getGrid(), 1), (Texts{"T01e1", "T10s0", "Point not found in data, Error!"}));
                // Both known points are in the first group, though in different segments. The
                // unknown one has no place to show.
                EXPECT_EQ(column(wizard->getGrid(), 2), (Texts{"1", "1", ""}));
                EXPECT_EQ(column(wizard->getGrid(), 5), (Texts{"End", "Start", ""}));
                EXPECT_TRUE(wizard->getClearButton()->IsEnabled());
            },
            press(5100),
        },
        [&] { guiTest::pressButton(widget, AiTendon_Wizard); });
    EXPECT_EQ(m_rebuilds, 1);
    EXPECT_EQ(pointNames(*tendon), (Texts{b, a, "X"}));
    // The typed 0.55 belonged to the second row and moved with its point to the first, so sorting
    // carries the whole point and not just its name.
    EXPECT_STREQ(tendon->m_points[0].m_offset.m_text.text(), "0.55");
    // After OK the widget's table must show the new order too. If it kept the old rows, the next
    // store would write them back over the tendon.
    EXPECT_EQ(column(widget->getItemWidget()->getGrid(), 0), pointNames(*tendon));
    EXPECT_EQ(m_owner.changes.back(), "param AiTendonPropName");
}

TEST_F(TendonTest, FaceClicksChooseAndClearPointsAndOkKeepsKnownPointsAndInvalidOnesLast) {
    AiTendon tendon(AiTendon_Intern);
    const std::string a = fullName(0, 1, 0, 0, 0); // face 4
    const std::string b = fullName(0, 0, 1, 1, 1); // face 3
    setPoints(&tendon, {a, b, "X"});
    // The wizard is built here without the widget, so the test itself calls this on the selector
    // first.
    m_selector.fillSketch();
    // Shown without a modal loop of its own, so that each face dialog is the one modal dialog.
    EditTendonWizard* wizard = new EditTendonWizard(m_host, &tendon, &m_selector);
    wizard->buildLayout();
    wizard->SetSize(500, 420);
    wizard->Show();
    TendonWizardSketch* sketch = wizard->getSketch();
    // Painting sets the hit boxes that the clicks below aim at.
    paint(sketch);
    // Returns the click as an action for driveModal. The face's box is looked up when the action
    // runs, so it is the one of the latest painting.
    auto click = [&](int face) {
        return [sketch, wizard, face] { guiTest::mouseClick(sketch, faceCentre(wizard->getFaces()[face])); };
    };
    AiPromptScript script(editTest::failTest);
    // Answers the question that follows "Clear point".
    script.answer(AiPrompt_YesNo, 5100);
    guiTest::driveModal({[](wxDialog& d) {
                            EXPECT_EQ(d.GetTitle(), "Set TendonPoint");
                            guiTest::pressButton(&d, 13724); // "Clear point", confirmed
                        }},
                        click(4));
    EXPECT_TRUE(wizard->getFaces()[4].m_entireName.isEmpty());
    // By the index rule this is 1 * 8 + 0 * 4 + 0 * 2 + 1.
    const int c = 9; // G2, first segment, first sub-segment, end face
    const std::string chosen = fullName(1, 0, 0, 1, 1);
    guiTest::driveModal({[&](wxDialog& d) {
                            // The cast to a reference throws if some other dialog opened.
                            SelectTpDialog& face = dynamic_cast<SelectTpDialog&>(d);
                            // An empty face proposes its first point.
                            AiComboBoxCtrl* combo = face.findComboBoxCtrl("Tp_Name");
                            ASSERT_NE(combo, nullptr);
                            EXPECT_STREQ(combo->getSelectedText().text(), "T00e0");
                            // Picks the second of the face's two points, so that the result
                            // differs from the one proposed.
                            guiTest::selectComboItem(combo, 1);
                            EXPECT_STREQ(face.getEntireName().text(), chosen.c_str());
                            guiTest::pressButton(&d, 5100);
                        }},
                        click(c));
    // Face 4 is empty now and its point is gone. Face 3, the newly chosen face 9 and the unknown
    // name remain, in that order.
    EXPECT_EQ(column(wizard->getGrid(), 0), (Texts{b, chosen, "X"}));
    EXPECT_EQ(column(wizard->getGrid(), 1), (Texts{"T01e1", "T00e1", "Point not found in data, Error!"}));
    // At random zooms and offsets a click on a face line still opens that face.
    srand(5454);
    for (int i = 0; i < 6; i++) {
        // Zoom runs from 10 to 100, and the offset from 0 down to -7.99, within the strip's eight
        // sub-segments.
        sketch->setZoomAndOffset(10 + rand() % 91, -(rand() % 800) / 100.0);
        paint(sketch);
        std::vector<int> visible;
        const int width = sketch->GetClientSize().x;
        for (size_t f = 0; f < wizard->getFaces().size(); f++) {
            const wxRect& box = wizard->getFaces()[f].m_hitBox;
            // Only faces whose whole box lies inside the window can be clicked at their centre.
            if (box.x >= 0 && box.GetRight() < width)
                visible.push_back(static_cast<int>(f));
        }
        // Stops here if no face is visible, since the next line would divide by a size of zero.
        ASSERT_FALSE(visible.empty());
        const int face = visible[rand() % visible.size()];
        const TendonFaceEntry& entry = wizard->getFaces()[face];
        guiTest::driveModal({[&](wxDialog& d) {
                                AiRemoteWindowBase* remote = dynamic_cast<AiRemoteWindowBase*>(&d);
                                auto text = [remote](const char* name) {
                                    return dynamic_cast<wxTextCtrl*>(remote->findCtrl(name))->GetValue();
                                };
                                // The dialog counts from 1, the entry from 0.
                                EXPECT_EQ(text("Seg"), wxString::Format("%d", entry.m_segment + 1)) << face;
                                EXPECT_EQ(text("CS"), wxString::Format("%d", entry.m_sub + 1)) << face;
                                EXPECT_EQ(text("Pos"), entry.m_position ? "End" : "Start") << face;
                                // Cancelling leaves the chosen points as they are, so these rounds
                                // do not change what OK stores below.
                                guiTest::pressButton(&d, wxID_CANCEL);
                            }},
                            click(face));
    }
    guiTest::pressButton(wizard, 5100);
    // The checks below index three points, so a wrong count must stop the test here.
    ASSERT_EQ(pointNames(tendon), (Texts{b, chosen, "X"}));
    // The point was second in the tendon and is first now, still with the offset it was given.
    EXPECT_STREQ(tendon.m_points[0].m_offset.m_text.text(), "0.2");
    EXPECT_TRUE(tendon.m_points[1].m_offset.m_text.isEmpty()); // a default point, though the count is the same
    EXPECT_STREQ(tendon.m_points[2].m_offset.m_text.text(), "0.3");
    // No modal loop closes this wizard, so the test destroys it itself.
    wizard->Destroy();
}

TEST_F(TendonTest, WizardRefusesFewerThanTwoPointsAndCancelChangesNothing) {
    AiTendonList list(AiTendon_Extern);
    AiTendon* tendon = list.insertNewTendon(-1);
    tendon->m_name = "W2";
    // One known and one unknown point: clearing the invalid ones leaves a single point, too few
    // for a tendon.
    setPoints(tendon, {fullName(0, 0, 0, 0, 0), "X"});
    AiTendonWidget* widget = makeWidget(&list);
    AiPromptScript script(editTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    guiTest::driveModal(
        {
            [](wxDialog& d) {
                guiTest::pressButton(&d, 13724); // clear all invalid points
                EXPECT_FALSE(wizardOf(d)->getClearButton()->IsEnabled());
                // The unknown point is gone from the wizard's table, but the tendon itself must
                // still have it after the cancel.
                EXPECT_EQ(wizardOf(d)->getGrid()->GetNumberRows(), 1);
            },
            press(5100), // refused: one point
            press(5101),
        },
        [&] { widget->runWizard(); });
    // The refusal shows one message and keeps the wizard open, which is why a further step has to
    // cancel it.
    EXPECT_EQ(script.shown().count(-1), 1);
    EXPECT_EQ(pointNames(*tendon), (Texts{fullName(0, 0, 0, 0, 0), "X"}));

    // Without a frame, and without a tendon: the messages, and no wizard.
    script.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
    m_selector.m_editFrame = nullptr;
    widget->runWizard();
    // The frame is put back, so that the second refusal can only come from the missing tendon.
    m_selector.m_editFrame = m_relay;
    widget->itemSelected(-1);
    widget->runWizard();
    // The one rebuild belongs to the wizard run above; the two refused runs asked for none.
    EXPECT_EQ(m_rebuilds, 1);
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(TendonTest, StripZoomsAboutTheMouseDragsWithinBoundsAndShowsFaceColours) {
    AiTendonList list(AiTendon_Intern);
    AiTendon* tendon = list.insertNewTendon(-1);
    tendon->m_name = "S1";
    // The points sit on the first and the last face of the strip, indices 0 and 15, so both face
    // colours occur.
    setPoints(tendon, {fullName(0, 0, 0, 0, 0), fullName(1, 1, 1, 1, 1)});
    AiTendonWidget* widget = makeWidget(&list);
    guiTest::driveModal(
        {
            [](wxDialog& d) {
                TendonWizardSketch* sketch = wizardOf(d)->getSketch();
                paint(sketch);
                wxImage image = guiTest::saveScreenshot(&d, "tirnak_tendon_wizard.png");
                ASSERT_TRUE(image.IsOk());
                // Each face line is drawn in its colour at the centre of its hit box.
                wxImage strip = guiTest::saveScreenshot(sketch, "tirnak_tendon_wizard_strip.png");
                for (const TendonFaceEntry& face : wizardOf(d)->getFaces()) {
                    // Above the names, which are written over the lines' middles.
                    const wxPoint p(faceCentre(face).x, 40);
                    const wxColour want =
                        face.m_entireName.isBlank() ? wxColour(130, 160, 170) : wxColour(210, 110, 110);
                    EXPECT_EQ(wxColour(strip.GetRed(p.x, p.y), strip.GetGreen(p.x, p.y), strip.GetBlue(p.x, p.y)), want)
                        << p.x;
                }
                // Wheel turns at random places keep the strip point under the mouse; zoom stays in 10..100.
                srand(54);
                const int width = sketch->GetClientSize().x;
                for (int i = 0; i < 30; i++) {
                    const int x = rand() % width;
                    // Gives -3 to 3, so turning in, turning out and no turn at all occur.
                    const int notches = rand() % 7 - 3;
                    // The place on the strip under the mouse, in sub-segments: a unit u is drawn
                    // at (u + offset) * pixels per unit, solved here for u.
                    const double before = x / sketch->getPixelsPerUnit() - sketch->getOffset();
                    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
                    wheel.SetEventObject(sketch);
                    wheel.SetPosition(wxPoint(x, 50));
                    wheel.m_wheelRotation = notches * 120;
                    wheel.m_wheelDelta = 120;
                    sketch->GetEventHandler()->ProcessEvent(wheel);
                    // Worked out from the new zoom and the 8 sub-segments of the sketch, so the
                    // check does not rely on a painting having taken place.
                    const double ppu = tnWizardPixelsPerUnit(sketch->getZoom(), 8, width);
                    EXPECT_NEAR(x / ppu - sketch->getOffset(), before, 1e-9);
                    EXPECT_GE(sketch->getZoom(), 10.0);
                    EXPECT_LE(sketch->getZoom(), 100.0);
                    paint(sketch);
                }
                // A wheel event without a delta changes nothing.
                const double zoom = sketch->getZoom();
                const double offset = sketch->getOffset();
                wxMouseEvent still(wxEVT_MOUSEWHEEL);
                still.m_wheelRotation = 120;
                // The number of notches is rotation divided by delta, so a delta of 0 has to be
                // caught before the division.
                still.m_wheelDelta = 0;
                sketch->GetEventHandler()->ProcessEvent(still);
                EXPECT_EQ(sketch->getZoom(), zoom);
                EXPECT_EQ(sketch->getOffset(), offset);
                // Dragging far right stops with the strip's start at the middle.
                paint(sketch);
                const int y = 20;
                wxMouseEvent down(wxEVT_LEFT_DOWN);
                down.SetPosition(wxPoint(2, y));
                // These events are built by hand, so the button state must be set as well. Without
                // it on the move below, wxWidgets would not regard the motion as dragging.
                down.m_leftDown = true;
                sketch->GetEventHandler()->ProcessEvent(down);
                wxMouseEvent move(wxEVT_MOTION);
                // Far more pixels than the whole strip covers, so the limit decides where it stops
                // and not the distance.
                move.SetPosition(wxPoint(2 + 100000, y));
                move.m_leftDown = true;
                sketch->GetEventHandler()->ProcessEvent(move);
                wxMouseEvent up(wxEVT_LEFT_UP);
                up.SetPosition(wxPoint(2 + 100000, y));
                sketch->GetEventHandler()->ProcessEvent(up);
                paint(sketch);
                // The offset times the pixels per unit is the screen position of the strip's
                // start, which may come no further than half the width.
                EXPECT_NEAR(sketch->getOffset() * sketch->getPixelsPerUnit(), width * 0.5, 1e-6);
            },
            press(5101),
        },
        [&] { widget->runWizard(); });
}

} // namespace
