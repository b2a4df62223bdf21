// The seams between the library's diagram classes and a program: the diagram data interface that the program's
// model implements, and the view master through which canvases and dialogs reach their diagram window.
#ifndef VELTRIX_TRIXVELGL_AI_GLBASEPROJECT_H
#define VELTRIX_TRIXVELGL_AI_GLBASEPROJECT_H

#include "ai_string.h"

#include <vector>

class AIStringList;
class AiGlDiagramDef;
class AiPoint3DGrid;

// A value series of the project (3D diagrams). The record owns its values: the provider fills them, the caller's
// record frees them with itself, and neither keeps a pointer into the other's memory.
struct AiGlSeriesData {
    int count = -1; // -1 before the call; only the first count values count
    std::vector<double> values;
};

// Implemented by each program's model. The library calls setModified, findDiagramAlt, displayName and
// getFilterKeys; the rest serve the programs' own canvases and dialogs.
class AiGlBaseProject {
public:
    AiGlBaseProject() = default;
    virtual ~AiGlBaseProject() = default;
    AiGlBaseProject(const AiGlBaseProject&) = delete;
    AiGlBaseProject& operator=(const AiGlBaseProject&) = delete;

    // Names of one kind of project quantity; the kind is the program's own.
    virtual void getItemNames(AIStringList* list, int kind) = 0;
    // Appends the distinct control-point names, each once.
    virtual void getControlPointNames(AIStringList* list) = 0;
    // The library calls (true, 0) after the user changed diagram data.
    virtual void setModified(bool modified, int reserved) = 0;
    // The data series of one item into the program's own output record; false when there is none.
    virtual bool getProjLineData(void* out, AIStringList* params, AIString* baseName);
    // Appends the tabular form of an item's series; false when there is none.
    virtual bool getProjLineDataTableData(AIStringList* out, void* record, AIString* name);
    // The series of that name into out; false (out as it was) when the project has none. The two ints are passed
    // on as the caller gives them.
    virtual bool getProjSeriesData(AiGlSeriesData* out, const AIString& name, int mode, int reserved);
    // The named area sized and filled with the x, y and z series of those names; false when there is none.
    virtual bool getProjAreaData(AiPoint3DGrid* out, const AIString& areaName, const AIString& nameX,
                                 const AIString& nameY, const AIString& nameZ);
    // Null when the project holds no diagram with this id (deleted while its window was open).
    virtual AiGlDiagramDef* findDiagram(int id) = 0;
    // The lookup the library uses; the kind (1 2D, 2 3D) is passed along.
    virtual AiGlDiagramDef* findDiagramAlt(int id, int kind) = 0;
    // The text under which an item is shown and found. The answer is a buffer of this object, valid until the
    // next call: a caller that needs two answers copies the first.
    virtual AIString* displayName(const AIString& name);
    // The filterable quantities as key lines; false when the project offers no filter.
    virtual bool getFilterKeys(AIString* out);

private:
    AIString m_displayName;
};

// Implemented by the diagram window; canvases, selection windows and dialogs receive it and do not own it.
class AiViewMaster {
public:
    virtual ~AiViewMaster() = default;

    virtual void refreshCanvas() {}
    // The selection windows refill themselves from the selection data.
    virtual void refreshSelectionWindows() {}
    // The canvas rebuilds from the project and the selection windows refill; false when the canvas failed.
    virtual bool reloadFromProject() { return false; }
    // Marks the project modified, then reloads and refills as reloadFromProject does.
    virtual void projectChanged() {}
    // The canvas updates its view without rebuilding its data.
    virtual void updateCanvas() {}
    // Preview, print or picture export of the diagram.
    virtual void exportPrint(const AIString& mode) { (void)mode; }
};

#endif
