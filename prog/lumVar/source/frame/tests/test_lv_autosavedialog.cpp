/*
 * Runs the autosave settings dialog modally, works its controls by name and checks that the edits
 * end up in the AutoSaveData record whose address the dialog was given. The record is read again
 * only after the dialog has closed with the pressed button's id as its result.
 */
#include "ai_valuectrls.h"
#include "frame/lv_autosavedialog.h"
#include "gui_harness.h"

#include <gtest/gtest.h>

namespace {

// Gives null both when the dialog is no AiRemoteWindowBase and when the control found has another
// type, so callers assert on the result before using it.
template <class T> T* ctrlOf(wxDialog& dialog, const char* name) {
    auto* owner = dynamic_cast<AiRemoteWindowBase*>(&dialog);
    return owner ? dynamic_cast<T*>(owner->findCtrl(name)) : nullptr;
}

} // namespace

TEST(LVAutoSaveDataDialog, EditsTheGivenRecordWithinTheMinuteRange) {
    AutoSaveData data;
    autoSaveDataDefaults(&data);
    EXPECT_EQ(data.AutoSaveMinutes, 5);
    EXPECT_EQ(data.AutoSaveAnyAccept, 1);

    LVAutoSaveDataDialog dialog(guiTest::hostFrame(), &data);
    EXPECT_EQ(dialog.GetTitle(), "Autosave settings");
    dialog.buildLayout();
    const int result = guiTest::runModal(dialog, {[](wxDialog& d) {
                                                      auto* minutes = ctrlOf<wxTextCtrl>(d, "ASMinutes_Text");
                                                      ASSERT_NE(minutes, nullptr);
                                                      guiTest::setText(minutes, "600");
                                                      // The range is applied on leaving the field: the
                                                      // typed 600 is already 500 here, before the closing
                                                      // button is pressed.
                                                      guiTest::loseFocus(minutes);
                                                      EXPECT_EQ(minutes->GetValue(), "500");
                                                      auto* accept = ctrlOf<wxCheckBox>(d, "ASAccept_Text");
                                                      ASSERT_NE(accept, nullptr);
                                                      guiTest::clickCheckBox(accept);
                                                  },
                                                  [](wxDialog& d) { guiTest::pressButton(&d, 5100); }});
    EXPECT_EQ(result, 5100);
    // Minutes x 60 000 ms stays an int.
    EXPECT_EQ(data.AutoSaveMinutes, 500);
    EXPECT_EQ(data.AutoSaveAnyAccept, 0);
}
