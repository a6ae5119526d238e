// mapstamp.cpp -- the map-stamp card's rules and the play's shared flags
#include "screens/flow/mapstamp.h"

#include <algorithm>
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "network/system/net_time.h"
#include "player/playerdata.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"

namespace {

// Keeps a player's prefecture map and bonus card as a working copy, changes it by a match's result
// and packs it back into the player's AppData. A card goes through Reset, which settles whether a
// local event disables it, then a load, ApplyMatchResult and Save. The beaten members, the hour,
// the info flag and the record as it stood before the match are shared in g_Play, so
// MapStamp_TakeSnapshot must run before a result is saved and MapStamp_MarkBeatenMembers before it
// is applied. Save can move the round on, so questions about the round's target belong before it.
constexpr int32_t kTargets[5] = {10, 20, 30, 40, 47};

// The five fields of the player record the card lives in.
struct StampFields {
    uint8_t stampStat[4] = {};
    uint8_t mapStat[6] = {};
    uint32_t stampNum = 0, mapRound = 0, infoStat = 0;
};

// Returns a copy, so a snapshot keeps its values when the record is saved later. The copy sizes
// come from StampFields, so the AppData arrays must hold at least 4 and 6 bytes.
StampFields LiveFields(const CPlayerData* p)
{
    const AppData& a = p->m_ServData.m_AppData;
    StampFields f;
    memcpy(f.stampStat, a.StampStat, sizeof f.stampStat);
    memcpy(f.mapStat, a.MapStat, sizeof f.mapStat);
    f.stampNum = a.StampNum;
    f.mapRound = a.MapRound;
    f.infoStat = a.InfoStat;
    return f;
}

struct PlayFlags {
    int32_t beaten[4] = {};
    int32_t hour = 0;
    int32_t info = 0;
    int32_t applied = 0;
    // The own player's fields as the match intro found them.
    const CPlayerData* snapshotOwner = nullptr;
    StampFields snapshot;
};
PlayFlags g_Play;

bool LocalEventActive() { return LocalEventCtrl_GetActiveEvent() > 0; }

// The game flow's first-play service: the play is the player's first network four-player game (the
// flag the game sets at the training; the card's own mark is set by every settled play).
int32_t FirstPlayService() { return Game_IsFourFirstPlay() != 0 ? 1 : 0; }

bool InMap(int32_t pref) { return pref >= 1 && pref <= kMapPrefs; }
bool InAreas(int32_t area) { return area >= 1 && area <= kMapAreas; }

int32_t PlainStampCount(int32_t index)
{
    if (index < 0 || index > 7) {
        DebugLog("This value is out of range!! %d, %d, %d", index, 0, 7);
        index = 0;
    }
    // Without game parameters the count is 0, and PushStamp then pushes nothing.
    return g_pGameParam != nullptr ? g_pGameParam->StampNum_Tbl[index] : 0;
}

CPlayerData* BeatenData(int32_t k)
{
    // k is checked here because MapStamp_GetBeatenMember answers 0 for a k past the end, which
    // would read as member 0.
    return MapStamp_GetBeatenCount() > k && k >= 0 ? Game_GetMemberPlayerData(MapStamp_GetBeatenMember(k)) : nullptr;
}

} // namespace

// ---- the record

void MapStampCard::Reset()
{
    *this = MapStampCard{};
    // Set after the assignment, which wipes every field. The answer is kept until the next Reset,
    // so an event that starts later does not change a card already in use.
    disabled = LocalEventActive() ? 1 : 0;
}

namespace {
void FillFrom(MapStampCard* c, CPlayerData* p, const StampFields& f)
{
    c->owner = p;
    for (int32_t pref = 1; pref <= kMapPrefs; ++pref) {
        // The bit index is the prefecture number itself, so bit 0 of byte 0 stays unused:
        // prefecture 13 is byte 1, bit 5, and 47 is the top bit of byte 5.
        c->stamped[pref - 1] = (f.mapStat[pref / 8] >> (pref % 8)) & 1;
        c->fresh[pref - 1] = 0;
    }
    // A stored 0xFFFFFFFF becomes -1 here; the range check in PushStamp catches it at the next
    // stamp.
    c->counter = int32_t(f.stampNum);
    for (int32_t s = 0; s < kCardSlots; ++s) {
        // Four slots share a byte, two bits each: slot 6 is byte 1, shifted by 4.
        c->kinds[s] = (f.stampStat[s / 4] >> ((s % 4) * 2)) & 3;
    }
    // A round the card cannot hold (0-9) starts the rounds over.
    c->round = f.mapRound <= 9 ? int32_t(f.mapRound) : 0;
    if (f.mapRound > 9) {
        DebugLog("[MapStamp] map round %u out of range: the rounds start over", f.mapRound);
    }
    c->info = FirstPlayService() != 0 ? 1 : int32_t(f.infoStat & 1);
}
} // namespace

void MapStampCard::LoadSnapshot(CPlayerData* p)
{
    if (disabled != 0 || p == nullptr) {
        return;
    }
    // The snapshot belongs to one player; for any other player the live fields are used.
    FillFrom(this, p, g_Play.snapshotOwner == p ? g_Play.snapshot : LiveFields(p));
}

void MapStampCard::LoadLive(CPlayerData* p)
{
    if (disabled != 0 || p == nullptr) {
        return;
    }
    FillFrom(this, p, LiveFields(p));
}

// The counter runs over two cards' worth, 0 to 31, and its remainder by 16 is the slot to write. A
// counter of 16 or more thus still tells IsCardFilled that the card was filled.
void MapStampCard::PushStamp(int32_t kind, int32_t count)
{
    if (disabled != 0) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (counter < 0 || counter > 31) {
            // A counter no card can hold: the card starts over, and this stamp is dropped.
            DebugLog("[MapStamp] card counter %d out of range: the card starts over", counter);
            std::fill(kinds, kinds + kCardSlots, 0);
            counter = 0;
            continue;
        }
        kinds[counter % kCardSlots] = kind;
        ++counter;
        // The stamp that fills slot 15 also opens the next card: from counter 15, the push makes
        // 16, clears the slots and shows its kind in slot 0. The next push has 16 % 16 = 0 and
        // writes slot 0 again.
        if (counter % kCardSlots == 0) {
            std::fill(kinds, kinds + kCardSlots, 0);
            kinds[0] = kind;
        }
    }
}

void MapStampCard::SetPrefecture(int32_t pref, int32_t value)
{
    // A prefecture stamped already keeps its fresh mark as it was, so an old stamp never turns
    // new. A value of 0 passes and clears both marks.
    if (disabled != 0 || !InMap(pref) || (stamped[pref - 1] != 0 && value != 0)) {
        return;
    }
    stamped[pref - 1] = value;
    fresh[pref - 1] = value;
}

void MapStampCard::ApplyMatchResult()
{
    if (disabled != 0) {
        return;
    }
    // Drops the filled mark of an earlier play, so that after this call a counter above 15 means
    // this play filled the card.
    counter %= kCardSlots;
    for (int32_t k = 0; k < MapStamp_GetBeatenCount(); ++k) {
        const int32_t pref = MapStamp_GetBeatenPref(k);
        // Looked up afresh for each member, since the loop itself stamps: with three opponents
        // from prefecture 5, the first stamps it and the other two push MAPCARD_ALREADY.
        if (InMap(pref) && stamped[pref - 1] != 0) {
            PushStamp(MAPCARD_ALREADY, 1);
        } else if (MapStamp_IsBeatenChampion(k) != 0 || GetCycleRound() < 5) {
            SetPrefecture(pref, 1);
        } else {
            PushStamp(MAPCARD_NOTELIGIBLE, 1);
        }
    }
    if (FirstPlayService() != 0) {
        PushStamp(MAPCARD_SPECIAL, PlainStampCount(0));
    }
    const int32_t* current = LimitedSpMatch_GetCurrent();
    if (owner != nullptr && LimitedSpMatch_IsEnabled() != 0 && current != nullptr &&
        owner->m_ICCardData.m_PlayData.GetHistory(0) < current[1]) {
        PushStamp(MAPCARD_SPECIAL, PlainStampCount(7));
    }
}

void MapStampCard::Save(int32_t counterOnly)
{
    if (disabled != 0) {
        return;
    }
    if (counterOnly == 0) {
        // Measured against the old round's target, before the round changes. A second full save
        // would measure against the new one: 10 stamps at round 0 give round 1 and info 1, and
        // saving again finds 10 of 20 and sets info to 0.
        if (GetRemaining() <= 0) {
            // Phase 4 asks for all 47, so the next round needs an empty map; after the other
            // phases the stamps stay and count towards the higher target.
            if (round % 5 == 4) {
                std::fill(stamped, stamped + kMapPrefs, 0);
                std::fill(fresh, fresh + kMapPrefs, 0);
            }
            info = 1;
            // Rounds run 0 to 9 and then repeat 5 to 9, so a player who has left the first cycle
            // does not return to it.
            round = round + 1 >= 10 ? 5 : round + 1;
        } else {
            info = 0;
        }
    }
    if (owner == nullptr) {
        return;
    }
    AppData& a = owner->m_ServData.m_AppData;
    if (counterOnly == 0) {
        // The loop below only sets bits, so the old ones must go first, or a map cleared above
        // would stay stamped in the record.
        memset(a.MapStat, 0, sizeof a.MapStat);
        for (int32_t pref = 1; pref <= kMapPrefs; ++pref) {
            if (stamped[pref - 1] != 0) {
                a.MapStat[pref / 8] = uint8_t(a.MapStat[pref / 8] | (1u << (pref % 8)));
            }
        }
        a.MapRound = uint32_t(round);
        a.InfoStat = info != 0 ? 1u : 0u;
    }
    a.StampNum = uint32_t(counter);
    memset(a.StampStat, 0, sizeof a.StampStat);
    for (int32_t s = 0; s < kCardSlots; ++s) {
        a.StampStat[s / 4] = uint8_t(a.StampStat[s / 4] | ((kinds[s] & 3) << ((s % 4) * 2)));
    }
    owner->MarkChanged(SERV_APPDATA);
}

void MapStampCard::Store(CPlayerData* p, int32_t cardOnly)
{
    // The new owner stays set after the call; with a null p the save goes to the owner the load
    // set.
    if (p != nullptr) {
        owner = p;
    }
    Save(cardOnly);
}

int32_t MapStampCard::IsStamped(int32_t pref) const { return disabled == 0 && InMap(pref) ? stamped[pref - 1] : 0; }

int32_t MapStampCard::IsNew(int32_t pref) const { return disabled == 0 && InMap(pref) ? fresh[pref - 1] : 0; }

int32_t MapStampCard::GetCardKind(int32_t slot) const { return slot >= 0 && slot < kCardSlots ? kinds[slot] : 0; }

// Adding 5 and taking the remainder again keeps the index in range for a negative round as well:
// -1 gives 4, the target 47.
int32_t MapStampCard::GetTarget() const { return kTargets[((round % 5) + 5) % 5]; }

int32_t MapStampCard::GetStampedCount() const
{
    return int32_t(std::count_if(stamped, stamped + kMapPrefs, [](int32_t v) { return v != 0; }));
}

int32_t MapStampCard::GetRemaining() const { return std::clamp(GetTarget() - GetStampedCount(), 0, kMapPrefs); }

// Counts just the stamps that are not fresh, which gives the distance to the target as it was
// before this play.
int32_t MapStampCard::GetRemainingBefore() const
{
    int32_t before = 0;
    for (int32_t i = 0; i < kMapPrefs; ++i) {
        before += stamped[i] != 0 && fresh[i] == 0 ? 1 : 0;
    }
    return std::clamp(GetTarget() - before, 0, kMapPrefs);
}

// With the parameter at 0 the result stays below 5, so ApplyMatchResult stamps for every opponent;
// otherwise rounds 5 to 9 come through as they are and ask for a champion.
int32_t MapStampCard::GetCycleRound() const { return GameParam_GetMapStampParam(0) != 0 ? round : round % 5; }

int32_t MapStampCard::GetAreaRemaining(int32_t area) const
{
    if (disabled != 0) {
        // 10 is neither 0 nor 1, so a disabled card reads as neither complete nor one short.
        return 10;
    }
    if (!InAreas(area)) {
        // An unknown area also gives 0, the value of a finished one, which is why IsAreaComplete
        // checks the area itself before asking.
        return 0;
    }
    int32_t n = 0;
    for (int32_t pref = 1; pref <= kMapPrefs; ++pref) {
        n += WzMisc::GetPrefArea(pref) == area && stamped[pref - 1] == 0 ? 1 : 0;
    }
    return n;
}

int32_t MapStampCard::HasAreaNew(int32_t area) const
{
    if (disabled != 0 || !InAreas(area)) {
        return 0;
    }
    for (int32_t pref = 1; pref <= kMapPrefs; ++pref) {
        if (WzMisc::GetPrefArea(pref) == area && fresh[pref - 1] != 0) {
            return 1;
        }
    }
    return 0;
}

int32_t MapStampCard::IsAreaComplete(int32_t area, int32_t needsNew) const
{
    if (disabled != 0 || !InAreas(area)) {
        return 0;
    }
    return GetAreaRemaining(area) == 0 && (needsNew == 0 || HasAreaNew(area) != 0) ? 1 : 0;
}

int32_t MapStampCard::IsAreaReach(int32_t area, int32_t needsNew) const
{
    if (disabled != 0 || !InAreas(area)) {
        return 0;
    }
    return GetAreaRemaining(area) == 1 && (needsNew == 0 || HasAreaNew(area) != 0) ? 1 : 0;
}

int32_t MapStampCard::FindAreaGap(int32_t area) const
{
    if (disabled != 0 || !InAreas(area)) {
        return 0;
    }
    for (int32_t pref = 1; pref <= kMapPrefs; ++pref) {
        if (WzMisc::GetPrefArea(pref) == area && stamped[pref - 1] == 0 && fresh[pref - 1] == 0) {
            return pref;
        }
    }
    return 0;
}

int32_t MapStampCard::HasNewCompletion() const
{
    if (disabled != 0) {
        return 0;
    }
    for (int32_t a = 1; a <= kMapAreas; ++a) {
        if (IsAreaComplete(a, 1) != 0) {
            return 1;
        }
    }
    // Unlike the areas above, the target counts as reached whether or not a stamp of this play did
    // it.
    return IsTargetReached();
}

int32_t MapStampCard::HasNewReach() const
{
    if (disabled != 0) {
        return 0;
    }
    for (int32_t a = 1; a <= kMapAreas; ++a) {
        if (IsAreaReach(a, 1) != 0) {
            return 1;
        }
    }
    return IsTargetReach(1);
}

int32_t MapStampCard::IsTargetReach(int32_t newOnly) const
{
    if (newOnly != 0) {
        // True just when this play brought the map to one short: at round 0, 8 old stamps and 1
        // fresh one leave 1 now and 2 before.
        return GetRemaining() == 1 && GetRemainingBefore() != 1 ? 1 : 0;
    }
    return GetRemainingBefore() == 1 ? 1 : 0;
}

int32_t MapStampCard::IsReach() const
{
    if (disabled != 0) {
        return 0;
    }
    for (int32_t a = 1; a <= kMapAreas; ++a) {
        if (IsAreaReach(a, 0) != 0) {
            return 1;
        }
    }
    return GetRemaining() == 1 ? 1 : 0;
}

// ---- the play's flags

int32_t MapStamp_FindMemberByResult(int32_t placing)
{
    for (int32_t m = 0; m < 4; ++m) {
        if (Game_Get4PResult(m) == placing) {
            return m;
        }
    }
    return placing;
}

void MapStamp_MarkBeatenMembers()
{
    std::fill(g_Play.beaten, g_Play.beaten + 4, 0);
    // Last place is the default, so nobody is beaten when no seat belongs to the own player.
    int32_t placing = 3;
    for (int32_t seat = 0; seat < 4; ++seat) {
        if (Game_GetSeatPlayerType(seat) == 1) {
            placing = Game_Get4PResult(seat);
            break;
        }
    }
    // The number of places below the own one: placing 1 gives 2, and the loop looks up placings 3
    // and 2.
    const int32_t n = std::clamp(3 - placing, 0, 3);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t member = MapStamp_FindMemberByResult(3 - i);
        if (member >= 0 && member < 4) {
            g_Play.beaten[member] = 1;
        }
    }
    if (Game_GetBattleType() == 2) {
        for (int32_t m = 0; m < 4; ++m) {
            if (Game_GetMemberMark(m) != 0) {
                g_Play.beaten[m] = 1;
            }
        }
    }
}

int32_t MapStamp_GetBeatenCount() { return int32_t(std::count(g_Play.beaten, g_Play.beaten + 4, 1)); }

int32_t MapStamp_GetBeatenMember(int32_t k)
{
    for (int32_t m = 0, seen = 0; m < 4; ++m) {
        // seen moves on only at beaten members, because the second test is not reached for the
        // others.
        if (g_Play.beaten[m] != 0 && seen++ == k) {
            return m;
        }
    }
    return 0;
}

int32_t MapStamp_GetBeatenPref(int32_t k)
{
    const CPlayerData* p = BeatenData(k);
    return p != nullptr ? int32_t(p->m_ICCardData.m_PlayerStatus.AreaId) : 0;
}

int32_t MapStamp_IsBeatenChampion(int32_t k)
{
    const CPlayerData* p = BeatenData(k);
    return p != nullptr && p->IsSubRankChampion() == 1 && p->m_ICCardData.m_PlayerStatus.RankV3 >= 40 ? 1 : 0;
}

int32_t MapStamp_GetBeatenRank(int32_t k)
{
    const CPlayerData* p = BeatenData(k);
    if (p == nullptr) {
        return 0;
    }
    return MapStamp_IsBeatenChampion(k) != 0 ? 2 : (p->IsSubRankTop10() == 1 ? 1 : 0);
}

void MapStamp_UpdateHour()
{
    CNetTimeValue now;
    now.SetNow();
    g_Play.hour = now.GetLocalTm().hour;
}

int32_t MapStamp_GetStampCount(int32_t kind)
{
    if (kind >= 1 && kind <= 6) {
        // Uses the hour of the last MapStamp_UpdateHour, not the present one, so the counts hold
        // steady while a play runs past the hour.
        return GameParam_GetStampNumHour(std::clamp(g_Play.hour, 0, 23), kind - 1);
    }
    return PlainStampCount(kind);
}

void MapStamp_ResetPlayFlags()
{
    g_Play.applied = 0;
    const CPlayerData* own = Game_GetMyPlayerData();
    if (own != nullptr && !LocalEventActive()) {
        g_Play.info = FirstPlayService() != 0 ? 1 : int32_t(own->m_ServData.m_AppData.InfoStat & 1);
    } else {
        g_Play.info = 0;
    }
}

int32_t MapStamp_GetInfoFlag() { return g_Play.info; }
int32_t MapStamp_IsApplied() { return g_Play.applied; }
void MapStamp_SetApplied() { g_Play.applied = 1; }

void MapStamp_TakeSnapshot()
{
    const CPlayerData* own = Game_GetMyPlayerData();
    // Kept for comparison only and never read through. With no own player the old snapshot stays
    // but cannot be loaded, since LoadSnapshot turns a null player away.
    g_Play.snapshotOwner = own;
    if (own != nullptr) {
        g_Play.snapshot = LiveFields(own);
    }
    MapStamp_ResetPlayFlags();
    MapStamp_UpdateHour();
}
