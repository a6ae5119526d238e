// toucharea.cpp -- touch-area groups and the hit testers
#include "render/sprites/toucharea.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/log/vqlog.h"

namespace {

// Tests touch positions against the rectangles of a named group and keeps the result in the
// CTouchArea for later queries. Positions, group lookup and the lock come from callbacks in this
// one shared panel, so TouchArea_SetPanel has to run before a group can be set or a touch seen.
// The usual order is then TouchArea_SetGroup, one of the three testers, and TouchArea_IsHit or
// TouchArea_GetHitId.
TouchAreaPanel g_panel = {};

void LogTouch(const CTouchArea* area, const float pos[4], bool hit)
{
    if (VqTouchLog()) { // each touch a tester sees, its group and what it hit
        // Prints the position before the area's offset is taken off.
        std::fprintf(stderr, "touch area %s: at %d,%d %s %s %d\n",
                     area->group != nullptr ? area->group->name.GetText() : "(no group)", int32_t(pos[0]),
                     int32_t(pos[1]), hit ? "hit" : "no hit", hit ? area->hitName : "-", hit ? area->hitId : 0);
    }
}

int32_t Test(CTouchArea* area, int32_t (*query)(float*), bool lock)
{
    float pos[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Without a position the last hit is cleared, so a name does not outlast its touch.
    if (query == nullptr || query(pos) == 0) {
        area->hitName = nullptr;
        area->hitId = TOUCHAREA_NO_HIT;
        return 0;
    }
    if (area->group == nullptr) {
        LogTouch(area, pos, false);
        return 0;
    }
    // Taking the offset off the touch shifts the whole group: with offsetX 100, a touch at 130.7
    // is tested as 30.
    const int32_t x = int32_t(pos[0]) - area->offsetX;
    const int32_t y = int32_t(pos[1]) - area->offsetY;
    for (int32_t i = 0; i < area->group->rectCount; ++i) {
        const TouchAreaRect& r = area->group->rects[i];
        // All four edges count as inside, and the first match in list order wins where rectangles
        // overlap.
        if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) {
            area->hitName = r.name.GetText();
            area->hitId = r.id;
            if (lock && g_panel.Lock != nullptr) {
                g_panel.Lock();
            }
            LogTouch(area, pos, true);
            return 1;
        }
    }
    area->hitName = nullptr;
    area->hitId = TOUCHAREA_NO_HIT;
    LogTouch(area, pos, false);
    return 0;
}

} // namespace

TouchAreaGroup* TouchAreaArchive_FindGroup(TouchAreaArchive* archive, const char* name)
{
    if (archive == nullptr || name == nullptr) {
        return nullptr;
    }
    for (int32_t i = 0; i < archive->groupCount; ++i) {
        if (std::strcmp(archive->groups[i].name.GetText(), name) == 0) {
            return &archive->groups[i];
        }
    }
    return nullptr;
}

// Frees the rectangles before the array that holds their pointers. A second call finds a count of
// 0 and does nothing, but areas still pointing at these groups must not be tested again.
void TouchAreaArchive_Release(TouchAreaArchive* archive)
{
    if (archive == nullptr) {
        return;
    }
    for (int32_t i = 0; i < archive->groupCount; ++i) {
        delete[] archive->groups[i].rects;
    }
    delete[] archive->groups;
    archive->groups = nullptr;
    archive->groupCount = 0;
}

TouchAreaGroup* TouchAreaArchive_NewGroups(int32_t count)
{
    return count > 0 ? new TouchAreaGroup[size_t(count)] : nullptr;
}

// Drops the old rectangles without copying them; a count of 0 or less leaves none.
void TouchAreaGroup_SetRects(TouchAreaGroup* group, int32_t count)
{
    delete[] group->rects;
    group->rects = count > 0 ? new TouchAreaRect[size_t(count)] : nullptr;
    group->rectCount = count > 0 ? count : 0;
}

void TouchArea_Init(CTouchArea* area)
{
    area->group = nullptr;
    area->hitName = nullptr;
    area->hitId = TOUCHAREA_NO_HIT;
    area->offsetX = 0;
    area->offsetY = 0;
}

TouchAreaGroup* TouchArea_SetGroup(CTouchArea* area, const char* name)
{
    area->group = g_panel.FindAreaGroup != nullptr ? g_panel.FindAreaGroup(name) : nullptr;
    return area->group;
}

int32_t TouchArea_HitTest(CTouchArea* area) { return Test(area, g_panel.GetPos, true); }
int32_t TouchArea_HitTestBegin(CTouchArea* area) { return Test(area, g_panel.GetRect, false); }
int32_t TouchArea_HitTestEnd(CTouchArea* area) { return Test(area, g_panel.GetReleasePos, false); }

int32_t TouchArea_IsHit(const CTouchArea* area, const char* name)
{
    return area->hitName != nullptr && name != nullptr && std::strcmp(area->hitName, name) == 0 ? 1 : 0;
}

// With no hit at all, id is left untouched; a hit under another name, or a null name, sets it to
// TOUCHAREA_NO_HIT.
int32_t TouchArea_GetHitId(const CTouchArea* area, const char* name, int32_t* id)
{
    if (area->hitName == nullptr) {
        return 0;
    }
    if (name != nullptr && std::strcmp(area->hitName, name) == 0) {
        *id = area->hitId;
        return 1;
    }
    *id = TOUCHAREA_NO_HIT;
    return 0;
}

void TouchArea_Destroy(CTouchArea*) {}

// Copies the struct, so the caller's need not live on. Null clears the callbacks, after which the
// testers report no hit.
void TouchArea_SetPanel(const TouchAreaPanel* panel) { g_panel = panel != nullptr ? *panel : TouchAreaPanel{}; }
const TouchAreaPanel& TouchArea_GetPanel() { return g_panel; }
