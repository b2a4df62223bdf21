// Test helpers: small cross-section items in a project (a rectangle with a material, outlines from node names).
#ifndef TIRNAK_BRIDGE_TESTS_TN_SECTIONTEST_H
#define TIRNAK_BRIDGE_TESTS_TN_SECTIONTEST_H

#include "bridge/baseitem_crosssec.h"
#include "bridge/bicrosssec.h"
#include "bridge/bisegments.h"
#include "bridge/tests/tn_crosssec_fixture.h"
#include "model/baseitem_material.h"
#include "model/tests/tn_itemtest.h"

#include <vector>

namespace tnsec {

inline void addOutline(BICrossSec& cs, const std::vector<const char*>& names) {
    TNCSNodeList* outline = cs.m_csOutlines.appendNew();
    outline->resize(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        outline->m_nodes[i].m_name = names[i];
}

// A domain of the given outlines (index, cut-out).
inline void addDomain(BICrossSec& cs, const char* material, const std::vector<std::pair<int, int>>& outlines) {
    TNCSCsDomain* domain = cs.m_csDomains.appendNew();
    domain->m_matName = material;
    domain->resizeItems(static_cast<int>(outlines.size()));
    for (size_t i = 0; i < outlines.size(); ++i) {
        domain->m_items[i].m_olIndex = outlines[i].first;
        domain->m_items[i].m_isCutOut = outlines[i].second;
    }
}

inline void addTopo(BICrossSec& cs, const char* node, const char* type) {
    TopoNodeItem* item = cs.m_topoNodes.appendNew();
    item->m_name = node;
    item->m_typeName = type;
}

inline ProjBaseItem* addMaterial(TirNakProject& project, const char* name, const char* density) {
    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_Material, name);
    item->m_biMaterial->m_paramTable.m_params[MatProb_Density].m_formula.m_text = density;
    return item;
}

// A section "CS" of the rectangle A(0,0) B(w,0) C(w,h) D(0,h) with w and h its default parameters; one domain of
// the given material (blank: none); control point flags for the segment point kinds on A and C.
inline ProjBaseItem* addRectangle(TirNakProject& project, const char* name, const char* material = "",
                                  const char* w = "2", const char* h = "1") {
    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_CrossSec, name);
    BICrossSec& cs = *item->m_biCrossSec;
    tnitem::fillRows(cs.m_defParams, {{"w", w}, {"h", h}});
    tncs::fill(
        cs.m_csContPoints,
        {{"A", "", "0", "0", "0"}, {"B", "", "w", "0", "0"}, {"C", "", "w", "h", "0"}, {"D", "", "0", "h", "0"}});
    cs.m_csContPoints.m_nodes[0].m_cp = 1;
    cs.m_csContPoints.m_nodes[0].m_xp = 1;
    cs.m_csContPoints.m_nodes[2].m_cp = 1;
    cs.m_csContPoints.m_nodes[2].m_tp = 1;
    addOutline(cs, {"A", "B", "C", "D", "A"});
    addDomain(cs, material, {{0, 0}});
    return item;
}

// A sub-segment of the named cross section and length formula at the end of the segment.
inline BiSubSegItem* addSubSeg(BISegments& seg, const char* cs, const char* length) {
    BiSubSegItem* sub = seg.m_subSegs.insertNew(-1);
    sub->m_name = cs;
    sub->m_lengthString.m_text = length;
    return sub;
}

// The point of that name in the list, or null.
inline const AiNamedPoint3D* findPoint(const AiNamedPoint3DList& list, const char* name) {
    for (const AiNamedPoint3D& p : list)
        if (p.m_name == name)
            return &p;
    return nullptr;
}

} // namespace tnsec

#endif
