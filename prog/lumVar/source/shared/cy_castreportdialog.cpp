/*
 * Analyses a cast report once, on opening, and lets the user inspect the outcome before accepting
 * it. The constructor prepares private copies of the report and the tape list and builds both the
 * printable report and m_result from them; createControls then lays the window out from m_result.
 * The buttons open further windows on the same copies, and only the summary text, the tape list
 * and the "unviewed" marks change while the window is open. Tape edits reach the caller through
 * acceptDialog, the summary through runCastingReportDialog.
 */
#include "shared/cy_castreportdialog.h"

#include "ai_colour.h"
#include "ai_displayfit.h"
#include "ai_griddialog.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "model/cy_settings.h"
#include "model/cy_tapemeas.h"
#include "shared/cy_castinfodialogs.h"
#include "shared/cy_tapemeasuredialog.h"
#include "shared/gensegallglwidget.h"

#include <wx/button.h>
#include <wx/stattext.h>

namespace {

constexpr int kHeadingPoints = 12;
constexpr int kWarningPoints = 24;

wxButton* toolButton(wxWindow* parent, int id, const wxString& label, const wxString& toolTip) {
    wxButton* button = new wxButton(parent, id, label);
    button->SetToolTip(toolTip);
    aiKeepWhole(button);
    return button;
}

} // namespace

// The base class is constructed before m_form is set, which is why the button mask looks the form
// up by itself. A form without a back button gets OK alone.
AiTextEditCastStepDialog::AiTextEditCastStepDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& caption,
                                                   CYSettings& settings, const CYCastReport& report,
                                                   TapeMeasList* tapes, int kind, int form)
    : AiTEModalDlg(parent, engine, caption,
                   cyReportForm(form).backButton ? AI_DIALOG_OK | AI_DIALOG_CANCEL : AI_DIALOG_OK),
      m_form(cyReportForm(form)), m_formId(form), m_report(report), m_settings(settings), m_kind(kind),
      m_callerTapes(tapes) {
    if (m_form.backButton)
        setCancelButtonTexts("Back", "Cancel and close dialog");
    else
        // With OK the only button wx maps Escape to OK, which a refused tape list would trap; Escape closes instead,
        // as the close box does, with the cancel result.
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            // Other keys have to be skipped on, or the hook would swallow them and the controls of
            // the window would get no keyboard input.
            if (event.GetKeyCode() == WXK_ESCAPE)
                Close();
            else
                event.Skip();
        });
    // Has to come before the report is built, so that the analysis sees the joints with their
    // reference systems; the caller's report is not touched.
    setJointReferenceSystems(m_report.m_parts);
    // Without a list from the caller m_tapes starts empty; measurements can still be entered, but
    // they end with the dialog.
    if (tapes) {
        m_tapes = *tapes;
        cyRefreshTapeValidity(m_tapes, m_report.m_cpPrePost);
    }
    const AIString date = cyReportDateToday();
    // Running this in the constructor makes analysis() and alertSummary() usable before any
    // control exists, and createControls relies on the finished m_result.
    cyBuildCastingReport(m_printSetup.report(), m_result, m_report, m_settings, m_kind, m_formId, date.text());
}

wxButton* AiTextEditCastStepDialog::detailsButton(int slot) const {
    return (slot >= 0 && slot < kCyReportSlotCount) ? m_detailButtons[slot] : nullptr;
}

// Becomes true when createControls finds an alert in the slot and false once showDetails has shown
// it; a warning does not set it.
bool AiTextEditCastStepDialog::unviewedAlert(int slot) const {
    return slot >= 0 && slot < kCyReportSlotCount && m_unviewedAlert[slot];
}

wxStaticText* AiTextEditCastStepDialog::addLabel(wxSizer* sizer, const wxString& text, int pointSize, int border) {
    wxStaticText* label = new wxStaticText(this, wxID_ANY, text);
    wxFont font = label->GetFont();
    font.SetPointSize(pointSize);
    label->SetFont(font);
    sizer->Add(label, 0, wxALL, border);
    return label;
}

// Lays out the window from top to bottom: the alert banner, one section for each filled slot, then
// the tape, alert level and button rows. It reads the results of the constructor and calculates no
// errors itself.
void AiTextEditCastStepDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(5);
    if (m_result.anyAlert)
        addLabel(mainSizer, "Tolerances exceeded!!", kWarningPoints, border);

    // Set until the first filled slot is shown, so that separators stand only between sections,
    // even when slot 0 is empty.
    bool first = true;
    for (int slot = 0; slot < kCyReportSlotCount; ++slot) {
        const CYGenSegData& part = m_report.m_parts[slot];
        // Both entries are reset before the type test, so a skipped slot ends up with no button
        // and no open alert.
        m_detailButtons[slot] = nullptr;
        m_unviewedAlert[slot] = false;
        if (part.m_type < 0 || part.m_type >= CYGenSegType_Empty)
            continue;
        if (!first)
            addLabelledLine(this, mainSizer, "", 20, 2);
        first = false;
        // The label of the slot is only the default: two part types replace it with a label of
        // their own, whatever slot they are in. A part name is then added after a colon.
        wxString heading = m_form.slotLabels[slot];
        if (part.m_type == CYGenSegType_SecBH)
            heading = m_form.secBHLabel;
        else if (part.m_type == CYGenSegType_Conj)
            heading = m_form.conjLabel;
        if (!part.m_name.isBlank())
            heading += ": " + toWxString(part.m_name);
        addLabel(mainSizer, heading, kHeadingPoints, border);

        // Trimmed in the dialog's own copy, the text that showDetails later hands to the details
        // window.
        m_report.m_texts[slot].trimRight();
        const CYPartAnalysis& a = m_result.slots[slot];
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        // A blank text gets no cell, so a part with a single measure gives its text all the width
        // beside the button.
        for (const AIString* text : {&a.firstText, &a.secondText})
            if (!text->isBlank())
                row->Add(new wxStaticText(this, wxID_ANY, toWxString(*text)), 100, wxALL, 2);
        // The slot is coded in the id: slot 0 gets 5999 and slot 5 gets 6004, still below the tape
        // buttons at 6006 and 6007. More than seven slots would collide with them.
        wxButton* details = toolButton(this, CYCastReportButton_Details + slot, "Details", m_form.detailsTitles[slot]);
        // Levels above the alert level count as alerts too. Only this branch marks the slot as
        // unviewed; a warning merely colours the button.
        if (a.level >= CYAlertLevel_Alert) {
            aiSetFixedBackground(details, kCyAlertColour);
            m_unviewedAlert[slot] = true;
        } else if (a.level == CYAlertLevel_Warning) {
            aiSetFixedBackground(details, kCyWarningColour);
        }
        m_detailButtons[slot] = details;
        row->Add(details, 0, wxALL, 2);
        mainSizer->Add(row, 0, wxEXPAND);
    }

    addLabelledLine(this, mainSizer, "", 20, 2);
    wxBoxSizer* tapeRow = new wxBoxSizer(wxHORIZONTAL);
    addLabel(tapeRow, "Tape measurement", kHeadingPoints, border);
    tapeRow->AddStretchSpacer();
    tapeRow->Add(toolButton(this, CYCastReportButton_TapeTable, "Table", "Check data, debug purpose"), 0, wxALL, 2);
    tapeRow->AddStretchSpacer();
    tapeRow->Add(toolButton(this, CYCastReportButton_TapeEdit, "Edit", "Input and compare tape measurement"), 0, wxALL,
                 2);
    tapeRow->AddStretchSpacer();
    mainSizer->Add(tapeRow, 0, wxEXPAND);

    addLabelledLine(this, mainSizer, "", 20, 2);
    addLabel(mainSizer, "Alert levels", kHeadingPoints, border);
    wxBoxSizer* alertRow = new wxBoxSizer(wxHORIZONTAL);
    // This row depends on the summary text, the large banners on anyAlert. The label is created
    // once, so a summary edited later through "Text" does not change it.
    if (m_result.alertSummary.isBlank()) {
        alertRow->Add(new wxStaticText(this, wxID_ANY, "OK"), 0, wxALL, 2);
    } else {
        wxStaticText* exceeded = new wxStaticText(this, wxID_ANY, "Tolerances exceeded");
        aiSetReadableTextColour(exceeded, *wxRED);
        alertRow->Add(exceeded, 30, wxALL, 2);
        alertRow->Add(new wxStaticText(this, wxID_ANY, toWxString(m_result.alertSummary)), 100, wxALL, 2);
    }
    mainSizer->Add(alertRow, 0, wxEXPAND);

    addLabelledLine(this, mainSizer, "", 20, 2);
    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(toolButton(this, CYCastReportButton_Info, "Info", "Show sketch of entire casting"), 0, wxALL, 2);
    buttonRow->Add(toolButton(this, CYCastReportButton_Text, "Text",
                              "Show text with casting info, editable to be saved to history"),
                   0, wxALL, 2);
    mainSizer->Add(buttonRow, 0, wxEXPAND);

    // The hint tells the user to press 'Back', so a form that sets bottomTexts needs backButton as
    // well.
    if (m_result.anyAlert && m_form.bottomTexts) {
        addLabel(mainSizer, "Tolerances exceeded!!", kWarningPoints, border);
        mainSizer->Add(new wxStaticText(this, wxID_ANY, "Press 'Back' to re-edit dialog data or 'Ok' to accept data!"),
                       0, wxALL, border);
    }
}

bool AiTextEditCastStepDialog::createExtraButtons(wxSizer* buttonRow) {
    buttonRow->AddStretchSpacer();
    wxButton* spreadsheet = createAiRowButton(this, CYCastReportButton_SpreadSheet, "SpreadSheet");
    spreadsheet->SetToolTip("Get spreadsheet of print content");
    buttonRow->Add(spreadsheet, 0, wxALL, aiScale(5));
    wxButton* report = createAiRowButton(this, CYCastReportButton_Report, m_form.reportButton);
    report->SetToolTip("Print tables and info");
    buttonRow->Add(report, 0, wxALL, aiScale(5));
    buttonRow->AddSpacer(aiScale(3));
    return true;
}

void AiTextEditCastStepDialog::onOtherButton(wxCommandEvent& event) {
    const int id = event.GetId();
    switch (id) {
        case CYCastReportButton_Text: {
            // The editor works on a copy, and only OK stores it. The stored text is what
            // alertSummary() returns and thus what ends up in the history text.
            AIString text = m_result.alertSummary;
            if (editAiText(this, "Casting Text Information", "Editable text to be saved to 'history'", &text) ==
                wxID_OK)
                m_result.alertSummary = text;
            break;
        }
        case CYCastReportButton_Info:
            showSketch();
            break;
        case CYCastReportButton_Report:
            // Orientation and layout mode belong to the print setup that the preview uses, so they
            // have to be set before it opens.
            m_printSetup.printData().SetOrientation(wxPORTRAIT);
            if (m_form.plainLayout)
                m_printSetup.report().m_layoutMode = 0;
            m_printSetup.preview(this, true);
            break;
        case CYCastReportButton_SpreadSheet:
            showSpreadsheet();
            break;
        case CYCastReportButton_TapeTable:
            showTapeMeasPointTable();
            break;
        case CYCastReportButton_TapeEdit:
            editTapeMeasurements();
            break;
        default:
            // Turns the id back into the slot, for example 6001 - 5999 = slot 2. Ids outside the
            // slot range are ignored.
            if (id >= CYCastReportButton_Details && id < CYCastReportButton_Details + kCyReportSlotCount)
                showDetails(id - CYCastReportButton_Details);
            break;
    }
}

// Reached only through a details button, and those exist for filled slots alone, so the window
// shows tables and sketch rather than the bare text.
void AiTextEditCastStepDialog::showDetails(int slot) {
    AiDisplayCastInfoDialog dialog(this, m_form.detailsTitles[slot], m_settings, m_report.m_parts[slot],
                                   m_report.m_texts[slot], m_formId);
    // The order matters: the grids have to exist before their columns can widen the window, and
    // centring needs the final size.
    dialog.buildLayout();
    dialog.SetSize(aiScaledSize(400, 400));
    // Two tables side by side need more than that: every column (the z and distance ones too) is shown.
    aiShowGridColumns(&dialog);
    dialog.CentreOnParent(wxBOTH);
    dialog.ShowModal();
    // However the details were closed, the alert now counts as seen and its button turns grey. A
    // warning button keeps its colour, as its flag was never set.
    if (m_unviewedAlert[slot] && m_detailButtons[slot])
        aiSetFixedBackground(m_detailButtons[slot], *wxLIGHT_GREY);
    m_unviewedAlert[slot] = false;
}

void AiTextEditCastStepDialog::showSketch() {
    TTAiList<CYGenSegData> parts;
    // Empty slots are left out, so positions in this list need not match the slot numbers.
    for (const CYGenSegData& part : m_report.m_parts)
        if (part.m_type != CYGenSegType_Empty)
            parts.append(part);
    // The size and place record is a member, so it outlasts the sketch window and is there again
    // when the sketch is reopened from the same report.
    GenSegAllViewDialog dialog(this, parts, &m_sketchSizePos,
                               m_formId == CYReportForm_Checker ? GenSegMovement_MouldPost : GenSegMovement_MouldMove);
    runAiModalDialogCentred(dialog);
}

void AiTextEditCastStepDialog::showSpreadsheet() {
    AIStringList lines;
    m_printSetup.report().toTextLines(&lines);
    if (!m_form.recordSpreadsheet) {
        showAiGridDisplayDialog(this, "Tabular Printout", &lines, nullptr);
        return;
    }
    // The button press is reported before the grid dialog is built, so in a recording it precedes
    // the comparison item which that dialog adds for its contents.
    if (m_engine)
        m_engine->buttonPressed(CYCastReportButton_SpreadSheet, "SpreadSheet");
    // The dialog keeps only a pointer to the lines; they are declared before it and therefore
    // outlive it.
    AiRTEGridDisplayDialog dialog(this, m_engine, "Tabular Printout", &lines, nullptr, AI_DIALOG_OK);
    dialog.buildLayout();
    dialog.SetSize(aiScaledSize(300, 300));
    dialog.ShowModal();
}

void AiTextEditCastStepDialog::showTapeMeasPointTable() {
    AIStringList lines;
    cyTapeMeasPointTable(lines, m_report, m_settings);
    showAiGridDisplayDialog(this, "Tape Measurement Available Point Data", &lines, nullptr);
}

void AiTextEditCastStepDialog::editTapeMeasurements() {
    AiTapeMeasureDialog dialog(this, m_settings, m_report, m_tapes);
    dialog.buildLayout();
    dialog.SetSize(aiScaledSize(400, 400));
    // OK changes only the list of this dialog; the caller's list waits until the report itself is
    // accepted.
    if (dialog.ShowModal() == wxID_OK)
        m_tapes = dialog.list();
}

bool AiTextEditCastStepDialog::acceptDialog() {
    // Checking before the copy below keeps an invalid or unconfirmed measurement from reaching the
    // caller; the user has to correct it or leave without OK.
    if (!cyTapeListAllValid(m_tapes)) {
        showAiMessage(this, "Invalid TapeMeasurement Data Detected",
                      "Invalid or unconfirmed tapemeasurement detected, please check!");
        return false;
    }
    if (m_callerTapes)
        *m_callerTapes = m_tapes;
    return true;
}

int runCastingReportDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& caption, CYSettings& settings,
                           const CYCastReport& report, TapeMeasList* tapes, AIString* historyText, int kind, int form) {
    AiTextEditCastStepDialog dialog(parent, engine, caption, settings, report, tapes, kind, form);
    dialog.buildLayout();
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    const int result = dialog.ShowModal();
    // The dialog object still exists after ShowModal, so its summary can be read here. The text is
    // appended whatever the result, so a caller that reopens the report after "Back" with the same
    // string would collect it twice unless it clears the string first.
    if (historyText)
        historyText->append(dialog.alertSummary());
    return result;
}
