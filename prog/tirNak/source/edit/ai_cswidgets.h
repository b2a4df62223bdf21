// The widgets of the cross-section editor's "Domains" page. Each shows one part of the working copy in its own
// grid and passes every edit on to its owner; the name menus offer the points of the points table's grid.
#ifndef TIRNAK_EDIT_AI_CSWIDGETS_H
#define TIRNAK_EDIT_AI_CSWIDGETS_H

#include "ai_grid.h"
#include "ai_remotewindow.h"

#include <wx/window.h>

class AiComboBoxCtrl;
class BICrossSec;
class TNCSCsDomain;
class TNCSNodeList;
class TirNakProject;
class TNOutlines;
class TNTopoNode;
class wxButton;

// Button ids of the widgets.
enum AiCsWidgetId {
    AiCs_Append = 13723,
    AiCs_Delete = 13724,
    AiCs_Clean = 13729,
    AiCs_Material = 13737,
    AiCs_Paste = 13758,
    AiCs_Resize = 13759
};

// Pastes a table text of exactly `cols` columns into the grid (rows resized and reported); false, after a
// warning, leaves the grid as it was.
bool aiPasteGridTable(AiGrid* grid, const AIString& text, int cols);

// The point names of one outline.
class AiNodeListGrid : public AiGrid {
public:
    AiNodeListGrid(wxWindow* parent, AiRemoteWindowBase* owner, wxGrid* pointsGrid);

    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

    wxGrid* m_pointsGrid; // not owned
};

// The outlines, one at a time, chosen in a combo box.
class AiOutlineWidget : public wxWindow, public AiRemoteWindowBase {
public:
    AiOutlineWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNOutlines* outlines, wxGrid* pointsGrid);

    void showCurrentOutline();
    void fillOutlineCombo();
    void storeCurrentOutline();
    void pasteTable(const AIString& text);
    void resetCellColours();

    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override;

    AiNodeListGrid* getGrid() const { return m_grid; }
    TNCSNodeList* currentOutline() const { return m_current; }

private:
    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event) { Layout(); }
    void refresh();

    AiRemoteWindowBase* m_owner;
    TNOutlines* m_outlines;
    TNCSNodeList* m_current;
    wxButton* m_buttons[4]; // Delete, Paste, Resize, Clean: only with a current outline
    AiNodeListGrid* m_grid;

    wxDECLARE_EVENT_TABLE();
};

// The entries of one domain: the outline number (1-based) and the cut-out flag.
class AiOutlineListGrid : public AiGrid {
public:
    AiOutlineListGrid(wxWindow* parent, AiRemoteWindowBase* owner, BICrossSec* crossSec);

    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

    BICrossSec* m_crossSec; // not owned
};

// The domains, one at a time, chosen in a combo box.
class AiCsDomainWidget : public wxWindow, public AiRemoteWindowBase {
public:
    AiCsDomainWidget(wxWindow* parent, AiRemoteWindowBase* owner, TirNakProject* project, BICrossSec* crossSec);

    void showCurrentDomain();
    void fillDomainCombo();
    // An "Id" that does not read as a whole int above the smallest keeps the entry's index; one outside the
    // outlines is stored as typed with a warning naming domain and row.
    void storeCurrentDomain();
    void pasteTable(const AIString& text);

    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override;

    AiOutlineListGrid* getGrid() const { return m_grid; }
    TNCSCsDomain* currentDomain() const { return m_current; }
    const AIString& materialName() const { return m_matName; }

private:
    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event) { Layout(); }
    void refresh();

    AiRemoteWindowBase* m_owner;
    TirNakProject* m_project;
    BICrossSec* m_crossSec;
    TNCSCsDomain* m_current;
    AIString m_matName;
    wxButton* m_buttons[4]; // Delete, Paste, Resize, Material: only with a current domain
    AiOutlineListGrid* m_grid;

    wxDECLARE_EVENT_TABLE();
};

// The topology hints: a point name and a type per row.
class AiTopoHintGrid : public AiGrid {
public:
    AiTopoHintGrid(wxWindow* parent, AiRemoteWindowBase* owner, wxGrid* pointsGrid);

    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

    wxGrid* m_pointsGrid; // not owned
};

class AiTopoHintWidget : public wxWindow, public AiRemoteWindowBase {
public:
    AiTopoHintWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNTopoNode* hints, wxGrid* pointsGrid);

    void showHints();
    // The hint list rebuilt from the grid, names and types as typed.
    void storeHints();
    void pasteTable(const AIString& text);
    void resetCellColours();

    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override;

    AiTopoHintGrid* getGrid() const { return m_grid; }

private:
    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event) { Layout(); }

    AiRemoteWindowBase* m_owner;
    TNTopoNode* m_hints;
    AiTopoHintGrid* m_grid;

    wxDECLARE_EVENT_TABLE();
};

// The point-name entries of a name menu (ids 6011 + points-grid row); nothing without named points.
void aiAppendPointNameItems(wxMenu* menu, wxGrid* pointsGrid);
// The name of the points-grid row an id of those entries names; false for another id.
bool aiPointNameOfMenuId(wxGrid* pointsGrid, int id, wxString* name);

#endif
