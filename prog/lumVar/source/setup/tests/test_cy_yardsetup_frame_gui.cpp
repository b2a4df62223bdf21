// The yard set-up dialogs over a project the frame opened: a survey station and a secondary bulkhead appended, a
// guide pipe edited the way the casting-yard pane opens them (a copy, OK, the copy back), saved through the frame
// and read again.
#include "ai_prompt.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "model/cy_gridvec3core.h"
#include "setup/cy_setguidepipe.h"
#include "setup/cy_setsecbh.h"
#include "setup/cy_setsurvey.h"
#include "setup/cy_sysgrid.h"
#include "setup/tests/cy_mouldsetup_testkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Collects the names a dialog must refuse: first "first", when one is given, then the items' names
// in list order. The item to leave out is found by its address, not by its name, so another item
// with an equal name still counts. A null "except" leaves out nothing.
template <class T> AIStringList namesOf(const TTAiList<T>& list, const T* except, const char* first) {
    AIStringList names;
    if (first)
        names.append(first, 0);
    for (const T& item : list)
        if (&item != except)
            names.append(item.m_name, 0);
    return names;
}

// Walks the list from the front and returns the first item with that name, or null when none
// matches. The pointer leads into the list itself, so it holds only while that item stays there.
template <class T> const T* findNamed(const TTAiList<T>& list, const char* name) {
    for (const T& item : list)
        if (item.m_name == name)
            return &item;
    return nullptr;
}

// The action is a format with one %s, which takes the item's name. Each of the three edits below
// ends here, once the changed item is in the yard.
void recordHistory(CYCumulData& model, const char* action, const AIString& name, const AIString& remark) {
    AIString text;
    text.appendFormat(action, name.text());
    model.addHistory(text.text(), remark.text());
    model.markModified();
}

class CYYardSetupFrameGui : public LvFrameTest {};

} // namespace

TEST_F(CYYardSetupFrameGui, AppendStationAndBulkheadEditPipeSaveAndReopen) {
    // The same path serves the save and the second opening, so the checks at the end read what the
    // dialogs' results became in the file.
    const std::string path = sampleCopy();
    ASSERT_TRUE(openSample());
    AiFrame* appFrame = frame();
    CYCumulData& model = appFrame->model();
    CYCastYardData& yard = model.m_castYard;
    CYSettings& settings = model.m_settings;
    // Counted before anything is appended, so the later checks ask for one more than the sample
    // held, whatever that number is.
    const int stations = yard.m_surveyStations.count();
    const int bulkheads = yard.m_jointBulkheads.count();
    AiPromptScript noPrompts(failTest);

    // A new station: named "unknown" with the identity system until edited.
    {
        // The dialog works on this local object through its address. The yard gets it only after
        // the modal run has returned OK.
        CYSurveyStation fresh;
        // The null has to be cast: T is deduced from this argument too, and a bare nullptr would
        // make the deduction fail.
        AIStringList forbidden =
            namesOf(yard.m_surveyStations, static_cast<const CYSurveyStation*>(nullptr), "Casting Yard");
        AIString remark;
        CYSetSurvey dialog(appFrame, "Append Survey station", &fresh, &forbidden, &settings, &remark, true);
        dialog.buildLayout();
        // The step runs while the dialog is modal and ends by pressing OK. Any other result stops
        // the test here, before the station reaches the yard.
        ASSERT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                        guiTest::setText(ctrlsNamed<AiLabelCtrl>(dialog, "Def_Unnamed")[0], "Eye New");
                                        AIString x, y, z;
                                        // The coordinates are turned into text with the project's
                                        // settings, the same settings the dialog was given to work
                                        // with.
                                        cyFormatVec3(AiPoint3D(4.25, -2.5, 1.75), settings, x, y, z);
                                        dialog.grid()->SetCellValue(CYSysGrid_Pos, 0, x.text());
                                        dialog.grid()->SetCellValue(CYSysGrid_Pos, 1, y.text());
                                        dialog.grid()->SetCellValue(CYSysGrid_Pos, 2, z.text());
                                        // From the identity system these cells make X (1, 1, 0)
                                        // and Y (-1, 1, 0). They stay at right angles (-1 + 1 =
                                        // 0), and each is sqrt(2) long, so the length has to be
                                        // brought to 1 before the values checked at the end come
                                        // out.
                                        dialog.grid()->SetCellValue(CYSysGrid_DirX, 1, "1");
                                        dialog.grid()->SetCellValue(CYSysGrid_DirX, 0, "1");
                                        dialog.grid()->SetCellValue(CYSysGrid_DirY, 0, "-1");
                                        guiTest::pressButton(&d, wxID_OK);
                                    }}),
                  wxID_OK);
        yard.m_surveyStations.append(fresh);
        recordHistory(model, "Append Survey station '%s'", fresh.m_name, remark);
    }
    // A new secondary bulkhead with three points.
    {
        // The same course as for the station: a local object, the names already used, the dialog,
        // then the append.
        CYJointBulkhead fresh;
        AIStringList forbidden =
            namesOf(yard.m_jointBulkheads, static_cast<const CYJointBulkhead*>(nullptr), "Primitive");
        AIString remark;
        CYSetSecBH dialog(appFrame, "Append Secondary-Bulkhead", &fresh, &forbidden, &model, &settings, &remark, true);
        dialog.buildLayout();
        // The resize button asks for a number, and this script answers it with 3. It lives only as
        // long as this block.
        AiPromptScript script(failTest);
        script.answerNumber(3);
        ASSERT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                        guiTest::setText(ctrlsNamed<AiLabelCtrl>(dialog, "Def_Unnamed")[0], "SB New");
                                        // The resize has to come before the cells are filled: the
                                        // loop writes rows 0 to 2, which need the three points to
                                        // be there.
                                        guiTest::pressButton(&d, CYSetSecBHButton_Resize);
                                        // Each coordinate is a sum of powers of two (1.25 = 1 +
                                        // 1/4), so a double holds it exactly and the checks after
                                        // reading can ask for equality.
                                        const AiPoint3D pts[3] = {{0, -1.25, 0}, {0, 1.25, 0}, {0, 0, -0.75}};
                                        const char* names[3] = {"K1", "K2", "K3"};
                                        for (int r = 0; r < 3; ++r) {
                                            AIString x, y, z;
                                            cyFormatVec3(pts[r], settings, x, y, z);
                                            dialog.pointGrid()->SetCellValue(r, 0, names[r]);
                                            dialog.pointGrid()->SetCellValue(r, 1, x.text());
                                            dialog.pointGrid()->SetCellValue(r, 2, y.text());
                                            dialog.pointGrid()->SetCellValue(r, 3, z.text());
                                        }
                                        guiTest::pressButton(&d, wxID_OK);
                                    }}),
                  wxID_OK);
        // Nothing left over shows that the resize did ask for its number.
        EXPECT_EQ(script.remaining(), 0);
        yard.m_jointBulkheads.append(fresh);
        recordHistory(model, "Append Secondary-Bulkhead '%s'", fresh.m_name, remark);
    }
    // A guide pipe edited; the sample's first one, or one appended first when it has none.
    if (yard.m_guidePipes.count() == 0) {
        // With this pipe appended the list cannot be empty, so taking its first item below is
        // valid for any sample.
        CYGuidePipe pipe;
        pipe.m_name = "GP";
        pipe.m_len1 = 0.35;
        yard.m_guidePipes.append(pipe);
    }
    // Points at the item inside the list. Nothing is appended to or removed from the guide pipes
    // after this, so it stays valid until the copy back.
    CYGuidePipe* target = &yard.m_guidePipes.first()->item;
    // The name and the first length are kept by value from before the edit, to find the pipe again
    // and to show that the length did not change.
    const AIString pipeName = target->m_name;
    const double len1 = target->m_len1;
    {
        // Edited as a copy: the yard's pipe keeps its values until OK has been confirmed.
        CYGuidePipe copy = *target;
        // The pipe's own name is left out of the used ones, as the dialog is closed with that name
        // unchanged.
        AIStringList used = namesOf(yard.m_guidePipes, static_cast<const CYGuidePipe*>(target), "No guide pipe");
        AIString remark;
        // Renaming is allowed only while the model counts no use of the pipe under its present
        // name.
        const int mayRename = model.countGuidePipeUse(target->m_name.text()) == 0 ? 1 : 0;
        CYSetGuidePipe dialog(appFrame, "Edit Guide Pipe", &copy, &used, &settings, &remark, mayRename);
        dialog.buildLayout();
        ASSERT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                        AIString text;
                                        // The length 2.5 is converted to the project's units
                                        // before it is typed, so the model is expected to hold 2.5
                                        // again whatever units the sample has.
                                        cyFormatNumber(settings.toUnits(2.5), 4, text);
                                        guiTest::setText(ctrlsNamed<AiDoubleTxtCtrl>(dialog, "L2").front(),
                                                         text.text());
                                        guiTest::pressButton(&d, wxID_OK);
                                    }}),
                  wxID_OK);
        *target = copy;
        recordHistory(model, "Edit Guide Pipe '%s'", copy.m_name, remark);
    }
    ASSERT_TRUE(appFrame->saveToFile(path));

    // A second frame reads the file, so the values checked come from its own model and not from
    // the one edited above.
    AiFrame* again = startFrame();
    ASSERT_TRUE(openProject(path));
    const CYCastYardData& read = again->model().m_castYard;
    EXPECT_EQ(read.m_surveyStations.count(), stations + 1);
    const CYSurveyStation* eye = findNamed(read.m_surveyStations, "Eye New");
    ASSERT_TRUE(eye);
    // The position passed through formatted text and unit conversion, hence a small tolerance
    // instead of equality.
    EXPECT_NEAR(eye->m_sys.origin.x, 4.25, 1e-9);
    EXPECT_NEAR(eye->m_sys.origin.z, 1.75, 1e-9);
    // Directions go to the file with six decimals.
    EXPECT_NEAR(eye->m_sys.dirY.x, -1.0 / std::sqrt(2.0), 1e-6);
    // X (1, 1, 0) cross Y (-1, 1, 0) is (0, 0, 2), which at length 1 gives a Z of 1.
    EXPECT_NEAR(eye->m_sys.dirZ.z, 1.0, 1e-6);
    EXPECT_EQ(read.m_jointBulkheads.count(), bulkheads + 1);
    const CYJointBulkhead* sb = findNamed(read.m_jointBulkheads, "SB New");
    ASSERT_TRUE(sb);
    ASSERT_EQ(sb->m_points.count(), 3);
    // K1 was typed with y -1.25 and K3 with z -0.75, so these two cover the order of the rows as
    // well as of the columns.
    EXPECT_EQ(sb->m_points.find("K1")->m_pos.y, -1.25);
    EXPECT_EQ(sb->m_points.find("K3")->m_pos.z, -0.75);
    // Looked up by the name from before the edit, since the dialog step typed only into L2.
    const CYGuidePipe* pipe = findNamed(read.m_guidePipes, pipeName.text());
    ASSERT_TRUE(pipe);
    EXPECT_EQ(pipe->m_len1, len1) << "untouched";
    EXPECT_EQ(pipe->m_len2, 2.5);
}
