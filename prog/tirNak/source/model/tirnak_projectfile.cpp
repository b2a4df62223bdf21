// The project document: root element "TirNakProject" and the container lines it is stored in.
#include "model/tirnak_project.h"

#include "ai_progress.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/tn_log.h"

namespace {

// "All" followed by the type tag.
AIString allTag(int type) {
    AIString tag("All");
    tag.append(tnItemTypeTag(type));
    return tag;
}

// Where the reader is, for the message when a number does not read.
void setWhere(AIString& where, const char* path, const AIXmlDomTag* element = nullptr, int index = 0) {
    where = path;
    if (!element)
        return;
    where.appendFormat(" no. %d", index);
    if (const char* name = element->getAttribute("Name"))
        where.appendFormat(" (Name '%s')", name);
}

} // namespace

// Each item type gets one container element with its items in list order, and the type's folder
// tree is saved into the same element. readContent looks the parts up by these tag names, so a tag
// changed here must change there too.
void TirNakProject::saveToXml(AIXmlDomTag* root) const {
    root->addAttribute("Version", tnProgramVersion());
    root->addAttribute("Name", m_projName.text());
    m_apperance.saveToXml(root);
    tnSaveCommentToXml(root, m_projComment);
    AIXmlDomTag* transfer = root->addChildTag("TransferToLumVar", nullptr);
    // A blank file name leaves the attribute out; the reader then finds none and
    // m_transferFileName stays as clear() left it.
    if (!m_transferFileName.isBlank())
        transfer->addAttribute("FileName", m_transferFileName.text());
    m_projSetting.saveToXml(root->addChildTag("ProjSettings", nullptr));

    for (int type = 0; type < ProjBaseItem_Max; ++type) {
        AIXmlDomTag* all = root->addChildTag(allTag(type).text(), nullptr);
        for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next)
            node->m_item->saveToXml(all->addChildTag(tnItemTypeTag(type), nullptr));
        m_folderRoots[type].saveToXml(all);
    }
}

// Expects a project that openFromXml has already cleared. False means that the user cancelled,
// while a number that does not read leaves as an exception. For that case where is moved on as the
// read proceeds, so that it still names the place when the exception reaches openFromXml.
bool TirNakProject::readContent(const AIXmlDomTag* root, AIString& message, AIString& where, AIProgress* progress) {
    setWhere(where, "TirNakProject");
    const char* name = root->getAttribute("Name");
    m_projName = name ? name : "unknownProject";
    const char* version = root->getAttribute("Version");
    // A different version is no failure: the notice goes into message and the read continues, so
    // the caller can get true together with a non-empty message.
    if (version && !isEqualText(version, tnProgramVersion(), 5000)) {
        message = "Attention: loaded Project Version '";
        message.append(version);
        message.append("' differs from current Version '");
        message.append(tnProgramVersion());
        message.append("'!\n");
    }

    setWhere(where, "TirNakProject/Apperance");
    m_apperance.openFromXml(root);
    tnReadCommentFromXml(root, m_projComment);
    if (const AIXmlDomTag* transfer = root->findChildTag("TransferToLumVar", nullptr)) {
        const char* fileName = transfer->getAttribute("FileName");
        if (fileName)
            m_transferFileName = fileName;
    }
    setWhere(where, "TirNakProject/ProjSettings");
    if (const AIXmlDomTag* settings = root->findChildTag("ProjSettings", nullptr))
        m_projSetting.openFromXml(settings);

    // A large bridge's items read for seconds: Cancel is answered between them.
    long long total = 0;
    // The count costs an extra walk over the elements, so it is made only when there is a progress
    // to show it; without one total stays 0.
    if (progress)
        for (int type = 0; type < ProjBaseItem_Max; ++type)
            if (const AIXmlDomTag* all = root->findChildTag(allTag(type).text(), nullptr))
                for (AIXmlDomTag* element = all->findChildTag(tnItemTypeTag(type), nullptr); element;
                     element = all->findChildTag(tnItemTypeTag(type), element))
                    ++total;
    long long done = 0;
    for (int type = 0; type < ProjBaseItem_Max; ++type) {
        AIString tag = allTag(type);
        const AIXmlDomTag* all = root->findChildTag(tag.text(), nullptr);
        BITreeNode& folderRoot = m_folderRoots[type];
        if (!all) {
            folderRoot.clear();
            continue;
        }
        AIString path("TirNakProject/");
        path.append(tag);
        path.append("/");
        path.append(tnItemTypeTag(type));
        int index = 0;
        for (AIXmlDomTag* element = all->findChildTag(tnItemTypeTag(type), nullptr); element;
             element = all->findChildTag(tnItemTypeTag(type), element)) {
            // The index counts elements from 1 and goes up even when no item can be appended, so
            // it matches the position in the file. For a type tag X the third element, named A,
            // gives "TirNakProject/AllX/X no. 3 (Name 'A')".
            setWhere(where, path.text(), element, ++index);
            ProjBaseItem* item = appendProjItem(type);
            if (!item)
                continue;
            item->openFromXml(element);
            // onLoaded comes after the item's own data is read. Items of lower types are in the
            // project by then, later items of the same type and of higher types are not.
            item->onLoaded(this);
            if (!aiProgressAdvance(progress, ++done, total))
                return false;
        }

        path = "TirNakProject/";
        path.append(tag);
        path.append("/BITreeContent");
        setWhere(where, path.text());
        folderRoot.openFromXml(all);
        // The stored tree may lack an item, so each one gets its entry here, after the tree has
        // been read.
        for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next)
            folderRoot.ensureItemEntry(node->m_item->m_name);
    }
    return true;
}

// Replaces the project's content. True means complete, perhaps with a version notice in message;
// false means emptied, with the reason in message, or with an empty message when the user
// cancelled.
bool TirNakProject::openFromXml(AIString& message, const AIXmlDomTag* root, AIProgress* progress) {
    message.clear();
    clear();
    m_apperance.reset();
    if (!root) {
        message = "Error: TirNakProject::openFromXml: no project element";
        aiLogMessage(TNLogLevel_Error, "%s", message.text());
        return false;
    }
    AIString where;
    AIString failure;
    bool failed = false;
    bool stopped = false;
    try {
        stopped = !readContent(root, message, where, progress);
    } catch (const AIStringException& e) {
        failed = true;
        failure = e.getMessage();
    } catch (const AIXmlException& e) {
        failed = true;
        failure = e.getMessage();
    }
    if (!failed && !stopped)
        return true;

    // Never half-filled: drop what was read so far. The log names the reader; the message says what is wrong and
    // where in the project it stands, in a user's words.
    if (failed) {
        aiLogMessage(TNLogLevel_Error, "Error: TirNakProject::openFromXml: invalid number in element '%s': %s",
                     where.text(), failure.text());
        message = failure;
        message.append(" (at '");
        message.append(where);
        message.append("')");
    } else {
        // message may already hold the version notice; it is cleared because an empty text is what
        // tells a cancelled read from a failed one.
        message.clear();
    }
    clear();
    m_apperance.reset();
    for (BITreeNode& folderRoot : m_folderRoots) {
        folderRoot.clear();
        folderRoot.m_frozen = 0;
    }
    return false;
}

const char* const kTnContOpenName = "openTirNakContFromFile";
const char* const kTnContSaveName = "saveTirNakContToFile";

// The document is built as a local tree and written into the caller's lines; error may be null and
// is set only when the result is false.
bool tnSaveProjectToLines(const TirNakProject& project, AIStringList* lines, AIString* error) {
    if (!lines) {
        if (error)
            *error = "tnSaveProjectToLines: no line list";
        return false;
    }
    AIXmlDomTag document;
    project.saveToXml(document.addChildTag("TirNakProject", nullptr));
    AIStringListCont container(lines);
    if (writeAIXmlDomObjectToContainer(&document, &container, nullptr, tnLogXmlError, nullptr))
        return true;
    if (error)
        *error = "tnSaveProjectToLines: the project document could not be written";
    return false;
}

namespace {

// Parses the lines into a document tree, then lets the project read from it. When parsing fails or
// is cancelled the project has not been touched and keeps its content; once openFromXml has
// started, a failure or Cancel leaves it empty.
bool openProjectFromLines(TirNakProject& project, AIStringList* lines, AIString& message, bool freeLines,
                          AIProgress* progress) {
    message.clear();
    if (!lines) {
        message = "tnOpenProjectFromLines: no line list";
        return false;
    }
    AIXmlDomTag* base = nullptr;
    AIXmlDomTag* document;
    AIString parserReason; // where the content stops being well-formed
    {
        AIStringListCont container(lines);
        document = readAIXmlDomObjectFromContainer(&base, &container, "TirNakProject", nullptr, tnLogXmlError, nullptr,
                                                   &parserReason, progress);
    }
    // The lines go before the items are built, so that the text and the finished project are not
    // held at once. The container's block has ended by then, so it no longer refers to the emptied
    // list. This happens after a failed parse as well.
    if (freeLines)
        lines->clear();
    // Cancel is told apart from bad content here: message stays empty and no error is logged.
    if (!document && aiProgressCancelled(progress))
        return false;
    if (!document || !base) {
        delete document;
        aiLogMessage(TNLogLevel_Error, "tnOpenProjectFromLines: no readable TirNakProject element");
        message = aiXmlContentReason(parserReason, "a tirNak project");
        return false;
    }
    // The items are most of the read on a large bridge: a step of their own, so that Cancel shows where it stops.
    bool ok = aiProgressStep(progress, "Reading the items") && project.openFromXml(message, base, progress);
    delete document;
    return ok;
}

} // namespace

bool tnOpenProjectFromLines(TirNakProject& project, AIStringList* lines, AIString& message) {
    return openProjectFromLines(project, lines, message, false, nullptr);
}

bool tnOpenProjectTakingLines(TirNakProject& project, AIStringList* lines, AIString& message, AIProgress* progress) {
    return openProjectFromLines(project, lines, message, true, progress);
}
