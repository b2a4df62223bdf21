// The files of hastRove as files: the project file (and its backup), the diagram file and the assembly-control
// transfer file, each a scrambled text container of XML lines. Headless, for the frame to call.
#ifndef HASTROVE_MODEL_HR_FILES_H
#define HASTROVE_MODEL_HR_FILES_H

#include "ai_string.h"

#include <functional>
#include <memory>
#include <vector>

class AComponent;
class AIProgress;
class AIStringList;
class AIXmlDomTag;
class HrvData;

// Container tag of every hastRove file.
extern const char kHRContainerTag[];
// Key of project, backup and diagram files (62 bytes, two of them 0xA7).
extern const char kHRProjectKey[];
// Key of the transfer file (53 characters).
extern const char kHRTransferKey[];
constexpr const char* kHRProjectBaseTag = "TazuHastRove";
constexpr const char* kHRTransferRoot = "AssemblyControlData";

// The project (compact) as XML lines, one blank of indent per level, no declaration. False with the reason.
bool hrSaveProjectToLines(const HrvData& data, AIStringList& lines, AIString& error);
// Parses the lines and opens the project from its base element; false (project unchanged) with the reason in
// message; warnings of a successful open are appended too.
bool hrOpenProjectFromLines(HrvData& data, AIStringList& lines, AIString& message);

// Files: a failed save leaves the previous file as it was; a failed open leaves the project as it was. When the file
// itself could not be written or read, *reason (when given) says why: the system's reason of the call that failed, or
// where the file ends early.
// `progress` (when given) hears the steps of the save and may stop it: false with error empty, the temporary file
// removed and the previous file as it was.
bool hrSaveProjectFile(const HrvData& data, const char* path, AIString& error, AIString* reason = nullptr,
                       AIProgress* progress = nullptr);
// `progress` (when given) hears the steps and may stop the open until the project is taken over: false, the project
// as it was, nothing in message. beforeRead (when given) is called once the project was read, right before it is
// taken over (the frame closes the old project's diagrams).
bool hrOpenProjectFile(HrvData& data, const char* path, AIString& message, AIString* reason = nullptr,
                       AIProgress* progress = nullptr,
                       const std::function<void()>& beforeRead = std::function<void()>());
// The diagram file holds only the diagram and filter lists.
bool hrSaveDiagramFile(const HrvData& data, const char* path, AIString& error, AIString* reason = nullptr);
// Adds the diagrams of a diagram (or project) file; filters of new names are added, the project's kept.
bool hrAddDiagramFile(HrvData& data, const char* path, AIString& message, AIString* reason = nullptr);

// A parsed transfer document: the document node (owned) and its root element "AssemblyControlData".
struct HRTransferDoc {
    std::unique_ptr<AIXmlDomTag> Document;
    AIXmlDomTag* Root = nullptr;
};
// False with the reason for an unreadable container or a missing root; for a file that cannot be read *reason (when
// given) says why in the system's words or where the file ends.
bool hrReadTransferLines(AIStringList& lines, HRTransferDoc& doc, AIString& error);
bool hrReadTransferFile(const char* path, HRTransferDoc& doc, AIString& error, AIString* reason = nullptr);

// Imports the transfer file: the chosen components (all when chosen is null) appended to the project and listed as
// added. False with the reason in message when the file is unreadable ("Unhandled error on import form file!"),
// holds no component ("No valid component within the file!") or a component could not be read; components read
// before a failure stay in the project.
bool hrImportTransferFile(HrvData& data, const char* path, const AIStringList* chosen, AIString& message);
// After a refused component: "Imported: A, B" and "Not imported: C" ("(none)" for an empty list) appended on lines of
// their own, from the chosen names and those that were added.
void hrImportSummary(const std::vector<AComponent*>& added, const AIStringList& chosen, AIString& message);

#endif
