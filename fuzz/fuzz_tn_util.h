// Helpers shared by the tirNak XML fuzz targets.
#ifndef FUZZ_FUZZ_TN_UTIL_H
#define FUZZ_FUZZ_TN_UTIL_H

#include "fuzz_xml_util.h"
#include "model/tn_log.h"

namespace fuzztn {

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

using fuzzxml::check;
using fuzzxml::firstElement;
using fuzzxml::parseLines;
using fuzzxml::quiet;
using fuzzxml::writeXml;

} // namespace fuzztn

#endif
