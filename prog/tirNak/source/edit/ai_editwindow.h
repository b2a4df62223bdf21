// The base of every item editor hosted by an edit frame, the editor factory, and the placeholder editor of the
// kinds whose editor is not there.
#ifndef TIRNAK_EDIT_AI_EDITWINDOW_H
#define TIRNAK_EDIT_AI_EDITWINDOW_H

#include "ai_remotewindow.h"

#include <wx/event.h>
#include <wx/window.h>

class AiEditFrame;
class AiProjItemData;
class wxTextCtrl;

class AiEditWindow : public wxWindow, public AiRemoteWindowBase {
public:
    AiEditWindow(AiEditFrame* frame, wxWindow* parent);

    // Fills the controls from the item (a fresh working copy) and sets the frame unchanged.
    virtual void loadData() = 0;
    // Asked before an accept records or stores anything. False (the editor has told the user why) stops the
    // accept: no undo record, nothing stored, the frame stays changed.
    virtual bool checkStore() { return true; }
    // Writes the controls back into the item.
    virtual void storeData() = 0;
    virtual void clearResults() {}
    // A button command the frame does not handle itself.
    virtual void onCommand(wxCommandEvent& event) = 0;

    // Every control or grid change marks the frame changed.
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override;

    AiEditFrame* getFrame() const { return m_frame; }
    AiProjItemData* getNode() const { return m_node; }

protected:
    void markChanged();

    AiEditFrame* m_frame;
    AiProjItemData* m_node;

private:
    void OnSize(wxSizeEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Placeholder editor: one empty multi-line text; typing marks the frame changed, nothing is stored.
class AiXmlTxtCtrl : public AiEditWindow {
public:
    AiXmlTxtCtrl(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);
    void loadData() override;
    void storeData() override;
    void onCommand(wxCommandEvent&) override {}
    wxTextCtrl* getTextCtrl() const { return m_text; }

private:
    void OnText(wxCommandEvent& event);
    void OnPlainSize(wxSizeEvent& event);

    wxTextCtrl* m_text;
    bool m_loading;
};

// The editor of the node's type.
AiEditWindow* aiCreateEditWindow(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

#endif
