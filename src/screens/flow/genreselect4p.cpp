// genreselect4p.cpp -- the four-player genre select: its state table, the count-down and time-out
// choice, the exchange of the genre records by member number, the party master's choices for CPU
// members, the pair check of doubles, and its display (the board of nine buttons, the member
// marks, the timer, the chosen-genre panels, the pair bonus, the partner mark, the explanation)
//
// [SECTION] states   [SECTION] exchange   [SECTION] display
#include "screens/flow/genreselect4p.h"

#include <cstdio>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guide.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/genrerecord.h"
#include "screens/flow/skipbar.h"
#include "screens/flow/tutorial.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/notices.h"

namespace {

constexpr char kBank[] = "v2_genreselect";
constexpr char kPlateBank[] = "titleplate_a";
constexpr char kSheet[] = "Wzv2_GenreSelect";
constexpr char kTouchGroup[] = "genre/v2_genreselect";
constexpr int32_t kBasePriority = 4000;

// In frames, with 60 to the second as Tick counts them: a choice is repeated about once a second,
// the CPU pass comes every two seconds, and the wait for the others gives up after 7200 frames,
// two minutes.
constexpr float kResendFrames = 60.0f, kCpuPassFrames = 120.0f, kSafetyFrames = 7200.0f;
constexpr float kExplanationFrames = 420.0f;
constexpr int32_t kSkipPriority = 2000;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;

void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

bool IsDoubles() { return Game_GetGameType() == GAMETYPE_DOUBLES; }

// Sprites start hidden unless asked otherwise, so the layout can be built whole and each part
// shown when its state comes. The panel holders alone are set up visible.
void SetUp(CSprite* s, const char* anim, int32_t priority, int32_t clip, int32_t visible = 0)
{
    FlowSprite_SetUp(s, kBank, kSheet, anim, clip, priority);
    s->SetVisible(visible);
}

// Open with clips a then b; close with clip n (hidden at its end).
void Open(CSprite* s, int32_t a, int32_t b) { FlowSprite_Open(s, a, b); }
void Close(CSprite* s, int32_t n) { FlowSprite_Close(s, n); }
void Evaluated(CSprite* s, int32_t clip, float frame) { FlowSprite_EvaluateAt(s, clip, frame); }

} // namespace

// The constructor only asks for the two banks. The sprites are built later by LoadLayout, once
// Update finds the wait over. The character touches and the guide's errors are switched off for as
// long as the screen lives.
CV2GenreSelect::CV2GenreSelect(PnTask* parent) : CScreenTask(parent)
{
    CharaTouch_SetOtherEnable(0);
    GuideMgr_SetErrorEnable(0);
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_ReqLoad(kPlateBank, 0, 0);
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, kTouchGroup);
    SkipBar_Reset();
}

// Undoes the constructor step by step: both switches go back on, and each bank request has its
// matching free. The skip bar is closed here too, since the screen may be deleted while the
// explanation still has it open.
CV2GenreSelect::~CV2GenreSelect()
{
    CharaTouch_SetOtherEnable(1);
    GuideMgr_SetErrorEnable(1);
    DataBankMgr_ReqFree(kBank, 0);
    DataBankMgr_ReqFree(kPlateBank, 0);
    SkipBar_Close(0);
    TouchArea_Destroy(&m_Touch);
}

// ---- [SECTION] states

void CV2GenreSelect::Next(int32_t state) { ChangePhase(kPhases, state); }

void CV2GenreSelect::Update()
{
    // Groups that never come in: the screen goes on without its parts.
    if (FlowScreen_WaitForBanks(kBank, kPlateBank, &m_fLoadWait, m_iLayoutLoaded, "CV2GenreSelect")) {
        return;
    }
    // Building the layout takes a frame of its own. The state table, the exchange and the touches
    // begin in the frame after, so none of them meets sprites that are not set up.
    if (m_iLayoutLoaded == 0) {
        LoadLayout();
        return;
    }
    // Records are taken before the states run, so WaitForOthers sees a choice in the frame it
    // arrives. The exchange does not depend on the state: this cabinet goes on repeating its
    // choice after its own selection is over, for cabinets that are still waiting.
    SyncChoices();
    DecideForCpus();
    RunRows(kPhases);
    // Touches come after the states, so a choice decided by touch is seen by SelectStep in the
    // next frame. The sprites are advanced last, after the clip changes made by states and touches
    // in this frame.
    OnTouch();
    UpdatePartnerMark();
    UpdateSprites();
}

// Runs as the start state ends, one time per screen. It clears the choices, so a record stored
// before this point is lost here and has to come in again through the senders' repeats.
void CV2GenreSelect::Initialise()
{
    m_fRemaining = GENRE4P_SELECT_FRAMES;
    m_iDone = 0;
    m_iDecided = 0;
    m_iSelection = -1;
    for (int32_t& c : m_Chosen) {
        c = -1;
    }
    const int32_t code = QuizMgr_GetSpGenreCode();
    DebugLog("QuizMgr_GetSpGenreCode:%d", code);
    const int32_t type = Game_GetGameType();
    // The special genre needs all of these at once: neither a store match nor doubles, a genre
    // code other than 0, an open challenge, and a player who entered it. The flag decides whether
    // button 8 can be touched, whether CPU members may draw genre 8, and whether the choice is
    // counted for the special genre.
    m_iSpecialOffered = type != GAMETYPE_SHOP4P && type != GAMETYPE_DOUBLES && code != 0 && SpChallenge_IsOpen() != 0 &&
                                Game_GetSpChallengeEntry() != 0
                            ? 1
                            : 0;
    // The cast gives null when there is no texture or it is of another type. The button then shows
    // its icon frame 8 instead of 9, and DrawSpecialPicture draws nothing.
    m_pTexSpecial = dynamic_cast<const HyTexture*>(QuizMgr_GetSpGenreTexture(0));
    DebugLog("m_pTexSpecial[%s]", m_pTexSpecial != nullptr ? "OK" : "NG");
    const char* name = QuizMgr_GetSpGenreName();
    snprintf(m_szSpecialName, sizeof m_szSpecialName, "%s", name != nullptr ? name : "");
    m_iCountDown = 10;
    m_iPartnerGenre = -1;
    const int32_t own = Game_GetMyMemberNo();
    for (int32_t g = 0; g < GENRE4P_GENRES; ++g) {
        // Index 8 is asked like the others, so the special button has two conditions to meet: this
        // entry and m_iSpecialOffered.
        m_Available[g] = GameMgr2_IsGenreNew(own, g) != 0 ? 1 : 0;
    }
}

// ---- the states
//
// Each state with its frames and the state after; the runner counts the frame after the step, before
// the touches (a state a touch enters starts counting in the frame after). What a state does as its
// frames end is its leave; a state of "next frame" goes on in the frame after the one it was entered
// in. The panels shown and the chosen panels choose the state after in their steps (the chosen
// panels' frames by the game type), the selection and the wait for the others end on their events.

const ScreenPhase<CV2GenreSelect> CV2GenreSelect::kPhases[] = {
    {GENRE4P_START, "start", kNextFrame, GENRE4P_OPEN, nullptr, nullptr, &CV2GenreSelect::Initialise},
    {GENRE4P_OPEN, "open", kNextFrame, GENRE4P_PANELS, nullptr},
    {GENRE4P_PANELS, "panels", kNextFrame, GENRE4P_PANELS_SHOWN, nullptr, nullptr, &CV2GenreSelect::RequestPanels},
    {GENRE4P_PANELS_SHOWN, "panels shown", 150.0f, GENRE4P_PANELS_SHOWN, &CV2GenreSelect::PanelsShown},
    {GENRE4P_TIMER, "timer", kNextFrame, GENRE4P_BUTTONS, nullptr, nullptr, &CV2GenreSelect::ShowTimer},
    {GENRE4P_BUTTONS, "buttons", 10.0f, GENRE4P_SELECT, nullptr, nullptr, &CV2GenreSelect::OpenButtons},
    {GENRE4P_SELECT, "select", 0.0f, GENRE4P_DECIDED, &CV2GenreSelect::SelectStep},
    {GENRE4P_DECIDED, "decided", 40.0f, GENRE4P_CLOSED, nullptr, nullptr, &CV2GenreSelect::CloseDecided},
    {GENRE4P_CLOSED, "closed", kNextFrame, GENRE4P_WAIT, nullptr},
    {GENRE4P_WAIT, "wait", kNextFrame, GENRE4P_INFO, nullptr},
    {GENRE4P_INFO, "info", kNextFrame, GENRE4P_OTHERS, nullptr, nullptr, &CV2GenreSelect::OpenInfo},
    {GENRE4P_OTHERS, "others", kSafetyFrames, GENRE4P_INFO_CLOSE, &CV2GenreSelect::WaitForOthers},
    {GENRE4P_INFO_CLOSE, "info close", kNextFrame, GENRE4P_CHOSEN, nullptr, nullptr, &CV2GenreSelect::CloseInfo},
    {GENRE4P_CHOSEN, "chosen", kNextFrame, GENRE4P_CHOSEN_WAIT, nullptr},
    {GENRE4P_CHOSEN_WAIT, "chosen wait", kNextFrame, GENRE4P_CHOSEN_WAIT2, nullptr},
    {GENRE4P_CHOSEN_WAIT2, "chosen wait2", kNextFrame, GENRE4P_CHOSEN_SHOWN, nullptr},
    {GENRE4P_CHOSEN_SHOWN, "chosen shown", 0.0f, GENRE4P_SOLO_END, &CV2GenreSelect::ChosenShown},
    {GENRE4P_SOLO_END, "solo end", kNextFrame, GENRE4P_PANELS_CLOSE, nullptr},
    {GENRE4P_PAIR_CHECK, "pair check", 0.0f, GENRE4P_PAIR_MARKS, &CV2GenreSelect::PairCheck},
    {GENRE4P_PAIR_MARKS, "pair marks", 84.0f, GENRE4P_PAIR_MARKS_SHOWN, nullptr, nullptr,
     &CV2GenreSelect::EndPairMarks},
    {GENRE4P_PAIR_MARKS_SHOWN, "pair marks shown", 50.0f, GENRE4P_PANELS_CLOSE, nullptr},
    {GENRE4P_PANELS_CLOSE, "panels close", kNextFrame, GENRE4P_PANELS_OUT, nullptr},
    {GENRE4P_PANELS_OUT, "panels out", kNextFrame, GENRE4P_PANELS_GONE, nullptr, nullptr, &CV2GenreSelect::PanelsOut},
    {GENRE4P_PANELS_GONE, "panels gone", 30.0f, GENRE4P_END, nullptr},
    {GENRE4P_END, "end", kNextFrame, GENRE4P_DONE, nullptr},
    {GENRE4P_DONE, "done", kNextFrame, GENRE4P_DONE, &CV2GenreSelect::DoneStep},
    {GENRE4P_EXPLAIN_OPEN, "explain open", kNextFrame, GENRE4P_EXPLAIN, nullptr, nullptr,
     &CV2GenreSelect::OpenExplanation},
    {GENRE4P_EXPLAIN, "explain", kExplanationFrames, GENRE4P_EXPLAIN_CLOSE, nullptr},
    {GENRE4P_EXPLAIN_CLOSE, "explain close", kNextFrame, GENRE4P_EXPLAIN_CLOSED, nullptr, nullptr,
     &CV2GenreSelect::CloseExplanation},
    {GENRE4P_EXPLAIN_CLOSED, "explain closed", 30.0f, GENRE4P_TIMER, nullptr, nullptr,
     &CV2GenreSelect::ExplanationClosed},
};

void CV2GenreSelect::RequestPanels()
{
    const int32_t w[5] = {1200, 0, 0, 0, 0};
    ScrDspMgr_Request(74, SCRDSP_CHANGE, w);
    OpenPanels();
}

// As its frames end: the explanation for a card that has not seen it, else the timer.
void CV2GenreSelect::PanelsShown()
{
    if (!RowOver()) {
        return;
    }
    CPlayerData* own = Game_GetMyPlayerData();
    // The flag is set before the explanation opens, so the next time the same card comes here it
    // goes straight to the timer. Without player data there is nowhere to keep the flag, and the
    // explanation is shown.
    if (own != nullptr && own->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(0) != 0) {
        ChangePhase(kPhases, GENRE4P_TIMER);
    } else {
        if (own != nullptr) {
            own->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(0);
        }
        ChangePhase(kPhases, GENRE4P_EXPLAIN_OPEN);
    }
}

void CV2GenreSelect::OpenButtons()
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/400000158.adx", 3, 486, 512.0f, 0);
    for (int32_t i = 0; i < GENRE4P_GENRES; ++i) {
        // Button 8 must also be on offer. A button that fails the test keeps the look OpenPanels
        // gave it.
        if (m_Available[i] != 0 && (i < 8 || m_iSpecialOffered != 0)) {
            Open(&m_Buttons[i], 4, 5);
        }
    }
    if (IsDoubles()) {
        Se("se/Emblem_In.adx", 236);
        Open(&m_DoublesNotice, 0, 2);
    }
}

// This state has no frame limit: it ends when m_iDecided is set, either by Tick in this very step
// or by a touch in the frame before.
void CV2GenreSelect::SelectStep()
{
    Tick();
    // Mark 0 stands for all four, which are shown and closed together. Highlight closes them on a
    // new selection, and once they have hidden themselves this brings them back with the titles
    // and strong or weak signs of the newly selected genre.
    if (!m_Marks[0].IsVisible()) {
        ShowMemberMarks();
    }
    if (m_iDecided != 0) {
        GoOn();
    }
}

void CV2GenreSelect::CloseDecided()
{
    Close(&m_Timer, 1);
    CloseSelection();
    if (IsDoubles()) {
        Close(&m_DoublesNotice, 1);
    }
}

void CV2GenreSelect::OpenInfo() { Open(&m_Info, 0, 2); }

void CV2GenreSelect::WaitForOthers()
{
    if (CheckAllChosen()) {
        GoOn();
    }
}

void CV2GenreSelect::CloseInfo()
{
    Close(&m_Info, 1);
    const int32_t w[5] = {1201, 0, 0, 0, 0};
    ScrDspMgr_Request(74, SCRDSP_CHANGE, w);
}

// The chosen panels hold 60 frames in doubles (then the pairs' check), 120 alone.
void CV2GenreSelect::ChosenShown()
{
    const bool doubles = IsDoubles();
    if (m_Phase.Frames() > (doubles ? 60.0f : 120.0f)) {
        ChangePhase(kPhases, doubles ? GENRE4P_PAIR_CHECK : GENRE4P_SOLO_END);
    }
}

// Runs when the 84 frames of the pair marks are over. A pair that did not agree has a hidden mark,
// which is left alone.
void CV2GenreSelect::EndPairMarks()
{
    for (CSprite& m : m_PairMarks) {
        if (m.IsVisible()) {
            m.ClearNextClip();
            m.SetClip(4);
            m.SetFrame(0.0f);
            m.SetLoop(0);
        }
    }
}

void CV2GenreSelect::PanelsOut()
{
    for (CSprite& p : m_Panels) {
        p.ClearNextClip();
        p.SetAutoHide(0);
        p.SetLoop(1);
        p.SetClip(5);
        p.SetNextClip(6);
    }
}

void CV2GenreSelect::DoneStep()
{
    // The done state leads back to itself, so the flag is set a frame after the state is entered
    // and then again on later frames, which changes nothing.
    if (RowOver()) {
        m_iDone = 1;
    }
}

void CV2GenreSelect::OpenExplanation()
{
    Se("se/Kikon.adx", 294);
    Open(&m_Explanation, 0, 2);
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
}

// The explanation leaves in two steps. Clip 3 plays once here with auto-hide off, so the sprite
// stays visible through it; ExplanationClosed then closes it with clip 1 after the 30 frames of
// the next state.
void CV2GenreSelect::CloseExplanation()
{
    Se("se/20_Kettei.adx", 22);
    m_Explanation.ClearNextClip();
    m_Explanation.SetAutoHide(0);
    m_Explanation.SetLoop(0);
    m_Explanation.SetClip(3);
    m_Explanation.SetFrame(0.0f);
    SkipBar_Close(0);
}

void CV2GenreSelect::ExplanationClosed() { Close(&m_Explanation, 1); }

// Called from SelectStep alone, so the time runs only during the selection: the explanation and
// the opening of the buttons cost the player nothing.
void CV2GenreSelect::Tick()
{
    m_fRemaining -= FrameTimer_GetFrameDelta();
    if (m_fRemaining <= 0.0f) {
        // A touch may have decided at the end of the frame before, and the time can run out before
        // SelectStep leaves the state. The test keeps that choice from being made and counted a
        // second time.
        if (m_iDecided == 0) {
            Se("se/20_Kettei.adx", 22);
            if (m_iSelection < 0) {
                m_iSelection = int32_t(jbRandomInt(8)); // a regular genre, never the special one
                Highlight(m_iSelection);
            }
            Decide(m_iSelection);
        }
        return;
    }
    // While the timer opens (clip 0) or closes (clip 1), UpdateSprites plays it. In between, its
    // picture is set from the time left: at 754 frames s is 12, so clip 2 shows frame 2, clip 3
    // frame 1, and clip 4 stands at 60 - 34 = 26.
    if (m_Timer.GetClip() != 0 && m_Timer.GetClip() != 1) {
        const int32_t s = int32_t(m_fRemaining / 60.0f);
        Evaluated(&m_Timer, 2, float(s % 10));
        if (s >= 10) {
            Evaluated(&m_Timer, 3, float((s / 10) % 10));
        }
        Evaluated(&m_Timer, 4, float(60 - (int32_t(m_fRemaining) % 60)));
    }
    // One sound for each of the last ten seconds. The first comes when fewer than 600 whole frames
    // are left, the next below 540, and so on: counts 10 to 5 play the first sound, 4 to 1 the
    // second. At 0 the test can't hold any more, as the time left is still above zero here.
    if (int32_t(m_fRemaining) < m_iCountDown * 60) {
        if (m_iCountDown > 4) {
            Se("se/count_down1.adx", 388);
        } else if (m_iCountDown > 0) {
            Se("se/count_down2.adx", 389);
        }
        --m_iCountDown;
    }
}

// The voice and the statistics of the own member's choice. Decide, Store and DecideForCpus each
// call it where they set the own entry of m_Chosen, so a new place that writes that entry has to
// call it as well.
void CV2GenreSelect::Bookkeep(int32_t g)
{
    GenreSelect_PlayVoice(g);
    CConfigMgr::SetCountQuizKind(GameMgr2_GetQuizKind());
    CConfigMgr::CountGenre(g);
    // The special genre is counted only when it was offered: as chosen for genre 8, as declined
    // for another one.
    if (m_iSpecialOffered != 0) {
        if (g == 8) {
            CConfigMgr::CountSpGenreChosen();
        } else {
            CConfigMgr::CountSpGenreDeclined();
        }
    }
}

// Makes the own choice final. Both callers test m_iDecided first. Nothing is sent from here:
// SyncChoices finds the entry in m_Chosen and sends it when its resend timer next runs out, which
// takes about a second at most.
void CV2GenreSelect::Decide(int32_t g)
{
    Bookkeep(g);
    const int32_t m = Game_GetMyMemberNo();
    if (m >= 0 && m < 4) {
        // The stored value is held to 0-8, because -1 in m_Chosen means undecided and the other
        // values serve as frame numbers for the panels and pair marks.
        m_Chosen[m] = g < 0 ? 0 : g > 8 ? 8 : g;
    }
    m_iDecided = 1;
    m_DecideButton.ClearNextClip();
    m_DecideButton.SetClip(5);
    m_DecideButton.SetFrame(0.0f);
    m_DecideButton.SetLoop(1);
    m_DecideButton.SetAutoHide(1);
}

void CV2GenreSelect::OnTouch()
{
    if (m_Phase.Phase() == GENRE4P_EXPLAIN) {
        int32_t id = -1;
        // In the explanation, a touch on button 4 does the same as the skip bar. The return below
        // keeps that touch from also counting as a genre selection.
        const bool button = TouchArea_HitTest(&m_Touch) && TouchArea_GetHitId(&m_Touch, "button", &id) && id == 4;
        if (button || SkipBar_CheckSkip() != 0) {
            Next(30);
        }
        return;
    }
    // Touches count in the select state alone and until the choice is made, so a second press on
    // the decide button can't count the genre twice.
    if (m_Phase.Phase() != GENRE4P_SELECT || m_iDecided != 0 || !TouchArea_HitTest(&m_Touch)) {
        return;
    }
    int32_t id = -1;
    if (TouchArea_GetHitId(&m_Touch, "button", &id)) {
        // Without the special genre the limit is 8, so id 8 falls through to the branch below,
        // which only releases the touch. Touching the genre already selected does nothing: no
        // sound, and its clip is not restarted.
        const int32_t limit = m_iSpecialOffered != 0 ? 9 : 8;
        if (id >= 0 && id < limit) {
            if (m_Available[id] == 0) {
                TouchPanel_Release(1);
            } else if (id != m_iSelection) {
                Se("se/19_Sentaku_Touch.adx", 21);
                m_iSelection = id;
                Highlight(id);
            }
        } else if (id == 8) {
            TouchPanel_Release(1);
        }
    } else if (TouchArea_GetHitId(&m_Touch, "decide", &id) && m_iSelection >= 0) {
        Se("se/20_Kettei.adx", 22);
        Decide(m_iSelection);
    }
}

// Tells whether the four members have chosen and, on the way, opens the panel of each one who has.
// The loop must therefore run through to the end: returning at the first undecided member would
// hold back the panels of those after it.
bool CV2GenreSelect::CheckAllChosen()
{
    bool all = true;
    for (int32_t m = 0; m < 4; ++m) {
        if (m_Chosen[m] < 0) {
            all = false;
        } else {
            ShowChosenPanel(m);
        }
    }
    return all;
}

// Positions 0 and 1 form the first pair, 2 and 3 the second. A pair counts when both members chose
// the same genre; two undecided members, both -1, do not, which can happen when the wait for the
// others ran out.
void CV2GenreSelect::PairCheck()
{
    int32_t genre[2] = {-1, -1};
    for (int32_t pair = 0; pair < 2; ++pair) {
        const int32_t a = m_Chosen[Game_PosToMemberNo(2 * pair) & 3];
        const int32_t b = m_Chosen[Game_PosToMemberNo(2 * pair + 1) & 3];
        genre[pair] = a >= 0 && a == b ? a : -1;
    }
    // Without an agreeing pair the marks are skipped and the panels go on to close. The return
    // matters, since GoOn below would lead to the marks instead.
    if (genre[0] < 0 && genre[1] < 0) {
        ChangePhase(kPhases, GENRE4P_PANELS_CLOSE);
        return;
    }
    Se("se/349_bonus.adx", 34);
    for (int32_t k = 0; k < 2; ++k) {
        if (genre[k] >= 0) {
            CSprite& m = m_PairMarks[k];
            m.SetVisible(1);
            m.ClearNextClip();
            m.SetAutoHide(0);
            m.SetLoop(1);
            // The second pair's pictures follow the nine of the first in the same clip: genre 5 is
            // frame 5 for pair 0 and frame 14 for pair 1.
            Evaluated(&m, 3, float(k == 0 ? genre[0] : genre[1] + 9));
            m.SetClip(0);
            m.SetFrame(0.0f);
            m.SetNextClip(2);
        }
    }
    GoOn();
}

// ---- [SECTION] exchange

int32_t CV2GenreSelect::Store(int32_t member, int32_t genre)
{
    if (member < 0 || member > 3 || genre < 0 || genre > 9) {
        DebugLog("[CV2GenreSelect] a genre record out of range dropped: member %d genre %d", member, genre);
        return 0;
    }
    if (m_Chosen[member] != -1) {
        return 0; // the first value wins
    }
    if (member == Game_GetMyMemberNo()) {
        Bookkeep(genre);
    }
    // A genre of 9 is let in by the test above and stored as 8, so m_Chosen stays within -1 to 8.
    m_Chosen[member] = genre > 8 ? 8 : genre;
    return 1;
}

void CV2GenreSelect::Send(int32_t who, int32_t genre)
{
    GenreRecord_Send(who, genre);
    DebugLog("[CV2GenreSelect]PartySession_SendTMSequence %d,%d", who, genre);
}

// Sends the own choice again each time more than 60 frames have gathered, then takes at most one
// record per frame. The repeats carry the same value, so a lost or early record is made good by a
// later one, while Store ignores the copies.
void CV2GenreSelect::SyncChoices()
{
    m_fResendTimer += FrameTimer_GetFrameDelta();
    const int32_t own = Game_GetMyMemberNo();
    if (m_fResendTimer > kResendFrames) {
        m_fResendTimer = 0.0f;
        if (own >= 0 && own < 4 && m_Chosen[own] != -1) {
            Send(own, m_Chosen[own]);
        }
    }
    int32_t member = -1, genre = -1;
    if (GenreRecord_Receive(&member, &genre)) {
        DebugLog("[CV2GenreSelect]Receive CSequenceCommData %d,%d", member, genre);
        Store(member, genre);
    }
}

// The party master chooses for the CPU members, so that one cabinet's random number holds for the
// whole party. The others run the timer too but stop at the master test.
void CV2GenreSelect::DecideForCpus()
{
    m_fCpuTimer += FrameTimer_GetFrameDelta();
    if (m_fCpuTimer <= kCpuPassFrames) {
        return;
    }
    m_fCpuTimer = 0.0f;
    DebugLog("[CV2GenreSelect]GetPartyMaster %d", Game_IsPartyMaster());
    if (Game_IsPartyMaster() == 0) {
        return;
    }
    for (int32_t seat = 0; seat < 4; ++seat) {
        const CPlayerData* p = Game_GetSeatPlayerData(seat);
        if (p == nullptr) {
            // An empty seat gets a new random number on each pass. Store keeps the first that
            // arrives, so the later ones have no effect on an entry already filled.
            Send(seat, int32_t(jbRandomInt(8))); // comes back through the party
            continue;
        }
        if (p->GetPlayerType() != PLAYERTYPE_CPU) {
            continue;
        }
        const int32_t m = p->m_iMemberNo;
        if (m < 0 || m > 3) {
            continue;
        }
        // A CPU member who has a genre keeps it; the pass only repeats the record for cabinets
        // that may have missed it.
        if (m_Chosen[m] != -1) {
            Send(m, m_Chosen[m]);
            continue;
        }
        const int32_t d = int32_t(jbRandomInt(m_iSpecialOffered != 0 ? 9 : 8));
        // This pass writes m_Chosen directly instead of going through Store, so when the own
        // member is played by the CPU, its voice and count are done here.
        if (m == Game_GetMyMemberNo()) {
            Bookkeep(d);
        }
        m_Chosen[m] = d;
        Send(m, d);
    }
}

// ---- [SECTION] display

void CV2GenreSelect::LoadLayout()
{
    const int32_t base = kBasePriority;
    SetUp(&m_Base, "Wzv2_GenreSelect_Base", base, 1);
    SetUp(&m_Timer, "Wzv2_GenreSelect_Timer", base - 2, 4);
    for (int32_t i = 0; i < GENRE4P_GENRES; ++i) {
        SetUp(&m_Buttons[i], "Wzv2_GenreSelect_Botton", base - 2, 2);
        // The nine buttons hang on the base's elements 18 to 26, and the member marks further down
        // on 27 to 30. Draw and DrawSpecialPicture use the same numbers, so they must change
        // together.
        m_Buttons[i].AttachTo(&m_Base, 18 + i);
    }
    for (int32_t p = 0; p < 4; ++p) {
        SetUp(&m_Holders[p], "Wzv2_GenreSelect_Panel_Null", base - 2, 0, 1);
    }
    for (int32_t p = 0; p < 4; ++p) {
        SetUp(&m_Panels[p], "Wzv2_GenreSelect_Panel", base - 2, 2);
        m_Panels[p].AttachTo(&m_Holders[Game_PosToMemberNo2(p) & 3], p);
        SetUp(&m_Marks[p], "Wzv2_GenreSelect_GP", base - 10, 2);
        m_Marks[p].AttachTo(&m_Base, 27 + p);
    }
    SetUp(&m_Info, "Wzv2_GenreSelect_Info", base - 6, 2);
    SetUp(&m_DecideButton, "Wzv2_GenreSelect_Botton_Decide", base - 2, 2);
    const int32_t type = Game_GetGameType();
    const char* chart = type == GAMETYPE_SHOP4P    ? "Wzv3_1stInfo_GenreSelect_4P"
                        : type == GAMETYPE_DOUBLES ? "Wzv3_1stInfo_GenreSelect_Doubles"
                                                   : "Wzv2_1stInfo_GenreSelect";
    const char* anim = type == GAMETYPE_SHOP4P    ? "1stInfo_GenreSelect_4P"
                       : type == GAMETYPE_DOUBLES ? "1stInfo_GenreSelect_Doubles"
                                                  : "1stInfo_GenreSelect";
    // The game type picks the explanation: the chart and the texture share one name, while the
    // animation goes by a shorter one without the version prefix.
    const std::string c = std::string("v2_genreselect/PXC/") + chart, a = std::string("v2_genreselect/PXA/") + anim,
                      t = std::string("v2_genreselect/TEX/") + chart;
    m_Explanation.Setup(DataBankMgr_GetPxc(c.c_str()), DataBankMgr_GetPxa(a.c_str()), DataBankMgr_GetTex(t.c_str()), 1,
                        1.0f, base - 10);
    Evaluated(&m_Explanation, 2, 0.0f);
    m_Explanation.SetVisible(0);
    SetUp(&m_DoublesNotice, "Wzv2_GenreSelect_SG_01", base - 16, 2);
    SetUp(&m_PairHolder, "Wzv2_GenreSelect_SG_02", base - 14, 2);
    // Pair 0 hangs on element 26 and pair 1 on 25. The loop that fills m_BallPos[4] and [5] below
    // repeats this order, so that the positions match the marks.
    for (int32_t k = 0; k < 2; ++k) {
        SetUp(&m_PairMarks[k], "Wzv2_GenreSelect_SG_02", base - 14, 2);
        m_PairMarks[k].AttachTo(&m_PairHolder, k == 0 ? 26 : 25);
    }
    SetUp(&m_PartnerMark, "Wzv3_GenreSelect_Partner_Mark", base - 2 - 4, 0);
    for (int32_t p = 0; p < 4; ++p) {
        m_Holders[p].Evaluate(1);
        const SpriteElementValues* v = m_Holders[p].GetElementValues(p);
        // Entries 0-3 go by position, not by member number, and lie 95 to the left of the panel's
        // element. GetBallPos translates from the member.
        m_BallPos[p][0] = v != nullptr ? v->x - 95.0f : 0.0f;
        m_BallPos[p][1] = v != nullptr ? v->y : 0.0f;
    }
    m_PairHolder.Evaluate(1);
    for (int32_t k = 0; k < 2; ++k) {
        const SpriteElementValues* v = m_PairHolder.GetElementValues(k == 0 ? 26 : 25);
        m_BallPos[4 + k][0] = v != nullptr ? v->x : 0.0f;
        m_BallPos[4 + k][1] = v != nullptr ? v->y : 0.0f;
    }
    m_iLayoutLoaded = 1;
}

// Finds the genre whose button gets the badge. For each genre it counts the members whose level
// reaches the own one, the own member included, so a count of 1 means nobody else comes up to it.
// Own level 5 against 3, 4 and 5 counts 2 and is no lead.
int32_t CV2GenreSelect::StrongestGenre(int32_t* badge) const
{
    const CPlayerData* own = Game_GetMyPlayerData();
    const int32_t me = Game_GetMyMemberNo() & 3;
    int32_t count[8] = {};
    int32_t level[4][8] = {};
    for (int32_t m = 0; m < 4; ++m) {
        const CPlayerData* p = Game_GetSeatPlayerData(m);
        for (int32_t g = 0; g < 8; ++g) {
            level[m][g] = p != nullptr ? p->GetGenreLevel(g) : 0;
        }
    }
    // In doubles the partner is left out of the comparison, so being level with the partner
    // doesn't cost the lead. Otherwise -1 matches no member and all four are compared.
    const int32_t partner = IsDoubles() ? me ^ 1 : -1;
    for (int32_t g = 0; g < 8; ++g) {
        for (int32_t m = 0; m < 4; ++m) {
            if (m != partner && level[m][g] >= level[me][g]) {
                ++count[g];
            }
        }
    }
    // Among the genres where the own member stands alone at the top, the one of the most genre
    // points; the best starts at 0, so a genre without points never wins.
    int32_t strongest = 0;
    uint32_t best = 0;
    for (int32_t g = 0; own != nullptr && g < 8; ++g) {
        if (count[g] == 1 && own->m_aGenrePoint[g] > best) {
            best = own->m_aGenrePoint[g];
            strongest = g;
        }
    }
    *badge = count[strongest] == 1 ? 1 : 0;
    return strongest;
}

void CV2GenreSelect::OpenPanels()
{
    Se("se/402_genre_select.adx", 65);
    Open(&m_Base, 0, 1);
    int32_t badge = 0;
    const int32_t strongest = StrongestGenre(&badge);
    for (int32_t i = 0; i < GENRE4P_GENRES; ++i) {
        CSprite& b = m_Buttons[i];
        b.SetVisible(1);
        b.ClearNextClip();
        b.SetAutoHide(0);
        b.SetLoop(1);
        // The genre icon; the special genre's shows frame 9 (its frame for the picture) with one.
        Evaluated(&b, 8, float(i < 8 ? i : m_pTexSpecial != nullptr ? 9 : 8));
        Evaluated(&b, 9, i == strongest && badge != 0 ? 1.0f : 0.0f);
        // The button is brought 2 ahead of its neighbours in priority. This is relative to the
        // present value, so OpenPanels must run once per screen: a second run would move the
        // button again.
        if (i == strongest) {
            b.SetPriority(b.GetPriority() - 2);
        }
        const bool usable = m_Available[i] != 0 && (i != 8 || m_iSpecialOffered != 0);
        Evaluated(&b, usable ? 2 : 3, 0.0f);
        b.SetClip(0);
        b.SetFrame(0.0f);
        b.SetNextClip(i == 8 ? 3 : 2);
    }
    for (CSprite& m : m_Marks) {
        m.SetVisible(1);
        m.ClearNextClip();
        m.SetAutoHide(0);
        m.SetLoop(1);
        Evaluated(&m, 3, 0.0f);
        m.SetClip(0);
        m.SetNextClip(2);
    }
    m_DecideButton.SetVisible(1);
    m_DecideButton.ClearNextClip();
    m_DecideButton.SetAutoHide(0);
    m_DecideButton.SetLoop(1);
    Evaluated(&m_DecideButton, 3, 0.0f);
    m_DecideButton.SetClip(0);
    m_DecideButton.SetNextClip(3);
}

void CV2GenreSelect::ShowTimer()
{
    m_Timer.SetVisible(1);
    m_Timer.ClearNextClip();
    m_Timer.SetAutoHide(0);
    m_Timer.SetLoop(1);
    // The digits are set before the timer opens, because Tick doesn't run until the selection
    // starts and leaves the digits alone while the opening clip plays.
    const int32_t s = int32_t(m_fRemaining / 60.0f);
    Evaluated(&m_Timer, 2, float(s % 10));
    if (s >= 10) {
        Evaluated(&m_Timer, 3, float((s / 10) % 10));
    }
    m_Timer.SetClip(0);
    m_Timer.SetFrame(0.0f);
    m_Timer.SetNextClip(4);
}

void CV2GenreSelect::ShowMemberMarks()
{
    for (int32_t p = 0; p < 4; ++p) {
        CSprite& m = m_Marks[p];
        m.SetVisible(1);
        m.ClearNextClip();
        m.SetAutoHide(0);
        m.SetLoop(1);
        float frame = 0.0f;
        // With no selection, or with the special genre, the marks open plain on frame 0, without
        // title or sound. Otherwise each member's title for the genre is put on the plate, and
        // frame 1 marks the member's strong genre, frame 2 the weak one.
        if (m_iSelection >= 0 && m_iSelection != 8) {
            const CPlayerData* player = Game_GetSeatPlayerData(Game_PosToMemberNo2(p));
            if (player != nullptr) {
                const int32_t title = NickNameMgr_GetGenreTitle(player, m_iSelection);
                if (title != 0) {
                    SoundMgr_PlaySeMax("se/Rank_2nd.adx", 2, 337, 1);
                }
                m_TitlePlates[p].Set(title, 0, m.GetPriority() + 2, m_iLayoutLoaded, 0);
                m_TitlePlates[p].FadeIn(0);
                const PlayerStatus& st = player->m_ICCardData.m_PlayerStatus;
                if (st.StrongGenre == m_iSelection) {
                    frame = 1.0f;
                    SoundMgr_PlaySeRestart("se/Genre_Good.adx", 2, 265, 1);
                } else if (st.WeakGenre == m_iSelection) {
                    frame = 2.0f;
                    SoundMgr_PlaySeRestart("se/Genre_Bad.adx", 2, 263, 1);
                }
            }
        }
        Evaluated(&m, 3, frame);
        m.SetClip(5);
        m.SetFrame(0.0f);
        m.SetNextClip(2);
    }
}

// Redraws the board for a new selection. The usable buttons other than g go back to the common
// blink of clip 5, and the member marks and their titles are sent away so that SelectStep can
// bring them back for this genre.
void CV2GenreSelect::Highlight(int32_t g)
{
    for (int32_t i = 0; i < GENRE4P_GENRES; ++i) {
        if (m_Available[i] == 0 || (i == 8 && m_iSpecialOffered == 0)) {
            continue;
        }
        CSprite& b = m_Buttons[i];
        b.ClearNextClip();
        b.SetAutoHide(0);
        if (i == g) {
            b.SetClip(4);
            // Clip 4 is evaluated once at its end before clip 6 starts, so the selected button
            // begins from that clip's final state even if it was still opening.
            b.SetFrame(float(b.GetClipLength() > 0 ? b.GetClipLength() : 0));
            b.Evaluate(1);
            b.SetClip(6);
            b.SetFrame(0.0f);
            b.SetNextClip(7);
        } else {
            b.SetClip(5);
            b.SetFrame(m_fBlink);
        }
    }
    // The decide button opens on the first selection only: from then on it is in clip 4 or 2, and
    // later selections leave it running.
    if ((m_DecideButton.GetClip() == 3 || m_DecideButton.GetClip() == 0) && g >= 0) {
        Open(&m_DecideButton, 4, 2);
    }
    for (CTitlePlate& t : m_TitlePlates) {
        t.FadeOut(0);
    }
    for (CSprite& m : m_Marks) {
        Close(&m, 4);
    }
}

void CV2GenreSelect::CloseSelection()
{
    Close(&m_Base, 2);
    for (CSprite& b : m_Buttons) {
        Close(&b, 1);
    }
    for (CSprite& m : m_Marks) {
        Close(&m, 1);
    }
    Close(&m_DecideButton, 2);
    // Marking the partner mark as appeared ends its delay in UpdatePartnerMark, so its sound
    // doesn't come after the board has closed.
    if (m_PartnerMark.IsVisible()) {
        m_iPartnerAppeared = 1;
        Close(&m_PartnerMark, 1);
    }
}

void CV2GenreSelect::ShowChosenPanel(int32_t member)
{
    const int32_t p = Game_MemberNoToPos(member) & 3;
    CSprite& panel = m_Panels[p];
    // CheckAllChosen asks for the panel in every frame of the wait. The visible test lets it open
    // once instead of starting over each time.
    if (panel.IsVisible()) {
        return;
    }
    panel.SetVisible(1);
    panel.ClearNextClip();
    panel.SetAutoHide(0);
    panel.SetLoop(1);
    Evaluated(&panel, 3, float(m_Chosen[member]));
    Evaluated(&panel, 4, p == 0 ? 0.0f : 1.0f);
    panel.SetClip(0);
    panel.SetFrame(0.0f);
    panel.SetNextClip(2);
}

// Shows in doubles which genre the partner chose. The lower part runs until the partner's choice
// is known and starts the mark once; the upper part then counts down the delay and plays the
// sound, unless the own member has chosen by then.
void CV2GenreSelect::UpdatePartnerMark()
{
    const float dt = FrameTimer_GetFrameDelta();
    if (m_PartnerMark.IsVisible() && m_iPartnerAppeared == 0) {
        m_fPartnerDelay -= dt;
        if (m_fPartnerDelay <= 0.01f) {
            m_iPartnerAppeared = 1;
            const int32_t own = Game_GetMyMemberNo() & 3;
            if (m_Chosen[own] < 0) {
                Se("se/602_fukidashi.adx", 204);
            }
        }
    }
    // The start state is left out because Initialise, run at its end, clears the choices and
    // m_iPartnerGenre again.
    if (!IsDoubles() || m_Phase.Phase() == GENRE4P_START || m_iPartnerGenre != -1) {
        return;
    }
    // Partners differ in the lowest bit of the member number: 0 with 1, 2 with 3.
    const int32_t partner = (Game_GetMyMemberNo() ^ 1) & 3;
    if (m_Chosen[partner] < 0) {
        return;
    }
    m_iPartnerGenre = m_Chosen[partner];
    m_PartnerMark.SetVisible(1);
    m_iPartnerAppeared = 0;
    m_PartnerMark.SetClip(0);
    m_PartnerMark.SetLoop(0);
    m_PartnerMark.Evaluate(1);
    m_PartnerMark.SetNextClip(2);
    m_PartnerMark.SetFrame(0.0f);
    const CPlayerData* p = Game_GetSeatPlayerData(partner);
    m_fPartnerDelay = p != nullptr && p->GetPlayerType() == PLAYERTYPE_CPU ? 300.0f : 5.0f;
}

void CV2GenreSelect::UpdateSprites()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_Base.Evaluate(0);
    m_Base.UpdateScaled(1.0f);
    // Outside the opening and closing clips the timer isn't advanced here, as that would move it
    // away from the frames Tick sets.
    if (m_Timer.GetClip() == 0 || m_Timer.GetClip() == 1) {
        m_Timer.Evaluate(0);
        m_Timer.UpdateScaled(1.0f);
    }
    m_fBlink += dt;
    if (m_fBlink > 100.0f) {
        m_fBlink = 0.0f;
    }
    for (CSprite& b : m_Buttons) {
        // Buttons in clip 5 take their frame from the shared m_fBlink instead of advancing on
        // their own, so they blink in step, including one that was just deselected.
        if (b.GetClip() == 5) {
            b.SetFrame(m_fBlink);
            b.Evaluate(0);
        } else {
            b.Evaluate(0);
            b.UpdateScaled(1.0f);
        }
    }
    for (CSprite* s : {&m_Info, &m_DecideButton, &m_Explanation, &m_DoublesNotice, &m_PairHolder, &m_PairMarks[0],
                       &m_PairMarks[1], &m_PartnerMark}) {
        s->Evaluate(0);
        s->UpdateScaled(1.0f);
    }
    for (int32_t p = 0; p < 4; ++p) {
        for (CSprite* s : {&m_Holders[p], &m_Panels[p], &m_Marks[p]}) {
            s->Evaluate(0);
            s->UpdateScaled(1.0f);
        }
        m_TitlePlates[p].Update();
    }
}

void CV2GenreSelect::Draw()
{
    if (m_iLayoutLoaded == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    m_Base.Draw(nullptr);
    m_Timer.Draw(nullptr);
    for (int32_t i = 0; i < GENRE4P_GENRES; ++i) {
        m_Buttons[i].Draw(nullptr);
        // The partner mark is not attached to a button, as the genre isn't known when the layout
        // is built. It is drawn with the matrix of the base element that carries the button, and
        // only while that button is visible.
        if (i == m_iPartnerGenre && m_Buttons[i].IsVisible()) {
            jbMatrix at;
            m_Base.GetAttachMatrix(&m_Base, 18 + i, &at);
            m_PartnerMark.Draw(&at);
        }
    }
    for (int32_t p = 0; p < 4; ++p) {
        m_Holders[p].Draw(nullptr);
        m_Panels[p].Draw(nullptr);
        m_Marks[p].Draw(nullptr);
    }
    // The pair holder is missing here although UpdateSprites advances it: it only gives the two
    // pair marks their places.
    for (CSprite* s : {&m_Info, &m_DecideButton, &m_Explanation, &m_DoublesNotice, &m_PairMarks[0], &m_PairMarks[1]}) {
        s->Draw(nullptr);
    }
    for (int32_t p = 0; p < 4; ++p) {
        // The plate takes the place, scale and alpha of the mark's element 1.
        const SpriteElementValues* v = m_Marks[p].IsVisible() ? m_Marks[p].GetElementValues(1) : nullptr;
        if (v != nullptr) {
            m_TitlePlates[p].SetPos(v->x, v->y, v->scaleX, v->scaleY);
            // The top byte of the colour is the alpha: 0x80 gives 128 / 255, about 0.5. The plate
            // thus fades together with its mark.
            m_TitlePlates[p].m_fPlateAlpha = float(v->colour >> 24 & 0xFFu) / 255.0f;
            m_TitlePlates[p].Draw();
        }
    }
    DrawSpecialPicture();
    DrawLayer_Select(49);
    DrawLayer_Select(61);
    // In this battle type the points of each genre are written over the visible buttons, 2 ahead
    // of the button's own priority so that the text follows the strongest button's shift as well.
    if (Game_IsBattleType3() != 0) {
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetColor(0, 0, 0, 255);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        for (int32_t i = 0; i < GENRE4P_GENRES; ++i) {
            if (!m_Buttons[i].IsVisible()) {
                continue;
            }
            const SpriteElementValues* v = m_Base.GetElementValues(18 + i);
            FontPrint_SetPriority(m_Buttons[i].GetPriority() - 2);
            FontPrint_Printf(v != nullptr ? int32_t(v->x) : 0, v != nullptr ? int32_t(v->y) : 0, "%d PT",
                             GameMgr2_GetGenrePoint(i));
        }
    }
    DrawLayer_Select(old);
}

// The special genre's picture over its button: at the button's element 34 from its place on the
// base (element 26), in the colour of that element and its alpha times the button's own.
void CV2GenreSelect::DrawSpecialPicture()
{
    CSprite& b = m_Buttons[8];
    if (m_pTexSpecial == nullptr || !b.IsVisible()) {
        return;
    }
    const SpriteElementValues* at = b.GetElementValues(34);
    const SpriteElementValues* button = b.GetElementValues(0);
    const SpriteElementValues* place = m_Base.GetElementValues(26);
    if (at == nullptr || button == nullptr || place == nullptr) {
        return;
    }
    // Two alphas of 0-255 multiplied and brought back to that range: 128 and 128 give 16384 / 255
    // = 64. The picture so fades with the button while keeping the element's colour.
    const uint32_t alpha = (at->colour >> 24) * (button->colour >> 24) / 255u;
    WzMisc::DrawTexQuad(at->x + place->x, at->y + place->y, 168.0f, 68.0f, m_pTexSpecial, b.GetPriority() - 2,
                        alpha << 24 | (at->colour & 0xFFFFFFu), 0);
}

// Takes a member number 0-3, turned into the position where that member's panel stands, or 4 and 5
// for the two pair marks. Another number gets the place of position 0.
void CV2GenreSelect::GetBallPos(int32_t m, float* x, float* y) const
{
    int32_t entry = 0;
    if (m >= 0 && m <= 3) {
        for (int32_t p = 0; p < 4; ++p) {
            if (Game_PosToMemberNo2(p) == m) {
                entry = p;
            }
        }
    } else if (m == 4 || m == 5) {
        entry = m;
    }
    *x = m_BallPos[entry][0];
    *y = m_BallPos[entry][1];
}

// ---- the functions

void GenreSelect4P_Create(PnTask* parent) { CV2GenreSelect::Create(parent); }
int32_t GenreSelect4P_Exists() { return CV2GenreSelect::Get() != nullptr ? 1 : 0; }
int32_t GenreSelect4P_IsDone() { return CV2GenreSelect::IsDone() ? 1 : 0; }
// -1 covers three cases alike: no screen, a member outside 0-3, and a member who hasn't chosen
// yet.
int32_t GenreSelect4P_GetPick(int32_t member)
{
    const CV2GenreSelect* screen = CV2GenreSelect::Get();
    return screen != nullptr && member >= 0 && member < 4 ? screen->m_Chosen[member] : -1;
}
// Without a screen both outputs are 0, so the caller gets defined values in either case.
void GenreSelect4P_GetBallPos(int32_t i, float* x, float* y)
{
    *x = *y = 0.0f;
    if (const CV2GenreSelect* screen = CV2GenreSelect::Get()) {
        screen->GetBallPos(i, x, y);
    }
}
void GenreSelect4P_Delete() { CV2GenreSelect::Delete(); }
CV2GenreSelect* GenreSelect4P_Get() { return CV2GenreSelect::Get(); }
