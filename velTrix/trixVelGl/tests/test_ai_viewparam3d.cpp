/*
 * Checks the 3D camera: how it moves and turns, the standard views, the animated change between
 * two views, its XML in two forms, and the test of whether a stored view can be drawn. A camera
 * carries a centre, lengths, light angles and three direction vectors, and most tests come back to
 * the rule that these vectors form a right-handed orthonormal frame. Views that can be remembered
 * or used as animation targets are a smaller type, copied into and out of the camera. An animation
 * needs its start saved and its target set before any step is computed. The XML tests go from a
 * filled camera to text and back.
 */
#include "ai_viewparam3d.h"

#include "diadata_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using diaTest::firstElement;
using diaTest::writeXml;

// Takes ownership of the tree the shared helper returns, so a failing assertion doesn't leak it.
std::unique_ptr<AIXmlDomTag> parseXml(const std::string& text) {
    return std::unique_ptr<AIXmlDomTag>(diaTest::parseXml(text));
}

// Compares each coordinate separately. The default tolerance suits pure arithmetic; values that
// went through XML text need a wider one.
void expectVec(const AiPoint3D& a, const AiPoint3D& b, double tol = 1e-12) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Unit, orthogonal and direction 1 x direction 2 = direction 0.
void expectOrthonormal(const AiViewParam3D& cam, const char* what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(aiVecLength(cam.camViewDir[i]), 1.0, 1e-12);
    EXPECT_NEAR(aiVecDot(cam.camViewDir[0], cam.camViewDir[1]), 0.0, 1e-12);
    EXPECT_NEAR(aiVecDot(cam.camViewDir[1], cam.camViewDir[2]), 0.0, 1e-12);
    // This also covers the pair 0 and 2, which has no dot product of its own: a cross product is
    // perpendicular to both its factors.
    expectVec(aiVecCross(cam.camViewDir[1], cam.camViewDir[2]), cam.camViewDir[0]);
}

// A camera whose values differ from the defaults, so that a value lost in saving or reading shows
// up. Views 0 and 2 are named and view 1 stays empty, which leaves a gap for the reader to close.
// The name with & and < needs escaping in the XML text.
AiViewParam3D writtenCamera() {
    AiViewParam3D cam;
    cam.cenPos.set(1.25, -2.5, 3.0);
    cam.glTransLength = 42.5;
    cam.zNearFar = 7.0;
    cam.lightAlfDeg = 12.0;
    cam.lightBetDeg = -8.0;
    cam.rotate(0.3, -0.2);
    cam.memView[0].name = "Top";
    cam.memView[0].glTransLength = 3.0;
    cam.memView[0].cenPos.set(1, 2, 3);
    aiSetStandardView(cam.memView[0], 4);
    cam.memView[2].name = "Side & <back>";
    aiSetStandardView(cam.memView[2], 5);
    return cam;
}

} // namespace

// Direction 0 points towards the viewer, 1 to the right and 2 up. The other tests rely on this
// start position and on the default lengths.
TEST(AiViewParam3D, NewCameraLooksDownZWithXRightAndYUp) {
    AiViewParam3D cam;
    expectVec(cam.camViewDir[0], AiPoint3D(0, 0, 1));
    expectVec(cam.camViewDir[1], AiPoint3D(1, 0, 0));
    expectVec(cam.camViewDir[2], AiPoint3D(0, 1, 0));
    // World Z, X, Y in (right, up, towards viewer).
    expectVec(cam.worldAxisInView[0], AiPoint3D(0, 0, 1));
    expectVec(cam.worldAxisInView[1], AiPoint3D(1, 0, 0));
    expectVec(cam.worldAxisInView[2], AiPoint3D(0, 1, 0));
    EXPECT_EQ(cam.glTransLength, 1.0);
    EXPECT_EQ(cam.zNearFar, 10.0);
    EXPECT_EQ(cam.lightAlfDeg, 30.0);
    EXPECT_EQ(cam.lightBetDeg, 30.0);
    EXPECT_TRUE(cam.memView[7].name.isEmpty());
    // A new remembered view has length 0, unlike the camera's 1.0. Tests that build a view by hand
    // therefore set its length themselves.
    EXPECT_EQ(cam.memView[7].glTransLength, 0.0);
    EXPECT_EQ(cam.memView[7].zNearFar, 1.0);
}

TEST(AiViewParam3D, NavigationMovesCentreAndKeepsTheFrame) {
    AiViewParam3D cam;
    // Panning moves the centre along the right and up directions, here world X and Y, giving (2,
    // 3, 0).
    cam.pan(2.0, 3.0);
    expectVec(cam.cenPos, AiPoint3D(2, 3, 0));
    // A positive distance goes away from the viewer, against direction 0, so z becomes -1.5.
    cam.moveAlongView(1.5);
    expectVec(cam.cenPos, AiPoint3D(2, 3, -1.5));

    cam.rotate(kAiPi / 2, 0.0); // direction 0 turns onto direction 1
    expectVec(cam.camViewDir[0], AiPoint3D(1, 0, 0));
    expectVec(cam.camViewDir[1], AiPoint3D(0, 0, -1));
    expectOrthonormal(cam, "rotate");
    cam.rotate(0.4, 1.1);
    cam.roll(-0.7);
    expectOrthonormal(cam, "rotate and roll");
    // Turns don't commute, so they are undone in reverse: the roll first, then the second angle of
    // rotate, then its first angle, and the quarter turn last.
    cam.roll(0.7);
    cam.rotate(0.0, -1.1);
    cam.rotate(-0.4, 0.0);
    cam.rotate(-kAiPi / 2, 0.0);
    expectVec(cam.camViewDir[0], AiPoint3D(0, 0, 1));
    expectVec(cam.camViewDir[2], AiPoint3D(0, 1, 0));
}

// Lists for each type the direction that should point to the viewer. The numbers 13 and -1 are the
// unknown ones and expect the same as type 0. Centre and length are set beforehand to show that
// choosing a standard view touches neither.
TEST(AiViewParam3D, StandardViewsAreRightHandedAndUnknownTypesGiveView0) {
    const struct {
        int type;
        AiPoint3D towardsViewer;
    } cases[] = {
        {0, AiPoint3D(0, 0, 1)},  {1, AiPoint3D(0, -1, 0)}, {2, AiPoint3D(1, 0, 0)},   {3, AiPoint3D(0, 0, -1)},
        {4, AiPoint3D(0, 1, 0)},  {5, AiPoint3D(-1, 0, 0)}, {6, AiPoint3D(0, 0, -1)},  {7, AiPoint3D(0, -1, 0)},
        {8, AiPoint3D(-1, 0, 0)}, {9, AiPoint3D(0, 0, 1)},  {10, AiPoint3D(0, -1, 0)}, {11, AiPoint3D(1, 0, 0)},
        {12, AiPoint3D(0, 0, 1)}, {13, AiPoint3D(0, 0, 1)}, {-1, AiPoint3D(0, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        AiPanShotView3D view;
        view.cenPos.set(5, 6, 7);
        view.glTransLength = 9.0;
        aiSetStandardView(view, c.type);
        expectVec(view.camViewDir[0], c.towardsViewer);
        expectVec(view.cenPos, AiPoint3D(5, 6, 7));
        EXPECT_EQ(view.glTransLength, 9.0);
    }
}

// Checks the start, the middle and the end of one animation. Halfway, the values lie exactly
// between both ends: length 2 and 6 give 4, depth 4 and 8 give 6, and the centre is (5, 10, 15).
TEST(AiCameraInterpolate, RaisedCosineFromStartToTarget) {
    AiViewParam3D cam;
    cam.glTransLength = 2.0;
    cam.zNearFar = 4.0;
    // Saved only after length and depth have their values, since this snapshot is what step 0 must
    // reproduce.
    cam.saveAnimationStart();
    AiPanShotView3D target;
    target.cenPos.set(10, 20, 30);
    target.glTransLength = 6.0;
    target.zNearFar = 8.0;
    aiSetStandardView(target, 1);
    target.name = "target";
    cam.setAnimationTarget(target);
    EXPECT_TRUE(cam.animTarget.name == "target");

    aiCameraInterpolate(cam, 0);
    expectVec(cam.cenPos, AiPoint3D(0, 0, 0));
    EXPECT_NEAR(cam.glTransLength, 2.0, 1e-12);
    expectVec(cam.camViewDir[0], AiPoint3D(0, 0, 1));

    aiCameraInterpolate(cam, 50);
    expectVec(cam.cenPos, AiPoint3D(5, 10, 15));
    EXPECT_NEAR(cam.glTransLength, 4.0, 1e-12);
    EXPECT_NEAR(cam.zNearFar, 6.0, 1e-12);
    expectOrthonormal(cam, "step 50");

    aiCameraInterpolate(cam, 100);
    expectVec(cam.cenPos, AiPoint3D(10, 20, 30));
    EXPECT_NEAR(cam.glTransLength, 6.0, 1e-12);
    expectVec(cam.camViewDir[0], AiPoint3D(0, -1, 0));
    expectVec(cam.camViewDir[2], AiPoint3D(0, 0, 1));
    expectVec(cam.worldAxisInView[0], AiPoint3D(0, 1, 0)); // world Z is up on screen
}

// Half turns about each camera axis (and two plain turns): opposite directions blend to nothing at step 50 unless
// the blend passes through a perpendicular direction.
TEST(AiCameraInterpolate, HalfTurnsStayOrthonormalAtEveryStep) {
    // Which directions the target reverses; 'none' turns to another standard view instead.
    const struct {
        const char* name;
        int startType;
        // Each half turn reverses exactly two directions and leaves the axis alone. Reversing one
        // or all three would turn the frame left-handed, which no rotation can reach.
        bool flip[3];
        int targetType;
    } cases[] = {
        {"half turn about the view axis", 0, {false, true, true}, -1},
        {"half turn about the right direction", 1, {true, false, true}, -1},
        {"half turn about the up direction", 2, {true, true, false}, -1},
        {"half turn about up from view 5", 5, {true, true, false}, -1},
        {"quarter turn XZ to YZ", 1, {false, false, false}, 2},
        {"view 0 to view 6", 0, {false, false, false}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AiViewParam3D cam;
        AiPanShotView3D start;
        aiSetStandardView(start, c.startType);
        start.glTransLength = 1.0;
        cam.setFromPanShot(start);
        // Has to follow setFromPanShot; saved earlier, the start would still be the default
        // camera.
        cam.saveAnimationStart();
        // Starts as a copy, so centre and length stay equal and only the directions change.
        AiPanShotView3D target = start;
        if (c.targetType >= 0)
            aiSetStandardView(target, c.targetType);
        for (int i = 0; i < 3; ++i)
            if (c.flip[i])
                target.camViewDir[i] = target.camViewDir[i] * -1.0;
        cam.setAnimationTarget(target);
        // Runs up to and including the last step, so the camera is left at the end of the
        // animation for the comparison after the loop.
        for (int step = 0; step <= kAiCameraAnimSteps; ++step) {
            aiCameraInterpolate(cam, step);
            expectOrthonormal(cam, ("step " + std::to_string(step)).c_str());
        }
        for (int i = 0; i < 3; ++i)
            expectVec(cam.camViewDir[i], target.camViewDir[i]);
    }
    // The exact half turn about the up direction keeps up at step 50.
    AiViewParam3D cam;
    // A new camera has its view direction at (0, 0, 1) and right at (1, 0, 0). The target reverses
    // both, so their plain average at step 50 is zero, while up is the same at both ends and has
    // to stay.
    cam.saveAnimationStart();
    AiPanShotView3D target;
    target.glTransLength = 1.0;
    target.camViewDir[0].set(0, 0, -1);
    target.camViewDir[1].set(-1, 0, 0);
    target.camViewDir[2].set(0, 1, 0);
    cam.setAnimationTarget(target);
    aiCameraInterpolate(cam, 50);
    expectOrthonormal(cam, "half turn at step 50");
    expectVec(cam.camViewDir[2], AiPoint3D(0, 1, 0));
}

// Writes a camera, parses the text, reads it into a new camera and writes that again. Both the
// values and the final text must agree, in each of the two forms.
TEST(AiViewParam3DXml, BothFormsWriteReadWriteTheSameBytes) {
    for (int form : {AiViewParamXml_LumVar, AiViewParamXml_HastRove}) {
        SCOPED_TRACE(form);
        const AiViewParam3D cam = writtenCamera();
        AIXmlDomTag root;
        cam.saveToXml(root.addChildTag("MainPPGL", nullptr), form);
        const std::string first = writeXml(&root);

        std::unique_ptr<AIXmlDomTag> doc = parseXml(first);
        ASSERT_TRUE(doc);
        AiViewParam3D read;
        read.openFromXml(firstElement(doc.get()), form);
        // Numbers are written with six decimals, so computed directions come back only to about
        // 1e-6. Values such as 42.5 fit exactly and are compared without tolerance below.
        expectVec(read.cenPos, cam.cenPos, 1e-6);
        for (int i = 0; i < 3; ++i)
            expectVec(read.camViewDir[i], cam.camViewDir[i], 1e-6);
        EXPECT_EQ(read.glTransLength, 42.5);
        EXPECT_EQ(read.zNearFar, 7.0);
        EXPECT_EQ(read.lightAlfDeg, 12.0);
        EXPECT_EQ(read.lightBetDeg, -8.0);
        // Named views are packed to the front.
        EXPECT_TRUE(read.memView[0].name == "Top");
        // This view was stored from slot 2 and moves up to slot 1, because slot 1 had no name.
        EXPECT_TRUE(read.memView[1].name == "Side & <back>");
        EXPECT_TRUE(read.memView[2].name.isEmpty());
        EXPECT_EQ(read.memView[0].glTransLength, 3.0);
        expectVec(read.memView[1].camViewDir[0], AiPoint3D(-1, 0, 0));
        // After reading, the world axes in the view must fit the directions just read: world Z is
        // projected onto right, up and towards the viewer, in that order.
        expectVec(read.worldAxisInView[0], AiPoint3D(aiVecDot(AiPoint3D(0, 0, 1), read.camViewDir[1]),
                                                     aiVecDot(AiPoint3D(0, 0, 1), read.camViewDir[2]),
                                                     aiVecDot(AiPoint3D(0, 0, 1), read.camViewDir[0])));

        AIXmlDomTag again;
        read.saveToXml(again.addChildTag("MainPPGL", nullptr), form);
        // Equal bytes show that the gap in the slots leaves no trace in the text and that rounding
        // doesn't drift on a second pass.
        EXPECT_EQ(writeXml(&again), first);
    }
}

// The first form puts the values into an AiViewParam3D element below the given tag. The second
// writes them as attributes of the tag itself and uses another element name for the remembered
// views.
TEST(AiViewParam3DXml, FormsDifferOnlyInWhereTheyWrite) {
    const AiViewParam3D cam = writtenCamera();
    AIXmlDomTag lumVar, hastRove;
    // Called without a form on purpose: the default is the AiViewParamXml_LumVar form.
    cam.saveToXml(lumVar.addChildTag("CYPPGL", nullptr));
    cam.saveToXml(hastRove.addChildTag("CYPPGL", nullptr), AiViewParamXml_HastRove);
    const std::string a = writeXml(&lumVar);
    const std::string b = writeXml(&hastRove);
    EXPECT_NE(a.find("<AiViewParam3D glTransLength='42.500000' zNearFar='7.000000'>"), std::string::npos) << a;
    EXPECT_NE(a.find("<AiPanShotView3D Name='Top'"), std::string::npos) << a;
    EXPECT_EQ(b.find("AiViewParam3D"), std::string::npos) << b;
    EXPECT_NE(b.find("<CYPPGL glTransLength='42.500000' zNearFar='7.000000'>"), std::string::npos) << b;
    EXPECT_NE(b.find("<AiGCPanShotView3D Name='Top'"), std::string::npos) << b;
    EXPECT_EQ(b.find("<AiPanShotView3D"), std::string::npos) << b;
}

// What the XML doesn't mention keeps its value in the camera. The remembered views are the
// exception: once their list is present, it replaces all slots, even if it is empty.
TEST(AiViewParam3DXml, MissingValuesKeepTheCameraAndSlotsFillInOrder) {
    // No element: nothing changes.
    AiViewParam3D cam = writtenCamera();
    AIXmlDomTag parent;
    // A tag without the camera element and a null tag both leave the camera as it was.
    cam.openFromXml(&parent);
    cam.openFromXml(nullptr);
    EXPECT_TRUE(cam.memView[2].name == "Side & <back>");
    EXPECT_EQ(cam.glTransLength, 42.5);

    const struct {
        int shots;
        int named;
    } cases[] = {{10, 8}, {3, 3}, {0, 0}};
    // Ten stored views fill the eight slots and the last two are dropped. Three leave slots 3 to 7
    // empty, and none empties them all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shots);
        std::string text = "<P><AiViewParam3D zNearFar='3'><AllMemPanShot>";
        for (int i = 0; i < c.shots; ++i)
            text +=
                "<AiPanShotView3D Name='v" + std::to_string(i) + "' glTransLength='" + std::to_string(i + 1) + "'/>";
        text += "</AllMemPanShot></AiViewParam3D></P>";
        std::unique_ptr<AIXmlDomTag> doc = parseXml(text);
        ASSERT_TRUE(doc);
        // Starts from a filled camera, so that old names such as "Top" would show up if the reader
        // left unused slots alone.
        AiViewParam3D read = writtenCamera();
        read.openFromXml(firstElement(doc.get()));
        EXPECT_EQ(read.zNearFar, 3.0);
        EXPECT_EQ(read.glTransLength, 42.5); // absent: kept
        for (int i = 0; i < kAiMemViewCount; ++i) {
            if (i < c.named) {
                EXPECT_TRUE(read.memView[i].name == ("v" + std::to_string(i)).c_str());
                EXPECT_EQ(read.memView[i].glTransLength, i + 1.0);
            } else {
                EXPECT_TRUE(read.memView[i].name.isEmpty()) << i;
            }
        }
    }
}

// A missing number is tolerated, but one that is present and can't be parsed makes the reader
// throw.
TEST(AiViewParam3DXml, ANumberThatIsNoNumberThrows) {
    std::unique_ptr<AIXmlDomTag> doc = parseXml("<P><AiViewParam3D glTransLength='wide'/></P>");
    ASSERT_TRUE(doc);
    AiViewParam3D cam;
    EXPECT_THROW(cam.openFromXml(firstElement(doc.get())), AIStringException);
}

// A camera that reads may still be one no view can draw: the reader keeps it as stored, and the project's reader
// asks aiCameraDrawable whether to fit the view instead.
TEST(AiCameraDrawable, FiniteCamerasWithinTheZoomRangeOnly) {
    // A row changes one aspect of a drawable view and names the complaint expected for it.
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*change)(AiPanShotView3D&);
        const char* why; // null: drawable
    };
    // Directions needn't be unit length: one scaled by 3 still passes. They must span space,
    // though, so a zero vector or two equal ones are refused. The centre may lie well beyond 1e9,
    // as 5e9 passes, but 1e15 is too far. Length and depth are refused both when huge and when
    // close to zero, though all those numbers are finite.
    const Case cases[] = {
        {"as new", [](AiPanShotView3D&) {}, nullptr},
        {"length at the zoom's ends", [](AiPanShotView3D& v) { v.glTransLength = kAiMaxTransLength; }, nullptr},
        {"centre at 1e9 m", [](AiPanShotView3D& v) { v.cenPos.set(-1e9, 1e9, 0.0); }, nullptr},
        {"centre panned out past 1e9 m", [](AiPanShotView3D& v) { v.cenPos.set(0.0, -5e9, 0.0); }, nullptr},
        {"directions not unit", [](AiPanShotView3D& v) { v.camViewDir[1] = v.camViewDir[1] * 3.0; }, nullptr},
        {"length 1.7e308", [](AiPanShotView3D& v) { v.glTransLength = 1.7e308; }, "its length"},
        {"length 1e-310", [](AiPanShotView3D& v) { v.glTransLength = 1e-310; }, "its length"},
        {"length 0", [](AiPanShotView3D& v) { v.glTransLength = 0.0; }, "its length"},
        {"length NaN", [](AiPanShotView3D& v) { v.glTransLength = std::nan(""); }, "its length"},
        {"centre 1.7e308", [](AiPanShotView3D& v) { v.cenPos.x = 1.7e308; }, "its centre"},
        {"centre 1e15", [](AiPanShotView3D& v) { v.cenPos.z = -1e15; }, "its centre"},
        {"centre past the widest view", [](AiPanShotView3D& v) { v.cenPos.x = 2 * kAiMaxCameraCentre; }, "its centre"},
        {"centre infinite", [](AiPanShotView3D& v) { v.cenPos.y = HUGE_VAL; }, "its centre"},
        {"direction 1.7e308", [](AiPanShotView3D& v) { v.camViewDir[0].set(1.7e308, 1.7e308, 0.0); }, "its directions"},
        {"direction zero", [](AiPanShotView3D& v) { v.camViewDir[2].set(0.0, 0.0, 0.0); }, "its directions"},
        {"directions in a plane", [](AiPanShotView3D& v) { v.camViewDir[2] = v.camViewDir[1]; }, "its directions"},
        {"depth 0", [](AiPanShotView3D& v) { v.zNearFar = 0.0; }, "its depth"},
        {"depth 1e-300", [](AiPanShotView3D& v) { v.zNearFar = 1e-300; }, "its depth"},
        {"depth 1.7e308", [](AiPanShotView3D& v) { v.zNearFar = 1.7e308; }, "its depth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AiPanShotView3D view;
        // Fills the view from a new camera, since a view built on its own has length 0 and would
        // be refused in every row.
        AiViewParam3D().toPanShot(view);
        c.change(view);
        AIString why;
        EXPECT_EQ(aiCameraDrawable(view, &why), c.why == nullptr);
        if (c.why) {
            // The reason is compared only for refused views; for drawable ones nothing is expected
            // of it.
            EXPECT_STREQ(why.text(), c.why);
        }
    }
}

// The camera's reader takes any finite number: 1.7e308 as a centre is the project reader's to replace, not a
// reason to refuse the file.
TEST(AiViewParam3DXml, CameraBeyondTheCoordinateLimitReadsAsStored) {
    // 1.7e308 is just below the largest double, so it parses as a finite number. The same values
    // are refused as length and centre by aiCameraDrawable, which shows that reading and judging
    // are separate steps.
    std::unique_ptr<AIXmlDomTag> doc = parseXml("<P><AiViewParam3D glTransLength='1.7e308'>"
                                                "<AiCenPos3D x='1.7e308' y='0' z='-1.7e308'/></AiViewParam3D></P>");
    ASSERT_TRUE(doc);
    AiViewParam3D cam;
    cam.openFromXml(firstElement(doc.get()));
    // Exact comparison: the reader must neither clamp nor round what it finds.
    EXPECT_EQ(cam.glTransLength, 1.7e308);
    EXPECT_EQ(cam.cenPos.x, 1.7e308);
    EXPECT_EQ(cam.cenPos.z, -1.7e308);
}
