// pairboards_minimal.cpp -- the doubles answer boards: halves from the choices' "|" lists, picks,
// judging, the CPU's mask and the answer text. The layout is a plain two-column one and the words
// are drawn as text until the doubles training layouts exist.
#include "quiz/rules/pairboards.h"

#include <cstring>
#include <string>

#include "devices/touchpanel.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/data/quizmgr.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/submgr/blanklist.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "screens/flow/tutorial.h"

namespace {

// Runs both answer boards over six item slots, three to a half, with state and right flags indexed
// alike. SetQuestion seeds the generator, fills each half from its choice's list and puts the
// generator back. Picks then change the item states, from which the shared helpers build the
// selection mask and the verdict, while drawing and hit tests use the same positions. The two
// boards differ in how they decide that a pair is complete: one keeps a flag per half, the other
// counts selected items.
constexpr int32_t kFillInKind = 15;
constexpr int32_t kGroupConnector = 3 << 16;
constexpr int32_t kCpuDraws = 65535;
// Minimal: the halves' columns and rows until the layouts place them.
constexpr float kHalfX[2] = {300.0f, 724.0f};
constexpr float kFirstY = 320.0f;
constexpr float kRowStep = 80.0f;

// Dividing by 3 gives the half and the remainder gives the row: item 4 is in half 1, row 1, so it
// stands at (724, 400).
float ItemX(int32_t item) { return kHalfX[item / 3]; }
float ItemY(int32_t item) { return kFirstY + kRowStep * float(item % 3); }

// Fills the words and right flags of one half (items first .. first + n - 1) from a choice's list;
// the blank's (column, row) into blank. A list of fewer than 5 or more than 127 fields changes
// nothing.
void FillHalf(const char* text, int32_t n, int32_t orderSeed, int32_t wrongSeed, BlankWrongPick pick, PnString* words,
              int32_t* correct, float* blank)
{
    CBlankList list;
    if (!list.Split(text)) {
        return;
    }
    blank[0] = float(list.Column());
    blank[1] = float(list.Row());
    // Room for three is enough because both boards pass 2 or 3 as n.
    const char* placed[3] = {};
    int32_t right[3] = {};
    list.Place(n, orderSeed, wrongSeed, pick, placed, right);
    for (int32_t i = 0; i < n; i++) {
        // A null or empty entry becomes a default string, so the null test has to come before the
        // first character is read.
        words[i] = placed[i] != nullptr && placed[i][0] != 0 ? PnString(placed[i]) : PnString();
        correct[i] = right[i];
    }
}

} // namespace

// State 1 alone sets a bit, so an item faded to state 2 drops out of the mask. Items 1 and 3
// selected give 16 | 4 = 20.
int32_t PairBoard_Mask(const int32_t* state)
{
    int32_t mask = 0;
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        mask |= state[i] == 1 ? PairBoard_Bit(i) : 0;
    }
    return mask;
}

// The caller passes its own decided test, and an undecided pair gives 4 before any right flag is
// read. After that, one selected item that is not correct is enough for 2. With no item in state 1
// the loop finds nothing wrong and gives 1, so decided must agree with the states.
int32_t PairBoard_Judge(const int32_t* state, const int32_t* correct, int32_t decided)
{
    if (!decided) {
        return 4;
    }
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (state[i] == 1 && !correct[i]) {
            return 2;
        }
    }
    return 1;
}

int32_t PairBoard_AnswerText(const PnString* words, int32_t mask, char* buffer)
{
    std::string t;
    for (int32_t item = PAIRBOARD_ITEMS - 1; item >= 0; item--) {
        if (!(mask & PairBoard_Bit(item))) {
            continue;
        }
        const std::string w = words[item].GetText();
        t = t.empty() ? w : "Ａ: " + w + "\nＢ: " + t;
    }
    // A null buffer is accepted and still returns 1. Otherwise the caller needs room for the text
    // and its zero, 1024 bytes at most: a text of 1500 bytes is cut to 1023, with the zero at
    // index 1023.
    if (buffer != nullptr) {
        const size_t n = t.size() < PAIRBOARD_TEXT_MAX - 1 ? t.size() : PAIRBOARD_TEXT_MAX - 1;
        memcpy(buffer, t.data(), n);
        buffer[n] = 0;
    }
    return 1;
}

// ---- the word board

CPairWordBoard::CPairWordBoard() { m_iPerHalf = QuizMgr_GetParam(10, 0) == 1 ? 2 : 3; }

void CPairWordBoard::SetQuestion(CQuizQuestion* q, int32_t seed, int32_t ownHalf)
{
    m_iSeed = seed;
    m_iOwnHalf = ownHalf & 1;
    // The previous generator state is kept here and restored at the end, so a return added in
    // between would have to restore it too.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_Question = q->GetText()[0] != 0 ? PnString(q->GetText()) : PnString();
    m_Template = q->GetText1()[0] != 0 ? PnString(q->GetText1()) : PnString();
    if (q->GetChoiceCount() > 1) {
        if (q->HasGroup(kGroupConnector)) {
            m_Connector = q->GetChoiceInGroup(kGroupConnector, 0)->GetText();
        }
        for (int32_t h = 0; h < 2; h++) {
            // Each half gets two seeds of its own: with seed 10, half 0 uses 10 and 11, half 1
            // uses 12 and 13. The pointer offset of 3 per half holds even with two items a half;
            // slots 2 and 5 are then not filled, and IsPresent keeps them out.
            FillHalf(q->GetChoice(h)->GetText(), m_iPerHalf, seed + 2 * h, seed + 2 * h + 1, BlankWrongPick::InTurn,
                     m_Word + 3 * h, m_aCorrect + 3 * h, m_vBlank[h]);
        }
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        m_bFillIn = rec != nullptr && rec[8] == kFillInKind ? 1 : 0;
    }
    jbSetRandomSeed(saved);
}

void CPairWordBoard::Open() { m_bOpen = 1; }

void CPairWordBoard::Close()
{
    m_bOpen = 0;
    m_bPartnerSign = 0;
}

void CPairWordBoard::SelectItem(int32_t item, int32_t on)
{
    // Repeating a state returns early, so a held touch on a picked item does not replay the sound.
    if (!IsPresent(item) || m_aState[item] == (on ? 1 : 0)) {
        return;
    }
    m_aState[item] = on ? 1 : 0;
    if (on) {
        QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
        m_aHalfPicked[item / 3] = 1;
    }
}

void CPairWordBoard::ResetPicks()
{
    // States and half flags go together: with the flags left set and no item selected, Judge would
    // find no wrong pick and report 1.
    memset(m_aState, 0, sizeof m_aState);
    m_aHalfPicked[0] = m_aHalfPicked[1] = 0;
}

int32_t CPairWordBoard::HitTest(int32_t own) const
{
    if (!TouchPanel_IsTouching()) {
        return -1;
    }
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        // Both sides are reduced to true or false before comparing, so any nonzero own asks for
        // the own half.
        if (!IsPresent(i) || (IsOwn(i) != 0) != (own != 0)) {
            continue;
        }
        const float x = ItemX(i), y = ItemY(i);
        // For item 0 at (300, 320) the box runs from 170 to 430 across and 288 to 346 down. Rows
        // are 80 apart, so the boxes of one column do not overlap.
        if (TouchPanel_IsInRectXY(x - 130.0f, y - 32.0f, x + 130.0f, y + 26.0f)) {
            return i;
        }
    }
    return -1;
}

int32_t CPairWordBoard::GetSelectMask() const { return PairBoard_Mask(m_aState); }

int32_t CPairWordBoard::Judge() const { return PairBoard_Judge(m_aState, m_aCorrect, IsPairDecided()); }

int32_t CPairWordBoard::GetCpuMask(int32_t right) const
{
    if (right) {
        int32_t mask = 0;
        for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
            mask |= IsPresent(i) && m_aCorrect[i] ? PairBoard_Bit(i) : 0;
        }
        return mask;
    }
    int32_t i = 0, j = 0;
    // Pairs are drawn until one counts as wrong. The cap ends the loop when no such pair turns up,
    // for instance if every item is correct; the last pair drawn is then used. The draws advance
    // the shared generator, as no seed is saved here.
    for (int32_t draw = 0; draw < kCpuDraws; draw++) {
        i = int32_t(jbRandomInt(uint32_t(m_iPerHalf)));
        j = int32_t(jbRandomInt(uint32_t(m_iPerHalf)));
        // A wrong item in half 0 settles it whatever j is. If i is right, item 3 + j must be wrong
        // and also read differently from item i's word. Right item 1 with wrong, differing item 5
        // gives 16 | 1 = 17.
        if (!m_aCorrect[i] || (!m_aCorrect[3 + j] && strcmp(m_Word[3 + j].GetText(), m_Word[i].GetText()) != 0)) {
            break;
        }
    }
    return PairBoard_Bit(i) | PairBoard_Bit(3 + j);
}

void CPairWordBoard::GetItemCursorPos(int32_t index, float* x, float* y) const
{
    // Index 6 is let through on purpose for a spot midway between the columns, (512, 308); item 4
    // gives (724, 388).
    if (index < 0 || index > 6) {
        *x = 0.0f;
        *y = -2000.0f;
        return;
    }
    *x = index == 6 ? 512.0f : ItemX(index);
    *y = (index == 6 ? kFirstY : ItemY(index)) - 12.0f;
}

// Minimal: the words as text in their columns, the picked ones yellow.
void CPairWordBoard::Draw() const
{
    if (!m_bOpen) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetMaxColumns(15);
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (!IsPresent(i)) {
            continue;
        }
        // Taking out blue turns a picked word yellow. Under result form 1 the words not picked
        // drop to half opacity.
        FontPrint_SetColorF(1.0f, 1.0f, m_aState[i] ? 0.0f : 1.0f, m_iResult == 1 && !m_aState[i] ? 0.5f : 1.0f);
        FontPrint_Printf(int32_t(ItemX(i)), int32_t(ItemY(i)), "%s", m_Word[i].GetText());
    }
}

// ---- the answer board

CPairAnswerBoard::CPairAnswerBoard() { m_iHalfNum = QuizMgr_GetQuizLevel() != 0 || Tutorial_IsRunning() ? 3 : 2; }

// Needs m_iOwnHalf to be set already, since the partner sign goes to the other column: own half 0
// puts it at (724, 400). Hit test, cursor and drawing read the positions stored here.
void CPairAnswerBoard::BuildLayout()
{
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        m_vPos[i][0] = ItemX(i);
        m_vPos[i][1] = ItemY(i);
    }
    // The partner-answering sign stands over the partner's half.
    m_vPartnerPos[0] = kHalfX[1 - m_iOwnHalf];
    m_vPartnerPos[1] = kFirstY + kRowStep;
    m_vPartnerPos[3] = 1.0f;
}

void CPairAnswerBoard::SetQuestion(CQuizQuestion* q, int32_t seed, int32_t ownHalf)
{
    m_iSeed = seed;
    m_iOwnHalf = ownHalf & 1;
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_Question = q->GetText()[0] != 0 ? PnString(q->GetText()) : PnString();
    m_Question2 = q->GetText1()[0] != 0 ? PnString(q->GetText1()) : PnString();
    if (q->GetChoiceCount() > 1) {
        for (int32_t h = 0; h < 2; h++) {
            FillHalf(q->GetChoice(h)->GetText(), m_iHalfNum, seed + 2 * h, seed + 2 * h + 1, BlankWrongPick::ByOrder,
                     m_Text + 3 * h, m_aCorrect + 3 * h, m_vBlankPos[h]);
            // Marks the slots that were dealt: with two items a half these are 0, 1, 3 and 4.
            for (int32_t i = 0; i < m_iHalfNum; i++) {
                m_aPresent[3 * h + i] = 1;
            }
        }
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        m_bAnaume = rec != nullptr && rec[8] == kFillInKind ? 1 : 0;
    }
    jbSetRandomSeed(saved);
    BuildLayout();
}

// Fills the board without a question or the generator. The right items, 1 and 3, lie in the first
// two slots of their halves, so the sample can be solved with two or three items a half.
void CPairAnswerBoard::LoadSampleQuestion()
{
    struct Sample {
        const char* text;
        int32_t correct;
    };
    static const Sample kItems[PAIRBOARD_ITEMS] = {{"アメジスト", 0},   {"アメリカン", 1},     {"アメニティー", 0},
                                                   {"ショートヘア", 1}, {"ショートテイル", 0}, {"ショートタイプ", 0}};
    m_Question = "ネコの種類「アメショー」";
    m_Question2 = "アメ：　　　　　\nショー：　　　　　";
    m_vBlankPos[0][0] = 6, m_vBlankPos[0][1] = 1;
    m_vBlankPos[1][0] = 8, m_vBlankPos[1][1] = 2;
    m_bAnaume = 1;
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        m_Text[i] = kItems[i].text;
        m_aCorrect[i] = kItems[i].correct;
        m_aState[i] = 0;
        m_aPresent[i] = i % 3 < m_iHalfNum ? 1 : 0;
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

int32_t CPairAnswerBoard::HitTest() const
{
    float at[4];
    if (!TouchPanel_IsTouching() || !TouchPanel_GetRect(at)) {
        return -1;
    }
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        const float dx = at[0] - m_vPos[i][0], dy = at[1] - m_vPos[i][1];
        // The item's stored position is the middle of its box, edges included: item 0 takes
        // touches from 172 to 428 across and 288 to 352 down.
        if (m_aPresent[i] && dx >= -128.0f && dx <= 128.0f && dy >= -32.0f && dy <= 32.0f) {
            return i;
        }
    }
    return -1;
}

void CPairAnswerBoard::SelectItem(int32_t item)
{
    if (item < 0 || item >= PAIRBOARD_ITEMS) {
        return;
    }
    if (m_aPresent[item]) {
        m_aState[item] = 1;
    }
    QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
}

// Faded items are in state 2 and do not count, so a wrong pair stops being decided once ShowResult
// has run.
int32_t CPairAnswerBoard::IsPairDecided() const
{
    int32_t n = 0;
    for (int32_t s : m_aState) {
        n += s == 1 ? 1 : 0;
    }
    return n == 2 ? 1 : 0;
}

int32_t CPairAnswerBoard::GetSelectMask() const { return PairBoard_Mask(m_aState); }

int32_t CPairAnswerBoard::Judge() const { return PairBoard_Judge(m_aState, m_aCorrect, IsPairDecided()); }

void CPairAnswerBoard::GetItemCursorPos(int32_t item, float out[4]) const
{
    if (item < 0 || item >= PAIRBOARD_ITEMS) {
        out[0] = out[1] = -100.0f;
        out[2] = 0.0f;
        out[3] = 1.0f;
        return;
    }
    out[0] = m_vPos[item][0];
    out[1] = m_vPos[item][1] - 18.0f;
    out[2] = 0.0f;
    out[3] = 1.0f;
}

// Acts on a wrong pair alone and moves its picks from state 1 to 2. Afterwards Judge gives 4 and
// the selection mask is 0, so read both before calling this; a second call changes nothing.
void CPairAnswerBoard::ShowResult()
{
    if (Judge() != 2) {
        return;
    }
    for (int32_t& s : m_aState) {
        s = s == 1 ? 2 : s;
    }
}

// Clears faded items as well as selected ones, which makes the board ready for a new pair.
void CPairAnswerBoard::ClearPicks() { memset(m_aState, 0, sizeof m_aState); }

// Minimal: see CPairWordBoard::Draw.
void CPairAnswerBoard::Draw() const
{
    if (!m_bOpen) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (m_aPresent[i]) {
            // Selected and faded words both lose blue and show yellow; state 2 is told apart by
            // its half opacity.
            FontPrint_SetColorF(1.0f, 1.0f, m_aState[i] ? 0.0f : 1.0f, m_aState[i] == 2 ? 0.5f : 1.0f);
            FontPrint_Printf(int32_t(m_vPos[i][0]), int32_t(m_vPos[i][1]), "%s", m_Text[i].GetText());
        }
    }
}
