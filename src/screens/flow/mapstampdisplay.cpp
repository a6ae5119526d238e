// mapstampdisplay.cpp -- the map display and the bonus stamp card display
#include "screens/flow/mapstampdisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "game/game.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/notices/notices.h"

namespace {

constexpr char kChart[] = "mapstamp/PXC/Wzv3_MatchComp_Map";
constexpr char kTexture[] = "mapstamp/TEX/Wzv3_MatchComp_Map";
constexpr int32_t kSeRow = 2;
constexpr float kPan = 512.0f;

// Element of the map per prefecture, block draw order per prefecture, card element per slot.
constexpr int32_t kE[kMapPrefs] = {45, 8,  9,  31, 51, 20, 25, 14, 39, 30, 24, 26, 17, 53, 43, 37,
                                   13, 46, 27, 48, 11, 38, 54, 19, 52, 50, 28, 47, 29, 32, 10, 44,
                                   40, 33, 35, 23, 36, 12, 34, 16, 42, 22, 15, 21, 18, 49, 41};
// The 47 values are distinct, 1 to 48 with 39 left out, so no two blocks share a priority or a
// depth. SetPriorities makes them base - 100 + 2 * value, SetDepth d + (50 - value) / 1000.
// Prefecture 40 (value 48) gets base - 4 or d + 0.002, prefecture 23 (value 1) base - 98 or d +
// 0.049.
constexpr int32_t kO[kMapPrefs] = {10, 47, 46, 24, 4,  35, 30, 41, 16, 25, 31, 29, 38, 2,  12, 18,
                                   42, 9,  28, 7,  44, 17, 1,  36, 3,  5,  27, 8,  26, 23, 45, 11,
                                   15, 22, 20, 32, 19, 43, 21, 48, 13, 33, 40, 34, 37, 6,  14};
// The step is 3 up to slot 9 (105) and 4 from there on (slot 10 is 109), so a single
// multiplication cannot replace the table.
constexpr int32_t kK[kCardSlots] = {78, 81, 84, 87, 90, 93, 96, 99, 102, 105, 109, 113, 117, 121, 125, 129};

void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, kSeRow, column, kPan, 0); }

void Setup(CSprite* s, const char* anim, int32_t loop, int32_t priority)
{
    const std::string a = std::string("mapstamp/PXA/") + anim;
    s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(a.c_str()), DataBankMgr_GetTex(kTexture), loop, 1.0f,
             priority);
    s->SetPriority(priority);
    s->SetVisible(0);
}

// Plays clip, then next (-1 none).
void Play(CSprite* s, int32_t clip, int32_t next)
{
    // Visibility, loop, delay and auto-hide stay as they were, so a caller that reuses a sprite
    // has to set those itself.
    s->SetClip(clip);
    s->SetFrame(0.0f);
    if (next >= 0) {
        s->SetNextClip(next);
    } else {
        // Otherwise a successor left by an earlier Play would still follow this clip.
        s->ClearNextClip();
    }
}

// One frame of the sprite: it advances by the frame delta (UpdateScaled scales by it).
void Tick(CSprite* s)
{
    s->UpdateScaled(1.0f);
    s->Evaluate(0);
}

jbVector At(const CSprite& s, int32_t element)
{
    const SpriteElementValues* v = s.GetElementValues(element);
    // An element without values yields the origin, which callers cannot tell from a real position
    // at 0, 0.
    return v != nullptr ? jbVector{v->x, v->y, 0.0f} : jbVector{0.0f, 0.0f, 0.0f};
}

// Stamps needed in a round, repeating every five rounds: round 0 gives 10, round 4 gives 47, round
// 5 gives 10 again. The added 5 keeps a negative round inside the table: -1 becomes 4.
int32_t Target(int32_t round) { return (int32_t[]){10, 20, 30, 40, 47}[((round % 5) + 5) % 5]; }

} // namespace

void MapStamp_ShowLimitedMatchDates(CSprite* s, int32_t valueClip, int32_t firstClip)
{
    const int32_t* words = LimitedSpMatch_GetSetting();
    if (words == nullptr) {
        return;
    }
    const auto* setting = reinterpret_cast<const LimitedSpMatchSetting*>(words);
    WzMisc::DrawSpriteCell(s, valueClip, setting->Vol);
    int32_t values[8];
    LimitedSpMatch_GetPeriodCells(values);
    // Fills eight cells in a row. The stamp card passes 4, so cells 4 to 11 are taken and its open
    // flag in cell 12 is not overwritten.
    for (int32_t i = 0; i < 8; ++i) {
        WzMisc::DrawSpriteCell(s, firstClip + i, values[i]);
    }
}

// ---- the bonus stamp card

void CMapStampGauge::Load()
{
    Setup(&m_Items[CARD], "Map_StampCard", 0, 3992);
    Setup(&m_Items[LIGHT], "Map_Light", 0, 2990);
    for (int32_t s = 0; s < kCardSlots; ++s) {
        // Priorities fall by 2 per slot, from 3990 down to 3960 for slot 15, all below the card's
        // 3992.
        Setup(&m_Items[STAMP0 + s], "Map_Stamp", 0, 3990 - 2 * s);
    }
    m_bLoaded = 1;
    MapStampCard card;
    // Gives the card a defined empty state for the case where there is no own player data to load.
    card.Reset();
    if (CPlayerData* own = Game_GetMyPlayerData()) {
        card.LoadSnapshot(own);
    }
    m_iCount = card.disabled != 0 ? 0 : card.GetCardCount();
    for (int32_t s = 0; s < m_iCount; ++s) {
        CSprite& st = m_Items[STAMP0 + s];
        st.SetVisible(0);
        st.SetFrame(0.0f);
        WzMisc::DrawSpriteCell(&st, 5, 0);
        WzMisc::DrawSpriteCell(&st, 3, card.GetCardKind(s));
        // Stamps from earlier plays are posed directly in clip 2, the clip that AddStamp's entry
        // clip 4 leads into. They stay hidden until Open.
        st.SetClip(2);
        st.AttachTo(&m_Items[CARD], kK[s]);
    }
}

// Call after Load: m_iCount decides how many of the stamps prepared there are shown.
void CMapStampGauge::Open()
{
    CSprite& card = m_Items[CARD];
    card.SetVisible(1);
    Play(&card, 0, 2);
    // Close leaves auto-hide on, so it has to be turned off when the card is opened again.
    card.SetAutoHide(0);
    const bool limited = LimitedSpMatch_IsOpen() != 0;
    WzMisc::DrawSpriteCell(&card, 12, limited ? 1 : 0);
    if (limited) {
        MapStamp_ShowLimitedMatchDates(&card, 3, 4);
    }
    for (int32_t s = 0; s < m_iCount; ++s) {
        m_Items[STAMP0 + s].SetVisible(1);
    }
}

// Fills slot m_iCount and then raises the count, so the count is also the index of the next free
// slot. The sound cue and the full-card effect are not started here but by the timers that Update
// runs down.
void CMapStampGauge::AddStamp(int32_t kind)
{
    if (m_iCount > 15) {
        return;
    }
    CSprite& st = m_Items[STAMP0 + m_iCount];
    st.SetVisible(1);
    st.SetFrame(0.0f);
    WzMisc::DrawSpriteCell(&st, 5, 0);
    WzMisc::DrawSpriteCell(&st, 3, kind);
    Play(&st, 4, 2);
    st.AttachTo(&m_Items[CARD], kK[m_iCount]);
    // Each new stamp sets the wait back to 6 frames, so stamps that land close together share one
    // cue after the last of them.
    m_fSoundTimer = 6.0f;
    ++m_iCount;
    if (kind != 1) {
        Se("se/550_bonus_in.adx", 186);
    }
    // Tested after the increment, so it is true just for the stamp that takes the count from 15 to
    // 16. At a frame delta of 1 the cue then comes on the 6th update and ShowFull on the 8th,
    // replacing the card clip that the cue started.
    if (m_iCount > 15) {
        m_fFullTimer = 8.0f;
    }
}

// Leaves m_iCount at 16, so AddStamp goes on refusing stamps until the count is set anew by
// SetCount or Load.
void CMapStampGauge::ShowFull()
{
    Se("se/551_bonus_full.adx", 187);
    CSprite& card = m_Items[CARD];
    card.SetLoop(0);
    WzMisc::DrawSpriteCell(&card, 14, 9999);
    card.SetLoop(1);
    Play(&card, 13, 2);
    CSprite& light = m_Items[LIGHT];
    light.SetVisible(1);
    Play(&light, 0, -1);
    light.SetAutoHide(1);
    for (int32_t s = 0; s < kCardSlots; ++s) {
        CSprite& st = m_Items[STAMP0 + s];
        // Staggers the stamps by 5 frames each: slot 0 starts at once, slot 15 after 75 frames.
        st.SetDelay(5.0f * float(s));
        Play(&st, 5, -1);
        st.SetAutoHide(1);
    }
}

void CMapStampGauge::Close()
{
    CSprite& card = m_Items[CARD];
    Play(&card, 1, -1);
    card.SetAutoHide(1);
}

// A timer above 0 is armed and 0 is idle. Each is put back to exactly 0 when it runs out, so it
// fires once. The timers run even before Load, while the sprites wait for m_bLoaded.
void CMapStampGauge::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    if (m_fSoundTimer > 0.0f) {
        m_fSoundTimer -= dt;
        if (m_fSoundTimer <= 0.0f) {
            m_fSoundTimer = 0.0f;
            Se("se/conti_aori.adx", 385);
            Play(&m_Items[CARD], 14, 2);
        }
    }
    if (m_fFullTimer > 0.0f) {
        m_fFullTimer -= dt;
        if (m_fFullTimer <= 0.0f) {
            m_fFullTimer = 0.0f;
            // The timer is used up even when the effect is disabled, so enabling it later does not
            // bring the effect back.
            if (m_bFullEnabled != 0) {
                ShowFull();
            }
        }
    }
    if (m_bLoaded == 0) {
        return;
    }
    for (CSprite& s : m_Items) {
        Tick(&s);
    }
}

void CMapStampGauge::Draw()
{
    for (CSprite& s : m_Items) {
        if (m_bLoaded != 0 && s.IsVisible() != 0) {
            s.Draw(nullptr);
        }
    }
}

// Reads the card's current pose, so the result follows the card while it moves. A slot outside 0
// to 15 gives the origin.
jbVector CMapStampGauge::GetSlotPosition(int32_t slot) const
{
    return slot >= 0 && slot < kCardSlots ? At(m_Items[CARD], kK[slot]) : jbVector{0.0f, 0.0f, 0.0f};
}

// ---- the map

CMapStamp::CMapStamp() { m_Card.Reset(); }

void CMapStamp::LoadLayout()
{
    Setup(&m_Map, "Map_JPNmap", 1, 5000);
    Setup(&m_Zoom, "Map_ZoomSankaku", 1, 5000);
    Setup(&m_Cloud, "Map_Cloud", 1, 5000);
    Setup(&m_Plane, "Map_Plane", 1, 5000);
    for (CSprite& b : m_AreaBonus) {
        Setup(&b, "Map_AreaBonus", 1, 5000);
    }
    for (int32_t p = 1; p <= kMapPrefs; ++p) {
        CSprite& b = m_Blocks[p - 1];
        Setup(&b, "Map_Area_Block", 0, 5000);
        WzMisc::DrawSpriteCell(&b, 3, p);
    }
    Setup(&m_ClearInfo, "Map_Clear_Info", 1, 5000);
    WzMisc::DrawNumber(&m_ClearInfo, 3, 0, 2);
    m_ClearInfo.Evaluate(0);
    for (int32_t k = 0; k < 8; ++k) {
        Setup(&m_Reach[k], "Map_LizhiIcon", 1, 5000);
        // Attached icons follow the count panel: icon k sits on its element 18 + k.
        m_Reach[k].AttachTo(&m_ClearInfo, 18 + k);
    }
    for (MapStampFlyingIcon& f : m_Icons) {
        Setup(&f.sprite, "Map_FlyingIcon", 1, 5000);
    }
    // Replaces the uniform 5000 given to the sprites above with the real stacking order, so it has
    // to come after the Setup calls.
    SetPriorities(5000);
    m_bLoaded = 1;
}

// Map, blocks, clouds, plane and count move with base. The area bonuses (3986) and the flying
// icons (2996, 2998, 3000) have fixed priorities and ignore it.
void CMapStamp::SetPriorities(int32_t base)
{
    m_Map.SetPriority(base);
    m_Zoom.SetPriority(base - 100);
    m_Cloud.SetPriority(base - 204);
    m_Plane.SetPriority(base - 206);
    for (CSprite& b : m_AreaBonus) {
        b.SetPriority(3986);
    }
    for (int32_t p = 1; p <= kMapPrefs; ++p) {
        m_Blocks[p - 1].SetPriority(base + 2 * kO[p - 1] - 100);
    }
    m_ClearInfo.SetPriority(base - 100);
    for (int32_t k = 0; k < 8; ++k) {
        m_Reach[k].SetPriority(base - 92 - 2 * k);
    }
    for (int32_t i = 0; i < 3; ++i) {
        m_Icons[i].sprite.SetPriority(2996 + 2 * i);
    }
}

// Mirrors SetPriorities, with a priority step of 2 becoming 0.001 of depth: the cloud's base - 204
// is d + 0.102 here. A later SetPriorities call brings priorities back.
void CMapStamp::SetDepth(float d)
{
    // Priority 0 makes a sprite take its depth field as it stands.
    const auto at = [](CSprite* s, float depth) {
        s->SetPriority(0);
        s->SetDepth(depth);
    };
    at(&m_Map, d);
    at(&m_Zoom, d + 0.05f);
    at(&m_Cloud, d + 0.102f);
    at(&m_Plane, d + 0.103f);
    for (CSprite& b : m_AreaBonus) {
        at(&b, d + 0.101f);
    }
    for (int32_t p = 1; p <= kMapPrefs; ++p) {
        at(&m_Blocks[p - 1], d + float(50 - kO[p - 1]) / 1000.0f);
    }
    // The count and its reach icons keep priorities, from the depth's whole part.
    m_ClearInfo.SetPriority(int32_t(d + 0.05f));
    // The cast drops the thousandths: with d = 100 all eight icons get priority 100.
    for (int32_t k = 0; k < 8; ++k) {
        m_Reach[k].SetPriority(int32_t(float(44 + k) / 1000.0f + d));
    }
}

void CMapStamp::ShowRemaining() { WzMisc::DrawNumber(&m_ClearInfo, 3, m_iRemaining, 2); }

// Call SetMode first, because the cloud clips are chosen from m_iMode here. With full at 0 just
// the map itself is opened.
void CMapStamp::InitFromPlayer(int32_t full)
{
    if (m_Card.disabled == 0) {
        if (CPlayerData* own = Game_GetMyPlayerData()) {
            m_Card.LoadSnapshot(own);
        }
    }
    // Round 1 with 13 stamps gives 20 - 13 = 7. The clamp keeps a card that is already past its
    // target at 0.
    m_iRemaining = std::clamp(Target(m_Card.round) - m_Card.GetStampedCount(), 0, kMapPrefs);
    m_Map.SetVisible(1);
    Play(&m_Map, 0, 2);
    if (full == 0) {
        return;
    }
    m_Cloud.SetVisible(1);
    Play(&m_Cloud, m_iMode == 0 ? 0 : 2, m_iMode == 0 ? 1 : 3);
    m_Plane.SetVisible(1);
    Play(&m_Plane, int32_t(jbRandomInt(10)), -1);
    for (int32_t p = 1; p <= kMapPrefs; ++p) {
        CSprite& b = m_Blocks[p - 1];
        WzMisc::DrawSpriteCell(&b, 0, 9999);
        b.SetClip(2);
        // CloseAll leaves auto-hide on for the blocks, and a block in its resting clip has to stay
        // on the map.
        b.SetAutoHide(0);
        b.SetVisible(m_Card.IsStamped(p));
    }
    m_ClearInfo.SetVisible(1);
    Play(&m_ClearInfo, 0, 2);
    for (CSprite& r : m_Reach) {
        Play(&r, 0, 2);
    }
    for (int32_t a = 1; a <= kMapAreas; ++a) {
        // An icon marks an area that lacks exactly one prefecture.
        if (m_Card.disabled == 0 && m_Card.GetAreaRemaining(a) == 1) {
            ShowReachIcon(a);
        }
    }
    ShowRemaining();
}

void CMapStamp::SetMode(int32_t m)
{
    WzMisc::DrawSpriteCell(&m_Map, 5, m);
    for (CSprite& b : m_Blocks) {
        WzMisc::DrawSpriteCell(&b, 9, m);
    }
    m_iMode = m;
}

// The map cell receives p unchecked, while m_iCurrent becomes -1 for anything outside 1 to 47.
// ZoomToCurrent relies on that check before it indexes the blocks.
void CMapStamp::SetCurrentPref(int32_t p)
{
    WzMisc::DrawSpriteCell(&m_Map, 3, p);
    m_iCurrent = p >= 1 && p <= kMapPrefs ? p : -1;
}

void CMapStamp::ZoomToCurrent()
{
    WzMisc::DrawSpriteCell(&m_Map, 3, m_iCurrent);
    m_Map.SetLoop(0);
    // No clip follows, so the map stays in clip 4, which UpdateBlocks tests for its zoomed case.
    Play(&m_Map, 4, -1);
    m_Zoom.SetVisible(1);
    Play(&m_Zoom, 0, 2);
    if (m_iCurrent >= 1) {
        CSprite& b = m_Blocks[m_iCurrent - 1];
        b.SetVisible(1);
        WzMisc::DrawSpriteCell(&b, 0, 100);
        b.SetClip(5);
        WzMisc::DrawSpriteCell(&b, 4, m_Card.IsStamped(m_iCurrent) != 0 ? 1 : 0);
        b.SetLoop(0);
        // Puts the block straight at the end of clip 5, where ShowBlock plays the same clip from
        // frame 0. The clip must be set first, since the length read here belongs to the current
        // clip.
        b.SetFrame(float(b.GetClipLength()));
    }
}

// n is the block's place in the sequence: n = 2 waits 40 frames.
void CMapStamp::ShowBlock(int32_t p, int32_t n)
{
    if (p < 1 || p > kMapPrefs) {
        return;
    }
    CSprite& b = m_Blocks[p - 1];
    b.SetVisible(1);
    b.SetFrame(0.0f);
    b.SetDelay(20.0f * float(n));
    WzMisc::DrawSpriteCell(&b, 0, 100);
    WzMisc::DrawSpriteCell(&b, 4, m_Card.IsStamped(p) != 0 ? 1 : 0);
    b.SetClip(5);
    b.SetLoop(0);
    // Timers exist for places 1 to 3 and match the block's delay, so the sound falls on its
    // entrance. Place 0 and places from 4 on come in without it.
    if (n >= 1 && n <= 3) {
        m_aSoundTimers[n - 1] = 20.0f * float(n);
    }
}

void CMapStamp::ShowAreaBonus(int32_t a)
{
    // Numbers 1 to 9 map to the sprites 0 to 8; the last one is also the sprite ShowAllClear uses.
    if (a < 1 || a > 9) {
        return;
    }
    CSprite& b = m_AreaBonus[a - 1];
    Play(&b, 0, 1);
    b.SetVisible(1);
    b.SetAutoHide(1);
    WzMisc::DrawSpriteCell(&b, 3, 0);
    WzMisc::DrawSpriteCell(&b, 5, a);
}

void CMapStamp::ShowReachIcon(int32_t a)
{
    if (m_iReachCount >= 8 || a < 1 || a > kMapAreas) {
        return;
    }
    CSprite& r = m_Reach[m_iReachCount];
    r.SetVisible(1);
    r.SetClip(4);
    WzMisc::DrawSpriteCell(&r, 3, a);
    // Stored as slot + 1, so that 0 can mean the area has no icon. StampPrefecture subtracts the 1
    // again.
    m_aReachIndex[a] = m_iReachCount + 1;
    ++m_iReachCount;
}

void CMapStamp::ShowAllClear()
{
    m_bLevelUp = 1;
    Se("se/GP_Levelup.adx", 254);
    // Hides the area bonuses first, including one that StampPrefecture has just started for the
    // same stamp.
    for (int32_t a = 0; a < kMapAreas; ++a) {
        m_AreaBonus[a].SetVisible(0);
    }
    CSprite& all = m_AreaBonus[8];
    Play(&all, 6, -1);
    all.SetVisible(1);
    all.SetLoop(1);
    WzMisc::DrawSpriteCell(&all, 3, 0);
    WzMisc::DrawSpriteCell(&all, 5, 9);
}

// Runs when a flying icon of kind 0 lands. The card is updated before the area and whole-map
// tests, which therefore count the new stamp. m_iRemaining drops by one per call without a look at
// whether p was stamped before.
void CMapStamp::StampPrefecture(int32_t p)
{
    if (p < 1 || p > kMapPrefs) {
        return;
    }
    Se("se/333_panel_change.adx", 23);
    CSprite& b = m_Blocks[p - 1];
    b.SetVisible(1);
    WzMisc::DrawSpriteCell(&b, 0, 100);
    b.SetClip(6);
    b.SetFrame(11.0f);
    // Clip 2 is the resting clip, whose frame UpdateBlocks takes over from the shared clock.
    b.SetNextClip(2);
    b.SetAutoHide(0);
    b.Evaluate(0);
    m_Map.SetVisible(1);
    Play(&m_Map, 6, -1);
    m_Card.SetPrefecture(p, 1);
    const int32_t a = WzMisc::GetPrefArea(p);
    if (m_Card.disabled == 0 && m_Card.IsAreaComplete(a, 1) != 0) {
        m_bLevelUp = 1;
        Se("se/GP_Levelup.adx", 254);
        CSprite& bonus = m_AreaBonus[a - 1];
        Play(&bonus, 6, -1);
        bonus.SetLoop(1);
        bonus.SetVisible(1);
        WzMisc::DrawSpriteCell(&bonus, 3, 0);
        WzMisc::DrawSpriteCell(&bonus, 5, a);
        if (m_aReachIndex[a] > 0) {
            CSprite& r = m_Reach[m_aReachIndex[a] - 1];
            r.SetLoop(0);
            Play(&r, 1, -1);
            r.SetAutoHide(1);
        }
    }
    // Once the round's target is met, further stamps leave the count at 0 and skip its sound and
    // animation.
    if (m_iRemaining > 0) {
        --m_iRemaining;
        Se("se/548_seiha_count.adx", 185);
        ShowRemaining();
        Play(&m_ClearInfo, 5, 2);
    }
    // Comes last because ShowAllClear replaces the area bonus started above.
    if (m_Card.GetStampedCount() == kMapPrefs) {
        ShowAllClear();
    }
}

void CMapStamp::RetargetIcons()
{
    // Without the card there is no slot to fly to: the icons fly on as they were launched.
    if (m_pGauge == nullptr) {
        return;
    }
    int32_t index = 0;
    for (MapStampFlyingIcon& f : m_Icons) {
        if (f.active == 0) {
            continue;
        }
        // The icon starts again from where it is now, so a new target bends its path without a
        // jump. Clearing soundPlayed lets the flight sound play again.
        f.start = f.current;
        f.t = 0.0f;
        f.soundPlayed = 0;
        f.secondRow = GetSlotPosition(m_pGauge, index, &f.end);
        ++index;
    }
}

// Places the icons and fixes their targets; nothing moves until LaunchFlyingIcons. After a launch,
// a further call does not read prefs and kinds and just sends the icons still active to new card
// slots.
void CMapStamp::SetupFlyingIcons(int32_t count, const int32_t* prefs, const int32_t* kinds)
{
    count = std::clamp(count, 0, 3);
    Se("se/shop_win.adx", 495);
    // Update runs this down while no icon is active, so IsFlyingDone turns true about 60 frames
    // after the last landing.
    m_fHold = 60.0f;
    m_iFlyingCount = count;
    if (m_bFlyingStarted != 0) {
        RetargetIcons();
        return;
    }
    const int32_t d = count == 3 ? 92 : 128;
    // Counts just the icons bound for the card. Targets are fixed before any stamp lands, so with
    // 4 stamps on the card two such icons aim at slots 4 and 5.
    int32_t bonus = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (prefs[i] <= 0) {
            continue;
        }
        MapStampFlyingIcon& f = m_Icons[i];
        Play(&f.sprite, 5, 2);
        f.sprite.SetVisible(1);
        WzMisc::DrawSpriteCell(&f.sprite, 3, kinds[i]);
        WzMisc::DrawSpriteCell(&f.sprite, 4, prefs[i]);
        f.active = 1;
        f.pref = prefs[i];
        f.kind = kinds[i];
        // Centres the row on x = 512: three icons stand at 420, 512 and 604, two at 448 and 576. A
        // skipped entry leaves its place empty.
        const float x = float(512 + d * i - d * (count - 1) / 2);
        f.start = f.current = jbVector{x, 312.0f, 0.0f};
        f.t = 0.0f;
        f.secondRow = 0;
        if (kinds[i] != 0) {
            if (m_pGauge != nullptr) {
                f.secondRow = GetSlotPosition(m_pGauge, bonus, &f.end);
            } else {
                f.end = jbVector{0.0f, 0.0f, 0.0f};
            }
            ++bonus;
        } else {
            // Taken once from the map's present pose; the icon does not follow the map if it moves
            // later.
            f.end = GetPrefPosition(prefs[i]);
        }
    }
}

void CMapStamp::StartStamping(int32_t count, const int32_t* prefs, const int32_t* kinds)
{
    SetupFlyingIcons(count, prefs, kinds);
    LaunchFlyingIcons();
}

void CMapStamp::LaunchFlyingIcons()
{
    m_bFlyingStarted = 1;
    for (int32_t i = 0; i < 3; ++i) {
        if (m_Icons[i].active != 0) {
            m_Icons[i].flying = 1;
            // A negative t is a waiting time. At 0.015 per frame, icon 1 sets off after 17 frames
            // and icon 2 after 34.
            m_Icons[i].t = -0.25f * float(i);
        }
    }
}

void CMapStamp::FinishFlyingIcons()
{
    for (MapStampFlyingIcon& f : m_Icons) {
        if (f.active != 0) {
            // The landing itself happens in the next Update, so stamps, counts and sounds still
            // take place. An icon that was not launched stays put, as StepIcon leaves before it
            // looks at t.
            f.t = 1.0f;
        }
    }
}

int32_t CMapStamp::IsFlyingIdle() const
{
    // Icons count as active from SetupFlyingIcons on, so a prepared but unlaunched set is not
    // idle.
    return std::none_of(m_Icons, m_Icons + 3, [](const MapStampFlyingIcon& f) { return f.active != 0; }) ? 1 : 0;
}

// Before any setup the hold is 0 and no icon is active, so this is already 1.
int32_t CMapStamp::IsFlyingDone() const { return IsFlyingIdle() != 0 && m_fHold <= 0.0f ? 1 : 0; }

jbVector CMapStamp::GetPrefPosition(int32_t p) const
{
    return p >= 1 && p <= kMapPrefs ? At(m_Map, kE[p - 1]) : jbVector{0.0f, 0.0f, 0.0f};
}

int32_t CMapStamp::GetSlotPosition(const CMapStampGauge* gauge, int32_t i, jbVector* out) const
{
    *out = jbVector{0.0f, 0.0f, 0.0f};
    if (gauge == nullptr || i < 0) {
        return 0;
    }
    const int32_t n = gauge->GetCount() + i;
    *out = gauge->GetSlotPosition(n % kCardSlots);
    // With 15 stamps and i = 1, n is 16: the position is that of slot 0, moved by 40 in x and -160
    // in y. StepIcon adds no stamp for an icon with this result.
    if (n > 15) {
        out->x += 40.0f;
        out->y -= 160.0f;
        return 1;
    }
    return 0;
}

// Gives each map part its closing clip and lets it hide itself afterwards. Flying icons are not
// touched and go on to land.
void CMapStamp::CloseAll()
{
    m_Map.SetVisible(1);
    const auto close = [](CSprite* s, int32_t clip) {
        Play(s, clip, -1);
        s->SetAutoHide(1);
    };
    close(&m_Map, 1);
    close(&m_Cloud, 4);
    close(&m_Plane, 10);
    close(&m_Zoom, 1);
    for (CSprite& b : m_AreaBonus) {
        close(&b, 1);
    }
    for (CSprite& b : m_Blocks) {
        close(&b, 1);
    }
    close(&m_ClearInfo, 1);
    for (CSprite& r : m_Reach) {
        close(&r, 1);
    }
}

// The blocks are not attached to the map; their matrices are rebuilt here from the map's elements
// 0 to 2. Update therefore ticks the map first, or the blocks would trail it by a frame.
void CMapStamp::UpdateBlocks()
{
    const SpriteElementValues* g = m_Map.GetElementValues(0);
    const SpriteElementValues* m = m_Map.GetElementValues(1);
    const SpriteElementValues* l = m_Map.GetElementValues(2);
    // Just prefecture 40 in mode 0 goes through the whole chain of three elements while the map is
    // in clip 4. The other cases use the scale of element 0 and the offset of element 2.
    const bool zoomed = m_iMode == 0 && m_iCurrent == 40 && m_Map.GetClip() == 4;
    for (CSprite& b : m_Blocks) {
        // One clock drives all resting blocks, so those stamped at different times animate in
        // step: 130 elapsed frames and a length of 60 give frame 10. The length test avoids a
        // remainder by zero.
        if (b.GetClip() == 2 && b.GetClipLength() > 0) {
            b.SetFrame(float(int32_t(m_fElapsed) % b.GetClipLength()));
        }
        if (g == nullptr || m == nullptr || l == nullptr) {
            continue;
        }
        const SpriteElementValues* h = b.GetElementValues(0);
        const float hx = h != nullptr ? h->originX : 0.0f, hy = h != nullptr ? h->originY : 0.0f;
        jbMatrix mx;
        jbIdentityMatrix(&mx);
        // Moving to the block's origin here and back by -hx, -hy below makes the scaling act about
        // that origin. These steps do not commute, so their order must be kept.
        jbTranslateMatrixLocal(&mx, hx, hy, 0.0f);
        if (zoomed) {
            jbTranslateMatrixLocal(&mx, -12.0f, 0.0f, 0.0f);
            jbScaleMatrixRows(&mx, g->scaleX, g->scaleY, 1.0f);
            jbTranslateMatrixLocal(&mx, m->x, m->y, 0.0f);
            jbScaleMatrixRows(&mx, m->scaleX, m->scaleY, 1.0f);
            jbTranslateMatrixLocal(&mx, l->x, l->y, 0.0f);
            jbScaleMatrixRows(&mx, l->scaleX, l->scaleY, 1.0f);
            jbTranslateMatrixLocal(&mx, -hx, -hy, 0.0f);
        } else {
            jbScaleMatrixRows(&mx, g->scaleX, g->scaleY, 1.0f);
            jbTranslateMatrixLocal(&mx, -hx, -hy, 0.0f);
            jbTranslateMatrixLocal(&mx, l->x, l->y, 0.0f);
            if (m_iMode == 1) {
                jbTranslateMatrixLocal(&mx, m->x - 5.0f, m->y + 27.0f, 0.0f);
            }
        }
        b.SetMatrix(&mx);
        // The top byte of the colour is its alpha, so blocks fade with the map: 0x80 gives 128 /
        // 255, about 0.5.
        b.SetAlpha(float((g->colour >> 24) & 0xFF) / 255.0f);
        // The reverse of Tick's order: evaluating before advancing shows a resting block at
        // exactly the frame set above.
        b.Evaluate(0);
        b.UpdateScaled(1.0f);
    }
}

// t runs from 0 to 1 in 67 frames at a delta of 1. Up to 0.6 the icon flies to a point 200 less in
// y than its target, then it drops onto it. Reaching 1 delivers the stamp and frees the icon.
void CMapStamp::StepIcon(MapStampFlyingIcon* f, int32_t index, float dt)
{
    if (f->flying == 0) {
        return;
    }
    f->t += 0.015f * dt;
    if (f->t < 0.0f) {
        f->current = f->start;
    } else if (f->t < 1.0f) {
        if (f->soundPlayed == 0) {
            f->soundPlayed = 1;
            Se("se/543_fly.adx", 181);
        }
        constexpr float kDeg = 3.14159265f / 180.0f;
        const jbVector a{f->end.x, f->end.y - 200.0f, f->end.z};
        if (f->t <= 0.6f) {
            // Eases out: fast at first, slowing towards the point over the target. At t = 0.2, u
            // is 0.5, so the icon is halfway and the arc below lifts it by its full 100.
            const float u = std::sin(f->t / 0.6f * 90.0f * kDeg);
            f->current = jbVector{f->start.x * (1 - u) + a.x * u, f->start.y * (1 - u) + a.y * u, 0.0f};
            f->current.y -= std::sin(u * 180.0f * kDeg) * 100.0f;
        } else {
            // v falls from 1 at t = 0.6 to 0 at t = 1, slowly and then faster. At t = 0.8 it is
            // about 0.71, with some 141 of the 200 still to drop.
            const float v = std::sin(((f->t - 0.6f) / 0.4f * 90.0f + 90.0f) * kDeg);
            f->current = jbVector{a.x * v + f->end.x * (1 - v), a.y * v + f->end.y * (1 - v), 0.0f};
        }
        f->sprite.SetPriority(f->secondRow != 0 ? 4010 - 2 * index : 3990);
    } else {
        f->current = f->end;
        f->flying = 0;
        if (f->kind != 0) {
            if (m_pGauge != nullptr && f->secondRow == 0) {
                m_pGauge->AddStamp(f->kind == 1 ? MAPCARD_ALREADY : MAPCARD_NOTELIGIBLE);
            }
            Se("se/550_bonus_in.adx", 186);
        } else {
            StampPrefecture(f->pref);
        }
        f->sprite.SetVisible(0);
        f->active = 0;
    }
    jbMatrix mx;
    jbMakeTranslationMatrix(&mx, f->current.x, f->current.y, 0.0f);
    f->sprite.SetMatrix(&mx);
    Tick(&f->sprite);
}

int32_t CMapStamp::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_fElapsed += dt;
    if (m_bLoaded != 0) {
        for (CSprite* s : {&m_Map, &m_Zoom, &m_Cloud, &m_Plane, &m_ClearInfo}) {
            Tick(s);
        }
        for (CSprite& b : m_AreaBonus) {
            Tick(&b);
        }
        // LoadLayout sets the plane up with looping on; a looping clip would not come to the end
        // that is tested next. Clip 10 then runs between two randomly chosen clips.
        m_Plane.SetLoop(0);
        if (m_Plane.IsEnd() != 0) {
            Play(&m_Plane, 10, int32_t(jbRandomInt(10)));
        }
        UpdateBlocks();
        for (int32_t k = 0; k < 8; ++k) {
            // Icons in clip 2 take their frame from icon 0, which is ticked first in this loop, so
            // they keep in step.
            if (k > 0 && m_Reach[k].GetClip() == 2) {
                m_Reach[k].SetFrame(m_Reach[0].GetFrame());
            }
            Tick(&m_Reach[k]);
        }
    }
    for (float& t : m_aSoundTimers) {
        if (t > 0.0f) {
            t -= dt;
            if (t <= 0.0f) {
                t = 0.0f;
                Se("se/507_matching_moment.adx", 151);
            }
        }
    }
    for (int32_t i = 0; i < 3; ++i) {
        StepIcon(&m_Icons[i], i, dt);
    }
    // Tested after the icons have moved, so the hold starts in the frame of the last landing.
    // While one is active the result is the size of the whole set, not the number still flying.
    if (IsFlyingIdle() != 0) {
        m_fHold = std::max(m_fHold - dt, 0.0f);
        return 0;
    }
    return m_iFlyingCount;
}

void CMapStamp::Draw() { DrawParts(nullptr, true); }

void CMapStamp::DrawWithParent(const jbMatrix* parent) { DrawParts(parent, false); }

// Under a parent matrix the area bonuses and the flying icons, which stand in screen places of
// their own, are left out.
void CMapStamp::DrawParts(const jbMatrix* parent, bool screenParts)
{
    if (m_bLoaded == 0) {
        return;
    }
    const auto draw = [parent](CSprite* s) {
        if (s->IsVisible() != 0) {
            s->Draw(parent);
        }
    };
    for (CSprite* s : {&m_Map, &m_Zoom, &m_Cloud, &m_Plane}) {
        draw(s);
    }
    // In mode 0 the info flag hides the count, while the reach icons below are drawn regardless of
    // it.
    if (m_iMode != 0 || MapStamp_GetInfoFlag() == 0) {
        draw(&m_ClearInfo);
    }
    if (screenParts) {
        for (CSprite& b : m_AreaBonus) {
            draw(&b);
        }
    }
    for (CSprite& b : m_Blocks) {
        draw(&b);
    }
    for (CSprite& r : m_Reach) {
        draw(&r);
    }
    if (screenParts) {
        // Slots from m_iFlyingCount on are not drawn.
        for (int32_t i = 0; i < m_iFlyingCount; ++i) {
            draw(&m_Icons[i].sprite);
        }
    }
}
