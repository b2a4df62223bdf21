/*
 * Runs the CYSetSecBH dialog modally, types into its table, presses its buttons and then compares
 * the bulkhead record it was given with a reference copy. Each test creates a SecBHYard, which
 * owns the model, forbidden names, settings and remark whose addresses the dialog receives, then
 * the record and the dialog, calls buildLayout and hands its steps to runModal. Where a prompt is
 * expected, an AiPromptScript must hold the answers before runModal starts. The stored points
 * carry more digits than the table shows, so a value read back from cell text without need shows
 * up in the comparison.
 */
#include "ai_prompt.h"
#include "gui_harness.h"
#include "model/cy_cumuldata.h"
#include "setup/cy_bhbysegment.h"
#include "setup/cy_setsecbh.h"
#include "setup/tests/cy_mouldsetup_testkit.h"

#include <wx/button.h>

#include <string>

namespace {

// The downcast is unchecked, so it is valid only for the CYSetSecBH dialog that a runModal step
// receives, not for a dialog nested in it.
CYSetSecBH& secBH(wxDialog& d) {
    return static_cast<CYSetSecBH&>(d);
}

// A yard model with the cast segment S3, its end joint holding the points A, B, C.
struct SecBHYard {
    // Number 3, name "S3" and the value 103.5 reappear in the label "Seg03_S3 St: 103.5" that the
    // tests below spell out, so a change here must be made there too.
    SecBHYard() {
        FinSegment* cast = addCastSegment(model.m_castYard.m_segments, 3, "S3", 100.0, 103.5);
        cast->m_mouldName = "Local";
        // The position passed in and m_posLocal are the same for these points. They form a
        // triangle in the plane x = 0, so they still pass the check against points on one line
        // when OK is pressed after the segment definition has been cleared.
        addCp(cast, 0, "A", 1, AiPoint3D(0, -1.0, 0.0)).m_posLocal = AiPoint3D(0, -1.0, 0.0);
        addCp(cast, 0, "B", 1, AiPoint3D(0, 1.0, 0.0)).m_posLocal = AiPoint3D(0, 1.0, 0.0);
        addCp(cast, 0, "C", 1, AiPoint3D(0, 0.0, -1.0)).m_posLocal = AiPoint3D(0, 0.0, -1.0);
        // "Primitive" serves a refusal case. Neither entry equals "SB1" or "SB9", the names that
        // have to get past the name check.
        forbidden.append("Primitive", 0);
        forbidden.append("SB2", 0);
        // A starting value only: a test that depends on another precision sets it before it
        // constructs the dialog.
        settings.NumberOfDigits = 4;
    }

    // The tests pass the addresses of these members to the dialog, so a yard has to be declared
    // before its dialog and outlive it.
    CYCumulData model;
    AIStringList forbidden;
    CYSettings settings;
    AIString remark;
};

// Points that no table of 0 or 4 decimals shows exactly.
CYJointBulkhead storedBulkhead() {
    // In metres, 0.123456789 shows as 0.1235 with 4 decimals and as 0 with none, so a point
    // rebuilt from its cell text would differ from the stored one. The three points do not lie on
    // one line, which lets the unedited record pass the checks of OK.
    CYJointBulkhead b;
    b.m_name = "SB1";
    b.m_comment = "east end";
    b.m_points.append("P1", AiPoint3D(0.123456789, -1.3000000001, 0.35));
    b.m_points.append("P2", AiPoint3D(0.2, 1.7654321, 0.3));
    b.m_points.append("P3", AiPoint3D(0.15, 0.1, -1.10000004));
    return b;
}

void setCell(wxGrid* grid, int row, int col, const char* text) {
    grid->SetCellValue(row, col, text);
}

// Makes the table as long as the given rows, then overwrites the columns name, X, Y and Z with
// text in the display unit. The grid must really be an AiGrid, and each inner list needs at least
// four entries because the indexes are not checked. Without rows the loops write nothing, which
// the cases with an empty table use.
void fillRows(wxGrid* grid, const std::vector<std::vector<const char*>>& rows) {
    AiGrid::setSize(static_cast<AiGrid*>(grid), static_cast<int>(rows.size()), -1, false);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            setCell(grid, static_cast<int>(r), c, rows[r][c]);
}

} // namespace

// OK without an edit keeps every point bit for bit, for metres and millimetres at 0 and 4 decimals, also when a
// segment defines the bulkhead (its table is then read-only).
TEST(CYSetSecBHGui, OkWithoutEditKeepsThePoints) {
    // Units 0 are metres and 1 millimetres. The cases with a segment take both ends of the range:
    // metres without decimals and millimetres with 4.
    const struct {
        int units, digits;
        bool bySegment;
    } cases[] = {{0, 0, false}, {0, 4, false}, {1, 0, false}, {1, 4, false}, {0, 0, true}, {1, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "units " << c.units << " digits " << c.digits << " " << c.bySegment);
        SecBHYard y;
        y.settings.TypeOfUnits = c.units;
        y.settings.NumberOfDigits = c.digits;
        // The lambda lets the segment fields be set before the reference copy becomes const. The
        // dialog gets a separate record to write to, so the comparison after OK has an untouched
        // counterpart.
        const CYJointBulkhead stored = [&] {
            CYJointBulkhead b = storedBulkhead();
            if (c.bySegment)
                b.m_bulkheadBySeg.m_segName = b.m_bulkheadBySeg.m_segNameText = "Seg03_S3 St: 103.5";
            return b;
        }();
        CYJointBulkhead record = stored;
        CYSetSecBH dialog(guiTest::hostFrame(), "Edit Secondary-Bulkhead", &record, &y.forbidden, &y.model, &y.settings,
                          &y.remark, true);
        dialog.buildLayout();
        // The step runs while the dialog is modal, and runModal returns the code the dialog closed
        // with. Both the grid and the "Resize" button have to follow the lock, otherwise a table
        // computed from a segment could still change its length.
        EXPECT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                        EXPECT_EQ(dialog.pointGrid()->IsEditable(), !c.bySegment);
                                        EXPECT_EQ(dialog.resizeButton()->IsEnabled(), !c.bySegment);
                                        guiTest::pressButton(&d, wxID_OK);
                                    }}),
                  wxID_OK);
        // With 0 decimals in metres P1 would be read back from its cells as (0, -1, 0), so this
        // holds only if OK uses the stored points for rows nobody edited.
        EXPECT_TRUE(samePoints(record.m_points, stored.m_points));
        EXPECT_STREQ(record.m_name.text(), "SB1");
    }
}

// Rows moved by an inserted or deleted row still keep their exact points; an edited number is read from its text.
TEST(CYSetSecBHGui, MovedRowsKeepTheirPoints) {
    SecBHYard y;
    // With 2 decimals the stored P1 is shown as 0.12, -1.30, 0.35. The rows typed below repeat
    // exactly these texts, so P1 has to count as unedited.
    y.settings.NumberOfDigits = 2;
    CYJointBulkhead record = storedBulkhead();
    CYSetSecBH dialog(guiTest::hostFrame(), "Edit Secondary-Bulkhead", &record, &y.forbidden, &y.model, &y.settings,
                      &y.remark, true);
    dialog.buildLayout();
    EXPECT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                    wxGrid* grid = dialog.pointGrid();
                                    // Deleting row 1 removes P2, and the blank row inserted on top
                                    // then moves P1 from row 0 to row 1, while P3 is in row 2
                                    // again. A link between a row index and a stored point that
                                    // ignores such moves would give P1 the wrong coordinates.
                                    grid->DeleteRows(1, 1);
                                    grid->InsertRows(0, 1);
                                    fillRows(grid, {{"P0", "1", "2", "3"},
                                                    {"P1", "0.12", "-1.30", "0.35"},
                                                    {"P3", "0.15", "0.10", "-1.20"}});
                                    guiTest::pressButton(&d, wxID_OK);
                                }}),
              wxID_OK);
    ASSERT_EQ(record.m_points.count(), 3);
    const NamedPointList stored = storedBulkhead().m_points;
    // Comparing bytes tells 0.123456789 from the 0.12 in the cell. For P3 only Z was retyped, from
    // -1.10 to -1.20, so its new value has to come from the text.
    EXPECT_TRUE(sameBytes(&record.m_points.find("P1")->m_pos, &stored.find("P1")->m_pos, sizeof(AiPoint3D)));
    EXPECT_EQ(record.m_points.find("P0")->m_pos.z, 3.0);
    EXPECT_EQ(record.m_points.find("P3")->m_pos.z, -1.2) << "edited";
}

// The checks of OK in their order (first failure wins): each refusal keeps the dialog open and the points as they
// were. Names are compared trimmed, so "A" and "A " are one name.
TEST(CYSetSecBHGui, RefusalsOfOK) {
    typedef std::vector<std::vector<const char*>> Rows;
    // Three points off one line with different names, so the rows give no reason for a refusal and
    // the name alone decides.
    const Rows good = {{"A", "0", "0", "0"}, {"B", "1", "0", "0"}, {"C", "0", "1", "0"}};
    // A case may break several rules at once to fix their order: the blank bulkhead name comes
    // with an empty table, and the blank point name in row 2 comes before a second "A" in row 3.
    // Messages count rows from 1 and name the later row of a repeated pair. With fixedSys 1 the
    // minimum drops from three points to two, so its case gives one row. Its vertical case puts
    // both points at X 1, Y 2, which leaves no horizontal distance between them.
    const struct {
        const char* what;
        const char* name;
        int fixedSys;
        Rows rows;
        const char* caption;
        std::string text;
    } cases[] = {
        {"blank name before too few points", "  ", 0, {}, "Invalid Name", "Please set a propper name!"},
        {"forbidden once trimmed", " Primitive ", 0, good, "Invalid Name",
         "This joint-bulkhead name is already existing.\nPlease choose another name!"},
        {"empty table",
         "SB1",
         0,
         {},
         "Too little count of control points",
         "Too little count of control points! At least 3 required!"},
        {"two rows under GlobZ",
         "SB1",
         1,
         {{"A", "0", "0", "0"}},
         "Too little count of control points",
         "Too little count of control points! At least 2 required!"},
        {"blank point name",
         "SB1",
         0,
         {{"A", "0", "0", "0"}, {" ", "1", "0", "0"}, {"A", "0", "1", "0"}},
         "Unnamed control points",
         "Please provide a name for each control point!\nError in row 2!"},
        {"repeated name",
         "SB1",
         0,
         {{"A", "0", "0", "0"}, {"B", "1", "0", "0"}, {"A", "0", "1", "0"}},
         "Not unique named control points",
         "Please provide a unique name for each control point!\nError in row 3!"},
        {"repeated once trimmed",
         "SB1",
         0,
         {{"A", "0", "0", "0"}, {"A ", "1", "0", "0"}, {"C", "0", "1", "0"}},
         "Not unique named control points",
         "Please provide a unique name for each control point!\nError in row 2!"},
        {"a coordinate that holds no number, before the positions",
         "SB1",
         0,
         {{"A", "0", "0", "0"}, {"B", "1", "12a", "1"}, {"C", "2", "2", "2"}},
         "Not a number",
         "Row 2, Y is not a number: '12a'.\nType one number, e.g. 12.5 or 12,5."},
        {"an empty coordinate",
         "SB1",
         0,
         {{"A", "0", "0", "0"}, {"B", "1", "0", "0"}, {"C", "0", "1", ""}},
         "Not a number",
         "Row 3, Z is empty.\nType one number, e.g. 12.5 or 12,5."},
        {"a coordinate with two separators",
         "SB1",
         0,
         {{"A", "1,5,2", "0", "0"}, {"B", "1", "0", "0"}, {"C", "0", "1", "0"}},
         "Not a number",
         "Row 1, X is not a number: '1,5,2'.\nType one number, e.g. 12.5 or 12,5."},
        {"on one line",
         "SB1",
         0,
         {{"A", "0", "0", "0"}, {"B", "1", "1", "1"}, {"C", "2", "2", "2"}},
         "Invalid control point positions!",
         "The control point locations are weak defined!\n (All on one line?)\nPlease improve positions!"},
        {"vertical under GlobZ",
         "SB1",
         1,
         {{"A", "1", "2", "0"}, {"B", "1", "2", "5"}},
         "Invalid control point positions!",
         "The control point locations are weak defined!\n (All on one line to global Z?)\nPlease improve positions!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SecBHYard y;
        CYJointBulkhead record = storedBulkhead();
        // The fixed system decides which minimum and which position check apply, so it is set
        // before the dialog is constructed from the record.
        record.m_fixedSys = c.fixedSys;
        CYSetSecBH dialog(guiTest::hostFrame(), "Edit Secondary-Bulkhead", &record, &y.forbidden, &y.model, &y.settings,
                          &y.remark, true);
        dialog.buildLayout();
        AiPromptScript script(failTest);
        // One answer is queued because the first failed check has to end OK with a single message.
        script.answer(AiPrompt_Message, wxID_OK);
        EXPECT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                        // The name and the remark field share the control name
                                        // "Def_Unnamed". Index 0 is the name and index 1 the
                                        // remark, so the order of the controls matters here.
                                        guiTest::setText(ctrlsNamed<AiLabelCtrl>(dialog, "Def_Unnamed")[0], c.name);
                                        fillRows(dialog.pointGrid(), c.rows);
                                        guiTest::pressButton(&d, wxID_OK);
                                        // A refusal must leave the dialog open. Cancel then ends
                                        // the modal loop, which is why runModal is expected to
                                        // return wxID_CANCEL.
                                        EXPECT_TRUE(d.IsShown());
                                        guiTest::pressButton(&d, wxID_CANCEL);
                                    }}),
                  wxID_CANCEL);
        // An assertion and not an expectation, since the next lines dereference the first recorded
        // prompt, which exists only if the message was shown.
        ASSERT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), c.caption);
        EXPECT_EQ(std::string(script.shown().first()->text.text()), c.text);
        EXPECT_TRUE(samePoints(record.m_points, storedBulkhead().m_points));
    }
}

// Accepted tables: names stored trimmed, two points at one height 1 m apart are enough under GlobZ, typed
// millimetres become metres.
TEST(CYSetSecBHGui, AcceptedTables) {
    SecBHYard y;
    y.settings.TypeOfUnits = 1;
    // The default record has no points, so the table starts without rows. Its name has blanks
    // around it and is not retyped, so the trimming has to happen at OK.
    CYJointBulkhead record;
    record.m_name = " SB9 ";
    record.m_fixedSys = 1;
    CYSetSecBH dialog(guiTest::hostFrame(), "Append Secondary-Bulkhead", &record, &y.forbidden, &y.model, &y.settings,
                      &y.remark, true);
    dialog.buildLayout();
    EXPECT_EQ(
        guiTest::runModal(dialog, {[&](wxDialog& d) {
                              EXPECT_EQ(dialog.pointGrid()->GetNumberRows(), 0) << "a new bulkhead";
                              // Both heights are 1500, but X differs by 1000 mm, so the points are
                              // apart when seen along global Z, unlike those of the refused
                              // vertical case.
                              fillRows(dialog.pointGrid(), {{" A ", "0", "0", "1500"}, {"B", "1000", "0", "1500"}});
                              guiTest::pressButton(&d, wxID_OK);
                          }}),
        wxID_OK);
    EXPECT_STREQ(record.m_name.text(), "SB9");
    ASSERT_EQ(record.m_points.count(), 2);
    EXPECT_STREQ(record.m_points.find("A")->m_name.text(), "A");
    // Typed 1000 and 1500 become 1.0 and 1.5 m, which a double holds exactly, so no tolerance is
    // needed.
    EXPECT_EQ(record.m_points.find("B")->m_pos.x, 1.0);
    EXPECT_EQ(record.m_points.find("A")->m_pos.z, 1.5);
}

// "Resize" keeps the entered rows and appends empty ones, or drops the last; a count outside the limits is held at
// them, so a huge one never reaches the grid.
TEST(CYSetSecBHGui, Resize) {
    SecBHYard y;
    CYJointBulkhead record = storedBulkhead();
    CYSetSecBH dialog(guiTest::hostFrame(), "Edit Secondary-Bulkhead", &record, &y.forbidden, &y.model, &y.settings,
                      &y.remark, true);
    dialog.buildLayout();
    AiPromptScript script(failTest);
    // The answers are used in this order, one for each press of "Resize": grow to 5, shrink to 4,
    // ask for less than the minimum, ask for far too many, cancel the prompt.
    script.answerNumber(5)
        .answerNumber(4)
        .answerNumber(1)
        .answerNumber(2000000000)
        .answer(AiPrompt_Integer, wxID_CANCEL);
    guiTest::runModal(dialog, {[&](wxDialog& d) {
                          wxGrid* grid = dialog.pointGrid();
                          guiTest::pressButton(&d, CYSetSecBHButton_Resize);
                          // The checks below read row 4, so the step stops here if the table did
                          // not grow. An ASSERT inside a lambda leaves only the lambda, and the
                          // checks after runModal still run.
                          ASSERT_EQ(grid->GetNumberRows(), 5);
                          EXPECT_EQ(grid->GetCellValue(2, 0), "P3");
                          EXPECT_EQ(grid->GetCellValue(4, 0), "");
                          // Naming row 3 tells the two appended rows apart: shrinking from 5 to 4
                          // must drop the blank row 4 and keep "P4".
                          setCell(grid, 3, 0, "P4");
                          guiTest::pressButton(&d, CYSetSecBHButton_Resize);
                          EXPECT_EQ(grid->GetNumberRows(), 4);
                          EXPECT_EQ(grid->GetCellValue(3, 0), "P4");
                          guiTest::pressButton(&d, CYSetSecBHButton_Resize);
                          EXPECT_EQ(grid->GetNumberRows(), 3) << "held at the minimum without a fixed system";
                          EXPECT_EQ(grid->GetCellValue(2, 0), "P3");
                          guiTest::pressButton(&d, CYSetSecBHButton_Resize);
                          EXPECT_EQ(grid->GetNumberRows(), kCyMaxSecBHPoints);
                          guiTest::pressButton(&d, CYSetSecBHButton_Resize);
                          EXPECT_EQ(grid->GetNumberRows(), kCyMaxSecBHPoints) << "Cancel";
                          guiTest::pressButton(&d, wxID_CANCEL);
                      }});
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_STREQ(script.captions().first()->text.text(), "Get number");
    EXPECT_TRUE(samePoints(record.m_points, storedBulkhead().m_points)) << "only OK writes the table";
}

// "Segment": a cast segment's joint gives the points and locks the table; "No Segment" clears the definition,
// keeps the points and unlocks it. A bulkhead in use keeps its name and gets no definition, while its remark and
// points stay editable.
TEST(CYSetSecBHGui, BulkheadBySegmentAndInUse) {
    SecBHYard y;
    CYJointBulkhead record = storedBulkhead();
    CYSetSecBH dialog(guiTest::hostFrame(), "Edit Secondary-Bulkhead", &record, &y.forbidden, &y.model, &y.settings,
                      &y.remark, true);
    dialog.buildLayout();
    EXPECT_EQ(
        guiTest::runModal(dialog, {[&](wxDialog& d) {
                              // Pressing the button opens a nested modal dialog and returns only
                              // after it has closed. Its steps therefore have to be passed along
                              // with the action that opens it.
                              guiTest::driveModal({[](wxDialog& bh) {
                                                      CYBHBySegmentDialog& b = static_cast<CYBHBySegmentDialog&>(bh);
                                                      // Entry 0 stands for "No Segment", so the yard's
                                                      // only cast segment is entry 1.
                                                      guiTest::selectComboItem(b.findComboBoxCtrl("BHSegName_Name"), 1);
                                                      guiTest::selectComboItem(b.findComboBoxCtrl("BHSegDirName"), 1);
                                                      guiTest::pressButton(&bh, wxID_OK);
                                                  }},
                                                  [&] { guiTest::pressButton(&d, CYBHBySegmentButton_Segment); });
                              EXPECT_EQ(secBH(d).findLabelCtrl("BHSegName_Name")->GetValue(), "Seg03_S3 St: 103.5");
                              EXPECT_EQ(dialog.pointGrid()->GetNumberRows(), 3);
                              EXPECT_EQ(dialog.pointGrid()->GetCellValue(0, 0), "A");
                              EXPECT_FALSE(dialog.pointGrid()->IsEditable());
                              EXPECT_FALSE(dialog.resizeButton()->IsEnabled());
                              d.SetSize(aiScaledSize(360, 520));
                              d.Layout();
                              // Pending layout and paint events have to be handled before the
                              // window is captured.
                              guiTest::flushEvents();
                              guiTest::saveScreenshot(&d, "lv_secbh.png");
                              // Copied between the two uses of "Segment", so that the later
                              // comparison shows that clearing the definition itself leaves the
                              // points alone.
                              const NamedPointList computed = record.m_points;
                              guiTest::driveModal(
                                  {[](wxDialog& bh) {
                                      guiTest::selectComboItem(
                                          static_cast<CYBHBySegmentDialog&>(bh).findComboBoxCtrl("BHSegName_Name"), 0);
                                      guiTest::pressButton(&bh, wxID_OK);
                                  }},
                                  [&] { guiTest::pressButton(&d, CYBHBySegmentButton_Segment); });
                              EXPECT_TRUE(record.m_bulkheadBySeg.m_segName.isEmpty());
                              EXPECT_TRUE(samePoints(record.m_points, computed));
                              EXPECT_TRUE(dialog.pointGrid()->IsEditable());
                              // The kept points are checked again as an ordinary table here, and
                              // OK has to accept them.
                              guiTest::pressButton(&d, wxID_OK);
                          }}),
        wxID_OK);

    // Uses the same record, which by now has no segment definition. The table is therefore
    // editable, and only the last argument, false, marks the bulkhead as in use.
    CYSetSecBH inUse(guiTest::hostFrame(), "Edit Secondary-Bulkhead", &record, &y.forbidden, &y.model, &y.settings,
                     &y.remark, false);
    inUse.buildLayout();
    guiTest::runModal(inUse, {[&](wxDialog& d) {
                          std::vector<AiLabelCtrl*> texts = ctrlsNamed<AiLabelCtrl>(inUse, "Def_Unnamed");
                          ASSERT_EQ(texts.size(), 2u);
                          EXPECT_FALSE(texts[0]->IsEditable());
                          EXPECT_EQ(texts[0]->GetToolTipText(),
                                    "Secondary-Bulkhead is currently in use, so it must not be renamed..");
                          EXPECT_TRUE(texts[1]->IsEditable());
                          EXPECT_FALSE(d.FindWindow(CYBHBySegmentButton_Segment)->IsEnabled());
                          EXPECT_TRUE(inUse.pointGrid()->IsEditable());
                          guiTest::pressButton(&d, wxID_CANCEL);
                      }});
}
