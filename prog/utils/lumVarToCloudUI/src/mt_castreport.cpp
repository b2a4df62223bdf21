#include "mt_castreport.h"

void CastReportData::fillFromItem(const DumpItem& item) {
    m_reportInfo = item.m_reportInfo;
    m_tables = item.m_tables;
    m_castSysPre = item.m_castSysPre;
    m_castSysPost = item.m_castSysPost;
    for (int slot = 0; slot < kCyReportSlotCount; ++slot)
        m_parts[slot] = item.m_parts[slot];
}
