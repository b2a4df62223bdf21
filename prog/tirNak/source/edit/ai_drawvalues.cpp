/*
 * Small stateless helpers that turn a drawings entry into display text and move parameter values
 * between double, int and text.
 */
#include "edit/ai_drawvalues.h"

#include "ai_checkedint.h"
#include "model/baseitem_drawitem.h"
#include "model/bidrawings.h"
#include "model/proj_baseitem.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

void aiDrawAtomValText(AIString* out, const ProjBaseItem* drawItem, const AIString* texts) {
    out->clear();
    const AIString& name = texts[DrawAtom_DrawItem];
    if (!drawItem || !drawItem->m_biDrawItem) {
        if (name.isBlank())
            out->append("Not yet defined");
        else
            out->appendFormat("ERROR: Invalid name '%s'", name.text());
        return;
    }
    const int kind = drawItem->m_biDrawItem->m_kind;
    if (kind != TNDrawItemType_CSSketch && kind != TNDrawItemType_CSCpList) {
        out->appendFormat("ERROR: Unhandled type '%s'", tnDrawItemTypeName(kind));
        return;
    }
    // The choice is made on the text as it stands, so an empty Var1 takes the station form.
    if (texts[DrawAtom_Var1] == "0") {
        out->appendFormat("Segment='%s' ", texts[DrawAtom_Var2].text());
        out->appendFormat("StartEnd='%s'", texts[DrawAtom_Var3].text());
    } else {
        out->appendFormat("Station='%s'", texts[DrawAtom_Var2].text());
    }
}

int aiDrawParamInt(double value) {
    // NaN lies on no side of the int limits, so it is settled before the clamp.
    if (std::isnan(value))
        return 0;
    return aiClampToInt(value, INT_MIN, INT_MAX);
}

AIString aiExactNumberText(double value) {
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%lg", value);
    // Reading the text back shows whether digits were lost: 0.5 survives "%lg", while 1234567
    // becomes "1.23457e+06", reads back as 1234570 and is printed again with 17 digits.
    const double back = strtod(buffer, nullptr);
    // NaN never reads back equal; "%lg" says "nan" as well as any longer form would.
    if (back != value && !std::isnan(value))
        snprintf(buffer, sizeof buffer, "%.17lg", value);
    return AIString(buffer);
}
