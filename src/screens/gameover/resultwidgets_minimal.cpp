// resultwidgets_minimal.cpp -- the least of the result widgets: digit counters, scroll buttons,
// league plates and the unlock list
#include "screens/gameover/resultwidgets.h"

#include "screens/gameover/internal/resultkit.h"
#include "screens/ingame/standins.h"

// Minimal: the digit clips without hiding the unused places.
void SpriteDigits_Set(CSprite* s, uint32_t value, int32_t firstClip, int32_t digits)
{
    gameover::Digits(s, int64_t(value), digits, firstClip);
}
void SpriteDigits_Set64(CSprite* s, uint64_t value, int32_t firstClip, int32_t digits)
{
    gameover::Digits(s, int64_t(value > 9999999999ull ? 9999999999ull : value), digits, firstClip);
}
void SpriteDigits_SetSigned(CSprite* s, int32_t value, int32_t firstClip, int32_t digits)
{
    gameover::Digits(s, value, digits, firstClip);
    gameover::ValueClip(s, firstClip + digits, value < 0 ? 1 : 0);
}

// Minimal: pages counted and turned by nothing; no sprites of their own.
void ScrollButton_Init(CScrollButtonPair* p) { *p = {}; }
void ScrollButton_SetDefaultClips(CScrollButtonPair*) {}
void ScrollButton_Setup(CScrollButtonPair* p, const char*, const CSprite*, int32_t, int32_t, int32_t pages)
{
    p->pages = pages;
    p->page = 0;
}
void ScrollButton_Show(CScrollButtonPair* p) { p->shown = 1; }
void ScrollButton_Hide(CScrollButtonPair* p) { p->shown = 0; }
void ScrollButton_SetActive(CScrollButtonPair* p, int32_t on) { p->active = on; }
void ScrollButton_UpdateSprites(CScrollButtonPair*) {}
void ScrollButton_UpdateTouch(CScrollButtonPair*) {}
void ScrollButton_Draw(CScrollButtonPair*) {}
void ScrollButton_Release(CScrollButtonPair* p) { *p = {}; }
int32_t ScrollButton_GetPage(const CScrollButtonPair* p) { return p->page; }

// Minimal: the plates keep their league and whether they are shown; nothing is drawn.
void LeaguePlate_Init(CLeaguePlate* p) { *p = {}; }
void LeaguePlate_Setup(CLeaguePlate* p, int32_t priority) { p->priority = priority; }
void LeaguePlate_Show(CLeaguePlate* p, int32_t league)
{
    p->league = league;
    p->shown = 1;
    StandIn_Report("LeaguePlate_Show", league);
}
void LeaguePlate_Update(CLeaguePlate*) {}
void LeaguePlate_SetColor(CLeaguePlate*, float, float, float, float) {}
void LeaguePlate_Draw(CLeaguePlate*, float, float) {}
void LeaguePlate_Release(CLeaguePlate* p) { *p = {}; }

void ResultLeaguePlate_Init(CResultLeaguePlate* p) { *p = {}; }
void ResultLeaguePlate_Setup(CResultLeaguePlate* p, int32_t priority) { p->priority = priority; }
void ResultLeaguePlate_Show(CResultLeaguePlate* p, int32_t league)
{
    p->league = league;
    p->shown = 1;
    StandIn_Report("ResultLeaguePlate_Show", league);
}
void ResultLeaguePlate_Hide(CResultLeaguePlate* p) { p->shown = 0; }
void ResultLeaguePlate_Update(CResultLeaguePlate*) {}
void ResultLeaguePlate_Draw(CResultLeaguePlate*) {}
void ResultLeaguePlate_Release(CResultLeaguePlate* p) { *p = {}; }

// Minimal: no item is unlocked by gold yet.
void V2GameResultCom_BuildUnlockList(UnlockList* list, uint64_t) { list->count = 0; }
void V2GameResultCom_GrantUnlocks(UnlockList*) {}
