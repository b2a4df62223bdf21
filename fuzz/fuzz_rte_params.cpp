// The parameter file of an automatic release-test run from outside, read from a temporary file: no crash, leak or
// hang, and a file that is not read leaves the parameters as they were.
#include "ai_rtefile.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = std::string("/tmp/fuzz_rte_params_") + std::to_string(getpid()) + ".xml";
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    AiRteParams params;
    params.timerMilliSec = 321;
    params.rtePath = "kept";
    AIString error;
    const AiRteReadStatus status = readAiRteParams(path.c_str(), &params, &error, nullptr, nullptr);
    remove(path.c_str());
    if (status != AiRteRead_Ok && (params.timerMilliSec != 321 || params.rtePath != "kept" || error.isEmpty()))
        __builtin_trap();
    AIString rtePath(params.rtePath);
    appendBackslashIfMissing(rtePath);
    AIString derived(params.rtePath);
    AIString folder;
    deriveRtePath(derived, folder);
    aiRteRunLogPath(rtePath, aiRteRunName(params.rtePath.text()));
    return 0;
}
