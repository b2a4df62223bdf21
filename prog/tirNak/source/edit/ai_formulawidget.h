// The formula table of the editors: a grid of name, formula and value rows (and per variant more columns) under
// a row of buttons (Paste, Resize, Resolve, Clean, Rename, station calculators). Subclasses fill the grid from
// their data, store it back, resolve and colour through the virtual operations; the base pastes, resizes,
// resolves with its log lines, resets the colouring after edits and passes every grid edit to its owner.
// Also the item report of the edit frame's Preview and small layout helpers of the editors.
#ifndef TIRNAK_EDIT_AI_FORMULAWIDGET_H
#define TIRNAK_EDIT_AI_FORMULAWIDGET_H

#include "ai_grid.h"
#include "ai_remotewindow.h"

#include <utility>
#include <wx/window.h>

class AiClipTable;
class AIStringList;
class AiFormulaWidget;
class ProjBaseItem;
class TNNumberFormat;
class TNProjSetting;
class TirNakProject;
class wxSizer;
class wxStaticText;

// Button ids of the formula tables.
enum AiFormulaWidgetId {
    AiFormula_Clean = 13729,
    AiFormula_Rename = 13737,
    AiFormula_StaCalc = 13738,
    AiFormula_PCalc2D = 13739,
    AiFormula_PCalc3D = 13740,
    AiFormula_Paste = 13758,
    AiFormula_Resize = 13759,
    AiFormula_Resolve = 13763
};

// The colours of resolved tables.
extern const wxColour kAiFormulaGreen; // resolved value
extern const wxColour kAiFormulaRed;   // unresolved formula or bad name
extern const wxColour kAiFormulaGrey;  // fixed cells

// Pasted tables hold at most this many rows: a grid of millions of rows would stall the program.
const int kAiFormulaMaxPasteRows = 100000;

class AiFormulaGrid : public AiGrid {
public:
    AiFormulaGrid(AiFormulaWidget* widget, AiRemoteWindowBase* owner, int id, int rows, int cols, const wxString& name);
    // Rows inserted or appended from the context menu get the widget's defaults.
    void rowsInserted(int first, int last) override;

    AiFormulaWidget* m_widget;
};

typedef AiFormulaGrid* (*AiFormulaGridFactory)(AiFormulaWidget* widget, AiRemoteWindowBase* owner, int id, int rows,
                                               int cols, const wxString& name, void* argument);

struct AiFormulaWidgetOptions {
    int spacer = 0;           // pixels above the buttons; none for 0 or less
    bool separateRow = false; // Paste and Resize on a row of their own
    bool withRename = false;  // the Rename button
    bool readOnly = false;    // no Paste, Resize, Clean, Rename and no row editing
    bool withStaCalc = false; // the station-calculator buttons and the info line
    AiFormulaGridFactory factory = nullptr;
    void* factoryArgument = nullptr;
};

class AiFormulaWidget : public wxWindow, public AiRemoteWindowBase {
public:
    AiFormulaWidget(wxWindow* parent, AiRemoteWindowBase* owner, int cols, const wxString& gridName,
                    const TNNumberFormat* format, const AiFormulaWidgetOptions& options);

    // Fills the grid from the data, then resolves, colours and logs.
    virtual void loadGrid() = 0;
    // Default contents of rows first..last just inserted or appended.
    virtual void initRows(int first, int last) = 0;
    // Asks for a new row count; true when the rows changed.
    virtual bool resizeTable();
    // Buttons the base does not handle (Rename, station calculators).
    virtual void handleButton(int id) {}
    // Resolves the data; one line per problem into the list when given; the number of errors.
    virtual int resolveAndLogErrors(AIStringList* errors) = 0;
    virtual int pasteColumnCount() = 0;
    virtual void storeGrid() = 0;
    // Writes the value cells from the resolved data and colours the cells.
    virtual void colourResults() = 0;
    // A pasted table of the right width: false refuses it (after a log line) and leaves the grid as it was.
    virtual bool checkPastedTable(const AiClipTable& table) { return true; }
    // After a paste filled rows 0..rows-1: cells the clipboard left empty get their defaults.
    virtual void completePastedRows(int rows) {}

    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override;
    void gridComboCellChanged(const char* gridName, int row, int col, int index) override;

    // A cell editor still open writes what was typed into its cell.
    void commitCellEdit();
    // Store, resolve, colour and the summary line (the editors' store operation).
    void resolveFormulas();
    // Resolve, colour and the summary line without storing; the error lines too with logLines.
    void resolveAndLog(bool logLines);
    // All cells back to white; nothing when already reset.
    void clearResults();
    void setInfoText(const AIString& text);
    // The Paste button with a table text instead of the clipboard's.
    void pasteTable(const AIString& text);

    AiFormulaGrid* getGrid() const { return m_grid; }
    bool areColoursReset() const { return m_coloursReset; }
    // How often the colouring was reset since construction.
    int colourResetCount() const { return m_resetCount; }

    // The tabular report of the item, refused for items that are not valid or depend on one that is not; with
    // the project the refusal names them.
    static void itemReport(wxWindow* parent, ProjBaseItem* item, const TNProjSetting* settings,
                           const TirNakProject* project = nullptr);

protected:
    // The summary line of a resolution.
    static void logResolveSummary(int errors);

    bool m_coloursReset;
    wxString m_gridName;
    AiFormulaGrid* m_grid;
    AiRemoteWindowBase* m_owner;
    const TNNumberFormat* m_format;
    AIString m_infoText;

private:
    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void resolveButton();

    int m_resetCount;

    wxDECLARE_EVENT_TABLE();
};

// Deletes the rows whose first cell is blank, keeping the order of the others; the owner hears of the rows.
void aiRemoveBlankRows(AiGrid* grid);

// A separator row with a title: the row and its text, so that the title can change later.
typedef std::pair<wxSizer*, wxStaticText*> AiTitledSeparator;
void aiAddTitledSeparator(AiTitledSeparator* out, wxWindow* parent, wxSizer* sizer, const wxString& title,
                          int leadWidth, int lineHeight);
void aiSetOptionalLabel(const AiTitledSeparator& pair, const wxString& text);
// The width of the item lists of the list widgets.
int aiItemsListWidth();
void aiSetGridColReadOnly(wxGrid* grid, int col);
// Colour and read-only flag of one cell. Unlike wxGrid's setters these never write into a column's attribute,
// which would change every cell of the column.
void aiSetCellBackground(wxGrid* grid, int row, int col, const wxColour& colour);
void aiSetCellReadOnly(wxGrid* grid, int row, int col);

#endif
