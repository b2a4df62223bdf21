// The windows as the project model reaches them: the main frame, the General pane, the control area, the
// diagram parent and the two 3D views. The model holds a pointer to each (null until the window attaches itself)
// and never owns one.
#ifndef LUMVAR_MODEL_CY_INTERFACES_H
#define LUMVAR_MODEL_CY_INTERFACES_H

#include "ai_string.h"
#include "model/ai_diaparentifa.h"
#include "tt_ailist.h"

class FinSegment;
struct BridgeInfo;

// The main frame's operations, in this order.
class LumVarFrame {
public:
    virtual ~LumVarFrame() = default;

    // The project changed: the title says so and the views build what they draw again.
    virtual void setModified() = 0;
    // Only the project's diagrams or filters changed: the title says so; the 3D views show none of them.
    virtual void setDiagramsModified() { setModified(); }
    virtual void showPane(int index) = 0;
    virtual bool startNextStep(FinSegment* segment, int& stepKind) = 0;
    virtual bool acceptStep(FinSegment* segment, int stepKind) = 0;
    virtual bool cancelStep() = 0;
    virtual bool correctLastStep(FinSegment* segment, int& stepKind, int& flag) = 0;
    virtual bool clearStep(FinSegment* segment) = 0;
    // Redo the mould alignment of the segments aligned in moulds that use the equipment; their count.
    virtual int realignSegmentsOfMould(const AIString& mouldName, int flag) = 0;
    virtual int realignSegmentsOfSurveyStation(const AIString& stationName) = 0;
    virtual int realignSegmentsOfJointBulkhead(const AIString& bulkheadName) = 0;
    virtual void autoSaveAfterAccept() = 0;
    virtual void refreshCastYardTab() = 0;
    // After a guide pipe changed: the segments in their mould whose lines use it; their count.
    virtual int realignSegmentsOfGuidePipe(const AIString&) { return 0; }
};

// The General pane: 0 refills the segment grid.
class GeneralIfa {
public:
    virtual ~GeneralIfa() = default;
    virtual void onModelChanged(int what) = 0;
};

// The control area: 0 refills the casting-sequence list.
class ControlIfa {
public:
    virtual ~ControlIfa() = default;
    virtual void onModelChanged(int what) = 0;
};

// The global 3D view.
class GlMain {
public:
    virtual ~GlMain() = default;
    virtual void fitAll() = 0;
    // Animated fit to the segments at the positions of one casting sequence of the bridge; with a non-empty filter
    // only to those whose segment number is in it.
    virtual void fitSegments(const BridgeInfo* bridge, const TTAiList<int>& indexList,
                             const TTAiList<int>& numberFilter) = 0;
    virtual void fitAllAnimated() = 0;
    virtual void refreshView() = 0;
    virtual void fitAllAndRefresh() = 0;
};

// The casting-yard (mould) 3D view.
class GlMould {
public:
    virtual ~GlMould() = default;
    virtual void refreshView() = 0;
    virtual void fitViewAnimated() = 0;
};

#endif
