// Small cast segments for the bulkhead-by-segment and mould dialog tests: casting and joint systems are the
// identity unless a test sets them, so measured positions are joint-frame positions at the end joint.
#ifndef LUMVAR_SETUP_TESTS_CY_BHBYSEG_TESTDATA_H
#define LUMVAR_SETUP_TESTS_CY_BHBYSEG_TESTDATA_H

#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"

inline FinSegment* addCastSegment(FinSegmentList& list, int index, const char* name, double stSt, double stEn,
                                  int subs = 1) {
    FinSegment* seg = new FinSegment(3.0, subs, index);
    seg->m_name = name;
    seg->m_state = FinSegState_AsCast;
    seg->m_stationStart = stSt;
    seg->m_stationEnd = stEn;
    seg->m_sysCastAC = CPLocSystem3D();
    seg->m_sysACStart = CPLocSystem3D();
    seg->m_sysACEnd = CPLocSystem3D();
    seg->m_sysCastInCastYard = CPLocSystem3D();
    list.append(seg);
    return seg;
}

inline ControlPoint3D& addCp(FinSegment* seg, int sub, const char* name, int segPos, const AiPoint3D& real,
                             int skipped = 0) {
    ControlPoint3D cp;
    cp.m_name = name;
    cp.m_segPos = segPos;
    cp.m_posReal = real;
    cp.m_posRealSkipped = skipped;
    return *seg->sub(sub).m_cps.append(cp);
}

inline void addHint(CYTopoHintList& list, const char* name, const AiPoint3D& global) {
    CYTopoHint* hint = list.appendNew();
    hint->m_name = name;
    hint->m_posGlobal = global;
}

#endif
