#include "frame/lv_projectfile.h"

#include "ai_container.h"
#include "ai_pathname.h"
#include "ai_progress.h"
#include "ai_stringbuffer.h"
#include "ai_sysreason.h"
#include "ai_xmldeletelater.h"
#include "ai_xmldom.h"
#include "model/ai_wxhistory.h"
#include "model/castyardlog.h"
#include "model/cy_cumuldata.h"
#include "model/cy_lvbfile.h"
#include "model/cy_projectxml.h"
#include "model/cy_transferahead.h"

#include <algorithm>
#include <memory>

LVOpenResult lvReadProjectFile(CYCumulData& model, const char* path, AIString& detail,
                               const std::function<void()>& beforeChange, AIProgress* progress) {
    if (!aiProgressStep(progress, "Reading the file"))
        return LVOpen_Cancelled;
    AIStringBufferCont text;
    AIString fileReason; // in the system's words, or where the file ends
    const AIString error =
        aiOpenContFromFile(&text, path, kCyProjectContainerTag, kCyProjectKey, kCyContOpenName, &fileReason, progress);
    if (aiProgressCancelled(progress))
        return LVOpen_Cancelled;
    // The reason line: the system's words, where the content stops being well-formed, or that the file is none of
    // lumVar's (another tag or key); the readers' own texts go to the log.
    if (!error.isBlank()) {
        cyLog("AiFrame::openFromFile error: %s", error.text());
        detail.append(aiXmlContentReason(fileReason, kCyProjectKind));
        return LVOpen_Unreadable;
    }
    // The parse takes the text: the model is built without the file's text in memory. The tree goes on a thread of
    // its own once the model is read: the window takes input while its nodes are given back.
    if (!aiProgressStep(progress, "Reading the project data"))
        return LVOpen_Cancelled;
    // The bridges are read from the transfer text while the project's XML is parsed.
    CYTransferAhead ahead(text.bytes());
    std::unique_ptr<AIXmlDomTag, AIXmlDeleteLater> document(
        parseAIXmlDomContainer(&text, nullptr, cyLogXmlError, nullptr, &fileReason, progress));
    if (aiProgressCancelled(progress))
        return LVOpen_Cancelled;
    const AIXmlDomTag* root = document ? document->findChildTag(kCyProjectRoot, nullptr) : nullptr;
    if (!root && document)
        root = document->findChildTag(kCyProjectRootOld, nullptr);
    if (!root) {
        cyLog("AiFrame::openFromFile error: %s",
              document ? "No project data in the file" : "The project data is not well-formed XML");
        detail.append(aiXmlContentReason(document ? AIString() : fileReason, kCyProjectKind));
        return LVOpen_Unreadable;
    }
    // The read refuses a file only part way through: the file is read once, into a fresh model that starts from
    // what the open one keeps across projects, and taken over only when it was accepted. So a refusal costs neither
    // the open project nor its file name.
    CYCumulData fresh;
    fresh.copyKeptFrom(model);
    AIString reason;
    const int read = cyOpenProjectFromRoot(fresh, root, reason, progress, &ahead);
    if (read == CYFileRead_Cancelled)
        return LVOpen_Cancelled;
    if (read == CYFileRead_NotRead) {
        detail.append(reason);
        return LVOpen_Refused;
    }
    // From here the open project is replaced: a Cancel still on its way is taken now, later ones are refused.
    if (!aiProgressFinishing(progress))
        return LVOpen_Cancelled;
    if (beforeChange)
        beforeChange();
    model.swapProject(fresh); // the former project goes with the fresh model
    model.readHistoryXml(root);
    detail.append(reason);
    return read == CYFileRead_VersionDiffers ? LVOpen_VersionDiffers : LVOpen_Ok;
}

void lvSettleReadHistory(AiWxHistory& history) {
    AIString text = history.text(); // the stored text and the line feed of its line
    if (text.getLength() < 2 || text.charFromEnd(1) != '\n')
        return;
    text.cutRight(2);
    history.setText(text);
}

void LVFileState::setCurrentFile(const char* path) {
    // Stored absolute: a relative entry would name another file when lumVar starts in another folder.
    const std::string entry = aiAbsolutePath(path).text();
    m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), entry), m_recent.end());
    m_recent.insert(m_recent.begin(), entry);
    if (m_recent.size() > static_cast<size_t>(kLvRecentMax))
        m_recent.resize(kLvRecentMax);
    m_currentFile = path ? path : "";
    updateTitle(false, true);
}

bool LVFileState::updateTitle(bool modified, bool force) {
    m_modifiedSinceAutoSave = modified;
    if (modified == m_modified && !force)
        return false;
    m_modified = modified;
    return true;
}

AIString LVFileState::frameTitle() const {
    AIString title("TAZU lumVar: ");
    if (m_modified)
        title.append(" * ");
    title.append(m_currentFile);
    return title;
}

AIString LVFileState::diagramTitle() const {
    AIString title("TAZU lumVar Diagrams: ");
    if (m_modified)
        title.append(" * ");
    title.append(m_currentFile);
    return title;
}

bool LVFileState::autoSaveTarget(int minutes, int anyAccept, AIString* backup, AIString* logLine) const {
    if ((minutes <= 0 && anyAccept <= 0) || !m_modified || !m_modifiedSinceAutoSave)
        return false;
    if (m_currentFile.isEmpty()) {
        if (logLine)
            *logLine = "Unable to auto-save project, not filename yet defined";
        return false;
    }
    if (backup)
        *backup = aiBackupFileName(m_currentFile.text(), ".lvbak");
    return true;
}
