// resultwidgets.h -- small pieces the result screens share: the page scroll buttons, the league
// plates, the digit counters and the gold unlock list of the common short result
//
//   CScrollButtonPair pager; ScrollButton_Init(&pager); ScrollButton_SetDefaultClips(&pager);
//   ScrollButton_Setup(&pager, "gameresult_easy/item_scrbtn", chart, tex, up, down, 5, 6, &window, pages);
//   ScrollButton_Show(&pager); ScrollButton_SetActive(&pager, 1);
//   each frame: ScrollButton_UpdateSprites(&pager); ScrollButton_UpdateTouch(&pager); ... pager.m_iPage
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"

// ---- page scroll buttons (an up and a down button, hit ids 0 and 1 of "SCRBTN")

struct CScrollButtonPair {
    int32_t m_iActive;
    int32_t m_iPage, m_iPageCount;
    // Per button (0 up, 1 down): show, hide, enabled idle, disabled idle, pressed.
    int32_t m_aClip[2][5];
    CTouchArea m_Touch;
    CSprite m_Up, m_Down;
};

void ScrollButton_Init(CScrollButtonPair* pair);
void ScrollButton_Release(CScrollButtonPair* pair);
void ScrollButton_SetDefaultClips(CScrollButtonPair* pair);
void ScrollButton_Setup(CScrollButtonPair* pair, const char* touchGroup, const char* chart, const char* texture,
                        const char* upAnim, const char* downAnim, int32_t upElement, int32_t downElement,
                        const CSprite* parent, int32_t pageCount);
void ScrollButton_Show(CScrollButtonPair* pair);
void ScrollButton_Hide(CScrollButtonPair* pair);
void ScrollButton_SetActive(CScrollButtonPair* pair, int32_t flag);
void ScrollButton_UpdateTouch(CScrollButtonPair* pair);
void ScrollButton_UpdateSprites(CScrollButtonPair* pair);
void ScrollButton_Draw(CScrollButtonPair* pair);

// ---- league plates (a plate with the league's text sprite on its attach element)

struct CLeaguePlate {
    char m_szChart[150], m_szTexture[150], m_szPlate[150], m_szText[150];
    // The plate's attach element, value clip, appear, hide and idle clips; the text's value clip.
    int32_t m_iAttach, m_iValueClip, m_iAppearClip, m_iHideClip, m_iIdleClip, m_iTextClip;
    CSprite m_Plate, m_Text;
};

void LeaguePlate_Init(CLeaguePlate* plate);
void LeaguePlate_Release(CLeaguePlate* plate);
void LeaguePlate_Setup(CLeaguePlate* plate, int32_t priority);
void LeaguePlate_Show(CLeaguePlate* plate, int32_t league);
void LeaguePlate_Hide(CLeaguePlate* plate);
int32_t LeaguePlate_IsVisible(const CLeaguePlate* plate);
void LeaguePlate_Draw(CLeaguePlate* plate, const jbMatrix* parent);
void LeaguePlate_Update(CLeaguePlate* plate);
void LeaguePlate_SetColor(CLeaguePlate* plate, float alpha, float red, float green, float blue);

// The result league plate: two sprites, the plate and its text, on the "v2_gameresult" sheet.
void ResultLeaguePlate_Init(CSprite pair[2]);
void ResultLeaguePlate_Release(CSprite pair[2]);
void ResultLeaguePlate_Setup(CSprite pair[2], int32_t priority);
void ResultLeaguePlate_Show(CSprite pair[2], int32_t league);
void ResultLeaguePlate_Hide(CSprite pair[2]);
int32_t ResultLeaguePlate_IsVisible(const CSprite pair[2]);
void ResultLeaguePlate_Draw(CSprite pair[2], const jbMatrix* parent);
void ResultLeaguePlate_Update(CSprite pair[2]);
void ResultLeaguePlate_SetColor(CSprite pair[2], float alpha, float red, float green, float blue);

// ---- digit counters (digit position i in clip first + i, the digit as the frame)

void SpriteDigits_Set(CSprite* sprite, int32_t firstClip, int32_t digits, uint32_t value);
void SpriteDigits_SetReverse(CSprite* sprite, int32_t firstClip, int32_t digits, uint32_t value);
void SpriteDigits_Set64(CSprite* sprite, int32_t firstClip, int32_t digits, uint64_t value);
// The magnitude's digits, then clip first + digits at frame 1 for a negative value, else 0.
void SpriteDigits_SetSigned(CSprite* sprite, int32_t firstClip, int32_t digits, int32_t value);
// Clip first + i at frame values[i], for each of the count values.
void SpriteDigits_SetFrames(CSprite* sprite, int32_t firstClip, int32_t count, const int32_t* values);

// ---- the gold unlock list (the accessories a gold total of 10,000,000 unlocks)

struct GoldUnlockEntry {
    int32_t partId;
    int32_t price;
    char name[128];
};
struct GoldUnlockList {
    static constexpr int32_t kEntries = 512;
    static constexpr int32_t kPrice = 10000000;
    GoldUnlockEntry entries[kEntries];
    int32_t index[kEntries];
    int32_t count;
};

void V2GameResultCom_BuildUnlockList(GoldUnlockList* list, uint64_t gold);
void V2GameResultCom_GrantUnlocks(const GoldUnlockList* list);
