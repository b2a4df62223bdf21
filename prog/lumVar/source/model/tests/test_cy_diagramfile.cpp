// The diagram file: names made unique when diagrams and filters come into a project, read diagrams never shown,
// the write-read-write round trip, refused files leaving the project as it was, and saving beside the target.
#include "diadata_test_support.h"
#include "model/cy_cumuldata.h"
#include "model/cy_diagramfile.h"

#include "ai_xmlwrite.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/cydiafileXXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    std::string file(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void writeBytes(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

AiGlDiagramDef* addNamed(CYCumulData& model, const char* name) {
    AiGlDiagramDef* def = model.addDiagram();
    def->name = name;
    return def;
}

std::vector<std::string> diagramNames(const CYCumulData& model) {
    std::vector<std::string> names;
    for (const auto& def : model.m_diagrams)
        names.push_back(def->name.text());
    return names;
}

std::vector<std::string> filterNames(const CYCumulData& model) {
    std::vector<std::string> names;
    for (const auto& filter : model.m_filters)
        names.push_back(filter->m_name.text());
    return names;
}

// A project with two diagrams (one open, with an item and axis names) and a filter on two moulds.
void fillSource(CYCumulData& model) {
    AiGlDiagramDef* a = addNamed(model, "Casting & <curve>");
    a->view2D.nameX = "sta";
    a->view2D.nameY = "z";
    a->appearance.isShown = 1;
    a->appearance.posX = 40;
    AiSelDataItem* item = a->selData.appendNewItem("line", 1, diaTest::kLine2D);
    item->privText[0] = "Casting curve";
    addNamed(model, "Second");
    CYDiaFilter* filter = cyAddFilter(model.m_filters, "Moulds");
    filter->m_mould.m_active = 1;
    filter->m_mould.m_values.append("M1", -1);
    filter->m_mould.m_values.append("M2", -1);
    filter->m_stationActive = 1;
    filter->m_stationMax = 250.0;
}

std::string saveFile(const CYCumulData& model, const std::string& path) {
    AIString error;
    EXPECT_TRUE(cySaveDiagramFile(model, path.c_str(), error)) << error.text();
    return vtTest::fileBytes(path);
}

int openFile(CYCumulData& model, const std::string& path) {
    CYDiagramStore store(model);
    AIString error;
    return cyOpenDiagramFile(store, path.c_str(), error);
}

const char* const kHead = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n";

std::string diagramFile(const std::vector<std::string>& diagramNames, const std::vector<std::string>& filterNames) {
    std::string text = std::string(kHead) + "<TazuLumVarDiagram>\r\n <AiGl2DXmlList>\r\n";
    for (const std::string& name : diagramNames)
        text += name.empty() ? "  <AiGl2DXmlListItem/>\r\n" : "  <AiGl2DXmlListItem Name='" + name + "'/>\r\n";
    text += " </AiGl2DXmlList>\r\n <AiGlFilterXmlList>\r\n";
    for (const std::string& name : filterNames)
        text += "  <AiGlFilterXmlListItem Name='" + name + "'/>\r\n";
    return text + " </AiGlFilterXmlList>\r\n</TazuLumVarDiagram>";
}

class DiagramFile : public testing::Test {
protected:
    void SetUp() override { setAIXmlWriteIndent(1, 0); }
    TempDir dir;
};

} // namespace

// Read names take "(%d)" with the lowest free n, counted from the read name; blank names stay blank and take
// nothing.
TEST_F(DiagramFile, NamesReadIntoAProjectAreMadeUnique) {
    struct Case {
        const char* what;
        std::vector<std::string> project;
        std::vector<std::string> file;
        std::vector<std::string> expected; // the project's names afterwards
    };
    const std::vector<Case> cases = {
        {"clash", {"A"}, {"A"}, {"A", "A(1)"}},
        {"second clash", {"A", "A(1)"}, {"A"}, {"A", "A(1)", "A(2)"}},
        {"twice in one file", {}, {"B", "B"}, {"B", "B(1)"}},
        {"from the read name", {"C", "C(1)"}, {"C(1)"}, {"C", "C(1)", "C(1)(1)"}},
        {"blank stays blank", {""}, {"", "D"}, {"", "", "D"}},
    };
    for (const Case& c : cases) {
        CYCumulData model;
        for (const std::string& name : c.project) {
            addNamed(model, name.c_str());
            cyAddFilter(model.m_filters, name.c_str());
        }
        const std::string path = dir.file("names.lvdx");
        writeBytes(path, diagramFile(c.file, c.file));
        ASSERT_EQ(openFile(model, path), CYDiagramFileRead_Ok) << c.what;
        EXPECT_EQ(diagramNames(model), c.expected) << c.what;
        EXPECT_EQ(filterNames(model), c.expected) << c.what;
    }
}

// Saving and opening in the same project doubles every diagram and filter; the copies are new 2D diagrams with
// ids of their own, and none of them opens a window.
TEST_F(DiagramFile, SaveThenOpenDoublesDiagramsAndFilters) {
    CYCumulData model;
    fillSource(model);
    const std::string path = dir.file("same.lvdx");
    saveFile(model, path);
    ASSERT_EQ(openFile(model, path), CYDiagramFileRead_Ok);
    EXPECT_EQ(diagramNames(model),
              (std::vector<std::string>{"Casting & <curve>", "Second", "Casting & <curve>(1)", "Second(1)"}));
    EXPECT_EQ(filterNames(model), (std::vector<std::string>{"Moulds", "Moulds(1)"}));
    const AiGlDiagramDef* copy = model.diagramAt(2);
    EXPECT_EQ(copy->appearance.isShown, 0);
    EXPECT_EQ(copy->appearance.posX, 40);
    EXPECT_EQ(copy->selData.diagramKind, 1);
    EXPECT_EQ(copy->selData.project, &model);
    EXPECT_NE(copy->id, model.diagramAt(0)->id);
    EXPECT_NE(copy->id, model.diagramAt(3)->id);
    ASSERT_EQ(copy->selData.count(), 1);
    EXPECT_STREQ(copy->selData.item(0)->privText[0].text(), "Casting curve");
    EXPECT_STREQ(copy->view2D.nameY.text(), "z");
    AIString a, b;
    model.m_filters[0]->toTextLines(a);
    model.m_filters[1]->toTextLines(b);
    EXPECT_STREQ(a.text(), b.text());
}

// Opened into a project without its names and saved again, a file gives the same bytes but for the shown flags;
// below the root it is what the project file holds of the diagram lists.
TEST_F(DiagramFile, RoundTripKeepsTheBytesButTheShownFlags) {
    CYCumulData source;
    fillSource(source);
    const std::string first = saveFile(source, dir.file("first.lvdx"));
    EXPECT_EQ(first.rfind(kHead, 0), 0u) << first;
    EXPECT_NE(first.find("<TazuLumVarDiagram>\r\n <AiGl2DXmlList>\r\n  <AiGl2DXmlListItem Name='Casting &amp; "
                         "&lt;curve&gt;'>"),
              std::string::npos)
        << first;

    AIXmlDomTag project, document;
    source.writeDiagramsXml(project.addChildTag(kCyDiagramFileRoot, nullptr));
    cyWriteDiagramDocument(source, document);
    EXPECT_EQ(diaTest::writeXml(&project), diaTest::writeXml(&document));

    CYCumulData target;
    ASSERT_EQ(openFile(target, dir.file("first.lvdx")), CYDiagramFileRead_Ok);
    const std::string second = saveFile(target, dir.file("second.lvdx"));
    std::string expected = first;
    const std::string shown = "IsShown='1'";
    const size_t at = expected.find(shown);
    ASSERT_NE(at, std::string::npos) << first;
    expected.replace(at, shown.size(), "IsShown='0'");
    EXPECT_EQ(second, expected);
}

// A file that does not parse, lacks the root or breaks in a later item changes nothing in the project; a root
// without lists is an empty file.
TEST_F(DiagramFile, RefusedFilesLeaveTheProjectAsItWas) {
    struct Case {
        const char* what;
        std::string text;
        int result;
    };
    const std::string goodItem = "  <AiGl2DXmlListItem Name='good'/>\r\n";
    const std::vector<Case> cases = {
        {"not XML", "this is no diagram file", CYDiagramFileRead_NotParsed},
        {"another root", std::string(kHead) + "<TazuLumVarLin/>", CYDiagramFileRead_NotParsed},
        {"broken number after a good item",
         std::string(kHead) + "<TazuLumVarDiagram>\r\n <AiGl2DXmlList>\r\n" + goodItem +
             "  <AiGl2DXmlListItem Name='bad'>\r\n   <Apperance SizeX='wide'/>\r\n  </AiGl2DXmlListItem>\r\n"
             " </AiGl2DXmlList>\r\n</TazuLumVarDiagram>",
         CYDiagramFileRead_Refused},
        {"broken view after a good item",
         std::string(kHead) + "<TazuLumVarDiagram>\r\n <AiGl2DXmlList>\r\n" + goodItem +
             "  <AiGl2DXmlListItem Name='bad'>\r\n   <Perspect2D CenX='x1'/>\r\n  </AiGl2DXmlListItem>\r\n"
             " </AiGl2DXmlList>\r\n <AiGlFilterXmlList>\r\n  <AiGlFilterXmlListItem Name='f'/>\r\n"
             " </AiGlFilterXmlList>\r\n</TazuLumVarDiagram>",
         CYDiagramFileRead_Refused},
        {"no lists", std::string(kHead) + "<TazuLumVarDiagram/>", CYDiagramFileRead_Ok},
    };
    for (const Case& c : cases) {
        CYCumulData model;
        fillSource(model);
        const int counter = model.m_diagramIdCounter;
        const std::string path = dir.file("bad.lvdx");
        writeBytes(path, c.text);
        CYDiagramStore store(model);
        AIString error;
        EXPECT_EQ(cyOpenDiagramFile(store, path.c_str(), error), c.result) << c.what;
        EXPECT_EQ(diagramNames(model), (std::vector<std::string>{"Casting & <curve>", "Second"})) << c.what;
        EXPECT_EQ(filterNames(model), (std::vector<std::string>{"Moulds"})) << c.what;
        EXPECT_EQ(model.m_diagramIdCounter, counter) << c.what;
        if (c.result != CYDiagramFileRead_Ok) {
            EXPECT_STREQ(error.text(), "Unhandled error on open diagram file!") << c.what;
        }
    }
    CYCumulData empty;
    CYDiagramStore store(empty);
    AIString error;
    EXPECT_EQ(cyOpenDiagramFile(store, dir.file("missing.lvdx").c_str(), error), CYDiagramFileRead_NotParsed);
    EXPECT_TRUE(empty.m_diagrams.empty());
}

// A save that cannot be written names the file and fails; what stands at the target stays.
TEST_F(DiagramFile, FailedSaveNamesTheFile) {
    CYCumulData model;
    fillSource(model);
    const std::string folder = dir.file("taken.lvdx");
    std::system(("mkdir '" + folder + "' && touch '" + folder + "/inside'").c_str());
    for (const std::string& path : {folder, dir.file("no/such/folder.lvdx")}) {
        AIString error;
        EXPECT_FALSE(cySaveDiagramFile(model, path.c_str(), error)) << path;
        EXPECT_NE(std::string(error.text()).find(path), std::string::npos) << error.text();
    }
    EXPECT_EQ(vtTest::fileBytes(folder + "/inside"), "");
    EXPECT_EQ(std::system(("test -d '" + folder + "'").c_str()), 0);
}

// The manager's list shows only named definitions: each row maps to the definition it shows.
TEST(DiagramStore, RowsMapToTheNamedDefinitions) {
    CYCumulData model;
    model.addDiagram(); // from a file item without "Name"
    AiGlDiagramDef* first = addNamed(model, "first");
    AiGlDiagramDef* second = addNamed(model, "second");
    CYDiagramStore store(model);
    AIStringList names;
    aiDiagramNames(store, names);
    ASSERT_EQ(names.count(-1), 2);
    EXPECT_EQ(aiNamedDiagramAt(store, 0), first);
    EXPECT_EQ(aiNamedDiagramAt(store, 1), second);
    EXPECT_EQ(aiNamedDiagramAt(store, 2), nullptr);
    EXPECT_EQ(aiNamedDiagramAt(store, -1), nullptr);
    store.removeDiagram(first);
    EXPECT_EQ(aiNamedDiagramAt(store, 0), second);
    EXPECT_EQ(store.diagramCount(), 2);
}
