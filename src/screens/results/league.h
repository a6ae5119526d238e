// league.h -- the league details screen (CLeague) between the VS of a league, and the play-off's
// choice of a quiz type (CPlayOffSelect with its panel CQuizTypeSelect)
//
//   League_Create(game, type);        // type 0 at the league's start, 1-3 after rounds 1-3
//   if (League_IsEnd()) League_Delete();
//   PlayOff_Create(game, role, own, rival);   // role 0-3: who chooses, see PlayOffRole
//   if (PlayOff_IsEnd()) { kind = Game_GetVsQuizKind(...); PlayOff_Delete(); }
#pragma once

class CSprite;
class CV2LeagueDetailList;

#include <cstdint>

class PnTask;

// ---- the league details
int32_t League_Create(PnTask* parent, int32_t type);
int32_t League_IsEnd();
int32_t League_Delete();
// The screen's words as tests read them (-1 without a screen): its mode and main timer.
int32_t League_GetMode();
float League_GetTimer();
// The screen's league detail list, or null (tests).
const CV2LeagueDetailList* League_GetDetailList();
// Item i of row j's sprite group (the row's icons, figures, score digits, badge, plate), or null
// (tests).
const CSprite* League_GetRowSprite(int32_t row, int32_t item);
// Frames the main timer is held at while the round's VS are not all done.
constexpr float LEAGUE_HOLD_FRAMES = 21.0f;
// The score a cell shows: a stored score above 32768 counts as that value minus 65536, then
// clamped to -999..999.
int32_t League_ShownScore(int32_t stored);

// ---- the play-off choice
enum PlayOffRole : int32_t {
    PLAYOFF_OWN_VS_HUMAN = 0, // the own player chooses, the choices are sent
    PLAYOFF_RIVAL_HUMAN = 1,  // the rival's cabinet chooses, this one shows it
    PLAYOFF_OWN_VS_CPU = 2,   // the own player chooses, nothing is exchanged
    PLAYOFF_RIVAL_CPU = 3,    // this cabinet chooses for the CPU
};
int32_t PlayOff_Create(PnTask* parent, int32_t role, int32_t ownMember, int32_t rivalMember);
int32_t PlayOff_IsEnd();
int32_t PlayOff_Delete();
// The flow's step (0-7, -1 without one) and the kind it stored.
int32_t PlayOff_GetStep();
// Frames of the whole choice before the fall-back.
constexpr float PLAYOFF_LIMIT = 7200.0f;
// The CPU's cursor and decision, frames after the select started.
constexpr float PLAYOFF_CPU_CURSOR = 240.0f;
constexpr float PLAYOFF_CPU_DECIDE = 420.0f;

// ---- the quiz type select
enum QuizTypeSelectState : int32_t { QTS_INTRO, QTS_EXPLAIN, QTS_CHOOSE, QTS_DECIDED, QTS_CLOSING, QTS_ENDED };
void QuizTypeSelect_Create(PnTask* parent, int32_t touchChoice);
void QuizTypeSelect_Delete();
void QuizTypeSelect_Start();
void QuizTypeSelect_SetCursor(int32_t index);
void QuizTypeSelect_SetCursorByKind(int32_t kind);
void QuizTypeSelect_Decide();
int32_t QuizTypeSelect_GetNum();
int32_t QuizTypeSelect_GetCandidate(int32_t index);
int32_t QuizTypeSelect_GetKind();
int32_t QuizTypeSelect_IsSelected();
int32_t QuizTypeSelect_IsDecided();
int32_t QuizTypeSelect_IsOpen();
int32_t QuizTypeSelect_IsEnd();
int32_t QuizTypeSelect_GetState();
// Button i's sprite (5: the decide button), or null without a select (tests).
const CSprite* QuizTypeSelect_GetButton(int32_t i);
// The base whose anchors the buttons hang on, or null without a select (tests).
const CSprite* QuizTypeSelect_GetBase();
// The kinds offered to a league (0-5) by the permission table's row: up to five of 0, 2, 4, 7, 10.
int32_t QuizTypeSelect_Candidates(int32_t league, int32_t out[5]);
