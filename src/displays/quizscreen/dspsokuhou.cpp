// dspsokuhou.cpp -- the flash-report banners on one sprite of the manager: the announcement that
// plays once with its voice and jingle (type 111) and the resident banner that reacts to the
// question window's size (112)
#include "app/frametimer.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

using namespace dsp;

namespace {

constexpr char kChart[] = "quiz_commonV2/PXC/Wzv2_Quiz_Common";
constexpr char kAnim[] = "quiz_commonV2/PXA/Wzv2_Quiz_Common_Sokuhou";
constexpr char kTexture[] = "quiz_commonV2/TEX/Wzv2_Quiz_Common";
constexpr int32_t kClips = 4; // 0 the announcement, 1 the banner's loop, 2 smaller, 3 larger

// A new banner sprite in place of the old one; null (and logged) without its animation.
CSprite* NewBanner(CSprite*& member, int32_t type)
{
    delete member;
    member = new CSprite;
    member->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(kAnim), DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
    if (SpriteLacks(member, kClips, type)) {
        delete member;
        member = nullptr;
    }
    return member;
}

} // namespace

void ScrDspMgr::SokuhouStart(ScrDspSlot* s)
{
    Request(DSP_SOKUHOU_BANNER, SCRDSP_STOP, s->m_aArg); // the resident banner gives way
    CSprite* banner = NewBanner(m_pSokuhouSprite, DSP_SOKUHOU);
    if (banner == nullptr) {
        RequestWord(DSP_SOKUHOU, SCRDSP_STOP, 0);
        return;
    }
    banner->SetClip(0);
    banner->Evaluate(0);
    banner->SetPriority(3000);
    PlayVoice("system_mirk/700000007.adx", 865);
    PlaySe("se/522_sokuho.adx", 166);
    s->m_aArg[0] = 0;
}

void ScrDspMgr::BannerStart(ScrDspSlot*)
{
    CSprite* banner = NewBanner(m_pSokuhouSprite, DSP_SOKUHOU_BANNER);
    if (banner == nullptr) {
        RequestWord(DSP_SOKUHOU_BANNER, SCRDSP_STOP, 0);
        return;
    }
    banner->SetPriority(5000);
    banner->SetClip(1);
    banner->Evaluate(0);
}

void ScrDspMgr::SokuhouStop(ScrDspSlot*)
{
    delete m_pSokuhouSprite;
    m_pSokuhouSprite = nullptr;
}

// One pass of the looping clip 0: when the frame wraps the announcement stops (and is not drawn).
void ScrDspMgr::SokuhouUpdate(ScrDspSlot* s)
{
    if (m_pSokuhouSprite == nullptr) {
        return;
    }
    const float before = m_pSokuhouSprite->GetFrame();
    m_pSokuhouSprite->UpdateScaled(1.0f);
    m_pSokuhouSprite->Evaluate(0);
    if (m_pSokuhouSprite->GetFrame() < before) {
        Request(DSP_SOKUHOU, SCRDSP_STOP, s->m_aArg);
    }
}

void ScrDspMgr::BannerUpdate(ScrDspSlot* s)
{
    if (m_pSokuhouSprite == nullptr) {
        return;
    }
    int32_t& command = s->m_aArg[0];
    if (command != 0) {
        m_pSokuhouSprite->SetClip(command > 0 ? 3 : 2);
        command = 0;
        m_pSokuhouSprite->SetFrame(0.0f);
        m_pSokuhouSprite->SetLoop(0);
    }
    m_pSokuhouSprite->Update(FrameTimer_GetFrameDelta());
    m_pSokuhouSprite->Evaluate(0);
}

void ScrDspMgr::SokuhouDraw(ScrDspSlot*)
{
    if (m_pSokuhouSprite != nullptr) {
        m_pSokuhouSprite->Draw(nullptr);
    }
}
