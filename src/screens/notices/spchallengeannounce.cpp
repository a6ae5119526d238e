// spchallengeannounce.cpp -- CSpChallengeAnnounce: the current special challenge announced, its
// name and description over its period (start and end month, day and hour)
#include <algorithm>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "framework/task/pntask.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/spritegroup.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/notices/challengeevent.h"
#include "screens/notices/spchallengescreens.h"

namespace {

constexpr char kBank[] = "spchallenge_announce";
constexpr int32_t kLayout = 130;
constexpr int32_t kLayer = 61;
constexpr int32_t kNameElement = 87, kDescriptionElement = 88;
constexpr float kFadeFrames = 16.0f;

class CSpChallengeAnnounce;
CSpChallengeAnnounce* g_pAnnounce = nullptr;

int32_t MonthOf(int32_t date) { return (date % 10000) / 100; }
int32_t DayOf(int32_t date) { return date % 100; }

class CSpChallengeAnnounce : public PnTask {
public:
    explicit CSpChallengeAnnounce(PnTask* parent) : PnTask(parent)
    {
        g_pAnnounce = this;
        SetState(1);
    }
    ~CSpChallengeAnnounce() override
    {
        m_Group.Release();
        if (g_pAnnounce == this) {
            g_pAnnounce = nullptr;
        }
    }
    void Kill() override
    {
        PnTask::Kill();
        DataBankMgr_ReqFree(kBank, 0);
        SkipBar_Close(0);
        if (g_pAnnounce == this) {
            g_pAnnounce = nullptr;
        }
    }

    void Update() override
    {
        const float d = FrameTimer_GetFrameDelta();
        m_fTimer += d;
        CSprite* s = m_Group.GetSprite(0);
        if (s != nullptr) {
            m_Group.Evaluate();
            m_Group.UpdateScaled(1.0f);
        }
        switch (m_iState) {
        case 1:
            if (DataBankMgr_IsLoaded(kBank)) {
                SetState(2);
            }
            break;
        case 2:
            m_fAlpha = std::min(1.0f, m_fAlpha + d / kFadeFrames);
            if (m_fTimer > 30.0f) {
                SetState(3);
            }
            break;
        case 3:
            if (m_fTimer > 600.0f || SkipBar_CheckSkip()) {
                SkipBar_Close(0);
                SetState(4);
            }
            break;
        case 4:
            m_fAlpha = std::max(0.0f, m_fAlpha - d / kFadeFrames);
            if (s == nullptr || s->IsEnd()) {
                Kill();
            }
            break;
        default: break;
        }
    }

    void Draw() override
    {
        DrawLayer_Select(kLayer);
        CSprite* s = m_Group.GetSprite(0);
        if (s == nullptr) {
            return;
        }
        m_Group.Draw();
        const int32_t a = int32_t(255.0f * m_fAlpha);
        float x = 0.0f, y = 0.0f;
        if (s->GetElementPlace(kNameElement, &x, &y)) {
            FontPrint_Reset();
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetPriority(s->GetPriority() - 2);
            FontPrint_SetScale(1.25f, 1.25f);
            FontPrint_SetColor(255, 255, 255, a);
            FontPrint_PrintfF(x, y, "%s", SpChallenge_GetName());
        }
        if (s->GetElementPlace(kDescriptionElement, &x, &y)) {
            FontPrint_Reset();
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetFont(1);
            FontPrint_SetColor(255, 255, 255, a);
            FontPrint_SetPriority(s->GetPriority() - 2);
            FontPrint_SetMaxColumns(60);
            FontPrint_SetScale(0.625f, 0.625f);
            FontPrint_SetPitchY(-3);
            FontPrint_SetPitchX(-2);
            FontPrint_PrintfF(x, y, "%s", SpChallenge_GetDescription());
        }
    }

    int32_t m_iState = 0;
    float m_fTimer = 0.0f;
    float m_fAlpha = 0.0f;

private:
    void SetState(int32_t state)
    {
        m_iState = state;
        m_fTimer = 0.0f;
        if (state == 1) {
            DataBankMgr_ReqLoad(kBank, 0, 0);
        } else if (state == 2) {
            Show();
        } else if (state == 4) {
            if (CSprite* s = m_Group.GetSprite(0)) {
                s->PlayFromStart(1, -1, 0);
                s->SetLoop(0);
            }
        }
    }

    // The sprite with the period's cells: without a record (no challenge) the cells stay at 0.
    void Show()
    {
        SkipBar_Open(2000, 932.0f, 688.0f);
        m_Group.Create(kLayout);
        CSprite* s = m_Group.GetSprite(0);
        if (s == nullptr) {
            return;
        }
        s->SetVisible(1);
        const TSPCHALLENGE_INFO* r = SpChallenge_GetInfo();
        const TSPCHALLENGE_INFO none{};
        const TSPCHALLENGE_INFO& info = r != nullptr ? *r : none;
        const int32_t cells[][2] = {
            {3, MonthOf(info.StartDate)}, {4, DayOf(info.StartDate)}, {5, info.StartTime}, {6, 0},
            {7, MonthOf(info.EndDate)},   {8, DayOf(info.EndDate)},   {9, info.EndTime},   {10, 0},
        };
        for (const auto& c : cells) {
            WzMisc::DrawSpriteCell(s, c[0], c[1]);
        }
        s->SetClip(0);
        s->SetFrame(0.0f);
        s->SetNextClip(2);
        m_Group.Evaluate();
    }

    CSpriteGroup m_Group;
};

} // namespace

void SpChallengeAnnounce_Create(PnTask* parent)
{
    if (g_pAnnounce == nullptr) {
        new CSpChallengeAnnounce(parent);
    }
}
int32_t SpChallengeAnnounce_IsEnd() { return g_pAnnounce == nullptr ? 1 : 0; }
void SpChallengeAnnounce_Kill()
{
    if (g_pAnnounce != nullptr) {
        g_pAnnounce->Kill();
    }
}
int32_t SpChallengeAnnounce_GetState() { return g_pAnnounce != nullptr ? g_pAnnounce->m_iState : 0; }
float SpChallengeAnnounce_GetTextAlpha() { return g_pAnnounce != nullptr ? g_pAnnounce->m_fAlpha : 0.0f; }
