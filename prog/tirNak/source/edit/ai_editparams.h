// The editor of a Params item: the PreName line over the parameter table, on a working copy of the item's data
// that reaches the item only on Accept.
#ifndef TIRNAK_EDIT_AI_EDITPARAMS_H
#define TIRNAK_EDIT_AI_EDITPARAMS_H

#include "edit/ai_editwindow.h"
#include "model/baseitem_params.h"
#include "model/tn_numberformat.h"

class AiParamsWidget;
class TirNakProject;

class AiEditParams : public AiEditWindow {
public:
    AiEditParams(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // Stores the grid, resolves it, copies the working data into the item, recalculates the item and has every
    // open edit frame clear its results.
    void storeData() override;
    void onCommand(wxCommandEvent&) override {}
    // A change of the PreName also resets the colouring: the complete names no longer hold.
    void paramChanged(const char* name) override;

    AiParamsWidget* getWidget() const { return m_widget; }
    const BIParams& getWorkingCopy() const { return m_params; }

private:
    BIParams* itemParams() const;

    TirNakProject* m_project;
    BIParams m_params;
    TNNumberFormat m_format;
    AiParamsWidget* m_widget;
};

#endif
