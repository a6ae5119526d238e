// pairanswerboard.cpp -- the doubles training panel's answer board: the halves from the choices'
// "|" lists and the seed, picks and judging; its screen: the layout of "training_doubles", the
// item buttons and texts, frame, cover, blank frames, the result and time-over marks
//
// [rules] SetQuestion, LoadSampleQuestion, picks, Judge, answer text
// [screen] BuildLayout, Open/Close, ShowResult, Update, Draw
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/screenhelpers.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/boardsprites.h"
#include "quiz/rules/internal/pairhalves.h"
#include "quiz/rules/pairboards.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/text/fontprint.h"

namespace {

constexpr int32_t kFillInKind = 15;
// Bit of the question's flags that makes half 1 take its wrong words by half 0's order.
constexpr uint32_t kFlagSharedWrongs = 0x80;
constexpr int32_t kTextLayer = 61;

constexpr char kChart[] = "training_doubles/PXC/Wzv3_Doubles_Training";
constexpr char kTexture[] = "training_doubles/TEX/Wzv3_Doubles_Training";
constexpr char kLayout[] = "training_doubles/PXA/Wzv3_DQO_Pos";
constexpr char kButton[] = "training_doubles/PXA/Wzv3_Doubles_Training_Button";
constexpr char kFrame3[] = "training_doubles/PXA/Wzv3_DQO_Frame_3taku";
constexpr char kFrame2[] = "training_doubles/PXA/Wzv3_DQO_Frame_2taku";
constexpr char kCover3[] = "training_doubles/PXA/Wzv3_DQO_WinCove_3taku";
constexpr char kCover2[] = "training_doubles/PXA/Wzv3_DQO_WinCove_2taku";
constexpr char kBlankFrame[] = "training_doubles/PXA/Wzv3_Quiz_Training_Anaume_BlankFrame";
constexpr char kMarkChart[] = "quiz_explosion/PXC/Wz_Quiz_Explosion";
constexpr char kMarkTexture[] = "quiz_explosion/TEX/Wz_Quiz_Explosion";
constexpr char kMarkRight[] = "quiz_explosion/PXA/Wz_Quiz_Explosion_Maru";
constexpr char kMarkWrong[] = "quiz_explosion/PXA/Wz_Quiz_Explosion_Batu";
constexpr char kTimeOverChart[] = "quiz_common/PXC/Wz_Quiz_Result";
constexpr char kTimeOverTexture[] = "quiz_common/TEX/Wz_Quiz_Result";
constexpr char kTimeOver[] = "quiz_common/PXA/Quiz_Result_TimeOver";

// Layout elements of the items as they are placed, and of the partner-answering sign (by own half
// 0 / 1), for 3 and 2 items a half.
constexpr int32_t kItemElements3[6] = {2, 3, 4, 5, 6, 7};
// Used up in the order items are placed, not by item number: with two items a half, items 0, 1, 3
// and 4 take elements 11, 12, 13 and 14.
constexpr int32_t kItemElements2[4] = {11, 12, 13, 14};
constexpr int32_t kPartnerElement3[2] = {9, 8};
constexpr int32_t kPartnerElement2[2] = {16, 15};
// Elements of the frame where the marks of half 0 and half 1 stand.
constexpr int32_t kMarkElement[2] = {5, 9};
// Age of a result mark, in units of the frame delta, at which UpdateResultMark starts its closing
// clip.
constexpr float kMarkCloseFrames = 72.0f;
constexpr int32_t kTextElement = 19;

struct SampleItem {
    const char* text;
    int32_t correct;
};
// Each half of three holds one right word, items 1 and 3. Both lie among the slots that stay in
// use with two items a half, so the sample can be answered either way.
const SampleItem kSample[PAIRBOARD_ITEMS] = {{"アメジスト", 0},   {"アメリカン", 1},     {"アメニティー", 0},
                                             {"ショートヘア", 1}, {"ショートテイル", 0}, {"ショートタイプ", 0}};

// Null and empty text both give a default string.
PnString TextOrNone(const char* t) { return t != nullptr && t[0] != 0 ? PnString(t) : PnString(); }

} // namespace

// ---- rules

CPairAnswerBoard::CPairAnswerBoard()
{
    // The condition covers both tests: three items a half on any level but 0 or while the tutorial
    // runs, two otherwise. It is fixed here for the board's life as far as the methods below go;
    // the item slots stay six in either case.
    m_iHalfNum = QuizMgr_GetQuizLevel() != 0 || Tutorial_IsRunning() ? 3 : 2;
    for (PairAnswerItem& it : m_Item) {
        it.m_spr.SetVisible(0);
        it.m_vPos[3] = 1.0f;
    }
    for (int32_t h = 0; h < 2; h++) {
        m_Blank[h].m_spr.SetVisible(0);
        m_Mark[h].m_spr.SetVisible(0);
        m_sprTimeOver[h].SetVisible(0);
    }
    m_sprFrame.SetVisible(0);
    m_sprCover.SetVisible(0);
}

// Fills both halves from the question and the seed, then rebuilds the layout. The question must
// not be null. Item states are not touched here; ClearPicks resets them.
void CPairAnswerBoard::SetQuestion(CQuizQuestion* q, int32_t seed, int32_t ownHalf)
{
    m_iSeed = seed;
    m_iOwnHalf = ownHalf & 1;
    // The shared generator is put on the question's seed for the fill and its former seed is kept,
    // so the fill depends on this seed and not on earlier draws. The cast extends the sign, so
    // seed -1 becomes all one bits in 64.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_strQuestion = TextOrNone(q->GetText());
    m_strQuestion2 = TextOrNone(q->GetText1());
    // Both halves need a choice of their own. With fewer than two, the items, blank places and the
    // fill-in flag keep what they had.
    if (q->GetChoiceCount() > 1) {
        // Both lists live outside the loop because half 1 may still read half 0's list through
        // fill.borrowed.
        CBlankList lists[2];
        for (int32_t h = 0; h < 2; h++) {
            // Each half gets two seeds of its own: seed 100 gives 100 and 101 to half 0, 102 and
            // 103 to half 1.
            PairHalfFill fill = {m_iHalfNum,
                                 PairBoard_HalfSeed(seed, 2 * h),
                                 PairBoard_HalfSeed(seed, 2 * h + 1),
                                 BlankWrongPick::ByOrder,
                                 nullptr,
                                 0};
            if (h == 1 && (uint32_t(q->m_iFlags) & kFlagSharedWrongs)) {
                // Half 1 offers the wrong words at half 0's drawn positions (its own draw when
                // half 0's list was unusable).
                fill.borrowed = &lists[0];
                // One entry fewer than the half has items: 2 for three items, 1 for two.
                fill.borrowCount = m_iHalfNum - 1;
            }
            PnString words[3];
            int32_t right[3] = {};
            // When the list cannot be used, the half keeps its previous words, right flags and
            // blank place.
            if (PairBoard_FillHalf(&lists[h], q->GetChoice(h)->GetText(), fill, words, right, &m_vBlankPos[h][0],
                                   &m_vBlankPos[h][1])) {
                m_vBlankPos[h][2] = 0.0f;
                for (int32_t i = 0; i < m_iHalfNum; i++) {
                    // Half 1 starts at slot 3 even with two items a half; slots 2 and 5 then stay
                    // unused.
                    m_Item[3 * h + i].m_strText = words[i];
                    m_Item[3 * h + i].m_bCorrect = right[i];
                }
            }
        }
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        // Without an index record the question is treated as not being a fill-in one, which
        // changes how Draw prints it.
        m_bAnaume = rec != nullptr && rec[8] == kFillInKind ? 1 : 0;
    }
    // Given back once the fill is done, so that later users of the generator go on from the former
    // seed.
    jbSetRandomSeed(saved);
    BuildLayout();
}

// Fixed texts and no draws, so the sample is the same each time. Unlike SetQuestion it also clears
// the item states.
void CPairAnswerBoard::LoadSampleQuestion()
{
    m_strQuestion = "ネコの種類「アメショー」";
    m_strQuestion2 = "アメ：　　　　　\nショー：　　　　　";
    // Column, row and 0 for the blank of each half, in the form SetupBlankFrame reads: the first
    // at column 6 of row 1, the second at column 8 of row 2.
    const float blanks[2][3] = {{6, 1, 0}, {8, 2, 0}};
    memcpy(m_vBlankPos, blanks, sizeof blanks);
    m_bAnaume = 1;
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        m_Item[i].m_strText = kSample[i].text;
        m_Item[i].m_bCorrect = kSample[i].correct;
        m_Item[i].m_iState = 0;
    }
    BuildLayout();
}

int32_t CPairAnswerBoard::IsOwnItem(int32_t item) const
{
    if (item < 0 || item >= PAIRBOARD_ITEMS) {
        return 0;
    }
    return m_iOwnHalf == 0 ? (item < m_iHalfNum ? 1 : 0) : (item >= m_iHalfNum ? 1 : 0);
}

int32_t CPairAnswerBoard::ItemHit(int32_t item, const float point[2]) const
{
    if (item < 0 || item >= PAIRBOARD_ITEMS) {
        return 0;
    }
    // The touch box is 256 x 64 around the item's centre with its edges included: an item at (300,
    // 400) takes x 172-428 and y 368-432.
    const float dx = point[0] - m_Item[item].m_vPos[0], dy = point[1] - m_Item[item].m_vPos[1];
    return dx >= -128.0f && dx <= 128.0f && dy >= -32.0f && dy <= 32.0f ? 1 : 0;
}

int32_t CPairAnswerBoard::HitTest() const
{
    float at[4];
    // Where the touch began, in its first frame: the panel never reports a touch begun and held
    // in one frame, so the held point would never come with the begin.
    if (!TouchPanel_IsTouching() || !TouchPanel_GetPos(at)) {
        return -1;
    }
    // Absent items are passed over, and the lowest index wins if two boxes contain the point.
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (m_Item[i].m_bPresent && ItemHit(i, at)) {
            return i;
        }
    }
    return -1;
}

// Takes the own pick and the partner's pick alike. Only an own pick changes the look of the other
// items in its half; a partner's pick leaves the rest of the partner's half standing.
void CPairAnswerBoard::SelectItem(int32_t item)
{
    if (item < 0 || item >= PAIRBOARD_ITEMS) {
        return;
    }
    if (m_Item[item].m_bPresent) {
        SetItemLook(item, 2);
        // Look 2 does not set the state itself, so the pick is recorded here. State 1 is what the
        // judging, the mask and the yellow text go by.
        m_Item[item].m_iState = 1;
    }
    QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
    if (IsOwnItem(item)) {
        for (int32_t j = 0; j < m_iHalfNum; j++) {
            // With own half 1 and three items, picking item 4 turns items 3 and 5 to the
            // not-chosen look.
            const int32_t other = 3 * m_iOwnHalf + j;
            if (other != item && m_Item[other].m_bPresent) {
                SetItemLook(other, 3);
            }
        }
    }
}

// Counts picks without looking at their halves, so it relies on one pick for each half. Items that
// ShowResult has faded are in state 2 and no longer count.
int32_t CPairAnswerBoard::IsPairDecided() const
{
    int32_t n = 0;
    for (const PairAnswerItem& it : m_Item) {
        n += it.m_iState == 1 ? 1 : 0;
    }
    return n == 2 ? 1 : 0;
}

int32_t CPairAnswerBoard::GetSelectMask() const
{
    int32_t mask = 0;
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        mask |= m_Item[i].m_iState == 1 ? PairBoard_Bit(i) : 0;
    }
    return mask;
}

// The words are copied into an array in slot order, the order the mask's bits are made in. No size
// is passed on, so the buffer must have room for the whole text.
int32_t CPairAnswerBoard::GetAnswerText(int32_t mask, char* buffer) const
{
    PnString words[PAIRBOARD_ITEMS];
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        words[i] = m_Item[i].m_strText;
    }
    return PairBoard_AnswerText(words, mask, buffer);
}

// Gives 4 while the pair is undecided, 2 when a picked word is wrong and 1 when both are right. It
// has to be read before ShowResult: a wrong pair's picks leave state 1 there, and this would then
// give 4.
int32_t CPairAnswerBoard::Judge() const
{
    if (!IsPairDecided()) {
        return 4;
    }
    for (const PairAnswerItem& it : m_Item) {
        if (it.m_iState == 1 && !it.m_bCorrect) {
            return 2;
        }
    }
    return 1;
}

int32_t CPairAnswerBoard::IsItemCorrect(int32_t item) const
{
    return item >= 0 && item < PAIRBOARD_ITEMS ? m_Item[item].m_bCorrect : 0;
}

void CPairAnswerBoard::GetItemCursorPos(int32_t item, float out[4]) const
{
    // An index outside the board puts the cursor at (-100, -100), off the screen's visible area.
    if (item < 0 || item >= PAIRBOARD_ITEMS) {
        out[0] = out[1] = -100.0f;
        out[2] = 0.0f;
        out[3] = 1.0f;
        return;
    }
    const float* p = m_Item[item].m_vPos;
    out[0] = p[0];
    // The cursor stands 18 above the item's centre: an item at y 400 gives 382.
    out[1] = p[1] - 18.0f;
    out[2] = p[2];
    out[3] = p[3];
}

void CPairAnswerBoard::ClearPicks()
{
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        m_Item[i].m_iState = 0;
        // The state is cleared on every slot, but sprites are restarted only on an opened board;
        // before that, Open gives them their first clip.
        if (m_Item[i].m_bPresent && m_bOpen) {
            m_Item[i].m_spr.ClearNextClip();
            m_Item[i].m_spr.SetFrame(0.0f);
            // The same standing loops that opening queues, entered directly without the opening
            // clip: 2 for the own half, 3 for the partner's.
            m_Item[i].m_spr.SetClip(IsOwnItem(i) ? 2 : 3);
            m_Item[i].m_spr.SetLoop(1);
        }
    }
}

// ---- screen

void CPairAnswerBoard::SetupItem(int32_t item, float x, float y)
{
    PairAnswerItem& it = m_Item[item];
    it.m_vPos[0] = x;
    it.m_vPos[1] = y;
    it.m_vPos[2] = 0.0f;
    it.m_vPos[3] = 1.0f;
    // Taken once at layout time, so a change of the own half needs a new BuildLayout, as
    // SetQuestion does.
    it.m_bOwn = IsOwnItem(item);
    it.m_bPresent = 1;
    board::Setup(&it.m_spr, kChart, kButton, kTexture, 4998);
    board::Place(&it.m_spr, x, y);
}

void CPairAnswerBoard::SetupFrame()
{
    m_bFrame3 = m_iHalfNum == 3 ? 1 : 0;
    m_bFirstHalfOwn = m_iOwnHalf == 0 ? 1 : 0;
    board::Setup(&m_sprFrame, kChart, m_bFrame3 ? kFrame3 : kFrame2, kTexture, 5000);
    // The frame's cell shows which half is the player's own: frame 0 for half 0, frame 1 for half
    // 1.
    WzMisc::DrawSpriteCell(&m_sprFrame, 3, m_iOwnHalf == 0 ? 0 : 1);
}

void CPairAnswerBoard::SetupCover()
{
    // The side is kept so that Open and Close choose their cover clips by the same half.
    m_iCoverSide = m_iOwnHalf;
    board::Setup(&m_sprCover, kChart, m_iHalfNum == 3 ? kCover3 : kCover2, kTexture, 4994);
    m_sprCover.SetVisible(0);
}

// Puts a frame over one blank of the second question text. The blank's column and row are turned
// into a position using the measured width of that text.
void CPairAnswerBoard::SetupBlankFrame(PairBlankFrame* blank, int32_t half, int32_t own, int32_t width)
{
    // The text is taken as centred on 582 with 14 units a column and 34 a row. Width 20 starts at
    // 442, so column 6 of row 1 lies at (526, 136).
    const int32_t x0 = 582 - (14 * width) / 2;
    blank->m_vPos[0] = float(x0) + 14.0f * m_vBlankPos[half][0];
    blank->m_vPos[1] = 34.0f * m_vBlankPos[half][1] + 102.0f;
    blank->m_vPos[2] = 0.0f;
    blank->m_vPos[3] = 1.0f;
    CSprite* s = &blank->m_spr;
    board::Setup(s, kChart, kBlankFrame, kTexture, 5000);
    s->SetVisible(1);
    WzMisc::DrawSpriteCell(s, 3, own ? 0 : 1);
    s->SetPriority(4994);
    s->SetClip(0);
    const int32_t length = s->GetClipLength();
    // The frame is held on the last frame of clip 0, for example 29 of 30; a clip of length 0
    // falls back to frame 0 and not -1. Update does not advance these sprites, so they stay there.
    s->SetFrame(float(length > 0 ? length - 1 : 0));
    s->Evaluate(0);
    blank->m_bPresent = 1;
    board::Place(s, blank->m_vPos[0], blank->m_vPos[1], 0.88f, 0.9f);
}

// Places everything from the present own half and item count, so it has to run after both are set
// and before Open, which only shows items marked present here.
void CPairAnswerBoard::BuildLayout()
{
    // This sprite is never drawn. It serves only to read element positions and is gone when the
    // method ends.
    CSprite layout;
    board::Setup(&layout, kChart, kLayout, kTexture, 5000);
    layout.SetClip(0);
    layout.SetFrame(0.0f);
    // The element positions read below come from this evaluation.
    board::EvaluateNow(&layout);
    // A missing item element leaves the item where the one before it stands.
    float x = 0.0f, y = 0.0f;
    int32_t k = 0;
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        // With two items a half the third slot of each half is left out without advancing k, so
        // item 3 takes the third element in the table and not the fourth.
        if (m_iHalfNum == 2 && i % 3 == 2) {
            m_Item[i].m_bPresent = 0;
            continue;
        }
        board::ElementXY(&layout, m_iHalfNum == 3 ? kItemElements3[k] : kItemElements2[k], &x, &y);
        SetupItem(i, x, y);
        k++;
    }
    SetupFrame();
    SetupCover();
    int32_t width = 0, lines = 0;
    FontPrint_Reset();
    FontPrint_SetMaxColumns(35);
    FontPrint_SetOverflow(0);
    FontPrint_SetHAlign(1);
    // Both blank frames need the width of the second text, so it is measured before they are set
    // up.
    FontPrint_MeasureText(m_strQuestion2.GetText(), &width, &lines);
    // Blank 0 is the own half's and blank 1 the partner's, whatever their numbers: with own half
    // 1, blank 0 uses the column and row of half 1.
    SetupBlankFrame(&m_Blank[0], m_iOwnHalf, 1, width);
    SetupBlankFrame(&m_Blank[1], 1 - m_iOwnHalf, 0, width);
    const int32_t partner = m_iHalfNum == 3 ? kPartnerElement3[m_iOwnHalf] : kPartnerElement2[m_iOwnHalf];
    board::ElementXY(&layout, partner, &m_vPartnerPos[0], &m_vPartnerPos[1]);
    m_vPartnerPos[3] = 1.0f;
}

// Restarts one item's button in the wanted look. Looks 0 to 3 only change the sprite; any other
// value also changes the item's state.
void CPairAnswerBoard::SetItemLook(int32_t item, int32_t look)
{
    CSprite* s = &m_Item[item].m_spr;
    switch (look) {
    case 0: // open: clip 0 once, then the own half's or the partner's standing loop
        s->SetVisible(1);
        s->SetAutoHide(0);
        s->SetFrame(0.0f);
        s->SetClip(0);
        s->SetNextClip(IsOwnItem(item) ? 2 : 3);
        break;
    case 1: // close: clip 1 once, nothing after it
        s->ClearNextClip();
        s->SetAutoHide(0);
        s->SetFrame(0.0f);
        s->SetClip(1);
        s->SetLoop(0);
        break;
    case 2: // decided: clip 6 once, then clip 7 looping
        s->JumpToEnd();
        s->Evaluate(0);
        s->SetFrame(0.0f);
        s->SetClip(6);
        s->SetNextClip(7);
        break;
    case 3: // not chosen
        s->JumpToEnd();
        s->Evaluate(0);
        // An item that was still opening has its standing loop queued, and without this it could
        // follow clip 3.
        s->ClearNextClip();
        s->SetFrame(0.0f);
        s->SetClip(3);
        break;
    default: // faded after a wrong pair
        s->SetFrame(0.0f);
        s->ClearNextClip();
        s->SetClip(5);
        // State 2 takes the item out of the pair count and the mask, and DrawItem then prints its
        // text at half the alpha.
        m_Item[item].m_iState = 2;
        break;
    }
}

// The cover has a set of clips for each side: half 1 comes in with 0 then 4 and leaves with 2,
// half 0 comes in with 1 then 5 and leaves with 3.
void CPairAnswerBoard::SetFrameLook(CSprite* s, int32_t side, int32_t open)
{
    if (open) {
        board::Appear(s, side ? 0 : 1, side ? 4 : 5);
    } else {
        board::Leave(s, side ? 2 : 3);
    }
}

void CPairAnswerBoard::SetOpenLook(CSprite* s, int32_t open)
{
    if (open) {
        board::Appear(s, 0, 2);
    } else {
        board::Leave(s, 1);
    }
}

void CPairAnswerBoard::Open()
{
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (m_Item[i].m_bPresent) {
            SetItemLook(i, 0);
        }
    }
    SetOpenLook(&m_sprFrame, 1);
    SetFrameLook(&m_sprCover, m_iCoverSide, 1);
    // From here on Draw prints the question, and ClearPicks also restarts the item sprites.
    m_bOpen = 1;
}

// Items play their closing clip with auto-hide off, while the frame and the cover hide themselves
// at the end of theirs.
void CPairAnswerBoard::Close()
{
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (m_Item[i].m_bPresent) {
            SetItemLook(i, 1);
        }
    }
    SetOpenLook(&m_sprFrame, 0);
    SetFrameLook(&m_sprCover, m_iCoverSide, 0);
}

void CPairAnswerBoard::GetHalfMarkPos(int32_t half, float* x, float* y) const
{
    *x = *y = 0.0f;
    // The place is read from the frame sprite's evaluated values, so the mark follows the frame's
    // current pose. Without that element the result stays (0, 0).
    board::ElementXY(&m_sprFrame, kMarkElement[half], x, y);
}

void CPairAnswerBoard::ShowResultMarkAt(int32_t half, int32_t correct)
{
    PairResultMark& m = m_Mark[half];
    board::Setup(&m.m_spr, kMarkChart, correct ? kMarkRight : kMarkWrong, kMarkTexture, 4992);
    // Starting again from 0 lets UpdateResultMark close this mark once more, even if an earlier
    // one was already closed.
    m.m_fTimer = 0.0f;
    m.m_spr.SetVisible(1);
    m.m_spr.ClearNextClip();
    m.m_spr.SetAutoHide(0);
    m.m_spr.SetFrame(0.0f);
    m.m_spr.SetClip(0);
    m.m_spr.SetLoop(0);
    // The mark stays on clip 2 after its opening clip until the timer brings the closing clip.
    m.m_spr.SetNextClip(2);
    float x, y;
    GetHalfMarkPos(half, &x, &y);
    board::Place(&m.m_spr, x, y);
}

void CPairAnswerBoard::ShowTimeOverAt(int32_t half)
{
    CSprite* s = &m_sprTimeOver[half];
    board::Setup(s, kTimeOverChart, kTimeOver, kTimeOverTexture, 4992);
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetFrame(0.0f);
    s->SetClip(0);
    s->SetLoop(0);
    s->SetAutoHide(1);
    // Element 0 is read right after the set-up, so its values have to be evaluated first.
    board::EvaluateNow(s);
    // The sprite is asked directly because board::Element returns a const pointer and the values
    // are written here. The element's own offset is set to 0, leaving the position to the matrix
    // below.
    if (SpriteElementValues* v = s->GetAnimation() != nullptr ? s->GetElementValues(0) : nullptr) {
        v->x = v->y = 0.0f;
    }
    float x, y;
    GetHalfMarkPos(half, &x, &y);
    board::Place(s, x, y, 0.5f, 0.5f);
}

// Shows a right or wrong mark for each picked item and the time-over sign on a half without a
// pick. The outcome for the pair decides whether the picked buttons fade.
void CPairAnswerBoard::ShowResult()
{
    int32_t correct = 0;
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        correct += m_Item[i].m_iState == 1 && m_Item[i].m_bCorrect ? 1 : 0;
    }
    // Worked out before the loop below, since fading a pick moves it out of state 1 and would
    // change both counts midway.
    const int32_t pairCorrect = IsPairDecided() && correct == 2 ? 1 : 0;
    int32_t answered[2] = {};
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (m_Item[i].m_iState != 1) {
            continue;
        }
        // One wrong word fades both picks, yet each mark still tells about its own word: item 1
        // right and item 4 wrong fade together, with a right mark on half 0 and a wrong one on
        // half 1.
        if (!pairCorrect) {
            if (m_Item[i].m_bPresent) {
                SetItemLook(i, 4);
            } else {
                // An absent item has no button to fade, so only its state is changed.
                m_Item[i].m_iState = 2;
            }
        }
        ShowResultMarkAt(i / 3, m_Item[i].m_bCorrect);
        answered[i / 3] = 1;
    }
    // If only half 1 was answered, half 0 gets the time-over sign and half 1 its mark.
    for (int32_t h = 0; h < 2; h++) {
        if (!answered[h]) {
            ShowTimeOverAt(h);
        }
    }
}

void CPairAnswerBoard::UpdateResultMark(PairResultMark* mark, float dt)
{
    const float before = mark->m_fTimer;
    mark->m_fTimer += dt;
    // True only in the step that crosses the limit: 71.5 plus 1 gives 72.5 and closes the mark,
    // and the next step begins past 72 and does nothing. The closing clip is therefore not
    // restarted every frame.
    if (before < kMarkCloseFrames && mark->m_fTimer >= kMarkCloseFrames) {
        mark->m_spr.ClearNextClip();
        mark->m_spr.SetLoop(0);
        mark->m_spr.SetFrame(0.0f);
        mark->m_spr.SetClip(1);
        mark->m_spr.SetAutoHide(1);
    }
}

void CPairAnswerBoard::Update()
{
    const float t = FrameTimer_GetFrameDelta();
    // Items are evaluated before they advance, the other sprites after. The values DrawItem reads
    // are thus those of the frame before this step.
    for (PairAnswerItem& it : m_Item) {
        it.m_spr.Evaluate(0);
        it.m_spr.Update(t);
    }
    for (CSprite* s :
         {&m_sprFrame, &m_sprCover, &m_Mark[0].m_spr, &m_Mark[1].m_spr, &m_sprTimeOver[0], &m_sprTimeOver[1]}) {
        s->Update(t);
        s->Evaluate(0);
    }
    for (PairResultMark& m : m_Mark) {
        UpdateResultMark(&m, t);
    }
}

// Draws the button and then its word. It relies on the columns, alignment and priority that Draw
// set before the loop.
void CPairAnswerBoard::DrawItem(int32_t item)
{
    PairAnswerItem& it = m_Item[item];
    it.m_spr.Draw(nullptr);
    if (!it.m_spr.IsVisible()) {
        return;
    }
    // The word takes the alpha of the button's element 1, so the two fade together.
    const float alpha = board::ElementAlpha(&it.m_spr, 1);
    switch (it.m_iState) {
    case 1:
        FontPrint_SetAlpha(alpha);
        // Taking blue out of white text leaves yellow, which marks the picked word.
        FontPrint_SetBlue(0.0f);
        break;
    case 0:
        FontPrint_SetAlpha(alpha);
        // Font settings carry over from one item to the next, so blue has to be put back after a
        // picked item.
        FontPrint_SetBlue(1.0f);
        break;
    default: FontPrint_SetAlpha(alpha * 0.5f); break;
    }
    const SpriteElementValues* e = board::Element(&it.m_spr, kTextElement);
    if (e == nullptr) {
        return;
    }
    // The word sits 4 below its element, or 2 when the element is raised by more than 0.2. For an
    // item at y 400, element y 0 prints at 404 and element y -1 at 401.
    const float lift = e->y < -0.2f ? 2.0f : 4.0f;
    FontPrint_Printf(int32_t(it.m_vPos[0] + e->x), int32_t(it.m_vPos[1] + e->y + lift), "%s", it.m_strText.GetText());
}

void CPairAnswerBoard::Draw()
{
    int32_t saved = 0;
    // The former layer is kept in saved and put back at the end, so an early return added between
    // the two would have to restore it too.
    QuizDraw_SelectLayer(&saved, kTextLayer);
    FontPrint_Reset();
    FontPrint_SetMaxColumns(15);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(4996);
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        DrawItem(i);
    }
    m_sprFrame.Draw(nullptr);
    m_sprCover.Draw(nullptr);
    m_Mark[0].m_spr.Draw(nullptr);
    m_Mark[1].m_spr.Draw(nullptr);
    for (CSprite& s : m_sprTimeOver) {
        if (s.IsVisible()) {
            s.Draw(nullptr);
        }
    }
    // The question texts and blank frames wait for Open, while the sprites above are handed to
    // Draw or tested for visibility before that as well.
    if (m_bOpen) {
        FontPrint_Reset();
        FontPrint_SetPriority(4998);
        FontPrint_SetMaxColumns(35);
        FontPrint_SetOverflow(0);
        if (m_bAnaume) {
            FontPrint_SetHAlign(1);
            FontPrint_SetColor(255, 255, 0, 255);
            FontPrint_Printf(504, 88, "%s", m_strQuestion.GetText());
            // The reset drops the yellow of the first line, so the alignment has to be set again
            // for the second.
            FontPrint_Reset();
            FontPrint_SetHAlign(1);
            FontPrint_Printf(512, 122, "%s", m_strQuestion2.GetText());
            m_Blank[0].m_spr.Draw(nullptr);
            m_Blank[1].m_spr.Draw(nullptr);
        } else {
            // Other questions have a single text, printed larger and without the blank frames.
            FontPrint_SetSize(36, 36);
            FontPrint_Printf(235, 96, "%s", m_strQuestion.GetText());
        }
    }
    QuizDraw_RestoreLayer(saved);
}
