// Casting-report records: the circumstances of a step (crew, team, weather), report tables, the report parts
// with control points before and after casting, the casting report that groups them, and a segment's
// casting-preparation sheet with its cell texts keyed by row and column. Every record copies deeply and
// assigns safely onto itself.
#ifndef LUMVAR_MODEL_CY_REPORT_H
#define LUMVAR_MODEL_CY_REPORT_H

#include "ai_bintree.h"
#include "ai_report.h"
#include "model/cp_system3d.h"
#include "model/cy_equipment.h"

class AIXmlDomTag;
class AIXmlStreamWriter;
class CYTableIfa;
class FinSegment;

// ---- report information -----------------------------------------------------------------------------------------

constexpr double kCyDefaultTemperature = 20.0; // degrees Celsius
constexpr double kCyDefaultHumidity = 50.0;    // percent
constexpr double kCyDefaultAtmoPres = 1013.25; // hPa

struct CYReportInfo {
    // Weather back to the defaults, every text emptied.
    void reset();
    // Appends "ReportInfo" to the parent; nothing for null. The same element into the writer's open element.
    void writeXml(AIXmlDomTag* parent) const;
    void writeXml(AIXmlStreamWriter& xml) const;
    // The "ReportInfo" child of the element: texts emptied when absent, weather kept, crew and team read only when
    // their child is there. Nothing for a null element or no child.
    void readXml(const AIXmlDomTag* element);

    NameLeaderComment m_castCrew;
    NameLeaderComment m_survTeam;
    AIString m_timeStamp;
    double m_temperature = kCyDefaultTemperature;
    double m_humidity = kCyDefaultHumidity;
    double m_atmoPres = kCyDefaultAtmoPres;
    AIString m_comment;
};

// ---- report table -----------------------------------------------------------------------------------------------

// Width of a column out of range, and of every column of a fresh table.
constexpr int kCyColumnWidthOutOfRange = 100;
constexpr int kCyDefaultColumnWidth = 40;

class CYReportTable {
public:
    CYReportTable() {}
    CYReportTable(const CYReportTable& other);
    CYReportTable& operator=(const CYReportTable& other);
    ~CYReportTable() { resize(0, 0); }

    void reset();
    // Discards all cells; then columns > 0 gives that many empty headers of width kCyDefaultColumnWidth and,
    // with rows > 0, that many rows of empty cells. Negative counts count as 0.
    void resize(int rows, int columns);

    // Empty out of range.
    const AIString& cellText(int row, int column) const;
    const AIString& headerText(int column) const;
    // kCyColumnWidthOutOfRange out of range.
    int columnWidth(int column) const;
    // Nothing out of range.
    void setCellText(int row, int column, const char* text);
    void setHeaderText(int column, const char* text);
    void setColumnWidth(int column, int width);

    // True, with both written, only when 0 < SplitColIds < SplitColA < MaxCol - 1; on false the outputs stay.
    bool getSplitColumns(int& ids, int& a) const;
    void setSplitColumns(int ids, int a) {
        m_splitColIds = ids;
        m_splitColA = a;
    }
    // Sets the width of each given column that lies in the table (-1 or any other index: ignored).
    void setColumnWidths(int width, int c1, int c2 = -1, int c3 = -1, int c4 = -1, int c5 = -1, int c6 = -1,
                         int c7 = -1);

    // Copies a grid's labels and cells (columns cut to the limit when the limit is 0 or more), then sets the
    // widths and shortens the labels the printed report knows. A null or empty grid gives a 0 x 0 table.
    void fillFromGrid(const CYTableIfa* grid, const char* name, const char* title, int columnLimit);
    // Name, Title, MaxRow, MaxCol, SplitColIds, SplitColA, then Header, ColWidth and Data; nothing for null.
    void writeXml(AIXmlDomTag* element) const;

    int rows() const { return m_maxRow; }
    int columns() const { return m_maxCol; }

    AIString m_name;
    AIString m_title;

private:
    void swap(CYReportTable& other);

    int m_maxRow = 0;
    int m_maxCol = 0;
    AIString* m_header = nullptr;
    int* m_colWidth = nullptr;
    AIString* m_cells = nullptr; // row-major
    int m_splitColIds = -1;
    int m_splitColA = -1;
};

// ---- report parts -----------------------------------------------------------------------------------------------

// What a report part shows.
enum CYGenSegType {
    CYGenSegType_SecBH = 0,
    CYGenSegType_Mould = 1,
    CYGenSegType_CastUp = 2,
    CYGenSegType_CastDown = 3,
    CYGenSegType_Conj = 4,
    CYGenSegType_GlobPts = 5,
    CYGenSegType_Empty = 6, // no part in this slot
};

constexpr int kCyReportSlotCount = 6;
constexpr int kCyReportTableCount = 7;

// A control point before ("pre") and after ("post") casting.
struct CYGenSegCp {
    AIString m_name;
    int m_fitType = 0; // 0 All, 1 X, 2 Y, 3 Z
    int m_atJoint = 0;
    AiPoint3D m_pre;
    AiPoint3D m_post;
};

// One leg of an outline line: the point at the start face and at the end face.
struct CYOutlineLeg {
    AiPoint3D m_posSt;
    AiPoint3D m_posEn;
};
typedef TTAiList<CYOutlineLeg> CYOutlineLine;

// The outline of one sub-segment for the report sketch.
struct CYSegOutline {
    TTAiList<CYOutlineLine> m_lines;
    AiPoint3D m_slabPos1St;
    AiPoint3D m_slabPos1En;
    AiPoint3D m_slabPos2St;
    AiPoint3D m_slabPos2En;
    double m_stationSt = 0.0;
    double m_stationEn = 0.0;
};

// Frees the lines of an outline with their legs.
void cyFreeOutlineLegs(CYSegOutline& outline);

struct CYGenSegTopoHint {
    AIString m_name;
    double m_stY = 0.0;
    double m_stZ = 0.0;
    double m_enY = 0.0;
    double m_enZ = 0.0;
};

// One part of a casting report: a mould, bulkhead, segment joint or the global items, with its control points
// and systems before and after casting.
struct CYGenSegData {
    void addCp(const AIString& name, const AiPoint3D& pre, const AiPoint3D& post, int fitType, int atJoint);
    void addCp(const char* name, const AiPoint3D& pre, const AiPoint3D& post, int fitType, int atJoint);
    // A blank name becomes the given one, otherwise ", " and the name are appended; the type is always set.
    void setNameAndType(const char* name, int type);
    // Type CastDown or CastUp and the four joint systems: the end joint seen from the start joint as set out and as
    // cast (up-cast: the start seen from the turned end joint).
    void setJointSystems(const FinSegment& segment);
    // Outlines per sub-segment (the last one's end face in the end joint's frame) and the hints "Out0", "Out1",
    // "Cent" that both joints have. Both lists emptied first; nothing more for null.
    void setOutlines(const FinSegment* segment);

    int m_type = CYGenSegType_Empty;
    AIString m_name;
    int m_visible = 1; // parts with 0 are not drawn
    TTAiList<CYGenSegCp> m_cps;
    TTAiList<CYSegOutline> m_outlines;
    int m_systemsValid = 0; // joints: 0 none, 1 start, 2 start and end
    TTAiList<CYGenSegTopoHint> m_topoHints;
    CPLocSystem3D m_sysStPre;
    CPLocSystem3D m_sysStPost;
    CPLocSystem3D m_sysEnPre;
    CPLocSystem3D m_sysEnPost;
};

// Heading of a report slot: "Mould", "Secondary bulkhead", "Base segement", "Match-cast segment",
// "Conjugate segment", "Global items"; "unknown" otherwise.
const char* cyReportSlotName(int slot);
// "SecBH", "Mould", "CastUp", "CastDown", "Conj", "GlobPts"; "unknown" otherwise.
const char* cyGenSegTypeText(int type);

// A point before and after: one entry of a report's comparison list.
struct CpPrePost {
    AIString m_name;
    AiPoint3D m_pre;
    AiPoint3D m_post;
};
typedef TTAiList<CpPrePost> CpPrePostList;

// The report data of one casting step or pre-cast survey.
struct CYCastReport {
    CYReportInfo m_reportInfo;
    // For the printed report's header and General chapter.
    AIString m_projectName;
    AIString m_bridgeName;
    AIString m_castSeqName;
    AIString m_surveyStation;
    // The item names as the checker stores them; lumVar takes them from the parts instead.
    AIString m_matchCastName;
    AIString m_conjugateName;
    AIString m_mouldName;
    AIString m_secBulkheadName;
    CYReportTable m_tables[kCyReportTableCount];
    AIString m_text;
    AIString m_texts[kCyReportSlotCount]; // additional information per slot
    CPLocSystem3D m_castSysPre;
    CPLocSystem3D m_castSysPost;
    CYGenSegData m_parts[kCyReportSlotCount];
    CpPrePostList m_cpPrePost;
};

// ---- casting-preparation sheet ----------------------------------------------------------------------------------

struct RowCol {
    RowCol() : m_row(0), m_col(0) {}
    RowCol(int row, int col) : m_row(row), m_col(col) {}
    bool operator==(const RowCol& o) const { return m_row == o.m_row && m_col == o.m_col; }
    // By row, then by column.
    bool operator<(const RowCol& o) const { return m_row < o.m_row || (m_row == o.m_row && m_col < o.m_col); }

    int m_row;
    int m_col;
};
typedef TTAIBinTree<RowCol, AIString> CYCellTree;

constexpr int kCyPrepToCastPages = 4;

// The printed casting-preparation sheet of a segment (element PrepToCast). Copies keep the cell tree's shape.
struct CYPrepToCast {
    void reset();

    int m_pageCount = 0; // 0..kCyPrepToCastPages
    AiPrintPage m_pages[kCyPrepToCastPages];
    CYCellTree m_cells;
};

#endif
