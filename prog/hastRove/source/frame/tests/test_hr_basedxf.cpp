// The base-assembly DXF: the entities of one segment in its base display state, what is left out, the extents
// and a write that fails. Every file written here is read back by the ezdxf checker.
#include "dxf/tests/dxf_testout.h"
#include "frame/hr_basedxf.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// One segment "S1" in state "AsBuilt": a three-point outline, two control points, a global point, a global line.
AComponent* addComponent(HrvData& model, const char* baseState) {
    auto compo = std::make_unique<AComponent>();
    compo->Name = "C";
    compo->setSegmentCount(2);
    compo->ViewInfo.ViewStateBase = baseState;
    HRSegment* seg = compo->segment(0);
    seg->Name = "S1";
    HRSegState* state = seg->createSegState("AsBuilt");
    HRSubSegment sub;
    sub.Boundaries.push_back({{AiPoint3D(0, -2, 0), AiPoint3D(3, -2, 0)},
                              {AiPoint3D(0, 2, 0), AiPoint3D(3, 2, 0)},
                              {AiPoint3D(0, 0, -1), AiPoint3D(3, 0, -1)}});
    state->Outlines.push_back(sub);
    HRSegPoint a, b;
    a.Name = "CP1";
    a.Pos = AiPoint3D(1, 1, 0);
    b.Name = "CP2";
    b.Pos = AiPoint3D(2, -1, 0);
    state->Points = {a, b};
    HRGlobPoint g;
    g.Name = "G";
    g.Pos = AiPoint3D(50, 60, 0); // outside the extents: only control and outline points count
    state->GlobPoints = {g};
    HRGlobLine line;
    line.Name = "L";
    line.Pos0 = AiPoint3D(-40, 0, 0);
    line.Pos1 = AiPoint3D(-40, 5, 0);
    state->GlobLines = {line};
    compo->segment(1)->Name = "S2"; // no state of that name: nothing
    return model.addComponent(std::move(compo));
}

TEST(HRBaseDxfTest, OneSegmentWithItsItems) {
    HrvData model;
    addComponent(model, "AsBuilt");
    const std::string path = dxfTestOutput("hastrove_base_one_segment");
    HRBaseAssemblyDxf exporter(model);
    ASSERT_TRUE(exporter.write(path.c_str()));
    const std::string text = dxfReadFile(path);
    EXPECT_EQ(text.rfind("999\nDXF created from <HastRove>\n", 0), 0u);
    EXPECT_EQ(countOf(text, "\nCIRCLE\n"), 5);
    EXPECT_EQ(countOf(text, "\nLINE\n"), 7 + 5); // outline lines, and each circle mark's short line
    EXPECT_EQ(countOf(text, "\nTEXT\n"), 1 + 2 + 1 + 2);
    for (const char* label : {"\nS1\n", "\nCP1\n", "\nCP2\n", "\nG\n", "\nL_1\n", "\nL_2\n"})
        EXPECT_EQ(countOf(text, label), 1) << label;
    EXPECT_EQ(countOf(text, "\nS2\n"), 0);
    EXPECT_EQ(countOf(text, "dummyLayer"), 1 + 7 + 5 + 5 + 6);
    // Extents over control and outline points only: x 0..3, y -2..2.
    const size_t extMin = text.find("$EXTMIN");
    const size_t extMax = text.find("$EXTMAX");
    ASSERT_NE(extMin, std::string::npos);
    ASSERT_NE(extMax, std::string::npos);
    EXPECT_NE(text.substr(extMin, 60).find("\n0.0"), std::string::npos) << text.substr(extMin, 60);
    EXPECT_NE(text.substr(extMin, 60).find("\n-2.0"), std::string::npos) << text.substr(extMin, 60);
    EXPECT_NE(text.substr(extMax, 60).find("\n3.0"), std::string::npos) << text.substr(extMax, 60);
    EXPECT_EQ(text.substr(extMax, 60).find("60"), std::string::npos) << text.substr(extMax, 60);
}

TEST(HRBaseDxfTest, NothingToExport) {
    for (const char* base : {"void", "", "Other"}) {
        SCOPED_TRACE(base);
        HrvData model;
        AComponent* compo = addComponent(model, base);
        compo->segment(0)->Visible = 1;
        const std::string path = dxfTestOutput(std::string("hastrove_base_empty_") + (*base ? base : "blank"));
        HRBaseAssemblyDxf exporter(model);
        ASSERT_TRUE(exporter.write(path.c_str()));
        const std::string text = dxfReadFile(path);
        EXPECT_EQ(countOf(text, "\nLINE\n") + countOf(text, "\nTEXT\n") + countOf(text, "\nCIRCLE\n"), 0);
        EXPECT_NE(text.find("ENTITIES"), std::string::npos);
        EXPECT_EQ(text.find("1e+10"), std::string::npos);
        EXPECT_EQ(text.find("10000000000"), std::string::npos);
    }
    // A hidden segment contributes nothing either.
    HrvData model;
    addComponent(model, "AsBuilt")->segment(0)->Visible = 0;
    const std::string path = dxfTestOutput("hastrove_base_hidden");
    HRBaseAssemblyDxf exporter(model);
    ASSERT_TRUE(exporter.write(path.c_str()));
    EXPECT_EQ(countOf(dxfReadFile(path), "\nCIRCLE\n"), 0);
}

TEST(HRBaseDxfTest, UnwritablePathFails) {
    HrvData model;
    addComponent(model, "AsBuilt");
    HRBaseAssemblyDxf exporter(model);
    EXPECT_FALSE(exporter.write("/nonexistent-folder/base.dxf"));
}

} // namespace
