// Test helpers for axis items: an axis in a project with a parameters item, its input set from tables of
// formula texts, and the closed-form geometry of the test axes.
#ifndef TIRNAK_AXIS_TESTS_TN_AXIS_FIXTURE_H
#define TIRNAK_AXIS_TESTS_TN_AXIS_FIXTURE_H

#include "axis/baseitem_axis.h"
#include "axis/biaxis.h"
#include "axis/tests/tn_curve_reference.h"
#include "model/tests/tn_itemtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace tnaxis {

struct Ip {
    const char* x;
    const char* y;
    const char* a1 = "0";
    const char* r = "0";
    const char* a2 = "0";
    const char* name = "";
};

inline void setIps(BIAxis& axis, const std::vector<Ip>& ips) {
    BIAxisPlanKnees& knees = axis.m_planView.m_knees;
    knees.setCountNodes(static_cast<int>(ips.size()));
    for (size_t i = 0; i < ips.size(); ++i) {
        BIAxisPlanNode& n = knees.m_nodes[i];
        n.m_name = ips[i].name;
        n.m_fx.m_text = ips[i].x;
        n.m_fy.m_text = ips[i].y;
        n.m_a1.m_text = ips[i].a1;
        n.m_r.m_text = ips[i].r;
        n.m_a2.m_text = ips[i].a2;
    }
}

struct Vert {
    const char* station;
    const char* height;
    const char* p = "0";
    int form = TNVertCurveForm_Parab;
    const char* name = "";
};

inline void setVerts(BIAxisShearPlan& plan, const std::vector<Vert>& nodes) {
    plan.setCountNodes(static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
        BIAxisShearNode& n = plan.m_nodes[i];
        n.m_name = nodes[i].name;
        n.m_station.m_text = nodes[i].station;
        n.m_height.m_text = nodes[i].height;
        n.m_p.m_text = nodes[i].p;
        n.m_form = nodes[i].form;
    }
}

struct SideNode {
    const char* station;
    const char* offset;
    const char* skew = "0";
    const char* p = "0";
};

inline TNCSSideAxis* addSide(BIAxis& axis, const char* name, const std::vector<SideNode>& nodes,
                             const std::vector<Vert>& elevation = {}, const char* plan = "", const char* elev = "") {
    TNCSSideAxis* side = axis.m_sideList.insertNewSideAxis(-1);
    side->m_name = name;
    side->m_sidePlan.setCountNodes(static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
        BIAxisSidePlanNode& n = side->m_sidePlan.m_nodes[i];
        n.m_station.m_text = nodes[i].station;
        n.m_offset.m_text = nodes[i].offset;
        n.m_skew.m_text = nodes[i].skew;
        n.m_p.m_text = nodes[i].p;
    }
    setVerts(side->m_elevOffset, elevation);
    side->m_plan.m_text = plan;
    side->m_elev.m_text = elev;
    return side;
}

struct ParamNode {
    const char* station;
    const char* value;
    int form = AxStaParamForm_Line;
};

inline AxStaParam* addParam(BIAxis& axis, const char* name, const std::vector<ParamNode>& nodes) {
    AxStaParam* param = axis.m_paramList.insertNewParam(-1);
    param->m_name = name;
    param->setCountNodes(static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
        param->m_nodes[i].m_station.m_text = nodes[i].station;
        param->m_nodes[i].m_value.m_text = nodes[i].value;
        param->m_nodes[i].m_form = nodes[i].form;
    }
    return param;
}

// A project holding a parameters item "P" and the axis item "Ax".
struct AxisProject {
    AxisProject(const tnitem::Rows& params = {}) {
        paramsItem = tnitem::addParams(project, "P", params);
        item = tnitem::add(project, ProjBaseItem_Axis, "Ax");
    }
    BIAxis& axis() { return *item->m_biAxis; }
    // A full recalculation; the axis item's state.
    int calc() {
        project.preCalcProject(true);
        return item->m_validState;
    }

    TirNakProject project;
    ProjBaseItem* paramsItem;
    ProjBaseItem* item;
};

// ---- closed-form geometry ----

// An IP polygon with one knee at (ipX, 0): in along +x from the origin, out at the deflection `turn` to the
// left, clothoids of parameter a (0: none) on both sides of an arc of radius r.
struct SymmetricKnee {
    SymmetricKnee(double ipX, double turn, double r, double a) : m_ipX(ipX), m_turn(turn), m_r(r), m_a(a) {
        m_cl = a > 0.0 ? a * a / r : 0.0;
        const double tau = m_cl / (2.0 * r);
        const AiPoint2D end = a > 0.0 ? tnref::clothoid(m_cl, a) : AiPoint2D();
        const double shift = end.y - r * (1.0 - std::cos(tau));
        const double xm = end.x - r * std::sin(tau);
        m_tangent = (r + shift) * std::tan(turn / 2.0) + xm;
        m_start = ipX - m_tangent;
        m_arc = r * (turn - 2.0 * tau);
        m_centre = AiPoint2D(m_start + end.x, end.y) + AiPoint2D(-std::sin(tau), std::cos(tau)) * r;
    }
    double length() const { return m_start + 2.0 * m_cl + m_arc; }
    // Position and unit tangent at the plan length l inside the curve or on its legs.
    AiPoint2D at(double l, AiPoint2D* tangent) const {
        const double tau = m_cl / (2.0 * m_r);
        const AiPoint2D out(std::cos(m_turn), std::sin(m_turn));
        if (l <= m_start) {
            *tangent = AiPoint2D(1.0, 0.0);
            return AiPoint2D(l, 0.0);
        }
        double s = l - m_start;
        if (s <= m_cl) {
            const double h = s * s / (2.0 * m_a * m_a);
            *tangent = AiPoint2D(std::cos(h), std::sin(h));
            const AiPoint2D p = tnref::clothoid(s, m_a);
            return AiPoint2D(m_start + p.x, p.y);
        }
        s -= m_cl;
        if (s <= m_arc) {
            const double h = tau + s / m_r;
            *tangent = AiPoint2D(std::cos(h), std::sin(h));
            return m_centre + AiPoint2D(std::sin(h), -std::cos(h)) * m_r;
        }
        s -= m_arc;
        const AiPoint2D q2 = AiPoint2D(m_ipX, 0.0) + out * m_tangent;
        if (s <= m_cl) {
            const double u = m_cl - s;
            const double h = m_turn - u * u / (2.0 * m_a * m_a);
            *tangent = AiPoint2D(std::cos(h), std::sin(h));
            const AiPoint2D p = m_a > 0.0 ? tnref::clothoid(u, m_a) : AiPoint2D();
            const AiPoint2D back = out * -1.0;
            const AiPoint2D backLeft(-back.y, back.x);
            return q2 + back * p.x - backLeft * p.y;
        }
        *tangent = out;
        return q2 + out * (s - m_cl);
    }

    double m_ipX, m_turn, m_r, m_a;
    double m_cl;      // clothoid length
    double m_tangent; // from the IP to the tangent points
    double m_start;   // plan length of the first tangent point
    double m_arc;     // arc length
    AiPoint2D m_centre;
};

// The IP rows of that knee with legs of `leg` metres.
inline std::vector<std::string> kneeIpTexts(double ipX, double turn, double leg) {
    char buf[3][64];
    std::snprintf(buf[0], sizeof(buf[0]), "%.17g", ipX);
    std::snprintf(buf[1], sizeof(buf[1]), "%.17g", ipX + leg * std::cos(turn));
    std::snprintf(buf[2], sizeof(buf[2]), "%.17g", leg * std::sin(turn));
    return {buf[0], buf[1], buf[2]};
}

inline void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

inline bool sameBits(const AiPoint3D& a, const AiPoint3D& b) {
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 && std::memcmp(&a.y, &b.y, sizeof(double)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(double)) == 0;
}

inline bool sameBits(const AiSys3D& a, const AiSys3D& b) {
    return sameBits(a.m_origin, b.m_origin) && sameBits(a.getDirY(), b.getDirY()) && sameBits(a.getDirZ(), b.getDirZ());
}

} // namespace tnaxis

#endif
