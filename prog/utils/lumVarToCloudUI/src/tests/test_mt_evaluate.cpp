/*
 * Reads one generated dump into an item, evaluates it and checks the resulting entries, each a
 * quantity for one part with its table of deviations. A second test covers the lookups between
 * keys, numbers, names and column headers, and the text that states the alert levels.
 */
#include "ai_xmldom.h"
#include "mt_dumpitem.h"
#include "tests/mt_dump_fixture.h"

#include <gtest/gtest.h>
#include <wx/log.h>

TEST(DumpItemEvaluate, EntriesPerPartOnceOnly) {
    wxLogNull quiet;
    AIXmlDomTag document;
    DumpItem item;
    item.readFromXml(mtAddDump(&document, MtDumpLayout()));
    item.evaluate();
    // The order matters as well as the content: the loop compares entry by entry. The count is
    // asserted first, so that a longer list cannot run past this array.
    const int expected[] = {
        EvalQuantity_MouldSurveyDiscrep, EvalQuantity_MouldRigidBodyMove, EvalQuantity_SecBHSurveyDiscrep,
        EvalQuantity_SecBHRigidBodyMove, EvalQuantity_MatchJointSysError, EvalQuantity_MatchSegSettingError,
        EvalQuantity_ConjSSurveyDiscrep, EvalQuantity_ConjSRigidBodyMove, EvalQuantity_GlobalPtSettingErr};
    ASSERT_EQ(9, item.m_entries.count());
    int i = 0;
    for (const EvalEntry& entry : item.m_entries) {
        EXPECT_EQ(expected[i], entry.quantity) << i;
        ++i;
    }
    // The mould's survey discrepancy: three points, 1, 2 and 3 mm off in y (the fourth kind of fit not reached).
    const EvalEntry& mould = item.m_entries.first()->item;
    EXPECT_STREQ("M1", mould.partName.text());
    EXPECT_EQ(CYGenSegType_Mould, mould.partType);
    EXPECT_EQ(3, mould.table.rows());
    EXPECT_STREQ("0.0030", mould.table.cellText(2, 4));
    // The third point's 3 mm exceed the 2 mm tolerance, which is level 2; the warning level would
    // start at 0.8 x 2 = 1.6 mm.
    EXPECT_EQ(2, mould.table.cellLevel(2, 2));
    EXPECT_EQ(0, mould.table.cellLevel(0, 2)); // 1 mm: below 0.8 x 2 mm
    EXPECT_TRUE(mould.table.cellBold(2, 4));

    // The bulkhead was given the match-cast segment's joint systems before it was measured.
    EXPECT_EQ(1, item.m_parts[1].m_systemsValid);
    EXPECT_EQ(3.0, item.m_parts[1].m_sysStPre.origin.x);

    // Evaluating again must replace the entries, not add to them: 9, not 18.
    item.evaluate();
    EXPECT_EQ(9, item.m_entries.count());

    DumpItem empty;
    empty.evaluate();
    empty.evaluate();
    EXPECT_EQ(0, empty.m_entries.count());
    // An unknown quantity still adds its entry, but with a table that has no rows.
    empty.addEvalEntry(item.m_parts[0], 42);
    ASSERT_EQ(1, empty.m_entries.count());
    EXPECT_EQ(0, empty.m_entries.first()->item.table.rows());
}

TEST(DumpItemEvaluate, NamesAndToleranceText) {
    // Keys are matched with their case, so "cpfit" is not "CPFit". Whatever is not found becomes
    // 12, the number for unknown, and so does -1 below.
    const struct {
        const char* key;
        int value;
        const char* name;
    } cases[] = {{"MatchJointSysError", 0, "Match-cast Segment System Error"},
                 {"MouldRigidBodyMove", 6, "Mould Rigid Body"},
                 {"CPFit", 11, "CP Fit"},
                 {"cpfit", 12, "unknown"},
                 {"", 12, "unknown"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, evalQuantityFromKey(c.key)) << c.key;
        EXPECT_STREQ(c.name, evalQuantityName(c.value));
    }
    EXPECT_EQ(12, evalQuantityFromInt(-1));
    EXPECT_EQ(5, evalQuantityFromInt(5));
    EXPECT_STREQ("unknown", evalQuantityKey(12));
    // The accepted header is spelled "Temperatur"; the form with a final e is not recognised, so
    // the spelling must stay.
    EXPECT_EQ(ItemColumn_Temperature, itemColumnFromName("Temperatur"));
    EXPECT_EQ(ItemColumn_Unknown, itemColumnFromName("Temperature"));
    EXPECT_STREQ("Details on matchcast-segment global points survey", cyGenSegDetailsTitle(5));
    EXPECT_STREQ("unknown", cyGenSegSlotName(6));
    // Both spellings of the header, differing in hyphen and capitals, must lead to slot 3.
    EXPECT_EQ(3, cyGenSegSlotOfHeader("Match-cast segment"));
    EXPECT_EQ(3, cyGenSegSlotOfHeader("Matchcast-Segment"));

    CYSettings settings;
    // In the order dx, dy, dz, dist. Default settings print metres with four decimals, so 0.002
    // reads 0.0020.
    const double tol[4] = {0.002, 0.002, 0.002, 0.002};
    EXPECT_STREQ("Alert level [m]: dx 0.0020, dy 0.0020, dz 0.0020, dist 0.0020",
                 formatAlertLevelText(settings, tol).text());
}
