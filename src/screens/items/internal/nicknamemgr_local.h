// nicknamemgr_local.h -- what the title manager's files above the catalogue share: its task
// (game/titles) and the condition readers
#pragma once

#include <cstdint>
#include <functional>

#include "game/titles/nicknametask.h"
#include "screens/items/nicknamemgr.h"

class CPlayerData;
struct CIniSection;

// The player owns id or a higher level of its family.
bool Title_OwnsOrHigher(const CPlayerData* p, int32_t id);
// The main file's level titles the player has reached (val0 against the title's value, the league
// at least minleague) and owns at no level as high: each whose id the family test accepts goes to
// add, in file order, until add answers false.
void Title_EachReachedLevel(const CPlayerData* p, bool (*family)(int32_t id), const std::function<bool(int32_t)>& add);
// The get_mode list names a code of the current game type.
bool Title_AnyGetMode(CIniSection* s);

// ---- conditions shared by the evaluators
// One "condr" record: mode (1 required), kind, a, b; false when the key is missing.
struct TitleCondition {
    int32_t mode, kind, a, b;
};
bool Title_ReadCondition(CIniSection* s, int32_t digit, TitleCondition* out);
// What an evaluator makes of one record.
enum TitleCondOutcome : int32_t { TITLECOND_SKIP, TITLECOND_HOLD, TITLECOND_FAIL, TITLECOND_SET };
using TitleCondEval = TitleCondOutcome (*)(const TitleCondition& c, const CPlayerData* p, int32_t target);
// The combination over the nine records: -1 undecided, 0 failed, 1 held.
int32_t Title_CombineConditions(CIniSection* s, const CPlayerData* p, int32_t target, TitleCondEval eval);
// Kinds 13-17 on the player (everything else skipped).
TitleCondOutcome Title_EvalPlayerKinds(const TitleCondition& c, const CPlayerData* p, int32_t target);
bool Title_InWindow(CIniSection* s);
bool Title_ShopHolds(CIniSection* s);
bool Title_HaveAndHolds(CIniSection* s, const CPlayerData* p);
bool Title_HaveOrHolds(CIniSection* s, const CPlayerData* p);
// The time of day a pass reads once: while one is alive the get windows use the time it read at
// its start (an inner one keeps the outer one's).
class TitlePassClock {
public:
    TitlePassClock();
    ~TitlePassClock();
    TitlePassClock(const TitlePassClock&) = delete;
    TitlePassClock& operator=(const TitlePassClock&) = delete;

private:
    int32_t m_iOuter;
};
// The evaluators of an etc3 walk: get_mode titles through getMode (target the id), the others
// through plain (target the id, or the title's "spid" when plainBySpid).
struct Etc3Evaluators {
    TitleCondEval getMode;
    TitleCondEval plain;
    bool plainBySpid;
};
// The etc3 titles, in file order, the own player owns at no level as high, whose limit date has not
// passed and whose conditions hold on subject (get_mode titles only after the get window, mode,
// shop and title lists hold for own): each goes to add until add answers false.
void Title_EachEtc3Earned(const CPlayerData* own, const CPlayerData* subject, const Etc3Evaluators& eval,
                          const std::function<bool(int32_t)>& add);
// The award guard: the player exists, no special player id, no CPU battle mode 2, no local event.
bool Title_AwardAllowed(const CPlayerData* p);
bool Title_LocalEventSelected();
// Into the got-this-play list once (a manager must exist).
void Title_AddGot(int32_t id);
// The on-card flag of the grant ("card" non-zero).
int32_t Title_CardFlag(int32_t id);
