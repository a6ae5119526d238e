// quizparam.cpp -- the quiz manager's parameter queries: the values the rules of the running quiz
// kind take from the match, the manager's counts and the tutorial
#include "game/quizparam.h"

#include "app/modecontrol.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/tutorialstate.h"
#include "gameparam/gameparam.h"
#include "quizdata/quizmgr.h"

// Answers each rule query about a quiz kind with one number, drawn from fixed tables, the match
// state, the league parameters or the manager's own counters. The manager is checked first, so
// even the constant answers read -1 without one. Queries leave the manager as it is, apart from
// type 11, which clears the flag it reports.
int32_t QuizMgr_GetParam(int32_t type, int32_t kind)
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return -1;
    }
    switch (type) {
    case 0:
        if (kind != QUIZKIND_2P_FINISH && kind != QUIZKIND_2P_MUSHIKUI) {
            return -1;
        }
        // The parity of the quiz number alternates the answer: with own member 0 against rival 1,
        // an odd number gives 1 and an even one 0, and the higher-numbered side gets the opposite.
        return ((GameMgr_GetQuizNo() & 1) != 0) == (Game_GetMyMemberNo() < Game_GetVsRivalNo()) ? 1 : 0;
    case 1: return kind == 2 ? 5 : 10;
    case 2: return kind == 0 || kind == 4 || kind == 5 ? -10 : 0;
    case 3:
        for (int32_t k : {0, 3, 4, 7, 9, 10, 16, 18, 20, 21, 22, 28, 35, 38, 39, 40, 43}) {
            if (k == kind) {
                return 0;
            }
        }
        return 1;
    case 4: {
        static const int32_t kColumn[][2] = {{20, 1}, {21, 2}, {22, 3}, {28, 4}};
        int32_t column = 0;
        for (const auto& c : kColumn) {
            // A kind that is not in the table leaves column 0.
            column = c[0] == kind ? c[1] : column;
        }
        int32_t n;
        if (Game_IsBattleSurvival()) {
            n = 3 - m->m_iSurvivalCount;
        } else if (GameMgr2_IsFinalRound()) {
            n = GameParam_GetHayaoshiAnsNumUpset(Game_GetGameLeague(), column);
        } else {
            n = GameParam_GetHayaoshiAnsNum(Game_GetGameLeague(), column);
        }
        // In survival a count of 0 asks for 3 answers and a count of 2 for 1; a count of 3 gives
        // 0, which lies outside 1-4 and becomes 2.
        return n >= 1 && n <= 4 ? n : 2;
    }
    case 5: {
        const int32_t n = 3 - m->m_iSurvivalCount;
        return Game_IsBattleSurvival() && n >= 1 && n <= 4 ? n : 2;
    }
    case 6:
    case 7:
    case 8:
    case 9: return m->m_aAccum[type - 6];
    case 10: return Tutorial_IsRunning() ? 0 : m->m_iFormatOverride;
    // Reading consumes the flag: a second query gets 0 until it is set again.
    case 11: {
        const int32_t was = m->m_iPassFlag != 0 ? 1 : 0;
        m->m_iPassFlag = 0;
        return was;
    }
    case 12:
        if (ModeControl_GetMode() == 2) {
            const int32_t t = Tutorial_GetQuizType();
            return !Tutorial_IsRunning() || (t >= 16 && t <= 31) ? 0 : 2;
        }
        return Game_GetGameType() == 0 ? 2 : Game_IsBattleSurvival() ? 1 : 0;
    default: return -1;
    }
}
