// kanatyping.cpp -- the eight-key kana board: the key record's builder, the key presses and PASS,
// judging, the tutorial's automatic input and the drawing
#include "quiz/panels/kanatyping.h"

#include <cstring>

#include "app/frametimer.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "devices/touchpanel.h"
#include "displays/ingame/tutorial.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

namespace {

constexpr int32_t kRow = 68;
enum { SP_FRAME = 0, SP_KEY = 1, SP_PASS = 9, SP_ROW = 10, SP_POP = 11 };
// Counted against the key delays set in Command: the last column comes in at 3 * 3 + 6 = 15, so
// PASS at 18 is the last control to appear and the last to take touches.
constexpr float kPassDelay = 18.0f;
constexpr int32_t kPoolSize = 32;
// Random decoys drawn before the list is walked in order: the draw always ends.
constexpr int32_t kDecoyDraws = 256;

// Both lists are read in steps of two bytes, so each character must take exactly two. The order is
// part of the result: a random index picks by place, so moving a character changes the decoys a
// seed gives.
const char kKatakana[] =
    "アイウエオカキクケコガギグゲゴサシスセソザジズゼゾタチツテトダヂヅデドナニヌネノハヒフヘホバビブベボパ"
    "ピプペポマミムメモヤユヨラリルレロワヲンヴァィゥェォッャュョヮー";
const char kHiragana[] =
    "あいうえおかきくけこがぎぐげごさしすせそざじずぜぞたちつてとだぢづでどなにぬねのはひふへほばびぶべぼぱ"
    "ぴぷぺぽまみむめもやゆよらりるれろわをんぁぃぅぇぉっゃゅょゎ";
// Each entry is a full-size kana at byte 0 and its small form at byte 2. Passes reads the second
// with pair + 2, which works because Same looks at two bytes only.
const char* const kSmallPairs[20] = {"あぁ", "いぃ", "うぅ", "えぇ", "おぉ", "つっ", "やゃ", "ゆゅ", "よょ", "わゎ",
                                     "アァ", "イィ", "ウゥ", "エェ", "オォ", "ツッ", "ヤャ", "ユュ", "ヨョ", "ワヮ"};
const char kLongVowel[] = "ー";

// The pressed look: clip 4 once from frame 0; the key stays on the board (the pressed glow puts it
// back on its standing frame).
void PlayPressed(CSprite* sprite)
{
    if (sprite != nullptr) {
        sprite->PlayFromStart(4, -1, 0);
    }
}

bool Empty(const char* c) { return c[0] == 0; }
bool Same(const char* a, const char* b) { return a[0] == b[0] && a[1] == b[1]; }

// The board while it is being filled. Keys still zero are free, n counts the filled ones, and perm
// gives the order in which keys are filled. The alphabet is compared by pointer, so it must be one
// of the two lists themselves, not a copy.
struct KeyBuild {
    char keys[KANA_KEYS][3] = {};
    int32_t perm[KANA_KEYS] = {};
    int32_t n = 0;
    const char* alphabet = kHiragana;
    int32_t exclusions = 0;
    const char* const* texts = nullptr;

    // The result is the key's place on the board, not its turn in perm, so it can go straight into
    // keyOf.
    int32_t Holding(const char* c) const
    {
        for (int32_t k = 0; k < KANA_KEYS; k++) {
            if (Same(keys[k], c)) {
                return k;
            }
        }
        return -1;
    }
    // Decides on decoys only; the answer's own characters go through Take without it. It depends
    // on the keys filled so far, so a character that passes now may fail after the next Take. With
    // exclusions at 0 the texts may be null, and single null texts are skipped.
    bool Passes(const char* s) const
    {
        if (Empty(s) || Holding(s) >= 0) {
            return false;
        }
        for (int32_t i = 0; i < exclusions; i++) {
            if (texts[i] != nullptr && WzMisc::FindWideChar(s, texts[i]) >= 0) {
                return false;
            }
        }
        // The hiragana list does not hold the long vowel, so this stops one that comes from the
        // candidate pool. The alphabet therefore has to be chosen before the first call.
        if (Same(s, kLongVowel) && alphabet == kHiragana) {
            return false;
        }
        // With っ on a key, つ meets the entry つっ and is refused, and the other way round. The
        // character itself cannot be the one found, since Holding has ruled that out above.
        for (const char* pair : kSmallPairs) {
            if (!Same(pair, s) && !Same(pair + 2, s)) {
                continue;
            }
            // The first pair holding it decides: a kana and its small form never stand together.
            for (const auto& key : keys) {
                if (!Empty(key) && (Same(pair, key) || Same(pair + 2, key))) {
                    return false;
                }
            }
            break;
        }
        return true;
    }
    // Needs n below KANA_KEYS, which each caller checks first. If perm begins 5, 2, the first
    // character goes on key 5 and the second on key 2.
    void Take(const char* s)
    {
        memcpy(keys[perm[n]], s, 2);
        keys[perm[n]][2] = 0;
        n++;
    }
};

} // namespace

// The steps run in a fixed order: key order, answer characters, alphabet, pool decoys, random
// decoys. Each random step uses up the seeded sequence, so adding, removing or swapping one
// changes the board that a seed stands for.
void TypingKey_BuildRecord(uint64_t seed, const TypingCandidateRecord* candidates, TypingKeyRecord* out,
                           int32_t exclusions, const char* const* texts)
{
    // The previous state is put back on the last line. A return added in between would leave the
    // shared generator on this seed.
    const uint64_t saved = jbSetRandomSeed(seed);
    KeyBuild b;
    b.exclusions = exclusions;
    b.texts = texts;
    WzMisc::RandomIndexTable(b.perm, KANA_KEYS);
    memset(out, 0, sizeof *out);
    // The record has room for eight positions; a longer candidate record is cut there.
    const int32_t positions = candidates->count < 0 ? 0 : candidates->count > KANA_KEYS ? KANA_KEYS : candidates->count;
    for (int32_t i = 0; i < positions; i++) {
        // The mask keeps the index inside the candidates and works as a wrap only while
        // TYPING_KEYS is a power of two.
        const int32_t correct = candidates->correct[i] & (TYPING_KEYS - 1);
        const char* c = candidates->candidates[i][correct].c;
        // For さ, さ, き the first さ takes key perm[0], the second finds it there and shares it, and
        // き takes perm[1]. Two keys are then filled and six are left for decoys.
        int32_t key = b.Holding(c);
        if (key < 0 && b.n < KANA_KEYS) {
            key = b.perm[b.n];
            b.Take(c);
        }
        // At most eight positions need at most eight keys, so a new character finds a free one and
        // the 0 is only a guard.
        out->keyOf[i] = key < 0 ? 0 : key;
    }
    out->count = positions;
    // The first answer character picks the list for all random decoys. With no positions keyOf[0]
    // is 0 and that key is empty, which gives hiragana.
    const char* first = b.keys[out->keyOf[0]];
    b.alphabet = !Empty(first) && WzMisc::FindWideChar(first, kKatakana) >= 0 ? kKatakana : kHiragana;
    // The decoy pool: the candidates of keys 0-3 of the positions, later keys overwriting.
    TypingChar pool[kPoolSize] = {};
    for (int32_t g = 0; g < TYPING_KEYS; g++) {
        for (int32_t p = 0; p < TYPING_POSITIONS; p++) {
            pool[4 * g + p] = candidates->candidates[p][g];
        }
    }
    // The pool is taken in order, not at random, so candidates come before any letter of the
    // alphabet. The correct characters are in it too, but Passes drops them because a key already
    // holds them.
    for (int32_t e = 0; e < kPoolSize && b.n < KANA_KEYS; e++) {
        if (b.Passes(pool[e].c)) {
            b.Take(pool[e].c);
        }
    }
    const int32_t letters = int32_t(strlen(b.alphabet)) / 2;
    for (int32_t d = 0; d < kDecoyDraws && b.n < KANA_KEYS; d++) {
        const char* s = b.alphabet + 2 * int32_t(jbRandomInt(uint32_t(letters)));
        if (b.Passes(s)) {
            b.Take(s);
        }
    }
    // Without luck the list is walked in order; keys nothing fits stay empty.
    for (int32_t i = 0; i < letters && b.n < KANA_KEYS; i++) {
        if (b.Passes(b.alphabet + 2 * i)) {
            b.Take(b.alphabet + 2 * i);
        }
    }
    memcpy(out->chars, b.keys, sizeof out->chars);
    jbSetRandomSeed(saved);
}

CAnswerPanelTyping::CAnswerPanelTyping(PnTask* parent) : CAnswerPanel(parent)
{
    m_Group.Create(kRow);
    TouchArea_Init(&m_TouchArea);
    TouchArea_SetGroup(&m_TouchArea, "quiz/typing_8");
}

CAnswerPanelTyping::~CAnswerPanelTyping() { TouchArea_Destroy(&m_TouchArea); }

// Call it before ANSCMD_OPEN, which sets the answer row to m_iAnswerNum, and after any
// ResetSelect, which clears the count and the answer keys. Key numbers are masked to 0-7 because
// they index m_strKey and must fit three bits of the selection.
void CAnswerPanelTyping::SetKeyRecord(const TypingKeyRecord* record, const char* left, const char* right)
{
    m_strLeft = left != nullptr && left[0] != 0 ? left : nullptr;
    m_strRight = right != nullptr && right[0] != 0 ? right : nullptr;
    m_iAnswerNum = record->count < 0 ? 0 : record->count > KANA_KEYS ? KANA_KEYS : record->count;
    for (int32_t k = 0; k < KANA_KEYS; k++) {
        m_iAnswerKey[k] = record->keyOf[k] & (KANA_KEYS - 1);
        m_strKey[k] = record->chars[k][0] != 0 ? PnString(record->chars[k], 2) : PnString();
    }
}

void CAnswerPanelTyping::BuildKeyRecord(uint64_t seed, const TypingCandidateRecord* candidates, const char* left,
                                        const char* right)
{
    TypingKeyRecord r;
    TypingKey_BuildRecord(seed, candidates, &r, 0, nullptr);
    SetKeyRecord(&r, left, right);
}

// This drops the answer as well as the typed keys. Until SetKeyRecord is called again m_iAnswerNum
// is 0, and Update would decide on the first frame with input active.
void CAnswerPanelTyping::ResetSelect()
{
    m_iTypedNum = 0;
    m_iAnswerNum = 0;
    memset(m_iTyped, 0, sizeof m_iTyped);
    memset(m_iAnswerKey, 0, sizeof m_iAnswerKey);
}

// A missing sprite counts as ready, so a board without its sprites can still be played. Draw uses
// the same test on key 2 to time the answer row.
int32_t CAnswerPanelTyping::Ready(int32_t key)
{
    const CSprite* sp = m_Group.GetSprite(key == KANA_PASS ? SP_PASS : SP_KEY + key);
    return sp == nullptr || sp->GetDelay() <= 0.0f ? 1 : 0;
}

// Without a layout, element 24 is key 5: column 1, row 1, so x = 225 + 150 = 375 and y = 520 + 90
// = 610. PASS falls to 840, 565, and element 27 gives k = 8, outside the keys, so it gets 512,
// 400.
void CAnswerPanelTyping::Anchor(int32_t element, float* x, float* y)
{
    const CSprite* frame = m_Group.GetSprite(SP_FRAME);
    if (const SpriteElementValues* v = frame != nullptr ? frame->GetElementValues(element) : nullptr) {
        *x = v->x;
        *y = v->y;
        return;
    }
    // A board without its layout: the key places of its touch group, the row above them.
    const int32_t k = element - 19;
    *x = k >= 0 && k < KANA_KEYS ? 225.0f + 150.0f * float(k % 4) : element == 18 ? 840.0f : 512.0f;
    *y = k >= 0 && k < KANA_KEYS ? 520.0f + 90.0f * float(k / 4) : element == 18 ? 565.0f : 400.0f;
}

// The box elements are offsets from the row's anchor, so the three parts are added. Draw places
// the row sprite with the same shift, which keeps characters, pops and boxes together.
void CAnswerPanelTyping::BoxPlace(int32_t i, float* x, float* y)
{
    Anchor(27, x, y);
    *x += float(RowShift());
    const CSprite* row = m_Group.GetSprite(SP_ROW);
    if (const SpriteElementValues* v = row != nullptr ? row->GetElementValues(10 + i) : nullptr) {
        *x += v->x;
        *y += v->y;
    }
}

// Half the difference in text length, so that left text, boxes and right text are centred as a
// whole. Lengths of 8 and 4 give 14 * 4 / 2 = 28 to the right; a longer right text gives a
// negative shift.
int32_t CAnswerPanelTyping::RowShift() const
{
    const int32_t l = int32_t(m_strLeft.GetLength()), r = int32_t(m_strRight.GetLength());
    return 14 * (l - r) / 2;
}

// Touches and the automatic input both end here. It does not test m_bInputActive itself; Update
// and UpdateAutoInput do so before they call.
void CAnswerPanelTyping::PressKey(int32_t key)
{
    if (!m_bOpened || key > KANA_KEYS - 1 || key < KANA_PASS) {
        return;
    }
    if (!Ready(key)) {
        TouchPanel_Release(0);
        return;
    }
    if (key == KANA_PASS) {
        QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
        PlayPressed(m_Group.GetSprite(SP_PASS));
        // Set before Decide, so that whatever follows the decision already gets JUDGE_PASSED from
        // Judge and -1 from GetSelect.
        m_bPassed = 1;
        Decide();
        return;
    }
    // The typed keys never run past their room.
    if (m_iTypedNum >= KANA_KEYS) {
        return;
    }
    PlayPressed(m_Group.GetSprite(SP_KEY + key));
    // The pop of the typed position over its box of the answer row.
    CSprite* pop = m_Group.GetSprite(SP_POP + (m_iTypedNum < 6 ? m_iTypedNum : 5));
    float x = 0.0f, y = 0.0f;
    BoxPlace(m_iTypedNum, &x, &y);
    QuizFx_Place(pop, x, y);
    QuizFx_Show(pop, 0);
    QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
    // Draw lowers this by 0.1 per frame unit, so the pressed look lasts about ten of them.
    m_fKeyGlow[key] = 1.0f;
    m_iTyped[m_iTypedNum++] = key;
    QuizMgr_Event(6, 60, 0, 0);
}

// Key numbers are compared, not characters. That is enough because a repeated character shares one
// key: the builder never offers the same character twice.
int32_t CAnswerPanelTyping::Judge()
{
    if (m_bInputActive) {
        return JUDGE_OPEN;
    }
    if (m_bPassed) {
        return JUDGE_PASSED;
    }
    // A position not typed is no answer: never judged correct.
    if (m_iTypedNum < m_iAnswerNum) {
        return JUDGE_WRONG;
    }
    for (int32_t i = 0; i < m_iAnswerNum; i++) {
        if (m_iTyped[i] != m_iAnswerKey[i]) {
            return JUDGE_WRONG;
        }
    }
    return JUDGE_CORRECT;
}

// Keys 5, 5, 2 give 5 + (5 << 3) + (2 << 6) = 173. Eight positions use 24 bits, so no mask can
// equal the -1 of PASS. A position not yet typed reads as key 0, so the mask alone does not tell
// how many were typed.
int32_t CAnswerPanelTyping::GetSelect()
{
    if (m_bPassed) {
        return -1;
    }
    int32_t mask = 0;
    for (int32_t i = 0; i < m_iAnswerNum; i++) {
        mask |= (m_iTyped[i] < 0 ? 0 : m_iTyped[i] & 7) << (3 * i);
    }
    return mask;
}

// Needs room for two bytes per position and the zero, 17 at most. It reads the current key texts,
// so the mask must belong to the record now set.
int32_t CAnswerPanelTyping::GetChoiceText(int32_t mask, char* buffer)
{
    int32_t o = 0;
    for (int32_t i = 0; i < m_iAnswerNum; i++) {
        const char* c = m_strKey[mask >> (3 * i) & 7].GetText();
        if (c[0] != 0) {
            buffer[o++] = c[0];
            buffer[o++] = c[1];
        }
    }
    buffer[o] = 0;
    return 1;
}

// Goes by the typed count, not the answer's length, so it also gives an unfinished input. The
// buffer needs up to 17 bytes here too.
int32_t CAnswerPanelTyping::GetInputText(char* buffer)
{
    int32_t o = 0;
    for (int32_t i = 0; i < m_iTypedNum; i++) {
        const char* c = m_strKey[m_iTyped[i]].GetText();
        if (c[0] != 0) {
            buffer[o++] = c[0];
            buffer[o++] = c[1];
        }
    }
    buffer[o] = 0;
    return 1;
}

void CAnswerPanelTyping::StartAutoInput(int32_t correct, int32_t, int32_t, int32_t)
{
    m_bAutoCorrect = correct;
    m_bAutoRun = 1;
    m_iAutoStep = m_iAutoPhase = m_iAutoKey = 0;
    m_fAutoTimer = 0.0f;
}

void CAnswerPanelTyping::StopAutoInput()
{
    m_bAutoRun = 0;
    Tutorial_HideBalloon(0);
}

// One press runs through phases 1 to 4: a short wait, the balloon, the press, then two pauses
// before phase 1 starts the next. Phase 0 is only the longer wait at the start. While input is not
// active the timer stands still.
void CAnswerPanelTyping::UpdateAutoInput()
{
    if (!m_bInputActive) {
        return;
    }
    m_fAutoTimer += FrameTimer_GetFrameDelta();
    auto next = [&](int32_t phase) {
        m_iAutoPhase = phase;
        m_fAutoTimer = 0.0f;
    };
    switch (m_iAutoPhase) {
    case 0:
        if (m_fAutoTimer > 45.0f) {
            next(1);
        }
        break;
    case 1:
        if (m_fAutoTimer > 3.0f) {
            // A run that is not to be correct shows PASS instead of a wrong key. The bound on the
            // step keeps the index inside m_iAnswerKey.
            if (m_bAutoCorrect && m_iAutoStep < KANA_KEYS) {
                m_iAutoKey = m_iAnswerKey[m_iAutoStep];
                float x = 0.0f, y = 0.0f;
                if (const SpriteElementValues* v = m_Group.GetSprite(SP_FRAME) != nullptr
                                                       ? m_Group.GetSprite(SP_FRAME)->GetElementValues(19 + m_iAutoKey)
                                                       : nullptr) {
                    x = float(int32_t(v->x));
                    y = float(int32_t(v->y));
                }
                Tutorial_ShowBalloon(0, 2, x, y);
            } else {
                m_iAutoKey = KANA_PASS;
                Tutorial_ShowBalloon(0, 2, 843, 501);
            }
            next(2);
        }
        break;
    case 2:
        if (Tutorial_IsBalloonDone(0)) {
            PressKey(m_iAutoKey);
            m_iAutoStep++;
            // PASS decides at once, so m_bDecided ends that run after one press. Once m_bAutoRun
            // is 0 Update stops calling this, phase 4 is not reached, and the last balloon stays
            // until StopAutoInput hides it.
            if (m_iAutoStep >= m_iAnswerNum || m_bDecided) {
                m_bAutoRun = 0;
            }
            next(3);
        }
        break;
    case 3:
        if (m_fAutoTimer > 5.0f) {
            next(4);
        }
        break;
    case 4:
        if (m_fAutoTimer > 15.0f) {
            Tutorial_HideBalloon(0);
            next(1);
        }
        break;
    default: break;
    }
}

// The base class handles every code first. Here -1 means there is no answer to give; only
// ANSCMD_INPUT_COMPLETE returns a 0 or 1.
int32_t CAnswerPanelTyping::Command(int32_t code, int32_t a, int32_t b)
{
    CAnswerPanel::Command(code, a, b);
    switch (code) {
    case ANSCMD_OPEN: {
        m_bOpened = 1;
        QuizFx_ShowHold(m_Group.GetSprite(SP_FRAME), 0);
        if (CSprite* row = m_Group.GetSprite(SP_ROW)) {
            row->SetVisible(1);
            row->SetLoop(0);
            // The frame number is the number of positions, held by speed 0, so the row shows the
            // layout for that length. A record set after opening would leave the old length on
            // show.
            row->SetFrame(float(m_iAnswerNum));
            row->SetSpeed(0.0f);
        }
        if (CSprite* pass = m_Group.GetSprite(SP_PASS)) {
            pass->AttachTo(m_Group.GetSprite(SP_FRAME), 18);
            QuizFx_ShowHold(pass, 0);
            pass->SetDelay(kPassDelay);
        }
        for (int32_t k = 0; k < KANA_KEYS; k++) {
            if (CSprite* key = m_Group.GetSprite(SP_KEY + k)) {
                key->AttachTo(m_Group.GetSprite(SP_FRAME), 19 + k);
                key->SetVisible(1);
                key->SetLoop(0);
                key->SetClip(0);
                key->SetFrame(0.0f);
                key->SetDelay(float((k % 4) * 3 + 6)); // column by column
            }
        }
        m_bKeysOpen = 1;
        return -1;
    }
    // m_bOpened stays 1, so the sprites are still updated and drawn while the keys leave. Clearing
    // m_bKeysOpen ends all the texts at once.
    case ANSCMD_CLOSE:
        QuizFx_Close(m_Group.GetSprite(SP_FRAME));
        for (int32_t s : {int32_t(SP_ROW), int32_t(SP_PASS)}) {
            if (CSprite* sp = m_Group.GetSprite(s)) {
                sp->SetVisible(0);
            }
        }
        for (int32_t k = 0; k < KANA_KEYS; k++) {
            if (CSprite* key = m_Group.GetSprite(SP_KEY + k)) {
                key->SetClip(1);
                key->SetFrame(0.0f);
                key->SetLoop(0);
                key->SetDelay(float((3 - k % 4) * 3)); // the last column first
            }
        }
        // Sent through Command rather than handled here, so the base class sees the code as well.
        Command(ANSCMD_CHOICES_OFF, 0, 0);
        m_bKeysOpen = 0;
        return -1;
    case ANSCMD_REARM: ResetSelect(); return -1;
    case ANSCMD_INPUT_COMPLETE: return m_iTypedNum >= m_iAnswerNum ? 1 : 0;
    default: return -1;
    }
}

// The sprites advance before the input is read, so a key whose delay runs out this frame can be
// pressed in it. The automatic input shuts out touches while it runs.
void CAnswerPanelTyping::Update()
{
    if (!m_bOpened) {
        return;
    }
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
    if (m_bAutoRun) {
        UpdateAutoInput();
    } else if (m_bInputActive && !Tutorial_IsRunning() && TouchArea_HitTest(&m_TouchArea)) {
        int32_t id = -1;
        if (TouchArea_GetHitId(&m_TouchArea, "PASS", &id)) {
            PressKey(KANA_PASS);
        } else if (TouchArea_GetHitId(&m_TouchArea, "BUTTON", &id) && id >= 0 && id < KANA_KEYS) {
            PressKey(id);
        }
    }
    // Comes after the input, so the last key decides in the frame it is pressed.
    if (m_bInputActive && m_iTypedNum >= m_iAnswerNum) {
        Decide();
    }
}

// The board: the answer row with the fixed texts either side and the typed characters in its
// boxes (once the third key has come in), every key's character on its label while the key
// stands, then the sprites. All texts go as plain text.
void CAnswerPanelTyping::Draw()
{
    if (!m_bOpened) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    const float d = FrameTimer_GetFrameDelta();
    if (m_bKeysOpen) {
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetColor(0, 0, 0, 255);
        FontPrint_SetVAlign(1);
        CSprite* row = m_Group.GetSprite(SP_ROW);
        const int32_t dx = RowShift();
        float rx = 0.0f, ry = 0.0f;
        Anchor(27, &rx, &ry);
        QuizFx_Place(row, rx + float(dx), ry);
        const bool rowShown = Ready(2) != 0;
        if (row != nullptr) {
            row->SetDrawEnable(rowShown ? 1 : 0);
        }
        if (rowShown) {
            // Half the width of the boxes at 64 per position. With three positions h is 96, and
            // the fixed texts stand 100 to either side of the shifted centre.
            const float h = 32.0f * float(m_iAnswerNum);
            FontPrint_SetPriority(row != nullptr ? row->GetPriority() : 4994);
            FontPrint_SetHAlign(2);
            FontPrint_Printf(int32_t(rx - 4.0f - h) + dx, int32_t(ry), "%s", m_strLeft.GetText());
            FontPrint_SetHAlign(0);
            FontPrint_Printf(int32_t(rx + 4.0f + h) + dx, int32_t(ry), "%s", m_strRight.GetText());
            FontPrint_SetHAlign(1);
            FontPrint_SetPriority(4994);
            FontPrint_SetScale(1.25f, 1.25f);
            for (int32_t i = 0; i < m_iTypedNum; i++) {
                float x = 0.0f, y = 0.0f;
                BoxPlace(i, &x, &y);
                FontPrint_Printf(int32_t(x), int32_t(y + 2.0f), "%s", m_strKey[m_iTyped[i]].GetText());
            }
        }
        FontPrint_SetHAlign(1);
        FontPrint_SetPriority(4994);
        FontPrint_SetScale(1.5f, 1.5f);
        for (int32_t k = 0; k < KANA_KEYS; k++) {
            CSprite* key = m_Group.GetSprite(SP_KEY + k);
            if (m_fKeyGlow[k] > 0.0f) {
                m_fKeyGlow[k] -= 0.1f * d;
                if (m_fKeyGlow[k] < 0.0f) {
                    // The pressed look ends: the key stands on its entrance's last frame.
                    m_fKeyGlow[k] = 0.0f;
                    if (key != nullptr) {
                        key->SetClip(0);
                        key->SetFrame(float(key->GetClipLength()));
                    }
                }
            }
            // A pressed key is on clip 4 and matches neither case, so its character stays visible
            // during the pressed look.
            if (key != nullptr &&
                ((key->GetClip() == 0 && key->GetDelay() > 0.0f) || (key->GetClip() == 1 && key->GetDelay() <= 0.0f))) {
                continue; // still to come in, or going
            }
            float x = 0.0f, y = 0.0f;
            Anchor(19 + k, &x, &y);
            if (const SpriteElementValues* label = key != nullptr ? key->GetElementValues(13) : nullptr) {
                x += label->x;
                y += label->y;
            }
            FontPrint_Printf(int32_t(x), int32_t(y), "%s", m_strKey[k].GetText());
        }
    }
    // Outside the m_bKeysOpen block, so that the closing movement is still drawn after the texts
    // have gone.
    m_Group.Draw();
}
