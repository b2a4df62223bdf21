/*
 * Tests how a project is written from and read back into an evaluation document, and what happens
 * to that document when a read or write fails. A filled document is written, read into a second
 * one and written again, so a setting lost on the way shows as a difference in the bytes. The
 * refusal tests start from the same filled document and check that its values survive. Item checks
 * need one step more than the other settings: the reader only stores their indices, and they reach
 * the items when the check list is applied.
 */
#include "ai_xmldom.h"
#include "mt_evaldoc.h"
#include "mt_project.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process id in the name keeps test processes that run at the same time from overwriting each
// other's files.
std::string tempPath(const char* name) {
    return std::string(::testing::TempDir()) + "mtp_" + std::to_string(getpid()) + "_" + name;
}

// Sets values that differ from a fresh document's, so that a lost or overwritten setting can be
// noticed. The second input name holds characters that XML must escape. Items 0 and 2 of the four
// are checked, which the writer turns into the list "0 2 ".
void fill(EvalDocument& doc) {
    doc.m_inputFiles.append("/data/dumps a.xml", -1);
    doc.m_inputFiles.append("/data/Project <1> & 'q'.lvb", -1);
    doc.m_itemHeaders.append("Mould Name", -1);
    doc.m_textFilters[ItemColumn_SurveySet].m_select.setText("A*|B*");
    doc.m_textFilters[ItemColumn_Mould].m_exclude.setText("M 2");
    doc.m_valueFilters[ValueFilter_Humidity].m_type = ValueFilter_HighPass;
    doc.m_valueFilters[ValueFilter_Humidity].m_low = 50.0;
    doc.m_valueFilters[ValueFilter_Pressure].m_exclude = 1;
    doc.m_valueFilters[ValueFilter_Date].m_type = ValueFilter_BandPass;
    doc.m_valueFilters[ValueFilter_Date].m_lowText = "2024.01.01";
    doc.m_resultQuantity = EvalQuantity_CPMeas;
    doc.m_resFilterAll.m_exclude.setText("X*");
    doc.m_tableSeeAll = 0;
    for (int i = 0; i < 4; ++i)
        doc.m_items.appendNew()->m_checked = i % 2 == 0;
}

} // namespace

TEST(Lv2Project, WriteReadWriteGivesTheSameBytes) {
    wxLogNull quiet;
    EvalDocument doc;
    fill(doc);
    const std::string first = tempPath("first.l2c");
    const std::string second = tempPath("second.l2c");
    ASSERT_TRUE(Lv2ProjectWriter(doc, first.c_str()));
    const std::string text = vtTest::fileBytes(first);
    EXPECT_EQ(0, text.find("<?xml version='1.0' encoding='ISO-8859-1'?>"));
    EXPECT_NE(std::string::npos, text.find("\n    <InputFiles>")); // four blanks per level
    EXPECT_NE(std::string::npos, text.find("<CheckList>0 2 </CheckList>"));
    // The tag ends right after FilterPos, so nothing is written there for the exclude filter,
    // which is unset.
    EXPECT_NE(std::string::npos, text.find("Name='Survey Set' FilterPos='A*|B*'/>"));
    EXPECT_NE(std::string::npos, text.find("FilterNeg='50.000000'"));
    EXPECT_NE(std::string::npos, text.find("AlertTable='CPMeas'"));
    // Zero comes back only if the shell found xmllint and it accepted the file, so the tool must
    // be installed where the tests run.
    EXPECT_EQ(0, std::system(("xmllint --noout '" + first + "'").c_str()));

    // The project file holds check indices but not the items themselves, so four items must exist
    // before the list can be applied.
    EvalDocument back;
    for (int i = 0; i < 4; ++i)
        back.m_items.appendNew();
    ASSERT_TRUE(Lv2ProjectReader(back, first.c_str()));
    EXPECT_EQ(2, back.m_textFilters[ItemColumn_SurveySet].m_select.count());
    EXPECT_EQ(50.0, back.m_valueFilters[ValueFilter_Humidity].m_low);
    EXPECT_EQ(EvalQuantity_CPMeas, back.m_resultQuantity);
    EXPECT_EQ(0, back.m_tableSeeAll);
    // The writer takes the checks from the items, not from the list just read. Without this call
    // the second file would lack its CheckList and differ from the first.
    back.applyCheckList();
    ASSERT_TRUE(Lv2ProjectWriter(back, second.c_str()));
    EXPECT_EQ(text, vtTest::fileBytes(second));
    std::remove(first.c_str());
    std::remove(second.c_str());
}

// Input the reader tolerates: the read succeeds, and an unknown quantity key gives
// EvalQuantity_Unknown. Header names that are blank or lack a Value are not counted, and of the
// check words "1 x 3" two entries remain.
TEST(Lv2Project, ReaderCases) {
    wxLogNull quiet;
    const struct {
        const char* label;
        const char* body; // inside Lv2Cloud
        int quantity;
        int headers;
        int checks;
    } cases[] = {
        {"empty project", "", 1, 0, 0},
        {"CPMeas", "<ResultFilter AlertTable='CPMeas'/>", EvalQuantity_CPMeas, 0, 0},
        {"lower case key", "<ResultFilter AlertTable='cpmeas'/>", EvalQuantity_Unknown, 0, 0},
        {"blank names skipped", "<ItemHeaders><Name Value=' '/><Name/><Name Value='Date'/></ItemHeaders>", 1, 1, 0},
        {"check words", "<CheckList> 1 x 3 </CheckList>", 1, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = tempPath("case.l2c");
        std::ofstream(path) << "<?xml version='1.0' encoding='ISO-8859-1'?>\n<Lv2Cloud>" << c.body << "</Lv2Cloud>\n";
        EvalDocument doc;
        ASSERT_TRUE(Lv2ProjectReader(doc, path.c_str()));
        EXPECT_EQ(c.quantity, doc.m_resultQuantity);
        EXPECT_EQ(c.headers, doc.m_itemHeaders.count(-1));
        EXPECT_EQ(c.checks, static_cast<int>(doc.m_checkList.size()));
        std::remove(path.c_str());
    }
    // Date limits left empty are written empty and read back empty; no checked item writes no check list.
    EvalDocument doc;
    doc.m_valueFilters[ValueFilter_Time].m_type = ValueFilter_LowPass;
    const std::string path = tempPath("empty.l2c");
    ASSERT_TRUE(Lv2ProjectWriter(doc, path.c_str()));
    const std::string text = vtTest::fileBytes(path);
    EXPECT_NE(std::string::npos, text.find("Name='Date' FilterType='None' Exclude='0' FilterNeg='' FilterPos=''"));
    EXPECT_EQ(std::string::npos, text.find("CheckList"));
    EvalDocument back;
    ASSERT_TRUE(Lv2ProjectReader(back, path.c_str()));
    EXPECT_EQ(ValueFilter_LowPass, back.m_valueFilters[ValueFilter_Time].m_type);
    EXPECT_STREQ("", back.m_valueFilters[ValueFilter_Date].m_lowText.text());
    std::remove(path.c_str());
    EXPECT_FALSE(Lv2ProjectWriter(doc, ""));
}

// The document is filled before the read, so a reader that changed it and then failed would be
// caught. The last two cases are well-formed XML and fail only at a value inside the filters.
TEST(Lv2Project, FailedReadLeavesTheDocumentForTheNextSave) {
    wxLogNull quiet;
    const struct {
        const char* label;
        const char* text; // null: no file
    } cases[] = {
        {"missing file", nullptr},
        {"not XML", "<Lv2Cloud><InputFiles>"},
        {"other root", "<Other/>"},
        {"number that is none", "<Lv2Cloud><ItemsFilterVal><L2CFilterVal Name='Humidity' FilterNeg='wet'/>"
                                "</ItemsFilterVal></Lv2Cloud>"},
        {"see-all that is none", "<Lv2Cloud><ItemsFilterTxt TableSeeAll='yes'/></Lv2Cloud>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = tempPath("bad.l2c");
        // Makes sure the case without text really finds no file.
        std::remove(path.c_str());
        if (c.text)
            std::ofstream(path) << c.text;
        EvalDocument doc;
        fill(doc);
        EXPECT_FALSE(Lv2ProjectReader(doc, path.c_str()));
        EXPECT_EQ(2, doc.m_inputFiles.count(-1));
        EXPECT_EQ(EvalQuantity_CPMeas, doc.m_resultQuantity);
        EXPECT_STREQ("A*|B*", doc.m_textFilters[ItemColumn_SurveySet].m_select.m_text.text());
        EXPECT_EQ(50.0, doc.m_valueFilters[ValueFilter_Humidity].m_low);
        std::remove(path.c_str());
    }
}

namespace {

// Reading the file refuses it with the expected text in the log; the document is kept.
void expectRefused(const std::string& text, const std::string& logged) {
    // Collects the messages as text. wxLogNull, used in the other tests, would switch logging off
    // and leave nothing to compare.
    struct LogCapture : wxLog {
        std::string text;
        void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { text += msg.ToStdString() + "\n"; }
    };
    const std::string path = tempPath("bad.l2c");
    std::ofstream(path) << text;
    EvalDocument doc;
    fill(doc);
    LogCapture log;
    // The log target lives on the stack, so the previous one must be back before this function
    // returns. An ASSERT between the two calls could return early and leave wxWidgets with a
    // dangling pointer.
    wxLog* previous = wxLog::SetActiveTarget(&log);
    EXPECT_FALSE(Lv2ProjectReader(doc, path.c_str()));
    wxLog::SetActiveTarget(previous);
    EXPECT_NE(log.text.find(logged), std::string::npos) << log.text;
    EXPECT_EQ(2, doc.m_inputFiles.count(-1));
    EXPECT_EQ(50.0, doc.m_valueFilters[ValueFilter_Humidity].m_low);
    std::remove(path.c_str());
}

} // namespace

// Values that are not one finite decimal number are refused naming element and attribute.
TEST(Lv2Project, NonNumbersAreRefused) {
    // strtod alone would take several of these: it accepts nan, inf and 0x10, stops before the x
    // of 12x, and turns 1e999 into infinity.
    for (const char* value : {"nan", "inf", "1e999", "12x", "", "0x10"}) {
        SCOPED_TRACE(value);
        expectRefused(std::string("<Lv2Cloud><ItemsFilterVal><L2CFilterVal Name='Humidity' FilterType='None' "
                                  "FilterNeg='") +
                          value + "'/></ItemsFilterVal></Lv2Cloud>",
                      std::string("'") + value + "' in the attribute 'FilterNeg' of the element");
        expectRefused(std::string("<Lv2Cloud><ItemsFilterTxt TableSeeAll='") + value + "'/></Lv2Cloud>",
                      std::string("'") + value + "' in the attribute 'TableSeeAll' of the element");
    }
}

// Nesting deeper than the XML reader takes is refused with the line it reached.
TEST(Lv2Project, NestingDeeperThanTheReaderTakesIsRefused) {
    std::string deep = "<Lv2Cloud>";
    for (int i = 0; i < kAIXmlMaxDepth; ++i)
        deep += "<InputFiles>\n";
    expectRefused(deep, "elements nested deeper than 256 levels in line 256");
}

// A project file the user made read-only is kept when saved over.
TEST(Lv2Project, ReadOnlyTargetIsKept) {
    wxLogNull quiet;
    EvalDocument doc;
    fill(doc);
    const std::string path = tempPath("readonly.l2c");
    std::ofstream(path) << "kept";
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    AIString error;
    EXPECT_FALSE(Lv2ProjectWriter(doc, path.c_str(), &error));
    // This is the system's English text for EACCES, handed back through the optional third
    // argument.
    EXPECT_STREQ(error.text(), "Permission denied");
    chmod(path.c_str(), 0644);
    EXPECT_EQ("kept", vtTest::fileBytes(path));
    std::remove(path.c_str());
}
