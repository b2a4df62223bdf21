/*
 * Copies and resets a diagram's settings member by member, while the id stays with the object.
 */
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

void AiGlDiagramDef::init() {
    const int keptId = id;
    *this = AiGlDiagramDef();
    id = keptId;
    // Cleared separately, as assignment leaves the project pointer out.
    selData.project = nullptr;
    selData.diagramKind = 1;
}
