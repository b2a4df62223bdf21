/*
 * Turns an EvalDocument's choices into an XML tree and back. Writing builds the whole tree in
 * memory and then streams it through AiSafeSave, whose commit decides success. Reading fills a
 * scratch document from the tree and hands it over at the end, so an exception midway leaves the
 * caller's document alone. Filters are matched by name against entries that already exist, so an
 * unknown name in a file is skipped.
 */
#include "mt_project.h"

#include "ai_pathname.h"
#include "ai_safesave.h"
#include "ai_sysreason.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_projectxml.h"
#include "mt_evaldoc.h"
#include "mt_log.h"
#include "mt_xmlread.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kRoot = "Lv2Cloud";
// What the reason line of a file that does not open calls the file minTorp expected.
constexpr const char* kMtProjectKind = "a minTorp project";

const char* attrOrEmpty(const AIXmlDomTag* element, const char* attr) {
    const char* value = element->findAttribute(attr);
    return value ? value : "";
}

// An empty list still leaves its element, without Name children.
void writeNameList(AIXmlDomTag* parent, const char* name, const AIStringList& list) {
    AIXmlDomTag* element = parent->addChildTag(name, nullptr);
    for (const AIStringListItem* item = list.first(); item; item = item->next)
        element->addChildTag("Name", nullptr)->addAttribute("Value", item->text.text());
}

// FilterNeg holds the lower limit and FilterPos the upper one. The entry's m_index decides between
// number and text, and readValueFilters asks the same question, so both sides must keep the same
// test.
void writeValueFilter(AIXmlDomTag* parent, const ValueFilter& filter) {
    AIXmlDomTag* element = parent->addChildTag("L2CFilterVal", nullptr);
    element->addAttribute("Name", filter.m_name.text());
    element->addAttribute("FilterType", valueFilterTypeName(filter.m_type));
    element->addAttribute("Exclude", filter.m_exclude);
    if (valueFilterIsNumeric(filter.m_index)) {
        element->addAttribute("FilterNeg", filter.m_low, 1);
        element->addAttribute("FilterPos", filter.m_high, 1);
    } else {
        element->addAttribute("FilterNeg", filter.m_lowText.text());
        element->addAttribute("FilterPos", filter.m_highText.text());
    }
}

void buildTree(EvalDocument& doc, AIXmlDomTag* document) {
    AIXmlDomTag* root = document->addChildTag(kRoot, nullptr);
    writeNameList(root, "InputFiles", doc.m_inputFiles);
    writeNameList(root, "ItemHeaders", doc.m_itemHeaders);
    AIXmlDomTag* textFilters = root->addChildTag("ItemsFilterTxt", nullptr);
    textFilters->addAttribute("TableSeeAll", doc.m_tableSeeAll);
    for (const TextFilter& f : doc.m_textFilters)
        writeTextFilter(f, textFilters);
    AIXmlDomTag* valueFilters = root->addChildTag("ItemsFilterVal", nullptr);
    for (const ValueFilter& f : doc.m_valueFilters)
        writeValueFilter(valueFilters, f);
    // Positions 0, 4 and 7 become "0 4 7 "; the reader trims the trailing blank. An empty list
    // writes no CheckList element.
    AIString checks;
    for (int position : doc.m_checkList)
        checks.appendFormat("%d ", position);
    if (!checks.isBlank())
        root->addChildTag("CheckList", nullptr)->addText(checks.text());
    AIXmlDomTag* result = root->addChildTag("ResultFilter", nullptr);
    result->addAttribute("AlertTable", evalQuantityKey(doc.m_resultQuantity));
    writeTextFilter(doc.m_resFilterAll, result->addChildTag("ResFilterAll", nullptr));
}

// An absent element leaves its part of the document as it was passed in. Number attributes that
// are no numbers throw, and Lv2ProjectReadTree catches that.
void readInto(EvalDocument& doc, const AIXmlDomTag* root) {
    readNameList(mtChild(root, "InputFiles"), doc.m_inputFiles);
    readNameList(mtChild(root, "ItemHeaders"), doc.m_itemHeaders);
    const AIXmlDomTag* textFilters = mtChild(root, "ItemsFilterTxt");
    readTextFilters(textFilters, doc.m_textFilters, kTextFilterCount);
    if (textFilters)
        textFilters->getAttribute(doc.m_tableSeeAll, "TableSeeAll");
    readValueFilters(mtChild(root, "ItemsFilterVal"), doc.m_valueFilters, kValueFilterCount);
    if (const AIXmlDomTag* checkList = mtChild(root, "CheckList")) {
        AIString text;
        if (checkList->firstChild && checkList->firstChild->m_type == AIXML_DOM_TEXT_NODE)
            text = checkList->firstChild->text();
        text.trim();
        int position = 0;
        // Each word gives the number it starts with, and a word starting with none is skipped: "3
        // x 12a" yields 3 and 12.
        for (const std::string& word : splitWords(text.text()))
            if (std::sscanf(word.c_str(), "%d", &position) == 1)
                doc.m_checkList.push_back(position);
    }
    if (const AIXmlDomTag* result = mtChild(root, "ResultFilter")) {
        doc.m_resultQuantity = evalQuantityFromKey(result->findAttribute("AlertTable"));
        // The single filter is read as an array of one, so it too is taken only when its stored
        // name equals the name already in the document.
        readTextFilters(mtChild(result, "ResFilterAll"), &doc.m_resFilterAll, 1);
    }
}

} // namespace

// The select text goes to FilterPos and the exclude text to FilterNeg. With both blank nothing is
// written, so a filter missing from the file means an unset one.
void writeTextFilter(const TextFilter& filter, AIXmlDomTag* parent) {
    const bool select = !filter.m_select.m_text.isBlank();
    const bool exclude = !filter.m_exclude.m_text.isBlank();
    if (!parent || (!select && !exclude))
        return;
    AIXmlDomTag* element = parent->addChildTag("Filter", nullptr);
    element->addAttribute("Name", filter.m_name.text());
    if (select)
        element->addAttribute("FilterPos", filter.m_select.m_text.text());
    if (exclude)
        element->addAttribute("FilterNeg", filter.m_exclude.m_text.text());
}

// Appends without clearing, so the caller passes an empty list; blank names are dropped.
void readNameList(const AIXmlDomTag* element, AIStringList& list) {
    mtForEachChild(element, "Name", [&](const AIXmlDomTag* name) {
        const AIString value(attrOrEmpty(name, "Value"));
        if (!value.isBlank())
            list.append(value, -1);
    });
}

// The array sets which names exist and the file only fills them in. A matching element replaces
// both texts, an absent attribute emptying its half; entries without an element stay as they are.
// An empty name ends the loop at once and matches nothing.
void readTextFilters(const AIXmlDomTag* element, TextFilter* filters, int count) {
    mtForEachChild(element, "Filter", [&](const AIXmlDomTag* f) {
        const char* name = attrOrEmpty(f, "Name");
        for (int i = 0; i < count && *name; ++i) {
            if (filters[i].m_name != name)
                continue;
            filters[i].m_select.setText(attrOrEmpty(f, "FilterPos"));
            filters[i].m_exclude.setText(attrOrEmpty(f, "FilterNeg"));
            break;
        }
    });
}

// For a matching entry, absent numeric limits and an absent Exclude keep their values, while
// absent text limits become empty. An exception can leave the array half filled, so callers should
// pass one they can throw away.
void readValueFilters(const AIXmlDomTag* element, ValueFilter* filters, int count) {
    mtForEachChild(element, "L2CFilterVal", [&](const AIXmlDomTag* f) {
        const char* name = attrOrEmpty(f, "Name");
        for (int i = 0; i < count; ++i) {
            ValueFilter& filter = filters[i];
            if (filter.m_name != name)
                continue;
            filter.m_type = valueFilterTypeFromName(f->findAttribute("FilterType"));
            f->getAttribute(filter.m_exclude, "Exclude");
            if (valueFilterIsNumeric(filter.m_index)) {
                f->getAttribute(filter.m_low, "FilterNeg");
                f->getAttribute(filter.m_high, "FilterPos");
            } else {
                filter.m_lowText = attrOrEmpty(f, "FilterNeg");
                filter.m_highText = attrOrEmpty(f, "FilterPos");
            }
            break;
        }
    });
}

bool Lv2ProjectWriter(EvalDocument& doc, const char* path, AIString* error) {
    // Done before the path is checked, so the document's check list is renewed even when nothing
    // gets written.
    doc.rebuildCheckList();
    if (!path || !*path) {
        if (error)
            error->append("No file name given");
        return false;
    }
    AIXmlDomTag document;
    buildTree(doc, &document);
    AiSafeSave save;
    FILE* file = save.open(path);
    bool written = false;
    AIString writerLines;
    if (file) {
        setAIXmlWriteIndent(4, 0);
        written = writeAIXmlDomObjectToStream(&document, file, path, &writerLines, cyLogXmlError, nullptr);
    }
    // Also called when the file did not open or the tree was not fully written; written is then
    // false.
    if (save.commit(written))
        return true;
    const AIString shown = aiPathDisplayText(path);
    aiLog(MtLog_Warning, "Lv2ProjectWriter: cannot write the project file %s", shown.text());
    if (!error)
        return false;
    // The most specific reason wins: the system's own, then the XML writer's lines, then a general
    // sentence with the path.
    const AIString reason = aiSystemReason(save.error());
    if (!reason.isBlank())
        error->append(reason);
    else if (!writerLines.isBlank())
        error->append(writerLines);
    else
        error->appendFormat("Error writing file %s", shown.text());
    return false;
}

// A null document returns false without a log line or error text, because Lv2ProjectReader has
// already added the parser's reason by then; adding one here would report the failure twice.
bool Lv2ProjectReadTree(EvalDocument& doc, const AIXmlDomTag* document, AIString* error) {
    const AIXmlDomTag* root = mtChild(document, kRoot);
    if (!root) {
        if (document)
            aiLog(MtLog_Warning, "Lv2ProjectReader: No project data in the file (root 'Lv2Cloud' missing)");
        if (error && document)
            error->append(aiXmlContentReason(AIString(), kMtProjectKind));
        return false;
    }
    EvalDocument fresh;
    fresh.clear();
    // Carried over so that a file without the TableSeeAll attribute keeps the current setting
    // instead of the cleared document's.
    fresh.m_tableSeeAll = doc.m_tableSeeAll;
    try {
        readInto(fresh, root);
    } catch (const AIStringException& e) {
        aiLog(MtLog_Warning, "Lv2ProjectReader: %s", e.getMessage());
        if (error)
            error->append(e.getMessage());
        return false;
    }
    doc.takeStoredFrom(fresh);
    return true;
}

bool Lv2ProjectReader(EvalDocument& doc, const char* path, AIString* error) {
    // In the system's words, where the content stops being well-formed, or that the file is none of minTorp's; the
    // parser's own text is in the log.
    AIString reason;
    std::unique_ptr<AIXmlDomTag> document(parseAIXmlDomFile(path, nullptr, cyLogXmlError, nullptr, &reason));
    if (!document && error)
        error->append(aiXmlContentReason(reason, kMtProjectKind));
    return Lv2ProjectReadTree(doc, document.get(), error);
}
