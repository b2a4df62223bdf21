/*
 * Drives the short-line mould dialog, which edits one bulkhead with its system table, its survey
 * points and the extents of the bed. A test starts from a stored mould, builds the dialog on a
 * MouldYard that supplies names, settings, stations and segments, and lets steps act on the
 * controls while the dialog is modal. Text in the system table is separate from the system in the
 * dialog's mould: it is taken over on OK, on "Update" or when the station changes. Tests therefore
 * compare the table, the state of the buttons and mould() at each stage. The yard has to outlive
 * the dialog, and scripted answers must be queued before the press that needs them.
 */
#include "ai_prompt.h"
#include "gui_harness.h"
#include "setup/cy_bhbysegment.h"
#include "setup/cy_mouldpointgrid.h"
#include "setup/cy_setmouldshortline.h"
#include "setup/cy_sysgrid.h"
#include "setup/tests/cy_mouldsetup_testkit.h"

#include <wx/button.h>

#include <string>

namespace {

// An unchecked cast from the plain dialog that steps receive; valid only for steps run on the
// short-line dialog, not on the nested segment dialog.
CYSetMouldShortLine& slDialog(wxDialog& d) {
    return static_cast<CYSetMouldShortLine&>(d);
}

// A mould as stored: a tilted system, three points, extents that do not survive a trip through millimetres.
CYMould storedMould() {
    CYMould m;
    m.m_name = "SL1";
    m.m_bhSys = tiltedSystem(20.123456789, 5.1, 0.35, 2.5);
    m.m_mouldPoints.append("CP1", AiPoint3D(0.1, -1.3, 0.35));
    m.m_mouldPoints.append("CP2", AiPoint3D(0.2, 1.7, 0.3));
    m.m_mouldPoints.append("CP3", AiPoint3D(0.15, 0.1, -1.1));
    // A station other than "Local" matters: the points then depend on the system, and an edit of
    // the system enables "Update".
    m.m_mouldPLStation = "Eye 1";
    m.m_len = 0.35;
    m.m_yPlus = 2.675;
    m.m_yMinus = 1.1;
    m.m_xMinus = 0.29;
    m.m_visibleBed = 1;
    return m;
}

// Builds the controls first, since the steps look them up, and returns the id that closed the
// dialog. Steps run in the order given, within one modal session.
int runShortLineDialog(MouldYard& y, CYSetMouldShortLine& dialog, const std::vector<guiTest::Step>& steps) {
    dialog.buildLayout();
    return guiTest::runModal(dialog, steps);
}

} // namespace

// OK without an edit gives the mould back bit for bit, whatever the unit and decimals.
TEST(CYSetMouldShortLineGui, OkWithoutEditKeepsTheMould) {
    // The function lets the helper create the dialog on a yard it has set up itself; the pointers
    // handed over lead into that yard.
    expectOkKeepsMould(storedMould(), [](const CYMould& stored, MouldYard& y) {
        return std::make_unique<CYSetMouldShortLine>(guiTest::hostFrame(), "Edit Mould", stored, &y.otherNames,
                                                     &y.settings, &y.remark, true, &y.stations, &y.segments);
    });
}

// Each refusal keeps the dialog open with its title and text; the last edit of a case makes OK pass.
TEST(CYSetMouldShortLineGui, RefusalsOfOK) {
    // With a single bulkhead the text names no pair or side, unlike that of the long-line dialog.
    const char* const kWeak = "Bulkhead plane not defined by survey points.";
    const char* const kHint = "\nPerhaps use 'Restr. Sys' to fix vertical direction.";
    const auto noEdit = [](wxDialog&) {};
    const struct {
        const char* what;
        // Changes the stored mould before the dialog is built.
        std::function<void(CYMould&)> prepare;
        // Runs in the open dialog before the first OK, which must then be refused.
        std::function<void(wxDialog&)> edit;
        const char* caption;
        // An empty text means that only the caption is compared.
        std::string text;
        // Runs after the refusal, in the same open dialog, and must remove the cause so that the
        // second OK passes.
        std::function<void(wxDialog&)> mend;
    } cases[] = {
        {"blank name", [](CYMould&) {},
         [](wxDialog& d) { guiTest::setText(slDialog(d).findLabelCtrl("Mould_Name"), "  "); }, "Invalid Name",
         "Please set a propper name!",
         [](wxDialog& d) { guiTest::setText(slDialog(d).findLabelCtrl("Mould_Name"), "SL9"); }},
        {"taken once trimmed", [](CYMould&) {},
         [](wxDialog& d) { guiTest::setText(slDialog(d).findLabelCtrl("Mould_Name"), " SL2 "); }, "Invalid Name",
         "This mould name is already existing.\nPlease choose another name!",
         [](wxDialog& d) { guiTest::setText(slDialog(d).findLabelCtrl("Mould_Name"), "SL2b"); }},
        {"two points 1 m apart, no restriction",
         [](CYMould& m) {
             // The mend for this case leaves both points alone and just selects entry 1 of the
             // restriction, which supplies the direction that two points cannot give.
             m.m_mouldPoints.clear();
             m.m_mouldPoints.append("CP1", AiPoint3D(0, 0, 0));
             m.m_mouldPoints.append("CP2", AiPoint3D(0, 1, 0));
         },
         noEdit, "Weak Defined Mould", std::string(kWeak) + kHint,
         [](wxDialog& d) { guiTest::selectComboItem(slDialog(d).findComboBoxCtrl("FixedSysMould_Name"), 1); }},
        // The grid's system is taken at OK: one that defines no system is refused, never stored.
        {"degenerate system", [](CYMould&) {},
         [](wxDialog& d) {
             // With three zeros the X direction has no length, so no system can be built from it.
             // The mend writes 1 into the first cell, which gives (1, 0, 0).
             editCell(slDialog(d).systemGrid(), CYSysGrid_DirX, 0, "0");
             editCell(slDialog(d).systemGrid(), CYSysGrid_DirX, 1, "0");
             editCell(slDialog(d).systemGrid(), CYSysGrid_DirX, 2, "0");
         },
         "Invalid input", "", [](wxDialog& d) { editCell(slDialog(d).systemGrid(), CYSysGrid_DirX, 0, "1"); }},
        // A pasted text the system cannot be read from is named, never taken as 0.
        {"a cell that holds no number", [](CYMould&) {},
         [](wxDialog& d) { slDialog(d).systemGrid()->SetCellValue(CYSysGrid_Pos, 0, "12a"); }, "Not a number",
         "Row Pos, X is not a number: '12a'.\nType one number, e.g. 12.5 or 12,5.",
         [](wxDialog& d) { slDialog(d).systemGrid()->SetCellValue(CYSysGrid_Pos, 0, "21"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MouldYard y;
        // Makes "SL2" a taken name. " SL2 " must match it after trimming, while "SL2b" must not.
        y.otherNames.append("SL2", 0);
        CYMould start = storedMould();
        c.prepare(start);
        CYSetMouldShortLine dialog(guiTest::hostFrame(), "Edit Mould", start, &y.otherNames, &y.settings, &y.remark,
                                   true, &y.stations, &y.segments);
        AiPromptScript script(failTest);
        // Just one answer for two presses of OK, so the second press has to pass without a prompt.
        script.answer(AiPrompt_Message, wxID_OK);
        const int result = runShortLineDialog(y, dialog, {[&](wxDialog& d) {
                                                  c.edit(d);
                                                  guiTest::pressButton(&d, wxID_OK);
                                                  // This works only because the refused OK has left
                                                  // the dialog open with its controls in place.
                                                  c.mend(d);
                                                  guiTest::pressButton(&d, wxID_OK);
                                              }});
        EXPECT_EQ(result, wxID_OK);
        // Stops before the recorded caption is dereferenced if no prompt came up.
        ASSERT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), c.caption);
        if (!c.text.empty()) {
            EXPECT_EQ(std::string(script.shown().first()->text.text()), c.text);
        }
    }
}

// "Update" takes the system table as OK does: a cell that holds no number, or none, is named, the table
// keeps the text to correct and the mould's system stays.
TEST(CYSetMouldShortLineGui, UpdateNamesACellThatHoldsNoNumber) {
    // A number followed by a letter, nothing at all, and a text with two commas. One comma alone
    // is fine as a decimal sign, as in "12,5".
    for (const char* text : {"12a", "", "1,5,2"}) {
        SCOPED_TRACE(text);
        MouldYard y;
        const CYMould stored = storedMould();
        CYSetMouldShortLine dialog(guiTest::hostFrame(), "Edit Mould", stored, &y.otherNames, &y.settings, &y.remark,
                                   true, &y.stations, &y.segments);
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, wxID_OK);
        runShortLineDialog(y, dialog, {[&](wxDialog& d) {
                               CYSetMouldShortLine& s = slDialog(d);
                               // A valid edit first: it makes the table differ from the mould's
                               // system, which is what enables "Update" while a station is
                               // selected.
                               editCell(s.systemGrid(), CYSysGrid_Pos, 1, "22");
                               ASSERT_TRUE(s.updateButton()->IsEnabled());
                               // Writes straight into the table without opening the cell editor,
                               // as a paste would, so the bad text is not stopped at entry and has
                               // to be caught by "Update".
                               s.systemGrid()->SetCellValue(CYSysGrid_DirY, 2, text);
                               guiTest::pressButton(&d, CYSetMouldButton_Update);
                               // The bad text is neither blanked nor replaced by the old value.
                               EXPECT_EQ(s.systemGrid()->GetCellValue(CYSysGrid_DirY, 2), text);
                               // Leaves without taking the table; OK would read it again and be
                               // refused as well.
                               guiTest::pressButton(&d, wxID_CANCEL);
                           }});
        EXPECT_EQ(script.remaining(), 0);
        // One prompt in the whole session: "Update" names the bad cell, and Cancel asks nothing.
        ASSERT_EQ(script.captions().count(-1), 1);
        EXPECT_STREQ(script.captions().first()->text.text(), "Not a number");
        // Only the part that names the cell is compared, because one expectation serves all three
        // texts.
        EXPECT_NE(std::string(script.shown().first()->text.text()).find("Row Dir Y, Z is "), std::string::npos);
        // The valid 22 typed into the position is not taken either: the table is accepted as a
        // whole or not at all.
        EXPECT_TRUE(sameBytes(&dialog.mould().m_bhSys, &stored.m_bhSys, sizeof(stored.m_bhSys)));
    }
}

// Bed extents: typed in millimetres and stored in metres; a negative number still in its field at OK is held at 0;
// XMinus, not shown, passes unchanged.
TEST(CYSetMouldShortLineGui, BedExtentsInTheProjectUnit) {
    MouldYard y;
    y.settings.TypeOfUnits = 1;
    CYSetMouldShortLine dialog(guiTest::hostFrame(), "Edit Mould", storedMould(), &y.otherNames, &y.settings, &y.remark,
                               true, &y.stations, &y.segments);
    const int result = runShortLineDialog(y, dialog, {[&](wxDialog& d) {
                                              std::vector<AiDoubleTxtCtrl*> bed =
                                                  ctrlsNamed<AiDoubleTxtCtrl>(slDialog(d), "MouldBed");
                                              // Three fields here against four in the long-line
                                              // dialog, as XMinus has none. Index 0 is YPlus, 1
                                              // the length and 2 YMinus.
                                              ASSERT_EQ(bed.size(), 3u);
                                              // The stored length of 0.35 m as shown in
                                              // millimetres.
                                              EXPECT_EQ(bed[1]->GetValue(), "350");
                                              guiTest::setText(bed[1], "5000");
                                              guiTest::setText(bed[2], "-20");
                                              // Hiding the bed disables its extents and showing it
                                              // again enables them. The values typed just before
                                              // must survive both clicks, as the checks after OK
                                              // show.
                                              guiTest::clickCheckBox(slDialog(d).findCheckCtrl("MouldBedVisible"));
                                              EXPECT_FALSE(bed[0]->IsEnabled());
                                              guiTest::clickCheckBox(slDialog(d).findCheckCtrl("MouldBedVisible"));
                                              EXPECT_TRUE(bed[0]->IsEnabled());
                                              guiTest::pressButton(&d, wxID_OK);
                                          }});
    EXPECT_EQ(result, wxID_OK);
    // 5000 mm divided by 1000; the result is exact, so plain equality will do.
    EXPECT_EQ(dialog.mould().m_len, 5.0);
    EXPECT_EQ(dialog.mould().m_yMinus, 0.0);
    // Never typed into, so it must not pick up a rounding error from being shown in millimetres.
    EXPECT_EQ(dialog.mould().m_yPlus, 2.675);
    EXPECT_EQ(dialog.mould().m_xMinus, 0.29);
}

// An edited system greys the points shown in a station's coordinates until "Update"; with "Local" nothing changes.
TEST(CYSetMouldShortLineGui, SystemEditsAndStations) {
    MouldYard y;
    CYMould gone = storedMould();
    // This name is not among the yard's stations, so the dialog has to fall back to "Local".
    gone.m_mouldPLStation = "Eye 7";
    CYSetMouldShortLine dialog(guiTest::hostFrame(), "Edit Mould", gone, &y.otherNames, &y.settings, &y.remark, true,
                               &y.stations, &y.segments);
    const int result =
        runShortLineDialog(y, dialog,
                           {[&](wxDialog& d) {
                                CYSetMouldShortLine& s = slDialog(d);
                                AIString station;
                                s.getComboText("Mould_SurvName", &station);
                                EXPECT_STREQ(station.text(), "Local") << "a station that no longer exists";
                                // Under "Local" the points are shown in the bulkhead's own
                                // coordinates, which do not depend on the system. Nothing on
                                // screen is out of date, so there is nothing to update.
                                editCell(s.systemGrid(), CYSysGrid_Pos, 0, "21");
                                EXPECT_FALSE(s.systemChanged());
                                EXPECT_FALSE(s.updateButton()->IsEnabled());
                                // Entry 2 is "Eye 1", the name found in the mould after OK.
                                // Choosing a station takes the pending 21 from the table, since
                                // the points now have to be converted with the current system.
                                guiTest::selectComboItem(s.findComboBoxCtrl("Mould_SurvName"), 2);
                                EXPECT_EQ(s.mould().m_bhSys.origin.x, 21.0) << "taken when the station changes";
                                EXPECT_EQ(s.pointGrid()->GetCellValue(0, 0), "CP1");
                                // The same kind of edit as before, but now the points on screen
                                // were computed with 21 and no longer fit the table.
                                editCell(s.systemGrid(), CYSysGrid_Pos, 0, "22");
                                EXPECT_TRUE(s.systemChanged());
                                EXPECT_TRUE(s.updateButton()->IsEnabled());
                                // Column 0 holds the point's name; column 1 is its X, a value that
                                // depends on the system and is therefore greyed.
                                EXPECT_EQ(s.pointGrid()->GetCellBackgroundColour(0, 1), wxColour(155, 155, 155));
                                // Takes the 22 into the mould, so table and points agree again and
                                // the button is disabled.
                                guiTest::pressButton(&d, CYSetMouldButton_Update);
                                EXPECT_FALSE(s.systemChanged());
                                EXPECT_FALSE(s.updateButton()->IsEnabled());
                                EXPECT_EQ(s.mould().m_bhSys.origin.x, 22.0);
                            },
                            [&](wxDialog& d) {
                                // A separate step, so the picture shows the dialog after the
                                // update has been handled.
                                d.SetSize(aiScaledSize(460, 640));
                                d.Layout();
                                guiTest::flushEvents();
                                guiTest::saveScreenshot(&d, "lv_mould_shortline.png");
                                guiTest::pressButton(&d, wxID_OK);
                            }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_STREQ(dialog.mould().m_mouldPLStation.text(), "Eye 1");
}

// A mould in use: only the name, the system and the bulkhead commands are locked.
TEST(CYSetMouldShortLineGui, MouldInUseIsLimited) {
    MouldYard y;
    // Set in the two tests of this file that use the "CC" command.
    y.settings.m_isReleaseTest = 1;
    // The false after the remark says that the mould may not be changed freely; the other tests
    // pass true.
    CYSetMouldShortLine dialog(guiTest::hostFrame(), "Edit Mould", storedMould(), &y.otherNames, &y.settings, &y.remark,
                               false, &y.stations, &y.segments);
    const int result = runShortLineDialog(y, dialog, {[&](wxDialog& d) {
                                              CYSetMouldShortLine& s = slDialog(d);
                                              EXPECT_FALSE(s.findLabelCtrl("Mould_Name")->IsEditable());
                                              // The comment stays open, so the lock is on the name
                                              // field and not on the text fields in general.
                                              EXPECT_TRUE(s.findLabelCtrl("DefComment")->IsEditable());
                                              EXPECT_FALSE(s.systemGrid()->IsEditable());
                                              EXPECT_FALSE(s.editButton()->IsEnabled());
                                              EXPECT_FALSE(s.updateButton()->IsEnabled());
                                              // Looked up by window id rather than by control
                                              // name. Both buttons must exist even when locked,
                                              // since the result is used at once.
                                              for (int id : {CYBHBySegmentButton_Segment, CYBHBySegmentButton_CC})
                                                  EXPECT_FALSE(d.FindWindow(id)->IsEnabled()) << id;
                                              // Looking at the points from another station stays
                                              // possible for a mould in use.
                                              EXPECT_TRUE(s.findComboBoxCtrl("Mould_SurvName")->IsEnabled());
                                              guiTest::pressButton(&d, wxID_OK);
                                          }});
    EXPECT_EQ(result, wxID_OK);
}

// "Segment": a cast segment's joint gives system and points and locks the system; "No Segment" clears the
// definition and keeps both. "CC" asks before it uses a cast segment's geometry.
TEST(CYSetMouldShortLineGui, BulkheadFromSegments) {
    MouldYard y;
    y.settings.m_isReleaseTest = 1;
    CYMould stored = storedMould();
    CYSetMouldShortLine dialog(guiTest::hostFrame(), "Edit Mould", stored, &y.otherNames, &y.settings, &y.remark, true,
                               &y.stations, &y.segments);
    // Empty for now: choosing a segment through the nested dialog must raise no prompt. Answers
    // are added later, just before the "CC" presses that use them.
    AiPromptScript script(failTest);
    const int result = runShortLineDialog(
        y, dialog, {[&](wxDialog& d) {
            CYSetMouldShortLine& s = slDialog(d);
            // The press blocks until the nested dialog closes, so its steps are passed in along
            // with the action that opens it.
            guiTest::driveModal(
                {[](wxDialog& bh) {
                    AiComboBoxCtrl* seg = static_cast<CYBHBySegmentDialog&>(bh).findComboBoxCtrl("BHSegName_Name");
                    guiTest::selectComboItem(seg, 1);
                    guiTest::selectComboItem(static_cast<CYBHBySegmentDialog&>(bh).findComboBoxCtrl("BHSegDirName"), 1);
                    guiTest::pressButton(&bh, wxID_OK);
                }},
                [&] { guiTest::pressButton(&d, CYBHBySegmentButton_Segment); });
            EXPECT_STREQ(s.mould().m_bulkheadBySeg.m_segNameText.text(), "Seg03_S3 St: 103.5");
            EXPECT_EQ(s.findLabelCtrl("BHSegName_Name")->GetValue(), "Seg03_S3 St: 103.5");
            EXPECT_EQ(s.mould().m_mouldPoints.count(), 3);
            // The stored system was tilted, so an origin at 0 shows that the segment's system has
            // replaced it.
            EXPECT_EQ(s.mould().m_bhSys.origin.x, 0.0) << "cast in Local: the identity";
            EXPECT_FALSE(s.editButton()->IsEnabled());
            EXPECT_FALSE(s.systemGrid()->IsEditable());

            // A full copy taken while the segment is still set, to compare the points after the
            // definition is cleared.
            const CYMould before = s.mould();
            guiTest::driveModal({[](wxDialog& bh) {
                                    guiTest::selectComboItem(
                                        static_cast<CYBHBySegmentDialog&>(bh).findComboBoxCtrl("BHSegName_Name"), 0);
                                    guiTest::pressButton(&bh, wxID_OK);
                                }},
                                [&] { guiTest::pressButton(&d, CYBHBySegmentButton_Segment); });
            EXPECT_TRUE(s.mould().m_bulkheadBySeg.m_segName.isEmpty());
            EXPECT_TRUE(s.mould().m_bulkheadBySeg.m_segNameText.isEmpty());
            EXPECT_TRUE(samePoints(s.mould().m_mouldPoints, before.m_mouldPoints));
            // With the definition gone the system belongs to the user again, so it can be edited.
            EXPECT_TRUE(s.editButton()->IsEnabled());

            // Two choices for the next two presses, but one Yes/No answer: Seg04_S4 is not cast,
            // so the first press asks no question, while Seg03_S3 is cast and does.
            script.answerText(AiPrompt_Choice, "Seg04_S4").answerText(AiPrompt_Choice, "Seg03_S3");
            // wxID_OK answers Yes; wxID_CANCEL, used further down, answers No.
            script.answer(AiPrompt_YesNo, wxID_OK);
            guiTest::pressButton(&d, CYBHBySegmentButton_CC);
            EXPECT_EQ(s.mould().m_bulkheadBySeg.m_ccType, 1) << "a segment not cast: its casting curve";
            EXPECT_STREQ(s.mould().m_bulkheadBySeg.m_segNameText.text(), "Seg04_S4 (CC)");
            guiTest::pressButton(&d, CYBHBySegmentButton_CC);
            // The type is 1 for the casting curve and 2 for the geometry as cast.
            EXPECT_EQ(s.mould().m_bulkheadBySeg.m_ccType, 2) << "Yes: as cast";
            EXPECT_TRUE(s.editButton()->IsEnabled()) << "CC leaves the system free";
            // The same cast segment once more, now with No. The type must drop from 2 back to 1,
            // so the earlier answer is not remembered.
            script.answerText(AiPrompt_Choice, "Seg03_S3").answer(AiPrompt_YesNo, wxID_CANCEL);
            guiTest::pressButton(&d, CYBHBySegmentButton_CC);
            EXPECT_EQ(s.mould().m_bulkheadBySeg.m_ccType, 1) << "No: the casting curve";
            guiTest::pressButton(&d, wxID_OK);
        }});
    EXPECT_EQ(result, wxID_OK);
    // Three choices and two Yes/No answers were queued in all; none left means that each question
    // expected was really asked.
    EXPECT_EQ(script.remaining(), 0);
    // The tail is the last prompt of the session, the question answered with No on the third
    // press.
    EXPECT_STREQ(script.captions().tail->text.text(), "Use Segment AsCast?");
}
