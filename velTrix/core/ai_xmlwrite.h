// Writes an XML tree to a file, into a character container (one line per tag) or into a string, and holds the
// process-wide writer settings.
#ifndef VELTRIX_CORE_AI_XMLWRITE_H
#define VELTRIX_CORE_AI_XMLWRITE_H

#include <cstdio>

#include "ai_xmldom.h"

// Fixed settings: the double format that addAttribute uses by default, and the declared encoding.
constexpr const char* AIXML_DEFAULT_DOUBLE_FORMAT = "%lf";
constexpr const char* AIXML_WRITE_ENCODING = "ISO-8859-1";

// Indent characters per nesting level (clamped to 0..20, default 4) and indent mode (0 blanks, 1 tabs, any
// other value no indent in files; default 0). Containers are always indented with blanks.
void setAIXmlWriteIndent(int step, int mode);

// `n` blanks (mode 0) or tabs (mode 1); nothing in other modes. A null file throws AIXmlException.
void writeIndent(FILE* file, int n);

// Each writes the children of `root` and answers true on success; failures are logged, never thrown.
// Files start with a declaration line and end their lines with CR LF, without a line end after the last tag.
bool writeAIXmlDomObjectToFile(AIXmlDomTag* root, const char* fileName, void* logContext, AIXmlLogFunction logFunction,
                               AIXmlLogFunction traceFunction);
// The same file content into a file the caller opened and closes (fileName only names it in log lines); the
// file is flushed, not closed.
bool writeAIXmlDomObjectToStream(AIXmlDomTag* root, FILE* file, const char* fileName, void* logContext,
                                 AIXmlLogFunction logFunction, AIXmlLogFunction traceFunction);
bool writeAIXmlDomObjectToContainer(AIXmlDomTag* root, AIStringContainer* container, void* logContext,
                                    AIXmlLogFunction logFunction, AIXmlLogFunction traceFunction);
// `out` receives the container lines, each followed by a line feed; it keeps what was written also on failure.
bool writeAIXmlDomObjectToString(AIString* out, AIXmlDomTag* root, void* logContext, AIXmlLogFunction logFunction,
                                 AIXmlLogFunction traceFunction);

#endif
