// The sample project that `./run.sh minTorp` opens: written here by the project writer, byte for byte.
// VT_WRITE_GOLDEN=1 writes it anew after an intended change.
#include "mt_evaldoc.h"
#include "mt_project.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string testdataRoot() {
    const char* root = std::getenv("VT_TESTDATA");
    return root ? root : "testdata";
}

// Paths in the sample are from the repository root, where run.sh starts the program. One of the two files that
// keep the same dumps: both would show every dump twice.
const char* const kInputs[] = {"testdata/dump/dumps.xml"};

} // namespace

TEST(MinTorpSample, IsWhatTheWriterGives) {
    wxLogNull quiet;
    EvalDocument doc;
    for (const char* input : kInputs) {
        doc.m_inputFiles.append(input, -1);
        ASSERT_TRUE(openInputFile(doc.m_items, (testdataRoot() + "/../" + input).c_str())) << input;
    }
    ASSERT_EQ(2, doc.m_items.count());
    doc.m_items.first()->item.m_checked = 1;
    doc.m_textFilters[ItemColumn_SurveySet].m_select.setText("S*");
    doc.m_resultQuantity = EvalQuantity_SecBHSurveyDiscrep;

    // Items that tell apart: two segments, each with its own match-cast segment and mould.
    std::set<std::string> rows;
    for (const DumpItem& item : doc.m_items)
        rows.insert(std::string(item.m_texts[ItemColumn_SurveySet].text()) + "/" +
                    item.m_texts[ItemColumn_MatchCast].text() + "/" + item.m_texts[ItemColumn_Mould].text());
    EXPECT_EQ(rows, (std::set<std::string>{"S1/S0/M1", "S2/S1/M2"}));
    // Evaluating the checked item gives results within, above the warning level of and above the tolerance.
    EvalResultSet results;
    doc.buildResultSet(results);
    std::set<int> levels;
    for (const EvalResultRow& row : results.m_rows)
        for (const AlertCell& cell : row.cells)
            levels.insert(cell.level);
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2}));

    const std::string written = ::testing::TempDir() + "mintorp_sample.l2c";
    ASSERT_TRUE(Lv2ProjectWriter(doc, written.c_str()));
    const std::string golden = testdataRoot() + "/mintorp/sample.l2c";
    if (std::getenv("VT_WRITE_GOLDEN"))
        std::ofstream(golden, std::ios::binary) << vtTest::fileBytes(written);
    EXPECT_EQ(vtTest::fileBytes(golden), vtTest::fileBytes(written));
    std::remove(written.c_str());

    // What the program finds in it: the inputs, the check, the filter and the quantity.
    EvalDocument read;
    ASSERT_TRUE(Lv2ProjectReader(read, golden.c_str()));
    ASSERT_EQ(1, read.m_inputFiles.count(-1));
    EXPECT_STREQ(kInputs[0], read.m_inputFiles.first()->text.text());
    ASSERT_EQ(1u, read.m_checkList.size());
    EXPECT_EQ(0, read.m_checkList[0]);
    EXPECT_STREQ("S*", read.m_textFilters[ItemColumn_SurveySet].m_select.m_text.text());
    EXPECT_EQ(EvalQuantity_SecBHSurveyDiscrep, read.m_resultQuantity);
}
