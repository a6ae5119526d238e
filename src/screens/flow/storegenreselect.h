// storegenreselect.h -- the one-against-one genre select (CV2StoreGenreSelect): the comparison of
// both players' genres, one choice each within 11 seconds, the choices exchanged as genre records
// by slot (0 the smaller party member number), the VS master choosing for a CPU rival, and both
// genre windows with their balls
//
//   StoreGenreSelect_Create(manager);                       // the manager's genre-select mode
//   ... StoreGenreSelect_GetGenre(0), StoreGenreSelect_GetGenre(1) ... StoreGenreSelect_IsFinished()
//   StoreGenreSelect_Delete();
#pragma once

#include <cstdint>

#include "displays/ingame/genreselectstate.h" // StoreGenreSelect_IsFinished
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

constexpr int32_t GENRESEL_GENRES = 9;  // 0-7 regular, 8 the special genre
constexpr int32_t GENRESEL_NONE = 9;    // a side fixed by a handicap
constexpr int32_t GENRESEL_SPHERES = 5; // balls shown a genre, a legend row, a window

// The explanation dialogue of a first visit (LEAGUE, once per card).
class CGenreDialogue : public CPhaseTask<CGenreDialogue> {
public:
    explicit CGenreDialogue(PnTask* parent);
    ~CGenreDialogue() override;
    void Update() override;
    void Draw() override;

    CSprite m_Sprite;
    CTouchArea m_Touch;
    int32_t m_iFinished = 0;

    // The phases' steps, in the order of their table.
    void Shown();
    void Close();
    void Closing();
};

// The screen's states (its tests follow these numbers).
enum : int32_t {
    SGS_STATE_OPEN = 0,          // the base opens, the first time's dialogue with it
    SGS_STATE_DIALOGUE = 1,      // the first time's dialogue runs
    SGS_STATE_COMPARE = 2,       // the comparison is prepared
    SGS_STATE_REVEAL = 3,        // the genres are revealed one by one (the skip bar shows them all)
    SGS_STATE_REVEALED = 4,      // all shown: the own choice opens, unless fixed
    SGS_STATE_CHOOSE = 5,        // the own choice, drawn by itself in the end
    SGS_STATE_OWN_WINDOW = 6,    // the own window is up
    SGS_STATE_CLOSE_BASE = 7,    // the base closes
    SGS_STATE_BASE_CLOSED = 8,   // closed
    SGS_STATE_RIVAL = 9,         // the rival's choice is waited for
    SGS_STATE_RIVAL_WINDOW = 10, // the rival's window is up
    SGS_STATE_WINDOWS = 11,      // both windows shown
    SGS_STATE_BOARD = 12,        // the genre board shows
    SGS_STATE_BOARD_SHOWN = 13,  // the board held
    SGS_STATE_CLOSE = 14,        // the windows close
    SGS_STATE_END = 15,          // finished
};

// Its banks go in its destructor.
class CV2StoreGenreSelect : public CScreenTask<CV2StoreGenreSelect> {
public:
    explicit CV2StoreGenreSelect(PnTask* parent);
    ~CV2StoreGenreSelect() override;
    void Update() override;
    void Draw() override;

    // A genre record (slot, genre) of the exchange; a slot outside 0-1 or a genre outside 0-9 is
    // dropped with a log line. 1 when stored.
    int32_t Store(int32_t slot, int32_t genre);
    void Choose(int32_t genre);
    void HideWindows();

    // Its finished flag published for the game's displays; its creator's delete withdraws it.
    bool m_bPublished = true;
    int32_t m_iLayoutLoaded = 0;
    int32_t m_iRevealed = 0;
    // Timers of their own, which run over the states rather than in one: the own choice drawn 660
    // frames after construction; below, the VS master's CPU pass, the own choice's resend and the
    // wait for the banks.
    float m_fAutoChoice = 660.0f;
    int32_t m_iFinished = 0;
    char m_szSpecialName[32] = {};
    int32_t m_iOwnSlot = 0, m_iRivalSlot = 1;
    int32_t m_Chosen[2] = {-1, -1};
    int32_t m_History[4][2];
    float m_BallPos[2][GENRESEL_SPHERES][3] = {};
    int32_t m_Available[GENRESEL_GENRES] = {};
    int32_t m_iSpecialOffered = 0;
    int16_t m_Levels[8][2] = {};
    int16_t m_Comparison[8] = {};
    int32_t m_BallCounts[GENRESEL_GENRES][2] = {};
    int32_t m_iFirstTime = 0;
    int32_t m_iCountTick = 0;
    int32_t m_Favourite[2] = {0, 0};
    int32_t m_Fixed[2] = {0, 0};
    // Their own: the rival's choice for a CPU and the own record's resend repeat through every state.
    float m_fCpuTimer = 0.0f;
    float m_fResendTimer = 0.0f;
    float m_fLoadWait = 0.0f;
    CGenreDialogue* m_pDialogue = nullptr;
    CTouchArea m_Touch;

    // The layout parts (their clips: the display's table).
    CSprite m_MainBase, m_QuizType, m_GameNumber, m_TopText;
    CSprite m_Buttons[GENRESEL_GENRES];
    CSprite m_SmallSpheres[GENRESEL_GENRES][GENRESEL_SPHERES];
    CSprite m_Covers[GENRESEL_GENRES];
    CSprite m_Flashes[8][2], m_Badges[8][2], m_Superiority[8], m_Signs[8];
    CSprite m_LegendText, m_LegendHolder, m_LegendSpheres[3][GENRESEL_SPHERES];
    CSprite m_CountDown, m_WindowHolder, m_OwnWindow, m_RivalWindow, m_GreyWindow;
    CSprite m_WindowTitles[2], m_WindowSpheres[2][GENRESEL_SPHERES];
    CSprite m_PlateHolder, m_Plates[2];

private:
    void SetupFromPlayers();
    void SetupHandicap();
    void LoadLayout();
    void Exchange();
    void DecideForRival();
    static const ScreenPhase<CV2StoreGenreSelect> kStates[16];
    void OpenStep();
    void Dialogue();
    void Compare();
    void Reveal();
    void Revealed();
    void ChooseStep();
    void CloseBaseStep();
    void Rival();
    void Board();
    void CloseStep();
    void End();
    void TouchStep();
    void OpenBase();
    void PrepareComparison();
    void RevealGenre(int32_t g, int32_t sound);
    void EnableButtons();
    void ShowOwnWindow();
    void ShowRivalWindow();
    void CloseBase();
    void CloseWindows();
    void UpdateSprites();
    void Send(int32_t slot, int32_t genre);
    template <typename F>
    void ForEachPart(F f);
};

void StoreGenreSelect_Create(PnTask* parent);
void StoreGenreSelect_Delete();
// The genre chosen for slot 0/1, -1 not yet known (and without a screen).
int32_t StoreGenreSelect_GetGenre(int32_t slot);
// Ball position n (0-4) of side 0 (own) or 1 (rival) as (x, y, 0); nothing without a screen.
void StoreGenreSelect_GetBallPos(float* vector, int32_t side, int32_t n);
void StoreGenreSelect_HideWindows();
CV2StoreGenreSelect* StoreGenreSelect_Get();
