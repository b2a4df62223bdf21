// The two formula tables of the cross-section editor's "General" page: the section points (name, reference,
// three formulas, five flags) and the auxiliary lines (name, type, two names, two formulas). The points grid
// offers a menu on the reference column that sets a point or the intercept of two aux lines.
#ifndef TIRNAK_EDIT_AI_CONPOINTTABLES_H
#define TIRNAK_EDIT_AI_CONPOINTTABLES_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "edit/ai_formulawidget.h"

class TNConPoints;
class TirNakParamTrees;

// Context-menu ids of the points grid.
enum AiConPointMenuId { AiConPoint_ClearRef = 6011, AiConPoint_SetNode = 6012, AiConPoint_SetIntercept = 6013 };

class AiConPointFormulaGrid : public AiFormulaGrid {
public:
    AiConPointFormulaGrid(AiFormulaWidget* widget, AiRemoteWindowBase* owner, int id, int rows, int cols,
                          const wxString& name, TNConPoints* points);

    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

    TNConPoints* m_conPoints; // not owned

private:
    bool isReferenceCell() const;
    void setNode(const wxString& current);
    void setIntercept(const wxString& current);
};

// The grid factory of the points table; the argument is the control points.
AiFormulaGrid* createConPointFormulaGrid(AiFormulaWidget* widget, AiRemoteWindowBase* owner, int id, int rows, int cols,
                                         const wxString& name, void* argument);

class AiConPointNodeWidget : public AiFormulaWidget {
public:
    AiConPointNodeWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNConPoints* points, TirNakParamTrees* values,
                         const TNNumberFormat* format);

    void loadGrid() override;
    void initRows(int first, int last) override {}
    int resolveAndLogErrors(AIStringList* errors) override;
    int pasteColumnCount() override { return 9; }
    void storeGrid() override;
    void colourResults() override;

    TNConPoints* m_conPoints;
    TirNakParamTrees* m_values;
};

class AiConPointLineWidget : public AiFormulaWidget {
public:
    AiConPointLineWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNConPoints* points, TirNakParamTrees* values,
                         const TNNumberFormat* format);

    void loadGrid() override;
    void initRows(int first, int last) override;
    int resolveAndLogErrors(AIStringList* errors) override;
    int pasteColumnCount() override { return 6; }
    void storeGrid() override;
    void colourResults() override;

    TNConPoints* m_conPoints;
    TirNakParamTrees* m_values;
};

// Two different aux lines out of the candidates; the two names hold the preset and receive the choice.
class AiSeletcInterceptLinesDialog : public AiModalDialogBase {
public:
    AiSeletcInterceptLinesDialog(wxWindow* parent, const wxString& title, int buttons);

    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;

    AIStringList m_lines;
    AIString* m_names; // two names, not owned
};

#endif
