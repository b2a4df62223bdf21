// "As-built survey": the survey sets of one build step, each a best fit of the step's Preview geometry onto
// measured control points with a weight along the stations, on notebook pages over a sketch of the weights.
// The component changes only on OK.
#ifndef HASTROVE_DIALOGS_HR_BUILDDIALOG_H
#define HASTROVE_DIALOGS_HR_BUILDDIALOG_H

#include <vector>

#include "ai_diatab.h"
#include "ai_tedialog.h"
#include "dialogs/hr_fitgrid.h"
#include "dialogs/hr_sketch.h"

class wxButton;
class wxNotebook;
class AIStringList;

// Button ids of the dialog and of its pages.
enum HRBuildButton {
    HRBuild_Resize = 1,
    HRBuild_PrefillA = 2,
    HRBuild_PrefillB = 3,
    HRBuild_FromFormer = 4,
    HRBuild_Fit = 5,
    HRBuild_DefaultLeft = 6,
    HRBuild_DefaultCentre = 7,
    HRBuild_DefaultRight = 8,
    HRBuild_JointLeft = 9,
    HRBuild_JointMid = 10,
    HRBuild_JointRight = 11,
    HRBuild_AddSet = 12,
    HRBuild_DeleteSet = 13,
};

// The sketch with the stations of the segments and the weight curves of the sets.
class HrvBuildSketch : public HrvSketch {
public:
    HrvBuildSketch(wxWindow* parent, AComponent* compo, int step);

    void drawExtra(wxDC& dc) override;

    std::vector<HRBuildSet> sets; // only Weight and the stations are read

private:
    // x of a station inside segment i's box (start exclusive, end inclusive); false when outside.
    bool stationX(double station, int& x) const;
    int m_step;
};

class HrvBuildTab : public AiDiaTab, public AiTERemoteWindowBase {
public:
    HrvBuildTab(wxWindow* notebook, AiTERemoteWindowBase* dialog, HrvData* project, AComponent* compo, int step,
                const HRBuildSet& set, const HRFitChoices& choices, bool readOnly);

    bool onCommand(int id) override;
    void paramChanged(const char* name) override;

    bool validateAndFit(bool messages);
    void prefillFromSegment(int seg);
    void prefillFromFormer();
    // 0 left, 1 centre, 2 right.
    void setDefaultStations(int where);
    // 0 St left, 1 St mid, 2 St right; true when a joint was chosen.
    bool selectJointStation(int which);
    void updateButtons();
    // The page's set for page index i; a missing fit adds "No valid fit done in Set %d" to errors.
    void collectSet(int i, AIStringList& errors);

    const HRBuildSet& set() const { return m_set; }
    FitBySegmentCPGrid* grid() const { return m_grid; }

private:
    const HRBuildStep& step() const;
    bool validSegRange() const;

    HRBuildSet m_set;
    HrvData* m_project;
    AComponent* m_compo;
    int m_step;
    bool m_readOnly;
    AiTERemoteWindowBase* m_dialog;
    FitBySegmentCPGrid* m_grid = nullptr;
    std::vector<wxButton*> m_tableButtons;
};

class HrvBuildDialog : public AiTEModalSizePosDlg {
public:
    HrvBuildDialog(wxWindow* parent, HrvData* project, AComponent* compo, int step, AiSizePos* record, bool readOnly);

    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;
    void pushTab(const AIString& tabName) override;

    void renumberPages();
    void refreshSketch();

    wxNotebook* notebook() const { return m_notebook; }
    HrvBuildTab* page(int i) const;
    HrvBuildSketch* sketch() const { return m_sketch; }
    double buildStart() const { return m_buildStart; }
    double buildEnd() const { return m_buildEnd; }

private:
    HrvBuildTab* newPage(const HRBuildSet& set);

    HrvData* m_project;
    AComponent* m_compo;
    int m_step;
    bool m_readOnly;
    HRFitChoices m_choices;
    double m_buildStart = 0.0;
    double m_buildEnd = 0.0;
    wxNotebook* m_notebook = nullptr;
    HrvBuildSketch* m_sketch = nullptr;
};

// The stations left, mid and right of a set are in order and not all one.
bool hrBuildSetStationsValid(const HRBuildSet& set);
// The first station from start on that no set covers (start when none does), or -1e300 after more than 500
// passes; the sets cover start..end when the result is not below end.
double hrBuildSetCoverage(const std::vector<HRBuildSet>& sets, double start);

#endif
