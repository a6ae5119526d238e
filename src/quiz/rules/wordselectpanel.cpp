// wordselectpanel.cpp -- the word-format question's sentence: pieces and word buttons laid out line
// by line, the seeded choice of correct blanks, the question texture, the words' looks and touches
#include "quiz/rules/wordselectpanel.h"

#include <cstring>

#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "devices/touchpanel.h"
#include "displays/quizscreen/quizwindow.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "quiz/rules/internal/boardlooks.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/inifile.h"

namespace {

// Turns a word-format question into a sentence on screen. SetQuestion walks the choices in order
// and moves one cursor along: pieces become plain text, blanks become word buttons. Show and Hide
// switch the sprites and the flags that Draw checks, m_iQuestionOn for the question block and
// m_iTextOn for the sentence. SetWordSelected and OpenSelectedWords change m_iWordState, which
// GetTouchedWord and Draw read.
constexpr int32_t kFrame = 0, kWait = 1, kFirstButton = 2;
constexpr int32_t kAttachElement = 26; // kinds 0-2 ride elements 26-28
constexpr uint32_t kPieceGroup = 0x30000;
constexpr int32_t kSurvivalKind = 23; // the turn survival quiz: the sentence sits higher
constexpr int32_t kLineHeight = 61;
constexpr int32_t kWordWidth = 190, kWordHalf = 95, kLineIndent = 10;
constexpr float kPieceScale = 0.82f;
constexpr int32_t kPieceCharWidth = 14;
constexpr int32_t kMaxFields = 255;
constexpr int32_t kTextLayer = 61;
// The touch rectangle about a word's centre.
constexpr float kHitLeft = 90.0f, kHitTop = 32.0f, kHitRight = 90.0f, kHitBottom = 20.0f;

} // namespace

CWordSelectPanel::CWordSelectPanel()
{
    m_iStartY = QuizMgr_GetQuizKind() == kSurvivalKind ? 346 : 383;
    m_iCursorX = m_iStartX;
    m_iCursorY = m_iStartY;
    Create(LAYOUT_ROW);
}

CWordSelectPanel::~CWordSelectPanel()
{
    if (m_pTextTexture != nullptr) {
        TextTexture_Release(m_pTextTexture);
        delete m_pTextTexture;
        m_pTextTexture = nullptr;
    }
}

// A text of just "|" starts a new line and takes no slot, so it works even when all PIECES slots
// are full; other texts are then dropped without moving the cursor.
void CWordSelectPanel::PlacePiece(const char* text)
{
    if (text[0] == '|' && text[1] == 0) {
        m_iCursorX = m_iStartX;
        m_iCursorY += kLineHeight;
        return;
    }
    if (m_iPieceNum >= PIECES) {
        return;
    }
    m_strPiece[m_iPieceNum] = text;
    m_vPiecePos[m_iPieceNum] = {float(m_iCursorX), float(m_iCursorY), 0.0f};
    m_iPieceNum++;
    // The width is estimated from bytes, not glyphs: "AB" gives 2 * 14 * 0.82 = 22.96, cut to 22.
    m_iCursorX += int32_t(float(int32_t(strlen(text)) * kPieceCharWidth) * kPieceScale);
}

void CWordSelectPanel::PlaceWord(const char* text, int32_t correct)
{
    const int32_t w = m_iWordNum;
    // A word that opens a line moves left by the indent: from 218 the cursor goes to 208, the
    // centre to 303, and the next item starts at 398.
    if (m_iCursorX == m_iStartX) {
        m_iCursorX -= kLineIndent;
    }
    m_strWord[w] = text;
    m_iWordCorrect[w] = correct;
    m_vWordPos[w] = {float(m_iCursorX + kWordHalf), float(m_iCursorY), 0.0f};
    CSprite* frame = GetSprite(kFrame);
    if (CSprite* b = WordButton(w)) {
        jbMatrix m;
        jbIdentityMatrix(&m);
        jbTranslateMatrixInPlace(&m, &m_vWordPos[w]);
        b->SetMatrix(&m);
        b->SetLoop(0);
        b->SetPriority((frame != nullptr ? frame->GetPriority() : 0) - 2 * w - 2);
    }
    m_iCursorX += kWordWidth;
    m_iWordNum++;
}

// Meant for one call per panel, as the counts and the cursor continue from where they stand. The
// seed drives both the table of correct blanks and the draws of wrong words.
void CWordSelectPanel::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t correctCount)
{
    m_iSeed = seed;
    const uint64_t state = uint64_t(int64_t(seed));
    const uint64_t before = jbSetRandomSeed(state);
    const char* text = question != nullptr ? question->GetText() : nullptr;
    m_strQuestion = text != nullptr ? text : "";
    int32_t table[WORDS] = {};
    WzMisc::RandomIndexTableSeed(table, WORDS, state);
    for (int32_t c = 0; question != nullptr && c < question->GetChoiceCount(); c++) {
        CQuizChoice* choice = question->GetChoice(c);
        const char* t = choice->GetText() != nullptr ? choice->GetText() : "";
        if (choice->IsInGroup(int32_t(kPieceGroup))) {
            PlacePiece(t);
            continue;
        }
        CIniList fields;
        int32_t n = fields.Split(t, '|');
        n = n > kMaxFields ? kMaxFields : n;
        // A blank needs its correct word and at least two wrong ones; others are skipped without
        // using a table entry. Pieces still go in after WORDS blanks are placed.
        if (n < 3 || m_iWordNum >= WORDS) {
            continue;
        }
        // The table covers all WORDS entries, so a question with fewer blanks may show fewer
        // correct words than correctCount.
        if (table[m_iWordNum] < correctCount) {
            PlaceWord(fields.GetText(0, ""), 1);
        } else {
            // Field 0 is the correct word. With 3 fields the draw is 0 or 1, and adding 1 gives
            // field 1 or 2.
            PlaceWord(fields.GetText(int32_t(jbRandomInt(uint32_t(n - 1))) + 1, ""), 0);
        }
    }
    jbSetRandomSeed(before);
}

void CWordSelectPanel::AttachSprite(int32_t kind, CSprite* sprite)
{
    CSprite* frame = GetSprite(kFrame);
    if (kind < 0 || kind > 2 || sprite == nullptr || frame == nullptr) {
        return;
    }
    sprite->AttachTo(frame, kAttachElement + kind);
}

void CWordSelectPanel::Show()
{
    m_iTextOn = 1;
    m_iQuestionOn = 1;
    // Made on the first Show and kept, so the question must be set before that; later calls reuse
    // it.
    if (m_pTextTexture == nullptr) {
        m_pTextTexture = new CTextTexture;
        TextTexture_Init(m_pTextTexture, 1024, 64);
        TextTexture_SetText(m_pTextTexture, 1, m_strQuestion.GetText(), 64.0f);
        m_pTextTexture->colourA = 0xffbedcf0u;
        m_pTextTexture->colourB = 0xffffffffu;
        const int32_t len = m_strQuestion.GetLength();
        // Fits by byte length until Draw replaces it with a fit by rendered width: 32 bytes give
        // 0.5, 16 or fewer give 1.
        const float fit = len > 0 ? 16.0f / float(len) : 1.0f;
        m_pTextTexture->scaleX = fit < 1.0f ? fit : 1.0f;
        m_pTextTexture->scaleY = 1.0f;
    }
    if (CSprite* frame = GetSprite(kFrame)) {
        frame->SetVisible(1);
        WzMisc::DrawSpriteCell(frame, 3, QuizMgr_GetQuizKind() == kSurvivalKind ? 0 : 1);
        boardlook::PlayFrom(frame, 0, 2);
    }
    for (int32_t w = 0; w < m_iWordNum; w++) {
        if (CSprite* b = WordButton(w); b != nullptr && !m_strWord[w].IsEmpty()) {
            b->SetVisible(1);
        }
    }
}

// The frame is left in clip 1 to hide itself, while the word buttons go at once. m_iQuestionOn
// stays set, so Draw keeps showing the question and instruction line.
void CWordSelectPanel::Hide()
{
    if (CSprite* frame = GetSprite(kFrame)) {
        frame->ClearNextClip();
        frame->SetClip(1);
        frame->SetFrame(0.0f);
        frame->SetAutoHide(1);
    }
    for (int32_t w = 0; w < m_iWordNum; w++) {
        if (CSprite* b = WordButton(w); b != nullptr && !m_strWord[w].IsEmpty()) {
            b->SetVisible(0);
        }
    }
    m_iTextOn = 0;
}

// Can be called repeatedly: a wait sprite that is visible and not in clip 1 is left running
// instead of being restarted.
void CWordSelectPanel::ShowWait()
{
    CSprite* s = GetSprite(kWait);
    if (s == nullptr || (s->IsVisible() && s->GetClip() != 1)) {
        return;
    }
    boardlook::PlayFrom(s, 0, 2);
    s->SetPriority(4990);
}

void CWordSelectPanel::HideWait()
{
    if (CSprite* s = GetSprite(kWait)) {
        boardlook::Close(s);
    }
}

void CWordSelectPanel::SetWordSelected(int32_t word, int32_t on)
{
    const int32_t state = on ? WORD_SELECTED : WORD_NORMAL;
    // An unchanged state returns here, so repeated calls do not restart the button's clips.
    if (word < 0 || word >= WORDS || m_iWordState[word] == state) {
        return;
    }
    m_iWordState[word] = state;
    CSprite* b = WordButton(word);
    if (b == nullptr) {
        return;
    }
    b->SetFrame(0.0f);
    if (on) {
        b->SetClip(3);
        b->SetNextClip(4);
    } else {
        b->SetClip(2);
        b->ClearNextClip();
    }
}

// Uses up the selected words only: they go to WORD_OPENED, which GetTouchedWord skips, and their
// buttons jump to the end of clip 4.
void CWordSelectPanel::OpenSelectedWords()
{
    for (int32_t w = 0; w < WORDS; w++) {
        if (m_iWordState[w] != WORD_SELECTED) {
            continue;
        }
        m_iWordState[w] = WORD_OPENED;
        CSprite* b = WordButton(w);
        if (b == nullptr) {
            continue;
        }
        b->ClearNextClip();
        b->SetClip(4);
        b->SetFrame(float(b->GetClipLength()));
        b->SetLoop(0);
        b->Evaluate(0);
        // Half of full colour: the used-up grey.
        b->SetRed(0.5f);
        b->SetGreen(0.5f);
        b->SetBlue(0.5f);
    }
}

// The rectangle is 180 by 52, less than the 190 between neighbours and the 61 between lines, so
// words do not overlap. A word at 303, 383 covers 213 to 393 across and 351 to 403 down.
int32_t CWordSelectPanel::GetTouchedWord() const
{
    if (!TouchPanel_IsTouching()) {
        return -1;
    }
    for (int32_t w = 0; w < m_iWordNum; w++) {
        const jbVector& p = m_vWordPos[w];
        if (m_iWordState[w] != WORD_OPENED &&
            TouchPanel_IsInRectXY(p.x - kHitLeft, p.y - kHitTop, p.x + kHitRight, p.y + kHitBottom)) {
            return w;
        }
    }
    return -1;
}

void CWordSelectPanel::Update()
{
    Evaluate();
    UpdateScaled(1.0f);
}

void CWordSelectPanel::Draw()
{
    CSpriteGroup::Draw();
    const int32_t oldLayer = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kTextLayer);
    if (m_iQuestionOn) {
        const CQuizWindow* window = ScrDspMgr_GetQuizWindow();
        const float s = window != nullptr ? window->GetScale() : 1.0f;
        if (m_pTextTexture != nullptr) {
            const float w = float(m_pTextTexture->textWidth);
            // Shrinks wide text to 550 and never stretches: a width of 1100 gives 0.5, 400 gives
            // 1; the test for 0 avoids a division by zero.
            const float fit = w > 0.0f ? WzMisc::ClampF(550.0f / w, 0.0001f, 1.0f) : 1.0f;
            m_pTextTexture->scaleX = fit * s;
            m_pTextTexture->scaleY = s;
            m_pTextTexture->mode = 2;
            TextTexture_Draw(m_pTextTexture, 512.0f, float(int32_t(68.0f * s + 80.0f)), -1.5098f, 1, 1, 0);
        }
        FontPrint_Reset();
        FontPrint_SetColor(255, 255, 0, 255);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetScale(s, s);
        FontPrint_Printf(512, int32_t(130.0f * s + 80.0f), "%s", "  についての、正しい記述を選びなさい。");
    }
    CSprite* frame = GetSprite(kFrame);
    if (m_iTextOn && frame != nullptr) {
        const SpriteElementValues* e0 = frame->GetElementValues(0);
        const int32_t byte = e0 != nullptr ? int32_t((e0->colour >> 24) & 0xFF) : 0;
        // Integer division makes this a switch: a byte below 190 gives 0, and 190 to 255 gives
        // 255.
        const int32_t alpha = byte / 190 * 255;
        for (int32_t p = 0; p < m_iPieceNum; p++) {
            if (m_strPiece[p].IsEmpty()) {
                continue;
            }
            FontPrint_Reset();
            FontPrint_SetScale(kPieceScale, kPieceScale);
            FontPrint_SetVAlign(1);
            FontPrint_SetPriority(frame->GetPriority() - 2);
            FontPrint_SetColor(255, 255, 0, alpha);
            FontPrint_PrintfF(m_vPiecePos[p].x, m_vPiecePos[p].y, "%s", m_strPiece[p].GetText());
        }
        // Rows follow the word states normal, selected and opened; a state outside 0-2 uses row 0.
        static const int32_t kStateColour[3][3] = {{255, 255, 255}, {255, 255, 0}, {128, 128, 128}};
        for (int32_t w = 0; w < m_iWordNum; w++) {
            CSprite* b = WordButton(w);
            // Element 6 supplies the offset of the text from the word's centre; without it the
            // word's text is left out.
            const SpriteElementValues* e6 = b != nullptr ? b->GetElementValues(6) : nullptr;
            if (b == nullptr || !b->IsVisible() || e6 == nullptr) {
                continue;
            }
            const int32_t* rgb = kStateColour[m_iWordState[w] >= 0 && m_iWordState[w] <= 2 ? m_iWordState[w] : 0];
            FontPrint_Reset();
            FontPrint_SetScale(0.9f, 0.9f);
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetPriority(b->GetPriority() - 2);
            FontPrint_SetMaxColumns(12);
            FontPrint_SetColor(rgb[0], rgb[1], rgb[2], alpha);
            FontPrint_PrintfF(m_vWordPos[w].x + e6->x, m_vWordPos[w].y + e6->y, "%s", m_strWord[w].GetText());
        }
    }
    DrawLayer_Select(oldLayer);
}
