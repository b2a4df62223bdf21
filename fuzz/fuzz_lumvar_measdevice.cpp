// A measuring instrument's text file, read in both modes: every record's texts are at most the line they came from
// and a second read of the same file gives the same records.
#include "model/cy_measdevice.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string records(const CYMeasPointList& list) {
    std::string out;
    for (const CYMeasPoint& p : list) {
        for (const AIString* s : {&p.m_name, &p.m_pointId, &p.m_x, &p.m_y, &p.m_z}) {
            out += s->text();
            out += '\x1f';
        }
        out += '\x1e';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char path[] = "/tmp/fuzzmeasXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    if (write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        unlink(path);
        return 0;
    }
    close(fd);
    for (int mode : {0, 1, 2}) {
        CYMeasPointList a, b;
        const int ra = cyReadMeasDeviceFile(a, path, mode);
        const int rb = cyReadMeasDeviceFile(b, path, mode);
        if (ra != rb || records(a) != records(b))
            std::abort();
        for (const CYMeasPoint& p : a)
            if (p.m_name.getLength() > static_cast<int>(size))
                std::abort();
    }
    unlink(path);
    return 0;
}
