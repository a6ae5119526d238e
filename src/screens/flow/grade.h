// grade.h -- the grade panel (CV2Grade): the card holder's grades C-SS per quiz kind with their
// trends, the average rank and final rate of the last 100 plays with their classes, the place
// counts and the placement graph of the last ten plays
//
//   Grade_Create(parent, 1, 5000);     // after a four-player game: this game's kinds first, counted up
//   Grade_Create(parent, 0, 5000);     // the training scene's panel: Grade_Start at every opening
//   Grade_RequestClose(1.0f);  while (!Grade_IsClosed()) ...;  Grade_Delete();
//
// The statistics are read once, at the making (gradestats.cpp); the screen keeps no reference to
// the player data. The panel is drawn from the bank "v2_grade" on layer 61.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

// Grades: 0 none, 1 C, 2 B, 3 A, 4 S, 5 SS. Trends: 0 unchanged, 1 worse, 2 better.
enum GradeTrend : int32_t { GRADE_TREND_SAME = 0, GRADE_TREND_WORSE = 1, GRADE_TREND_BETTER = 2 };

// One four-player kind (quiz types 16-29), seventeen words.
struct CGradeStat4P {
    int32_t m_iPlacesNow[4] = {};    // first ... fourth places in the last 100 results
    int32_t m_iPlacesBefore[4] = {}; // the same in the 100 results before this game
    int32_t m_iKind = -1;            // -1 an empty record
    int32_t m_iEntryKind = 0;        // 1 played in this game, 3 against CPUs only, 0 otherwise
    int32_t m_iPlays = 0;            // repeated plays of the kind in this game
    int32_t m_iTrend = 0;
    int32_t m_iGradeChanged = 0;
    int32_t m_iGradeNow = 0;
    int32_t m_iGradeBefore = 0;
    float m_fAverageNow = 0.0f; // 1.0-4.0, 0.0 without placements
    float m_fAverageBefore = 0.0f;

    void Set(int32_t kind, int32_t resultState, int32_t plays);
    void Compute();
};
static_assert(sizeof(CGradeStat4P) == 17 * 4);

// One two-player kind (quiz types 0-10), thirteen words.
struct CGradeStat2P {
    int32_t m_iKind = -1;
    int32_t m_iEntryKind = 0;
    int32_t m_iSkip = 0; // newest results that belong to this game, 0-100
    int32_t m_iTrend = 0;
    int32_t m_iGradeChanged = 0;
    int32_t m_iGradeNow = 0;
    int32_t m_iGradeBefore = 0;
    float m_fRateNow = 0.0f; // percent of the last 100 results
    float m_fRateBefore = 0.0f;
    int32_t m_iWinsNow = 0;
    int32_t m_iWinsBefore = 0;
    int32_t m_iLossesNow = 0;
    int32_t m_iLossesBefore = 0;

    void Set(int32_t kind, int32_t resultState, int32_t plays);
    void Compute();
};
static_assert(sizeof(CGradeStat2P) == 13 * 4);

constexpr int32_t GRADE_KINDS_4P = 14, GRADE_KINDS_2P = 11, GRADE_GRAPH_COLUMNS = 10;
constexpr int32_t GRADE_ROWS_4P = 4, GRADE_ROWS_2P = 3;
constexpr int32_t GRADE_SPRITES = 38;
// The sprites hung on the background's elements.
enum GradeSprite : int32_t {
    GRADE_ROW4P = 0,      // 0-3
    GRADE_PLACEBAR = 4,   // 4-7
    GRADE_ROW2P = 8,      // 8-10
    GRADE_AVERAGE = 11,   // the average-rank value
    GRADE_FINALRATE = 12, // the final-rate value
    GRADE_LIST_DOWN = 13,
    GRADE_LIST_UP = 14,
    GRADE_THUMB = 15,
    GRADE_SLIDER_DOWN = 16,
    GRADE_SLIDER_UP = 17,
    GRADE_INDICATOR = 18, // 18-27
    GRADE_LABEL = 28,     // 28-37
};

// Thresholds and weights of GradeCheckParam_Tbl (row 0-5, column 0-3); the fixed values without a
// parameter object.
int32_t Grade_CheckParam(int32_t row, int32_t column);
// 0 when a parameter object exists whose file had no GradeCheckParam_Tbl (every cell would read 0).
int32_t Grade_HasCheckTable();
float Grade_CalcAverageRank(const int32_t counts[4]);
int32_t Grade_CalcPointClass(int32_t points);
int32_t Grade_CalcFinalClass(int32_t others, int32_t finals);

// The five decimal digits of x, units first (Grade_SplitDigits), and the value form x = int(v x 100
// + 0.001).
void Grade_SplitDigits(int32_t x, int32_t d[5]);
int32_t Grade_ValueDigits(float v);
// The (clip, frame) evaluations of each digit writer, in order; their count (at most 6).
struct GradeClipFrame {
    int32_t clip;
    int32_t frame;
};
int32_t Grade_RateDigitClips(float rate, GradeClipFrame out[6]);
int32_t Grade_WinDigitClips(int32_t wins, int32_t firstClip, GradeClipFrame out[6]); // 15 wins, 18 losses
int32_t Grade_CountDigitClips(int32_t count, GradeClipFrame out[6]);
int32_t Grade_PercentDigitClips(int32_t rate10000, GradeClipFrame out[6]);
int32_t Grade_RankDigitClips(float rank, GradeClipFrame out[6]);

// The panel's states; a timed state's end is taken up at the start of the next frame's animation.
// The rows read the panel's own clock of the state (m_fStateTimer) also as the input scrolls them,
// before the frame's step; it is 0 in the step of the frame that takes the state up.
enum : int32_t {
    GRADE_STATE_INTRO = 0,  // the panel comes in
    GRADE_STATE_COUNT = 1,  // the rates and averages count up
    GRADE_STATE_CHANGE = 2, // the changed grades show
    GRADE_STATE_SHOW = 3,   // the rows loop until the close
    GRADE_STATE_CLOSED = 4, // closed (or given up)
};

// Its bank goes in its destructor.
class CV2Grade : public CScreenTask<CV2Grade> {
public:
    CV2Grade(PnTask* parent, int32_t mode, int32_t basePriority);
    ~CV2Grade() override;
    void Update() override;
    void Draw() override;

    void Collect();
    void LoadLayout();
    void ShowAll();
    void HideAll();
    void UpdateAnimation();
    void UpdateInput();
    void UpdateRepeat();
    void RefreshRows4P();
    void RefreshRows2P();
    void CountUpRows4P();
    void CountUpRows2P();
    void SetSliderPos(float p);
    void Start();

    CGradeStat2P m_Stat2P[GRADE_KINDS_2P];
    CGradeStat4P m_Stat4P[GRADE_KINDS_4P];
    int32_t m_iMode = 0;
    int32_t m_iBasePriority = 0;
    int32_t m_iStarted = 0;
    float m_fSliderPos = 0.0f;
    int32_t m_iTop4P = 0;
    int32_t m_iTop2P = 0;
    // The rows' and the count-up's clock of the state: it runs a frame behind the phase clock in the
    // input and the drawing (before its frame's step), where the rows read it, so it stays apart.
    float m_fStateTimer = 0.0f;
    // The rows' loop in the show state: it starts over every 80 frames within the one state.
    float m_fRowLoopTimer = 0.0f;
    int32_t m_iLayoutBuilt = 0;
    float m_fGraphFade = 0.0f;
    int32_t m_iGraphFadeDir = 0; // 0 rising, 1 steady, 2 falling
    int32_t m_iInitialised = 0;
    int32_t m_iChangeSound = 0;
    uint8_t m_uTopNewGrade = 0;
    int32_t m_iCloseRequested = 0;
    // The close asked from outside with its delay, which runs across the states.
    float m_fCloseDelay = 0.0f;
    int32_t m_iDragging = 0;
    float m_fTouchPos[4] = {};
    float m_fDragRef[4] = {};
    float m_fThumbRect[4] = {};
    int32_t m_iSliderRepeat = 0;
    float m_fSliderRepeatTimer = 0.0f;
    int32_t m_iListRepeat = 0;
    float m_fListRepeatTimer = 0.0f;
    int32_t m_iUpArrowActive = 0;
    int32_t m_iDownArrowActive = 0;
    int32_t m_iNoData = 0;
    int32_t m_iButtonPort = -1;
    int32_t m_iCountPort = -1;
    float m_fCountUpLength = 0.0f;
    int32_t m_iEndSoundPlayed = 0;
    int32_t m_iCount4P = 0;
    int32_t m_iCount2P = 0;
    int32_t m_iAverageRank = 0; // x 100
    int32_t m_iFinalRate = 0;   // x 10000
    int32_t m_iPointClass = 0;
    int32_t m_iFinalClass = 0;
    int32_t m_iGraphFirst = 0;
    int32_t m_iGraphEnd = 0;
    int32_t m_iPlaceCounts[4] = {};
    int32_t m_iGraphRank[GRADE_GRAPH_COLUMNS] = {};
    int32_t m_iGraphMark[GRADE_GRAPH_COLUMNS] = {};
    int32_t m_iGraphLeague[GRADE_GRAPH_COLUMNS] = {};
    CTouchArea m_TouchArea;
    jbMatrix m_TrackStart, m_TrackEnd, m_ThumbMatrix;
    CSprite m_Background;
    CSprite m_Sprites[GRADE_SPRITES];
    // The bank wait (before the states run): frames waited, and 1 once the screen gave the bank up and closed.
    float m_fBankWait = 0.0f;
    int32_t m_iGaveUp = 0;

private:
    static const ScreenPhase<CV2Grade> kStates[5];
    void Intro();
    void CountStep();
    void RowLoop();
    void PlaceThumb(float p);
    void ButtonSound();
    bool ShowRowHead(CSprite* row, int32_t entryKind, int32_t gradeBefore, int32_t kind, bool counted, int32_t trend,
                     int32_t changed, int32_t gradeNow);
    void ShowRow4P(int32_t row, const CGradeStat4P& r);
    void ShowRow2P(int32_t row, const CGradeStat2P& r);
    void ComputeCountUp();
    void CollectGraph(const class CPlayerData* player);
};

// Frames the screen waits for its bank before it gives up and closes (logged).
constexpr float GRADE_BANK_LIMIT_FRAMES = 600.0f;

void Grade_Create(PnTask* parent, int32_t mode, int32_t basePriority);
void Grade_Start();
void Grade_RequestClose(float delay);
int32_t Grade_IsClosed();
void Grade_Delete();
CV2Grade* Grade_Get();

// The names the game result and the training scene call them by.
inline void Grade_Restart() { Grade_Start(); }
inline int32_t Grade_IsEnd() { return Grade_IsClosed(); }
inline void Grade_SetCloseTimer(float delay) { Grade_RequestClose(delay); }
