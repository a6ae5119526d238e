// dspstartable.cpp -- the reversal round's stars (display type 81: a points counter with its
// point-up intro on the row 116 group, or a table of five stars that opens, idles and at the end
// plays each position in its member's colour) and the round's text window (92)
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/game.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

using namespace dsp;

namespace {

constexpr char kBank[] = "v2_tablestar";
constexpr char kChart[] = "v2_tablestar/PXC/Wzv2_GyakutenRound";
constexpr char kTexture[] = "v2_tablestar/TEX/Wzv2_GyakutenRound";
constexpr const char* kStars[5] = {
    "v2_tablestar/PXA/Wzv2_GyakutenRound_Star",    "v2_tablestar/PXA/Wzv2_GyakutenRound_Star_P1",
    "v2_tablestar/PXA/Wzv2_GyakutenRound_Star_P2", "v2_tablestar/PXA/Wzv2_GyakutenRound_Star_P3",
    "v2_tablestar/PXA/Wzv2_GyakutenRound_Star_P4",
};
constexpr char kTextWindow[] = "v2_tablestar/PXA/Wzv2_GyakutenRound_TextWindow";
constexpr int32_t kLayer = 61;
constexpr int32_t kShop4P = 4;

// The points group (layout row 116): 0 the points, 1 the star, 2 the placing, 3 the point-up.
constexpr int32_t kGroup = 11;
constexpr int32_t kPoints = 0, kPointUp = 3;
// Indexed by group item, as is kCloseClip; -1 leaves the item as it is. The placing has no loop,
// and the point-up has neither a loop nor a close.
constexpr int32_t kLoopClip[4] = {3, 3, -1, -1};
constexpr int32_t kCloseClip[4] = {1, 1, 1, -1};
// Summed from frame deltas: at a delta of 1 the counter reaches 30 after thirty updates and the
// next one moves on.
constexpr float kPointsHold = 30.0f;

// Flags of the start record: bit 0 the points counter, bit 3 the point-up intro (and in table
// mode one more closing pass).
constexpr int32_t kPointsMode = 1, kIntro = 8;

// The commands of a change.
constexpr int32_t kClose = -2, kHide = -3, kShow = -4;

// The states (the waits of the table mode wait for the position stars' clips).
enum StarState : int32_t {
    // The tests compare these states by number, so a state put in the middle shifts the values
    // they wait for.
    ST_INTRO = 0,
    ST_INTRO_WAIT = 1,
    ST_POINTS = 2,
    ST_POINTS_WAIT = 3,
    ST_POINTS_HOLD = 4,
    ST_POINTS_LOOP = 5,
    ST_POINTS_CLOSE = 6,
    ST_POINTS_CLOSING = 7,
    ST_BUILD = 8,
    ST_OPEN = 9,
    ST_OPEN_WAIT = 10,
    ST_SPARKLE = 11,
    ST_SPARKLE_WAIT = 12,
    ST_SHOW = 13,
    ST_SHOW_WAIT = 14,
    ST_IDLE = 15,
    ST_CLOSE = 16,
    ST_CLOSE_WAIT = 17,
    ST_POSITION = 18,
    ST_POSITION_WAIT = 19,
    ST_POSITION_END = 20,
    ST_POSITION_END_WAIT = 21,
    ST_UNKNOWN = 22,
    ST_UNKNOWN_WAIT = 23,
    ST_DONE = 24,
};

bool StarsFlags(int32_t flags, int32_t bit) { return (flags & bit) != 0; }

// BuildStars leaves the stars hidden, so the first clip started through here also brings a star
// into view. The clip starts at frame 0 and does not loop, so the waits can see it end.
void Visible(CSprite* s, int32_t clip)
{
    s->SetVisible(1);
    Play(s, clip, 0.0f, 0);
}

} // namespace

// Star 0 is left out, so no wait depends on it, and a position without a sprite counts as ended so
// that it cannot hold the sequence up.
bool ScrDspMgr::StarsEnded() const
{
    for (int32_t i = 1; i < 5; i++) {
        if (m_pStarSprite[i] != nullptr && !Ended(m_pStarSprite[i])) {
            return false;
        }
    }
    return true;
}

void ScrDspMgr::StarStart(ScrDspSlot* s)
{
    m_iStarPoints = m_iStarFlags = m_iStarThird = 0;
    for (CSprite*& star : m_pStarSprite) {
        delete star;
        star = nullptr;
    }
    m_fStarCounter = 0.0f;
    m_iStarState = ST_INTRO;
    // An order set before the start is lost here, so the holders have to be given after it; -1 is
    // a position without a holder.
    for (int32_t& member : m_aStarMemberOrder) {
        member = -1;
    }
    m_iStarK = 0;
    // The word holds the address of three words, read here and not again. A null address leaves
    // points and flags at 0, which is the table mode without the intro.
    if (const int32_t* record = Ptr<const int32_t>(s->m_aArg[0])) {
        m_iStarPoints = record[0];
        m_iStarFlags = record[1];
        m_iStarThird = record[2];
    }
    // A hide in the last run may have left the group invisible.
    m_aGroup[kGroup].m_iVisible = 1;
    for (int32_t i = 0; i < 4; i++) {
        Item(kGroup, i)->SetVisible(0);
    }
    // The word still holds the record's address; -1 matches no command, so the first update does
    // not take it for one.
    s->m_aArg[0] = -1;
}

void ScrDspMgr::StarStop(ScrDspSlot*)
{
    for (int32_t i = 0; i < 4; i++) {
        Item(kGroup, i)->SetVisible(0);
    }
    for (CSprite*& star : m_pStarSprite) {
        delete star;
        star = nullptr;
    }
}

// Each command is answered once, since the word goes back to -1, and the state step follows in the
// same update: a close starts its clips without a frame's delay.
void ScrDspMgr::StarUpdate(ScrDspSlot* s)
{
    switch (s->m_aArg[0]) {
    case kClose:
        m_iStarState = StarsFlags(m_iStarFlags, kPointsMode) ? ST_POINTS_CLOSE : ST_CLOSE;
        s->m_aArg[0] = -1;
        break;
    case kHide:
    case kShow: {
        // Out of sight or back: the sequence goes on either way.
        const int32_t on = s->m_aArg[0] == kShow ? 1 : 0;
        // The states set a star's visible flag with each clip they start, which would undo a hide
        // made through that flag; the group's flag and the draw switch are used instead.
        m_aGroup[kGroup].m_iVisible = on;
        for (CSprite* star : m_pStarSprite) {
            if (star != nullptr) {
                star->SetDrawEnable(on);
            }
        }
        s->m_aArg[0] = -1;
        break;
    }
    default: break;
    }
    StarState(s);
}

// One case runs per update; a state set here takes effect on the next. The points mode goes
// through 2 to 7, the table mode through 8 to 17 and then 18 to 21 for each position, or 22 and
// 23.
void ScrDspMgr::StarState(ScrDspSlot* s)
{
    CSprite* points = Item(kGroup, kPoints);
    CSprite* pointUp = Item(kGroup, kPointUp);
    CSprite** pos = m_pStarSprite + 1; // the position stars 1-4
    auto afterIntro = [&] { return StarsFlags(m_iStarFlags, kPointsMode) ? ST_POINTS : ST_BUILD; };
    auto eachPosition = [&](int32_t clip) {
        for (int32_t i = 0; i < 4; i++) {
            if (pos[i] != nullptr) {
                Visible(pos[i], clip);
            }
        }
    };
    auto waitThen = [&](int32_t next) {
        if (StarsEnded()) {
            m_iStarState = next;
        }
    };
    switch (m_iStarState) {
    case ST_INTRO:
        // Flags 9 (1 + 8) outside game type 4 play the point-up and then the points; flags 8 play
        // it and then the table. The bit stays set, because the end of the table mode reads it
        // again.
        if (Game_GetGameType() != kShop4P && StarsFlags(m_iStarFlags, kIntro)) {
            Enter(pointUp, GetSlotMatrix(s));
            m_iStarState = ST_INTRO_WAIT;
        } else {
            m_iStarState = afterIntro();
        }
        break;
    case ST_INTRO_WAIT:
        if (Ended(pointUp)) {
            m_iStarState = afterIntro();
        }
        break;
    case ST_POINTS: ShowStarPoints(s); break;
    case ST_POINTS_WAIT:
        if (Ended(points)) {
            m_iStarState = ST_POINTS_HOLD;
            m_fStarCounter = 0.0f;
        }
        break;
    case ST_POINTS_HOLD:
        if (m_fStarCounter >= kPointsHold) {
            Play(points, 2, 0.0f, 0);
            // ST_POINTS_LOOP picks up items marked DSPST_ENTER, so without this mark clip 2 would
            // end and the looping clip 3 would not follow.
            points->m_iDspState = DSPST_ENTER;
            m_fStarCounter = 0.0f;
            m_iStarState = ST_POINTS_LOOP;
        } else {
            m_fStarCounter += FrameTimer_GetFrameDelta();
        }
        break;
    case ST_POINTS_LOOP: // until the close
        for (int32_t i = 0; i < 4; i++) {
            CSprite* item = Item(kGroup, i);
            if (item->m_iDspState == DSPST_ENTER && item->IsVisible() && Ended(item) && kLoopClip[i] >= 0) {
                Play(item, kLoopClip[i], 0.0f, 1);
                item->m_iDspState = DSPST_SHOWN;
            }
        }
        break;
    case ST_POINTS_CLOSE:
        for (int32_t i = 0; i < 4; i++) {
            CSprite* item = Item(kGroup, i);
            // A second close command brings the state back here; items already closing keep their
            // clip instead of starting it over.
            if (item->m_iDspState != DSPST_CLOSE && kCloseClip[i] >= 0) {
                Play(item, kCloseClip[i], 0.0f, 0);
                item->m_iDspState = DSPST_CLOSE;
            }
        }
        m_iStarState = ST_POINTS_CLOSING;
        break;
    case ST_POINTS_CLOSING: {
        bool closed = true;
        for (int32_t i = 0; i < 4; i++) {
            const CSprite* item = Item(kGroup, i);
            // An item holds the stop back while it is visible, marked closing and still playing.
            // Hidden items and the point-up, which gets no close clip, pass at once.
            closed = closed && !(item->IsVisible() && item->m_iDspState == DSPST_CLOSE && !Ended(item));
        }
        if (closed) {
            RequestWord(DSP_GYAKUTEN_STAR_TABLE, SCRDSP_STOP, 0);
        }
        break;
    }
    case ST_BUILD: BuildStars(); break;
    case ST_OPEN:
        eachPosition(0);
        m_iStarState = ST_OPEN_WAIT;
        break;
    case ST_OPEN_WAIT: waitThen(ST_SPARKLE); break;
    case ST_SPARKLE:
        PlaySe("se/Ball_Move.adx", 210);
        eachPosition(6);
        m_iStarState = ST_SPARKLE_WAIT;
        break;
    case ST_SPARKLE_WAIT: waitThen(ST_SHOW); break;
    case ST_SHOW:
        Visible(m_pStarSprite[0], 0);
        eachPosition(2);
        m_iStarState = ST_SHOW_WAIT;
        break;
    case ST_SHOW_WAIT: waitThen(ST_IDLE); break;
    case ST_IDLE: break; // until the close
    case ST_CLOSE:
        Visible(m_pStarSprite[0], 1);
        eachPosition(1);
        m_iStarState = ST_CLOSE_WAIT;
        break;
    case ST_CLOSE_WAIT: StarsClosed(); break;
    case ST_POSITION: {
        // The position star plays its holder's colour (an unknown holder keeps the clip it has).
        const int32_t member = m_aStarMemberOrder[m_iStarK];
        if (member >= 0 && member < 4 && pos[m_iStarK] != nullptr) {
            // Members 0 to 3 have the clips 7 to 10. With the order 2, 0, -1, 3 the positions play
            // 9, 7, nothing new and 10; the third's clip has already ended, so its wait passes at
            // once.
            Visible(pos[m_iStarK], 7 + member);
        }
        m_iStarState = ST_POSITION_WAIT;
        break;
    }
    case ST_POSITION_WAIT: waitThen(ST_POSITION_END); break;
    case ST_POSITION_END:
        if (pos[m_iStarK] != nullptr) {
            Visible(pos[m_iStarK], 3);
        }
        m_iStarState = ST_POSITION_END_WAIT;
        break;
    case ST_POSITION_END_WAIT:
        if (!StarsEnded()) {
            break;
        }
        if (m_iStarK + 1 < 4) {
            m_iStarK++;
            m_iStarState = ST_POSITION;
        } else if (m_iStarK = 0; StarsFlags(m_iStarFlags, kIntro)) {
            // Clearing the flags ends the repeat: the second pass finds bit 3 unset and goes to
            // ST_DONE. With flags 8 a position held by member 1 plays 1, 8, 3, 1, 8, 3.
            m_iStarFlags = 0; // one more pass
            m_iStarState = ST_CLOSE;
        } else {
            m_iStarState = ST_DONE;
        }
        break;
    case ST_UNKNOWN:
        // No position has a holder, so the four play the same clip together. This way leads to
        // ST_DONE, and bit 3 gives no second pass.
        eachPosition(4);
        m_iStarState = ST_UNKNOWN_WAIT;
        break;
    case ST_UNKNOWN_WAIT: waitThen(ST_DONE); break;
    case ST_DONE:
    default: RequestWord(DSP_GYAKUTEN_STAR_TABLE, SCRDSP_STOP, 0); break;
    }
}

// The points plate: its digits baked and its opening played at the slot.
void ScrDspMgr::ShowStarPoints(ScrDspSlot* s)
{
    CSprite* points = Item(kGroup, kPoints);
    points->SetVisible(1);
    // Clips 4 and 5 hold the digits, picked by frame: 42 bakes frame 2 of clip 4 and frame 4 of
    // clip 5. Hundreds drop out, so 142 bakes the same.
    Bake(points, 4, float(m_iStarPoints % 10));
    if (m_iStarPoints >= 10) {
        Bake(points, 5, float((m_iStarPoints / 10) % 10));
    }
    Bake(points, 6, 0.0f);
    Play(points, 0, 0.0f, 0);
    points->SetMatrix(GetSlotMatrix(s));
    m_iStarState = ST_POINTS_WAIT;
}

// The five stars made (the table closes at once without its bank).
void ScrDspMgr::BuildStars()
{
    if (!DataBankMgr_IsLoaded(kBank)) {
        DebugLog("ScrDspMgr: star table off, no bank %s", kBank);
        RequestWord(DSP_GYAKUTEN_STAR_TABLE, SCRDSP_STOP, 0);
        return;
    }
    for (int32_t i = 0; i < 5; i++) {
        CSprite* star = new CSprite;
        star->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(kStars[i]), DataBankMgr_GetTex(kTexture), 1, 1.0f,
                    5000);
        star->SetVisible(0);
        Play(star, 0, 0.0f, 0);
        m_pStarSprite[i] = star;
    }
    m_iStarState = ST_OPEN;
}

// Once the stars closed: on to the holders' positions, or to the unknown holders' sparkle.
void ScrDspMgr::StarsClosed()
{
    if (StarsEnded()) {
        // One member holds one position: a repeat from the party is no holder.
        bool known = false;
        for (int32_t k = 0; k < 4; k++) {
            int32_t& member = m_aStarMemberOrder[k];
            // The earlier position keeps a member given twice. The order 3, 1, 3, 7 becomes 3, 1,
            // -1, 7; the 7 is no repeat, but it is past 3 and so counts as no holder below.
            for (int32_t j = 0; j < k && member >= 0; j++) {
                if (m_aStarMemberOrder[j] == member) {
                    DebugLog("ScrDspMgr: star member %d given twice, position %d has none", member, k);
                    member = -1;
                }
            }
            known = known || (member >= 0 && member < 4);
        }
        m_iStarK = 0;
        m_iStarState = known ? ST_POSITION : ST_UNKNOWN;
    }
}

void ScrDspMgr::StarDraw(ScrDspSlot*)
{
    const int32_t saved = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    for (int32_t i = 0; i < 5; i++) {
        if (CSprite* star = m_pStarSprite[i]) {
            // The clips advance here and not in the update, so the waits in StarState depend on
            // this draw being called. Hidden stars are stepped as well, which lets the sequence
            // run on unseen.
            star->UpdateScaled(2.0f);
            star->Evaluate(0);
            star->SetAlpha(1.0f);
            star->SetPriority(m_aStarPrio[i]);
            star->Draw(&identity);
        }
    }
    DrawLayer_Select(saved);
}

// ---- the text window (92) ----

void ScrDspMgr::TextWinStart(ScrDspSlot* s)
{
    if (!DataBankMgr_IsLoaded(kBank)) {
        Request(DSP_GYAKUTEN_TEXT_WINDOW, SCRDSP_STOP, s->m_aArg);
        return;
    }
    delete m_pStarWindow;
    m_pStarWindow = new CSprite;
    CSprite* w = m_pStarWindow;
    w->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(kTextWindow), DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
    w->SetVisible(1);
    Bake(w, 1, 0.0f);
    Play(w, 0, 0.0f, 0);
    w->SetSpeed(1.0f);
    // The mark tells TextWinUpdate which clip comes next: clip 0 slides in, 2 stays and 1 slides
    // out.
    w->m_iDspState = DSPST_ENTER;
    PlaySe("se/slide_in.adx", 498);
}

void ScrDspMgr::TextWinStop(ScrDspSlot*)
{
    delete m_pStarWindow;
    m_pStarWindow = nullptr;
}

void ScrDspMgr::TextWinUpdate(ScrDspSlot*)
{
    CSprite* w = m_pStarWindow;
    if (w == nullptr) {
        return;
    }
    if (!Ended(w)) {
        w->UpdateScaled(1.0f);
        w->Evaluate(0);
        return;
    }
    auto holdThen = [&](int32_t clip, float speed, int32_t state) {
        Bake(w, w->GetClip(), float(w->GetClipLength()));
        Play(w, clip, 0.0f, 0);
        w->SetSpeed(speed);
        w->m_iDspState = state;
    };
    switch (w->m_iDspState) {
    // At a speed of 0.017 a clip of length 1 takes 1 / 0.017, about 59 updates.
    case DSPST_ENTER: holdThen(2, 0.017f, DSPST_SHOWN); break; // clip 2 slowly: the window stays
    case DSPST_SHOWN:
        holdThen(1, 1.0f, DSPST_CLOSE);
        PlaySe("se/slide_out.adx", 499);
        break;
    case DSPST_CLOSE:
        w->SetVisible(0);
        RequestWord(DSP_GYAKUTEN_TEXT_WINDOW, SCRDSP_STOP, 0);
        return;
    default: break;
    }
}

void ScrDspMgr::TextWinDraw(ScrDspSlot*)
{
    if (m_pStarWindow != nullptr) {
        m_pStarWindow->Draw(nullptr);
    }
}
