// The record of one project-tree node: its node type, its project item (item nodes), its name, its open frame
// and its window-state record. Node types: 0 root; for item kind k = 0..14: 1 + 3k theme folder, 2 + 3k item
// node, 3 + 3k user folder.
#ifndef TIRNAK_EDIT_AI_PROJITEMDATA_H
#define TIRNAK_EDIT_AI_PROJITEMDATA_H

#include "ai_string.h"

#include <wx/treectrl.h>

class AiEditFrame;
class AiProjNodeOwner;
class Apperance;
class ProjBaseItem;
class TirNakProject;

enum AiProjDataType {
    AiProjDataType_Root = 0,
    AiProjDataType_ViewGl2D = 41, // item node of the 2D diagrams
    AiProjDataType_ViewGl3D = 44, // item node of the 3D diagrams
    AiProjDataType_Max = 46       // no valid type
};

// AiProjDataType_Max for a kind outside 0..14.
int aiProjThemeFolderType(int kind);
int aiProjItemNodeType(int kind);
int aiProjUserFolderType(int kind);
// The item kind of a folder or item type; -1 for the root and invalid types.
int aiProjKindOfType(int type);
bool aiProjIsThemeFolder(int type);
bool aiProjIsItemNode(int type);
bool aiProjIsUserFolder(int type);
// True when `type` is an item or user-folder type and `target` the theme or a user folder of the same kind.
bool aiProjIsFolderOfKind(int type, int target);
// "TirNak Project: " for the root, "Axis: " ... for item nodes, "Undefined: " otherwise.
const char* aiProjItemTitlePrefix(int type);
// "Params", "Axis", ... "View 2D", "View 3D"; "unknown" outside 0..14.
const char* aiProjDefaultItemName(int kind);
// The size the next new edit frame of an item kind starts with: the last size a frame of that kind was given in
// this session, wxDefaultSize before. Kinds outside the item kinds are ignored.
void aiSetDefaultFrameSize(int kind, const wxSize& size);
wxSize aiDefaultFrameSize(int kind);
void aiResetDefaultFrameSizes();

class AiProjItemData : public wxTreeItemData {
public:
    // An item node of the item's kind.
    AiProjItemData(AiProjNodeOwner* owner, ProjBaseItem* item);
    // The root or a folder.
    AiProjItemData(AiProjNodeOwner* owner, int type);
    // A node with an open frame detaches it (no save question, no window state) and closes it.
    ~AiProjItemData() override;

    int isType() const { return m_type; }
    TirNakProject* getProject() const;
    // The item's validity state; 3 without an item.
    int getItemState() const;
    // Sets the item's recalculate flag and runs its calculation; nothing without an item. With `recalc` it is an
    // accepted edit: the items that depend on this one become outdated too.
    void recalcItem(bool recalc);
    // Tells the project the item was edited so that dependent items of higher kinds are re-checked.
    void markEdited();

    AiProjItemData* m_prev;
    AiProjItemData* m_next;
    AiEditFrame* m_frame;
    Apperance* m_apperance; // the item's or the project's; null for folders
    AIString* m_name;       // the item's name, the project name, or m_ownName
    AIString m_ownName;
    int m_frozen; // 1: a frozen user folder
    ProjBaseItem* m_item;
    AiProjNodeOwner* m_owner;
    int m_type;

private:
    void link();
};

#endif
