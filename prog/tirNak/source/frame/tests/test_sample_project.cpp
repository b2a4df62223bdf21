// The sample project that ./run.sh opens: sample.tnb is what our writer makes of the readable sample.xml beside
// it, and it opens without warnings with every calculated item valid. Set VT_REGENERATE_SAMPLE=1 to rewrite
// sample.tnb after a deliberate change of sample.xml.
#include "ai_container.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "tirnak_project.h"
#include "tn_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const char* const kTag = "Plomtri_Vexaduk";

std::string testdata(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/tirnak/" + name;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class CountingLog : public TNLogSink {
public:
    CountingLog() : m_previous(aiSetLogSink(this)) {}
    ~CountingLog() override { aiSetLogSink(m_previous); }
    void logMessage(int level, const char* text) override {
        if (level > 0)
            warnings += std::string(text) + "\n";
    }
    std::string warnings;

private:
    TNLogSink* m_previous;
};

} // namespace

TEST(SampleProject, ContainerIsOurWriterOfTheReadableXml) {
    setAIXmlWriteIndent(1, 0);
    CountingLog log;
    AIXmlDomTag* base = nullptr;
    AIXmlDomTag* document =
        readAIXmlDomObjectFromFile(&base, testdata("sample.xml").c_str(), "TirNakProject", nullptr, nullptr, nullptr);
    ASSERT_TRUE(document && base) << "sample.xml does not parse";
    TirNakProject project;
    AIString message;
    ASSERT_TRUE(project.openFromXml(message, base));
    delete document;
    EXPECT_TRUE(message.isEmpty()) << message.text();

    AIStringList lines;
    ASSERT_TRUE(tnSaveProjectToLines(project, &lines));
    const std::string written = ::testing::TempDir() + "sample_written.tnb";
    ASSERT_TRUE(aiSaveContToFile(&lines, written.c_str(), kTag, kTag).isEmpty());
    if (std::getenv("VT_REGENERATE_SAMPLE"))
        ASSERT_TRUE(aiSaveContToFile(&lines, testdata("sample.tnb").c_str(), kTag, kTag).isEmpty());
    EXPECT_EQ(fileBytes(written), fileBytes(testdata("sample.tnb"))) << "sample.tnb differs from sample.xml";
    std::remove(written.c_str());

    project.preCalcProject(true);
    for (int type = 0; type <= ProjBaseItem_Drawings; ++type)
        for (TNProjItemNode* node = project.m_itemLists[type].m_head; node; node = node->m_next)
            EXPECT_EQ(node->m_item->m_validState, BIValidState_Valid) << node->m_item->m_name.text();
    EXPECT_EQ(log.warnings, "");
    int kinds = 0;
    for (int type : {ProjBaseItem_Params, ProjBaseItem_Axis, ProjBaseItem_Material, ProjBaseItem_DataTable,
                     ProjBaseItem_DrawItem, ProjBaseItem_ViewGl2D})
        kinds += project.m_itemLists[type].m_count > 0 ? 1 : 0;
    EXPECT_EQ(kinds, 6);
}
