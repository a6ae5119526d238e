// pressure.cpp -- the pressure quiz's prize cards and their sound sequences
#include "quiz/submgr/pressure.h"

#include <algorithm>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/ingame/tutorial.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/submgr/internal/subparts.h"
#include "render/layers/drawlayer.h"

namespace {

// Keeps a prize card for each of the four seats and plays the sounds that go with it. Command 51
// only notes a seat's result; command 53 compares the notes with the cards held and wins, keeps or
// drops each card. Settle also arms one delayed sound sequence, shared by all seats, which
// UpdatePost counts down. Points from command 52 are shown on the same sprite as the card.
constexpr int32_t kLayout = 61;
constexpr int32_t kLayer = 61;
constexpr int32_t kLeagues = 6;
// Items of a position's group.
constexpr int32_t kCard = 0, kGain = 1, kCarrier = 2, kGuide = 3;
// Sound columns (row 2).
constexpr int32_t kPenalty = 109, kFirstCard = 110, kCardSound = 111, kCardFall = 112, kPrize = 113, kGenreGood = 265,
                  kGenreUp = 266;
constexpr float kWonDelay = 90.0f, kKeptDelay = 30.0f, kGenreDelay = 90.0f;
constexpr float kSeatTimer = 300.0f;

// Poses the two digits of a number, then plays the clip from the frame of the last pose.
void PoseDigitsAndPlay(CSprite* s, int32_t unitsClip, int32_t value, int32_t playClip)
{
    // Units go in the given clip and tens in the next: 15 with clip 12 poses cell 5 in clip 12 and
    // cell 1 in clip 13. There is room for two digits only.
    WzMisc::DrawSpriteCell(s, unitsClip, value % 10);
    WzMisc::DrawSpriteCell(s, unitsClip + 1, value / 10);
    s->SetClip(playClip);
    s->SetFrame(float(value / 10));
    s->SetNextClip(2);
}

} // namespace

CPressureSubMgr::CPressureSubMgr(PnTask* parent) : CQuizSubMgr(parent)
{
    for (int32_t p = 0; p < 4; p++) {
        CSpriteGroup& g = m_Groups[p];
        g.Create(kLayout);
        CSprite* carrier = g.GetSprite(kCarrier);
        carrier->SetVisible(1);
        carrier->Evaluate(0);
        // Element p of the carrier marks the place of seat p; without values the card and the gain
        // go to the origin.
        const SpriteElementValues* e = carrier->GetElementValues(p);
        jbMatrix m;
        jbMakeTranslationMatrix(&m, e != nullptr ? e->x : 0.0f, e != nullptr ? e->y : 0.0f, 0.0f);
        g.GetSprite(kCard)->SetMatrix(&m);
        g.GetSprite(kGain)->SetMatrix(&m);
    }
    // The guide belongs to the whole screen, so only the first group shows one. The choice is made
    // once, at construction.
    if (!Tutorial_IsRunning()) {
        CSprite* guide = m_Groups[0].GetSprite(kGuide);
        guide->SetVisible(1);
        WzMisc::DrawSpriteCell(guide, 3, 5);
        WzMisc::DrawSpriteCell(guide, 4, 1);
        WzMisc::DrawSpriteCell(guide, 5, 0);
        WzMisc::DrawSpriteCell(guide, 6, 1);
        WzMisc::DrawSpriteCell(guide, 7, QuizMgr_GetParam(12, 0));
        subparts::Play(guide, 0, 2, 0);
    }
}

CPressureSubMgr::~CPressureSubMgr()
{
    for (CSpriteGroup& g : m_Groups) {
        g.Release();
    }
}

CQuizSubMgr* CPressureSubMgr::Create(PnTask* parent, int32_t) { return new CPressureSubMgr(parent); }

int32_t CPressureSubMgr::Command(int32_t code, int32_t a, int32_t b)
{
    switch (code) {
    case 51:
        if (subparts::IsSeat(a)) {
            // Result 0 is a right answer and earns a card; any other value means no card. The note
            // stays until the next report for the seat, so a settlement without a new one uses it
            // again.
            m_aPending[a] = b == 0 ? 1 : 0;
        }
        break;
    case 52: ShowPoints(a, b); break;
    case 53: Settle(); break;
    default: break;
    }
    return -1;
}

int32_t CPressureSubMgr::Query(int32_t code, int32_t a, int32_t)
{
    switch (code) {
    case 19: return subparts::IsSeat(a) ? m_aCards[a] : 0;
    case 20: return m_iChanged ? 1 : 0;
    case 21: return SuccessCount();
    default: return -1;
    }
}

int32_t CPressureSubMgr::SuccessCount()
{
    if (Tutorial_IsRunning()) {
        return 2;
    }
    const GameParam* p = g_pGameParam;
    int32_t league = Game_GetGameLeague();
    if (league < 0 || league >= kLeagues) {
        DebugLog("This value is out of range!! %d, %d, %d", league, 0, kLeagues - 1);
        league = 0;
    }
    // Without parameters the 0 is raised to 2. The result is always 2 or 3: a table value of 1
    // gives 2, and 4 gives 3.
    return std::clamp(p != nullptr ? p->Pressure_Success_Tbl[league] : 0, 2, 3);
}

void CPressureSubMgr::ShowPoints(int32_t pos, int32_t points)
{
    if (!subparts::IsSeat(pos)) {
        return;
    }
    CSprite* s = m_Groups[pos].GetSprite(kCard);
    // Zero points count as a prize. Only a penalty also starts the seat's timer.
    if (points < 0) {
        subparts::PlaySe("se/454_penalty.adx", kPenalty);
        CharaTouch_SetSeatTimer(pos, 1, kSeatTimer);
        PoseDigitsAndPlay(s, 12, -points, 9);
    } else {
        subparts::PlaySe("se/458_prize.adx", kPrize);
        PoseDigitsAndPlay(s, 10, points, 8);
    }
}

void CPressureSubMgr::Settle()
{
    m_iChanged = 0;
    // Taken before the loop changes any card, so seats winning their first cards in the same
    // settlement all get the same entrance.
    const bool anyCard = std::any_of(m_aCards, m_aCards + 4, [](int32_t c) { return c > 0; });
    for (int32_t p = 0; p < 4; p++) {
        CSprite* s = m_Groups[p].GetSprite(kCard);
        if (m_aCards[p] == m_aPending[p]) {
            // No card before and none now: nothing to show, and the change flag is left alone.
            if (m_aCards[p] <= 0) {
                continue;
            }
            // Kept again: its level rises, with the genre-up sounds to follow.
            m_iChanged = 1;
            subparts::PlaySe("se/456_prize_card.adx", kCardSound);
            s->SetVisible(1);
            // Posed before the level is raised, so the first keep shows cell 0 and the second cell
            // 1.
            WzMisc::DrawSpriteCell(s, 6, m_aLevel[p]);
            WzMisc::DrawSpriteCell(s, 5, 2);
            subparts::Play(s, 4, 2, 0);
            // A later seat in this loop overwrites the state and delay: if seat 1 keeps and seat 3
            // wins, only the won card's sequence follows.
            m_iSoundState = 2;
            m_fSoundTimer = kKeptDelay;
            m_aLevel[p]++;
            continue;
        }
        m_iChanged = 1;
        m_aCards[p] = m_aPending[p];
        if (m_aPending[p] < 1) {
            subparts::PlaySe("se/457_prize_card_fall.adx", kCardFall);
            // The next card won by this seat starts from level 0 again.
            m_aLevel[p] = 0;
            subparts::PlayOut(s);
        } else {
            subparts::PlaySe("se/455_prize_card_1st.adx", kFirstCard);
            m_iSoundState = 1;
            m_fSoundTimer = kWonDelay;
            s->SetVisible(1);
            // The count is 2 or 3, which selects cell 0 or 1.
            WzMisc::DrawSpriteCell(s, 7, Query(21, 0, 0) - 2);
            WzMisc::DrawSpriteCell(s, 5, anyCard ? 1 : 0);
            subparts::Play(s, anyCard ? 3 : 0, 2, 0);
        }
    }
}

void CPressureSubMgr::PlaySequence()
{
    // A finished sequence may keep its state; the timer at 0 is what stops it from sounding again.
    if (m_iSoundState == 0 || m_fSoundTimer <= 0.0f) {
        return;
    }
    m_fSoundTimer -= FrameTimer_GetFrameDelta();
    if (m_fSoundTimer > 0.0f) {
        return;
    }
    m_fSoundTimer = 0.0f;
    switch (m_iSoundState) {
    case 1: subparts::PlaySe("se/456_prize_card.adx", kCardSound); break;
    case 2:
        subparts::PlaySe("se/Genre_Good.adx", kGenreGood);
        // A kept card has a second sound, so the timer is armed again: 30 frames to the first and
        // 90 more to the next.
        m_iSoundState = 3;
        m_fSoundTimer = kGenreDelay;
        break;
    default: subparts::PlaySe("se/Genre_Up.adx", kGenreUp); break;
    }
}

void CPressureSubMgr::UpdatePost()
{
    PlaySequence();
    for (CSpriteGroup& g : m_Groups) {
        g.UpdateScaled(1.0f);
    }
}

void CPressureSubMgr::Draw()
{
    DrawLayer_Select(kLayer);
    for (CSpriteGroup& g : m_Groups) {
        g.Evaluate();
        g.Draw();
    }
}
