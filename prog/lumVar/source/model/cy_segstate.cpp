/*
 * Translates segment states and types to and from their texts, and moves a segment forwards or
 * backwards through its casting cycle. The text tables are indexed directly by enum value, so
 * their order and the enum's have to change together. The two step functions keep no state of
 * their own: they work from the state and facts passed in, return a state and write a flag that
 * says whose state it is. Read the flag before storing the result, because after the last step the
 * returned state belongs to the following segment.
 */
#include "model/cy_segstate.h"

namespace {

const char* const kStateXmlTexts[] = {"CastingCurve",  "SettingOut", "SettingOutConf", "AlignMould",
                                      "PreCastSurvey", "AsCast",     "PostCastSurvey"};
const char* const kStateTexts[] = {"Casting curve",          "Setting out - automatic", "Setting out - confirmed",
                                   "Setting out - prepared", "Pre-cast survey",         "As cast",
                                   "Post-cast survey"};
// Length of both state tables and upper bound of isState: one more than FinSegState_PostCastSurvey
// (6).
const int kStateCount = 7;

// No entry for FinSegType_Void (4), so cySegTypeText has to check the range before it indexes.
const char* const kTypeTexts[] = {"BaseDown", "BaseUp", "BuiltDown", "BuiltUp"};

bool isState(int state) {
    return state >= 0 && state < kStateCount;
}

// The last step of the pre-segment: its post-cast survey when it needs one, else its casting.
int lastStepOfPreSegment(const FinSegCycleFacts& facts) {
    return facts.preSegReqSurvPostCast ? FinSegState_PostCastSurvey : FinSegState_AsCast;
}

} // namespace

int cyFinSegStateFromText(const char* text) {
    for (int i = 0; i < kStateCount; ++i)
        if (isEqualText(text, kStateXmlTexts[i], kCyKeywordCompareBytes))
            return i;
    // The same value as a real match on "CastingCurve", so a caller cannot tell an unreadable text
    // from the first state.
    return FinSegState_CastingCurve;
}

int cyFinSegStateFromOldText(const char* text) {
    if (isEqualText(text, "0", kCyKeywordCompareBytes))
        return FinSegState_CastingCurve;
    if (isEqualText(text, "1", kCyKeywordCompareBytes))
        return FinSegState_SettingOutConf;
    if (isEqualText(text, "2", kCyKeywordCompareBytes))
        return FinSegState_AsCast;
    if (isEqualText(text, "PrepToCast", kCyKeywordCompareBytes))
        return FinSegState_AlignMould;
    // 7 is one past the last state, so it cannot be mistaken for a decoded one; isState rejects
    // it.
    return kCyFinSegStateNotOldText;
}

const char* cyFinSegStateXmlText(int state) {
    return kStateXmlTexts[isState(state) ? state : 0];
}

const char* cyFinSegStateText(int state) {
    return kStateTexts[isState(state) ? state : 0];
}

int cySegTypeFromText(const char* text) {
    AIString trimmed(text);
    trimmed.trim();
    if (trimmed == "BaseUp")
        return FinSegType_BaseUp;
    if (trimmed == "BaseDown")
        return FinSegType_BaseDown;
    if (trimmed == "BuiltUp")
        return FinSegType_BuiltUp;
    if (trimmed == "BuiltDown")
        return FinSegType_BuiltDown;
    return FinSegType_Void;
}

AIString cySegTypeText(int type) {
    return AIString(type >= 0 && type <= FinSegType_BuiltUp ? kTypeTexts[type] : "void");
}

bool cyIsBaseType(int type) {
    // The cast turns a negative type into a very large number, so one comparison accepts 0 and 1
    // and refuses -1 as well.
    return static_cast<unsigned>(type) <= FinSegType_BaseUp;
}

bool cyIsStateInMould(int state) {
    return state == FinSegState_AlignMould || state == FinSegState_PreCastSurvey;
}

bool cyIsStateFinished(int state, bool reqSurvPostCast) {
    // As cast (5) without a required survey gives 5 > 4, finished; with one it gives 5 > 5, not
    // finished, and only 6 passes.
    return state > (reqSurvPostCast ? FinSegState_AsCast : FinSegState_PreCastSurvey);
}

const char* cyStartEndText(int segPos) {
    if (segPos == CySegPos_Start)
        return "Start";
    if (segPos == CySegPos_End)
        return "End";
    return "undefined";
}

int cySegPosNormalize(int segPos) {
    return segPos == CySegPos_End ? CySegPos_End : CySegPos_Start;
}

int cyNextFinSegStateOf(int state, const FinSegCycleFacts& facts, int& flag) {
    // Set before the switch so that the flag is defined for unknown states too.
    flag = FinSegStep_SameSegment;
    switch (state) {
        case FinSegState_CastingCurve:
            return FinSegState_SettingOut;
        case FinSegState_SettingOut:
            // The confirmed step exists only for a segment with a pre-segment; cyPrevFinSegStateOf
            // skips it under the same condition on the way back from AlignMould.
            return facts.hasPreSegment ? FinSegState_SettingOutConf : FinSegState_AlignMould;
        case FinSegState_SettingOutConf:
            return FinSegState_AlignMould;
        case FinSegState_AlignMould:
            return facts.reqSurvPreCast ? FinSegState_PreCastSurvey : FinSegState_AsCast;
        case FinSegState_PreCastSurvey:
            return FinSegState_AsCast;
        case FinSegState_AsCast:
            if (facts.reqSurvPostCast)
                return FinSegState_PostCastSurvey;
            flag = FinSegStep_FollowingSegment;
            return FinSegState_SettingOut;
        case FinSegState_PostCastSurvey:
            flag = FinSegStep_FollowingSegment;
            return FinSegState_SettingOut;
        default:
            return state;
    }
}

int cyPrevFinSegStateOf(int state, const FinSegCycleFacts& facts, int& flag) {
    flag = FinSegStep_SameSegment;
    switch (state) {
        case FinSegState_CastingCurve:
        case FinSegState_SettingOut:
            // With a pre-segment both opening states lead back into it, so SettingOut does not
            // return to CastingCurve: it gives 6 or 5 with flag -1, depending on the pre-segment's
            // own survey requirement.
            if (facts.hasPreSegment) {
                flag = FinSegStep_PreSegment;
                return lastStepOfPreSegment(facts);
            }
            // Without a pre-segment SettingOut falls back to CastingCurve in the same segment,
            // while CastingCurve stays where it is and reports that nothing precedes it.
            if (state == FinSegState_CastingCurve)
                flag = FinSegStep_NoPrevious;
            return FinSegState_CastingCurve;
        case FinSegState_SettingOutConf:
            return FinSegState_SettingOut;
        case FinSegState_AlignMould:
            return facts.hasPreSegment ? FinSegState_SettingOutConf : FinSegState_SettingOut;
        case FinSegState_PreCastSurvey:
            return FinSegState_AlignMould;
        case FinSegState_AsCast:
            return facts.reqSurvPreCast ? FinSegState_PreCastSurvey : FinSegState_AlignMould;
        case FinSegState_PostCastSurvey:
            return FinSegState_AsCast;
        default:
            return state;
    }
}
