/*
 * Checks how hastRove project files are written and read back: whole files through
 * hrSaveProjectFile and hrOpenProjectFile in a temporary directory, and small XML documents
 * through HrvData::openFromXml. Snippet helpers build the documents, which Opened parses and
 * loads. Round-trip tests compare file bytes or projectLines(), the project written as text. The
 * failure tests compare the project before and after, since an open that fails or is cancelled
 * must leave the loaded project as it was. Values that are no usable number fail the open, while
 * counts and indexes that merely exceed the data present are corrected and reported.
 */
#include "ai_container.h"
#include "ai_xmlwrite.h"
#include "model/ai_wxhistory.h"
#include "model/hr_files.h"
#include "model/hr_geometry.h"
#include "model/tests/hr_file_fixtures.h"
#include "vt_progress_stop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace hrtest;

namespace {

// The axes given are the global y and z, so the system is not turned. The text has to fit 256
// characters: snprintf would cut a longer one and leave the element unclosed.
std::string systemXml(const char* name, double x) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "<%s><Pos x='%.6f' y='0' z='0'/><DirY x='0' y='1' z='0'/><DirZ x='0' y='0' z='1'/></%s>", name, x,
                  name);
    return buf;
}

// One segment 4 m long starting at x, with AsCast (a control point) and SetOut (systems only).
std::string segmentXml(const char* name, double x) {
    // Stations equal x, so a segment placed at 5000123 has its stations there too. SetOut gets no
    // Points, which leaves it to the open to derive them from AsCast.
    char buf[128];
    std::snprintf(buf, sizeof buf, "<Segment Name='%s' Visible='1' StationSt='%.6f' StationEn='%.6f'>", name, x, x + 4);
    // The text is copied out of buf before the next snprintf writes over it.
    std::string s = buf;
    std::snprintf(buf, sizeof buf, "<Points><Point Name='P' Station='%.6f' x='%.6f' y='1' z='0'/></Points>", x + 1,
                  x + 1);
    s += "<SegState StateName='AsCast'>" + std::string(buf) + systemXml("SysStart", x) + systemXml("SysEnd", x + 4) +
         "</SegState>";
    s += "<SegState StateName='SetOut'>" + systemXml("SysStart", x) + systemXml("SysEnd", x + 4) + "</SegState>";
    return s + "</Segment>";
}

// A zero GlobalOffset is written here, so the open finds one given. A test of a project without it
// has to write the root element itself.
std::string project(const std::string& body, const char* version = "2.01") {
    return std::string("<TazuHastRove Version='") + version +
           "'><Settings NumberOfDigits='4' TypeOfUnits='0'><GlobalOffset x='0' y='0' z='0'/></Settings>" + body +
           "</TazuHastRove>";
}

// S1 runs from 0 to 4 and S2 from 4 to 8, so the component has a single inner joint, number 0. The
// text in inner follows the segments.
std::string bridge(const char* name, const std::string& inner) {
    return std::string("<Bridge Name='") + name + "' State='AsCast'><Segments>" + segmentXml("S1", 0) +
           segmentXml("S2", 4) + "</Segments>" + inner + "</Bridge>";
}

// The line lists of the test parser lose line ends inside texts: '|' in a table text stands for one.
void restoreLineEnds(AIXmlDomTag* t) {
    // Siblings are walked by the loop and children by recursion, so a null tag simply ends it. One
    // character replaces one other, so the text can be changed in place while its length stays the
    // same.
    for (; t; t = t->nextSibling) {
        if (t->m_type == AIXML_DOM_TEXT_NODE && t->parent && t->parent->name == "ConstrSeqSL")
            for (int i = 0; i < t->m_text.getLength(); ++i)
                if (t->m_text.text()[i] == '|')
                    const_cast<char*>(t->m_text.text())[i] = '\n';
        restoreLineEnds(t->firstChild);
    }
}

// The order of members and calls matters. h keeps a pointer to history, which is declared first
// and so destroyed after it. The line ends have to be restored before openFromXml, which would
// otherwise see the rows of an older table joined by bars.
struct Opened {
    explicit Opened(const std::string& xml) : doc(xml) {
        restoreLineEnds(doc.Base);
        h.History = &history;
        ok = h.openFromXml(doc.Base, message, true);
    }
    TextHistory history;
    HrvData h;
    Doc doc;
    AIString message;
    bool ok = false;
    std::string msg() const { return message.text() ? message.text() : ""; }
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using vtTest::StopAt;

} // namespace

// Cancelled at any step or part way through the file, the XML or the components, an open leaves the project as it
// was, says nothing, and the frame is not asked to close its diagrams.
TEST(HrProjectFile, ACancelledOpenLeavesTheProject) {
    TempDir dir;
    const std::string path = dir.Path + "/large.hrb";
    {
        // Two components of 300 segments each give the steps enough to report that a stop after 15
        // advances is still reached before the open ends.
        HrvData large;
        for (const char* name : {"North", "South"})
            large.addComponent(makeLine(name, 300));
        AIString error;
        ASSERT_TRUE(hrSaveProjectFile(large, path.c_str(), error)) << error.text();
    }
    struct Case {
        const char* step;
        int advances; // 0: at the step itself
    };
    const Case cases[] = {
        {"Reading the file", 0},    {"Reading the file", 1},    {"Reading the project data", 0},
        {"Reading the project", 0}, {"Reading the project", 2}, {"Reading the project", 15},
    };
    TextHistory history;
    HrvData h;
    h.History = &history;
    fillProject(h);
    const std::string before = projectLines(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.advances));
        StopAt stop(c.step, c.advances);
        AIString message;
        bool closed = false;
        EXPECT_FALSE(hrOpenProjectFile(h, path.c_str(), message, nullptr, &stop, [&] { closed = true; }));
        // An open that failed early for another reason would also return false and keep the
        // project, so a case proves something only if its stop was reached.
        EXPECT_TRUE(stop.cancelled()) << "the open ended before it was stopped";
        EXPECT_TRUE(message.isEmpty()) << message.text();
        EXPECT_FALSE(closed);
        EXPECT_EQ(projectLines(h), before);
    }
    // Not stopped, the steps come in order and the project is read whole.
    StopAt never("", -1);
    AIString message;
    bool closed = false;
    ASSERT_TRUE(hrOpenProjectFile(h, path.c_str(), message, nullptr, &never, [&] { closed = true; })) << message.text();
    EXPECT_TRUE(closed);
    EXPECT_EQ(never.steps,
              (std::vector<std::string>{"Reading the file", "Reading the project data", "Reading the project"}));
    EXPECT_EQ(h.componentCount(), 2);
}

// The frame's history starts every record on a new line: opening and saving keeps the file's bytes all the same.
TEST(HrProjectFile, TheFramesHistorySurvivesOpenAndSaveUnchanged) {
    TempDir dir;
    AiWxHistory history1, history2;
    HrvData first, second;
    first.History = &history1;
    second.History = &history2;
    first.recordHistory("Input Data of Component", "North");
    first.recordHistory("Input Data", "Build by AssemblyControlData");
    AIString error, message;
    ASSERT_TRUE(hrSaveProjectFile(first, dir.file("a.hrb").c_str(), error)) << error.text();
    ASSERT_TRUE(hrOpenProjectFile(second, dir.file("a.hrb").c_str(), message)) << message.text();
    ASSERT_TRUE(hrSaveProjectFile(second, dir.file("b.hrb").c_str(), error)) << error.text();
    // The comparison stands inside EXPECT_TRUE, so a failure does not print the binary contents of
    // both files.
    EXPECT_TRUE(fileBytes(dir.file("a.hrb")) == fileBytes(dir.file("b.hrb")));
    EXPECT_TRUE(contains(history2.text().text(), "Remark: Build by AssemblyControlData"));
}

// Systems turned by precamber are stored exactly; orthonormalising them again on every open moved their last digits.
TEST(HrProjectFile, AnImportedProjectOpensAndSavesToTheSameBytes) {
    // Without VT_TESTDATA the path is relative to the working directory. If the file cannot be
    // read, the test fails at the import.
    const char* root = std::getenv("VT_TESTDATA");
    const std::string golden = std::string(root ? root : "testdata") + "/assembly/golden.hrbt";
    TempDir dir;
    AiWxHistory history1, history2, history3;
    HrvData imported, opened, again;
    imported.History = &history1;
    opened.History = &history2;
    again.History = &history3;
    AIString error, message;
    // The chain is import, save a, open, save b, open, save c. The first comparison shows that an
    // open keeps what the import made, the second that a file once opened and saved stays the
    // same. A drift in the last stored digit of one coordinate would change the bytes.
    ASSERT_TRUE(hrImportTransferFile(imported, golden.c_str(), nullptr, message)) << message.text();
    ASSERT_TRUE(hrSaveProjectFile(imported, dir.file("a.hrb").c_str(), error)) << error.text();
    ASSERT_TRUE(hrOpenProjectFile(opened, dir.file("a.hrb").c_str(), message)) << message.text();
    ASSERT_TRUE(hrSaveProjectFile(opened, dir.file("b.hrb").c_str(), error)) << error.text();
    ASSERT_TRUE(hrOpenProjectFile(again, dir.file("b.hrb").c_str(), message)) << message.text();
    ASSERT_TRUE(hrSaveProjectFile(again, dir.file("c.hrb").c_str(), error)) << error.text();
    EXPECT_TRUE(fileBytes(dir.file("a.hrb")) == fileBytes(dir.file("b.hrb")));
    EXPECT_TRUE(fileBytes(dir.file("b.hrb")) == fileBytes(dir.file("c.hrb")));
}

TEST(HrProjectFile, FullProjectWritesReadsAndWritesAgainToTheSameContainerBytes) {
    TempDir dir;
    TextHistory history1, history2, history3;
    HrvData first, second, third;
    first.History = &history1;
    second.History = &history2;
    third.History = &history3;
    fillProject(first);
    AIString error, message;
    ASSERT_TRUE(hrSaveProjectFile(first, dir.file("a.hrb").c_str(), error)) << error.text();
    ASSERT_TRUE(hrOpenProjectFile(second, dir.file("a.hrb").c_str(), message)) << message.text();
    EXPECT_TRUE(message.isEmpty()) << message.text();
    ASSERT_TRUE(hrSaveProjectFile(second, dir.file("b.hrb").c_str(), error)) << error.text();
    const std::string bytes = fileBytes(dir.file("a.hrb"));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, fileBytes(dir.file("b.hrb")));
    ASSERT_TRUE(hrOpenProjectFile(third, dir.file("b.hrb").c_str(), message));
    EXPECT_EQ(projectLines(second), projectLines(third));

    // What was read is the project.
    ASSERT_EQ(second.componentCount(), 2);
    EXPECT_EQ(second.Markers.count(), 4);
    EXPECT_EQ(std::string(second.Markers.at(3)->Seg.text()), "S2");
    EXPECT_STREQ(second.CompoAssemble.text(), "South");
    EXPECT_EQ(second.Settings.TypeOfUnits, HRUnits_Millimetres);
    EXPECT_STREQ(history2.Text.text(), history1.Text.text());
    // A view has to come back in the slot it was stored in, here 2 and 0, and not in the next free
    // one.
    EXPECT_STREQ(second.MainPPGL.memView[2].name.text(), "Span");
    EXPECT_STREQ(second.MainPPGL.memView[0].name.text(), "Pier");
    ASSERT_NE(second.getDiagramItem(0), nullptr);
    EXPECT_EQ(second.getDiagramItem(0)->selData.count(), 2);
    // The selection points back to its project, which has to be the project opened, not the one
    // the file was saved from.
    EXPECT_EQ(second.getDiagramItem(0)->selData.project, &second);
    ASSERT_NE(second.Filters.find("Span 1"), nullptr);
    AIStringList bases;
    EXPECT_EQ(second.listViewBases(bases), 1);
    AComponent* c = second.findComponent("North");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->State, HRState_ConstrSeq);
    EXPECT_EQ(c->SetOutInfo.SetOut.size(), 2u);
    EXPECT_EQ(c->BuildSteps.size(), 1u);
    EXPECT_EQ(c->BuildSteps[0].buildSetCount(), 2);
    EXPECT_EQ(c->joint(0)->addShimCount(), 2);
    EXPECT_EQ(c->ConstrSeqRaw.CountJoints, 4);
    EXPECT_EQ(c->MiscInfo.TypeSystemACCD, HRTypeSystem_LocAxPlan);
    EXPECT_TRUE(c->segment(0)->TopoHintEnd.HasF1);

    // The compact file rebuilt the derived states that full mode holds.
    AComponent* original = first.findComponent("North");
    for (int i = 0; i < original->segmentCount(); ++i)
        for (const char* state : {"AsCast", "SetOut"})
            expectSameGeometry(*original->segment(i)->findSegState(state), *c->segment(i)->findSegState(state), 1e-9);
}

// Every item of the two states bit for bit: names, stations and positions.
void expectSameItems(const HRSegState& a, const HRSegState& b) {
    // Plain == on the doubles leaves no tolerance, so a difference in the last digit counts.
    auto same = [](const AiPoint3D& p, const AiPoint3D& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
    // The size checks guard the indexing in the loops below them. A failed ASSERT in a helper
    // returns from the helper alone, so the caller goes on with its next state.
    ASSERT_EQ(a.Points.size(), b.Points.size());
    for (size_t i = 0; i < a.Points.size(); ++i) {
        EXPECT_STREQ(a.Points[i].Name.text(), b.Points[i].Name.text());
        EXPECT_EQ(a.Points[i].Station, b.Points[i].Station);
        EXPECT_TRUE(same(a.Points[i].Pos, b.Points[i].Pos)) << a.StateName.text() << " " << a.Points[i].Name.text();
    }
    ASSERT_EQ(a.GlobPoints.size(), b.GlobPoints.size());
    for (size_t i = 0; i < a.GlobPoints.size(); ++i)
        EXPECT_TRUE(same(a.GlobPoints[i].Pos, b.GlobPoints[i].Pos)) << a.StateName.text();
    ASSERT_EQ(a.GlobLines.size(), b.GlobLines.size());
    for (size_t i = 0; i < a.GlobLines.size(); ++i)
        EXPECT_TRUE(same(a.GlobLines[i].Pos0, b.GlobLines[i].Pos0) && same(a.GlobLines[i].Pos1, b.GlobLines[i].Pos1));
    ASSERT_EQ(a.Outlines.size(), b.Outlines.size());
    for (size_t i = 0; i < a.Outlines.size(); ++i) {
        ASSERT_EQ(a.Outlines[i].Boundaries.size(), b.Outlines[i].Boundaries.size());
        for (size_t k = 0; k < a.Outlines[i].Boundaries.size(); ++k) {
            const auto& one = a.Outlines[i].Boundaries[k];
            const auto& other = b.Outlines[i].Boundaries[k];
            ASSERT_EQ(one.size(), other.size());
            for (size_t p = 0; p < one.size(); ++p)
                EXPECT_TRUE(same(one[p].Start, other[p].Start) && same(one[p].End, other[p].End));
        }
    }
}

TEST(HrProjectFile, DerivedStatesAfterAnOpenAreTheirFullRecompute) {
    // States carried from AsCast (SetOut, construction states) and AsPlanned and UCC states, whose global items come
    // from BaseUCC, each in systems of its own.
    TempDir dir;
    TextHistory history1, history2;
    HrvData saved, opened;
    saved.History = &history1;
    opened.History = &history2;
    fillProject(saved);
    // BaseUCC has to come first: index 0 gets the global point that AsPlanned and UCC1 are to take
    // over.
    const char* derived[] = {"BaseUCC", "AsPlanned", "UCC1", "ConstrSeq1"};
    AComponent* north = saved.findComponent("North");
    ASSERT_NE(north, nullptr);
    for (int i = 0; i < north->segmentCount(); ++i) {
        HRSegment* seg = north->segment(i);
        const HRSegState* cast = seg->findSegState("AsCast");
        for (int k = 0; k < 4; ++k) {
            HRSegState* state = seg->getOrCreateState(derived[k], nullptr);
            // Each state gets its own tilt and shift, different at the two ends. For UCC1 (k = 2)
            // the start is turned by 0.03 and moved by 2 in y, the end turned by -0.06 and moved
            // by 2 in z. With equal systems, a carry that took the wrong state or used one end
            // only would go unnoticed.
            state->SysStart =
                turned(AiPoint3D(0.2, 0.1, 1), 0.01 * (k + 1), cast->SysStart.origin + AiPoint3D(0, k, 0));
            state->SysEnd = turned(AiPoint3D(0.1, 0.3, 1), -0.02 * (k + 1), cast->SysEnd.origin + AiPoint3D(0, 0, k));
            // The point exists in BaseUCC and not in AsCast, so its name tells later which of the
            // two a state took its global items from.
            if (k == 0)
                state->GlobPoints.push_back({"UccOnly", AiPoint3D(4.0 * i + 1, 0.5, 2), 4.0 * i + 1});
        }
    }
    AIString error, message;
    ASSERT_TRUE(hrSaveProjectFile(saved, dir.file("a.hrb").c_str(), error)) << error.text();
    ASSERT_TRUE(hrOpenProjectFile(opened, dir.file("a.hrb").c_str(), message)) << message.text();
    AComponent* read = opened.findComponent("North");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->segmentCount(), north->segmentCount());
    for (int i = 0; i < read->segmentCount(); ++i) {
        // The segment as read, against a copy of it whose every state is carried anew from AsCast.
        const HRSegment& seg = *read->segment(i);
        // Working on a copy leaves the segment as the open made it. If the full rebuild changes an
        // item, the open has derived that state in a way that does not match the full carry.
        HRSegment recomputed = seg;
        ASSERT_TRUE(recomputed.rebuildStatesFromAsCast());
        // Six states: AsCast and SetOut, which fillProject supplies, and the four added above.
        ASSERT_EQ(seg.stateCount(), 6);
        for (int k = 0; k < seg.stateCount(); ++k)
            expectSameItems(*seg.stateAt(k), *recomputed.stateAt(k));
        // A few figures as the carry of a point into a state's systems is defined: local to the AsCast systems,
        // global from the state's, blended along the segment by the point's station.
        const HRSegState& cast = *seg.findSegState("AsCast");
        for (const char* name : {"SetOut", "AsPlanned", "ConstrSeq1"}) {
            const HRSegState& state = *seg.findSegState(name);
            for (size_t p = 0; p < cast.Points.size(); ++p) {
                const double stations[2] = {seg.StationSt, seg.StationEn};
                // t says how far along the segment the point lies and so how much of the end's
                // result goes into the blend. The point is made local twice, to the start system
                // and to the end system of AsCast, and each result goes out through the same end
                // of the derived state.
                const double t = stationParameter(cast.Points[p].Station, stations);
                const AiPoint3D atStart =
                    cpLocalToGlobal(cpGlobalToLocal(cast.Points[p].Pos, cast.SysStart), state.SysStart);
                const AiPoint3D atEnd = cpLocalToGlobal(cpGlobalToLocal(cast.Points[p].Pos, cast.SysEnd), state.SysEnd);
                const AiPoint3D expected = cpVecInterpolate(atStart, atEnd, t);
                // The comparison is exact, so rearranging the carry's arithmetic can fail here by
                // a last digit even if the formula is mathematically the same.
                EXPECT_EQ(state.Points[p].Pos.x, expected.x) << name;
                EXPECT_EQ(state.Points[p].Pos.y, expected.y) << name;
                EXPECT_EQ(state.Points[p].Pos.z, expected.z) << name;
            }
        }
        // AsPlanned and UCC states take BaseUCC's global items, the others AsCast's.
        ASSERT_EQ(seg.findSegState("UCC1")->GlobPoints.size(), 1u);
        EXPECT_STREQ(seg.findSegState("UCC1")->GlobPoints[0].Name.text(), "UccOnly");
        ASSERT_EQ(seg.findSegState("ConstrSeq1")->GlobPoints.size(), 1u);
        EXPECT_STREQ(seg.findSegState("ConstrSeq1")->GlobPoints[0].Name.text(), "G");
    }
}

TEST(HrProjectFile, CompactModeLeavesDerivedPointsOutAndFullModeWritesThem) {
    HrvData h;
    fillProject(h);
    // The segment element as the writer writes it, read back.
    auto segmentTree = [&](bool compactMode) {
        AIStringList lines;
        {
            // The block ends the writer and its sink before the lines are read back. The tree is
            // used after the lines and the container are gone, so it must not depend on them.
            AIStringListSink sink(&lines);
            AIXmlStreamWriter xml(sink);
            h.componentAt(0)->segment(0)->writeToXml(xml, compactMode);
        }
        AIStringListCont container(&lines);
        return std::unique_ptr<AIXmlDomTag>(parseAIXmlDomContainer(&container, nullptr, nullptr, nullptr));
    };
    const std::unique_ptr<AIXmlDomTag> compactTree = segmentTree(true), fullTree = segmentTree(false);
    ASSERT_TRUE(compactTree && fullTree);
    const AIXmlDomTag& compact = *compactTree;
    const AIXmlDomTag& full = *fullTree;
    auto states = [](const AIXmlDomTag& t, const char* child) {
        std::string out;
        const AIXmlDomTag* seg = t.findChildTag("Segment", nullptr);
        // nullptr starts the search and the last tag found continues it. The result reads like
        // 'AsCast+ SetOut- ', where the plus means that the state has such a child.
        for (AIXmlDomTag* s = seg->findChildTag("SegState", nullptr); s; s = seg->findChildTag("SegState", s))
            out += std::string(s->findAttribute("StateName")) + (s->findChildTag(child, nullptr) ? "+ " : "- ");
        return out;
    };
    EXPECT_EQ(states(compact, "Points"), "AsCast+ SetOut- ");
    EXPECT_EQ(states(compact, "Sub"), "AsCast+ SetOut- ");
    EXPECT_EQ(states(full, "Points"), "AsCast+ SetOut+ ");
    EXPECT_EQ(states(full, "Sub"), "AsCast+ SetOut+ ");
}

TEST(HrProjectFile, WrittenLinesAreWellFormedXmlBehindAnIsoDeclaration) {
    HrvData h;
    fillProject(h);
    TempDir dir;
    const std::string path = dir.file("p.xml");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Without a declaration an XML parser takes the bytes for UTF-8, and ISO-8859-1 text beyond
    // ASCII would be rejected as malformed.
    const std::string text = "<?xml version='1.0' encoding='ISO-8859-1'?>\n" + projectLines(h);
    std::fwrite(text.data(), 1, text.size(), f);
    // The file has to be closed before xmllint runs, or buffered text could still be missing from
    // it.
    std::fclose(f);
    // A missing xmllint is a failure and not a skip, so this check cannot drop out unnoticed. FAIL
    // also leaves the test here.
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0)
        FAIL() << "xmllint is missing (package libxml2-utils)";
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
}

TEST(HrProjectFile, OlderFormsAndEdgeCasesOpen) {
    // Each entry is a document that must open, with a check of what it became. The loop gives each
    // one a fresh project, so the entries do not depend on their order.
    struct Case {
        const char* what;
        std::string xml;
        std::function<void(const Opened&)> check;
    };
    const Case cases[] = {
        {"another version warns and reads", project(bridge("B", ""), "2.00"),
         [](const Opened& o) {
             EXPECT_TRUE(contains(o.msg(), "Attention: loaded Project Version '2.00' differs from current Version "
                                           "'2.01'!\n"));
             EXPECT_EQ(o.h.componentCount(), 1);
         }},
        {"segments of an older file directly under Bridge",
         project("<Bridge Name='Old' State='AsCast'>" + segmentXml("S1", 0) + segmentXml("S2", 4) + "</Bridge>"),
         [](const Opened& o) {
             ASSERT_EQ(o.h.componentCount(), 1);
             EXPECT_EQ(o.h.componentAt(0)->segmentCount(), 2);
             // The file gives no OrigName, so the open takes it from Name.
             EXPECT_STREQ(o.h.componentAt(0)->OrigName.text(), "Old");
         }},
        {"AsPlaned reads as AsPlanned",
         project("<Bridge Name='B'><Segments>" + segmentXml("S1", 0) +
                 "</Segments><StateList><Item Name='AsPlaned'/></StateList></Bridge>"),
         [](const Opened& o) {
             EXPECT_NE(o.h.componentAt(0)->findStateItem("AsPlanned"), nullptr);
             // The old spelling is understood on reading, but saving writes the new one.
             EXPECT_TRUE(contains(projectLines(o.h), "Name='AsPlanned'"));
         }},
        {"compact SetOut points rebuilt from AsCast", project(bridge("B", "")),
         [](const Opened& o) {
             const HRSegState* setOut = o.h.componentAt(0)->segment(1)->findSegState("SetOut");
             ASSERT_EQ(setOut->Points.size(), 1u);
             // S2 starts at x = 4, so its point lies at 5. SetOut has the same systems as AsCast
             // here and gets the point at the same place.
             expectNear(setOut->Points[0].Pos, AiPoint3D(5, 1, 0), 1e-12);
         }},
        {"two diagrams named D",
         project("<AiGl2DXmlList><AiGl2DXmlListItem Name='D'/><AiGl2DXmlListItem Name='D'/></AiGl2DXmlList>"),
         [](const Opened& o) {
             AIStringList names;
             o.h.listDiagramNames(names);
             EXPECT_EQ(lines(names), (std::vector<std::string>{"D", "D (1)"}));
         }},
        {"step actions outside the inner joints are ignored",
         project(bridge("B", "<JointStepActions><StepAction Id='-1' Active='1'/><StepAction Id='1' Active='1'/>"
                             "<StepAction Id='0' OnlyJointCP='0'/></JointStepActions>")),
         [](const Opened& o) {
             const AComponent* c = o.h.componentAt(0);
             // Two segments have one inner joint, so 0 is the one valid id. The actions for -1 and
             // 1 are dropped and must not make joint 0 active. joint() is not const, hence the
             // casts.
             EXPECT_EQ(c->jointCount(), 1);
             EXPECT_EQ(const_cast<AComponent*>(c)->joint(0)->Active, 0);
             EXPECT_EQ(const_cast<AComponent*>(c)->joint(0)->OnlyJointCP, 0);
         }},
        {"older construction table as text",
         project(bridge("B", "<ConstrSeqSL>0\tFirst\t1\t2\t0\t0\t-0.001\t0\t0\t0\t0\t0\t1\t2\t3\t4|"
                             "5\tSecond\t1\t3</ConstrSeqSL>")),
         [](const Opened& o) {
             const HRConstrSeqRaw& raw = o.h.componentAt(0)->ConstrSeqRaw;
             // A row has four leading fields and then x, y, z and alf for each joint. Row one
             // reads (0, 0, -0.001, 0), (0, 0, 0, 0), (1, 2, 3, 4), which gives Defl[0].z = -0.001
             // and alf[2] = 4. Row two ends after its leading fields and still counts as a step.
             ASSERT_EQ(raw.CountSteps, 2);
             EXPECT_EQ(raw.CountJoints, 3);
             EXPECT_STREQ(raw.Stages[1].Name.text(), "Second");
             EXPECT_DOUBLE_EQ(raw.Stages[0].Defl[0].z, -0.001);
             EXPECT_DOUBLE_EQ(raw.Stages[0].alf[2], 4.0);
         }},
        {"project-level MiscInfo of older files",
         project("<MiscInfo WithUCC='1'/>" + bridge("B", "") + bridge("C", "<MiscInfo LayPackedACCD='1'/>")),
         [](const Opened& o) {
             // A component without a MiscInfo of its own takes the project-level one. The two
             // values after this are not given in the element, so the open has to supply them.
             EXPECT_EQ(o.h.componentAt(0)->MiscInfo.WithUCC, 1);
             EXPECT_EQ(o.h.componentAt(0)->MiscInfo.ConstrDeflWithPrecam, 0);
             EXPECT_EQ(o.h.componentAt(0)->MiscInfo.ConsiderInputACCD, 7);
             EXPECT_EQ(o.h.componentAt(1)->MiscInfo.LayPackedACCD, 1);
         }},
        {"current component kept only when it exists",
         project(bridge("B", "") + "<CurrCompo CompoAssemble='B' CompoVisual='Gone'/>"),
         [](const Opened& o) {
             EXPECT_STREQ(o.h.CompoAssemble.text(), "B");
             // A name that matches no component falls back to 'all', while the valid name next to
             // it is kept.
             EXPECT_STREQ(o.h.CompoVisual.text(), "all");
         }},
        {"older camera without blank slots reads in order",
         project("<MainPPGL glTransLength='2'><AllMemPanShot><AiGCPanShotView3D Name='A'/>"
                 "<AiGCPanShotView3D Name='B'/></AllMemPanShot></MainPPGL>"),
         [](const Opened& o) {
             // The file marks no blank slots, so the views fill them from 0 on and B lands in 1.
             EXPECT_STREQ(o.h.MainPPGL.memView[1].name.text(), "B");
             EXPECT_DOUBLE_EQ(o.h.MainPPGL.glTransLength, 2.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Opened o(c.xml);
        ASSERT_TRUE(o.ok) << o.msg();
        c.check(o);
    }
}

TEST(HrProjectFile, KilometreCoordinatesWithoutOffsetGetOneAndTheThreeWarnings) {
    // The root is put together here because project() would write an offset. 5000123 is cut to
    // 5000000, and the point at x + 1 = 5000124 is then stored at 124.
    Opened o("<TazuHastRove Version='2.01'><Bridge Name='B'><Segments>" + segmentXml("S1", 5000123.0) +
             "</Segments></Bridge></TazuHastRove>");
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.h.Settings.GlobalOffsetFlag, 1);
    EXPECT_DOUBLE_EQ(o.h.Settings.GlobalOffset.x, 5000000.0);
    EXPECT_TRUE(contains(o.msg(), "Warning: globalOffset is reset!"));
    EXPECT_TRUE(contains(o.msg(), "Warning: Data might be invalid!\n"));
    EXPECT_TRUE(contains(o.msg(), "Please contact TAZU in case of any questions!\n"));
    expectNear(o.h.componentAt(0)->segment(0)->findSegState("AsCast")->Points[0].Pos, AiPoint3D(124, 1, 0), 1e-6);
}

TEST(HrProjectFile, MissingBaseElementFailsWithTheCriticalError) {
    HrvData h;
    h.addComponent(makeLine("Kept", 1));
    AIString message;
    // Null stands for a document without the root element. The call has to fail before it clears
    // the project, so the component added above is still there.
    EXPECT_FALSE(h.openFromXml(nullptr, message, true));
    EXPECT_STREQ(message.text(), "Critical error: missing xml baseTag named 'TazuHastRove'");
    EXPECT_EQ(h.componentCount(), 1);
}

TEST(HrProjectFile, ValueThatIsNoNumberFailsNamingElementAndAttributeAndKeepsTheProject) {
    struct Case {
        std::string xml;
        const char* named;
    };
    std::string bad = segmentXml("S1", 0);
    // The 20 characters replaced are StationSt='0.000000', as segmentXml writes it for x = 0.
    // Another start could have another length.
    bad.replace(bad.find("StationSt='"), 20, "StationSt='abc'");
    // The texts on the right are parts of the expected message. Two limits are tried just outside:
    // 1000000001 where a coordinate may reach 1e9, and -2147483649, one below the smallest 32-bit
    // int.
    const Case cases[] = {
        {project("<Bridge Name='B'><Segments>" + bad + "</Segments></Bridge>"),
         "Element 'Segment' attribute 'StationSt': 'abc'"},
        {project("<Marker Count='two'/>"), "Element 'Marker' attribute 'Count'"},
        {project("<Bridge Name='B'><Segments><Segment><SegState><SysStart><Pos x='nan'/></SysStart></SegState>"
                 "</Segment></Segments></Bridge>"),
         "Element 'Pos' attribute 'x': 'nan'"},
        // Numbers no bridge gives: a coordinate beyond 1e9 m, a whole number beyond an int.
        {project("<Bridge Name='B'><Segments><Segment><SegState><SysStart><Pos y='-1.7e308'/></SysStart></SegState>"
                 "</Segment></Segments></Bridge>"),
         "Element 'Pos' attribute 'y': '-1.7e308' is out of range"},
        {project("<Marker Count='1'><MItem x='1000000001'/></Marker>"),
         "Element 'MItem' attribute 'x': '1000000001' is out of range"},
        {project("<Marker Count='-2147483649'/>"), "Element 'Marker' attribute 'Count': '-2147483649' is out of range"},
        {"<TazuHastRove><Settings NumberOfDigits='x'/></TazuHastRove>", "attribute 'NumberOfDigits'"},
        // Camera and appearance fields name the element and attribute that hold the value, as the others do.
        {project("<MainPPGL glTransLength='wide'/>"),
         "'wide' in the attribute 'glTransLength' of the element 'MainPPGL'"},
        {project("<MainPPGL><LightPos lightAlfDeg='up'/></MainPPGL>"),
         "'up' in the attribute 'lightAlfDeg' of the element 'LightPos'"},
        {project("<GlBaseDialog><Apperance SizeX='big'/></GlBaseDialog>"), "'big' in the attribute 'SizeX'"},
        {project(bridge("B", "<ConstrSeqSL>0\tA\t1\t2\tx</ConstrSeqSL>")), "Element 'ConstrSeqSL'"},
        {project(bridge("B", "<ConstrSeqSL>0\tA\t1\t2\t1e15</ConstrSeqSL>")),
         "Element 'ConstrSeqSL' attribute '(text)': '1e15' is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        TextHistory history;
        HrvData h;
        h.History = &history;
        // A filled project gives the failed open something to damage. The reader may meet the
        // fault after much of the document is read, so the old data must not be replaced until the
        // whole document has been accepted.
        fillProject(h);
        const std::string before = projectLines(h);
        Doc doc(c.xml);
        AIString message;
        EXPECT_FALSE(h.openFromXml(doc.Base, message, true));
        EXPECT_TRUE(contains(message.text() ? message.text() : "", c.named)) << message.text();
        EXPECT_EQ(projectLines(h), before);
    }
}

// A component of many segments is read on several threads: it reads as one thread reads it (its derived states
// rebuilt, its bytes kept), and of two faulty segments the first in the file is the one named.
TEST(HrProjectFile, ALargeComponentReadsAsWrittenAndNamesItsFirstFault) {
    HrvData large;
    // Opening fills a missing OrigName from Name. Setting it beforehand keeps that from making a
    // difference between this text and the one written after the open.
    large.addComponent(makeLine("Long", 100))->OrigName = "Long";
    const std::string written = projectLines(large);
    {
        TextHistory history;
        HrvData h;
        h.History = &history;
        Doc doc(written);
        AIString message;
        ASSERT_TRUE(h.openFromXml(doc.Base, message, true)) << message.text();
        EXPECT_EQ(projectLines(h), written);
        // The first, a middle and the last segment stand for the whole, so work split among
        // threads is looked at in more than one place.
        for (int s : {0, 50, 99}) {
            SCOPED_TRACE(s);
            const HRSegState* read = h.componentAt(0)->segment(s)->findSegState("SetOut");
            const HRSegState* made = large.componentAt(0)->segment(s)->findSegState("SetOut");
            ASSERT_TRUE(read && made);
            ASSERT_EQ(read->Points.size(), made->Points.size());
            for (size_t i = 0; i < made->Points.size(); ++i) {
                EXPECT_EQ(read->Points[i].Name, made->Points[i].Name);
                expectNear(read->Points[i].Pos, made->Points[i].Pos, 1e-9);
            }
        }
    }
    std::string damaged = written;
    // Both segments are damaged, and a thread may well reach S91 before another reaches S41. The
    // message must still name S41, which starts at 40 * 4 = 160, hence 'x160' below; S91 would
    // give 'x360'.
    for (const char* name : {"S91", "S41"}) {
        const size_t segment = damaged.find(std::string("<Segment Name='") + name + "'");
        ASSERT_NE(segment, std::string::npos) << name;
        // 11 is the length of StationSt=' with its quote, so the x goes directly in front of the
        // number.
        const size_t station = damaged.find("StationSt='", segment) + 11;
        damaged.insert(station, "x");
    }
    TextHistory history;
    HrvData h;
    h.History = &history;
    fillProject(h);
    const std::string before = projectLines(h);
    Doc doc(damaged);
    AIString message;
    EXPECT_FALSE(h.openFromXml(doc.Base, message, true));
    const std::string said = message.text() ? message.text() : "";
    EXPECT_TRUE(contains(said, "Element 'Segment' attribute 'StationSt': 'x160")) << said;
    EXPECT_EQ(projectLines(h), before);
}

// A watcher that fails while a large component's segments are read on their threads fails the open with its reason
// and keeps the project: the threads stop before the open goes on.
TEST(HrProjectFile, AWatcherFailingWhileSegmentsAreReadFailsTheOpen) {
    // step() agrees to go on and cancelled() stays false, so the throw in the third advance is
    // what stops the open. It has to be reported as a failure with its text and not pass for a
    // silent cancel.
    struct Failing : AIProgress {
        int advances = 0;
        bool step(const char*) override { return true; }
        bool advance(long long, long long) override {
            if (++advances == 3)
                throw AIStringException("the watcher failed");
            return true;
        }
        bool cancelled() const override { return false; }
    };
    HrvData large;
    large.addComponent(makeLine("Long", 200));
    AIStringList lines;
    AIString error;
    ASSERT_TRUE(hrSaveProjectToLines(large, lines, error)) << error.text();
    AIXmlDomTag* base = nullptr;
    AIStringListCont container(&lines);
    // document owns the tree and base points into it, so document has to live until the open is
    // done.
    std::unique_ptr<AIXmlDomTag> document(
        readAIXmlDomObjectFromContainer(&base, &container, kHRProjectBaseTag, nullptr, nullptr, nullptr));
    ASSERT_TRUE(document && base);
    TextHistory history;
    HrvData h;
    h.History = &history;
    fillProject(h);
    const std::string before = projectLines(h);
    Failing watcher;
    AIString message;
    EXPECT_FALSE(h.openFromXml(base, message, true, &watcher));
    EXPECT_TRUE(contains(message.text() ? message.text() : "", "the watcher failed")) << message.text();
    // The count stays at 3, so the watcher is not called again after it has thrown.
    EXPECT_EQ(watcher.advances, 3);
    EXPECT_EQ(projectLines(h), before);
}

TEST(HrProjectFile, CountsBeyondTheElementsPresentAreClampedAndNamed) {
    // Each count is larger than the number of elements that follow it. Holding it to the elements
    // present also keeps a Count of 400000000 from making room for as many steps. The open still
    // succeeds, and its message lists the corrections.
    Opened o(project("<Marker Count='1000000'><MItem Name='A'/><MItem Name='B'/></Marker>"
                     "<TimeHistContainer><TimeHistItem Name='T' Count='50'><Stage Day='3'/></TimeHistItem>"
                     "</TimeHistContainer>" +
                     bridge("B", "<ConstrSeqRaw CountJoints='99' CountSteps='7'><Step Name='one'/></ConstrSeqRaw>"
                                 "<ConstrSeq Count='400000000'><Step Name='s'/></ConstrSeq>")));
    ASSERT_TRUE(o.ok) << o.msg();
    EXPECT_EQ(o.h.Markers.count(), 2);
    EXPECT_EQ(o.h.TimeList[0].Count(), 1);
    const AComponent* c = o.h.componentAt(0);
    // The joint count is held to the two segments plus one, the step count to the single Step
    // element.
    EXPECT_EQ(c->ConstrSeqRaw.CountJoints, 3);
    EXPECT_EQ(c->ConstrSeqRaw.CountSteps, 1);
    EXPECT_EQ(c->BuildSteps.size(), 1u);
    for (const char* named :
         {"Marker: Count 1000000 exceeds the 2 elements MItem present",
          "TimeHistItem: Count 50 exceeds the 1 elements Stage present", "ConstrSeqRaw: CountJoints 99 exceeds",
          "ConstrSeqRaw: CountSteps 7 exceeds", "ConstrSeq: Count 400000000 exceeds"})
        EXPECT_TRUE(contains(o.msg(), named)) << named << "\n" << o.msg();
}

// A step's segments and the current step index what is there: one outside is held to it and named.
TEST(HrProjectFile, IndexesBeyondTheSegmentsAndStepsAreHeldAndNamed) {
    // The second step's SegB is held to the last segment, index 1. 2147483647 is the largest
    // 32-bit int, so a check that added 1 to it first would overflow.
    std::string b = bridge("B", "<ConstrSeq Count='2'><Step SegA='-1' SegB='-1'/><Step SegA='1' SegB='2147483647'/>"
                                "</ConstrSeq>");
    // This replaces the 14 characters of State='AsCast'. The first match is the attribute of
    // Bridge, since the states use StateName.
    b.replace(b.find("State='AsCast'"), 14, "State='AsCast' CurrSeqNo='2147483647'");
    Opened o(project(b));
    ASSERT_TRUE(o.ok) << o.msg();
    const AComponent* c = o.h.componentAt(0);
    ASSERT_EQ(c->BuildSteps.size(), 2u);
    EXPECT_EQ(c->BuildSteps[0].SegA, -1); // not planned yet: kept
    EXPECT_EQ(c->BuildSteps[0].SegB, -1);
    EXPECT_EQ(c->BuildSteps[1].SegA, 1);
    EXPECT_EQ(c->BuildSteps[1].SegB, 1);
    EXPECT_EQ(c->CurrSeqNo, 1);
    for (const char* named :
         {"Step: SegB 2147483647 is outside -1 .. 1", "Bridge: CurrSeqNo 2147483647 is outside -1 .. 1"})
        EXPECT_TRUE(contains(o.msg(), named)) << named << "\n" << o.msg();
}

TEST(HrProjectFile, ComponentWithoutSegmentsIsLeftOutWithItsMessage) {
    Opened o(project("<Bridge Name='Empty'><Segments/></Bridge>" + bridge("B", "")));
    // A component that cannot be used is reported but does not fail the open, and the one after it
    // is still read.
    ASSERT_TRUE(o.ok);
    ASSERT_EQ(o.h.componentCount(), 1);
    EXPECT_STREQ(o.h.componentAt(0)->Name.text(), "B");
    // The component left out must not stand in AddedComponents either, where later steps would
    // work on it.
    EXPECT_EQ(o.h.AddedComponents.size(), 1u);
    EXPECT_TRUE(contains(o.msg(), "Component 'Empty' left out: countSeg(0) <= 0")) << o.msg();
}

TEST(HrProjectFile, AddedDiagramFileKeepsTheProjectsFiltersAndAddsNewOnes) {
    TempDir dir;
    HrvData source;
    // Both projects have a filter named Span 1. CompoActive tells them apart, 1 in the one from
    // fillProject and 0 in this one, so it shows below whose filter survived.
    source.Filters.add("Span 1")->StationActive = 1;
    source.Filters.add("Span 2");
    source.newDiagram()->name = "D";
    AIString error;
    ASSERT_TRUE(hrSaveDiagramFile(source, dir.file("d.hrb").c_str(), error));

    HrvData h;
    fillProject(h);
    AIString message;
    ASSERT_TRUE(hrAddDiagramFile(h, dir.file("d.hrb").c_str(), message));
    ASSERT_EQ(h.Filters.count(), 2);
    EXPECT_EQ(h.Filters.find("Span 1")->CompoActive, 1);
    EXPECT_EQ(h.Filters.find("Span 1")->StationActive, 1);
    EXPECT_NE(h.Filters.find("Span 2"), nullptr);
    EXPECT_TRUE(contains(message.text(), "Filter 'Span 1' exists already")) << message.text();
    AIStringList names;
    h.listDiagramNames(names);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"Deflection", "D"}));
    // The files do not carry the diagram kind: read diagrams are 2D, or their windows would get no canvas.
    EXPECT_EQ(h.getDiagramItem(1)->selData.diagramKind, 1);

    // Opening a project takes the file's filters.
    TempDir dir2;
    ASSERT_TRUE(hrSaveProjectFile(source, dir2.file("p.hrb").c_str(), error));
    ASSERT_TRUE(hrOpenProjectFile(h, dir2.file("p.hrb").c_str(), message));
    // Opening follows the opposite rule to adding: filters and diagrams are replaced. Span 1 now
    // has the file's CompoActive of 0, and Deflection is gone.
    EXPECT_EQ(h.Filters.count(), 2);
    EXPECT_EQ(h.Filters.find("Span 1")->CompoActive, 0);
    ASSERT_EQ(h.diagramCount(), 1);
    EXPECT_EQ(h.getDiagramItem(0)->selData.diagramKind, 1);
}

// A file that does not open says why on the reason line the frame shows after its own text: where the content stops
// being well-formed, or that the file is none of hastRove's; the parser's routines stay in the log.
TEST(HrProjectFile, FilesOfAnotherKeyOrTagDoNotOpen) {
    TempDir dir;
    HrvData h;
    fillProject(h);
    AIString error;
    ASSERT_TRUE(hrSaveProjectFile(h, dir.file("p.hrb").c_str(), error));
    AIString reason;
    HRTransferDoc doc;
    // A project file read as a transfer file is refused too, and the reason names the kind of file
    // this reader expects.
    EXPECT_FALSE(hrReadTransferFile(dir.file("p.hrb").c_str(), doc, error, &reason));
    EXPECT_STREQ(reason.text(), "the file is not an assembly-control transfer file or is damaged");
    // The same lines under the transfer key, and under another tag; the XML cut inside a whole container, and broken.
    AIStringList lines;
    ASSERT_TRUE(hrSaveProjectToLines(h, lines, error));
    ASSERT_TRUE(aiSaveContToFile(&lines, dir.file("key.hrb").c_str(), kHRContainerTag, kHRTransferKey).isEmpty());
    ASSERT_TRUE(aiSaveContToFile(&lines, dir.file("tag.hrb").c_str(), "TAZUlumVar", kHRProjectKey).isEmpty());
    AIStringList cut;
    AIStringList broken;
    int line = 0;
    for (const AIStringListItem* item = lines.first(); item; item = item->next) {
        if (++line <= 3)
            cut.append(item->text.text(), -1);
        broken.append(line == 2 ? "<Components Count=1>" : item->text.text(), -1);
    }
    ASSERT_TRUE(aiSaveContToFile(&cut, dir.file("cut.hrb").c_str(), kHRContainerTag, kHRProjectKey).isEmpty());
    ASSERT_TRUE(aiSaveContToFile(&broken, dir.file("broken.hrb").c_str(), kHRContainerTag, kHRProjectKey).isEmpty());
    const char* const notOurs = "the file is not a hastRove project or is damaged";
    // A file that is absent gives the system's own error text, one with another key or tag the
    // general reason, and one that unpacks but is not well-formed the place of the fault.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"key.hrb", notOurs},
        {"tag.hrb", notOurs},
        {"missing.hrb", "No such file or directory"},
        {"cut.hrb", "the file ends at line 3 before the element 'ImportFNameList' is closed"},
        {"broken.hrb", "line 2: the value of the attribute 'Count' of the element 'Components' is not in quotes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HrvData other;
        other.addComponent(makeLine("Kept", 1));
        AIString message;
        // reason is the same variable in each round, so the open has to overwrite what an earlier
        // round left in it.
        EXPECT_FALSE(hrOpenProjectFile(other, dir.file(c.name).c_str(), message, &reason));
        EXPECT_STREQ(reason.text(), c.reason);
        EXPECT_FALSE(contains(message.text(), "AIXml")) << message.text();
        ASSERT_EQ(other.componentCount(), 1);
        EXPECT_STREQ(other.componentAt(0)->Name.text(), "Kept");
    }
}

// Values that are not one finite decimal number, in a coordinate and in a count, fail the read naming them.
TEST(HrProjectFile, NonNumbersFailNamingElementAndAttribute) {
    // strtod alone would accept 'nan', 'inf' and '0x10', read '12x' as 12 and turn '1e999' into
    // infinity, so a plain conversion does not satisfy this list. An empty value must not pass for
    // zero either.
    for (const char* value : {"nan", "inf", "1e999", "12x", "", "0x10"}) {
        const std::string documents[] = {
            project(std::string("<Bridge Name='B'><Segments><Segment><SegState><SysStart><Pos x='") + value +
                    "'/></SysStart></SegState></Segment></Segments></Bridge>"),
            project(std::string("<Marker Count='") + value + "'/>"),
        };
        const std::string named[] = {std::string("Element 'Pos' attribute 'x': '") + value + "'",
                                     std::string("Element 'Marker' attribute 'Count': '") + value + "'"};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(named[i]);
            HrvData h;
            h.addComponent(makeLine("Kept", 1));
            Doc doc(documents[i]);
            AIString message;
            EXPECT_FALSE(h.openFromXml(doc.Base, message, true));
            EXPECT_TRUE(contains(message.text() ? message.text() : "", named[i])) << message.text();
            EXPECT_EQ(h.componentCount(), 1);
        }
    }
}

// A project file nested deeper than the XML reader takes does not open; the open project stays.
TEST(HrProjectFile, FileNestedDeeperThanTheReaderTakesDoesNotOpen) {
    TempDir dir;
    HrvData h;
    fillProject(h);
    AIStringList lines;
    AIString error;
    ASSERT_TRUE(hrSaveProjectToLines(h, lines, error));
    // Deeper than the limit even without the root element around it.
    std::string nested;
    // Both loops run once more than the limit, and the elements are closed as often as they are
    // opened. The nest is therefore well-formed, and its depth is what the reader has to refuse.
    for (int i = 0; i <= kAIXmlMaxDepth; ++i)
        nested += "<Extra>";
    for (int i = 0; i <= kAIXmlMaxDepth; ++i)
        nested += "</Extra>";
    lines.first()->text.append(nested.c_str());
    ASSERT_TRUE(aiSaveContToFile(&lines, dir.file("deep.hrb").c_str(), kHRContainerTag, kHRProjectKey).isEmpty());
    HrvData other;
    other.addComponent(makeLine("Kept", 1));
    AIString message;
    EXPECT_FALSE(hrOpenProjectFile(other, dir.file("deep.hrb").c_str(), message));
    EXPECT_FALSE(message.isBlank());
    EXPECT_EQ(other.componentCount(), 1);
}

// A project file the user made read-only is kept when saved over; a name as long as the file system takes saves.
TEST(HrProjectFile, ReadOnlyTargetIsKeptAndLongNamesSave) {
    TempDir dir;
    HrvData h;
    fillProject(h);
    AIString error;
    AIString message;
    const std::string target = dir.file("p.hrb");
    ASSERT_TRUE(hrSaveProjectFile(h, target.c_str(), error));
    HrvData changed;
    fillProject(changed);
    // The extra component makes the new content differ, so a write that got through to the
    // read-only file would show in its bytes.
    changed.addComponent(makeLine("Added", 1));
    const std::string before = fileBytes(target);
    // Permission bits do not hold back root, so the refusal needs an ordinary user.
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    AIString refused;
    AIString reason;
    EXPECT_FALSE(hrSaveProjectFile(changed, target.c_str(), refused, &reason));
    EXPECT_EQ(std::string(refused.text()), "aiSaveContToFile: !fp, error when writing file " + target);
    EXPECT_STREQ(reason.text(), "Permission denied");
    chmod(target.c_str(), 0644);
    EXPECT_EQ(fileBytes(target), before);

    // 251 characters and '.hrb' make 255, the longest name that common Linux file systems take. A
    // save that went through a sibling file with a longer name would fail here.
    const std::string longName = dir.file((std::string(251, 'n') + ".hrb").c_str());
    EXPECT_TRUE(hrSaveProjectFile(changed, longName.c_str(), error)) << error.text();
    HrvData reread;
    ASSERT_TRUE(hrOpenProjectFile(reread, longName.c_str(), message)) << message.text();
    EXPECT_EQ(reread.componentCount(), changed.componentCount());
}

TEST(HrProjectFile, StoredViewBasesKeepTheirPlaceWhenStoredAgain) {
    HrvData h;
    fillProject(h);
    h.DisplInfoBase.Day = 1;
    h.storeViewBase("Second");
    h.DisplInfoBase.Day = 99;
    h.ViewBaseDifAct = 0;
    // fillProject has already stored a base named Both. Storing it again overwrites it in place,
    // so the count comes to 2 and Both still stands before Second.
    h.storeViewBase("Both");
    AIStringList names;
    EXPECT_EQ(h.listViewBases(names), 2);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"Both", "Second"}));
    // The current values are changed first, so the 99 and the 0 checked below have to come from
    // the restore.
    h.DisplInfoBase.Day = 0;
    h.ViewBaseDifAct = 1;
    ASSERT_TRUE(h.restoreViewBase("Both"));
    EXPECT_EQ(h.DisplInfoBase.Day, 99);
    EXPECT_EQ(h.ViewBaseDifAct, 0);
    EXPECT_FALSE(h.restoreViewBase("None"));
    EXPECT_TRUE(h.deleteViewBase("Both"));
    EXPECT_FALSE(h.deleteViewBase("Both"));
}

// hastRove's container messages keep the library's names.
TEST(HrProjectFile, ContainerMessagesNameTheLibrarysReaderAndWriter) {
    TempDir dir;
    HrvData h;
    fillProject(h);
    AIStringList lines;
    AIString error;
    ASSERT_TRUE(hrSaveProjectToLines(h, lines, error));
    const std::string wrongTag = dir.file("tag.hrb");
    // The key is right and the tag is wrong, so the reader stops at the head of the file. Its
    // message carries the library function's name and the path.
    ASSERT_TRUE(aiSaveContToFile(&lines, wrongTag.c_str(), "TAZUlumVar", kHRProjectKey).isEmpty());
    HrvData other;
    AIString message;
    EXPECT_FALSE(hrOpenProjectFile(other, wrongTag.c_str(), message));
    EXPECT_NE(std::string(message.text()).find("aiOpenContFromFile: wrong keyHead in file " + wrongTag),
              std::string::npos)
        << message.text();
    // Each lambda has a type of its own, and wrapping both in std::function gives the list a
    // single one. The directory 'missing' does not exist, so both saves fail when they open their
    // file for writing.
    for (const std::function<bool(AIString&)>& save :
         {std::function<bool(AIString&)>(
              [&](AIString& e) { return hrSaveProjectFile(h, dir.file("missing/p.hrb").c_str(), e); }),
          std::function<bool(AIString&)>(
              [&](AIString& e) { return hrSaveDiagramFile(h, dir.file("missing/d.hrb").c_str(), e); })}) {
        AIString saveError;
        EXPECT_FALSE(save(saveError));
        EXPECT_NE(std::string(saveError.text()).find("aiSaveContToFile: !fp, error when writing file "),
                  std::string::npos)
            << saveError.text();
    }
}
