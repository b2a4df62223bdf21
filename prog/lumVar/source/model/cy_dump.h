// The casting-report dump: one TAZULumVarDataDump element per accepted casting step or evaluated pre-cast survey,
// kept in the project, queued as a file and sent to the collecting service.
#ifndef LUMVAR_MODEL_CY_DUMP_H
#define LUMVAR_MODEL_CY_DUMP_H

#include "ai_stringlist.h"

#include <unordered_map>

class AIProgress;
class AIXmlDomTag;
class CYCumulData;
class FinSegment;
struct BridgeInfo;
struct CastSeqInfo;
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

// ---- dumps rebuilt from the cast segments, and the project's stored dumps, as the dump file holds them ----------

// Where a rebuilt dump places a segment: the first bridge (in list order) with a castable sequence (kind 3) holding
// a position linked to the segment, and the first such sequence of that bridge; both null when none.
struct CYDumpPlace {
    const BridgeInfo* bridge = nullptr;
    const CastSeqInfo* castSeq = nullptr;
};
typedef std::unordered_map<const FinSegment*, CYDumpPlace> CYDumpPlaceMap;
// The places of every segment some castable sequence holds, found in one pass over the bridges.
void cyMapDumpPlaces(const CYCumulData& model, CYDumpPlaceMap& places);

// Appends the lines of one dump element rebuilt from the segment's stored data ("DataSet" "reconstructed", dated
// now). False, nothing appended, when the data do not allow the rebuild, with the reason in error. The model is
// not changed: the fits run on a copy of the segment.
bool cyBuildRebuiltDump(AIStringList& lines, const CYCumulData& model, const FinSegment& segment,
                        const CYDumpPlace& place, AIString& error);

// Dump A: the rebuilt element of every segment of the model's list in state AsCast or later, in list order. A
// segment whose rebuild fails is left out and named in failed when given ("'<name>': <reason>", one line each).
// Returns the number of elements appended. `progress` (when given) hears each segment and may stop the rebuild: the
// lines then hold the elements made so far, and the caller, seeing the progress cancelled, drops them.
int cyCastingDumpALines(const CYCumulData& model, AIStringList& lines, AIStringList* failed,
                        AIProgress* progress = nullptr);
// Dump B: the project's stored dump elements. False when they could not be serialised. `progress` (when given)
// hears each dump and may stop: true then, nothing appended, and the caller sees the progress cancelled.
bool cyCastingDumpBLines(CYCumulData& model, AIStringList& lines, AIProgress* progress = nullptr);

// Writes every line followed by "\n" into a file beside the target and renames it over the target. False with
// the reason in error when anything failed: the previous file is then intact, and *reason (when given) holds the
// system's reason of the call that failed. `progress` (when given) hears the lines written and may stop the write:
// false then, nothing in error, no file made and the previous one as it was.
bool cyWriteDumpFile(const AIStringList& lines, const char* path, AIString& error, AIString* reason = nullptr,
                     AIProgress* progress = nullptr);

#endif
