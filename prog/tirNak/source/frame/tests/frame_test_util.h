// Helpers of the main frame's GUI tests: the sample project, file bytes and an item's XML.
#ifndef TIRNAK_FRAME_TESTS_FRAME_TEST_UTIL_H
#define TIRNAK_FRAME_TESTS_FRAME_TEST_UTIL_H

#include <string>

class ProjBaseItem;

std::string fileBytes(const std::string& path);
// testdata/tirnak/sample.tnb below VT_TESTDATA.
std::string samplePath();
// The item's element as the writer puts it into a document.
std::string itemXml(const ProjBaseItem* item);

#endif
