// The project tree: the root, one theme folder per item kind, the items grouped in user folders; built from the
// project's folder roots and collected back into them before the project is written. Labels, icons and colours
// show names and validity states; frozen folders freeze the items below them.
#ifndef TIRNAK_FRAME_AI_PROJTREE_H
#define TIRNAK_FRAME_AI_PROJTREE_H

#include "edit/ai_projitemdata.h"
#include "edit/ai_projnodeowner.h"
#include "model/tn_projinterfaces.h"

#include <wx/treectrl.h>

#include <string>
#include <unordered_map>

class AIProgress;
class AiEditFrame;
class AiProgressWindow;
class BITreeNode;
class ProjBaseItem;
class wxMDIParentFrame;
class wxImageList;
struct AiSettings;

// Context-menu commands of the tree.
enum AiProjMenuId {
    AiProjMenu_Expand = 13654,
    AiProjMenu_Collapse = 13655,
    AiProjMenu_Edit = 13656,
    AiProjMenu_Settings = 13657,
    AiProjMenu_InsertFirst = 13658, // + item kind 0..14
    AiProjMenu_InsertLast = 13672,
    AiProjMenu_InsertTemplate = 13673,
    AiProjMenu_InsertFolder = 13674,
    AiProjMenu_Freeze = 13675,
    AiProjMenu_Remove = 13676,
    AiProjMenu_Rename = 13677,
    AiProjMenu_Clone = 13678,
    AiProjMenu_Prepare2DFirst = 13681, // + variant 0..5
    AiProjMenu_Prepare2DLast = 13686,
    AiProjMenu_Prepare3DFirst = 13691, // + variant 0..3
    AiProjMenu_Prepare3DLast = 13694,
    AiProjMenu_Last = 13700
};

// Builds the diagram item (kind ViewGl2D for dimension 1, ViewGl3D for 2) of a source item and a variant into
// the project, named like the source and marked as built from it; null when it cannot.
typedef ProjBaseItem* (*AiAutoDiagramBuilder)(TirNakProject* project, ProjBaseItem* source, int dimension, int variant);
// The project's automatic diagrams behind the tree's Prepare commands and the diagram frames' rebuild after a
// calculation; the program installs them at start.
void aiInstallAutoDiagrams();

enum AiProjIcon {
    AiProjIcon_Theme = 0,
    AiProjIcon_ThemeOpen = 1,
    AiProjIcon_Folder = 2,
    AiProjIcon_FolderOpen = 3,
    AiProjIcon_FrozenFolder = 4,
    AiProjIcon_FrozenFolderOpen = 5,
    AiProjIcon_Item = 6,
    AiProjIcon_FrozenItem = 7
};

class AiProjTree : public wxTreeCtrl, public AiProjTreeBase, public AiProjNodeOwner {
public:
    AiProjTree(wxWindow* parent, wxMDIParentFrame* mainFrame, TirNakProject* project, const AiSettings* settings,
               wxWindowID id);
    ~AiProjTree() override;

    TirNakProject* getProject() const override { return m_project; }
    // Another project object takes over; the caller rebuilds the tree.
    void setProject(TirNakProject* project);

    // Detaches every open frame from its node, then deletes the root's children (adds the root when missing).
    void clearTree();
    // The diagrams the project marks as shown open again, their builds reporting to progress when it is given (an
    // open past its take-over, where a cancel is refused).
    void setTreeOfProject(AIProgress* progress = nullptr);
    void setTreeItemOfProject(const wxTreeItemId& parent, const BITreeNode& content, int kind);
    void grabTreeContent(TirNakProject* project) override;
    void grabItemTreeByParent(const wxTreeItemId& parent, BITreeNode* content);
    void renameItems();
    int setValidStateAndRenameRecursive(const wxTreeItemId& parent, bool noState, int frozen);
    bool unfreezeAll();
    // The tree-changed event (6040), which travels up to the main frame.
    void notifyFrame();
    // The first node (root and theme folders skipped) whose name equals the text.
    AiProjItemData* findNodeByName(const AIString& name) const;
    AiProjItemData* findNodeOfItem(const ProjBaseItem* item) const;
    AiProjItemData* getNodeData(const wxTreeItemId& id) const;
    wxTreeItemId getThemeFolder(int kind) const;

    // Frames of nodes. `firstSize`: a frame made here takes the first size of its kind before it is drawn (a
    // diagram just prepared).
    void editItem(const wxTreeItemId& id, bool firstSize = false);
    // A diagram's frame builds its content at once, reporting to progress when it is given.
    AiEditFrame* getOrCreateFrame(AiProjItemData* node, AIProgress* progress = nullptr);
    // The progress window of opening the node's frame, for a diagram (null for other frames), at its first step.
    AiProgressWindow* openingProgress(const AiProjItemData* node);
    // Shows a frame just made and, under the progress of its opening, draws it the first time, once the frame is
    // on the display at its size; false when that or its build was cancelled: the frame closes again unseen, and the
    // log says so.
    bool showFirstTime(AiProjItemData* node, AiEditFrame* frame, AiProgressWindow* progress, bool firstSize = false);
    void reopenFrames(AIProgress* progress = nullptr);
    void closeAndReopenFrames();
    void reloadAllFromItems();
    // A new item node as the first child of its theme folder, selected; its frame reopened when recorded open.
    void putItemNode(ProjBaseItem* item);
    // The node of the item and its frame go (the frame stores its window state first); false when none.
    bool removeNodeOfItem(ProjBaseItem* item);

    // ---- commands of the context menu, the mouse and the keys ----
    // The node the commands work on: the item under the mouse at the last right click, double click or item
    // menu, or the selection when Delete was pressed.
    wxTreeItemId getAddressed() const { return m_addressed; }
    void setAddressed(const wxTreeItemId& id) { m_addressed = id; }
    void showMenu(const wxTreeItemId& id, const wxPoint& point, int type);
    // A user folder named by the user, of the addressed node's kind: first child of a folder, else after the
    // addressed item.
    void insertFolder();
    // The given tree item or else the addressed one: a non-empty user folder stays; with ask the user confirms.
    void removeItem(bool ask, const wxTreeItemId& id = wxTreeItemId());
    void renameItem();
    // The folder-name loop ("Text input"): not blank, no '|'; false on Cancel.
    bool enterName(wxWindow* parent, AIString* result, const AIString& defaultText);
    // Drag and drop moves: the dragged node with its subtree and records, its frames staying open.
    void moveIntoFolder(const wxTreeItemId& dragged, const wxTreeItemId& folder);
    void moveBeforeItem(const wxTreeItemId& dragged, const wxTreeItemId& target);
    void copyChildren(const wxTreeItemId& from, const wxTreeItemId& to);
    // True when `ancestor` is `id` or above it.
    bool isAncestorOf(const wxTreeItemId& ancestor, const wxTreeItemId& id) const;

    // ---- item creation ----
    // The name offered for a new item: the source's name and " Clone", or the kind's default name, numbered
    // " (1)", " (2)" ... while an item of any kind bears it.
    AIString proposeItemName(int type, const AiProjItemData* source) const;
    // Name, type choice, node, frame marked changed, undo record; the new node or null.
    AiProjItemData* insertItem(int type, AiProjItemData* source);
    // A project item of the type's kind under the name, its node placed by the addressed node; null on failure.
    AiProjItemData* createItemNode(int type, AiProjItemData* source, const AIString& name);
    ProjBaseItem* createClone(const AIString& sourceName, const AIString& cloneName, bool accept);
    ProjBaseItem* createClone(ProjBaseItem* source, const AIString& cloneName, bool accept);
    void insertFromTemplate();
    // dimension 1: 2D, 2: 3D.
    void prepareDiagram(int dimension, int variant);
    static void setAutoDiagramBuilder(AiAutoDiagramBuilder builder);
    const wxString& lastTemplatePath() const { return m_templatePath; }

    // Per-kind default frame sizes, which the editors keep with the node records (edit/ai_projitemdata.h).
    static void setDefaultFrameSize(int kind, const wxSize& size);
    static wxSize getDefaultFrameSize(int kind);
    static void resetDefaultFrameSizes();

    // The node list (creation order); used by the records.
    void linkNode(AiProjItemData* node) override;
    void unlinkNode(AiProjItemData* node) override;
    AiProjItemData* firstNode() const { return m_first; }

private:
    void OnMouse(wxMouseEvent& event);
    void OnActivated(wxTreeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnItemMenu(wxTreeEvent& event);
    void OnKeyDown(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnMenu(wxCommandEvent& event);
    void finishMove(const wxTreeItemId& dragged, const wxTreeItemId& created);
    void warnReferencesToOldName(const ProjBaseItem* renamed, const AIString& oldName);
    ProjectFrame* projectFrame() const;
    void detachAllFrames();
    void setIconsIfChanged(const wxTreeItemId& id, int normal, int expanded);
    void setStateColour(const wxTreeItemId& id, int state);
    void setTextIfChanged(const wxTreeItemId& id, const AIString& text);
    // While the tree is rebuilt: the items of one kind by name, so that large projects build in linear time.
    void indexItemsOfKind(int kind);
    ProjBaseItem* findItemOfKind(int kind, const AIString& name) const;
    void createImageList();

    AiProjItemData* m_first;
    AiProjItemData* m_last;
    wxMDIParentFrame* m_mainFrame;
    TirNakProject* m_project;
    const AiSettings* m_settings;
    wxTreeItemId m_addressed;
    wxTreeItemId m_dragged;
    wxPoint m_mousePos;
    bool m_menuShownForClick = false;
    wxString m_templatePath;
    std::unordered_map<std::string, ProjBaseItem*> m_itemIndex;
    int m_indexKind = -1;

    wxDECLARE_EVENT_TABLE();
};

#endif
