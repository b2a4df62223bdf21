/*
 * Carries the page layout, the 2D view and the 3D camera to and from an XML tree, and keeps their
 * derived values in step with the stored ones. A save adds one element per record with nested
 * groups; a load looks the same names up again, so a name changed on one side must change on the
 * other. The 2D scale and the nine camera axes are not written, so the loads recompute them as
 * their last step. Code that changes the translation length or the directions directly has to call
 * updateScale or updateAxes itself. The standard views at the end overwrite the camera's
 * directions from a fixed table.
 */
#include "model/ai_viewparam.h"

#include "ai_xmldom.h"

#include <cmath>
#include <cstdio>

namespace {

// Doubles are stored with six decimals.
const int kDoubleFormat = 1;

// Just a null lookup result keeps the old text; an attribute found with an empty text overwrites
// it.
void readText(const AIXmlDomTag* tag, const char* name, AIString& value) {
    const char* found = tag->getAttribute(name);
    if (found)
        value = found;
}

// Six decimals limit what survives a save: a third is stored as 0.333333, so a unit direction read
// back is unit only to about that precision.
void writeXyz(AIXmlDomTag* parent, const char* name, const AiPoint3D& p) {
    AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
    tag->addAttribute("x", p.x, kDoubleFormat);
    tag->addAttribute("y", p.y, kDoubleFormat);
    tag->addAttribute("z", p.z, kDoubleFormat);
}

// The coordinates are read one by one, so an element that carries only y changes y and leaves x
// and z as they were.
void readXyz(const AIXmlDomTag* parent, const char* name, AiPoint3D& p) {
    const AIXmlDomTag* tag = parent->findChildTag(name, nullptr);
    if (!tag)
        return;
    tag->getAttribute(p.x, "x");
    tag->getAttribute(p.y, "y");
    tag->getAttribute(p.z, "z");
}

// Index 0 is the main raster and index 1 the sub raster. The colour, width and type arrays in both
// the save and the load use the same order, so reordering these names would exchange the two line
// styles.
const char* const kRasterLineTags[2] = {"EpsRasterMain", "EpsRasterSub"};

} // namespace

// ---- AiEpsParam2D -------------------------------------------------------------------------------------------

AiEpsParam2D::AiEpsParam2D()
    : m_showFrame(0), m_markExport(0), m_orientation(0), m_paperSize(0), m_origX(0.0), m_origY(0.0), m_sizeX(100.0),
      m_showRasterX(1), m_showRasterY(1), m_showTextValX(1), m_showTextValY(1), m_showSubRasterX(1),
      m_showSubRasterY(1), m_subStepsX(5), m_subStepsY(5), m_stepSizeX(0.1), m_stepSizeY(0.1), m_mainLineWidth(1.0),
      m_subLineWidth(0.5), m_mainLineType(0), m_subLineType(4),
      m_fileName("unnamed.eps"), m_mainColour{0.5, 0.5, 0.5}, m_subColour{0.8, 0.8, 0.8} {}

// The parent must not be null: unlike openFromXml, this method uses it without a test.
void AiEpsParam2D::saveToXml(AIXmlDomTag* parent) const {
    AIXmlDomTag* tag = parent->addChildTag("AiEpsParam2D", nullptr);
    tag->addAttribute("ShowFrame", m_showFrame);
    tag->addAttribute("MarkExport", m_markExport);

    AIXmlDomTag* area = tag->addChildTag("Area", nullptr);
    area->addAttribute("OrigX", m_origX, kDoubleFormat);
    area->addAttribute("OrigY", m_origY, kDoubleFormat);
    area->addAttribute("SizeX", m_sizeX, kDoubleFormat);
    area->addAttribute("Orient", m_orientation);
    area->addAttribute("PaperSize", m_paperSize);

    tag->addChildTag("File", nullptr)->addAttribute("FileName", m_fileName.text());

    AIXmlDomTag* raster = tag->addChildTag("EpsRaster2D", nullptr);
    raster->addAttribute("showRasterX", m_showRasterX);
    raster->addAttribute("showRasterY", m_showRasterY);
    raster->addAttribute("showTextValX", m_showTextValX);
    raster->addAttribute("showTextValY", m_showTextValY);
    raster->addAttribute("showSubRasterX", m_showSubRasterX);
    raster->addAttribute("showSubRasterY", m_showSubRasterY);
    raster->addAttribute("subStepsX", m_subStepsX);
    raster->addAttribute("subStepsY", m_subStepsY);
    raster->addAttribute("stepSizeRasterX", m_stepSizeX, kDoubleFormat);
    raster->addAttribute("stepSizeRasterY", m_stepSizeY, kDoubleFormat);
    // Parallel arrays let one loop write both line kinds. The colour entries point at the member
    // arrays, the widths and types are copies, which is enough for writing.
    const double* colours[2] = {m_mainColour, m_subColour};
    const double widths[2] = {m_mainLineWidth, m_subLineWidth};
    const int types[2] = {m_mainLineType, m_subLineType};
    for (int i = 0; i < 2; ++i) {
        AIXmlDomTag* line = raster->addChildTag(kRasterLineTags[i], nullptr);
        line->addAttribute("Red", colours[i][0], kDoubleFormat);
        line->addAttribute("Green", colours[i][1], kDoubleFormat);
        line->addAttribute("Blue", colours[i][2], kDoubleFormat);
        line->addAttribute("lineWidth", widths[i], kDoubleFormat);
        line->addAttribute("lineType", types[i]);
    }

    AIXmlDomTag* text = tag->addChildTag("AdditionalEpsText", nullptr);
    text->addAttribute("header", m_header.text());
    char name[16];
    for (int i = 0; i < 4; ++i) {
        // The names count from 1 while the array counts from 0: m_headerLines[0] is stored as
        // headerLine1 and m_headerLines[3] as headerLine4. Each name needs 12 characters with its
        // terminator, so the buffer of 16 holds it.
        std::snprintf(name, sizeof(name), "headerLine%d", i + 1);
        text->addAttribute(name, m_headerLines[i].text());
    }
    text->addAttribute("userName", m_userName.text());
    text->addAttribute("date", m_date.text());
    text->addAttribute("projKey", m_projKey.text());
}

// A null parent is treated like a parent without the element: the record stays as it is.
void AiEpsParam2D::openFromXml(const AIXmlDomTag* parent) {
    const AIXmlDomTag* tag = parent ? parent->findChildTag("AiEpsParam2D", nullptr) : nullptr;
    if (!tag)
        return;
    tag->getAttribute(m_showFrame, "ShowFrame");
    tag->getAttribute(m_markExport, "MarkExport");

    // Each group is looked up on its own, so a document without this one still delivers the file
    // name, raster and texts below.
    if (const AIXmlDomTag* area = tag->findChildTag("Area", nullptr)) {
        area->getAttribute(m_origX, "OrigX");
        area->getAttribute(m_origY, "OrigY");
        area->getAttribute(m_sizeX, "SizeX");
        area->getAttribute(m_orientation, "Orient");
        area->getAttribute(m_paperSize, "PaperSize");
    }
    if (const AIXmlDomTag* file = tag->findChildTag("File", nullptr))
        readText(file, "FileName", m_fileName);

    if (const AIXmlDomTag* raster = tag->findChildTag("EpsRaster2D", nullptr)) {
        raster->getAttribute(m_showRasterX, "showRasterX");
        raster->getAttribute(m_showRasterY, "showRasterY");
        raster->getAttribute(m_showTextValX, "showTextValX");
        raster->getAttribute(m_showTextValY, "showTextValY");
        raster->getAttribute(m_showSubRasterX, "showSubRasterX");
        raster->getAttribute(m_showSubRasterY, "showSubRasterY");
        raster->getAttribute(m_subStepsX, "subStepsX");
        raster->getAttribute(m_subStepsY, "subStepsY");
        raster->getAttribute(m_stepSizeX, "stepSizeRasterX");
        raster->getAttribute(m_stepSizeY, "stepSizeRasterY");
        // Here the widths and types are pointers as well, because the values have to land in the
        // members and not in copies.
        double* colours[2] = {m_mainColour, m_subColour};
        double* widths[2] = {&m_mainLineWidth, &m_subLineWidth};
        int* types[2] = {&m_mainLineType, &m_subLineType};
        for (int i = 0; i < 2; ++i) {
            const AIXmlDomTag* line = raster->findChildTag(kRasterLineTags[i], nullptr);
            // A missing line element skips that line kind alone; with only EpsRasterSub present,
            // the sub line is read and the main line keeps its colour, width and type.
            if (!line)
                continue;
            line->getAttribute(colours[i][0], "Red");
            line->getAttribute(colours[i][1], "Green");
            line->getAttribute(colours[i][2], "Blue");
            line->getAttribute(*widths[i], "lineWidth");
            line->getAttribute(*types[i], "lineType");
        }
    }

    if (const AIXmlDomTag* text = tag->findChildTag("AdditionalEpsText", nullptr)) {
        readText(text, "header", m_header);
        char name[16];
        for (int i = 0; i < 4; ++i) {
            // Must build the same 1-based names as saveToXml.
            std::snprintf(name, sizeof(name), "headerLine%d", i + 1);
            readText(text, name, m_headerLines[i]);
        }
        readText(text, "userName", m_userName);
        readText(text, "date", m_date);
        readText(text, "projKey", m_projKey);
    }
}

// ---- Perspect2D ---------------------------------------------------------------------------------------------

Perspect2D::Perspect2D()
    : m_cenX(0.0), m_cenY(0.0), m_transLength(4.0), m_scale(0.25), m_nameX("X"), m_nameY("Y"), m_showRasterX(1),
      m_showRasterY(1), m_showTextValX(1), m_showTextValY(1), m_showSubRasterX(1), m_showSubRasterY(1), m_stepByAuto(1),
      m_subStepsX(5), m_subStepsY(5), m_stepSizeX(0.1), m_stepSizeY(0.1), m_aspectRatX(1.0), m_inverseY(0),
      m_rasterStepX(0.0), m_rasterStepY(0.0), m_rasterMinX(0.0), m_rasterMinY(0.0), m_rasterMaxX(0.0),
      m_rasterMaxY(0.0) {}

// The scale is set directly to 1 / 4, the value updateScale would compute, so the two numbers have
// to be changed together. Aspect ratio, raster options, names and page layout keep their values.
void Perspect2D::reset() {
    m_cenX = 0.0;
    m_cenY = 0.0;
    m_transLength = 4.0;
    m_scale = 0.25;
}

// Keeps m_scale usable as the factor in toGlX and toGlY. A length of 4 gives 0.25; a length of 0
// or a negative one falls under the limit and gives 1, which avoids a division by zero and a
// mirrored view.
void Perspect2D::updateScale() {
    m_scale = m_transLength < 1e-30 ? 1.0 : 1.0 / m_transLength;
}

// The last drawn raster steps and corners are left out along with the scale, since they describe a
// drawing and not the view.
void Perspect2D::saveToXml(AIXmlDomTag* parent) const {
    AIXmlDomTag* tag = parent->addChildTag("Perspect2D", nullptr);
    tag->addAttribute("CenX", m_cenX, kDoubleFormat);
    tag->addAttribute("CenY", m_cenY, kDoubleFormat);
    tag->addAttribute("TransLength", m_transLength, kDoubleFormat);
    tag->addAttribute("AspectRatX", m_aspectRatX, kDoubleFormat);
    tag->addAttribute("InverseY", m_inverseY);

    AIXmlDomTag* raster = tag->addChildTag("Raster2D", nullptr);
    raster->addAttribute("showRasterX", m_showRasterX);
    raster->addAttribute("showRasterY", m_showRasterY);
    raster->addAttribute("showTextValX", m_showTextValX);
    raster->addAttribute("showTextValY", m_showTextValY);
    raster->addAttribute("showSubRasterX", m_showSubRasterX);
    raster->addAttribute("showSubRasterY", m_showSubRasterY);
    raster->addAttribute("subStepsX", m_subStepsX);
    raster->addAttribute("subStepsY", m_subStepsY);
    raster->addAttribute("stepByAuto", m_stepByAuto);
    raster->addAttribute("stepSizeRasterX", m_stepSizeX, kDoubleFormat);
    raster->addAttribute("stepSizeRasterY", m_stepSizeY, kDoubleFormat);

    AIXmlDomTag* names = tag->addChildTag("SysNames2D", nullptr);
    names->addAttribute("nameX", m_nameX.text());
    names->addAttribute("nameY", m_nameY.text());

    // The page layout goes inside the Perspect2D element and not beside it; openFromXml passes the
    // same element on when it looks for the layout.
    m_epsParam.saveToXml(tag);
}

void Perspect2D::openFromXml(const AIXmlDomTag* parent) {
    const AIXmlDomTag* tag = parent ? parent->findChildTag("Perspect2D", nullptr) : nullptr;
    // Leaving here skips updateScale too, which is fine because no length has changed.
    if (!tag)
        return;
    tag->getAttribute(m_cenX, "CenX");
    tag->getAttribute(m_cenY, "CenY");
    tag->getAttribute(m_transLength, "TransLength");
    tag->getAttribute(m_aspectRatX, "AspectRatX");
    tag->getAttribute(m_inverseY, "InverseY");

    if (const AIXmlDomTag* raster = tag->findChildTag("Raster2D", nullptr)) {
        raster->getAttribute(m_showRasterX, "showRasterX");
        raster->getAttribute(m_showRasterY, "showRasterY");
        raster->getAttribute(m_showTextValX, "showTextValX");
        raster->getAttribute(m_showTextValY, "showTextValY");
        raster->getAttribute(m_showSubRasterX, "showSubRasterX");
        raster->getAttribute(m_showSubRasterY, "showSubRasterY");
        raster->getAttribute(m_subStepsX, "subStepsX");
        raster->getAttribute(m_subStepsY, "subStepsY");
        raster->getAttribute(m_stepByAuto, "stepByAuto");
        raster->getAttribute(m_stepSizeX, "stepSizeRasterX");
        raster->getAttribute(m_stepSizeY, "stepSizeRasterY");
    }
    if (const AIXmlDomTag* names = tag->findChildTag("SysNames2D", nullptr)) {
        readText(names, "nameX", m_nameX);
        readText(names, "nameY", m_nameY);
    }
    m_epsParam.openFromXml(tag);
    // Has to follow the reading of TransLength. Without that attribute it works from the length
    // the record already had.
    updateScale();
}

// ---- AiViewParam3D ------------------------------------------------------------------------------------------

AiViewParam3D::AiViewParam3D()
    : m_aspectRatX(1.0), m_aspectRatY(1.0), m_systemVisible(1), m_systemLength(0.2), m_transLength(1.0),
      m_lenSysVec(0.1), m_zNearFar(10.0), m_nameX("X"), m_nameY("Y"), m_nameZ("Z"), m_lightAlfDeg(30.0),
      m_lightBetDeg(30.0) {
    // The same directions as in reset. They form a right-handed set, direction 0 being direction 1
    // x direction 2: (1,0,0) x (0,1,0) = (0,0,1).
    m_dir[0].set(0.0, 0.0, 1.0);
    m_dir[1].set(1.0, 0.0, 0.0);
    m_dir[2].set(0.0, 1.0, 0.0);
    updateAxes();
}

// All three directions are replaced before the axes are derived, so no axis mixes old and new
// values.
void AiViewParam3D::reset() {
    m_centre.set(0.0, 0.0, 0.0);
    m_dir[0].set(0.0, 0.0, 1.0);
    m_dir[1].set(1.0, 0.0, 0.0);
    m_dir[2].set(0.0, 1.0, 0.0);
    m_transLength = 1.0;
    m_lenSysVec = 0.1;
    m_zNearFar = 10.0;
    updateAxes();
}

// Puts the directions side by side as columns (right, up, toward the viewer) and takes the rows in
// the order z, x, y. For unit directions at right angles, each row is then one world axis seen
// from the camera. The start directions give 0,0,1 for Z, 1,0,0 for X and 0,1,0 for Y. Must run
// after each change of m_dir.
void AiViewParam3D::updateAxes() {
    const AiPoint3D& d0 = m_dir[0];
    const AiPoint3D& d1 = m_dir[1];
    const AiPoint3D& d2 = m_dir[2];
    const double axes[9] = {d1.z, d2.z, d0.z, d1.x, d2.x, d0.x, d1.y, d2.y, d0.y};
    for (int i = 0; i < 9; ++i)
        m_axes[i] = axes[i];
}

// Direction 0 is not involved, so the camera keeps looking the same way. A quarter turn from the
// start directions makes up (1,0,0) and right (0,-1,0): a positive angle tips the up direction
// toward the old right.
void AiViewParam3D::roll(double angle) {
    // Direction 2 takes c*d2 + s*d1, direction 1 takes -s*d2 + c*d1, both normalised.
    m_dir[2].rotatePairInPlane(m_dir[1], angle);
    updateAxes();
}

// The steps are multiples of the direction vectors, so a and b are world distances only while
// directions 1 and 2 have length 1. The axes depend on directions alone and need no update.
void AiViewParam3D::moveCentre(double a, double b) {
    m_centre += m_dir[1] * a + m_dir[2] * b;
}

// With direction 0 at (0,0,1), a step of 2 takes the centre from (0,0,0) to (0,0,-2).
void AiViewParam3D::moveAlongView(double d) {
    m_centre -= m_dir[0] * d;
}

// The second turn starts from the direction 0 that the first has already turned, so exchanging the
// two calls gives a different camera when both angles are non-zero. A quarter turn for a, with b
// zero, takes the start view to direction 0 = (1,0,0) and direction 1 = (0,0,-1), while up stays
// (0,1,0).
void AiViewParam3D::rotate(double a, double b) {
    m_dir[0].rotatePairInPlane(m_dir[1], a);
    m_dir[0].rotatePairInPlane(m_dir[2], b);
    // One update after both turns is enough, since neither turn reads m_axes.
    updateAxes();
}

// Needs a non-null parent. The directions are written as they stand, whatever their length, and
// the axes derived from them are left out.
void AiViewParam3D::saveToXml(AIXmlDomTag* parent) const {
    AIXmlDomTag* tag = parent->addChildTag("AiViewParam3D", nullptr);
    tag->addAttribute("glTransLength", m_transLength, kDoubleFormat);
    tag->addAttribute("zNearFar", m_zNearFar, kDoubleFormat);
    tag->addAttribute("lenSysVec", m_lenSysVec, kDoubleFormat);

    writeXyz(tag, "AiCenPos3D", m_centre);
    char name[32];
    for (int i = 0; i < 3; ++i) {
        // These names carry the array index itself, 0 to 2, unlike the header lines of the page
        // layout, which count from 1.
        std::snprintf(name, sizeof(name), "AiCamView3DDir%d", i);
        writeXyz(tag, name, m_dir[i]);
    }

    AIXmlDomTag* aspect = tag->addChildTag("Aspect3D", nullptr);
    aspect->addAttribute("aspectRatX", m_aspectRatX, kDoubleFormat);
    aspect->addAttribute("aspectRatY", m_aspectRatY, kDoubleFormat);

    // Visible is written in the double format (1.000000); the reader takes its integer part.
    AIXmlDomTag* system = tag->addChildTag("System", nullptr);
    system->addAttribute("Visible", static_cast<double>(m_systemVisible), kDoubleFormat);
    system->addAttribute("Length", m_systemLength, kDoubleFormat);

    AIXmlDomTag* names = tag->addChildTag("SysNames3D", nullptr);
    names->addAttribute("nameX", m_nameX.text());
    names->addAttribute("nameY", m_nameY.text());
    names->addAttribute("nameZ", m_nameZ.text());

    AIXmlDomTag* light = tag->addChildTag("LightPos", nullptr);
    light->addAttribute("lightAlfDeg", m_lightAlfDeg, kDoubleFormat);
    light->addAttribute("lightBetDeg", m_lightBetDeg, kDoubleFormat);
}

// The directions are taken as the document gives them; nothing here makes them unit or sets them
// at right angles. A group that is absent does not stop the groups after it from being read.
void AiViewParam3D::openFromXml(const AIXmlDomTag* parent) {
    const AIXmlDomTag* tag = parent ? parent->findChildTag("AiViewParam3D", nullptr) : nullptr;
    if (!tag)
        return;
    tag->getAttribute(m_transLength, "glTransLength");
    tag->getAttribute(m_zNearFar, "zNearFar");
    tag->getAttribute(m_lenSysVec, "lenSysVec");

    readXyz(tag, "AiCenPos3D", m_centre);
    char name[32];
    for (int i = 0; i < 3; ++i) {
        std::snprintf(name, sizeof(name), "AiCamView3DDir%d", i);
        // A direction whose element is missing keeps its old value next to the newly read ones.
        readXyz(tag, name, m_dir[i]);
    }
    if (const AIXmlDomTag* aspect = tag->findChildTag("Aspect3D", nullptr)) {
        aspect->getAttribute(m_aspectRatX, "aspectRatX");
        aspect->getAttribute(m_aspectRatY, "aspectRatY");
    }
    if (const AIXmlDomTag* system = tag->findChildTag("System", nullptr)) {
        system->getAttribute(m_systemVisible, "Visible");
        system->getAttribute(m_systemLength, "Length");
    }
    if (const AIXmlDomTag* names = tag->findChildTag("SysNames3D", nullptr)) {
        readText(names, "nameX", m_nameX);
        readText(names, "nameY", m_nameY);
        readText(names, "nameZ", m_nameZ);
    }
    if (const AIXmlDomTag* light = tag->findChildTag("LightPos", nullptr)) {
        light->getAttribute(m_lightAlfDeg, "lightAlfDeg");
        light->getAttribute(m_lightBetDeg, "lightBetDeg");
    }
    // Comes after the three directions, because a loaded camera would otherwise still carry the
    // axes of the previous one.
    updateAxes();
}

// ---- standard views -----------------------------------------------------------------------------------------

namespace {

// One row of the table below. It has no direction toward the viewer, because aiSetStandardView
// computes that from the other two. The rows are found by position, so their order must match the
// numbers of AiStandardView.
struct StandardView {
    const char* name;
    AiPoint3D right;
    AiPoint3D up;
};

// "System ZY" keeps its short right direction (length 0.1): the display normalises the directions.
const StandardView kStandardViews[] = {
    {"System XY", AiPoint3D(1, 0, 0), AiPoint3D(0, 1, 0)}, {"System XZ", AiPoint3D(1, 0, 0), AiPoint3D(0, 0, 1)},
    {"System YZ", AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1)}, {"System YX", AiPoint3D(0, 1, 0), AiPoint3D(1, 0, 0)},
    {"System ZX", AiPoint3D(0, 0, 1), AiPoint3D(1, 0, 0)}, {"System ZY", AiPoint3D(0, 0, 0.1), AiPoint3D(0, 1, 0)},
};
// Taken from the table's size, so the range checks in both functions below follow when a row is
// added.
const int kStandardViewCount = sizeof(kStandardViews) / sizeof(kStandardViews[0]);

} // namespace

// Type 1 (System XZ) sets right (1,0,0) and up (0,0,1), and the cross product gives (0,-1,0): the
// viewer stands on the negative Y side.
void aiSetStandardView(AiViewParam3D* view, int type) {
    if (!view || type < 0 || type >= kStandardViewCount)
        return;
    view->m_dir[1] = kStandardViews[type].right;
    view->m_dir[2] = kStandardViews[type].up;
    // Needs the two new directions in place, and itself has to come before updateAxes, which reads
    // all three.
    view->m_dir[0].setCross(view->m_dir[1], view->m_dir[2]);
    view->updateAxes();
}

// The text is a constant of the program, so the pointer stays usable and the caller must not free
// it.
const char* aiStandardViewName(int type) {
    return (type >= 0 && type < kStandardViewCount) ? kStandardViews[type].name : "unknown";
}
