// One diagram of a program's diagram list; each diagram window works on its own copy.
#ifndef VELTRIX_TRIXVELGL_AI_GLDIAGRAMDEF_H
#define VELTRIX_TRIXVELGL_AI_GLDIAGRAMDEF_H

#include "ai_glseldata.h"
#include "ai_glviewrecords.h"
#include "ai_string.h"

class AiGlDiagramDef {
public:
    AiGlDiagramDef() : id(-1) {}
    // A copy is a new diagram: it gets no id.
    AiGlDiagramDef(const AiGlDiagramDef& other) : id(-1) { *this = other; }
    // Copies name, data (without the project pointer), appearance and both views; the id stays.
    AiGlDiagramDef& operator=(const AiGlDiagramDef& other);
    // A new 2D diagram: defaults throughout, diagram kind 1. The id stays.
    void init();

    AIString name;
    AiSelDataAll selData;
    Apperance appearance;
    Perspect2D view2D;
    Perspect3D view3D;
    int id; // -1 until the program assigns one
};

#endif
