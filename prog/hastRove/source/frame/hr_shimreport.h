// The shimming report's content: which joint sides get a page, and each page's table and sketch of the joint face.
// No window: the report is a drawn-page document, tested headless; the frame shows it in the print preview.
#ifndef HASTROVE_FRAME_HR_SHIMREPORT_H
#define HASTROVE_FRAME_HR_SHIMREPORT_H

#include <vector>

class AComponent;
class AiPrintPage;
class AiReport;
class HrvData;
struct HRShimDef;

// One reported joint side: segment of component, side 0 its start face (the joint to its left), 1 its end face.
struct HRShimPageRef {
    int component = 0;
    int segment = 0;
    int side = 0;
    int joint = 0;
};

// Portrait page size of the report, report units.
constexpr int kHRShimPageWidth = 794;
constexpr int kHRShimPageHeight = 1120;

// The joint sides to report, in component order: all active shims outside the first stage (allShims), or the
// joints at the current build step of components in the Action state.
std::vector<HRShimPageRef> hrShimPages(const HrvData& model, bool allShims);

// Clears the report and sets drawn-page mode without contents, the portrait page and the five header texts (date
// "%d.%02d.%02d").
void hrStartShimReport(AiReport& report, bool allShims, const char* projectName, int year, int month, int day);

// One page: the table of the three shims and, when the shimmed segment has a SetOut state with an outline of some
// extent at that face, the sketch of the face.
void hrWriteShimPage(const HrvData& model, const AComponent& compo, AiPrintPage* page, const HRShimDef& shim,
                     int segment, int side);

#endif
