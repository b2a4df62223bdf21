// The casting errors of one report part: survey discrepancies, setting errors, the joint error of the match-cast
// segment and rigid-body movements, each held in a table of cells rated against the alert tolerances. lumVar's
// casting report and minTorp's checker compute the same tables; only the report titles differ.
#ifndef LUMVAR_MODEL_CY_ALERTGRID_H
#define LUMVAR_MODEL_CY_ALERTGRID_H

#include "ai_string.h"
#include "model/cy_settings.h"

#include <vector>

class AiReport;
struct CYGenSegData;

enum CYAlertLevel {
    CYAlertLevel_None = 0,
    CYAlertLevel_Warning = 1, // above FactorWarn x tolerance
    CYAlertLevel_Alert = 2,   // above the tolerance
};

// Smallest largest distance (metres) from which the bold marking is measured.
constexpr double kCyAlertBoldMinDist = 1e-5;
// Cells above this share of the largest distance are bold.
constexpr double kCyAlertBoldShare = 0.95;

struct AlertCell {
    int level = CYAlertLevel_None;
    AIString text;
    double value = 0.0; // metres, or degrees for the joint angles
    bool bold = false;
};

// The report titles of the measures: each program heads its tables in its own words.
struct CYAlertTitles {
    const char* secBHDiscrepancy;
    const char* conjDiscrepancy;
    const char* globalSetting;
    const char* matchSetting;
    const char* matchJoint;
    const char* secBHRigidBody;
    const char* conjRigidBody;
    const char* mouldRigidBody;
    const char* mouldDiscrepancy;
};
const CYAlertTitles& cyLumVarAlertTitles();
const CYAlertTitles& cyCheckerAlertTitles();

class AlertGridData {
public:
    // settings formats the texts and gives FactorWarn; not owned, may be null (then texts use the defaults).
    explicit AlertGridData(CYSettings* settings = nullptr, const CYAlertTitles* titles = nullptr);

    void clear();
    // Discards the cells; both counts positive give rows x columns new cells, anything else 0 x 0.
    void resize(int rows, int columns);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    bool isPointTable() const { return m_pointTable; }
    // Null outside the table.
    AlertCell* cell(int row, int column);
    const AlertCell* cell(int row, int column) const;
    // Copies the cell; out unchanged outside.
    void getCell(AlertCell& out, int row, int column) const;
    // "" / false / 0 outside.
    const char* cellText(int row, int column) const;
    bool cellBold(int row, int column) const;
    int cellLevel(int row, int column) const;

    // Column 4 = length of the values of columns 1 to 3, as value and length text (tables of 5 or more columns).
    void updateDistance(int row);
    // Columns 1..4 against tol x, y, z, d; the highest level of those cells, then the bold marking. 0 for tables of
    // 4 or fewer columns.
    int evaluateAlerts(const double tol[kCyToleranceGroupSize]);
    // The title, then the table with its headers and every non-blank cell.
    void addToReport(AiReport& report, const char* title) const;

    // The measures: each fills this (fresh) table, appends its summary to text, appends its output to report when
    // given, and returns the alert level.
    int fillMouldDiscrepancy(AIString& text, const CYGenSegData& part, AiReport* report);
    int fillSecConjDiscrepancy(AIString& text, const CYGenSegData& part, AiReport* report);
    int fillGlobalSettingError(AIString& text, const CYGenSegData& part, AiReport* report);
    int fillMatchSettingError(AIString& text, const CYGenSegData& part, AiReport* report);
    int fillRigidBodyMovement(AIString& text, const CYGenSegData& part, AiReport* report);
    int fillJointError(AIString& text, const CYGenSegData& part, AiReport* report);
    // The fill operation of a CYMeasure; CYMeasure_None clears the table and gives 0.
    int fillMeasure(int measure, AIString& text, const CYGenSegData& part, AiReport* report);

    CYSettings* settings() const { return m_settings; }

private:
    enum PointFrame { Frame_Stored, Frame_Start, Frame_PerJoint };
    int fillPointDifferences(AIString& text, const CYGenSegData& part, PointFrame frame, const char* summary,
                             int groupIndex);
    void setLength(int row, int column, double value);
    void setNumber(int row, int column, double value);
    void raiseLevel(int row, int column, double tolerance);
    void appendReportLines(AiReport* report, const char* title, const AIString& text, int groupIndex);
    CYSettings& fmt() const;

    bool m_pointTable = true;
    int m_rows = 0;
    int m_columns = 0;
    CYSettings* m_settings;
    const CYAlertTitles* m_titles;
    std::vector<AlertCell> m_cells; // row-major
};

// "Alert level [m]: dx ..., dy ..., dz ..., dist ..." of a tolerance group.
AIString cyAlertLevelText(CYSettings& settings, const double tol[kCyToleranceGroupSize]);

// The measures of the report parts, in the order a part shows them.
enum CYMeasure {
    CYMeasure_None = 0,
    CYMeasure_MouldDiscrepancy,
    CYMeasure_SecConjDiscrepancy,
    CYMeasure_GlobalSetting,
    CYMeasure_MatchSetting,
    CYMeasure_RigidBody,
    CYMeasure_Joint,
};

// First and second measure of a part type; CYMeasure_None where the type has none.
void cyPartMeasures(int partType, int& first, int& second);
// Index into CYSettings::m_alertTolerances of the group a measure is rated against; -1 for the joint error
// (rated per cell) and for none.
int cyMeasureToleranceGroup(int measure, int partType);

// Both measures of one part: their summaries, levels and the part's level (the higher one).
struct CYPartAnalysis {
    AIString firstText;
    AIString secondText;
    int firstLevel = CYAlertLevel_None;
    int secondLevel = CYAlertLevel_None;
    int level = CYAlertLevel_None;
};
// Runs the part's measures on fresh tables; report output in measure order when a report is given. An empty
// part gives an empty analysis and adds nothing.
CYPartAnalysis cyAnalysePart(CYSettings* settings, const CYAlertTitles* titles, const CYGenSegData& part,
                             AiReport* report);

// Title of a slot's details window: "Details on mould controlpoint survey" ...; "unknown" outside 0..5.
const char* cyDetailsTitle(int slot);

// The joint error's tolerances: "Alert level [m]: dx ..., dy ..., dz ..., dL ..., dO ...\n[Deg]: alfa ..., beta ...,
// gamma ...".
AIString cyJointAlertLevelText(CYSettings& settings);

// The joint systems of the match-cast part (slot 2, else slot 3) become the start systems of a secondary bulkhead
// in slot 1 and a conjugate segment in slot 4, so that those are measured against the joint. Nothing without a
// match-cast part.
void setJointReferenceSystems(CYGenSegData parts[]);

#endif
