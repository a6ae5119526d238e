// mapstampdisplay.h -- the map of Japan drawn from a map-stamp card (CMapStamp: the 47 blocks, the
// zoom marker, the count still needed, reach icons, area and all-Japan bonuses, up to three flying
// icons) and the 16-slot bonus stamp card it fills (CMapStampGauge). Plain objects the owning screen
// updates and draws every frame, once the bank "mapstamp" is loaded.
#pragma once

#include <cstdint>

#include "graphicscore/jbvector.h"
#include "render/sprites/sprite.h"
#include "screens/flow/mapstamp.h"

// The open limited special match's panel values on a sprite: clip valueClip at the settings'
// display value (its volume), then from firstClip the start date's month and day, its hour and 0,
// the end date's month and day, its hour and 0. Nothing without the settings.
void MapStamp_ShowLimitedMatchDates(CSprite* s, int32_t valueClip, int32_t firstClip);

class CMapStampGauge {
public:
    enum : int32_t { CARD, LIGHT, STAMP0, ITEMS = STAMP0 + kCardSlots };

    CMapStampGauge() = default;
    CMapStampGauge(const CMapStampGauge&) = delete;
    CMapStampGauge& operator=(const CMapStampGauge&) = delete;

    // The sprites, and the own player's card as it stood before this play.
    void Load();
    void Open();
    // A stamp of the kind in the next slot (nothing on a full card).
    void AddStamp(int32_t kind);
    void SetFullEnable(int32_t on) { m_bFullEnabled = on; }
    void ShowFull();
    void Close();
    void Update();
    void Draw();
    int32_t GetCount() const { return m_iCount; }
    void SetCount(int32_t n) { m_iCount = n; }
    // Where slot s (0-15) sits on the card.
    jbVector GetSlotPosition(int32_t slot) const;

    int32_t m_iCount = 0;
    int32_t m_aKinds[kCardSlots] = {};
    CSprite m_Items[ITEMS];
    // Their own: the gauge has no phases; each stamp restarts the cue's 6 frames, the full card's 8
    // run beside them.
    float m_fSoundTimer = 0.0f, m_fFullTimer = 0.0f;
    int32_t m_bFullEnabled = 1;
    int32_t m_bLoaded = 0;
};

struct MapStampFlyingIcon {
    CSprite sprite;
    int32_t active = 0, soundPlayed = 0, pref = 0, kind = 0, secondRow = 0, flying = 0;
    float t = 0.0f;
    jbVector current{}, start{}, end{};
};

class CMapStamp {
public:
    CMapStamp();
    CMapStamp(const CMapStamp&) = delete;
    CMapStamp& operator=(const CMapStamp&) = delete;

    void LoadLayout();
    void SetPriorities(int32_t base);
    void InitFromPlayer(int32_t full);
    void SetMode(int32_t m);
    void SetCurrentPref(int32_t p);
    void ZoomToCurrent();
    void ShowBlock(int32_t p, int32_t n);
    void ShowAreaBonus(int32_t a);
    void ShowReachIcon(int32_t a);
    void ShowAllClear();
    int32_t IsLevelUp() const { return m_bLevelUp; }
    void StampPrefecture(int32_t p);
    // count <= 3 icons: prefectures and kinds (0 a prefecture stamp, 1 already stamped, 2 not eligible).
    void SetupFlyingIcons(int32_t count, const int32_t* prefs, const int32_t* kinds);
    void LaunchFlyingIcons();
    void FinishFlyingIcons();
    int32_t IsFlyingDone() const;
    int32_t IsFlyingIdle() const;
    jbVector GetPrefPosition(int32_t p) const;
    // The position of the gauge's card slot count + i; 1 when that lies past the card (second row).
    int32_t GetSlotPosition(const CMapStampGauge* gauge, int32_t i, jbVector* out) const;
    void CloseAll();
    int32_t Update();
    // Every part in use; under a parent matrix the map's own parts only (no area bonus, no
    // flying icon).
    void Draw();
    void DrawWithParent(const jbMatrix* parent);
    void SetGauge(CMapStampGauge* g) { m_pGauge = g; }
    int32_t GetRemaining() const { return m_iRemaining; }

    // The continue map's names: the stamping is the flying icons' flight.
    void StartStamping(int32_t count, const int32_t* prefs, const int32_t* kinds);
    int32_t IsStampingDone() const { return IsFlyingDone(); }
    void FinishStamping() { FinishFlyingIcons(); }

    // The match composition's names: the own player's map (with the stage's info when info is
    // set), a prefecture's block coming in after 20 x n frames, the focus on one prefecture.
    void Open(int32_t info) { InitFromPlayer(info); }
    void SetBlockFlag(int32_t n) { SetMode(n); }
    void SetFocusPref(int32_t p) { SetCurrentPref(p); }
    void ShowFocus() { ZoomToCurrent(); }
    void StampPref(int32_t p, int32_t n) { ShowBlock(p, n); }
    void Close() { CloseAll(); }
    // The map's parts at explicit depths from d (the map at d, each other part a small step off);
    // the count and its reach icons at priorities from d's whole part; the flying icons keep theirs.
    void SetDepth(float d);

    float m_fElapsed = 0.0f;
    int32_t m_iRemaining = 0, m_iMode = 0, m_iCurrent = -1;
    MapStampCard m_Card;
    CMapStampGauge* m_pGauge = nullptr;
    CSprite m_Map, m_Zoom, m_Cloud, m_Plane, m_AreaBonus[9], m_Blocks[kMapPrefs], m_ClearInfo, m_Reach[8];
    int32_t m_iFlyingCount = 0, m_bFlyingStarted = 0;
    MapStampFlyingIcon m_Icons[3];
    float m_fHold = 0.0f;
    int32_t m_bLevelUp = 0;
    float m_aSoundTimers[3] = {};
    int32_t m_aReachIndex[kMapAreas + 1] = {};
    int32_t m_iReachCount = 0;
    int32_t m_bLoaded = 0;

private:
    void ShowRemaining();
    void RetargetIcons();
    void StepIcon(MapStampFlyingIcon* icon, int32_t index, float dt);
    void UpdateBlocks();
    void DrawParts(const jbMatrix* parent, bool screenParts);
};
