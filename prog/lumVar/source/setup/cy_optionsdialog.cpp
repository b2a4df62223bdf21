/*
 * Shows the project's settings on three notebook pages, edits them in a private copy and assigns
 * that copy back when OK is accepted. The fields of the General and Report pages are bound
 * straight to members of the copy. The two tolerance tables hold only text and the warn level is
 * held as a percentage, so acceptDialog has to turn both back into stored numbers. Filling,
 * checking and reading the tables share the same index rules, so a change of table layout has to
 * be made for all three together.
 */
#include "setup/cy_optionsdialog.h"

#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_cellnumber.h"

#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>

namespace {

constexpr int kLabelWidth = 160;
constexpr int kMaxDecimalPlaces = 16;
constexpr int kMinLongLineCount = 1;
constexpr double kMinWarnPercent = 1.0;
constexpr double kMaxWarnPercent = 100.0;

// Row r names the tolerance group that starts at CYAlert_DiscrMould + r * kCyAlertTrgCols, so the
// order here must follow the order of the indices. With four columns, row 2 and column 3 are "SD
// SecConj, Dist" at offset 11.
const char* const kTrgRowLabels[kCyAlertTrgRows] = {"SD Mould",   "RM Mould",     "SD SecConj",
                                                    "RM SecConj", "SE BaseMatch", "SE GlobPt"};
const char* const kTrgColLabels[kCyAlertTrgCols] = {"X", "Y", "Z", "Dist"};

// The opposite-joint table: value cells (column, row) and the tolerance each holds, with its name.
struct OJCell {
    // col is the value cell. The name goes into the cell to its left, so col has to be odd; names
    // occupy columns 0, 2 and 4.
    int col, row, index;
    const char* name;
};
// Three rows of three name and value pairs offer nine places for eight tolerances, so row 2 of the
// last pair has no entry. Offsets run down a pair first: dY, in row 1 of the second pair, is
// CYAlert_ValOI + 4.
const OJCell kOJCells[] = {
    {1, 0, CYAlert_ValOI + 0, "alfa [deg]"},  {1, 1, CYAlert_ValOI + 1, "beta [deg]"},
    {1, 2, CYAlert_ValOI + 2, "gamma [deg]"}, {3, 0, CYAlert_ValOI + 3, "dX"},
    {3, 1, CYAlert_ValOI + 4, "dY"},          {3, 2, CYAlert_ValOI + 5, "dZ"},
    {5, 0, CYAlert_ValOI + 6, "dL"},          {5, 1, CYAlert_ValOI + 7, "dOut"},
};

wxString formatTolerance(double value) {
    return wxString::Format("%lg", value);
}

void addSpacerRow(wxSizer* sizer, int height) {
    sizer->AddSpacer(aiScale(height));
}

// A tolerance cell and its name in messages.
struct ToleranceCell {
    // Null means that no cell was refused; the other members then say nothing.
    AiGrid* grid = nullptr;
    int row = 0, col = 0;
    wxString name;
};

// The first tolerance cell whose text is neither empty (the default) nor one number: OK would store its default,
// never the value shown before. No grid when there is none.
ToleranceCell firstNonNumberCell(AiGrid* trg, AiGrid* oj) {
    auto refuses = [](AiGrid* grid, int row, int col) {
        const AIString text = toAIString(grid->GetCellValue(row, col));
        double unused = 0.0;
        return !text.isBlank() && !cyReadCellNumber(text.text(), &unused);
    };
    // A table that was not built is skipped. The general table goes first, row by row, so with
    // several bad cells the user is led to the earliest one. A bad cell in row 1, column 2 is
    // named "RM Mould, Z".
    if (trg)
        for (int r = 0; r < kCyAlertTrgRows; ++r)
            for (int c = 0; c < kCyAlertTrgCols; ++c)
                if (refuses(trg, r, c))
                    return {trg, r, c, wxString::Format("%s, %s", kTrgRowLabels[r], kTrgColLabels[c])};
    if (oj)
        for (const OJCell& cell : kOJCells)
            if (refuses(oj, cell.row, cell.col))
                return {oj, cell.row, cell.col, cell.name};
    return {};
}

} // namespace

CYOptionsDialog::CYOptionsDialog(wxWindow* parent, CYSettings* settings)
    : AiTEModalDlg(parent, settings ? settings->m_relTestEngine : nullptr, _("Options"),
                   AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_settings(settings) {
    if (m_settings)
        m_copy = *m_settings;
    // The tolerance is a fraction, the field a percentage: 0.8 is shown as 80, and acceptDialog
    // multiplies by 0.01 on the way back.
    m_warnLevelPercent = m_copy.m_alertTolerances[CYAlert_FactorWarn] * 100.0;
    // The three lists are filled in code order, so that position i carries the text of code i; the
    // combos are bound to these codes, and a reordered list would no longer match them.
    for (int i = 0; i < 2; ++i)
        m_unitItems.append(cyUnitsLabel(i), 0);
    for (int i = 0; i < 2; ++i)
        m_measItems.append(cyMeasTypeText(i), 0);
    for (int i = 0; i < 3; ++i)
        m_coordItems.append(cyCoordSystemText(i), 0);
}

void CYOptionsDialog::createControls(wxSizer* mainSizer) {
    m_notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    mainSizer->Add(m_notebook, 100, wxEXPAND | wxALL, aiScale(2));
    // Titles stay untranslated in the table and pass through wxGetTranslation when their page is
    // added.
    const struct {
        const char* title;
        void (CYOptionsDialog::*build)(wxWindow*, wxSizer*);
    } pages[] = {{"General", &CYOptionsDialog::createGeneralPage},
                 {"Alert", &CYOptionsDialog::createAlertPage},
                 {"Report", &CYOptionsDialog::createReportPage}};
    for (const auto& page : pages) {
        wxPanel* panel = new wxPanel(m_notebook);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        (this->*page.build)(panel, sizer);
        panel->SetSizer(sizer);
        m_notebook->AddPage(panel, wxGetTranslation(page.title));
    }
}

void CYOptionsDialog::createGeneralPage(wxWindow* page, wxSizer* sizer) {
    const int border = aiScale(2);
    sizer->Add(new AiXmlIntEdit(page, this, _("Decimal places"), "DecPlaces", &m_copy.NumberOfDigits, AiLimit_Both, 0,
                                kMaxDecimalPlaces, kLabelWidth, -1),
               0, wxEXPAND | wxALL, border);
    sizer->Add(
        new AiXmlComboBoxEdit(page, this, _("Units"), "Units", &m_unitItems, &m_copy.TypeOfUnits, kLabelWidth, -1), 0,
        wxEXPAND | wxALL, border);
    sizer->Add(new AiXmlComboBoxEdit(page, this, _("Input measurement data"), "InMeasType", &m_measItems,
                                     &m_copy.TypeOfInMeas, kLabelWidth, -1),
               0, wxEXPAND | wxALL, border);
    sizer->Add(new AiXmlComboBoxEdit(page, this, _("Output measurement data"), "OutMeasType", &m_measItems,
                                     &m_copy.TypeOfOutMeas, kLabelWidth, -1),
               0, wxEXPAND | wxALL, border);
    sizer->Add(new AiXmlComboBoxEdit(page, this, _("Output data"), "OutCoData", &m_coordItems, &m_copy.TypeOfOutCoords,
                                     kLabelWidth, -1),
               0, wxEXPAND | wxALL, border);
    sizer->Add(new AiXmlComboBoxEdit(page, this, _("Output report"), "OutCoReport", &m_coordItems,
                                     &m_copy.TypeOfOutCoordsReport, kLabelWidth, -1),
               0, wxEXPAND | wxALL, border);
    // Only the lower limit is in force, so the 0 passed as upper limit does not count.
    sizer->Add(new AiXmlIntEdit(page, this, _("Longline conj.seg. count"), "CYOpt_LLNoPaSeg",
                                &m_copy.LongLineCountPaSeg, AiLimit_Lower, kMinLongLineCount, 0, kLabelWidth, -1),
               0, wxEXPAND | wxALL, border);
    setCtrlToolTip("CYOpt_LLNoPaSeg",
                   _("Set maximum number of segments used as conjugate segments with longline casting"));
    addSpacerRow(sizer, 5);
    sizer->Add(new AiXmlCheckEdit(page, this, _("Fit moulds with weights"), "FitWithWeight", &m_copy.FitMouldWithWeight,
                                  kLabelWidth),
               0, wxEXPAND | wxALL, border);
    sizer->AddStretchSpacer();
}

// Fills both tables from the copy as text. Unlike the bound fields, edits in them reach the copy
// only through acceptDialog.
void CYOptionsDialog::createAlertPage(wxWindow* page, wxSizer* sizer) {
    const int border = aiScale(2);
    addLabelledLine(page, sizer, _("Alert tolerances [m]"), 10, 1);
    sizer->Add(new wxStaticText(page, wxID_ANY, _("General")), 0, wxALL, border);

    m_gridAlertTrg = new AiGrid(page, wxID_ANY, this, kCyAlertTrgRows, kCyAlertTrgCols, "aiGridAlertTrg");
    setupAiGrid(m_gridAlertTrg, false, false, false);
    m_gridAlertTrg->SetMinSize(aiScaledSize(425, 140));
    m_gridAlertTrg->SetRowLabelSize(aiScale(80));
    for (int c = 0; c < kCyAlertTrgCols; ++c)
        m_gridAlertTrg->SetColLabelValue(c, kTrgColLabels[c]);
    for (int r = 0; r < kCyAlertTrgRows; ++r) {
        m_gridAlertTrg->SetRowLabelValue(r, kTrgRowLabels[r]);
        for (int c = 0; c < kCyAlertTrgCols; ++c)
            m_gridAlertTrg->SetCellValue(
                r, c, formatTolerance(m_copy.m_alertTolerances[CYAlert_DiscrMould + r * kCyAlertTrgCols + c]));
    }
    sizer->Add(m_gridAlertTrg, 0, wxEXPAND | wxALL, border);
    sizer->Add(createAiInfoWindow(page,
                                  _("SD: survey discrepancy, RM: rigid body movement, SE setting error\n") +
                                      _("SecCont: secondary bulkhead or conjugate segment, \nBaseMatch: base or "
                                        "match-cast segment, GlobPt: global points"),
                                  -1),
               0, wxEXPAND | wxALL, border);

    sizer->Add(new wxStaticText(page, wxID_ANY, _("Opposite joint")), 0, wxALL, border);
    m_gridAlertOJ = new AiGrid(page, wxID_ANY, this, kCyAlertOJRows, kCyAlertOJCols, "aiGridAlertOJ");
    setupAiGrid(m_gridAlertOJ, false, false, false);
    m_gridAlertOJ->SetMinSize(aiScaledSize(280, 72));
    m_gridAlertOJ->SetRowLabelSize(aiScale(1));
    m_gridAlertOJ->SetColLabelSize(aiScale(1));
    // Even columns hold the names and are locked and greyed; the odd columns between them stay
    // editable for the values.
    for (int c = 0; c < kCyAlertOJCols; c += 2)
        for (int r = 0; r < kCyAlertOJRows; ++r) {
            m_gridAlertOJ->SetReadOnly(r, c);
            aiSetFixedCellBackground(m_gridAlertOJ, r, c, wxColour(210, 210, 210));
        }
    for (const OJCell& cell : kOJCells) {
        m_gridAlertOJ->SetCellValue(cell.row, cell.col - 1, cell.name);
        m_gridAlertOJ->SetCellValue(cell.row, cell.col, formatTolerance(m_copy.m_alertTolerances[cell.index]));
    }
    sizer->Add(m_gridAlertOJ, 0, wxEXPAND | wxALL, border);
    sizer->Add(createAiInfoWindow(page, _("dOut: error of slab outside position (Out0, Out1) length"), -1), 0,
               wxEXPAND | wxALL, border);
    // Bound to the percentage member and not to the tolerance, so the copy's factor stays as
    // loaded until OK.
    sizer->Add(new AiXmlDoubleEdit(page, this, _("Warn Level [%]"), "alertLev", &m_warnLevelPercent, 10.0, AiLimit_Both,
                                   kMinWarnPercent, kMaxWarnPercent, kLabelWidth, -1),
               0, wxEXPAND | wxALL, border);
}

void CYOptionsDialog::createReportPage(wxWindow* page, wxSizer* sizer) {
    const int border = aiScale(2);
    addSpacerRow(sizer, 5);
    // Each entry ties a control name to the address of its int in the copy, so a further flag
    // needs only one more entry.
    const struct {
        const char* label;
        const char* name;
        int* value;
    } checks[] = {{"Casting errors in report", "CastErrInRep", &m_copy.OutCastingErr},
                  {"Tape measur.  in report", "TapeMeasInRep", &m_copy.OutTapeMeas},
                  {"Precast survey in report", "PrecSuvInRep", &m_copy.OutPreCastSurv},
                  {"Postcast survey in report", "PostSuvInRep", &m_copy.OutPostCastSurv}};
    for (const auto& check : checks)
        sizer->Add(new AiXmlCheckEdit(page, this, wxGetTranslation(check.label), check.name, check.value, kLabelWidth),
                   0, wxEXPAND | wxALL, border);
}

// Keeps a fixed order: finish open cell edits, refuse bad cells, rebuild the tolerances, clamp the
// fields, then hand over the copy. A refusal returns before the project's settings are touched.
bool CYOptionsDialog::acceptDialog() {
    // An edit still open in a table belongs to its cell.
    for (AiGrid* grid : {m_gridAlertTrg, m_gridAlertOJ})
        if (grid && grid->IsCellEditControlEnabled())
            grid->DisableCellEditControl();
    const ToleranceCell refused = firstNonNumberCell(m_gridAlertTrg, m_gridAlertOJ);
    if (refused.grid) {
        // The grid's parent is its page panel, which is how the notebook finds the tab. The page
        // has to come forward first, because OK may be pressed while another page hides the
        // refused cell.
        m_notebook->SetSelection(m_notebook->FindPage(refused.grid->GetParent()));
        refused.grid->SetGridCursor(refused.row, refused.col);
        refused.grid->MakeCellVisible(refused.row, refused.col);
        refused.grid->SetFocus();
        showAiMessage(this, _("Not a number"),
                      wxString::Format(_("Alert tolerance %s is not a number: '%s'.\nType one number, e.g. 0.002 or "
                                         "0,002; an empty cell takes the default."),
                                       refused.name, refused.grid->GetCellValue(refused.row, refused.col)));
        return false;
    }
    // Defaults go in first and the cells overwrite them, so an empty cell ends with its default
    // and not with its earlier value. After the check above, only empty cells are left without a
    // number.
    double defaults[kCyAlertToleranceCount];
    cyDefaultAlertTolerances(defaults);
    double* tolerances = m_copy.m_alertTolerances;
    for (int i = 0; i < kCyAlertToleranceCount; ++i)
        tolerances[i] = defaults[i];
    // Uses the index with which the table was filled: row 1, column 2 writes offset 6 from
    // CYAlert_DiscrMould.
    if (m_gridAlertTrg)
        for (int r = 0; r < kCyAlertTrgRows; ++r)
            for (int c = 0; c < kCyAlertTrgCols; ++c)
                cyReadCellNumber(toAIString(m_gridAlertTrg->GetCellValue(r, c)).text(),
                                 &tolerances[CYAlert_DiscrMould + r * kCyAlertTrgCols + c]);
    if (m_gridAlertOJ)
        for (const OJCell& cell : kOJCells)
            cyReadCellNumber(toAIString(m_gridAlertOJ->GetCellValue(cell.row, cell.col)).text(),
                             &tolerances[cell.index]);
    // The fields clamp when they lose the focus; OK pressed straight after typing must not pass a value beyond.
    m_warnLevelPercent = aiClampDouble(m_warnLevelPercent, AiLimit_Both, kMinWarnPercent, kMaxWarnPercent);
    // A typed 20 decimal places becomes 16 and a conjugate count of 0 becomes 1; the count has no
    // upper limit.
    m_copy.NumberOfDigits = aiClampInt(m_copy.NumberOfDigits, AiLimit_Both, 0, kMaxDecimalPlaces);
    m_copy.LongLineCountPaSeg = aiClampInt(m_copy.LongLineCountPaSeg, AiLimit_Lower, kMinLongLineCount, 0);
    // Has to follow the loop over the defaults, which resets this entry too.
    tolerances[CYAlert_FactorWarn] = m_warnLevelPercent * 0.01;
    // The whole object is assigned, so a setting changed elsewhere while the dialog was open is
    // replaced by the copy's value. Without settings, OK still succeeds and the edits are dropped.
    if (m_settings)
        *m_settings = m_copy;
    return true;
}
