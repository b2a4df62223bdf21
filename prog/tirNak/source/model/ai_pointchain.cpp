/*
 * Stores polylines in arrays the chain owns and interpolates smoothly along them. Sizing goes
 * through setCount, which decides whether the arrays can stay, so a chain holds one kind of point
 * at a time. The getters share smoothPoint: it finds the key's interval in m_values, then uses one
 * quadratic through three points near the ends or blends two quadratics inside. A new value array
 * is all zeros, so the caller must fill it with increasing keys before asking for a smooth point.
 */
#include "model/ai_pointchain.h"

#include "ai_checkedint.h"

#include <cmath>
#include <cstring>

// The pointers must be null before the assignment, because it starts with clear, which deletes
// them.
AiPointChain::AiPointChain(const AiPointChain& other)
    : m_points2D(nullptr), m_points3D(nullptr), m_values(nullptr), m_count(0) {
    *this = other;
}

AiPointChain& AiPointChain::operator=(const AiPointChain& other) {
    if (this == &other)
        return *this;
    clear();
    if (other.m_count <= 0)
        return *this;
    // After clear this always allocates fresh arrays, of the same kind as the source and with
    // values only if the source has them.
    setCount(other.m_count, other.m_values != nullptr, other.m_points3D != nullptr);
    if (other.m_points2D && m_points2D)
        std::memcpy(m_points2D, other.m_points2D, sizeof(AiPoint2D) * other.m_count);
    if (other.m_points3D && m_points3D)
        std::memcpy(m_points3D, other.m_points3D, sizeof(AiPoint3D) * other.m_count);
    if (other.m_values)
        std::memcpy(m_values, other.m_values, sizeof(double) * other.m_count);
    return *this;
}

void AiPointChain::clear() {
    delete[] m_points2D;
    delete[] m_points3D;
    delete[] m_values;
    m_points2D = nullptr;
    m_points3D = nullptr;
    m_values = nullptr;
    m_count = 0;
}

void AiPointChain::setCount(int count, bool withValues, bool threeD) {
    // A 2D request on a 3D chain, or the reverse, counts as a change even at equal count, so the
    // old points are freed.
    bool sameKind = threeD ? m_points3D != nullptr : m_points2D != nullptr;
    if (count != m_count || !sameKind) {
        clear();
        if (count <= 0)
            return;
        if (threeD)
            m_points3D = new AiPoint3D[count];
        else
            m_points2D = new AiPoint2D[count];
        m_count = count;
    }
    if (withValues && !m_values && m_count > 0)
        m_values = new double[m_count]();
}

void AiPointChain::setCount2D(int count, bool withValues) {
    setCount(count, withValues, false);
}

void AiPointChain::setCount3D(int count, bool withValues) {
    setCount(count, withValues, true);
}

void AiPointChain::setFromPointList(const AiPoint3DList& list) {
    // A 2D chain with the same count must be rebuilt too, since the loop below writes to
    // m_points3D.
    if (list.count() != m_count || !m_points3D) {
        clear();
        setCount(list.count(), false, true);
    }
    int i = 0;
    for (const AiPoint3D& p : list)
        m_points3D[i++] = p;
}

void AiPointChain::setArc2D(double tolerance, double radius, double angle, const AiPoint2D& start,
                            const AiPoint2D& centre) {
    // A chord spanning the angle h departs from its arc by about radius * h * h / 8, so h = 2 *
    // sqrt(2 * tolerance / radius) meets the tolerance. With tolerance 0.01, radius 1 and angle
    // pi, d is 0.02 and n about 11.1. The lower limits prevent a division by zero.
    double d = std::fmax(2.0 * tolerance / std::fmax(radius, 1e-10), 1e-10);
    // In doubles first: the count must not reach the int conversion as infinity or NaN.
    double n = std::fabs(angle) / (2.0 * std::sqrt(d));
    // The negated test sends NaN to 2 points as well, and two points keep the divisor count - 1
    // from being zero.
    int count = !(n >= 3.0) ? 2 : aiClampToInt(n, 3, 1000);
    setCount2D(count, false);
    for (int i = 0; i < count; ++i)
        m_points2D[i] = aiRotate2DAround(start, centre, angle * i / (count - 1));
}

void AiPointChainList::appendChain(const AiPoint3DList& list) {
    if (list.isEmpty())
        return;
    appendNew()->setFromPointList(list);
}

void AiPointChainList::appendChain2D(AiPoint2DList& list) {
    if (list.isEmpty())
        return;
    AiPointChain* chain = appendNew();
    chain->setCount2D(list.count(), false);
    int i = 0;
    for (const AiPoint2D& p : list)
        chain->m_points2D[i++] = p;
    list.clear();
}

namespace {

template <class P>
bool quadratic3(double a, const P& pa, double b, const P& pb, double c, const P& pc, double s, P& out) {
    // Written as negated comparisons so that NaN keys are refused along with equal or falling
    // ones.
    if (!(b - a > 0.0) || !(c - b > 0.0))
        return false;
    double e = 1.0 / (b - a);
    double f = 1.0 / (c - a);
    P dab = pb - pa;
    P dac = pc - pa;
    // With t measured from a, the curve is pa + u*t + w*t*t. Keys 0, 1, 2 with values 0, 1, 4 give
    // e = 1, f = 0.5, u = 0 and w = 1, which is the square of t.
    P u = (dab * (e * e) - dac * (f * f)) * (1.0 / (e - f));
    P w = (dab * e - dac * f) * (-1.0 / (c - b));
    double t = s - a;
    out = pa + u * t + w * (t * t);
    return true;
}

// The 3D rule also refuses a blend whose key lies outside its middle interval (possible only where the
// keys do not increase throughout).
// The interval of the key as the linear scan finds it: the last i with k >= keys[i], the scan stopping at the first
// i with k <= keys[i + 1]; -1 before the first key or for NaN.
int scanInterval(const double* keys, int n, double k) {
    // A key equal to an inner knot belongs to the interval on its left: for keys 0, 1, 2, 3 the
    // key 1 gives 0, and 1.5 gives 1.
    int j = -1;
    for (int i = 0; i <= n - 2; ++i) {
        if (k >= keys[i])
            j = i;
        if (k <= keys[i + 1])
            break;
    }
    return j;
}

// The same for keys that never decrease, by bisection: the first m >= 1 with keys[m] >= k gives m - 1.
int bisectInterval(const double* keys, int n, double k) {
    if (!(k >= keys[0]))
        return -1;
    int lo = 1;
    int hi = n - 1;
    // Beyond the last key the last interval answers, as in the scan.
    if (!(keys[hi] >= k))
        return n - 2;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (keys[mid] >= k)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo - 1;
}

template <class P>
bool smoothPoint(const P* pts, const double* keys, int n, double k, bool insideOnly, P& out, bool sorted = false) {
    if (n < 2 || !keys || !pts)
        return false;
    // Two points give a straight line, extended beyond both ends; keys less than 1e-30 apart give
    // the first point instead of a division.
    if (n == 2) {
        double dk = keys[1] - keys[0];
        if (dk < 1e-30)
            out = pts[0];
        else
            out = pts[0] + (pts[1] - pts[0]) * ((k - keys[0]) / dk);
        return true;
    }
    const int j = sorted ? bisectInterval(keys, n, k) : scanInterval(keys, n, k);
    // A blend needs a neighbour on either side of the interval. With 5 points, intervals 1 and 2
    // are blended, while -1 and 0 use the points around index 1 and interval 3 those around index
    // 3.
    if (j < 1 || j > n - 3) {
        int m = j < 1 ? 1 : (j > n - 2 ? n - 2 : j);
        return quadratic3(keys[m - 1], pts[m - 1], keys[m], pts[m], keys[m + 1], pts[m + 1], k, out);
    }
    double a = keys[j - 1], b = keys[j], c = keys[j + 1], d = keys[j + 2];
    if (!(b - a > 0.0) || !(c - b > 0.0) || !(d - c > 0.0))
        return false;
    if (insideOnly && !(b <= k && k <= c))
        return false;
    P q1, q2;
    if (!quadratic3(a, pts[j - 1], b, pts[j], c, pts[j + 1], k, q1) ||
        !quadratic3(b, pts[j], c, pts[j + 1], d, pts[j + 2], k, q2))
        return false;
    // Both curves pass through the interval's end points; the weight moves from the first curve at
    // b to the second at c.
    out = q1 + (q2 - q1) * ((k - b) / (c - b));
    return true;
}

} // namespace

bool aiQuadratic3Points(double a, const AiPoint2D& pa, double b, const AiPoint2D& pb, double c, const AiPoint2D& pc,
                        double s, AiPoint2D& out) {
    return quadratic3(a, pa, b, pb, c, pc, s, out);
}

bool aiQuadratic3Points(double a, const AiPoint3D& pa, double b, const AiPoint3D& pb, double c, const AiPoint3D& pc,
                        double s, AiPoint3D& out) {
    return quadratic3(a, pa, b, pb, c, pc, s, out);
}

bool AiPointChain::getSmoothPoint2D(double key, AiPoint2D& out) const {
    return smoothPoint(m_points2D, m_values, m_count, key, false, out);
}

bool AiPointChain::getSmoothPoint3D(double key, AiPoint3D& out) const {
    return smoothPoint(m_points3D, m_values, m_count, key, true, out);
}

bool AiPointChain::getSmoothPoint3DSorted(double key, AiPoint3D& out) const {
    return smoothPoint(m_points3D, m_values, m_count, key, true, out, true);
}
