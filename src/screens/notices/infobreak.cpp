// infobreak.cpp -- CInformationBreak: a delivered picture of the day in a frame while a match waits
// for the other cabinets; the waiting screen stands in when no picture can be shown
#include <algorithm>

#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "graphics/hytexture.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/spritegroup.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "screens/flow/tutorial.h"
#include "screens/notices/notices.h"
#include "screens/notices/picture.h"
#include "screens/screentask.h"

namespace {

constexpr char kBank[] = "information_break";
constexpr int32_t kLayout = 93;
constexpr int32_t kLayer = 61;
constexpr float kFallbackFrames = 10.0f;
constexpr int32_t kPictureElement = 73;

// The shown picture's phases; its end, asked between frames, closes the frame from the next frame on.
enum : int32_t { IB_SHOW, IB_CLOSING, IB_HIDDEN, IB_ENDED };

class CInformationBreak : public CScreenTask<CInformationBreak> {
public:
    CInformationBreak(PnTask* parent, int32_t mode) : CScreenTask(parent), m_iMode(mode)
    {
        Picture_GetList(m_List, WzMisc::GetUintDate(), 3);
        int32_t n = 0;
        while (n < PICTURE_MAX && m_List[n].fileNo != 0) {
            ++n;
        }
        if (n > 0) {
            ShowPicture(n);
        }
        if (m_iShown == 0) {
            if (m_iMode == 0) {
                Kill();
            }
            m_fFallback = kFallbackFrames;
        }
    }
    ~CInformationBreak() override
    {
        Bank_KillObject(m_pTexture); // deleted at once when no object manager sweeps it
        m_Group.Release();
        // The bank goes after the frame and the picture (its free is flushed at once), so not at
        // the kill as the base would free it.
        if (m_iBankRequested != 0) {
            DataBankMgr_ReqFree(kBank, 0);
        }
    }

    void Update() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        if (m_iShown == 0 && m_fFallback > 0.0f) {
            m_fFallback -= dt;
            if (m_fFallback <= 0.0f) {
                m_fFallback = 0.0f;
                Tutorial_Create(this, 0, 0, 1, 0);
            }
        }
        RunRows(kPhases);
        if (m_iShown != 0) {
            m_Group.Evaluate();
            m_Group.UpdateScaled(1.0f);
        }
    }

    void Draw() override
    {
        if (m_iShown == 0 || m_Phase.Phase() >= IB_HIDDEN) {
            return;
        }
        DrawLayer_Select(kLayer);
        m_Group.Draw();
        CSprite* frame = m_Group.GetSprite(0);
        const SpriteElementValues* base = frame != nullptr ? frame->GetElementValues(0) : nullptr;
        // The picture stands where the element stands on the screen (its own values are relative
        // to the frame's root).
        float x = 0.0f, y = 0.0f;
        if (m_pTexture != nullptr && base != nullptr && frame->GetElementPlace(kPictureElement, &x, &y)) {
            const uint32_t alpha = (base->colour >> 24) & 0xFFu;
            WzMisc::DrawTexQuad(x, y, 740.0f, 180.0f, m_pTexture, 4998, (alpha << 24) | 0xFFFFFFu, 0);
        }
    }

    void RequestEnd()
    {
        if (m_iEndRequested != 0) {
            return;
        }
        m_iEndRequested = 1;
        if (m_iShown != 0) {
            ChangePhase(kPhases, IB_CLOSING);
            for (int32_t i = 0; i < 2; ++i) {
                if (CSprite* s = m_Group.GetSprite(i)) {
                    s->PlayFromStart(1, -1, 1);
                }
            }
        } else if (m_fFallback > 0.0f) {
            Kill();
        } else {
            Tutorial_RequestEnd();
        }
    }

    int32_t IsEnd() const
    {
        if (m_iShown != 0) {
            return m_Phase.Phase() == IB_ENDED ? 1 : 0;
        }
        return m_fFallback > 0.0f ? 0 : Tutorial_IsFinished();
    }

    int32_t m_iMode;
    int32_t m_iShown = 0;
    CSpriteGroup m_Group;
    HyTexture* m_pTexture = nullptr;
    PictureEntry m_List[PICTURE_MAX] = {};
    int32_t m_iEndRequested = 0;
    float m_fFallback = 0.0f;
    int32_t m_iBankRequested = 0;

private:
    // From the end request the frame is drawn while fewer than 16 frames have passed, and the end
    // is reported once more than 22 have: the closing, entered between frames, counts from 0.
    static constexpr ScreenPhase<CInformationBreak> kPhases[] = {
        {IB_SHOW, "show", 0.0f, IB_SHOW, nullptr},
        {IB_CLOSING, "closing", AtFrames(15.0f), IB_HIDDEN, nullptr},
        {IB_HIDDEN, "hidden", AtFrames(7.0f), IB_ENDED, nullptr},
        {IB_ENDED, "ended", 0.0f, IB_ENDED, nullptr},
    };

    // The frame, then the first of the n pictures in a random order whose image can be read.
    void ShowPicture(int32_t n)
    {
        m_iShown = 1;
        DataBankMgr_ReqLoad(kBank, 0, 0);
        DataBankMgr_Flush();
        m_iBankRequested = 1;
        m_Group.Create(kLayout);
        if (CSprite* s = m_Group.GetSprite(0)) {
            s->SetVisible(1);
            s->SetClip(3);
            s->SetFrame(m_iMode == 0 ? 1.0f : 0.0f);
            s->Evaluate(0);
            s->SetClip(0);
            s->SetNextClip(2);
        }
        if (CSprite* s = m_Group.GetSprite(1)) {
            s->SetClip(0);
            s->SetNextClip(2);
            s->SetVisible(1);
        }
        int32_t order[PICTURE_MAX];
        WzMisc::RandomIndexTable(order, n);
        for (int32_t k = 0; k < n && m_pTexture == nullptr; ++k) {
            const PictureEntry& e = m_List[order[k]];
            m_pTexture = Picture_LoadImage(e.fileNo, e.imageIndex);
        }
        if (m_pTexture == nullptr) {
            m_iShown = 0;
        }
    }
};

} // namespace

int32_t InformationBreak_Exists() { return CInformationBreak::Get() != nullptr ? 1 : 0; }

void InformationBreak_Create(PnTask* parent, int32_t mode) { CInformationBreak::Create(parent, mode); }

void InformationBreak_RequestEnd()
{
    if (CInformationBreak* screen = CInformationBreak::Get()) {
        screen->RequestEnd();
    }
}

int32_t InformationBreak_IsEnd()
{
    const CInformationBreak* screen = CInformationBreak::Get();
    return screen != nullptr ? screen->IsEnd() : 1;
}

void InformationBreak_Kill()
{
    if (CInformationBreak* screen = CInformationBreak::Get()) {
        screen->Kill();
    }
}
