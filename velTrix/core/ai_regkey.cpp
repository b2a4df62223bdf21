/*
 * Keeps named texts and numbers in a sorted map that mirrors one settings file. The constructor
 * derives the file name from the key and parses the file once; queries then read only the map.
 * Each setter changes the map first and then has save rewrite the whole file from serialise, so a
 * failed write leaves the new value in memory. Lists are ordinary text values with numbered names,
 * which queryList and setList must number alike.
 */
#include "ai_regkey.h"

#include "ai_safesave.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const char* const kKeyPrefix = "Software\\Tazu\\";
const char* const kHivePrefix = "HKEY_CURRENT_USER\\";

// A raw line feed would end the value's line early, so it is written as a backslash and 'n'. The
// backslash itself is doubled so that unescape can tell the two apart.
std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch == '\\')
            out += "\\\\";
        else if (ch == '\n')
            out += "\\n";
        else if (ch == '\r')
            out += "\\r";
        else
            out += ch;
    }
    return out;
}

std::string unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        // A lone backslash at the very end has nothing to escape and is kept.
        if (ch != '\\' || i + 1 == text.size()) {
            out += ch;
            continue;
        }
        char next = text[++i];
        // Any character other than 'n' or 'r' stands for itself, which also turns a doubled
        // backslash back into one.
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// A whole decimal number in the range of long, nothing else.
bool parseLong(const std::string& text, long* out) {
    if (text.empty())
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != 0 || end == text.c_str())
        return false;
    *out = value;
    return true;
}

// The key's file name: the part after the program prefix, folders joined by '/'.
std::string keyFileName(const char* keyName) {
    std::string key = keyName ? keyName : "";
    // The hive prefix goes first, since the program prefix is matched only at the start. Both
    // matches are case-sensitive. "HKEY_CURRENT_USER\Software\Tazu\hastRove\View\" ends as
    // "hastRove/View.conf" in the settings folder.
    if (key.compare(0, std::strlen(kHivePrefix), kHivePrefix) == 0)
        key.erase(0, std::strlen(kHivePrefix));
    if (key.compare(0, std::strlen(kKeyPrefix), kKeyPrefix) == 0)
        key.erase(0, std::strlen(kKeyPrefix));
    std::string name;
    for (char ch : key)
        name += (ch == '\\' || ch == '/') ? '/' : ch;
    while (!name.empty() && name.back() == '/')
        name.pop_back();
    if (name.empty())
        name = "default";
    return aiSettingsFolder() + "/" + name + ".conf";
}

} // namespace

std::string aiSettingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as it would move the settings with the current
    // folder.
    if (config && config[0] == '/')
        return std::string(config) + "/Tazu";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/Tazu";
}

AiRegKey::AiRegKey(const char* keyName) : m_fileName(keyFileName(keyName)), m_exists(false) {
    std::ifstream in(m_fileName, std::ios::binary);
    // A file that cannot be opened gives an empty store that does not exist; an empty file gives
    // one that does.
    if (!in)
        return;
    m_exists = true;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    parse(text.data(), text.size());
}

void AiRegKey::parse(const char* bytes, size_t size) {
    m_values.clear();
    m_exists = true;
    if (!bytes)
        return;
    size_t pos = 0;
    while (pos < size) {
        size_t end = pos;
        while (end < size && bytes[end] != '\n')
            ++end;
        std::string line(bytes + pos, end - pos);
        // Steps over the line feed; after a last line without one, pos passes size and the loop
        // ends.
        pos = end + 1;
        if (line.size() < 3 || (line[0] != 'S' && line[0] != 'N') || line[1] != ' ')
            continue;
        // The first '=' ends the name, so "S a=b=c" gives the name "a" and the text "b=c". An '='
        // right at offset 2 means an empty name, and the line is skipped.
        size_t equals = line.find('=', 2);
        if (equals == std::string::npos || equals == 2)
            continue;
        std::string name = unescape(line.substr(2, equals - 2));
        std::string text = line.substr(equals + 1);
        Value value{line[0] == 'N', std::string(), 0};
        if (value.isNumber) {
            if (!parseLong(text, &value.number))
                continue;
        } else {
            value.text = unescape(text);
        }
        // When a name occurs twice, the later line wins, whatever its type.
        m_values[name] = value;
    }
}

std::string AiRegKey::serialise() const {
    std::string out;
    for (const auto& entry : m_values) {
        out += entry.second.isNumber ? "N " : "S ";
        // '=' cannot be escaped and names never hold one; the first '=' ends the name.
        out += escape(entry.first);
        out += '=';
        out += entry.second.isNumber ? std::to_string(entry.second.number) : escape(entry.second.text);
        out += '\n';
    }
    return out;
}

bool AiRegKey::save() {
    std::error_code error;
    // The error is not looked at here: without the folder the save below fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(m_fileName).parent_path(), error);
    // Written beside and renamed, so that a failed write leaves the previous settings.
    const std::string text = serialise();
    // Settings may hold access keys: readable by their owner only.
    if (!aiSafeSaveBytes(m_fileName.c_str(), text.data(), text.size(), AiSafeSave_Private))
        return false;
    m_exists = true;
    return true;
}

bool AiRegKey::create() {
    return m_exists || save();
}

bool AiRegKey::hasValue(const char* name) const {
    return name && m_values.count(name) > 0;
}

bool AiRegKey::queryString(const char* name, AIString* out) const {
    if (!name || !out)
        return false;
    auto found = m_values.find(name);
    // The type must match too, and on failure *out keeps its former content.
    if (found == m_values.end() || found->second.isNumber)
        return false;
    out->clear();
    out->append(found->second.text.data(), static_cast<int>(found->second.text.size()));
    return true;
}

bool AiRegKey::queryNumber(const char* name, long* out) const {
    if (!name || !out)
        return false;
    auto found = m_values.find(name);
    if (found == m_values.end() || !found->second.isNumber)
        return false;
    *out = found->second.number;
    return true;
}

bool AiRegKey::setString(const char* name, const char* value) {
    // A name holding '=' would be split at the wrong place when read back, so it is refused before
    // the map changes.
    if (!name || !*name || std::strchr(name, '='))
        return false;
    m_values[name] = Value{false, value ? value : "", 0};
    return save();
}

bool AiRegKey::setNumber(const char* name, long value) {
    if (!name || !*name || std::strchr(name, '='))
        return false;
    m_values[name] = Value{true, std::string(), value};
    return save();
}

bool AiRegKey::deleteValue(const char* name) {
    if (!name || m_values.erase(name) == 0)
        return false;
    save();
    return true;
}

namespace {

std::string listEntryName(const char* name, size_t index) {
    return std::string(name) + "." + std::to_string(index + 1);
}

} // namespace

std::vector<std::string> AiRegKey::queryList(const char* name, size_t most) const {
    std::vector<std::string> entries;
    if (!name || !*name)
        return entries;
    for (size_t i = 0; i < most; ++i) {
        auto found = m_values.find(listEntryName(name, i));
        // Reading stops at the first missing number, so entries must be numbered without gaps.
        if (found == m_values.end() || found->second.isNumber)
            break;
        entries.push_back(found->second.text);
    }
    // An entry ".1" means the list is of the new kind even if nothing was read from it, as when
    // `most` is 0 or the entry is a number. The old joined value is then not consulted.
    if (!entries.empty() || m_values.count(listEntryName(name, 0)) > 0)
        return entries;
    auto joined = m_values.find(name);
    if (joined == m_values.end() || joined->second.isNumber)
        return entries;
    const std::string& text = joined->second.text;
    size_t start = 0;
    // "a*b*c" gives "a" and "b"; the rest after the last '*' is never pushed.
    for (size_t star = text.find('*'); star != std::string::npos && entries.size() < most;
         star = text.find('*', start)) {
        entries.push_back(text.substr(start, star - start));
        start = star + 1;
    }
    return entries;
}

bool AiRegKey::setList(const char* name, const std::vector<std::string>& entries) {
    if (!name || !*name || std::strchr(name, '='))
        return false;
    // Without this, saving an empty list would bring the old joined entries back at the next
    // queryList.
    m_values.erase(name);
    for (size_t i = 0; i < entries.size(); ++i)
        m_values[listEntryName(name, i)] = Value{false, entries[i], 0};
    // Removes what a longer list left behind: going from five entries to three erases ".4" and
    // ".5" and stops at the missing ".6".
    for (size_t i = entries.size(); m_values.erase(listEntryName(name, i)) > 0; ++i) {
    }
    return save();
}
