// adicon.cpp -- the advert icon slideshow: today's kind-1 pictures in table order, each faded in,
// shown for its advert seconds and faded out, then the finished flag
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "graphics/hytexture.h"
#include "host/log/vqlog.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "screens/attract/attractpages.h"
#include "screens/attract/internal/advertise_internal.h"

namespace {

constexpr char kBank[] = "adicon";
constexpr int32_t kLayer = 61;
constexpr float kFadeWait = 40.0f;
constexpr float kFadeOutWait = 64.0f;
constexpr float kEndWait = 40.0f;

} // namespace

CAdIcon::CAdIcon(PnTask* parent) : CScreenTask(parent)
{
    HoldBank(kBank);
    std::memset(m_Pictures, 0, sizeof m_Pictures);
    Picture_GetList(m_Pictures, int32_t(WzMisc::GetUintDate()), 1);
}

CAdIcon::~CAdIcon() { ReleaseTexture(); }

void CAdIcon::ReleaseTexture()
{
    if (m_pTexture != nullptr) {
        m_pTexture->Release();
        m_pTexture = nullptr;
    }
}

void CAdIcon::SetupIcon()
{
    // Set up hidden: the slideshow never shows its icon.
    Advertise_SetupSprite(&m_Icon, kBank, "Wz_Adv_Zg_Icon", "Adv_Zg_Icon", 1, 5000);
    m_Icon.SetClip(0);
    m_Icon.SetPriority(4998);
    m_Icon.SetFrame(0.0f);
    m_Icon.Evaluate(0);
    m_Icon.SetVisible(0);
    m_Icon.SetLoop(1);
    m_iReady = 1;
}

void CAdIcon::UpdateIcon(float dt)
{
    m_Icon.Advance(dt);
    m_Icon.Evaluate(0);
}

void CAdIcon::Update()
{
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    if (m_iReady == 0) {
        SetupIcon();
        return;
    }
    // The icon moves after the state's step, before the frame is counted on the timer.
    RunRows(kStates, [this] { UpdateIcon(FrameTimer_GetFrameDelta()); });
}

// Each state: the frames it waits (its timer above them), the state after it, its step, and what it
// does as its wait ends; the shown picture's wait is its own seconds, which its step reads.
const ScreenPhase<CAdIcon> CAdIcon::kStates[7] = {
    {ADICON_START, "start", 0.0f, ADICON_NEXT, &CAdIcon::Started},
    {ADICON_NEXT, "next picture", 0.0f, ADICON_READ, &CAdIcon::NextPicture},
    {ADICON_READ, "read", 0.0f, ADICON_FADE_IN, &CAdIcon::ReadPicture},
    {ADICON_FADE_IN, "fade in", kFadeWait, ADICON_SHOWN, nullptr, nullptr, &CAdIcon::FadeIn},
    {ADICON_SHOWN, "shown", &CAdIcon::ShownFrames, ADICON_FADE_OUT, nullptr, nullptr, &CAdIcon::Show},
    {ADICON_FADE_OUT, "fade out", kFadeOutWait, ADICON_NEXT, nullptr, nullptr, &CAdIcon::FadeOut},
    {ADICON_END_WAIT, "end wait", kEndWait, ADICON_FINISHED, nullptr, nullptr, &CAdIcon::WaitForEnd},
    // ADICON_FINISHED: nothing; the attract kills the slideshow.
};

void CAdIcon::NextPicture()
{
    if (m_iIndex < PICTURE_MAX && m_Pictures[m_iIndex].fileNo != 0) {
        VqLogDebug("Reading");
        GoOn();
    } else {
        SetState(ADICON_END_WAIT);
    }
}

// A missing, unreadable or mis-sized picture is passed over at once.
void CAdIcon::ReadPicture()
{
    const PictureEntry& e = m_Pictures[m_iIndex];
    HyTexture* picture = Picture_LoadImage(e.fileNo, e.imageIndex);
    if (picture == nullptr) {
        ++m_iIndex;
        SetState(ADICON_NEXT);
        return;
    }
    ReleaseTexture();
    m_pTexture = picture;
    GoOn();
}

void CAdIcon::FadeIn() { ScreenFade_Start(1, 1, 8.0f); }

// A picture stands its entry's advert seconds, then fades out.
float CAdIcon::ShownFrames() const { return float(m_Pictures[m_iIndex].advertSeconds) * 60.0f; }

void CAdIcon::Show() { ScreenFade_Start(2, 1, 8.0f); }

void CAdIcon::FadeOut() { ++m_iIndex; }

void CAdIcon::WaitForEnd()
{
    m_iFinished = 1;
    m_iDone = 1;
}

void CAdIcon::Draw()
{
    if (m_iReady == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Icon.Draw(nullptr);
    if ((GetState() == ADICON_SHOWN || GetState() == ADICON_FADE_OUT) && m_pTexture != nullptr) {
        WzMisc::DrawTexQuad(512.0f, 384.0f, 1024.0f, 768.0f, m_pTexture, 5000, 0xFFFFFFFFu, 0);
    }
    DrawLayer_Select(old);
}

void AdIcon_Create(PnTask* parent) { CAdIcon::Create(parent); }

int32_t AdIcon_IsFinished()
{
    const CAdIcon* s = CAdIcon::Get();
    return s != nullptr ? s->IsFinished() : 0;
}

int32_t AdIcon_IsDone() { return CAdIcon::IsDone() ? 1 : 0; }

void AdIcon_Kill() { CAdIcon::Delete(); }

CAdIcon* AdIcon_Get() { return CAdIcon::Get(); }
