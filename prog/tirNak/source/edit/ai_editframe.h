// The MDI child frame that hosts one item's editor: Accept and Reset, the "A" and "C" buttons, the comment line,
// the report row, the changed mark in the title, the undo record before an accept, the notice to the main frame
// after it, the question on closing with unaccepted changes and the frame geometry in the item's window state.
#ifndef TIRNAK_EDIT_AI_EDITFRAME_H
#define TIRNAK_EDIT_AI_EDITFRAME_H

#include "ai_panekeys.h"
#include "ai_remotewindow.h"
#include "ai_string.h"

#include <wx/mdi.h>

class AiEditWindow;
class AiProjItemData;
class Apperance;
class TirNakProject;
class ProjectFrame;
class wxButton;
class wxScrolledWindow;

// Ids of the frame's own buttons; every other button id goes to the editor.
enum AiEditFrameId {
    AiEditFrame_Accept = 13730,
    AiEditFrame_Reset = 13731,
    AiEditFrame_Arrange = 13732,
    AiEditFrame_Comment = 13733,
    AiEditFrame_Preview = 13734
};

// Command id of the notice that an edit frame accepted its data (handled by the main frame).
const int kEditAcceptedEventId = 6041;

// Tag of the constructor without controls and editor (diagram frames).
struct AiEditFrameBare {};

class AiEditFrame : public wxMDIChildFrame, public AiRemoteWindowBase {
public:
    // The frame with buttons, comment line, report row (not for the root) and the editor the node's type asks
    // for; links itself to the node. A null node gives an empty frame.
    AiEditFrame(wxMDIParentFrame* parent, AiProjItemData* node, const wxString& title);
    // The same frame without controls and editor.
    AiEditFrame(wxMDIParentFrame* parent, AiProjItemData* node, const wxString& title, AiEditFrameBare);
    // Clears the node's frame pointer.
    ~AiEditFrame() override;

    // Before an accept by the main frame: a diagram frame takes over its working view into its item. True when
    // that changed the item, which marks the project modified.
    virtual bool preAcceptStep() { return false; }
    // False when not bound. Otherwise stores the window state (open); with unaccepted changes that the editor
    // agrees to store, stores comment, report flag and the editor's data into the item and answers true. Writes
    // no undo record, sends no event. A refusal leaves item and frame as they were.
    virtual bool acceptIfChanged();
    // Size, position, iconized state and the open flag into the node's window-state record.
    virtual void storeWindowState(bool open);
    // Shows the frame with the stored geometry (-1: best size) and iconized state.
    virtual void restoreWindowState();
    // Second hook of the diagram frames.
    virtual void preStoreStep() {}
    // A diagram frame rebuilds its content from the project.
    virtual void rebuildStep() {}
    // The project changed (TNProjectChange flags, told by the main frame once the command is done): a diagram frame
    // draws the project as it now stands. An editor keeps its unaccepted values.
    virtual void projectChanged(int changes) { (void)changes; }
    // A diagram frame takes 400 x 400.
    virtual void resetSizeStep() {}
    // Comment, report flag and the editor from the item, discarding unaccepted changes.
    virtual void reloadFromItem();
    // Tool events of the frame; false lets the event pass on.
    virtual bool onToolCommand(int id) { return false; }
    // The close box: the window state is recorded closed; with unaccepted changes the user is asked.
    virtual void OnCloseFrame(wxCloseEvent& event);

    // The Active check.
    void paramChanged(const char* name) override;

    // The editor clears its result displays.
    virtual void clearResults();
    // The editor handles the command.
    void forwardCommand(wxCommandEvent& event);

    // The keys to the control that last had them in this frame, else the editor's first control; false when there
    // is none. GTK's own focus of a new child frame may land in a page its editor hides right after.
    bool focusControl();
    // A new frame gets the keys (focusControl) now and again once it is on screen: GTK shows a new child frame at a
    // later turn, after the main frame's rule put the keys back on a shown control of another pane.
    void takeKeysWhenShown();

    bool isChanged() const { return m_changed; }
    // Enables Accept and Reset exactly while changed; the title shows " * " in front while changed.
    void setChanged(bool changed);
    // Sets the title, keeping the " * " mark while changed; nothing for null.
    void setTitleText(const wxString& text);
    void setTitleText(const char* text);
    const wxString& getTitleText() const { return m_titleText; }
    // The tree lets go of the frame before its node goes: no close question, no window state from then on.
    void detachFromNode();
    bool isDetached() const { return !m_bound; }
    AiProjItemData* getNode() const { return m_node; }
    AiEditWindow* getEditor() const { return m_editor; }
    TirNakProject* getProject() const;
    ProjectFrame* getProjectFrame() const;
    Apperance* getStateRecord() const { return m_state; }

    // Accept as the editor's own action (before an export): undo record, store, dependants outdated, notice;
    // runs whether or not the frame is changed. False when the editor refused to store: nothing recorded,
    // stored or sent.
    bool acceptChangesConduct();
    // Records the item's (root: the project settings') current XML as an "AlteredItems" undo step; nothing
    // without node or item, or with undo switched off.
    void appendUndoOfItem(const char* info);
    void storeCommentAndReport();
    void loadCommentAndReport();
    // The comment line shows the trimmed last line of the trimmed comment.
    void setCommentLine();
    // Sends the accepted event (6041), which travels up to the main frame.
    void notifyAccepted();
    // Button "A": fits the frame into the free space of the main frame.
    void arrangeInFreeSpace();

    const AIString& getComment() const { return m_comment; }
    const AIString& getCommentLastLine() const { return m_commentLastLine; }
    int getReportActive() const { return m_reportActive; }

protected:
    // Puts the editor's data into the item; nothing without an editor.
    virtual void storeToItem();

private:
    void init(AiProjItemData* node, const wxString& title);
    void createControls();
    // The editor's view shows its origin once the frame has its size (see the source).
    void keepOriginInView(wxScrolledWindow* scroller);
    // False when the editor refuses to store; then nothing is recorded or stored.
    bool acceptItem(const char* info);
    bool editorAgrees() const;
    void editComment();
    void showPreview();
    void OnButton(wxCommandEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnIdleUntilShown(wxIdleEvent& event);

    AiProjItemData* m_node;
    AiEditWindow* m_editor;
    Apperance* m_state;
    wxString m_titleText;
    bool m_changed;
    bool m_bound;
    wxButton* m_acceptButton;
    wxButton* m_resetButton;
    AIString m_comment;
    AIString m_commentLastLine;
    int m_reportActive;
    AiPaneKeys m_keys; // the controls that last had the focus in the frame

    wxDECLARE_EVENT_TABLE();
};

// The tree's default size of the node's kind for a new frame: taken into the frame's window-state record when
// the record has no size yet and the size is not the toolkit's default.
void aiDefaultFrameSize(AiEditFrame* frame, const wxSize& size);

#endif
