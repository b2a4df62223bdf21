// File-name rules shared by the programs' file commands.
#ifndef VELTRIX_CORE_AI_PATHNAME_H
#define VELTRIX_CORE_AI_PATHNAME_H

#include "ai_string.h"

// The path unchanged when its lower-case form ends in `wanted`; otherwise a final `alternative` (compared in
// lower case) replaced by `wanted`; otherwise `wanted` appended. Extensions include their point (".tnb").
AIString replaceOrAppendExtension(const char* path, const char* alternative, const char* wanted);

// The name of a backup beside the file: the file name cut at its last '.' (points in folder names do not
// count) followed by `extension`; a file name without a point gets `extension` appended. Empty for an empty
// path.
AIString aiBackupFileName(const char* path, const char* extension);

// The path made absolute against the current folder, with "." and ".." steps resolved by name (links are not
// followed): the form a recent-file list keeps, so that an entry names the same file whichever folder a program
// starts in. Empty for an empty path.
AIString aiAbsolutePath(const char* path);

// A file name, as the file system's bytes, in the suite's 8-bit text for a message or a log line: UTF-8 sequences
// become their ISO-8859-1 letters and '?' beyond them; a name that is not UTF-8 stays as it is. Empty for null.
AIString aiPathDisplayText(const char* path);

#endif
