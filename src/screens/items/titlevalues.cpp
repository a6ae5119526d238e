// titlevalues.cpp -- a title's progress value and grade; the weighted title count, the levels of a
// family and of a genre, the threshold grants and equipping
//
// Index: [progress channels] [grades] [count and levels] [threshold grant and equipping]
#include <cstring>
#include <functional>

#include "app/debuglog.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "resource/inifile.h"
#include "screens/items/internal/nicknamemgr_local.h"

// ---- [progress channels]

namespace {

// Channel 1's quiz type by group (ids 11-59, 151-159), channel 2's (ids 21-29, 61-149); -1 none.
int32_t RatioQuizType(int32_t id)
{
    // The id without its last digit picks the quiz type, so 37 gives group 3 and type 4, and 157
    // gives group 15 and type 2.
    if (!((id >= 11 && id <= 59) || (id >= 151 && id <= 159))) {
        return -1;
    }
    switch (id / 10) {
    case 1: return 0;
    case 2: return 3;
    case 3: return 4;
    case 4: return 7;
    case 5: return 10;
    case 15: return 2;
    default: return -1;
    }
}
int32_t AverageQuizType(int32_t id)
{
    // Indexed by id / 10. The range check below keeps the index within 2..14, and a new group
    // needs both the check and the table extended. Id 95 gives index 9, type 23.
    static const int32_t kByGroup[15] = {-1, -1, 21, -1, -1, -1, 17, 18, 19, 23, 24, 25, 26, 27, 29};
    if ((id >= 21 && id <= 29) || (id >= 61 && id <= 149)) {
        return kByGroup[id / 10];
    }
    return -1;
}

struct Places {
    int64_t c[4];
    int64_t Sum() const { return c[0] + c[1] + c[2] + c[3]; }
};
// The placing counts of one quiz type, c[0] being first place; the average in ChannelValue and
// NickNameMgr_Get4PGrade both weigh these.
Places PlaceCounts(const CPlayerData* p, int32_t type)
{
    Places out{};
    for (int32_t k = 0; k < 4; ++k) {
        out.c[k] = p->GetQuizStat(type, 36, k, 0, 100);
    }
    return out;
}

// The 69 counters of the play achievements, by progress channel.
struct CounterRow {
    // index is the counter's 32-bit word position in ServPlayData. A non-zero low16 means that
    // only the lower 16 bits of that word are the value.
    int8_t channel, index, low16;
};
constexpr CounterRow kCounters[] = {
    {8, 0, 0},   {9, 1, 0},   {10, 2, 0},  {11, 3, 0},  {12, 5, 0},  {13, 6, 0},  {14, 7, 0},  {15, 8, 0},  {16, 9, 0},
    {5, 11, 0},  {7, 12, 0},  {20, 19, 0}, {21, 20, 0}, {22, 21, 0}, {23, 22, 0}, {24, 23, 0}, {35, 26, 0}, {36, 27, 0},
    {41, 29, 0}, {39, 30, 0}, {40, 31, 0}, {25, 38, 0}, {26, 39, 0}, {27, 40, 0}, {28, 42, 0}, {30, 43, 0}, {31, 44, 0},
    {32, 45, 0}, {33, 46, 0}, {29, 47, 0}, {69, 48, 0}, {66, 50, 0}, {67, 56, 0}, {68, 57, 1}, {70, 60, 1}, {42, 61, 0},
    {43, 62, 0}, {45, 64, 0}, {46, 65, 0}, {47, 66, 0}, {48, 67, 0},
};

// The doubles play record's 30 counters (pair results, places, pairs beaten), by progress channel;
// channel 59 is the pair's longest winning streak.
constexpr int8_t kDoublesCounters[][2] = {
    {50, 0},  {56, 3},  {57, 7},  {58, 17}, {49, 18}, {53, 19}, {54, 20}, {55, 21},
    {51, 22}, {52, 23}, {60, 24}, {61, 25}, {62, 26}, {63, 27}, {64, 28}, {65, 29},
};

int32_t DoublesCounter(const CPlayerData* p, int32_t channel)
{
    // The streak lives in another record than the counters below, so it is answered before the
    // table search.
    if (channel == 59) {
        return int32_t(p->m_ServData.m_DoublesData.WinContiMax);
    }
    // The record is read as plain 32-bit words. The assert stops the build when its size changes,
    // but reordering fields of equal size would silently shift what each index reads.
    static_assert(sizeof(ServDoublesPlData) == 30 * 4);
    uint32_t counters[30];
    memcpy(counters, &p->m_ServData.m_DoublesPlData, sizeof counters);
    for (const auto& r : kDoublesCounters) {
        if (r[0] == channel) {
            return int32_t(counters[r[1]]);
        }
    }
    // The last table has been searched by now, so a channel without a row reads as 0.
    return 0;
}

int32_t TitleCounter(const CPlayerData* p, int32_t channel)
{
    static_assert(sizeof(ServPlayData) == 69 * 4);
    uint32_t counters[69];
    memcpy(counters, &p->m_ServData.m_PlayData, sizeof counters);
    for (const CounterRow& r : kCounters) {
        if (r.channel == channel) {
            const uint32_t v = counters[r.index];
            return r.low16 ? int32_t(v & 0xFFFF) : int32_t(v);
        }
    }
    // Channels missing from the play counters are looked up among the doubles counters, which
    // makes this the single entry for both tables.
    return DoublesCounter(p, channel);
}

bool EventRunning()
{
    const CEventData* e = Game_GetEventData();
    return e != nullptr && e->IsEventOpen() != 0;
}

// Turns a progress channel into a number. The id matters only for channels 1, 2, 19 and 34, where
// it selects the quiz type or genre. Channels 1 and 2 answer -1 when there is too little play to
// measure, but 0 when the id belongs to none of their groups.
int32_t ChannelValue(int32_t channel, int32_t id, const CPlayerData* p)
{
    const CICCardData& card = p->m_ICCardData;
    const EventPlayerData& ev = p->m_ServData.m_Event[1];
    switch (channel) {
    case 1: {
        const int32_t type = RatioQuizType(id);
        if (type < 0) {
            return 0;
        }
        const int64_t s24 = p->GetQuizStat(type, 24, 0, 100), s25 = p->GetQuizStat(type, 25, 0, 100);
        // The share in hundredths of a percent: 30 against 10 gives 30 * 10000 / 40 = 7500. At
        // least 3 of stat 6 are needed, and the sum test prevents a division by zero.
        return p->GetQuizStat(type, 6, 0, 100) > 2 && s24 + s25 != 0 ? int32_t(s24 * 10000 / (s24 + s25)) : -1;
    }
    case 2: {
        const int32_t type = AverageQuizType(id);
        if (type < 0) {
            return 0;
        }
        const Places c = PlaceCounts(p, type);
        if (p->GetQuizStat(type, 28, -1, -1, -1) <= 0 || c.Sum() == 0) {
            return -1;
        }
        // The average place times 100, rounded down: counts 1, 1, 0, 2 give (100 + 200 + 0 + 800)
        // / 4 = 275. A zero sum has already returned -1 above.
        return int32_t((100 * c.c[0] + 200 * c.c[1] + 300 * c.c[2] + 400 * c.c[3]) / c.Sum());
    }
    case 3: return card.m_PlayData.ResultNum[3];
    case 4: return card.m_PlayData.ChampContiNum;
    case 6: return card.m_PlayData.PlayOffContiNum;
    case 17: return card.Training_Level;
    case 18: return card.m_PlayerStatus.LeagueMaster;
    case 19:
    case 34: {
        if (id < 661 || id > 739) {
            return 0;
        }
        // Ten ids per genre: 661 gives 66 - 66 = 0 and 739 gives 73 - 66 = 7.
        int32_t g = id / 10 - 66;
        if (g < 0 || g > 7) {
            DebugLog("This value is out of range!! %d, %d, %d", g, 0, 7);
            g = 0;
        }
        return int32_t(p->m_ServData.m_Genre[g].GPMaxMonth);
    }
    case 37: {
        int64_t v = p->m_ServData.m_EventSummary.EventFloorMax;
        // The open event's floors are added on top of the summary only once a match of it has been
        // played; otherwise the + 1 would credit a floor to a player who never took part. A
        // summary of 20 and a FloorMax of 4 give 25.
        if (EventRunning() && (ev.VsWin != 0 || ev.VsLose != 0 || ev.VsDraw != 0)) {
            v += ev.FloorMax + 1;
        }
        return int32_t(v);
    }
    case 38: {
        int64_t v = p->m_ServData.m_EventSummary.HumanWin;
        if (EventRunning() && (ev.VsWin != 0 || ev.VsLose != 0 || ev.VsDraw != 0)) {
            v += ev.HumanWin;
        }
        return int32_t(v);
    }
    case 44: return 0;
    // Channels with a case of their own never get here, even those between 5 and 70.
    default: return channel >= 5 && channel <= 70 ? TitleCounter(p, channel) : 0;
    }
}

} // namespace

int32_t NickNameMgr_GetTitleValue(int32_t id, const CPlayerData* player)
{
    // The -1 lies below any threshold of 0 or more, so a caller comparing with val0 sees such a
    // level as not reached. A title without the nextstrid key yields 0 instead.
    if (NickNameMgr_Get() == nullptr || player == nullptr) {
        return -1;
    }
    CIniSection* s = NickNameMgr_FindSection(id);
    if (!TitleKey_Has(s, "nextstrid")) {
        return 0;
    }
    return ChannelValue(TitleKey_Int(s, "nextstrid"), id, player);
}

// ---- [grades]

namespace {
int32_t GradeParam(int32_t row, int32_t column)
{
    // Used while no game parameters are loaded. Row 0 weighs places one to four, row 1 holds the
    // scores for grades 4 to 1; with these values only first places count.
    static const int32_t kDefaults[2][4] = {{1, 0, 0, 0}, {40, 25, 10, 3}};
    return g_pGameParam != nullptr ? GameParam_GetGradeCheckParam(row, column) : kDefaults[row][column];
}
} // namespace

int32_t NickNameMgr_GetGrade(int32_t id, const CPlayerData* player)
{
    if (NickNameMgr_Get() == nullptr || player == nullptr) {
        return -1;
    }
    CIniSection* s = NickNameMgr_FindSection(id);
    const int32_t channel = TitleKey_Has(s, "nextstrid") ? TitleKey_Int(s, "nextstrid") : 0;
    if (channel == 1 && RatioQuizType(id) >= 0) {
        const int32_t type = RatioQuizType(id);
        // The same minimum of 3 that channel 1 asks for in ChannelValue, so value and grade become
        // available together.
        if (player->GetQuizStat(type, 6, 0, 100) < 3) {
            return -1;
        }
        const int64_t s24 = player->GetQuizStat(type, 24, 0, 100), s25 = player->GetQuizStat(type, 25, 0, 100);
        const int64_t m = s24 + s25 != 0 ? s24 * 100 / (s24 + s25) : -1;
        return m <= 220 ? 4 : m <= 240 ? 3 : m <= 250 ? 2 : m <= 280 ? 1 : 0;
    }
    if (channel == 2 && AverageQuizType(id) >= 0) {
        return NickNameMgr_Get4PGrade(player, AverageQuizType(id));
    }
    // Titles measured by neither quiz ratio nor placings get this fixed grade.
    return 4;
}

// The four-player grade: the placings weighed by row 0 of the grade table against the scores of
// row 1 (grades 4 down to 1).
int32_t NickNameMgr_Get4PGrade(const CPlayerData* player, int32_t kind)
{
    if (player == nullptr) {
        return -1;
    }
    const Places c = PlaceCounts(player, kind);
    if (player->GetQuizStat(kind, 28, -1, -1, -1) <= 0 || c.Sum() == 0) {
        return -1;
    }
    int64_t w = 0;
    for (int32_t k = 0; k < 4; ++k) {
        w += c.c[k] * GradeParam(0, k);
    }
    // The first score reached decides, so row 1 has to run from high to low. With the default
    // table, 12 first places make w = 12, which misses 40 and 25 but reaches 10, giving grade 4 -
    // 2 = 2. Below the last score the grade is 0.
    for (int32_t k = 0; k < 4; ++k) {
        if (w >= GradeParam(1, k)) {
            return 4 - k;
        }
    }
    return 0;
}

// ---- [count and levels]

namespace {
NickNameMgr* Mgr() { return NickNameMgr_Get(); }

// What one title adds to the count. The order of the tests matters: 1290-1299 must come before the
// 1000-1999 block that contains them, and 649 before the last-digit rule, which would make it 9.
// Ordinary level titles count their level, so 665 adds 5, while an id ending in 0 adds 1.
int32_t Weight(int32_t id)
{
    const int32_t last = id % 10;
    if (id == 0 || (id >= 2080 && id <= 2099)) {
        return 0;
    }
    if (id == 649) {
        return 1;
    }
    if (id >= 1290 && id <= 1299) {
        return last;
    }
    if ((id >= 1000 && id <= 1999) || (id >= 4000 && id <= 4009)) {
        return 1;
    }
    TitleCondition c;
    if (id >= 2000 && id <= 9499 && Title_ReadCondition(NickNameMgr_FindSection(id), 0, &c) && c.kind == 8) {
        return 1;
    }
    return last == 0 ? 1 : last;
}

// The owned-title list as far as it is valid.
int32_t OwnedCount(const CPlayerData* p)
{
    const int32_t n = p->m_TitleLists.TitlePossessNum;
    return n < 0 ? 0 : n > TitleLists::OWNED_MAX ? TitleLists::OWNED_MAX : n;
}
} // namespace

// Sums weights rather than titles: owning 665, 1005 and 2085 gives 5 + 1 + 0 = 6.
int32_t NickNameMgr_GetTitleCount(const CPlayerData* player)
{
    if (Mgr() == nullptr || player == nullptr) {
        return 0;
    }
    int32_t sum = 0;
    for (int32_t i = 0; i < OwnedCount(player); ++i) {
        sum += Weight(player->m_TitleLists.Titles[i]);
    }
    return sum;
}

// Returns the highest owned id of the family, not the bare level, or 0 when there is none. Any id
// of the family may be passed: 660 and 665 both search 669 down to 661. The head itself is not
// looked at.
int32_t NickNameMgr_GetOwnedLevel(const CPlayerData* player, int32_t id)
{
    if (Mgr() == nullptr || player == nullptr) {
        return 0;
    }
    const int32_t head = id - id % 10;
    for (int32_t d = head + 9; d >= head + 1; --d) {
        if (d > 0 && d <= 0xFFFF && player->HasTitle(uint16_t(d))) {
            return d;
        }
    }
    return 0;
}

// Genre 2 gives 681 to 689; a genre outside 0..7 fills the list with zeros.
void NickNameMgr_GetGenreTitleIds(int32_t genre, int32_t out[9])
{
    for (int32_t k = 0; k < 9; ++k) {
        out[k] = genre >= 0 && genre <= 7 ? 661 + 10 * genre + k : 0;
    }
}

namespace {
// A CPU's genre level: the first level whose threshold its progress has not reached, less one.
int32_t CpuGenreLevel(const CPlayerData* p, int32_t genre)
{
    // Thresholds of 10, 20 and 30 with a progress of 25 stop at k = 3, so the level is 2. Later
    // levels are not examined after the first miss.
    for (int32_t k = 1; k <= 9; ++k) {
        const int32_t id = 660 + 10 * genre + k;
        if (NickNameMgr_GetTitleValue(id, p) < NickNameMgr_GetVal0(id)) {
            return k - 1;
        }
    }
    return 9;
}
} // namespace

int32_t NickNameMgr_GetGenreTitle(const CPlayerData* player, int32_t genre)
{
    if (Mgr() == nullptr || player == nullptr || genre < 0 || genre > 7) {
        return 0;
    }
    // A CPU's level is worked out from its progress, without consulting its owned titles; any
    // other player needs the title itself.
    if (player->GetPlayerType() == PLAYERTYPE_CPU) {
        const int32_t level = CpuGenreLevel(player, genre);
        return level != 0 ? 660 + 10 * genre + level : 0;
    }
    // The ids ascend, so if several levels are owned the lowest one is returned.
    for (int32_t id = 661 + 10 * genre; id <= 669 + 10 * genre; ++id) {
        if (player->HasTitle(uint16_t(id))) {
            return id;
        }
    }
    return 0;
}

int32_t NickNameMgr_GetGenreLevel(const CPlayerData* player, int32_t genre)
{
    if (Mgr() == nullptr || player == nullptr || genre < 0 || genre > 7) {
        return 0;
    }
    if (player->GetPlayerType() == PLAYERTYPE_CPU) {
        return CpuGenreLevel(player, genre);
    }
    // The last digit is the level: 683 gives 3, and 0 for no title stays 0.
    return NickNameMgr_GetGenreTitle(player, genre) % 10;
}

int32_t NickNameMgr_GetVal0(int32_t id) { return TitleKey_Int(NickNameMgr_FindSection(id), "val0"); }

// Reads the thresholds of genre 0's ids, 661 to 669, as the one list for callers; CpuGenreLevel
// reads each genre's own.
void NickNameMgr_GetGenreThresholds(int32_t out[9])
{
    for (int32_t i = 0; i < 9; ++i) {
        out[i] = NickNameMgr_GetVal0(661 + i);
    }
}

// ---- [threshold grant and equipping]

namespace {

// Ids 381-659 less the family heads and the blocks the other passes award.
bool ThresholdGrantable(int32_t id)
{
    // What passes is 381-389, 391-399, 501-639 without the multiples of ten, and 651-659.
    if (id < 381 || id > 659 || id == 390 || (id >= 400 && id <= 500) || (id >= 640 && id <= 650)) {
        return false;
    }
    return !(id >= 510 && id <= 630 && id % 10 == 0);
}

// The range test comes before the narrowing cast, since 65546 would otherwise wrap to 10 and match
// another title.
bool Owns(const CPlayerData* p, int32_t id) { return id > 0 && id <= 0xFFFF && p->HasTitle(uint16_t(id)); }

} // namespace

// Offers each main-file title of the family whose level is reached to add, until add returns
// false. The manager is used without a null check, so callers must have tested it, as
// NickNameMgr_CheckTitles and NickNameMgr::CheckResultGet do.
void Title_EachReachedLevel(const CPlayerData* p, bool (*family)(int32_t id), const std::function<bool(int32_t)>& add)
{
    for (int32_t i = 0; i < Mgr()->m_iMainCount; ++i) {
        const int32_t walkId = TitleSection_Id(NickNameMgr_GetMainSection(i));
        CIniSection* own = walkId != 0 ? NickNameMgr_FindSection(walkId) : nullptr;
        // Ownership is asked anew for every section, after any grants add has made. A title
        // without a minleague key has no league condition.
        if (own == nullptr || Title_OwnsOrHigher(p, walkId) || !TitleKey_Has(own, "id") ||
            (TitleKey_Has(own, "minleague") &&
             p->m_ICCardData.m_PlayerStatus.League < TitleKey_Int(own, "minleague"))) {
            continue;
        }
        const int32_t id = TitleKey_Int(own, "id");
        // add has to stay last in this chain: it has side effects and may run only when the
        // family, the key and the threshold all agree.
        if (family(id) && TitleKey_Has(own, "val0") && NickNameMgr_GetTitleValue(id, p) >= TitleKey_Int(own, "val0") &&
            !add(id)) {
            return;
        }
    }
}

// The callback grants at once and always returns true, so the walk covers the whole main file.
void NickNameMgr::GrantByThreshold(CPlayerData* p)
{
    Title_EachReachedLevel(p, ThresholdGrantable, [p](int32_t id) {
        p->AddTitle(uint16_t(id), 0);
        return true;
    });
}

void NickNameMgr_CheckTitles(CPlayerData* player)
{
    if (Mgr() == nullptr || player == nullptr) {
        return;
    }
    // An equipped title the player does not own is taken off before the grants, so it stays off
    // even if this same pass grants it.
    if (player->GetNowTitle() != 0 && !Owns(player, player->GetNowTitle())) {
        player->SetNowTitle(0);
    }
    NickNameMgr::GrantByThreshold(player);
}

int32_t NickNameMgr_EquipNewTitle(CPlayerData* player, int32_t id)
{
    if (Mgr() == nullptr || player == nullptr || !Owns(player, id)) {
        return 0;
    }
    const int32_t now = player->GetNowTitle();
    // Replaces the equipped title only with a higher level of the same family: with 663 on, 665 is
    // equipped but 675 is not. The result is 1 only when the title changed.
    if (now == 0 || (now / 10 == id / 10 && now < id)) {
        player->SetNowTitle(id);
        return 1;
    }
    return 0;
}

void NickNameMgr_SetNowTitle(CPlayerData* player, int32_t id)
{
    // An id that is not owned is ignored and the current title stays. Id 0 fails the check as
    // well, so this cannot be used to take a title off.
    if (Mgr() != nullptr && player != nullptr && Owns(player, id)) {
        player->SetNowTitle(id);
    }
}

// The game flow's refresh of the equipped title: set again through the owned check.
void NickNameMgr_RefreshNowTitle(CPlayerData* player)
{
    if (player != nullptr) {
        NickNameMgr_SetNowTitle(player, player->GetNowTitle());
    }
}
