// The pane "As Cast Step": after a segment was cast, the surveyor enters (or imports) the measured positions of its
// control points, global points and lines, and, by the case, of the conjugate segment, the secondary bulkhead, the
// long-line bulkhead or the mould control points. The pane shows the tables of the segment's case with the planned
// positions, works on a copy of the segment and never changes the project itself: the frame takes the copy over
// when the step is accepted.
#ifndef LUMVAR_SETUP_CY_STEPSEQITEMS_H
#define LUMVAR_SETUP_CY_STEPSEQITEMS_H

#include "ai_diatab.h"
#include "ai_tedialog.h"
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"
#include "setup/cy_stepdisplay.h"
#include "shared/ai_reportinfo.h"

#include <map>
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

// Button ids of the pane's commands.
enum CYStepSeqCommand {
    kCyStepSeqSetIdealId = 6000,
    kCyStepSeqSaveTemplateId = 6001,
    kCyStepSeqApplyTemplateId = 6002,
    kCyStepSeqClearSkipId = 6003,
    kCyStepSeqCastSegMouldsId = 6004, // "CC", release tests only
    kCyStepSeqImportId = 6005,
};

struct CYCastReport;
struct CYGenSegData;
struct CYMould;
struct CpPrePost;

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

    // The pane's buttons (6000-6005) and the report-information buttons; false for any other id.
    bool onCommand(int id) override;

    // ---- commands ----
    // The measured cells of every table get the planned texts (Absolute input) or "0.0" (Offset input);
    // the opposite bulkhead's angles "0.0" in both.
    void setIdeal();
    // Asks for the device file and imports it; a file the reader refuses is reported and nothing changes.
    void importMeasDevice();
    // Device points into the measured cells of the rows whose prefixed names they carry (texts as they stand).
    void importMeasPoints(const CYMeasPointList& points);
    // The skip and Fit to states of the match-cast table and the skips of the conjugate table in use, into
    // m_skipTemplate only.
    void saveSkipTemplate();
    // m_skipTemplate onto the match-cast and conjugate tables; a Fit to the row's point does not offer is "none".
    void applySkipTemplate();
    // As applying an empty template.
    void clearSkipState();
    // Release tests: measured values from a mould that models this segment as already cast.
    void useCastSegmentMoulds();

    // ---- acceptance ----
    // Checks the tables, re-fits the mould's bulkhead from its measured points and writes the measured positions
    // into the working copy; the report gets its tables, systems, fit items and report information. True also
    // without a segment (nothing done). False after a message (invalid numbers, failed fit: the working copy is
    // not changed by invalid numbers) or, silently, when the segment's mould is gone.
    bool onOkInputData(CYCastReport& report);
    // One control point per fit item (name, ideal, real, fit type 0, not at the joint); nothing for null.
    static void addFitItemsToReportPart(CYGenSegData* part, const TTAiList<CpPrePost>& items);

    // ---- grid notifications ----
    void gridChanged(const char* gridName) override;
    void gridCheckCellToggled(const char* gridName, int row, int col, bool state) override;
    void gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) override;

    // ---- skip states as the tables show them ----
    // Per row of the match-cast table: a skipped point greys and locks its measured cells and Fit to; a point
    // fitted to the joint or the bulkhead colours and locks its measured cells.
    void showCpRowStates();
    // One row by the given skip state (a toggle is told before the cell holds its new text).
    void showCpRowState(int row, bool skipped);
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
    // The layout, top to bottom: the information text, units, mould and report rows and the cross-fall results;
    // the sections; the row of skip commands.
    void buildLayout();
    void buildHeadRows(wxSizer* sizer);
    void buildFixedSection(wxSizer* sizer);
    void buildOppositeBulkSection(wxSizer* sizer);
    void buildBulkheadSections(wxSizer* sizer);
    void buildMatchCastSection(wxSizer* sizer);
    void buildConjugateSection(wxSizer* sizer);
    void buildSkipControls(wxSizer* row);
    void fillFromCastSegmentMould(const CYMould& mould);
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
    void writePoint(wxGrid* grid, int row, int col, const AiPoint3D& metres);
    void writeAxes(wxGrid* grid, int row, const int cols[3], const AiPoint3D& metres, int fitMode);
    // Alfa, Beta, Gamma of the opposite bulkhead, degrees with the project's decimals.
    void writeOppBulkAngles(const AiPoint3D& degrees);
    void fillOppositeBulkhead();
    void fillSecBHTables();
    void fillLongLineBHTable();
    void fillMouldCpTable();
    void fillCpTable();
    void fillGlobPosTable();
    void fillGlobLineTable();
    void fillTargLineTable();
    void fillConjTables();

    // ---- exact values behind the texts the pane wrote ----
    // A cell still holding the text the pane wrote reads as the value it was written from, so that an unedited
    // re-accept never moves a point by the rounding of NumberOfDigits.
    void setExactCell(wxGrid* grid, int row, int col, const AIString& text, double value);
    void forgetExactCells(wxGrid* grid, int firstCol, int count);
    // The cell as a number (metres for a length when units is set); false for a text that is no finite number.
    bool readCellValue(wxGrid* grid, int row, int col, bool units, double& value) const;
    bool readCellPoint(wxGrid* grid, int row, const int cols[3], const bool read[3], AiPoint3D& metres) const;
    // Planned cells copied to measured cells with their exact values.
    void copyIdealCells(wxGrid* grid, int from, int to);
    void copyIdealCells(wxGrid* grid, const int from[], const int to[], int count);

    // ---- acceptance steps ----
    bool checkInput(CYCastReport& report);
    bool refitLongLineBulkhead(CYCastReport& report);
    bool refitShortLineMould(CYCastReport& report);
    // The segment's mould fitted to the list's measured points; false after the fit's message (under caption),
    // or silently when the mould is gone.
    bool fitMouldBulkhead(CYCastReport& report, const CpPosJointBHList& list, const char* caption,
                          CPLocSystem3D& fitted);
    // The fit items into the first report part with the two systems.
    void fillMouldReportPart(CYCastReport& report, const CPLocSystem3D& pre, const CPLocSystem3D& post);
    void transferCpTable();
    void transferGlobalPoints();
    void transferGlobalLines();
    void transferTargetLines();
    void transferConjugate();
    void transferSecBulkhead();
    void transferOppositeBulkhead();
    void storeMouldSystems();
    void recordGrid(wxGrid* grid, const char* columns) const;
    AiPoint3D oppositeBulkheadPlanned() const;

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

    struct CellKey {
        const wxGrid* grid;
        int row;
        int col;
        bool operator<(const CellKey& o) const {
            return grid != o.grid ? grid < o.grid : row != o.row ? row < o.row : col < o.col;
        }
    };
    struct ExactCell {
        AIString text;
        double value;
    };
    std::map<CellKey, ExactCell> m_exact;
};

#endif
