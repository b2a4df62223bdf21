#include "model/cy_lvbfile.h"

#include "ai_container.h"
#include "ai_pathname.h"
#include "ai_progress.h"
#include "ai_safesave.h"
#include "ai_stringbuffer.h"
#include "ai_stringlist.h"
#include "ai_sysreason.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/castyardlog.h"
#include "model/cy_castyardxml.h"
#include "model/cy_cumuldata.h"
#include "model/cy_projectxml.h"
#include "model/cy_transferahead.h"

#include <cstring>
#include <memory>

namespace {

AIXmlDomTag* topLevelElement(AIXmlDomTag* document, const char* name) {
    return document ? document->findChildTag(name, nullptr) : nullptr;
}

// Reads the root into the emptied model; a number attribute that is no number is a refusal like any other.
int readProjectRoot(CYCumulData& model, const AIXmlDomTag* root, AIString& message, AIProgress* progress,
                    CYTransferAhead* ahead) {
    int result = CYProjectRead_Failed;
    try {
        result = model.openFromXml(root, message, progress, ahead);
    } catch (const AIStringException& e) {
        cyLog("CYCumulData::openFromXml %s", e.getMessage());
        const size_t n = strlen(message.text());
        if (n > 0 && message.text()[n - 1] != '\n')
            message.append("\n");
        message.append(e.getMessage());
        result = CYProjectRead_Failed;
    }
    if (result == CYProjectRead_Failed || result == CYProjectRead_Cancelled) {
        // Half a project must never pass for the file: a later save would write it over the good one.
        model.clear();
        return result == CYProjectRead_Cancelled ? CYFileRead_Cancelled : CYFileRead_NotRead;
    }
    return result == CYProjectRead_VersionDiffers ? CYFileRead_VersionDiffers : CYFileRead_Ok;
}

} // namespace

int cyOpenProjectFromRoot(CYCumulData& model, const AIXmlDomTag* root, AIString& message, AIProgress* progress,
                          CYTransferAhead* ahead) {
    model.clear();
    return readProjectRoot(model, root, message, progress, ahead);
}

namespace {

// Parses what the container holds; the parse takes the text, so the model is built without it in memory.
int openProjectFromContainer(CYCumulData& model, AIStringContainer* container, AIString& message, AIProgress* progress,
                             CYTransferAhead* ahead = nullptr) {
    model.clear();
    AIString reason;
    if (!aiProgressStep(progress, "Reading the project data"))
        return CYFileRead_Cancelled;
    std::unique_ptr<AIXmlDomTag> document(
        parseAIXmlDomContainer(container, nullptr, cyLogXmlError, nullptr, &reason, progress));
    if (aiProgressCancelled(progress))
        return CYFileRead_Cancelled;
    AIXmlDomTag* root = topLevelElement(document.get(), kCyProjectRoot);
    if (!root)
        root = topLevelElement(document.get(), kCyProjectRootOld);
    if (!root) {
        cyLog("%s", document ? "No project data in the file (root 'TazuLumVarLin' missing)"
                             : "The project data in the file is not well-formed XML");
        message.append(aiXmlContentReason(document ? AIString() : reason, kCyProjectKind));
        return CYFileRead_NotRead;
    }
    return readProjectRoot(model, root, message, progress, ahead);
}

} // namespace

int cyOpenProjectFromLines(CYCumulData& model, AIStringList* lines, AIString& message) {
    AIStringListCont container(lines);
    return openProjectFromContainer(model, &container, message, nullptr);
}

int cyOpenProjectFile(CYCumulData& model, const char* path, AIString& message, AIProgress* progress) {
    model.clear();
    if (!aiProgressStep(progress, "Reading the file"))
        return CYFileRead_Cancelled;
    AIStringBufferCont text;
    const AIString error =
        aiOpenContFromFile(&text, path, kCyProjectContainerTag, kCyProjectKey, kCyContOpenName, nullptr, progress);
    if (aiProgressCancelled(progress))
        return CYFileRead_Cancelled;
    if (!error.isBlank()) {
        cyLog("AiFrame::openFromFile error: %s", error.text());
        message.append(error.text());
        return CYFileRead_NotRead;
    }
    // The bridges are read from the transfer text while the project's XML is parsed.
    CYTransferAhead ahead(text.bytes());
    return openProjectFromContainer(model, &text, message, progress, &ahead);
}

namespace {

// Writes the project element into the lines as it is made; false (logged, a line in error) when it cannot be, and
// false with no error when the progress's watcher stopped it.
bool writeProject(CYCumulData& model, AILineSink& sink, AIString& error, AIProgress* progress) {
    try {
        AIXmlStreamWriter xml(sink);
        xml.startElement(kCyProjectRoot);
        if (!model.saveToXml(xml, progress))
            return false;
        xml.endElement();
        return true;
    } catch (const AIXmlException& e) {
        cyLogXmlError(nullptr, "Exception when writing to AIStringContainer: %s", e.getMessage());
    } catch (const AIStringException& e) {
        cyLogXmlError(nullptr, "Exception when writing to AIStringContainer: %s", e.getMessage());
    } catch (...) {
        cyLogXmlError(nullptr, "Unknown Exception when writing to AIStringContainer");
    }
    error.append("AiFrame::saveToFile error: the project could not be serialised");
    return false;
}

} // namespace

bool cySaveProjectToLines(CYCumulData& model, AIStringList* lines, AIString& error) {
    AIStringListSink sink(lines);
    return writeProject(model, sink, error, nullptr);
}

bool cySaveProjectFile(CYCumulData& model, const char* path, AIString& error, AIString* reason, AIProgress* progress) {
    // Straight into the file: the project is never held as a tree or as lines.
    AiContFileWriter file(kCyProjectContainerTag, kCyProjectKey, kCyContSaveName);
    const bool opened = file.open(path);
    if (opened && !writeProject(model, file, error, progress))
        return false; // the file is not committed: the temporary goes, the previous one stays
    if (opened && !aiProgressFinishing(progress))
        return false;
    const AIString saveError = file.commit();
    if (!saveError.isBlank()) {
        cyLog("AiFrame::saveToFile error: %s", saveError.text());
        error.append(saveError.text());
        if (reason)
            *reason = file.reason();
        return false;
    }
    return true;
}

bool cyOpenCastYardFile(CYCumulData& model, const char* path, AIString& error) {
    AIXmlDomTag* root = nullptr;
    AIString reason;
    std::unique_ptr<AIXmlDomTag> document(
        readAIXmlDomObjectFromFile(&root, path, kCyCastYardRoot, nullptr, cyLogXmlError, nullptr, &reason));
    if (!document || !root) {
        // Why, in the system's words, where the content stops being well-formed or that the file is no casting-yard
        // file; the parser's own text is in the log. The frame puts its own text above it.
        error.append(aiXmlContentReason(reason, kCyCastYardKind));
        return false;
    }
    // Read into a scratch yard: a refused file leaves the project's equipment as it was.
    CYCumulData scratch;
    try {
        scratch.openCastYardXml(root);
    } catch (const AIStringException& e) {
        cyLog("CYCumulData::openCastYardXml %s", e.getMessage());
        error.append(e.getMessage());
        return false;
    }
    CYCastYardData& yard = model.m_castYard;
    yard.m_moulds.swap(scratch.m_castYard.m_moulds);
    yard.m_jointBulkheads.swap(scratch.m_castYard.m_jointBulkheads);
    yard.m_surveyStations.swap(scratch.m_castYard.m_surveyStations);
    yard.m_guidePipes.swap(scratch.m_castYard.m_guidePipes);
    yard.m_castCrews.swap(scratch.m_castYard.m_castCrews);
    yard.m_survTeams.swap(scratch.m_castYard.m_survTeams);
    return true;
}

bool cySaveCastYardFile(const CYCumulData& model, const char* path, AIString& error, AIString* reason) {
    AIXmlDomTag document;
    model.saveCastYardXml(document.addChildTag(kCyCastYardRoot, nullptr));
    AiSafeSave save;
    FILE* file = save.open(path);
    const bool written = file && writeAIXmlDomObjectToStream(&document, file, path, nullptr, cyLogXmlError, nullptr);
    if (!save.commit(written)) {
        const AIString shown = aiPathDisplayText(path);
        cyLog("AiFrame::OnSaveCastYard error: cannot write '%s'", shown.text());
        error.appendFormat("Cannot write the casting yard file '%s'", shown.text());
        if (reason)
            *reason = aiSystemReason(save.error());
        return false;
    }
    return true;
}
