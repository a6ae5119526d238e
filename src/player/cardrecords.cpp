// cardrecords.cpp -- the card records' own operations: play history and days, VIP period,
// matching ring, network-error log, store fights, difference lists, status accessors
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/sysinfo.h"
#include "graphicscore/jbmatrix.h"
#include "network/system/net_time.h"
#include "player/iccarddata.h"
#include "player/internal/playerutil.h"
#include "player/playerdata.h"
#include "player/playerservices.h"
#include "player/quizplaydata.h"

namespace {

// Optional time source that PlayerClock_Now asks before the system clock; null means that none is
// installed. VIP days and quiz days both read the time through it, so replacing it moves them
// together.
uint32_t (*g_gameClock)() = nullptr;

// Japan's 9 hours less these 7 leave 2 hours to add to a UTC time: 22:00 UTC, which is 07:00 in
// Japan, becomes 24:00 and so opens a new day number.
constexpr uint32_t kPlayDayShift = 7 * 3600; // play days begin at 07:00 Japan time
constexpr uint32_t kJapan = 9 * 3600;
constexpr uint32_t kDay = 86400;

// The play day of a time: the Japan date of the moment 7 hours earlier, as a day count.
uint32_t PlayDay(uint32_t t) { return uint32_t((int64_t(t) + kJapan - kPlayDayShift) / kDay); }
// The VIP day number.
int32_t VipDay(uint32_t t) { return int32_t((int64_t(t) + 14400) / kDay); }

// Steps a counter up and holds it at max, so that a full 8-bit or 16-bit counter does not fall
// back to 0. T is deduced from both arguments, which is why callers cast the limit to the
// counter's own type.
template <class T>
void Inc(T& v, T max)
{
    IncTo(v, max);
}
// A value outside the range is not moved to the nearest end: group 7 against 0 to 5 is taken as 0.
int32_t InRange(int32_t v, int32_t lo, int32_t hi) { return PlayerRange(v, lo, hi); }

// A 3-bit ring of 100 positions packed five to a word.
int32_t RingGet(const uint16_t* ring, int32_t p) { return (ring[p / 5] >> ((p % 5) * 3)) & 7; }
// Clears the three bits before setting them, because an OR alone would mix the old code into the
// new one. Position 7 lies in word 1 at shift 6. Bit 15 belongs to none of the five codes and is
// kept.
void RingSet(uint16_t* ring, int32_t p, int32_t code)
{
    const int shift = (p % 5) * 3;
    ring[p / 5] = uint16_t((ring[p / 5] & ~(7u << shift)) | ((uint32_t(code) & 7u) << shift));
}
// Position of the game n back from the last one written.
int32_t Back(uint32_t playNum, int32_t n)
{
    // For n of 0 or more the difference is at least -99, so adding 100 once is enough: after game
    // 101, n = 2 gives 1 - 2 = -1, which is position 99.
    int32_t p = int32_t(playNum % 100) - n % 100;
    return p < 0 ? p + 100 : p;
}

} // namespace

// Seconds as an unsigned 32-bit value. A game clock that returns 0 counts as having no time yet,
// and the system time is used instead.
uint32_t PlayerClock_Now()
{
    if (g_gameClock != nullptr) {
        const uint32_t t = g_gameClock();
        if (t != 0) {
            return t;
        }
    }
    CNetTimeValue now;
    now.SetNow();
    return uint32_t(now.m_iSec);
}

// Passing null goes back to the system time. The getter below returns the pointer in force, so a
// caller can keep it and put it back later.
void PlayerClock_SetGameClock(uint32_t (*now)()) { g_gameClock = now; }
PlayerGameClockFn PlayerClock_GetGameClock() { return g_gameClock; }

// --- PlayData -------------------------------------------------------------------------------

void PlayData::AddResult(int32_t code, int32_t group)
{
    // Both values index arrays below, so they are brought into range before anything is counted.
    code = InRange(code, 0, 3);
    group = InRange(group, 0, 5);
    // Must come before the ring write at the end, which takes its position from the new count:
    // game 1 goes to position 1 and game 100 to position 0. Back relies on the same numbering.
    Inc(PlayNum, 0xFFFFFFFFu);
    Inc(LeaguePlayNum[group], uint8_t(255));
    Inc(ResultNum[code], uint16_t(65535));
    // Code 3 feeds both runs, while code 2 ends this one and continues the next. After 3 and then
    // 2, ChampContiNum is 0 with a maximum of 1, and PlayOffContiNum is 2.
    if (code == 3) {
        Inc(ChampContiNum, uint16_t(65535));
        ChampContiNumMax = ChampContiNum > ChampContiNumMax ? ChampContiNum : ChampContiNumMax;
    } else {
        ChampContiNum = 0;
    }
    if (code >= 2) {
        Inc(PlayOffContiNum, uint16_t(65535));
        PlayOffContiNumMax = PlayOffContiNum > PlayOffContiNumMax ? PlayOffContiNum : PlayOffContiNumMax;
    } else {
        PlayOffContiNum = 0;
    }
    RingSet(History0, int32_t(PlayNum % 100), code);
}

// Game 0 is the newest, and n = 100 comes round to it again. A new card reads 7 at the positions
// not yet written.
int32_t PlayData::GetHistory(int32_t n) const { return RingGet(History0, Back(PlayNum, n)); }
// Rewrites the newest game's code in place; the counters and runs that AddResult kept are not
// adjusted.
void PlayData::SetHistory(int32_t code) { RingSet(History0, Back(PlayNum, 0), code); }
int32_t PlayData::GetAttribute(int32_t n) const { return RingGet(Attribute0, Back(PlayNum, n)); }
// Attributes share the history's positions, so this has to follow the AddResult of the game it
// describes. Called earlier, it would mark the game before.
void PlayData::SetAttribute(int32_t code) { RingSet(Attribute0, Back(PlayNum, 0), code); }

namespace {
// The games the recent figures look at: min(n, 100, PlayNum).
int32_t RecentCount(uint32_t playNum, int32_t n)
{
    // Compared in 64 bits, so that a PlayNum above the signed 32-bit range does not turn negative
    // and win the minimum. A negative n passes through, and callers treat it as no games.
    int64_t k = n < 100 ? n : 100;
    k = k < int64_t(playNum) ? k : int64_t(playNum);
    return int32_t(k);
}
} // namespace

// Share of codes 2 and 3 among the recent games, in hundredths of a percent: 2 of 4 games give
// 5000. The upper bound of 3 keeps code 4 and the unwritten 7 out of the count.
int32_t PlayData::GetRecentRate(int32_t n) const
{
    const int32_t k = RecentCount(PlayNum, n);
    if (k <= 0) {
        return 0;
    }
    int32_t top = 0;
    for (int32_t i = 0; i < k; ++i) {
        top += GetHistory(i) >= 2 && GetHistory(i) <= 3 ? 1 : 0;
    }
    return top * 10000 / k;
}

// Turns codes into placings times ten: 3 is first place and adds 10, 0 is last and adds 40. Codes
// 3, 2, 0 and 1 sum to 10 + 20 + 40 + 30 = 100.
int32_t PlayData::SumRecentPlacing(int32_t n) const
{
    int32_t sum = 0;
    for (int32_t i = 0; i < RecentCount(PlayNum, n); ++i) {
        sum += 40 - 10 * GetHistory(i);
    }
    return sum;
}

int32_t PlayData::AverageRecentPlacing(int32_t n) const
{
    const int32_t k = RecentCount(PlayNum, n);
    return k > 0 ? SumRecentPlacing(n) / k : 0;
}

// The same average with one more digit: codes 1 and 0 give (300 + 400) / 2 = 350, a mean place of
// 3.5.
int32_t PlayData::AverageRecentPlacing100(int32_t n) const
{
    const int32_t k = RecentCount(PlayNum, n);
    int32_t sum = 0;
    for (int32_t i = 0; i < k; ++i) {
        sum += 400 - 100 * GetHistory(i);
    }
    return k > 0 ? sum / k : 0;
}

// Counters times 10000 are worked in 64 bits: 65,535 x 10,000 fits, the sum of two does not in 31.
int32_t PlayData::GetFirstRate() const { return PlayNum ? int32_t(uint64_t(ResultNum[3]) * 10000 / PlayNum) : 0; }
// Works from the running counters and so covers the card's whole life, unlike GetRecentRate, which
// sees the ring's last 100 games at most. A card without games gives 0 instead of a division by
// zero.
int32_t PlayData::GetTopTwoRate() const
{
    return PlayNum ? int32_t((uint64_t(ResultNum[2]) + ResultNum[3]) * 10000 / PlayNum) : 0;
}
float PlayData::GetFirstPercent() const { return PlayNum ? float(ResultNum[3]) / float(PlayNum) * 100.0f : 0.0f; }
float PlayData::GetTopTwoPercent() const
{
    return PlayNum ? float(uint32_t(ResultNum[2]) + ResultNum[3]) / float(PlayNum) * 100.0f : 0.0f;
}

// Length of the unbroken run of code 4 that ends with the newest game. The limit of 100 is needed
// because a ring full of 4s would otherwise keep the loop going for ever.
int32_t PlayData::CountCode4Run() const
{
    int32_t n = 0;
    while (n < 100 && GetHistory(n) == 4) {
        ++n;
    }
    return n;
}

// -1 stands for no ranking and leaves the stored one as it was.
void PlayData::SetLastRanking(int32_t place)
{
    if (place != -1) {
        LastRanking = uint32_t(place);
    }
}

// Puts the period at the front and drops the oldest of five. Day checks compare against Plays[0],
// so they have to run before the new period is added.
void PlayData::AddPlayPeriod(uint32_t start, uint32_t duration)
{
    memmove(&Plays[1], &Plays[0], sizeof(Plays[0]) * 4);
    Plays[0].StartTime = start;
    Plays[0].PlayTime = duration;
    TotalPlayTime += duration; // wraps, as stored
}

int32_t PlayData::IsSameDay(uint32_t t) const
{
    return t != 0 && Plays[0].StartTime != 0 && PlayDay(t) == PlayDay(Plays[0].StartTime) ? 1 : 0;
}

// 0 for the same play day, 1 for the one right after, and -1 for a gap, an earlier day or a
// missing time. 06:59 and 07:00 on one morning give 1, though they are a minute apart.
int32_t PlayData::DayRelation(uint32_t t) const
{
    if (t == 0 || Plays[0].StartTime == 0) {
        return -1;
    }
    const uint32_t last = PlayDay(Plays[0].StartTime);
    const uint32_t day = PlayDay(t);
    return day == last ? 0 : day == last + 1 ? 1 : -1;
}

// --- card-level: days and VIP -----------------------------------------------------------------

void CICCardData::UpdateContiDays(uint32_t t)
{
    // Call this before AddPlayPeriod stores the new start; afterwards the day would compare equal
    // to itself and the run would not grow. A first play has no earlier start, so it sets the run
    // to 0.
    switch (m_PlayData.DayRelation(t)) {
    case 1: Inc(m_PlayerStatus.ContiDays, uint16_t(65535)); break;
    case -1: m_PlayerStatus.ContiDays = 0; break;
    default: break;
    }
}

void CICCardData::InitVipFields()
{
    // InitVer makes this a one-time step, so later calls leave a granted period alone. Clearing
    // VipLimit is enough to end a period, since both VIP queries test it for 0.
    if (m_PlayerStatus.InitVer == 0) {
        m_PlayerStatus.InitVer = 1;
        m_PlayData.VipLimit = 0;
        m_PlayData.VipGetHis = 0;
        m_PlayData.OneDayHis = 0;
    }
}

int32_t CICCardData::GetVipRemainDays() const
{
    if (m_PlayData.VipLimit == 0) {
        return 0;
    }
    // Counts today as well, so the last valid day still gives 1. With a limit of day 60 on day 5
    // the result is 60 - 4 = 56.
    const int32_t remain = int32_t(m_PlayData.VipLimit) - (VipDay(PlayerClock_Now()) - 1);
    return remain > 0 ? remain : 0;
}

void CICCardData::AddVipDays(int32_t days)
{
    // The day numbers are 16-bit on the card: the additions wrap there, as stored.
    if (GetVipRemainDays() > 0) {
        // A running period has its end moved and keeps its start.
        m_PlayData.VipLimit = uint16_t(m_PlayData.VipLimit + days);
        return;
    }
    // A new period begins tomorrow and includes both ends: 30 days granted on day d run from d + 1
    // to d + 30.
    const uint16_t first = uint16_t(VipDay(PlayerClock_Now()) + 1);
    m_PlayData.VipStart = first;
    m_PlayData.VipLimit = uint16_t(first + days - 1);
}

int32_t CICCardData::IsVipActive() const
{
    const int32_t today = VipDay(PlayerClock_Now());
    const PlayData& d = m_PlayData;
    return d.VipLimit != 0 && d.VipLimit >= today && d.VipStart != 0 && today >= d.VipStart ? 1 : 0;
}

// --- Matching ---------------------------------------------------------------------------------

void Matching::ResetHistory()
{
    Ptr = 0;
    History[0] = 0x228A;                                   // codes 2, 1, 2, 1, 2
    History[1] = uint16_t(0x1451 | (History[1] & 0x8000)); // codes 1, 2, 1, 2, 1; bit 15 kept
}

void Matching::AddHistory(int32_t code)
{
    // Ptr is the next position to write, not the last one written. The remainder keeps a stored
    // value above 9 inside the two words.
    const int32_t p = Ptr % 10;
    const int shift = (p % 5) * 3;
    History[p / 5] = uint16_t((History[p / 5] & ~(7u << shift)) | ((uint32_t(code) & 7u) << shift));
    if (p + 1 >= 10) {
        History[0] = uint16_t(History[0] | WRAP_MARK);
        Ptr = 0;
    } else {
        Ptr = uint8_t(p + 1);
    }
}

int32_t Matching::UpdateGroup(int32_t kind, int32_t result)
{
    if (kind != 2) {
        return kind;
    }
    // Worked in a signed int, so a loss at group 0 gives -1 and is held at 0; in the 8-bit field
    // it would become 255. Results other than 0 and 1 leave the group as it is.
    int32_t g = Group + (result == 1 ? 1 : result == 0 ? -1 : 0);
    g = g < 0 ? 0 : g > 19 ? 19 : g;
    Group = uint8_t(g);
    return g;
}

void Matching::GroupFromLeague(uint8_t* out, int32_t state, int32_t leagueGroup)
{
    if (out == nullptr) {
        return;
    }
    // For other states or groups the caller's value stays untouched, so it must be set beforehand.
    // League group 4 in state 1 gives 12.
    if (state == 0) {
        *out = 9;
    } else if (state == 1 && leagueGroup >= 0 && leagueGroup <= 5) {
        *out = uint8_t(3 * leagueGroup);
    }
}

// Walks back from the newest game, stepping before each read because Ptr points past it. Code 3
// scores 0 and code 0 scores 30; perCode is added per game.
int32_t Matching::SumPoints(int32_t n, int32_t perCode) const
{
    static constexpr int32_t kPoints[8] = {3, 2, 1, 0, 0, 0, 0, 0};
    int32_t sum = 0;
    int32_t p = Ptr % 10;
    for (int32_t i = 0; i < n; ++i) {
        p = p == 0 ? 9 : p - 1;
        sum += kPoints[CodeAt(p)] * 10 + perCode;
    }
    return sum;
}

// The 50 adds 10 for each of five games, which turns points into placings: one last place and four
// firsts give (30 + 50) / 5 = 16.
int32_t Matching::GetAverage5() const { return (SumPoints(5, 0) + 50) / 5; }
int32_t Matching::GetAverage10() const { return (SumPoints(10, 0) + 100) / 10; }
int32_t Matching::GetPointSum() const { return SumPoints(10, 0) / 10; }

int32_t Matching::GetAverageN(int32_t n, int32_t* remainder) const
{
    if (n <= 0) {
        if (remainder != nullptr) {
            *remainder = 0;
        }
        // Without games the answer is the middle of the range from 10 to 40.
        return 25;
    }
    const int32_t sum = SumPoints(n, 10); // beyond ten the ring is read round again
    if (remainder != nullptr) {
        *remainder = sum % n;
    }
    return sum / n;
}

// --- network errors, store fights, difference lists -------------------------------------------

void CNetErrorLog::AddError(int32_t behindFlag)
{
    Inc(Num, uint16_t(65535));
    if (behindFlag == 0) {
        Inc(BehindNum, uint8_t(255));
    }
    const int32_t ymd = WzMisc::GetUintDay();
    // Month and day with the year's remainder by 6 in front: 5 March 2009 gives 305 + 5 * 10000 =
    // 50305. The largest key, 51231, fits in 16 bits.
    const uint16_t key = uint16_t(ymd % 10000 + (ymd / 10000) % 6 * 10000);
    if (key != Days[0].Day) {
        // The move leaves the old front entry in place, so its counts must be cleared for the new
        // day. Days run newest first, and the tenth drops out.
        memmove(&Days[1], &Days[0], sizeof(Days[0]) * 9);
        Days[0].Day = key;
        Days[0].Num = 0;
        Days[0].BehindNum = 0;
    }
    Inc(Days[0].Num, uint8_t(255));
    if (behindFlag == 0) {
        Inc(Days[0].BehindNum, uint8_t(255));
    }
}

void StoreFight::AddResult(int32_t result, const Entry* entry, int32_t slot, int32_t vsCpu, int32_t special)
{
    const bool cpu = vsCpu != 0 || special != 0;
    switch (result) {
    case 1:
        Inc(AllWinNum, uint16_t(65535));
        // The conditional picks one of two fields by reference, and Inc changes that field itself.
        Inc(cpu ? VsCpuWin : WinNum, uint16_t(65535));
        break;
    case 0:
        Inc(AllLoseNum, uint16_t(65535));
        Inc(cpu ? VsCpuLose : LoseNum, uint16_t(65535));
        break;
    case 2:
        Inc(AllDrawNum, uint16_t(65535));
        Inc(cpu ? VsCpuDraw : DrawNum, uint16_t(65535));
        break;
    default: break;
    }
    const uint16_t code = uint16_t(uint32_t(result) % 4);
    if (entry != nullptr && slot >= 0 && slot <= 7) {
        Entry& e = Entries[slot];
        // Replaces the whole slot, counters included, so the entry passed in must already hold the
        // rival's totals; this match is then added to the copy. CPU matches store the entry
        // without counting in it.
        memcpy(&e, entry, sizeof(e));
        if (!cpu) {
            if (result == 1) {
                Inc(e.Win, uint16_t(65535));
            } else if (result == 0) {
                Inc(e.Lose, uint16_t(65535));
            } else if (result == 2) {
                Inc(e.Draw, uint16_t(65535));
            }
            e.History = uint16_t(e.History * 4 + code);
            return;
        }
    }
    if (cpu) {
        VsCpuHistory = uint16_t(VsCpuHistory * 4 + code);
        if (result == 1 && special == 0) {
            // A win at 28 reaches 29 and goes back to 19, so from there the level cycles through
            // 19 to 28. Special matches do not raise it.
            CpuLevel = uint8_t(CpuLevel + 1 >= 29 ? 19 : CpuLevel + 1);
        }
    }
}

int32_t ICDiffItem::AddItem(uint16_t id)
{
    if (DiffItemNum + 1 >= 15) {
        return 0; // a count read from a card is never used as an index beyond the list
    }
    DiffItem[DiffItemNum++] = id;
    return 1;
}

int32_t ICDiffItem::AddTitle(uint16_t id)
{
    const int32_t used = DiffTitleNum < 15 ? DiffTitleNum : 15;
    for (int32_t i = 0; i < used; ++i) {
        // Titles that differ in their last digit alone share one entry, which keeps the highest:
        // 123 replaces 121, and a later 122 changes nothing but still returns 1.
        if (DiffTitle[i] / 10 == id / 10) {
            DiffTitle[i] = DiffTitle[i] > id ? DiffTitle[i] : id;
            return 1;
        }
    }
    // Tested after the search, so a full list can still raise a title it already holds.
    if (DiffTitleNum >= 14) {
        return 0;
    }
    DiffTitle[DiffTitleNum++] = id;
    return 1;
}

// --- status and character accessors -------------------------------------------------------------

uint32_t PlayerStatus::SetEtcDispFlag(int32_t n)
{
    // The remainder keeps the shift below 32, as a wider one would be undefined: flag 33 is bit 1.
    EtcDispFlag |= 1u << (uint32_t(n) % 32);
    return EtcDispFlag;
}
int32_t PlayerStatus::IsEtcDispFlag(int32_t n) const { return int32_t((EtcDispFlag >> (uint32_t(n) % 32)) & 1u); }
void PlayerStatus::ClearEtcDispFlag(int32_t n) { EtcDispFlag &= ~(1u << (uint32_t(n) % 32)); }
void PlayerStatus::IncRest() { Inc(Rest, uint16_t(300)); }
// Stores the time already moved back 7 hours. IsNewQuizDay moves the current time the same way, so
// the two must change together.
void PlayerStatus::SetTodaysQuizTime() { TodaysQuizTime = PlayerClock_Now() - kPlayDayShift; }

int32_t PlayerStatus::IsNewQuizDay() const
{
    const uint32_t now = PlayerClock_Now() - kPlayDayShift;
    return (uint64_t(now) + kJapan) / kDay == (uint64_t(TodaysQuizTime) + kJapan) / kDay ? 0 : 1;
}

void PlayerStatus::SetName(const char* text)
{
    // strncpy adds no terminator when the text fills all 15 bytes; the zeros written here supply
    // it.
    memset(Name, 0, sizeof(Name));
    if (text != nullptr) {
        strncpy(Name, text, 15);
    }
}

void PlayerStatus::SetIdentity(uint32_t userId, uint16_t shopId, uint16_t areaId, const char* name)
{
    UserId = userId;
    ShopId = shopId;
    AreaId = areaId;
    SetName(name);
}

// Raises the maximum to the low 32 bits of the experience if they are higher, and returns the
// maximum from before so that a caller can tell whether it moved.
uint32_t PlayerStatus::UpdateExpMax()
{
    const uint32_t old = ExpMax;
    ExpMax = ExpMax > GetExpLow() ? ExpMax : GetExpLow();
    return old;
}

// League 0 -> 0, 1-3 -> 1, 4-6 -> 2, 7-9 -> 3, 10-12 -> 4, above -> 5.
int32_t PlayerStatus::GetLeagueGroup() const { return GetLeagueGroup(League); }

int32_t CICCardChrData::GetCharaNo(const CICCardChrData* r)
{
    if (r == nullptr) {
        return 0;
    }
    // Types 1 to 5 become 0 to 4, and others count as type 1. Sex 1 with type 4 gives 5 + 3 = 8.
    const int32_t variant = r->CharaType >= 2 && r->CharaType <= 5 ? r->CharaType - 1 : 0;
    return (r->Sex != 0 ? 5 : 0) + variant;
}

void StoreFight::MakeDrawMatrix(float out[16], const float position[3])
{
    constexpr int32_t kLive = 1;
    const bool live = SysInfo_GetMachineRole() == kLive;
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbTranslateMatrixXYZ(&m, &m, position[0], position[1], position[2]);
    jbTranslateMatrixXYZ(&m, &m, live ? -12.8f : -20.48f, live ? -9.6f : -15.36f, 0.0f);
    memcpy(out, m.m, sizeof(m.m));
}

// --- character records by player --------------------------------------------------------------

namespace {

// The player whose character record who names, for reading: the four-player and doubles games
// show seats 1-3, every other game only its rival.
CPlayerData* ChrReader(int32_t who)
{
    const PlayerServices& svc = PlayerSvc();
    if (svc.myPlayerData() == nullptr) {
        return nullptr; // no game
    }
    if (who == 0) {
        return svc.myPlayerData();
    }
    const int32_t type = QuizStat_Game().gameType();
    const bool seats = type == 4 || type == 6 || type == 7; // SHOP4P, FOUR, DOUBLES
    if (seats) {
        return who >= 1 && who <= 3 ? svc.playerDataByPos2(who) : nullptr;
    }
    return who == 1 ? svc.rivalPlayerData() : nullptr;
}

} // namespace

int32_t ICCardChrData_Get(int32_t who, CICCardChrData* out)
{
    const CPlayerData* p = ChrReader(who);
    if (p == nullptr || out == nullptr) {
        return 0;
    }
    memcpy(static_cast<void*>(out), &p->m_ICCardData.m_ICChrData, sizeof(*out));
    return 1;
}

int32_t ICCardChrData_Set(int32_t who, const CICCardChrData* record)
{
    const PlayerServices& svc = PlayerSvc();
    // Unlike reading, writing does not look at the game type: 1 to 3 name seats in every game,
    // where ICCardChrData_Get takes 1 as the rival outside the seat games.
    CPlayerData* p = who == 0 ? svc.myPlayerData() : who >= 1 && who <= 3 ? svc.playerDataByPos2(who) : nullptr;
    if (p == nullptr || record == nullptr) {
        return 0;
    }
    memcpy(static_cast<void*>(&p->m_ICCardData.m_ICChrData), record, sizeof(*record));
    return 1;
}
