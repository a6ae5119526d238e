// matching.h -- CDoublesMatching: the partner search with the yes/no proposal and, for a new pair,
// the pair profile both partners choose together (the order of the names and the relationship)
//
// The game flow creates it, polls its flags and carries every exchange with the partner's cabinet;
// the screen shows, animates, reads the touch panel and counts the time limit down, and at last
// writes the registered profile into both players' records.
//
//   DoublesMatching_Create(game);  ... DoublesMatching_ShowPartner(0); DoublesMatching_GetAnswer();
//   DoublesMatching_SetPartnerAnswer(yes, 0);  DoublesMatching_StartProfile();
//   every 10 frames: send DoublesMatching_TakeSelection(); DoublesMatching_SetRemoteSelection(theirs);
//   DoublesMatching_GetDecision() != -1 -> send; DoublesMatching_ApplyDecision(theirs);
//   both DoublesMatching_GetCheckAnswer() == 1 -> DoublesMatching_Register();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

class CAnimTrack;
class CModelObj;
class CNamePlateV2;
struct CTextTexture;

// The six relationship words (Shift-JIS): friends, couple, family, colleagues, master and pupil,
// quiz mates.
extern const char* const kDoublesRelationWords[6];

// The sprites, in table order.
enum DoublesMatchingSprite {
    DM_PLAYER_BASE,
    DM_PARTNER_BASE,
    DM_TEXT,
    DM_COM,
    DM_QUESTION,
    DM_TIME,
    DM_EFFECT,
    DM_WINDOW,
    DM_YES,
    DM_NO,
    DM_PROFILE_WINDOW,
    DM_NAME_WINDOW,
    DM_NAME_BUTTON,
    DM_OK,
    DM_RELATION0, // ... DM_RELATION0 + 5
    DM_CHECK_WINDOW = DM_RELATION0 + 6,
    DM_CHECK_YES,
    DM_CHECK_NO,
    DM_FINAL_WINDOW,
    DM_SPRITES
};

// The screen's states: the partner search and the proposal (0-11), the pair profile (12-20), the
// fade-out (21).
enum DoublesMatchingState : int32_t {
    DM_STATE_SEARCH_START = 0,
    DM_STATE_SEARCH_OPENING = 1,
    DM_STATE_SEARCHING = 2,
    DM_STATE_PARTNER_SHOWN = 3,
    DM_STATE_QUESTION = 4,
    DM_STATE_ANSWERED_YES = 5,
    DM_STATE_ANSWERED_NO = 6,
    DM_STATE_PAIR_FORMED = 7,
    DM_STATE_PAIR_NOT_FORMED = 8,
    DM_STATE_EFFECT_SHOWN = 10,
    DM_STATE_ENDING = 11,
    DM_STATE_PROFILE_START = 12,
    DM_STATE_PROFILE_OPENING = 13,
    DM_STATE_PROFILE_SELECTION = 14,
    DM_STATE_PROFILE_DECIDED = 15,
    DM_STATE_CONFIRMATION_OPENING = 16,
    DM_STATE_CONFIRMATION = 17,
    DM_STATE_REGISTERED = 18,
    DM_STATE_FINAL_WINDOW = 19,
    DM_STATE_FINAL_CLOSING = 20,
    DM_STATE_FADING = 21,
};

constexpr int32_t DOUBLESMATCHING_APPLY_ONLY = 0x10000; // a packed selection applied without deciding
constexpr int32_t DOUBLESMATCHING_NO_RELATION = 255;

class CDoublesMatching : public CPhaseTask<CDoublesMatching> {
public:
    explicit CDoublesMatching(PnTask* parent);
    ~CDoublesMatching() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // The partner found by the game flow (again: also the COM choice cleared).
    void ShowPartner(int32_t again);
    int32_t SetPartnerAnswer(int32_t partnerYes, int32_t keepCharacters);
    void Retry();
    void CloseQuestion();
    void TimeUp();
    void End();
    // The profile phase.
    int32_t StartProfile();
    int32_t GetDecision() const;
    int32_t TakeSelection();
    void SetRemoteSelection(int32_t packed);
    void ApplyDecision(int32_t packed);
    void RestartProfile();
    int32_t Register();
    void Select(int32_t packed);

    // Into a state by the game flow's call, which may come in a state that ends by its leave (the
    // pairing effect, the fade, an opening's touch group): set, as the call has it, no leave run.
    void Go(int32_t state) { m_Phase.Go(state); }
    int32_t Packed() const;

    float m_fTimeLeft = 0.0f; // its own: the time sprite and the bar show it, a retry costs a second of it
    int32_t m_iSearching = 1;
    int32_t m_iComChosen = 0;
    int32_t m_iFinished = 0;
    int32_t m_iSetUp = 0;
    CTouchArea m_Touch;
    CTouchArea m_CharaTouch;
    int32_t m_iPartnerShown = 0;
    int32_t m_iComAllowed = 0;
    int32_t m_iCountDown = 11;
    int32_t m_iAnswer = 0;      // 0 none, 1 yes, 2 no
    int32_t m_iCheckAnswer = 0; // the profile confirmation, the same
    int32_t m_iDecided = 0;     // 0 open, 1 decided here, 2 the partner's decision applied
    int32_t m_iOrder = 0;
    int32_t m_iRelationship = -1;
    int32_t m_iOutgoing = -1;
    int32_t m_iIncoming = -1;
    float m_fHoldOff = 0.0f;
    CSprite m_Sprites[DM_SPRITES];
    int32_t m_iNamePressed = 0; // the name button's animation runs
    CModelObj* m_pModel = nullptr;
    CAnimTrack* m_pTracks[2] = {};
    CTextTexture* m_pPairName = nullptr;
    CTextTexture* m_pRelationText = nullptr;
    CNamePlateV2* m_pPlates[2] = {};
    float m_Labels[6][4] = {};

private:
    void Build();
    void SearchTouchGroup();
    void AskToPair();
    void AnswerItself();
    void CloseQuestionLater();
    void FadeOut();
    void FadeOutEnd();
    void StartProfileView();
    void ProfileTouchGroup();
    void ConfirmationTouchGroup();
    void ConfirmItself();
    void CloseFinalWindow();
    void SearchTouch();
    void QuestionTouch();
    void SelectionTouch();
    void ConfirmationTouch();
    void StepSprites(float dt);
    void StepTime(float dt);
    void CharacterTouches();
    void OpenSearch();
    void Answer(int32_t yes);
    void PairingEffect();
    void OpenProfile();
    void SelectionInput(bool hit);
    void ConfirmationInput(bool hit);
    void Decide();
    void CloseProfileView();
    void ToggleOrder();
    void TakeRelationship(int32_t r);
    void OpenConfirmation(int32_t withButtons);
    void RenderTexts(bool onlyMissing);
    void OwnLayer();
    void PartnerLayer();
    void NewPlate(int32_t i);
    void ReleasePlate(int32_t i);
    void DrawTexts();
    void DrawProfileTexts();

    // The touch panel's hit of this frame, for the touches of the state.
    bool m_bHit = false;
    static const ScreenPhase<CDoublesMatching> kStates[21];
};

CDoublesMatching* DoublesMatching_Get();
