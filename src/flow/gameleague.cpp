// gameleague.cpp -- the match league (0-5) from the members of a match, the game area of an event
// match, and the four-player profile records of the play log
#include <cstring>

#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "game/cgame.h"
#include "game/partysession.h"
#include "game/playlog.h"
#include "quizdata/quizmgr.h"
#include "screens/notices/challengeevent.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"

namespace {

// Works out a match's league, from 0 to 5 in most branches, out of its members' records, and
// writes the four-player profile to the play log. CalcGameLeague chooses a rule by game type,
// mostly taking the lowest value among the humans so that the weakest player sets the level, and
// stores it in m_GameLeague. Doubles go through Game_DoublesScore, which the party join also uses
// for a pair's strength. MLog4PProfile only reads the records. This constant is the hidden command
// value that lifts a store match to league 5.
constexpr int32_t kHiddenBoost = 16;
// The number of recent games a doubles score is built from, and so the number of slots the points
// are dealt into.
constexpr int32_t kDoublesGames = 5;

// x <= 0 -> 0, 1-3 -> 1, ... 13 and above -> 5.
int32_t LevelOf(int32_t x) { return x <= 0 ? 0 : x >= 13 ? 5 : (x + 2) / 3; }
// Used where a value is already a league or area number; LevelOf is for values on a wider scale.
int32_t Clamp5(int32_t v) { return v < 0 ? 0 : v > 5 ? 5 : v; }
// A doubles placing's points: the record keeps 0 for a fourth place ... 3 for a first; anything
// else counts as a fourth.
int32_t PlacingScore(uint32_t placing) { return placing <= 3 ? 4 - int32_t(placing) : 4; }

bool IsCpu(const CPlayerData& p) { return p.m_iPlayerType == PLAYERTYPE_CPU; }

// The smallest event area of the own record and the human seats, logged seat by seat.
int32_t SmallestArea(CGame& g)
{
    // Starting from the own record gives a valid result even when every seat is a CPU.
    int32_t a = g.m_MyPlayerData.GetEventArea(0);
    for (int32_t seat = 0; seat < 4; ++seat) {
        CPlayerData& s = g.m_Seat[seat];
        if (IsCpu(s)) {
            continue;
        }
        const int32_t area = s.GetEventArea(0);
        DebugLog("PlayerNo. %d : Area %d", seat, area);
        a = area < a ? area : a;
    }
    DebugLog("GameArea : %d ", a);
    return a;
}

// The doubles level of a seat from its score, kept within 5-20.
int32_t DoublesLevel(int32_t seat, const CPlayerData& p)
{
    // The score falls as the League rises, so 20 minus the score turns it back into a strength.
    int32_t sum = Game_DoublesScore(p, p.m_ICCardData.m_PlayerStatus.League);
    if (sum > 20 || sum < 5) {
        DebugLog("League doubles err %d", sum);
        // The bounds keep 20 - sum between 0 and 15, the span LevelOf maps onto 0 to 5: a score of
        // 12 gives 8 and level 3, a score of 5 gives 15 and level 5.
        sum = sum > 20 ? 20 : 5;
    }
    DebugLog("tmp PlayerNo. %d : League %d", seat, 20 - sum);
    return LevelOf(20 - sum);
}

} // namespace

// Needs the seats filled in first, since CPU seats are passed over and the human ones can lower
// the result.
void CGame::CalcGameLeague()
{
    int32_t level = 0;
    switch (m_GameType) {
    case GAMETYPE_EVENT: {
        const int32_t a = SmallestArea(*this);
        const int32_t own = OwnMemberNo();
        // In a two-player match the rival sits in the other of seats 0 and 1; an own number below
        // 0 is treated like 0.
        CPlayerData& rival = m_Seat[own <= 0 ? 1 : 0];
        // Against a CPU or a rival stamped 1, the area is turned into a league through the event
        // data. Otherwise the area itself is the level, cut to 5.
        if (rival.m_ServData.m_Event[0].Stamp == 1 || IsCpu(rival)) {
            const int32_t b = SmallestArea(*this);
            // The area is held within 0 to 4 before it is used for the lookup.
            level = LevelOf(m_EventData.GetAreaLeague(b < 0 ? 0 : b > 4 ? 4 : b));
        } else {
            level = Clamp5(a);
        }
        break;
    }
    case GAMETYPE_DOUBLES: {
        // CPU seats keep 5, the highest level, so they never pull the minimum down.
        int32_t seatLevel[4] = {5, 5, 5, 5};
        for (int32_t seat = 0; seat < 4; ++seat) {
            if (!IsCpu(m_Seat[seat])) {
                seatLevel[seat] = DoublesLevel(seat, m_Seat[seat]);
            }
        }
        level = 5;
        for (int32_t seat = 0; seat < 4; ++seat) {
            DebugLog("PlayerNo. %d : League %d", seat, seatLevel[seat]);
            level = seatLevel[seat] < level ? seatLevel[seat] : level;
        }
        break;
    }
    default:
        if (m_GameType == GAMETYPE_FOUR && LocalEventCtrl_IsEventSet(0)) {
            level = Clamp5(LocalEventCtrl_GetFourLeague());
        } else if (m_GameType == GAMETYPE_SHOP2P && LocalEventCtrl_IsEventSet(1)) {
            level = LocalEventCtrl_GetStoreLeague();
        } else {
            // The own group is the starting point: own group 3 with human seats of 4 and 2 gives
            // 2.
            level = m_MyPlayerData.m_ICCardData.m_PlayerStatus.GetLeagueGroup();
            for (int32_t seat = 0; seat < 4; ++seat) {
                if (IsCpu(m_Seat[seat])) {
                    continue;
                }
                const int32_t group = m_Seat[seat].m_ICCardData.m_PlayerStatus.GetLeagueGroup();
                DebugLog("PlayerNo. %d : League %d", seat, group);
                level = group < level ? group : level;
            }
        }
        break;
    }
    // Runs after the switch, so one human seat with the hidden command overrides whatever league
    // was found, for the whole table.
    if (m_GameType == GAMETYPE_SHOP4P) {
        for (int32_t seat = 0; seat < 4; ++seat) {
            if (!IsCpu(m_Seat[seat]) && m_Seat[seat].m_iHiddenCommand == kHiddenBoost) {
                DebugLog("GameLeague : kakushi %d", seat);
                level = 5;
            }
        }
    }
    m_GameLeague = level;
    DebugLog("GameLeague : %d ", level);
}

// Five slots are first filled from the level, then real results replace the leading ones, so a
// player with few games still gets a full score. A lower result means a stronger player.
int32_t Game_DoublesScore(const CPlayerData& record, int32_t level)
{
    const ServDoublesPlData& d = record.m_ServData.m_DoublesPlData;
    int32_t slot[kDoublesGames] = {};
    // Deals 20 - level points round robin: level 17 gives 1, 1, 1, 0, 0. At level 20 or above
    // nothing is dealt.
    for (int32_t i = 0, units = 20 - level; i < units; ++i) {
        slot[i % kDoublesGames]++;
    }
    const int64_t games = int64_t(d.PairWin) + d.PairLose + d.PairDraw;
    // Capped at five, so neither the slots nor the history are read further. At level 10 with two
    // first places, 2, 2, 2, 2, 2 becomes 1, 1, 2, 2, 2, a score of 8.
    const int32_t known = games >= kDoublesGames ? kDoublesGames : int32_t(games);
    for (int32_t i = 0; i < known; ++i) {
        slot[i] = PlacingScore(d.History[i]); // newest first
    }
    int32_t sum = 0;
    for (const int32_t v : slot) {
        sum += v;
    }
    return sum;
}

// Returns 0 when there is no running game.
int32_t Game_CalcGameArea() { return g_pGame != nullptr ? SmallestArea(*g_pGame) : 0; }

// ---- the four-player profile records

void CGame::MLog4PProfile()
{
    CPlayLog& log = PlayLog();
    for (int32_t pos = 0; pos < 4; ++pos) {
        const int32_t n = pos + 1;
        const CPlayerData* p = pos == 0 ? &m_MyPlayerData : GetPlayerDataByPos(pos);
        if (p == nullptr) {
            // A position without a record is skipped and the others keep their numbers, so the log
            // can have gaps.
            continue;
        }
        const PlayerStatus& st = p->m_ICCardData.m_PlayerStatus;
        const PlayData& play = p->m_ICCardData.m_PlayData;
        log.AddRecordL(1, n, st.Name, "", "");
        // 0 is a human, 1 a CPU and 2 a CPU with the fake flag set.
        log.AddRecordLL(2, n, IsCpu(*p) ? (p->m_iFakeCpu != 0 ? 2 : 1) : 0, 0, 0);
        log.AddRecordLL(3, n, p->m_iUserId, 0, 0);
        log.AddRecordLL(4, n, p->m_iMobileId, 0, 0);
        log.AddRecordL(5, n, st.Customize.TeamName, "", "");
        log.AddRecordL(6, n, const_cast<CPlayerData*>(p)->GetShopName(), "", "");
        log.AddRecordLL(7, n, p->GetNowTitle(), 0, 0);
        log.AddRecordLL(11, n, CICCardChrData::GetCharaNo(&p->m_ICCardData.m_ICChrData) + 1, 0, 0);
        log.AddRecordLL(13, n, st.RankV3, 0, 0);
        log.AddRecordLL(14, n, st.Power, 0, 0);
        log.AddRecordLL(16, n, st.League, 0, 0);
        log.AddRecordLL(17, n, st.Licence, 0, 0);
        log.AddRecordLL(18, n, st.StrongGenre, 0, 0);
        log.AddRecordLL(19, n, st.WeakGenre, 0, 0);
        // The share of results 2 and 3 in hundredths of a percent: 5 of 20 games give 2500. The
        // 64-bit sum keeps the multiplication from overflowing, and a player without games gets 0
        // instead of a division by zero.
        const uint32_t rate = play.PlayNum == 0
                                  ? 0u
                                  : uint32_t((uint64_t(play.ResultNum[2]) + play.ResultNum[3]) * 10000u / play.PlayNum);
        log.AddRecordLL(20, n, rate, 0, 0);
    }
    // Doubles log one record per pair, for positions 0 and 1 and for 2 and 3, and leave before the
    // battle type, special match and challenge entries.
    if (m_GameType == GAMETYPE_DOUBLES) {
        log.AddRecordLL(101, 0, Game_IsDifferentShopPlayer(GetPlayerDataByPos(0), GetPlayerDataByPos(1)), 0, 0);
        log.AddRecordLL(101, 1, Game_IsDifferentShopPlayer(GetPlayerDataByPos(2), GetPlayerDataByPos(3)), 0, 0);
        return;
    }
    log.AddRecordLL(82, m_BattleType == 1 ? 1 : m_BattleType == 2 ? 2 : 0, 0, 0, 0);
    const int32_t* sp = LimitedSpMatch_GetCurrent();
    if (LimitedSpMatch_IsEnabled() && sp != nullptr && sp[0] != 0) {
        log.AddRecordLL(71, sp[0], 0, 0, 0);
    }
    const int32_t* setting = LimitedSpMatch_GetSetting();
    if (setting != nullptr && setting[0] != 0 && LimitedSpMatch_IsOpen(0)) {
        log.AddRecordLL(72, setting[1] != 0 ? setting[1] : 0, 0, 0, 0);
    }
    const int32_t own = OwnMemberNo();
    ErrLog_Printf("[Game::MLOG_4PProfile] MyMemberId %d", own);
    for (int32_t m = 0; m < 4; ++m) {
        // This loop goes by member number, not by position, so the own record takes the place of
        // the own seat wherever that is.
        CPlayerData& p = m == own ? m_MyPlayerData : m_Seat[m];
        ErrLog_Printf("[Game::MLOG_4PProfile] No.%d, %d, %d, %s, %s", m, p.m_iUserId, p.m_iMobileId,
                      p.m_ICCardData.m_PlayerStatus.Name, p.GetShopName());
    }
    // The challenge by its type and volume.
    const TSPCHALLENGE_INFO* challenge = SpChallenge_GetInfo();
    // The info must be present and loaded before its type and volume are read.
    if (m_SpChallengeEntry != 0 && challenge != nullptr && challenge->loaded != 0) {
        ErrLog_Printf("[Game::MLOG_4PProfile] SpChEntry %d %d %d,%d", m_SpChallengeEntry, challenge->Type,
                      challenge->Vol, QuizMgr_GetSpGenreCode(0, 0, 0));
    }
    int32_t info[6];
    LocalEventCtrl_GetInfo(info);
    const LocalEventRecord* record = nullptr;
    if (App_Links().LocalEventCtrl_GetActiveEvent(&record) != 0) {
        ErrLog_Printf("[Game::MLOG_4PProfile] LocalEventOpen %d %d %d", info[2], info[0], info[1]);
    }
}
