// eventrankingdsp.cpp -- the event ranking display: header and period, the update date, the five
// pages counting up to rank 1, rank 1's presentation in the result period, and its entry points
#include "screens/ranking/eventrankingdsp.h"

#include <cstdio>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "displays/widgets/generalbar.h"
#include "game/events/eventparam.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/draw2d.h"
#include "render/text/fontprint.h"
#include "screens/ranking/rankevent.h"

namespace {

CEventRankingDsp* g_dsp = nullptr;
constexpr int32_t kLayer = 61;
const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};

void StartClip(CSprite* s, int32_t clip) { SetSpriteClipFrame(s, clip, 0); }

float AlphaOf(const SpriteElementValues* v) { return v != nullptr ? float((v->colour >> 24) & 0xFFu) : 0.0f; }

} // namespace

CEventRankingDsp::CEventRankingDsp(PnTask* parent, int32_t mode) : PnTask(parent), m_pParent(parent)
{
    if (g_dsp == nullptr) {
        g_dsp = this;
    }
    m_iMode = mode & 0xFF;
    const uint8_t style = m_iMode == 0 ? RANKINGROW_EVENT : m_iMode == 1 ? RANKINGROW_SP_GENRE : RANKINGROW_GENRE;
    m_iTitleFrame = m_iMode == 0 ? 9 : m_iMode == 1 ? 8 : 0;
    SetupHeader();
    for (int32_t i = 0; i < 10; ++i) {
        m_Rows[i].Init(&g_RankEventTable[40 + i], &m_ListBase, g_iRankEventResult, style);
    }
    if (CEventParam* event = EventParamMgr_GetCurrentEvent()) {
        for (int32_t i = 0; i < 3; ++i) {
            m_pPicture[i] = CEventParam::GetEventTexture(event, i);
        }
    }
}

CEventRankingDsp::~CEventRankingDsp()
{
    for (HyTexture* p : m_pPicture) {
        if (p != nullptr) {
            QuizMgr_DeleteEffect(3);
        }
    }
    const GeneralBarParam reset{-1};
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &reset);
    if (g_dsp == this) {
        g_dsp = nullptr;
    }
    for (CTextTexture& t : m_Period) {
        TextTexture_Release(&t);
    }
    TextTexture_Release(&m_TopName);
    TextTexture_Release(&m_TopPoints);
}

void CEventRankingDsp::SetupHeader()
{
    Ranking_SetupSprite(&m_Header, m_iMode != 0 ? "SPGenre" : "Event", 3004);
    StartClip(&m_Header, g_iRankEventResult ? 0 : 1);
    m_Header.SetLoop(0);
    m_Header.SetAutoHide(1);
    m_Header.SetVisible(1);
    Ranking_SetupSprite(&m_ListBase, "Genre_Base", 3040);
    SetSpriteClipFrame(&m_ListBase, 3, m_iTitleFrame);
    StartClip(&m_ListBase, 0);
    m_ListBase.SetLoop(0);
    m_ListBase.SetVisible(0);
    m_ListBase.SetNextClip(2);
    m_ListBase.SetNextClipLoop(1);
    Ranking_SetupSprite(&m_Master, "Genre_GenreMaster", 2940);
    SetSpriteClipFrame(&m_Master, 3, m_iTitleFrame);
    StartClip(&m_Master, 0);
    m_Master.SetLoop(0);
    m_Master.SetVisible(0);
    m_Master.SetNextClip(2);
    m_Master.SetNextClipLoop(0);

    const CEventParam* event = EventParamMgr_GetCurrentEvent();
    const int32_t dates[2] = {event != nullptr ? int32_t(event->m_Conf.start) : 0,
                              event != nullptr ? int32_t(event->m_Conf.end) : 0};
    for (int32_t k = 0; k < 2; ++k) {
        char* month = m_szPeriod[3 * k];
        char* day = m_szPeriod[3 * k + 1];
        if (event != nullptr) {
            snprintf(month, 16, "%i", (dates[k] / 100) % 100);
            snprintf(day, 16, "%i", dates[k] % 100);
        }
        const int32_t weekday = event != nullptr ? WzMisc::GetDayOfWeek(dates[k]) : 0;
        snprintf(m_szPeriod[3 * k + 2], 16, "%s", kWeekdays[weekday >= 0 && weekday < 7 ? weekday : 0]);
    }
    for (int32_t i = 0; i < 6; ++i) {
        TextTexture_Init(&m_Period[i], 432, 36);
        m_Period[i].colourA = m_Period[i].colourB = 0;
        TextTexture_SetText(&m_Period[i], 1, m_szPeriod[i], 36.0f);
    }
    const ranking::RankingRecord& top = g_RankEventTable[0];
    snprintf(m_szTopName, sizeof(m_szTopName), "%s", top.m_szName);
    snprintf(m_szTopPoints, sizeof(m_szTopPoints), m_iMode != 0 ? "%ipt" : " %iF", top.m_iMaxPt);
    TextTexture_Init(&m_TopName, 648, 54);
    TextTexture_Init(&m_TopPoints, 648, 54);
    TextTexture_SetText(&m_TopName, 1, " ", 54.0f);
    TextTexture_SetText(&m_TopName, 1, m_szTopName, 54.0f);
    TextTexture_SetText(&m_TopPoints, 1, " ", 54.0f);
    TextTexture_SetText(&m_TopPoints, 1, m_szTopPoints, 54.0f);

    const int32_t priorities[3] = {2940, 2940, 2940};
    Ranking_SetupStamp(m_Stamp, priorities, g_iRankYear, g_iRankMonth, g_iRankDay);
    for (CSprite& s : m_Stamp) {
        s.SetVisible(1);
        s.SetLoop(0);
        s.SetNextClip(2);
        s.SetNextClipLoop(1);
    }
}

int32_t CEventRankingDsp::FirstPosition() const
{
    return m_Rows[0].m_pEntry != nullptr ? m_Rows[0].m_pEntry->m_iPos : 0;
}

void CEventRankingDsp::LeaveList()
{
    for (CRankingRow& r : m_Rows) {
        r.Leave();
    }
    StartClip(&m_ListBase, 1);
    m_ListBase.SetLoop(0);
    m_ListBase.SetAutoHide(0);
    m_ListBase.SetNextClip(-1);
    m_ListBase.SetNextClipAutoHide(1);
    m_iBasePhase = RANKINGROW_LEAVING;
}

void CEventRankingDsp::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_ListBase.Advance(dt);
    m_ListBase.Evaluate(0);
    m_Master.Advance(dt);
    m_Master.Evaluate(0);
    switch (m_iState) {
    case 0:
        m_Header.Advance(dt);
        m_Header.Evaluate(0);
        if (m_Header.GetFrame() >= float(m_Header.GetClipLength())) {
            m_iState = 1;
            m_ListBase.SetVisible(1);
            m_ListBase.SetDelay(60.0f);
            m_ListBase.SetFrame(0.0f);
            const GeneralBarParam title{m_iMode != 0 ? 16 : g_iRankEventResult ? 19 : 20};
            GeneralBar_SendCommand(1, GENERALBAR_OPEN, &title);
        }
        break;
    case 1:
        m_fTime += dt;
        for (int32_t i = RANKING_STAMP_TEXT; i < RANKING_STAMP_PARTS; ++i) {
            m_Stamp[i].Advance(dt);
            m_Stamp[i].Evaluate(0);
        }
        if (m_fTime > 75.0f) {
            m_iState = 2;
            m_fTime = 0.0f;
        }
        break;
    case 2:
        m_fTime += dt;
        for (CRankingRow& r : m_Rows) {
            r.Update();
        }
        if (FirstPosition() >= 10) {
            if (m_fTime > 250.0f) {
                for (CRankingRow& r : m_Rows) {
                    r.Leave();
                }
                m_iState = 3;
                m_fTime = 0.0f;
            }
        } else if (m_fTime > 400.0f) {
            if (g_iRankEventResult) {
                SetSpriteClipFrame(&m_Master, 3, m_iTitleFrame);
                StartClip(&m_Master, 0);
                m_iMasterPhase = RANKINGROW_ENTERING;
                m_Master.SetVisible(1);
                m_Master.SetLoop(0);
                m_iState = 5;
            } else {
                LeaveList();
                m_iState = 3;
            }
            m_fTime = 0.0f;
        }
        break;
    case 3:
        m_fTime += dt;
        if (FirstPosition() >= 9) {
            // Rank 1's texts fade out from where they are: the fade goes no lower than 0, so the
            // presentation after four pages shows them within its first 15 frames.
            m_fFade = m_fFade - dt * 0.07f < 0.0f ? 0.0f : m_fFade - dt * 0.07f;
        }
        for (CRankingRow& r : m_Rows) {
            r.Update();
        }
        if (m_fTime > 20.0f) {
            if (FirstPosition() >= 9) {
                for (CRankingRow& r : m_Rows) {
                    r.SetEntry(&g_RankEventTable[r.m_pEntry->m_iPos - 10]);
                }
                m_iState = 2;
            } else {
                m_iState = 4;
            }
            m_fTime = 0.0f;
        }
        break;
    case 5:
        m_fTime += dt;
        for (CRankingRow& r : m_Rows) {
            r.Update();
        }
        m_fFade += dt * 0.07f;
        if (m_Master.GetFrame() >= float(m_Master.GetClipLength())) {
            if (m_iMasterPhase == RANKINGROW_ENTERING) {
                StartClip(&m_Master, 2);
                m_Master.SetLoop(0);
                m_Master.ClearNextClip();
                m_Master.SetSpeed(0.5f);
                m_iMasterPhase = RANKINGROW_HOLDING;
            } else if (m_iMasterPhase == RANKINGROW_HOLDING) {
                LeaveList();
                StartClip(&m_Master, 1);
                m_Master.SetLoop(0);
                m_Master.SetSpeed(1.0f);
                m_Master.SetAutoHide(1);
                m_iMasterPhase = RANKINGROW_LEAVING;
                m_iState = 3;
                m_fTime = 0.0f;
            }
        }
        break;
    default: break;
    }
}

void CEventRankingDsp::DrawPicture(int32_t i, float x, float y, float w, float h) const
{
    if (m_pPicture[i] != nullptr) {
        Draw2D_TexSetQuad(x - w * 0.5f, y - h * 0.5f, w, h, 0.0f, 0.0f, 1.0f, 1.0f, m_pPicture[i], 1, 0xFFFFFFFFu);
    }
}

void CEventRankingDsp::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    if (m_iState == 0) {
        m_Header.Draw(nullptr);
        const int32_t first = m_iMode != 0 ? 72 : 68;
        for (int32_t i = 0; i < 6; ++i) {
            const SpriteElementValues* v = m_Header.GetElementValues(first + i);
            if (v == nullptr) {
                continue;
            }
            m_Period[i].colourA = m_Period[i].colourB = (uint32_t(AlphaOf(v)) << 24) | 0xFFFFFFu;
            const float dx = i % 3 == 2 ? 0.0f : -18.0f;
            TextTexture_Draw(&m_Period[i], v->x + dx, v->y, -1.3058f, 1, 1, 0);
        }
        const CEventParam* event = EventParamMgr_GetCurrentEvent();
        const SpriteElementValues* name = m_Header.GetElementValues(44);
        if (event != nullptr && name != nullptr) {
            FontPrint_Reset();
            FontPrint_SetLayer(kLayer);
            FontPrint_SetPriority(2958);
            FontPrint_SetFont(1);
            FontPrint_SetColor(0, 0, 0, 255);
            FontPrint_SetMaxColumns(64);
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetScale(1.0f, 1.0f);
            FontPrint_PrintfF(name->x, name->y, "%s", event->m_Conf.detail);
        }
        if (const SpriteElementValues* v = m_Header.GetElementValues(3)) {
            DrawPicture(0, v->x, v->y, 512.0f, 160.0f);
        }
    } else {
        m_ListBase.Draw(nullptr);
        m_Master.Draw(nullptr);
        for (CRankingRow& r : m_Rows) {
            r.Draw();
        }
        if (m_iState != 1 && m_iState != 4) {
            const float fade = m_fFade < 0.0f ? 0.0f : m_fFade > 1.0f ? 1.0f : m_fFade;
            if (const SpriteElementValues* v = m_Master.GetElementValues(8)) {
                m_TopName.colourA = m_TopName.colourB = uint32_t(fade * 255.0f) << 24;
                m_TopPoints.colourA = m_TopPoints.colourB = m_TopName.colourA;
                TextTexture_Draw(&m_TopName, v->x, v->y - 84.0f, -1.302f, 1, 1, 0);
                TextTexture_Draw(&m_TopPoints, v->x, v->y - 4.0f, -1.302f, 1, 1, 0);
            }
            if (const SpriteElementValues* v = m_ListBase.GetElementValues(8)) {
                DrawPicture(1, v->x, v->y, 396.0f, 48.0f);
            }
        }
        Ranking_DrawStamp(m_Stamp);
        DrawLayer_Select(kLayer);
    }
    DrawPicture(2, 512.0f, 384.0f, 1024.0f, 768.0f);
    DrawLayer_Select(old);
}

void new_v2_rankeventdsp(PnTask* parent)
{
    DebugLog("new_v2_rankeventdsp CALLED");
    if (g_dsp == nullptr) {
        new CEventRankingDsp(parent, 0);
        DebugLog("new_v2_rankeventdsp NEW");
    }
}

int32_t isend_v2_rankeventdsp() { return g_dsp == nullptr || g_dsp->IsEnd() ? 1 : 0; }

void delete_v2_rankeventdsp()
{
    DebugLog("delete_v2_rankeventdsp CALLED");
    if (g_dsp != nullptr) {
        g_dsp->Kill();
        DebugLog("delete_v2_rankeventdsp KILL");
    }
}

CEventRankingDsp* v2_rankeventdsp_Get() { return g_dsp; }
