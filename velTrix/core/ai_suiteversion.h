// The version of the suite as released: the version of its latest debian/changelog entry, the one the package and
// the AppStream metadata show. The programs' own versions (their About boxes' first lines) are apart from it.
#ifndef VELTRIX_CORE_AI_SUITEVERSION_H
#define VELTRIX_CORE_AI_SUITEVERSION_H

// "1.0.0".
const char* aiSuiteVersion();

#endif
