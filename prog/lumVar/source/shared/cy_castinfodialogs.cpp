/*
 * Turns the error tables, sketches and text lines of a casting report into windows. The details
 * dialog runs the error calculation for one part itself: addErrorBlock fills a table for a
 * measure, puts heading and alert level above it and hands the table to an AlertGrid, which
 * colours the cells by level. The two sketch windows pass their parts to the same view widget,
 * while the spreadsheet dialog fills a grid from lines that belong to its caller.
 */
#include "shared/cy_castinfodialogs.h"

#include "ai_colour.h"
#include "ai_griddialog.h"
#include "ai_gtegrid.h"
#include "ai_gteitem.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_wxstring.h"
#include "model/cy_castingreport.h"
#include "shared/gensegallviewwidget.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

const wxColour kCyWarningColour(255, 200, 200);
const wxColour kCyAlertColour(255, 100, 100);

namespace {

const wxColour kFirstBlockColour(200, 200, 250);
const wxColour kSecondBlockColour(200, 250, 200);
const char* const kPointLabels[5] = {"CpName", "x", "y", "z", "Dist"};

// Makes the same choice as the sketch of the whole casting in the report dialog; both have to
// change together, or a part would be drawn differently in its details than among its neighbours.
int movementOfForm(int form) {
    return form == CYReportForm_Checker ? GenSegMovement_MouldPost : GenSegMovement_MouldMove;
}

} // namespace

// ---- AlertGrid --------------------------------------------------------------------------------------------------

AlertGrid::AlertGrid(wxWindow* parent, const AlertGridData& table)
    : AiGrid(parent, nullptr, wxID_ANY, table.rows(), table.columns(), "unnamed") {
    EnableDragGridSize(false);
    EnableDragColSize(false);
    EnableDragRowSize(false);
    EnableEditing(false);
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(45));
    // The labels are written to columns 0 to 4, so the table needs at least five columns; a
    // narrower point table keeps the grid's default labels.
    if (table.columns() > 4 && table.isPointTable())
        for (int c = 0; c < 5; ++c)
            SetColLabelValue(c, kPointLabels[c]);
    wxFont bold = GetDefaultCellFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            // The loops stay within rows() and columns(), and the table has to supply a cell for
            // each of these positions.
            const AlertCell* cell = table.cell(r, c);
            SetCellValue(r, c, toWxString(cell->text));
            if (cell->bold)
                SetCellFont(r, c, bold);
            if (cell->level == CYAlertLevel_Warning)
                aiSetFixedCellBackground(this, r, c, kCyWarningColour);
            else if (cell->level == CYAlertLevel_Alert)
                aiSetFixedCellBackground(this, r, c, kCyAlertColour);
        }
}

void addColouredHeading(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxColour& colour, int lineWidth,
                        int lineHeight) {
    if (label.empty()) {
        sizer->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, lineHeight)), 0, wxEXPAND);
        return;
    }
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, aiScaledSize(lineWidth, lineHeight)), 0,
             wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(aiScale(3));
    wxStaticText* text = new wxStaticText(parent, wxID_ANY, label);
    aiSetFixedBackground(text, colour);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(aiScale(3));
    // Proportion 1 lets this line take the width that the short line, the label and the two gaps
    // leave.
    row->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, lineHeight)), 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND);
}

// ---- details of one part ----------------------------------------------------------------------------------------

AiDisplayCastInfoDialog::AiDisplayCastInfoDialog(wxWindow* parent, const wxString& caption, CYSettings& settings,
                                                 const CYGenSegData& part, const AIString& additionalText, int form)
    : AiModalDialogBase(parent, caption, AI_DIALOG_OK), m_caption(caption), m_settings(settings), m_part(part),
      m_additionalText(additionalText), m_form(form) {}

// Adds one measure of the part to a column as heading, level text and grid. fillMeasure has to run
// first, because it supplies both the summary used as heading and the cells the grid copies.
void AiDisplayCastInfoDialog::addErrorBlock(wxSizer* column, int measure, const wxColour& colour) {
    AlertGridData table(&m_settings, cyReportForm(m_form).titles);
    AIString summary;
    table.fillMeasure(measure, summary, m_part, nullptr);
    addColouredHeading(this, column, toWxString(summary), colour, 20, 2);
    AIString level;
    // Joints have a level text of their own; for the other measures the tolerance entry is looked
    // up by measure and part type together, so the same measure can have different limits on
    // different parts.
    if (measure == CYMeasure_Joint)
        level = cyJointAlertLevelText(m_settings);
    else
        level = cyAlertLevelText(m_settings,
                                 &m_settings.m_alertTolerances[cyMeasureToleranceGroup(measure, m_part.m_type)]);
    column->Add(new wxStaticText(this, wxID_ANY, toWxString(level)), 0, wxEXPAND | wxALL, 2);
    AlertGrid* grid = new AlertGrid(this, table);
    // The joint table goes without a column header. This has to be set before the minimum height
    // below, which includes the header size.
    if (measure == CYMeasure_Joint)
        grid->SetColLabelSize(0);
    // The grids share the height with the sketch: never lower than a row with both scroll bars, which GTK cannot
    // draw in less room.
    const int scrollBar = std::max(wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, grid), aiScale(10));
    // With a header of 20, a row of 25 and scroll bars of 15 the minimum height is 20 + 25 + 2 *
    // 15 = 75; a joint grid with header 0 gets 55.
    grid->SetMinSize(wxSize(grid->GetMinSize().x, grid->GetColLabelSize() + grid->GetDefaultRowSize() + 2 * scrollBar));
    // The dialog is the grid's parent and destroys it; the list only keeps pointers, valid as long
    // as the dialog exists.
    m_grids.push_back(grid);
    column->Add(grid, 100, wxEXPAND | wxALL, 2);
}

void AiDisplayCastInfoDialog::createControls(wxSizer* mainSizer) {
    // Only types from 0 to just below CYGenSegType_Empty get past this test, so the measures,
    // tolerances and sketch below see no other value. The other types show the text alone, and the
    // title stays the plain caption.
    if (m_part.m_type == CYGenSegType_Empty || m_part.m_type < 0 || m_part.m_type > CYGenSegType_Empty) {
        wxTextCtrl* text = new wxTextCtrl(this, wxID_ANY, toWxString(m_additionalText), wxDefaultPosition,
                                          wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
        text->SetMinSize(aiScaledSize(300, 100));
        mainSizer->Add(text, 100, wxEXPAND | wxALL, aiScale(3));
        return;
    }
    int first = CYMeasure_None;
    int second = CYMeasure_None;
    cyPartMeasures(m_part.m_type, first, second);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 1, wxEXPAND);
    // A part with a single measure gets one table over the full width, in the second colour; with
    // two measures the left table is added first, which fixes the order in m_grids.
    if (second == CYMeasure_None) {
        addErrorBlock(left, first, kSecondBlockColour); // the global items alone
    } else {
        wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
        row->Add(right, 1, wxEXPAND);
        addErrorBlock(left, first, kFirstBlockColour);
        addErrorBlock(right, second, kSecondBlockColour);
    }
    mainSizer->Add(row, 100, wxEXPAND | wxALL, 2);

    TTAiList<CYGenSegData> one;
    one.append(m_part);
    // The factors 100 for the tables and 200 for the sketch give the sketch about two thirds of
    // the height, as far as the minimum sizes allow.
    mainSizer->Add(new GenSegAllViewWidget(this, one, movementOfForm(m_form)), 200, wxEXPAND | wxLEFT | wxRIGHT | wxTOP,
                   aiScale(5));
    if (!m_part.m_name.isBlank())
        SetTitle(m_caption + ", item name: " + toWxString(m_part.m_name));
}

bool AiDisplayCastInfoDialog::createExtraButtons(wxSizer* buttonRow) {
    // An empty slot needs no such button, since its additional text already fills the dialog.
    if (m_part.m_type != CYGenSegType_Empty)
        buttonRow->Add(createAiRowButton(this, kCyAdditionalInfoId, "Additional Info"), 0, wxALL, aiScale(5));
    buttonRow->AddStretchSpacer();
    return true;
}

void AiDisplayCastInfoDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == kCyAdditionalInfoId)
        showAiMessage2(this, "Additional Information", toWxString(m_additionalText));
}

// ---- sketch of all parts ----------------------------------------------------------------------------------------

GenSegAllViewDialog::GenSegAllViewDialog(wxWindow* parent, const TTAiList<CYGenSegData>& parts, AiSizePos* record,
                                         int movement)
    : AiModalSizePosDialog(parent, "Casting Information Sketch", record, AI_DIALOG_CANCEL), m_parts(parts),
      m_movement(movement) {}

void GenSegAllViewDialog::createControls(wxSizer* mainSizer) {
    // The movement is the caller's choice here, whereas the details dialog derives it from the
    // report form.
    mainSizer->Add(new GenSegAllViewWidget(this, m_parts, m_movement), 200, wxEXPAND | wxLEFT | wxRIGHT | wxTOP,
                   aiScale(5));
}

// ---- spreadsheet ------------------------------------------------------------------------------------------------

AiRTEGridDisplayDialog::AiRTEGridDisplayDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title,
                                               const AIStringList* lines, AiSizePos* record, int buttonMask)
    : AiTEModalSizePosDlg(parent, engine, title, record, buttonMask), m_lines(lines) {}

void AiRTEGridDisplayDialog::createControls(wxSizer* mainSizer) {
    // Without lines no grid is made, so grid() returns null and nothing is recorded.
    if (!m_lines)
        return;
    m_grid = new AiGrid(this, wxID_ANY, this, 1, 1, "SpreadSheet");
    fillAiGridFromLines(this, m_grid, m_lines);
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, 2);
    // The table is read back from the grid, so this has to follow the fill; recorded earlier, the
    // comparison would hold the 1 by 1 start grid instead of the report.
    if (m_engine && m_engine->isRecording()) {
        AiGTETable table;
        readFromGrid(table, m_grid, nullptr);
        m_engine->miscAction(AiGTE_Compare, "SpreadSheet", "", &table);
    }
}
