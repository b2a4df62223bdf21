// The editor of a segments item: the type's settings and formulas over a working copy of the item's data, and for
// precast and in-situ segments the sub-segments below. The segment type is fixed when the editor is built and
// decides the layout.
#ifndef TIRNAK_EDIT_AI_EDITSEGMENTS_H
#define TIRNAK_EDIT_AI_EDITSEGMENTS_H

#include "bridge/bisegments.h"
#include "edit/ai_editwindow.h"

class AiFormulaDoubleWidget;
class AiSegmentsWidget;
class TirNakProject;
class wxSizer;

enum AiEditSegmentsId { AiEditSegments_Resolve = 13736, AiEditSegments_SetWetJointCS = 13737 };

// The formula fields, each bound to one formula of the working copy; a field the type does not show is null.
enum AiEditSegmentsField {
    AiSegField_DefCP = 0,
    AiSegField_DefSP,
    AiSegField_Length,
    AiSegField_XpZOffset,
    AiSegField_RpYOffset,
    AiSegField_RpZOffset,
    AiSegField_BulkHeadStart,
    AiSegField_BulkHeadEnd,
    AiSegField_JointElevStart,
    AiSegField_JointElevEnd,
    AiSegField_JointPlanStart,
    AiSegField_JointPlanEnd,
    AiSegField_Count
};

class AiEditSegments : public AiEditWindow {
public:
    AiEditSegments(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // Resolves everything, then the working copy goes into the item, which is recalculated.
    void storeData() override;
    void clearResults() override;
    void onCommand(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    // Types 0 and 1: the current sub-segment stored, synchronised with the cross sections, every formula
    // resolved, the fields and grids showing the results. Types 2 and 3: the fields resolve their own formulas.
    void resolveAll();

    int getSegmentType() const { return m_segmentType; }
    const BISegments& getWorkingCopy() const { return m_segments; }
    AiSegmentsWidget* getSegmentsWidget() const { return m_subSegs; }
    AiFormulaDoubleWidget* getField(int field) const { return m_fields[field]; }
    bool bulkheadRowShown(int face) const;

private:
    BISegments* itemSegments() const;
    void buildJointBlock(wxSizer* sizer);
    void buildTypeBlock(wxSizer* sizer);
    AiFormulaDoubleWidget* addField(wxWindow* parent, wxSizer* sizer, int field, TNFormula* formula, const char* label,
                                    int labelWidth);
    // Fills the controls from the working copy; the frame unchanged.
    void showData();
    void updateResults(std::initializer_list<int> fields);
    void showBulkheadRows();
    void enableAirGapRP();

    TirNakProject* m_project;
    int m_segmentType;
    AIString m_typeText;
    AiSegmentsWidget* m_subSegs;
    BISegments m_segments;
    AiFormulaDoubleWidget* m_fields[AiSegField_Count];
    wxSizer* m_bulkheadRows[2];
};

#endif
