/*
 * Turns chains and point marks into DXF entities on a given layer and widens plan boxes by chains,
 * taking the 2D points of a chain first and its 3D points only when there are no 2D ones.
 */
#include "diagram/ai_glcontent.h"

void aiDxfWriteChain(AiDxfWriter& writer, const AiPointChain& chain, int layerId) {
    const int n = chain.count();
    if (n < 2)
        return;
    // A chain that has a count but neither array writes nothing.
    if (chain.m_points2D) {
        if (n == 2)
            writer.addLine({chain.m_points2D[0].x, chain.m_points2D[0].y, 0.0},
                           {chain.m_points2D[1].x, chain.m_points2D[1].y, 0.0}, layerId);
        else
            writer.addPolyline2D(chain.m_points2D, n, layerId);
    } else if (chain.m_points3D) {
        if (n == 2)
            writer.addLine(aiDxfPoint(chain.m_points3D[0]), aiDxfPoint(chain.m_points3D[1]), layerId);
        else
            writer.addPolyline3D(chain.m_points3D, n, layerId);
    }
}

void aiDxfWritePointMark(AiDxfWriter& writer, double x, double y, double z, const AIString& name, int layerId) {
    writer.addCircle({x, y, z}, layerId);
    writer.addText({x, y, z}, name, layerId, kDxfMarkTextHeight);
}

// Only x and y count, also for 3D chains; an empty chain leaves the box as it was.
void aiWidenBox2D(double* box, const AiPointChain& chain) {
    if (chain.m_points2D) {
        for (int i = 0; i < chain.count(); ++i)
            aiWidenBox2D(box, chain.m_points2D[i].x, chain.m_points2D[i].y);
    } else if (chain.m_points3D) {
        for (int i = 0; i < chain.count(); ++i)
            aiWidenBox2D(box, chain.m_points3D[i].x, chain.m_points3D[i].y);
    }
}
