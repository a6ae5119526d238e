// gamedraws.cpp -- the draws every cabinet of a party makes alike: the battle type and the quiz type
// of every VS, from member 0's seed, which each draw advances for the next one
//
// The draws must take the generator in the same order and number on every cabinet: a changed
// step here is a party that plays different matches.
#include <cinttypes>

#include "app/debuglog.h"
#include "game/cgame.h"
#include "game/events/eventdata.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quizdata/quizmgr.h"
#include "screens/notices/notices.h"

namespace {

constexpr int32_t kFourKinds = 14; // four-player kinds 16-29
// The event draw stores the drawn index itself as the kind, without the offset of 16 that the
// four-player kinds have.
constexpr int32_t kEventKinds = 13;
// Added once per seat: two seats with command 34 turn {40, 60, 0} into {40, 80, 0}.
constexpr int32_t kHiddenBoost = 10;

// Runs a draw on member 0's seed and stores the state it leaves as that seed.
template <class Draw>
void SeededDraw(const char* name, Draw draw, bool seedQuiz)
{
    const uint64_t seed = PartySession_GetSeed(0);
    DebugLog("%s Seed 0x%016" PRIx64, name, seed);
    if (seedQuiz) {
        // Takes the low 32 bits of the seed as it stands before the draw: 0x0123456789ABCDEF gives
        // 0x89ABCDEF.
        QuizMgr_ShuffleNewsOrder(int32_t(uint32_t(seed))); // the quiz manager's shuffle seed
    }
    // jbSetRandomSeed returns the state it replaces, so the generator's own state is kept here for
    // the way out.
    const uint64_t previous = jbSetRandomSeed(seed);
    draw();
    // One call does both halves: it puts the outside state back and returns the state the draw
    // left, which becomes the seed of the next draw.
    PartySession_SetSeed(0, jbSetRandomSeed(previous));
}

bool NationalEventSet() { return LocalEventCtrl_IsEventSet(0) != 0; }

} // namespace

// Mode 0 bars 17 and 25-27 only when cpu is above 0, mode 1 bars 17, 18 and 23-28 whatever cpu is,
// and other modes check the range alone. Type 28 thus passes in mode 0 with a CPU but not in mode
// 1.
int32_t Game_IsQuizTypeAllowed(int32_t mode, int32_t cpu, int32_t type)
{
    if (type < 16 || type > 40) {
        return 0;
    }
    if (mode == 0 && cpu > 0 && (type == 17 || (type >= 25 && type <= 27))) {
        return 0;
    }
    if (mode == 1 && (type == 17 || type == 18 || (type >= 23 && type <= 28))) {
        return 0;
    }
    return 1;
}

// The battle type by the match league (CalcGameLeague runs first).
void CGame::LotBattleType()
{
    if (m_GameType == GAMETYPE_SHOP4P) {
        m_BattleType = 0;
    } else if (m_GameType == GAMETYPE_FOUR && m_Sequence == GAMESEQ_TRAINING) {
        if (NationalEventSet()) {
            const int32_t setting = LocalEventCtrl_GetBattleType();
            m_BattleType = setting == 2 ? 1 : setting == 3 ? 2 : 0;
            if (m_BattleType == 2) {
                // The quiz draw branches on the game type, so the league type must be set before
                // SetAllQuizType runs.
                m_GameType = GAMETYPE_LEAGUE;
            }
        } else if (m_CpuBattle == 0 && m_SpChallengeEntry == 0) {
            // With a CPU battle or a special challenge entry this is skipped: the battle type
            // keeps its value and the seed does not move.
            SeededDraw(
                "LotBattleType", [&] { DrawBattleType(); }, false);
        }
    }
    DebugLog("BattleType : %d", m_BattleType);
}

void CGame::DrawBattleType()
{
    const int32_t* row = GameParam_GetBattleTypeLotRow(m_GameLeague);
    // No row means no number taken: the battle type stays and SeededDraw stores the seed back
    // unchanged.
    if (row == nullptr) {
        return;
    }
    // A copy, so that the boosts below do not build up in the parameter table.
    int32_t w[3] = {row[0], row[1], row[2]};
    if (m_GameType == GAMETYPE_FOUR && m_CpuBattle == 0) {
        for (int32_t s = 0; s < 4; ++s) {
            if (m_Seat[s].m_iPlayerType == PLAYERTYPE_CPU) {
                continue;
            }
            const int32_t k = m_Seat[s].m_iHiddenCommand - 33; // 33, 34, 35: normal, survival, league
            // A weight of zero stays zero, so a command cannot bring in a battle type the league's
            // row rules out.
            if (k >= 0 && k < 3 && w[k] > 0) {
                w[k] += kHiddenBoost;
                DebugLog("LotBattleType kakushi (%d) %d", s, k + 1);
            }
        }
    }
    switch (Game_LotIndexByWeight(w, 3)) {
    case 1: m_BattleType = 1; break;
    case 2:
        m_GameType = GAMETYPE_LEAGUE;
        m_BattleType = 2;
        break;
    default: break; // normal: as the mode select left it
    }
}

// Runs after LotBattleType: it starts from the seed that draw left and reads the battle and game
// type it set.
void CGame::SetAllQuizType()
{
    SeededDraw(
        "SetAllQuizType", [&] { DrawQuizTypes(); }, true);
}

void CGame::DrawQuizTypes()
{
    int32_t* kinds = m_VsQuizKind;
    // The branches below set only the flags they need, so those of the last match must go first.
    m_VsQuizParam[0] = m_VsQuizParam[1] = m_VsQuizParam[2] = 0;
    const int32_t league = m_GameLeague < 0 || m_GameLeague > 5 ? 0 : m_GameLeague;
    const int32_t notAllHuman = PartySession_GetHumanMemberNum() < 4 ? 1 : 0;
    switch (m_GameType) {
    case GAMETYPE_LEAGUE:
        if (NationalEventSet()) {
            for (int32_t i = 0; i < 3; ++i) {
                kinds[i] = LocalEventCtrl_PickQuizType(i, kinds);
            }
        } else {
            GameParam_DrawTrialQuizTypes(kinds, league);
        }
        break;
    case GAMETYPE_TOURNAMENT: kinds[0] = kinds[1] = 0; break;
    // Only slot 6 is written; the kinds of the other slots stay as they were.
    case GAMETYPE_REMATCH: kinds[6] = 0; break;
    case GAMETYPE_SHOP2P:
        if (LocalEventCtrl_IsEventSet(1)) {
            for (int32_t i = 0; i < 3; ++i) {
                kinds[i] = LocalEventCtrl_PickStoreQuizType(i, kinds);
            }
        } else {
            GameParam_DrawShopQuizTypes(kinds, league);
        }
        break;
    case GAMETYPE_SHOP4P:
        GameParam_Draw4LocalQuizTypes(kinds, league, notAllHuman);
        m_VsQuizParam[2] = 1;
        break;
    case GAMETYPE_EVENT: DrawEventQuizType(); break;
    // Leagues 0 and 1 pass 0 even with CPUs in the party; from league 2 on, two humans pass 1.
    case GAMETYPE_FOUR: DrawFourQuizTypes(m_GameLeague >= 2 ? notAllHuman : 0); break;
    case GAMETYPE_DOUBLES: {
        GameParam_DrawPairQuizTypes(kinds, league);
        m_VsQuizParam[2] = 1;
        const int32_t fallback[3] = {33, 32, 38};
        for (int32_t i = 0; i < 3; ++i) {
            // The replacement is fixed per slot and takes no number, so the generator's step count
            // does not depend on it.
            if (kinds[i] < 32 || kinds[i] > 40) {
                kinds[i] = fallback[i];
            }
        }
        break;
    }
    default: break;
    }
}

void CGame::DrawFourQuizTypes(int32_t notAllHuman)
{
    int32_t* kinds = m_VsQuizKind;
    const int32_t league = m_GameLeague < 0 || m_GameLeague > 5 ? 0 : m_GameLeague;
    if (NationalEventSet()) {
        for (int32_t i = 0; i < (m_BattleType == 1 ? 6 : 3); ++i) {
            kinds[i] = LocalEventCtrl_PickQuizType(i, kinds);
        }
    } else if (m_BattleType == 1) {
        GameParam_DrawFourSVQuizTypes(kinds, league);
    } else if (m_BattleType == 3) {
        // A fixed program: nothing is drawn, and the seed is stored back as it was.
        kinds[0] = 20;
        kinds[1] = 22;
        kinds[2] = 16;
    } else if (m_CpuBattle == 2) {
        GameParam_DrawFourQuizTypes(kinds, league, 1, notAllHuman);
    } else if (m_SpChallengeEntry != 0 && SpChallenge_IsOpen()) {
        for (int32_t vs = 0; vs < 3; ++vs) {
            int32_t w[kFourKinds];
            for (int32_t j = 0; j < kFourKinds; ++j) {
                w[j] = SpChallenge_GetKindWeight(vs, league, j);
            }
            for (int32_t prev = 0; prev < vs; ++prev) {
                const int32_t j = kinds[prev] - 16;
                if (j >= 0 && j < kFourKinds) {
                    // Keeps the rounds from repeating a kind: after kind 20 in the first round,
                    // weight 4 is zero for the next two.
                    w[j] = 0;
                }
            }
            kinds[vs] = Game_LotIndexByWeight(w, kFourKinds) + 16;
        }
    } else {
        GameParam_DrawFourQuizTypes(kinds, league, 0, notAllHuman);
    }
    if (m_BattleType == 3) {
        m_VsQuizParam[0] = m_VsQuizParam[1] = m_VsQuizParam[2] = 1;
    } else if (m_BattleType != 1) {
        m_VsQuizParam[2] = 1;
    }
}

// The weighted draw is made even when a seat's own setting then replaces its result, so the seed
// advances alike either way.
void CGame::DrawEventQuizType()
{
    // The game area: the smallest event area of the own record and the seats that are no CPU.
    int32_t area = m_MyPlayerData.GetEventArea(0);
    for (int32_t s = 0; s < 4; ++s) {
        if (m_Seat[s].m_iPlayerType == PLAYERTYPE_CPU) {
            continue;
        }
        const int32_t a = m_Seat[s].GetEventArea(0);
        DebugLog("PlayerNo. %d : Area %d", s, a);
        area = a < area ? a : area;
    }
    DebugLog("GameArea : %d ", area);
    // Stays all zero without event data or a row for the area; the pick then gives kind 0.
    int32_t w[kEventKinds] = {};
    const CEventData* e = Game_GetEventData();
    if (const int32_t* row = e != nullptr ? e->GetQuizTypeRatio(area) : nullptr) {
        for (int32_t i = 0; i < kEventKinds; ++i) {
            w[i] = row[i];
        }
    }
    // Kinds 8 and 9 cannot be drawn, whatever the row holds.
    w[8] = w[9] = 0;
    m_VsQuizKind[0] = Game_LotIndexByWeight(w, kEventKinds);
    const int32_t own = OwnMemberNo() >= 0 && OwnMemberNo() <= 3 ? OwnMemberNo() : 0;
    // The loop below reads the seats alone, so the own record must be in its seat first.
    m_Seat[own] = m_MyPlayerData;
    // The highest seat with a mode above 0 ends the search, even if it changes nothing: mode 1 at
    // seat 3 hides mode 2 at seat 1, and the drawn kind stands.
    for (int32_t s = 3; s >= 0; --s) {
        if (m_Seat[s].m_iEventQuizMode > 0) {
            if (m_Seat[s].m_iEventQuizMode == 2 && m_Seat[s].m_iEventQuizValue != 255) {
                m_VsQuizKind[0] = m_Seat[s].m_iEventQuizValue;
            }
            break;
        }
    }
}
