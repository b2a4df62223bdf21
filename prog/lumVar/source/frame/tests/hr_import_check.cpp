// hastRove's reader of lumVar's assembly-control export, as a program of its own beside lumVar's tests (the two
// programs' models must not meet in one binary): imports every component of the file named by the first argument
// into a new hastRove project and prints the number of components. Exit status 0 when the import succeeded.
#include "model/hr_data.h"
#include "model/hr_files.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s file.hrbt\n", argv[0]);
        return 2;
    }
    HrvData data;
    AIString message;
    if (!hrImportTransferFile(data, argv[1], nullptr, message)) {
        std::printf("refused: %s\n", message.text());
        return 1;
    }
    std::printf("components %d\n", data.componentCount());
    return 0;
}
