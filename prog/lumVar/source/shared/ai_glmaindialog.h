// The diagrams manager: an MDI child of the diagrams frame with the list of diagrams, the list of filters and the
// program's button that builds a ready-made diagram (AiDiaParentProgram).
#ifndef LUMVAR_SHARED_AI_GLMAINDIALOG_H
#define LUMVAR_SHARED_AI_GLMAINDIALOG_H

#include "ai_mdichild.h"
#include "ai_remotewindow.h"
#include "shared/ai_gldiagramsifa.h"

class AiDiaParent;

// Button id of the program's button.
constexpr int kAiGlMainDefaultButton = 0;

class AiGlMainDialog : public AiMdiChildFrame, public AiRemoteWindowBase {
public:
    AiGlMainDialog(AiDiaParent* frame, AiDiagramStore* store);

    void storeManagerGeometry();
    // Place and shown state from the store's record, then both lists refilled.
    void restoreManagerGeometry();
    void refreshLists();
    // Shown by the user or the project, whether or not the toolkit shows it now.
    bool Show(bool show = true) override;
    bool isShownByUser() const { return m_shownByUser; }
    // The program's button: a ready-made diagram; false when none was made.
    bool addDefaultDiagram();

    AiDiaParent* frame() const { return m_diagrams.frame; }
    AiDiagramStore& store() const { return *m_store; }

    AiItemsListBox* diagramList() const { return m_diagrams.listBox; }
    AiItemsListBox* filterList() const { return m_filters.listBox; }
    AiGlDiagrammsInterface& diagramInterface() { return m_diagrams; }
    AiGlFilterInterface& filterInterface() { return m_filters; }

    void onClose(wxCloseEvent& event);
    void onButton(wxCommandEvent& event);

private:
    AiDiagramStore* m_store;
    AiGlDiagrammsInterface m_diagrams;
    AiGlFilterInterface m_filters;
    bool m_shownByUser = false;

    wxDECLARE_EVENT_TABLE();
};

#endif
