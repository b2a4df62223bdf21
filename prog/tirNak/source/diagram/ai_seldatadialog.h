// The dialog in which the user edits one selection entry of a diagram on a working copy: name, view and flash
// state, colour, the options of the entry's kind and the project data it draws (the source names, picked with
// the project's name choosers). The entry changes only when the dialog closes with OK.
#ifndef TIRNAK_DIAGRAM_AI_SELDATADIALOG_H
#define TIRNAK_DIAGRAM_AI_SELDATADIALOG_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"

class AiLabelCtrl;
class AiSelDataItem;
class TirNakProject;
class wxStaticText;

// Command ids of the dialog's buttons.
enum AiSelDataItemDialogId {
    AiSelDataItemDialog_SetX = 13737,
    AiSelDataItemDialog_SetY = 13738,
    AiSelDataItemDialog_SetZ = 13739,
    AiSelDataItemDialog_SetLabel = 13756,
    AiSelDataItemDialog_SetSource = 13764,
    AiSelDataItemDialog_Colour = 13775
};

class AiSelDataItemDialog : public AiModalDialogBase {
public:
    // The working entry is bound, not owned; dimension 1 for a 2D diagram, 2 for a 3D one.
    AiSelDataItemDialog(wxWindow* parent, AiSelDataItem* working, TirNakProject* project, int kind, int dimension,
                        bool nameEditable);

    bool acceptDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    // The colour label: background the current colour, text black on a light colour (sum above 1.5), else white.
    void updateColourButton();
    // The five line types, index = line type.
    static void addLineTypeChoice(AIStringList& list);

    wxStaticText* colourLabel() const { return m_colourLabel; }
    const double* rgb() const { return m_rgb; }
    int columnRows() const { return m_columnRows; }

private:
    wxBoxSizer* addRow(wxSizer* mainSizer, const char* title);
    void addCheck(wxSizer* row, const char* name, const char* label, int* value, const char* tip = nullptr);
    void addDouble(wxSizer* row, const char* name, const char* label, double* value, int mode, double lower,
                   double upper, int labelWidth = 70, int ctrlWidth = 70);
    void addChoice(wxSizer* row, const char* name, const char* label, AIStringList* items, int* value);
    AiLabelCtrl* addText(wxSizer* row, const char* name, AIString* text);
    wxButton* addButton(wxSizer* row, int id, const char* label, const char* tip);

    void addCommonRows(wxSizer* mainSizer);
    void addKindRows(wxSizer* mainSizer);
    void addSourceRow(wxSizer* mainSizer);
    void addTableRows(wxSizer* mainSizer);
    // The entry's private int or double of that name; null when the kind has none.
    int* privInt(const char* name) const;
    double* privDouble(const char* name) const;
    AIString* privString(const char* name) const;

    bool chooseSource();
    void chooseColumn(int index);
    void chooseColour();

    AiSelDataItem* m_working;
    int m_kind;
    TirNakProject* m_project;
    double m_rgb[3];
    unsigned char m_nameEditable;
    AiLabelCtrl* m_sourceCtrl;
    AiLabelCtrl* m_labelSourceCtrl;
    int m_columnRows;
    AiLabelCtrl* m_columnCtrls[3];
    wxStaticText* m_colourLabel;
    AIString* m_sourceString;
    AIString* m_labelSourceString;
    AIString* m_columnStrings[3];
    AIStringList m_viewStates;
    AIStringList m_lineTypes;
    AIStringList m_outlines;
    AIStringList m_crossSecModes;
};

#endif
