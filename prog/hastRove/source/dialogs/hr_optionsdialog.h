// Two small settings dialogs: the project's number settings ("Options": decimals and the unit of shown lengths)
// and the choices of the default diagram, one drop-down per item the caller prepares.
#ifndef HASTROVE_DIALOGS_HR_OPTIONSDIALOG_H
#define HASTROVE_DIALOGS_HR_OPTIONSDIALOG_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "ai_tedialog.h"

class HRSettings;

// Most decimals the tables show.
const int kHRMaxDecimals = 16;

class HROptionsDialog : public AiTEModalSizePosDlg {
public:
    HROptionsDialog(wxWindow* parent, HRSettings* settings, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    // NumberOfDigits and TypeOfUnits from the controls; stored coordinates are not converted.
    bool acceptDialog() override;

private:
    HRSettings* m_settings;
    int m_digits;
    int m_units;
};

// One drop-down of the default-diagram dialog; the caller owns the records and reads Chosen after OK.
struct HRDefDiagramItem {
    AIStringList Choices;
    AIString Chosen;
    AIString Label;
    AIString ToolTip;
};

class DefDiagramDialog : public AiModalSizePosDialog {
public:
    DefDiagramDialog(wxWindow* parent, AiSizePos* record, HRDefDiagramItem* items, int count);

    // A labelled drop-down "Item<i>" per item, bound to its Chosen text; a Chosen text that names no choice takes the
    // first choice, which the drop-down shows.
    void createControls(wxSizer* mainSizer) override;

private:
    HRDefDiagramItem* m_items;
    int m_count;
};

#endif
