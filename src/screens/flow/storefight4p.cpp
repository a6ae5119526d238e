// storefight4p.cpp -- the in-store four-player wait: its layout, the state table from the intro to
// the departure, the count-down of the time limit with its ticks, the start button and its message
// boxes, the plates of the joined players kept by identity, the confirmation window and the drawing
#include "screens/flow/storefight4p.h"

#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/plates/nameplate.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowsprites.h"
#include "screens/notices/localevent.h"
#include "screens/notices/storefight.h"

namespace {

// Runs the four-player waiting screen as a task: once its bank and the battle menu are ready,
// Update builds the sprites, then steps the state table each frame, followed by the clock, the
// ticks, the plates and the message box. The caller feeds in joined players through SetMatchedNum
// and ends the wait with Close or CloseWithDialog, then polls the done flag. The state,
// m_iCountDown, m_iButtonLive and m_iDialogResult tie the parts together: the button opens a box,
// StepDialog records its answer, and StartAnswer acts on it a frame later. The free functions at
// the end forward to the single live instance and do nothing, or answer zero or null, without one.
constexpr char kBank[] = "storefight";
constexpr char kSheet[] = "Wzv2_StoreFighting";
constexpr char kTouchGroup[] = "storefight/store4p";
constexpr char kButton[] = "btn";
constexpr int32_t kLayer = 61;
constexpr int32_t kDialogValue = 3000;
// The first asks whether to start, the second follows its first button, and the third opens with
// the departure.
constexpr int32_t kStartDialog = 84, kStartingDialog = 82, kDepartDialog = 13;
constexpr int32_t kPlateKind = 8;
// A lower priority draws in front, so the own plate at 4970 lies over the board at 4998.
constexpr int32_t kOwnPlatePriority = 4970, kPlatePriority = 7000;
// Element numbers inside the sprites: the own plate's place and the attach point on m_Base, the
// plate's place on each m_PlatePos part, and the text's place on m_Confirm.
constexpr int32_t kBoardPlateElement = 39, kAttachElement = 40, kPosPlateElement = 1, kConfirmElement = 11;

void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

// Chooses between the two forms of the screen: the in-store type has the start button and its own
// time limit, the others show the support and matching parts instead.
bool IsShop4P() { return Game_GetGameType() == GAMETYPE_SHOP4P; }

void GeneralBar(int32_t command, int32_t value)
{
    const GeneralBarParam p{value};
    App_Links().GeneralBar_SendCommand(1, command, &p);
}

void StopAvatars()
{
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
}

// Clip c once from frame 0 (hidden at its end when asked).
void PlayOnce(CSprite* s, int32_t clip, int32_t hide)
{
    // A clip queued earlier would otherwise follow this one. Callers that want a follower must
    // therefore call SetNextClip after PlayOnce, as Intro does for the time display.
    s->ClearNextClip();
    s->SetLoop(0);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetAutoHide(hide);
}

// A clip-0 entrance that is still playing jumps to its last frame.
void EndEntrance(CSprite* s)
{
    // Any other clip is left alone, so calling this on every change of the player count is
    // harmless once the entrance is over.
    if (s->GetClip() == 0) {
        s->SetFrame(float(s->GetClipLength()));
        s->Evaluate(1);
    }
}

// Draws the plate at the element when the element is evaluated and not hidden.
void DrawPlateAt(CNamePlateV2* plate, const CSprite& part, int32_t element)
{
    const SpriteElementState* st = part.GetElementState(element);
    const SpriteElementValues* v = part.GetElementValues(element);
    if (plate == nullptr || st == nullptr || v == nullptr || st->present == 0 || v->hide != 0) {
        return;
    }
    plate->Draw(jbVector{v->x, v->y, 0.0f});
}

} // namespace

CStoreFight4P::CStoreFight4P(PnTask* parent) : CScreenTask(parent)
{
    DataBankMgr_ReqLoad(kBank, 0, 0);
    for (StoreFight4PSlot& s : m_Slots) {
        // A seat of -1 marks the slot as unassigned until the first RefreshPlates.
        s = {{0, 0}, -1};
    }
    m_iCountDown = 1;
    m_iTick = 10;
    const float seconds = float(IsShop4P() ? GameParam_GetShop4PMatchingTime(0) : LocalEventCtrl_GetMatchingTime4P());
    // The limit arrives in seconds and is kept in frames at 60 per second: 40 seconds become 2400.
    m_fRemain = seconds * 60.0f;
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, kTouchGroup);
    ScreenFade_Start(1, 2, 8.0f);
    GuideMgr_FadeOut();
    StoreFightMenu_Create(this);
    StoreFightMenu_SelectPage(1);
}

// Gives back what the screen holds at whatever state it is deleted: all four plates, an open
// message box and the touch area. FreePlate and CloseDialog accept empty pointers, so nothing has
// to have been built.
CStoreFight4P::~CStoreFight4P()
{
    GuideMgr_FadeOut();
    GeneralBar(GENERALBAR_CHANGE, -1);
    StopAvatars();
    DataBankMgr_ReqFree(kBank, 0);
    for (int32_t i = 0; i < STOREFIGHT4P_SLOTS; ++i) {
        FreePlate(i);
    }
    CloseDialog();
    TouchArea_Destroy(&m_Touch);
}

// Visits every sprite for stepping. Draw keeps a separate list without m_PlatePos, because those
// parts are animated only to supply the positions of the joined players' plates.
template <typename F>
void CStoreFight4P::ForEachSprite(F f)
{
    for (CSprite* s : {&m_Base, &m_Question, &m_Text2, &m_Text1, &m_Time, &m_Support, &m_Matching, &m_PlatePos[0],
                       &m_PlatePos[1], &m_PlatePos[2], &m_Confirm, &m_Yes, &m_No, &m_Start}) {
        f(s);
    }
}

void CStoreFight4P::Build()
{
    FlowSprite_SetUp(&m_Base, kBank, kSheet, "StoreFighting_Base_4p", 1, 4998);
    FlowSprite_SetUp(&m_Question, kBank, kSheet, "StoreFighting_Question", 1, 5000);
    m_Question.AttachTo(&m_Base, kAttachElement);
    FlowSprite_SetUp(&m_Text2, kBank, kSheet, "StoreFighting_text_02", 1, 5000);
    FlowSprite_SetUp(&m_Text1, kBank, kSheet, "StoreFighting_text_01", 0, 5000);
    FlowSprite_SetUp(&m_Time, kBank, kSheet, "StoreFighting_Time", 1, 4998);
    m_Time.AttachTo(&m_Base, kAttachElement);
    FlowSprite_SetUp(&m_Confirm, kBank, kSheet, "StoreFightng_DialogueWindow", 2, 4000);
    FlowSprite_SetUp(&m_Yes, kBank, kSheet, "StoreFightng_Button_Yes", 2, 3998);
    FlowSprite_SetUp(&m_No, kBank, kSheet, "StoreFightng_Button_NO", 2, 3998);
    FlowSprite_SetUp(&m_Support, kBank, kSheet, "Store_support", 2, 4996);
    FlowSprite_SetUp(&m_Matching, kBank, kSheet, "Store_Support_MutchiWindou", 2, 4996);
    FlowSprite_SetUp(&m_Start, kBank, kSheet, "StoreFighting_Button4p", 0, 4996);
    const char* const pos[3] = {"StoreFighting_NamePlate_R02_Pos", "StoreFighting_NamePlate_R03_Pos",
                                "StoreFighting_NamePlate_R04_Pos"};
    // Part i belongs to plate slot i + 1, since slot 0 sits on the board itself.
    for (int32_t i = 0; i < 3; ++i) {
        FlowSprite_SetUp(&m_PlatePos[i], kBank, kSheet, pos[i], 2, 5000);
    }
    m_iButtonLive = 0;
    GeneralBar(GENERALBAR_OPEN, 7);
    StopAvatars();
    FreePlate(0);
    m_Plates[0] = new CNamePlateV2();
    m_Plates[0]->Init(kPlateKind);
    m_Plates[0]->SetPlayer(0, 0, 0);
    m_Plates[0]->SetPriority(kOwnPlatePriority);
    m_Plates[0]->m_iDetailRequest = 1;
    m_iBuilt = 1;
}

void CStoreFight4P::Update()
{
    // Build needs the bank's data, so nothing moves, counts or ticks before both loads are
    // finished.
    if (!DataBankMgr_IsLoaded(kBank) || StoreFightMenu_IsReady() == 0) {
        return;
    }
    if (m_iBuilt == 0) {
        Build();
        // The state table starts on the next frame, so the first state never shares a frame with
        // the building.
        return;
    }
    // The state's frames count after its step and the start button.
    RunRows(kStates, [&] {
        StepSprites();
        if (IsShop4P() && m_Phase.Phase() == SF4P_STATE_WAIT) {
            StartButton();
        }
    });
    const float dt = FrameTimer_GetFrameDelta();
    // The clock runs only in the waiting state and after the time display's entrance has handed
    // over to clip 1. It therefore stands still while the start box asks and during the departure.
    if (m_Phase.Phase() == SF4P_STATE_WAIT && m_Time.GetClip() == 1) {
        m_fRemain = m_fRemain - dt > 0.0f ? m_fRemain - dt : 0.0f;
    }
    // Runs after the subtraction, so a tick sounds on the same frame the time crosses its second.
    CountDownTicks();
    for (CNamePlateV2* p : m_Plates) {
        if (p != nullptr) {
            p->Update();
        }
    }
    StepDialog();
}

// Each state: the frames it holds, the state after and what it does as they end (the count-down,
// the plates and the boxes run beside it).
const ScreenPhase<CStoreFight4P> CStoreFight4P::kStates[] = {
    {SF4P_STATE_OPEN, "open", kNextFrame, SF4P_STATE_RISE, nullptr, nullptr, &CStoreFight4P::Open},
    {SF4P_STATE_RISE, "rise", 10.0f, SF4P_STATE_WAIT, nullptr, nullptr, &CStoreFight4P::Rise},
    {SF4P_STATE_WAIT, "wait", 0.0f, SF4P_STATE_WAIT, nullptr},
    {SF4P_STATE_START, "start", 0.0f, SF4P_STATE_WAIT, &CStoreFight4P::StartAnswer},
    {SF4P_STATE_CLOSE, "close", 20.0f, SF4P_STATE_DEPART, nullptr, nullptr, &CStoreFight4P::CloseStep},
    {SF4P_STATE_DEPART, "depart", 30.0f, SF4P_STATE_FADE, nullptr, nullptr, &CStoreFight4P::DepartStep},
    {SF4P_STATE_FADE, "fade", 60.0f, SF4P_STATE_FADE, &CStoreFight4P::Fade},
};

void CStoreFight4P::Open()
{
    Intro();
    m_iCountDown = 1;
}

void CStoreFight4P::Rise() { Se("se/Dodai_Up.adx", 231); }

// Only the start button's own box decides; the box that follows it just ends.
void CStoreFight4P::StartAnswer()
{
    // m_pDialog is null only once the box has been answered. After the first button
    // m_iDialogNumber becomes 82, so this returns on every later frame and the state holds until
    // the caller closes the screen.
    if (m_pDialog != nullptr || m_iDialogNumber != kStartDialog) {
        return;
    }
    if (m_iDialogResult == 1) {
        m_iCountDown = 0;
        m_fRemain = 0.0f;
        OpenDialog(kStartingDialog);
    } else if (m_iDialogResult == 2) {
        // A third player may have joined while the box was open. The button then stays dead,
        // although the state still returns to waiting.
        if (m_iMatched < 3) {
            m_Start.SetLoop(1);
            m_Start.SetClip(5);
            m_Start.SetFrame(0.0f);
            m_Start.SetNextClip(2);
            m_iButtonLive = 1;
        }
        GoOn();
    }
}

void CStoreFight4P::CloseStep()
{
    // OpenDialog overwrites m_pDialog, so a box left over from the wait must be released first.
    CloseDialog();
    OpenDialog(kDepartDialog);
    Depart();
}

void CStoreFight4P::DepartStep() { ScreenFade_Start(2, 1, 8.0f); }

void CStoreFight4P::Fade()
{
    if (RowOver()) {
        // The row names itself as its next state, so the flag stays set and the caller can poll it
        // at any later frame.
        m_iDone = 1;
    }
}

void CStoreFight4P::Intro()
{
    for (CSprite* s : {&m_Base, &m_Question, &m_Text2}) {
        FlowSprite_Open(s, 0, 1);
    }
    m_Time.SetVisible(1);
    // Poses the seconds before the entrance plays, because StepSprites writes them only once clip
    // 1 is current. The frame number is the whole seconds, so 2400 frames give frame 40.
    FlowSprite_EvaluateAt(&m_Time, 1, float(int32_t(m_fRemain / 60.0f)));
    PlayOnce(&m_Time, 0, 0);
    m_Time.SetNextClip(1);
    if (IsShop4P()) {
        m_Support.SetVisible(0);
        m_Start.SetVisible(1);
        for (int32_t clip : {6, 4, 5}) {
            FlowSprite_EvaluateAt(&m_Start, clip, 0.0f);
        }
        PlayOnce(&m_Start, 0, 0);
        return;
    }
    m_Support.SetVisible(1);
    FlowSprite_EvaluateAt(&m_Support, 3, 1.0f);
    FlowSprite_Open(&m_Support, 0, 2);
    m_Matching.SetVisible(1);
    FlowSprite_EvaluateAt(&m_Matching, 3, 0.0f);
    FlowSprite_Open(&m_Matching, 0, 2);
}

void CStoreFight4P::Depart()
{
    StoreFightMenu_SetStageMode(1);
    Se("se/Docking.adx", 229);
    // This extra text appears only when the rival is a CPU.
    if (Game_GetRivalPlayerType() == PLAYERTYPE_CPU) {
        m_Text1.SetVisible(1);
        m_Text1.SetLoop(1);
        m_Text1.SetClip(0);
        m_Text1.SetFrame(0.0f);
    }
    for (CSprite* s : {&m_Base, &m_Question, &m_Text2, &m_Time}) {
        PlayOnce(s, 2, 1);
    }
    PlayOnce(&m_Support, 1, 1);
    PlayOnce(IsShop4P() ? &m_Start : &m_Matching, 1, 1);
    // Only the other players' plates go here; the own plate in slot 0 lives until the destructor.
    for (int32_t i = 0; i < 3; ++i) {
        FreePlate(i + 1);
        PlayOnce(&m_PlatePos[i], 1, 1);
    }
}

void CStoreFight4P::StepSprites()
{
    const float dt = FrameTimer_GetFrameDelta();
    ForEachSprite([dt](CSprite* s) {
        s->Update(dt);
        s->Evaluate(0);
    });
    // The button starts to take touches only when its entrance has ended; clip 2 is then its idle
    // loop.
    if (m_iButtonLive == 0 && m_Start.GetClip() == 0 && m_Start.IsEnd()) {
        m_Start.SetLoop(1);
        m_Start.SetClip(2);
        m_Start.SetFrame(0.0f);
        m_iButtonLive = 1;
    }
    if (m_Time.GetClip() == 1) {
        // Replaces the frame that Update just advanced, so the clip acts as a table of seconds:
        // 2370 frames left is 39.5 seconds and shows frame 39.
        m_Time.SetFrame(float(int32_t(m_fRemain / 60.0f)));
        m_Time.Evaluate(1);
    }
}

// The time-out presses the button itself; while the time counts a touch on it asks box 84.
void CStoreFight4P::StartButton()
{
    if (m_iButtonLive == 0) {
        return;
    }
    if (m_fRemain <= 0.0f) {
        // The button stays live after the time-out, so clip 3 itself is the mark that keeps the
        // press and its sound from repeating each frame. The state does not change here; ending
        // the wait is left to the caller.
        if (m_Start.GetClip() != 3) {
            Se("se/20_Kettei.adx", 22);
            PlayOnce(&m_Start, 3, 0);
            m_iCountDown = 0;
        }
        return;
    }
    if (m_iCountDown == 1 && TouchArea_HitTest(&m_Touch) != 0 && TouchArea_IsHit(&m_Touch, kButton) != 0) {
        Se("se/20_Kettei.adx", 22);
        PlayOnce(&m_Start, 3, 0);
        CloseDialog();
        OpenDialog(kStartDialog);
        // Blocks further touches until StartAnswer gives the button back on the second answer.
        m_iButtonLive = 0;
        ChangePhase(kStates, SF4P_STATE_START);
    }
}

void CStoreFight4P::CountDownTicks()
{
    // A tick is due when the remaining frames fall below m_iTick seconds: 599 is below 10 * 60, so
    // the first sounds and m_iTick becomes 9. At most one sounds per call, so a wait starting at
    // 130 frames plays ticks 10 down to 3 on eight consecutive frames and holds at 2, since 130 is
    // not below 120.
    if (m_iCountDown != 1 || m_iTick <= 0 || int32_t(m_fRemain) >= m_iTick * 60) {
        return;
    }
    // Ticks 10 to 4 use the first sound, 3 to 1 the second.
    if (m_iTick >= 4) {
        Se("se/count_down1.adx", 388);
    } else {
        Se("se/count_down2.adx", 389);
    }
    --m_iTick;
}

// The caller must have closed the previous box, because the pointer is replaced without a check.
// Clearing the result keeps an old answer from being taken for the new box's.
void CStoreFight4P::OpenDialog(int32_t number)
{
    m_pDialog = new CSysDialog{};
    SysDialog_Open(m_pDialog, 1, number, kDialogValue, nullptr, 0);
    m_iDialogNumber = number;
    m_iDialogResult = 0;
}

// Leaves m_iDialogNumber and m_iDialogResult untouched, so StartAnswer can still read which box
// ended and how.
void CStoreFight4P::CloseDialog()
{
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
        delete m_pDialog;
        m_pDialog = nullptr;
    }
}

void CStoreFight4P::StepDialog()
{
    if (m_pDialog == nullptr) {
        return;
    }
    // Zero means the box is still open; any other value is its answer, stored before the box is
    // deleted.
    const int32_t r = SysDialog_Update(m_pDialog);
    if (r != 0) {
        m_iDialogResult = r;
        CloseDialog();
    }
}

void CStoreFight4P::FreePlate(int32_t slot)
{
    if (m_Plates[slot] != nullptr) {
        m_Plates[slot]->Release();
        delete m_Plates[slot];
        m_Plates[slot] = nullptr;
    }
}

// Shows the new count in the form that fits the game type, then refreshes the plates in both. In
// the in-store type a count of 0 leaves the button as it is.
void CStoreFight4P::SetMatchedNum(int32_t n)
{
    m_iMatched = n;
    if (!IsShop4P()) {
        EndEntrance(&m_Matching);
        // The count serves as the frame number of clip 3, so n = 2 poses frame 2.
        FlowSprite_EvaluateAt(&m_Matching, 3, float(n));
        m_Matching.SetClip(2);
    } else if (n > 0) {
        EndEntrance(&m_Start);
        // One joined player poses frame 1, two or more pose frame 2.
        FlowSprite_EvaluateAt(&m_Start, 6, n < 2 ? 1.0f : 2.0f);
        // A button that takes no touches is held on the last frame of its pressed clip.
        if (m_iButtonLive == 0) {
            m_Start.SetClip(3);
            m_Start.SetFrame(float(m_Start.GetClipLength()));
            m_Start.SetLoop(0);
        } else if (n < 3) {
            m_Start.SetLoop(1);
            m_Start.SetClip(2);
            m_Start.SetFrame(0.0f);
        } else {
            // With three joined the party is full, so the button plays its final clip and stops
            // taking touches.
            PlayOnce(&m_Start, 4, 0);
            m_iButtonLive = 0;
        }
    }
    RefreshPlates();
}

// Slot 0 is the own member; a joined human keeps the slot that holds its identity words, a new
// one takes the lowest free slot, a slot whose player left is emptied.
void CStoreFight4P::RefreshPlates()
{
    // Only the seats are cleared. The identity words and plates stay, because the first pass below
    // compares against them.
    for (StoreFight4PSlot& s : m_Slots) {
        s.seat = -1;
    }
    bool placed[4] = {};
    const int32_t own = Game_GetMyMemberNo();
    for (int32_t seat = 0; seat < 4; ++seat) {
        const CPlayerData* p = Game_GetSeatPlayerData(seat);
        if (seat == own) {
            m_Slots[0].seat = seat;
            placed[seat] = true;
        } else if (p != nullptr && p->GetPlayerType() == PLAYERTYPE_HUMAN) {
            for (int32_t i = 1; i < STOREFIGHT4P_SLOTS && !placed[seat]; ++i) {
                StoreFight4PSlot& s = m_Slots[i];
                // The seat test keeps one slot from being claimed twice in a refresh, and both
                // identity words must match.
                if (s.seat == -1 && m_Plates[i] != nullptr && s.id[0] == p->m_iUserId &&
                    s.id[1] == int32_t(p->m_iAccessCode)) {
                    s.seat = seat;
                    placed[seat] = true;
                }
            }
        } else {
            placed[seat] = true; // not a human: no plate
        }
    }
    // New players are placed only after all known ones have claimed their slots. Otherwise a
    // newcomer in seat 1 could take slot 1 from a player in seat 2 who already holds it.
    for (int32_t seat = 0; seat < 4; ++seat) {
        if (placed[seat]) {
            continue;
        }
        CPlayerData* p = Game_GetSeatPlayerData(seat);
        for (int32_t i = 1; i < STOREFIGHT4P_SLOTS; ++i) {
            if (m_Slots[i].seat != -1) {
                continue;
            }
            // The slot may still hold the plate of a player who left in this same refresh.
            FreePlate(i);
            m_Plates[i] = new CNamePlateV2();
            m_Plates[i]->Init(kPlateKind);
            m_Plates[i]->SetData(i, p);
            m_Plates[i]->SetPriority(kPlatePriority);
            m_Plates[i]->m_iDetailRequest = 1;
            m_Slots[i] = {{p->m_iUserId, int32_t(p->m_iAccessCode)}, seat};
            SoundMgr_PlaySeRestart("se/493_local_matching.adx", 2, 139, 1);
            FlowSprite_Open(&m_PlatePos[i - 1], 0, 2);
            break;
        }
    }
    // Slots claimed by nobody lose their identity too, so a player who returns later is treated as
    // new.
    for (int32_t i = 1; i < STOREFIGHT4P_SLOTS; ++i) {
        if (m_Slots[i].seat == -1) {
            m_Slots[i].id[0] = m_Slots[i].id[1] = 0;
            FreePlate(i);
        }
    }
}

void CStoreFight4P::Close()
{
    // Silences the ticks and stops touches on the button; the clock stops because the state is no
    // longer the waiting one.
    m_iCountDown = 0;
    ChangePhase(kStates, SF4P_STATE_CLOSE);
}

void CStoreFight4P::CloseWithDialog()
{
    Close();
    // The box begins to close during the frames of the closing state, and CloseStep deletes it if
    // it is still there when they end.
    if (IsShop4P() && m_pDialog != nullptr) {
        SysDialog_StartClose(m_pDialog);
    }
}

void CStoreFight4P::OpenConfirm()
{
    for (CSprite* s : {&m_Confirm, &m_Yes, &m_No}) {
        FlowSprite_Open(s, 0, 2);
    }
    GuideMgr_FadeIn(6);
}

void CStoreFight4P::CloseConfirm()
{
    for (CSprite* s : {&m_Confirm, &m_Yes, &m_No}) {
        // A repeated call must not restart a closing clip that is already playing.
        if (s->GetClip() != 1) {
            PlayOnce(s, 1, 1);
        }
    }
    GuideMgr_FadeOut();
}

void CStoreFight4P::Draw()
{
    if (m_iBuilt == 0) {
        return;
    }
    // The caller's layer is remembered and selected again at the end, so later drawing is not
    // moved to this screen's layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    for (CSprite* s : {&m_Base, &m_Question, &m_Text2, &m_Text1, &m_Time, &m_Support, &m_Matching, &m_Start, &m_Confirm,
                       &m_Yes, &m_No}) {
        s->Draw(nullptr);
    }
    DrawConfirmText();
    DrawPlateAt(m_Plates[0], m_Base, kBoardPlateElement);
    for (int32_t i = 1; i < STOREFIGHT4P_SLOTS; ++i) {
        // Slot i takes its position from part i - 1, so a plate follows the entrance of its own
        // part.
        DrawPlateAt(m_Plates[i], m_PlatePos[i - 1], kPosPlateElement);
    }
    if (m_pDialog != nullptr) {
        SysDialog_Draw(m_pDialog);
    }
    DrawLayer_Select(old);
}

void CStoreFight4P::DrawConfirmText()
{
    const SpriteElementValues* v = m_Confirm.GetElementValues(kConfirmElement);
    if (!m_Confirm.IsVisible() || v == nullptr) {
        return;
    }
    const int32_t seat = Game_GetRivalSeat();
    // The name is asked for only when the rival's seat is within 0 to 3 and has player data;
    // otherwise a general word for the opponent is printed.
    const char* name = seat >= 0 && seat < 4 && Game_GetSeatPlayerData(seat) != nullptr ? Game_GetRivalName() : nullptr;
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    // The top byte of the element's colour becomes the text's fourth colour value, so the black
    // text follows the window's element in it.
    FontPrint_SetColor(0, 0, 0, int32_t(v->colour >> 24));
    FontPrint_SetMaxColumns(38);
    // Two below the window's own priority, 3998 against 4000, which puts the text in front of it.
    FontPrint_SetPriority(m_Confirm.GetPriority() - 2);
    FontPrint_SetSize(40, 40);
    FontPrint_Printf(int32_t(v->x), int32_t(v->y) - 24, "%s", name != nullptr ? name : "対戦者");
    FontPrint_SetSize(34, 34);
    FontPrint_Printf(int32_t(v->x), int32_t(v->y) + 20, "%s", "との対戦でよろしいですか？");
}

// ---- the functions

void StoreFight4P_Create(PnTask* parent) { CStoreFight4P::Create(parent); }

void StoreFight4P_SetMatchedNum(int32_t n)
{
    if (CStoreFight4P* s = StoreFight4P_Get()) {
        s->SetMatchedNum(n);
    }
}

// The value is in frames, so a caller wanting seconds divides by 60.
float StoreFight4P_GetRemainTime() { return StoreFight4P_Get() != nullptr ? StoreFight4P_Get()->m_fRemain : 0.0f; }

int32_t StoreFight4P_IsReady()
{
    return StoreFight4P_Get() != nullptr && StoreFight4P_Get()->m_Phase.Phase() >= SF4P_STATE_WAIT ? 1 : 0;
}

void StoreFight4P_Close()
{
    if (CStoreFight4P* s = StoreFight4P_Get()) {
        s->Close();
    }
}

void StoreFight4P_CloseWithDialog()
{
    if (CStoreFight4P* s = StoreFight4P_Get()) {
        s->CloseWithDialog();
    }
}

int32_t StoreFight4P_IsEnd() { return StoreFight4P_Get() != nullptr ? StoreFight4P_Get()->m_iDone : 0; }

void StoreFight4P_Delete() { CStoreFight4P::Delete(); }

void StoreFight4P_OpenConfirm()
{
    if (CStoreFight4P* s = StoreFight4P_Get()) {
        s->OpenConfirm();
    }
}

void StoreFight4P_CloseConfirm()
{
    if (CStoreFight4P* s = StoreFight4P_Get()) {
        s->CloseConfirm();
    }
}

CStoreFight4P* StoreFight4P_Get() { return CStoreFight4P::Get(); }
