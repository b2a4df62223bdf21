// A fixture over one lumVar main frame, made on first use at 1250 x 800 and destroyed after the test, with a folder
// of the test's own in the temporary home and the settings of earlier tests removed.
#ifndef LUMVAR_TESTS_LV_FRAMETEST_H
#define LUMVAR_TESTS_LV_FRAMETEST_H

#include "frame/ai_frame.h"
#include "frame/tests/lv_testhome.h"
#include "gui_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class LvFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(LvTestHome::s_folder + "/config");
        m_folder = LvTestHome::s_folder + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        if (m_frame)
            m_frame->Destroy();
        guiTest::flushEvents();
    }
    AiFrame* frame() {
        if (!m_frame) {
            m_frame = new AiFrame(lvStartTitle(), false);
            m_frame->SetSize(0, 0, 1250, 800);
        }
        return m_frame;
    }
    // The menu command, as a click on its item sends it.
    void command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame());
        frame()->ProcessWindowEvent(event);
    }

    AiFrame* m_frame = nullptr;
    std::string m_folder;
};

#endif
