// anaume.cpp -- the fill-in-the-blank question display
//
// [question]  the seeded words of both blanks
// [input]     opening, touches, choices, judging, the answer text and the CPU's pick
// [drawing]   the buttons' words, the heading and sentence, the blank frames and the mark
#include "quiz/submgr/anaume.h"

#include <bit>
#include <cstring>
#include <string>

#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/submgr/blanklist.h"
#include "quiz/submgr/internal/subparts.h"
#include "quizdata/question.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"

namespace {

// Runs a question whose sentence has two blanks, A and B, each filled from its own two or three
// word buttons. The constructor loads the sprites, SetQuestion deals out the words, and Open shows
// the buttons. HitTest then finds the touched button and Select records it in m_aState, which
// judging, the selection mask and the result display read. Arrays of six use one index: 0-2 belong
// to A and 3-5 to B, even with two words per blank. Draw puts the words and the sentence over the
// sprites.
constexpr char kBank[] = "question_anaume";
constexpr int32_t kBankSlot = 64;
constexpr int32_t kLayout = 73;
constexpr int32_t kLayer = 61;
constexpr int32_t kDivideKind = 27;
constexpr int32_t kDividePriorityDrop = 2040;
constexpr int32_t kAnswerTextMax = 1023;
constexpr int32_t kCpuTries = 65535;
// Group items.
constexpr int32_t kBase = 0, kBlankFrame = 1, kPlaces = 12, kMark = 14;
// The element of the places item where each button sits.
constexpr int32_t kPlaceElement[6] = {2, 3, 4, 6, 7, 8};
// A button's element whose height places its word.
constexpr int32_t kWordElement = 9;
// The touch rectangle around a button's place.
constexpr float kTouchLeft = 130.0f, kTouchRight = 130.0f, kTouchUp = 32.0f, kTouchDown = 26.0f;
// A blank's frame sits on its character cell of the centred sentence.
constexpr int32_t kColumnPx = 14, kLinePx = 34, kSentenceLeft = 582, kFirstLine = 102;

// Button 0 is the highest of six bits and button 5 the lowest, so A's words take bits 5-3 and B's
// bits 2-0. Buttons 1 and 3 together give 16 + 4 = 20.
int32_t MaskBit(int32_t button) { return 1 << (5 - button); }

// The button's word is shown as chosen while it plays its chosen clips.
bool ShowsChosen(const CSprite* s) { return s->GetClip() == 3 || s->GetClip() == 4; }

} // namespace

CAnaumeQuestion::CAnaumeQuestion()
{
    // Two or three words only: the arrays reserve three places per blank.
    m_iWordsPerBlank = QuizMgr_GetParam(10, 0) == 1 ? 2 : 3;
    DataBankMgr_ReqLoad(kBank, kBankSlot, 0);
    // The group is created from the bank on the next line, so the load cannot wait for a later
    // flush.
    DataBankMgr_Flush();
    m_Group.Create(kLayout);
    if (QuizMgr_GetQuizKind() == kDivideKind) {
        for (int32_t i = 0; i < m_Group.m_iCount; i++) {
            CSprite* s = m_Group.GetSprite(i);
            // Every sprite drops by the same amount, which keeps their order among themselves. The
            // button words follow, as DrawWords takes their priority from the button.
            s->SetPriority(s->GetPriority() - kDividePriorityDrop);
        }
    }
}

CAnaumeQuestion::~CAnaumeQuestion()
{
    // The sprites point into the bank.
    m_Group.Release();
    DataBankMgr_ReqFree(kBank, 0);
}

// ---- [question]

void CAnaumeQuestion::SetQuestion(CQuizQuestion* question, int32_t seed)
{
    // Must be stored before SetBlank runs, which derives the seeds of both blanks from it.
    m_iSeed = seed;
    // The previous seed is kept and put back at the end, so that setting a question does not
    // disturb other users of the random numbers.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_Heading = question->GetText()[0] != 0 ? question->GetText() : nullptr;
    m_Sentence = question->GetText1()[0] != 0 ? question->GetText1() : nullptr;
    // Each of the two choices holds the word list of one blank. With another count both blanks
    // keep what they had.
    if (question->GetChoiceCount() == 2) {
        SetBlank(question, 0);
        SetBlank(question, 1);
    }
    jbSetRandomSeed(saved);
}

void CAnaumeQuestion::SetBlank(CQuizQuestion* question, int32_t blank)
{
    CBlankList list;
    if (!list.Split(question->GetChoice(blank)->GetText())) {
        return; // a list outside 5-127 fields keeps the blank's words
    }
    // Counted in character cells, not pixels; DrawTexts converts them.
    m_aBlankPos[blank][0] = float(list.Column());
    m_aBlankPos[blank][1] = float(list.Row());
    // Seeds seed, seed + 1 for A and seed + 2, seed + 3 for B (wrapping).
    const uint32_t base = uint32_t(m_iSeed) + uint32_t(2 * blank);
    const char* words[3] = {};
    int32_t correct[3] = {};
    list.Place(m_iWordsPerBlank, int32_t(base), int32_t(base + 1), BlankWrongPick::ByOrder, words, correct);
    for (int32_t i = 0; i < m_iWordsPerBlank; i++) {
        // The step is three even with two words, so B still starts at index 3 and places 2 and 5
        // are left unwritten.
        m_aWords[3 * blank + i] = words[i];
        m_aCorrect[3 * blank + i] = correct[i];
    }
}

// ---- [input]

const SpriteElementValues* CAnaumeQuestion::ButtonPlace(int32_t i)
{
    // Null when the group lacks the places item; HitTest and DrawWords skip the button then.
    CSprite* places = m_Group.GetSprite(kPlaces);
    return places != nullptr ? places->GetElementValues(kPlaceElement[i]) : nullptr;
}

void CAnaumeQuestion::Open()
{
    // The variant picks both the base's cell and the places' frame: 2 for two words per blank,
    // otherwise 1 for quiz kind 26 and 0 for the rest.
    int32_t variant = 2;
    if (m_iWordsPerBlank != 2) {
        variant = QuizMgr_GetQuizKind() == 26 ? 1 : 0;
    }
    CSprite* base = m_Group.GetSprite(kBase);
    WzMisc::DrawSpriteCell(base, 3, variant);
    base->SetVisible(1);
    subparts::Play(base, 0, 2, 0);
    CSprite* places = m_Group.GetSprite(kPlaces);
    places->SetVisible(1);
    // The places item serves as a still layout. It is evaluated on the variant's frame before the
    // buttons are attached to its elements, and speed 0 holds it on that frame.
    places->SetFrame(float(variant));
    places->Evaluate(0);
    places->SetSpeed(0.0f);
    for (int32_t i = 0; i < 6; i++) {
        if (IsPresent(i)) {
            CSprite* b = Button(i);
            b->SetVisible(1);
            subparts::Play(b, 0, 2, 0);
            // The same element gives the touch rectangle and the word position, so the three stay
            // together.
            b->AttachTo(places, kPlaceElement[i]);
        }
    }
    m_iOpened = 1;
    m_iTextsShown = 1;
}

void CAnaumeQuestion::Close()
{
    subparts::PlayOut(m_Group.GetSprite(kBase));
    for (int32_t i = 0; i < 6; i++) {
        if (IsPresent(i)) {
            subparts::PlayOut(Button(i));
        }
    }
    m_Group.GetSprite(kPlaces)->SetVisible(0);
    // m_iTextsShown is left set: the button words stop, while the heading and sentence go on being
    // drawn.
    m_iOpened = 0;
}

void CAnaumeQuestion::Update()
{
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
}

int32_t CAnaumeQuestion::HitTest()
{
    // No touch and no hit both give -1, since 0 is a valid button.
    if (!TouchPanel_IsTouching()) {
        return -1;
    }
    for (int32_t i = 0; i < 6; i++) {
        const SpriteElementValues* e = ButtonPlace(i);
        if (!IsPresent(i) || m_aState[i] == 2 || e == nullptr) {
            continue;
        }
        // With a place at (300, 200) the rectangle runs from 170 to 430 across and from 168 to 226
        // down. The lowest index wins if two overlap.
        if (TouchPanel_IsInRectXY(e->x - kTouchLeft, e->y - kTouchUp, e->x + kTouchRight, e->y + kTouchDown)) {
            return i;
        }
    }
    return -1;
}

void CAnaumeQuestion::Select(int32_t i, int32_t on)
{
    // A repeated request ends here, so holding a finger on a button does not restart its clip and
    // sound.
    if (!IsPresent(i) || m_aState[i] == (on != 0 ? 1 : 0)) {
        return;
    }
    CSprite* b = Button(i);
    // Switching off is silent and leaves m_aBlankChosen set. The loop below uses this path to
    // release the blank's former word, and as it returns here the recursion goes one level deep.
    if (on == 0) {
        subparts::Play(b, 2, -1, 0);
        m_aState[i] = 0;
        return;
    }
    subparts::PlaySe("se/19_Sentaku_Touch.adx", 21);
    subparts::Play(b, 3, 4, 0);
    m_aState[i] = 1;
    m_aBlankChosen[i / 3] = 1;
    // Keeps one word per blank: i / 3 * 3 is the blank's first button, so choosing button 4 checks
    // 3 and 5 and leaves A alone.
    for (int32_t j = i / 3 * 3; j < i / 3 * 3 + 3; j++) {
        if (j != i && m_aState[j] == 1) {
            Select(j, 0);
        }
    }
}

int32_t CAnaumeQuestion::GetSelectionMask() const
{
    int32_t mask = 0;
    for (int32_t i = 0; i < 6; i++) {
        if (m_aState[i] == 1) {
            mask |= MaskBit(i);
        }
    }
    return mask;
}

int32_t CAnaumeQuestion::Judge() const
{
    // Tested first, because the loop only looks for wrong words and would pass an empty selection
    // as correct. The results are 4 incomplete, 2 wrong and 1 correct.
    if (!IsBothSelected()) {
        return 4;
    }
    for (int32_t i = 0; i < 6; i++) {
        if (m_aState[i] == 1 && !m_aCorrect[i]) {
            return 2;
        }
    }
    return 1;
}

int32_t CAnaumeQuestion::IsCorrectMask(int32_t mask) const
{
    // Exactly two of the six button bits must be set. A negative mask has higher bits set and is
    // refused too.
    if (std::popcount(uint32_t(mask)) != 2 || (mask & ~0x3F) != 0) {
        return 0;
    }
    for (int32_t i = 0; i < 6; i++) {
        if ((mask & MaskBit(i)) != 0 && !m_aCorrect[i]) {
            return 0;
        }
    }
    return 1;
}

int32_t CAnaumeQuestion::GetAnswerText(int32_t mask, char* out) const
{
    std::string text;
    bool first = true;
    // From B's last word to A's first: with one word of each blank, A's comes last and leads.
    for (int32_t bit = 0; bit < 6; bit++) {
        if ((mask & (1 << bit)) == 0) {
            continue;
        }
        const std::string word = m_aWords[5 - bit].GetText();
        // Mask 34 holds buttons 0 and 4: word 4 is taken first, then word 0 is put before it as A.
        // A single bit gives the bare word without labels, and mask 0 an empty text.
        text = first ? word : "Ａ: " + word + "\nＢ: " + text;
        first = false;
    }
    if (out != nullptr) {
        // The limit counts bytes and excludes the terminator, so the caller's buffer needs up to
        // 1024 bytes.
        const size_t n = std::min(text.size(), size_t(kAnswerTextMax));
        memcpy(out, text.data(), n);
        out[n] = 0;
    }
    return 1;
}

int32_t CAnaumeQuestion::CpuPick(int32_t correct) const
{
    if (correct != 0) {
        int32_t mask = 0;
        for (int32_t i = 0; i < 6; i++) {
            if (IsPresent(i) && m_aCorrect[i]) {
                mask |= MaskBit(i);
            }
        }
        return mask;
    }
    int32_t a = 0, b = 0;
    // The limit ends the search when no pair qualifies; the last pair drawn is then used.
    for (int32_t t = 0; t < kCpuTries; t++) {
        a = int32_t(jbRandomInt(uint32_t(m_iWordsPerBlank)));
        b = int32_t(jbRandomInt(uint32_t(m_iWordsPerBlank)));
        const bool aWrong = !m_aCorrect[a];
        const bool bWrong = !m_aCorrect[3 + b];
        // A wrong word for A is enough. If only B is wrong, its text must also differ from A's
        // word, otherwise a new pair is drawn.
        if (aWrong || (bWrong && strcmp(m_aWords[a].GetText(), m_aWords[3 + b].GetText()) != 0)) {
            break;
        }
    }
    return MaskBit(a) | MaskBit(3 + b);
}

void CAnaumeQuestion::ShowResult(int32_t kind)
{
    m_Group.GetSprite(kPlaces)->SetVisible(0);
    for (int32_t i = 0; i < 6; i++) {
        if (!IsPresent(i)) {
            continue;
        }
        const bool chosen = m_aState[i] == 1;
        float dim = 1.0f;
        // Kind 0 halves the words not chosen, kind 2 halves the chosen ones, and kind 1 takes the
        // others down to 0.75. At 1.0 no colour is written and the button keeps the one it has.
        if ((kind == 0 && !chosen) || (kind == 2 && chosen)) {
            dim = 0.5f;
        } else if (kind == 1 && !chosen) {
            dim = 0.75f;
        }
        if (dim < 1.0f) {
            CSprite* b = Button(i);
            b->SetRed(dim);
            b->SetGreen(dim);
            b->SetBlue(dim);
        }
    }
    m_iResultShown = 1;
    m_iResultKind = kind;
}

// ---- [drawing]

void CAnaumeQuestion::Draw()
{
    DrawLayer_Select(kLayer);
    m_Group.Draw();
    if (m_iOpened) {
        DrawWords();
    }
    if (m_iTextsShown) {
        DrawTexts();
    }
    CSprite* mark = m_Group.GetSprite(kMark);
    jbMatrix at;
    jbMakeTranslationMatrix(&at, 30.0f, 30.0f, 0.0f);
    mark->SetMatrix(&at);
    mark->SetVisible(1);
}

void CAnaumeQuestion::DrawWords()
{
    // A chosen word turns from yellow to half-transparent white only when both blanks are filled
    // and the answer is wrong, for result kind 2, or for kind 1 in quiz kind 2.
    const bool greyChosen =
        (m_iResultKind == 2 || (m_iResultKind == 1 && QuizMgr_GetQuizKind() == 2)) && IsBothSelected() && Judge() == 2;
    for (int32_t i = 0; i < 6; i++) {
        const SpriteElementValues* place = ButtonPlace(i);
        CSprite* b = Button(i);
        if (!IsPresent(i) || place == nullptr) {
            continue;
        }
        const SpriteElementValues* word = b->GetElementValues(kWordElement);
        FontPrint_Reset();
        FontPrint_SetMaxColumns(15);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(b->GetPriority() - 2);
        // Goes by the clip being played, not by m_aState, so the colour changes together with the
        // button's animation.
        if (ShowsChosen(b)) {
            FontPrint_SetColor(255, 255, greyChosen ? 255 : 0, greyChosen ? 128 : 255);
        } else if (m_iResultShown && (m_iResultKind == 0 || m_iResultKind == 1)) {
            FontPrint_SetColor(255, 255, 255, m_iResultKind == 0 ? 96 : 128);
        } else {
            FontPrint_SetColor(255, 255, 255, 255);
        }
        // The word element's height is added to the button's place; without that element the word
        // sits at the place itself.
        const float y = (word != nullptr ? word->y : 0.0f) + place->y;
        FontPrint_Printf(int32_t(place->x), int32_t(y), "%s", m_aWords[i].GetText());
    }
}

void CAnaumeQuestion::DrawTexts()
{
    FontPrint_Reset();
    FontPrint_SetColor(255, 255, 0, 255);
    FontPrint_SetPriority(4998);
    FontPrint_SetMaxColumns(35);
    FontPrint_SetOverflow(0);
    FontPrint_SetHAlign(1);
    if (m_Heading.GetText()[0] != 0) {
        FontPrint_Printf(504, 88, "%s", m_Heading.GetText());
    }
    // Stay 0 without a sentence, so the blank frames below are then not shifted by half a width.
    int32_t columns = 0, lines = 0;
    if (m_Sentence.GetText()[0] != 0) {
        // Measured before the reset, while the 35-column limit set for the heading still applies.
        FontPrint_MeasureSize(&columns, &lines, "%s", m_Sentence.GetText());
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        FontPrint_Printf(512, 122, "%s", m_Sentence.GetText());
    }
    CSprite* frame = m_Group.GetSprite(kBlankFrame);
    for (int32_t blank = 0; blank < 2; blank++) {
        const int32_t column = int32_t(m_aBlankPos[blank][0]);
        const int32_t row = int32_t(m_aBlankPos[blank][1]);
        // One sprite serves both blanks: it is shown, given the cell for A or B, drawn at once and
        // hidden again, so that the group's own draw does not show it.
        frame->SetVisible(1);
        WzMisc::DrawSpriteCell(frame, 3, blank + 1);
        frame->SetClip(2);
        frame->SetFrame(0.0f);
        frame->SetPriority(4998);
        jbMatrix m;
        // Half the sentence's width is taken off because the sentence is centred. Column 10, row 1
        // in a sentence of 30 columns gives x = 140 + 582 - 210 = 512 and y = 34 + 102 = 136.
        jbMakeTranslationMatrix(&m, float(column * kColumnPx + kSentenceLeft - columns * kColumnPx / 2),
                                float(row * kLinePx + kFirstLine), 0.0f);
        jbScaleMatrix(&m, &m, 0.88f, 0.9f, 1.0f);
        frame->SetMatrix(&m);
        frame->Evaluate(0);
        frame->Draw(nullptr);
        frame->SetVisible(0);
    }
}
