/*
 * Checks chains of points with optional keys: how their arrays are sized and copied, and how a
 * point is interpolated for a key. The interpolation cases mostly fill a chain from a curve with a
 * known formula, so the result can be compared with the curve itself. The parabola must come back
 * to rounding accuracy, while the sine curve leaves an error whose order can be measured. The last
 * test takes the plain lookup as the reference for the sorted one.
 */
#include "model/ai_pointchain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A 2D chain of points on a curve, with the keys as value array.
AiPointChain makeChain(const double* keys, int n, AiPoint2D (*curve)(double)) {
    AiPointChain chain;
    chain.setCount2D(n, true);
    for (int i = 0; i < n; ++i) {
        chain.m_values[i] = keys[i];
        chain.m_points2D[i] = curve(keys[i]);
    }
    return chain;
}

// At most quadratic in both coordinates, so three points with different keys fix it completely. At
// t = 2 it gives (3, 3).
AiPoint2D parabola(double t) {
    return AiPoint2D(2.0 * t - 1.0, 0.5 * t * t - t + 3.0);
}
AiPoint2D sine(double t) {
    return AiPoint2D(std::sin(t), std::cos(2.0 * t));
}

} // namespace

TEST(AiPointChain, SizingKeepsOrReplacesTheArrays) {
    AiPointChain chain;
    chain.setCount2D(3, false);
    ASSERT_TRUE(chain.is2D());
    EXPECT_EQ(chain.m_values, nullptr);
    chain.m_points2D[1].set(5, 6);
    chain.setCount2D(3, true); // same count: only the missing value array
    EXPECT_EQ(chain.m_points2D[1].x, 5.0);
    ASSERT_NE(chain.m_values, nullptr);
    EXPECT_EQ(chain.m_values[2], 0.0);
    chain.setCount3D(3, false); // other kind of points: remade
    EXPECT_TRUE(chain.is3D());
    EXPECT_FALSE(chain.is2D());
    EXPECT_EQ(chain.m_values, nullptr);
    chain.setCount3D(-1, true);
    EXPECT_EQ(chain.count(), 0);
    EXPECT_EQ(chain.m_points3D, nullptr);
}

TEST(AiPointChain, SetFromPointListAndAppendChain) {
    AiPoint3DList list;
    list.append(AiPoint3D(1, 2, 3));
    list.append(AiPoint3D(4, 5, 6));
    AiPointChain chain;
    chain.setCount3D(2, true);
    chain.setFromPointList(list); // same count: the value array stays
    ASSERT_EQ(chain.count(), 2);
    EXPECT_NE(chain.m_values, nullptr);
    EXPECT_EQ(chain.m_points3D[1], AiPoint3D(4, 5, 6));
    list.append(AiPoint3D(7, 8, 9));
    // The list now has 3 points against 2 in the chain, so the arrays are remade and the keys are
    // lost.
    chain.setFromPointList(list);
    EXPECT_EQ(chain.count(), 3);
    EXPECT_EQ(chain.m_values, nullptr);

    AiPointChainList chains;
    chains.appendChain(AiPoint3DList());
    EXPECT_EQ(chains.count(), 0);
    chains.appendChain(list);
    ASSERT_EQ(chains.count(), 1);
    EXPECT_EQ(chains.first()->item.m_points3D[2], AiPoint3D(7, 8, 9));
    AiPointChainList copy = chains;
    // Writing to the source after the copy shows whether the two lists share points: the copy must
    // still hold x = 7.
    chains.first()->item.m_points3D[2].x = 0;
    EXPECT_EQ(copy.first()->item.m_points3D[2], AiPoint3D(7, 8, 9));
}

TEST(AiPointChain, SmoothPointReproducesQuadraticsEverywhere) {
    // Every quadratic piece and every blend of two is exact on a parabola, inside and outside the chain.
    const double keys[] = {0.0, 0.5, 1.25, 2.0, 3.5, 4.0};
    AiPointChain chain = makeChain(keys, 6, parabola);
    // -1 and 6 lie outside the keys 0 to 4; the others hit a key or fall between two, with 0.3 and
    // 3.9 in the first and last interval.
    const double queries[] = {-1.0, 0.0, 0.3, 0.5, 1.0, 1.25, 2.7, 3.9, 4.0, 6.0};
    for (double k : queries) {
        AiPoint2D p;
        ASSERT_TRUE(chain.getSmoothPoint2D(k, p)) << k;
        EXPECT_NEAR(p.x, parabola(k).x, 1e-12) << k;
        EXPECT_NEAR(p.y, parabola(k).y, 1e-12) << k;
    }
}

TEST(AiPointChain, SmoothPointPassesThroughTheChainAndConvergesCubically) {
    double errors[2];
    // The spacings 3/39 and 3/79 differ by a factor of about 2.03, whose cube is about 8.3. The
    // limit of 6 below leaves room under that.
    int sizes[2] = {40, 80};
    for (int r = 0; r < 2; ++r) {
        int n = sizes[r];
        double keys[80];
        for (int i = 0; i < n; ++i)
            keys[i] = 3.0 * i / (n - 1);
        AiPointChain chain = makeChain(keys, n, sine);
        errors[r] = 0.0;
        for (int i = 0; i < n; ++i) {
            AiPoint2D p;
            ASSERT_TRUE(chain.getSmoothPoint2D(keys[i], p));
            EXPECT_NEAR(p.x, chain.m_points2D[i].x, 1e-14);
            EXPECT_NEAR(p.y, chain.m_points2D[i].y, 1e-14);
        }
        for (int i = 0; i <= 1000; ++i) {
            double k = 3.0 * i / 1000;
            AiPoint2D p;
            ASSERT_TRUE(chain.getSmoothPoint2D(k, p));
            errors[r] = std::fmax(errors[r], p.distanceTo(sine(k)));
        }
    }
    EXPECT_LT(errors[0], 1e-4);
    EXPECT_GT(errors[0] / errors[1], 6.0); // halving the spacing cuts the error about eightfold
}

TEST(AiPointChain, SmoothPointEdgeCases) {
    AiPoint2D p;
    AiPointChain empty;
    EXPECT_FALSE(empty.getSmoothPoint2D(0.0, p));

    AiPointChain two;
    two.setCount2D(2, true);
    two.m_points2D[0].set(1, 1);
    two.m_points2D[1].set(3, 5);
    two.m_values[0] = 1.0;
    // In double precision 1 + 1e-31 rounds to 1, so the keys are equal and dividing by their
    // difference would be a division by zero.
    two.m_values[1] = 1.0 + 1e-31; // keys too close: the first point
    ASSERT_TRUE(two.getSmoothPoint2D(7.0, p));
    EXPECT_EQ(p.x, 1.0);
    two.m_values[1] = 3.0;
    // The key lies (4 - 1) / (3 - 1) = 1.5 intervals past the first point, so x = 1 + 1.5 * 2 = 4
    // and y = 1 + 1.5 * 4 = 7.
    ASSERT_TRUE(two.getSmoothPoint2D(4.0, p)); // linear, also beyond the end
    EXPECT_DOUBLE_EQ(p.x, 4.0);
    EXPECT_DOUBLE_EQ(p.y, 7.0);

    AiPointChain noKeys;
    noKeys.setCount2D(4, false);
    EXPECT_FALSE(noKeys.getSmoothPoint2D(0.5, p));

    // The equal keys have the indices 1 and 2. Three neighbouring points around 0.5 must be 0, 1
    // and 2, so the quadratic meets both of them.
    const double repeated[] = {0.0, 1.0, 1.0, 2.0, 3.0};
    AiPointChain flat = makeChain(repeated, 5, parabola);
    EXPECT_FALSE(flat.getSmoothPoint2D(0.5, p)); // the quadratic refuses equal keys
    EXPECT_FALSE(flat.getSmoothPoint2D(1.5, p));

    AiPointChain three;
    three.setCount3D(3, true);
    for (int i = 0; i < 3; ++i) {
        three.m_values[i] = i;
        three.m_points3D[i].set(i, i * i, -i);
    }
    AiPoint3D q;
    ASSERT_TRUE(three.getSmoothPoint3D(1.5, q));
    EXPECT_NEAR(q.y, 2.25, 1e-14);
    EXPECT_FALSE(three.getSmoothPoint2D(1.5, p)); // a 3D chain has no 2D points
}

// The bisection over running lengths finds the interval the scan finds: at the keys themselves, between them,
// before and after the chain, with repeated keys (points on top of each other).
TEST(AiPointChain, SortedSearchGivesTheScanResult) {
    // The keys of each set never decrease, which a bisection depends on. Equal keys occur at the
    // start and as a run of three in the middle.
    const std::vector<std::vector<double>> keySets = {
        {0, 1}, {0, 1, 2}, {0, 1, 3, 3.5, 7, 9, 12}, {0, 0, 1, 2, 2, 2, 5, 6}, {-2, -1, 0, 0.001, 10},
    };
    for (const std::vector<double>& keys : keySets) {
        const int n = static_cast<int>(keys.size());
        AiPointChain chain;
        chain.setCount3D(n, true);
        for (int i = 0; i < n; ++i) {
            chain.m_values[i] = keys[i];
            chain.m_points3D[i] = AiPoint3D(keys[i], std::sin(i), i * i);
        }
        std::vector<double> probes = {keys.front() - 1.5, keys.back() + 2.5, NAN};
        for (int i = 0; i < n; ++i) {
            probes.push_back(keys[i]);
            if (i + 1 < n)
                probes.push_back(0.3 * keys[i] + 0.7 * keys[i + 1]);
        }
        for (double k : probes) {
            AiPoint3D a, b;
            const bool okA = chain.getSmoothPoint3D(k, a);
            const bool okB = chain.getSmoothPoint3DSorted(k, b);
            EXPECT_EQ(okA, okB) << n << " " << k;
            // A NaN differs from itself, so two NaN coordinates have to be accepted as the same
            // result explicitly; otherwise the NaN probe could fail although both lookups agree.
            auto same = [](double u, double v) { return u == v || (std::isnan(u) && std::isnan(v)); };
            if (okA && okB) {
                EXPECT_TRUE(same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z)) << n << " " << k;
            }
        }
    }
}
