// adicon.cpp -- the advert icon slideshow: today's kind-1 pictures in table order, each faded in,
// shown for its advert seconds and faded out, then the finished flag
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "graphics/objects/hytexture.h"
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

CAdIcon* g_adIcon = nullptr;

} // namespace

CAdIcon::CAdIcon(PnTask* parent) : PnTask(parent)
{
    DataBankMgr_ReqLoad(kBank, 0, 0);
    std::memset(m_Pictures, 0, sizeof m_Pictures);
    g_adIcon = this;
    Picture_GetList(m_Pictures, int32_t(WzMisc::GetUintDate()), 1);
}

CAdIcon::~CAdIcon()
{
    ReleaseTexture();
    if (g_adIcon == this) {
        g_adIcon = nullptr;
    }
    DataBankMgr_ReqFree(kBank, 0);
}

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
    switch (m_iState) {
    case 0: SetState(5); break;
    case 5:
        if (m_iIndex < PICTURE_MAX && m_Pictures[m_iIndex].fileNo != 0) {
            VqLogDebug("Reading");
            SetState(10);
        } else {
            SetState(20);
        }
        break;
    case 10: {
        // A missing, unreadable or mis-sized picture is passed over at once.
        const PictureEntry& e = m_Pictures[m_iIndex];
        HyTexture* picture = Picture_LoadImage(e.fileNo, e.imageIndex);
        if (picture == nullptr) {
            ++m_iIndex;
            SetState(5);
            break;
        }
        ReleaseTexture();
        m_pTexture = picture;
        SetState(11);
        break;
    }
    case 11:
        if (m_fTimer > kFadeWait) {
            ScreenFade_Start(1, 1, 8.0f);
            SetState(12);
        }
        break;
    case 12:
        if (m_fTimer > float(m_Pictures[m_iIndex].advertSeconds) * 60.0f) {
            ScreenFade_Start(2, 1, 8.0f);
            SetState(13);
        }
        break;
    case 13:
        if (m_fTimer > kFadeOutWait) {
            ++m_iIndex;
            SetState(5);
        }
        break;
    case 20:
        if (m_fTimer > kEndWait) {
            m_iFinished = 1;
            m_iDone = 1;
            SetState(21);
        }
        break;
    default: break;
    }
    const float dt = FrameTimer_GetFrameDelta();
    UpdateIcon(dt);
    AdvanceTimer(dt);
}

void CAdIcon::Draw()
{
    if (m_iReady == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Icon.Draw(nullptr);
    if ((m_iState == 12 || m_iState == 13) && m_pTexture != nullptr) {
        WzMisc::DrawTexQuad(512.0f, 384.0f, 1024.0f, 768.0f, m_pTexture, 5000, 0xFFFFFFFFu, 0);
    }
    DrawLayer_Select(old);
}

void AdIcon_Create(PnTask* parent)
{
    if (g_adIcon == nullptr) {
        new CAdIcon(parent);
    }
}

int32_t AdIcon_IsFinished() { return g_adIcon != nullptr ? g_adIcon->IsFinished() : 0; }

int32_t AdIcon_IsDone() { return g_adIcon != nullptr ? g_adIcon->IsDone() : 1; }

void AdIcon_Kill()
{
    if (g_adIcon != nullptr) {
        g_adIcon->Kill();
        g_adIcon = nullptr;
    }
}

CAdIcon* AdIcon_Get() { return g_adIcon; }
