/*
 * Shows the project as a tree with one theme folder per item kind, user folders and items beneath,
 * and opens the edit and diagram windows of its nodes. Tree nodes carry AiProjItemData records,
 * which also form a list from m_first to m_last that searches and window passes walk instead of
 * the tree. setTreeOfProject builds the tree from the project's folder roots, and grabTreeContent
 * writes it back to them. After a change, renameItems brings labels, icons, state colours and
 * window titles into line. Theme folders are matched to kinds by position, so they must stay in
 * kind order.
 */
#include "frame/ai_projtree.h"

#include "ai_colour.h"
#include "ai_progresswindow.h"
#include "ai_remotewindow.h"
#include "ai_wxstring.h"
#include "diagram/ai_diagramframe.h"
#include "diagram/ai_glview.h"
#include "edit/ai_editframe.h"
#include "frame/tn_settings.h"
#include "model/bi_treenode.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/mdi.h>
#include <wx/wupdlock.h>

#include <memory>
#include <vector>

namespace {

struct Rgb {
    unsigned char r, g, b;
};

// A 16-pixel picture drawn into an image with alpha: folders (optionally with an hourglass mark) and documents.
wxBitmap drawIcon(int icon, int size) {
    wxImage image(16, 16);
    image.InitAlpha();
    // InitAlpha starts the image opaque, so the alpha is cleared first; put then makes just the
    // drawn pixels visible.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.SetAlpha(x, y, 0);
    auto put = [&image](int x, int y, Rgb c) {
        image.SetRGB(x, y, c.r, c.g, c.b);
        image.SetAlpha(x, y, 255);
    };
    auto box = [&put](int x0, int y0, int x1, int y1, Rgb fill, Rgb edge) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                put(x, y, (x == x0 || x == x1 || y == y0 || y == y1) ? edge : fill);
    };
    const Rgb dark{60, 60, 60};
    if (icon <= AiProjIcon_FrozenFolderOpen) {
        // The icon value is the index here, so the folder icons up to AiProjIcon_FrozenFolderOpen
        // must be 0 to 5, with the odd values as the open ones.
        static const Rgb fills[6] = {{170, 210, 250}, {70, 130, 230}, {250, 220, 90},
                                     {250, 200, 40},  {250, 220, 90}, {250, 200, 40}};
        const Rgb fill = fills[icon];
        const bool open = icon % 2 == 1;
        // The tab is drawn first and the body over it: both cover rows 4 and 5, and there the
        // body's edge and fill must win.
        box(1, 2, 7, 5, fill, dark);
        box(1, 4, 14, 13, fill, dark);
        if (open)
            for (int x = 3; x <= 15; ++x)
                put(x < 15 ? x : 14, 7, dark);
        if (icon >= AiProjIcon_FrozenFolder) {
            const Rgb mark{150, 40, 40};
            // Four strokes form the mark. i / 2 runs 0, 0, 1, 1, 2, so the upper pair goes from
            // row 6 down to row 8 and the lower pair from row 12 up to row 10, each dropping or
            // rising one row per two pixels.
            for (int i = 0; i < 5; ++i) {
                put(6 + i, 6 + i / 2, mark);
                put(10 - i, 6 + i / 2, mark);
                put(6 + i, 12 - i / 2, mark);
                put(10 - i, 12 - i / 2, mark);
            }
        }
    } else if (icon == AiProjIcon_Item) {
        box(3, 1, 12, 14, Rgb{255, 255, 255}, dark);
        for (int y = 4; y <= 11; y += 2)
            for (int x = 5; x <= 10; ++x)
                put(x, y, Rgb{40, 80, 200});
    } else {
        box(3, 1, 12, 14, Rgb{200, 200, 200}, Rgb{120, 120, 120});
        for (int i = 0; i < 8; ++i) {
            put(4 + i, 4 + i, Rgb{90, 90, 90});
            put(11 - i, 4 + i, Rgb{90, 90, 90});
        }
    }
    if (size != 16)
        image.Rescale(size, size, wxIMAGE_QUALITY_NEAREST);
    return wxBitmap(image);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AiProjTree, wxTreeCtrl)
    EVT_MOUSE_EVENTS(AiProjTree::OnMouse)
    EVT_CONTEXT_MENU(AiProjTree::OnContextMenu)
    EVT_TREE_ITEM_MENU(wxID_ANY, AiProjTree::OnItemMenu)
    EVT_MENU_RANGE(AiProjMenu_Expand, AiProjMenu_Last, AiProjTree::OnMenu)
    EVT_TREE_KEY_DOWN(wxID_ANY, AiProjTree::OnKeyDown)
    EVT_TREE_BEGIN_DRAG(wxID_ANY, AiProjTree::OnBeginDrag)
    EVT_TREE_END_DRAG(wxID_ANY, AiProjTree::OnEndDrag)
    EVT_TREE_ITEM_ACTIVATED(wxID_ANY, AiProjTree::OnActivated)
wxEND_EVENT_TABLE()
    // clang-format on

    AiProjTree::AiProjTree(wxWindow* parent, wxMDIParentFrame* mainFrame, TirNakProject* project,
                           const AiSettings* settings, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT), m_first(nullptr),
      m_last(nullptr), m_mainFrame(mainFrame), m_project(project), m_settings(settings) {
    // The items' state colours are fixed (black, blue, red): so is the background they are read on.
    aiSetFixedBackground(this, *wxWHITE);
    createImageList();
    // The project gets its pointer back to the tree before setTreeOfProject runs, as that call may
    // already open windows.
    if (m_project)
        m_project->m_projTree = this;
    setTreeOfProject();
    resetDefaultFrameSizes();
}

AiProjTree::~AiProjTree() {
    // The records unlink themselves from this tree: delete them while it is whole.
    detachAllFrames();
    DeleteAllItems();
    // The pointer is cleared only if it still names this tree; another tree may have taken the
    // project over in the meantime.
    if (m_project && m_project->m_projTree == this)
        m_project->m_projTree = nullptr;
}

void AiProjTree::createImageList() {
    const int size = aiScale(16);
    wxImageList* images = new wxImageList(size, size, true);
    // Pictures are added in the order of the icon values, so an AiProjIcon value can serve
    // directly as image index. A new icon has to keep this range without gaps.
    for (int icon = 0; icon <= AiProjIcon_FrozenItem; ++icon)
        images->Add(drawIcon(icon, size));
    // AssignImageList hands the list to the control, which deletes it; with SetImageList it would
    // have to be deleted here.
    AssignImageList(images);
}

// Changes only the links between tree and project. The nodes still show the former project until
// setTreeOfProject rebuilds them.
void AiProjTree::setProject(TirNakProject* project) {
    if (m_project && m_project->m_projTree == this)
        m_project->m_projTree = nullptr;
    m_project = project;
    if (m_project)
        m_project->m_projTree = this;
}

// Appends at the end, so the list runs in the order in which the records were linked and not in
// the order shown on screen.
void AiProjTree::linkNode(AiProjItemData* node) {
    node->m_prev = m_last;
    node->m_next = nullptr;
    if (m_last)
        m_last->m_next = node;
    else
        m_first = node;
    m_last = node;
}

// The checks against m_first and m_last make this harmless for a record that is not in the list:
// both of its links are null and neither end names it, so nothing changes. The links are reset at
// the end, so a loop that deletes records must fetch m_next beforehand.
void AiProjTree::unlinkNode(AiProjItemData* node) {
    if (node->m_prev)
        node->m_prev->m_next = node->m_next;
    else if (m_first == node)
        m_first = node->m_next;
    if (node->m_next)
        node->m_next->m_prev = node->m_prev;
    else if (m_last == node)
        m_last = node->m_prev;
    node->m_prev = node->m_next = nullptr;
}

void AiProjTree::setDefaultFrameSize(int kind, const wxSize& size) {
    aiSetDefaultFrameSize(kind, size);
}

wxSize AiProjTree::getDefaultFrameSize(int kind) {
    return aiDefaultFrameSize(kind);
}

void AiProjTree::resetDefaultFrameSizes() {
    aiResetDefaultFrameSizes();
}

// Returns null for an invalid id and for an item without data, such as the root that clearTree
// adds. The cast relies on the tree's items carrying no other data class than AiProjItemData.
AiProjItemData* AiProjTree::getNodeData(const wxTreeItemId& id) const {
    return id.IsOk() ? static_cast<AiProjItemData*>(GetItemData(id)) : nullptr;
}

// Closes the open windows while keeping the records. The link is cleared and the window told to
// detach before Close, because a closing window may outlive this loop while callers go on to
// delete the records.
void AiProjTree::detachAllFrames() {
    for (AiProjItemData* node = m_first; node; node = node->m_next) {
        if (!node->m_frame)
            continue;
        AiEditFrame* frame = node->m_frame;
        node->m_frame = nullptr;
        frame->detachFromNode();
        frame->Close(false);
    }
}

void AiProjTree::clearTree() {
    detachAllFrames();
    wxTreeItemId root = GetRootItem();
    if (root.IsOk())
        DeleteChildren(root);
    else
        AddRoot("TirNakRoot", AiProjIcon_Theme);
}

void AiProjTree::setTreeOfProject(AIProgress* progress) {
    // One redraw after the whole rebuild, not one per node.
    wxWindowUpdateLocker noUpdates(this);
    // The remembered id would name a deleted item after the rebuild.
    m_addressed = wxTreeItemId();
    wxTreeItemId root = GetRootItem();
    if (root.IsOk()) {
        detachAllFrames();
        DeleteChildren(root);
        // Replacing the data does not free the old record.
        wxTreeItemData* old = GetItemData(root);
        // The data is taken off the item before it is deleted, so the control never holds a
        // pointer to a freed record.
        SetItemData(root, nullptr);
        delete old;
    } else {
        root = AddRoot("TirNakRoot");
    }
    SetItemImage(root, AiProjIcon_Theme);
    SetItemText(root, "TirNakRoot");
    AiProjItemData* rootData = new AiProjItemData(this, AiProjDataType_Root);
    if (m_project) {
        // m_name points at the project's own name, so a changed project name shows up at the next
        // renameItems without being copied here.
        rootData->m_name = &m_project->m_projName;
        rootData->m_apperance = &m_project->m_apperance;
    }
    SetItemData(root, rootData);

    for (int kind = 0; kind < ProjBaseItem_Max; ++kind) {
        AiProjItemData* theme = new AiProjItemData(this, aiProjThemeFolderType(kind));
        theme->m_ownName = tnItemFolderName(kind);
        wxTreeItemId folder = AppendItem(root, tnItemFolderName(kind), AiProjIcon_Theme, -1, theme);
        SetItemImage(folder, AiProjIcon_ThemeOpen, wxTreeItemIcon_Expanded);
        if (m_project) {
            // The name index serves only while this kind's folder is filled. It holds plain item
            // pointers, so it is emptied right away, before items can be renamed or removed.
            indexItemsOfKind(kind);
            setTreeItemOfProject(folder, m_project->m_folderRoots[kind], kind);
            m_itemIndex.clear();
        }
    }
    if (m_settings && m_settings->expandAllOnOpen)
        ExpandAllChildren(root);
    else
        Expand(root);
    // Windows come after the complete tree, since reopenFrames finds them through the record list.
    // renameItems is last so that the reopened windows get their titles as well.
    reopenFrames(progress);
    renameItems();
}

// Builds a name lookup for one kind, so that filling a folder does not search the project's list
// for each entry. emplace keeps an existing entry, which is what lets the first of two equal names
// win. Items without a name are left out.
void AiProjTree::indexItemsOfKind(int kind) {
    m_itemIndex.clear();
    m_indexKind = kind;
    // The first item of a name wins, as in the project's own lookup.
    for (TNProjItemNode* node = m_project->m_itemLists[kind].m_head; node; node = node->m_next)
        if (!node->m_item->m_name.isEmpty())
            m_itemIndex.emplace(node->m_item->m_name.text(), node->m_item);
}

ProjBaseItem* AiProjTree::findItemOfKind(int kind, const AIString& name) const {
    if (!m_project)
        return nullptr;
    // An empty index stands for one that is not built, so the search falls back to the project, as
    // it does for another kind than the indexed one.
    if (!m_itemIndex.empty() && kind == m_indexKind) {
        auto found = m_itemIndex.find(name.text());
        return found == m_itemIndex.end() ? nullptr : found->second;
    }
    return m_project->getBaseItem(kind, name);
}

// Walks the folder tree without recursion (a file may nest folders as deep as the XML reader allows); `ids` holds
// the tree item of each folder on the way down.
void AiProjTree::setTreeItemOfProject(const wxTreeItemId& parent, const BITreeNode& content, int kind) {
    // The last id is the folder that receives the next node. For a folder A holding x, followed by
    // y, it grows from {parent} to {parent, A} and x goes under A; x has no successor, so the walk
    // climbs to A, drops its id and puts y under parent.
    std::vector<wxTreeItemId> ids{parent};
    const BITreeNode* entry = content.m_firstChild;
    while (entry) {
        bool descend = false;
        if (entry->m_nodeType == BITreeNode_Item) {
            // An entry whose item is not in the project gets no node, only a log line; the walk
            // goes on with its sibling.
            if (ProjBaseItem* item = findItemOfKind(kind, entry->m_name))
                AppendItem(ids.back(), toWxString(item->m_name), AiProjIcon_Item, -1, new AiProjItemData(this, item));
            else
                aiLogMessage(0, "AiProjTree::setTreeItemOfProject !projBaseItem named '%s'", entry->m_name.text());
        } else if (aiProjUserFolderType(kind) == AiProjDataType_Max) {
            aiLogMessage(1, "AiProjTree::setTreeItemOfProject !projBaseItem type == AiProjDataType_Max");
        } else {
            AiProjItemData* folder = new AiProjItemData(this, aiProjUserFolderType(kind));
            folder->m_ownName = entry->m_name;
            folder->m_frozen = entry->isFrozenFolder() == 1 ? 1 : 0;
            const int icon = folder->m_frozen ? AiProjIcon_FrozenFolderOpen : AiProjIcon_FolderOpen;
            ids.push_back(AppendItem(ids.back(), toWxString(entry->m_name), icon, icon, folder));
            descend = entry->m_firstChild != nullptr;
            // The climb below drops an id only for folders that were entered, so an empty folder
            // has to drop its own at once.
            if (!descend)
                ids.pop_back();
        }
        if (descend) {
            entry = entry->m_firstChild;
            continue;
        }
        // On to the next sibling, climbing out of every folder that is done.
        while (entry && !entry->m_next) {
            // Reaching content ends the walk. No id is dropped then, since content's own entry is
            // the parent that was passed in.
            entry = entry->m_parent == &content ? nullptr : entry->m_parent;
            if (entry)
                ids.pop_back();
        }
        if (entry)
            entry = entry->m_next;
    }
}

void AiProjTree::grabTreeContent(TirNakProject* project) {
    if (!project)
        return;
    // The roots are emptied first because grabItemTreeByParent only appends; without this, a
    // second call would double the content.
    for (BITreeNode& root : project->m_folderRoots)
        root.clear();
    wxTreeItemIdValue cookie;
    int i = 0;
    for (wxTreeItemId child = GetFirstChild(GetRootItem(), cookie); child.IsOk();
         child = GetNextChild(GetRootItem(), cookie), ++i) {
        if (i >= ProjBaseItem_Max) {
            aiLogMessage(0, "AiProjTree::grabTreeContent:  baseEnum(%d) < 0 || baseEnum >= ProjBaseItem_Max(%d)", i,
                         ProjBaseItem_Max);
            continue;
        }
        // Position alone decides the kind, so the label is compared as a cross-check before the
        // content goes into that kind's root.
        const wxString label = GetItemText(child);
        if (label != tnItemFolderName(i)) {
            aiLogMessage(0, "AiProjTree::grabTreeContent:  tagTitle(%s) != themeName(%s)", tnItemFolderName(i),
                         toAIString(label).text());
            continue;
        }
        grabItemTreeByParent(child, &project->m_folderRoots[i]);
    }
}

// Copies one folder level in displayed order and calls itself for user folders. Names are taken
// from the labels and not from the records, so after a rename renameItems must have run before the
// tree is grabbed, or the old name is written.
void AiProjTree::grabItemTreeByParent(const wxTreeItemId& parent, BITreeNode* content) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
        AiProjItemData* data = getNodeData(child);
        if (!data) {
            aiLogMessage(0, "AiProjTree::grabItemTreeByParent: !itemData at item titled '%s'",
                         toAIString(GetItemText(child)).text());
            continue;
        }
        if (aiProjIsUserFolder(data->isType())) {
            BITreeNode* folder = content->appendChild(BITreeNode_Folder);
            folder->m_name = toAIString(GetItemText(child));
            folder->setFrozen(data->m_frozen);
            grabItemTreeByParent(child, folder);
        } else {
            content->appendChild(BITreeNode_Item)->m_name = toAIString(GetItemText(child));
        }
    }
}

// renameItems passes over the whole tree after each change, so unchanged icons, texts and colours
// are left alone to spare the control needless updates.
void AiProjTree::setIconsIfChanged(const wxTreeItemId& id, int normal, int expanded) {
    if (GetItemImage(id, wxTreeItemIcon_Normal) != normal)
        SetItemImage(id, normal, wxTreeItemIcon_Normal);
    if (GetItemImage(id, wxTreeItemIcon_Expanded) != expanded)
        SetItemImage(id, expanded, wxTreeItemIcon_Expanded);
}

void AiProjTree::setTextIfChanged(const wxTreeItemId& id, const AIString& text) {
    const wxString label = toWxString(text);
    if (GetItemText(id) != label)
        SetItemText(id, label);
}

// A state other than error, valid or outdated shows as cyan.
void AiProjTree::setStateColour(const wxTreeItemId& id, int state) {
    wxColour colour = *wxCYAN;
    if (state == BIValidState_Error)
        colour = *wxRED;
    else if (state == BIValidState_Valid)
        colour = *wxBLACK;
    else if (state == BIValidState_Outdated)
        colour = *wxBLUE;
    if (GetItemTextColour(id) != colour)
        SetItemTextColour(id, colour);
}

// Brings the whole tree into line with the project, and must be called after names, folders or
// frozen flags change. It can be repeated freely, since it sets values from the current state and
// adds no nodes.
void AiProjTree::renameItems() {
    wxTreeItemId root = GetRootItem();
    AiProjItemData* rootData = getNodeData(root);
    if (!rootData) {
        aiLogMessage(0, "AiProjTree::renameItems: !itemData of root item");
        return;
    }
    if (rootData->isType() != AiProjDataType_Root)
        aiLogMessage(0, "AiProjTree::renameItems: itemData->isType() != AiProjDataType_Root");
    else if (rootData->m_frame)
        rootData->m_frame->setTitleText(wxString(aiProjItemTitlePrefix(AiProjDataType_Root)) +
                                        toWxString(*rootData->m_name));
    wxTreeItemIdValue cookie;
    int i = 0;
    for (wxTreeItemId child = GetFirstChild(root, cookie); child.IsOk() && i < ProjBaseItem_Max;
         child = GetNextChild(root, cookie), ++i) {
        if (GetItemText(child) != tnItemFolderName(i)) {
            aiLogMessage(0, "AiProjTree::renameItems:  tagTitle(%s) != themeName(%s)", tnItemFolderName(i),
                         toAIString(GetItemText(child)).text());
            continue;
        }
        // Kinds up to ProjBaseItem_Drawings have a validity state. Later kinds get noState, so
        // their labels and titles are updated but their icons and colours are not.
        const int state = setValidStateAndRenameRecursive(child, i > ProjBaseItem_Drawings, 0);
        if (i <= ProjBaseItem_Drawings)
            setStateColour(child, state);
    }
}

// Updates everything below parent and returns the combined state of its children, which the caller
// uses to colour the folder itself. An empty folder counts as valid. With noState the result stays
// valid and has no meaning.
int AiProjTree::setValidStateAndRenameRecursive(const wxTreeItemId& parent, bool noState, int frozen) {
    int combined = BIValidState_Valid;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
        AiProjItemData* data = getNodeData(child);
        if (!data) {
            aiLogMessage(0, "AiProjTree::setValidStateAndRenameRecursive: !itemData at item titled '%s'",
                         toAIString(GetItemText(child)).text());
            continue;
        }
        const bool folder = aiProjIsUserFolder(data->isType());
        if (noState) {
            if (folder)
                setValidStateAndRenameRecursive(child, true, frozen);
            else
                setTextIfChanged(child, *data->m_name);
        } else {
            int state;
            if (folder) {
                // Freezing is inherited downwards. If frozen folder F holds an ordinary folder G
                // with item x, F passes 1, G passes that 1 on, and x is shown and marked as frozen
                // although G's own flag is 0.
                if (data->m_frozen == 1) {
                    setIconsIfChanged(child, AiProjIcon_FrozenFolder, AiProjIcon_FrozenFolderOpen);
                    state = setValidStateAndRenameRecursive(child, false, 1);
                } else {
                    setIconsIfChanged(child, AiProjIcon_Folder, AiProjIcon_FolderOpen);
                    state = setValidStateAndRenameRecursive(child, false, frozen);
                }
            } else {
                state = data->getItemState();
                // The frozen picture must directly follow AiProjIcon_Item in the icon values for
                // this sum to hold.
                const int icon = AiProjIcon_Item + (frozen ? 1 : 0);
                setIconsIfChanged(child, icon, icon);
                // The item's own flag is derived from the folders here, so changing a folder's
                // m_frozen reaches the items only through renameItems.
                if (data->m_item)
                    data->m_item->m_frozen = frozen != 0;
                setTextIfChanged(child, *data->m_name);
            }
            combined = tnCombineValidStates(combined, state);
            setStateColour(child, state);
        }
        if (data->m_frame)
            data->m_frame->setTitleText(wxString(aiProjItemTitlePrefix(data->isType())) + toWxString(*data->m_name));
    }
    return combined;
}

// Clears the flag of each frozen user folder; renameItems then carries the change to icons and
// items. Returns false, without touching the tree, if nothing was frozen.
bool AiProjTree::unfreezeAll() {
    bool any = false;
    for (AiProjItemData* node = m_first; node; node = node->m_next)
        if (aiProjIsUserFolder(node->isType()) && node->m_frozen) {
            node->m_frozen = 0;
            any = true;
        }
    if (any)
        renameItems();
    return any;
}

// The event is processed at once and, being a command event, can travel up to the parent windows,
// so its handler has finished when this returns.
void AiProjTree::notifyFrame() {
    wxCommandEvent event(wxEVT_NULL, kTreeChangedEventId);
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

// Finds user folders as well as items, in list order. The root and the theme folders are passed
// over, so an item that shares a name with one of them is still found.
AiProjItemData* AiProjTree::findNodeByName(const AIString& name) const {
    if (name.isEmpty())
        return nullptr;
    for (AiProjItemData* node = m_first; node; node = node->m_next) {
        if (node->isType() == AiProjDataType_Root || aiProjIsThemeFolder(node->isType()))
            continue;
        if (node->m_name && *node->m_name == name)
            return node;
    }
    return nullptr;
}

AiProjItemData* AiProjTree::findNodeOfItem(const ProjBaseItem* item) const {
    // Records of folders and of the root have no item, so a null pointer would match the first of
    // them.
    if (!item)
        return nullptr;
    for (AiProjItemData* node = m_first; node; node = node->m_next)
        if (node->m_item == item)
            return node;
    return nullptr;
}

// Counts the root's children, as theme folders are created in kind order. A kind outside the range
// gives an invalid id, which callers test with IsOk.
wxTreeItemId AiProjTree::getThemeFolder(int kind) const {
    wxTreeItemIdValue cookie;
    int i = 0;
    for (wxTreeItemId child = GetFirstChild(GetRootItem(), cookie); child.IsOk();
         child = GetNextChild(GetRootItem(), cookie), ++i)
        if (i == kind)
            return child;
    return wxTreeItemId();
}

// Returns the node's open window or creates the one that suits its type: a diagram window for the
// two view types, a plain edit window otherwise. The new window is a child of the main frame,
// which therefore owns it. The caller still has to show it.
AiEditFrame* AiProjTree::getOrCreateFrame(AiProjItemData* node, AIProgress* progress) {
    if (!node)
        return nullptr;
    if (node->m_frame)
        return node->m_frame;
    const wxString title = wxString(aiProjItemTitlePrefix(node->isType())) + toWxString(*node->m_name);
    if (node->isType() == AiProjDataType_ViewGl2D || node->isType() == AiProjDataType_ViewGl3D)
        return new AiGlViewBaseDialog(m_mainFrame, node, title, progress);
    return new AiEditFrame(m_mainFrame, node, title);
}

// Opens the node's window, or brings it to the front if it is already open. Only a new window goes
// through the default size, the progress window and showFirstTime.
void AiProjTree::editItem(const wxTreeItemId& id, bool firstSize) {
    AiProjItemData* node = getNodeData(id);
    if (!node || !m_mainFrame)
        return;
    const int kind = aiProjKindOfType(node->isType());
    const wxSize defaultSize = node->m_item ? getDefaultFrameSize(kind) : wxDefaultSize;
    // Noted before getOrCreateFrame, because afterwards a new window could no longer be told from
    // an existing one.
    const bool created = !node->m_frame;
    std::unique_ptr<AiProgressWindow> progress(created ? openingProgress(node) : nullptr);
    // The windows follow what the command changed before (a diagram item added) under this progress: the diagram
    // built next shows the project as it stands, and nothing rebuilds once the progress window is gone.
    if (progress && projectFrame())
        projectFrame()->showProjectChangesNow();
    AiEditFrame* frame = getOrCreateFrame(node, progress.get());
    if (!frame)
        return;
    // The active window is restored before the switch. An existing window takes over its maximized
    // state below, while a new one appears in its own stored or default size.
    bool wasMaximized = false;
    if (wxMDIChildFrame* active = m_mainFrame->GetActiveChild()) {
        wasMaximized = active->IsMaximized();
        active->Restore();
    }
    if (created) {
        Apperance* state = node->m_apperance;
        // The default applies only if both sizes are negative. With a default of 600 x 400, a
        // stored -1 x -1 becomes 600 x 400, while 300 x -1 stays as it is.
        if (state && defaultSize != wxDefaultSize && state->m_sizeX < 0 && state->m_sizeY < 0) {
            state->m_sizeX = defaultSize.x;
            state->m_sizeY = defaultSize.y;
        }
        // On false the window has already been detached and closed, so frame must not be used any
        // more.
        if (!showFirstTime(node, frame, progress.get(), firstSize))
            return;
        progress.reset();
        frame->takeKeysWhenShown();
    } else {
        if (wasMaximized)
            frame->Maximize(true);
        frame->Activate();
    }
}

// Returns null for nodes that are not diagrams, and without a main frame. The caller owns the
// result and holds it in a unique_ptr.
AiProgressWindow* AiProjTree::openingProgress(const AiProjItemData* node) {
    // The first build of a large bridge's diagram takes seconds: its progress shows from the start.
    if (!m_mainFrame || (node->isType() != AiProjDataType_ViewGl2D && node->isType() != AiProjDataType_ViewGl3D))
        return nullptr;
    AiProgressWindow* progress = new AiProgressWindow(m_mainFrame, _("Open Diagram"));
    progress->step("Building the diagram");
    return progress;
}

// Shows a newly created window and returns false if the user cancelled, in which case the window
// is closed here. Cancelling can happen in two places: while the diagram was built in the
// constructor, or during its first drawing. A plain edit window has neither, so it always returns
// true.
bool AiProjTree::showFirstTime(AiProjItemData* node, AiEditFrame* frame, AiProgressWindow* progress, bool firstSize) {
    AiGlViewBaseDialog* view = dynamic_cast<AiGlViewBaseDialog*>(frame);
    // A diagram whose build was cancelled is not shown at all.
    if (!view || !view->buildCancelled()) {
        frame->restoreWindowState();
        if (firstSize)
            frame->resetSizeStep();
        if (!progress || !view)
            return true;
        // A plan's picture is made for the canvas's size: drawn before the toolkit sized it, it would be made again
        // after the progress window, under a busy cursor of its own. The frame's page comes to the front now, not
        // at the toolkit's next idle time, which does not come during the work.
        frame->Activate();
        wxWindow* canvas = view->canvas() ? view->canvas()->getWindow() : nullptr;
        // Drawing starts only once the canvas is on screen; if the wait fails, the call to
        // drawFirstTime is skipped and the window closes as cancelled.
        if (progress->waitUntilShown(canvas) && view->drawFirstTime(*progress))
            return true;
    }
    // Cancelled: the diagram closes again, its item stays.
    node->m_frame = nullptr;
    frame->detachFromNode();
    frame->Close(false);
    aiLogMessage(TNLogLevel_Info, "Open of diagram '%s' cancelled", node->m_name ? node->m_name->text() : "");
    return false;
}

// Opens a window for each record whose stored state says it is shown. One that is already open is
// not created twice, but its stored position and size are applied again.
void AiProjTree::reopenFrames(AIProgress* progress) {
    for (AiProjItemData* node = m_first; node; node = node->m_next) {
        if (!node->m_apperance || !node->m_apperance->m_isShown)
            continue;
        if (AiEditFrame* frame = getOrCreateFrame(node, progress))
            frame->restoreWindowState();
    }
}

// Makes the open windows match the stored states in both directions: those no longer marked as
// shown are closed first, then reopenFrames opens the marked ones. Windows of records without a
// stored state stay open.
void AiProjTree::closeAndReopenFrames() {
    for (AiProjItemData* node = m_first; node; node = node->m_next) {
        if (!node->m_frame || !node->m_apperance || node->m_apperance->m_isShown)
            continue;
        AiEditFrame* frame = node->m_frame;
        node->m_frame = nullptr;
        frame->detachFromNode();
        frame->Close(false);
    }
    reopenFrames();
}

void AiProjTree::reloadAllFromItems() {
    for (AiProjItemData* node = m_first; node; node = node->m_next)
        if (node->m_frame)
            node->m_frame->reloadFromItem();
}

// Adds a node for an item that is already in the project, as when a deletion is undone. It goes to
// the top of its kind's theme folder, whichever user folder it was in before.
void AiProjTree::putItemNode(ProjBaseItem* item) {
    if (!item)
        return;
    wxTreeItemId folder = getThemeFolder(item->m_itemType);
    if (!folder.IsOk())
        return;
    AiProjItemData* node = new AiProjItemData(this, item);
    wxTreeItemId id = InsertItem(folder, 0, toWxString(item->m_name), AiProjIcon_Item, AiProjIcon_Item, node);
    SelectItem(id);
    // The item's stored state decides whether its window opens again. If that is cancelled, the
    // node and the item remain.
    if (item->m_apperance.m_isShown) {
        std::unique_ptr<AiProgressWindow> progress(openingProgress(node));
        if (AiEditFrame* frame = getOrCreateFrame(node, progress.get()))
            showFirstTime(node, frame, progress.get());
    }
    renameItems();
}

// Removes the item's node but not the item, which the caller must take out of the project
// afterwards. Returns false if the item has no node, and then nothing has changed.
bool AiProjTree::removeNodeOfItem(ProjBaseItem* item) {
    AiProjItemData* node = findNodeOfItem(item);
    if (!node)
        return false;
    // The window state is stored before Delete destroys the record. setProjectByAddItem saves the
    // item only after this call, so its redo record is written from the item as it stands then.
    if (node->m_frame)
        node->m_frame->storeWindowState(true);
    Delete(node->GetId());
    Refresh();
    renameItems();
    return true;
}

// Return on an item node opens it as a double click does (which the mouse handler takes before it activates).
void AiProjTree::OnActivated(wxTreeEvent& event) {
    AiProjItemData* node = getNodeData(event.GetItem());
    // The root and the folders are not opened this way; only item nodes go on to editItem.
    if (!node || !aiProjIsItemNode(node->isType()))
        return;
    m_addressed = event.GetItem();
    editItem(m_addressed);
}
