// tirNak's log output in the GUI: every message of the model's aiLogMessage goes to wx logging (the main
// frame's "General" page, or "IO" while a project is read); warnings also to "Warning", errors also to "Error".
#ifndef TIRNAK_FRAME_AI_LOG_H
#define TIRNAK_FRAME_AI_LOG_H

class AiLogViewTarget;

// The pages that receive the bare text of warnings (level >= 1) and errors (level >= 2); null: none.
void aiSetWarningLogPage(AiLogViewTarget* page);
void aiSetErrorLogPage(AiLogViewTarget* page);

// Routes the model's log function into wx logging and the two pages (installed once per process; harmless to
// call again).
void aiInstallGuiLogSink();

// The message callback the project writers hand to the XML writer: logs at message level, no page appends.
void functionLog(void* userData, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

#endif
