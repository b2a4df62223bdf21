// The "Global items" page of the bridges editor: the reference system, the pre-camber flag of the input, and the
// tables of global points, global lines and target lines, whose group, segment and SP cells are picked from the
// segments the bridge's groups provide. Everything is edited in the editor's working copy; every change reaches
// the editor as a notification.
#ifndef TIRNAK_EDIT_AI_GLOBALITEMS_H
#define TIRNAK_EDIT_AI_GLOBALITEMS_H

#include "ai_diatab.h"
#include "ai_grid.h"
#include "bridge/bibridges.h"

#include <vector>

class AiFormulaXYZWidget;
class TirNakParamTrees;
class TNNumberFormat;

enum AiGlobalItemsId {
    GlobGridTab_Paste = 13743,
    GlobGridTab_Resize = 13744,
    GlobGridTab_Resolve = 13745,
    GlobGridTab_Clean = 13746,
    AiGlobalItems_Sync = 13751,
    GlobGrid_Select = 6011
};

// The segments a group entry of the bridge provides: its name and the new names of its segment renames.
struct AiAvailableSegGroup {
    AIString m_name;
    std::vector<AIString> m_segments;
};
typedef std::vector<AiAvailableSegGroup> AiAvailableSegments;

// The tables' "Resize": the integer dialog with that title and "Number of rows"; a new count appends or removes
// rows at the end and tells the grid's owner. False when cancelled or unchanged.
bool aiResizeGridRows(wxWindow* parent, AiGrid* grid, const wxString& title);

// What the page asks of each of its three tables.
class GlobGridIfa {
public:
    virtual ~GlobGridIfa() {}
    // The list emptied, then one record per row (blank rows too), formulas not yet resolved.
    virtual void storeToList() = 0;
    // One row per record, then resolve.
    virtual void fillFromList(TirNakParamTrees* values) = 0;
    // Every formula resolved; when rows and records agree, formula cells red or white and the "Value" cell with
    // the values joined by " | ", green or red.
    virtual void resolve(TirNakParamTrees* values) = 0;
    // All cells white, once after each resolution.
    virtual void resetColours() = 0;
};

// The shared table: text columns (name, group, segment and, for target lines, SP), formula columns, "Value".
class AiGlobItemsGrid : public AiGrid, public GlobGridIfa {
public:
    void storeToList() override;
    void fillFromList(TirNakParamTrees* values) override;
    void resolve(TirNakParamTrees* values) override;
    void resetColours() override;

    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

    // The names "Select" offers in that cell; false when the cell offers none.
    bool selectNames(int row, int col, AIStringList* names) const;
    bool plainColours() const { return m_plainColours; }
    int textCols() const { return m_textCols; }
    int formulaCols() const { return m_formulaCols; }
    BridgeGlobItemList* getList() const { return m_list; }
    // The accepted item's built bridge, read for the SP names.
    void setBuiltBridge(const BIBridges* bridge) { m_built = bridge; }

protected:
    AiGlobItemsGrid(wxWindow* parent, AiRemoteWindowBase* owner, const char* name, BridgeGlobItemList* list,
                    const TNNumberFormat* format, const AiAvailableSegments* available, const BIBridges* built,
                    bool targetLines, int formulaCols, const char* const* formulaHeaders);

private:
    void fillRow(int row, const BridgeGlobItem& item);
    void markRow(int row, const BridgeGlobItem& item);

    BridgeGlobItemList* m_list;
    const TNNumberFormat* m_format;
    const AiAvailableSegments* m_available;
    const BIBridges* m_built;
    int m_textCols;
    int m_formulaCols;
    bool m_plainColours;
};

class AiGlobalPointsGrid : public AiGlobItemsGrid {
public:
    AiGlobalPointsGrid(wxWindow* parent, AiRemoteWindowBase* owner, BridgeGlobItemList* list,
                       const TNNumberFormat* format, const AiAvailableSegments* available, const BIBridges* built);
};

class AiGlobalLinesGrid : public AiGlobItemsGrid {
public:
    AiGlobalLinesGrid(wxWindow* parent, AiRemoteWindowBase* owner, BridgeGlobItemList* list,
                      const TNNumberFormat* format, const AiAvailableSegments* available, const BIBridges* built);
};

class AiTargetLinesGrid : public AiGlobItemsGrid {
public:
    AiTargetLinesGrid(wxWindow* parent, AiRemoteWindowBase* owner, BridgeGlobItemList* list,
                      const TNNumberFormat* format, const AiAvailableSegments* available, const BIBridges* built);
};

// One notebook page: the buttons Paste, Resize, Resolve, Clean above the table.
class GlobGridTab : public AiDiaTab {
public:
    GlobGridTab(wxWindow* parent, TirNakParamTrees* values);
    // The table is built on this page by the caller and handed over.
    void setTable(AiGlobItemsGrid* table);
    bool onCommand(int id) override;

    // The clipboard table of every column but "Value" replaces the rows; false (logged) changes nothing.
    bool paste();
    bool resize();
    void resolveTable();
    void clean();
    AiGlobItemsGrid* getTable() const { return m_table; }

private:
    TirNakParamTrees* m_values;
    AiGlobItemsGrid* m_table;
};

class AiGlobalItemsWidget : public AiDiaTab, public AiRemoteWindowBase {
public:
    AiGlobalItemsWidget(wxWindow* parent, AiRemoteWindowBase* owner, BridgeGlobItems* items,
                        BridgesSegGroupList* groups, TirNakParamTrees* values, const TNNumberFormat* format,
                        const BIBridges* built);

    // Tables and formula fields from the record.
    void loadData();
    // Tables into the record; the formula fields resolve and log their errors.
    void storeData();
    // "SegDisplay" and the available segments from the group entries' segment renames.
    void syncAvailableSegments();
    bool onCommand(int id) override;

    // A table's edit clears its result colours; everything is passed to the owner.
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override;

    GlobGridTab* getTab(int index) const { return m_tabs[index]; }
    AiGlobItemsGrid* getTable(int index) const { return m_tabs[index]->getTable(); }
    AiGrid* getSegDisplay() const { return m_segDisplay; }
    const AiAvailableSegments& getAvailable() const { return m_available; }
    wxWindow* getNotebook() const { return m_notebook; }

private:
    AiRemoteWindowBase* m_owner;
    BridgesSegGroupList* m_groups;
    TirNakParamTrees* m_values;
    AiAvailableSegments m_available;
    AiFormulaXYZWidget* m_refPos;
    AiFormulaXYZWidget* m_refDeg;
    GlobGridTab* m_tabs[3];
    AiGrid* m_segDisplay;
    wxWindow* m_notebook;
};

#endif
