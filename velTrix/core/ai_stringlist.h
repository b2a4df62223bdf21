// Lists of text lines, and the character source and sink over them that the XML parser and writer use.
#ifndef VELTRIX_CORE_AI_STRINGLIST_H
#define VELTRIX_CORE_AI_STRINGLIST_H

#include "ai_string.h"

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

private:
    void advanceToContent();

    AIStringListItem* current;
    int position;
    AIStringList* list;
};

#endif
