// The tendon wizard: the segments of the host's sketch as a strip of sub-segments with their start and end faces,
// on which the user picks at most one named point per face; the picked points, in strip order, become the
// tendon's points. Points of the tendon that no face carries are listed and kept at the end unless cleared.
#ifndef TIRNAK_EDIT_AI_TENDONWIZARD_H
#define TIRNAK_EDIT_AI_TENDONWIZARD_H

#include "ai_modaldialog.h"
#include "ai_string.h"
#include "ai_stringlist.h"

#include <utility>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/window.h>

class AiGrid;
class AiTendon;
class BridgeSketch3D;
class TendonPointSelector;
class wxButton;

// One face of the strip.
struct TendonFaceEntry {
    AIString m_tp;                                           // short name of the chosen point; empty: none
    AIString m_entireName;                                   // the name the tendon point gets
    std::vector<std::pair<AIString, AIString>> m_candidates; // (short, full) of every point of the face
    int m_group = -1;
    int m_segment = -1;
    int m_sub = -1;
    int m_position = 0; // 0 start face, 1 end face
    wxRect m_hitBox;    // where the face was last drawn
};

// The name shown for a sketch point: the two "/" suffixes cut off, and a leading "SB<n>_" (underscore within
// the first 8 characters) dropped. A name with fewer than two "/" loses only the suffixes it has.
AIString tnTendonPointShortName(const AIString& name);

// The faces of the sketch in strip order with their candidates, those that carry a point of the tendon marked;
// the tendon's point names that no face carries, in tendon order. In mode 1 full names carry "<group>|".
void tnBuildTendonFaces(std::vector<TendonFaceEntry>* faces, AIStringList* invalidNames, const BridgeSketch3D& sketch,
                        int mode, const AiTendon& tendon);

// The tendon's points become the named ones in this order: a name the tendon had keeps the first such point's
// data, any other is a default point of that name.
void tnTendonTakePointNames(AiTendon* tendon, const std::vector<AIString>& names);

// Strip geometry. Pixels per sub-segment at the zoom (10..100) for the units and window width.
double tnWizardPixelsPerUnit(double zoom, int units, int width);
// The offset (in units) clamped so that neither end of the strip passes the window's middle; unchanged when the
// window has no width.
double tnWizardClampOffset(double offset, double ppu, int width, int units);

class TendonWizardSketch : public wxWindow {
public:
    TendonWizardSketch(wxWindow* parent, AiRemoteWindowBase* owner, const BridgeSketch3D* sketch,
                       std::vector<TendonFaceEntry>* faces, int mode);

    // The face dialog for the face; after OK the owner refills its grid.
    void editFace(int index);

    double getZoom() const { return m_zoom; }
    double getOffset() const { return m_offset; }
    double getPixelsPerUnit() const { return m_ppu; }
    int getHovered() const { return m_hovered; }
    void setZoomAndOffset(double zoom, double offset);
    // The face whose hit box holds the point, or -1.
    int faceAt(const wxPoint& pos) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void draw(wxDC& dc, int width, int height);

    const BridgeSketch3D* m_sketch;
    std::vector<TendonFaceEntry>* m_faces;
    int m_hovered;
    AiRemoteWindowBase* m_owner;
    AiSizePos m_dialogSizePos;
    int m_mode;
    double m_zoom;
    double m_offset;
    double m_ppu;
    int m_units;
    bool m_hover;
    wxPoint m_lastPos;
    bool m_dragging;
    wxPen m_thin;
    wxPen m_thick;
    wxPen m_dashed;
    wxPen m_faceEmpty;
    wxPen m_faceWithPoint;

    wxDECLARE_EVENT_TABLE();
};

// The choice of the point on one face.
class SelectTpDialog : public AiModalDialogBase {
public:
    SelectTpDialog(wxWindow* parent, TendonFaceEntry* face);

    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    const AIString& getTpName() const { return m_tpName; }
    const AIString& getEntireName() const { return m_entireName; }

private:
    TendonFaceEntry* m_face;
    AIString m_tpName;
    AIString m_entireName;
    int m_group;
    int m_segment;
    int m_sub;
    AIString m_positionText;
    bool m_wasEmpty;
};

class EditTendonWizard : public AiModalDialogBase {
public:
    EditTendonWizard(wxWindow* parent, AiTendon* tendon, TendonPointSelector* selector);

    // Refused below two rows (with a message); otherwise the tendon takes the rows' names.
    bool acceptDialog() override;
    void createControls(wxSizer* mainSizer) override;
    // "Clear all invalid points".
    void onOtherButton(wxCommandEvent& event) override;
    // The sketch's notice after a face dialog.
    void paramChanged(const char* name) override;

    AiGrid* getGrid() const { return m_grid; }
    TendonWizardSketch* getSketch() const { return m_sketch; }
    wxButton* getClearButton() const { return m_clearButton; }
    const std::vector<TendonFaceEntry>& getFaces() const { return m_faces; }
    const AIStringList& getInvalidNames() const { return m_invalidNames; }

private:
    void fillGrid();

    AiGrid* m_grid;
    TendonWizardSketch* m_sketch;
    TendonPointSelector* m_selector;
    AiTendon* m_tendon;
    AIStringList m_invalidNames;
    std::vector<TendonFaceEntry> m_faces;
    wxButton* m_clearButton;
};

// Runs the wizard on the tendon: built, centred on the parent, 500 pixels wide. True on OK.
bool aiRunTendonWizard(wxWindow* parent, AiTendon* tendon, TendonPointSelector* selector);

#endif
