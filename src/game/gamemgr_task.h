// gamemgr_task.h -- GameMgr, the manager of one one-against-one VS, as every library of the game
// floor reads it: its modes, the command ring of the lock-step, the round schedules, the quiz
// exchange's words, the scores and the result bookkeeping. Its mode machine is the game flow's
// (flow/gamemgr_flow.h); the rest of the program uses gamemgr.h.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/partysession_task.h"
#include "game/scoreadd.h"
#include "game/vslog.h"
#include "netcmd/cardtrans.h"
#include "network/system/net_time.h"

// Modes; the names are the mode-name table the versus log prints.
enum GameMgrMode : int32_t {
    GMMODE_START = 0,
    GMMODE_PLURALMATCHINFO = 1,
    GMMODE_EVENTINFO = 2,
    GMMODE_WIPE = 3,
    GMMODE_TUTORIAL = 4,
    GMMODE_TUTORIALEND = 5,
    GMMODE_VSINTRO = 6,
    GMMODE_VSINTROMAIN = 7,
    GMMODE_VSINTROEPOST = 8,
    GMMODE_STANDBY = 9,
    GMMODE_VSINIT = 10,
    GMMODE_GENRESELECT = 11,
    GMMODE_VSSTART = 12,
    GMMODE_VSSTART2ND = 13,
    GMMODE_QUIZSTART = 14,
    GMMODE_VSQUIZ2 = 15,
    GMMODE_QUIZEND = 16,
    GMMODE_SCRDISP = 17,
    GMMODE_VSRESULT = 18,
    GMMODE_STILLINPROG = 19,
    GMMODE_VSTIMEOVER = 20,
    GMMODE_VSEND = 21,
    GMMODE_COUNT = 22,
};

// Steps inside a mode.
enum : int32_t { GMSTEP_RUN = 100, GMSTEP_ANNOUNCED = 150, GMSTEP_DONE = 200, GMSTEP_COMMAND = 300 };

// Command kinds (the top 8 bits of word 0 of a GAMEMGRCTRL record).
enum GameMgrCommandKind : int32_t {
    GMCMD_MODE = 0,
    GMCMD_QUIZ = 1,
    GMCMD_TUTORIAL = 4,
    GMCMD_VSINIT = 5,
    GMCMD_VSINTRO = 6,
    GMCMD_GENRE = 9,
    GMCMD_SCRDISP = 10,
};

// A received control record, held until the own member's wait time has passed since receipt.
struct GameMgrCommand {
    int32_t kind;
    int32_t param1; // 24 bits significant from a record
    int32_t param2, param3, param4, param5;
    CNetTimeValue stamp;
    CNetTimeValue delay;
};

// Genres: 0-7 normal, 8 the special genre of the day, 9 none.
enum : int32_t { GENRE_SPECIAL = 8, GENRE_NONE = 9 };

struct RoundSchedule {
    static constexpr int32_t MAX = 20;
    int32_t quizType;
    int32_t count;
    int32_t genre[MAX];
    int32_t fixedQuizId[MAX]; // 0, or a news quiz's question id
    int32_t owner[MAX];
};

class GameMgr : public PnTask {
public:
    GameMgr(PnTask* parent, int32_t quizType, int32_t genre);
    ~GameMgr() override;
    void Update() override;

    // One SCRDISP request (type, how long in frame-delta units, the mode the master sends after).
    struct ScrDispRequest {
        int32_t type, time, nextMode;
    };
    using ModeFn = void (GameMgr::*)();
    struct ModeRow {
        const char* name;
        ModeFn entry, frame, exit;
    };
    static const ModeRow* Row(int32_t mode);
    static const char* ModeName(int32_t mode);
    // The store fight's genre command (none with a handicap or for the genre-less quiz type 3).
    void SendStoreFightGenre();

    // ---- the displays (gamemgr.cpp)
    void Disp(int32_t slot, int32_t action, int32_t value);
    void Push(int32_t type, int32_t time, int32_t chg, int32_t v0 = 0, int32_t v1 = 0, int32_t v2 = 0, int32_t v3 = 0,
              int32_t v4 = 0);
    // No request runs and none is queued.
    bool QueueIdle() const;
    static void BarCommand(int32_t action);
    // Action 3 when general-bar part 0 shows, else 1.
    static void BarOpenOrChange();
    // Seat 0 the own player's costume and character, seat 1 the rival's.
    static void SetSeatCharacters();
    void ShowScrDisp(int32_t type);

    // ---- lock-step (gamemgr.cpp)
    void RunCommandHolder();
    void Execute(const GameMgrCommand& c);
    void RequestMode(int32_t mode);
    void Announce();
    // The slave's announcement once more while it waits at step 150 (every kModeEndResendFrames).
    void ResendModeEnd();
    // The master's move at step 150: both flags in (the own one against a CPU), then send.
    bool MasterMayDecide() const;
    void SendCommand(int32_t kind, int32_t p1, int32_t p2 = 0, int32_t p3 = 0, int32_t p4 = 0, int32_t p5 = 0);
    void SendMode(int32_t mode) { SendCommand(GMCMD_MODE, mode); }
    int32_t Resume();

    // ---- the modes (entry, frame, exit)
    void EnterStart();
    void FrameStart();
    void EnterPluralMatchInfo();
    void FramePluralMatchInfo();
    void EnterEventInfo();
    void FrameEventInfo();
    void EnterWipe();
    void FrameWipe();
    void EnterTutorial();
    void FrameTutorial();
    void EnterTutorialEnd();
    void FrameTutorialEnd();
    void ExitTutorialEnd();
    void EnterVsIntro();
    void FrameVsIntro();
    void EnterVsIntroMain();
    void FrameVsIntroMain();
    void ExitVsIntroMain();
    void EnterVsIntroEpost();
    void FrameVsIntroEpost();
    void EnterVsInit();
    void FrameVsInit();
    void ExitVsInit();
    void EnterGenreSelect();
    void FrameGenreSelect();
    void ExitGenreSelect();
    void EnterVsStart();
    void EnterVsStart2nd();
    void FrameVsStart();
    void ExitVsStart();
    void ExitVsStart2nd();
    void EnterQuizStart();
    void FrameQuizStart();
    void EnterVsQuiz2();
    void FrameVsQuiz2();
    void ExitVsQuiz2();
    void EnterQuizEnd();
    void FrameQuizEnd();
    void EnterScrDisp();
    void FrameScrDisp();
    void EnterVsResult();
    void FrameVsResult();
    void EnterStillInProg();
    void FrameStillInProg();
    void EnterVsTimeOver();
    void FrameVsTimeOver();
    void EnterVsEnd();
    void FrameVsEnd();

    // ---- the ball queue and the round schedules (gamemgrschedule.cpp)
    void MakeBallQueue(int32_t genreA, int32_t genreB);
    void InitRoundSchedule(int32_t index);
    RoundSchedule& Schedule(); // the current VS's record (index clamped into 0-5)
    void FillBoard(bool genreBoard);
    // The genre window's board of the player balls, once the window asked for it
    // (GameMgr_ShowGenreBoard); run first in the manager's update.
    void TakeGenreBoardRequest();
    void QueuePlayerBalls(int32_t genreA, int32_t genreB);
    void QueueEventBalls();
    void QueueNeutralBalls();

    // ---- the quiz exchange (gamemgrquiz.cpp)
    void QuizPack(int32_t out[5]);
    void SendNextQuiz();
    void QuizUnPack(const GameMgrCommand& c);
    void QuizInit(bool second);
    void DrawAnswerType(int32_t quizNo);
    bool SpChallengeHolds() const;
    void ChangeAnswerType();
    void PlayVsBgm(int32_t second);

    // ---- scores (gamemgrscore.cpp)
    void AddMy(int32_t held, int32_t p, int32_t b, int32_t showGain, int32_t big, bool local);
    void AddRival(int32_t held, int32_t p, int32_t b, int32_t showGain, int32_t big, bool local);
    bool ScoreLimitReached() const;
    void DecideAfterQuiz();
    void SetEndRules();

    // ---- start, result and end (gamemgrresult.cpp)
    void VsLogHeader();
    void ShowPlates();
    void ClearQuizDisplays();
    void ClearResultDisplays();
    void RecordVsResult();
    void StoreFightRecord();
    bool StoreFightDecided() const;
    void CloseDetailVs(int32_t outcome, int32_t mine, int32_t rival, int32_t quizType);
    int32_t Outcome() const;
    void HandBack();

    // ---- fields, in order
    CNetWatchTimer m_NetWatch;
    int32_t m_Mode = GMMODE_START;
    int32_t m_NextMode = GMMODE_START;
    int32_t m_PrevMode = GMMODE_START;
    uint8_t m_ModeChange = 0;
    int32_t m_Step = 0;
    PartyRing<GameMgrCommand, 20> m_CmdRing;
    GameMgrCommand m_CurCmd = {};
    int32_t m_CmdWait = 0;
    float m_ModeTimer = 0; // frames, or frame-delta units where a mode says so
    int32_t m_VsIndex = 0;
    void* m_ScrDispQueue = nullptr; // the quiz screen's request queue, owned through the links
    PartyRing<int32_t, 100> m_BallQueue;
    int32_t m_BallCount = 0;
    RoundSchedule m_Schedule[6] = {};
    uint64_t m_MatchSeed = 0;
    int32_t m_PackQuizNo = 0, m_PackQuizType = 0, m_PackGenre = 0, m_PackLeague = 0;
    int32_t m_QuizNo = 0, m_QuizType = 0, m_Genre = 0;
    int32_t m_QuizLevel = 0, m_LevelSetting = 0, m_QuizId = 0, m_QuizSeed = 0;
    int32_t m_LastQuiz = 0, m_PackSpare = 0, m_BonusCode = 0, m_LevelAdjust = 0;
    int32_t m_GenreA = -1, m_GenreB = -1;
    int32_t m_GenreReady = 0;
    int32_t m_RivalGenreReady = 0;
    int32_t m_AnswerType = 0, m_PrevAnswerType = 0;
    PartyRing<ScrDispRequest, 10> m_ScrDispRing;
    ScrDispRequest m_CurScrDisp = {};
    float m_ScrDispTimer = 0;
    int32_t m_ResumeFlag = 0;
    int32_t m_Bgm = -1;
    int32_t m_BgmStarts = 0; // how often the VS music was started
    int32_t m_SpecialMatch = -1;
    int32_t m_ScheduleLimited = 1, m_ScoreLimitOn = 1, m_ScoreLimit = 30;
    CScoreAdd m_ScoreAdd = {};
    int32_t m_StoreFight[3][8] = {};
    int32_t m_StoreFightDone[3] = {};
    int32_t m_QuizOutcome = 0, m_QuizGain = 0, m_AnswerRecordState = 0, m_NewsCounted = 0, m_RivalScored = 0;
    int32_t m_BoardShown = 0;
    int32_t m_GenreBoardRequest = 0; // the genre window asked for its board
    int32_t m_BallQueueRequest = 0;  // the versus intro stored the genres
    int32_t m_ResultStep = 0;
    int32_t m_QuizEvents = 0; // the detail log's events of the current quiz
    int32_t m_MissFlag = 0;   // a wrong answer of the current quiz (a quiz mode raises it)
    int32_t m_NetUseMode = 0;
    CVsStat2P m_VsStat;
    CUpdateTaikaiFloorStatus m_FloorReq; // the event floor's status (request kind 132)
    int32_t m_FloorReqDone = 0;
    // No mode sets these: the callers' rule object, its flag and a state flag read null and 0.
    const void* m_RuleObject = nullptr;
    int32_t m_RuleFlag = 0;
    int32_t m_StateFlag = 0;
    int32_t m_AnnouncedMode = -1; // the mode whose end this cabinet announced, -1 none since the change
    float m_ModeEndResendTimer = 0;
};

extern GameMgr* g_pGameMgr;
// The mode-end flags: [mode][member] = 1 once that member announced the end of that mode.
extern int32_t g_GameMgrModeEnd[GMMODE_COUNT][4];
