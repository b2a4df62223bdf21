// Seeded random points and orthonormal systems for the property tests of the arithmetic and the fits.
#ifndef LUMVAR_MODEL_TESTS_CP_TESTSYSTEMS_H
#define LUMVAR_MODEL_TESTS_CP_TESTSYSTEMS_H

#include "model/cp_system3d.h"

#include <gtest/gtest.h>

#include <random>

// Three separate statements fix the order of the draws; as constructor arguments their order would
// be up to the compiler, and one seed could give different points.
inline AiPoint3D randomPoint(std::mt19937& rng, double extent) {
    std::uniform_real_distribution<double> d(-extent, extent);
    double x = d(rng);
    double y = d(rng);
    double z = d(rng);
    return AiPoint3D(x, y, z);
}

inline AiPoint3D randomUnit(std::mt19937& rng) {
    for (;;) {
        // Short vectors are drawn again, so the division by the length stays well conditioned.
        AiPoint3D v = randomPoint(rng, 1.0);
        if (cpVecLength(v) > 0.2) {
            cpVecNormalize(v);
            return v;
        }
    }
}

inline CPLocSystem3D randomSystem(std::mt19937& rng, double extent = 100.0) {
    CPLocSystem3D s;
    s.origin = randomPoint(rng, extent);
    s.dirY = randomUnit(rng);
    AiPoint3D other = randomUnit(rng);
    // Taking away the part along dirY leaves a perpendicular: dirY (0,1,0) and other (0.6,0.8,0)
    // give (0.6,0,0), normalized to (1,0,0). A nearly parallel pair leaves too little and is drawn
    // again below.
    AiPoint3D z = cpVecSub(other, s.dirY * cpVecDot(other, s.dirY));
    while (cpVecLength(z) < 0.2) {
        other = randomUnit(rng);
        z = cpVecSub(other, s.dirY * cpVecDot(other, s.dirY));
    }
    cpVecNormalize(z);
    s.dirZ = z;
    return s;
}

inline void expectPointNear(const AiPoint3D& a, const AiPoint3D& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

inline void expectSystemNear(const CPLocSystem3D& a, const CPLocSystem3D& b, double tol) {
    expectPointNear(a.origin, b.origin, tol);
    expectPointNear(a.dirY, b.dirY, tol);
    expectPointNear(a.dirZ, b.dirZ, tol);
}

#endif
