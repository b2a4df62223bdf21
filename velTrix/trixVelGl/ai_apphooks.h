// Functions that the base library declares and calls and that each program defines itself: its log, and for
// programs with diagram windows the creation of their canvases and the kinds of their diagram data items.
#ifndef VELTRIX_TRIXVELGL_AI_APPHOOKS_H
#define VELTRIX_TRIXVELGL_AI_APPHOOKS_H

class wxWindow;
class wxSize;
class wxStatusBar;
class AiGlCanvas;
class AiSelDataAll;
class AiSelDataItem;
class AiViewMaster;
class Perspect2D;
class Perspect3D;

// printf-style; one entry at message level in the program's log when message logging is on.
void aiLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The program's 2D and 3D diagram canvases (derived from AiGl2D and AiGl3D); never null. The canvas keeps every
// pointer; autoReload is kept and not read.
AiGlCanvas* aiCreateProjGlView2D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                                 wxStatusBar* statusBar, Perspect2D* view, int* autoReload);
AiGlCanvas* aiCreateProjGlView3D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                                 wxStatusBar* statusBar, Perspect3D* view, int* autoReload);

// A new item of the program's kind for the type, with its type, private-value counts and defaults set; null for
// a number that is no type of the program. The caller owns it.
AiSelDataItem* aiCreateSelDataItem(int type);
// The type of a name, -1 for an unknown name or null. Inverse of aiSelDataTypeName on every type created.
int aiSelDataTypeFromName(const char* name);
// A static text; one fixed text for every number that is no type.
const char* aiSelDataTypeName(int type);
// Asks for a type offered for the diagram kind (1 2D, 2 3D); false when the kind offers none or the user
// cancelled, and *type is then unchanged.
bool aiChooseSelDataItemType(int* type, int diagramKind);

// AiSelDataItem::editByDialog, the seventh, is a member declared with the item.

#endif
