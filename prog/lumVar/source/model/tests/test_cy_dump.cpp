/*
 * Tests the path of a casting report from the model to an XML dump, into the project's own list of
 * dumps and on to numbered files in a queue folder. fillReport and SmallProject supply the input:
 * a report with known contents and a small generated model. The fixture redirects the data folder
 * to a temporary one and pins the clock, time zone and indentation, because results are compared
 * with golden files byte for byte. The last test installs a recording sender and provokes failures
 * one after another, each building on the queue files left by the cases before it.
 */
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/ai_history.h"
#include "model/cy_cumuldata.h"
#include "model/cy_dump.h"
#include "model/cy_dumpqueue.h"
#include "model/cy_lvbfile.h"
#include "model/tests/cy_project_fixture.h"
#include "model/tests/cy_queuehome.h"
#include "model/tests/cy_transfer_fixture.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// True for folders as well as files; a failing stat, whatever its cause, counts as absent.
bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A queue folder of its own under a temporary XDG_DATA_HOME, a fixed clock and time zone, no service.
class DumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        // A pinned clock keeps times taken from it equal from run to run, which the golden
        // comparison needs.
        aiSetClock([]() -> long long { return 1767268800; }); // 2026-01-01 12:00:00 UTC
        setAIXmlWriteIndent(1, 0);
    }
    // These settings are global to the process, so they are undone for the tests that follow. The
    // sender has to be unset because a test's sender is a local object that is already gone when
    // this runs.
    void TearDown() override {
        setAIXmlWriteIndent(4, 0);
        cySetDumpSender(nullptr);
        aiSetClock(nullptr);
    }
    std::string queue() const { return m_home.queue(); }
    std::string queued(int n) const { return queue() + "/castReportDump" + std::to_string(n) + ".xml"; }
    // The result of mkdir is ignored since the folder often exists already. It makes one level
    // only, so the folder above must be there.
    void put(const std::string& name, const std::string& content) {
        mkdir(queue().c_str(), 0777);
        std::ofstream(queue() + "/" + name, std::ios::binary) << content;
    }

    // Must be declared before m_dir, which is initialised from it; members are initialised in the
    // order of declaration.
    CYQueueHome m_home;
    const std::string m_dir = m_home.dir();
};

// A report of segment S<segment> with all six parts filled: joints, control points, hints, outlines; two tables
// with rows, one empty. The parts are named as the casting situation of that segment: its secondary bulkhead and
// mould, the segment before it as match-cast and conjugate segment, its global points. The secondary bulkhead's
// points lie within, above the warning level of and above the survey-discrepancy tolerance (0.002 m, warning 0.8).
void fillReport(CYCastReport& report, int segment) {
    // For segment 1 the six names come out as SB1, M1, S0, S0, S0 and GP1.
    const std::string number = std::to_string(segment);
    const std::string before = "S" + std::to_string(segment - 1);
    const std::string names[kCyReportSlotCount] = {"SB" + number, "M" + number, before, before, before, "GP" + number};
    report.m_reportInfo.m_timeStamp = "2026-01-01 12:00:00 +0000";
    report.m_reportInfo.m_comment = "first line\nsecond line";
    report.m_castSysPre.origin = AiPoint3D(1.0, 2.0, 3.0);
    report.m_castSysPost.origin = AiPoint3D(1.001, 2.0, 3.0);
    for (int slot = 0; slot < kCyReportSlotCount; ++slot) {
        CYGenSegData& part = report.m_parts[slot];
        part.setNameAndType(names[slot].c_str(), slot);
        // Gives 0, 1, 2, 0, 1, 2 over the six slots. In the dump, 0 writes no part systems, 1 the
        // start pair and 2 the start and end pairs; DumpElementParts lists its expected children
        // by this pattern.
        part.m_systemsValid = slot % 3;
        part.m_sysStPost.origin = AiPoint3D(0.0, 0.001 * slot, 0.0);
        // Slot 2 alone gets a non-zero last argument, and the dump shows it as AtJoint "1", not as
        // 5.
        part.addCp("A", AiPoint3D(0.0, 1.0, 0.0), AiPoint3D(0.0, 1.001, 0.0), slot % 4, slot == 2 ? 5 : 0);
        if (slot == 0) {
            // With A from above, the deviations are 0.001, 0.0018 and 0.003 m. The warning level
            // is 0.8 times 0.002, that is 0.0016, so A lies within it, B between warning and
            // tolerance, and C beyond the tolerance.
            part.addCp("B", AiPoint3D(0.0, 1.0, 0.0), AiPoint3D(0.0, 1.0018, 0.0), 0, 0);
            part.addCp("C", AiPoint3D(0.0, 1.0, 0.0), AiPoint3D(0.0, 1.003, 0.0), 0, 0);
        }
        // Hints and outlines go into this one slot, so their elements may appear in the fourth
        // part of the dump and nowhere else.
        if (slot == 3) {
            CYGenSegTopoHint* hint = part.m_topoHints.appendNew();
            hint->m_name = "Cent";
            hint->m_stZ = -1.0;
            hint->m_enZ = -1.01;
            CYSegOutline* outline = part.m_outlines.appendNew();
            outline->m_stationEn = 3.0;
            CYOutlineLeg* leg = outline->m_lines.appendNew()->appendNew();
            leg->m_posSt = AiPoint3D(0.0, -2.0, 0.0);
            leg->m_posEn = AiPoint3D(3.0, -2.0, 0.0);
        }
    }
    report.m_tables[0].fillFromGrid(nullptr, "Empty", "Nothing", -1);
    // Half of t, rounded down, gives one row for table 2 and two rows for table 5. The cells count
    // up in thousandths: row 1, column 2 of table 5 holds 0.005000.
    for (int t : {2, 5}) {
        CYReportTable& table = report.m_tables[t];
        table.m_name = ("Table" + std::to_string(t)).c_str();
        table.m_title = "Errors <mm>";
        table.resize(t / 2, 3);
        for (int c = 0; c < 3; ++c) {
            table.setHeaderText(c, ("h" + std::to_string(c)).c_str());
            for (int r = 0; r < t / 2; ++r)
                table.setCellText(r, c, std::to_string(0.001 * (r * 3 + c)).c_str());
        }
    }
}

// A model with one small bridge of three segments S0 to S2, cast in moulds M0 to M2; the first is current.
struct SmallProject {
    SmallProject() {
        model.m_history = &history;
        cyMakeGeneratedProject(model, 3, 1, 2);
        model.m_currentBridge = &model.m_bridges.first()->item;
        // Ampersand, angle brackets and quotes in the name make the dump depend on correct
        // escaping.
        model.m_projName = "Dump <test> & \"quotes\"";
        model.m_castSeqName = "B: Up";
        for (int i = 0; i < 3; ++i) {
            FinSegment* seg = model.m_currentBridge->finSegmentAt(i);
            seg->m_mouldName = ("M" + std::to_string(i)).c_str();
            seg->m_surveName = "ST1";
        }
        segment = model.m_currentBridge->finSegmentAt(0);
    }
    // Declared before the model, so that it is destroyed after the model that points to it. The
    // model's and the struct's raw pointers refer to this very object, so a SmallProject must not
    // be copied.
    CYTestHistory history;
    CYCumulData model;
    FinSegment* segment = nullptr;
};

// Lists tag nodes in document order and skips other nodes such as text. A null parent gives an
// empty list, so an empty result does not tell a missing element from one without children.
std::vector<std::string> childNames(const AIXmlDomTag* parent) {
    std::vector<std::string> out;
    for (const AIXmlDomTag* t = parent ? parent->firstChild : nullptr; t; t = t->nextSibling)
        if (t->m_type == AIXML_DOM_TAG_NODE)
            out.push_back(t->name.text());
    return out;
}

TEST_F(DumpTest, DumpElementParts) {
    SmallProject p;
    CYCastReport report;
    fillReport(report, 1);
    AIXmlDomTag document;
    const AIXmlDomTag* dump = cyBuildCastReportDump(&document, p.model, p.segment, report, CYDumpKind_CastingReport);
    ASSERT_NE(dump, nullptr);
    EXPECT_STREQ(dump->getAttribute("Date"), "2026-01-01 12:00:00 +0000");
    EXPECT_STREQ(dump->getAttribute("Type"), "Casting-Report");
    EXPECT_EQ(childNames(dump),
              (std::vector<std::string>{"CYSettings", "ReportInfo", "AsCastData", "ReportTableData"}));
    const AIXmlDomTag* asCast = dump->findChildTag("AsCastData", nullptr);
    EXPECT_EQ(childNames(asCast), (std::vector<std::string>{"CastSysPre", "CastSysPost", "GenSegData", "GenSegData",
                                                            "GenSegData", "GenSegData", "GenSegData", "GenSegData"}));
    // One row for each slot, in slot order; the system elements follow m_systemsValid from
    // fillReport.
    const std::vector<std::vector<std::string>> expected = {
        {"CPData"},
        {"SysStPre", "SysStPost", "CPData"},
        {"SysStPre", "SysStPost", "SysEnPre", "SysEnPost", "CPData"},
        {"CPData", "TopoHintList", "OutlineList"},
        {"SysStPre", "SysStPost", "CPData"},
        {"SysStPre", "SysStPost", "SysEnPre", "SysEnPost", "CPData"},
    };
    const char* types[] = {"SecBH", "Mould", "CastUp", "CastDown", "Conj", "GlobPts"};
    int slot = 0;
    // Passing the previous match makes findChildTag go on behind it, so the parts arrive in
    // document order and slot counts along with them. The cast is needed because that parameter is
    // not const.
    for (const AIXmlDomTag* part = asCast->findChildTag("GenSegData", nullptr); part;
         part = asCast->findChildTag("GenSegData", const_cast<AIXmlDomTag*>(part)), ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(childNames(part), expected[slot]);
        EXPECT_STREQ(part->getAttribute("Type"), types[slot]);
        // This is the first point, A, which fillReport adds to each part.
        const AIXmlDomTag* cp = part->findChildTag("CPData", nullptr)->findChildTag("CP", nullptr);
        EXPECT_STREQ(cp->getAttribute("AtJoint"), slot == 2 ? "1" : "0");
    }
    // Only tables 2 and 5 have rows; the titled but empty table 0 and the untouched ones are left
    // out.
    EXPECT_EQ(childNames(dump->findChildTag("ReportTableData", nullptr)),
              (std::vector<std::string>{"TableData", "TableData"}));

    // An untouched report still yields the two casting systems, but no parts and no tables.
    CYCastReport empty;
    AIXmlDomTag other;
    dump = cyBuildCastReportDump(&other, p.model, p.segment, empty, CYDumpKind_PreCastSurvey);
    EXPECT_STREQ(dump->getAttribute("Type"), "Precast-Survey-Report");
    EXPECT_EQ(childNames(dump->findChildTag("AsCastData", nullptr)),
              (std::vector<std::string>{"CastSysPre", "CastSysPost"}));
    EXPECT_EQ(childNames(dump->findChildTag("ReportTableData", nullptr)), std::vector<std::string>{});
}

TEST_F(DumpTest, DumpsKeptInTheProjectAndQueuedOnlyWithABridge) {
    SmallProject p;
    CYCastReport report;
    fillReport(report, 1);
    // Without a current bridge the call must neither keep the dump in the project nor write a
    // queue file.
    p.model.m_currentBridge = nullptr;
    p.model.dumpAsCastToServer(p.segment, report, 1);
    EXPECT_EQ(childNames(&p.model.m_castReportDumps).size(), 0u);
    EXPECT_FALSE(exists(queued(1)));

    // The casting report of S1 and the pre-cast survey of S2: minTorp's sample tells its items apart by them.
    p.model.m_currentBridge = &p.model.m_bridges.first()->item;
    // A null segment is ignored even with a bridge set: of the three calls here two leave a dump,
    // and no third file appears.
    p.model.dumpAsCastToServer(nullptr, report, 1);
    p.model.dumpAsCastToServer(p.model.m_currentBridge->finSegmentAt(1), report, 1);
    CYCastReport survey;
    fillReport(survey, 2);
    p.model.dumpAsCastToServer(p.model.m_currentBridge->finSegmentAt(2), survey, 0);
    // Fatal on a mismatch, because the next checks dereference the first and last child.
    ASSERT_EQ(childNames(&p.model.m_castReportDumps).size(), 2u);
    EXPECT_STREQ(p.model.m_castReportDumps.firstChild->getAttribute("Type"), "Casting-Report");
    EXPECT_STREQ(p.model.m_castReportDumps.lastChild->getAttribute("Type"), "Precast-Survey-Report");
    EXPECT_TRUE(exists(queued(1)));
    EXPECT_TRUE(exists(queued(2)));
    EXPECT_FALSE(exists(queued(3)));
    // Both files are well-formed XML with the declared encoding.
    for (int n : {1, 2})
        EXPECT_EQ(std::system(("xmllint --noout '" + queued(n) + "'").c_str()), 0) << queued(n);
    // Searching backwards from position 0 can match at the very start only, so this tests for a
    // prefix.
    EXPECT_EQ(vtTest::fileBytes(queued(1)).rfind("<?xml version='1.0' encoding='ISO-8859-1'?>", 0), 0u);

    // minTorp reads the dumps from the dump file and from the project: goldens of both. VT_WRITE_GOLDEN=1 writes
    // them anew after an intended change of the format.
    AIString dumpText;
    ASSERT_TRUE(writeAIXmlDomObjectToString(&dumpText, &p.model.m_castReportDumps, nullptr, nullptr, nullptr));
    const std::string project = m_dir + "/dumps.lvb";
    AIString error;
    ASSERT_TRUE(cySaveProjectFile(p.model, project.c_str(), error)) << error.text();
    // Without VT_TESTDATA the goldens are looked up relative to the working directory.
    const char* root = std::getenv("VT_TESTDATA");
    const std::string golden = std::string(root ? root : "testdata") + "/dump/";
    // When goldens are written, the comparisons below read back what this run has just stored; a
    // later run without the variable does the real comparison.
    if (std::getenv("VT_WRITE_GOLDEN")) {
        std::ofstream(golden + "dumps.xml", std::ios::binary) << dumpText.text();
        std::ofstream(golden + "dumps.lvb", std::ios::binary) << vtTest::fileBytes(project);
    }
    EXPECT_EQ(std::string(dumpText.text()), vtTest::fileBytes(golden + "dumps.xml"));
    // Compared inside EXPECT_TRUE so that a mismatch prints the short message instead of two whole
    // project files.
    EXPECT_TRUE(vtTest::fileBytes(project) == vtTest::fileBytes(golden + "dumps.lvb"))
        << "the project differs from the golden copy";
    CYTestHistory history;
    CYCumulData reread;
    reread.m_history = &history;
    AIString message;
    // Opens the golden copy, not the file just saved, which shows that the stored project can
    // still be read with both its dumps.
    ASSERT_EQ(cyOpenProjectFile(reread, (golden + "dumps.lvb").c_str(), message), CYFileRead_Ok) << message.text();
    EXPECT_EQ(childNames(&reread.m_castReportDumps).size(), 2u);
}

TEST_F(DumpTest, QueueNamesAndLimits) {
    AIXmlDomTag document;
    document.addChildTag(kCyDumpElement, nullptr)->addAttribute("ProjName", "P");
    // Names 1 and 3 are taken, so the next dump has to fill the gap at 2 rather than continue at
    // 4.
    put("castReportDump1.xml", "<a/>");
    put("castReportDump3.xml", "<a/>");
    EXPECT_EQ(dumpCastedToLocalDataDir(&document), CYDumpQueue_Ok);
    EXPECT_TRUE(exists(queued(2)));
    // Together with 1 to 3 this takes each name up to the limit of 498; the next dump must be
    // refused and must not spill over into 499.
    for (int n = 4; n <= kCyDumpQueueMaxFiles; ++n)
        put("castReportDump" + std::to_string(n) + ".xml", "<a/>");
    EXPECT_EQ(dumpCastedToLocalDataDir(&document), CYDumpQueue_Full);
    EXPECT_FALSE(exists(queued(499)));

    // A data folder that does not exist yet is made, with every folder above it.
    setenv("XDG_DATA_HOME", (m_dir + "/fresh/share").c_str(), 1);
    // The changed variable takes effect at once, so the folder is looked up anew for this call.
    // Numbering starts again at 1 because the new folder is empty.
    EXPECT_EQ(dumpCastedToLocalDataDir(&document), CYDumpQueue_Ok);
    EXPECT_TRUE(exists(m_dir + "/fresh/share/TazuLumVar/castReportDump1.xml"));

    // A data folder below a file cannot hold the queue folder.
    setenv("XDG_DATA_HOME", (queued(1) + "/sub").c_str(), 1);
    // queued(1) is a regular file from the steps above, so no folder can be made beneath it.
    EXPECT_EQ(dumpCastedToLocalDataDir(&document), CYDumpQueue_NoFolder);
}

// What the model asked of the program's sender.
struct RecordingSender : CYDumpSender {
    // The answer comes from `on`, which lets a case switch uploading off; the call is recorded
    // either way, so the order of calls can be compared.
    bool prepare() override {
        calls.push_back("prepare");
        return on;
    }
    int sendQueue() override {
        calls.push_back("send");
        return 0;
    }
    void queueFailed(const AIString& message) override { calls.push_back(std::string("failed: ") + message.text()); }
    bool on = true;
    std::vector<std::string> calls;
};

// A dump that cannot be queued leaves the step's work done (the project keeps its copy), tells the log and the
// sender why and where, and sends nothing; a queued one is sent only when the sender is on.
TEST_F(DumpTest, TheSenderHearsOfEveryDumpAndOfADumpThatCouldNotBeWritten) {
    SmallProject p;
    CYCastReport report;
    fillReport(report, 1);
    RecordingSender sender;
    cySetDumpSender(&sender);
    struct Case {
        const char* what;
        std::function<void()> arrange; // may leave a guard alive in `limit`
        bool on;
        std::vector<std::string> calls; // "@" stands for the queue folder
    };
    // The guards live outside the loop so that an arrange step can set them and they still hold
    // during the dump that follows.
    std::unique_ptr<vtTest::FileSizeLimit> limit;
    std::unique_ptr<vtTest::ReadOnlyFolder> readOnly;
    // Permission bits do not stop root, so under root the folder refuses the file with a different
    // system error, and the expected message has to follow.
    const std::string notCreated = geteuid() == 0 ? "Read-only file system" : "Permission denied";
    // The order matters: the first two cases leave files 1 and 2, so both failing writes aim at
    // number 3, and the full-queue case starts filling there.
    const Case cases[] = {
        {"queued and sent", [] {}, true, {"prepare", "send"}},
        {"queued, upload off", [] {}, false, {"prepare"}},
        {"the writer fails",
         [&] { limit.reset(new vtTest::FileSizeLimit(64)); },
         true,
         {"prepare", "failed: The casting report could not be written (File too large): @/castReportDump3.xml"}},
        {"the file cannot be made",
         [&] { readOnly.reset(new vtTest::ReadOnlyFolder(queue())); },
         true,
         {"prepare", "failed: The casting report could not be written (" + notCreated + "): @/castReportDump3.xml"}},
        {"the queue is full",
         [&] {
             // Adds 496 small files to the two real dumps, which uses up the 498 names.
             for (int n = 3; n <= kCyDumpQueueMaxFiles; ++n)
                 put("castReportDump" + std::to_string(n) + ".xml", "<a/>");
         },
         true,
         {"prepare", "failed: The casting report could not be written (all 498 queue names are taken): @"}},
        {"no queue folder",
         [&] { setenv("XDG_DATA_HOME", (queued(1) + "/sub").c_str(), 1); },
         true,
         {"prepare", "failed: The casting report could not be written (no queue folder, Not a directory): @"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sender.calls.clear();
        sender.on = c.on;
        c.arrange();
        // Where the folder cannot be made read-only, the case is skipped before it dumps anything,
        // so the numbering and the final file count still hold for the rest.
        if (readOnly && !readOnly->ok()) {
            std::cout << "skipped: " << readOnly->why() << "\n";
            readOnly.reset();
            continue;
        }
        // Read after arrange, because the last case moves the data folder and the message names
        // the new place.
        const std::string folder = cyDumpQueueFolder().text();
        const size_t kept = childNames(&p.model.m_castReportDumps).size();
        CYTestLogCapture log;
        p.model.dumpAsCastToServer(p.segment, report, CYDumpKind_CastingReport);
        // Both guards are lifted right after the dump, so that the later cases can write into the
        // queue again.
        limit.reset();
        readOnly.reset();
        std::vector<std::string> expected;
        // Works on a copy, since the cases are constant, and puts the real folder in place of the
        // "@".
        for (std::string call : c.calls) {
            const size_t at = call.find('@');
            if (at != std::string::npos)
                call.replace(at, 1, folder);
            expected.push_back(call);
        }
        // The whole sequence is compared, so a send after a failure would show up as an extra
        // call.
        EXPECT_EQ(sender.calls, expected);
        EXPECT_EQ(childNames(&p.model.m_castReportDumps).size(), kept + 1) << "the project keeps every dump";
        if (expected.size() > 1 && expected[1].rfind("failed: ", 0) == 0) {
            // Cutting off the eight characters of "failed: " leaves the message itself, which the
            // log must contain too.
            EXPECT_TRUE(log.contains(expected[1].substr(8)));
        }
    }
    // The failed write left no file behind, not even a temporary one.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(queue()))
        files += entry.is_regular_file() ? 1 : 0;
    // Two real dumps and 496 fillers make 498; a leftover from a failed write would raise the
    // count.
    EXPECT_EQ(files, static_cast<size_t>(kCyDumpQueueMaxFiles));
}

} // namespace
