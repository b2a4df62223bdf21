// hastRove's part of the item dialog (its Line2D rows, control-point choices and default names); the program's
// AiSelDataItem::editByDialog opens the dialog with it.
#ifndef HASTROVE_DIAGRAM_HR_ITEMDIALOG_H
#define HASTROVE_DIAGRAM_HR_ITEMDIALOG_H

#include "shared/ai_projseldatadialog.h"

const AiProjSelDataProgram& hrProjSelDataProgram();

// Line2D "Name1 comp. Name2 CP NameCp (x,y)", Mean2D "type of RefName", StdDev "std.dev. n type of RefName", Line3D
// and Area3D the text of the third name row; "Undefined" for a blank name.
AIString hrDefaultItemName(const AiSelDataItem& item);

#endif
