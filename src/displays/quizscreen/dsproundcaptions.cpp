// dsproundcaptions.cpp -- the round, genre, penalty and timer captions: the store-fight round end
// (type 50), the good- and weak-genre captions and breaks of both sides (51-54), the explosion
// penalties on their shared group (57, 58), the genre-select texts (59, 60) and the countdown
// timer (61)
#include <cmath>

#include "app/frametimer.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

using namespace dsp;

namespace {

// The items inside each of these groups are picked through the table below or counted from a type.
enum { kGroupGenre = 5, kGroupSelect = 6, kGroupTimer = 7, kGroupRoundEnd = 8 };
constexpr char kExplosionBank[] = "quiz_explosion";
constexpr int32_t kExplosionRow = 101;
// Marks a penalty's argument as already handled. PenaltyUpdate acts on a different word once and
// then writes this one back, so a caller's command must not be -2 itself.
constexpr int32_t kHeld = -2;

// One caption of this family: its sprite (group, item; the genre captions their good-genre one,
// the weak one is the next), its sound and its local offset.
struct RoundCaption {
    int32_t type;
    int32_t group, item;
    const char* se;
    int32_t column;
};
// The round end and the two genre captions each own a pair of sprites, item and item + 1, so the
// genre rows start at 0 and 2 and the breaks follow at 4 and 5. A null sound leaves the caption
// silent here.
const RoundCaption kRoundCaptions[] = {
    {DSP_STOREFIGHTING_ROUNDEND, kGroupRoundEnd, 0, "se/gong4.adx", 410},
    {DSP_MY_TOKUI_NIGATE, kGroupGenre, 0, nullptr, 0},
    {DSP_RIVAL_TOKUI_NIGATE, kGroupGenre, 2, nullptr, 0},
    {DSP_MY_BREAK, kGroupGenre, 4, "se/Fire_Penalty.adx", 250},
    {DSP_RIVAL_BREAK, kGroupGenre, 5, nullptr, 0},
    {DSP_GENRESELECT_SELECTEND, kGroupSelect, 0, "se/PointMinus.adx", 331},
    {DSP_GENRESELECT_HOJUU, kGroupSelect, 1, "se/PointPlus.adx", 332},
};
constexpr float kRoundEndDy[2] = {-151.0f, -145.0f}; // the N-points end, the plain end
constexpr float kRoundEndHitFrame = 1.0f;
constexpr int32_t kQuizKindWindow = 5; // the genre-select quiz shows its question window

const RoundCaption& RoundCaptionOf(int32_t type)
{
    for (const RoundCaption& c : kRoundCaptions) {
        if (c.type == type) {
            return c;
        }
    }
    // A type without a row gets the round-end entry, so a new caption type needs its own row or it
    // would drive the round-end sprites.
    return kRoundCaptions[0];
}

int32_t CurrentQuizKind()
{
    const int32_t game = Game_GetGameType();
    // Game types 4, 6 and 7 take their quiz kind from the second game manager, the others from the
    // first.
    return game == 4 || game == 6 || game == 7 ? GameMgr2_GetQuizKind() : GameMgr_GetQuizKind();
}

} // namespace

// ---- 50-54, 59, 60 ----

void ScrDspMgr::RoundCaptionStart(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s);
    const RoundCaption& c = RoundCaptionOf(type);
    // A reference into the slot, so the clearing further down changes the word that the update
    // reads.
    int32_t& value = s->m_aArg[0];
    const float x = F(s->m_aArg[1]), y = F(s->m_aArg[2]), z = F(s->m_aArg[3]);
    CSprite* sprite = Item(c.group, c.item);
    float dy = 0.0f;
    switch (type) {
    case DSP_STOREFIGHTING_ROUNDEND: {
        // The argument is ten times the points plus a remainder that is dropped: 45 gives 4 and
        // the N-points sprite with clip 4 baked in, while 0 or 70 falls outside 3 to 6 and gives
        // the plain end.
        const int32_t points = value / 10;
        const bool nPoints = points >= 3 && points <= 6;
        sprite = Item(c.group, nPoints ? 0 : 1);
        sprite->SetVisible(1);
        Bake(sprite, 1, 0.0f);
        if (nPoints) {
            Bake(sprite, points, 0.0f); // the N-points text
        }
        dy = kRoundEndDy[nPoints ? 0 : 1];
        // Restarted with each caption so that the update passes the hit frame again.
        m_fRoundEndTime = 0.0f;
        break;
    }
    case DSP_MY_TOKUI_NIGATE:
    case DSP_RIVAL_TOKUI_NIGATE:
        // Both sprites of the pair are hidden first because the update tells them apart by whether
        // the first is visible; a good-genre sprite left over from before would be taken for the
        // running one.
        Item(c.group, c.item)->SetVisible(0);
        Item(c.group, c.item + 1)->SetVisible(0);
        if (value == 0) {
            (type == DSP_MY_TOKUI_NIGATE ? m_iMyTokuiShown : m_iRivalTokuiShown) = 1;
        } else {
            sprite = Item(c.group, c.item + 1);
        }
        break;
    default: break;
    }
    const jbMatrix at = Placed(x, y, z, 0.0f, dy);
    Enter(sprite, &at);
    // Up to here the word chose the variant, from now on it is a command. A 45 left in place would
    // make the round end close on its first update. The breaks keep theirs, as their update does
    // not act on it.
    if (type != DSP_MY_BREAK && type != DSP_RIVAL_BREAK) {
        value = 0;
    }
    if (c.se != nullptr) {
        PlaySe(c.se, c.column);
    }
    if (type == DSP_MY_BREAK) {
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_24.adx", 1, 23, 512.0f, 0);
    }
    // A question window that is already running is left alone rather than started over.
    if (type == DSP_GENRESELECT_SELECTEND && GameMgr_GetQuizKind() == kQuizKindWindow &&
        !m_aSlot[DSP_QUIZ_WINDOW].m_iActive) {
        RequestWord(DSP_QUIZ_WINDOW, SCRDSP_START, CurrentQuizKind());
    }
}

void ScrDspMgr::RoundCaptionStop(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s);
    const RoundCaption& c = RoundCaptionOf(type);
    // The stop does not know which of the two variants was shown, so for a pair it hides both.
    const bool pair =
        type == DSP_STOREFIGHTING_ROUNDEND || type == DSP_MY_TOKUI_NIGATE || type == DSP_RIVAL_TOKUI_NIGATE;
    for (int32_t i = 0; i < (pair ? 2 : 1); i++) {
        Item(c.group, c.item + i)->SetVisible(0);
    }
}

void ScrDspMgr::RoundCaptionUpdate(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s);
    const RoundCaption& c = RoundCaptionOf(type);
    const int32_t value = s->m_aArg[0];
    CSprite* first = Item(c.group, c.item);
    CSprite* sprite = first;
    if (type == DSP_STOREFIGHTING_ROUNDEND || type == DSP_MY_TOKUI_NIGATE || type == DSP_RIVAL_TOKUI_NIGATE) {
        // No field records the chosen variant; the visible sprite of the pair is the running one.
        sprite = first->IsVisible() ? first : Item(c.group, c.item + 1);
    }
    // Also a reference: assigning to it below sets the state on the sprite itself.
    int32_t& state = sprite->m_iDspState;
    auto stop = [&] { RequestWord(type, SCRDSP_STOP, 0); };
    switch (type) {
    case DSP_STOREFIGHTING_ROUNDEND: {
        if (value != 0 && state != DSPST_CLOSE) {
            Close(sprite);
        }
        const float t0 = m_fRoundEndTime;
        m_fRoundEndTime += FrameTimer_GetFrameDelta();
        // Tests for passing the mark, not for standing on it, so the hit sounds once at any frame
        // delta: a step from 0 to 7 passes 1 just as a step from 0.5 to 1 does.
        if (m_fRoundEndTime >= kRoundEndHitFrame && t0 < kRoundEndHitFrame) {
            PlaySe("se/Hitting.adx", 276);
        }
        if (Ended(sprite)) {
            // The round end needs no command to finish. It goes from the entry clip to clip 2,
            // played once, then to clip 1, and then asks for its own stop. A nonzero word merely
            // shortens this.
            if (state == DSPST_ENTER) {
                sprite->SetClip(2); // looping stays off
                state = DSPST_SHOWN;
            } else if (state == DSPST_SHOWN) {
                sprite->SetClip(1);
                sprite->SetLoop(0);
                state = DSPST_CLOSE;
            } else if (state == DSPST_CLOSE) {
                stop();
                return;
            }
            // The clip was changed without giving a frame, so it is set to its beginning here. The
            // stopping branch has returned before this.
            sprite->SetFrame(0.0f);
        }
        return;
    }
    case DSP_MY_TOKUI_NIGATE:
    case DSP_RIVAL_TOKUI_NIGATE:
        // 1 on the good-genre caption plays its emphasis; any other command closes.
        if (value == 1 && sprite == first) {
            if (state != DSPST_EMPHASIS) {
                Play(sprite, 3, 0.0f, 0);
                state = DSPST_EMPHASIS;
            }
        } else if (value != 0 && state != DSPST_CLOSE && state != DSPST_EMPHASIS) {
            Close(sprite);
        }
        break;
    case DSP_MY_BREAK:
    case DSP_RIVAL_BREAK:
        // A break has no resting phase: it plays its entry once and stops.
        if (Ended(sprite)) {
            stop();
        }
        return;
    default: // the genre-select texts
        // Only negative words close these texts; zero and positive ones leave them standing.
        if (value < 0 && state != DSPST_CLOSE) {
            Close(sprite);
        }
        break;
    }
    // After the entry clip 2 loops, and the shown state has no way out here, so the caption stays
    // until a command changes its state.
    if (Ended(sprite)) {
        if (state == DSPST_ENTER) {
            Play(sprite, 2, 0.0f, 1);
            state = DSPST_SHOWN;
        } else if (state == DSPST_CLOSE || state == DSPST_EMPHASIS) {
            stop();
        }
    }
}

// ---- 57, 58: the explosion penalties ----

void ScrDspMgr::PenaltyStart(ScrDspSlot* s)
{
    // The two penalty types are consecutive, so the difference is the sprite's item: 0 for the own
    // side, 1 for the rival.
    const int32_t type = SlotOf(s), item = type - DSP_MY_BAKUHA_PENALTY;
    // Whichever penalty starts first creates the group and the second one reuses it. Without the
    // loaded bank nothing is created and the slot asks for its own stop.
    if (m_pExplosionGroup == nullptr) {
        if (!DataBankMgr_IsLoaded(kExplosionBank)) {
            RequestWord(type, SCRDSP_STOP, 0);
            return;
        }
        m_pExplosionGroup = new CSpriteGroup;
        m_pExplosionGroup->Create(kExplosionRow);
    }
    CSprite* sprite = m_pExplosionGroup->GetSprite(item);
    if (SpriteLacks(sprite, 4, type)) {
        RequestWord(type, SCRDSP_STOP, 0);
        return;
    }
    sprite->SetSpeed(1.0f);
    Enter(sprite, GetSlotMatrix(s));
    // Drops the word the start came with. The score graph starts a penalty with 0, which the first
    // update would otherwise take for a command and close the sprite.
    s->m_aArg[0] = kHeld;
}

void ScrDspMgr::PenaltyStop(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s), item = type - DSP_MY_BAKUHA_PENALTY;
    const int32_t other = type == DSP_MY_BAKUHA_PENALTY ? DSP_RIVAL_BAKUHA_PENALTY : DSP_MY_BAKUHA_PENALTY;
    if (m_pExplosionGroup == nullptr) {
        return;
    }
    // The group may only be deleted when the other penalty is not running, since both draw from
    // it.
    if (GetSlotState(other) == 1) {
        m_pExplosionGroup->GetSprite(item)->SetVisible(0); // the other one still runs on the group
        return;
    }
    // The null pointer makes the next start build the group again and lets an update without a
    // group stop itself.
    delete m_pExplosionGroup;
    m_pExplosionGroup = nullptr;
}

void ScrDspMgr::PenaltyUpdate(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s);
    if (m_pExplosionGroup == nullptr) {
        RequestWord(type, SCRDSP_STOP, 0);
        return;
    }
    CSprite* sprite = m_pExplosionGroup->GetSprite(type - DSP_MY_BAKUHA_PENALTY);
    int32_t& value = s->m_aArg[0];
    // A 1 plays clip 3 and any other new word closes, such as the -1 the score graph sends.
    if (value != kHeld) {
        if (value == 1) {
            Play(sprite, 3, 0.0f, 0); // held at its end
            sprite->SetSpeed(1.0f);
            sprite->m_iDspState = DSPST_COUNT;
        } else if (sprite->m_iDspState != DSPST_CLOSE) {
            Close(sprite);
            sprite->SetSpeed(1.0f);
        }
        value = kHeld;
    }
    // The count state has no branch here, so after clip 3 the sprite rests until the next command.
    if (Ended(sprite)) {
        if (sprite->m_iDspState == DSPST_ENTER) {
            Play(sprite, 2, 0.0f, 1);
            sprite->SetSpeed(1.0f);
            sprite->m_iDspState = DSPST_SHOWN;
        } else if (sprite->m_iDspState == DSPST_CLOSE) {
            RequestWord(type, SCRDSP_STOP, 0);
        }
    }
}

// ---- 61: the countdown timer ----

namespace {
constexpr int32_t kTimerItem = 0;
constexpr float kSilentFrom = 100.0f; // 100 and up show t - 100 without sounds
// 105.5 is shown as 5.5. The sound test in the update uses the unreduced time, which is what keeps
// that range silent.
float Shown(float t) { return t >= kSilentFrom ? t - kSilentFrom : t; }
} // namespace

void ScrDspMgr::TimerStart(ScrDspSlot* s)
{
    CSprite* timer = Item(kGroupTimer, kTimerItem);
    const float t = F(s->m_aArg[0]);
    timer->SetVisible(1);
    timer->SetSpeed(1.0f);
    // The number is baked before the entry clip is set; the frame of clip 3 is the value to show.
    Bake(timer, 3, Shown(t));
    Bake(timer, 0, 0.0f);
    timer->SetLoop(0);
    timer->SetMatrix(GetSlotMatrix(s));
    timer->m_iDspState = DSPST_ENTER;
    // Starting from the same value keeps the first update from sounding for a second that passed
    // before the start.
    m_fTimerPrevValue = t;
}

void ScrDspMgr::TimerStop(ScrDspSlot*) { Item(kGroupTimer, kTimerItem)->SetVisible(0); }

void ScrDspMgr::TimerUpdate(ScrDspSlot* s)
{
    CSprite* timer = Item(kGroupTimer, kTimerItem);
    const float t = F(s->m_aArg[0]), shown = Shown(t);
    int32_t& state = timer->m_iDspState;
    // A negative time is the close command. The word is pinned to -2, and the state check lets the
    // closing clip run on instead of restarting it each frame.
    if (t < 0.0f) {
        s->m_aArg[0] = W(-2.0f);
        if (state != DSPST_CLOSE) {
            Close(timer);
            timer->SetSpeed(1.0f);
        }
    } else if (state == DSPST_SHOWN) {
        // Rebaked on each update once the entry is over; before that the number from the start
        // stays.
        Bake(timer, 3, shown);
        // Clip 2's frame is the part of the second still to run (60 frames a second).
        Play(timer, 2, 60.0f - (shown - std::trunc(shown)) * 60.0f, 0);
        // The clip must not run by itself because its frame comes from the time: 7.75 gives frame
        // 15 and 7.25 gives frame 45.
        timer->SetSpeed(0.0f);
    }
    if (Ended(timer)) {
        if (state == DSPST_ENTER) {
            Play(timer, 2, 0.0f, 0);
            timer->SetSpeed(0.0f);
            state = DSPST_SHOWN;
        } else if (state == DSPST_CLOSE) {
            timer->SetVisible(0);
            RequestWord(DSP_TIMER_99, SCRDSP_STOP, 0);
            return;
        }
    }
    // Sounds when the whole second drops: from 4.02 to 3.98 the truncated value goes from 4 to 3
    // and the second sound plays. A drop of several seconds in one frame still sounds once, and a
    // rising time is silent.
    if (t >= 0.0f && t < kSilentFrom && std::trunc(t) < std::trunc(m_fTimerPrevValue)) {
        if (std::trunc(t) <= 3.0f) {
            PlaySe("se/count_down2.adx", 389);
        } else {
            PlaySe("se/count_down1.adx", 388);
        }
    }
    m_fTimerPrevValue = t;
}
