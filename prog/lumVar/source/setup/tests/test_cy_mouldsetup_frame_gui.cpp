// The mould dialogs over a project the frame opened: moulds appended and edited the way the casting-yard pane
// opens them (a copy, OK, the copy back), saved through the frame and read again.
#include "ai_prompt.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "setup/cy_longlinefixmovtab.h"
#include "setup/cy_mouldeditpl.h"
#include "setup/cy_setmouldlongline.h"
#include "setup/cy_setmouldshortline.h"
#include "setup/tests/cy_mouldsetup_testkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The mould to leave out is found by address, not by name, so except must point into this model's
// list; a copy of it would leave its own name among the others. Null, as for an append, keeps
// every name.
AIStringList mouldNames(const CYCumulData& model, const CYMould* except) {
    AIStringList names;
    for (const CYMould& m : model.m_castYard.m_moulds)
        if (&m != except)
            names.append(m.m_name, 0);
    return names;
}

// What the casting-yard pane does after OK on an appended or edited mould.
void takeBack(CYCumulData& model, CYMould* target, const CYMould& edited, const char* action, const AIString& remark) {
    CYMould copy = edited;
    copy.updateBedOutline();
    // Assigning in place keeps an edited mould at its position in the list, and target stays
    // valid; a null target means append.
    if (target)
        *target = copy;
    else
        model.m_castYard.m_moulds.append(copy);
    AIString text;
    // action is a printf format and must hold exactly one %s, for the mould's name.
    text.appendFormat(action, copy.m_name.text());
    model.addHistory(text.text(), remark.text());
    model.markModified();
}

// The pointer leads into the model's list and lasts as long as that entry; the first match wins,
// and null means no mould has the name.
const CYMould* findMould(const CYCumulData& model, const char* name) {
    for (const CYMould& m : model.m_castYard.m_moulds)
        if (m.m_name == name)
            return &m;
    return nullptr;
}

class CYMouldSetupFrameGui : public LvFrameTest {};

} // namespace

// Three dialogs run one after the other on the opened project, two appending and one editing, each
// result going through takeBack as soon as OK is certain. The file is then written and read into a
// second frame, so the checks at the end see what the file holds and not the objects edited here.
TEST_F(CYMouldSetupFrameGui, AppendAndEditMouldsSaveAndReopen) {
    const std::string path = sampleCopy();
    ASSERT_TRUE(openSample());
    AiFrame* appFrame = frame();
    CYCumulData& model = appFrame->model();
    CYSettings& settings = model.m_settings;
    // Taken before the appends: the reopened project must hold this number plus 2, as the edit
    // adds none.
    const int before = model.m_castYard.m_moulds.count();
    // Every prompt is expected: one that is not fails the test instead of waiting.
    AiPromptScript noPrompts(failTest);
    ASSERT_GE(before, 1);

    // A short-line mould appended with its bed length typed in.
    {
        CYMould fresh;
        fresh.m_longLineCast = CYLongLineKind_ShortLine;
        AIStringList others = mouldNames(model, nullptr);
        AIString remark;
        CYSetMouldShortLine dialog(appFrame, "Append Mould", fresh, &others, &settings, &remark, true,
                                   &model.m_castYard.m_surveyStations, &model.m_castYard.m_segments);
        dialog.buildLayout();
        ASSERT_EQ(guiTest::runModal(dialog, {[](wxDialog& d) {
                                        CYSetMouldShortLine& s = static_cast<CYSetMouldShortLine&>(d);
                                        guiTest::setText(s.findLabelCtrl("Mould_Name"), "SL New");
                                        // Several fields share the name MouldBed; index 1 is the
                                        // length, checked as m_len at the end, and index 0 the
                                        // m_yPlus set in the edit below.
                                        guiTest::setText(ctrlsNamed<AiDoubleTxtCtrl>(s, "MouldBed")[1], "7.25");
                                        guiTest::setText(s.findLabelCtrl("Def_Unnamed"), "new bed");
                                        guiTest::pressButton(&d, wxID_OK);
                                    }}),
                  wxID_OK);
        takeBack(model, nullptr, dialog.mould(), "Append mould '%s'", remark);
    }
    // A long-line mould appended: its fixed bulkhead needs points, entered on the MouldOrigin page.
    {
        CYMould fresh;
        fresh.m_longLineCast = CYLongLineKind_LongLine;
        AIStringList others = mouldNames(model, nullptr);
        AIString remark;
        CYSetMouldLongLine dialog(appFrame, "Append Mould", fresh, &others, &settings, &remark, true,
                                  &model.m_castYard.m_surveyStations, &model.m_castYard.m_segments, false);
        dialog.buildLayout();
        AiPromptScript script(failTest);
        // Answers the number prompt of Resize, which must give rows 0 to 2 before their cells are
        // written.
        script.answerNumber(3);
        ASSERT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                        CYSetMouldLongLine& s = static_cast<CYSetMouldLongLine&>(d);
                                        guiTest::setText(s.findLabelCtrl("Mould_Name"), "LL New");
                                        guiTest::driveModal(
                                            {[](wxDialog& e) {
                                                guiTest::pressButton(&e, MouldEditPLButton_Resize);
                                                wxGrid* g = static_cast<MouldEditPLDialog&>(e).grid();
                                                // The three points lie in the plane x = 0 and are at
                                                // least 1.41 apart. The cross product of their edges
                                                // is 2, far above the limit of 0.01 for control
                                                // points, so they define a plane without a GlobZ
                                                // restriction.
                                                const char* rows[3][4] = {{"B1", "0", "-1", "0"},
                                                                          {"B2", "0", "1", "0"},
                                                                          {"B3", "0", "0", "-1"}};
                                                for (int r = 0; r < 3; ++r)
                                                    for (int c = 0; c < 4; ++c)
                                                        g->SetCellValue(r, c, rows[r][c]);
                                                guiTest::pressButton(&e, wxID_OK);
                                            }},
                                            [&] { guiTest::pressButton(&d, CYLongLineTab_FixedPoints); });
                                        // The point editor has closed by the time driveModal
                                        // returns, so OK here acts on a mould that has its points.
                                        guiTest::pressButton(&d, wxID_OK);
                                    }}),
                  wxID_OK);
        EXPECT_EQ(script.remaining(), 0);
        takeBack(model, nullptr, dialog.mould(), "Append mould '%s'", remark);
    }
    // The first mould edited: comment, width, and its two points held upright so that they define its plane.
    CYMould* target = &model.m_castYard.m_moulds.first()->item;
    // Copied because target belongs to the first frame's model; the mould is looked up by name in
    // the reopened one.
    const AIString editedName = target->m_name;
    {
        AIStringList others = mouldNames(model, target);
        AIString remark;
        CYSetMouldShortLine dialog(appFrame, "Edit Mould", *target, &others, &settings, &remark, true,
                                   &model.m_castYard.m_surveyStations, &model.m_castYard.m_segments);
        dialog.buildLayout();
        ASSERT_EQ(guiTest::runModal(dialog, {[](wxDialog& d) {
                                        CYSetMouldShortLine& s = static_cast<CYSetMouldShortLine&>(d);
                                        guiTest::setText(s.findLabelCtrl("DefComment"), "edited comment");
                                        // Item 1 is GlobZ, as the last check confirms. It has to
                                        // be chosen before OK, since two points are too few
                                        // without it.
                                        guiTest::selectComboItem(s.findComboBoxCtrl("FixedSysMould_Name"), 1);
                                        guiTest::setText(ctrlsNamed<AiDoubleTxtCtrl>(s, "MouldBed")[0], "4.5");
                                        guiTest::pressButton(&d, wxID_OK);
                                    }}),
                  wxID_OK);
        takeBack(model, target, dialog.mould(), "Edit mould '%s'", remark);
    }
    ASSERT_TRUE(appFrame->saveToFile(path));

    AiFrame* again = startFrame();
    ASSERT_TRUE(openProject(path));
    const CYCumulData& read = again->model();
    EXPECT_EQ(read.m_castYard.m_moulds.count(), before + 2);
    const CYMould* sl = findMould(read, "SL New");
    ASSERT_TRUE(sl);
    // 7.25 and 4.5 have exact binary forms, so plain equality can be asked of them after saving.
    EXPECT_EQ(sl->m_len, 7.25);
    const CYMould* ll = findMould(read, "LL New");
    ASSERT_TRUE(ll);
    EXPECT_EQ(ll->m_longLineCast, CYLongLineKind_LongLine);
    ASSERT_EQ(ll->m_secBHPoints.count(), 3);
    // The last point is B3, which also shows that the order of the rows survives.
    EXPECT_EQ(ll->m_secBHPoints.last()->item.m_pos.z, -1.0);
    const CYMould* edited = findMould(read, editedName.text());
    ASSERT_TRUE(edited);
    EXPECT_STREQ(edited->m_comment.text(), "edited comment");
    EXPECT_EQ(edited->m_yPlus, 4.5);
    EXPECT_EQ(edited->m_fixedSys, CYFixedSys_GlobZ);
}
