// easytyping.cpp -- the easy answer list and the easy typing panel: slot set-up from the list,
// the slot touches, judging, remote and CPU selections, the tutorial's automatic input, drawing
#include "quiz/panels/easytyping.h"

#include <cmath>
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "devices/touchpanel.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/panels/typingdict.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

constexpr const char* kListPath = "../../data/quizext/easytyping_anslist.txt";
constexpr int32_t kRowBoard = 46;
constexpr int32_t kRowSlot = 47;
constexpr float kHalf = 26.0f;
// Touch boxes are 52 wide and 56 apart, which leaves 4 between neighbours, both down the keys of a
// slot and across the slots.
constexpr float kStep = 56.0f;
// The glow's period for a key without a clip of its own.
constexpr float kPulseFrames = 60.0f;
constexpr int32_t kSampleSeed = 12345;
constexpr int32_t kGroupAnswer = 1 << 16;
// A wrong key takes a row of its group drawn this often before the answer's own row stands in.
constexpr int32_t kRedraws = 64;
constexpr int32_t kGameRematch = 2;
// Key and box states.
enum : int32_t { KS_HIDDEN = 1, KS_SHOWN = 2, KS_OPEN = 3, KS_RESET = 4, KS_CHOSEN = 7, KS_CLOSED = 9 };

EasyAnswerList g_list;
float g_keyClock;

// Index EASY_KEYS means the slot's box, which is sprite 0; key k is sprite k + 1. The state is
// recorded even without a sprite, since Draw reads it for the chosen character. KS_RESET has no
// case and only makes the sprite visible.
void SetState(CEasyTypingSlot& s, int32_t key, int32_t state)
{
    s.keyState[key] = state;
    CSprite* sp = s.group.GetSprite(key == EASY_KEYS ? 0 : key + 1);
    if (sp == nullptr) {
        return;
    }
    sp->SetVisible(state != KS_HIDDEN);
    switch (state) {
    case KS_SHOWN:
        // The box comes in on clip 0 and stays on clip 3.
        QuizFx_ShowHold(sp, 0);
        sp->SetNextClip(3);
        break;
    case KS_OPEN: sp->SetClip(3); break;
    case KS_CHOSEN: sp->SetClip(5); break;
    case KS_CLOSED: QuizFx_Close(sp); break;
    default: break;
    }
}

} // namespace

// ---- the list

int32_t EasyAnsList_Read(FILE* f, EasyAnswerList* out)
{
    // Cleared first, so a null file leaves an empty list with loaded at 0, and short rows keep
    // zeros in their unused columns.
    memset(out, 0, sizeof *out);
    if (f == nullptr) {
        return 0;
    }
    char token[1 + 2 * EASYLIST_COLUMNS];
    int32_t len;
    while (out->rows < EASYLIST_ROWS && (len = TypingDict_NextToken(f, token, int32_t(sizeof token))) >= 0) {
        const int32_t r = out->rows++;
        out->group[r] = uint8_t(token[0]) - '0';
        // After the group digit come two bytes per character: a token of 7 bytes gives 3
        // characters, one of 11 gives 5. SetupSlots tells the two kinds of row apart by whether
        // the fourth column is zero.
        const int32_t chars = (len - 1) / 2;
        for (int32_t i = 0; i < chars && i < EASYLIST_COLUMNS; i++) {
            memcpy(out->chars[r][i], token + 1 + 2 * i, 2);
        }
    }
    out->loaded = 1;
    return 1;
}

void EasyAnsList_Load()
{
    if (!g_list.loaded) {
        EasyAnsList_LoadFile(kListPath);
    }
}

// A file that cannot be opened leaves the list as it was. Slots hold row numbers, not characters,
// so replacing the list under a panel already set up changes its keys.
int32_t EasyAnsList_LoadFile(const char* path)
{
    FILE* f = fopen(path, "r");
    if (f == nullptr) {
        return 0;
    }
    EasyAnsList_Read(f, &g_list);
    fclose(f);
    return 1;
}

const EasyAnswerList* EasyAnsList_Get() { return &g_list; }

void EasyAnsList_Reset() { memset(&g_list, 0, sizeof g_list); }

float EasyTyping_GetKeyClock() { return g_keyClock; }

// ---- the panel

CAnswerPanelEasyTyping::CAnswerPanelEasyTyping(PnTask* parent) : CAnswerPanel(parent)
{
    m_MainGroup.Create(kRowBoard);
    m_Cover.Setup(DataBankMgr_GetPxc("question_yontaku/PXC/Wz_Quiz_4taku"),
                  DataBankMgr_GetPxa("question_yontaku/PXA/Quiz_4taku_Win_Cover"),
                  DataBankMgr_GetTex("question_yontaku/TEX/Wz_Quiz_4taku"), 0, 1.0f, 4940);
    m_Cover.SetVisible(0);
    for (CEasyTypingSlot& s : m_Slots) {
        s.group.Create(kRowSlot);
        for (int32_t k = 0; k <= EASY_KEYS; k++) {
            SetState(s, k, KS_HIDDEN);
        }
    }
    g_keyClock = 0.0f;
    EasyAnsList_Load();
    BookLog_Printf("%s", "<A>");
}

CAnswerPanelEasyTyping::~CAnswerPanelEasyTyping() = default;

void CAnswerPanelEasyTyping::LoadQuestion(int32_t id, uint64_t seed)
{
    QuizMgr_LoadQuestion(id, &m_Question, 1);
    SetupSlots(seed);
    m_bLoaded = 1;
}

void CAnswerPanelEasyTyping::LoadSampleQuestion()
{
    SetupSlots(kSampleSeed);
    m_bLoaded = 1;
}

void CAnswerPanelEasyTyping::SetupSlots(uint64_t seed)
{
    const char* answer = m_Question.GetChoiceInGroup(kGroupAnswer, 0)->GetText();
    if (!m_Question.HasGroup(kGroupAnswer)) {
        answer = "";
    }
    const int32_t bytes = int32_t(strlen(answer));
    // Characters are two bytes, so an answer of 8 bytes takes 4 slots; anything beyond EASY_SLOTS
    // characters is cut off.
    m_iSlots = bytes / 2 < EASY_SLOTS ? bytes / 2 : EASY_SLOTS;
    m_iTextDiff = int32_t(strlen(m_Question.GetText3())) - int32_t(strlen(m_Question.GetText2()));
    const int32_t n = m_iSlots, d = m_iTextDiff;
    const EasyAnswerList& list = g_list;
    for (int32_t j = 0; j < n; j++) {
        CEasyTypingSlot& s = m_Slots[j];
        // Slots stand 56 apart, and the row shifts left by 7 for each byte by which the suffix is
        // longer than the prefix. For n 4 and d 4 the slots run from x 400 to 568, with the prefix
        // anchor at 344 and the suffix anchor at 624, one step outside the row on each side.
        s.pos[0] = float(540 + 56 * j - 7 * d - 28 * n);
        s.pos[1] = 408.0f;
        s.chosen = -1;
        // Taken as fixed until the character turns up in the list; the flag also ends the row
        // search below, so the first matching row wins.
        s.fixed = 1;
        s.correct = s.answerRow = 0;
        memcpy(s.own, answer + 2 * j, 2);
        s.own[2] = 0;
        // Each slot draws from its own seed, so its keys do not depend on how many draws the slots
        // before it needed. The former seed is put back below, which keeps these draws from
        // disturbing other users of the generator.
        const uint64_t saved = jbSetRandomSeed(seed + uint64_t(j));
        for (int32_t r = 0; r < list.rows && s.fixed; r++) {
            // Only a column the row shows as a key: a fifth character without a fourth would be
            // the answer of a slot whose three keys do not offer it.
            const int32_t keys = list.chars[r][3][0] != 0 ? 5 : 3;
            for (int32_t c = 0; c < keys; c++) {
                if (list.chars[r][c][0] == s.own[0] && list.chars[r][c][1] == s.own[1] && s.own[0] != 0) {
                    s.correct = c;
                    s.answerRow = r;
                    s.fixed = 0;
                    break;
                }
            }
        }
        // A character the list does not have is given to the player: no keys, a choice already
        // made, and SlotCorrect accepts it.
        if (s.fixed) {
            s.chosen = 0;
            s.keyCount = 0;
        } else {
            s.keyCount = list.chars[s.answerRow][3][0] != 0 ? 5 : 3;
            for (int32_t k = 0; k < EASY_KEYS; k++) {
                // Key k shows column k; only the row differs. With the answer in column 1 of row
                // 12 and three keys, key 1 reads row 12, while keys 0 and 2 read their columns
                // from drawn rows of the same group. A draw may land on row 12 itself.
                s.keyRow[k] = s.answerRow;
                if (k == s.correct || k >= s.keyCount) {
                    continue;
                }
                // Rows among those read, of the answer row's group; the answer's own row at last.
                for (int32_t t = 0; t < kRedraws; t++) {
                    const int32_t r = int32_t(jbRandomInt(uint32_t(list.rows)));
                    if (list.group[r] == list.group[s.answerRow]) {
                        s.keyRow[k] = r;
                        break;
                    }
                }
            }
        }
        jbSetRandomSeed(saved);
        for (int32_t k = 0; k <= EASY_KEYS; k++) {
            SetState(s, k, KS_HIDDEN);
        }
        s.open = 0;
    }
    m_vPrefix[0] = float(484 - 28 * n - 7 * d);
    m_vSuffix[0] = float(540 + 28 * n - 7 * d);
    m_vPrefix[1] = m_vSuffix[1] = 408.0f;
}

// A fixed slot gives its own character for any key; otherwise a key outside the slot's count gives
// an empty string.
const char* CAnswerPanelEasyTyping::KeyChar(int32_t slot, int32_t key) const
{
    if (slot < 0 || slot >= m_iSlots) {
        return "";
    }
    const CEasyTypingSlot& s = m_Slots[slot];
    if (s.fixed) {
        return s.own;
    }
    if (key < 0 || key >= s.keyCount) {
        return "";
    }
    return g_list.chars[s.keyRow[key]][key];
}

void CAnswerPanelEasyTyping::KeyPos(int32_t slot, int32_t key, float* x, float* y) const
{
    const CEasyTypingSlot& s = m_Slots[slot < 0 ? 0 : slot % EASY_SLOTS];
    *x = s.pos[0];
    *y = s.pos[1] + (key < 0 ? 0.0f : kStep * float(key));
}

void CAnswerPanelEasyTyping::OpenSlot(int32_t j)
{
    if (j < 0 || j >= m_iSlots) {
        return;
    }
    CEasyTypingSlot& s = m_Slots[j];
    s.open = 1;
    for (int32_t k = 0; k < s.keyCount; k++) {
        SetState(s, k, KS_OPEN);
    }
}

void CAnswerPanelEasyTyping::CloseSlot(int32_t j)
{
    if (j < 0 || j >= m_iSlots) {
        return;
    }
    CEasyTypingSlot& s = m_Slots[j];
    s.open = 0;
    for (int32_t k = 0; k < s.keyCount; k++) {
        SetState(s, k, KS_CLOSED);
    }
}

// Checks neither j nor key, so callers must keep to slots in use and to keys below keyCount.
void CAnswerPanelEasyTyping::Choose(int32_t j, int32_t key)
{
    CEasyTypingSlot& s = m_Slots[j];
    if (s.fixed) {
        return;
    }
    s.chosen = key;
    SetState(s, EASY_KEYS, KS_CHOSEN);
}

bool CAnswerPanelEasyTyping::SlotCorrect(int32_t j) const
{
    const CEasyTypingSlot& s = m_Slots[j];
    return s.fixed || s.chosen == s.correct;
}

void CAnswerPanelEasyTyping::ResetSelect()
{
    for (int32_t j = 0; j < EASY_SLOTS; j++) {
        CEasyTypingSlot& s = m_Slots[j];
        // KS_RESET blanks the box, as Draw prints the chosen character only in the open and chosen
        // states. The keys are hidden after CloseSlot, which would otherwise leave them closing.
        SetState(s, EASY_KEYS, KS_RESET);
        CloseSlot(j);
        s.chosen = s.fixed ? 0 : -1;
        for (int32_t k = 0; k < EASY_KEYS; k++) {
            SetState(s, k, KS_HIDDEN);
        }
    }
    CAnswerPanel::ResetSelect();
}

int32_t CAnswerPanelEasyTyping::Judge()
{
    // Input must be closed first, which Decide does. A slot without a choice holds -1, matches no
    // key and so makes the answer wrong.
    if (m_bInputActive) {
        return JUDGE_OPEN;
    }
    for (int32_t j = 0; j < m_iSlots; j++) {
        if (!SlotCorrect(j)) {
            return JUDGE_WRONG;
        }
    }
    return JUDGE_CORRECT;
}

int32_t CAnswerPanelEasyTyping::GetSelect()
{
    int32_t mask = 0;
    for (int32_t j = 0; j < m_iSlots; j++) {
        // Three bits per slot hold the choice plus one, with 0 for none. Keys 2 and 0 chosen and a
        // third slot empty give 3 + (1 << 3) = 11; a fixed slot adds a 1 in its place.
        mask |= (m_Slots[j].chosen + 1) << (3 * j);
    }
    return mask;
}

// Undoes GetSelect: 11 chooses key 2 in slot 0 and key 0 in slot 1, and skips slot 2. m_iNext is
// counted afresh from the filled slots, so a mask that repeats earlier choices does not count them
// twice.
void CAnswerPanelEasyTyping::SetRemoteSelect(int32_t mask)
{
    m_iNext = 0;
    for (int32_t j = 0; j < m_iSlots; j++) {
        const int32_t v = mask >> (3 * j) & 7;
        if (v == 0) {
            continue;
        }
        if (m_Slots[j].chosen < 0) {
            QuizMgr_Event(6, 100, 0, 0);
        }
        // A key the slot does not have is ignored.
        if (v - 1 < m_Slots[j].keyCount) {
            Choose(j, v - 1);
        }
        m_iNext++;
    }
}

void CAnswerPanelEasyTyping::Select(int32_t mask)
{
    SetRemoteSelect(mask);
    Decide();
}

void CAnswerPanelEasyTyping::CpuSelect()
{
    m_iNext = 0;
    int32_t rate = CpuParam_GetAnswerRate();
    if (rate < 0) {
        // A negative rate is replaced: 70 for kinds 3, 5 and 7, else 50, with 15 more in a
        // rematch. The draw below adds 3 for each step of m_iFurthest, so 50 with m_iFurthest 2
        // becomes 56.
        const int32_t kind = GameMgr_GetQuizKind();
        rate = (kind == 3 || kind == 5 || kind == 7 ? 70 : 50) + (Game_GetGameType() == kGameRematch ? 15 : 0);
    }
    const bool knows = WzMisc::RandomPercent(rate + 3 * m_iFurthest) != 0;
    for (int32_t j = 0; j < m_iSlots; j++) {
        CEasyTypingSlot& s = m_Slots[j];
        // One draw settles whether the whole answer is known. If not, slots up to m_iFurthest are
        // still right and later ones get a random key, which may be right by chance. Testing
        // s.fixed first keeps a key count of zero out of the draw.
        const int32_t key =
            knows || j <= m_iFurthest || s.fixed ? s.correct : int32_t(jbRandomInt(uint32_t(s.keyCount)));
        Choose(j, key);
        m_iNext++;
        if (!SlotCorrect(j)) {
            break;
        }
        m_iFurthest = j > m_iFurthest ? j : m_iFurthest;
    }
}

void CAnswerPanelEasyTyping::StartAutoInput(int32_t alwaysCorrect, int32_t, int32_t, int32_t)
{
    m_bAutoCorrect = alwaysCorrect;
    m_iAutoPos = m_iAutoStep = 0;
    m_fAutoTimer = 0.0f;
    m_bAutoRun = 1;
}

// Step 0 waits once, step 1 picks a key and shows the balloon, step 2 enters the key when the
// balloon is done, and step 3 pauses before going back to 1. Each change zeroes the timer, so a
// limit counts from the start of its own step.
void CAnswerPanelEasyTyping::UpdateAutoInput()
{
    m_fAutoTimer += FrameTimer_GetFrameDelta();
    auto next = [&](int32_t step) {
        m_iAutoStep = step;
        m_fAutoTimer = 0.0f;
    };
    const int32_t j = m_iAutoPos < m_iSlots ? m_iAutoPos : m_iSlots - 1;
    if (j < 0) {
        m_bAutoRun = 0;
        return;
    }
    CEasyTypingSlot& s = m_Slots[j];
    switch (m_iAutoStep) {
    case 0:
        if (m_fAutoTimer > 45.0f) {
            next(1);
        }
        break;
    case 1:
        if (m_fAutoTimer > 3.0f) {
            m_iAutoKey = s.correct;
            if (!m_bAutoCorrect && m_iAutoPos >= m_iSlots - 1 && s.keyCount > 1) {
                // Moves on from the right key by 1 to keyCount - 1 and wraps, so it cannot land on
                // it again: with key 1 of 3 the sum is 2 or 3, giving key 2 or 0.
                m_iAutoKey = (s.correct + 1 + int32_t(jbRandomInt(uint32_t(s.keyCount - 1)))) % s.keyCount;
            }
            float x, y;
            KeyPos(j, m_iAutoKey, &x, &y);
            Tutorial_ShowBalloon(0, 2, x, y - 64.0f);
            next(2);
        }
        break;
    case 2:
        if (Tutorial_IsBalloonDone(0)) {
            Choose(j, m_iAutoKey);
            CloseSlot(j);
            m_iAutoPos++;
            if (m_iAutoPos < m_iSlots && SlotCorrect(j)) {
                OpenSlot(m_iAutoPos);
            } else {
                m_bAutoRun = 0;
                Decide();
            }
            next(3);
        }
        break;
    case 3:
        if (m_fAutoTimer > 15.0f) {
            Tutorial_HideBalloon(0);
            next(1);
        }
        break;
    default: break;
    }
}

// Acts only when the run is cut short: all slots in use are then given their right keys, even if a
// wrong last key had been asked for.
void CAnswerPanelEasyTyping::StopAutoInput()
{
    if (m_bAutoRun) {
        for (int32_t j = 0; j < m_iSlots; j++) {
            CloseSlot(j);
            Choose(j, m_Slots[j].correct);
            Decide();
        }
    }
    m_bAutoRun = 0;
}

int32_t CAnswerPanelEasyTyping::Command(int32_t code, int32_t a, int32_t b)
{
    CAnswerPanel::Command(code, a, b);
    CSprite* board = m_MainGroup.GetSprite(0);
    switch (code) {
    case ANSCMD_OPEN:
        if (!m_bLayoutMode) {
            QuizFx_ShowHold(board, 0);
            m_bBoardShown = 1;
        }
        m_bKeysShown = 1;
        break;
    case ANSCMD_CLOSE:
        if (!m_bLayoutMode) {
            QuizFx_Close(board);
            QuizFx_Close(&m_Cover);
            m_bBoardShown = m_bCoverShown = 0;
        }
        // Goes through Command, so the base's m_bShowChoices is cleared as well as the slots
        // closed.
        Command(ANSCMD_CHOICES_OFF, 0, 0);
        break;
    case ANSCMD_CHOICES_ON:
        for (int32_t j = 0; j < m_iSlots; j++) {
            SetState(m_Slots[j], EASY_KEYS, KS_SHOWN);
            m_Slots[j].shown = 1;
        }
        m_bKeysShown = 1;
        break;
    case ANSCMD_CHOICES_OFF:
        for (int32_t j = 0; j < m_iSlots; j++) {
            CloseSlot(j);
        }
        m_bKeysShown = 0;
        break;
    case ANSCMD_INPUT_ON:
        OpenSlot(0);
        m_iCurrent = m_iNext = 0;
        break;
    // 8 and 9 are the values of ANSCMD_HIDE_ANSWER and ANSCMD_SHOW_ANSWER: 9 brings in the cover
    // and 8 closes it, both left out in the alternative layout.
    case 8:
        if (!m_bLayoutMode) {
            QuizFx_Close(&m_Cover);
            m_bCoverShown = 0;
        }
        break;
    case 9:
        if (!m_bLayoutMode) {
            QuizFx_ShowHold(&m_Cover, 0);
            m_bCoverShown = 1;
        }
        break;
    case ANSCMD_REARM: ResetSelect(); break;
    case ANSCMD_INPUT_COMPLETE: return m_iNext >= m_iSlots ? 1 : 0;
    default: break;
    }
    return -1;
}

void CAnswerPanelEasyTyping::Update()
{
    // Runs first, so a scripted answer has already closed the input when touches are handled
    // below.
    CAnswerPanel::Update();
    g_keyClock += FrameTimer_GetFrameDelta();
    m_MainGroup.UpdateScaled(1.0f);
    m_MainGroup.Evaluate();
    m_Cover.UpdateScaled(1.0f);
    if (m_bAutoRun) {
        UpdateAutoInput();
    }
    for (int32_t j = 0; j < m_iSlots; j++) {
        CEasyTypingSlot& s = m_Slots[j];
        s.group.UpdateScaled(1.0f);
        // Keys and boxes on their pulsing clips run on the one key clock, so that they pulse together.
        for (int32_t k = 0; k <= EASY_KEYS; k++) {
            CSprite* sp = s.group.GetSprite(k);
            const int32_t clip = sp != nullptr ? sp->GetClip() : -1;
            if (clip == 2 || clip == 3 || clip == 5) {
                sp->SetFrame(g_keyClock);
            }
        }
        s.group.Evaluate();
        // A fixed slot counts as touched in every frame, so the cursor passes it without the
        // player. If slot 0 is answered rightly and slot 1 is fixed, this same loop goes on to
        // slot 1 and opens slot 2.
        bool hit = s.fixed != 0;
        if (!hit && !Tutorial_IsRunning()) {
            if (!s.open) {
                hit = TouchPanel_IsInRectXY(s.pos[0] - kHalf, s.pos[1] - kHalf, s.pos[0] + kHalf, s.pos[1] + kHalf);
            } else {
                for (int32_t k = 0; k < s.keyCount && !hit; k++) {
                    const float y = s.pos[1] + kStep * float(k);
                    if (TouchPanel_IsInRectXY(s.pos[0] - kHalf, y - kHalf, s.pos[0] + kHalf, y + kHalf)) {
                        hit = true;
                        Choose(j, k);
                    }
                }
            }
            if (hit) {
                TouchPanel_Lock();
            }
        }
        if (!hit) {
            continue;
        }
        if (!m_bInputActive) {
            if (!s.fixed) {
                TouchPanel_Release(0);
            }
            continue;
        }
        if (j != m_iCurrent) {
            continue;
        }
        if (!s.fixed) {
            QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
            m_bInputDone = 1;
            CloseSlot(j);
        }
        if (m_iCurrent == m_iNext) {
            m_iNext++;
            if (m_iNext >= m_iSlots) {
                Decide();
            }
        }
        if (SlotCorrect(j)) {
            m_iFurthest = m_iCurrent > m_iFurthest ? m_iCurrent : m_iFurthest;
        } else {
            Decide();
        }
        // Decide clears m_bInputActive, so this is reached only after a right key that was not the
        // last one. m_iNext is therefore a slot in use.
        if (m_bInputActive) {
            m_iCurrent = m_iNext;
            OpenSlot(m_iCurrent);
            QuizMgr_Event(6, 100, 0, 0);
        }
    }
}

void CAnswerPanelEasyTyping::Draw()
{
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    CAnswerPanel::Draw();
    m_MainGroup.Draw();
    m_Cover.Draw(nullptr);
    // Leaves before the end of the function, so the prefix and suffix texts vanish together with
    // the keys.
    if (!m_bKeysShown) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetOverflow(0);
    for (int32_t j = 0; j < m_iSlots; j++) {
        CEasyTypingSlot& s = m_Slots[j];
        FontPrint_SetPriority(4954);
        if (s.fixed) {
            FontPrint_Printf(int32_t(s.pos[0]), int32_t(s.pos[1]), "%s", s.own);
            continue;
        }
        s.group.Draw();
        if (s.chosen >= 0 && (s.keyState[EASY_KEYS] == KS_OPEN || s.keyState[EASY_KEYS] == KS_CHOSEN)) {
            FontPrint_Printf(int32_t(s.pos[0]), int32_t(s.pos[1]), "%s", KeyChar(j, s.chosen));
        }
        if (!s.open) {
            continue;
        }
        FontPrint_SetPriority(4950);
        for (int32_t k = 0; k < s.keyCount; k++) {
            // The key's glow follows its clip: 0.75 at the clip's ends, 1.0 half way through.
            const CSprite* key = s.group.GetSprite(k + 1);
            const int32_t length = key != nullptr ? key->GetClipLength() : -1;
            const float span = length > 0 ? float(length) : kPulseFrames;
            // A key without a clip takes the shared clock wrapped at 60: clock 75 gives frame 15
            // and a brightness of about 0.93.
            const float frame = key != nullptr && length > 0 ? key->GetFrame() : std::fmod(g_keyClock, kPulseFrames);
            const float v = 0.75f + 0.25f * std::sin(3.14159265f * frame / span);
            FontPrint_SetColorF(v, 1.0f, 1.0f, v);
            FontPrint_Printf(int32_t(s.pos[0]), int32_t(s.pos[1] + kStep * float(k)), "%s", KeyChar(j, k));
        }
    }
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
    FontPrint_SetHAlign(2);
    // The 16 draws each text nearer to the slots. With n 4 and d 0 the prefix is printed at x 388
    // and the suffix at 636, each 40 from the nearest slot centre.
    FontPrint_Printf(int32_t(m_vPrefix[0]) + 16, int32_t(m_vPrefix[1]), "%s", m_Question.GetText2());
    FontPrint_SetHAlign(0);
    FontPrint_Printf(int32_t(m_vSuffix[0]) - 16, int32_t(m_vSuffix[1]), "%s", m_Question.GetText3());
}
