// "Set construction sequence input for component": the stages of one component's construction sequence as a
// table (insert, report, or correct the stages not yet built), with its table layout dialog. The component
// changes only on an accepted OK, through the validation of the sequence.
#ifndef HASTROVE_DIALOGS_HR_CONSTRUCTDIALOG_H
#define HASTROVE_DIALOGS_HR_CONSTRUCTDIALOG_H

#include "ai_grid.h"
#include "ai_tedialog.h"
#include "model/hr_constrtable.h"

#include <vector>

class wxMenu;
class AComponent;
class HrvData;

enum HRConstructMode {
    HRConstruct_Insert = 0,
    HRConstruct_Report = 1,
    HRConstruct_Correct = 2,
};

// Button ids of the dialog's own buttons.
enum HRConstructButton {
    HRConstruct_Resize = 0,
    HRConstruct_Paste = 1,
    HRConstruct_Colour = 2,
    HRConstruct_Layout = 3,
    HRConstruct_PrecamberInfo = 4,
};

// Cell menu of the SegStart and SegEnd lines: one entry per segment from this id on.
const int HR_SEGMENT_MENU_FIRST_ID = 6011;

// A grid of stages over its table; the SegStart and SegEnd cells offer the segments in their cell menu.
class HrvConstrGrid : public AiGrid {
public:
    HrvConstrGrid(wxWindow* parent, AiRemoteWindowBase* owner, HRConstrStageTable* table,
                  const std::vector<wxString>& segmentMenu);

    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

    HRConstrStageTable* table() const { return m_table; }

private:
    bool isSegmentCell(int row, int col) const;

    HRConstrStageTable* m_table;
    std::vector<wxString> m_segmentMenu;
};

// The table's texts into the grid's cells and back (the grid must have the table's shape for writing; reading
// takes the grid's stage count).
void writeToGrid(const HRConstrStageTable& table, wxGrid* grid);
void readFromGrid(HRConstrStageTable& table, wxGrid* grid);
void setConstrGridLabels(wxGrid* grid, const HRConstrStageTable& table);
// Value cells of the joints of each stage's segments in their coordinate's colour, the others light grey.
void colourConstrGrid(wxGrid* grid, const HRConstrStageTable& table);
// Size, labels, texts and colours from the table.
void relayoutConstrGrid(wxGrid* grid, const HRConstrStageTable& table);
// One row per segment (index and name); the texts "%d: %s" of the segment menu are appended to menu.
AiGrid* createSegmentInfoGrid(wxWindow* parent, AiRemoteWindowBase* owner, const AComponent& compo,
                              std::vector<wxString>* menu);

// Which coordinates are entered and how the table is laid out.
class HRTableLayoutDialog : public AiTEModalSizePosDlg {
public:
    // fixed: the coordinates cannot be changed (the sequence was entered before).
    HRTableLayoutDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const HRTableLayout& layout, int fixed);
    void createControls(wxSizer* mainSizer) override;

    HRTableLayout layout;

private:
    int m_fixed;
};

class HrvConstructDialog : public AiTEModalDlg {
public:
    // Correcting without a built stage (CurrSeqNo < 0) is inserting.
    HrvConstructDialog(wxWindow* parent, HrvData* data, AComponent* compo, int mode);

    void createControls(wxSizer* mainSizer) override;
    bool createExtraButtons(wxSizer* buttonRow) override;
    // Validates the whole sequence; on false the component is not changed and the dialog stays open.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;

    int mode() const { return m_mode; }
    HrvConstrGrid* editorGrid() const { return m_editorGrid; }
    HrvConstrGrid* builtGrid() const { return m_builtGrid; }
    const HRConstrStageTable& editorTable() const { return m_editorTable; }

private:
    void createStageEditorPanel(wxWindow* parent, wxSizer* sizer);
    void createBuiltStagesPanel(wxWindow* parent, wxSizer* sizer);
    void resizeStages();
    void pasteStages();
    void changeLayout();

    HrvData* m_data;
    AComponent* m_compo;
    int m_mode;
    int m_startStage;
    HRConstrStageTable m_editorTable;
    HRConstrStageTable m_builtTable;
    HrvConstrGrid* m_editorGrid = nullptr;
    HrvConstrGrid* m_builtGrid = nullptr;
    std::vector<wxString> m_segmentMenu;
};

#endif
