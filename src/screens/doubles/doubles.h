// doubles.h -- the doubles screens as the game flow reaches them
#pragma once

#include <cstdint>

class PnTask;

// The pair matching screen's matching time in seconds.
float DoublesMatching_GetMatchingTime();
void DoublesMatching_Delete();
// The pair matching screen as DOUBLESSTART drives it: made, there, its mode word, whether matching
// time is left, its answer to the partner confirmation (0 none, 1 accept, 2 decline), the partner
// shown (form 0 or 1), the confirmation hidden, the handshake's result, matching resumed, closed,
// finished after the pair commit.
void DoublesMatching_Create(PnTask* parent);
int32_t DoublesMatching_Exists();
int32_t DoublesMatching_GetMode();
int32_t DoublesMatching_HasMatchingTime();
int32_t DoublesMatching_GetAnswer();
void DoublesMatching_ShowPartner(int32_t form);
void DoublesMatching_HideConfirm();
void DoublesMatching_SetResult(int32_t accepted);
void DoublesMatching_Resume();
void DoublesMatching_Close();
void DoublesMatching_Finish();
// The pair class presentation; the choice made together with the partner: the own cursor (1 when
// it moved), the partner's cursor, the own choice made and its value, the partner's choice, the
// own decision (0 none, 1 agree, 2 choose again), the screen's decision, a new choice, the end.
void DoublesMatching_StartPairClass();
int32_t DoublesMatching_GetCursor(int32_t* cursor);
void DoublesMatching_SetPartnerCursor(int32_t cursor);
int32_t DoublesMatching_IsChoiceMade();
int32_t DoublesMatching_GetChoice();
void DoublesMatching_ApplyPartnerChoice(int32_t choice);
int32_t DoublesMatching_GetDecision();
void DoublesMatching_Decide();
void DoublesMatching_RestartChoice();
int32_t DoublesMatching_IsEnd();
// The doubles display set-up of the four-player match manager.
void Doubles_SetupDisplay(PnTask* parent);
// The seat's genre icon: kind 0 its good genre, 1 its weak genre; its closing clip.
void DoublesStrongWeak_Show(int32_t seat, int32_t kind);
void DoublesStrongWeak_Hide(int32_t seat);
