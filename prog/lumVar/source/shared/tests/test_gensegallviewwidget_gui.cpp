/*
 * Checks the panel around the sketch view: which error displays a list of parts gets, which
 * controls are built for it, and what the controls do to the picture. The choice of displays is
 * tested by itself through genSegDisplayChoice. The other tests build a Panel in a real frame,
 * look up its controls by name and compare them with the modes, switches and factors of the view.
 * The last test clicks boxes and moves a slider, then counts pixels of the rendered frame, which
 * covers the path from a control to the drawing.
 */
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/cp_system3d.h"
#include "shared/gensegallviewwidget.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <cstring>
#include <vector>

namespace {

// A part with one control point at `at` that casting moved by `move`; with an outline when asked.
CYGenSegData partAt(const char* name, int type, const AiPoint3D& at, const AiPoint3D& move, bool outline) {
    // The systems are left at their defaults; the test that needs a moved mould sets them
    // afterwards.
    CYGenSegData part;
    part.m_type = type;
    part.m_name = name;
    CYGenSegCp cp;
    cp.m_name = name;
    cp.m_pre = at;
    cp.m_post = at + move;
    cyAppendGenSegCp(part, cp);
    if (outline) {
        CYSegOutline o;
        CYOutlineLine line;
        // One default leg is enough, as the tests depend on the presence of an outline, not on its
        // shape.
        line.append(CYOutlineLeg());
        o.m_lines.append(line);
        cyAppendSegOutline(part, o);
    }
    return part;
}

// The elements of an initializer_list are const, so the list is filled with copies of them.
TTAiList<CYGenSegData> listOf(std::initializer_list<CYGenSegData> parts) {
    TTAiList<CYGenSegData> list;
    for (const CYGenSegData& p : parts)
        list.append(p);
    return list;
}

struct Panel {
    explicit Panel(const TTAiList<CYGenSegData>& parts, int movement = GenSegMovement_MouldMove) {
        frame =
            new wxFrame(guiTest::hostFrame(), wxID_ANY, "Casting Information Sketch", wxPoint(0, 0), wxSize(700, 420));
        panel = new GenSegAllViewWidget(frame, parts, movement);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        frame->SetSizer(sizer);
        // As its dialog does, the frame keeps the panel's least size.
        wxSize room = frame->GetClientSize();
        // IncTo raises width and height separately, so a room that is wide enough keeps its width
        // when it is too low.
        room.IncTo(sizer->GetMinSize());
        frame->SetClientSize(room);
        frame->Show();
        frame->Layout();
        guiTest::flushEvents();
    }
    ~Panel() {
        // The frame is deleted from the event loop, not in Destroy itself; the flush completes
        // this before the next Panel is built.
        frame->Destroy();
        guiTest::flushEvents();
    }
    // The drawn frame: pixels that are not background, and the centre of the red ones.
    struct Picture {
        int drawn = 0;
        int red = 0;
        // Sums while render counts, means afterwards. redY counts from the bottom, as OpenGL does,
        // which makes no difference to the distance between two pictures.
        double redX = 0, redY = 0;
    };
    Picture render() {
        GenSegAllGlWidget* view = panel->view();
        // The same standard view is set before each picture, so that the counts and centres of two
        // pictures can be compared.
        view->standardView(-2);
        EXPECT_TRUE(view->renderFrame());
        const wxSize size = view->GetClientSize();
        std::vector<unsigned char> rgb(static_cast<size_t>(size.x) * size.y * 3);
        // The loop below expects rows without padding. With the default alignment of 4, a row of
        // 333 pixels would take 1000 bytes instead of 999, so the colours would slip by a byte per
        // row and the buffer would be too small.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        const unsigned char* back = rgb.data(); // the corner shows the background
        Picture p;
        for (int i = 0; i < size.x * size.y; ++i) {
            const unsigned char* px = &rgb[static_cast<size_t>(i) * 3];
            if (std::memcmp(px, back, 3) != 0)
                ++p.drawn;
            if (px[0] > 240 && px[1] < 20 && px[2] < 20) {
                ++p.red;
                // The index runs along the rows from the bottom: at a width of 500, i = 1003 is
                // column 3 of row 2.
                p.redX += i % size.x;
                p.redY += i / size.x;
            }
        }
        // Without red pixels the centre stays at 0, 0 and means nothing, so a test checks the red
        // count before it uses the centre.
        if (p.red) {
            p.redX /= p.red;
            p.redY /= p.red;
        }
        return p;
    }
    // Looks up by control name, which stays the same while the label changes: the box "AsCast" may
    // read "JointErr". Null means that the panel has no such box, which several tests expect.
    AiCheckCtrl* check(const char* name) const { return panel->findCheckCtrl(name); }
    wxFrame* frame;
    GenSegAllViewWidget* panel;
};

const AiPoint3D kOrigin(0, 0, 0);

} // namespace

TEST(GenSegDisplayChoice, TheErrorsOfThePartsType) {
    const struct {
        std::vector<int> types;
        const char* label0;
        const char* label1; // null: one display
        // The kind of a display is what the view gets as its mode, such as 1 for "JointErr" and 2
        // for "SetErr". Where there is one display, the second kind must be 0.
        int kind0, kind1;
    } cases[] = {
        {{}, "AsCast", nullptr, 0, 0},
        {{CYGenSegType_Mould, CYGenSegType_CastDown}, "AsCast", nullptr, 0, 0},
        {{CYGenSegType_CastUp}, "JointErr", "SetErr", 1, 2},
        {{CYGenSegType_CastDown}, "JointErr", "SetErr", 1, 2},
        {{CYGenSegType_GlobPts}, "SettingErr", nullptr, 2, 0},
        {{CYGenSegType_SecBH}, "SurvDisc", "RigBd", 3, 4},
        {{CYGenSegType_Mould}, "SurvDisc", "RigBd", 3, 4},
        {{CYGenSegType_Conj}, "SurvDisc", "RigBd", 3, 4},
        {{CYGenSegType_Empty}, "AsCast", "RigBd", 0, 0},
    };
    // The cases without a part and with two parts both give the as-cast display, even though the
    // two types would each choose something else alone.
    for (const auto& c : cases) {
        TTAiList<CYGenSegData> parts;
        for (int type : c.types)
            parts.append(partAt("P", type, kOrigin, kOrigin, false));
        const GenSegDisplayChoice choice = genSegDisplayChoice(parts);
        SCOPED_TRACE(c.label0);
        EXPECT_STREQ(choice.label[0], c.label0);
        EXPECT_EQ(choice.count, c.label1 ? 2 : 1);
        if (c.label1)
            EXPECT_STREQ(choice.label[1], c.label1);
        EXPECT_EQ(choice.kind[0], c.kind0);
        EXPECT_EQ(choice.kind[1], c.kind1);
    }
}

TEST(GenSegAllViewWidgetGui, ControlsFollowTheParts) {
    {
        // A whole report: one as-cast display, the second switched off, one box per part; no outlines, no "Edges".
        TTAiList<CYGenSegData> report;
        const char* names[] = {"Mould", "SecBH", "Base", "Match", "Conj", "Global"};
        for (const char* name : names)
            report.append(partAt(name, CYGenSegType_CastDown, kOrigin, kOrigin, false));
        Panel p(report);
        EXPECT_EQ(p.panel->displayCount(), 1);
        // An ASSERT, since the next line dereferences the box.
        ASSERT_NE(p.check("AsCast"), nullptr);
        EXPECT_EQ(p.check("AsCast")->GetLabel(), "AsCast");
        EXPECT_EQ(p.check("RigBd"), nullptr);
        EXPECT_EQ(p.panel->findCtrl("InfoSO_ExagRigid"), nullptr);
        EXPECT_EQ(p.panel->view()->switches()[GenSegSwitch_Display1], 0);
        EXPECT_EQ(p.check("Edges"), nullptr);
        for (const char* name : names)
            EXPECT_NE(p.check(name), nullptr) << name;
        AiLogBarCtrl* bar = p.panel->findCtrl("InfoSO_ExagAC")->asLogBarCtrl();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getSlider()->GetToolTipText(), "exaggerated as cast, exaggerated");
        // The bar is logarithmic: position 0 is factor 1, and position 40, used in a later test,
        // is 10000, which makes ten steps to a power of ten.
        EXPECT_EQ(bar->getPosition(), 0) << "the sketch starts unexaggerated";
        EXPECT_DOUBLE_EQ(p.panel->view()->factors()[0], 1.0);
    }
    {
        // One cast-down part with an outline: joint and setting error, two sliders, "Edges", no part column.
        Panel p(listOf({partAt("Match", CYGenSegType_CastDown, kOrigin, kOrigin, true)}));
        EXPECT_EQ(p.check("AsCast")->GetLabel(), "JointErr");
        ASSERT_NE(p.check("RigBd"), nullptr);
        EXPECT_EQ(p.check("RigBd")->GetLabel(), "SetErr");
        EXPECT_NE(p.panel->findCtrl("InfoSO_ExagRigid"), nullptr);
        // These are the kinds that genSegDisplayChoice gives for a single cast-down part, now
        // arrived in the view.
        EXPECT_EQ(p.panel->view()->modes()[0], 1);
        EXPECT_EQ(p.panel->view()->modes()[1], 2);
        EXPECT_NE(p.check("Edges"), nullptr);
        EXPECT_EQ(p.check("Match"), nullptr);
    }
    {
        Panel p(listOf({partAt("Global", CYGenSegType_GlobPts, kOrigin, kOrigin, false)}));
        EXPECT_EQ(p.check("AsCast")->GetLabel(), "SettingErr");
        EXPECT_EQ(p.check("RigBd"), nullptr);
        // The display sits in slot 0 although its mode is 2: the slot says nothing about the mode.
        EXPECT_EQ(p.panel->view()->modes()[0], 2);
    }
}

TEST(GenSegAllViewWidgetGui, MinTorpsReferenceSystemPassesToTheView) {
    CYGenSegData mould = partAt("Mould", CYGenSegType_Mould, kOrigin, kOrigin, false);
    // The mould stands at x = 1 so that the two movements differ: the default MouldMove would give
    // (0, 0.2, 0) here, not (1, 0.2, 0).
    mould.m_sysStPre.origin.set(1, 0, 0);
    mould.m_sysStPost.origin.set(1, 0.2, 0);
    Panel p(listOf({mould}), GenSegMovement_MouldPost);
    EXPECT_LT(cpDistance(p.panel->view()->movementSystem().origin, AiPoint3D(1, 0.2, 0)), 1e-12);
}

TEST(GenSegAllViewWidgetGui, PartBoxesHideTheirPartsAndTheFactorMagnifies) {
    // 0.1 mm of movement, invisible at factor 1, a metre at 10000.
    const AiPoint3D move(1e-4, 1e-4, 1e-4);
    // The two points lie 0.5 m apart on each axis, so they cover different pixels and hiding one
    // lowers the count.
    Panel p(listOf({partAt("A", CYGenSegType_CastDown, AiPoint3D(0, 0, 0), move, false),
                    partAt("B", CYGenSegType_CastDown, AiPoint3D(0.5, 0.5, 0.5), move, false)}));
    // Only the points before casting.
    for (const char* off : {"Sys", "AsCast"})
        guiTest::clickCheckBox(p.check(off));
    // The pointer leads into the view, so the values show that the clicks have reached what the
    // next render uses.
    const int* s = p.panel->view()->switches();
    ASSERT_EQ(s[GenSegSwitch_Systems], 0);
    ASSERT_EQ(s[GenSegSwitch_Display0], 0);
    const int both = p.render().drawn;
    EXPECT_GT(both, 0);
    guiTest::clickCheckBox(p.check("B"));
    EXPECT_EQ(p.panel->view()->parts().last()->item.m_visible, 0);
    const int onlyA = p.render().drawn;
    EXPECT_GT(onlyA, 0);
    EXPECT_LT(onlyA, both);
    guiTest::clickCheckBox(p.check("A"));
    EXPECT_EQ(p.render().drawn, 0) << "nothing of a hidden part is drawn";
    // A comes back while B stays hidden, so the red centre measured below belongs to a single
    // point.
    guiTest::clickCheckBox(p.check("A"));

    // The as-cast display in red: at factor 1 on the point, at 10000 a metre away.
    guiTest::clickCheckBox(p.check("AsCast"));
    // Takes away the points before casting, which leaves the red ones to be measured.
    guiTest::clickCheckBox(p.check("SetOut"));
    const Panel::Picture near = p.render();
    ASSERT_GT(near.red, 0);
    AiLogBarCtrl* bar = p.panel->findCtrl("InfoSO_ExagAC")->asLogBarCtrl();
    // Position 40 is factor 10 to the power of 4, so the 0.0001 m on each axis is drawn as 1 m on
    // each.
    guiTest::moveSlider(bar->getSlider(), 40);
    EXPECT_DOUBLE_EQ(p.panel->view()->factors()[0], 10000.0);
    const Panel::Picture far = p.render();
    ASSERT_GT(far.red, 0);
    // The distance is compared, not one coordinate, so the check does not depend on the direction
    // in which the view shows the movement.
    EXPECT_GT(std::hypot(far.redX - near.redX, far.redY - near.redY), 20.0);

    // A second click switches each box on again, so the screenshot includes these items; B is
    // still hidden in it.
    guiTest::clickCheckBox(p.check("SetOut"));
    guiTest::clickCheckBox(p.check("Sys"));
    p.panel->view()->Refresh(false);
    p.panel->view()->Update();
    guiTest::saveScreenshot(p.frame, "lumvar_sketch_panel.png");
}
