// The construction sequence of a component: the raw table of steps checked and turned into build steps, the
// deflected step states of every segment ("ConstrSeq", optionally "UCC") and the previews of the later steps.
// The component's own operations (previews, step-state removal, the view selection) are declared with AComponent.
#ifndef HASTROVE_MODEL_HR_SEQUENCE_H
#define HASTROVE_MODEL_HR_SEQUENCE_H

#include "model/cp_system3d.h"
#include "model/hr_records.h"

#include <vector>

class HrvData;

// How the deflections of the table are read: in global axes, in the joints' axis systems, or in joint systems
// held upright (z vertical).
enum HRAxisMode {
    HRAxisMode_Global = 0,
    HRAxisMode_Joint3D = 1,
    HRAxisMode_JointPlan = 2,
};

// Checks the raw table and builds the steps from keep + 1 on (keep = -1: all). Every problem is appended to error
// as a line of its own ("\n" and the message). On false the component is not changed: its states, state list,
// build steps and raw table stay as they were. On true it has the table, the build steps, the step states and the
// previews.
bool validateConstructionSequence(HrvData* project, AComponent* compo, const HRConstrSeqRaw& raw, AIString& error,
                                  int axisMode, bool subtractPrecamber, int keep);

// Joint 0 at the start of segment 0, inner joints midway between the faces meeting there, the last joint at the end
// of the last segment; empty without segments.
std::vector<double> hrJointStations(const AComponent& compo);

// Builds step i of the component from its raw row: the ConstrSeq (and with WithUCC the UCC) states of the step's
// segments and build step i. setOutPrecamber (subtracted from the deflections) and jointSystems (the deflections
// are read in their axes) may be null. deflections is working space, resized to the joints. False on a bad row,
// a segment without SetOut or a step index outside the build steps; segments built before stay.
bool buildConstructionStage(AComponent* compo, int i, const HRRawStage& raw,
                            const std::vector<HRPreCamInfo>* setOutPrecamber, std::vector<HRPreCamInfo>& deflections,
                            const std::vector<double>& jointStations, const std::vector<CPFullSystem3D>* jointSystems);

// The joint systems in a named state: entry 0 the start system of segment 0, entry i + 1 the end system of segment
// i. Mode HRAxisMode_JointPlan turns each upright. False (out emptied) without segments, for mode 0 or when a
// segment's systems are missing.
bool buildAxisSysArr(const AComponent& compo, std::vector<CPFullSystem3D>& out, int mode, const char* stateName);

#endif
