/*
 * Reads survey points from text with one point a line and writes such lists back as TAB-separated
 * text. cyReadMeasDeviceFile skips the header and hands each further line to
 * cyParseMeasDeviceLine, which appends a record to the caller's list. The mode decides which
 * column is the point id and which are coordinates, so a file has to be read with the mode it was
 * written in.
 */
#include "model/cy_measdevice.h"

#include "ai_safesave.h"
#include "ai_sysreason.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// An empty line counts as blank too, because the loop then finds nothing to object to.
bool isBlankLine(const char* line) {
    for (const char* p = line; *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != '\v' && *p != '\f')
            return false;
    return true;
}

std::string trimmed(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    const size_t b = s.find_first_not_of(ws);
    // A text of white space alone is settled here, so the substr below has a first and a last
    // character to work with.
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// A CR just before the line break belongs to the break.
void endLine(std::string& line) {
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

} // namespace

void cyParseMeasDeviceLine(CYMeasPointList& list, const char* line, int mode) {
    if (!line || isBlankLine(line))
        return;
    std::string fields[kCyMeasDeviceFields];
    int n = 0;
    // Each single separator ends a field, so "P1", TAB, TAB, "5" gives "P1", "" and "5" and an
    // empty column keeps its place. The loop stops once n reaches kCyMeasDeviceFields, which keeps
    // n inside the array. Fields the line does not have stay empty texts.
    for (const char* p = line; *p && n < kCyMeasDeviceFields; ++p) {
        if (*p == '\t' || *p == ' ') {
            fields[n] = trimmed(fields[n]);
            ++n;
        } else {
            fields[n] += *p;
        }
    }
    CYMeasPoint* point = list.appendNew();
    if (mode == CYMeasDeviceMode_Names) {
        point->m_name = fields[0].c_str();
        point->m_x = fields[1].c_str();
        point->m_y = fields[2].c_str();
        point->m_z = fields[3].c_str();
    } else if (mode == CYMeasDeviceMode_SegPoints) {
        point->m_name = fields[0].c_str();
        point->m_pointId = fields[1].c_str();
        point->m_x = fields[2].c_str();
        point->m_y = fields[3].c_str();
        point->m_z = fields[4].c_str();
    }
}

int cyReadMeasDeviceFile(CYMeasPointList& list, const char* path, int mode) {
    list.clear();
    std::unique_ptr<FILE, int (*)(FILE*)> file(path ? std::fopen(path, "rb") : nullptr, std::fclose);
    if (!file)
        return CYMeasDeviceRead_Failed;
    int c;
    // The header is passed over unread up to its LF; reaching the end of the file first means
    // there is no line break at all.
    while ((c = std::fgetc(file.get())) != EOF && c != '\n') {
    }
    if (c == EOF)
        return CYMeasDeviceRead_Failed;
    std::string line;
    while ((c = std::fgetc(file.get())) != EOF) {
        if (c == '\n') {
            endLine(line);
            cyParseMeasDeviceLine(list, line.c_str(), mode);
            line.clear();
        } else if (c != '\0') { // a NUL would cut the line short
            line += static_cast<char>(c);
        }
    }
    // The last line may come without a line break. After a final LF the text is empty here and the
    // parser drops it.
    endLine(line);
    cyParseMeasDeviceLine(list, line.c_str(), mode);
    return CYMeasDeviceRead_Ok;
}

// In Names mode the prefix "B1" and the point "P3" give the name "B1_P3"; in SegPoints mode the
// two parts stay separate. Any other mode leaves both texts empty, and a null part counts as
// empty.
void CYMeasPoint::setName(const char* prefix, const char* second, const char* pointName, int mode) {
    m_name.clear();
    m_pointId.clear();
    if (mode == CYMeasDeviceMode_Names) {
        m_name = prefix ? prefix : "";
        m_name.append("_");
        m_name.append(pointName ? pointName : "");
    } else if (mode == CYMeasDeviceMode_SegPoints) {
        m_name = second ? second : "";
        m_pointId = pointName ? pointName : "";
    }
}

int writeMeasDeviceTxt(const CYMeasPointList& list, const char* path, int mode, AIString* reason) {
    AiSafeSave save;
    FILE* file = save.open(path);
    if (!file) {
        if (reason)
            *reason = aiSystemReason(save.error());
        return CYMeasDeviceWrite_Failed;
    }
    bool ok = true;
    // The first failed write leaves ok false, and later calls then write nothing; commit gets the
    // final state.
    auto put = [&](const AIString& text) { ok = ok && std::fputs(text.text(), file) >= 0; };
    if (mode == CYMeasDeviceMode_Names || mode == CYMeasDeviceMode_SegPoints) {
        put(AIString(mode == CYMeasDeviceMode_Names ? "Point\tX\tY\tZ\n" : "seg name\tpt-id\tX\tY\tZ\n"));
        for (const CYMeasPoint& point : list) {
            AIString line = point.m_name;
            if (mode == CYMeasDeviceMode_SegPoints) {
                line.append("\t");
                line.append(point.m_pointId);
            }
            for (const AIString* coordinate : {&point.m_x, &point.m_y, &point.m_z}) {
                line.append("\t");
                line.append(*coordinate);
            }
            line.append("\n");
            put(line);
        }
    }
    if (save.commit(ok))
        return CYMeasDeviceWrite_Ok;
    if (reason)
        *reason = aiSystemReason(save.error());
    return CYMeasDeviceWrite_Failed;
}
