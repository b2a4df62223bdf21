// The mould view of the casting-yard pane: the yard's system, survey stations, moulds with their systems, points
// and beds, bulkheads, the segments being prepared in moulds with their pre-segments, the long-line beds and lit
// slabs, as the model's view switches choose.
#ifndef LUMVAR_VIEWS_CYGLWIDGET_H
#define LUMVAR_VIEWS_CYGLWIDGET_H

#include "model/cy_interfaces.h"
#include "views/cyglwidgetbase.h"

#include <vector>

struct CYLLPrepEntry;
struct CYLongLinePrep;

class CYGlWidget : public CYGlWidgetBase, public GlMould {
public:
    // Shows the model's casting-yard camera and fits at once. The creator stores the GlMould part in the model.
    CYGlWidget(wxWindow* parent, CYCumulData* model, wxStaticText* statusText);
    // Detaches itself from the model.
    ~CYGlWidget() override;

    // The model's word that its data changed: what the view keeps of the segments is made again at the next paint.
    void refreshView() override;
    void fitViewAnimated() override;

    // Draws from what it keeps of the segments: those in moulds and the long-line entries of cast segments, each
    // entry with the box it drew in, so that a frame leaves out the entries outside the view without looking at
    // the rest of the bridge.
    void drawScene() override;
    void fitView() override { standardView(-2); }
    void standardView(int type) override;

    // The box the fit takes: the yard's system, the visible moulds' beds, points and joint-bulkhead points, the
    // survey stations.
    void fitBox(AiPoint3D& boxMin, AiPoint3D& boxMax) const;

    // Long-line entries the last frame drew, and those it knew to lie outside the view.
    int longLineEntriesDrawn() const { return m_entriesDrawn; }
    int longLineEntriesLeftOut() const { return m_entriesLeftOut; }

private:
    struct KeptEntry {
        const CYLLPrepEntry* entry;
        size_t box; // in m_entryBoxes
    };
    struct KeptPrep {
        const CYLongLinePrep* prep;
        std::vector<KeptEntry> entries;
    };
    // What an entry drew, once drawn: kept across frames by the entry's place in the walk, never by its address.
    struct EntryBox {
        AiPoint3D boxMin, boxMax;
        bool known = false;
    };
    // Walks the segments and the long-line preparations at the start of each frame: no pointer into the model
    // outlives the frame, whatever a change freed since.
    void gatherSegments();
    void drawLongLineEntry(const CYLLPrepEntry& entry, double t);

    void drawInMouldSlabs();
    void drawMoulds();
    void drawMouldBeds();
    void drawSurveyStations();
    void drawSegmentsInMoulds();
    void drawSecondaryBulkheads();
    void drawMovingBulkheads();
    void drawLongLineCast();
    void drawLongLinePrepared();

    bool m_keptStale = true;                  // the model changed: the entries' boxes are measured again
    std::vector<const FinSegment*> m_inMould; // in the model's order, for the frame being drawn
    std::vector<KeptPrep> m_longLineCast;     // for the frame being drawn
    std::vector<EntryBox> m_entryBoxes;
    // What the entries' boxes were drawn with: other values draw them again to know them.
    double m_boxFactor = 0.0;
    bool m_boxItems = false;
    int m_entriesDrawn = 0;
    int m_entriesLeftOut = 0;
};

#endif
