// eventtotalresult.h -- the extra part every end-of-game total result runs between its values and
// its countdown: the licence test begun (a voice by test number), a dialog while a test goes on,
// the league that does not qualify for the next test, or the licence stripped
//
//   EventTotalResult_Init(&x); EventTotalResult_Reset(&x); EventTotalResult_SetSkip(&x, skip);
//   EventTotalResult_SetData(&x);         // from the owner's SetData
//   EventTotalResult_LoadLayout(&x);      // once "v2_event_totalresult" is loaded
//   each frame: EventTotalResult_UpdateSprites(&x); in the extra step: EventTotalResult_UpdateExtra(&x)
//   draw: EventTotalResult_Draw(&x); destructor: EventTotalResult_Release(&x)
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "screens/gameover/resultwidgets.h"
#include "screens/screentask.h"

struct CSysDialog;

// The extra part's steps (its state; the short results' own extra keeps the same numbers): each
// notice shown, held, and gone, then done once no box is up.
enum ExtraNoticeStep : int32_t {
    EXTRASTEP_BEGIN = 0,
    EXTRASTEP_TEST_SHOW = 1,
    EXTRASTEP_TEST_HOLD = 2,
    EXTRASTEP_TEST_DIALOG = 3,
    EXTRASTEP_TEST_OUT = 4,
    EXTRASTEP_KEPT_DIALOG = 5, // the test goes on: a box
    EXTRASTEP_KEPT_CLOSED = 6,
    EXTRASTEP_NOT_QUALIFIED_SHOW = 7,
    EXTRASTEP_NOT_QUALIFIED_HOLD = 8,
    EXTRASTEP_NOT_QUALIFIED_OUT = 9,
    EXTRASTEP_STRIPPED_SHOW = 10,
    EXTRASTEP_STRIPPED_HOLD = 11,
    EXTRASTEP_STRIPPED_OUT = 12,
    EXTRASTEP_END = 13,
};

// Its steps run on the phase runner (screens/screentask.h) as a part of its owner's screen: the
// step is m_Phase (ExtraNoticeStep), traced by the rows' names.
struct CEventTotalResult : CPhaseRunner<CEventTotalResult> {
    int32_t skip;
    int32_t testBegun, testContinuing, notQualified, stripped;
    int32_t testNumber, notQualifiedNumber, rankNow, rankStart, leagueGroup;
    CSprite licenceTest, notQualifiedSprite, strippedSprite;
    CLeaguePlate plate;
    CSysDialog* dialog;

    // the states' rows (eventtotalresult.cpp): each state's frames, its step, its work as they end
    static const ScreenPhase<CEventTotalResult> kSteps[14];
    // One frame of the steps; 1 once done.
    int32_t Run();
    void Begin();
    void TestShow();
    void TestDialog();
    void WhenGone(const CSprite& s);
    void TestGone() { WhenGone(licenceTest); }
    void KeptDialog();
    void KeptClosed();
    void NotQualifiedShow();
    void NotQualifiedOut();
    void NotQualifiedGone() { WhenGone(notQualifiedSprite); }
    void StrippedShow();
    void StrippedOut();
    void StrippedGone() { WhenGone(strippedSprite); }
    void End();
    int32_t done;
};

void EventTotalResult_Init(CEventTotalResult* r);
void EventTotalResult_Reset(CEventTotalResult* r);
int32_t EventTotalResult_SetSkip(CEventTotalResult* r, int32_t flag);
void EventTotalResult_SetData(CEventTotalResult* r);
void EventTotalResult_LoadLayout(CEventTotalResult* r);
void EventTotalResult_UpdateSprites(CEventTotalResult* r);
// 1 once the presentation has finished (at once when skipped or when there is nothing to show).
int32_t EventTotalResult_UpdateExtra(CEventTotalResult* r);
void EventTotalResult_Draw(CEventTotalResult* r);
void EventTotalResult_Release(CEventTotalResult* r);
// The voice of licence test 1-10 and its volume column (null for other numbers).
const char* EventTotalResult_TestVoice(int32_t test, int32_t* column);
