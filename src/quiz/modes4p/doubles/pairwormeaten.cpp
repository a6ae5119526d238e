// pairwormeaten.cpp -- the doubles hidden-panel quiz: turn order, question and board set-up, the
// panel turns, the pair's decision, answering and judging, the hand-over to the other pair, the
// message queue gated by state and turn counter, and the drawing of the question area
//
// [tables] [construction] [messages] [states] [panel turn] [decision] [answer] [end] [drawing]
#include "quiz/modes4p/doubles/pairwormeaten.h"

#include <cstdio>
#include <cstring>

#include <initializer_list>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/text.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/netcheckmgr.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizparts.h"
#include "quiz/panels/typingd.h"
#include "quiz/rules/internal/boardsprites.h"
#include "quizdata/quizmgr.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"

namespace {

// ---- [tables]

constexpr char kChart[] = "quiz_pair_panel/PXC/Wzv3_Quiz_Doubles_WormEaten";
constexpr char kTexture[] = "quiz_pair_panel/TEX/Wzv3_Quiz_Doubles_WormEaten";
#define WORM_ANIM(name) "quiz_pair_panel/PXA/" name
// Display slot that this quiz's SetCode calls write to. Turn changes and the hand-over put a code
// there, and judging, a draw or the end puts 0.
constexpr int32_t kSlotSet = 74;
constexpr int32_t kNetReason = 16;
constexpr int32_t kDrawTurns = 11; // both passing at this counter ends in a draw
constexpr float kHurryFrames = 180.0f;
// In hundredths of a second. UpdateAnswer converts frames with t * 100 / 60 and truncates, so
// frame 60 gives 100 and still waits, while frame 61 gives 101 and lets a CPU or dropped answerer
// through.
constexpr int32_t kCpuAnswerHundredths = 101;
constexpr int32_t kPriority = 5998;
const float kTouchRects[8] = {215.0f, 77.0f, 791.0f, 690.0f, 0.0f, 0.0f, 0.0f, 0.0f};
const float kNoRects[8] = {};

// Per kind: the tutorial's opening line, its voice and column.
struct KindRow {
    const char* message;
    const char* voice;
    int32_t column;
};
const KindRow kKinds[2] = {
    {"ペアで協力して、隠された問題文を\n読み解くクイズです。", "system_mirk/800000140.adx", 1261},
    {"ペアで協力して、隠された漢字を\n読み解くクイズです。", "system_mirk/800000145.adx", 1266},
};

// The request takes five words, of which the first carries the code and the rest stay zero.
void SetCode(int32_t slot, int32_t code)
{
    const int32_t words[5] = {code, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, 3, words);
}

// A text without its line breaks, cut to size - 1 bytes.
void CopyWithoutBreaks(char* out, size_t size, const char* text)
{
    size_t o = 0;
    for (const char* p = text != nullptr ? text : ""; *p != 0 && o + 1 < size; p++) {
        if (*p != '\n' && *p != '\r') {
            out[o++] = *p;
        }
    }
    out[o] = 0;
}

// Plays clip 0 from its start and queues clip 2 behind it. The banner then stays up until
// CloseBanner switches it to clip 1.
void StartBanner(CSprite* s)
{
    s->SetVisible(1);
    s->SetFrame(0.0f);
    s->SetClip(0);
    s->ClearNextClip();
    s->SetNextClip(2);
}

// The states call this on every frame after their closing time, so the clip test is what lets clip
// 1 run on. Without it the clip would restart each frame, the auto-hide would not come, and
// FIRSTPAIR and TURN, which wait for the sprite to turn invisible, would hang.
void CloseBanner(CSprite* s)
{
    if (s->GetClip() != 1) {
        s->ClearNextClip();
        s->SetClip(1);
        s->SetFrame(0.0f);
        s->SetAutoHide(1);
    }
}

} // namespace

// ---- [construction]

CQuizPairWormEaten::CQuizPairWormEaten(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial,
                                       int32_t visual)
    : CQuiz4PBase(parent, questionId, seed, tutorial), m_iVisual(visual != 0 ? 1 : 0), m_Board(&m_Rng)
{
    ClearQueue();
    // A fixed seed, set before CreateMembers hands the same generator to the members; the board
    // already holds a pointer to it. Board and members share one sequence, so an extra draw in one
    // place shifts what the others get.
    m_Rng.Seed(1);
    m_pPanel = new CAnswerPanelTypingD(this, 0, 0, 0);
    if (!Tutorial_IsRunning()) {
        // Held in hundredths of a second; EnterAnswer and UpdateAnswer divide it by 100 before
        // turning it into frames.
        m_iAnswerLimit = GetAnswerTime();
    }
    CreateMembers();
    RequestState(PAIRWORM_FIRSTPAIR, 0);
    board::Setup(&m_TurnText, kChart, WORM_ANIM("Quiz_Doubles_WormEaten_TextTurn"), kTexture, 2000);
    board::Setup(&m_FirstPairText, kChart, WORM_ANIM("Quiz_Doubles_WormEaten_TextSenkou"), kTexture, 2000);
    board::Setup(&m_BothPassBanner, kChart, WORM_ANIM("Quiz_Dobles_WormEaten_RyousyaPass"), kTexture, 5000);
    m_TurnText.SetClip(5);
    m_TurnText.SetFrame(3.0f);
    board::EvaluateNow(&m_TurnText);
    // The five banners stay hidden until a state shows them. The open-all and draw banners get
    // their animation later, in InitState, because the open-all one depends on who answered.
    for (CSprite* s : {&m_TurnText, &m_FirstPairText, &m_OpenAllBanner, &m_DrawBanner, &m_BothPassBanner}) {
        s->SetVisible(0);
    }
    if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        w->SetPriority(7000);
    }
    if (m_iTutorial) {
        Tutorial_SetMessage(kKinds[m_iVisual].message);
        QuizFx_PlayVoice(kKinds[m_iVisual].voice, kKinds[m_iVisual].column);
    }
    // These touch settings live outside the quiz object, so they have to be undone: RestoreTouch
    // does it when ANSWER is left and again in the destructor, which covers a quiz that ends
    // before anybody answers.
    CharaTouch_SetSeatEnable(2, 1);
    CharaTouch_SetSeatEnable(3, 1);
    CharaTouch_SetMode(1, 0);
    ChrMgr_SetTouchExclusion(kTouchRects);
}

// The texture is released before the object holding it is deleted. The last call undoes the
// CharaTouch_SetEnable(0) of EnterAnswer in case the quiz is destroyed while an answer is being
// typed.
CQuizPairWormEaten::~CQuizPairWormEaten()
{
    RestoreTouch();
    if (m_pKanjiTexture != nullptr) {
        TextTexture_Release(m_pKanjiTexture);
        delete m_pKanjiTexture;
        m_pKanjiTexture = nullptr;
    }
    CharaTouch_SetEnable(1);
}

// The pointer is cleared after the panel is killed, because message handling and the JUDGE exit
// test it for null before using the panel. The base class is killed last.
void CQuizPairWormEaten::Kill()
{
    if (m_pPanel != nullptr) {
        m_pPanel->Kill();
        m_pPanel = nullptr;
    }
    CQuiz4PBase::Kill();
}

void CQuizPairWormEaten::RestoreTouch()
{
    CharaTouch_SetSeatEnable(2, 0);
    CharaTouch_SetSeatEnable(3, 0);
    CharaTouch_SetMode(0, 0);
    ChrMgr_SetTouchExclusion(kNoRects);
}

// A seat outside the range or one already filled is ignored, so a repeated call neither leaks nor
// replaces a member. The member flagged isSelf is also kept as m_pOwnMember.
void CQuizPairWormEaten::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    if (seat < 0 || seat >= QUIZ4P_SEATS || m_apMember[seat] != nullptr) {
        return;
    }
    auto* m = new CQuizPairWormEatenMember(m_iVisual, &m_Rng);
    m_apMember[seat] = m;
    m->Setup(this, seat, position, isCpu, isSelf, seed);
    if (isSelf) {
        m_pOwnMember = m;
    }
}

// The downcast holds because CreateMember stores nothing but CQuizPairWormEatenMember objects in
// the seats. The result can be null for a position without a member, so callers test it.
CQuizPairWormEatenMember* CQuizPairWormEaten::At(int32_t position) const
{
    return static_cast<CQuizPairWormEatenMember*>(FindMember(position));
}

// Two columns make one full-width character and 15 characters make a row, rounded up and held
// between 1 and 6. For example, 62 columns are 31 characters, which is two full rows and one
// character over, so 3 rows.
int32_t CQuizPairWormEaten::TextRows(int32_t columns)
{
    const int32_t chars = columns > 0 ? columns / 2 : 0;
    const int32_t rows = chars / 15 + (chars % 15 != 0 ? 1 : 0);
    return rows < 1 ? 1 : rows > 6 ? 6 : rows;
}

int32_t CQuizPairWormEaten::PanelSeconds(int32_t level) { return level == 1 ? 6 : level == 2 ? 5 : 7; }

// Inverse of m_aiSlot: that array gives the turn slot of a position, this finds the position that
// holds a slot. Positions are seen from this cabinet: 0 is the own player, 1 the partner, 2 and 3
// the rivals. Returns -1 when nobody holds the slot.
int32_t CQuizPairWormEaten::PosOfSlot(int32_t slot) const
{
    for (int32_t p = 0; p < 4; p++) {
        if (m_aiSlot[p] == slot) {
            return p;
        }
    }
    return -1;
}

// Takes a raw turn counter and returns 0 for the own pair or 2 for the rivals, the same form as
// m_iTurnPos & 2, so the two can be compared directly. Counter 6 is slot 2, for instance. A
// negative counter, as before the first turn, reads as slot 0.
int32_t CQuizPairWormEaten::PairOfSlot(int32_t slot) const { return PosOfSlot(slot < 0 ? 0 : slot & 3) & 2; }

// The score is looked up by seat, not by position: seats 0 and 1 share index 0, seats 2 and 3
// share index 2. A missing member counts as 0.
int32_t CQuizPairWormEaten::TeamScore(int32_t position) const
{
    CQuiz4PMember* m = FindMember(position);
    return m != nullptr ? GameMgr2_GetPairScore(m->m_iSeat & 2) : 0;
}

// Sends the member its pair's lead over the other pair, negative when behind. The opponent is
// taken two positions on, so position 3 is compared with (3 + 2) % 4 = 1; if that position is
// empty the lead is 0.
void CQuizPairWormEaten::WaitingReaction(int32_t position)
{
    if (CQuizPairWormEatenMember* m = At(position)) {
        const int32_t diff =
            FindMember((position + 2) % 4) != nullptr ? TeamScore(position) - TeamScore((position + 2) % 4) : 0;
        m->OnEvent(PAIRWORM_EV_WAITING, diff, 0, 0);
    }
}

// True on the one frame in which the state time reaches the mark, since UpdateState stores
// m_fPrevTime as its last step. With a previous time of 11 and a current time of 12, Passed(12) is
// true; PassedOpen(12) waits until the time has gone beyond 12.
bool CQuizPairWormEaten::Passed(float mark) const { return m_fPrevTime < mark && GetStateTime() >= mark; }
bool CQuizPairWormEaten::PassedOpen(float mark) const { return m_fPrevTime <= mark && GetStateTime() > mark; }

// ---- [messages]

void CQuizPairWormEaten::Send(int32_t code, int32_t a)
{
    if (!m_iTutorial) {
        QuizComm_SendValues(code, a, m_iTurn);
    }
}

void CQuizPairWormEaten::Receive()
{
    if (m_iTutorial) {
        return;
    }
    QuizComm m(0, 0);
    if (m.Receive()) {
        ApplyMessage(m);
    }
}

void CQuizPairWormEaten::ClearQueue()
{
    m_iQueueWrite = m_iQueueRead = 0;
    std::memset(m_aiQueueCode, 0, sizeof m_aiQueueCode);
    std::memset(m_aiQueuePos, 0, sizeof m_aiQueuePos);
    std::memset(m_aiQueueA, 0, sizeof m_aiQueueA);
    std::memset(m_aiQueueB, 0, sizeof m_aiQueueB);
}

// Sorts incoming messages. Arrows and typing progress only affect the display, so they are applied
// at once without looking at their turn. Messages that move the game on are queued with sender
// position, value and turn, and ProcessQueue takes them when the state fits. Messages from this
// cabinet's own member are dropped, because their effect was applied when they were sent.
void CQuizPairWormEaten::ApplyMessage(const QuizComm& m)
{
    const int32_t sender = m.m_Sender;
    if (sender > 3 || sender == Quiz_GetMyMemberId()) {
        return;
    }
    const int32_t pos = Game_MemberNoToPos(sender);
    const int32_t code = m.m_Code;
    const int32_t a = m.m_ValueA;
    // Panel indices from outside never reach the board unless they name a slot.
    const bool panelCode = code == PAIRWORM_MSG_PANEL || code == PAIRWORM_MSG_ARROW;
    if (code > PAIRWORM_MSG_TIMEUP || (panelCode && (a < 0 || a >= WORMBOARD_PANELS))) {
        return;
    }
    if (code == PAIRWORM_MSG_ARROW) {
        // Only the partner's pointing is shown, as arrow 0; the rivals' is ignored. Arrow 1 is the
        // own one, set in Arrows.
        if (pos == 1) {
            m_Board.ShowArrow(0, a);
        }
        return;
    }
    if (code == PAIRWORM_MSG_TYPING) {
        // An unchanged value is not passed on, so a repeated message does not set the panel's
        // remote selection again. InitState resets m_iLastRemote at the hand-over so that the
        // second answerer starts from nothing.
        if (GetState() == PAIRWORM_ANSWER && a != m_iLastRemote && m_pPanel != nullptr) {
            m_pPanel->SetRemoteSelect(a);
        }
        m_iLastRemote = a;
        return;
    }
    // A backlog this long means the cabinets are no longer in step. The network is reported down
    // and the queue emptied, and the message at hand is dropped with it.
    if (Pending() >= PAIRWORM_QUEUE - 1) {
        NetCheckMgr_NetworkDownRequest(kNetReason, 0);
        ClearQueue();
        return;
    }
    // Both counters only count up and are reduced to an index on use, so their difference is the
    // number of waiting messages. ClearQueue is what sets them back to 0.
    const int32_t i = m_iQueueWrite % PAIRWORM_QUEUE;
    m_aiQueueCode[i] = code;
    m_aiQueuePos[i] = pos;
    m_aiQueueA[i] = a;
    m_aiQueueB[i] = m.m_ValueB;
    m_iQueueWrite++;
}

// 1 when the head message was used in the current state.
int32_t CQuizPairWormEaten::HeadHandled(int32_t code, int32_t pos, int32_t a)
{
    const int32_t state = GetState();
    switch (code) {
    case PAIRWORM_MSG_PANEL:
        if (state != PAIRWORM_OPEN) {
            return 0;
        }
        m_Board.OpenPanel(a, WORMOPEN_OTHER);
        OpeningStep(At(pos), a);
        return 1;
    case PAIRWORM_MSG_PASS:
    case PAIRWORM_MSG_ANSWER: {
        if (state != PAIRWORM_DECIDE) {
            return 0;
        }
        // A decision counts only for the pair whose turn it is and only while that player is
        // undecided. A duplicate, or a choice arriving after the timeout in UpdateDecide has
        // already entered a pass, is consumed without changing anything.
        const int32_t base = m_iTurnPos & 2;
        if ((pos & 2) == base && m_aiDecision[pos & 1] == PAIRWORM_UNDECIDED) {
            Decide(pos & 1, code == PAIRWORM_MSG_ANSWER ? PAIRWORM_DO_ANSWER : PAIRWORM_DO_PASS, a);
        }
        return 1;
    }
    case PAIRWORM_MSG_FINAL:
        if (state != PAIRWORM_ANSWER) {
            return 0;
        }
        m_iLastRemote = a;
        RequestState(PAIRWORM_JUDGE, 0);
        if (m_pPanel != nullptr) {
            m_pPanel->Select(a);
        }
        m_iAnswerDone = 1;
        return 1;
    case PAIRWORM_MSG_TIMEUP:
        if (state != PAIRWORM_ANSWER) {
            return 0;
        }
        // The answerer ran out of time, so nothing is judged and JUDGE is skipped, as on the
        // answerer's own cabinet.
        RequestState(PAIRWORM_WRONG, 0);
        PlayJudgeEffect(4, 0, 0, 0);
        return 1;
    default: return 1;
    }
}

// Looks at the head alone and removes at most one message per frame, which keeps the order of
// arrival. If this cabinet is at turn 4 and the head is marked 5, it waits until the counter gets
// there; a head marked 3 can no longer be used and is treated as a lost connection.
void CQuizPairWormEaten::ProcessQueue()
{
    if (Pending() <= 0) {
        return;
    }
    const int32_t i = m_iQueueRead % PAIRWORM_QUEUE;
    if (m_aiQueueB[i] < m_iTurn) {
        NetCheckMgr_NetworkDownRequest(kNetReason, 0); // a message of a turn this cabinet has left
        ClearQueue();
        return;
    }
    if (m_aiQueueB[i] == m_iTurn && HeadHandled(m_aiQueueCode[i], m_aiQueuePos[i], m_aiQueueA[i])) {
        m_iQueueRead++;
    }
}

// Shows the touched panel as the own arrow and sends it to the others. A touch in the states that
// call this is a hint to the partner; opening a panel is handled separately in UpdateOpen.
void CQuizPairWormEaten::Arrows()
{
    const int32_t h = m_Board.HitTest();
    if (h >= 0) {
        Send(PAIRWORM_MSG_ARROW, h);
        m_Board.ShowArrow(1, h);
    }
}

// ---- [states]

void CQuizPairWormEaten::Update()
{
    CQuiz4PBase::Update();
    for (CSprite* s : {&m_TurnText, &m_FirstPairText, &m_OpenAllBanner, &m_DrawBanner, &m_BothPassBanner}) {
        s->Update(FrameTimer_GetFrameDelta());
        s->Evaluate(0);
    }
    m_Frame.Update();
    m_Board.Update();
    m_Buttons.Update();
}

void CQuizPairWormEaten::SetTurnOrder()
{
    if (m_iTutorial) {
        for (int32_t p = 0; p < 4; p++) {
            m_aiSlot[p] = p;
        }
        return;
    }
    // The start is 0 or 2, so a pair stays together in slots 0-1 or 2-3 and the pairs swap who
    // begins as quiz number and round go up. With a sum of 3, 2 * 3 % 4 = 2: members 2, 3, 0, 1
    // get slots 0, 1, 2, 3. Going through member numbers gives every cabinet the same order,
    // though each stores it under its own positions.
    const int32_t start = (2 * (GameMgr2_GetQuizNo() + GameMgr2_GetRound())) % 4;
    for (int32_t i = 0; i < 4; i++) {
        const int32_t pos = Game_MemberNoToPos((start + i) % 4);
        if (pos >= 0 && pos < 4) {
            m_aiSlot[pos] = i;
        }
    }
}

// Fills the question by hand for the tutorial, marking the right choice with the low bit of its
// flags. In the kanji kind choice 0 is the kanji to be hidden, not an answer, because
// PrepareQuestion takes the hidden text from there; the reading at index 1 is the right one.
void CQuizPairWormEaten::LoadSample()
{
    CQuizQuestion& q = m_pPanel->m_Question;
    if (m_iVisual) {
        const char* const texts[5] = {"解答", "かいとう", "しつもん", "こうどう", "いぬねこ"};
        q.SetText("これは何と読むでしょう");
        q.SetChoiceCount(5);
        for (int32_t i = 0; i < 5; i++) {
            q.GetChoice(i)->SetText(texts[i]);
            q.GetChoice(i)->m_uFlags = i == 1 ? 0x10001u : 0x10000u;
        }
    } else {
        q.SetText("「ペルシャ」「シャム」「メインクーン」「アメリカンショートヘア」といえば、何の動物の種類？");
        q.SetChoiceCount(1);
        q.GetChoice(0)->SetText("ねこ");
        q.GetChoice(0)->m_uFlags = 0x10001u;
    }
    m_pPanel->LoadSampleQuestion();
}

// Needs SetTurnOrder to have run, because the first-pair banner is chosen from the slots. It then
// loads the question and splits it into m_szHidden, which lies under the panels, and m_szPrompt,
// the line shown openly. The text kind hides the question itself; the kanji kind hides an image or
// choice 0 and prompts with the question.
void CQuizPairWormEaten::PrepareQuestion()
{
    if (!m_iTutorial) {
        m_FirstPairText.SetVisible(1);
    }
    m_FirstPairText.SetClip(3);
    m_FirstPairText.SetFrame(PairOfSlot(m_iTurn) == 0 ? 0.0f : 1.0f);
    // Evaluated at once so that the frame chosen in clip 3 takes effect before StartBanner
    // switches the sprite to clip 0.
    board::EvaluateNow(&m_FirstPairText);
    StartBanner(&m_FirstPairText);
    if (m_iTutorial) {
        LoadSample();
    } else {
        // The cast goes through int64_t, so a negative seed is sign-extended: -1 becomes 64 set
        // bits, not 32.
        m_pPanel->LoadQuestion(GetQuestionId(), uint64_t(int64_t(m_iSeed)));
    }
    CQuizQuestion& q = m_pPanel->m_Question;
    if (m_iVisual) {
        CopyWithoutBreaks(m_szPrompt, sizeof m_szPrompt, q.GetText());
        if (q.GetChoiceCount() > 0 && q.GetChoice(0)->GetText() != nullptr) {
            std::snprintf(m_szHidden, sizeof m_szHidden, "%s", q.GetChoice(0)->GetText());
        }
        // The text is rendered to a texture only when the question has no image; Draw prefers the
        // image in the same way. The size goes by bytes, not characters: 2 bytes give 520 x 520, 4
        // bytes 520 x 260 and 6 bytes 1040 x 260.
        if (q.GetImage() == nullptr) {
            const size_t n = std::strlen(m_szHidden);
            m_pKanjiTexture = new CTextTexture;
            TextTexture_Init(m_pKanjiTexture, n < 5 ? 520 : 1040, n < 3 ? 520 : 260);
            TextTexture_SetText(m_pKanjiTexture, 1, m_szHidden, 260.0f);
        }
    } else {
        char wide[1024] = {};
        // Widened so that each character takes two columns. The character count below is the
        // measured width halved, which would come out wrong with half-width letters in the text.
        WzMisc::ToFullWidth(q.GetText() != nullptr ? q.GetText() : "", wide, int32_t(sizeof wide), 0);
        CopyWithoutBreaks(m_szHidden, sizeof m_szHidden, wide);
        std::snprintf(m_szPrompt, sizeof m_szPrompt, "%s", "パネルに隠れた問題の答えを推理");
    }
    FontPrint_Reset();
    FontPrint_SetMaxColumns(21);
    FontPrint_SetOverflow(1);
    const int32_t w = FontPrint_Measure("%s", m_szHidden);
    m_iTextChars = uint16_t(w > 0 ? w / 2 : 0);
    m_iTextRows = TextRows(w);
    m_pPanel->m_fReveal = 0.0f;
    for (int32_t p = 0; p < 4; p++) {
        WaitingReaction(p);
    }
}

// Starts a pair's turn by moving to its first slot; the step to the second slot is made in OPENED.
// PosOfSlot turns the new slot into a position, which the rest of the turn reads from m_iTurnPos.
void CQuizPairWormEaten::EnterTurn()
{
    m_iTurn++;
    m_iTurnPos = PosOfSlot(m_iTurn & 3);
    const bool mine = MyPairDecides();
    SetCode(kSlotSet, m_iTurn == 0 ? (mine ? 8000 : 8001) : (mine ? 8101 : 8100));
    m_TurnText.SetVisible(1);
    m_TurnText.SetClip(3);
    m_TurnText.SetFrame(mine ? 0.0f : 1.0f);
    board::EvaluateNow(&m_TurnText);
    // Clip 3 chose whose turn it is and clip 4 chooses the lap number. Each is evaluated before
    // the next SetClip replaces it. The lap is m_iTurn / 4 + 1, so counters 0 to 3 show 1 and
    // counter 4 shows 2.
    m_TurnText.SetClip(4);
    m_TurnText.SetFrame(float(m_iTurn / 4 + 1));
    board::EvaluateNow(&m_TurnText);
    StartBanner(&m_TurnText);
    if (!m_iTutorial) {
        QuizFx_PlayVoice(mine ? "system_mirk/800000046.adx" : "system_mirk/800000045.adx", mine ? 1192 : 1191);
        QuizFx_PlaySe(mine ? "se/Move_To.adx" : "se/Move_From.adx", mine ? 314 : 313);
    } else {
        Tutorial_SetMessage("ペアでそれぞれ１枚ずつパネルをめくります。");
        // The tutorial opens four panels ahead of time on each turn, so that part of the question
        // can already be read.
        for (int32_t i : {0, 4, 8, 12}) {
            m_Board.OpenPanel(i, WORMOPEN_REVEAL);
        }
    }
    m_Board.ResetArrows();
}

// Work done once on entering a state. UpdateState decides when to leave it, and ExitState cleans
// up and makes the changes that belong to leaving.
void CQuizPairWormEaten::InitState()
{
    switch (GetState()) {
    case PAIRWORM_FIRSTPAIR:
        // The order matters: PrepareQuestion reads the slots through PairOfSlot to pick the
        // banner.
        SetTurnOrder();
        PrepareQuestion();
        break;
    case PAIRWORM_TURN: EnterTurn(); break;
    case PAIRWORM_OPEN: EnterOpen(); break;
    case PAIRWORM_OPENED:
        StopTimeLimit();
        // For the own pair only: the change display is shown if the partner opens next and reset
        // if both have had their panel.
        if ((m_iTurnPos & 2) == 0) {
            if (PairOfSlot(m_iTurn + 1) == (m_iTurnPos & 2)) {
                m_Frame.ShowChange(1);
            } else {
                m_Frame.ResetChange();
            }
        }
        m_Board.ResetArrows();
        break;
    case PAIRWORM_DECIDE: EnterDecide(); break;
    case PAIRWORM_BOTHPASS:
        if (m_iTutorial) {
            Tutorial_SetMessage("２人とも「パスする」を選んだ場合、\n相手ペアのターンになります。");
            QuizFx_PlayVoice("system_mirk/800000168.adx", 1289);
        }
        break;
    case PAIRWORM_ANSWER: EnterAnswer(); break;
    case PAIRWORM_JUDGE:
        SetCode(kSlotSet, 0);
        m_Frame.ShowGaugeEnd();
        break;
    case PAIRWORM_CORRECT: Judged(true); break;
    case PAIRWORM_WRONG: Judged(false); break;
    case PAIRWORM_HANDOVER: {
        // Clears the first answerer's input, so that the other pair's answer does not begin with
        // the rejected text.
        m_pPanel->ResetSelect();
        m_iLastRemote = 0;
        board::Setup(&m_OpenAllBanner, kChart,
                     m_iAnswerer < 2 ? WORM_ANIM("Quiz_Doubles_WormEaten_MyOpenAll")
                                     : WORM_ANIM("Quiz_Doubles_WormEaten_RivalOpenAll"),
                     kTexture, 3000);
        m_OpenAllBanner.SetVisible(1);
        m_OpenAllBanner.SetAutoHide(1);
        m_OpenAllBanner.SetFrame(0.0f);
        m_OpenAllBanner.SetClip(0);
        QuizFx_PlayVoice("system_mirk/mirk_000000141.adx", 1369);
        QuizFx_PlaySe("se/open_all.adx", 452);
        m_Board.OpenAll();
        m_bHandoverDone = 0;
        break;
    }
    case PAIRWORM_END: EnterEnd(); break;
    case PAIRWORM_DRAW:
        SetCode(kSlotSet, 0);
        board::Setup(&m_DrawBanner, "quiz_common/PXC/Wz_Quiz_Result", "quiz_common/PXA/Quiz_Result_Draw",
                     "quiz_common/TEX/Wz_Quiz_Result", 4000);
        m_DrawBanner.SetClip(0);
        m_DrawBanner.SetFrame(0.0f);
        m_DrawBanner.SetVisible(1);
        m_DrawBanner.SetLoop(0);
        m_DrawBanner.SetAutoHide(1);
        m_Board.OpenAll();
        m_Frame.HideCover();
        QuizFx_PlayVoice("system_mirk/mirk_000000062.adx", 1323);
        break;
    default: break;
    }
}

// The state's own step runs first, then one message is received and one queued message tried, then
// the pointing arrows. m_fPrevTime must stay the last line: moved up, Passed and PassedOpen would
// compare the current time with itself and the timed steps would not fire.
void CQuizPairWormEaten::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case PAIRWORM_FIRSTPAIR:
        if (m_iTutorial) {
            RequestState(PAIRWORM_TURN, 0);
            break;
        }
        if (Passed(12.0f)) {
            const bool mine = PairOfSlot(m_iTurn) == 0;
            QuizFx_PlayVoice(mine ? "system_mirk/mirk_000000056.adx" : "system_mirk/mirk_000000057.adx",
                             mine ? 1318 : 1319);
        }
        if (t > 102.0f) {
            CloseBanner(&m_FirstPairText);
        }
        if (!m_FirstPairText.IsVisible()) {
            RequestState(PAIRWORM_TURN, 0);
        }
        break;
    case PAIRWORM_TURN:
        if (m_iTutorial && PassedOpen(54.0f)) {
            QuizFx_PlayVoice("system_mirk/800000141.adx", 1262);
        }
        if (t > 108.0f) {
            CloseBanner(&m_TurnText);
        }
        if (!m_TurnText.IsVisible()) {
            RequestState(PAIRWORM_OPEN, 0);
        }
        break;
    case PAIRWORM_OPEN: UpdateOpen(); break;
    case PAIRWORM_OPENED:
        if (Tutorial_IsRunning() && Passed(24.0f)) {
            Tutorial_HideBalloon(0);
        }
        if (t > 90.0f) {
            // True after the pair's first panel, false after its second. At counter 4 the next
            // slot belongs to the same pair, so the counter goes to 5 and OPEN is entered again;
            // at 5 the next slot is the rivals', so the lap becomes 5 / 4 + 1 = 2 and the pair
            // decides.
            if (PairOfSlot(m_iTurn + 1) == (m_iTurnPos & 2)) {
                m_iTurn++;
                m_iTurnPos = PosOfSlot(m_iTurn & 3);
                RequestState(PAIRWORM_OPEN, 0);
            } else {
                m_iLap = m_iTurn / 4 + 1;
                RequestState(PAIRWORM_DECIDE, 0);
            }
        }
        break;
    case PAIRWORM_DECIDE: UpdateDecide(); break;
    case PAIRWORM_BOTHPASS: UpdateBothPass(); break;
    case PAIRWORM_CHOSEN:
        if (t > 72.0f) {
            RequestState(PAIRWORM_ANSWER, 0);
        }
        break;
    case PAIRWORM_ANSWER: UpdateAnswer(); break;
    case PAIRWORM_JUDGE:
        // The tutorial goes on to CORRECT without judging anything. In the real quiz each cabinet
        // judges the selection on its own panel, which is why the final selection is sent or
        // picked before JUDGE begins.
        if (m_iTutorial) {
            if (t >= 150.0f) {
                RequestState(PAIRWORM_CORRECT, 0);
                PlayJudgeEffect(0, 0, 0, 0);
            }
        } else if (t >= 80.0f) {
            const bool correct = m_pPanel->Judge() == JUDGE_CORRECT;
            RequestState(correct ? PAIRWORM_CORRECT : PAIRWORM_WRONG, 0);
            PlayJudgeEffect(correct ? 0 : 1, m_iAnswerer, 0, 0);
        }
        break;
    case PAIRWORM_CORRECT:
        if (Passed(42.0f)) {
            m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        }
        // The tutorial stays longer because Judged puts up a message and a voice line there.
        if (m_iTutorial ? t > 540.0f : t > 150.0f) {
            if (!m_iTutorial) {
                SetCode(kSlotSet, 0);
            }
            RequestState(PAIRWORM_END, 0);
        }
        break;
    case PAIRWORM_WRONG:
        if (Passed(42.0f)) {
            m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        }
        if (t > 90.0f) {
            // After the second chance no pair is left to answer, so the quiz ends; the first wrong
            // answer leads to the hand-over.
            if (m_iSecondChance) {
                SetCode(kSlotSet, 0);
                RequestState(PAIRWORM_END, 0);
            } else {
                RequestState(PAIRWORM_HANDOVER, 0);
            }
        }
        break;
    case PAIRWORM_HANDOVER: UpdateHandover(); break;
    case PAIRWORM_END:
        if (t > 60.0f) {
            Finish();
        }
        break;
    case PAIRWORM_DRAW:
        if (t > 150.0f) {
            RequestState(PAIRWORM_END, 0);
        }
        break;
    default: break;
    }
    Receive();
    ProcessQueue();
    const int32_t s = GetState();
    if (s == PAIRWORM_OPEN || s == PAIRWORM_OPENED || s == PAIRWORM_DECIDE) {
        Arrows();
    }
    m_fPrevTime = GetStateTime();
}

// Both pairs passed: the banner shown and closed, then the next turn, the draw or the end (in the tutorial the next
// decision).
void CQuizPairWormEaten::UpdateBothPass()
{
    const float t = GetStateTime();
    if (Passed(24.0f)) {
        m_BothPassBanner.SetVisible(1);
        m_BothPassBanner.SetFrame(0.0f);
        m_BothPassBanner.SetClip(0);
        m_BothPassBanner.SetLoop(0);
        m_BothPassBanner.SetAutoHide(0);
        board::EvaluateNow(&m_BothPassBanner);
        QuizFx_PlaySe("se/338_no_dup.adx", 27);
    }
    if (Passed(120.0f)) {
        m_BothPassBanner.SetFrame(0.0f);
        m_BothPassBanner.SetClip(1);
        m_BothPassBanner.SetLoop(0);
        m_BothPassBanner.SetAutoHide(1);
    }
    if (m_iTutorial) {
        if (t > 12.0f) {
            Tutorial_HideBalloon(0);
        }
        if (t > 330.0f) {
            // Moving the step on changes the tutorial message in EnterDecide. Positions 0 and 1
            // are told the new step before the same pair is sent back to decide.
            m_iTutorialStep++;
            for (int32_t p : {0, 1}) {
                if (CQuizPairWormEatenMember* m = At(p)) {
                    m->OnEvent(PAIRWORM_EV_TUTORIAL, m_iTutorialStep, 0, 0);
                }
            }
            RequestState(PAIRWORM_DECIDE, 0);
        }
    } else if (t > 138.0f) {
        // Passing on the second chance ends the quiz, since the other pair has already answered
        // wrong.
        if (m_iSecondChance) {
            SetCode(kSlotSet, 0);
            RequestState(PAIRWORM_END, 0);
        } else {
            // The counter is odd here, as a pair decides after its second panel. Passing at 9
            // starts the next turn at 10; passing at 11 is a draw, because counters 0 to 11 have
            // then given each of the four slots three panels.
            RequestState(m_iTurn < kDrawTurns ? PAIRWORM_TURN : PAIRWORM_DRAW, 0);
        }
    }
}

// A wrong answer hands the rights over: the second chance's code, cover and gauge, then the decision.
void CQuizPairWormEaten::UpdateHandover()
{
    const float t = GetStateTime();
    // Runs once per quiz, because m_iSecondChance is set at the end of the block. The flag also
    // tells the later states that no further hand-over follows.
    if (t > 90.0f && !m_iSecondChance) {
        // Here this means that the own pair was the one that answered wrong, so the code and cover
        // are those of a rival turn, the reverse of EnterTurn.
        const bool mine = m_iAnswerer < 2;
        SetCode(kSlotSet, mine ? 8001 : 8000);
        if (mine) {
            m_Frame.ShowCover(1);
        }
        m_Frame.ShowGaugeStart();
        // Leaving ANSWER restored the touch settings, so the ones from the constructor are put
        // back for the second decision.
        CharaTouch_SetSeatEnable(2, 1);
        CharaTouch_SetSeatEnable(3, 1);
        CharaTouch_SetMode(1, 0);
        ChrMgr_SetTouchExclusion(kTouchRects);
        m_iSecondChance = 1;
    }
    if (t > 210.0f) {
        RequestState(PAIRWORM_DECIDE, 0);
    }
}

void CQuizPairWormEaten::ExitState()
{
    switch (GetState()) {
    case PAIRWORM_FIRSTPAIR:
        // The frame is set up before the board, whose layout takes its positions from it. The last
        // argument is 1 when the own player opens after the partner.
        m_Frame.SetupQuestion(m_iVisual ? 0 : m_iTextRows, m_aiSlot[0] >= m_aiSlot[1] ? 1 : 0);
        if (m_iVisual) {
            m_Board.LayoutVisual(&m_Frame);
        } else {
            m_Frame.ShowGaugeStart();
            m_Board.LayoutText(m_iTextChars, m_iTextRows, &m_Frame);
        }
        break;
    case PAIRWORM_TURN: {
        if (m_TurnText.IsVisible()) {
            m_TurnText.SetVisible(0);
        }
        const bool mine = MyPairDecides();
        m_Frame.ShowChange(mine ? 0 : 2);
        const int32_t waiting = mine ? 2 : 0; // the pair that waits
        WaitingReaction(waiting);
        WaitingReaction(waiting + 1);
        break;
    }
    case PAIRWORM_OPEN: ExitOpen(); break;
    case PAIRWORM_DECIDE: ExitDecide(); break;
    case PAIRWORM_BOTHPASS:
        m_BothPassBanner.SetFrame(0.0f);
        m_BothPassBanner.SetClip(0);
        m_BothPassBanner.SetLoop(0);
        m_BothPassBanner.SetAutoHide(1);
        break;
    case PAIRWORM_ANSWER:
        if (m_iAnswerer == 0 && !m_iTutorial) {
            GuideMgr_FadeOut();
        }
        StopTimeLimit();
        CharaTouch_SetEnable(1);
        RestoreTouch();
        break;
    case PAIRWORM_JUDGE: {
        CQuizPairWormEatenMember* q = At(m_iAnswerer);
        if (m_pPanel != nullptr && q != nullptr && !Tutorial_IsRunning()) {
            // Logs the answering seat, right or wrong, the panels still closed and whether it was
            // the second chance. It is written on leaving JUDGE because a correct result opens all
            // the panels in Judged, after which the count would be lost.
            BookLog_Printf("-R %d,%c,%d,%c", q->m_iSeat, m_pPanel->Judge() == JUDGE_CORRECT ? 'O' : 'X',
                           m_Board.CountClosed(), m_iSecondChance ? 'A' : '-');
        }
        m_Frame.HideCover();
        if (m_iTutorial) {
            Tutorial_HideBalloon(0);
        }
        break;
    }
    case PAIRWORM_HANDOVER: {
        // Two slots on is the other pair: counter 1 becomes 3. UpdateDecide only needs the pair
        // from m_iTurnPos, and messages sent from here on carry the new counter. Those from a
        // cabinet that is already further wait in the queue until this runs.
        m_iTurn += 2;
        m_iTurnPos = PosOfSlot(m_iTurn & 3);
        CQuizPairWormEatenMember* q = At(m_iTurnPos);
        CQuiz4PMember* partner = FindMember(m_iTurnPos ^ 1);
        if (q != nullptr) {
            q->OnEvent(PAIRWORM_EV_SIMULATE, m_iTurn, partner != nullptr ? partner->m_iCpu : 0, 1);
        }
        break;
    }
    case PAIRWORM_DRAW:
        if (!Tutorial_IsRunning()) {
            BookLog_Printf("-T");
        }
        break;
    default: break;
    }
}

// ---- [panel turn]

void CQuizPairWormEaten::EnterOpen()
{
    const int32_t seconds = PanelSeconds(QuizMgr_GetQuizLevel());
    StartTimeLimit(float(seconds * 60), 1, 1, -1);
    CQuizPairWormEatenMember* q = At(m_iTurnPos);
    if (q != nullptr) {
        if (m_iTutorial) {
            q->OnEvent(PAIRWORM_EV_TUTORIAL, m_iTutorialStep, 0, 0);
        } else {
            CQuiz4PMember* partner = FindMember(m_iTurnPos ^ 1);
            q->OnEvent(PAIRWORM_EV_SIMULATE, m_iTurn, partner != nullptr ? partner->m_iCpu : 0, 0);
        }
    }
    if (m_iTurnPos == 0) {
        m_Board.SetBlinkAll(1);
        m_Frame.HideCover();
        m_Board.EnableArrow(0);
    } else if (m_iTurnPos == 1) {
        m_Frame.ShowCover(0);
        m_Board.EnableArrow(1);
    } else {
        m_Frame.ShowCover(1);
        m_Board.EnableArrow(1);
        m_Board.EnableArrow(0);
    }
    if (q != nullptr) {
        q->OnEvent(PAIRWORM_EV_YOUR_TURN, 0, 0, 0);
    }
    if (!m_iTutorial && m_iTurnPos == 0) {
        GuideMgr_FadeIn(5);
    }
}

// The common end of every opening, whether touched, received, timed out or made by a CPU. It tells
// the member whether its partner is next and how long it took in hundredths, 90 frames being 150.
// The state moves on even with no member, so an empty position cannot stall the turn.
void CQuizPairWormEaten::OpeningStep(CQuizPairWormEatenMember* q, int32_t index)
{
    (void)index;
    if (q != nullptr) {
        const int32_t partnerNext = PairOfSlot(m_iTurn + 1) == (m_iTurnPos & 2) ? 1 : 0;
        q->OnEvent(PAIRWORM_EV_PANEL_OPENED, partnerNext, int32_t(GetStateTime() * 100.0f / 60.0f), 0);
    }
    RequestState(PAIRWORM_OPENED, 0);
}

// Three cases: the own player opens by touch or by running out of time; a human elsewhere is
// waited for, since that panel comes through the queue; a CPU, a dropped player or the tutorial
// opens by delay. Nothing is sent in the last case: the panel comes from the member's m_iPick on
// this cabinet.
void CQuizPairWormEaten::UpdateOpen()
{
    const float t = GetStateTime();
    const int32_t limit = PanelSeconds(QuizMgr_GetQuizLevel()) * 60;
    CQuizPairWormEatenMember* q = At(m_iTurnPos);
    const int32_t h = m_Board.HitTest();
    if (Tutorial_IsRunning() && m_iTurnPos == 0 && PassedOpen(48.0f) && q != nullptr) {
        // Uses the same m_iPick that later opens the panel, so the balloon points at the
        // tutorial's choice.
        if (const float* p = m_Board.GetPanelPos(m_Board.PickRandom(q->m_iPick))) {
            Tutorial_ShowBalloon(0, 2, p[0], p[1]);
        }
    }
    if (m_iTurnPos == 0 && !m_iTutorial) {
        int32_t index = -1;
        if (IsTimeUp()) {
            // On time up a random panel is opened here and its index sent below, so the other
            // cabinets open that one and do not draw their own.
            index = m_Board.OpenRandom(int32_t(jbRandomInt(10000)), WORMOPEN_OWN);
        } else if (h >= 0) {
            m_Board.OpenPanel(h, WORMOPEN_OWN);
            index = h;
        } else {
            return;
        }
        Send(PAIRWORM_MSG_PANEL, index);
        m_Frame.ShowCover(2);
        OpeningStep(q, index);
        return;
    }
    if (q == nullptr) {
        return;
    }
    if (!q->m_iCpu && !q->m_iDropped && !m_iTutorial) {
        // A human on another cabinet: its panel comes in code 0.
        if (t > float(2 * limit)) {
            NetCheckMgr_NetworkDownRequest(kNetReason, 0);
            OpeningStep(q, m_Board.OpenRandom(q->m_iPick, WORMOPEN_OTHER));
        }
        return;
    }
    if (t >= float(q->m_iOpenDelay) || IsTimeUp()) {
        OpeningStep(q, m_Board.OpenRandom(q->m_iPick, WORMOPEN_OTHER));
    }
}

void CQuizPairWormEaten::ExitOpen()
{
    const int32_t seconds = PanelSeconds(QuizMgr_GetQuizLevel());
    const int32_t spent = int32_t(GetStateTime() / 60.0f * 100.0f);
    // m_iTurnPos can be -1 if no position holds the slot, hence the check before indexing. The
    // time is capped at the limit: with 7 seconds, 450 frames come to 750 hundredths and count as
    // 700.
    if (m_iTurnPos >= 0 && m_iTurnPos < 4) {
        m_aiAnswerTime[m_iTurnPos] += spent < seconds * 100 ? spent : seconds * 100;
    }
    if (m_iTurnPos == 0) {
        m_Board.SetBlinkAll(0);
    }
    if (!Tutorial_IsRunning()) {
        GuideMgr_FadeOut();
    }
}

// ---- [decision]

namespace {
int32_t DecisionSeconds() { return Tutorial_IsRunning() ? 5 : 4; }
} // namespace

void CQuizPairWormEaten::EnterDecide()
{
    StartTimeLimit(float(DecisionSeconds() * 60), 1, 1, -1);
    const bool mine = MyPairDecides();
    if (mine) {
        m_Buttons.Show();
        m_Frame.ShowCover(2);
    }
    if (m_iTutorial) {
        if (m_iTutorialStep != 0) {
            Tutorial_SetMessage("２人とも「答える」を選んだ場合、\n先に選んだプレイヤーが解答します。");
            QuizFx_PlayVoice("system_mirk/800000143.adx", 1264);
        } else {
            Tutorial_SetMessage("「答える」か「パスする」を選択します。");
            QuizFx_PlayVoice("system_mirk/800000142.adx", 1263);
        }
        Tutorial_SetFrameRect(250.0f, 470.0f, 774.0f, 700.0f);
    } else if (mine) {
        GuideMgr_FadeIn(5);
    }
}

// The index is the player within the deciding pair, 0 or 1, not a position. The time is in
// hundredths of a second and settles who answers when both want to.
void CQuizPairWormEaten::Decide(int32_t index, int32_t decision, int32_t time)
{
    m_aiDecision[index] = decision;
    m_aiDecisionTime[index] = time;
}

// Collects the decisions of both players of the pair, then picks the answerer. The own choice
// comes from the buttons, a remote human's through HeadHandled, and that of a CPU or dropped
// member, or anyone in the tutorial, is worked out in the loop. Nothing moves on until neither is
// undecided.
void CQuizPairWormEaten::UpdateDecide()
{
    const float t = GetStateTime();
    const int32_t d = DecisionSeconds();
    const int32_t raw = int32_t(t * 100.0f / 60.0f);
    // The clamped time is for scores and messages; raw keeps running past the limit. 130 frames
    // give 216, and with a 4 second limit anything above 400 is cut to 400.
    const int32_t c = raw < 0 ? 0 : raw > d * 100 ? d * 100 : raw;
    const int32_t base = m_iTurnPos & 2;
    if (Tutorial_IsRunning()) {
        if (m_iTutorialStep == 0 && PassedOpen(204.0f)) {
            Tutorial_ShowBalloon(0, 2, 620.0f, 545.0f);
        } else if (m_iTutorialStep == 1 && PassedOpen(216.0f)) {
            Tutorial_ShowBalloon(0, 2, 340.0f, 545.0f);
        }
    }
    if (base == 0 && !m_iTutorial && m_aiDecision[0] == PAIRWORM_UNDECIDED) {
        if (IsTimeUp()) {
            Decide(0, PAIRWORM_DO_PASS, c);
            Send(PAIRWORM_MSG_PASS, d * 100);
            m_Buttons.PressPass();
        } else if (m_Buttons.m_iChoice == 1) {
            Decide(0, PAIRWORM_DO_ANSWER, c);
            Send(PAIRWORM_MSG_ANSWER, c);
            StopTimeLimit();
        } else if (m_Buttons.m_iChoice == 2) {
            Decide(0, PAIRWORM_DO_PASS, c);
            Send(PAIRWORM_MSG_PASS, c);
            StopTimeLimit();
        }
        // A partner who answered earlier than the local clock takes the answer.
        if (m_aiDecision[0] == PAIRWORM_UNDECIDED && m_aiDecision[1] == PAIRWORM_DO_ANSWER && c > m_aiDecisionTime[1]) {
            Decide(0, PAIRWORM_DO_PASS, c);
            Send(PAIRWORM_MSG_PASS, c);
            m_Buttons.HideAll();
        }
        if (m_aiDecision[0] == PAIRWORM_UNDECIDED && m_aiDecision[1] == PAIRWORM_DO_PASS) {
            m_Buttons.ShowPassInfo();
        }
    }
    for (int32_t i = 0; i < 2; i++) {
        CQuizPairWormEatenMember* m = At(base + i);
        // Skips players who have decided already and connected humans outside the tutorial, whose
        // choice must come from them.
        if (m == nullptr || m_aiDecision[i] != PAIRWORM_UNDECIDED || !(m->m_iCpu || m->m_iDropped || m_iTutorial)) {
            continue;
        }
        const int32_t delay = m->OnEvent(PAIRWORM_EV_DECISION_DELAY, 0, 0, 0);
        m_aiDecisionTime[i] = delay;
        int32_t decision = PAIRWORM_UNDECIDED;
        // A member passes if its partner has already chosen to answer. The result for i = 0 is
        // stored before i = 1 is looked at, so two members decided by this loop do not both
        // answer.
        if (m_aiDecision[1 - i] == PAIRWORM_DO_ANSWER) {
            decision = PAIRWORM_DO_PASS;
            m_aiDecisionTime[i] = raw;
        } else if (delay < raw) {
            decision = m->OnEvent(PAIRWORM_EV_WILL_ANSWER, 0, 0, 0) ? PAIRWORM_DO_ANSWER : PAIRWORM_DO_PASS;
        }
        m_aiDecision[i] = decision;
        if (decision != PAIRWORM_UNDECIDED && m_iTutorial && i == 0) {
            if (decision == PAIRWORM_DO_ANSWER) {
                m_Buttons.PressAnswer();
            } else {
                m_Buttons.PressPass();
            }
        }
    }
    // Three times the limit, 720 frames for 4 seconds, without a decision counts as a lost
    // connection. The undecided are entered as passes, so the state can end.
    if (t > float(d * 60 * 3)) {
        NetCheckMgr_NetworkDownRequest(kNetReason, 0);
        for (int32_t i = 0; i < 2; i++) {
            if (m_aiDecision[i] == PAIRWORM_UNDECIDED) {
                Decide(i, PAIRWORM_DO_PASS, d * 100);
            }
        }
    }
    if (m_aiDecision[0] == PAIRWORM_UNDECIDED || m_aiDecision[1] == PAIRWORM_UNDECIDED) {
        return;
    }
    const bool a0 = m_aiDecision[0] == PAIRWORM_DO_ANSWER, a1 = m_aiDecision[1] == PAIRWORM_DO_ANSWER;
    if (!a0 && !a1) {
        m_iAnswerer = -1;
        RequestState(PAIRWORM_BOTHPASS, 0);
        return;
    }
    if (a0 && a1) {
        const int32_t t0 = m_aiDecisionTime[0], t1 = m_aiDecisionTime[1];
        // The earlier time wins, and equal times go to the lower member number. Positions differ
        // from cabinet to cabinet but member numbers do not, so all of them settle on the same
        // answerer.
        const bool first = t0 != t1 ? t0 < t1 : Game_PosToMemberNo(base) < Game_PosToMemberNo(base + 1);
        m_iAnswerer = first ? base : base + 1;
    } else {
        m_iAnswerer = a0 ? base : base + 1;
    }
    RequestState(PAIRWORM_CHOSEN, 0);
}

void CQuizPairWormEaten::ExitDecide()
{
    if (m_iTutorial) {
        Tutorial_HideMessage();
    } else {
        GuideMgr_FadeOut();
    }
    StopTimeLimit();
    m_Board.ResetArrows();
    const int32_t base = m_iTurnPos & 2;
    // Decision times count towards the answer time only in regular turns, not on the second
    // chance. They are added before the loop below clears them.
    if (!m_iSecondChance) {
        m_aiAnswerTime[base] += m_aiDecisionTime[0];
        m_aiAnswerTime[base + 1] += m_aiDecisionTime[1];
    }
    // Both entries must be undecided when the next decision starts, or UpdateDecide would take the
    // old choices at once.
    for (int32_t i = 0; i < 2; i++) {
        m_aiDecision[i] = PAIRWORM_UNDECIDED;
        m_aiDecisionTime[i] = 0;
    }
    m_Frame.ResetChange();
}

// ---- [answer]

void CQuizPairWormEaten::EnterAnswer()
{
    // The integer division drops a part of a second: a limit of 1250 gives 12 seconds, which is
    // 720 frames.
    StartTimeLimit(float((m_iAnswerLimit / 100) * 60), 1, 1, -1);
    const int32_t a = m_iAnswerer;
    if (a == 0 || m_iTutorial) {
        for (int32_t c : {ANSCMD_OPEN, ANSCMD_CHOICES_ON, ANSCMD_INPUT_ON, ANSCMD_HIDE_ANSWER}) {
            m_pPanel->Command(c, 0, 0);
        }
    } else {
        // Someone else answers, so the panel opens for watching. The partner's choices are shown,
        // the rivals' are switched off, and the cover frame differs between the two.
        const bool partner = a == 1;
        m_pPanel->Command(ANSCMD_OPEN, 0, 0);
        m_pPanel->Command(partner ? ANSCMD_CHOICES_ON : ANSCMD_CHOICES_OFF, 0, 0);
        m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
        m_pPanel->Command(TYPCMD_COVER_FRAME, partner ? 1 : 2, 0);
    }
    if (CQuizPairWormEatenMember* q = At(a)) {
        q->OnEvent(PAIRWORM_EV_ANSWER, 0, 0, 0);
    }
    if (CQuizPairWormEatenMember* p = At(a ^ 1)) {
        p->OnEvent(PAIRWORM_EV_PARTNER_ANSWERS, 0, 0, 0);
    }
    // Character touch is off while an answer is typed; leaving the state switches it on again.
    CharaTouch_SetEnable(0);
    m_Frame.HideCover();
    if (Tutorial_IsRunning()) {
        m_pPanel->StartAutoInput(1, 0, 0, 0);
    }
    m_iAnswerDone = 0;
    m_iInputFrames = 0;
    if (a == 0 && !m_iTutorial) {
        GuideMgr_FadeIn(4);
    }
}

// The own answerer is driven by the panel and reports what happens to the others. For anyone else
// this cabinet waits for a FINAL or TIMEUP message, or picks the selection itself for a CPU, a
// dropped player or the tutorial.
void CQuizPairWormEaten::UpdateAnswer()
{
    const float t = GetStateTime();
    CQuizPairWormEatenMember* q = At(m_iAnswerer);
    if (q == nullptr) {
        return;
    }
    if (m_fTimeLeft < kHurryFrames) {
        q->OnEvent(PAIRWORM_EV_HURRY, 0, 0, 0);
    }
    if (m_iAnswerer == 0 && !Tutorial_IsRunning()) {
        if (m_pPanel->m_bDecided) {
            StopTimeLimit();
            RequestState(PAIRWORM_JUDGE, 0);
            Send(PAIRWORM_MSG_FINAL, m_pPanel->GetSelect());
        } else if (!IsTimeUp()) {
            // Sends the current input on every thirtieth call, at counts 29, 59 and so on, so the
            // others can follow the typing without a message per frame.
            if (m_iInputFrames % 30 == 29) {
                Send(PAIRWORM_MSG_TYPING, m_pPanel->GetSelect());
            }
            m_iInputFrames++;
        } else {
            // Running out of time counts as wrong without judging what has been typed. Input is
            // switched off first so that it cannot still be decided.
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            StopTimeLimit();
            Send(PAIRWORM_MSG_TIMEUP, 0);
            PlayJudgeEffect(4, 0, 0, 0);
            RequestState(PAIRWORM_WRONG, 0);
        }
        return;
    }
    if (Tutorial_IsRunning() && m_pPanel->IsAutoInputDone()) {
        m_iAnswerDone = 1;
        if (m_iTutorial) {
            Tutorial_HideBalloon(0);
        }
    }
    if (m_iAnswerDone || ((q->m_iCpu || q->m_iDropped) && int32_t(t * 100.0f / 60.0f) >= kCpuAnswerHundredths)) {
        m_pPanel->Select(m_pPanel->CpuPick(q->m_iPick, q->m_iTypedCorrect));
        StopTimeLimit();
        RequestState(PAIRWORM_JUDGE, 0);
    } else if (t > float((m_iAnswerLimit / 100) * 60 * 3 + 600)) {
        m_pPanel->Select(m_pPanel->CpuPick(q->m_iPick, q->m_iTypedCorrect));
        m_iAnswerDone = 1;
        NetCheckMgr_NetworkDownRequest(kNetReason, 0);
    }
}

// The judgement's effects on the answerer and its partner (positions 0-3 only).
void CQuizPairWormEaten::Judged(bool correct)
{
    const int32_t a = m_iAnswerer;
    CQuizPairWormEatenMember* q = At(a);
    CQuizPairWormEatenMember* partner = At(a ^ 1);
    // Reactions need an answerer at a real position. The panel and board changes below do not
    // depend on that.
    if (a >= 0 && a <= 3) {
        if (correct) {
            m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
            const CPlayerData* data = Game_GetPosPlayerData(a ^ 1);
            const uint8_t* rec = QuizMgr_GetCurIndexRecord();
            // Set when byte 9 of the current question's record equals the partner's weak genre.
            // Both members receive it with the correct-answer event.
            const int32_t cover =
                data != nullptr && rec != nullptr && data->m_ICCardData.m_PlayerStatus.WeakGenre == rec[9] ? 1 : 0;
            if (q != nullptr) {
                q->OnEvent(PAIRWORM_EV_CORRECT, cover, 0, 0);
            }
            if (partner != nullptr) {
                partner->OnEvent(PAIRWORM_EV_PARTNER_CORRECT, cover, 0, 0);
            }
        } else {
            if (q != nullptr) {
                q->OnEvent(PAIRWORM_EV_WRONG, m_iSecondChance, 0, 0);
            }
            if (partner != nullptr) {
                partner->OnEvent(PAIRWORM_EV_PARTNER_WRONG, m_iSecondChance, 0, 0);
            }
        }
    } else if (correct) {
        m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
    }
    if (correct) {
        m_Board.OpenAll();
    } else {
        m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    }
    // Kept for the record written in EnterEnd: result 1 is correct and 2 wrong, answerer 1 is the
    // own player and 2 the partner. The own pair answers at most once per quiz, so a rival's
    // answer before or after does not overwrite it.
    if (a == 0 || a == 1) {
        m_iMyResult = correct ? 1 : 2;
        m_iMyAnswerer = a == 0 ? 1 : 2;
    }
    if (correct && m_iTutorial) {
        Tutorial_SetMessage("正解するとポイント獲得、\n間違えると減点です。\nさらに、解答権が相手ペアに移動します。");
        QuizFx_PlayVoice("system_mirk/800000144.adx", 1265);
    }
}

// ---- [end]

void CQuizPairWormEaten::EnterEnd()
{
    const int32_t running = Tutorial_IsRunning();
    if (!running) {
        GuideMgr_FadeOut();
    }
    m_Frame.HideBase();
    m_Frame.HideCover();
    WormQuestionFrame_ClearTextPos();
    if (!running) {
        // Each cabinet reports its own player, and the party master also reports the CPU players,
        // who have no cabinet to do it.
        if (CQuiz4PMember* own = FindMember(0)) {
            GameMgr2_SendAnswerTime(own->m_iSeat, m_aiAnswerTime[0]);
        }
        if (Game_IsPartyMaster()) {
            for (CQuiz4PMember* m : m_apMember) {
                if (m != nullptr && m->m_iCpu && m->m_iPos >= 0 && m->m_iPos < 4) {
                    GameMgr2_SendAnswerTime(m->m_iSeat, m_aiAnswerTime[m->m_iPos]);
                }
            }
        }
    }
    CPlayerData* data = Game_GetMyPlayerData();
    if (data != nullptr && !running) {
        // The own pair did not answer, so the lap reached by the last decision and the answerer
        // must not appear in the record.
        if (m_iMyResult == 0) {
            m_iLap = 0;
            m_iMyAnswerer = 0;
        }
        const int32_t kind = QuizMgr_GetQuizKind();
        data->RecordQuizResult(kind, 28, m_iMyResult, m_iLap, m_iMyAnswerer, -1);
        data->RecordQuizResult(kind, 0, -1, -1, -1, -1);
    }
}

// ---- [drawing]

void CQuizPairWormEaten::Draw()
{
    const int32_t s = GetState();
    QuizDrawScope layer(QUIZ_DRAW_LAYER);
    // The range relies on the order of the state values. END is left out because EnterEnd has
    // already hidden the frame and cleared the text position.
    if (s >= PAIRWORM_TURN && s <= PAIRWORM_DRAW && s != PAIRWORM_END) {
        FontPrint_Reset();
        // FontPrint keeps its settings between calls, so they are all set again here. 31 columns
        // hold 15 full-width characters, the row length that TextRows counts with.
        FontPrint_SetMaxColumns(31);
        FontPrint_SetPriority(kPriority);
        FontPrint_SetOverflow(1);
        FontPrint_SetHAlign(0);
        FontPrint_SetVAlign(0);
        FontPrint_SetNewlineMode(1);
        FontPrint_SetPitchX(6);
        FontPrint_SetPitchY(18);
        FontPrint_SetSize(30, 30);
        const float* o = m_Frame.m_vPictureOrigin;
        if (m_iVisual) {
            if (HyBase* image = m_pPanel->m_Question.GetImage()) {
                // The position is the centre of the quad: 261 and 130 are half of 522 and 260,
                // counted from the picture's origin.
                WzMisc::DrawTexQuad(o[0] + 261.0f, o[1] + 130.0f, 522.0f, 260.0f, static_cast<HyTexture*>(image),
                                    kPriority, 0xFFFFFFFFu, 0);
            } else if (m_pKanjiTexture != nullptr) {
                // Same place and size as the image, but the negative height flips the rendered
                // text vertically.
                WzMisc::DrawTexQuadObj(o[0] + 261.0f, o[1] + 130.0f, 522.0f, -260.0f, m_pKanjiTexture->texture,
                                       kPriority, 0xFFFFFFFFu, 0);
            }
        } else {
            FontPrint_PrintfF(m_Frame.m_vTextPos[0] - 16.0f, m_Frame.m_vTextPos[1] - 24.0f, "%s", m_szHidden);
        }
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_PrintfF(m_Frame.m_vPromptPos[0], m_Frame.m_vPromptPos[1] + 9.0f, "%s", m_szPrompt);
        // Drawn after the question, which the closed panels have to hide.
        m_Board.Draw();
    }
    for (CSprite* sp : {&m_TurnText, &m_FirstPairText, &m_OpenAllBanner, &m_DrawBanner, &m_BothPassBanner}) {
        sp->Draw(nullptr);
    }
    m_Frame.Draw();
    m_Buttons.Draw();
    CQuiz4PBase::Draw();
}
