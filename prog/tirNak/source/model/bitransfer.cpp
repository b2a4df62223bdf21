/*
 * Keeps a transfer item's selected casting sequences and tendons, reads and saves them as XML,
 * checks them against the project, reports them and exports them to a container file. For an
 * export the project first fills a document tree from the selections, and the tree then goes out
 * either as lines in the caller's list or through a stream writer into a file. On the file path,
 * ProgressSink sits between writer and file, counts lines and turns a stop request into an
 * exception that writeDocument maps to an outcome. The target file is replaced only by the commit
 * at the end, so each earlier exit leaves it as it was.
 */
#include "model/bitransfer.h"

#include "ai_container.h"
#include "ai_pathname.h"
#include "ai_progress.h"
#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_sysreason.h"
#include "ai_xmldom.h"
#include "ai_xmlstreamwriter.h"
#include "ai_xmlwrite.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_numberformat.h"

#include <initializer_list>

const char* const kTnTransferTag = "KorantTransfer_AiEncode";
const char* const kTnTransferKey = "Bn5Mq9Wd3Zr7Tx1Kv6Py0Hs4Lc8Fg2Dj/Ru5Ea9Ym3Oi7Nt1";
const char* const kTnTransferVersionLumVar = "TazuTransV004";
const char* const kTnTransferVersionInSitu = "InSituTransV0";

// These words are also the stored form: saveToXml writes them and openFromXml compares with
// "InSitu", so changing that one would make in-situ items load as LumVar. "unknown" is read back
// as LumVar too.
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
    // A negative result means the text did not fit into the buffer. The slower call then formats
    // the same value again into a string of its own, so both branches must use the same format.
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
    // Only a null pointer leaves Name out; an empty string still writes the attribute.
    if (name)
        tag->addAttribute("Name", name->text());
    tnAddNumberAttribute(tag, "X", point.x, format);
    tnAddNumberAttribute(tag, "Y", point.y, format);
    tnAddNumberAttribute(tag, "Z", point.z, format);
}

// m_dependRef is left out on purpose of the copy: it is tied to the item that owns this object,
// and taking over the other one would record references for the wrong item. A new data field has
// to be added here by hand, since the operator copies field by field.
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

// Turns an absent attribute into an empty text, so the readers below can assign the result without
// a null check.
AIString attributeText(const AIXmlDomTag* tag, const char* name) {
    const char* value = tag->getAttribute(name);
    return AIString(value ? value : "");
}

// Calls f for each child element of that name, in document order, by passing the last hit back to
// findChildTag as the place to go on from. A null parent is accepted, which lets callers pass the
// result of a lookup directly. The const_cast only satisfies the parameter type of findChildTag.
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
    // A null item empties the selections but leaves file name, text and type as they were.
    if (!item)
        return;
    m_fileName = attributeText(item, "FileName");
    m_transText = attributeText(item, "TransText");
    const char* type = item->getAttribute("TransType");
    m_transType = (type && isEqualText(type, "InSitu", 5000)) ? TNTransferType_InSitu : TNTransferType_LumVar;
    // If the list element is absent, findChildTag gives null, forEachChild does nothing and the
    // selection stays empty after the clearing above.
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
    // The element and attribute names here must match those in openFromXml, which would read a
    // renamed attribute as an empty text and a renamed list as an empty selection.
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

// Looks up each selected entry in an index built from what the project has now, and counts the
// misses. Duplicates count each time: with three sequences of which one is gone, and two tendons
// both gone, the result is 3. Without a project everything counts as missing and no bridge is
// recorded.
int BITransfer::allCastSeqAndTendonsExisting(TirNakProject* project) {
    m_dependRef.clearAll();
    if (!project)
        return m_castSeqs.count() + m_tendons.count();
    int missing = 0;
    TNBridgeCastSeqTripleList castSeqs;
    // Only sequences of this item's transfer type are fetched, so one that exists under the other
    // type is reported as missing.
    project->appendAllBridgeCastSeqs(&castSeqs, m_transType);
    const TNCastSeqSelectionIndex existingCastSeqs(castSeqs);
    for (const TNBridgeCastSeqTriple& t : m_castSeqs) {
        // Recorded before the lookup, so a bridge whose sequence is missing still counts as
        // referenced and a later change to it can be noticed.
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

// Adds a heading and a table whose rows are tab-separated lines. The number of titles sets the
// number of columns, so each line needs as many fields as there are titles: two titles give
// columns 0 and 1 and expect "bridge<tab>tendon".
void appendSelectionTable(AiReport* report, const char* heading, const AIStringList& lines,
                          std::initializer_list<const char*> titles) {
    report->appendIndentedText(2, heading);
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    const int columns = static_cast<int>(titles.size());
    // The table gets its column count here, before the loop below indexes m_columns.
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
    appendLabelled(report, "ExportFileName: ", aiPathDisplayText(m_fileName.text()).text());
    appendLabelled(report, "TransText: ", m_transText.text());
    appendLabelled(report, "TransType: ", tnTransTypeName(m_transType));
    AIStringList lines;
    for (const TNBridgeCastSeqTriple& t : m_castSeqs) {
        AIString* line = &lines.appendNew()->text;
        line->appendFormat("%s\t%s\t%s", t.m_bridge.text(), t.m_group.text(), t.m_castSeq.text());
    }
    appendSelectionTable(report, "TransferCastSeq", lines, {"Bridge", "Group", "CastSequence"});
    // The list is used again for the tendons; without clearing, the three-field sequence rows
    // would turn up in the two-column table.
    lines.clear();
    for (const TNBridgeTendonPair& pair : m_tendons) {
        AIString* line = &lines.appendNew()->text;
        line->appendFormat("%s\t%s", pair.m_bridge.text(), pair.m_tendon.text());
    }
    appendSelectionTable(report, "TransferTendons", lines, {"Bridge", "Tendon"});
}

namespace {

// The document node holding a "KorantTransfer" root with the selected content; false when the project refuses or
// `progress` stopped it.
bool makeDocument(const BITransfer& item, TirNakProject* project, AIXmlDomTag* document,
                  AIProgress* progress = nullptr) {
    // The root is added before the project is checked, so after a refusal the document may hold an
    // empty or partly filled root and must not be written.
    AIXmlDomTag* root = document->addChildTag("KorantTransfer", nullptr);
    return project && project->makeTransferXml(root, item.m_castSeqs, item.m_tendons, item.m_transText.text(), nullptr,
                                               item.m_transType, progress);
}

bool writeLines(AIXmlDomTag* document, AIStringList* lines) {
    // The adapter writes straight into the caller's list, so lines added before an error stay
    // there.
    AIStringListCont container(lines);
    return writeAIXmlDomObjectToContainer(document, &container, nullptr, tnLogXmlError, nullptr);
}

// About the lines the nodes below `node` take: one per leaf, two (start and end) per element with children.
long long countLines(const AIXmlDomTag* node) {
    // For a document with one root and two leaf children this gives 2 for the root plus 1 + 1, so
    // 4. The result only serves as the total for the progress display, so a small error does no
    // harm.
    long long count = 0;
    for (const AIXmlDomTag* child = node->firstChild; child; child = child->nextSibling)
        count += (child->firstChild ? 2 : 1) + countLines(child);
    return count;
}

// What ProgressSink throws when the watcher stopped the writing: the stream writer has no other way out.
struct WritingStopped {};

// Hands the lines on to the file and tells the watcher how many went, a block at a time.
class ProgressSink final : public AILineSink {
public:
    ProgressSink(AILineSink& out, AIProgress* progress, long long total)
        : m_out(out), m_progress(progress), m_total(total) {}

    void newLine() override {
        if (m_stopped)
            return;
        m_out.newLine();
        tell(1);
    }
    void put(const char* bytes, size_t n) override {
        // Bytes pass uncounted; progress moves only with newLine and putLines, which know how many
        // lines they add.
        if (!m_stopped)
            m_out.put(bytes, n);
    }
    void putLines(const char* bytes, size_t n, const size_t* starts, size_t count) override {
        if (m_stopped)
            return;
        m_out.putLines(bytes, n, starts, count);
        tell(static_cast<long long>(count));
    }

private:
    void tell(long long lines) {
        // The watcher gets the running sum, not the step: after blocks of 3 and 5 lines it hears
        // 3, then 8. The lines are already handed on when it is asked, so a stop takes effect
        // after the current block.
        m_done += lines;
        if (aiProgressAdvance(m_progress, m_done, m_total))
            return;
        // Nothing more goes to the file; the writer's last flush, on its way out, finds the sink closed.
        m_stopped = true;
        throw WritingStopped();
    }

    // Held by reference, so the target must outlive this sink.
    AILineSink& m_out;
    AIProgress* m_progress;
    long long m_total;
    long long m_done = 0;
    bool m_stopped = false;
};

// Stopped is kept apart from Failed because a cancel is returned without logging, while a failure
// is logged.
enum class Written { Done, Failed, Stopped };

// The document's lines into the file in the layout of writeLines (the bytes aiSaveContToFile stores for them),
// the watcher told how far the writing got.
Written writeDocument(const AIXmlDomTag& document, AILineSink& file, AIProgress* progress) {
    ProgressSink sink(file, progress, countLines(&document));
    try {
        // Declared after the sink and inside the try block: the writer is destroyed first, before
        // a handler runs, and its last flush still finds a living sink.
        AIXmlStreamWriter xml(sink);
        xml.copy(&document);
        // Here, where a stop can still be taken: the writer's destructor drops what the sink throws.
        xml.flush();
        return Written::Done;
    } catch (const WritingStopped&) {
        return Written::Stopped;
    } catch (const AIXmlException& e) {
        tnLogXmlError(nullptr, "Exception when writing the transfer file: %s", e.getMessage());
    }
    return Written::Failed;
}

} // namespace

bool BITransfer::makeTransferLines(TirNakProject* project, AIStringList* lines) const {
    AIXmlDomTag document;
    // The chain stops at the first false, so a null list or a refused export never reaches
    // writeLines.
    return lines && makeDocument(*this, project, &document) && writeLines(&document, lines);
}

int BITransfer::writeTransferFile(const char* path, TirNakProject* project, AIString* reason,
                                  AIProgress* progress) const {
    AIXmlDomTag document;
    if (!aiProgressStep(progress, "Making the transfer data"))
        return TNTransferWrite_Cancelled;
    if (!makeDocument(*this, project, &document, progress)) {
        // makeDocument answers false both for a refusal and for a stop, so the watcher is asked
        // which it was before a reason is given.
        if (aiProgressCancelled(progress))
            return TNTransferWrite_Cancelled;
        if (reason)
            reason->append("The project refused the export (see the Error log)");
        return TNTransferWrite_Failed; // the reason is logged
    }
    if (!aiProgressStep(progress, "Writing the transfer file"))
        return TNTransferWrite_Cancelled;
    // Written into a temporary file that replaces the previous one only on commit: the writer that goes without
    // a commit (a Cancel, a failure) takes its temporary file with it.
    AiContFileWriter file(kTnTransferTag, kTnTransferKey, kTnContSaveName);
    // Stays true when open fails, so that the commit below is still reached and supplies the error
    // text.
    bool written = true;
    if (file.open(path ? path : "")) {
        // Done goes on to the commit only if aiProgressFinishing agrees. Failed skips the commit
        // and falls through to the logging at the end.
        const Written outcome = writeDocument(document, file, progress);
        // Once finishing, a Cancel still on its way is taken; from there on the file is replaced.
        if (outcome == Written::Stopped || (outcome == Written::Done && !aiProgressFinishing(progress)))
            return TNTransferWrite_Cancelled;
        written = outcome == Written::Done;
    }
    if (written) {
        // After a failed open, the commit answers its error.
        const AIString error = file.commit();
        if (!error.isEmpty()) {
            aiLogMessage(TNLogLevel_Error, "%s", error.text());
            if (reason)
                reason->append(aiReasonOr(file.reason(), error));
            written = false;
        }
    }
    if (!written) {
        aiLogMessage(TNLogLevel_Error, "Error occured when writing file '%s'", aiPathDisplayText(path).text());
        return TNTransferWrite_Failed;
    }
    return TNTransferWrite_Ok;
}
