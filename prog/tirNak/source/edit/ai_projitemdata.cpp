/*
 * Converts between item kinds and tree node types and keeps the record behind each tree node. A
 * kind takes three consecutive types, so the conversions are plain arithmetic. A node enters its
 * owner's list at the end of construction and leaves it at the end of destruction, after an open
 * frame was detached and told to close. An accepted edit is handed to the project that the owner
 * supplies.
 */
#include "edit/ai_projitemdata.h"

#include "edit/ai_editframe.h"
#include "edit/ai_projnodeowner.h"
#include "model/tirnak_project.h"

namespace {

// Indexed by item kind, like the default names below, so both lists must keep the order of the
// kinds.
const char* const kTitlePrefixes[ProjBaseItem_Max] = {
    "Params: ",  "Axis: ",     "Material: ",  "TendonProp: ", "CrossSec: ", "Segments: ", "SegBlock: ", "SegGroup: ",
    "Bridges: ", "Transfer: ", "DataTable: ", "DrawItem: ",   "Drawings: ", "2D: ",       "3D: "};
const char* const kDefaultNames[ProjBaseItem_Max] = {"Params",    "Axis",     "Material", "TendonProp", "CrossSec",
                                                     "Segments",  "SegBlock", "SegGroup", "Bridges",    "Transfer",
                                                     "DataTable", "DrawItem", "Drawings", "View 2D",    "View 3D"};

bool validKind(int kind) {
    return kind >= 0 && kind < ProjBaseItem_Max;
}

wxSize s_defaultFrameSizes[ProjBaseItem_Max];

} // namespace

void aiSetDefaultFrameSize(int kind, const wxSize& size) {
    if (validKind(kind))
        s_defaultFrameSizes[kind] = size;
}

wxSize aiDefaultFrameSize(int kind) {
    return validKind(kind) ? s_defaultFrameSizes[kind] : wxDefaultSize;
}

void aiResetDefaultFrameSizes() {
    for (wxSize& size : s_defaultFrameSizes)
        size = wxDefaultSize;
}

// For kind 1 the three types are 4, 5 and 6: theme folder, item node and user folder.
int aiProjThemeFolderType(int kind) {
    return validKind(kind) ? 1 + 3 * kind : AiProjDataType_Max;
}

int aiProjItemNodeType(int kind) {
    return validKind(kind) ? 2 + 3 * kind : AiProjDataType_Max;
}

int aiProjUserFolderType(int kind) {
    return validKind(kind) ? 3 + 3 * kind : AiProjDataType_Max;
}

// Inverse of the three functions above: 4, 5 and 6 all give kind 1. The root needs the range
// check, as (0 - 1) / 3 rounds to 0 and would pass for kind 0.
int aiProjKindOfType(int type) {
    if (type < 1 || type >= AiProjDataType_Max)
        return -1;
    return (type - 1) / 3;
}

bool aiProjIsThemeFolder(int type) {
    return type >= 1 && type < AiProjDataType_Max && (type - 1) % 3 == 0;
}

bool aiProjIsItemNode(int type) {
    return type >= 1 && type < AiProjDataType_Max && (type - 1) % 3 == 1;
}

bool aiProjIsUserFolder(int type) {
    return type >= 1 && type < AiProjDataType_Max && (type - 1) % 3 == 2;
}

// Item type 5 fits folder types 4 and 6 of its kind 1, but not 7, the theme folder of kind 2. A
// theme folder as `type` gives false.
bool aiProjIsFolderOfKind(int type, int target) {
    if (!aiProjIsItemNode(type) && !aiProjIsUserFolder(type))
        return false;
    if (!aiProjIsThemeFolder(target) && !aiProjIsUserFolder(target))
        return false;
    return aiProjKindOfType(type) == aiProjKindOfType(target);
}

const char* aiProjItemTitlePrefix(int type) {
    if (type == AiProjDataType_Root)
        return "TirNak Project: ";
    if (aiProjIsItemNode(type))
        return kTitlePrefixes[aiProjKindOfType(type)];
    return "Undefined: ";
}

const char* aiProjDefaultItemName(int kind) {
    return validKind(kind) ? kDefaultNames[kind] : "unknown";
}

AiProjItemData::AiProjItemData(AiProjNodeOwner* owner, ProjBaseItem* item)
    : m_prev(nullptr), m_next(nullptr), m_frame(nullptr), m_apperance(item ? &item->m_apperance : nullptr),
      m_name(nullptr), m_ownName("unknown"), m_frozen(0), m_item(item), m_owner(owner),
      m_type(item ? aiProjItemNodeType(item->m_itemType) : AiProjDataType_Max) {
    // The name and window-state pointers lead into the item itself, so a renamed item shows here
    // without a copy; they hold only as long as the item exists.
    m_name = item ? &item->m_name : &m_ownName;
    link();
}

AiProjItemData::AiProjItemData(AiProjNodeOwner* owner, int type)
    : m_prev(nullptr), m_next(nullptr), m_frame(nullptr), m_apperance(nullptr), m_name(nullptr), m_ownName("unknown"),
      m_frozen(0), m_item(nullptr), m_owner(owner), m_type(type) {
    m_name = &m_ownName;
    link();
}

void AiProjItemData::link() {
    if (m_owner)
        m_owner->linkNode(this);
}

AiProjItemData::~AiProjItemData() {
    if (m_frame) {
        // m_frame is cleared first, so code reached from detachFromNode or Close finds no frame on
        // this node. Detaching comes before Close, while the node still exists.
        AiEditFrame* frame = m_frame;
        m_frame = nullptr;
        frame->detachFromNode();
        frame->Close(false);
    }
    if (m_owner)
        m_owner->unlinkNode(this);
}

TirNakProject* AiProjItemData::getProject() const {
    return m_owner ? m_owner->getProject() : nullptr;
}

int AiProjItemData::getItemState() const {
    return m_item ? m_item->m_validState : 3;
}

void AiProjItemData::recalcItem(bool recalc) {
    TirNakProject* project = getProject();
    if (!m_item)
        return;
    // An editor's store is an accepted edit, whichever way it came (Accept, a save, Update, a close with Yes):
    // what depends on the item is outdated with it.
    if (recalc && project) {
        project->recalcEditedItem(m_item);
        return;
    }
    // Reached with recalc false or without a project; the item is then flagged and calculated
    // directly.
    m_item->setRecalc(recalc);
    m_item->preCalc(project);
}

void AiProjItemData::markEdited() {
    if (TirNakProject* project = getProject())
        project->markItemEdited(m_item);
}
