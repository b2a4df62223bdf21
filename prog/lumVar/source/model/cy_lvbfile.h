// lumVar's project file (".lvb", its backup ".lvbak": the XML lines in the scrambled container) and casting-yard
// file (".cyx", plain XML), read and written without a window: the main frame shows what these return.
#ifndef LUMVAR_MODEL_CY_LVBFILE_H
#define LUMVAR_MODEL_CY_LVBFILE_H

#include "ai_string.h"

class AIProgress;
class AIStringList;
class AIXmlDomTag;
class CYCumulData;
class CYTransferAhead;

constexpr const char* kCyProjectContainerTag = "LumVar_AiEncode";
constexpr const char* kCyProjectKey = "Tmq4Vx8Lw2Nz/Hd6Rp0Jc9Ya3Kf7Ue5Sb1Gi-Wo8Xe2";
// The names that begin the container reader's and writer's messages in lumVar and minTorp.
constexpr const char* kCyContOpenName = "openTirNakContFromFile";
constexpr const char* kCyContSaveName = "saveTirNakContToFile";
constexpr const char* kCyProjectRoot = "TazuLumVarLin";
constexpr const char* kCyProjectRootOld = "TazuLumVar";
constexpr const char* kCyCastYardRoot = "TazuLumVarCastingYard";
// What the reason line of a file that does not open calls the file lumVar expected.
constexpr const char* kCyProjectKind = "a lumVar project";
constexpr const char* kCyCastYardKind = "a lumVar casting-yard file";
constexpr const char* kCyTransferKind = "a tirNak transfer file";

enum CYFileRead {
    CYFileRead_Ok = 0,
    CYFileRead_VersionDiffers = 1, // read; the message says which version the file has
    CYFileRead_NotRead = 2,        // the model is empty; the message says why
    CYFileRead_Cancelled = 3,      // the watcher of the read stopped it: the model is empty, no message
};

// Empties the model, then reads the project file. On CYFileRead_NotRead (unreadable container, no project root,
// a project the model refuses, a number attribute that is no number, a coordinate beyond kAiMaxFileCoordinate) the
// model is empty again and message holds the reason (naming element and attribute of a refused number); the caller
// must not keep the path as the current project. A stored camera that no view can draw is read as the initial one
// (the views fit it), with a line in the log. `progress` (when given) hears the steps and may stop the read:
// CYFileRead_Cancelled, the model empty.
int cyOpenProjectFile(CYCumulData& model, const char* path, AIString& message, AIProgress* progress = nullptr);
// The same from the container's lines.
int cyOpenProjectFromLines(CYCumulData& model, AIStringList* lines, AIString& message);
// Empties the model and reads an already parsed project root (TazuLumVarLin or TazuLumVar); results as above.
// `progress` (when given) hears the steps and may stop the read (CYFileRead_Cancelled). The transfer text read
// `ahead` (when given) from the file's text is taken where it is the root's.
int cyOpenProjectFromRoot(CYCumulData& model, const AIXmlDomTag* root, AIString& message,
                          AIProgress* progress = nullptr, CYTransferAhead* ahead = nullptr);
// Writes the project beside the target and renames it over it; false with the reason in error, the previous file
// then intact, and in *reason (when given) the system's reason of the call that failed. `progress` (when given)
// hears the steps and may stop the write: false with error empty, the temporary file removed and the previous file
// as it was; the model is not changed by a save.
bool cySaveProjectFile(CYCumulData& model, const char* path, AIString& error, AIString* reason = nullptr,
                       AIProgress* progress = nullptr);
// The container's lines of the project.
bool cySaveProjectToLines(CYCumulData& model, AIStringList* lines, AIString& error);

// Replaces the casting-yard equipment by the file's. False, equipment unchanged, when the file does not parse,
// has no casting-yard root or holds a number attribute that is no number or a coordinate or length beyond
// kAiMaxFileCoordinate; error says why (the system's reason, where the file ends, or the element and attribute).
bool cyOpenCastYardFile(CYCumulData& model, const char* path, AIString& error);
// Writes the casting yard beside the target and renames it over it; false with the reason, the previous file intact,
// and in *reason (when given) the system's reason of the call that failed.
bool cySaveCastYardFile(const CYCumulData& model, const char* path, AIString& error, AIString* reason = nullptr);

#endif
