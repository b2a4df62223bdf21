#include "model/bitransfer.h"

#include "ai_container.h"
#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_sysreason.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_numberformat.h"

#include <initializer_list>

const char* const kTnTransferTag = "KorantTransfer_AiEncode";
const char* const kTnTransferKey = "Bn5Mq9Wd3Zr7Tx1Kv6Py0Hs4Lc8Fg2Dj/Ru5Ea9Ym3Oi7Nt1";
const char* const kTnTransferVersionLumVar = "TazuTransV004";
const char* const kTnTransferVersionInSitu = "InSituTransV0";

const char* tnTransTypeName(int type) {
    switch (type) {
        case TNTransferType_LumVar:
            return "LumVar";
        case TNTransferType_InSitu:
            return "InSitu";
        default:
            return "unknown";
    }
}

void tnAddNumberAttribute(AIXmlDomTag* tag, const char* name, double value, const TNNumberFormat& format) {
    // Transfer files hold tens of thousands of numbers: format on the stack, allocate only for huge ones.
    char buffer[64];
    if (tnFormatNumberTo(buffer, sizeof(buffer), value, format) >= 0)
        tag->addAttribute(name, buffer);
    else
        tag->addAttribute(name, tnFormatNumber(value, format).text());
}

void tnWritePointXml(AIXmlDomTag* parent, const char* element, const AiPoint3D& point, const TNNumberFormat& format,
                     const AIString* name) {
    if (!parent)
        return;
    AIXmlDomTag* tag = parent->addChildTag(element, nullptr);
    if (name)
        tag->addAttribute("Name", name->text());
    tnAddNumberAttribute(tag, "X", point.x, format);
    tnAddNumberAttribute(tag, "Y", point.y, format);
    tnAddNumberAttribute(tag, "Z", point.z, format);
}

BITransfer& BITransfer::operator=(const BITransfer& other) {
    if (this != &other) {
        m_fileName = other.m_fileName;
        m_transText = other.m_transText;
        m_transType = other.m_transType;
        m_castSeqs = other.m_castSeqs;
        m_tendons = other.m_tendons;
    }
    return *this;
}

namespace {

AIString attributeText(const AIXmlDomTag* tag, const char* name) {
    const char* value = tag->getAttribute(name);
    return AIString(value ? value : "");
}

template <class F> void forEachChild(const AIXmlDomTag* parent, const char* name, F f) {
    if (!parent)
        return;
    for (const AIXmlDomTag* child = parent->findChildTag(name, nullptr); child;
         child = parent->findChildTag(name, const_cast<AIXmlDomTag*>(child)))
        f(child);
}

} // namespace

void BITransfer::openFromXml(const AIXmlDomTag* item) {
    // Both selections go: an item read over an existing one must not keep the old tendons.
    m_castSeqs.clear();
    m_tendons.clear();
    if (!item)
        return;
    m_fileName = attributeText(item, "FileName");
    m_transText = attributeText(item, "TransText");
    const char* type = item->getAttribute("TransType");
    m_transType = (type && isEqualText(type, "InSitu", 5000)) ? TNTransferType_InSitu : TNTransferType_LumVar;
    forEachChild(item->findChildTag("TransferCastSeqList", nullptr), "CastSeqItem", [this](const AIXmlDomTag* tag) {
        TNBridgeCastSeqTriple* triple = m_castSeqs.appendNew();
        triple->m_bridge = attributeText(tag, "Bridge");
        triple->m_group = attributeText(tag, "Group");
        triple->m_castSeq = attributeText(tag, "CastSeq");
    });
    forEachChild(item->findChildTag("TransferTendonsList", nullptr), "TendonItem", [this](const AIXmlDomTag* tag) {
        TNBridgeTendonPair* pair = m_tendons.appendNew();
        pair->m_bridge = attributeText(tag, "Bridge");
        pair->m_tendon = attributeText(tag, "Tendon");
    });
}

void BITransfer::saveToXml(AIXmlDomTag* item) const {
    if (!item)
        return;
    item->addAttribute("FileName", m_fileName.text());
    item->addAttribute("TransText", m_transText.text());
    item->addAttribute("TransType", tnTransTypeName(m_transType));
    AIXmlDomTag* castSeqs = item->addChildTag("TransferCastSeqList", nullptr);
    for (const TNBridgeCastSeqTriple& triple : m_castSeqs) {
        AIXmlDomTag* tag = castSeqs->addChildTag("CastSeqItem", nullptr);
        tag->addAttribute("Bridge", triple.m_bridge.text());
        tag->addAttribute("Group", triple.m_group.text());
        tag->addAttribute("CastSeq", triple.m_castSeq.text());
    }
    AIXmlDomTag* tendons = item->addChildTag("TransferTendonsList", nullptr);
    for (const TNBridgeTendonPair& pair : m_tendons) {
        AIXmlDomTag* tag = tendons->addChildTag("TendonItem", nullptr);
        tag->addAttribute("Bridge", pair.m_bridge.text());
        tag->addAttribute("Tendon", pair.m_tendon.text());
    }
}

int BITransfer::allCastSeqAndTendonsExisting(TirNakProject* project) {
    m_dependRef.clearAll();
    if (!project)
        return m_castSeqs.count() + m_tendons.count();
    int missing = 0;
    TNBridgeCastSeqTripleList castSeqs;
    project->appendAllBridgeCastSeqs(&castSeqs, m_transType);
    const TNCastSeqSelectionIndex existingCastSeqs(castSeqs);
    for (const TNBridgeCastSeqTriple& t : m_castSeqs) {
        m_dependRef.addItemName(t.m_bridge);
        if (existingCastSeqs.hasCastSeq(t.m_bridge, t.m_group, t.m_castSeq))
            continue;
        aiLogMessage(TNLogLevel_Error,
                     "Error: BITransfer::allCastSeqAndTendonsExisting inexisting or wrong type, casting sequence! "
                     "Br: %s Grp: %s CaSe: %s ",
                     t.m_bridge.text(), t.m_group.text(), t.m_castSeq.text());
        ++missing;
    }
    TNBridgeTendonPairList tendons;
    project->appendAllBridgeTendons(&tendons);
    const TNTendonSelectionIndex existingTendons(tendons);
    for (const TNBridgeTendonPair& pair : m_tendons) {
        m_dependRef.addItemName(pair.m_bridge);
        if (existingTendons.hasPair(pair.m_bridge, pair.m_tendon))
            continue;
        aiLogMessage(TNLogLevel_Error,
                     "Error: BITransfer::allCastSeqAndTendonsExisting inexisting tendon! Br: %s Tendon: %s ",
                     pair.m_bridge.text(), pair.m_tendon.text());
        ++missing;
    }
    return missing;
}

namespace {

void appendSelectionTable(AiReport* report, const char* heading, const AIStringList& lines,
                          std::initializer_list<const char*> titles) {
    report->appendIndentedText(2, heading);
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    const int columns = static_cast<int>(titles.size());
    table.setFromLines(&lines, columns);
    int c = 0;
    for (const char* title : titles) {
        table.m_columns[c].m_caption = title;
        table.m_columns[c].m_width = 40;
        table.m_columns[c].m_align = AiReportAlign_Left;
        ++c;
    }
}

void appendLabelled(AiReport* report, const char* label, const char* value) {
    AIString line(label);
    line.append(value);
    report->appendText(line);
}

} // namespace

void BITransfer::buildReport(AiReport* report) const {
    if (!report)
        return;
    appendLabelled(report, "ExportFileName: ", m_fileName.text());
    appendLabelled(report, "TransText: ", m_transText.text());
    appendLabelled(report, "TransType: ", tnTransTypeName(m_transType));
    AIStringList lines;
    for (const TNBridgeCastSeqTriple& t : m_castSeqs) {
        AIString* line = &lines.appendNew()->text;
        line->appendFormat("%s\t%s\t%s", t.m_bridge.text(), t.m_group.text(), t.m_castSeq.text());
    }
    appendSelectionTable(report, "TransferCastSeq", lines, {"Bridge", "Group", "CastSequence"});
    lines.clear();
    for (const TNBridgeTendonPair& pair : m_tendons) {
        AIString* line = &lines.appendNew()->text;
        line->appendFormat("%s\t%s", pair.m_bridge.text(), pair.m_tendon.text());
    }
    appendSelectionTable(report, "TransferTendons", lines, {"Bridge", "Tendon"});
}

namespace {

// The document node holding a "KorantTransfer" root with the selected content; false when the project refuses.
bool makeDocument(const BITransfer& item, TirNakProject* project, AIXmlDomTag* document) {
    AIXmlDomTag* root = document->addChildTag("KorantTransfer", nullptr);
    return project && project->makeTransferXml(root, item.m_castSeqs, item.m_tendons, item.m_transText.text(), nullptr,
                                               item.m_transType);
}

bool writeLines(AIXmlDomTag* document, AIStringList* lines) {
    AIStringListCont container(lines);
    return writeAIXmlDomObjectToContainer(document, &container, nullptr, tnLogXmlError, nullptr);
}

} // namespace

bool BITransfer::makeTransferLines(TirNakProject* project, AIStringList* lines) const {
    AIXmlDomTag document;
    return lines && makeDocument(*this, project, &document) && writeLines(&document, lines);
}

int BITransfer::writeTransferFile(const char* path, TirNakProject* project, AIString* reason) const {
    AIXmlDomTag document;
    if (!makeDocument(*this, project, &document)) {
        if (reason)
            reason->append("The project refused the export (see the Error log)");
        return TNTransferWrite_Failed; // the reason is logged
    }
    AIStringList lines;
    bool written = writeLines(&document, &lines);
    if (written) {
        AIString systemReason;
        const AIString error =
            aiSaveContToFile(&lines, path ? path : "", kTnTransferTag, kTnTransferKey, kTnContSaveName, &systemReason);
        if (!error.isEmpty()) {
            aiLogMessage(TNLogLevel_Error, "%s", error.text());
            if (reason)
                reason->append(aiReasonOr(systemReason, error));
            written = false;
        }
    }
    if (!written) {
        aiLogMessage(TNLogLevel_Error, "Error occured when writing file '%s'", path ? path : "");
        return TNTransferWrite_Failed;
    }
    return TNTransferWrite_Ok;
}
