/*
 * Runs a CYLongLineFixMovTab page inside a modal host dialog and checks what its buttons do to an
 * LLSubMould. Each test declares yard, mould and pair before the host, which keeps references to
 * them and hands their addresses to the page. runHost builds the controls and starts the dialog
 * with one step; in that step a button press opens an editor, driveModal fills and closes it, and
 * the lines after it compare the pair or the page's grid with values known beforehand. The step
 * ends with OK so that the modal loop returns.
 */
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "gui_harness.h"
#include "model/cy_gridvec3core.h"
#include "setup/cy_bhbysegment.h"
#include "setup/cy_longlinefixmovtab.h"
#include "setup/cy_mouldeditpl.h"
#include "setup/cy_mouldpointgrid.h"
#include "setup/cy_sysgrid.h"
#include "setup/tests/cy_mouldsetup_testkit.h"

#include <wx/notebook.h>

namespace {

// A dialog holding one page, as the long-line mould dialog does; it records the buttons that reach it.
class PageHost : public AiModalDialogBase {
public:
    PageHost(MouldYard& yard, CYMould& mould, LLSubMould& pair, bool prepOpen, bool origin)
        : AiModalDialogBase(guiTest::hostFrame(), "Host", AI_DIALOG_OK), m_yard(yard), m_mould(mould), m_pair(pair),
          m_prepOpen(prepOpen), m_origin(origin) {}
    void createControls(wxSizer* mainSizer) override {
        wxNotebook* book = new wxNotebook(this, wxID_ANY);
        m_page =
            new CYLongLineFixMovTab(book, &m_pair, &m_yard.segments, &m_yard.settings, &m_mould, m_prepOpen, m_origin);
        book->AddPage(m_page, toWxString(m_pair.m_name));
        mainSizer->Add(book, 1, wxEXPAND);
        // The first station is read without a check, so the yard must hold at least one. The same
        // system and the same false, true flags go to cyMouldPointShown in MovingSideEditors; a
        // change here alters the grid text expected there.
        const CYSurveyStation& eye = m_yard.stations.first()->item;
        m_page->setSurveyStation(false, true, eye.m_sys);
    }
    // The base handler is not called: a button that arrives here leaves its id and has no other
    // effect.
    void onOtherButton(wxCommandEvent& event) override { m_reached.push_back(event.GetId()); }

    MouldYard& m_yard;
    CYMould& m_mould;
    LLSubMould& m_pair;
    // True for m_prepOpen makes Fixed Sys and Help prompt first; false for m_origin leaves out the
    // Help button and the dialog's Segment button.
    bool m_prepOpen, m_origin;
    // The notebook, as its parent window, deletes the page; the pointer is valid only while the
    // dialog exists.
    CYLongLineFixMovTab* m_page = nullptr;
    std::vector<int> m_reached;
};

// The two sides differ in the first system argument (1.0 against 31.0) and in the sign of their
// point's y, so an edit that lands on the wrong side shows.
LLSubMould pairOf(const char* name) {
    LLSubMould pair;
    pair.m_name = name;
    pair.m_comment = "User defined BH";
    pair.m_fixedBHSys = tiltedSystem(1.0, 2.0, 0.0, 0.0);
    pair.m_movngBHSys = tiltedSystem(31.0, 2.0, 0.0, 0.0);
    pair.m_fixedBHPoints.append("F1", AiPoint3D(0, -1, 0));
    pair.m_movngBHPoints.append("M1", AiPoint3D(0, 1, 0));
    return pair;
}

int runHost(PageHost& host, const std::vector<guiTest::Step>& steps) {
    host.buildLayout();
    return guiTest::runModal(host, steps);
}

} // namespace

// "Fixed Sys" and "Help" warn first while a long-line preparation is open; the fixed side restricted to GlobZ
// keeps its Z axis vertical.
TEST(CYLongLineFixMovTabGui, FixedSystemEditors) {
    for (bool prepOpen : {false, true}) {
        SCOPED_TRACE(prepOpen ? "preparation open" : "no preparation");
        MouldYard y;
        CYMould mould;
        mould.m_secBHFixedSys = CYFixedSys_GlobZ;
        LLSubMould pair = pairOf("MouldOrigin");
        PageHost host(y, mould, pair, prepOpen, true);
        AiPromptScript script(failTest);
        if (prepOpen)
            script.answer(AiPrompt_Message, wxID_OK).answer(AiPrompt_Message, wxID_OK);
        runHost(host, {[&](wxDialog& d) {
                    guiTest::driveModal({[](wxDialog& e) {
                                            CYSysGrid* g = static_cast<CYSysGridEdit&>(e).m_grid;
                                            // Column 2 is the z part: X now points upwards by 0.5,
                                            // which would tilt the Z axis of a free system. The
                                            // GlobZ restriction has to keep dirZ.z at exactly 1.
                                            editCell(g, CYSysGrid_DirX, 2, "0.5");
                                            guiTest::pressButton(&e, wxID_OK);
                                        }},
                                        [&] { guiTest::pressButton(&d, CYLongLineTab_FixedSys); });
                    EXPECT_EQ(pair.m_fixedBHSys.dirZ.z, 1.0);
                    guiTest::driveModal({[](wxDialog& e) { guiTest::pressCloseBox(&e); }},
                                        [&] { guiTest::pressButton(&d, CYLongLineTab_Help); });
                    guiTest::pressButton(&d, wxID_OK);
                }});
        // Two answers were queued, one each for Fixed Sys and Help; a rest means that one of them
        // did not ask.
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(script.captions().count(-1), prepOpen ? 2 : 0);
        if (prepOpen) {
            EXPECT_STREQ(script.captions().first()->text.text(), "Take Care!");
        }
    }
}

// The moving side's editors: new points show in the station's coordinates and leave the fixed side; "Segment"
// closed, or ended with no segment, keeps the points; with a segment it replaces only the moving points.
TEST(CYLongLineFixMovTabGui, MovingSideEditors) {
    MouldYard y;
    CYMould mould;
    LLSubMould pair = pairOf("Sub 1");
    const LLSubMould before = pair;
    PageHost host(y, mould, pair, false, false);
    runHost(host, {[&](wxDialog& d) {
                CYLongLineFixMovTab* page = host.m_page;
                EXPECT_EQ(d.FindWindow(CYLongLineTab_Help), nullptr);
                EXPECT_EQ(d.FindWindow(CYBHBySegmentButton_Segment), nullptr);
                guiTest::driveModal({[](wxDialog& e) {
                                        wxGrid* g = static_cast<MouldEditPLDialog&>(e).grid();
                                        // M1 is overwritten in place: column 0 is the name and
                                        // column 2 the y coordinate, so the stored point becomes
                                        // (0, 2.5, 0).
                                        g->SetCellValue(0, 0, "M9");
                                        g->SetCellValue(0, 2, "2.5");
                                        guiTest::pressButton(&e, wxID_OK);
                                    }},
                                    [&] { guiTest::pressButton(&d, CYLongLineTab_MovingPoints); });
                ASSERT_EQ(pair.m_movngBHPoints.count(), 1);
                EXPECT_EQ(pair.m_movngBHPoints.first()->item.m_pos.y, 2.5);
                // The editor takes bulkhead coordinates while the page shows the point from the
                // station, so the expected text is computed through the same conversion and number
                // format.
                const AiPoint3D shown = cyMouldPointShown(AiPoint3D(0, 2.5, 0), false, pair.m_movngBHSys, true,
                                                          y.stations.first()->item.m_sys);
                AIString x, yy, z;
                cyFormatVec3(shown, y.settings, x, yy, z);
                EXPECT_EQ(page->movingPointGrid()->GetCellValue(0, 0), "M9");
                EXPECT_EQ(page->movingPointGrid()->GetCellValue(0, 1), x.text());
                EXPECT_TRUE(samePoints(pair.m_fixedBHPoints, before.m_fixedBHPoints));

                const NamedPointList edited = pair.m_movngBHPoints;
                guiTest::driveModal({[](wxDialog& e) { guiTest::pressCloseBox(&e); }},
                                    [&] { guiTest::pressButton(&d, CYLongLineTab_MovingSegment); });
                guiTest::driveModal({[](wxDialog& e) { guiTest::pressButton(&e, wxID_OK); }},
                                    [&] { guiTest::pressButton(&d, CYLongLineTab_MovingSegment); });
                EXPECT_TRUE(samePoints(pair.m_movngBHPoints, edited)) << "no segment keeps the points";
                guiTest::driveModal({[](wxDialog& e) {
                                        guiTest::selectComboItem(
                                            static_cast<CYBHBySegmentDialog&>(e).findComboBoxCtrl("BHSegName_Name"), 1);
                                        guiTest::pressButton(&e, wxID_OK);
                                    }},
                                    [&] { guiTest::pressButton(&d, CYLongLineTab_MovingSegment); });
                // Three and not four: the segment's points replace M9 instead of being added to
                // it.
                EXPECT_EQ(pair.m_movngBHPoints.count(), 3);
                EXPECT_EQ(page->movingPointGrid()->GetNumberRows(), 3);
                EXPECT_TRUE(sameBytes(&pair.m_movngBHSys, &before.m_movngBHSys, sizeof(pair.m_movngBHSys)));
                EXPECT_TRUE(samePoints(pair.m_fixedBHPoints, before.m_fixedBHPoints));
                guiTest::pressButton(&d, wxID_OK);
            }});
}

// The fixed side's "Segment" is the dialog's: the page passes it on.
TEST(CYLongLineFixMovTabGui, OriginSegmentButtonReachesTheDialog) {
    MouldYard y;
    CYMould mould;
    LLSubMould pair = pairOf("MouldOrigin");
    PageHost host(y, mould, pair, false, true);
    runHost(host, {[&](wxDialog& d) {
                guiTest::pressButton(&d, CYBHBySegmentButton_Segment);
                guiTest::pressButton(&d, wxID_OK);
            }});
    // The whole list is compared, so a second arrival fails too; OK does not come through
    // onOtherButton.
    EXPECT_EQ(host.m_reached, std::vector<int>{CYBHBySegmentButton_Segment});
}
