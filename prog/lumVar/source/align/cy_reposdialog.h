// "Re-Position Component": target positions for at least three control points of a cast component (typed, or the
// points' updated casting curve), a rigid displacement of the component fitted to them in the local coordinates of
// its base system, and that displacement handed back on OK. The dialog writes nothing into the model.
#ifndef LUMVAR_ALIGN_CY_REPOSDIALOG_H
#define LUMVAR_ALIGN_CY_REPOSDIALOG_H

#include "ai_grid.h"
#include "ai_tedialog.h"
#include "model/cy_component.h"

#include <vector>

class CYSettings;

// A control point the table offers. The segment is named by its tag ("Seg%02d_" and name) when another segment of
// the component has the same name, so that each name answers for one segment.
struct ReposCandidate {
    AIString m_segName;
    AIString m_cpName;
    AiPoint3D m_asCast;          // global, metres
    AiPoint3D m_asCastPrecamber; // the same plus the segment's precamber there
    const FinSegment* m_segment = nullptr;
    const ControlPoint3D* m_cp = nullptr;
};

enum ReposCol {
    ReposCol_Seg = 0,
    ReposCol_Cp = 1,
    ReposCol_AsCast = 2,
    ReposCol_Meas = 5,
    ReposCol_Fit = 8,
    ReposCol_Err = 11,
    ReposCol_ErrXYZ = 12,
    ReposCol_Count = 15,
};

// "ReposGrid": Seg, Cp, as cast, measured, fitted and error coordinates in the project's unit.
class ReposGrid : public AiGrid {
public:
    ReposGrid(wxWindow* parent, AiRemoteWindowBase* owner, const ComponentSegList& component,
              const CYSettings* settings);

    // The as-cast cells of the row (-1 or a row outside the table: all rows) from the candidate its Seg and Cp
    // name; emptied without one.
    void refreshAsCast(int row);
    // One row per candidate with its names and as-cast position; other cells of existing rows keep their texts.
    void presetAllPoints(const std::vector<ReposCandidate>& candidates);
    // The measured cells of every row whose Seg and Cp name a control point: its updated casting curve.
    void presetUccTargets();

    // The first candidate of the row's Seg and Cp cells, null when none.
    const ReposCandidate* candidateOf(int row) const;
    // The exact as-cast position of the row's candidate (with precamber when ticked); false without one.
    bool exactAsCast(int row, AiPoint3D& out) const;
    // The exact target while the measured cells still hold what "UCC" wrote; false once typed over.
    bool exactUccTarget(int row, AiPoint3D& out) const;

    const std::vector<ReposCandidate>& candidates() const { return m_candidates; }
    const AIStringList& menuTexts() const { return m_menuTexts; }
    int* precamberFlag() { return &m_precamber; }

    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

private:
    bool uccTarget(const ReposCandidate& candidate, AiPoint3D& out) const;

    int m_precamber = 0;
    const CYSettings* m_settings;
    ComponentSegList m_component;
    std::vector<ReposCandidate> m_candidates;
    AIStringList m_menuTexts;
};

class ReposDialog : public AiTEModalSizePosDlg {
public:
    ReposDialog(wxWindow* parent, GuiRelTestEngIFA* engine, ComponentSegList component, const CPLocSystem3D& baseSystem,
                CYSettings* settings, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    // 0 "Resize", 1 "All", 2 "UCC", 3 "Fit".
    void onOtherButton(wxCommandEvent& event) override;
    // Refused (the dialog stays open) until a fit succeeded with nothing changed since.
    bool acceptDialog() override { return onOk(); }
    bool onOk();
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;

    // Fits the displacement to the rows; the report (or the reason for failing) is appended to text. On false the
    // displacement of an earlier fit stays.
    bool conductFit(AIString& text);

    // In the base system's local coordinates: a base-local point moved by the component.
    const CPLocSystem3D& displacement() const { return m_displacement; }
    bool fitValid() const { return m_fitValid; }
    ReposGrid* grid() const { return m_grid; }

private:
    CYSettings* m_settings;
    ComponentSegList m_component;
    ReposGrid* m_grid = nullptr;
    CPLocSystem3D m_displacement;
    CPLocSystem3D m_baseSystem;
    bool m_fitValid = false;
};

#endif
