// eventdata.cpp -- CEventData: set-up, the event matches and their results, the tower's floor rules,
// the entry conditions and the prizes of the own player
#include "game/events/eventdata.h"

#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "player/eventdata.h"
#include "player/playerdata.h"

namespace {

// The highest floor a clamped gain can land on: the block that starts at 980 ends at 998 instead
// of 999, and a checkpoint won at this floor moves the player no further.
constexpr int32_t kTopFloor = 998;
constexpr int32_t kGoldCap = 99999, kPowerCap = 9999;
// From this RankV3 on, bonuses are paid in quiz power instead of gold.
constexpr int32_t kProRank = 40;
// The result-bonus counters of the own player: gold and quiz power per source.
enum BonusSource { BONUS_CHECKPOINT = 0, BONUS_FLOOR = 1, BONUS_RIVAL = 2 };

// Returned by GetFloorInfo when there is no event or the floor is negative, so that callers can
// index the row without a null test.
const int32_t kZeroRow[EVENT_FLOOR_COLUMNS] = {};

CPlayerData* Me() { return Game_GetMyPlayerData(); }

// Male: the first byte of the own card's character record is 0.
int32_t IsMale()
{
    const CPlayerData* me = Me();
    // Without a player record the answer is 1, so prize look-ups then use the male columns.
    return me == nullptr || reinterpret_cast<const uint8_t*>(&me->m_ICCardData.m_ICChrData)[0] == 0 ? 1 : 0;
}

// Also 1 without a player record. ApplyResult asks this too, to choose which column of a bonus
// floor to add up, so both places must keep the same rule.
int32_t PaysGold()
{
    const CPlayerData* me = Me();
    return me == nullptr || me->m_ICCardData.m_PlayerStatus.RankV3 < kProRank ? 1 : 0;
}

void Saturate(int32_t& counter, int32_t amount, int32_t cap)
{
    // The sum is made in 64 bits so that a large amount cannot overflow before the comparison. A
    // counter already above the cap is brought down to it: 99990 plus 20 with cap 99999 gives
    // 99999.
    counter = counter >= cap || int64_t(counter) + amount >= cap ? cap : counter + amount;
}

// Gold (RankV3 below 40) or quiz power to one of the own player's bonus counters.
void Pay(BonusSource source, int32_t gold, int32_t power)
{
    CPlayerData* me = Me();
    if (me == nullptr) {
        return;
    }
    // Just one of the two amounts is booked, so a caller that has already chosen the right one may
    // pass it twice.
    if (PaysGold()) {
        Saturate(me->m_aEventExp[source], gold, kGoldCap);
    } else {
        Saturate(me->m_aEventPow[source], power, kPowerCap);
    }
}

// The special-floor word the profile carries: bytes 2, value, marker, 0 for a special floor.
void SetSpecialFloorWord(const EventVsRecord& r)
{
    CPlayerData* me = Me();
    if (me == nullptr) {
        return;
    }
    // The bytes start at zero, so beginning a match on any other kind of floor wipes the word of
    // an earlier special floor.
    uint8_t b[4] = {};
    if (r.startKind == EVENTFLOOR_SPECIAL) {
        b[0] = 2;
        b[1] = uint8_t(r.specialValue);
        b[2] = uint8_t(r.marker);
    }
    memcpy(&me->m_iEventValue, b, 4);
}

// The row's column of a result 0-2: 3-5, or 6-8 against a human when any of those is set.
int32_t GainColumn(const int32_t* row, int32_t opponentType, int32_t result)
{
    // Indexed by the result code, which callers must have checked to be 0-2. A win against a human
    // reads column 3 + 3 = 6, a loss 7 and a draw 8.
    static constexpr int32_t kColumn[3] = {4, 3, 5}; // loss, win, draw
    // The three human columns switch together: if only row[6] is set, a loss against a human reads
    // the 0 in row[7] and does not fall back to row[4].
    const int32_t human = opponentType == 2 && (row[6] != 0 || row[7] != 0 || row[8] != 0) ? 3 : 0;
    return kColumn[result] + human;
}

// The floor in a player record's server data, -1 without a record. It serves for rivals; the own
// climb is read through m_pPlayer.
int32_t PlayerFloor(const CPlayerData* p) { return p != nullptr ? p->m_ServData.m_Event[1].Floor : -1; }

} // namespace

// Floors from 300 up reuse rows 200-299 in every hundred: 300 reads row 200, 399 row 299 and 998
// row 298.
int32_t EventFloor_FoldRow(int32_t floor) { return floor < 300 ? floor : (floor - 300) % 100 + 200; }

// Cuts a gain so that it stays inside the floor's block of twenty. From floor 37 a gain of 5 would
// land on 42, the block ends at 39, so 2 is returned; from floor 22 a gain of -5 becomes -2. A
// block's end is therefore not crossed by an ordinary gain, only by the checkpoint rule.
int32_t EventFloor_ClampGain(int32_t floor, int32_t gain)
{
    const int32_t first = floor / 20 * 20;
    const int32_t top = first + 19 < kTopFloor ? first + 19 : kTopFloor;
    const int64_t land = int64_t(floor) + gain;
    return int32_t((land < first ? first : land > top ? top : land) - floor);
}

// ---- [life]
void CEventData::ClearPlay()
{
    // -1 means that no match has begun; BeginVs raises it to 0 for the first one.
    m_iVsIndex = -1;
    for (EventVsRecord& r : m_aVs) {
        r = EventVsRecord{};
    }
    for (int32_t& c : m_aFloorPeople) {
        c = -1;
    }
    m_iFloorLow = m_iFloorHigh = 0;
    m_iFirstVsBestFloor = -1;
    m_iEntrantTotal = 0;
    memset(m_aPrize, 0, sizeof m_aPrize);
}

// Drops the event and the player as well as the play's records, so Setup has to run again before
// the floor rules give results. ResetPlay keeps both.
void CEventData::Reset()
{
    m_pEvent = nullptr;
    m_iOpen = 0;
    m_iReserved = 0;
    m_pPlayer = nullptr;
    ClearPlay();
}

void CEventData::ResetPlay() { ClearPlay(); }

int32_t CEventData::Setup(EventPlayerData* player)
{
    m_pPlayer = player;
    CEventParam* newest = EventParamMgr_GetNewestEvent();
    // The held event is replaced only by one that is ready and has another id. With no newer
    // event, or one not ready yet, the play goes on with the event it has.
    if (newest != nullptr && newest->IsReady() && !(m_pEvent != nullptr && m_pEvent->m_Conf.id == newest->m_Conf.id)) {
        m_pEvent = newest;
    }
    if (m_pEvent != nullptr) {
        // Asked anew on each call, so a repeated Setup also picks up an event that has opened or
        // closed since.
        m_iOpen = m_pEvent->IsOpen();
    }
    return m_iOpen;
}

// Opens the record of the next match and stores where the player stands. It must run before the
// result moves the floor, because ApplyResult and the questions about the previous match work from
// these start values.
void CEventData::BeginVs()
{
    int32_t index = m_iVsIndex + 1;
    if (index >= VS_RECORDS) {
        // When the table is full the oldest record drops out and the others move down one, so the
        // current match stays last and the previous one just before it. The ranges overlap, hence
        // memmove.
        memmove(&m_aVs[0], &m_aVs[1], sizeof(EventVsRecord) * (VS_RECORDS - 1));
        index = VS_RECORDS - 1;
    }
    m_iVsIndex = index;
    if (index == 0) {
        // Taken at the first match after a clear, as the best floor from before the play.
        m_iFirstVsBestFloor = m_pPlayer != nullptr ? m_pPlayer->FloorMax : -1;
    }
    EventVsRecord& r = m_aVs[index];
    r = EventVsRecord{};
    // Without a player on a floor the record keeps its default values, but the special-floor word
    // below is still rewritten.
    if (m_pPlayer != nullptr && m_pPlayer->Floor >= 0) {
        const int32_t* row = GetFloorInfo(m_pPlayer->Floor);
        r.startFloor = m_pPlayer->Floor;
        r.startBestFloor = m_pPlayer->FloorMax;
        r.startKind = row[0];
        if (r.startKind == EVENTFLOOR_SPECIAL) {
            // Held to 0-10 before it goes into one byte of the profile word; a table value of 15
            // is stored as 10.
            r.specialValue = row[1] < 0 ? 0 : row[1] > 10 ? 10 : row[1];
        }
    }
    SetSpecialFloorWord(r);
}

// To be called between BeginVs and ApplyResult, since the gain columns are chosen by the opponent
// type stored here.
void CEventData::SetVsOpponent(EventVsRecord* record, int32_t opponentType)
{
    if (record != nullptr && record->startFloor >= 0) {
        record->opponentType = opponentType;
    }
}

// Books the result of the current match: finds the gain, pays the bonuses, then moves the player.
// The bonuses come first because they are judged by the floors at the start of the match.
void CEventData::ApplyResult(int32_t result)
{
    EventVsRecord* r = GetCurrentVs();
    if (r == nullptr) {
        return;
    }
    // Kept even when the match has no start floor; gains and bonuses are then skipped.
    r->result = result;
    if (r->startFloor < 0) {
        return;
    }
    const int32_t* start = GetFloorInfo(r->startFloor);
    const int32_t checkpoint = start[0] == EVENTFLOOR_CHECKPOINT ? 1 : 0;
    int32_t g = ResultGain(r->startFloor, r->opponentType, result);
    const CPlayerData* rival = Game_GetRivalPlayerData();
    if (rival != nullptr && rival->GetPlayerType() == 3 && m_pPlayer != nullptr) {
        // A rival of type 3 replaces the gain from the floor row with the event's value for the
        // player's area.
        g = GetVsComGain(m_pPlayer->GetArea(), result);
    }
    r->floorsGained = g;
    if (result == EVENTRESULT_WIN) {
        if (checkpoint) {
            Pay(BONUS_CHECKPOINT, start[1], start[2]);
        }
        // A win over a rival who stands on a checkpoint pays extra, from columns 7 and 8 of the
        // rival's own floor row. It can come on top of the own checkpoint bonus.
        if (rival != nullptr && CheckFloorKind(rival)) {
            const int32_t* at = GetFloorInfo(PlayerFloor(rival));
            Pay(BONUS_RIVAL, at[7], at[8]);
        }
    }
    if (g > 0) {
        int32_t bonus = 0;
        for (int32_t s = r->startFloor + 1; s <= r->startFloor + g; ++s) {
            const int32_t* row = GetFloorInfo(s);
            // Bonus floors pay only above the best floor held at the start. From floor 20 with
            // best floor 21 and a gain of 3, floors 21, 22 and 23 are walked, but only 22 and 23
            // can pay.
            if (s > r->startBestFloor && row[0] == EVENTFLOOR_BONUS) {
                bonus += PaysGold() ? row[1] : row[2];
            }
        }
        if (bonus != 0) {
            // The sum is already in the player's currency, so it is passed for both and Pay takes
            // the one that applies.
            Pay(BONUS_FLOOR, bonus, bonus);
        }
    }
    if (m_pPlayer == nullptr) {
        return;
    }
    if (g > 0 && checkpoint) {
        if (r->startFloor < kTopFloor) {
            // A checkpoint is left by a block move and not by AddFloor. Its gain of 1 is the one
            // winning gain that skips the block clamp.
            m_pPlayer->MoveFloorBlock(1);
            int32_t kind = 0, id = 0;
            // Read after the move, so the prize belongs to the floor just entered.
            // GetNextCheckPoint announces the same prize by looking one floor past the checkpoint.
            GetFloorItem(m_pPlayer->Floor, &kind, &id);
            if (kind != 0 || id != 0) {
                for (int32_t i = 0; i < FLOOR_PRIZES; ++i) {
                    EventPrizeSlot& p = m_aPrize[i];
                    // A slot is free while kind and id are both 0. The prize takes the first free
                    // one, so several checkpoints in one play fill the slots in order.
                    if (p.kind == 0 && p.id == 0) {
                        p.kind = kind;
                        p.id = id;
                        snprintf(p.text, sizeof p.text, "%s", GetFloorItemText(m_pPlayer->Floor));
                        break;
                    }
                }
            }
        }
        return;
    }
    m_pPlayer->AddFloor(g);
}

// ---- [floor rules]
int32_t CEventData::GetPlayerFloor() const { return m_pPlayer != nullptr ? m_pPlayer->Floor : 0; }

const int32_t* CEventData::GetFloorInfo(int32_t floor) const
{
    return m_pEvent != nullptr && floor >= 0 ? m_pEvent->GetFloorEvent(EventFloor_FoldRow(floor)) : kZeroRow;
}

int32_t CEventData::CheckFloorKind(const CPlayerData* player) const
{
    // Despite the general name this answers 1 only for a checkpoint, and it judges the floor in
    // the given record, not that of m_pPlayer.
    return player != nullptr && m_pEvent != nullptr && GetFloorKind(PlayerFloor(player)) == EVENTFLOOR_CHECKPOINT ? 1
                                                                                                                  : 0;
}

int32_t CEventData::GetFloorKindAtBest() const
{
    if (m_pEvent == nullptr || m_pPlayer == nullptr) {
        return 0;
    }
    const int32_t kind = GetFloorKind(m_pPlayer->Floor);
    // A best-mark floor counts only while the player stands at the best floor or above; lower down
    // it reads as 0.
    return kind == EVENTFLOOR_BESTMARK && m_pPlayer->Floor < m_pPlayer->FloorMax ? 0 : kind;
}

int32_t CEventData::GetFloorGain(int32_t floor, int32_t opponentType, int32_t result) const
{
    if (floor < 0 || result < 0 || result > 2) {
        return 0;
    }
    const int32_t* row = GetFloorInfo(floor);
    // Returned before the clamp on purpose: for a checkpoint on floor 19 the step to 20 leaves the
    // block, and clamping would turn the 1 into 0.
    if (result == EVENTRESULT_WIN && row[0] == EVENTFLOOR_CHECKPOINT) {
        return 1;
    }
    return EventFloor_ClampGain(floor, row[GainColumn(row, opponentType, result)]);
}

int32_t CEventData::ResultGain(int32_t startFloor, int32_t opponentType, int32_t result) const
{
    // Wins and invalid input take the clamped way; a loss or draw gives the row's raw value. With
    // -5 in the loss column, floor 22 yields -5 here but -2 from GetFloorGain.
    if (startFloor < 0 || result == EVENTRESULT_WIN || result < 0 || result > 2) {
        return GetFloorGain(startFloor, opponentType, result);
    }
    const int32_t* row = GetFloorInfo(startFloor);
    return row[GainColumn(row, opponentType, result)];
}

// The area chooses the table entry, while the checkpoint test and the clamp use the player's
// present floor.
int32_t CEventData::GetVsComGain(int32_t area, int32_t result) const
{
    if (m_pEvent == nullptr || m_pPlayer == nullptr || result < 0 || result > 2) {
        return 0;
    }
    const int32_t floor = m_pPlayer->Floor;
    if (result == EVENTRESULT_WIN && GetFloorKind(floor) == EVENTFLOOR_CHECKPOINT) {
        return 1;
    }
    const int32_t g = result == EVENTRESULT_WIN    ? m_pEvent->GetVsComWinFloors(area)
                      : result == EVENTRESULT_LOSS ? m_pEvent->GetVsComLoseFloors(area)
                                                   : m_pEvent->GetVsComDrawFloors(area);
    return EventFloor_ClampGain(floor, g);
}

int32_t CEventData::GetReachedCheckPoint(int32_t* gold, int32_t* power) const
{
    // Looks one match back, so it is meaningful once BeginVs has opened the following match. When
    // no checkpoint was passed, gold and power are both set to 0.
    const EventVsRecord* prev = GetPreviousVs();
    const int32_t reached = prev != nullptr && prev->startKind == EVENTFLOOR_CHECKPOINT && prev->floorsGained > 0;
    const int32_t* row = reached ? GetFloorInfo(prev->startFloor) : kZeroRow;
    if (gold != nullptr) {
        *gold = row[1];
    }
    if (power != nullptr) {
        *power = row[2];
    }
    return reached ? 1 : 0;
}

int32_t CEventData::IsAreaChg() const
{
    const EventVsRecord* prev = GetPreviousVs();
    // Compares the start floors of the last two matches; before a second match has begun the
    // answer is 0.
    return prev != nullptr && EventFloor_GetArea(m_aVs[m_iVsIndex].startFloor) != EventFloor_GetArea(prev->startFloor)
               ? 1
               : 0;
}

void CEventData::GetHighRiskMoves(int32_t out[3]) const
{
    const int32_t f = GetPlayerFloor();
    // The order is win, loss, draw, which differs from the result codes (0 loss, 1 win, 2 draw).
    // The other two move functions fill their arrays the same way.
    out[0] = GetHumanWinGain(f);
    out[1] = GetHumanLossGain(f);
    out[2] = GetHumanDrawGain(f);
}

void CEventData::GetLowRiskMoves(int32_t out[3]) const
{
    const int32_t f = GetPlayerFloor();
    out[0] = GetWinGain(f);
    out[1] = GetLossGain(f);
    out[2] = GetDrawGain(f);
}

void CEventData::GetCpuRiskMoves(int32_t area, int32_t out[3]) const
{
    out[0] = GetVsComWinGain(area);
    out[1] = GetVsComLossGain(area);
    out[2] = GetVsComDrawGain(area);
}

int32_t CEventData::GetNextCheckPoint(int32_t* distance, int32_t* gold, int32_t* power, int32_t* title,
                                      int32_t* prizeKind, int32_t* prizeId, int32_t offset) const
{
    const int32_t f0 = (m_pPlayer != nullptr ? m_pPlayer->Floor : 0) + offset;
    // 101 is the answer for no checkpoint found; the search covers distances 0 to 100, and a
    // checkpoint on the starting floor itself gives 0. From floor 200 on the rows repeat every
    // hundred, so this span sees each of them.
    int32_t i = 101;
    for (int32_t k = 0; m_pEvent != nullptr && k <= 100; ++k) {
        if (GetFloorKind(f0 + k) == EVENTFLOOR_CHECKPOINT) {
            i = k;
            break;
        }
    }
    const int32_t c = f0 + i;
    const int32_t* row = GetFloorInfo(c);
    if (distance != nullptr) {
        *distance = i;
    }
    if (gold != nullptr) {
        *gold = row[1];
    }
    if (power != nullptr) {
        *power = row[2];
    }
    if (title != nullptr) {
        // The last floors of the four areas that carry a title; a checkpoint on any other floor
        // reports title 0.
        static constexpr int32_t kAreaTops[4] = {19, 59, 99, 199};
        *title = 0;
        for (int32_t a = 0; m_pEvent != nullptr && a < 4; ++a) {
            if (c == kAreaTops[a]) {
                *title = m_pEvent->GetAreaTitleId(a);
            }
        }
    }
    int32_t kind = 0, id = 0;
    // The prize lies on the floor after the checkpoint: with the player on 37 and the checkpoint
    // on 39, the distance is 2 and the item comes from floor 40.
    GetFloorItem(c + 1, &kind, &id);
    if (prizeKind != nullptr) {
        *prizeKind = kind;
    }
    if (prizeId != nullptr) {
        *prizeId = id;
    }
    return i;
}

int32_t CEventData::PassedBonusFloor() const
{
    const EventVsRecord* prev = GetPreviousVs();
    if (prev == nullptr || prev->floorsGained <= 0) {
        return 0;
    }
    for (int32_t s = prev->startFloor + 1; s <= prev->startFloor + prev->floorsGained; ++s) {
        // The same test as in ApplyResult, so this is 1 only for a bonus floor reached for the
        // first time.
        if (s > prev->startBestFloor && GetFloorKind(s) == EVENTFLOOR_BONUS) {
            return 1;
        }
    }
    return 0;
}

int32_t CEventData::IsBestFloorRaised() const
{
    const EventVsRecord* prev = GetPreviousVs();
    return prev != nullptr && m_aVs[m_iVsIndex].startBestFloor > prev->startBestFloor ? 1 : 0;
}

int32_t CEventData::IsOnMarkedFloor() const
{
    // Uses the plain floor kind, so a best-mark floor counts here even below the player's best.
    return m_pPlayer != nullptr && GetFloorKind(m_pPlayer->Floor) != EVENTFLOOR_PLAIN ? 1 : 0;
}

const int32_t* CEventData::GetGenreSubRatio(int32_t a) const
{
    // The ratio tables and texts are null without an event, so callers must test the pointer; the
    // plain numbers that follow fall back to 0.
    return m_pEvent ? m_pEvent->GetGenreSubRatio(a) : nullptr;
}
const int32_t* CEventData::GetGenreRatio(int32_t a) const { return m_pEvent ? m_pEvent->GetGenreRatio(a) : nullptr; }
const int32_t* CEventData::GetQueLvRatioSpG(int32_t k, int32_t r) const
{
    return m_pEvent ? m_pEvent->GetQueLvRatioSpG(k, r) : nullptr;
}
const int32_t* CEventData::GetQueLvRatio(int32_t k, int32_t r) const
{
    return m_pEvent ? m_pEvent->GetQueLvRatio(k, r) : nullptr;
}
const int32_t* CEventData::GetQuizTypeRatio(int32_t a) const
{
    return m_pEvent ? m_pEvent->GetQuizTypeRatio(a) : nullptr;
}
int32_t CEventData::GetQuizLevel(int32_t i) const { return m_pEvent ? m_pEvent->GetQuizLevel(i) : 0; }
int32_t CEventData::GetTargetScore(int32_t i) const { return m_pEvent ? m_pEvent->GetTargetScore(i) : 0; }
int32_t CEventData::GetQuizNum(int32_t i) const { return m_pEvent ? m_pEvent->GetQuizNum(i) : 0; }
int32_t CEventData::GetAreaLeague(int32_t a) const { return m_pEvent ? m_pEvent->GetAreaLeague(a) : 0; }
int32_t CEventData::GetFloorItemKind(int32_t f) const { return m_pEvent ? m_pEvent->GetFloorItemKind(f, IsMale()) : 0; }
int32_t CEventData::GetFloorItemId(int32_t f) const { return m_pEvent ? m_pEvent->GetFloorItemId(f, IsMale()) : 0; }
const char* CEventData::GetFloorItemText(int32_t f) const
{
    return m_pEvent ? m_pEvent->GetFloorItemText(f, IsMale()) : nullptr;
}
int32_t CEventData::GetFloorItem(int32_t f, int32_t* kind, int32_t* id) const
{
    if (m_pEvent == nullptr) {
        if (kind != nullptr) {
            *kind = 0;
        }
        if (id != nullptr) {
            *id = 0;
        }
        return 0;
    }
    return m_pEvent->GetFloorItem(f, IsMale(), kind, id);
}

// ---- [entry and prizes]
namespace {

// Does p own a title in [lo, hi] (16-bit ids)?
int32_t OwnsRange(const CPlayerData& p, int32_t lo, int32_t hi)
{
    // The counter is wider than the ids, so the loop still ends when hi is 65535, where a 16-bit
    // counter would wrap round.
    for (int32_t t = lo; t <= hi; ++t) {
        if (p.HasTitle(uint16_t(t))) {
            return 1;
        }
    }
    return 0;
}

// needtitle: e .. the end of its decade; bantitle: the start of its decade .. e.
enum RangeKind { RANGE_UP, RANGE_DOWN, RANGE_SINGLE };
// 1 when any listed range is owned; -1 when the list is empty.
int32_t OwnsAny(const CPlayerData& p, const int32_t (&list)[64], RangeKind kind)
{
    // Three answers: -1 for a list without entries, 0 when entries exist but none is owned, 1 when
    // one is. CheckEntry needs the first two apart, because an empty list sets no condition.
    int32_t any = -1;
    for (int32_t v : list) {
        if (v == 0) {
            continue;
        }
        const int32_t e = int32_t(uint16_t(v));
        // For entry 1234 RANGE_UP covers 1234-1239, RANGE_DOWN 1230-1234 and RANGE_SINGLE only
        // 1234.
        const int32_t lo = kind == RANGE_DOWN ? e - e % 10 : e;
        const int32_t hi = kind == RANGE_UP ? e - e % 10 + 9 : e;
        if (OwnsRange(p, lo, hi)) {
            return 1;
        }
        any = 0;
    }
    return any;
}

} // namespace

int32_t CEventData::CheckEntry(const CPlayerData* player) const
{
    if (player == nullptr || m_pEvent == nullptr) {
        return 0;
    }
    const EventConf& c = m_pEvent->m_Conf;
    const PlayerStatus& s = player->m_ICCardData.m_PlayerStatus;
    // Compared as unsigned, so a negative minimum would turn into a huge one.
    if (uint32_t(s.RankV3) < uint32_t(c.lowrank) || uint32_t(s.League) < uint32_t(c.lowleague)) {
        return 0;
    }
    // Each needed list that has entries must be met, by any one title on it. An empty list gives
    // -1 and passes.
    if (OwnsAny(*player, c.needtitle, RANGE_UP) == 0 || OwnsAny(*player, c.needtitle2, RANGE_SINGLE) == 0) {
        return 0;
    }
    // One owned title from either banned list is enough to refuse, even when the needed titles are
    // there.
    if (OwnsAny(*player, c.bantitle, RANGE_DOWN) == 1 || OwnsAny(*player, c.bantitle2, RANGE_SINGLE) == 1) {
        return 0;
    }
    return 1;
}

void CEventData::FillPrizeSlots(int32_t rankIndex, const CEventParam* record)
{
    // The index counts from 0 and the table's rank limits from 1, both ends included: index 0 is
    // rank 1 and matches a row for ranks 1-10.
    const int32_t rank = rankIndex + 1;
    // Each row holds four values for each sex: kind, id, first rank and last rank, at columns 0-3
    // for male and 4-7 for female.
    const int32_t male = IsMale(), col = male ? 0 : 4;
    int32_t slot = RESULT_PRIZE_FIRST;
    for (int32_t row = 0; row < 10 && slot < PRIZE_SLOTS; ++row) {
        const int32_t* r = record->m_Conf.resultItemTbl[row];
        if (r[col + 2] <= rank && rank <= r[col + 3]) {
            // Matching rows are packed without gaps, so a slot's number is not its table row.
            // Slots past the last match are left as they were.
            EventPrizeSlot& p = m_aPrize[slot++];
            p.kind = r[col];
            p.id = r[col + 1];
            snprintf(p.text, sizeof p.text, "%s", record->m_Conf.resultItemText[row][male ? 0 : 1]);
        }
    }
}

EventPrizeSlot* CEventData::CollectResultPrizes(int32_t rankIndex, int32_t slotIndex, const CEventParam* record)
{
    if (record == nullptr || rankIndex < 0 || slotIndex < 0 || slotIndex > 9) {
        return nullptr;
    }
    FillPrizeSlots(rankIndex, record);
    // Points into this object's own table, so a later fill or clear changes what the caller sees.
    return &m_aPrize[RESULT_PRIZE_FIRST + slotIndex];
}

int32_t CEventData::AcceptResult(int32_t listId, int32_t rankIndex)
{
    const CEventParam* e = EventParamMgr_FindEvent(listId);
    if (e == nullptr) {
        return 0;
    }
    // Clears only the result prizes; the floor prizes won during the play stay. A negative rank
    // then leaves the slots empty and still counts as accepted.
    memset(&m_aPrize[RESULT_PRIZE_FIRST], 0, sizeof(EventPrizeSlot) * (PRIZE_SLOTS - RESULT_PRIZE_FIRST));
    if (rankIndex >= 0) {
        FillPrizeSlots(rankIndex, e);
    }
    return 1;
}

const EventPrizeSlot* CEventData::GetResultPrizeSlot(int32_t i) const
{
    return i >= 0 && i < PRIZE_SLOTS - RESULT_PRIZE_FIRST ? &m_aPrize[RESULT_PRIZE_FIRST + i] : nullptr;
}

int32_t EventData_AcceptResult(CEventData* data, int32_t listId, int32_t rankIndex)
{
    return data != nullptr ? data->AcceptResult(listId, rankIndex) : 0;
}

int32_t CEventData::IsTicketInfo() const
{
    const CPlayerData* me = Me();
    // The bit is set once the information is no longer to be shown, so a clear bit answers 1;
    // without a player record the answer is 0.
    return me != nullptr && (me->m_ICCardData.m_PlayerStatus.EtcDispFlag & (1u << 5)) == 0 ? 1 : 0;
}

const char* CEventData::GetAreaText(int32_t floor) const
{
    if (m_pEvent == nullptr) {
        return nullptr;
    }
    for (int32_t g = 0; g < 5; ++g) {
        const uint32_t lim = uint32_t(m_pEvent->m_Conf.getLimit[g]);
        // The first limit above the floor wins, so the limits need to rise. A limit is exclusive:
        // with 20 and 60, floor 19 takes the first text and floor 20 the second. Zero entries are
        // skipped.
        if (lim != 0 && lim > uint32_t(floor)) {
            return m_pEvent->m_Conf.getMes[g];
        }
    }
    return nullptr;
}

// The card keeps one byte of the event id. A low byte of 0 becomes 128, so a mark of 0 matches no
// event: id 300 gives 44, id 256 gives 128.
uint8_t CEventData::EventMark(int32_t id) { return uint8_t(id) != 0 ? uint8_t(id) : 128; }

// Once this has run, IsMailPending answers 0 for the same event, so that question has to be asked
// first.
void CEventData::MarkCardEvent()
{
    CPlayerData* me = Me();
    if (m_pEvent == nullptr || !Game_IsICCardUser() || me == nullptr) {
        return;
    }
    uint8_t& mark = me->m_ICCardData.m_EventStat.EventNo;
    const uint8_t want = EventMark(m_pEvent->m_Conf.id);
    if (mark != want) {
        mark = want;
    }
}

int32_t CEventData::IsMailPending() const
{
    const CPlayerData* me = Me();
    if (m_pEvent == nullptr || !Game_IsICCardUser() || me == nullptr) {
        return 0;
    }
    // The floor in play is preferred; before Setup has supplied a player, the record's server data
    // is used. A best floor above 0 means the player has already climbed, and then no mail is due.
    const int32_t best = m_pPlayer != nullptr ? m_pPlayer->FloorMax : me->m_ServData.m_Event[1].FloorMax;
    return me->m_ICCardData.m_EventStat.EventNo != EventMark(m_pEvent->m_Conf.id) && m_pEvent->m_Conf.mailflg != 0 &&
                   best <= 0
               ? 1
               : 0;
}

void CEventBattle::SetRisk(int32_t risk)
{
    CEventData* e = Game_GetEventData();
    // The risk goes into the record of the running match, so BeginVs must come first; without
    // event data or a current match the call does nothing.
    if (EventVsRecord* r = e != nullptr ? e->GetCurrentVs() : nullptr) {
        r->ownRisk = risk;
    }
}

void CEventBattle::SetRivalRisk(int32_t risk)
{
    CEventData* e = Game_GetEventData();
    if (EventVsRecord* r = e != nullptr ? e->GetCurrentVs() : nullptr) {
        r->rivalRisk = risk;
    }
}
