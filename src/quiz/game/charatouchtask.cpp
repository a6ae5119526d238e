// charatouchtask.cpp -- the character touch: gestures on the avatars, their reactions, the touch
// messages between cabinets, the seats' timers and the hidden opt-out hold
#include "quiz/game/charatouchtask.h"

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/genreselectstate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/touchreactionplayer.h"
#include "game/game.h"
#include "game/tutorialstate.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"

namespace {

// Turns gestures on the four avatars into reactions, replies and counters, and exchanges them with
// the other cabinets as packed QuizComm messages. Each update runs the opt-out check and the
// timers, advances the reaction player, then handles a local touch and at most one received
// message. Switches, flags and timers live in the shared CharaTouchState, which the task resets
// when it starts and ends. Position 0 is the own avatar; in doubles position 1 is the partner.
CCharaTouch* g_pTouch = nullptr;

// Timers count in frame-delta units. This one holds back a touch on any avatar, while kCooldown
// holds back only the avatar that was touched.
constexpr float kTouchTimer = 30.0f;
constexpr float kCooldown = 150.0f;
constexpr float kOptOutFrames = 90.0f;
constexpr float kReplyFrames = 300.0f;
constexpr int32_t kCounterMax = 99999;
constexpr int32_t kQuery38 = 38;
constexpr int32_t kAvatarSlot = 70, kRunningSlot = 93, kResultSlot = 101;
constexpr int32_t kGivenTouch = 0, kReceivedTouch = 1, kPairTouchA = 2, kPairTouchB = 3;
constexpr char kTouchSe[] = "se/429_chara_touch.adx";

CharaTouchState& S() { return *CharaTouch_State(); }

int32_t Bravo() { return g_pGameParam != nullptr ? g_pGameParam->bravobonus : 0; }
bool Doubles() { return Game_GetGameType() == GAMETYPE_DOUBLES; }
// The query takes a member number, not a position. Its answer of -1 without a sub-manager reads as
// not excluded.
bool Excluded(int32_t pos) { return QuizMgr_SubQuery(kQuery38, Game_PosToMemberNo2(pos), 0) > 0; }
// Pair and received touches count outside the tutorial, and not while bravobonus is 1 to 3.
bool Counting() { return Tutorial_IsRunning() == 0 && (Bravo() == 0 || Bravo() > 3); }

void TouchSound() { SoundMgr_PlayPort(SoundMgr_GetPortSe(), kTouchSe, 2, 85, 512.0f, 0); }

void Request(int32_t slot, int32_t action, int32_t first)
{
    const int32_t words[5] = {first, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, action, words);
}

// The own player data's touch counters.
void Saturate(uint32_t* counter)
{
    // Stops at the limit instead of wrapping: 99998 becomes 99999 and stays there.
    if (*counter < uint32_t(kCounterMax)) {
        (*counter)++;
    }
}

void CountPair()
{
    if (CPlayerData* own = Game_GetPosPlayerData(0)) {
        Saturate(&own->m_aTouchCount[kPairTouchA]);
        Saturate(&own->m_aTouchCount[kPairTouchB]);
    }
}

// The result display of the position ends, and its avatar slot resumes.
void EndResult(int32_t pos)
{
    // Does nothing unless the option is on and the result slot is running, so callers may use it
    // before any reaction.
    if (S().option && ScrDspMgr_GetSlotState(pos + kResultSlot) == 1) {
        const int32_t words[5] = {-2, 0, 0, 0, 0};
        ScrDspMgr_Request(pos + kResultSlot, 3, words);
        Request(CharaTouch_ActiveSlot(pos), 5, 0);
    }
}

// Inverse of Game_PosToMemberNo2 by search; -1 when no position holds the member.
int32_t PosOfMember(int32_t member)
{
    for (int32_t p = 0; p < 4; p++) {
        if (Game_PosToMemberNo2(p) == member) {
            return p;
        }
    }
    return -1;
}

} // namespace

CCharaTouch::CCharaTouch(PnTask* parent) : PnTask(parent)
{
    CharaTouchState& s = S();
    // The wipe must come before the switches are set, or it would clear them again.
    s = CharaTouchState{};
    s.exists = 1;
    s.enabled = 1;
    s.othersEnabled = 1;
    TouchActSelection_Clear(&m_Selection);
    for (int32_t pos = 0; pos < 4; pos++) {
        if (CPlayerData* p = Game_GetPosPlayerData(pos)) {
            for (int32_t k = 0; k < TOUCHACT_OWN_SLOTS; k++) {
                // The touch reactions the player chose on the mobile site.
                m_Selection.ids[pos][k] = int32_t(p->m_ServData.m_Custom.TouchMot[k]);
            }
        }
        // Set for a seat without player data too, because TouchActSelection_Build below works on
        // all four seats.
        m_Selection.male[pos] = ChrMgr_IsMale(pos) != 0 ? 1 : 0;
    }
    // The choices must be complete here, since the player is constructed from the built selection.
    TouchActSelection_Build(&m_Selection);
    m_pPlayer = new CTouchReactionPlayer(m_Selection);
    g_pTouch = this;
}

CCharaTouch::~CCharaTouch()
{
    delete m_pPlayer;
    // CharaTouch_Delete clears the pointer before the destructor runs. A task made in between is
    // then the current one, and its state must not be wiped.
    if (g_pTouch == this) {
        g_pTouch = nullptr;
        S() = CharaTouchState{};
    }
}

void CCharaTouch::Draw() { m_pPlayer->Draw(); }
void CCharaTouch::Draw2() { m_pPlayer->Step(); }

void CCharaTouch::Send(int32_t target, int32_t random, int32_t flag, int32_t slot)
{
    if (S().optedOut) {
        return;
    }
    QuizComm msg(1, 1);
    msg.m_Code = 0;
    // One byte a field, target lowest: a swipe down on the own avatar (target 255, slot 3) packs
    // as 0x030000FF. The masks keep a value from spilling into its neighbour.
    msg.m_ValueA = int32_t(uint32_t(target & 0xFF) | uint32_t(random & 0xFF) << 8 | uint32_t(flag & 0xFF) << 16 |
                           uint32_t(slot & 0xFF) << 24);
    msg.m_ValueB = 0;
    msg.Send();
}

void CCharaTouch::Update()
{
    // These three run even during the tutorial, the genre select or a screen switch, so timers
    // expire and reactions finish. Timers go before touches, so a cooldown that ends in this frame
    // already admits one.
    CharaTouch_CheckOptOut();
    CharaTouch_UpdateTimers();
    m_pPlayer->Update();
    if (Tutorial_IsRunning() == 0 && StoreGenreSelect_IsFinished() != 0 && ScreenFade_IsSwitching() == 0) {
        OwnTouches();
        Announcement();
    }
}

void CCharaTouch::OwnTouches()
{
    CharaTouchState& s = S();
    if (Bravo() == 3 || !s.enabled || s.touchTimer > 0.0f) {
        return;
    }
    int32_t pos = -1, code = 0;
    ChrMgr_GetTouchGesture(&pos, &code);
    // In pair mode a press needs no gesture or avatar. It still uses up both timers after an
    // opt-out, though nothing plays.
    if (TouchPanel_IsTrigger() && Doubles() && s.pairMode && s.cooldown[0] <= 0.0f) {
        s.touchTimer = kTouchTimer;
        s.cooldown[0] = kCooldown;
        if (!s.optedOut) {
            m_pPlayer->Play(0, 8);
            TouchSound();
            Send(CHARATOUCH_OWN, 0, 0, 8);
        }
        return;
    }
    if (pos < 0 || pos > 3 || s.cooldown[pos] > 0.0f) {
        return;
    }
    // Both timers start before the touch is judged, so one that is refused or has no reaction
    // costs the full wait as well.
    s.touchTimer = kTouchTimer;
    s.cooldown[pos] = kCooldown;
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_08.adx", 1, 7, 512.0f, 0);
    const int32_t gesture = code & 31;
    if (pos != 0) {
        // A swipe up or down on the partner is shown by the own avatar, as slot 6 or 7, and goes
        // out as an own-avatar message.
        if (Doubles() && pos == 1 && (gesture == 2 || gesture == 4)) {
            const int32_t slot = gesture == 2 ? 6 : 7;
            m_pPlayer->Play(0, slot);
            Send(CHARATOUCH_OWN, 0, 0, slot);
            return;
        }
        const int32_t flag = s.seatFlag[pos];
        const bool accepted = !s.seatBlock[pos] && !Excluded(pos);
        // A blocked or excluded seat shows no reply, yet the message is still sent and the touch
        // may still count.
        if (accepted) {
            EndResult(pos);
            CharaTouch_ShowReply(pos);
        }
        Send(Game_PosToMemberNo2(pos), int32_t(jbRandomInt(2)), flag, 0);
        CharaTouch_CountGivenTouch(pos);
        if (accepted) {
            TouchPanel_ShowBravo(flag == 1 ? 2 : flag == 2 ? 3 : 0);
        }
        return;
    }
    if (m_pPlayer->GetCurrentSlot(0) != TOUCHPLAYER_IDLE || s.seatBlock[0] || Excluded(0)) {
        return;
    }
    EndResult(0);
    const int32_t partner = m_pPlayer->GetCurrentSlot(1);
    int32_t slot = 0;
    // Touching the own avatar while the partner reacts joins both in a pair reaction: partner slot
    // 2 gives 10, 3 gives 11, the rest 9. Slots 6 to 8 cannot be joined.
    if (Doubles() && partner != TOUCHPLAYER_IDLE && partner != 6 && partner != 7 && partner != 8) {
        slot = partner == 3 ? 11 : partner == 2 ? 10 : 9;
        m_pPlayer->Play(0, slot);
        m_pPlayer->Play(1, slot);
        if (Counting()) {
            CountPair();
        }
    } else {
        slot = CharaTouch_OwnAvatarReaction(code);
        if (slot >= 0) {
            m_pPlayer->Play(0, slot);
        } else {
            // Nothing plays here, but the message still needs a valid slot: -1 would pack as 255,
            // which CharaTouch_ReadMessage drops.
            slot = 0;
        }
    }
    TouchSound();
    Send(CHARATOUCH_OWN, 0, 0, slot);
}

void CCharaTouch::Announcement()
{
    CharaTouchState& s = S();
    // Leaves before receiving, so waiting messages are not taken from the channel.
    if (s.optedOut || Bravo() == 2 || Bravo() == 3 || s.othersEnabled == 0) {
        return;
    }
    // The channel carries the genre records too: only the touch messages (code 0) are taken.
    QuizComm msg(1, 1);
    if (msg.ReceiveCode(0) == 0) {
        return;
    }
    const int32_t sender = msg.m_Sender;
    CharaTouchMessage m;
    if (CharaTouch_ReadMessage(sender, Game_GetMyMemberNo(), uint32_t(msg.m_ValueA), &m) == 0) {
        return;
    }
    const int32_t target = m.target, random = m.random, flag = m.flag, slot = m.slot;
    const int32_t found = PosOfMember(sender);
    const int32_t i = found >= 0 ? found : 0;
    if (target == CHARATOUCH_OWN) {
        // The partner joined a pair reaction. It counts even if the announcement is refused below.
        if (found == 1 && slot >= 9 && slot <= 11 && Counting()) {
            CountPair();
        }
        if (!CharaTouch_IsAnnouncementAllowed(i)) {
            return;
        }
        EndResult(i);
        if (!Excluded(i)) {
            // Slots 6 and 7 are gestures between partners, so they play only when they come from
            // position 1.
            if (i == 1 || (slot != 6 && slot != 7)) {
                m_pPlayer->Play(i, slot);
            }
            // The partner's position differs in the lowest bit: 0 with 1, 2 with 3.
            if (slot >= 9) {
                m_pPlayer->Play(i ^ 1, slot);
            }
            TouchSound();
        }
        return;
    }
    const int32_t at = PosOfMember(target);
    const bool modeOk = s.mode == 0 || (Doubles() && s.modeExceptionOff == 0 && i < 2);
    // Only a touch aimed at the own member, or at a member without a position, goes on. The limit
    // on random keeps the reply below at 9902 or 9903.
    if ((at != 0 && at != -1) || s.pairMode || s.seatBlock[i] || random > 1 || !s.enabled || !modeOk) {
        return;
    }
    EndResult(i);
    const bool excluded = Excluded(i);
    if (flag == 1) {
        if (!excluded) {
            Request(CharaTouch_ActiveSlot(i), 3, 9905);
        }
        ChrEffect_Play(i, 73);
        s.seatFlag[i] = 2;
        s.seatCountdown[i] = kReplyFrames;
    } else if (flag == 2) {
        if (!excluded) {
            Request(CharaTouch_ActiveSlot(i), 3, 9904);
        }
        ChrEffect_Play(i, 72);
        s.seatFlag[i] = 2;
        // With no countdown the next CharaTouch_UpdateTimers clears the flag before a touch can
        // read it, which ends the exchange.
        s.seatCountdown[i] = 0.0f;
    } else {
        if (!excluded) {
            Request(CharaTouch_ActiveSlot(i), 3, 9902 + random);
        }
        ChrEffect_Play(i, 71);
        // In doubles the partner's touches do not count as received.
        if (!(Doubles() && i == 1)) {
            CPlayerData* own = Game_GetPosPlayerData(0);
            if (own != nullptr && Counting()) {
                Saturate(&own->m_aTouchCount[kReceivedTouch]);
            }
        }
        s.seatFlag[i] = 2;
        // A touch back within these 300 frames carries flag 2, so the other cabinet shows it as an
        // answer.
        s.seatCountdown[i] = kReplyFrames;
    }
    if (!excluded) {
        TouchSound();
    }
}

// ======================================================================= the steps

int32_t CharaTouch_ReadMessage(int32_t sender, int32_t own, uint32_t word, CharaTouchMessage* out)
{
    if (sender == own || sender > 3) {
        return 0;
    }
    out->target = int32_t(word & 0xFF);
    out->random = int32_t(word >> 8 & 0xFF);
    out->flag = int32_t(word >> 16 & 0xFF);
    out->slot = int32_t(word >> 24 & 0xFF);
    // Another cabinet's bytes are checked before they index anything.
    if ((out->target > 3 && out->target != CHARATOUCH_OWN) || out->slot >= TOUCHACT_SLOTS) {
        DebugLog("[CCharaTouch] touch message of member %d dropped: target %d, slot %d", sender, out->target,
                 out->slot);
        return 0;
    }
    return 1;
}

int32_t CharaTouch_ActiveSlot(int32_t pos)
{
    // Position 2 gives slot 95 while that one runs, otherwise 72.
    return ScrDspMgr_GetSlotState(pos + kRunningSlot) == 1 ? pos + kRunningSlot : pos + kAvatarSlot;
}

int32_t CharaTouch_IsAnnouncementAllowed(int32_t pos)
{
    const CharaTouchState& s = S();
    if (pos < 0 || pos > 3) {
        return 0;
    }
    // In doubles the partner's seat passes without the othersEnabled and mode checks, as long as
    // modeExceptionOff is 0.
    if (Doubles() && pos == 1 && s.modeExceptionOff == 0) {
        return !s.seatBlock[pos] && s.enabled ? 1 : 0;
    }
    return !s.seatBlock[pos] && s.enabled && s.othersEnabled && s.mode == 0 ? 1 : 0;
}

// The own avatar's slot by gesture: tap on the body or face (256, 512) 0, on the head (1024) 1,
// swipes up 2, down 3, right 4, left 5; -1 for any other code.
int32_t CharaTouch_OwnAvatarReaction(int32_t code)
{
    struct Row {
        int32_t code, slot;
    };
    // Taps must match the whole code, while swipes below look only at the low five bits: 512 + 4
    // gives slot 3, and 256 + 32 leaves 0 there and gives -1.
    static const Row kRows[] = {{256 + 1, 0}, {512 + 1, 0}, {1024 + 1, 1}};
    for (const Row& r : kRows) {
        if (code == r.code) {
            return r.slot;
        }
    }
    switch (code & 31) {
    case 2: return 2;
    case 4: return 3;
    case 16: return 4;
    case 8: return 5;
    default: return -1;
    }
}

void CharaTouch_CountGivenTouch(int32_t pos)
{
    CPlayerData* own = Game_GetPosPlayerData(0);
    const CPlayerData* other = Game_GetPosPlayerData(pos);
    // Only a touch on a seat with flag 0 counts, so answers do not. CPU players are left out; a
    // seat without player data still counts.
    if (S().seatFlag[pos] == 0 && own != nullptr && Tutorial_IsRunning() == 0 &&
        (other == nullptr || other->GetShownPlayerType() != PLAYERTYPE_CPU)) {
        Saturate(&own->m_aTouchCount[kGivenTouch]);
    }
}

void CharaTouch_ShowReply(int32_t pos)
{
    Request(CharaTouch_ActiveSlot(pos), 3, S().seatFlag[pos] == 1 ? 9911 : 9901);
    TouchSound();
}

void CharaTouch_UpdateTimers()
{
    CharaTouchState& s = S();
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t p = 0; p < 4; p++) {
        if (s.seatCountdown[p] > 0.0f) {
            s.seatCountdown[p] -= dt;
        } else {
            // Without a running countdown the flag is cleared on every update, so a lasting flag
            // needs a positive countdown or one of the conditions below.
            s.seatFlag[p] = 0;
            s.seatCountdown[p] = 0.0f;
        }
        if (s.cooldown[p] > 0.0f) {
            s.cooldown[p] = s.cooldown[p] > dt ? s.cooldown[p] - dt : 0.0f;
        }
        if (Game_IsBattleSurvival()) {
            const CPlayerData* d = Game_GetSeatPlayerData(p);
            if (d != nullptr && d->m_iActive == 0) {
                // Set after the clearing above and again on each update, so the flag holds as long
                // as the seat is inactive. It also replaces a 2 whose countdown still runs.
                s.seatFlag[p] = 1;
            }
        }
        if (QuizMgr_GetQuizKind() == 27 && Excluded(p)) {
            s.seatFlag[p] = 1;
        }
    }
    // May fall below zero, as it is only tested for being positive.
    s.touchTimer -= dt;
}

void CharaTouch_CheckOptOut()
{
    CharaTouchState& s = S();
    float rect[4] = {};
    if (s.optedOut || !TouchPanel_GetRect(rect)) {
        return;
    }
    if (rect[1] < 60.0f && rect[0] > 325.0f && rect[0] < 680.0f) {
        s.optOutHold += FrameTimer_GetFrameDelta();
    } else {
        // Leaving the strip starts the hold over, so separate short touches do not add up.
        s.optOutHold = 0.0f;
    }
    // Strictly more than 90: with a delta of 1 the 91st counted update opts out. The early return
    // above then keeps it from being counted twice.
    if (s.optOutHold > kOptOutFrames) {
        s.optedOut = 1;
        CConfigMgr::IncTouchOptOut();
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Cancel.adx", 2, 217, 512.0f, 0);
    }
}

// ======================================================================= create and delete

int32_t CharaTouch_Create(PnTask* parent)
{
    if (g_pTouch != nullptr) {
        return 0;
    }
    // The constructor stores the task in g_pTouch, so the result of new is not needed here.
    new CCharaTouch(parent);
    return 1;
}

void CharaTouch_Delete()
{
    if (g_pTouch != nullptr) {
        g_pTouch->Kill();
        // Cleared at once so that CharaTouch_Create works again right away; the task's destructor
        // still frees its reaction player.
        g_pTouch = nullptr;
        S() = CharaTouchState{};
    }
}

CCharaTouch* CharaTouch_Get() { return g_pTouch; }
