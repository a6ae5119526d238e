// resultneeds.cpp -- what the result screens read of the player data, the game and the
// bookkeeping: the judgements of the match's course, the versus counters, the qualifying
// results' survival standing, advanced flag, defeats, own placing and map-stamp card
#include "app/config/configmgr.h"
#include "game/game.h"
#include "game/gamemarks.h"
#include "player/playerdata.h"
#include "screens/results/internal/resultparts.h"

namespace results {

// The course of the match the player data recorded: the placing after each round and whether it
// won each round or set (the four-player and league recorders), the match's form.
int32_t IsComebackResult(const CPlayerData* p) { return p != nullptr ? p->IsValuePair() : 0; }
int32_t IsAllTopResult(const CPlayerData* p) { return p != nullptr ? p->IsThreeSetsWonAll() : 0; }
int32_t IsAllTopResultEx(const CPlayerData* p, int32_t flag) { return p != nullptr ? p->IsThreeSetsWon(flag) : 0; }
int32_t IsFlawlessResult(const CPlayerData* p) { return p != nullptr ? p->IsEveryRoundAnswered() : 0; }

// The configuration manager's counters of the same shape: versus wins by quiz kind 0-31, store
// versus wins by kind 0-15, event versus outcomes 16 x 2; the draws and the event outcomes by
// floor in the extension record; a match's end closes the running quiz-kind measurement.
void CountVsWin(int32_t kind) { CConfigMgr::CountVsResultKind(kind); }
void CountStoreVsWin(int32_t kind) { CConfigMgr::CountVsResult(kind); }
void CountVsDraw() { CConfigMgr::CountVsDraw(); }
void CountEventVsKind(int32_t kind, int32_t drawn) { CConfigMgr::CountEventVsResult(kind, drawn); }
void CountEventVsFloor(int32_t flag, int32_t outcome) { CConfigMgr::CountEventVsFloor(flag, outcome); }
void CountPlayEnd() { CConfigMgr::EndQuizKindTimer(); }

} // namespace results

#include "game/gamemgr2.h"
#include "game/gamemgr2_task.h"
#include "screens/flow/mapstamp.h"
#include "screens/results/internal/yosenneeds.h"

namespace yosen {

namespace {
// The survival ranking's row of the member (the manager's placing rows are that ranking): its
// standing code and its second value (the points, or the life before the fatal quiz less 20 of a
// member out).
bool SurvivalRow(int32_t member, int32_t* code, int32_t* second)
{
    if (g_pGameMgr2 == nullptr || g_pGameMgr2->m_Placing.m_Valid == 0) {
        return false;
    }
    for (int32_t k = 0; k < 4; ++k) {
        int32_t m = 0, time = 0;
        g_pGameMgr2->m_Placing.GetRow(k, &m, code, second, &time);
        if (m == member) {
            return true;
        }
    }
    return false;
}
} // namespace

int32_t SurvivalStanding(int32_t member)
{
    int32_t code = 0, second = 0;
    return SurvivalRow(member, &code, &second) ? code : 0;
}
int32_t SurvivalDrop(int32_t member)
{
    int32_t code = 0, second = 0;
    return SurvivalRow(member, &code, &second) ? second : 0;
}
// The survival result makes its top two active again; every other member of a survival ended out.
int32_t IsAdvanced(const CPlayerData* p) { return p != nullptr && Game_IsBattleSurvival() && p->m_iActive != 0; }
int32_t IsMemberDefeated(int32_t member) { return member >= 0 && member < 4 ? Game_IsSeatCounted(member) : 0; }
void RecordOwnPlacing() { Game_RecordOwnPlacing(); }

void StampCard::Load(CPlayerData* own)
{
    m_Card.Reset();
    m_Card.LoadLive(own);
}
int32_t StampCard::IsStamped(int32_t pref) const { return m_Card.IsStamped(pref); }
int32_t StampCard::IsCountOver() const { return m_Card.IsLaterCycle(); }

} // namespace yosen
