// The diagram items of a project: a 2D diagram (type 13) and a 3D diagram (type 14). Each holds a selection
// list and a view record; storing, copying and deleting them is the item base's work.
#ifndef TIRNAK_DIAGRAM_PROJ_VIEWGL_H
#define TIRNAK_DIAGRAM_PROJ_VIEWGL_H

#include "model/proj_baseitem.h"

// Selection list of dimension 1 and a default Perspect2D.
class ProjViewGl2D : public ProjBaseItem {
public:
    ProjViewGl2D();
};

// Selection list of dimension 2 and a default AiViewParam3D.
class ProjViewGl3D : public ProjBaseItem {
public:
    ProjViewGl3D();
};

#endif
