// eventvs.cpp -- the event versus panel CEvent_VS: the high or low risk choice of an event VS, its
// count-down, the exchange of both choices with the rival's cabinet and the panel's close
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/touchpanel.h"
#include "game/game.h"
#include "game/partysession.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"
#include "screens/results/internal/versusintro_internal.h"

namespace {

constexpr int32_t kRecvPerFrame = 24;
constexpr int32_t kChoiceLow = 0, kChoiceHigh = 1, kChoiceNone = 2;
constexpr float kExplainAfter = 120.0f;
constexpr float kExplainLimit = 600.0f;
constexpr float kNoChoiceFadeAt = 30.0f;
constexpr float kNoChoiceClose = 480.0f;
constexpr float kCountdownEnd = 610.0f; // the timer gauge's clip: a choice left open is low risk
constexpr float kDecidedFrames = 20.0f;
constexpr float kBothShown = 120.0f;
constexpr float kCpuClose = 30.0f;
constexpr int32_t kFloorNoChoiceBelow = 20;

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }
void PlayVoice(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, 3, column, 512.0f, 0);
}

// The rival's risk as the event's battle record keeps it: 2 high, 1 low, 0 none.
int32_t RiskOf(int32_t choice) { return choice == kChoiceHigh ? 2 : choice == kChoiceLow ? 1 : 0; }

} // namespace

int32_t EventVs_ReceiveRival(int32_t ownMember, EventVsRival* rival)
{
    int32_t taken = 0;
    for (int32_t n = 0; n < kRecvPerFrame; ++n) {
        int32_t w[3];
        if (PartySession_GetTMSequence(w) == 0) {
            return taken;
        }
        if (rival->done || uint32_t(w[0]) != EVENTVS_MARKER || w[1] == ownMember) {
            continue;
        }
        rival->done = 1;
        rival->choice = w[2];
        rival->risk = RiskOf(w[2]);
        taken = 1;
    }
    DebugLog("CEvent_VS OVER RECV");
    return taken;
}

CEvent_VS::CEvent_VS(float basePriority, int32_t floor, int32_t floorKind) : m_fBasePriority(basePriority)
{
    m_iMyMemberNo = Game_GetMyMemberNo();
    m_iRivalNo = Game_GetVsRivalNo();
    m_iFloor = floor;
    if (VsMgr_IsRivalCpu()) {
        m_iRivalRisk = 0;
        m_iNoChoice = m_iCpuRival = m_iOwnDone = m_iRivalDone = m_iAutoChosen = 1;
    }
    if (floorKind == 1) {
        m_iOwnChoice = kChoiceNone;
        m_iNoChoice = 1;
        m_iOwnDone = 1;
        Send(kChoiceNone, "SENDC1");
    } else if (m_iFloor < kFloorNoChoiceBelow) {
        m_iOwnChoice = -1;
        m_iNoChoice = 1;
        m_iOwnDone = 1;
        Send(-1, "SENDC2");
    }
}

CEvent_VS::~CEvent_VS() = default;

void CEvent_VS::Build() { m_iBuilt = 1; }

void CEvent_VS::Send(int32_t choice, const char* what)
{
    const SequenceRecord r = {{int32_t(EVENTVS_MARKER), m_iMyMemberNo, choice, 0, 0}};
    // A send the session did not queue is tried again on the next frame.
    if (PartySession_SendTMSequence(&r) != 0) {
        DebugLog("CEvent_VS %s [%x][%x][%x]", what, r.Value[0], r.Value[1], r.Value[2]);
        m_iPendingChoice = kNoPending;
    } else {
        DebugLog("CEvent_VS %s FAILED", what);
        m_iPendingChoice = choice;
        m_pPendingWhat = what;
    }
}

void CEvent_VS::Choose(int32_t high)
{
    m_iState = 20;
    m_fTimer = 0.0f;
    if (high) {
        PlaySe("se/hi_risk.adx", 413);
        PlayVoice("system_mirk/300000066.adx", 191);
    } else {
        PlaySe("se/lo_risk.adx", 442);
        PlayVoice("system_mirk/300000068.adx", 193);
    }
    m_iOwnDone = 1;
    m_iOwnChoice = high ? kChoiceHigh : kChoiceLow;
    Send(m_iOwnChoice, "SEND");
}

void CEvent_VS::Update()
{
    if (!m_iBuilt) {
        return;
    }
    if (m_iPendingChoice != kNoPending) {
        Send(m_iPendingChoice, m_pPendingWhat);
    }
    if (!m_iAutoChosen && !m_iRivalDone && m_iCpuRival) {
        DebugLog("CEvent_VS AUTO SELECT DONE");
        m_iRivalRisk = 0;
        m_iRivalDone = 1;
        m_iRivalChoice = 1;
    }
    EventVsRival rival;
    rival.done = m_iRivalDone;
    if (EventVs_ReceiveRival(m_iMyMemberNo, &rival) != 0) {
        m_iRivalDone = 1;
        m_iRivalChoice = rival.choice;
        m_iRivalRisk = rival.risk;
    }
    const float dt = FrameTimer_GetFrameDelta();
    m_fTimer += dt;
    switch (m_iState) {
    case 0:
        if (m_iExplain) {
            if (m_fTimer >= kExplainAfter) {
                PlaySe("se/Kikon.adx", 294);
                m_iState = 5;
                m_fTimer = 0.0f;
            }
        } else if (m_iNoChoice) {
            if (m_fTimer >= kNoChoiceClose || m_iSkipRequest) {
                m_iCloseRequest = 1;
                m_fTimer = 0.0f;
                m_iState = m_iCpuRival ? 45 : 30;
            }
        } else if (m_fTimer >= kNoChoiceFadeAt) {
            m_fTimer = 0.0f;
            m_fCountTimer = 0.0f;
            m_iCount = 0;
            m_iState = 10;
        }
        break;
    case 5:
        if (TouchPanel_IsTrigger() != 0 || m_fTimer >= kExplainLimit) {
            PlaySe("se/20_Kettei.adx", 22);
            m_iState = 7;
            m_fTimer = 0.0f;
        }
        break;
    case 7:
        if (m_fTimer >= 60.0f) {
            m_iState = 8;
            m_fTimer = 0.0f;
        }
        break;
    case 8:
        if (m_fTimer >= 30.0f) {
            m_iExplain = 0;
            m_iState = 0;
            m_fTimer = 0.0f;
        }
        break;
    case 10: {
        m_fCountTimer += dt;
        while (m_iCount < 10 && m_fCountTimer > float(m_iCount) * 60.0f) {
            PlaySe(m_iCount < 7 ? "se/count_down1.adx" : "se/count_down2.adx", m_iCount < 7 ? 388 : 389);
            ++m_iCount;
        }
        // Minimal: the risk buttons' touch rectangles come with the panel's touch-area group; a
        // touch on the left half is high risk, on the right half low risk.
        float at[4] = {};
        if (TouchPanel_IsInRectXY(0.0f, 0.0f, 512.0f, 768.0f) != 0) {
            Choose(1);
        } else if (TouchPanel_IsInRectXY(512.0f, 0.0f, 1024.0f, 768.0f) != 0 && TouchPanel_GetPos(at) != 0) {
            Choose(0);
        } else if (m_fCountTimer >= kCountdownEnd) {
            Choose(0); // the gauge ran out: low risk
        }
        break;
    }
    case 20:
        if (m_fTimer >= kDecidedFrames) {
            m_iState = 30;
            m_fTimer = 0.0f;
        }
        break;
    case 30:
        // The rival's record may never come (its cabinet gone): after the wait it counts as low.
        if (!m_iRivalDone && (m_fRivalWait += dt) >= EVENTVS_RIVAL_WAIT) {
            DebugLog("CEvent_VS RIVAL TIME OUT");
            m_iRivalDone = 1;
            m_iRivalChoice = kChoiceLow;
            m_iRivalRisk = RiskOf(kChoiceLow);
            m_iTimedOut = 1;
        }
        if (m_iOwnDone && m_iRivalDone) {
            m_iCloseRequest = 1;
            m_fTimer = 0.0f;
            m_iState = 40;
        }
        break;
    case 40:
        if (m_fTimer >= kBothShown) {
            m_iDoneRequest = 1;
            m_iState = 50;
        }
        break;
    case 45:
        if (m_fTimer >= kCpuClose) {
            m_iDoneRequest = 1;
            m_iState = 50;
        }
        break;
    case 50: m_iState = 51; break;
    default: break;
    }
}

void CEvent_VS::Close() {}

void CEvent_VS::SlideOut() { PlaySe("se/slide_out.adx", 499); }

void CEvent_VS::HideAll() { m_iHidden = 1; }

void CEvent_VS::Draw()
{
    if (!m_iBuilt || m_iHidden) {
        return;
    }
    // Minimal: the panel's parts come with the bank "vs4"; the choice is shown as its words.
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    if (m_iState == 10) {
        FontPrint_Printf(256, 420, "HIGH RISK");
        FontPrint_Printf(768, 420, "LOW RISK");
        FontPrint_Printf(512, 480, "%d", 10 - m_iCount);
    } else if (m_iState >= 30) {
        static const char* const kWords[] = {"LOW RISK", "HIGH RISK", "NO CHOICE"};
        auto word = [](int32_t c) { return c >= 0 && c <= 2 ? kWords[c] : ""; };
        FontPrint_Printf(256, 420, "%s", word(m_iOwnChoice));
        FontPrint_Printf(768, 420, "%s", word(m_iRivalChoice));
    }
}

int32_t EventVs_GetState() { return g_VsIntro.eventPanel != nullptr ? g_VsIntro.eventPanel->m_iState : -1; }
int32_t EventVs_GetOwnChoice() { return g_VsIntro.eventPanel != nullptr ? g_VsIntro.eventPanel->m_iOwnChoice : -1; }
int32_t EventVs_GetRivalChoice() { return g_VsIntro.eventPanel != nullptr ? g_VsIntro.eventPanel->m_iRivalChoice : -1; }
