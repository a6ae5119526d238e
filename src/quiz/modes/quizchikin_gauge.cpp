// quizchikin_gauge.cpp -- the closest-number race's gauge: the two boards' cells lit and drained,
// the roulette, the marks and their blinking, and the value text of a cell
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/text.h"
#include "quiz/modes/quizchikin.h"
#include "quiz/modes/quizfx.h"
#include "render/text/fontprint.h"

namespace {

// Runs the race's gauge: commands show, light or drain the cells of the two boards, and the values
// are printed over them. Command changes sprites at once, but fill and drain requests only add to
// m_aPending, which Update works off a cell at a time. m_aLevel holds the number of lit cells per
// side, and so the index of the next cell to light. m_fBlinkClock drives both the cells' blinking
// and the pulse of the answer's value. DrawValues takes place and fade from the cell and board
// sprites, so the texts follow them.
constexpr int32_t kRowGauge = 29;
// Sprite numbers within the gauge. Where two are listed, the second is the rival's, reached as
// base + side. The cells run upward from their base: 21-30 own, 41-50 rival.
enum : int32_t {
    SP_FRAME = 0,
    SP_OWN_BOARD = 1,
    SP_RIVAL_BOARD = 2,
    SP_EXTRA = 5,
    SP_ROULETTE = 12,
    SP_OWN_MARK = 13,
    SP_RIVAL_MARK = 14,
    SP_WINNER = 15, // 15, 16
    SP_OVER = 17,   // 17, 18
    SP_BANNER = 19, // 19, 20
    SP_OWN_CELLS = 21,
    SP_RIVAL_CELLS = 41,
};
constexpr float kBannerFrames = 90.0f;
constexpr int32_t kCellElement = 4; // of a board: its first cell's place

// Shows the sprite and starts the clip from frame 0, so giving a sprite the clip it already has
// restarts it. A null sprite is ignored, which lets callers pass Cell() unchecked.
void Clip(CSprite* s, int32_t clip)
{
    if (s != nullptr) {
        s->SetVisible(1);
        s->SetClip(clip);
        s->SetFrame(0.0f);
    }
}

void Place(CSprite* s, float x, float y) { QuizFx_Place(s, x, y); }

// Markup of the step's digit by colour: the opening and the closing bytes.
struct Markup {
    const char* open;
    const char* close;
};
// The literals are split because a hex escape takes in every hex digit after it: "\x1Aa" would
// read as one escape. Entry 0 adds nothing and also serves any colour out of range.
const Markup kMarkups[4] = {
    {"", ""},
    {"\x1A"
     "a[ffffffff]\x18"
     "1",
     "\x1E"
     "0\x18"
     "2"},
    {"\x1A"
     "a[ffff58ff]\x18"
     "1",
     "\x1E"
     "0\x18"
     "2"},
    {"\x18"
     "1",
     "\x18"
     "2"},
};

// Appends text to out (size bytes) as far as it fits.
void Append(char* out, int32_t size, const char* text)
{
    const size_t used = strlen(out);
    // Keeps one byte for the terminator and stops the unsigned subtraction below from wrapping.
    // With size 8 and 5 bytes used, at most 2 more are copied; the rest of the text is cut.
    if (used + 1 < size_t(size)) {
        strncat(out, text, size_t(size) - used - 1);
    }
}

// Counts decimal digits without the sign: 0 gives 1, 100 gives 3. The 64-bit copy lets the lowest
// int32_t be negated.
int32_t Digits(int32_t v)
{
    int32_t n = 1;
    for (int64_t x = v < 0 ? -int64_t(v) : v; x >= 10; x /= 10) {
        n++;
    }
    return n;
}

// A value's colour by its cell's clip: red on a lit or locked cell, yellow on an exact hit, the
// answer's pulsing green, dark red over the answer, grey on an unlit one; its alpha the board's
// times the row's, and the markup of the step's digit.
struct ValueColour {
    int32_t clip; // -1: an unlit cell (hidden, or any clip not listed)
    float r, g, b, alpha;
    int32_t markup;
};
// The row with clip -1 has to stay last, since the search in ValueColourOf stops at the first
// negative clip.
const ValueColour kValueColours[] = {
    {0, 0.8f, 0.0f, 0.0f, 0.8f, 2},     {1, 0.8f, 0.0f, 0.0f, 0.8f, 2}, {4, 0.8f, 0.0f, 0.0f, 0.8f, 2},
    {5, 1.0f, 1.0f, 0.0f, 1.0f, 3},     {6, 0.0f, 1.0f, 0.0f, 1.0f, 3}, {7, 0.6f, 0.1f, 0.0f, 0.6f, 3},
    {-1, 0.75f, 0.75f, 0.75f, 1.0f, 1},
};
constexpr int32_t kAnswerClip = 6;
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

const ValueColour& ValueColourOf(const CSprite* cell)
{
    // A hidden cell keeps its last clip, so visibility is asked first; otherwise a hidden cell
    // could take a lit cell's colour.
    const int32_t clip = cell->IsVisible() ? cell->GetClip() : -1;
    for (const ValueColour& c : kValueColours) {
        if (c.clip == clip || c.clip < 0) {
            return c;
        }
    }
    return kValueColours[0];
}

} // namespace

void CChikinGauge::Build()
{
    Create(kRowGauge);
    // Own and rival places mirror each other about x 512: 180 is 332 to its left, 844 is 332 to
    // its right.
    Place(GetSprite(SP_WINNER), 180.0f, 370.0f);
    Place(GetSprite(SP_OVER), 180.0f, 370.0f);
    Place(GetSprite(SP_WINNER + 1), 844.0f, 370.0f);
    Place(GetSprite(SP_OVER + 1), 844.0f, 370.0f);
    Place(GetSprite(SP_BANNER), 180.0f, 615.0f);
    Place(GetSprite(SP_BANNER + 1), 844.0f, 615.0f);
    // The cells stand on their board's elements 4-13.
    for (int32_t side = 0; side < SIDES; side++) {
        for (int32_t i = 0; i < CHIKIN_CELLS; i++) {
            if (CSprite* c = Cell(side, i)) {
                c->AttachTo(GetSprite(side == 0 ? SP_OWN_BOARD : SP_RIVAL_BOARD), kCellElement + i);
            }
        }
    }
}

// Gives null for a side or cell out of range, so a command with a wild index changes no sprite.
// Side 1, cell 3 is sprite 44.
CSprite* CChikinGauge::Cell(int32_t side, int32_t i)
{
    if (side < 0 || side >= SIDES || i < 0 || i >= CHIKIN_CELLS) {
        return nullptr;
    }
    return GetSprite((side == 0 ? SP_OWN_CELLS : SP_RIVAL_CELLS) + i);
}

void CChikinGauge::Command(int32_t command, int32_t index, int32_t value)
{
    // The index is a cell for commands 1, 2 and 18, and a side for those that use this value.
    // Anything but a valid side falls back to the own one.
    const int32_t side = index >= 0 && index < SIDES ? index : 0;
    switch (command) {
    case 0:
        QuizFx_ShowHold(GetSprite(SP_FRAME), 0);
        QuizFx_ShowHold(GetSprite(SP_OWN_BOARD), 0);
        Clip(GetSprite(SP_OWN_MARK), 0);
        break;
    case 1:
    case 2: {
        const int32_t s = command == 1 ? 0 : 1;
        Clip(Cell(s, index), value);
        // Clip 5 marks an exact hit: from here on Update ripples the whole board, not just this
        // cell.
        if (value == 5) {
            m_aBlinkAll[s] = 1;
        }
        // The own board lights a cell with clip 0, the rival's with clip 1. Only these move the
        // level, so later fills and drains go on from here: lighting cell 2 makes the level 3.
        if ((s == 0 && value == 0) || (s == 1 && value == 1)) {
            m_aLevel[s] = index + 1 > CHIKIN_CELLS ? CHIKIN_CELLS : index + 1;
        }
        break;
    }
    case 4: m_aCloser[side] = value != 0 ? 1 : 0; break;
    case 6:
        Clip(GetSprite(SP_OWN_BOARD), 3);
        QuizFx_ShowHold(GetSprite(SP_RIVAL_BOARD), 0);
        // Only cells already showing change to clip 4; the hidden ones stay unlit and keep their
        // grey values.
        for (int32_t i = 0; i < CHIKIN_CELLS; i++) {
            if (CSprite* c = Cell(0, i); c != nullptr && c->IsVisible()) {
                c->SetClip(4);
            }
        }
        break;
    case 7: QuizFx_ShowHold(GetSprite(SP_EXTRA), 0); break;
    // Requests add up, positive to fill and negative to drain: 3 followed by -1 leaves 2 cells to
    // light.
    case 8: m_aPending[side] += value; break;
    // Also restarts the pulse of the answer's value, which reads the same clock.
    case 9: m_fBlinkClock = 0.0f; break;
    case 10:
        QuizFx_Show(GetSprite(SP_WINNER + side), 0);
        QuizFx_ShowHold(GetSprite(SP_BANNER + side), 0);
        // Update counts this down and closes the banner when it runs out.
        m_aBannerTimer[side] = kBannerFrames;
        break;
    case 11: QuizFx_Show(GetSprite(SP_OVER + side), 0); break;
    case 12: Clip(GetSprite(SP_OWN_MARK), 2); break;
    case 13:
    case 14: QuizFx_Close(GetSprite(SP_OWN_MARK)); break;
    case 15: QuizFx_ShowHold(GetSprite(SP_RIVAL_MARK), 0); break;
    case 16: QuizFx_Close(GetSprite(SP_RIVAL_MARK)); break;
    case 17: Clip(GetSprite(SP_ROULETTE), 0); break;
    case 18: {
        // The roulette shows one of the ten cells; an answer off the cells shows the nearest.
        m_iRoulettePos = index < 0 ? 0 : index >= CHIKIN_CELLS ? CHIKIN_CELLS - 1 : index;
        if (CSprite* r = GetSprite(SP_ROULETTE)) {
            r->SetClip(5);
            // Speed 0 holds the roulette on the frame numbered like its cell: index 7 shows frame
            // 7, the eighth cell. Command 19 gives the speed back.
            r->SetSpeed(0.0f);
            r->SetFrame(float(m_iRoulettePos));
        }
        break;
    }
    case 19:
        if (CSprite* r = GetSprite(SP_ROULETTE)) {
            r->SetClip(3);
            r->SetSpeed(1.0f);
        }
        break;
    default: break;
    }
}

void CChikinGauge::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    // Carries the fraction of a frame over to the next call: two deltas of 2.5 give 2 steps, then
    // 3. A delta too short for a whole step still gives one.
    m_fRemainder += dt;
    int32_t n = int32_t(m_fRemainder);
    m_fRemainder -= float(n);
    n = n < 1 ? 1 : n;
    for (int32_t s = 0; s < SIDES; s++) {
        for (int32_t k = 0; k < n && m_aPending[s] > 0; k++) {
            m_aPending[s]--;
            // On a full board the request is still used up, so the pending count reaches zero and
            // no tenth-plus cell is touched.
            if (m_aLevel[s] < CHIKIN_CELLS) {
                Clip(Cell(s, m_aLevel[s]), 1);
                m_aLevel[s]++;
            }
        }
        for (int32_t k = 0; k < n && m_aPending[s] < 0; k++) {
            m_aPending[s]++;
            // The top lit cell goes dark with clip 2, except when it is the answer's. With
            // m_iSteps 8 and a level of 10, cells 9 and 8 change, cell 7 is passed over though the
            // level still drops, then cell 6 follows.
            if (m_aLevel[s] >= 1 && m_aLevel[s] <= CHIKIN_CELLS && m_aLevel[s] != m_iSteps) {
                Clip(Cell(s, m_aLevel[s] - 1), 2);
            }
            m_aLevel[s] = m_aLevel[s] > 0 ? m_aLevel[s] - 1 : 0;
        }
        if (m_aBannerTimer[s] > 0.0f) {
            m_aBannerTimer[s] -= dt;
            if (m_aBannerTimer[s] <= 0.0f) {
                QuizFx_Close(GetSprite(SP_BANNER + s));
            }
        }
    }
    m_fBlinkClock += dt;
    // An exact hit ripples up its board (each cell 164 frames on from the one below), the closer
    // side's cells blink together but for the answer's; the blink is 10 frames on, 10 at 0.4.
    const auto blink = [](float clock) { return std::fmod(clock, 20.0f) < 10.0f ? 1.0f : 0.4f; };
    for (int32_t s = 0; s < SIDES; s++) {
        for (int32_t i = 0; i < CHIKIN_CELLS; i++) {
            CSprite* c = Cell(s, i);
            if (c == nullptr) {
                continue;
            }
            // Alpha is written to each cell on every call, so one whose blinking has ended returns
            // to full.
            float alpha = 1.0f;
            // The exact hit goes before the closer flag and includes the answer's cell. As 164 mod
            // 20 is 4, neighbours are 4 frames apart: at clock 1 the phases are 1, 5, 9, 13, 17.
            if (m_aBlinkAll[s]) {
                alpha = blink(m_fBlinkClock + 164.0f * float(i));
            } else if (m_aCloser[s] && c->GetClip() != kAnswerClip) {
                alpha = blink(m_fBlinkClock);
            }
            c->SetAlpha(alpha);
        }
    }
    Evaluate();
    UpdateScaled(1.0f);
}

void CChikinGauge::DrawValues()
{
    for (int32_t side = 0; side < SIDES; side++) {
        const CSprite* board = GetSprite(side == 0 ? SP_OWN_BOARD : SP_RIVAL_BOARD);
        const SpriteElementValues* root = board != nullptr ? board->GetElementValues(0) : nullptr;
        if (root == nullptr || !board->IsVisible()) {
            continue;
        }
        // The top byte of the board's root colour is its alpha; multiplied into each text's own,
        // it makes the values fade with their board.
        const float alpha = float((root->colour >> 24) & 0xFFu) / 255.0f;
        for (int32_t i = 0; i < CHIKIN_CELLS; i++) {
            // Where the cell stands on its board's element.
            const CSprite* cell = Cell(side, i);
            float x = 0.0f, y = 0.0f;
            // Only a cell without a place is passed over. A merely hidden one still gets its
            // value, in grey.
            if (cell == nullptr || !cell->GetDrawnElementPlace(0, &x, &y)) {
                continue;
            }
            // For the answer's clip the green below replaces the table's and swings between 0.5
            // and 1.0.
            const ValueColour& c = ValueColourOf(cell);
            // The answer's cell pulses, a period of 80 frames.
            const float g =
                c.clip == kAnswerClip ? 0.75f + 0.25f * std::sin(4.5f * m_fBlinkClock * kRadiansPerDegree) : c.g;
            char text[128];
            // The start value itself has no cell: start 0 and step 10 give 10 on the lowest cell
            // and 100 on the highest.
            FormatValue(m_iStart + (i + 1) * m_iStep, m_iStart, m_iDecimals, m_iStep, c.markup, m_pPrefix, m_pSuffix, 1,
                        text, sizeof(text));
            FontPrint_Reset();
            FontPrint_SetFont(1);
            FontPrint_SetSize(26, 26);
            FontPrint_SetMaxColumns(14);
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetColorF(c.r, g, c.b, c.alpha * alpha);
            // The text goes through "%s" because a prefix or suffix may hold a percent sign.
            FontPrint_PrintfF(x, y, "%s", text);
        }
    }
}

// Writes the number right-aligned, finds the marked digit and the point by counting from the
// right, then copies it character by character with markup, padding and point added. A negative
// start turns the padding off.
void CChikinGauge::FormatValue(int32_t value, int32_t start, int32_t decimals, int32_t step, int32_t colour,
                               const char* prefix, const char* suffix, int32_t fullWidth, char* out, int32_t size)
{
    if (out == nullptr || size < 1) {
        return;
    }
    out[0] = 0;
    // At least six columns; a wider value keeps its digits (the marks count from the right).
    char digits[16];
    snprintf(digits, sizeof(digits), "%6d", value);
    const int32_t len = int32_t(strlen(digits));
    int32_t marked = -1;
    // Only a step that is a power of ten up to 100000 marks a digit. Step 10 marks column 4 of
    // six, the tens; step 7 marks none.
    for (int32_t p = 0, s = 1; p < 6; p++, s *= 10) {
        if (step == s) {
            marked = len - 1 - p;
        }
    }
    // Column of the last digit before the point: 3 for two decimals in six columns.
    const int32_t point = decimals > 0 ? len - 1 - decimals : -1;
    int32_t pad = 0;
    if (start >= 0) {
        // Computed in 64 bits and capped, so a large start or step cannot overflow before its
        // digits are counted.
        const int64_t widest = int64_t(start) + 10 * int64_t(step);
        pad = Digits(int32_t(widest > 999999999 ? 999999999 : widest)) - Digits(value);
    }
    const Markup& m = kMarkups[colour >= 0 && colour < 4 ? colour : 0];
    Append(out, size, prefix != nullptr ? prefix : "");
    int32_t seenDigits = 0;
    for (int32_t i = 0; i < len; i++) {
        char c = digits[i];
        // Blanks left of the point are dropped, and one in the point's own column becomes a zero
        // with the point. With two decimals, 5 thus turns into 0.05.
        if (c == ' ' && (point < 0 || i <= point)) {
            if (i == point) {
                Append(out, size, "０");
                Append(out, size, ".");
            }
            continue;
        }
        if (c == ' ') {
            c = '0';
        }
        // Puts at most one space before each digit: 7 beside a widest value of 100 has a pad of 2
        // but gets a single space. A minus sign gets none.
        if (c >= '0' && c <= '9' && seenDigits < pad) {
            Append(out, size, " ");
        }
        seenDigits += (c >= '0' && c <= '9') ? 1 : 0;
        if (i == marked) {
            Append(out, size, m.open);
        }
        char one[4] = {c, 0, 0, 0};
        if (fullWidth) {
            WzMisc::ToFullWidthChar(uint8_t(c), one, 1);
        }
        Append(out, size, one);
        if (i == marked) {
            Append(out, size, m.close);
        }
        // Comes after the closing markup, so the point is not coloured with the digit.
        if (i == point) {
            Append(out, size, ".");
        }
    }
    Append(out, size, suffix != nullptr ? suffix : "");
}
