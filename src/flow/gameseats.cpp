// gameseats.cpp -- the party on the four seats: the member table taken over, CPU seats and their
// CPU players (fake profiles included), the VS schedule's next entry, whether a leaving member is
// needed, and the resume of a match after a network down
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "game/cgame.h"
#include "game/gamemgr.h"
#include "game/partysession.h"
#include "game/quizfinish.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "screens/doubles/doubles.h"
#include "screens/flow/flowscreens.h"
#include "system/netmgr.h"

namespace {

constexpr int32_t kFakeAllowed = 69; // the CPU parameter that lets a CPU be shown as a human
// Fake-profile draws: at least one per entry, then further while the area is another seat's, up to
// this many per entry (every area taken would never end the draw).
constexpr int32_t kFakeDrawsPerEntry = 4;
constexpr int32_t kMatchWatchSeconds = 10;

// A fake profile for a CPU shown as a human: areas of other seats are drawn again.
void DrawFakeProfile(CGame& g, int32_t seat)
{
    const int32_t count = CpuParam_GetIdentityCount();
    if (count <= 0) {
        return;
    }
    const CpuParamIdentity* drawn = nullptr;
    auto areaTaken = [&](int32_t area) {
        for (int32_t s = 0; s < 4; ++s) {
            if (s != seat && g.m_Seat[s].m_iAreaId == area) {
                return true;
            }
        }
        return false;
    };
    for (int32_t n = 0; n < count * kFakeDrawsPerEntry; ++n) {
        drawn = CpuParam_GetIdentity(int32_t(jbRandomInt(uint32_t(count))));
        if (n + 1 >= count && drawn != nullptr && !areaTaken(drawn->a)) {
            break;
        }
    }
    if (drawn == nullptr) {
        return;
    }
    CPlayerData& r = g.m_Seat[seat];
    r.m_iAreaId = drawn->a;
    StrFormat(r.m_szShopName, sizeof(r.m_szShopName), "%s", drawn->text);
    r.m_ICCardData.m_PlayerStatus.AreaId = uint16_t(drawn->a);
    r.m_ICCardData.m_PlayerStatus.ShopId = uint16_t(drawn->b);
}

// The shown player type of a seat, 0 for none.
int32_t ShownType(const CGame& g, int32_t seat)
{
    return seat >= 0 && seat < 4 ? g.m_Seat[seat].GetShownPlayerType() : 0;
}

} // namespace

void Game_SetupCpuSeats()
{
    CGame* g = g_pGame;
    if (g == nullptr) {
        return;
    }
    g->CalcGameLeague();
    int32_t level = 0;
    if (App_Links().LocalEventCtrl_GetActiveEvent(nullptr) == 0) {
        level = g->m_GameLeague;
        if (g->m_CpuBattle == 2) {
            level += GameParam_GetCpuBtLeagueOffset(1, level);
            level = level < 0 ? 0 : level > 5 ? 5 : level;
        }
    }
    CpuParam_ShuffleRows();
    for (int32_t s = 0; s < 4; ++s) {
        CPlayerData& seat = g->m_Seat[s];
        if (seat.m_iPlayerType != PLAYERTYPE_CPU) {
            continue;
        }
        if (g->m_GameType == GAMETYPE_SHOP2P) {
            seat.MakeCpuPlayer(g->m_ShopCpuId);
            continue;
        }
        const bool fake = seat.m_iFakeCpu == 1;
        const int32_t row = CpuParam_PickRow(level, fake ? 1 : 0);
        const int32_t allowed = CpuParam_GetRowValue(row, kFakeAllowed);
        if (fake && allowed <= 0) {
            DebugLog("--- FakeCPU Error : %d ---", row);
            seat.m_iFakeCpu = 0;
        } else if (!fake && allowed > 0) {
            DebugLog("--- NormalCPU Error : %d ---", row);
        }
        seat.MakeCpuPlayer(row);
        if (seat.m_iFakeCpu == 1) {
            DrawFakeProfile(*g, s);
        }
    }
}

void Game_NextVsEntry(int32_t count)
{
    CGame* g = g_pGame;
    // The next entry must be one of the count: with index 1 of two there is none.
    if (g == nullptr || count > 3 || g->m_VsTableIndex + 1 >= count || g->m_VsTableIndex < 0) {
        return;
    }
    const int32_t k = g->m_VsTableIndex;
    g->m_VsTable[k + 1] = g->m_VsTable[k];
    ++g->m_VsNo;
    g->m_VsTableIndex = k + 1;
    const VsRecord& e = g->m_VsTable[k + 1];
    g->m_GameMaster = e.w[4] == 1 ? 0 : 1;
    g->m_RivalSeat = e.w[3];
    g->m_VsRivalType[k + 1] = e.w[3] == -1 ? 0 : ShownType(*g, e.w[3]);
}

// --- the network-down resume (m_MatchState is the resume step)

namespace {

// Two members for the store fight, the event and the doubles pair matching; four otherwise.
int32_t LocalMembers(const CGame& g)
{
    return g.m_GameType == GAMETYPE_SHOP2P || g.m_GameType == GAMETYPE_EVENT || g.m_Sequence == GAMESEQ_DOUBLESSTART
               ? 2
               : 4;
}

} // namespace

void Game_NetDownToLocal()
{
    CGame* g = g_pGame;
    if (g == nullptr) {
        return;
    }
    g->m_MatchFakeCpuNum = 0;
    PartySession_StartLocal(LocalMembers(*g));
    g->m_MatchState = 0;
}

void Game_NetDownChangeToLocal()
{
    CGame* g = g_pGame;
    if (g == nullptr) {
        return;
    }
    g->m_MatchFakeCpuNum = 0;
    g->m_MatchState = 0;
    PartySession_ChangeToLocal();
    switch (g->m_GameType) {
    case GAMETYPE_REMATCH:
    case GAMETYPE_SHOP2P:
    case GAMETYPE_EVENT:
    case GAMETYPE_LEAGUE: g->m_MatchState = 1; break;
    case GAMETYPE_FOUR:
    case GAMETYPE_SHOP4P: g->m_MatchState = 3; break;
    case GAMETYPE_DOUBLES: g->m_MatchState = g->m_Sequence == GAMESEQ_DOUBLESSTART ? 1 : 3; break;
    default: break;
    }
    DebugLog("Revert Result Init %d", g->m_MatchState);
}

int32_t Game_ResumeStep(int32_t flag)
{
    CGame* g = g_pGame;
    if (g == nullptr || g->m_MatchState == 0) {
        return 1;
    }
    switch (g->m_MatchState) {
    case 1: {
        const int32_t k = g->m_VsTableIndex >= 0 && g->m_VsTableIndex < 4 ? g->m_VsTableIndex : 0;
        VsRecord& e = g->m_VsTable[k];
        if (e.w[1] != 255) {
            e.w[4] = 2;
            g->m_GameMaster = 1;
            g->m_RivalSeat = e.w[3];
            g->m_VsRivalType[k] = e.w[3] == -1 ? 0 : ShownType(*g, e.w[3]);
            GameMgr_PrepareResume();
            QuizFinishTask_Reset();
            g->m_MatchState = 2;
            DebugLog("Resume Main1 %d", 2);
        }
        break;
    }
    case 2:
        if (GameMgr_Resume() != 0 && QuizFinishTask_EndQuiz(flag) != 0) {
            g->m_MatchState = 0;
            DebugLog("Resume Main2 %d", 0);
        }
        break;
    case 3:
        GameMgr2_ResetSubState();
        QuizFinishTask2_Resume();
        g->m_MatchState = 4;
        DebugLog("Resume Main3 %d", 4);
        break;
    case 4:
        if (GameMgr2_IsReady() != 0 && QuizFinishTask2_IsReady() != 0) {
            g->m_MatchState = 0;
            DebugLog("Resume Main4 %d", 0);
        }
        break;
    default: break;
    }
    return 0;
}

// A network down's restart poll is the join poll (both answer by the party session's state).
int32_t CGame::CheckRestart() { return JoinPoll(); }

int32_t Game_CheckRestart() { return g_pGame != nullptr ? g_pGame->CheckRestart() : 0; }

void CGame::StoreMatchingTime()
{
    const float t = m_GameType == GAMETYPE_DOUBLES ? DoublesMatching_GetMatchingTime() : StoreFight4P_GetRemainTime();
    Game_SetRecordMatchingTime(m_MyPlayerData, int32_t(t));
}

void CGame::FormParty(bool full)
{
    CalcGameLeague();
    LotBattleType();
    if (full) {
        Game_SetRecordBattleType(m_MyPlayerData, m_BattleType);
    }
    SetAllQuizType();
    if (full) {
        m_CpuNum = 0;
        bool fake = false;
        for (const CPlayerData& s : m_Seat) {
            m_CpuNum += s.GetShownPlayerType() == PLAYERTYPE_CPU ? 1 : 0;
            fake = fake || s.m_iFakeCpu == 1;
        }
        if (m_GameType != GAMETYPE_SHOP2P && m_GameType != GAMETYPE_SHOP4P) {
            const int32_t humans = PartySession_GetHumanMemberNum();
            CConfigMgr::CountMatchingPlayers(humans >= 2 && humans <= 4 ? humans - 1 : 0, fake ? 1 : 0);
        }
    }
    m_MatchWatch.Start(kMatchWatchSeconds, NetMgr_GetUseMode());
    m_MatchState = 2;
}
