/*
 * Carries one dump item's report data into the record that the report dialog displays.
 * fillFromItem takes the copies and toCastReport then lays them out in the record, whose table
 * space is fixed while the source list may have any length.
 */
#include "mt_castreport.h"

#include "model/cy_castingreport.h"
#include "mt_log.h"

void CastReportData::fillFromItem(const DumpItem& item) {
    m_reportInfo = item.m_reportInfo;
    m_tables = item.m_tables;
    m_castSysPre = item.m_castSysPre;
    m_castSysPost = item.m_castSysPost;
    for (int slot = 0; slot < kCyReportSlotCount; ++slot)
        m_parts[slot] = item.m_parts[slot];
}

int CastReportData::toCastReport(CYCastReport& out) const {
    out = CYCastReport();
    // The cast to the base type assigns only the CYReportInfo portion; the names that follow are
    // copied one by one into fields of the record itself.
    static_cast<CYReportInfo&>(out.m_reportInfo) = m_reportInfo;
    out.m_projectName = m_reportInfo.m_projectName;
    out.m_bridgeName = m_reportInfo.m_bridge;
    out.m_castSeqName = m_reportInfo.m_castSeq;
    out.m_surveyStation = m_reportInfo.m_surveyStation;
    out.m_matchCastName = m_reportInfo.m_matchCastName;
    out.m_conjugateName = m_reportInfo.m_conjugateName;
    out.m_mouldName = m_reportInfo.m_mould;
    out.m_secBulkheadName = m_reportInfo.m_secBulkheadName;
    int index = 0;
    for (const CYReportTable& table : m_tables) {
        // Tested before storing, so index never reaches past m_tables; the warning appears once,
        // at the first table too many.
        if (index == kCyReportTableCount) {
            aiLog(MtLog_Warning, "Casting report: only the first %d of %d input tables are shown", kCyReportTableCount,
                  m_tables.count());
            break;
        }
        out.m_tables[index++] = table;
    }
    out.m_text = m_text;
    for (int slot = 0; slot < kCyReportSlotCount; ++slot) {
        out.m_texts[slot] = m_texts[slot];
        out.m_parts[slot] = m_parts[slot];
    }
    out.m_castSysPre = m_castSysPre;
    out.m_castSysPost = m_castSysPost;
    out.m_cpPrePost = m_cpPrePost;
    return m_reportInfo.m_precast ? CYCastReportKind_PreCast : CYCastReportKind_Casting;
}
