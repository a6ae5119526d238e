// roundresult_internal.h -- the round result screens' classes and the ranking they share, for the
// screens' own files and their tests
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "framework/task/pntask.h"
#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"
#include "render/text/texttexture.h"
#include "screens/doubles/pairclass.h"
#include "screens/screentask.h"

namespace roundresult {

// The round's ranking as every cabinet reads it from the match manager's round record: by ranking
// position the member, the score and the rank (tied scores share the better rank).
struct Ranking {
    int32_t round = 0; // 0..99
    int32_t member[4] = {0, 1, 2, 3};
    int32_t score[4] = {};
    int32_t rank[4] = {};
    // The own player's ranking position (-1 none), how many members hold rank 0, the display
    // position of the sole winner shown (-1 none).
    int32_t own = -1;
    int32_t firsts = 0;
    int32_t winnerPos = -1;

    static Ranking Read();
    int32_t OwnRank() const { return own >= 0 ? rank[own] : -1; }
    // The own player first, or no own player.
    bool OwnFirst() const { return own < 0 || rank[own] == 0; }
    int32_t RankOfMember(int32_t m) const;
};

// The round points of rank k (also the number of icons), by battle and game type.
int32_t PointsOfRank(int32_t round, int32_t k);
// Out of the survival match: player data with its in-match flag 0.
bool IsOut(int32_t member);
// The icons and stars of a row: how many of n are shown (at most 12, logged when cut).
int32_t ShownOfRow(int32_t n, const char* what);
// A row of n icons around x: where icon j starts (its x).
float RowStartX(float x, int32_t n, int32_t j);
// The flight of a point icon or star at its timer u (frames / 30 after its delay): the matrix,
// 1 once it has arrived.
bool FlightMatrix(const float start[2], const float end[2], float u, jbMatrix* out);

// A part shown from frame 0 of its clip with the next clip queued; a part going out: clip 1 from
// frame 0, nothing after it, hidden at its end (both nothing for null).
void Open(CSprite* s, int32_t clip = 0, int32_t next = 2);
void Out(CSprite* s);

// The screen now showing (either kind), null none; both constructors register their screen, and a
// destructor clears it when it is still its own.
PnTask* Current();
void Register(PnTask* screen);
void Unregister(PnTask* screen);

} // namespace roundresult

// The four-player round result's states, by their numbers.
enum RoundResultPhase : int32_t {
    ROUNDRESULT_TITLE = 1,
    ROUNDRESULT_TITLE_OUT = 2,
    ROUNDRESULT_WINNER = 3,
    ROUNDRESULT_BONUS = 4,
    ROUNDRESULT_WINNER_OUT = 5,
    ROUNDRESULT_RANKS = 6,
    ROUNDRESULT_POINTS = 7,
    ROUNDRESULT_POINTS_WAIT = 8,
    ROUNDRESULT_FLY = 9,
    ROUNDRESULT_END = 10,
    ROUNDRESULT_EXPLAIN = 11,
    ROUNDRESULT_EXPLAIN_OK = 12,
    ROUNDRESULT_EXPLAIN_CLOSE = 13,
};

// The four-player round result (every four-player game type but DOUBLES, also the survival battle);
// the round result up is the registry's, not the base's (its state m_Phase one of ROUNDRESULT_*).
class CRoundResultSub : public CPhaseTask<CRoundResultSub> {
public:
    static constexpr int32_t kIcons = 12;
    CRoundResultSub(PnTask* parent, int32_t flag);
    ~CRoundResultSub() override;
    void Phase1Pre() override { Setup(); }
    void Update() override;
    void UpdatePost() override;
    void Draw() override;

    void Setup();
    void SetState(int32_t s);
    void UpdateState();
    void Fly();

    bool m_bSetUp = false;
    bool m_bSkip = false; // the frame's skip (a touch that jumped to the ranks is used up)
    int32_t m_iPanelChanges = 0;
    int32_t m_iBankWait = 0; // frames waited for the banks
    bool m_bSurvival = false;
    roundresult::Ranking m_Rank;
    int32_t m_iPoints[4] = {}; // by ranking position (the value shown)
    int32_t m_iIcons[4] = {};  // by ranking position (at most 12)
    CSpriteGroup m_Group;
    CSpriteGroup m_Explain;
    CSprite m_Icon[4][kIcons];
    float m_Start[4][kIcons][2] = {};
    float m_End[4][kIcons][2] = {};
    CTextTexture m_Winner{};
    bool m_bWinnerText = false;
    bool m_bWinnerShown = false;
    CTitlePlate m_Title;
    int32_t m_iTitle = -1;
    bool m_bTitlePending = false;
    bool m_bTitlesEarned = false;
    uint16_t m_Titles[16] = {};
    CTouchArea m_Touch{};
    bool m_bTicker = false;
    int32_t m_iTickerCount = 0;
    float m_fTickerAcc = 0.0f;
    float m_fBonusSound = 0.0f;
    float m_fMusic = 0.0f;
    bool m_bBonus = false;

private:
    CSprite* Item(int32_t i) { return m_Group.GetSprite(i); }
    // The states' steps and what they do as they are entered.
    void EnterTitle();
    void EnterTitleOut();
    void EnterWinner();
    void EnterBonus();
    void EnterWinnerOut();
    void EnterRanks();
    void EnterPoints();
    void EnterFly();
    void EnterEnd();
    void EnterExplain();
    void EnterExplainOk();
    void EnterExplainClose();
    void Skippable();
    void StepTitleOut();
    void StepWinner();
    void StepRanks();
    void StepPoints();
    void StepFly();
    void StepEnd();
    void StepExplain();
    static const ScreenPhase<CRoundResultSub> kPhases[13];
};

// One point star of the doubles round result.
struct CRoundResultStar {
    enum : int32_t { HIDDEN, SHOWN, FLYING, LANDED };
    CSprite sprite;
    float start[2] = {}, end[2] = {};
    int32_t state = HIDDEN;
    float timer = 0.0f, previous = -1.0f;
    int32_t index = 0;
    void SetState(int32_t s)
    {
        state = s;
        timer = 0.0f;
        previous = -1.0f;
    }
    void Fly();
};

// The doubles round result's states, by their numbers.
enum DoublesRoundPhase : int32_t {
    DROUND_LOAD = 0,
    DROUND_TITLE = 1,
    DROUND_WIN = 2,
    DROUND_WIN_EXPLAIN_CHECK = 3,
    DROUND_WIN_EXPLAIN = 4,
    DROUND_WIN_FLIGHT = 5,
    DROUND_WIN_END = 6,
    DROUND_DRAW = 7,
    DROUND_DRAW_EXPLAIN_CHECK = 8,
    DROUND_DRAW_EXPLAIN = 9,
    DROUND_DRAW_FLIGHT = 10,
    DROUND_DRAW_END = 11,
    DROUND_RANKS = 12,
    DROUND_CLOSE = 13,
    DROUND_DONE = 14,
};

// The doubles round result; the round result up is the registry's (its state m_Phase one of DROUND_*).
class CRoundResult : public CPhaseTask<CRoundResult> {
public:
    static constexpr int32_t kStars = 12;
    explicit CRoundResult(PnTask* parent);
    ~CRoundResult() override;
    void Update() override;
    void Draw() override;

    void SetState(int32_t s);
    void UpdateState();
    void Setup();
    void ShowWinResult();
    void ShowDrawResult();
    void ShowRanks();
    void UpdateStars();
    void UpdateExplain();
    // The state's frames (counted before the step, from its change) reach past x in this frame.
    bool Crossed(float x) const;
    // A skip moves the state's frames on to t.
    void ClockTo(float t) { m_Phase.Add(t - m_Phase.Frames()); }
    // The explanation check of states 3 and 8: 1 shown, 0 waiting, -1 passed over.
    int32_t CheckExplain();
    // The flight step of states 5 and 10 over the stars given.
    void StartFlight(CRoundResultStar* stars, int32_t n);
    void SkipFlight(CRoundResultStar* stars, int32_t n);

    int32_t m_iResult = 2;           // 0 won, 1 lost, 2 drawn
    int32_t m_iWin = 0, m_iDraw = 0; // the stars shown per row
    int32_t m_iRound = 0;
    roundresult::Ranking m_Rank;
    CSpriteGroup m_Group;
    CRoundResultStar m_Win[kStars];
    CRoundResultStar m_Draw[2][kStars];
    int32_t m_iCount[2] = {};
    CSprite m_Result;
    bool m_bResult = false;
    CSprite m_Explain;
    bool m_bExplainSet = false, m_bExplainDone = false;
    float m_fExplainWait = 0.0f; // its own: the explain window holds beside the phases, only while its clip 2 shows
    CTouchArea m_Touch{};
    bool m_bSetUp = false;
    CPairClassDisp m_PairClass; // the winning pair's class plate

private:
    // The states' steps, in the order of the table.
    void LoadStep();
    void TitleStep();
    void WinStep();
    void ExplainCheckStep();
    void ExplainStep();
    void FlightStep();
    void FlightEnd();
    void DrawStep();
    void RanksStep();
    static const ScreenPhase<CRoundResult> kPhases[15];
};
