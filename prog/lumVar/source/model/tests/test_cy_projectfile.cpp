/*
 * Checks that a lumVar project survives saving and opening as a list of text lines, as a container
 * file and, for the casting yard alone, as an XML file. Many tests save a small three-segment
 * project to lines, replace one piece of text, open the result in a fresh model and check the
 * result code, the message and what the model then holds. The round trips start from a larger
 * fixture project and compare the text or bytes of repeated saves. The golden tests compare with
 * kept files and rely on a process-wide XML indent, which their fixture sets before any save and
 * changes again afterwards.
 */
#include "ai_container.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_export.h"
#include "model/cy_lvbfile.h"
#include "model/cy_projectxml.h"
#include "model/cy_segstate.h"
#include "model/cy_transferdoc.h"
#include "model/tests/cy_project_fixture.h"
#include "model/tests/cy_transfer_fixture.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Every line gets its own newline, so two saves can be compared or searched as one string and a
// shifted line break still counts as a difference.
std::string joined(const AIStringList& lines) {
    std::string text;
    for (const AIStringListItem* line = lines.first(); line; line = line->next) {
        text += line->text.text();
        text += "\n";
    }
    return text;
}

// Replaces the first occurrence of from in any line; false when there is none.
bool editLines(AIStringList& lines, const std::string& from, const std::string& to) {
    for (AIStringListItem* line = lines.first(); line; line = line->next) {
        std::string text = line->text.text();
        // The search stays within one list item, so text that runs over two lines is not found.
        // Since the function returns after the first hit, renaming an element takes a second call
        // for its closing tag.
        const size_t at = text.find(from);
        if (at == std::string::npos)
            continue;
        text.replace(at, from.size(), to);
        line->text = text.c_str();
        return true;
    }
    return false;
}

// The model only holds a pointer to the history. With history declared before model it is built
// first and destroyed last, so the pointer stays valid for the whole life of the model.
struct Project {
    Project() { model.m_history = &history; }
    CYTestHistory history;
    CYCumulData model;
};

// An ASSERT needs a function returning void and leaves only that function. After a failed save the
// calling test therefore goes on, with whatever the lines then hold.
void saveLines(CYCumulData& model, AIStringList& lines) {
    AIString error;
    ASSERT_TRUE(cySaveProjectToLines(model, &lines, error)) << error.text();
}

// Gives a test its own folder and removes it with its contents in the destructor, so the clean-up
// also happens when an ASSERT leaves the test early.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/cyprojXXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    // Only joins the path and creates nothing, which lets tests ask for files and folders that
    // must not exist.
    std::string file(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A project with one bridge of three segments cast up, lines ready to edit.
void smallProjectLines(AIStringList& lines) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    doc.addSequence("Up", {0, 1, 2});
    for (int i = 0; i < 3; ++i)
        doc.addSegment(("S" + std::to_string(i)).c_str(), i * 3.0, 3.0);
    Project p;
    // The project file stores the transfer data as XML text inside its own XML, so this text has
    // to be in the model before saving. In the saved lines its tags are escaped, which is why the
    // tests look for '&lt;CP ' and not for '<CP ' when they damage the transfer data.
    writeAIXmlDomObjectToString(&p.model.m_transferXml, doc.root(), nullptr, nullptr, nullptr);
    ASSERT_EQ(p.model.getSegFromTransferFile(doc.root()), 0);
    AIStringList tags;
    // The tag joins the names of the bridge, group and sequence added above. It comes back in the
    // saved lines as SeqTag Name='B: G: Up', the text that the list test edits.
    tags.append("B: G: Up", -1);
    AIString error;
    ASSERT_TRUE(p.model.applyCastingSequences(tags, AIStringList(), error));
    // One crew puts a CastCrew element into the lines, so a test can edit it, and a refused file
    // has a crew that must not turn up in the model.
    p.model.m_castYard.m_castCrews.appendNew()->m_name = "C";
    saveLines(p.model, lines);
}

// The tolerance is half a unit of the sixth decimal, the most that rounding to six decimals can
// move a value: 0.1234567 written as 0.123457 is off by 3e-7.
void expectReadBackNear(const AiPoint3D& a, const AiPoint3D& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 5e-7) << what;
    EXPECT_NEAR(a.y, b.y, 5e-7) << what;
    EXPECT_NEAR(a.z, b.z, 5e-7) << what;
}

TEST(ProjectFile, RoundTripIsStableAndKeepsEverything) {
    Project first;
    cyMakeFixtureProject(first.model);
    ASSERT_EQ(first.model.m_castYard.m_segments.count(), 10);
    AIStringList lines1;
    saveLines(first.model, lines1);

    Project second;
    AIString message;
    ASSERT_EQ(cyOpenProjectFromLines(second.model, &lines1, message), CYFileRead_Ok) << message.text();
    AIStringList lines2;
    saveLines(second.model, lines2);
    // Equal text needs both that the reader took in everything the writer put out and that a
    // rounded number is written again with the same digits.
    EXPECT_EQ(joined(lines1), joined(lines2));

    Project third;
    ASSERT_EQ(cyOpenProjectFromLines(third.model, &lines2, message), CYFileRead_Ok) << message.text();
    AIStringList lines3;
    saveLines(third.model, lines3);
    // The comparison above is an EXPECT, so this round runs even if that one failed. It tells a
    // change that happens once, on the first reading, from one that goes on with each save.
    EXPECT_EQ(joined(lines2), joined(lines3));

    // What was read back is what was saved, to the written precision.
    const BridgeInfo& b1 = first.model.m_bridges.first()->item;
    const BridgeInfo& b2 = second.model.m_bridges.first()->item;
    for (int pos = 0; pos < 10; ++pos) {
        const FinSegment* s1 = b1.finSegmentAt(pos);
        const FinSegment* s2 = b2.finSegmentAt(pos);
        // An ASSERT, because both pointers are dereferenced right below; pos in the message tells
        // which place of the bridge has no segment.
        ASSERT_TRUE(s1 && s2) << pos;
        EXPECT_EQ(s1->m_state, s2->m_state) << pos;
        EXPECT_EQ(s1->m_segIndex, s2->m_segIndex) << pos;
        EXPECT_STREQ(s1->m_mouldName.text(), s2->m_mouldName.text()) << pos;
        EXPECT_EQ(s1->m_segSurveys.count(), s2->m_segSurveys.count()) << pos;
        EXPECT_EQ(s1->m_preCastSurveys.count(), s2->m_preCastSurveys.count()) << pos;
        EXPECT_EQ(s1->m_tapeMeas.count(), s2->m_tapeMeas.count()) << pos;
        EXPECT_EQ(s1->m_prepToCast.m_cells.count, s2->m_prepToCast.m_cells.count) << pos;
        expectReadBackNear(s1->m_mouldPreCastEye.dirY, s2->m_mouldPreCastEye.dirY, "MouldPreCastEye");
        expectReadBackNear(s1->m_sysCastInCastYard.origin, s2->m_sysCastInCastYard.origin, "SysCastInCastYard");
        for (int s = 0; s < s1->countSub(); ++s) {
            // The second list is walked in step with the first, so the points must come back in
            // the same order. The ASSERT stops the test before c2 is dereferenced at the end of a
            // shorter list.
            auto c2 = s2->sub(s).m_cps.begin();
            for (const ControlPoint3D& c1 : s1->sub(s).m_cps) {
                ASSERT_TRUE(c2 != s2->sub(s).m_cps.end());
                expectReadBackNear(c1.m_posReal, c2->m_posReal, c1.m_name.text());
                ++c2;
            }
        }
    }
    // the setting out under a stored correction is computed again
    const FinSegment* corrected1 = b1.finSegmentAt(2);
    const FinSegment* corrected2 = b2.finSegmentAt(2);
    // Makes sure that the segment at position 2 really carries a correction. If its SO and CC
    // systems were equal, the two comparisons below would also pass for a setting out to which no
    // correction was applied. The absolute differences are added, so a tilt or a shift alone is
    // enough.
    EXPECT_GT(std::fabs(corrected1->m_sysCastSO.dirY.z - corrected1->m_sysCastCC.dirY.z) +
                  std::fabs(corrected1->m_sysCastSO.origin.x - corrected1->m_sysCastCC.origin.x),
              1e-6);
    expectReadBackNear(corrected1->m_sysCastSO.origin, corrected2->m_sysCastSO.origin, "corrected setting out");
    expectReadBackNear(corrected1->m_sysCastSO.dirY, corrected2->m_sysCastSO.dirY, "corrected setting out");
    const CYMould& mould1 = first.model.m_castYard.m_moulds.first()->item;
    const CYMould& mould2 = second.model.m_castYard.m_moulds.first()->item;
    expectReadBackNear(mould1.m_bhSys.dirY, mould2.m_bhSys.dirY, "mould system");
    // The project file keeps the sub-moulds, unlike the casting-yard file, which gives none back
    // in the test of its round trip.
    EXPECT_EQ(second.model.m_castYard.m_moulds.last()->item.m_subMoulds.count(), 2);
    EXPECT_EQ(b2.m_longLinePreps.count(), 1);
    EXPECT_EQ(second.model.m_diagrams.size(), 1u);
    EXPECT_EQ(second.model.m_filters.size(), 1u);
    EXPECT_EQ(second.model.m_addPointTemplates.count(), 1);
    EXPECT_EQ(second.model.m_castTemplates.count(), 1);
    EXPECT_EQ(second.model.m_baseTemplates.count(), 1);
    // The history text is not part of the model itself: reading writes it through m_history, so it
    // is looked up in the history object of the second project.
    EXPECT_STREQ(second.history.m_text.text(), "2026-03-01 Import transfer file\n");
    ASSERT_NE(second.model.m_castReportDumps.firstChild, nullptr);
    EXPECT_STREQ(second.model.m_castReportDumps.firstChild->name.text(), "TAZULumVarDataDump");
    EXPECT_EQ(second.model.m_settings.TypeOfUnits, CYUnits_Millimetres);
    EXPECT_DOUBLE_EQ(second.model.m_settings.m_alertTolerances[5], 0.004);
    EXPECT_EQ(second.model.m_globPointsSystem.m_mode, CYGlobPointsMode_Active);
    EXPECT_STREQ(second.model.m_projName.text(), "Fixture");
}

TEST(ProjectFile, RealFileThroughTheContainer) {
    TempDir dir;
    const std::string path = dir.file("p.lvb");
    Project first;
    cyMakeFixtureProject(first.model);
    AIString error;
    ASSERT_TRUE(cySaveProjectFile(first.model, path.c_str(), error)) << error.text();
    Project second;
    AIString message;
    ASSERT_EQ(cyOpenProjectFile(second.model, path.c_str(), message), CYFileRead_Ok) << message.text();
    // Compares the whole projects as text, so one check covers every value the project text holds.
    EXPECT_EQ(cyProjectText(first.model), cyProjectText(second.model));

    // the container's own tag and key, nothing else
    AIStringList lines;
    // The tag is spelled out here and not taken from kCyProjectContainerTag. If the constant
    // changed, saving and opening would still agree with each other, but files already on disk
    // would no longer open; only the literal notices that. An empty result string means that the
    // container was opened.
    EXPECT_TRUE(aiOpenContFromFile(&lines, path.c_str(), "LumVar_AiEncode", kCyProjectKey).isEmpty());
}

TEST(ProjectFile, VersionAndTransferCases) {
    // Each case replaces from by to in the saved lines. message is a part that the reported text
    // must contain, and bridges is the number of bridges the model holds afterwards.
    struct Case {
        const char* from;
        const char* to;
        int result;
        const char* message;
        int bridges;
    };
    // The first case replaces the version by itself and so shows that an unedited project opens.
    // In the damaged case only the closing Bridge tag is taken out, which leaves the outer project
    // well formed and breaks the transfer data inside it.
    const Case cases[] = {
        {"Version='D4.6'", "Version='D4.6'", CYFileRead_Ok, "", 1},
        {"Version='D4.6'", "Version='D4.5'", CYFileRead_VersionDiffers,
         "Current Data Version: 'D4.6', Version in File 'D4.5'\n", 1},
        {"Version='D4.6'", "", CYFileRead_VersionDiffers, "Current Data Version: 'D4.6', Version in File ''\n", 1},
        {"<TransferFile", "<TransferFileNot", CYFileRead_NotRead, "it holds no transfer data",
         0},
        {"&lt;/Bridge&gt;", "", CYFileRead_NotRead,
         "the transfer data in the project are damaged: line ", 0},
        {"&lt;TransferBaseTag", "&lt;Other", CYFileRead_NotRead, "the transfer data in the project were refused",
         0},
    };
    for (const Case& c : cases) {
        AIStringList lines;
        smallProjectLines(lines);
        ASSERT_TRUE(editLines(lines, c.from, c.to)) << c.from;
        // The closing tag is renamed as well, so the XML stays well formed. The refusal then comes
        // from the missing TransferFile element and not from the parser.
        if (std::string(c.from) == "<TransferFile")
            editLines(lines, "</TransferFile>", "</TransferFileNot>");
        // The same for the escaped tags: the inner XML must still parse, so that the case reaches
        // the message 'were refused' and not the one for damaged data.
        if (std::string(c.to) == "&lt;Other")
            editLines(lines, "&lt;/TransferBaseTag", "&lt;/Other");
        Project p;
        AIString message;
        EXPECT_EQ(cyOpenProjectFromLines(p.model, &lines, message), c.result) << c.to;
        EXPECT_NE(std::string(message.text()).find(c.message), std::string::npos) << message.text();
        // A differing version is only reported, and the project is read all the same: the bridge
        // is there for 'D4.5' as it is for 'D4.6'. With CYFileRead_NotRead there is none.
        EXPECT_EQ(p.model.m_bridges.count(), c.bridges) << c.to;
        if (c.result == CYFileRead_NotRead) {
            EXPECT_EQ(p.model.m_castYard.m_castCrews.count(), 0) << "a refused file leaves the model empty";
        }
    }
}

// A coordinate beyond 1e9 m in the transfer data the project holds refuses the project with the line that names
// element and attribute; a stored camera no view can draw opens as the initial camera, which the view fits, with a
// line in the log; a camera a view can draw stays as stored.
TEST(ProjectFile, HugeNumbersRefuseTheTransferAndReplaceTheCamera) {
    {
        AIStringList lines;
        smallProjectLines(lines);
        // 1.7e308 still fits into a double, whose largest value is about 1.8e308, so it is the
        // limit of 1e9 m that refuses it and not the reading of the number. The quotes are written
        // as &apos; because the transfer data are stored escaped; the inner parser sees
        // X='1.7e308'.
        ASSERT_TRUE(editLines(lines, "&lt;CP ", "&lt;CP X=&apos;1.7e308&apos; "));
        Project p;
        AIString message;
        EXPECT_EQ(cyOpenProjectFromLines(p.model, &lines, message), CYFileRead_NotRead);
        EXPECT_NE(std::string(message.text())
                      .find("the transfer data in the project were refused (the log says why)\n'1.7e308' in the "
                            "attribute 'X' of the element 'CP' is beyond 1e9 m"),
                  std::string::npos)
            << message.text();
    }
    {
        // A camera element refused half read leaves the camera as it was, not with the length read before.
        AIStringList lines;
        smallProjectLines(lines);
        ASSERT_TRUE(
            editLines(lines, "<AiViewParam3D glTransLength='1.000000'", "<AiViewParam3D glTransLength='1.7e308'"));
        // The pattern ends at the opening quote, so 'abc' lands in front of the stored digits and
        // the value is no longer a number. The length changed above can be read, which makes this
        // a camera that fails halfway.
        ASSERT_TRUE(editLines(lines, "<AiCamView3DDir0 x='", "<AiCamView3DDir0 x='abc"));
        Project p;
        AIString message;
        EXPECT_EQ(cyOpenProjectFromLines(p.model, &lines, message), CYFileRead_NotRead);
        EXPECT_NE(std::string(message.text()).find("of the element 'AiCamView3DDir0' is not a number"),
                  std::string::npos)
            << message.text();
        // The expected length is that of a newly built camera, so a length of 1.7e308 taken over
        // before the failure would show here.
        EXPECT_EQ(p.model.m_mainCamera.glTransLength, AiViewParam3D().glTransLength);
    }
    {
        // Of the memorised cameras, the one no view can draw is left out, the other kept as stored.
        const std::string dirs = "<AiCamView3DDir0 x='0' y='0' z='1'/><AiCamView3DDir1 x='1' y='0' z='0'/>"
                                 "<AiCamView3DDir2 x='0' y='1' z='0'/>";
        AIStringList lines;
        smallProjectLines(lines);
        // The saved project has no memorised views, so the empty element is replaced by one with
        // two. Both have the same directions and zNearFar, which leaves the length as the only
        // reason to drop 'Far'.
        ASSERT_TRUE(editLines(lines, "<AllMemPanShot/>",
                              "<AllMemPanShot><AiPanShotView3D Name='Far' glTransLength='1.7e308' zNearFar='10'>" +
                                  dirs +
                                  "</AiPanShotView3D><AiPanShotView3D Name='Near' glTransLength='2.5' "
                                  "zNearFar='10'>" +
                                  dirs + "</AiPanShotView3D></AllMemPanShot>"));
        Project p;
        AIString message;
        CYTestLogCapture log;
        ASSERT_EQ(cyOpenProjectFromLines(p.model, &lines, message), CYFileRead_Ok) << message.text();
        EXPECT_TRUE(log.contains("the memorised view 'Far' of the global view cannot be drawn (its length): it is "
                                 "left out"));
        // The place of the view left out stays blank and 'Near' keeps its place 1. The views are
        // not moved up to close the gap.
        EXPECT_TRUE(p.model.m_mainCamera.memView[0].name.isBlank());
        EXPECT_STREQ(p.model.m_mainCamera.memView[1].name.text(), "Near");
        EXPECT_EQ(p.model.m_mainCamera.memView[1].glTransLength, 2.5);
    }
    struct Case {
        const char* from;
        const char* to;
        const char* log; // null: kept as stored
    };
    // The length is tried at both ends: 1.7e308 is too large, and 1e-310 is too small although it
    // is above zero, as it lies below the smallest normal double of about 2.2e-308. Centre and
    // depth have a case each, and the last case is a camera that must be left alone.
    const Case cases[] = {
        {"<AiViewParam3D glTransLength='1.000000'", "<AiViewParam3D glTransLength='1.7e308'", "(its length)"},
        {"<AiViewParam3D glTransLength='1.000000'", "<AiViewParam3D glTransLength='1e-310'", "(its length)"},
        {"<AiCenPos3D x='0.000000'", "<AiCenPos3D x='-1.7e308'", "(its centre)"},
        {"<AiViewParam3D glTransLength='1.000000' zNearFar='10.000000'",
         "<AiViewParam3D glTransLength='1.000000' zNearFar='1e15'", "(its depth)"},
        {"<AiViewParam3D glTransLength='1.000000'", "<AiViewParam3D glTransLength='42.5'", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        AIStringList lines;
        smallProjectLines(lines);
        ASSERT_TRUE(editLines(lines, c.from, c.to));
        Project p;
        AIString message;
        CYTestLogCapture log;
        // A camera that cannot be drawn does not cost the user the project: the result is still
        // CYFileRead_Ok and the replacement is told only in the log.
        ASSERT_EQ(cyOpenProjectFromLines(p.model, &lines, message), CYFileRead_Ok) << message.text();
        AiPanShotView3D read;
        p.model.m_mainCamera.toPanShot(read);
        EXPECT_TRUE(aiCameraDrawable(read));
        // For the camera kept as stored the file's own value must be there. 42.5 has an exact
        // binary form, so it can be compared without a tolerance. The continue skips the checks of
        // the replacement.
        if (!c.log) {
            EXPECT_EQ(read.glTransLength, 42.5);
            EXPECT_FALSE(log.contains("cannot be drawn"));
            continue;
        }
        EXPECT_TRUE(log.contains(std::string("the camera of the global view in the file cannot be drawn ") + c.log +
                                 ": the view is fitted"));
        // The expected values are taken from a newly built camera and not written as numbers, so
        // the test follows a change of the initial camera.
        AiPanShotView3D initial;
        AiViewParam3D().toPanShot(initial);
        EXPECT_EQ(read.glTransLength, initial.glTransLength);
        EXPECT_EQ(read.zNearFar, initial.zNearFar);
    }
}

// Builds the element tree by hand and calls openFromXml directly, without lines or container. A
// TransferFile element without text is accepted and gives no bridges, while a project that lacks
// the element is refused in VersionAndTransferCases.
TEST(ProjectFile, TransferFileWithoutTextGivesNoBridges) {
    AIXmlDomTag document;
    AIXmlDomTag* root = document.addChildTag("TazuLumVarLin", nullptr);
    root->addAttribute("Version", "D4.6");
    root->addChildTag("TransferFile", nullptr)->addAttribute("FileName", "x.xtb");
    Project p;
    AIString message;
    EXPECT_EQ(p.model.openFromXml(root, message), CYProjectRead_Ok);
    EXPECT_EQ(p.model.m_bridges.count(), 0);
    EXPECT_STREQ(p.model.m_transferFileName.text(), "x.xtb");
}

TEST(ProjectFile, ListsAndElementsOnReadingAndWriting) {
    AIStringList lines;
    smallProjectLines(lines);
    const std::string text = joined(lines);
    // An empty list is still written, as an element without content, whereas the report dump
    // checked next is left out altogether when there is none.
    EXPECT_NE(text.find("<AddPointTemplateList/>"), std::string::npos);
    EXPECT_EQ(text.find("CastingReportDump"), std::string::npos);
    EXPECT_NE(text.find("<History/>"), std::string::npos) << "no history text: the element stays, empty";
    EXPECT_NE(text.find("<StepCastTemplate/>"), std::string::npos);

    // crews A and B after a project with crew C; blank SeqTag names dropped; step templates read back
    ASSERT_TRUE(editLines(lines, "<CastCrew Name='C'", "<CastCrew Name='A'/><CastCrew Name='B'"));
    ASSERT_TRUE(editLines(lines, "<SeqTag Name='B: G: Up'/>", "<SeqTag Name='B: G: Up'/><SeqTag Name='  '/>"));
    ASSERT_TRUE(editLines(lines, "<StepCastTemplate/>",
                          "<StepCastTemplate><CastTmpl Row='1' Data0='2' Data1='3'/><BaseTmpl Row='4' "
                          "Data='5'/></StepCastTemplate>"));
    Project p;
    // The model already holds a crew before the file is opened. Opening has to replace the list:
    // the result must be A, B and not C, A, B.
    p.model.m_castYard.m_castCrews.appendNew()->m_name = "C";
    AIString message;
    ASSERT_EQ(cyOpenProjectFromLines(p.model, &lines, message), CYFileRead_Ok) << message.text();
    std::vector<std::string> crews;
    for (const NameLeaderComment& crew : p.model.m_castYard.m_castCrews)
        crews.push_back(crew.m_name.text());
    EXPECT_EQ(crews, (std::vector<std::string>{"A", "B"}));
    // Two SeqTag elements stand in the file, but the one whose name is only blanks does not count,
    // so one tag remains.
    EXPECT_EQ(p.model.m_seqTags.count(-1), 1);
    ASSERT_EQ(p.model.m_castTemplates.count(), 1);
    EXPECT_EQ(p.model.m_castTemplates.first()->item.m_data1, 3);
    ASSERT_EQ(p.model.m_baseTemplates.count(), 1);
    EXPECT_EQ(p.model.m_baseTemplates.first()->item.m_data, 5);
    EXPECT_EQ(p.model.m_castYard.m_segments.count(), 3);
}

TEST(ProjectFile, OlderRootIsRead) {
    AIStringList lines;
    smallProjectLines(lines);
    // Opening and closing tag are both renamed, as the XML would not be well formed otherwise.
    ASSERT_TRUE(editLines(lines, "<TazuLumVarLin", "<TazuLumVar"));
    ASSERT_TRUE(editLines(lines, "</TazuLumVarLin>", "</TazuLumVar>"));
    Project p;
    AIString message;
    // The version attribute was not touched, so the older root name alone must give CYFileRead_Ok
    // and not CYFileRead_VersionDiffers.
    EXPECT_EQ(cyOpenProjectFromLines(p.model, &lines, message), CYFileRead_Ok) << message.text();
    EXPECT_EQ(p.model.m_castYard.m_segments.count(), 3);
}

TEST(ProjectFile, BadInputIsRefusedWithTheModelEmpty) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // The expected messages name the place of the bad value, so a refusal for another reason fails
    // the case. Count='1000000' is a proper number: there the value is refused and not its form.
    // 'TazuLumVarLin>' matches the closing tag, because attributes follow the name in the opening
    // one.
    const Case cases[] = {
        {"NumberOfDigits='4'", "NumberOfDigits='four'", "in the attribute 'NumberOfDigits' of the element 'CYGeneral'"},
        {"<CastYard Count='0'", "<CastYard Count='1000000'", "element 'CastYard' attribute 'Count'"},
        {"<SecBHFixedDir x='", "<SecBHFixedDir x='x", "in the attribute 'x' of the element 'SecBHFixedDir'"},
        {"TazuLumVarLin>", "Something>", "the file is not a lumVar project or is damaged"},
        {"glTransLength='1.000000'", "glTransLength='wide'", "element 'MainPPGL'"},
        {"<Apperance SizeX='-1'", "<Apperance SizeX='big'", "element 'GlBaseDialog'"},
    };
    for (const Case& c : cases) {
        AIStringList lines;
        smallProjectLines(lines);
        ASSERT_TRUE(editLines(lines, c.from, c.to)) << c.from;
        // Renames the opening tag to match, so that the file is well formed and is refused for its
        // unknown root element.
        if (std::string(c.to) == "Something>")
            editLines(lines, "<TazuLumVarLin", "<Something");
        Project p;
        AIString message;
        EXPECT_EQ(cyOpenProjectFromLines(p.model, &lines, message), CYFileRead_NotRead) << c.to;
        EXPECT_NE(std::string(message.text()).find(c.message), std::string::npos) << message.text();
        EXPECT_EQ(p.model.m_bridges.count(), 0) << c.to;
        EXPECT_EQ(p.model.m_castYard.m_segments.count(), 0) << c.to;
    }
}

// Values that are not one finite decimal number, in a double and an int attribute: the project is refused naming
// the value and the model stays empty.
TEST(ProjectFile, NonNumbersAreRefused) {
    // The first value after `head` becomes `value`.
    auto setValue = [](AIStringList& lines, const std::string& head, const std::string& value) {
        for (AIStringListItem* line = lines.first(); line; line = line->next) {
            std::string text = line->text.text();
            const size_t at = text.find(head);
            if (at == std::string::npos)
                continue;
            // head has to end with the opening quote. The text up to the next quote is then
            // replaced, so the stored value need not be known: NumberOfDigits='4' becomes
            // NumberOfDigits='12x'.
            const size_t from = at + head.size();
            text.replace(from, text.find('\'', from) - from, value);
            line->text = text.c_str();
            return true;
        }
        return false;
    };
    // The C function strtod would take several of these: nan, inf and 0x10, which it reads as 16.
    // It would also stop after the 12 of 12x and return infinity for 1e999. The reader therefore
    // has to check more than whether a conversion gave a value.
    for (const char* value : {"nan", "inf", "1e999", "12x", "", "0x10"}) {
        for (const char* head : {"<SecBHFixedDir x='", "NumberOfDigits='"}) {
            SCOPED_TRACE(std::string(head) + value);
            AIStringList lines;
            smallProjectLines(lines);
            ASSERT_TRUE(setValue(lines, head, value));
            Project p;
            AIString message;
            EXPECT_EQ(cyOpenProjectFromLines(p.model, &lines, message), CYFileRead_NotRead);
            EXPECT_NE(std::string(message.text()).find(std::string("'") + value + "' in the attribute '"),
                      std::string::npos)
                << message.text();
            EXPECT_EQ(p.model.m_bridges.count(), 0);
            EXPECT_EQ(p.model.m_castYard.m_segments.count(), 0);
        }
    }
}

// Nesting deeper than the XML reader takes is refused with the parser's message, the model left empty.
TEST(ProjectFile, NestingDeeperThanTheReaderTakesIsRefused) {
    AIStringList lines;
    smallProjectLines(lines);
    AIStringListItem* root = lines.first();
    // The root element need not be in the first line, so it is searched for. The loop ends with
    // null when it is not there, which the ASSERT catches before root is used.
    while (root && std::string(root->text.text()).find("<TazuLumVarLin") == std::string::npos)
        root = root->next;
    ASSERT_NE(root, nullptr);
    std::string nested;
    // The root is a level of its own, so kAIXmlMaxDepth elements inside it go beyond the limit by
    // one. All of them are closed again, which leaves the depth as the only thing wrong with the
    // text.
    for (int i = 0; i < kAIXmlMaxDepth; ++i)
        nested += "<Extra>";
    for (int i = 0; i < kAIXmlMaxDepth; ++i)
        nested += "</Extra>";
    root->text.append(nested.c_str());
    Project p;
    AIString message;
    CYTestLogCapture log;
    EXPECT_EQ(cyOpenProjectFromLines(p.model, &lines, message), CYFileRead_NotRead);
    EXPECT_FALSE(message.isBlank());
    // The cause is looked for in the log; of the message handed back it is only required that it
    // is not blank.
    EXPECT_TRUE(log.contains("elements nested deeper than 256 levels"));
    EXPECT_EQ(p.model.m_castYard.m_segments.count(), 0);
}

TEST(ProjectFile, BrokenContainersAndUnwritableTargets) {
    TempDir dir;
    const std::string path = dir.file("p.lvb");
    Project first;
    cyMakeFixtureProject(first.model);
    AIString error;
    ASSERT_TRUE(cySaveProjectFile(first.model, path.c_str(), error));
    std::string bytes = vtTest::fileBytes(path);
    // truncated
    const std::string cut = dir.file("cut.lvb");
    // The stream is a temporary, destroyed at the end of the statement, so the half file is
    // flushed and closed before it is opened below.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    Project p;
    AIString message;
    EXPECT_EQ(cyOpenProjectFile(p.model, cut.c_str(), message), CYFileRead_NotRead);
    EXPECT_FALSE(message.isBlank());
    EXPECT_EQ(p.model.m_castYard.m_segments.count(), 0);
    // written with another key: the lines do not parse as a project
    AIStringList lines;
    AIString saveErr;
    ASSERT_TRUE(cySaveProjectToLines(first.model, &lines, saveErr));
    const std::string otherKey = dir.file("key.lvb");
    // The container tag is the right one, so only the key differs from a file that opens.
    ASSERT_TRUE(aiSaveContToFile(&lines, otherKey.c_str(), kCyProjectContainerTag, "0123456789").isEmpty());
    AIString keyMessage;
    EXPECT_EQ(cyOpenProjectFile(p.model, otherKey.c_str(), keyMessage), CYFileRead_NotRead);
    EXPECT_EQ(p.model.m_castYard.m_segments.count(), 0);
    // a target the user made read-only is kept, and so is a casting-yard file
    const std::string cyx = dir.file("y.cyx");
    AIString cyxWritten;
    ASSERT_TRUE(cySaveCastYardFile(first.model, cyx.c_str(), cyxWritten));
    // Both savers must leave a file they may not write byte for byte as it was, so the contents
    // are kept before the attempt and compared after it.
    for (const std::string& target : {path, cyx}) {
        const std::string kept = vtTest::fileBytes(target);
        ASSERT_EQ(chmod(target.c_str(), 0444), 0);
        AIString refused;
        AIString reason;
        // Selects the saver that belongs to the file and the message to expect, since the two word
        // their errors differently.
        const bool isProject = target == path;
        EXPECT_FALSE(isProject ? cySaveProjectFile(first.model, target.c_str(), refused, &reason)
                               : cySaveCastYardFile(first.model, target.c_str(), refused, &reason));
        EXPECT_EQ(std::string(refused.text()), isProject
                                                   ? "saveTirNakContToFile: !fp, error when writing file " + target
                                                   : "Cannot write the casting yard file '" + target + "'");
        // The cause comes back apart from the message, as the system's own text for the error.
        EXPECT_STREQ(reason.text(), "Permission denied");
        EXPECT_EQ(vtTest::fileBytes(target), kept);
        chmod(target.c_str(), 0644);
    }
    // a target in a missing folder: the error comes back
    AIString writeError;
    // The folder 'missing' was never made, and saving does not create it but reports the error.
    EXPECT_FALSE(cySaveProjectFile(first.model, dir.file("missing/p.lvb").c_str(), writeError));
    EXPECT_FALSE(writeError.isBlank());
    AIString cyxError;
    EXPECT_FALSE(cySaveCastYardFile(first.model, dir.file("missing/y.cyx").c_str(), cyxError));
    EXPECT_FALSE(cyxError.isBlank());
}

TEST(CastYardFile, RoundTripAndWellFormed) {
    TempDir dir;
    const std::string path = dir.file("y.cyx");
    Project first;
    cyMakeFixtureProject(first.model);
    AIString error;
    ASSERT_TRUE(cySaveCastYardFile(first.model, path.c_str(), error)) << error.text();
    // The check by xmllint runs only where the program is installed; elsewhere the test goes on
    // without it.
    if (std::system("which xmllint >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
    }

    Project second;
    ASSERT_TRUE(cyOpenCastYardFile(second.model, path.c_str(), error)) << error.text();
    EXPECT_EQ(second.model.m_castYard.m_moulds.count(), 2);
    EXPECT_EQ(second.model.m_castYard.m_moulds.last()->item.m_subMoulds.count(), 0)
        << "the casting-yard file leaves sub-moulds aside";
    // The first file is not compared, because it was written from the fixture model. The second
    // and third files both come from models that were read from a file, so rounding and the loss
    // of sub-moulds already lie behind them and the bytes must be equal.
    const std::string again = dir.file("y2.cyx");
    ASSERT_TRUE(cySaveCastYardFile(second.model, again.c_str(), error));
    Project third;
    ASSERT_TRUE(cyOpenCastYardFile(third.model, again.c_str(), error));
    const std::string third2 = dir.file("y3.cyx");
    ASSERT_TRUE(cySaveCastYardFile(third.model, third2.c_str(), error));
    EXPECT_EQ(vtTest::fileBytes(again), vtTest::fileBytes(third2));
    // rfind with position 0 can only match at the start, so this asks whether the file begins with
    // the declaration.
    EXPECT_EQ(vtTest::fileBytes(path).rfind("<?xml version='1.0' encoding='ISO-8859-1'?>", 0), 0u);

    // a refused file keeps the yard as it was
    std::ofstream(dir.file("bad.cyx")) << "<?xml version='1.0'?><TazuLumVarCastingYard><GuidePipes>"
                                          "<GuidePipeItem Name='P' Len1='long'/></GuidePipes></TazuLumVarCastingYard>";
    AIString badError;
    // second already holds two moulds and must still hold them after the refusal. This differs
    // from opening a project, where a refused file leaves the model empty.
    EXPECT_FALSE(cyOpenCastYardFile(second.model, dir.file("bad.cyx").c_str(), badError));
    EXPECT_NE(std::string(badError.text()).find("attribute 'Len1'"), std::string::npos) << badError.text();
    EXPECT_EQ(second.model.m_castYard.m_moulds.count(), 2);
    // This file is well formed but has a foreign root element, which is refused with the yard kept
    // as well.
    std::ofstream(dir.file("other.cyx")) << "<?xml version='1.0'?><Other/>";
    EXPECT_FALSE(cyOpenCastYardFile(second.model, dir.file("other.cyx").c_str(), badError));
    EXPECT_EQ(second.model.m_castYard.m_moulds.count(), 2);
}

// A 10 MB attribute name is read like any unknown attribute: the parser collects it byte by byte, which once took
// minutes when the text grew in fixed steps.
TEST(CastYardFile, TenMegabyteAttributeNameLoads) {
    TempDir dir;
    const std::string path = dir.file("long.cyx");
    Project first;
    cyMakeFixtureProject(first.model);
    AIString error;
    ASSERT_TRUE(cySaveCastYardFile(first.model, path.c_str(), error)) << error.text();
    std::string bytes = vtTest::fileBytes(path);
    const std::string mould = "<Mould0 ";
    const size_t at = bytes.find(mould);
    ASSERT_NE(at, std::string::npos);
    // The name is 10 * 1048576 = 10485760 characters long and goes in as the first attribute of
    // the mould. The blank at the end separates it from the attribute that follows.
    bytes.insert(at + mould.size(), std::string(10u << 20, 'N') + "='long' ");
    std::ofstream(path, std::ios::binary) << bytes;

    Project second;
    ASSERT_TRUE(cyOpenCastYardFile(second.model, path.c_str(), error)) << error.text();
    EXPECT_EQ(second.model.m_castYard.m_moulds.count(), 2);
    // The attributes behind the long one must still be read, so the name of the mould is checked
    // and not only the number of moulds.
    EXPECT_STREQ(second.model.m_castYard.m_moulds.first()->item.m_name.text(), "M1");
}

} // namespace

namespace {

// With VT_TESTDATA set to /data, sample.lvb is looked for as /data/lumvar/sample.lvb. Without the
// variable the path is relative, so the test then depends on the directory it is started in.
std::string goldenPath(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/lumvar/" + name;
}

// lumVar writes one blank of indent per level; the golden copies are written so.
class GoldenFiles : public ::testing::Test {
protected:
    // The indent is global to the XML writer, so it has to be set before a test saves anything.
    // TearDown runs after a failed ASSERT too, and it sets 4 and not the value found before.
    void SetUp() override { setAIXmlWriteIndent(1, 0); }
    void TearDown() override { setAIXmlWriteIndent(4, 0); }
};

// minTorp reads lumVar's project files: the fixture project must keep giving the same bytes. VT_WRITE_GOLDEN=1
// writes the copies anew after an intended change of the format.
TEST_F(GoldenFiles, FixtureProjectAndCastingYard) {
    Project p;
    cyMakeFixtureProject(p.model);
    TempDir dir;
    AIString error;
    ASSERT_TRUE(cySaveProjectFile(p.model, dir.file("p.lvb").c_str(), error));
    ASSERT_TRUE(cySaveCastYardFile(p.model, dir.file("y.cyx").c_str(), error));
    // Only the presence of the variable is tested, so any value rewrites the copies, even 0. The
    // comparisons below then read the files just written.
    if (std::getenv("VT_WRITE_GOLDEN")) {
        std::ofstream(goldenPath("fixture.lvb"), std::ios::binary) << vtTest::fileBytes(dir.file("p.lvb"));
        std::ofstream(goldenPath("fixture.cyx"), std::ios::binary) << vtTest::fileBytes(dir.file("y.cyx"));
    }
    EXPECT_EQ(vtTest::fileBytes(dir.file("p.lvb")), vtTest::fileBytes(goldenPath("fixture.lvb")));
    EXPECT_EQ(vtTest::fileBytes(dir.file("y.cyx")), vtTest::fileBytes(goldenPath("fixture.cyx")));

    // The equal bytes above only prove the writer. Opening the kept file and comparing the project
    // text checks the reader as well.
    Project golden;
    AIString message;
    ASSERT_EQ(cyOpenProjectFile(golden.model, goldenPath("fixture.lvb").c_str(), message), CYFileRead_Ok)
        << message.text();
    EXPECT_EQ(cyProjectText(golden.model), cyProjectText(p.model));
}

// The kept project files read into the same project whatever the block size the container is read in.
TEST_F(GoldenFiles, ProjectFilesReadTheSameInTinyBlocks) {
    const std::string dumps =
        std::string(std::getenv("VT_TESTDATA") ? std::getenv("VT_TESTDATA") : "testdata") + "/dump/dumps.lvb";
    for (const std::string& path : {goldenPath("fixture.lvb"), goldenPath("sample.lvb"), dumps}) {
        std::string whole;
        // Block size 0 has to come first, because its text is what the other two are compared
        // with. With 1 each byte arrives alone, and with 7 the block borders fall at odd places.
        for (size_t block : {0, 1, 7}) {
            aiSetReadBlockSize(block);
            Project p;
            AIString message;
            EXPECT_EQ(cyOpenProjectFile(p.model, path.c_str(), message), CYFileRead_Ok) << path << message.text();
            // The block size is global too, so it is set back right after the opening, before the
            // checks and before any other test can read with it.
            aiSetReadBlockSize(0);
            if (block == 0)
                whole = cyProjectText(p.model);
            else
                EXPECT_EQ(cyProjectText(p.model), whole) << path << ", block " << block;
        }
        // Three openings that all gave an empty text would agree with each other, so the reference
        // itself is checked.
        EXPECT_FALSE(whole.empty()) << path;
    }
}

} // namespace

// lumVar's container messages begin with the names of its reader and writer.
TEST(ProjectFile, ContainerMessagesNameLumVarsReaderAndWriter) {
    TempDir dir;
    const std::string wrongTag = dir.file("tag.lvb");
    std::ofstream(wrongTag, std::ios::binary) << "TazuOther_Tag";
    const std::string missing = dir.file("missing.lvb");
    // These messages are compared whole, path included, while the saving error below is only
    // checked for its beginning.
    const struct {
        std::string path;
        std::string text;
    } cases[] = {{wrongTag, "openTirNakContFromFile: wrong keyHead in file " + wrongTag},
                 {missing, "openTirNakContFromFile: !fp, error when open file " + missing}};
    for (const auto& c : cases) {
        Project p;
        AIString message;
        EXPECT_EQ(cyOpenProjectFile(p.model, c.path.c_str(), message), CYFileRead_NotRead);
        EXPECT_EQ(std::string(message.text()), c.text);
    }
    Project first;
    cyMakeFixtureProject(first.model);
    AIString writeError;
    EXPECT_FALSE(cySaveProjectFile(first.model, dir.file("missing/p.lvb").c_str(), writeError));
    EXPECT_EQ(std::string(writeError.text()).rfind("saveTirNakContToFile: ", 0), 0u) << writeError.text();
    // The transfer reader and the assembly export writer carry the same names.
    TransferDocument transfer;
    EXPECT_FALSE(transfer.open(wrongTag.c_str()));
    EXPECT_EQ(std::string(transfer.error().text()), "openTirNakContFromFile: wrong keyHead in file " + wrongTag);
    AIString exportError;
    EXPECT_FALSE(cySaveAssemblyControlFile(first.model, dir.file("missing/a.hrbt").c_str(), 1, exportError));
    // Here the name may stand anywhere in the message, as the export is not required to begin with
    // it.
    EXPECT_NE(std::string(exportError.text()).find("saveTirNakContToFile: "), std::string::npos) << exportError.text();
}
