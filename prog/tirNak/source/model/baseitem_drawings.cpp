/*
 * Wraps a BIDrawings as a project item: load, save, copy and calculation are handed to it, and the
 * outcome of a build becomes the item's valid state. A build needs the project's parameter values
 * resolved beforehand. The static lookup is separate from this path and reads one resolved number
 * out of a draw item's parameter table.
 */
#include "model/baseitem_drawings.h"

#include "model/baseitem_drawitem.h"
#include "model/bidrawings.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

BaseItemDrawings::BaseItemDrawings() : ProjBaseItem(ProjBaseItem_Drawings) {
    m_biDrawings = new BIDrawings;
    m_biDrawings->m_dependRef.set(this);
}

BaseItemDrawings::~BaseItemDrawings() {
    delete m_biDrawings;
}

void BaseItemDrawings::buildContent(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    // Error stands from here on, so neither the early return nor a failed build can leave an
    // earlier Valid in place.
    m_validState = BIValidState_Error;
    m_biDrawings->clearOutput();
    m_biDrawings->m_dependRef.clearAll();
    if (!project->m_paramTrees.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "BaseItemDrawings::buildContent invalid project m_tirNakParamTrees");
        return;
    }
    if (m_biDrawings->buildDrawings(project, &project->m_paramTrees) == 0)
        m_validState = BIValidState_Valid;
}

void BaseItemDrawings::buildReport(AiReport* report, const TNProjSetting*) {
    appendCommentToReport(report);
}

bool BaseItemDrawings::setBiDrawItemParam(double& out, const BIDrawItem& drawItem, const char* name) {
    const TNParam* row = drawItem.m_paramTable.findParam(AIString(name));
    if (!row) {
        aiLogMessage(TNLogLevel_Error, "BaseItemDrawings setBiDrawItemParam unable to find param '%s' within drawItem",
                     name);
        return false;
    }
    if (row->m_formula.m_state != TNParam_Ok) {
        aiLogMessage(TNLogLevel_Error,
                     "BaseItemDrawings setBiDrawItemParam invalid param '%s' (state != TNParam_Ok) within drawItem",
                     name);
        return false;
    }
    out = row->m_formula.m_value;
    return true;
}

void BaseItemDrawings::openContentFromXml(const AIXmlDomTag* element) {
    m_biDrawings->openFromXml(element);
}

void BaseItemDrawings::saveContentToXml(AIXmlDomTag* element) const {
    m_biDrawings->saveToXml(element);
}

void BaseItemDrawings::copyContentFrom(const ProjBaseItem& other) {
    // Assigns into the existing object instead of taking over the pointer, because each item
    // deletes its own BIDrawings; an `other` without one changes nothing.
    if (other.m_biDrawings)
        *m_biDrawings = *other.m_biDrawings;
}
