// quizevents.cpp -- quiz events and scores, parameter queries, the character reaction queue and
// its performance, one reaction a frame
#include <cstring>

#include "app/misc/random.h"
#include "app/modecontrol.h"
#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizbase.h"
#include "render/effects/postfilter.h"

namespace {

// Clamps to 0..hi, so Limit(5, 2) is 2 and Limit(-1, 2) is 0. The codes built in PerformReaction
// depend on this to stay within their block.
int32_t Limit(int32_t v, int32_t hi) { return v < 0 ? 0 : v > hi ? hi : v; }

void Request(int32_t slot, int32_t action, int32_t value)
{
    // The value travels in the first of five words and the rest stay 0.
    const int32_t record[5] = {value, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, action, record);
}

// n goes over as unsigned, so it must not be negative.
int32_t R(int32_t n) { return int32_t(jbRandomInt(uint32_t(n))); }

// The event operation of a quiz task; a task that is no quiz mode takes none.
int32_t TaskEvent(PnTask* task, int32_t type, int32_t a, int32_t b)
{
    // A null task fails the cast as well, so it answers -1 just like a task that is no quiz mode.
    auto* mode = dynamic_cast<CQuizBase*>(task);
    return mode != nullptr ? mode->OnEvent(type, a, b) : -1;
}

// The character record's sex byte of the own player (rival 0) or of the rival is 1 (female).
bool IsFemale(int32_t rival)
{
    const CPlayerData* p = rival ? Game_GetRivalPlayerData() : Game_GetMyPlayerData();
    // A missing player record counts as not female.
    return p != nullptr && p->m_ICCardData.m_ICChrData.Sex == 1;
}

} // namespace

namespace {
// Null means no hook is set.
QuizEventHook g_eventHook;
} // namespace

// Returns the hook that was set before, so that a caller can put it back; null removes the hook.
QuizEventHook QuizMgr_SetEventHook(QuizEventHook hook)
{
    const QuizEventHook old = g_eventHook;
    g_eventHook = hook;
    return old;
}

// The type numbers are the manager's own; events for the quiz task are sent on under other
// numbers, for example 8 as 3 and 12 as 6. The result is -1 whether or not the event was handled,
// so it tells a caller nothing.
int32_t QuizMgr_Event(int32_t type, int32_t value, int32_t third, int32_t fourth)
{
    // Before the manager check, so the hook also sees events that come while no quiz runs.
    if (g_eventHook != nullptr) {
        g_eventHook(type, value, third, fourth);
    }
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return -1;
    }
    PnTask* task = m->m_pQuizTask;
    auto forward = [&](int32_t ev, int32_t a, int32_t b) {
        if (task != nullptr) {
            TaskEvent(task, ev, a, b);
        }
    };
    // The cast cuts towards zero: a value of 15 at a scale of 1.5 gives 22.
    const int32_t scaled = int32_t(float(value) * m->m_fScoreScale);
    switch (type) {
    case 0:
        m->m_iQuizEnded = 1;
        // Only the pointer is dropped; nothing is freed here.
        m->m_pTodaysQuiz = nullptr;
        break;
    // Read back by QuizMgr_GetAnswerSide, which lets only 1 and 2 through.
    case 1: m->m_iEvent1 = value; break;
    case 2:
    case 3: {
        const bool mine = type == 2;
        // With 3 the scaled points are only gathered in m_aAccum; neither the quiz task nor the
        // score sees them here.
        if (fourth == 3) {
            m->m_aAccum[mine ? 0 : 1] += scaled;
            break;
        }
        // The quiz task is asked first and gets the unscaled value, as 7 for the own side and 8
        // for the rival. An answer of 0 or more means it has dealt with the points, so adding them
        // here too would count them twice.
        if (task != nullptr && TaskEvent(task, mine ? 7 : 8, value, fourth) >= 0) {
            break;
        }
        auto add = mine ? GameMgr_AddMyScore : GameMgr_AddRivalScore;
        // The value goes in unscaled and without flags for 4. Otherwise the scale applies: a value
        // of 10 at scale 2 with fourth 0 becomes add(20, 0, 1, 0), fourth 1 clears the third
        // argument and fourth 2 also sets the last.
        if (fourth == 4) {
            add(value, 0, 0, 0);
        } else {
            add(scaled, 0, fourth != 1 ? 1 : 0, fourth == 2 ? 1 : 0);
        }
        break;
    }
    case 4: forward(0, value, 0); break;
    case 5:
        // The same operation 0 that type 4 sends to the current task, but for the pending one, if
        // there is one.
        if (m->m_pPendingTask != nullptr) {
            TaskEvent(m->m_pPendingTask, 0, value, 0);
        }
        break;
    case 6: forward(1, value, 0); break;
    case 7: m->m_iPassFlag = 1; break;
    case 8: forward(3, value, third); break;
    case 9: forward(4, value, third); break;
    case 10: forward(5, value, third); break;
    case 11: m->m_iFormatOverride = value; break;
    case 12: forward(6, value, third); break;
    default: break;
    }
    return -1;
}

// Needs a rival of type 3 or 0 whose record has m_iFakeCpu equal to 1; without a manager or a
// rival record the answer is 0.
int32_t QuizMgr_IsRivalFakeHuman()
{
    const CPlayerData* rival = Game_GetRivalPlayerData();
    if (g_pQuizMgr == nullptr || rival == nullptr) {
        return 0;
    }
    const int32_t type = Game_GetRivalPlayerType();
    return (type == 3 || type == 0) && rival->m_iFakeCpu == 1 ? 1 : 0;
}

// The mark is the value 999 in entry 6 of the current CPU row, so no player record is read here.
int32_t QuizMgr_IsRivalSpecialCpu()
{
    if (g_pQuizMgr == nullptr) {
        return 0;
    }
    const int32_t type = Game_GetRivalPlayerType();
    return (type == 3 || type == 0) && CpuParam_GetCurRowValue(6) == 999 ? 1 : 0;
}

// Queues a reaction for CQuizPlayMgr::Update, which performs one entry a call. The first word of
// an entry marks it as used, the other four are the type and its arguments.
void QuizMgr_ReqCharaReaction(int32_t type, int32_t a, int32_t b, int32_t c)
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return;
    }
    // After the highest used entry of 0-30; a full queue replaces the last entry.
    int32_t e = 0;
    // Searched from the back because Update frees entries at the front without moving the others.
    // With entries 3 and 4 still waiting, a new one goes to 5 even though 0 to 2 are free, and so
    // is performed after them.
    for (int32_t i = 30; i >= 0; i--) {
        if (m->m_aReactions[i][0]) {
            e = i + 1;
            break;
        }
    }
    const int32_t entry[5] = {1, type, a, b, c};
    memcpy(m->m_aReactions[e], entry, sizeof(entry));
}

// Gives the value stored by event 1 if it is 1 or 2; anything else, or no manager, gives 0.
int32_t QuizMgr_GetAnswerSide()
{
    const int32_t result = g_pQuizMgr != nullptr ? g_pQuizMgr->m_iEvent1 : 0;
    return result == 1 || result == 2 ? result : 0;
}

void QuizMgr_RequestSeatDisplay(int32_t slot, int32_t action, int32_t value) { Request(slot, action, value); }

// Two one-shot countdowns: 0 is idle, and the work is done in the call that takes a timer from 1
// to 0.
void CQuizPlayMgr::Phase1Pre()
{
    // The test before the decrement keeps an idle timer at 0 instead of letting it run negative.
    if (m_iSeatEffectTimer > 0 && --m_iSeatEffectTimer == 0) {
        for (int32_t seat = 0; seat < 4 && g_pQuizMgr != nullptr; seat++) {
            if (QuizMgr_SubQuery(15, seat, 0) > 0) {
                ChrEffect_Play(seat, 69);
            }
        }
    }
    if (m_iScoreReactionTimer > 0 && --m_iScoreReactionTimer == 0) {
        // With pair 1 the doubles rule takes its closing branch, which doesn't arm this timer
        // again. Moment 1 arms the seat effect timer, but that was already checked above, so its
        // effect comes one call later.
        SetCharaReactionByScore(1, 1);
    }
}

void QuizMgr_SetCharaReactionByScore(int32_t moment)
{
    // A null manager or one of another class fails the cast, and then nothing happens.
    if (auto* m = dynamic_cast<CQuizPlayMgr*>(g_pQuizMgr)) {
        m->SetCharaReactionByScore(moment, 0);
    }
}

namespace {

// The quiz kinds for which SetFourReactions goes by the scores.
constexpr int32_t kRoundKinds[] = {16, 20, 21, 22, 28, 35, 38, 39, 40, 43};

bool IsRoundKind(int32_t kind)
{
    for (int32_t k : kRoundKinds) {
        if (k == kind) {
            return true;
        }
    }
    return false;
}

// The first code of a pair on a non-zero flip.
int32_t Pick(int32_t flip, int32_t first, int32_t second) { return flip != 0 ? first : second; }
int32_t Flip() { return R(2); }

// The four-player rule: own score against the truncated average of the other three.
int32_t AverageCode(int32_t q, int32_t scale, int32_t* scores)
{
    int32_t others = 0;
    for (int32_t i = 0; i < 4; i++) {
        others += i != q ? scores[i] * scale : 0;
    }
    // With scores 30, 10, 10 and 0 the first member is measured against 20 / 3 = 6, so the
    // difference is 24 and the code 1200 or 1210.
    const int32_t diff = scores[q] * scale - others / 3;
    // Overrides the score: a non-zero answer for the seat gives 8000 whatever the difference is.
    if (QuizMgr_SubQuery(15, q, 0) != 0) {
        return 8000;
    }
    // The larger deficit must be tested first, or the -10 step would catch it. Differences from -9
    // to 19 end with 1100, as there is no step for a small lead.
    if (diff <= -20) {
        return Pick(Flip(), 1400, 1410);
    }
    if (diff <= -10) {
        return Pick(Flip(), 1300, 1310);
    }
    if (diff >= 20) {
        return Pick(Flip(), 1200, 1210);
    }
    return 1100;
}

} // namespace

// Chooses the reactions of the four seats, in slots 70 to 73, by game type and moment. Pair is 1
// only in the repeat that Phase1Pre makes a little later.
void CQuizPlayMgr::SetCharaReactionByScore(int32_t moment, int32_t pair)
{
    const int32_t gt = Game_GetGameType();
    const bool four = gt == 6 || gt == 4;
    const bool doubles = gt == 7 && Game_GetSequence() != 37;
    if ((four || doubles) && !Tutorial_IsRunning()) {
        for (int32_t i = 0; i < 4; i++) {
            ChrMgr_SetExpression(i, 0);
        }
        // Outside the final round moment 0 gives all four slots the same code and reads no score.
        if (moment == 0 && !GameMgr2_IsFinalRound()) {
            for (int32_t s = 70; s < 74; s++) {
                Request(s, 3, 1600);
            }
        } else if (doubles) {
            SetDoublesReactions(moment, pair);
        } else {
            SetFourReactions();
        }
    }
    // Stands outside the game type check, so the seat effects are armed in other modes and in the
    // tutorial too. A negative moment leaves the timer alone.
    if (moment >= 0) {
        m_iSeatEffectTimer = 1;
    }
}

void CQuizPlayMgr::SetDoublesReactions(int32_t moment, int32_t pair)
{
    const bool final = GameMgr2_IsFinalRound() != 0;
    const int32_t kind = GameMgr2_GetQuizKind();
    const bool flagged = GameMgr2_HasPairFlag() != 0;
    const int32_t flags = GameMgr2_GetPairFlags();
    // Only the start is random. Both counters then step with each member, so two neighbouring
    // members on the same counter get different codes: if c starts at 1, member 0 takes 1200 and
    // member 1 takes 1210.
    int32_t c = Flip(), d = Flip();
    for (int32_t j = 0; j < 4; j++, c++, d++) {
        const int32_t s = Game_MemberNoToPos(j);
        // Stays as it is outside the final round, which gets here with a moment other than 0.
        int32_t code = 1100;
        if (final && kind == QUIZKIND_PAIR_HIRAMEKI) {
            // Each slot gets every member's code in turn and ends with 1100.
            int32_t scores[4];
            for (int32_t i = 0; i < 4; i++) {
                scores[i] = GameMgr2_GetScore(i);
            }
            for (int32_t i = 0; i < 4; i++) {
                Request(70 + s, 3, AverageCode(i, 1, scores));
            }
        } else if (final && flagged && pair != 0) {
            // The closing pass: slot 70 + j gets action 4 and slot 97 + j takes over. Its value
            // holds 96 in the upper 16 bits and 3800 in the lower. The continue keeps the request
            // at the end of the loop from starting slot 70 + s again.
            Request(70 + j, 4, 0);
            Request(97 + j, 1, 0);
            Request(97 + j, 3, 96 * 65536 + 3800);
            CharaTouch_SetSeatBlock(j, 0); // touching enabled
            continue;
        } else if (final && flagged) {
            // Kept when the seat query answers non-zero or the flags are none of 1 to 3. Flags 1
            // give positions 0 and 1 the 1200 codes and the others the 1400 codes, 2 swaps them,
            // and 3 draws 1400 or 1300 for each seat.
            code = 8000;
            if (QuizMgr_SubQuery(15, s, 0) == 0) {
                const bool front = s < 2;
                if (flags == 1) {
                    code = front ? Pick(c & 1, 1200, 1210) : Pick(d & 1, 1400, 1410);
                } else if (flags == 2) {
                    code = front ? Pick(d & 1, 1400, 1410) : Pick(c & 1, 1200, 1210);
                } else if (flags == 3) {
                    code = Pick(Flip(), 1400, 1300);
                }
            }
            // The manager's next phase-1 work runs this rule again with moment 1 and pair 1.
            m_iScoreReactionTimer = 1;
        } else if (final) {
            // The first member of the own pair, 0 or 2, so 2 - own is that of the other pair. At
            // pair scores 7 and 5, member 0 has a difference of 2 and gets 1100, while member 2
            // has -2 and gets 1300 or 1310.
            const int32_t own = j < 2 ? 0 : 2;
            const int32_t diff = GameMgr2_GetPairScore(own) - GameMgr2_GetPairScore(2 - own);
            // Only the two answerers react to the score, unless moment is -1, when all four do.
            // The others get a code by the parity of their position.
            if (j == GameMgr2_GetOwnPairAnswerer() || j == GameMgr2_GetOtherPairAnswerer() || moment == -1) {
                code = diff <= -4   ? Pick(Flip(), 1400, 1410)
                       : diff <= -2 ? Pick(Flip(), 1300, 1310)
                       : diff >= 3  ? Pick(Flip(), 1200, 1210)
                                    : 1100;
            } else {
                code = (s & 1) == 0 ? 6821 : 6822;
            }
        }
        Request(70 + s, 3, code);
    }
}

// Slots go by screen position and scores by member number, so each q is mapped through
// Game_PosToMemberNo2 first.
void CQuizPlayMgr::SetFourReactions()
{
    const int32_t kind = GameMgr2_GetQuizKind();
    const bool roundKind = IsRoundKind(kind);
    if (Game_IsBattleSurvival()) {
        // Other kinds send nothing here, so the slots keep what they show.
        if (!roundKind) {
            return;
        }
        for (int32_t q = 0; q < 4; q++) {
            const int32_t member = Game_PosToMemberNo2(q);
            const CPlayerData* seat = Game_GetSeatPlayerData(member);
            // Only a seat with a record that is not active is skipped; a seat without a record
            // still gets a reaction.
            if (seat != nullptr && seat->m_iActive == 0) {
                continue;
            }
            const int32_t x = GameMgr2_GetScore(member);
            const int32_t line = GameMgr2_GetSurvivalPoint();
            // Tested from the lowest band up. With a line of 20 and 3 quiz points, a score up to 5
            // gives the 1400 codes, 6 to 10 the 1300 codes, 11 to 19 gives 1100, and 20 or more
            // the 1200 codes.
            const int32_t code = x <= GameMgr2_GetQuizPoint() + 2 ? Pick(Flip(), 1400, 1410)
                                 : x <= line / 2                  ? Pick(Flip(), 1300, 1310)
                                 : x < line                       ? 1100
                                                                  : Pick(Flip(), 1200, 1210);
            Request(70 + q, 3, code);
        }
        return;
    }
    if (roundKind) {
        // In the final round a score of 2 counts as 20, which brings its smaller numbers up to the
        // fixed steps of 10 and 20 in AverageCode.
        const int32_t scale = GameMgr2_IsFinalRound() ? 10 : 1;
        int32_t scores[4];
        for (int32_t q = 0; q < 4; q++) {
            // Filled completely before the next loop, because each code needs the scores of all
            // four.
            scores[q] = GameMgr2_GetScore(Game_PosToMemberNo2(q));
        }
        for (int32_t q = 0; q < 4; q++) {
            Request(70 + q, 3, AverageCode(q, scale, scores));
        }
    } else if (kind == QUIZKIND_YAMAWAKE) {
        for (int32_t q = 0; q < 4; q++) {
            // A member with a non-zero answer gets no request and keeps the current reaction.
            if (QuizMgr_SubQuery(38, Game_PosToMemberNo2(q), 0) == 0) {
                Request(70 + q, 3, 1100);
            }
        }
    } else {
        for (int32_t s = 70; s < 74; s++) {
            Request(s, 3, 1100);
        }
    }
}

void CQuizPlayMgr::Update()
{
    for (auto& e : m_aReactions) {
        if (e[0]) {
            // Cleared before the work, so the entry is spent however PerformReaction returns; the
            // arguments in the other words are still intact.
            e[0] = 0;
            PerformReaction(e[1], e[2], e[3], e[4]);
            return;
        }
    }
}

void CQuizPlayMgr::PerformReaction(int32_t type, int32_t a, int32_t b, int32_t c)
{
    // Types 16 to 19 look after slots 18 and 21 themselves. Any other type that finds slot 18 in
    // state 2 first sends it action 5 and slot 21 action 2, and this happens even for a type that
    // does nothing else.
    const bool paired = type >= 16 && type <= 19;
    if (!paired && ScrDspMgr_GetSlotState(18) == 2) {
        Request(18, 5, 0);
        Request(21, 2, 0);
    }
    if (type > 39) {
        return;
    }
    // Clamped copies for the code sums. The raw a is still needed by pairMotion, which tells 2 and
    // 3 apart.
    const int32_t a1 = Limit(a, 1), b1 = Limit(b, 1), b2 = Limit(b, 2), c9 = Limit(c, 9);
    const int32_t kind = Tutorial_IsRunning() ? Tutorial_GetQuizType() : GameMgr_GetQuizKind();
    // Becomes the last digit of several codes: 0 for kind 0, 1 for any other kind.
    const int32_t k = kind != 0 ? 1 : 0;
    auto pause18 = [&] {
        if (ScrDspMgr_GetSlotState(18) != 2) {
            Request(18, 4, 0);
        }
    };
    auto pairMotion = [&](int32_t base) {
        // The value carries one code in each 16-bit half: a of 2 fills the upper, 3 both, anything
        // else the lower. With base 3000, b 1 and a non-zero kind, n is 3101.
        const int32_t n = base + 200 - 100 * b2 + k;
        if (a == 2) {
            Request(21, 3, n * 65536);
        } else if (a == 3) {
            Request(21, 3, n * 65536 + n);
        } else {
            Request(21, 3, n);
        }
    };
    switch (type) {
    case 0: {
        int32_t u = 100;
        if (!Tutorial_IsRunning()) {
            const int32_t d = GameMgr_GetMyScore() - GameMgr_GetRivalScore();
            const bool rule = GameMgr_GetRuleObject() != nullptr && GameMgr_GetRuleFlag() != 0;
            // A raised score scale or a set rule flag comes before the score difference. After
            // that the steps of 50 are tested before those of 20: a lead of 30 gives 1220, the
            // same deficit 1310. The tutorial keeps 1100.
            if (m_fScoreScale > 1.0f || rule) {
                u = 500;
            } else if (d >= 50) {
                u = 230;
            } else if (d <= -50) {
                u = 400;
            } else if (d >= 20) {
                u = 220;
            } else if (d <= -20) {
                u = 310;
            }
        }
        ChrMgr_SetExpression(0, 0);
        ChrMgr_SetExpression(1, 0);
        Request(18, 3, 1000 + u);
        break;
    }
    case 1: Request(18, 3, 1700); break;
    case 2: Request(18, 3, 1000 + 100 * (2 - b2) + a1 + k); break;
    case 3:
    case 19:
        // Shares the code of type 3 but was passed over by the check at the top, so it sends both
        // requests here, whatever state slot 18 is in.
        if (type == 19) {
            Request(18, 5, 0);
            Request(21, 2, 0);
        }
        Request(18, 3, 3101 + 100 * b1 + a1);
        break;
    case 4: Request(18, 3, 4101 + 100 * b2 + a1); break;
    case 5: {
        // Random variants are 10 apart: b 0 has two, b 1 has four and b 2 has just one. With b 1,
        // variant 3 and a 1 the code is 5232.
        const int32_t g = b2 == 0 ? R(2) : b2 == 1 ? R(4) : 0;
        Request(18, 3, 5101 + 100 * b2 + 10 * g + a1);
        break;
    }
    case 6: {
        const int32_t h = b2 == 1 ? R(4) : 0;
        Request(18, 3, 6101 + 100 * b2 + 10 * h + a1);
        break;
    }
    case 7: Request(18, 3, 6401 + a1); break;
    case 8: {
        const int32_t my = GameMgr_GetMyScore(), rival = GameMgr_GetRivalScore();
        const int32_t gt = Game_GetGameType();
        // In game types 5 and 3 a reached score limit switches off both 30-point branches, so the
        // choice falls to the tests further down.
        const bool target = (gt == 5 || gt == 3) && GameMgr_IsScoreLimitReached();
        int32_t q;
        if (my >= rival + 30 && !target) {
            q = WzMisc::RandomRate(0.5f) ? 7111 : 7501;
        } else if (rival >= my + 30 && !target) {
            q = 7211;
        } else if (GameMgr_GetStateFlag()) {
            q = 7401;
        } else if (my == rival) {
            q = 7121;
        } else if (Game_GetVsCounter() > 1 && GameMgr_GetQuizNo() > 0) {
            q = WzMisc::RandomRate(0.5f) ? 7221 : 7301;
        } else {
            q = 7101;
        }
        Request(18, 3, q + a1);
        break;
    }
    case 9: Request(18, 3, 8101 + 100 * R(3) + a1); break;
    case 10:
        pause18();
        // The last digit shows c in full only for b 0: c 5 gives 1005 there but 1100 for b 1,
        // where only 9 is kept. Larger values of c are clamped and count as 9.
        Request(75, 1, 1000 + 100 * b1 + (b1 == 0 ? c9 : (c9 == 9 ? 9 : 0)));
        break;
    case 11:
        pause18();
        Request(75, 1, 2000 + 100 * b1 + (c9 == 9 ? 9 : 0));
        break;
    case 12: Request(75, 1, 3000); break;
    case 13:
        ChrMgr_SetExpression(0, 0);
        ChrMgr_SetExpression(1, 0);
        Request(18, 3, 1600);
        break;
    case 15: PostFilter_Off(); break;
    case 16: {
        if (ScrDspMgr_GetSlotState(18) != 2) {
            Request(18, 4, 0);
            Request(21, 1, 0);
        }
        const int32_t n = 1200 - 100 * b2 + k;
        // A code in the lower half for a 0 or in the upper for a 1, never both, unlike pairMotion.
        Request(21, 3, a1 == 0 ? n : n * 65536);
        break;
    }
    case 17: pairMotion(3000); break;
    case 18: pairMotion(2000); break;
    case 20: Request(22, 1, 0); break;
    case 21: Request(22, 2, 0); break;
    case 22: Request(18, 3, 4401 + a1); break;
    case 23: Request(18, 3, 7201 + a1); break;
    // a picks both the player whose record is read and the last digit: a female rival gives 4202,
    // otherwise 4402.
    case 24: QuizMgr_RequestSeatDisplay(18, 3, (IsFemale(a1) ? 4201 : 4401) + a1); break;
    case 25: QuizMgr_RequestSeatDisplay(18, 3, 4901 + a1); break;
    case 26: QuizMgr_RequestSeatDisplay(18, 3, 4501 + a1); break;
    case 27: QuizMgr_RequestSeatDisplay(18, 3, 4701 + 100 * b1 + a1); break;
    case 28: QuizMgr_RequestSeatDisplay(18, 3, 8401 + 100 * R(2) + a1); break;
    case 29: Request(24, 1, 0); break;
    case 30: Request(25, 1, 0); break;
    case 31:
        // Sends action 2 to both slots that types 29 and 30 gave action 1.
        Request(24, 2, 0);
        Request(25, 2, 0);
        break;
    // a counts double here, so b 2 with a 1 gives 1203; in the following types it adds just 1.
    case 32: Request(24, 3, 1001 + 100 * b2 + 2 * a1); break;
    case 33: Request(25, 3, 2101 + 100 * b2 + a1); break;
    case 34: Request(25, 3, 3001 + a1); break;
    case 35: Request(25, 3, 4001 + a1); break;
    case 36: Request(25, 3, 4101 + a1); break;
    case 37: Request(25, 3, 5001 + a1); break;
    case 38: Request(25, 3, 6001 + a1); break;
    case 39:
        QuizMgr_RequestSeatDisplay(74, 1, 0);
        QuizMgr_RequestSeatDisplay(74, 3, 1000);
        break;
    // Type 14 has no case and ends here, and so do negative types, as the check above only bounds
    // the type from above.
    default: break;
    }
}
