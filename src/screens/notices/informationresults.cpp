// informationresults.cpp -- the notice screen's result hand-over: one pending weekly, event or
// special-challenge result at a time taken from the own player's lists, marked shown and settled
//
// The lists' entries: the list id, the ranking answer's score (value 0), stored rank (value 1,
// 0-based) and participants (value 2), and for a weekly result its three further values.
#include "app/debuglog.h"
#include "game/events/eventdata.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/information.h"
#include "screens/notices/notices.h"

namespace {

// Each take method walks one list with a cursor kept in CInformation, copies the first entry in
// state 2 into the object's fields within fixed ranges, updates the player's notice records and
// sets the entry to state 3. It returns 1 for a result and 0 when there is none to take, so it is
// called once per result. CloseWeeklyResults belongs after the last weekly take, as it stores the
// season those takes compare against.
constexpr int32_t kShow = 2, kShown = 3;
constexpr int32_t kProRank = 40;

int32_t Limit(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The next entry from the cursor on that is to be shown; -1 when none is left (the cursor at the
// list's count).
template <class List>
int32_t NextPending(const List& list, int32_t* cursor)
{
    // The cursor stays on the entry returned, so the caller must advance it or gets the same one
    // again. The 0-9 test keeps a larger EntryNum from indexing past slot 9.
    for (; *cursor < list.EntryNum; ++*cursor) {
        if (*cursor >= 0 && *cursor <= 9 && list.States[*cursor].State == kShow) {
            return *cursor;
        }
    }
    return -1;
}

int32_t Percentile(int32_t rank, int32_t participants)
{
    if (participants <= 1) {
        return 0;
    }
    // Rank 1 gives 0 and the last rank 100: rank 26 of 101 is (2600 - 100) / 100 = 25. A rank
    // beyond the participants is held at 100.
    return Limit((rank * 100 - 100) / (participants - 1), 0, 100);
}

} // namespace

int32_t CInformation::TakeWeeklyResult()
{
    CPlayerData* own = Game_GetMyPlayerData();
    if (own == nullptr) {
        return 0;
    }
    CWeeklyList& list = own->m_WeeklyList;
    const int32_t i = NextPending(list, &m_iWeeklyCursor);
    if (i < 0) {
        return 0;
    }
    const EventEntryState& e = list.States[i];
    const ProRankingData& record = list.Entries[i];
    m_iRankingId = e.Id;
    m_iWeeklyScore = Limit(e.Value0, 0, 99999);
    m_iWeeklyRank = Limit(e.Value1 + 1, 1, 99999);
    m_iWeeklyParticipants = Limit(e.Value2, 1, 999999);
    // In hundredths of a percent: 3 wins in 8 plays give 3750. The product is formed in 64 bits
    // because more than 214748 wins would overflow 32.
    m_iWeeklyRate = Limit(record.PlayNum > 0 ? int32_t(int64_t(record.WinNum) * 10000 / record.PlayNum) : 0, 0, 10000);
    for (int32_t k = 0; k < 3; ++k) {
        m_aWeeklyExtra[k] = e.Extra[k];
    }
    m_iPercentile = Percentile(m_iWeeklyRank, m_iWeeklyParticipants);

    PlayerNoticeRecords& n = own->m_Notices;
    // The highest id is kept here, whatever its rank; a result with a lower id taken later leaves
    // the record alone.
    if (n.BestWeeklyId < m_iRankingId) {
        n.BestWeeklyId = m_iRankingId;
        n.BestWeeklyValue = m_aWeeklyExtra[0];
        n.BestWeeklyRank = m_iWeeklyRank;
        n.BestWeeklyPercentile = m_iPercentile;
    }
    // Id 1203 splits into season 1200 and, further down, ranking class 3.
    const int32_t season = m_iRankingId / 100 * 100;
    const bool isNew = n.LastRewardedSeason < season;
    // The season is only noted for now. Writing LastRewardedSeason here would make a second
    // pending result of the same season fail isNew and lose its reward.
    if (isNew && m_iHighestSeason < season) {
        m_iHighestSeason = season;
    }
    // Each taken result counts once, by its own rank.
    const bool first = record.MvpFlag != 0 || m_iWeeklyRank == 1;
    const bool topTen = !first && (record.BestTenFlag != 0 || (m_iWeeklyRank >= 2 && m_iWeeklyRank <= 10));
    const bool rewarded = own->m_ICCardData.m_PlayerStatus.RankV3 >= kProRank && isNew && own->HasLicence() == 0;
    const int32_t rankingClass = Limit(m_iRankingId % 100, 0, 5);
    if (first) {
        // A count of -1 is left as it is instead of being stepped to 0.
        if (n.FirstPlaceCount != -1) {
            ++n.FirstPlaceCount;
        }
        if (rewarded) {
            n.WeeklyReward[i] = GameParam_GetWeeklyReward(rankingClass, 1);
        }
    } else if (topTen) {
        if (n.TopTenCount != -1) {
            ++n.TopTenCount;
        }
        if (rewarded) {
            n.WeeklyReward[i] = GameParam_GetWeeklyReward(rankingClass, 0);
        }
    }
    list.States[i].State = kShown;
    ++m_iWeeklyCursor;
    return 1;
}

void CInformation::CloseWeeklyResults()
{
    CPlayerData* own = Game_GetMyPlayerData();
    // Zero means that no take met a season newer than the stored one, so the record is left alone.
    if (own != nullptr && m_iHighestSeason > 0) {
        own->m_Notices.LastRewardedSeason = m_iHighestSeason / 100 * 100;
    }
}

int32_t CInformation::TakeEventResult()
{
    CPlayerData* own = Game_GetMyPlayerData();
    CEventData* events = Game_GetEventData();
    if (own == nullptr || events == nullptr) {
        return 0;
    }
    CTournamentList& list = own->m_EventList;
    for (int32_t i = NextPending(list, &m_iEventCursor); i >= 0; i = NextPending(list, &m_iEventCursor)) {
        const EventEntryState& e = list.States[i];
        // A result whose prizes this cabinet cannot give yet (its costume data or delivered item
        // table is older than the event's) waits, like one of an event the list no longer holds.
        if (CEventData::CheckResultPrizes(e.Id, e.Value1) == 0 || EventData_AcceptResult(events, e.Id, e.Value1) == 0) {
            ++m_iEventCursor; // stays to be shown at the next play
            continue;
        }
        const EventPlayerData& record = list.Entries[i];
        PlayerNoticeRecords& n = own->m_Notices;
        n.LastEventId = e.Id;
        // The records keep the stored values, the rank still 0-based; the screen's fields below
        // get the limited ones, with the rank counted from 1.
        n.LastEventValues[0] = e.Value0;
        n.LastEventValues[1] = e.Value1;
        n.LastEventValues[2] = e.Value2;
        m_iEventId = e.Id;
        m_iAreaCount = Limit(record.Floor, 1, 999);
        m_iWinningRate = Limit(record.GetHumanWinRate(), 0, 10000);
        m_iEventRanking = Limit(e.Value1 + 1, 1, 99999);
        m_iPictureEventId = m_iEventId;
        list.States[i].State = kShown;
        ++m_iEventCursor;
        return 1;
    }
    return 0;
}

void CInformation::PutPrize(int32_t number, int32_t rank)
{
    // The prizes form a ring with one slot left free, so that a full ring never has equal read and
    // write positions: INFORMATION_PRIZES - 1 prizes fit. When it is full the new prize is dropped
    // and logged.
    const int32_t next = m_iPrizeWrite + 1 < INFORMATION_PRIZES ? m_iPrizeWrite + 1 : 0;
    if (next == m_iPrizeRead) {
        DebugLog("WriteCheckError  %d,%d,%d,%d\n", int(m_iPrizeWrite), int(m_iPrizeRead), int(INFORMATION_PRIZES),
                 int(next));
        return;
    }
    m_aPrizes[m_iPrizeWrite][0] = number;
    m_aPrizes[m_iPrizeWrite][1] = rank;
    m_iPrizeWrite = next;
}

int32_t CInformation::TakeChallengeResult()
{
    CPlayerData* own = Game_GetMyPlayerData();
    if (own == nullptr) {
        return 0;
    }
    CSpChallengeList& list = own->m_SpChallengeList;
    for (int32_t i = NextPending(list, &m_iChallengeCursor); i >= 0; i = NextPending(list, &m_iChallengeCursor)) {
        const EventEntryState& e = list.States[i];
        TSPCHALLENGE_INFO info;
        // A challenge that fails either test keeps state 2 and is only stepped over in this walk.
        if (SpChallenge_CheckVersions(e.Id) == 0 || SpChallenge_LoadInfo(e.Id, &info) == 0) {
            ++m_iChallengeCursor;
            continue;
        }
        PlayerNoticeRecords& n = own->m_Notices;
        m_iChallengeNo = e.Id;
        m_iChallengeScore = Limit(e.Value0, 0, 99999);
        m_iChallengeRank = Limit(e.Value1 + 1, 1, 99999);
        m_iChallengeParticipants = Limit(e.Value2, 1, 999999);
        m_iChallengeRate = Limit(list.Entries[i].CorrectRate(), 0, 10000);
        m_iPrizeMoney = info.GetGiveMoney(m_iChallengeRank, m_iChallengeParticipants,
                                          own->m_ICCardData.m_PlayerStatus.RankV3 >= kProRank ? 1 : 0);
        // A challenge already flagged pays nothing. Slot i is written in both branches, so an
        // earlier amount cannot stay there.
        if (m_iPrizeMoney == 0 || n.IsSpChallengeFlag(m_iChallengeNo)) {
            m_iPrizeMoney = 0;
            n.PrizeMoney[i] = 0;
        } else {
            n.PrizeMoney[i] = m_iPrizeMoney;
        }
        // The title goes by rank alone and is given even when the money was set to 0; -1 means
        // none.
        const int32_t title = info.GetTitleByRank(m_iChallengeRank);
        if (title != -1) {
            NickNameMgr_AddAwardTitle(title);
        }
        PutPrize(m_iChallengeNo, m_iChallengeRank);
        list.States[i].State = kShown;
        ++m_iChallengeCursor;
        return 1;
    }
    return 0;
}
