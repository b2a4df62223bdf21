/*
 * Offers a table with one control point per row (segment, name, station and coordinates) and turns
 * it into a new component on OK. Rows come from typing, resizing or a clipboard table, and their
 * content is not checked until acceptDialog. That method first validates the cells, then collects
 * the rows in a local HRTableSegments, and only calls hrAddTableComponent when they all fit, so a
 * table refused before that leaves the project unchanged. In read-only mode the same grid shows
 * the "AsCast" points of the assemble component, and there is no OK button.
 */
#include "dialogs/hr_newdialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "ai_apphooks.h"
#include "ai_grid.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typednumber.h"
#include "ai_typedtext.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "model/hr_data.h"
#include "model/hr_tableinput.h"

namespace {

const char kGridName[] = "Tac_Grid_Name";
const char kInvalidContent[] = "Invalid table content";

// The position of an entry is its column index, so the order must agree with the HRNewCol_ values
// by which cells are read and written. Widths are in design units.
const struct {
    const char* label;
    int width;
} kColumns[kHRNewColumns] = {{"Segment", 100}, {"CpName", 100}, {"Station", 60}, {"CpX", 60}, {"CpY", 60}, {"CpZ", 60}};

// Both the check for empty cells and the building of the segments read names through here, so a
// name is judged in the same form in which it is stored.
AIString trimmedCell(wxGrid* grid, int row, int col) {
    AIString text = toAIString(grid->GetCellValue(row, col));
    aiTrimTyped(text);
    return text;
}

// A number the model can take: the whole cell one finite number, ',' or '.' as the decimal point.
bool readNumberCell(wxGrid* grid, int row, int col, double* value) {
    return aiReadTypedDouble(toAIString(grid->GetCellValue(row, col)).text(), value);
}

} // namespace

HrvNewDialog::HrvNewDialog(wxWindow* parent, HrvData* data, bool readOnly)
    : AiModalDialogBase(parent, _("Tabular segment and control point input"),
                        readOnly ? AI_DIALOG_CANCEL : AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_data(data), m_readOnly(readOnly) {
    disableAiDialogEscape(*this);
}

void HrvNewDialog::createControls(wxSizer* mainSizer) {
    mainSizer->Add(
        createAiInfoWindow(
            this, "Insert segments controlpoint coordinates. Joint positions are estimated automatically!", -1),
        0, wxALL | wxEXPAND, aiScale(2));
    mainSizer->Add(createAiInfoWindow(this, "But you may adjust the control points later on...", -1), 0,
                   wxALL | wxEXPAND, aiScale(2));
    addUnitsRow(this, this, mainSizer, m_data->Settings, aiScale(2));
    // Both buttons alter the table, so the read-only dialog goes without them.
    if (!m_readOnly) {
        wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
        wxButton* resize = createAiRowButton(this, HRNew_Resize, _("Resize"));
        resize->SetToolTip(_("Set number of rows"));
        buttons->Add(resize, 0, wxALL, aiScale(2));
        wxButton* paste = createAiRowButton(this, HRNew_Paste, _("Paste"));
        paste->SetToolTip(_("Paste entire table from clipboard"));
        buttons->Add(paste, 0, wxALL, aiScale(2));
        mainSizer->Add(buttons, 0, wxEXPAND);
    }
    m_grid = new AiGrid(this, this, wxID_ANY, 0, kHRNewColumns, kGridName);
    setupAiGrid(m_grid, true, false, true);
    m_grid->SetRowLabelSize(aiScale(20));
    m_grid->SetMinSize(aiScaledSize(440, 100));
    for (int c = 0; c < kHRNewColumns; ++c) {
        m_grid->SetColLabelValue(c, kColumns[c].label);
        m_grid->SetColSize(c, aiScale(kColumns[c].width));
    }
    mainSizer->Add(m_grid, 100, wxALL | wxEXPAND, aiScale(2));
    if (m_readOnly) {
        showAssembleComponent();
        // Needed in addition to the call in showAssembleComponent, which returns before it locks
        // the grid when there is no assemble component.
        m_grid->EnableEditing(false);
    }
}

void HrvNewDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == HRNew_Resize) {
        // The present row count is the number first offered; only a lower limit of one row
        // applies.
        int rows = m_grid->GetNumberRows();
        if (enterAiInteger(this, _("Number of rows"), _("Number of rows"), &rows, AiLimit_Lower, 1, 0))
            m_grid->setSize(rows, -1, true);
    } else if (event.GetId() == HRNew_Paste) {
        getTableFromClipboard();
    }
}

void HrvNewDialog::getTableFromClipboard() {
    int rows = 0, cols = 0;
    AIString** cells = nullptr;
    if (!readAiClipboardTable(&rows, &cols, &cells)) {
        aiLog("getTableFromClipboard: no valid data in clipboard");
        return;
    }
    // The two tests only log and do not return, because the cells already read must still reach
    // freeAiClipCells at the end. A table with another number of columns is not pasted in part;
    // the grid then keeps its content.
    if (cols != kHRNewColumns)
        aiLog("getTableFromClipboard: invalid size of max cols");
    if (rows < 1)
        aiLog("getTableFromClipboard: cbMaxRow < 1, does not make sense");
    if (cols == kHRNewColumns && rows >= 1) {
        // The pasted table replaces the old one: the grid takes over its row count, so 3 pasted
        // rows leave 3 rows even if there were 10.
        m_grid->setSize(rows, -1, true);
        // Holds back repainting until all cells are set; 50 rows would otherwise mean 300 separate
        // updates.
        m_grid->BeginBatch();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kHRNewColumns; ++c)
                m_grid->SetCellValue(r, c, toWxString(cells[r][c]));
        m_grid->EndBatch();
    }
    freeAiClipCells(rows, cells);
}

bool HrvNewDialog::acceptDialog() {
    const int rows = m_grid->GetNumberRows();
    if (rows <= 0) {
        showAiMessage(this, _("Invalid count rows"), _("Invalid count rows"));
        return false;
    }
    // Every cell is checked before anything is built.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kHRNewColumns; ++c) {
            double value = 0.0;
            // The columns before Station hold names and must not be blank; the remaining ones must
            // each read as a number. The messages count from 1, so r = 2 and c = 4 is reported as
            // row 3 col 5.
            if (c < HRNewCol_Station && trimmedCell(m_grid, r, c).isBlank()) {
                showAiMessage(this, kInvalidContent, wxString::Format("Empty cell at row %d col %d", r + 1, c + 1));
                return false;
            }
            if (c >= HRNewCol_Station && !readNumberCell(m_grid, r, c, &value)) {
                showAiMessage(this, kInvalidContent,
                              wxString::Format("Not floating point value in cell at row %d col %d", r + 1, c + 1));
                return false;
            }
        }
    const HRSettings& settings = m_data->Settings;
    HRTableSegments segments;
    for (int r = 0; r < rows; ++r) {
        // Rows of one segment need not be adjacent, since the segment is looked up by name: S1,
        // S2, S1 gives two segments, the first with two points. The same point name may occur
        // again in another segment.
        const AIString segName = trimmedCell(m_grid, r, HRNewCol_Segment);
        HRSegPoint point;
        point.Name = trimmedCell(m_grid, r, HRNewCol_CpName);
        // Takes station, X, Y and Z in column order. The results of readNumberCell can be ignored
        // because the first pass has already accepted these same cells.
        double v[4] = {0.0, 0.0, 0.0, 0.0};
        for (int k = 0; k < 4; ++k)
            readNumberCell(m_grid, r, HRNewCol_Station + k, &v[k]);
        // The cells hold lengths in the display units of the settings; station and position must
        // both be converted before they enter the model.
        point.Station = settings.fromDisplayUnits(v[0]);
        point.Pos = settings.fromDisplayUnits(AiPoint3D(v[1], v[2], v[3]));
        // A second point of the same name would make one of them unreachable by name.
        if (!segments.addPoint(segments.findOrAppendTableSegment(segName), point)) {
            showAiMessage(this, kInvalidContent,
                          wxString::Format("Duplicate control point '%s' of segment '%s' in row %d",
                                           toWxString(point.Name), toWxString(segName), r + 1));
            return false;
        }
    }
    // A null result keeps the dialog open with the table intact.
    return hrAddTableComponent(*m_data, segments) != nullptr;
}

void HrvNewDialog::showAssembleComponent() {
    const AComponent* compo = m_data->getAssembleComponent();
    if (!compo)
        return;
    const HRSettings& settings = m_data->Settings;
    // The first pass counts the points to size the grid, the second fills it. Both must skip the
    // same segments, or r would no longer match the rows: segments with 4 points, no "AsCast"
    // state and 3 points give 7 rows.
    int rows = 0;
    for (int i = 0; i < compo->segmentCount(); ++i)
        if (const HRSegState* s = compo->segment(i)->findSegState("AsCast"))
            rows += static_cast<int>(s->Points.size());
    m_grid->setSize(rows, -1, false);
    int r = 0;
    for (int i = 0; i < compo->segmentCount(); ++i) {
        const HRSegment* seg = compo->segment(i);
        const HRSegState* s = seg->findSegState("AsCast");
        if (!s)
            continue;
        for (const HRSegPoint& p : s->Points) {
            m_grid->SetCellValue(r, HRNewCol_Segment, toWxString(seg->Name));
            m_grid->SetCellValue(r, HRNewCol_CpName, toWxString(p.Name));
            m_grid->SetCellValue(r, HRNewCol_Station, toWxString(settings.formatLength(p.Station)));
            // Fills the three coordinate columns starting at X, in display units like the station.
            setGridPointCells(m_grid, r, HRNewCol_X, p.Pos, settings, true);
            ++r;
        }
    }
    m_grid->EnableEditing(false);
}
