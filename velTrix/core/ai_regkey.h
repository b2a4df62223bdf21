// The programs' per-user settings store, in place of a registry key of the current user: one text file per key
// under $XDG_CONFIG_HOME/Tazu/ (default ~/.config/Tazu/), holding named text and number values.
//
// File format, one value per line: "S <name>=<text>" or "N <name>=<decimal>"; in names and texts a backslash,
// line feed and carriage return are written "\\", "\n", "\r". Other lines are ignored when read.
#ifndef VELTRIX_CORE_AI_REGKEY_H
#define VELTRIX_CORE_AI_REGKEY_H

#include "ai_string.h"

#include <map>
#include <string>
#include <vector>

class AiRegKey {
public:
    // The key "Software\Tazu\<Program>" (an "HKEY_CURRENT_USER\" prefix is accepted) gives the file
    // <config>/Tazu/<Program>.conf. The file is read once here; every change is written at once.
    explicit AiRegKey(const char* keyName);

    bool exists() const { return m_exists; }
    // Writes an empty store when there is none; true when the key exists afterwards.
    bool create();

    bool hasValue(const char* name) const;
    // False when the value is missing or is a number.
    bool queryString(const char* name, AIString* out) const;
    // False when the value is missing or is a text.
    bool queryNumber(const char* name, long* out) const;
    // These create the key when missing; false when the file cannot be written (the value is kept in memory).
    bool setString(const char* name, const char* value);
    bool setNumber(const char* name, long value);
    // True when the value existed and is gone.
    bool deleteValue(const char* name);

    // A list of texts (the recent files) kept as one value per entry, "<name>.1", "<name>.2" ... in order, so that
    // every byte of an entry comes back, a '*' included. A list that earlier versions kept in the one value `name`,
    // each entry followed by '*', still reads as before (the parts before each '*'; a rest after the last one is
    // dropped) when there is no entry of the new kind. At most `most` entries are read.
    std::vector<std::string> queryList(const char* name, size_t most) const;
    // Writes the list in the new way and removes the old joined value and the entries beyond; an empty list leaves
    // no value. False when the file cannot be written.
    bool setList(const char* name, const std::vector<std::string>& entries);

    const std::string& fileName() const { return m_fileName; }

    // The store's text form, for tests and the fuzzer; a parsed store exists (in memory until the next change).
    void parse(const char* bytes, size_t size);
    std::string serialise() const;

private:
    struct Value {
        bool isNumber;
        std::string text;
        long number;
    };
    bool save();

    std::string m_fileName;
    bool m_exists;
    std::map<std::string, Value> m_values;
};

// The settings folder: $XDG_CONFIG_HOME/Tazu when that is an absolute path, else $HOME/.config/Tazu.
std::string aiSettingsFolder();

#endif
