// "Corrective action": the shims of the joints at which the next segments meet the assembled part of a component at
// one build step, left and right of the step's segment range, with a calculation panel per side that pre-calculates
// the wedges turning the next segment so that a marker reaches its target. Everything works on a private copy of
// the component and of the markers; the component changes only on OK.
#ifndef HASTROVE_SHIMS_HR_ACTIONDIALOG_H
#define HASTROVE_SHIMS_HR_ACTIONDIALOG_H

#include <vector>

#include "ai_tedialog.h"
#include "model/hr_records.h"

class wxNotebook;
class HrvData;
class HrvShimCalcWidget;
class HrvShimSketch;
class HrvShimWidget;

// Id of the "Update" button.
const int HR_ACTION_UPDATE_ID = 0;

class HrvActionDialog : public AiTEModalSizePosDlg {
public:
    // record: the caller's size and position of this dialog (may be null). Read-only: no OK, nothing editable.
    HrvActionDialog(wxWindow* parent, HrvData* model, AComponent* component, int step, AiSizePos* record,
                    bool readOnly);
    // The pages and panels point into the working copy: they go before it.
    ~HrvActionDialog() override;

    void createControls(wxSizer* mainSizer) override;
    bool createExtraButtons(wxSizer* buttonRow) override;
    // Checks every page; on success the component takes the joint shims and the step's marker references.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    // The pages' and calculation panels' reports (no control of the dialog's own reports anything).
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void actionCommitted(int type, const AIString& name) override;
    void pushTab(const AIString& tabName) override;

    // Checks every page into its definition; one message for all that fail.
    bool acceptActions();
    // Check the pages, rebuild the working copy's previews and markers, refresh both panels.
    void update();
    // The wedges of the side's selected joint into its panel; false (with a message box) when refused.
    bool preCalculateShims(int side);
    // Pre-calculates and writes the wedges into the selected page's table.
    void applyShims(int side);
    // Rebuilds the stages of the working markers linked to the working copy; the number of invalid markers.
    int refreshMarkers();
    // The page of bridge segment s; null when s or its new segment is not a segment of the working copy.
    HrvShimWidget* createShimWidget(wxNotebook* notebook, HRShimDef* def, int s, int side);

    AComponent& workingCopy() { return m_work; }
    HRMarkerArray& workingMarkers() { return m_markers; }
    int jointCount(int side) const { return static_cast<int>(m_pages[side].size()); }
    HrvShimWidget* page(int side, int i) const;
    wxNotebook* notebook(int side) const { return m_notebooks[side]; }
    HrvShimCalcWidget* calcWidget(int side) const { return m_calc[side]; }
    HrvShimSketch* sketch() const { return m_sketch; }
    const AIString& info() const { return m_info; }
    bool hasCurrentStep() const;

private:
    void addSide(wxWindow* panel, wxSizer* sizer, int side);
    bool refuse(int side, const char* title, const AIString& text, bool invalidate);
    void setInfo(const char* text);

    HrvData* m_model;
    AComponent* m_component;
    AComponent m_work;
    HRMarkerArray m_markers;
    int m_step;
    bool m_readOnly;
    AIString m_info;
    AiSizePos m_csInfoRecord;
    wxNotebook* m_notebooks[2] = {nullptr, nullptr};
    std::vector<HrvShimWidget*> m_pages[2];
    std::vector<int> m_bridgeIndex[2];
    HrvShimCalcWidget* m_calc[2] = {nullptr, nullptr};
    HrvShimSketch* m_sketch = nullptr;
};

#endif
