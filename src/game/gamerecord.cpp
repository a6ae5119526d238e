// gamerecord.cpp -- the game flow's recording of results into the player records (VS, play-off
// and event results, ranking marks of defeated opponents, genre and special-challenge outcomes,
// the drawn question's report) and the two-player statistics per quiz kind with their figures
//
// Outcome codes as the managers hand them: 1 own win, 0 own loss, 2 draw; the mirrored outcome
// for the opponent swaps 0 and 1. The rank comparison (1 above, 2 equal, 0 below) mirrors alike.
#include <cstring>

#include "app/debuglog.h"
#include "game/cgame.h"
#include "game/gamerecord.h"
#include "game/playlog.h"
#include "netcmd/netkinds.h"
#include "network/system/net_msg_header.h"
#include "quizdata/quizmgr.h"
#include "system/netmgr.h"

namespace gamerecord {

// Null while no game exists. The recorders below test it once and return without recording, then
// pass the pointer to helpers such as SetOpponentKind, VsQuizKind and UpdateOwnEventFloor, which
// use it untested.
CGame* G() { return g_pGame; }

// The rival's record: null without a rival seat (no reading before the seat array).
CPlayerData* Rival()
{
    // The seat index is checked against both ends before it is used, so a rival seat of -1 or 4
    // gives null rather than an address outside m_Seat. Callers have to handle null.
    CGame* g = G();
    return g != nullptr && g->m_RivalSeat >= 0 && g->m_RivalSeat <= 3 ? &g->m_Seat[g->m_RivalSeat] : nullptr;
}

CPlayerData* Own() { return G() != nullptr ? &G()->m_MyPlayerData : nullptr; }

// Values other than 0 and 1 pass through unchanged, so a draw (2) mirrors to itself, and so does a
// rank comparison of 2 (equal).
int32_t Mirror(int32_t o) { return o == 0 ? 1 : o == 1 ? 0 : o; }

// A missing record counts as not a CPU, which lets SetOpponentKind pass Rival() straight in
// without a test of its own.
bool ShownCpu(const CPlayerData* p) { return p != nullptr && p->GetShownPlayerType() == PLAYERTYPE_CPU; }

// The VS number's entry of the per-VS tables (7 entries).
int32_t VsSlot(int32_t n) { return n >= 0 && n < 7 ? n : -1; }

// League, rematch and event games have one rival, so that record alone decides. Other game types
// count the CPU seats instead. The result goes into the entry of VS n; an n outside 0-6 changes
// nothing.
void SetOpponentKind(CGame* g, int32_t n)
{
    const int32_t at = VsSlot(n);
    if (at < 0) {
        return;
    }
    const int32_t type = g->m_GameType;
    int32_t kind = 2;
    if (type == GAMETYPE_LEAGUE || type == GAMETYPE_REMATCH || type == GAMETYPE_EVENT) {
        kind = ShownCpu(Rival()) ? 3 : 2;
    } else {
        int32_t cpus = 0;
        for (const CPlayerData& s : g->m_Seat) {
            cpus += s.GetShownPlayerType() == PLAYERTYPE_CPU ? 1 : 0;
        }
        // Exactly three CPU seats mean that the own player faced nobody but CPUs. With two CPUs
        // and one other human the kind stays 2.
        kind = cpus == 3 ? 3 : 2;
    }
    g->m_VsOpponentKind[at] = kind;
}

// Gives 0 when the current VS number has no table entry. The pointer must not be null.
int32_t VsQuizKind(const CGame* g)
{
    const int32_t at = VsSlot(g->m_VsNo);
    return at >= 0 ? g->m_VsQuizKind[at] : 0;
}

// The own event floor after an event VS: from the area its floor now stands in.
void UpdateOwnEventFloor(CGame* g)
{
    CPlayerData& own = g->m_MyPlayerData;
    own.UpdateEventFloor(own.m_ServData.m_Event[1].GetArea());
}

// Counters stop at 0xFFFFFFFF and never wrap to 0: 0xFFFFFFFE becomes 0xFFFFFFFF, and 0xFFFFFFFF
// stays.
void SatInc(uint32_t& c) { c = c >= 0xFFFFFFFEu ? 0xFFFFFFFFu : c + 1; }

} // namespace gamerecord

using namespace gamerecord;

// ---- VS results

void Game_RecordEventResult(int32_t o, int32_t perfect, int32_t reached, int32_t mine, int32_t rival)
{
    CGame* g = G();
    if (g == nullptr) {
        return;
    }
    // The opponent kind is stored under the current VS number, the same entry from which
    // VsQuizKind reads the quiz kind below.
    SetOpponentKind(g, g->m_VsNo);
    const CPlayerData* other = Rival();
    // Without a rival record the opponent type is given as 0, so the result is still recorded.
    g->m_MyPlayerData.RecordEventResult(other != nullptr ? other->GetShownPlayerType() : 0, VsQuizKind(g), o, perfect,
                                        reached, mine, rival, Game_CompareRankWithRival());
    // Comes after RecordEventResult because it reads the area from the event data as it stands at
    // that moment.
    UpdateOwnEventFloor(g);
}

// Credits a win over one opponent; a loss, a draw, a null record or m_CpuBattle of 2 leaves
// everything as it was. Form 0 counts the ranking marks at once, whatever the game type. Other
// forms go by game type and skip a member already flagged in m_SeatCounted, the flags
// CountBeatenSeats shares.
void Game_RecordRivalResult(int32_t won, CPlayerData* rec, int32_t form)
{
    CGame* g = G();
    if (g == nullptr || won != 1 || g->m_CpuBattle == 2 || rec == nullptr) {
        return;
    }
    const int32_t member = rec->m_iMemberNo;
    // Member numbers outside 0-3 have no flag in m_SeatCounted. Such a record is still counted,
    // but nothing is read or written for it in the table.
    const bool inTable = member >= 0 && member <= 3;
    if (form == 0) {
        g->CountRankMarks(*rec);
        if (inTable) {
            // Set here too, so that a later call with another form, or CountBeatenSeats, does not
            // credit the same member again.
            g->m_SeatCounted[member] = 1;
        }
        return;
    }
    if (inTable && g->m_SeatCounted[member] != 0) {
        return;
    }
    switch (g->m_GameType) {
    case GAMETYPE_SHOP4P:
        if (rec->GetShownPlayerType() == PLAYERTYPE_HUMAN) {
            SatInc(g->m_MyPlayerData.m_ServData.m_PlayData.Shop4pWinHum);
        }
        break;
    // A doubles win adds no marks, yet the member is flagged as counted below.
    case GAMETYPE_DOUBLES: break;
    default: g->CountRankMarks(*rec); break;
    }
    if (inTable) {
        g->m_SeatCounted[member] = 1;
    }
}

// ---- ranking marks of a defeated opponent

// The play counters P0-P5 live in the own record's per-play defeat counts; the lifetime counters
// L0-L10 are the server record's Defeat* counters, in the order of the marks.
void CGame::CountRankMarks(const CPlayerData& rec)
{
    int32_t* play = m_MyPlayerData.m_aDefeatPlay;
    ServPlayData& life = m_MyPlayerData.m_ServData.m_PlayData;
    int32_t noted = 0;
    if (rec.IsChampion()) {
        play[0] += 1;
        SatInc(life.DefeatChamp);
        noted = 904;
    } else if (rec.IsTop10()) {
        play[1] += 1;
        SatInc(life.DefeatTop10);
        noted = 905;
    } else if (rec.IsRanker()) {
        play[2] += 1;
        SatInc(life.DefeatRanker);
        noted = 906;
    }
    // The sub-rank pair uses play counters 4 and 5; counter 3 belongs to the genre mark below.
    if (rec.IsSubRankChampion()) {
        play[4] += 1;
        SatInc(life.DefeatKenChamp);
    } else if (rec.IsSubRankTop10()) {
        play[5] += 1;
        SatInc(life.DefeatKenTop10);
    }
    // The break limits this to one mark per opponent: someone who leads genres 1 and 5 adds one,
    // at genre 1.
    for (int32_t genre = 0; genre < 8; ++genre) {
        if (rec.IsGenreChampion(genre) == 1 || rec.IsGenreTop10(genre) == 1) {
            play[3] += 1;
            SatInc(life.DefeatGenreRanker);
            break;
        }
    }
    if (rec.HasLicence()) {
        SatInc(life.DefeatLicenceTest);
    } else if (rec.IsLeagueMaster()) {
        SatInc(life.DefeatLeagueMaster);
    }
    // A nonzero SpPlayerId keeps an opponent out of these three counters. Among the three the
    // first match wins, so a birthday hides a newcomer or a champion streak.
    if (rec.m_ICCardData.m_PlayerStatus.SpPlayerId == 0) {
        if (rec.IsBirthday()) {
            SatInc(life.DefeatBirthDay);
        } else if (rec.IsNewInLeague()) {
            SatInc(life.DefeatRookie);
        } else if (rec.IsChampStreak()) {
            SatInc(life.DefeatWinConti);
        }
    }
    // The play log gets one entry for the main rank, with the code of the branch taken above; 0
    // means that none of the three applied.
    if (noted != 0) {
        PlayLog().AddRecordLL(noted, 1, 0, 0, 0);
    }
    // Pro ranking: the top group's codes 2500 + 3 x class, the second group's 2501 + 3 x class.
    const ProRankingData& pro = rec.m_ServData.m_ProRanking;
    const int32_t base = pro.IsMvp() ? 2500 : pro.IsBestTen() ? 2501 : 0;
    const int32_t cls = pro.GetClass();
    // Class 2 gives 2506 for the top group and 2507 for the second. The class is limited to 0-5,
    // so the codes stay within 2500-2516; any other class logs nothing.
    if (base != 0 && cls >= 0 && cls <= 5) {
        PlayLog().AddRecordLL(base + 3 * cls, 1, 0, 0, 0);
    }
}

// ---- four-player rounds, defeated members and the own placing

namespace {
// The per-round arrays of a record hold the three rounds of a match: the survival battle's later
// rounds write into the last.
int32_t RoundSlot(int32_t round) { return round < 0 ? 0 : round > 2 ? 2 : round; }
} // namespace

// Records one round of a four-player game. The arguments arrive in a different order from the one
// RecordRoundEnd4P takes, so check both lists when changing either.
void Game_RecordRoundResult(int32_t round, int32_t kind, int32_t rank, int32_t score, int32_t alone, int32_t standRank,
                            int32_t standScore)
{
    CGame* g = G();
    if (g == nullptr) {
        return;
    }
    // Uses the unclamped round, because the opponent table has seven entries while the round
    // arrays have three: round 4 writes opponent entry 4 but record slot 2.
    SetOpponentKind(g, round);
    g->m_MyPlayerData.RecordRoundEnd4P(RoundSlot(round), kind, score, standScore, alone, rank, standRank, alone);
}

void Game_RecordPairRoundResult(int32_t round, int32_t kind, int32_t rank, int32_t score, int32_t alone,
                                int32_t standRank, int32_t standScore, int32_t pairResult)
{
    CGame* g = G();
    if (g == nullptr) {
        return;
    }
    SetOpponentKind(g, round);
    (void)standRank;
    // The pair's win and the lone top place are folded into one flag: either one sets it to 1.
    g->m_MyPlayerData.RecordRoundEnd(RoundSlot(round), kind, score, standScore, pairResult == 1 || alone != 0 ? 1 : 0,
                                     rank);
}

void Game_RecordSurvivalRoundResult(int32_t round, int32_t kind, int32_t rank, int32_t noMiss)
{
    CGame* g = G();
    if (g == nullptr) {
        return;
    }
    SetOpponentKind(g, round);
    // This form has no score of its own, so the rank is passed in the score's place as well, and
    // the standing values are 0. noMiss fills both positions that Game_RecordRoundResult gives to
    // alone.
    g->m_MyPlayerData.RecordRoundEnd4P(RoundSlot(round), kind, rank, 0, noMiss, rank, 0, noMiss);
}

void Game_RecordDefeated(int32_t lo, int32_t hi)
{
    if (G() != nullptr) {
        G()->CountBeatenSeats(lo, hi);
    }
}

// Needs m_MemberResult to hold the final placings, 0 being the best. An own member number or
// placing outside 0-3 applies nothing.
void Game_ApplyMyPlacing()
{
    CGame* g = G();
    if (g == nullptr) {
        return;
    }
    const int32_t own = g->OwnMemberNo();
    const int32_t p = own >= 0 && own <= 3 ? g->m_MemberResult[own] : -1;
    if (p >= 0 && p <= 3) {
        if (g->m_GameType == GAMETYPE_DOUBLES) {
            // The placing is turned round so that a higher value is better: placing 0 is passed as
            // 3 and placing 3 as 0.
            g->m_MyPlayerData.SetResultDoubles(3 - p, g->m_PairResult);
        } else {
            g->m_MyPlayerData.SetMatchResult(3 - p);
        }
    }
}

void Game_RecordSpChallengeResult(int32_t kind, int32_t genre, int32_t outcome, int32_t points)
{
    CGame* g = G();
    // A special-challenge answer counts only for a game entered with m_SpChallengeEntry set;
    // in-store four-player games and m_CpuBattle of 2 stay out.
    if (g == nullptr || g->m_CpuBattle == 2 || g->m_GameType == GAMETYPE_SHOP4P || g->m_SpChallengeEntry == 0) {
        return;
    }
    g->m_MyPlayerData.RecordSpChallengeAnswer(kind, genre, outcome, points);
}

// Members placed lo..hi below the own player, each once: the ranking marks, or in SHOP4P the
// in-store counters of a card player (a counter at all ones stays).
void CGame::CountBeatenSeats(int32_t lowest, int32_t highest)
{
    if (m_CpuBattle == 2) {
        return;
    }
    const int32_t own = OwnMemberNo();
    const int32_t ownPlacing = m_MemberResult[own >= 0 && own <= 3 ? own : 0];
    ServPlayData& life = m_MyPlayerData.m_ServData.m_PlayData;
    for (int32_t m = 0; m < 4; ++m) {
        const int32_t placing = m_MemberResult[m];
        // The range is inclusive at both ends, so a call with 2 and 3 handles the members in the
        // last two placings.
        if (m == own || placing < lowest || placing > highest) {
            continue;
        }
        const CPlayerData& seat = m_Seat[m];
        // A card player is a seat that is not a CPU and has a user id; a human without an id adds
        // nothing to the in-store counters.
        const bool card = seat.m_iPlayerType != PLAYERTYPE_CPU && seat.m_iUserId != 0;
        // A smaller placing is better, so this holds for members the own player beat. Equal
        // placings do not count as a win.
        if (ownPlacing < placing && m_SeatCounted[m] == 0) {
            if (m_GameType == GAMETYPE_SHOP4P) {
                if (card) {
                    SatInc(life.Shop4pWinHum);
                }
            } else if (m_GameType != GAMETYPE_DOUBLES) {
                CountRankMarks(seat);
            }
            m_SeatCounted[m] = 1;
        }
        // From here on it is about having met the card player, not beaten them, so these counters
        // also move when the own player placed lower.
        if (m_GameType != GAMETYPE_SHOP4P || !card) {
            continue;
        }
        SatInc(life.Shop4pPlayHum);
        if (seat.m_iThirdRank == 0) {
            SatInc(life.Shop4pVsTenpoChamp);
        }
        if (seat.IsBirthday()) {
            // High 16 bits the day of the last meeting, low 16 bits the count (at most 65535).
            const uint32_t day = (uint32_t(m_TimeBase.m_iSec) / 86400u) & 0xFFFFu;
            const uint32_t word = life.Shop4pVsBirthDay;
            // The counter moves at most once per day. With day 0x4E20, a word of 0x4E1F0005
            // becomes 0x4E200006, and further meetings that day leave it alone. At 65535 only the
            // day is renewed, so the count cannot spill into the day's bits.
            if (word >> 16 != day) {
                const uint32_t count = word & 0xFFFFu;
                life.Shop4pVsBirthDay = day << 16 | (count < 0xFFFFu ? count + 1 : count);
            }
        }
    }
}

// ---- genres, special challenge, the drawn question

void Game_RecordGenreResult(int32_t g, int32_t o)
{
    CGame* game = G();
    // The genre is checked here, before it reaches the record; in-store four-player games add no
    // genre answers.
    if (game == nullptr || game->m_GameType == GAMETYPE_SHOP4P || g < 0 || g > 7) {
        return;
    }
    game->m_MyPlayerData.AddGenreAnswer(g, o);
}

void Game_RecordGenreOutcome(int32_t, int32_t genre, int32_t cls, int32_t gain)
{
    CGame* g = G();
    if (g == nullptr) {
        return;
    }
    // Class 1 gains points and class 0 decays them; any other class leaves the genre untouched,
    // and gain matters only for class 1.
    if (cls == 1) {
        g->m_MyPlayerData.GenrePointGain(genre, gain);
    } else if (cls == 0) {
        g->m_MyPlayerData.GenrePointDecay(genre);
    }
}

// Sends league, level and question as three 8-byte big-endian values, 24 bytes in all.
void Game_ReportQuizDrawn(int32_t league, int32_t question)
{
    // The index record's level byte (its word at 4 is the serial number).
    uint8_t index[16] = {};
    // A question without an index record is still reported, with level 0.
    const int32_t level = QuizMgr_GetIndexRecord(index, question) != 0 ? int32_t(index[10]) : 0;
    uint8_t block[24];
    // Going through int64_t keeps the sign: -1 becomes eight 0xFF bytes instead of a positive
    // 32-bit value.
    const uint64_t values[3] = {uint64_t(int64_t(league)), uint64_t(int64_t(level)), uint64_t(int64_t(question))};
    for (int32_t v = 0; v < 3; ++v) {
        for (int32_t b = 0; b < 8; ++b) {
            // The shift runs from 56 down to 0, so the highest byte comes first: question 300 ends
            // in the bytes 01 2C.
            block[v * 8 + b] = uint8_t(values[v] >> (56 - 8 * b));
        }
    }
    NetMgr_Send(nullptr, NET_LAYOUT_HEADER "169ECLZ", 1, 1u, unsigned(sizeof(block)), block);
}

// ---- two-player statistics: a kind's record is the player data's two-player record of the kind
// (Total/Hits = the answer block's Number/Right, Streak/MaxStreak its run counters, CountA-D the
// four tail counters)

namespace {

// Indexes into Tail. What each counter means depends on the kind, so read the update function and
// the kind's row in kFigures together.
enum : int32_t { A = 0, B = 1, C = 2, D = 3 };

// The single lookup for both players' statistics. Null means no game, no rival seat or a kind
// outside 0-10; the recorders then skip the update and the figures read 0.
VSKindPlayData* KindRecord(bool rival, int32_t kind)
{
    CPlayerData* p = rival ? Rival() : Own();
    return p != nullptr && kind >= 0 && kind <= 10 ? &p->m_aTwoPlayerStats.Rec[kind] : nullptr;
}

// Compares n with the room left rather than adding first, so the test itself cannot overflow: with
// c at 0xFFFFFFF0 and n at 0x20 only 0x0F is left, and c becomes 0xFFFFFFFF.
void SatAdd(uint32_t& c, uint32_t n) { c = c == 0xFFFFFFFFu || n >= 0xFFFFFFFFu - c ? 0xFFFFFFFFu : c + n; }

// U1: an answer counted, a hit counted when ok, n added to C.
void U1(VSKindPlayData& r, int32_t ok, int32_t n)
{
    SatAdd(r.Tail[C], uint32_t(n));
    SatInc(r.Tail[A]);
    if (ok == 1) {
        SatInc(r.Tail[B]);
    }
    // Keeps hits at or below answers, since the figures compute misses as the unsigned A - B,
    // which would turn huge if B were larger.
    r.Tail[B] = r.Tail[B] < r.Tail[A] ? r.Tail[B] : r.Tail[A];
}

// U2: as U1, but n added only with a hit.
void U2(VSKindPlayData& r, int32_t ok, int32_t n)
{
    SatInc(r.Tail[A]);
    if (ok == 1) {
        SatInc(r.Tail[B]);
        SatAdd(r.Tail[C], uint32_t(n));
    }
    r.Tail[B] = r.Tail[B] < r.Tail[A] ? r.Tail[B] : r.Tail[A];
}

// U3: the stacking quiz's a right and b wrong selections.
void U3(VSKindPlayData& r, int32_t a, int32_t b)
{
    DebugLog("Tsumikasane SetAnswer Result %d %d", a, b);
    SatAdd(r.Tail[A], uint32_t(a + b));
    SatAdd(r.Tail[C], uint32_t(a));
    if (b == 0) {
        SatAdd(r.Tail[B], uint32_t(a));
    }
}

// U4: the chicken race's distance: 0 a bingo, negative an overshoot.
void U4(VSKindPlayData& r, int32_t v)
{
    if (v == 0) {
        SatInc(r.Tail[A]);
    } else if (v < 0) {
        SatInc(r.Tail[B]);
        v = -v;
    }
    SatAdd(r.Tail[C], uint32_t(v));
}

// U5: the streak of right answers.
void U5(VSKindPlayData& r, int32_t ok)
{
    SatInc(r.Answer.Number);
    if (ok == 1) {
        SatInc(r.Answer.Right);
        // The run is a 16-bit counter and stops at 65535; the check comes before the addition so
        // that it cannot wrap to 0.
        r.Answer.RightConti = r.Answer.RightConti >= 0xFFFF ? uint16_t(0xFFFF) : uint16_t(r.Answer.RightConti + 1);
        r.Answer.RightContiMax =
            r.Answer.RightContiMax > r.Answer.RightConti ? r.Answer.RightContiMax : r.Answer.RightConti;
    } else {
        r.Answer.RightConti = 0;
    }
}

// Runs the update on the chosen player's record, or does nothing when KindRecord finds none, so
// the recorders below need no checks of their own.
template <class Fn>
void On(bool rival, int32_t kind, Fn fn)
{
    if (VSKindPlayData* r = KindRecord(rival, kind)) {
        fn(*r);
    }
}

// The values index both the statistics records and the rows of kFigures, so the order here and in
// that table must stay the same.
enum Kind : int32_t {
    HAYAOSHI = 0,
    FINISH = 1,
    BAKUHA = 2,
    VISUAL = 3,
    DASH = 4,
    MUSHIKUI = 5,
    TUMIKASANE = 6,
    RENSOU = 7,
    INFLATION = 8,
    CHIKIN = 9,
    TECHNICAL = 10,
};

uint32_t Div(uint32_t a, uint32_t b) { return b != 0 ? a / b : 0; }
// The product is taken in 64 bits because a above 42949672 times 100 no longer fits in 32. The
// result is cut to a whole number, and a zero divisor gives 0.
uint32_t Pct(uint32_t a, uint32_t b) { return b != 0 ? uint32_t(uint64_t(a) * 100u / b) : 0; }

// The figures of the versus result, row 0-2 by kind; the rows of current-kind hits read Hits.
using Figure = uint32_t (*)(const VSKindPlayData& r);
// Div gives a plain average and Pct an average in hundredths. Tumikasane with A 8, B 4, C 7 and 2
// answers reads 400, 7 and 200, that is 4.00 selections and 2.00 faultless ones per answer.
// Answer.Number and Answer.Right come from U5, so figures using them also depend on
// Game_RecordQuizStat or its rival twin.
const Figure kFigures[11][3] = {
    /* Hayaoshi */ {[](const VSKindPlayData& r) { return r.Answer.Right; },
                    [](const VSKindPlayData& r) { return Div(r.Tail[C], r.Tail[A]); },
                    [](const VSKindPlayData& r) { return r.Tail[A] - r.Tail[B]; }},
    /* Finish */
    {[](const VSKindPlayData& r) { return r.Tail[A]; }, [](const VSKindPlayData& r) { return r.Tail[B]; },
     [](const VSKindPlayData& r) { return r.Tail[C]; }},
    /* Bakuha */
    {[](const VSKindPlayData& r) { return r.Tail[B]; },
     [](const VSKindPlayData& r) { return Div(r.Tail[C], r.Tail[B]); },
     [](const VSKindPlayData& r) { return r.Tail[D]; }},
    /* Visual */
    {[](const VSKindPlayData& r) { return r.Tail[B]; },
     [](const VSKindPlayData& r) { return Div(r.Tail[C], r.Tail[A]); },
     [](const VSKindPlayData& r) { return r.Tail[A] - r.Tail[B]; }},
    /* Dash */
    {[](const VSKindPlayData& r) { return r.Answer.Right; },
     [](const VSKindPlayData& r) { return Div(r.Tail[C], r.Tail[A]); },
     [](const VSKindPlayData& r) { return r.Tail[A] - r.Tail[B]; }},
    /* Mushikui */
    {[](const VSKindPlayData& r) { return r.Answer.Right; },
     [](const VSKindPlayData& r) { return Pct(r.Tail[C], r.Tail[B]); },
     [](const VSKindPlayData& r) { return r.Tail[A] - r.Tail[B]; }},
    /* Tumikasane */
    {[](const VSKindPlayData& r) { return Pct(r.Tail[A], r.Answer.Number); },
     [](const VSKindPlayData& r) { return r.Tail[C]; },
     [](const VSKindPlayData& r) { return Pct(r.Tail[B], r.Answer.Number); }},
    /* Rensou */
    {[](const VSKindPlayData& r) { return r.Tail[B]; },
     [](const VSKindPlayData& r) { return Div(r.Tail[C], r.Tail[A]); },
     [](const VSKindPlayData& r) { return r.Tail[A] - r.Tail[B]; }},
    /* Inflation */
    {[](const VSKindPlayData& r) { return r.Tail[A]; }, [](const VSKindPlayData& r) { return r.Tail[C]; },
     [](const VSKindPlayData& r) { return r.Tail[B]; }},
    /* Chikin */
    {[](const VSKindPlayData& r) { return r.Tail[A]; },
     [](const VSKindPlayData& r) { return Pct(r.Tail[C], r.Answer.Number); },
     [](const VSKindPlayData& r) { return r.Tail[B]; }},
    /* Technical */
    {[](const VSKindPlayData& r) { return r.Answer.Right; },
     [](const VSKindPlayData& r) { return Div(r.Tail[C], r.Tail[A]); },
     [](const VSKindPlayData& r) { return r.Tail[A] - r.Tail[B]; }},
};

// The "current-kind hits" cells read the record of the current VS quiz kind, not the row's kind.
bool IsCurKindHits(int32_t kind, int32_t row)
{
    // Asking for row 0 of DASH while the current VS is VISUAL therefore gives the right answers of
    // VISUAL.
    return row == 0 && (kind == HAYAOSHI || kind == DASH || kind == MUSHIKUI || kind == TECHNICAL);
}

} // namespace

uint32_t Game_GetKindFigure(int32_t rival, int32_t kind, int32_t row)
{
    // Has to come first, since kind and row index kFigures directly.
    if (kind < 0 || kind > 10 || row < 0 || row > 2) {
        return 0;
    }
    if (IsCurKindHits(kind, row)) {
        return uint32_t(rival != 0 ? Game_GetRivalCurKindHits() : Game_GetMyCurKindHits());
    }
    const VSKindPlayData* r = KindRecord(rival != 0, kind);
    return r != nullptr ? kFigures[kind][row](*r) : 0;
}

// Makes the own and the rival getter for one kind and row. Pasting the name onto kind_ picks the
// matching constant below; those can follow the macro because it is expanded only after them.
#define GAME_FIGURE_DEF(kind, row)                                                                                     \
    int32_t Game_GetMy##kind##Figure##row() { return int32_t(Game_GetKindFigure(0, kind_##kind, row)); }               \
    int32_t Game_GetRival##kind##Figure##row() { return int32_t(Game_GetKindFigure(1, kind_##kind, row)); }
namespace {
constexpr int32_t kind_Hayaoshi = HAYAOSHI, kind_Finish = FINISH, kind_Bakuha = BAKUHA, kind_Visual = VISUAL,
                  kind_Dash = DASH, kind_Mushikui = MUSHIKUI, kind_Tumikasane = TUMIKASANE, kind_Rensou = RENSOU,
                  kind_Inflation = INFLATION, kind_Chikin = CHIKIN, kind_Technical = TECHNICAL;
// Keeps the fraction that the integer table entry cuts off: a distance sum of 7 over 3 answers
// gives about 233.33 here and 233 there. No record or no answers gives 0.
float ChikinRate(bool rival)
{
    const VSKindPlayData* r = KindRecord(rival, CHIKIN);
    return r != nullptr && r->Answer.Number != 0 ? float(r->Tail[C]) * 100.0f / float(r->Answer.Number) : 0.0f;
}
} // namespace
GAME_FIGURE_GETTERS(GAME_FIGURE_DEF)
#undef GAME_FIGURE_DEF

float Game_GetMyChikinFigure1() { return ChikinRate(false); }
float Game_GetRivalChikinFigure1() { return ChikinRate(true); }

// Reads the kind being played now, so the value changes meaning when the current VS quiz kind
// changes.
int32_t Game_GetMyCurKindHits()
{
    const VSKindPlayData* r = KindRecord(false, Game_GetCurVsQuizKind());
    return r != nullptr ? int32_t(r->Answer.Right) : 0;
}

int32_t Game_GetRivalCurKindHits()
{
    const VSKindPlayData* r = KindRecord(true, Game_GetCurVsQuizKind());
    return r != nullptr ? int32_t(r->Answer.Right) : 0;
}

// ---- the recorders, one pair per kind and update

#define GAME_U1(Kind, kind)                                                                                            \
    void Game_AddMy##Kind##Answer(int32_t ok, int32_t n)                                                               \
    {                                                                                                                  \
        On(false, kind, [&](VSKindPlayData& r) { U1(r, ok, n); });                                                     \
    }                                                                                                                  \
    void Game_AddRival##Kind##Answer(int32_t ok, int32_t n)                                                            \
    {                                                                                                                  \
        On(true, kind, [&](VSKindPlayData& r) { U1(r, ok, n); });                                                      \
    }
// Each line defines an own and a rival recorder that update through U1; these kinds add n whether
// the answer was right or not.
GAME_U1(Hayaoshi, HAYAOSHI)
GAME_U1(Visual, VISUAL)
GAME_U1(Rensou, RENSOU)
GAME_U1(Technical, TECHNICAL)
GAME_U1(Dash, DASH)
#undef GAME_U1

void Game_AddMyBakuhaAnswer(int32_t ok, int32_t n)
{
    On(false, BAKUHA, [&](VSKindPlayData& r) { U2(r, ok, n); });
}
void Game_AddRivalBakuhaAnswer(int32_t ok, int32_t n)
{
    On(true, BAKUHA, [&](VSKindPlayData& r) { U2(r, ok, n); });
}
void Game_AddMyMushikuiAnswer(int32_t ok, int32_t n)
{
    On(false, MUSHIKUI, [&](VSKindPlayData& r) { U2(r, ok, n); });
}
void Game_AddRivalMushikuiAnswer(int32_t ok, int32_t n)
{
    On(true, MUSHIKUI, [&](VSKindPlayData& r) { U2(r, ok, n); });
}

void Game_CountMyBakuhaD(int32_t flag)
{
    // D is separate from the answer counters and moves only for a flag of exactly 1.
    On(false, BAKUHA, [&](VSKindPlayData& r) { flag == 1 ? SatInc(r.Tail[D]) : void(); });
}
void Game_CountRivalBakuhaD(int32_t flag)
{
    On(true, BAKUHA, [&](VSKindPlayData& r) { flag == 1 ? SatInc(r.Tail[D]) : void(); });
}

void Game_AddMyTumikasaneAnswer(int32_t a, int32_t b)
{
    On(false, TUMIKASANE, [&](VSKindPlayData& r) { U3(r, a, b); });
}
void Game_AddRivalTumikasaneAnswer(int32_t a, int32_t b)
{
    On(true, TUMIKASANE, [&](VSKindPlayData& r) { U3(r, a, b); });
}
void Game_AddMyChikinAnswer(int32_t, int32_t v)
{
    // The first argument is ignored; the signed distance alone decides between bingo, overshoot
    // and shortfall.
    On(false, CHIKIN, [&](VSKindPlayData& r) { U4(r, v); });
}
void Game_AddRivalChikinAnswer(int32_t, int32_t v)
{
    On(true, CHIKIN, [&](VSKindPlayData& r) { U4(r, v); });
}

namespace {
// Takes amounts rather than a right or wrong result, and each of the three counters stops at its
// maximum on its own. The figures show them in the order A, C, B.
void AddCounts(bool rival, int32_t a, int32_t b, int32_t c)
{
    On(rival, INFLATION, [&](VSKindPlayData& r) {
        SatAdd(r.Tail[A], uint32_t(a));
        SatAdd(r.Tail[B], uint32_t(b));
        SatAdd(r.Tail[C], uint32_t(c));
    });
}
// Adds to C and D only; A and B of this kind are counted one at a time by the functions below.
void FinishValues(bool rival, int32_t a, int32_t b)
{
    On(rival, FINISH, [&](VSKindPlayData& r) {
        SatAdd(r.Tail[C], uint32_t(a));
        SatAdd(r.Tail[D], uint32_t(b));
    });
}
} // namespace

void Game_AddMyInflationAnswer(int32_t a, int32_t b, int32_t c) { AddCounts(false, a, b, c); }
void Game_AddRivalInflationAnswer(int32_t a, int32_t b, int32_t c) { AddCounts(true, a, b, c); }
void Game_AddMyFinishValues(int32_t a, int32_t b) { FinishValues(false, a, b); }
void Game_AddRivalFinishValues(int32_t a, int32_t b) { FinishValues(true, a, b); }
void Game_CountMyFinishA()
{
    On(false, FINISH, [](VSKindPlayData& r) { SatInc(r.Tail[A]); });
}
void Game_CountRivalFinishA()
{
    On(true, FINISH, [](VSKindPlayData& r) { SatInc(r.Tail[A]); });
}
void Game_CountMyFinishB()
{
    On(false, FINISH, [](VSKindPlayData& r) { SatInc(r.Tail[B]); });
}
void Game_CountRivalFinishB()
{
    On(true, FINISH, [](VSKindPlayData& r) { SatInc(r.Tail[B]); });
}
void Game_RecordQuizStat(int32_t kind, int32_t, int32_t ok)
{
    // The kind comes from the caller here instead of being fixed, so the range check in KindRecord
    // is what keeps a kind such as 11 from reaching the array.
    On(false, kind, [&](VSKindPlayData& r) { U5(r, ok); });
}
void Game_RecordRivalQuizStat(int32_t kind, int32_t, int32_t ok)
{
    On(true, kind, [&](VSKindPlayData& r) { U5(r, ok); });
}
void Game_MyBuzzerHook() {}
void Game_RivalBuzzerHook() {}
