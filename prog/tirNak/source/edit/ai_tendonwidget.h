// The tendon pages of the bridges and segment group editors: a list box of the tendons of one kind beside the
// point table of the current tendon, its tendon property name, and the buttons that open the tendon wizard and
// choose the property. The table's edits reach the tendon when the shown tendon changes and on the host's store.
#ifndef TIRNAK_EDIT_AI_TENDONWIDGET_H
#define TIRNAK_EDIT_AI_TENDONWIDGET_H

#include "ai_itemslist.h"
#include "ai_remotewindow.h"
#include "edit/ai_formulawidget.h"
#include "model/sketch3d.h"

#include <wx/window.h>

class AiLabelCtrl;
class AiTendon;
class AiTendonList;
class SegGroupSketch3D;
class TirNakParamTrees;
class TirNakProject;
class TNFormula;
class TNNumberFormat;
class wxButton;
class wxStaticBox;

// Button ids of the tendon pages, and the command the wizard sends the host editor before it reads the sketch.
enum AiTendonWidgetId { AiTendon_Wizard = 13755, AiTendon_PropButton = 13756, AiTendon_RebuildSketch = 13757 };

// Carries the host editor's sketch and frame to the tendon wizard; made by the host, shared by its tendon pages.
class TendonPointSelector {
public:
    explicit TendonPointSelector(TirNakProject* project)
        : m_sourceBridgeSketch(nullptr), m_sourceGroupSketch(nullptr), m_tirNakProject(project), m_editFrame(nullptr),
          bridgeMode(0) {}
    virtual ~TendonPointSelector() {}

    // The wizard's own sketch: a copy of the source bridge sketch, else one group copied from the group sketch
    // (empty without either).
    void fillSketch();

    const BridgeSketch3D* m_sourceBridgeSketch;
    const SegGroupSketch3D* m_sourceGroupSketch;
    TirNakProject* m_tirNakProject;
    BridgeSketch3D m_bridgeSketch;
    // The window whose button handler forwards the rebuild command to the host editor.
    wxWindow* m_editFrame;
    int bridgeMode; // 1: a bridge host, whose sketch has several groups; 0: a segment group host
};

// The point table of one tendon; none shown: no rows and disabled.
class AiTendonItemWidget : public AiFormulaWidget {
public:
    AiTendonItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, int cols, const wxString& gridName,
                       TirNakParamTrees* values, const TNNumberFormat* format, TendonPointSelector* selector);

    AiTendon* m_tendon;

protected:
    // 0 errors without a tendon; one (logged with the class name) without valid parameter values.
    int resolveTendon(AIStringList* errors, const char* className);
    // The formula's value text, or "error"; the cell white or light red. False on an error.
    bool listFormula(AIString* text, int row, int col, const TNFormula& formula);
    // The Results cell: the texts, read-only, green without an error, else red.
    void setResultsCell(int row, int col, const AIString& text, bool failed);

    TirNakParamTrees* m_values;
    TendonPointSelector* m_selector;
};

class AiTendonExternItemWidget : public AiTendonItemWidget {
public:
    AiTendonExternItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, TirNakParamTrees* values,
                             const TNNumberFormat* format, TendonPointSelector* selector);

    void loadGrid() override;
    // New rows stay empty.
    void initRows(int, int) override {}
    int resolveAndLogErrors(AIStringList* errors) override;
    int pasteColumnCount() override { return 4; }
    void storeGrid() override;
    // The end points have no radii: their radius cells are grey and not listed.
    void colourResults() override;
};

class AiTendonInternItemWidget : public AiTendonItemWidget {
public:
    AiTendonInternItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, TirNakParamTrees* values,
                             const TNNumberFormat* format, TendonPointSelector* selector);

    void loadGrid() override;
    // "No" in both tangent columns, "Ignore" in both radius columns.
    void initRows(int first, int last) override;
    int resolveAndLogErrors(AIStringList* errors) override;
    int pasteColumnCount() override { return 12; }
    // A choice text outside its list is stored as the first choice, and the cell then shows that choice.
    void storeGrid() override;
    // Only the values a point's choices ask for are listed; the others are grey.
    void colourResults() override;
};

class AiTendonWidget : public wxWindow, public AiRemoteWindowBase, public AiItemsListBoxInterface {
public:
    AiTendonWidget(wxWindow* parent, AiRemoteWindowBase* owner, AiTendonList* list, TirNakParamTrees* values,
                   const TNNumberFormat* format, TendonPointSelector* selector);

    // The host's load: the list's current tendon (or none) in the table, list box, buttons and title.
    void reloadFromList();
    // The host's store: the table and the property name into the shown tendon.
    void storeCurrent();

    // Every control change goes to the owner unchanged.
    void paramChanged(const char* name) override;

    void itemSelected(int index) override;
    void getItems(wxArrayString& names, int& current) override;
    void appendMenuItems(wxMenu*, int) override {}
    void menuCommand(int, int) override {}
    void insertItem() override {}
    void deleteItem() override;
    void appendItem() override;
    void cloneItem() override;
    void editItem() override;
    void renameItem() override;
    void replaceItem() override {}
    void pushDownItem() override {}
    void pushUpItem() override {}
    int reorderCount() override { return 0; }

    // The buttons' commands.
    void chooseTendonProp();
    void runWizard();

    AiItemsListBox* getListBox() const { return m_listBox; }
    AiTendonItemWidget* getItemWidget() const { return m_itemWidget; }
    AiLabelCtrl* getPropField() const { return m_propField; }
    wxButton* getWizardButton() const { return m_wizardButton; }
    wxButton* getPropButton() const { return m_propButton; }
    wxString getTitle() const;
    const AIString& getPropName() const { return m_propName; }

private:
    AiTendon* shownTendon() const;
    // The field's text into the shown tendon.
    void takePropName();
    // Table and property name into the shown tendon, then the tendon at the index (none when outside).
    void storeAndShow(int index);
    void showTendon(AiTendon* tendon);
    bool askTendonName(AIString* name, const char* preset);
    void listChanged();
    void updateButtons();
    void updateTitle();
    void OnSize(wxSizeEvent& event);
    void OnButton(wxCommandEvent& event);

    AiRemoteWindowBase* m_owner;
    AiTendonList* m_list;
    TendonPointSelector* m_selector;
    AiItemsListBox* m_listBox;
    wxButton* m_wizardButton;
    wxButton* m_propButton;
    AIString m_propName;
    AiLabelCtrl* m_propField;
    AiTendonItemWidget* m_itemWidget;
    wxStaticBox* m_box;

    wxDECLARE_EVENT_TABLE();
};

#endif
