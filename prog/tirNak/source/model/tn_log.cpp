/*
 * Formats messages into one static buffer and hands them to the installed sink, or to stderr while
 * there is none. The sink pointer and the buffer are shared by the whole process without a lock.
 * The text a sink receives lives in that buffer, so it must copy what it keeps.
 */
#include "model/tn_log.h"

#include "ai_stringlist.h"

#include <cstdarg>
#include <cstdio>

namespace {

const int LogBufferSize = 0x20000;

TNLogSink* g_logSink = nullptr;

void deliver(int level, const char* text) {
    if (g_logSink) {
        g_logSink->logMessage(level, text);
        return;
    }
    static const char* const prefixes[] = {"info", "warning", "error"};
    const char* prefix = (level >= TNLogLevel_Info && level <= TNLogLevel_Error) ? prefixes[level] : "log";
    std::fprintf(stderr, "tirNak %s: %s\n", prefix, text);
}

} // namespace

TNLogSink* aiSetLogSink(TNLogSink* sink) {
    TNLogSink* previous = g_logSink;
    // The sink is borrowed and not deleted here, so it must be replaced before it is destroyed.
    g_logSink = sink;
    return previous;
}

TNLogSink* aiGetLogSink() {
    return g_logSink;
}

const char* aiFormatLogText(const char* format, va_list args) {
    // One buffer for the process: the model logs from the GUI thread only.
    static char buffer[LogBufferSize];
    if (!format || std::vsnprintf(buffer, sizeof(buffer), format, args) < 0)
        buffer[0] = 0;
    return buffer;
}

void aiLogMessage(int level, const char* format, ...) {
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    const char* text = aiFormatLogText(format, args);
    va_end(args);
    deliver(level, text);
}

void aiLogStringList(int level, const AIStringList* list) {
    if (!list)
        return;
    // Going through "%s" keeps percent signs in a list line from being read as format directives.
    for (AIStringListItem* item = list->first(); item; item = item->next)
        aiLogMessage(level, "%s", item->text.text());
}

void tnLogXmlError(void* context, const char* format, ...) {
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    const char* text = aiFormatLogText(format, args);
    va_end(args);
    AIString* kept = static_cast<AIString*>(context);
    // Once a line that is not blank is kept, later ones go to the log alone.
    if (kept && kept->isBlank()) {
        kept->append(text);
        kept->trim();
    }
    deliver(TNLogLevel_Error, text);
}
