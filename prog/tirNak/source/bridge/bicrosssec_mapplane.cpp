/*
 * Overwrites the section's plane coordinates in place, so a second call compounds the first;
 * tendon cuts, axis points and topology points keep their old coordinates.
 */
#include "bridge/bicrosssec.h"

void TNCrossSecAtStation::mapPlane(const AiPoint2D& u, const AiPoint2D& v) {
    auto map = [&](AiPoint2D& p) { p = u * p.x + v * p.y; };
    for (AiPointChain& chain : m_chains)
        for (int i = 0; i < chain.m_count && chain.m_points2D; ++i)
            map(chain.m_points2D[i]);
    for (TNNamedPoint2DList& list : m_kindPoints)
        for (AiNamedPoint2D& p : list)
            map(p);
    for (AiNamedPoint2D& p : m_allPoints)
        map(p);
    for (AiNamedPoint2D& p : m_cgPoints)
        map(p);
}
