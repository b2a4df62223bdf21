// The main frame's undo history: recording change records, undo, redo and applying a record to the project.
#include "frame/ai_frame.h"

#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "edit/ai_editframe.h"
#include "frame/ai_projtree.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <memory>

namespace {

// Texts of 300 characters or more are cut and end in "..."; a text of 299 is still logged whole.
const int kLogHead = 300;

// The element as record text (the writer's lines, each followed by "\n").
AIString recordText(AIXmlDomTag* record) {
    // The writer takes a document, so the record is wrapped in a temporary one. Only a copy goes
    // in, which leaves the caller's record under its own parent.
    AIXmlDomTag document;
    document.appendChildAsCopyOfTag(record);
    AIString text;
    writeAIXmlDomObjectToString(&text, &document, nullptr, nullptr, nullptr);
    return text;
}

void logHead(const AIString& text) {
    if (text.getLength() > kLogHead - 1) {
        AIString head;
        text.copyLeftTo(head, kLogHead);
        aiLogMessage(0, "%s...", head.text());
    } else {
        aiLogMessage(0, "%s", text.text());
    }
}

const char* attributeOr(const AIXmlDomTag* tag, const char* name, const char* fallback) {
    const char* value = tag->getAttribute(name);
    return value ? value : fallback;
}

} // namespace

// Stores a change record as the newest step. The record must hold what is needed to get back to
// the old state, because comitUndo applies it as it stands. The info is kept even when undo is
// inactive or the record is null, so isLastUndoInfo still knows the last change.
void AiFrame::appendUndoStep(AIXmlDomTag* record, const char* info) {
    m_lastUndoInfo = info ? info : "";
    if (!m_undoActive || !record)
        return;
    const int slot = m_undo.append(recordText(record));
    logHead(m_undo.slotText(slot));
    aiLogMessage(0, "AiFrame::appendUndoStep countUndoAvail %d/%d Info: %s", m_undo.available(), kUndoSlots,
                 m_lastUndoInfo.text());
    updateUndoTools();
}

bool AiFrame::isLastUndoInfo(const char* info) {
    return info && !m_lastUndoInfo.isEmpty() && m_lastUndoInfo == info;
}

void AiFrame::clearUndoRedo() {
    m_undo.clear();
    updateUndoTools();
}

// Runs after failed undo and redo attempts too, because accepting the pending edits may already
// have changed the project.
void AiFrame::applyUndoResult() {
    updateUndoTools();
    m_project->setRecalcAll(true);
    m_project->preCalcProject(false);
    updateTitle(true, true);
}

void AiFrame::comitUndo() {
    if (!m_undoActive || m_undo.available() <= 0)
        return;
    m_lastUndoInfo.clear();
    bool accepted = false;
    // Pending edits become a step of their own first, and undoSlot is read afterwards, so this
    // undo takes back those edits. Reading the slot earlier would pick the step before them.
    acceptChangesOfAiEdit(&accepted);
    const int index = m_undo.undoSlot();
    const AIString record = m_undo.slotText(index);
    AIXmlDomTag holder;
    AIXmlDomTag* inverse = holder.addChildTag("ChangeTag", nullptr);
    // A record that does not apply leaves the history as it was.
    if (setProjectByUndoString(record, inverse)) {
        m_undo.stepBack();
        m_undo.pushRedo(recordText(inverse));
        logHead(record);
    }
    applyUndoResult();
    aiLogMessage(0, "AiFrame::comitUndo countUndoAvail %d/%d (reloadStep %d)", m_undo.available(), kUndoSlots, index);
}

void AiFrame::comitRedo() {
    if (!m_undoActive || m_undo.redoCount() <= 0)
        return;
    m_lastUndoInfo.clear();
    // Pending edits are accepted first, as for undo; when they form a new step, that step is the latest
    // change and nothing is redone (the redo records no longer apply to it).
    bool accepted = false;
    acceptChangesOfAiEdit(&accepted);
    if (m_undo.redoCount() <= 0) {
        applyUndoResult();
        return;
    }
    const AIString record = m_undo.redoTop();
    // No inverse is built on redo, so a later undo relies on the record that is still in its slot.
    if (setProjectByUndoString(record, nullptr))
        m_undo.stepForward();
    applyUndoResult();
    aiLogMessage(0, "AiFrame::comitRedo countUndoAvail %d/%d (curStepUndo %d)", m_undo.available(), kUndoSlots,
                 m_undo.position());
}

// Parses the record text and hands its ChangeTag to the method for its Type. A true result lets
// comitUndo and comitRedo move the history, false leaves it. If an inverse is given, the method
// also fills it with the record that reverses the change.
bool AiFrame::setProjectByUndoString(const AIString& text, AIXmlDomTag* inverse) {
    AIStringList lines;
    lines.append(text, -1);
    AIStringListCont container(&lines);
    AIXmlDomTag* base = nullptr;
    // base points into the tree that document owns, so it may be used only until this method
    // returns.
    std::unique_ptr<AIXmlDomTag> document(
        readAIXmlDomObjectFromContainer(&base, &container, "ChangeTag", nullptr, nullptr, nullptr));
    if (!document || !base) {
        aiLogMessage(2, "AiFrame::setProjectByUndoString !rootTag");
        return false;
    }
    const AIString type(attributeOr(base, "Type", ""));
    if (type == "AlteredItems")
        return setProjectByAlteredItems(base, inverse);
    if (type == "RenameItem")
        return setProjectByRenameItem(base, inverse);
    if (type == "AddItem")
        return setProjectByAddItem(base, inverse);
    if (type == "DeleteItem")
        return setProjectByDeleteItem(base, inverse);
    aiLogMessage(2, "AiFrame::setProjectByUndoString unknown Type '%s'", type.text());
    return false;
}

// Puts saved states back into items that still exist, matched by kind and name. Items that are
// gone or fail to read are skipped, and the result is true when at least one item or the settings
// were restored.
bool AiFrame::setProjectByAlteredItems(const AIXmlDomTag* record, AIXmlDomTag* inverse) {
    if (inverse)
        inverse->addAttribute("Type", "AlteredItems");
    int count = 0;
    for (int kind = 0; kind < ProjBaseItem_Max; ++kind) {
        for (AIXmlDomTag* child = record->findChildTag(tnItemTypeTag(kind), nullptr); child;
             child = record->findChildTag(tnItemTypeTag(kind), child)) {
            const AIString name(attributeOr(child, "Name", ""));
            ProjBaseItem* item = m_project->getBaseItem(kind, name);
            if (!item) {
                aiLogMessage(2, "AiFrame::setProjectByAlteredItems unable to find item '%s'", name.text());
                continue;
            }
            // The present state has to be saved before openFromXml overwrites it, or redo would
            // have nothing to return to.
            if (inverse)
                item->saveToXml(inverse->addChildTag(tnItemTypeTag(kind), nullptr));
            try {
                item->openFromXml(child);
            } catch (const AIStringException& e) {
                aiLogMessage(2, "AiFrame::setProjectByAlteredItems item '%s': %s", name.text(), e.getMessage());
                continue;
            }
            ++count;
        }
    }
    if (const AIXmlDomTag* settings = record->findChildTag("ProjSettings", nullptr)) {
        if (inverse)
            m_project->m_projSetting.saveToXml(inverse->addChildTag("ProjSettings", nullptr));
        m_project->m_projSetting.openFromXml(settings);
        ++count;
    }
    m_tree->reloadAllFromItems();
    return count > 0;
}

// Looks the item up under NamePost and gives it NamePre. With NamePre=A and NamePost=B, item B
// becomes A, and the inverse holds NamePre=B and NamePost=A, so applying that finds A and turns it
// back into B.
bool AiFrame::setProjectByRenameItem(const AIXmlDomTag* record, AIXmlDomTag* inverse) {
    const AIString before(attributeOr(record, "NamePre", ""));
    const AIString after(attributeOr(record, "NamePost", ""));
    ProjBaseItem* item = m_project->getBaseItemByName(after);
    if (!item) {
        aiLogMessage(2, "AiFrame::setProjectByRenameItem unable to find item '%s'", after.text());
        return false;
    }
    if (inverse) {
        inverse->addAttribute("Type", "RenameItem");
        inverse->addAttribute("NamePre", after.text());
        inverse->addAttribute("NamePost", before.text());
    }
    item->m_name = before;
    m_tree->renameItems();
    return true;
}

// Undoes an addition by deleting the named items. The inverse is a DeleteItem record with the full
// content of each removed item, since redo has to build them again.
bool AiFrame::setProjectByAddItem(const AIXmlDomTag* record, AIXmlDomTag* inverse) {
    if (inverse)
        inverse->addAttribute("Type", "DeleteItem");
    for (AIXmlDomTag* child = record->findChildTag("NameTag", nullptr); child;
         child = record->findChildTag("NameTag", child)) {
        const AIString name(attributeOr(child, "Value", ""));
        ProjBaseItem* item = m_project->getBaseItemByName(name);
        if (!item) {
            aiLogMessage(2, "AiFrame::setProjectByAddItem unable to find item '%s'", name.text());
            continue;
        }
        // The tree node refers to the item, so it goes first; the item is saved next and leaves
        // the project last, after which it must not be used.
        if (!m_tree->removeNodeOfItem(item))
            continue;
        if (inverse)
            item->saveToXml(inverse->addChildTag(tnItemTypeTag(item->m_itemType), nullptr));
        m_project->removeItem(item);
    }
    return true;
}

// Undoes a deletion by creating the items anew from their saved content. The inverse needs only
// their names, as an AddItem record.
bool AiFrame::setProjectByDeleteItem(const AIXmlDomTag* record, AIXmlDomTag* inverse) {
    if (inverse)
        inverse->addAttribute("Type", "AddItem");
    int count = 0;
    for (int kind = 0; kind < ProjBaseItem_Max; ++kind) {
        for (AIXmlDomTag* child = record->findChildTag(tnItemTypeTag(kind), nullptr); child;
             child = record->findChildTag(tnItemTypeTag(kind), child)) {
            ProjBaseItem* item = m_project->appendProjItem(kind);
            if (!item)
                continue;
            // The content is read before putItemNode, which takes the name, kind and window state
            // from the item. An item that fails to read is taken out of the project again and not
            // counted.
            try {
                item->openFromXml(child);
            } catch (const AIStringException& e) {
                aiLogMessage(2, "AiFrame::setProjectByDeleteItem: %s", e.getMessage());
                m_project->removeItem(item);
                continue;
            }
            m_tree->putItemNode(item);
            if (inverse)
                inverse->addChildTag("NameTag", nullptr)->addAttribute("Value", item->m_name.text());
            ++count;
        }
    }
    return count > 0;
}

// Takes pending window edits into the items and records one undo step for all of them. The first
// loop saves the old state of each changed item before acceptIfChanged overwrites it in the
// second. The result is also true when the project was already modified; accepted tells only about
// this call.
bool AiFrame::acceptChangesOfAiEdit(bool* accepted) {
    bool any = false;
    const std::vector<AiEditFrame*> frames = editFrames();
    if (m_undoActive) {
        AIXmlDomTag holder;
        AIXmlDomTag* record = holder.addChildTag("ChangeTag", nullptr);
        record->addAttribute("Type", "AlteredItems");
        int added = 0;
        for (AiEditFrame* frame : frames) {
            // A diagram frame that takes its working view into its item changed the project.
            if (frame->preAcceptStep())
                any = true;
            AiProjItemData* node = frame->getNode();
            if (!node || frame->isDetached() || !frame->isChanged())
                continue;
            if (node->m_item) {
                node->m_item->saveToXml(record->addChildTag(tnItemTypeTag(node->m_item->m_itemType), nullptr));
                ++added;
            } else if (node->isType() == AiProjDataType_Root) {
                m_project->m_projSetting.saveToXml(record->addChildTag("ProjSettings", nullptr));
                ++added;
            }
        }
        if (added == 0) {
            if (accepted)
                *accepted = any;
            return any || m_modified;
        }
        appendUndoStep(record, "triggered by acceptChangesOfAiEdit");
    }
    for (AiEditFrame* frame : frames) {
        // With undo active the first loop has already called preAcceptStep, so each window gets it
        // once either way.
        if (!m_undoActive && frame->preAcceptStep())
            any = true;
        if (frame->getNode() && !frame->isDetached() && frame->acceptIfChanged())
            any = true;
    }
    if (accepted)
        *accepted = any;
    return any || m_modified;
}
