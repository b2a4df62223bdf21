// The project tree: the root, one theme folder per item kind, the items grouped in user folders; built from the
// project's folder roots and collected back into them before the project is written. Labels, icons and colours
// show names and validity states; frozen folders freeze the items below them.
#ifndef TIRNAK_FRAME_AI_PROJTREE_H
#define TIRNAK_FRAME_AI_PROJTREE_H

#include "ai_projitemdata.h"
#include "tn_projinterfaces.h"

#include <wx/treectrl.h>

#include <string>
#include <unordered_map>

class AiEditFrame;
class BITreeNode;
class wxMDIParentFrame;
class wxImageList;
struct AiSettings;

const int kTreeChangedEventId = 6040;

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

class AiProjTree : public wxTreeCtrl, public AiProjTreeBase {
public:
    AiProjTree(wxWindow* parent, wxMDIParentFrame* mainFrame, TirNakProject* project, const AiSettings* settings,
               wxWindowID id);
    ~AiProjTree() override;

    TirNakProject* getProject() const { return m_project; }
    // Another project object takes over; the caller rebuilds the tree.
    void setProject(TirNakProject* project);

    // Detaches every open frame from its node, then deletes the root's children (adds the root when missing).
    void clearTree();
    void setTreeOfProject();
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

    // Frames of nodes.
    void editItem(const wxTreeItemId& id);
    AiEditFrame* getOrCreateFrame(AiProjItemData* node);
    void reopenFrames();
    void closeAndReopenFrames();
    void reloadAllFromItems();
    // A new item node as the first child of its theme folder, selected; its frame reopened when recorded open.
    void putItemNode(ProjBaseItem* item);
    // The node of the item and its frame go (the frame stores its window state first); false when none.
    bool removeNodeOfItem(ProjBaseItem* item);

    // Per-kind default frame sizes (the editors remember their last size here).
    static void setDefaultFrameSize(int kind, const wxSize& size);
    static wxSize getDefaultFrameSize(int kind);
    static void resetDefaultFrameSizes();

    // The node list (creation order); used by the records.
    void linkNode(AiProjItemData* node);
    void unlinkNode(AiProjItemData* node);
    AiProjItemData* firstNode() const { return m_first; }

private:
    void OnMouse(wxMouseEvent& event);
    void OnActivated(wxTreeEvent& event);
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
    std::unordered_map<std::string, ProjBaseItem*> m_itemIndex;
    int m_indexKind = -1;

    wxDECLARE_EVENT_TABLE();
};

#endif
