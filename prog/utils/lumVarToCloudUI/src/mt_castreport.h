// The casting report of one dump item as the report dialog works on it. The dialog gets copies, so nothing it does
// reaches the item.
#ifndef MINTORP_MT_CASTREPORT_H
#define MINTORP_MT_CASTREPORT_H

#include "model/cy_report.h"
#include "mt_dumpitem.h"

struct CastReportData {
    // Copies the item's report information, report tables (in order), casting systems and its six parts; the
    // further texts and the control-point list stay empty.
    void fillFromItem(const DumpItem& item);
    // The record the shared casting-report dialog shows: texts, names, weather, tables, systems, parts and points.
    // Tables beyond the record's kCyReportTableCount are left out with a warning. Returns the report kind
    // (CYCastReportKind_*).
    int toCastReport(CYCastReport& out) const;

    DumpReportInfo m_reportInfo;
    TTAiList<CYReportTable> m_tables;
    AIString m_text;
    AIString m_texts[kCyReportSlotCount]; // additional information per part
    CPLocSystem3D m_castSysPre;
    CPLocSystem3D m_castSysPost;
    CYGenSegData m_parts[kCyReportSlotCount];
    CpPrePostList m_cpPrePost;
};

#endif
