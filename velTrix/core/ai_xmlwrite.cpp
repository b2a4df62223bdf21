/*
 * Writes the children of a tree through AIXmlStreamWriter, with a different sink for each kind of
 * output. The file route checks its arguments, opens the file and hands it to the stream route,
 * which puts the XML declaration before the elements. The container route writes no declaration,
 * and the string route runs it on a local list whose lines it then joins. What the writer or the
 * sink throws is caught here and becomes a log line and a false result.
 */
#include "ai_xmlwrite.h"

#include "ai_pathname.h"

#include <cstring>

namespace {

// The children of `root`; a tree deeper than the parser reads is refused rather than written into a file that
// cannot be opened.
void writeChildren(AIXmlStreamWriter& xml, const AIXmlDomTag* root, AIXmlLogFunction trace, void* traceContext) {
    // `root` itself gives no tag: for an element passed as root, only what lies under it is
    // written.
    for (const AIXmlDomTag* child = root->firstChild; child; child = child->nextSibling)
        if (child->m_type != AIXML_DOM_ROOT_NODE) // a document node inside a tree holds nothing to write
            xml.copy(child, trace, traceContext);
}

} // namespace

// The name and the tree are checked before fopen, because opening with "wb" empties an existing
// file: a call with a null root leaves the old file as it was.
bool writeAIXmlDomObjectToFile(AIXmlDomTag* root, const char* fileName, void* logContext, AIXmlLogFunction logFunction,
                               AIXmlLogFunction traceFunction) {
    bool blankName = true;
    // A null name never enters the loop, so it counts as blank just as "" or a name of blanks
    // does; one other byte is enough to clear the flag.
    for (const char* p = fileName; p && *p; p++)
        if (!aiIsWhiteByte(*p))
            blankName = false;
    if (blankName) {
        if (logFunction)
            logFunction(logContext, "writeAIXmlDomObjectToFile, filename is empty string");
        return false;
    }
    if (!root) {
        if (logFunction)
            logFunction(logContext, "Exception when writing file %s", aiPathDisplayText(fileName).text());
        return false;
    }
    // Binary mode, as the sink makes the CR LF line ends itself; on Windows text mode would add
    // another CR before each line feed.
    FILE* file = fopen(fileName, "wb");
    if (!file) {
        if (logFunction)
            logFunction(logContext, "writeAIXmlDomObjectToFile: fp == NULL with file %s",
                        aiPathDisplayText(fileName).text());
        return false;
    }
    // The result is kept until the file is closed. In the condition below fclose stands first, so
    // that it runs after a failed write too, and `ok` second, so that a failure already logged is
    // not logged again.
    bool ok = writeAIXmlDomObjectToStream(root, file, fileName, logContext, logFunction, traceFunction);
    // A full disk may show only when the last bytes go out: that must not pass for success.
    if (fclose(file) != 0 && ok) {
        if (logFunction)
            logFunction(logContext, "Exception when writing file %s", aiPathDisplayText(fileName).text());
        ok = false;
    }
    return ok;
}

bool writeAIXmlDomObjectToStream(AIXmlDomTag* root, FILE* file, const char* fileName, void* logContext,
                                 AIXmlLogFunction logFunction, AIXmlLogFunction traceFunction) {
    if (!fileName)
        fileName = "";
    if (!root || !file) {
        if (logFunction)
            logFunction(logContext, "Exception when writing file %s", aiPathDisplayText(fileName).text());
        return false;
    }
    bool ok = true;
    AICrLfFileSink sink(file);
    try {
        sink.newLine();
        // The counts leave out the closing zero: 30 bytes up to and including the opening quote, 3
        // for the end. Changing a literal means changing its count.
        sink.put("<?xml version='1.0' encoding='", 30);
        sink.put(AIXML_WRITE_ENCODING, strlen(AIXML_WRITE_ENCODING));
        sink.put("'?>", 3);
        AIXmlStreamWriter xml(sink, AIXmlIndent::File);
        writeChildren(xml, root, traceFunction, logContext);
        // Flushed inside the try: the writer's destructor drops what the sink throws, so without
        // this call a failure on the last lines would go unnoticed.
        xml.flush();
    } catch (const AIXmlException&) {
        if (logFunction)
            logFunction(logContext, "Exception when writing file %s", aiPathDisplayText(fileName).text());
        ok = false;
    } catch (...) {
        if (logFunction)
            logFunction(logContext, "Unknown Exception when writing file %s", aiPathDisplayText(fileName).text());
        ok = false;
    }
    // The sink empties itself first and the C library's buffer follows, so that write errors show
    // here even for a caller that keeps the file open. After a logged exception neither is tried.
    if (ok && (!sink.flush() || fflush(file) != 0)) {
        if (logFunction)
            logFunction(logContext, "Exception when writing file %s", aiPathDisplayText(fileName).text());
        ok = false;
    }
    return ok;
}

bool writeAIXmlDomObjectToContainer(AIXmlDomTag* root, AIStringContainer* container, void* logContext,
                                    AIXmlLogFunction logFunction, AIXmlLogFunction traceFunction) {
    try {
        // Thrown inside the try so that null arguments take the same way out as a failed write:
        // one log line, then false.
        if (!root || !container)
            throw AIXmlException("writeAIXmlDomObjectToContainer: no tree or no container");
        AIStringContainerSink sink(container);
        AIXmlStreamWriter xml(sink);
        writeChildren(xml, root, traceFunction, logContext);
        xml.flush();
        return true;
    } catch (const AIXmlException&) {
        if (logFunction)
            logFunction(logContext, "Exception when writing to AIStringContainer");
    } catch (...) {
        if (logFunction)
            logFunction(logContext, "Unknown Exception when writing to AIStringContainer");
    }
    return false;
}

bool writeAIXmlDomObjectToString(AIString* out, AIXmlDomTag* root, void* logContext, AIXmlLogFunction logFunction,
                                 AIXmlLogFunction traceFunction) {
    if (!out)
        return false;
    // The list is declared before the container that points to it, so it is destroyed after it.
    AIStringList lines;
    AIStringListCont container(&lines);
    // The result does not stop the join below: after a failure `out` loses its old content and
    // gets the lines made so far.
    bool ok = writeAIXmlDomObjectToContainer(root, &container, logContext, logFunction, traceFunction);
    try {
        out->clear();
        lines.joinTo(*out);
    } catch (...) {
        // Joining past the size limit keeps what fitted; the result already says false or becomes false.
        if (logFunction)
            logFunction(logContext, "Unknown Exception when writing to AIStringContainer");
        ok = false;
    }
    return ok;
}
