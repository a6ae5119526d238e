// modeselect.h -- the mode select: the card player's choice of national, doubles, event, store or
// store-event play, with the mode TV, the event invitation, the trial and special-genre questions,
// the 30-second time limit and the start of the chosen mode
//
//   ModeSelect_Create(game);          // the game flow's MODESELECT sequence, under CGame
//   ModeSelect_SetForcedMode(1);      // the next screen starts doubles at once (a continue)
//   ModeSelect_IsButtonsUp();         // 1 while the buttons are out (the name plates ask)
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

struct HyTexture;

enum ModeSelectMode : int32_t {
    MODESEL_NATIONAL = 0,
    MODESEL_DOUBLES = 1,
    MODESEL_EVENT = 2,
    MODESEL_SHOP2P = 3,
    MODESEL_SHOP4P = 4,
    MODESEL_COM = 5,
    MODESEL_STOREEVENT2P = 6,
    MODESEL_STOREEVENT4P = 7,
    MODESEL_MODES = 8,
};

// The screen's states (the numbers are the screen's own; 13-21 are not used).
enum ModeSelectState : int32_t {
    MODESEL_INVITE_CHECK = 0,
    MODESEL_INVITE_OPEN = 1,
    MODESEL_INVITE_WAIT = 2,
    MODESEL_INVITE_CLOSE = 3,
    MODESEL_OPEN = 4,
    MODESEL_SELECT = 5,
    MODESEL_DECIDED = 6,
    MODESEL_TRIAL_OPEN = 7,
    MODESEL_TRIAL_WAIT = 8,
    MODESEL_TRIAL_CLOSE = 9,
    MODESEL_SPGENRE_OPEN = 10,
    MODESEL_SPGENRE_WAIT = 11,
    MODESEL_SPGENRE_CLOSE = 12,
    MODESEL_FADE = 22,
    MODESEL_START = 23,
};

enum ModeSelectTouch : int32_t {
    MODESEL_TOUCH_NONE = 0,
    MODESEL_TOUCH_MODES = 1,
    MODESEL_TOUCH_TRIAL = 2,
    MODESEL_TOUCH_SPGENRE = 3,
    MODESEL_TOUCH_INVITATION = 4,
};

// The 24 sprites.
enum ModeSelectSprite : int32_t {
    MSS_TV = 0,
    MSS_BUTTON0 = 1, // the eight mode buttons, mode m at 1 + m
    MSS_DECIDE = 9,
    MSS_GENTEI_INFO = 10,
    MSS_EVENT_INFO = 11,
    MSS_CHALLENGE_INFO = 12,
    MSS_STOREEVENT_INFO = 13,
    MSS_EVENT_BUTTON_INFO = 14,
    MSS_INVITATION = 15,
    MSS_INVITATION_YES = 16,
    MSS_TRIAL_TEXT = 17,
    MSS_VERSUS_BUTTON = 18,
    MSS_TRIAL_BUTTON = 19,
    MSS_COM_NOT_PLAY = 20,
    MSS_SPGENRE_BASE = 21,
    MSS_SPGENRE_NO = 22,
    MSS_SPGENRE_YES = 23,
    MODESEL_SPRITES = 24,
};

constexpr float MODESEL_CHOICE_FRAMES = 1800.0f; // 30 s for the choice and each question

// The screen up is the newest made (its state m_Phase one of MODESEL_*).
class CV2ModeSelect : public CPhaseTask<CV2ModeSelect> {
public:
    explicit CV2ModeSelect(PnTask* parent);
    ~CV2ModeSelect() override;
    void Update() override;
    void Draw() override;

    // The availability of the modes by the network state, the local event and auto play.
    void ComputeAvailability();
    void StartChosenMode();

    int32_t m_bLoaded = 0;
    CTouchArea m_Touch;
    int32_t m_iTouchKind = MODESEL_TOUCH_NONE;
    int32_t m_iChosen = -1;
    int32_t m_Avail[MODESEL_MODES] = {};
    int32_t m_bButtonsUp = 1;
    int32_t m_bStampSpecial = 0;
    int32_t m_bEventStampBonus = 0;
    int32_t m_bRankFlag = 0;
    int32_t m_bLocalEvent = 0;
    int32_t m_iCountDown = 10;
    int32_t m_iAnswer = 0;
    int32_t m_iInviteAnswer = 0;
    PnString m_Invitation, m_EventName, m_ChallengeText;
    HyTexture* m_pChallengePicture = nullptr;
    float m_fTextAlpha = 0.0f;
    // The invitation's own close count: its sprites play out 20 frames after the answer, in whichever
    // state the select is by then (its close state holds only 10).
    float m_fInviteClose = 0.0f;
    int32_t m_bMovieOn = 0;
    int32_t m_iBgPort = -1;
    int32_t m_bTookAssets = 0;
    int32_t m_bStarted = 0;
    CSprite m_Sprites[MODESEL_SPRITES];

private:
    void InitEventInfo();
    void LoadLayout();
    void UpdateTimer();
    void UpdateTouch();
    void UpdateSprites();
    void ShowModeButtons();
    void HideModeButtons();
    void Close();
    void SelectMode(int32_t m);
    void Decide();
    void ShowInfoPanel(int32_t kind, int32_t variant);
    void HideInfoPanels();
    void StopBackground();
    void SetTouch(int32_t kind, const char* group);
    void BakeChallengeCells(CSprite& s);
    void DrawTexts();
    void DrawTvScreen();
    void DrawChallenge();
    CSprite& Button(int32_t m) { return m_Sprites[MSS_BUTTON0 + m]; }
    // The states' steps, in the order of the table.
    void InviteCheck();
    void OpenInvite();
    void InviteWait();
    void InviteAnswered();
    void CloseInvite();
    void InviteClosed();
    void OpenSelect();
    void Decided();
    void OpenTrial();
    void TrialWait();
    void CloseTrial();
    void OpenSpGenre();
    void SpGenreWait();
    void CloseSpGenre();
    void FadeOut();
    void StartStep();
    static const ScreenPhase<CV2ModeSelect> kPhases[15];
};

void ModeSelect_Create(PnTask* parent);
// The mode the next constructed screen takes without asking; -1 clears it.
void ModeSelect_SetForcedMode(int32_t mode);
int32_t ModeSelect_GetForcedMode();
// 1 while a screen exists and its buttons have not been taken out.
int32_t ModeSelect_IsButtonsUp();
// 1 while the special challenge's question waits for its answer (yes or no).
int32_t ModeSelect_IsChallengeAsked();
CV2ModeSelect* ModeSelect_Get();
