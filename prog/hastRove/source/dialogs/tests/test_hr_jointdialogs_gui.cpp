/*
 * Tests the two dialogs that edit one table row per joint: one resets joint systems and stations,
 * the other changes the precamber. Steps type into the live grid and report the edit, then OK
 * either writes to the component, asks first, or refuses with a message and stays open. Afterwards
 * the tests read the model back in stored units, or compare saved project files where nothing may
 * have changed. The fixture's run() serves both dialogs and can take another component than the
 * sample.
 */
#include "ai_grid.h"
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_jointdialogs.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Both dialogs share the base HRJointTableDialog, which owns access to the grid; the cast is
// unchecked and suits no other dialog.
AiGrid* jointGridOf(wxDialog& d) {
    return static_cast<HRJointTableDialog&>(d).grid();
}

// A cell typed: the text and the grid's report of the edit.
void type(wxDialog& d, int row, int col, const wxString& text) {
    jointGridOf(d)->SetCellValue(row, col, text);
    // Setting a cell from code raises no change event in wxGrid. Without this report the dialog
    // would take the table as unedited, and OK would not treat the new text as an edit.
    AiGrid::notifyGridChanged(jointGridOf(d));
}

void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Exact comparison without tolerance, meant for values that were copied and not computed twice.
bool samePoint(const AiPoint3D& a, const AiPoint3D& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Compares the origin and the Y and Z directions, the parts the joint table lets the user type.
bool sameSystem(const CPLocSystem3D& a, const CPLocSystem3D& b) {
    return samePoint(a.origin, b.origin) && samePoint(a.dirY, b.dirY) && samePoint(a.dirZ, b.dirZ);
}

class HRJointDialogTest : public HRDialogFixture {
protected:
    // The dialog type cannot be deduced and is named at the call. A null component stands for the
    // sample one; a component passed in must outlive the call.
    template <class Dialog> int run(bool readOnly, const std::vector<guiTest::Step>& steps, AComponent* c = nullptr) {
        Dialog dialog(m_frame, &data(), c ? c : compo(), readOnly);
        dialog.buildLayout();
        dialog.SetSize(aiScale(900), aiScale(400));
        return guiTest::runModal(dialog, steps);
    }
    // The index counts from 0, so joint j has asCast(j - 1) before it and asCast(j) after it.
    const HRSegState* asCast(int i) { return compo()->segment(i)->findSegState("AsCast"); }
};

} // namespace

// Row i is the joint between segments i - 1 and i: the end of the one and the start of the other; the end rows
// belong to one segment only. A typed system is made orthonormal.
TEST_F(HRJointDialogTest, ResetJointWritesBothFacesOfAJoint) {
    data().Settings.TypeOfUnits = HRUnits_Millimetres;
    // Six digits in millimetres keep typed text exact to 1e-9 m, well inside the 1e-6 allowed for
    // the origin below.
    data().Settings.NumberOfDigits = 6;
    const int n = compo()->segmentCount();
    const HRSettings& settings = data().Settings;
    // Joint 2 is the end of segment 1, counted from 0. Its origin is taken in shown coordinates,
    // because the new value is typed into the table as text.
    const AiPoint3D origin2 = settings.toDisplay(asCast(1)->SysEnd.origin);
    ASSERT_EQ(
        run<HrvResetJointDialog>(false, {[&](wxDialog& d) {
                                             AiGrid* grid = jointGridOf(d);
                                             ASSERT_EQ(grid->GetNumberRows(), n + 1);
                                             // No segment lies before the first joint and none
                                             // after the last, so those two name cells hold a
                                             // dash.
                                             EXPECT_EQ(grid->GetCellValue(0, 0), "-");
                                             EXPECT_EQ(grid->GetCellValue(n, 1), "-");
                                             EXPECT_EQ(grid->GetCellValue(2, 1), compo()->segment(2)->Name.text());
                                             // The columns are two segment names, the station,
                                             // then origin, Y and Z with three cells each: 3 to 5,
                                             // 6 to 8 and 9 to 11.
                                             EXPECT_EQ(grid->GetColLabelValue(11), "SysZ Z");
                                             EXPECT_EQ(grid->GetCellBackgroundColour(0, 7), wxColour(250, 200, 250));
                                             EXPECT_TRUE(grid->IsReadOnly(0, 1));
                                             // Row 2: origin moved by 10 mm in x, y = (0, 2, 0), z = (0, 0.1, 1) as
                                             // typed in mm.
                                             type(d, 2, 3, toWxString(settings.formatNumber(origin2.x + 10.0)));
                                             // Z is neither of unit length nor square to Y: their
                                             // product is 2 * 0.1 = 0.2. Both have to be corrected
                                             // when the system is written.
                                             const char* axes[6] = {"0", "2000", "0", "0", "100", "1000"};
                                             for (int c = 0; c < 6; ++c)
                                                 type(d, 2, 6 + c, axes[c]);
                                             // The outer joints take a station for one segment:
                                             // -250 mm becomes the start -0.25 m of the first, and
                                             // 99000 mm the end 99 m of the last.
                                             type(d, 0, 2, "-250");
                                             type(d, n, 2, "99000");
                                         },
                                         hrPress(wxID_OK)}),
        wxID_OK);
    const HRSegState* a = asCast(1);
    const HRSegState* b = asCast(2);
    // Both faces must hold identical numbers, so the exact comparison is used; a tolerance would
    // hide two separate calculations.
    EXPECT_TRUE(sameSystem(a->SysEnd, b->SysStart));
    // The typed 10 mm are 0.01 m in the model, once the unit and any offset are taken off again.
    EXPECT_NEAR(a->SysEnd.origin.x, settings.fromDisplay(origin2).x + 0.01, 1e-6);
    EXPECT_NEAR(cpVecLength(a->SysEnd.dirY), 1.0, 1e-12);
    EXPECT_NEAR(cpVecLength(a->SysEnd.dirZ), 1.0, 1e-12);
    EXPECT_NEAR(cpVecDot(a->SysEnd.dirY, a->SysEnd.dirZ), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(compo()->segment(0)->StationSt, -0.25);
    EXPECT_DOUBLE_EQ(compo()->segment(n - 1)->StationEn, 99.0);
}

// OK without an edit writes nothing, not even the orthonormalisation; refused tables write nothing either.
TEST_F(HRJointDialogTest, ResetJointRefusalsAndUneditedOkWriteNothing) {
    HRSegState* first = compo()->segment(0)->findSegState("AsCast");
    // A direction of length 2 serves as a marker: if the unedited OK wrote anything, it would be
    // made a unit vector and read 1.
    first->SysStart.dirY.set(0.0, 2.0, 0.0);
    run<HrvResetJointDialog>(false, {hrPress(wxID_OK)});
    EXPECT_DOUBLE_EQ(first->SysStart.dirY.y, 2.0);

    const int n = compo()->segmentCount();
    const struct {
        const char* what;
        // Each edit must report itself through type(), or OK would see an unedited table and have
        // nothing to refuse.
        std::function<void(wxDialog&)> edit;
        const char* message;
    } cases[] = {
        {"text", [](wxDialog& d) { type(d, 1, 4, "abc"); }, "Not floating point value in cell at row 2 col 5"},
        {"not finite", [](wxDialog& d) { type(d, 3, 2, "inf"); }, "Not floating point value in cell at row 4 col 3"},
        {"zero y",
         [](wxDialog& d) {
             // A direction of length 0 cannot be normalised.
             for (int c = 6; c < 9; ++c)
                 type(d, 1, c, "0");
         },
         "Invalid joint system in row 2"},
        {"parallel y and z",
         [](wxDialog& d) {
             // Y becomes (0, 0, 1) and Z (0, 0, -3). They point opposite ways on one line, so they
             // span no plane and define no system. Messages count from 1, so row index 2 is
             // reported as row 3.
             for (int c = 0; c < 3; ++c) {
                 type(d, 2, 6 + c, c == 2 ? "1" : "0");
                 type(d, 2, 9 + c, c == 2 ? "-3" : "0");
             }
         },
         "Invalid joint system in row 3"},
        {"row missing",
         [n](wxDialog& d) {
             // Removes the last joint row, index n. The valid edit after it marks the table as
             // changed, so that OK goes on to check the row count.
             jointGridOf(d)->DeleteRows(n);
             type(d, 0, 2, "1");
         },
         "bridge->countSeg()+1 != maxRow"},
    };
    // Saved after the marker direction was set, so the files compared below would also reveal a
    // silent correction of it.
    const std::string before = save("before.hrb");
    for (const auto& c : cases) {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        // A refused OK leaves the dialog open and the next step cancels it. A result of wxID_OK
        // would mean that the bad table was accepted.
        EXPECT_EQ(run<HrvResetJointDialog>(false, {c.edit, hrPress(wxID_OK), hrPress(wxID_CANCEL)}), wxID_CANCEL)
            << c.what;
        ASSERT_EQ(script.shown().count(-1), 1) << c.what;
        EXPECT_EQ(script.shown().first()->text, c.message) << c.what;
        EXPECT_EQ(script.captions().first()->text, "Invalid table content") << c.what;
        EXPECT_TRUE(fileBytes(before) == fileBytes(save("after.hrb"))) << c.what;
    }

    // Read-only: Cancel only, no editing.
    run<HrvResetJointDialog>(true, {[](wxDialog& d) {
                                        EXPECT_EQ(d.FindWindow(wxID_OK), nullptr);
                                        EXPECT_FALSE(jointGridOf(d)->IsEditable());
                                    },
                                    hrPress(wxID_CANCEL)});
}

// The precamber at the joints in semi-local coordinates: lengths in the shown unit, the angle as it is.
TEST_F(HRJointDialogTest, AsPlannedShowsAndWritesThePrecamber) {
    AComponent* c = compo();
    data().Settings.TypeOfUnits = HRUnits_Millimetres;
    data().Settings.NumberOfDigits = 8;
    std::vector<HRPreCamInfo> local;
    ASSERT_TRUE(c->getPreCamInfoLocal(local));
    // One entry for each joint, so a component of n segments has n + 1.
    ASSERT_EQ(local.size(), static_cast<size_t>(c->segmentCount() + 1));
    // Joint 1 gets a different value in each field, in metres, so that mixed-up columns or a
    // scaled angle would show in the cells.
    local[1].Vec.set(0.001, 0.002, 0.003);
    local[1].alf = 0.0125;
    local[1].y = 0.1;
    local[1].z = -0.2;
    ASSERT_TRUE(c->setPreCamInfoFromLocal(local));
    // Read back after writing, so the later comparison starts from what the model returns and not
    // from the numbers put in.
    ASSERT_TRUE(c->getPreCamInfoLocal(local));

    // Nothing changed, "Yes": written back as it was, the angle not scaled.
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_YesNo, 5100);
    ASSERT_EQ(run<AsPlannedDialog>(false, {[](wxDialog& d) {
                                               AiGrid* grid = jointGridOf(d);
                                               // The angle 0.0125 is shown unscaled with eight
                                               // digits, while the pivot y of 0.1 m reads 100 and
                                               // the vector's z of 0.003 m reads 3.
                                               EXPECT_EQ(grid->GetCellValue(1, 6), "0.01250000");
                                               EXPECT_EQ(grid->GetCellValue(1, 7), "100.00000000");
                                               EXPECT_EQ(grid->GetCellValue(1, 5), "3.00000000");
                                               EXPECT_TRUE(grid->IsReadOnly(1, 2));
                                               guiTest::saveScreenshot(&d, "hr_asplanned.png");
                                           },
                                           hrPress(wxID_OK)}),
              wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    std::vector<HRPreCamInfo> after;
    ASSERT_TRUE(c->getPreCamInfoLocal(after));
    for (size_t j = 0; j < local.size(); ++j) {
        // The semi-local round trip of the model moves the vector by nanometres (the sample's joint systems are not
        // exactly orthonormal); the angle and pivots come back as they were.
        expectNear(after[j].Vec, local[j].Vec, 1e-8, "joint " + std::to_string(j));
        EXPECT_NEAR(after[j].alf, local[j].alf, 1e-9) << j;
        EXPECT_NEAR(after[j].y, local[j].y, 1e-9) << j;
        EXPECT_NEAR(after[j].z, local[j].z, 1e-9) << j;
    }

    // "No" closes without writing, even over a component changed meanwhile.
    c->segment(0)->PreCamStart.alf = 7.0;
    AiPromptScript no(hrFailOnPrompt);
    no.answer(AiPrompt_YesNo, 5101);
    // Declining still ends the dialog with wxID_OK, so the return code alone does not tell whether
    // the component was written.
    EXPECT_EQ(run<AsPlannedDialog>(false, {[](wxDialog&) {}, hrPress(wxID_OK)}), wxID_OK);
    EXPECT_DOUBLE_EQ(c->segment(0)->PreCamStart.alf, 7.0);

    // An edit is taken: 5 mm up at joint 2, angle 0.5.
    EXPECT_EQ(run<AsPlannedDialog>(false, {[](wxDialog& d) {
                                               type(d, 2, 5, "5");
                                               type(d, 2, 6, "0.5");
                                           },
                                           hrPress(wxID_OK)}),
              wxID_OK);
    ASSERT_TRUE(c->getPreCamInfoLocal(after));
    // The length is converted from 5 mm to 0.005 m, but the angle is taken over as typed.
    EXPECT_NEAR(after[2].Vec.z, 0.005, 1e-9);
    EXPECT_NEAR(after[2].alf, 0.5, 1e-12);

    // Read-only after the construction sequence.
    run<AsPlannedDialog>(true, {[](wxDialog& d) {
                                    EXPECT_EQ(d.FindWindow(wxID_OK), nullptr);
                                    EXPECT_FALSE(jointGridOf(d)->IsEditable());
                                },
                                hrPress(wxID_CANCEL)});
}

// A component without joint systems cannot take the precamber: the dialog says so and stays open.
TEST_F(HRJointDialogTest, AsPlannedWithoutSystemsIsRefused) {
    AComponent bare;
    // Two segments make three joints, which are the rows 0 to 2 filled in below.
    bare.setSegmentCount(2);
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_EQ(run<AsPlannedDialog>(false,
                                   {[](wxDialog& d) {
                                        // Every number cell gets a valid 0, so the refusal comes
                                        // from the component and not from the check of the cell
                                        // texts.
                                        for (int r = 0; r < 3; ++r)
                                            for (int col = 3; col < 9; ++col)
                                                type(d, r, col, "0");
                                    },
                                    hrPress(wxID_OK), hrPress(wxID_CANCEL)},
                                   &bare),
              wxID_CANCEL);
    // The caption differs from "Invalid table content", which is kept for faults in the typed
    // table.
    EXPECT_EQ(script.captions().first()->text, "Unexpected error");
}
