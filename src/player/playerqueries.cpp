// playerqueries.cpp -- what screens and the game flow ask of a player and the one-thing changes:
// shown type, shop and area, rank names, VIP, birthday, rankings, genres, rates, tutorial marks,
// checks on the last match, the doubles pair name
#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "network/system/net_time.h"
#include "player/internal/playerutil.h"
#include "player/playerdata.h"

namespace {

constexpr int32_t kNoPosition = 0x7FFFFF;
constexpr int32_t kTotalCap = 99999;

// Japan-time month (1-12) and day of a time in seconds.
NetTm JapanDate(uint32_t t)
{
    CNetTimeValue v;
    v.Set(int32_t(t), 0);
    return v.GetLocalTm();
}

// The prefecture names by area number: entry 0 is "----"; the short name drops the suffix 都, 府
// or 県 (北海道 keeps its name).
const char* AreaName(int32_t area)
{
    return area >= 1 && area <= WzMisc::kPrefCount ? WzMisc::GetPrefName(area) : "----";
}

const char* AreaShortName(int32_t area)
{
    static char names[WzMisc::kPrefCount + 1][16];
    static bool made = false;
    if (!made) {
        PlayerCopyText(names[0], sizeof(names[0]), "----");
        for (int32_t a = 1; a <= WzMisc::kPrefCount; ++a) {
            const char* full = WzMisc::GetPrefName(a);
            PlayerCopyText(names[a], sizeof(names[a]), full);
            const size_t n = strlen(names[a]);
            static const char* const kSuffixes[] = {"都", "府", "県"};
            for (const char* s : kSuffixes) {
                const size_t k = strlen(s);
                if (n > k && strcmp(names[a] + n - k, s) == 0) {
                    names[a][n - k] = '\0';
                }
            }
        }
        made = true;
    }
    return names[area >= 1 && area <= WzMisc::kPrefCount ? area : 0];
}

// Position checks: in [lo, hi] → 1, none (-1) → -1, else 0.
int32_t PositionIn(int32_t position, int32_t lo, int32_t hi)
{
    if (position == -1) {
        return -1;
    }
    return position >= lo && position <= hi ? 1 : 0;
}

int32_t GenrePosition(const int32_t (&ranks)[8], int32_t genre, int32_t lo, int32_t hi)
{
    if (genre >= 0 && genre <= 7) {
        return PositionIn(ranks[genre], lo, hi);
    }
    for (int32_t r : ranks) {
        if (r >= lo && r <= hi) {
            return 1;
        }
    }
    return 0;
}

int32_t Rate(int64_t part, int64_t whole) { return whole > 0 ? int32_t(part * 10000 / whole) : 0; }

} // namespace

int32_t CPlayerData::GetShownPlayerType() const
{
    return m_iPlayerType == PLAYERTYPE_CPU && m_iFakeCpu == 1 ? PLAYERTYPE_HUMAN : m_iPlayerType;
}

void CPlayerData::SetShopInfo(int32_t area, int32_t placeId, const char* name)
{
    if (name != nullptr) {
        PlayerCopyText(m_szShopName, sizeof(m_szShopName), name);
    }
    m_iAreaId = area;
    m_ICCardData.m_PlayerStatus.AreaId = uint16_t(area);
    m_iPlaceId = placeId;
    m_ICCardData.m_PlayerStatus.ShopId = uint16_t(placeId);
}

const char* CPlayerData::GetAreaName() const { return AreaName(m_iAreaId); }
const char* CPlayerData::GetAreaShortName() const { return AreaShortName(m_iAreaId); }

const char* CPlayerData::GetRankName() const
{
    static constexpr const char* kNames[10] = {"Ａランク１級", "Ａランク２級", "Ａランク３級", "Ａランク４級",
                                               "Ａランク５級", "Ｂランク１級", "Ｂランク２級", "Ｂランク３級",
                                               "Ｂランク４級", "Ｂランク５級"};
    const int32_t rank = m_ICCardData.m_PlayerStatus.RankV3;
    return rank < 10 ? kNames[rank] : "";
}

int32_t CPlayerData::GetRankClass() const
{
    const int32_t rank = m_ICCardData.m_PlayerStatus.RankV3;
    if (rank < 40) {
        return rank / 10;
    }
    return rank == 40 ? 4 : 5;
}

CICCardChrData* CPlayerData::SetChrData(const CICCardChrData& record)
{
    m_ICCardData.m_ICChrData = record;
    return &m_ICCardData.m_ICChrData;
}

int32_t CPlayerData::IsNewPlayDay() const { return m_ICCardData.IsSameDay(PlayerClock_Now()) ? 0 : 1; }

void CPlayerData::AddVipDays(int32_t days, int32_t grantId)
{
    m_ICCardData.AddVipDays(days);
    if (grantId != 0) {
        m_ICCardData.m_PlayData.VipGetHis = uint16_t(grantId);
    }
}

int32_t CPlayerData::IsBirthday() const
{
    if (m_iPlayerType == PLAYERTYPE_CPU) {
        return 0;
    }
    const NetTm tm = JapanDate(PlayerClock_Now());
    const PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    return tm.mon + 1 == s.Birth_Month && tm.mday0 + 1 == s.Birth_Day ? 1 : 0;
}

void CPlayerData::CountBirthdayPlay()
{
    if (!IsBirthday()) {
        return;
    }
    uint32_t& word = m_ServData.m_PlayData.MyBirthDay;
    const uint32_t day = PlayerClock_Now() / 86400;
    if (day != word >> 16) {
        uint32_t count = word & 0xFFFF;
        count = count < 0xFFFF ? count + 1 : count;
        word = (day << 16) | count;
    }
}

// --- rankings -----------------------------------------------------------------------------------

int32_t CPlayerData::IsChampion() const { return IsPlainCpu() ? 0 : PositionIn(m_iNationalRank, 0, 0); }
int32_t CPlayerData::IsRanker() const { return PositionIn(m_iNationalRank, 10, 49); }
int32_t CPlayerData::IsSubRankChampion() const { return PositionIn(m_iSubRank, 0, 0); }
int32_t CPlayerData::IsSubRankTop10() const { return PositionIn(m_iSubRank, 1, 9); }
int32_t CPlayerData::IsGenreTop10(int32_t g) const { return IsPlainCpu() ? 0 : GenrePosition(m_aGenreRank, g, 1, 9); }
int32_t CPlayerData::IsGenreChampion(int32_t g) const
{
    return IsPlainCpu() ? 0 : GenrePosition(m_aGenreRank, g, 0, 0);
}

void CPlayerData::SetRankFromReply(int32_t type, int32_t genre, int32_t scope, int32_t progressive, int32_t position)
{
    const int32_t value = position == kNoPosition ? -1 : position;
    if (type == 16) {
        (scope == 1 ? m_iSubRank : scope == 3 ? m_iThirdRank : m_iNationalRank) = value;
    } else if (type == 17) {
        genre = PlayerRange(genre, 0, 7);
        (progressive == 1 ? m_aGenreRank2 : m_aGenreRank)[genre] = value;
    }
}

int32_t CPlayerData::GetTwoPlayerNumber(int32_t k) const
{
    return k >= 0 && k <= 10 ? int32_t(m_aTwoPlayerStats.Rec[k].Answer.Number) : 0;
}
int32_t CPlayerData::GetTwoPlayerRight(int32_t k) const
{
    return k >= 0 && k <= 10 ? int32_t(m_aTwoPlayerStats.Rec[k].Answer.Right) : 0;
}
int32_t CPlayerData::GetTwoPlayerRightConti(int32_t k) const
{
    return k >= 0 && k <= 10 ? m_aTwoPlayerStats.Rec[k].Answer.RightConti : 0;
}
int32_t CPlayerData::GetTwoPlayerMiss(int32_t k) const { return GetTwoPlayerNumber(k) - GetTwoPlayerRight(k); }

void CPlayerData::GetRankingText(char* out, int32_t size) const
{
    if (out != nullptr && size > 0) {
        snprintf(out, size_t(size), "%sランキング%d位", AreaName(m_ICCardData.m_PlayerStatus.AreaId),
                 int32_t(jbRandomInt(30)));
    }
}

// --- genres -------------------------------------------------------------------------------------

namespace {
// The strong (best = larger) or weak genre by the genres' point totals; 9 means none. A tie among
// genres beyond the current one's value is broken by one draw. Without a current genre the tie
// test reads the value of genre 0 in its place, so a tie that genre 0 is part of leaves genre 0,
// the first of them, without a draw.
uint8_t ChooseGenre(const GenreQuizPlayData (&genres)[8], uint8_t current, bool larger)
{
    const bool none = current == 9;
    const int32_t cur = none ? 0 : PlayerRange(current, 0, 7);
    const int64_t own = int64_t(genres[cur].GPTotal);
    int64_t best = none ? (larger ? 0 : 100000) : own;
    int32_t candidate = cur;
    int32_t count = none ? 0 : 1;
    for (int32_t g = 0; g < 8; ++g) {
        const int64_t v = genres[g].GPTotal;
        if (larger ? v > best : v < best) {
            best = v;
            candidate = g;
            count = 1;
        } else if (v == best && best != own) {
            ++count;
        }
    }
    if (count == 1) {
        return uint8_t(candidate);
    }
    if (count > 1) {
        int32_t pick = int32_t(jbRandomInt(uint32_t(count)));
        for (int32_t g = 0; g < 8; ++g) {
            if (genres[g].GPTotal == best && pick-- == 0) {
                return uint8_t(g);
            }
        }
    }
    return current;
}
} // namespace

void CPlayerData::ReevaluateStrongGenre()
{
    PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    s.StrongGenre = ChooseGenre(m_ServData.m_Genre, s.StrongGenre, true);
}

void CPlayerData::ReevaluateWeakGenre()
{
    PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    s.WeakGenre = ChooseGenre(m_ServData.m_Genre, s.WeakGenre, false);
}

// Both genres; the weak one only for a CPU or a player of five games or more.
void CPlayerData::ChooseGenres()
{
    ReevaluateStrongGenre();
    if (m_iPlayerType == PLAYERTYPE_CPU || m_ICCardData.m_PlayData.PlayNum >= 5) {
        ReevaluateWeakGenre();
    }
}

int32_t CPlayerData::MakeRandomPlayer(int32_t useNameList, int32_t sex)
{
    m_iOrigin = 1;
    m_iUserId = 0;
    m_iProfWord0 = 0;
    m_iAccessCode = 0;
    m_iPrepValue = sex;
    m_iPrepWord = 20;
    m_ICCardData.MakeRandom(useNameList, sex);
    ChooseGenres();
    return useNameList;
}

// --- rates and statistics -----------------------------------------------------------------------

int32_t CPlayerData::GetQuizStat(int32_t kind, int32_t channel, int32_t i, int32_t j, int32_t k) const
{
    return kind >= 0 && kind < SERV_QUIZ_KINDS ? m_ServData.m_Quiz[kind].GetStat(channel, i, j, k) : 0;
}

namespace {
int32_t SumChannel(const CPlayerServData& s, int32_t channel)
{
    int64_t sum = 0;
    for (int32_t kind = 0; kind < 16; ++kind) {
        sum += s.m_Quiz[kind].GetStat(channel, 0, -1, -1);
    }
    return int32_t(sum < 0 ? 0 : sum > kTotalCap ? kTotalCap : sum);
}
} // namespace

int32_t CPlayerData::SumHumanWins() const { return SumChannel(m_ServData, 11); }
int32_t CPlayerData::SumHumanLosses() const { return SumChannel(m_ServData, 13); }
int32_t CPlayerData::SumHumanDraws() const { return SumChannel(m_ServData, 15); }
int32_t CPlayerData::SumHumanPlays() const { return SumChannel(m_ServData, 6); }

int32_t CPlayerData::GetVsWinRate() const
{
    if (IsPlainCpu()) {
        return 0;
    }
    const int64_t w = SumHumanWins();
    return Rate(w, w + SumHumanLosses());
}

float CPlayerData::GetVsWinPercent() const
{
    if (IsPlainCpu()) {
        return 0.0f;
    }
    const float w = float(SumHumanWins());
    const float all = w + float(SumHumanLosses());
    return all > 0.0f ? w * 100.0f / all : 0.0f;
}

int32_t CPlayerData::GetDoublesStat32(int32_t kind, int32_t channel) const
{
    return kind >= 32 && kind <= 40 ? m_ServData.m_Doubles[kind - 32].GetStat(channel) : 0;
}

void CPlayerData::CacheDoublesStats()
{
    for (int32_t kind = 32; kind <= 40; ++kind) {
        for (int32_t c = 0; c < 4; ++c) {
            m_aDoublesStatCache[c][kind - 32] = GetDoublesStat32(kind, 41 + c);
        }
    }
    m_iDoublesStatCached = 1;
}

int32_t CPlayerData::GetPairWinRate() const
{
    const ServDoublesData& d = m_ServData.m_DoublesData;
    return Rate(d.Win, int64_t(d.Win) + d.Lose);
}

// --- tutorial marks -----------------------------------------------------------------------------

namespace {
// Kinds 0-31: the status bits; 32-40: the rest data's further marks (38-40 share their marks).
uint8_t* TutorialByte(CICCardData& card, int32_t kind, uint8_t* mask)
{
    if (kind >= 0 && kind <= 31) {
        *mask = uint8_t(1 << (kind % 8));
        return &card.m_PlayerStatus.TutorialDisp[kind / 8];
    }
    if (kind >= 32 && kind <= 40) {
        const int32_t bit = kind - 32;
        *mask = uint8_t(1 << (bit % 8));
        return &card.m_RestData.TutorialDisp[bit / 8];
    }
    return nullptr;
}
} // namespace

void CPlayerData::MarkTutorialShown(int32_t kind)
{
    const bool shared = kind >= 38 && kind <= 40;
    for (int32_t k = shared ? 38 : kind; k <= (shared ? 40 : kind); ++k) {
        uint8_t mask = 0;
        if (uint8_t* b = TutorialByte(m_ICCardData, k, &mask)) {
            *b = uint8_t(*b | mask);
        }
    }
}

int32_t CPlayerData::IsTutorialShown(int32_t kind) const
{
    uint8_t mask = 0;
    const uint8_t* b = TutorialByte(const_cast<CICCardData&>(m_ICCardData), kind, &mask);
    return b != nullptr && (*b & mask) ? 1 : 0;
}

// --- checks on the last match -------------------------------------------------------------------

namespace {
bool AllSetsWon(const int32_t (&answers)[3]) { return answers[0] == 1 && answers[1] == 1 && answers[2] == 1; }
} // namespace

int32_t CPlayerData::IsShortSvMatch(int32_t flag) const
{
    return m_iMatchForm == 1 && m_iRoundCount <= 2 && flag ? 1 : 0;
}
int32_t CPlayerData::IsShortSvPlaced() const
{
    return m_iMatchForm == 1 && m_iRoundCount <= 2 && m_iResult >= 2 ? 1 : 0;
}

int32_t CPlayerData::IsEveryRoundAnswered() const
{
    if (m_iMatchForm != 1) {
        return 0;
    }
    for (int32_t r = 0; r < m_iRoundCount && r < 3; ++r) {
        if (m_aRoundAnswer[r] == 0) {
            return 0;
        }
    }
    return 1;
}

int32_t CPlayerData::IsThreeSetsWon(int32_t flag) const
{
    return (m_iMatchForm == 2 || m_iMatchForm == 0) && AllSetsWon(m_aRoundAnswer) && flag ? 1 : 0;
}
int32_t CPlayerData::IsThreeSetsWonAll() const { return AllSetsWon(m_aRoundAnswer) ? 1 : 0; }
int32_t CPlayerData::IsThreeSetsFirst() const
{
    return (m_iMatchForm == 2 || m_iMatchForm == 0) && AllSetsWon(m_aRoundAnswer) && m_iResult == 3 ? 1 : 0;
}
int32_t CPlayerData::IsOrdinaryValue(int32_t flag) const
{
    return m_iMatchForm == 0 && m_aRoundValue[1] == 3 && flag ? 1 : 0;
}
int32_t CPlayerData::IsOrdinaryValueFirst() const
{
    return m_iMatchForm == 0 && m_aRoundValue[1] == 3 && m_iResult == 3 ? 1 : 0;
}
int32_t CPlayerData::IsValuePair() const { return m_aRoundValue[1] == 3 && m_aRoundValue[2] <= 1 ? 1 : 0; }

int32_t CPlayerData::IsChampStreak() const
{
    return m_iPlayerType != PLAYERTYPE_CPU && m_ICCardData.m_PlayData.ChampContiNum >= GameParam_GetPlayerStatusCheck(0)
               ? 1
               : 0;
}

int32_t CPlayerData::IsNewInLeague() const
{
    if (m_iPlayerType == PLAYERTYPE_CPU) {
        return m_iFakeCpu == 1 ? 1 : 0;
    }
    const PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    const int32_t g = s.GetLeagueGroup();
    const bool newcomer = s.StartLeague == 0 || s.StartLeague < g;
    return newcomer && m_ICCardData.m_PlayData.LeaguePlayNum[g] < GameParam_GetPlayerStatusCheck(1) ? 1 : 0;
}

int32_t CPlayerData::HasLicence() const { return m_ICCardData.m_PlayerStatus.Licence != 0 && !IsPlainCpu() ? 1 : 0; }

// --- the doubles pair name ----------------------------------------------------------------------

void CPlayerData::SetPairName(const char* first, const char* second)
{
    const bool swapped = (m_iPairPosition == 0) != (m_ServData.m_DoublesData.NameChg == 0);
    snprintf(m_szPairName, sizeof(m_szPairName), "%s ＆ %s", swapped ? second : first, swapped ? first : second);
    m_szPairName[sizeof(m_szPairName) - 1] = '\0';
}

void CPlayerData::SetPairNameText(const char* text) { PlayerCopyText(m_szPairName, sizeof(m_szPairName), text); }
