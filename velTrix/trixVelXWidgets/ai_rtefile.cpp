/*
 * Turns recorded test items into XML elements and back, reads the parameter file of an automatic
 * run and works out the paths and log names that go with them. A read checks the file, parses it
 * and fills local objects, which reach the caller only after everything has been accepted. The
 * file's size also serves as the budget of table cells, so that a short file cannot demand a huge
 * table. A write builds the whole document in memory before AiSafeSave opens anything. Paths are
 * handled with '\' and converted just before the file system sees them.
 */
#include "ai_rtefile.h"

#include "ai_pathname.h"
#include "ai_safesave.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace {

const char* const kProjectRoot = "TAZUReleaseTestProject";
const char* const kParamsRoot = "AiRTEParams";
const char* const kRteFolder = "\\RTE\\";

// The most cells a table may hold whatever the file's size (a text may hold at most 0x40000000 bytes).
const long long kMaxTableCells = 0x40000000LL;

struct DocumentDeleter {
    void operator()(AIXmlDomTag* tag) const { delete tag; }
};
// Owns the document tag, so that the early returns in the readers and in writeProject need no
// cleanup of their own.
typedef std::unique_ptr<AIXmlDomTag, DocumentDeleter> Document;

// Both outputs are optional and independent of each other. The text is passed through "%s" because
// it may hold a file name with a percent sign, which would be taken for a format directive
// otherwise.
void report(AIString* error, void* logContext, AIXmlLogFunction logFunction, const AIString& text) {
    if (logFunction)
        logFunction(logContext, "%s", text.text());
    if (error)
        *error = text;
}

// A file that parsed but holds a bad value: the reader, the file and the reason.
void reportContent(AIString* error, void* logContext, AIXmlLogFunction logFunction, const char* reader,
                   const char* fileName, const AIString& why) {
    // Gives a line such as "readAiRteProject a.rte.xml: AiGTEItem 2: attribute Id is not a
    // number".
    AIString text(reader);
    text.append(" ");
    text.append(aiPathDisplayText(fileName));
    text.append(": ");
    text.append(why);
    report(error, logContext, logFunction, text);
}

// The int attribute: unchanged when absent, false when present and no number.
bool readIntAttribute(const AIXmlDomTag* tag, const char* name, int* value) {
    // The conversion signals a bad number by an exception; it ends here, so that the readers work
    // with plain return values. They put the default into *value before the call.
    try {
        tag->getAttribute(*value, name);
        return true;
    } catch (const AIStringException&) {
        return false;
    }
}

// Returns the status so that a reader can fill *error and leave in one statement.
AiRteReadStatus badNumber(const char* attribute, AIString* error) {
    if (error) {
        error->clear();
        error->appendFormat("attribute %s is not a number", attribute);
    }
    return AiRteRead_BadNumber;
}

// The raw text of an element: the line ends and TABs of empty cells at its ends count.
const AIString* rawText(const AIXmlDomTag* tag) {
    // Only the first child is looked at. The result points into the tag, so it must not outlive
    // the document; an element without text gives null.
    const AIXmlDomTag* child = tag->firstChild;
    return child && child->m_type == AIXML_DOM_TEXT_NODE ? &child->m_text : nullptr;
}

// The table must have its size already, since getMaxCol bounds the loop: surplus words are
// ignored, and columns without a word keep the mapping they had.
void readColMap(const AIXmlDomTag* tag, AiGTETable* table) {
    AIString text;
    tag->getText(text);
    AIString word;
    int pos = 0;
    // nextWord appends to the word it is given
    for (int c = 0; c < table->getMaxCol() && (word.clear(), text.nextWord(word, pos)); c++) {
        int gridCol = 0;
        // A word that is no number still uses up its column: "0 x 2" sets columns 0 and 2 and
        // leaves column 1 alone.
        if (readIntFromText(&gridCol, word.text()))
            table->setColMap(c, gridCol);
    }
}

// The text is swapped into the node instead of copied, as a table's text can be large; the
// caller's string no longer holds it afterwards.
void appendTextChild(AIXmlDomTag* tag, AIString& text) {
    AIXmlDomTag* node = new AIXmlDomTag(AIXML_DOM_TEXT_NODE, nullptr);
    node->m_text.swap(text);
    tag->appendChild(node);
}

// Takes the fields one by one so that items and copies, which are different types, share one file
// format. The type is written as its name, which readItems maps back with aiGTEItemTypeByText.
void writeRecord(AIXmlDomTag* parent, int type, int id, const AIString& name, const AIString& data,
                 const AiGTETable& table) {
    if (!parent)
        return;
    AIXmlDomTag* tag = parent->addChildTag("AiGTEItem", nullptr);
    tag->addAttribute("Type", aiGTEItemTypeName(type));
    tag->addAttribute("Id", id);
    if (!name.isBlank())
        tag->addAttribute("Name", name.text());
    if (!data.isBlank())
        tag->addAttribute("Data", data.text());
    writeAiGTETable(tag, table);
}

// Returns -1 for a null name, a failed stat and anything but a regular file, such as a directory.
// An empty file gives 0, so callers must test for a negative value.
long long fileSize(const char* fileName) {
    struct stat st;
    if (!fileName || stat(fileName, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<long long>(st.st_size);
}

// Reads the items of the project element into `items`; on failure *error names the item and the reason.
AiRteReadStatus readItems(const AIXmlDomTag* base, long long cellBudget, AiGTEItemList* items, AIString* error) {
    int position = 0;
    // Passing the previous child makes the search go on after it. Position counts only AiGTEItem
    // elements, from 0, and is the number shown in an error.
    for (const AIXmlDomTag* child = base->findChildTag("AiGTEItem", nullptr); child;
         child = base->findChildTag("AiGTEItem", const_cast<AIXmlDomTag*>(child)), position++) {
        // The item joins the list before it is checked, so a failure leaves a partial list behind;
        // the caller therefore passes a temporary one.
        AiGTEItem* item = items->appendNew();
        item->type = aiGTEItemTypeByText(child->findAttribute("Type"));
        AIString why;
        AiRteReadStatus status = AiRteRead_Ok;
        if (!readIntAttribute(child, "Id", &item->id))
            status = badNumber("Id", &why);
        else
            status = readAiGTETable(child, &item->table, cellBudget, &why);
        if (status != AiRteRead_Ok) {
            // Unlike in readAiGTETable, error must not be null here.
            error->clear();
            error->appendFormat("AiGTEItem %d: ", position);
            error->append(why);
            return status;
        }
        item->name = child->findAttribute("Name");
        item->data = child->findAttribute("Data");
        // All tables share one budget: in a file of 1000 bytes, a 10 x 20 table leaves 800 cells
        // for the items after it.
        cellBudget -= static_cast<long long>(item->table.getMaxRow()) * item->table.getMaxCol();
    }
    return AiRteRead_Ok;
}

// Works for any linked record with next, type, id, name, data and table, which covers both the
// item list and the copy list.
template <class Record>
bool writeProject(const char* fileName, const Record* first, void* logContext, AIXmlLogFunction logFunction) {
    if (!fileName || !*fileName) {
        if (logFunction)
            logFunction(logContext, "writeAiRteProject: no file name");
        return false;
    }
    Document document(new AIXmlDomTag);
    AIXmlDomTag* root = document->addChildTag(kProjectRoot, nullptr);
    for (const Record* record = first; record; record = record->next)
        writeRecord(root, record->type, record->id, record->name, record->data, record->table);

    const AIString path = aiRteFileSystemPath(fileName);
    AiSafeSave save;
    FILE* file = save.open(path.text());
    if (!file) {
        if (logFunction)
            logFunction(logContext, "writeAIXmlDomObjectToFile: fp == NULL with file %s",
                        aiPathDisplayText(path.text()).text());
        return false;
    }
    const bool written =
        writeAIXmlDomObjectToStream(document.get(), file, path.text(), logContext, logFunction, nullptr);
    // The result of the write is handed to commit instead of being tested first, so the target is
    // replaced only by a complete file.
    if (!save.commit(written)) {
        // Logged here only when the write itself succeeded; a failed write was already given the
        // log function.
        if (written && logFunction)
            logFunction(logContext, "writeAiRteProject: unable to replace file %s", aiPathDisplayText(fileName).text());
        return false;
    }
    return true;
}

} // namespace

// ---- items and tables ------------------------------------------------------------------------------------------

void writeAiGTEItem(AIXmlDomTag* parent, const AiGTEItem& item) {
    writeRecord(parent, item.type, item.id, item.name, item.data, item.table);
}

void writeAiGTEItem(AIXmlDomTag* parent, const AiGTEItemCopy& copy) {
    writeRecord(parent, copy.type, copy.id, copy.name, copy.data, copy.table);
}

void writeAiGTETable(AIXmlDomTag* itemTag, const AiGTETable& table) {
    if (!itemTag || table.isEmpty())
        return;
    const int rows = table.getMaxRow();
    const int cols = table.getMaxCol();
    AIXmlDomTag* tag = itemTag->addChildTag("Table", nullptr);
    tag->addAttribute("MaxRow", rows);
    tag->addAttribute("MaxCol", cols);
    tag->addAttribute("RowSizeFixed", table.getRowSizeFixed());

    // Every number is followed by a TAB, the last one too: columns mapped to 0, 2 and 1 give
    // "0\t2\t1\t", which readColMap takes apart word by word.
    AIString colMap;
    for (int c = 0; c < cols; c++)
        colMap.appendFormat("%d\t", table.colMap(c));
    appendTextChild(tag->addChildTag("ColMap", nullptr), colMap);

    AIString data;
    table.appendTabText(&data);
    appendTextChild(tag->addChildTag("Data", nullptr), data);
}

// The three numbers go into locals and are checked before resize touches the table; that is how a
// failure leaves it unchanged.
AiRteReadStatus readAiGTETable(const AIXmlDomTag* itemTag, AiGTETable* table, long long cellLimit, AIString* error) {
    const AIXmlDomTag* tag = itemTag ? itemTag->findChildTag("Table", nullptr) : nullptr;
    if (!tag)
        return AiRteRead_Ok;
    int rows = 0;
    int cols = 0;
    // Starts from the table's own value, so that an absent attribute keeps it.
    int fixed = table->getRowSizeFixed();
    if (!readIntAttribute(tag, "MaxRow", &rows))
        return badNumber("MaxRow", error);
    if (!readIntAttribute(tag, "MaxCol", &cols))
        return badNumber("MaxCol", error);
    if (!readIntAttribute(tag, "RowSizeFixed", &fixed))
        return badNumber("RowSizeFixed", error);
    // An absent MaxRow or MaxCol is still 0 and ends here too, as a table without content and not
    // as an error.
    if (rows <= 0 || cols <= 0)
        return AiRteRead_Ok;
    const long long cells = static_cast<long long>(rows) * cols; // both below 2^31: no overflow
    // With a limit of 2000, 50 x 40 passes and 50 x 41 (2050) is refused, before any memory is
    // taken for the cells.
    if (cells > cellLimit || cells > kMaxTableCells) {
        if (error) {
            error->clear();
            error->appendFormat("MaxRow %d x MaxCol %d exceeds what the file holds", rows, cols);
        }
        return AiRteRead_TableTooLarge;
    }
    // The size has to come first: readColMap relies on the column count, and the cells are filled
    // into the resized table.
    table->resize(rows, cols);
    table->setRowSizeFixed(fixed);
    if (const AIXmlDomTag* colMap = tag->findChildTag("ColMap", nullptr))
        readColMap(colMap, table);
    if (const AIXmlDomTag* data = tag->findChildTag("Data", nullptr))
        if (const AIString* text = rawText(data))
            table->setCellsFromTabText(text->text(), text->getLength());
    return AiRteRead_Ok;
}

// ---- project and parameter files -------------------------------------------------------------------------------

AiRteReadStatus readAiRteProject(const char* fileName, AiGTEItemList* items, AIString* error, void* logContext,
                                 AIXmlLogFunction logFunction) {
    AIString why;
    const AIString path = aiRteFileSystemPath(fileName);
    // A null name ends up as size -1, so nothing is opened and the read fails as unreadable.
    const long long size = fileSize(fileName ? path.text() : nullptr);
    AIXmlDomTag* base = nullptr;
    Document document(
        size < 0 ? nullptr
                 : readAIXmlDomObjectFromFile(&base, path.text(), kProjectRoot, logContext, logFunction, nullptr));
    // A document without a base is a file that parsed but lacks the expected root element.
    if (!document || !base) {
        why.appendFormat("Unabel to open file %s '%s'", kProjectRoot, aiPathDisplayText(fileName).text());
        report(error, logContext, logFunction, why);
        return AiRteRead_Unreadable;
    }
    // Items are collected here so that a bad item late in the file cannot damage the caller's
    // list.
    AiGTEItemList read;
    const AiRteReadStatus status = readItems(base, size, &read, &why);
    if (status != AiRteRead_Ok) {
        reportContent(error, logContext, logFunction, "readAiRteProject", fileName, why);
        return status;
    }
    // The caller's former items move into the local list and go with it at the return.
    items->swapItems(read);
    return AiRteRead_Ok;
}

bool writeAiRteProject(const char* fileName, const AiGTEItemList& items, void* logContext,
                       AIXmlLogFunction logFunction) {
    return writeProject(fileName, items.m_first, logContext, logFunction);
}

bool writeAiRteProject(const char* fileName, const AiGTEItemCopyList& copies, void* logContext,
                       AIXmlLogFunction logFunction) {
    return writeProject(fileName, copies.m_first, logContext, logFunction);
}

AiRteReadStatus readAiRteParams(const char* fileName, AiRteParams* params, AIString* error, void* logContext,
                                AIXmlLogFunction logFunction) {
    AIXmlDomTag* base = nullptr;
    const AIString path = aiRteFileSystemPath(fileName);
    Document document(
        fileSize(fileName ? path.text() : nullptr) < 0
            ? nullptr
            : readAIXmlDomObjectFromFile(&base, path.text(), kParamsRoot, logContext, logFunction, nullptr));
    AIString why;
    if (!document || !base) {
        why.appendFormat("Unabel to open file '%s'", fileName ? fileName : "");
        report(error, logContext, logFunction, why);
        return AiRteRead_Unreadable;
    }
    // Starts as a copy of the caller's values, so what the file leaves out is kept: a timer of 500
    // stays 500 without the attribute. The copy is assigned back only at the end.
    AiRteParams read(*params);
    if (!readIntAttribute(base, "TimerMilliSec", &read.timerMilliSec)) {
        badNumber("TimerMilliSec", &why);
        reportContent(error, logContext, logFunction, "readAiRteParams", fileName, why);
        return AiRteRead_BadNumber;
    }
    // The path is taken as the file gives it; startFromCommandLine adds the closing separator
    // before it joins the project text.
    if (const AIXmlDomTag* rte = base->findChildTag("RtePath", nullptr))
        read.rtePath = rte->findAttribute("PathName");
    *params = read;
    return AiRteRead_Ok;
}

// ---- names and paths ---------------------------------------------------------------------------------------------

AIString aiRteRunName(const char* projectText) {
    AIString name(projectText);
    // Without separators the name stays a single file name in the output folder: "sub\p1.rte.xml"
    // becomes "sub_p1.rte.xml".
    name.replaceChar('/', '_');
    name.replaceChar('\\', '_');
    return name;
}

// The RTE path must end with its separator already, as "output" is appended directly: "C:\T\RTE\"
// gives "C:\T\RTE\output\".
AIString aiRteOutputFolder(const AIString& rtePath) {
    AIString folder(rtePath);
    folder.append("output");
    appendBackslashIfMissing(folder);
    return folder;
}

namespace {

// For "C:\T\RTE\", "ERROR_" and "sub_p1.rte.xml" the result is "C:\T\RTE\output\ERROR_sub_p1.txt".
// It is in stored form, so callers convert it before opening the file.
AIString logPath(const AIString& rtePath, const char* prefix, const AIString& runName) {
    AIString path = aiRteOutputFolder(rtePath);
    path.append(prefix);
    path.append(runName);
    path.replaceText(".rte.xml", ".txt");
    return path;
}

} // namespace

AIString aiRteRunLogPath(const AIString& rtePath, const AIString& runName) {
    return logPath(rtePath, "", runName);
}

AIString aiRteErrorLogPath(const AIString& rtePath, const AIString& runName) {
    return logPath(rtePath, "ERROR_", runName);
}

void appendBackslashIfMissing(AIString& path) {
    // A blank path means that none is set; a lone '\' would turn it into a path with a drive.
    if (path.isBlank())
        return;
    path.replaceChar('/', '\\');
    if (path.charFromEnd(0) != '\\')
        path.append('\\');
}

bool aiRtePathHasDrive(const AIString& path) {
    return path.countChar(':') > 0 || path.charAt(0) == '/' || path.charAt(0) == '\\';
}

bool deriveRtePath(AIString& path, AIString& rtePath) {
    if (!aiRtePathHasDrive(path))
        return false;
    // The work is done on a copy so that a path without the folder keeps even its '/' characters.
    AIString copy(path);
    copy.replaceChar('/', '\\');
    int pos = 0;
    if (!copy.findText(kRteFolder, pos))
        return false;
    // For "C:\T\RTE\sub\p1" the match is at 4 and the folder text has 5 characters, so cut is 9:
    // "C:\T\RTE\" goes to rtePath and "sub\p1" stays in path. The lower part must be taken before
    // cutRight shortens the copy.
    const int cut = pos + textLength(kRteFolder);
    AIString below(copy.text() + cut);
    copy.cutRight(copy.getLength() - cut);
    rtePath.swap(copy);
    path.swap(below);
    return true;
}

void aiNormaliseOpenProjPath(AiGTEItem* item, AIString& rtePath) {
    if (!item || item->name != "OpenProj")
        return;
    item->data.replaceChar('/', '\\');
    // The first Misc item with a usable path fixes the RTE path for the items that follow; other
    // types never set it.
    if (rtePath.isBlank()) {
        if (item->type == AiGTE_Misc)
            deriveRtePath(item->data, rtePath);
        return;
    }
    int pos = 0;
    // The RTE path must be in '\' form to match, as the data is by now. Data outside that folder
    // stays absolute.
    if (item->data.findText(rtePath.text(), pos))
        item->data.cutLeft(pos + rtePath.getLength());
}

AIString aiOpenProjReplayPath(const AIString& data, const AIString& rtePath) {
    AIString path(data);
    // Returns before the separators are changed, so an absolute path is delivered exactly as
    // recorded.
    if (aiRtePathHasDrive(path) || rtePath.isBlank())
        return path;
    path.replaceChar('/', '\\');
    // Undoes the shortening done at recording, perhaps at another place: "sub\p1" under
    // "D:\N\RTE\" becomes "D:\N\RTE\sub\p1".
    path.prepend(rtePath.text());
    return path;
}

AIString aiRteFileSystemPath(const AIString& path) {
    AIString fsPath(path);
    fsPath.replaceChar('\\', '/');
    return fsPath;
}
