// The setting-out correction panel: a grid of the four rows and six value columns bound to the record, the notes
// on the angles and, for the pane, the "Info" button.
#include "align/cy_setoutcorr.h"

#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

namespace {

// Column 0 holds the row text, 1 and 2 the angles Beta and Gamma, and 3 to 6 the four length
// columns. A further length column needs a larger value here, or the separator lines end short of
// it.
constexpr int kGridColumns = 7;
constexpr double kManualAngleLimit = 60.0; // degrees, either way
constexpr double kAngleWheelStep = 0.01;   // degrees per notch
// The step is not converted, so one notch is a different real length when the project's units
// change.
constexpr double kLengthWheelStep = 0.1;   // project units per notch
// Four decimals, so 1.5 is shown as "1.5000". It is set for the two groups of computed rows, not
// for the manual controls.
const char* const kValueFormat = "%.4lf";
// Design units: "-103.9998" and "Cent [m]" whole, and the table within a full-screen pane beside the control area.
const int kValueWidth = 60;

// A shown row: its text, the record's angles and the length row of the columns it shows, under one remote name.
void addValueRow(wxGridBagSizer* grid, wxWindow* parent, AiRemoteWindowBase* owner, CYSetOutCorrData* data, int row,
                 const wxString& text, AiPoint3D* angles, int lenRow, const char* name) {
    grid->Add(new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
              wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    // The control is bound to the address of the record's own y, and the next one to z, so a
    // reload by name shows the new value without any copying. The x component has no cell. The
    // zero step and AiLimit_None fit a cell that only displays.
    grid->Add(new AiDoubleTxtCtrl(parent, owner, name, &angles->y, 0.0, AiLimit_None, 0.0, 0.0, kValueWidth),
              wxGBPosition(row, 1));
    grid->Add(new AiDoubleTxtCtrl(parent, owner, name, &angles->z, 0.0, AiLimit_None, 0.0, 0.0, kValueWidth),
              wxGBPosition(row, 2));
    // Lengths are shown from the ready-made texts rather than the numbers, which is how a column
    // that was never filled can read "void".
    for (int c = 0; c < kCySetOutLenColCount; ++c)
        grid->Add(new AiLabelCtrl(parent, owner, name, &data->m_lenColumns[c].m_texts[lenRow], false, kValueWidth),
                  wxGBPosition(row, 3 + c));
}

void addSeparatorRow(wxGridBagSizer* grid, wxWindow* parent, int row) {
    // The line itself has only a default width; wxEXPAND over the span stretches it across the
    // table.
    grid->Add(cyCreateSeparatorLine(parent), wxGBPosition(row, 0), wxGBSpan(1, kGridColumns), wxEXPAND);
}

} // namespace

AiLabelCtrl* cyCreateBoldLabelCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const char* name) {
    // No text of the record is bound here, unlike the labels in addValueRow. The owner sets the
    // text later through the name.
    AiLabelCtrl* label = new AiLabelCtrl(parent, owner, name, false, kValueWidth);
    wxFont font = label->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    // GetFont returns a copy, so the changed weight takes effect only when the font is set again.
    label->SetFont(font);
    return label;
}

wxStaticText* cyCreateGridHeaderText(wxWindow* parent, const wxString& text, bool rightAligned, bool bold) {
    wxStaticText* header = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                            rightAligned ? wxALIGN_RIGHT : wxALIGN_CENTRE_HORIZONTAL);
    if (bold) {
        wxFont font = header->GetFont();
        font.SetWeight(wxFONTWEIGHT_BOLD);
        header->SetFont(font);
    }
    return header;
}

wxStaticLine* cyCreateSeparatorLine(wxWindow* parent) {
    return new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, aiScale(5)), wxLI_HORIZONTAL);
}

wxSizer* cyCreateSetOutCorrPanel(wxSizer* parentSizer, wxWindow* parent, AiRemoteWindowBase* owner,
                                 CYSetOutCorrData* data, bool withInfo) {
    // In the pane the notes and "Info" go below the table when the pane is narrower than both side by side; the
    // dialog is sized to show them beside it.
    wxBoxSizer* outer = withInfo ? new wxWrapSizer(wxHORIZONTAL) : new wxBoxSizer(wxHORIZONTAL);
    // The parent sizer owns this sizer from here on. The caller may show or hide what is returned
    // but must not delete it.
    parentSizer->Add(outer, 0, wxEXPAND | wxALL, aiScale(1));
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 0, wxEXPAND | wxALL, aiScale(1));
    // The rows read as a sum from top to bottom: casting curve (2) and correction (3) give the
    // total (5), and the total with the manual adjustment (6) gives the final setting out (8).
    // Rows 0 and 1 are headings, 4 and 7 separator lines. Row numbers are fixed, so an inserted
    // row means renumbering those below it.
    wxGridBagSizer* grid = new wxGridBagSizer(aiScale(3), aiScale(1));

    grid->Add(cyCreateGridHeaderText(parent, _("Tilting angles"), true, true), wxGBPosition(0, 1), wxGBSpan(1, 2),
              wxALIGN_CENTER_HORIZONTAL);
    grid->Add(cyCreateGridHeaderText(parent, _("Beta [deg]"), false, true), wxGBPosition(1, 1), wxDefaultSpan,
              wxALIGN_CENTER_HORIZONTAL);
    grid->Add(cyCreateGridHeaderText(parent, _("Gamma [deg]"), false, true), wxGBPosition(1, 2), wxDefaultSpan,
              wxALIGN_CENTER_HORIZONTAL);
    // These headers start without text and get it from showUnitHeaders further down. They are made
    // in column order, with SOL in grid column 3.
    for (int c = 0; c < kCySetOutLenColCount; ++c)
        grid->Add(cyCreateBoldLabelCtrl(parent, owner, kCySetOutUnitNames[c]), wxGBPosition(1, 3 + c));

    // Shares its remote name with the correction and total rows, since updateFromSegment changes
    // the three together. The final row has another name because updateFinal reloads it alone.
    addValueRow(grid, parent, owner, data, 2, _("Casting curve"), &data->m_castCurveAngles, CYSetOutRow_CastCurve,
                kCySetOutUpdateName);
    addValueRow(grid, parent, owner, data, 3, _("Correction"), &data->m_correctionAngles, CYSetOutRow_Correction,
                kCySetOutUpdateName);
    addSeparatorRow(grid, parent, 4);
    addValueRow(grid, parent, owner, data, 5, _("Total"), &data->m_totalAngles, CYSetOutRow_Total, kCySetOutUpdateName);

    grid->Add(
        new wxStaticText(parent, wxID_ANY, _("Manual adjustment"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
        wxGBPosition(6, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    // Each manual control has a name of its own, which lets cyIsSetOutManualCtrl recognise a
    // change in it. Beta and Gamma are held between -60 and 60 degrees, and three wheel notches
    // from 0 give 0.03.
    AiDoubleTxtCtrl* beta =
        new AiDoubleTxtCtrl(parent, owner, kCySetOutAdjustBetName, &data->m_manualAngles.y, kAngleWheelStep,
                            AiLimit_Both, -kManualAngleLimit, kManualAngleLimit, kValueWidth);
    AiDoubleTxtCtrl* gamma =
        new AiDoubleTxtCtrl(parent, owner, kCySetOutAdjustGamName, &data->m_manualAngles.z, kAngleWheelStep,
                            AiLimit_Both, -kManualAngleLimit, kManualAngleLimit, kValueWidth);
    // Edits the record's length in project units and has no limits, unlike the two angles.
    AiDoubleTxtCtrl* length = new AiDoubleTxtCtrl(parent, owner, kCySetOutAdjustLenName, &data->m_manualLength,
                                                  kLengthWheelStep, AiLimit_None, 0.0, 0.0, kValueWidth);
    // Named by row and column in the message of an Accept or OK that refuses a text that is not one number.
    beta->setFieldLabel(_("Manual adjustment Beta [deg]"));
    gamma->setFieldLabel(_("Manual adjustment Gamma [deg]"));
    length->setFieldLabel(_("Manual adjustment length"));
    grid->Add(beta, wxGBPosition(6, 1));
    grid->Add(gamma, wxGBPosition(6, 2));
    // Only the set-out length can be adjusted by hand. The Out0, Out1 and Cent cells of this row
    // stay empty, as their distances follow from the adjustment.
    grid->Add(length, wxGBPosition(6, 3));
    addSeparatorRow(grid, parent, 7);
    addValueRow(grid, parent, owner, data, 8, _("Final setting out"), &data->m_finalAngles, CYSetOutRow_Final,
                kCySetOutAppliedName);

    // One call per shared name covers whole rows: the first name stands for casting curve,
    // correction and total, the second for the final row. The manual controls have other names and
    // so stay editable.
    for (const char* name : {kCySetOutUpdateName, kCySetOutAppliedName}) {
        owner->setCtrlsEditable(name, false);
        owner->setDoubleFormat(name, kValueFormat);
    }
    // Comes after the header labels have been created, because it reaches them by name through the
    // owner.
    data->showUnitHeaders(owner);
    column->Add(grid, 0, wxEXPAND | wxALL, aiScale(1));

    outer->AddSpacer(aiScale(10));
    wxBoxSizer* notes = new wxBoxSizer(wxVERTICAL);
    // The notes take the width left over, since the table column was added with proportion 0.
    outer->Add(notes, 100, wxEXPAND | wxALL, aiScale(1));
    const wxString texts[] = {_("Tilting angles are computed between the segment center lines."),
                              _("Beta: rotation about transversal axis Y."),
                              _("Gamma: rotation about vertical axis Z."), _("Beta is applied first, then Gamma.")};
    for (const wxString& text : texts)
        notes->Add(createAiInfoWindow(parent, text, -1), 0, wxEXPAND | wxALL, aiScale(1));
    // The same flag chose the wrapping sizer above, so the hint, the button and the wrapping
    // layout come together or not at all.
    if (withInfo) {
        notes->Add(createAiInfoWindow(parent, _("Click <Info> for visualisation."), -1), 0, wxEXPAND | wxALL,
                   aiScale(1));
        notes->AddSpacer(aiScale(20));
        // No handler is bound here. The click is a command event that climbs from the button to
        // its parent, so a parent that asks for the button has to answer id 1 itself.
        wxButton* info = new wxButton(parent, 1, _("Info"), wxDefaultPosition, aiScaledRowSize(-1, -2));
        info->SetToolTip(_("Show visual information to setting out"));
        notes->Add(info, 0, 0, 0);
    }
    return outer;
}
