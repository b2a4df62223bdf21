// The save question before an action: which answers let the action go on, and that "Yes" asks again until the
// project was written.
#include <gtest/gtest.h>

#include "ai_prompt.h"
#include "shared/ai_saveprompt.h"

namespace {

void failTest(const char* text) {
    ADD_FAILURE() << text;
}

TEST(SaveBeforeAction, AnswersDecideWhetherTheActionGoesOn) {
    struct Case {
        bool modified;
        int answer; // -1: no question expected
        bool saveAsWrites;
        bool goesOn;
        int saveAsCalls;
    } cases[] = {
        {false, -1, false, true, 0},   // unchanged project: no question
        {true, 5104, false, true, 0},  // "No": go on, changes dropped
        {true, 5101, false, false, 0}, // "Cancel": the action stops
        {true, 5100, true, true, 1},   // "Yes" and the project was written
    };
    for (const Case& c : cases) {
        AiPromptScript script(failTest);
        if (c.answer >= 0)
            script.answer(AiPrompt_SaveClose, c.answer);
        int calls = 0;
        const bool goesOn = aiAskSaveBeforeAction(nullptr, c.modified, "open project", [&] {
            ++calls;
            return c.saveAsWrites;
        });
        EXPECT_EQ(goesOn, c.goesOn) << "answer " << c.answer;
        EXPECT_EQ(calls, c.saveAsCalls) << "answer " << c.answer;
        EXPECT_EQ(script.remaining(), 0);
    }
}

TEST(SaveBeforeAction, YesAsksAgainUntilTheProjectIsWritten) {
    {
        AiPromptScript script(failTest);
        // "Yes" but the file dialog was cancelled, "Yes" again and it wrote.
        script.answer(AiPrompt_SaveClose, 5100).answer(AiPrompt_SaveClose, 5100);
        int calls = 0;
        EXPECT_TRUE(aiAskSaveBeforeAction(nullptr, true, "close application", [&] { return ++calls == 2; }));
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(script.captions().count(AiPrompt_SaveClose), 2);
        ASSERT_NE(script.captions().first(), nullptr);
        EXPECT_STREQ(script.captions().first()->text.text(), "Altered Data - Save Project Data");
        EXPECT_EQ(script.remaining(), 0);
    }
    {
        // "Yes", not written, then "Cancel": the action stops and nothing more is asked.
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5100).answer(AiPrompt_SaveClose, 5101);
        EXPECT_FALSE(aiAskSaveBeforeAction(nullptr, true, "open recent project", [] { return false; }));
        EXPECT_EQ(script.remaining(), 0);
    }
}

} // namespace
