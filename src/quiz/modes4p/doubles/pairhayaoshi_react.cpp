// pairhayaoshi_react.cpp -- the doubles buzzer quiz's buzz announcements, the seats' reactions by
// kind, and the reset of all reactions with every seat's resting reaction
#include "app/misc/numeric.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "quiz/data/quizmgr.h"
#include "quiz/modes4p/doubles/pairhayaoshi.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/screen/quizeffect.h"
#include "quiz/screen/scrdsp.h"
#include "render/sprites/screenfade.h"
#include "screens/widgets/charatouch.h"

namespace {

constexpr int32_t kSlotChara = 70, kSlotSet = 74, kSlotBuzz = 93, kSlotQueue = 97;
using Modes4P::kActStart, Modes4P::kActStop, Modes4P::kActData, Modes4P::kActPause, Modes4P::kActResume;
constexpr float kBuzzFrames = 90.0f;
constexpr int32_t kBuzzCode = 0x600000, kBuzzCodeOwn = 0x700000, kShownBefore = 0x100000, kBitOrder = 0x10000;
const int32_t kStyleCodes[3] = {2300, 2200, 2100};
constexpr int32_t kKindBuzz = 6;
constexpr int32_t kKindResultSound = 22;

const HayaoshiReactionRow kReactions[] = {
    {0, HAYA_PICK_FIXED, {1100}},
    {1, HAYA_PICK_FIXED, {1110}},
    {2, HAYA_PICK_FIXED, {1600}},
    {3, HAYA_PICK_FIXED, {7000}},
    {4, HAYA_PICK_FIXED, {8000}},
    {5, HAYA_PICK_SIDE, {6821}},
    {6, HAYA_PICK_STYLE, {2301, 2201, 2101, 2301, 2201, 2101}},
    {7, HAYA_PICK_RANDOM, {3100, 3110, 3120, 3100, 3110, 3120}},
    {8, HAYA_PICK_RANDOM, {3200, 3210, 3220, 3200, 3210, 3220}},
    {9, HAYA_PICK_STYLE, {4600, 4400, 4500, 4600, 4400, 4500}},
    {10, HAYA_PICK_FIXED, {4200}},
    {11, HAYA_PICK_FIXED, {7100}},
    {12, HAYA_PICK_FIXED, {7110}},
    {13, HAYA_PICK_FIXED, {7120}},
    {14, HAYA_PICK_STYLE, {5300, 5100, 5200, 5600, 5400, 5500}},
    {15, HAYA_PICK_FIXED, {8100}},
    {16, HAYA_PICK_FIXED, {8110}},
    {17, HAYA_PICK_FIXED, {8120}},
    {18, HAYA_PICK_STYLE, {6300, 6100, 6200, 6600, 6400, 6500}},
    {19, HAYA_PICK_FIXED, {6700}},
    {20, HAYA_PICK_FIXED, {7100}},
    {21, HAYA_PICK_FIXED, {8100}},
    {22, HAYA_PICK_FIXED, {8400}},
    {23, HAYA_PICK_FIXED, {3700}},
    {24, HAYA_PICK_FIXED, {3720}},
    {26, HAYA_PICK_SIDE, {6811}},
};

using Modes4P::Request;

} // namespace

void CQuizPairHayaoshi::ShowBuzzIn(int32_t member)
{
    const CQuizPairHayaoshiMember* m = PMember(member);
    if (m == nullptr || m_iBuzzShown < 0 || m_iBuzzShown > 3) {
        return;
    }
    const int32_t p = m->m_iPos;
    const int32_t bit = kBitOrder << m_iBuzzShown;
    const int32_t style = WzMisc::Clamp(m->m_iReaction, 0, 2);
    if (m_bBuzzCutIn) {
        if (m_bChallengeClose) {
            m_bChallengeClose = 0;
            GameMgr2_NotifyFirstBuzz();
        }
        m_fBuzzTimer = kBuzzFrames;
        m_bBuzzTimer = 1;
        SetTouchEnable(p, 1);
        RequestReaction(kSlotQueue + p, kActStop, 0);
        Request(kSlotSet, kActPause);
        Request(kSlotBuzz + p, kActPause);
        Request(kSlotChara + p, kActStart);
        Request(kSlotBuzz + p, kActData, (m_bOwnBuzzShown ? kBuzzCodeOwn : kBuzzCode) + kStyleCodes[style] + bit);
        if (style == HAYA4P_STYLE_CONFIDENT) {
            OpenConfidentMark(p);
        }
    } else {
        Request(kSlotChara + p, kActData, (m_bOwnBuzzShown ? kShownBefore : 0) + 2200 + bit);
    }
    m_iBuzzShown++;
    if (p == 0) {
        m_bOwnBuzzShown = 1;
    }
}

void CQuizPairHayaoshi::RequestSeatReaction(int32_t member, int32_t kind)
{
    const CQuizPairHayaoshiMember* m = PMember(member);
    if (m == nullptr || m->m_iAbsent) {
        return;
    }
    if (m_bBuzzTimer && kind != kKindBuzz) {
        return; // only the buzz itself interrupts a running buzz effect
    }
    const int32_t code = Hayaoshi_ReactionCode(kReactions, int32_t(sizeof kReactions / sizeof kReactions[0]), kind,
                                               m->m_iReaction, m->m_iPos);
    if (code == 0) {
        return;
    }
    if (kind == kKindResultSound) {
        RequestJudgeSound(0);
    }
    if (m_bBuzzTimer) {
        Request(kSlotBuzz + m->m_iPos, kActData, code + kBuzzCode);
        return;
    }
    Request(kSlotChara + m->m_iPos, kActData, code);
}

void CQuizPairHayaoshi::ResetSeatDisplays(int32_t buzzEnd, int32_t inKill)
{
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotBuzz + p, kActStop);
        RequestReaction(kSlotQueue + p, kActStop, 0);
    }
    Request(kSlotSet, kActResume);
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotChara + p, kActResume);
        SetTouchEnable(p, 0);
    }
    m_bOwnBuzzShown = 1;
    m_bBuzzTimer = 0;
    m_iBuzzShown = 0;
    if (ScreenFade_IsSwitching()) {
        return;
    }
    const bool survival = Game_IsBattleSurvival() != 0;
    const int32_t lose = survival ? 23 : 4;
    const int32_t state = GetState();
    for (int32_t member = 0; member < QUIZ4P_SEATS; member++) {
        const CQuizPairHayaoshiMember* m = PMember(member);
        if (m == nullptr) {
            continue;
        }
        SetTouchEnable(m->m_iPos, 0);
        if (buzzEnd) {
            continue;
        }
        const int32_t j = m->m_iParam;
        int32_t kind = 0;
        if (survival && m->m_iDropped) {
            kind = 24;
        } else if (m->m_iSitsOut && state != PAIRHAYA_CLOSE && state != PAIRHAYA_JUDGE && !inKill) {
            kind = 5;
        } else if (QuizMgr_SubQuery(15, m->m_iPos, 0) != 0) {
            kind = lose;
        } else if (m->m_iSelf && j == HAYA4P_RESULT_WRONG) {
            kind = 4;
        } else if (j == HAYA4P_RESULT_LATE || j == HAYA4P_RESULT_BEYOND) {
            kind = !m->m_iSitsOut ? lose : m->m_iPhase == HAYA4P_PHASE_ANSWERING ? 7 : 0;
        } else {
            kind = m->m_iPhase == HAYA4P_PHASE_ANSWERING ? 7 : j == HAYA4P_RESULT_NO_PRESS ? lose : 0;
        }
        RequestSeatReaction(member, kind);
        if (survival && !inKill && (j == HAYA4P_RESULT_LATE || j == HAYA4P_RESULT_BEYOND)) {
            QuizEffectMgr_Start(m->m_iPos, 5, GameMgr2_GetQuizPoint());
        }
    }
}
