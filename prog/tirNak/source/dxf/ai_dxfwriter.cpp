/*
 * Builds a DXF drawing as text in memory and puts it on disk in one go at the end. The order of
 * calls makes the file: writeHeader opens the layer table, addLayer adds entries to it,
 * writeTablesEnd closes it and opens the entities, then come lines, polylines, marks and texts,
 * and finish ends and saves. All of them append to one list of text items, whose last item takes
 * the next piece. One item is set apart for the layer count, which is rewritten as layers arrive.
 * Entities name their layer by id through a lookup that remembers the last answer.
 */
#include "dxf/ai_dxfwriter.h"

#include "ai_safesave.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// Output items grow to about this size before a new one starts, so that a large drawing is a few long texts.
const int kOutputItemBytes = 16384;
const int kOutputItemSlack = 1024; // the longest usual piece: a LINE with its six coordinates

// Independent of the locale: bytes outside ASCII, such as those of an accented letter, do not
// count as letters.
bool isAsciiAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// One piece of entity output put together in place: texts and numbers in fixed notation, which give exactly the
// digits of printf's "%.Nlf" without its per-call cost. Layer names are at most 31 characters, coordinates at
// most 320 characters each, so a piece of one entity (at most six of them) stays below the buffer.
class Piece {
public:
    Piece() : m_end(m_buffer) {}
    Piece& text(const char* t) {
        const size_t n = strlen(t);
        // A text that does not fit is left out whole. The strict comparison keeps at least one
        // byte free, which fixed() relies on for its limit.
        if (room() > n) {
            memcpy(m_end, t, n);
            m_end += n;
        }
        return *this;
    }
    Piece& text(const AIString& t) { return text(t.text()); }
    // The value with `decimals` digits after the point, then a line end.
    Piece& fixed(double value, int decimals) {
        // The limit stops one byte short of the buffer's end, so the line end fits after any
        // number that was converted: 1.5 with 5 decimals gives "1.50000" and a line end. If the
        // digits do not fit, neither they nor the line end are added.
        const std::to_chars_result r =
            std::to_chars(m_end, m_buffer + sizeof(m_buffer) - 1, value, std::chars_format::fixed, decimals);
        if (r.ec == std::errc()) {
            m_end = r.ptr;
            *m_end++ = '\n';
        }
        return *this;
    }
    void appendTo(AIString& out) const { out.append(m_buffer, static_cast<int>(m_end - m_buffer)); }

private:
    size_t room() const { return static_cast<size_t>(m_buffer + sizeof(m_buffer) - m_end); }

    char m_buffer[4096];
    char* m_end;
};

// An extent pair as written: an empty range (min above max) becomes 0 .. 0.
void orderExtent(double& lo, double& hi) {
    // Written as a negated <= so that a NaN on either side also gives 0 .. 0, as does the
    // untouched start range 1e10 .. -1e10.
    if (!(lo <= hi))
        lo = hi = 0.0;
}

// Writes the text beside the target and renames it over the target; on failure *error is the errno of the call that
// failed.
bool writeBeside(const char* target, const AIStringList& output, int* error) {
    AiSafeSave save;
    FILE* fp = save.open(target);
    bool ok = fp != nullptr;
    for (const AIStringListItem* item = output.first(); item && ok; item = item->next) {
        const size_t n = static_cast<size_t>(item->text.getLength());
        ok = n == 0 || fwrite(item->text.text(), 1, n, fp) == n;
    }
    // Also called after a short write, with ok false, so that the save learns of the failure. It
    // is skipped only when the open failed.
    if (fp && save.commit(ok))
        return true;
    *error = save.error();
    return false;
}

} // namespace

AIString aiDxfLayerName(const AIString& name) {
    AIString trimmed(name);
    trimmed.trim();
    // The number of characters over the limit, used up by dropping unsuitable ones from the left.
    // With 30 letters and 3 blanks it is 2: the first two blanks go, the third becomes "_", and 31
    // characters remain.
    int excess = trimmed.getLength() - AiDxfWriter::kMaxLayerName;
    AIString result;
    for (int i = 0; i < trimmed.getLength(); ++i) {
        const char c = trimmed.charAt(i);
        if (isAsciiAlnum(c))
            result.append(c);
        else if (excess > 0)
            --excess;
        else
            result.append('_');
    }
    // Reached when there were too few characters to drop: of 40 letters the first 9 are cut, which
    // keeps the end of the name.
    if (result.getLength() > AiDxfWriter::kMaxLayerName)
        result.cutLeft(result.getLength() - AiDxfWriter::kMaxLayerName);
    if (result.isEmpty())
        result = "_";
    return result;
}

int aiDxfLayerColour(int layerId) {
    if (layerId < 1)
        return 7;
    // Ids 1 to 255 give their own number and 256 starts again at 1. Colour 0 never comes out.
    return (layerId - 1) % 255 + 1;
}

AiDxfWriter::AiDxfWriter()
    : m_nextLayerId(1), m_cachedLayerId(-1), m_usePolyline(1), m_layerCountItem(nullptr), m_polylineLayer(nullptr) {}

AiDxfWriter::~AiDxfWriter() {}

AIString& AiDxfWriter::outputItem() {
    AIStringListItem* tail = m_output.tail;
    // The layer count item is never continued, because updateLayerCount clears it and would take
    // the added text with it. The length is tested before the piece is added, so an item may pass
    // the limit by one piece but a piece is never split; the slack reserved below is for that.
    if (!tail || tail == m_layerCountItem || tail->text.getLength() >= kOutputItemBytes) {
        tail = m_output.appendNew();
        tail->text.reserve(kOutputItemBytes + kOutputItemSlack); // one allocation per item
    }
    return tail->text;
}

bool AiDxfWriter::writeHeader(const AIString& fileName, double minX, double minY, double maxX, double maxY,
                              const char* creator) {
    m_fileName = fileName;
    m_output.clear();
    // Clearing the output removed the item this pointed to, and outputItem compares against it
    // next.
    m_layerCountItem = nullptr;
    orderExtent(minX, maxX);
    orderExtent(minY, maxY);
    const double dx = 0.05 * (maxX - minX);
    const double dy = 0.05 * (maxY - minY);

    AIString& out = outputItem();
    out.append("999\nDXF created from <");
    out.append(creator ? creator : "");
    out.append(">\n");
    out.append("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n");
    out.append("9\n$INSBASE\n10\n0.0\n20\n0.0\n30\n0.0\n");
    out.appendFormat("9\n$EXTMIN\n10\n%.1lf\n20\n%.1lf\n", minX, minY);
    out.appendFormat("9\n$EXTMAX\n10\n%.1lf\n20\n%.1lf\n", maxX, maxY);
    out.appendFormat("9\n$LINMIN\n10\n%.1lf\n20\n%.1lf\n", minX - dx, minY - dy);
    out.appendFormat("9\n$LINMAX\n10\n%.1lf\n20\n%.1lf\n", maxX + dx, maxY + dy);
    out.append("0\nENDSEC\n0\nSECTION\n2\nTABLES\n");
    out.append("0\nTABLE\n2\nLTYPE\n70\n1\n0\nLTYPE\n2\nCONTINUOUS\n70\n64\n3\nSolid line\n72\n65\n73\n0\n40\n"
               "0.000000\n0\nENDTAB\n");
    out.append("0\nTABLE\n2\nLAYER\n70\n");
    // The count stands before the entries but is known only after the last addLayer, so it gets an
    // item of its own that can be rewritten in place.
    m_layerCountItem = m_output.appendNew();
    updateLayerCount();
    // The built-in layer, named "1", is outside the ids of addLayer but included in the count.
    put("0\nLAYER\n2\n1\n70\n64\n62\n7\n6\nContinuous\n");
    return true;
}

// The entry count of the layer table: the built-in layer and every registered one.
void AiDxfWriter::updateLayerCount() {
    if (!m_layerCountItem)
        return;
    m_layerCountItem->text.clear();
    // The next id serves as the count: it is 1 with the built-in layer alone and 3 after two calls
    // of addLayer.
    m_layerCountItem->text.appendFormat("%d\n", m_nextLayerId);
}

// Belongs between writeHeader and writeTablesEnd, as the entry goes to the end of the output.
// Names are not compared: adding the same one twice gives two ids and two entries.
int AiDxfWriter::addLayer(const AIString& name) {
    const AIString converted = aiDxfLayerName(name);
    const int id = m_nextLayerId++;
    m_layers.insertItem(id, converted);
    // The id may have been looked up before it existed; without this the remembered "unknown"
    // would be returned for the new layer.
    if (id == m_cachedLayerId)
        m_cachedLayerId = -1;
    AIString& out = outputItem();
    out.append("0\nLAYER\n2\n");
    out.append(converted);
    out.appendFormat("\n70\n64\n62\n%d\n6\nContinuous\n", aiDxfLayerColour(id));
    updateLayerCount();
    return id;
}

void AiDxfWriter::writeTablesEnd() {
    put("0\nENDTAB\n0\nTABLE\n2\nSTYLE\n70\n0\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n");
}

// The reference returned is to the remembered name, so a lookup of another id changes the text
// behind it. Runs of entities on one layer skip the tree search.
const AIString& AiDxfWriter::layerName(int layerId) {
    if (layerId == m_cachedLayerId)
        return m_cachedLayerName;
    const AIString* found = m_layers.getObjectByLabel(layerId);
    m_cachedLayerName = found ? *found : AIString("unknown");
    m_cachedLayerId = layerId;
    return m_cachedLayerName;
}

void AiDxfWriter::addLine(const AiDxfPoint3D& a, const AiDxfPoint3D& b, int layerId) {
    // The whole entity is put together first and appended once, so the output item is chosen once
    // per line. fixed() ends its own line, which is why the following texts start directly with
    // the next group code.
    Piece piece;
    piece.text("  0\nLINE\n8\n").text(layerName(layerId)).text("\n 10\n").fixed(a.x, 8).text(" 20\n").fixed(a.y, 8);
    piece.text(" 30\n").fixed(a.z, 8).text(" 11\n").fixed(b.x, 8).text(" 21\n").fixed(b.y, 8).text(" 31\n");
    piece.fixed(b.z, 8).appendTo(outputItem());
}

void AiDxfWriter::appendLine2D(double x1, double y1, double x2, double y2, int layerId) {
    Piece piece;
    piece.text("  0\nLINE\n8\n").text(layerName(layerId)).text("\n 10\n").fixed(x1, 8).text(" 20\n").fixed(y1, 8);
    piece.text(" 30\n0\n 11\n").fixed(x2, 8).text(" 21\n").fixed(y2, 8).text(" 31\n0\n").appendTo(outputItem());
}

void AiDxfWriter::beginPolyline(int layerId, bool threeD) {
    // Points at the remembered name, so no other layer may be looked up until endPolyline.
    m_polylineLayer = &layerName(layerId);
    AIString& out = outputItem();
    out.append("0\nPOLYLINE\n8\n");
    out.append(*m_polylineLayer);
    out.append(threeD ? "\n70\n8\n66\n1\n" : "\n70\n0\n66\n1\n");
}

void AiDxfWriter::appendVertex(double x, double y, double z, bool threeD) {
    Piece piece;
    // Needs a polyline begun before it, whose layer name is repeated in each vertex.
    piece.text("0\nVERTEX\n8\n").text(*m_polylineLayer).text("\n70\n32\n10\n").fixed(x, 5).text("20\n").fixed(y, 5);
    if (threeD)
        piece.text("30\n").fixed(z, 5);
    else
        piece.text("30\n0\n");
    piece.appendTo(outputItem());
}

void AiDxfWriter::endPolyline() {
    put("0\nSEQEND\n");
    m_polylineLayer = nullptr;
}

void AiDxfWriter::addCircle(const AiDxfPoint3D& p, int layerId) {
    Piece piece;
    piece.text("0\nCIRCLE\n8\n").text(layerName(layerId)).text("\n10\n").fixed(p.x, 5).text("20\n").fixed(p.y, 5);
    piece.text("30\n").fixed(p.z, 5).text("40\n").fixed(kMarkRadius, 5).appendTo(outputItem());
    // The offset along each axis that puts the end on the circle: 0.1 * sqrt(0.5) is about 0.0707,
    // so a mark at 0, 0 gets a line to -0.0707, 0.0707.
    const double d = kMarkRadius * std::sqrt(0.5);
    addLine(p, AiDxfPoint3D{p.x - d, p.y + d, p.z}, layerId);
}

void AiDxfWriter::addText(const AiDxfPoint3D& p, const AIString& text, int layerId, double height,
                          const char* heightFormat) {
    const AIString& layer = layerName(layerId);
    AIString& out = outputItem();
    out.append("0\nTEXT\n8\n");
    out.append(layer);
    out.appendFormat("\n10\n%.5lf\n20\n%.5lf\n30\n%.5lf\n40\n", p.x, p.y, p.z);
    // The caller's format is used as it stands and must take exactly one double.
    out.appendFormat(heightFormat ? heightFormat : "%lf", height);
    out.append("\n1\n");
    // Appended whole (no format buffer cuts it); a line break would end the DXF line.
    AIString oneLine(text);
    // Each character is replaced singly, so a CR LF pair becomes two blanks.
    oneLine.replaceChar('\n', ' ');
    oneLine.replaceChar('\r', ' ');
    out.append(oneLine);
    out.append('\n');
}

void AiDxfWriter::joinOutput(AIString& target) const {
    for (const AIStringListItem* item = m_output.first(); item; item = item->next)
        target.append(item->text);
}

bool AiDxfWriter::finish() {
    put("  0\nENDSEC\n0\nEOF\n");
    // The reset comes before the returns below, so that it also happens when saving fails.
    // Forgetting the remembered id matters because the next drawing uses the same ids for other
    // names.
    m_nextLayerId = 1;
    m_layers.clear();
    m_cachedLayerId = -1;
    m_layerCountItem = nullptr;
    m_error = 0;
    // Without a file name the finished text stays in memory, where joinOutput can fetch it. The
    // same holds after a failed save; after a successful one the output is empty.
    if (m_fileName.isBlank())
        return false;
    if (!writeBeside(m_fileName.text(), m_output, &m_error))
        return false;
    m_output.clear();
    return true;
}
