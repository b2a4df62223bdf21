// What the global and the casting-yard views read of the project: its casting-yard data (with the segment list),
// the model itself and its global-points system. Owns nothing.
#ifndef LUMVAR_VIEWS_AI_GLCUMULBASE_H
#define LUMVAR_VIEWS_AI_GLCUMULBASE_H

#include "model/cy_cumuldata.h"

class AiGlCumulBase {
public:
    explicit AiGlCumulBase(CYCumulData* model)
        : m_castYardData(model ? &model->m_castYard : nullptr), m_cumulData(model),
          m_globPointsSystem(model ? &model->m_globPointsSystem : nullptr) {}

protected:
    CYCastYardData* m_castYardData;
    CYCumulData* m_cumulData;
    CYGlobPointsSystem* m_globPointsSystem;
};

#endif
