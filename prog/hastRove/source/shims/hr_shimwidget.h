// One joint side of the corrective action: the page with the joint's shim table (three main shims, then the
// additional ones), its references, the check that turns the main shims into the joint's shim system, and the
// symbolic sketch that shows which joints carry shims. The page edits the dialog's working copy of the definition.
#ifndef HASTROVE_SHIMS_HR_SHIMWIDGET_H
#define HASTROVE_SHIMS_HR_SHIMWIDGET_H

#include <utility>
#include <vector>

#include "ai_diatab.h"
#include "ai_grid.h"
#include "ai_tedialog.h"
#include "dialogs/hr_sketch.h"
#include "model/hr_shims.h"

class wxButton;
class HrvData;

// Button ids of the page.
enum HRShimButton {
    HRShim_Info = 0,
    HRShim_References = 1,
    HRShim_Add = 2,
    HRShim_Cont = 3,
};

// Columns of the shim table.
enum HRShimColumn {
    HRShimCol_Ref = 0,
    HRShimCol_T = 1,
    HRShimCol_Y = 2,
    HRShimCol_Z = 3,
    HRShimCol_Count = 4,
};

// The shim table: its reference column offers the page's choices in the cell menu.
class ActionGrid : public AiGrid {
public:
    ActionGrid(wxWindow* parent, AiRemoteWindowBase* owner, int rows, const wxString& name);

    void appendCellMenuItems(wxMenu* menu) override;
    // A chosen reference is written into the clicked cell; the owner hears "KeyWord_DataChanged", since the
    // definition's shim system no longer matches the table.
    bool handleMenuCommand(wxCommandEvent& event) override;

    // (name, description) pairs; the menu shows them joined, the cell takes the name.
    std::vector<std::pair<AIString, AIString>> choices;

private:
    bool menuOnReference() const;
};

// Rows from 3 on: the computed thickness read-only on grey, the other cells light cyan.
void colourAdditionalShimRows(AiGrid* table);

class HrvShimWidget : public AiDiaTab, public AiTERemoteWindowBase {
public:
    // owner: the dialog that hears the page's changes and owns its table. csInfoRecord: the dialog's size and
    // position of the cross-section information (not owned).
    HrvShimWidget(wxWindow* notebook, AiTERemoteWindowBase* owner, const HRSegment* bridge, const HRSegment* newSeg,
                  HRShimDef* def, int side, HrvData* model, int segIndex, bool readOnly, AiSizePos* csInfoRecord);

    bool onCommand(int id) override;
    // "KeyWord_Active" updates the enabling and goes to the owner; every change then reaches it as
    // "KeyWord_DataChanged". Nothing goes to the release-test engine.
    void paramChanged(const char* name) override;

    void activate();
    void updateEnabling();
    void updateCustomInfo();
    void refreshReferenceChoices();
    void computeAdditionalShims();
    void setMainWedges(const AIString texts[3]);
    // HRShimCheck_Passed or HRShimCheck_Failed with the reason appended to message.
    int checkShimSystem(AIString& message);

    ActionGrid* table() const { return m_table; }
    HRShimJoint joint() const;
    // The table as read, in metres.
    std::vector<HRShimRow> readRows() const;
    const AIString& customInfo(int i) const { return m_info[i]; }
    HRShimDef* definition() const { return m_def; }
    int side() const { return m_side; }

private:
    void showInfo();
    void editReferences();
    void setAdditionalRowCount();
    void setContact();
    void fillTable();

    AiTERemoteWindowBase* m_owner;
    HRShimDef* m_def;
    const HRSegment* m_bridge;
    const HRSegment* m_newSeg;
    int m_side;
    HrvData* m_model;
    AIString m_info[2];
    ActionGrid* m_table = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_cont = nullptr;
    AiSizePos m_customRecord;
    AiSizePos* m_csInfoRecord;
};

// The component's segments with a triangle under every joint that carries active shims, and its legend.
class HrvShimSketch : public HrvSketch {
public:
    HrvShimSketch(wxWindow* parent, AComponent* component, int step, int minHeight = kMinHeight);

    void drawExtra(wxDC& dc) override;

    // x of the apex of joint i's triangle in the last drawing.
    int jointX(int i) const;
    // y of the apex: the bottom of the segment boxes.
    int jointY() const { return m_boxTop + m_boxHeight; }

    static const int kMinHeight = 120;

private:
    void drawTriangle(wxDC& dc, int x, int y, const wxBrush& brush);
};

#endif
