// eventdsp.cpp -- the event tower display: its data, requests, the two state machines (area
// overview; floor column before and after a match), the floor column's layout and scroll, the
// windows and popups, touch, sounds and texts
// Index: [data] [requests] [overview states] [column states] [layout] [scroll] [windows] [frame] [draw]
#include "screens/events/eventdsp.h"
#include "screens/screentask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/ingame/guide.h"
#include "game/events/eventdata.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizsound.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/events/eventstage.h"
#include "screens/events/internal/stagesprites.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"

using evstage::Bake;
using evstage::Digits;
using evstage::Hide;
using evstage::Rest;
using evstage::Se;
using evstage::Show;
using evstage::Voice;

namespace {

constexpr char kBank[] = "event_tower";
constexpr char kSheetT[] = "Wzv2_Event_Tower";
constexpr char kSheetF[] = "Wzv2_Event_Floor2";
constexpr int32_t kMusicPort = 13, kFollowMusic = 116;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;
constexpr int32_t kSkipPriority = 2000;

constexpr char kSlideIn[] = "se/slide_in.adx";
constexpr int32_t kSlideInCol = 498;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
void OpenSkip() { SkipBar_Open(kSkipPriority, kSkipX, kSkipY); }
void CloseSkip() { SkipBar_Close(0); }
CEventData* Event() { return Game_GetEventData(); }

const int32_t kZeroRecord[3] = {0, 0, 0};

} // namespace

// ---- [data]

int32_t CEventDsp::AreaOf(int32_t f) { return f < 20 ? 0 : f < 60 ? 1 : f < 100 ? 2 : f < 200 ? 3 : 4; }

CEventDsp::CEventDsp()
{
    TouchArea_Init(&m_Touch);
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_ReqLoad("titleplate_b", 0, 0);
    DataBankMgr_ReqLoad("titleplate_c", 0, 0);
    SetData();
    SkipBar_Reset();
    TouchArea_SetGroup(&m_Touch, "taikai/areafirst");
}

CEventDsp::~CEventDsp()
{
    if (m_pRewardPlate != nullptr) {
        m_pRewardPlate->Release();
        delete m_pRewardPlate;
        m_pRewardPlate = nullptr;
    }
    m_PlateA.Release();
    m_PlateB.Release();
    TouchArea_Destroy(&m_Touch);
    DataBankMgr_ReqFree(kBank, 0);
    DataBankMgr_ReqFree("titleplate_b", 0);
    DataBankMgr_ReqFree("titleplate_c", 0);
}

void CEventDsp::SetData()
{
    const CPlayerData* me = Game_GetMyPlayerData();
    if (me != nullptr) {
        const CICCardChrData& chr = me->m_ICCardData.m_ICChrData;
        const int32_t b12 = reinterpret_cast<const uint8_t*>(&chr)[12];
        const int32_t b17 = reinterpret_cast<const uint8_t*>(&chr)[17];
        const int32_t n = CICCardChrData::GetCharaNo(&chr);
        m_iCharaIcon = n + (b12 > 0 ? b12 * 10 - 10 : 0);
        m_iCharaIcon2 = b17 == 0 ? 0 : n == 3 ? 270 : n < 3 ? b17 + 30 * n - 1 : b17 + 30 * n - 31;
        m_iRewardScale = me->m_ICCardData.m_PlayerStatus.RankV3;
    } else {
        m_iCharaIcon = 6;
        m_iRewardScale = 40;
    }
    CEventData* e = Event();
    if (e == nullptr) {
        m_iBestFloor = 101;
        m_iFloor = 102;
        m_iArea = AreaOf(102);
        m_iFloorType = 3;
        m_iRank = 3;
        m_iMoved = 5;
        m_iPassed = 12345;
        m_iCheckDistance = 10;
        m_iReward = 100;
        m_iResultKind = 2;
        m_iTitleId = 2;
        m_iShowAreaFirst = 1;
        return;
    }
    const EventVsRecord* cur = e->GetCurrentVs();
    if (cur != nullptr) {
        FillRecord(1);
        m_iRank = Clamp(e->GetRank(), 0, 99999);
        m_iMoved = m_iPassed = m_iOvertaken = 0;
        m_fScrollLength = float(GetScrollFrames(0));
    }
    m_iTitleId = e->m_pEvent != nullptr ? e->m_pEvent->GetAreaTitleId(m_iArea) : 0;
    DebugLog("[CEventDsp] m_iTitleId %d ", m_iTitleId);
    const EventVsRecord* prev = e->GetPreviousVs();
    DebugLog("[CEventDsp] t_pEfpdOld %d ", prev != nullptr ? 1 : 0);
    m_iShowAreaFirst = (prev == nullptr || e->IsAreaChg()) && m_iTitleId != 0 ? 1 : 0;
    const int32_t info = e->IsTicketInfo();
    DebugLog("[CEventDsp] IsTicketInfo %d ", info);
    m_iTicketInfo = info ? 1 : 0;
}

// From the current VS record (cur 1) or the previous one (cur 0): best floor, floor, area, the
// floor kind and the special value of the current record.
void CEventDsp::FillRecord(int32_t cur)
{
    CEventData* e = Event();
    const EventVsRecord* now = e->GetCurrentVs();
    const EventVsRecord* from = cur ? now : e->GetPreviousVs();
    const int32_t rawBest = from->startBestFloor, rawFloor = from->startFloor;
    if (rawBest < 0 || rawBest > 998 || rawFloor < 0 || rawFloor > 998) {
        DebugLog("[CEventDsp] floor %d best %d out of range", rawFloor, rawBest);
    }
    m_iBestFloor = Clamp(rawBest, 0, 998);
    m_iFloor = Clamp(rawFloor, 0, 998);
    m_iArea = AreaOf(m_iFloor);
    m_iAreaStep = 0;
    m_iFloorType = Clamp(now->startKind, 0, 4);
    if (m_iFloorType == 3 && now->startFloor < now->startBestFloor) {
        m_iFloorType = 0;
    }
    m_iSpecial = Clamp(now->specialValue, 0, 17);
    m_iCheckFloor = m_iFloor;
}

int32_t CEventDsp::GetScrollFrames(int32_t moved) const
{
    if (m_iResultKind == 2) {
        return 300;
    }
    if (m_iResultKind == 1) {
        return 140;
    }
    const int32_t m = std::abs(moved);
    return m < 2 ? 60 : m < 4 ? 85 : m < 7 ? 140 : m < 11 ? 210 : 300;
}

void CEventDsp::SetFloorData(int32_t afterMatch)
{
    CEventData* e = Event();
    if (e == nullptr || e->GetCurrentVs() == nullptr) {
        return;
    }
    const EventVsRecord* cur = e->GetCurrentVs();
    const EventVsRecord* prev = e->GetPreviousVs();
    int32_t gold = 0, power = 0;
    if (afterMatch) {
        if (prev == nullptr) {
            return;
        }
        FillRecord(0);
        m_iRank = Clamp(e->GetRank(), 0, 99999);
        m_iMoved = Clamp(cur->startFloor - prev->startFloor, -20, 20);
        int64_t passed = 0;
        for (int32_t f = prev->startFloor; f < cur->startFloor; ++f) {
            passed += e->GetFloorPeople(f);
        }
        m_iPassed = int32_t(std::clamp<int64_t>(passed, 0, 99999));
        m_iOvertaken = 0;
        m_fScrollLength = float(GetScrollFrames(m_iMoved));
        DebugLog("[CEventDsp] IsAreaChg %d ", e->IsAreaChg());
        if (e->GetReachedCheckPoint(nullptr, nullptr)) {
            m_iResultKind = e->IsAreaChg() ? 2 : 1;
            e->GetNextCheckPoint(&m_iCheckDistance, &gold, &power, &m_iRewardTitle, &m_iPrizeKind, &m_iPrizeId, -1);
        } else {
            e->GetNextCheckPoint(&m_iCheckDistance, &gold, &power, &m_iRewardTitle, &m_iPrizeKind, &m_iPrizeId, 0);
            m_iCheckDistance += m_iMoved;
        }
    } else {
        FillRecord(1);
        m_iRank = Clamp(e->GetRank(), 0, 99999);
        m_iMoved = m_iPassed = m_iOvertaken = 0;
        m_fScrollLength = float(GetScrollFrames(0));
        e->GetNextCheckPoint(&m_iCheckDistance, &gold, &power, &m_iRewardTitle, &m_iPrizeKind, &m_iPrizeId, 0);
    }
    m_iReward = m_iRewardScale < 40 ? gold : power;
    for (int32_t i = 0; i < SLOTS; ++i) {
        m_Bases[i].SetPriority(m_iFloor + i - 25 == m_iBestFloor ? 1996 : 1998);
        m_People[i].SetPriority(m_Bases[i].GetPriority() - 2);
    }
}

int32_t CEventDsp::GetRewardSize(int32_t a) const
{
    if (m_iRewardScale < 40) {
        return a <= 100 ? 0 : a <= 200 ? 1 : a <= 300 ? 2 : a <= 400 ? 3 : a <= 500 ? 4 : 5;
    }
    return a <= 1 ? 0 : a <= 5 ? a - 1 : 5;
}

int32_t CEventDsp::GetPeopleIconFrame(int32_t n)
{
    return n < 10 ? n : n < 100 ? n / 10 + 9 : n >= 500 ? 26 : n / 50 + 17;
}

int32_t CEventDsp::RewardOf(const int32_t* record) const { return m_iRewardScale < 40 ? record[1] : record[2]; }

// ---- [requests]

void CEventDsp::GoRequested(int32_t state)
{
    m_Phase.Go(state); // set by the request: the work of the state it ends, of either mode's rows, is not done
    m_Phase.Elapsed(0.0f);
}

void CEventDsp::HandleRequest()
{
    if (m_iMode == 1 && m_iCommand == 1) {
        m_iDone = 0;
        Show(&m_Tower, 4, float(m_iFloor + 1));
        m_iCommand = 0;
        m_iActive = 1;
        GoRequested(EVTOWER_SHOWN);
    } else if (m_iMode == 1 && m_iCommand == 2) {
        Hide(&m_Tower);
        Hide(&m_AreaChange);
        Hide(&m_FloorWin);
        m_iCommand = 0;
        m_iActive = 0;
        GoRequested(EVTOWER_CLOSED);
    } else if ((m_iMode == 2 || m_iMode == 3) && m_iCommand == 1) {
        m_iDone = 0;
        SetFloorData(m_iMode == 3 ? 1 : 0);
        SetupTower();
        if (m_iMode == 3) {
            Show(&m_FloorNumber, 5, float(m_iFloor + 1));
        }
        GoRequested(m_iMode == 3 ? EVCOLUMN_RESULT : EVCOLUMN_SHOWN);
    } else if ((m_iMode == 2 || m_iMode == 3) && m_iCommand == 2) {
        CloseColumn();
        m_iCommand = 0;
        m_iActive = 0;
        GoRequested(EVCOLUMN_CLOSED);
    } else if ((m_iMode == 2 || m_iMode == 3) && m_iCommand == 3 && m_Phase.Phase() != EVCOLUMN_AREA_WINDOW) {
        GoRequested(EVCOLUMN_AREA_WINDOW);
    }
}

void CEventDsp::CloseColumn()
{
    for (int32_t i = 0; i < SLOTS; ++i) {
        Hide(&m_Bases[i]);
        Hide(&m_People[i]);
        Hide(&m_Icons[i]);
    }
    for (CSprite* s : {&m_Cover, &m_Above, &m_Below, &m_AreaLabel, &m_MyPos, &m_CheckWin}) {
        Hide(s);
    }
    Hide(&m_Overtaken);
    m_Overtaken.SetClip(4);
    if (m_iMode == 3) {
        Hide(&m_FloorNumber);
    }
}

// ---- [the states' rows]
//
// The display is no task: its owner's update runs its rows on the phase runner while it is active,
// its touches after the step (then a skip's state counts the frame). A row whose state after is
// itself waits for its step (a branch, or its frames and something else); a row of 0 frames waits for
// its step alone. Go (a touch, a step's branch) and a request enter a state without a leave.

// ---- [overview states] (mode 1)

const ScreenPhase<CEventDsp> CEventDsp::kOverviewSteps[15] = {
    {EVTOWER_OPEN, "Open", kNextFrame, EVTOWER_SHOWN, nullptr},
    {EVTOWER_SHOWN, "TowerShown", 60.0f, EVTOWER_SHOWN, &CEventDsp::TowerShown},
    {EVTOWER_TICKET_SHOW, "ShowTicket", kNextFrame, EVTOWER_TICKET, nullptr, nullptr, &CEventDsp::ShowTicket},
    {EVTOWER_TICKET, "Ticket", 600.0f, EVTOWER_TICKET_HIDE, nullptr}, // or "yes", or the skip
    {EVTOWER_TICKET_HIDE, "HideTicket", 15.0f, EVTOWER_AREA_BRANCH, nullptr, nullptr, &CEventDsp::HideTicket},
    {EVTOWER_AREA_BRANCH, "AreaBranch", 60.0f, EVTOWER_AREA_BRANCH, &CEventDsp::AreaBranch},
    {EVTOWER_AREA_SHOW, "ShowAreaChange", kNextFrame, EVTOWER_AREA, nullptr, nullptr, &CEventDsp::ShowAreaChange},
    {EVTOWER_AREA, "AreaChange", 240.0f, EVTOWER_AREA_HIDE, nullptr}, // or the skip
    {EVTOWER_AREA_HIDE, "HideAreaChange", 15.0f, EVTOWER_FLOOR_WAIT, nullptr, nullptr, &CEventDsp::HideAreaChange},
    {EVTOWER_FLOOR_WAIT, "FloorWait", 60.0f, EVTOWER_FLOOR_SHOW, nullptr},
    {EVTOWER_FLOOR_SHOW, "ShowFloorWin", kNextFrame, EVTOWER_FLOOR, nullptr, nullptr, &CEventDsp::ShowFloorWin},
    {EVTOWER_FLOOR, "FloorWin", 180.0f, EVTOWER_FLOOR_HIDE, nullptr}, // or the skip
    {EVTOWER_FLOOR_HIDE, "HideFloorWin", kNextFrame, EVTOWER_FRAME, nullptr, nullptr, &CEventDsp::HideFloorWin},
    {EVTOWER_FRAME, "Frame", kNextFrame, EVTOWER_DONE, nullptr},
    {EVTOWER_DONE, "TowerDone", kNextFrame, EVTOWER_CLOSED, nullptr, nullptr, &CEventDsp::TowerDone},
};

void CEventDsp::TowerShown()
{
    if (RowOver()) {
        ChangePhase(kOverviewSteps, m_iTicketInfo ? EVTOWER_TICKET_SHOW : EVTOWER_AREA_BRANCH);
    }
}

void CEventDsp::ShowTicket()
{
    Se("se/Kikon.adx", 294);
    Show(&m_FirstWin);
    Show(&m_Yes);
    OpenSkip();
    GuideMgr_SetErrorEnable(0);
}

void CEventDsp::HideTicket()
{
    Hide(&m_FirstWin);
    Hide(&m_Yes);
    CloseSkip();
    GuideMgr_SetErrorEnable(1);
}

void CEventDsp::AreaBranch()
{
    if (RowOver()) {
        ChangePhase(kOverviewSteps, m_iShowAreaFirst ? EVTOWER_AREA_SHOW : EVTOWER_FLOOR_WAIT);
    }
}

void CEventDsp::ShowAreaChange()
{
    Se(kSlideIn, kSlideInCol);
    Show(&m_AreaChange, 3, float(m_iArea));
    m_PlateA.FadeIn(0);
    OpenSkip();
}

void CEventDsp::HideAreaChange()
{
    Hide(&m_AreaChange);
    m_PlateA.FadeOut(0);
    CloseSkip();
}

void CEventDsp::ShowFloorWin()
{
    FloorWindow(false);
    OpenSkip();
}

void CEventDsp::HideFloorWin()
{
    Hide(&m_FloorWin);
    CloseSkip();
}

void CEventDsp::TowerDone() { m_iDone = 1; }

// ---- [column states] (modes 2 and 3)

const ScreenPhase<CEventDsp> CEventDsp::kColumnSteps[36] = {
    {EVCOLUMN_OPEN, "Open", kNextFrame, EVCOLUMN_RESULT, nullptr},
    {EVCOLUMN_READY, "ColumnReady", kNextFrame, EVCOLUMN_SHOWN, nullptr, nullptr, &CEventDsp::ColumnReady},
    {EVCOLUMN_SHOWN, "Shown", 3600.0f, EVCOLUMN_DONE, nullptr},
    {EVCOLUMN_DONE, "ColumnDone", kNextFrame, EVCOLUMN_CLOSED, nullptr, nullptr, &CEventDsp::ColumnDone},
    {EVCOLUMN_RESULT, "ResultBranch", kNextFrame, EVCOLUMN_RESULT, &CEventDsp::ResultBranch},
    {EVCOLUMN_CHECKPOINT_SHOW, "ShowCheckPointStep", 90.0f, EVCOLUMN_CHECKPOINT, nullptr, nullptr,
     &CEventDsp::ShowCheckPointStep},
    {EVCOLUMN_CHECKPOINT, "CheckPoint", 300.0f, EVCOLUMN_CHECKPOINT_CLOSE, nullptr}, // or the skip
    {EVCOLUMN_CHECKPOINT_CLOSE, "CloseCheckPoint", kNextFrame, EVCOLUMN_NEXT_AREA_BRANCH, nullptr, nullptr,
     &CEventDsp::CloseCheckPoint},
    {EVCOLUMN_NEXT_AREA_BRANCH, "NextAreaBranch", kNextFrame, EVCOLUMN_NEXT_AREA_BRANCH, &CEventDsp::NextAreaBranch},
    {EVCOLUMN_NEXT_AREA_SHOW, "ShowNextArea", 90.0f, EVCOLUMN_NEXT_AREA, nullptr, nullptr, &CEventDsp::ShowNextArea},
    {EVCOLUMN_NEXT_AREA, "NextArea", 180.0f, EVCOLUMN_NEXT_AREA_HIDE, nullptr}, // or the skip
    {EVCOLUMN_NEXT_AREA_HIDE, "HideNextArea", kNextFrame, EVCOLUMN_AFTER_NEXT_AREA, nullptr, nullptr,
     &CEventDsp::HideNextArea},
    {EVCOLUMN_AFTER_NEXT_AREA, "AfterNextArea", kNextFrame, EVCOLUMN_AFTER_NEXT_AREA, &CEventDsp::AfterNextArea},
    {EVCOLUMN_UP_DOWN_SHOW, "UpDownTextStep", kNextFrame, EVCOLUMN_UP_DOWN, nullptr, nullptr, &CEventDsp::UpDownText},
    {EVCOLUMN_UP_DOWN, "UpDown", 120.0f, EVCOLUMN_UP_DOWN_FRAME, nullptr},
    {EVCOLUMN_UP_DOWN_FRAME, "UpDownFrame", kNextFrame, EVCOLUMN_READY, nullptr},
    {EVCOLUMN_AREA_WINDOW, "OpenAreaWindow", kNextFrame, EVCOLUMN_ANCHOR, nullptr, nullptr, &CEventDsp::OpenAreaWindow},
    {EVCOLUMN_ANCHOR, "MoveAnchor", 10.0f, EVCOLUMN_ELEVATOR_WAIT, nullptr, nullptr, &CEventDsp::MoveAnchor},
    {EVCOLUMN_ELEVATOR_WAIT, "WaitForElevator", 600.0f, EVCOLUMN_SCROLL, &CEventDsp::WaitForElevator, nullptr,
     &CEventDsp::StartScroll},
    {EVCOLUMN_SCROLL, "ScrollFloors", &CEventDsp::ScrollFrames, EVCOLUMN_SCROLLED, &CEventDsp::ScrollFloors},
    {EVCOLUMN_SCROLLED, "ScrolledStep", kNextFrame, EVCOLUMN_OVERTAKEN_BRANCH, nullptr, nullptr,
     &CEventDsp::ScrolledStep},
    {EVCOLUMN_OVERTAKEN_BRANCH, "OvertakenBranch", 30.0f, EVCOLUMN_OVERTAKEN_BRANCH, &CEventDsp::OvertakenBranch},
    {EVCOLUMN_OVERTAKEN_SHOW, "ShowOvertakenStep", 10.0f, EVCOLUMN_OVERTAKEN_SHOW, &CEventDsp::ShowOvertakenStep},
    {EVCOLUMN_OVERTAKEN, "Overtaken", 300.0f, EVCOLUMN_OVERTAKEN_HIDE, nullptr}, // or the skip
    {EVCOLUMN_OVERTAKEN_HIDE, "HideOvertaken", kNextFrame, EVCOLUMN_BONUS_BRANCH, nullptr, nullptr,
     &CEventDsp::HideOvertaken},
    {EVCOLUMN_BONUS_BRANCH, "BonusBranch", 30.0f, EVCOLUMN_BONUS_SHOW, &CEventDsp::BonusBranch},
    {EVCOLUMN_BONUS_SHOW, "ShowBonusStep", 10.0f, EVCOLUMN_BONUS_SHOW, &CEventDsp::ShowBonusStep},
    {EVCOLUMN_BONUS, "Bonus", 180.0f, EVCOLUMN_BONUS_HIDE, nullptr}, // or the skip
    {EVCOLUMN_BONUS_HIDE, "HideBonus", kNextFrame, EVCOLUMN_BONUS_BRANCH, nullptr, nullptr, &CEventDsp::HideBonus},
    {EVCOLUMN_ELEVATOR_PREOPEN, "PreOpenElevator", 10.0f, EVCOLUMN_ELEVATOR_PREOPEN, &CEventDsp::PreOpenElevator},
    {EVCOLUMN_ELEVATOR_OPENING, "ElevatorOpening", 90.0f, EVCOLUMN_ELEVATOR_FRAME, nullptr},
    {EVCOLUMN_ELEVATOR_FRAME, "ElevatorFrame", kNextFrame, EVCOLUMN_FLOOR_WINDOW_SHOW, nullptr},
    {EVCOLUMN_FLOOR_WINDOW_SHOW, "ShowFloorWindow", 10.0f, EVCOLUMN_FLOOR_WINDOW, nullptr, nullptr,
     &CEventDsp::ShowFloorWindow},
    // Its frames by the floor's kind, or the skip.
    {EVCOLUMN_FLOOR_WINDOW, "FloorWindowShown", &CEventDsp::FloorWindowFrames, EVCOLUMN_DOOR_OPEN, nullptr},
    {EVCOLUMN_DOOR_OPEN, "OpenElevatorDoor", kNextFrame, EVCOLUMN_DOOR_OPEN, &CEventDsp::OpenElevatorDoor},
    {EVCOLUMN_DOOR_OPENED, "DoorOpened", 60.0f, EVCOLUMN_DONE, nullptr},
};

void CEventDsp::ColumnReady() { m_iReady = 1; }

void CEventDsp::ColumnDone() { m_iDone = 1; }

void CEventDsp::ResultBranch()
{
    if (RowOver()) {
        ChangePhase(kColumnSteps, m_iResultKind != 0 ? EVCOLUMN_CHECKPOINT_SHOW : EVCOLUMN_NEXT_AREA_BRANCH);
    }
}

void CEventDsp::ShowCheckPointStep()
{
    ShowCheckPoint();
    OpenSkip();
}

void CEventDsp::CloseCheckPoint()
{
    if (m_iResultKind == 2) {
        HideCheckWindow();
    }
    CloseSkip();
}

void CEventDsp::NextAreaBranch()
{
    if (RowOver()) {
        ChangePhase(kColumnSteps, m_iResultKind == 2 ? EVCOLUMN_NEXT_AREA_SHOW : EVCOLUMN_AFTER_NEXT_AREA);
    }
}

void CEventDsp::ShowNextArea()
{
    OpenSkip();
    Se(kSlideIn, kSlideInCol);
    Voice("system_mirk/300000202.adx", 327);
    Show(&m_NextArea);
    QuizBgm_Play(7);
    m_iMusic = m_iMusic == 0 ? 1 : m_iMusic;
}

void CEventDsp::HideNextArea()
{
    CloseSkip();
    Hide(&m_NextArea);
}

void CEventDsp::AfterNextArea()
{
    if (RowOver()) {
        ChangePhase(kColumnSteps, m_iResultKind != 0 ? EVCOLUMN_READY : EVCOLUMN_UP_DOWN_SHOW);
    }
}

void CEventDsp::OpenAreaWindow()
{
    ShowAreaWindow(true);
    m_iCommand = 0;
}

void CEventDsp::MoveAnchor()
{
    m_Anchor.ClearNextClip();
    m_Anchor.SetAutoHide(0);
    m_Anchor.SetLoop(1);
    m_Anchor.SetClip(m_iMoved < 0 ? 2 : 1);
    m_Anchor.SetFrame(0.0f);
}

// The elevator's ride may be skipped before the wait's frames end.
void CEventDsp::WaitForElevator()
{
    if (EventElevator_IsSkippable()) {
        GoOn();
    }
}

void CEventDsp::StartScroll()
{
    if (m_iResultKind != 2) {
        OpenSkip();
    }
}

// The scroll ends in the step whose time reaches its length, at progress 1.0.
float CEventDsp::ScrollFrames() const { return AtFrames(m_fScrollLength); }

void CEventDsp::ScrollFloors() { ScrollStep(std::min(m_Phase.Frames() / m_fScrollLength, 1.0f), 0); }

void CEventDsp::ScrolledStep()
{
    if (m_iResultKind == 1) {
        HideCheckWindow();
    }
    ShowAreaWindow(false);
    AfterScroll();
    CloseSkip();
}

void CEventDsp::OvertakenBranch()
{
    const int32_t newFloor = m_iFloor + m_iMoved;
    if (RowOver()) {
        ChangePhase(kColumnSteps, m_iMoved > 0 && m_iPassed > 0 && newFloor > m_iBestFloor ? EVCOLUMN_OVERTAKEN_SHOW
                                                                                           : EVCOLUMN_BONUS_BRANCH);
    }
}

// Its frames passed, and the director in its tower wait.
void CEventDsp::ShowOvertakenStep()
{
    if (RowOver() && EventStageDirector_IsTowerWait()) {
        Overtaken();
        OpenSkip();
        ChangePhase(kColumnSteps, EVCOLUMN_OVERTAKEN);
    }
}

void CEventDsp::HideOvertaken()
{
    Hide(&m_Overtaken);
    m_Overtaken.SetClip(4);
    Hide(&m_Ranking);
    CloseSkip();
}

// Every bonus floor shown: on at once; else the next one after the row's frames.
void CEventDsp::BonusBranch()
{
    if (m_iBonusShown >= m_iBonusCount) {
        ChangePhase(kColumnSteps, EVCOLUMN_ELEVATOR_PREOPEN);
    }
}

void CEventDsp::ShowBonusStep()
{
    if (RowOver() && EventStageDirector_IsTowerWait()) {
        BonusShow();
        OpenSkip();
        ChangePhase(kColumnSteps, EVCOLUMN_BONUS);
    }
}

void CEventDsp::HideBonus()
{
    BonusHide();
    CloseSkip();
}

void CEventDsp::PreOpenElevator()
{
    if (RowOver() && EventStageDirector_IsTowerWait()) {
        EventElevator_PreOpen();
        ChangePhase(kColumnSteps, EVCOLUMN_ELEVATOR_OPENING);
    }
}

void CEventDsp::ShowFloorWindow()
{
    FloorWindow(true);
    OpenSkip();
}

// A floor with a window of its own stands 180 frames, another 90.
float CEventDsp::FloorWindowFrames() const
{
    const bool window = m_iFloorType == 1 || m_iFloorType == 3 || m_iFloorType == 4;
    return window ? 180.0f : 90.0f;
}

void CEventDsp::OpenElevatorDoor()
{
    if (RowOver() && EventStageDirector_IsTowerWait()) {
        m_FloorNumber.SetFrame(0.0f);
        m_FloorNumber.ClearNextClip();
        m_FloorNumber.SetClip(4);
        Hide(&m_FloorWin);
        EventElevator_OpenDoor();
        CloseSkip();
        ChangePhase(kColumnSteps, EVCOLUMN_DOOR_OPENED);
    }
}

void CEventDsp::CheckTouch()
{
    auto skipTo = [this](const auto& rows, int32_t next) {
        if (SkipBar_CheckSkip()) {
            CloseSkip();
            ChangePhase(rows, next);
        }
    };
    if (m_iMode == 1) {
        if (m_Phase.Phase() == EVTOWER_TICKET) {
            const int32_t skip = SkipBar_CheckSkip();
            const int32_t yes = TouchArea_HitTest(&m_Touch) && TouchArea_IsHit(&m_Touch, "yes");
            if (skip || yes) {
                Se("se/20_Kettei.adx", 22);
                m_Yes.SetLoop(0);
                m_Yes.ClearNextClip();
                Bake(&m_Yes, 4, 0.0f);
                CloseSkip();
                ChangePhase(kOverviewSteps, EVTOWER_TICKET_HIDE);
            }
        } else if (m_Phase.Phase() == EVTOWER_AREA || m_Phase.Phase() == EVTOWER_FLOOR) {
            skipTo(kOverviewSteps, m_Phase.Phase() + 1);
        }
    } else if (m_iMode == 3) {
        switch (m_Phase.Phase()) {
        case EVCOLUMN_CHECKPOINT:
        case EVCOLUMN_NEXT_AREA:
        case EVCOLUMN_OVERTAKEN:
        case EVCOLUMN_BONUS:
        case EVCOLUMN_FLOOR_WINDOW: skipTo(kColumnSteps, m_Phase.Phase() + 1); break;
        case EVCOLUMN_SCROLL:
            if (SkipBar_CheckSkip()) {
                CloseSkip();
                FinishScroll();
            }
            break;
        default: break;
        }
    }
}

void CEventDsp::FinishScroll()
{
    for (float t = m_Phase.Frames(); t < m_fScrollLength; t += 1.0f) {
        ScrollStep(t / m_fScrollLength, 1);
    }
    ScrollStep(1.0f, 0);
    EventElevator_Skip(0);
    ChangePhase(kColumnSteps, EVCOLUMN_SCROLLED);
}

// ---- [layout]

void CEventDsp::LoadLayout()
{
    struct Part {
        CSprite* s;
        const char* sheet;
        const char* anim;
        int32_t priority;
        int32_t clip;
    };
    const Part parts[] = {
        // The two windows stand over the tower picture: one step in front of it, so that which of
        // them shows never depends on the order the draw list gives items of equal priority.
        {&m_Tower, kSheetT, "Event_Tower", 2000, 2},
        {&m_AreaChange, kSheetT, "Event_Tower_AreaChangeWin", 1999, 2},
        {&m_FloorWin, kSheetT, "Event_Tower_FloorWin", 1999, 2},
        {&m_Anchor, kSheetF, "Event_Floor2_PosNull", 2000, 0},
        {&m_Cover, kSheetF, "Event_Floor2_Cover", 1990, 2},
        {&m_Above, kSheetF, "Event_Floor2_FloorPeople_UpDown", 1988, 2},
        {&m_Below, kSheetF, "Event_Floor2_FloorPeople_UpDown", 1988, 2},
        {&m_UpDown, kSheetF, "Event_Floor2_Floor_UPDownText", 1988, 2},
        {&m_AreaLabel, kSheetF, "Event_Floor2_Area", 1988, 2},
        {&m_MyPos, kSheetF, "Event_Floor2_MyPos", 1988, 2},
        {&m_BonusAnchor, kSheetF, "Event_Floor2_Bonus_Get_Pos", 1988, 0},
        {&m_Overtaken, kSheetF, "Event_Floor2_OverPeopleNumber", 1948, 1},
        {&m_CheckWin, kSheetF, "Event_Floor2_ChackPointWin", 2000, 0},
        {&m_FloorNumber, kSheetF, "Event_Floor2_FloorNumber_Lage", 1948, 2},
        {&m_Ranking, kSheetF, "Event_Floor2_RankingNumber", 1948, 2},
        {&m_NextArea, kSheetF, "Event_Floor2_GoToNextArea", 1948, 2},
        {&m_AreaWin, kSheetF, "Event_Floor_Area_Window", 1948, 2},
        {&m_FirstWin, kSheetF, "Event_Floor2_1stWindow", 1948, 2},
        {&m_Yes, kSheetF, "Event_Floor2_Button_Yes", 1946, 2},
    };
    auto build = [](CSprite* s, const char* sheet, const char* anim, int32_t priority, int32_t clip) {
        evstage::SetupPart(s, kBank, sheet, anim, 1);
        s->SetPriority(priority);
        s->SetClip(clip);
        s->SetFrame(0.0f);
        s->Evaluate(0);
        s->SetVisible(0);
    };
    for (const Part& p : parts) {
        build(p.s, p.sheet, p.anim, p.priority, p.clip);
    }
    m_Anchor.SetVisible(1);
    for (int32_t i = 0; i < SLOTS; ++i) {
        build(&m_Bases[i], kSheetF, "Event_Floor2_FloorBase", 1998, 2);
        build(&m_People[i], kSheetF, "Event_Floor2_FloorPeople", 1996, 2);
        build(&m_Icons[i], kSheetF, "Event_Floor2_FloorPeople_Icon", 2000, 2);
    }
    for (int32_t k = 0; k < BONUS_GETS; ++k) {
        build(&m_BonusGets[k], kSheetF, "Event_Floor2_Bonus_Get", 1990 - 4 - 2 * k, 2);
    }
    m_PlateA.Set(m_iTitleId, 2, m_AreaChange.GetPriority() - 2, 1, 0);
    m_PlateB.Set(m_iTitleId, 1, m_AreaWin.GetPriority() - 2, 1, 0);
    float x = 0.0f, y = 0.0f;
    evstage::ElementAt(&m_BonusAnchor, 0, &x, &y);
    for (auto& p : m_BonusPos) {
        p[0] = x;
        p[1] = y;
        p[2] = 0.0f;
    }
    m_iLoaded = 1;
}

void CEventDsp::PlaceFloorBase(int32_t i, int32_t f, const int32_t* record)
{
    CSprite* base = &m_Bases[i];
    base->SetVisible(1);
    base->ClearNextClip();
    base->SetAutoHide(0);
    base->SetLoop(1);
    Bake(base, 3, f >= 0 && f <= 998 ? float(f + 1) : 0.0f);
    switch (record[0]) {
    case 1: Bake(base, 4, 0.0f); break;
    case 3:
        if (f >= m_iBestFloor) {
            Bake(base, 5, 0.0f);
        }
        break;
    case 4: Bake(base, 6, float(record[1])); break;
    case 2:
        if (f > m_iBestFloor) {
            Bake(base, 7, float(GetRewardSize(RewardOf(record))));
        }
        break;
    default: break;
    }
    if (f == m_iFloor) {
        Bake(base, 9, 1.0f);
    } else if (f == m_iBestFloor && i >= 20 && i <= 30) {
        Bake(base, 8, 1.0f);
    }
    Rest(base);
}

void CEventDsp::SetPeopleCounts(int32_t n, bool onlyVisible)
{
    CEventData* e = Event();
    int32_t c = e != nullptr ? e->GetPeopleAbove(n + 6) : int32_t(jbRandomInt(500));
    c = c < 0 ? -1 : Clamp(c, 0, 99999);
    int32_t d = -1;
    if (e == nullptr) {
        d = int32_t(jbRandomInt(500));
    } else if (e->GetPeopleAbove(n - 6) != -1) {
        d = Clamp(e->GetPeopleBelow(n - 6), 0, 99999);
    }
    auto place = [onlyVisible](CSprite* s, int32_t count, int32_t side, int32_t frame) {
        if (onlyVisible && !s->IsVisible()) {
            return;
        }
        if (!onlyVisible) {
            s->SetVisible(1);
            s->ClearNextClip();
            s->SetAutoHide(0);
            s->SetLoop(1);
            Bake(s, 3, float(side));
        }
        Bake(s, 4, float(frame));
        Digits(s, 5, 5, count);
        if (onlyVisible) {
            s->SetClip(2);
        } else {
            Rest(s);
        }
    };
    if (c >= 0 && n + 6 <= 998) {
        place(&m_Above, c, 0, n + 7);
    }
    if (d >= 0 && n >= 6) {
        place(&m_Below, d, 1, n - 5);
    }
}

void CEventDsp::SetupTower()
{
    CEventData* e = Event();
    Bake(&m_Anchor, 0, 0.0f);
    for (int32_t i = 0; i < SLOTS; ++i) {
        const int32_t f = m_iFloor + i - 25;
        const int32_t* record = kZeroRecord;
        if (e != nullptr) {
            if (f <= 998) {
                record = e->GetFloorInfo(f);
            }
            m_aSlotPeople[i] = f <= 998 ? e->GetFloorPeople(f) : 0;
        } else {
            m_aSlotPeople[i] = int32_t(jbRandomInt(500));
        }
        PlaceFloorBase(i, f, record);
        if (f >= 0 && f <= 998) {
            if (m_aSlotPeople[i] > 0) {
                Show(&m_People[i]);
                Digits(&m_People[i], 3, 5, m_aSlotPeople[i]);
                Rest(&m_People[i]);
            }
            Show(&m_Icons[i], 3, float(GetPeopleIconFrame(m_aSlotPeople[i])));
        }
    }
    Show(&m_Cover);
    SetPeopleCounts(m_iFloor, false);
    Show(&m_AreaLabel, 3, float(m_iArea));
    m_MyPos.SetVisible(1);
    m_MyPos.ClearNextClip();
    m_MyPos.SetAutoHide(0);
    m_MyPos.SetLoop(1);
    Bake(&m_MyPos, 3, float(m_iCharaIcon));
    Bake(&m_MyPos, 4, float(m_iCharaIcon2));
    Rest(&m_MyPos);
    if (m_iFloor < 980) {
        Digits(&m_CheckWin, 3, 6, m_iReward);
        Bake(&m_CheckWin, 9, m_iResultKind == 2 ? float(AreaOf(m_iFloor + m_iCheckDistance)) : 5.0f);
        Rest(&m_CheckWin);
        m_CheckWin.SetVisible(0);
    }
    m_iCommand = 0;
    m_iActive = 1;
}

// ---- [scroll]

void CEventDsp::ScrollStep(float x, int32_t silent)
{
    CEventData* e = Event();
    m_Anchor.SetFrame(float(std::abs(m_iMoved)) * 10.0f * x);
    m_Anchor.Evaluate(0);
    const int32_t target = m_iFloor + int32_t(x * float(m_iMoved));
    int32_t reached;
    if (m_iMoved >= 1) {
        if (m_iCheckFloor >= target) {
            return;
        }
        reached = ++m_iCheckFloor;
    } else {
        if (target >= m_iCheckFloor) {
            return;
        }
        reached = --m_iCheckFloor;
    }
    if (!silent) {
        Se("se/ele_henka.adx", 391);
    }
    if (m_iMoved >= 1 && m_iPassed >= 1 && m_iFloor + m_iMoved > m_iBestFloor) {
        const int32_t slot = Clamp(reached - 1 - m_iFloor + 25, 0, SLOTS - 1);
        m_iOvertaken = Clamp(m_iOvertaken + m_aSlotPeople[slot], 0, 99999);
        if (m_iOvertaken >= 1) {
            Digits(&m_Overtaken, 5, 5, m_iOvertaken);
            if (!m_Overtaken.IsVisible()) {
                m_Overtaken.SetVisible(1);
                m_Overtaken.ClearNextClip();
                m_Overtaken.SetAutoHide(0);
                m_Overtaken.SetLoop(1);
                m_Overtaken.SetClip(0);
                m_Overtaken.SetFrame(0.0f);
                m_Overtaken.SetNextClip(1);
                m_Overtaken.SetNextClipLoop(1);
            } else {
                m_Overtaken.SetClip(1);
            }
        }
    }
    if (reached > m_iBestFloor) {
        const int32_t* record = e != nullptr ? e->GetFloorInfo(reached) : kZeroRecord;
        DebugLog("[CEventDsp]%d:t_Floorst.m_Type:%d", reached, record[0]);
        if (record[0] == 2) {
            AddBonusGet(RewardOf(record));
            const int32_t slot = reached - m_iFloor + 25;
            if (slot >= 0 && slot < SLOTS) {
                Bake(&m_Bases[slot], 3, float(reached + 1));
                m_Bases[slot].SetClip(2);
            }
        }
        DebugLog("[CEventDsp]t_iFloor:%d,m_iCheckFloor:%d", reached, m_iCheckFloor);
    }
    for (int32_t i = 0; i < SLOTS; ++i) {
        CSprite* b = &m_Bases[i];
        const int32_t h = m_iFloor + i - 25;
        const float saved = b->GetFrame();
        if (reached > m_iBestFloor) {
            Bake(b, 8, 0.0f);
            b->SetPriority(1998);
        } else {
            const bool mark = h == m_iBestFloor && reached - 6 < h && h < reached + 6;
            Bake(b, 8, mark ? 1.0f : 0.0f);
            b->SetPriority(mark ? 1996 : 1998);
        }
        Bake(b, 9, h == reached ? 1.0f : 0.0f);
        b->SetClip(2);
        b->SetFrame(saved);
    }
    m_FloorNumber.ClearNextClip();
    m_FloorNumber.SetAutoHide(0);
    Bake(&m_FloorNumber, 5, float(reached + 1));
    m_FloorNumber.SetClip(2);
    m_FloorNumber.SetFrame(0.0f);
}

void CEventDsp::AddBonusGet(int32_t amount)
{
    if (m_iBonusCount >= BONUS_GETS) {
        return;
    }
    Se(kSlideIn, kSlideInCol);
    CSprite* p = &m_BonusGets[m_iBonusCount];
    p->SetVisible(1);
    p->ClearNextClip();
    p->SetAutoHide(0);
    p->SetLoop(1);
    Digits(p, 5, 6, amount);
    Bake(p, 11, m_iRewardScale < 40 ? 0.0f : 1.0f);
    Bake(p, 12, float(GetRewardSize(amount)));
    Rest(p);
    ++m_iBonusCount;
}

void CEventDsp::ShowCheckPoint()
{
    if (m_iResultKind == 1) {
        Voice("system_mirk/300000078.adx", 203);
        QuizBgm_Play(6);
        m_iMusic = m_iMusic == 0 ? 1 : m_iMusic;
    }
    Se(kSlideIn, kSlideInCol);
    m_CheckWin.SetVisible(1);
    m_CheckWin.ClearNextClip();
    m_CheckWin.SetAutoHide(0);
    m_CheckWin.SetLoop(1);
    int32_t c = 0;
    c += m_iPrizeKind != 0 || m_iPrizeId != 0 ? 1 : 0;
    c += m_iRewardTitle != 0 ? 2 : 0;
    c += m_iReward != 0 ? (m_iRewardScale < 40 ? 4 : 8) : 0;
    static constexpr int32_t kOrder[] = {7, 11, 3, 5, 9, 6, 10, 1, 2, 4, 8};
    int32_t frame = 0;
    for (int32_t k = 0; k < int32_t(std::size(kOrder)); ++k) {
        if (kOrder[k] == c) {
            frame = k;
        }
    }
    Bake(&m_CheckWin, 10, float(frame));
    Rest(&m_CheckWin);
    m_CheckWin.SetLoop(1);
    if (m_iRewardTitle != 0) {
        if (m_pRewardPlate != nullptr) {
            m_pRewardPlate->Release();
            delete m_pRewardPlate;
        }
        m_pRewardPlate = new CTitlePlate();
        m_pRewardPlate->Set(m_iRewardTitle, 1, m_CheckWin.GetPriority() - 40, 1, 0);
        m_pRewardPlate->FadeIn(1);
    }
}

// ---- [windows]

void CEventDsp::HideCheckWindow()
{
    Bake(&m_CheckWin, 0, float(m_CheckWin.GetClipLength()));
    Hide(&m_CheckWin);
    if (m_pRewardPlate != nullptr) {
        m_pRewardPlate->FadeOut(0);
    }
}

void CEventDsp::UpDownText()
{
    Show(&m_UpDown);
    Digits(&m_UpDown, 6, 2, m_iMoved);
    if (m_iMoved < 0) {
        Se("se/elev_x_down.adx", 404);
        m_UpDown.SetClip(3);
        m_UpDown.SetNextClip(5);
    } else {
        Se("se/elev_x_up.adx", 405);
        m_UpDown.SetClip(0);
        m_UpDown.SetNextClip(2);
    }
    m_UpDown.SetNextClipLoop(1);
    m_UpDown.SetFrame(0.0f);
}

void CEventDsp::ShowAreaWindow(bool show)
{
    if (m_iResultKind != 2 || m_iFloor + m_iMoved < 20) {
        return;
    }
    if (show) {
        Se("se/Kikon.adx", 294);
        Show(&m_AreaWin, 3, float(AreaOf(m_iFloor + m_iMoved)));
        m_PlateB.FadeIn(0);
    } else {
        Hide(&m_AreaWin);
        m_PlateB.FadeOut(0);
    }
}

void CEventDsp::AfterScroll()
{
    const int32_t n = m_iFloor + m_iMoved;
    m_UpDown.ClearNextClip();
    m_UpDown.SetLoop(0);
    m_UpDown.SetAutoHide(1);
    m_UpDown.SetClip(m_iMoved < 0 ? 4 : 1);
    m_UpDown.SetFrame(0.0f);
    SetPeopleCounts(n, true);
    Bake(&m_AreaLabel, 3, float(AreaOf(n)));
    m_AreaLabel.SetClip(2);
    m_iAreaStep = AreaOf(n) - AreaOf(m_iFloor);
}

void CEventDsp::Overtaken()
{
    EventElevator_PoseFlash();
    Se("se/hitonuki_hyoji.adx", 414);
    m_Overtaken.ClearNextClip();
    m_Overtaken.SetAutoHide(0);
    m_Overtaken.SetLoop(1);
    m_Overtaken.SetClip(2);
    m_Overtaken.SetFrame(0.0f);
    m_Overtaken.SetNextClip(3);
    m_Overtaken.SetNextClipLoop(1);
    Show(&m_Ranking);
    Digits(&m_Ranking, 5, 5, m_iRank + 1);
    m_Ranking.SetClip(m_iRank < 10 ? 4 : m_iRank >= 100 ? 0 : 3);
    m_Ranking.SetFrame(0.0f);
    m_Ranking.SetNextClip(2);
    m_Ranking.SetNextClipLoop(1);
}

void CEventDsp::BonusShow()
{
    if (m_iBonusShown >= m_iBonusCount) {
        return;
    }
    EventElevator_PoseBest();
    Voice("system_mirk/200000089.adx", 90);
    CSprite* p = &m_BonusGets[m_iBonusShown];
    p->ClearNextClip();
    p->SetAutoHide(0);
    p->SetLoop(1);
    p->SetClip(3);
    p->SetFrame(0.0f);
    p->SetNextClip(4);
    p->SetNextClipLoop(1);
}

void CEventDsp::BonusHide()
{
    if (m_iBonusShown >= BONUS_GETS) {
        return;
    }
    CSprite* p = &m_BonusGets[m_iBonusShown];
    Bake(p, 3, float(p->GetClipLength()));
    Hide(p);
    ++m_iBonusShown;
}

void CEventDsp::FloorWindow(bool afterScroll)
{
    Se(kSlideIn, kSlideInCol);
    if (afterScroll) {
        m_FloorNumber.ClearNextClip();
        m_FloorNumber.SetAutoHide(0);
        m_FloorNumber.SetClip(3);
        m_FloorNumber.SetFrame(0.0f);
    } else {
        m_Tower.ClearNextClip();
        m_Tower.SetAutoHide(0);
        m_Tower.SetLoop(1);
        m_Tower.SetClip(3);
        m_Tower.SetNextClip(2);
        m_Tower.SetNextClipLoop(1);
    }
    DebugLog("[CEventDsp]m_iFloorType:%d", m_iFloorType);
    int32_t clip = -1;
    float frame = 0.0f;
    if (m_iFloorType == 1) {
        if (afterScroll) {
            Voice("system_mirk/300000076.adx", 201);
        }
        Se("se/check_point1.adx", 376);
        clip = 3;
    } else if (m_iFloorType == 3) {
        if (afterScroll) {
            Voice("system_mirk/300000077.adx", 202);
        }
        Se("se/check_point1.adx", 376);
        clip = 4;
    } else if (m_iFloorType == 4) {
        clip = 5;
        frame = float(m_iSpecial);
    }
    if (clip >= 0) {
        Show(&m_FloorWin, clip, frame);
    }
}

// ---- [frame]

void CEventDsp::Update()
{
    if (!DataBankMgr_IsLoaded(kBank) || !DataBankMgr_IsLoaded("titleplate_c")) {
        return;
    }
    if (!m_iLoaded) {
        LoadLayout();
        return;
    }
    HandleRequest();
    const auto touches = [this] { CheckTouch(); };
    if (m_iActive && m_iMode == 1) {
        RunRows(kOverviewSteps, touches);
    } else if (m_iActive && (m_iMode == 2 || m_iMode == 3)) {
        RunRows(kColumnSteps, touches);
    } else {
        CheckTouch();
    }
    UpdateSprites();
    MoveBonusGets();
    if (m_iMusic == 1 && !SoundMgr_IsPlaying(kMusicPort)) {
        SoundMgr_PlayBgm(kFollowMusic);
        m_iMusic = 2;
    }
}

int32_t CEventDsp::IsFloorSlotVisible(int32_t i) const
{
    const int32_t k = int32_t(m_Anchor.GetFrame() / 10.0f);
    switch (m_Anchor.GetClip()) {
    case 0: return i >= 19 && i <= 31 ? 1 : 0;
    case 1: return k + 17 < i && i < k + 33 ? 1 : 0;
    case 2: return 17 - k < i && i < 33 - k ? 1 : 0;
    default: return 1;
    }
}

void CEventDsp::UpdateSprites()
{
    auto step = [](CSprite* s) {
        s->Evaluate(0);
        s->UpdateScaled(1.0f);
    };
    for (CSprite* s : {&m_Tower, &m_AreaChange, &m_FloorWin, &m_FirstWin, &m_Yes}) {
        step(s);
    }
    m_PlateA.Update();
    for (int32_t i = 0; i < SLOTS; ++i) {
        const bool visible = IsFloorSlotVisible(i) != 0;
        for (CSprite* s : {&m_Bases[i], &m_People[i], &m_Icons[i]}) {
            if (visible) {
                s->Evaluate(0);
            }
            s->UpdateScaled(1.0f);
        }
    }
    for (CSprite* s : {&m_Cover, &m_Above, &m_Below, &m_UpDown, &m_AreaLabel, &m_MyPos}) {
        step(s);
    }
    for (CSprite& s : m_BonusGets) {
        step(&s);
    }
    for (CSprite* s : {&m_Overtaken, &m_CheckWin, &m_FloorNumber, &m_Ranking, &m_NextArea, &m_AreaWin}) {
        step(s);
    }
    m_PlateB.Update();
    if (m_pRewardPlate != nullptr) {
        if (DataBankMgr_IsLoaded("titleplate_b")) {
            m_pRewardPlate->Update();
        } else {
            m_pRewardPlate->Release();
            delete m_pRewardPlate;
            m_pRewardPlate = nullptr;
        }
    }
}

void CEventDsp::MoveBonusGets()
{
    const float dt = FrameTimer_GetFrameDelta();
    float x0, y0, x1, y1;
    evstage::ElementAt(&m_BonusAnchor, 0, &x0, &y0);
    evstage::ElementAt(&m_BonusAnchor, 1, &x1, &y1);
    for (int32_t k = 0; k < BONUS_GETS; ++k) {
        const CSprite& p = m_BonusGets[k];
        if (!p.IsVisible()) {
            continue;
        }
        float xk, yk;
        evstage::ElementAt(&m_BonusAnchor, 2 + k, &xk, &yk);
        float* pos = m_BonusPos[k];
        switch (p.GetClip()) {
        case 0:
            pos[0] += dt * (xk - x0) / 30.0f;
            pos[1] += dt * (yk - y0) / 30.0f;
            break;
        case 2:
            pos[0] = xk;
            pos[1] = yk;
            break;
        case 3:
            pos[0] += dt * (x1 - xk) / 30.0f;
            pos[1] += dt * (y1 - yk) / 30.0f;
            break;
        case 4:
            pos[0] = x1;
            pos[1] = y1;
            break;
        default: break;
        }
    }
}

// ---- [draw]

void CEventDsp::Draw(int32_t layer)
{
    if (!m_iLoaded) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(layer);
    if (m_iMode == 1) {
        for (CSprite* s : {&m_Tower, &m_AreaChange, &m_FloorWin, &m_FirstWin, &m_Yes}) {
            s->Draw(nullptr);
        }
        float x, y;
        evstage::ElementAt(&m_AreaChange, 32, &x, &y);
        m_PlateA.SetPos(x, y, 1.0f, 1.0f);
        m_PlateA.Draw();
    } else {
        m_Anchor.Draw(nullptr);
        for (int32_t i = 0; i < SLOTS; ++i) {
            if (IsFloorSlotVisible(i)) {
                m_Bases[i].Draw(nullptr);
                m_People[i].Draw(nullptr);
                m_Icons[i].Draw(nullptr);
            }
        }
        for (CSprite* s : {&m_Cover, &m_Above, &m_Below, &m_UpDown, &m_AreaLabel, &m_MyPos}) {
            s->Draw(nullptr);
        }
        for (int32_t k = 0; k < BONUS_GETS; ++k) {
            jbMatrix at;
            jbIdentityMatrix(&at);
            const jbVector v = {m_BonusPos[k][0], m_BonusPos[k][1], m_BonusPos[k][2]};
            jbMatrix moved;
            jbTranslateMatrix(&moved, &at, &v);
            m_BonusGets[k].Draw(&moved);
        }
        m_Overtaken.Draw(nullptr);
        m_CheckWin.Draw(nullptr);
        m_FloorNumber.Draw(nullptr);
        {
            jbMatrix at, moved;
            jbIdentityMatrix(&at);
            const jbVector v = {-75.0f, 100.0f, 0.0f};
            jbTranslateMatrix(&moved, &at, &v);
            m_FloorWin.Draw(&moved);
        }
        m_Ranking.Draw(nullptr);
        m_NextArea.Draw(nullptr);
        m_AreaWin.Draw(nullptr);
        float x, y;
        evstage::ElementAt(&m_AreaWin, 3, &x, &y);
        m_PlateB.SetPos(x, y, 1.0f, 1.0f);
        m_PlateB.Draw();
    }
    DrawTexts(layer);
    DrawLayer_Select(old);
}

void CEventDsp::DrawTexts(int32_t layer)
{
    const CEventData* e = Event();
    const CEventParam* p = e != nullptr ? e->m_pEvent : nullptr;
    auto name = [p](int32_t k) -> const char* { return p != nullptr ? p->m_Conf.areaName[std::clamp(k, 0, 4)] : ""; };
    auto font = [layer](int32_t f, float w, float h, int32_t columns, int32_t priority) {
        FontPrint_Reset();
        FontPrint_SetLayer(layer);
        FontPrint_SetFont(f);
        FontPrint_SetSizeF(w, h);
        FontPrint_SetMaxColumns(columns);
        FontPrint_SetOverflow(0);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(priority);
    };
    float x, y;
    if (m_iMode == 1 && m_Tower.IsVisible()) {
        static constexpr int32_t kAt[5] = {25, 33, 42, 51, 58}, kColour[5] = {18, 26, 34, 43, 52};
        for (int32_t k = 0; k < 5; ++k) {
            font(1, 26, 26, 14, m_Tower.GetPriority() - 2);
            const uint32_t c = evstage::ElementColour(&m_Tower, kColour[k]);
            FontPrint_SetColor(255 - int32_t(c & 0xFF), 255 - int32_t((c >> 8) & 0xFF), 255 - int32_t((c >> 16) & 0xFF),
                               int32_t(c >> 24));
            evstage::ElementAt(&m_Tower, kAt[k], &x, &y);
            FontPrint_Printf(int32_t(x), int32_t(y + 1), "%s", k == 0 || m_iArea >= k ? name(k) : "？");
        }
    }
    if (m_AreaChange.IsVisible()) {
        font(1, 48, 48, 16, m_AreaChange.GetPriority() - 2);
        FontPrint_SetColor(0, 0, 0, 255);
        evstage::ElementAt(&m_AreaChange, 9, &x, &y);
        FontPrint_Printf(int32_t(x), int32_t(y + 3), "%s", name(m_iArea));
    }
    if (m_iMode != 1 && m_AreaLabel.IsVisible()) {
        font(1, 32, 32, 17, m_AreaLabel.GetPriority() - 2);
        FontPrint_SetColor(0, 0, 0, 255);
        evstage::ElementAt(&m_AreaLabel, 3, &x, &y);
        FontPrint_Printf(int32_t(x), int32_t(y + 1), "%s", name(m_iArea + m_iAreaStep));
    }
    if (m_iMode != 1 && m_CheckWin.IsVisible()) {
        const SpriteElementValues* a = m_CheckWin.GetElementValues(0);
        const SpriteElementValues* b = m_CheckWin.GetElementValues(1);
        const float s = (a != nullptr ? a->scaleX : 1.0f) * (b != nullptr ? b->scaleX : 1.0f);
        if (m_iResultKind == 2) {
            font(1, 42, 42 * s, 14, m_CheckWin.GetPriority() - 2);
            FontPrint_SetColorF(0, 0, 0, s);
            evstage::ElementAt(&m_CheckWin, 27, &x, &y);
            FontPrint_Printf(int32_t(x), int32_t(y + 1), "%s", name(m_iArea));
        }
        if (m_iPrizeKind != 0 || m_iPrizeId != 0) {
            char text[256];
            EventReward_FormatPrize(text, m_iPrizeKind, m_iPrizeId);
            font(0, 32, 32 * s, 23, m_CheckWin.GetPriority() - 2);
            FontPrint_SetColorF(1, 1, 1, s);
            evstage::ElementAt(&m_CheckWin, 8, &x, &y);
            FontPrint_Printf(int32_t(x - 18), int32_t(y), "%s", text);
        }
        if (m_pRewardPlate != nullptr) {
            m_pRewardPlate->SetPriority(m_CheckWin.GetPriority() - 4);
            evstage::ElementAt(&m_CheckWin, 10, &x, &y);
            m_pRewardPlate->SetPos(x, y, 1.0f, 1.0f);
            m_pRewardPlate->Draw();
        }
    }
    if (m_iMode != 1 && m_AreaWin.IsVisible()) {
        font(1, 44, 44, 13, m_AreaWin.GetPriority() - 2);
        const uint32_t c = evstage::ElementColour(&m_AreaWin, 0);
        FontPrint_SetColor(0, 0, 0, int32_t(c >> 24));
        evstage::ElementAt(&m_AreaWin, 5, &x, &y);
        FontPrint_Printf(int32_t(x), int32_t(y + 2), "%s", name(std::min(m_iArea + 1, 4)));
    }
}
