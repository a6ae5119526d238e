// gamemgrresult.cpp -- GameMgr's opening and closing of a VS: VSINIT with the versus detail log's
// header, the result modes VSTIMEOVER, VSRESULT and STILLINPROG, the store-fight records, VSEND
// and the result bookkeeping into the player records
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "app/links.h"
#include "app/playlog/booklog.h"
#include "displays/chara/seats.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/tabledsp.h"
#include "flow/gamemgr_flow.h"
#include "game/cgame.h"
#include "game/partysession.h"
#include "game/playlog.h"
#include "game/quizfinish.h"
#include "game/vsdetaillog.h"
#include "gameparam/gameparam.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/events/eventfloor.h"
#include "screens/items/itemget.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/storefight.h"
#include "screens/results/versus.h"
#include "screens/results/vsresult.h"
#include "system/netmgr.h"

namespace {

GameMgr* M() { return g_pGameMgr; }

bool RivalIsCpu() { return Game_GetRivalPlayerType() == PLAYERTYPE_CPU; }

// The outcome class of the detail log: 0 win, 1 loss, 2 otherwise.
int32_t OutcomeClass(int32_t o) { return o == 1 ? 0 : o == 0 ? 1 : 2; }

// A player's detail data of a quiz type 0-10: the kind record's total, its sub-value and its
// third value.
void DetailData(const CPlayerData* p, int32_t kind, int32_t out[4])
{
    // The four values are cleared before the check, so a missing player or a kind outside 0 to 10,
    // such as 12, yields zeros and the record table is never indexed out of range. out[3] has no
    // source and stays 0.
    out[0] = out[1] = out[2] = out[3] = 0;
    if (p == nullptr || kind < 0 || kind > 10) {
        return;
    }
    const VSKindPlayData& r = p->m_aTwoPlayerStats.Rec[kind];
    out[0] = int32_t(r.Answer.Number);
    out[1] = int32_t(r.Tail[0]);
    out[2] = int32_t(r.Tail[1]);
}

void FillPlayer(VsDetailPlayerArgs& a, CPlayerData* p)
{
    // The reset comes before the null check, so a missing player still leaves defined defaults in
    // a and not what the caller had there.
    a = VsDetailPlayerArgs{};
    a.name = "";
    a.shopName = "";
    a.teamName = "";
    if (p == nullptr) {
        return;
    }
    const auto& st = p->m_ICCardData.m_PlayerStatus;
    a.userId = p->m_iUserId;
    a.teamId = int32_t(st.Customize.TeamId);
    a.name = st.Name;
    a.shopName = p->m_szShopName;
    a.league = st.League;
    a.rankV3 = st.RankV3;
    a.strongGenre = st.StrongGenre;
    a.title = p->GetNowTitle();
    a.areaId = p->m_iAreaId;
    a.shopId = p->m_iPlaceId;
    a.charaNo = CICCardChrData::GetCharaNo(&p->m_ICCardData.m_ICChrData);
    a.status = p->GetShownPlayerType();
}

// The VS genres of the game flow: each + 1, 9 -> 0; 0 for genre-less quiz types or EVENT.
int32_t GenreMark(int32_t g, int32_t kind)
{
    // Genres 0 to 8 come out as 1 to 9, which leaves 0 free to mean no genre: 4 gives 5, while -1
    // and 9 both give 0.
    if (Game_GetGameType() == GAMETYPE_EVENT || kind == 3 || kind == 21 || kind == 35 || kind == 37 || g < 0 ||
        g >= 9) {
        return 0;
    }
    return g + 1;
}

} // namespace

int32_t GameMgr::Outcome() const
{
    // The versus result's outcome: 1 own win, 0 loss, 2 draw; a tie in the final goes to the
    // better placing of the match before it.
    const int32_t mine = m_ScoreAdd.m_MyScore, rival = m_ScoreAdd.m_RivalScore;
    // Different scores settle it at once, so the placings below matter only for a tie.
    if (mine != rival) {
        return mine > rival ? 1 : 0;
    }
    if (Game_GetGameType() == GAMETYPE_REMATCH) {
        // The lower placing is the better one: at 20 to 20 with own placing 0 and the rival's 1
        // the result is 1. Equal placings fall through to the draw.
        const int32_t own = Game_GetMy4PResult(), other = Game_GetVsRival4PResult();
        if (own != other) {
            return own < other ? 1 : 0;
        }
    }
    return 2;
}

// ---- VSINIT

void GameMgr::VsLogHeader()
{
    // The arguments are filled completely before BeginVs takes them; the flags, marks and event
    // values are then set on the log one by one.
    VsDetailVsArgs v{};
    v.quizKind = m_QuizType;
    int32_t a = 0, b = 0;
    Game_GetCurVsRivalInfo(&a, &b);
    v.rivalInfo[0] = a;
    v.rivalInfo[1] = b;
    v.genreMark[0] = GenreMark(a, m_QuizType);
    v.genreMark[1] = GenreMark(b, m_QuizType);
    // The log counts from 1. A store fight numbers its VSes by m_VsIndex, so its first, index 0,
    // is logged as 1; the other game types take the game's own VS number.
    v.vsNo = Game_GetGameType() == GAMETYPE_SHOP2P ? m_VsIndex + 1 : Game_GetVsNo() + 1;
    FillPlayer(v.a, Game_GetMyPlayerData());
    FillPlayer(v.b, Game_GetRivalPlayerData());
    CVsDetailLog& log = VsDetailLog();
    log.BeginVs(v);
    log.SetFlags(0, RivalIsCpu() ? 1 : 0);
    log.SetMarks(1, Game_MemberNoToPos(Game_GetVsRivalNo()) + 1);
    if (Game_GetGameType() == GAMETYPE_EVENT) {
        const int32_t s0 = EventData_GetStageResult(0), s1 = EventData_GetStageResult(1);
        // Stage results of 3 and above are logged as 0, so a result of 2 is kept and one of 4 is
        // not.
        log.SetEventValues(s0 < 3 ? s0 : 0, s1 < 3 ? s1 : 0);
        // Only the low three flag bits go into the log: 13 is stored as 5.
        log.SetEventFlags(EventData_GetStageFlags() & 7);
    }
    // A special match of -1 means there is none, and then no record is added. Without own player
    // data the rank and the league group are logged as 0.
    if (Game_IsBattleType2() != 0 && m_SpecialMatch != -1) {
        const CPlayerData* me = Game_GetMyPlayerData();
        PlayLog().AddRecordLL(1602, me != nullptr ? me->m_ICCardData.m_PlayerStatus.RankV3 : 0,
                              me != nullptr ? me->m_iLeagueGroup : 0, m_SpecialMatch, 0);
    }
}

void GameMgr::ShowPlates()
{
    const int32_t type = Game_GetGameType();
    // Only a rematch looks at the slot's state: state 2 there calls for command 5, and everything
    // else gets command 1. Slot 27 below follows the same test.
    Disp(18, type == GAMETYPE_REMATCH && ScrDspMgr_GetSlotState(18) == 2 ? 5 : 1, 0);
    switch (type) {
    case GAMETYPE_LEAGUE: Disp(38, 1, 0); break;
    case GAMETYPE_REMATCH: Disp(27, ScrDspMgr_GetSlotState(27) == 2 ? 5 : 1, 0); break;
    case GAMETYPE_SHOP2P:
        Disp(26, 1, 0);
        SeatLight_Set(4);
        break;
    case GAMETYPE_EVENT: {
        const int32_t area = Game_CalcGameArea();
        // Areas 0 to 4 use slots 30 to 34, so area 2 shows slot 32. An area outside that range
        // falls back to slot 30, which keeps the number within the slots that ClearResultDisplays
        // takes down.
        Disp(area >= 0 && area <= 4 ? 30 + area : 30, 1, 0);
        SeatLight_Set(4);
        break;
    }
    default: break;
    }
}

void GameMgr::EnterVsInit()
{
    const int32_t type = Game_GetGameType();
    ErrLog_Printf("[GameMgr::VsInit] QuizKind %d", m_QuizType);
    VsLogHeader();
    BookLog_WriteVsLine(Game_GetMyName(), Game_GetRivalName());
    // The flag m_BoardShown keeps the board from being set up again on a later entry, and the
    // index must be 0 to 5 for it to be filled at all.
    if ((type == GAMETYPE_LEAGUE || type == GAMETYPE_SHOP2P) && m_BoardShown == 0 && m_VsIndex >= 0 && m_VsIndex <= 5) {
        FillBoard(false);
        if (type == GAMETYPE_SHOP2P) {
            Push(28, 0, 0);
        } else {
            Push(28, 2, 1);
        }
        m_BoardShown = 1;
        Push(29, 0, 0, 0, 0, Schedule().count);
        Push(32, 90, 1);
        SetSeatCharacters();
        ScreenFade_Start(1, 0, 21.25f);
    }
    if (type == GAMETYPE_SHOP2P) {
        StoreFightMenu_LogVsStart();
    }
    ShowPlates();
    Disp(4, 1, 0);
    Disp(5, 1, 0);
    // A store fight shows its own menu page where the other types use slots 15 and 16.
    // ClearQuizDisplays makes the same split, so the two must be changed together.
    if (type == GAMETYPE_SHOP2P) {
        StoreFightMenu_SelectPage(11);
    } else {
        Disp(15, 1, 0);
        Disp(16, 1, 0);
    }
    Push(36, 0, 0, m_QuizType);
    m_ResultStep = 0;
    m_Step = GMSTEP_RUN;
}

// ---- VSTIMEOVER, VSRESULT

void GameMgr::StoreFightRecord()
{
    // m_StoreFight is used for VS indexes 0 to 2 only; any other index is ignored and writes
    // nothing.
    if (m_VsIndex < 0 || m_VsIndex > 2) {
        return;
    }
    int32_t* r = m_StoreFight[m_VsIndex];
    const GameMgrScoreState& s = m_ScoreAdd;
    // The fifth word is a placeholder here; the outcome is put into it after the copy, and
    // StoreFightDecided reads it from there.
    const int32_t words[8] = {s.m_MyScore, s.m_RivalScore, s.m_MyGain,  s.m_RivalGain,
                              0,           s.m_LeadFlag,   s.m_MyReach, s.m_RivalReach};
    memcpy(r, words, sizeof(words));
    m_StoreFightDone[m_VsIndex] = 1;
    // The outcome uses the same codes as Outcome(): 30 to 20 gives 1, 20 to 30 gives 0 and 25 to
    // 25 gives 2.
    r[4] = s.m_MyScore > s.m_RivalScore ? 1 : s.m_MyScore < s.m_RivalScore ? 0 : 2;
}

void GameMgr::EnterVsTimeOver()
{
    const int32_t type = Game_GetGameType();
    // A store fight is left out because it may go on with another VS; EnterStillInProg reports its
    // end once it is decided.
    if (type == GAMETYPE_REMATCH || type == GAMETYPE_EVENT || type == GAMETYPE_LEAGUE) {
        PartySession_SetMatchEnd(1);
    }
    // A reached score limit takes precedence over the end of the schedule. Only store fights and
    // events pass the limit itself to the display, and if neither condition holds nothing is
    // shown.
    if (ScoreLimitReached()) {
        if (type == GAMETYPE_SHOP2P || type == GAMETYPE_EVENT) {
            Disp(50, 1, m_ScoreLimit);
        } else if (type == GAMETYPE_REMATCH) {
            Disp(50, 1, 0);
        } else {
            Disp(46, 1, 0);
        }
    } else if (m_ScheduleLimited != 0) {
        Disp(50, 1, 0);
    }
    m_Step = GMSTEP_RUN;
    if (type == GAMETYPE_SHOP2P) {
        // EnterStillInProg records the same VS again. Both calls write the row of m_VsIndex, so
        // the second overwrites the first and adds no extra entry.
        StoreFightRecord();
    }
}

void GameMgr::ClearQuizDisplays()
{
    const int32_t type = Game_GetGameType();
    Disp(1, 3, -1);
    Disp(0, 3, -1);
    Disp(4, 3, 4096);
    Disp(5, 3, 4096);
    if (type == GAMETYPE_SHOP2P) {
        // An event falls through both branches and keeps slots 15 and 16 for now; FrameVsResult
        // clears them when the event's result screen has ended.
        StoreFightMenu_SelectPage(0);
    } else if (type != GAMETYPE_EVENT) {
        Disp(15, 3, -1);
        Disp(16, 3, -1);
    }
    Disp(14, 3, -1);
    Disp(78, 2, 0);
}

void GameMgr::ClearResultDisplays()
{
    // Together with slot 18, the sweep over 26 to 34 covers the store fight, rematch and event
    // plates of ShowPlates, so the game type need not be tested here.
    Disp(18, 2, 0);
    for (int32_t slot = 26; slot <= 34; ++slot) {
        Disp(slot, 2, 0);
    }
}

// The staging both result modes share, after the rings are emptied.
static void EndOfVsDisplays(GameMgr* m, int32_t first, int32_t second)
{
    // Only these first two numbers differ between the modes: 19 and 37 for VSRESULT, 35 and 39 for
    // STILLINPROG.
    m->Push(first, 0, 1);
    m->Push(second, 0, 1);
    m->Push(19, 30, 1);
    m->Disp(11, 3, -1);
    m->Disp(13, 3, -1);
    m->Disp(6, 2, -1);
    m->Disp(7, 2, -1);
}

static void FreeQuizAndStop(GameMgr* m)
{
    // EnterStillInProg makes these calls itself, apart from QuizMgr_DeleteSubObject, so a change
    // here does not reach that mode.
    PartySession_ClearDispData();
    PartySession_ClearTMSequence();
    QuizMgr_DeleteSubObject();
    QuizMgr_FreeQuizBanks();
    SoundMgr_StopBgm();
    // Reset along with the stop, so that m_Bgm no longer names a tune that has ended.
    m->m_Bgm = -1;
    QuizFinishTask_RequestWait();
}

void GameMgr::EnterVsResult()
{
    const int32_t type = Game_GetGameType();
    ErrLog_Printf("[GameMgr::VsResult]Score %d %d", m_ScoreAdd.m_MyScore, m_ScoreAdd.m_RivalScore);
    if (type == GAMETYPE_REMATCH || type == GAMETYPE_EVENT) {
        PartySession_SetMatchEnd(1);
    }
    ClearQuizDisplays();
    EndOfVsDisplays(this, 19, 37);
    FreeQuizAndStop(this);
    // Set to done until FrameVsResult starts the request. Its first frame still runs the polling
    // at its end, and a 0 here would make an event update m_FloorReq before Init.
    m_FloorReqDone = 1;
    if (type == GAMETYPE_SHOP2P) {
        StoreFightResult_Create(this);
    } else if (type == GAMETYPE_EVENT) {
        VsEventResult_Create(this);
    } else {
        VsResult_Create(this);
    }
    // This stores m_VsOutcome, so it must come before the CPU count below and before the first
    // frame, where GetShowRange uses the outcome.
    RecordVsResult();
    if (type == GAMETYPE_REMATCH) {
        // The play-off's time, and its CPU result by quiz type.
        CConfigMgr::EndVsTimer(m_QuizType);
        if (RivalIsCpu()) {
            CConfigMgr::CountVsResultByKind(m_QuizType, m_ScoreAdd.m_VsOutcome);
        }
    }
    m_Step = GMSTEP_RUN;
}

void GameMgr::FrameVsResult()
{
    const bool event = Game_GetGameType() == GAMETYPE_EVENT;
    // The steps go from GMSTEP_RUN, which starts the network watch, to 0, which sends an event's
    // requests, and then to 1, which waits for the screens to end. GMSTEP_DONE matches no case, so
    // VSEND is requested once.
    switch (m_Step) {
    case GMSTEP_RUN:
        m_NetWatch.Start(30, m_NetUseMode);
        m_Step = 0;
        break;
    case 0:
        m_Step = 1;
        // This opens the polling below. Other game types leave the flag at 0 too, but it is tested
        // only for events.
        m_FloorReqDone = 0;
        if (event) {
            EventData_AskStageResults();
            const CEventData* e = Game_GetEventData();
            int32_t low = 0, high = 0;
            if (e != nullptr) {
                e->GetShowRange(&low, &high, m_ScoreAdd.m_VsOutcome);
            }
            // Without event data the request still goes out, with id 0 and the range 0 to 0, so
            // the wait in step 1 has a result to end on.
            m_FloorReq.Init(e != nullptr ? e->GetEventId() : 0, low, high, 0);
        }
        break;
    case 1:
        m_ModeTimer += 1;
        if (!event && VsResult_IsEnd() && StoreFightResult_IsGone()) {
            ChrMgr_ResetMotion(0);
            ChrMgr_ResetMotion(1);
            ClearResultDisplays();
            RequestMode(GMMODE_VSEND);
            // An event needs both its screen ended and the floor request finished. The flag is set
            // after this switch, so a reply that arrives in this frame lets the mode end in the
            // next one at the earliest.
            m_Step = GMSTEP_DONE;
        } else if (event && VsEventResult_IsEnd() && m_FloorReqDone != 0) {
            ChrMgr_ResetMotion(0);
            ChrMgr_ResetMotion(1);
            ClearResultDisplays();
            Disp(15, 3, -1);
            Disp(16, 3, -1);
            RequestMode(GMMODE_VSEND);
            m_Step = GMSTEP_DONE;
        }
        break;
    default: break;
    }
    m_NetWatch.CheckTimeOut(NETDOWN_VSRESULT);
    if (event && m_FloorReqDone == 0) {
        // Received (merged) or failed: either lets the VS end.
        m_FloorReq.Update();
        if (m_FloorReq.m_iResult != 0) {
            // Set before the reply is examined, so a failed or unusable reply ends the wait just
            // as a good one does.
            m_FloorReqDone = 1;
            // The reply's bounds are lowered by one for use here: First 11 and Last 20 become 10
            // and 19, which makes ten floors.
            const int32_t low = m_FloorReq.m_Body.First - 1, high = m_FloorReq.m_Body.Last - 1;
            int32_t floors[100] = {}, above = 0, total = 0;
            CEventData* e = Game_GetEventData();
            // The limit on the span protects floors[100]: First 1 and Last 100 give a difference
            // of 99 and exactly 100 entries, while Last 101 is refused. Only result 1 is merged
            // into the event data.
            if (m_FloorReq.m_iResult == 1 && e != nullptr && high >= low && high - low < 100 &&
                m_FloorReq.GetFloors(high - low + 1, floors) > 0) {
                m_FloorReq.GetValueA(&above);
                m_FloorReq.GetValueB(&total);
                e->TakeFloorStatus(low, high, floors, above, total);
            }
        }
    }
}

// ---- STILLINPROG (between the VSes of a store fight)

void GameMgr::EnterStillInProg()
{
    PartySession_ClearDispData();
    PartySession_ClearTMSequence();
    ClearQuizDisplays();
    EndOfVsDisplays(this, 35, 39);
    QuizMgr_FreeQuizBanks();
    SoundMgr_StopBgm();
    m_Bgm = -1;
    QuizFinishTask_RequestWait();
    // A store fight shows its own VS result after every VS (the round's scores after the first,
    // the totals counted up after a later one) in place of the plain versus result.
    if (Game_GetGameType() == GAMETYPE_SHOP2P) {
        StoreFightResult_Create(this);
    } else {
        VsResult_Create(this);
    }
    m_Step = 0;
    // The genre choices of the finished VS are dropped, so neither side enters the next VS with
    // one already made.
    m_GenreReady = m_RivalGenreReady = 0;
    m_GenreA = m_GenreB = -1;
    // The row must be written before StoreFightDecided below, which reads the outcome and the done
    // flag of this VS.
    StoreFightRecord();
    // A decided store fight is over for the party: the rival that leaves it first (its result
    // pages) is no longer needed, so its seat is not made a CPU's under this cabinet's result.
    if (Game_GetGameType() == GAMETYPE_SHOP2P && StoreFightDecided()) {
        PartySession_SetMatchEnd(1);
    }
}

// The VS just recorded decides the store fight: the third, or the second after two wins or two
// losses.
bool GameMgr::StoreFightDecided() const
{
    // With outcomes 1 and 1, or 0 and 0, the fight ends at index 1. With 1 and 0, 1 and 2, or 2
    // and 2 it goes on to the third VS, which ends it whatever the outcome.
    return m_VsIndex == 2 ||
           (m_VsIndex == 1 && m_StoreFightDone[0] && m_StoreFightDone[1] && m_StoreFight[0][4] == m_StoreFight[1][4] &&
            (m_StoreFight[0][4] == 0 || m_StoreFight[0][4] == 1));
}

void GameMgr::FrameStillInProg()
{
    switch (m_Step) {
    case 0: {
        m_ModeTimer += 1;
        // Both result screens must have finished before the plates and tables are taken down;
        // until then the mode stays in step 0.
        if (!VsResult_IsEnd() || !StoreFightResult_IsGone()) {
            break;
        }
        ClearResultDisplays();
        TableDspMgr_DeleteTables();
        if (StoreFightDecided()) {
            StoreFightMenu_ShowFinalResult(m_StoreFight[0][4], m_StoreFight[1][4], m_StoreFight[2][4]);
            // The watch is started only on the way to step 1, the one step here that checks it.
            m_NetWatch.Start(15, m_NetUseMode);
            m_Step = 1;
        } else {
            m_Step = GMSTEP_DONE;
            // An undecided fight leads to the information screen for the next VS instead of VSEND.
            RequestMode(GMMODE_PLURALMATCHINFO);
        }
        break;
    }
    case 1:
        m_NetWatch.CheckTimeOut(NETDOWN_VSRESULT);
        // The step is not moved on here, so the request is repeated each frame for as long as this
        // mode runs.
        RequestMode(GMMODE_VSEND);
        break;
    case GMSTEP_RUN: m_Step = 0; break;
    default: break;
    }
}

// ---- VSEND

void GameMgr::CloseDetailVs(int32_t outcome, int32_t mine, int32_t rival, int32_t quizType)
{
    const CPlayerData* me = Game_GetMyPlayerData();
    // Only an own player with an IC card gets the closing entry. A missing rival does not prevent
    // it, since DetailData then gives zeros.
    if (me == nullptr || Game_IsICCardUser() == 0) {
        return;
    }
    int32_t own[4], other[4];
    DetailData(me, quizType, own);
    DetailData(Game_GetRivalPlayerData(), quizType, other);
    DebugLog("VsLogMobile DetailData %d %d %d %d %d %d", own[0], own[1], own[2], other[0], other[1], other[2]);
    // The flag was already set with the header but is read again here, so a rival seat that became
    // a CPU's during the VS is logged as one.
    VsDetailLog().SetFlags(0, RivalIsCpu() ? 1 : 0);
    VsDetailLog().EndVs(OutcomeClass(outcome), mine, rival, own, other);
}

void GameMgr::EnterVsEnd()
{
    const int32_t type = Game_GetGameType();
    TableDspMgr_DeleteTables();
    m_VsStat.SetResult(m_ScoreAdd.m_VsOutcome, m_ScoreAdd.m_MyScore, m_ScoreAdd.m_RivalScore);
    NickNameMgr_LogPendingList(0); // the titles the match gave, into the versus log
    m_VsStat.Finish();
    if (type == GAMETYPE_EVENT) {
        Game_SetEventVsResult(m_ScoreAdd.m_VsOutcome);
        const int32_t r = EventData_GetStageResult(-1);
        // Stage results 1, 3 and 4 become the codes 2, 1 and 7; every other result becomes 0.
        const int32_t code = r == 1 ? 2 : r == 3 ? 1 : r == 4 ? r + 3 : 0;
        VsDetailLog().SetOutcome(EventData_GetStageNo() + 1, code);
    }
    // GameMgr::VsEnd
    m_ScoreAdd.m_VsOutcome = Outcome();
    CloseDetailVs(m_ScoreAdd.m_VsOutcome, m_ScoreAdd.m_MyScore, m_ScoreAdd.m_RivalScore, m_QuizType);
    if (type != GAMETYPE_SHOP2P) {
        // A draw is passed as 0, the same as a loss.
        TitleMgr_LogProgress(m_ScoreAdd.m_VsOutcome == 1 ? 1 : 0);
    }
    m_Step = 0;
}

void GameMgr::RecordVsResult()
{
    const int32_t type = Game_GetGameType();
    const int32_t o = Outcome();
    m_ScoreAdd.m_VsOutcome = o;
    const int32_t mine = m_ScoreAdd.m_MyScore, rival = m_ScoreAdd.m_RivalScore;
    // Stays 0 when the score limit is off, whatever the score.
    const int32_t reached = m_ScoreLimitOn != 0 && mine >= m_ScoreLimit ? 1 : 0;
    // A perfect VS needs an own score above 0 with the rival never having scored, so 0 to 0 does
    // not count. It exists only for quiz type 0 and never in a store fight.
    const int32_t perfect = mine > 0 && m_RivalScored == 0 && m_QuizType == 0 && type != GAMETYPE_SHOP2P ? 1 : 0;
    switch (type) {
    case GAMETYPE_REMATCH: {
        // The winner is given 0 and the other player 1, in line with Outcome(), where the lower
        // placing is better. Only an own win gives the own player 0; a draw is entered like a
        // loss.
        Game_Set4PResult(Game_GetMyMemberNo(), o != 1 ? 1 : 0);
        Game_Set4PResult(Game_GetVsRivalNo(), o == 1 ? 1 : 0);
        Game_RecordPlayOffResult(m_QuizType, Game_GetRivalShownType(), o, mine, reached);
        Game_RecordRivalResult(o == 1 ? 1 : 0, Game_GetRivalPlayerData(), 1);
        if (m_ScoreLimitOn != 0 && mine < m_ScoreLimit && rival < m_ScoreLimit) {
            CConfigMgr::CountVsResultB(); // a play-off that no score finished
        }
        CPlayerData* me = Game_GetMyPlayerData();
        const CPlayerData* other = Game_GetRivalPlayerData();
        // Counts as a card player only with a user id, a seat that is not a CPU's and a RankV3 of
        // at least 40; a null player fails the first test.
        auto card = [](const CPlayerData* p) {
            return p != nullptr && p->m_iPlayerType != PLAYERTYPE_CPU && p->m_iUserId != 0 &&
                   p->m_ICCardData.m_PlayerStatus.RankV3 >= 40;
        };
        // Two card players of the same pro ranking (99: none): the rival beaten in it.
        if (o == 1 && card(me) && card(other) &&
            me->m_ServData.m_ProRanking.GetRankingNo() == other->m_ServData.m_ProRanking.GetRankingNo() &&
            me->m_ServData.m_ProRanking.GetRankingNo() != 99) {
            // The counter stops at its highest value instead of wrapping to 0: 7 becomes 8, and
            // 0xFFFFFFFF stays as it is.
            uint32_t& n = me->m_ServData.m_PlayData.ProRnkCountBeatRival;
            n = n >= 0xFFFFFFFEu ? 0xFFFFFFFFu : n + 1;
        }
        break;
    }
    case GAMETYPE_LEAGUE:
        // The last argument is the signed margin, so 12 to 20 is recorded as -8.
        Game_RecordLeagueResult(m_SpecialMatch, o, perfect, mine, rival, mine - rival);
        Game_RecordRivalResult(o == 1 ? 1 : 0, Game_GetRivalPlayerData(), 0);
        break;
    case GAMETYPE_EVENT:
        Game_RecordEventResult(o, perfect, reached, mine, rival);
        // The last quiz of the schedule is counted under 10 whatever the schedule's length: with 8
        // quizzes, m_QuizNo 7 is counted under 10 and m_QuizNo 3 under 3.
        CConfigMgr::CountEventResult(m_QuizType, m_QuizNo + 1 == m_Schedule[0].count ? 10 : m_QuizNo);
        break;
    default: break;
    }
}

void GameMgr::SetEndRules()
{
    const int32_t type = Game_GetGameType();
    // Quiz types outside 0 to 12 use entry 0, which keeps the index into the target score tables
    // in range.
    const int32_t k = m_QuizType >= 0 && m_QuizType <= 12 ? m_QuizType : 0;
    const GameParam* p = g_pGameParam;
    m_ScheduleLimited = 1;
    m_ScoreLimitOn = 1;
    switch (type) {
    case GAMETYPE_LEAGUE:
        m_ScoreLimitOn = 0;
        m_ScoreLimit = 0;
        break;
    case GAMETYPE_REMATCH: m_ScoreLimit = p != nullptr ? p->TargetScorePlayOff_Tbl[k] : 0; break;
    case GAMETYPE_SHOP2P: m_ScoreLimit = p != nullptr ? p->TargetScoreShop_Tbl[k] : 0; break;
    case GAMETYPE_EVENT:
        m_ScoreLimit = Game_GetEventData() != nullptr ? Game_GetEventData()->GetTargetScore(m_QuizType) : 0;
        break;
    default: m_ScoreLimit = 30; break;
    }
    // This follows the switch so that it overrides every game type: quiz type 2 never ends by
    // score, only by its schedule.
    if (m_QuizType == 2) {
        m_ScoreLimitOn = 0;
        m_ScoreLimit = 0;
    }
}

void GameMgr::DecideAfterQuiz()
{
    const int32_t type = Game_GetGameType();
    if (ScoreLimitReached()) {
        if (type == GAMETYPE_SHOP2P || type == GAMETYPE_EVENT) {
            SendMode(GMMODE_VSTIMEOVER);
        } else {
            // Outside store fights and events, a reached limit goes through VSTIMEOVER only if the
            // score state asked for it with m_VsEndRequest 1; otherwise the result follows
            // directly.
            SendMode(m_ScoreAdd.m_VsEndRequest == 1 ? GMMODE_VSTIMEOVER : GMMODE_VSRESULT);
        }
    } else if (m_ScheduleLimited == 1 && m_QuizNo + 1 >= Schedule().count) {
        // Reached when no further quiz is scheduled: with a count of 10, m_QuizNo 9 ends the VS
        // and m_QuizNo 8 still sends another quiz.
        const bool timeOver =
            type == GAMETYPE_SHOP2P || type == GAMETYPE_LEAGUE || type == GAMETYPE_EVENT || type == GAMETYPE_REMATCH;
        SendMode(timeOver ? GMMODE_VSTIMEOVER : GMMODE_VSRESULT);
    } else {
        // The number of the next quiz is set before SendNextQuiz is called; m_QuizNo itself is not
        // advanced here.
        m_PackQuizNo = m_QuizNo + 1;
        SendNextQuiz();
    }
    // Every branch has sent something by now, so the step is closed to keep the decision from
    // being made twice.
    m_Step = GMSTEP_DONE;
}

void GameMgr_StartScoreAdd(int32_t own, int32_t rival)
{
    // A call made while there is no GameMgr is ignored, and the scores passed with it are dropped.
    if (M() != nullptr) {
        ScoreAdd_Start(&M()->m_ScoreAdd, own, rival);
    }
}
