// The sample project that ./run.sh lumVar opens: sample.lvb is the casting-yard project built from tirNak's
// small-bridge.xtb with every transfer sequence chosen and the yard of sample.cyx; sample.xml is its decoded lines.
// Paths inside are relative and the clock is fixed, so the build gives the same bytes every time. Set
// VT_REGENERATE_SAMPLE=1 to rewrite the three files after a deliberate change.
#include "ai_container.h"
#include "ai_stringlist.h"
#include "ai_xmlwrite.h"
#include "frame/lv_projectfile.h"
#include "model/ai_history.h"
#include "model/ai_wxhistory.h"
#include "model/cy_cumuldata.h"
#include "model/cy_lvbfile.h"
#include "model/cy_transferdoc.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const char* const kTransferPath = "../transfer/small-bridge.xtb";

std::string testdata(const std::string& name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

// The decoded lines of a project file, one per line.
std::string projectLines(const std::string& path) {
    AIStringList lines;
    const AIString error = aiOpenContFromFile(&lines, path.c_str(), kCyProjectContainerTag, kCyProjectKey);
    std::string text = error.text();
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        text += std::string(line->text.text()) + "\n";
    return text;
}

bool regenerate() {
    return std::getenv("VT_REGENERATE_SAMPLE") != nullptr;
}

long long sampleClock() {
    return 1796083200; // 2026-12-01 00:00:00 UTC
}

// A fixed clock in UTC and lumVar's indent, for the time of one test.
class SampleFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        m_tz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        aiSetClock(sampleClock);
        setAIXmlWriteIndent(1, 0);
        m_model.m_history = &m_history;
        char pattern[] = "/tmp/lv_sample_XXXXXX";
        m_dir = mkdtemp(pattern);
    }
    void TearDown() override {
        aiSetClock(nullptr);
        if (m_hadTz)
            setenv("TZ", m_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        setAIXmlWriteIndent(4, 0);
        std::string command = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    AiWxHistory m_history;
    CYCumulData m_model;
    std::string m_dir;
    std::string m_tz;
    bool m_hadTz = false;
};

// Two short-line moulds along the yard's x axis, a survey station between them, a guide pipe, a crew and a team.
// Each mould's bulkhead carries four control points, two at the deck and two at the soffit, so that its system is
// fitted from the survey.
void makeSampleYard(CYCumulData& model) {
    CYCastYardData& yard = model.m_castYard;
    for (int i = 0; i < 2; ++i) {
        CYMould* mould = yard.m_moulds.appendNew();
        mould->m_name.clear();
        mould->m_name.appendFormat("Mould %d", i + 1);
        mould->m_comment = "short line";
        mould->m_bhSys.origin = AiPoint3D(20.0 * i, 0.0, 0.0);
        mould->m_ccLocSegEndSys.origin = AiPoint3D(3.0, 0.0, 0.0);
        mould->m_visibleBed = 1;
        mould->m_fitStation = "Station 1";
        mould->m_mouldPoints.append("MP1", AiPoint3D(0.0, -1.5, 1.0));
        mould->m_mouldPoints.append("MP2", AiPoint3D(0.0, 1.5, 1.0));
        mould->m_mouldPoints.append("MP3", AiPoint3D(0.0, -1.0, -0.8));
        mould->m_mouldPoints.append("MP4", AiPoint3D(0.0, 1.0, -0.8));
        mould->updateBedOutline();
    }
    CYSurveyStation* station = yard.m_surveyStations.appendNew();
    station->m_name = "Station 1";
    station->m_sys.origin = AiPoint3D(10.0, -8.0, 1.6);
    CYGuidePipe* pipe = yard.m_guidePipes.appendNew();
    pipe->m_name = "Pipe 1";
    pipe->m_len1 = 0.4;
    pipe->m_len2 = 0.6;
    NameLeaderComment* crew = yard.m_castCrews.appendNew();
    crew->m_name = "Crew A";
    crew->m_leader = "Casting foreman";
    NameLeaderComment* team = yard.m_survTeams.appendNew();
    team->m_name = "Team A";
    team->m_leader = "Surveyor";
}

} // namespace

TEST_F(SampleFiles, ProjectOfTheTransferFileAndTheYard) {
    // The yard first: sample.cyx is the file the project's equipment comes from.
    CYCumulData yardSource;
    makeSampleYard(yardSource);
    AIString error;
    const std::string cyx = m_dir + "/sample.cyx";
    ASSERT_TRUE(cySaveCastYardFile(yardSource, cyx.c_str(), error)) << error.text();
    if (regenerate())
        std::ofstream(testdata("lumvar/sample.cyx"), std::ios::binary) << vtTest::fileBytes(cyx);
    EXPECT_EQ(vtTest::fileBytes(cyx), vtTest::fileBytes(testdata("lumvar/sample.cyx")))
        << "sample.cyx differs from its build";

    // The project as File > New Project makes it: the transfer file, every sequence it offers, then the yard.
    TransferDocument transfer;
    ASSERT_TRUE(transfer.open(testdata("transfer/small-bridge.xtb").c_str())) << transfer.error().text();
    m_model.addHistory("Open TransferFile", kTransferPath);
    m_model.m_transferFileName = kTransferPath;
    m_model.m_transferXml = transfer.text();
    ASSERT_EQ(m_model.getSegFromTransferFile(const_cast<AIXmlDomTag*>(transfer.root())), 0);
    AIStringList sequences;
    m_model.castSeqNames(sequences, CastSeqKind_TransDef);
    ASSERT_GT(sequences.count(-1), 0);
    ASSERT_TRUE(m_model.applyCastingSequences(sequences, AIStringList(), error)) << error.text();
    ASSERT_TRUE(cyOpenCastYardFile(m_model, testdata("lumvar/sample.cyx").c_str(), error)) << error.text();
    EXPECT_EQ(m_model.m_castYard.m_moulds.count(), 2);
    EXPECT_GT(m_model.m_castYard.m_segments.count(), 0);

    const std::string lvb = m_dir + "/sample.lvb";
    ASSERT_TRUE(cySaveProjectFile(m_model, lvb.c_str(), error)) << error.text();
    AIStringList lines;
    ASSERT_TRUE(cySaveProjectToLines(m_model, &lines, error)) << error.text();
    std::string decoded;
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        decoded += std::string(line->text.text()) + "\n";
    if (regenerate()) {
        std::ofstream(testdata("lumvar/sample.lvb"), std::ios::binary) << vtTest::fileBytes(lvb);
        std::ofstream(testdata("lumvar/sample.xml"), std::ios::binary) << decoded;
    }
    EXPECT_TRUE(vtTest::fileBytes(lvb) == vtTest::fileBytes(testdata("lumvar/sample.lvb")))
        << "sample.lvb differs from its build";
    EXPECT_EQ(decoded, vtTest::fileBytes(testdata("lumvar/sample.xml"))) << "sample.xml differs from sample.lvb";

    // The sample opens without a message, and one open-save cycle later open then save gives identical bytes.
    CYCumulData reread;
    AiWxHistory rereadHistory;
    reread.m_history = &rereadHistory;
    AIString detail;
    ASSERT_EQ(lvReadProjectFile(reread, testdata("lumvar/sample.lvb").c_str(), detail), LVOpen_Ok) << detail.text();
    lvSettleReadHistory(rereadHistory);
    const std::string first = m_dir + "/first.lvb";
    ASSERT_TRUE(cySaveProjectFile(reread, first.c_str(), error)) << error.text();
    CYCumulData again;
    AiWxHistory againHistory;
    again.m_history = &againHistory;
    ASSERT_EQ(lvReadProjectFile(again, first.c_str(), detail), LVOpen_Ok) << detail.text();
    lvSettleReadHistory(againHistory);
    const std::string second = m_dir + "/second.lvb";
    ASSERT_TRUE(cySaveProjectFile(again, second.c_str(), error)) << error.text();
    EXPECT_EQ(projectLines(first), projectLines(second));
    EXPECT_TRUE(vtTest::fileBytes(first) == vtTest::fileBytes(second));
    EXPECT_EQ(projectLines(first), projectLines(testdata("lumvar/sample.lvb")));
}
