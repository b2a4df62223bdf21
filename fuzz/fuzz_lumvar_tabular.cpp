// Pasted tables of a new project: the input is clipboard text with up to three tables separated by form feeds
// (segments, joints, casting sequences), read as the grid's paste reads it and handed to the three table readers
// in turn. Whatever the text, the readers end without a fault, and the data they accept hold finite numbers only.
#include "ai_cliptext.h"
#include "ai_xmldom.h"
#include "frame/lv_tabularinput.h"
#include "model/cy_settings.h"
#include "model/cy_tabular.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

bool finite(const AiPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The pasted cells as the readers see a grid.
class ClipTableView : public CYTableIfa {
public:
    explicit ClipTableView(const AiClipTable& table) : m_table(table) {}
    int rowCount() const override { return m_table.keptRows(); }
    int columnCount() const override { return m_table.keptCols(); }
    AIString columnLabel(int) const override { return AIString(); }
    AIString cellText(int row, int col) const override {
        if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
            return AIString();
        return m_table.cell(row, col);
    }
    void setCellText(int, int, const char*) override {}

private:
    const AiClipTable& m_table;
};

bool readTable(const std::string& text, AiClipTable& table) {
    AIString t;
    t.append(text.data(), static_cast<int>(text.size()));
    // A grid holds the step's columns; keep the rows bounded so that one input stays quick.
    return aiReadClipText(t, 2000, kLvJointTableCols, &table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t ff = i < 2 ? input.find('\f', start) : std::string::npos;
        parts[i] =
            input.substr(std::min(start, input.size()), ff == std::string::npos ? std::string::npos : ff - start);
        start = ff == std::string::npos ? input.size() : ff + 1;
    }
    CYSettings settings;
    settings.TypeOfUnits = size % 2 ? CYUnits_Millimetres : CYUnits_Metres;
    settings.NumberOfDigits = 6;
    CYTabularData tabular;
    LVTableMessage message;

    AiClipTable segments;
    if (!readTable(parts[0], segments))
        return 0;
    ClipTableView segmentView(segments);
    if (!lvCheckKeyCells(segmentView, message) || !lvReadSegmentTable(segmentView, settings, tabular, message))
        return 0;
    for (int k = 0; k < tabular.segmentCount(); ++k)
        for (const CYTabularCp& cp : tabular.segment(k).m_cps)
            check(finite(cp.m_pos) && std::isfinite(cp.m_station));

    AiClipTable joints;
    if (!readTable(parts[1], joints))
        return 0;
    ClipTableView jointView(joints);
    if (lvCheckKeyCells(jointView, message) && lvReadJointTable(jointView, settings, tabular, message))
        for (int k = 0; k < tabular.segmentCount(); ++k)
            check(finite(tabular.segment(k).m_sysStart.dirY) && finite(tabular.segment(k).m_sysEnd.origin));

    AiClipTable sequences;
    if (!readTable(parts[2], sequences))
        return 0;
    ClipTableView sequenceView(sequences);
    if (lvCheckKeyCells(sequenceView, message) && lvCheckCastSeqTable(sequenceView, tabular, message) != 0) {
        tabular.makeMatchBothSequences();
        AIXmlDomTag root;
        tabular.makeTransferXml(&root);
    }
    return 0;
}
