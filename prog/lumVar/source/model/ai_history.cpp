/*
 * Reads the time through one replaceable clock, so that the seconds and the formatted local texts
 * both follow whatever aiSetClock last installed.
 */
#include "model/ai_history.h"

#include <ctime>

namespace {

long long systemClock() {
    return static_cast<long long>(std::time(nullptr));
}

AiClockFunction g_clock = systemClock;

} // namespace

void aiSetClock(AiClockFunction clock) {
    g_clock = clock ? clock : systemClock;
}

long long aiClockSeconds() {
    return g_clock();
}

AIString aiClockText(const char* format) {
    const std::time_t now = static_cast<std::time_t>(g_clock());
    std::tm local{};
    char buffer[128];
    // Keeps the result an empty text when localtime_r fails and strftime is skipped.
    buffer[0] = '\0';
    if (localtime_r(&now, &local))
        std::strftime(buffer, sizeof buffer, format, &local);
    return AIString(buffer);
}

AIString& setCurrentTimeText(AIString& text) {
    text = aiClockText("%F %X %z");
    return text;
}
