// The kind of a new item chosen through the prompt seam, and the value labels of Line2D points.
#include "ai_apphooks.h"
#include "ai_prompt.h"
#include "diagram/hr_projview.h"
#include "model/hr_seldata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Handler given to each prompt script. ADD_FAILURE records the failure and returns, so the test
// runs on and can report more.
void failOnPrompt(const char* text) {
    ADD_FAILURE() << text;
}

TEST(HrDiagramHooks, ChoosingTheKindOfANewItem) {
    struct Case {
        int diagramKind;
        const char* chosen; // null: cancelled
        bool accepted;
        int type;
    } cases[] = {
        {1, "Line2D", true, HRSelData_Line2D},
        {1, "StdDev", true, HRSelData_StdDev},
        {2, "Area3D", true, HRSelData_Area3D},
        {1, nullptr, false, 99},
        {2, nullptr, false, 99},
    };
    for (const Case& c : cases) {
        AiPromptScript script(failOnPrompt);
        if (c.chosen)
            script.answerText(AiPrompt_Choice, c.chosen);
        else
            script.answer(AiPrompt_Choice, 5101);
        // The value 99 is none of the expected kinds, so a cancelled choice can be seen to leave
        // the caller's variable alone.
        int type = 99;
        EXPECT_EQ(aiChooseSelDataItemType(&type, c.diagramKind), c.accepted) << c.diagramKind;
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_EQ(script.captions().count(-1), 1);
        EXPECT_STREQ(script.captions().head->text.text(), "Choose Type");
    }
    // No answer is queued here: kinds 0 and 3 must be refused without asking.
    AiPromptScript script(failOnPrompt);
    for (int diagramKind : {0, 3}) {
        int type = 99;
        EXPECT_FALSE(aiChooseSelDataItemType(&type, diagramKind));
        EXPECT_EQ(type, 99);
    }
}

TEST(HrDiagramHooks, ValueLabels) {
    struct Case {
        double x, y;
        bool labelX, labelY;
        const char* label;
    } cases[] = {
        {1.5, -2, true, true, " 1.500|-2.000"},
        {1.5, -2, true, false, " 1.500"},
        {2, 10, false, true, " 10.000"},
        {2, 10, false, false, ""},
    };
    for (const Case& c : cases) {
        char buffer[96];
        // The expected result is derived from the expected text: an empty label must come with
        // false.
        EXPECT_EQ(hrValueLabel(buffer, sizeof buffer, AiPoint2D(c.x, c.y), c.labelX, c.labelY), *c.label != 0);
        EXPECT_STREQ(buffer, c.label);
    }
    // A short buffer cuts the label, never overruns it.
    char tiny[4];
    // Four bytes hold three characters and the terminator, so " 123456.000" shrinks to " 12". The
    // result is still true, because some text was written.
    EXPECT_TRUE(hrValueLabel(tiny, sizeof tiny, AiPoint2D(123456, 0), true, false));
    EXPECT_STREQ(tiny, " 12");
}

} // namespace
