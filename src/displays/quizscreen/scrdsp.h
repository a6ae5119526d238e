// scrdsp.h -- the common quiz screen's display requests: the 128 display types, their slot
// records and the free functions on the one display slot manager (scrdspmgr.h)
//
//   ScrDspMgr_Create(gameRoot);                           // once per game (or demonstration)
//   const int32_t w[5] = {score, 0, 0, 0, 0};
//   ScrDspMgr_Request(DSP_LAGEPOINT_L, SCRDSP_START, w);  // the own score figure enters
//   while (ScrDspMgr_GetSlotState(DSP_RESULT_GRAPH) != 0) ...   // a display's end
//   ScrDspMgr_Clear();                                    // between stages: every slot idle
//
// Every function does nothing and answers 0 or null without a manager, unless its line says
// otherwise.
#pragma once

#include <cstdint>

class PnTask;
class CGenreBallDsp;
class CQuizWindow;
class CNamePlateV2;

// The display types: slot numbers 0-127 of the manager.
enum ScrDspType : int32_t {
    DSP_COMMON_QUIZWIN_NAMEPOINTS = 0,
    DSP_COMMON_QUIZWIN = 1,
    DSP_COMMON_QUIZTIME_BAR = 2,
    DSP_COMMON_QUIZTIME_NUM = 3,
    DSP_LAGEPOINT_L = 4,
    DSP_LAGEPOINT_R = 5,
    DSP_KAKUTOKU_MY = 6,
    DSP_KAKUTOKU_RIVAL = 7,
    DSP_KAKUTOKU_MY_KEEP = 8,
    DSP_KAKUTOKU_RIVAL_KEEP = 9,
    DSP_RESULT_GRAPH = 10,
    DSP_COMMON_QUIZNUMBER = 11,
    DSP_COMMON_QUIZTURN = 12,
    DSP_QUESTIONPOINT_NUMBER = 13,
    DSP_HOLD_VALUE = 14,
    DSP_NAMEPLATE_DETAIL_MY = 15,
    DSP_NAMEPLATE_DETAIL_RIVAL = 16,
    DSP_STOP_ON_UPDATE = 17,
    DSP_CAMERA_QZ = 18,
    DSP_STOP_ON_START = 19,
    DSP_CAMERA_TAIKAI_VS_RST = 20,
    DSP_CAMERA_HAYAOSHI = 21,
    DSP_CAMERA_BUNKATU = 22,
    DSP_CAMERA_BUNKATU_TUMIKASANE = 23,
    DSP_CAMERA_QZ_CHIKIN = 24,
    DSP_CAMERA_BUNKATU_CHIKIN = 25,
    DSP_STAGE00 = 26, // DSP_STAGE01 ... DSP_STAGE14: 27 ... 40
    DSP_STAGE01,
    DSP_STAGE02,
    DSP_STAGE03,
    DSP_STAGE04,
    DSP_STAGE05,
    DSP_STAGE06,
    DSP_STAGE07,
    DSP_STAGE08,
    DSP_STAGE09,
    DSP_STAGE10,
    DSP_STAGE11,
    DSP_STAGE12,
    DSP_STAGE13,
    DSP_STAGE14,
    DSP_QUIZ_TOUCH = 41,
    DSP_QUIZ_FIGHT = 42,
    DSP_POINTUP_TEXT = 43,
    DSP_RESULT_GYAKUTEN = 44,
    DSP_RESULT_DOUTEN = 45,
    DSP_RESULT_SYOUSYAKETTEI = 46,
    DSP_RESULT_PTSENSYU = 47,
    DSP_RESULT_IPPONSYOUBU = 48,
    DSP_RESULT_TIMEUP = 49,
    DSP_STOREFIGHTING_ROUNDEND = 50,
    DSP_MY_TOKUI_NIGATE = 51,
    DSP_RIVAL_TOKUI_NIGATE = 52,
    DSP_MY_BREAK = 53,
    DSP_RIVAL_BREAK = 54,
    DSP_RESULT_YOUWIN = 55,
    DSP_RESULT_YOULOSE = 56,
    DSP_MY_BAKUHA_PENALTY = 57,
    DSP_RIVAL_BAKUHA_PENALTY = 58,
    DSP_GENRESELECT_SELECTEND = 59,
    DSP_GENRESELECT_HOJUU = 60,
    DSP_TIMER_99 = 61,
    DSP_RESULT_WINNER_L = 62,
    DSP_RESULT_WINNER_R = 63,
    DSP_BUTTON_NOSAVE = 64,
    DSP_FASTTECH_PATTERN = 65,
    DSP_FASTTECH_PATTERN_CHANGE = 66,
    DSP_QUIZ_TIME_BAR = 67,
    DSP_QUIZ_TIME_NUM = 68,
    DSP_CUTIN_CAMERA_4P = 69,
    DSP_SEAT_MOTION_0 = 70, // ... DSP_SEAT_MOTION_3: 73
    DSP_SEAT_MOTION_1,
    DSP_SEAT_MOTION_2,
    DSP_SEAT_MOTION_3,
    DSP_QUIZ_SET = 74,
    DSP_VS_RESULT = 75,
    DSP_MATCH_TITLE = 76,
    DSP_EMPTY_PART_A = 77,
    DSP_GENRE_BALLS = 78,
    DSP_EMPTY_PART_B = 79,
    DSP_QUIZ_WINDOW = 80,
    DSP_GYAKUTEN_STAR_TABLE = 81,
    DSP_NAMEPLATE_MEMBER_0 = 82, // ... DSP_NAMEPLATE_MEMBER_3: 85
    DSP_NAMEPLATE_MEMBER_1,
    DSP_NAMEPLATE_MEMBER_2,
    DSP_NAMEPLATE_MEMBER_3,
    DSP_NAMEPLATE_SEAT_0 = 86, // ... DSP_NAMEPLATE_SEAT_3: 89
    DSP_NAMEPLATE_SEAT_1,
    DSP_NAMEPLATE_SEAT_2,
    DSP_NAMEPLATE_SEAT_3,
    DSP_KAITOUKEN_FOCUS = 90,
    DSP_BUZZER_EMBLEM = 91,
    DSP_GYAKUTEN_TEXT_WINDOW = 92,
    DSP_CAMERA_QZ_4P_0 = 93, // ... DSP_CAMERA_QZ_4P_3: 96
    DSP_CAMERA_QZ_4P_1,
    DSP_CAMERA_QZ_4P_2,
    DSP_CAMERA_QZ_4P_3,
    DSP_CAMERA_QZ_4P_REACT_0 = 97, // ... DSP_CAMERA_QZ_4P_REACT_3: 100
    DSP_CAMERA_QZ_4P_REACT_1,
    DSP_CAMERA_QZ_4P_REACT_2,
    DSP_CAMERA_QZ_4P_REACT_3,
    DSP_ROUND_RESULT_0 = 101, // ... DSP_ROUND_RESULT_3: 104
    DSP_ROUND_RESULT_1,
    DSP_ROUND_RESULT_2,
    DSP_ROUND_RESULT_3,
    DSP_ROUND_RESULT_MAIN = 105,
    DSP_VS_RESULT_4P_0 = 106, // ... DSP_VS_RESULT_4P_3: 109
    DSP_VS_RESULT_4P_1,
    DSP_VS_RESULT_4P_2,
    DSP_VS_RESULT_4P_3,
    DSP_VS_RESULT_4P_MAIN = 110,
    DSP_SOKUHOU = 111,
    DSP_SOKUHOU_BANNER = 112,
    DSP_SB_START_WIPE = 113,
    DSP_SB_DAMAGE_RATIO = 114,
    DSP_SB_DAMAGE_RATIO_HELD = 115,
    DSP_SB_DAMAGE_RATIO_CLOSE = 116,
    DSP_SB_RULE = 117,
    DSP_SB_ROUND_FINISH_A = 118,
    DSP_SB_ROUND_FINISH_B = 119,
    DSP_SB_FINALIST_DECISION = 120,
    DSP_SB_DAMAGE_UP = 121,
    DSP_SB_MARK = 122,
    DSP_SB_QUALIFIED = 123,
    DSP_SB_DAMAGE_INFO = 124,
    DSP_SB_OMITTED_PERSONS = 125,
    DSP_LEAGUE_JUDGE = 126,
    DSP_LEAGUE_VS_RST = 127,
    SCRDSP_SLOTS = 128,
};

// The actions of a request.
enum ScrDspAction : int32_t {
    SCRDSP_NONE = 0,
    SCRDSP_START = 1,
    SCRDSP_STOP = 2,
    SCRDSP_CHANGE = 3,
    SCRDSP_PAUSE = 4,
    SCRDSP_RESUME = 5,
};

// One display slot (nine words); records never move while the manager lives.
struct ScrDspSlot {
    int32_t m_iActive;   // 1 while the slot runs
    int32_t m_iPaused;   // 1 while paused
    int32_t m_iPhase;    // the last accepted action: 1 started, 2 changed, 3 stopped
    int32_t m_iReserved; // 0; nothing reads it
    int32_t m_aArg[5];   // the words of the last accepted start, change or stop
};
static_assert(sizeof(ScrDspSlot) == 36, "nine words");

// ---- life ----
// Creates the manager under the parent when none exists: 1, or 0 when one exists.
int32_t ScrDspMgr_Create(PnTask* parent);
// Clears, kills the task and forgets it: 1, or 0 without a manager.
int32_t ScrDspMgr_Delete();
// Stops every slot and frees the parts; the task stays.
void ScrDspMgr_Clear();
// The task's phases 1, 2 and 4 (and its children's) off and on again; its draw keeps running.
void ScrDspMgr_Suspend();
void ScrDspMgr_Resume();

// ---- requests ----
// A request of slot 0-127 with five words (copied): the manager's result (1 accepted; 0 refused,
// for pause and resume always 0). A slot outside 0-127 is refused with a log line.
int32_t ScrDspMgr_Request(int32_t slot, int32_t action, const int32_t words[5]);
// The words {first, rest[0..3]}, and {value, 0, 0, 0, 0} (callers pass a record's address).
int32_t ScrDspMgr_RequestV(int32_t slot, int32_t action, int32_t first, const int32_t rest[4]);
int32_t ScrDspMgr_RequestP(int32_t slot, int32_t action, const void* value);
// 0 idle, 1 running, 2 paused.
int32_t ScrDspMgr_GetSlotState(int32_t slot);
// The slot's five argument words (slot 0's for a slot outside 0-127).
int32_t* ScrDspMgr_GetSlot(int32_t slot);

// ---- banks (these work without a manager) ----
void ScrDspMgr_LoadBanks();
void ScrDspMgr_FreeBanks();
int32_t ScrDspMgr_AreBanksLoaded();

// ---- parts ----
CQuizWindow* ScrDspMgr_GetQuizWindow();
// The question window's draw priority (nothing without the window).
void QuizWindow_SetPriority(int32_t priority);
CGenreBallDsp* ScrDspMgr_GetGenreBallDsp();
// The running match title cut short (its skip request).
void ScrDspMgr_CloseMatchTitle();
void* ScrDspMgr_GetPart77();
void* ScrDspMgr_GetPart79();
// The plate of group 0 or 1 whose member id matches; null for another group or none.
CNamePlateV2* ScrDspMgr_FindNamePlate(int32_t memberId, int32_t group);
void ScrDspMgr_SetSetModelDirty();
// The stage background queued into the layer, when there is one.
void ScrDspMgr_DrawStageBg(int32_t layer);
// The versus result's camera and motion models made ready (display type 75's own steps).
void ScrDspMgr_LoadVsResultCamera();
// 1 without a manager, or when the cut-in camera has finished.
int32_t ScrDspMgr_IsCutInCameraDone();
// 1 when seat 0-3's buzzer-variant seat camera runs and has its board.
int32_t ScrDspMgr_IsSeatCameraRunning(int32_t seat);
int32_t ScrDspMgr_SetStarMemberOrder(int32_t position, int32_t member);
int32_t ScrDspMgr_GetTurnValue();

// Every request given to ScrDspMgr_Request goes to the request hook as it was asked, before the
// manager's checks (also without a manager): the quiz-screen kit's recorder listens there
// (testing/quizscreenkit.h), the game sets none. The hook is part of this interface.
struct ScrDspRequestCall {
    int32_t slot;
    int32_t action;
    int32_t words[5];
};
using ScrDspRequestHook = void (*)(const ScrDspRequestCall& call);
// Installs the hook (null: none); returns the previous one.
ScrDspRequestHook ScrDspMgr_SetRequestHook(ScrDspRequestHook hook);

// ---- the seats of the common quiz screen ----
// True while display position 0-3's seat camera runs (started, not paused) and shows the seat's
// board, which takes the seat's answer table into the seat's own layer.
int32_t QuizScreen_GetSeatFlag(int32_t pos);
