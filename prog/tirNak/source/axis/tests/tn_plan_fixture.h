// Test helpers for plan views: formulas set as resolved numbers, polygons and element plans from tables,
// and a check that a plan is continuous across a plan length.
#ifndef TIRNAK_AXIS_TESTS_TN_PLAN_FIXTURE_H
#define TIRNAK_AXIS_TESTS_TN_PLAN_FIXTURE_H

#include "axis/biaxis_planview.h"
#include "axis/biaxis_stationdata.h"
#include "model/tn_projsetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tnplan {

inline void setValue(TNFormula& f, double value) {
    f.m_text.clear();
    f.m_text.appendFormat("%.17g", value);
    f.m_state = TNParam_Ok;
    f.m_value = value;
}

struct Node {
    double x, y;
    int t1 = AxisPlanTransType_A;
    double p1 = 0.0;
    double r = 0.0;
    int t2 = AxisPlanTransType_A;
    double p2 = 0.0;
    const char* name = "";
};

inline void setNodes(BIAxisPlanKnees& knees, const std::vector<Node>& nodes) {
    knees.setCountNodes(static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
        BIAxisPlanNode& n = knees.m_nodes[i];
        n.m_name = nodes[i].name;
        setValue(n.m_fx, nodes[i].x);
        setValue(n.m_fy, nodes[i].y);
        setValue(n.m_a1, nodes[i].p1);
        setValue(n.m_r, nodes[i].r);
        setValue(n.m_a2, nodes[i].p2);
        n.m_t1 = nodes[i].t1;
        n.m_t2 = nodes[i].t2;
    }
}

struct Row {
    double x, y;
    int type = AxisPlanElemType_Line;
    double p1Phi0 = 0.0;
    const char* name = "";
};

inline void setRows(KEElems& elems, const std::vector<Row>& rows) {
    elems.setCountElems(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        BIAxisPlanElem& e = elems.m_elems[i];
        e.m_name = rows[i].name;
        setValue(e.m_easting, rows[i].x);
        setValue(e.m_northing, rows[i].y);
        setValue(e.m_p1Phi0, rows[i].p1Phi0);
        e.m_type = rows[i].type;
    }
}

// Owner, settings and both descriptions, as an axis holds them.
struct PlanFixture {
    PlanFixture() : view(&stations) {}
    BIAxisStationData stations;
    TNProjSetting settings;
    BIAxisPlanView view;
};

inline double angleBetween(const AiPoint2D& a, const AiPoint2D& b) {
    return std::fabs(aiAngleBetween2D(a, b));
}

// The plan just before l, carried to l by its tangent and curvature, meets the plan at l: position to 1e-9,
// tangent direction to 1e-9 rad.
template <class Plan> void expectContinuousAt(const Plan& plan, double l, const std::string& what) {
    const double eps = 1e-7;
    AiPoint2D t0, k0, t1, k1;
    const AiPoint2D p0 = plan.evalAtLength(l - eps, &t0, &k0);
    const AiPoint2D p1 = plan.evalAtLength(l, &t1, &k1);
    const AiPoint2D predicted = p0 + t0 * eps + k0 * (eps * eps / 2.0);
    EXPECT_LT(predicted.distanceTo(p1), 1e-9) << what << " at " << l;
    EXPECT_LT(angleBetween(t0 + k0 * eps, t1), 1e-9) << what << " at " << l;
    EXPECT_NEAR(t1.length(), 1.0, 1e-12) << what << " at " << l;
}

} // namespace tnplan

#endif
