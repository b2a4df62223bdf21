// The view records' defaults and copies, the plan-to-view mapping and the frame interface of the canvases.
#include "model/ai_viewparam.h"

#include <gtest/gtest.h>

#include <string>

TEST(AiViewRecords, Defaults) {
    const AiEpsParam2D eps;
    // Fields and expected values are matched by position, and a failure prints only the index: 10,
    // for example, is m_subStepsX with 5. A new field has to go into both arrays at the same
    // place, and the loop bound has to grow with them.
    const int epsInts[] = {eps.m_showFrame,      eps.m_markExport,     eps.m_orientation,  eps.m_paperSize,
                           eps.m_showRasterX,    eps.m_showRasterY,    eps.m_showTextValX, eps.m_showTextValY,
                           eps.m_showSubRasterX, eps.m_showSubRasterY, eps.m_subStepsX,    eps.m_subStepsY,
                           eps.m_mainLineType,   eps.m_subLineType};
    const int epsIntsExpected[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 5, 5, 0, 4};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(epsInts[i], epsIntsExpected[i]) << i;
    const double epsDoubles[] = {eps.m_origX,         eps.m_origY,         eps.m_sizeX,        eps.m_stepSizeX,
                                 eps.m_stepSizeY,     eps.m_mainLineWidth, eps.m_subLineWidth, eps.m_mainColour[0],
                                 eps.m_mainColour[2], eps.m_subColour[0],  eps.m_subColour[2]};
    const double epsDoublesExpected[] = {0, 0, 100, 0.1, 0.1, 1, 0.5, 0.5, 0.5, 0.8, 0.8};
    for (int i = 0; i < 11; ++i)
        EXPECT_DOUBLE_EQ(epsDoubles[i], epsDoublesExpected[i]) << i;
    EXPECT_STREQ(eps.m_fileName.text(), "unnamed.eps");
    EXPECT_TRUE(eps.m_header.isEmpty());
    EXPECT_TRUE(eps.m_headerLines[3].isEmpty());
    EXPECT_TRUE(eps.m_projKey.isEmpty());

    const Perspect2D view;
    EXPECT_EQ(view.m_cenX, 0.0);
    EXPECT_EQ(view.m_cenY, 0.0);
    EXPECT_EQ(view.m_transLength, 4.0);
    // The scale is the reciprocal of m_transLength: 1 / 4 = 0.25. Both are stored, so their
    // defaults must agree.
    EXPECT_EQ(view.m_scale, 0.25);
    EXPECT_STREQ(view.m_nameX.text(), "X");
    EXPECT_STREQ(view.m_nameY.text(), "Y");
    EXPECT_EQ(view.m_stepByAuto, 1);
    EXPECT_EQ(view.m_subStepsY, 5);
    EXPECT_EQ(view.m_stepSizeY, 0.1);
    EXPECT_EQ(view.m_aspectRatX, 1.0);
    EXPECT_EQ(view.m_inverseY, 0);
    EXPECT_EQ(view.m_rasterStepX, 0.0);
    EXPECT_EQ(view.m_rasterMaxY, 0.0);

    const AiViewParam3D cam;
    // The three default directions are unit vectors along z, x and y, in this order.
    EXPECT_EQ(cam.m_dir[0].z, 1.0);
    EXPECT_EQ(cam.m_dir[1].x, 1.0);
    EXPECT_EQ(cam.m_dir[2].y, 1.0);
    EXPECT_EQ(cam.m_transLength, 1.0);
    EXPECT_EQ(cam.m_zNearFar, 10.0);
    EXPECT_EQ(cam.m_lenSysVec, 0.1);
    EXPECT_EQ(cam.m_systemVisible, 1);
    EXPECT_EQ(cam.m_systemLength, 0.2);
    EXPECT_EQ(cam.m_lightAlfDeg, 30.0);
    EXPECT_STREQ(cam.m_nameZ.text(), "Z");
}

// Covers copy constructor and assignment alike. Each copy is compared first and then changed; if a
// text were shared, the change would show in the original.
TEST(AiViewRecords, CopiesAreDeep) {
    Perspect2D view;
    view.m_epsParam.m_header = "Bridge";
    view.m_epsParam.m_headerLines[1] = "line 2";
    view.m_nameX = "East";
    view.m_rasterStepX = 5.0;
    view.m_rasterMaxY = 17.0;
    Perspect2D copy(view);
    Perspect2D assigned;
    assigned = view;
    for (Perspect2D* c : {&copy, &assigned}) {
        EXPECT_STREQ(c->m_epsParam.m_header.text(), "Bridge");
        EXPECT_EQ(c->m_rasterStepX, 5.0);
        EXPECT_EQ(c->m_rasterMaxY, 17.0);
        c->m_epsParam.m_header = "Changed";
        c->m_epsParam.m_headerLines[1] = "other";
        c->m_nameX = "N";
    }
    EXPECT_STREQ(view.m_epsParam.m_header.text(), "Bridge");
    EXPECT_STREQ(view.m_epsParam.m_headerLines[1].text(), "line 2");
    EXPECT_STREQ(view.m_nameX.text(), "East");

    AiViewParam3D cam;
    aiSetStandardView(&cam, AiStandardView_XZ);
    cam.m_nameY = "North";
    AiViewParam3D camCopy;
    camCopy = cam;
    // Copied values must be identical, so the nine axis numbers are compared without a tolerance.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(camCopy.m_axes[i], cam.m_axes[i]) << i;
    camCopy.m_nameY = "Other";
    EXPECT_STREQ(cam.m_nameY.text(), "North");
}

TEST(AiViewRecords, PlanToView) {
    // The second case gives (12 - 10) / 2 = 1 and (18 - 20) / 2 = -1, the third stretches x to 3 *
    // 2 = 6. With m_inverseY the sign of y turns before the centre is subtracted: -3 - 5 = -8, not
    // -(3 - 5) = 2.
    struct Case {
        double cenX, cenY, transLength, aspect;
        int inverseY;
        double x, y, glX, glY;
    } cases[] = {
        {0, 0, 4, 1, 0, 2, 1, 0.5, 0.25},
        {10, 20, 2, 1, 0, 12, 18, 1, -1},
        {0, 0, 1, 2, 0, 3, 0, 6, 0},
        {0, 5, 1, 1, 1, 0, 3, 0, -8},
    };
    for (const Case& c : cases) {
        Perspect2D view;
        view.m_cenX = c.cenX;
        view.m_cenY = c.cenY;
        view.m_transLength = c.transLength;
        view.m_aspectRatX = c.aspect;
        view.m_inverseY = c.inverseY;
        // Needed after m_transLength is set, because the scale is a field of its own and would
        // still belong to the default length of 4.
        view.updateScale();
        EXPECT_DOUBLE_EQ(view.toGlX(c.x), c.glX);
        EXPECT_DOUBLE_EQ(view.toGlY(c.y), c.glY);
    }
}

TEST(AiViewRecords, ViewMasterBaseDoesNothing) {
    struct Recorder : AiViewMaster {
        void refreshCanvas() override { calls += "canvas "; }
        bool rebuildCanvasData() override {
            calls += "rebuild ";
            return true;
        }
        std::string calls;
    };
    // The base can be created itself: its calls have no effect and the two with a result return
    // false, so a frame overrides only what it needs.
    AiViewMaster base;
    base.refreshCanvas();
    base.refreshSelectionWindows();
    base.exportEpsPdf("x.pdf", 0);
    EXPECT_FALSE(base.acceptView());
    EXPECT_FALSE(base.rebuildCanvasData());
    Recorder frame;
    // Calls go through the base type, as from a dialog that knows only the interface. acceptView
    // is not overridden and therefore leaves no entry between "canvas" and "rebuild".
    AiViewMaster& master = frame;
    master.refreshCanvas();
    master.acceptView();
    EXPECT_TRUE(master.rebuildCanvasData());
    EXPECT_EQ(frame.calls, "canvas rebuild ");
}
