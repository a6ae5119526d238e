// genreselect4p.h -- the four-player genre select (CV2GenreSelect) of the four-player match
// manager: every member picks a genre each round, the picks travel as genre records by member
// number, the party master picks for CPU members, and the manager reads the four genres and the
// ball start positions once the screen is done
//
//   GenreSelect4P_Create(manager);  ... GenreSelect4P_IsDone() ... GenreSelect4P_GetPick(m) ...
//   GenreSelect4P_GetBallPos(i, &x, &y);  GenreSelect4P_Delete();
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

class HyTexture;

constexpr int32_t GENRE4P_GENRES = 9; // 0-7 regular, 8 the special genre of the day
constexpr float GENRE4P_SELECT_FRAMES = 600.0f;

// The states, by their numbers.
enum Genre4PPhase : int32_t {
    GENRE4P_START = 0,
    GENRE4P_OPEN = 1,
    GENRE4P_PANELS = 2,
    GENRE4P_PANELS_SHOWN = 3,
    GENRE4P_TIMER = 4,
    GENRE4P_BUTTONS = 5,
    GENRE4P_SELECT = 6,
    GENRE4P_DECIDED = 7,
    GENRE4P_CLOSED = 8,
    GENRE4P_WAIT = 9,
    GENRE4P_INFO = 10,
    GENRE4P_OTHERS = 11,
    GENRE4P_INFO_CLOSE = 12,
    GENRE4P_CHOSEN = 13,
    GENRE4P_CHOSEN_WAIT = 14,
    GENRE4P_CHOSEN_WAIT2 = 15,
    GENRE4P_CHOSEN_SHOWN = 16,
    GENRE4P_SOLO_END = 17,
    GENRE4P_PAIR_CHECK = 18,
    GENRE4P_PAIR_MARKS = 19,
    GENRE4P_PAIR_MARKS_SHOWN = 20,
    GENRE4P_PANELS_CLOSE = 21,
    GENRE4P_PANELS_OUT = 22,
    GENRE4P_PANELS_GONE = 23,
    GENRE4P_END = 26,
    GENRE4P_DONE = 27,
    GENRE4P_EXPLAIN_OPEN = 28,
    GENRE4P_EXPLAIN = 29,
    GENRE4P_EXPLAIN_CLOSE = 30,
    GENRE4P_EXPLAIN_CLOSED = 31,
};

// The one up (its state m_Phase one of GENRE4P_*; done: m_iDone).
class CV2GenreSelect : public CScreenTask<CV2GenreSelect> {
public:
    explicit CV2GenreSelect(PnTask* parent);
    ~CV2GenreSelect() override;
    void Update() override;
    void Draw() override;

    // A genre record (member, genre): a member outside 0-3 or a genre outside 0-9 is dropped with
    // a log line; the first known value stays. own: the record came from this cabinet's own
    // member (its voice and bookkeeping follow). 1 when stored.
    int32_t Store(int32_t member, int32_t genre);
    void Decide(int32_t genre);
    void Highlight(int32_t genre);
    // Ball entry of member 0-3 (its display position's), 4 and 5 the pair-bonus balls.
    void GetBallPos(int32_t m, float* x, float* y) const;
    // The own strongest genre (0 when there is none); badge: 1 when the own member stands alone at
    // the top of it, so its button shows the badge.
    int32_t StrongestGenre(int32_t* badge) const;

    int32_t m_iLayoutLoaded = 0;
    int32_t m_iDecided = 0;
    int32_t m_iSelection = -1;
    int32_t m_Chosen[4] = {0, 0, 0, 0};
    float m_fRemaining = GENRE4P_SELECT_FRAMES; // its own: the time the count-down shows
    float m_BallPos[6][3] = {};
    // Their own: the CPU seats' choice and the own record's resend repeat through every phase.
    float m_fCpuTimer = 0.0f;
    float m_fResendTimer = 0.0f;
    float m_fBlink = 0.0f;
    int32_t m_iSpecialOffered = 0;
    char m_szSpecialName[32] = {};
    // The special genre's picture, the quiz data's (borrowed; null without one).
    const HyTexture* m_pTexSpecial = nullptr;
    int32_t m_Available[GENRE4P_GENRES] = {};
    int32_t m_iCountDown = 10;
    int32_t m_iPartnerGenre = -1;
    int32_t m_iPartnerAppeared = 0;
    float m_fPartnerDelay = 0.0f; // its own: counts from the partner mark's showing, in any phase
    float m_fLoadWait = 0.0f;
    CTouchArea m_Touch;

    CSprite m_Base, m_Timer, m_Buttons[GENRE4P_GENRES], m_Holders[4], m_Panels[4], m_Marks[4], m_Info, m_DecideButton,
        m_Explanation, m_DoublesNotice, m_PairHolder, m_PairMarks[2], m_PartnerMark;
    // The title of each position's member in the highlighted genre, over its member mark.
    CTitlePlate m_TitlePlates[4];

private:
    void Initialise();
    void LoadLayout();
    void SyncChoices();
    void DecideForCpus();
    void Tick();
    void OnTouch();
    void UpdatePartnerMark();
    void UpdateSprites();
    void DrawSpecialPicture();
    void Next(int32_t state);
    void Send(int32_t who, int32_t genre);
    void Bookkeep(int32_t genre);
    bool CheckAllChosen();
    void OpenPanels();
    void ShowMemberMarks();
    void CloseSelection();
    void ShowChosenPanel(int32_t member);
    void PairCheck();
    void ShowTimer();
    // The states' steps and what they do as they are left, in the order of the table.
    void RequestPanels();
    void PanelsShown();
    void OpenButtons();
    void SelectStep();
    void CloseDecided();
    void OpenInfo();
    void WaitForOthers();
    void CloseInfo();
    void ChosenShown();
    void EndPairMarks();
    void PanelsOut();
    void DoneStep();
    void OpenExplanation();
    void CloseExplanation();
    void ExplanationClosed();
    static const ScreenPhase<CV2GenreSelect> kPhases[32];
};

// Creates the screen under the manager unless one exists.
void GenreSelect4P_Create(PnTask* parent);
int32_t GenreSelect4P_Exists();
// The done flag; 1 without a screen.
int32_t GenreSelect4P_IsDone();
// The genre chosen for member 0-3; -1 unknown (and for another member or without a screen).
int32_t GenreSelect4P_GetPick(int32_t member);
// Ball i's start point (0-3 members, 4 the own pair's bonus ball, 5 the other's); the origin
// without a screen.
void GenreSelect4P_GetBallPos(int32_t i, float* x, float* y);
void GenreSelect4P_Delete();
CV2GenreSelect* GenreSelect4P_Get();
