// The diagrams manager: an MDI child of the diagrams frame with the list of diagrams, the list of filters and the
// "Default" button that builds a ready-made diagram of the casting curve and the as-cast state.
#ifndef LUMVAR_SHARED_AI_GLMAINDIALOG_H
#define LUMVAR_SHARED_AI_GLMAINDIALOG_H

#include "ai_gldiagramsifa.h"
#include "ai_remotewindow.h"

#include <wx/mdi.h>

class AiDiaParent;

// Button id of "Default".
constexpr int kAiGlMainDefaultButton = 0;
// The name of a default diagram without one typed.
constexpr const char* kAiDefaultDiagramName = "DefaultDia";

// The choices of the "Default" button: one of the filters (or none) and the diagram's name.
class DefDiagramDialog : public AiModalSizePosDialog {
public:
    DefDiagramDialog(wxWindow* parent, AiSizePos* place, const AIStringList& filterNames);

    void createControls(wxSizer* mainSizer) override;

    AIStringList filters; // the filter names and one empty entry
    AIString filter;
    AIString diaName;
};

class AiGlMainDialog : public wxMDIChildFrame, public AiRemoteWindowBase {
public:
    AiGlMainDialog(AiDiaParent* frame, AiDiagramStore* store);

    void storeManagerGeometry();
    // Place and shown state from the store's record, then both lists refilled.
    void restoreManagerGeometry();
    void refreshLists();
    // Shown by the user or the project, whether or not the toolkit shows it now.
    bool Show(bool show = true) override;
    bool isShownByUser() const { return m_shownByUser; }
    // "Default": the dialog, then a 2D diagram of three Line2D items under a unique name, opened. False on Cancel.
    bool addDefaultDiagram();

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
    AiSizePos m_defaultPlace;
    bool m_shownByUser = false;

    wxDECLARE_EVENT_TABLE();
};

// The default diagram's name: "DefaultDia" (and the filter) for a blank one, then " (%d)" until it is not taken.
AIString aiDefaultDiagramName(const AIString& typed, const AIString& filter, const AIStringList& taken);

#endif
