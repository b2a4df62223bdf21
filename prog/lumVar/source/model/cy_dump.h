// The casting-report dump: one TAZULumVarDataDump element per accepted casting step or evaluated pre-cast survey,
// kept in the project, queued as a file and sent to the collecting service.
#ifndef LUMVAR_MODEL_CY_DUMP_H
#define LUMVAR_MODEL_CY_DUMP_H

class AIXmlDomTag;
class CYCumulData;
class FinSegment;
struct CYCastReport;

constexpr const char* kCyDumpElement = "TAZULumVarDataDump";

enum CYDumpKind {
    CYDumpKind_PreCastSurvey = 0,
    CYDumpKind_CastingReport = 1,
};

// ReportInfo, AsCastData (casting systems and the report's parts) and ReportTableData (every table with rows)
// under the dump element; nothing for a null element.
void cyWriteCastReportXml(AIXmlDomTag* element, const CYCastReport& report);
// The GenSegData element of one slot (0..5) under AsCastData; nothing for an empty slot, a slot out of range or a
// null parent.
void cyWriteGenSegDataXml(AIXmlDomTag* parent, const CYCastReport& report, int slot);
// A new dump element under parent for the segment and its report, dated now; null (nothing added) without a
// segment, a parent or a current bridge.
AIXmlDomTag* cyBuildCastReportDump(AIXmlDomTag* parent, const CYCumulData& model, const FinSegment* segment,
                                   const CYCastReport& report, int kind);

#endif
