// gamemgr2_scores.cpp -- the four-player scores as the quiz and the party channel add them: into the
// round records, onto the answer tables and name plates and into the doubles final round, with the
// answer times sent to the party
#include "match/gamemgr2_scores.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/pairfinal.h"
#include "displays/quizscreen/pairfinalround.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/gamemgr2_task.h"
#include "game/partysession.h"
#include "game/playlog.h"
#include "game/tutorialstate.h"
#include "game/vslog.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

GameMgr2* G() { return g_pGameMgr2; }

} // namespace

// Adds c points to member m in round r. The score is stored first and the displays are then fed
// from the stored result, so a capped score also shows as capped. Inactive members and member
// numbers outside 0-3 are ignored.
void GameMgr2_AddScoreRound(int32_t r, int32_t m, int32_t c, int32_t d, int32_t e)
{
    GameMgr2* g = g_pGameMgr2;
    if (g == nullptr || Tutorial_IsRunning() || m < 0 || m > 3) {
        return;
    }
    const CPlayerData* p = Game_GetMemberPlayerData(m);
    if (p == nullptr || p->m_iActive == 0) {
        return;
    }
    const bool survival = Game_IsBattleSurvival() != 0;
    // Chooses the display branch below: 0 an ordinary round, 1 the final round of a normal battle,
    // 2 survival, where the score is a life count.
    int32_t mode = 0;
    if (survival) {
        mode = 2;
        e = 0;
    } else if (Game_IsBattleType3()) {
        r = 0;
    } else if (g->IsNormalBattle() && g->IsFinalRoundNow()) {
        mode = 1;
    }
    r = g->RoundIndex(r);
    const bool doubles = g->IsDoubles();
    if ((doubles || g->IsShop4P()) && c > 0) {
        g->m_Scored = 1;
    }
    // Members 0 and 1 form pair 0, members 2 and 3 pair 1.
    const int32_t pair = m >> 1;
    const bool pairFinal = doubles && g->IsNormalBattle() && g->IsFinalRoundNow();
    // Both old values must be taken as copies now, because score is a reference into the round
    // record and changes below.
    const int32_t before = g->ScoreRef(r, m);
    const int32_t pairBefore = pairFinal ? g->PairTally(pair) : g->PairSum(r, pair);
    int32_t& score = g->ScoreRef(r, m);
    if (survival) {
        // Summed in 64 bits so that the clamp sees the true result. A life of 100 with c = -150
        // ends at 0, and diff below is then -100, not -150.
        const int64_t life = int64_t(score) + c;
        score = life < 0 ? 0 : life > CRoundScore::SCORE_MAX ? CRoundScore::SCORE_MAX : int32_t(life);
        if (m == Game_GetMyMemberNo() && c < 0) {
            g->SetLife(0);
        }
    } else {
        score = GameMgr2_CapScore(score, c);
        if (pairFinal) {
            // In the doubles final the points also go to the record at index m_RoundNum, to both
            // members of the pair alike, so either entry there holds the pair's total.
            CRoundScore& tally = g->m_RoundScore[g->RoundIndex(g->m_RoundNum)];
            for (int32_t k = 0; k < 2; ++k) {
                int32_t& t = tally.m_Member[pair * 2 + k].score;
                t = GameMgr2_CapScore(t, c);
            }
        }
    }
    const int32_t after = score;
    // The change that really took effect after capping, which may be smaller than c.
    const int32_t diff = GameMgr2_Held(int64_t(after) - before);
    int32_t u = diff;
    switch (mode) {
    case 1:
        NamePlate_ShowPointEffect(m, 0, d);
        u = GameMgr2_Held(int64_t(diff) * 5);
        if (doubles) {
            bool past = false;
            for (int32_t k = 0; k < 2; ++k) {
                if (g->m_Reached[k] != 0 && g->PairTally(k) >= g->m_ScoreTarget) {
                    QuizMgr_SubCommand(2, k, 0);
                    past = past || g->PairTally(k) > g->m_ScoreTarget;
                }
            }
            // Leaves only the switch: the table and final-round commands are skipped once a pair
            // is beyond the target, but the own gain is still added to m_Accum below.
            if (past) {
                break;
            }
            const int32_t tally = g->PairTally(pair);
            for (int32_t k = 0; k < 2; ++k) {
                TableDspMgr_SetRoundPoint(pair * 2 + k, after);
            }
            const bool own = pair == g->OwnPair();
            // The own pair uses codes 3 and 4, the other pair 5 and 6, the higher of each on the
            // last quiz.
            const int32_t code = (own ? 3 : 5) + (g->m_LastQuiz != 0 ? 1 : 0);
            // New total in the high 16 bits, old one in the low 16: 12 after 9 gives 12 * 65536 +
            // 9 = 786441.
            g->PairFinalCommand(code, int32_t(uint32_t(tally) << 16) + (pairBefore & 0xFFFF));
        } else if (e == 0) {
            TableDspMgr_SetRoundPoint(m, after);
        } else {
            TableDspMgr_AddRoundPoint(m, after, diff, d - 18);
        }
        break;
    case 0:
        NamePlate_ShowPointEffect(m, diff, d);
        NamePlate_SetScore(m, after);
        TableDspMgr_SetScore(m, after);
        if (doubles) {
            for (int32_t k = 0; k < 2; ++k) {
                TableDspMgr_SetPairScore(pair * 2 + k, g->PairSum(r, pair));
            }
        }
        break;
    default:
        // Survival does not set the table at once; a task under the manager counts it to the new
        // value and ends itself. A loss starts after 30 frames, a gain after 90.
        new CScoreCountUp(g, m, before, after, diff < 0 ? 30 : 90, diff < 0 ? 42 : 60);
        u = GameMgr2_Held(int64_t(diff) * 5);
        break;
    }
    // Only the own member's gains are collected, never losses. A gain of 3 counts 3 in an ordinary
    // round and 15 in the final round or survival.
    if (m == Game_GetMyMemberNo() && u > 0) {
        g->m_Accum = GameMgr2_Held(int64_t(g->m_Accum) + u);
    }
}

void GameMgr2_AddScore(int32_t member, int32_t points, int32_t effect, int32_t display)
{
    // A lesson shows its scoring but scores nothing: no score call at all.
    if (Tutorial_IsRunning()) {
        return;
    }
    GameMgr2_Observe("GameMgr2_AddScore", {member, points, effect, display});
    if (g_pGameMgr2 != nullptr) {
        GameMgr2_AddScoreRound(g_pGameMgr2->m_Round, member, points, effect, display);
    }
}

void GameMgr2_SendAnswerTime(int32_t member, int32_t time)
{
    GameMgr2_Observe("GameMgr2_SendAnswerTime", {member, time});
    // Goes to all four members, the own cabinet included, and comes back through the dispatcher. A
    // time outside 0 to GAME_ANSWER_TIME_MAX is dropped there.
    PartySession_SendReflectData(REFLECT_ANSWERTIME, member, time, 0, 0, 0, 0);
}

void GameMgr2::PairFinalCommand(int32_t code, int32_t value)
{
    if (m_PairFinal != 0) {
        PairFinalRound_Command(code, value);
    }
}

// Without a final-round display there is nothing to wait for, so the answer is 1.
int32_t GameMgr2::PairFinalIdle() const
{
    if (m_PairFinal == 0) {
        return 1;
    }
    const int32_t s = PairFinalRound_GetState();
    return s == 0 || s == 2 || s == 15 ? 1 : 0;
}

// The final round's commands at QUIZSTART.
void GameMgr2::PairFinalQuizStart()
{
    const int32_t own = Game_GetMyMemberNo();
    const int32_t x = RotationIndex(m_QuizNo);
    if (!HasPairAtTarget()) {
        const int32_t code = AnswererAt(m_QuizNo, OwnPair()) == own ? 256 : 257;
        // 256 when the own member answers, 257 when not, plus 2 when the rotation index is odd.
        // With another answerer and index 3 the value is 259.
        PairFinalCommand(2, code + (x % 2 != 0 ? 2 : 0));
        return;
    }
    const int32_t ownPair = OwnPair();
    // 1 when both pairs have reached the target, 0 when only the own pair has, 2 otherwise.
    const int32_t h = m_Reached[0] != 0 && m_Reached[1] != 0 ? 1 : m_Reached[ownPair] != 0 ? 0 : 2;
    PairFinalCommand(1, h);
    m_SubState = 2;
    for (int32_t p = 0; p < 2; ++p) {
        if (m_Reached[p] != 0 && m_PrevReached[p] != 0) {
            // Multiplying by 65537 puts the same total in both halves, so old and new agree: 7
            // gives 458759. Only pairs that had already reached the target before are sent.
            PairFinalCommand(p == ownPair ? 3 : 5, PairTally(p) * 65537);
        }
    }
}

void GameMgr2_StopPlateEffects(int32_t flag)
{
    GameMgr2_Observe("GameMgr2_StopPlateEffects", {flag});
    for (int32_t m = 0; m < 4; ++m) {
        if (flag != 0) {
            NamePlate_Command(m, 1);
        }
        NamePlate_Command(m, 4);
    }
}

void GameMgr2_ResetPlateEffects(int32_t flag)
{
    GameMgr2_Observe("GameMgr2_ResetPlateEffects", {flag});
    for (int32_t m = 0; m < 4; ++m) {
        if (flag != 0) {
            NamePlate_Command(m, 2);
        }
        NamePlate_Command(m, 3);
    }
}

void GameMgr2_PairFinalCommand()
{
    if (G() != nullptr) {
        G()->PairFinalCommand(1, 256);
    }
}

// Looks at the motion of both sides, unlike GameMgr2::PairFinalIdle, which looks at the state; the
// two can differ at the same moment.
int32_t GameMgr2_IsPairFinalIdle()
{
    GameMgr2* g = G();
    if (g == nullptr || g->m_PairFinal == 0) {
        return 1;
    }
    return PairFinalRound_GetMotion(0) <= 0.01f && PairFinalRound_GetMotion(1) <= 0.01f ? 1 : 0;
}

CScoreCountUp::CScoreCountUp(PnTask* parent, int32_t member, int32_t from, int32_t to, int32_t firstDelay,
                             int32_t stepDelay)
    : PnTask(parent), m_Member(member), m_Shown(from), m_Target(to), m_Steps(to - from), m_Delay(float(firstDelay)),
      m_StepDelay(float(stepDelay))
{
}

// Alternates between waiting and a single step of one point. From 10 to 12 with delays 90 and 60
// it waits 90 frames, shows 11, waits 60, shows 12 and ends.
void CScoreCountUp::Update()
{
    m_Frames += FrameTimer_GetFrameDelta();
    if (m_Flag == 0) {
        if (m_Frames >= m_Delay) {
            // The step itself follows on the next update, so each one comes an update later than
            // its delay.
            m_Flag = 1;
        }
        return;
    }
    if (m_Shown != m_Target) {
        m_Shown += m_Target > m_Shown ? 1 : -1;
        TableDspMgr_SetPoint(m_Member, m_Shown);
    }
    // Also ends the task when start and target were equal, after the first delay and without
    // touching the table.
    if (m_Shown == m_Target) {
        Kill();
        return;
    }
    m_Flag = 0;
    m_Frames = 0.0f;
    // The first delay applies once; every later step uses the step delay.
    m_Delay = m_StepDelay;
}
