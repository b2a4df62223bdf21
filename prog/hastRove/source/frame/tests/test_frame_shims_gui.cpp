// The shimming report on a real frame: the message when nothing is to be reported, and the report printed into a
// PDF with one page per reported joint side.
#include "ai_prompt.h"
#include "dxf/tests/dxf_testout.h"
#include "frame/ai_frame.h"
#include "frame/hr_shimreport.h"
#include "frame/tests/hr_frame_fixture.h"
#include "gui_harness.h"
#include "print_page_bounds.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/prntbase.h>

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs a shell command and returns what it writes to standard output. The exit status is dropped
// and a pipe that cannot be opened gives an empty string, so a caller cannot tell failure from
// silence; the tests rely on this when an empty answer to "command -v pdfinfo" means the tool is
// missing.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    // fread does not end the buffer with a null, so exactly n bytes are appended; a count of 0
    // means end of output or an error, and both end the loop.
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Four segments, the first stage on segment 1; joints 0 and 2 active, the shim of joint 2 on this side and seen in
// reverse; every segment with a SetOut face of 4 x 2. nameTail lengthens the component's, segments' and shim
// points' names.
void addComponent(HrvData& model, const std::string& nameTail = std::string()) {
    auto compo = std::make_unique<AComponent>();
    compo->Name = ("North" + nameTail).c_str();
    compo->setSegmentCount(4);
    for (int i = 0; i < 4; ++i) {
        HRSegment* seg = compo->segment(i);
        seg->Name = (std::string("N") + std::to_string(i) + nameTail).c_str();
        // Segments join end to end: segment 2 runs from station 20 to 30, where segment 3 begins.
        seg->StationSt = 10 * i;
        seg->StationEn = 10 * i + 10;
        HRSegState* setOut = seg->createSegState("SetOut");
        setOut->SysStart = CPLocSystem3D();
        setOut->SysStart.origin = AiPoint3D(10 * i, 0, 0);
        setOut->SysEnd = CPLocSystem3D();
        setOut->SysEnd.origin = AiPoint3D(10 * i + 10, 0, 0);
        HRSubSegment sub;
        sub.StationSt = seg->StationSt;
        sub.StationEn = seg->StationEn;
        // The first corner is repeated as the fifth pair to close the outline. Each pair keeps the
        // same y and z at both ends, so the segment is a straight prism along x.
        std::vector<HROutlinePair> outline;
        for (const auto& yz : {std::make_pair(-2.0, -1.0), std::make_pair(2.0, -1.0), std::make_pair(2.0, 1.0),
                               std::make_pair(-2.0, 1.0), std::make_pair(-2.0, -1.0)})
            outline.push_back({AiPoint3D(10 * i, yz.first, yz.second), AiPoint3D(10 * i + 10, yz.first, yz.second)});
        sub.Boundaries.push_back(outline);
        setOut->Outlines.push_back(sub);
    }
    compo->joint(0)->Active = 1;
    compo->joint(2)->Active = 1;
    if (!nameTail.empty())
        for (int joint : {0, 2})
            for (HRShimEntry& entry : compo->joint(joint)->Shims)
                entry.CpName = ("CP" + nameTail).c_str();
    // The page text checked in the first test includes "Reverse view direction", which depends on
    // this setting.
    compo->joint(2)->ViewDirection = 1;
    HRBuildStep step;
    step.SegA = step.SegB = 1;
    compo->BuildSteps.push_back(step);
    // The model takes ownership here; compo is null afterwards, so every setting has to be made
    // before this line.
    model.addComponent(std::move(compo));
}

class HRShimsGui : public HRFrameFixture {};

// The refusal is tested first because it needs a model without reportable joints; the component
// added afterwards stays in the same frame.
TEST_F(HRShimsGui, NothingToReportThenAPageEachJointSide) {
    AiFrame* frame = m_frame;
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        command(AiFrameId_ReportCurrentShims);
        EXPECT_STREQ(script.captions().first()->text.text(), "No Segment to Report!");
        EXPECT_STREQ(script.shown().first()->text.text(), "No segment is currently prepared to be reported!");
        EXPECT_EQ(frame->printSetup().report().m_pages.count(), 0);
    }
    addComponent(frame->data());
    ASSERT_TRUE(frame->showShimmingReport(true));
    // One page for each of the two joints that addComponent makes active, 0 and 2.
    EXPECT_EQ(frame->printSetup().report().m_pages.count(), 2);
    int placed = 0;
    EXPECT_EQ(printedOutsidePage(frame->printSetup(), &placed), std::vector<std::string>{});
    // A report that placed nothing would also have nothing outside the page, so the empty list
    // above counts only together with this.
    EXPECT_GT(placed, 0);
    // The skip leaves the test at once, so the layout checks that need no outside tool stand
    // before it.
    if (run("command -v pdfinfo").empty() || run("command -v pdftotext").empty())
        GTEST_SKIP() << "poppler-utils missing";
    const wxString path = guiTest::outputPath("hastrove_shims.pdf");
    ASSERT_TRUE(frame->printSetup().printToPdf(frame, path));
    const std::string file(path.utf8_str());
    const std::string info = run("pdfinfo '" + file + "'");
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // "Pages:" is six characters long, so at + 6 is just past the colon; atoi skips the blanks and
    // stops after the number.
    EXPECT_EQ(std::atoi(info.c_str() + at + 6), 2) << info;
    // The final "-" sends the text to standard output, where run collects it.
    const std::string text = run("pdftotext '" + file + "' -");
    for (const char* expected : {"SHIMMING at station", "Shim on seg.", "Reverse view direction", "All Shims"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// Names of some 130 characters are cut with "..." at their cell or the table's edge: nothing runs off the page.
TEST_F(HRShimsGui, LongNamesStayOnThePage) {
    // The run of X has no blank in it, so breaking lines between words alone could not make the
    // name fit.
    addComponent(m_frame->data(), " with a name far longer than any the report was laid out for, and then longer: "
                                  "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
    ASSERT_TRUE(m_frame->showShimmingReport(true));
    int placed = 0;
    EXPECT_EQ(printedOutsidePage(m_frame->printSetup(), &placed), std::vector<std::string>{});
    EXPECT_GT(placed, 0);
    if (run("command -v pdftotext").empty())
        GTEST_SKIP() << "poppler-utils missing";
    const wxString path = guiTest::outputPath("hastrove_shims_long_names.pdf");
    ASSERT_TRUE(m_frame->printSetup().printToPdf(m_frame, path));
    const std::string text = run("pdftotext '" + std::string(path.utf8_str()) + "' -");
    // The expected text stops after the N because the rest of the name may be cut; "..." shows
    // that a cut really took place.
    for (const char* expected : {"SHIMMING at station", "Shim on seg. 'N", "..."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

} // namespace

namespace {

TEST_F(HRShimsGui, SaveDxfKeepsTheLastWrittenPath) {
    AiFrame* frame = m_frame;
    addComponent(frame->data());
    // This names the state addComponent creates for every segment, whose outlines and names the
    // DXF is to show.
    frame->data().componentAt(0)->ViewInfo.ViewStateBase = "SetOut";
    auto saveDxf = [this] { command(AiFrameId_SaveDxf); };
    const std::string path = dxfTestOutput("hastrove_frame_base");
    // A file left by an earlier run could otherwise satisfy the content check below.
    std::remove(path.c_str());
    {
        AiPromptScript script(hrFailOnPrompt);
        // This case comes first, as the path must still be empty; the blocks after it build on the
        // path kept by the one before.
        script.answer(AiPrompt_File, 5101);
        saveDxf();
        EXPECT_TRUE(frame->dxfFileName().empty());
    }
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_File, path.c_str());
        saveDxf();
        EXPECT_EQ(frame->dxfFileName().ToStdString(), path);
        // DXF puts each value on a line of its own, so the line breaks make this match the whole
        // name of segment 2.
        EXPECT_NE(dxfReadFile(path).find("\nN2\n"), std::string::npos);
    }
    {
        // A name typed without the extension is written with it.
        std::remove(path.c_str());
        AiPromptScript script(hrFailOnPrompt);
        // Dropping the last four characters removes ".dxf", and the same full path is expected
        // back.
        script.answerText(AiPrompt_File, path.substr(0, path.size() - 4).c_str());
        saveDxf();
        EXPECT_EQ(frame->dxfFileName().ToStdString(), path);
        EXPECT_NE(dxfReadFile(path).find("\nN2\n"), std::string::npos);
    }
    {
        // A write that fails says so and keeps the last path.
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_File, "/nonexistent-folder/base.dxf").answer(AiPrompt_Message, 5100);
        saveDxf();
        // The failure message comes after the file prompt, so it is read from the tail of the
        // shown texts.
        EXPECT_NE(std::string(script.shown().tail->text.text()).find("/nonexistent-folder/base.dxf"),
                  std::string::npos);
        EXPECT_EQ(frame->dxfFileName().ToStdString(), path);
    }
}

} // namespace

namespace {

TEST_F(HRShimsGui, AllShimsPreview) {
    AiFrame* frame = m_frame;
    addComponent(frame->data());
    command(AiFrameId_ReportAllShims);
    guiTest::flushEvents();
    wxPreviewFrame* preview = nullptr;
    // The command returns no window, so the preview is looked up by type among the top-level
    // windows.
    for (wxWindow* w : wxTopLevelWindows)
        if (wxPreviewFrame* f = dynamic_cast<wxPreviewFrame*>(w))
            preview = f;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(frame->printSetup().printData().GetOrientation(), wxPORTRAIT);
    guiTest::saveScreenshot(preview, "hastrove_shims_preview.png");
    // Passing true means the close cannot be vetoed, so the preview does not stay open after the
    // test.
    preview->Close(true);
}

} // namespace

namespace {

// The preview hands the keys back as it closes by Escape: they are on the control that had them, under a window
// manager as on a desktop.
TEST_F(HRShimsGui, ClosedPreviewGivesTheKeysBack) {
    guiTest::WindowManager manager;
    // Started under the window manager, which then places and activates the frame.
    restart();
    // Added after the restart, so that it goes into the model of the frame now running.
    addComponent(m_frame->data());
    ASSERT_TRUE(guiTest::becomesActive(m_frame));
    guiTest::keyboardChord(m_frame, {XK_F6});
    // Remembered before the preview opens, as the control that must have the focus again at the
    // end.
    wxWindow* before = wxWindow::FindFocus();
    ASSERT_TRUE(guiTest::onAShownControl(m_frame));
    command(AiFrameId_ReportAllShims);
    guiTest::flushEvents();
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_TRUE(focus && dynamic_cast<wxPreviewFrame*>(wxGetTopLevelParent(focus))) << "the keys go to the preview";
    guiTest::keyboardDown(focus, XK_Escape);
    // The press may already have closed the preview, so the release goes to the frame, and focus
    // is not used again.
    guiTest::keyboardUp(m_frame, XK_Escape);
    guiTest::flushEvents();
    // The window manager activates the frame in its own time; checking the focus before that could
    // fail too early.
    ASSERT_TRUE(guiTest::becomesActive(m_frame));
    EXPECT_EQ(wxWindow::FindFocus(), before);
}

} // namespace
