// dsptimegauge.cpp -- the live time gauge and time number (types 67, 68, placed at the question
// window's anchor when it shows), the store-fight menu's no-save button (64) and the technical
// buzzer quiz's pattern texts on their shared group (65, 66)
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "graphicscore/jbvector.h"
#include "resource/databank.h"

using namespace dsp;

namespace {

enum { kGroupNoSave = 9, kGroupTime = 10 };
enum { kTimeBase = 0, kTimeSecond = 1, kTimeMain = 2, kTimeNum = 3 };
constexpr char kFastTechBank[] = "quiz_fasttech";
constexpr int32_t kFastTechRow = 33;
constexpr int32_t kPatternItem = 3; // the change text is the next item
constexpr int32_t kPatterns = 6;
constexpr float kFastTechFrames = 120.0f;

// The order main, second, base is the reverse of the item numbers; the dsp functions that start
// and update the gauge get the bars in this one order.
void TimeBars(ScrDspMgr* m, CSprite* out[3])
{
    out[0] = m->Item(kGroupTime, kTimeMain);
    out[1] = m->Item(kGroupTime, kTimeSecond);
    out[2] = m->Item(kGroupTime, kTimeBase);
}

// Where the gauge and number stand: at the window's anchor while the slot's own position is
// (nearly) zero and a window exists, else at the position.
jbMatrix Placement(const ScrDspSlot* s, const CQuizWindow* window)
{
    const jbVector at = {F(s->m_aArg[1]), F(s->m_aArg[2]), F(s->m_aArg[3])};
    // A position of (0.5, 0.5, 0) has the length 0.71 and gives way to the anchor; (1, 0, 0)
    // stands. Without a window even (0, 0, 0) is used as it is.
    if (window != nullptr && jbVectorLength(&at) < 1.0f) {
        float anchor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        window->GetAnchor(anchor);
        return Placed(anchor[0], anchor[1], anchor[2]);
    }
    return Placed(at.x, at.y, at.z);
}

} // namespace

// ---- 64: the no-save button ----

void ScrDspMgr::NoSaveStart(ScrDspSlot* s)
{
    Enter(Item(kGroupNoSave, 0), GetSlotMatrix(s));
    // 0 is no command; the update takes a negative word as close and a positive one as pressed.
    s->m_aArg[0] = 0;
}

void ScrDspMgr::NoSaveStop(ScrDspSlot*) { Item(kGroupNoSave, 0)->SetVisible(0); }

void ScrDspMgr::NoSaveUpdate(ScrDspSlot* s)
{
    CSprite* button = Item(kGroupNoSave, 0);
    const int32_t w = s->m_aArg[0];
    // The word is not cleared after use, so the state tests here and below keep the clip from
    // starting over on each update.
    if (w < 0 && button->m_iDspState != DSPST_CLOSE) {
        Close(button);
    }
    if (w > 0 && button->m_iDspState != DSPST_EMPHASIS) {
        Play(button, 3, 0.0f, 0); // pressed, held at its end
        // No branch below answers this state, so the button stays pressed until a negative word
        // closes it.
        button->m_iDspState = DSPST_EMPHASIS;
    }
    if (Ended(button)) {
        if (button->m_iDspState == DSPST_ENTER) {
            Play(button, 2, 0.0f, 1);
            button->m_iDspState = DSPST_SHOWN;
        } else if (button->m_iDspState == DSPST_CLOSE) {
            RequestWord(DSP_BUTTON_NOSAVE, SCRDSP_STOP, 0);
        }
    }
}

// ---- 65, 66: the pattern texts ----

void ScrDspMgr::FastTechStart(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s), index = type - DSP_FASTTECH_PATTERN;
    // The running change text is stopped before the group is looked at, because its stop deletes
    // the group the two texts share; the code below then makes it again.
    if (type == DSP_FASTTECH_PATTERN && m_aSlot[DSP_FASTTECH_PATTERN_CHANGE].m_iActive) {
        RequestWord(DSP_FASTTECH_PATTERN_CHANGE, SCRDSP_STOP, 0);
    }
    // The group is made by whichever text starts first and used by both.
    if (m_pFastTechGroup == nullptr) {
        if (!DataBankMgr_IsLoaded(kFastTechBank)) {
            RequestWord(type, SCRDSP_STOP, 0);
            return;
        }
        m_pFastTechGroup = new CSpriteGroup;
        m_pFastTechGroup->Create(kFastTechRow);
    }
    CSprite* text = m_pFastTechGroup->GetSprite(kPatternItem + index);
    if (SpriteLacks(text, 4, type)) {
        RequestWord(type, SCRDSP_STOP, 0);
        return;
    }
    m_afFastTechTime[index] = 0.0f;
    text->SetVisible(1);
    if (type == DSP_FASTTECH_PATTERN) {
        int32_t pattern = s->m_aArg[0];
        // The valid patterns are 0 to 5, each a frame of clip 3; -1 or 6 is logged and shown as 0.
        if (pattern < 0 || pattern >= kPatterns) {
            DebugLog("ScrDspMgr: pattern %d shown as 0", pattern);
            pattern = 0;
        }
        Bake(text, 3, float(pattern));
    }
    Enter(text, GetSlotMatrix(s));
    if (type == DSP_FASTTECH_PATTERN_CHANGE) {
        PlayVoice("system_mirk/700000159.adx", 1017);
    }
}

void ScrDspMgr::FastTechStop(ScrDspSlot* s)
{
    // The other text's stop may have deleted the group already.
    if (m_pFastTechGroup == nullptr) {
        return;
    }
    m_pFastTechGroup->GetSprite(kPatternItem + SlotOf(s) - DSP_FASTTECH_PATTERN)->SetVisible(0);
    // The other text, if it still runs, stops itself on its next update.
    delete m_pFastTechGroup;
    m_pFastTechGroup = nullptr;
}

void ScrDspMgr::FastTechUpdate(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s), index = type - DSP_FASTTECH_PATTERN;
    if (m_pFastTechGroup == nullptr) {
        RequestWord(type, SCRDSP_STOP, 0);
        return;
    }
    CSprite* text = m_pFastTechGroup->GetSprite(kPatternItem + index);
    m_afFastTechTime[index] += FrameTimer_GetFrameDelta();
    // The time runs on after 120, so without the state test the close would restart on each
    // update. At a delta of 1 the close comes on update 121.
    if (m_afFastTechTime[index] > kFastTechFrames && text->m_iDspState != DSPST_CLOSE) {
        Close(text);
    }
    if (Ended(text)) {
        if (text->m_iDspState == DSPST_ENTER) {
            Play(text, 2, 0.0f, 1);
            text->m_iDspState = DSPST_SHOWN;
        } else if (text->m_iDspState == DSPST_CLOSE) {
            RequestWord(type, SCRDSP_STOP, 0);
        }
    }
}

// ---- 67, 68: the live gauge and number ----

void ScrDspMgr::GaugeStart(ScrDspSlot* s)
{
    CSprite* bars[3];
    TimeBars(this, bars);
    // The dsp:: is needed: inside the class the member GaugeStart hides the function of the same
    // name, in spite of the using directive.
    dsp::GaugeStart(bars, s->m_aArg, GetSlotMatrix(s));
}

// The bars hide; the caller's triple is not read again.
void ScrDspMgr::GaugeStop(ScrDspSlot* s)
{
    CSprite* bars[3];
    TimeBars(this, bars);
    for (CSprite* b : bars) {
        b->SetVisible(0);
    }
    s->m_aArg[0] = 0;
}

void ScrDspMgr::GaugeUpdate(ScrDspSlot* s)
{
    CSprite* bars[3];
    TimeBars(this, bars);
    if (dsp::GaugeUpdate(bars, s->m_aArg)) {
        RequestWord(DSP_QUIZ_TIME_BAR, SCRDSP_STOP, 0);
    }
}

void ScrDspMgr::GaugeDraw(ScrDspSlot* s)
{
    // Worked out on each draw, so the gauge and the number follow the window's anchor when it
    // moves; the matrix given at the start is replaced.
    const jbMatrix at = Placement(s, m_pQuizWindow);
    if (SlotOf(s) == DSP_QUIZ_TIME_BAR) {
        // Relies on the item numbers: base 0, second 1 and main 2 are the bars, and 3 is the
        // number, placed by its own slot.
        for (int32_t i = kTimeBase; i <= kTimeMain; i++) {
            Item(kGroupTime, i)->SetMatrix(&at);
        }
    } else {
        Item(kGroupTime, kTimeNum)->SetMatrix(&at);
    }
}

void ScrDspMgr::GaugeNumStart(ScrDspSlot* s)
{
    NumberStart(Item(kGroupTime, kTimeNum), s->m_aArg[0], GetSlotMatrix(s));
}

void ScrDspMgr::GaugeNumStop(ScrDspSlot*) { Item(kGroupTime, kTimeNum)->SetVisible(0); }

void ScrDspMgr::GaugeNumUpdate(ScrDspSlot* s)
{
    if (NumberUpdate(Item(kGroupTime, kTimeNum), s->m_aArg[0])) {
        RequestWord(DSP_QUIZ_TIME_NUM, SCRDSP_STOP, 0);
    }
}
