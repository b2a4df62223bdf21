/*
 * Returns the build's VT_SUITE_VERSION macro; without it compilation stops.
 */
#include "ai_suiteversion.h"

#ifndef VT_SUITE_VERSION
#error "the build names the suite's version (debian/changelog)"
#endif

const char* aiSuiteVersion() {
    return VT_SUITE_VERSION;
}
