// The four modal dialogs of minTorp's main window: input files, item columns, item filters and the evaluation.
// Each copies the document's values into its controls and writes them back only on OK.
#ifndef MINTORP_MT_DIALOGS_H
#define MINTORP_MT_DIALOGS_H

#include "ai_modaldialog.h"
#include "mt_evaldoc.h"

class AiGrid;

// minTorp's column heading: the text on the highlight background, the size also the minimum, no tooltip.
wxWindow* createAiBottomLabelSized(wxWindow* dialog, const wxString& text, const wxSize& size);

class InputFilesDialog : public AiModalSizePosDialog {
public:
    InputFilesDialog(wxWindow* parent, AIStringList* inputFiles, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    bool createExtraButtons(wxSizer* buttonRow) override;
    void onOtherButton(wxCommandEvent& event) override;
    bool acceptDialog() override;

    // "Add File" after the file was chosen: checks it and appends a row; false when nothing was added.
    bool addFile(const wxString& path);
    AiGrid* grid() const { return m_grid; }

private:
    AIStringList* m_inputFiles;
    AiGrid* m_grid = nullptr;
};

class ItemColumnsDialog : public AiModalSizePosDialog {
public:
    ItemColumnsDialog(wxWindow* parent, EvalDocument* document, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;

private:
    EvalDocument* m_document;
    int m_flags[kItemTextCount] = {};
};

class ItemFilterDialog : public AiModalSizePosDialog {
public:
    // templates: the frame's five texts shown for copying; written back on OK.
    ItemFilterDialog(wxWindow* parent, EvalDocument* document, AIString* templates, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    bool acceptDialog() override;

private:
    AIString m_select[kTextFilterCount];
    AIString m_exclude[kTextFilterCount];
    AIString m_lowText[kValueFilterCount];
    AIString m_highText[kValueFilterCount];
    AIString m_templates[kTextFilterCount];
    EvalDocument* m_document;
    AIString* m_frameTemplates;
    int m_types[kValueFilterCount] = {};
    int m_exclusions[kValueFilterCount] = {};
    double m_low[kValueFilterCount] = {};
    double m_high[kValueFilterCount] = {};
};

class EvaluateDialog : public AiModalSizePosDialog {
public:
    // templateText: the frame's, which "E.g." changes in place (it outlives a Cancel).
    EvaluateDialog(wxWindow* parent, EvalDocument* document, AIString* templateText, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    bool acceptDialog() override;

private:
    AIString m_select;
    AIString m_exclude;
    EvalDocument* m_document;
    AIString* m_template;
    int m_quantity = EvalQuantity_MatchSegSettingError;
};

#endif
