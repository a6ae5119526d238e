// weeklyranking.h -- the weekly pro-ranking result: after a game of a pro player, the power the game
// earned (match award, doubles bonuses, the bonus list six lines a page, the rate bonus) on a
// counter, the notices, the distribution graph of the class with the player's and the borders'
// balloons, the chance balloons of the top ten and the MVP, and the exit
//
// The figures (weeklyfigures.cpp), the graph (weeklyfigures.cpp), the bonus list and counter
// (weeklybonus.cpp) and the texts (weeklytexts.cpp) are members of the one screen.
//
//   CWeeklyRanking* w = WeeklyRanking_Create(this, doubles);
//   each frame: if (w->IsLeaving()) ...; if (w->IsEnd()) { w->Kill(); w = nullptr; }
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "framework/prop/pnstring.h"
#include "framework/task/pntask.h"
#include "netcmd/weeklysectorstatus.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

constexpr int32_t WEEKLY_PARTS = 15;
constexpr int32_t WEEKLY_PAGE_LINES = 6;
constexpr int32_t WEEKLY_BORDER_TABLE = 24;

// The screen's parts (their cell animations in weeklyranking.cpp).
enum WeeklyPart : int32_t {
    WPART_BASE = 0,
    WPART_COUNTER = 1,
    WPART_PLAYER = 2,
    WPART_UPPER = 3,
    WPART_LOWER = 4,
    WPART_CHANCE = 5,
    WPART_CHANCE2 = 6,
    WPART_COMPUTING = 7,
    WPART_NO_ENTRY = 8,
    WPART_PLATE = 9,
    WPART_RATE = 10,
    WPART_FLASH_FLEX = 11,
    WPART_FLASH = 12,
    WPART_FRAME = 13,
    WPART_DOUBLES = 14,
};

// The screen's phases, by the numbers its logs give them.
enum WeeklyPhase : int32_t {
    WRANK_FETCH = 0,
    WRANK_INTRO = 1,
    WRANK_COUNTER_IN = 3,
    WRANK_DOUBLES_FIRST = 4,
    WRANK_DOUBLES_SECOND = 5,
    WRANK_PAGE = 6,
    WRANK_RATE_BALLOON = 7,
    WRANK_COUNTER_FADE = 8,
    WRANK_RATE_BONUS = 9,
    WRANK_NOTICE_92 = 10,
    WRANK_NOTICE_85 = 11,
    WRANK_NOTICE_93 = 12,
    WRANK_BALLOONS = 13,
    WRANK_BORDERS = 14,
    WRANK_WAIT = 15,
    WRANK_CHANCE = 24,
    WRANK_NEXT_CHANCE = 25,
    WRANK_HOLD = 26,
    WRANK_EXIT = 28,
};

class CWeeklyRanking : public CScreenTask<CWeeklyRanking> {
public:
    CWeeklyRanking(PnTask* parent, int32_t doubles);
    ~CWeeklyRanking() override;
    void Update() override { Main(); }
    void Draw() override;
    void Kill() override;
    virtual int32_t IsEnd() { return m_bEnd; }
    virtual int32_t IsLeaving() { return m_bLeaving; }
    virtual void Leave();

    void Main();
    void Setup();
    // Figures.
    void LoadPlayerFigures();
    void CalcWeeklyPower();
    void RequestDistribution();
    void ReadDistribution();
    // Graph.
    void DrawGraph();
    void DrawGraphSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour, int32_t priority);
    // Bonus list and counter.
    int32_t FillBonusPage();
    void ShowCounter();
    void ShowRateDigits();
    // Texts.
    void DrawTexts();

    WeeklySectorReq m_SectorReq;
    int32_t m_bEnd = 0;
    int32_t m_bLeaving = 0;
    int32_t m_bSkip = 0;
    PnString m_aPartName[WEEKLY_PARTS];
    CSprite m_aPart[WEEKLY_PARTS];
    int32_t m_aPartActive[WEEKLY_PARTS] = {};
    int32_t m_bValid = 1;
    int32_t m_bNoRankingId = 0, m_bFewData = 0, m_bEntry = 0, m_bGraphImpossible = 0;
    int32_t m_bNoticesOn = 0;
    int32_t m_bRateDigitsShown = 0;
    PnString m_aLineText[WEEKLY_PAGE_LINES];
    int32_t m_aLineValue[WEEKLY_PAGE_LINES] = {};
    int32_t m_iLineCount = 0, m_iLinesTyped = 0, m_iPageLines = 0, m_iPageCount = 0, m_iBonusKind = 0;
    int32_t m_iPendingBonus = 0;
    int32_t m_bMorePages = 1;
    int32_t m_aLineExcluded[WEEKLY_PAGE_LINES] = {};
    int32_t m_iClass = 0, m_iPlace = 0;
    int32_t m_aSectorCount[WEEKLY_SECTORS] = {};
    int32_t m_iUpperLabel = 0, m_iLowerLabel = 100;
    int32_t m_bVip = 0, m_iMatchAward = 0, m_iTotal = 0, m_iRatio = 0;
    int32_t m_aWeekDate[6] = {};
    int32_t m_iLowerPower = 0, m_iUpperPower = 0;
    int32_t m_iPowerBefore = 0, m_iPowerAfter = 0;
    float m_fLowerPos = 0.0f, m_fUpperPos = 0.0f, m_fPlayerPos = 0.0f;
    int32_t m_bLowerBalloon = 0, m_bUpperBalloon = 0, m_bLowerText = 0, m_bUpperText = 0;
    int32_t m_bBorderMsg = 0, m_bChanceMsg = 0;
    // The chance balloon came in with a target (its leave shows its texts then, and only then).
    int32_t m_bChanceIn = 0;
    int32_t m_iGraphMax = 10000;
    float m_fBalloonScale = 0.0f;
    int32_t m_iRank = 0;
    int32_t m_iPrevState = 0;
    int32_t m_bHeaderOn = 0;
    int32_t m_iRate = 10, m_iExcludedBonus = 0;
    // The rest of the screen's bookkeeping.
    // The state was entered and its entry work is still to come (in the frame after the change; the
    // state's frames count from the frame after its entry).
    bool m_bEntered = true;
    // This frame is the phase's first (its entry).
    bool m_bPhaseEntry = false;
    float m_fWaitLength = 0.0f;
    int32_t m_bDoubles = 0;
    int32_t m_bTextsOn = 0, m_bBalloonTextsOn = 0, m_bChanceTexts = 0;
    int32_t m_bRateBonusAdded = 0;
    int32_t m_bReplyRead = 0, m_bRequested = 0, m_bPowerNotUp = 0;
    int32_t m_iPairBonus1 = 0, m_iPairBonus2 = 0, m_iRankingId = 0;
    int32_t m_aBorderLabel[WEEKLY_BORDER_TABLE] = {}, m_aBorderPower[WEEKLY_BORDER_TABLE] = {};
    int32_t m_iBorderCount = 6;
    int32_t m_aBorderPercent[6] = {}, m_aBorderRate[4] = {};
    int32_t m_aTargetPower[3] = {99999, 800, 1600};
    int32_t m_aTargetReach[3] = {0, 200, 200};
    int32_t m_aTargetRank[3] = {99999, 9999, 9999};
    int32_t m_iTarget = 0, m_iSavedTarget = 0;
    int32_t m_bTargetReached = 0, m_bTargetHidesBorders = 0;
    CSysDialog* m_pDialog85 = nullptr;
    int32_t m_bDialog85 = 0;
    CSysDialog* m_pDialog93 = nullptr;
    int32_t m_bDialog93 = 0;
    CSysDialog* m_pDialog92 = nullptr;
    int32_t m_bDialog92 = 0;

private:
    void SetupParts();
    void Enter(int32_t state);
    void StartClock();
    void SetFrames(float frames);
    void Show(int32_t part, int32_t clip, float frame);
    void ShowAtEnd(int32_t part, int32_t clip);
    void HidePart(int32_t part);
    void ReopenSkipBar();
    CSysDialog* OpenNotice(int32_t number);
    void DismissNotice(CSysDialog* dialog);
    void CloseNotice(CSysDialog** dialog);
    void BalloonsAppear();
    int32_t ChooseTarget();
    int32_t NextTarget() const;
    // The phases' steps; each runs its entry on the phase's first frame.
    void StateFetch();
    void StateIntro();
    void StateCounterIn();
    void StateNotice92();
    void StateDoubles(int32_t bonus, float frame, int32_t clip, int32_t next);
    void StatePage();
    void StateWait();
    void StateCounterFade();
    void StateRateBalloon();
    void StateRateBonus();
    void StateNotice(CSysDialog** dialog, int32_t wanted, int32_t number, int32_t next);
    void StateBalloons();
    void StateBorders();
    void StateChance();
    void StateNextChance();
    void StateHold();
    void StateExit();
    void StateDoublesFirst();
    void StateDoublesSecond();
    void StateNotice85();
    void StateNotice93();
    // What the states do as their frames end.
    void IntroShown();
    void CounterShown();
    void AddPairBonus(int32_t bonus);
    void AddPairBonus1();
    void AddPairBonus2();
    void CounterFaded();
    void RateBalloonShown();
    void EndNotice(CSysDialog* dialog);
    void EndNotice85();
    void EndNotice93();
    void BalloonShown();
    void ChanceShown();
    void NextChanceShown();
    void HoldEnded();
    static const ScreenPhase<CWeeklyRanking> kPhases[19];
    // Texts.
    void DrawBalloonTexts();
    void DrawBorderMessage();
    void DrawChanceMessage();
};

CWeeklyRanking* WeeklyRanking_Create(PnTask* parent, int32_t doubles);
// 0 without an instance.
int32_t WeeklyRanking_IsLeaving();
// 1 without an instance.
int32_t WeeklyRanking_IsEnd();
void WeeklyRanking_Kill();
CWeeklyRanking* WeeklyRanking_Get();

// The decimal digits of a value in full width ("0" for 0, nothing for a negative value) into buffer
// (22 bytes at least).
void WeeklyRanking_FormatNumber(char* buffer, int32_t value);
// A power in units of 10,000: the 億 figure and the 万 figure (empty below 10,000 units), each
// formatted as above.
void WeeklyRanking_FormatPower(int32_t power, char oku[22], char man[22]);
