// resultneeds_minimal.cpp -- the least of what the result screens read of subsystems not built yet:
// the player data's match judgements, the versus bookkeeping
#include "app/config/configmgr.h"
#include "game/game.h"
#include "screens/results/internal/resultparts.h"

namespace results {

// Minimal: the player data keeps no record of the match's course yet: no judgement holds.
int32_t IsComebackResult(const CPlayerData*) { return 0; }
// Minimal: as above.
int32_t IsAllTopResult(const CPlayerData*) { return 0; }
// Minimal: as above.
int32_t IsAllTopResultEx(const CPlayerData*, int32_t) { return 0; }
// Minimal: as above.
int32_t IsFlawlessResult(const CPlayerData*) { return 0; }

// The configuration manager's counters of the same shape: versus wins by quiz kind 0-31, store
// versus wins by kind 0-15, event versus outcomes 16 x 2.
void CountVsWin(int32_t kind) { CConfigMgr::CountVsResultKind(kind); }
void CountStoreVsWin(int32_t kind) { CConfigMgr::CountVsResult(kind); }
// Minimal: the record's single versus counter counts the play-offs no score finished; the draws
// get theirs with the bookkeeping's versus block.
void CountVsDraw() {}
void CountEventVsKind(int32_t kind, int32_t drawn) { CConfigMgr::CountEventVsResult(kind, drawn); }
// Minimal: the bookkeeping record has no counters of event outcomes by floor range yet.
void CountEventVsFloor(int32_t, int32_t) {}
// Minimal: the play-time record of a play's end is the configuration manager's EndPlay, which the
// game over runs once a play; a versus result adds nothing of its own until the two are told apart.
void CountPlayEnd() {}

} // namespace results

#include "game/gamemgr2.h"
#include "game/internal/gamemgr2_internal.h"
#include "screens/results/internal/yosenneeds.h"

namespace yosen {

namespace {
int32_t g_stamped[48] = {};
int32_t g_countOver = 0;
uint32_t g_defeated = 0;
} // namespace

namespace {
// The survival ranking's row of the member: its standing code and its second value (the points,
// or the life before the fatal quiz less 20 of a member out).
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

// Minimal: the survival ranking has no query of its own on the game floor yet; its rows are read.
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
// Minimal: the player data keeps no advanced flag yet.
int32_t IsAdvanced(const CPlayerData*) { return 0; }
// Minimal: the game keeps no defeats yet (only what a test sets).
int32_t IsMemberDefeated(int32_t member) { return member >= 0 && member < 32 && (g_defeated >> member & 1u) != 0; }
// Minimal: the placing statistics come with the player data's store records.
void RecordOwnPlacing() {}
// Minimal: the map-stamp card of the player data comes with the map stamps (until then what a
// test set).
void StampCard::Load(const CPlayerData*) {}
int32_t StampCard::IsStamped(int32_t pref) const { return pref >= 1 && pref <= 47 ? g_stamped[pref] : 0; }
int32_t StampCard::IsCountOver() const { return g_countOver; }
void StampCard::SetStandIn(const int32_t* prefs, int32_t count, int32_t countOver)
{
    for (int32_t& s : g_stamped) {
        s = 0;
    }
    for (int32_t i = 0; prefs != nullptr && i < count; ++i) {
        if (prefs[i] >= 1 && prefs[i] <= 47) {
            g_stamped[prefs[i]] = 1;
        }
    }
    g_countOver = countOver;
}
void StampCard::SetStandInDefeated(uint32_t members) { g_defeated = members; }

} // namespace yosen
