// minTorp's files with the numbers of one element at a time set to values no user types, read as the frame reads
// them and evaluated for every quantity: the project refuses a number it cannot take with a message naming element
// and attribute; the dump readers keep the default of such a value and log it; nothing reads out of bounds.
#include "ai_container.h"
#include "ai_stringlist.h"
#include "model/cy_lvbfile.h"
#include "mt_dumpitem.h"
#include "mt_evaldoc.h"
#include "mt_project.h"
#include "vt_hostile_numbers.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string testdataFile(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What the frame does once a project's inputs are read: the stored checks, the filters, and each quantity's results.
void evaluateAll(EvalDocument& doc) {
    doc.applyCheckList();
    doc.applyFilters();
    for (DumpItem& item : doc.m_items) {
        item.m_checked = 1;
        item.evaluate();
    }
    for (int q = EvalQuantity_MatchJointSysError; q <= EvalQuantity_Unknown; ++q) {
        doc.m_resultQuantity = q;
        EvalResultSet results;
        doc.buildResultSet(results);
        AIString info;
        doc.resultFilterInfo(info);
    }
}

// Each site of the text from `from` up to `to` set to each value in turn, written to `path` and read by `read`.
template <class Read>
void forEachVariant(const std::string& text, const std::string& path, Read read, size_t from = 0,
                    size_t to = std::string::npos) {
    const std::vector<vtTest::NumberSite> sites = vtTest::numberSites(text);
    ASSERT_FALSE(sites.empty());
    for (const vtTest::NumberSite& site : sites)
        for (const char* value : vtTest::kHostileNumbers) {
            if (site.begin < from || site.begin > to)
                continue;
            SCOPED_TRACE(vtTest::siteName(site, value));
            read(vtTest::withValue(text, site, value), site);
        }
    std::remove(path.c_str());
}

} // namespace

TEST(MinTorpHostileNumbers, ProjectOpensOrIsRefusedByName) {
    wxLogNull quiet;
    const std::string path = ::testing::TempDir() + "mt_hostile.l2c";
    // The input named from the repository root, where the sample is opened, is found from here by its full path.
    std::string text = vtTest::fileBytes(testdataFile("mintorp/sample.l2c"));
    const std::string input = "testdata/dump/dumps.xml";
    text.replace(text.find(input), input.size(), testdataFile("dump/dumps.xml"));
    forEachVariant(text, path, [&](const std::string& changed, const vtTest::NumberSite& site) {
        writeText(path, changed);
        EvalDocument doc;
        AIString error;
        if (!Lv2ProjectReader(doc, path.c_str(), &error)) {
            const std::string message = error.text();
            EXPECT_NE(message.find("'" + site.element + "'"), std::string::npos) << message;
            if (!site.attribute.empty()) {
                EXPECT_NE(message.find("'" + site.attribute + "'"), std::string::npos) << message;
            }
            return;
        }
        for (const AIStringListItem* f = doc.m_inputFiles.first(); f; f = f->next)
            openInputFile(doc.m_items, f->text.text());
        evaluateAll(doc);
    });
}

TEST(MinTorpHostileNumbers, DumpFileIsReadAndEvaluated) {
    wxLogNull quiet;
    const std::string path = ::testing::TempDir() + "mt_hostile_dumps.xml";
    forEachVariant(vtTest::fileBytes(testdataFile("dump/dumps.xml")), path,
                   [&](const std::string& changed, const vtTest::NumberSite&) {
                       writeText(path, changed);
                       EvalDocument doc;
                       EXPECT_TRUE(openInputFile(doc.m_items, path.c_str()));
                       EXPECT_EQ(doc.m_items.count(), 2);
                       evaluateAll(doc);
                   });
}

TEST(MinTorpHostileNumbers, LumVarProjectIsReadAndEvaluated) {
    wxLogNull quiet;
    AIStringList lines;
    ASSERT_TRUE(
        aiOpenContFromFile(&lines, testdataFile("dump/dumps.lvb").c_str(), kCyProjectContainerTag, kCyProjectKey)
            .isEmpty());
    std::string text;
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        text += std::string(line->text.text()) + "\n";
    const std::string path = ::testing::TempDir() + "mt_hostile.lvb";
    // minTorp reads the casting-report dumps of the project, nothing else.
    const size_t dumps = text.find("<CastingReportDump"), dumpsEnd = text.find("</CastingReportDump>");
    ASSERT_NE(dumps, std::string::npos);
    forEachVariant(
        text, path,
        [&](const std::string& changed, const vtTest::NumberSite&) {
            AIStringList variant;
            size_t from = 0;
            for (size_t to; (to = changed.find('\n', from)) != std::string::npos; from = to + 1)
                variant.append(changed.substr(from, to - from).c_str(), -1);
            ASSERT_TRUE(aiSaveContToFile(&variant, path.c_str(), kCyProjectContainerTag, kCyProjectKey).isEmpty());
            EvalDocument doc;
            EXPECT_TRUE(openInputFile(doc.m_items, path.c_str()));
            EXPECT_EQ(doc.m_items.count(), 2);
            evaluateAll(doc);
        },
        dumps, dumpsEnd);
}
