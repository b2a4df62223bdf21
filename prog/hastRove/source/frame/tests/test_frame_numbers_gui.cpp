// The sample project with one number set to a value no bridge gives, opened through File > Open: the frame lives,
// its views draw and zoom, and it shows either the project (in the fitted view where the stored camera cannot be
// drawn) or the message naming element and attribute.
#include "ai_container.h"
#include "ai_glviewbasedialog.h"
#include "ai_prompt.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_fixture.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/hr_files.h"
#include "shared/ai_diaparent.h"
#include "views/hr_generaltab.h"
#include "views/hr_mainglwidget.h"
#include "views/hr_viewcamera.h"
#include "views/tests/hr_view_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HRFrameNumbersGui : public HRFrameFixture {
protected:
    const char* sampleName() const override { return "hastrove/small-bridge.hrb"; }

    // The sample with the first value of the attribute on an element of that name replaced, saved beside it.
    std::string variant(const char* element, const char* attribute, const char* value) {
        AIStringList lines;
        EXPECT_TRUE(aiOpenContFromFile(&lines, m_sample.c_str(), kHRContainerTag, kHRProjectKey).isEmpty());
        const std::string open = std::string("<") + element + " ";
        const std::string named = std::string(" ") + attribute + "='";
        bool replaced = false;
        for (AIStringListItem* i = lines.first(); i && !replaced; i = i->next) {
            std::string line = i->text.text() ? i->text.text() : "";
            const size_t tag = line.find(open);
            const size_t at = tag == std::string::npos ? tag : line.find(named, tag);
            if (at == std::string::npos)
                continue;
            const size_t start = at + named.size();
            line.replace(start, line.find('\'', start) - start, value);
            i->text = line.c_str();
            replaced = true;
        }
        EXPECT_TRUE(replaced) << element << " " << attribute;
        const std::string path = m_folder + "/" + element + "-" + attribute + ".hrb";
        EXPECT_TRUE(aiSaveContToFile(&lines, path.c_str(), kHRContainerTag, kHRProjectKey).isEmpty());
        return path;
    }
};

void wheel(wxWindow* window, int notches) {
    const wxSize size = window->GetClientSize();
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(window);
    event.m_x = size.x / 2;
    event.m_y = size.y / 2;
    event.m_wheelRotation = notches * 120;
    event.m_wheelDelta = 120;
    window->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST_F(HRFrameNumbersGui, HostileNumbersOpenInTheFittedViewOrAreRefusedAndEveryViewZooms) {
    struct Case {
        const char* element;
        const char* attribute;
        const char* value;
        const char* refused; // null: the project opens
    };
    const Case cases[] = {
        {"MainPPGL", "glTransLength", "1.7e308", nullptr},
        {"AiCenPos3D", "x", "-1.7e308", nullptr},
        {"Point", "x", "1.7e308", "Element 'Point' attribute 'x': '1.7e308' is out of range"},
        {"Point", "y", "nan", "Element 'Point' attribute 'y': 'nan' is not a number"},
        {"ViewSwitch", "ExagFacDiff", "2147483647", nullptr},
        {"Apperance", "SizeX", "2147483647", nullptr},
    };
    AiGeneralTab* tab = dynamic_cast<AiGeneralTab*>(m_frame->data().GeneralPane);
    ASSERT_TRUE(tab);
    MainGlWidget* view = tab->glView();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.attribute + "='" + c.value + "'");
        const std::string path = variant(c.element, c.attribute, c.value);
        {
            AiPromptScript script(hrFailOnPrompt);
            script.answerText(AiPrompt_File, path.c_str());
            if (c.refused)
                script.answer(AiPrompt_Message, wxID_OK);
            ASSERT_TRUE(guiTest::chooseMenu(m_frame, AiFrameId_OpenProject));
            EXPECT_EQ(script.remaining(), 0);
            if (c.refused) {
                std::string shown;
                for (const AIStringListItem* i = script.shown().first(); i; i = i->next)
                    shown += std::string(i->text.text() ? i->text.text() : "") + "\n";
                EXPECT_NE(shown.find(c.refused), std::string::npos) << shown;
            }
        }
        EXPECT_EQ(m_frame->currentFile() == path, !c.refused);
        guiTest::flushEvents();
        // The exaggeration follows the slider, which holds a stored position to its range.
        EXPECT_GE(m_frame->data().ExagValue, 1.0);
        EXPECT_LE(m_frame->data().ExagValue, 10000.0);
        // The first paint settles the camera; the one after draws with it.
        ASSERT_TRUE(view->renderFrame());
        EXPECT_TRUE(aiCameraDrawable(*view->camera(), nullptr));
        ASSERT_TRUE(view->renderFrame());
        if (!c.refused) {
            int drawn = 0, across = 0;
            hrview::drawnPixels(view, drawn, across);
            EXPECT_GT(drawn, 500);
            EXPECT_GT(across, view->GetClientSize().x / 3);
        }
        wheel(view, 1);
        ASSERT_TRUE(view->renderFrame());
        EXPECT_TRUE(aiCameraDrawable(*view->camera(), nullptr));
        for (AiGlViewBaseDialog* window : m_frame->diaParent()->diagramWindows()) {
            window->Refresh();
            window->Update();
        }
        guiTest::flushEvents();
    }
}
