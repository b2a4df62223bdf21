/*
 * Shows the deflections of a component's construction stages as a grid of stages against joints,
 * and lets the user insert, correct or report them. A stage table loads the component's raw
 * sequence and writes it into the grid. From then on the user's edits live in the grid cells, and
 * the table lags behind until readFromGrid is called. Layout changes and acceptance therefore both
 * read the grid back first. The table's Layout says whether stages run along rows or columns, and
 * the label, colour, menu and paste code all branch on its Swap flag. On OK the table passes
 * number checks, is turned into a sequence, joined to the stages already built and validated
 * before the layout goes into the component's MiscInfo.
 */
#include "dialogs/hr_constructdialog.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <algorithm>

#include "ai_colour.h"
#include "ai_gtegrid.h"
#include "ai_gteitem.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_help.h"
#include "model/hr_data.h"
#include "model/hr_sequence.h"

namespace {

// These names tie the combo box and the check box to enableCtrls, which locks them by name outside
// insert mode, so creation and locking must use the same constant.
const char kTypeSystemName[] = "TypeSystem_Name";
const char kPrecamberName[] = "Precamber_Name";

// Background of the value cells per coordinate (Dx, Dy, Dz, Alf).
const wxColour kCoordColours[kHRStageCoordCount] = {wxColour(200, 250, 250), wxColour(250, 250, 200),
                                                    wxColour(250, 200, 250), wxColour(220, 220, 200)};

// Indexed by the HRStageHeader values, both for the grid labels and for the error text in
// acceptDialog, so the order must match that enum.
const char* const kHeaderLabels[kHRStageHeaderCount] = {"Day", "Name", "SegStart", "SegEnd"};

// The grid's cells as the table sees them.
class GridCells : public HRStageCells {
public:
    // Borrows the grid without owning it; the adapters here are made for a single read or write
    // and dropped again.
    explicit GridCells(wxGrid* grid) : m_grid(grid) {}
    int rows() const override { return m_grid->GetNumberRows(); }
    int cols() const override { return m_grid->GetNumberCols(); }
    AIString cell(int row, int col) const override { return toAIString(m_grid->GetCellValue(row, col)); }
    void setCell(int row, int col, const AIString& text) override { m_grid->SetCellValue(row, col, toWxString(text)); }

private:
    wxGrid* m_grid;
};

// The integer at the start of a cell; -1 when there is none.
int cellInt(wxGrid* grid, int row, int col) {
    // The bounds test lets colourConstrGrid ask for SegStart and SegEnd even when the grid has too
    // few rows or columns to hold them. The -1 that results makes it treat the range as not given.
    int v = -1;
    if (row < grid->GetNumberRows() && col < grid->GetNumberCols())
        hrLeadingInt(toAIString(grid->GetCellValue(row, col)).text(), &v);
    return v;
}

// The id has to be one that HrvConstructDialog::onOtherButton handles, because no handler is bound
// here.
wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const wxString& label, const wxString& tip) {
    wxButton* button = createAiRowButton(parent, id, label);
    button->SetToolTip(tip);
    row->Add(button, 0, wxALL, aiScale(2));
    return button;
}

// Grid size, labels, texts and colours; the owner hears of a changed stage count when notify is set.
void setStageCount(wxGrid* grid, const HRConstrStageTable& table, int stages, bool notify) {
    // The cast is unchecked, so the grid handed in must really be an AiGrid. Only the stage
    // direction gets a count, columns when swapped and rows otherwise; the joint direction is
    // passed as -1.
    AiGrid* g = static_cast<AiGrid*>(grid);
    if (table.Layout.Swap)
        g->setSize(-1, stages, notify);
    else
        g->setSize(stages, -1, notify);
}

} // namespace

// ---- grid --------------------------------------------------------------------------------------------------------

HrvConstrGrid::HrvConstrGrid(wxWindow* parent, AiRemoteWindowBase* owner, HRConstrStageTable* table,
                             const std::vector<wxString>& segmentMenu)
    : AiGrid(parent, wxID_ANY, owner, 0, 0, "unnamed"), m_table(table), m_segmentMenu(segmentMenu) {
    setupAiGrid(this, false, false, false);
    m_colMenu = false;
    SetMinSize(aiScaledSize(100, 100));
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(20));
    // The grid's own event table ends at AiGridMenu_Last; a component may have more segments than fit below it.
    const int lastId = HR_SEGMENT_MENU_FIRST_ID + static_cast<int>(m_segmentMenu.size()) - 1;
    // The menu size is read once, here, so the segment menu must be filled before the grid is
    // constructed. The binding covers just the ids above AiGridMenu_Last; those up to it arrive
    // through the grid's own event table. Skipping an event that was not handled lets other
    // handlers see it.
    if (lastId > AiGridMenu_Last)
        Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& event) {
                if (!handleMenuCommand(event))
                    event.Skip();
            },
            AiGridMenu_Last + 1, lastId);
}

// The header entries are rows when the layout is swapped and columns otherwise, so the index to
// compare changes with Swap. Negative positions, meaning no cell, are refused.
bool HrvConstrGrid::isSegmentCell(int row, int col) const {
    const int line = m_table->Layout.Swap ? row : col;
    return row >= 0 && col >= 0 && (line == HRStageHeader_SegStart || line == HRStageHeader_SegEnd);
}

// Item i gets the id HR_SEGMENT_MENU_FIRST_ID + i, which handleMenuCommand turns back into a
// segment number; the two must change together.
void HrvConstrGrid::appendCellMenuItems(wxMenu* menu) {
    if (m_segmentMenu.empty() || !isSegmentCell(getMenuRow(), getMenuCol()))
        return;
    menu->AppendSeparator();
    for (size_t i = 0; i < m_segmentMenu.size(); ++i)
        menu->Append(HR_SEGMENT_MENU_FIRST_ID + static_cast<int>(i), m_segmentMenu[i]);
}

// Returns false for whatever is not a segment choice on a SegStart or SegEnd cell, so that the
// caller can pass the event on. The menu position is checked against the current grid size before
// it is written to.
bool HrvConstrGrid::handleMenuCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    const int row = getMenuRow();
    const int col = getMenuCol();
    if (id < HR_SEGMENT_MENU_FIRST_ID || m_segmentMenu.empty() || !isSegmentCell(row, col) || row >= GetNumberRows() ||
        col >= GetNumberCols())
        return false;
    // Cells hold 1-based segment numbers: the third menu item has the id HR_SEGMENT_MENU_FIRST_ID
    // + 2 and writes "3".
    SetCellValue(row, col, wxString::Format("%d", id - HR_SEGMENT_MENU_FIRST_ID + 1));
    // A new start or end changes which joints belong to the stage, so the grey cells have to be
    // worked out again.
    colourConstrGrid(this, *m_table);
    return true;
}

// ---- table and grid ----------------------------------------------------------------------------------------------

void writeToGrid(const HRConstrStageTable& table, wxGrid* grid) {
    GridCells cells(grid);
    table.writeToCells(cells);
}

// Overwrites the table from the cells using the table's current Layout, so that Layout must still
// be the one the grid was filled with.
void readFromGrid(HRConstrStageTable& table, wxGrid* grid) {
    table.readFromCells(GridCells(grid));
}

void setConstrGridLabels(wxGrid* grid, const HRConstrStageTable& table) {
    const HRTableLayout& layout = table.Layout;
    const int joints = table.jointCount();
    // The grid may have fewer lines than the layout asks for, and the smaller count keeps the
    // label calls inside it.
    const int lines = std::min(layout.lineCount(joints), layout.Swap ? grid->GetNumberRows() : grid->GetNumberCols());
    const int stages = layout.Swap ? grid->GetNumberCols() : grid->GetNumberRows();
    grid->BeginBatch();
    for (int k = 0; k < lines; ++k) {
        // The first kHRStageHeaderCount lines take fixed names and the rest get joint number plus
        // coordinate name. A line that lineValue cannot map keeps an empty label.
        wxString label;
        int joint = 0, coord = 0;
        if (k < kHRStageHeaderCount)
            label = kHeaderLabels[k];
        else if (layout.lineValue(k, joints, &joint, &coord))
            label = wxString::Format("%2d%s", joint, hrStageCoordName(coord));
        if (layout.Swap) {
            grid->SetRowLabelValue(k, label);
        } else {
            grid->SetColLabelValue(k, label);
            const bool range = k == HRStageHeader_SegStart || k == HRStageHeader_SegEnd;
            grid->SetColSize(k, aiScale(range ? 60 : 40));
        }
    }
    for (int s = 0; s < stages; ++s) {
        const wxString label = wxString::Format("%d", s + 1);
        if (layout.Swap) {
            grid->SetColLabelValue(s, label);
            grid->SetColSize(s, aiScale(40));
        } else {
            grid->SetRowLabelValue(s, label);
        }
    }
    // Swapped, the row labels carry the header names and joint texts and need the width; otherwise
    // they hold just stage numbers.
    grid->SetRowLabelSize(aiScale(layout.Swap ? 60 : 20));
    grid->EndBatch();
}

// Reads the segment range from the grid cells and not from the table, so it follows edits that
// have not been read back yet. The cells must therefore be filled before it is called.
void colourConstrGrid(wxGrid* grid, const HRConstrStageTable& table) {
    const HRTableLayout& layout = table.Layout;
    const int joints = table.jointCount();
    // With no coordinate selected there are no value lines to tint, and the n >= 1 test below
    // leaves the whole grid white.
    const int n = layout.countInputColumns();
    const int stages = layout.Swap ? grid->GetNumberCols() : grid->GetNumberRows();
    const int lines = layout.Swap ? grid->GetNumberRows() : grid->GetNumberCols();
    grid->BeginBatch();
    for (int i = 0; i < stages; ++i) {
        const int s = layout.Swap ? cellInt(grid, HRStageHeader_SegStart, i) : cellInt(grid, i, HRStageHeader_SegStart);
        const int e = layout.Swap ? cellInt(grid, HRStageHeader_SegEnd, i) : cellInt(grid, i, HRStageHeader_SegEnd);
        for (int k = 0; k < lines; ++k) {
            wxColour colour = *wxWHITE;
            int joint = 0, coord = 0;
            if (k >= kHRStageHeaderCount && n >= 1 && layout.lineValue(k, joints, &joint, &coord)) {
                // The coordinate tint is set first and grey may replace it below. Header lines
                // never get here and stay white.
                colour = kCoordColours[coord];
                // Joints at both ends of the stage's segments s .. e (1-based) are entered; 64-bit for s - 1.
                const bool range = s >= 0 && e >= 0 && s <= e;
                // Joints count from 0, so segment i lies between joints i - 1 and i. For s = 2 and
                // e = 3 the joints 1, 2 and 3 keep their tint, while joint 0 and those from 4 on
                // turn grey. An empty start or end, or a start after the end, greys nothing.
                if (range && (joint < static_cast<long long>(s) - 1 || joint > e))
                    colour = *wxLIGHT_GREY;
            }
            // White is written as well, so a cell that was grey or tinted under an earlier range
            // or layout loses that colour.
            if (layout.Swap)
                aiSetFixedCellBackground(grid, k, i, colour);
            else
                aiSetFixedCellBackground(grid, i, k, colour);
        }
    }
    grid->EndBatch();
    grid->ForceRefresh();
}

// Rebuilds the grid from the table, dropping what the cells held, so unsaved edits must be read
// into the table beforehand. Colouring comes last because it looks up SegStart and SegEnd in the
// cells that writeToGrid has just filled.
void relayoutConstrGrid(wxGrid* grid, const HRConstrStageTable& table) {
    AiGrid* g = static_cast<AiGrid*>(grid);
    grid->ClearGrid();
    g->setSize(table.gridRows(), table.gridCols(), false);
    setConstrGridLabels(grid, table);
    writeToGrid(table, grid);
    colourConstrGrid(grid, table);
}

// Fills two results in one pass: the read-only list of segments and the menu texts for the stage
// grids. Entries are appended, so the caller must pass an empty menu for position i to stand for
// segment i + 1.
AiGrid* createSegmentInfoGrid(wxWindow* parent, AiRemoteWindowBase* owner, const AComponent& compo,
                              std::vector<wxString>* menu) {
    const int n = compo.segmentCount();
    AiGrid* grid = new AiGrid(parent, owner, wxID_ANY, n, 2, "unnamed");
    setupAiGridReadOnly(grid);
    grid->SetColLabelSize(aiScale(20));
    grid->SetRowLabelSize(aiScale(2));
    grid->SetColLabelValue(0, "I");
    grid->SetColLabelValue(1, "Segment");
    grid->SetColSize(0, aiScale(30));
    grid->SetColSize(1, aiScale(150));
    for (int i = 0; i < n; ++i) {
        const wxString name = toWxString(compo.segment(i)->Name);
        grid->SetCellValue(i, 0, wxString::Format("%d", i + 1));
        grid->SetCellValue(i, 1, name);
        menu->push_back(wxString::Format("%d: %s", i + 1, name));
    }
    return grid;
}

// ---- layout dialog -----------------------------------------------------------------------------------------------

HRTableLayoutDialog::HRTableLayoutDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const HRTableLayout& l, int fixed)
    : AiTEModalSizePosDlg(parent, engine, _("Table Layout"), nullptr, AI_DIALOG_OK | AI_DIALOG_CANCEL), layout(l),
      m_fixed(fixed) {}

// The check boxes are given pointers into this dialog's own copy of the layout, so the caller's
// layout stays as it was until it takes over the copy after OK.
void HRTableLayoutDialog::createControls(wxSizer* mainSizer) {
    const struct {
        const char* label;
        const char* name;
        int* value;
        int width;
        const char* tip;
    } rows[] = {
        {"X", "ConsiderInputX_Name", &layout.InputX, 30, "Consider this coordinate"},
        {"Y", "ConsiderInputY_Name", &layout.InputY, 30, "Consider this coordinate"},
        {"Z", "ConsiderInputZ_Name", &layout.InputZ, 30, "Consider this coordinate"},
        {"Alf", "ConsiderInputA_Name", &layout.InputA, 30, "Consider this coordinate"},
        {"Col Row", "SwapColRow_Name", &layout.Swap, -1, "Swap rows and columns"},
        {"PackCoor", "PackXYZ_Name", &layout.Pack, -1, "Pack coordinates: xxx yyy zzz instead of xyz xyz xyz"},
    };
    for (const auto& row : rows) {
        AiXmlCheckEdit* check = new AiXmlCheckEdit(this, this, row.label, row.name, row.value, row.width);
        check->ctrl()->SetToolTip(row.tip);
        mainSizer->Add(check, 0, wxALL | wxEXPAND, aiScale(2));
    }
    // The loop relies on the four coordinates being the first entries of rows. Swapping and
    // packing stay available, since they just rearrange the display. The early return leaves out
    // the note on hidden coordinates, which cannot be changed in this case.
    if (m_fixed) {
        for (int i = 0; i < 4; ++i)
            enableCtrls(rows[i].name, false);
        return;
    }
    mainSizer->Add(createAiInfoWindow(this,
                                      "Be aware: 'hiding' X,Y,Z,alf,bet.gam will set these values to 0.0"
                                      "\nThis can only be set by initial setting the construction sequences",
                                      -1),
                   0, wxALL | wxEXPAND, aiScale(2));
}

// ---- the dialog --------------------------------------------------------------------------------------------------

HrvConstructDialog::HrvConstructDialog(wxWindow* parent, HrvData* data, AComponent* compo, int mode)
    : AiTEModalDlg(parent, data->Settings.RelTestEngine, _("Set construction sequence input for component"),
                   mode == HRConstruct_Report ? AI_DIALOG_CANCEL : AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_data(data), m_compo(compo), m_mode(mode), m_startStage(-1) {
    // Correcting needs at least one built stage; with CurrSeqNo below 0 there is none and the
    // dialog behaves as an insert. Otherwise m_startStage is the 0-based index of the last built
    // stage. It stays -1 in the other modes, which makes the editor show the sequence from its
    // first stage.
    if (m_mode == HRConstruct_Correct) {
        if (compo->CurrSeqNo < 0)
            m_mode = HRConstruct_Insert;
        else
            m_startStage = compo->CurrSeqNo;
    }
    disableAiDialogEscape(*this);
}

void HrvConstructDialog::createControls(wxSizer* mainSizer) {
    // Must come before the panels are made: the type system and pre-camber controls point into
    // this Layout, the built stages copy it, and its Swap flag decides how the panels are
    // arranged.
    m_editorTable.Layout = HRTableLayout::fromMiscInfo(m_compo->MiscInfo);

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    addUnitsRow(this, this, top, m_data->Settings, aiScale(2));
    top->AddSpacer(aiScale(20));
    // Indexed by m_mode, so the order of the texts must follow the mode values: insert, report,
    // correct.
    const char* const intro[] = {"Insert deflections with component '%s'", "Report deflections with component '%s'",
                                 "Correct deflections with component '%s'"};
    const wxString text = wxString::Format(intro[m_mode], toWxString(m_compo->Name));
    top->Add(createAiStaticText(this, text, -1), 0, wxALL | wxALIGN_CENTER_VERTICAL, aiScale(2));
    mainSizer->Add(top, 0, wxEXPAND);
    if (m_mode != HRConstruct_Report)
        mainSizer->Add(
            createAiInfoWindow(
                this, "Use cell context menu (right mouse click) with 'SegStart' and 'SegEnd' to select segment index",
                -1),
            0, wxALL | wxEXPAND, aiScale(2));

    wxBoxSizer* main = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* info = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, info, _("Information"), 10, 2);
    // Also fills m_segmentMenu, which the stage grids receive when they are created further down,
    // so this has to run first.
    info->Add(createSegmentInfoGrid(this, this, *m_compo, &m_segmentMenu), 100, wxALL | wxEXPAND, aiScale(2));
    main->Add(info, 20, wxEXPAND);
    main->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxALL | wxEXPAND,
              aiScale(2));
    if (m_startStage < 0) {
        wxBoxSizer* editor = new wxBoxSizer(wxVERTICAL);
        createStageEditorPanel(this, editor);
        main->Add(editor, 100, wxEXPAND);
    } else {
        // Swapped stages run to the right, so the built ones go to the left of the editor;
        // otherwise they go above it. Either way the stages read on from one grid to the other.
        const bool sideBySide = m_editorTable.Layout.Swap != 0;
        wxBoxSizer* stages = new wxBoxSizer(sideBySide ? wxHORIZONTAL : wxVERTICAL);
        wxBoxSizer* built = new wxBoxSizer(wxVERTICAL);
        wxBoxSizer* editor = new wxBoxSizer(wxVERTICAL);
        createBuiltStagesPanel(this, built);
        createStageEditorPanel(this, editor);
        stages->Add(built, 40, wxEXPAND);
        if (sideBySide)
            stages->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                        wxALL | wxEXPAND, aiScale(2));
        stages->Add(editor, 60, wxEXPAND);
        main->Add(stages, 100, wxEXPAND);
    }
    mainSizer->Add(main, 100, wxEXPAND);

    // A component of n segments has n + 1 joints, one at each end and one between neighbours.
    const int joints = m_compo->segmentCount() + 1;
    // The editor continues right after the last built stage. With m_startStage = 1 and five steps,
    // stages 0 and 1 are in the upper or left grid and the editor loads 2 to 4.
    const int first = m_startStage >= 0 ? m_startStage + 1 : 0;
    m_editorTable.loadFromSequence(m_compo->ConstrSeqRaw, joints, m_data->Settings, first,
                                   m_compo->ConstrSeqRaw.CountSteps);
    // The editor grid was created without rows or columns and gets its size, labels, texts and
    // colours here, once the table is loaded.
    relayoutConstrGrid(m_editorGrid, m_editorTable);
}

void HrvConstructDialog::createStageEditorPanel(wxWindow* parent, wxSizer* sizer) {
    addLabelledLine(parent, sizer, m_mode == HRConstruct_Report ? wxString() : _("Create and edit construction stages"),
                    10, 2);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addButton(parent, row, HRConstruct_Resize, _("Resize"), _("Set number of construction steps"));
    addButton(parent, row, HRConstruct_Paste, _("Paste"),
              _("Paste entire text from clipboard and adjust automatically number of construction steps"));
    addButton(parent, row, HRConstruct_Colour, _("Colour"),
              _("Manually update colour shema to see required cells \n(is typically updated automatically)"));
    addButton(parent, row, HRConstruct_Layout, _("Layout"),
              _("Reset table layout: e.g. skip coordinates, rows-colums, pack coordinates"));
    AIStringList systems;
    // The entries are added in enum order, starting at the global system.
    for (int i = HRTypeSystem_Global; i <= HRTypeSystem_LocAxPlan; ++i)
        systems.append(hrTypeSystemName(i), 0);
    AiXmlComboBoxEdit* combo = new AiXmlComboBoxEdit(parent, this, _("SysType"), kTypeSystemName, &systems,
                                                     &m_editorTable.Layout.TypeSystem, -1, -1);
    combo->ctrl()->SetToolTip(
        _("Input coord.system: default global coordinates, \nLocal coordinates are based on axis system"));
    row->Add(combo, 0, wxALL, aiScale(2));
    AiXmlCheckEdit* check = new AiXmlCheckEdit(parent, this, _("Pre-camber consideration"), kPrecamberName,
                                               &m_editorTable.Layout.Precamber, 170);
    check->ctrl()->SetToolTip(_("For info on precamber consideration press '?' button!"));
    row->Add(check, 0, wxALL, aiScale(2));
    wxButton* info =
        new wxButton(parent, HRConstruct_PrecamberInfo, "?", wxDefaultPosition, aiScaledSize(20, 20), wxBU_EXACTFIT);
    info->SetToolTip(_("Show info on precamber consideration"));
    row->Add(info, 0, wxALL, aiScale(2));
    sizer->Add(row, 0, wxEXPAND);
    // Type system and pre-camber apply to the sequence as a whole. While correcting, the edited
    // stages are joined to built ones, so changing either would also change how those are taken.
    if (m_mode != HRConstruct_Insert) {
        enableCtrls(kTypeSystemName, false);
        enableCtrls(kPrecamberName, false);
    }

    // The grid keeps a pointer to m_editorTable and reads its Layout for menus and colours, so the
    // table must live as long as the grid. It is a member of the dialog for that reason.
    m_editorGrid = new HrvConstrGrid(parent, this, &m_editorTable, m_segmentMenu);
    // This blocks typing by the user; SetCellValue calls from code still work, which is how a
    // report gets its texts.
    m_editorGrid->EnableEditing(m_mode != HRConstruct_Report);
    sizer->Add(m_editorGrid, 100, wxALL | wxEXPAND, aiScale(2));
}

void HrvConstructDialog::createBuiltStagesPanel(wxWindow* parent, wxSizer* sizer) {
    addLabelledLine(parent, sizer, _("Already built stages"), 10, 2);
    m_builtTable.Layout = m_editorTable.Layout;
    // The last argument is the end of the range and is itself excluded, so m_startStage + 1
    // includes the last built stage.
    m_builtTable.loadFromSequence(m_compo->ConstrSeqRaw, m_compo->segmentCount() + 1, m_data->Settings, 0,
                                  m_startStage + 1);
    m_builtGrid = new HrvConstrGrid(parent, this, &m_builtTable, m_segmentMenu);
    m_builtGrid->EnableEditing(false);
    relayoutConstrGrid(m_builtGrid, m_builtTable);
    sizer->Add(m_builtGrid, 100, wxALL | wxEXPAND, aiScale(2));
}

bool HrvConstructDialog::createExtraButtons(wxSizer* buttonRow) {
    addHelpButton(buttonRow, this);
    return true;
}

// Receives the ids of the help button and of the buttons in the editor row; an unknown id is
// ignored.
void HrvConstructDialog::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case HR_HELP_BUTTON_ID:
            openHelpTopic(HRHelp_ConstrSeq);
            break;
        case HRConstruct_Resize:
            resizeStages();
            break;
        case HRConstruct_Paste:
            pasteStages();
            break;
        case HRConstruct_Colour:
            colourConstrGrid(m_editorGrid, m_editorTable);
            break;
        case HRConstruct_Layout:
            changeLayout();
            break;
        case HRConstruct_PrecamberInfo:
            showAiText(this, _("Info on 'Pre-camber consideration'"),
                       "Pre-camber consideration:\n\n"
                       "tick: The specified construction\nstage deflections are added to\nthe As-Planned geometry.\n"
                       "Typically, the final line (or column) is Zero.\n\n"
                       "untick: The specified construction\nstage deflections are added to\nthe Setting-Out geometry.\n"
                       "Typically, the final line (or column)\nreflects the inverse pre-camber.",
                       wxDefaultSize);
            break;
        default:
            break;
    }
}

void HrvConstructDialog::resizeStages() {
    const bool swap = m_editorTable.Layout.Swap != 0;
    // The current count is offered as the starting value and is overwritten by the entry, which
    // must be at least 1. Cancelling leaves the grid untouched.
    int stages = swap ? m_editorGrid->GetNumberCols() : m_editorGrid->GetNumberRows();
    if (!enterAiInteger(this, _("Number of stages"), _("Number of stages"), &stages, AiLimit_Lower, 1, 0))
        return;
    setStageCount(m_editorGrid, m_editorTable, stages, true);
    // Labels and colours are redone because added stages have neither. The table is not touched;
    // it takes up the new count at the next readFromGrid.
    setConstrGridLabels(m_editorGrid, m_editorTable);
    colourConstrGrid(m_editorGrid, m_editorTable);
}

void HrvConstructDialog::pasteStages() {
    int rows = 0, cols = 0;
    AIString** cells = nullptr;
    if (!readAiClipboardTable(&rows, &cols, &cells)) {
        showAiMessage(this, _("Error on pasting..."), _("The clipboard data could not be pasted to table"));
        return;
    }
    // The text keeps the grid's orientation: one text line per grid row.
    HrvConstrGrid* grid = m_editorGrid;
    // Cleared only after the clipboard has been read, so a failed paste keeps the existing
    // entries.
    grid->ClearGrid();
    // The text sets the number of stages, while the joint direction keeps the size given by the
    // component and layout.
    if (m_editorTable.Layout.Swap)
        grid->setSize(-1, cols, false);
    else
        grid->setSize(rows, -1, false);
    // Copies the part that both have in common. If each stage has 25 values in the text but the
    // grid has room for 20, the last 5 are dropped; if the text is shorter, the remaining cells
    // stay empty.
    const int r = std::min(grid->GetNumberRows(), rows);
    const int c = std::min(grid->GetNumberCols(), cols);
    grid->BeginBatch();
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            grid->SetCellValue(i, j, toWxString(cells[i][j]));
    grid->EndBatch();
    // The clipboard cells belong to this method and are freed with the row count they were read
    // with; they must not be used after this.
    freeAiClipCells(rows, cells);
    setConstrGridLabels(grid, m_editorTable);
    colourConstrGrid(grid, m_editorTable);
}

void HrvConstructDialog::changeLayout() {
    if (m_engine)
        m_engine->buttonPressed(HRConstruct_Layout, "ResetTableLayout");
    // The mode doubles as the flag that locks the coordinate boxes: insert, the first mode, is 0
    // and leaves them open, while report and correct lock them.
    HRTableLayoutDialog dialog(this, m_engine, m_editorTable.Layout, m_mode);
    if (runAiTEModalDialogCentred(dialog) != wxID_OK)
        return;
    // The cells must be read while the old Layout is still set. With the new one, swapped rows and
    // columns or repacked coordinates would put values under the wrong joint.
    readFromGrid(m_editorTable, m_editorGrid);
    // The dialog started from a copy of this Layout, so the type system and pre-camber, which it
    // does not offer, come back unchanged. Assigning in place also keeps the pointers held by
    // those two controls valid.
    m_editorTable.Layout = dialog.layout;
    relayoutConstrGrid(m_editorGrid, m_editorTable);
}

bool HrvConstructDialog::acceptDialog() {
    // A report has no OK button and is never accepted, so whatever was resized, pasted or
    // rearranged in it is discarded.
    if (m_mode == HRConstruct_Report)
        return false;
    // Brings the table up to date with the cells, since the checks and the conversion below work
    // on the table alone.
    readFromGrid(m_editorTable, m_editorGrid);
    int stage = 0, joint = 0, coord = 0;
    if (m_editorTable.firstNonNumber(&stage, &joint, &coord)) {
        showAiMessage(this, _("Error in table data"),
                      wxString::Format(_("Stage %d, joint %d, %s is not a number: '%s'."), stage + 1, joint + 1,
                                       hrStageCoordName(coord), toWxString(m_editorTable.value(stage, joint, coord))));
        return false;
    }
    // Checked before the conversion, because a segment start or end has to be a whole number to
    // serve as an index.
    int header = 0;
    if (m_editorTable.firstNonWholeHeader(&stage, &header)) {
        showAiMessage(this, _("Error in table data"),
                      wxString::Format(_("Stage %d, %s is not a whole number: '%s'."), stage + 1, kHeaderLabels[header],
                                       toWxString(m_editorTable.header(stage, header))));
        return false;
    }
    const HRTableLayout& layout = m_editorTable.Layout;
    HRConstrSeqRaw sequence = m_editorTable.toSequence(m_data->Settings);
    // The editor holds only the stages after m_startStage, so the built ones are put in front from
    // the component's own sequence. This has to precede validation, which looks at the joined
    // sequence.
    if (m_startStage >= 0)
        sequence = HRConstrSeqRaw::mergeBuiltStages(m_compo->ConstrSeqRaw, m_startStage, sequence);
    AIString error;
    if (!validateConstructionSequence(m_data, m_compo, sequence, error, layout.TypeSystem, layout.Precamber != 0,
                                      m_startStage)) {
        showAiMessage(this, _("Error in table data"), toWxString(error));
        return false;
    }
    // Reached only after validation, so a rejected table leaves the stored layout alone.
    // createControls reads it back the next time the dialog opens.
    layout.toMiscInfo(m_compo->MiscInfo);
    // The engine may be null. The grid contents are recorded just for accepted input, as they
    // appear on screen and not as the joined sequence.
    if (m_engine && m_engine->isRecording()) {
        AiGTETable table;
        readFromGrid(table, m_editorGrid, nullptr);
        m_engine->miscAction(3, toAIString(m_editorGrid->getName()).text(), "", &table);
    }
    return true;
}
