// makeiccard.cpp -- the make-IC-card offer: its steps (offer, card window, refusal, closing), the
// classification of the card put in, the hand-over of this play's data to the new card
#include "screens/card/makeiccard.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "app/frametimer.h"
#include "devices/iccardmgr.h"
#include "game/game.h"
#include "player/iccarddata.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

constexpr char kBank[] = "iccard";
constexpr char kChart[] = "iccard/PXC/Wz_Make_IC";
constexpr char kTexture[] = "iccard/TEX/Wz_Make_IC";

struct SpriteRow {
    const char* anim;
    int32_t priority;
    int32_t parent; // -1 none
    int32_t element;
};
const SpriteRow kSprites[MIC_SPRITES] = {
    {"iccard/PXA/Make_IC_Window1", 5000, -1, 0},
    {"iccard/PXA/Make_IC_Button_Yes", 4998, -1, 0},
    {"iccard/PXA/Make_IC_Button_No", 4998, -1, 0},
    {"iccard/PXA/Make_IC_Window1_Timer", 4998, MIC_OFFER, 26},
    {"iccard/PXA/Make_IC_Window2", 5000, -1, 0},
    {"iccard/PXA/Make_IC_Window2_TimeNumber", 4998, MIC_CARD, 23},
    {"iccard/PXA/Make_IC_Window2_TimeNumber", 4998, MIC_CARD, 22},
    {"iccard/PXA/Make_IC_Window2_TimeNumber", 4998, MIC_CARD, 21},
    {"iccard/PXA/Make_IC_Button_Cancel", 4998, -1, 0},
};
const int32_t kOfferSprites[] = {MIC_OFFER, MIC_YES, MIC_NO, MIC_TIMER};
const int32_t kCardSprites[] = {MIC_CARD, MIC_DIGIT0, MIC_DIGIT1, MIC_DIGIT2, MIC_CANCEL};
// The timed steps go on once more than 10 frames have passed in them.
constexpr float kStepFrames = 10.0f;

void PlaySe(const char* path, int32_t row, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, row, column, 512.0f, 0);
}

// Plays the clip from frame 0 with the next clip queued (or once, hiding at its end).
void Play(CSprite& s, int32_t clip, int32_t next)
{
    s.SetVisible(1);
    s.SetClip(clip);
    s.SetFrame(0.0f);
    if (next >= 0) {
        s.SetLoop(1);
        s.SetNextClip(next);
    } else {
        s.SetLoop(0);
        s.SetAutoHide(1);
    }
}

// Shows n on the sprite as the frame of clip 3, back to clip 2 at the frame it had.
void Stamp(CSprite& s, int32_t n)
{
    const int32_t clip = s.GetClip();
    const float frame = s.GetFrame();
    s.SetClip(3);
    s.SetFrame(float(n));
    s.Evaluate(1);
    s.SetClip(clip == 3 ? 2 : clip);
    s.SetFrame(frame);
}

} // namespace

int32_t MakeICCard_ClassifyCard()
{
    const int32_t init = IcCardMgr_GetInitState();
    if (init != 0) {
        return init == 1 ? 0 : 4;
    }
    const int32_t module = IcCardMgr_GetModuleState();
    if (module < 6) {
        return module < 2 ? 0 : 2;
    }
    if (IcCardMgr_AreBothCardsRead() != 0) {
        return 4;
    }
    if (IcCardMgr_IsVer0CardInSlot(-1) != 0) {
        return 3;
    }
    if (IcCardMgr_IsDummy() != 0 || IcCardMgr_IsDataBroken() != 0 || IcCardMgr_IsLockError() != 0) {
        return 4;
    }
    if (IcCardMgr_IsCardKindSpecial() != 0 || IcCardMgr_GetRemainingPlays() == 0) {
        return 3;
    }
    if (IcCardMgr_IsWriteDone() != 0 || IcCardMgr_IsNewCard() != 0) {
        return 1;
    }
    const uint8_t* image = IcCardMgr_ReadData(0, 0);
    if (image == nullptr) {
        return 4;
    }
    CICCardData card;
    memcpy(static_cast<void*>(&card), image, sizeof card);
    return card.IsValid() != 0 ? 3 : 4;
}

// Its bank goes in its destructor, with the dialog and the sprites it shows.
CMakeICCard::CMakeICCard(PnTask* parent) : CScreenTask(parent)
{
    TouchArea_Init(&m_Touch);
    DataBankMgr_ReqLoad(kBank, 0, 0);
}

CMakeICCard::~CMakeICCard()
{
    DataBankMgr_ReqFree(kBank, 0);
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
        delete m_pDialog;
    }
    TouchArea_Destroy(&m_Touch);
}

void CMakeICCard::Open(const int32_t* sprites, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        Play(m_Sprites[sprites[i]], 0, 2);
    }
}

void CMakeICCard::Refuse(int32_t number)
{
    IcCardMgr_RequestUnlock();
    m_pDialog = new CSysDialog{};
    SysDialog_Open(m_pDialog, 2, number, 3000, nullptr, 0);
    ChangePhase(kSteps, MIC_STEP_REFUSED);
}

// The new card takes this play's data.
void CMakeICCard::TakeCard()
{
    Game_SetICCardUser(1);
    Game_CopyMyPlayerData(&m_PlayerData);
    m_PlayerData.m_iCardKind = 1;
    m_PlayerData.m_ICCardData.m_PlayerStatus.CardType = 1;
    m_PlayerData.m_iActive = 1;
    uint32_t id = 0;
    m_PlayerData.m_iAccessCode = IcCardMgr_GetCardId(&id) != 0 ? id : 0;
    Game_SetMyPlayerData(&m_PlayerData);
    CConfigMgr::CountCardIssue(); // a card made on this cabinet
    Game_SetNextSequence(GAMESEQ_MCNAMEENTRY);
    ChangePhase(kSteps, MIC_STEP_TAKEN);
}

// The steps: the timed ones do their work as their frames end (their leave); the offer's and the
// card's touches and count-downs run beside the steps. The offer closes once its count-down has gone
// below 0, in its 1201st frame. The card waits for a card, a touch or its own count-down (m_fCount);
// refused waits for its message box; taken and done are ends (the game flow takes the screen).
const ScreenPhase<CMakeICCard> CMakeICCard::kSteps[] = {
    {MIC_STEP_OPEN, "open", kStepFrames, MIC_STEP_OFFER, nullptr, nullptr, &CMakeICCard::OpenOffer},
    {MIC_STEP_OFFER, "offer", MAKEICCARD_OFFER_FRAMES, MIC_STEP_CLOSE, nullptr},
    {MIC_STEP_YES, "yes", kStepFrames, MIC_STEP_CARD_OPEN, nullptr, nullptr, &CMakeICCard::CloseOffer},
    {MIC_STEP_CARD_OPEN, "card open", kStepFrames, MIC_STEP_CARD, nullptr, nullptr, &CMakeICCard::OpenCard},
    {MIC_STEP_CARD, "card", 0.0f, MIC_STEP_CARD, &CMakeICCard::WaitCard},
    {MIC_STEP_TAKEN, "taken", 0.0f, MIC_STEP_TAKEN, nullptr},
    {MIC_STEP_REFUSED, "refused", 0.0f, MIC_STEP_REFUSED, nullptr},
    {MIC_STEP_CLOSE, "close", kStepFrames, MIC_STEP_LEAVE, nullptr, nullptr, &CMakeICCard::Close},
    {MIC_STEP_LEAVE, "leave", kStepFrames, MIC_STEP_DONE, nullptr, nullptr, &CMakeICCard::Leave},
    {MIC_STEP_DONE, "done", 0.0f, MIC_STEP_DONE, nullptr},
};

void CMakeICCard::OpenOffer()
{
    m_iCountSe = 10;
    Open(kOfferSprites, 4);
    TouchArea_SetGroup(&m_Touch, "iccard/iccard1");
}

void CMakeICCard::CloseOffer()
{
    for (int32_t n : kOfferSprites) {
        Play(m_Sprites[n], 1, -1);
    }
}

void CMakeICCard::OpenCard()
{
    m_iCountSe = 10;
    m_fCount = MAKEICCARD_CARD_FRAMES;
    Open(kCardSprites, 5);
    TouchArea_SetGroup(&m_Touch, "iccard/iccard2");
    IcCardMgr_RequestLock();
}

// A card being read holds the count-down.
void CMakeICCard::WaitCard()
{
    switch (MakeICCard_ClassifyCard()) {
    case 1: TakeCard(); break;
    case 2: m_bReading = true; break;
    case 3: Refuse(35); break;
    case 4: Refuse(36); break;
    default: break;
    }
}

void CMakeICCard::Close()
{
    IcCardMgr_RequestUnlock();
    for (CSprite& s : m_Sprites) {
        if (s.IsVisible()) {
            Play(s, 1, -1);
        }
    }
}

void CMakeICCard::Leave() { Game_SetNextSequence(GAMESEQ_GAMEOVER); }

void CMakeICCard::Update()
{
    // A bank the index does not hold is never loaded: the offer runs without its pictures.
    if (DataBankMgr_IsLoaded(kBank) == 0 && DataBankMgr_FindBank(kBank) >= 0) {
        return;
    }
    if (m_bSetup == 0) {
        for (int32_t i = 0; i < MIC_SPRITES; ++i) {
            CSprite& s = m_Sprites[i];
            s.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(kSprites[i].anim), DataBankMgr_GetTex(kTexture), 1,
                    1.0f, kSprites[i].priority);
            if (kSprites[i].parent >= 0) {
                s.AttachTo(&m_Sprites[kSprites[i].parent], kSprites[i].element);
            }
            s.SetClip(2);
            s.SetFrame(0.0f);
            s.Evaluate(1);
            s.SetVisible(0);
        }
        m_bSetup = 1;
        return;
    }
    m_bReading = false;
    // The step's frames count after its step, the dialog and the touches.
    RunRows(kSteps, [&] {
        for (CSprite& s : m_Sprites) {
            s.UpdateScaled(1.0f);
            s.Evaluate(0);
        }
        if (m_pDialog != nullptr && SysDialog_Update(m_pDialog) != 0) {
            SysDialog_Close(m_pDialog);
            delete m_pDialog;
            m_pDialog = nullptr;
            IcCardMgr_RequestLock();
            ChangePhase(kSteps, MIC_STEP_CARD);
        }
        Touch();
    });
    if (!m_bReading) {
        CountDown();
    }
}

void CMakeICCard::Touch()
{
    const int32_t step = m_Phase.Phase();
    if (step != MIC_STEP_OFFER && step != MIC_STEP_CARD) {
        return;
    }
    if (TouchArea_HitTest(&m_Touch) == 0) {
        return;
    }
    if (step == MIC_STEP_OFFER && TouchArea_IsHit(&m_Touch, "yes") != 0) {
        PlaySe("se/20_Kettei.adx", 2, 22);
        Play(m_Sprites[MIC_YES], 4, 2);
        ChangePhase(kSteps, MIC_STEP_YES);
    } else if (step == MIC_STEP_OFFER && TouchArea_IsHit(&m_Touch, "no") != 0) {
        PlaySe("se/Cancel.adx", 2, 217);
        Play(m_Sprites[MIC_NO], 4, 2);
        ChangePhase(kSteps, MIC_STEP_CLOSE);
    } else if (step == MIC_STEP_CARD && TouchArea_IsHit(&m_Touch, "cancel") != 0) {
        PlaySe("se/Cancel.adx", 2, 217);
        Play(m_Sprites[MIC_CANCEL], 4, 2);
        ChangePhase(kSteps, MIC_STEP_CLOSE);
    }
}

// The offer's time left is its row's clock; the card window's is its own (m_fCount): it stands
// still while a card is read and goes on after a refusal's message.
void CMakeICCard::CountDown()
{
    const int32_t step = m_Phase.Phase();
    if (step != MIC_STEP_OFFER && step != MIC_STEP_CARD) {
        return;
    }
    if (step == MIC_STEP_CARD) {
        m_fCount -= FrameTimer_GetFrameDelta();
    }
    const float left = step == MIC_STEP_OFFER ? MAKEICCARD_OFFER_FRAMES - m_Phase.Frames() : m_fCount;
    const int32_t seconds = int32_t(left / 60.0f);
    if (step == MIC_STEP_OFFER) {
        Stamp(m_Sprites[MIC_TIMER], seconds);
    } else {
        int32_t scale = 1;
        for (int32_t d = MIC_DIGIT0; d <= MIC_DIGIT2; ++d, scale *= 10) {
            Stamp(m_Sprites[d], seconds / scale % 10);
        }
    }
    if (left < 0.0f) {
        if (step == MIC_STEP_CARD) {
            ChangePhase(kSteps, MIC_STEP_CLOSE);
        }
        return; // the offer's row closes it at the next frame
    }
    if (int32_t(left) < m_iCountSe * 60) {
        PlaySe(m_iCountSe < 4 ? "se/count_down2.adx" : "se/count_down1.adx", 2, m_iCountSe < 4 ? 389 : 388);
        --m_iCountSe;
    }
}

void CMakeICCard::Draw()
{
    if (m_bSetup == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    for (CSprite& s : m_Sprites) {
        if (s.IsVisible()) {
            s.Draw(nullptr);
        }
    }
    DrawLayer_Select(old);
    if (m_pDialog != nullptr) {
        SysDialog_Draw(m_pDialog);
    }
}

// Each offer is made new: the game's sequence change kills the one before.
void MakeICCard_Create(PnTask* parent) { new CMakeICCard(parent); }

CMakeICCard* MakeICCard_Get() { return CMakeICCard::Get(); }
