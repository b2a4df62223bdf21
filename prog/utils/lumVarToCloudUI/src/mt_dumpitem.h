// The casting-report dumps that minTorp checks: one DumpItem per dump element of a dump file (".xml") or of a
// lumVar project (".lvb"), its parts, tables and report information, and the casting errors evaluated from it.
// Readers never throw: a number attribute that is no number keeps its default and is logged as a warning.
#ifndef MINTORP_MT_DUMPITEM_H
#define MINTORP_MT_DUMPITEM_H

#include "model/cy_alertgrid.h"
#include "model/cy_report.h"
#include "model/cy_settings.h"
#include "tt_ailist.h"

#include <string>
#include <vector>

class AIProgress;
class AIXmlDomTag;

// What the result table can show: the error tables 0..8 and the control points 9..11.
enum EvalQuantity {
    EvalQuantity_MatchJointSysError = 0,
    EvalQuantity_MatchSegSettingError = 1,
    EvalQuantity_SecBHSurveyDiscrep = 2,
    EvalQuantity_ConjSSurveyDiscrep = 3,
    EvalQuantity_SecBHRigidBodyMove = 4,
    EvalQuantity_ConjSRigidBodyMove = 5,
    EvalQuantity_MouldRigidBodyMove = 6,
    EvalQuantity_MouldSurveyDiscrep = 7,
    EvalQuantity_GlobalPtSettingErr = 8,
    EvalQuantity_CPPre = 9,
    EvalQuantity_CPMeas = 10,
    EvalQuantity_CPFit = 11,
    EvalQuantity_Unknown = 12,
};
EvalQuantity evalQuantityFromKey(const char* key);
EvalQuantity evalQuantityFromInt(int value);
// "unknown" outside 0..11.
const char* evalQuantityKey(int quantity);
const char* evalQuantityName(int quantity);

// The item texts, also the item table's columns.
enum ItemColumn {
    ItemColumn_SurveySet = 0,
    ItemColumn_MatchCast = 1,
    ItemColumn_Conjugate = 2,
    ItemColumn_Mould = 3,
    ItemColumn_SecBulkhead = 4,
    ItemColumn_Temperature = 5,
    ItemColumn_Humidity = 6,
    ItemColumn_Pressure = 7,
    ItemColumn_Date = 8,
    ItemColumn_Time = 9,
    ItemColumn_Unknown = 10,
};
constexpr int kItemTextCount = 10;
ItemColumn itemColumnFromName(const char* name);
const char* itemColumnName(int column);

// Report slots by the dump's GenSegData Header; an unknown header gives slot 0.
int cyGenSegSlotOfHeader(const char* header);
const char* cyGenSegSlotName(int slot);
const char* cyGenSegDetailsTitle(int slot);

// The report information a dump carries, with the header fields the casting-report dialog shows.
struct DumpReportInfo : CYReportInfo {
    AIString m_projectName;
    AIString m_bridge;
    AIString m_castSeq;
    AIString m_surveyStation;
    int m_precast = 0;
    AIString m_matchCastName;
    AIString m_conjugateName;
    AIString m_mould;
    AIString m_secBulkheadName;
};

struct EvalEntry {
    EvalEntry() : table(nullptr, &cyCheckerAlertTitles()) {}
    int partType = CYGenSegType_Empty;
    AIString partName;
    int quantity = EvalQuantity_Unknown;
    AlertGridData table;
};

class DumpItem {
public:
    DumpItem() = default;
    DumpItem(const DumpItem&) = delete;
    DumpItem& operator=(const DumpItem&) = delete;

    // Fills the item from a dump element; absent parts keep their defaults. Always true.
    bool readFromXml(const AIXmlDomTag* dump);
    // Makes the evaluation entries once; later calls add nothing.
    void evaluate();
    // Appends one entry for the part and runs the measure of the quantity (none for an unknown quantity).
    void addEvalEntry(const CYGenSegData& part, int quantity);

    CYSettings m_settings;
    CYGenSegData m_parts[kCyReportSlotCount];
    AIString m_date, m_type, m_bridge, m_castSeq, m_segName, m_mould, m_surveyStation;
    DumpReportInfo m_reportInfo;
    TTAiList<CYReportTable> m_tables;
    CPLocSystem3D m_castSysPre;
    CPLocSystem3D m_castSysPost;
    AIString m_texts[kItemTextCount];
    int m_checked = 0;
    int m_listed = 0;
    TTAiList<EvalEntry> m_entries;

private:
    void deriveTexts();
};

typedef TTAiList<DumpItem> DumpItemList;

// The readers of the dump's elements. Absent element: the read reports false / -1 and changes nothing.
bool readCPLocSystem3D(CPLocSystem3D& out, const AIXmlDomTag* element);
void readGenSegDataXml(CYGenSegData& part, const AIXmlDomTag* element);
// A table whose MaxRow x MaxCol exceeds the cells or headers present is read empty (0 x 0), with a warning.
int readReportTableXml(CYReportTable& table, const AIXmlDomTag* element);
void readDumpSettingsXml(CYSettings& settings, const AIXmlDomTag* element);

// One dump item per top-level TAZULumVarDataDump of the document (the children of a document node).
void readDumpDocument(DumpItemList& items, const AIXmlDomTag* document, AIProgress* progress = nullptr);
// One input file by its extension (".xml" dump file, ".lvb" lumVar project, any case); items are appended. False
// when the file could not be read or has another extension. `progress` (when given) hears how far the read is and
// may stop it: false, nothing appended.
bool openInputFile(DumpItemList& items, const char* path, AIProgress* progress = nullptr);

// The words of a text, split at white space.
std::vector<std::string> splitWords(const char* text);

// A month word "Jan".."Dec" and its number 1..12.
bool monthNumber(const char* word, int* number = nullptr);
// Mode 0: the date key "YYYY.MM.DD"; mode 1: the time key "hh:mm:ss". False, key unchanged, when the stamp has none.
// Besides "Thu Oct 24 15:24:21 2024" a word "2024-10-24" gives year, month and day.
bool normaliseTimeStamp(AIString& key, const char* timeStamp, int mode);

// "Alert level [m]: dx .., dy .., dz .., dist .." with the settings' units and decimals.
AIString formatAlertLevelText(const CYSettings& settings, const double tol[kCyToleranceGroupSize]);

#endif
