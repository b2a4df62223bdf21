/*
 * Appends a fitted control point with its fields set and returns the record, which the list goes
 * on owning.
 */
#include "model/cy_survey.h"

CYFitPointRecord* CYFitPointRecordList::append(const char* name, const AiPoint3D& pre, const AiPoint3D& real, int flag1,
                                               int flag2) {
    CYFitPointRecord* record = appendNew();
    record->m_name = name;
    record->m_posPre = pre;
    record->m_posReal = real;
    record->m_flag1 = flag1;
    record->m_flag2 = flag2;
    return record;
}
