// eventdsp.h -- CEventDsp, the event tower display: the area overview (mode 1), the floor column
// around the player's floor before a match (mode 2) and after it (mode 3) with the scroll from the
// old floor to the new one, the players overtaken, the bonus floors passed and the floor windows
//
//   dsp.Request(3, 1);   // open the after-match column; (3, 3) runs the scroll, (3, 2) closes
//   each frame: dsp.Update(); draw phase: dsp.Draw(61);   done / ready: dsp.m_iDone, dsp.m_iReady
//
// Floors 0-998 (shown 1-based); slot i of the 51 shows floor m_iFloor + i - 25; the scroll anchor
// plays 10 frames per floor. Not a task: the tower views host it; its states run on the phase
// runner (m_Phase, screens/screentask.h) while it is active.
#pragma once

#include <cstddef>
#include <cstdint>

#include "displays/plates/titleplate.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

class CEventData;

// The area overview's states (mode 1, m_Phase).
enum EventTowerState : int32_t {
    EVTOWER_OPEN = 1,
    EVTOWER_SHOWN = 2, // 60 frames, then the ticket's window or the area
    EVTOWER_TICKET_SHOW = 3,
    EVTOWER_TICKET = 4, // until "yes", the skip or 600 frames
    EVTOWER_TICKET_HIDE = 5,
    EVTOWER_AREA_BRANCH = 6, // 60 frames, then the area change or the floor window
    EVTOWER_AREA_SHOW = 7,
    EVTOWER_AREA = 8, // 240 frames or the skip
    EVTOWER_AREA_HIDE = 9,
    EVTOWER_FLOOR_WAIT = 10,
    EVTOWER_FLOOR_SHOW = 11,
    EVTOWER_FLOOR = 12, // 180 frames or the skip
    EVTOWER_FLOOR_HIDE = 13,
    EVTOWER_FRAME = 14,
    EVTOWER_DONE = 15,
    EVTOWER_CLOSED = 16,
};

// The floor column's states (modes 2 and 3, m_Phase).
enum EventColumnState : int32_t {
    EVCOLUMN_OPEN = 1,
    EVCOLUMN_READY = 2,
    EVCOLUMN_SHOWN = 3, // 3600 frames at most
    EVCOLUMN_DONE = 4,
    EVCOLUMN_CLOSED = 5,
    EVCOLUMN_RESULT = 6, // the check point or the next area
    EVCOLUMN_CHECKPOINT_SHOW = 7,
    EVCOLUMN_CHECKPOINT = 8, // 300 frames or the skip
    EVCOLUMN_CHECKPOINT_CLOSE = 9,
    EVCOLUMN_NEXT_AREA_BRANCH = 10,
    EVCOLUMN_NEXT_AREA_SHOW = 11,
    EVCOLUMN_NEXT_AREA = 12, // 180 frames or the skip
    EVCOLUMN_NEXT_AREA_HIDE = 13,
    EVCOLUMN_AFTER_NEXT_AREA = 14,
    EVCOLUMN_UP_DOWN_SHOW = 15,
    EVCOLUMN_UP_DOWN = 16, // 120 frames
    EVCOLUMN_UP_DOWN_FRAME = 17,
    EVCOLUMN_AREA_WINDOW = 18, // the scroll asked for
    EVCOLUMN_ANCHOR = 19,
    EVCOLUMN_ELEVATOR_WAIT = 20,
    EVCOLUMN_SCROLL = 21,
    EVCOLUMN_SCROLLED = 22,
    EVCOLUMN_OVERTAKEN_BRANCH = 23,
    EVCOLUMN_OVERTAKEN_SHOW = 24,
    EVCOLUMN_OVERTAKEN = 25, // 300 frames or the skip
    EVCOLUMN_OVERTAKEN_HIDE = 26,
    EVCOLUMN_BONUS_BRANCH = 27,
    EVCOLUMN_BONUS_SHOW = 28,
    EVCOLUMN_BONUS = 29, // 180 frames or the skip
    EVCOLUMN_BONUS_HIDE = 30,
    EVCOLUMN_ELEVATOR_PREOPEN = 31,
    EVCOLUMN_ELEVATOR_OPENING = 32, // 90 frames
    EVCOLUMN_ELEVATOR_FRAME = 33,
    EVCOLUMN_FLOOR_WINDOW_SHOW = 34,
    EVCOLUMN_FLOOR_WINDOW = 35, // 90 or 180 frames, or the skip
    EVCOLUMN_DOOR_OPEN = 36,
    EVCOLUMN_DOOR_OPENED = 37, // 60 frames
};

class CEventDsp : public CPhaseRunner<CEventDsp> {
public:
    static constexpr int32_t SLOTS = 51, BONUS_GETS = 10;

    CEventDsp();
    ~CEventDsp();
    CEventDsp(const CEventDsp&) = delete;
    CEventDsp& operator=(const CEventDsp&) = delete;

    void Request(int32_t mode, int32_t command)
    {
        m_iMode = mode;
        m_iCommand = command;
    }
    void Update();
    void Draw(int32_t layer);

    void SetData();
    void SetFloorData(int32_t afterMatch);
    int32_t GetScrollFrames(int32_t moved) const;
    void LoadLayout();
    void SetupTower();
    void ScrollStep(float progress, int32_t silent);
    void FinishScroll();
    void AddBonusGet(int32_t amount);
    void ShowCheckPoint();
    void CheckTouch();
    void UpdateSprites();
    void MoveBonusGets();
    int32_t IsFloorSlotVisible(int32_t slot) const;
    int32_t GetRewardSize(int32_t amount) const;
    static int32_t GetPeopleIconFrame(int32_t n);
    static int32_t AreaOf(int32_t floor);

    // the parts
    CSprite m_Tower, m_AreaChange, m_FloorWin, m_Anchor;
    CSprite m_Bases[SLOTS], m_People[SLOTS], m_Icons[SLOTS];
    int32_t m_aSlotPeople[SLOTS] = {};
    CSprite m_Above, m_Below, m_UpDown, m_Cover, m_AreaLabel, m_MyPos, m_BonusAnchor;
    CSprite m_BonusGets[BONUS_GETS];
    CSprite m_Overtaken, m_CheckWin, m_FloorNumber, m_Ranking, m_NextArea, m_AreaWin, m_FirstWin, m_Yes;

    int32_t m_iLoaded = 0;
    int32_t m_iMode = 0, m_iCommand = 0;
    int32_t m_iBestFloor = 0;
    int32_t m_iFloor = 0;
    int32_t m_iArea = 0, m_iAreaStep = 0;
    int32_t m_iFloorType = 0;
    int32_t m_iSpecial = 0;
    int32_t m_iRank = 0;
    int32_t m_iCharaIcon = 0, m_iCharaIcon2 = 0;
    int32_t m_iRewardScale = 40;
    // The scroll's length and its own clock: it sets the floors' place by the time over the length.
    float m_fScrollLength = 0.0f; // the scroll's frames; its time is the scroll state's frames
    int32_t m_iCheckDistance = 0;
    int32_t m_iReward = 0;
    int32_t m_iShowAreaFirst = 0;
    int32_t m_iTitleId = 0;
    int32_t m_iRewardTitle = 0, m_iPrizeKind = 0, m_iPrizeId = 0;
    CTitlePlate m_PlateA, m_PlateB;
    int32_t m_iMoved = 0;
    int32_t m_iPassed = 0;
    int32_t m_iOvertaken = 0;
    int32_t m_iCheckFloor = 0;
    int32_t m_iResultKind = 0;
    float m_BonusPos[BONUS_GETS][3] = {};
    int32_t m_iBonusCount = 0, m_iBonusShown = 0;
    int32_t m_iTicketInfo = 0;
    CTitlePlate* m_pRewardPlate = nullptr;
    int32_t m_iDone = 0;
    int32_t m_iActive = 0;
    int32_t m_iReady = 0;
    CTouchArea m_Touch{};
    int32_t m_iMusic = 0;

private:
    // Into a state without its row's leave (a step's branch, a skip); a request's, made before the
    // runner in its frame, counts that frame in the state.
    void GoRequested(int32_t state);
    void HandleRequest();
    // The overview states' steps and leaves, in the order of their table.
    void TowerShown();
    void ShowTicket();
    void HideTicket();
    void AreaBranch();
    void ShowAreaChange();
    void HideAreaChange();
    void ShowFloorWin();
    void HideFloorWin();
    void TowerDone();
    static const ScreenPhase<CEventDsp> kOverviewSteps[15];
    // The column states' steps and leaves, in the order of their table.
    void ColumnReady();
    void ColumnDone();
    void ResultBranch();
    void ShowCheckPointStep();
    void CloseCheckPoint();
    void NextAreaBranch();
    void ShowNextArea();
    void HideNextArea();
    void AfterNextArea();
    void OpenAreaWindow();
    void MoveAnchor();
    void WaitForElevator();
    void StartScroll();
    void ScrollFloors();
    float ScrollFrames() const;
    void ScrolledStep();
    void OvertakenBranch();
    void ShowOvertakenStep();
    void HideOvertaken();
    void BonusBranch();
    void ShowBonusStep();
    void HideBonus();
    void PreOpenElevator();
    void ShowFloorWindow();
    float FloorWindowFrames() const;
    void OpenElevatorDoor();
    static const ScreenPhase<CEventDsp> kColumnSteps[36];
    void CloseColumn();
    void FillRecord(int32_t cur);
    void SetPeopleCounts(int32_t n, bool onlyVisible);
    void FloorWindow(bool afterScroll);
    void UpDownText();
    void AfterScroll();
    void Overtaken();
    void HideCheckWindow();
    void ShowAreaWindow(bool show);
    void BonusShow();
    void BonusHide();
    void DrawTexts(int32_t layer);
    void PlaceFloorBase(int32_t slot, int32_t floor, const int32_t* record);
    int32_t RewardOf(const int32_t* record) const;
};
