// dspquizwin.cpp -- the plain quiz screen's parts on the sprites of group 0: the name-points
// window with the gradation (type 0), the quiz window (1), the time gauge and number (2, 3; the
// live gauge and number, types 67 and 68, share their steps), the question number (11) and the
// quiz-turn mark (12)
#include "app/debuglog.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/scrdspmgr.h"

using namespace dsp;

namespace {

enum { kGroup = 0, kGradationGroup = 1 };
enum { kNamePoints = 0, kQuizWin = 1, kTimeBase = 2, kTimeSecond = 3, kTimeMain = 4, kTimeNum = 5 };
enum { kQuizNumber = 6, kQuizTurn = 7 };
// The gauge's value and colour clips; the number's digit clips (thousands first) and its loop.
enum { kClipValue = 3, kClipColour = 4, kClipShownNumber = 3 };
constexpr int32_t kDigitClips[4] = {7, 6, 5, 4};
constexpr int32_t kHeld = -2, kHeldNumber = -3;
constexpr float kHoldFrame = 44.0f;

// The end of a closing clip stops the display; an entrance goes on to the shown loop.
bool EntranceOrClosed(CSprite* s, int32_t shownClip)
{
    if (!Ended(s)) {
        return false;
    }
    if (s->m_iDspState == DSPST_ENTER) {
        Play(s, shownClip, 0.0f, 1);
        s->m_iDspState = DSPST_SHOWN;
    }
    return s->m_iDspState == DSPST_CLOSE;
}

// Closes the sprites (unless the first one closes already) on any word but the marker.
void CloseOnChange(ScrDspSlot* s, CSprite* const* sprites, int32_t count)
{
    if (s->m_aArg[0] == kHeld) {
        return;
    }
    if (sprites[0]->m_iDspState != DSPST_CLOSE) {
        for (int32_t i = 0; i < count; i++) {
            Close(sprites[i]);
        }
    }
    s->m_aArg[0] = kHeld;
}

} // namespace

// ---- the gauge and the number shared with types 67 and 68 ----

namespace dsp {

namespace {

struct Fill {
    float main, second, base; // in percent
};
Fill FillOf(const int32_t words[5])
{
    const float* f = Ptr<const float>(words[0]);
    return f != nullptr ? Fill{100.0f * f[0], 100.0f * f[1], 100.0f * f[2]} : Fill{100.0f, 0.0f, 100.0f};
}
// Colour of the main bar: 2 with a second bar, 1 short of time, else 0.
float ColourOf(const Fill& v) { return v.second > 0.0001f ? 2.0f : v.main <= 25.0f ? 1.0f : 0.0f; }

// The held fill of each bar: colour first (evaluated), then the value frame, not played.
void HoldFill(CSprite* const bars[3], const Fill& v)
{
    const float values[3] = {v.main, v.second, v.base};
    const float colours[2] = {ColourOf(v), 0.0f};
    for (int32_t i = 0; i < 3; i++) {
        if (i < 2) {
            bars[i]->SetSpeed(1.0f);
            Bake(bars[i], kClipColour, colours[i]);
        }
        bars[i]->SetSpeed(0.0f);
        Bake(bars[i], kClipValue, values[i]);
    }
}

void ShowNumber(CSprite* number, int32_t n)
{
    for (int32_t i = 0, div = 1000; i < 4; i++, div /= 10) {
        Bake(number, kDigitClips[i], float((n / div) % 10));
    }
}

} // namespace

void GaugeStart(CSprite* const bars[3], const int32_t words[5], const jbMatrix* at)
{
    const Fill v = FillOf(words);
    const float values[3] = {v.main, v.second, v.base};
    const float colours[2] = {ColourOf(v), 0.0f};
    for (int32_t i = 0; i < 3; i++) {
        CSprite* b = bars[i];
        b->SetVisible(1);
        Bake(b, kClipValue, values[i]);
        if (i < 2) {
            b->SetSpeed(1.0f);
            Bake(b, kClipColour, colours[i]);
        }
        Play(b, 0, 0.0f, 0);
        b->SetSpeed(1.0f);
        b->SetMatrix(at);
        b->m_iDspState = DSPST_ENTER;
    }
}

bool GaugeUpdate(CSprite* const bars[3], const int32_t words[5])
{
    const Fill v = FillOf(words);
    CSprite* main = bars[0];
    if (v.main < 0.0f) {
        if (main->m_iDspState != DSPST_CLOSE) {
            for (int32_t i = 0; i < 3; i++) {
                Close(bars[i]);
                bars[i]->SetSpeed(1.0f);
            }
        }
    } else if (main->m_iDspState == DSPST_SHOWN) {
        HoldFill(bars, v);
    }
    if (!Ended(main)) {
        return false;
    }
    if (main->m_iDspState == DSPST_ENTER) {
        const float values[3] = {v.main, v.second, v.base};
        for (int32_t i = 0; i < 3; i++) {
            bars[i]->SetSpeed(0.0f);
            Bake(bars[i], kClipValue, values[i]);
            bars[i]->m_iDspState = DSPST_SHOWN;
        }
    }
    return main->m_iDspState == DSPST_CLOSE;
}

// The number keeps its shown value above the state's lowest byte.
void NumberStart(CSprite* number, int32_t value, const jbMatrix* at)
{
    number->SetVisible(1);
    number->SetLoop(0);
    ShowNumber(number, value);
    Play(number, 0, 0.0f, 0);
    number->SetMatrix(at);
    number->m_iDspState = DSPST_ENTER;
}

bool NumberUpdate(CSprite* number, int32_t value)
{
    int32_t state = number->m_iDspState & 0xFF;
    int32_t shown = (number->m_iDspState >> 8) & 0xFFFF;
    if (value == -1) {
        if (state != DSPST_CLOSE) {
            Play(number, 1, 0.0f, 0);
            state = DSPST_CLOSE;
        }
    } else {
        if (state != DSPST_CLOSE && value != shown) {
            const float f = state == DSPST_SHOWN ? number->GetFrame() : 0.0f;
            ShowNumber(number, value & 0xFFFF);
            Play(number, kClipShownNumber, f, 1);
            state = DSPST_SHOWN;
        }
        shown = value & 0xFFFF;
    }
    number->m_iDspState = (shown << 8) | state;
    if (!Ended(number)) {
        return false;
    }
    if (state == DSPST_ENTER) {
        Play(number, kClipShownNumber, 0.0f, 1);
        number->m_iDspState = (shown << 8) | DSPST_SHOWN;
    }
    return state == DSPST_CLOSE;
}

} // namespace dsp

// ---- type 0: the name-points window and the gradation ----

void ScrDspMgr::NamePointsStart(ScrDspSlot* s)
{
    CSprite* window = Item(kGroup, kNamePoints);
    CSprite* gradation = Item(kGradationGroup, 0);
    Enter(window, GetSlotMatrix(s));
    Enter(gradation, GetSlotMatrix(s));
    gradation->SetVisible(Tutorial_IsRunning() ? 0 : 1);
    s->m_aArg[0] = kHeld;
}

void ScrDspMgr::NamePointsUpdate(ScrDspSlot* s)
{
    CSprite* const sprites[2] = {Item(kGroup, kNamePoints), Item(kGradationGroup, 0)};
    CloseOnChange(s, sprites, 2);
    // The gradation's close rests on its last frame.
    if (sprites[1]->m_iDspState == DSPST_ENTER && Ended(sprites[1])) {
        Play(sprites[1], 2, 0.0f, 1);
        sprites[1]->m_iDspState = DSPST_SHOWN;
    }
    if (EntranceOrClosed(sprites[0], 2)) {
        RequestWord(SlotOf(s), SCRDSP_STOP, 0);
    }
}

// ---- type 1: the quiz window ----

void ScrDspMgr::QuizWinStart(ScrDspSlot* s)
{
    Enter(Item(kGroup, kQuizWin), GetSlotMatrix(s));
    s->m_aArg[0] = kHeld;
}

void ScrDspMgr::QuizWinStop(ScrDspSlot*) { Item(kGroup, kQuizWin)->SetVisible(0); }

void ScrDspMgr::QuizWinUpdate(ScrDspSlot* s)
{
    CSprite* window = Item(kGroup, kQuizWin);
    CloseOnChange(s, &window, 1);
    if (EntranceOrClosed(window, 2)) {
        RequestWord(SlotOf(s), SCRDSP_STOP, 0);
    }
}

// ---- types 2 and 3: the time gauge and number ----

namespace {
void TimeBars(ScrDspMgr* m, CSprite* out[3])
{
    out[0] = m->Item(kGroup, kTimeMain);
    out[1] = m->Item(kGroup, kTimeSecond);
    out[2] = m->Item(kGroup, kTimeBase);
}
} // namespace

void ScrDspMgr::TimeBarStart(ScrDspSlot* s)
{
    CSprite* bars[3];
    TimeBars(this, bars);
    dsp::GaugeStart(bars, s->m_aArg, GetSlotMatrix(s));
}

// The bars keep their last pose; the caller's triple is not read again.
void ScrDspMgr::TimeBarStop(ScrDspSlot* s) { s->m_aArg[0] = 0; }

void ScrDspMgr::TimeBarUpdate(ScrDspSlot* s)
{
    CSprite* bars[3];
    TimeBars(this, bars);
    if (dsp::GaugeUpdate(bars, s->m_aArg)) {
        RequestWord(SlotOf(s), SCRDSP_STOP, 0);
    }
}

void ScrDspMgr::TimeNumStart(ScrDspSlot* s) { NumberStart(Item(kGroup, kTimeNum), s->m_aArg[0], GetSlotMatrix(s)); }

void ScrDspMgr::TimeNumStop(ScrDspSlot*) { Item(kGroup, kTimeNum)->SetVisible(0); }

void ScrDspMgr::TimeNumUpdate(ScrDspSlot* s)
{
    if (NumberUpdate(Item(kGroup, kTimeNum), s->m_aArg[0])) {
        RequestWord(SlotOf(s), SCRDSP_STOP, 0);
    }
}

// ---- type 11: the question number ----

void ScrDspMgr::QuizNumberStart(ScrDspSlot* s)
{
    CSprite* number = Item(kGroup, kQuizNumber);
    const int32_t c = s->m_aArg[0];
    number->SetVisible(1);
    number->SetSpeed(1.0f);
    if (c < 100) {
        Bake(number, 3, float(c + 1));
        s->m_aArg[0] = kHeld;
    } else if (c == 100 || c == 300) {
        Bake(number, 4, 0.0f); // the last question's figure
        s->m_aArg[0] = c == 100 ? kHeld : kHeldNumber;
    } else if (c >= 200) {
        Bake(number, 3, float(c - 199));
        s->m_aArg[0] = kHeldNumber;
    } else {
        DebugLog("ScrDspMgr: question code %d closes at once", c);
    }
    Enter(number, GetSlotMatrix(s));
}

void ScrDspMgr::QuizNumberStop(ScrDspSlot*) { Item(kGroup, kQuizNumber)->SetVisible(0); }

void ScrDspMgr::QuizNumberUpdate(ScrDspSlot* s)
{
    CSprite* number = Item(kGroup, kQuizNumber);
    if (s->m_aArg[0] >= -1) {
        if (number->m_iDspState != DSPST_CLOSE) {
            Close(number);
            number->SetSpeed(1.0f);
        }
        s->m_aArg[0] = kHeld;
    } else if (s->m_aArg[0] == kHeldNumber && number->m_iDspState == DSPST_ENTER && number->GetFrame() >= kHoldFrame) {
        number->SetFrame(kHoldFrame);
        number->SetSpeed(0.0f);
    }
    if (EntranceOrClosed(number, 2)) {
        RequestWord(SlotOf(s), SCRDSP_STOP, 0);
    }
}

// ---- type 12: the quiz-turn mark ----

void ScrDspMgr::QuizTurnStart(ScrDspSlot* s)
{
    CSprite* mark = Item(kGroup, kQuizTurn);
    mark->SetVisible(1);
    Bake(mark, 3 + s->m_aArg[0] % 2, 0.0f); // 3 even, 4 odd, 2 odd negative
    const jbMatrix at = *GetSlotMatrix(s);
    jbMatrix raised;
    jbTranslateMatrixXYZ(&raised, &at, 0.0f, -10.0f, 0.0f);
    Enter(mark, &raised);
    s->m_aArg[0] = kHeld;
}

void ScrDspMgr::QuizTurnStop(ScrDspSlot*) { Item(kGroup, kQuizTurn)->SetVisible(0); }

void ScrDspMgr::QuizTurnUpdate(ScrDspSlot* s)
{
    CSprite* mark = Item(kGroup, kQuizTurn);
    CloseOnChange(s, &mark, 1);
    if (EntranceOrClosed(mark, 2)) {
        RequestWord(SlotOf(s), SCRDSP_STOP, 0);
    }
}
