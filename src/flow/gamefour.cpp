// gamefour.cpp -- the sequences of a four-player game (FOURSTART, FOURGAME, FOUREXIT) and of a
// league (LEAGUESTARTINTRO, LEAGUESTART, then LEAGUEGAME, GAME and LEAGUEEXIT three times, and
// LEAGUERESULT): the match intro, the four-player match and its result, the round robin of
// one-against-one games and its placing
#include <cstring>
#include <string>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "app/links.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/seats.h"
#include "flow/internal/gameflow_internal.h"
#include "game/cgame.h"
#include "game/gamemgr2.h"
#include "game/partysession.h"
#include "game/placing.h"
#include "game/vslog.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/matchcomprunner.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/notices.h"
#include "screens/results/gamescreens.h"
#include "screens/results/league.h"
#include "screens/results/versus.h"
#include "screens/results/vsresult.h"

namespace {

constexpr int32_t kIntroBgm = 116;
// EnterFourExit and EnterLeagueGame preset m_SeqTimer to this value. Their frame methods increment
// before comparing, so the first frame sees 121 > 120 and acts at once.
constexpr int32_t kExitTimer = 120;

// Placing 0 -> result 3 ... placing 3 -> result 0; outside 0-3 counts as last.
int32_t ResultOfPlacing(int32_t placing) { return placing >= 0 && placing <= 3 ? 3 - placing : 0; }

} // namespace

// ---- the match intro shared by FOURSTART and LEAGUESTARTINTRO

void CGame::SetSeatCharacters()
{
    // Position 0 is always filled from m_MyPlayerData, not from a seat record. Positions 1 to 3
    // with no player data are skipped and get no character set here.
    ChrMgr_SetCustomData(0, &m_MyPlayerData.m_ICCardData.m_ICChrData);
    ChrMgr_SetCharacter(0);
    for (int32_t pos = 1; pos < 4; ++pos) {
        if (CPlayerData* p = GetPlayerDataByPos(pos)) {
            ChrMgr_SetCustomData(pos, &p->m_ICCardData.m_ICChrData);
            ChrMgr_SetCharacter(pos);
        }
    }
}

void CGame::CopyOwnIntoSeat()
{
    // An own member number outside 0-3 falls back to seat 0, so the write stays inside the four
    // seats.
    const int32_t own = OwnMemberNo();
    m_Seat[own >= 0 && own <= 3 ? own : 0] = m_MyPlayerData;
}

// Shared entry of both intros. The four-player path also settles the game type, copies the own
// record into its seat and requests the table data; for the league, EnterLeagueStart sets the type
// and copies the seat afterwards.
void CGame::EnterMatchIntro(bool four)
{
    ErrLog_Printf("Init %s", four ? "FOURSTART" : "LEAGUESTARTINTRO");
    if (four) {
        // A shop or doubles type chosen earlier must survive, because EnterFourGame and
        // FrameFourExit branch on it. Whatever else was set becomes the plain four-player type.
        if (m_GameType != GAMETYPE_SHOP4P && m_GameType != GAMETYPE_DOUBLES) {
            m_GameType = GAMETYPE_FOUR;
        }
        CopyOwnIntoSeat();
    }
    ScreenFade_Start(4, 0, 8.0f);
    GameFlow_CloseBarPart0();
    MapStamp_TakeSnapshot();
    m_SeqTimer = 0;
    Costume_PrepareSeats();
    SetSeatCharacters();
    MLog4PProfile();
    // The log holder is emptied before the new record begins. It is written out in EnterFourExit,
    // or in EnterLeagueResult for a league.
    g_VsLogHolder.Reset();
    VsLog4P_Begin();
    if (four) {
        // Paired with the ReqFree in EnterFourExit. The league path neither loads nor frees this
        // data here, so keep the condition matched to that.
        DataBankMgr_ReqLoad("v2_tablestar", 0, 0);
    }
    MatchCompRunner_Create(this);
    m_SubStep = 0;
    SoundMgr_StopBgm();
    SoundMgr_PlayBgm(kIntroBgm);
}

void CGame::FrameMatchIntro(int32_t next)
{
    // m_SubStep lets this body run once: without it, later frames would query and delete a runner
    // that is already gone, and request again.
    if (m_SubStep == 0 && MatchCompRunner_IsFinished()) {
        m_SubStep = 1;
        MatchCompRunner_Delete();
        Request(next);
    }
}

// The pair-name text of every seat: the names of the seat's pair (members 0 and 1, or 2 and 3), in
// the order the seat record's own flags choose.
void CGame::SetDoublesPairNames()
{
    for (int32_t m = 0; m < 4; ++m) {
        // Clearing the low bit gives the pair's first member: 0 and 1 give 0, 2 and 3 give 2. The
        // partner is then first + 1.
        const int32_t first = m & 2;
        const auto name = [&](int32_t member) {
            const char* n = m_Seat[member].m_ICCardData.m_PlayerStatus.Name;
            // The length is bounded by the field's size, so a name that fills it without a closing
            // NUL is not read past its end.
            return std::string(n, strnlen(n, sizeof m_Seat[member].m_ICCardData.m_PlayerStatus.Name));
        };
        m_Seat[m].SetPairName(name(first).c_str(), name(first + 1).c_str());
    }
}

void CGame::EnterFourStart() { EnterMatchIntro(true); }
void CGame::FrameFourStart() { FrameMatchIntro(GAMESEQ_FOURGAME); }
void CGame::EnterLeagueStartIntro() { EnterMatchIntro(false); }
void CGame::FrameLeagueStartIntro() { FrameMatchIntro(GAMESEQ_LEAGUESTART); }

// ---- FOURGAME, FOUREXIT

void CGame::EnterFourGame()
{
    SoundMgr_StopBgm();
    GameFlow_CloseBarPart0();
    if (m_GameType == GAMETYPE_DOUBLES) {
        SetDoublesPairNames();
    }
    if (m_GameType == GAMETYPE_SHOP4P) {
        const int32_t humans = PartySession_GetHumanMemberNum();
        // The seat setting is the human count less one, so three humans store 2. A count outside
        // 1-4 stores 0.
        CConfigMgr::SetFourPlayerSeat(humans >= 1 && humans <= 4 ? humans - 1 : 0);
    }
    GameMgr2_Create(this);
    QuizFinishTask2_Create(this);
}

void CGame::EnterFourExit()
{
    VsLog4P_SetEndTime();
    g_VsLogHolder.Write4P();
    DataBankMgr_ReqFree("v2_tablestar", 0);
    m_SeqTimer = kExitTimer;
    ErrLog_Printf("[Game::FOUREXIT] 4PResult  : %d %d %d %d", m_MemberResult[0], m_MemberResult[1], m_MemberResult[2],
                  m_MemberResult[3]);
}

void CGame::FrameFourExit()
{
    if (++m_SeqTimer <= kExitTimer) {
        return;
    }
    // Far below the threshold, so the frames that follow return early and the requests and the
    // party leave below are not repeated.
    m_SeqTimer = -1000000; // once
    const int32_t own = OwnMemberNo();
    const int32_t placing = m_MemberResult[own >= 0 && own <= 3 ? own : 0];
    if (m_GameType == GAMETYPE_SHOP4P) {
        // A shop match ends here for every placing, with no result stored in the own record.
        Request(GAMESEQ_SHOP4PRESULT);
        PartySession_Leave();
        return;
    }
    // The two best of a plain four-player game go on to the rematch with the party still joined
    // and nothing stored yet. A negative placing fails the test and is stored as last.
    if (placing >= 0 && placing <= 1 && m_GameType != GAMETYPE_DOUBLES) {
        Request(GAMESEQ_REMATCH);
        return;
    }
    StoreMatchResult(placing);
    if (m_GameType == GAMETYPE_DOUBLES) {
        // The titles the doubles versus put on the pending list for this match are the own
        // player's now, won or lost; the result's title get lists them.
        NickNameMgr_GiveRoundTitles(&m_MyPlayerData, 0);
    }
    // A set event outranks the doubles result as well: doubles then also goes to the game over
    // without a continue.
    const int32_t national = LocalEventCtrl_IsEventSet(0);
    DebugLog("LocalEventCheck  %d ", national);
    Request(national != 0                    ? GAMESEQ_NOCONTGAMEOVER
            : m_GameType == GAMETYPE_DOUBLES ? GAMESEQ_DOUBLESRESULT
                                             : GAMESEQ_RESULT);
    PartySession_Leave();
}

void CGame::StoreMatchResult(int32_t placing)
{
    // Placing 0 gives 3 and placing 2 gives 1; a stray 7 gives 0, the same as last place. Doubles
    // passes m_PairResult along with it.
    const int32_t result = ResultOfPlacing(placing);
    if (m_GameType == GAMETYPE_DOUBLES) {
        m_MyPlayerData.SetResultDoubles(result, m_PairResult);
    } else {
        m_MyPlayerData.SetMatchResult(result);
    }
}

// ---- the league

// The league round's VS record: the own league index and the round's rival.
void CGame::WriteLeagueVs() { WriteVsRecord2P(m_League.GetOwnEntrant(), m_League.GetRivalEntrant()); }

void CGame::EnterLeagueStart()
{
    // Must precede WriteLeagueVs below, which reads the own and rival entrants from m_League.
    m_League.Init(OwnMemberNo(), PartySession_GetSeed(2));
    m_VsTableIndex = 0;
    m_GameType = GAMETYPE_LEAGUE;
    CopyOwnIntoSeat();
    m_SeqTimer = m_SubStep = 0;
    PartySession_SetMatchEnd(0);
    WriteLeagueVs();
    ScreenFade_Start(4, 0, 8.0f);
    GameFlow_CloseBarPart0();
    SetSeatCharacters();
    League_Create(this, 0);
    GameFlow_OpenOrChangeBarPart0(2);
}

void CGame::FrameLeagueStart()
{
    if (League_IsEnd()) {
        League_Delete();
        Request(GAMESEQ_LEAGUEGAME);
    }
}

void CGame::EnterLeagueGame()
{
    // The round is started before its VS record is written, since the record takes its rival from
    // m_League.
    m_League.StartRound(m_VsTableIndex);
    PartySession_SetMatchEnd(0);
    WriteLeagueVs();
    m_SubStep = 0;
    m_SeqTimer = kExitTimer;
}

void CGame::FrameLeagueGame()
{
    if (++m_SeqTimer > kExitTimer && m_SubStep == 0) {
        m_SubStep = 1;
        Request(GAMESEQ_GAME);
    }
}

void CGame::EnterLeagueExit()
{
    // The bout just played: a win marks its rival (the map stamp counts it among the beaten).
    const int32_t own = m_League.GetOwnEntrant(), rival = m_League.GetRivalEntrant();
    // A lost or drawn bout leaves the mark untouched, and marks from earlier rounds stay. The
    // range check keeps a missing rival from indexing outside the array.
    if (m_League.GetOwnVs().IsDone() != 0 && m_League.GetOwnVs().GetResult(own) == LEAGUEVS_WON && rival >= 0 &&
        rival <= 3) {
        m_MemberMark[rival] = 1;
    }
    m_League.SendOwnVs();
    m_SubStep = 0;
    m_SeqWork1 = 0;
    // The last round already decided: no details, the result follows.
    if (m_League.IsRoundComplete() && m_VsTableIndex > 1) {
        AdvanceVsEntry();
        ComputeLeaguePlacing();
        m_SubStep = 2;
        return;
    }
    // Rounds 1, 2 and 3 open forms 1, 2 and 3; form 0 belongs to EnterLeagueStart. Form 3 appears
    // only if the third round was still undecided on entry.
    League_Create(this, m_VsTableIndex == 0 ? 1 : m_VsTableIndex == 1 ? 2 : 3);
    GameFlow_OpenOrChangeBarPart0(2);
}

void CGame::FrameLeagueExit()
{
    if (m_SubStep == 0) {
        // The round's other VS: merged from the party's report, or decided here when both are CPU.
        if (!m_League.IsRoundComplete()) {
            // Tried again each frame until the round is complete; m_SubStep stays 0 meanwhile, so
            // the screen cannot be closed early.
            m_League.SimulateCpuVs();
            return;
        }
        // Kept from before AdvanceVsEntry, which moves the index on. Testing the new value would
        // end the league one round early.
        const int32_t was = m_VsTableIndex;
        AdvanceVsEntry();
        if (was < 2) {
            m_SubStep = 1;
        } else {
            ComputeLeaguePlacing();
            m_SubStep = 2;
        }
    }
    // Not an else branch: a round completed above can finish in this same frame if the screen has
    // already ended. Step 3 then stops any further request.
    if ((m_SubStep == 1 || m_SubStep == 2) && League_IsEnd()) {
        League_Delete();
        Request(m_SubStep == 1 ? GAMESEQ_LEAGUEGAME : GAMESEQ_LEAGUERESULT);
        m_SubStep = 3;
    }
}

void CGame::ComputeLeaguePlacing()
{
    int32_t v[4][3];
    for (int32_t m = 0; m < 4; ++m) {
        m_League.GetStanding(m, &v[m][0], &v[m][1], &v[m][2]);
    }
    CPlacing placing;
    CalcPlacing(&placing, v[0][0], v[0][1], v[0][2], v[1][0], v[1][1], v[1][2], v[2][0], v[2][1], v[2][2], v[3][0],
                v[3][1], v[3][2]);
    for (int32_t i = 0; i < 4; ++i) {
        int32_t member = 0, a = 0, b = 0, c = 0;
        placing.GetRow(i, &member, &a, &b, &c);
        // A row naming a member outside 0-3 is written to member 0 instead of past the arrays.
        member = member >= 0 && member <= 3 ? member : 0;
        // The row number is the placing: if row 0 names member 2, m_MemberResult[2] becomes 0, the
        // best.
        m_MemberResult[member] = m_MemberInfoA[member] = i;
        m_MemberInfoB[member] = a;
        m_MemberInfoC[member] = b;
        m_MemberInfoD[member] = c;
    }
    CountBeatenSeats(2, 3);
}

void CGame::EnterLeagueResult()
{
    int32_t placingAt[4] = {}, valueAt[4] = {};
    for (int32_t m = 0; m < 4; ++m) {
        // The results are held by member, but the log's round result takes them by position, so
        // both arrays are reordered through MemberToPos first.
        const int32_t pos = MemberToPos(m);
        placingAt[pos] = m_MemberResult[m];
        valueAt[pos] = m_MemberInfoB[m];
    }
    CVsStat4P& stat = g_VsLogHolder.m_Stat;
    // The statistics are cleared and filled before Write4P, so the written record holds this
    // league's placing.
    stat.Clear();
    stat.SetRoundResult(0, 0, placingAt[0], valueAt[0], placingAt[1], valueAt[1], placingAt[2], valueAt[2],
                        placingAt[3], valueAt[3]);
    VsLog4P_SetEndTime();
    g_VsLogHolder.Write4P();
    ErrLog_Printf("[Game::LEAGUERESULT] 4PResult  : %d %d %d %d", m_MemberResult[0], m_MemberResult[1],
                  m_MemberResult[2], m_MemberResult[3]);
    m_SubStep = 0;
    m_SeqWork1 = 0;
    Vs4PYosenResult_Create(this);
}

void CGame::FrameLeagueResult()
{
    if (m_SubStep != 0 || !Vs4PYosenResult_IsEnd()) {
        return;
    }
    m_SubStep = 1;
    const int32_t own = OwnMemberNo();
    const int32_t placing = m_MemberResult[own >= 0 && own <= 3 ? own : 0];
    // The same split as in FrameFourExit: the two best keep the party and go to the rematch. The
    // others store a result, 1 for placing 2 and 0 for placing 3, and leave.
    if (placing == 0 || placing == 1) {
        Request(GAMESEQ_REMATCH);
        return;
    }
    StoreMatchResult(placing);
    Request(LocalEventCtrl_IsEventSet(0) != 0 ? GAMESEQ_NOCONTGAMEOVER : GAMESEQ_RESULT);
    PartySession_Leave();
}
