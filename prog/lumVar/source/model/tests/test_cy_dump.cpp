#include "ai_history.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "cy_cumuldata.h"
#include "cy_dump.h"
#include "cy_dumpqueue.h"
#include "cy_lvbfile.h"
#include "cy_project_fixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A queue folder of its own under a temporary XDG_DATA_HOME, a fixed clock and time zone, no service.
class DumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cydumpXXXXXX";
        m_dir = mkdtemp(pattern);
        const char* old = std::getenv("XDG_DATA_HOME");
        m_oldXdg = old ? old : "";
        m_hadXdg = old != nullptr;
        setenv("XDG_DATA_HOME", m_dir.c_str(), 1);
        setenv("TZ", "UTC", 1);
        tzset();
        aiSetClock([]() -> long long { return 1767268800; }); // 2026-01-01 12:00:00 UTC
        cySetDumpService(CYDumpService());
        setAIXmlWriteIndent(1, 0);
    }
    void TearDown() override {
        setAIXmlWriteIndent(4, 0);
        cySetDumpService(CYDumpService());
        aiSetClock(nullptr);
        if (m_hadXdg)
            setenv("XDG_DATA_HOME", m_oldXdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    std::string queue() const { return m_dir + "/TazuLumVar"; }
    std::string queued(int n) const { return queue() + "/castReportDump" + std::to_string(n) + ".xml"; }
    void put(const std::string& name, const std::string& content) {
        mkdir(queue().c_str(), 0777);
        std::ofstream(queue() + "/" + name, std::ios::binary) << content;
    }

    std::string m_dir;
    std::string m_oldXdg;
    bool m_hadXdg = false;
};

// A report of segment S<segment> with all six parts filled: joints, control points, hints, outlines; two tables
// with rows, one empty. The parts are named as the casting situation of that segment: its secondary bulkhead and
// mould, the segment before it as match-cast and conjugate segment, its global points. The secondary bulkhead's
// points lie within, above the warning level of and above the survey-discrepancy tolerance (0.002 m, warning 0.8).
void fillReport(CYCastReport& report, int segment) {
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
        part.m_systemsValid = slot % 3;
        part.m_sysStPost.origin = AiPoint3D(0.0, 0.001 * slot, 0.0);
        part.addCp("A", AiPoint3D(0.0, 1.0, 0.0), AiPoint3D(0.0, 1.001, 0.0), slot % 4, slot == 2 ? 5 : 0);
        if (slot == 0) {
            part.addCp("B", AiPoint3D(0.0, 1.0, 0.0), AiPoint3D(0.0, 1.0018, 0.0), 0, 0);
            part.addCp("C", AiPoint3D(0.0, 1.0, 0.0), AiPoint3D(0.0, 1.003, 0.0), 0, 0);
        }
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
        model.m_projName = "Dump <test> & \"quotes\"";
        model.m_castSeqName = "B: Up";
        for (int i = 0; i < 3; ++i) {
            FinSegment* seg = model.m_currentBridge->finSegmentAt(i);
            seg->m_mouldName = ("M" + std::to_string(i)).c_str();
            seg->m_surveName = "ST1";
        }
        segment = model.m_currentBridge->finSegmentAt(0);
    }
    CYTestHistory history;
    CYCumulData model;
    FinSegment* segment = nullptr;
};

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
    for (const AIXmlDomTag* part = asCast->findChildTag("GenSegData", nullptr); part;
         part = asCast->findChildTag("GenSegData", const_cast<AIXmlDomTag*>(part)), ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(childNames(part), expected[slot]);
        EXPECT_STREQ(part->getAttribute("Type"), types[slot]);
        const AIXmlDomTag* cp = part->findChildTag("CPData", nullptr)->findChildTag("CP", nullptr);
        EXPECT_STREQ(cp->getAttribute("AtJoint"), slot == 2 ? "1" : "0");
    }
    EXPECT_EQ(childNames(dump->findChildTag("ReportTableData", nullptr)),
              (std::vector<std::string>{"TableData", "TableData"}));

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
    p.model.m_currentBridge = nullptr;
    p.model.dumpAsCastToServer(p.segment, report, 1);
    EXPECT_EQ(childNames(&p.model.m_castReportDumps).size(), 0u);
    EXPECT_FALSE(exists(queued(1)));

    // The casting report of S1 and the pre-cast survey of S2: minTorp's sample tells its items apart by them.
    p.model.m_currentBridge = &p.model.m_bridges.first()->item;
    p.model.dumpAsCastToServer(nullptr, report, 1);
    p.model.dumpAsCastToServer(p.model.m_currentBridge->finSegmentAt(1), report, 1);
    CYCastReport survey;
    fillReport(survey, 2);
    p.model.dumpAsCastToServer(p.model.m_currentBridge->finSegmentAt(2), survey, 0);
    ASSERT_EQ(childNames(&p.model.m_castReportDumps).size(), 2u);
    EXPECT_STREQ(p.model.m_castReportDumps.firstChild->getAttribute("Type"), "Casting-Report");
    EXPECT_STREQ(p.model.m_castReportDumps.lastChild->getAttribute("Type"), "Precast-Survey-Report");
    EXPECT_TRUE(exists(queued(1)));
    EXPECT_TRUE(exists(queued(2)));
    EXPECT_FALSE(exists(queued(3)));
    // Both files are well-formed XML with the declared encoding.
    for (int n : {1, 2})
        EXPECT_EQ(std::system(("xmllint --noout '" + queued(n) + "'").c_str()), 0) << queued(n);
    EXPECT_EQ(fileBytes(queued(1)).rfind("<?xml version='1.0' encoding='ISO-8859-1'?>", 0), 0u);

    // minTorp reads the dumps from the dump file and from the project: goldens of both. VT_WRITE_GOLDEN=1 writes
    // them anew after an intended change of the format.
    AIString dumpText;
    ASSERT_TRUE(writeAIXmlDomObjectToString(&dumpText, &p.model.m_castReportDumps, nullptr, nullptr, nullptr));
    const std::string project = m_dir + "/dumps.lvb";
    AIString error;
    ASSERT_TRUE(cySaveProjectFile(p.model, project.c_str(), error)) << error.text();
    const char* root = std::getenv("VT_TESTDATA");
    const std::string golden = std::string(root ? root : "testdata") + "/dump/";
    if (std::getenv("VT_WRITE_GOLDEN")) {
        std::ofstream(golden + "dumps.xml", std::ios::binary) << dumpText.text();
        std::ofstream(golden + "dumps.lvb", std::ios::binary) << fileBytes(project);
    }
    EXPECT_EQ(std::string(dumpText.text()), fileBytes(golden + "dumps.xml"));
    EXPECT_TRUE(fileBytes(project) == fileBytes(golden + "dumps.lvb")) << "the project differs from the golden copy";
    CYTestHistory history;
    CYCumulData reread;
    reread.m_history = &history;
    AIString message;
    ASSERT_EQ(cyOpenProjectFile(reread, (golden + "dumps.lvb").c_str(), message), CYFileRead_Ok) << message.text();
    EXPECT_EQ(childNames(&reread.m_castReportDumps).size(), 2u);
}

TEST_F(DumpTest, QueueNamesAndLimits) {
    AIXmlDomTag document;
    document.addChildTag(kCyDumpElement, nullptr)->addAttribute("ProjName", "P");
    put("castReportDump1.xml", "<a/>");
    put("castReportDump3.xml", "<a/>");
    EXPECT_EQ(dumpCastedToLocalDataDir(&document), CYDumpQueue_Ok);
    EXPECT_TRUE(exists(queued(2)));
    for (int n = 4; n <= kCyDumpQueueMaxFiles; ++n)
        put("castReportDump" + std::to_string(n) + ".xml", "<a/>");
    EXPECT_EQ(dumpCastedToLocalDataDir(&document), CYDumpQueue_Full);
    EXPECT_FALSE(exists(queued(499)));

    // A data folder that does not exist yet is made, with every folder above it.
    setenv("XDG_DATA_HOME", (m_dir + "/fresh/share").c_str(), 1);
    EXPECT_EQ(dumpCastedToLocalDataDir(&document), CYDumpQueue_Ok);
    EXPECT_TRUE(exists(m_dir + "/fresh/share/TazuLumVar/castReportDump1.xml"));

    // A data folder below a file cannot hold the queue folder.
    setenv("XDG_DATA_HOME", (queued(1) + "/sub").c_str(), 1);
    EXPECT_EQ(dumpCastedToLocalDataDir(&document), CYDumpQueue_NoFolder);
    EXPECT_EQ(passAllCastedToCloud(), CYDumpUpload_NoFolder);
}

TEST(DumpUploadBody, EscapedAsJsonWithLineFeedsAndTabsRemoved) {
    EXPECT_STREQ(cyDumpUploadBody("<a\tb='x'>\n</a>").text(), "{\n    \"xml\": \"<ab='x'></a>\"\n}");
    EXPECT_STREQ(cyDumpUploadBody("C:\\dir \"q\"\r\n\xE4\x01").text(),
                 "{\n    \"xml\": \"C:\\\\dir \\\"q\\\"\\u000d\\u00e4\\u0001\"\n}");
}

// ---- the service on 127.0.0.1 -----------------------------------------------------------------------------------

// Answers each request with the next of its replies (the last one repeats); "stall" answers nothing.
class TestServer {
public:
    explicit TestServer(std::vector<std::string> replies) : m_replies(std::move(replies)) {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        listen(m_socket, 8);
        m_thread = std::thread([this] { run(); });
    }
    ~TestServer() {
        m_stop = true;
        m_thread.join();
        close(m_socket);
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void run() {
        std::vector<int> stalled;
        while (!m_stop) {
            pollfd pfd{m_socket, POLLIN, 0};
            if (poll(&pfd, 1, 50) <= 0)
                continue;
            const int client = accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            const std::string request = readRequest(client);
            std::string reply;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                reply = m_replies[std::min(m_requests.size(), m_replies.size() - 1)];
                m_requests.push_back(request);
            }
            if (reply == "stall") {
                stalled.push_back(client);
                continue;
            }
            const std::string text = "HTTP/1.1 " + reply + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)!write(client, text.data(), text.size());
            close(client);
        }
        for (int c : stalled)
            close(c);
    }
    static std::string readRequest(int client) {
        std::string data;
        char buffer[4096];
        size_t bodyStart = std::string::npos;
        size_t length = 0;
        while (true) {
            pollfd pfd{client, POLLIN, 0};
            if (poll(&pfd, 1, 5000) <= 0)
                break;
            const ssize_t n = read(client, buffer, sizeof buffer);
            if (n <= 0)
                break;
            data.append(buffer, n);
            if (bodyStart == std::string::npos && (bodyStart = data.find("\r\n\r\n")) != std::string::npos) {
                bodyStart += 4;
                const size_t at = data.find("Content-Length: ");
                length = at == std::string::npos ? 0 : std::stoul(data.substr(at + 16));
            }
            if (bodyStart != std::string::npos && data.size() >= bodyStart + length)
                break;
        }
        return data;
    }

    std::vector<std::string> m_replies;
    std::vector<std::string> m_requests;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    int m_socket = -1;
    int m_port = 0;
};

void useService(const std::string& address, long totalTimeout = 20) {
    CYDumpService service;
    service.m_address = address.c_str();
    service.m_key = "test-key";
    service.m_connectTimeoutSec = 5;
    service.m_totalTimeoutSec = totalTimeout;
    cySetDumpService(service);
}

TEST_F(DumpTest, UploadSendsEachQueueFileAndDeletesWhatTheServiceTook) {
    {
        SCOPED_TRACE("nothing is sent without address and key; an empty queue sends nothing");
        mkdir(queue().c_str(), 0777);
        EXPECT_EQ(passAllCastedToCloud(), CYDumpUpload_Ok) << "an empty queue";
        put("castReportDump1.xml", "<TAZULumVarDataDump ProjName='P'/>");
        EXPECT_EQ(passAllCastedToCloud(), CYDumpUpload_NotConfigured);
        EXPECT_TRUE(exists(queued(1)));
    }
    TestServer server({"200 OK"});
    useService(server.address());
    put("castReportDump2.xml", "<TAZULumVarDataDump Text='C:\\x &quot;q&quot; \xE4'>\n <A/>\n</TAZULumVarDataDump>");
    put("castReportDump3.xml", "<broken");
    put("castReportDump_old.txt", "<TAZULumVarDataDump/>");
    put("castReportDump04.xml", "<TAZULumVarDataDump/>");
    EXPECT_EQ(passAllCastedToCloud(), CYDumpUpload_Unparsable);
    EXPECT_FALSE(exists(queued(1)));
    EXPECT_FALSE(exists(queued(2)));
    EXPECT_TRUE(exists(queued(3))) << "left for a person to look at";
    EXPECT_TRUE(exists(queue() + "/castReportDump_old.txt"));
    EXPECT_TRUE(exists(queue() + "/castReportDump04.xml"));
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].rfind("POST /api/interface/import HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(requests[0].find("\r\nContent-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE(requests[0].find("\r\ntazu-key: test-key\r\n"), std::string::npos);
    const std::string body = requests[1].substr(requests[1].find("\r\n\r\n") + 4);
    EXPECT_EQ(
        body,
        "{\n    \"xml\": \"<TAZULumVarDataDump Text='C:\\\\x &quot;q&quot; \\u00e4'> <A/></TAZULumVarDataDump>\"\n}");
}

TEST_F(DumpTest, UploadFailuresKeepTheFiles) {
    struct Case {
        const char* what;
        std::vector<std::string> replies;
        long timeout;
        size_t requests;
    };
    const Case cases[] = {
        {"the service answers 500", {"500 Internal Server Error"}, 20, 1},
        {"a redirect is not followed", {"302 Found\r\nLocation: http://127.0.0.1:1/elsewhere"}, 20, 1},
        {"the service stalls past the time limit", {"stall"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("castReportDump1.xml", "<TAZULumVarDataDump/>");
        put("castReportDump2.xml", "<TAZULumVarDataDump/>");
        TestServer server(c.replies);
        useService(server.address(), c.timeout);
        EXPECT_EQ(passAllCastedToCloud(), CYDumpUpload_Failed);
        EXPECT_TRUE(exists(queued(1)));
        EXPECT_TRUE(exists(queued(2)));
        EXPECT_EQ(server.requests().size(), c.requests);
    }
    SCOPED_TRACE("nobody listens");
    useService("http://127.0.0.1:1");
    EXPECT_EQ(passAllCastedToCloud(), CYDumpUpload_Failed);
    EXPECT_TRUE(exists(queued(1)));
}

} // namespace
