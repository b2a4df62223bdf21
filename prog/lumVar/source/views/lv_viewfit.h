// What the global view and the casting-yard view make of the project's numbers before they draw, without a window:
// the display systems of the segments, the fit boxes and fitted cameras, and the level of stand-ins a pixel takes.
// The views call these; tests and fuzzing reach them headless.
#ifndef LUMVAR_VIEWS_LV_VIEWFIT_H
#define LUMVAR_VIEWS_LV_VIEWFIT_H

#include "ai_glpoints.h"
#include "model/cy_castyard.h"

struct AiPanShotView3D;
struct CPLocSystem3D;
class FinSegment;

// ---- the global view

// Away from the finest zoom the global view draws its stand-ins at a level of cells of at most this fraction of a
// pixel, from a quarter to a half. The finest cells are a millimetre (metres); each of the levels doubles them.
constexpr double kMainGlStandInPixels = 0.5;
constexpr double kMainGlFinestCell = 1e-3;
constexpr int kMainGlCellLevels = 40;
// Inside a segment the faces between its sub-segments are drawn at most this many pixels apart: of faces closer
// every 2nd, 4th, 8th ... stays, so that those drawn lie two pixels apart or more, as the detail of every other part
// shows from two pixels on, and each face left out lies within two pixels of one drawn.
constexpr double kMainGlFaceGapPixels = 4.0;
// Points wider than a pixel share their cells at this fraction of their width.
constexpr double kMainGlPointCellWidths = 0.125;

// The segment's display systems for the two exaggeration factors: setting out from state 1, as cast (its deviation
// from the real setting out magnified onto the magnified one) from state 5. Nothing below state 1.
void mainGlUpdateDisplaySystems(FinSegment& segment, double settingOutFactor, double asCastFactor);

// The fit box: outline points, casting-curve joint origins and control points of the casting curve. Extends box.
void mainGlExtendFitBox(const FinSegment& segment, AiPoint3D& boxMin, AiPoint3D& boxMax);
// The fit box of the segment as the global view draws it: the casting curve's, and with settingOut / asCast the
// segment in those states where it has reached them, through the display systems mainGlUpdateDisplaySystems left:
// the points of its faces, its control points and its joint frames' origins. A magnified deviation can carry a state
// far from the casting curve. Extends box.
void mainGlExtendShownBox(const FinSegment& segment, bool settingOut, bool asCast, AiPoint3D& boxMin,
                          AiPoint3D& boxMax);
// The camera fitted to the box for a view of width x height pixels, as aiFitToBox fits it with the suite's margin:
// the box as the view's directions show it fills the view but for a border on each side; 1.0 for an empty box; depth
// 10 or what the box's depth needs; directions as in the view given.
void mainGlFitToBox(AiPanShotView3D& view, const AiPoint3D& boxMin, const AiPoint3D& boxMax, int width, int height);
// The view fitted to the visible segments as mainGlExtendShownBox measures them, for a view of width x height
// pixels, directions as given; false, view untouched, when there are no segments.
bool mainGlFitSegments(const FinSegmentList& segments, AiPanShotView3D& view, int width, int height,
                       bool settingOut = false, bool asCast = false);

// The size (metres) of a pixel of a view this many pixels wide under a camera of this length.
double mainGlPixelSize(double length, int viewportWidth);
// The level of stand-in cells a pixel of this size (metres) is drawn at: -1 for none (a pixel spans fewer than two
// of the finest cells, or is no number), else 0 .. kMainGlCellLevels - 1, the coarsest for any larger pixel, an
// infinite one included.
int mainGlCellLevel(double pixel);

// ---- the casting-yard view

// An empty fit box (the fit starts from it) and a point added to one.
void cyGlEmptyBox(AiPoint3D& boxMin, AiPoint3D& boxMax);
void cyGlExtendBox(AiPoint3D& boxMin, AiPoint3D& boxMax, const AiPoint3D& p);
void cyGlExtendBoxBySystem(AiPoint3D& boxMin, AiPoint3D& boxMax, const CPLocSystem3D& sys, double axisLength);
// The camera fitted to the box as mainGlFitToBox fits it; an empty box centred on the origin.
void cyGlFitToBox(AiPanShotView3D& view, const AiPoint3D& boxMin, const AiPoint3D& boxMax, int width, int height);
// The mould view's fit box: the yard's system with axes this long, the beds, mould points and secondary-bulkhead
// points of the visible moulds, and the survey stations.
void cyGlYardFitBox(const CYCastYardData& yard, double axisLength, AiPoint3D& boxMin, AiPoint3D& boxMax);

#endif
