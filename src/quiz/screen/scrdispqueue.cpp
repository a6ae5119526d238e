// scrdispqueue.cpp -- the screen-display request queue: the ring, dispatch and the end rules, and
// the table of request types (what each does when dispatched, and the few with their own end)
#include "quiz/screen/scrdispqueue.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/screen/internal/dsphelpers.h"
#include "quiz/screen/scrdsp.h"

namespace {

constexpr int32_t kRingEntries = 20;
// Far beyond the longest display a request waits for (a match title: about 210 frames).
constexpr float kSlotWaitLimit = 3600.0f;

// The time bar's end and start fractions (main bar, second bar, base), read by display 67
// through the pointer it is given: they live as long as the program.
const float kTimeBarEnd[3] = {-1.0f, 0.0f, 1.0f};

int32_t Req(int32_t slot, int32_t action, int32_t word0)
{
    const int32_t words[5] = {word0, 0, 0, 0, 0};
    return ScrDspMgr_Request(slot, action, words);
}

// ---- the actions of the request types ----
// Each runs when the request is dispatched; true ends the request at once, whatever its chgType.
using Action = bool (*)(ScrDispQueue* q, ScrDispRequest* r);

// Starts a display and waits for it (chgType 2): the slot is the request's.
template <int32_t Slot>
bool StartWaiting(ScrDispQueue* q, ScrDispRequest* r)
{
    q->m_iSlot = Slot;
    Req(Slot, SCRDSP_START, r->value[0]);
    return false;
}
template <int32_t Slot>
bool StartFixed(ScrDispQueue* q, ScrDispRequest*)
{
    q->m_iSlot = Slot;
    Req(Slot, SCRDSP_START, 0);
    return false;
}
// Closes a display by its change -1.
template <int32_t Slot>
bool CloseDisplay(ScrDispQueue*, ScrDispRequest*)
{
    Req(Slot, SCRDSP_CHANGE, -1);
    return false;
}
template <int32_t Slot>
bool CloseWaiting(ScrDispQueue* q, ScrDispRequest* r)
{
    q->m_iSlot = Slot;
    return CloseDisplay<Slot>(q, r);
}

bool TimeBarOn(ScrDispQueue* q, ScrDispRequest*)
{
    const int32_t origin[4] = {dsp::W(0.0f), dsp::W(0.0f), dsp::W(0.0f), 0};
    ScrDspMgr_RequestV(DSP_QUIZ_TIME_BAR, SCRDSP_START, 0, origin);
    ScrDspMgr_RequestV(DSP_QUIZ_TIME_NUM, SCRDSP_START, 0, origin);
    q->m_iTimeBarShown = 1;
    return false;
}

bool TimeBarOff(ScrDispQueue* q, ScrDispRequest*)
{
    ScrDspMgr_RequestP(DSP_QUIZ_TIME_BAR, SCRDSP_CHANGE, kTimeBarEnd);
    Req(DSP_QUIZ_TIME_NUM, SCRDSP_CHANGE, -1);
    q->m_iTimeBarShown = 0;
    return false;
}

bool BannerStop(ScrDispQueue* q, ScrDispRequest*)
{
    q->m_iSlot = DSP_SOKUHOU_BANNER;
    Req(DSP_SOKUHOU_BANNER, SCRDSP_STOP, 0);
    return false;
}

bool QuizTurn(ScrDispQueue* q, ScrDispRequest* r)
{
    if (r->value[0] != 0) {
        dsp::PlayVoice("system_mirk/mirk_000000057.adx", 1319);
    } else {
        dsp::PlayVoice("system_mirk/mirk_000000056.adx", 1318);
    }
    return StartWaiting<DSP_COMMON_QUIZTURN>(q, r);
}

bool QuestionPoint(ScrDispQueue*, ScrDispRequest* r)
{
    Req(DSP_QUESTIONPOINT_NUMBER, SCRDSP_START, r->value[0]);
    return false;
}

bool FastTechPattern(ScrDispQueue*, ScrDispRequest* r)
{
    const int32_t pattern = r->value[0] >= 1 && r->value[0] <= 5 ? r->value[0] : 0;
    Req(DSP_FASTTECH_PATTERN, SCRDSP_START, pattern);
    dsp::PlaySe("se/quiz_hyoji.adx", 459);
    return false;
}

bool FastTechChange(ScrDispQueue*, ScrDispRequest*)
{
    QuizMgr_ReqCharaReaction(1, 0, 0, 0);
    Req(DSP_FASTTECH_PATTERN_CHANGE, SCRDSP_START, 0);
    dsp::PlaySe("se/r_kaito.adx", 460);
    return false;
}

// The request types with an action; the others have none (a pure wait, or a type whose displays
// come with later families).
struct ActionRow {
    int32_t type;
    Action action;
};
constexpr ActionRow kActions[] = {
    {DSPREQ_QUIZ_TOUCH, StartFixed<DSP_QUIZ_TOUCH>},
    {DSPREQ_QUIZ_TOUCH_END, CloseDisplay<DSP_QUIZ_TOUCH>},
    {DSPREQ_TIME_BAR_ON, TimeBarOn},
    {DSPREQ_TIME_BAR_OFF, TimeBarOff},
    {DSPREQ_SOKUHOU, StartFixed<DSP_SOKUHOU>},
    {DSPREQ_SOKUHOU_BANNER, StartFixed<DSP_SOKUHOU_BANNER>},
    {DSPREQ_SOKUHOU_BANNER_STOP, BannerStop},
    {DSPREQ_QUIZ_TURN, QuizTurn},
    {DSPREQ_QUIZ_TURN_END, CloseWaiting<DSP_COMMON_QUIZTURN>},
    {DSPREQ_QUESTION_POINT, QuestionPoint},
    {DSPREQ_PT_SENSYU, StartWaiting<DSP_RESULT_PTSENSYU>},
    {DSPREQ_PT_SENSYU_END, CloseDisplay<DSP_RESULT_PTSENSYU>},
    {DSPREQ_IPPON_SYOUBU, StartWaiting<DSP_RESULT_IPPONSYOUBU>},
    {DSPREQ_IPPON_SYOUBU_END, CloseDisplay<DSP_RESULT_IPPONSYOUBU>},
    {DSPREQ_FIGHT, StartFixed<DSP_QUIZ_FIGHT>},
    {DSPREQ_FASTTECH_PATTERN, FastTechPattern},
    {DSPREQ_FASTTECH_CHANGE, FastTechChange},
};

Action ActionOf(int32_t type)
{
    for (const ActionRow& row : kActions) {
        if (row.type == type) {
            return row.action;
        }
    }
    return nullptr;
}

// The types with an end rule of their own (the match title, the round start, the survival
// effects ...) come with their displays; until then every type ends by the common rule.
using EndRule = bool (*)(ScrDispQueue* q);
const EndRule kEndRules[SCRDISP_REQUEST_TYPES] = {};

void LogRequest(const char* head, int32_t type, int32_t time, int32_t chgType)
{
    DebugLog("%s", head);
    DebugLog("Type     : %d", type);
    DebugLog("Time     : %d", time);
    DebugLog("ChgType  : %d", chgType);
}

} // namespace

ScrDispQueue::~ScrDispQueue()
{
    delete[] m_pRing;
    m_pRing = nullptr;
    m_iCapacity = 0;
}

void ScrDispQueue::Init()
{
    delete[] m_pRing;
    m_pRing = new ScrDispRequest[kRingEntries]();
    m_iCapacity = kRingEntries;
    m_fElapsed = 0.0f;
    m_iWrite = m_iRead = 0;
    m_iState = 0;
    m_iTimeBarShown = 0;
}

void ScrDispQueue::Push(int32_t type, int32_t time, int32_t chgType, int32_t value0, int32_t value1, int32_t value2,
                        int32_t value3, int32_t value4)
{
    const int32_t next = m_iCapacity > 0 && m_iWrite + 1 < m_iCapacity ? m_iWrite + 1 : 0;
    if (m_pRing == nullptr || next == m_iRead) {
        DebugLog("WriteCheckError  %d,%d,%d,%d", m_iWrite, m_iRead, m_iCapacity, next);
    } else {
        m_pRing[m_iWrite] = ScrDispRequest{type, time, 0, chgType, {value0, value1, value2, value3, value4}};
        m_iWrite = next;
    }
    LogRequest("--- Request ---", type, time, chgType);
    DebugLog("Value 0  : %d", value0);
    DebugLog("Value 1  : %d", value1);
    DebugLog("Value 2  : %d", value2);
    if (chgType < SCRDISP_CHG_NOW || chgType > SCRDISP_CHG_SLOT) {
        DebugLog("ScrDispQueue: chgType %d ends at once", chgType);
    }
}

int32_t ScrDispQueue::Pop(ScrDispRequest* out)
{
    if (m_pRing == nullptr || m_iRead == m_iWrite) {
        return 0;
    }
    *out = m_pRing[m_iRead];
    m_iRead = m_iRead + 1 < m_iCapacity ? m_iRead + 1 : 0;
    return 1;
}

int32_t ScrDispQueue::Count() const { return m_iWrite - m_iRead + (m_iWrite < m_iRead ? m_iCapacity : 0); }

int32_t ScrDispQueue::Dispatch()
{
    if (m_iState != 0 || !Pop(&m_cur)) {
        return 0;
    }
    m_fElapsed = 0.0f;
    LogRequest("--- SCRDISP Request ---", m_cur.type, m_cur.time, m_cur.chgType);
    DebugLog("Rest Req : %d", Count());
    m_iSlot = -1;
    if (m_cur.type < 0 || m_cur.type >= SCRDISP_REQUEST_TYPES) {
        DebugLog("ScrDispQueue: no request type %d", m_cur.type);
        return 1;
    }
    if (const Action action = ActionOf(m_cur.type); action != nullptr && action(this, &m_cur)) {
        return 1;
    }
    if (m_cur.chgType == SCRDISP_CHG_SLOT || (m_cur.chgType == SCRDISP_CHG_TIME && m_cur.time > 0)) {
        m_iState = 2;
    }
    return 1;
}

bool ScrDispQueue::OverLimit() const { return m_fElapsed > kSlotWaitLimit; }

int32_t ScrDispQueue::Update()
{
    int32_t dispatched = 0;
    if (m_iState == 0) {
        dispatched = Dispatch();
        if (!dispatched) {
            return 0;
        }
    }
    // A request's end is examined already in the frame of its dispatch.
    if (m_iState != 2) {
        return dispatched;
    }
    const EndRule own = m_cur.type >= 0 && m_cur.type < SCRDISP_REQUEST_TYPES ? kEndRules[m_cur.type] : nullptr;
    if (own != nullptr) {
        if (own(this)) {
            m_iState = 0;
        }
        return dispatched;
    }
    m_fElapsed += FrameTimer_GetFrameDelta();
    if (m_iSlot != -1 && m_cur.chgType == SCRDISP_CHG_SLOT) {
        if (ScrDspMgr_GetSlotState(m_iSlot) == 0) {
            m_iState = 0;
        } else if (OverLimit()) {
            DebugLog("ScrDispQueue: type %d gave up waiting for display %d", m_cur.type, m_iSlot);
            m_iState = 0;
        }
    } else if (m_fElapsed > float(m_cur.time)) {
        m_iState = 0;
    }
    return dispatched;
}
