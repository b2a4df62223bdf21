/*
 * Builds diagram items ready for use: each constructor passes its type to the item base, then
 * allocates a selection list and view record.
 */
#include "model/proj_viewgl.h"

#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"

ProjViewGl2D::ProjViewGl2D() : ProjBaseItem(ProjBaseItem_ViewGl2D) {
    m_selData = new AiSelDataAll;
    m_selData->m_dimension = 1;
    m_perspect2D = new Perspect2D;
}

ProjViewGl3D::ProjViewGl3D() : ProjBaseItem(ProjBaseItem_ViewGl3D) {
    m_selData = new AiSelDataAll;
    m_selData->m_dimension = 2;
    m_viewParam3D = new AiViewParam3D;
}
