#include "ai_gldiagramdef.h"

AiGlDiagramDef& AiGlDiagramDef::operator=(const AiGlDiagramDef& other) {
    if (this == &other)
        return *this;
    name = other.name;
    selData = other.selData;
    appearance = other.appearance;
    view2D = other.view2D;
    view3D = other.view3D;
    return *this;
}
