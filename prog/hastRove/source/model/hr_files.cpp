#include "model/hr_files.h"

#include "ai_apphooks.h"
#include "ai_container.h"
#include "ai_progress.h"
#include "ai_stringbuffer.h"
#include "ai_stringlist.h"
#include "ai_xmldeletelater.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/hr_data.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

const char kHRContainerTag[] = "TAZUhastRove_Transfer";
const char kHRProjectKey[] = "Zr7Kd2Wq9Lm4Xc8Vb3Nt6Yp1Gh5Fs0Jq\xA7"
                             "Ew7Ru2Ty9Io4\xA7"
                             "Pa6Sd1Fg3Hj8Kl5Z";
const char kHRTransferKey[] = "Wb4Nc7Qe1Rv8Ty3Ui6Op9As2Df5Gh0Jk/Lz4Xm7Cv1Bn8Mq3We6Rt";
static_assert(sizeof kHRProjectKey - 1 == 62, "project key length");
static_assert(sizeof kHRTransferKey - 1 == 53, "transfer key length");

namespace {

// Each line to the log; with a context (an AIString) the first line is also kept, so that a refused file's message
// can say why (the parser's call stack after it goes to the log only).
void logXml(void* context, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    aiLog("%s", buffer);
    AIString* kept = static_cast<AIString*>(context);
    if (kept && kept->isBlank()) {
        kept->append(buffer);
        kept->trim();
        kept->append("\n");
    }
}

bool writeLines(AIXmlDomTag& document, AIStringList& lines, AIString& error, const char* who) {
    // The files are indented by one blank per level.
    setAIXmlWriteIndent(1, 0);
    AIStringListCont container(&lines);
    if (writeAIXmlDomObjectToContainer(&document, &container, nullptr, logXml, nullptr))
        return true;
    error.appendFormat("%s: the document could not be written", who);
    return false;
}

// Writes the project element into the lines as it is made; false (logged, a line in error) when it cannot be, and
// false with no error when the progress's watcher stopped it.
bool writeProject(const HrvData& data, AILineSink& sink, AIString& error, AIProgress* progress = nullptr) {
    // The files are indented by one blank per level.
    setAIXmlWriteIndent(1, 0);
    try {
        AIXmlStreamWriter xml(sink);
        xml.startElement(kHRProjectBaseTag);
        if (!data.saveToXml(xml, true, progress))
            return false;
        xml.endElement();
        return true;
    } catch (const AIXmlException& e) {
        logXml(nullptr, "Exception when writing to AIStringContainer: %s", e.getMessage());
    } catch (const AIStringException& e) {
        logXml(nullptr, "Exception when writing to AIStringContainer: %s", e.getMessage());
    } catch (...) {
        logXml(nullptr, "Unknown Exception when writing to AIStringContainer");
    }
    error.append("hrSaveProjectToLines: the document could not be written");
    return false;
}

bool saveLines(AIStringList& lines, const char* path, AIString& error, AIString* reason) {
    const AIString e = aiSaveContToFile(&lines, path, kHRContainerTag, kHRProjectKey, "aiSaveContToFile", reason);
    if (e.isEmpty())
        return true;
    error.append(e);
    return false;
}

// What the reason line calls the file a base element belongs to.
const char* kindOfFile(const char* baseName) {
    return strcmp(baseName, kHRTransferRoot) == 0 ? "an assembly-control transfer file" : "a hastRove project";
}

// The document of a container file with its base element; null when unreadable, the reason line (where the content
// stops being well-formed, or that the file is none of this kind) in error and *reason. The parser's own lines are
// in the log.
AIXmlDomTag* parseContent(AIStringContainer& container, const char* baseName, AIXmlDomTag** base, AIString& error,
                          AIString* reason = nullptr, AIProgress* progress = nullptr) {
    *base = nullptr;
    AIString parserReason;
    AIXmlDomTag* document =
        readAIXmlDomObjectFromContainer(base, &container, baseName, nullptr, logXml, nullptr, &parserReason, progress);
    if (!document && aiProgressCancelled(progress))
        return nullptr;
    if (!document || !*base) {
        delete document;
        const AIString why = aiXmlContentReason(parserReason, kindOfFile(baseName));
        error.append(why);
        if (reason)
            *reason = why;
        return nullptr;
    }
    return document;
}

AIXmlDomTag* parseLines(AIStringList& lines, const char* baseName, AIXmlDomTag** base, AIString& error) {
    AIStringListCont container(&lines);
    return parseContent(container, baseName, base, error);
}

// The file's text in one piece; the parse takes it, so what is built from it is built without it in memory. A file
// that opens but is no container of this program's (another tag, records that make no sense) is named as such.
bool readContainer(const char* path, const char* key, AIStringBufferCont& text, AIString& error, AIString* reason,
                   AIProgress* progress = nullptr) {
    AIString why;
    const AIString e = aiOpenContFromFile(&text, path, kHRContainerTag, key, "aiOpenContFromFile", &why, progress);
    if (e.isEmpty())
        return true;
    if (aiProgressCancelled(progress))
        return false;
    error.append(e);
    if (reason)
        *reason = aiXmlContentReason(why, strcmp(key, kHRTransferKey) == 0 ? kindOfFile(kHRTransferRoot)
                                                                           : kindOfFile(kHRProjectBaseTag));
    return false;
}

} // namespace

bool hrSaveProjectToLines(const HrvData& data, AIStringList& lines, AIString& error) {
    AIStringListSink sink(&lines);
    return writeProject(data, sink, error);
}

bool hrOpenProjectFromLines(HrvData& data, AIStringList& lines, AIString& message) {
    AIXmlDomTag* base = nullptr;
    std::unique_ptr<AIXmlDomTag> document(parseLines(lines, kHRProjectBaseTag, &base, message));
    return document && data.openFromXml(base, message, true);
}

bool hrSaveProjectFile(const HrvData& data, const char* path, AIString& error, AIString* reason, AIProgress* progress) {
    // Straight into the file: the project is never held as a tree or as lines.
    AiContFileWriter file(kHRContainerTag, kHRProjectKey);
    if (file.open(path) && !writeProject(data, file, error, progress))
        return false; // the file is not committed: the temporary goes, the previous one stays
    if (!aiProgressFinishing(progress))
        return false;
    const AIString e = file.commit();
    if (e.isEmpty())
        return true;
    error.append(e);
    if (reason)
        *reason = file.reason();
    return false;
}

bool hrOpenProjectFile(HrvData& data, const char* path, AIString& message, AIString* reason, AIProgress* progress,
                       const std::function<void()>& beforeRead) {
    if (!aiProgressStep(progress, "Reading the file"))
        return false;
    AIStringBufferCont text;
    if (!readContainer(path, kHRProjectKey, text, message, reason, progress))
        return false;
    if (!aiProgressStep(progress, "Reading the project data"))
        return false;
    AIXmlDomTag* base = nullptr;
    // The tree of a large project takes a while to give back: it goes on a thread of its own, so that the window
    // shows the project meanwhile.
    std::unique_ptr<AIXmlDomTag, AIXmlDeleteLater> document(
        parseContent(text, kHRProjectBaseTag, &base, message, reason, progress));
    if (!document || !aiProgressStep(progress, "Reading the project"))
        return false;
    return data.openFromXml(base, message, true, progress, beforeRead);
}

bool hrSaveDiagramFile(const HrvData& data, const char* path, AIString& error, AIString* reason) {
    AIXmlDomTag document;
    data.saveDiagramLists(document.addChildTag(kHRProjectBaseTag, nullptr));
    AIStringList lines;
    return writeLines(document, lines, error, "AiDiaParent::saveToFile") && saveLines(lines, path, error, reason);
}

bool hrAddDiagramFile(HrvData& data, const char* path, AIString& message, AIString* reason) {
    AIStringBufferCont text;
    if (!readContainer(path, kHRProjectKey, text, message, reason))
        return false;
    AIXmlDomTag* base = nullptr;
    std::unique_ptr<AIXmlDomTag> document(parseContent(text, kHRProjectBaseTag, &base, message, reason));
    return document && data.readDiagramLists(base, &message, false);
}

namespace {

bool readTransfer(AIStringContainer& container, HRTransferDoc& doc, AIString& error, AIString* reason = nullptr) {
    AIXmlDomTag* root = nullptr;
    doc.Document.reset(parseContent(container, kHRTransferRoot, &root, error, reason));
    doc.Root = doc.Document ? root : nullptr;
    return doc.Root != nullptr;
}

} // namespace

bool hrReadTransferLines(AIStringList& lines, HRTransferDoc& doc, AIString& error) {
    AIStringListCont container(&lines);
    return readTransfer(container, doc, error);
}

bool hrReadTransferFile(const char* path, HRTransferDoc& doc, AIString& error, AIString* reason) {
    AIStringBufferCont text;
    return readContainer(path, kHRTransferKey, text, error, reason) && readTransfer(text, doc, error, reason);
}

bool hrImportTransferFile(HrvData& data, const char* path, const AIStringList* chosen, AIString& message) {
    HRTransferDoc doc;
    AIString error;
    if (!hrReadTransferFile(path, doc, error)) {
        aiLog("AiControlArea::openFromImport error: %s", error.text() ? error.text() : "");
        message.append("Unhandled error on import form file!");
        return false;
    }
    AIStringList names;
    HrvData::listTransferComponents(doc.Root, &names);
    if (!names.first()) {
        message.append("No valid component within the file!");
        return false;
    }
    // An error text means a chosen component is missing from the project: the import did not succeed.
    AIString readerError;
    const AIStringList& wanted = chosen ? *chosen : names;
    const bool read = data.readTransferHeader(doc.Root, readerError, path, wanted);
    message.append(readerError);
    if (read && readerError.isBlank())
        return true;
    hrImportSummary(data.AddedComponents, wanted, message);
    return false;
}

void hrImportSummary(const std::vector<AComponent*>& added, const AIStringList& chosen, AIString& message) {
    AIString imported;
    AIString refused;
    for (const AIStringListItem* name = chosen.first(); name; name = name->next) {
        bool found = false;
        for (const AComponent* compo : added)
            found = found || (compo && compo->Name == name->text);
        AIString& list = found ? imported : refused;
        if (!list.isEmpty())
            list.append(", ");
        list.append(name->text);
    }
    if (!message.isEmpty() && message.charFromEnd(0) != '\n')
        message.append("\n");
    message.appendFormat("Imported: %s\nNot imported: %s", imported.isEmpty() ? "(none)" : imported.text(),
                         refused.isEmpty() ? "(none)" : refused.text());
}
