// View records of tirNak's diagrams: the page layout of a printed 2D diagram, the 2D view and the 3D camera.
// Plain values with their XML; readers keep members whose attribute or element is absent.
#ifndef TIRNAK_DIAGRAM_AI_VIEWPARAM_H
#define TIRNAK_DIAGRAM_AI_VIEWPARAM_H

#include "ai_string.h"
#include "model/ai_point3d.h"

class AIXmlDomTag;

// Page layout with which a 2D diagram is printed or exported (element "AiEpsParam2D").
class AiEpsParam2D {
public:
    AiEpsParam2D();

    // From the first "AiEpsParam2D" child of the parent; nothing without it.
    void openFromXml(const AIXmlDomTag* parent);
    void saveToXml(AIXmlDomTag* parent) const;

    int m_showFrame;
    int m_markExport;
    int m_orientation; // 0 portrait, 1 landscape
    int m_paperSize;   // 0 A4, 1 A3
    double m_origX;
    double m_origY;
    double m_sizeX; // an export needs at least 1e-5
    int m_showRasterX;
    int m_showRasterY;
    int m_showTextValX;
    int m_showTextValY;
    int m_showSubRasterX;
    int m_showSubRasterY;
    int m_subStepsX;
    int m_subStepsY;
    double m_stepSizeX;
    double m_stepSizeY;
    double m_mainLineWidth;
    double m_subLineWidth;
    int m_mainLineType;
    int m_subLineType;
    AIString m_fileName;
    AIString m_header;
    AIString m_headerLines[4];
    AIString m_userName;
    AIString m_date;
    AIString m_projKey;
    double m_mainColour[3]; // red, green, blue 0..1
    double m_subColour[3];
};

// The view of a 2D diagram (element "Perspect2D", with its page layout inside).
class Perspect2D {
public:
    Perspect2D();

    // Centre (0, 0), translation length 4, scale 0.25; nothing else.
    void reset();
    // 1 / translation length, or 1 below 1e-30.
    void updateScale();

    // A plan point on the GL view: x stretched by the aspect ratio, y turned over when InverseY is 1, both
    // taken from the centre and scaled.
    double toGlX(double x) const { return (x * m_aspectRatX - m_cenX) * m_scale; }
    double toGlY(double y) const { return ((m_inverseY == 1 ? -y : y) - m_cenY) * m_scale; }

    void openFromXml(const AIXmlDomTag* parent);
    void saveToXml(AIXmlDomTag* parent) const;

    double m_cenX;
    double m_cenY;
    double m_transLength;
    double m_scale; // derived, not stored
    AIString m_nameX;
    AIString m_nameY;
    int m_showRasterX;
    int m_showRasterY;
    int m_showTextValX;
    int m_showTextValY;
    int m_showSubRasterX;
    int m_showSubRasterY;
    int m_stepByAuto;
    int m_subStepsX;
    int m_subStepsY;
    double m_stepSizeX;
    double m_stepSizeY;
    double m_aspectRatX;
    int m_inverseY;
    AiEpsParam2D m_epsParam;
    // What the 2D canvas last drew as its raster (not stored, 0 before): the main steps along X and Y, and the
    // world corners of the raster area.
    double m_rasterStepX;
    double m_rasterStepY;
    double m_rasterMinX;
    double m_rasterMinY;
    double m_rasterMaxX;
    double m_rasterMaxY;
};

// The camera of a 3D diagram (element "AiViewParam3D").
class AiViewParam3D {
public:
    AiViewParam3D();

    // Centre 0, directions (0,0,1), (1,0,0), (0,1,0), translation length 1, system vector length 0.1,
    // depth 10; aspect, system, names and light stay.
    void reset();
    // Turns the camera about its view direction (radians): directions 2 and 1 turn in their plane.
    void roll(double angle);
    // The centre moves by a along the screen-right and b along the screen-up direction.
    void moveCentre(double a, double b);
    // The centre moves by -d along direction 0 (away from the viewer for a positive d).
    void moveAlongView(double d);
    // The view direction turns by a towards screen right (directions 0 and 1 in their plane), then by b towards
    // screen up (directions 0 and 2); all come out unit.
    void rotate(double a, double b);
    // Recomputes the derived axes from the three directions.
    void updateAxes();

    void openFromXml(const AIXmlDomTag* parent);
    void saveToXml(AIXmlDomTag* parent) const;

    double m_aspectRatX;
    double m_aspectRatY;
    int m_systemVisible;
    double m_systemLength;
    AiPoint3D m_centre;
    AiPoint3D m_dir[3]; // 0 toward the viewer, 1 screen right, 2 screen up
    // Derived: (d1.z, d2.z, d0.z), (d1.x, d2.x, d0.x), (d1.y, d2.y, d0.y).
    double m_axes[9];
    double m_transLength;
    double m_lenSysVec;
    double m_zNearFar;
    AIString m_nameX;
    AIString m_nameY;
    AIString m_nameZ;
    double m_lightAlfDeg;
    double m_lightBetDeg;
};

enum AiStandardView {
    AiStandardView_XY = 0,
    AiStandardView_XZ = 1,
    AiStandardView_YZ = 2,
    AiStandardView_YX = 3,
    AiStandardView_ZX = 4,
    AiStandardView_ZY = 5
};

// Sets directions 1 and 2 of a standard view (0..5), direction 0 = d1 x d2, and the derived axes; centre,
// length and depth stay. Any other type or a null record changes nothing.
void aiSetStandardView(AiViewParam3D* view, int type);
// Menu text of a standard view ("System XY" ..); "unknown" for any other type.
const char* aiStandardViewName(int type);

// How the canvases, selection windows and view dialogs reach the diagram frame that owns them. The base
// versions do nothing.
class AiViewMaster {
public:
    virtual ~AiViewMaster() {}

    // Redraws the canvas from the current working records.
    virtual void refreshCanvas() {}
    // The working selection's entries were edited in place (states, colour, line, show options): the canvas
    // draws them again. The base version redraws.
    virtual void entriesEdited() { refreshCanvas(); }
    // Refills the three selection windows from the working selection.
    virtual void refreshSelectionWindows() {}
    // Records the 2D diagram with its print layout and previews or prints it.
    virtual void exportEpsPdf(const AIString& name, int paperSize) {}
    // Rebuilds the canvas's content from the project; true when it succeeded.
    virtual bool rebuildCanvasData() { return false; }
    // Writes the working selection and view record back into the diagram item; true when that changed the
    // item's stored selection or view.
    virtual bool acceptView() { return false; }
};

#endif
