#include "hr_files.h"

#include "ai_apphooks.h"
#include "ai_container.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "hr_data.h"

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

void logXml(void*, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    aiLog("%s", buffer);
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

// Writes the project element into the lines as it is made; false (logged, a line in error) when it cannot be.
bool writeProject(const HrvData& data, AILineSink& sink, AIString& error) {
    // The files are indented by one blank per level.
    setAIXmlWriteIndent(1, 0);
    try {
        AIXmlStreamWriter xml(sink);
        xml.startElement(kHRProjectBaseTag);
        data.saveToXml(xml, true);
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

bool saveLines(AIStringList& lines, const char* path, AIString& error) {
    const AIString e = aiSaveContToFile(&lines, path, kHRContainerTag, kHRProjectKey);
    if (e.isEmpty())
        return true;
    error.append(e);
    return false;
}

// The document of a container file with its base element; null (reason in error) when unreadable.
AIXmlDomTag* parseLines(AIStringList& lines, const char* baseName, AIXmlDomTag** base, AIString& error) {
    AIStringListCont container(&lines);
    *base = nullptr;
    AIXmlDomTag* document = readAIXmlDomObjectFromContainer(base, &container, baseName, nullptr, logXml, nullptr);
    if (!document || !*base) {
        delete document;
        error.appendFormat("Error: No base Tag '%s' found in container content", baseName);
        return nullptr;
    }
    return document;
}

bool readContainer(const char* path, const char* key, AIStringList& lines, AIString& error) {
    const AIString e = aiOpenContFromFile(&lines, path, kHRContainerTag, key);
    if (e.isEmpty())
        return true;
    error.append(e);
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

bool hrSaveProjectFile(const HrvData& data, const char* path, AIString& error) {
    // Straight into the file: the project is never held as a tree or as lines.
    AiContFileWriter file(kHRContainerTag, kHRProjectKey);
    if (file.open(path) && !writeProject(data, file, error))
        return false; // the file is not committed: the previous one stays
    const AIString e = file.commit();
    if (e.isEmpty())
        return true;
    error.append(e);
    return false;
}

bool hrOpenProjectFile(HrvData& data, const char* path, AIString& message) {
    AIStringList lines;
    if (!readContainer(path, kHRProjectKey, lines, message))
        return false;
    AIXmlDomTag* base = nullptr;
    std::unique_ptr<AIXmlDomTag> document(parseLines(lines, kHRProjectBaseTag, &base, message));
    lines.clear(); // the project is built without the file's lines in memory
    return document && data.openFromXml(base, message, true);
}

bool hrSaveDiagramFile(const HrvData& data, const char* path, AIString& error) {
    AIXmlDomTag document;
    data.saveDiagramLists(document.addChildTag(kHRProjectBaseTag, nullptr));
    AIStringList lines;
    return writeLines(document, lines, error, "AiDiaParent::saveToFile") && saveLines(lines, path, error);
}

bool hrAddDiagramFile(HrvData& data, const char* path, AIString& message) {
    AIStringList lines;
    if (!readContainer(path, kHRProjectKey, lines, message))
        return false;
    AIXmlDomTag* base = nullptr;
    std::unique_ptr<AIXmlDomTag> document(parseLines(lines, kHRProjectBaseTag, &base, message));
    return document && data.readDiagramLists(base, &message, false);
}

bool hrReadTransferLines(AIStringList& lines, HRTransferDoc& doc, AIString& error) {
    AIXmlDomTag* root = nullptr;
    doc.Document.reset(parseLines(lines, kHRTransferRoot, &root, error));
    doc.Root = doc.Document ? root : nullptr;
    return doc.Root != nullptr;
}

bool hrReadTransferFile(const char* path, HRTransferDoc& doc, AIString& error) {
    AIStringList lines;
    return readContainer(path, kHRTransferKey, lines, error) && hrReadTransferLines(lines, doc, error);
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
    const bool read = data.readTransferHeader(doc.Root, readerError, path, chosen ? *chosen : names);
    message.append(readerError);
    return read && readerError.isBlank();
}
