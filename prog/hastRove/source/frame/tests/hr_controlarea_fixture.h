// The dialog fixture with the control area at hand, the sample's first component the one it assembles.
#ifndef HASTROVE_FRAME_TESTS_HR_CONTROLAREA_FIXTURE_H
#define HASTROVE_FRAME_TESTS_HR_CONTROLAREA_FIXTURE_H

#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"

#include <gtest/gtest.h>

class HRControlAreaFixture : public HRDialogFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HRDialogFixture::SetUp());
        m_area = dynamic_cast<AiControlArea*>(data().ControlArea);
        ASSERT_NE(m_area, nullptr);
        data().CompoAssemble = compo()->Name;
    }

    AiControlArea* m_area = nullptr;
};

#endif
