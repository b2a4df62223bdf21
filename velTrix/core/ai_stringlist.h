// Lists of text lines, and the character source and sink over them that the XML parser and writer use.
#ifndef VELTRIX_CORE_AI_STRINGLIST_H
#define VELTRIX_CORE_AI_STRINGLIST_H

#include "ai_string.h"

#include <string>
#include <vector>

class AIStringListItem {
public:
    AIStringListItem() : tag(-1), next(nullptr) {}

    int tag;
    AIString text;
    AIStringListItem* next;
};

class AIStringList {
public:
    AIStringList() : head(nullptr), tail(nullptr) {}
    AIStringList(const AIStringList& other);
    AIStringList& operator=(const AIStringList& other);
    ~AIStringList() { clear(); }

    void clear();
    AIStringListItem* first() const { return head; }
    AIStringListItem* appendNew();
    AIStringListItem* append(const AIString& text, int tag);
    AIStringListItem* append(const char* text, int tag);
    AIStringListItem* find(const AIString& text) const;
    int count(int tag) const;
    int countWithFlags(int mask) const;
    void joinTo(AIString& target) const;

    AIStringListItem* head;
    AIStringListItem* tail;
};

// Abstract character source and sink that the XML parser reads from and the writer writes into.
class AIStringContainer {
public:
    virtual ~AIStringContainer() {}
    virtual bool goToNextChar(char stop, AIString* collected) = 0;
    virtual bool getNextChar(char* ch) = 0;
    virtual void newLine(int indent) = 0;
    virtual void appendFormat(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        = 0;
    virtual bool append(const char* text) = 0;
    // The 1-based line of the byte read last, for messages; 0 when unknown.
    virtual int lineOfLastRead() const {
        return 0;
    }
    // Appends all that is left to read to `bytes` in one piece and leaves the container read to its end; the bytes
    // are those goToNextChar delivers, up to where it would fail last. `lineEnds` gets the end of each line, from
    // the first, as an offset into `bytes` (nothing when lines are unknown), for messages.
    virtual void takeRest(std::string& bytes, std::vector<size_t>& lineEnds);
};

// Reads the lines joined without separators (empty lines skipped); writes one line per newLine.
class AIStringListCont : public AIStringContainer {
public:
    explicit AIStringListCont(AIStringList* list);

    bool goToNextChar(char stop, AIString* collected) override;
    bool getNextChar(char* ch) override;
    void newLine(int indent) override;
    void appendFormat(const char* format, ...) override
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    bool append(const char* text) override;
    int lineOfLastRead() const override;
    void takeRest(std::string& bytes, std::vector<size_t>& lineEnds) override;

private:
    void advanceToContent();

    AIStringListItem* current;
    int position;
    AIStringList* list;
};

#endif
