// The main frame of hastRove's GUI tests, made as the program makes it at start: no stored settings (a first start,
// so the first-start size) unless the test stores some, the user's settings in the test program's settings folder,
// the sample opened when the test asks for it, the frame shown. Each test works in a folder of its own holding a copy
// of the sample; commands go through the menu bar as the user picks them.
#ifndef HASTROVE_FRAME_TESTS_HR_FRAME_FIXTURE_H
#define HASTROVE_FRAME_TESTS_HR_FRAME_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_harness.h"

class AiFrame;
class MainGlWidget;

class HRFrameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // Closes the frames the test started as the program quits (no question asked); a window still open after that
    // fails the test.
    void TearDown() override;

    // The project copied into the test's folder as m_sample, below testdata.
    virtual const char* sampleName() const { return "hastrove/sample.hrb"; }
    // Whether the program starts on m_sample, as when it is named on the command line.
    virtual bool opensSample() const { return false; }
    // Settings the user stored before the program starts (none: a first start).
    virtual void storeSettings() {}

    // Another main frame as the program starts one, on the settings stored now; closed with the test's frame.
    AiFrame* startAnother();
    // The program closed and started again on the settings the frame left, on the project named on its command
    // line (none when empty): m_frame is the new frame.
    void restart(const std::string& project = std::string());

    // A command of the frame's menu bar as the user picks it; false (and the test failed) when the entry is missing
    // or greyed out.
    bool command(int id);
    // File > Open with the file dialog answered with `path`; the project opened becomes the frame's current file.
    // frame: m_frame when null.
    void openThroughMenu(const std::string& path, AiFrame* frame = nullptr);
    // File > Open on m_sample.
    void openSample() { openThroughMenu(m_sample); }
    // The names of the project's components, in order.
    std::vector<std::string> componentNames() const;

    AiFrame* m_frame = nullptr;
    // The test's own folder, below the settings folder of the test program.
    std::string m_folder;
    std::string m_sample;

private:
    std::vector<AiFrame*> m_others;
};

// Prompt-seam fault handler: a prompt the test did not answer fails the test.
void hrFailOnPrompt(const char* text);
// A modal step: the button with this id pressed.
guiTest::Step hrPress(int id);
// The 3D view's pixels (RGB, bottom row first), drawn afresh.
std::vector<unsigned char> hrViewPixels(MainGlWidget* view);

#endif
