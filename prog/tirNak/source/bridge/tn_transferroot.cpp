// The transfer document's root and base element, the tendon part, and the project's lists of what a transfer item
// may select; the per-bridge content is the bridges' own.
#include "ai_progress.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "bridge/bibridges.h"
#include "bridge/bisegments.h"
#include "model/baseitem_material.h"
#include "model/baseitem_tendonprop.h"
#include "model/bitransfer.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_numberformat.h"

namespace {

// Lets every valid bridge item append; one that is not valid appends nothing, must not hide the bridges after it
// (their selections still exist), and makes the answer false.
template <class F> bool forEachValidBridge(const TNProjItemList& bridges, F append) {
    // The answer covers the whole list: one item that is not valid turns it false for good,
    // however many valid ones follow.
    bool allValid = true;
    for (TNProjItemNode* node = bridges.m_head; node; node = node->m_next) {
        const ProjBaseItem* item = node->m_item;
        // The state is tested before the bridge data, so an item that is not valid never reaches
        // append, even when it holds a bridge.
        if (item->m_validState != BIValidState_Valid)
            allValid = false;
        else if (item->m_biBridges)
            append(*item->m_biBridges, item->m_name);
    }
    return allValid;
}

} // namespace

// Each bridge appends its own triples under the item's name. Entries are added to what the list
// already holds, and those of the valid bridges stay in it even when the answer is false.
bool TirNakProject::appendAllBridgeCastSeqs(TNBridgeCastSeqTripleList* list, int kind) const {
    return forEachValidBridge(m_itemLists[ProjBaseItem_Bridges], [&](const BIBridges& bridge, const AIString& name) {
        bridge.appendCastSeqTriples(list, name, kind);
    });
}

// Works as appendAllBridgeCastSeqs does, with pairs of bridge and tendon; a false answer again
// goes with a list filled from the valid bridges.
bool TirNakProject::appendAllBridgeTendons(TNBridgeTendonPairList* list) const {
    return forEachValidBridge(m_itemLists[ProjBaseItem_Bridges], [&](const BIBridges& bridge, const AIString& name) {
        bridge.appendTendonNames(list, name);
    });
}

namespace {

// Skip passes over one bridge and lets the loop go on; Fail ends the whole export with false.
enum BridgeCheck { BridgeCheck_Write, BridgeCheck_Skip, BridgeCheck_Fail };

// A bridge that is not valid fails the export only when a selection names it; the others go on without it.
BridgeCheck checkBridge(const ProjBaseItem* item, const TNCastSeqSelectionIndex& castSeqs,
                        const TNTendonSelectionIndex& tendons) {
    // This test comes before the one of the state, so an item without bridge data fails the export
    // even when no selection names it.
    if (!item->m_biBridges) {
        aiLogMessage(TNLogLevel_Error, "Error: TirNakProject::makeTransferXml !biBridges, severe programmers error!");
        return BridgeCheck_Fail;
    }
    // A valid bridge is written whether or not a selection names it; the export functions hand the
    // cast sequence selection on to the bridge's own writer.
    if (item->m_validState == BIValidState_Valid)
        return BridgeCheck_Write;
    // A name in either list is enough to fail: a bridge selected only for one of its tendons still
    // stops the export when it is not valid.
    if (!castSeqs.hasBridge(item->m_name) && !tendons.hasBridge(item->m_name))
        return BridgeCheck_Skip;
    aiLogMessage(TNLogLevel_Error, "Error: TirNakProject::makeTransferXml item '%s' is not valid!",
                 item->m_name.text());
    return BridgeCheck_Fail;
}

// The export functions call this only when the progress was not cancelled, so that a user's cancel
// does not show up as an error of the bridge.
void logContentError(const ProjBaseItem* item) {
    aiLogMessage(TNLogLevel_Error, "Error: TirNakProject::makeTransferXml item '%s' yields error when makeTransferXml",
                 item->m_name.text());
}

// A null text or file name leaves its attribute out, while an empty one is still passed on to the
// tag.
void addVersionAttributes(AIXmlDomTag* tag, const char* version, const AIString& projName, const char* text,
                          const char* projFileName) {
    tag->addAttribute("TirNakVersion", tnProgramVersion());
    tag->addAttribute("TransferVersion", version);
    tag->addAttribute("ProjName", projName.text());
    if (projFileName)
        tag->addAttribute("ProjFileName", projFileName);
    if (text)
        tag->addAttribute("TransferText", text);
}

// Adds one Prop child for each row whose formula state is ok; the other rows are left out, so no
// value of an unresolved formula gets into the document. It may be called repeatedly on one tag,
// the rows then following each other.
void addPropRows(AIXmlDomTag* tag, const TNParamTable& table, const TNNumberFormat& format) {
    for (int i = 0; i < table.m_countParams; ++i) {
        const TNParam& row = table.m_params[i];
        if (row.m_formula.m_state != TNParam_Ok)
            continue;
        AIXmlDomTag* prop = tag->addChildTag("Prop", nullptr);
        prop->addAttribute("Name", row.m_name.text());
        tnAddNumberAttribute(prop, "Value", row.m_formula.m_value, format);
    }
}

} // namespace

// Chooses the document by type: LumVar goes to its own function, InSitu is written here straight
// into the root, and another type gives false with nothing written. After a later failure the root
// keeps what was added up to then, so the caller must go by the answer and not by the content.
bool TirNakProject::makeTransferXml(AIXmlDomTag* root, const TNBridgeCastSeqTripleList& castSeqs,
                                    const TNBridgeTendonPairList& tendons, const char* text, const char* projFileName,
                                    int type, AIProgress* progress) const {
    if (!root)
        return false;
    if (type == TNTransferType_LumVar)
        return makeTransferXmlLumVar(root, castSeqs, tendons, text, projFileName, progress);
    if (type != TNTransferType_InSitu)
        return false;
    addVersionAttributes(root, kTnTransferVersionInSitu, m_projName, text, projFileName);
    // Both indexes are made once, ahead of the loop, because checkBridge asks them by name for
    // each bridge that is not valid.
    const TNCastSeqSelectionIndex castSeqIndex(castSeqs);
    const TNTendonSelectionIndex tendonIndex(tendons);
    for (TNProjItemNode* node = m_itemLists[ProjBaseItem_Bridges].m_head; node; node = node->m_next) {
        const ProjBaseItem* item = node->m_item;
        const BridgeCheck check = checkBridge(item, castSeqIndex, tendonIndex);
        if (check == BridgeCheck_Fail)
            return false;
        if (check == BridgeCheck_Skip)
            continue;
        if (!item->m_biBridges->makeTransferXmlHastRove(root, m_projSetting, item->m_name, castSeqs, progress)) {
            // A cancel comes back as false just as an error does; only the progress tells them
            // apart.
            if (!aiProgressCancelled(progress))
                logContentError(item);
            return false;
        }
    }
    return true;
}

// Writes in a fixed order under one base tag: version attributes, the optional basis point, the
// bridges, then the selected tendons. As in makeTransferXml, false can leave a partly filled tree.
bool TirNakProject::makeTransferXmlLumVar(AIXmlDomTag* root, const TNBridgeCastSeqTripleList& castSeqs,
                                          const TNBridgeTendonPairList& tendons, const char* text,
                                          const char* projFileName, AIProgress* progress) const {
    if (!root)
        return false;
    AIStringList longLineNames;
    // The names are collected before any bridge is written, since each bridge's writer takes the
    // finished list.
    for (TNProjItemNode* node = m_itemLists[ProjBaseItem_Segments].m_head; node; node = node->m_next)
        if (node->m_item->m_biSegments && node->m_item->m_biSegments->m_isLongLine)
            longLineNames.append(node->m_item->m_name.text(), -1);

    AIXmlDomTag* base = root->addChildTag("TransferBaseTag", nullptr);
    addVersionAttributes(base, kTnTransferVersionLumVar, m_projName, text, projFileName);
    const TNNumberFormat& format = m_projSetting.m_transferFormat;
    // Without this setting the BasisXYZ tag is absent rather than written as a zero point.
    if (m_projSetting.m_basisOnInput)
        tnWritePointXml(base, "BasisXYZ",
                        AiPoint3D(m_projSetting.m_basis[0], m_projSetting.m_basis[1], m_projSetting.m_basis[2]), format,
                        nullptr);

    const TNCastSeqSelectionIndex castSeqIndex(castSeqs);
    const TNTendonSelectionIndex tendonIndex(tendons);
    for (TNProjItemNode* node = m_itemLists[ProjBaseItem_Bridges].m_head; node; node = node->m_next) {
        const ProjBaseItem* item = node->m_item;
        const BridgeCheck check = checkBridge(item, castSeqIndex, tendonIndex);
        if (check == BridgeCheck_Fail)
            return false;
        if (check == BridgeCheck_Skip)
            continue;
        if (!item->m_biBridges->makeTransferXmlLumVar(base, m_projSetting, item->m_name, castSeqs, longLineNames,
                                                      progress)) {
            if (!aiProgressCancelled(progress))
                logContentError(item);
            return false;
        }
    }

    AIXmlDomTag* tendonsBase = base->addChildTag("TendonsBase", nullptr);
    long long tendonsDone = 0;
    // The tendons follow the order of the selection, not that of the bridges, and a pair listed
    // twice is written twice.
    for (const TNBridgeTendonPair& pair : tendons) {
        // The count passed is that of the tendons already dealt with, skipped ones included: for
        // three pairs it is 0, 1 and 2 of 3. A refusal ends the export without a log entry.
        if (!aiProgressAdvance(progress, tendonsDone++, tendons.count()))
            return false;
        const ProjBaseItem* bridge = getBaseItem(ProjBaseItem_Bridges, pair.m_bridge);
        // A missing bridge or tendon is the item's calculation's business: skipped here.
        if (!bridge || !bridge->m_biBridges)
            continue;
        const AiNamedChain3D* chain = nullptr;
        // The first polyline of that name wins. The comparison needs the tendon name as selected,
        // so the '|' is replaced only later and only in a copy.
        for (const AiNamedChain3D& c : bridge->m_biBridges->m_bridgeSketch3D.m_polylines)
            if (c.m_name == pair.m_tendon) {
                chain = &c;
                break;
            }
        if (!chain)
            continue;
        AIXmlDomTag* tendon = tendonsBase->addChildTag("Tendon", nullptr);
        tendon->addAttribute("Bridge", pair.m_bridge.text());
        AIString name = pair.m_tendon;
        // The written name has no '|': "G1|T1" goes out as "G1_T1".
        name.replaceChar('|', '_');
        tendon->addAttribute("Name", name.text());
        tendon->addAttribute("Type", chain->m_external != 0 ? "Extern" : "Intern");

        AIXmlDomTag* propTag = tendon->addChildTag("TendonProp", nullptr);
        propTag->addAttribute("Name", chain->m_tendonProp.text());
        const ProjBaseItem* prop = getBaseItem(ProjBaseItem_TendonProp, chain->m_tendonProp);
        // An unknown property leaves the TendonProp tag with its name alone. The material can only
        // be looked up through the property, and its rows go into the same tag after the
        // property's own.
        if (prop && prop->m_biTendonProp) {
            addPropRows(propTag, prop->m_biTendonProp->m_paramTable, format);
            const ProjBaseItem* material = getBaseItem(ProjBaseItem_Material, prop->m_biTendonProp->m_matName);
            if (material && material->m_biMaterial)
                addPropRows(propTag, material->m_biMaterial->m_paramTable, format);
        }

        AIXmlDomTag* named = tendon->addChildTag("NamedPointList", nullptr);
        named->addAttribute("Size", chain->m_namedPoints.count());
        for (const AiNamedPoint3D& p : chain->m_namedPoints)
            tnWritePointXml(named, "Pos", p, format, &p.m_name);
        AIXmlDomTag* points = tendon->addChildTag("PointChain", nullptr);
        const AiPointChain& pc = chain->m_chain;
        // A chain without a point array is still written, with Size 0 and no Pos children, so Size
        // agrees with the number of points that follow.
        const int count = pc.m_points3D ? pc.count() : 0;
        points->addAttribute("Size", count);
        for (int i = 0; i < count; ++i)
            tnWritePointXml(points, "Pos", pc.m_points3D[i], format, nullptr);
    }
    return true;
}
