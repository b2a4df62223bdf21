/*
 * Lets the user edit tape measurements in a grid, one row per measurement, and turns the rows back
 * into a list on OK. createControls builds the grid and must run before the other methods, which
 * all work through m_grid. While the dialog is open the cell texts are the working data:
 * updateDistances reads names and user distances from them and writes the computed columns, and
 * m_tapes stays as given until acceptDialog rebuilds it. The settings are held by reference and
 * must outlive the dialog; they format the lengths and are passed along when rows are turned into
 * entries.
 */
#include "shared/cy_tapemeasuredialog.h"

#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_wxstring.h"
#include "model/cy_settings.h"
#include "model/cy_tapemeas.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Indexed by CYTapeColumn, so the order here must follow the enum.
const char* const kColumnLabels[CYTapeColumn_Count] = {"P1",        "P2",          "Dist SetOut", "Dist AsCast",
                                                       "Dist User", "Err User-SO", "Err User-AC"};
const wxColour kComputedColour(230, 230, 230);

AIString cellText(AiGrid* grid, int row, int column) {
    return toAIString(grid->GetCellValue(row, column));
}

} // namespace

AiTapeMeasureDialog::AiTapeMeasureDialog(wxWindow* parent, CYSettings& settings, const CYCastReport& report,
                                         const TapeMeasList& tapes)
    : AiModalDialogBase(parent, "Tape Measuremante", AI_DIALOG_OK | AI_DIALOG_CANCEL), m_tapes(tapes),
      m_settings(settings), m_report(report) {}

void AiTapeMeasureDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(2);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* resize = new wxButton(this, kCyTapeResizeId, "Resize");
    resize->SetToolTip("Resize number of tape-measure");
    wxButton* update = new wxButton(this, kCyTapeUpdateId, "Update");
    update->SetToolTip("Update distance error");
    row->Add(resize, 0, wxALL, border);
    row->Add(update, 0, wxALL, border);
    row->Add(new wxStaticText(this, wxID_ANY, "Units"), 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    wxTextCtrl* units = new wxTextCtrl(this, wxID_ANY, toWxString(cyUnitsLabel(m_settings.TypeOfUnits)),
                                       wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Units_Name");
    units->Enable(false);
    row->Add(units, 1, wxALL, border);
    mainSizer->Add(row, 0, wxEXPAND);

    // The grid starts with no rows; they come from the given list below or from resizeRows.
    m_grid = new AiGrid(this, wxID_ANY, this, 0, CYTapeColumn_Count, "AiTapeMeasureGrid");
    m_grid->SetColLabelSize(aiScale(20));
    m_grid->SetRowLabelSize(aiScale(45));
    m_grid->EnableDragGridSize(false);
    m_grid->EnableDragColSize(false);
    m_grid->EnableDragRowSize(false);
    for (int c = 0; c < CYTapeColumn_Count; ++c) {
        m_grid->SetColLabelValue(c, kColumnLabels[c]);
        m_grid->SetColSize(c, aiScale(100));
    }
    // Both point columns offer the names of the report's comparison list, the same list
    // updateDistances searches.
    wxArrayString names;
    for (const CpPrePost& entry : m_report.m_cpPrePost)
        names.Add(toWxString(entry.m_name));
    for (int c : {CYTapeColumn_P1, CYTapeColumn_P2})
        m_grid->setComboColumn(c, new AiGridComboCellEditor(this, "AiTapeMeasureGrid", names));
    const struct {
        int column;
        wxColour colour;
    } readOnly[] = {{CYTapeColumn_SetOut, kComputedColour},
                    {CYTapeColumn_AsCast, kComputedColour},
                    {CYTapeColumn_ErrSetOut, *wxYELLOW},
                    {CYTapeColumn_ErrAsCast, *wxYELLOW}};
    for (const auto& r : readOnly) {
        // Each column needs an attribute of its own, because SetColAttr takes over the reference
        // it is given.
        wxGridCellAttr* attr = new wxGridCellAttr;
        attr->SetReadOnly(true);
        aiSetFixedBackground(attr, r.colour);
        m_grid->SetColAttr(r.column, attr);
    }
    mainSizer->Add(m_grid, 1, wxEXPAND | wxALL, border);

    if (m_tapes.isEmpty())
        return;
    // The rows must exist before SetCellValue can fill them.
    m_grid->setSize(m_tapes.count(), -1, false);
    int r = 0;
    for (const TapeMeas& tape : m_tapes) {
        m_grid->SetCellValue(r, CYTapeColumn_P1, toWxString(tape.m_nameP1));
        m_grid->SetCellValue(r, CYTapeColumn_P2, toWxString(tape.m_nameP2));
        m_grid->SetCellValue(r, CYTapeColumn_User, toWxString(m_settings.formatLength(tape.m_distUser)));
        ++r;
    }
    // Only names and user distances were filled in above; this adds the four computed columns, so
    // existing tapes show their errors at once.
    updateDistances();
}

void AiTapeMeasureDialog::updateDistances() {
    for (int r = 0; r < m_grid->GetNumberRows(); ++r) {
        double setOut = 0.0;
        double asCast = 0.0;
        if (!findTapeMeasPoints(cellText(m_grid, r, CYTapeColumn_P1), cellText(m_grid, r, CYTapeColumn_P2),
                                m_report.m_cpPrePost, setOut, asCast)) {
            // When the lookup fails the four computed cells are overwritten, so no result of an
            // earlier pair of points stays visible. The user's distance is left alone.
            for (int c : {CYTapeColumn_SetOut, CYTapeColumn_AsCast, CYTapeColumn_ErrSetOut, CYTapeColumn_ErrAsCast})
                m_grid->SetCellValue(r, c, kCyTapeVoid);
            continue;
        }
        // Both distance cells must be written before the errors, which read them back from the
        // grid.
        m_grid->SetCellValue(r, CYTapeColumn_SetOut, toWxString(m_settings.formatLength(setOut)));
        m_grid->SetCellValue(r, CYTapeColumn_AsCast, toWxString(m_settings.formatLength(asCast)));
        // The errors come from the texts as shown, so they are rounded as displayed.
        const AIString user = cellText(m_grid, r, CYTapeColumn_User);
        m_grid->SetCellValue(r, CYTapeColumn_ErrSetOut,
                             toWxString(cyTapeErrorText(user, cellText(m_grid, r, CYTapeColumn_SetOut))));
        m_grid->SetCellValue(r, CYTapeColumn_ErrAsCast,
                             toWxString(cyTapeErrorText(user, cellText(m_grid, r, CYTapeColumn_AsCast))));
    }
}

void AiTapeMeasureDialog::resizeRows(int rows) {
    // Clamps instead of refusing: -3 gives 0 rows, and a count above kCyTapeMaxRows gives that
    // maximum.
    if (rows < 0)
        rows = 0;
    if (rows > kCyTapeMaxRows)
        rows = kCyTapeMaxRows;
    // Only the row count changes here; the computed columns wait for updateDistances.
    m_grid->setSize(rows, -1, false);
}

void AiTapeMeasureDialog::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kCyTapeResizeId: {
            int rows = m_grid->GetNumberRows();
            // The entry starts from the present row count, and the grid is touched only when the
            // input returns true.
            if (enterAiInteger(this, "Get number", "Get number of control points", &rows, 3, 0, kCyTapeMaxRows))
                resizeRows(rows);
            break;
        }
        case kCyTapeUpdateId:
            updateDistances();
            break;
        default:
            break;
    }
}

bool AiTapeMeasureDialog::acceptDialog() {
    m_grid->SaveEditControlValue(); // a cell still being edited counts
    // Cleared only after the pending edit is saved. The list is then rebuilt in row order with one
    // entry for each row, including rows whose points are not found, and the dialog is never kept
    // open by bad input.
    m_tapes.clear();
    for (int r = 0; r < m_grid->GetNumberRows(); ++r)
        m_tapes.append(cyTapeEntryFromRow(cellText(m_grid, r, CYTapeColumn_P1), cellText(m_grid, r, CYTapeColumn_P2),
                                          cellText(m_grid, r, CYTapeColumn_User), m_report.m_cpPrePost, m_settings));
    return true;
}
