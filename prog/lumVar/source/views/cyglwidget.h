// The mould view of the casting-yard pane: the yard's system, survey stations, moulds with their systems, points
// and beds, bulkheads, the segments being prepared in moulds with their pre-segments, the long-line beds and lit
// slabs, as the model's view switches choose.
#ifndef LUMVAR_VIEWS_CYGLWIDGET_H
#define LUMVAR_VIEWS_CYGLWIDGET_H

#include "model/cy_interfaces.h"
#include "views/cyglwidgetbase.h"

class CYGlWidget : public CYGlWidgetBase, public GlMould {
public:
    // Shows the model's casting-yard camera and fits at once. The creator stores the GlMould part in the model.
    CYGlWidget(wxWindow* parent, CYCumulData* model, wxStaticText* statusText);
    // Detaches itself from the model.
    ~CYGlWidget() override;

    void refreshView() override;
    void fitViewAnimated() override;

    void drawScene() override;
    void fitView() override { standardView(-2); }
    void standardView(int type) override;

    // The box the fit takes: the yard's system, the visible moulds' beds, points and joint-bulkhead points, the
    // survey stations.
    void fitBox(AiPoint3D& boxMin, AiPoint3D& boxMax) const;

private:
    void drawInMouldSlabs();
    void drawMoulds();
    void drawMouldBeds();
    void drawSurveyStations();
    void drawSegmentsInMoulds();
    void drawSecondaryBulkheads();
    void drawMovingBulkheads();
    void drawLongLineCast();
    void drawLongLinePrepared();
};

#endif
