// wormpanelboard.cpp -- the doubles hidden-panel board: the two panel looks, the text and picture
// layouts drawn from the shared generator, openings, random openings and the open arrows
//
// [looks] [panel] [arrow] [board] [layouts]
#include "quiz/modes4p/doubles/wormpanelboard.h"

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/mtrandom.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "graphicscore/jbmatrix.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/doubles/wormquestionframe.h"
#include "quiz/rules/internal/boardsprites.h"
#include "quizdata/quizmgr.h"

namespace {

// ---- [looks]

constexpr char kChart[] = "quiz_pair_panel/PXC/Wzv3_Quiz_Doubles_WormEaten";
constexpr char kTexture[] = "quiz_pair_panel/TEX/Wzv3_Quiz_Doubles_WormEaten";
constexpr char kArrowAnim[] = "quiz_pair_panel/PXA/Quiz_Doubles_WormEaten_OpenArrow";
constexpr char kTouchSe[] = "se/19_Sentaku_Touch.adx";
constexpr int32_t kTouchSeColumn = 21;
constexpr char kArrowSe[] = "se/602_fukidashi.adx";
constexpr int32_t kArrowSeColumn = 204;
constexpr int32_t kArrowPriority[2] = {2998, 3000}; // by side: partner, own

// A text column is 32 wide: a panel of width 3 takes touches over 96, starting 10 left of its
// position. Rows lie 48 apart and the touch band is 44 high, so a narrow strip between two rows
// hits nothing.
const WormPanelLook kTextLook = {"quiz_pair_panel/PXA/Quiz_Doubles_WormEaten_Panel",
                                 32.0f,
                                 48.0f,
                                 -7.0f,
                                 7,
                                 6,
                                 2,
                                 -10.0f,
                                 32.0f,
                                 -22.0f,
                                 22.0f,
                                 {4, 5, 1},
                                 16.0f,
                                 -15.0f,
                                 -16.0f};
// The touch area is the whole 87 by 65 cell, so neighbouring cells meet without a gap.
const WormPanelLook kVisualLook = {"quiz_pair_panel/PXA/Quiz_Doubles_WormEaten_PanelVisual",
                                   87.0f,
                                   65.0f,
                                   0.0f,
                                   6,
                                   7,
                                   1,
                                   0.0f,
                                   87.0f,
                                   0.0f,
                                   65.0f,
                                   {4, 4, 1},
                                   43.5f,
                                   0.0f,
                                   4.0f};

constexpr int32_t kLine = 15;    // characters of a text line
// Four rows of six cells; at most 24 panels fit.
constexpr int32_t kGridRows = 4; // picture grid
constexpr int32_t kGridColumns = 6;

// The pose of a clip at a frame, evaluated.
void Pose(CSprite* s, int32_t clip, float frame)
{
    // Setup poses two clips in a row on one sprite. Without evaluating at once, the second clip
    // would replace the first before it had any effect.
    s->SetClip(clip);
    s->SetFrame(frame);
    board::EvaluateNow(s);
}

} // namespace

// ---- [panel]

CWormTextPanel::CWormTextPanel() : CWormLookPanel(kTextLook) {}
CWormVisualPanel::CWormVisualPanel() : CWormLookPanel(kVisualLook) {}

// Column and row count from 0 at the origin, in steps of the look: text column 3 lies 3 * 32 = 96
// to the right. The width is in columns too.
void CWormLookPanel::Setup(int32_t index, const float origin[4], int32_t column, int32_t row, int32_t width)
{
    m_iIndex = int16_t(index);
    m_iWidth = int16_t(width);
    m_vPos[0] = origin[0] + m_Look.stepX * float(column);
    m_vPos[1] = origin[1] + m_Look.offsetY + m_Look.stepY * float(row);
    m_vPos[2] = origin[2];
    m_vPos[3] = origin[3];
    board::Setup(&m_Sprite, kChart, m_Look.anim, kTexture, 5000);
    m_Sprite.SetVisible(1);
    // The index counts from 0 and the frames used from 1, so panel 0 shows frame 1.
    Pose(&m_Sprite, m_Look.numberClip, float(index + 1));
    // The narrowest width gives frame 0: text widths 2 to 7 become frames 0 to 5, picture widths 1
    // and 2 frames 0 and 1.
    Pose(&m_Sprite, m_Look.widthClip, float(width - m_Look.widthBase));
    // Comes after the two poses, since each of them selects a clip and would replace the entrance.
    board::Appear(&m_Sprite, 0, 2);
    m_Sprite.SetLoop(0);
}

void CWormLookPanel::Update()
{
    m_Sprite.Update(FrameTimer_GetFrameDelta());
    m_Sprite.Evaluate(0);
}

void CWormLookPanel::Draw()
{
    jbMatrix m;
    jbMakeTranslationMatrix(&m, m_vPos[0], m_vPos[1], m_vPos[2]);
    m_Sprite.Draw(&m);
}

int32_t CWormLookPanel::HitTest(float x, float y)
{
    // The four comparisons are strict, so a point exactly on the edge of the area misses. Whether
    // the panel is already open is not asked here; HitTestAt does that.
    const float x0 = m_vPos[0] + m_Look.hitX;
    return x0 < x && x < x0 + m_Look.hitW * float(m_iWidth) && m_vPos[1] + m_Look.hitY0 < y &&
                   y < m_vPos[1] + m_Look.hitY1
               ? 1
               : 0;
}

void CWormLookPanel::Open(int32_t kind)
{
    // Setup queues clip 2 behind the entrance. A panel opened during its entrance would otherwise
    // change over to that clip.
    m_Sprite.ClearNextClip();
    m_Sprite.SetFrame(0.0f);
    // An unknown kind keeps the current clip, which then runs again from frame 0 and still hides
    // at its end.
    if (kind >= 0 && kind <= 2) {
        m_Sprite.SetClip(m_Look.openClip[kind]);
    }
    m_Sprite.SetLoop(0);
    m_Sprite.SetAutoHide(1);
}

void CWormLookPanel::SetBlink(int32_t on)
{
    const int32_t c = m_Sprite.GetClip();
    // Clips 0, 2 and 3 are the entrance, the waiting panel and the blinking one. The opening clips
    // 1, 4 and 5 are left alone, because SetBlinkAll also reaches panels that have been opened.
    if (c == 0 || c == 2 || c == 3) {
        m_Sprite.SetClip(on ? 3 : 2);
    }
}

void CWormLookPanel::GetArrowPos(float out[4])
{
    // Half a column per unit of width puts the arrow near the middle: a picture panel of width 2
    // gives 43.5 * 2 = 87, half of its 174.
    out[0] = m_vPos[0] + m_Look.arrowW * float(m_iWidth) + m_Look.arrowX;
    out[1] = m_vPos[1] + m_Look.arrowY;
    out[2] = m_vPos[2];
    out[3] = m_vPos[3];
}

// ---- [arrow]

CWormOpenArrow::CWormOpenArrow(int32_t side) : m_iSide(side)
{
    board::Setup(&m_Sprite, kChart, kArrowAnim, kTexture, kArrowPriority[side != 0 ? 1 : 0]);
    m_Sprite.SetVisible(0);
}

void CWormOpenArrow::Show(int32_t i, const float point[4])
{
    // A disabled arrow ignores the request completely: no target, no sound.
    if (!m_bEnabled) {
        return;
    }
    m_iTarget = i;
    m_Sprite.SetVisible(1);
    // The sprite is set up again on each showing, so an arrow that moves to another panel, or was
    // just leaving, starts its entrance anew.
    board::Setup(&m_Sprite, kChart, kArrowAnim, kTexture, kArrowPriority[m_iSide != 0 ? 1 : 0]);
    board::Appear(&m_Sprite, 0, 2);
    jbMatrix m;
    jbMakeTranslationMatrix(&m, point[0], point[1], point[2]);
    m_Sprite.SetMatrix(&m);
    for (int32_t k = 0; k < 4; k++) {
        m_vPos[k] = point[k];
    }
    WzMisc::DrawSpriteCell(&m_Sprite, 3, m_iSide);
    QuizFx_PlaySe(kArrowSe, kArrowSeColumn);
}

void CWormOpenArrow::Withdraw()
{
    // Clip 1 is the leaving clip. An arrow that is hidden or already leaving is not started again,
    // so repeated calls do no harm. The target is cleared by the callers.
    if (m_Sprite.IsVisible() && m_Sprite.GetClip() != 1) {
        board::Leave(&m_Sprite, 1);
        m_Sprite.SetLoop(0);
    }
}

// ---- [board]

CWormPanelBoard::CWormPanelBoard(CMtRandom* rng) : m_Arrow{CWormOpenArrow(1), CWormOpenArrow(0)}, m_pRng(rng) {}

// The board owns the panels that the layouts created. The generator belongs to the caller and is
// not deleted.
CWormPanelBoard::~CWormPanelBoard()
{
    for (CWormPanel*& p : m_apPanel) {
        delete p;
        p = nullptr;
    }
}

void CWormPanelBoard::Update()
{
    for (CWormPanel* p : m_apPanel) {
        if (p != nullptr) {
            p->Update();
        }
    }
    for (CWormOpenArrow& a : m_Arrow) {
        a.m_Sprite.Update(FrameTimer_GetFrameDelta());
        a.m_Sprite.Evaluate(0);
    }
}

void CWormPanelBoard::Draw()
{
    // Holds the drawing layer until the function returns, so it covers the panels and the arrows,
    // which come after the panels.
    QuizDrawScope layer(QUIZ_DRAW_LAYER);
    for (int32_t i = 0; i < m_iCount; i++) {
        if (m_apPanel[i] != nullptr) {
            m_apPanel[i]->Draw();
        }
    }
    for (CWormOpenArrow& a : m_Arrow) {
        a.m_Sprite.Draw(nullptr);
    }
}

int32_t CWormPanelBoard::CountClosed() const
{
    int32_t n = 0;
    // Only the slots of the current layout count; before a layout has set m_iCount the result does
    // not reflect any panels.
    for (int32_t i = 0; i < m_iCount; i++) {
        n += m_aOpened[i] == 0 ? 1 : 0;
    }
    return n;
}

void CWormPanelBoard::WithdrawArrows(int32_t i)
{
    // Both arrows can point at the same panel, so the loop does not stop at the first match.
    for (CWormOpenArrow& a : m_Arrow) {
        if (a.m_iTarget == i) {
            a.m_iTarget = -1;
            a.Withdraw();
        }
    }
}

void CWormPanelBoard::OpenPanel(int32_t i, int32_t kind)
{
    // Also catches the -1 that RandomIndex returns when nothing is closed, so OpenRandom on a bare
    // board changes nothing.
    if (i < 0 || i >= WORMBOARD_PANELS) {
        return;
    }
    // Marked before the test for a panel, so a slot without one also counts as opened.
    m_aOpened[i] = 1;
    if (m_apPanel[i] == nullptr) {
        return;
    }
    m_apPanel[i]->Open(kind);
    // A reveal opens without the touch sound, so uncovering the whole board does not play it once
    // per panel.
    if (kind != WORMOPEN_REVEAL) {
        QuizFx_PlaySe(kTouchSe, kTouchSeColumn);
    }
    WithdrawArrows(i);
}

// The k-th closed slot of a fresh draw with the seed (the generator is reseeded even when none is
// closed, so what follows draws alike on every cabinet).
int32_t CWormPanelBoard::RandomIndex(int32_t seed)
{
    const int32_t n = CountClosed();
    m_pRng->Seed(uint32_t(seed));
    // With panels 0 and 1 of 16 open, n is 14. A draw of 30 gives k = 30 % 14 = 2, the third
    // closed panel, which is index 4.
    const uint32_t k = n != 0 ? m_pRng->Next() % uint32_t(n) : 0;
    uint32_t seen = 0;
    for (int32_t i = 0; i < m_iCount; i++) {
        // The counter moves on closed panels alone, because the second half of the condition is
        // not evaluated for open ones.
        if (m_aOpened[i] == 0 && seen++ == k) {
            return i;
        }
    }
    return -1;
}

// Leaves the board as it is but reseeds the shared generator, so later draws from it start from
// this seed.
int32_t CWormPanelBoard::PickRandom(int32_t seed) { return RandomIndex(seed); }

// Returns the opened index, or -1 if none was closed.
int32_t CWormPanelBoard::OpenRandom(int32_t seed, int32_t kind)
{
    const int32_t i = RandomIndex(seed);
    OpenPanel(i, kind);
    return i;
}

int32_t CWormPanelBoard::HitTestAt(float x, float y) const
{
    for (int32_t i = 0; i < m_iCount; i++) {
        if (m_apPanel[i] != nullptr && m_aOpened[i] == 0 && m_apPanel[i]->HitTest(x, y)) {
            return i;
        }
    }
    return -1;
}

int32_t CWormPanelBoard::HitTest()
{
    float t[4] = {};
    // Without a touch the result is -1, the same as for a touch beside the closed panels.
    return TouchPanel_GetPos(t) ? HitTestAt(t[0], t[1]) : -1;
}

void CWormPanelBoard::OpenAll()
{
    for (int32_t i = 0; i < m_iCount; i++) {
        m_aOpened[i] = 1;
        if (m_apPanel[i] != nullptr) {
            m_apPanel[i]->Open(WORMOPEN_REVEAL);
        }
        WithdrawArrows(i);
    }
}

const float* CWormPanelBoard::GetPanelPos(int32_t i) const
{
    CWormPanel* p = Panel(i);
    return p != nullptr ? p->GetPos() : nullptr;
}

void CWormPanelBoard::SetBlinkAll(int32_t on)
{
    for (int32_t i = 0; i < m_iCount; i++) {
        if (m_apPanel[i] != nullptr) {
            m_apPanel[i]->SetBlink(on);
        }
    }
}

// The constructor puts side 1, the own arrow, at index 0 and the partner's at index 1, so the flag
// and the index run opposite ways.
void CWormPanelBoard::EnableArrow(int32_t own) { m_Arrow[own != 0 ? 0 : 1].m_bEnabled = 1; }

void CWormPanelBoard::ShowArrow(int32_t own, int32_t i)
{
    CWormPanel* p = Panel(i);
    // The null test stands first, so m_aOpened is not read for an index without a panel. An open
    // panel gets no arrow.
    if (p == nullptr || m_aOpened[i]) {
        return;
    }
    float point[4];
    p->GetArrowPos(point);
    m_Arrow[own != 0 ? 0 : 1].Show(i, point);
}

void CWormPanelBoard::ResetArrows()
{
    for (CWormOpenArrow& a : m_Arrow) {
        // Show stays without effect after this until EnableArrow is called for that side again.
        a.m_bEnabled = 0;
        a.m_iTarget = -1;
        a.Withdraw();
    }
}

// ---- [layouts]

void CWormPanelBoard::LayoutText(int32_t charCount, int32_t rows, const CWormQuestionFrame* frame)
{
    // Takes the frame's current text position, so the frame has to be set up before the layout
    // runs.
    const float origin[4] = {frame->m_vTextPos[0], frame->m_vTextPos[1], frame->m_vTextPos[2], 0.0f};
    LayoutTextAt(charCount, rows, origin);
}

void CWormPanelBoard::LayoutVisual(const CWormQuestionFrame* frame)
{
    const float origin[4] = {frame->m_vPictureOrigin[0], frame->m_vPictureOrigin[1], frame->m_vPictureOrigin[2], 0.0f};
    LayoutVisualAt(origin);
}

// Lines of 15 characters; the last line's panels shrink with its length (none for 3 or fewer),
// the remainder goes round the rows from a drawn start. The draws come in one fixed order.
void CWormPanelBoard::LayoutTextAt(int32_t charCount, int32_t rows, const float origin[4])
{
    // The row table has six entries. Any other row count leaves the board and its panel count
    // unchanged.
    if (rows < 1 || rows > 6) {
        return;
    }
    const int32_t level = QuizMgr_GetQuizLevel();
    // Eighteen panels at levels 1 and 2, sixteen at the others.
    const int32_t n = level == 1 || level == 2 ? 18 : 16;
    m_iCount = n;
    int32_t perRow[6] = {};
    for (int32_t r = 0; r < rows; r++) {
        perRow[r] = n / rows;
    }
    const int32_t last = rows - 1;
    const int32_t lastLength = charCount - kLine * last;
    // With 35 characters in 3 rows the last line has 5. Sixteen panels give 5 per row, and the
    // last row keeps 5 * 5 / 15 = 1, so 16 - 11 = 5 are left to deal out.
    perRow[last] = lastLength <= 3 ? 0 : perRow[last] * lastLength / kLine;
    int32_t rest = n;
    for (int32_t r = 0; r < rows; r++) {
        rest -= perRow[r];
    }
    // Seeded with the length of the text, so the same length, row count and level give the same
    // layout on each cabinet.
    m_pRng->Seed(uint32_t(charCount));
    // A last line under 8 characters cannot be the starting row, though the dealing may still
    // reach it. With a single short row m is 0 and no number is drawn.
    const int32_t m = lastLength >= 8 ? rows : rows - 1;
    const uint32_t start = m != 0 ? m_pRng->Next() % uint32_t(m) : 0;
    for (int32_t k = 0; k < rest; k++) {
        perRow[(start + uint32_t(k)) % uint32_t(rows)] += 1;
    }
    // Runs on across the rows, so the panels are numbered from left to right and from top to
    // bottom.
    int32_t index = 0;
    for (int32_t r = 0; r < rows; r++) {
        const int32_t count = perRow[r];
        if (count <= 0) {
            continue;
        }
        const int32_t length = r == last ? lastLength : kLine;
        const int32_t w = WzMisc::Clamp(length / count, 2, 7);
        // The columns left over for gaps. It can be negative: 8 panels of the least width 2 on 15
        // characters give 15 - 16 = -1, and then no gap is drawn.
        int32_t slack = length - count * w;
        int32_t column = 0;
        for (int32_t p = 0; p < count; p++, index++) {
            // Drawn for each panel even where the width cannot shrink, as at w = 2; skipping it
            // would shift the later draws.
            const uint32_t x = m_pRng->Next();
            const int32_t shrink = x % 100 < 50 && w > 2 && slack < 2 ? 1 : 0;
            const int32_t width = w - shrink;
            // The column saved by a narrower panel becomes room for a gap.
            slack += shrink;
            int32_t gap = 0;
            if (slack >= 1) {
                const uint32_t g = m_pRng->Next() % uint32_t(slack);
                // The draw is below slack and the gap at most 2: with slack 1 it is 0, with slack
                // 5 the draws 2, 3 and 4 all give 2.
                gap = g < 2 ? int32_t(g) : 2;
            }
            slack -= gap;
            // A last line longer than 15 characters can ask for more panels than the board has
            // slots: the draws go on, the panels past the last slot are not made.
            if (index < WORMBOARD_PANELS && m_apPanel[index] == nullptr) {
                // Created only in an empty slot, so a second layout on the same board keeps the
                // panels it finds.
                m_apPanel[index] = new CWormTextPanel();
                m_apPanel[index]->Setup(index, origin, column + gap, r, width);
            }
            column += gap + width;
        }
    }
}

void CWormPanelBoard::LayoutVisualAt(const float origin[4])
{
    const int32_t level = QuizMgr_GetQuizLevel();
    int32_t row = 0, column = 0;
    for (int32_t i = 0; i < WORMBOARD_PANELS && row < kGridRows; i++) {
        // At levels 1 and 2 the cells are single, 24 panels. Otherwise the first and last rows
        // hold three double ones, 18 in total. Nothing is drawn from the generator here.
        const int32_t width = level == 1 || level == 2 ? 1 : (row == 0 || row == kGridRows - 1 ? 2 : 1);
        if (m_apPanel[i] == nullptr) {
            m_apPanel[i] = new CWormVisualPanel();
            m_apPanel[i]->Setup(i, origin, column, row, width);
        }
        column += width;
        if (column > kGridColumns - 1) {
            row++;
            column = 0;
            if (row == kGridRows) {
                // The count is set when the fourth row is full; at 18 panels this happens at i =
                // 17, and the loop condition then ends the layout.
                m_iCount = i + 1;
            }
        }
    }
}
