// chikin4p_display.cpp -- the closest-number race's presentation: the number texts, the rising
// counter (bar, number plate, step digit and its arrow, unit texts), the scale labels, the
// question, the revealed answer and the stops' cut-ins on the quiz screen
#include <cstdio>
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/numeric.h"
#include "app/misc/text.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "graphicscore/jbmatrix.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/chikin4p.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"

using namespace Modes4P;

namespace {

constexpr int32_t kFrame = 0, kBar = 2, kNumBar = 7, kArrow = 8, kPos = 10;
constexpr int32_t kSlotChara = 70, kSlotCommon = 74, kSlotCutIn = 93;
// The plate's clips: digit places 10^0-10^5 plain from 5, highlighted from 11; the decimal point.
constexpr int32_t kPlainClip = 5, kHighClip = 11, kPointClip = 17, kBlankFrame = 10;
// Element of the number plate that the arrow is hung on, indexed by the step's place: 0 for a step
// of 1, up to 5 for a step of 100000.
constexpr int32_t kArrowElement[6] = {18, 22, 26, 30, 34, 38};
constexpr float kPlateDy = -62.0f;

// The step digit's colour escapes by digit colour 0-3.
struct DigitColour {
    const char* before;
    const char* after;
};
// Entries 0 and 3 are empty, and FormatNumber takes an empty `before` to mean that no digit is
// marked. The literals are split after the hex escape because a following "a" or "0" would
// otherwise be read as further hex digits.
const DigitColour kDigitColours[4] = {
    {"", ""},
    {"\x1A"
     "a[ffffffff]",
     "\x1E"
     "0"},
    {"\x1A"
     "a[ffff58ff]",
     "\x1E"
     "0"},
    {"", ""},
};

// Appends as much of the piece as fits, always terminated; once the buffer is full, further pieces
// are dropped.
void Append(char* out, int32_t size, const char* piece)
{
    const size_t used = strlen(out);
    if (int32_t(used) < size - 1) {
        snprintf(out + used, size_t(size) - used, "%s", piece);
    }
}

// The place 0-5 of a power-of-ten step, or -1.
int32_t StepPlace(int32_t step)
{
    // Exact match against 1, 10, ... 100000, so a step such as 20 or 0 has no place and callers
    // mark no digit.
    for (int32_t i = 0, p = 1; i < 6; i++, p *= 10) {
        if (step == p) {
            return i;
        }
    }
    return -1;
}

// Clips 3 and 4 count as closing; the counter and the unit texts then keep their last position. A
// missing plate is not closing.
bool Closing(const CSprite* plate) { return plate != nullptr && (plate->GetClip() == 3 || plate->GetClip() == 4); }

void ApplyMatrix(CSprite* s, float x, float y)
{
    jbMatrix m;
    jbMakeTranslationMatrix(&m, x, y, 0.0f);
    s->SetMatrix(&m);
}

} // namespace

void CQuiz4PChikin::FormatNumber(char* out, int32_t size, int32_t value, int32_t decimals, int32_t step, int32_t colour,
                                 const char* prefix, const char* suffix, int32_t fullWidth)
{
    if (out == nullptr || size < 1) {
        return;
    }
    // An out-of-range colour is clamped, not rejected, so the table index stays valid.
    const DigitColour& c = kDigitColours[WzMisc::Clamp(colour, 0, 3)];
    const bool marked = c.before[0] != 0;
    char s[16];
    snprintf(s, sizeof s, "%6d", value);
    // The text is right-aligned in six characters, so index 5 holds the units and index 5 - n the
    // place 10^n. k is the step's index and q the one after which the point goes: step 10 gives k
    // = 4, two decimals give q = 3. This holds for values of at most six characters.
    const int32_t m = StepPlace(step) + 1; // 0: no place
    const int32_t k = 6 - m, q = 5 - decimals;
    char body[128] = {};
    bool pointWritten = false;
    for (int32_t j = 0; s[j] != 0; j++) {
        if (j == k && m > 0 && marked) {
            Append(body, sizeof body, c.before);
        }
        char piece[8] = {s[j], 0};
        // Padding before the point is dropped, padding after it becomes a zero. Value 5 with two
        // decimals and colour 0: nothing is written up to index 3, where "０" and the point are
        // added, then 0 and 5 follow, giving 0.05.
        if (s[j] == ' ') {
            piece[0] = pointWritten ? '0' : 0;
        }
        if (fullWidth && piece[0] != 0) {
            char wide[8];
            WzMisc::ToFullWidth(piece, wide, sizeof wide, 1);
            snprintf(piece, sizeof piece, "%s", wide);
        }
        Append(body, sizeof body, piece);
        if (j == k && m > 0 && marked) {
            Append(body, sizeof body, c.after);
        }
        if (j == q && decimals > 0) {
            if (body[0] == 0) {
                Append(body, sizeof body, "０");
            }
            Append(body, sizeof body, ".");
            pointWritten = true;
        }
    }
    snprintf(out, size_t(size), "%s%s%s", prefix != nullptr ? prefix : "", body, suffix != nullptr ? suffix : "");
}

void CQuiz4PChikin::UpdateCounter(int32_t showStart)
{
    // m_iCount is one-based while CountY counts from 0, so count 0 asks for -1, the lowest value
    // CountY accepts. The accumulator is subtracted because y shrinks as the counter rises.
    const float y = float(CountY(m_iCount - 1)) - m_fCountAcc;
    if (CSprite* bar = m_Sprites.GetSprite(kBar)) {
        ApplyMatrix(bar, 512.0f, y);
        // The bar's animation runs through 60 frames per count, starting at 48: an accumulator of
        // 0 gives frame 48, 10 gives 3, 20 gives 18.
        bar->SetFrame(float((int32_t(m_fCountAcc / 40.0f * 60.0f) + 48) % 60));
    }
    CSprite* plate = m_Sprites.GetSprite(kNumBar);
    // The bar above still follows the count, but a closing plate must not have its clip touched by
    // the posing below.
    if (plate == nullptr || m_bCounterClosed || Closing(plate)) {
        return;
    }
    ApplyMatrix(plate, 512.0f, y + kPlateDy);
    // One sprite is posed several times, a clip for the point and one for each digit place, so its
    // own clip and frame are kept here and put back at the end.
    const int32_t clip = plate->GetClip();
    const float frame = plate->GetFrame();
    int32_t v = m_Place.start + (showStart ? 0 : m_iCount * m_Place.step);
    plate->SetClip(kPointClip);
    plate->SetFrame(float(m_Place.decimals));
    plate->Evaluate(0);
    const int32_t step = m_Place.step;
    // After a stop by press the digits are no longer posed, while the point and the arrow still
    // are.
    if (!m_bStoppedByPress) {
        bool digits = true;
        // Works from the units upward. Value 5 with two decimals poses 5, 0, 0 and then the blank
        // frame; value 0 without decimals still shows a single 0.
        for (int32_t i = 0, p = 1; i < 6; i++, p *= 10) {
            plate->SetClip(step == p ? kHighClip + i : kPlainClip + i);
            plate->SetFrame(float(digits ? v % 10 : kBlankFrame));
            plate->Evaluate(0);
            v /= 10;
            if (v == 0) {
                if (i == 4 && step < 10000) {
                    break; // place 5 is left as it is
                }
                // Below the decimals the places keep showing zeros.
                digits = digits && i < m_Place.decimals;
            }
        }
    }
    const int32_t place = StepPlace(step);
    if (place >= 0) {
        plate->SetClip(kHighClip + place);
        if (CSprite* arrow = m_Sprites.GetSprite(kArrow)) {
            // The plate's translation is added by hand to the element's offset, so the arrow
            // travels with the plate. Without a power-of-ten step the arrow is not moved.
            ApplyMatrix(arrow, 512.0f + ElementX(plate, kArrowElement[place]),
                        y + kPlateDy + ElementY(plate, kArrowElement[place]));
        }
    }
    // Without this the plate would stay in a digit clip, and Closing would no longer see the
    // plate's real state.
    plate->SetClip(clip);
    plate->SetFrame(frame);
}

void CQuiz4PChikin::AnnounceStop(const CQuiz4PChikinMember* m)
{
    if (m == nullptr) {
        return;
    }
    const int32_t p = m->m_iPos, o = m_iStopOrder;
    // The order must stay within 0-3 as it is a shift count below. A refused call returns before
    // the increment and uses up no order.
    if (o < 0 || o > 3 || p < 0 || p > 3) {
        return;
    }
    Request(kSlotChara + p, kActPause);
    Request(kSlotCutIn + p, kActStart);
    // Set before the data word is built, so the cut-in of position 0 and those after it carry the
    // 0x100000 flag.
    if (p == 0) {
        m_bOwnAnnounced = 1;
    }
    SetTouchEnable(p, 1);
    if (o == 0) {
        Request(kSlotCommon, kActPause);
    }
    // The order becomes one bit from 0x10000 to 0x80000, which overlaps neither the flags nor the
    // low number. Third stop, held, after position 0 was announced: 0x600000 + 0x40000 + 0x100000
    // + 2400 = 0x740960. Tapped and top stops share 2500.
    Request(kSlotCutIn + p, kActData,
            0x600000 + (0x10000 << o) + (m_bOwnAnnounced ? 0x100000 : 0) +
                (m->m_iReaction == CHIKIN4P_STYLE_HOLD ? 2400 : 2500));
    m_iStopOrder++;
}

// ---- drawing

void CQuiz4PChikin::Draw()
{
    CQuiz4PBase::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_Sprites.Draw();
    if (m_bQuestionShown) {
        DrawQuestion();
    }
    DrawUnits();
    DrawScale();
    DrawAnswer();
}

void CQuiz4PChikin::DrawQuestion()
{
    FontPrint_Reset();
    FontPrint_SetPriority(4998);
    FontPrint_SetMaxColumns(35);
    FontPrint_SetOverflow(0);
    FontPrint_SetSize(36, 36);
    int32_t dx = 0, dy = 0;
    if (const CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        const float s = w->GetScale();
        FontPrint_SetScale(1.125f * s, 1.125f * s);
        // The offsets keep the text in step with the window's scale: none at 1, and 142 right and
        // 10 up at 0.5.
        dx = int32_t(285.0f * (1.0f - s));
        dy = int32_t(-20.0f * (1.0f - s));
    }
    const int32_t y = 120 + dy - (QuizMgr_GetQuizKind() > 15 ? 24 : 0);
    FontPrint_Printf(235 + dx, y, "%s", m_Question.GetText() != nullptr ? m_Question.GetText() : "");
}

void CQuiz4PChikin::DrawUnits()
{
    const CSprite* plate = m_Sprites.GetSprite(kNumBar);
    if (plate == nullptr || !plate->IsVisible()) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetPriority(3986);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetFont(1);
    FontPrint_SetColorF(0.0f, 0.0f, 0.0f, 1.0f);
    FontPrint_SetMaxColumns(5);
    // The height is a member so that the texts stay at the last open position while the plate
    // closes.
    if (!m_bCounterClosed && !Closing(plate)) {
        m_fUnitY = float(CountY(m_iCount - 1)) + kPlateDy + 12.0f - m_fCountAcc;
    }
    const int32_t y = int32_t(m_fUnitY);
    FontPrint_Printf(328, y, "%s", m_Prefix.GetText() != nullptr ? m_Prefix.GetText() : "");
    FontPrint_Printf(696, y, "%s", m_Suffix.GetText() != nullptr ? m_Suffix.GetText() : "");
}

void CQuiz4PChikin::DrawScale()
{
    const CSprite* frame = m_Sprites.GetSprite(kFrame);
    if (frame == nullptr || !frame->IsVisible()) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetPriority(3998);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetFont(1);
    FontPrint_SetScale(0.5f, 0.5f);
    FontPrint_SetMaxColumns(12);
    char text[128];
    // The upper label is the value at count 10, the lower one at count 1. Start 0, step 10 and one
    // decimal give 10.0 and 1.0.
    FormatNumber(text, sizeof text, m_Place.start + 10 * m_Place.step, m_Place.decimals, m_Place.step, 0, nullptr,
                 nullptr, 1);
    FontPrint_Printf(int32_t(ElementX(frame, 14)), int32_t(ElementY(frame, 14)), "%s", text);
    FormatNumber(text, sizeof text, m_Place.start + m_Place.step, m_Place.decimals, m_Place.step, 0, nullptr, nullptr,
                 1);
    FontPrint_Printf(int32_t(ElementX(frame, 15)), int32_t(ElementY(frame, 15)), "%s", text);
}

void CQuiz4PChikin::DrawAnswer()
{
    if (!m_bAnswerRevealed || m_pAnswerTex == nullptr) {
        return;
    }
    // The fade advances in drawing, by 24 per unit of frame delta: from 0 at a delta of 1 it is
    // full on the eleventh draw.
    m_iAnswerAlpha = std::min(255, m_iAnswerAlpha + int32_t(FrameTimer_GetFrameDelta() * 24.0f));
    const int32_t lp = m_Prefix.GetText() != nullptr ? int32_t(strlen(m_Prefix.GetText())) : 0;
    const int32_t ls = m_Suffix.GetText() != nullptr ? int32_t(strlen(m_Suffix.GetText())) : 0;
    // Shifts the answer to balance the texts beside it, by their length in bytes: a 2-byte prefix
    // moves it 22 right, a 4-byte suffix 40 left, both together 18 left.
    const float h = float((lp > 0 ? 9 * lp + 4 : 0) - (ls > 0 ? 9 * ls + 4 : 0));
    const uint32_t alpha = uint32_t(m_iAnswerAlpha) << 24;
    m_pAnswerTex->colourA = alpha | 0xFFC000u;
    m_pAnswerTex->colourB = alpha | 0xFFFFFFu;
    // Shrinks from double size to normal as the alpha goes from 0 to 255.
    const float zoom = float(255 - m_iAnswerAlpha) / 255.0f + 1.0f;
    const float w = float(m_pAnswerTex->textWidth);
    // Squeezes a wide answer horizontally to 540: a width of 720 gives 0.75. The test avoids
    // dividing by an empty texture's width.
    const float fit = w > 0.0f ? WzMisc::ClampF(540.0f / w, 0.0f, 1.0f) : 1.0f;
    m_pAnswerTex->scaleX = zoom * fit;
    m_pAnswerTex->scaleY = zoom;
    TextTexture_Draw(m_pAnswerTex, 512.0f + h, 218.0f, -1.41f, 1, 1, 0);
    FontPrint_Reset();
    FontPrint_SetVAlign(2);
    FontPrint_SetSize(40, 40);
    FontPrint_SetEdgeColor(0, 1.0f, 1.0f, 1.0f, 1.0f);
    FontPrint_SetEdgeColor(1, 1.0f, 0.75f, 0.0f, 1.0f);
    FontPrint_SetHAlign(2);
    // Placed from the unzoomed width, so prefix and suffix stand still while the answer shrinks
    // into place between them.
    FontPrint_Printf(int32_t(h - w / 2.0f + 504.0f), 253, "%s",
                     m_Prefix.GetText() != nullptr ? m_Prefix.GetText() : "");
    FontPrint_SetHAlign(0);
    FontPrint_Printf(int32_t(h + w / 2.0f + 520.0f), 253, "%s",
                     m_Suffix.GetText() != nullptr ? m_Suffix.GetText() : "");
}
