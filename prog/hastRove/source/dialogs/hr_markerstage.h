// The marker-stage choice and the report of a failed best fit, shared by the set-out, survey and shim dialogs.
#ifndef HASTROVE_DIALOGS_HR_MARKERSTAGE_H
#define HASTROVE_DIALOGS_HR_MARKERSTAGE_H

#include "ai_modaldialog.h"

class wxButton;
class HRMarkerArray;
struct HRMarkerRef;

// "Select marker and marker stage": edits only the caller's reference, never the project. OK (5100) means the
// reference names an existing marker and, when the marker has stages, one of them.
class HrvMarkerStageDialog : public AiModalSizePosDialog {
public:
    HrvMarkerStageDialog(wxWindow* parent, HRMarkerArray* markers, HRMarkerRef* ref, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    // Looks the marker up, stores it in the reference and enables "Stage" only for a marker with stages.
    void updateStageButton();

private:
    HRMarkerArray* m_markers;
    HRMarkerRef* m_ref;
    wxButton* m_markerButton = nullptr;
    wxButton* m_stageButton = nullptr;
};

// Shows the report of a failed fit with the heading in red above and below it (no heading: the report only).
class AErrorInfoDialog : public AiModalDialogBase {
public:
    AErrorInfoDialog(wxWindow* parent, const wxString& title);

    void createControls(wxSizer* mainSizer) override;

    wxString m_report;
    wxString m_heading;
};

void showFitErrorInfo(wxWindow* parent, const wxString& title, const wxString& report, const wxString& heading);

#endif
