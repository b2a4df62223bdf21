/*
 * Runs the GL helpers in a real context on a wxWidgets canvas and reads the results back from GL.
 * The first test compares the current colour, clear colour and line stipple with the expected
 * values after the helpers have set them. The second draws the same texts once through GLUT and
 * once through the batching class, then compares the two pictures pixel by pixel. Both show the
 * frame and make the context current before any GL call, and drop the context before the frame.
 */
#include "ai_glhelpers.h"
#include "ai_glstroketext.h"

#include "gui_harness.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/glcanvas.h>

#include <functional>
#include <memory>
#include <vector>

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
    // The last three inputs have components adding up to 3, 1.5 and 1. The first gets the dark
    // grey and the others the light one, so a sum of exactly 1.5 still counts as dark.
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
        // Starts from a grey that no case expects, so a helper that sets nothing is noticed;
        // otherwise the last case would pass on the 0.8 left by the one before it.
        glColor3f(0.5f, 0.5f, 0.5f);
        c.set();
        GLfloat v[4] = {-1, -1, -1, -1};
        glGetFloatv(GL_CURRENT_COLOR, v);
        EXPECT_NEAR(v[0], c.r, 1e-6) << c.name;
        EXPECT_NEAR(v[1], c.g, 1e-6) << c.name;
        EXPECT_NEAR(v[2], c.b, 1e-6) << c.name;
    }

    // All four components differ from those expected afterwards, including alpha, which the helper
    // sets to 0 and not 1.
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
        // A foreign pattern and a repeat of 3 are set first, so the checks show that the helper
        // sets both the pattern and the repeat of 1.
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
    // Destroying a top-level window is deferred in wxWidgets, so the events are flushed to let it
    // happen before the next test.
    frame->Destroy();
    guiTest::flushEvents();
}

// Texts drawn from the font's lines read once give the pixels the library's own characters give, several texts in one
// draw, under a model view and colour left as the caller had them.
TEST(AiGlHelpersGui, StrokeTextsDrawAsTheLibraryDraws) {
    // The library's fonts need it set up, as every program does when it starts.
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    const int size = 200;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Stroke texts", wxPoint(0, 0), wxSize(size + 20, size + 20));
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    wxGLCanvas* canvas = new wxGLCanvas(frame, attributes, wxID_ANY, wxDefaultPosition, wxSize(size, size));
    frame->Show();
    guiTest::flushEvents();
    std::unique_ptr<wxGLContext> context(new wxGLContext(canvas));
    ASSERT_TRUE(context->IsOK());
    ASSERT_TRUE(canvas->SetCurrent(*context));
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit spans the 200 pixels of the viewport, so at a scale of 0.0009 one font unit is 0.18
    // pixel. The z values of the texts stay within the range of -1 to 1 and are not clipped.
    glOrtho(-0.5, 0.5, -0.5, 0.5, -1.0, 1.0);

    struct Text {
        double x, y, z, scale;
        const char* text;
        bool leadingBlank;
    };
    // The two empty texts cover a label with nothing but a leading blank and one with nothing at
    // all; the batch has to accept both.
    const Text texts[] = {
        {-0.45, 0.35, 0.0, 0.0009, "Seg.12", false},
        {-0.45, 0.15, 0.2, 0.0006, "AbgjQ_1", true},
        {-0.45, -0.05, -0.3, 0.0004, "~!@#$%^&*()[]{}", false},
        {0.1, -0.3, 0.0, 0.0012, "W8", false},
        {0.3, 0.3, 0.0, 0.001, "", true},
        {0.3, 0.1, 0.0, 0.001, "", false},
    };
    // Both drawings start from the same background, matrix and colour, so a difference between the
    // pictures comes from the drawing itself. The picture is read without swapping buffers, from
    // the back buffer that was just drawn.
    auto picture = [&](const std::function<void()>& draw) {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(30, 0, 0, 1); // labels ignore the model view
        glColor3ub(110, 20, 200);
        draw();
        glFinish();
        std::vector<unsigned char> rgb(size * size * 3);
        // The vector holds rows without padding. At 200 pixels a row has 600 bytes and the default
        // alignment of 4 would fit too, but 201 pixels would give 603 bytes padded to 604 and
        // write past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size, size, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };
    const std::vector<unsigned char> library = picture([&] {
        for (const Text& t : texts) {
            // Each glutStrokeCharacter moves the model view on by the character's width, which
            // places the next one; the push and pop keep that advance from reaching the next text.
            // A leading blank therefore shifts the text by one space.
            glPushMatrix();
            glLoadIdentity();
            glTranslated(t.x, t.y, t.z);
            glScaled(t.scale, t.scale, 0.0);
            if (t.leadingBlank)
                glutStrokeCharacter(GLUT_STROKE_ROMAN, ' ');
            for (const char* c = t.text; *c; ++c)
                glutStrokeCharacter(GLUT_STROKE_ROMAN, *c);
            glPopMatrix();
        }
    });
    AiGlStrokeTexts batch;
    GLdouble modelView[16];
    const std::vector<unsigned char> batched = picture([&] {
        // A failed ASSERT leaves this lambda only, so the test would go on with an incomplete
        // picture and an unset modelView.
        for (const Text& t : texts)
            ASSERT_TRUE(batch.add(t.x, t.y, t.z, t.scale, t.text, t.leadingBlank)) << t.text;
        // Counted before draw(), which empties the batch.
        EXPECT_GT(batch.lineCount(), 40u);
        batch.draw();
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    });
    EXPECT_TRUE(batch.empty());
    // Element 1 of the column-major matrix is the sine of the rotation: sin 30° = 0.5.
    EXPECT_NEAR(modelView[1], 0.5, 1e-9); // the rotation is still there
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_NEAR(colour[0], 110 / 255.0, 1e-6);

    size_t inked = 0, differing = 0;
    for (size_t i = 0; i < library.size(); i += 3) {
        // The green byte tells text from background: the text colour has 20 there, the white
        // background 255. The minimum of inked pixels below keeps two blank pictures from passing
        // as equal.
        inked += library[i + 1] != 255;
        differing += library[i] != batched[i] || library[i + 1] != batched[i + 1] || library[i + 2] != batched[i + 2];
    }
    EXPECT_GT(inked, 300u);
    EXPECT_EQ(differing, 0u) << "of " << inked << " inked pixels";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    context.reset();
    frame->Destroy();
    guiTest::flushEvents();
}

} // namespace
