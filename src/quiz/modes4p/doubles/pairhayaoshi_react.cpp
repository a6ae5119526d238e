// pairhayaoshi_react.cpp -- the doubles buzzer quiz's buzz announcements, the seats' reactions by
// kind, and the reset of all reactions with every seat's resting reaction
#include <iterator>

#include "app/misc/numeric.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "quiz/modes4p/doubles/pairhayaoshi.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"

namespace {

// kSlotChara, kSlotBuzz and kSlotQueue are the first of four slots, one per display position:
// position 2 uses 72, 95 and 99. kSlotSet is a single slot shared by all.
constexpr int32_t kSlotChara = 70, kSlotSet = 74, kSlotBuzz = 93, kSlotQueue = 97;
using Modes4P::kActStart, Modes4P::kActStop, Modes4P::kActData, Modes4P::kActPause, Modes4P::kActResume;
constexpr float kBuzzFrames = 90.0f;
// An announcement code is a sum of separate parts: a base, a style code and one order bit. The
// bits for announcements 0 to 3 run from 0x10000 to 0x80000, just below kShownBefore, and
// kBuzzCodeOwn equals kBuzzCode + kShownBefore.
constexpr int32_t kBuzzCode = 0x600000, kBuzzCodeOwn = 0x700000, kShownBefore = 0x100000, kBitOrder = 0x10000;
const int32_t kStyleCodes[3] = {2300, 2200, 2100};
constexpr int32_t kKindBuzz = 6;
constexpr int32_t kKindResultSound = 22;

// The reaction of each kind of this quiz in the buzzer quizzes' table: the four-player kinds
// shifted past the doubles' own (5, 9, 10 and 26); 25 shows nothing.
constexpr int32_t kNone = HAYA_REACT_NONE;
// Indexed by the kind passed to RequestSeatReaction. Kind 6 maps to reaction 5, 11 to 9 and 24 to
// 22, so a new entry in the middle would shift every later kind.
const int32_t kReactionOfKind[] = {0,
                                   1,
                                   2,
                                   3,
                                   4,
                                   HAYA_REACT_PAIR_WAIT,
                                   5,
                                   6,
                                   7,
                                   HAYA_REACT_PAIR_RIGHT,
                                   HAYA_REACT_PAIR_PRESS,
                                   9,
                                   10,
                                   11,
                                   12,
                                   13,
                                   14,
                                   15,
                                   16,
                                   17,
                                   18,
                                   19,
                                   20,
                                   21,
                                   22,
                                   kNone,
                                   HAYA_REACT_PAIR_WAIT2};
static_assert(std::size(kReactionOfKind) == 27, "kinds 0-26");

using Modes4P::Request;

} // namespace

void CQuizPairHayaoshi::ShowBuzzIn(int32_t member)
{
    const CQuizPairHayaoshiMember* m = PMember(member);
    // A fifth announcement would shift its order bit onto kShownBefore, so counts outside 0 to 3
    // are turned away.
    if (m == nullptr || m_iBuzzShown < 0 || m_iBuzzShown > 3) {
        return;
    }
    const int32_t p = m->m_iPos;
    const int32_t bit = kBitOrder << m_iBuzzShown;
    // The clamp keeps the style inside the three entries of kStyleCodes.
    const int32_t style = WzMisc::Clamp(m->m_iReaction, 0, 2);
    if (m_bBuzzCutIn) {
        // The flag is cleared as it is used, so the notice goes out once, with the first cut-in
        // after it was set.
        if (m_bChallengeClose) {
            m_bChallengeClose = 0;
            GameMgr2_NotifyFirstBuzz();
        }
        // While m_bBuzzTimer is set, RequestSeatReaction drops every kind but the buzz.
        // ResetSeatDisplays clears it.
        m_fBuzzTimer = kBuzzFrames;
        m_bBuzzTimer = 1;
        SetTouchEnable(p, 1);
        RequestReaction(kSlotQueue + p, kActStop, 0);
        Request(kSlotSet, kActPause);
        Request(kSlotBuzz + p, kActPause);
        Request(kSlotChara + p, kActStart);
        // Example for the second announcement, confident or not: the order bit is 0x20000, added
        // to the base and the style's code.
        Request(kSlotBuzz + p, kActData, (m_bOwnBuzzShown ? kBuzzCodeOwn : kBuzzCode) + kStyleCodes[style] + bit);
        if (style == HAYA4P_STYLE_CONFIDENT) {
            OpenConfidentMark(p);
        }
    } else {
        // Without the cut-in the code is 2200 for every style, and it goes straight to the
        // character slot with no timer or pause.
        Request(kSlotChara + p, kActData, (m_bOwnBuzzShown ? kShownBefore : 0) + 2200 + bit);
    }
    m_iBuzzShown++;
    // Set after the code was built, so the own player's announcement is not affected by its own
    // press.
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
    // A kind outside the table gives 0, which shows nothing and returns before any sound is asked
    // for.
    const int32_t code = kind >= 0 && kind < int32_t(std::size(kReactionOfKind))
                             ? Hayaoshi_ReactionCode(kReactionOfKind[kind], m->m_iReaction, m->m_iPos)
                             : 0;
    if (code == 0) {
        return;
    }
    if (kind == kKindResultSound) {
        RequestJudgeSound(0);
    }
    // Only the buzz kind gets this far during a buzz effect. It goes to the buzz slot, because the
    // effect is what is on show.
    if (m_bBuzzTimer) {
        Request(kSlotBuzz + m->m_iPos, kActData, code + kBuzzCode);
        return;
    }
    Request(kSlotChara + m->m_iPos, kActData, code);
}

void CQuizPairHayaoshi::ResetSeatDisplays(int32_t buzzEnd, int32_t inKill)
{
    // The buzz and queue slots are stopped for all positions before the paused set and characters
    // resume.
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
    // Has to be cleared before the loop below, or RequestSeatReaction would drop the resting
    // reactions. The zeroed count allows four announcements again.
    m_bBuzzTimer = 0;
    m_iBuzzShown = 0;
    // During a screen switch the slots are reset but no resting reaction is requested.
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
        // At the end of the buzz effect only the touch is reset; the seats get no new resting
        // reaction.
        if (buzzEnd) {
            continue;
        }
        const int32_t j = m->m_iParam;
        int32_t kind = 0;
        // The first match wins, so a dropped seat in survival shows kind 24 whatever its result.
        if (survival && m->m_iDropped) {
            // In the closing and judging states, and in Kill, a sitting-out seat falls through to
            // the result tests instead of waiting.
            kind = 24;
        } else if (m->m_iSitsOut && state != PAIRHAYA_CLOSE && state != PAIRHAYA_JUDGE && !inKill) {
            kind = 5;
        } else if (QuizMgr_SubQuery(15, m->m_iPos, 0) != 0) {
            kind = lose;
        } else if (m->m_iSelf && j == HAYA4P_RESULT_WRONG) {
            // The own player's wrong answer shows kind 4 even in survival, where the other losses
            // use 23.
            kind = 4;
        } else if (j == HAYA4P_RESULT_LATE || j == HAYA4P_RESULT_BEYOND) {
            // A seat that played shows the loss. One that sat out shows 7 if it is in the
            // answering phase, otherwise the neutral 0.
            kind = !m->m_iSitsOut ? lose : m->m_iPhase == HAYA4P_PHASE_ANSWERING ? 7 : 0;
        } else {
            kind = m->m_iPhase == HAYA4P_PHASE_ANSWERING ? 7 : j == HAYA4P_RESULT_NO_PRESS ? lose : 0;
        }
        RequestSeatReaction(member, kind);
        // Covers seats that pressed too late or ranked beyond the rights. Seats without a press
        // are not included, as PlayCpu starts the same effect when it marks them.
        if (survival && !inKill && (j == HAYA4P_RESULT_LATE || j == HAYA4P_RESULT_BEYOND)) {
            QuizEffectMgr_Start(m->m_iPos, 5, GameMgr2_GetQuizPoint());
        }
    }
}
