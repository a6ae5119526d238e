// eventstage.h -- the event ("taikai") screen between event games: the tournament continue screen
// and the eight staging tasks it creates as its children (start screen, frame, director, two tower
// views, score panels, tickets, elevator), each a task singleton reached through free functions
//
//   TaikaiContinue_SetMode(1); TaikaiContinue_Create(game);   // the game flow's event sequence
//   if (TaikaiContinue_IsWaitingResult()) ... TaikaiContinue_SetResult(cpu ? 1 : 2);
//   if (TaikaiContinue_IsEnd()) -> EVENTSTART
//
// The director reports 28 (start), 29 (ready for the matching result) and 30 (result shown) and
// takes the command pair 31 or 32 with 34. The tower display CEventDsp (eventdsp.h) is hosted by
// the two tower views.
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "displays/widgets/stepsprite.h"
#include "framework/task/pntask.h"
#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/events/eventdsp.h"
#include "screens/screentask.h"

class CAnimTrack;
class CModelObj;
class CEventData;
class CTitlePlate;
class HyTexture;
class VqFileHandle;

// ---- the staging director
enum EventDirectorStatus : int32_t { EVSTAGE_START = 28, EVSTAGE_READY = 29, EVSTAGE_SHOWN = 30 };
enum EventDirectorCommand : int32_t { EVSTAGE_CPU = 31, EVSTAGE_HUMAN = 32, EVSTAGE_NONE = 33, EVSTAGE_SECOND = 34 };

// The stage director's states, by their numbers.
enum EventDirectorPhase : int32_t {
    EVDIR_OPEN = 0,
    EVDIR_NEXT_FLOOR = 1,
    EVDIR_FLOOR = 2,
    EVDIR_NO_TICKET = 3,
    EVDIR_NO_TICKET_OPEN = 5,
    EVDIR_NO_TICKET_WAIT = 6,
    EVDIR_NO_TICKET_CLOSE = 7,
    EVDIR_TO_SEQUENCE = 8,
    EVDIR_GONE = 9,
    EVDIR_VIEW = 10,
    EVDIR_TICKETS = 11,
    EVDIR_TICKET_USE = 12,
    EVDIR_READY = 14,
    EVDIR_RIVAL = 15,
    EVDIR_SHOWN = 16,
    EVDIR_CLIMB = 17,
    EVDIR_CLIMB_VIEW = 18,
    EVDIR_ELEVATOR = 19,
    EVDIR_TOWER = 20,
    EVDIR_ARRIVE = 23,
    EVDIR_ARRIVED = 24,
    EVDIR_FRAME_OUT = 26,
    EVDIR_FRAME_GONE = 27,
};

// Its state m_Phase is one of EVDIR_*.
class CEventStageDirector : public CScreenTask<CEventStageDirector> {
public:
    CEventStageDirector(PnTask* parent, int32_t mode, int32_t tickets, int32_t floorDiff);
    ~CEventStageDirector() override;
    void Update() override;
    void Draw() override;

    int32_t m_iStatus = EVSTAGE_START;
    int32_t m_iCommand = EVSTAGE_NONE;
    int32_t m_iSecond = EVSTAGE_SECOND;
    int32_t m_iMode = 0;
    int32_t m_iTickets = 0;
    CTouchArea m_Confirm{};
    CSysDialog* m_pDialog = nullptr;

private:
    // The states' steps and what they do as they are left, in the order of the table.
    void Fade();
    void LeaveOpen();
    void StepFloor();
    void OpenConfirm();
    void StepNoTicketWait();
    void Confirm();
    void CloseConfirm();
    void ToSequence();
    void StepView();
    void StartTickets();
    void StepTicketUse();
    void StepReady();
    void StepRival();
    void LeaveClimb();
    void StepClimbView();
    void StepElevator();
    void StepTower();
    void LeaveArrive();
    void LeaveArrived();
    void KillElevator();
    void LeaveFrameGone();
    static const ScreenPhase<CEventStageDirector> kPhases[23];
};

int32_t EventStageDirector_Create(PnTask* parent, int32_t mode, int32_t tickets, int32_t floorDiff);
int32_t EventStageDirector_Kill();
CEventStageDirector* EventStageDirector_Get();
// -2 without a director.
int32_t EventStageDirector_GetStatus();
void EventStageDirector_SetCommand(int32_t command, int32_t second);
// 1 without a director or while it waits for the tower (its state 20).
int32_t EventStageDirector_IsTowerWait();

// ---- the frame and the two tower views
class CEventFrame : public CScreenTask<CEventFrame> {
public:
    explicit CEventFrame(PnTask* parent);
    void Update() override;
    void Draw() override;
    // Visible at the priority, clip 0 once then clip 2 looping, frame 0, evaluated.
    static void Open(CStepSprite* s, int32_t priority);

    CStepSprite m_Frame, m_Matching, m_Cover, m_TitleBar;
};
int32_t EventFrame_Create(PnTask* parent);
int32_t EventFrame_Kill();
CEventFrame* EventFrame_Get();

// A view hosting the tower display; the event screen has two, each the one of its kind.
template <int32_t View>
class CEventTowerViewOf : public CScreenTask<CEventTowerViewOf<View>> {
public:
    explicit CEventTowerViewOf(PnTask* parent) : CScreenTask<CEventTowerViewOf<View>>(parent) {}
    void Update() override { m_Dsp.Update(); }
    void Draw() override { m_Dsp.Draw(61); }
    CEventDsp m_Dsp;
};
using CEventTowerView = CEventTowerViewOf<1>;
using CEventTowerView2 = CEventTowerViewOf<2>;
int32_t EventTowerView_Create(PnTask* parent);
int32_t EventTowerView_Kill();
CEventTowerView* EventTowerView_Get();
int32_t EventTowerView2_Create(PnTask* parent);
int32_t EventTowerView2_Kill();
CEventTowerView2* EventTowerView2_Get();

// ---- the start screen
// Its states, by their numbers.
enum EventStartPhase : int32_t {
    EVSTART_TITLE = 0,    // the title picture, the period and the entry hours
    EVSTART_RULES = 10,   // the first rule page (a card that has not seen the ticket explanation)
    EVSTART_MESSAGE = 20, // the second: the event's message
    EVSTART_ENTRY = 30,   // the entry call
    EVSTART_LEAVE = 35,   // its pages go
    EVSTART_FADE = 40,    // the fade out
    EVSTART_END = 50,
};

// Its state m_Phase is one of EVSTART_*.
class CEventStart : public CScreenTask<CEventStart> {
public:
    enum { BG, NAME, DATEWIN, STARTDATE, ENDDATE, ENTRYSTART, ENTRYEND, RULE1, RULE2, ENTRY, SPRITES };
    explicit CEventStart(PnTask* parent);
    ~CEventStart() override;
    void Phase1Pre() override;
    void Update() override;
    void Draw() override;
    int32_t LoadPicture(int32_t startDate, int32_t endDate, int32_t entryStart, int32_t entryEnd, const char* path);

    int32_t m_iStartDate = -1, m_iEndDate = -1;
    int32_t m_iEntryStart = -1, m_iEntryEnd = -1;
    int32_t m_iExplanation = 0;
    int32_t m_iActive = 0;
    int32_t m_iSetUp = 0;
    int32_t m_iLoading = 0;
    int32_t m_iSlideSound = 0;
    CSprite m_Sprites[SPRITES];
    VqFileHandle* m_pFile = nullptr;
    HyTexture* m_pPicture = nullptr;
    const char* m_pMessage = nullptr;

private:
    void Setup();
    // The states' steps (the skip of this frame read before them) and what they do as they are left.
    void Skip();
    void StepTitle();
    void StepRules();
    void LeaveMessage();
    void LeaveEntry();
    void LeaveLeave();
    static const ScreenPhase<CEventStart> kPhases[7];
    bool m_bSkip = false;
};
int32_t EventStart_Create(PnTask* parent);
int32_t EventStart_LoadPicture(int32_t startDate, int32_t endDate, int32_t entryStart, int32_t entryEnd,
                               const char* path);
int32_t EventStart_IsEnd();
int32_t EventStart_Kill();
CEventStart* EventStart_Get();
int32_t EventStart_TakeFlag();
void EventStart_ClearFlag();
// The card mode's name of the same at a play's start.
inline void EventStage_ResetFlag() { EventStart_ClearFlag(); }

// ---- the tickets
// The ticket screen's states, by their numbers.
enum EventOpeningPhase : int32_t {
    EVOPEN_GAIN = 100,
    EVOPEN_GAIN_STACK = 240,
    EVOPEN_GAIN_LEVEL = 250,
    EVOPEN_GAIN_CLOSED = 270,
    EVOPEN_GAIN_DONE = 300,
    EVOPEN_FIRST = 1000,
    EVOPEN_FIRST_STACK = 1050,
    EVOPEN_TEAR = 1100,
    EVOPEN_TEAR_SOUND = 1200,
    EVOPEN_TEAR_OFF = 1201,
    EVOPEN_SLIDE = 1210,
    EVOPEN_SLID = 1300,
    EVOPEN_EXPLAIN_CHECK = 1340,
    EVOPEN_EXPLAIN_OPEN = 1345,
    EVOPEN_EXPLAIN = 1350,
    EVOPEN_EXPLAIN_CLOSE = 1370,
    EVOPEN_EXPLAIN_CLOSED = 1380,
    EVOPEN_USED = 1400,
    EVOPEN_AGAIN = 10000,
};

// Its state m_Phase is one of EVOPEN_*.
class CEventOpening : public CScreenTask<CEventOpening> {
public:
    enum { YES, TEXT1, TEXT2, WINDOW, WINDOW2, PARTS };
    CEventOpening(PnTask* parent, int32_t explanation, int32_t firstEntry, int32_t shine, int32_t tickets,
                  float priorityBase);
    ~CEventOpening() override;
    void Update() override;
    void Draw() override;
    void StartUse();
    // The gain from outside the runner (EventOpening_StartGain), its call counted in the state.
    void StartGain() { EnterCounted(kPhases, EVOPEN_GAIN); }
    // The skip flag of this frame; 1 once the ticket is used (state 1400).
    int32_t SetSkip(int32_t skip);
    void ShowStack(int32_t rest);
    // Opens the base at rest (the director's ticket base, EventOpening_ShowTickets).
    void OpenBase(int32_t restStack);

    int32_t m_iFirstEntry = 0;
    int32_t m_iActive = 1;
    int32_t m_iShine = 0;
    int32_t m_iSkip = 0;
    int32_t m_iExplanation = 0;
    int32_t m_iTickets = 0;
    float m_fBase = 5000.0f;
    CSprite m_Base;
    CSprite m_Tickets[4];
    CSprite m_Parts[PARTS];
    CTouchArea m_Touch{};
    int32_t m_iLaidOut = 0;

private:
    void Layout();
    int32_t P(float offset) const { return int32_t(m_fBase - offset); }
    void LayoutTickets(bool useClip);
    void CloseStack();
    // The states' steps and what they do as their waits end, in the order of the table.
    void AddGained();
    void LevelUp();
    void CloseGained();
    void StepSkip();
    void ShowUsed();
    void CloseText1();
    void StepExplainCheck();
    void StepExplain();
    void Confirm();
    void CloseWindow();
    void StepAgain();
    void Tear();
    void StepTearSound();
    void TearSound();
    void TearOff();
    void Slide();
    static const ScreenPhase<CEventOpening> kPhases[19];
};
// -1 when one exists; else -2 for fewer than 1 ticket, 1 otherwise.
int32_t EventOpening_Create(PnTask* parent, int32_t explanation, int32_t firstEntry, int32_t shine, int32_t tickets,
                            float priorityBase, int32_t spare);
void EventOpening_CreateMine(PnTask* parent, float priorityBase);
int32_t EventOpening_Kill();
void EventOpening_Delete();
CEventOpening* EventOpening_Get();
void EventOpening_ShowTickets();
void EventOpening_StartGain();
int32_t EventOpening_IsGainDone();
void EventOpening_SetNewFlag();
void EventOpening_ClearNewFlag();

// ---- the score panels
class CEventScore : public CScreenTask<CEventScore> {
public:
    explicit CEventScore(PnTask* parent);
    ~CEventScore() override;
    void Update() override;
    void Draw() override;
    void Show();
    void SetScore(int32_t floor, int32_t area, int32_t wins, int32_t rate, int32_t rank, int32_t players);
    void SetTotal(int32_t floor, int32_t wins, int32_t rate);
    void SetCheckPoint();

    CStepSprite m_Sprites[10];
    CTitlePlate* m_pPlate = nullptr;
    char m_szReward[256] = {};
};
int32_t EventScore_Create(PnTask* parent);
int32_t EventScore_Kill();
CEventScore* EventScore_Get();
// The labelled prize text of a prize kind and id; empty for kinds without one or an unknown part.
void EventReward_FormatPrize(char out[256], int32_t kind, int32_t id);

// ---- the elevator
// The elevator's states, by their numbers: the ride, its stop, and the after-ride commands.
enum EventElevatorPhase : int32_t {
    ELEV_IDLE = 0,     // set up, waiting for the move
    ELEV_RIDE = 1,     // riding (skippable but an area-change ride)
    ELEV_STOP = 2,     // stopping
    ELEV_STOPPED = 3,  // arrived
    ELEV_PRE_OPEN = 4, // the command: before the door
    ELEV_PRE_OPENED = 5,
    ELEV_DOOR = 6, // the command: the door opens
    ELEV_DOOR_OPEN = 7,
    ELEV_FLASH = 8, // the command: the flash pose
    ELEV_FLASHED = 9,
    ELEV_BEST = 10, // the command: the best pose
    ELEV_BESTED = 11,
};

// Its state m_Phase is one of ELEV_*.
class CEventElevator : public CScreenTask<CEventElevator> {
public:
    enum { CAMERA, AREA, SKY, NEXT, SKY2, MODELS };
    CEventElevator(PnTask* parent, int32_t previousFloor, int32_t currentFloor, int32_t kind, int32_t background);
    ~CEventElevator() override;
    void Phase1Pre() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;
    void StartMove();
    void PickIdleMotion(int32_t afterSwitch);
    // The after-ride commands: ELEV_PRE_OPEN, ELEV_DOOR, ELEV_FLASH, ELEV_BEST.
    void Command(int32_t state);

    CModelObj* m_pModels[MODELS] = {};
    CAnimTrack* m_pTracks[MODELS] = {};
    int32_t m_iSwitched = 0;
    float m_fSwitchCount = 0.0f;
    int32_t m_iActive = 0;
    int32_t m_iSetUp = 0;
    int32_t m_iBackground = 0;
    int32_t m_iArea = 0;
    float m_fAreaOffset[4] = {};
    int32_t m_iKind = 0;
    int32_t m_iPrevFloor = 0, m_iCurFloor = 0;
    jbMatrix m_Base{};
    int32_t m_iRideType = 0;
    int32_t m_iDistance = 0;
    int32_t m_iSkip = 0;
    int32_t m_iRidePort = -1;
    int32_t m_iFemale = 0;

    static int32_t RideFrames(int32_t type);
    static bool RidesDown(int32_t type);

private:
    void Setup();
    void Layer(int32_t male, int32_t value); // the pose pair's own layer by the avatar's sex
    void Camera(int32_t layer, int32_t value);
    void SwitchArea();
    // The states' steps and what the commands do as they enter and leave a state.
    float RideHold() const;
    void StepRide();
    void StepPose();
    void PoseSound();
    void EnterPreOpen();
    void EnterDoor();
    void EnterFlash();
    void LeaveFlash();
    void EnterBest();
    static const ScreenPhase<CEventElevator> kPhases[12];
    static const ScreenPhase<CEventElevator> kPoseSteps[2];
};
int32_t EventElevator_Create(PnTask* parent, int32_t previousFloor, int32_t currentFloor, int32_t kind,
                             int32_t background);
int32_t EventElevator_Kill();
CEventElevator* EventElevator_Get();
int32_t EventElevator_Skip(int32_t x);
int32_t EventElevator_IsSkippable();
void EventElevator_PreOpen();
void EventElevator_OpenDoor();
void EventElevator_PoseFlash();
void EventElevator_PoseBest();
// Ride type and distance value of a ride of this kind over d floors.
void EventElevator_RideOf(int32_t kind, int32_t d, int32_t* type, int32_t* distance);

// ---- the tournament continue screen
// Its states, by their numbers.
enum TaikaiContinuePhase : int32_t {
    TAIKAI_LOAD = 0,        // fades in and waits for its banks
    TAIKAI_START = 1,       // the start screen
    TAIKAI_STAGING = 2,     // the staging tasks, until the director is ready for the result
    TAIKAI_WAIT_RESULT = 3, // waits for the game flow's matching result
    TAIKAI_SHOW_RESULT = 4, // the director shows it
    TAIKAI_END = 5,
};

// Its state m_Phase is one of TAIKAI_*; a state asked for (Next) is entered at the next frame's start.
class CTaikaiContinue : public CScreenTask<CTaikaiContinue> {
public:
    explicit CTaikaiContinue(PnTask* parent);
    ~CTaikaiContinue() override;
    void Update() override;
    int32_t IsWaitingResult() const { return m_Phase.Phase() == TAIKAI_WAIT_RESULT ? 1 : 0; }
    void SetResult(int32_t result) { m_iResult = result; }
    int32_t IsEnd() const { return m_Phase.Phase() == TAIKAI_END ? 1 : 0; }

    int32_t m_iNextState = 0;
    bool m_bChanged = false;
    CEventData* m_pEventData = nullptr;
    int32_t m_iResult = 0;
    int32_t m_iMode = 0;

private:
    void Next(int32_t state);
    // The states: what each does as it is entered, and its step.
    void EnterLoad();
    void EnterStart();
    void EnterStaging();
    void StepLoad();
    void StepStart();
    void StepStaging();
    void StepWaitResult();
    void StepShowResult();
    static const ScreenPhase<CTaikaiContinue> kPhases[6];
};
void TaikaiContinue_Create(PnTask* parent);
int32_t TaikaiContinue_SetMode(int32_t mode);
// The mode select's name of the same: the mode the next tournament continue screen takes.
inline void TaikaiContinue_SetCarry(int32_t mode) { TaikaiContinue_SetMode(mode); }
int32_t TaikaiContinue_IsWaitingResult();
int32_t TaikaiContinue_SetResult(int32_t result);
int32_t TaikaiContinue_IsEnd();
void TaikaiContinue_End();
CTaikaiContinue* TaikaiContinue_Get();
// The floor the last continue screen showed (tests start from a clean state with -1: none).
int32_t TaikaiContinue_GetLastFloor();
void TaikaiContinue_SetLastFloor(int32_t floor);
