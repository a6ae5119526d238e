// pairwordboard.cpp -- the bomb-roulette blank panel's word board: the halves from the choices'
// "|" lists and the seed, picks, judging, the CPU's pick, the answer text; its sprites (layout
// rows 125 and 52), the word texts, the joined plain answer and the fill-in blanks
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/boardsprites.h"
#include "quiz/rules/internal/pairhalves.h"
#include "quiz/rules/pairboards.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/text/fontprint.h"

namespace {

constexpr int32_t kFillInKind = 15;
constexpr uint32_t kFlagSharedWrongs = 0x80;
constexpr int32_t kGroupConnector = 3 << 16;
// This caps the search for a wrong pair in GetCpuMask, which could otherwise run forever on a
// board that has no such pair.
constexpr int32_t kCpuDraws = 65535;
constexpr int32_t kKindBombRoulette = 26;
constexpr int32_t kKindExplosion = 2;
constexpr int32_t kTextLayer = 61;
constexpr int32_t kTextElement = 19;
// Half 1 borrows this many of half 0's wrong positions.
constexpr int32_t kSharedWrongs = 2;

// Null and empty texts both become an empty PnString, so callers may pass a question's text on
// without testing it.
PnString TextOrNone(const char* t) { return t != nullptr && t[0] != 0 ? PnString(t) : PnString(); }

} // namespace

CPairWordBoard::CPairWordBoard()
{
    m_Board.Create(PAIRBOARD_ROW_BOARD);
    m_Marks.Create(PAIRBOARD_ROW_MARKS);
    // The number of items a half is read once, here. Filling, opening and the CPU's draws all use
    // the stored value, while the arrays keep three places a half either way.
    m_iPerHalf = QuizMgr_GetParam(10, 0) == 1 ? 2 : 3;
}

void CPairWordBoard::SetQuestion(CQuizQuestion* q, int32_t seed, int32_t ownHalf)
{
    m_iSeed = seed;
    m_iOwnHalf = ownHalf & 1;
    // The generator is handed back in its earlier state at the end of the method. There is no
    // return in between, so that holds for questions with fewer than two choices as well.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_Question = TextOrNone(q->GetText());
    m_Template = TextOrNone(q->GetText1());
    if (q->GetChoiceCount() > 1) {
        if (q->HasGroup(kGroupConnector)) {
            m_Connector = q->GetChoiceInGroup(kGroupConnector, 0)->GetText();
        }
        CBlankList lists[2];
        // Half 0 has to be filled first, because half 1 may borrow the positions recorded in
        // lists[0]. Half 0 uses sub-seeds 0 and 1 and half 1 uses 2 and 3, so the two halves do
        // not repeat each other's draws.
        for (int32_t h = 0; h < 2; h++) {
            PairHalfFill fill = {m_iPerHalf,
                                 PairBoard_HalfSeed(seed, 2 * h),
                                 PairBoard_HalfSeed(seed, 2 * h + 1),
                                 BlankWrongPick::InTurn,
                                 nullptr,
                                 0};
            if (h == 1 && (uint32_t(q->m_iFlags) & kFlagSharedWrongs)) {
                // Half 1 takes its wrong words at the list positions half 0 drew (its own draw
                // when half 0's list was unusable and drew none).
                fill.borrowed = &lists[0];
                fill.borrowCount = kSharedWrongs;
            }
            // The output pointers start at 3 * h, so half 1 fills from index 3 even when a half
            // has two items and index 2 stays unused.
            PairBoard_FillHalf(&lists[h], q->GetChoice(h)->GetText(), fill, m_Word + 3 * h, m_aCorrect + 3 * h,
                               &m_vBlank[h][0], &m_vBlank[h][1]);
        }
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        // Without a current index record the board falls back to the plain joined answer instead
        // of the fill-in form.
        m_bFillIn = rec != nullptr && rec[8] == kFillInKind ? 1 : 0;
    }
    jbSetRandomSeed(saved);
}

void CPairWordBoard::Open()
{
    CSprite* pos = m_Board.GetSprite(SP_POS);
    CSprite* frame = m_Board.GetSprite(SP_FRAME);
    if (pos == nullptr || frame == nullptr) {
        return;
    }
    pos->SetVisible(1);
    // Two items a half take frame 2 whatever the quiz kind is. With three, bomb roulette takes
    // frame 1 and other kinds frame 0. Speed 0 then holds the sprite on that frame, since it
    // serves as a table of positions and not as an animation.
    const int32_t step = m_iPerHalf == 2 ? 2 : QuizMgr_GetQuizKind() == kKindBombRoulette ? 1 : 0;
    pos->SetFrame(float(step));
    pos->Evaluate(0);
    pos->SetSpeed(0.0f);
    frame->SetVisible(1);
    frame->SetLoop(1);
    WzMisc::DrawSpriteCell(frame, m_bFillIn ? 3 : 0, m_iOwnHalf);
    static const int32_t kFrameClip[2][2] = {{1, 4}, {2, 5}}; // [own half][fill-in]
    frame->SetFrame(0.0f);
    frame->SetClip(kFrameClip[m_iOwnHalf][m_bFillIn]);
    pos->SetClip(m_bFillIn ? 1 : 0);
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (!IsPresent(i)) {
            continue;
        }
        CSprite* b = Button(i);
        b->SetFrame(0.0f);
        b->SetClip(0);
        // A button enters with clip 0 and then settles in clip 2 on the own half or clip 3 on the
        // partner's, so the player can see which half is theirs.
        b->SetNextClip(IsOwn(i) ? 2 : 3);
        b->SetVisible(1);
        // Item i hangs on element i + 1 of the position sprite, so item 4 follows element 5.
        // HitTest, DrawWords and GetItemCursorPos use the same offset, and all of them have to
        // change together.
        b->AttachTo(pos, i + 1);
    }
    m_Board.GetSprite(SP_PARTNER)->AttachTo(pos, m_iOwnHalf == 0 ? 8 : 7);
    // Two flags are set because they end at different times: Close clears m_bOpen, which stops the
    // words, but leaves m_bTexts, so a fill-in question stays on the screen after the buttons have
    // gone.
    m_bOpen = 1;
    m_bTexts = 1;
}

void CPairWordBoard::Close()
{
    if (CSprite* pos = m_Board.GetSprite(SP_POS)) {
        pos->SetVisible(0);
    }
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (IsPresent(i) && Button(i) != nullptr) {
            board::Leave(Button(i));
        }
    }
    if (CSprite* sign = m_Board.GetSprite(SP_PARTNER)) {
        board::Leave(sign);
    }
    m_bOpen = 0;
}

void CPairWordBoard::SetCoverLook(int32_t on)
{
    // There is one cover sprite for each form of the board. The own half then selects the clips:
    // half 0 enters with 1, goes on to 5 and leaves with 3, while half 1 uses 0, 4 and 2.
    CSprite* cover = m_Board.GetSprite(m_bFillIn ? SP_COVER_B : SP_COVER_A);
    if (cover == nullptr) {
        return;
    }
    if (on) {
        board::Appear(cover, m_iOwnHalf == 0 ? 1 : 0, m_iOwnHalf == 0 ? 5 : 4);
    } else {
        board::Leave(cover, m_iOwnHalf == 0 ? 3 : 2);
    }
}

void CPairWordBoard::SelectItem(int32_t item, int32_t on)
{
    on = on ? 1 : 0;
    // Repeating the present state returns early, so a caller may send the same pick every frame
    // without restarting the button's animation or its sound.
    if (!IsPresent(item) || m_aState[item] == on) {
        return;
    }
    CSprite* b = Button(item);
    if (!on) {
        b->SetFrame(0.0f);
        b->SetClip(2);
        m_aState[item] = 0;
        return;
    }
    m_aState[item] = 1;
    QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
    b->SetFrame(0.0f);
    b->SetClip(6);
    b->SetNextClip(7);
    const int32_t half = item / 3;
    m_aHalfPicked[half] = 1;
    // The other buttons of the same half are cut short and set to the unpicked look. Picking item
    // 4 gives half 1, so item 3 is changed, and item 5 too when the half has three items. The
    // other half is left alone.
    for (int32_t j = 0; j < m_iPerHalf; j++) {
        const int32_t other = 3 * half + j;
        if (other == item) {
            continue;
        }
        CSprite* o = Button(other);
        o->JumpToEnd();
        o->SetClip(3);
        o->ClearNextClip();
        WzMisc::DrawSpriteCell(o, 0, 999);
    }
}

// This clears the bookkeeping of the picks and nothing else; the buttons keep the clips they are
// in.
void CPairWordBoard::ResetPicks()
{
    memset(m_aState, 0, sizeof m_aState);
    m_aHalfPicked[0] = m_aHalfPicked[1] = 0;
}

int32_t CPairWordBoard::HitTest(int32_t own) const
{
    if (!TouchPanel_IsTouching()) {
        return -1;
    }
    const CSprite* pos = const_cast<CSpriteGroup&>(m_Board).GetSprite(SP_POS);
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        float x = 0.0f, y = 0.0f;
        // Both sides of the comparison are reduced to true or false first, so any non-zero
        // argument means the own half. The element lookup comes last because it needs a position
        // sprite that is not null.
        if (!IsPresent(i) || (IsOwn(i) != 0) != (own != 0) || pos == nullptr || !board::ElementXY(pos, i + 1, &x, &y)) {
            continue;
        }
        // The area reaches 130 pixels to either side of the element, 32 above it and 26 below, so
        // it is not centred vertically.
        if (TouchPanel_IsInRectXY(x - 130.0f, y - 32.0f, x + 130.0f, y + 26.0f)) {
            return i;
        }
    }
    return -1;
}

int32_t CPairWordBoard::GetSelectMask() const
{
    int32_t mask = 0;
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        mask |= m_aState[i] == 1 ? PairBoard_Bit(i) : 0;
    }
    return mask;
}

// The undecided answer 4 comes before any look at the words, so a single wrong pick is not
// reported until the other half has one too. After that a single wrong pick gives 2, and two right
// ones give 1.
int32_t CPairWordBoard::Judge() const
{
    if (!IsPairDecided()) {
        return 4;
    }
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (m_aState[i] == 1 && !m_aCorrect[i]) {
            return 2;
        }
    }
    return 1;
}

int32_t CPairWordBoard::GetCpuMask(int32_t right) const
{
    if (right) {
        int32_t mask = 0;
        for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
            mask |= m_aCorrect[i] ? PairBoard_Bit(i) : 0;
        }
        return mask;
    }
    // A miss is drawn from the generator's current state and not from the question's seed, so
    // repeated calls can differ. i is a place in half 0 and j one in half 1.
    int32_t i = 0, j = 0;
    for (int32_t draw = 0; draw < kCpuDraws; draw++) {
        i = int32_t(jbRandomInt(uint32_t(m_iPerHalf)));
        j = int32_t(jbRandomInt(uint32_t(m_iPerHalf)));
        // A wrong word in half 0 is enough. If half 0's word is right, half 1's must be wrong and
        // also spelled differently, because the same text could stand as a right word in one half
        // and a wrong one in the other.
        if (!m_aCorrect[i] || (!m_aCorrect[3 + j] && strcmp(m_Word[3 + j].GetText(), m_Word[i].GetText()) != 0)) {
            break;
        }
    }
    return PairBoard_Bit(i) | PairBoard_Bit(3 + j);
}

void CPairWordBoard::ShowResult(int32_t form)
{
    if (CSprite* pos = m_Board.GetSprite(SP_POS)) {
        pos->SetVisible(0);
    }
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        CSprite* b = Button(i);
        if (b == nullptr) {
            continue;
        }
        // Form 1 darkens the buttons that were not picked to three quarters, and form 2 darkens
        // the picked ones to half. Any other form leaves the colours alone but is still stored for
        // DrawWords.
        if (form == 1 && m_aState[i] != 1) {
            b->SetRed(0.75f), b->SetGreen(0.75f), b->SetBlue(0.75f);
        } else if (form == 2 && m_aState[i] == 1) {
            b->SetRed(0.5f), b->SetGreen(0.5f), b->SetBlue(0.5f);
        }
    }
    m_iResult = form;
    m_bResultShown = 1;
}

void CPairWordBoard::ShowResultMarks()
{
    CSprite* frame = m_Board.GetSprite(SP_FRAME);
    for (int32_t h = 0; h < 2; h++) {
        int32_t right = 0;
        for (int32_t i = 3 * h; i < 3 * h + 3; i++) {
            right = right || (m_aState[i] == 1 && m_aCorrect[i]);
        }
        // Marks 0 and 1 are the right marks of the two halves, and 2 and 3 the others. A half
        // without a pick has no right item either, so it gets the same mark as a wrong answer.
        CSprite* mark = m_Marks.GetSprite(right ? h : 2 + h);
        if (mark == nullptr) {
            continue;
        }
        float x = 0.0f, y = 0.0f;
        if (frame != nullptr) {
            board::ElementXY(frame, h == 0 ? 0 : 5, &x, &y);
        }
        board::Place(mark, x, y, 0.5f, 0.5f);
        mark->SetVisible(1);
        mark->SetFrame(0.0f);
        mark->SetAutoHide(1);
    }
}

void CPairWordBoard::GetItemCursorPos(int32_t index, float* x, float* y) const
{
    *x = 0.0f;
    *y = -2000.0f;
    // Index 6 is allowed although there are six items: it stands for element 0 of the position
    // sprite. For anything outside 0-6 the caller keeps the parked position set above, far off the
    // screen.
    if (index < 0 || index > 6) {
        return;
    }
    const CSprite* pos = const_cast<CSpriteGroup&>(m_Board).GetSprite(SP_POS);
    float ex = 0.0f, ey = 0.0f;
    if (pos != nullptr) {
        // Item 2 reads element 3, and index 6 reads element 0. The y returned below is 12 pixels
        // above the element, so an element at 300 gives 288.
        board::ElementXY(pos, index == 6 ? 0 : index + 1, &ex, &ey);
    }
    *x = ex;
    *y = ey - 12.0f;
}

void CPairWordBoard::ShowPartnerAnswering()
{
    if (CSprite* sign = m_Board.GetSprite(SP_PARTNER)) {
        // The sign enters with clip 0 and then loops clip 2 until it is told to leave, since how
        // long the partner takes is not known.
        board::Appear(sign, 0, 2);
        sign->SetNextClipLoop(1);
    }
}

void CPairWordBoard::HidePartnerAnswering()
{
    if (CSprite* sign = m_Board.GetSprite(SP_PARTNER)) {
        board::Leave(sign);
    }
}

void CPairWordBoard::Update()
{
    const float t = FrameTimer_GetFrameDelta();
    m_Board.Evaluate();
    m_Board.Update(t);
    m_Marks.Evaluate();
    m_Marks.Update(t);
}

void CPairWordBoard::DrawWords()
{
    const CSprite* pos = m_Board.GetSprite(SP_POS);
    // Judge also answers 2 only for a decided pair; the result feeds the dimming of the picked
    // words once the result form is known.
    const int32_t wrongPair = IsPairDecided() && Judge() == 2;
    const int32_t dimPicked =
        wrongPair && (m_iResult == 2 || (m_iResult == 1 && QuizMgr_GetQuizKind() == kKindExplosion));
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        CSprite* b = Button(i);
        float x = 0.0f, y = 0.0f;
        if (!IsPresent(i) || b == nullptr) {
            continue;
        }
        board::ElementXY(pos, i + 1, &x, &y);
        FontPrint_Reset();
        // The picked look is read from the button's clip and not from m_aState, so the text colour
        // changes together with the button under it.
        const int32_t picked = b->GetClip() == 6 || b->GetClip() == 7;
        // Picked words are yellow unless a wrong pair is being dimmed. Dimmed picks, and under
        // result form 1 the unpicked words too, turn to half-transparent white; everything else
        // stays solid white.
        if (picked && !dimPicked) {
            FontPrint_SetColor(255, 255, 0, 255);
        } else if (picked || m_iResult == 1) {
            FontPrint_SetColor(255, 255, 255, 128);
        } else {
            FontPrint_SetColor(255, 255, 255, 255);
        }
        FontPrint_SetMaxColumns(15);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(b->GetPriority() - 2);
        const SpriteElementValues* e = board::Element(b, kTextElement);
        // The text takes its height from an element of the button itself, so it moves along with
        // the button's animation. A picked word sits 2 pixels lower than an unpicked one.
        const float lift = (e != nullptr ? e->y : 0.0f) + (picked ? 4.0f : 2.0f);
        FontPrint_Printf(int32_t(x), int32_t(y + lift), "%s", m_Word[i].GetText());
    }
    if (m_bFillIn) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetMaxColumns(12);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(Button(PAIRBOARD_ITEMS - 1)->GetPriority() - 2);
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (m_aState[i] != 1) {
            continue;
        }
        const int32_t half = i / 3;
        // The two picked words stand either side of the connector at x 512: half 0's at 498 and
        // half 1's at 526, 14 pixels away each. The sides are fixed by the half, while the colour
        // tells own from partner.
        FontPrint_SetHAlign(half == 0 ? 2 : 0);
        if (half == m_iOwnHalf) {
            FontPrint_SetColor(96, 220, 255, 255);
        } else {
            FontPrint_SetColor(123, 255, 134, 255);
        }
        FontPrint_Printf(half == 0 ? 498 : 526, 377, "%s", m_Word[i].GetText());
    }
    FontPrint_SetColor(255, 255, 255, 255);
    FontPrint_SetMaxColumns(2);
    FontPrint_SetHAlign(1);
    FontPrint_Printf(512, 377, "%s", m_Connector.GetText());
}

void CPairWordBoard::DrawFillIn()
{
    FontPrint_Reset();
    FontPrint_SetColor(255, 255, 0, 255);
    FontPrint_SetPriority(4998);
    FontPrint_SetMaxColumns(35);
    FontPrint_SetOverflow(0);
    FontPrint_SetHAlign(1);
    FontPrint_Printf(504, 150, "%s", m_Question.GetText());
    FontPrint_SetColor(255, 255, 255, 255);
    FontPrint_Printf(512, 184, "%s", m_Template.GetText());
    int32_t w = 0, lines = 0;
    FontPrint_MeasureText(m_Template.GetText(), &w, &lines);
    CSprite* blank = m_Board.GetSprite(SP_BLANK);
    for (int32_t h = 0; h < 2 && blank != nullptr; h++) {
        // A column is 14 pixels and a row 34, and the left edge follows from the centred
        // template's width. For a template 20 columns wide, a blank at column 3, row 1 gets x = 42
        // + (582 - 140) = 484 and y = 34 + 164 = 198.
        const float x = m_vBlank[h][0] * 14.0f + float(582 - (w * 14) / 2);
        const float y = m_vBlank[h][1] * 34.0f + 164.0f;
        board::Place(blank, x, y, 0.88f, 0.9f);
        WzMisc::DrawSpriteCell(blank, 3, h == m_iOwnHalf ? 0 : 1);
        blank->SetClip(2);
        blank->SetFrame(0.0f);
        blank->SetPriority(4998);
        // One sprite serves both blanks, so it is shown, evaluated at its new place, drawn at once
        // and hidden again. Left visible, it would be drawn once more by m_Board.Draw in the next
        // frame.
        blank->SetVisible(1);
        blank->Evaluate(0);
        blank->Draw(nullptr);
        blank->SetVisible(0);
    }
}

void CPairWordBoard::Draw()
{
    int32_t saved = 0;
    // The previous layer is kept in saved and selected again at the end, so an early return added
    // in between would leave later drawing on the text layer.
    QuizDraw_SelectLayer(&saved, kTextLayer);
    m_Board.Draw();
    m_Marks.Draw();
    if (m_bOpen) {
        DrawWords();
    }
    if (m_bTexts && m_bFillIn) {
        DrawFillIn();
    }
    QuizDraw_RestoreLayer(saved);
}
