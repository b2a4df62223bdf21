// The editor of the project tree's root: the project settings (basis point, number formats, report contents,
// default naming, DXF option) on a working copy that reaches the project only on Accept.
#ifndef TIRNAK_EDIT_AI_EDITROOT_H
#define TIRNAK_EDIT_AI_EDITROOT_H

#include "ai_stringlist.h"
#include "edit/ai_editwindow.h"
#include "model/tn_projsetting.h"

class TirNakProject;
class wxNotebook;
class wxSizer;

class AiEditRoot : public AiEditWindow {
public:
    AiEditRoot(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // Refuses, with a message naming field and text, a basis text edited since the last load that is neither
    // blank nor a number; project and axes stay unchanged.
    bool checkStore() override;
    // The settings into the project; after a basis change every valid axis becomes outdated.
    void storeData() override;
    void onCommand(wxCommandEvent&) override {}
    void paramChanged(const char* name) override;

    // The basis fields are enabled exactly while "Apply" is checked.
    void enableBasisCtrls();

    const TNProjSetting& getWorkingCopy() const { return m_settings; }
    bool isBasisChanged() const { return m_basisChanged; }

private:
    wxWindow* createDialogsPage(wxNotebook* book);
    wxWindow* createReportPage(wxNotebook* book);
    void addAxisReportParts(wxWindow* page, wxSizer* sizer);
    wxWindow* createNamingPage(wxNotebook* book);
    wxWindow* createDxfPage(wxNotebook* book);
    // Decimal places and format of one number format.
    void addFormatRow(wxWindow* page, wxSizer* sizer, const char* decimalsName, TNNumberFormat* format);

    TirNakProject* m_project;
    TNProjSetting m_settings;
    // The basis texts as loaded: only texts edited since are checked.
    AIString m_loadedBasis[3];
    bool m_basisChanged;
    AIStringList m_formatNames;
    AIStringList m_angleNames;
    AIStringList m_castSeqNames;
    AIStringList m_segmentNames;
};

#endif
