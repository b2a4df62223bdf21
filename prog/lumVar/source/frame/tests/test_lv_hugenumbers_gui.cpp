// Projects whose numbers no sound file holds, opened through the real frame: the program lives, and either shows
// the project (its views painted and zoomed once) or says which element and attribute it refused. The table of
// every element and value runs headless (views/tests/test_lv_viewfit.cpp); these are the ones that once crashed
// the global view.
#include "ai_container.h"
#include "ai_prompt.h"
#include "ai_stringlist.h"
#include "ai_viewparam3d.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "frame/ai_frame.h"
#include "frame/ai_generaltab.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "model/cy_lvbfile.h"
#include "setup/ai_castyardtab.h"
#include "views/cyglwidget.h"
#include "views/mainglwidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Writes variants of the sample project with extreme numbers, opens each through the frame's own
// open command and checks the outcome. writeVariant unpacks the project into one XML tree and the
// transfer data stored inside it as text into a second, lets a case edit both, then packs them
// again from the inside out. All cases run in one frame, so each starts from what the case before
// left there. Both views are painted after a refusal as well as after a successful open.
void quiet(void*, const char*, ...) {}

// Looks at direct children only and skips nodes of other types; null when no child is an element.
AIXmlDomTag* firstElement(AIXmlDomTag* parent) {
    for (AIXmlDomTag* child = parent->firstChild; child; child = child->nextSibling)
        if (child->m_type == AIXML_DOM_TAG_NODE)
            return child;
    return nullptr;
}

// Depth first, each element before its own children; tag itself is not passed to f. The next
// sibling is read after f returns, so f may change attributes but must not remove the element it
// is given.
void forEachElement(AIXmlDomTag* tag, const std::function<void(AIXmlDomTag*)>& f) {
    for (AIXmlDomTag* child = tag->firstChild; child; child = child->nextSibling)
        if (child->m_type == AIXML_DOM_TAG_NODE) {
            f(child);
            forEachElement(child, f);
        }
}

// Overwrites only an attribute the element already has and never adds one. The name must match
// exactly, so "X" and "x" are different attributes.
void setAttribute(AIXmlDomTag* tag, const char* name, const char* value) {
    for (int i = 0; i < tag->attributes.getCount(); ++i)
        if (std::string(tag->attributes.getName(i)) == name)
            tag->attributes.valueAt(i) = value;
}

void setXyz(AIXmlDomTag* tag, const char* value) {
    for (const char* axis : {"X", "Y", "Z"})
        setAttribute(tag, axis, value);
}

// Every prompt's text the script met.
std::string shownTexts(const AiPromptScript& script) {
    std::string text;
    for (const AIStringListItem* line = script.shown().first(); line; line = line->next)
        text += std::string(line->text.text()) + "\n";
    return text;
}

using Change = std::function<void(AIXmlDomTag* project, AIXmlDomTag* transfer)>;

// The sample project with the change made to its elements and to the transfer data it holds, written to path.
void writeVariant(const std::string& sample, const std::string& path, const Change& change) {
    AIStringList lines;
    ASSERT_TRUE(aiOpenContFromFile(&lines, sample.c_str(), kCyProjectContainerTag, kCyProjectKey).isEmpty());
    AIStringListCont container(&lines);
    std::unique_ptr<AIXmlDomTag> doc(parseAIXmlDomContainer(&container, nullptr, quiet, nullptr));
    ASSERT_TRUE(doc);
    AIXmlDomTag* root = firstElement(doc.get());
    // The transfer data is a complete XML container held as text; the code relies on that text
    // being the first child of TransferFile.
    AIXmlDomTag* text = root->findChildTag("TransferFile", nullptr)->firstChild;
    ASSERT_TRUE(text && text->m_type == AIXML_DOM_TEXT_NODE);
    AIStringList transferLines;
    transferLines.append(text->text(), -1);
    AIStringListCont transferContainer(&transferLines);
    std::unique_ptr<AIXmlDomTag> transfer(parseAIXmlDomContainer(&transferContainer, nullptr, quiet, nullptr));
    ASSERT_TRUE(transfer);
    change(root, transfer.get());
    AIString transferText;
    ASSERT_TRUE(writeAIXmlDomObjectToString(&transferText, transfer.get(), nullptr, quiet, nullptr));
    // Must come before doc is written, or the saved project would still hold the unchanged
    // transfer data.
    text->m_text = transferText;
    AIStringList out;
    AIStringListCont outContainer(&out);
    ASSERT_TRUE(writeAIXmlDomObjectToContainer(doc.get(), &outContainer, nullptr, quiet, nullptr));
    ASSERT_TRUE(aiSaveContToFile(&out, path.c_str(), kCyProjectContainerTag, kCyProjectKey).isEmpty());
}

class HugeNumbersTest : public LvFrameTest {
protected:
    // Narrower than 500 pixels, the global view once took an infinite pixel to a level index out of range.
    HugeNumbersTest() { m_startSize = wxSize(760, 600); }

    // The view's pane shown, the view painted, zoomed out one wheel notch and painted again: its camera stays one
    // it can draw.
    void paintAndZoom(NGLWidget* view) {
        // Climbs from the view through its parents until one is a pane of the frame, and shows
        // that pane. For a view in no pane nothing is switched.
        for (int i = 0; i < kLvPaneCount; ++i)
            for (wxWindow* w = view; w; w = w->GetParent())
                if (w == frame()->pane(i))
                    showPane(i);
        ASSERT_TRUE(view->IsShownOnScreen());
        EXPECT_TRUE(view->renderFrame());
        const wxSize size = view->GetClientSize();
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(view);
        wheel.SetPosition(wxPoint(size.x / 2, size.y / 2));
        // Rotation equal to delta makes exactly one notch: 120 / 120 = 1.
        wheel.m_wheelRotation = 120;
        wheel.m_wheelDelta = 120;
        view->GetEventHandler()->ProcessEvent(wheel);
        // The second paint uses the camera the wheel event left, so a zoom that spoils the camera
        // shows here or in the check below.
        EXPECT_TRUE(view->renderFrame());
        AiPanShotView3D camera;
        view->camera()->toPanShot(camera);
        AIString why;
        EXPECT_TRUE(aiCameraDrawable(camera, &why)) << why.text();
    }
};

TEST_F(HugeNumbersTest, ProjectOpensOrSaysWhichNumberAndTheViewsPaint) {
    struct Case {
        const char* what;
        Change change;
        // A part of the message, searched for in the text of all prompts shown.
        const char* refusal; // null: the project opens
    };
    // 1.7e308 still fits a double, whose largest value is about 1.8e308, but doubling it already
    // overflows to infinity. The refusals name 'X' although Y and Z are changed too.
    const Case cases[] = {
        {"every control point at 1.7e308",
         [](AIXmlDomTag*, AIXmlDomTag* transfer) {
             forEachElement(transfer, [](AIXmlDomTag* tag) {
                 if (tag->name == "CP")
                     setXyz(tag, "1.7e308");
             });
         },
         "'1.7e308' in the attribute 'X' of the element 'CP' is beyond 1e9 m"},
        {"every outline point at -1.7e308",
         [](AIXmlDomTag*, AIXmlDomTag* transfer) {
             forEachElement(transfer, [](AIXmlDomTag* tag) {
                 // Only a Pos directly below an Outline is changed; one under another parent keeps
                 // its numbers.
                 if (tag->name == "Pos" && tag->parent && tag->parent->name == "Outline")
                     setXyz(tag, "-1.7e308");
             });
         },
         "'-1.7e308' in the attribute 'X' of the element 'Pos' is beyond 1e9 m"},
        {"cameras of 1.7e308",
         [](AIXmlDomTag* project, AIXmlDomTag*) {
             forEachElement(project, [](AIXmlDomTag* tag) {
                 // These edits touch the project's own tree and leave the transfer data alone;
                 // such a project is expected to open.
                 if (tag->name == "AiViewParam3D" || tag->name == "AiPanShotView3D")
                     setAttribute(tag, "glTransLength", "1.7e308");
                 if (tag->name == "AiCenPos3D")
                     setAttribute(tag, "x", "1.7e308");
             });
         },
         nullptr},
    };
    // Without this paintAndZoom would stop at its IsShownOnScreen check.
    frame()->Show();
    MainGlWidget* global = frame()->generalTab()->glView();
    CYGlWidget* yard = frame()->castYardTab()->glView();
    ASSERT_TRUE(global && yard);
    int variant = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own file, variant0.lvb, variant1.lvb and so on, so the comparison
        // with currentFile below can't match a file of an earlier case.
        const std::string file = path("variant" + std::to_string(variant++) + ".lvb");
        writeVariant(sampleCopy(), file, c.change);
        if (c.refusal) {
            AiPromptScript script(lvFailPrompt);
            script.answerText(AiPrompt_File, file.c_str()).answer(AiPrompt_Message, 5100);
            ASSERT_TRUE(command(AiFrameId_OpenProject));
            // Zero means both answers were used: the file prompt and the message that refuses the
            // file.
            EXPECT_EQ(script.remaining(), 0);
            const std::string shown = shownTexts(script);
            EXPECT_NE(shown.find(c.refusal), std::string::npos) << shown;
            // A refused file must not become the frame's current file.
            EXPECT_NE(frame()->currentFile(), wxString(file));
        } else {
            ASSERT_TRUE(openProject(file));
            EXPECT_GT(model().m_castYard.m_segments.count(), 0);
        }
        if (global->GetClientSize().x > 0)
            EXPECT_LT(global->GetClientSize().x, 500) << "the global view as narrow as it once failed";
        paintAndZoom(global);
        paintAndZoom(yard);
    }
}

} // namespace
