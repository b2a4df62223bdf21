// The pane "As Cast Step": after a segment was cast, the surveyor enters (or imports) the measured positions of its
// control points, global points and lines, and, by the case, of the conjugate segment, the secondary bulkhead, the
// long-line bulkhead or the mould control points. The pane shows the tables of the segment's case with the planned
// positions, works on a copy of the segment and never changes the project itself: the frame takes the copy over
// when the step is accepted.
#ifndef LUMVAR_SETUP_CY_STEPSEQITEMS_H
#define LUMVAR_SETUP_CY_STEPSEQITEMS_H

#include "ai_diatab.h"
#include "ai_reportinfo.h"
#include "ai_tedialog.h"
#include "cy_cumuldata.h"
#include "cy_segstate.h"
#include "cy_stepdisplay.h"

#include <vector>

struct BridgeInfo;
class CYGlobLineStepItemsTable;
class CYGlobPosStepItemsTable;
class CYPaSeqStepItemsTableLoc;
class CYPaSeqStepItemsTableMould;
class CYPerAxisStepTable;
class CYSecBHItemsTableLoc;
class CYSecBHItemsTableMould;
class CYSeqStepItemsTable;
class CYTargLineStepItemsTable;
class OppositeBulkPos;
class OppositeBulkRot;
class wxCheckBox;
class wxGrid;
class wxStaticText;
class wxTextCtrl;

// The remembered skip choices of the step: per row of the match-cast table skipped (Data0) and Fit to link (Data1),
// per row of the conjugate table its fit mode (local input) or skipped flag (mould input).
struct StepCastTemplate {
    TTAiList<CYCastTemplate> m_castTmpl;
    TTAiList<CYBaseTemplate> m_baseTmpl;
};

// Button id of the measurement-device import.
constexpr int kCyStepSeqImportId = 6005;

class CYStepSeqItems : public AiScrolledDiaTab, public AiTERemoteWindowBase {
public:
    // Registers itself as "WinStepSeqItems" with the settings' release-test engine. castYard: the yard handed to
    // the report-information dialogs.
    CYStepSeqItems(wxWindow* parent, CYSettings* settings, CYCastYardData* castYard);
    ~CYStepSeqItems() override;

    // Fills the pane for the segment of an as-cast step (also for a correction of an accepted one). Without bridge,
    // without segments in the bridge or without segment only "Invalid Bridge!!" shows and every table stays empty.
    void prepareStep(BridgeInfo* bridge, FinSegment* segment, const StepCastTemplate& projectTemplate);
    // Forgets the segment and empties the tables that an accept reads.
    void reset();

    // The report-information buttons; false for any other id.
    bool onCommand(int id) override;

    // ---- skip states as the tables show them ----
    // Per row of the match-cast table: a skipped point greys and locks its measured cells and Fit to; a point
    // fitted to the joint or the bulkhead colours and locks its measured cells.
    void showCpRowStates();
    // Each skip cell of a per-axis table greys and locks its measured cell, or frees it.
    static void showPerAxisSkips(CYPerAxisStepTable* table);
    // The skip cell of each row greys and locks the three measured cells from firstMeas on, or frees them.
    static void showPerPointSkips(wxGrid* grid, int skipCol, int firstMeas);

    // ---- what the pane holds (for the frame, the commands and the tests) ----
    enum Section {
        Section_FixedBeh = 0,
        Section_OppBulk,
        Section_SecBHCps,
        Section_LongLineBH,
        Section_MouldCps,
        Section_GlobPoints,
        Section_GlobLines,
        Section_TargLines,
        Section_Conjugate,
        Section_Count
    };
    wxWindow* section(Section which) const { return m_sections[which]; }
    bool isSectionShown(Section which) const;

    BridgeInfo* bridge() const { return m_bridge; }
    FinSegment* segment() const { return m_segment; }
    const FinSegTrunc& work() const { return m_work; }
    FinSegTrunc& work() { return m_work; }
    const StepCastTemplate& skipTemplate() const { return m_skipTemplate; }
    const CYJointList& cpRows() const { return m_cpRows; }
    const std::vector<CpPosPreSeg*>& conjRows() const { return m_conjRows; }
    bool castUp() const { return m_castUp != 0; }
    int stateAtPrepare() const { return m_stateAtPrepare; }
    bool inMould() const { return m_inMould; }
    bool longLine() const { return m_longLine; }
    const AIString& mouldText() const { return m_mouldText; }
    const AIString& secBHName() const { return m_secBHName; }
    const CPLocSystem3D& measSysPre() const { return m_measSysPre; }
    const CPLocSystem3D& measSysPost() const { return m_measSysPost; }
    const CPLocSystem3D& mouldSys() const { return m_mouldSys; }
    const CPLocSystem3D& mouldSysPost() const { return m_mouldSysPost; }
    const ReportInfo& reportInfo() const { return m_reportInfo; }

    wxTextCtrl* infoText() const { return m_infoText; }
    wxStaticText* conjNote() const { return m_conjNote; }
    wxCheckBox* pastGapCheck() const { return m_pastGapCheck; }
    OppositeBulkPos* oppBulkPos() const { return m_oppBulkPos; }
    OppositeBulkRot* oppBulkRot() const { return m_oppBulkRot; }
    CYSeqStepItemsTable* cpTable() const { return m_cpTable; }
    CYGlobPosStepItemsTable* globPosTable() const { return m_globPosTable; }
    CYGlobLineStepItemsTable* globLineTable() const { return m_globLineTable; }
    CYTargLineStepItemsTable* targLineTable() const { return m_targLineTable; }
    CYPaSeqStepItemsTableLoc* conjLocTable() const { return m_conjLocTable; }
    CYPaSeqStepItemsTableMould* conjMouldTable() const { return m_conjMouldTable; }
    CYSecBHItemsTableLoc* secBHLocTable() const { return m_secBHLocTable; }
    CYSecBHItemsTableMould* secBHMouldTable() const { return m_secBHMouldTable; }
    CYSecBHItemsTableMould* llBHTable() const { return m_llBHTable; }
    CYSecBHItemsTableMould* mouldCpTable() const { return m_mouldCpTable; }

private:
    void buildLayout();
    wxWindow* addSection(wxSizer* sizer, Section which, int proportion, const wxString& title);
    void showSection(Section which, bool show);
    const CYCastYardData* yard() const;
    // Tables and row lists emptied: nothing may point into the working copy it is about to replace.
    void emptyTables();
    void resolveMould();
    void appendSegmentInfo(AIString& info) const;
    void appendPrecamberInfo(AIString& info) const;
    void showAlignmentTexts();

    // ---- filling the tables from the working copy ----
    bool isCorrection() const { return m_work.m_state >= FinSegState_AsCast; }
    bool preparedAsCast() const { return m_stateAtPrepare == FinSegState_AsCast; }
    AIString numberText(double value) const;
    void writePoint(wxGrid* grid, int row, int col, const AiPoint3D& metres) const;
    void writeAxes(wxGrid* grid, int row, const int cols[3], const AiPoint3D& metres, int fitMode) const;
    void fillOppositeBulkhead();
    void fillSecBHTables();
    void fillLongLineBHTable();
    void fillMouldCpTable();
    void fillCpTable();
    void fillGlobPosTable();
    void fillGlobLineTable();
    void fillTargLineTable();
    void fillConjTables();

    StepCastTemplate m_skipTemplate;
    BridgeInfo* m_bridge = nullptr;
    FinSegment* m_segment = nullptr;
    FinSegTrunc m_work;
    CYSettings* m_settings;
    CYCastYardData* m_castYard;
    int m_castUp = 0;
    int m_stateAtPrepare = 0;
    CYJointList m_cpRows;
    std::vector<CpPosPreSeg*> m_conjRows;
    AIString m_mouldText;
    AIString m_secBHName;
    bool m_inMould = false;
    bool m_longLine = false;
    CPLocSystem3D m_measSysPre;
    CPLocSystem3D m_measSysPost;
    CPLocSystem3D m_mouldSys;
    CPLocSystem3D m_mouldSysPost;
    CYStepDisplay m_display;

    OppositeBulkPos* m_oppBulkPos = nullptr;
    OppositeBulkRot* m_oppBulkRot = nullptr;
    CYSeqStepItemsTable* m_cpTable = nullptr;
    CYGlobPosStepItemsTable* m_globPosTable = nullptr;
    CYGlobLineStepItemsTable* m_globLineTable = nullptr;
    CYTargLineStepItemsTable* m_targLineTable = nullptr;
    CYPaSeqStepItemsTableLoc* m_conjLocTable = nullptr;
    CYPaSeqStepItemsTableMould* m_conjMouldTable = nullptr;
    CYSecBHItemsTableLoc* m_secBHLocTable = nullptr;
    CYSecBHItemsTableMould* m_secBHMouldTable = nullptr;
    CYSecBHItemsTableMould* m_llBHTable = nullptr;
    CYSecBHItemsTableMould* m_mouldCpTable = nullptr;
    wxTextCtrl* m_infoText = nullptr;
    wxWindow* m_sections[Section_Count] = {};
    wxStaticText* m_conjNote = nullptr;
    wxCheckBox* m_pastGapCheck = nullptr;
    wxSizer* m_skipRow = nullptr;
    ReportInfo m_reportInfo;
};

#endif
