// The project history as the models see it: time-stamped action lines kept by the frame's history window.
// Headless, so that every model can hold one without the window.
#ifndef LUMVAR_MODEL_AI_HISTORY_H
#define LUMVAR_MODEL_AI_HISTORY_H

#include "ai_string.h"

class AiHistory {
public:
    virtual ~AiHistory() = default;

    // Appends one time-stamped line; nothing for a blank action.
    virtual void addRecord(const char* action, const char* remark) = 0;
    virtual void clear() = 0;
    // Replaces the whole history.
    virtual void setText(const AIString& text) = 0;
    virtual AIString text() const = 0;
};

// What a model holds until a frame attaches its history: every slot does nothing, the text stays empty.
class AiHistoryDummy : public AiHistory {
public:
    void addRecord(const char*, const char*) override {}
    void clear() override {}
    void setText(const AIString&) override {}
    AIString text() const override { return AIString(); }
};

// Sets the text to the local date and time as strftime "%F %X %z" and returns it. The clock is settable so that
// tests and dumps can be reproduced.
AIString& setCurrentTimeText(AIString& text);

typedef long long (*AiClockFunction)();
// Seconds since the epoch; null restores the system clock.
void aiSetClock(AiClockFunction clock);
// The clock's current reading, in seconds since the epoch.
long long aiClockSeconds();
// The clock's reading in local time, formatted by strftime (at most 127 characters).
AIString aiClockText(const char* format);

#endif
