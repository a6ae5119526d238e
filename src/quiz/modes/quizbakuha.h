// quizbakuha.h -- CQuizBakuha, the two-player explosion race (quiz kind 2): both players answer the
// same question; a fire lies on a fuse between the two bombs. The first correct answer moves the
// fire toward the other's bomb, one unit a second, until the other's answer (or time-up) counts; a
// wrong answer throws it two units back toward the one who erred. The fire stays where it is for
// the next question of this kind; at three units a bomb explodes and its owner loses half of the
// points. A correct answer is worth 5 points, and four flags on the fuse 5 more.
//
// The fuse, fire, bombs and flags are the explosion field (quiz/submgr/bakuha.h), reached through
// QuizMgr_SubCommand / QuizMgr_SubQuery. Both cabinets apply every answer 30 frames after it on
// the same race clock, which keeps the two fires mirrored; the game master's final move settles
// each question.
#pragma once

#include <cstdint>

#include "quiz/modes/quizbase.h"
#include "quiz/modes/quizparts.h"
#include "render/sprites/spritegroup.h"

enum BakuhaState : int32_t {
    BAKUHA_LOAD = QUIZSTATE_BAKUHA, // 30
    BAKUHA_ANSWER,                  // 31
    BAKUHA_DECIDE,                  // 32
    BAKUHA_CORRECT,                 // 33
    BAKUHA_WRONG,                   // 34
    BAKUHA_TIMEUP,                  // 35
    BAKUHA_WAIT,                    // 36
    BAKUHA_EXPLODE,                 // 37
    BAKUHA_WIN,                     // 38
    BAKUHA_LOSE,                    // 39
    BAKUHA_END,                     // 40
    BAKUHA_END_EXPLODED,            // 41
    BAKUHA_TUTORIAL,                // 42
    BAKUHA_CHAPTER1,                // 43
    BAKUHA_CHAPTER2,                // 44
    BAKUHA_CHAPTER3,                // 45
};

// Answer events of a record's queue.
enum BakuhaEvent : int32_t { BEVENT_NONE = 0, BEVENT_CORRECT = 1, BEVENT_WRONG = 3, BEVENT_TIMEUP = 4 };

// One player's answers as the race clock applies them.
struct BakuhaRecord {
    static constexpr int32_t kSlots = 8;

    // Into the first empty slot; 0 (and a log line) when all eight are taken.
    int32_t Queue(int32_t kind, float time);

    int8_t isRival = 0;
    int32_t arrived = 0;
    int32_t changed = 0;
    int32_t correct = 0;
    float eventTime = 0.0f;
    float elapsed = 0.0f;
    int32_t queueKind[kSlots] = {};
    float queueTime[kSlots] = {};
};

class CQuizBakuha : public CQuizBase {
public:
    CQuizBakuha(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizBakuha() override;

    void Update() override;
    void Draw() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    int32_t OnEvent(int32_t type, int32_t a, int32_t b) override;

    // The two clocks of a message: floor(race clock) << 16 | floor(answer clock) & 0xFFFF.
    int32_t Clocks() const;
    // The quiz outcome of the match manager by the own and the rival's outcome (0 correct, 1
    // wrong, 2 none).
    static int32_t Outcome(int32_t own, int32_t rival);

    CSpriteGroup m_MarkGroup;   // layout row 32
    CSpriteGroup m_TimeUpGroup; // layout row 34
    CQuizPointPanel m_PointPanel;
    CQuizNumberPanel m_Penalty;
    int32_t m_iOwnReaction = 0;
    int32_t m_bOwnScored = 0;
    int32_t m_bOwnDone = 0;
    int32_t m_bRivalDone = 0;
    int32_t m_bMoveCommitted = 0;
    int32_t m_bRaceFrozen = 0;
    int32_t m_bTimerSound = 0;
    int32_t m_bExplosionFound = 0;
    int32_t m_bExploded = 0;
    int32_t m_iCpuTries = 0;
    int32_t m_bCpuWaiting = 0;
    int32_t m_bOwnAnswered = 0;
    float m_fCpuDecide = 0.0f;
    float m_fCpuTimeLimit = 300.0f;
    float m_fCpuClock = 0.0f;
    int32_t m_bRaceClockOn = 0;
    float m_fRaceClock = 0.0f;
    float m_fOffset = 0.0f;
    int32_t m_iOwnAnswerTime = 0;
    float m_fAnswerClock = 0.0f;
    float m_fWrongFrames = 0.0f;
    int32_t m_iOwnOutcome = 2;
    int32_t m_iRivalOutcome = 2;
    int32_t m_bOwnEndSeen = 0;
    int32_t m_bRivalEndSeen = 0;
    float m_fQuestionClock = 0.0f;
    float m_fVoiceKind = 0.0f;
    float m_fVoiceDelay = 0.0f;
    BakuhaRecord m_Own;
    BakuhaRecord m_Rival;
    float m_fGuideTimer = 0.0f;
    int32_t m_iGuideIndex = -1;
    int32_t m_aTutorialPoints[2] = {};
    int32_t m_iExplosionResult = 0;

private:
    int32_t Network() const;
    void Send(int32_t code, int32_t a, int32_t b);
    void RaceStep();
    void ApplyDue(BakuhaRecord& r);
    void ApplyEvent(BakuhaRecord& r, int32_t kind, float time);
    void SendMove();
    void TakeMessage();
    void RunCpu();
    void DetectExplosion();
    void CollectFlags();
    void UpdateGuide();
    // Commits the question's move once (none in a tutorial); the move sent to the other cabinet.
    int32_t FinalMove();
    void EnterEnd(int32_t exploded);
    void RecordResults();
    void EnterDecide();
    void EnterCorrect();
    void EnterWrong();
    void EnterTimeUp();
    void EnterExplode();
    void EnterWinLose(int32_t win);
    void Mark(CSpriteGroup& group, int32_t sprite, int32_t next, int32_t autoHide);
    void ShowTutorialPoints(int32_t action);
    void UpdateChapter1();
    void UpdateChapter3();
};
