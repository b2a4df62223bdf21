// lumVar's part of the project 2D diagram view: its Line2D items ask the model for a line of CYProjLineData with
// point labels, draw them with the labels, and export the model's table of the line.
#ifndef LUMVAR_VIEWS_LV_PROJVIEW_H
#define LUMVAR_VIEWS_LV_PROJVIEW_H

#include "shared/ai_projectglview2d.h"

// The seven lines that describe a Line2D item to the provider: the display names of base state, compare state
// and control point, then empty lines tagged with the item's ValX, ValY, LocRef and LabelTxt.
void lvLine2DSelection(AiGlBaseProject& project, const AiSelDataItem& item, AIStringList& selection);

// The one object all of lumVar's 2D views share.
const AiProjView2DProgram& lvProjView2DProgram();

#endif
