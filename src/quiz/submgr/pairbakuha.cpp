// pairbakuha.cpp -- the doubles explosion field: the threshold crossings, the settle and the blast,
// the fire's steps, the bombs' warnings, the chance and pinch notices, the penalty banner and number
//
// [commands] [gauge] [frame] [sprites]
#include "quiz/submgr/pairbakuha.h"

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "quiz/submgr/internal/subparts.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// Runs one gauge between two bombs for a quiz mode that drives it through numbered commands.
// Commands change a committed position, m_iP, and offsets from it: m_iF is the target, m_iM the
// move being judged and m_iD the drawn place, which Update steps towards m_iF. Update and Draw do
// nothing before command 27, and sprites are built in the first active Update that finds the bank
// loaded; until then commands still keep positions, flags and states. The gauge sprites are
// redrawn from commands, so a step made in Update shows at the next command 5 or 6.
constexpr const char* kBank = "quiz_explosion";
constexpr const char* kChart = "quiz_explosion/PXC/Wz_Quiz_Explosion";
constexpr const char* kTexture = "quiz_explosion/TEX/Wz_Quiz_Explosion";
constexpr int32_t kTutorialLength = 900;
constexpr int32_t kLayer = 61;
constexpr int32_t kCoverLayer = 60;
constexpr int32_t kPlatePriority = 6000;
constexpr float kNoticeRepeat = 40.0f;
constexpr float kBannerFrames = 90.0f;
constexpr float kPenaltyDelay = 24.0f;

// Results of the threshold check: +T1, +T2, +T3, then -T1, -T2, -T3; 3 for none.
const int32_t kCrossing[6] = {4, 5, 6, 2, 1, 0};
constexpr int32_t kNoCrossing = 3;

struct SpriteRow {
    int32_t card;
    const char* anim;
    int32_t priority;
};
// Sized by CARDS, so a new card needs a row here too: a row left out would be all zeros, meaning
// card 0 with a null animation.
const SpriteRow kCardRows[CPairBakuhaSubMgr::CARDS] = {
    {CPairBakuhaSubMgr::OWN1, "quiz_explosion/PXA/Wz_Quiz_Explosion_MyPointCard_01", 2988},
    {CPairBakuhaSubMgr::OWN2, "quiz_explosion/PXA/Wz_Quiz_Explosion_MyPointCard_02", 2988},
    {CPairBakuhaSubMgr::RIVAL1, "quiz_explosion/PXA/Wz_Quiz_Explosion_RivalPointCard_01", 2988},
    {CPairBakuhaSubMgr::RIVAL2, "quiz_explosion/PXA/Wz_Quiz_Explosion_RivalPointCard_02", 2988},
    {CPairBakuhaSubMgr::BASE, "quiz_explosion/PXA/Wz_Quiz_Explosion_GaugeBase", 3000},
    {CPairBakuhaSubMgr::OWN_GAUGE, "quiz_explosion/PXA/Wz_Quiz_Explosion_MyGauge", 2996},
    {CPairBakuhaSubMgr::RIVAL_GAUGE, "quiz_explosion/PXA/Wz_Quiz_Explosion_RivalGauge", 2996},
    {CPairBakuhaSubMgr::OWN_DOWN, "quiz_explosion/PXA/Wz_Quiz_Explosion_MyGauge_Gensyou", 2998},
    {CPairBakuhaSubMgr::RIVAL_DOWN, "quiz_explosion/PXA/Wz_Quiz_Explosion_RivalGauge_Gensyou", 2998},
};

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void Setup(CSprite* s, const char* anim, int32_t priority) { subparts::Setup(s, kChart, anim, kTexture, priority); }

// Point card looks.
void CardReset(CSprite* s)
{
    s->SetVisible(1);
    WzMisc::DrawSpriteCell(s, 2, 0);
    WzMisc::DrawSpriteCell(s, 3, 0);
    subparts::Play(s, 0, 2, 0);
}

} // namespace

CPairBakuhaSubMgr::CPairBakuhaSubMgr(PnTask* parent) : CQuizSubMgr(parent)
{
    // The bank arrives later; Update polls for it and builds the sprites then.
    DataBankMgr_ReqLoad(kBank, 0, 0);
    // Must come before the counters are set, because Length() is the third threshold that this
    // call fills in.
    ReadLength();
    m_aiCounterValue[0] = m_aiCounterValue[1] = Length();
    for (int32_t id = 0; id < 4; id++) {
        if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(id, 1)) {
            // Kept for the destructor. A plate not found here leaves 0 in its slot, which the
            // destructor takes as nothing to put back.
            m_aiPlatePriority[id] = plate->m_iPriority;
            plate->SetPriority(kPlatePriority); // the plates draw above the field
        }
    }
}

CPairBakuhaSubMgr::~CPairBakuhaSubMgr()
{
    for (int32_t id = 0; id < 4; id++) {
        CNamePlateV2* plate = ScrDspMgr_FindNamePlate(id, 1);
        if (plate != nullptr && m_aiPlatePriority[id] != 0) {
            plate->SetPriority(m_aiPlatePriority[id]);
        }
    }
    for (CQuizDigitCounter& c : m_Counters) {
        // The counters are created in SetupSprites, just before Update sets m_bLoaded, so without
        // the flag there is nothing to release.
        if (m_bLoaded) {
            c.Release();
        }
    }
    DataBankMgr_ReqFree(kBank, 0);
}

CQuizSubMgr* CPairBakuhaSubMgr::Create(PnTask* parent, int32_t) { return new CPairBakuhaSubMgr(parent); }

// Takes the gauge length, fixed in the tutorial and otherwise looked up by quiz level, and derives
// the three thresholds from it. A length of 0 makes them all 0, which the other methods treat as
// having no gauge.
void CPairBakuhaSubMgr::ReadLength()
{
    int32_t l = kTutorialLength;
    if (!Tutorial_IsRunning()) {
        l = GameParam_GetW_BombGaugeLength(Clamp(QuizMgr_GetQuizLevel(), 0, 2));
    }
    m_aiT[0] = l / 3;
    // Multiplies before dividing so that less is lost to rounding: a length of 101 gives 67 here,
    // while twice 101 / 3 would give 66.
    m_aiT[1] = 2 * l / 3;
    m_aiT[2] = l;
}

// ---- [commands]

int32_t CPairBakuhaSubMgr::CheckThreshold(int32_t n)
{
    // Reports at most one crossing a call, nearest threshold first, so a long move has to be asked
    // about again until 3 comes back. With length 900 and n = 1000 the answers are 4, 5, 6, then
    // 3.
    for (int32_t sign = 0; sign < 2; sign++) {
        // Mirroring n lets one loop serve both directions; -650 is tested as 650 against flags 3
        // to 5.
        const int32_t v = sign == 0 ? n : -n;
        for (int32_t i = 0; i < 3; i++) {
            int32_t& flag = m_abFlag[sign * 3 + i];
            // Without a length every threshold is 0: a resting fire crosses nothing.
            if (flag || m_aiT[i] <= 0 || v < m_aiT[i]) {
                continue;
            }
            // Stays set until Settle clears it after the end of the gauge was reached, so moving
            // back and crossing again is not reported twice.
            flag = 1;
            // The third threshold is the bomb itself and has no card. The index sums rely on OWN1,
            // OWN2 and RIVAL1, RIVAL2 being neighbours in the enum.
            if (i < 2 && m_bLoaded) {
                subparts::PlayOnce(&m_Cards[sign == 0 ? OWN1 + i : RIVAL1 + i], 3, -1);
                m_Cards[sign == 0 ? OWN1 + i : RIVAL1 + i].SetAutoHide(1);
            }
            return kCrossing[sign * 3 + i];
        }
    }
    return kNoCrossing;
}

int32_t CPairBakuhaSubMgr::Command(int32_t code, int32_t a, int32_t b)
{
    switch (code) {
    case 1:
        // Settle puts the numbers back after a blast but leaves the sprites alone; they are
        // rebuilt here, when the next question starts.
        if (m_bBlastReset) {
            ResetField();
            m_bBlastReset = 0;
        }
        m_bFastFire = 0;
        if (!Tutorial_IsRunning()) {
            ReadLength();
        }
        return 0;
    case 5: {
        m_iF = a;
        // The answer depends on where the fire is drawn, not on the new target. With m_iP = 280, a
        // = 40 and a threshold at 300, it is 0 while m_iD is 15 and 1 once m_iD is 20.
        const int32_t s = m_iP + m_iD;
        DrawGauge(s, m_iP + a);
        for (int32_t i = 0; i < 3; i++) {
            // No flag is set here, so the answer stays 1 until command 6 takes the crossing. The
            // test for a positive threshold keeps a resting fire from matching when there is no
            // gauge.
            if (m_aiT[i] > 0 && ((s >= m_aiT[i] && !m_abFlag[i]) || (-s >= m_aiT[i] && !m_abFlag[3 + i]))) {
                return 1;
            }
        }
        return 0;
    }
    case 6: {
        m_iM = a;
        // Judges the full move at once, wherever the drawn fire has got to, and sets the flag of
        // the crossing it returns.
        const int32_t r = CheckThreshold(m_iP + a);
        DrawGauge(m_iP + m_iD, m_iP + m_iF);
        return r;
    }
    case 8: Settle(); return 0;
    case 9: Blast(a); return 0;
    case 15:
        if (m_bLoaded) {
            // Set up anew on each call because both pairs' banners share this one sprite.
            Setup(&m_Banner,
                  a == 0 ? "quiz_explosion/PXA/WzV3_Quiz_DoublesExplosion_MyBakuhaPenalty"
                         : "quiz_explosion/PXA/WzV3_Quiz_DoublesExplosion_RivalBakuhaPenalty",
                  2978);
            m_Banner.SetVisible(1);
            subparts::Play(&m_Banner, 0, 2, 0);
        }
        m_BannerState = {1, 0.0f, 0.0f};
        // The pair that did not get the penalty is the one shown as gaining.
        m_Result.ShowKind(a == 0 ? CDoublesResultDisplay::RIVAL_GAINS : CDoublesResultDisplay::OWN_GAINS);
        return 0;
    case 16: m_Result.ShowAnswer(a, CDoublesResultDisplay::CORRECT); return 0;
    case 17:
        // Holds until the next command 1; MoveFire reads it.
        m_bFastFire = 1;
        m_Result.ShowAnswer(a, CDoublesResultDisplay::WRONG);
        return 0;
    case 18: m_Result.ShowAnswer(a, CDoublesResultDisplay::TIMEOVER); return 0;
    case 19: {
        Timed& t = a == 0 ? m_Chance : m_Pinch;
        // A repeat while the state is already 1 is ignored, so it doesn't restart the timer and,
        // with it, the notice.
        if (t.state != 1) {
            t = {1, 0.0f, 0.0f};
        }
        return 0;
    }
    case 20:
    case 21:
        if (a != 0) {
            // Zeroing the timer as well as changing the state is what lets UpdateNotices see this
            // as a new event.
            m_Pinch = {code == 20 ? 2 : 3, 0.0f, 0.0f};
        } else {
            // Just this combination, a = 0 with code 20, schedules the penalty number; b is
            // ignored otherwise.
            if (code == 20) {
                m_iPenaltyNumber = b;
                m_PenaltyState = {1, 0.0f, 0.0f};
            }
            m_Chance = {code == 20 ? 2 : 3, 0.0f, 0.0f};
        }
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_22.adx", 1, 21, 512.0f, 0);
        return 0;
    // Answers 1 once the drawn fire has reached its target and that target is the whole move, so
    // Settle can then fold the offsets in without a jump.
    case 22: return m_iF == m_iD && m_iF == m_iM ? 1 : 0;
    case 23: {
        // The member number is range-checked before the lookup, and the position it gives is
        // checked again before use.
        const int32_t pos = a >= 0 && a < 4 ? Game_MemberNoToPos(a) : -1;
        if (pos >= 0 && pos < 4) {
            m_Result.AddTutorialScore(pos, b);
        }
        return 0;
    }
    // The first unit past the second threshold: 601 for a length of 900.
    case 24: return m_aiT[1] + 1;
    // Place in thousandths of the gauge, signed by side: -450 of 900 gives -500. Scaling before
    // the division keeps the fraction.
    case 25: return Length() > 0 ? (m_iM + m_iP) * 1000 / Length() : 0;
    case 26:
        if (Length() <= 0) {
            return 0; // no gauge: no bomb to reach
        }
        // Asks whether a move of a would reach a bomb, without making it: b picks the positive
        // end, b = 0 the negative one. From m_iP = 300 with length 900, a = 600 and b = 1 gives 1,
        // a = 599 gives 0.
        return b != 0 ? (a + m_iP >= Length() ? 1 : 0) : (a + m_iP <= -Length() ? 1 : 0);
    case 27: m_bActive = 1; return 0;
    default: return 0;
    }
}

// ---- [gauge]

void CPairBakuhaSubMgr::DrawGauge(int32_t shown, int32_t goal)
{
    const int32_t l = Length();
    // Set before the loaded check so that the values are right even without sprites. Inside the
    // gauge the two add up to twice the length; past an end they stop at 0 and 2 * l.
    m_aiCounterValue[0] = Clamp(l + shown, 0, 2 * l);
    m_aiCounterValue[1] = Clamp(l - shown, 0, 2 * l);
    if (!m_bLoaded) {
        return;
    }
    const float len = l > 0 ? float(l) : 1.0f; // no table: every frame at the centre
    // Maps -l..l onto frames 0..100 with the centre at 50. For l = 900, x = 450 gives 75 here and
    // 25 from mirror. Places beyond the ends are not clamped here.
    auto frame = [&](int32_t x) { return l > 0 ? 50.0f + 50.0f * float(x) / len : 50.0f; };
    auto mirror = [&](int32_t x) { return l > 0 ? 50.0f - 50.0f * float(x) / len : 50.0f; };
    // A goal below the drawn place means the own side is shrinking: its gauge goes straight to the
    // goal while the down card stays at the drawn place, leaving the part being lost between them.
    // For l = 900, shown 90 and goal 0 that is frames 50 and 55. The other branch does the same
    // for the rival side.
    if (goal < shown) {
        WzMisc::DrawSpriteCellF(&m_Cards[OWN_GAUGE], 2, frame(goal));
        WzMisc::DrawSpriteCellF(&m_Cards[OWN_DOWN], 2, frame(shown));
        WzMisc::DrawSpriteCellF(&m_Cards[RIVAL_GAUGE], 2, mirror(shown));
    } else {
        WzMisc::DrawSpriteCellF(&m_Cards[OWN_GAUGE], 2, frame(shown));
        WzMisc::DrawSpriteCellF(&m_Cards[RIVAL_GAUGE], 2, mirror(goal));
        WzMisc::DrawSpriteCellF(&m_Cards[RIVAL_DOWN], 2, mirror(shown));
    }
    // Equal values take the branch above that leaves OWN_DOWN untouched, so at rest in the centre
    // it is brought back to frame 50 here.
    if (shown == 0 && goal == 0) {
        WzMisc::DrawSpriteCellF(&m_Cards[OWN_DOWN], 2, mirror(shown));
    }
    WzMisc::DrawSpriteCellF(&m_Fire, 3, frame(shown));
    m_Fire.Evaluate(0);
    for (int32_t i = 0; i < 2; i++) {
        m_Counters[i].SetValue(m_aiCounterValue[i]);
    }
}

// Ends a move by folding it into the committed place. The drawn offset is dropped, not added: m_iP
// = 300 with m_iM = 100 gives 400 wherever the fire was drawn.
void CPairBakuhaSubMgr::Settle()
{
    m_iP += m_iM;
    m_iM = m_iD = m_iF = 0;
    if (m_Chance.state != 0) {
        m_Chance = {0, 0.0f, 0.0f};
    }
    if (m_Pinch.state != 0) {
        m_Pinch = {0, 0.0f, 0.0f};
    }
    // Flags 2 and 5 belong to the two ends of the gauge. Reaching either one starts over from the
    // centre with all six thresholds open again.
    if (m_abFlag[2] || m_abFlag[5]) {
        m_iP = 0;
        for (int32_t& f : m_abFlag) {
            f = 0;
        }
        DrawGauge(0, 0);
        m_bBlastReset = 1;
    }
    StopNotice();
    HideCover();
}

// Plays the explosion at one bomb, 0 for the own one and anything else for the rival's. It leaves
// m_iP and the flags alone; Settle resets those.
void CPairBakuhaSubMgr::Blast(int32_t bomb)
{
    ScreenFade_Shake(30);
    // The fire jumps to its target instead of stepping there, so it is drawn where the blast
    // happens.
    m_iD = m_iF;
    DrawGauge(m_iP + m_iF, m_iP + m_iF);
    const int32_t which = bomb == 0 ? 0 : 1;
    // Has to come before the loop that sends state 1 to both bombs: SetBomb refuses to take a bomb
    // out of state 4 for that, so just the other one disappears.
    SetBomb(m_Bombs[which], 4);
    if (m_bLoaded) {
        for (int32_t c = BASE; c <= RIVAL_DOWN; c++) {
            subparts::PlayOut(&m_Cards[c]);
        }
        subparts::Play(&m_Fire, 1, -1, 0);
        for (int32_t c = OWN1; c <= RIVAL2; c++) {
            subparts::PlayOut(&m_Cards[c]);
        }
        for (int32_t i = 0; i < 2; i++) {
            m_Counters[i].m_iVisible = 0;
            m_Plates[i].SetVisible(0);
        }
    }
    for (Bomb& b : m_Bombs) {
        SetBomb(b, 1);
    }
    if (!Tutorial_IsRunning()) {
        SoundMgr_StopAllVoice();
    }
    // Comes before the bomb's sound, which it would otherwise cut off.
    SoundMgr_StopAllSe();
    subparts::PlaySe("se/Bomb01.adx", 212);
    StopNotice();
    HideCover();
    if (m_bLoaded) {
        m_Blasting.SetVisible(1);
        subparts::Play(&m_Blasting, 0, -1, 1);
    }
}

// A bomb's state by its rules: a running blast, the same state, an ended one waiting for the
// appear, and an appear that only a disappear or a blast interrupts.
void CPairBakuhaSubMgr::SetBomb(Bomb& b, int32_t state)
{
    if (b.state == 4 && m_bLoaded && !b.sprite.IsEnd()) {
        return;
    }
    // A bomb that has gone or blown up comes back through state 0 alone. Dropping an unchanged
    // state also lets UpdateNotices ask every frame without restarting the clip.
    if (state == b.state || ((b.state == 1 || b.state == 4) && state != 0)) {
        return;
    }
    // A warning refused during the appear clip isn't stored; UpdateNotices asks again each frame
    // and gets through once the clip is over.
    if (b.state == 0 && m_bLoaded && b.sprite.GetClip() == 0 && !b.sprite.IsEnd() &&
        (state == 2 || state == 3 || state == 5)) {
        return;
    }
    b.state = state;
    if (!m_bLoaded) {
        return;
    }
    struct Look {
        int32_t clip, next, autoHide;
    };
    // Indexed by state, so SetBomb must be given 0 to 5; the -1 for no state is written directly.
    // States 3 and 5 share a clip and differ by the flash, which state 5 alone turns on.
    static const Look kLooks[6] = {{0, 2, 0}, {1, -1, 1}, {2, 2, 0}, {3, 3, 0}, {4, -1, 1}, {3, 3, 0}};
    if (state == 0) {
        b.sprite.SetVisible(1);
    }
    subparts::Play(&b.sprite, kLooks[state].clip, kLooks[state].next, kLooks[state].autoHide);
    if (state == 5) {
        b.flash.SetVisible(1);
        subparts::Play(&b.flash, 0, 2, 0);
    } else {
        b.flash.SetVisible(0);
    }
}

// ---- [frame]

void CPairBakuhaSubMgr::StopNotice()
{
    // A notice already in clip 1 is not played out a second time and makes no further stop sound.
    if (m_bLoaded && m_Notice.IsVisible() && m_Notice.GetClip() != 1 && m_iNoticeKind != 0) {
        subparts::PlayOut(&m_Notice);
        SoundMgr_PlayPort(m_iNoticePort, m_iNoticeKind == 1 ? "se/honoo_tomari.adx" : "se/Idou_Stop.adx", 2,
                          m_iNoticeKind == 1 ? 415 : 279, 512.0f, 0);
    }
    // Cleared even when nothing was on screen, because this is what ends the repeated sound in
    // Update.
    m_iNoticeKind = 0;
}

void CPairBakuhaSubMgr::HideCover()
{
    m_iCoverMode = 0;
    m_Cover.SetVisible(0);
}

void CPairBakuhaSubMgr::StartNotice(const char* anim, const char* sound, int32_t column, int32_t kind)
{
    if (m_bLoaded) {
        Setup(&m_Notice, anim, 2984);
        m_Notice.SetVisible(1);
        subparts::Play(&m_Notice, 0, 2, 0);
    }
    // Remembered so that the repeats and the stop sound go to the port the notice started on.
    m_iNoticePort = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(m_iNoticePort, sound, 2, column, 512.0f, 0);
    m_fNoticeRepeat = kNoticeRepeat;
    m_iNoticeKind = kind;
}

void CPairBakuhaSubMgr::UpdateNotices()
{
    // True in one frame per event. The command zeroes both values, the next Update adds the first
    // delta at the end of this method, and the Update after that sees the edge, so a notice starts
    // one frame late.
    const bool chanceChanged = m_Chance.prev <= 0.0f && m_Chance.time > 0.0f;
    const bool pinchChanged = m_Pinch.prev <= 0.0f && m_Pinch.time > 0.0f;
    if (chanceChanged) {
        if (m_Chance.state == 1) {
            const int32_t old = m_iCoverMode;
            // Chance and pinch cancel each other: if both are on, neither notice is shown. The
            // pinch branch below makes the same check from its side, so the order in which they
            // start doesn't matter.
            if (m_Pinch.state != 0) {
                StopNotice();
                m_iCoverMode = 0;
            } else {
                StartNotice("quiz_explosion/PXA/Wz_Quiz_Explosion_Chance", "se/Idou.adx", 278, 2);
                m_iCoverMode = 2;
            }
            if (m_iCoverMode != old) {
                m_Cover.SetVisible(0);
            }
        } else if (m_Chance.state == 2 || m_Chance.state == 3) {
            if (m_iCoverMode != 0) {
                HideCover();
            }
            StopNotice();
        }
    }
    if (pinchChanged) {
        if (m_Pinch.state == 1 && m_Chance.state == 0) {
            StartNotice("quiz_explosion/PXA/Wz_Quiz_Explosion_Pinch", "se/honoo_yori.adx", 416, 1);
            if (m_iCoverMode != 1) {
                m_iCoverMode = 1;
                if (m_bLoaded) {
                    Setup(&m_Cover, "quiz_explosion/PXA/Wz_Quiz_Explosion_MyPinchCover", 7000);
                    m_Cover.SetVisible(1);
                    subparts::Play(&m_Cover, 2, 2, 0);
                }
            }
        } else if (m_Pinch.state == 1) {
            StopNotice();
            HideCover();
        } else if ((m_Pinch.state == 2 || m_Pinch.state == 3) && m_iCoverMode != 0) {
            HideCover();
        }
    }
    if ((m_Chance.state == 3 || m_Pinch.state == 3) && m_iCoverMode != 0) {
        HideCover();
    }
    const int32_t x = m_iP + m_iD;
    const int32_t l = Length();
    if (l > 0) {
        // Warnings follow the drawn fire, and the limits themselves don't count: with l = 100, x =
        // 25 is still calm (2), 26 warns (3) and 51 flashes (5). The negative side mirrors this
        // for the own bomb.
        SetBomb(m_Bombs[1], x > l / 2 ? 5 : x > l / 4 ? 3 : 2);
        SetBomb(m_Bombs[0], x < -(l / 2) ? 5 : x < -(l / 4) ? 3 : 2);
    }
    const float d = FrameTimer_GetFrameDelta();
    for (Timed* t : {&m_Chance, &m_Pinch}) {
        t->prev = t->time;
        t->time += d;
    }
}

void CPairBakuhaSubMgr::MoveFire(float d)
{
    int32_t step = m_bFastFire ? int32_t(float(Length()) * 0.05f * d) : int32_t(5.0f * d);
    // Anything under 3 becomes 2, so the fire keeps moving when the delta is tiny or 0 and short
    // gauges don't stall the fast fire.
    step = step < 3 ? 2 : step;
    if (m_iF > m_iD + step) {
        m_iD += step;
    } else {
        // Also handles a target less than a step ahead, where it snaps: with m_iD = 10, m_iF = 12
        // and step 5, 5 > 12 fails and m_iD becomes 12. Falling from 12 towards -100 gives 7.
        m_iD = m_iD - step > m_iF ? m_iD - step : m_iF;
    }
}

void CPairBakuhaSubMgr::Update()
{
    if (!m_bActive) {
        return;
    }
    if (!m_bLoaded) {
        if (!DataBankMgr_IsLoaded(kBank)) {
            return;
        }
        SetupSprites();
        // Must be set before ResetField, which skips its sprite work, as SetBomb does, while the
        // flag is 0.
        m_bLoaded = 1;
        ResetField();
    }
    const float d = FrameTimer_GetFrameDelta();
    for (Bomb& b : m_Bombs) {
        b.sprite.Update(d);
        b.sprite.Evaluate(0);
        b.flash.Update(d);
        b.flash.Evaluate(0);
    }
    for (CSprite& c : m_Cards) {
        c.Update(d);
        c.Evaluate(0);
    }
    m_Fire.Update(d);
    m_Fire.Evaluate(0);
    m_Result.Update();
    for (int32_t i = 0; i < 2; i++) {
        m_Counters[i].Update();
        m_Plates[i].Update(d);
        m_Plates[i].Evaluate(0);
    }
    m_Notice.Update(d);
    m_Notice.Evaluate(0);
    if (m_iNoticeKind != 0) {
        // Tested before the delta is taken off, so at one frame a step 40 needs 41 steps to fall
        // below 0. The notice starts after this block, so its first repeat comes 42 frames later
        // and the following ones 41 apart.
        if (m_fNoticeRepeat < 0.0f) {
            SoundMgr_PlayPort(m_iNoticePort, m_iNoticeKind == 1 ? "se/honoo_yori.adx" : "se/Idou.adx", 2,
                              m_iNoticeKind == 1 ? 416 : 278, 512.0f, 0);
            m_fNoticeRepeat = kNoticeRepeat;
        }
        m_fNoticeRepeat -= d;
    }
    for (auto* t : {&m_BannerState, &m_PenaltyState}) {
        t->prev = t->time;
        t->time += d;
    }
    m_Banner.Update(d);
    m_Banner.Evaluate(0);
    // Comparing the time before and after the step catches the one frame that passes the limit,
    // even if the delta jumps over it.
    if (m_BannerState.state == 1 && m_BannerState.prev <= kBannerFrames && m_BannerState.time > kBannerFrames) {
        subparts::PlayOut(&m_Banner);
        m_BannerState.state = 2;
    }
    m_Penalty.Update(d);
    m_Penalty.Evaluate(0);
    if (m_PenaltyState.state == 1 && m_PenaltyState.prev <= kPenaltyDelay && m_PenaltyState.time > kPenaltyDelay) {
        m_Penalty.SetVisible(1);
        // The number was stored by command 20 and appears after the delay; state 0 then makes this
        // a single showing.
        WzMisc::DrawSpriteCell(&m_Penalty, 1, m_iPenaltyNumber);
        subparts::Play(&m_Penalty, 0, -1, 1);
        m_PenaltyState.state = 0;
    }
    m_Blasting.Update(d);
    m_Blasting.Evaluate(0);
    m_Cover.Update(d);
    m_Cover.Evaluate(0);
    // Runs before UpdateNotices so that the bombs judge the fire's new place in the same frame.
    MoveFire(d);
    UpdateNotices();
}

void CPairBakuhaSubMgr::Draw()
{
    if (!m_bActive || !m_bLoaded) {
        return;
    }
    DrawLayer_Select(kLayer);
    for (Bomb& b : m_Bombs) {
        b.sprite.Draw(nullptr);
        b.flash.Draw(nullptr);
    }
    for (int32_t c : {OWN1, OWN2, RIVAL1, RIVAL2, BASE, OWN_DOWN, RIVAL_DOWN, OWN_GAUGE, RIVAL_GAUGE}) {
        m_Cards[c].Draw(nullptr);
    }
    m_Fire.Draw(nullptr);
    m_Result.Draw();
    for (int32_t i = 0; i < 2; i++) {
        m_Counters[i].Draw();
        m_Plates[i].Draw(nullptr);
    }
    m_Notice.Draw(nullptr);
    m_Banner.Draw(nullptr);
    m_Penalty.Draw(nullptr);
    m_Blasting.Draw(nullptr);
    // The cover goes to its own layer and is drawn twice, the second time 512 to the right. This
    // layer is still selected on return.
    DrawLayer_Select(kCoverLayer);
    m_Cover.Draw(nullptr);
    jbMatrix right;
    jbMakeTranslationMatrix(&right, 512.0f, 0.0f, 0.0f);
    m_Cover.Draw(&right);
}

// ---- [sprites]

void CPairBakuhaSubMgr::SetupSprites()
{
    for (const SpriteRow& r : kCardRows) {
        Setup(&m_Cards[r.card], r.anim, r.priority);
        // Relies on the four point cards coming first in the enum.
        if (r.card <= RIVAL2) {
            WzMisc::DrawSpriteCell(&m_Cards[r.card], 5, 0);
        }
    }
    Setup(&m_Fire, "quiz_explosion/PXA/Wz_Quiz_Explotion_Fire", 2986);
    const char* bombs[2] = {"quiz_explosion/PXA/Wz_Quiz_Explosion_MyBomb",
                            "quiz_explosion/PXA/Wz_Quiz_Explosion_RivalMyBomb"};
    CSprite flashPos;
    Setup(&flashPos, "quiz_explosion/PXA/Wz_Quiz_Explosion_DangerFlashPos", 2992);
    // This sprite is never drawn; it is evaluated so that its elements 0 and 1 can give the places
    // of the two flashes. A missing element puts the flash at 0, 0.
    flashPos.Evaluate(0);
    for (int32_t i = 0; i < 2; i++) {
        Setup(&m_Bombs[i].sprite, bombs[i], 2994);
        Setup(&m_Bombs[i].flash, "quiz_explosion/PXA/Wz_Quiz_Explosion_DangerFlash", 2992);
        m_Bombs[i].flash.SetVisible(0);
        const SpriteElementValues* v = flashPos.GetElementValues(i);
        jbMatrix m;
        jbMakeTranslationMatrix(&m, v != nullptr ? v->x : 0.0f, v != nullptr ? v->y : 0.0f, 0.0f);
        m_Bombs[i].flash.SetMatrix(&m);
        m_Bombs[i].state = -1;
    }
    const float counterX[2] = {268.0f, 756.0f};
    const char* plates[2] = {"quiz_explosion/PXA/Wz_Quiz_Explosion_Period_01",
                             "quiz_explosion/PXA/Wz_Quiz_Explosion_Period_02"};
    for (int32_t i = 0; i < 2; i++) {
        m_Counters[i].Init();
        m_Counters[i].Create();
        m_Counters[i].SetPos(counterX[i], 704.0f);
        Setup(&m_Plates[i], plates[i], 4994);
        m_Plates[i].SetClip(0);
        // Puts the plate at the end of clip 0, so it starts in its final look instead of playing
        // in.
        m_Plates[i].SetFrame(float(m_Plates[i].GetClipLength()));
    }
    Setup(&m_Penalty, "quiz_explosion/PXA/Wz_Quiz_Explosion_Penalty", 2982);
    Setup(&m_Blasting, "quiz_explosion/PXA/Wz_Quiz_Explosion_Blasting", 2982);
    m_Result.Setup();
}

// Puts the sprites back to their opening look with the fire in the centre. It doesn't touch m_iP
// or the flags, which Settle has cleared by the time command 1 calls this.
void CPairBakuhaSubMgr::ResetField()
{
    if (m_bLoaded) {
        for (int32_t c = BASE; c <= RIVAL_DOWN; c++) {
            CSprite& s = m_Cards[c];
            s.SetVisible(1);
            s.SetClip(0);
            s.SetFrame(0.0f);
            s.SetAutoHide(0);
            WzMisc::DrawSpriteCellF(&s, 2, 50.0f);
        }
        m_Fire.SetFrame(0.0f);
        m_Fire.SetVisible(1);
        WzMisc::DrawSpriteCell(&m_Fire, 2, 0);
        subparts::Play(&m_Fire, 0, 2, 0);
        m_Fire.SetLoop(0);
        for (int32_t c = OWN1; c <= RIVAL2; c++) {
            CardReset(&m_Cards[c]);
        }
        for (int32_t i = 0; i < 2; i++) {
            m_Counters[i].m_iVisible = 1;
            m_Counters[i].SetAlpha(1.0f);
            m_Plates[i].SetVisible(1);
        }
        m_Result.ShowKind(CDoublesResultDisplay::OPEN);
    }
    for (Bomb& b : m_Bombs) {
        // Without this SetBomb could refuse the appear: it ignores a state the bomb already has
        // and won't break into a blast that is still playing.
        b.state = -1;
        SetBomb(b, 0);
    }
    m_aiCounterValue[0] = m_aiCounterValue[1] = Length();
    for (int32_t i = 0; i < 2 && m_bLoaded; i++) {
        m_Counters[i].SetValue(Length());
    }
}
