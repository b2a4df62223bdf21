// Polylines: an owned array of 2D or 3D points with an optional second array of one double per point
// (running lengths, parameters or table keys), and lists of such chains.
#ifndef TIRNAK_MODEL_AI_POINTCHAIN_H
#define TIRNAK_MODEL_AI_POINTCHAIN_H

#include "model/ai_point2d.h"
#include "model/ai_point3d.h"
#include "tt_ailist.h"

class AiPointChain {
public:
    AiPointChain() : m_points2D(nullptr), m_points3D(nullptr), m_values(nullptr), m_count(0) {}
    AiPointChain(const AiPointChain& other);
    AiPointChain& operator=(const AiPointChain& other);
    ~AiPointChain() { clear(); }

    // Frees both arrays; count 0. One body for 2D and 3D chains.
    void clear();
    // When the count or the kind of points changes both arrays are freed; a count <= 0 leaves the chain
    // empty, else `count` zeroed points (and with `withValues` a zeroed value array) are allocated. An
    // unchanged count only adds a missing value array when `withValues` is set.
    void setCount2D(int count, bool withValues);
    void setCount3D(int count, bool withValues);
    // A 3D chain of the list's points; the value array is dropped when the count changes.
    void setFromPointList(const AiPoint3DList& list);
    // A 2D chain of the points of an arc: from `start` about `centre` by `angle` (radians), with as many points
    // (2..1000) as keep the chords within about `tolerance` of a circle of that radius.
    void setArc2D(double tolerance, double radius, double angle, const AiPoint2D& start, const AiPoint2D& centre);

    // Smooth interpolation at a key of the value array: quadratic through three neighbours at both ends and
    // outside, the blend of two quadratics inside. False without values or points, with fewer than two
    // points, or where the keys do not increase.
    bool getSmoothPoint2D(double key, AiPoint2D& out) const;
    bool getSmoothPoint3D(double key, AiPoint3D& out) const;
    // The same for keys that never decrease (running lengths), finding the interval by bisection.
    bool getSmoothPoint3DSorted(double key, AiPoint3D& out) const;

    int count() const { return m_count; }
    bool is2D() const { return m_points2D != nullptr; }
    bool is3D() const { return m_points3D != nullptr; }

    // Null unless the chain holds points of that kind.
    AiPoint2D* m_points2D;
    AiPoint3D* m_points3D;
    double* m_values;
    int m_count;

private:
    void setCount(int count, bool withValues, bool threeD);
};

class AiPointChainList : public TTAiList<AiPointChain> {
public:
    // Appends a 3D chain holding copies of the list's points; nothing for an empty list.
    void appendChain(const AiPoint3DList& list);
    // Appends a 2D chain holding the list's points and empties the list; nothing for an empty list.
    void appendChain2D(AiPoint2DList& list);
};

// The quadratic through (a, pa), (b, pb), (c, pc) at s; false unless a < b < c.
bool aiQuadratic3Points(double a, const AiPoint2D& pa, double b, const AiPoint2D& pb, double c, const AiPoint2D& pc,
                        double s, AiPoint2D& out);
bool aiQuadratic3Points(double a, const AiPoint3D& pa, double b, const AiPoint3D& pb, double c, const AiPoint3D& pc,
                        double s, AiPoint3D& out);

#endif
