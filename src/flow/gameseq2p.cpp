// gameseq2p.cpp -- the sequences of one-against-one games: GAME under the match manager, the
// result pages, the final of the two best (REMATCH), the in-store two-player mode with its
// handshake between the two cabinets, and the event floors
#include <algorithm>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/seats.h"
#include "flow/gamemgr_flow.h"
#include "flow/internal/gameflow_internal.h"
#include "game/cgame.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "game/playlog.h"
#include "game/quizfinish.h"
#include "game/vsdetaillog.h"
#include "game/vslog.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "netcmd/netkinds.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/itemget.h"
#include "screens/events/eventfloor.h"
#include "screens/events/eventstage.h"
#include "screens/gameover/gameresult.h"
#include "screens/items/itemget.h"
#include "screens/notices/notices.h"
#include "screens/notices/storefight.h"
#include "screens/results/league.h"
#include "screens/results/versus.h"
#include "system/netmgr.h"

namespace {

// The handshake's sequence records.
constexpr int32_t kCodeRefusal = 60606;
constexpr int32_t kCodeMatchTime = 750907;
// Steps of the STOREFIGHT frame.
enum : int32_t {
    SF_MENU = -2,
    SF_SHOW_OWN = -1,
    SF_WAIT = 0,
    SF_DIALOG = 1,
    SF_ANSWER = 2,
    SF_SEND_REFUSAL = HS_SEND_REFUSAL,
    SF_CLOSE = HS_CLOSE,
    SF_START = 100,
    SF_DECLINED = 110,
    SF_WAS_DECLINED = 111,
    SF_RESTART = 112,
};
constexpr int32_t kSendRetry = 3; // steps 3-14 and 17-29 only count up to the retry
const ConfirmHandshake kStoreConfirm = {
    kCodeRefusal, kCodeMatchTime, [] { return StoreFightScene_GetMatchingTime(); },
    nullptr,      0.0f,           [](int32_t accepted) { StoreFightScene_SetAccepted(accepted); }};
constexpr int32_t kMsgConfirm = 44, kMsgDeclined = 45, kMsgMatched = 46;

// The first three words of the oldest sequence record of the rival with the code, or false.
bool TakeRecord(int32_t code, int32_t out[3])
{
    int32_t r[3];
    while (PartySession_GetTMSequence(r) != 0) {
        if (r[0] == code && r[1] != Game_GetMyMemberNo()) {
            memcpy(out, r, sizeof(r));
            return true;
        }
    }
    return false;
}

// The event screens' banks, when loaded.
void FreeEventBanks()
{
    for (const char* bank : {"wipeevent", "taikai2"}) {
        if (DataBankMgr_IsLoaded(bank) != 0 && DataBankMgr_FindBank(bank) >= 0) {
            DataBankMgr_ReqFree(bank, 0);
        }
    }
}

} // namespace

int32_t GameFlow_SendSequence(int32_t code, int32_t a, int32_t b)
{
    SequenceRecord rec{{code, a, b, 0, 0}};
    return PartySession_SendTMSequence(&rec);
}

// ---- the confirmation handshake

bool CGame::StepConfirm(const ConfirmHandshake& h)
{
    int32_t& flag = m_SeqTimer;
    const auto timedOut = [&] {
        if (h.timeOut <= 0.0f) {
            return false;
        }
        m_SeqWork2 += FrameTimer_GetFrameDelta();
        if (m_SeqWork2 < h.timeOut) {
            return false;
        }
        m_SubStep = HS_TELL;
        StartDialogClose();
        m_SeqFrames = 3.0f;
        flag = flag == 0 ? HS_TIMED_OUT : flag;
        return true;
    };
    int32_t r[3];
    switch (m_SubStep) {
    case HS_SEND_REFUSAL:
        if (GameFlow_SendSequence(h.refusalCode, OwnMemberNo(), flag) != 0) {
            m_SubStep = HS_RECV_REFUSAL;
            m_SeqWork2 = 0.0f;
            if (h.refusalSent != nullptr) {
                h.refusalSent();
            }
        } else {
            m_SubStep = kSendRetry;
        }
        return true;
    case HS_RECV_REFUSAL:
        if (TakeRecord(h.refusalCode, r)) {
            flag = flag != 0 || r[2] != 0 ? flag | 16 : 0;
            m_SubStep = HS_SEND_TIME;
        } else {
            timedOut();
        }
        return true;
    case HS_SEND_TIME:
        if (GameFlow_SendSequence(h.timeCode, OwnMemberNo(), (h.matchingTime() & 0xFFFF) + 65536) != 0) {
            m_SubStep = HS_RECV_TIME;
            m_SeqWork2 = 0.0f;
        } else {
            m_SubStep = HS_TIMED_OUT;
        }
        return true;
    case HS_RECV_TIME:
        if (TakeRecord(h.timeCode, r) && (r[2] & 0x10000) != 0) {
            m_SubStep = HS_TELL;
            StartDialogClose();
            if (flag != 0) {
                m_SeqFrames = (r[2] & 0xFFFF) < h.matchingTime() ? 240.0f : 3.0f;
            }
        } else {
            timedOut();
        }
        return true;
    case HS_TELL: m_SubStep = HS_TOLD; return true;
    case HS_TOLD:
        h.told(flag == 0 ? 1 : 0);
        m_SubStep = HS_CLOSE;
        return true;
    default:
        // The retries of a record that could not be sent: 12 and 13 frames.
        if ((m_SubStep >= kSendRetry && m_SubStep < HS_SEND_REFUSAL) ||
            (m_SubStep >= HS_TIMED_OUT && m_SubStep < HS_SEND_TIME)) {
            m_SubStep += 1;
            return true;
        }
        return false;
    }
}

// ---- the two-player VS record

void CGame::WriteVsRecord2P(int32_t own, int32_t rival)
{
    VsRecord& r = m_VsTable[std::clamp(m_VsTableIndex, 0, 3)];
    const int32_t rivalType = rival >= 0 && rival <= 3 ? m_Seat[rival].m_iPlayerType : 0;
    const int32_t mark = rivalType == PLAYERTYPE_CPU ? 2 : own >= rival ? 1 : 0;
    r.w[0] = PartySession_GetSessionId();
    r.w[1] = 0;
    r.w[2] = own;
    r.w[3] = rival;
    r.w[4] = mark;
    r.w[5] = 0;
    m_VsRecordSet = 1;
    ApplyVsRecord();
}

void CGame::ApplyVsRecord()
{
    const VsRecord& r = m_VsTable[std::clamp(m_VsTableIndex, 0, 3)];
    m_GameMaster = r.w[4] != 1 ? 1 : 0;
    m_RivalSeat = r.w[3] >= 0 && r.w[3] <= 3 ? r.w[3] : -1;
    if (m_VsNo >= 0 && m_VsNo < 7) {
        m_VsRivalType[m_VsNo] = m_RivalSeat >= 0 ? m_Seat[m_RivalSeat].GetShownPlayerType() : 0;
    }
}

// ---- GAME and RESULT

void CGame::EnterGame()
{
    ApplyVsRecord();
    const int32_t kind = m_VsNo >= 0 && m_VsNo < 7 ? m_VsQuizKind[m_VsNo] : 0;
    if (m_CpuBattle != 2 && kind >= 0 && kind < SERV_QUIZ_KINDS) {
        m_MyPlayerData.MarkChanged(SERV_QUIZ0 + kind); // held -> to be committed
    }
    GameFlow_CloseBarPart0();
    if (m_GameType == GAMETYPE_REMATCH) {
        PlayLog().AddRecordLL(62, m_MyPlayerData.GetQuizStat(kind, 24), 0, 0, 0);
        const CPlayerData* rival = RivalRecord();
        PlayLog().AddRecordLL(63, rival != nullptr ? rival->GetQuizStat(kind, 24) : 0, 0, 0, 0);
    }
    GameMgr_ClearModeEndAll();
    GameMgr_Create(this, kind, 1);
    QuizFinishTask_Create(GetParent());
}

void CGame::EnterResult()
{
    PartySession_ResetComm();
    g_VsLogHolder.Write4P();
    App_Links().ScrDspMgr_Clear();
    DataBankMgr_Flush();
    GameFlow_OpenOrChangeBarPart0(0);
    if (m_CpuBattle == 2) {
        m_MyPlayerData.CalcGameResult();
        m_MyPlayerData.ApplyGameResult();
        CConfigMgr::CountRankClassRecalc(m_MyPlayerData.GetRankClass());
        V2GameResultCom_New(this, nullptr);
    } else {
        CV2GameResult_Create(this, 0);
    }
}

// ---- REMATCH

void CGame::EnterRematch()
{
    m_GameType = GAMETYPE_REMATCH;
    PartySession_SetMatchEnd(0);
    int32_t own = PartySession_GetMyMemberNo();
    if (own < 0 || own > 3) {
        own = m_MyMemberNo >= 0 && m_MyMemberNo <= 3 ? m_MyMemberNo : 0;
    }
    int32_t rival = -1;
    for (int32_t m = 0; m < 4 && rival < 0; ++m) {
        if (m != own && m_MemberResult[m] <= 1) {
            rival = m;
        }
    }
    if (rival < 0) {
        DebugLog("Party Result illegal");
    } else {
        WriteVsRecord2P(own, rival);
    }
    ApplyVsRecord();
    const bool cpu = m_RivalSeat >= 0 && m_Seat[m_RivalSeat].m_iPlayerType == PLAYERTYPE_CPU;
    const int32_t form = m_MemberResult[own] == 0 ? (cpu ? 2 : 0) : (cpu ? 3 : 1);
    PlayOff_Create(this, form, own, rival);
}

void CGame::FrameRematch()
{
    if (PlayOff_IsEnd()) {
        Request(GAMESEQ_GAME);
        PlayOff_Delete();
    }
}

void CGame::FrameRematchRecover()
{
    m_SeqTimer += 1;
    if (m_SeqTimer > 4) {
        Request(GAMESEQ_REMATCH);
    }
}

// The VS table holds four entries: an advance past the last one stays on it.
void CGame::AdvanceVsEntry()
{
    if (m_VsTableIndex < 3) {
        m_VsTableIndex += 1;
    }
    if (m_VsNo < 6) {
        m_VsNo += 1;
    }
}

void CGame::EnterRematchResult() { AdvanceVsEntry(); }

void CGame::FrameRematchResult()
{
    const int32_t own = OwnMemberNo();
    const int32_t r = own >= 0 && own <= 3 ? m_MemberResult[own] : -1;
    const int32_t stored = r == 0 ? 3 : r == 1 ? 2 : -1;
    if (stored >= 0) {
        if (m_GameType == GAMETYPE_DOUBLES) {
            m_MyPlayerData.SetResultDoubles(stored, m_PairResult);
        } else {
            m_MyPlayerData.SetMatchResult(stored);
        }
    }
    Request(LocalEventCtrl_IsEventSet(0) ? GAMESEQ_NOCONTGAMEOVER : GAMESEQ_RESULT);
    PartySession_Leave();
}

// ---- STOREFIGHT

void CGame::EnterStoreFight()
{
    SoundMgr_StopBgm();
    SoundMgr_PlayBgm(98);
    m_SeqFrames = 0;
    m_SubStep = 0;
    m_SeqTimer = 0;
    m_GameType = GAMETYPE_SHOP2P;
    m_CancelRequested = 0;
    m_ShopCpuId = 0;
    if (LocalEventCtrl_IsEventSet(1) == 0) {
        const int32_t v = m_MyPlayerData.m_ICCardData.m_StoreFight.CpuLevel;
        m_ShopCpuId = v <= 18 ? v : v <= 28 ? v - 10 : 0;
    }
    CpuParam_Load(1);
    StartStoreJoin();
    StoreFightScene_Create(this);
    m_SubStep = SF_MENU;
}

// The in-store join of a party of two (the store fight, the doubles pair): the join request, the
// own character alone on the stage, the name plates and the match managers' tables cleared.
void CGame::StartStoreJoin()
{
    NetMgr_SetMode(1);
    BuildJoinConditions(2);
    App_Links().ChrTrunkMgr_End();
    ChrMgr_ResetMotion(0);
    ChrMgr_ResetMotion(1);
    GameMgr_ShowSeatCharacter(0, &m_MyPlayerData);
    NamePlateTask_Release();
    GameMgr_ClearModeEndAll();
}

void CGame::FrameStoreFight()
{
    if (!StoreFightScene_IsReady()) {
        return;
    }
    StepDialog();
    int32_t& refusal = m_SeqTimer; // steps 2-92 keep the own refusal flag in the frame counter
    switch (m_SubStep) {
    case SF_MENU:
        // The menu lives through the whole store fight, its sequences and the match, until the
        // result screen deletes it: not under the game, whose sequence changes kill its children.
        StoreFightMenu_Create(GetParent() != nullptr ? GetParent() : this);
        StoreFightMenu_SelectPage(1);
        m_SubStep = SF_SHOW_OWN;
        m_SeqTimer = 0;
        break;
    case SF_SHOW_OWN:
        m_SeqTimer += 1;
        if (m_SeqTimer > 20 && StoreFightMenu_IsReady()) {
            StoreFightMenu_ShowRecord(0, &m_MyPlayerData);
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Dodai_Up.adx", 2, 231, 512.0f, 0);
            m_SubStep = SF_WAIT;
        }
        break;
    case SF_WAIT: StepStoreFightWait(); break;
    case SF_DIALOG:
        if (DialogAnswer() != -1) {
            m_SubStep = SF_ANSWER;
        }
        break;
    case SF_ANSWER: {
        const bool cpu = m_RivalSeat >= 0 && m_Seat[m_RivalSeat].m_iPlayerType == PLAYERTYPE_CPU;
        const int32_t answer = StoreFightScene_GetAnswer();
        if (answer == 1 || StoreFightScene_HasMatchingTime() == 0) {
            if (cpu) {
                m_SubStep = SF_START;
                m_SeqTimer = 0;
            } else {
                refusal = 0;
                m_SubStep = SF_SEND_REFUSAL;
                m_NetWatch.Start(10, NetMgr_GetUseMode());
                OpenDialog(2, kMsgConfirm, Game_GetRivalName());
            }
        } else if (answer == 2) {
            if (cpu) {
                m_SeqFrames = 3;
                m_SubStep = SF_DECLINED;
                m_SeqTimer = 0;
                StoreFightMenu_Command(4);
                StoreFightMenu_ClearSide(1);
            } else {
                refusal = 1;
                m_SubStep = SF_SEND_REFUSAL;
                m_NetWatch.Start(10, NetMgr_GetUseMode());
                OpenDialog(2, kMsgConfirm, Game_GetRivalName());
            }
        }
        break;
    }
    case SF_CLOSE:
        CloseDialog();
        if (refusal == 0) {
            m_SubStep = SF_START;
        } else {
            m_SubStep = (refusal & 1) != 0 ? SF_DECLINED : SF_WAS_DECLINED;
            StoreFightMenu_Command(4);
            StoreFightMenu_ClearSide(1);
            if (m_SubStep == SF_WAS_DECLINED) {
                OpenDialog(2, kMsgDeclined, Game_GetRivalName());
            }
        }
        m_SeqTimer = 0;
        break;
    case SF_START:
        m_SeqTimer += 1;
        if (m_SeqTimer > 60) {
            CloseDialog();
            StoreFightScene_Delete();
            StoreFightMenu_SetStarted(1);
            Request(GAMESEQ_STOREFIGHTSTART);
        }
        break;
    case SF_DECLINED:
    case SF_WAS_DECLINED:
        m_SeqTimer += 1;
        if (m_SeqTimer > (m_SubStep == SF_DECLINED ? 30 : 210)) {
            m_SubStep = SF_RESTART;
        }
        break;
    case SF_RESTART:
        CloseDialog();
        StoreFightScene_Restart();
        StoreFightMenu_Command(3);
        StoreFightMenu_Command(0);
        ChrMgr_ResetMotion(1);
        m_CancelRequested = 0;
        m_SubStep = SF_WAIT;
        m_SeqTimer = 0;
        break;
    default: StepConfirm(kStoreConfirm); break;
    }
    if (m_SubStep == SF_WAIT) {
        if (m_SeqFrames != 0) {
            // Run out at 0 as well: a whole frame step lands on it exactly, and a countdown that
            // stopped there would never join again.
            m_SeqFrames -= FrameTimer_GetFrameDelta();
            if (m_SeqFrames <= 0) {
                m_SeqFrames = 0;
                NetMgr_SetMode(1);
                PartySession_ResetComm();
                BuildJoinConditions(2);
                JoinPoll();
            }
        }
    } else if (m_SubStep >= 1 && StoreFightMenu_GetPedestalState() == 0 && ChrMgr_IsReady(1)) {
        StoreFightMenu_Command(2);
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Dodai_Up.adx", 2, 231, 512.0f, 0);
    }
}

void CGame::StepStoreFightWait()
{
    if (m_SeqFrames > 0) {
        return;
    }
    if (JoinPoll() == 1) {
        const int32_t own = OwnMemberNo();
        WriteVsRecord2P(own, own == 0 ? 1 : 0);
        DebugLog("Store Fight Matching Success ");
        if (StoreFightScene_HasMatchingTime() != 0) {
            StoreFightScene_ShowConfirm();
            m_SubStep = SF_ANSWER;
        } else {
            StoreFightScene_ShowWait();
            m_SeqTimer = 0;
            OpenDialog(2, kMsgMatched, Game_GetRivalName());
            m_SubStep = SF_DIALOG;
        }
        GameMgr_ShowSeatCharacter(1, RivalRecord());
        StoreFightMenu_ShowRecord(1, RivalRecord());
        if (m_RivalSeat >= 0 && m_Seat[m_RivalSeat].m_iPlayerType == PLAYERTYPE_CPU &&
            LocalEventCtrl_IsEventSet(1) == 0) {
            GameParam_DrawShopCpuQuizTypes(g_pGameParam, m_VsQuizKind, m_ShopCpuId);
        }
        return;
    }
    if (StoreFightScene_IsWaiting() == 0 && PartySession_GetState() == PTSSN_JOIN) {
        if (m_CancelRequested == 0) {
            NetMgr_RequestFlag16(NETREQ_PARTYSESSION_CANCEL, m_JoinWork);
            m_CancelRequested = 1;
            DebugLog("Cancel Request");
        }
        if (m_JoinWork[0] == 1) {
            DebugLog("Cancel Success");
            PartySession_Reset();
            m_MatchFakeCpuNum = 0;
            // The reset took the join's readiness: the local party starts at the profile exchange.
            PartySession_StartLocal(2);
            m_MatchState = 0;
        }
    }
}

// ---- STOREFIGHTSTART, STOREFIGHTINFO, STOREFIGHTRESULT

void CGame::EnterStoreFightStart()
{
    m_VsNo = m_VsTableIndex = m_SubStep = m_SeqTimer = 0;
    if (m_RivalSeat < 0) {
        const int32_t own = OwnMemberNo();
        WriteVsRecord2P(own, own == 0 ? 1 : 0);
        Game_SetupCpuSeats();
    } else if (StoreFightMenu_IsStarted() == 0) {
        const int32_t own = OwnMemberNo();
        WriteVsRecord2P(own, own == 0 ? 1 : 0);
        StoreFightMenu_SetStarted(1);
        if (m_RivalSeat >= 0 && m_Seat[m_RivalSeat].m_iPlayerType == PLAYERTYPE_CPU) {
            Game_SetupCpuSeats();
        }
    }
    StoreFightMenu_SelectPage(2);
    SoundMgr_StopBgm();
    SoundMgr_PlayBgm(85);
    const bool vsCpu = m_RivalSeat >= 0 && m_Seat[m_RivalSeat].m_iPlayerType == PLAYERTYPE_CPU;
    // The match kind, and the store match by its opponent (the bookkeeping's store-fight
    // opponent counter: 1 a CPU, 2 a human).
    CConfigMgr::CountMatchKind(vsCpu ? 1 : 2);
    if (Game_RecordBookFlag(m_MyPlayerData) != 0) {
        CConfigMgr::CountStoreFightOpponent(vsCpu ? 1 : 2);
    }
}

void CGame::FrameStoreFightStart()
{
    if (m_SubStep != 0) {
        return;
    }
    m_SeqTimer += 1;
    if (m_SeqTimer > 30 && m_VsTable[std::clamp(m_VsTableIndex, 0, 3)].w[1] != 255 && StoreFightMenu_IsPageDone(2)) {
        Request(GAMESEQ_STOREFIGHTINFO);
        m_SubStep = 3;
        m_SeqTimer = 0;
    }
}

void CGame::EnterStoreFightInfo()
{
    ScreenFade_Start(3, 1, 8.0f);
    StoreFightMenu_SetRecords(&m_MyPlayerData, RivalRecord());
    StoreFightMenu_SelectPage(3);
    m_SubStep = 0;
    if (StoreFightMenu_GetSelection() < 0) {
        CpuParam_Load(0);
    }
    GameFlow_OpenOrChangeBarPart0(2);
}

void CGame::FrameStoreFightInfo()
{
    switch (m_SubStep) {
    case 0:
        if (StoreFightMenu_IsPageDone(3)) {
            if (StoreFightMenu_GetSelection() < 0 && CConfigMgr::GetStoreMatchHandicap() != 0) {
                StoreFightMenu_SelectPage(4);
                m_SubStep = 1;
                m_NetWatch.Start(180, NetMgr_GetUseMode());
            } else {
                StoreFightMenu_SelectPage(5);
                m_SubStep = 2;
            }
        }
        break;
    case 1:
        if (m_NetWatch.CheckTimeOutNoSeq(NETDOWN_LEAGUE) != 0) {
            StoreFightMenu_TimeOut();
        }
        if (StoreFightMenu_IsPageDone(4)) {
            StoreFightMenu_SelectPage(5);
            m_SubStep = 2;
        }
        break;
    case 2:
        if (StoreFightMenu_IsPageDone(5)) {
            Request(GAMESEQ_GAME);
        }
        break;
    default: break;
    }
}

void CGame::EnterStoreFightResult()
{
    PartySession_Leave();
    m_SubStep = 0;
    GameMgr_ShowSeatCharacter(0, &m_MyPlayerData);
    GameMgr_ShowSeatCharacter(1, RivalRecord());
    StoreFightMenu_SelectPage(12);
    if (App_Links().GeneralBar_GetPartState(0) != 0) {
        GameFlow_CloseBarPart0();
    }
    const GeneralBarParam block{};
    App_Links().GeneralBar_SendCommand(0, 1, &block);
}

void CGame::OpenItemGet()
{
    ItemGet_Create(this, 2, 0, 0);
    if (ItemGet_HasItem()) {
        ItemGet_RequestEnd();
    }
    m_SubStep = 3;
    m_SeqTimer = 0;
}

void CGame::FrameStoreFightResult()
{
    const bool cpu = m_RivalSeat >= 0 && m_Seat[m_RivalSeat].m_iPlayerType == PLAYERTYPE_CPU;
    switch (m_SubStep) {
    case 0:
        if (!StoreFightMenu_IsPageDone(12)) {
            break;
        }
        if (LocalEventCtrl_IsEventSet(1) != 0) {
            m_SubStep = 6;
        } else if (StoreFightMenu_GetSelection() < 0 && cpu) {
            StoreFightMenu_ApplyResult();
            m_SubStep = 4;
        } else if (StoreFightMenu_GetSelection() < 0) {
            StoreFightMenu_SelectPage(13);
            m_SubStep = 1;
        } else {
            StoreFightMenu_ApplyResult();
            if (m_ICCardUser != 0) {
                OpenItemGet();
            } else {
                m_SubStep = 4;
            }
        }
        break;
    case 1:
        if (StoreFightMenu_IsPageDone(13)) {
            StoreFightMenu_SelectPage(14);
            m_SubStep = 2;
        }
        break;
    case 2:
        if (StoreFightMenu_IsPageDone(14)) {
            StoreFightMenu_ApplyResult();
            if (m_ICCardUser != 0) {
                OpenItemGet();
            } else {
                m_SubStep = 4;
            }
        }
        break;
    case 3:
        m_SeqTimer += 1;
        if (m_SeqTimer == 1) {
            StoreFightMenu_SelectPage(15);
        }
        if (m_SeqTimer == 30) {
            StoreFightMenu_Command(35);
            ChrTrunk_Resume();
        }
        if (ItemGet_IsEnd()) {
            ItemGet_Delete();
            ChrTrunk_Pause();
            m_SubStep = 4;
        }
        break;
    case 4:
        if (m_ICCardUser != 0) {
            SetCardSaveMode(1);
            Game_SetNextSequenceAfterSave(GAMESEQ_COMMITSERV, GAMESEQ_GAMEOVER);
        } else {
            Request(GAMESEQ_GAMEOVER);
        }
        m_SubStep = 5;
        break;
    case 6:
        Request(GAMESEQ_GAMEOVER);
        m_SubStep = 5;
        break;
    default: break;
    }
}

// ---- EVENT, EVENTSTART, EVENTEXIT, EVENTRESULTEXP, EVENTRESULT

void CGame::EnterEvent()
{
    NetMgr_SetMode(2);
    PartySession_ResetComm();
    GameFlow_CloseBarPart0();
    m_GameType = GAMETYPE_EVENT;
    m_SubStep = 0;
    m_CancelRequested = 0;
    m_FourFirstFlag = 0;
    m_EventData.Setup(&m_MyPlayerData.m_ServData.m_Event[1]);
    // The coming match's record begins before the tower is staged: its start floor is where the
    // last match left the player, so the tower's after-match scroll, the area-change ride and the
    // floor counts' window show the match just played against the record before it.
    m_EventData.BeginVs();
    m_MyPlayerData.MarkChanged(SERV_EVENT);
    DebugLog("Event Id %d %d", m_EventData.GetEventId(), m_EventData.GetOpenFlag());
    DebugLog("EventPlayer Data Size %d", 48);
    DebugLog("EventParam  Data Size %d", 9108);
    if (m_DetailLogOn != 0) {
        VsDetailLog().SetOutcome(0, m_EventData.GetEventId());
    }
    // The floor counts are asked once a game: a window already taken stays for the next entry.
    if (m_EventData.m_iFloorLow == 0) {
        m_EventDataReady = 0;
        int32_t low = 0, high = 0;
        m_EventData.GetShowRange(&low, &high, -1);
        m_EventRankRequest.Init(m_EventData.GetEventId(), low, high, 0);
    }
    if (DataBankMgr_IsLoaded("wipeevent") == 0) {
        DataBankMgr_ReqLoad("wipeevent", 0, 0);
    }
    if (DataBankMgr_IsLoaded("taikai2") == 0) {
        DataBankMgr_ReqLoad("taikai2", 0, 0);
    }
    TaikaiContinue_Create(this);
}

void CGame::StepEventRanking()
{
    m_EventRankRequest.Update();
    const int32_t r = m_EventRankRequest.m_iResult;
    if (r == 0) {
        return;
    }
    m_EventDataReady = 1;
    if (r == 1) {
        MergeFloorCounts();
    }
}

void CGame::MergeFloorCounts()
{
    CEventData& e = m_EventData;
    const int32_t first = m_EventRankRequest.m_Body.First - 1, last = m_EventRankRequest.m_Body.Last - 1;
    if (first > last || first < 0 || last > 998) {
        return;
    }
    int32_t counts[CEventData::FLOORS] = {};
    m_EventRankRequest.GetFloors(last - first + 1, counts);
    int32_t above = 0, total = 0;
    m_EventRankRequest.GetValueA(&above);
    m_EventRankRequest.GetValueB(&total);
    e.TakeFloorStatus(first, last, counts, above, total);
}

void CGame::FrameEvent()
{
    switch (m_SubStep) {
    case 0:
        if (TaikaiContinue_IsWaitingResult() && m_EventDataReady != 0) {
            m_EventValue = m_EventData.GetPlayerFloor();
            BuildJoinConditions(2);
            CConfigMgr::StartEventMatchTimer(); // the join's start
            CConfigMgr::IncMatchingCounter();   // one more event game of the credit
            m_SubStep = 1;
        }
        break;
    case 1:
        if (JoinPoll() == 1) {
            DebugLog("Event Matching Success ");
            const int32_t own = OwnMemberNo();
            WriteVsRecord2P(own, own == 0 ? 1 : 0);
            const bool cpu = m_RivalSeat >= 0 && m_Seat[m_RivalSeat].m_iPlayerType == PLAYERTYPE_CPU;
            TaikaiContinue_SetResult(cpu ? 1 : 2);
            CConfigMgr::EndEventMatchTimer(); // the matching time, by the hour of day
            m_SubStep = 2;
        }
        break;
    case 2:
        if (TaikaiContinue_IsEnd()) {
            TaikaiContinue_End();
            m_SubStep = 3;
            Request(GAMESEQ_EVENTSTART);
        }
        break;
    default: break;
    }
    if (m_EventDataReady == 0) {
        StepEventRanking();
    }
}

void CGame::EnterEventStart()
{
    m_VsNo = m_SubStep = m_SeqTimer = m_VsTableIndex = 0;
    const int32_t own = OwnMemberNo();
    WriteVsRecord2P(own, own == 0 ? 1 : 0);
}

void CGame::FrameEventStart()
{
    if (m_SubStep != 0) {
        return;
    }
    m_SeqTimer += 1;
    if (m_VsTable[std::clamp(m_VsTableIndex, 0, 3)].w[1] != 255) {
        Request(GAMESEQ_GAME);
        m_SubStep = 1;
        ScreenFade_Start(1, 1, 8.0f);
    }
}

void CGame::EnterEventExit()
{
    PartySession_Leave();
    m_MyPlayerData.m_iEventQuizMode = 0;
    DebugLog("MissionResult %d", 3); // no mission of its own yet
    DebugLog("EventParam %d %d %d", m_EventValue, m_MyPlayerData.m_aEventWords[0], m_MyPlayerData.m_aEventWords[1]);
    ChrTexture_RequestRefresh();
}

void CGame::FrameEventExit()
{
    TaikaiContinue_SetMode(1);
    Request(GAMESEQ_EVENT);
}

void CGame::EnterEventResultExp()
{
    FreeEventBanks();
    m_EventResultValue = m_MyPlayerData.m_iEventValue;
    m_MyPlayerData.CalcEventResult();
    m_MyPlayerData.ApplyEventResult();
    CConfigMgr::CountEventMatching(); // the event's outcome by the games it reached (2-9)
    m_SeqTimer = 0;
}

void CGame::EnterEventResult()
{
    FreeEventBanks();
    EventResultV2_Create(this, m_EventResultValue);
    m_SeqTimer = 0;
}

void GameFlow_OpenOrChangeBarPart0(int32_t word0)
{
    const GeneralBarParam block{word0};
    App_Links().GeneralBar_SendCommand(0, App_Links().GeneralBar_GetPartState(0) != 0 ? 3 : 1, &block);
}

void GameFlow_CloseBarPart0()
{
    const GeneralBarParam block{};
    App_Links().GeneralBar_SendCommand(0, 2, &block);
}
