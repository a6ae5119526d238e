// eventtotalresult.cpp -- the extra part of the total results: which of the four notices the
// licence and rank changes ask for, its presentation and holds, and the league plate it shows
#include "screens/gameover/eventtotalresult.h"

#include <initializer_list>

#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/gameover/internal/resultkit.h"

using namespace gameover;

namespace {

// Init requests this bank and Release frees it. The chart and texture paths below lie inside it,
// so LoadLayout has to wait until it is loaded.
constexpr char kBank[] = "v2_event_totalresult";
constexpr char kChart[] = "v2_event_totalresult/PXC/Wzv2_Event_TotalResult";
constexpr char kTexture[] = "v2_event_totalresult/TEX/Wzv2_Event_TotalResult";
// Element numbers in the not-qualified sprite, which Draw hands to DrawLeaguePlateOn; they must
// match that sprite's layout.
constexpr int32_t kColourElement = 31, kPlaceElement = 37;

struct TestVoice {
    const char* path;
    int32_t column;
};
// Indexed by test number minus one. The paths and columns follow no single sequence (test 5 has
// column 1069, test 6 has 532), so they are listed and not computed.
const TestVoice kVoices[10] = {
    {"system_mirk/700000207.adx", 1065}, {"system_mirk/700000208.adx", 1066}, {"system_mirk/700000209.adx", 1067},
    {"system_mirk/700000210.adx", 1068}, {"system_mirk/700000211.adx", 1069}, {"system_mirk/400000204.adx", 532},
    {"system_mirk/400000205.adx", 533},  {"system_mirk/400000206.adx", 534},  {"system_mirk/700000024.adx", 882},
    {"system_mirk/400000207.adx", 535},
};

// Runs once, as the show state's frame ends. It needs testNumber from SetData and the sprite from
// LoadLayout.
void ShowTestBegun(CEventTotalResult* r)
{
    const int32_t n = r->testNumber;
    int32_t column = 0;
    if (const char* voice = EventTotalResult_TestVoice(n, &column)) {
        PlayVoice(voice, column);
    }
    PlaySe("se/Extra_Challenge.adx", 240);
    // Stays 2 when there is no player data or parameter table, which gives value 7 below.
    int32_t c = 2;
    if (Game_GetMyPlayerData() != nullptr && g_pGameParam != nullptr) {
        // The inner clamp keeps the table row within 0-9 and the outer one the contents read from
        // it. Test 3 reads row 2.
        c = Clamp(GameParam_GetLicenceTestContents(Clamp(n - 1, 0, 9)), 0, 9);
    }
    CSprite* s = &r->licenceTest;
    BeginShow(s);
    ValueClip(s, 3, n - 1);
    // The contents are turned by five places: 4 becomes 9, while 5 wraps to 0 and 9 to 4.
    ValueClip(s, 4, (c + 5) % 10);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->SetNextClip(2);
}

// The notice carries the player's own league group, and the plate the least league the refused
// test asks for.
void ShowNotQualified(CEventTotalResult* r)
{
    const int32_t n = r->notQualifiedNumber;
    PlaySe("se/slide_in.adx", 498);
    CSprite* s = &r->notQualifiedSprite;
    BeginShow(s);
    ValueClip(s, 3, r->leagueGroup);
    ValueClip(s, 4, n - 1);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->SetNextClip(2);
    // Test 0 has no row, so the plate is left out. Test 4 reads row 3 of the least leagues.
    if (n != 0 && g_pGameParam != nullptr) {
        LeaguePlate_Show(&r->plate, GameParam_GetLicenceTestMinLeague(TableIndex(n - 1, 0, 9)));
    }
}

void ShowStripped(CEventTotalResult* r)
{
    PlaySe("se/Extra_Shippai.adx", 244);
    CSprite* s = &r->strippedSprite;
    BeginShow(s);
    // SetData sets stripped only for a start rank of 40 or more, so this never goes negative; rank
    // 45 gives 5.
    ValueClip(s, 3, r->rankStart - 40);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->SetNextClip(2);
}

} // namespace

// The column is written only for tests 1-10; for other numbers the caller's value stays as it was.
const char* EventTotalResult_TestVoice(int32_t test, int32_t* column)
{
    if (test < 1 || test > 10) {
        return nullptr;
    }
    *column = kVoices[test - 1].column;
    return kVoices[test - 1].path;
}

void EventTotalResult_Init(CEventTotalResult* r)
{
    r->m_Phase.Go(EXTRASTEP_BEGIN); // cleared with the record's fields: no state's work as it is left
    r->skip = 0;
    r->dialog = nullptr;
    LeaguePlate_Init(&r->plate);
    DataBankMgr_ReqLoad(kBank, 0, 0);
}

// Must come before SetData, which only raises flags and never lowers them, and before SetSkip,
// whose flag is cleared here. The dialog, the plate and the sprites are left as they are.
void EventTotalResult_Reset(CEventTotalResult* r)
{
    r->m_Phase.Go(EXTRASTEP_BEGIN); // a start over clears the state: the one it was in is not left by its leave
    r->skip = 0;
    r->testBegun = r->testContinuing = r->notQualified = r->stripped = 0;
    r->testNumber = r->notQualifiedNumber = r->rankNow = r->rankStart = r->leagueGroup = 0;
}

int32_t EventTotalResult_SetSkip(CEventTotalResult* r, int32_t flag)
{
    r->skip = flag != 0 ? 1 : 0;
    return 1;
}

void EventTotalResult_SetData(CEventTotalResult* r)
{
    const CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        // Without player data the part takes the test-goes-on path, which only opens a box and
        // reads none of the numbers set here.
        r->testContinuing = 1;
        r->testNumber = 7;
        r->notQualifiedNumber = 8;
        r->rankNow = r->rankStart = 0;
        return;
    }
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    r->leagueGroup = s.GetLeagueGroup();
    r->rankNow = s.RankV3;
    r->rankStart = p->m_iRankAtStart;
    // The chain raises one flag at most. Any licence at both ends counts as going on, even 2 at
    // the start and 3 now, and a pending test is looked at only when no licence is held now.
    if (p->m_iLicenceAtStart != 0 && s.Licence != 0) {
        r->testContinuing = 1;
    } else if (p->m_iLicenceAtStart == 0 && s.Licence != 0) {
        r->testBegun = 1;
        r->testNumber = s.Licence;
    } else if (p->m_iLicencePending != 0) {
        r->notQualified = 1;
        r->notQualifiedNumber = p->m_iLicencePending;
    } else if (p->m_iRankAtStart >= 40 && p->m_iRankAtStart > s.RankV3) {
        // A start rank of 45 with 39 now gets here; 45 kept, or 39 fallen to 30, does not.
        r->stripped = 1;
    }
}

void EventTotalResult_LoadLayout(CEventTotalResult* r)
{
    SetupSprite(&r->licenceTest, kChart, "v2_event_totalresult/PXA/Event_TotalResult_LicenceTest_01", kTexture, 2,
                4000);
    SetupSprite(&r->notQualifiedSprite, kChart, "v2_event_totalresult/PXA/Event_TotalResult_TestShikakuNashi", kTexture,
                2, 4990);
    SetupSprite(&r->strippedSprite, kChart, "v2_event_totalresult/PXA/Event_TotalResult_Licence_Hakudatsu", kTexture, 0,
                4990);
    LeaguePlate_Setup(&r->plate, 4988);
}

// Needed on each frame of the extra step: the out states wait for their sprite to hide, which
// depends on its animation moving on.
void EventTotalResult_UpdateSprites(CEventTotalResult* r)
{
    for (CSprite* s : {&r->licenceTest, &r->notQualifiedSprite, &r->strippedSprite}) {
        s->Evaluate(0);
        s->UpdateScaled(1.0f);
    }
    LeaguePlate_Update(&r->plate);
}

int32_t EventTotalResult_UpdateExtra(CEventTotalResult* r)
{
    if (r->skip != 0) {
        return 1;
    }
    const int32_t done = r->Run();
    // Stepped after the states, so a box that closes here is first noticed by KeptClosed or End on
    // the next call.
    StepDialog(&r->dialog);
    return done;
}

int32_t CEventTotalResult::Run()
{
    // With no flag raised the part is done at once. Begin relies on this check, as its last branch
    // takes the stripped notice without testing the flag.
    if (m_Phase.Phase() == EXTRASTEP_BEGIN && testBegun == 0 && testContinuing == 0 && notQualified == 0 &&
        stripped == 0) {
        return 1;
    }
    // Only End sets it again. The end state leads to itself, so later calls go on answering 1.
    done = 0;
    RunRows(kSteps);
    return done;
}

// Each state with its frames (a state goes on once more than them have passed, counted from the
// frame after the change into it), its state after, its step and its work as its frames end.
// A show's notice comes as its frame ends; a row of 0 frames branches, opens its box and goes on, or
// waits for its box to close or its sprite to hide.
const ScreenPhase<CEventTotalResult> CEventTotalResult::kSteps[14] = {
    {EXTRASTEP_BEGIN, "begin", 0.0f, EXTRASTEP_END, &CEventTotalResult::Begin},
    {EXTRASTEP_TEST_SHOW, "licence test", kNextFrame, EXTRASTEP_TEST_HOLD, nullptr, nullptr,
     &CEventTotalResult::TestShow},
    {EXTRASTEP_TEST_HOLD, "licence test held", 300.0f, EXTRASTEP_TEST_DIALOG, nullptr},
    {EXTRASTEP_TEST_DIALOG, "licence test box", 0.0f, EXTRASTEP_TEST_OUT, &CEventTotalResult::TestDialog},
    {EXTRASTEP_TEST_OUT, "licence test out", 0.0f, EXTRASTEP_END, &CEventTotalResult::TestGone},
    {EXTRASTEP_KEPT_DIALOG, "licence kept", 0.0f, EXTRASTEP_KEPT_CLOSED, &CEventTotalResult::KeptDialog},
    {EXTRASTEP_KEPT_CLOSED, "licence kept box", 0.0f, EXTRASTEP_END, &CEventTotalResult::KeptClosed},
    {EXTRASTEP_NOT_QUALIFIED_SHOW, "not qualified", kNextFrame, EXTRASTEP_NOT_QUALIFIED_HOLD, nullptr, nullptr,
     &CEventTotalResult::NotQualifiedShow},
    {EXTRASTEP_NOT_QUALIFIED_HOLD, "not qualified held", 180.0f, EXTRASTEP_NOT_QUALIFIED_OUT, nullptr, nullptr,
     &CEventTotalResult::NotQualifiedOut},
    {EXTRASTEP_NOT_QUALIFIED_OUT, "not qualified out", 0.0f, EXTRASTEP_END, &CEventTotalResult::NotQualifiedGone},
    {EXTRASTEP_STRIPPED_SHOW, "stripped", kNextFrame, EXTRASTEP_STRIPPED_HOLD, nullptr, nullptr,
     &CEventTotalResult::StrippedShow},
    {EXTRASTEP_STRIPPED_HOLD, "stripped held", 180.0f, EXTRASTEP_STRIPPED_OUT, nullptr, nullptr,
     &CEventTotalResult::StrippedOut},
    {EXTRASTEP_STRIPPED_OUT, "stripped out", 0.0f, EXTRASTEP_END, &CEventTotalResult::StrippedGone},
    {EXTRASTEP_END, "end", 0.0f, EXTRASTEP_END, &CEventTotalResult::End},
};

// Done once a frame has passed in the end (its step runs from the frame after the change) and no
// box is up.
void CEventTotalResult::End() { done = dialog == nullptr ? 1 : 0; }

// The first notice the changes ask for.
void CEventTotalResult::Begin()
{
    // ChangePhase takes the place of the row's own next state, which is the end.
    if (testBegun != 0) {
        ChangePhase(kSteps, EXTRASTEP_TEST_SHOW);
    } else if (testContinuing != 0) {
        ChangePhase(kSteps, EXTRASTEP_KEPT_DIALOG);
    } else if (notQualified != 0) {
        ChangePhase(kSteps, EXTRASTEP_NOT_QUALIFIED_SHOW);
    } else {
        ChangePhase(kSteps, EXTRASTEP_STRIPPED_SHOW);
    }
}

void CEventTotalResult::TestShow() { ShowTestBegun(this); }

// The slide-out starts one call after the hold is over: begin is call 1, the show call 2, the hold
// lasts 301 calls to 303, and this runs on call 304.
void CEventTotalResult::TestDialog()
{
    if (dialog == nullptr) {
        SlideOut(&licenceTest);
        GoOn();
    }
}

// The slide-out must have been started before this state, or the sprite stays visible and the part
// never ends.
void CEventTotalResult::WhenGone(const CSprite& s)
{
    if (s.IsVisible() == 0) {
        GoOn();
    }
}

// Going on in the same call keeps the box from being opened again on the next frame.
void CEventTotalResult::KeptDialog()
{
    OpenDialog(&dialog, 1, 55);
    GoOn();
}

// Only the closing counts; the answer given in the box is not read.
void CEventTotalResult::KeptClosed()
{
    if (dialog == nullptr) {
        GoOn();
    }
}

void CEventTotalResult::NotQualifiedShow() { ShowNotQualified(this); }

// Runs as the hold's frames end, so the slide-out begins on the very call that enters the out
// state, call 183 counted from begin.
void CEventTotalResult::NotQualifiedOut() { SlideOut(&notQualifiedSprite); }

void CEventTotalResult::StrippedOut() { SlideOut(&strippedSprite); }

void CEventTotalResult::StrippedShow() { ShowStripped(this); }

void EventTotalResult_Draw(CEventTotalResult* r)
{
    r->licenceTest.Draw(nullptr);
    r->strippedSprite.Draw(nullptr);
    r->notQualifiedSprite.Draw(nullptr);
    DrawLeaguePlateOn(&r->plate, r->notQualifiedSprite, kColourElement, kPlaceElement);
    DrawDialog(r->dialog);
}

// Closes a box that may still be up when the owner goes away in the middle of the notice.
void EventTotalResult_Release(CEventTotalResult* r)
{
    DataBankMgr_ReqFree(kBank, 0);
    LeaguePlate_Release(&r->plate);
    CloseDialog(&r->dialog);
}
