// chrselect.cpp -- the character select screen
//
// [SECTION] tables: the sprite steps, the sounds
// [SECTION] construction, destruction
// [SECTION] update: the bar, the time, the guest's and the card modes' states
// [SECTION] touches
// [SECTION] the sprite steps, the seat, the dialogs
// [SECTION] draw, free functions
#include "displays/chara/chrselect.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/costume.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/guidemgr.h"
#include "displays/widgets/generalbar.h"
#include "displays/widgets/modetv.h"
#include "game/game.h"
#include "graphics/hyapplication.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// ---- [SECTION] tables

constexpr char kBank[] = "v2_select";
// These numbers go to m_Sprites.Create once the bank has loaded: 97 in mode 0, 95 in every other
// mode.
constexpr int32_t kCardLayout = 95, kGuestLayout = 97;
// Sprites are updated on layer 49 and drawn on 61. Draw and Draw2 both leave 49 selected.
constexpr int32_t kSpriteLayer = 49, kDrawLayer = 61;
constexpr int32_t kDialogPriority = 3000;
constexpr int32_t kBarCaption = 103;

// Frames of the states.
constexpr float kGuestIntro = 20.0f, kDialogFrames = 360.0f, kEndFrames = 60.0f, kCardIntro = 40.0f;
// Counted by m_fTimeUpClock rather than the state timer, because CardTimeUp stays in the same
// state between its two idle steps.
constexpr float kIdleTimeUpFrames = 80.0f;
constexpr int32_t kFirstDelay = 100, kSelectDelay = 60;

using Step = CChrSelect::Step;
// Must differ from -1, which ends a list. Apply expands it into sprites 0 to 9.
constexpr int32_t kButtons = -2; // a row for every character button 0-9

// The lists of the card modes (clip, next clip, shown, next clip looping, delay, state word).
const Step kSetupList[] = {{kButtons, 0, 2, 1, 1, 17.5f, 1},    {CHRSELECT_DECIDE, 1, 0, 0, 0, 35.0f, 1},
                           {CHRSELECT_NO, 0, 4, 0, 0, 0.0f, 1}, {CHRSELECT_YES, 0, 4, 0, 0, 0.0f, 1},
                           {CHRSELECT_TV, 0, 1, 1, 1, 0.0f, 1}, {-1, 0, 0, 0, 0, 0.0f, 0}};
// The two single steps go through ApplyOne and not Apply, so they carry no end marker and leave
// the sprite's auto-hide setting alone.
const Step kFirstDecide = {CHRSELECT_DECIDE, 0, 4, 1, 1, 20.0f, 2};
const Step kFirstTv = {CHRSELECT_TV, 2, 3, 1, 1, 0.0f, 2};
const Step kReselectList[] = {{kButtons, 0, 2, 1, 1, 7.5f, 1},     {CHRSELECT_DECIDE, 0, 4, 1, 1, 10.0f, 1},
                              {CHRSELECT_NO, 8, 9, 1, 0, 0.0f, 1}, {CHRSELECT_YES, 7, 3, 1, 0, 0.0f, 1},
                              {CHRSELECT_TV, 7, 3, 1, 0, 0.0f, 1}, {-1, 0, 0, 0, 0, 0.0f, 0}};
// A next clip of -1, as in the button row here, makes Apply clear the queued clip, so clip 1 plays
// with nothing after it.
const Step kDecideList[] = {{kButtons, 1, -1, 1, 0, 5.0f, 4},     {CHRSELECT_DECIDE, 8, 9, 1, 0, 0.0f, 4},
                            {CHRSELECT_NO, 0, 4, 1, 1, 40.0f, 4}, {CHRSELECT_YES, 0, 4, 1, 1, 40.0f, 4},
                            {CHRSELECT_TV, 4, 5, 1, 1, 0.0f, 4},  {-1, 0, 0, 0, 0, 0.0f, 0}};
const Step kConfirmedList[] = {{kButtons, 0, 2, 0, 1, 7.5f, 6},     {CHRSELECT_DECIDE, 1, 4, 0, 1, 35.0f, 6},
                               {CHRSELECT_NO, 7, 3, 1, 0, 0.0f, 6}, {CHRSELECT_YES, 8, 9, 1, 0, 0.0f, 6},
                               {CHRSELECT_TV, 6, 6, 1, 1, 0.0f, 6}, {-1, 0, 0, 0, 0, 0.0f, 0}};
// For a time-up while yes/no is already showing. kLateChoiceList serves a time-up that comes
// earlier, while a button is still being chosen.
const Step kLateConfirmList[] = {{kButtons, 1, -1, 0, 0, 0.0f, 6},    {CHRSELECT_DECIDE, 1, 4, 0, 1, 35.0f, 6},
                                 {CHRSELECT_NO, 7, 3, 1, 0, 0.0f, 6}, {CHRSELECT_YES, 7, 3, 1, 0, 0.0f, 6},
                                 {CHRSELECT_TV, 6, 6, 1, 1, 0.0f, 6}, {-1, 0, 0, 0, 0, 0.0f, 0}};
const Step kLateChoiceList[] = {{kButtons, 1, -1, 1, 0, 0.0f, 6},    {CHRSELECT_DECIDE, 1, -1, 1, 0, 0.0f, 6},
                                {CHRSELECT_NO, 7, 1, 0, 0, 0.0f, 6}, {CHRSELECT_YES, 7, 1, 0, 0, 0.0f, 6},
                                {CHRSELECT_TV, 4, 6, 1, 1, 0.0f, 6}, {-1, 0, 0, 0, 0, 0.0f, 0}};
const Step kIdleTimeUp1[] = {{kButtons, 1, -1, 1, 0, 0.0f, 6},    {CHRSELECT_DECIDE, 1, 0, 0, 0, 35.0f, 1},
                             {CHRSELECT_NO, 7, 1, 0, 0, 0.0f, 6}, {CHRSELECT_YES, 7, 1, 0, 0, 0.0f, 6},
                             {CHRSELECT_TV, 2, 3, 1, 1, 0.0f, 6}, {-1, 0, 0, 0, 0, 0.0f, 0}};
const Step kIdleTimeUp2[] = {{kButtons, 1, -1, 0, 0, 0.0f, 6},    {CHRSELECT_DECIDE, 1, -1, 0, 0, 0.0f, 6},
                             {CHRSELECT_NO, 7, 1, 0, 0, 0.0f, 6}, {CHRSELECT_YES, 7, 1, 0, 0, 0.0f, 6},
                             {CHRSELECT_TV, 4, 6, 1, 1, 0.0f, 6}, {-1, 0, 0, 0, 0, 0.0f, 0}};
// The per-button records: select, selected idle, decided, deselect.
enum { kSelect, kSelectedIdle, kDecided, kDeselect };
// Indexed by the enum above, so both orders must match. The sprite number 0 is a placeholder that
// ButtonRecord replaces in its own copy. The last value is the state word: TouchCard pulses a
// highlighted button only while it is 3, which kSelectedIdle sets and kSelect does not.
const Step kButtonRecords[] = {
    {0, 3, 4, 1, 1, 0.0f, 2}, {0, 4, 4, 1, 1, 7.5f, 3}, {0, 5, -1, 1, 0, 0.0f, 4}, {0, 5, 2, 1, 1, 0.0f, 3}};

// Sounds (row 2 the effects, row 3 the voices).
struct Sound {
    const char* path;
    int32_t column;
};
constexpr Sound kCount1 = {"se/count_down1.adx", 388}, kCount2 = {"se/count_down2.adx", 389};
constexpr Sound kTvIn = {"se/390_modetv_in.adx", 56}, kTvOn = {"se/391_modetv_on.adx", 57};
constexpr Sound kDecide = {"se/20_Kettei.adx", 22}, kSelectSe = {"se/19_Sentaku_Touch.adx", 21};
constexpr Sound kUntouch = {"se/Untouch.adx", 358}, kCancel = {"se/Cancel.adx", 217};
constexpr Sound kVoice = {"system_mirk/400000001.adx", 329};
void Play(const Sound& s) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), s.path, 2, s.column, 512.0f, 0); }
void PlayVoice(const Sound& s) { SoundMgr_PlayPort(SoundMgr_GetPortVoice(), s.path, 3, s.column, 512.0f, 0); }

// Wraps the value in the parameter object that the command takes by pointer; the object lives only
// for the duration of the call.
void Bar(int32_t part, int32_t command, int32_t value)
{
    const GeneralBarParam p(value);
    GeneralBar_SendCommand(part, command, &p);
}

// The default record of the sex with the character type (bytes 1 and 9).
CICCardChrData RecordOf(int32_t sex, int32_t type)
{
    CICCardChrData r;
    // Comes before the assignments, so that the sex and both types set below are what remains in
    // the record. Any nonzero sex counts as 1.
    ChrCosMgr_GetDefaultChrData(sex != 0 ? 1 : 0, &r);
    r.Sex = uint8_t(sex != 0 ? 1 : 0);
    r.CharaType = uint8_t(type);
    r.HeadType = uint8_t(type);
    return r;
}

// Set by the constructor and cleared by the destructor. ChrSelect_Create uses it to keep a single
// screen alive at a time.
CChrSelect* g_pChrSelect = nullptr;

} // namespace

// ---- [SECTION] construction, destruction

CChrSelect::CChrSelect(PnTask* parent, int32_t mode)
    : PnTask(parent), m_uMode(mode < 0 || mode >= CHRSELECT_MODES ? 0u : uint32_t(mode))
{
    // A mode outside 0 to CHRSELECT_MODES - 1 has already become 0 in the initialiser, so it runs
    // the guest flow.
    g_pChrSelect = this;
    TouchArea_Init(&m_ButtonTouch);
    TouchArea_Init(&m_YesNoTouch);
    // Paired with Game_ReleaseAssetGroup(0) in the destructor; the two must stay balanced.
    Game_AddRefAssetGroup(0);
    ChrCosMgr_GetDefaultChrData(0, &m_ChrData);
    ChrCosMgr_GetDefaultChrData(1, &m_FemaleData);
    // These modes start from the player's existing character. The others keep the default male
    // record set above until a choice is made.
    if (m_uMode == 2 || m_uMode == 3 || m_uMode == 5) {
        if (const CPlayerData* me = Game_GetMyPlayerDataSafe()) {
            const CICCardChrData& card = me->m_ICCardData.m_ICChrData;
            m_ChrData.Sex = card.Sex;
            m_ChrData.CharaType = card.CharaType;
            // m_uStartSex keeps the sex from before the choice. CardEnd compares m_uSex with it to
            // decide on an item reset, and TouchCard to decide on the extra question in mode 5.
            m_uStartSex = m_uSex = card.Sex;
        }
    }
    TouchArea_SetGroup(&m_ButtonTouch, m_uMode == 0 ? "chrselect/v2_chrselectnoic" : "chrselect/v2_chrselect");
    // The guest flow has no yes/no step, so its second touch area stays without a group.
    if (m_uMode != 0) {
        TouchArea_SetGroup(&m_YesNoTouch, "chrselect/v2_chrselect2");
    }
    DrawLayer_Reset();
    GuideMgr_FadeIn(5);
}

CChrSelect::~CChrSelect()
{
    Bar(1, GENERALBAR_CHANGE, -1);
    Bar(2, GENERALBAR_CHANGE, -1);
    // Both seats are stopped because the guest flow shows two avatars, the male on seat 0 and the
    // female on seat 1.
    ChrMgr_StopMotion(0);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
    // The dialogs live in m_aDialog inside this object, so they have to be closed before it goes
    // away.
    CloseDialogs();
    HySetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    ChrMgr_SetFrameFlag();
    GuideMgr_FadeOut();
    m_Sprites.Release();
    Game_ReleaseAssetGroup(0);
    if (m_uMode == 1) {
        CConfigMgr::EndNameEntryTimer();
    }
    if (g_pChrSelect == this) {
        g_pChrSelect = nullptr;
    }
}

// Use this for every change of state: the timer restarts at 0, so limits such as kEndFrames count
// from the moment the state was entered.
void CChrSelect::SetState(int32_t state)
{
    m_iState = state;
    m_fStateTimer = 0.0f;
}

// ---- [SECTION] update

void CChrSelect::Update()
{
    // Runs before UpdateTime, so the bar shows the time as it stood at the end of the previous
    // update.
    UpdateBar();
    UpdateTime();
    if (m_uMode == 0) {
        UpdateGuest();
    } else {
        UpdateCard();
    }
    // The caller's layer is put back below, so the sprite update does not change the selection for
    // whatever runs next.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kSpriteLayer);
    if (m_iSpritesReady) {
        m_Sprites.UpdateScaled(1.0f);
        m_Sprites.Evaluate();
    }
    DrawLayer_Select(old);
    TouchPanel_SelectState(0);
    // The touch handlers change sprites and their state words, so no touch is read until the
    // layout has been created.
    if (!m_iSpritesReady) {
        return;
    }
    if (m_uMode == 0) {
        UpdateGuestSprites();
        TouchGuest();
    } else {
        TouchCard();
    }
}

void CChrSelect::UpdateBar()
{
    // CardEnd clears this flag in mode 2, after which the bar is neither reopened nor changed by
    // this screen.
    if (!m_iBarUpdate) {
        return;
    }
    // The time is kept in frames, 60 to the second, and truncated: 659 frames show as 10, 599 as
    // 9.
    const int32_t seconds = int32_t(m_fTimeLeft / 60.0f);
    if (GeneralBar_GetPartState(1) == 0) {
        Bar(1, GENERALBAR_OPEN, kBarCaption);
    }
    if (GeneralBar_GetPartState(2) == 0) {
        Bar(2, GENERALBAR_OPEN, seconds);
    }
    Bar(2, GENERALBAR_CHANGE, seconds);
}

void CChrSelect::UpdateTime()
{
    const float dt = FrameTimer_GetFrameDelta();
    // Both old values are taken before the subtraction. They let the code below act once per
    // change of second and once on reaching zero, not on every frame.
    const int32_t before = int32_t(m_fTimeLeft / 60.0f);
    const bool wasLeft = m_fTimeLeft > 0.0f;
    m_fStateTimer += dt;
    m_fTimeLeft -= dt;
    if (m_fTimeLeft < 0.0f) {
        m_fTimeLeft = 0.0f;
    }
    // A separate test is needed because the displayed second turns to 0 about 60 frames before the
    // time really runs out, so the end itself brings no change of second.
    if (wasLeft && m_fTimeLeft <= 0.0f) {
        Play(kCount2);
    }
    const int32_t s = int32_t(m_fTimeLeft / 60.0f);
    // Example: going from 600 to 599 frames changes 10 to 9 and plays kCount1 once; the next 59
    // single-frame steps leave 9 unchanged and stop here.
    if (s == before || s >= 32) {
        return;
    }
    if (s >= 3 && s <= 9) {
        Play(kCount1);
    } else if (s <= 2) {
        Play(kCount2);
    }
    // One touch on a button ends these warnings for good. Until then they come at 5 to 1 seconds,
    // and in the card modes at 10 seconds as well.
    if (!m_iTouched && ((s >= 1 && s <= 5) || (m_uMode != 0 && s == 10))) {
        GuideMgr_SetWarnTimer(0.0f, 0);
    }
}

void CChrSelect::UpdateGuest()
{
    // State word 6 on the boy means a choice has finished playing, whichever child was chosen,
    // since UpdateGuestSprites gives 6 to both. From then on the dialog runs to its own end even
    // when the time is up.
    if (m_fTimeLeft <= 0.0f && m_iState < 10 && !(m_iSpritesReady && m_aiSpriteState[CHRSELECT_BOY] == 6)) {
        GuestTimeUp();
        return;
    }
    switch (m_iState) {
    case 0:
        if (!DataBankMgr_IsLoaded(kBank)) {
            return;
        }
        // A negative wait timer marks the layout as not yet built. Setting it to 0 makes this
        // block run once, and the same timer then counts the 20 frames before the sprites appear.
        if (m_fWaitTimer < 0.0f) {
            m_fWaitTimer = 0.0f;
            m_Sprites.Create(kGuestLayout);
            for (int32_t i = 0; i < CHRSELECT_GUEST_SPRITES; i++) {
                if (CSprite* s = Sprite(i)) {
                    s->SetClip(0);
                    s->SetFrame(0.0f);
                    s->SetLoop(0);
                    s->SetAutoHide(0);
                    s->SetVisible(0);
                }
                // State word 1 means the first clip is still playing. UpdateGuestSprites waits for
                // it before starting the idle loop.
                m_aiSpriteState[i] = 1;
            }
            m_iSpritesReady = 1;
            ChrTrunkMgr_Start(-1);
            CChrTrunkMgr_SetMomentumID(11, -1, 0);
            // Both records must be in place before the avatars are built, because
            // ChrMgr_SetCharacter reads the seat's record.
            ChrMgr_SetCustomData(0, &m_ChrData);
            ChrMgr_SetCustomData(1, &m_FemaleData);
            ChrMgr_SetCharacter(0);
            ChrMgr_SetCharacter(1);
        }
        m_fWaitTimer += FrameTimer_GetFrameDelta();
        if (m_fWaitTimer >= kGuestIntro) {
            ModeTV_SetMode(11, 0.0f);
            for (int32_t i = 0; i < CHRSELECT_GUEST_SPRITES; i++) {
                if (CSprite* s = Sprite(i)) {
                    s->SetVisible(1);
                }
            }
            SetState(1);
        }
        break;
    // Lasts a single update, so the voice and the sound start only once.
    case 1:
        PlayVoice(kVoice);
        Play(kTvIn);
        SetState(2);
        break;
    case 2:
        // The state word is tested as well as IsEnd, because UpdateGuestSprites may already have
        // restarted the boy in his looping clip, which would hide the end of the first one. A
        // missing or hidden sprite also moves on instead of waiting forever. State 3 has no case
        // of its own: it waits for TouchGuest or the time limit.
        if (CSprite* boy = Sprite(CHRSELECT_BOY);
            boy == nullptr || !boy->IsVisible() || boy->IsEnd() || m_aiSpriteState[CHRSELECT_BOY] != 1) {
            SetState(3);
        }
        break;
    case 4:
        if (CSprite* boy = Sprite(CHRSELECT_BOY); boy == nullptr || boy->IsEnd()) {
            WriteGuestData();
            SetState(5);
        }
        break;
    case 5:
        OpenDialog(0, 1, 11, Game_GetMyName());
        SetState(6);
        break;
    case 6:
        // A dialog that failed to open, one that has finished and one left alone for 360 frames
        // all lead to the same end.
        if (m_apDialog[0] == nullptr || SysDialog_Update(m_apDialog[0]) != 0 || m_fStateTimer >= kDialogFrames) {
            SetState(10);
        }
        break;
    case 11:
        if (m_fStateTimer >= kEndFrames) {
            SetState(10);
        }
        break;
    case 10: GuestEnd(); break;
    case 13: InformationAfterWait(); break;
    default: break;
    }
}

// Without a card: the basic parts and the information a second after the end.
void CChrSelect::InformationAfterWait()
{
    if (m_fStateTimer >= kEndFrames) {
        Game_GiveMyDefaultItems();
        Game_SetNextSequence(GAMESEQ_INFORMATION);
        // State 14 has no case in either flow, so the screen rests there and the sequence is
        // requested only once.
        SetState(14);
    }
}

void CChrSelect::GuestTimeUp()
{
    CloseDialogs();
    // Without a touch m_ChrData is still the default male record, so a guest who does nothing
    // becomes the boy. A girl touched just before the limit is kept.
    const bool female = m_ChrData.Sex != 0;
    CChrTrunkMgr_SetMomentumID(female ? 14 : 12, -1, 0);
    Play(kDecide);
    SetState(11);
}

void CChrSelect::WriteGuestData()
{
    // The guest's own player data as the card mode left it (a cleared one without), with the
    // chosen record and the entry kind of its sex.
    CPlayerData* entry = new CPlayerData();
    if (const CPlayerData* me = Game_GetMyPlayerData()) {
        *entry = *me;
    } else {
        // Without existing player data the new entry is cleared and marked as this seat's own
        // player.
        entry->Clear();
        entry->m_iPlayerType = PLAYERTYPE_MINE;
    }
    entry->SetChrData(m_ChrData);
    Game_SetMyPlayerData(entry);
    // The entry stays owned here and is freed as soon as it has been handed over.
    delete entry;
    // Tells GuestEnd that the data is in place. Only the time-up path reaches GuestEnd with this
    // still 0.
    m_iPlayerWritten = 1;
}

void CChrSelect::CardUserEnd()
{
    // Shared by the guest flow and card mode 1. A card user's items and rest count are updated
    // before the save sequence is requested; everyone else goes through state 13 and its
    // one-second wait.
    if (Game_IsICCardUser() != 0) {
        Game_GiveMyDefaultItems();
        if (CPlayerData* me = Game_GetMyPlayerData()) {
            me->m_ICCardData.m_PlayerStatus.IncRest();
        }
        App_Links().LocalEventCtrl_GetActiveEvent(nullptr);
        Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_INFORMATION);
        SetState(14);
    } else {
        SetState(13);
    }
}

void CChrSelect::GuestEnd()
{
    ChrMgr_SetCustomData(0, &m_ChrData);
    ChrMgr_StopMotion(0);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
    CChrTrunkMgr_SetMomentumID(m_ChrData.Sex != 0 ? 15 : 13, -1, 0);
    ModeTV_SetMode(5, 0.0f);
    if (CSprite* tv = Sprite(CHRSELECT_NOIC_TV)) {
        tv->SetVisible(0);
    }
    if (!m_iPlayerWritten) {
        WriteGuestData();
    }
    CardUserEnd();
}

// The state words drive this: 1 is the opening clip and becomes 7, the idle loop; 4 is the chosen
// child's clip and becomes 6, finished. Any other word is left alone, so each change happens once.
void CChrSelect::UpdateGuestSprites()
{
    for (int32_t i : {CHRSELECT_BOY, CHRSELECT_GIRL}) {
        CSprite* s = Sprite(i);
        if (s == nullptr || !s->IsVisible() || !s->IsEnd()) {
            continue;
        }
        if (m_aiSpriteState[i] == 1) {
            s->PlayFromStart(4, -1, 0);
            s->SetLoop(1);
            m_aiSpriteState[i] = 7;
        } else if (m_aiSpriteState[i] == 4) {
            s->PlayFromStart(6, -1, 0);
            m_aiSpriteState[i] = 6;
            // Works because the boy and the girl are sprites 0 and 1, so 1 - i is always the other
            // child.
            if (CSprite* other = Sprite(1 - i)) {
                other->PlayFromStart(2, -1, 0);
                m_aiSpriteState[1 - i] = 6;
            }
        }
    }
    if (CSprite* tv = Sprite(CHRSELECT_NOIC_TV);
        tv != nullptr && tv->IsEnd() && m_aiSpriteState[CHRSELECT_NOIC_TV] == 1) {
        tv->PlayFromStart(1, -1, 0);
        tv->SetLoop(1);
        m_aiSpriteState[CHRSELECT_NOIC_TV] = 7;
    }
}

void CChrSelect::UpdateCard()
{
    // While the time is up and the state is below 10, CardTimeUp runs instead of the switch. From
    // state 10 on the closing states run normally.
    if (m_fTimeLeft <= 0.0f && m_iState < 10) {
        CardTimeUp();
        return;
    }
    switch (m_iState) {
    case 0:
        if (!DataBankMgr_IsLoaded(kBank)) {
            return;
        }
        m_Sprites.Create(kCardLayout);
        m_iSpritesReady = 1;
        Apply(kSetupList);
        // The notice is in none of the step lists, so it has to be hidden separately.
        if (CSprite* notice = Sprite(CHRSELECT_NOTICE)) {
            notice->SetVisible(0);
        }
        PutOnSeat(false);
        SetState(1);
        break;
    case 1:
        PlayVoice(kVoice);
        Play(kTvOn);
        SetState(12);
        break;
    case 12:
        if (m_fStateTimer < kCardIntro) {
            return;
        }
        SetState(3);
        if (m_uMode == 2 || m_uMode == 5) {
            ShowNotice(true);
        }
        {
            int32_t button = 0;
            if (const CPlayerData* me = Game_GetMyPlayerDataSafe()) {
                const CICCardChrData& card = me->m_ICCardData.m_ICChrData;
                // The inverse of ChooseButton: sex 1 with type 3 gives 5 + 3 - 1 = 7, and button 7
                // gives back sex 1 and type 3.
                button = int32_t(card.Sex != 0 ? 5 : 0) + int32_t(card.CharaType) - 1;
            }
            // Type 0 of sex 0 would give -1 and falls back to button 0. Mode 2 starts only on the
            // first button of either sex, 0 or 5.
            if (button < 0 || button > 9 || (m_uMode == 2 && button != 0 && button != 5)) {
                button = 0;
            }
            // Preselected: the phase stays 0, so the first touch after the delay plays "Untouch".
            FirstSelection(button);
            ChooseButton(button);
            Play(kTvOn);
        }
        break;
    case 9:
        // The dialog is opened by the state itself, so slot 1 must be empty on entry; TouchCard
        // closes the dialogs before it sets state 9.
        if (m_apDialog[1] == nullptr) {
            OpenDialog(1, 2, 66, nullptr);
        }
        if (m_apDialog[1] != nullptr && SysDialog_Update(m_apDialog[1]) != 0) {
            const int32_t answer = SysDialog_GetAnswer(m_apDialog[1]);
            CloseDialogs();
            // Answer 1 returns to the choice, where Reselect also sets the phase back to 1. Any
            // other answer confirms.
            if (answer == 1) {
                Reselect();
                SetState(3);
            } else {
                Apply(kConfirmedList, true);
                m_iPhase = 3;
                SetState(11);
            }
        } else if (m_apDialog[1] == nullptr) {
            // A dialog that does not open counts as closed with its first answer.
            Apply(kConfirmedList, true);
            m_iPhase = 3;
            SetState(11);
        }
        break;
    case 11:
        // Called on every update of this state, but ShowNotice closes the notice only while its
        // state word is 1, so the closing clip starts once.
        if (m_uMode == 2 || m_uMode == 5) {
            ShowNotice(false);
        }
        if (m_fStateTimer >= kEndFrames) {
            SetState(10);
        }
        break;
    case 10: CardEnd(); break;
    case 13: InformationAfterWait(); break;
    default: break;
    }
}

void CChrSelect::CardTimeUp()
{
    // Phase 1 is choosing a button and phase 2 is answering yes or no. In both a character is
    // taken as it stands, without a further question.
    if (m_iPhase == 1 || m_iPhase == 2) {
        if (m_iPhase == 1) {
            Apply(kLateChoiceList);
            Play(kTvOn);
            // TouchCard sends this momentum when the decide button is pressed. In phase 1 that has
            // not happened yet, so it is sent here; in phase 2 it has.
            CChrTrunkMgr_SetMomentumID(2, -1, 0);
        } else {
            Apply(kLateConfirmList);
        }
        m_iPhase = 3;
        Play(kDecide);
        SetState(11);
        return;
    }
    if (m_iPhase == 3) {
        return;
    }
    // Nothing touched: the idle presentation, then the preselected record is taken.
    switch (m_iTimeUpPhase) {
    // The state stays below 10 during these steps, so UpdateCard calls this again each frame and
    // m_iTimeUpPhase remembers the position: start, 80 frames of waiting, second list, then the
    // decision on the following update.
    case 0:
        ChrTrunkMgr_Start(-1);
        CChrTrunkMgr_SetMomentumID(1, -1, 0);
        Apply(kIdleTimeUp1);
        Play(kTvOn);
        m_fTimeUpClock = 0.0f;
        m_iTimeUpPhase = 1;
        break;
    case 1:
        m_fTimeUpClock += FrameTimer_GetFrameDelta();
        if (m_fTimeUpClock >= kIdleTimeUpFrames) {
            CChrTrunkMgr_SetMomentumID(2, -1, 0);
            Apply(kIdleTimeUp2, true);
            Play(kTvOn);
            m_iTimeUpPhase = 2;
        }
        break;
    default:
        Play(kDecide);
        m_iPhase = 3;
        SetState(11);
        break;
    }
}

void CChrSelect::CardEnd()
{
    ICCardChrData_Set(0, &m_ChrData);
    const CSprite* tv = Sprite(CHRSELECT_TV);
    // Hands over the frame that the TV sprite has reached, or 0 when there is no such sprite.
    ModeTV_SetMode(6, tv != nullptr ? tv->GetFrame() : 0.0f);
    CChrTrunkMgr_SetMomentumID(5, -1, 0);
    const bool switched = m_uSex != m_uStartSex;
    switch (m_uMode) {
    // Returns early because CardUserEnd sets its own state, 13 or 14; falling through to the end
    // would overwrite 13 and skip its wait.
    case 1: CardUserEnd(); return;
    case 2:
        // Here the items are reset only when the sex has changed, while mode 3 resets them every
        // time.
        if (switched) {
            Game_ResetMyItems();
        }
        Game_SetNextSequenceAfterSave(GAMESEQ_COMMITSERV, GAMESEQ_GAMEOVER2);
        m_iBarUpdate = 0;
        break;
    case 3:
        Game_ResetMyItems();
        Game_SetNextSequenceAfterSave(GAMESEQ_COMMITSERV, GAMESEQ_PASSEND);
        break;
    case 4: Game_SetNextSequence(GAMESEQ_VER1CONV_INFO); break;
    default:
        if (switched) {
            Game_ResetMyItems();
        }
        Game_SetNextSequence(GAMESEQ_VER2CONV_INFO);
        break;
    }
    SetState(14);
}

// ---- [SECTION] touches

void CChrSelect::TouchGuest()
{
    if (TouchArea_HitTest(&m_ButtonTouch) == 0) {
        return;
    }
    const bool boy = TouchArea_IsHit(&m_ButtonTouch, "otokonoko") != 0;
    const bool girl = TouchArea_IsHit(&m_ButtonTouch, "onnanoko") != 0;
    if (!boy && !girl) {
        return;
    }
    // Set even when the touch comes too early to count, which is enough to stop the warnings in
    // UpdateTime.
    m_iTouched = 1;
    if (m_iState != 3) {
        return;
    }
    // The boy needs no copy, since m_ChrData already holds the default male record in this mode.
    if (girl) {
        m_ChrData = m_FemaleData;
    }
    CChrTrunkMgr_SetMomentumID(girl ? 14 : 12, -1, 0);
    Play(kDecide);
    SetState(4);
    const int32_t chosen = girl ? CHRSELECT_GIRL : CHRSELECT_BOY;
    for (int32_t i : {CHRSELECT_BOY, CHRSELECT_GIRL}) {
        if (CSprite* s = Sprite(i)) {
            // The chosen child gets clip 5 and state word 4, the other clip 3 and word 3.
            // UpdateGuestSprites follows only the 4 and moves both to 6 when that clip ends.
            s->PlayFromStart(i == chosen ? 5 : 3, -1, 0);
            m_aiSpriteState[i] = i == chosen ? 4 : 3;
        }
    }
}

void CChrSelect::TouchCard()
{
    // The highlighted button pulses while the player chooses.
    if (m_iPhase == 1) {
        const int32_t b = m_iHighlighted >= 1 && m_iHighlighted <= 9 ? m_iHighlighted : 0;
        CSprite* s = Sprite(b);
        if (s != nullptr && m_aiSpriteState[b] == 3) {
            m_fPulse += FrameTimer_GetFrameDelta();
            const float previous = s->GetFrame();
            // Below 0 the pulse holds frame 10. From 0 it runs backwards at 0.6 a frame: 9.99 at
            // 0, 3.99 at 10, and below 0 just after 16.65, which ends it.
            const float shown = m_fPulse < 0.0f ? 10.0f : 9.99f - 0.6f * m_fPulse;
            s->SetClip(5);
            s->SetSpeed(-0.6f);
            s->SetFrame(shown);
            s->Evaluate(0);
            // Clip 5 was evaluated only for its effect on this frame. Clip 4 gets its own frame
            // back so that its normal playback goes on undisturbed.
            s->SetClip(4);
            s->SetSpeed(1.0f);
            s->SetFrame(previous);
            if (shown < 0.0f) {
                m_aiSpriteState[b] = 2;
                // The next pulse on this screen therefore begins with 28 frames of holding before
                // it moves.
                m_fPulse = -28.0f;
            }
        }
    }
    // Runs on below zero, and both tests below want a negative value: a delay of 60 has passed
    // after 61 steps of 1.
    m_iInputDelay -= int32_t(FrameTimer_GetFrameDelta());
    if (TouchArea_HitTest(&m_ButtonTouch) != 0) {
        int32_t id = -1;
        if (TouchArea_GetHitId(&m_ButtonTouch, "ChrButton", &id) != 0) {
            m_iTouched = 1;
            // The first touch after the delay opens phase 1 and is then handled as a normal touch
            // as well. Earlier touches only count for m_iTouched.
            if (m_iPhase == 0) {
                if (m_iInputDelay >= 0) {
                    return;
                }
                m_iPhase = 1;
                Play(kUntouch);
            }
            if (m_iPhase != 1) {
                Play(kUntouch);
            } else if (id >= 0 && id <= 9) {
                if (m_iHighlighted < 0) {
                    FirstSelection(id);
                    Play(kSelectSe);
                    Play(kTvOn);
                } else if (id != m_iHighlighted) {
                    // Touching the highlighted button again skips both records, and ChooseButton
                    // then finds the same record and does not rebuild the avatar.
                    ButtonRecord(m_iHighlighted, kDeselect);
                    ButtonRecord(id, kSelect);
                    Play(kSelectSe);
                }
                ChooseButton(id);
            } else if (id == 10 && m_iHighlighted >= 0 && m_iInputDelay < 0) {
                Apply(kDecideList);
                // Must follow Apply, whose button row covers all ten buttons and would otherwise
                // overwrite the chosen one's record.
                ButtonRecord(m_iHighlighted, kDecided);
                CChrTrunkMgr_SetMomentumID(2, -1, 0);
                m_iPhase = 2;
                Play(kDecide);
                Play(kTvOn);
                if (m_uMode == 2 || m_uMode == 5) {
                    ShowNotice(false);
                }
            } else {
                Play(kUntouch);
            }
        }
    }
    if (TouchArea_HitTest(&m_YesNoTouch) != 0 && m_iPhase == 2 && m_iState != 9) {
        int32_t id = -1;
        if (TouchArea_GetHitId(&m_YesNoTouch, "YesNoButton", &id) == 0) {
            return;
        }
        if (id == 0) {
            // In mode 5 a changed sex is confirmed once more through the dialog of state 9; in all
            // other cases yes ends the choice at once.
            if (m_uMode == 5 && m_uSex != m_uStartSex) {
                CloseDialogs();
                m_iPhase = 3;
                SetState(9);
            } else {
                Apply(kConfirmedList, true);
                m_iPhase = 3;
                SetState(11);
            }
            Play(kDecide);
        } else if (id == 1) {
            Reselect();
        } else {
            Play(kUntouch);
        }
    }
}

// Back to the choice: the reselect list, the highlighted button idle again.
void CChrSelect::Reselect()
{
    CChrTrunkMgr_SetMomentumID(3, -1, 0);
    Apply(kReselectList);
    if (m_iHighlighted >= 0) {
        // After Apply for the same reason as in TouchCard. State word 3 set here is also what lets
        // the highlighted button pulse.
        ButtonRecord(m_iHighlighted, kSelectedIdle);
    }
    m_iPhase = 1;
    Play(kCancel);
    Play(kTvOn);
    if (m_uMode == 2 || m_uMode == 5) {
        ShowNotice(true);
    }
}

// ---- [SECTION] the sprite steps, the seat, the dialogs

void CChrSelect::ApplyOne(const Step& step)
{
    CSprite* s = Sprite(step.sprite);
    if (s == nullptr) {
        return;
    }
    s->SetVisible(step.visible);
    s->SetLoop(0);
    s->SetSpeed(1.0f);
    s->SetFrame(0.0f);
    s->SetClip(step.clip);
    s->SetNextClip(step.next);
    s->SetNextClipLoop(step.nextLoop);
    s->SetDelay(step.delay);
    // The state word belongs to this screen and not to the sprite; it must be set together with
    // the clip, because the update and touch code decide by it.
    m_aiSpriteState[step.sprite] = step.state;
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    s->SetMatrix(&identity);
}

void CChrSelect::Apply(const Step* list, bool keepTvFrame)
{
    for (const Step* st = list; st->sprite != -1; ++st) {
        const int32_t first = st->sprite == kButtons ? 0 : st->sprite;
        const int32_t last = st->sprite == kButtons ? 9 : st->sprite;
        for (int32_t i = first; i <= last; i++) {
            CSprite* s = Sprite(i);
            if (s == nullptr) {
                continue;
            }
            // Read before ApplyOne, which puts the frame back to 0. With keepTvFrame the TV goes
            // on from this frame instead of restarting.
            const float frame = s->GetFrame();
            Step one = *st;
            one.sprite = i;
            ApplyOne(one);
            if (st->next < 0) {
                s->ClearNextClip();
            }
            s->SetAutoHide(0);
            if (keepTvFrame && i == CHRSELECT_TV) {
                s->SetFrame(frame);
            }
        }
    }
}

void CChrSelect::ButtonRecord(int32_t button, int32_t which)
{
    // Also catches -1, the value of m_iHighlighted when no button is highlighted.
    if (button < 0 || button > 9) {
        return;
    }
    Step one = kButtonRecords[which];
    one.sprite = button;
    ApplyOne(one);
}

void CChrSelect::FirstSelection(int32_t button)
{
    ButtonRecord(button, kSelect);
    ApplyOne(kFirstDecide);
    ApplyOne(kFirstTv);
    ChrTrunkMgr_Start(-1);
    CChrTrunkMgr_SetMomentumID(1, -1, 0);
    // Holds back the first touch of a preselected button and the decide button for a short time.
    m_iInputDelay = kSelectDelay;
}

// The button's character: the default record of its sex with its type, on seat 0.
void CChrSelect::ChooseButton(int32_t button)
{
    m_iHighlighted = button;
    m_iSelected = button;
    // Buttons 0 to 4 are male and 5 to 9 female, each with types 1 to 5: button 7 gives sex 1 and
    // type 7 % 5 + 1 = 3.
    const int32_t sex = button > 4 ? 1 : 0;
    const CICCardChrData r = RecordOf(sex, button % 5 + 1);
    m_uSex = uint8_t(sex);
    // The avatar is rebuilt only when some byte of the record differs, so repeated touches on one
    // button cost nothing.
    if (std::memcmp(&r, &m_ChrData, sizeof r) != 0) {
        m_ChrData = r;
        PutOnSeat(true);
    }
}

void CChrSelect::PutOnSeat(bool waitMotion)
{
    // The record goes in first, because the avatar is built from it.
    ChrMgr_SetCustomData(0, &m_ChrData);
    ChrMgr_SetCharacter(0);
    if (waitMotion) {
        // The waiting motion comes from this bank. When it is not loaded, the avatar is still
        // built and the momentum below still set.
        if (DataBankMgr_IsLoaded("zpm00_V2")) {
            ChrMgr_SetMotion(0, DataBankMgr_GetTex("zpm00_V2/MOT/qz_wait_01_m"), 0.0f, 0.0f);
        }
        CChrTrunkMgr_SetMomentumID(1, -1, 0);
    }
}

// The data transfer notice of modes 2 and 5: its page (mode 5 the second), or its closing clip.
void CChrSelect::ShowNotice(bool show)
{
    CSprite* n = Sprite(CHRSELECT_NOTICE);
    if (n == nullptr) {
        return;
    }
    if (!show) {
        // Makes repeated calls harmless: only an open notice, state word 1, is closed, and it then
        // becomes 6.
        if (m_aiSpriteState[CHRSELECT_NOTICE] == 1) {
            n->PlayFromStart(1, -1, 1);
            m_aiSpriteState[CHRSELECT_NOTICE] = 6;
        }
        return;
    }
    n->SetVisible(1);
    n->SetClip(0);
    n->SetFrame(999.0f);
    n->Evaluate(0);
    // Clip 3 is evaluated at a single frame to pick the page, 1 for mode 5 and 0 for mode 2. Clip
    // 0 must be set again afterwards, since it is the one that plays and then leads into the
    // looping clip 2.
    n->SetClip(3);
    n->SetFrame(m_uMode == 5 ? 1.0f : 0.0f);
    n->Evaluate(0);
    n->SetClip(0);
    n->SetFrame(0.01f);
    n->SetLoop(0);
    n->SetNextClip(2);
    n->SetNextClipLoop(1);
    m_aiSpriteState[CHRSELECT_NOTICE] = 1;
}

void CChrSelect::OpenDialog(int32_t slot, int32_t kind, int32_t number, const char* text)
{
    // Overwrites the slot without closing it, so a dialog still open there has to be closed first.
    // On failure the pointer stays null, which is how the callers notice.
    m_aDialog[slot] = CSysDialog{};
    m_apDialog[slot] =
        SysDialog_Open(&m_aDialog[slot], kind, number, kDialogPriority, text, 0) != 0 ? &m_aDialog[slot] : nullptr;
}

void CChrSelect::CloseDialogs()
{
    // Taken by reference so that the pointer itself becomes null; a second call then does nothing.
    for (CSysDialog*& d : m_apDialog) {
        if (d != nullptr) {
            SysDialog_Close(d);
            d = nullptr;
        }
    }
}

// ---- [SECTION] draw, free functions

void CChrSelect::Draw()
{
    DrawLayer_Select(kDrawLayer);
    if (m_iSpritesReady) {
        m_Sprites.Draw();
    }
    // Drawn after the sprites on the same layer.
    for (CSysDialog* d : m_apDialog) {
        if (d != nullptr) {
            SysDialog_Draw(d);
        }
    }
    DrawLayer_Select(kSpriteLayer);
}

void CChrSelect::Draw2() { DrawLayer_Select(kSpriteLayer); }

int32_t ChrSelect_Create(PnTask* parent, int32_t mode)
{
    // An existing screen is kept and the new mode is ignored. The constructor sets g_pChrSelect,
    // so the pointer is valid for the return below, which gives the sex the screen currently
    // holds.
    if (g_pChrSelect == nullptr) {
        new CChrSelect(parent, mode);
    }
    return g_pChrSelect->m_ChrData.Sex;
}

// Null before a screen has been created and after it has been destroyed.
CChrSelect* ChrSelect_Get() { return g_pChrSelect; }
