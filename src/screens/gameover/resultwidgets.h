// resultwidgets.h -- the widgets the result screens share: digit counters on sprite clips, the
// page scroll buttons, the league plates and the gold unlock list
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

// Clip first + j shows the digit of 10^j at that frame; places above the highest digit stay hidden.
void SpriteDigits_Set(CSprite* s, uint32_t value, int32_t firstClip, int32_t digits);
void SpriteDigits_Set64(CSprite* s, uint64_t value, int32_t firstClip, int32_t digits);
// The digits of |value|, then the sign clip after them (frame 0 plus, 1 minus).
void SpriteDigits_SetSigned(CSprite* s, int32_t value, int32_t firstClip, int32_t digits);

// Two scroll buttons paging a list: the page shown (0 ..), the page count, active and shown.
struct CScrollButtonPair {
    int32_t pages, page, active, shown;
};
void ScrollButton_Init(CScrollButtonPair* p);
void ScrollButton_SetDefaultClips(CScrollButtonPair* p);
void ScrollButton_Setup(CScrollButtonPair* p, const char* touchGroup, const CSprite* window, int32_t upElement,
                        int32_t downElement, int32_t pages);
void ScrollButton_Show(CScrollButtonPair* p);
void ScrollButton_Hide(CScrollButtonPair* p);
void ScrollButton_SetActive(CScrollButtonPair* p, int32_t on);
void ScrollButton_UpdateSprites(CScrollButtonPair* p);
void ScrollButton_UpdateTouch(CScrollButtonPair* p);
void ScrollButton_Draw(CScrollButtonPair* p);
void ScrollButton_Release(CScrollButtonPair* p);
int32_t ScrollButton_GetPage(const CScrollButtonPair* p);

// The league plate record ("v2_event_totalresult" paths) and the result top's plate.
struct CLeaguePlate {
    int32_t league, shown, priority;
};
void LeaguePlate_Init(CLeaguePlate* p);
void LeaguePlate_Setup(CLeaguePlate* p, int32_t priority);
void LeaguePlate_Show(CLeaguePlate* p, int32_t league);
void LeaguePlate_Update(CLeaguePlate* p);
void LeaguePlate_SetColor(CLeaguePlate* p, float r, float g, float b, float a);
void LeaguePlate_Draw(CLeaguePlate* p, float x, float y);
void LeaguePlate_Release(CLeaguePlate* p);

struct CResultLeaguePlate {
    int32_t league, shown, priority;
};
void ResultLeaguePlate_Init(CResultLeaguePlate* p);
void ResultLeaguePlate_Setup(CResultLeaguePlate* p, int32_t priority);
void ResultLeaguePlate_Show(CResultLeaguePlate* p, int32_t league);
void ResultLeaguePlate_Hide(CResultLeaguePlate* p);
void ResultLeaguePlate_Update(CResultLeaguePlate* p);
void ResultLeaguePlate_Draw(CResultLeaguePlate* p);
void ResultLeaguePlate_Release(CResultLeaguePlate* p);

// The items the player's gold unlocked (512 entries of 136 bytes) and their grant.
struct UnlockEntry {
    int32_t kind, id;
    char name[128];
};
static_assert(sizeof(UnlockEntry) == 136);
struct UnlockList {
    UnlockEntry entries[512];
    int32_t count;
};
void V2GameResultCom_BuildUnlockList(UnlockList* list, uint64_t gold);
void V2GameResultCom_GrantUnlocks(UnlockList* list);
