/*
 * Checks the casting dumps of a project on two paths. cyCastingDumpALines rebuilds a dump per cast
 * segment from its stored mould points, and cyCastingDumpBLines collects the dumps already stored.
 * Both fill an AIStringList, which cyWriteDumpFile then puts on disk, so the tests compare lines,
 * parsed XML and file bytes. The fixture pins the time zone, clock and XML indent before the
 * project is built, because they shape the text that is compared. Failing and cancelled runs are
 * checked for what they report and what they leave behind.
 */
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/ai_history.h"
#include "model/cy_cumuldata.h"
#include "model/cy_dump.h"
#include "model/cy_report.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_export_fixture.h"
#include "model/tests/cy_project_fixture.h"
#include "vt_progress_stop.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Ends each line, the last one too, with a newline. The file tests compare this text byte for byte
// with what cyWriteDumpFile wrote.
std::string joined(const AIStringList& lines) {
    std::string text;
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        text += std::string(line->text.text()) + "\n";
    return text;
}

std::vector<std::string> texts(const AIStringList& lines) {
    std::vector<std::string> out;
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

// Collects the direct children of one name by handing the previous hit back to findChildTag, which
// resumes after it. A null parent gives an empty vector, so a missing element shows up as a wrong
// size and not as a crash.
std::vector<const AIXmlDomTag*> children(const AIXmlDomTag* parent, const char* name) {
    std::vector<const AIXmlDomTag*> out;
    for (AIXmlDomTag* t = parent ? parent->findChildTag(name, nullptr) : nullptr; t; t = parent->findChildTag(name, t))
        out.push_back(t);
    return out;
}

// The fixture project with the mould data of its cast segments S0, S1 and S6, a fixed clock in UTC.
class RebuiltDumpTest : public ::testing::Test {
protected:
    // The time zone is set before anything formats a date, since the expected header contains the
    // offset +0000. The history is attached before the fixture project is filled.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        aiSetClock([]() -> long long { return 1767268800; }); // 2026-01-01 12:00:00 UTC
        setAIXmlWriteIndent(1, 0);
        model.m_history = &history;
        cyMakeFixtureProject(model);
        cyAddMouldFitPoints(model, "M1");
    }
    // The clock and the indent are set through free functions and outlive the fixture object, so
    // they are put back here for tests that run later in the same process.
    void TearDown() override {
        aiSetClock(nullptr);
        setAIXmlWriteIndent(4, 0);
        model.m_history = nullptr;
    }
    // Returns null for an unknown name, so callers assert on the result before they use it. The
    // segment still belongs to the model.
    FinSegment* segment(const char* name) {
        for (FinSegment* seg : model.m_castYard.m_segments)
            if (seg->m_name == name)
                return seg;
        return nullptr;
    }

    // Declared before the model, and therefore destroyed after it, because the model holds a
    // pointer to it.
    CYTestHistory history;
    CYCumulData model;
};

TEST_F(RebuiltDumpTest, OneElementPerCastSegmentAttributesInOrderAndTheProjectUnchanged) {
    // Taken before the rebuild, so that a change made to the project by the rebuild shows as a
    // difference in the text.
    const std::string before = cyProjectText(model);
    AIStringList lines;
    AIStringList failed;
    // The return value counts the segments written. Segments that fail go into the third argument,
    // which has to stay empty here.
    EXPECT_EQ(cyCastingDumpALines(model, lines, &failed), 3);
    EXPECT_EQ(failed.first(), nullptr) << joined(failed);
    EXPECT_EQ(cyProjectText(model), before) << "the rebuild fits a copy, never the project's segment";

    const std::vector<std::string> all = texts(lines);
    ASSERT_FALSE(all.empty());
    // The whole start tag is compared, so the order of the attributes counts as well as their
    // values. The date comes from the fixed clock and the UTC zone set in SetUp.
    EXPECT_EQ(all[0], "<TAZULumVarDataDump ProjName='Fixture' LumVarVersion='3.71' DataSet='reconstructed' "
                      "Date='2026-01-01 12:00:00 +0000' Type='Casting-Report' Bridge='B' CastSeq='G: Up' SegName='S0' "
                      "Mould='M1' SurveyStation='ST1'>");

    AIStringListCont container(&lines);
    // The lines hold three dump elements side by side. They are looked up as children of the tag
    // the parser returns, which stands for the whole document.
    std::unique_ptr<AIXmlDomTag> document(parseAIXmlDomContainer(&container, nullptr, nullptr, nullptr));
    ASSERT_NE(document, nullptr) << joined(lines);
    const std::vector<const AIXmlDomTag*> dumps = children(document.get(), kCyDumpElement);
    ASSERT_EQ(dumps.size(), 3u);
    // The expected order is that of the segments in the dump; S6 is the one that belongs to the
    // second cast sequence.
    const char* const names[] = {"S0", "S1", "S6"};
    const char* const castSeqs[] = {"G: Up", "G: Up", "G: Down"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_STREQ(dumps[i]->getAttribute("SegName"), names[i]);
        EXPECT_STREQ(dumps[i]->getAttribute("CastSeq"), castSeqs[i]);
        EXPECT_NE(dumps[i]->findChildTag("CYSettings", nullptr), nullptr);
        const AIXmlDomTag* asCast = dumps[i]->findChildTag("AsCastData", nullptr);
        ASSERT_NE(asCast, nullptr);
        std::vector<std::string> headers;
        // Gathers the headers in document order, so that the mould can be checked to come first.
        // The name check applies to the two cast part headers only, and their spelling has to
        // match the dump exactly.
        for (const AIXmlDomTag* part : children(asCast, "GenSegData")) {
            headers.push_back(part->getAttribute("Header"));
            // The cast part carries the segment's name once.
            if (headers.back() == "Base segement" || headers.back() == "Match-cast segment") {
                EXPECT_STREQ(part->getAttribute("Name"), names[i]);
            }
        }
        ASSERT_FALSE(headers.empty());
        EXPECT_EQ(headers[0], "Mould");
        // Without a previous tag, findChildTag gives the first GenSegData, which the check above
        // has shown to be the mould.
        const AIXmlDomTag* mould = asCast->findChildTag("GenSegData", nullptr);
        EXPECT_EQ(children(mould->findChildTag("CPData", nullptr), "CP").size(), 4u);
        EXPECT_STREQ(mould->getAttribute("Name"), "M1");
    }
}

// A cast segment whose data do not allow the rebuild is left out, named with the reason; the others are written.
TEST_F(RebuiltDumpTest, SegmentsThatCannotBeRebuiltAreNamedWithTheReason) {
    // Each case damages one thing in S1 through a lambda without captures, which converts to the
    // plain function pointer. The reason is the complete expected message, segment name included.
    struct Case {
        const char* what;
        void (*spoil)(FinSegment&);
        const char* reason;
    };
    const Case cases[] = {
        {"no mould control points", [](FinSegment& s) { s.m_slMouldCpList.clear(); },
         "'S1': no mould control points stored"},
        {"a mould that is gone", [](FinSegment& s) { s.m_mouldName = "Gone"; }, "'S1': mould 'Gone' not found"},
        {"too few points for the mould fit",
         [](FinSegment& s) {
             // Skipping the first and the last of the four mould points leaves 2, one short of the
             // 3 the fit needs. That is the number quoted in the message.
             s.m_slMouldCpList.first()->item.m_posRealSkipped = 1;
             s.m_slMouldCpList.last()->item.m_posRealSkipped = 1;
         },
         "'S1': Fit bulkhead: Number of fitting-points(2) < 3, cannot fit propperly"},
        {"no pre-segment for the far-end fit", [](FinSegment& s) { s.m_finSegPre = nullptr; },
         "'S1': Severe error, no preSegment available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new project for each case keeps the damage of one case out of the next. It is built
        // the same way as the fixture's model.
        CYCumulData spoilt;
        spoilt.m_history = &history;
        cyMakeFixtureProject(spoilt);
        cyAddMouldFitPoints(spoilt, "M1");
        FinSegment* s1 = nullptr;
        for (FinSegment* seg : spoilt.m_castYard.m_segments)
            if (seg->m_name == "S1")
                s1 = seg;
        ASSERT_NE(s1, nullptr);
        c.spoil(*s1);
        AIStringList lines;
        AIStringList failed;
        // Of the three cast segments only S1 is spoilt, so 3 - 1 = 2 are still written and exactly
        // one reason is listed.
        EXPECT_EQ(cyCastingDumpALines(spoilt, lines, &failed), 2);
        EXPECT_EQ(texts(failed), std::vector<std::string>{c.reason});
        EXPECT_EQ(joined(lines).find("SegName=\"S1\""), std::string::npos);
        // The history belongs to the fixture, so the local project is detached from it before it
        // goes out of scope.
        spoilt.m_history = nullptr;
    }
}

TEST_F(RebuiltDumpTest, MouldPartAndCastPartOfTheRebuiltReport) {
    // The slot is the index into the report's m_parts. The mould is at 0, the cast part of a base
    // segment at 2 and that of a match-cast segment at 3.
    struct Case {
        const char* name;
        int slot;
        int type;
    };
    // S0 and S6 are the bases of the two sequences (BaseDown), S1 is cast against S0 (BuiltUp).
    const Case cases[] = {
        {"S0", 2, CYGenSegType_CastDown}, {"S1", 3, CYGenSegType_CastUp}, {"S6", 2, CYGenSegType_CastDown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinSegment* seg = segment(c.name);
        ASSERT_NE(seg, nullptr);
        // Measured where it was planned: the mould did not move, so before and after casting coincide.
        for (CpPosJointBH& cp : seg->m_slMouldCpList)
            cp.m_posReal = cp.m_posIdeal;
        CYCastReport report;
        AIString error;
        // The assertion stops the test on failure, since the parts read below are only meaningful
        // after a successful rebuild.
        ASSERT_TRUE(model.rebuildReportParts(*seg, report, c.name, &error)) << error.text();
        const CYGenSegData& mould = report.m_parts[0];
        EXPECT_EQ(mould.m_type, CYGenSegType_Mould);
        EXPECT_STREQ(mould.m_name.text(), "M1");
        ASSERT_EQ(mould.m_cps.count(), 4);
        EXPECT_STREQ(mould.m_cps.first()->item.m_name.text(), "Mould_MP0");
        for (const CYGenSegCp& cp : mould.m_cps)
            EXPECT_NEAR(cpDistance(cp.m_pre, cp.m_post), 0.0, 1e-9) << cp.m_name.text();
        // With unmoved points the fitted systems have to coincide too, in the casting system as
        // well as in the station system. The small tolerance absorbs the rounding of the fit.
        EXPECT_NEAR(cpDistance(report.m_castSysPre.origin, report.m_castSysPost.origin), 0.0, 1e-9);
        EXPECT_NEAR(cpDistance(mould.m_sysStPre.origin, mould.m_sysStPost.origin), 0.0, 1e-9);
        const CYGenSegData& cast = report.m_parts[c.slot];
        EXPECT_EQ(cast.m_type, c.type);
        EXPECT_STREQ(cast.m_name.text(), c.name);
        EXPECT_EQ(cast.m_systemsValid, 2);
    }
}

TEST_F(RebuiltDumpTest, StoredDumpsAsLinesAndTheDumpFile) {
    AIStringList lines;
    // Stored dumps are passed on with the attributes they were saved with, here only ProjName,
    // while a rebuilt dump gets the long header.
    ASSERT_TRUE(cyCastingDumpBLines(model, lines));
    const std::vector<std::string> all = texts(lines);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], "<TAZULumVarDataDump ProjName='Fixture'>");

    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/cydumpfileXXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/dump.xml";
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before the dump replaces it.
    std::ofstream(path) << "previous";
    AIString error;
    ASSERT_TRUE(cyWriteDumpFile(lines, path.c_str(), error)) << error.text();
    EXPECT_EQ(vtTest::fileBytes(path), joined(lines));

    // A file that cannot be written leaves nothing behind and names the target.
    const std::string missing = dir + "/missing/dump.xml";
    EXPECT_FALSE(cyWriteDumpFile(lines, missing.c_str(), error));
    EXPECT_NE(std::string(error.text()).find(missing), std::string::npos) << error.text();
    // Here the target itself is a folder. The write has to fail and the folder has to be there
    // afterwards.
    const std::string folder = dir + "/folder.xml";
    mkdir(folder.c_str(), 0755);
    error.clear();
    EXPECT_FALSE(cyWriteDumpFile(lines, folder.c_str(), error));
    struct stat st;
    EXPECT_TRUE(stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    std::system(("rm -rf '" + dir + "'").c_str());
}

// A dump write stopped part way leaves no file and no temporary, and an existing file its bytes; a rebuild stopped
// part way has heard each segment up to there and no further, and stored dumps stopped give no lines.
TEST_F(RebuiltDumpTest, CancelledDumpLeavesTheFileAsItWas) {
    AIStringList lines;
    for (int i = 0; i < 10000; ++i) // enough lines for the write to hear the progress twice
        lines.append("<TAZULumVarDataDump/>", -1);
    char pattern[] = "/tmp/cydumpfileXXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/dump.xml";
    std::ofstream(path) << "previous";
    // Stops the write at the first and then at the second progress call, so that an early and a
    // later stop are both covered.
    for (int advances : {1, 2}) {
        vtTest::StopAt stop("Writing the file", advances);
        stop.step("Writing the file");
        AIString error;
        EXPECT_FALSE(cyWriteDumpFile(lines, path.c_str(), error, nullptr, &stop)) << advances;
        // A cancelled write returns false like a failed one, but with an empty error. That is how
        // a caller tells the two apart.
        EXPECT_TRUE(error.isEmpty()) << error.text();
        EXPECT_EQ(vtTest::fileBytes(path), "previous");
        // The old file being the only entry shows that no temporary was left next to it.
        EXPECT_EQ(vtTest::folderNames(dir), std::vector<std::string>{"dump.xml"});
    }
    // The same call with a progress that does not stop succeeds, so the failures above come from
    // the cancelling and not from the data or the path.
    vtTest::StopAt never("", -1);
    AIString error;
    EXPECT_TRUE(cyWriteDumpFile(lines, path.c_str(), error, nullptr, &never)) << error.text();
    EXPECT_EQ(vtTest::fileBytes(path), joined(lines));
    std::filesystem::remove_all(dir);

    vtTest::StopAt stop("Rebuilding", 2);
    stop.step("Rebuilding");
    AIStringList rebuilt;
    AIStringList failed;
    // The stop comes with the second advance, when S0 is done and S1 has not been started, hence a
    // count of 1.
    EXPECT_EQ(cyCastingDumpALines(model, rebuilt, &failed, &stop), 1) << "stopped before the second segment";
    EXPECT_TRUE(stop.cancelled());

    vtTest::StopAt stopStored("Collecting", 1);
    stopStored.step("Collecting");
    AIStringList stored;
    // The result is true even though the collecting was stopped and no lines came back. A caller
    // has to ask cancelled() to notice the stop.
    EXPECT_TRUE(cyCastingDumpBLines(model, stored, &stopStored));
    EXPECT_TRUE(stopStored.cancelled());
    EXPECT_EQ(stored.first(), nullptr);
}

} // namespace
