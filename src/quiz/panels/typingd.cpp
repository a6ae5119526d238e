// typingd.cpp -- the dictionary typing panel: layouts, the cursor cycle and key presses, another
// cabinet's typing, the CPU's typing and pick, the tutorial's automatic input and the texts
//
// [construction and loading] [input] [remote and CPU] [auto input] [commands] [update and draw]
#include "quiz/panels/typingd.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"

namespace {

// One row per panel form: row goes to the main sprite group's Create, touchGroup to the touch
// area, and rowY is the height at which GetCharPos and Draw place the answer characters.
struct Layout {
    int32_t row;
    const char* touchGroup;
    int32_t rowY;
};
const Layout kNormal = {48, "quiz/typing_d", 348};
const Layout kSmall = {49, "quiz/typing_d_mini", 378};
const Layout kDoubles = {50, "quiz/typing_d_doubles", 461};
constexpr int32_t kRowDoublesParts = 51;
constexpr int32_t kRowDoublesMarks = 52;
constexpr int32_t kKindDoublesVisual = 35;

// Main-group sprites.
enum {
    // These numbers are used with offsets, so blocks must stay contiguous: keys are SP_KEY + key,
    // flashes SP_FLASH + n, and boxes SP_BOX + position. SetPartnerText also counts down from 31,
    // the far end of the boxes.
    SP_BOARD = 0,
    SP_COVER = 1,
    SP_NUMBER = 2,
    SP_CURSOR = 3,
    SP_CURSOR_KANA = 4,
    SP_KEY = 5,
    SP_FLASH = 9,
    SP_LONG_FRAME = 21,
    SP_BOX = 22
};
// Flashes take sprites 9 to 20, so the pool ends just before SP_LONG_FRAME at 21. Raising this
// without moving the later sprites would make PopChars restart the frame as a flash.
constexpr int32_t kFlashes = 12;
constexpr int32_t kDoublesCover = 3;

// Cursor cycle: 1 opening, 2 waiting for a key, 3 closing, 0 idle.
constexpr float kCursorFrames = 5.0f;
// Half of the 28 pixels between characters in the long layout, so each added character moves the
// row by half its width and the text stays centred.
constexpr float kScrollStep = 14.0f;
constexpr float kFlashDelay = 0.5f;

// Choice groups of the question.
constexpr uint32_t kGroupUnit = 0x80000;

constexpr int32_t kEventTyped = 6;
constexpr int32_t kEventTypedValue = 100;
constexpr int32_t kGameRematch = 2;
// Upper bound on redraws in the CPU key loops, so CpuSelect ends even when every key of a position
// has been tried.
constexpr int32_t kCpuDraws = 1000;

// Reads one position of an answer mask. Each position has three bits holding key + 1, with 0 for
// no key: keys 2 and 0 at the first two positions give 3 | (1 << 3) = 11, and KeyOf(11, 0) returns
// 3.
int32_t KeyOf(int32_t mask, int32_t p) { return (mask >> (3 * p)) & 7; }

int32_t Bytes(const char* t) { return t != nullptr ? int32_t(strlen(t)) : 0; }

void PlayTouch() { CAnswerPanel::PlayTouchSound(); }

} // namespace

// ---- [construction and loading]

CAnswerPanelTypingD::CAnswerPanelTypingD(PnTask* parent, int32_t kanaLayout, int32_t autoKana, int32_t small)
    : CAnswerPanel(parent), m_iKana(kanaLayout), m_iAutoKana(autoKana), m_iSmall(small)
{
    TypingDict_Load();
    m_iDoubles = QuizMgr_GetQuizKind() == kKindDoublesVisual ? 1 : 0;
    // The doubles kind takes precedence over the small flag, so a doubles panel ignores small.
    const Layout& l = m_iDoubles ? kDoubles : small ? kSmall : kNormal;
    m_MainGroup.Create(l.row);
    if (m_iDoubles) {
        m_SecondGroup.Create(kRowDoublesParts);
        m_ThirdGroup.Create(kRowDoublesMarks);
    }
    TouchArea_Init(&m_TouchArea);
    TouchArea_SetGroup(&m_TouchArea, l.touchGroup);
    m_iRowY = l.rowY;
    // -1 means no key typed. Zero cannot serve for that because it is the number of the first key.
    for (int32_t& k : m_aiTypedKey) {
        k = -1;
    }
    for (int32_t k = 0; k < TYPING_KEYS; k++) {
        for (int32_t p = 0; p < TYPING_POSITIONS; p++) {
            m_Keys.row[k][p] = -1;
        }
    }
    BookLog_Printf("%s", "<T>");
}

CAnswerPanelTypingD::~CAnswerPanelTypingD() { TouchArea_Destroy(&m_TouchArea); }

void CAnswerPanelTypingD::LoadQuestion(int32_t id, uint64_t seed)
{
    // The question has to be loaded before its input is taken, and the layout choice below has to
    // be made before BuildCandidates, which computes positions with GetCharPos and so depends on
    // m_iKana.
    QuizMgr_LoadQuestion(id, &m_Question, 1);
    TypingCandidateInput in;
    TypingDict_QuestionInput(&m_Question, &in);
    int32_t column = 0;
    const int32_t firstRow = TypingDict_FindChar(in.answer, 0, &column);
    // Short answers of 2 or 3 bytes, and answers whose first character is in dictionary row 0,
    // switch to the scrolling layout. This test can turn m_iKana on but does not turn it off again
    // for a later question.
    if (m_iAutoKana && in.answer != nullptr) {
        const int32_t len = Bytes(in.answer);
        if (len == 2 || len == 3 || firstRow == 0) {
            m_iKana = 1;
        }
    }
    if (!m_iDoubles) {
        m_iAnnotation = GameParam_GetHayaoshiSoejiDisp(firstRow == 0 ? 1 : 0, Game_GetGameLeague()) != 0 ? 1 : 0;
    }
    BuildCandidates(seed);
}

// Rebuilds the key characters and everything derived from the question's answer. LoadQuestion
// calls it once, and TYPCMD_DOUBLES_PLACE calls it again with its own seed, so the keys may change
// after loading.
void CAnswerPanelTypingD::BuildCandidates(uint64_t seed)
{
    TypingCandidateInput in;
    TypingDict_QuestionInput(&m_Question, &in);
    TypingDict_BuildKeys(in, seed, &m_Keys);
    // The pointer is kept, not a copy of the text. Draw and GetChoiceText read two bytes per
    // position through it, so the answer text must stay alive and unchanged as long as the panel
    // uses it.
    m_pAnswer = in.answer;
    // Cleared first so that a question with no unit choice does not keep the unit of the previous
    // one. The first choice of the unit group wins.
    m_Unit.Release();
    for (int32_t i = 0; i < m_Question.GetChoiceCount(); i++) {
        const CQuizChoice* c = m_Question.GetChoice(i);
        if ((c->m_uFlags & CQuizChoice::kGroupMask) == kGroupUnit) {
            m_Unit = c->GetText();
            break;
        }
    }
    // Both lengths feed GetCharPos and must be set before the calls below. In doubles the
    // positions also depend on the partner offset, so TYPCMD_DOUBLES_PLACE computes them instead.
    m_iAnnotationDiff = Bytes(m_Question.GetText3()) - Bytes(m_Question.GetText2());
    m_iUnitLength = m_Unit.GetLength();
    if (!m_iDoubles) {
        GetCharPos(-1, &m_vPrefixPos[0], &m_vPrefixPos[1]);
        GetCharPos(Positions(), &m_vSuffixPos[0], &m_vSuffixPos[1]);
    }
    m_bLoaded = 1;
}

// Gives the place of a character slot. Slots outside the answer are valid too: -1 is the place
// before the first character and Positions() the one after the last, which the annotations and the
// partner's characters use.
void CAnswerPanelTypingD::GetCharPos(int32_t slot, float* x, float* y) const
{
    *y = float(m_iRowY);
    if (m_iKana) {
        *x = 260.0f - m_fScroll + 56.0f * float(slot);
        return;
    }
    float px =
        540.0f + 28.0f * float(m_iPartnerOffset - Positions()) + 56.0f * float(slot) - 7.0f * float(m_iAnnotationDiff);
    // Moves the characters aside to leave room for the unit, left when the partner's part follows
    // or there is none, right when it comes first. The distance grows by 7 pixels per byte of unit
    // text.
    if (m_iUnitLength > 0) {
        const float away = 7.0f * float(m_iUnitLength) + 8.0f;
        px += m_iPartnerOffset <= 0 ? -away : away;
    }
    *x = px;
}

// ---- [input]

void CAnswerPanelTypingD::ResetSelect()
{
    for (int32_t p = 0; p < Positions(); p++) {
        m_aiTypedKey[p] = -1;
    }
    m_iTyped = 0;
    m_Partner.Release();
    CAnswerPanel::ResetSelect();
}

void CAnswerPanelTypingD::Decide()
{
    CAnswerPanel::Decide();
    // Cleared after every decision, fired state included. From here TYPCMD_SWITCH_FIRED answers
    // -1, and the switch has to be armed again for another answer.
    m_iSwitchArmed = 0;
    m_iSwitchFired = 0;
}

// Moves past the character just typed and past all fixed positions that follow it. With position 1
// fixed, typing position 0 takes m_iTyped from 0 through 1 to 2. Running off the end decides the
// answer, even when the last positions are fixed ones.
void CAnswerPanelTypingD::AdvanceCorrect()
{
    do {
        m_iTyped++;
        // Keeps the furthest position reached, never a smaller one, so the CPU can profit from
        // what was typed correctly before.
        m_iCpuProgress = m_iCpuProgress > m_iTyped ? m_iCpuProgress : m_iTyped;
        if (m_iTyped >= Positions()) {
            Decide();
            return;
        }
        m_fScrollTarget = float(m_iTyped) * kScrollStep;
        // Fires at most once per arming. The last character does not get here because the return
        // above comes first.
        if (m_iSwitchArmed && !m_iSwitchFired) {
            ScreenFade_StartSwitch(0, 1);
            m_iSwitchFired = 1;
        }
    } while (IsFixed(m_iTyped));
}

// Handles one key press for the position at m_iTyped, from a touch or from the automatic input. A
// wrong key ends the answer at once; a right key moves on, so a locally typed answer can hold a
// wrong key only at its end.
void CAnswerPanelTypingD::PickKey(int32_t key)
{
    const int32_t p = m_iTyped;
    if (key < 0 || key >= TYPING_KEYS || p >= Positions()) {
        return;
    }
    if (CSprite* s = m_MainGroup.GetSprite(SP_KEY + key)) {
        s->SetClip(3);
        s->SetFrame(0.0f);
    }
    PlayTouch();
    m_iKeyPicked = 1;
    m_aiTypedKey[p] = key;
    if (CSprite* flash = m_MainGroup.GetSprite(SP_FLASH)) {
        float x, y;
        // The position was saved in p before typing advances, so the flash lands on the character
        // just typed and not on the next one.
        GetCharPos(p, &x, &y);
        QuizFx_Place(flash, x, y);
        flash->SetFrame(0.0f);
        flash->SetLoop(0);
        flash->SetVisible(1);
    }
    if (key != m_Keys.correct[p]) {
        m_aiTried[key][p] = 1;
        // The wrong character counts as typed, which is what makes GetSelect include it in the
        // mask and Draw show it. The position goes into m_aiTried so that CpuSelect avoids the
        // same key.
        m_iTyped = p + 1;
        Decide();
        return;
    }
    AdvanceCorrect();
    // Sent for right keys only, since the wrong path has already returned. It follows
    // AdvanceCorrect, so after the last character the panel is already decided when the event goes
    // out.
    QuizMgr_Event(kEventTyped, kEventTypedValue, 0, 0);
}

// While input is active the answer is open. After that every position that is not fixed must hold
// its right key; an untyped one holds -1 and never matches, so an unfinished answer counts as
// wrong.
int32_t CAnswerPanelTypingD::Judge()
{
    if (m_bInputActive) {
        return JUDGE_OPEN;
    }
    for (int32_t p = 0; p < Positions(); p++) {
        if (!IsFixed(p) && m_aiTypedKey[p] != m_Keys.correct[p]) {
            return JUDGE_WRONG;
        }
    }
    return JUDGE_CORRECT;
}

// Packs the typed keys in the form KeyOf reads and SetRemoteSelect accepts. A position without a
// key, such as a skipped fixed one, leaves its three bits at 0.
int32_t CAnswerPanelTypingD::GetSelect()
{
    int32_t mask = 0;
    for (int32_t p = 0; p < Positions() && p < m_iTyped; p++) {
        if (m_aiTypedKey[p] >= 0) {
            mask |= (m_aiTypedKey[p] + 1) << (3 * p);
        }
    }
    return mask;
}

// Turns a mask into text without touching the typed state. Characters are two bytes each: fixed
// positions come from the answer itself, the others from the key named in the mask, and the text
// stops at the first open position without a key.
int32_t CAnswerPanelTypingD::GetChoiceText(int32_t mask, char* buffer)
{
    std::string text;
    for (int32_t p = 0; p < Positions() && m_pAnswer != nullptr; p++) {
        const int32_t v = KeyOf(mask, p);
        if (!IsFixed(p) && v == 0) {
            break;
        }
        if (IsFixed(p) || v < 1 || v > 4) {
            text.append(m_pAnswer + 2 * p, 2);
        } else {
            text += TypingDict_At(m_Keys.row[v - 1][p], m_Keys.column[v - 1][p]).c;
        }
    }
    if (buffer != nullptr) {
        // The buffer must hold ANSWERPANEL_TEXT_MAX bytes even for a short text, because strncpy
        // fills the rest with zeros. It writes no terminator when the text is cut, hence the next
        // line.
        strncpy(buffer, text.c_str(), ANSWERPANEL_TEXT_MAX - 1);
        buffer[ANSWERPANEL_TEXT_MAX - 1] = 0;
    }
    return 1;
}

// Flashes the positions from and to included, one after another. When to is below from, as when no
// character was added, nothing happens, and callers rely on that.
void CAnswerPanelTypingD::PopChars(int32_t from, int32_t to)
{
    for (int32_t p = from; p <= to; p++) {
        if (!m_iKana && IsFixed(p)) {
            continue;
        }
        // Takes the flashes in turn, so successive calls do not restart the ones just started
        // until all twelve have been used.
        CSprite* flash = m_MainGroup.GetSprite(SP_FLASH + m_iNextFlash % kFlashes);
        m_iNextFlash++;
        if (flash == nullptr) {
            continue;
        }
        float x, y;
        GetCharPos(p, &x, &y);
        QuizFx_Place(flash, x, y);
        flash->SetVisible(1);
        flash->SetFrame(0.0f);
        flash->SetLoop(0);
        // The delay follows the distance from the first position, so a skipped fixed position
        // leaves a gap: positions 2, 3 and 4 start at 0, 0.5 and 1.0.
        flash->SetDelay(kFlashDelay * float(p - from));
    }
}

// ---- [remote and CPU]

void CAnswerPanelTypingD::SetRemoteSelect(int32_t mask)
{
    const int32_t n = Positions();
    // Another cabinet's mask is data: a key above 3 anywhere makes it change nothing.
    for (int32_t p = 0; p < n; p++) {
        if (KeyOf(mask, p) > TYPING_KEYS) {
            return;
        }
    }
    // The old count tells PopChars which characters are new. The count then starts at the full
    // length and drops to the first open position without a key, so trailing fixed positions count
    // as typed.
    const int32_t old = m_iTyped;
    m_iTyped = n;
    bool newly = false;
    for (int32_t p = 0; p < n; p++) {
        const int32_t v = KeyOf(mask, p);
        if (v == 0) {
            if (!IsFixed(p)) {
                m_iTyped = m_iTyped < p ? m_iTyped : p;
            }
            // A 0 in the mask does not clear a key that was stored earlier; ResetSelect does that.
            continue;
        }
        const int32_t key = v - 1;
        // A wrong first key does not fire the switch unless the answer has a single position. Any
        // later key does, since p is then not 0.
        if (m_iSwitchArmed && !m_iSwitchFired && (p != 0 || key == m_Keys.correct[p] || n < 2)) {
            ScreenFade_StartSwitch(1, 1);
            m_iSwitchFired = 1;
        }
        // Masks carry the whole answer each time, so the event is sent only for positions that
        // were still empty. Receiving the same mask again sends no event and plays no sound.
        if (m_aiTypedKey[p] == -1) {
            QuizMgr_Event(kEventTyped, kEventTypedValue, 0, 0);
            newly = true;
        }
        m_aiTypedKey[p] = key;
    }
    // Centres the typed characters alone, so it uses one character less than AdvanceCorrect, which
    // leaves room for the one to be typed next.
    m_fScrollTarget = float(m_iTyped - 1) * kScrollStep;
    if (QuizMgr_CheckGameKind()) {
        m_fScroll = m_fScrollTarget;
    }
    if (newly) {
        PlayTouch();
    }
    PopChars(old, m_iTyped - 1);
}

void CAnswerPanelTypingD::Select(int32_t mask)
{
    SetRemoteSelect(mask);
    Decide();
}

void CAnswerPanelTypingD::CpuSelect()
{
    // One seed per question, drawn from the running generator before it is replaced below.
    if (m_iSelect2 < 0) {
        m_iSelect2 = int32_t(jbRandomInt(100000000));
    }
    // Every call of a question repeats the same draws.
    const uint64_t savedInt = jbSetRandomSeed(uint64_t(m_iSelect2));
    const uint64_t savedFloat = jbSetRandomFloatSeed(uint64_t(m_iSelect2));
    int32_t rate = CpuParam_GetAnswerRate();
    if (rate < 0) {
        const int32_t kind = GameMgr_GetQuizKind();
        // A negative rate means none was given. The default is 50, or 70 for kinds 3, 5 and 7,
        // with 15 more in a rematch; kind 3 in a rematch with progress 2 gives 85 + 6 = 91
        // percent.
        rate = (kind == 3 || kind == 5 || kind == 7 ? 70 : 50) + (Game_GetGameType() == kGameRematch ? 15 : 0);
    }
    const bool knows = WzMisc::RandomPercent(rate + 3 * m_iCpuProgress) != 0;
    const int32_t old = m_iTyped;
    const int32_t n = Positions();
    bool wrong = false;
    for (int32_t p = 0; p < n; p++) {
        m_iTyped = p + 1;
        if (IsFixed(p)) {
            continue;
        }
        // A CPU that does not know the answer still types correctly up to the furthest position
        // reached so far, that position included.
        if (knows || p <= m_iCpuProgress) {
            m_aiTypedKey[p] = m_Keys.correct[p];
            continue;
        }
        int32_t key = 0;
        for (int32_t draw = 0; draw < kCpuDraws; draw++) {
            key = int32_t(jbRandomInt(TYPING_KEYS));
            // Skips keys already found wrong at this position. If all the draws hit tried keys,
            // the last one is used.
            if (!m_aiTried[key][p]) {
                break;
            }
        }
        m_aiTypedKey[p] = key;
        if (key == m_Keys.correct[p]) {
            m_iCpuProgress = m_iCpuProgress > p ? m_iCpuProgress : p;
            continue;
        }
        m_aiTried[key][p] = 1;
        wrong = true;
        // Typing ends at the first wrong key, as it does for a player in PickKey; m_iTyped already
        // includes that character.
        break;
    }
    const int32_t s = m_iSelect;
    // A negative limit shows the whole answer at once, with the scroll jumping to its end instead
    // of gliding there.
    if (s < 0) {
        m_fScroll = m_fScrollTarget = float(m_iTyped - 1) * kScrollStep;
        PopChars(old, m_iTyped - 1);
        PlayTouch();
        m_iCursorStep = 0;
    } else if (s < m_iTyped && !wrong) {
        // The mode lets the CPU type s characters so far.
        m_iCount = 0;
        m_iTyped = s;
        // The loop above stored keys for the whole answer, so those past the limit are taken back
        // before anything is shown.
        for (int32_t p = s; p < n; p++) {
            m_aiTypedKey[p] = -1;
        }
        if (s > 0) {
            m_fScrollTarget = float(m_iTyped - 1) * kScrollStep;
            PopChars(old, m_iTyped - 1);
            // One event per character added since the last call, like the single events of typed
            // keys.
            for (int32_t p = old; p < s; p++) {
                QuizMgr_Event(kEventTyped, kEventTypedValue, 0, 0);
            }
            PlayTouch();
        }
    } else {
        // The answer is complete: m_iCount tells this apart from the partial case, which sets it
        // to 0.
        m_iCount = 1;
        m_fScrollTarget = float(m_iTyped - 1) * kScrollStep;
        PopChars(old, m_iTyped - 1);
        PlayTouch();
        QuizFx_PlaySe("se/20_Kettei.adx", 22);
        m_iCursorStep = 0;
    }
    jbSetRandomSeed(savedInt);
    jbSetRandomFloatSeed(savedFloat);
}

// Builds a mask for a right or wrong answer from the seed alone, in the form Select takes. The
// typed keys and the cursor are left as they are, and the generator state is restored before
// returning.
int32_t CAnswerPanelTypingD::CpuPick(int32_t seed, int32_t correct)
{
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    const int32_t n = Positions();
    int32_t mask = 0;
    for (int32_t p = 0; p < n; p++) {
        if (IsFixed(p)) {
            continue;
        }
        if (correct) {
            mask |= (m_Keys.correct[p] + 1) << (3 * p);
            continue;
        }
        int32_t key = 0;
        for (int32_t draw = 0; draw < kCpuDraws; draw++) {
            key = int32_t(jbRandomInt(TYPING_KEYS));
        }
        // At the last position a right key is moved to the next one, wrapping round: key 3 becomes
        // (3 + 1) % 4 = 0. Otherwise a run of lucky draws would spell the right answer.
        if (p == n - 1 && key == m_Keys.correct[p]) {
            key = (key + 1) % TYPING_KEYS;
        }
        mask |= (key + 1) << (3 * p);
        if (key != m_Keys.correct[p]) {
            break;
        }
    }
    jbSetRandomSeed(saved);
    return mask;
}

// ---- [auto input]

void CAnswerPanelTypingD::StartAutoInput(int32_t alwaysCorrect, int32_t, int32_t, int32_t)
{
    m_iAutoRunning = 1;
    m_iAutoCorrect = alwaysCorrect;
    m_fAutoTimer = 0.0f;
    m_iAutoStep = 0;
    m_iAutoPos = 0;
}

// Steps through a scripted press: 0 waits at the start, 1 chooses a key and points the balloon at
// it, 2 presses once the balloon is done, 3 reopens the cursor, and 4 pauses before the next
// character. Each step change restarts the timer.
void CAnswerPanelTypingD::UpdateAutoInput()
{
    m_fAutoTimer += FrameTimer_GetFrameDelta();
    auto next = [this](int32_t step) {
        m_iAutoStep = step;
        m_fAutoTimer = 0.0f;
    };
    switch (m_iAutoStep) {
    case 0:
        if (m_fAutoTimer > 45.0f) {
            next(1);
        }
        break;
    case 1:
        if (m_fAutoTimer > 3.0f) {
            const int32_t p = m_iAutoPos < TYPING_POSITIONS ? m_iAutoPos : TYPING_POSITIONS - 1;
            const int32_t right = m_Keys.correct[p];
            m_iAutoKey = right;
            // A wrong demonstration types correctly up to the last position and errs there,
            // because a wrong key any earlier would end the answer at once.
            if (!m_iAutoCorrect && m_iAutoPos >= Positions() - 1) {
                while (m_iAutoKey == right) {
                    m_iAutoKey = int32_t(jbRandomInt(TYPING_KEYS));
                }
            }
            const SpriteElementValues* v = m_MainGroup.GetSprite(SP_KEY + m_iAutoKey) != nullptr
                                               ? m_MainGroup.GetSprite(SP_KEY + m_iAutoKey)->GetElementValues(3)
                                               : nullptr;
            Tutorial_ShowBalloon(0, 2, v != nullptr ? v->x : 0.0f, v != nullptr ? v->y : 0.0f);
            next(2);
        }
        break;
    case 2:
        if (Tutorial_IsBalloonDone(0)) {
            ShowCursor(0);
            PickKey(m_iAutoKey);
            // The next press is at the position typed next: fixed positions are passed over.
            m_iAutoPos = m_iTyped;
            // PickKey may have decided the answer. Clearing the flag stops Update from calling
            // this again, so the step set below is not run.
            if (m_iAutoPos >= Positions() || m_bDecided) {
                m_iAutoRunning = 0;
            }
            next(3);
        }
        break;
    case 3:
        if (m_fAutoTimer > 5.0f) {
            ShowCursor(1);
            m_iKeyPos = m_iTyped;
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

void CAnswerPanelTypingD::StopAutoInput()
{
    if (!m_iAutoRunning) {
        return;
    }
    for (int32_t p = 0; p < Positions(); p++) {
        Decide();
    }
    m_iAutoRunning = 0;
}

// ---- [commands]

void CAnswerPanelTypingD::SetCover(int32_t on)
{
    if (m_bLayoutMode) {
        return;
    }
    CSprite* cover = m_iDoubles ? m_SecondGroup.GetSprite(kDoublesCover) : m_MainGroup.GetSprite(SP_COVER);
    // The wanted state is recorded even when the cover sprite does not exist.
    m_iCoverShown = on;
    if (cover == nullptr) {
        return;
    }
    if (on) {
        QuizFx_ShowHold(cover, 0);
    } else if (cover->IsVisible()) {
        QuizFx_Close(cover);
    }
}

// Opens or closes the board and the answer frame: one long frame in the scrolling layout,
// otherwise a box per position. Layout mode leaves out the board but not the frames, and
// m_iKeysShown decides whether Draw prints any text.
void CAnswerPanelTypingD::ShowKeys(int32_t on)
{
    if (!m_bLayoutMode) {
        if (CSprite* board = m_MainGroup.GetSprite(SP_BOARD)) {
            if (on) {
                QuizFx_ShowHold(board, 0);
                board->SetNextClipLoop(1);
            } else {
                QuizFx_Close(board);
            }
        }
    }
    if (m_iKana) {
        if (CSprite* frame = m_MainGroup.GetSprite(SP_LONG_FRAME)) {
            QuizFx_Place(frame, 512.0f, float(m_iRowY));
            on ? QuizFx_ShowHold(frame, 0) : QuizFx_Close(frame);
        }
    } else {
        for (int32_t p = 0; p < Positions(); p++) {
            CSprite* box = m_MainGroup.GetSprite(SP_BOX + p);
            if (box == nullptr) {
                continue;
            }
            float x, y;
            GetCharPos(p, &x, &y);
            QuizFx_Place(box, x, y);
            // Fixed positions get no box even when opening, since their character is shown from
            // the start.
            on && !IsFixed(p) ? QuizFx_ShowHold(box, 0) : QuizFx_Close(box);
        }
    }
    m_iKeysShown = on;
}

void CAnswerPanelTypingD::ShowCursor(int32_t on)
{
    CSprite* number = m_MainGroup.GetSprite(SP_NUMBER);
    CSprite* cursor = m_MainGroup.GetSprite(m_iKana ? SP_CURSOR_KANA : SP_CURSOR);
    if (on) {
        if (number != nullptr) {
            number->SetVisible(1);
            // The clip follows the position being typed, starting with clip 3 for the first
            // character.
            number->SetClip(m_iTyped + 3);
            number->SetFrame(0.0f);
            number->SetNextClip(2);
        }
        if (cursor != nullptr) {
            float x, y;
            GetCharPos(m_iTyped, &x, &y);
            QuizFx_Place(cursor, x, y);
            QuizFx_ShowHold(cursor, 0);
        }
        for (int32_t k = 0; k < TYPING_KEYS; k++) {
            if (CSprite* key = m_MainGroup.GetSprite(SP_KEY + k)) {
                key->SetClip(5);
                key->SetFrame(0.0f);
                key->SetNextClip(2);
            }
        }
        return;
    }
    QuizFx_Close(number);
    QuizFx_Close(cursor);
    for (int32_t k = 0; k < TYPING_KEYS; k++) {
        if (CSprite* key = m_MainGroup.GetSprite(SP_KEY + k)) {
            key->SetClip(6);
            key->SetFrame(0.0f);
        }
    }
    QuizFx_PlaySe("se/typing.adx", 514);
}

void CAnswerPanelTypingD::SetPartnerText(const char* text)
{
    m_Partner = text != nullptr && text[0] != 0 ? text : nullptr;
    // The sign of the offset says on which side the partner's part is; its size is the number of
    // characters in it.
    const int32_t partner = m_iPartnerOffset < 0 ? -m_iPartnerOffset : m_iPartnerOffset;
    for (int32_t i = 0; i < partner && 2 * i + 2 <= m_Partner.GetLength(); i++) {
        // The partner's boxes are taken from the end of the box block, while the player's own
        // start at SP_BOX. An offset of -2 with a 4-byte text marks boxes 31 and 30.
        if (CSprite* box = m_MainGroup.GetSprite(31 - i)) {
            WzMisc::DrawSpriteCell(box, 3, 0);
        }
    }
}

int32_t CAnswerPanelTypingD::Command(int32_t code, int32_t a, int32_t b)
{
    CAnswerPanel::Command(code, a, b);
    switch (code) {
    case ANSCMD_OPEN: ShowKeys(1); break;
    case ANSCMD_CLOSE:
        ShowKeys(0);
        SetCover(0);
        Command(ANSCMD_CHOICES_OFF, 0, 0);
        break;
    case ANSCMD_INPUT_ON:
        // Only the state is set here. Update opens the cursor on its next call because it finds
        // the timer at 0.
        m_iCursorStep = 1;
        m_fCursorTimer = 0.0f;
        m_fScroll = m_fScrollTarget = 0.0f;
        break;
    case ANSCMD_INPUT_OFF:
        // An idle cursor is left alone, so closing does not run, or sound, for a cursor that was
        // not open.
        if (m_iCursorStep != 0) {
            m_iCursorStep = 3;
            m_fCursorTimer = 0.0f;
        }
        break;
    case TYPCMD_COVER_OFF: SetCover(0); break;
    case TYPCMD_COVER_ON: {
        SetCover(1);
        const int32_t kind = QuizMgr_GetQuizKind();
        CSprite* cover = m_iDoubles ? m_SecondGroup.GetSprite(kDoublesCover) : m_MainGroup.GetSprite(SP_COVER);
        if (cover != nullptr && !m_bLayoutMode && !(kind >= 35 && kind <= 37)) {
            // Kinds 35 to 37 keep the cell they have. Kinds 38 to 40 choose it by a, cell 1 when a
            // is 0, and all others show cell 0.
            WzMisc::DrawSpriteCell(cover, 3, kind >= 38 && kind <= 40 ? (a == 0 ? 1 : 0) : 0);
        }
        break;
    }
    case ANSCMD_REARM: ResetSelect(); break;
    case ANSCMD_INPUT_COMPLETE: return m_iTyped >= Positions() ? 1 : 0;
    case TYPCMD_DOUBLES_PLACE:
        BuildCandidates(uint64_t(int64_t(a)));
        // Has to be set before the GetCharPos calls below, which centre both parts together. With
        // two own characters, b = 2 and no annotation or unit, slots 0 and 1 are at 540 and 596,
        // the prefix at slot -3 is at 372 and the suffix at slot 2 at 652, even around 512.
        m_iPartnerOffset = b;
        // The prefix before the whole answer (both parts), the suffix after it, the unit between them.
        GetCharPos(-1 - (b > 0 ? b : 0), &m_vPrefixPos[0], &m_vPrefixPos[1]);
        GetCharPos(Positions() + (b < 0 ? -b : 0), &m_vSuffixPos[0], &m_vSuffixPos[1]);
        GetCharPos(b > 0 ? 0 : Positions() - 1, &m_vUnitPos[0], &m_vUnitPos[1]);
        // Half a slot towards the partner's part, which is the boundary between the two.
        m_vUnitPos[0] += b > 0 ? -28.0f : 28.0f;
        break;
    case TYPCMD_DOUBLES_MARKS:
        for (int32_t part = 0; part < 2; part++) {
            const int32_t result = part == 0 ? a : b;
            // Sprites 0 and 1 are the marks for a positive result, 2 and 3 for any other. With a =
            // 1 and b = 0 the parts show sprites 0 and 3.
            if (CSprite* mark = m_ThirdGroup.GetSprite(part + (result > 0 ? 0 : 2))) {
                float x, y;
                GetCharPos(part == 0 ? Positions() / 2 : -1, &x, &y);
                QuizFx_Place(mark, x, y, 0.25f);
                QuizFx_Show(mark, 0);
            }
        }
        break;
    case TYPCMD_ARM_SWITCH:
        m_iSwitchArmed = 1;
        m_iSwitchFired = 0;
        break;
    case TYPCMD_DISARM_SWITCH:
        m_iSwitchArmed = 0;
        m_iSwitchFired = 0;
        break;
    // Answers 0 once the switch has fired. Decide clears the flag, so the question has to be asked
    // before the answer is decided.
    case TYPCMD_SWITCH_FIRED: return m_iSwitchFired ? 0 : -1;
    case TYPCMD_COVER_FRAME:
        if (CSprite* cover = m_MainGroup.GetSprite(SP_COVER)) {
            WzMisc::DrawSpriteCell(cover, 3, a);
        }
        break;
    default: break;
    }
    return -1;
}

// ---- [update and draw]

void CAnswerPanelTypingD::Update()
{
    CAnswerPanel::Update();
    const float d = FrameTimer_GetFrameDelta();
    for (CSpriteGroup* g : {&m_MainGroup, &m_SecondGroup, &m_ThirdGroup}) {
        g->UpdateScaled(1.0f);
        g->Evaluate();
    }
    const float step = (m_fScrollTarget - m_fScroll) * d;
    // The scroll covers an eighth of the remaining distance per frame: 14 pixels away at a delta
    // of 1, it moves 1.75. That never quite arrives, so a small remainder is snapped to the
    // target.
    if (std::fabs(step) < 0.1f) {
        m_fScroll = m_fScrollTarget;
    } else {
        m_fScroll += step * 0.125f;
    }
    if (m_iAutoRunning) {
        UpdateAutoInput();
    }
    // A timer of exactly 0 marks a step just entered, which runs its opening or closing once. The
    // test must come before the delta is added.
    if (m_fCursorTimer == 0.0f) {
        if (m_iCursorStep == 1) {
            ShowCursor(1);
            // Fixed when the cursor opens, not when a key is typed. While the keys close after a
            // press, they keep showing the characters they had, although m_iTyped has moved on.
            m_iKeyPos = m_iTyped;
        } else if (m_iCursorStep == 3) {
            ShowCursor(0);
        }
    }
    m_fCursorTimer += d;
    m_iKeyPicked = 0;
    auto step_to = [this](int32_t s) {
        m_iCursorStep = s;
        m_fCursorTimer = 0.0f;
    };
    switch (m_iCursorStep) {
    case 1:
        if (m_fCursorTimer >= kCursorFrames) {
            step_to(2);
        }
        break;
    case 2: {
        if (!m_bInputActive) {
            step_to(3);
            break;
        }
        int32_t key = -1;
        // Touches are read in this step alone, so presses during the opening and closing frames
        // are dropped. The range check protects the arrays that the key number indexes.
        if (!Tutorial_IsRunning() && TouchArea_HitTest(&m_TouchArea) && TouchArea_GetHitId(&m_TouchArea, "KEY", &key) &&
            key >= 0 && key < TYPING_KEYS) {
            PickKey(key);
            step_to(3);
        }
        break;
    }
    case 3:
        if (m_fCursorTimer >= kCursorFrames) {
            // With input still active the cursor opens again for the next character; after a
            // decision or an input-off it goes idle.
            step_to(m_bInputActive ? 1 : 0);
        }
        break;
    default: break;
    }
}

void CAnswerPanelTypingD::DrawKeyChar(int32_t key, float x, float y)
{
    // The position can be one past the last after the final character, so it is held inside the
    // key table.
    const int32_t p = m_iKeyPos < TYPING_POSITIONS ? m_iKeyPos : TYPING_POSITIONS - 1;
    const TypingChar c = TypingDict_At(m_Keys.row[key][p], m_Keys.column[key][p]);
    FontPrint_SetPriority(4954 - 4 * key);
    FontPrint_Printf(int32_t(x), int32_t(y), "%s", c.c);
}

void CAnswerPanelTypingD::Draw()
{
    CAnswerPanel::Draw();
    m_MainGroup.Draw();
    m_SecondGroup.Draw();
    m_ThirdGroup.Draw();
    if (!m_iKeysShown) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    if (m_iCursorStep >= 1 && m_iCursorStep <= 3 && m_iKeyPos < Positions() && !IsFixed(m_iKeyPos)) {
        FontPrint_SetSize(48, 48);
        for (int32_t k = 0; k < TYPING_KEYS; k++) {
            const SpriteElementValues* v = m_MainGroup.GetSprite(SP_KEY + k) != nullptr
                                               ? m_MainGroup.GetSprite(SP_KEY + k)->GetElementValues(8)
                                               : nullptr;
            DrawKeyChar(k, v != nullptr ? v->x : 0.0f, v != nullptr ? v->y : 0.0f);
        }
    }
    // Reads m_pAnswer without a test, so it may be called only after the null check below. A
    // position without a key yields the answer's own character, so callers must skip those that
    // are still open.
    auto charAt = [this](int32_t p) {
        if (IsFixed(p) || m_aiTypedKey[p] < 0) {
            return TypingChar{{m_pAnswer[2 * p], m_pAnswer[2 * p + 1], 0}};
        }
        return TypingDict_At(m_Keys.row[m_aiTypedKey[p]][p], m_Keys.column[m_aiTypedKey[p]][p]);
    };
    if (m_pAnswer == nullptr) {
        return;
    }
    if (m_iKana) {
        FontPrint_SetPriority(4952);
        for (int32_t p = 0; p < m_iTyped && p < Positions(); p++) {
            // Three characters with the scroll at its remote target of 2 * 14 = 28 are printed at
            // 484, 512 and 540, centred on 512.
            FontPrint_Printf(int32_t(512.0f - m_fScroll + 28.0f * float(p)), m_iRowY, "%s", charAt(p).c);
        }
        if (m_iAnnotation) {
            FontPrint_SetMaxColumns(7);
            FontPrint_SetHAlign(2);
            FontPrint_Printf(340, m_iRowY, "%s", m_Question.GetText2() != nullptr ? m_Question.GetText2() : "");
            FontPrint_SetHAlign(0);
            FontPrint_Printf(684, m_iRowY, "%s", m_Question.GetText3() != nullptr ? m_Question.GetText3() : "");
        }
        return;
    }
    FontPrint_SetSize(36, 36);
    FontPrint_SetPriority(4952);
    for (int32_t p = 0; p < Positions(); p++) {
        float x, y;
        GetCharPos(p, &x, &y);
        if (IsFixed(p)) {
            FontPrint_Printf(int32_t(x), int32_t(y), "%s", charAt(p).c);
        } else if (p < m_iTyped && m_aiTypedKey[p] >= 0) {
            FontPrint_Printf(int32_t(x), int32_t(y) + 2, "%s", charAt(p).c);
        }
    }
    if (m_iDoubles && !m_Partner.IsEmpty()) {
        FontPrint_SetPriority(4956);
        FontPrint_SetAlpha(0.5f);
        const char* t = m_Partner.GetText();
        for (int32_t i = 0; 2 * i + 1 < m_Partner.GetLength(); i++) {
            float x, y;
            GetCharPos(m_iPartnerOffset > 0 ? -1 - i : Positions() + i, &x, &y);
            const char c[3] = {t[2 * i], t[2 * i + 1], 0};
            FontPrint_Printf(int32_t(x), int32_t(y), "%s", c);
        }
        // The alpha set for the partner's characters is put back so that the annotations below are
        // printed opaque.
        FontPrint_SetAlpha(1.0f);
    }
    if (m_iAnnotation) {
        FontPrint_SetHAlign(2);
        // The slot before the answer is 56 pixels from its first character; the 16 pixels bring
        // the text 40 pixels from it. The suffix moves in by the same amount on the other side.
        FontPrint_Printf(int32_t(m_vPrefixPos[0] + 16.0f), int32_t(m_vPrefixPos[1]), "%s",
                         m_Question.GetText2() != nullptr ? m_Question.GetText2() : "");
        FontPrint_SetHAlign(0);
        FontPrint_Printf(int32_t(m_vSuffixPos[0] - 16.0f), int32_t(m_vSuffixPos[1]), "%s",
                         m_Question.GetText3() != nullptr ? m_Question.GetText3() : "");
        if (!m_Unit.IsEmpty()) {
            FontPrint_SetHAlign(1);
            FontPrint_Printf(int32_t(m_vUnitPos[0]), int32_t(m_vUnitPos[1]), "%s", m_Unit.GetText());
        }
    }
}
