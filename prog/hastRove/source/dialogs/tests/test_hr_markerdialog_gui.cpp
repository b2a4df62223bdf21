/*
 * Drives the marker table dialog with its link menus, link dialogs and stages view, and checks the
 * markers, the cell colours and the prompts. A run opens the dialog on the fixture's data,
 * performs the steps in order and returns the modal result; a step that opens a further modal
 * drives it from inside itself. Prompt answers are queued beforehand in the order in which the
 * steps raise them. Edits live in the grid until OK takes them over, so the tests that end with
 * Cancel expect the data unchanged. Cell values set by code are followed by dataChanged() where
 * colours or links are checked afterwards.
 */
#include "ai_grid.h"
#include "ai_gteitem.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_markerdialog.h"
#include "dialogs/hr_markerlinkdialogs.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>
#include <wx/button.h>

#include <string>
#include <vector>

namespace {

// The cast is unchecked, so this is for the marker dialog itself and not for the link or stages
// dialogs opened from it.
HrvMarkerGrid* markerGridOf(wxDialog& d) {
    return static_cast<HrvMarkerDialog&>(d).grid();
}

std::string cell(wxGrid* grid, int row, int col) {
    return grid->GetCellValue(row, col).ToStdString();
}

// Returned as plain numbers, so that a failed comparison prints the three components.
std::vector<int> background(wxGrid* grid, int row, int col) {
    const wxColour c = grid->GetCellBackgroundColour(row, col);
    return {c.Red(), c.Green(), c.Blue()};
}

// Adds a time item to the project of the base fixture, so that a marker can be linked to it by
// name.
class HRMarkerDialogTest : public HRDialogFixture {
protected:
    void SetUp() override {
        // Stops here if the base SetUp failed fatally; without the macro the lines below would go
        // on with a project that may not be loaded.
        ASSERT_NO_FATAL_FAILURE(HRDialogFixture::SetUp());
        // A time item to link to; the sample has none of this name.
        HRTimeHistItem creep;
        creep.Name = "creep";
        // The stages have to exist before they are indexed below.
        creep.setStageCount(2);
        creep.Stages[0].Day = 3;
        creep.Stages[1].Day = 9;
        creep.Stages[1].Values.set(0.0, 0.0, -0.01);
        // The list receives a copy, so the item is filled completely before this line.
        data().TimeList.push_back(creep);
    }

    // The dialog lives only during this call. Whatever a test wants to know about it afterwards
    // has to be copied out by a step.
    int run(const std::vector<guiTest::Step>& steps) {
        HrvMarkerDialog dialog(m_frame, &data(), &m_place);
        dialog.buildLayout();
        dialog.SetSize(aiScale(1000), aiScale(600));
        return guiTest::runModal(dialog, steps);
    }

    // The link menu of a Link cell: the entry chosen, and the link dialog it opens driven by steps.
    guiTest::Step linkFromMenu(int row, int id, const std::vector<guiTest::Step>& linkSteps) {
        // Captured by value, because the step runs long after linkFromMenu has returned and its
        // parameters are gone.
        return [row, id, linkSteps](wxDialog& d) {
            HrvMarkerGrid* grid = markerGridOf(d);
            auto open = [grid, row, id]() {
                // The menu script must be in place before the click, since the popup is answered
                // while the click is being handled.
                guiTest::MenuScript menus;
                menus.choose(id);
                guiTest::clickGridCell(grid, row, HRMarkerCol_Link, wxMOUSE_BTN_RIGHT);
                // A click that opens no menu would otherwise go unnoticed and leave the link as it
                // was.
                EXPECT_EQ(menus.shown(), 1);
            };
            // An empty list means that the entry opens no link dialog, as with the time list,
            // whose choice comes from the prompt script. Otherwise the steps run in the dialog
            // that opens during the click.
            if (linkSteps.empty())
                open();
            else
                guiTest::driveModal(linkSteps, open);
        };
    }

    // Integer division: of 4 segments this takes index 2, of one segment index 0.
    const HRSegment* middleSegment() { return compo()->segment(compo()->segmentCount() / 2); }

    AiSizePos m_place;
};

} // namespace

TEST_F(HRMarkerDialogTest, FourMarkersLinkedFromTheMenusAreValidAndSurviveSaveAndReopen) {
    // The sample may already have markers. The new rows start at this index, and the checks count
    // from it.
    const int first = data().Markers.count();
    const HRSegment* seg = middleSegment();
    const char* cp = seg->findSegState("AsCast")->Points[0].Name.text();
    // With a single component the link dialog fills it in itself and disables its button, so
    // neither the press nor the answer may be queued.
    const bool single = data().componentCount() == 1;
    AiPromptScript script(hrFailOnPrompt);
    // Resize asks for the total number of rows, not for the number to add: with 2 markers present
    // the answer is 6.
    script.answerNumber(first + 4);
    if (!single)
        script.answerText(AiPrompt_Choice, compo()->Name.text());
    script.answerText(AiPrompt_Choice, seg->Name.text()).answerText(AiPrompt_Choice, cp);
    // The time list entry stands between the control point link and the joint face link, in the
    // order of the menu steps below.
    script.answerText(AiPrompt_Choice, "creep");
    if (!single)
        script.answerText(AiPrompt_Choice, compo()->Name.text());
    script.answerText(AiPrompt_Choice, seg->Name.text());
    script.answerColour(255, 0, 128);

    std::vector<guiTest::Step> choose;
    if (!single)
        choose.push_back(hrPress(HRMarkerLink_Component));
    choose.push_back(hrPress(HRMarkerLink_Segment));
    // The component and segment presses are common to both link dialogs; the control point needs
    // one more before OK.
    std::vector<guiTest::Step> cpSteps = choose;
    cpSteps.push_back(hrPress(HRMarkerLink_ControlPoint));
    cpSteps.push_back(hrPress(wxID_OK));
    std::vector<guiTest::Step> faceSteps = choose;
    faceSteps.push_back(hrPress(wxID_OK));

    // Two names are changed on the way into the model: the blanks around Linked are dropped, and
    // the arrow in the last one is rewritten, as => separates the parts of a link text.
    const char* names[4] = {"Free", " Linked ", "Timed", "Face=>End"};
    ASSERT_EQ(run({hrPress(HRMarker_Resize),
                   [&](wxDialog& d) {
                       for (int i = 0; i < 4; ++i)
                           markerGridOf(d)->SetCellValue(first + i, HRMarkerCol_Name, names[i]);
                       markerGridOf(d)->SetCellValue(first, HRMarkerCol_Pos, "12.5");
                       markerGridOf(d)->SetCellValue(first, HRMarkerCol_View, "1");
                       // Setting cells by code does not count as editing by the user, so the grid
                       // is told to take over the new values.
                       markerGridOf(d)->dataChanged();
                   },
                   linkFromMenu(first + 1, HRMarkerMenu_LinkCp, cpSteps),
                   linkFromMenu(first + 2, HRMarkerMenu_LinkTimeList, {}),
                   linkFromMenu(first + 3, HRMarkerMenu_LinkJointFace, faceSteps),
                   [&](wxDialog& d) {
                       HrvMarkerGrid* grid = markerGridOf(d);
                       // The click raises the colour prompt, whose answer is the last one queued.
                       // 255, 0 and 128 are written in hexadecimal as FF 00 80.
                       guiTest::clickGridCell(grid, first, HRMarkerCol_Colour);
                       EXPECT_EQ(cell(grid, first, HRMarkerCol_Colour), "FF 00 80");
                       EXPECT_EQ(background(grid, first, HRMarkerCol_Colour), (std::vector<int>{255, 0, 128}));
                       // The link colours by type: none white, control point green, time item blue.
                       EXPECT_EQ(background(grid, first, HRMarkerCol_Link), (std::vector<int>{255, 255, 255}));
                       EXPECT_EQ(background(grid, first + 1, HRMarkerCol_Link), (std::vector<int>{150, 255, 150}));
                       EXPECT_EQ(background(grid, first + 2, HRMarkerCol_Link), (std::vector<int>{150, 150, 255}));
                       EXPECT_EQ(background(grid, first + 3, HRMarkerCol_Link), (std::vector<int>{130, 170, 255}));
                       guiTest::saveScreenshot(&d, "hr_markers.png");
                   },
                   hrPress(wxID_OK)}),
              wxID_OK);
    // An answer left over would mean that a prompt the test counts on did not appear.
    EXPECT_EQ(script.remaining(), 0);

    const HRMarkerArray& markers = data().Markers;
    // The references below are only valid if all four rows arrived, hence the ASSERT.
    ASSERT_EQ(markers.count(), first + 4);
    const HRMarker& free = *markers.at(first);
    const HRMarker& linked = *markers.at(first + 1);
    const HRMarker& timed = *markers.at(first + 2);
    const HRMarker& face = *markers.at(first + 3);
    EXPECT_EQ(free.Type, HRMarkerType_Def);
    EXPECT_EQ((std::vector<int>{free.Red, free.Green, free.Blue, free.Visible}), (std::vector<int>{255, 0, 128, 1}));
    // The cell holds display units while the marker stores model units, so the stored value is
    // converted back before it is compared with 12.5.
    EXPECT_NEAR(data().Settings.toDisplay(free.Pos).x, 12.5, 1e-9);
    EXPECT_EQ(linked.Type, HRMarkerType_Linked);
    EXPECT_STREQ(linked.Name.text(), "Linked");
    EXPECT_STREQ(linked.Compo.text(), compo()->Name.text());
    EXPECT_STREQ(linked.Seg.text(), seg->Name.text());
    EXPECT_STREQ(linked.Cp.text(), cp);
    EXPECT_EQ(timed.Type, HRMarkerType_TimeList);
    EXPECT_STREQ(timed.RefName.text(), "creep");
    EXPECT_EQ(face.Type, HRMarkerType_JointFace);
    EXPECT_STREQ(face.Name.text(), "Face->End");
    // The steps chose only the component and the segment, so both settings stay at their initial
    // 0.
    EXPECT_EQ(face.StEn, 0);
    EXPECT_EQ(face.RefSys, 0);

    // The control area's follow-up: the new links all find their targets.
    data().updateMarkerLinks();
    // The free marker has no target to find and counts as valid too.
    for (int i = first; i < first + 4; ++i)
        EXPECT_EQ(markers.at(i)->Valid, 1) << i;
    // The two stages are those given to creep in SetUp.
    EXPECT_EQ(timed.Stages.size(), 2u);
    EXPECT_FALSE(linked.Stages.empty());

    const std::string saved = save("markers1.hrb");
    ASSERT_TRUE(m_frame->openProject(saved));
    // A second save after reopening must give the same bytes, so nothing in the markers is lost or
    // altered by reading them.
    EXPECT_EQ(fileBytes(save("markers2.hrb")), fileBytes(saved));
    ASSERT_EQ(data().Markers.count(), first + 4);
    EXPECT_STREQ(data().Markers.at(first + 1)->linkText().text(), linked.linkText().text());
}

TEST_F(HRMarkerDialogTest, BadNamesKeepTheDialogOpenAndCancelLeavesTheMarkers) {
    const std::string before = save("before.hrb");
    const int first = data().Markers.count();
    AiPromptScript script(hrFailOnPrompt);
    // Three new rows and one message: the two faulty names are reported together, not one by one.
    script.answerNumber(first + 3).answer(AiPrompt_Message, 5100);
    EXPECT_EQ(run({hrPress(HRMarker_Resize),
                   [&](wxDialog& d) {
                       HrvMarkerGrid* grid = markerGridOf(d);
                       // New rows: white links, the grey's colour text and background.
                       EXPECT_EQ(cell(grid, first, HRMarkerCol_Colour), "7D 7D 7D");
                       // 7D in hexadecimal is 125, so the text and the background state the same
                       // grey.
                       EXPECT_EQ(background(grid, first, HRMarkerCol_Colour), (std::vector<int>{125, 125, 125}));
                       EXPECT_EQ(background(grid, first, HRMarkerCol_Link), (std::vector<int>{255, 255, 255}));
                       grid->SetCellValue(first, HRMarkerCol_Name, "Same");
                       // The trailing blank makes the texts differ, yet they clash: names are
                       // compared after trimming.
                       grid->SetCellValue(first + 1, HRMarkerCol_Name, "Same ");
                       // A link without a target is red, and accepted.
                       grid->SetCellValue(first + 1, HRMarkerCol_Link, "nowhere=>S1=>P1");
                       grid->dataChanged();
                       EXPECT_EQ(background(grid, first + 1, HRMarkerCol_Link), (std::vector<int>{255, 150, 150}));
                   },
                   hrPress(wxID_OK),
                   // Refused: the dialog is still there and the table kept.
                   [&](wxDialog& d) { EXPECT_EQ(cell(markerGridOf(d), first + 1, HRMarkerCol_Name), "Same "); },
                   hrPress(wxID_CANCEL)}),
              wxID_CANCEL);
    EXPECT_EQ(script.remaining(), 0);
    // The two captions are the row count asked by Resize and the message about the names, which is
    // therefore the tail. The red link adds no prompt.
    ASSERT_EQ(script.captions().count(-1), 2);
    EXPECT_STREQ(script.captions().tail->text.text(), "Invalid marker names");
    AIString expected;
    // Items are numbered from 1. With 2 markers beforehand the new rows have the indices 2, 3 and
    // 4; the repeated name is reported as item 4, the unnamed row as item 5, and the first Same
    // not at all.
    expected.appendFormat("Item %d name Same is ambigous\nItem %d has empty name\n", first + 2, first + 3);
    EXPECT_NE(std::string(script.shown().tail->text.text()).find(expected.text()), std::string::npos)
        << script.shown().tail->text.text();
    // The count is that of before the run, although the grid had been enlarged: Cancel drops the
    // rows along with their texts.
    EXPECT_EQ(data().Markers.count(), first);
    EXPECT_EQ(fileBytes(save("after.hrb")), fileBytes(before));
}

TEST_F(HRMarkerDialogTest, LinkChoosersRefuseMissingTargetsAndColourCancelKeepsTheCell) {
    // Removes the item that SetUp added, so that the time list entry has nothing to offer.
    data().TimeList.clear();
    // No assemble component named: a single component is still taken.
    data().CompoAssemble.clear();
    const HRSegment* seg = middleSegment();
    AiPromptScript script(hrFailOnPrompt);
    // Time list: no item to choose. Joint face with a surface system on a face without one: refused.
    script.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
    script.answer(AiPrompt_Colour, 5101);
    // The joint face refusal depends on the sample: it is expected only while the surface system
    // at end 1 is incomplete. The steps below report it if that ever changes.
    const bool endComplete = seg->isTopoHintComplete(1);
    EXPECT_EQ(run({[&](wxDialog& d) {
                       HrvMarkerGrid* grid = markerGridOf(d);
                       grid->setSize(1, -1, true);
                       // A marker text that no chooser would produce; if it is still there later,
                       // the refused and cancelled links wrote nothing.
                       grid->SetCellValue(0, HRMarkerCol_Link, "kept");
                       grid->SetCellValue(0, HRMarkerCol_Colour, "10 20 30");
                       grid->dataChanged();
                   },
                   linkFromMenu(0, HRMarkerMenu_LinkTimeList, {}),
                   [&](wxDialog& d) { EXPECT_EQ(cell(markerGridOf(d), 0, HRMarkerCol_Link), "kept"); },
                   linkFromMenu(0, HRMarkerMenu_LinkCp,
                                {[&](wxDialog& link) {
                                     // Nothing chosen yet: only with one component is the component filled in and
                                     // fixed.
                                     const bool single = data().componentCount() == 1;
                                     EXPECT_EQ(link.FindWindow(HRMarkerLink_Component)->IsEnabled(), !single);
                                     // The segment can be chosen only once the component is known,
                                     // which is the case from the start when there is just one.
                                     EXPECT_EQ(link.FindWindow(HRMarkerLink_Segment)->IsEnabled(), single);
                                     if (single)
                                         EXPECT_EQ(static_cast<HrvMarkerLinkCpDialog&>(link)
                                                       .findLabelCtrl("LinCompo_Name")
                                                       ->GetValue(),
                                                   compo()->Name.text());
                                     // Without a segment there are no control points to choose
                                     // from, whatever the number of components.
                                     EXPECT_FALSE(link.FindWindow(HRMarkerLink_ControlPoint)->IsEnabled());
                                 },
                                 hrPress(wxID_OK), hrPress(wxID_CANCEL)}),
                   linkFromMenu(0, HRMarkerMenu_LinkJointFace,
                                {[&](wxDialog& link) {
                                     auto& dialog = static_cast<HrvMarkerLinkJointFaceDialog&>(link);
                                     // With several components the field starts empty and has to
                                     // be filled before the segment; with one it is already set.
                                     if (data().componentCount() > 1)
                                         guiTest::setText(dialog.findLabelCtrl("LinCompo_Name"), compo()->Name.text());
                                     guiTest::setText(dialog.findLabelCtrl("LinkSeg_Name"), seg->Name.text());
                                     // Selects the same end that isTopoHintComplete(1) was asked
                                     // about, and then asks for the surface system there.
                                     guiTest::selectComboItem(dialog.findComboBoxCtrl("segPos"), 1);
                                     guiTest::clickCheckBox(dialog.findCheckCtrl("surfSys"));
                                 },
                                 hrPress(wxID_OK),
                                 [&](wxDialog& link) {
                                     if (!endComplete)
                                         return; // refused and still open
                                     ADD_FAILURE() << "the sample's segment has a surface system at its end";
                                 },
                                 hrPress(wxID_CANCEL)}),
                   [&](wxDialog& d) {
                       HrvMarkerGrid* grid = markerGridOf(d);
                       EXPECT_EQ(cell(grid, 0, HRMarkerCol_Link), "kept");
                       guiTest::clickGridCell(grid, 0, HRMarkerCol_Colour);
                       EXPECT_EQ(cell(grid, 0, HRMarkerCol_Colour), "10 20 30");
                       // The cell text is hexadecimal: 10, 20 and 30 stand for 16, 32 and 48. The
                       // cancelled colour prompt left both text and background alone.
                       EXPECT_EQ(background(grid, 0, HRMarkerCol_Colour), (std::vector<int>{16, 32, 48}));
                   },
                   hrPress(wxID_CANCEL)}),
              wxID_CANCEL);
    EXPECT_EQ(script.remaining(), 0);
    std::vector<std::string> captions;
    for (const AIStringListItem* i = script.captions().first(); i; i = i->next)
        captions.push_back(i->text.text());
    // The sequence ties the prompts to their steps: no time item, the control point dialog without
    // a choice, the joint face without a surface system, then the colour.
    EXPECT_EQ(captions, (std::vector<std::string>{"Attention", "Invalid data!", "Invalid data!", "Colour"}));
}

TEST_F(HRMarkerDialogTest, StagesShowTheMarkersPositionOrItsLinkedPointInEveryState) {
    // Brings the segment into a further state, so that the linked marker has more than one
    // position to show.
    bringToSettingOut();
    addLinkedMarker();
    HRMarker free;
    free.Name = "F";
    free.Pos.set(1.0, 2.0, 3.0);
    data().Markers.append(free);
    // Looked up after the append, which may move the markers in memory; the pointer is also used
    // for index arithmetic below.
    const HRMarker* lm = data().Markers.find("LM");
    const HRSegment* seg = compo()->segment(compo()->findSegment(lm->Seg.text()));
    AIString shown;
    EXPECT_EQ(run({[&](wxDialog& d) {
                       guiTest::driveModal(
                           {[&](wxDialog& s) {
                                auto& stages = static_cast<HrvMarkerShowStagesDialog&>(s);
                                // Starts on the first marker.
                                EXPECT_STREQ(static_cast<HrvMarkerDialog&>(d).stagesMarkerName().text(),
                                             data().Markers.at(0)->Name.text());
                                // The distance to the first marker gives the index, which works
                                // because the markers lie next to each other in the array.
                                const int lmIndex = static_cast<int>(lm - data().Markers.at(0));
                                stages.listBox()->SetSelection(lmIndex);
                                // SetSelection on a list box sends no event, so the handler is
                                // called directly; otherwise the grid would keep showing the first
                                // marker.
                                stages.itemSelected(lmIndex);
                                // One row for each state of the linked segment. The ASSERT keeps
                                // the loop from reading rows that do not exist.
                                ASSERT_EQ(stages.grid()->GetNumberRows(), seg->stateCount());
                                for (int i = 0; i < seg->stateCount(); ++i) {
                                    const HRSegState* st = seg->stateAt(i);
                                    EXPECT_EQ(cell(stages.grid(), i, 0), st->StateName.text());
                                    const AiPoint3D p = getGridPointCells(stages.grid(), i, 1, data().Settings, false);
                                    // The expected position is the state's own point, looked up by
                                    // name, since the same point lies elsewhere in another state.
                                    EXPECT_NEAR(cpDistance(p, st->findPoint(lm->Cp.text())->Pos), 0.0, 1e-3);
                                }
                                const int fIndex = data().Markers.count() - 1;
                                stages.itemSelected(fIndex);
                                // A marker without a link has one position for all states, so
                                // there is a single row and its state name is blank.
                                ASSERT_EQ(stages.grid()->GetNumberRows(), 1);
                                EXPECT_EQ(cell(stages.grid(), 0, 0), "");
                                const AiPoint3D p = getGridPointCells(stages.grid(), 0, 1, data().Settings, false);
                                EXPECT_NEAR(cpDistance(p, AiPoint3D(1.0, 2.0, 3.0)), 0.0, 1e-3);
                            },
                            hrPress(wxID_CANCEL)},
                           [&]() { guiTest::pressButton(&d, HRMarker_ShowStages); });
                       // Copied while the dialog still exists; run() destroys it before the check
                       // at the end.
                       shown = static_cast<HrvMarkerDialog&>(d).stagesMarkerName();
                   },
                   hrPress(wxID_CANCEL)}),
              wxID_CANCEL);
    // The dialog remembers the marker shown last.
    EXPECT_STREQ(shown.text(), "F");
}

namespace {

// An engine that records: keeps the table actions it is given.
class RecordingEngine : public DummyTestEngIFA {
public:
    // Types and keys grow together, but a name is added only when a table comes along, so the
    // lists can differ in length. The name is read from row 0, so a table passed here needs at
    // least one row.
    void miscAction(int type, const char* key, const char* data, const AiGTETable* table) override {
        types.push_back(type);
        keys.push_back(key);
        if (table)
            names.push_back(table->cell(0, HRMarkerCol_Name).text());
    }
    // Reports recording all the time; this is the condition under which OK is expected to hand
    // over its table.
    bool isRecording() override { return true; }
    std::vector<int> types;
    std::vector<std::string> keys;
    std::vector<std::string> names;
};

} // namespace

TEST_F(HRMarkerDialogTest, OkRecordsTheTableWhileTheEngineRecords) {
    RecordingEngine engine;
    // The settings hold a plain pointer and the engine here is local, so the former one is kept
    // and put back before the test returns.
    GuiRelTestEngIFA* kept = data().Settings.RelTestEngine;
    data().Settings.RelTestEngine = &engine;
    // Starts from an empty list, so that the single row R is the whole table that gets recorded.
    data().Markers.clear();
    auto oneRow = [](wxDialog& d) {
        markerGridOf(d)->setSize(1, -1, true);
        markerGridOf(d)->SetCellValue(0, HRMarkerCol_Name, "R");
    };
    // EXPECT and not ASSERT up to the restore: an early return would leave the settings pointing
    // to a destroyed engine.
    EXPECT_EQ(run({oneRow, hrPress(wxID_CANCEL)}), wxID_CANCEL);
    EXPECT_TRUE(engine.types.empty());
    // The new dialog knows nothing of the cancelled row, so the same step fills it again. Only
    // this run may leave an entry.
    EXPECT_EQ(run({oneRow, hrPress(wxID_OK)}), wxID_OK);
    data().Settings.RelTestEngine = kept;
    EXPECT_EQ(engine.types, (std::vector<int>{3}));
    EXPECT_EQ(engine.keys, (std::vector<std::string>{"unnamed"}));
    // Row 0 of the recorded table holds the name typed in the dialog, so what is recorded is the
    // edited table and not the cleared marker list.
    EXPECT_EQ(engine.names, (std::vector<std::string>{"R"}));
}
