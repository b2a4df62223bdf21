/*
 * Lets the user name a marker and one of its stages, and shows the text report of a failed fit.
 * The choice dialog edits the caller's HRMarkerRef in place: the two names are bound to the text
 * fields, and the marker pointer is looked up again from the name after each change and once more
 * on OK. That pointer leads into the caller's marker array, so it is good only while the marker
 * stays there. The report dialog is separate and only displays the texts it is given.
 */
#include "dialogs/hr_markerstage.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ai_colour.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "model/hr_records.h"

namespace {

enum {
    kMarkerButton = 0,
    kStageButton = 1,
};

const int kNameButtonWidth = 100; // design units
const int kRowBorder = 2;         // design units
const int kReportMinSize = 300;   // design units
const char kPreviewPrefix[] = "Preview";

wxStaticText* redHeading(wxWindow* parent, const wxString& text) {
    wxStaticText* heading = new wxStaticText(parent, wxID_ANY, text);
    wxFont font = parent->GetFont();
    // Width 0 leaves it to wxWidgets to choose a width that suits the height. The heading is twice
    // as high as the parent's font: 16 pixels become 32.
    font.SetPixelSize(wxSize(0, font.GetPixelSize().GetHeight() * 2));
    heading->SetFont(font);
    aiSetReadableTextColour(heading, *wxRED);
    return heading;
}

} // namespace

// ---- marker and stage ------------------------------------------------------------------------------------------

HrvMarkerStageDialog::HrvMarkerStageDialog(wxWindow* parent, HRMarkerArray* markers, HRMarkerRef* ref,
                                           AiSizePos* record)
    : AiModalSizePosDialog(parent, _("Select marker and marker stage"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_markers(markers), m_ref(ref) {}

void HrvMarkerStageDialog::createControls(wxSizer* mainSizer) {
    // The two rows differ only in these values; the id also decides which button member receives
    // the new button.
    const struct {
        int id;
        const char* label;
        const char* name;
        AIString* text;
    } rows[] = {
        {kMarkerButton, "Marker", "MarkName_Name", &m_ref->MarkerName},
        {kStageButton, "Stage", "MarkStage_Name", &m_ref->StageName},
    };
    for (const auto& r : rows) {
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        wxButton* button =
            new wxButton(this, r.id, wxString(r.label), wxDefaultPosition, aiScaledRowSize(kNameButtonWidth, -2));
        row->Add(button, 0, wxALL, aiScale(kRowBorder));
        row->Add(new AiLabelCtrl(this, this, r.name, r.text, true, -1), 100, wxALL, aiScale(kRowBorder));
        mainSizer->Add(row, 0, wxEXPAND);
        (r.id == kMarkerButton ? m_markerButton : m_stageButton) = button;
    }
    // The reference may arrive with a marker name already set, so the button has to match it from
    // the start.
    updateStageButton();
}

void HrvMarkerStageDialog::updateStageButton() {
    // Done before the button is tested, so the pointer follows the name even while there is no
    // button. It becomes null when no marker has the name.
    m_ref->Marker = m_markers->find(m_ref->MarkerName.text());
    if (m_stageButton)
        m_stageButton->Enable(m_ref->Marker && !m_ref->Marker->Stages.empty());
}

void HrvMarkerStageDialog::paramChanged(const char* name) {
    updateStageButton();
}

void HrvMarkerStageDialog::onOtherButton(wxCommandEvent& event) {
    AIStringList names;
    AIString* target = nullptr;
    if (event.GetId() == kMarkerButton) {
        for (int i = 0; i < m_markers->count(); ++i)
            names.append(m_markers->at(i)->Name, 0);
        target = &m_ref->MarkerName;
    } else if (event.GetId() == kStageButton) {
        updateStageButton();
        if (m_ref->Marker) {
            // Stages whose names begin with "Preview" are not offered, "Preview 2" for example.
            // Only the list is filtered: acceptDialog takes any stage that findStage finds.
            for (const HRMarkerStage& stage : m_ref->Marker->Stages)
                if (!isPrefixOf(kPreviewPrefix, stage.Name.text()))
                    names.append(stage.Name, 0);
        }
        target = &m_ref->StageName;
    } else {
        return;
    }
    AIString chosen;
    if (chooseAiItem(this, &chosen, &names, target, _("Choose Name"), _("Choose Name")))
        *target = chosen;
    updateCtrls(nullptr);
    // A newly picked marker changes both the pointer and the state of "Stage". The stage name from
    // the previous marker is kept and is judged only on OK.
    updateStageButton();
}

bool HrvMarkerStageDialog::acceptDialog() {
    updateStageButton();
    const HRMarker* marker = m_ref->Marker;
    if (!marker) {
        showAiMessage(this, _("Invalid marker!"), _("This marker is not available!"));
        return false;
    }
    // A marker with stages is accepted only together with one of them; the question below is asked
    // only for markers that have none.
    if (!marker->Stages.empty()) {
        if (!marker->findStage(m_ref->StageName.text())) {
            showAiMessage(this, _("Invalid stage!"), _("Set valid stage!"));
            return false;
        }
        return true;
    }
    // A stage name left over for a marker without stages needs the user's consent. On yes it is
    // cleared, so the caller does not receive a stage the marker lacks; on no it stays and the
    // dialog remains open.
    if (!m_ref->StageName.isBlank()) {
        if (!askAiYesNo(this, _("Selected stage not available!"),
                        _("This marker does not have stages!\nDo you want to accept this marker anyway?")))
            return false;
        m_ref->StageName = AIString();
        updateCtrls(nullptr);
    }
    return true;
}

// ---- fit error report ------------------------------------------------------------------------------------------

AErrorInfoDialog::AErrorInfoDialog(wxWindow* parent, const wxString& title)
    : AiModalDialogBase(parent, title, AI_DIALOG_CANCEL) {}

void AErrorInfoDialog::createControls(wxSizer* mainSizer) {
    if (!m_heading.empty())
        mainSizer->Add(redHeading(this, m_heading), 0, wxALL | wxEXPAND, 5);
    wxTextCtrl* report =
        new wxTextCtrl(this, wxID_ANY, m_report, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    report->SetMinSize(aiScaledSize(kReportMinSize, kReportMinSize));
    // Proportion 1 gives the report the extra height when the dialog grows, while the headings
    // keep theirs.
    mainSizer->Add(report, 1, wxALL | wxEXPAND, 5);
    if (!m_heading.empty())
        mainSizer->Add(redHeading(this, m_heading), 0, wxALL | wxEXPAND, 5);
    mainSizer->AddSpacer(10);
}

void showFitErrorInfo(wxWindow* parent, const wxString& title, const wxString& report, const wxString& heading) {
    AErrorInfoDialog dialog(parent, title);
    // Both texts must be set before buildLayout, because createControls hands them to the controls
    // as they are created.
    dialog.m_report = report;
    dialog.m_heading = heading;
    dialog.buildLayout();
    dialog.ShowModal();
}
