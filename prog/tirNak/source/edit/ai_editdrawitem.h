// The editor of a draw item: a form built from its parameter table (a real, whole-number or check field per known
// parameter name, a line for any other), and the tabular edit of all parameters as formulas.
#ifndef TIRNAK_EDIT_AI_EDITDRAWITEM_H
#define TIRNAK_EDIT_AI_EDITDRAWITEM_H

#include "ai_modaldialog.h"
#include "edit/ai_editwindow.h"
#include "model/baseitem_drawitem.h"
#include "model/tn_numberformat.h"

#include <vector>

class AiParamsGeneralWidget;
class TirNakProject;

enum AiEditDrawItemId { AiEditDrawItem_Tabular = 13737 };

// Field kinds of the form's parameters.
enum AiDrawParamField { AiDrawParamField_None = -1, AiDrawParamField_Real = 0, AiDrawParamField_Int = 1 };

// The parameters of a draw item as formulas in a table that resolves but adds no rows.
class AiParamsGeneralDialog : public AiModalDialogBase {
public:
    AiParamsGeneralDialog(wxWindow* parent, const wxString& title, TNParamTable* table, TirNakParamTrees* projectValues,
                          TirNakParamTrees* localValues, const TNNumberFormat* format);
    void createControls(wxSizer* mainSizer) override;
    // Grid into the table, resolved; errors are shown in the table, the dialog still accepts.
    bool acceptDialog() override;
    AiParamsGeneralWidget* getWidget() const { return m_widget; }

private:
    TNParamTable* m_table;
    TirNakParamTrees* m_projectValues;
    TirNakParamTrees* m_localValues;
    const TNNumberFormat* m_format;
    AiParamsGeneralWidget* m_widget;
};

class AiEditDrawItem : public AiEditWindow {
public:
    AiEditDrawItem(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    // Texts and values from the item when its table has the form's length; resolved; fields reloaded.
    void loadData() override;
    // Refuses (with a message naming the item and both counts) when the item's table no longer has the form's
    // length: nothing could be stored.
    bool checkStore() override;
    void storeData() override;
    void onCommand(wxCommandEvent& event) override;

    // The formula text of every parameter whose field changed since the form was last loaded becomes its value:
    // whole numbers "%d", reals the shortest text that reads back as the same double. Formulas of untouched
    // fields stay as they were typed.
    void valuesToTexts();
    // The int of every whole-number and check field from its parameter's value, cut to a whole number.
    void valuesToInts();

    int getType() const { return m_type; }
    const BIDrawItem& getWorkingCopy() const { return m_copy; }
    BIDrawItem& workingCopy() { return m_copy; }
    int getFieldKind(int index) const { return m_fieldKinds[index]; }
    int getFieldInt(int index) const { return m_ints[index]; }

private:
    BIDrawItem* itemDrawItem() const;
    void buildForm(wxSizer* sizer);
    // Item texts and values into the copy when both tables have the same, non-zero length.
    void copyFromItem();
    // Resolution, ints, controls, the loaded state and the frame unchanged.
    void resolveAndShow();
    void rememberLoaded();
    bool fieldChanged(int index) const;

    TirNakProject* m_project;
    int m_type;
    AIString m_typeName;
    BIDrawItem m_copy;
    std::vector<int> m_fieldKinds;
    std::vector<int> m_ints;
    std::vector<double> m_loadedValues;
    std::vector<int> m_loadedInts;
    TNNumberFormat m_format;
};

#endif
