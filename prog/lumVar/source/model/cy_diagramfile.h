// lumVar's diagram file (".lvdx", plain XML): the diagram definitions and filters of a project under the root
// "TazuLumVarDiagram", so that diagrams can be taken from one project into another; and the project model as the
// diagrams manager sees it.
#ifndef LUMVAR_MODEL_CY_DIAGRAMFILE_H
#define LUMVAR_MODEL_CY_DIAGRAMFILE_H

#include "model/ai_diagramstore.h"

class AIXmlDomTag;
class CYCumulData;

constexpr const char* kCyDiagramFileRoot = "TazuLumVarDiagram";
// The one message of every refused diagram file.
constexpr const char* kCyDiagramFileError = "Unhandled error on open diagram file!";

enum CYDiagramFileRead {
    CYDiagramFileRead_Ok = 0,
    CYDiagramFileRead_NotParsed = 1, // no XML, or no "TazuLumVarDiagram" element
    CYDiagramFileRead_Refused = 2,   // an item that does not read (a number attribute that is no number)
};

// Adds every diagram and filter under the document's first "TazuLumVarDiagram" element, in file order: names made
// unique with "(%d)", no diagram marked shown. On a result other than CYDiagramFileRead_Ok the store is not changed
// and error holds the reason.
int cyReadDiagramDocument(AiDiagramStore& store, const AIXmlDomTag* document, AIString& error);
// The same from a file; a file that cannot be read or ends early adds why on a line after the text.
int cyOpenDiagramFile(AiDiagramStore& store, const char* path, AIString& error);

// The root with the model's diagram lists under it, appended to the document.
void cyWriteDiagramDocument(const CYCumulData& model, AIXmlDomTag& document);
// Writes beside the target and renames it over it; false with the reason in error (the system's reason of the call
// that failed on a line after the text), the previous file then intact.
bool cySaveDiagramFile(const CYCumulData& model, const char* path, AIString& error);

// lumVar's project as the diagrams manager and frame see it.
class CYDiagramStore : public AiDiagramStore {
public:
    explicit CYDiagramStore(CYCumulData& model) : m_model(model) {}

    int diagramCount() const override;
    AiGlDiagramDef* diagramAt(int i) const override;
    AiGlDiagramDef* addDiagram() override;
    void removeDiagram(const AiGlDiagramDef* def) override;
    int filterCount() const override;
    AIString filterName(int i) const override;
    void renameFilter(int i, const char* name) override;
    AIString filterLines(int i) const override;
    void setFilterLines(int i, const char* lines) override;
    void addFilter(const char* name, const char* lines) override;
    void removeFilter(int i) override;
    bool filterKeys(AIString& keys) override;
    Apperance& managerAppearance() override;
    void markModified() override;
    void setDiaParent(DiaParentIfa* parent) override;

    CYCumulData& model() { return m_model; }

private:
    CYCumulData& m_model;
};

#endif
