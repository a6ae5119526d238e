// gamemgr_scores.cpp -- the one-against-one scores as the quiz and the party channel add them: into
// the manager's record, onto the answer tables and into the quiz screen's score displays
#include <algorithm>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "game/cgame.h"
#include "game/gamemgr_task.h"
#include "game/partysession.h"
#include "game/quizfinish.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "system/netmgr.h"

void GameMgr::Disp(int32_t slot, int32_t action, int32_t value)
{
    const int32_t record[5] = {value, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, action, record);
}

namespace {

GameMgr* M() { return g_pGameMgr; }

// held + p + b as the pop-up shows it (the low bits of the sum) and as the score keeps it (999 at
// most). A received record's words may be anything, so the sum is taken in 64 bits.
struct ScoreSum {
    int32_t shown, score;
};

int32_t Clamp999(int64_t v) { return int32_t(std::clamp<int64_t>(v, -999, 999)); }

ScoreSum SumScore(int32_t held, int32_t p, int32_t b)
{
    const int64_t v = int64_t(held) + p + b;
    const int32_t score = held > 998 || v >= 999 ? 999 : int32_t(std::max<int64_t>(v, INT32_MIN));
    return {int32_t(uint32_t(uint64_t(v))), score};
}

} // namespace

// One side's change. held: the score the change starts from (the held one for a local change, the
// record's for a received one); local changes also pop up, set the table and count the quiz gain.
void GameMgr::AddMy(int32_t held, int32_t p, int32_t b, int32_t showGain, int32_t big, bool local)
{
    GameMgrScoreState& s = m_ScoreAdd;
    const ScoreSum sum = SumScore(held, p, b);
    if (local) {
        if (showGain != 0 && p != 0) {
            Disp(big != 0 ? 8 : 6, 1, int32_t(uint32_t(sum.shown) << 16 | (uint32_t(p) & 0xFFFFu)));
        } else {
            Disp(4, 3, sum.shown & 0xFFFF);
        }
    }
    const int32_t v = sum.score;
    if (s.m_MyScore < s.m_RivalScore && v > s.m_RivalScore) {
        s.m_LeadFlag = 1;
        Disp(44, 1, 0);
    } else if (s.m_MyScore > s.m_RivalScore && v < s.m_RivalScore) {
        s.m_LeadFlag = 0;
    }
    s.m_MyScore = v;
    s.m_MyGain = Clamp999(int64_t(s.m_MyGain) + p + b);
    if (local) {
        TableDspMgr_SetScore(Game_GetMyMemberNo(), v);
        const int32_t type = Game_GetGameType();
        if ((type == GAMETYPE_LEAGUE || type == GAMETYPE_REMATCH) && p > 0) {
            m_QuizGain += p;
        }
    }
}

void GameMgr::AddRival(int32_t held, int32_t p, int32_t b, int32_t showGain, int32_t big, bool local)
{
    GameMgrScoreState& s = m_ScoreAdd;
    const ScoreSum sum = SumScore(held, p, b);
    if (local) {
        if (showGain != 0 && p != 0) {
            Disp(big != 0 ? 9 : 7, 1, int32_t(uint32_t(sum.shown) << 16 | (uint32_t(p) & 0xFFFFu)));
        } else {
            Disp(5, 3, sum.shown & 0xFFFF);
        }
    }
    const int32_t v = sum.score;
    if (s.m_MyScore < s.m_RivalScore && v < s.m_MyScore) {
        s.m_LeadFlag = 1;
    } else if (s.m_MyScore > s.m_RivalScore && v > s.m_MyScore) {
        s.m_LeadFlag = 0;
    }
    s.m_RivalScore = v;
    s.m_RivalGain = Clamp999(int64_t(s.m_RivalGain) + p + b);
    if (local) {
        const int32_t seat = Game_GetRivalSeat();
        if (seat >= 0 && seat <= 3) {
            TableDspMgr_SetScore(seat, v);
        }
    }
}

void GameMgr_AddMyScore(int32_t points, int32_t bonus, int32_t showGain, int32_t big)
{
    if (GameMgr* m = M()) {
        m->AddMy(m->m_ScoreAdd.m_MyScore, points, bonus, showGain, big, true);
    }
}

void GameMgr_AddRivalScore(int32_t points, int32_t bonus, int32_t showGain, int32_t big)
{
    if (GameMgr* m = M()) {
        m->AddRival(m->m_ScoreAdd.m_RivalScore, points, bonus, showGain, big, true);
    }
}

// SLAVESCORE: on the master the rival's change, on the slave the own one.
void GameMgr_AddScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big)
{
    if (GameMgr* m = M()) {
        if (Game_IsGameMaster() != 0) {
            m->AddRival(score, points, bonus, showGain, big, false);
        } else {
            m->AddMy(score, points, bonus, showGain, big, false);
        }
    }
}

// MASTERSCORE: the mirror of SLAVESCORE.
void GameMgr_AddMasterScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big)
{
    if (GameMgr* m = M()) {
        if (Game_IsGameMaster() != 0) {
            m->AddMy(score, points, bonus, showGain, big, false);
        } else {
            m->AddRival(score, points, bonus, showGain, big, false);
        }
    }
}

void GameMgr_RecordQuizOutcome()
{
    GameMgr* m = M();
    if (m == nullptr) {
        return;
    }
    // By outcome 1-10: own (class, count), rival (class, count), the rival scored.
    struct Row {
        int32_t outcome, ownClass, ownCount, rivalClass, rivalCount, rivalScored;
    };
    static const Row kRows[] = {
        {1, 1, 1, 2, 3, 0}, {2, 2, 3, 1, 1, 1}, {3, 0, 2, 2, 3, 0}, {4, 2, 3, 0, 2, 0},
        {5, 0, 2, 1, 1, 1}, {6, 1, 1, 0, 2, 0}, {9, 1, 1, 1, 1, 1}, {10, 0, 2, 0, 2, 0},
    };
    Row r = {m->m_QuizOutcome, 2, 3, 2, 3, 0};
    bool known = false;
    for (const Row& row : kRows) {
        if (row.outcome == m->m_QuizOutcome) {
            r = row;
            known = true;
        }
    }
    if (!known) {
        m->m_LevelAdjust = 1;
    }
    if (r.rivalScored != 0) {
        m->m_RivalScored = 1;
    }
    // The streak records take the class as the right-answer flag; the count and the gain have no
    // place in them.
    Game_RecordQuizStat(m->m_QuizType, m->m_Genre, r.ownClass);
    Game_RecordRivalQuizStat(m->m_QuizType, m->m_Genre, r.rivalClass);
    m->Disp(51, 3, -1);
    m->Disp(52, 3, -1);
}
