// The numbers of a lumVar project as far as its views take them: the input is taken as the project file's lines
// and opened; what opens must hold cameras a view can draw, and the global view's and the casting-yard view's
// fits, one zoom step either way and the global view's level of stand-ins at the widths of a narrow pane, a small
// one and a screen must come out as a view can draw them. The first element of the input is also read as a stored
// camera: the level of a pixel under it is a level or none whatever it holds.
#include "ai_viewparam3d.h"
#include "fuzz_xml_util.h"
#include "model/cy_cumuldata.h"
#include "model/cy_lvbfile.h"
#include "views/lv_viewfit.h"

#include <wx/log.h>

#include <cstdint>
#include <memory>

namespace {

const int kWidths[] = {1, 499, 1280};
const double kZooms[] = {1.0, 1.2, 0.8};

void checkLevels(double length) {
    for (double zoom : kZooms)
        for (int width : kWidths) {
            const int level = mainGlCellLevel(mainGlPixelSize(length * zoom, width));
            fuzzxml::check(level >= -1 && level < kMainGlCellLevels);
        }
}

void checkDrawable(const AiPanShotView3D& view) {
    fuzzxml::check(aiCameraDrawable(view));
    checkLevels(view.glTransLength);
}

void checkViews(CYCumulData& model) {
    for (const AiViewParam3D* camera : {&model.m_mainCamera, &model.m_castYardCamera}) {
        AiPanShotView3D stored;
        camera->toPanShot(stored);
        checkDrawable(stored);
        for (const AiPanShotView3D& memorised : camera->memView)
            if (!memorised.name.isBlank())
                checkDrawable(memorised);
    }
    for (FinSegment* segment : model.m_castYard.m_segments)
        mainGlUpdateDisplaySystems(*segment, model.m_exagFactors[0], model.m_exagFactors[1]);
    AiPanShotView3D global;
    model.m_mainCamera.toPanShot(global);
    if (mainGlFitSegments(model.m_castYard.m_segments, global, 400, 300))
        checkDrawable(global);
    AiPanShotView3D yard;
    model.m_castYardCamera.toPanShot(yard);
    AiPoint3D lo, hi;
    cyGlYardFitBox(model.m_castYard, 1.0, lo, hi);
    cyGlFitToBox(yard, lo, hi, 400, 300);
    checkDrawable(yard);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxLogNull noLog;
    const char* text = reinterpret_cast<const char*>(data);
    {
        AiHistoryDummy history;
        CYCumulData project;
        project.m_history = &history;
        AIStringList lines;
        fuzzxml::splitLines(lines, text, size);
        AIString message;
        cyOpenProjectFromLines(project, &lines, message);
        checkViews(project);
    }
    std::unique_ptr<AIXmlDomTag> doc(fuzzxml::parseLines(text, size));
    const AIXmlDomTag* element = fuzzxml::firstElement(doc.get());
    if (!element)
        return 0;
    AiViewParam3D camera;
    try {
        camera.openFromXml(element);
    } catch (const AIStringException&) {
        return 0;
    }
    AiPanShotView3D stored;
    camera.toPanShot(stored);
    checkLevels(stored.glTransLength);
    return 0;
}
