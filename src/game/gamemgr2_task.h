// gamemgr2_task.h -- the four-player match manager as every library of the game floor reads it:
// GameMgr2 with its 20 modes and the survival battle GameMgr2SV. Battle type 3 and the genre notice
// are the game flow's (flow/gamemgr2_flow.h), the survival lives' count-up the running match's
// (match/gamemgr2_scores.h); the rest of the program uses gamemgr2.h.
//
// Index: [command ring] [schedule] [the manager] [variants] [shared helpers]
#pragma once

#include <cstdint>
#include <initializer_list>

#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/placing.h"
#include "network/system/net_time.h"

// ---- [command ring]

// A received GAMEMGR2CTRL with its time of receipt and the own member's wait time.
struct GameMgr2Command {
    int32_t code;
    int32_t value; // 24 bits used
    int32_t arg[4];
    CNetTimeValue received;
    CNetTimeValue wait;
};

// ---- [schedule]

constexpr int32_t GAMEMGR2_MODES = 20;
constexpr int32_t GAMEMGR2_ROUNDS = 6;
constexpr int32_t GAMEMGR2_QUIZZES = 20;
constexpr int32_t GENRE2_NONE = 100;

enum GameMgr2Mode : int32_t {
    GM2_START = 0,
    GM2_INTRODUCTION = 1,
    GM2_FOURINIT = 2,
    GM2_FOURSTART = 3,
    GM2_SELECTMATCHSTART = 4,
    GM2_SELECTMATCHEND = 5,
    GM2_ROUNDINIT = 6,
    GM2_TUTORIAL = 7,
    GM2_TUTORIALEND = 8,
    GM2_GENRESELECT = 9,
    GM2_TITLEMATCH = 10,
    GM2_TITLEMATCHEND = 11,
    GM2_ROUNDSTART = 12,
    GM2_QUIZSTART_PRE = 13,
    GM2_QUIZSTART = 14,
    GM2_VSQUIZ2 = 15,
    GM2_QUIZEND = 16,
    GM2_ROUNDEND = 17,
    GM2_RESULT = 18,
    GM2_END = 19,
};

// Sub-states every mode shares.
enum : int32_t { SUB_WORKING = 100, SUB_ANNOUNCED = 150, SUB_SHOWN = 151, SUB_DONE = 200 };

// Choosers of a scheduled quiz besides members 0-3.
enum : int32_t { CHOOSER_DRAWN = 10, CHOOSER_FIXED = 13, CHOOSER_SHOP_LAST = 15, CHOOSER_KANJI = 17 };

struct RoundSchedule2 {
    int32_t reserved;
    int32_t genreSelect;
    int32_t tutorial;
    int32_t quizKind;
    int32_t quizCount;
    int32_t genre[GAMEMGR2_QUIZZES];
    int32_t quizId[GAMEMGR2_QUIZZES];
    int32_t chooser[GAMEMGR2_QUIZZES];
    int32_t level[GAMEMGR2_QUIZZES];
    int32_t stage[GAMEMGR2_QUIZZES];
    int32_t freshScore;
};

struct BallPos {
    float x, y, z;
    int32_t w;
};

// ---- [the manager]

class GameMgr2 : public PnTask {
public:
    GameMgr2(PnTask* parent, int32_t roundCount, int32_t quizPoint);
    ~GameMgr2() override;
    GameMgr2(const GameMgr2&) = delete;
    GameMgr2& operator=(const GameMgr2&) = delete;

    void Update() override;
    void ProcCommand();
    void ExitMode();
    void RequestMode(int32_t mode);
    // Appends a received command; 0 when the ring is full (logged, dropped).
    int32_t PushCommand(const GameMgr2Command& c);

    // The modes' entry and per-frame operations, in mode order.
    virtual void Start();
    virtual void StartMain();
    virtual void Introduction();
    virtual void IntroductionMain();
    virtual void FourInit();
    virtual void FourInitMain();
    virtual void FourStart();
    virtual void FourStartMain();
    virtual void SelectMatchStart();
    virtual void SelectMatchStartMain();
    virtual void SelectMatchEnd();
    virtual void SelectMatchEndMain();
    virtual void RoundInit();
    virtual void RoundInitMain();
    virtual void Tutorial();
    virtual void TutorialMain();
    virtual void TutorialEnd();
    virtual void TutorialEndMain();
    virtual void GenreSelect();
    virtual void GenreSelectMain();
    virtual void TitleMatch();
    virtual void TitleMatchMain();
    virtual void TitleMatchEnd();
    virtual void TitleMatchEndMain();
    virtual void QuizInit();
    virtual void RoundStartMain();
    virtual void QuizStartPre();
    virtual void QuizStartPreMain();
    virtual void QuizStart();
    virtual void QuizStartMain();
    virtual void VsQuiz2();
    virtual void VsQuiz2Main();
    virtual void QuizEnd();
    virtual void QuizEndMain();
    virtual void RoundEnd();
    virtual void RoundEndMain();
    virtual void Result();
    virtual void ResultMain();
    virtual void End();
    virtual void EndMain();
    // Ranking, points and logs (the variants replace some).
    virtual void CalcRanking();
    virtual void GetRanking(int32_t k, int32_t* member, int32_t* score, int32_t* time);
    virtual void CountSpecialQuiz();
    virtual void SetupQuizPoint();
    virtual void LogQuizScore();
    virtual void LogResult();
    virtual void SetLife(int32_t value);

    // ---- handshake (the modes marked sync)
    void AnnounceModeEnd();
    // The master: every member counts as done (CPU, out of play or announced).
    int32_t AllModeEnd() const;
    // The master at sub-state 150: when all are done, sends (code 0, next) and goes to 200.
    void MasterNext(int32_t next);

    // ---- schedule and genre select (gamemgr2_round.cpp)
    void InitRoundSchedule(int32_t r);
    void InitRoundGenre_Select(int32_t r);
    void SetScheduleDisplay(int32_t r);
    void FillScheduleDisplay(int32_t r);
    void FillBallDisplay(int32_t r);
    int32_t QuizCountOf(int32_t r, bool survivalTable) const;
    void ResetRoundDisplays();

    // ---- quiz cycle (gamemgr2_quiz.cpp)
    void QuizPack(int32_t out[5]);
    void SendQuiz();
    void UnpackQuiz(const GameMgr2Command& c);
    int32_t IsAllQuizFinish() const;
    void LotAnswerType(int32_t n);
    void AdjustLevel();
    void ShowAnswerTypeChange();
    int32_t QuizLevelOf(int32_t league) const;
    void PlayTitleBgm();
    void LoadQuizKind(); // banks, the kind's set-up and the quiz level
    void LogQuizStart();
    // A flash-report question: requests 46 and (not in kind 27) 47, and the seen mark.
    void SpecialQuestionSeen();
    void MarkSpecialSeen();
    // The pattern quiz kinds' displays at a quiz start: 62 on the pattern-change question, then 61
    // with the pattern (its change type chg61), and the play-log record 302.
    void ShowPattern(int32_t chg61);
    void ShowKindFormat(int32_t kind); // display requests 10 / 12 of the kind's answer format

    // ---- scores and rounds (gamemgr2_score.cpp)
    int32_t& ScoreRef(int32_t r, int32_t m) { return m_RoundScore[r].m_Member[m].score; }
    void AddPlacingBonus();
    void LogRoundRecords();
    void RoundStatsResult();
    int32_t RecordOwnRound();            // the own rank of the round (the match placing in the final)
    void CountCpuRanks(int32_t ownRank); // a round against CPU seats, in the bookkeeping

    // ---- doubles final round (gamemgr2_access.cpp)
    void UpdatePairFlags();
    int32_t AnswererAt(int32_t q, int32_t side) const;
    int32_t RotationLength() const;
    int32_t RotationIndex(int32_t q) const;
    int32_t PairTally(int32_t pair) const;
    int32_t PairSum(int32_t r, int32_t pair) const;
    void PairFinalCommand(int32_t code, int32_t value);
    int32_t PairFinalIdle() const; // state 0, 2 or 15
    int32_t OwnPair() const;
    bool HasPairAtTarget() const;
    void PairFinalQuizStart();

    // ---- shared helpers
    bool IsMaster() const;
    bool IsDoubles() const;
    bool IsShop4P() const;
    bool IsNormalBattle() const;
    bool IsFinalRoundNow() const { return m_Round >= m_RoundNum - 1; }
    int32_t QueueIdle() const;
    void Queue(int32_t type, int32_t time, int32_t chg, int32_t v0 = 0, int32_t v1 = 0, int32_t v2 = 0, int32_t v3 = 0,
               int32_t v4 = 0);
    void Display(int32_t slot, int32_t action, int32_t v0 = 0, int32_t v1 = 0, int32_t v2 = 0, int32_t v3 = 0,
                 int32_t v4 = 0);
    void CloseMatchDisplays();
    int32_t RoundIndex(int32_t r) const { return r < 0 ? 0 : r >= GAMEMGR2_ROUNDS ? GAMEMGR2_ROUNDS - 1 : r; }
    RoundSchedule2& Sched() { return m_Schedule[RoundIndex(m_Round)]; }
    const RoundSchedule2& Sched() const { return m_Schedule[RoundIndex(m_Round)]; }
    CRoundScore& Score() { return m_RoundScore[RoundIndex(m_Round)]; }

    // ---- fields, in the order of the data model
    CNetWatchTimer m_Watch[2];
    int32_t m_Mode = GM2_START;
    int32_t m_NextMode = GM2_START;
    int32_t m_PrevMode = GM2_START;
    uint8_t m_ModeChange = 0;
    int32_t m_SubState = 0;
    int32_t m_CmdCapacity = 20;
    GameMgr2Command m_Cmd[20] = {};
    int32_t m_CmdWrite = 0;
    int32_t m_CmdRead = 0;
    GameMgr2Command m_CurCmd = {};
    int32_t m_CmdWaiting = 0;
    int32_t m_Frames = 0;
    float m_ModeTimer = 0.0f;
    int32_t m_Round = 0;
    int32_t m_LastRound = 0;
    int32_t m_RoundNum = 3;
    void* m_pQueue = nullptr; // the display request queue (ScrDispQueue)
    int32_t m_PacketWord = 0;
    RoundBoardRecord m_ScheduleDisplay = {}; // what display request 28 shows
    RoundSchedule2 m_Schedule[GAMEMGR2_ROUNDS] = {};
    int32_t m_Genre[GAMEMGR2_ROUNDS][4] = {};
    BallPos m_BallPos[4] = {};
    BallPos m_PairBallPos[2] = {};
    BallPos m_BallDisplay[6] = {};
    uint64_t m_Seed = 0;
    // the current quiz
    int32_t m_MasterQuiz = 0;
    int32_t m_RoundQuizKind = 0;
    int32_t m_PackedGenre = 0;
    int32_t m_QuizNo = 0;
    int32_t m_QuizOffset = 0;
    int32_t m_QuizKind = 0;
    int32_t m_QuizGenre = 0;
    int32_t m_Difficulty = 0;
    int32_t m_Level = 0;
    int32_t m_QuestionId = 0;
    int32_t m_QuestionSeed = 0;
    int32_t m_LastQuiz = 0;
    int32_t m_ReceivedWord = 0;
    int32_t m_AnswerType = 0;
    int32_t m_PrevAnswerType = 0;
    int32_t m_QuizPoint = 10;
    int32_t m_QuizMark = 0;
    int32_t m_Bgm = -1;
    int32_t m_WorstFrameTime = 0;
    int32_t m_ScoreTarget = 40;
    CRoundScore m_RoundScore[GAMEMGR2_ROUNDS];
    CPlacing m_Placing = {};
    int32_t m_Reached[2] = {};
    int32_t m_Passed[2] = {};
    int32_t m_PrevReached[2] = {};
    int32_t m_Miss[4] = {};
    int32_t m_UseMode = 0;
    int32_t m_Accum = 0;
    int32_t m_QuizCounted = 0;
    int32_t m_QuizRecord = 2;
    PnTask* m_pGenreSelect = nullptr; // owned through the link's screen
    int32_t m_PairFinal = 0;          // the final-round screen task exists
    int32_t m_BaseLevel = 0;
    int32_t m_LevelStep = 0;
    int32_t m_Scored = 1;
    int32_t m_CurLevel = 0;
    // Set by the survival variant (GameMgr2SV): the game state's accessors find it without its type's
    // information, which comes with its modes in the game flow.
    int32_t m_IsSurvival = 0;
};
extern GameMgr2* g_pGameMgr2;

// ---- [variants]

// The survival battle: the score is the life; up to six rounds; out at 0.
class GameMgr2SV : public GameMgr2 {
public:
    explicit GameMgr2SV(PnTask* parent);
    ~GameMgr2SV() override;

    void FourInit() override;
    void RoundInit() override;
    void Tutorial() override;
    void TutorialMain() override;
    void QuizInit() override;
    void QuizStart() override;
    void QuizEnd() override;
    void QuizEndMain() override;
    void RoundEnd() override;
    void RoundEndMain() override;
    void Result() override;
    void ResultMain() override;
    void CalcRanking() override;
    void GetRanking(int32_t k, int32_t* member, int32_t* score, int32_t* time) override;
    void SetupQuizPoint() override;
    void LogQuizScore() override;
    void LogResult() override;
    void SetLife(int32_t value) override;

    // Status of member m after the quiz (0 safe, 1 alive, 2 danger, 3 out).
    int32_t StatusAfterQuiz(int32_t m) const;
    int32_t RemainingStakes() const;
    int32_t NextStake() const;
    int32_t AliveCount() const;
    // Row k of the ranking for the result screens (elimination code, life, life before, time).
    void RankingRow(int32_t k, int32_t* code, int32_t* member, int32_t* life, int32_t* before, int32_t* time);

    enum : int32_t { SAFE = 0, ALIVE = 1, DANGER = 2, OUT = 3 };
    int32_t m_Status[4] = {1, 1, 1, 1};
    int32_t m_Eliminations[GAMEMGR2_ROUNDS] = {};
    int32_t m_EliminationCode[4] = {1000, 1000, 1000, 1000};
    int32_t m_LifeAtQuiz[4] = {};
    int32_t m_NoMiss = 0;
    int32_t m_PrevParam = -1;
    int32_t m_MaxLife = 8;
};

// A 64-bit sum put back into the word, held at its ends.
inline int32_t GameMgr2_Held(int64_t v) { return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int32_t(v); }

// A score changed outside the survival battle: up to CRoundScore::SCORE_MAX, held there, no lower
// bound (but the word's).
inline int32_t GameMgr2_CapScore(int32_t score, int32_t change)
{
    if (score < CRoundScore::SCORE_MAX && int64_t(score) + change < CRoundScore::SCORE_MAX) {
        return GameMgr2_Held(int64_t(score) + change);
    }
    return CRoundScore::SCORE_MAX;
}

// The running survival manager, null when the battle is not survival or another variant runs.
inline GameMgr2SV* GameMgr2_Survival()
{
    return Game_IsBattleSurvival() && g_pGameMgr2 != nullptr && g_pGameMgr2->m_IsSurvival != 0
               ? static_cast<GameMgr2SV*>(g_pGameMgr2)
               : nullptr;
}

// ---- [shared helpers] of the manager's files

// The value when it is a member 0-3, else logged ("This value is out of range!! %d, %d, %d") and 0.
int32_t GameMgr2_CheckMember(int32_t m);
// The mode-end table of every member and mode (outside the manager).
extern int32_t g_GameMgr2ModeEnd[GAMEMGR2_MODES][4];
// Hands a receiver's call to the tests' observer (gamemgr2.h), when one is set.
void GameMgr2_Observe(const char* name, std::initializer_list<int32_t> args, const char* text = nullptr);
// The quiz-finish task's calls at a quiz's end.
void GameMgr2_RecordQuizResult();
void GameMgr2_LogQuizScore();
