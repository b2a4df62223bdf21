/*
 * Writes a cast report as XML and passes it on as a dump. cyBuildCastReportDump puts identifying
 * attributes and the settings on a dump element, then cyWriteCastReportXml adds the report info,
 * the casting systems, the used part slots and the filled tables. dumpAsCastToServer drives this:
 * it keeps a copy of the dump in the model, queues the document in the local data directory and,
 * if the sender is ready, has the queue sent. Uploading thus depends on the local queue entry
 * having been written first.
 */
#include "model/cy_dump.h"

#include "ai_apphooks.h"
#include "ai_xmldom.h"
#include "model/ai_history.h"
#include "model/castyardlog.h"
#include "model/cy_cumuldata.h"
#include "model/cy_dumpqueue.h"
#include "model/cy_recordxml.h"
#include "model/cy_report.h"
#include "model/cy_xmlpoint.h"

#include <memory>

namespace {

// m_systemsValid works as a level: 0 writes nothing, 1 the start systems only, 2 or more the start
// and end systems. A reader must accept a part without them.
void writeGenSegSystems(AIXmlDomTag* tag, const CYGenSegData& part) {
    if (part.m_systemsValid >= 1) {
        cyWriteSystemElemXml(tag, "SysStPre", part.m_sysStPre);
        cyWriteSystemElemXml(tag, "SysStPost", part.m_sysStPost);
    }
    if (part.m_systemsValid >= 2) {
        cyWriteSystemElemXml(tag, "SysEnPre", part.m_sysEnPre);
        cyWriteSystemElemXml(tag, "SysEnPost", part.m_sysEnPost);
    }
}

// Nests as outline, line, leg. A part without outlines gets no "OutlineList" element at all.
void writeGenSegOutlines(AIXmlDomTag* tag, const CYGenSegData& part) {
    if (part.m_outlines.isEmpty())
        return;
    AIXmlDomTag* list = tag->addChildTag("OutlineList", nullptr);
    for (const CYSegOutline& outline : part.m_outlines) {
        AIXmlDomTag* o = list->addChildTag("Outline", nullptr);
        o->addAttribute("StationSt", outline.m_stationSt, 1);
        o->addAttribute("StationEn", outline.m_stationEn, 1);
        cyWriteXyzXml(o, "SlabPos1St", outline.m_slabPos1St);
        cyWriteXyzXml(o, "SlabPos1En", outline.m_slabPos1En);
        cyWriteXyzXml(o, "SlabPos2St", outline.m_slabPos2St);
        cyWriteXyzXml(o, "SlabPos2En", outline.m_slabPos2En);
        for (const CYOutlineLine& line : outline.m_lines) {
            AIXmlDomTag* l = o->addChildTag("Line", nullptr);
            for (const CYOutlineLeg& leg : line) {
                AIXmlDomTag* g = l->addChildTag("Leg", nullptr);
                cyWriteXyzXml(g, "PosSt", leg.m_posSt);
                cyWriteXyzXml(g, "PosEn", leg.m_posEn);
            }
        }
    }
}

} // namespace

// The slot is checked before it indexes m_parts. An empty part leaves no element, so the number of
// "GenSegData" elements varies from report to report.
void cyWriteGenSegDataXml(AIXmlDomTag* parent, const CYCastReport& report, int slot) {
    if (!parent || slot < 0 || slot >= kCyReportSlotCount)
        return;
    const CYGenSegData& part = report.m_parts[slot];
    if (part.m_type == CYGenSegType_Empty)
        return;
    AIXmlDomTag* tag = parent->addChildTag("GenSegData", nullptr);
    tag->addAttribute("Type", cyGenSegTypeText(part.m_type));
    tag->addAttribute("Name", part.m_name.text());
    // Since empty slots are skipped, an element's position does not tell its slot; this name does.
    tag->addAttribute("Header", cyReportSlotName(slot));
    writeGenSegSystems(tag, part);
    // Added even when there are no control points, unlike the hint and outline lists, which appear
    // only with content.
    AIXmlDomTag* cps = tag->addChildTag("CPData", nullptr);
    for (const CYGenSegCp& cp : part.m_cps) {
        AIXmlDomTag* c = cps->addChildTag("CP", nullptr);
        c->addAttribute("Name", cp.m_name.text());
        c->addAttribute("FitType", cyCpFitTypeText(cp.m_fitType));
        // Any nonzero value is written as 1, so a stored 2 also reads as 1 in the file.
        c->addAttribute("AtJoint", cp.m_atJoint != 0 ? 1 : 0);
        cyWriteXyzXml(c, "Pre", cp.m_pre);
        cyWriteXyzXml(c, "Post", cp.m_post);
    }
    if (!part.m_topoHints.isEmpty()) {
        AIXmlDomTag* list = tag->addChildTag("TopoHintList", nullptr);
        for (const CYGenSegTopoHint& hint : part.m_topoHints) {
            AIXmlDomTag* h = list->addChildTag("TopoHint", nullptr);
            h->addAttribute("Name", hint.m_name.text());
            AIXmlDomTag* st = h->addChildTag("SegSt", nullptr);
            st->addAttribute("y", hint.m_stY, 1);
            st->addAttribute("z", hint.m_stZ, 1);
            AIXmlDomTag* en = h->addChildTag("SegEn", nullptr);
            en->addAttribute("y", hint.m_enY, 1);
            en->addAttribute("z", hint.m_enZ, 1);
        }
    }
    writeGenSegOutlines(tag, part);
}

void cyWriteCastReportXml(AIXmlDomTag* element, const CYCastReport& report) {
    if (!element)
        return;
    report.m_reportInfo.writeXml(element);
    AIXmlDomTag* asCast = element->addChildTag("AsCastData", nullptr);
    cyWriteSystemElemXml(asCast, "CastSysPre", report.m_castSysPre);
    cyWriteSystemElemXml(asCast, "CastSysPost", report.m_castSysPost);
    for (int slot = 0; slot < kCyReportSlotCount; ++slot)
        cyWriteGenSegDataXml(asCast, report, slot);
    AIXmlDomTag* tables = element->addChildTag("ReportTableData", nullptr);
    // Tables without rows are left out, but "ReportTableData" itself is there even if none
    // remains.
    for (const CYReportTable& table : report.m_tables)
        if (table.rows() > 0)
            table.writeXml(tables->addChildTag("TableData", nullptr));
}

// The checks come before the first addChildTag, so a null result means the parent was not touched.
// The returned element sits in the parent's tree and must not be used after that tree is gone.
// Casting sequence and bridge come from the model's current state, mould and survey station from
// the segment.
AIXmlDomTag* cyBuildCastReportDump(AIXmlDomTag* parent, const CYCumulData& model, const FinSegment* segment,
                                   const CYCastReport& report, int kind) {
    if (!parent || !segment || !model.m_currentBridge)
        return nullptr;
    AIXmlDomTag* dump = parent->addChildTag(kCyDumpElement, nullptr);
    AIString date;
    setCurrentTimeText(date);
    dump->addAttribute("ProjName", model.m_projName.text());
    dump->addAttribute("LumVarVersion", cyGetProgramVersion());
    dump->addAttribute("Date", date.text());
    // Every kind other than CYDumpKind_PreCastSurvey is labelled "Casting-Report".
    dump->addAttribute("Type", kind != CYDumpKind_PreCastSurvey ? "Casting-Report" : "Precast-Survey-Report");
    dump->addAttribute("Bridge", model.m_currentBridge->m_name.text());
    dump->addAttribute("CastSeq", model.m_castSeqName.text());
    dump->addAttribute("SegName", segment->m_name.text());
    dump->addAttribute("Mould", segment->m_mouldName.text());
    dump->addAttribute("SurveyStation", segment->m_surveName.text());
    model.m_settings.writeDumpXml(dump->addChildTag("CYSettings", nullptr));
    cyWriteCastReportXml(dump, report);
    return dump;
}

void CYCumulData::dumpAsCastToServer(const FinSegment* segment, const CYCastReport& report, int kind) {
    AIXmlDomTag document;
    AIXmlDomTag* dump = cyBuildCastReportDump(&document, *this, segment, report, kind);
    if (!dump)
        return;
    // The document is local and ends with this method, so the model needs a copy. Taken before
    // queueing, it remains in m_castReportDumps even if the queue cannot be written.
    cyAppendTagCopy(&m_castReportDumps, dump);
    CYDumpSender* sender = cyDumpSender();
    // Without a sender, send is false and prepare is not called. The result is only used after
    // queueing, so a sender that is not ready does not stop the dump from being queued.
    const bool send = sender && sender->prepare();
    aiLog("CYCumulData::dumpAsCastToServer try to dump");
    AIString error;
    // On failure the sender, if there is one, is told the reason even when prepare refused, and
    // the return skips sending the queue.
    if (dumpCastedToLocalDataDir(&document, &error) != CYDumpQueue_Ok) {
        aiLog("CYCumulData::dumpAsCastToServer dumpCastedToLocalDataDir with error!");
        if (sender)
            sender->queueFailed(error);
        return;
    }
    // With the upload off the dump stays queued; the settings' log line named the folder once.
    if (send)
        aiLog("passAllCastedToCloud returns %d (negative indicates error)", sender->sendQueue());
}
