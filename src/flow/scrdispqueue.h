// scrdispqueue.h -- ScrDispQueue: a match manager's staging of the quiz screen, a ring of timed
// display requests run one after the other; each ends at once, after its frames or when its
// display slot has finished
//
//   m_queue.Init();                                            // the owner's constructor
//   m_queue.Push(DSPREQ_QUIZ_TOUCH, 120, SCRDISP_CHG_TIME, 0, 0, 0, 0, 0);
//   each frame, from the owner's update: m_queue.Update();
//   finished: m_queue.m_iState == 0 && m_queue.m_iWrite == m_queue.m_iRead
#pragma once

#include <cstdint>

#include "displays/quizscreen/genreball.h"

// The request types (0-86); the types without a name have no action.
enum ScrDispRequestType : int32_t {
    DSPREQ_WAIT = 0,
    DSPREQ_SET_CUE_0 = 4,
    DSPREQ_MATCH_TITLE = 5,
    DSPREQ_MATCH_TITLE_STOP = 6,
    DSPREQ_MATCH_TITLE_CLOSE = 7,
    DSPREQ_SET_CUE_1100 = 8,
    DSPREQ_ROUND_START = 9,
    DSPREQ_QUIZ_TOUCH = 10,
    DSPREQ_QUIZ_TOUCH_END = 11,
    DSPREQ_BUZZER_EMBLEM = 12,
    DSPREQ_GYAKUTEN_TEXT_WINDOW = 13,
    DSPREQ_TIME_BAR_ON = 18,
    DSPREQ_TIME_BAR_OFF = 19,
    DSPREQ_EMPTY_PART_A = 20,
    DSPREQ_GENRE_BALLS = 28,
    DSPREQ_GENRE_BALLS_RESET = 29,
    DSPREQ_GENRE_BALLS_PLACE = 30,
    DSPREQ_GENRE_BALLS_PLACE_SOME = 31,
    DSPREQ_GENRE_BALLS_CMD3 = 32,
    DSPREQ_GENRE_BALLS_CMD3_B = 33,
    DSPREQ_GENRE_BALLS_CMD4 = 34,
    DSPREQ_GENRE_BALLS_CMD5 = 35,
    DSPREQ_QUIZ_WINDOW = 36,
    DSPREQ_QUIZ_WINDOW_STOP = 37,
    DSPREQ_QUIZ_WINDOW_OPEN = 38,
    DSPREQ_QUIZ_WINDOW_CLOSE = 39,
    DSPREQ_QUIZ_START_4P = 40,
    DSPREQ_STAR_TABLE = 41,
    DSPREQ_STAR_TABLE_CHANGE = 42,
    DSPREQ_STAR_TABLE_STOP = 43,
    DSPREQ_GENRE_SELECTOR = 45,
    DSPREQ_SOKUHOU = 46,
    DSPREQ_SOKUHOU_BANNER = 47,
    DSPREQ_SOKUHOU_BANNER_STOP = 48,
    DSPREQ_QUIZ_START_2P = 49,
    DSPREQ_QUIZ_TURN = 50,
    DSPREQ_QUIZ_TURN_END = 51,
    DSPREQ_QUESTION_POINT = 52,
    DSPREQ_PT_SENSYU = 53,
    DSPREQ_PT_SENSYU_END = 54,
    DSPREQ_IPPON_SYOUBU = 55,
    DSPREQ_IPPON_SYOUBU_END = 56,
    DSPREQ_FIGHT = 58,
    DSPREQ_HANDICAP = 59,
    DSPREQ_HANDICAP_HIDE = 60,
    DSPREQ_FASTTECH_PATTERN = 61,
    DSPREQ_FASTTECH_CHANGE = 62,
    DSPREQ_KAITOU_CHANGE = 63,
    DSPREQ_TOKUI_NIGATE = 64,
    DSPREQ_TURN_CHANGE = 65,
    DSPREQ_SB_RULE = 67,
    DSPREQ_SB_QUALIFIED = 68,
    DSPREQ_SB_DAMAGE_UP = 69,
    DSPREQ_SB_DAMAGE_RATIO = 70,
    DSPREQ_SB_DAMAGE_RATIO_CLOSE = 71,
    DSPREQ_SB_ROUND_FINISH_B = 72,
    DSPREQ_SB_FINALIST_DECISION = 73,
    DSPREQ_SB_MARK = 74,
    DSPREQ_SB_DESPERATE = 75,
    DSPREQ_SB_OMITTED = 76,
    DSPREQ_SB_DROP_OUT = 77,
    DSPREQ_SB_DROP_OUT_ONE = 78,
    DSPREQ_SB_FALL = 79,
    DSPREQ_SB_OMITTED_PERSONS = 80,
    DSPREQ_SB_OMITTED_INFO = 81,
    DSPREQ_SB_KNOCK_OUT = 82,
    DSPREQ_SET_CUE_0_SB = 83,
    DSPREQ_WAIT_ROUND_RESULT = 84,
    DSPREQ_SEAT_EFFECT_OFF = 85,
    DSPREQ_TABLE_POINTS = 86,
    SCRDISP_REQUEST_TYPES = 87,
};

// When the queue moves on after dispatching a request.
enum ScrDispChange : int32_t {
    SCRDISP_CHG_NOW = 0,  // the next request in the next frame
    SCRDISP_CHG_TIME = 1, // after `time` frames (0 or less: at once)
    SCRDISP_CHG_SLOT = 2, // when the request's display slot is idle (no slot: after `time`)
};

// One request (nine words).
struct ScrDispRequest {
    int32_t type;
    int32_t time; // frames
    int32_t zero; // always 0 when pushed
    int32_t chgType;
    int32_t value[5];
};
static_assert(sizeof(ScrDispRequest) == 36, "nine words");

struct ScrDispBallPos {
    float x, y, z;
    int32_t w; // copied along
};

class ScrDispQueue {
public:
    ScrDispQueue() = default;
    virtual ~ScrDispQueue();
    ScrDispQueue(const ScrDispQueue&) = delete;
    ScrDispQueue& operator=(const ScrDispQueue&) = delete;

    void Init();
    // Appends unless the ring holds 19 requests already (then logged and dropped); logged.
    void Push(int32_t type, int32_t time, int32_t chgType, int32_t value0, int32_t value1, int32_t value2,
              int32_t value3, int32_t value4);
    int32_t Pop(ScrDispRequest* out);
    int32_t Count() const;
    int32_t Update();
    int32_t Dispatch();

    ScrDispRequest* m_pRing = nullptr;
    int32_t m_iWrite = 0;
    int32_t m_iRead = 0;
    int32_t m_iCapacity = 0;
    ScrDispRequest m_cur = {};
    float m_fElapsed = 0.0f;
    int32_t m_iState = 0; // 0 the next request may go, 2 the current one waits for its end
    int32_t m_iTimeBarShown = 0;
    int32_t m_iSlot = -1; // the display slot the current request waits for, -1 none
    ScrDispBallPos m_aBallPos[6] = {};
    GenreBallData m_genreBalls = {}; // filled by the owner before request 28
    int32_t m_aStarRecord[3] = {};   // request 41's record, read by display type 81 while it runs

private:
    // A slot-waiting request ends, logged, once it has waited this long (a display that never
    // finishes must not freeze the staging).
    bool OverLimit() const;
};

// The parent of the parts the requests make (the announcement, the turn change): the game object
// unless set (tests whose game is outside the stepped tree set their own); the previous one.
class PnTask;
PnTask* ScrDispQueue_SetPartParent(PnTask* parent);

// ---- a queue held as a handle by the match managers (their data lives with the game state, a
// floor below)
struct RoundBoardRecord;
void* ScrDispQueue_New();
void ScrDispQueue_Delete(void* queue);
void ScrDispQueue_Push(void* queue, int32_t type, int32_t time, int32_t chgType, int32_t v0, int32_t v1, int32_t v2,
                       int32_t v3, int32_t v4);
void ScrDispQueue_Update(void* queue);
// No request runs and none is queued (also for a null handle).
int32_t ScrDispQueue_IsIdle(const void* queue);
// The round board becomes the genre-ball data of the next request 28.
void ScrDispQueue_SetBoard(void* queue, const RoundBoardRecord* board);
// The six genre-ball positions (x, y, z, w) of the next request 30.
void ScrDispQueue_SetBallPos(void* queue, const float pos[6][4]);
