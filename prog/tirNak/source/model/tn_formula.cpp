#include "tn_formula.h"

const char* tnParamStateName(int state) {
    switch (state) {
        case TNParam_Ok:
            return "Ok";
        case TNParam_ErrFormula:
            return "ErrFormula";
        case TNParam_AmbigousName:
            return "AmbigousName";
        case TNParam_MissVarInFormula:
            return "MissVarInFormula";
        case TNParam_UnknownErr:
            return "UnknownErr";
        default:
            return "undefined";
    }
}
