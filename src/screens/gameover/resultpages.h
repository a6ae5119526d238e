// resultpages.h -- the pages and companions the game result top opens: the total result pages
// (experience and pro), the explanation window, the promotion exam's pages and the league judge;
// and what it opens of other parts of the game: the doubles pair pages, the pro-ranking pages and
// pro short result, the grade screen and the Japan-map stamps
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/toucharea.h"
#include "screens/flow/mapstamp.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/resultpage.h"
#include "screens/screentask.h"

class CPlayerData;

// ---- total result pages (totalresultpage.cpp, proresultpage.cpp)

// What the result top hands a total result page: the own player's values before the game.
using ResultPageStart = ResultPageArgs;

// The pages that count up a game's gain; the result top drives them through these hooks:
//   construct, LoadStartValues, LoadResultValues, Open (hold flag set when the pair list has
//   content); wait for IsIdle; RefreshGain while its detail page moves the prize; StartCount;
//   wait for IsIdle again (the pair list follows IsHolding); Close; wait for IsClosed; Kill.
// A page's rows are its own steps (OwnStep), run on the runner of the base.
class CResultPage2 : public CPhaseTask<CResultPage2> {
public:
    CResultPage2(PnTask* parent, const ResultPageStart* start) : CPhaseTask(parent), m_Start(*start) {}
    virtual void LoadStartValues() = 0;
    virtual void LoadResultValues() = 0;
    virtual void Open() = 0;
    virtual void StartCount() = 0;
    virtual void Close() = 0;
    virtual int32_t IsClosed() = 0;
    virtual int32_t IsIdle() = 0;
    virtual void RefreshGain() = 0;
    virtual int32_t IsHolding() = 0;
    int32_t m_iHold = 0;
    ResultPageStart m_Start;
};

constexpr int32_t RESULTEXP_MARKERS = 64;
constexpr int32_t RESULTEXP_RANKS = 40;

// The experience page's states (m_Phase).
enum ResultExpState : int32_t {
    RESULTEXP_UNOPENED = 0,
    RESULTEXP_OPENING = 1, // 150 frames
    RESULTEXP_IDLE = 2,
    RESULTEXP_SHOWN = 3, // 120 frames or the skip
    RESULTEXP_HOLD = 4,  // while the pair list shows, 180 frames or the skip
    RESULTEXP_COUNT = 5,
    RESULTEXP_RANK = 6, // a rank up or down shown
    RESULTEXP_CHANCE = 7,
    RESULTEXP_LOTTERY = 8,
    RESULTEXP_CLOSING = 9,
    RESULTEXP_CLOSED = 10,
};

// The experience page: the total counted up through the 40 ranks with rank-up and rank-down
// shows, bonus-chance markers and stops for the lotteries earned in this game.
class CResultExpPage : public CResultPage2 {
public:
    CResultExpPage(PnTask* parent, const ResultPageStart* start, const BonusChanceConditionList* list,
                   const BonusChanceResultRing* queue, int32_t examMark);
    ~CResultExpPage() override;
    void Update() override;
    void Draw() override;
    void LoadStartValues() override;
    void LoadResultValues() override;
    void Open() override;
    void StartCount() override;
    void Close() override;
    int32_t IsClosed() override { return m_Phase.Phase() == RESULTEXP_CLOSED ? 1 : 0; }
    int32_t IsIdle() override { return m_Phase.Phase() == RESULTEXP_IDLE ? 1 : 0; }
    void RefreshGain() override;
    int32_t IsHolding() override { return m_Phase.Phase() == RESULTEXP_HOLD ? 1 : 0; }

    // The band of a total: the rank whose threshold range holds it (0..39).
    int32_t Band(int64_t v) const;
    // The share of the current rank's band that the total has reached (1 for a band of no width).
    float RankShare() const;
    // What the window shows: up to the pending prize, the next threshold or 9999999.
    int64_t NextDistance() const;
    // 1 when threshold m is shown as a marker.
    int32_t IsMarker(int32_t m) const;
    // The step per frame of a gain (1..100).
    static int32_t StepOf(int64_t gain, int32_t step);

    CSprite m_Base, m_Total[10], m_Gain, m_TotalFrame;
    CSprite m_MarkText[RESULTEXP_MARKERS + 1], m_MarkNum[RESULTEXP_MARKERS + 1], m_MarkGauge[RESULTEXP_MARKERS + 1];
    int32_t m_iMarkFirst = 0, m_iMarkLast = 0;
    CSprite m_Rank, m_RankText, m_Window, m_Chance, m_GaugeLow, m_GaugeHigh, m_RankNum[RESULTEXP_RANKS + 1], m_Band;
    int32_t m_iExpMax = 0;
    int64_t m_qwStart = 0, m_qwTarget = 0, m_qwCurrent = 0, m_qwGain = 0, m_qwRemaining = 0;
    int64_t m_T[RESULTEXP_RANKS + 1] = {};
    int32_t m_iStartRank = 0, m_iRankAfter = 0, m_iRank = 0;
    int32_t m_iFirstMarker = 0, m_iLastMarker = 0, m_iNextThreshold = -1, m_iStep = 0;
    const BonusChanceConditionList* m_pList;
    const BonusChanceResultRing* m_pQueue;
    int32_t m_iExamMark;
    int32_t m_iPort = -1;

private:
    // The count's start: its sound, the skip bar, the numbers.
    void BeginCount();
    // the states' steps, in the order of their table
    void Shown();
    void Holding();
    void CountStep();
    void RankShown();
    void ChanceShown();
    void LotteryEnded();
    void Closing();
    static const ScreenPhase<CResultPage2> kStates[10];
    void RankUp();
    void RankDown();
    void ShowRankText(int32_t element);
    void ChanceGet();
    void PoseGauge();
    void PlaceMarkers();
    void ShowWindow();
    void RollDigits(float dt);
    void StopPort();
    CSprite* Marker(CSprite* array, int32_t m);
};

// The pro page's states (m_Phase).
enum ResultProState : int32_t {
    RESULTPRO_UNOPENED = 0,
    RESULTPRO_OPENING = 1,
    RESULTPRO_EXPLAIN = 2, // the first time on a card: the explanation, 420 frames
    RESULTPRO_POWER = 3,   // the power counted point by point
    RESULTPRO_EXP = 4,     // the experience total moved
    RESULTPRO_LOTTERY = 5,
    RESULTPRO_DEMOTION_CHECK = 6,
    RESULTPRO_DEMOTION = 7,
    RESULTPRO_IDLE = 8,
    RESULTPRO_SHOWN = 9, // 150 frames or the skip
    RESULTPRO_HOLD = 10, // while the pair list shows, 180 frames or the skip
    RESULTPRO_CLOSING = 11,
    RESULTPRO_CLOSED = 12,
};

// The pro page: power counted point by point, the provisional nationwide rank, the experience
// total moved, the lotteries of the game, the pro class and a demotion.
class CResultProPage : public CResultPage2 {
public:
    CResultProPage(PnTask* parent, const ResultPageStart* start, const BonusChanceConditionList* list,
                   const BonusChanceResultRing* queue, int32_t examMark);
    ~CResultProPage() override;
    void Update() override;
    void Draw() override;
    void LoadStartValues() override;
    void LoadResultValues() override;
    void Open() override;
    void StartCount() override;
    void Close() override;
    int32_t IsClosed() override
    {
        return m_Phase.Phase() == RESULTPRO_CLOSING || m_Phase.Phase() == RESULTPRO_CLOSED ? 1 : 0;
    }
    int32_t IsIdle() override { return m_Phase.Phase() == RESULTPRO_IDLE ? 1 : 0; }
    void RefreshGain() override;
    int32_t IsHolding() override { return m_Phase.Phase() == RESULTPRO_HOLD ? 1 : 0; }

    CSprite m_Base, m_S[27];
    int64_t m_qwStart = 0, m_qwTarget = 0, m_qwShown = 0;
    int32_t m_iStartZantei = 0, m_iNewZantei = 0;
    int32_t m_iStartPower = 0, m_iNewPower = 0, m_iShownPower = 0, m_iPowerGain = 0, m_iRemaining = 0;
    float m_fTick = 0.0f;
    int32_t m_iExamShown = 0, m_iExamMark = 0, m_iNewClass = 0, m_iNewRank = 0;
    const BonusChanceConditionList* m_pList;
    const BonusChanceResultRing* m_pQueue;
    int32_t m_iNextThreshold = -1;
    int32_t m_iPort = -1;

private:
    // the states' steps, in the order of their table
    void Opened();
    void Explaining();
    void ExplainLeaves();
    void PowerCount();
    void ExpPart();
    void Lottery();
    void DemotionCheck();
    void Demotion();
    void Shown();
    void Holding();
    void Closing();
    static const ScreenPhase<CResultPage2> kStates[12];
    static const ScreenPhase<CResultPage2> kExplainSteps[2];
    void ShowPower(int32_t v);
    void ShowClass(int32_t c);
    void Milestone(int32_t old);
    void SpinTotal();
    void ShowTotals();
    int64_t Distance() const;
};

// The provisional nationwide rank of a power from "/home/disk1//share/ranking//zanteirank.txt"
// (99999 without the file or a rank); ResultPro_RankFromText reads the file's text.
int32_t ResultPro_LookupRank(int32_t power);
int32_t ResultPro_RankFromText(const char* text, int32_t power);

// ---- the explanation window (resultexplain.cpp): kind 0 answers, 1 league, 2 genre points,
// 3 the shortcut; it closes on its button, the skip bar or after 420 frames and ends at state 4.
enum ResultExplainState : int32_t {
    RESULTEXPLAIN_OPENING = 0,
    RESULTEXPLAIN_SHOWN = 1,
    RESULTEXPLAIN_DECIDED = 2,
    RESULTEXPLAIN_CLOSING = 3,
    RESULTEXPLAIN_ENDED = 4,
};
class CResultExplain : public CPhaseTask<CResultExplain> {
public:
    CResultExplain(PnTask* parent, int32_t kind);
    ~CResultExplain() override;
    void Update() override;
    void Draw() override;
    void Open();
    void Show();
    void Decide();
    void Close();
    void Reload();
    CTouchArea m_Touch;
    CSprite m_Window;
    int32_t m_iKind = 0;

private:
    // Into the state: its row's enter (the clip, the sound); the timer restarts only on a change.
    void Into(int32_t state);
    void Clip(int32_t clip, int32_t loop);
    // the window's clip has ended (a window without its picture: at once)
    bool Ended() const;
    // the states' steps and enters, in the order of their table
    void Opening();
    void Showing();
    void Decided();
    void Closing();
    void EnterOpening();
    void EnterShown();
    void EnterDecided();
    void EnterClosing();
    static const ScreenPhase<CResultExplain> kStates[5];
};
void ResultExplain_Close(CResultExplain* page);

// ---- the promotion exam's pages (licencepages.cpp)

// The exam result: level 1..10, verdict 0 passed, 1 failed, 2 the exam goes on; finished at state 5.
enum LicenceTestResultState : int32_t {
    LICENCERESULT_STAMP = 0, // the stamp at 120 frames
    LICENCERESULT_JUDGE = 1, // the verdict at 240
    LICENCERESULT_VERDICT = 2,
    LICENCERESULT_SLIDE_OUT = 3,
    LICENCERESULT_PRO = 4,
    LICENCERESULT_DONE = 5,
};
class CLicenceTestResult : public CPhaseTask<CLicenceTestResult> {
public:
    CLicenceTestResult(PnTask* parent, int32_t level, int32_t verdict);
    ~CLicenceTestResult() override;
    void Update() override;
    void Draw() override;
    void Close();
    int32_t m_iLevel = 0, m_iVerdict = 0, m_iContents = 0, m_iStamps = 1;
    int32_t m_aPassed[5] = {};
    CSprite m_Main, m_Stamp[5], m_Pro;

private:
    void SlideOut();
    // the states' steps, in the order of their table
    void Stamp();
    void Judge();
    void VerdictShown();
    void SlidOut();
    void ProShown();
    static const ScreenPhase<CLicenceTestResult> kStates[5];
};
void LicenceTestResult_Close(CLicenceTestResult* page);
// 1 when a stamp of the contents (0..9) passes with the history code (3 first .. 0 fourth).
int32_t LicenceTest_StampPasses(int32_t contents, int32_t code);

// A notice of the exam: the announcement (CLicenceNoticeStart) or the not-qualified notice.
class CLicenceNotice : public CPhaseRunner<CLicenceNotice> {
public:
    explicit CLicenceNotice(int32_t level) : m_iLevel(level) {}
    virtual ~CLicenceNotice() = default;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual void Close() = 0;
    int32_t m_iLevel, m_iDone = 0;
    CSprite m_Sprite;

    // The phases' work, in the order of their table.
    void SkipCheck();
    void Closed() { Close(); }

protected:
    void Step();
    void SlideOut();
};
class CLicenceNoticeStart : public CLicenceNotice {
public:
    explicit CLicenceNoticeStart(int32_t level);
    void Update() override { Step(); }
    void Draw() override;
    void Close() override { SlideOut(); }
};
class CLicenceNoticeNoQualify : public CLicenceNotice {
public:
    explicit CLicenceNoticeNoQualify(int32_t level);
    ~CLicenceNoticeNoQualify() override;
    void Update() override;
    void Draw() override;
    void Close() override { SlideOut(); }
    CSprite m_Plate[2];
    int32_t m_iMinLeague = 0;
};
// The notice's holder: kind 0 the announcement, 1 not qualified, others none.
class CLicenceTestNotice : public PnTask {
public:
    CLicenceTestNotice(PnTask* parent, int32_t kind, int32_t level);
    ~CLicenceTestNotice() override;
    void Update() override;
    void Draw() override;
    CLicenceNotice* m_pNotice = nullptr;
};
int32_t LicenceTestNotice_IsEnd(CLicenceTestNotice* holder);
void LicenceTestNotice_Close(CLicenceTestNotice* holder);

// ---- the league judge (leaguejudgepage.cpp): the last placings, their average, the verdict and
// the outlook of the next game; its creator kills it at state 9.
enum LeagueJudgeState : int32_t {
    LEAGUEJUDGE_UNSTARTED = 0,
    LEAGUEJUDGE_OPENING = 1,
    LEAGUEJUDGE_OPENED = 2,
    LEAGUEJUDGE_EXPLAIN = 3,
    LEAGUEJUDGE_RESULTS = 4, // the last placing at 90 frames, the average at 180
    LEAGUEJUDGE_AVERAGE = 5, // the outlook or the verdict after 120
    LEAGUEJUDGE_VERDICT = 6,
    LEAGUEJUDGE_OUTLOOK = 7,
    LEAGUEJUDGE_PAUSE = 8,
    LEAGUEJUDGE_CLOSING = 9,
    LEAGUEJUDGE_CLOSED = 10,
};
class CLeagueJudgePage : public CPhaseTask<CLeagueJudgePage> {
public:
    explicit CLeagueJudgePage(PnTask* parent);
    ~CLeagueJudgePage() override;
    void Update() override;
    void Draw() override;
    void ReadLeague();
    void ReadResult();
    void Start();
    void Close();

    CSprite m_Base, m_Slot[5], m_Cond[2], m_Average, m_Panel, m_Master, m_Placing, m_LeagueText, m_Direction;
    int32_t m_iGroup = 0, m_iLeague = 0, m_iSlots = 1, m_iMaster = 0, m_iTop = 15;
    int32_t m_aCodes[5] = {};
    int32_t m_iAverage = 40, m_iVerdict = 0;
    int32_t m_iChanceBefore = -1, m_iDangerBefore = -1, m_iChanceAfter = -1, m_iDangerAfter = -1;
    int32_t m_iUpLeague = 0, m_iDownLeague = 0, m_iUpParam = 10, m_iDownParam = 40;
    int32_t m_iPro = 0, m_iSkipLatch = 0, m_iShowExplain = 0;
    CResultExplain* m_pExplain = nullptr;

private:
    void SetState(int32_t state);
    void Outlook(int32_t chance, int32_t danger);
    void Verdict();
    // this frame's time passed t
    bool Crosses(float t) const { return m_fTimeBefore <= t && t < m_Phase.Frames(); }
    bool NoOutlook() const { return m_iChanceAfter == -1 && m_iDangerAfter == -1; }
    bool BaseClipEnded(int32_t clip) const;
    // the states' steps, in the order of their table
    void Opening();
    void Opened();
    void Explaining();
    void Results();
    void Average();
    void StartClosing();
    void Closing();
    static const ScreenPhase<CLeagueJudgePage> kStates[10];
    float m_fTimeBefore = 0.0f; // the state's frames before this frame's
};
// The result top's names of the league judge's steps.
void LeagueJudgePage_SetData(CLeagueJudgePage* page);
void LeagueJudgePage_SetHistory(CLeagueJudgePage* page);
void LeagueJudgePage_Start(CLeagueJudgePage* page);
void LeagueJudgePage_Close(CLeagueJudgePage* page);
// The average placing x 10 of the first n codes (a code outside 0..3 counts -1).
int32_t LeagueJudge_Average(const int32_t* codes, int32_t n);

// ---- doubles: the pair pages, the doubles result and its name plates (src/screens/doubles)
#include "screens/doubles/doublespages.h"
#include "screens/doubles/doublesresult.h"

// ---- pro ranking
void ProTotalResultShort_New(PnTask* parent, int32_t skipExtra, BonusChanceResultRing* got);
int32_t ProTotalResultShort_IsEnd();
void ProTotalResultShort_Delete();
// The promotion notice and explanation and the weekly result: screens/titlematch (prorankingnotice.h,
// weeklyranking.h).

// ---- the limited special match's outcome (1 success, 0 failure)
void LimitedSpMatch_SetResult(int32_t success);

// ---- the character trunks' touch reactions (0 all, 1 areas 0 and 1 only, others none)
void ChrTrunkMgr_SetTouchMode(int32_t mode);

// ---- grade screen and map stamps
void V2Grade_Create(PnTask* parent, int32_t mode, int32_t priority);
void V2Grade_RequestClose(int32_t mode);
void V2Grade_Delete();
