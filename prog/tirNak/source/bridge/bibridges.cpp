#include "bridge/bibridges.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "model/ai_ownedarray.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_xmlcount.h"

#include <cstdio>

namespace {

const char* const kRowFormulaNames[6] = {"FormulaDX",  "FormulaDY",  "FormulaDZ",
                                         "FormulaRot", "FormulaAlf", "FormulaBet"};
const char* const kJointDirNames[6] = {"SegA", "CpA", "SegB", "CpB", "JoA", "JoB"};
const char* const kAxisNames[3] = {"FX", "FY", "FZ"};
const char* const kPointNames[6] = {"X", "Y", "Z", "", "", ""};
const char* const kLineNames[6] = {"P1X", "P1Y", "P1Z", "P2X", "P2Y", "P2Z"};

// A formula attribute: absent keeps the formula.
void readFormula(const AIXmlDomTag* element, const char* name, TNFormula& formula) {
    if (const char* text = element->getAttribute(name))
        formula.m_text = text;
}

void readFormulas(const AIXmlDomTag* element, const char* const* names, TNFormula* formulas, int count) {
    if (!element)
        return;
    for (int i = 0; i < count; ++i)
        readFormula(element, names[i], formulas[i]);
}

// Formulas of coordinates: a plain number beyond any place refuses the file.
void readCoordinateFormulas(const AIXmlDomTag* element, const char* const* names, TNFormula* formulas, int count) {
    if (!element)
        return;
    for (int i = 0; i < count; ++i)
        element->checkCoordinateText(names[i]);
    readFormulas(element, names, formulas, count);
}

void writeFormulas(AIXmlDomTag* element, const char* const* names, const TNFormula* formulas, int count) {
    for (int i = 0; i < count; ++i)
        element->addAttribute(names[i], formulas[i].m_text.text());
}

void setFormulas(TNFormula* formulas, int count, const char* text) {
    for (int i = 0; i < count; ++i)
        formulas[i] = TNFormula(text);
}

} // namespace

// ---- BridgesSegGroupItem -------------------------------------------------------------------------------------

void BridgesSegGroupItem::syncCastSeqNames(const SegGroupItemList* group, const TirNakProject* project, bool force) {
    if (!group)
        return;
    const int count = group->m_castSeqs.count();
    if (!force && count == static_cast<int>(m_castSeqs.size())) {
        int i = 0;
        for (const SegGroupCastSeq& seq : group->m_castSeqs) {
            m_castSeqs[i].m_indices = seq.m_indices;
            m_castSeqs[i].m_type = seq.m_type;
            ++i;
        }
        return;
    }
    const bool byBase = project && project->m_projSetting.m_namBriCastSeq == 1;
    m_castSeqs.clear();
    int counter = 0;
    bool first = true;
    int previousStart = -1;
    for (const SegGroupCastSeq& seq : group->m_castSeqs) {
        BridgeCastSeq named;
        named.m_indices = seq.m_indices;
        named.m_type = seq.m_type;
        const bool down = seq.m_indices.size() >= 2 && seq.m_indices[0] >= seq.m_indices[1];
        const int start = seq.m_indices.empty() ? -1 : seq.m_indices[0];
        if (byBase) {
            if (first || start != previousStart)
                ++counter;
            named.m_name.appendFormat(down ? "B%dD" : "B%dU", counter);
        } else {
            ++counter;
            named.m_name.appendFormat(down ? "CSD_%d" : "CSU_%d", counter);
        }
        first = false;
        previousStart = start;
        m_castSeqs.push_back(named);
    }
}

void BridgesSegGroupItem::syncSegmentNames(const SegGroupItemList* group, const TirNakProject* project, bool force) {
    if (!group)
        return;
    const int n = group->m_castInfoRecords.m_count;
    const SegGroupCastInfo* records = group->m_castInfoRecords.m_records;
    if (!force && n == static_cast<int>(m_segRenames.size())) {
        for (int i = 0; i < n; ++i)
            m_segRenames[i].m_refName = records[i].m_segName;
        return;
    }
    // For every segment: the first sequence it starts, and the first sequence holding it with its position,
    // found in one pass over the sequences.
    std::vector<int> startsSeq(n, -1), inSeq(n, -1), position(n, 0);
    for (size_t s = 0; s < m_castSeqs.size(); ++s) {
        const std::vector<int>& indices = m_castSeqs[s].m_indices;
        for (size_t p = 0; p < indices.size(); ++p) {
            const int i = indices[p];
            if (i < 0 || i >= n)
                continue;
            if (p == 0 && startsSeq[i] < 0)
                startsSeq[i] = static_cast<int>(s);
            if (inSeq[i] < 0) {
                inSeq[i] = static_cast<int>(s);
                position[i] = static_cast<int>(p) + 1;
            }
        }
    }
    const bool withRefName = project && project->m_projSetting.m_namBriSegment == 1;
    int bases = 1, precast = 1, inSitu = 1, airGaps = 1, wetJoints = 1;
    m_segRenames.assign(n, BridgeSegRename());
    for (int i = 0; i < n; ++i) {
        BridgeSegRename& rename = m_segRenames[i];
        rename.m_refName = records[i].m_segName;
        const char* ref = rename.m_refName.text();
        if (startsSeq[i] >= 0) {
            AIString base;
            base.appendFormat("B%d", bases++);
            rename.m_name.appendFormat("%s_%s", ref, base.text());
        } else if (inSeq[i] >= 0) {
            const char* seqName = m_castSeqs[inSeq[i]].m_name.text();
            if (withRefName)
                rename.m_name.appendFormat("%s_%s_%d", ref, seqName, position[i]);
            else
                rename.m_name.appendFormat("%s_%d", seqName, position[i]);
        } else {
            rename.m_name.appendFormat("%s_", ref);
            const ProjBaseItem* item =
                project ? project->getBaseItem(ProjBaseItem_Segments, rename.m_refName) : nullptr;
            const int type = item && item->m_biSegments ? item->m_biSegments->m_segmentType : -1;
            switch (type) {
                case TNSegmentType_PreCast:
                    rename.m_name.appendFormat("PreCast%d", precast++);
                    break;
                case TNSegmentType_InSitu:
                    rename.m_name.appendFormat("IS%d", inSitu++);
                    break;
                case TNSegmentType_AirGap:
                    rename.m_name.appendFormat("A%d", airGaps++);
                    break;
                case TNSegmentType_WetJoint:
                    rename.m_name.appendFormat("W%d", wetJoints++);
                    break;
                default:
                    rename.m_name.appendFormat("Seg%d", i + 1);
                    break;
            }
        }
    }
}

// ---- BridgesSegGroupList -------------------------------------------------------------------------------------

void BridgesSegGroupList::copyFrom(const BridgesSegGroupList& other) {
    if (this == &other)
        return;
    resize(other.m_count);
    for (int i = 0; i < m_count; ++i)
        *m_items[i] = *other.m_items[i];
    m_currentIndex = other.m_currentIndex;
}

void BridgesSegGroupList::openFromXml(const AIXmlDomTag* element) {
    resize(aiReadChildCount(element, "CountSegGroupItem", "BiSegGroupItem"));
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag("BiSegGroupItem", nullptr); child && i < m_count;
         child = element->findChildTag("BiSegGroupItem", child), ++i) {
        BridgesSegGroupItem& entry = *m_items[i];
        entry.m_name = child->getAttribute("Name");
        entry.m_refName = child->getAttribute("RefName");
        const int connects = aiReadChildCount(child, "CountConnect", "ConnectInfo");
        if (connects != static_cast<int>(entry.m_connections.size()))
            entry.m_connections.assign(connects, BridgeConnectInfo());
        int c = 0;
        for (AIXmlDomTag* info = child->findChildTag("ConnectInfo", nullptr); info && c < connects;
             info = child->findChildTag("ConnectInfo", info), ++c) {
            entry.m_connections[c].m_axisRefPosName = info->getAttribute("AxisRefPosName");
            entry.m_connections[c].m_segGConPoiName = info->getAttribute("SegGConPoiName");
        }
        for (AIXmlDomTag* seq = child->findChildTag("CastSeqInfo", nullptr); seq;
             seq = child->findChildTag("CastSeqInfo", seq)) {
            BridgeCastSeq named;
            named.m_name = seq->getAttribute("Name");
            entry.m_castSeqs.push_back(named);
        }
        for (AIXmlDomTag* pair = child->findChildTag("SegmentRename", nullptr); pair;
             pair = child->findChildTag("SegmentRename", pair)) {
            BridgeSegRename rename;
            rename.m_name = pair->getAttribute("Name");
            rename.m_refName = pair->getAttribute("RefName");
            entry.m_segRenames.push_back(rename);
        }
    }
}

void BridgesSegGroupList::saveToXml(AIXmlDomTag* element) const {
    for (int i = 0; i < m_count; ++i) {
        const BridgesSegGroupItem& entry = *m_items[i];
        AIXmlDomTag* child = element->addChildTag("BiSegGroupItem", nullptr);
        child->addAttribute("Name", entry.m_name.text());
        child->addAttribute("RefName", entry.m_refName.text());
        child->addAttribute("CountConnect", static_cast<int>(entry.m_connections.size()));
        for (const BridgeConnectInfo& c : entry.m_connections) {
            AIXmlDomTag* info = child->addChildTag("ConnectInfo", nullptr);
            info->addAttribute("AxisRefPosName", c.m_axisRefPosName.text());
            info->addAttribute("SegGConPoiName", c.m_segGConPoiName.text());
        }
        for (const BridgeCastSeq& seq : entry.m_castSeqs) {
            AIXmlDomTag* info = child->addChildTag("CastSeqInfo", nullptr);
            info->addAttribute("Name", seq.m_name.text());
            AIXmlDomTag* list = info->addChildTag("PrimIntList", nullptr);
            list->addAttribute("Count", static_cast<int>(seq.m_indices.size()));
            for (int index : seq.m_indices)
                list->addChildTag("PrimIntListItem", nullptr)->addAttribute("Value", index);
        }
        for (const BridgeSegRename& rename : entry.m_segRenames) {
            AIXmlDomTag* pair = child->addChildTag("SegmentRename", nullptr);
            pair->addAttribute("Name", rename.m_name.text());
            pair->addAttribute("RefName", rename.m_refName.text());
        }
    }
}

// ---- BridgePreCamber -----------------------------------------------------------------------------------------

const char* tnPreCamberSystemXmlName(int type) {
    switch (type) {
        case BridgePreCamberSystem_Global:
            return "Global";
        case BridgePreCamberSystem_LocAx3D:
            return "LocAx3D";
        case BridgePreCamberSystem_LocAxPlan:
            return "LocAxPlan";
        default:
            return "unknown";
    }
}

const char* tnPreCamberSystemDisplayName(int type) {
    switch (type) {
        case BridgePreCamberSystem_Global:
            return "Global";
        case BridgePreCamberSystem_LocAx3D:
            return "Local axis 3D";
        case BridgePreCamberSystem_LocAxPlan:
            return "Local axis plan";
        default:
            return "unknown";
    }
}

BridgePreCamber::BridgePreCamber()
    : m_count(0), m_rows(nullptr), m_typeSystem(BridgePreCamberSystem_Global), m_transRot(0), m_resolved(false) {
    setFormulas(m_factor, 3, "1");
    setFormulas(m_centOffset, 2, "0");
    setFormulas(m_pivotPreCa, 2, "0");
}

BridgePreCamber& BridgePreCamber::operator=(const BridgePreCamber& other) {
    if (this == &other)
        return *this;
    aiAssignItems(m_rows, m_count, other.m_rows, other.m_count);
    for (int i = 0; i < 3; ++i)
        m_factor[i] = other.m_factor[i];
    for (int i = 0; i < 2; ++i) {
        m_centOffset[i] = other.m_centOffset[i];
        m_pivotPreCa[i] = other.m_pivotPreCa[i];
    }
    m_typeSystem = other.m_typeSystem;
    m_transRot = other.m_transRot;
    m_resolved = other.m_resolved;
    return *this;
}

void BridgePreCamber::resize(int n) {
    aiRemakeItems(m_rows, m_count, n);
    m_resolved = false;
}

void BridgePreCamber::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    setFormulas(m_factor, 3, "1");
    setFormulas(m_centOffset, 2, "0");
    setFormulas(m_pivotPreCa, 2, "0");
    const char* type = element->getAttribute("TypeSystem");
    m_typeSystem = BridgePreCamberSystem_Global;
    for (int t = BridgePreCamberSystem_LocAx3D; t <= BridgePreCamberSystem_LocAxPlan; ++t)
        if (type && isEqualText(type, tnPreCamberSystemXmlName(t), 5000))
            m_typeSystem = t;
    const char* transRot = element->getAttribute("TransRot");
    m_transRot = transRot && isEqualText(transRot, "OnlyTrans", 5000) ? 1 : 0;
    readFormulas(element->findChildTag("CentOffset", nullptr), kAxisNames + 1, m_centOffset, 2);
    readFormulas(element->findChildTag("PivotPreCa", nullptr), kAxisNames + 1, m_pivotPreCa, 2);
    resize(aiReadChildCount(element, "Count", "TNParam"));
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag("TNParam", nullptr); child && i < m_count;
         child = element->findChildTag("TNParam", child), ++i) {
        PreCamberRow& row = m_rows[i];
        readFormulas(child, kRowFormulaNames, row.m_formula, 6);
        child->getCoordinate(row.m_station, "Station");
        row.m_segNamePre = child->getAttribute("SegNamePre");
        row.m_segNamePost = child->getAttribute("SegNamePost");
    }
    readFormulas(element->findChildTag("Factor", nullptr), kRowFormulaNames, m_factor, 3);
}

void BridgePreCamber::saveToXml(AIXmlDomTag* parent) const {
    AIXmlDomTag* element = parent->addChildTag("PreCamber", nullptr);
    element->addAttribute("TypeSystem", tnPreCamberSystemXmlName(m_typeSystem));
    element->addAttribute("TransRot", m_transRot == 1 ? "OnlyTrans" : "Default");
    element->addAttribute("Count", m_count);
    writeFormulas(element->addChildTag("CentOffset", nullptr), kAxisNames + 1, m_centOffset, 2);
    writeFormulas(element->addChildTag("PivotPreCa", nullptr), kAxisNames + 1, m_pivotPreCa, 2);
    for (int i = 0; i < m_count; ++i) {
        const PreCamberRow& row = m_rows[i];
        AIXmlDomTag* child = element->addChildTag("TNParam", nullptr);
        writeFormulas(child, kRowFormulaNames, row.m_formula, 6);
        child->addAttribute("Station", row.m_station, 1);
        child->addAttribute("SegNamePre", row.m_segNamePre.text());
        child->addAttribute("SegNamePost", row.m_segNamePost.text());
    }
    writeFormulas(element->addChildTag("Factor", nullptr), kRowFormulaNames, m_factor, 3);
}

// ---- BridgeGlobItems -----------------------------------------------------------------------------------------

BridgeGlobItems::BridgeGlobItems() : m_valid(false), m_inputWithPrecamber(0) {
    setFormulas(m_refPos, 3, "0");
    setFormulas(m_refAng, 3, "0");
}

namespace {

struct GlobListForm {
    const char* list;
    const char* item;
    const char* const* coordinates;
    int countCoordinates;
    bool target;
};

const GlobListForm kGlobForms[3] = {{"GlobPointList", "GPItem", kPointNames, 3, false},
                                    {"GlobLinesList", "GLItem", kLineNames, 6, false},
                                    {"TargLinesList", "TLItem", kPointNames, 3, true}};

} // namespace

const char* tnGlobCoordinateTag(int kind) {
    return kind >= 0 && kind < 3 ? kGlobForms[kind].item : "RefPos";
}

const char* tnGlobCoordinateAttribute(int kind, int i) {
    if (kind >= 0 && kind < 3)
        return i >= 0 && i < kGlobForms[kind].countCoordinates ? kGlobForms[kind].coordinates[i] : "";
    return i >= 0 && i < 3 ? kAxisNames[i] : "";
}

void BridgeGlobItems::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    BridgeGlobItemList* lists[3] = {&m_globPoints, &m_globLines, &m_targLines};
    for (int l = 0; l < 3; ++l) {
        const GlobListForm& form = kGlobForms[l];
        lists[l]->clear();
        const AIXmlDomTag* list = element->findChildTag(form.list, nullptr);
        if (!list)
            continue;
        for (AIXmlDomTag* child = list->findChildTag(form.item, nullptr); child;
             child = list->findChildTag(form.item, child)) {
            BridgeGlobItem* item = lists[l]->appendNew();
            item->m_name = child->getAttribute("Name");
            item->m_group = child->getAttribute("Group");
            item->m_segment = child->getAttribute("Segment");
            if (form.target)
                item->m_spName = child->getAttribute("SpName");
            readCoordinateFormulas(child, form.coordinates, item->m_point, form.countCoordinates);
        }
    }
    element->getAttribute(m_inputWithPrecamber, "InputWithPrecamber");
    readCoordinateFormulas(element->findChildTag("RefPos", nullptr), kAxisNames, m_refPos, 3);
    readFormulas(element->findChildTag("RefAng", nullptr), kAxisNames, m_refAng, 3);
}

void BridgeGlobItems::saveToXml(AIXmlDomTag* parent) const {
    AIXmlDomTag* element = parent->addChildTag("GlobItems", nullptr);
    element->addAttribute("InputWithPrecamber", m_inputWithPrecamber);
    const BridgeGlobItemList* lists[3] = {&m_globPoints, &m_globLines, &m_targLines};
    for (int l = 0; l < 3; ++l) {
        const GlobListForm& form = kGlobForms[l];
        if (l > 0 && lists[l]->isEmpty())
            continue;
        AIXmlDomTag* list = element->addChildTag(form.list, nullptr);
        for (const BridgeGlobItem& item : *lists[l]) {
            AIXmlDomTag* child = list->addChildTag(form.item, nullptr);
            child->addAttribute("Name", item.m_name.text());
            child->addAttribute("Group", item.m_group.text());
            child->addAttribute("Segment", item.m_segment.text());
            if (form.target)
                child->addAttribute("SpName", item.m_spName.text());
            writeFormulas(child, form.coordinates, item.m_point, form.countCoordinates);
        }
    }
    writeFormulas(element->addChildTag("RefPos", nullptr), kAxisNames, m_refPos, 3);
    writeFormulas(element->addChildTag("RefAng", nullptr), kAxisNames, m_refAng, 3);
}

// ---- JointDirData --------------------------------------------------------------------------------------------

JointDirData& JointDirData::operator=(const JointDirData& other) {
    aiAssignItems(m_records, m_count, other.m_records, other.m_count);
    return *this;
}

void JointDirData::resize(int n) {
    aiRemakeItems(m_records, m_count, n);
}

void JointDirData::openFromXml(const AIXmlDomTag* element) {
    if (!element) {
        resize(0);
        return;
    }
    const int n = aiCountChildTags(element, "Item", 0x7fffffff);
    if (n != m_count)
        resize(n);
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag("Item", nullptr); child && i < m_count;
         child = element->findChildTag("Item", child), ++i)
        for (int t = 0; t < 6; ++t)
            m_records[i].m_text[t] = child->getAttribute(kJointDirNames[t]);
}

void JointDirData::saveToXml(AIXmlDomTag* parent) const {
    AIXmlDomTag* element = parent->addChildTag("JointDirData", nullptr);
    for (int i = 0; i < m_count; ++i) {
        AIXmlDomTag* child = element->addChildTag("Item", nullptr);
        for (int t = 0; t < 6; ++t)
            child->addAttribute(kJointDirNames[t], m_records[i].m_text[t].text());
    }
}

// ---- BIBridges -----------------------------------------------------------------------------------------------

BIBridges::BIBridges() : m_considerPreCamber(1), m_variLenType(0), m_buildState(BIBridgesBuildState_None) {}

BIBridges& BIBridges::operator=(const BIBridges& other) {
    if (this == &other)
        return *this;
    m_buildState = other.m_buildState;
    m_axisName = other.m_axisName;
    m_variLenType = other.m_variLenType;
    m_preCamber = other.m_preCamber;
    m_globItems = other.m_globItems;
    m_considerPreCamber = other.m_considerPreCamber;
    m_segGroupList.copyFrom(other.m_segGroupList);
    m_tendonContent = other.m_tendonContent;
    m_jointDirData = other.m_jointDirData;
    return *this;
}

void BIBridges::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    m_axisName = element->getAttribute("AxisName");
    const char* variLen = element->getAttribute("VariLenType");
    m_variLenType = variLen && isEqualText(variLen, "Absolute", 5000) ? 1 : 0;
    element->getAttribute(m_considerPreCamber, "ConsiderPreCamber");
    m_segGroupList.openFromXml(element);
    m_tendonContent.openFromXml(element->findChildTag("TendonContent", nullptr));
    m_preCamber.openFromXml(element->findChildTag("PreCamber", nullptr));
    m_globItems.openFromXml(element->findChildTag("GlobItems", nullptr));
    m_jointDirData.openFromXml(element->findChildTag("JointDirData", nullptr));
}

void BIBridges::saveToXml(AIXmlDomTag* element) const {
    element->addAttribute("AxisName", m_axisName.text());
    element->addAttribute("VariLenType", m_variLenType == 1 ? "Absolute" : "Proportional");
    element->addAttribute("ConsiderPreCamber", m_considerPreCamber);
    element->addAttribute("CountSegGroupItem", m_segGroupList.m_count);
    m_segGroupList.saveToXml(element);
    m_tendonContent.saveToXml(element->addChildTag("TendonContent", nullptr));
    m_preCamber.saveToXml(element);
    m_globItems.saveToXml(element);
    m_jointDirData.saveToXml(element);
}

void BIBridges::appendSubItemNames(AIStringList* list, const AIString& owner) const {
    if (!list)
        return;
    for (int i = 0; i < m_segGroupList.m_count; ++i) {
        const BridgesSegGroupItem& entry = *m_segGroupList.m_items[i];
        AIString group = owner;
        group.append("|");
        group.append(entry.m_name);
        list->append(group.text(), -1);
        for (const BridgeCastSeq& seq : entry.m_castSeqs) {
            AIString name = group;
            name.append("|");
            name.append(seq.m_name);
            list->append(name.text(), -1);
        }
    }
}

void BIBridges::appendTendonNames(TNBridgeTendonPairList* list, const AIString& bridge) const {
    if (!list)
        return;
    for (const AiNamedChain3D& chain : m_bridgeSketch3D.m_polylines) {
        TNBridgeTendonPair* pair = list->appendNew();
        pair->m_bridge = bridge;
        pair->m_tendon = chain.m_name;
    }
}

void BIBridges::appendCastSeqTriples(TNBridgeCastSeqTripleList* list, const AIString& bridge, int type) const {
    if (!list)
        return;
    for (int i = 0; i < m_segGroupList.m_count; ++i) {
        const BridgesSegGroupItem& entry = *m_segGroupList.m_items[i];
        for (const BridgeCastSeq& seq : entry.m_castSeqs) {
            if (seq.m_type != type)
                continue;
            TNBridgeCastSeqTriple* triple = list->appendNew();
            triple->m_bridge = bridge;
            triple->m_group = entry.m_name;
            triple->m_castSeq = seq.m_name;
        }
    }
}

bool BIBridges::prepareSegGroupSketch(const AIString& groupName, SegGroupSketch3D* result) const {
    for (int g = 0; g < m_bridgeSketch3D.m_maxSegGroup; ++g)
        if (m_bridgeSketch3D.m_segGroupSketches[g].m_name == groupName) {
            if (result)
                *result = m_bridgeSketch3D.m_segGroupSketches[g];
            return true;
        }
    aiLogMessage(TNLogLevel_Warning, "Warning: BIBridges::prepareSegGroupSketch did not find segGroup named %s",
                 groupName.text());
    return false;
}

bool BIBridges::prepareSegGroupSketch(const AIString& groupName, const AIString& castSeqName,
                                      SegGroupSketch3D* result) const {
    if (!result)
        return false;
    for (int g = 0; g < m_bridgeSketch3D.m_maxSegGroup; ++g) {
        const SegGroupSketch3D& sketch = m_bridgeSketch3D.m_segGroupSketches[g];
        if (sketch.m_name != groupName)
            continue;
        const BridgesSegGroupItem* entry = m_segGroupList.at(g);
        if (!entry || entry->m_name != groupName) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIBridges::prepareSegGroupSketch iSegGroup >= m_segGroupList.m_count, groupName "
                         "'%s'",
                         groupName.text());
            return false;
        }
        const BridgeCastSeq* castSeq = nullptr;
        for (const BridgeCastSeq& seq : entry->m_castSeqs)
            if (seq.m_name == castSeqName) {
                castSeq = &seq;
                break;
            }
        if (!castSeq) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIBridges::prepareSegGroupSketch castSeq == NULL, castSeqName '%s' groupName '%s'",
                         castSeqName.text(), groupName.text());
            return false;
        }
        result->clear();
        result->m_name = sketch.m_name;
        result->resize(static_cast<int>(castSeq->m_indices.size()));
        int copied = 0;
        for (size_t p = 0; p < castSeq->m_indices.size(); ++p) {
            const int x = castSeq->m_indices[p];
            if (x < 0 || x >= sketch.m_maxSegment) {
                aiLogMessage(TNLogLevel_Warning,
                             "Warning: BIBridges::prepareSegGroupSketch segIndex(%d) out of bounds(%d), castSeqName "
                             "'%s' groupName '%s'",
                             x, sketch.m_maxSegment, castSeqName.text(), groupName.text());
                continue;
            }
            result->m_segmentSketches[p] = sketch.m_segmentSketches[x];
            ++copied;
        }
        return copied > 0;
    }
    aiLogMessage(TNLogLevel_Warning, "Warning: BIBridges::prepareSegGroupSketch did not fine segGroup named %s",
                 groupName.text());
    return false;
}
