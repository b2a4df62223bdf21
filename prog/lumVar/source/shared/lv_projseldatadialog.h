// lumVar's part of the item dialog: its Line2D rows, control-point choices and default names.
#ifndef LUMVAR_SHARED_LV_PROJSELDATADIALOG_H
#define LUMVAR_SHARED_LV_PROJSELDATADIALOG_H

#include "shared/ai_projseldatadialog.h"

const AiProjSelDataProgram& lvProjSelDataProgram();

// The default name of an item of lumVar's kinds; Line3D and Area3D take their z series.
AIString aiProjDefaultItemName(const AiSelDataItem& item);

#endif
