// The MDI child frame of an item's editor, as far as the main frame and the project tree work with it: the
// link to its tree node, the changed mark, accepting into the item, the window state and the steps the main
// frame runs over all its edit frames. The editors themselves hook in through storeToItem and reloadFromItem.
#ifndef TIRNAK_FRAME_AI_EDITFRAME_H
#define TIRNAK_FRAME_AI_EDITFRAME_H

#include <wx/mdi.h>

class AiProjItemData;
class TirNakProject;
class ProjectFrame;

class AiEditFrame : public wxMDIChildFrame {
public:
    // Links itself to the node (the node's frame) and its window-state record; a null node gives the frame
    // without an editor ("AiEdit").
    AiEditFrame(wxMDIParentFrame* parent, AiProjItemData* node, const wxString& title);
    ~AiEditFrame() override;

    // Before an accept: a diagram frame takes over its working view into its item. True when that changed the
    // item, which marks the project modified.
    virtual bool preAcceptStep() { return false; }
    // Stores the window state (open); with unaccepted changes stores the editor's data into the item, clears the
    // changed mark and answers true. False otherwise and when detached.
    virtual bool acceptIfChanged();
    // Size, position, iconized state and the open flag into the node's window-state record.
    virtual void storeWindowState(bool open);
    // Shows the frame with the stored geometry and iconized state.
    virtual void restoreWindowState();
    // Before the item is cloned.
    virtual void preStoreStep() {}
    // A diagram frame rebuilds its content from the project.
    virtual void rebuildStep() {}
    // A diagram frame takes 400 x 400.
    virtual void resetSizeStep() {}
    // Reloads from the item, discarding unaccepted changes.
    virtual void reloadFromItem();
    // Tool events of the frame; false lets the event pass on.
    virtual bool onToolCommand(int id) { return false; }
    // The editor clears its result displays.
    virtual void clearResults() {}

    bool isChanged() const { return m_changed; }
    // Sets the changed mark; the title shows " * " in front while changed.
    void setChanged(bool changed);
    // Sets the title, keeping the " * " mark while changed.
    void setTitleText(const wxString& text);
    // The tree lets go of the frame before its node goes: no save question, no window state from then on.
    void detachFromNode();
    bool isDetached() const { return m_detached; }
    AiProjItemData* getNode() const { return m_node; }
    TirNakProject* getProject() const;
    ProjectFrame* getProjectFrame() const;
    // Records the item's (root: the project settings') current XML as an "AlteredItems" undo step.
    void appendUndoOfItem(const char* info);
    // Sends the accepted event (6041), which travels up to the main frame.
    void notifyAccepted();

protected:
    // Puts the editor's data into the item (called by acceptIfChanged); the base has no editor.
    virtual void storeToItem() {}

private:
    void OnClose(wxCloseEvent& event);
    void OnTool(wxCommandEvent& event);

    AiProjItemData* m_node;
    wxString m_titleText;
    bool m_changed;
    bool m_detached;

    wxDECLARE_EVENT_TABLE();
};

#endif
