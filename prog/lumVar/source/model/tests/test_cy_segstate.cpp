/*
 * Pins down the numbered states 0 to 6 a segment passes through while it is cast, their texts, and
 * small helpers for segment types and start/end positions. The step functions take a state and a
 * set of facts and return the next or previous state, plus a flag that tells which segment the new
 * state belongs to. The readers turn text back into numbers, so the tests also fix what bad input
 * yields.
 */
#include "model/cy_segstate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

FinSegCycleFacts facts(bool pre, bool survPre, bool survPost, bool preSurvPost = false) {
    FinSegCycleFacts f;
    f.hasPreSegment = pre;
    f.reqSurvPreCast = survPre;
    f.reqSurvPostCast = survPost;
    f.preSegReqSurvPostCast = preSurvPost;
    return f;
}

// Steps forward from the state until the cycle hands over to the following segment.
std::vector<int> cycle(int start, const FinSegCycleFacts& f, int& lastFlag) {
    // The list begins with the given state and ends with the state after the handover, which
    // already belongs to the following segment. The guard ends the loop after 10 steps, more than
    // a full cycle needs, in case the flag never changes.
    std::vector<int> states{start};
    int state = start;
    for (int guard = 0; guard < 10; ++guard) {
        state = cyNextFinSegStateOf(state, f, lastFlag);
        states.push_back(state);
        if (lastFlag != FinSegStep_SameSegment)
            break;
    }
    return states;
}

} // namespace

TEST(FinSegCycle, ForwardCycles) {
    // States drop out by fact: 2 needs a pre-segment, 4 a pre-cast survey and 6 a post-cast
    // survey. With none of them the path is 0, 1, 3, 5; the closing 1 is where the following
    // segment is entered, not at its state 0.
    struct Case {
        const char* what;
        int start;
        FinSegCycleFacts f;
        std::vector<int> states;
    } cases[] = {
        {"no pre-segment, no surveys", 0, facts(false, false, false), {0, 1, 3, 5, 1}},
        {"pre-segment and both surveys", 1, facts(true, true, true), {1, 2, 3, 4, 5, 6, 1}},
        {"pre-segment, post-cast survey only", 0, facts(true, false, true), {0, 1, 2, 3, 5, 6, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with a value that is not the expected one, so the check proves that the step
        // function wrote the flag.
        int flag = -5;
        EXPECT_EQ(cycle(c.start, c.f, flag), c.states);
        EXPECT_EQ(flag, FinSegStep_FollowingSegment);
    }
    int flag = -5;
    // A number outside the cycle comes back unchanged and does not count as a handover.
    EXPECT_EQ(cyNextFinSegStateOf(9, facts(true, true, true), flag), 9);
    EXPECT_EQ(flag, FinSegStep_SameSegment);
}

TEST(FinSegCycle, BackwardSteps) {
    // With a pre-segment, states 0 and 1 both step back into it: to 6 if it has a post-cast
    // survey, otherwise to 5. That choice rests on preSegReqSurvPostCast, not on the segment's own
    // survey facts. Without a pre-segment, 1 goes to 0, and 0 stays where it is with
    // FinSegStep_NoPrevious.
    struct Case {
        const char* what;
        int state;
        FinSegCycleFacts f;
        int previous;
        int flag;
    } cases[] = {
        {"state 1, pre-segment with post-cast survey", 1, facts(true, false, false, true), 6, FinSegStep_PreSegment},
        {"state 0, pre-segment without post-cast survey", 0, facts(true, false, false, false), 5,
         FinSegStep_PreSegment},
        {"state 0 without pre-segment", 0, facts(false, true, true), 0, FinSegStep_NoPrevious},
        {"state 1 without pre-segment", 1, facts(false, true, true), 0, FinSegStep_SameSegment},
        {"state 2", 2, facts(true, false, false), 1, FinSegStep_SameSegment},
        {"state 3 with pre-segment", 3, facts(true, false, false), 2, FinSegStep_SameSegment},
        {"state 3 without pre-segment", 3, facts(false, false, false), 1, FinSegStep_SameSegment},
        {"state 4", 4, facts(false, true, false), 3, FinSegStep_SameSegment},
        {"state 5 with pre-cast survey", 5, facts(false, true, false), 4, FinSegStep_SameSegment},
        {"state 5 without pre-cast survey", 5, facts(false, false, false), 3, FinSegStep_SameSegment},
        {"state 6", 6, facts(false, false, true), 5, FinSegStep_SameSegment},
        {"unknown state", -1, facts(true, true, true), -1, FinSegStep_SameSegment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int flag = -5;
        EXPECT_EQ(cyPrevFinSegStateOf(c.state, c.f, flag), c.previous);
        EXPECT_EQ(flag, c.flag);
    }
}

TEST(FinSegCycle, FinishedAndInMould) {
    // The second argument tells whether a post-cast survey is required: if so, AsCast is not the
    // end yet and PostCastSurvey is.
    EXPECT_TRUE(cyIsStateFinished(FinSegState_AsCast, false));
    EXPECT_FALSE(cyIsStateFinished(FinSegState_AsCast, true));
    EXPECT_TRUE(cyIsStateFinished(FinSegState_PostCastSurvey, true));
    EXPECT_FALSE(cyIsStateFinished(FinSegState_PreCastSurvey, false));
    // Runs one past both ends of the range 0 to 6, so numbers outside the cycle are covered too.
    for (int s = -1; s <= 7; ++s)
        EXPECT_EQ(cyIsStateInMould(s), s == 3 || s == 4) << s;
}

TEST(FinSegState, TextsAndReaders) {
    // The array index is the state number, so the order in both lists matters.
    const char* xml[] = {"CastingCurve",  "SettingOut", "SettingOutConf", "AlignMould",
                         "PreCastSurvey", "AsCast",     "PostCastSurvey"};
    const char* shown[] = {"Casting curve",          "Setting out - automatic", "Setting out - confirmed",
                           "Setting out - prepared", "Pre-cast survey",         "As cast",
                           "Post-cast survey"};
    for (int s = 0; s < 7; ++s) {
        EXPECT_STREQ(cyFinSegStateXmlText(s), xml[s]);
        EXPECT_STREQ(cyFinSegStateText(s), shown[s]);
        EXPECT_EQ(cyFinSegStateFromText(xml[s]), s);
    }
    // Numbers out of range fall back to the text of state 0.
    EXPECT_STREQ(cyFinSegStateXmlText(7), "CastingCurve");
    EXPECT_STREQ(cyFinSegStateText(-1), "Casting curve");
    // The reader wants an exact match: a different case or a trailing blank gives 0, which a
    // caller cannot tell from a true CastingCurve. The old reader has its own numbering, where 1
    // is read as 2 and 2 as 5, and it answers 7 for text it does not know, AsCast included.
    struct Case {
        const char* text;
        int state;
        int old;
    } cases[] = {
        {"precastsurvey", 0, 7},
        {"AsCast ", 0, 7},
        {nullptr, 0, 7},
        {"", 0, 7},
        {"0", 0, 0},
        {"1", 0, 2},
        {"2", 0, 5},
        {"PrepToCast", 0, 3},
        {"3", 0, 7},
        {"AsCast", 5, 7},
        {"PostCastSurvey", 6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(cyFinSegStateFromText(c.text), c.state);
        EXPECT_EQ(cyFinSegStateFromOldText(c.text), c.old);
    }
}

TEST(FinSegType, TextsAndReaders) {
    // Blanks and tabs around the word are dropped, unlike in the state reader, but case and inner
    // blanks count. Type 4 is the answer to unreadable text and is written as void.
    struct Case {
        const char* text;
        int type;
    } cases[] = {
        {"BaseDown", 0}, {"BaseUp", 1}, {"BuiltDown", 2}, {"BuiltUp", 3}, {"  BaseUp\t", 1},
        {"baseup", 4},   {"", 4},       {nullptr, 4},     {"Base Up", 4}, {"BuiltUpX", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cySegTypeFromText(c.text), c.type) << (c.text ? c.text : "(null)");
    const char* names[] = {"BaseDown", "BaseUp", "BuiltDown", "BuiltUp", "void"};
    for (int t = 0; t < 5; ++t)
        EXPECT_TRUE(cySegTypeText(t) == names[t]) << t;
    EXPECT_TRUE(cySegTypeText(-1) == "void");
    for (int t = -2; t <= 5; ++t)
        EXPECT_EQ(cyIsBaseType(t), t == 0 || t == 1) << t;
}

TEST(CySegPos, TextsAndNormalising) {
    EXPECT_STREQ(cyStartEndText(0), "Start");
    EXPECT_STREQ(cyStartEndText(1), "End");
    EXPECT_STREQ(cyStartEndText(2), "undefined");
    EXPECT_STREQ(cyStartEndText(-1), "undefined");
    EXPECT_EQ(cySegPosNormalize(1), 1);
    EXPECT_EQ(cySegPosNormalize(0), 0);
    // 2 and -1 become 0 here, although the text function above calls the same numbers undefined.
    EXPECT_EQ(cySegPosNormalize(2), 0);
    EXPECT_EQ(cySegPosNormalize(-1), 0);
}
