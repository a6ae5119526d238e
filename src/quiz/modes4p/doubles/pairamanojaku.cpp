// pairamanojaku.cpp -- the doubles avoid-the-same-answer quiz: side banner, the four picks (own,
// received, CPU and dropped seats from their seeds), the overlap check blocker by blocker, the
// scores with the avoiding and pair bonuses, records and the tutorial script
//
// [tables] [controller] [mode] [answering] [overlap check] [scores] [tutorial]
#include "quiz/modes4p/doubles/pairamanojaku.h"

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/panels/tatou.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"

namespace {

// ---- [tables]

constexpr int32_t kLayoutGroup = 43;
constexpr int32_t kMarksGroup = 44;
constexpr int32_t kLayer = 61;
constexpr int32_t kSlotChara = 70;
constexpr int32_t kSlotSet = 74;
constexpr int32_t kActionCode = 3;
// Three seconds at 60 frames a second; below this the own seat shows hurry and tells the other
// cabinets once.
constexpr float kHurryFrames = 180.0f;
// Bounds the search for a CPU pick, so a question in which no choice has the wanted correctness
// cannot loop for ever.
constexpr int32_t kCpuDraws = 10000;
constexpr int32_t kStatEvent = 29;

// Message codes.
constexpr int32_t kCodeCorrect = 0;
constexpr int32_t kCodeWrong = 1;
constexpr int32_t kCodeTimeOut = 2;
constexpr int32_t kCodeHurry = 3;

// Items of the mode's layout.
constexpr int32_t kItemTutorialBanner = 1; // also the own pair's banner
constexpr int32_t kItemOtherBanner = 2;
constexpr int32_t kItemCheckTitle = 3;
constexpr int32_t kItemCorrectTitle = 4;
constexpr int32_t kItemPairBonus = 5;
constexpr int32_t kItemAmaBonus = 6;

// Reaction codes by event: fixed, pick by the seat's variant, or pick by a fresh draw below 3.
enum PickBy : int32_t { FIXED, BY_VARIANT, BY_DRAW };
// A fixed row uses a[0] alone. The other two kinds hand all six codes to Quiz_PickReaction and
// differ in where the variant comes from.
struct ReactionRow {
    int32_t event;
    PickBy by;
    int32_t a[3], b[3];
};
// Searched from the top by event number, so the rows need no order, but a second row for the same
// event would never be reached.
const ReactionRow kReactions[] = {
    {0, FIXED, {1100}, {}},
    {1, FIXED, {1110}, {}},
    {2, FIXED, {1600}, {}},
    {3, FIXED, {7000}, {}},
    {4, FIXED, {8000}, {}},
    {5, BY_VARIANT, {2301, 2201, 2101}, {2301, 2201, 2101}},
    {6, BY_DRAW, {3100, 3110, 3120}, {3100, 3110, 3120}},
    {7, BY_DRAW, {3200, 3210, 3220}, {3200, 3210, 3220}},
    {8, BY_VARIANT, {4600, 4400, 4500}, {4600, 4400, 4500}},
    {9, FIXED, {7100}, {}},
    {18, FIXED, {7100}, {}},
    {10, FIXED, {7110}, {}},
    {11, FIXED, {7120}, {}},
    {12, BY_VARIANT, {5300, 5100, 5200}, {5600, 5400, 5500}},
    {13, FIXED, {8100}, {}},
    {19, FIXED, {8100}, {}},
    {14, FIXED, {8110}, {}},
    {15, FIXED, {8120}, {}},
    {16, BY_VARIANT, {6300, 6100, 6200}, {6600, 6400, 6500}},
    {17, FIXED, {6700}, {}},
    {20, FIXED, {8400}, {}},
    {21, FIXED, {3700}, {}},
    {22, FIXED, {3720}, {}},
    {23, FIXED, {5300}, {}},
};
constexpr int32_t kThunderEvent = 20;

// Gives -1 for an event that has no row. A BY_DRAW row takes a number from the shared random
// stream, so requesting such an event inside a seeded section would shift the draws that follow it
// there.
int32_t ReactionCode(int32_t event, int32_t variant)
{
    for (const ReactionRow& r : kReactions) {
        if (r.event != event) {
            continue;
        }
        if (r.by == FIXED) {
            return r.a[0];
        }
        const int32_t v = r.by == BY_VARIANT ? variant : int32_t(jbRandomInt(3));
        return Quiz_PickReaction(v, r.a[0], r.a[1], r.a[2], r.b[0], r.b[1], r.b[2]);
    }
    return -1;
}

void SetCode(int32_t slot, int32_t code)
{
    const int32_t words[5] = {code, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, kActionCode, words);
}

// Starts clip 0 from the beginning and queues `next` behind it. Auto-hide is switched off because
// an earlier CloseClip on the same sprite leaves it on.
void Open(CSprite* s, int32_t next)
{
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    s->SetAutoHide(0);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetNextClip(next);
}

// Plays the closing clip with nothing queued, so that auto-hide can take the sprite away when the
// clip ends.
void CloseClip(CSprite* s, int32_t clip)
{
    if (s == nullptr) {
        return;
    }
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->ClearNextClip();
    s->SetAutoHide(1);
}

// Leaves visibility untouched: a sprite that is hidden stays hidden, in contrast to Open.
void PlayThen(CSprite* s, int32_t clip, int32_t next)
{
    if (s == nullptr) {
        return;
    }
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetNextClip(next);
}

// Card variants of ShowMark kind 2: the variant and its clip (then clip 3).
struct CardVariant {
    int32_t variant, clip;
};
// The variant numbers are this code's own and differ from the clips: variant 2, a right answer,
// plays clip 4, and variant 12, a failed block, plays clip 13.
const CardVariant kCardVariants[] = {{0, 6}, {1, 1}, {2, 4}, {3, 5}, {4, 10}, {10, 11}, {11, 12}, {12, 13}};
// Items of the seat's sprite group by ShowMark type.
const int32_t kMarkItems[7] = {1, 2, 5, 6, 3, 4, 8};
// Indices into kMarkItems, so kMarkOverlap (2) is item 5. The order matters: SettleMarks loops
// from kMarkOverlap to kMarkBlockMiss, and ShowMark compares against kMarkNoOverlap and
// kMarkBlockMiss as upper ends of ranges.
constexpr int32_t kMarkCard = 0;
constexpr int32_t kMarkPair = 1;
constexpr int32_t kMarkOverlap = 2;
constexpr int32_t kMarkNoOverlap = 3;
constexpr int32_t kMarkBlockHit = 4;
constexpr int32_t kMarkBlockMiss = 5;
constexpr int32_t kMarkPoints = 6;

const char* ResultLetter(int32_t r) { return r == 1 ? "O" : r == 2 ? "X" : r == 3 ? "T" : "-"; }

} // namespace

// ---- [controller]

CQuizPairAmanojakuMember::CQuizPairAmanojakuMember()
{
    m_Marks.Create(kMarksGroup);
    if (CSprite* s = m_Marks.GetSprite(0)) {
        s->SetVisible(1);
    }
    m_iPhase = 0;
}

CQuizPairAmanojakuMember::~CQuizPairAmanojakuMember() { m_Marks.Release(); }

CQuizPairAmanojaku* CQuizPairAmanojakuMember::Mode() const { return static_cast<CQuizPairAmanojaku*>(m_pMode); }

void CQuizPairAmanojakuMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                     int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    // Positions 2 and 3 are the opposing pair; their texts stay masked until a PAIRAMA_EV_REVEAL.
    m_bHidden = position > 1 ? 1 : 0;
    // When both of a pair pick the same choice, one card stands for the two, and the
    // representative is the seat that shows it. The tutorial fixes seats 0 and 2 so the script
    // looks the same each time.
    m_bRepresentative = mode->m_iTutorial ? (seat == 0 || seat == 2 ? 1 : 0) : Game_GetPairTurn(position);
    // The seat's own stream, so every cabinet draws the same time and correctness.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    CpuParam_SetSeat(seat);
    int32_t seconds = CpuParam_GetInt(156);
    // The time is in hundredths of a second, spread about two seconds either way: a parameter of 5
    // gives roughly 300 to 700. The clamp to 2 keeps the result from falling below 0. It is drawn
    // for human seats too, since a seat that drops out answers by it.
    seconds = seconds < 2 ? 2 : seconds > 10 ? 10 : seconds;
    m_fCpuTime = float(seconds * 100 + WzMisc::RandomRange(0, 400) - 200);
    // The parameter is a percentage: 100 makes the seat right every time, 0 never. This draw must
    // stay after the time's, because both come from the same seeded stream.
    m_bCpuCorrect = int32_t(jbRandomInt(100)) < CpuParam_GetInt(155) ? 1 : 0;
    jbSetRandomSeed(saved);
}

// Turns the stored pick into an index the question really has. A received pick can be as large as
// 255: with 8 choices it becomes 7. No pick, or a question without choices, gives -1, which
// ChoiceText answers with an empty string.
int32_t CQuizPairAmanojakuMember::ChoiceIndex() const
{
    const int32_t n = Mode()->ChoiceCount();
    if (n <= 0 || m_iChoice < 0) {
        return -1;
    }
    return m_iChoice >= n ? n - 1 : m_iChoice;
}

// Makes the pick for a CPU or dropped seat. Nothing is sent: the draw is seeded with the seat's
// own seed, so the pick is reproduced from that seed. The previous random state is put back
// afterwards.
void CQuizPairAmanojakuMember::CpuAnswer()
{
    CQuizPairAmanojaku* mode = Mode();
    mode->RequestMemberReaction(m_iSeat, 8);
    const int32_t n = mode->ChoiceCount();
    int32_t choice = -1; // a question without choices gives the CPU none
    if (n > 0) {
        const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
        // Draws until the choice's correctness matches the one decided in Setup. If none matches
        // within the limit, the last draw stands.
        for (int32_t i = 0; i < kCpuDraws; i++) {
            choice = int32_t(jbRandomInt(uint32_t(n)));
            if (mode->ChoiceCorrect(choice) == (m_bCpuCorrect != 0)) {
                break;
            }
        }
        jbSetRandomSeed(saved);
    }
    SetParam(m_bCpuCorrect ? PAIRAMA_CORRECT : PAIRAMA_WRONG);
    m_iAnswerTime = int32_t(m_fCpuTime);
    mode->RequestMemberReaction(m_iSeat, 8);
    m_iChoice = choice;
    m_fCpuElapsed = m_fCpuTime;
    m_iReaction = m_iSeed % 3; // C++'s remainder keeps the seed's sign, as the other cabinets do
    SetPhase(2);
}

// A countdown that fires once when it reaches zero; a timer at 0 is idle. It is set to 0 before
// the callback runs, so the callback could arm it again without its value being overwritten.
void CQuizPairAmanojakuMember::Tick(float& timer, float d, void (CQuizPairAmanojakuMember::*done)())
{
    if (timer <= 0.0f) {
        return;
    }
    timer -= d;
    if (timer <= 0.0f) {
        timer = 0.0f;
        (this->*done)();
    }
}

void CQuizPairAmanojakuMember::SettleMarks()
{
    // Covers the four marks of the check, from overlap to block miss; kind 2 with variant 0 moves
    // them to their resting clip.
    for (int32_t type = kMarkOverlap; type <= kMarkBlockMiss; type++) {
        ShowMark(type, 2, 0);
    }
}

void CQuizPairAmanojakuMember::ClosePairMark() { ShowMark(kMarkPair, 1, 0); }
void CQuizPairAmanojakuMember::SettleCard() { ShowMark(kMarkCard, 2, 11); }
void CQuizPairAmanojakuMember::ShowText() { m_bShowText = 1; }

void CQuizPairAmanojakuMember::Update()
{
    CQuiz4PMember::Update();
    const float d = FrameTimer_GetFrameDelta();
    // Phase 1 is answering. A seat that dropped out is treated like a CPU from then on, whereas
    // one that had already answered is in phase 2 and keeps its pick.
    if (m_iPhase == 1 && (m_iCpu || m_iDropped)) {
        // Frames to hundredths of a second, to compare with m_fCpuTime: 90 frames make 150. In the
        // tutorial the clock runs but no pick follows, as TutorialPick sets the picks.
        m_fCpuElapsed = float(int32_t(m_fPhaseTime) * 100 / 60);
        if (!m_pMode->m_iTutorial && m_fCpuElapsed > m_fCpuTime) {
            CpuAnswer();
        }
    }
    Tick(m_fMarkTime, d, &CQuizPairAmanojakuMember::SettleMarks);
    Tick(m_fPairMarkTime, d, &CQuizPairAmanojakuMember::ClosePairMark);
    Tick(m_fCardSettleTime, d, &CQuizPairAmanojakuMember::SettleCard);
    Tick(m_fTextDelay, d, &CQuizPairAmanojakuMember::ShowText);
    m_Marks.Evaluate();
    m_Marks.UpdateScaled(1.0f);
}

const char* CQuizPairAmanojakuMember::AnswerText() const
{
    // Timing out is tested before the mask, so an opponent who ran out of time shows as such even
    // while its pair's texts are still hidden.
    if (TimedOut()) {
        return "TIME OVER";
    }
    if (m_bHidden) {
        return "？？？";
    }
    return Mode()->ChoiceText(ChoiceIndex());
}

void CQuizPairAmanojakuMember::Draw()
{
    CQuiz4PMember::Draw();
    CSprite* card = m_Marks.GetSprite(kMarkItems[kMarkCard]);
    // For a shared answer the representative alone prints the text. m_bShowText holds it back for
    // a few frames after the card starts turning.
    if ((!m_bPairAnswer || m_bRepresentative) && card != nullptr && card->IsVisible() && m_bShowText) {
        const SpriteElementValues* at = card->GetElementValues(1);
        const SpriteElementValues* sx = card->GetElementValues(2);
        const SpriteElementValues* sy = card->GetElementValues(3);
        jbMatrix m, scaled, turned;
        // The text follows the card's animation: element 1 gives place and rotation, element 2 the
        // scale, and element 3 a further vertical scale multiplied in. A null element counts as no
        // shift, no turn and scale 1.
        jbMakeTranslationMatrix(&m, at != nullptr ? at->x : 0.0f, at != nullptr ? at->y : 0.0f, 0.0f);
        jbScaleMatrix(&scaled, &m, sx != nullptr ? sx->scaleX : 1.0f,
                      (sx != nullptr ? sx->scaleY : 1.0f) * (sy != nullptr ? sy->scaleY : 1.0f), 0.0f);
        jbRotateMatrixZ(&turned, &scaled, int32_t(-(at != nullptr ? at->rotation : 0.0f) * 182.04445f));
        FontPrint_Reset();
        FontPrint_SetLayer(kLayer);
        FontPrint_SetMatrix(&turned);
        FontPrint_SetFont(1);
        const float scale = m_bPairAnswer ? 1.2f : 0.9f;
        FontPrint_SetScale(scale, scale);
        FontPrint_SetMaxColumns(m_bPairAnswer ? 17 : 16);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(card->GetPriority() - 2);
        // A masked text is drawn half transparent; a revealed one, or a timeout, fully opaque.
        FontPrint_SetColor(0, 0, 0, m_bHidden && !TimedOut() ? 128 : 255);
        FontPrint_Printf(0, 0, "%s", AnswerText());
    }
    DrawLayer_Select(kLayer);
    m_Marks.Draw();
}

// The one entry for a seat's marks. Kind 0 opens, kind 1 closes, kind 2 changes a mark's clip; the
// variant matters for kind 2 alone. Unknown types and absent sprites are ignored, so callers need
// no checks.
void CQuizPairAmanojakuMember::ShowMark(int32_t type, int32_t kind, int32_t variant)
{
    if (type < 0 || type > kMarkPoints) {
        return;
    }
    // Points are exempt from this rule, so both members of a pair still show their own points.
    if (type <= kMarkBlockMiss && m_bPairAnswer && !m_bRepresentative) {
        return; // the representative shows the pair's one card
    }
    CSprite* s = m_Marks.GetSprite(kMarkItems[type]);
    if (s == nullptr) {
        return;
    }
    const bool card = type == kMarkCard;
    // Item 0 of the seat's group holds the anchors: the positions, 6 and 7 the pairs' centres,
    // 8 + position the points.
    if (CSprite* anchor = m_Marks.GetSprite(0); anchor != nullptr && kind == 0) {
        const bool ownPair = m_iPos < 2;
        // Examples: points at position 2 go to element 10; a shared card goes to 6 for positions 0
        // and 1 and to 7 for 2 and 3; everything else goes to the position's own element. Block
        // marks stay with their seat even when the pair shares an answer.
        const int32_t element = type == kMarkPoints                       ? 8 + m_iPos
                                : type <= kMarkNoOverlap && m_bPairAnswer ? (ownPair ? 6 : 7)
                                                                          : m_iPos;
        s->AttachTo(anchor, element);
    }
    if (kind == 0) {
        if (card) {
            // The card opens with cell 4; PAIRAMA_EV_OPEN_CARD replaces it with the card's colour
            // index when it turns over.
            WzMisc::DrawSpriteCell(s, 7, 4);
        }
        if (card) {
            WzMisc::DrawSpriteCell(s, 9, m_bPairAnswer ? 2 : 0);
        }
        Open(s, card ? 3 : 2);
        s->SetLoop(1);
    } else if (kind == 1) {
        if (card) {
            WzMisc::DrawSpriteCell(s, 9, m_bPairAnswer ? 2 : 0);
        }
        CloseClip(s, card ? 2 : 1);
    } else if (card) {
        // A variant without a row leaves the card as it is.
        for (const CardVariant& v : kCardVariants) {
            if (v.variant == variant) {
                PlayThen(s, v.clip, 3);
            }
        }
    } else if (variant == 0) {
        // The resting clip of a mark, with a separate one for a shared answer; nothing is queued
        // and looping is off, so it stops at the end.
        s->SetClip(m_bPairAnswer ? 5 : 4);
        s->ClearNextClip();
        s->SetLoop(0);
    }
}

// The mode drives its members through these events, often by sending one to the whole table. Just
// the three GET events return a value; the others return 0.
int32_t CQuizPairAmanojakuMember::OnEvent(int32_t type, int32_t a, int32_t b, int32_t c)
{
    const int32_t tutorial = m_pMode->m_iTutorial;
    switch (type) {
    case PAIRAMA_EV_START:
        // Starts a seat from phase 0 alone, so a seat that is answering or has answered is not set
        // back.
        if (m_iPhase == 0) {
            SetPhase(1);
        }
        return 0;
    case PAIRAMA_EV_PAIR: m_bPairAnswer = 1; return 0;
    case PAIRAMA_EV_COLOUR: m_iCardIndex = a; return 0;
    case PAIRAMA_EV_SHOW_CARD:
        ShowMark(kMarkCard, 0, 0);
        if (m_bPairAnswer) {
            ShowMark(kMarkPair, 0, 0);
            m_fPairMarkTime = 120.0f;
        }
        return 0;
    case PAIRAMA_EV_OPEN_CARD:
        if (CSprite* s = m_Marks.GetSprite(kMarkItems[kMarkCard])) {
            // The colour goes in before the turning clip starts; the text follows 5 frames later
            // through m_fTextDelay.
            WzMisc::DrawSpriteCell(s, 7, m_iCardIndex);
        }
        ShowMark(kMarkCard, 2, 0);
        m_fTextDelay = 5.0f;
        return 0;
    case PAIRAMA_EV_BLOCKER_TURN: ShowMark(kMarkCard, 2, 10); return 0;
    case PAIRAMA_EV_OVERLAP:
        if (TimedOut()) {
            return 0;
        }
        // The argument selects the case: -2 closes the no-overlap mark before the next blocker, -1
        // closes both marks, above 0 is a match and 0 is none.
        if (a == -2) {
            ShowMark(kMarkNoOverlap, 1, 0);
        } else if (a == -1) {
            ShowMark(kMarkOverlap, 1, 0);
            ShowMark(kMarkNoOverlap, 1, 0);
        } else if (!m_bOverlapped && a > 0) {
            ShowMark(kMarkOverlap, 0, 0);
            ShowMark(kMarkCard, 2, 1);
            // Latches for the rest of the question: once one blocker has matched this seat, the
            // other can neither show the overlap again nor turn it into a no-overlap. The avoiding
            // bonus depends on this flag.
            m_bOverlapped = 1;
            m_fMarkTime = 60.0f;
        } else if (!m_bOverlapped && a == 0) {
            ShowMark(kMarkNoOverlap, 0, 0);
            m_fMarkTime = 40.0f;
        }
        return 0;
    case PAIRAMA_EV_BLOCK_HIT:
        if (a == 0) {
            ShowMark(kMarkBlockHit, 0, 0);
            ShowMark(kMarkCard, 2, 4);
            m_fMarkTime = 40.0f;
        }
        // Set for a repeated hit too, where a is not 0 and no mark appears, so the card still
        // comes back to its settled look.
        m_fCardSettleTime = 40.0f;
        return 0;
    case PAIRAMA_EV_BLOCK_MISS:
        if (a == 0) {
            ShowMark(kMarkBlockMiss, 0, 0);
            if (!tutorial) {
                ShowMark(kMarkCard, 2, 12);
            }
            m_fMarkTime = 40.0f;
        }
        return 0;
    case PAIRAMA_EV_REVEAL: m_bHidden = 0; return 0;
    case PAIRAMA_EV_JUDGE: ShowMark(kMarkCard, 2, a != 0 ? 2 : 3); return 0;
    case PAIRAMA_EV_POINTS:
        m_iPoints = a;
        if (CSprite* s = m_Marks.GetSprite(kMarkItems[kMarkPoints])) {
            // The digits are cut from the absolute value and the sign goes to a cell of its own:
            // -5 gives 0, 5 and sign cell 1. Zero also takes cell 1. Two digits are shown, so 100
            // or more would lose its front digit.
            const int32_t v = a < 0 ? -a : a;
            WzMisc::DrawSpriteCell(s, 1, v / 10 % 10);
            WzMisc::DrawSpriteCell(s, 2, v % 10);
            WzMisc::DrawSpriteCell(s, 3, a <= 0 ? 1 : 0);
        }
        ShowMark(kMarkPoints, 0, 0);
        // The tutorial shows points without touching the real scores.
        if (!tutorial) {
            GameMgr2_AddScore(m_iSeat, a, -1, 0);
        }
        return 0;
    case PAIRAMA_EV_POINTS_CLOSE: ShowMark(kMarkPoints, 1, 0); return 0;
    case PAIRAMA_EV_CLOSE:
        m_bShowText = 0;
        for (int32_t t = kMarkCard; t <= kMarkPoints; t++) {
            ShowMark(t, 1, 0);
        }
        return 0;
    case PAIRAMA_EV_GET_COLOUR: return m_iCardIndex;
    case PAIRAMA_EV_GET_PAIR: return m_bPairAnswer;
    case PAIRAMA_EV_GET_OVERLAP: return m_bOverlapped;
    default:
        (void)b;
        (void)c;
        return 0;
    }
}

// ---- [mode]

CQuizPairAmanojaku::CQuizPairAmanojaku(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    CreateMembers();
    m_Layout.Create(kLayoutGroup);
    if (CSprite* s = m_Layout.GetSprite(0)) {
        s->SetVisible(1);
    }
    m_iBlocker = 0;
    m_bOverlapScored = 0;
    RequestState(PAIRAMA_BANNER, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("選択肢から、ひとりひとつずつ解答する一問多答クイズです。");
        QuizFx_PlayVoice("system_mirk/800000127.adx", 1248);
    }
}

CQuizPairAmanojaku::~CQuizPairAmanojaku() { m_Layout.Release(); }

// Takes the panel down before the base and clears the pointer, which ChoiceCount and the methods
// built on it test before use.
void CQuizPairAmanojaku::Kill()
{
    if (m_pPanel != nullptr) {
        m_pPanel->Kill();
        m_pPanel = nullptr;
    }
    CQuiz4PBase::Kill();
}

void CQuizPairAmanojaku::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuizPairAmanojakuMember>(seat, position, isCpu, isSelf, seed);
}

// The cast relies on CreateMember, which makes this mode's members of this one type. A position
// without a member gives null, and callers have to expect that.
CQuizPairAmanojakuMember* CQuizPairAmanojaku::At(int32_t position) const
{
    return static_cast<CQuizPairAmanojakuMember*>(FindMember(position));
}

CQuizPairAmanojakuMember* CQuizPairAmanojaku::Own() const { return At(0); }

CAnswerPanelTatou* CQuizPairAmanojaku::Panel() const { return static_cast<CAnswerPanelTatou*>(m_pPanel); }

int32_t CQuizPairAmanojaku::ChoiceCount() const
{
    return m_pPanel != nullptr ? m_pPanel->m_Question.GetChoiceCount() : 0;
}

bool CQuizPairAmanojaku::ChoiceCorrect(int32_t i) const
{
    // The range test comes first and also covers a null panel, because ChoiceCount is then 0 and
    // no index passes.
    return i >= 0 && i < ChoiceCount() && (m_pPanel->m_Question.GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) != 0;
}

const char* CQuizPairAmanojaku::ChoiceText(int32_t i) const
{
    return i >= 0 && i < ChoiceCount() ? m_pPanel->m_Question.GetChoice(i)->GetText() : "";
}

// Nonzero means that positions 2 and 3 are the avoiding pair, zero that the own pair is. As
// positions are counted from this cabinet, PairA and PairB give positions, not seats.
int32_t CQuizPairAmanojaku::SideQuery() const { return QuizMgr_SubQuery(42, 0, 0); }

void CQuizPairAmanojaku::PairA(int32_t out[2]) const
{
    out[0] = SideQuery() != 0 ? 2 : 0;
    out[1] = out[0] + 1;
}

void CQuizPairAmanojaku::PairB(int32_t out[2]) const
{
    out[0] = SideQuery() != 0 ? 0 : 2;
    out[1] = out[0] + 1;
}

void CQuizPairAmanojaku::RequestMemberReaction(int32_t member, int32_t event)
{
    CQuiz4PMember* m = Member(member);
    if (m == nullptr || m->m_iAbsent) {
        return;
    }
    // Reactions are asked for by seat, but the display slots run by position: the member at
    // position 2 is on slot 72. An absent member has been filtered out above.
    SetCode(kSlotChara + m->m_iPos, ReactionCode(event, m->m_iReaction));
    if (event == kThunderEvent) {
        RequestJudgeSound(0);
    }
}

void CQuizPairAmanojaku::Update()
{
    CQuiz4PBase::Update();
    ReceiveAnswers();
    m_Layout.Evaluate();
    m_Layout.UpdateScaled(1.0f);
}

void CQuizPairAmanojaku::Draw()
{
    CQuiz4PBase::Draw();
    DrawLayer_Select(kLayer);
    m_Layout.Draw();
}

void CQuizPairAmanojaku::Send(int32_t code, int32_t valueA)
{
    if (m_iTutorial) {
        return; // the tutorial's picks are scripted on every cabinet
    }
    QuizComm m(0, 0);
    m.m_Code = uint8_t(code);
    m.m_ValueA = valueA;
    m.m_ValueB = 0;
    m.Send();
}

void CQuizPairAmanojaku::ReceiveAnswers()
{
    QuizComm m(0, 0);
    // At most one message is taken per frame; further ones wait for the following frames.
    if (m.Receive()) {
        ApplyMessage(m);
    }
}

void CQuizPairAmanojaku::ApplyMessage(const QuizComm& m)
{
    const int32_t sender = m.m_Sender;
    // The own answer was already applied in UpdateAnswer, so a message from the own seat is
    // dropped, as is a sender number above 3, which is no seat.
    if (sender > 3 || (m_pOwnMember != nullptr && sender == m_pOwnMember->m_iSeat)) {
        return;
    }
    auto* c = static_cast<CQuizPairAmanojakuMember*>(Member(sender));
    if (c == nullptr) {
        return;
    }
    // Unsigned, so that shifting the time down brings in no sign bits. UpdateAnswer packs it as
    // choice, reaction and time: choice 2, reaction 1 and 4.50 s give 450 << 16 | 1 << 8 | 2 =
    // 29491458.
    const uint32_t a = uint32_t(m.m_ValueA);
    switch (m.m_Code) {
    case kCodeCorrect:
    case kCodeWrong:
        c->SetParam(m.m_Code == kCodeCorrect ? PAIRAMA_CORRECT : PAIRAMA_WRONG);
        c->SetPhase(2);
        c->m_iChoice = int32_t(a & 0xFFu); // clamped wherever it indexes the question
        c->m_iReaction = int32_t(a >> 8 & 0xFFu);
        c->m_iAnswerTime = int32_t(a >> 16);
        RequestMemberReaction(sender, 8);
        break;
    case kCodeTimeOut:
        c->SetParam(PAIRAMA_TIMEOVER);
        c->SetPhase(2);
        // A timeout message carries no value; the whole answer time is entered as the time used.
        c->m_iAnswerTime = GetAnswerTime();
        break;
    case kCodeHurry: RequestMemberReaction(sender, 7); break;
    default: break;
    }
}

void CQuizPairAmanojaku::InitState()
{
    switch (GetState()) {
    case PAIRAMA_BANNER: {
        // The panel is built here for the tutorial too, which then leaves for its own state at
        // once. The states after this one use m_pPanel without testing it, so they rely on this
        // one having run.
        auto* panel = new CAnswerPanelTatou(this);
        m_pPanel = panel;
        if (m_iTutorial) {
            panel->LoadSampleQuestion();
            RequestState(PAIRAMA_TUTORIAL, 0);
        } else {
            panel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
            // The own pair's banner when it avoids, the other pair's when it blocks.
            m_pBanner = m_Layout.GetSprite(SideQuery() != 0 ? kItemOtherBanner : kItemTutorialBanner);
        }
        break;
    }
    case PAIRAMA_ANSWER: EnterAnswer(); break;
    // The count starts at 3, the other seats still awaited; UpdateWait lowers it as they finish.
    case PAIRAMA_WAIT: m_pPanel->Command(ANSCMD_SHOW_ANSWER, 3, 0); break;
    case PAIRAMA_CHECK: EnterCheck(true); break;
    case PAIRAMA_SCORE: EnterScore(); break;
    case PAIRAMA_TUTORIAL:
        Tutorial_SetMessage("１問ごとに、「あまのじゃく」側と、\n「阻止」側に分かれて争います。");
        QuizFx_PlayVoice("system_mirk/800000160.adx", 1281);
        QuizMgr_SubCommand(1, 0, 0);
        m_pBanner = m_Layout.GetSprite(kItemTutorialBanner);
        // One before the banner's steps 0-2, which gives the script a lead-in step before it
        // borrows UpdateBanner.
        m_iSubStep = -1;
        break;
    default: break;
    }
}

void CQuizPairAmanojaku::UpdateState()
{
    switch (GetState()) {
    case PAIRAMA_BANNER: UpdateBanner(); break;
    case PAIRAMA_PAUSE:
        if (GetStateTime() > 20.0f) {
            RequestState(PAIRAMA_ANSWER, 0);
        }
        break;
    case PAIRAMA_ANSWER: UpdateAnswer(); break;
    case PAIRAMA_WAIT: UpdateWait(); break;
    case PAIRAMA_CHECK: UpdateCheck(); break;
    case PAIRAMA_SCORE: UpdateScore(); break;
    case PAIRAMA_TUTORIAL: UpdateTutorial(); break;
    default: break;
    }
}

void CQuizPairAmanojaku::ExitState()
{
    switch (GetState()) {
    case PAIRAMA_BANNER:
        if (m_pBanner != nullptr) {
            CloseClip(m_pBanner, 1);
            QuizMgr_SubCommand(79, 1, 0);
        }
        break;
    // Members begin answering as the pause ends, so the CPU clocks start together with the
    // answering state and not during the banner.
    case PAIRAMA_PAUSE: SendMemberEvent(PAIRAMA_EV_START, 0, 0, 0); break;
    case PAIRAMA_ANSWER:
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        StopTimeLimit();
        if (Own() != nullptr) {
            // Runs on both ways out of the state, so after a timeout the own pick is whatever the
            // panel had selected. Code comparing picks must therefore ask TimedOut() first.
            Own()->m_iChoice = m_pPanel->GetSelect();
        }
        if (!m_iTutorial) {
            GuideMgr_FadeOut();
        }
        break;
    case PAIRAMA_CHECK: CloseClip(m_Layout.GetSprite(kItemCheckTitle), 1); break;
    default: break;
    }
}

// The banner's three steps (state 222, and the tutorial's steps 0-2).
void CQuizPairAmanojaku::UpdateBanner()
{
    // Without a banner sprite this returns before any step, so neither the state nor the script
    // advances.
    if (m_pBanner == nullptr) {
        return;
    }
    const float t = GetStateTime();
    if (m_iSubStep == 0 && t >= 0.0f) {
        Open(m_pBanner, 2);
        NextStep();
    } else if (m_iSubStep == 1 && t >= 10.0f) {
        QuizFx_PlaySe("se/sentaku_jyuni.adx", 486);
        NextStep();
    } else if (m_iSubStep == 2 && t >= 150.0f) {
        // The tutorial goes on to its own step 3, which closes the banner; in play the state
        // change does that through ExitState.
        if (GetState() == PAIRAMA_TUTORIAL) {
            NextStep();
        } else {
            RequestState(PAIRAMA_PAUSE, 0);
        }
    }
}

// ---- [answering]

void CQuizPairAmanojaku::EnterAnswer()
{
    SetCode(kSlotSet, 8000);
    m_pPanel->Command(ANSCMD_OPEN, 0, 0);
    m_pPanel->Command(ANSCMD_CHOICES_ON, 0, 0);
    m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
    // The answer time comes in hundredths of a second and the limit is in frames: 1000 becomes
    // 600.
    StartTimeLimit(float(GetAnswerTime() * 60 / 100), 1, 1, -1);
    // Just the own pair gets the thinking reaction.
    RequestMemberReaction(m_pOwnMember != nullptr ? m_pOwnMember->m_iSeat : 0, 6);
    if (CQuiz4PMember* p = FindPartner()) {
        RequestMemberReaction(p->m_iSeat, 6);
    }
    if (!m_iTutorial) {
        GuideMgr_FadeIn(4);
    }
    // Cleared on each entry, since the flag also decides the reaction variant sent with the
    // answer.
    m_bHurrySent = 0;
}

// Shows the partner's finished pick on the own panel. It is called every frame while answering and
// waiting, so a pick that arrives late still appears. Opponents' picks are never marked.
void CQuizPairAmanojaku::MarkPartner()
{
    CQuizPairAmanojakuMember* p = At(1);
    if (p != nullptr && p->m_iPhase == 2 && !p->TimedOut() && p->ChoiceIndex() >= 0) {
        m_pPanel->Command(TATOUCMD_BALLOON, p->ChoiceIndex(), 0);
    }
}

void CQuizPairAmanojaku::UpdateAnswer()
{
    MarkPartner();
    CQuizPairAmanojakuMember* own = Own();
    if (own == nullptr) {
        return;
    }
    const int32_t seat = own->m_iSeat;
    // A decision is looked at before the clock, so a pick made on the very last frame counts as an
    // answer and not as a timeout.
    if (m_pPanel->m_bDecided) {
        // Variant 0 for an answer given after the hurry sign, 1 for an earlier one. It travels
        // with the answer, so the character behaves alike on the other cabinets.
        own->m_iReaction = m_bHurrySent ? 0 : 1;
        own->SetParam(m_pPanel->Judge() == 1 ? PAIRAMA_CORRECT : PAIRAMA_WRONG);
        own->SetPhase(2);
        own->m_iChoice = m_pPanel->GetSelect();
        // Frames used, as hundredths of a second: 600 in total with 330 left is 270 frames, which
        // makes 450.
        own->m_iAnswerTime = int32_t((m_fTimeTotal - m_fTimeLeft) * 100.0f / 60.0f);
        // The time has 16 bits in the message, hence the limit; the choice and the reaction take 8
        // bits each below it.
        const int32_t time = own->m_iAnswerTime < 0 ? 0 : own->m_iAnswerTime > 0xFFFF ? 0xFFFF : own->m_iAnswerTime;
        const int32_t value = (own->m_iChoice & 0xFF) | (own->m_iReaction & 0xFF) << 8 | time << 16;
        Send(own->Correct() ? kCodeCorrect : kCodeWrong, value);
        RequestMemberReaction(seat, 8);
        RequestState(PAIRAMA_WAIT, 0);
    } else if (IsTimeUp()) {
        QuizFx_PlaySe("se/timeout.adx", 510);
        QuizFx_PlaySe("se/11_Zannen.adx", 12);
        own->SetParam(PAIRAMA_TIMEOVER);
        own->SetPhase(2);
        own->m_iAnswerTime = GetAnswerTime();
        Send(kCodeTimeOut, 0);
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        RequestState(PAIRAMA_WAIT, 0);
    } else if (m_fTimeLeft < kHurryFrames && !m_bHurrySent) {
        // The flag keeps the sign and its message to one per question although this branch is
        // tested every frame.
        RequestMemberReaction(seat, 7);
        Send(kCodeHurry, 0);
        m_bHurrySent = 1;
    }
}

void CQuizPairAmanojaku::UpdateWait()
{
    // Counts the other seats that are no longer answering. With one of them done, the panel shows
    // 3 - 1 = 2 still awaited; at 3 the check begins.
    int32_t n = 0;
    for (int32_t p = 1; p < 4; p++) {
        CQuiz4PMember* m = FindMember(p);
        n += m != nullptr && m->m_iPhase != 1 ? 1 : 0;
    }
    CQuiz4PMember* own = Own();
    CQuiz4PMember* partner = FindPartner();
    // The own pair being done starts a separate wait of 90 frames before the stage changes. If the
    // remaining seats finish sooner, the check starts without that change.
    if (m_iSubStep == 0 && own != nullptr && own->m_iPhase != 1 && (partner == nullptr || partner->m_iPhase != 1)) {
        NextStep();
    } else if (m_iSubStep == 1 && GetStateTime() > 90.0f) {
        NextStep();
        SetCode(kSlotSet, 3000);
    }
    if (n < 3) {
        m_pPanel->Command(ANSCMD_SHOW_ANSWER, 3 - n, 0);
        MarkPartner();
    } else {
        RequestState(PAIRAMA_CHECK, 0);
    }
}

// ---- [overlap check]

void CQuizPairAmanojaku::EnterCheck(bool titled)
{
    // Prepares the cards for the check. The tutorial calls it directly, the second time without
    // the title, so it must not depend on the state having changed.
    SetCode(kSlotSet, 4000);
    m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
    if (titled) {
        QuizMgr_SubCommand(80, 1, 0);
        QuizFx_PlayVoice("system_mirk/400000143.adx", 471);
        QuizFx_PlaySe("se/quiz_hyoji.adx", 459);
        Open(m_Layout.GetSprite(kItemCheckTitle), 2);
    }
    int32_t a[2];
    PairA(a);
    // With the own pair avoiding, the masked texts are the blockers' and may now be read. With the
    // own pair blocking, the avoiders' texts stay masked until Compare reveals them.
    if (SideQuery() == 0) {
        SendMemberEvent(PAIRAMA_EV_REVEAL, 0, 0, 0); // the blockers' texts no longer hidden
    }
    CQuizPairAmanojakuMember* m0 = At(a[0]);
    CQuizPairAmanojakuMember* m1 = At(a[1]);
    // Two timeouts are not a shared answer, so both members must have answered before their picks
    // are compared.
    if (m0 != nullptr && m1 != nullptr && !m0->TimedOut() && !m1->TimedOut() && m0->m_iChoice == m1->m_iChoice) {
        m0->OnEvent(PAIRAMA_EV_PAIR, 0, 0, 0);
        m1->OnEvent(PAIRAMA_EV_PAIR, 0, 0, 0);
    }
    // Card colours in the visit order, avoiding pair first; equal picks share the first's colour.
    CQuizPairAmanojakuMember* visited[4] = {};
    const int32_t side = Side();
    for (int32_t p = 0; p < 4; p++) {
        // The avoiding pair comes first: side 0 visits positions 0, 1, 2, 3 and side 1 visits 2,
        // 3, 0, 1.
        CQuizPairAmanojakuMember* m = At((p + 2 * side) % 4);
        visited[p] = m;
        if (m == nullptr) {
            continue;
        }
        RequestMemberReaction(m->m_iSeat, 0);
        // The colour is the visit number unless an earlier card has the same pick: picks 5, 2, 5,
        // 7 get colours 0, 1, 0, 3. A timeout gets 4 and lends its colour to nobody.
        int32_t colour = p;
        if (m->TimedOut()) {
            colour = 4;
        } else {
            for (int32_t q = 0; q < p; q++) {
                if (visited[q] != nullptr && !visited[q]->TimedOut() && visited[q]->m_iChoice == m->m_iChoice) {
                    colour = visited[q]->m_iCardIndex;
                    break;
                }
            }
        }
        // Has to happen inside the loop, because later visits read m_iCardIndex from the cards
        // before them.
        m->OnEvent(PAIRAMA_EV_COLOUR, colour, 0, 0);
    }
    SendMemberEvent(PAIRAMA_EV_SHOW_CARD, 0, 0, 0);
    m_iBlocker = 0;
    m_bOverlapScored = 0;
}

void CQuizPairAmanojaku::UpdateCheck()
{
    const float t = GetStateTime();
    int32_t a[2], b[2];
    PairA(a);
    PairB(b);
    // The blocker whose turn it is. Steps 1 to 3 run twice, once for each value of m_iBlocker.
    CQuizPairAmanojakuMember* blocker = At(b[0] + m_iBlocker);
    switch (m_iSubStep) {
    case 0:
        if (t > 60.0f) {
            QuizFx_PlaySe("se/04_WindowTurn.adx", 3);
            for (int32_t p : a) {
                if (CQuizPairAmanojakuMember* m = At(p)) {
                    m->OnEvent(PAIRAMA_EV_OPEN_CARD, 0, 0, 0);
                    if (m->TimedOut()) {
                        RequestMemberReaction(m->m_iSeat, 17);
                    }
                }
            }
            NextStep();
        }
        break;
    case 1:
        if (t > 120.0f) {
            for (int32_t p : a) {
                if (CQuizPairAmanojakuMember* m = At(p)) {
                    // Closes the no-overlap marks the previous blocker's turn left behind, so the
                    // next result starts clear.
                    m->OnEvent(PAIRAMA_EV_OVERLAP, -2, 0, 0);
                }
            }
            if (blocker != nullptr) {
                blocker->OnEvent(PAIRAMA_EV_BLOCKER_TURN, 0, 0, 0);
            }
            NextStep();
        }
        break;
    case 2:
        if (t > 30.0f) {
            QuizFx_PlaySe("se/04_WindowTurn.adx", 3);
            if (blocker != nullptr) {
                blocker->OnEvent(PAIRAMA_EV_OPEN_CARD, 0, 0, 0);
            }
            NextStep();
        }
        break;
    case 3:
        if (t > 30.0f) {
            Compare();
            if (m_iBlocker == 0) {
                m_iBlocker = 1;
                NextStep();
                // Back to step 1 for the second blocker. NextStep comes first and the number is
                // overwritten after it, so the jump keeps NextStep's own bookkeeping.
                m_iSubStep = 1;
            } else {
                NextStep();
            }
        }
        break;
    case 4:
        if (t > 90.0f) {
            RequestState(PAIRAMA_SCORE, 0);
        }
        break;
    default: break;
    }
}

// One blocker against both avoiding members.
void CQuizPairAmanojaku::Compare()
{
    int32_t a[2], b[2];
    PairA(a);
    PairB(b);
    const int32_t k = m_iBlocker;
    CQuizPairAmanojakuMember* blocker = At(b[0] + k);
    CQuizPairAmanojakuMember* first = At(b[0]);
    if (blocker == nullptr || first == nullptr) {
        return;
    }
    // False when the second blocker repeats the first one's pick. A match is then still a match,
    // but it brings no second thunder, mark or count.
    const bool distinct = k == 0 || first->m_iChoice != blocker->m_iChoice;
    bool matched = false, counted = false, answered = false;
    int32_t timedOut = 0;
    for (int32_t p : a) {
        CQuizPairAmanojakuMember* m = At(p);
        if (m == nullptr) {
            continue;
        }
        timedOut += m->TimedOut() ? 1 : 0;
        answered = answered || !m->TimedOut();
        if (!m->TimedOut() && !blocker->TimedOut() && m->m_iChoice == blocker->m_iChoice) {
            matched = true;
            m->OnEvent(PAIRAMA_EV_OVERLAP, 1, 0, 0);
            if (distinct) {
                RequestMemberReaction(m->m_iSeat, 20);
                // Remembers that a block has counted; it changes how the second blocker's miss is
                // judged below.
                m_bOverlapScored = 1;
                counted = true;
            }
            m->OnEvent(PAIRAMA_EV_REVEAL, 0, 0, 0);
        } else if (!m->TimedOut()) {
            m->OnEvent(PAIRAMA_EV_OVERLAP, 0, 0, 0);
            // After the second blocker no one is left to match this seat, so an unmatched avoider
            // gets its reaction and its text is revealed.
            if (k == 1 && !m->m_bOverlapped) {
                RequestMemberReaction(m->m_iSeat, 23);
                m->OnEvent(PAIRAMA_EV_REVEAL, 0, 0, 0);
            }
        }
    }
    if (!matched) {
        CQuizPairAmanojakuMember* a0 = At(a[0]);
        bool blockFail;
        // While no block has counted, a miss is a failure unless both avoiders timed out and there
        // was nothing to hit.
        if (!m_bOverlapScored || k == 0) {
            blockFail = timedOut != 2;
        } else {
            // After a block by the first blocker, the second fails only if a target was left, that
            // is when both avoiders answered and differently. If both picked 3 and the first
            // blocker hit 3, the second one's miss is not shown as a failure.
            blockFail = timedOut == 0 && (a0 == nullptr || !a0->m_bPairAnswer);
        }
        // 0 shows the miss mark; any other value makes the event do nothing.
        blocker->OnEvent(PAIRAMA_EV_BLOCK_MISS, blockFail ? 0 : 1, 0, 0);
        if (blockFail) {
            RequestMemberReaction(blocker->m_iSeat, blocker->TimedOut() ? 17 : 15);
        }
        if (answered) {
            SoundMgr_PlaySeRestart("se/338_no_dup.adx", 2, 27, 1);
        }
    } else {
        blocker->OnEvent(PAIRAMA_EV_BLOCK_HIT, distinct ? 0 : 1, 0, 0);
        // Set for a repeated pick as well, so both blockers are recorded as successful.
        blocker->m_bBlockSuccess = 1;
        if (distinct) {
            RequestMemberReaction(blocker->m_iSeat, 11);
        }
        // The sound depends on whose side this cabinet is on: a blocking pair hears success for
        // any match, an avoiding pair hears the hit for a counted one alone.
        if (SideQuery() != 0) {
            SoundMgr_PlaySeRestart("se/seikai_hapyo.adx", 2, 484, 1);
        } else if (counted) {
            SoundMgr_PlaySeRestart("se/sentaku_naguri.adx", 2, 487, 1);
        }
    }
}

// ---- [scores]

void CQuizPairAmanojaku::EnterScore()
{
    QuizFx_PlaySe("se/quiz_hyoji.adx", 459);
    Open(m_Layout.GetSprite(kItemCorrectTitle), 2);
    // From here on all texts are readable, including those of avoiders who were never matched.
    SendMemberEvent(PAIRAMA_EV_REVEAL, 0, 0, 0);
}

void CQuizPairAmanojaku::ScoreSeats()
{
    for (int32_t p = 0; p < 4; p++) {
        CQuizPairAmanojakuMember* m = At(p);
        if (m == nullptr) {
            continue;
        }
        // A timeout is not correct, so it is judged and scored like a wrong answer, with -5
        // points.
        const bool ok = m->Correct();
        RequestMemberReaction(m->m_iSeat, ok ? 9 : 16);
        TableDspMgr_SetWallEffect(m->m_iSeat, ok ? 1 : 2, 1);
        if (!ok) {
            CharaTouch_SetSeatTimer(p, 1, 300.0f);
        }
        m->OnEvent(PAIRAMA_EV_JUDGE, ok ? 1 : 0, 0, 0);
        m->OnEvent(PAIRAMA_EV_POINTS, ok ? 5 : -5, 0, 0);
        if (m->m_iSelf) {
            Lamp_SetPattern(int16_t(ok ? 14 : 15));
            if (!m_iTutorial) {
                GameMgr2_SendAnswerTime(m->m_iSeat, m->m_iAnswerTime);
            }
        } else if (m->m_iCpu && Game_IsPartyMaster() && !m_iTutorial) {
            GameMgr2_SendAnswerTime(m->m_iSeat, m->m_iAnswerTime);
        }
    }
    // The table's sounds follow the own seat's result, not that of the pair.
    const bool ok = Own() != nullptr && Own()->Correct();
    QuizSe_PlaySeat(ok ? 2 : 5, 1);
    QuizFx_PlaySe(ok ? "se/09_Yorokobi.adx" : "se/11_Zannen.adx", ok ? 10 : 12);
}

void CQuizPairAmanojaku::ScoreAvoiders()
{
    QuizFx_PlaySe("se/349_bonus.adx", 34);
    QuizMgr_SubCommand(81, 0, 0);
    if (CSprite* s = m_Layout.GetSprite(kItemAmaBonus)) {
        WzMisc::DrawSpriteCell(s, 1, Side());
        s->SetVisible(1);
        s->SetAutoHide(1);
    }
    int32_t a[2], b[2];
    PairA(a);
    PairB(b);
    for (int32_t p : a) {
        if (CQuizPairAmanojakuMember* m = At(p)) {
            // The bonus asks for both: a right answer and no blocker on the same choice. An
            // avoider who fails either has the card closed here instead.
            if (m->Correct() && !m->m_bOverlapped) {
                m->OnEvent(PAIRAMA_EV_POINTS, 5, 0, 0);
                m->m_bAmaBonus = 1;
            } else {
                m->OnEvent(PAIRAMA_EV_CLOSE, 0, 0, 0);
            }
        }
    }
    // Comes after the points so that the two special character codes are requested last and are
    // not replaced by this step.
    CoverReaction();
    for (int32_t p : b) {
        if (CQuizPairAmanojakuMember* m = At(p)) {
            m->OnEvent(PAIRAMA_EV_CLOSE, 0, 0, 0);
        }
    }
}

// The partner who missed on the own weakest genre is covered for.
void CQuizPairAmanojaku::CoverReaction()
{
    int32_t a[2];
    PairA(a);
    const uint8_t* rec = QuizMgr_GetCurIndexRecord();
    // Tries both ways round: p is the member who earned the bonus and g the partner who did not
    // answer correctly. The first fit returns, so at most one such scene is played.
    for (int32_t i = 0; i < 2; i++) {
        CQuizPairAmanojakuMember* p = At(a[i]);
        CQuizPairAmanojakuMember* g = At(a[1 - i]);
        if (p == nullptr || g == nullptr || !p->Correct() || p->m_bOverlapped || g->Correct()) {
            continue;
        }
        const CPlayerData* data = Game_GetSeatPlayerData(g->m_iSeat);
        // Byte 9 of the question's record has to equal the partner's weak genre; no player data or
        // no record means no scene.
        if (data == nullptr || rec == nullptr || data->m_ICCardData.m_PlayerStatus.WeakGenre != rec[9]) {
            continue;
        }
        SetCode(kSlotChara + p->m_iPos, 10012);
        SetCode(kSlotChara + g->m_iPos, 10013);
        return;
    }
}

void CQuizPairAmanojaku::UpdateScore()
{
    const float t = GetStateTime();
    int32_t a[2];
    PairA(a);
    CQuizPairAmanojakuMember* a0 = At(a[0]);
    // The same condition as in ScoreAvoiders. They must agree, or the bonus step would run with
    // nobody to reward, or be skipped although someone earned it.
    auto anyBonus = [&] {
        for (int32_t p : a) {
            CQuizPairAmanojakuMember* m = At(p);
            if (m != nullptr && m->Correct() && !m->m_bOverlapped) {
                return true;
            }
        }
        return false;
    };
    // Jumps to a step through NextStep, as in the check, so the jump is handled like a normal
    // advance.
    auto go = [&](int32_t step) {
        NextStep();
        m_iSubStep = step;
    };
    switch (m_iSubStep) {
    case 0:
        if (t >= 120.0f) {
            CloseClip(m_Layout.GetSprite(kItemCorrectTitle), 1);
            NextStep();
        }
        break;
    case 1:
        if (t > 30.0f) {
            ScoreSeats();
            NextStep();
        }
        break;
    case 2:
        if (t > 80.0f) {
            SendMemberEvent(PAIRAMA_EV_POINTS_CLOSE, 0, 0, 0);
            // Without an avoiding bonus both bonus steps are skipped, the pair bonus too: a shared
            // answer that was matched has overlapped for both members.
            go(anyBonus() ? 3 : 7);
        }
        break;
    case 3:
        if (t > 20.0f) {
            ScoreAvoiders();
            NextStep();
        }
        break;
    case 4:
        if (t > 80.0f) {
            SendMemberEvent(PAIRAMA_EV_POINTS_CLOSE, 0, 0, 0);
            // A shared answer means equal picks, so the first member's correctness speaks for
            // both. Such a pair ends with 5 + 5 + 5 = 15 points each.
            go(a0 != nullptr && a0->m_bPairAnswer && a0->Correct() ? 5 : 7);
        }
        break;
    case 5:
        if (t > 20.0f) {
            QuizFx_PlaySe("se/349_bonus.adx", 34);
            SendMemberEvent(PAIRAMA_EV_POINTS_CLOSE, 0, 0, 0);
            QuizMgr_SubCommand(81, 0, 0);
            if (CSprite* s = m_Layout.GetSprite(kItemPairBonus)) {
                WzMisc::DrawSpriteCell(s, 1, Side());
                s->SetVisible(1);
                s->SetAutoHide(1);
            }
            for (int32_t p : a) {
                if (CQuizPairAmanojakuMember* m = At(p)) {
                    m->OnEvent(PAIRAMA_EV_POINTS, 5, 0, 0);
                    m->m_bPairBonus = 1;
                }
            }
            NextStep();
        }
        break;
    case 6:
        if (t > 80.0f) {
            SendMemberEvent(PAIRAMA_EV_POINTS_CLOSE, 0, 0, 0);
            NextStep();
        }
        break;
    // The wall colours are requested every frame until the wait is over; the cards close and the
    // result is recorded once after that.
    case 7:
        for (int32_t p = 0; p < 4; p++) {
            if (CQuizPairAmanojakuMember* m = At(p)) {
                TableDspMgr_SetWallEffect(m->m_iSeat, m->Correct() ? 1 : 2, 2);
            }
        }
        if (t > 20.0f) {
            SendMemberEvent(PAIRAMA_EV_CLOSE, 0, 0, 0);
            RecordResult();
            if (GameMgr2_GetQuizOption()) {
                QuizMgr_SubCommand(82, 0, 0);
            }
            NextStep();
        }
        break;
    case 8:
        if (t > 30.0f) {
            // NextStep moves on to a step without a case, so Finish is called a single time even
            // if the task is updated again.
            Finish();
            NextStep();
        }
        break;
    default: break;
    }
}

void CQuizPairAmanojaku::RecordResult()
{
    if (m_iTutorial) {
        return;
    }
    const int32_t kind = QuizMgr_GetQuizKind();
    CQuizPairAmanojakuMember* own = Own();
    if (CPlayerData* data = Game_GetMyPlayerData(); data != nullptr && own != nullptr) {
        // A timeout is stored as 2, the same as a wrong answer. The avoiding bonus, the block and
        // the shared answer go along as flags.
        data->RecordQuizResult(kind, kStatEvent, own->Correct() ? 1 : 2, own->m_bAmaBonus, own->m_bBlockSuccess,
                               own->m_bPairAnswer);
        data->RecordQuizResult(kind, 0, -1, -1, -1, -1);
    }
    int32_t a[2];
    PairA(a);
    for (int32_t p = 0; p < 4; p++) {
        CQuizPairAmanojakuMember* m = At(p);
        if (m == nullptr) {
            continue;
        }
        const bool avoiding = p == a[0] || p == a[1];
        // K is an avoider who was matched and N one who was not; S is a blocker who matched and F
        // one who did not. An unmatched avoider at position 0 with pick 3, a right answer and no
        // shared card gives -R 0,3,O,N,-.
        const char* role = avoiding ? (m->m_bOverlapped ? "K" : "N") : (m->m_bBlockSuccess ? "S" : "F");
        BookLog_Printf("-R %d,%d,%s,%s,%s", p, m->m_iChoice, ResultLetter(m->m_iParam), role,
                       m->m_bPairAnswer ? "P" : "-");
    }
}

// ---- [tutorial]

namespace {
// The tutorial's scripted picks by member, twice.
const int32_t kTutorialPicks[2][4] = {{1, 0, 2, 7}, {3, 3, 6, 4}};
struct TutorialWait {
    int32_t step;
    float wait;
};
// Frames to wait in a step before its action runs. Steps 0-2 have no row because the banner times
// itself, and step 9 has none because it waits for the balloon.
const TutorialWait kTutorialWaits[] = {{-1, 60.0f}, {4, 20.0f},  {5, 20.0f},  {6, 100.0f}, {7, 50.0f},  {8, 30.0f},
                                       {10, 60.0f}, {11, 30.0f}, {12, 30.0f}, {13, 60.0f}, {14, 90.0f}, {15, 90.0f},
                                       {16, 20.0f}, {17, 90.0f}, {18, 60.0f}, {19, 20.0f}, {20, 90.0f}, {21, 90.0f},
                                       {22, 90.0f}, {23, 30.0f}, {24, 60.0f}, {25, 300.0f}};
} // namespace

void CQuizPairAmanojaku::UpdateTutorial()
{
    const int32_t step = m_iSubStep;
    // UpdateBanner advances these steps by itself, so the common advance at the end must not run
    // for them.
    if (step >= 0 && step <= 2) {
        UpdateBanner();
        return;
    }
    float wait = -1.0f;
    for (const TutorialWait& w : kTutorialWaits) {
        // Goes through the whole table, so a step listed twice would take its last row.
        wait = w.step == step ? w.wait : wait;
    }
    // Step 9 is the one place where the player sets the pace; the others go by time. A step
    // without a row waits for nothing and drops into the switch.
    if (step == 9 ? !Tutorial_IsBalloonDone(0) : !(GetStateTime() > wait)) {
        return;
    }
    switch (step) {
    case -1: break;
    case 3:
        CloseClip(m_pBanner, 1);
        QuizMgr_SubCommand(79, 1, 0);
        break;
    case 4:
        SendMemberEvent(PAIRAMA_EV_START, 0, 0, 0);
        // Called as a plain function: the state remains the tutorial's, so UpdateAnswer never runs
        // and the scripted picks take the place of real input.
        EnterAnswer();
        break;
    case 5:
        Tutorial_SetMessage("「あまのじゃく」側は、\n相手ペアとかぶらないような答えを選びます。");
        QuizFx_PlayVoice("system_mirk/800000161.adx", 1282);
        break;
    case 6: Tutorial_SetFrameRect(262.0f, 301.0f, 543.0f, 370.0f); break;
    case 7:
        // Choice 0 is what the first row of kTutorialPicks holds for member 1, so the balloon and
        // the later card agree.
        m_pPanel->Command(TATOUCMD_BALLOON, 0, 0);
        RequestMemberReaction(1, 8);
        break;
    case 8: Tutorial_ShowBalloon(0, 2, 655.0f, 387.0f); break;
    case 9:
        RequestMemberReaction(0, 8);
        // The same choice as member 0's entry in the first pick set; change the two together.
        Panel()->Select(1);
        TutorialPick(0);
        // Leaving the answering state would normally stop the clock, but the script never enters
        // that state and has to stop it here.
        StopTimeLimit();
        break;
    case 10:
        Tutorial_HideBalloon(0);
        Tutorial_HideMessage();
        EnterCheck(true);
        break;
    // Turns all four cards at once, where a real check turns the avoiders first and then one
    // blocker at a time.
    case 11: SendMemberEvent(PAIRAMA_EV_OPEN_CARD, 0, 0, 0); break;
    case 12:
        Tutorial_SetMessage("どちらのペアも、正解するとポイント獲得です。");
        QuizFx_PlayVoice("system_mirk/800000162.adx", 1283);
        QuizFx_PlaySe("se/338_no_dup.adx", 27);
        TutorialNoOverlap();
        TutorialBlockersMiss();
        break;
    case 13:
        CloseClip(m_Layout.GetSprite(kItemCheckTitle), 1);
        EnterScore();
        break;
    case 14:
        CloseClip(m_Layout.GetSprite(kItemCorrectTitle), 1);
        TutorialJudge(2);
        break;
    case 15: SendMemberEvent(PAIRAMA_EV_POINTS_CLOSE, 0, 0, 0); break;
    case 16:
        Tutorial_SetMessage("「あまのじゃく」側のみ、\n相手ペアとかぶらずに正解したり、");
        QuizFx_PlayVoice("system_mirk/800000163.adx", 1284);
        Tutorial_SetFrameRect(16.0f, 287.0f, 495.0f, 396.0f);
        TutorialBonus(kItemAmaBonus);
        break;
    case 17:
        TutorialWalls(2);
        Tutorial_SetPointer(0);
        break;
    case 18:
        // The second set gives members 0 and 1 the same choice, 3, so EnterCheck marks them as a
        // shared answer and leads up to the pair bonus.
        TutorialPick(1);
        EnterCheck(false);
        Tutorial_SetPointer(1);
        break;
    case 19:
        SendMemberEvent(PAIRAMA_EV_OPEN_CARD, 0, 0, 0);
        TutorialBlockersMiss();
        break;
    case 20:
        Tutorial_SetMessage("ペアの解答をそろえたりすることで\nボーナス得点を狙うことができます。");
        QuizFx_PlayVoice("system_mirk/800000164.adx", 1285);
        TutorialNoOverlap();
        TutorialJudge(3);
        break;
    case 21:
        Tutorial_SetFrameRect(16.0f, 282.0f, 495.0f, 412.0f);
        TutorialBonus(kItemPairBonus);
        break;
    case 22: TutorialWalls(3); break;
    case 23: Tutorial_SetPointer(0); break;
    case 24:
        Tutorial_SetMessage("「阻止」側は、相手ペアが選びそうな\n答えを選んで、ボーナスを阻止しましょう。");
        QuizFx_PlayVoice("system_mirk/800000165.adx", 1286);
        Tutorial_SetFrameRect(240.0f, 298.0f, 585.0f, 370.0f);
        QuizMgr_SubCommand(78, 2, 0);
        QuizMgr_SubCommand(79, 2, 0);
        EnterAnswer();
        Tutorial_SetPointer(1);
        break;
    case 25:
        Tutorial_HideMessage();
        Finish();
        break;
    default: return;
    }
    // Common advance for the steps handled above. After step 25 the number is 26, which falls to
    // the default case and returns, so Finish is not repeated.
    NextStep();
    m_iSubStep = step + 1;
}

// The tutorial's picks of a set for the four members, judged against the answer.
void CQuizPairAmanojaku::TutorialPick(int32_t set)
{
    for (int32_t m = 0; m < 4; m++) {
        if (auto* c = static_cast<CQuizPairAmanojakuMember*>(Member(m))) {
            // The second row gives picks 3, 3, 6 and 4. Setting phase 2 also counts the seats as
            // having answered, since no answers are exchanged in the tutorial.
            c->m_iChoice = kTutorialPicks[set][m];
            c->m_bRepresentative = m == 0 || m == 2 ? 1 : 0;
            c->SetParam(ChoiceCorrect(c->m_iChoice) ? PAIRAMA_CORRECT : PAIRAMA_WRONG);
            c->SetPhase(2);
        }
    }
}

// The tutorial's judgement: every position right but the one given, the right ones 5 points.
void CQuizPairAmanojaku::TutorialJudge(int32_t wrongPos)
{
    for (int32_t p = 0; p < 4; p++) {
        if (CQuizPairAmanojakuMember* m = At(p)) {
            // The outcome comes from the script and not from the picks' correctness, so the sample
            // question and wrongPos have to be kept in step.
            const bool ok = p != wrongPos;
            RequestMemberReaction(m->m_iSeat, ok ? 9 : 13);
            TableDspMgr_SetWallEffect(m->m_iSeat, ok ? 1 : 2, 1);
            m->OnEvent(PAIRAMA_EV_JUDGE, ok ? 1 : 0, 0, 0);
            if (ok) {
                // The points event leaves the scores alone in the tutorial, so this is display
                // only. The wrong seat shows no minus points, unlike in play.
                m->OnEvent(PAIRAMA_EV_POINTS, 5, 0, 0);
            }
        }
    }
    QuizSe_Play(2);
    QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
}

// A tutorial bonus: its plate shown, the first pair its points, the second pair closed.
void CQuizPairAmanojaku::TutorialBonus(int32_t item)
{
    QuizFx_PlaySe("se/349_bonus.adx", 34);
    QuizMgr_SubCommand(81, 0, 0);
    if (CSprite* s = m_Layout.GetSprite(item)) {
        s->SetVisible(1);
        s->SetAutoHide(1);
    }
    for (int32_t p = 0; p < 4; p++) {
        if (CQuizPairAmanojakuMember* m = At(p)) {
            // One call covers both pairs: the 5 is the points for positions 0 and 1, while the
            // close event ignores its argument.
            m->OnEvent(p < 2 ? PAIRAMA_EV_POINTS : PAIRAMA_EV_CLOSE, 5, 0, 0);
        }
    }
}

// The tutorial's points and cards closed, the walls left in their colours.
void CQuizPairAmanojaku::TutorialWalls(int32_t wrongPos)
{
    SendMemberEvent(PAIRAMA_EV_POINTS_CLOSE, 0, 0, 0);
    SendMemberEvent(PAIRAMA_EV_CLOSE, 0, 0, 0);
    for (int32_t p = 0; p < 4; p++) {
        if (CQuizPairAmanojakuMember* m = At(p)) {
            // wrongPos has to be the position given to TutorialJudge for the same question, or the
            // wall colours would change between judging and closing.
            TableDspMgr_SetWallEffect(m->m_iSeat, p == wrongPos ? 2 : 1, 2);
        }
    }
    Tutorial_HideMessage();
}

// The blocking pair's miss.
void CQuizPairAmanojaku::TutorialBlockersMiss()
{
    for (int32_t m = 2; m < 4; m++) {
        if (CQuiz4PMember* c = Member(m)) {
            c->OnEvent(PAIRAMA_EV_BLOCK_MISS, -1, 0, 0);
        }
    }
}

// The contrary pair's no-overlap mark.
void CQuizPairAmanojaku::TutorialNoOverlap()
{
    for (int32_t m = 0; m < 2; m++) {
        if (CQuiz4PMember* c = Member(m)) {
            // An argument of 0 is the no-match case: it opens the mark and lets it settle 40
            // frames later.
            c->OnEvent(PAIRAMA_EV_OVERLAP, 0, 0, 0);
        }
    }
}
