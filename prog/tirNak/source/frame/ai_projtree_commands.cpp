// What the user does in the project tree: the context menu of each node type and its commands, double click,
// the Delete key, user folders, remove, rename, Freeze Content, and moving nodes by drag and drop.
#include "frame/ai_projtree.h"

#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_popupmenu.h"
#include "ai_wxstring.h"
#include "ai_xmldom.h"
#include "edit/ai_choosers.h"
#include "edit/ai_editframe.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/menu.h>
#include <wx/wupdlock.h>

namespace {

// Indexed by item kind, so the order here must follow the kind numbers: showMenu() picks the label
// with the same number it adds to AiProjMenu_InsertFirst. Kind 4 shows "Insert CrossSec" under id
// 13662. The texts are translated when the menu is built, not here, because the table is static.
const char* const kInsertLabels[ProjBaseItem_Max] = {
    "Insert Params",    "Insert Axis",     "Insert Material", "Insert TendonProp", "Insert CrossSec",
    "Insert Segments",  "Insert SegBlock", "Insert SegGroup", "Insert Bridges",    "Insert Transfer",
    "Insert DataTable", "Insert DrawItem", "Insert Drawings", "Insert Diagram 2D", "Insert Diagram 3D"};

// The diagram entries an item node of the kind offers; false for kinds without any.
bool appendDiagramEntries(wxMenu& menu, int kind) {
    // The number added to this base is the variant that OnMenu() gets back by subtracting the base
    // and hands to prepareDiagram(). Moving an entry to another offset therefore changes which
    // diagram it builds, not just its place in the menu.
    const int d3 = AiProjMenu_Prepare3DFirst;
    switch (kind) {
        case ProjBaseItem_Axis: {
            // Allocated on the heap because AppendSubMenu() below passes the submenu to the parent
            // menu, which then deletes it.
            wxMenu* sub = new wxMenu;
            // The entry id is the builder's variant; variant 0 of an axis builds nothing.
            sub->Append(AiProjMenu_Prepare2DFirst + 1, _("Prepare PlanView Diagram 2D"));
            sub->Append(AiProjMenu_Prepare2DFirst + 2, _("Prepare Elevation Diagram 2D"));
            sub->Append(AiProjMenu_Prepare2DFirst + 3, _("Prepare Sec.Axis Plan. Offset 2D"));
            sub->Append(AiProjMenu_Prepare2DFirst + 4, _("Prepare Sec.Axis Elev. Offset 2D"));
            sub->Append(AiProjMenu_Prepare2DFirst + 5, _("Prepare AxisParams 2D"));
            sub->Append(d3, _("Prepare default Diagram 3D"));
            menu.AppendSeparator();
            menu.AppendSubMenu(sub, _("Diagram"));
            return true;
        }
        // These kinds have a single 2D diagram at variant 0, unlike an axis, whose 2D entries
        // start at variant 1.
        case ProjBaseItem_CrossSec:
        case ProjBaseItem_Drawings:
            menu.AppendSeparator();
            menu.Append(AiProjMenu_Prepare2DFirst, _("Prepare default Diagram 2D"));
            return true;
        case ProjBaseItem_Segments:
        case ProjBaseItem_Transfer:
            menu.AppendSeparator();
            menu.Append(d3, _("Prepare default Diagram 3D"));
            return true;
        case ProjBaseItem_SegBlock:
            menu.AppendSeparator();
            menu.Append(d3, _("Prepare default Diagram 3D"));
            menu.Append(d3 + 1, _("Prepare separated Diagram 3D"));
            return true;
        case ProjBaseItem_SegGroup:
            menu.AppendSeparator();
            menu.Append(d3, _("Prepare default Diagram 3D"));
            menu.Append(d3 + 1, _("Prepare separated Diagram 3D"));
            menu.Append(d3 + 2, _("Prepare cast.sequences Diagram 3D"));
            return true;
        case ProjBaseItem_Bridges:
            menu.AppendSeparator();
            menu.Append(d3, _("Prepare default Diagram 3D"));
            menu.Append(d3 + 1, _("Prepare all segments Diagram 3D"));
            menu.Append(d3 + 2, _("Prepare all cast.sequences and segments Diagram 3D"));
            return true;
        default:
            return false;
    }
}

} // namespace

// Null without a project, and the project's frame pointer may itself be null, so callers test the
// result before asking whether undo is active.
ProjectFrame* AiProjTree::projectFrame() const {
    return m_project ? m_project->m_projectFrame : nullptr;
}

// Walks from the node up through its parents until the root's parent comes back invalid. A node
// counts as its own ancestor, and an invalid id gives false.
bool AiProjTree::isAncestorOf(const wxTreeItemId& ancestor, const wxTreeItemId& id) const {
    for (wxTreeItemId at = id; at.IsOk(); at = GetItemParent(at))
        if (at == ancestor)
            return true;
    return false;
}

// ---- mouse, keys and the context menu ---------------------------------------------------------------------

void AiProjTree::OnMouse(wxMouseEvent& event) {
    // Kept for OnContextMenu(): that event carries screen coordinates, while HitTest() needs the
    // client coordinates a mouse event has.
    m_mousePos = event.GetPosition();
    if (event.RightDown())
        m_menuShownForClick = false;
    // A double click on an item node opens its editor and is not passed on with Skip(), so the
    // control's own handling does not run as well. On folders and on empty space the event goes on
    // as usual.
    if (event.LeftDClick()) {
        int flags = 0;
        wxTreeItemId id = HitTest(event.GetPosition(), flags);
        AiProjItemData* node = getNodeData(id);
        if (node && aiProjIsItemNode(node->isType())) {
            m_addressed = id;
            editItem(id);
            return;
        }
    }
    event.Skip();
}

void AiProjTree::OnContextMenu(wxContextMenuEvent& event) {
    // A right click may bring an item-menu and a context-menu event: one menu per click. The menu key always
    // opens one.
    const bool fromKeyboard = event.GetPosition() == wxDefaultPosition;
    if (m_menuShownForClick && !fromKeyboard)
        return;
    // From the keyboard the menu is the selected node's, shown at it.
    int flags = 0;
    wxTreeItemId id = fromKeyboard ? GetSelection() : HitTest(m_mousePos, flags);
    // A click beside the nodes, or the menu key with nothing selected, opens no menu and leaves
    // the addressed node as it was.
    if (!id.IsOk())
        return;
    wxPoint at = m_mousePos;
    wxRect rect;
    if (fromKeyboard && GetBoundingRect(id, rect, true))
        at = wxPoint(rect.x, rect.GetBottom());
    // The menu commands arrive later in OnMenu() without a tree item, so the node must be recorded
    // here before the menu opens.
    m_addressed = id;
    SelectItem(id);
    AiProjItemData* node = getNodeData(id);
    showMenu(id, at, node ? node->isType() : 0);
}

void AiProjTree::OnItemMenu(wxTreeEvent& event) {
    // Counterpart of the test in OnContextMenu(). Whichever of the two events comes first opens
    // the menu and sets the flag; the other one finds it set and returns.
    if (m_menuShownForClick)
        return;
    wxTreeItemId id = event.GetItem();
    if (!id.IsOk())
        return;
    m_addressed = id;
    SelectItem(id);
    AiProjItemData* node = getNodeData(id);
    showMenu(id, event.GetPoint(), node ? node->isType() : 0);
}

void AiProjTree::OnKeyDown(wxTreeEvent& event) {
    // Happens for every key, not just Delete, so a key press moves the addressed node to the
    // selection even when the event is then passed on to the tree.
    m_addressed = GetSelection();
    // The menu key asks anew, as a right click does: the tree answers it with the selected node's item menu.
    if (event.GetKeyCode() == WXK_MENU)
        m_menuShownForClick = false;
    if (event.GetKeyCode() != WXK_DELETE) {
        event.Skip();
        return;
    }
    // The root and the theme folders are not removable: with one of them selected the key does
    // nothing.
    AiProjItemData* node = getNodeData(m_addressed);
    if (node && (aiProjIsItemNode(node->isType()) || aiProjIsUserFolder(node->isType())))
        removeItem(true, m_addressed);
}

// Builds the menu from the node type alone, apart from the tick of the freeze entry and the expand
// entries, which look at the node itself. The entries only carry ids; OnMenu() applies them to
// m_addressed, so the caller must have set that to the same node.
void AiProjTree::showMenu(const wxTreeItemId& id, const wxPoint&, int type) {
    wxMenu menu;
    const int kind = aiProjKindOfType(type);
    const bool itemNode = aiProjIsItemNode(type);
    const bool userFolder = aiProjIsUserFolder(type);
    if (itemNode) {
        menu.Append(AiProjMenu_Edit, _("Edit"));
        menu.Append(AiProjMenu_Rename, _("Rename"));
        menu.AppendSeparator();
        menu.Append(AiProjMenu_Clone, _("Clone"));
        menu.Append(AiProjMenu_Remove, _("Remove"));
    }
    if (userFolder) {
        menu.Append(AiProjMenu_Rename, _("Rename"));
        menu.Append(AiProjMenu_Remove, _("Remove"));
        menu.AppendSeparator();
        if (type <= 39) {
            menu.AppendCheckItem(AiProjMenu_Freeze, _("Freeze Content"));
            AiProjItemData* node = getNodeData(id);
            menu.Check(AiProjMenu_Freeze, node && node->m_frozen == 1);
        }
    }
    if (type == AiProjDataType_Root || aiProjIsThemeFolder(type) || userFolder)
        menu.Append(AiProjMenu_InsertTemplate, _("Insert from template project"));
    // Folders can also be inserted from an item node, where insertFolder() places the new one
    // beside the item. Inserting an item is offered only on theme and user folders.
    if (type != AiProjDataType_Root) {
        menu.Append(AiProjMenu_InsertFolder, _("Insert Folder"));
        // The range test protects both the index into kInsertLabels and the command id, which
        // would otherwise run past AiProjMenu_InsertLast into the ids of other commands.
        if ((aiProjIsThemeFolder(type) || userFolder) && kind >= 0 && kind < ProjBaseItem_Max)
            menu.Append(AiProjMenu_InsertFirst + kind, wxGetTranslation(kInsertLabels[kind]));
    }
    if (type == AiProjDataType_Root)
        menu.Append(AiProjMenu_Settings, _("Set project settings"));
    // Counts direct children only, which is enough to know whether there is anything to expand.
    if (GetChildrenCount(id, false) > 0) {
        menu.AppendSeparator();
        menu.Append(AiProjMenu_Expand, _("Expand"));
        menu.Append(AiProjMenu_Collapse, _("Collapse"));
    }
    if (itemNode)
        appendDiagramEntries(menu, kind);
    // Set before the menu pops up, so that the second event of the same click already finds it.
    // The next right button press clears it in OnMouse().
    m_menuShownForClick = true;
    popupAiMenu(this, menu);
}

// Runs the chosen command on the addressed node. The three id ranges are decoded first, because
// there the id also carries the item kind or the diagram variant; the single commands follow in
// the switch.
void AiProjTree::OnMenu(wxCommandEvent& event) {
    // The addressed node is reset when it is removed, or when it lay below a node that was moved;
    // until another one is addressed, commands have nothing to work on.
    if (!m_addressed.IsOk())
        return;
    const int id = event.GetId();
    if (id >= AiProjMenu_InsertFirst && id <= AiProjMenu_InsertLast) {
        insertItem(aiProjItemNodeType(id - AiProjMenu_InsertFirst), nullptr);
        return;
    }
    // Example: id 13683 gives variant 2, which the menu of an axis offers as its elevation
    // diagram. Dimension 1 stands for 2D, and the next range passes 2 for 3D.
    if (id >= AiProjMenu_Prepare2DFirst && id <= AiProjMenu_Prepare2DLast) {
        prepareDiagram(1, id - AiProjMenu_Prepare2DFirst);
        return;
    }
    if (id >= AiProjMenu_Prepare3DFirst && id <= AiProjMenu_Prepare3DLast) {
        prepareDiagram(2, id - AiProjMenu_Prepare3DFirst);
        return;
    }
    switch (id) {
        case AiProjMenu_Expand:
            ExpandAllChildren(m_addressed);
            break;
        case AiProjMenu_Collapse:
            CollapseAllChildren(m_addressed);
            break;
        case AiProjMenu_Edit:
        // The project settings are the editor of the root node, so both commands take the same
        // path and differ only in the label shown.
        case AiProjMenu_Settings:
            editItem(m_addressed);
            break;
        case AiProjMenu_InsertTemplate:
            insertFromTemplate();
            break;
        case AiProjMenu_InsertFolder:
            insertFolder();
            break;
        case AiProjMenu_Freeze: {
            AiProjItemData* node = getNodeData(m_addressed);
            if (!node || !aiProjIsUserFolder(node->isType()))
                break;
            // Only the folder's own flag is stored; the nodes below are brought in line by the
            // pass over the tree that follows, so the flag has to change first.
            node->m_frozen = node->m_frozen ? 0 : 1;
            renameItems();
            // The frozen flag is stored in the project file: the project changed.
            notifyFrame();
            break;
        }
        case AiProjMenu_Remove:
            removeItem(true, m_addressed);
            break;
        case AiProjMenu_Rename:
            renameItem();
            break;
        case AiProjMenu_Clone:
            // Passing the node as the source is what makes this a clone; the insert commands above
            // pass null with the same kind of type.
            if (AiProjItemData* node = getNodeData(m_addressed))
                insertItem(node->isType(), node);
            break;
        default:
            break;
    }
}

// ---- folders, remove, rename --------------------------------------------------------------------------------

bool AiProjTree::enterName(wxWindow* parent, AIString* result, const AIString& defaultText) {
    // Keeps the last entry, so a refused name is offered again for correction instead of the
    // default. Entering "A|B", for example, brings the dialog back with "A|B" and a new message.
    AIString text = defaultText;
    wxString message = _("Enter Name");
    for (;;) {
        AIString entered;
        if (!enterAiText(parent, &entered, text.text(), _("Text input"), message))
            return false;
        text = entered;
        if (entered.isBlank()) {
            message = _("Name contains only whitespace, choose another one...");
            continue;
        }
        if (tnHasSubItemSeparator(entered)) {
            message = _("Name contains illegal special-character, choose another one...");
            continue;
        }
        // Written only once a name is accepted, so after Cancel the caller's string is unchanged.
        // A null result is allowed.
        if (result)
            *result = entered;
        return true;
    }
}

void AiProjTree::insertFolder() {
    AiProjItemData* node = getNodeData(m_addressed);
    if (!node || node->isType() < 1 || node->isType() >= AiProjDataType_Max)
        return;
    AIString name;
    if (!enterName(this, &name, AIString("Folder")))
        return;
    // Created only after the name is accepted, so Cancel leaves nothing behind. The folder takes
    // the kind of the addressed node, and from InsertItem() on the tree item owns the record and
    // deletes it with itself.
    AiProjItemData* folder = new AiProjItemData(this, aiProjUserFolderType(aiProjKindOfType(node->isType())));
    folder->m_ownName = name;
    wxTreeItemId id;
    // On a folder the new one becomes its first child; on an item it becomes the next sibling,
    // directly after that item.
    if (aiProjIsThemeFolder(node->isType()) || aiProjIsUserFolder(node->isType()))
        id = InsertItem(m_addressed, 0, toWxString(name), AiProjIcon_Folder, AiProjIcon_FolderOpen, folder);
    else
        id = InsertItem(GetItemParent(m_addressed), m_addressed, toWxString(name), AiProjIcon_Folder,
                        AiProjIcon_FolderOpen, folder);
    SelectItem(id);
    m_addressed = id;
    notifyFrame();
}

// Removes an item node or an empty user folder, in a fixed order: checks and question, undo
// record, tree node, project item. The record needs the item alive, and the node points at the
// item, so neither step can move behind the item's removal.
void AiProjTree::removeItem(bool ask, const wxTreeItemId& given) {
    // A copy, not a reference: callers pass m_addressed itself as the argument, and that is reset
    // further down before the node is deleted.
    const wxTreeItemId id = given.IsOk() ? given : m_addressed;
    AiProjItemData* node = getNodeData(id);
    if (!node)
        return;
    const int type = node->isType();
    if (!aiProjIsItemNode(type) && !aiProjIsUserFolder(type))
        return;
    // Applies without the question too; then the folder simply stays and no message appears.
    if (aiProjIsUserFolder(type) && ItemHasChildren(id)) {
        if (ask)
            showAiMessage(this, _("Not able to remove non-empty folder"),
                          _("You must empty the folder before you can remove it!"));
        return;
    }
    if (ask && !askAiYesNo(this, _("Ok to remove item"), _("Ok to remove item")))
        return;
    notifyFrame();
    ProjBaseItem* item = node->m_item;
    // A user folder has no project item, so its removal leaves no undo step.
    if (item) {
        ProjectFrame* frame = projectFrame();
        if (frame && frame->isUndoActive()) {
            // An open frame is recorded open, so that undoing the removal reopens it.
            if (node->m_frame)
                node->m_frame->storeWindowState(true);
            // The whole item is written into the record while it still exists, since this is what
            // an undo has to restore it from.
            AIXmlDomTag holder;
            AIXmlDomTag* record = holder.addChildTag("ChangeTag", nullptr);
            record->addAttribute("Type", "DeleteItem");
            item->saveToXml(record->addChildTag(tnItemTypeTag(item->m_itemType), nullptr));
            frame->appendUndoStep(record, "triggered by remove item in tree");
        }
        node->markEdited();
    }
    // Fewer than two children means that the node being removed is the last one. The parent is
    // closed beforehand so that it does not stay expanded with nothing in it.
    const wxTreeItemId parent = GetItemParent(id);
    if (parent.IsOk() && GetChildrenCount(parent, false) < 2)
        Collapse(parent);
    // Must come before Delete(), because isAncestorOf() walks over parents that have to exist, and
    // afterwards m_addressed would refer to a deleted tree item.
    if (m_addressed == id || isAncestorOf(id, m_addressed))
        m_addressed = wxTreeItemId();
    // The node goes first (its record closes the frame), then the item it points at.
    Delete(id);
    if (item && m_project)
        m_project->removeItem(item);
    Refresh();
    renameItems();
}

// Goes through the items of all kinds and collects those whose dependencies contain the old name,
// giving a list such as 'A', 'B' in one warning. It only reports: the references themselves are
// not changed, and nothing is logged when there are none.
void AiProjTree::warnReferencesToOldName(const ProjBaseItem* renamed, const AIString& oldName) {
    if (!m_project)
        return;
    AIString names;
    for (const TNProjItemList& list : m_project->m_itemLists)
        for (TNProjItemNode* entry = list.m_head; entry; entry = entry->m_next) {
            ProjBaseItem* other = entry->m_item;
            if (other == renamed || !other->m_dependItems.getObjectByLabel(oldName))
                continue;
            if (!names.isEmpty())
                names.append(", ");
            names.append("'");
            names.append(other->m_name);
            names.append("'");
        }
    if (!names.isEmpty())
        aiLogMessage(TNLogLevel_Warning, "AiProjTree::renameItem: %s still refer to the old name '%s'", names.text(),
                     oldName.text());
}

void AiProjTree::renameItem() {
    AiProjItemData* node = getNodeData(m_addressed);
    if (!node)
        return;
    // A folder's name lives only in its node record, so the record and the label are all there is
    // to change; no undo step is written and no reference can break.
    if (aiProjIsUserFolder(node->isType())) {
        AIString name;
        if (!enterName(this, &name, *node->m_name))
            return;
        node->m_ownName = name;
        SetItemText(m_addressed, toWxString(name));
        notifyFrame();
        return;
    }
    if (!aiProjIsItemNode(node->isType()) || !node->m_item)
        return;
    AIString name;
    if (!aiEnterNewItemName(this, &name, *node->m_name, m_project))
        return;
    ProjBaseItem* item = node->m_item;
    // A copy, because the renaming below overwrites the item's name while the undo record and the
    // warning need the former one.
    const AIString oldName = item->m_name;
    ProjectFrame* frame = projectFrame();
    if (frame && frame->isUndoActive()) {
        AIXmlDomTag holder;
        AIXmlDomTag* record = holder.addChildTag("ChangeTag", nullptr);
        record->addAttribute("Type", "RenameItem");
        // Both names are stored, so the step holds what is needed to go in either direction.
        record->addAttribute("NamePre", oldName.text());
        record->addAttribute("NamePost", name.text());
        frame->appendUndoStep(record, "triggered by rename item in tree");
    }
    // Named before what used the old name is calculated again: without it, that fails as at the next Update.
    warnReferencesToOldName(item, oldName);
    if (m_project)
        m_project->renameItem(item, name);
    else
        item->m_name = name;
    renameItems();
    notifyFrame();
}

// ---- drag and drop ----------------------------------------------------------------------------------------

void AiProjTree::OnBeginDrag(wxTreeEvent& event) {
    // A drag already under way is not replaced; OnEndDrag() clears the field again.
    if (m_dragged.IsOk())
        return;
    AiProjItemData* node = getNodeData(event.GetItem());
    // The tree refuses a drag unless Allow() is called, so returning here is enough to keep the
    // root and the theme folders in place.
    if (!node || node->isType() == AiProjDataType_Root || aiProjIsThemeFolder(node->isType()))
        return;
    m_dragged = event.GetItem();
    event.Allow();
}

void AiProjTree::OnEndDrag(wxTreeEvent& event) {
    // Taken over and cleared at once, so that each early return below still leaves the tree ready
    // for the next drag.
    const wxTreeItemId dragged = m_dragged;
    m_dragged = wxTreeItemId();
    const wxTreeItemId target = event.GetItem();
    if (!dragged.IsOk() || !target.IsOk() || target == dragged)
        return;
    AiProjItemData* from = getNodeData(dragged);
    AiProjItemData* to = getNodeData(target);
    if (!from || !to)
        return;
    const bool sameKind = aiProjKindOfType(from->isType()) == aiProjKindOfType(to->isType());
    if (aiProjIsUserFolder(from->isType())) {
        // A folder moved below itself would have its copy inside the very subtree that
        // finishMove() deletes at the end.
        if (isAncestorOf(dragged, target)) {
            showAiMessage(this, _("Action not allowd!"), _("Recursive drag is not allowed!"));
            return;
        }
        if (aiProjIsFolderOfKind(from->isType(), to->isType()))
            moveIntoFolder(dragged, target);
        else if (sameKind && aiProjIsItemNode(to->isType()))
            moveBeforeItem(dragged, target);
        return;
    }
    if (!aiProjIsItemNode(from->isType()))
        return;
    // Dropping on an item of the same kind sets the position, dropping on a matching folder makes
    // the node its first child; any other target leaves the tree unchanged.
    if (sameKind && aiProjIsItemNode(to->isType()))
        moveBeforeItem(dragged, target);
    else if (aiProjIsFolderOfKind(from->isType(), to->isType()))
        moveIntoFolder(dragged, target);
}

void AiProjTree::moveIntoFolder(const wxTreeItemId& dragged, const wxTreeItemId& folder) {
    const wxTreeItemId oldParent = GetItemParent(dragged);
    if (oldParent.IsOk() && GetChildrenCount(oldParent, false) < 2)
        Collapse(oldParent);
    AiProjItemData* node = getNodeData(dragged);
    const int icon = node && aiProjIsUserFolder(node->isType()) ? AiProjIcon_Folder : AiProjIcon_Item;
    // The new tree item starts without a record; finishMove() brings it over. Position 0 also
    // applies when the folder is already the parent: with A, B, C in it, dropping C on the folder
    // gives C, A, B.
    finishMove(dragged, InsertItem(folder, 0, GetItemText(dragged), icon, icon));
}

void AiProjTree::moveBeforeItem(const wxTreeItemId& dragged, const wxTreeItemId& target) {
    const wxTreeItemId oldParent = GetItemParent(dragged);
    if (oldParent.IsOk() && GetChildrenCount(oldParent, false) < 2)
        Collapse(oldParent);
    AiProjItemData* node = getNodeData(dragged);
    const int icon = node && aiProjIsUserFolder(node->isType()) ? AiProjIcon_FolderOpen : AiProjIcon_Item;
    const wxTreeItemId parent = GetItemParent(target);
    // The tree inserts after a sibling or at an index, so "before the target" becomes "after its
    // predecessor", or index 0 for a first child. With A, B, C, dropping C on B inserts after A
    // and gives A, C, B. If the predecessor is the dragged node itself, the order stays the same
    // once the old one is deleted.
    const wxTreeItemId previous = GetPrevSibling(target);
    const wxTreeItemId created = previous.IsOk() ? InsertItem(parent, previous, GetItemText(dragged), icon, icon)
                                                 : InsertItem(parent, 0, GetItemText(dragged), icon, icon);
    finishMove(dragged, created);
}

// Completes a move, since the tree cannot move an item: the children are copied under the new one,
// the record changes over, and the old subtree is deleted. The order matters, because deleting a
// tree item also deletes the record still attached to it.
void AiProjTree::finishMove(const wxTreeItemId& dragged, const wxTreeItemId& created) {
    // Holds back repainting until the end, so the state in which both copies exist is not drawn.
    wxWindowUpdateLocker noUpdates(this);
    copyChildren(dragged, created);
    AiProjItemData* node = getNodeData(dragged);
    // The record (and the frame linked to it) moves; the old tree item goes without it.
    SetItemData(dragged, nullptr);
    SetItemData(created, node);
    // Commands keep working on a moved node under its new id. A node below it was also recreated,
    // but its new id is not known here, so the address is dropped.
    if (m_addressed == dragged)
        m_addressed = created;
    else if (m_addressed.IsOk() && isAncestorOf(dragged, m_addressed))
        m_addressed = wxTreeItemId();
    Delete(dragged);
    renameItems();
    notifyFrame();
    SelectItem(created);
}

// Recreates the subtree depth first, appending so that the order of siblings is kept. Each record
// moves from the old tree item to its copy, so it has one owner at any time. The old items stay,
// emptied of their records, until finishMove() deletes them, which keeps the iteration over them
// valid.
void AiProjTree::copyChildren(const wxTreeItemId& from, const wxTreeItemId& to) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(from, cookie); child.IsOk(); child = GetNextChild(from, cookie)) {
        AiProjItemData* node = getNodeData(child);
        const int icon = node && aiProjIsUserFolder(node->isType()) ? AiProjIcon_Folder : AiProjIcon_Item;
        const wxTreeItemId copy = AppendItem(to, GetItemText(child), icon, icon);
        SetItemData(child, nullptr);
        SetItemData(copy, node);
        copyChildren(child, copy);
    }
}
