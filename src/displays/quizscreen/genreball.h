// genreball.h -- the genre balls: the set-up record the match managers fill and the request queue
// hands on, and CGenreBallDsp, the sub-window of the common quiz screen that shows the round, the
// quiz title, the area number and a row of up to 20 genre balls that advance and are used up
//
//   auto* d = new CGenreBallDsp(&record);   // display type 78's start
//   d->SetPriority(5006);
//   each frame: d->Update(); d->Draw();
//   d->Request(GENREBALL_OPEN) ... d->Request(GENREBALL_CONSUME) ... d->Request(GENREBALL_CLOSE)
#pragma once

#include <cstdint>

class CSprite;

constexpr int32_t GENREBALL_BALLS = 20;

struct GenreBallData {
    int32_t kind;                    // 0-2 match layouts, 3 the area layout
    int32_t round;                   // 1-6
    int32_t quizType;                // of the current quiz
    int32_t ballCount;               // 0-20
    int32_t genre[GENREBALL_BALLS];  // 0-8; other values (9) no genre
    int32_t colour[GENREBALL_BALLS]; // 0-7
    int32_t damage[GENREBALL_BALLS]; // 1-3, 0 none
    int32_t star[GENREBALL_BALLS];   // 1 or 2, 0 none
    int32_t areaNumber;              // 0-999
    int32_t areaKind;                // 1-4, else 0
};
static_assert(sizeof(GenreBallData) == 86 * 4, "86 words");

// The commands of CGenreBallDsp::Request.
enum GenreBallCommand : uint32_t {
    GENREBALL_OPEN = 1,
    GENREBALL_OPEN_NO_PLATE = 2,
    GENREBALL_ADVANCE = 3,
    GENREBALL_CONSUME = 4,
    GENREBALL_CLOSE = 5,
};

enum GenreBallState : int32_t {
    GENREBALL_NEW = 0,
    GENREBALL_READY = 1,
    GENREBALL_OPENING = 2,
    GENREBALL_OPENING_NO_PLATE = 3,
    GENREBALL_ADVANCING = 4,
    GENREBALL_CONSUMING = 5,
    GENREBALL_CLOSING = 6,
    GENREBALL_SETTLED = 7,
    GENREBALL_CLOSED = 8,
};

// Sprite indices: the frame parts, then the balls.
enum GenreBallSprite : int32_t {
    GENREBALL_SUBWINDOW = 0,
    GENREBALL_COVER = 1,
    GENREBALL_ROUND = 2,
    GENREBALL_QUIZ_TITLE = 3,
    GENREBALL_NEXT = 4,
    GENREBALL_PLATE_BASE = 5,
    GENREBALL_AREA = 6,
    GENREBALL_FIRST_BALL = 7,
    GENREBALL_SPRITES = 27,
};

struct GenreBallPos {
    float current[4];
    float start[4];
    float target[4];
};

class CGenreBallDsp {
public:
    // Without a record the display gives up at its first update.
    explicit CGenreBallDsp(const GenreBallData* data);
    ~CGenreBallDsp();
    CGenreBallDsp(const CGenreBallDsp&) = delete;
    CGenreBallDsp& operator=(const CGenreBallDsp&) = delete;

    void SetPriority(int32_t priority) { m_iPriority = priority; }
    void Request(uint32_t command);
    bool IsReady() const;
    // Slot k of the row: x = k x 54 + the sub-window's element 21, y its y; nothing without them.
    void GetSlotPosition(int32_t k, float out[4]) const;
    void SetBallPosition(int32_t ball, const float pos[4]);
    void ResetBallPositions();
    bool IsStar(int32_t ball) const;
    bool HasDamage(int32_t ball) const;
    void Update();
    void Draw();

    int32_t m_iLayer = 61;
    int32_t m_iState = GENREBALL_NEW;
    int32_t m_iStep = 0;
    float m_fTime = 0.0f;
    int32_t m_iHasData = 0;
    GenreBallData m_data = {};
    CSprite* m_apSprite[GENREBALL_SPRITES] = {};
    int32_t m_iPriority = 0;
    int32_t m_aiPriOffset[GENREBALL_SPRITES] = {};
    CSprite* m_apDamage[GENREBALL_BALLS] = {};
    CSprite* m_apStar[GENREBALL_BALLS] = {};
    int32_t m_iCurrent = -1;
    int32_t m_iPosSet = 0;
    GenreBallPos m_aBall[GENREBALL_BALLS] = {};

private:
    CSprite* Ball(int32_t b) const { return m_apSprite[GENREBALL_FIRST_BALL + b]; }
    void SetState(int32_t state);
    void CreateSprites();
    void MakeStar(int32_t b);
    void Open();
    void Advance();
    void Consume();
    void Close();
    void Settled();
    // Moves the balls from start to target over 30 frames; true once they are there.
    bool Move();
    // The slot ball b takes while the row shows from the ball in play on.
    int32_t SlotOf(int32_t b) const { return b == m_iCurrent ? 0 : b - m_iCurrent - 1; }
};
