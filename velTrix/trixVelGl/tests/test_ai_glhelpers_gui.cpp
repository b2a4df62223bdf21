#include "ai_glhelpers.h"

#include "gui_harness.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/glcanvas.h>

#include <functional>
#include <memory>

namespace {

// The colours and stipples as GL keeps them, read back in a real context.
TEST(AiGlHelpersGui, ColoursAndStipplesReachGl) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "GL helpers", wxPoint(0, 0), wxSize(120, 120));
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    wxGLCanvas* canvas = new wxGLCanvas(frame, attributes, wxID_ANY, wxDefaultPosition, wxSize(100, 100));
    frame->Show();
    guiTest::flushEvents();
    std::unique_ptr<wxGLContext> context(new wxGLContext(canvas));
    ASSERT_TRUE(context->IsOK());
    ASSERT_TRUE(canvas->SetCurrent(*context));

    struct ColourCase {
        const char* name;
        std::function<void()> set;
        float r, g, b;
    };
    const ColourCase colours[] = {
        {"flash", aiGlColorFlash, 1.0f, 0.2f, 0.2f},
        {"black", aiGlColorBlack, 0.0f, 0.0f, 0.0f},
        {"raster main", aiGlColorRasterMain, 0.7f, 0.7f, 0.7f},
        {"raster sub", aiGlColorRasterSub, 0.8f, 0.8f, 0.8f},
        {"contrast of white", [] { aiGlColorContrastGrey(1.0f, 1.0f, 1.0f); }, 0.2f, 0.2f, 0.2f},
        {"contrast at 1.5", [] { aiGlColorContrastGrey(0.5f, 0.5f, 0.5f); }, 0.8f, 0.8f, 0.8f},
        {"contrast of blue", [] { aiGlColorContrastGrey(0.0f, 0.0f, 1.0f); }, 0.8f, 0.8f, 0.8f},
    };
    for (const ColourCase& c : colours) {
        glColor3f(0.5f, 0.5f, 0.5f);
        c.set();
        GLfloat v[4] = {-1, -1, -1, -1};
        glGetFloatv(GL_CURRENT_COLOR, v);
        EXPECT_NEAR(v[0], c.r, 1e-6) << c.name;
        EXPECT_NEAR(v[1], c.g, 1e-6) << c.name;
        EXPECT_NEAR(v[2], c.b, 1e-6) << c.name;
    }

    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    aiGlClearWhite();
    GLfloat clear[4] = {0, 0, 0, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 1.0f);
    EXPECT_EQ(clear[1], 1.0f);
    EXPECT_EQ(clear[2], 1.0f);
    EXPECT_EQ(clear[3], 0.0f);

    const int stipples[][2] = {{1, 0xFFC0}, {2, 0xF0F0}, {3, 0xFF18}, {4, 0xFAFA}, {0, 0x0707}, {-1, 0x0707}};
    for (const auto& s : stipples) {
        glLineStipple(3, 0x1234);
        aiGlSetLineStipple(s[0]);
        GLint pattern = 0, factor = 0;
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
        EXPECT_EQ(pattern, s[1]) << s[0];
        EXPECT_EQ(factor, 1) << s[0];
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    context.reset();
    frame->Destroy();
    guiTest::flushEvents();
}

} // namespace
