/*
 * Checks the import of components from AssemblyControlData documents and the later update of
 * preliminary segments from a second import. The helpers at the top build the XML as strings, from
 * single coordinates up to a whole two-component document, and the tests damage or vary those
 * strings to reach one case at a time. Some tests hand the parsed root straight to
 * readTransferHeader, others store the text in a container file and go through hrReadTransferFile
 * or hrImportTransferFile. The last test imports a stored export file and compares it with the
 * geometry it is expected to hold.
 */
#include "ai_container.h"
#include "model/tests/hr_file_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace hrtest;

namespace {

// Six decimals match what std::to_string writes, so coordinates look the same whichever of the two
// produced them. The buffer bounds the element, so names and values have to stay short.
std::string xyz(const char* name, double x, double y, double z) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "<%s x='%.6f' y='%.6f' z='%.6f'/>", name, x, y, z);
    return buf;
}

// The axes are the global ones and the origin lies on the x axis, so local and global directions
// agree in every segment built here.
std::string sys(const char* name, double x) {
    return std::string("<") + name + ">" + xyz("Pos", x, 0, 0) + xyz("DirY", 0, 1, 0) + xyz("DirZ", 0, 0, 1) + "</" +
           name + ">";
}

// A segment as the export writes it: 4 m from x along global x, two control points (the first with its UCC
// position), an outline, axis directions, hints and precamber, three global points (before, halfway, beyond),
// a global line with ideal ends and a target line.
std::string segment(const char* name, double x, int prelim, double lift = 0.0) {
    // Stations run 100 ahead of x: a segment at x = 4 spans stations 104 to 108. A mix-up of
    // station and coordinate therefore shows in the checks.
    char head[160];
    std::snprintf(head, sizeof head, "<Segment Name='%s' PrelimState='%d' StationSt='%.6f' StationEn='%.6f'>", name,
                  prelim, 100 + x, 104 + x);
    std::string s = head;
    // Only the height of point A follows lift. Its UCC position stays at z = 0.02, and point B
    // below has neither a lift nor a UCC position.
    s += "<CpPoints><CpPoint Name='A' Station='1' x='" + std::to_string(x + 1) + "' y='1' z='" + std::to_string(lift) +
         "'>" + xyz("UCC", x + 1, 1, 0.02) + "</CpPoint>";
    s += "<CpPoint Name='B' Station='3' x='" + std::to_string(x + 3) + "' y='-1' z='0'/></CpPoints>";
    s += "<Outlines><SubSegment StationSt='0' StationEn='4'><Boundary><PosStEn xSt='" + std::to_string(x) +
         "' ySt='1' zSt='1' xEn='" + std::to_string(x + 4) + "' yEn='1' zEn='1'/></Boundary></SubSegment></Outlines>";
    // The UCC systems equal the plain ones, so differences between AsCast and BaseUCC come from
    // points and global items alone.
    s += sys("SysStart", x) + sys("SysEnd", x + 4) + sys("SysStartUCC", x) + sys("SysEndUCC", x + 4);
    s += "<AxisSystemStart>" + xyz("DirY", 0, 1, 0) + xyz("DirZ", 0, 0, 1) + "</AxisSystemStart>";
    s += "<AxisSystemEnd>" + xyz("DirY", 0, 1, 0) + xyz("DirZ", 0, 0, 1) + "</AxisSystemEnd>";
    s += "<TopoHintStart><CentLocYZ y='0' z='0.5'/></TopoHintStart><TopoHintEnd/>";
    s += "<PreCamberGlobStart x='0' y='0' z='0.01' alf='0'/><PreCamberPivStart y='0' z='0'/>";
    s += "<PreCamberGlobEnd x='0' y='0' z='0.02' alf='0'/><PreCamberPivEnd y='0' z='0'/>";
    // Before lies 1 m ahead of the segment and Beyond 5 m past its end, to show what station a
    // point outside the segment gets.
    s += "<GlobalPoints><GlobalPoint Name='Before' x='" + std::to_string(x - 1) + "' y='0' z='0'/>";
    // The ideal position and the precamber are separate parts that the import has to add up; the
    // other two global points carry neither.
    s += "<GlobalPoint Name='Half' x='" + std::to_string(x + 2) + "' y='3' z='0'>" + xyz("PosIdeal", x + 2, 3, 0.5) +
         xyz("Precamber", 0, 0, 0.25) + "</GlobalPoint>";
    s += "<GlobalPoint Name='Beyond' x='" + std::to_string(x + 9) + "' y='0' z='0'/></GlobalPoints>";
    // Ideal position and precamber are given for the second end only, so the first end has to fall
    // back on its plain position.
    s += "<GlobalLines><GlobalLine Name='Rail'>" + xyz("Pos1", x, 2, 0) + xyz("Pos2", x + 4, 2, 0) +
         xyz("Pos2Ideal", x + 4, 2, 0.1) + xyz("Precamber2", 0, 0, 0.05) + "</GlobalLine></GlobalLines>";
    // The target line has an ideal second end but no precamber, the case between the full global
    // line end and a plain one.
    s += "<TargetLines><TargetLine Name='Target'>" + xyz("Pos1", x, -2, 0) + xyz("Pos2", x + 4, -2, 0) +
         xyz("Pos2Ideal", x + 4, -2, 0.3) + "</TargetLine></TargetLines>";
    return s + "</Segment>";
}

// A null version leaves the attribute out altogether, which is a different case for the reader
// than any version text.
std::string transfer(const char* version, int ucc, const std::string& bridges) {
    std::string head = "<AssemblyControlData UCC='" + std::to_string(ucc) + "'";
    if (version)
        head += std::string(" TransferVersion='") + version + "'";
    return head + ">" + bridges + "</AssemblyControlData>";
}

// prelim reaches N1 only; N2 and S1 are final with PrelimState 0. lift raises point A in both
// North segments and leaves South as it is, so two documents built with different arguments differ
// in known places.
std::string twoComponents(double lift = 0.0, int prelim = 1) {
    return transfer("1.0", 1,
                    "<Bridge Name='North'>" + segment("N1", 0, prelim, lift) + segment("N2", 4, 0, lift) +
                        "</Bridge><Bridge Name='South'>" + segment("S1", 20, 0) + "</Bridge>");
}

AIStringList names(std::initializer_list<const char*> list) {
    AIStringList out;
    for (const char* n : list)
        out.append(n, -1);
    return out;
}

// What the import of the two-component document built here gives.
void checkTwoComponentImport(const AIXmlDomTag* root, const char* path) {
    AIStringList found;
    // The names found here are passed on as the selection for the import below, so both components
    // are read.
    ASSERT_TRUE(HrvData::listTransferComponents(root, &found));
    EXPECT_EQ(lines(found), (std::vector<std::string>{"North", "South"}));
    TextHistory history;
    HrvData h;
    h.History = &history;
    AIString message;
    ASSERT_TRUE(h.readTransferHeader(root, message, path, found)) << message.text();
    EXPECT_TRUE(message.isEmpty());
    ASSERT_EQ(h.componentCount(), 2);
    EXPECT_EQ(h.AddedComponents.size(), 2u);
    // Of several imported components the first one becomes the component to assemble.
    EXPECT_STREQ(h.CompoAssemble.text(), "North");
    const AComponent* north = h.findComponent("North");
    EXPECT_STREQ(north->OrigName.text(), "North");
    EXPECT_EQ(north->MiscInfo.WithUCC, 1);
    ASSERT_EQ(north->segmentCount(), 2);
    const HRSegment* s = north->segment(0);
    EXPECT_EQ(s->PrelimState, 1);
    EXPECT_DOUBLE_EQ(s->StationEn, 104.0);
    const HRSegState* cast = s->findSegState("AsCast");
    const HRSegState* base = s->findSegState("BaseUCC");
    ASSERT_NE(cast, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_NE(s->findSegState("AsPlanned"), nullptr);
    ASSERT_EQ(cast->Points.size(), 2u);
    EXPECT_EQ(cast->Points[0].AddState, 0);
    // With UCC='1' in the root, BaseUCC takes the UCC position where a point has one. Point B has
    // none and keeps its AsCast position.
    expectNear(base->Points[0].Pos, AiPoint3D(1, 1, 0.02), 1e-12);
    expectNear(base->Points[1].Pos, cast->Points[1].Pos, 1e-12);
    EXPECT_EQ(cast->Outlines.size(), 1u);
    expectNear(cast->SysEnd.origin, AiPoint3D(4, 0, 0), 1e-12);
    EXPECT_TRUE(s->TopoHintStart.HasCent);
    // CentLocYZ is a plane point whose x holds the local y and whose y holds the local z, so the
    // z='0.5' of the hint is found in member y.
    EXPECT_DOUBLE_EQ(s->TopoHintStart.CentLocYZ.y, 0.5);
    EXPECT_DOUBLE_EQ(s->PreCamEnd.Vec.z, 0.02);
    ASSERT_EQ(cast->GlobPoints.size(), 3u);
    // Stations are held within the segment's range 100 to 104: x = -1 gives 100, x = 2 gives 102,
    // and x = 9 gives 104 rather than 109.
    EXPECT_DOUBLE_EQ(cast->GlobPoints[0].Station, 100.0);
    EXPECT_DOUBLE_EQ(cast->GlobPoints[1].Station, 102.0);
    EXPECT_DOUBLE_EQ(cast->GlobPoints[2].Station, 104.0);
    // Ideal z 0.5 plus precamber 0.25 gives 0.75. The point Before has neither part, so its
    // BaseUCC position is the AsCast one.
    expectNear(base->GlobPoints[1].Pos, AiPoint3D(2, 3, 0.75), 1e-12);
    expectNear(base->GlobPoints[0].Pos, cast->GlobPoints[0].Pos, 1e-12);
    // Global lines and target lines share one list, with the target line behind the global line.
    ASSERT_EQ(cast->GlobLines.size(), 2u);
    EXPECT_STREQ(cast->GlobLines[1].Name.text(), "Target");
    // Ideal z 0.1 plus precamber 0.05 gives 0.15 at the second end. The first end has no ideal
    // position and stays at z = 0, and the target line without precamber keeps its ideal 0.3.
    expectNear(base->GlobLines[0].Pos1, AiPoint3D(4, 2, 0.15), 1e-12);
    expectNear(base->GlobLines[0].Pos0, AiPoint3D(0, 2, 0), 1e-12);
    expectNear(base->GlobLines[1].Pos1, AiPoint3D(4, -2, 0.3), 1e-12);
    // The path given to the reader becomes part of the state comments, so a caller has to pass the
    // same path that it compares with here.
    const std::string comment = std::string("Build by AssemblyControlData within file: ") + path;
    ASSERT_NE(north->findStateItem("AsCast"), nullptr);
    EXPECT_EQ(north->findStateItem("AsCast")->Comment.text(), comment);
    EXPECT_EQ(north->findStateItem("BaseUCC")->Comment.text(), comment);
    EXPECT_NE(std::string(history.Text.text()).find("Input Data of Component: South"), std::string::npos);
}

} // namespace

TEST(HrTransfer, TwoComponentsImportFromATransferContainer) {
    // Every optional element of a segment, in a document stored the way the writer stores it.
    TempDir dir;
    const std::string path = dir.file("bridge.hrbt");
    // Inside this test the variable hides the helper function lines(), which cannot be called
    // here.
    AIStringList lines;
    lines.append(twoComponents().c_str(), -1);
    // aiSaveContToFile answers with a text that is empty on success. Tag and key have to be those
    // the transfer reader opens the file with.
    ASSERT_TRUE(aiSaveContToFile(&lines, path.c_str(), kHRContainerTag, kHRTransferKey).isEmpty());
    HRTransferDoc doc;
    AIString error;
    ASSERT_TRUE(hrReadTransferFile(path.c_str(), doc, error)) << error.text();
    checkTwoComponentImport(doc.Root, path.c_str());
}

TEST(HrTransfer, CasesOfTheTransferDocument) {
    {
        SCOPED_TRACE("no TransferVersion: axes derived from AsCast, no hints, precamber or AsPlanned");
        // The segments still carry hints, precamber and axis directions; without the version
        // attribute the reader passes over them, which the checks below rely on.
        Doc doc(transfer(nullptr, 1, "<Bridge Name='B'>" + segment("S1", 0, 0) + segment("S2", 4, 0) + "</Bridge>"));
        HrvData h;
        AIString message;
        ASSERT_TRUE(h.readTransferHeader(doc.Base, message, "f", names({"B"})));
        const HRSegment* s = h.componentAt(0)->segment(0);
        EXPECT_EQ(s->findSegState("AsPlanned"), nullptr);
        EXPECT_FALSE(s->TopoHintStart.HasCent);
        EXPECT_DOUBLE_EQ(s->PreCamEnd.Vec.z, 0.0);
        // The derived axis only has to be set at all; a direction left at zero would have length
        // 0.
        EXPECT_GT(cpVecLength(s->DirYStart), 0.5);
    }
    {
        SCOPED_TRACE("two Bridge elements of one name: the first is imported");
        Doc doc(transfer("1", 0,
                         "<Bridge Name='B'>" + segment("First", 0, 0) + "</Bridge><Bridge Name='B'>" +
                             segment("Second", 0, 0) + "</Bridge>"));
        HrvData h;
        AIString message;
        ASSERT_TRUE(h.readTransferHeader(doc.Base, message, "f", names({"B"})));
        ASSERT_EQ(h.componentCount(), 1);
        EXPECT_STREQ(h.componentAt(0)->segment(0)->Name.text(), "First");
        // The root says UCC='0', so no BaseUCC state is made even though the point elements still
        // contain their UCC positions.
        EXPECT_EQ(h.componentAt(0)->segment(0)->findSegState("BaseUCC"), nullptr);
    }
}

// One bad component must not stop the others: the call reports false, yet each component that
// reads correctly stays in the data. The case with the empty E listed first shows that reading
// goes on after a failure.
TEST(HrTransfer, FailuresLeaveWhatReadCorrectlyAndReportFalse) {
    std::string bad = segment("X1", 0, 0);
    // The length 15 is that of the searched text PrelimState='0'; if the helper writes this
    // attribute differently, the length has to change with it.
    bad.replace(bad.find("PrelimState='0'"), 15, "PrelimState='soon'");
    std::string far = segment("X1", 0, 0);
    // The first match is the x of control point A, at 0 + 1. The value 1.7e308 still fits a
    // double, so it is the range check and not the number parsing that refuses it.
    far.replace(far.find("x='1.000000'"), 12, "x='1.7e308'");
    std::string wide = segment("X1", 0, 0);
    // 2147483648 is one more than the largest 32-bit int, so the value is a proper whole number
    // that cannot be stored.
    wide.replace(wide.find("PrelimState='0'"), 15, "PrelimState='2147483648'");
    struct Case {
        const char* what;
        std::string xml;
        std::vector<std::string> chosen;
        const char* message;
        // Number of components that must remain after the failed call.
        int components;
    };
    const Case cases[] = {
        {"a value that is no number",
         transfer("1", 1, "<Bridge Name='A'>" + segment("A1", 0, 0) + "</Bridge><Bridge Name='X'>" + bad + "</Bridge>"),
         {"A", "X"},
         "Element 'Segment' attribute 'PrelimState': 'soon' is not a number",
         1},
        {"a coordinate beyond any bridge",
         transfer("1", 1, "<Bridge Name='A'>" + segment("A1", 0, 0) + "</Bridge><Bridge Name='X'>" + far + "</Bridge>"),
         {"A", "X"},
         "Element 'CpPoint' attribute 'x': '1.7e308' is out of range",
         1},
        {"a whole number beyond an int",
         transfer("1", 1,
                  "<Bridge Name='A'>" + segment("A1", 0, 0) + "</Bridge><Bridge Name='X'>" + wide + "</Bridge>"),
         {"A", "X"},
         "Element 'Segment' attribute 'PrelimState': '2147483648' is out of range",
         1},
        {"a component without segments",
         transfer("1", 0, "<Bridge Name='E'/><Bridge Name='A'>" + segment("A1", 0, 0) + "</Bridge>"),
         {"E", "A"},
         "countSeg(0) <= 0",
         1},
        {"a chosen component not in the file",
         transfer("1", 0, "<Bridge Name='A'>" + segment("A1", 0, 0) + "</Bridge>"),
         {"Gone", "A"},
         "!compoTag",
         1},
        {"no number in the root", "<AssemblyControlData UCC='x'/>", {"A"}, "'UCC'", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Doc doc(c.xml);
        HrvData h;
        AIStringList chosen;
        for (const std::string& n : c.chosen)
            chosen.append(n.c_str(), -1);
        AIString message;
        EXPECT_FALSE(h.readTransferHeader(doc.Base, message, "f", chosen));
        // Only a part of the message is compared, as the reader may put more text around it. A
        // null text is replaced first, because std::string cannot be built from a null pointer.
        EXPECT_NE(std::string(message.text() ? message.text() : "").find(c.message), std::string::npos)
            << message.text();
        EXPECT_EQ(h.componentCount(), c.components);
        EXPECT_EQ(static_cast<int>(h.AddedComponents.size()), c.components);
        // A component whose reading failed must not stay behind as an empty shell.
        for (int i = 0; i < h.componentCount(); ++i)
            EXPECT_GT(h.componentAt(i)->segmentCount(), 0);
    }
    HrvData h;
    AIString message;
    EXPECT_FALSE(h.readTransferHeader(nullptr, message, "f", names({"A"})));
    EXPECT_STREQ(message.text(), "!baseTag");
    EXPECT_FALSE(HrvData::listTransferComponents(nullptr, nullptr));
}

// Names are matched to components by position: the first name in the list is the source component
// for the first component of h. Which segments change is decided by PrelimState in h, not in the
// source.
TEST(HrTransfer, UpdateTakesThePreliminarySegmentsFromTheSource) {
    Doc first(twoComponents());
    // The source has point A 0.5 higher in both North segments and N1 at preliminary state 2
    // instead of 1.
    Doc second(twoComponents(0.5, 2));
    HrvData h, source;
    AIString message;
    ASSERT_TRUE(h.readTransferHeader(first.Base, message, "a", names({"North", "South"})));
    ASSERT_TRUE(source.readTransferHeader(second.Base, message, "b", names({"North", "South"})));
    AComponent* north = h.findComponent("North");
    CPLocSystem3D lifted;
    lifted.origin.set(0, 0, 1);
    // SetOut is AsCast raised by 1 m. It gives the update a derived state that has to be carried
    // along with the new AsCast.
    north->addStateCopy("AsCast", "SetOut", lifted, "set out");

    AIStringList report;
    // The list needs one entry for each component of h. Missing fills South's place, names nothing
    // in the source, and so South is skipped without counting as updated.
    h.updateComponents(report, source, names({"North", "Missing"}));
    EXPECT_EQ(lines(report),
              (std::vector<std::string>{"Updating Components Report:", "updateComponent: 'North' by 'North'",
                                        "update segment N1 to prelimState 2", "updated segments: '1'",
                                        "Count updated components: 1", "Count updated segments: 1"}));
    const HRSegment* n1 = north->segment(0);
    EXPECT_EQ(n1->PrelimState, 2);
    // Point A takes the source's lift, z = 0.5, and SetOut adds its own 1 m to reach 1.5. N2 is
    // lifted in the source too but is final in h, so it stays at z = 0.
    expectNear(n1->findSegState("AsCast")->Points[0].Pos, AiPoint3D(1, 1, 0.5), 1e-12);
    // The derived state follows the new AsCast through its own systems.
    expectNear(n1->findSegState("SetOut")->Points[0].Pos, AiPoint3D(1, 1, 1.5), 1e-9);
    // The final segment is not touched.
    expectNear(north->segment(1)->findSegState("AsCast")->Points[0].Pos, AiPoint3D(5, 1, 0), 1e-12);

    report.clear();
    // One name for two components is refused as a whole, with nothing but the heading before the
    // error.
    h.updateComponents(report, source, names({"North"}));
    EXPECT_EQ(lines(report),
              (std::vector<std::string>{"Updating Components Report:",
                                        "m_aComponentList.size() != aiUpdateList.size(), internal error!"}));
    report.clear();
    // The swapped order pairs North, with two segments, with South, which has one. Differing
    // segment counts refuse the pair.
    h.updateComponents(report, source, names({"South", "North"}));
    EXPECT_EQ(lines(report)[1], "updateComponent: aCompoOrig->countSeg() == aCompoUpda->countSeg(), internal error!");

    // Segments that are all final: nothing changes.
    Doc finalDoc(twoComponents(0.0, 0));
    HrvData done;
    ASSERT_TRUE(done.readTransferHeader(finalDoc.Base, message, "c", names({"North", "South"})));
    report.clear();
    // The source still has N1 as preliminary, but here both segments of North have state 0, so
    // none is taken over and point A keeps z = 0.
    done.updateComponents(report, source, names({"North", "South"}));
    EXPECT_EQ(lines(report)[2], "updated segments: '0'");
    EXPECT_EQ(lines(report).back(), "Count updated segments: 0");
    expectNear(done.componentAt(0)->segment(0)->findSegState("AsCast")->Points[0].Pos, AiPoint3D(1, 1, 0), 1e-12);
}

TEST(HrTransfer, ImportOfAFileAnswersFalseAfterAReaderErrorAndKeepsWhatWasRead) {
    TempDir dir;
    // Stores the text under a selectable key, so that a file with the wrong key can be made as
    // well, and returns the full path for the import.
    auto store = [&](const char* name, const std::string& xml, const char* key) {
        AIStringList lines;
        lines.append(xml.c_str(), -1);
        EXPECT_TRUE(aiSaveContToFile(&lines, dir.file(name).c_str(), kHRContainerTag, key).isEmpty());
        return dir.file(name);
    };
    std::string bad = segment("X1", 0, 0);
    // Puts an x in front of the digits, giving StationEn='x104.000000', which is no number. The 11
    // characters replaced are the attribute name, the equals sign and the opening quote.
    bad.replace(bad.find("StationEn='"), 11, "StationEn='x");
    const std::string mixed = store(
        "mixed.hrbt",
        transfer("1", 0, "<Bridge Name='A'>" + segment("A1", 0, 0) + "</Bridge><Bridge Name='X'>" + bad + "</Bridge>"),
        kHRTransferKey);
    HrvData h;
    AIString message;
    // A null selection stands for all components in the file. The result is false because X fails,
    // although A has been imported.
    EXPECT_FALSE(hrImportTransferFile(h, mixed.c_str(), nullptr, message));
    EXPECT_NE(std::string(message.text()).find("attribute 'StationEn'"), std::string::npos) << message.text();
    // The bad component is left out, and the message says what was and was not imported.
    EXPECT_NE(std::string(message.text()).find("\nImported: A\nNot imported: X"), std::string::npos) << message.text();
    ASSERT_EQ(h.componentCount(), 1);
    EXPECT_STREQ(h.componentAt(0)->Name.text(), "A");
    // A refused component never becomes the assembled one.
    HrvData lone;
    // Copied before the call, as the import works on lone itself and the old value is needed for
    // the comparison.
    const AIString assembleBefore = lone.CompoAssemble;
    const AIStringList onlyBad = names({"X"});
    message.clear();
    EXPECT_FALSE(hrImportTransferFile(lone, mixed.c_str(), &onlyBad, message));
    EXPECT_EQ(lone.componentCount(), 0);
    EXPECT_EQ(lone.CompoAssemble, assembleBefore);

    const std::string good = store("good.hrbt", twoComponents(), kHRTransferKey);
    HrvData chosen;
    message.clear();
    const AIStringList south = names({"South"});
    EXPECT_TRUE(hrImportTransferFile(chosen, good.c_str(), &south, message)) << message.text();
    ASSERT_EQ(chosen.componentCount(), 1);
    EXPECT_STREQ(chosen.componentAt(0)->Name.text(), "South");

    struct Case {
        std::string path;
        const char* message;
    };
    // The first three files are written while this array is being filled; missing.hrbt is only a
    // path and never created. A wrong key, a wrong root and a missing file give the same general
    // message, while a document whose only component has a blank name gets its own.
    const Case failures[] = {
        {store("projectkey.hrbt", twoComponents(), kHRProjectKey), "Unhandled error on import form file!"},
        {store("noroot.hrbt", "<Other/>", kHRTransferKey), "Unhandled error on import form file!"},
        {store("empty.hrbt", transfer("1", 0, "<Bridge Name=' '/>"), kHRTransferKey),
         "No valid component within the file!"},
        {dir.file("missing.hrbt"), "Unhandled error on import form file!"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.path);
        HrvData other;
        AIString m;
        EXPECT_FALSE(hrImportTransferFile(other, c.path.c_str(), nullptr, m));
        EXPECT_STREQ(m.text(), c.message);
        EXPECT_EQ(other.componentCount(), 0);
    }
}

// lumVar's export of its two-bridge test project, opened as the import does: North in one complete component of
// seven segments; South split into its Down side (a segment set out, one on the casting curve) and Up with the
// both-match segment. Segment Sk starts 3k m along x; every segment carries hints, precamber growing with k, and
// S1/S8 a global point, S2/S12 a global line and a target line.
TEST(HrTransfer, ImportsLumVarsAssemblyControlExport) {
    // Without the environment variable the path is relative, so the test then depends on the
    // directory it is started in.
    const char* root = std::getenv("VT_TESTDATA");
    const std::string golden = std::string(root ? root : "testdata") + "/assembly/golden.hrbt";
    TextHistory history;
    HrvData h;
    h.History = &history;
    AIString message;
    ASSERT_TRUE(hrImportTransferFile(h, golden.c_str(), nullptr, message)) << message.text();
    EXPECT_TRUE(message.isEmpty()) << message.text();

    // The segments column lists the numbers k in the order of the component, so S11 to S13 come
    // before S7 to S10 in the file's order of components.
    const struct {
        const char* name;
        std::vector<int> segments;
        std::vector<int> prelim;
    } components[] = {
        {"North - G: Up, North - G: Both, North - G: Down", {0, 1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0, 0}},
        {"South - G: Down", {11, 12, 13}, {0, 1, 1}},
        {"South - G: Up, South - G: Both", {7, 8, 9, 10}, {0, 0, 0, 0}},
    };
    ASSERT_EQ(h.componentCount(), 3);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(components[c].name);
        const AComponent* compo = h.componentAt(c);
        EXPECT_STREQ(compo->Name.text(), components[c].name);
        EXPECT_EQ(compo->MiscInfo.WithUCC, 1);
        ASSERT_EQ(compo->segmentCount(), static_cast<int>(components[c].segments.size()));
        for (int i = 0; i < compo->segmentCount(); ++i) {
            // k is the number in the segment's name and drives the expected values below; i is
            // only the place within the component. For S12 that is k = 12 at i = 1, with stations
            // 36 to 39.
            const int k = components[c].segments[i];
            SCOPED_TRACE(k);
            const HRSegment* s = compo->segment(i);
            EXPECT_EQ(s->Name.text(), "S" + std::to_string(k));
            EXPECT_EQ(s->PrelimState, components[c].prelim[i]);
            EXPECT_DOUBLE_EQ(s->StationSt, 3.0 * k);
            EXPECT_DOUBLE_EQ(s->StationEn, 3.0 * k + 3.0);
            const HRSegState* cast = s->findSegState("AsCast");
            ASSERT_NE(cast, nullptr);
            EXPECT_NE(s->findSegState("BaseUCC"), nullptr);
            EXPECT_NE(s->findSegState("AsPlanned"), nullptr);
            EXPECT_EQ(cast->Points.size(), 2u);
            EXPECT_EQ(cast->Outlines.size(), 1u);
            // Hints come only with cast segments, and only "Cent" names one here: "Out0" and "Out1" are no face
            // hints. They are not moved with the segments after the both-match one, so there they sit off by
            // that motion in the moved joint systems.
            const bool moved = c == 0 && k > 3;
            for (const HRTopoHint* hint : {&s->TopoHintStart, &s->TopoHintEnd}) {
                // Preliminary segments, here S12 and S13, have no centre hint and skip the
                // position checks.
                EXPECT_EQ(hint->HasCent, components[c].prelim[i] == 0);
                EXPECT_FALSE(hint->HasF0);
                if (!hint->HasCent)
                    continue;
                EXPECT_NEAR(hint->CentLocYZ.x, 0.0, moved ? 0.05 : 1e-6);
                EXPECT_NEAR(hint->CentLocYZ.y, 0.5, moved ? 0.05 : 1e-6);
            }
            // The end value of one segment is the start value of the next: S4 runs from 0.004 to
            // 0.005 and S5 starts at 0.005.
            EXPECT_NEAR(s->PreCamStart.Vec.z, 0.001 * k, 1e-9);
            EXPECT_NEAR(s->PreCamEnd.Vec.z, 0.001 * (k + 1), 1e-9);
            EXPECT_NEAR(s->PreCamStart.alf, 0.01 * k, 1e-9);
            EXPECT_NEAR(s->PreCamEnd.y, 0.1, 1e-9);
            EXPECT_NEAR(s->PreCamEnd.z, -0.2, 1e-9);
            // The comparison binds more tightly than the conditional, so this reads as one point
            // for S1 or S8 and none otherwise. The line count below is 2 because a global and a
            // target line come together.
            EXPECT_EQ(cast->GlobPoints.size(), k == 1 || k == 8 ? 1u : 0u);
            EXPECT_EQ(cast->GlobLines.size(), k == 2 || k == 12 ? 2u : 0u);
            // Each segment is cast against the one before: its start joint lies on that one's end joint.
            if (i > 0)
                expectNear(cast->SysStart.origin, compo->segment(i - 1)->findSegState("AsCast")->SysEnd.origin, 1e-6);
        }
    }
    // Cast as set out before the both-match segment; after it moved by the small motion of its cast end joint.
    const AComponent* north = h.componentAt(0);
    expectNear(north->segment(0)->findSegState("AsCast")->Points[0].Pos, AiPoint3D(0, 0.5, 1), 1e-6);
    expectNear(north->segment(3)->findSegState("AsCast")->SysStart.origin, AiPoint3D(9, 0, 0), 1e-6);
    // S4 would start at x = 3 * 4 = 12 without the motion. The two bounds demand a shift that is
    // really there, over 1 cm, yet below 10 cm.
    const AiPoint3D moved = north->segment(4)->findSegState("AsCast")->SysStart.origin;
    EXPECT_GT(cpVecLength(moved - AiPoint3D(12, 0, 0)), 0.01);
    EXPECT_LT(cpVecLength(moved - AiPoint3D(12, 0, 0)), 0.1);

    // Global items given 1 m, resp. 0.5..2.5 m, into the segment, lifted by the precamber there.
    const HRSegment* s1 = north->segment(1);
    const HRGlobPoint& gp = s1->findSegState("AsCast")->GlobPoints[0];
    EXPECT_STREQ(gp.Name.text(), "GP");
    // S1 starts at station 3 and the point lies 1 m into it, hence 4.
    EXPECT_NEAR(gp.Station, 4.0, 1e-6);
    // The expected position leaves the lift out. S1's vertical precamber is only 0.001 to 0.002,
    // which is why the tolerance is wider than for the other positions.
    expectNear(gp.Pos, AiPoint3D(4, 0.5, 2), 2e-3);
    expectNear(s1->findSegState("BaseUCC")->GlobPoints[0].Pos, gp.Pos, 1e-6);
    const HRSegState* s2 = north->segment(2)->findSegState("AsCast");
    EXPECT_STREQ(s2->GlobLines[0].Name.text(), "GL");
    EXPECT_STREQ(s2->GlobLines[1].Name.text(), "TL");
    // S2 starts at 6, so 0.5 and 2.5 m into it are x = 6.5 and 8.5.
    expectNear(s2->GlobLines[0].Pos0, AiPoint3D(6.5, 0, 0.5), 5e-3);
    expectNear(s2->GlobLines[0].Pos1, AiPoint3D(8.5, 0, 0.5), 5e-3);
    EXPECT_NEAR(s2->GlobLines[1].Pos0.y, 0.2, 1e-3);
    EXPECT_NE(std::string(history.Text.text()).find("Input Data of Component: South - G: Down"), std::string::npos);
}
