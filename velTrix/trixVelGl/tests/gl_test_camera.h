// Turns a 3D view's camera to look from a direction (from the scene towards the camera), the world's z as far up on
// the screen as it can be.
#ifndef VELTRIX_TRIXVELGL_TESTS_GL_TEST_CAMERA_H
#define VELTRIX_TRIXVELGL_TESTS_GL_TEST_CAMERA_H

#include "ai_glpoints.h"
#include "ai_viewparam3d.h"

inline void glTestLookFrom(AiViewParam3D& camera, AiPoint3D toCamera) {
    AiPoint3D up(0, 0, 1);
    aiNormalize3D(toCamera);
    up -= toCamera * toCamera.z;
    aiNormalize3D(up);
    camera.camViewDir[0] = toCamera;
    camera.camViewDir[1].setCross(up, toCamera);
    camera.camViewDir[2] = up;
}

#endif
