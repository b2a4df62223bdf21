/*
 * Drives the alignment tab the way the program does and checks what a user sees: texts, colours,
 * offered choices, visible sections, grids and the matching print-sheet tables. Apart from the
 * last test, which builds section titles in a bare frame, the tests create a Pane, change its
 * project's model, and then let the tab prepare itself for a segment. Model changes have to come
 * before that call, because the tab fills its widgets and its own copies of the alignment from the
 * model there. Results are read back through the tab's accessors and compared with literals or
 * with coordinates recomputed from the model.
 */
#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "align/cy_setaligntab.h"
#include "align/tests/cy_setalign_fixture.h"
#include "gui_harness.h"
#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "setup/cy_gridvec3.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

TEST(SetAlignTab, ShortLineBaseSegmentShowsItsMouldBulkheadAndPoints) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "SL";
    seg->m_surveName = "ST30";
    seg->m_jointBHName = "JB1";
    // The first two names are the points of the rotation pair and the third is the translation
    // point, as the result texts below confirm. The mould, survey and joint bulkhead names must
    // already be set, since the labels and the preselected bulkhead come from them.
    p.prepare(seg, byCp("P1", "P2", "P1"));

    EXPECT_EQ(p.tab->infoText()->GetValue().ToStdString(),
              "Bridge 'B1'\nSet alignments of segment 'S1' index 1, station 3.000 to 6.000\n"
              "Bulkhead is at station 3.000\nConsider Precamber: No\n");
    // The segment runs from 3.000 to 6.000 with its bulkhead at 3.000, so the joint is the other
    // end, 6.000.
    EXPECT_DOUBLE_EQ(p.tab->jointStation(), 6.0);
    EXPECT_EQ(p.label("CY_InputInfoName"), "[m] / Absolute");
    EXPECT_EQ(p.label("CY_MouldName"), "Mould: 'SL' Survey: 'ST30'");

    // P1 (y -2, z -0.3) and P2 (y 2, z 0.1) at the bulkhead.
    EXPECT_EQ(p.tab->rotResult()->GetValue().ToStdString(),
              "ByCp -  CP1 [Sub 1 Name P1 Align Start] - CP2 [Sub 1 Name P2 Align Start], Rotation by 5.711 Deg");
    // From P1 to P2 the height rises by 0.1 - (-0.3) = 0.4 over a width of 2 - (-2) = 4, and
    // atan(0.4 / 4) = 5.711 degrees. Green is the background of a valid result.
    EXPECT_TRUE(sameColour(p.tab->rotResult()->GetBackgroundColour(), wxColour(150, 255, 150)));
    EXPECT_EQ(p.tab->transResult()->GetValue().ToStdString(),
              "ByCp - CP [Sub 1 Name P1 Align Start], Translation by y -2.000 z -0.300");
    // The mask refers to points by name, the alignment by index. P1 and P2 are the first two
    // points, so they become 0 and 1, while the mask keeps its names.
    EXPECT_EQ(p.tab->segAlign().m_cpInd1, 0);
    EXPECT_EQ(p.tab->segAlign().m_cpInd2, 1);
    EXPECT_EQ(p.tab->mask().m_names[1], "P2");
    EXPECT_EQ(p.tab->jointResult()->GetValue().ToStdString(), "Unused");

    EXPECT_TRUE(p.shown(SetAlignTab::Section_Opposite));
    EXPECT_TRUE(p.shown(SetAlignTab::Section_JointBHRow));
    EXPECT_TRUE(p.shown(SetAlignTab::Section_MouldCps));
    EXPECT_TRUE(p.shown(SetAlignTab::Section_MatchCast));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_LongLineBH));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_Conjugate));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_GlobPoints));
    EXPECT_EQ(p.tab->oppositeTitle()->GetLabel().ToStdString(), "Opposite bulk head position (joint)");
    AiComboBoxCtrl* bh = p.tab->findComboBoxCtrl("FitOppBulkCombo");
    // The stored joint bulkhead name picks the entry out of the four offered, and the choice stays
    // open to the user, unlike the long-line case in the next test.
    EXPECT_EQ(bh->getItemCount(), 4);
    EXPECT_EQ(std::string(bh->getSelectedText().text()), "JB1");
    EXPECT_TRUE(bh->IsEnabled());

    // Only the points at the bulkhead are offered.
    AiComboBoxCtrl* cp1 = p.tab->findComboBoxCtrl("HAComboItCp1");
    EXPECT_EQ(cp1->getItemCount(), 2);
    EXPECT_TRUE(cp1->IsEnabled());

    // The last joint bulkhead of the name counts.
    EXPECT_EQ(column(p.tab->oppositeBHGrid(), 0), (std::vector<std::string>{"J1", "J2"}));
    EXPECT_EQ(p.tab->jointBHCps().count(), 2);
    EXPECT_EQ(sheetColumn(p.tab->m_sheetJointBH, 1), (std::vector<std::string>{"J1", "J2"}));

    // Mould points in the station's frame.
    const CYCastYardData& yard = p.project.model.m_castYard;
    // The expected cells are recomputed instead of typed in: M1 is given in the mould's bulkhead
    // system, goes to global coordinates and from there into the survey station's system. Units
    // and decimals are then applied by pointCells, so the check follows the project settings.
    const AiPoint3D m1 =
        cpGlobalToLocal(cpLocalToGlobal(AiPoint3D(0.5, -1.0, 0.2), yard.m_moulds.first()->item.m_bhSys),
                        yard.m_surveyStations.first()->item.m_sys);
    const std::vector<std::string> expected = pointCells(m1, p.project.model.m_settings);
    EXPECT_EQ(column(p.tab->mouldCpGrid(), 0), (std::vector<std::string>{"M1", "M2"}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(cell(p.tab->mouldCpGrid(), 0, 1 + k), expected[k]);
    EXPECT_EQ(p.tab->m_sheetMouldCps.cellText(0, 3), AIString(expected[0].c_str()));

    // Every control point lands in exactly one match-cast sheet table, numbered once in grid order.
    wxGrid* grid = p.tab->matchCastCpGrid();
    // An assertion that stops the test, because the loop below uses the sheet numbers as row
    // indices into this grid.
    ASSERT_EQ(grid->GetNumberRows(), 8);
    EXPECT_EQ(sheetColumn(p.tab->m_sheetMcBulkhead, 1), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(sheetColumn(p.tab->m_sheetMcJoint, 1), (std::vector<std::string>{"P7", "P8"}));
    // Eight distinct numbers with a smallest of 1 and a largest of 8 can only be 1 to 8 without a
    // gap. With two points at the bulkhead and two at the joint, the remaining four, P3 to P6,
    // have to be in the middle table.
    std::set<int> numbers;
    for (const AiTextTable* table : {&p.tab->m_sheetMcBulkhead, &p.tab->m_sheetMcMid, &p.tab->m_sheetMcJoint})
        for (int r = 0; r < table->rowCount(); ++r) {
            // The printed number is the grid row plus one, so number 3 must carry the name and
            // first coordinate of grid row 2. This ties the three sheet tables to the single grid
            // on screen.
            const int n = std::atoi(table->cellText(r, 0).text());
            EXPECT_TRUE(numbers.insert(n).second) << n;
            EXPECT_EQ(cell(grid, n - 1, 2), table->cellText(r, 1).text());
            EXPECT_EQ(cell(grid, n - 1, 5), table->cellText(r, 3).text());
        }
    EXPECT_EQ(numbers.size(), 8u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 8);
    EXPECT_EQ(column(grid, 0)[0], "1");
    // Points are listed by sub-segment, and within each one the start pair comes before the end
    // pair: P1 to P4, then P5 to P8.
    EXPECT_EQ(column(grid, 4),
              (std::vector<std::string>{"Start", "Start", "End", "End", "Start", "Start", "End", "End"}));
    guiTest::saveScreenshot(p.window, "lumvar_align_shortline.png");
}

// Here the opposite side is the secondary bulkhead of the long-line mould itself. There is nothing
// to choose, so the combo box holds that single entry and is disabled, the mould button is
// disabled too, and the mould points move to the long-line section under another title.
TEST(SetAlignTab, LongLineFirstSegmentIsCastAgainstTheSecondaryBulkhead) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "LL MouldOrigin";
    seg->m_surveName = "ST30";
    p.prepare(seg, byCp("P1", "P2", "P1"));

    EXPECT_EQ(p.label("CY_MouldName"), "Mould: 'LL MouldOrigin' Survey: 'ST30' longline casting (with sec.BH)");
    EXPECT_TRUE(p.tab->longLineBH());
    EXPECT_TRUE(p.tab->longLineSecBH());
    AiComboBoxCtrl* bh = p.tab->findComboBoxCtrl("FitOppBulkCombo");
    EXPECT_EQ(bh->getItemCount(), 1);
    EXPECT_EQ(std::string(bh->getSelectedText().text()), "LL MouldOrigin: SecBH");
    EXPECT_FALSE(bh->IsEnabled());
    EXPECT_FALSE(p.tab->FindWindow(SetAlignTab_SetMould)->IsEnabled());
    EXPECT_TRUE(p.shown(SetAlignTab::Section_LongLineBH));
    EXPECT_TRUE(p.shown(SetAlignTab::Section_Opposite));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_JointBHRow));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_MouldCps));
    EXPECT_EQ(p.tab->oppositeTitle()->GetLabel().ToStdString(), "Mould control points");
    // A long-line segment without conjugate keeps its stored alignment: nothing active.
    EXPECT_EQ(p.tab->segAlign().m_hzAlActive, 0);

    // The long-line points in the station's frame of the long-line bulkhead system.
    const CYCastYardData& yard = p.project.model.m_castYard;
    // The long-line bulkhead system depends on the mould, the segment and the joint alignment, so
    // it is computed from the tab's own working copies. Expressed relative to the survey station,
    // it takes a mould point straight to the coordinates shown in the grid.
    CPLocSystem3D S;
    ASSERT_TRUE(
        cyLongLineBulkheadSystem(S, cyFindMouldRef("LL MouldOrigin", yard), p.tab->segCopy(), p.tab->jointAlign()));
    const CPLocSystem3D inSurvey = cpRelativeSystem(S, yard.m_surveyStations.first()->item.m_sys);
    const std::vector<std::string> expected =
        pointCells(cpLocalToGlobal(AiPoint3D(0.3, -1.0, 0.2), inSurvey), p.project.model.m_settings);
    wxGrid* grid = p.tab->longLineBHGrid();
    EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"LM1", "LM2", "LM3"}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(cell(grid, 0, 1 + k), expected[k]);
    EXPECT_EQ(sheetColumn(p.tab->m_sheetLongLineBH, 1), (std::vector<std::string>{"LM1", "LM2", "LM3"}));
    EXPECT_EQ(column(p.tab->oppositeBHGrid(), 0), (std::vector<std::string>{"SB1", "SB2"}));
    guiTest::saveScreenshot(p.window, "lumvar_align_longline.png");
}

TEST(SetAlignTab, ConjugateSegmentListsItsPointsByJoint) {
    Pane p;
    FinSegment* seg = p.project.built;
    seg->m_mouldName = "SL";
    p.prepare(seg, byCp("P1", "P2", "P1"));

    EXPECT_TRUE(p.shown(SetAlignTab::Section_Conjugate));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_Opposite));
    EXPECT_EQ(p.tab->conjugateNote()->GetLabel().ToStdString(), "");
    EXPECT_NE(p.tab->infoText()->GetValue().Find("Conjugate segment 'S1c' has index 1, station 3.000 to 6.000\n"),
              wxNOT_FOUND);
    // The segment's own records set the expected count. Requiring at least one keeps the
    // comparisons below from passing on empty tables.
    const int records = seg->m_cpPosPreSegAll.count();
    ASSERT_GT(records, 0);
    EXPECT_EQ(p.tab->conjugateCpGrid()->GetNumberRows(), records);
    // The four sheet tables together must hold as many rows as there are records, so a point that
    // is dropped or listed in two tables shows up as a wrong sum.
    int rows = 0;
    for (const AiTextTable* table :
         {&p.tab->m_sheetConjJoint, &p.tab->m_sheetConjMid, &p.tab->m_sheetConjEnd, &p.tab->m_sheetConjAdd})
        rows += table->rowCount();
    EXPECT_EQ(rows, records);
    // The pre-segment's start face meets this segment's end joint.
    ASSERT_GT(p.tab->m_sheetConjJoint.rowCount(), 0);
    for (int r = 0; r < p.tab->m_sheetConjJoint.rowCount(); ++r)
        EXPECT_STREQ(p.tab->m_sheetConjJoint.cellText(r, 2).text(), "3.000");
    EXPECT_EQ(sheetColumn(p.tab->m_sheetConjEnd, 2), std::vector<std::string>(2, "6.000"));
}

// The same segment is prepared twice with its mould on the occupied list, and just the flag
// differs. Without the flag the tab behaves as if no mould were set: the label reads Local, the
// survey button is disabled and the survey name falls back to the casting yard although ST30 is
// stored. With the flag both stored names are used.
TEST(SetAlignTab, OccupiedMouldOnlyForTheUser) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "SL";
    seg->m_surveName = "ST30";
    AIStringList occupied;
    occupied.append("SL", 0);
    p.prepare(seg, CYAlignMask(), false, occupied);
    EXPECT_EQ(p.label("CY_MouldName"), "Local");
    EXPECT_FALSE(p.tab->hasMould());
    EXPECT_FALSE(p.shown(SetAlignTab::Section_MouldCps));
    EXPECT_FALSE(p.tab->FindWindow(SetAlignTab_SetSurvey)->IsEnabled());
    EXPECT_EQ(p.tab->yardRefs().m_surveName, "Casting Yard");

    p.prepare(seg, CYAlignMask(), true, occupied);
    EXPECT_EQ(p.label("CY_MouldName"), "Mould: 'SL' Survey: 'ST30'");
    EXPECT_TRUE(p.tab->FindWindow(SetAlignTab_SetSurvey)->IsEnabled());
}

TEST(SetAlignTab, MillimetresConvertCoordinatesNotStations) {
    Pane p;
    p.project.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    p.project.model.m_settings.NumberOfDigits = 2;
    FinSegment* seg = p.project.first;
    // The third point of the first sub-segment is P3, which appears in grid row 2.
    ControlPoint3D& cp = seg->sub(0).m_cps.first()->next->next->item;
    cp.m_posLocal2 = AiPoint3D(1.5, 0.0, -0.25);
    // With millimetres and two decimals the coordinates 1.5 and -0.25 become 1500.00 and -250.00,
    // whereas station 4.5 stays in metres as 4.50.
    cp.m_station = 4.5;
    p.prepare(seg, CYAlignMask());
    wxGrid* grid = p.tab->matchCastCpGrid();
    EXPECT_EQ(cell(grid, 2, 2), "P3");
    EXPECT_EQ(cell(grid, 2, 3), "4.50");
    EXPECT_EQ(cell(grid, 2, 5), "1500.00");
    EXPECT_EQ(cell(grid, 2, 6), "0.00");
    EXPECT_EQ(cell(grid, 2, 7), "-250.00");
    EXPECT_EQ(p.label("CY_InputInfoName"), "[mm] / Absolute");
}

TEST(SetAlignTab, OppositeBulkheadByName) {
    Pane p;
    FinSegment* seg = p.project.first;
    struct Case {
        const char* name;
        const char* info;
        bool coordinates;
    } cases[] = {{"Primitive", "Position", true}, {"", "Position", true}, {"Nope", "Invalid Joint-Bulkhead", false}};
    // The unknown name has to stay last, because the joint alignment status checked after the loop
    // belongs to the final pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seg->m_jointBHName = c.name;
        // Set again in each pass, so that every case starts with a rotating joint alignment on a
        // segment already in the aligned state, where the stored alignment applies.
        seg->m_jointBHAlign.m_rotType = CYJointBHRotType_Rotate;
        seg->setState(FinSegState_AlignMould);
        p.prepare(seg, CYAlignMask());
        wxGrid* grid = p.tab->oppositeBHGrid();
        ASSERT_EQ(grid->GetNumberRows(), 1);
        EXPECT_EQ(cell(grid, 0, 0), c.info);
        EXPECT_EQ(cell(grid, 0, 1).empty(), !c.coordinates);
        // A bulkhead without coordinates still gets its grid row with the message, but no row on
        // the printed sheet.
        EXPECT_EQ(p.tab->m_sheetJointBH.rowCount(), c.coordinates ? 1 : 0);
    }
    // A plain bulkhead switches the joint alignment off; an unknown name is an error of the evaluation.
    EXPECT_EQ(p.tab->jointAlignStatus(), CYAlignState_Error);
    seg->m_jointBHName = "Primitive";
    p.prepare(seg, CYAlignMask());
    EXPECT_EQ(p.tab->jointAlign().m_rotType, CYJointBHRotType_None);
    EXPECT_EQ(p.tab->jointResult()->GetValue().ToStdString(), "Unused");
    EXPECT_TRUE(sameColour(p.tab->jointResult()->GetBackgroundColour(), wxColour(180, 180, 180)));
}

TEST(SetAlignTab, StoredAlignmentOrMaskByState) {
    Pane p;
    FinSegment* seg = p.project.up;
    // Up-cast: the last sub-segment's end points come first and lie at the bulkhead.
    p.prepare(seg, byCp("P8", "P7", "P7"));
    // The grid starts with P7 and P8 here, so P8 resolves to index 1 and P7 to 0. An index
    // therefore follows the casting direction and not the order in which the model stores the
    // points.
    EXPECT_EQ(p.tab->segAlign().m_cpInd1, 1);
    EXPECT_EQ(p.tab->segAlign().m_cpInd2, 0);
    wxGrid* grid = p.tab->matchCastCpGrid();
    EXPECT_EQ(cell(grid, 0, 1), "2");
    EXPECT_EQ(cell(grid, 0, 2), "P7");
    EXPECT_EQ(cell(grid, 0, 4), "End");
    EXPECT_EQ(cell(grid, 7, 2), "P2");

    // Already aligned: the stored alignment, not the mask.
    seg->setState(FinSegState_AlignMould);
    // Starting from a default alignment leaves the translation inactive. The stored indices 0 and
    // 1 are the reverse of what the mask would give, so the first index alone tells which source
    // was used.
    seg->m_segAlignment = CYSegAlignment();
    seg->m_segAlignment.m_hzAlActive = CYBHPlaneMode_ByCp;
    seg->m_segAlignment.m_cpInd1 = 0;
    seg->m_segAlignment.m_cpInd2 = 1;
    p.prepare(seg, byCp("P8", "P7", "P7"));
    EXPECT_EQ(p.tab->segAlign().m_cpInd1, 0);
    EXPECT_EQ(p.tab->segAlign().m_trAlActive, 0);
    EXPECT_EQ(p.tab->transResult()->GetValue().ToStdString(), "Inactive");
    EXPECT_FALSE(p.tab->findComboBoxCtrl("HAComboItTra")->IsEnabled());
}

// The translation point is picked from the points marked as lying at the bulkhead. With that
// marker removed the combo box is empty, the index becomes -1, and both rotation and translation
// report an error instead of using some other point.
TEST(SetAlignTab, WithoutBulkheadPointsByCpTranslationIsInvalid) {
    Pane p;
    FinSegment* seg = p.project.first;
    for (int i = 0; i < seg->countSub(); ++i)
        for (ControlPoint3D& cp : seg->sub(i).m_cps)
            if (cp.m_jointMarker == CYJointMarker_Joint2)
                cp.m_jointMarker = CYJointMarker_None;
    p.prepare(seg, byCp("P1", "P2", "P1"));
    EXPECT_EQ(p.tab->findComboBoxCtrl("HAComboItTra")->getItemCount(), 0);
    EXPECT_EQ(p.tab->segAlign().m_cpInd, -1);
    EXPECT_EQ(p.tab->transStatus(), CYAlignState_Error);
    EXPECT_EQ(p.tab->transResult()->GetValue().ToStdString(), "Error by invalid data! ByCp - Undefined");
    EXPECT_EQ(p.tab->rotStatus(), CYAlignState_Error);
    EXPECT_TRUE(sameColour(p.tab->transResult()->GetBackgroundColour(), wxColour(255, 150, 150)));
}

TEST(SetAlignTab, PrecamberLinesInTheInformation) {
    Pane p;
    FinSegment* seg = p.project.first;
    p.project.bridge->m_considerPreCamber = 1;
    p.prepare(seg, CYAlignMask());
    // Precamber is switched on while the bridge's segment information holds no sub-segment data
    // yet, which gives the error line after the Yes line.
    EXPECT_NE(p.tab->infoText()->GetValue().Find("Consider Precamber: Yes\nConsider Precamber: Error!\n"), wxNOT_FOUND);

    // The start offsets belong to the sub-segment and show up at station 3.000, while the end
    // rotation belongs to the segment information and shows up at 6.000. Giving each end a
    // different kind of value makes a mix-up of the two visible.
    BridgeSegInfo& info = p.project.bridge->m_segInfos.first()->item;
    info.allocSubSegments(1);
    info.sub(0).m_precamberSt = AiPoint3D(0.001, 0.002, 0.003);
    info.m_preCamAlfDegEn = 1.5;
    p.prepare(seg, CYAlignMask());
    EXPECT_NE(p.tab->infoText()->GetValue().Find("Consider Precamber: Yes\n"
                                                 "Precamber at station 3.000 XYZ: 0.001 | 0.002 | 0.003 Rotation alf "
                                                 "(Deg), locY, locZ: 0.000 | 0.000 | 0.000\n"
                                                 "Precamber at station 6.000 XYZ: 0.000 | 0.000 | 0.000 Rotation alf "
                                                 "(Deg), locY, locZ: 1.500 | 0.000 | 0.000\n"),
              wxNOT_FOUND);
}

TEST(SetAlignTab, IdleAfterResetAndForAnInvalidBridge) {
    Pane p;
    FinSegment* seg = p.project.first;
    // Called directly because the bridge is null. The tab reports it in the information text and
    // takes no segment.
    p.tab->prepareForSegment(nullptr, seg, AIStringList(), CYAlignMask(), false);
    EXPECT_EQ(p.tab->infoText()->GetValue().ToStdString(), "Invalid Bridge!!\n");
    EXPECT_EQ(p.tab->segment(), nullptr);

    p.prepare(seg, CYAlignMask());
    wxGrid* grid = p.tab->matchCastCpGrid();
    ASSERT_EQ(grid->GetNumberRows(), 8);
    p.tab->reset();
    EXPECT_EQ(p.tab->segment(), nullptr);
    EXPECT_EQ(cell(grid, 0, 2), "");
    EXPECT_EQ(p.tab->m_sheetMcBulkhead.rowCount(), 0);
    // A refill after the reset must not bring the old rows back, since there is no segment to fill
    // them from.
    p.tab->refillTables();
    EXPECT_EQ(cell(grid, 0, 2), "");
    // The texts of the last segment stay.
    EXPECT_NE(p.tab->infoText()->GetValue().Find("'S1'"), wxNOT_FOUND);
}

TEST(SetAlignTab, AdditionalPointErrorsAreShownWhenWanted) {
    Pane p;
    FinSegment* seg = p.project.first;
    CpAddPoint* add = seg->m_cpAddPointAll.appendNew();
    add->m_name = "X1";
    add->m_linkName = "Nope";
    add->m_segPos = 1;
    p.prepare(seg, CYAlignMask());
    // The script has to exist before the call that raises the message, as it supplies the answer.
    // No remaining answers means the message did appear.
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, 5100);
    p.tab->syncAdditionalCps(true);
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_NE(script.shown().first(), nullptr);
    EXPECT_NE(std::string(script.shown().first()->text.text()).find("Unknown link 'Nope'"), std::string::npos);
}

TEST(SetAlignTab, SectionTitlesCanBeChanged) {
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "t");
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxStaticText* title = cyAddSectionTitle(frame, sizer, "First");
    wxStaticText* note = cyAddSectionTitleWithNote(frame, sizer, "Second");
    EXPECT_EQ(title->GetLabel().ToStdString(), "First");
    EXPECT_EQ(note->GetLabel().ToStdString(), "");
    // The note's colour is the given red adjusted for the frame's background. Equality with the
    // helper is checked first, then the minimum contrast, and finally that red still outweighs
    // green, so the adjustment has not turned it grey.
    EXPECT_TRUE(sameColour(note->GetForegroundColour(),
                           aiReadableTextColour(wxColour(250, 30, 10), frame->GetBackgroundColour())));
    EXPECT_GE(aiContrastRatio(note->GetForegroundColour(), frame->GetBackgroundColour()), kAiMinTextContrast);
    EXPECT_GT(note->GetForegroundColour().Red(), note->GetForegroundColour().Green()); // red still
    // The frame takes ownership of the sizer here, so destroying the frame releases the sizer and
    // the titles with it.
    frame->SetSizer(sizer);
    frame->Destroy();
}
