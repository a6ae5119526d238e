// doubles.h -- the doubles screens as the game flow reaches them: the pair matching screen with
// the pair profile (its operations and the flow's names of them), the display set-up of the
// four-player match manager and the strong/weak genre icons
#pragma once

#include <cstdint>

#include "screens/doubles/strongweak.h"

class PnTask;

// ---- the pair matching screen; without a screen each does nothing or returns the value named
void DoublesMatching_Create(PnTask* parent);
void DoublesMatching_Delete();
int32_t DoublesMatching_IsReady();        // 0
float DoublesMatching_GetTime();          // time left in frames, 0
int32_t DoublesMatching_IsSearching();    // 0
int32_t DoublesMatching_IsFinished();     // 0
int32_t DoublesMatching_GetAnswer();      // own answer 0 none, 1 yes, 2 no; 1
int32_t DoublesMatching_GetCheckAnswer(); // own answer to the profile confirmation; 1
void DoublesMatching_ShowPartner(int32_t again);
int32_t DoublesMatching_SetPartnerAnswer(int32_t partnerYes, int32_t keepCharacters); // the state before; 0
void DoublesMatching_Retry();
void DoublesMatching_CloseQuestion();
void DoublesMatching_TimeUp();
void DoublesMatching_End();
int32_t DoublesMatching_StartProfile();  // 0
int32_t DoublesMatching_GetDecision();   // order bit x 256 + relationship once decided, else -1; 0
int32_t DoublesMatching_TakeSelection(); // the selection to send, then none; -1
void DoublesMatching_SetRemoteSelection(int32_t packed);
void DoublesMatching_ApplyDecision(int32_t packed);
void DoublesMatching_RestartProfile();
int32_t DoublesMatching_Register(); // 0
void DoublesMatching_Select(int32_t packed);

// ---- the game flow's names of the same operations (DOUBLESSTART)
// Time left in frames (the handshake's matching time).
float DoublesMatching_GetMatchingTime();
// The screen is there and built (1 without a screen: the flow never waits for a screen not made).
int32_t DoublesMatching_Exists();
// 1 while searching (0 once the player chose COM); 1 without a screen.
int32_t DoublesMatching_GetMode();
int32_t DoublesMatching_HasMatchingTime();
void DoublesMatching_HideConfirm();               // = CloseQuestion
void DoublesMatching_SetResult(int32_t accepted); // = SetPartnerAnswer(accepted, 0)
void DoublesMatching_Resume();                    // = Retry
void DoublesMatching_Close();                     // = End
void DoublesMatching_Finish();                    // = End
void DoublesMatching_StartPairClass();            // = StartProfile
// The selection to send as the partner's cursor (1 with one); the partner's cursor.
int32_t DoublesMatching_GetCursor(int32_t* cursor);    // = TakeSelection
void DoublesMatching_SetPartnerCursor(int32_t cursor); // = SetRemoteSelection
int32_t DoublesMatching_IsChoiceMade();                // decided on this cabinet
int32_t DoublesMatching_GetChoice();                   // = GetDecision
// The partner's choice: a decision (ApplyDecision), or with DOUBLESMATCHING_APPLY_ONLY only shown.
void DoublesMatching_ApplyPartnerChoice(int32_t choice);
void DoublesMatching_Decide();        // both agreed: = Register
void DoublesMatching_RestartChoice(); // = RestartProfile
int32_t DoublesMatching_IsEnd();      // = IsFinished, 1 without a screen

// The doubles display set-up of the four-player match manager: the genre icons.
void Doubles_SetupDisplay(PnTask* parent);
