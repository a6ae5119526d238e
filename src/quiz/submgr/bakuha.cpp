// bakuha.cpp -- the two-player explosion field: the fire between the bombs, its notices and
// sounds, the bonus cards and their delayed awards
//
// [state]    commands and queries, the per-frame update, the awards
// [display]  the fire's gauge frames, bomb warnings, danger flashes, flame notices and counters
#include "quiz/submgr/bakuha.h"

#include <algorithm>
#include <cmath>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/lamp.h"
#include "displays/ingame/tutorial.h"
#include "game/vsdetaillog.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/submgr/internal/subparts.h"
#include "render/layers/drawlayer.h"
#include "resource/soundmgr.h"

namespace {

constexpr int32_t kLayout = 30;
constexpr int32_t kLayer = 61;
constexpr float kEnd = 3.0f;      // the bombs
// Command 6 stores this when the sum reaches or passes a bomb, so a committed position stays
// inside the range at which Query 2 reports an end.
constexpr float kSettled = 2.99f; // a settled fire stops short of them
constexpr float kDanger = 2.25f;  // within 0.75 of an end
// Counted down by the frame delta, so it is 20 frames at a delta of 1.
constexpr float kAwardDelay = 20.0f;
constexpr int32_t kCardPoints = 5;
constexpr int32_t kExplosionLamp = 19;

// Sprites of row 30.
enum : int32_t {
    kFire = 1,
    kMyGaugeAdd = 5,
    kMyGensyouAdd = 7,
    kRivalGaugeAdd = 9,
    kRivalGensyouAdd = 11,
    kMyBomb = 12,
    kRivalBomb = 13,
    kDangerFlash = 14, // own end, then the rival end
    kInactiveCover = 16,
    kPinchCover = 18, // own, rival
    kChance = 20,
    kPinch = 21,
    kCard = 22, // cards 0-3
};

// Where each card is due (shown position s) and whom it pays.
struct CardRule {
    float at;
    int32_t below; // due at s <= at, else at s >= at
    int32_t side;  // award side: 0 rival, 1 own
};
// Cards 0 and 1 lie on the own half and pay the rival, cards 2 and 3 mirror them and pay the own
// side. At a shown position of -1.5 card 1 is due, but card 0 is not until -2.
constexpr CardRule kCards[4] = {{-2.0f, 1, 0}, {-1.0f, 1, 0}, {1.0f, 0, 1}, {2.0f, 0, 1}};

// Quiz event and detail-log event of an award side.
constexpr int32_t kAwardEvent[2] = {3, 2};
constexpr int32_t kAwardLog[2] = {66, 62};

float Hundredths(float v) { return float(int32_t(v * 100.0f)) / 100.0f; }
// Gauge frame of a position: 0 at the own end, 100 at the rival's.
float GaugeFrame(float v) { return (v / kEnd + 1.0f) * 50.0f; }

} // namespace

CBakuhaSubMgr::CBakuhaSubMgr(PnTask* parent) : CQuizSubMgr(parent)
{
    m_Sprites.Create(kLayout);
    for (int32_t i = 0; i < m_Sprites.m_iCount; i++) {
        m_Sprites.GetSprite(i)->SetNextClip(2);
    }
    for (int32_t bomb : {kMyBomb, kRivalBomb}) {
        subparts::Play(m_Sprites.GetSprite(bomb), 0, 2, 0);
    }
    const float flashX[2] = {264.0f, 752.0f};
    for (int32_t end = 0; end < 2; end++) {
        jbMatrix m;
        jbMakeTranslationMatrix(&m, flashX[end], 660.0f, 0.0f);
        m_Sprites.GetSprite(kDangerFlash + end)->SetMatrix(&m);
    }
    const float counterX[2] = {268.0f, 756.0f};
    CQuizDigitCounter* counters[2] = {&m_OwnCounter, &m_RivalCounter};
    for (int32_t i = 0; i < 2; i++) {
        counters[i]->Init();
        counters[i]->Create();
        counters[i]->SetPos(counterX[i], 704.0f);
    }
    // Comes after m_Sprites.Create because it works on the card sprites.
    ReturnCards();
}

CBakuhaSubMgr::~CBakuhaSubMgr()
{
    m_Sprites.Release();
    m_OwnCounter.Release();
    m_RivalCounter.Release();
}

CQuizSubMgr* CBakuhaSubMgr::Create(PnTask* parent, int32_t) { return new CBakuhaSubMgr(parent); }

// ---- [state]

int32_t CBakuhaSubMgr::Command(int32_t code, int32_t a, int32_t b)
{
    switch (code) {
    // Positions arrive as hundredths: a = 150 moves the fire by 1.5. No limit is applied here;
    // that happens when command 6 settles the move.
    case 2: m_fCommitted += float(a) / 100.0f; return 0;
    // Clears the explosion mark directly, without EndExplosion, so this command does not return
    // the cards; command 4 does.
    case 3:
        m_fCommitted = 0.0f;
        m_fShown = 0.0f;
        m_iExploding = -1;
        return 0;
    case 4: ReturnCards(); return 0;
    // Both values replace the previous ones instead of adding to them. The target part is eased in
    // through m_fAnimated by Phase1Pre, while the immediate part takes effect at once.
    case 5:
        m_fTarget = float(a) / 100.0f;
        m_fImmediate = float(b) / 100.0f;
        return 0;
    case 6:
        // Adds the full target, not m_fAnimated, so settling in mid-animation loses nothing: 2.5 +
        // 0.2 + 0.5 gives 3.2, which is then held at 2.99.
        m_fCommitted += m_fImmediate + m_fTarget;
        // m_fPrevImmediate is cleared too. Otherwise the drop of m_fImmediate to 0 would look like
        // a movement in the next update and set off a flame sound and notice.
        m_fImmediate = m_fAnimated = m_fTarget = m_fPrevImmediate = 0.0f;
        if (m_fCommitted >= kEnd) {
            m_fCommitted = kSettled;
        } else if (m_fCommitted <= -kEnd) {
            m_fCommitted = -kSettled;
        }
        m_Sprites.GetSprite(kInactiveCover)->SetVisible(0);
        m_Sprites.GetSprite(kInactiveCover + 1)->SetVisible(0);
        return 0;
    case 9: Explode(a); return 0;
    case 10: EndExplosion(); return 0;
    // Sets just the speed; Phase1Pre applies it and stops at 0 or 1. A full fade takes 10 frames
    // at a delta of 1.
    case 11: m_fAlphaSpeed = -0.1f; return 0;
    case 12: m_fAlphaSpeed = 0.1f; return 0;
    case 13: TakeCard(a); return 0;
    // Accepted without effect, so the caller gets 0 and not the -1 of an unknown code.
    case 14: return 0;
    default: return -1;
    }
}

int32_t CBakuhaSubMgr::Query(int32_t code, int32_t a, int32_t)
{
    const float x = Drawn();
    switch (code) {
    case 2: return x >= kEnd || x <= -kEnd ? 1 : 0;
    // Tells which half the fire is in: 1 towards the rival, 2 towards the own bomb, -1 exactly in
    // the middle.
    case 3:
        if (x > 0.0f) {
            return 1;
        }
        return x < 0.0f ? 2 : -1;
    case 4: return a == 0 || a == 1 ? m_aDanger[a] : 0;
    // Reports whether the card is still on the field and its threshold has been reached. It uses
    // m_fShown, the cut position of the last update, and changes nothing; the card is removed by
    // command 13.
    case 5: {
        if (!subparts::IsSeat(a) || !m_aBonus[a]) {
            return 0;
        }
        const CardRule& r = kCards[a];
        return (r.below ? m_fShown <= r.at : m_fShown >= r.at) ? 1 : 0;
    }
    default: return -1;
    }
}

void CBakuhaSubMgr::ReturnCards()
{
    for (int32_t c = 0; c < 4; c++) {
        // A card still on the field is skipped, so calling this repeatedly does not restart its
        // animation.
        if (m_aBonus[c]) {
            continue;
        }
        m_aBonus[c] = 1;
        CSprite* s = m_Sprites.GetSprite(kCard + c);
        s->SetVisible(1);
        s->SetFrame(0.0f);
        WzMisc::DrawSpriteCell(s, 2, 0);
        WzMisc::DrawSpriteCell(s, 4, 0);
        subparts::Play(s, 0, 2, 0);
    }
}

void CBakuhaSubMgr::Explode(int32_t bomb)
{
    // The running sounds must stop before the explosion's own sound starts, or it would be
    // silenced with them. Voices keep playing in the tutorial.
    SoundMgr_StopAllSe();
    if (!Tutorial_IsRunning()) {
        SoundMgr_StopAllVoice();
    }
    subparts::PlaySe("se/Bomb01.adx", 212);
    Lamp_SetPattern(kExplosionLamp);
    // Ends a previous explosion first, while m_iExploding still names its bomb. That bomb goes
    // back to its idle clip and the cards return before the new bomb is marked.
    EndExplosion();
    if (bomb == 0 || bomb == 1) {
        subparts::PlayOnce(m_Sprites.GetSprite(kMyBomb + bomb), 4, -1);
        m_iExploding = bomb;
    }
}

void CBakuhaSubMgr::EndExplosion()
{
    if (m_iExploding != -1) {
        CSprite* bomb = m_Sprites.GetSprite(kMyBomb + m_iExploding);
        // 12 + 1 - 0 is the rival bomb and 12 + 1 - 1 the own one. The bomb that went off takes
        // over the other's frame, so both idle in step again.
        const CSprite* other = m_Sprites.GetSprite(kMyBomb + 1 - m_iExploding);
        subparts::Play(bomb, 2, -1, 0);
        bomb->SetFrame(other->GetFrame());
        ReturnCards();
    }
    m_iExploding = -1;
}

void CBakuhaSubMgr::TakeCard(int32_t card)
{
    // The flag makes a second take of the same card do nothing until ReturnCards puts it back, so
    // it cannot be awarded twice.
    if (!subparts::IsSeat(card) || !m_aBonus[card]) {
        return;
    }
    DebugLog("GetBonus: %d", card);
    m_aBonus[card] = 0;
    subparts::Play(m_Sprites.GetSprite(kCard + card), 3, -1, 1);
    subparts::PlaySe("se/Flag.adx", 251);
    // In the tutorial the card still disappears with its animation and sound, but no points are
    // queued.
    if (Tutorial_IsRunning()) {
        return;
    }
    const int32_t side = kCards[card].side;
    for (Award& w : m_aAwards) {
        if (!w.active) {
            w = {1, kAwardDelay, side, kCardPoints};
            return;
        }
    }
    // Every slot is busy: paid at once rather than lost.
    QuizMgr_Event(kAwardEvent[side], kCardPoints, 0, 1);
}

void CBakuhaSubMgr::PayAwards(float dt)
{
    for (Award& w : m_aAwards) {
        if (!w.active) {
            continue;
        }
        w.delay -= dt;
        if (w.delay <= 0.0f) {
            // The slot is freed before the event is sent, so the award is paid once even if
            // handling the event leads back here.
            w.active = 0;
            QuizMgr_Event(kAwardEvent[w.side], w.points, 0, 1);
            VsDetailLog_AddEvent(kAwardLog[w.side], 0);
        }
    }
}

void CBakuhaSubMgr::Phase1Pre()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_fTime += dt;
    m_fAlpha = std::clamp(m_fAlpha + m_fAlphaSpeed * dt, 0.0f, 1.0f);
    for (int32_t i = 0; i < m_Sprites.m_iCount; i++) {
        m_Sprites.GetSprite(i)->SetAlpha(m_fAlpha);
    }
    m_OwnCounter.SetAlpha(m_fAlpha);
    m_RivalCounter.SetAlpha(m_fAlpha);
    // Covers a twelfth of the remaining gap per frame: a gap of 1.2 moves by 0.1, the next by a
    // little less. As such steps would never quite arrive, the value jumps to the target once a
    // step is 0.002 or smaller.
    const float step = dt * std::fabs(m_fTarget - m_fAnimated) / 12.0f;
    if (step > 0.002f) {
        m_fAnimated += m_fTarget > m_fAnimated ? step : -step;
    } else {
        m_fAnimated = m_fTarget;
    }
    PayAwards(dt);
    // The animation advances first, because ShowFrames saves the advanced frames and puts them
    // back. Evaluate has to follow ShowPosition so that the clips and frames chosen there take
    // effect in this update.
    m_Sprites.UpdateScaled(1.0f);
    ShowPosition(Drawn(), m_fCommitted + m_fImmediate + m_fTarget);
    m_Sprites.Evaluate();
    m_OwnCounter.Update();
    m_RivalCounter.Update();
    // Must stay last: the sounds and notices in ShowPosition detect movement by comparing
    // m_fImmediate with the value of the update before.
    m_fPrevImmediate = m_fImmediate;
}

void CBakuhaSubMgr::Draw()
{
    if (m_iSkipFirstDraw) {
        m_iSkipFirstDraw = 0;
        return;
    }
    DrawLayer_Select(kLayer);
    m_Sprites.Draw();
    m_OwnCounter.Draw();
    m_RivalCounter.Draw();
}

// ---- [display]

void CBakuhaSubMgr::ShowPosition(float drawn, float target)
{
    const float x = Hundredths(drawn);
    const float y = Hundredths(target);
    // Stored before the helpers run, since the danger flashes and counters below, and the card
    // query later, all read it.
    m_fShown = x;
    ShowFrames(x, y);
    // During an explosion the clips are left alone, or the exploding bomb's animation would be
    // replaced in the next update.
    if (m_iExploding == -1) {
        // The bomb the fire runs towards warns.
        m_Sprites.GetSprite(kMyBomb)->SetClip(x < 0.0f ? 3 : 2);
        m_Sprites.GetSprite(kRivalBomb)->SetClip(x > 0.0f ? 3 : 2);
    }
    ShowDanger();
    PlayFlameSounds();
    ShowFlameNotices();
    // Each counter shows the distance from its own bomb in hundredths. At -1.25 the own side reads
    // 175 and the rival 425; the clamp covers positions beyond a bomb.
    const int32_t w = int32_t(m_fShown * 100.0f);
    m_OwnCounter.SetValue(std::clamp(300 + w, 0, 600));
    m_RivalCounter.SetValue(std::clamp(300 - w, 0, 600));
}

void CBakuhaSubMgr::ShowFrames(float x, float y)
{
    CSprite* fire = m_Sprites.GetSprite(kFire);
    CSprite* adds[4] = {m_Sprites.GetSprite(kMyGaugeAdd), m_Sprites.GetSprite(kMyGensyouAdd),
                        m_Sprites.GetSprite(kRivalGaugeAdd), m_Sprites.GetSprite(kRivalGensyouAdd)};
    // These sprites are used twice per update: first posed by position in one clip, then left
    // running in another. Their animation frames are saved here because the position frames
    // overwrite them.
    const float fireFrame = fire->GetFrame();
    const float myFrame = adds[0]->GetFrame();
    const float rivalFrame = adds[2]->GetFrame();
    fire->SetClip(3);
    for (CSprite* s : adds) {
        s->SetClip(2);
    }
    const float px = GaugeFrame(x);
    const float py = GaugeFrame(y);
    // Sprites 1-7 count from the own end, 8-11 from the rival's. At x = 1.5 the first group gets
    // frame 75 and the second 25.
    for (int32_t i = 1; i <= 11; i++) {
        m_Sprites.GetSprite(i)->SetFrame(i <= 7 ? px : 100.0f - px);
    }
    // The part still to come shows in the gauge of the side it comes from.
    adds[0]->SetDrawEnable(!(px > py) || y >= 0.0f);
    adds[2]->SetDrawEnable(!(px < py) || y <= 0.0f);
    // When the fire is heading for the own bomb, sprites 4 and 5 show the final position while the
    // others keep the current one. With x = 1.5 and y = 0.75 they get 62.5 against 75. The other
    // direction does the same with 8 and 9, mirrored.
    if (px > py) {
        m_Sprites.GetSprite(4)->SetFrame(py);
        adds[0]->SetFrame(py);
    } else if (px < py) {
        m_Sprites.GetSprite(8)->SetFrame(100.0f - py);
        adds[2]->SetFrame(100.0f - py);
    }
    // Has to happen between the two clip settings: the lines below replace both clip and frame,
    // and the position pose would never be evaluated.
    fire->Evaluate(0);
    for (CSprite* s : adds) {
        s->Evaluate(0);
    }
    fire->SetDrawEnable(m_iExploding == -1);
    fire->SetClip(m_fImmediate < 0.0f ? 5 : m_fImmediate > 0.0f ? 6 : 2);
    for (CSprite* s : adds) {
        s->SetClip(3);
    }
    // Resumes the running animations where they were. Each second sprite takes the frame of its
    // side's gauge, which keeps the pair in step.
    fire->SetFrame(fireFrame);
    adds[0]->SetFrame(myFrame);
    adds[1]->SetFrame(myFrame);
    adds[2]->SetFrame(rivalFrame);
    adds[3]->SetFrame(rivalFrame);
}

void CBakuhaSubMgr::ShowDanger()
{
    const int32_t on[2] = {m_iExploding == -1 && m_fShown <= -kDanger, m_iExploding == -1 && m_fShown >= kDanger};
    for (int32_t end = 0; end < 2; end++) {
        // The flashes are started and stopped on a change alone; replaying them in every update
        // would hold them at their first frame. An explosion turns both off.
        if (on[end] == m_aDanger[end]) {
            continue;
        }
        m_aDanger[end] = on[end];
        CSprite* flash = m_Sprites.GetSprite(kDangerFlash + end);
        if (on[end]) {
            subparts::PlayIn(flash);
        } else {
            subparts::PlayOut(flash);
        }
    }
}

void CBakuhaSubMgr::PlayFlameSounds()
{
    const float v = m_fTime * 9.0f;
    // Movement is looked at just when this time is reached, so a push that starts and ends between
    // two ticks makes no sound here.
    if (!(v > m_fNextSound)) {
        return;
    }
    if (m_iExploding == -1) {
        if (m_fImmediate > m_fPrevImmediate) {
            subparts::PlaySe("se/Idou.adx", 278);
        } else if (m_fImmediate < m_fPrevImmediate) {
            subparts::PlaySe("se/honoo_yori.adx", 416);
            Lamp_SetEvent(0, 0.2f);
        }
    }
    // At most every 40 frames, on a 40-frame grid.
    m_fNextSound = v + 450.0f - float(int32_t(v) % 360);
}

void CBakuhaSubMgr::ShowFlameNotices()
{
    // Flag 0: the fire pushes towards the rival (chance); flag 1: towards the own bomb (pinch).
    struct Notice {
        int32_t sprite, cover;
        const char* stop;
        int32_t column;
    };
    // The covers are crossed: a chance for the own side lights the rival's pinch cover, a pinch
    // lights the own one.
    static const Notice kNotices[2] = {{kChance, kPinchCover + 1, "se/Idou_Stop.adx", 279},
                                       {kPinch, kPinchCover, "se/honoo_tomari.adx", 415}};
    const int32_t on[2] = {m_iExploding == -1 && m_fImmediate > m_fPrevImmediate,
                           m_iExploding == -1 && m_fImmediate < m_fPrevImmediate};
    const bool tutorial = Tutorial_IsRunning() != 0;
    for (int32_t f = 0; f < 2; f++) {
        if (on[f] == m_aFlame[f]) {
            continue;
        }
        m_aFlame[f] = on[f];
        const Notice& n = kNotices[f];
        CSprite* notice = m_Sprites.GetSprite(n.sprite);
        CSprite* cover = m_Sprites.GetSprite(n.cover);
        if (on[f]) {
            subparts::PlayIn(notice);
            // In the tutorial the notice still plays, but the covers are neither shown nor hidden
            // from here.
            if (!tutorial) {
                cover->SetVisible(1);
                cover->SetFrame(0.0f);
            }
        } else {
            subparts::PlayOut(notice);
            if (!tutorial) {
                cover->SetVisible(0);
            }
            // An explosion also ends the movement flags, and then the stop sound is left out so
            // that it does not play over the blast.
            if (m_iExploding == -1) {
                subparts::PlaySe(n.stop, n.column);
            }
        }
    }
}
