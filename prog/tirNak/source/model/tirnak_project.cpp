/*
 * Keeps the items of a project in one owned, singly linked list per type and answers name lookups,
 * name lists and folder contents by walking them. A type number passed in is checked before it
 * indexes the lists. Removing or renaming an item changes the list or the name first, then has
 * recalcUsersOf run for the old name, and calls tellChanged last, so that the main frame hears of
 * a finished state. The free functions at the end split names at '|', combine display states and
 * spell out umlaut bytes; they need no project.
 */
#include "model/tirnak_project.h"

#include "model/tn_log.h"

namespace {

// Guards each use of a caller's type as an index into m_itemLists and must match the size of that
// array.
bool isValidType(int type) {
    return type >= 0 && type < ProjBaseItem_Max;
}

} // namespace

// ---- TNProjItemList -----------------------------------------------------------------------------------------

void TNProjItemList::append(ProjBaseItem* item) {
    // The tail pointer lets an item be added without walking the list. An empty list has a null
    // tail, and then the new node becomes the head as well.
    TNProjItemNode* node = new TNProjItemNode{item, nullptr};
    if (m_tail)
        m_tail->m_next = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
}

bool TNProjItemList::remove(ProjBaseItem* item) {
    TNProjItemNode* previous = nullptr;
    // The step also runs on continue, so previous always trails node by one and is null only at
    // the head.
    for (TNProjItemNode* node = m_head; node; previous = node, node = node->m_next) {
        if (node->m_item != item)
            continue;
        if (previous)
            previous->m_next = node->m_next;
        else
            m_head = node->m_next;
        // When the last node goes, the tail moves back. For a list of one it becomes null, as does
        // the head, which append needs to start afresh.
        if (m_tail == node)
            m_tail = previous;
        // The item itself dies here, so the caller's pointer must not be used after a true result.
        delete node->m_item;
        delete node;
        --m_count;
        return true;
    }
    return false;
}

void TNProjItemList::clear() {
    while (m_head) {
        TNProjItemNode* node = m_head;
        // The head moves on before the node is deleted, because the node's link cannot be read
        // afterwards.
        m_head = node->m_next;
        delete node->m_item;
        delete node;
    }
    m_tail = nullptr;
    m_count = 0;
}

// ---- TirNakProject: lifecycle -------------------------------------------------------------------------------

TirNakProject::TirNakProject() : m_projectFrame(nullptr), m_projTree(nullptr) {
    clear();
}

TirNakProject::~TirNakProject() {
    clear();
}

// Leaves m_prevParamTrees and m_changeRecord as they are and does not tell the main frame.
void TirNakProject::clear() {
    for (TNProjItemList& list : m_itemLists)
        list.clear();
    m_projName.clear();
    m_projComment.clear();
    m_transferFileName.clear();
    m_projSetting.reset();
    m_paramTrees.clear();
    // Set after the trees are cleared: a project without parameters counts as having valid values,
    // not outdated ones.
    m_paramTrees.m_validParamValueTree = true;
}

// ---- lookups and lists --------------------------------------------------------------------------------------

ProjBaseItem* TirNakProject::getBaseItem(int type, const AIString& name) const {
    if (!isValidType(type))
        return nullptr;
    // There is no separate test for an empty name; how one compares is up to AIString.
    for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next)
        if (node->m_item->m_name == name)
            return node->m_item;
    return nullptr;
}

// If items of different types share a name, the lowest type number wins.
ProjBaseItem* TirNakProject::getBaseItemByName(const AIString& name) const {
    for (int type = 0; type < ProjBaseItem_Max; ++type)
        if (ProjBaseItem* item = getBaseItem(type, name))
            return item;
    return nullptr;
}

bool TirNakProject::isNameUnused(const AIString& name) const {
    return getBaseItemByName(name) == nullptr;
}

ProjBaseItem* TirNakProject::appendProjItem(int type) {
    if (!isValidType(type)) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: TirNakProject::appendProjItem: severe programmer error!!! Please inform programmer!");
        return nullptr;
    }
    ProjBaseItem* item = createProjBaseItem(type);
    if (!item) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: TirNakProject::appendProjItem: createProjBaseItem return NULL! severe programmer "
                     "error!!! Please inform programmer!");
        return nullptr;
    }
    // From here the list owns the item. The main frame is told only after the item is linked,
    // while it is still unnamed.
    m_itemLists[type].append(item);
    tellChanged(TNProjectChange_Items);
    return item;
}

bool TirNakProject::removeItem(ProjBaseItem* item) {
    if (!item)
        return false;
    if (!isValidType(item->m_itemType)) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: TirNakProject::removeItem: severe programmer error!!! Please inform programmer!");
        return false;
    }
    // Name and type are copied because remove deletes the item, and both are needed afterwards.
    const AIString name = item->m_name;
    const int type = item->m_itemType;
    if (!m_itemLists[type].remove(item))
        return false;
    // Runs once the item is out of the list, so the users being recalculated can no longer find it
    // there.
    recalcUsersOf(name, type);
    tellChanged(TNProjectChange_Items);
    return true;
}

// Does not check whether the new name is free; isNameUnused answers that. An unchanged name
// returns without recalculation or notice.
void TirNakProject::renameItem(ProjBaseItem* item, const AIString& name) {
    if (!item || name == item->m_name)
        return;
    const AIString oldName = item->m_name;
    item->m_name = name;
    if (isValidType(item->m_itemType))
        recalcUsersOf(oldName, item->m_itemType);
    tellChanged(TNProjectChange_Items);
}

void TirNakProject::appendItemNames(AIStringList* list, int type, bool clearFirst) const {
    if (!list)
        return;
    // Happens before the type check, so a bad type still empties the list when asked to. Without
    // clearFirst, calls for several types add up in one list.
    if (clearFirst)
        list->clear();
    if (!isValidType(type))
        return;
    for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next)
        list->append(node->m_item->m_name, -1);
}

void TirNakProject::appendSubItemNamesOfType(AIStringList* list, int type, int kind, int flag) const {
    if (!list)
        return;
    list->clear();
    if (!isValidType(type))
        return;
    for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next)
        node->m_item->appendSubItemNames(list, kind, flag);
}

void TirNakProject::appendSubItemNamesOf(AIStringList* list, int type, const AIString& name, int kind) const {
    if (!list)
        return;
    list->clear();
    if (!isValidType(type))
        return;
    // The walk does not stop at the first match, so items of the same type and name all
    // contribute.
    for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next)
        if (node->m_item->m_name == name)
            node->m_item->appendSubItemNames(list, kind, 0);
}

void TirNakProject::appendCastSeqNames(AIStringList* list) const {
    if (!list)
        return;
    list->clear();
    for (TNProjItemNode* node = m_itemLists[ProjBaseItem_SegGroup].m_head; node; node = node->m_next)
        node->m_item->appendSubItemNames(list, 2, 1);
    for (TNProjItemNode* node = m_itemLists[ProjBaseItem_Bridges].m_head; node; node = node->m_next)
        node->m_item->appendSubItemNames(list, 3, 0);
}

void TirNakProject::getFolderContents(TNFolderContentList* list) {
    // The tree updates the folder roots first, as the walk below reads them; this happens even
    // without a list.
    if (m_projTree)
        m_projTree->grabTreeContent(this);
    if (!list)
        return;
    const int types[2] = {ProjBaseItem_Segments, ProjBaseItem_SegBlock};
    for (int type : types) {
        BITreeNode& root = m_folderRoots[type];
        // The root needs its name before the walk, since an entry made for it copies that name.
        root.m_name = tnItemFolderName(type);
        for (BITreeNode* folder = &root; folder; folder = root.nextInSubtree(folder)) {
            if (folder->m_nodeType != BITreeNode_Folder)
                continue;
            TNFolderContent* content = nullptr;
            for (BITreeNode* child = folder->m_firstChild; child; child = child->m_next) {
                if (child->m_nodeType != BITreeNode_Item)
                    continue;
                // The entry is made at the first item found, so a folder holding only subfolders
                // gets none. If the root holds just folder A with items x and y, the result is one
                // entry, A with x and y.
                if (!content) {
                    content = list->appendNew();
                    content->m_folderName = folder->m_name;
                }
                content->m_itemNames.append(child->m_name, -1);
            }
        }
    }
}

void TirNakProject::clearAllEditResults() {
    if (m_projectFrame)
        m_projectFrame->clearAllEditResults();
}

void TirNakProject::tellChanged(int changes) {
    if (m_projectFrame)
        m_projectFrame->projectChanged(changes);
}

// ---- names and texts ----------------------------------------------------------------------------------------

const char* tnProgramVersion() {
    return "V 2.51";
}

const char* tnProgramVersionSuffix() {
    return "";
}

AIString tnSplitSubItemName(const AIString& name, bool* found, AIString* sub) {
    if (found)
        *found = false;
    // Cleared before name is read, so sub must not be the same object as name.
    if (sub)
        sub->clear();
    int separator = -1;
    for (int i = 0; i < name.getLength() && separator < 0; ++i)
        if (name.charAt(i) == '|')
            separator = i;
    // Covers both no separator (-1) and one in first place (0). "G1|Seg2" has it at 2 and gives
    // "G1" and "Seg2"; "a|b|c" splits at the first one into "a" and "b|c".
    if (separator < 1)
        return name;
    AIString item;
    name.copyLeftTo(item, separator);
    if (sub)
        sub->append(name.text() + separator + 1);
    if (found)
        *found = true;
    return item;
}

bool tnSplitItemAndSub(AIString* item, AIString* sub, const AIString& name) {
    if (!item || !sub || name.countChar('|') != 1)
        return false;
    // Both parts are built in locals and assigned at the end, so an output may be the same object
    // as name.
    bool found = false;
    AIString rest;
    AIString left = tnSplitSubItemName(name, &found, &rest);
    if (!found) {
        // The separator stands first: the item part is empty.
        left.clear();
        // Skips the separator itself: "|B" gives an empty item and "B". The split above had
        // returned the whole name and an empty rest.
        rest = name.text() + 1;
    }
    *item = left;
    *sub = rest;
    return true;
}

bool tnHasSubItemSeparator(const AIString& text) {
    return text.countChar('|') > 0;
}

int tnSegmentLevelFlag(int level) {
    return (level >= 0 && level <= 3) ? 1 << level : 0;
}

// The order of the tests sets the priority: 0 or 3 outranks 2, and 2 outranks 1. So 2 with 3 gives
// 0, and 1 with 2 gives 2.
int tnCombineValidStates(int a, int b) {
    if (a == 0 || a == 3 || b == 0 || b == 3)
        return 0;
    if (a == 2 || b == 2)
        return 2;
    if (a == 1 && b == 1)
        return 1;
    return 0;
}

bool tnIsReservedName(const AIString&) {
    return false;
}

namespace {

struct Umlaut {
    unsigned char byte;
    const char* spelling;
};
const Umlaut kUmlauts[] = {{0xC4, "Ae"}, {0xD6, "Oe"}, {0xDC, "Ue"}, {0xDF, "ss"},
                           {0xE4, "ae"}, {0xF6, "oe"}, {0xFC, "ue"}};

const char* umlautSpelling(char ch) {
    // The cast is needed because plain char may be signed; byte 0xC4 would then be negative and
    // never equal the table's 196.
    for (const Umlaut& umlaut : kUmlauts)
        if (static_cast<unsigned char>(ch) == umlaut.byte)
            return umlaut.spelling;
    return nullptr;
}

} // namespace

// Each spelling has two characters, so this count is also how much longer the transliterated text
// gets.
int aiCountUmlauts(const char* text) {
    int count = 0;
    for (const char* p = text; p && *p; ++p)
        count += umlautSpelling(*p) ? 1 : 0;
    return count;
}

void aiTransliterateUmlauts(AIString& out, const char* text) {
    // The output is emptied first, so text must not point into it. A null text leaves it empty.
    out.clear();
    for (const char* p = text; p && *p; ++p) {
        if (const char* spelling = umlautSpelling(*p))
            out.append(spelling);
        else
            out.append(*p);
    }
}
