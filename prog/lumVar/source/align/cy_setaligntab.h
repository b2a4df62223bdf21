// The pane "Set alignments": where the step that aligns a segment in its mould is entered. The user picks the mould
// and survey station, the cross-fall rotation and translation of the segment (by control points at the bulkhead or
// by the cross section) and, for a segment without conjugate segment, the opposite joint bulkhead and its
// alignment. Tables below show where every point to set out lies in the survey station's frame; the same rows
// feed the survey sheet. The pane works on a copy of the segment and never changes the project while it is open.
#ifndef LUMVAR_ALIGN_CY_SETALIGNTAB_H
#define LUMVAR_ALIGN_CY_SETALIGNTAB_H

#include "ai_diatab.h"
#include "ai_tedialog.h"
#include "model/cy_aligneval.h"
#include "print/ai_cellsheet.h"
#include "shared/cy_sectiontitle.h"

#include <wx/colour.h>

class AiCellSheet;
class AiComboBoxCtrl;
class AiGrid;
class GlobLineAlignTable;
class TargLineAlignTable;
struct BridgeInfo;
class CYCumulData;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

// Button ids of the pane.
enum SetAlignTabId {
    SetAlignTab_SetMould = 6000,
    SetAlignTab_AdditionalCps = 6001,
    SetAlignTab_SetSurvey = 6002,
    SetAlignTab_JointAlign = 6003,
    SetAlignTab_Export = 6004,
};

// Background colours of the result fields by evaluation state.
wxColour cyAlignStateColour(int state);

class SetAlignTab : public AiScrolledDiaTab, public AiTERemoteWindowBase {
public:
    // Registers itself as "WinSetAlign" with the model's release-test engine.
    SetAlignTab(wxWindow* parent, CYCumulData* model);
    ~SetAlignTab() override;

    // Fills the pane for the segment of an alignment step. The mask holds the choices made last; automatic is set
    // for a realignment after the yard's equipment changed, which keeps a mould other segments hold.
    void prepareForSegment(BridgeInfo* bridge, FinSegment* segment, const AIStringList& occupiedMoulds,
                           const CYAlignMask& mask, bool automatic);
    // Forgets the segment: the tables empty, the texts and choices stay.
    void reset();

    // The accept of the step: builds the segment's survey sheet into its preparation pages (as-cast for long-line
    // casting or when asked) and writes the pane's alignments, equipment and point lists into the segment. An
    // alignment whose evaluation failed is switched off when the pane was prepared automatically; for the user
    // the step is refused with a message naming it. False, the segment untouched, without segment or when refused.
    bool buildSurveySheet(bool asCast);

    // The points of the tables into a text file for the survey instrument, named by the settings' naming mode; the
    // file is asked for first. A file that cannot be written is reported and an existing one left as it was.
    void exportMeasDevice();

    // ---- the user's commands ----
    // The buttons: Set Mould, Additional control points, Set Survey Station, joint-bulkhead Alignment, Export.
    bool onCommand(int id) override;
    void paramChanged(const char* name) override;
    void chooseMould();
    void chooseSurveyStation();
    // The additional-point dialog on the working copy; on OK the project's templates take the dialog's.
    void editAdditionalCps();
    void alignJointBulkhead();
    // With additional points, the working copy takes both alignments and its points are rebuilt.
    void writeThrough(bool showMessage);

    // ---- evaluation ----
    void evaluateAlignment();
    void showJointAlignResult(const AIString& text, int state);
    // Cross-fall and translation, the joint bulkhead, then the tables.
    void updateAlignment();

    // ---- preparation steps ----
    void buildJointList();
    void fillControlPointChoices();
    bool readControlPointChoices();
    void enableControlPointChoices();
    void fillJointBulkheadChoice();
    void resolveYardReferences();
    void syncAdditionalCps(bool showMessage);

    // ---- tables ----
    void refillTables();
    bool fillMouldCpTable();
    void fillMatchCastCpTable();
    void fillGlobPointTable();
    void fillConjugateCpTable();
    void fillOppositeBHTable();
    bool updateLongLineBulkhead();
    void fillLongLineBHTable();

    // ---- line tables: the guide pipe of each line moves the points set out ----
    void fillGlobLineTable();
    void fillTargLineTable();
    // One row from the line, the pipe named by pipeName or, when null, by the row's pipe cell.
    void fillGlobLineRow(int row, CpPosGlobLines& line, const char* pipeName);
    void fillTargLineRow(int row, CpPosTargLines& line, const char* pipeName);
    void refreshGlobLineRows();
    void refreshTargLineRows();
    void gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) override;
    void gridChanged(const char* gridName) override;

    // ---- what the pane shows and holds (for the commands, the commit and the tests) ----
    FinSegment* segment() const { return m_finSegment; }
    const FinSegTrunc& segCopy() const { return m_segCopy; }
    const CYSegAlignment& segAlign() const { return m_segAlign; }
    CYSegAlignment& segAlign() { return m_segAlign; }
    const CYJointBHAlign& jointAlign() const { return m_jointAlign; }
    CYJointBHAlign& jointAlign() { return m_jointAlign; }
    const CYAlignMask& mask() const { return m_mask; }
    const AIString& remark() const { return m_remark; }
    const CYYardRefs& yardRefs() const { return m_yardRefs; }
    const CYJointList& jointList() const { return m_jointList; }
    const CYJointMouldCpList& jointMouldCps() const { return m_jointMouldCps; }
    const CpPosJointBHList& jointBHCps() const { return m_jointBHCps; }
    const CPLocSystem3D& mouldSys() const { return m_mouldSys; }
    const CPLocSystem3D& mouldSysInSurvey() const { return m_mouldSysInSurvey; }
    bool hasMould() const { return m_hasMould; }
    bool longLineBH() const { return m_longLineBH; }
    bool longLineSecBH() const { return m_longLineSecBH; }
    int rotStatus() const { return m_rotStatus; }
    int transStatus() const { return m_transStatus; }
    int jointAlignStatus() const { return m_jointAlignStatus; }
    double jointStation() const { return m_jointStation; }

    wxTextCtrl* infoText() const { return m_infoText; }
    wxTextCtrl* rotResult() const { return m_rotResult; }
    wxTextCtrl* transResult() const { return m_transResult; }
    wxTextCtrl* jointResult() const { return m_jointResult; }
    wxStaticText* oppositeTitle() const { return m_oppositeTitle; }
    wxStaticText* conjugateNote() const { return m_conjugateNote; }

    // Sections by what they show.
    enum Section {
        Section_Opposite = 0,
        Section_JointBHRow,
        Section_MouldCps,
        Section_LongLineBH,
        Section_MatchCast,
        Section_GlobPoints,
        Section_GlobLines,
        Section_TargLines,
        Section_Conjugate,
        Section_Count
    };
    wxWindow* section(Section which) const { return m_sections[which]; }

    AiGrid* oppositeBHGrid() const { return m_oppositeBHGrid; }
    AiGrid* mouldCpGrid() const { return m_mouldCpGrid; }
    AiGrid* longLineBHGrid() const { return m_longLineBHGrid; }
    AiGrid* matchCastCpGrid() const { return m_matchCastCpGrid; }
    AiGrid* globPointGrid() const { return m_globPointGrid; }
    AiGrid* conjugateCpGrid() const { return m_conjugateCpGrid; }
    GlobLineAlignTable* globLineTable() const { return m_globLineTable; }
    TargLineAlignTable* targLineTable() const { return m_targLineTable; }
    const CpPosGlobLinesAll& globLines() const { return m_globLines; }
    const CpPosTargLinesAll& targLines() const { return m_targLines; }

    // The sheet tables of the survey sheet.
    AiTextTable m_sheetMcBulkhead;
    AiTextTable m_sheetMcMid;
    AiTextTable m_sheetMcJoint;
    AiTextTable m_sheetConjJoint;
    AiTextTable m_sheetConjMid;
    AiTextTable m_sheetConjEnd;
    AiTextTable m_sheetConjAdd;
    AiTextTable m_sheetJointBH;
    AiTextTable m_sheetMouldCps;
    AiTextTable m_sheetLongLineBH;
    AiTextTable m_sheetGlobPoints;
    AiTextTable m_sheetGlobLines;
    AiTextTable m_sheetTargLines;

private:
    // The layout, top to bottom: the information text, the command, unit and mould rows; the cross-fall choices;
    // the sections with their tables; the remark.
    void buildLayout();
    void buildHeadRows(wxSizer* sizer);
    void buildOppositeSection(wxSizer* sizer);
    void buildBulkheadPointSections(wxSizer* sizer);
    void buildMatchCastSection(wxSizer* sizer);
    void clearSheetTables();
    void buildChoiceRows(wxWindow* parent, wxSizer* sizer);
    wxPanel* addSection(wxSizer* sizer, Section which, int proportion);
    AiGrid* createInfoPointGrid(wxWindow* parent);
    AiGrid* createCpAlignGrid(wxWindow* parent, bool scaledHeight);
    AiGrid* createGlobPointAlignGrid(wxWindow* parent);
    void showSection(Section which, bool show);
    void buildInfoText();
    void takeAlignmentFromMask();
    void reloadModeChoices();
    void showSections();
    // The pane's display transform: the point without the segment alignment, in the mould frame, in the project's
    // units and decimals.
    void displayTexts(const AiPoint3D& p, AIString xyz[3]) const;
    // Its first two steps: the segment alignment taken off, then the mould frame applied.
    AiPoint3D toMouldFrame(const AiPoint3D& p) const;
    // A point of the mould frame in the project's units and decimals.
    void unitTexts(const AiPoint3D& p, AIString xyz[3]) const;
    AIStringList pipeChoices(const char* first) const;
    // One line per alignment whose evaluation failed, with its result text; false when none failed.
    bool failedAlignments(AIString& text) const;
    void buildMouldTable(AiTextTable& table, const char* kind) const;
    // The names of the castable and long-line preparation sequences holding the segment, joined by ", ".
    AIString castingSequenceText() const;
    // The survey sheet into the segment's preparation pages, in its steps: the row count, the heading, the survey
    // fields, the mould block with the column header, the point groups, then the notes.
    void drawSurveySheet(const AiTextTable& mould, bool asCast, const char* kind);
    int surveySheetRows(const AiTextTable& mould, bool asCast) const;
    void drawSheetHeading(AiCellSheet& sheet, int rows, bool asCast) const;
    void drawSheetSurveyFields(AiCellSheet& sheet) const;
    int drawSheetMouldAndHeader(AiCellSheet& sheet, const AiTextTable& mould, const char* kind) const;
    int drawSheetGroups(AiCellSheet& sheet, int v, bool asCast) const;
    void commitToSegment();
    void writeTriple(AiGrid* grid, int row, int col, const AIString xyz[3]);
    void appendSheetRow(AiTextTable& table, const char* number, const char* name, const char* station,
                        const AIString xyz[3]);
    AIString stationText(double station) const;

    BridgeInfo* m_bridge = nullptr;
    FinSegment* m_finSegment = nullptr;
    FinSegTrunc m_segCopy;
    CYCumulData* m_cumulData;
    CYSettings* m_settings;
    AIString m_remark;
    CYAlignMask m_mask;
    bool m_automatic = false;
    int m_isUpCast = 0;
    AIStringList m_occupiedMoulds;
    CYSegAlignment m_segAlign;
    CYJointBHAlign m_jointAlign;
    CYJointList m_jointList;
    CpPosJointBHList m_jointBHCps;
    CpPosJointBHList m_bhMouldCps;
    CpPosJointBHList m_slMouldCps;
    CpPosGlobLinesAll m_globLines;
    CpPosTargLinesAll m_targLines;
    CYYardRefs m_yardRefs;
    bool m_hasMould = false;
    CPLocSystem3D m_mouldSysInSurvey;
    CPLocSystem3D m_mouldSys;
    bool m_longLineBH = false;
    bool m_longLineSecBH = false;
    CYJointBulkhead m_secBHJoint;
    int m_llSecBHFixedSys = CYFixedSys_None;
    double m_jointStation = 0.0;
    int m_rotStatus = CYAlignState_Unused;
    int m_transStatus = CYAlignState_Unused;
    int m_jointAlignStatus = CYAlignState_Unused;
    CYJointMouldCpList m_jointMouldCps;

    wxTextCtrl* m_infoText = nullptr;
    wxTextCtrl* m_rotResult = nullptr;
    wxTextCtrl* m_transResult = nullptr;
    wxTextCtrl* m_jointResult = nullptr;
    wxStaticText* m_oppositeTitle = nullptr;
    wxStaticText* m_conjugateNote = nullptr;
    wxWindow* m_setMouldButton = nullptr;
    wxWindow* m_setSurveyButton = nullptr;
    AiComboBoxCtrl* m_crossMode = nullptr;
    AiComboBoxCtrl* m_transMode = nullptr;
    AiComboBoxCtrl* m_pointChoices[kCyMaskNameCount] = {};
    AiComboBoxCtrl* m_jointBHChoice = nullptr;
    wxWindow* m_sections[Section_Count] = {};
    AiGrid* m_oppositeBHGrid = nullptr;
    AiGrid* m_mouldCpGrid = nullptr;
    AiGrid* m_longLineBHGrid = nullptr;
    AiGrid* m_matchCastCpGrid = nullptr;
    AiGrid* m_globPointGrid = nullptr;
    AiGrid* m_conjugateCpGrid = nullptr;
    GlobLineAlignTable* m_globLineTable = nullptr;
    TargLineAlignTable* m_targLineTable = nullptr;
};

#endif
