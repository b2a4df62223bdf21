// The lines a bridge's segment groups come back in from a spreadsheet, over arbitrary bytes: the table shape
// (at least one pair, 2n + 2 columns) and the line reader, whose accepted lines have a name or a reference and
// only trimmed cells, and whose rejected lines leave an empty record.
#include "edit/ai_seggrouplines.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool isAsciiWhite(char ch) {
    return ch == 0 || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\r' || ch == ' ';
}

bool isTrimmed(const AIString& text) {
    const int n = text.getLength();
    return n == 0 || (!isAsciiWhite(text.text()[0]) && !isAsciiWhite(text.text()[n - 1]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AIString text;
    text.append(reinterpret_cast<const char*>(data), static_cast<int>(size));
    AIStringList lines;
    int pos = 0;
    AIString line;
    while (text.nextToken(line, pos, '\n')) {
        lines.append(line, -1);
        line.clear();
    }
    const int pairs = aiSegGroupPairCountOfLines(lines);
    if (pairs < 1)
        abort();
    for (const AIStringListItem* l = lines.first(); l; l = l->next) {
        const int cells = aiTabCellCount(l->text);
        if (cells < 1 || aiSegGroupPairCountForCells(cells) > pairs || 2 * pairs + 2 < 2)
            abort();
        AiSegGroupImportRecord record;
        if (aiReadSegGroupImportLine(&record, l->text)) {
            if (record.name.getLength() == 0 && record.refName.getLength() == 0)
                abort();
            if (!isTrimmed(record.name) || !isTrimmed(record.refName))
                abort();
            for (const auto& p : record.pairs)
                if ((p.first.getLength() == 0 && p.second.getLength() == 0) || !isTrimmed(p.first) ||
                    !isTrimmed(p.second))
                    abort();
        } else if (record.pairCount() != 0 || record.name.getLength() != 0) {
            abort();
        }
    }
    return 0;
}
