// Segment states of the casting cycle, segment types, and the cycle tables that give a segment's next and previous
// step. The tables read only what is passed in; the segment-taking forms sit with the segment records.
#ifndef LUMVAR_MODEL_CY_SEGSTATE_H
#define LUMVAR_MODEL_CY_SEGSTATE_H

#include "ai_string.h"

// Keyword and enumeration texts read from files are compared byte for byte over at most this many bytes.
constexpr int kCyKeywordCompareBytes = 5000;

// Ordered: callers compare states numerically (above 4: as cast or later; above 2: the mould is being prepared).
enum FinSegState {
    FinSegState_CastingCurve = 0,
    FinSegState_SettingOut = 1,
    FinSegState_SettingOutConf = 2,
    FinSegState_AlignMould = 3,
    FinSegState_PreCastSurvey = 4,
    FinSegState_AsCast = 5,
    FinSegState_PostCastSurvey = 6,
};

// What cyFinSegStateFromOldText gives for a text that is no older code: read it with cyFinSegStateFromText.
constexpr int kCyFinSegStateNotOldText = 7;

// Types 1 and 3 are cast upwards, 0 and 2 downwards; 0 and 1 are base types.
enum FinSegType {
    FinSegType_BaseDown = 0,
    FinSegType_BaseUp = 1,
    FinSegType_BuiltDown = 2,
    FinSegType_BuiltUp = 3,
    FinSegType_Void = 4,
};

// The two segment ends (SegPos).
enum CySegPos {
    CySegPos_Start = 0,
    CySegPos_End = 1,
};

// The flag the cycle tables return beside the state.
enum FinSegStepFlag {
    FinSegStep_SameSegment = 0,
    // Next: the segment's cycle is complete; the state is the first step of the following segment.
    FinSegStep_FollowingSegment = 1,
    // Previous: the state is the last step of the pre-segment.
    FinSegStep_PreSegment = -1,
    // Previous: there is no previous step.
    FinSegStep_NoPrevious = 2,
};

// What the cycle tables read of a segment and its pre-segment (the previous segment of its casting sequence).
struct FinSegCycleFacts {
    bool hasPreSegment = false;
    bool reqSurvPreCast = false;
    bool reqSurvPostCast = false;
    // The pre-segment's ReqSurvPostCast; read only when hasPreSegment.
    bool preSegReqSurvPostCast = false;
};

// The seven file texts compared byte-exactly in table order; 0 for no match or null.
int cyFinSegStateFromText(const char* text);
// Codes of older project files: "0" 0, "1" 2, "2" 5, "PrepToCast" 3; anything else kCyFinSegStateNotOldText.
int cyFinSegStateFromOldText(const char* text);
// File text; "CastingCurve" outside 0..6.
const char* cyFinSegStateXmlText(int state);
// Display text; "Casting curve" outside 0..6.
const char* cyFinSegStateText(int state);

// Trimmed, then compared case-sensitively with "BaseUp", "BaseDown", "BuiltUp", "BuiltDown"; else FinSegType_Void.
int cySegTypeFromText(const char* text);
// "BaseDown", "BaseUp", "BuiltDown", "BuiltUp"; "void" otherwise.
AIString cySegTypeText(int type);
bool cyIsBaseType(int type);
// Aligned or surveyed in its mould, not yet cast: its equipment is in use.
bool cyIsStateInMould(int state);
// Nothing left to do: above AsCast when a post-cast survey is required, else above PreCastSurvey.
bool cyIsStateFinished(int state, bool reqSurvPostCast);

// "Start", "End", "undefined".
const char* cyStartEndText(int segPos);
// 1 stays End; every other value reads as Start.
int cySegPosNormalize(int segPos);

// The next step of the cycle; flag is set to a FinSegStepFlag. Unknown states come back unchanged.
int cyNextFinSegStateOf(int state, const FinSegCycleFacts& facts, int& flag);
// The previous step of the cycle; flag is set to a FinSegStepFlag. Unknown states come back unchanged.
int cyPrevFinSegStateOf(int state, const FinSegCycleFacts& facts, int& flag);

#endif
