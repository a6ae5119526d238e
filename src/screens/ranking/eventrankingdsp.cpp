// eventrankingdsp.cpp -- the event ranking display: header and period, the update date, the five
// pages counting up to rank 1, rank 1's presentation in the result period, and its entry points
#include "screens/ranking/eventrankingdsp.h"

#include <cstdio>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "displays/widgets/generalbar.h"
#include "game/events/eventparam.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "screens/ranking/rankevent.h"

namespace {

constexpr int32_t kLayer = 61;
// Indexed by the day of the week with Sunday as 0.
const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};

void StartClip(CSprite* s, int32_t clip) { SetSpriteClipFrame(s, clip, 0); }

// Takes the top byte of the element's colour, so 0x80FFFFFF gives 128. A missing element counts as
// fully transparent.
float AlphaOf(const SpriteElementValues* v) { return v != nullptr ? float((v->colour >> 24) & 0xFFu) : 0.0f; }

} // namespace

// Each phase with its frames and the phase after: the update date holds 75 frames and a turn 20 (it
// then chooses the next page or the end); the header waits for its clip, a page its frames by its
// ranks (a row's frames are one number), the master for its plate's clips.
const ScreenPhase<CEventRankingDsp> CEventRankingDsp::kPhases[] = {
    {EVENTRANKING_HEADER, "header", 0.0f, EVENTRANKING_STAMP, &CEventRankingDsp::ShowHeader},
    {EVENTRANKING_STAMP, "stamp", 75.0f, EVENTRANKING_PAGE, &CEventRankingDsp::ShowStamp},
    {EVENTRANKING_PAGE, "page", &CEventRankingDsp::PageFrames, EVENTRANKING_TURN, &CEventRankingDsp::ShowPage},
    {EVENTRANKING_TURN, "turn", 20.0f, EVENTRANKING_TURN, &CEventRankingDsp::TurnPage},
    {EVENTRANKING_END, "end", 0.0f, EVENTRANKING_END, nullptr},
    {EVENTRANKING_MASTER, "master", 0.0f, EVENTRANKING_TURN, &CEventRankingDsp::PresentMaster},
};

// Mode 0 is the event ranking, 1 the special genre one, and other values the plain genre one. The
// mode picks the row style and the title frame. SetupHeader runs before the rows are made, so the
// list sprite they are given is already set up.
CEventRankingDsp::CEventRankingDsp(PnTask* parent, int32_t mode) : CScreenTask(parent), m_pParent(parent)
{
    m_iMode = mode & 0xFF;
    const uint8_t style = m_iMode == 0 ? RANKINGROW_EVENT : m_iMode == 1 ? RANKINGROW_SP_GENRE : RANKINGROW_GENRE;
    m_iTitleFrame = m_iMode == 0 ? 9 : m_iMode == 1 ? 8 : 0;
    SetupHeader();
    for (int32_t i = 0; i < 10; ++i) {
        // The rows start on entries 40 to 49, the last page, because the display counts up towards
        // rank 1. The table therefore needs at least 50 entries.
        m_Rows[i].Init(&g_RankEventTable[40 + i], &m_ListBase, g_iRankEventResult, style);
    }
    if (CEventParam* event = EventParamMgr_GetCurrentEvent()) {
        for (int32_t i = 0; i < 3; ++i) {
            m_pPicture[i] = CEventParam::GetEventTexture(event, i);
        }
    }
}

// Each picture that was fetched is answered by one QuizMgr_DeleteEffect call. The pointer is not
// passed, so the number of calls has to match the number of pictures.
CEventRankingDsp::~CEventRankingDsp()
{
    for (HyTexture* p : m_pPicture) {
        if (p != nullptr) {
            QuizMgr_DeleteEffect(3);
        }
    }
    const GeneralBarParam reset{-1};
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &reset);
    for (CTextTexture& t : m_Period) {
        TextTexture_Release(&t);
    }
    TextTexture_Release(&m_TopName);
    TextTexture_Release(&m_TopPoints);
}

// Sets up more than the header: the list base, rank 1's plate, the period and rank 1 texts and the
// date stamp are all prepared here. The list and the plate start hidden; ShowHeader and ShowPage
// reveal them.
void CEventRankingDsp::SetupHeader()
{
    Ranking_SetupSprite(&m_Header, m_iMode != 0 ? "SPGenre" : "Event", 3004);
    StartClip(&m_Header, g_iRankEventResult ? 0 : 1);
    m_Header.SetLoop(0);
    m_Header.SetAutoHide(1);
    m_Header.SetVisible(1);
    Ranking_SetupSprite(&m_ListBase, "Genre_Base", 3040);
    // The title frame is set through clip 3 before clip 0 is started, so that the entry clip is
    // the one left running. The list base and the plate share a clip scheme: 0 enters, 2 holds and
    // 1 leaves.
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
    // The six texts are month, day and weekday of the start (0 to 2), then of the end (3 to 5).
    // Draw relies on this order when it pairs them with header elements.
    for (int32_t k = 0; k < 2; ++k) {
        char* month = m_szPeriod[3 * k];
        char* day = m_szPeriod[3 * k + 1];
        if (event != nullptr) {
            // Dates are decimal year, month, day: 20240315 gives (20240315 / 100) % 100 = 3 and
            // 20240315 % 100 = 15, printed without leading zeros.
            snprintf(month, 16, "%i", (dates[k] / 100) % 100);
            snprintf(day, 16, "%i", dates[k] % 100);
        }
        const int32_t weekday = event != nullptr ? WzMisc::GetDayOfWeek(dates[k]) : 0;
        // A weekday outside 0 to 6 falls back to entry 0, which keeps the index inside the table.
        snprintf(m_szPeriod[3 * k + 2], 16, "%s", kWeekdays[weekday >= 0 && weekday < 7 ? weekday : 0]);
    }
    for (int32_t i = 0; i < 6; ++i) {
        TextTexture_Init(&m_Period[i], 432, 36);
        // The texts start with alpha 0; Draw gives them their colour from the header sprite in
        // each frame.
        m_Period[i].colourA = m_Period[i].colourB = 0;
        TextTexture_SetText(&m_Period[i], 1, m_szPeriod[i], 36.0f);
    }
    // Rank 1's name and points are copied once, at construction, so a later change of the table
    // does not reach the plate. 120 points read " 120F" in mode 0 and "120pt" in the others.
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

// Positions count from 0, so the pages return 40, 30, 20, 10 and 0. A first row without an entry
// also gives 0 and is treated like the page of ranks 1-10.
int32_t CEventRankingDsp::FirstPosition() const
{
    return m_Rows[0].m_pEntry != nullptr ? m_Rows[0].m_pEntry->m_iPos : 0;
}

// Sends off the rows together with their base, which plays clip 1 once and is then hidden. It is
// for the last page only; between pages the base stays and just the rows leave.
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

// The list base and the plate advance in every phase, and before the phase's own function runs, so
// PresentMaster tests this frame's clip position. The header and the stamp advance only in their
// own phases.
void CEventRankingDsp::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_ListBase.Advance(dt);
    m_ListBase.Evaluate(0);
    m_Master.Advance(dt);
    m_Master.Evaluate(0);
    RunRows(kPhases);
}

void CEventRankingDsp::ShowHeader()
{
    m_Header.Advance(FrameTimer_GetFrameDelta());
    m_Header.Evaluate(0);
    // The header phase has no frame count of its own; reaching the end of the clip is what moves
    // it on.
    if (m_Header.GetFrame() >= float(m_Header.GetClipLength())) {
        GoOn();
        m_ListBase.SetVisible(1);
        m_ListBase.SetDelay(60.0f);
        // Update has been calling Advance on the hidden list since the first frame, so its frame
        // is put back to 0 as it becomes visible.
        m_ListBase.SetFrame(0.0f);
        const GeneralBarParam title{m_iMode != 0 ? 16 : g_iRankEventResult ? 19 : 20};
        GeneralBar_SendCommand(1, GENERALBAR_OPEN, &title);
    }
}

// Only the parts from RANKING_STAMP_TEXT onwards are animated. Nothing here ends the phase, whose
// length is set in kPhases.
void CEventRankingDsp::ShowStamp()
{
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t i = RANKING_STAMP_TEXT; i < RANKING_STAMP_PARTS; ++i) {
        m_Stamp[i].Advance(dt);
        m_Stamp[i].Evaluate(0);
    }
}

// Ranks 41-50 up to 11-20 hold 250 frames, ranks 1-10 400; then rank 1's presentation in the
// result period, else the list leaves.
float CEventRankingDsp::PageFrames() const { return FirstPosition() >= 10 ? 250.0f : 400.0f; }

// Once the page's time is over there are three ways on: on earlier pages just the rows leave, on
// ranks 1-10 in the result period the list stays up while rank 1's plate enters, and otherwise the
// whole list leaves.
void CEventRankingDsp::ShowPage()
{
    for (CRankingRow& r : m_Rows) {
        r.Update();
    }
    if (!RowOver()) {
        return;
    }
    if (FirstPosition() >= 10) {
        for (CRankingRow& r : m_Rows) {
            r.Leave();
        }
        GoOn();
    } else if (g_iRankEventResult) {
        // The plate was also advanced while hidden, so its title and entry clip are set again
        // before it is shown.
        SetSpriteClipFrame(&m_Master, 3, m_iTitleFrame);
        StartClip(&m_Master, 0);
        m_iMasterPhase = RANKINGROW_ENTERING;
        m_Master.SetVisible(1);
        m_Master.SetLoop(0);
        ChangePhase(kPhases, EVENTRANKING_MASTER);
    } else {
        LeaveList();
        GoOn();
    }
}

// 20 frames for the rows to leave; then the next ten ranks, or the end after ranks 1-10.
void CEventRankingDsp::TurnPage()
{
    // The limit is 9 here and 10 in ShowPage, but both split the pages alike because first
    // positions are multiples of ten.
    if (FirstPosition() >= 9) {
        // Rank 1's texts fade out from where they are: the fade goes no lower than 0, so the
        // presentation after four pages shows them within its first 15 frames.
        const float dt = FrameTimer_GetFrameDelta();
        m_fFade = m_fFade - dt * 0.07f < 0.0f ? 0.0f : m_fFade - dt * 0.07f;
    }
    // The rows still need their updates in this phase, or their exit started by Leave would not
    // play.
    for (CRankingRow& r : m_Rows) {
        r.Update();
    }
    if (RowOver()) {
        if (FirstPosition() >= 9) {
            for (CRankingRow& r : m_Rows) {
                // Each row moves ten ranks up, taking its position as the table index: 40 goes to
                // entry 30 and 10 to entry 0. The page at position 0 does not get here, so the
                // index cannot fall below 0.
                r.SetEntry(&g_RankEventTable[r.m_pEntry->m_iPos - 10]);
            }
            ChangePhase(kPhases, EVENTRANKING_PAGE);
        } else {
            ChangePhase(kPhases, EVENTRANKING_END);
        }
    }
}

// Rank 1's plate enters, holds at half speed and leaves with the list.
void CEventRankingDsp::PresentMaster()
{
    for (CRankingRow& r : m_Rows) {
        r.Update();
    }
    // The fade grows without an upper limit, reaching 1 after about 15 frames at a delta of 1;
    // Draw clamps it before use.
    m_fFade += FrameTimer_GetFrameDelta() * 0.07f;
    if (m_Master.GetFrame() >= float(m_Master.GetClipLength())) {
        // First clip end: clip 2 starts at half speed, so 60 frames of clip last 120. The
        // follow-on clip from SetupHeader is cleared so that this one runs to its own end, which
        // the next step waits for.
        if (m_iMasterPhase == RANKINGROW_ENTERING) {
            StartClip(&m_Master, 2);
            m_Master.SetLoop(0);
            m_Master.ClearNextClip();
            m_Master.SetSpeed(0.5f);
            m_iMasterPhase = RANKINGROW_HOLDING;
        } else if (m_iMasterPhase == RANKINGROW_HOLDING) {
            // Second clip end: list and plate leave together, with the speed back to normal for
            // the exit. GoOn leads to the turn phase, which finds position 0 and ends the display.
            LeaveList();
            StartClip(&m_Master, 1);
            m_Master.SetLoop(0);
            m_Master.SetSpeed(1.0f);
            m_Master.SetAutoHide(1);
            m_iMasterPhase = RANKINGROW_LEAVING;
            GoOn();
        }
    }
}

// Draws nothing for a picture that was not fetched, as when there is no current event.
void CEventRankingDsp::DrawPicture(int32_t i, float x, float y, float w, float h) const
{
    // Pictures 0 and 1 in front of the list's sprites, the full-screen picture 2 behind them.
    static const int32_t kOrders[3] = {2930, 2930, 5070};
    if (m_pPicture[i] != nullptr) {
        WzMisc::DrawTexQuad(x, y, w, h, m_pPicture[i], kOrders[i], 0xFFFFFFFFu, 0);
    }
}

// Shows either the header or the list, never both, and puts the caller's draw layer back at the
// end.
void CEventRankingDsp::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    if (m_Phase.Phase() == EVENTRANKING_HEADER) {
        m_Header.Draw(nullptr);
        // Six consecutive header elements place the six period texts, starting at 68 for the event
        // header and 72 for the genre one.
        const int32_t first = m_iMode != 0 ? 72 : 68;
        for (int32_t i = 0; i < 6; ++i) {
            const SpriteElementValues* v = m_Header.GetElementValues(first + i);
            if (v == nullptr) {
                continue;
            }
            // White with the element's alpha, so the texts fade along with the header animation:
            // alpha 128 gives 0x80FFFFFF.
            m_Period[i].colourA = m_Period[i].colourB = (uint32_t(AlphaOf(v)) << 24) | 0xFFFFFFu;
            // Months and days are shifted 18 to the left; the weekdays, third in each group, stay
            // on their element.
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
        // Rank 1's texts and the list picture are left out while the update date shows and after
        // the end.
        if (m_Phase.Phase() != EVENTRANKING_STAMP && m_Phase.Phase() != EVENTRANKING_END) {
            // The clamp keeps the alpha within one byte before the shift. A fade of 0.5 becomes
            // 127 and the colour 0x7F000000, black at half strength.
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
        // Selected again so that picture 2 goes to this layer whatever layer Ranking_DrawStamp
        // left current.
        DrawLayer_Select(kLayer);
    }
    // Drawn last and in every phase, yet it appears behind the rest because of its draw order, not
    // its place in the code.
    DrawPicture(2, 512.0f, 384.0f, 1024.0f, 768.0f);
    DrawLayer_Select(old);
}

// Starts the display in mode 0. The "NEW" line appears only when Create returned an object.
void new_v2_rankeventdsp(PnTask* parent)
{
    DebugLog("new_v2_rankeventdsp CALLED");
    if (CEventRankingDsp::Create(parent, 0) != nullptr) {
        DebugLog("new_v2_rankeventdsp NEW");
    }
}

// A display that does not exist counts as ended, so a caller that polls this is not left waiting
// after a delete.
int32_t isend_v2_rankeventdsp()
{
    const CEventRankingDsp* dsp = CEventRankingDsp::Get();
    return dsp == nullptr || dsp->IsEnd() ? 1 : 0;
}

// Without a display only the "CALLED" line is logged.
void delete_v2_rankeventdsp()
{
    DebugLog("delete_v2_rankeventdsp CALLED");
    if (CEventRankingDsp::Get() != nullptr) {
        CEventRankingDsp::Delete();
        DebugLog("delete_v2_rankeventdsp KILL");
    }
}

CEventRankingDsp* v2_rankeventdsp_Get() { return CEventRankingDsp::Get(); }
