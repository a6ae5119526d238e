// hayaoshi4p_judge.cpp -- the four-player buzzer quiz once every seat is done: judging and points
// (state 114, the survival battle's 115), the final round's bonuses, stars and rank change
// (116-119) and the report (120)
//
// Every cabinet runs these steps for all four seats, so all reach the same scores; answer times go
// to the match only from the seat's own cabinet (a CPU seat's from the party master).
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/hayaoshi4p.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/rules/fastpanel.h"
#include "quizdata/quizmgr.h"

namespace {

constexpr int32_t kSlotCommon = 74;
constexpr int32_t kSlotStars = 81;
constexpr int32_t kSlotSurvivalJudge = 124;
using Modes4P::kActStart, Modes4P::kActData;
constexpr int32_t kItemRightsLeft = 10;

constexpr float kJudgeFrom = 40.0f;
constexpr float kBonusAfter = 40.0f;
constexpr float kJudgeEnd = 60.0f;
// Counted down by a field of its own and not by the state clock, so the resets of m_fStateTime
// between the judging steps do not stretch or cut this wait.
constexpr float kBonusStarFrames = 84.0f;
constexpr float kSurvivalShow = 70.0f;
// Slot 124 gets this long to go idle; a screen that never ends it no longer holds the quiz.
constexpr float kSlot124Limit = 600.0f;
constexpr float kSurvivalEnd = 120.0f;
constexpr float kSurvivalNoAnswerEnd = 80.0f;
// The wait before each of the four stars, indexed by the sub-step; AwardStars reads it only while
// the sub-step is below 4.
const float kStarSteps[4] = {10.0f, 20.0f, 20.0f, 20.0f};
constexpr float kReportFrames = 10.0f;

constexpr int32_t kNoOrder = 4; // above every order

using Modes4P::Request;

int32_t League() { return Game_GetGameLeague(); }

// The league's lock-out setting, read by JudgeScoreAnswers only as a switch: 0 means that a miss
// brings no penalty. A league outside 0-5 is logged and read as league 0, which keeps the index
// inside the table, and without loaded parameters the result is 0.
int32_t Rest()
{
    int32_t league = League();
    if (league < 0 || league > 5) {
        DebugLog("This value is out of range!! %d, %d, %d", league, 0, 5);
        league = 0;
    }
    return g_pGameParam != nullptr ? g_pGameParam->HayaoshiRest_Tbl[league] : 0;
}

const char* PlayerLetter(int32_t seat)
{
    switch (Game_GetSeatPlayerType(seat)) {
    case 1: return "M";
    case 2: return "R";
    case 3: return "C";
    default: return "-";
    }
}

// True for a seat that had its turn and failed it. A correct answer is not included, nor are the
// seats that never pressed, came late or pressed beyond the rights; those lose nothing in the
// normal judgement.
bool IsAnswer(int32_t result) { return result == HAYA4P_RESULT_WRONG || result == HAYA4P_RESULT_TIMEOVER; }

} // namespace

// ---- state 114 / 115: judging

void CQuiz4PHayaoshi::EnterJudge(int32_t survival)
{
    Request(kSlotCommon, kActData, 4000);
    SendMemberEvent(10, 0, 0, 0);
    // The survival judgement sends the same event again with 0 once its verdict display is over
    // (step 2 of UpdateJudgeSurvival).
    SendMemberEvent(8, survival, 0, 0);
    SendMemberEvent(14, 0, 0, 0);
    // The survival battle and the final round take the question away now. A plain round leaves it
    // up during the scoring, opens the name plates instead, and closes the reveal in ExitJudge.
    if (survival || GameMgr2_IsFinalRound()) {
        CloseReveal();
    } else {
        for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
            if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(m, 1)) {
                plate->Open();
            }
        }
    }
    ResetSeatDisplays(0, 0);
    if (CSprite* s = m_HayaoshiGroup.GetSprite(kItemRightsLeft)) {
        s->SetClip(1);
        s->SetFrame(0.0f);
        s->ClearNextClip();
        s->SetAutoHide(1);
    }
    QuizMgr_SubCommand(34, 0, 0);
}

void CQuiz4PHayaoshi::SendTimeOf(int32_t seat)
{
    const CQuiz4PHayaoshiMember* m = HMember(seat);
    // Every cabinet calls this for all four seats, so without the test one time would be sent
    // several times. A CPU seat is nobody's own seat, which is why one cabinet has to speak for
    // it.
    if (m != nullptr && (m->m_iSelf || (m->m_iCpu && Game_IsPartyMaster()))) {
        GameMgr2_SendAnswerTime(seat, m->m_iPressTime);
    }
}

// The judgement's steps: the answers scored (from frame 40), the speed bonuses (after 40 more), the
// seats' parts and the next state (from 60).
void CQuiz4PHayaoshi::UpdateJudge()
{
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case HAYA4P_JUDGE_SCORE:
        if (t >= kJudgeFrom) {
            // Runs once, because it moves the sub-step on to HAYA4P_JUDGE_BONUS itself.
            JudgeScoreAnswers();
        }
        return;
    case HAYA4P_JUDGE_BONUS:
        if (t > kBonusAfter) {
            JudgeSpeedBonuses();
        }
        return;
    case HAYA4P_JUDGE_END:
        if (t >= kJudgeEnd) {
            JudgeEnd();
        }
        return;
    default: return;
    }
}

// The fastest and the second fastest correct answer orders (kNoOrder: none).
void CQuiz4PHayaoshi::FastestCorrectOrders(int32_t* fastest, int32_t* second) const
{
    // These are places among the correct answers, not among the presses. If orders 0 and 2 miss
    // while 1 and 3 are correct, the result is 1 and 3; a single correct order 2 gives 2 and
    // kNoOrder; no correct answer gives kNoOrder twice.
    int32_t a = kNoOrder, b = kNoOrder;
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        if (m != nullptr && m->m_iParam == HAYA4P_RESULT_CORRECT && m->m_iAnswerOrder < a) {
            a = m->m_iAnswerOrder;
        }
    }
    // Needs the finished minimum of the first loop: the fastest order is left out by comparing
    // with it, so a running value of a would let the wrong seat through.
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        if (m != nullptr && m->m_iParam == HAYA4P_RESULT_CORRECT && m->m_iAnswerOrder != a && m->m_iAnswerOrder < b) {
            b = m->m_iAnswerOrder;
        }
    }
    *fastest = a;
    *second = b;
}

// The answers scored: the correct ones their points (in the final round their upset bonuses), the
// wrong ones their loss and, with questions left, a penalty; the judgement's sounds.
void CQuiz4PHayaoshi::JudgeScoreAnswers()
{
    const bool final = GameMgr2_IsFinalRound() != 0;
    const int32_t points = GameMgr2_GetQuizPoint();
    int32_t a = kNoOrder, b = kNoOrder;
    FastestCorrectOrders(&a, &b);
    const int32_t league = League();
    bool correct = false, wrong = false;
    // Worked out once for all seats, since it depends on the match and not on the seat. It decides
    // the lock-out itself and also which display code goes with the lost points below.
    const bool penalty = Rest() > 0 && !GameMgr2_GetQuizOption() && !Game_IsBattleSurvival();
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        CQuiz4PHayaoshiMember* m = HMember(seat);
        if (m == nullptr) {
            continue;
        }
        if (m->m_iParam == HAYA4P_RESULT_CORRECT) {
            correct = true;
            // In the final round a correct answer earns no question points here. It can earn the
            // upset bonus, and the stars follow in states 116 and 117.
            if (final) {
                const bool first = m->m_iAnswerOrder == a;
                const bool second = m->m_iAnswerOrder == b;
                const int32_t v = first    ? GameParam_GetHayaoshiBonusUpset(league, 0)
                                  : second ? GameParam_GetHayaoshiBonusUpset(league, 1)
                                           : 0;
                // The plate only announces the bonus; the score is added by UpdateBonusTimer when
                // the countdown set here ends. The seat is remembered for that moment, and a table
                // value of 0 leaves it unset, so nothing is paid later.
                if ((first || second) && v > 0) {
                    if (m->m_iSelf) {
                        // The statistic counts five for each bonus point, the same rate EnterStars
                        // uses for a star: a bonus of 2 is recorded as 10.
                        RecordAnswerStat(0, 5 * v, 0);
                    }
                    if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(seat, 1)) {
                        plate->ShowPoints(v, first ? 22 : 23);
                    }
                    QuizFx_PlaySe("se/349_bonus.adx", 34);
                    m_fBonusTimer = kBonusStarFrames;
                    (first ? m_iBonusSeat1 : m_iBonusSeat2) = seat;
                }
            } else {
                if (m->m_iSelf) {
                    RecordAnswerStat(0, 10, 0);
                }
                GameMgr2_AddScore(seat, points, 0, 1);
            }
            // This looks at the press order itself, unlike the bonuses. If order 0 misses and
            // order 1 is correct, the seat with order 1 gets the fastest seat's bonus but still
            // reaction 10.
            RequestSeatReaction(seat, m->m_iAnswerOrder == 0 ? 9 : 10);
            TableDspMgr_SetWallEffect(seat, 1, 1);
            SendTimeOf(seat);
            if (m->m_iSelf) {
                Lamp_SetPattern(14);
            }
        } else if (IsAnswer(m->m_iParam)) {
            // From here on two indices are in use: the seat (scores, reactions, wall effects) and
            // the display position m_iPos (lock-out, character effect, touch timer). Swapping them
            // would mark the wrong player wherever the two differ.
            wrong = true;
            if (penalty) {
                // The seat sits the next question out for a while (the sub-manager's count).
                QuizMgr_SubCommand(35, m->m_iPos, 0);
                ChrEffect_Play(m->m_iPos, 69);
            }
            if (final) {
                // The final round takes a fixed 2 whatever the question is worth; the other rounds
                // take the same points that a correct answer would have earned.
                GameMgr2_AddScore(seat, -2, penalty ? 24 : 18, 1);
            } else {
                GameMgr2_AddScore(seat, -points, penalty ? 11 : 0, 1);
            }
            CharaTouch_SetSeatTimer(m->m_iPos, 1, 300.0f);
            RequestSeatReaction(seat, 16);
            TableDspMgr_SetWallEffect(seat, 2, 1);
            SendTimeOf(seat);
            if (m->m_iSelf) {
                RecordAnswerStat(1, -10, 0);
                Lamp_SetPattern(15);
            }
        }
    }
    // The own result decides the sound first. A player without an answer hears the others'
    // outcome, and there a correct answer outranks a wrong one: with one seat right and one wrong
    // he hears the correct sound. A missing own seat counts as no result.
    const int32_t own = Own() != nullptr ? Own()->m_iParam : 0;
    if (own == HAYA4P_RESULT_CORRECT) {
        QuizSe_Play(QUIZSE_CORRECT, QUIZSE_PLAIN, 1);
        QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
    } else if (IsAnswer(own)) {
        QuizSe_Play(QUIZSE_WRONG, QUIZSE_PLAIN, 1);
        QuizFx_PlaySe("se/11_Zannen.adx", 12);
    } else if (correct) {
        QuizSe_PlaySeat(QUIZSE_CORRECT, 0, QUIZSE_PLAIN, 1);
        QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
    } else if (wrong) {
        QuizSe_PlaySeat(QUIZSE_WRONG, 0, QUIZSE_PLAIN, 1);
        QuizFx_PlaySe("se/11_Zannen.adx", 12);
    }
    // Nobody used a right, for instance when the reading time ran out for all four seats, so no
    // seat was scored above.
    if (!correct && !wrong) {
        PlayJudgeEffect(QJUDGE_DRAW, 0, 0, 0);
    }
    // The sub-step is set by hand because the judging steps are not consecutive: it goes from 0
    // straight to 4. The clock restarts so that the bonus step counts its own 40 frames.
    m_iSubStep = HAYA4P_JUDGE_BONUS;
    m_iSubStepDone = 0;
    m_fStateTime = 0.0f;
}

// The speed bonuses of the fastest and the second fastest correct answers (not in the final round).
void CQuiz4PHayaoshi::JudgeSpeedBonuses()
{
    const bool final = GameMgr2_IsFinalRound() != 0;
    int32_t a = kNoOrder, b = kNoOrder;
    FastestCorrectOrders(&a, &b);
    const int32_t league = League();
    bool bonus = false;
    // The final round has already dealt with its bonuses in JudgeScoreAnswers; it passes through
    // this step only for the timing.
    if (!final) {
        for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
            const CQuiz4PHayaoshiMember* m = HMember(seat);
            if (m == nullptr || m->m_iParam != HAYA4P_RESULT_CORRECT) {
                continue;
            }
            const bool first = m->m_iAnswerOrder == a;
            const bool second = m->m_iAnswerOrder == b;
            // With correct answers at orders 1 and 3, order 1 takes the league's entry 0 and order
            // 3 entry 1. A third correct seat gets nothing, and an entry of 0 gives neither score
            // nor sound.
            const int32_t v = first    ? GameParam_GetHayaoshiBonus(league, 0)
                              : second ? GameParam_GetHayaoshiBonus(league, 1)
                                       : 0;
            if ((first || second) && v > 0) {
                if (m->m_iSelf) {
                    RecordAnswerStat(0, v, 0);
                }
                GameMgr2_AddScore(seat, v, first ? 5 : 6, 1);
                bonus = true;
            }
        }
    }
    // Taken with or without a bonus, since JudgeEnd is only reached from the next step.
    NextStep();
    // Played after the loop, so two bonuses still make one sound.
    if (bonus) {
        QuizFx_PlaySe("se/349_bonus.adx", 34);
    }
}

// The judgement's end: the plates' effects stopped, the seats' parts shown, on to the stars or the
// report.
void CQuiz4PHayaoshi::JudgeEnd()
{
    const bool final = GameMgr2_IsFinalRound() != 0;
    if (!final) {
        GameMgr2_StopPlateEffects(1);
    }
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        CQuiz4PHayaoshiMember* m = HMember(seat);
        // Part 6 is the seat's lock-out countdown; it is shown only where the sub-manager reports
        // something above 0 for that display position.
        if (m != nullptr && QuizMgr_SubQuery(15, m->m_iPos, 0) > 0) {
            m->ShowSeatPart(6, 0, -1, -1);
        }
    }
    RequestState(final ? HAYA4P_STARS_OR_NOT : HAYA4P_REPORT, 0);
}

// The survival battle's judgement. Step 0 shows the reactions, step 1 starts the verdict display,
// step 2 waits for it and takes the points, and step 3 leads to the report. If nobody answered,
// step 0 takes the points at once and jumps to step 4, which does the same as step 3 after a
// shorter wait.
void CQuiz4PHayaoshi::UpdateJudgeSurvival()
{
    const float t = GetStateTime();
    const int32_t points = GameMgr2_GetQuizPoint();
    // Gathered anew on each call because steps 1 and 2 need them as well; both come from the seat
    // results alone.
    bool correct = false, wrong = false;
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        correct = correct || (m != nullptr && m->m_iParam == HAYA4P_RESULT_CORRECT);
        wrong = wrong || (m != nullptr && IsAnswer(m->m_iParam));
    }
    switch (m_iSubStep) {
    case 0: {
        if (t < kJudgeFrom) {
            return;
        }
        for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
            CQuiz4PHayaoshiMember* m = HMember(seat);
            if (m == nullptr) {
                continue;
            }
            if (m->m_iParam == HAYA4P_RESULT_CORRECT) {
                RequestSeatReaction(seat, m->m_iAnswerOrder == 0 ? 9 : 10);
                TableDspMgr_SetWallEffect(seat, 1, 1);
                SendTimeOf(seat);
                if (m->m_iSelf) {
                    Lamp_SetPattern(14);
                    RecordAnswerStat(0, 10, 0);
                }
            } else if (IsAnswer(m->m_iParam)) {
                CharaTouch_SetSeatTimer(m->m_iPos, 1, 300.0f);
                RequestSeatReaction(seat, 16);
                TableDspMgr_SetWallEffect(seat, 2, 1);
                SendTimeOf(seat);
                if (m->m_iSelf) {
                    Lamp_SetPattern(15);
                    RecordAnswerStat(1, -10, 0);
                }
            }
            // Refreshes the points of the seats that step 2 will not charge: the correct ones and,
            // if somebody failed, those without an answer. With seat 0 correct, seat 1 wrong and
            // seat 2 late, seats 0 and 2 are refreshed here while seat 1 waits for its loss.
            if (m->m_iParam == HAYA4P_RESULT_CORRECT || (wrong && !IsAnswer(m->m_iParam))) {
                TableDspMgr_SetPoint(seat, GameMgr2_GetScore(seat));
            }
        }
        const int32_t own = Own() != nullptr ? Own()->m_iParam : 0;
        if (own == HAYA4P_RESULT_CORRECT || (!IsAnswer(own) && correct)) {
            QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
        } else if (IsAnswer(own) || wrong) {
            QuizFx_PlaySe("se/11_Zannen.adx", 12);
        }
        if (correct || wrong) {
            NextStep();
            return;
        }
        // Nobody answered, so every seat still in play pays the question's points; there is no
        // verdict to show and slot 124 is not started.
        for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
            CQuiz4PHayaoshiMember* m = HMember(seat);
            if (m != nullptr && !m->m_iAbsent) {
                m->LosePoints(points, 0.0f);
                QuizEffectMgr_Stop(m->m_iPos, 5);
                QuizEffectMgr_Start(m->m_iPos, 4, 0);
            }
        }
        // Set by hand, as NextStep would lead into the verdict display. The clock restarts for the
        // 80 frames of step 4.
        m_iSubStep = 4;
        m_iSubStepDone = 0;
        m_fStateTime = 0.0f;
        return;
    }
    case 1:
        if (t >= kSurvivalShow) {
            Request(kSlotSurvivalJudge, kActStart, wrong ? 1 : 0);
            NextStep();
        }
        return;
    case 2: {
        if (ScrDspMgr_GetSlotState(kSlotSurvivalJudge) != 0) {
            if (t < kSlot124Limit) {
                return;
            }
            DebugLog("[CQuiz4PHayaoshi] display slot %d still busy after %d frames", kSlotSurvivalJudge,
                     int32_t(kSlot124Limit));
        }
        SendMemberEvent(8, 0, 0, 0);
        // Stays -1 while nobody is out, holds the display position when exactly one seat goes out,
        // and becomes 999 from the second on. Position 0 is a valid value, hence the tests against
        // 0 with < and >=.
        int32_t eliminated = -1;
        for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
            CQuiz4PHayaoshiMember* m = HMember(seat);
            if (m == nullptr || m->m_iAbsent) {
                continue;
            }
            const int32_t r = m->m_iParam;
            // If somebody failed, only the failed seats pay. If nobody did, every seat without a
            // correct answer pays: one correct seat and three late ones means that three lose
            // points, while one wrong seat and three late ones means that only the wrong one does.
            bool lose = IsAnswer(r) || (r != HAYA4P_RESULT_CORRECT && !wrong);
            if (r != HAYA4P_RESULT_CORRECT && !IsAnswer(r) && wrong) {
                if (m->m_iEliminated) {
                    RequestSeatReaction(seat, 23);
                }
                lose = false;
            }
            if (!lose) {
                continue;
            }
            m->LosePoints(points, 0.0f);
            QuizEffectMgr_Start(m->m_iPos, 4, wrong ? 1 : 0);
            QuizEffectMgr_Stop(m->m_iPos, 5);
            if (GameMgr2_IsSurvivalOut(seat)) {
                eliminated = eliminated < 0 ? m->m_iPos : 999;
            }
        }
        // Comes after the loop because the value is final only when all seats have been looked at;
        // a second eliminated seat would still change it to 999.
        if (eliminated >= 0) {
            for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
                const CQuiz4PHayaoshiMember* m = HMember(seat);
                if (m != nullptr && m->m_iParam == HAYA4P_RESULT_CORRECT) {
                    QuizEffectMgr_Start(m->m_iPos, 6, eliminated);
                    RequestSeatReaction(seat, 18);
                }
            }
        }
        NextStep();
        return;
    }
    case 3:
    case 4:
        if (t < (m_iSubStep == 3 ? kSurvivalEnd : kSurvivalNoAnswerEnd)) {
            return;
        }
        for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
            CQuiz4PHayaoshiMember* m = HMember(seat);
            if (m != nullptr && QuizMgr_SubQuery(15, m->m_iPos, 0) > 0) {
                m->ShowSeatPart(6, 0, -1, -1);
            }
        }
        RequestState(HAYA4P_REPORT, 0);
        return;
    default: return;
    }
}

// Sends the wall effects of the scoring step again with 2 in place of 1, using the same split of
// correct and failed seats, so a seat without an answer is left alone here too.
void CQuiz4PHayaoshi::ExitJudge()
{
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        if (m != nullptr && m->m_iParam == HAYA4P_RESULT_CORRECT) {
            TableDspMgr_SetWallEffect(seat, 1, 2);
        } else if (m != nullptr && IsAnswer(m->m_iParam)) {
            TableDspMgr_SetWallEffect(seat, 2, 2);
        }
    }
    // The final round's reveal was already closed in EnterJudge.
    if (GameMgr2_IsFinalRound()) {
        return;
    }
    CloseReveal();
}

// ---- the final round: bonus stars, stars, rank (116-119), and the report (120)

void CQuiz4PHayaoshi::UpdateBonusTimer(float d)
{
    // 0 means that no bonus is waiting. The field is put back to exactly 0 when it runs out, so a
    // bonus is paid once and not on every later frame.
    if (m_fBonusTimer <= 0.0f) {
        return;
    }
    m_fBonusTimer -= d;
    if (m_fBonusTimer > 0.0f) {
        return;
    }
    m_fBonusTimer = 0.0f;
    const int32_t league = League();
    // -1 marks a place without a bonus. The range test keeps it away from the score, for example
    // when only one seat was correct.
    if (m_iBonusSeat1 >= 0 && m_iBonusSeat1 < QUIZ4P_SEATS) {
        GameMgr2_AddScore(m_iBonusSeat1, GameParam_GetHayaoshiBonusUpset(league, 0), 18, 0);
    }
    if (m_iBonusSeat2 >= 0 && m_iBonusSeat2 < QUIZ4P_SEATS) {
        GameMgr2_AddScore(m_iBonusSeat2, GameParam_GetHayaoshiBonusUpset(league, 1), 18, 0);
    }
    QuizFx_PlaySe("se/335_star_add.adx", 25);
}

// Entry work of states 116 to 119, chosen by the current state; the timed part of the same states
// is in AwardStars, which relies on the count and the star seats prepared here.
void CQuiz4PHayaoshi::EnterStars()
{
    switch (GetState()) {
    case HAYA4P_STARS_OR_NOT: {
        m_iCorrectCount = 0;
        for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
            const CQuiz4PHayaoshiMember* m = HMember(seat);
            m_iCorrectCount += m != nullptr && m->m_iParam == HAYA4P_RESULT_CORRECT ? 1 : 0;
        }
        SendMemberEvent(12, 0, 0, 0);
        // Item 0 is for a single correct seat that takes all the stars, item 1 for several that
        // share them, item 2 for none.
        const int32_t item = m_iCorrectCount == 1 ? 0 : m_iCorrectCount == 0 ? 2 : 1;
        if (item == 0) {
            QuizFx_PlaySe("se/Win.adx", 366);
        } else if (item == 2) {
            QuizFx_PlaySe("se/chikin_over.adx", 380);
        } else {
            QuizFx_PlaySe("se/400_divide_equally.adx", 64);
        }
        m_pComebackSprite = m_ComebackGroup.GetSprite(item);
        if (m_pComebackSprite != nullptr) {
            m_pComebackSprite->SetClip(0);
            m_pComebackSprite->SetFrame(0.0f);
            m_pComebackSprite->SetNextClip(2);
            m_pComebackSprite->SetLoop(0);
            m_pComebackSprite->SetVisible(1);
        }
        return;
    }
    case HAYA4P_STARS: {
        // Four stars round-robin over the correct seats in answer order.
        int32_t given = 0;
        // With correct seats 3 (order 0) and 1 (order 2) the list becomes 3, 1, 3, 1; with three
        // correct seats the earliest gets a second star. Four passes are needed for a lone correct
        // seat, which fills one entry in each pass.
        for (int32_t pass = 0; pass < QUIZ4P_SEATS && given < 4; pass++) {
            for (int32_t order = 0; order < QUIZ4P_SEATS && given < 4; order++) {
                for (int32_t seat = 0; seat < QUIZ4P_SEATS && given < 4; seat++) {
                    const CQuiz4PHayaoshiMember* m = HMember(seat);
                    if (m != nullptr && m->m_iParam == HAYA4P_RESULT_CORRECT && m->m_iAnswerOrder == order) {
                        m_aiStarSeat[given++] = seat;
                        if (m->m_iSelf) {
                            RecordAnswerStat(0, 5, 0);
                        }
                    }
                }
            }
        }
        // Goes by seat and not by star, so a seat with several stars reacts once.
        for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
            bool star = false;
            for (int32_t j = 0; j < given; j++) {
                star = star || m_aiStarSeat[j] == seat;
            }
            if (star) {
                RequestSeatReaction(seat, 12);
            }
        }
        // The list holds seats, while the star display is given display positions, so each entry
        // is translated before the request to slot 81.
        for (int32_t j = 0; j < 4; j++) {
            const CQuiz4PHayaoshiMember* m = HMember(m_aiStarSeat[j]);
            ScrDspMgr_SetStarMemberOrder(j, m != nullptr ? m->m_iPos : 0);
        }
        Request(kSlotStars, kActData, -2);
        TableDspMgr_SetRankSleep(1);
        return;
    }
    case HAYA4P_NO_STARS:
        Request(kSlotStars, kActData, -2);
        ThirdRoundCheck();
        return;
    case HAYA4P_RANK: {
        int32_t rank = 0;
        GameMgr2_GetMyRank(&rank, nullptr);
        // An unchanged rank has nothing to show, so the state is left for the report at once.
        if (rank == m_iRankBefore || GameMgr2_GetQuizOption()) {
            RequestState(HAYA4P_REPORT, 0);
            return;
        }
        // The last value is 1 when the rank number became smaller: from 2 to 0 gives 1, from 0 to
        // 2 gives 0.
        QuizMgr_SubCommand(36, rank, rank < m_iRankBefore ? 1 : 0);
        return;
    }
    default: return;
    }
}

void CQuiz4PHayaoshi::AwardStars()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case HAYA4P_STARS_OR_NOT:
        if (t > 10.0f) {
            // Each round hands out the same four stars, so bonus kind 2 doubles them to eight.
            m_iStarRounds = GameMgr2_GetBonusKind() == 2 ? 2 : 1;
            RequestState(m_iCorrectCount >= 1 ? HAYA4P_STARS : HAYA4P_NO_STARS, 0);
        }
        return;
    case HAYA4P_STARS:
        if (m_iSubStep < 4) {
            if (t >= kStarSteps[m_iSubStep]) {
                // One star is one point for the seat listed at this sub-step; NextStep then moves
                // on to the next entry.
                GameMgr2_AddScore(m_aiStarSeat[m_iSubStep], 1, 18, 0);
                QuizFx_PlaySe("se/335_star_add.adx", 25);
                NextStep();
            }
            return;
        }
        if (t >= 10.0f) {
            // Another round starts again at the first entry without a new state entry, so the list
            // from EnterStars is reused: with two correct seats and two rounds each gets four
            // stars.
            if (--m_iStarRounds > 0) {
                m_iSubStep = 0;
                m_iSubStepDone = 0;
                m_fStateTime = 0.0f;
            } else {
                RequestState(HAYA4P_RANK, 0);
            }
        }
        return;
    case HAYA4P_NO_STARS:
        if (t > 90.0f) {
            RequestState(HAYA4P_RANK, 0);
        }
        return;
    case HAYA4P_RANK:
        if (t > 15.0f) {
            RequestState(HAYA4P_REPORT, 0);
        }
        return;
    case HAYA4P_REPORT:
        // The report state may go on running after its frames are up; the flag keeps Finish to a
        // single call.
        if (t >= kReportFrames && !m_iSubStepDone) {
            m_iSubStepDone = 1;
            Finish();
        }
        return;
    default: return;
    }
}

void CQuiz4PHayaoshi::ThirdRoundCheck()
{
    // The round number counts from 0, as ReportResult shows by adding 1, so 2 is the third round.
    if (GameMgr2_GetRound() != 2 || !GameMgr2_GetQuizOption()) {
        return;
    }
    for (int32_t i = 0; i < QUIZ4P_SEATS; i++) {
        int32_t rank = 0, seat = -1, score = 0;
        // Entries that cannot be read or name no valid seat are passed over, as are ranks 0 and 1;
        // the touch timer is set only for lower ranked seats that were not correct.
        if (!GameMgr2_GetRankEntry(i, &rank, &seat, &score) || seat < 0 || seat >= QUIZ4P_SEATS || rank < 2) {
            continue;
        }
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        if (m != nullptr && m->m_iParam != HAYA4P_RESULT_CORRECT) {
            CharaTouch_SetSeatTimer(m->m_iPos, 1, 600.0f);
        }
    }
}

// Tells the members first, then writes the player's records and the logs. A tutorial, or a cabinet
// without player data, stops after the members' event and leaves no record.
void CQuiz4PHayaoshi::ReportResult()
{
    SendMemberEvent(11, 0, 0, 0);
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr || m_iTutorial) {
        return;
    }
    const int32_t kind = QuizMgr_GetQuizKind();
    const CQuiz4PHayaoshiMember* own = Own();
    const int32_t result = own != nullptr ? own->m_iParam : 0;
    const int32_t time = own != nullptr ? own->m_iPressTime : -1;
    const int32_t order = own != nullptr ? own->m_iAnswerOrder : -1;
    me->RecordQuizResult(kind, 0, m_bOwnCorrect ? 1 : 0, -1, -1, -1);
    // Time and order are stored only for a player who had his turn. A late press or one beyond the
    // rights is stored like no press, with -1 for both, even if it has a time.
    if (result == HAYA4P_RESULT_CORRECT) {
        me->RecordQuizResult(kind, 10, 1, time, order, -1);
    } else if (IsAnswer(result)) {
        me->RecordQuizResult(kind, 10, 2, time, order, -1);
    } else {
        me->RecordQuizResult(kind, 10, 0, -1, -1, -1);
    }
    if (m_iVariant == HAYA4P_TECHNICAL) {
        BookLog_Printf("-TKIND %d", QuizMgr_SubQuery(13, 0, 0));
    } else if (m_iVariant == HAYA4P_VISUAL) {
        BookLog_Printf("-GKIND %d", FastPanelSystem_GetPattern());
    }
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        if (m != nullptr) {
            BookLog_Printf("-R %s,%d,%d,%d,%d,%d,%s", PlayerLetter(seat), m->m_iPos, seat, m->m_iParam,
                           m->m_iAnswerOrder, m->m_iPressTime, m->m_AnswerText.GetText());
        }
    }
    // Only the own result gets this line; a press beyond the rights or no result at all writes
    // nothing.
    switch (result) {
    case HAYA4P_RESULT_NO_PRESS: BookLog_Printf("%s", "-T"); break;
    case HAYA4P_RESULT_CORRECT: BookLog_Printf("-O %d,%d", time, order); break;
    case HAYA4P_RESULT_WRONG:
    case HAYA4P_RESULT_TIMEOVER: BookLog_Printf("-X %d,%d", time, order); break;
    case HAYA4P_RESULT_LATE: BookLog_Printf("%s", "-N"); break;
    default: break;
    }
    const int64_t round = GameMgr2_GetRound() + 1, quiz = GameMgr2_GetQuizNo() + 1;
    const bool plainRound = !GameMgr2_IsFinalRound() && !Game_IsBattleSurvival();
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        if (m == nullptr) {
            continue;
        }
        const int64_t pos = m->m_iPos + 1;
        const int32_t o = m->m_iAnswerOrder;
        // A seat that never got an order has no press time to log, so it is written with 0 and
        // skips the rest.
        if (o < 0) {
            PlayLog().AddRecordLL(409, round, quiz, pos, 0);
            continue;
        }
        // The record number tells both the order and whether it held a right. With two rights,
        // orders 0 and 1 give 401 and 402, while orders 2 and 3 give 407 and 408. Seats beyond the
        // rights stop here, so the result records below belong to right holders.
        if (o >= m_iRightCount) {
            PlayLog().AddRecordLL(404 + o + 1, round, quiz, pos, m->m_iPressTime);
            continue;
        }
        PlayLog().AddRecordLL(400 + o + 1, round, quiz, pos, m->m_iPressTime);
        if (m->m_iParam == HAYA4P_RESULT_CORRECT) {
            PlayLog().AddRecordLL(410, round, quiz, pos, 0);
            if (o <= 1 && plainRound && GameParam_GetHayaoshiBonus(Game_GetGameLeague(), o) != 0) {
                PlayLog().AddRecordLL(412, round, quiz, pos, 0);
            }
        } else if (IsAnswer(m->m_iParam)) {
            PlayLog().AddRecordLL(411, round, quiz, pos, 0);
        }
        if (m_iVariant == HAYA4P_RENSOU) {
            // Sorts the press time into steps of 150 counted from 1: 149 gives 1, 150 gives 2 and
            // 430 gives 3.
            PlayLog().AddRecordLL(414, round, quiz, pos, m->m_iPressTime / 150 + 1);
        }
    }
}
