// The 8-bit text type of the suite and the free text, number and file helpers built on it.
#ifndef VELTRIX_CORE_AI_STRING_H
#define VELTRIX_CORE_AI_STRING_H

#include <cstdio>
#include <cstdlib>

#define AISTRING_MAX_LENGTH_ALLOWED 0x40000000

// Thrown by the string and number layer; a fixed message of at most 511 characters.
class AIStringException {
public:
    explicit AIStringException(const char* message);
    const char* getMessage() const { return m_message; }

private:
    char m_message[512];
};

// Bytes that every trim, word scan and blank test treats as white space: NUL, TAB, LF, VT, CR,
// blank and every byte of 0x80 or above (form feed is not one).
inline bool aiIsWhiteByte(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    return c == 0 || c == 9 || c == 10 || c == 11 || c == 13 || c == 32 || c >= 0x80;
}

class AIString {
public:
    AIString() : data(nullptr), length(0), capacity(0) {}
    AIString(const char* text);
    AIString(const AIString& other);
    // A move takes the other's own buffer and leaves the other empty. A borrowed text is copied instead (it must stay
    // in its block), and so is an empty one; only running out of memory for that copy ends the program.
    AIString(AIString&& other) noexcept : data(nullptr), length(0), capacity(0) {
        if (ownsText(other))
            take(other);
        else
            assignBytes(other.data, other.length);
    }
    ~AIString();

    AIString& operator=(const AIString& other);
    AIString& operator=(AIString&& other) noexcept {
        if (&other == this)
            return *this;
        if (!ownsText(other))
            return *this = static_cast<const AIString&>(other);
        if (capacity > 0)
            free(data);
        take(other);
        return *this;
    }
    AIString& operator=(const char* text);

    // Access and tests
    const char* text() const { return length > 0 ? data : ""; }
    int getLength() const { return length; }
    int size() const { return capacity != 0 ? length + 1 : 0; }
    int getCapacity() const { return room(); }
    // The buffer the text is written into, also while the text is empty (text() then gives a static ""); null
    // before there is one.
    const char* buffer() const { return data; }
    char charAt(int pos) const { return (pos < 0 || pos >= length) ? 0 : data[pos]; }
    char charFromEnd(int n) const { return (n < 0 || n >= length) ? 0 : data[length - 1 - n]; }
    int countChar(char ch) const;
    int countCharInRange(char ch, int from, int to) const;
    bool isBlank() const;
    bool isEmpty() const { return length == 0; }

    bool operator==(const AIString& other) const;
    bool operator==(const char* other) const;
    bool operator!=(const AIString& other) const { return !(*this == other); }
    bool operator!=(const char* other) const { return !(*this == other); }
    bool operator<(const AIString& other) const;

    // Appending and formatting
    bool append(const char* bytes, int n);
    bool append(const AIString& other) { return append(other.data, other.length); }
    bool append(char ch) {
        if (length + 1 >= room())
            growTo(static_cast<long long>(length) + 2);
        data[length++] = ch;
        data[length] = 0;
        return true;
    }
    bool append(const char* text);
    // Appends at most `most` of the `n` bytes, and "..." where the rest was left out: a name quoted from a file into a
    // message stays readable whatever its length.
    bool appendCut(const char* bytes, int n, int most);
    bool appendFormat(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    bool prepend(const char* text);
    AIString operator+(const AIString& other) const;

    // Cutting and trimming
    bool clear();
    bool cutRight(int n);
    bool cutLeft(int n);
    bool trim();
    bool trimRight();
    bool cutFirstWord(AIString& word);
    bool cutUntilChar(char ch, AIString* before);
    bool cutUntilText(const char* separator, AIString& before);

    // Scanning and searching
    bool nextToken(AIString& token, int& pos, char delimiter) const;
    int nextTokenEither(AIString& token, int& pos, char first, char second) const;
    bool nextWord(AIString& word, int& pos) const;
    bool findText(const char* text, int& pos) const;
    const char* afterLastChar(char ch) const;
    bool copyLeftTo(AIString& target, int n) const;

    // Changing in place
    int replaceChar(char from, char to);
    int replaceText(const char* from, const char* to);
    int toLower();
    bool escapeXml();
    bool unescapeXml();

    // Capacity: a buffer holds its text and NUL rounded up to 16 bytes; growing past 256 bytes takes at least half
    // the size again. Never more than AISTRING_MAX_LENGTH_ALLOWED: beyond it these throw, the string unchanged.
    bool reserve(int n);
    // Grows the buffer by at least n + 1 bytes.
    bool resize(int n);

    // Exchanges the contents of two strings without copying bytes (a borrowed text is copied into a buffer of its
    // own first, so that it never leaves the block it lies in).
    void swap(AIString& other);

    // Takes a copy of `n` bytes and a NUL at `place`, a block that someone else owns and keeps for this string's
    // whole life (the XML tree puts a node's strings behind the node, in the node's allocation). The string reads
    // and changes there like any other, never frees it, and moves into a buffer of its own when it must grow. The
    // string must be empty and own no buffer; with no bytes it stays so and `place` is not used.
    void borrow(char* place, const char* bytes, int n);
    // The same for `n` bytes that already lie at `place` with a NUL behind them: nothing is copied.
    void borrowInPlace(char* place, int n) {
        if (n <= 0)
            return;
        data = place;
        length = n;
        capacity = -(n + 1);
    }

private:
    static bool ownsText(const AIString& s) {
        return s.capacity > 0 && s.length > 0;
    }
    void take(AIString& other) {
        data = other.data;
        length = other.length;
        capacity = other.capacity;
        other.data = nullptr;
        other.length = 0;
        other.capacity = 0;
    }
    void assignBytes(const char* bytes, int n);
    // Makes room for `needed` bytes (text and NUL).
    void growTo(long long needed);
    // Bytes the buffer holds, owned or borrowed.
    int room() const {
        return capacity < 0 ? -capacity : capacity;
    }
    void ownBuffer();

    char* data;
    int length;
    int capacity; // negative when the buffer is borrowed: its size, not to be freed
};

// Number conversion
int getIntByText(const char* text);
double getDoubleByText(const char* text);
bool readIntFromText(int* value, const char* text);
bool readDoubleFromText(double* value, const char* text);
// The whole text as one finite decimal number, white space around it allowed: no hexadecimal, "nan", "inf", value
// out of range, empty text or trailing characters. False, `*value` unchanged, otherwise. An int takes the whole part.
bool aiReadWholeInt(const char* text, int* value);
bool aiReadWholeDouble(const char* text, double* value);

// Byte and text tests
bool isNonBlankChar(char ch);
bool isEqualText(const char* a, const char* b, int n);
bool isPrefixOf(const char* prefix, const char* text);
bool textEndsWith(const char* text, const char* suffix);
int textLength(const char* text);
bool needsXmlEscape(const char* text);
bool hasXmlEntity(const char* text);

// Reads the file up to and including the byte `stop`; the bytes before it are appended to `collected`
// once `stop` was read. A CR LF pair reads as LF, as for a file opened in text mode.
bool goToNextCharInFile(FILE* file, char stop, AIString* collected);

// Puts a string back as it was before bytes were appended to it: its first `length` bytes, and no buffer when it
// owned none (the readers collect straight into their target and undo that at the end of the input).
void aiUndoAppend(AIString* text, int length, bool hadBuffer);

// One byte of a file read in text mode (CR LF gives LF); EOF at the end.
int aiReadTextChar(FILE* file);

// Replaces the XML entities of the `n` bytes in place; returns how many bytes are left (no NUL is written).
int aiUnescapeXmlBytes(char* bytes, int n);

// The block size of the core's file readers (XML files, containers): tests and fuzz targets set a tiny one so that
// block ends fall inside tags, records and CR LF pairs. 0 gives each reader its own size back.
void aiSetReadBlockSize(size_t bytes);
size_t aiReadBlockSize(size_t ownSize);

#endif
