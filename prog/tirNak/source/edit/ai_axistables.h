// The formula tables of the axis editor: one class per kind of axis row (IP knees, plan elements, elevation,
// 3D polygon, station points, nodes of a station-dependent parameter, side plan and elevation offsets of a
// secondary axis). The row tables share one implementation driven by a table of column rules; each class only
// says where its rows live and how they resolve.
#ifndef TIRNAK_EDIT_AI_AXISTABLES_H
#define TIRNAK_EDIT_AI_AXISTABLES_H

#include "edit/ai_formulawidget.h"

#include <wx/arrstr.h>

class AIString;
class AxStaParam;
class BIAxis;
class BIAxisPlanKnees;
class BIAxisPolygon;
class BIAxisShearPlan;
class BIAxisSidePlan;
class KEElems;
class TNFormula;
class TNParamTable;
#include "model/ai_value.h"

// Cells of end rows that do not apply.
extern const wxColour kAiAxisGrey;

enum AiAxisColumnKind { AiAxisCol_Name, AiAxisCol_Formula, AiAxisCol_Choice, AiAxisCol_Values };

struct AiAxisColumn {
    const char* header;
    int width; // before scaling
    int kind;  // AiAxisColumnKind
    int index; // formula or choice number within the row
};

// A choice list; the first name is the default of new rows and the name shown for an index outside the list.
struct AiAxisChoiceList {
    const char* const* names;
    int count;
};

struct AiAxisTableRules {
    const char* className;
    const char* gridName;
    const AiAxisColumn* columns;
    int columnCount;
    const AiAxisChoiceList* choices; // by choice number
    int choiceCount;
    int formulaCount;
    int pasteColumns;
    int endRowFormulas; // formulas evaluated in the first and the last row; -1: all of them
    int greyFirst;      // columns grey in the end rows, -1: none
    int greyLast;
    bool greyFirstRowOnly; // only the first row has grey cells
    bool scaleWidths;
};

// The shared part of the row tables.
class AiAxisTableWidget : public AiFormulaWidget {
public:
    void loadGrid() override;
    void initRows(int first, int last) override;
    int pasteColumnCount() override { return m_rules.pasteColumns; }
    // Every row rebuilt from the grid. A choice cell still showing the name of the row's stored index keeps that
    // index; a table without a name column keeps the node names of the rows at the same place.
    void storeGrid() override;
    // One error with the class's own line when the local values are not valid.
    int resolveAndLogErrors(AIStringList* errors) override;
    void colourResults() override;
    // A pasted choice cell must be blank or one of its names.
    bool checkPastedTable(const AiClipTable& table) override;
    void completePastedRows(int rows) override;

    const AiAxisTableRules& rules() const { return m_rules; }
    // The name a stored choice index shows as.
    const char* choiceName(int choice, int index) const;
    // The index of the text in the list; -1 when it is none of its names.
    int choiceIndex(int choice, const wxString& text) const;

protected:
    AiAxisTableWidget(wxWindow* parent, AiRemoteWindowBase* owner, const AiAxisTableRules& rules, BIAxis* axis,
                      const TNNumberFormat* format);

    // The rows of the data; the detail tables may have none.
    virtual bool hasData() const { return true; }
    virtual int dataRows() const = 0;
    // Replaces every row by an empty one.
    virtual void resetRows(int count) = 0;
    virtual AIString* rowName(int row) = 0;
    virtual TNFormula* rowFormula(int row, int formula) = 0;
    virtual int* rowChoice(int row, int choice) { return nullptr; }
    virtual int resolveData(TNValueTree* values, AIStringList* errors) = 0;

    BIAxis* m_axis;

private:
    int columnOf(int kind, int index) const;

    const AiAxisTableRules& m_rules;
};

class AiAxisPlanViewKEKneesWidget : public AiAxisTableWidget {
public:
    AiAxisPlanViewKEKneesWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxisPlanKnees* knees, BIAxis* axis,
                                const TNNumberFormat* format);

protected:
    int dataRows() const override;
    void resetRows(int count) override;
    AIString* rowName(int row) override;
    TNFormula* rowFormula(int row, int formula) override;
    int* rowChoice(int row, int choice) override;
    int resolveData(TNValueTree* values, AIStringList* errors) override;

private:
    BIAxisPlanKnees* m_knees;
};

class AiAxisPlanViewElemsWidget : public AiAxisTableWidget {
public:
    AiAxisPlanViewElemsWidget(wxWindow* parent, AiRemoteWindowBase* owner, KEElems* elems, BIAxis* axis,
                              const TNNumberFormat* format);

protected:
    int dataRows() const override;
    void resetRows(int count) override;
    AIString* rowName(int row) override;
    TNFormula* rowFormula(int row, int formula) override;
    int* rowChoice(int row, int choice) override;
    int resolveData(TNValueTree* values, AIStringList* errors) override;

private:
    KEElems* m_elems;
};

class AiAxisShearPlanWidget : public AiAxisTableWidget {
public:
    AiAxisShearPlanWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxisShearPlan* plan, BIAxis* axis,
                          const TNNumberFormat* format);

protected:
    AiAxisShearPlanWidget(wxWindow* parent, AiRemoteWindowBase* owner, const AiAxisTableRules& rules,
                          BIAxisShearPlan* plan, BIAxis* axis, const TNNumberFormat* format);
    bool hasData() const override { return m_plan != nullptr; }
    int dataRows() const override;
    void resetRows(int count) override;
    AIString* rowName(int row) override;
    TNFormula* rowFormula(int row, int formula) override;
    int* rowChoice(int row, int choice) override;
    int resolveData(TNValueTree* values, AIStringList* errors) override;

    BIAxisShearPlan* m_plan;
};

class AiAxisPolygonWidget : public AiAxisTableWidget {
public:
    AiAxisPolygonWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxisPolygon* polygon, BIAxis* axis,
                        const TNNumberFormat* format);

protected:
    int dataRows() const override;
    void resetRows(int count) override;
    AIString* rowName(int row) override;
    TNFormula* rowFormula(int row, int formula) override;
    int resolveData(TNValueTree* values, AIStringList* errors) override;

private:
    BIAxisPolygon* m_polygon;
};

// Nodes of the station-dependent parameter `m_param` (null: empty and disabled).
class AiAxisParamsItemWidget : public AiAxisTableWidget {
public:
    AiAxisParamsItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxis* axis, const TNNumberFormat* format);

    AxStaParam* m_param;

protected:
    bool hasData() const override { return m_param != nullptr; }
    int dataRows() const override;
    void resetRows(int count) override;
    AIString* rowName(int) override { return nullptr; }
    TNFormula* rowFormula(int row, int formula) override;
    int* rowChoice(int row, int choice) override;
    int resolveData(TNValueTree* values, AIStringList* errors) override;
};

// The side plan of a secondary axis.
class AiAxisSidePlanItemWidget : public AiAxisTableWidget {
public:
    AiAxisSidePlanItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxis* axis, const TNNumberFormat* format);
    // The plan (or null) is shown and loaded.
    void setPlan(BIAxisSidePlan* plan);
    BIAxisSidePlan* getPlan() const { return m_plan; }

protected:
    bool hasData() const override { return m_plan != nullptr; }
    int dataRows() const override;
    void resetRows(int count) override;
    AIString* rowName(int row) override;
    TNFormula* rowFormula(int row, int formula) override;
    int* rowChoice(int row, int choice) override;
    int resolveData(TNValueTree* values, AIStringList* errors) override;

private:
    BIAxisSidePlan* m_plan;
};

// The elevation offsets of a secondary axis: data by assignment of `m_plan`, then loadGrid.
class AiAxisSideItemWidget : public AiAxisShearPlanWidget {
public:
    AiAxisSideItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxis* axis, const TNNumberFormat* format);
    using AiAxisShearPlanWidget::m_plan;
};

// Named station points: name and formula; the value column shows the result.
class AiAxisStationPosWidget : public AiFormulaWidget {
public:
    AiAxisStationPosWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table, BIAxis* axis,
                           const TNNumberFormat* format);

    void loadGrid() override;
    void initRows(int, int) override {}
    int pasteColumnCount() override { return 2; }
    // A row keeps the comment of the old row of its name, which the grid does not show.
    void storeGrid() override;
    int resolveAndLogErrors(AIStringList* errors) override;
    void colourResults() override;

private:
    TNParamTable* m_table;
    BIAxis* m_axis;
};

#endif
