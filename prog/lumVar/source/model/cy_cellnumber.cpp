/*
 * Turns null pointers away, then leaves the text to aiReadTypedDouble.
 */
#include "model/cy_cellnumber.h"

#include "ai_typednumber.h"

bool cyReadCellNumber(const char* text, double* value) {
    return value && text && aiReadTypedDouble(text, value);
}
