// toucharea.h -- touch hit areas: named rectangles in named groups (one group per screen layout)
// from the touch-area archive the touch-panel manager keeps, and the tester a screen holds
//
//   CTouchArea area;  TouchArea_Init(&area);  TouchArea_SetGroup(&area, "title");
//   if (TouchArea_HitTest(&area) && TouchArea_IsHit(&area, "start")) ...
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"

struct TouchAreaRect {
    PnString name;
    int32_t id = 0;
    int32_t extra = 0;                                // kept with the rectangle; the tests do not use it
    int32_t left = 0, top = 0, right = 0, bottom = 0; // screen pixels, all inclusive
};

struct TouchAreaGroup {
    PnString name;
    int32_t rectCount = 0;
    TouchAreaRect* rects = nullptr; // file order is the hit priority
};

struct TouchAreaArchive {
    int32_t groupCount = 0;
    TouchAreaGroup* groups = nullptr;
};

// Touch ids of no hit.
constexpr int32_t TOUCHAREA_NO_HIT = -9999;

struct CTouchArea {
    TouchAreaGroup* group;
    const char* hitName; // null when none
    int32_t hitId;
    int32_t offsetX, offsetY; // subtracted from the touch position before testing
};

// The first group of that name (byte comparison), or null.
TouchAreaGroup* TouchAreaArchive_FindGroup(TouchAreaArchive* archive, const char* name);
void TouchAreaArchive_Release(TouchAreaArchive* archive);
// Groups for an archive: count empty groups (count > 0), owned by the archive once stored there.
TouchAreaGroup* TouchAreaArchive_NewGroups(int32_t count);
// Rectangles for a group, replacing any it had.
void TouchAreaGroup_SetRects(TouchAreaGroup* group, int32_t count);

void TouchArea_Init(CTouchArea* area);
TouchAreaGroup* TouchArea_SetGroup(CTouchArea* area, const char* name);
// Tests the position held now; a hit also locks the panel's touch-wave feedback for the frame.
int32_t TouchArea_HitTest(CTouchArea* area);
// Tests where the current touch began (in its first frame) / where the last one was released.
int32_t TouchArea_HitTestBegin(CTouchArea* area);
int32_t TouchArea_HitTestEnd(CTouchArea* area);
int32_t TouchArea_IsHit(const CTouchArea* area, const char* name);
// With a hit of that name: *id = its id, 1. With a hit of another name: *id = -9999, 0.
// Without a hit: 0 and *id unchanged.
int32_t TouchArea_GetHitId(const CTouchArea* area, const char* name, int32_t* id);
void TouchArea_Destroy(CTouchArea* area);

// What the testers need of the touch-panel manager, which lives on a higher floor; the program
// fills it. A null table, or a null member, reads as "no touch manager".
struct TouchAreaPanel {
    // Each copies x, y, previous x, previous y and returns the flag of the record.
    int32_t (*GetPos)(float out[4]);
    int32_t (*GetRect)(float out[4]);
    int32_t (*GetReleasePos)(float out[4]);
    void (*Lock)();
    TouchAreaGroup* (*FindAreaGroup)(const char* name);
};
void TouchArea_SetPanel(const TouchAreaPanel* panel);
const TouchAreaPanel& TouchArea_GetPanel();
