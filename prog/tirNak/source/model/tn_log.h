// tirNak's log function as the model sees it, at the levels TNLogLevel_*.
// The main frame installs a sink that routes the lines to its log pages; until then they go to stderr.
#ifndef TIRNAK_MODEL_TN_LOG_H
#define TIRNAK_MODEL_TN_LOG_H

#include <cstdarg>

class AIStringList;

enum TNLogLevel { TNLogLevel_Info = 0, TNLogLevel_Warning = 1, TNLogLevel_Error = 2 };

// Receives every formatted message. A sink must not call aiLogMessage itself.
class TNLogSink {
public:
    virtual ~TNLogSink() {}
    virtual void logMessage(int level, const char* text) = 0;
};

// Installs the sink (null: back to stderr) and returns the one installed before, so callers can restore it.
TNLogSink* aiSetLogSink(TNLogSink* sink);
TNLogSink* aiGetLogSink();

// printf-style; the text is cut at 0x20000 - 1 bytes.
void aiLogMessage(int level, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Formats into the log's one buffer (cut at 0x20000 - 1 bytes) and returns it; valid until the next call.
const char* aiFormatLogText(const char* format, va_list args);

// The XML reader's and writer's log hook: the message at TNLogLevel_Error, as aiLogMessage writes it. A context,
// when given, is an AIString that keeps the first line (the reason; the parser's call stack goes to the log only),
// so that a refused file's message can say why.
void tnLogXmlError(void* context, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Every line of the list as one message at the level, in list order; nothing for a null list.
void aiLogStringList(int level, const AIStringList* list);
inline void aiLogStringList(int level, const AIStringList& list) {
    aiLogStringList(level, &list);
}

#endif
