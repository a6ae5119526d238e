// eventopening.cpp -- the event ticket task: the stack of up to four tickets on its base, the gain
// of a ticket after an event match, the use of one when the next stage opens (with the one-time
// explanation window on a first entry), and the window the director borrows
#include <algorithm>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guide.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "screens/events/eventstage.h"
#include "screens/events/internal/stagesprites.h"

using evstage::Bake;
using evstage::Close;
using evstage::Open;
using evstage::PlayClip;
using evstage::Se;

namespace {

// Shows a player's event tickets as a stack on a base and plays either the gain of one or the use
// of one in timed phases. The EventOpening_ functions create the task and start a run. Update then
// runs the steps and leaves named in kPhases, advances the sprites and clears the skip flag, and
// Draw paints the result. The steps share m_iTickets, which tells the next slot to fill and the
// ticket to tear. g_newTicket lies outside the task, so a gain noted under one task can still mark
// the top ticket in a later one's ShowStack.
int32_t g_newTicket = 0;

constexpr char kBank[] = "taikai2";
constexpr char kSheet[] = "Wzv2_Event_Ticket";
// Slots run from 0 to 3. A larger stack also needs more elements in m_Tickets and in the list that
// Update writes out by hand.
constexpr int32_t kStacked = 4;

// clip c with clip n queued, frame 0, evaluated
void PlayQueued(CSprite* s, int32_t clip, int32_t next)
{
    // The first clip plays once and the queued one loops after it. Evaluate(0) comes last so that
    // the sprite takes on the new clip at frame 0 now, not at the next Update.
    s->SetLoop(0);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetNextClip(next);
    s->SetNextClipLoop(1);
    s->Evaluate(0);
}

} // namespace

// The count is clamped to 0-4 here because it indexes m_Tickets from then on: 6 becomes 4 and -1
// becomes 0. Layout may find the bank not loaded yet, in which case Update tries again.
CEventOpening::CEventOpening(PnTask* parent, int32_t explanation, int32_t firstEntry, int32_t shine, int32_t tickets,
                             float priorityBase)
    : CScreenTask(parent), m_iFirstEntry(firstEntry), m_iShine(shine), m_iExplanation(explanation),
      m_iTickets(std::clamp(tickets, 0, kStacked)), m_fBase(priorityBase)
{
    Layout();
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, "taikai/opening");
}

CEventOpening::~CEventOpening() { TouchArea_Destroy(&m_Touch); }

// The sprites, once "taikai2" is there (the game flow asks for it before the event screen).
void CEventOpening::Layout()
{
    // Sets the sprites up once. While the bank is missing the flag stays 0, so the call can be
    // repeated each frame at little cost.
    if (m_iLaidOut || !DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    m_iLaidOut = 1;
    evstage::SetupPart(&m_Base, kBank, kSheet, "Wz_Event_Ticket_Base");
    for (CSprite& t : m_Tickets) {
        evstage::SetupPart(&t, kBank, kSheet, "Wz_Event_Ticket_Ticket");
    }
    static constexpr const char* kParts[PARTS] = {"Wz_Event_Ticket_Button_Yes", "Wz_Event_Ticket_Text1",
                                                  "Wz_Event_Ticket_Text2", "Wz_Event_Ticket_Window",
                                                  "Wz_Event_Ticket_Window2"};
    for (int32_t i = 0; i < PARTS; ++i) {
        evstage::SetupPart(&m_Parts[i], kBank, kSheet, kParts[i]);
    }
}

// Places the tickets on the base, the first m_iTickets slots visible and the others hidden. A rest
// of 1 first bakes clip 6 on the visible ones; callers that pass 0 skip that.
void CEventOpening::ShowStack(int32_t rest)
{
    // The mark is read and cleared before the empty-stack return, so one gain marks at most one
    // showing, even if that showing has no tickets.
    const int32_t fresh = g_newTicket;
    g_newTicket = 0;
    if (m_iTickets == 0) {
        for (CSprite& t : m_Tickets) {
            t.SetVisible(0);
        }
        return;
    }
    if (rest) {
        for (int32_t i = 0; i < m_iTickets; ++i) {
            Bake(&m_Tickets[i], 6, 999.0f);
        }
    }
    for (int32_t i = 0; i < kStacked; ++i) {
        CSprite* t = &m_Tickets[i];
        t->SetVisible(1);
        t->SetPriority(P(120.0f + 2.0f * float(i)));
        // Clip 13 goes only to the top ticket, and only with both the new mark and the shine
        // setting. With 3 tickets that is slot 2; slots 0 and 1 get clip 12.
        Bake(t, fresh && m_iShine && i == m_iTickets - 1 ? 13 : 12, 0.0f);
        PlayQueued(t, 0, 4);
        // Slot 0 hangs on element 27 of the base and slot 3 on element 30. AddGained uses the same
        // sum, and the same priority steps of 2, so a gained ticket lines up with the stack.
        t->AttachTo(&m_Base, 27 + i);
        if (i >= m_iTickets) {
            t->SetVisible(0);
        }
    }
}

void CEventOpening::OpenBase(int32_t restStack)
{
    m_Base.SetVisible(1);
    m_Base.SetPriority(P(100.0f));
    Bake(&m_Base, 5, 0.0f);
    Bake(&m_Base, 3, 999.0f);
    PlayQueued(&m_Base, 0, 2);
    if (restStack) {
        ShowStack(1);
    }
}

// Starts the use of a ticket. A first entry takes the long way through the stack and the
// explanation check, a later one goes by EVOPEN_AGAIN almost straight to the tear.
void CEventOpening::StartUse()
{
    EnterCounted(kPhases, m_iFirstEntry ? EVOPEN_FIRST : EVOPEN_AGAIN);
    if (m_iFirstEntry) {
        Open(&m_Parts[TEXT1], P(120.0f));
    }
    Se("se/slide_in.adx", 498);
}

// The flag holds until the end of the next active Update, so a caller that wants to keep skipping
// must set it again for each frame. The result is 1 once the use has run to its last phase.
int32_t CEventOpening::SetSkip(int32_t skip)
{
    m_iSkip = skip;
    return m_Phase.Phase() == EVOPEN_USED ? 1 : 0;
}

// Plays the closing clip on the whole stack, unlike Slide, which leaves out the top ticket because
// it has been torn.
void CEventOpening::CloseStack()
{
    for (int32_t i = 0; i < m_iTickets; ++i) {
        PlayQueued(&m_Tickets[i], 7, 4);
    }
    PlayQueued(&m_Base, 4, 2);
}

// ---- the states
//
// A state's wait of T frames, counted before its step, is its row's AtFrames(T). What a state does
// as its wait ends is its row's leave; a skip (S) goes on at once. A state kept the clock as it went
// on into 250 (at 75 of 140) and 1201 (at the first whole frame past 37.5 of 90): their rows hold
// the rest.

const ScreenPhase<CEventOpening> CEventOpening::kPhases[] = {
    {EVOPEN_GAIN, "gain", AtFrames(60.0f), EVOPEN_GAIN_STACK, nullptr, nullptr, &CEventOpening::AddGained},
    {EVOPEN_GAIN_STACK, "gain stack", AtFrames(75.0f), EVOPEN_GAIN_LEVEL, nullptr, nullptr, &CEventOpening::LevelUp},
    {EVOPEN_GAIN_LEVEL, "gain level", AtFrames(140.0f - 75.0f), EVOPEN_GAIN_CLOSED, nullptr, nullptr,
     &CEventOpening::CloseGained},
    {EVOPEN_GAIN_CLOSED, "gain closed", AtFrames(60.0f), EVOPEN_GAIN_DONE, nullptr},
    {EVOPEN_GAIN_DONE, "gain done", 0.0f, EVOPEN_GAIN_DONE, nullptr},
    {EVOPEN_FIRST, "first", AtFrames(60.0f), EVOPEN_FIRST_STACK, &CEventOpening::StepSkip, nullptr,
     &CEventOpening::ShowUsed},
    {EVOPEN_FIRST_STACK, "first stack", AtFrames(60.0f), EVOPEN_EXPLAIN_CHECK, &CEventOpening::StepSkip, nullptr,
     &CEventOpening::CloseText1},
    {EVOPEN_EXPLAIN_CHECK, "explain check", AtFrames(30.0f), EVOPEN_EXPLAIN_OPEN, &CEventOpening::StepExplainCheck},
    {EVOPEN_EXPLAIN_OPEN, "explain open", AtFrames(30.0f), EVOPEN_EXPLAIN, nullptr},
    {EVOPEN_EXPLAIN, "explain", AtFrames(600.0f), EVOPEN_EXPLAIN_CLOSE, &CEventOpening::StepExplain, nullptr,
     &CEventOpening::Confirm},
    {EVOPEN_EXPLAIN_CLOSE, "explain close", AtFrames(30.0f), EVOPEN_EXPLAIN_CLOSED, nullptr, nullptr,
     &CEventOpening::CloseWindow},
    {EVOPEN_EXPLAIN_CLOSED, "explain closed", AtFrames(30.0f), EVOPEN_TEAR, nullptr},
    {EVOPEN_AGAIN, "again", AtFrames(3.0f), EVOPEN_TEAR, &CEventOpening::StepAgain, nullptr,
     &CEventOpening::CloseText1},
    {EVOPEN_TEAR, "tear", AtFrames(10.0f), EVOPEN_TEAR_SOUND, &CEventOpening::StepSkip, nullptr, &CEventOpening::Tear},
    {EVOPEN_TEAR_SOUND, "tear sound", AtFrames(37.5f), EVOPEN_TEAR_OFF, &CEventOpening::StepTearSound, nullptr,
     &CEventOpening::TearSound},
    {EVOPEN_TEAR_OFF, "tear off", AtFrames(90.0f - 38.0f), EVOPEN_SLIDE, &CEventOpening::StepSkip, nullptr,
     &CEventOpening::TearOff},
    {EVOPEN_SLIDE, "slide", AtFrames(15.0f), EVOPEN_SLID, nullptr, nullptr, &CEventOpening::Slide},
    {EVOPEN_SLID, "slid", AtFrames(30.0f), EVOPEN_USED, nullptr},
    {EVOPEN_USED, "used", 0.0f, EVOPEN_USED, nullptr},
};

void CEventOpening::AddGained()
{
    // The old count is the index of the new ticket. With 2 tickets, slot 2 gets priority offset
    // 124 and element 29, and the count becomes 3.
    const int32_t k = m_iTickets;
    if (k < kStacked) {
        CSprite* t = &m_Tickets[k];
        t->SetVisible(1);
        t->SetPriority(P(120.0f + 2.0f * float(k)));
        Bake(t, 13, 1.0f);
        // The first ticket on an empty base has a clip of its own, 11; one that lands on others
        // uses 10.
        Bake(t, k == 0 ? 11 : 10, 0.0f);
        t->AttachTo(&m_Base, 27 + k);
        ++m_iTickets;
    } else {
        // A full stack keeps its four tickets, since slot 4 does not exist. The sound below still
        // plays and the phases go on as for a normal gain.
        DebugLog("[CEventOpening] a gain with %d tickets shown: the stack is full", m_iTickets);
    }
    Se("se/title_kagayaki.adx", 512);
}

void CEventOpening::LevelUp() { Se("se/GP_Levelup.adx", 254); }

void CEventOpening::CloseGained()
{
    CloseStack();
    Se("se/slide_out.adx", 499);
}

void CEventOpening::StepSkip()
{
    if (m_iSkip != 0) {
        GoOn();
    }
}

void CEventOpening::ShowUsed()
{
    // ShowStack must come first: it makes the tickets visible, attaches them and starts clip 0,
    // which the loop below then replaces with clip 1.
    ShowStack(0);
    for (int32_t i = 0; i < m_iTickets; ++i) {
        PlayQueued(&m_Tickets[i], 1, 4);
    }
    Se("se/GP_Levelup.adx", 254);
}

void CEventOpening::CloseText1() { Close(&m_Parts[TEXT1]); }

void CEventOpening::StepExplainCheck()
{
    // Nothing is decided until the row's 30 frames are over, so they pass even when there is no
    // explanation to show.
    if (!RowOver()) {
        return;
    }
    // With an explanation the step only opens the window and leaves the move to
    // EVOPEN_EXPLAIN_OPEN to the row. Without one it jumps to EVOPEN_TEAR, past the three explain
    // phases that follow and their leaves.
    if (m_iExplanation) {
        Open(&m_Parts[WINDOW], P(160.0f));
        // Guide errors stay off while the window is up; CloseWindow turns them on again.
        GuideMgr_SetErrorEnable(0);
        Open(&m_Parts[YES], P(180.0f));
        m_Parts[YES].AttachTo(&m_Parts[WINDOW], 2);
        Se("se/Kikon.adx", 294);
    } else {
        ChangePhase(kPhases, EVOPEN_TEAR);
    }
}

void CEventOpening::StepExplain()
{
    // A touch on the area or a panel trigger ends the explanation early. Without either, the row
    // ends it after 600 frames.
    if (TouchArea_HitTest(&m_Touch) != 0 || TouchPanel_IsTrigger()) {
        GoOn();
    }
}

void CEventOpening::Confirm()
{
    Se("se/20_Kettei.adx", 22);
    PlayClip(&m_Parts[YES], 4);
}

void CEventOpening::CloseWindow()
{
    Close(&m_Parts[WINDOW]);
    Close(&m_Parts[YES]);
    GuideMgr_SetErrorEnable(1);
}

void CEventOpening::StepAgain()
{
    if (m_iSkip != 0) {
        // GoOn changes the phase but m_iSkip is still set, so the second call sees EVOPEN_TEAR and
        // leaves it too. One skip thus passes both phases in a single frame.
        GoOn();
        StepSkip(); // the tear's step in the same frame
    }
}

void CEventOpening::Tear()
{
    evstage::Voice("system_mirk/300000079.adx", 204);
    if (m_iTickets > 0) {
        CSprite* last = &m_Tickets[m_iTickets - 1];
        // The top ticket is torn, with clip 9 when it is the only one and clip 8 when others lie
        // under it. An empty stack still gets the voice and the text.
        PlayClip(last, m_iTickets == 1 ? 9 : 8);
        last->SetSpeed(1.25f);
    }
    CSprite* t2 = &m_Parts[TEXT2];
    t2->SetVisible(1);
    t2->SetPriority(P(140.0f));
    PlayQueued(t2, 0, 1);
}

void CEventOpening::StepTearSound()
{
    if (m_iSkip != 0) {
        GoOn();
        StepSkip(); // the tear-off's step in the same frame
    }
}

void CEventOpening::TearSound() { Se("se/ticket_chigiri.adx", 509); }

void CEventOpening::TearOff()
{
    if (m_iTickets > 0) {
        // m_iTickets is not lowered by the tear, so this is the ticket that Tear started on.
        // Taking one off the count between the two would move this clip to the wrong sprite.
        PlayClip(&m_Tickets[m_iTickets - 1], 3);
    }
}

void CEventOpening::Slide()
{
    Se("se/slide_in.adx", 498);
    // Only the tickets under the torn one slide out: with 3 tickets, slots 0 and 1. With 1 or 0
    // the bound is negative and the loop does not run.
    for (int32_t i = 0; i <= m_iTickets - 2; ++i) {
        PlayQueued(&m_Tickets[i], 7, 4);
        m_Tickets[i].SetSpeed(1.0f);
    }
    PlayQueued(&m_Base, 4, 2);
    Close(&m_Parts[TEXT2]);
}

void CEventOpening::Update()
{
    if (!m_iActive) {
        return;
    }
    Layout();
    // The phases run before the sprites advance, so a clip that a step starts is already moving in
    // this frame's Draw.
    RunRows(kPhases);
    for (CSprite* sp : {&m_Base, &m_Tickets[0], &m_Tickets[1], &m_Tickets[2], &m_Tickets[3]}) {
        sp->UpdateScaled(1.0f);
        sp->Evaluate(0);
    }
    for (CSprite& sp : m_Parts) {
        sp.UpdateScaled(1.0f);
        sp.Evaluate(0);
    }
    // Cleared last, because StepAgain and StepTearSound read the flag twice within one frame.
    m_iSkip = 0;
}

void CEventOpening::Draw()
{
    if (!m_iActive) {
        return;
    }
    // The layer is shared by everything that draws, so the one selected before is put back at the
    // end.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    m_Base.Draw(nullptr);
    for (CSprite& t : m_Tickets) {
        if (t.IsVisible()) {
            t.Draw(nullptr);
        }
    }
    for (CSprite& p : m_Parts) {
        p.Draw(nullptr);
    }
    DrawLayer_Select(old);
}

// Returns -1 if a task already exists, and then makes none. With no tickets the task is still
// created but the result is -2, so a negative value alone does not mean failure. For 6 tickets it
// logs, the constructor keeps 4, and 1 is returned.
int32_t EventOpening_Create(PnTask* parent, int32_t explanation, int32_t firstEntry, int32_t shine, int32_t tickets,
                            float priorityBase, int32_t)
{
    if (CEventOpening::Get() != nullptr) {
        return -1;
    }
    if (tickets > kStacked) {
        DebugLog("[CEventOpening] %d tickets: %d shown", tickets, kStacked);
    }
    CEventOpening::Create(parent, explanation, firstEntry, shine, tickets < 1 ? 0 : tickets, priorityBase);
    return tickets < 1 ? -2 : 1;
}

void EventOpening_CreateMine(PnTask* parent, float priorityBase)
{
    if (CEventOpening::Get() != nullptr) {
        return;
    }
    const CPlayerData* me = Game_GetMyPlayerData();
    // The three zeros are explanation, first entry and shine. Without shine, ShowStack uses clip
    // 12 for the whole stack, but it still uses up the new-ticket mark.
    CEventOpening::Create(parent, 0, 0, 0, me != nullptr ? me->m_iEventContinue : 0, priorityBase);
}

int32_t EventOpening_Kill() { return evstage::KillOne<CEventOpening>(); }

void EventOpening_Delete() { EventOpening_Kill(); }
CEventOpening* EventOpening_Get() { return CEventOpening::Get(); }

// Shows the tickets at rest without starting a phase. The loop does the baking that ShowStack(1)
// would do, so ShowStack is called with 0.
void EventOpening_ShowTickets()
{
    CEventOpening* o = CEventOpening::Get();
    if (o == nullptr) {
        return;
    }
    o->m_Base.SetVisible(1);
    Bake(&o->m_Base, 5, 0.0f);
    Open(&o->m_Base, int32_t(o->m_fBase - 100.0f));
    for (int32_t i = 0; i < o->m_iTickets; ++i) {
        Bake(&o->m_Tickets[i], 6, 999.0f);
    }
    o->ShowStack(0);
}

void EventOpening_StartGain()
{
    CEventOpening* o = CEventOpening::Get();
    if (o == nullptr) {
        return;
    }
    o->StartGain();
    Bake(&o->m_Base, 3, 999.0f);
    for (int32_t i = 0; i < o->m_iTickets; ++i) {
        Bake(&o->m_Tickets[i], 6, 999.0f);
    }
    Se("se/slide_in.adx", 498);
    if (CPlayerData* me = Game_GetMyPlayerData()) {
        // The player's count goes up at the start of the gain, while the shown count follows in
        // AddGained when the first phase ends. Without a task the function has already returned,
        // so neither count changes.
        me->AddEventContinue(1);
    }
    g_newTicket = 1;
}

int32_t EventOpening_IsGainDone()
{
    const CEventOpening* o = CEventOpening::Get();
    // The answer is also 0 when there is no task, so 0 does not prove that a gain is running.
    return o != nullptr && o->m_Phase.Phase() == EVOPEN_GAIN_DONE ? 1 : 0;
}
void EventOpening_SetNewFlag() { g_newTicket = 1; }
void EventOpening_ClearNewFlag() { g_newTicket = 0; }
