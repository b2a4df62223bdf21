/*
 * Supplies the answers of a project that overrides nothing: the data queries report that there is
 * none and leave their output untouched, and displayName gives the name back unchanged from the
 * object's own buffer.
 */
#include "ai_glbaseproject.h"

bool AiGlBaseProject::getProjLineData(void*, AIStringList*, AIString*) {
    return false;
}

bool AiGlBaseProject::getProjLineDataTableData(AIStringList*, void*, AIString*) {
    return false;
}

bool AiGlBaseProject::getProjSeriesData(AiGlSeriesData*, const AIString&, int, int) {
    return false;
}

bool AiGlBaseProject::getProjAreaData(AiPoint3DGrid*, const AIString&, const AIString&, const AIString&,
                                      const AIString&) {
    return false;
}

AIString* AiGlBaseProject::displayName(const AIString& name) {
    m_displayName = name;
    return &m_displayName;
}

bool AiGlBaseProject::getFilterKeys(AIString*) {
    return false;
}
