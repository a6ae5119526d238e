// storegenreselect.cpp -- the one-against-one genre select: its record from both players, the
// store-fight handicap, the state table, the exchange of the genre records, the VS master's choice
// for a CPU rival, the explanation dialogue, and its display (the board, the comparison reveal,
// the count-down, the favourite-genre plates, the genre windows and the drawing)
//
// [SECTION] record and handicap   [SECTION] states   [SECTION] exchange   [SECTION] display
#include "screens/flow/storegenreselect.h"

#include <cstdio>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/lamp.h"
#include "displays/ingame/guide.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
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
#include "screens/notices/storefight.h"

namespace {

// Runs a screen where two players each settle a genre, stepped by Update through a table of
// states. The constructor works out slots, levels and open genres; Update then waits for the
// resource groups, builds the sprites, and takes in records before stepping the state. Both
// results land in m_Chosen, which is indexed by slot and holds -1 until decided, and the later
// states wait on it or show it. Levels, ball counts, favourites and windows are indexed by side
// instead, 0 own and 1 rival, so the two indexes must not be mixed.
constexpr char kBank[] = "v2_store_genreselect";
constexpr char kDialogueBank[] = "genredialogue";
constexpr char kSheet[] = "Wzv2_Quiz_GenreSelect";
constexpr char kTouchGroup[] = "genre/genreselect";
constexpr char kButton[] = "button";
constexpr char kDefaultSpecialName[] = "SPECIAL";

// Eleven count-down steps of 60 frames each; ChooseStep draws a genre once these have run out.
constexpr float kAutoChoiceFrames = 660.0f;
constexpr float kGiveUpFrames = 10800.0f;
constexpr float kRevealStep = 10.0f;
// The own choice is sent again each time more than 60 frames have gathered; the pass that decides
// for a CPU rival runs each time more than 120 have.
constexpr float kResendFrames = 60.0f, kRivalPassFrames = 120.0f;
constexpr float kDialogueFrames = 360.0f;
constexpr int32_t kSkipPriority = 2000;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;

constexpr int32_t kSeRow = 2;
void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, kSeRow, column, 512.0f, 0); }

// Takes the priority before the clip, while FlowSprite_SetUp takes the clip first; swapping the
// two still compiles, as both are int32_t.
void SetUp(CSprite* s, const char* anim, int32_t priority, int32_t clip)
{
    FlowSprite_SetUp(s, kBank, kSheet, anim, clip, priority);
}

// Open: clip 0 then clip 2 (or the one given); close: clip 1, hidden at its end.
void Open(CSprite* s, int32_t then = 2) { FlowSprite_Open(s, 0, then); }
// Unlike CloseWindows' treatment of the spheres, this lets the sprite play out, so it stays on
// screen for a while after the call.
void Close(CSprite* s) { FlowSprite_Close(s, 1); }
// Clip c at frame f, evaluated, then clip 0 from frame 0 with clip `then` queued.
void ShowAt(CSprite* s, int32_t clip, float frame, int32_t then)
{
    // The clip given here serves as a selector: its frame picks the picture (a level, a genre, a
    // game number), and the opening clip then plays on top of it. The evaluation must therefore
    // come before FlowSprite_Open changes the clip.
    s->SetVisible(1);
    FlowSprite_EvaluateAt(s, clip, frame);
    FlowSprite_Open(s, 0, then);
}

// Ticks up to 6 use the first sound, 7 to 9 the second, and from 10 on there is silence.
void CountDownTick(int32_t tick)
{
    if (tick <= 6) {
        Se("se/count_down1.adx", 388);
    } else if (tick <= 9) {
        Se("se/count_down2.adx", 389);
    }
}

} // namespace

// ---- [SECTION] the explanation dialogue

enum : int32_t { GDIALOGUE_SHOWN, GDIALOGUE_CLOSING };

// Shown from its construction, before its first frame: it closes itself once more than 360 frames
// have passed (in its 361st), or at once on its button or a skip.
const ScreenPhase<CGenreDialogue> kDialoguePhases[] = {
    {GDIALOGUE_SHOWN, "shown", AtFrames(kDialogueFrames), GDIALOGUE_CLOSING, &CGenreDialogue::Shown},
    {GDIALOGUE_CLOSING, "closing", 0.0f, GDIALOGUE_CLOSING, &CGenreDialogue::Closing, &CGenreDialogue::Close},
};

// Fetches its sprite data without requesting a load, so the parent must have the dialogue's group
// loaded before creating it. The parent also kills it once m_iFinished is set; it does not remove
// itself.
CGenreDialogue::CGenreDialogue(PnTask* parent) : CPhaseTask(parent)
{
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, "genre/v2_genreselect");
    m_Sprite.Setup(DataBankMgr_GetPxc("genredialogue/PXC/Wzv3_1stInfo_GenreSelect_Souatari"),
                   DataBankMgr_GetPxa("genredialogue/PXA/1stInfo_GenrePoint"),
                   DataBankMgr_GetTex("genredialogue/TEX/Wzv3_1stInfo_GenreSelect_Souatari"), 1, 1.0f, 3000);
    m_Sprite.SetClip(0);
    m_Sprite.SetFrame(0.0f);
    // The opening clip 0 runs into clip 2, which stays until Close switches the clip.
    m_Sprite.SetNextClip(2);
}

CGenreDialogue::~CGenreDialogue() { TouchArea_Destroy(&m_Touch); }

void CGenreDialogue::Update()
{
    // Once finished, the sprite and the states stand still until the parent's Dialogue state
    // notices and kills the task.
    if (m_iFinished != 0) {
        return;
    }
    m_Sprite.Evaluate(0);
    m_Sprite.UpdateScaled(1.0f);
    RunRows(kDialoguePhases);
}

void CGenreDialogue::Shown()
{
    int32_t id = -1;
    // The id is read only after a hit, and button 4 is the one that counts; a touch on another
    // button of the group leaves the dialogue open.
    const bool button = TouchArea_HitTest(&m_Touch) && TouchArea_GetHitId(&m_Touch, kButton, &id) && id == 4;
    if (button || SkipBar_CheckSkip() != 0) {
        GoOn();
    }
}

// Runs once as the closing state is entered, whether by button, skip or time, so the sound and the
// clip change are the same for all three.
void CGenreDialogue::Close()
{
    Se("se/20_Kettei.adx", 22);
    m_Sprite.SetClip(3);
    m_Sprite.SetFrame(0.0f);
    m_Sprite.SetNextClip(1);
    // Clip 1 must not loop, because Closing waits for its end before it reports the dialogue
    // finished.
    m_Sprite.SetNextClipLoop(0);
}

void CGenreDialogue::Closing()
{
    // Clip 3 comes first, so the clip number is tested as well; the end of clip 3 alone must not
    // finish the dialogue.
    if (m_Sprite.GetClip() == 1 && m_Sprite.IsEnd()) {
        m_iFinished = 1;
    }
}

void CGenreDialogue::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    m_Sprite.Draw(nullptr);
    DrawLayer_Select(old);
}

// ---- [SECTION] record and handicap

CV2StoreGenreSelect::CV2StoreGenreSelect(PnTask* parent) : CScreenTask(parent)
{
    // Publishes the address of a member, so other code can poll the flag while the screen lives.
    // The address must be withdrawn when the object goes, which the destructor or
    // StoreGenreSelect_Delete does.
    GenreSelectState_Publish(&m_iFinished);
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_ReqLoad(kDialogueBank, 0, 0);
    // -1 matches no genre, so a history entry that SetupFromPlayers does not fill bars nothing.
    // This has to stand before that call.
    for (auto& h : m_History) {
        h[0] = h[1] = -1;
    }
    m_fAutoChoice = kAutoChoiceFrames;
    SetupFromPlayers();
    // Must follow SetupFromPlayers, which sets the slots used here and resets both choices to -1;
    // the other way round the fixed choices would be lost.
    SetupHandicap();
    // Held off until Revealed opens the choice. The destructor turns it on again too, which covers
    // a screen that skipped the choice or was removed early.
    GuideMgr_SetErrorEnable(0);
    SkipBar_Reset();
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, kTouchGroup);
}

CV2StoreGenreSelect::~CV2StoreGenreSelect()
{
    GuideMgr_SetErrorEnable(1);
    if (Game_GetGameType() == GAMETYPE_SHOP2P) {
        StoreFightMenu_HideHandicapMarks();
    }
    QuizMgr_DeleteEffect(-1);
    SkipBar_Close(0);
    TouchArea_Destroy(&m_Touch);
    DataBankMgr_ReqFree(kBank, 0);
    DataBankMgr_ReqFree(kDialogueBank, 0);
    // Gone without its creator's delete (its parent's kill), it withdraws its flag, unless a newer
    // screen has published its own.
    if (m_bPublished && (Get() == this || Get() == nullptr)) {
        GenreSelectState_Publish(nullptr);
    }
}

void CV2StoreGenreSelect::SetupFromPlayers()
{
    CPlayerData* own = Game_GetMyPlayerData();
    const CPlayerData* rival = Game_GetRivalPlayerData();
    if (own != nullptr) {
        PlayerStatus& st = own->m_ICCardData.m_PlayerStatus;
        // The flag is read before the next statement sets it; reversed, the dialogue would never
        // count as a first time. The flag is set in every game type, but only the league type
        // shows the dialogue.
        m_iFirstTime = st.IsEtcDispFlag(0) == 0 && Game_GetGameType() == GAMETYPE_LEAGUE ? 1 : 0;
        st.SetEtcDispFlag(0);
    }
    m_Chosen[0] = m_Chosen[1] = -1;
    // Without both players' data the screen still works: own side in slot 0, all genres open, and
    // all levels equal at 1, so each comparison is 2.
    if (own == nullptr || rival == nullptr) {
        m_iOwnSlot = 0;
        m_iRivalSlot = 1;
        for (int32_t g = 0; g < GENRESEL_GENRES; ++g) {
            m_Available[g] = 1;
        }
        for (int32_t g = 0; g < 8; ++g) {
            m_Levels[g][0] = m_Levels[g][1] = 1;
            m_Comparison[g] = 2;
        }
        m_iSpecialOffered = 1;
        snprintf(m_szSpecialName, sizeof m_szSpecialName, "%s", kDefaultSpecialName);
        return;
    }
    // The lower member number takes slot 0. Both machines compare the same two numbers, so they
    // agree on who owns which slot, and a slot number sent in a record means the same player on
    // either side.
    m_iOwnSlot = own->m_iMemberNo < rival->m_iMemberNo ? 0 : 1;
    m_iRivalSlot = 1 - m_iOwnSlot;
    const CPlayerData* sides[2] = {own, rival};
    for (int32_t s = 0; s < 2; ++s) {
        const int32_t f = sides[s]->m_ICCardData.m_PlayerStatus.StrongGenre;
        // Anything above 8 becomes GENRESEL_NONE, which makes Draw leave that side's plate out.
        m_Favourite[s] = f <= 8 ? f : GENRESEL_NONE;
    }
    for (int32_t g = 0; g < 8; ++g) {
        m_Levels[g][0] = int16_t(own->GetGenreLevel(g));
        m_Levels[g][1] = int16_t(rival->GetGenreLevel(g));
        // 0 means own ahead, 1 rival ahead, 2 equal: levels 5 against 3 give 0, 3 against 5 give
        // 1. The value indexes the clip and sound tables, so it must stay within 0 to 2.
        m_Comparison[g] = m_Levels[g][0] > m_Levels[g][1] ? 0 : m_Levels[g][0] < m_Levels[g][1] ? 1 : 2;
    }
    for (int32_t g = 0; g < GENRESEL_GENRES; ++g) {
        // The ball count is one less than the parameter, so a parameter of 4 shows three balls; 1
        // or less shows none, as the loops that use it then do not run.
        m_BallCounts[g][0] = Game_GetGenreAdvantageParam(g) - 1;
        m_BallCounts[g][1] = Game_GetRivalGenreAdvantageParam(g) - 1;
    }
    const int32_t n = Game_GetGameType() == GAMETYPE_SHOP2P ? GameMgr_GetVsNo() : Game_GetVsNo();
    // For n of 1 record 0 is read, for 2 records 0 and 1, and for 4 or more record 3 alone. With
    // any other n the history stays at -1 and every genre remains available.
    if (n == 1 || n == 2) {
        for (int32_t i = 0; i < n; ++i) {
            Game_GetVsRivalInfo(i, &m_History[i][0], &m_History[i][1]);
        }
    } else if (n >= 4) {
        Game_GetVsRivalInfo(3, &m_History[3][0], &m_History[3][1]);
    }
    // A genre is closed when any history entry has it as its first value, and once closed it stays
    // closed through the loop. With first values 2 and 5, genres 2 and 5 close. The special genre
    // 8 also needs m_iSpecialOffered, which is tested separately wherever a button is used.
    for (int32_t g = 0; g < GENRESEL_GENRES; ++g) {
        m_Available[g] = 1;
        for (const auto& h : m_History) {
            m_Available[g] = m_Available[g] != 0 && h[0] != g ? 1 : 0;
        }
    }
}

void CV2StoreGenreSelect::SetupHandicap()
{
    if (Game_GetGameType() != GAMETYPE_SHOP2P || Game_GetMyPlayerData() == nullptr ||
        Game_GetRivalPlayerData() == nullptr) {
        return;
    }
    const int32_t n = GameMgr_GetVsNo();
    const int32_t rivalHandicap = StoreFightMenu_GetRivalHandicap(0, n);
    const int32_t ownHandicap = StoreFightMenu_GetHandicap(0, n);
    if (rivalHandicap != 0 || ownHandicap != 0) {
        StoreFightMenu_ShowHandicapInfo(0); // the genre handicap's windows
    }
    // The results cross over: the rival's handicap value fixes the own slot, and the own value
    // fixes the rival's. GENRESEL_NONE counts as decided, since it is not negative, so the waiting
    // states pass at once, Store refuses any later record for the slot, and no window opens.
    if (rivalHandicap != 0) {
        m_Fixed[m_iOwnSlot] = 1;
        m_Chosen[m_iOwnSlot] = GENRESEL_NONE;
    }
    if (ownHandicap != 0) {
        m_Fixed[m_iRivalSlot] = 1;
        m_Chosen[m_iRivalSlot] = GENRESEL_NONE;
    }
}

// ---- [SECTION] states

void CV2StoreGenreSelect::Update()
{
    // Groups that never come in: the screen goes on without its parts.
    if (FlowScreen_WaitForBanks(kBank, kDialogueBank, &m_fLoadWait, m_iLayoutLoaded, "CV2GenreSelect")) {
        return;
    }
    // Building the layout takes a frame of its own. Sending, receiving and the CPU rival's timer
    // do not start before it is done.
    if (m_iLayoutLoaded == 0) {
        LoadLayout();
        return;
    }
    // Records are taken in before the state steps and in every state, so a rival who is quicker is
    // already stored when the rival state comes and that state need not wait.
    Exchange();
    DecideForRival();
    // The state's frames count after its step and the touches.
    RunRows(kStates, [this] {
        UpdateSprites();
        TouchStep();
    });
}

// Each state: the frames it holds, the state after, what it does each frame and as its frames end.
const ScreenPhase<CV2StoreGenreSelect> CV2StoreGenreSelect::kStates[] = {
    {SGS_STATE_OPEN, "open", kNextFrame, SGS_STATE_OPEN, &CV2StoreGenreSelect::OpenStep},
    {SGS_STATE_DIALOGUE, "dialogue", 0.0f, SGS_STATE_COMPARE, &CV2StoreGenreSelect::Dialogue},
    {SGS_STATE_COMPARE, "compare", kNextFrame, SGS_STATE_REVEAL, nullptr, nullptr, &CV2StoreGenreSelect::Compare},
    // Its genres come one by one on its own frames, then it goes on.
    {SGS_STATE_REVEAL, "reveal", 0.0f, SGS_STATE_REVEALED, &CV2StoreGenreSelect::Reveal},
    {SGS_STATE_REVEALED, "revealed", 12.0f, SGS_STATE_CHOOSE, &CV2StoreGenreSelect::Revealed},
    {SGS_STATE_CHOOSE, "choose", kGiveUpFrames, SGS_STATE_OWN_WINDOW, &CV2StoreGenreSelect::ChooseStep, nullptr,
     &CV2StoreGenreSelect::ShowOwnWindow},
    {SGS_STATE_OWN_WINDOW, "own window", kNextFrame, SGS_STATE_CLOSE_BASE, nullptr},
    {SGS_STATE_CLOSE_BASE, "close base", kNextFrame, SGS_STATE_BASE_CLOSED, nullptr, nullptr,
     &CV2StoreGenreSelect::CloseBaseStep},
    {SGS_STATE_BASE_CLOSED, "base closed", kNextFrame, SGS_STATE_RIVAL, nullptr},
    {SGS_STATE_RIVAL, "rival", kGiveUpFrames, SGS_STATE_RIVAL_WINDOW, &CV2StoreGenreSelect::Rival, nullptr,
     &CV2StoreGenreSelect::ShowRivalWindow},
    {SGS_STATE_RIVAL_WINDOW, "rival window", kNextFrame, SGS_STATE_WINDOWS, nullptr},
    {SGS_STATE_WINDOWS, "windows", 12.0f, SGS_STATE_BOARD, nullptr},
    {SGS_STATE_BOARD, "board", kNextFrame, SGS_STATE_BOARD_SHOWN, nullptr, nullptr, &CV2StoreGenreSelect::Board},
    {SGS_STATE_BOARD_SHOWN, "board shown", 60.0f, SGS_STATE_CLOSE, nullptr},
    {SGS_STATE_CLOSE, "close", kNextFrame, SGS_STATE_END, nullptr, nullptr, &CV2StoreGenreSelect::CloseStep},
    {SGS_STATE_END, "end", kNextFrame, SGS_STATE_END, &CV2StoreGenreSelect::End},
};

// The first time the dialogue comes first.
void CV2StoreGenreSelect::OpenStep()
{
    if (RowOver()) {
        // Opened on both paths, so the board is already up behind the dialogue.
        OpenBase();
        if (m_iFirstTime != 0) {
            Se("se/Kikon.adx", 294);
            m_pDialogue = new CGenreDialogue(this);
            SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
            // The table row leads back to the open state itself, so the step has to name the next
            // state on each path.
            ChangePhase(kStates, SGS_STATE_DIALOGUE);
        } else {
            ChangePhase(kStates, SGS_STATE_COMPARE);
        }
    }
}

void CV2StoreGenreSelect::Dialogue()
{
    // A missing dialogue counts as a finished one. The pointer is cleared with the kill, so it
    // cannot be used again.
    if (m_pDialogue == nullptr || m_pDialogue->m_iFinished != 0) {
        if (m_pDialogue != nullptr) {
            m_pDialogue->Kill();
            m_pDialogue = nullptr;
        }
        GoOn();
    }
}

// The dialogue is gone by now (its state kills it before it goes on).
void CV2StoreGenreSelect::Compare()
{
    // The bar now serves the reveal; Reveal closes it at the end, or TouchStep when the reveal is
    // skipped.
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    PrepareComparison();
}

void CV2StoreGenreSelect::Reveal()
{
    if (m_iRevealed < 8) {
        // Genre 0 comes once the frame count is above 0, genre 1 above 10, and genre 7 above 70.
        // At most one is revealed per call, so a long frame delays the rest rather than sounding
        // them together.
        if (m_Phase.Frames() > kRevealStep * float(m_iRevealed)) {
            RevealGenre(m_iRevealed, 1);
            ++m_iRevealed;
        }
    } else {
        GoOn();
        SkipBar_Close(0);
    }
}

// A fixed own genre skips the choice; the reveal's flashes and spheres start again.
void CV2StoreGenreSelect::Revealed()
{
    if (!RowOver()) {
        return;
    }
    // This jump passes over the choice altogether: the buttons are not enabled, and neither the
    // count-down nor the voice starts.
    if (m_Fixed[m_iOwnSlot] != 0) {
        ChangePhase(kStates, SGS_STATE_OWN_WINDOW);
    } else {
        GuideMgr_SetErrorEnable(1);
        GuideMgr_FadeIn(5);
        SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/mirk_000000060.adx", 3, 1322, 512.0f, 0);
        EnableButtons();
        GoOn();
    }
    for (int32_t g = 0; g < 8; ++g) {
        for (CSprite& f : m_Flashes[g]) {
            f.SetFrame(0.0f);
        }
    }
    for (auto& row : m_SmallSpheres) {
        for (CSprite& s : row) {
            s.SetFrame(0.0f);
        }
    }
}

// The own choice by touch, or drawn once its time is out (an unavailable draw is drawn again next
// frame); the count-down's ticks; given up after its limit.
void CV2StoreGenreSelect::ChooseStep()
{
    // The time runs only in the choose state, so the dialogue and the reveal take nothing from it.
    m_fAutoChoice -= FrameTimer_GetFrameDelta();
    // The test for an empty slot keeps a choice made by touch, or one already stored from a
    // record, from being drawn over.
    if (m_fAutoChoice <= 0.0f && m_Chosen[m_iOwnSlot] < 0) {
        m_fAutoChoice = 0.0f;
        // The draw asks for one of eight, the ordinary genres 0 to 7; the special genre is left to
        // touch.
        const int32_t g = int32_t(jbRandomInt(8));
        if (m_Available[g] != 0) {
            Choose(g);
        }
    }
    // Paced by the count-down sprite's own frame rather than a timer, so sound and picture stay
    // together: tick 3 sounds once the sprite is past frame 180.
    if (m_Chosen[m_iOwnSlot] < 0 && m_CountDown.GetFrame() > 60.0f * float(m_iCountTick)) {
        CountDownTick(m_iCountTick);
        ++m_iCountTick;
    }
    // Touches are handled after this step, so a genre touched in one frame moves the state on in
    // the next, while a drawn one does so at once.
    if (m_Chosen[m_iOwnSlot] >= 0) {
        GoOn(); // the own window shows as the state is left, also once its time is up
    }
}

void CV2StoreGenreSelect::CloseBaseStep()
{
    GuideMgr_FadeOut();
    CloseBase();
}

void CV2StoreGenreSelect::Rival()
{
    // Waits for a received record or for DecideForRival; a slot fixed by the handicap passes at
    // the first look.
    if (m_Chosen[m_iRivalSlot] >= 0) {
        GoOn(); // the rival's window shows as the state is left, also once its time is up
    }
}

void CV2StoreGenreSelect::Board()
{
    GameMgr_ShowGenreBoard();
    if (Game_GetGameType() == GAMETYPE_SHOP2P) {
        StoreFightMenu_HideHandicapMarks();
    }
}

void CV2StoreGenreSelect::CloseStep() { CloseWindows(); }

void CV2StoreGenreSelect::End()
{
    if (RowOver()) {
        m_iFinished = 1;
    }
}

// Runs after the state's step and the sprites' update, and deals with two states: a skip during
// the reveal and a button during the choice.
void CV2StoreGenreSelect::TouchStep()
{
    if (m_Phase.Phase() == SGS_STATE_REVEAL && SkipBar_CheckSkip() != 0) {
        for (int32_t g = 0; g < 8; ++g) {
            // The skip reveals all eight without sound, including those already shown. Setting the
            // count to 8 keeps it in step with what is on screen.
            RevealGenre(g, 0);
        }
        m_iRevealed = 8;
        ChangePhase(kStates, SGS_STATE_REVEALED);
        SkipBar_Close(0);
        return;
    }
    if (m_Phase.Phase() != SGS_STATE_CHOOSE || m_Chosen[m_iOwnSlot] >= 0) {
        return;
    }
    int32_t id = -1;
    // The id is checked against the range before it indexes m_Available. Button ids are the genre
    // numbers themselves, with 8 the special one.
    if (TouchArea_HitTest(&m_Touch) && TouchArea_GetHitId(&m_Touch, kButton, &id) && id >= 0 && id < GENRESEL_GENRES &&
        m_Available[id] != 0 && (id != 8 || m_iSpecialOffered != 0)) {
        Choose(id);
    }
}

// Callers must have checked that g is available and that the own slot is still empty, since this
// writes m_Chosen directly and not through Store. Nothing is sent here; Exchange sends the choice
// when its timer next runs out.
void CV2StoreGenreSelect::Choose(int32_t g)
{
    Se("se/20_Kettei.adx", 22);
    CConfigMgr::SetCountQuizKind(GameMgr_GetQuizKind());
    CConfigMgr::CountGenre(g);
    Lamp_SetPattern(9);
    m_Chosen[m_iOwnSlot] = g;
    m_CountDown.SetVisible(0);
    GenreSelect_PlayVoice(g);
    CSprite& b = m_Buttons[g];
    b.SetFrame(0.0f);
    // The chosen button plays clip 5 once and rests in clip 2, while the others are set straight
    // to their resting clips.
    b.SetClip(5);
    b.SetNextClip(2);
    b.SetLoop(0);
    for (int32_t i = 0; i < 8; ++i) {
        if (i != g) {
            m_Buttons[i].SetFrame(0.0f);
            m_Buttons[i].SetClip(m_Available[i] != 0 ? 2 : 3);
            m_Buttons[i].SetLoop(1);
        }
    }
    // Button 8 is handled apart because its closed look is clip 4, where the others use 3, and
    // because it must also be on offer.
    if (g != 8) {
        m_Buttons[8].SetFrame(0.0f);
        m_Buttons[8].SetClip(m_iSpecialOffered != 0 && m_Available[8] != 0 ? 2 : 4);
        m_Buttons[8].SetLoop(1);
    }
}

// ---- [SECTION] exchange

int32_t CV2StoreGenreSelect::Store(int32_t slot, int32_t genre)
{
    // Both numbers come from a record and one of them indexes an array, so the range is checked
    // first. GENRESEL_NONE is let through because a side fixed by the handicap sends it as its
    // choice.
    if (slot < 0 || slot > 1 || genre < 0 || genre > GENRESEL_NONE) {
        DebugLog("[CV2GenreSelect] a genre record out of range dropped: slot %d genre %d", slot, genre);
        return 0;
    }
    // Records are sent again and again, so duplicates are normal and have to be harmless. This
    // also keeps a later, different value from changing a genre whose window is already open.
    if (m_Chosen[slot] != -1) {
        return 0; // the first value wins
    }
    m_Chosen[slot] = genre;
    return 1;
}

void CV2StoreGenreSelect::Send(int32_t slot, int32_t genre)
{
    GenreRecord_Send(slot, genre);
    DebugLog("[CV2GenreSelect]PartySession_SendTMSequence %d,%d", slot, genre);
}

// Sends the own choice over and over without waiting for an answer, so a lost record is made good
// about 60 frames later. At most one record is taken in per call.
void CV2StoreGenreSelect::Exchange()
{
    m_fResendTimer += FrameTimer_GetFrameDelta();
    if (m_fResendTimer > kResendFrames) {
        m_fResendTimer = 0.0f;
        if (m_Chosen[m_iOwnSlot] != -1) {
            Send(m_iOwnSlot, m_Chosen[m_iOwnSlot]);
        }
    }
    int32_t slot = -1, genre = -1;
    if (GenreRecord_Receive(&slot, &genre)) {
        DebugLog("[CV2GenreSelect]Receive CSequenceCommData %d,%d", slot, genre);
        Store(slot, genre);
    }
}

// On the VS master this chooses for a CPU rival once and then repeats that choice on each pass.
// The first pass can fall within the reveal, but the result is not shown before the rival state
// ends.
void CV2StoreGenreSelect::DecideForRival()
{
    m_fCpuTimer += FrameTimer_GetFrameDelta();
    if (m_fCpuTimer <= kRivalPassFrames) {
        return;
    }
    m_fCpuTimer = 0.0f;
    DebugLog("[CV2GenreSelect]GetPartyMaster %d", Game_IsPartyMaster());
    DebugLog("[CV2GenreSelect]GetVSMaster %d", Game_IsVsMaster());
    if (Game_IsVsMaster() == 0) {
        return;
    }
    const CPlayerData* rival = Game_GetRivalPlayerData();
    if (rival == nullptr) {
        // Without rival data the draw is sent but not stored here, and each pass draws anew; a
        // receiver keeps the first one through Store.
        Send(m_iRivalSlot, int32_t(jbRandomInt(8)));
        return;
    }
    // A rival who is not a CPU is left alone; that choice arrives as a record through Exchange.
    if (rival->GetPlayerType() != PLAYERTYPE_CPU) {
        return;
    }
    if (m_Chosen[m_iRivalSlot] != -1) {
        Send(m_iRivalSlot, m_Chosen[m_iRivalSlot]);
        return;
    }
    int32_t candidates[GENRESEL_GENRES];
    int32_t count = 0;
    const int32_t n = GameMgr_GetVsNo();
    for (int32_t g = 0; g < GENRESEL_GENRES; ++g) {
        // Starting with the special genre marked as used when it is not on offer also saves the
        // history loop for it.
        bool used = g == 8 && m_iSpecialOffered == 0;
        for (int32_t i = 0; i < n && i < 4 && !used; ++i) {
            int32_t a = -1, b = -1;
            Game_GetVsRivalInfo(i, &a, &b);
            // The second value of a history entry is compared here, the rival's, where the own
            // side's availability goes by the first.
            used = b == g;
        }
        if (!used) {
            candidates[count++] = g;
        }
    }
    // At most four genres can be used up, plus the special one, so at least four candidates remain
    // of nine. The 0 on the next line keeps an empty list from being read.
    const int32_t k = int32_t(jbRandomInt(uint32_t(count)));
    m_Chosen[m_iRivalSlot] = count > 0 ? candidates[k] : 0;
    Send(m_iRivalSlot, m_Chosen[m_iRivalSlot]);
}

// ---- [SECTION] display

template <typename F>
void CV2StoreGenreSelect::ForEachPart(F f)
{
    for (CSprite* s : {&m_MainBase, &m_QuizType, &m_GameNumber, &m_TopText, &m_LegendText, &m_LegendHolder,
                       &m_CountDown, &m_WindowHolder, &m_OwnWindow, &m_RivalWindow, &m_GreyWindow, &m_PlateHolder}) {
        f(*s);
    }
    for (int32_t g = 0; g < GENRESEL_GENRES; ++g) {
        f(m_Buttons[g]);
        f(m_Covers[g]);
        for (CSprite& s : m_SmallSpheres[g]) {
            f(s);
        }
    }
    for (int32_t g = 0; g < 8; ++g) {
        for (int32_t s = 0; s < 2; ++s) {
            f(m_Flashes[g][s]);
            f(m_Badges[g][s]);
        }
        f(m_Superiority[g]);
        f(m_Signs[g]);
    }
    for (auto& row : m_LegendSpheres) {
        for (CSprite& s : row) {
            f(s);
        }
    }
    for (int32_t s = 0; s < 2; ++s) {
        f(m_WindowTitles[s]);
        f(m_Plates[s]);
        for (CSprite& w : m_WindowSpheres[s]) {
            f(w);
        }
    }
}

void CV2StoreGenreSelect::LoadLayout()
{
    // Needs m_Comparison and m_Favourite from the constructor, since some sprites get their
    // starting clip from them.
    SetUp(&m_MainBase, "Quiz_GenreSelect_MainBase", 5000, 2);
    SetUp(&m_QuizType, "Quiz_GenreSelect_QuizType", 4998, 2);
    SetUp(&m_GameNumber, "Quiz_GenreSelect_GameNumber", 4998, 2);
    SetUp(&m_TopText, "Quiz_GenreSelect_TopText", 4998, 2);
    for (int32_t g = 0; g < GENRESEL_GENRES; ++g) {
        char name[48];
        // The animation names count from 01, so genre 0 uses Button_01 and the special genre 8
        // uses Button_09.
        snprintf(name, sizeof name, "Quiz_GenreSelect_Button_%02d", g + 1);
        SetUp(&m_Buttons[g], name, 4998, 4);
        for (int32_t j = 0; j < GENRESEL_SPHERES; ++j) {
            SetUp(&m_SmallSpheres[g][j], "Quiz_GenreSelect_GenreSphere_Small", 4996 - 2 * j, 2);
            // The spheres take the button's elements from 14 on, and the badges start at 19, so no
            // more than five spheres fit without sharing an element.
            m_SmallSpheres[g][j].AttachTo(&m_Buttons[g], 14 + j);
        }
        SetUp(&m_Covers[g], "Quiz_GenreSelect_ButtonCover", 4986, 2);
        // On the first eight buttons element 36 carries the sign, so the cover goes to 37. Button
        // 8 has no sign; its cover sits at 36, and Draw uses 37 to place the special name.
        m_Covers[g].AttachTo(&m_Buttons[g], g == 8 ? 36 : 37);
    }
    // Indexed by comparison: ahead, behind, equal. RevealGenre has the same two tables, and the
    // two places must be changed together.
    const int32_t superiorityClip[3] = {2, 4, 3}, signClip[3] = {2, 3, 4};
    for (int32_t g = 0; g < 8; ++g) {
        for (int32_t s = 0; s < 2; ++s) {
            SetUp(&m_Flashes[g][s], "Quiz_GenreSelect_Flash", 4996, 2);
            m_Flashes[g][s].AttachTo(&m_Buttons[g], 22 + s);
            SetUp(&m_Badges[g][s], "Wzv2_Store_GenreSelect_Title", 4994, 0);
            m_Badges[g][s].AttachTo(&m_Buttons[g], 19 + s);
        }
        SetUp(&m_Superiority[g], "Quiz_GenreSelect_YuuRetu", 4992, superiorityClip[m_Comparison[g]]);
        m_Superiority[g].AttachTo(&m_Buttons[g], 21);
        SetUp(&m_Signs[g], "Quiz_GenreSelect_Futougou", 4994, signClip[m_Comparison[g]]);
        m_Signs[g].AttachTo(&m_Buttons[g], 36);
    }
    SetUp(&m_LegendText, "Quiz_GenreSelect_Setumei", 4994, 2);
    SetUp(&m_LegendHolder, "Quiz_GenreSelect_GenreSphereSetumei_Pos", 4990, 0);
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t n = 0; n < GENRESEL_SPHERES; ++n) {
            SetUp(&m_LegendSpheres[r][n], "Quiz_GenreSelect_GenreSphere_Small", 4996 - 2 * n, 2);
            // Each row has five elements: row 2, ball 3 uses element 13.
            m_LegendSpheres[r][n].AttachTo(&m_LegendHolder, 5 * r + n);
        }
    }
    SetUp(&m_CountDown, "Quiz_GenreSelect_CountDown", 4990, 0);
    SetUp(&m_WindowHolder, "Quiz_GenreSelect_WindowCast_Pos", 4990, 0);
    SetUp(&m_OwnWindow, "Quiz_GenreSelect_WindowBaseLeft", 5992, 2);
    SetUp(&m_RivalWindow, "Quiz_GenreSelect_WindowBaseRight", 5992, 2);
    SetUp(&m_GreyWindow, "Quiz_GenreSelect_WindowBaseGray", 5992, 2);
    for (int32_t s = 0; s < 2; ++s) {
        SetUp(&m_WindowTitles[s], "Quiz_GenreSelect_WindowTitle", 5990, 2);
        m_WindowTitles[s].AttachTo(&m_WindowHolder, s);
        for (int32_t j = 0; j < GENRESEL_SPHERES; ++j) {
            SetUp(&m_WindowSpheres[s][j], "Quiz_GenreSelect_GenreSphere", 5990, s == 0 ? 6 : 15);
        }
    }
    SetUp(&m_PlateHolder, "Quiz_GenerSelect_Plate_Pos", 6000, 0);
    for (int32_t s = 0; s < 2; ++s) {
        SetUp(&m_Plates[s], "Quiz_GenreSelect_TokuiGenrePlate", 6000, 2);
        m_Plates[s].AttachTo(&m_PlateHolder, s);
        const int32_t f = m_Favourite[s];
        // The favourite's clip is evaluated once to pick the plate's picture before clip 2 is set.
        // Genre 4 uses clip 7; genre 8 falls outside that run and uses clip 0.
        if (f >= 0 && f <= 7) {
            m_Plates[s].SetClip(3 + f);
            m_Plates[s].Evaluate(1);
        } else if (f == 8) {
            m_Plates[s].SetClip(0);
            m_Plates[s].Evaluate(1);
        }
        m_Plates[s].SetClip(2);
    }
    // The holder must be evaluated before its elements are read. The positions are taken once and
    // kept for StoreGenreSelect_GetBallPos; an element that is not found gives 0, 0.
    m_WindowHolder.Evaluate(1);
    for (int32_t n = 0; n < GENRESEL_SPHERES; ++n) {
        for (int32_t side = 0; side < 2; ++side) {
            // Own balls use elements 2 onwards and the rival's 7 onwards, the same numbers to
            // which the two window functions attach their spheres.
            const SpriteElementValues* v = m_WindowHolder.GetElementValues((side == 0 ? 2 : 7) + n);
            m_BallPos[side][n][0] = v != nullptr ? v->x : 0.0f;
            m_BallPos[side][n][1] = v != nullptr ? v->y : 0.0f;
            m_BallPos[side][n][2] = 0.0f;
        }
    }
    // Set last, because Update and Draw both take it to mean that every sprite has been set up.
    m_iLayoutLoaded = 1;
}

void CV2StoreGenreSelect::OpenBase()
{
    Open(&m_MainBase);
    const bool shop = Game_GetGameType() == GAMETYPE_SHOP2P;
    const int32_t vs = shop ? GameMgr_GetVsNo() : Game_GetVsNo();
    const int32_t kind = Game_GetVsQuizKind(vs);
    // The clip depends on game type and game number: number 1 gives clip 7 in the shop type and 4
    // in the others.
    ShowAt(&m_GameNumber, shop ? 6 + vs : 3 + vs, 0.0f, 2);
    // Kinds from 10 up share one clip: kind 4 gives clip 7, kind 10 or 15 gives 13.
    ShowAt(&m_QuizType, 3 + (kind < 10 ? kind : 10), 0.0f, 2);
    for (CSprite& b : m_Buttons) {
        // All buttons start in clip 3, the look of a closed genre, until EnableButtons sorts out
        // which can be used.
        ShowAt(&b, 3, 0.0f, 3);
    }
    Open(&m_TopText);
    Open(&m_Plates[0]);
    Open(&m_Plates[1]);
    for (CSprite& c : m_Covers) {
        // Every cover is opened, though Draw shows only those of genres that cannot be chosen.
        Open(&c);
    }
}

void CV2StoreGenreSelect::PrepareComparison()
{
    for (int32_t g = 0; g < 8; ++g) {
        for (int32_t s = 0; s < 2; ++s) {
            // The level is used as the frame number of clip 3, so level 5 shows frame 5.
            ShowAt(&m_Badges[g][s], 3, float(m_Levels[g][s]), 2);
        }
    }
    Open(&m_LegendText);
    for (int32_t r = 0; r < 3; ++r) {
        // The rows run in the opposite order to the entries: row 0 shows entry 2 and row 2 shows
        // entry 0.
        const int32_t balls = Game_GetGenreAdvantageEntry(2 - r); // standing 0 ahead, 1 equal, 2 behind
        for (int32_t n = 0; n < GENRESEL_SPHERES && n < balls; ++n) {
            ShowAt(&m_LegendSpheres[r][n], 5, float(n), 2);
        }
    }
}

// With sound 0 the genre appears silently, which lets the skip reveal all eight in one frame.
void CV2StoreGenreSelect::RevealGenre(int32_t g, int32_t sound)
{
    static const char* const kSounds[3] = {"se/Genre_Good.adx", "se/Genre_Bad.adx", "se/Genre_Equal.adx"};
    static const int32_t kColumns[3] = {265, 263, 264};
    const int32_t c = m_Comparison[g];
    if (sound != 0) {
        Se(kSounds[c], kColumns[c]);
    }
    const int32_t superiorityClip[3] = {2, 4, 3}, signClip[3] = {2, 3, 4};
    Open(&m_Flashes[g][0]);
    Open(&m_Flashes[g][1]);
    Open(&m_Superiority[g], superiorityClip[c]);
    Open(&m_Signs[g], signClip[c]);
    for (int32_t j = 0; j < GENRESEL_SPHERES && j < m_BallCounts[g][0]; ++j) {
        // Frame g of clip 4 gives the sphere its genre's look. The number of balls is the own
        // side's count, cut off at GENRESEL_SPHERES.
        ShowAt(&m_SmallSpheres[g][j], 4, float(g), 2);
    }
}

void CV2StoreGenreSelect::EnableButtons()
{
    for (int32_t i = 0; i < GENRESEL_GENRES; ++i) {
        CSprite& b = m_Buttons[i];
        b.SetFrame(0.0f);
        // OpenBase queued clip 3 behind the opening; left in place, the queue could put a usable
        // button back into its closed look.
        b.ClearNextClip();
        b.SetLoop(1);
        const bool usable = m_Available[i] != 0 && (i != 8 || m_iSpecialOffered != 0);
        b.SetClip(usable ? 2 : (i == 8 ? 4 : 3));
    }
    // Restarted from frame 0 because ChooseStep reads this sprite's frame to time the ticks.
    m_CountDown.SetFrame(0.0f);
    m_CountDown.SetVisible(1);
    m_CountDown.ClearNextClip();
    m_CountDown.SetClip(0);
    m_CountDown.SetAutoHide(0);
}

void CV2StoreGenreSelect::ShowOwnWindow()
{
    const int32_t a = m_Chosen[m_iOwnSlot];
    if (a == GENRESEL_NONE || a < 0) {
        return; // a fixed side, or no choice by the give-up: no window
    }
    Open(&m_OwnWindow);
    // The title's clips start at 2 in genre order, so genre 8 uses clip 10.
    ShowAt(&m_WindowTitles[0], a + 2, 0.0f, a + 2);
    const int32_t k = m_BallCounts[a][0];
    for (int32_t j = 0; j < k && j < GENRESEL_SPHERES; ++j) {
        m_WindowSpheres[0][j].AttachTo(&m_WindowHolder, 2 + j);
        // Own spheres use clips 6 to 14, one for each genre, and the rival's 15 to 23: genre 3 is
        // clip 9 here and clip 18 on the other side.
        ShowAt(&m_WindowSpheres[0][j], 6 + a, 0.0f, 2);
    }
}

void CV2StoreGenreSelect::ShowRivalWindow()
{
    // Comes before the test below, so it also happens when the rival has no genre to show.
    Close(&m_GreyWindow);
    const int32_t a = m_Chosen[m_iRivalSlot];
    if (a == GENRESEL_NONE || a < 0) {
        return;
    }
    Open(&m_RivalWindow);
    ShowAt(&m_WindowTitles[1], a + 2, 0.0f, a + 2);
    const int32_t k = m_BallCounts[a][1];
    for (int32_t j = 0; j < k && j < GENRESEL_SPHERES; ++j) {
        m_WindowSpheres[1][j].AttachTo(&m_WindowHolder, 7 + j);
        ShowAt(&m_WindowSpheres[1][j], 15 + a, 0.0f, 2);
    }
}

// Leaves the genre windows out on purpose: the own one is already open by now, and both must stay
// until CloseWindows. The holders are left out as well, since the windows' parts still hang on one
// of them.
void CV2StoreGenreSelect::CloseBase()
{
    for (CSprite* s : {&m_MainBase, &m_GameNumber, &m_QuizType, &m_TopText, &m_LegendText, &m_CountDown, &m_Plates[0],
                       &m_Plates[1]}) {
        Close(s);
    }
    for (int32_t g = 0; g < GENRESEL_GENRES; ++g) {
        Close(&m_Buttons[g]);
        Close(&m_Covers[g]);
        for (CSprite& s : m_SmallSpheres[g]) {
            Close(&s);
        }
    }
    for (int32_t g = 0; g < 8; ++g) {
        for (int32_t s = 0; s < 2; ++s) {
            Close(&m_Flashes[g][s]);
            Close(&m_Badges[g][s]);
        }
        Close(&m_Superiority[g]);
        Close(&m_Signs[g]);
    }
    for (auto& row : m_LegendSpheres) {
        for (CSprite& s : row) {
            Close(&s);
        }
    }
}

void CV2StoreGenreSelect::CloseWindows()
{
    for (CSprite* s : {&m_OwnWindow, &m_WindowTitles[0], &m_RivalWindow, &m_WindowTitles[1]}) {
        Close(s);
    }
    for (auto& side : m_WindowSpheres) {
        for (CSprite& s : side) {
            // The spheres vanish at once, while the windows and titles play their closing clip.
            s.SetVisible(0);
        }
    }
}

// Hides windows and titles without a closing clip and leaves the spheres as they are. It is
// reached from outside through StoreGenreSelect_HideWindows.
void CV2StoreGenreSelect::HideWindows()
{
    for (CSprite* s : {&m_OwnWindow, &m_WindowTitles[0], &m_RivalWindow, &m_WindowTitles[1]}) {
        s->SetVisible(0);
    }
}

void CV2StoreGenreSelect::UpdateSprites()
{
    ForEachPart([](CSprite& s) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    });
}

void CV2StoreGenreSelect::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    if (m_iLayoutLoaded == 0) {
        // The earlier layer is put back on this early way out too; otherwise whatever draws next
        // would land on layer 61.
        DrawLayer_Select(old);
        return;
    }
    for (CSprite* s : {&m_MainBase, &m_QuizType, &m_GameNumber, &m_TopText}) {
        s->Draw(nullptr);
    }
    for (int32_t i = 0; i < GENRESEL_GENRES; ++i) {
        m_Buttons[i].Draw(nullptr);
        for (CSprite& s : m_SmallSpheres[i]) {
            s.Draw(nullptr);
        }
        if (m_Available[i] == 0 || (i == 8 && m_iSpecialOffered == 0)) {
            m_Covers[i].Draw(nullptr);
        }
    }
    for (int32_t g = 0; g < 8; ++g) {
        for (int32_t s = 0; s < 2; ++s) {
            // The reveal opens both flashes, but only the one on the side that is ahead is drawn:
            // 0 for own, 1 for the rival. An equal comparison of 2 matches neither.
            if (m_Comparison[g] == s) {
                m_Flashes[g][s].Draw(nullptr);
            }
            m_Badges[g][s].Draw(nullptr);
        }
        m_Superiority[g].Draw(nullptr);
        m_Signs[g].Draw(nullptr);
    }
    m_LegendText.Draw(nullptr);
    for (auto& row : m_LegendSpheres) {
        for (CSprite& s : row) {
            s.Draw(nullptr);
        }
    }
    m_CountDown.Draw(nullptr);
    for (int32_t s = 0; s < 2; ++s) {
        if (m_Favourite[s] != GENRESEL_NONE) {
            jbMatrix m;
            jbIdentityMatrix(&m);
            // Moves the plates by -80 in y from where their holder puts them.
            const jbVector up = {0.0f, -80.0f, 0.0f};
            jbSetMatrixTranslation(&m, &up);
            m_Plates[s].Draw(&m);
        }
    }
    for (CSprite* s : {&m_OwnWindow, &m_WindowTitles[0], &m_RivalWindow, &m_GreyWindow, &m_WindowTitles[1]}) {
        s->Draw(nullptr);
    }
    for (int32_t j = 0; j < GENRESEL_SPHERES; ++j) {
        m_WindowSpheres[0][j].Draw(nullptr);
        m_WindowSpheres[1][j].Draw(nullptr);
    }
    FontPrint_Reset();
    FontPrint_SetPriority(4990);
    FontPrint_SetHAlign(0);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(26, 26);
    FontPrint_SetMaxColumns(38);
    if (m_iSpecialOffered != 0 && m_Buttons[8].IsVisible()) {
        FontPrint_SetFont(1);
        // Ten below the button's 4998 gives 4988, which lies between the button and its cover at
        // 4986.
        FontPrint_SetPriority(m_Buttons[8].GetPriority() - 10);
        FontPrint_SetColor(0, 0, 0, 255);
        const SpriteElementValues* v = m_Buttons[8].GetElementValues(37);
        // The name is passed as an argument and not as the format, so a percent sign in it prints
        // as it is.
        FontPrint_Printf(v != nullptr ? int32_t(v->x) : 0, v != nullptr ? int32_t(v->y) : 0, "%s", m_szSpecialName);
    }
    DrawLayer_Select(old);
}

// ---- the functions

void StoreGenreSelect_Create(PnTask* parent) { CV2StoreGenreSelect::Create(parent); }

void StoreGenreSelect_Delete()
{
    if (CV2StoreGenreSelect* screen = StoreGenreSelect_Get()) {
        // Cleared before the delete so that the destructor does not withdraw the flag as well; the
        // last line here does it once.
        screen->m_bPublished = false;
        CV2StoreGenreSelect::Delete();
        GenreSelectState_Publish(nullptr);
    }
}

// Gives -1 for an undecided slot, a slot out of range, or no screen. A fixed side gives
// GENRESEL_NONE, so callers must test for that before using the result as a genre index.
int32_t StoreGenreSelect_GetGenre(int32_t slot)
{
    const CV2StoreGenreSelect* screen = StoreGenreSelect_Get();
    return screen != nullptr && (slot == 0 || slot == 1) ? screen->m_Chosen[slot] : -1;
}

// Writes three floats, or nothing at all when an argument is out of range or no screen exists, so
// the caller should fill the vector beforehand. The side is 0 own, 1 rival, not the slot that
// StoreGenreSelect_GetGenre takes.
void StoreGenreSelect_GetBallPos(float* vector, int32_t side, int32_t n)
{
    const CV2StoreGenreSelect* screen = StoreGenreSelect_Get();
    if (screen == nullptr || vector == nullptr || side < 0 || side > 1 || n < 0 || n >= GENRESEL_SPHERES) {
        return;
    }
    vector[0] = screen->m_BallPos[side][n][0];
    vector[1] = screen->m_BallPos[side][n][1];
    vector[2] = 0.0f;
}

void StoreGenreSelect_HideWindows()
{
    if (CV2StoreGenreSelect* screen = StoreGenreSelect_Get()) {
        screen->HideWindows();
    }
}

CV2StoreGenreSelect* StoreGenreSelect_Get() { return CV2StoreGenreSelect::Get(); }
