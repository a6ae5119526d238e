// advertise.h -- the attract mode as the rest of the game reaches it: the start type and jump
// requests, the store's synchronisation, the demo index, today's-quiz sample and the page tables
#pragma once

#include <cstdint>

#include "displays/ingame/attractstate.h" // Attract_Exists, Advertise_IsWarningShown

// The attract pages (states of the attract task).
enum AdvertiseState : int32_t {
    ADVSTATE_START = 0,
    ADVSTATE_TITLE = 1,     // the title with the cycle start
    ADVSTATE_TITLE2 = 2,    // the title before the rankings
    ADVSTATE_MOVIE = 3,     // the attract movie
    ADVSTATE_SCHEDULED = 4, // a scheduled movie
    ADVSTATE_DEMO1 = 5,     // 5-7 the demo plays
    ADVSTATE_DEMO2 = 6,
    ADVSTATE_DEMO3 = 7,
    ADVSTATE_LOGO = 8,     // the advertisement logo
    ADVSTATE_NATIONAL = 9, // 9-14 the ranking pages
    ADVSTATE_RANKDSP = 10, // the ranking display
    ADVSTATE_GENRERANK = 11,
    ADVSTATE_EVENTRANK = 12,
    ADVSTATE_STORE4 = 13,
    ADVSTATE_STORE3 = 14,
    ADVSTATE_TODAYSQUIZ = 15,
    ADVSTATE_ADICON1 = 16, // 16, 17 the advert icon pages
    ADVSTATE_ADICON2 = 17,
    ADVSTATE_GAMESTART = 18,
    ADVSTATE_CYCLEEND = 19,
};

// What the attract task shows of itself (it fills this while it exists, Attract_Exists).
struct AdvertiseTaskView {
    int32_t assetsReady = 0;
    int32_t startKind = 0; // 0 none, 1 IC card, 2 touch, 3 joined today's quiz, 4 confirmed
    int32_t state = ADVSTATE_START;
    float timeInState = 0.0f;
};
AdvertiseTaskView& Advertise_TaskView();

void Advertise_SetStartType(int32_t type);
int32_t Advertise_GetStartType();
// Any non-zero value makes the task leave its page at its next update (unless a start is pending).
int32_t Advertise_RequestJump(int32_t value);
// The request, cleared (the task takes it each frame).
int32_t Advertise_TakeJump();
// 1 when the LIVE's page may be followed: the task up with its assets, no start, an ordinary page.
int32_t Advertise_IsRedirectable();
// Normalised to 0-20 and moved on to the first demo quiz type in use; the index stored.
int32_t Advertise_SetDemoIndex(int32_t index);
int32_t Advertise_GetDemoIndex();
void Advertise_SetTodaysQuizSample(int32_t line, int32_t quizId);
void Advertise_GetTodaysQuizSample(int32_t* line, int32_t* quizId);
// The LIVE ended its demo page 5, 6 or 7 (kind 1-3); 0 clears.
int32_t Advertise_SetLiveDemoEnd(int32_t kind);
int32_t Advertise_GetLiveDemoEnd();
// The start type of the current page (0 without the task).
int32_t Advertise_GetCurrentSequence();
// 1 when coins may restart the attract at its logo.
int32_t Advertise_CanRestartAtLogo();
// The pair today's quiz was last shown with (the training mode reads it).
int32_t Advertise_GetTodaysQuizId();
int32_t Advertise_GetTodaysQuizLine();
// Today's question chosen again (date key 0): the sample and the published pair.
void Advertise_ResetTodaysQuiz();
// The published pair becomes the sample (the today's-quiz page shows it).
void Advertise_PublishTodaysQuiz();

// The names the rest of the game calls them by.
inline int32_t Advertise_IsWarningDone() { return Advertise_IsWarningShown(); }
inline int32_t Advertise_IsInterruptible() { return Advertise_CanRestartAtLogo(); }
inline int32_t Advertise_GetScreenNo() { return Advertise_GetCurrentSequence(); }

// ---- the page tables ----
// The first page of a start type: 1-9 → 3-11, 11-16 → 12-17, any other → 19.
int32_t Advertise_PageOfStartType(int32_t type);
// The start type of a page (the reverse table): 0 for 0, 1, 2, 18, 19.
int32_t Advertise_StartTypeOfPage(int32_t state);
// A page's own successor with the store network's status (2 up); -1 for 18 (none).
int32_t Advertise_Successor(int32_t state, int32_t netStatus);
// The demo quiz type of index 0-20 (0 outside).
int32_t Advertise_DemoQuizType(int32_t index);
// From index (normalised), the first index whose quiz type the game parameters use; the start
// index itself when none is or without game parameters.
int32_t Advertise_FindDemoIndex(int32_t index);
// The logo page's layer cycling: the layers track i (0 for logo track 3, 1 for track 4) starts when
// its current layer finished for the counter-th time; the first is its new current layer. The count.
int32_t Advertise_LogoLayersToStart(int32_t track, int32_t counter, int32_t out[2]);
