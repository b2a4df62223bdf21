/*
 * Lets the user edit a diagram's filters and turns the edits into stored key lines. createControls
 * parses the offer into m_rows, lays the stored result over them and then builds one column per
 * row. The active checks and range edits are given the addresses of the row's fields, while the
 * table checks live in the grids until acceptDialog copies them into the value tags and writes the
 * rows to the result. m_grids runs parallel to m_rows, and neither may change size once the
 * controls are built.
 */
#include "ai_diafilterdialog.h"

#include "ai_diatab.h"
#include "ai_grideditors.h"
#include "ai_layouthelpers.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"

#include <wx/statline.h>

wxBEGIN_EVENT_TABLE(AiDiagramFilterDialog, wxDialog) EVT_BUTTON(wxID_ANY, AiDiagramFilterDialog::OnButton)
    EVT_CLOSE(AiDiagramFilterDialog::OnCloseWindow) wxEND_EVENT_TABLE()

        namespace {
    wxString filterTitle(const char* name) {
        if (!name)
            return _("Diagram data source filter");
        return wxString::Format(_("Diagram data source filter: %s"), toWxString(name));
    }
} // namespace

// The offer is copied into the dialog, but the result is kept as a pointer that createControls
// reads and acceptDialog writes, so it must be null or outlive the dialog.
AiDiagramFilterDialog::AiDiagramFilterDialog(wxWindow* parent, const AIString& offer, AiDiaFilterResult* result,
                                             const char* name)
    : wxDialog(parent, wxID_ANY, filterTitle(name), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      AiModalDialogCore(this, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_result(result), m_offer(offer), m_border(1) {}

void AiDiagramFilterDialog::createControls(wxSizer* mainSizer) {
    if (m_offer.isBlank()) {
        mainSizer->Add(createAiInfoWindow(this, _("No filter in project available..."), -1), 0, wxALL, m_border);
        return;
    }
    m_rows = aiParseFilterOffer(m_offer);
    const int n = static_cast<int>(m_rows.size());
    // Null marks a row without a table; addFilterRow fills the slot of a names row.
    m_grids.assign(m_rows.size(), nullptr);
    if (n == 0)
        return;
    // Five rows give 3 per band, so bands of 3 and 2; two rows give 1, because only k = 0 and 1
    // are tried and 1 * 1 < 2.
    const int perBand = aiFilterRowsPerBand(n);
    // Must come before the controls are built, since the table cells are filled once from the
    // tags.
    if (m_result)
        aiApplyStoredFilter(m_rows, m_result->text);

    mainSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND);
    wxBoxSizer* band = new wxBoxSizer(wxHORIZONTAL);
    int inBand = 0;
    for (int i = 0; i < n; ++i) {
        if (inBand > 0)
            band->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND);
        addFilterRow(i, band);
        ++inBand;
        // The last band is left to the code after the loop: with 4 rows and 2 per band the first
        // band goes in at i = 1 and the second after the loop, so no empty third one arises.
        if (inBand == perBand && i + 1 < n) {
            mainSizer->Add(band, 100, wxEXPAND | wxALL, m_border);
            mainSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                           wxEXPAND);
            band = new wxBoxSizer(wxHORIZONTAL);
            inBand = 0;
        }
    }
    mainSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND);
    mainSizer->Add(band, 100, wxEXPAND | wxALL, m_border);
}

void AiDiagramFilterDialog::addFilterRow(int index, wxSizer* band) {
    AiDiaFilterRow& row = m_rows[index];
    const wxString rowName = toWxString(row.name);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(createAiBottomLabel(this, rowName), 0, wxEXPAND | wxALL, m_border);
    AiXmlCheckEdit* active = new AiXmlCheckEdit(this, this, _("Active"), "Active_" + rowName, &row.active, -1);
    active->ctrl()->SetToolTip(_("Activate filter"));
    column->Add(active, 0, wxEXPAND | wxALL, m_border);
    if (row.type == AiDiaFilter_Names) {
        int count = 0;
        for (const AIStringListItem* v = row.values.first(); v; v = v->next)
            ++count;
        const wxString gridName = "Grid" + rowName;
        AiGrid* grid = new AiGrid(this, this, wxID_ANY, count, 2, gridName);
        grid->SetMinSize(aiScaledSize(40, 30));
        grid->SetColLabelSize(aiScale(20));
        grid->SetRowLabelSize(aiScale(45));
        grid->DisableDragGridSize();
        grid->m_rowMenu = false;
        grid->m_colMenu = false;
        grid->m_colLabelsEditable = false;
        grid->SetColLabelValue(0, _("Yes"));
        grid->SetColLabelValue(1, _("Name"));
        grid->SetColSize(0, aiScale(30));
        grid->SetColSize(1, aiScale(150));
        grid->setCheckColumn(0, new AiGridCheckCellEditor(this, gridName, gridName));
        wxGridCellAttr* attr = AiGrid::getColAttr(grid, 1);
        attr->SetReadOnly(true);
        grid->SetColAttr(1, attr);
        int r = 0;
        // Table row r is the r-th value of the list; acceptDialog walks both in the same order to
        // read the checks back.
        for (const AIStringListItem* v = row.values.first(); v; v = v->next, ++r) {
            grid->SetCellValue(r, 0, v->tag == 1 ? "1" : "0");
            grid->SetCellValue(r, 1, toWxString(v->text));
        }
        column->Add(grid, 100, wxEXPAND | wxALL, m_border);
        m_grids[index] = grid;
    } else {
        AiXmlDoubleEdit* from = new AiXmlDoubleEdit(this, this, _("Range From"), "Range0" + rowName, &row.lower, 1.0,
                                                    AiLimit_None, 0.0, 0.0, -2, -2);
        AiXmlDoubleEdit* to = new AiXmlDoubleEdit(this, this, _("Range  To"), "Range1" + rowName, &row.upper, 1.0,
                                                  AiLimit_None, 0.0, 0.0, -2, -2);
        if (!row.lowLabel.isBlank())
            from->ctrl()->SetToolTip(toWxString(row.lowLabel));
        if (!row.highLabel.isBlank())
            to->ctrl()->SetToolTip(toWxString(row.highLabel));
        column->Add(from, 0, wxEXPAND | wxALL, m_border);
        column->Add(to, 0, wxEXPAND | wxALL, m_border);
        if (!row.lowLabel.isBlank() && !row.highLabel.isBlank()) {
            column->AddSpacer(10);
            column->Add(createAiInfoWindow(
                            this, wxString::Format("%s   %s", toWxString(row.lowLabel), toWxString(row.highLabel)), -1),
                        0, wxEXPAND | wxALL, m_border);
        }
    }
    band->Add(column, 10, wxEXPAND | wxALL, m_border);
}

bool AiDiagramFilterDialog::acceptDialog() {
    // The tables' checks are the selection.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        AiGrid* grid = m_grids[i];
        if (!grid)
            continue;
        int r = 0;
        // Tag -1 means not selected, and a value without a table row gets it too.
        for (AIStringListItem* v = m_rows[i].values.first(); v; v = v->next, ++r)
            v->tag = r < grid->GetNumberRows() && grid->GetCellValue(r, 0) == "1" ? 1 : -1;
    }
    // Without a result the edits stay in m_rows, where rows() still shows them.
    if (m_result)
        aiWriteStoredFilter(m_rows, &m_result->countActive, &m_result->text);
    return true;
}
