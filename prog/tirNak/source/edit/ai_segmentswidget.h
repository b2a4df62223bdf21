// The sub-segments of a precast or in-situ segment inside the segments editor: the list with its bulk buttons,
// the current sub-segment with its length and the point grids of its four kinds (CP, XP, RP, SP). All work on the
// editor's working copy; the current sub-segment is edited in a local copy written back before every list change.
#ifndef TIRNAK_EDIT_AI_SEGMENTSWIDGET_H
#define TIRNAK_EDIT_AI_SEGMENTSWIDGET_H

#include "ai_grid.h"
#include "ai_itemslist.h"
#include "bridge/bisegments.h"
#include "edit/ai_formulawidget.h"
#include "model/tn_numberformat.h"

#include <wx/window.h>

class AiFormulaDoubleWidget;
class TirNakParamTrees;
class TirNakProject;

enum AiSegmentsId {
    // The list's bulk buttons (all sub-segments): All, None, Name used, Name unnamed.
    AiSegments_All = 13737,
    AiSegments_None = 13738,
    AiSegments_NameUsed = 13739,
    AiSegments_NameUnnamed = 13740,
    // The page buttons of the current sub-segment: 13737 + 4 x page + n.
    AiSegmentsItem_FirstPageButton = 13737,
    AiSegmentsItem_LastPageButton = 13752
};

// The point grids of a sub-segment; every operation does nothing unless a grid overrides it.
class AiSegAnyPGrid {
public:
    virtual ~AiSegAnyPGrid() {}
    virtual void storePoints() {}
    virtual void loadPoints() {}
    virtual void showResults() {}
    virtual void resetResultColours() {}
    virtual void colourRenames() {}
};

// CP and SP: flags, distance formulas, re-names per face and the resolved distances in column 9.
class AiSegCSPGrid : public AiGrid, public AiSegAnyPGrid {
public:
    AiSegCSPGrid(wxWindow* parent, AiRemoteWindowBase* owner, BiSegPointDataArray* points, const TNFormula* defDistance,
                 TirNakParamTrees* values, const TNNumberFormat* format, const char* gridName);
    void storePoints() override;
    void loadPoints() override;
    // Resolves the distances of the used faces and colours the distance cells: grey unused or default, red
    // error, green resolved. Nothing while the rows do not match the points or the values are not valid.
    void showResults() override;
    // Once after each load: the whole grid white.
    void resetResultColours() override;

private:
    BiSegPointDataArray* m_points;
    const TNFormula* m_defDistance;
    TirNakParamTrees* m_values;
    const TNNumberFormat* m_format;
    bool m_resultsReset;
};

// XP and RP: used flags and re-names per face.
class AiSegPpGrid : public AiGrid, public AiSegAnyPGrid {
public:
    AiSegPpGrid(wxWindow* parent, AiRemoteWindowBase* owner, BiSegPointDataArray* points, const char* gridName);
    void storePoints() override;
    void loadPoints() override;
    // Re-name cells green where their face is used, grey where not.
    void colourRenames() override;

private:
    BiSegPointDataArray* m_points;
};

class AiSegmentsItemWidget : public wxWindow, public AiGridRemoteWindowBase {
public:
    AiSegmentsItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* defCPDistance,
                         TNFormula* defSPDistance, TirNakParamTrees* values, const TNNumberFormat* format,
                         BISubSegList* list, TirNakProject* project);

    // Shows a copy of the sub-segment (null: empty and disabled).
    void setSubSegment(BiSubSegItem* subSeg);
    // The grids into the local copy, the local copy into the current sub-segment; nothing without one.
    void storeSubSegment();
    // The length's result emptied and the CP and SP grids white again (the editor's clearResults).
    void clearResults();

    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;

    BiSubSegItem* getSubSegment() const { return m_current; }
    const BiSubSegItem& getLocalCopy() const { return m_local; }
    // Page order CP, XP, RP, SP.
    AiGrid* getGrid(int page) const { return m_grids[page]; }
    AiSegAnyPGrid* getPointGrid(int page) const { return m_pointGrids[page]; }
    AiFormulaDoubleWidget* getLengthField() const { return m_length; }
    wxString getTitle() const;

private:
    void onPageButton(int page, int n);
    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    AiRemoteWindowBase* m_owner;
    BiSubSegItem* m_current;
    BiSubSegItem m_local;
    BISubSegList* m_list;
    TirNakProject* m_project;
    AiGrid* m_grids[4];
    AiSegAnyPGrid* m_pointGrids[4];
    AiFormulaDoubleWidget* m_length;
    AiTitledSeparator m_title;

    wxDECLARE_EVENT_TABLE();
};

class AiSegmentsWidget : public wxWindow, public AiRemoteWindowBase, public AiItemsListBoxInterface {
public:
    AiSegmentsWidget(wxWindow* parent, AiRemoteWindowBase* owner, BISegments* segments, TirNakProject* project);

    // The list's current sub-segment shown (none outside the list), the list box refilled.
    void showCurrent();

    void itemSelected(int index) override;
    void getItems(wxArrayString& names, int& current) override;
    void appendMenuItems(wxMenu*, int) override {}
    void menuCommand(int, int) override {}
    void insertItem() override { addSubSegment(m_list->m_currentIndex); }
    void deleteItem() override;
    void appendItem() override { addSubSegment(-1); }
    void cloneItem() override;
    void editItem() override;
    void renameItem() override {}
    void replaceItem() override;
    void pushDownItem() override { push(1); }
    void pushUpItem() override { push(-1); }
    int reorderCount() override { return m_list->m_count; }

    AiItemsListBox* getListBox() const { return m_listBox; }
    AiSegmentsItemWidget* getItemWidget() const { return m_itemWidget; }
    int getPointKind() const { return m_pointKind; }

private:
    // A new sub-segment of a chosen cross section at the index (-1: appended).
    void addSubSegment(int index);
    void push(int step);
    void listChanged();
    void onManipulate(int id);
    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    AiRemoteWindowBase* m_owner;
    BISubSegList* m_list;
    TirNakProject* m_project;
    AiSegmentsItemWidget* m_itemWidget;
    AiItemsListBox* m_listBox;
    int m_pointKind;

    wxDECLARE_EVENT_TABLE();
};

#endif
