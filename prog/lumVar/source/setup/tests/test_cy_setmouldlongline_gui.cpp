/*
 * Drives the long-line mould dialog on a mould that has its own pair of bulkheads and two
 * sub-moulds, each pair with a fixed and a moving side. A test builds a mould, creates the dialog
 * with the names, settings, stations and segments of a MouldYard, and runs steps in which the
 * controls are found by name, id or page. The dialog does its work on a mould of its own, which
 * the tests read through mould() and mouldOrigin() during or after the run. Pages show the origin
 * first and the sub-moulds after it. Nested dialogs and prompts need their steps or answers set up
 * before the button that opens them is pressed.
 */
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "gui_harness.h"
#include "model/cy_gridvec3core.h"
#include "setup/cy_bhbysegment.h"
#include "setup/cy_longlinefixmovtab.h"
#include "setup/cy_mouldpointgrid.h"
#include "setup/cy_setmouldlongline.h"
#include "setup/tests/cy_mouldsetup_testkit.h"

#include <wx/notebook.h>

#include <string>

namespace {

// Steps receive the plain wxDialog. The cast is unchecked, so this holds only for steps that run
// on the long-line dialog itself, not for those of a nested one.
CYSetMouldLongLine& llDialog(wxDialog& d) {
    return static_cast<CYSetMouldLongLine&>(d);
}

// Adds three points that are not on one line and therefore define a plane without any restriction.
// They are numbered from 1, so the prefix "SF" gives SF1, SF2 and SF3.
void addPlane(NamedPointList& points, const char* prefix) {
    const AiPoint3D at[3] = {AiPoint3D(0.1, -1.3, 0.35), AiPoint3D(0.2, 1.7, 0.3), AiPoint3D(0.15, 0.1, -1.1)};
    for (int i = 0; i < 3; ++i) {
        AIString name;
        name.appendFormat("%s%d", prefix, i + 1);
        points.append(name, at[i]);
    }
}

// Two points 1 m apart: a plane only when the side is held upright.
void twoPoints(NamedPointList& points) {
    // Whatever plane the side had before must go, or the two new points would just add to it.
    points.clear();
    points.append("T1", AiPoint3D(0, 0, 0));
    points.append("T2", AiPoint3D(0, 1, 0));
}

// A long-line mould with its own pair and two sub-moulds, each with three points on both sides.
CYMould longLineMould() {
    CYMould m;
    m.m_name = "LL1";
    m.m_longLineCast = CYLongLineKind_LongLine;
    // The mould's own pair is stored in the mould itself: the m_secBH members are its fixed side,
    // while m_bhSys and m_mouldPoints are its moving side. Refusals name this pair "MouldOrigin".
    m.m_secBHSys = tiltedSystem(0.5, 1.25, 0.35, 1.5);
    m.m_bhSys = tiltedSystem(60.123456789, 1.25, 0.35, -1.0);
    addPlane(m.m_secBHPoints, "F");
    addPlane(m.m_mouldPoints, "M");
    m.m_mouldPLStation = "Eye 1";
    m.m_len = 60.35;
    m.m_xMinus = 0.35;
    m.m_yPlus = 2.675;
    m.m_yMinus = 1.1;
    m.m_visibleBed = 1;
    for (const char* name : {"Sub 1", "Sub 2"}) {
        // The new element already belongs to the list, so it is filled in place through the
        // pointer.
        LLSubMould* sub = m.m_subMoulds.appendNew();
        sub->m_name = name;
        sub->m_comment = "User defined BH";
        // name[4] is the digit as a character, so its code is added: '1' is 49, which gives 69 for
        // "Sub 1" and 70 for "Sub 2", and 79 and 80 for the moving side. What matters is that the
        // systems differ, so that a mix-up of sub-moulds or sides shows.
        sub->m_fixedBHSys = tiltedSystem(20.0 + name[4], 1.0, 0.3, 0.5);
        sub->m_movngBHSys = tiltedSystem(30.0 + name[4], 1.0, 0.3, 0.5);
        addPlane(sub->m_fixedBHPoints, "SF");
        addPlane(sub->m_movngBHPoints, "SM");
    }
    return m;
}

// Builds the controls before the modal loop starts, as the steps look them up. The result is the
// id the dialog was closed with.
int runLongLineDialog(CYSetMouldLongLine& dialog, const std::vector<guiTest::Step>& steps) {
    dialog.buildLayout();
    return guiTest::runModal(dialog, steps);
}

} // namespace

// OK without an edit gives the mould back bit for bit, whatever the unit and decimals.
TEST(CYSetMouldLongLineGui, OkWithoutEditKeepsTheMould) {
    // A function that creates the dialog is passed instead of a finished one, so the helper can
    // construct it on a yard it has prepared itself. The dialog gets pointers into that yard,
    // which must outlive it.
    expectOkKeepsMould(longLineMould(), [](const CYMould& stored, MouldYard& y) {
        return std::make_unique<CYSetMouldLongLine>(guiTest::hostFrame(), "Edit Mould", stored, &y.otherNames,
                                                    &y.settings, &y.remark, true, &y.stations, &y.segments, false);
    });
}

// The first pair whose points define no plane refuses OK, named and with the hint while its side is not GlobZ.
TEST(CYSetMouldLongLineGui, WeakDefinedPoints) {
    // The message is the name of the pair and side, then this text, then the hint where it
    // applies. For a new mould that gives "MouldOrigin fixed bulkhead:" on the first line.
    const std::string kWeak = " bulkhead:\nBulkhead plane not defined by survey points.";
    const std::string kHint = "\nPerhaps use 'Restr. Sys' to fix vertical direction.";
    const struct {
        const char* what;
        // Changes the mould before the dialog sees it. A moving side with no points at all is
        // accepted, but one with two points is refused unless it is restricted.
        std::function<void(CYMould&)> prepare;
        std::string message; // empty: accepted
    } cases[] = {
        {"new mould", [](CYMould& m) { m = CYMould(), m.m_longLineCast = 1, m.m_name = "New"; },
         "MouldOrigin fixed" + kWeak + kHint},
        {"new mould, fixed side GlobZ",
         [](CYMould& m) { m = CYMould(), m.m_longLineCast = 1, m.m_name = "New", m.m_secBHFixedSys = 1; },
         "MouldOrigin fixed" + kWeak},
        {"moving side without points", [](CYMould& m) { m.m_mouldPoints.clear(); }, ""},
        {"two moving points", [](CYMould& m) { twoPoints(m.m_mouldPoints); }, "MouldOrigin moving" + kWeak + kHint},
        {"two moving points, GlobZ",
         [](CYMould& m) {
             // The same two points that the case before has refused. With the vertical given, the
             // direction between them is enough for a plane.
             twoPoints(m.m_mouldPoints);
             m.m_fixedSys = CYFixedSys_GlobZ;
         },
         ""},
        {"collinear fixed points of a sub-mould",
         [](CYMould& m) {
             // The weak side sits in the last sub-mould, so the check has to get past the origin
             // and "Sub 1" before it names this one.
             NamedPointList& p = m.m_subMoulds.last()->item.m_fixedBHPoints;
             p.clear();
             // Gives (0,0,0), (0,1,0) and (0,2,0): three points, yet on one line, so counting them
             // is not enough.
             for (int i = 0; i < 3; ++i)
                 p.append("L", AiPoint3D(0, i, 0));
         },
         "Sub 2 fixed" + kWeak + kHint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MouldYard y;
        // Built anew for each case, so no change made by one case reaches the next.
        CYMould start = longLineMould();
        c.prepare(start);
        CYSetMouldLongLine dialog(guiTest::hostFrame(), "Edit Mould", start, &y.otherNames, &y.settings, &y.remark,
                                  true, &y.stations, &y.segments, false);
        AiPromptScript script(failTest);
        // An answer is queued just where a refusal is expected, so a case that should pass has
        // none ready for a prompt.
        if (!c.message.empty())
            script.answer(AiPrompt_Message, wxID_OK);
        const int result = runLongLineDialog(dialog, {[](wxDialog& d) {
                                                 guiTest::pressButton(&d, wxID_OK);
                                                 // An accepted OK has ended the modal loop by now. A
                                                 // refused one has not, and the dialog must be
                                                 // cancelled or the run would never return. The
                                                 // result therefore tells the two outcomes apart.
                                                 if (d.IsModal())
                                                     guiTest::pressButton(&d, wxID_CANCEL);
                                             }});
        EXPECT_EQ(result, c.message.empty() ? wxID_OK : wxID_CANCEL);
        EXPECT_EQ(script.remaining(), 0);
        // An accepted case has recorded no prompt, so there is no first entry to read.
        if (!c.message.empty()) {
            EXPECT_STREQ(script.captions().first()->text.text(), "Weak Defined Points");
            EXPECT_EQ(std::string(script.shown().first()->text.text()), c.message);
        }
    }
}

// Another station refreshes every page; 2500 mm in "Length x-" stores 2.5 m; a screenshot with a sub-mould shown.
TEST(CYSetMouldLongLineGui, StationsExtentsAndPages) {
    MouldYard y;
    y.settings.TypeOfUnits = 1;
    CYSetMouldLongLine dialog(guiTest::hostFrame(), "Edit Mould", longLineMould(), &y.otherNames, &y.settings,
                              &y.remark, true, &y.stations, &y.segments, false);
    const int result = runLongLineDialog(
        dialog, {[&](wxDialog& d) {
                     CYSetMouldLongLine& s = llDialog(d);
                     // One page for the origin and one for each of the two sub-moulds.
                     ASSERT_EQ(s.pages().size(), 3u);
                     CYLongLineFixMovTab* last = s.pages().back();
                     EXPECT_EQ(s.pages().front()->findLabelCtrl("infoText")->GetValue(), "User defined BH");
                     // Row 0, column 1 is the X of the first point, here in the coordinates of
                     // "Eye 1", the station stored with the mould.
                     const wxString inEye = last->movingPointGrid()->GetCellValue(0, 1);
                     // Entry 0 is "Local", the station found in the mould after OK.
                     guiTest::selectComboItem(s.findComboBoxCtrl("Mould_SurvName"), 0);
                     // Stored positions are local ones, so under "Local" the cell must show this
                     // value as formatted with the same settings.
                     const AiPoint3D local = last->subMould()->m_movngBHPoints.first()->item.m_pos;
                     AIString x, yy, z;
                     cyFormatVec3(local, y.settings, x, yy, z);
                     EXPECT_EQ(last->movingPointGrid()->GetCellValue(0, 1), x.text()) << "the hidden page, too";
                     // Guards the check above: if both stations gave the same text, a page that
                     // was never refreshed would pass too.
                     EXPECT_NE(last->movingPointGrid()->GetCellValue(0, 1), inEye);
                     std::vector<AiDoubleTxtCtrl*> bed = ctrlsNamed<AiDoubleTxtCtrl>(s, "MouldBed");
                     // The long-line dialog shows four extents under one control name; index 2 is
                     // the one stored as m_xMinus.
                     ASSERT_EQ(bed.size(), 4u);
                     guiTest::setText(bed[2], "2500");
                     // The pages are direct children of the notebook, which the cast relies on.
                     // Selection 2 brings the second sub-mould to the front for the picture.
                     static_cast<wxNotebook*>(last->GetParent())->SetSelection(2);
                 },
                 [&](wxDialog& d) {
                     d.SetSize(aiScaledSize(700, 620));
                     d.Layout();
                     guiTest::flushEvents();
                     guiTest::saveScreenshot(&d, "lv_mould_longline.png");
                     guiTest::pressButton(&d, wxID_OK);
                 }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.mould().m_xMinus, 2.5);
    // The length was not typed, so it must still be the very same double although it was shown in
    // millimetres.
    EXPECT_EQ(dialog.mould().m_len, 60.35);
    EXPECT_STREQ(dialog.mould().m_mouldPLStation.text(), "Local");
}

// The origin's "Segment": a cast segment gives the definition and the fixed points only; "No Segment" clears the
// definition and keeps the points.
TEST(CYSetMouldLongLineGui, OriginBulkheadBySegment) {
    MouldYard y;
    const CYMould stored = longLineMould();
    CYSetMouldLongLine dialog(guiTest::hostFrame(), "Edit Mould", stored, &y.otherNames, &y.settings, &y.remark, true,
                              &y.stations, &y.segments, false);
    const int result = runLongLineDialog(
        dialog, {[&](wxDialog& d) {
            CYSetMouldLongLine& s = llDialog(d);
            // Page 1 belongs to the first sub-mould. The pointer is kept to check that the page
            // still refers to the same object after the origin has changed.
            LLSubMould* sub = s.pages()[1]->subMould();
            // Pressing "Segment" does not return until the nested dialog has closed, so the steps
            // for that dialog are handed over together with the press that opens it.
            guiTest::driveModal({[](wxDialog& bh) {
                                    CYBHBySegmentDialog& b = static_cast<CYBHBySegmentDialog&>(bh);
                                    // Entry 0 of this list is "No Segment"; entry 1 is the cast
                                    // segment Seg03_S3.
                                    guiTest::selectComboItem(b.findComboBoxCtrl("BHSegName_Name"), 1);
                                    guiTest::selectComboItem(b.findComboBoxCtrl("BHSegDirName"), 1);
                                    guiTest::pressButton(&bh, wxID_OK);
                                }},
                                [&] { guiTest::pressButton(&d, CYBHBySegmentButton_Segment); });
            EXPECT_EQ(s.pages()[1]->subMould(), sub) << "the pages keep their sub-moulds";
            EXPECT_STREQ(s.mould().m_bulkheadBySeg.m_segNameText.text(), "Seg03_S3 St: 103.5");
            EXPECT_STREQ(s.mouldOrigin().m_comment.text(), "Fixed BH CP by: Seg03_S3 St: 103.5");
            EXPECT_EQ(s.pages().front()->findLabelCtrl("infoText")->GetValue(), "Fixed BH CP by: Seg03_S3 St: 103.5");
            EXPECT_STREQ(s.mouldOrigin().m_fixedBHPoints.first()->item.m_name.text(), "A");
            EXPECT_EQ(s.pages().front()->fixedPointGrid()->GetCellValue(0, 0), "A");
            // The origin's fixed system must keep its bits: from the segment come the definition
            // and the points, not the system.
            EXPECT_TRUE(sameBytes(&s.mouldOrigin().m_fixedBHSys, &stored.m_secBHSys, sizeof(stored.m_secBHSys)));

            // A copy, not a reference, because it has to hold the points as they are before the
            // segment is taken away again.
            const NamedPointList fromSegment = s.mouldOrigin().m_fixedBHPoints;
            guiTest::driveModal({[](wxDialog& bh) {
                                    guiTest::selectComboItem(
                                        static_cast<CYBHBySegmentDialog&>(bh).findComboBoxCtrl("BHSegName_Name"), 0);
                                    guiTest::pressButton(&bh, wxID_OK);
                                }},
                                [&] { guiTest::pressButton(&d, CYBHBySegmentButton_Segment); });
            // Both the segment's name and its display text have to go, and the comment returns to
            // the user-defined one.
            EXPECT_TRUE(s.mould().m_bulkheadBySeg.m_segName.isEmpty());
            EXPECT_TRUE(s.mould().m_bulkheadBySeg.m_segNameText.isEmpty());
            EXPECT_STREQ(s.mouldOrigin().m_comment.text(), "User defined BH");
            EXPECT_TRUE(samePoints(s.mouldOrigin().m_fixedBHPoints, fromSegment));
            guiTest::pressButton(&d, wxID_OK);
        }});
    EXPECT_EQ(result, wxID_OK);
    // The change to the origin must not reach the first sub-mould, whose fixed points are compared
    // with those of the stored mould.
    EXPECT_TRUE(samePoints(dialog.mould().m_subMoulds.first()->item.m_fixedBHPoints,
                           stored.m_subMoulds.first()->item.m_fixedBHPoints));
    EXPECT_EQ(dialog.mould().m_secBHPoints.count(), 3);
    // Nor may it touch the moving side of the origin's own pair.
    EXPECT_TRUE(sameBytes(&dialog.mould().m_bhSys, &stored.m_bhSys, sizeof(stored.m_bhSys)));
}
