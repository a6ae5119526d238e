// gamedoubles.cpp -- the doubles sequences: the pair matching among the store's cabinets with its
// confirmation handshake (DOUBLESSTART), the training game while the pair joins a party of four
// (DOUBLESTRAINING, with the barrier over the party's humans), the pair's versus screen
// (DOUBLESVS) and the doubles result pages (DOUBLESRESULT)
#include <cstring>
#include <string>

#include "app/config/configmgr.h"
#include "app/errors/errlog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/seats.h"
#include "displays/ingame/traininghud.h"
#include "flow/gamemgr_flow.h"
#include "flow/internal/gameflow_internal.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "game/quizfinish.h"
#include "game/vslog.h"
#include "gameparam/gameparam.h"
#include "netcmd/netkinds.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/doubles/doubles.h"
#include "screens/gameover/gameresult.h"
#include "screens/notices/notices.h"
#include "screens/results/gamescreens.h"
#include "screens/results/versus.h"
#include "screens/titlematch/training.h"
#include "system/netmgr.h"

namespace {

constexpr int32_t kBarrierCode = 20110530;
constexpr int32_t kBarrierSent = 0x10000; // bit 16 of the mask: as many second words as humans
constexpr int32_t kVsBgm = 116;
constexpr float kBarrierResend = 60.0f;

// The pair handshake's records, and how long it waits for the partner's.
constexpr int32_t kCodeRefusal = 60600, kCodeMatchTime = 90700;
constexpr float kHandshakeTimeOut = 1800.0f;
constexpr int32_t kMsgConfirm = 44, kMsgDeclined = 45, kMsgLocal = 78, kMsgPartner = 86, kMsgRefusing = 103;
constexpr int32_t kMsgCancel = 104, kMsgCpuPartner = 83;
constexpr float kCancelSettle = 60.0f;
constexpr int32_t kMsgCommitting = 25, kMsgCommitFailed = 15, kMsgChooseAgain = 79, kMsgWaitPartner = 80;
// The choice made together.
constexpr int32_t kCodeCursor = 51900, kCodeChoice = 51901, kCodeChoiceReply = 51902, kCodeDecision = 51903;
constexpr int32_t kChoiceSendEvery = 10;
constexpr float kDecisionWait = 4.0f;

const ConfirmHandshake kPairConfirm = {kCodeRefusal,
                                       kCodeMatchTime,
                                       [] { return int32_t(DoublesMatching_GetMatchingTime()); },
                                       [] { DoublesMatching_HideConfirm(); },
                                       kHandshakeTimeOut,
                                       [](int32_t accepted) { DoublesMatching_SetResult(accepted); }};

// Steps of the DOUBLESSTART frame.
enum : int32_t {
    DS_INIT = -2,
    DS_SHOW = -1,
    DS_WAIT = 0,
    DS_DIALOG = 1,
    DS_ANSWER = 2,
    DS_NO_TIME = 40,
    DS_CANCEL = 50,
    DS_CANCELLED = 51,
    DS_LEAVE = 59,
    DS_CLOSE = HS_CLOSE,
    DS_START = 100,
    DS_END = 109,
    DS_DECLINED = 110,
    DS_WAS_DECLINED = 111,
    DS_RESTART = 112,
    DS_PARTNER_SHOWN = 399,
    DS_COMMIT_CHECK = 400,
    DS_COMMIT = 410,
    DS_COMMITTING = 420,
    DS_COMMITTED = 430,
    DS_COMMIT_FAILED = 440,
    DS_COMMIT_FAILED_SHOWN = 450,
    DS_FIRST_PAIR = 498,
    DS_FINISH = 499,
    DS_CHOICE = 200,
    DS_CHOOSING = 201,
    DS_SEND_CHOICE = 202,
    DS_SEND_REPLY = 203,
    DS_WAIT_REPLY = 204,
    DS_DECIDING = 205,
    DS_SEND_DECISION = 206,
    DS_WAIT_DECISION = 207,
    DS_CHOOSE_AGAIN = 208,
    DS_CHOSEN = 299,
    DS_LOCAL = 900,
    DS_LOCAL_PAUSE = 901,
};
constexpr float kLocalPause = 4.0f;

int32_t Bits(int32_t v)
{
    int32_t n = 0;
    for (; v != 0; v &= v - 1) {
        ++n;
    }
    return n;
}

// The pair words of a record whose pair order is fixed here: first or second of the pair, the
// second pair word cleared, the two players' user ids.
void SetPairOrder(CPlayerData& rec, bool first, int32_t firstUser, int32_t secondUser)
{
    rec.m_iPairPosition = first ? 0 : 1;
    rec.m_ServData.m_DoublesData.NameChg = 0;
    rec.m_aPairUserId[0] = firstUser;
    rec.m_aPairUserId[1] = secondUser;
}

// The names of a pair's two records, each its own first.
void SetPairNames(CPlayerData& a, CPlayerData& b)
{
    const std::string na(a.m_ICCardData.m_PlayerStatus.Name,
                         strnlen(a.m_ICCardData.m_PlayerStatus.Name, sizeof a.m_ICCardData.m_PlayerStatus.Name));
    const std::string nb(b.m_ICCardData.m_PlayerStatus.Name,
                         strnlen(b.m_ICCardData.m_PlayerStatus.Name, sizeof b.m_ICCardData.m_PlayerStatus.Name));
    a.SetPairName(na.c_str(), nb.c_str());
    b.SetPairName(nb.c_str(), na.c_str());
}

int32_t DoublesJoinTimeOut()
{
    int32_t sum = 0;
    for (int32_t i = 0; i < 6; ++i) {
        sum += GameParam_GetW_PairSearchTimeOut4P(i);
    }
    return sum;
}

// The pair's bookkeeping before its match: the pair class (the partner's relationship, 6 none),
// the kinds of the own and the rival pair (2 one CPU, 3 two, else the own exclusion mark), then
// the matching time since the training began (counted by the own pair's kind).
void CountPairBookkeeping(CGame& g)
{
    const CPlayerData& own = g.m_MyPlayerData;
    const auto cpu = [&g](int32_t pos) { return g.GetPlayerDataByPos(pos)->m_iPlayerType == PLAYERTYPE_CPU; };
    const CPlayerData& partner = *g.GetPlayerDataByPos(1);
    const int32_t mark = Game_RecordExcluded(own);
    CConfigMgr::SetDoublesPartnerKind(6);
    if (mark == 0 && (g.m_ICCardUser == 1 ? !cpu(1) : g.m_ICCardUser == 0 && Game_RecordValidWord(partner) != 0)) {
        CConfigMgr::SetDoublesPartnerKind(int32_t(own.m_ServData.m_DoublesData.Relation));
    }
    CConfigMgr::SetDoublesTeamA(cpu(1) ? 2 : mark);
    CConfigMgr::SetDoublesTeamB(cpu(2) && cpu(3) ? 3 : cpu(2) || cpu(3) ? 2 : mark);
    CConfigMgr::EndDoublesCpuTimer();
}

} // namespace

// The partner is the other member of the own pair ({0, 1} or {2, 3}).
bool CGame::PartnerIsCpu() const { return m_Seat[(OwnMemberNo() ^ 1) & 3].m_iPlayerType == PLAYERTYPE_CPU; }

std::string CGame::PartnerName() const
{
    const char* name = Game_GetRivalName();
    return name != nullptr ? std::string(name, strnlen(name, sizeof(PlayerStatus::Name))) : std::string();
}

// ---- DOUBLESSTART

void CGame::EnterDoublesStart()
{
    SoundMgr_StopBgm();
    SoundMgr_PlayBgm(98);
    DataBankMgr_ReqLoad("doubles_pair_class", 0, 0);
    m_MyPlayerData.ResetDoublesData();
    for (CPlayerData& seat : m_Seat) {
        seat.ResetDoublesData();
    }
    m_SeqWork1 = m_CancelRequested = m_ShopCpuId = m_MatchCpuNum = m_MatchFakeCpuNum = m_SubStep = m_SeqTimer = 0;
    m_SeqFrames = 0.0f;
    StartStoreJoin();
    DoublesMatching_Create(this);
    m_SubStep = DS_INIT;
    m_SeqWork2 = 0.0f;
}

// A partner found: the VS record, the partner on the screen and in seat 1, the confirmation next.
void CGame::DoublesPartnerFound(int32_t form)
{
    const int32_t own = OwnMemberNo();
    WriteVsRecord2P(own, own ^ 1);
    DoublesMatching_ShowPartner(form);
    GameMgr_ShowSeatCharacter(1, RivalRecord());
    if (PartnerIsCpu() && LocalEventCtrl_IsEventSet(1) == 0) {
        GameParam_DrawShopCpuQuizTypes(g_pGameParam, m_VsQuizKind, m_ShopCpuId);
    }
    m_SubStep = DS_ANSWER;
}

// A CPU partner: the screen closes, the pair plays on this cabinet alone.
void CGame::DoublesGoLocal()
{
    DoublesMatching_Close();
    OpenDialog(2, kMsgLocal);
    m_SubStep = DS_LOCAL;
}

void CGame::FrameDoublesStart()
{
    if (DoublesMatching_Exists() == 0) {
        return;
    }
    StepDialog();
    int32_t& flag = m_SeqTimer; // steps 2-92 keep the own refusal flag in the frame counter
    // A partner that turned into a CPU ends the handshake at once.
    if ((m_SubStep == HS_SEND_REFUSAL || m_SubStep == HS_RECV_REFUSAL || m_SubStep == HS_SEND_TIME ||
         m_SubStep == HS_RECV_TIME) &&
        PartnerIsCpu()) {
        if (m_SubStep == HS_SEND_REFUSAL) {
            DoublesMatching_HideConfirm();
        }
        flag = 0;
        m_SubStep = DS_START;
        return;
    }
    switch (m_SubStep) {
    case DS_INIT:
        m_SubStep = DS_SHOW;
        m_SeqTimer = 0;
        break;
    case DS_SHOW:
        if (++m_SeqTimer > 20) {
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Dodai_Up.adx", 2, 231, 512.0f, 0);
            m_SubStep = DS_WAIT;
        }
        break;
    case DS_WAIT: StepDoublesWait(); break;
    case DS_DIALOG:
        if (DialogAnswer() != -1 || m_pSysDialog == nullptr) {
            m_SubStep = DS_ANSWER;
        }
        break;
    case DS_ANSWER: {
        const int32_t answer = DoublesMatching_GetAnswer();
        if (answer == 1 || answer == 2) {
            if (PartnerIsCpu()) {
                m_SubStep = answer == 1 ? DS_START : DS_DECLINED;
                m_SeqFrames = answer == 1 ? 0.0f : 3.0f;
                m_SeqTimer = 0;
            } else {
                flag = answer == 1 ? 0 : 1;
                m_SubStep = HS_SEND_REFUSAL;
                m_NetWatch.Start(10, NetMgr_GetUseMode());
                OpenDialog(2, answer == 1 ? kMsgConfirm : kMsgRefusing, PartnerName().c_str());
            }
        }
        break;
    }
    case DS_NO_TIME: StepDoublesNoTime(); break;
    case DS_CANCEL: StepDoublesCancel(); break;
    case DS_CANCELLED: StepDoublesCancelled(); break;
    case DS_LEAVE:
        NetMgr_SetMode(1);
        PartySession_Leave();
        PartySession_ResetComm();
        PartySession_Reset();
        LocalJoin(0);
        m_SubStep = DS_LOCAL;
        break;
    case DS_CLOSE: StepDoublesClose(); break;
    case DS_START:
        if (++m_SeqTimer > 60) {
            CloseDialog();
            if (PartnerIsCpu()) {
                DoublesGoLocal();
                PartySession_Reset();
                LocalJoin(0);
            } else {
                OpenDialog(2, kMsgPartner, PartnerName().c_str());
                m_SubStep = DS_PARTNER_SHOWN;
            }
        }
        break;
    case DS_DECLINED:
    case DS_WAS_DECLINED:
        if (++m_SeqTimer > (m_SubStep == DS_DECLINED ? 30 : 210)) {
            m_SubStep = DS_RESTART;
        }
        break;
    case DS_RESTART:
        CloseDialog();
        m_SubStep = DS_WAIT;
        m_SeqTimer = 0;
        break;
    case DS_PARTNER_SHOWN:
        if (DialogAnswer() != -1) {
            m_SubStep = DS_COMMIT_CHECK;
        }
        break;
    case DS_FINISH:
        DoublesMatching_Finish();
        m_SubStep = DS_END;
        break;
    case DS_END:
        DoublesMatching_Delete();
        CloseDialog();
        Request(GAMESEQ_DOUBLESTRAINING);
        m_SubStep = DS_END + 1;
        break;
    case DS_LOCAL:
        if (DialogAnswer() != -1 || m_pSysDialog == nullptr) {
            m_SubStep = DS_LOCAL_PAUSE;
            m_SeqWork2 = 0.0f;
            if (PartnerIsCpu()) {
                PartySession_Reset();
                LocalJoin(1);
                m_SeqFrames = 0.0f;
            }
        }
        break;
    case DS_LOCAL_PAUSE:
        m_SeqWork2 += FrameTimer_GetFrameDelta();
        if (m_SeqWork2 >= kLocalPause) {
            Request(GAMESEQ_DOUBLESTRAINING);
            m_SubStep = DS_LOCAL_PAUSE + 1;
        }
        break;
    default:
        if (!StepDoublesPairCommit() && !StepDoublesChoice()) {
            StepConfirm(kPairConfirm);
        }
        break;
    }
}

// Waiting for a partner: the join again once its delay ran out, the player's stop, or the partner found.
void CGame::StepDoublesWait()
{
    if (m_SeqFrames > 0.0f) {
        m_SeqFrames -= FrameTimer_GetFrameDelta();
        if (m_SeqFrames <= 0.0f) {
            m_SeqFrames = 0.0f;
            NetMgr_SetMode(1);
            PartySession_ResetComm();
            BuildJoinConditions(2);
        }
        return;
    }
    if (DoublesMatching_HasMatchingTime() != 0 && DoublesMatching_GetMode() == 0) {
        // The player asked to stop looking for a partner.
        m_SubStep = DS_CANCEL;
        OpenDialog(1, kMsgCancel);
        m_CancelRequested = 1;
        NetMgr_RequestFlag16(NETREQ_PARTYSESSION_CANCEL, m_JoinWork);
        DebugLog("Cancel Request");
    } else if (JoinPoll() == 1) {
        DebugLog("Store Fight Matching Success ");
        if (DoublesMatching_HasMatchingTime() == 0) {
            m_SubStep = DS_NO_TIME;
        } else if (DoublesMatching_GetMode() == 1 && PartnerIsCpu()) {
            m_SeqFrames = 30.0f; // still looking for a human partner: join again shortly
        } else {
            DoublesPartnerFound(0);
        }
    }
}

// The matching time ran out: a human partner found late still plays, else the pair plays with a CPU partner.
void CGame::StepDoublesNoTime()
{
    int32_t& flag = m_SeqTimer;
    if (m_SeqFrames <= 0.0f && JoinPoll() == 1) {
        if (!PartnerIsCpu()) {
            DebugLog("Store Fight Matching Success 9");
            CloseDialog();
            DoublesPartnerFound(0);
        } else {
            const int32_t own = OwnMemberNo();
            WriteVsRecord2P(own, own ^ 1);
            flag = 0;
            m_SeqWork2 = 0.0f;
            m_SeqFrames = 3.0f;
            m_CancelRequested = 0;
            DoublesGoLocal();
            NetMgr_SetMode(1);
            PartySession_ResetComm();
            PartySession_Reset();
            LocalJoin(0);
        }
    }
}

// The stop answered: looking on, or the pair plays with a CPU partner.
void CGame::StepDoublesCancelled()
{
    int32_t& flag = m_SeqTimer;
    if (m_pSysDialog != nullptr && DialogAnswer() == -1 && DoublesMatching_HasMatchingTime() != 0) {
        return;
    }
    if (DialogAnswer() == 1 && DoublesMatching_HasMatchingTime() != 0) {
        CloseDialog();
        DoublesMatching_Resume();
        m_SeqFrames = 30.0f;
        m_CancelRequested = 0;
        flag = 0;
        m_SubStep = DS_WAIT;
    } else {
        CConfigMgr::CountCpuMatchA(); // the pair plays with a CPU partner
        DoublesMatching_Close();
        OpenDialog(2, kMsgCpuPartner);
        m_SubStep = DS_LEAVE;
    }
}

// The handshake closed: the start, or the refusal's wait (the own one, the partner's or both timed out).
void CGame::StepDoublesClose()
{
    int32_t& flag = m_SeqTimer;
    CloseDialog();
    if (flag == 0) {
        m_SubStep = DS_START;
    } else {
        PartySession_Leave();
        DoublesMatching_Resume();
        ChrMgr_ResetMotion(1);
        if (flag == HS_TIMED_OUT) {
            // Both timed out against each other: the larger member waits the shorter time.
            m_SubStep = m_RivalSeat >= 0 && m_RivalSeat < OwnMemberNo() ? DS_DECLINED : DS_WAS_DECLINED;
        } else if ((flag & 1) != 0) {
            m_SubStep = DS_DECLINED;
        } else {
            m_SubStep = DS_WAS_DECLINED;
            OpenDialog(2, kMsgDeclined, PartnerName().c_str());
        }
    }
    m_SeqTimer = 0;
}

// Steps 200-299: the pair's choice, made together. In 201-203 m_SeqTimer counts the frames to the
// next send; in 205-207 it holds the partner's decision, m_SeqWork1 the frames to the next send
// and m_SeqWork2 the wait for the partner.
bool CGame::StepDoublesChoice()
{
    if (m_SubStep < DS_CHOICE || m_SubStep > DS_CHOSEN) {
        return false;
    }
    const int32_t own = OwnMemberNo();
    const bool cpu = PartnerIsCpu();
    // The partner's records of this frame: a cursor is shown at once, the rest is kept for the step.
    int32_t choice = -1, reply = -1, decision = 0;
    int32_t r[3];
    while (PartySession_GetTMSequence(r) != 0) {
        if (r[1] == own) {
            continue;
        }
        switch (r[0]) {
        case kCodeCursor: DoublesMatching_SetPartnerCursor(r[2]); break;
        case kCodeChoice: choice = r[2]; break;
        case kCodeChoiceReply: reply = r[2]; break;
        case kCodeDecision: decision = r[2] == 1 ? 1 : 2; break;
        default: break;
        }
    }
    const bool sendNow = m_SubStep >= DS_CHOOSING && m_SubStep <= DS_SEND_REPLY && ++m_SeqTimer >= kChoiceSendEvery;
    if (sendNow) {
        m_SeqTimer = 0;
    }
    const auto take = [&](int32_t c, int32_t next) {
        DoublesMatching_ApplyPartnerChoice(c);
        m_SubStep = next;
        m_SeqTimer = 0;
        m_SeqWork1 = 0;
    };
    switch (m_SubStep) {
    case DS_CHOICE:
        m_SeqTimer = 0;
        m_SubStep = DS_CHOOSING;
        break;
    case DS_CHOOSING: {
        int32_t cursor = 0;
        if (choice >= 0) {
            take(choice, DS_SEND_REPLY);
        } else if (DoublesMatching_IsChoiceMade() != 0) {
            m_SubStep = DS_SEND_CHOICE;
        } else if (sendNow && DoublesMatching_GetCursor(&cursor) != 0) {
            GameFlow_SendSequence(kCodeCursor, own, cursor);
        }
        break;
    }
    case DS_SEND_CHOICE:
        // The partner's choice may come while the own one waits for its send: a lower member's is
        // the pair's, as it is once the own one is out (a record left here would be lost, and both
        // cabinets would wait for each other's reply).
        if (choice >= 0 && m_RivalSeat >= 0 && m_RivalSeat < own) {
            take(choice, DS_SEND_REPLY);
        } else if (sendNow && GameFlow_SendSequence(kCodeChoice, own, DoublesMatching_GetChoice()) != 0) {
            m_SubStep = DS_WAIT_REPLY;
        }
        break;
    case DS_SEND_REPLY:
        if (sendNow && GameFlow_SendSequence(kCodeChoiceReply, own, DoublesMatching_GetChoice()) != 0) {
            m_SubStep = DS_DECIDING;
            m_SeqTimer = m_SeqWork1 = 0;
        }
        break;
    case DS_WAIT_REPLY:
        if (cpu) {
            DoublesMatching_Decide();
            PartySession_ResetComm();
            m_SubStep = DS_CHOSEN;
        } else if (reply >= 0) {
            take(reply, DS_DECIDING);
            m_SeqTimer = decision; // the partner's decision may have come in the same frame
        } else if (choice >= 0 && m_RivalSeat >= 0 && m_RivalSeat < own) {
            take(choice, DS_SEND_REPLY);
        }
        break;
    case DS_DECIDING:
    case DS_SEND_DECISION:
    case DS_WAIT_DECISION: {
        int32_t& partner = m_SeqTimer;
        if (decision != 0) {
            partner = decision;
        }
        if (m_SubStep == DS_DECIDING) {
            const int32_t mine = DoublesMatching_GetCheckAnswer();
            if (mine == 1 || mine == 2) {
                m_SubStep = DS_SEND_DECISION;
                m_SeqWork1 = 0;
            }
        } else if (m_SubStep == DS_SEND_DECISION) {
            if (++m_SeqWork1 >= kChoiceSendEvery) {
                m_SeqWork1 = 0;
                if (GameFlow_SendSequence(kCodeDecision, own, DoublesMatching_GetCheckAnswer()) != 0) {
                    m_SubStep = DS_WAIT_DECISION;
                    m_SeqWork2 = 0.0f;
                }
            }
        } else if (partner != 0) {
            CloseDialog();
            const int32_t mine = DoublesMatching_GetCheckAnswer();
            if (mine == 1 && partner == 1) {
                DoublesMatching_Decide();
                m_SubStep = DS_CHOSEN;
            } else if (mine != 1) {
                DoublesMatching_RestartChoice();
                m_SubStep = DS_CHOICE;
            } else {
                OpenDialog(2, kMsgChooseAgain);
                m_SubStep = DS_CHOOSE_AGAIN;
            }
        } else if (!cpu && m_SeqWork2 < kDecisionWait) {
            m_SeqWork2 += FrameTimer_GetFrameDelta();
            if (m_SeqWork2 >= kDecisionWait) {
                OpenDialog(2, kMsgWaitPartner);
            }
        }
        break;
    }
    case DS_CHOOSE_AGAIN:
        if (DialogAnswer() != -1) {
            DoublesMatching_RestartChoice();
            m_SubStep = DS_CHOICE;
        }
        break;
    case DS_CHOSEN:
        if (DoublesMatching_IsEnd() != 0) {
            m_SubStep = DS_END;
        }
        break;
    default: break;
    }
    return true;
}

// Step 50: the cancel of the pair join settles; a partner found meanwhile is still taken.
void CGame::StepDoublesCancel()
{
    if (NetMgr_GetNetStatus() == 0) {
        m_CancelRequested = 2;
        m_SeqWork2 = 0.0f;
    } else if (m_CancelRequested == 1 && (m_JoinWork[0] == 0 || m_JoinWork[0] == 1)) {
        if (m_JoinWork[0] == 1) {
            DebugLog("Cancel Success");
        }
        m_CancelRequested = 2;
        m_SeqWork2 = kCancelSettle;
    }
    if (m_CancelRequested == 2) {
        if (m_SeqWork2 <= 0.0f) {
            m_CancelRequested = 0;
            m_SeqWork2 = 0.0f;
            m_SubStep = DS_CANCELLED;
            return;
        }
        m_SeqWork2 -= FrameTimer_GetFrameDelta();
    }
    if (m_SeqFrames > 0.0f || JoinPoll() != 1) {
        return;
    }
    if (!PartnerIsCpu()) {
        DebugLog("Store Fight Matching Success 2");
        CloseDialog();
        DoublesPartnerFound(1);
    } else {
        m_SeqTimer = 0;
        m_SeqFrames = 3.0f;
        m_CancelRequested = 0;
        m_SeqWork2 = 0.0f;
        m_SubStep = DS_CANCELLED;
    }
}

bool CGame::StepDoublesPairCommit()
{
    CPlayerData* mate = RivalRecord();
    switch (m_SubStep) {
    case DS_COMMIT_CHECK:
        m_SubStep = m_ICCardUser != 0 && m_MyPlayerData.m_iUserId != 0 && mate != nullptr && mate->m_iUserId != 0
                        ? DS_COMMIT
                        : DS_FINISH;
        return true;
    case DS_COMMIT:
        OpenDialog(1, kMsgCommitting);
        m_PairUpdate.Init(&m_MyPlayerData, mate);
        m_PairCommit.Init(&m_MyPlayerData, mate);
        m_SubStep = DS_COMMITTING;
        return true;
    case DS_COMMITTING:
        if (!GameFlow_TransactionDone(m_PairUpdate)) {
            m_PairUpdate.Update();
        }
        if (!GameFlow_TransactionDone(m_PairCommit)) {
            m_PairCommit.Update();
        }
        if (GameFlow_TransactionDone(m_PairUpdate) && GameFlow_TransactionDone(m_PairCommit)) {
            StartDialogClose();
            m_SubStep =
                m_PairUpdate.GetResult() == 1 && m_PairCommit.GetResult() == 1 ? DS_COMMITTED : DS_COMMIT_FAILED;
        }
        return true;
    case DS_COMMITTED: m_SubStep = m_MyPlayerData.HasPairHistory() != 0 ? DS_FINISH : DS_FIRST_PAIR; return true;
    case DS_COMMIT_FAILED:
        OpenDialog(2, kMsgCommitFailed);
        m_SubStep = DS_COMMIT_FAILED_SHOWN;
        return true;
    case DS_COMMIT_FAILED_SHOWN:
        if (DialogAnswer() != -1) {
            m_SubStep = DS_FINISH;
        }
        return true;
    case DS_FIRST_PAIR:
        m_MyPlayerData.CountPairHistory();
        DoublesMatching_StartPairClass();
        m_SubStep = DS_CHOICE;
        return true;
    default: return false;
    }
}

// ---- DOUBLESTRAINING

void CGame::EnterDoublesTraining()
{
    const int32_t own = OwnMemberNo();
    if (m_RivalSeat < 0 || m_RivalSeat > 3 || m_Seat[m_RivalSeat].m_iPlayerType != PLAYERTYPE_HUMAN) {
        WriteVsRecord2P(own, own ^ 1);
        DoublesMatching_Delete();
        CalcGameLeague();
        Game_SetupCpuSeats();
    }
    const int32_t partner = m_RivalSeat >= 0 && m_RivalSeat <= 3 ? m_RivalSeat : (own ^ 1) & 3;
    CPlayerData& mate = m_Seat[partner];
    const bool cpu = mate.m_iPlayerType == PLAYERTYPE_CPU;
    if (cpu) {
        m_PairFixed = 1;
    }
    m_MyPlayerData.m_bPairByte = mate.m_bPairByte = cpu ? 1 : 0;
    const int32_t ownUser = m_MyPlayerData.m_iUserId, mateUser = mate.m_iUserId;
    if (ownUser == 0 || mateUser == 0) {
        // Member 1 or 3 (odd) never leads; a CPU partner never does.
        const bool ownFirst = (own & 1) != 0 || cpu;
        const int32_t firstUser = ownFirst ? ownUser : mateUser, secondUser = ownFirst ? mateUser : ownUser;
        SetPairOrder(m_MyPlayerData, ownFirst, firstUser, secondUser);
        SetPairOrder(mate, !ownFirst, firstUser, secondUser);
    }
    SetPairNames(m_MyPlayerData, mate);
    m_FourFirstFlag = 0;
    GameMgr_ClearTables();
    GameMgr2_ClearTables();
    ApplyVsRecord();
    QuizFinishTask_Create(this);
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
    ChrMgr_SetCustomData(0, &m_MyPlayerData.m_ICCardData.m_ICChrData);
    ChrMgr_SetCharacter(0);
    GameFlow_OpenOrChangeBarPart0(0);
    App_Links().ChrTrunkMgr_End();
    m_MatchWaitTime = 15;
    m_SubStep = m_SeqWork1 = m_SeqTimer = 0;
    m_SeqFrames = 0.0f;
    Training_Create(this, m_PairFixed ? TRAINING_PAIR_FIXED : TRAINING_PAIR);
    Training_RequestEnd();
    ChrTrunkMgr_Delete();
    m_NetWatch.Stop();
    CConfigMgr::StartDoublesCpuTimer(); // the matching time, closed before the match
}

// The party of four on this cabinet alone, the pair still plays (against CPUs).
void CGame::DoublesLocalFallback()
{
    m_MatchFakeCpuNum = 0;
    PartySession_StartLocal(4);
    m_MatchState = 0;
    Training_StartTimer();
    m_SubStep = 4;
}

void CGame::SendBarrier()
{
    const int32_t own = 1 << (OwnMemberNo() & 3);
    GameFlow_SendSequence(kBarrierCode, (m_SeqTimer & kBarrierSent) != 0 ? own : 0, own);
}

void CGame::FrameDoublesTraining()
{
    const float dt = FrameTimer_GetFrameDelta();
    switch (m_SubStep) {
    case 0:
        m_SeqFrames += dt;
        if (m_SeqFrames > 60.0f) {
            NetMgr_SetMode(2);
            PartySession_RequestBindId(
                m_RivalSeat >= 0 && m_Seat[m_RivalSeat & 3].m_iPlayerType == PLAYERTYPE_HUMAN ? 0 : 1, &m_MyPlayerData);
            m_SubStep = 1;
            m_NetWatch.Start(20 + DoublesJoinTimeOut(), NetMgr_GetUseMode());
        }
        break;
    case 1:
        if (NetMgr_GetServerType() != 2) {
            m_NetWatch.Stop();
            DoublesLocalFallback();
        } else if (PartySession_GetState() == PTSSN_BOUND) {
            m_NetWatch.Stop();
            m_SubStep = 2;
        } else if (PartySession_GetState() == PTSSN_BIND_REFUSED) {
            m_NetWatch.Stop();
            DoublesLocalFallback();
        }
        break;
    case 2:
        m_SeqFrames += dt;
        if (m_SeqFrames > float(m_MatchWaitTime * 60)) {
            BuildJoinConditions(3);
            PartySession_SetReady(0);
            m_SubStep = 3;
        }
        break;
    case 3:
        if (JoinPoll() == 5) {
            Training_StartTimer();
            m_SubStep = 4;
        }
        break;
    case 4:
        if (Training_IsReady()) {
            PartySession_SetRejoinPermit();
            if (m_PairFixed != 0 && m_CustomCommitState == 0) {
                m_CustomCommitState = 1;
            }
            m_SubStep = 5;
            m_NetWatch.Start(60, NetMgr_GetUseMode());
        }
        break;
    case 5: {
        // The bound party of two pairs is joined here (its profiles follow the barrier's ready
        // word); a local party of four has gone on to matched.
        const int32_t poll = JoinPoll();
        if (poll == 1 || poll == 2) {
            m_SubStep = 6;
            m_SeqTimer = 0; // the barrier's mask word
            m_SeqFrames = 0.0f;
            SendBarrier();
        }
        break;
    }
    case 6: StepBarrier(dt); break;
    case 7:
        if (JoinPoll() == 1 && Training_IsEnd()) {
            Training_Delete();
            m_SubStep = 8;
            m_SeqFrames = 0.0f;
        }
        break;
    case 8:
        m_SeqFrames += dt;
        if (m_SeqFrames > 10.0f) {
            Request(GAMESEQ_DOUBLESVS);
            m_SubStep = 9;
        }
        break;
    case 10:
        if (DialogAnswer() != -1) {
            Request(GAMESEQ_DOUBLESVS);
            m_SubStep = 11;
        }
        break;
    default: break;
    }
    if (m_NetWatch.CheckTimeOut(NETDOWN_TRAINING) == 0) {
        return;
    }
    if (m_SubStep >= 0 && m_SubStep <= 3) {
        DoublesLocalFallback();
    } else if (m_SubStep >= 5 && m_SubStep <= 7) {
        PartySession_Reset();
        m_MatchFakeCpuNum = 0;
        PartySession_StartLocal(4);
        m_MatchState = 0;
        CloseDialog();
        OpenDialog(2, 13);
        m_SubStep = 10;
    }
}

// The barrier over the party's humans: bits 0-3 of the mask are the members that have seen as many
// second words as humans, bits 8-11 the members heard from, bit 16 set once those are all there.
void CGame::StepBarrier(float dt)
{
    m_SeqFrames += dt;
    if (m_SeqFrames >= kBarrierResend) {
        m_SeqFrames = 0.0f;
        SendBarrier();
    }
    int32_t r[3];
    while (PartySession_GetTMSequence(r) != 0) {
        if (r[0] == kBarrierCode) {
            m_SeqTimer |= (r[1] & 0xF) | (r[2] & 0xF) << 8;
        }
    }
    const int32_t humans = PartySession_GetHumanMemberNum();
    if (Bits(m_SeqTimer >> 8 & 0xF) >= humans) {
        m_SeqTimer |= kBarrierSent;
        if (Bits(m_SeqTimer & 0xF) >= humans) {
            PartySession_SetReady(1);
            m_SubStep = 7;
            m_SeqFrames = 0.0f;
        }
    }
}

// ---- DOUBLESVS

// The pair update of the pair matching stored the pair id in both partners' records, the partner's
// in the seat the pair matching gave it; the four-player party may seat the pair elsewhere, and the
// profiles the cabinets exchange carry no pair id. At the versus the partner's record holds the own
// pair id when both records name the same two players as their pair (the own one of them), and no
// other player of the match holds one: an id left in a seat the pair matching used is no opponent's.
void CGame::KeepPairIdWithThePartner()
{
    const CPlayerData& own = m_MyPlayerData;
    for (int32_t t = 1; t < 4; ++t) {
        CPlayerData* p = GetPlayerDataByPos(t);
        if (p == nullptr) {
            continue;
        }
        const uint32_t user = p->m_ICCardData.m_PlayerStatus.UserId;
        const bool partner = t == 1 && own.m_iPairId != 0 && own.m_bPairByte == 0 && p->m_bPairByte == 0 && user != 0 &&
                             (int32_t(user) == own.m_aPairUserId[0] || int32_t(user) == own.m_aPairUserId[1]) &&
                             p->m_aPairUserId[0] == own.m_aPairUserId[0] && p->m_aPairUserId[1] == own.m_aPairUserId[1];
        p->m_iPairId = partner ? own.m_iPairId : 0;
    }
}

void CGame::EnterDoublesVs()
{
    ErrLog_Printf("Init DOUBLESVS");
    CopyOwnIntoSeat();
    KeepPairIdWithThePartner();
    for (int32_t t = 0; t < 4; ++t) {
        CPlayerData* p = GetPlayerDataByPos(t);
        CPlayerData* mate = GetPlayerDataByPos(t ^ 1);
        if (p == nullptr || mate == nullptr || (p->m_iUserId != 0 && mate->m_iUserId != 0)) {
            continue;
        }
        const int32_t m = Game_PosToMemberNo(t), n = Game_PosToMemberNo(t ^ 1);
        const bool cpu = p->m_iPlayerType == PLAYERTYPE_CPU, mateCpu = mate->m_iPlayerType == PLAYERTYPE_CPU;
        const bool first = m < n || (!cpu && mateCpu);
        SetPairOrder(*p, first, first ? p->m_iUserId : mate->m_iUserId, first ? mate->m_iUserId : p->m_iUserId);
    }
    for (int32_t t = 0; t < 4; t += 2) {
        CPlayerData* a = GetPlayerDataByPos(t);
        CPlayerData* b = GetPlayerDataByPos(t + 1);
        if (a != nullptr && b != nullptr) {
            SetPairNames(*a, *b);
        }
    }
    ScreenFade_Start(4, 0, 8.0f);
    GameFlow_CloseBarPart0();
    m_SeqTimer = 0;
    Costume_PrepareSeats();
    SetSeatCharacters();
    MLog4PProfile();
    g_VsLogHolder.Reset();
    VsLog4P_Begin();
    DataBankMgr_ReqLoad("v2_tablestar", 0, 0);
    DoublesVs_Create(this);
    m_SubStep = 0;
    SoundMgr_StopBgm();
    SoundMgr_PlayBgm(kVsBgm);
    CountPairBookkeeping(*this);
}

void CGame::FrameDoublesVs()
{
    if (m_SubStep == 0 && DoublesVs_IsDone()) {
        m_SubStep = 1;
        DoublesVs_Delete();
        Request(GAMESEQ_FOURGAME);
    }
}

// ---- DOUBLESRESULT

void CGame::EnterDoublesResult()
{
    PartySession_ResetComm();
    g_VsLogHolder.Write4P();
    App_Links().ScrDspMgr_Clear();
    DataBankMgr_Flush();
    GameFlow_OpenOrChangeBarPart0(0);
    CV2GameResult_Create(this, 1);
    m_SubStep = 0;
}

void CGame::FrameDoublesResult()
{
    // The result top asks for the next sequence itself (COMMITSERV then GAMEOVER2 with a card);
    // once it is gone there is nothing more to do here.
    if (m_SubStep != 0 || CV2GameResult_IsGone() == 0) {
        return;
    }
    m_SubStep = 1;
}
