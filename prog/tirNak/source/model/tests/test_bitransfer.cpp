// The transfer item without bridges: its stored form, the selection tests and indexes, its report and what its
// calculation makes of selections the project does not have.
#include "ai_report.h"
#include "model/baseitem_transfer.h"
#include "model/bitransfer.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_reportchapter.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Joins each selection into one string; the slashes keep empty parts visible, as in "B2//".
std::vector<std::string> triples(const BITransfer& t) {
    std::vector<std::string> out;
    for (const TNBridgeCastSeqTriple& x : t.m_castSeqs)
        out.push_back(std::string(x.m_bridge.text()) + "/" + x.m_group.text() + "/" + x.m_castSeq.text());
    return out;
}

std::vector<std::string> pairs(const BITransfer& t) {
    std::vector<std::string> out;
    for (const TNBridgeTendonPair& x : t.m_tendons)
        out.push_back(std::string(x.m_bridge.text()) + "/" + x.m_tendon.text());
    return out;
}

// appendNew returns an entry that is already part of the list, so filling it in place is enough.
void addTriple(TNBridgeCastSeqTripleList& list, const char* b, const char* g, const char* s) {
    TNBridgeCastSeqTriple* t = list.appendNew();
    t->m_bridge = b;
    t->m_group = g;
    t->m_castSeq = s;
}

void addPair(TNBridgeTendonPairList& list, const char* b, const char* t) {
    TNBridgeTendonPair* p = list.appendNew();
    p->m_bridge = b;
    p->m_tendon = t;
}

} // namespace

// Writes an item with all its fields, compares the exact XML, reads it back, and then checks how
// the transfer type is stored as a name.
TEST(BITransfer, StoredFormRoundTripsAndTypeNames) {
    BITransfer t;
    t.m_fileName = "out/yard.xtb";
    t.m_transText = "first pour";
    t.m_transType = TNTransferType_InSitu;
    addTriple(t.m_castSeqs, "B1", "G1", "CSD_1");
    // An empty casting sequence is still written as an attribute, so the entry comes back with all
    // three parts.
    addTriple(t.m_castSeqs, "B1", "G2", "");
    addPair(t.m_tendons, "B1", "T|1");
    tnxml::Doc doc("Transfer");
    t.saveToXml(doc.element);
    EXPECT_EQ(tnitem::flat(doc.text()),
              "<Transfer FileName='out/yard.xtb' TransText='first pour' TransType='InSitu'>"
              "<TransferCastSeqList><CastSeqItem Bridge='B1' Group='G1' CastSeq='CSD_1'/>"
              "<CastSeqItem Bridge='B1' Group='G2' CastSeq=''/></TransferCastSeqList>"
              "<TransferTendonsList><TendonItem Bridge='B1' Tendon='T|1'/></TransferTendonsList></Transfer>");

    BITransfer back;
    back.openFromXml(doc.element);
    EXPECT_EQ(back.m_fileName, t.m_fileName);
    EXPECT_EQ(back.m_transText, t.m_transText);
    EXPECT_EQ(back.m_transType, TNTransferType_InSitu);
    EXPECT_EQ(triples(back), triples(t));
    EXPECT_EQ(pairs(back), pairs(t));

    struct Case {
        const char* xml;
        int type;
    };
    // The name must match exactly: 'insitu' in lower case and a missing attribute both give type
    // 0.
    for (const Case& c : std::vector<Case>{{"<Transfer TransType='LumVar'/>", 0},
                                           {"<Transfer TransType='InSitu'/>", 1},
                                           {"<Transfer TransType='insitu'/>", 0},
                                           {"<Transfer/>", 0}}) {
        tnxml::Tree tree = tnxml::parse(c.xml);
        BITransfer read;
        // Starts at 1 so that a result of 0 shows that reading has set the type and not left it
        // alone.
        read.m_transType = 1;
        read.openFromXml(tnxml::first(tree));
        EXPECT_EQ(read.m_transType, c.type) << c.xml;
        EXPECT_STREQ(read.m_fileName.text(), "") << c.xml;
    }
    EXPECT_STREQ(tnTransTypeName(0), "LumVar");
    EXPECT_STREQ(tnTransTypeName(1), "InSitu");
    // Indexes outside 0 and 1, on either side, give a fixed text.
    EXPECT_STREQ(tnTransTypeName(2), "unknown");
    EXPECT_STREQ(tnTransTypeName(-1), "unknown");
}

TEST(BITransfer, ReadingOverAnItemReplacesBothSelections) {
    // Reading appended tendon pairs to those already held: a reread item exported the old tendons twice.
    tnxml::Tree tree = tnxml::parse("<Transfer><TransferCastSeqList><CastSeqItem Bridge='B2'/></TransferCastSeqList>"
                                    "<TransferTendonsList><TendonItem Bridge='B2' Tendon='T9'/>"
                                    "</TransferTendonsList></Transfer>");
    // Filled with B1 selections first; none of them may remain. The stored casting sequence names
    // a bridge only, so group and sequence are read as empty.
    BITransfer t;
    addTriple(t.m_castSeqs, "B1", "G1", "S1");
    addPair(t.m_tendons, "B1", "T1");
    t.openFromXml(tnxml::first(tree));
    EXPECT_EQ(triples(t), (std::vector<std::string>{"B2//"}));
    EXPECT_EQ(pairs(t), (std::vector<std::string>{"B2/T9"}));

    // A copy takes both selections as they are.
    BITransfer copy;
    // The pair already in the target must be gone after the assignment, not kept beside the copied
    // ones.
    addPair(copy.m_tendons, "B7", "T7");
    copy = t;
    EXPECT_EQ(pairs(copy), pairs(t));
}

// Asks the list search and the prebuilt indexes the same questions, so the two ways of testing a
// selection cannot drift apart unnoticed.
TEST(TransferSelection, ListTestsAndIndexesAgree) {
    TNBridgeCastSeqTripleList list;
    addTriple(list, "B1", "G1", "S1");
    addTriple(list, "B1", "G2", "");
    // An entry without a bridge, there to show that it never counts as selected.
    addTriple(list, "", "G3", "S3");
    TNBridgeTendonPairList tendons;
    addPair(tendons, "B1", "T1");
    addPair(tendons, "B2", "");
    const TNCastSeqSelectionIndex all(list);
    const AIString b1("B1");
    const AIString b2("B2");
    // Restricted to one bridge by a pointer to its name. No casting sequence in the list belongs
    // to B2, so this index answers no to every group asked for below.
    const TNCastSeqSelectionIndex onlyB2(list, &b2);
    const TNTendonSelectionIndex tendonIndex(tendons);
    struct Case {
        const char *b, *g, *s;
        // The first is expected from both the list search and the index, the second from the
        // index's group test.
        bool triple, group;
    };
    // S2 is not selected, but its group is, through S1. The entry for G2 has no sequence name: it
    // selects the group without matching a sequence. The last case shows that the bridge is part
    // of the key, as G1 and S1 exist under B1.
    for (const Case& c : std::vector<Case>{{"B1", "G1", "S1", true, true},
                                           {"B1", "G1", "S2", false, true},
                                           {"B1", "G2", "", false, true}, // an empty name never matches
                                           {"", "G3", "S3", false, false},
                                           {"B2", "G1", "S1", false, false}}) {
        const std::string what = std::string(c.b) + "/" + c.g + "/" + c.s;
        EXPECT_EQ(tnTripleListContains(list, c.b, c.g, c.s), c.triple) << what;
        EXPECT_EQ(all.hasCastSeq(c.b, c.g, c.s), c.triple) << what;
        EXPECT_EQ(all.hasGroup(c.b, c.g), c.group) << what;
        EXPECT_FALSE(onlyB2.hasGroup(c.b, c.g)) << what;
    }
    EXPECT_TRUE(all.hasBridge(b1));
    EXPECT_FALSE(all.hasBridge(AIString("")));
    EXPECT_TRUE(tnPairListContains(tendons, "B1", "T1"));
    // The overload that takes a whole pair must agree with the one taking two names.
    EXPECT_TRUE(tnPairListContains(tendons, tendons.first()->item));
    EXPECT_FALSE(tnPairListContains(tendons, "B2", ""));
    EXPECT_TRUE(tendonIndex.hasPair(b1, AIString("T1")));
    EXPECT_FALSE(tendonIndex.hasPair(AIString("B2"), AIString("")));
    // The entry for B2 names no tendon, so it matches no pair, yet the bridge itself counts as
    // present.
    EXPECT_TRUE(tendonIndex.hasBridge(AIString("B2")));
}

// Reports an item that has not been calculated; the selections are listed as stored, although the
// project has no bridge B1. The empty TransText still gets its line.
TEST(BaseItemTransfer, ReportListsTheSelections) {
    TirNakProject project;
    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_Transfer, "T1");
    item->m_comment = "for the yard";
    BITransfer& t = *item->m_biTransfer;
    t.m_fileName = "a.xtb";
    addTriple(t.m_castSeqs, "B1", "G1", "S1");
    addPair(t.m_tendons, "B1", "T1");
    AiReport report;
    item->buildReport(&report, &project.m_projSetting);
    EXPECT_EQ(tnTest::taggedReportLines(report),
              (std::vector<std::string>{"2 Comment:", "for the yard", "ExportFileName: a.xtb", "TransText: ",
                                        "TransType: LumVar", "2 TransferCastSeq", "0 Bridge\tGroup\tCastSequence",
                                        "B1\tG1\tS1", "2 TransferTendons", "0 Bridge\tTendon", "B1\tT1"}));
    // Counts the columns with width 40 and alignment 0, each match adding 1: three in the casting
    // sequence table and two in the tendon table make 5.
    int widths = 0;
    for (const AiReportItem& it : report.m_items)
        if (it.m_kind == AiReportItem_Table)
            for (int c = 0; c < it.m_table.m_columnCount; ++c)
                widths += it.m_table.m_columns[c].m_width == 40 && it.m_table.m_columns[c].m_align == 0;
    EXPECT_EQ(widths, 5);
}

TEST(BaseItemTransfer, CalculationCountsMissingSelections) {
    TirNakProject project;
    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_Transfer, "T1");
    // Nothing is selected, so nothing can be missing and the item is valid.
    item->preCalc(&project);
    EXPECT_EQ(item->m_validState, BIValidState_Valid);

    addTriple(item->m_biTransfer->m_castSeqs, "B1", "G1", "S1");
    addPair(item->m_biTransfer->m_tendons, "B1", "A|B");
    TNLogCapture log;
    item->preCalc(&project);
    EXPECT_EQ(item->m_validState, BIValidState_Error);
    EXPECT_TRUE(log.contains("Error: BITransfer::allCastSeqAndTendonsExisting inexisting or wrong type, casting "
                             "sequence! Br: B1 Grp: G1 CaSe: S1 "));
    EXPECT_TRUE(log.contains("Error: BITransfer::allCastSeqAndTendonsExisting inexisting tendon! Br: B1 Tendon: A|B "));
    // One error for each missing selection: a missing casting sequence does not stop the check of
    // the tendons.
    EXPECT_EQ(log.count(TNLogLevel_Error), 2);
    // The bridge is recorded as a dependency although the project does not have it, and once
    // although two selections name it.
    EXPECT_EQ(tnitem::keys(item->m_dependItems), (std::vector<std::string>{"B1"}));

    item->m_frozen = true;
    // The last calculation left the state at Error; setting it to Outdated by hand makes any
    // recalculation visible.
    item->m_validState = BIValidState_Outdated;
    item->preCalc(&project);
    EXPECT_EQ(item->m_validState, BIValidState_Outdated);
    EXPECT_TRUE(log.contains("Frozen Item 'T1', calculation skipped!"));
}
