// pairtsumikasane_reveal.cpp -- the stacking quiz's second half: the reveal step by step (a wrong
// selection voids its answerer and their blocks fall), the pairs' totals, the points and bonuses,
// the answer times, statistics and play-log lines, and the choice texts on the blocks
//
// [reveal] [collapse] [result] [scores] [texts]
// Every cabinet reveals the same marks in the same order: no message is needed here.
#include <cmath>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/doubles/internal/pairtsumikasane_parts.h"
#include "quiz/modes4p/doubles/pairtsumikasane.h"
#include "quiz/panels/tatou.h"
#include "quiz/rules/tsumikasane.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/text/fontprint.h"

using namespace pairtsumi;

namespace {

// These limits are compared with GetStateTime in RevealStep. After a wrong selection the blocks
// hang until frame 60, then have the 90 frames up to the next step at 150 to fall and slide.
// Lengthening the first wait or shortening the second cuts that movement short.
constexpr float kStepFrames = 30.0f;
constexpr float kCollapseStepFrames = 150.0f;
constexpr float kCollapseSoundFrames = 60.0f;
// y grows downwards and a stack's lowest block sits at 0, so this floor lies below the stack. A
// falling block stops moving once it has passed it.
constexpr float kFloorY = 250.0f;
constexpr float kMarkX = -75.0f;
constexpr float kTotalX = 140.0f, kTotalY = 120.0f;
constexpr float kTwoPi = 6.2831853f;
constexpr int32_t kWinPoints = 5, kBonusPoints = 5;
constexpr int32_t kPlateGroup = 1;
constexpr int32_t kStatCount = 23, kStatPicks = 24;

// Per-position reveal reactions (slots 97-100).
constexpr int32_t kRevealStart = 6296356, kRevealWrong = 6296357, kRevealCorrect = 6296359;
constexpr int32_t kResultAll = 4199704, kResultOne = 4199904, kResultVoid[2] = {4200704, 4200714};
// Reactions of a pair whose stronger member covered the weaker's weakest genre.
constexpr int32_t kCoverStrong = 10012, kCoverWeak = 10013;

} // namespace

// ---- [reveal]

void CQuizPairTsumikasane::EnterReveal()
{
    // The hits are counted here, before the reveal turns a voided answerer's marks negative. They
    // therefore include the correct choices of an answerer who is voided later, which
    // RecordStatistics relies on. They cover the own pair alone.
    m_iFirstHits = m_iSecondHits = 0;
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        m_iFirstHits += m_aPick[0][i] == 1 && ChoiceCorrect(i) ? 1 : 0;
        m_iSecondHits += m_aPick[0][i] == 2 && ChoiceCorrect(i) ? 1 : 0;
        for (int32_t pair = 0; pair < 2; pair++) {
            // RevealPair negates marks in m_aPick when it voids an answerer. DrawChoiceTexts needs
            // the marks as they were, because the texts must follow the blocks while they fall, so
            // it reads this copy.
            m_aPickCopy[pair][i] = m_aPick[pair][i];
        }
    }
    const float none[8] = {};
    ChrMgr_SetTouchExclusion(none);
    const int32_t zeros[5] = {};
    for (int32_t p = 0; p < 4; p++) {
        ScrDspMgr_Request(kSlotChara + p, 4, zeros);
        ScrDspMgr_Request(kSlotReveal + p, 1, zeros);
        RequestReaction(kSlotReveal + p, kActionCode, kRevealStart);
        CharaTouch_SetSeatEnable(p, 1);
    }
    CSprite* result = Item(kItemResultAnchor);
    CSprite* board = Item(kItemRevealBoard);
    if (result != nullptr) {
        result->SetVisible(1);
    }
    PlayIn(board);
    for (int32_t pair = 0; pair < 2; pair++) {
        if (CSprite* total = Item(kItemTotal + pair)) {
            total->SetVisible(1);
            total->AttachTo(result, pair);
            QuizFx_Place(total, pair == 0 ? -kTotalX : kTotalX, kTotalY);
        }
    }
    // The pairs' blocks in stacking order: the first answerer's selections, then the second's.
    for (int32_t pair = 0; pair < 2; pair++) {
        // n numbers the pair's blocks across both answerers, while picks restarts for each mark.
        // If the first answerer took choices 1 and 4 and the second took 0, the order becomes 1,
        // 4, 0 and the pick counts 2 and 1. StartCollapse relies on each answerer's blocks being
        // contiguous in this order.
        int32_t n = 0;
        for (int32_t mark = 1; mark <= 2; mark++) {
            int32_t picks = 0;
            for (int32_t i = 0; i < m_iChoiceCount; i++) {
                if (m_aPick[pair][i] == mark) {
                    m_aOrder[pair][n] = i;
                    // Each block rises by one step: with the default step of 42, block 2 starts at
                    // y = -84. The last value is its place in the stack, which StartCollapse
                    // lowers when blocks beneath it fall.
                    m_aBlock[pair][n] = {0.0f, -m_fBlockStep * float(n), 0.0f, 0.0f, 0.0f, 0.0f, 0, n};
                    n++;
                    picks++;
                }
            }
            // This array is indexed by turn and then pair, the reverse of m_aFinal and m_aDrop.
            // Both indices run from 0 to 1, so a swapped pair of indices compiles and quietly
            // reads another answerer's count.
            m_aPickCount[mark - 1][pair] = picks;
        }
        m_aOrderCount[pair] = n;
        if (CSprite* count = Item(kItemCount + pair)) {
            WzMisc::DrawSpriteCell(count, 3, n);
            PlayIn(count);
            count->AttachTo(board, 9 + pair);
        }
        const int32_t element = pair == 0 ? kRevealOwnElement : kRevealOtherElement;
        for (int32_t j = 0; j < n; j++) {
            if (CSprite* b = Block(pair, j, true)) {
                b->SetVisible(1);
                Pose(b, 3, j < m_aPickCount[0][pair] ? 0.0f : 1.0f);
                b->AttachTo(board, element);
                QuizFx_Place(b, 0.0f, -m_fBlockStep * float(j));
            }
            if (CSprite* mark = Item(kItemCorrectMark + pair + 2 * j)) {
                Cue(mark, 2, 1); // shown when its block is revealed
                mark->AttachTo(board, element);
            }
        }
        // A pair has two wrong marks because both of its answerers can be voided, and the second
        // mark must not move the first.
        for (int32_t w = 0; w < 2; w++) {
            if (CSprite* mark = Item(kItemWrongMark + pair + 2 * w)) {
                Cue(mark, 1, 0);
                mark->AttachTo(board, element);
            }
        }
    }
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        if (CSprite* b = Item(21 + i)) {
            b->SetVisible(1);
            QuizFx_Close(b);
        }
    }
    QuizMgr_SubCommand(83, 0, 0);
    CharaTouch_SetEnable(0);
    m_iTextMode = kTextReveal;
}

// One step of the reveal every 30 frames, 150 after a wrong selection; then the collapses and
// the texts.
void CQuizPairTsumikasane::RevealStep()
{
    m_iTextMode = kTextReveal;
    // RevealPair leaves these codes during a step and they are played here on the next update,
    // then cleared so that each plays once. 2 and 3 stand for an answerer whose selections were
    // all correct, and -1 for a voided one, who gets one of two reactions at random.
    for (int32_t p = 0; p < 4; p++) {
        const int32_t r = m_aResultReaction[p];
        if (r != 0) {
            const int32_t code = r == 2 ? kResultAll : r == 3 ? kResultOne : kResultVoid[WzMisc::RandomPercent(50)];
            RequestReaction(kSlotReveal + p, kActionCode, code);
            m_aResultReaction[p] = 0;
        }
    }
    const float t = GetStateTime();
    // A wrong selection in either pair holds back both pairs, since they share the step timer and
    // m_bCollapseWait. The flag is cleared before RevealPair runs, which may set it again for the
    // next step.
    if ((t > kStepFrames && !m_bCollapseWait) || t > kCollapseStepFrames) {
        m_bCollapseWait = 0;
        // Both pairs reveal their selection with the same index in the same step. One stack sound
        // covers the two, taken from the higher of the stack positions just filled.
        int32_t highest = -1;
        bool revealed = false;
        for (int32_t pair = 0; pair < 2; pair++) {
            RevealPair(pair, &highest, &revealed);
        }
        if (highest >= 0 && highest < PAIRTSUMI_CHOICES) {
            Tsumikasane_PlayStackSound(highest);
        }
        // A turn ends on a step in which neither pair has a selection left, so a pair with fewer
        // selections waits for the other. This empty step also matters for the stacks: RevealPair
        // removes voided blocks at its start, so a void on the last reveal is cleared before
        // EnterResult counts them.
        if (!revealed) {
            m_iRevealPos = 0;
            if (++m_iRevealTurn > 1) {
                if (m_iTutorial) {
                    // UpdateTutorialReveal calls RevealStep while the substep is at most 10.
                    // Setting 10 here lets the NextStep below carry it past that range and into
                    // the closing branch.
                    m_iSubStep = 10;
                } else {
                    RequestState(PAIRTSUMI_RESULT, 0);
                }
                m_abCollapsing[0] = m_abCollapsing[1] = 0;
            }
        } else {
            m_iRevealPos++;
        }
        // The caption is tied to the step number and not to the marks. Changing the tutorial's
        // selections or the number of reveal steps before it moves the caption away from the
        // moment it describes.
        if (m_iTutorial && m_iSubStep == 5) {
            Say("ただし、間違いが１つでもあると、\nそれを選んだプレイヤーの正解数は\nゼロになります。",
                {"system_mirk/800000139.adx", 1260});
        }
        NextStep();
    }
    for (int32_t pair = 0; pair < 2; pair++) {
        if (m_abCollapsing[pair] && GetStateTime() > kCollapseSoundFrames) {
            // The flag is shared by the pairs, so two stacks collapsing in the same step give one
            // sound.
            if (m_bCollapseSound) {
                QuizFx_PlaySe("se/kaito_kuzure.adx", 434);
                m_bCollapseSound = 0;
            }
            MoveBlocks(pair);
        }
    }
}

// Reveals the pair's selection number m_iRevealPos of the current turn, if there is one. It raises
// *highest to the stack position used and sets *revealed, leaving both untouched when nothing is
// found, so that the caller can combine the two pairs.
void CQuizPairTsumikasane::RevealPair(int32_t pair, int32_t* highest, bool* revealed)
{
    int32_t* stack = m_aStack[pair];
    int32_t* marks = m_aPick[pair];
    // A voided answerer's blocks leave the stack; the ones above close up.
    int32_t kept = 0;
    // The negative marks were set by an earlier step's wrong selection. With the first answerer's
    // choices 1 and 4 standing and the second's choice 0 voided, the stack 1, 4, 0 becomes 1, 4
    // and the freed entries return to -1.
    for (int32_t s = 0; s < PAIRTSUMI_CHOICES; s++) {
        const int32_t c = stack[s];
        if (c >= 0 && marks[c] >= 0) {
            stack[kept++] = c;
        }
    }
    for (int32_t s = kept; s < PAIRTSUMI_CHOICES; s++) {
        stack[s] = -1;
    }
    const int32_t turn = m_iRevealTurn;
    const int32_t mark = turn + 1;
    int32_t x = -1;
    // n counts the choices carrying this turn's mark, in choice order, until it reaches the reveal
    // position. A voided answerer's marks are negative and no longer match, so their remaining
    // selections are skipped while the other pair goes on.
    for (int32_t i = 0, n = 0; i < m_iChoiceCount && x < 0; i++) {
        if (marks[i] == mark && n++ == m_iRevealPos) {
            x = i;
        }
    }
    if (x < 0 || turn > 1) {
        return;
    }
    *revealed = true;
    const int32_t c = AnswererPos(pair, turn);
    const int32_t s = kept;
    if (s < PAIRTSUMI_CHOICES) {
        stack[s] = x;
    }
    *highest = s > *highest ? s : *highest;
    // Read before this step's own void is added to m_aDrop. s is the position in the stack as it
    // stands now, and s + fallen is the block's index in the original order. If the first answerer
    // lost 3 blocks, the second's first selection has s = 0 and uses mark sprite 3, drawn at
    // height 0.
    const int32_t fallen = m_aDrop[pair][0] + m_aDrop[pair][1];
    const int32_t selections = m_aPickCount[turn][pair];
    if (ChoiceCorrect(x)) {
        // The reaction code rises by 2 with each correct selection of this answerer: 6296359, then
        // 6296361, then 6296363.
        RequestReaction(kSlotReveal + c, kActionCode, kRevealCorrect + 2 * m_aCorrectShown[c]);
        m_aCorrectShown[c]++;
        const int32_t slot = WzMisc::Clamp(s + fallen, 0, PAIRTSUMI_CHOICES - 1);
        if (CSprite* m = Item(kItemCorrectMark + pair + 2 * slot)) {
            QuizFx_Place(m, kMarkX, -m_fBlockStep * float(s));
            m->SetVisible(1);
        }
        m_aFinal[pair][turn]++;
        // Reached on the answerer's last selection, and only if all were correct, since a wrong
        // one ends their reveal. Code 2 needs at least two selections or as many as m_aCorrectLeft
        // holds. A single selection with m_aCorrectLeft at 3 gives code 3.
        if (m_aCorrectShown[c] == selections) {
            m_aResultReaction[c] = selections == m_aCorrectLeft[c] || selections >= 2 ? 2 : 3;
            if (c == 0) {
                Lamp_SetPattern(14);
            }
        }
        QuizSe_PlayFor(QUIZSE_CORRECT, c);
    } else {
        // Negating the marks voids the whole answerer at once, including selections not yet
        // revealed. With three selections and the second one wrong, the third is never shown, yet
        // all three blocks fall.
        for (int32_t i = 0; i < m_iChoiceCount; i++) {
            marks[i] = marks[i] == mark ? -mark : marks[i];
        }
        m_bCollapseWait = 1;
        RequestReaction(kSlotReveal + c, kActionCode, kRevealWrong);
        m_aResultReaction[c] = -1;
        const bool secondVoid = m_aDrop[pair][1 - turn] > 0; // the pair's other answerer fell already
        if (CSprite* m = Item(kItemWrongMark + pair + (secondVoid ? 2 : 0))) {
            QuizFx_Place(m, kMarkX, -m_fBlockStep * float(s));
            m->SetVisible(1);
        }
        // The answerer's correct marks close with their blocks.
        const int32_t first = s - m_aFinal[pair][turn];
        for (int32_t k = first; k < s; k++) {
            Close(Item(kItemCorrectMark + pair + 2 * WzMisc::Clamp(k + fallen, 0, PAIRTSUMI_CHOICES - 1)));
        }
        m_aFinal[pair][turn] = 0;
        m_aDrop[pair][turn] = selections;
        // The starting block is an index in the original order and not a stack position. The
        // second answerer's blocks begin after all of the first's, whether or not those have
        // already fallen.
        StartCollapse(pair, turn == 0 ? 0 : m_aPickCount[0][pair], selections);
        if (c == 0) {
            Lamp_SetPattern(15);
        }
        QuizSe_PlayFor(QUIZSE_WRONG, c);
    }
    // Recomputed after either outcome, so a void lowers the displayed total in the same step. With
    // the default block step, three standing blocks put the number at 120 - 3 * 42 = -6, and none
    // puts it back at 120.
    const int32_t standing = m_aFinal[pair][0] + m_aFinal[pair][1];
    if (CSprite* total = Item(kItemTotal + pair)) {
        WzMisc::DrawSpriteCell(total, 4, standing);
        total->SetClip(2);
        QuizFx_Place(total, pair == 0 ? -kTotalX : kTotalX, kTotalY - m_fBlockStep * float(standing));
    }
}

// ---- [collapse]

// The n blocks of a voided answerer from block `from` on fall with a spin; the blocks above
// them slide down into their places.
void CQuizPairTsumikasane::StartCollapse(int32_t pair, int32_t from, int32_t n)
{
    m_abCollapsing[pair] = 1;
    m_bCollapseSound = 1;
    // k starts at 3 and grows with height, so the lowest affected block begins with an upward
    // speed of 6, the next with 8, then 10. The blocks hop apart before they drop.
    for (int32_t j = from, k = 3; j < m_aOrderCount[pair]; j++, k++) {
        BlockMotion& b = m_aBlock[pair][j];
        if (b.state == 1) {
            continue;
        }
        b.angle = 0.0f;
        b.vy = -2.0f * float(k);
        if (j < from + n) {
            const float v = jbRandomFloat(20.0f) - 10.0f;
            b.vx = v;
            // The spin comes from the sideways speed, so a block turns according to the direction
            // it flies in. It counts in units of 65536 to a full turn: v = 5 gives 500 units,
            // about 0.048 radians added per MoveBlocks call.
            b.spin = float(int32_t(100.0f * v)) * kTwoPi / 65536.0f;
            b.state = 1;
        } else {
            b.vx = 0.0f;
            b.spin = 0.0f;
            b.state = 2;
            // When three blocks below fall, the block at place 3 gets place 0 and MoveBlocks
            // brings it to y = 0. Its index in m_aBlock stays the same, so its sprite and text
            // remain matched.
            b.place -= n;
        }
    }
}

// Advances the pair's blocks by the elapsed frames and poses their sprites. At one frame per call,
// a block starting at y = 0 with vy = -6 passes the floor on the 29th call, well inside the 90
// frames available.
void CQuizPairTsumikasane::MoveBlocks(int32_t pair)
{
    const float d = FrameTimer_GetFrameDelta();
    const float ease = d * (d + 1.0f) / 2.0f;
    for (int32_t j = 0; j < m_aOrderCount[pair]; j++) {
        BlockMotion& b = m_aBlock[pair][j];
        // A block past the floor keeps state 1 but is no longer moved or turned, and its sprite
        // and text stay at the last pose.
        if (b.state == 1 && b.y < kFloorY) {
            b.vy += d;
            b.x += b.vx * ease;
            b.y += b.vy * ease;
            b.angle += b.spin;
        } else if (b.state == 2) {
            const float target = -m_fBlockStep * float(b.place);
            b.vy += d;
            b.y += b.vy * ease;
            // The hop starts upwards, so landing is tested only once the speed points down. The
            // overshoot is then removed by setting y exactly to the target, and state 0 ends the
            // slide.
            if (b.vy > 0.0f && b.y >= target) {
                b.y = target;
                b.state = 0;
            }
        }
        if (CSprite* s = Block(pair, j, true)) {
            jbMatrix at, turned;
            jbMakeTranslationMatrix(&at, b.x, b.y, 0.0f);
            jbRotateMatrixZRad(&turned, &at, b.angle);
            s->SetMatrix(&turned);
        }
    }
}

void CQuizPairTsumikasane::ExitReveal()
{
    Close(Item(kItemRevealBoard));
    // The range runs from the answering blocks through the twenty correct marks and four items
    // after them. It depends on the layout's item numbering, so an item inserted within it is
    // closed here as well.
    for (int32_t i = 21; i < kItemCorrectMark + 2 * PAIRTSUMI_CHOICES + 4; i++) {
        Close(Item(i));
    }
    for (int32_t pair = 0; pair < 2; pair++) {
        if (CSprite* count = Item(kItemCount + pair)) {
            QuizFx_Close(count);
        }
    }
    m_iTextMode = kTextNone;
}

// Drives the same RevealStep as a real question. The last branch waits 60 frames after the reveal
// ends and closes the blocks itself before asking for the tutorial's result state.
void CQuizPairTsumikasane::UpdateTutorialReveal()
{
    if (m_iSubStep == -1) {
        m_iTextMode = kTextReveal;
        NextStep();
    } else if (m_iSubStep <= 10) {
        RevealStep();
    } else if (GetStateTime() > 60.0f) {
        ExitReveal();
        RequestState(PAIRTSUMI_TUTORIAL_RESULT, 0);
    }
}

// ---- [result]

int32_t CQuizPairTsumikasane::WinningPair() const
{
    // Valid only once EnterResult has filled m_aSurvivors. The result and score states both take
    // the winner from here.
    return m_aSurvivors[0] > m_aSurvivors[1] ? 0 : m_aSurvivors[0] < m_aSurvivors[1] ? 1 : -1;
}

// Shows the pairs' totals and then fixes the outcome. The displayed totals come from m_aFinal and
// the winner from the stacks. They agree once the reveal is complete, because a void both zeroes
// m_aFinal and removes the blocks, so a change to one must be carried over to the other.
void CQuizPairTsumikasane::EnterResult(bool stats)
{
    const int32_t h = m_aFinal[0][0] + m_aFinal[0][1];
    const int32_t l = m_aFinal[1][0] + m_aFinal[1][1];
    CSprite* anchor = Item(kItemResultAnchor);
    if (anchor != nullptr) {
        anchor->SetVisible(1);
    }
    if (h != l) {
        if (CSprite* fx = Item(kItemWinEffect)) {
            fx->AttachTo(anchor, h > l ? 0 : 1);
            PlayIn(fx);
        }
    }
    Pose(Item(kItemResultSign), 3, h > l ? 1.0f : h < l ? 0.0f : 2.0f);
    const int32_t totals[2] = {h, l};
    for (int32_t pair = 0; pair < 2; pair++) {
        CSprite* s = Item(kItemTotal + pair);
        if (s == nullptr) {
            continue;
        }
        WzMisc::DrawSpriteCell(s, 4, totals[pair]);
        // In a tie both pairs count as winners here and both play clip 3 before going on to clip
        // 2.
        const bool winner = totals[pair] >= totals[1 - pair];
        s->SetVisible(1);
        s->SetClip(winner ? 3 : 2);
        s->SetFrame(0.0f);
        if (winner) {
            s->SetNextClip(2);
        }
    }
    int32_t correct = 0;
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        correct += ChoiceCorrect(i) ? 1 : 0;
    }
    for (int32_t pair = 0; pair < 2; pair++) {
        if (CSprite* s = Item(kItemAnswer + pair)) {
            // The number is the question's count of correct choices and is the same for both
            // pairs. What the pair scored only picks the cell: 3 with a standing block, 4 without.
            WzMisc::DrawSpriteCell(s, totals[pair] > 0 ? 3 : 4, correct);
            s->SetVisible(1);
            s->AttachTo(anchor, pair);
        }
    }
    // The field changes meaning here, from a number of frames to a distance per update: 140 / 10 =
    // 14 with the defaults. Entering again without restoring it would divide by 14 instead.
    m_fSlideFrames = m_fResultSlide / m_fSlideFrames;
    m_fOwnResultY = kTotalY - m_fBlockStep * float(h);
    m_fOppResultY = kTotalY - m_fBlockStep * float(l);
    m_fOwnResultStep = m_fOwnResultY / 10.0f;
    m_fOppResultStep = m_fOppResultY / 10.0f;
    QuizFx_Place(m_JudgeGroup.GetSprite(9), 0.0f, 250.0f);
    if (stats) {
        RecordStatistics();
    }
    // Must come before WinningPair, which reads these counts. An entry of -1 is an empty stack
    // position.
    for (int32_t pair = 0; pair < 2; pair++) {
        m_aSurvivors[pair] = 0;
        for (int32_t c : m_aStack[pair]) {
            m_aSurvivors[pair] += c >= 0 ? 1 : 0;
        }
    }
    const int32_t w = WinningPair();
    if (w == 0) {
        QuizFx_PlaySe("se/Win.adx", 366);
    } else if (w == 1) {
        QuizFx_PlaySe("se/Lose.adx", 306);
    }
}

void CQuizPairTsumikasane::RecordStatistics()
{
    CPlayerData* data = Game_GetMyPlayerData();
    if (data == nullptr) {
        return;
    }
    const int32_t own = OwnFirst() ? 0 : 1;
    const int32_t d = m_aFinal[0][own];
    const int32_t n = m_aPickCount[own][0], k = own == 0 ? m_iFirstHits : m_iSecondHits;
    const int32_t n2 = m_aPickCount[1 - own][0], k2 = own == 0 ? m_iSecondHits : m_iFirstHits;
    // e is 2 when selections were made but none stands, 1 when the standing count equals
    // m_aCorrectLeft[0] or is 4, and 0 otherwise. Three selections with one wrong give d = 0 and e
    // = 2, while k still records the 2 correct ones. With no selections the first case is skipped.
    const int32_t e = d < 1 && n > 0 ? 2 : d == m_aCorrectLeft[0] || d == 4 ? 1 : 0;
    const int32_t kind = QuizMgr_GetQuizKind();
    data->RecordQuizResult(kind, kStatCount, e, -1, -1, -1);
    data->RecordQuizResult(kind, kStatPicks, n, k, n2, k2);
    data->RecordQuizResult(kind, 0, -1, -1, -1, -1);
}

// The totals slide in from the sides and down onto their stacks.
void CQuizPairTsumikasane::SlideResult()
{
    auto toward0 = [](float& v, float step) {
        const float next = v - step;
        v = (v > 0.0f) != (next > 0.0f) || next == 0.0f ? 0.0f : next;
    };
    toward0(m_fResultSlide, m_fSlideFrames);
    toward0(m_fOwnResultY, m_fOwnResultStep);
    toward0(m_fOppResultY, m_fOppResultStep);
    QuizFx_Place(Item(kItemTotal), -m_fResultSlide, m_fOwnResultY);
    QuizFx_Place(Item(kItemTotal + 1), m_fResultSlide, m_fOppResultY);
}

// Steps through the result by substep. A real question shows the judgement after 60 frames and
// moves to the scores after a further wait. The tutorial result skips the judgement, closes its
// items and finishes here without awarding points.
void CQuizPairTsumikasane::UpdateResult()
{
    SlideResult();
    const float t = GetStateTime();
    const int32_t w = WinningPair();
    const bool tutorial = GetState() == PAIRTSUMI_TUTORIAL_RESULT;
    switch (m_iSubStep) {
    case 0:
        if (t > 60.0f) {
            if (!tutorial && !m_iTutorial) {
                if (w == 0) {
                    Lamp_SetPattern(20);
                    PlayJudgeEffect(7, 0, 0, 0);
                } else if (w == 1) {
                    Lamp_SetPattern(15);
                    PlayJudgeEffect(8, 0, 0, 0);
                } else {
                    PlayJudgeEffect(QJUDGE_DRAW, 0, 0, 0);
                }
            }
            NextStep();
        }
        break;
    case 1:
        if (tutorial) {
            CloseResult();
            NextStep();
        } else if (t > 150.0f) {
            if (w >= 0) {
                PlayJudgeEffect(w == 0 ? 7 : 8, 1, 0, 0);
            }
            RequestState(PAIRTSUMI_SCORE, 0);
        }
        break;
    case 2:
        if (tutorial && t > 120.0f) {
            Finish();
            NextStep();
        }
        break;
    default: break;
    }
}

void CQuizPairTsumikasane::CloseResult()
{
    for (int32_t item : {kItemResultSign, kItemTotal, kItemTotal + 1, kItemAnswer, kItemAnswer + 1}) {
        Close(Item(item));
    }
}

// ---- [scores]

void CQuizPairTsumikasane::EnterScore()
{
    for (int32_t p = 0; p < 4; p++) {
        RequestReaction(kSlotReveal + p, 2, 0);
        RequestReaction(kSlotChara + p, 5, 0);
    }
    // UpdateScore evaluates the same condition before stopping the plate effects, so the two must
    // be changed together.
    const bool plates = !GameMgr2_IsFinalRound() && !Game_IsBattleSurvival();
    for (int32_t member = 0; member < 4; member++) {
        if (plates) {
            if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(member, kPlateGroup)) {
                plate->Open();
            }
        }
        auto* m = static_cast<CQuizPairTsumikasaneMember*>(Member(member));
        // The player's own time goes out from their own cabinet and a CPU's from the party
        // master's, so that the cabinets do not each send the same CPU time.
        if (m != nullptr && (m->m_iSelf || (m->m_iCpu && Game_IsPartyMaster()))) {
            GameMgr2_SendAnswerTime(member, m->m_iAnswerTime);
        }
    }
    m_bScored = m_bPlatesStopped = 0;
    CharaTouch_ClearSeats();
    CharaTouch_SetEnable(1);
    if (m_iTutorial) {
        return;
    }
    for (int32_t p = 0; p < 4; p++) {
        const CQuiz4PMember* m = At(p);
        if (m == nullptr) {
            continue;
        }
        const int32_t pair = p < 2 ? 0 : 1;
        const int32_t turn = IsFirst(m) ? 0 : 1;
        // Logs position, seat, whether the member answered first, how many choices they selected
        // and how many still stand. A voided member shows a positive count followed by 0.
        BookLog_Printf("-R %d,%d,%d,%d,%d", p, m->m_iSeat, IsFirst(m) ? 1 : 0, m_aPickCount[turn][pair],
                       m_aFinal[pair][turn]);
    }
}

// Awards the points in two stages, first the win and then the bonus. Each stage adds its score
// once: the first is guarded by m_bScored, because its substep lasts many updates, and the second
// by leaving its substep at once.
void CQuizPairTsumikasane::UpdateScore()
{
    const float t = GetStateTime();
    const int32_t w = WinningPair();
    const bool plates = !GameMgr2_IsFinalRound() && !Game_IsBattleSurvival();
    switch (m_iSubStep) {
    case 0:
        if (t > 40.0f && !m_bScored) {
            m_bScored = 1;
            if (w < 0) {
                break; // a tie: nobody reacts or scores
            }
            // A stronger answerer covering the weaker one's weakest genre gets its own reactions.
            int32_t strong = -1, weak = -1;
            const int32_t a = AnswererPos(w, 0), b = AnswererPos(w, 1);
            const int32_t ca = m_aFinal[w][0], cb = m_aFinal[w][1];
            const uint8_t* rec = QuizMgr_GetCurIndexRecord();
            // Equal counts have no weaker answerer, so neither is singled out. With 3 and 1
            // standing, the answerer with 1 is tested: if their WeakGenre equals byte 9 of the
            // question's record, they become weak and their partner strong.
            if (ca != cb && rec != nullptr) {
                const int32_t g = ca < cb ? a : b;
                const CPlayerData* data = Game_GetPosPlayerData(g);
                if (data != nullptr && data->m_ICCardData.m_PlayerStatus.WeakGenre == rec[9]) {
                    weak = g;
                    strong = g == a ? b : a;
                }
            }
            // One draw per pair, compared with whether the member holds the pair's first position,
            // so partners get opposite variants. If the own pair wins with a draw of 1, position 0
            // gets 32 and position 1 gets 31.
            const int32_t draws[2] = {WzMisc::RandomPercent(50), WzMisc::RandomPercent(50)};
            for (int32_t p = 0; p < 4; p++) {
                const CQuiz4PMember* m = At(p);
                if (m == nullptr) {
                    continue;
                }
                const int32_t pair = p < 2 ? 0 : 1;
                const bool firstPlace = p == 0 || p == 2;
                const bool variant = firstPlace == (draws[pair] != 0);
                if (pair == w) {
                    if (p == strong || p == weak) {
                        SetCode(kSlotChara + p, p == strong ? kCoverStrong : kCoverWeak);
                    } else {
                        RequestReaction(m->m_iSeat, variant ? 32 : 31);
                    }
                    // Both members of the winning pair receive these points, even one whose own
                    // blocks all fell.
                    GameMgr2_AddScore(m->m_iSeat, kWinPoints, 0, 1);
                } else {
                    RequestReaction(m->m_iSeat, variant ? 34 : 33);
                }
            }
        }
        if (t > 120.0f) {
            NextStep();
        }
        break;
    case 1: {
        if (w < 0) {
            if (plates) {
                GameMgr2_StopPlateEffects(1);
            }
            NextStep();
            // Set after NextStep so that it overrides the substep chosen there. A tie thus skips
            // the bonus wait and finishes after the shorter one of substep 3.
            m_iSubStep = 3;
            break;
        }
        bool shown = false;
        // Only the winning pair is examined, so blocks still standing on the losing side earn
        // nothing. If both winners kept a block, each ends with 5 + 5 = 10. If one was voided,
        // that member stays at 5 and the partner gets 10.
        for (int32_t turn = 0; turn < 2; turn++) {
            if (m_aFinal[w][turn] <= 0) {
                continue;
            }
            const int32_t pos = AnswererPos(w, turn);
            CSprite* s = Item(kItemBonus + turn);
            if (s != nullptr) {
                Pose(s, 4, 0.0f);
                Pose(s, 3, 5.0f);
                Pose(s, 0, 0.0f);
                // Positions 0 to 3 map to anchor elements 5 to 8, which puts the bonus sign at the
                // member who earned it.
                s->AttachTo(Item(kItemResultAnchor), (w == 0 ? 5 : 7) + (pos & 1));
            }
            if (const CQuiz4PMember* m = At(pos)) {
                GameMgr2_AddScore(m->m_iSeat, kBonusPoints, -1, 0);
            }
            shown = true;
        }
        if (shown) {
            QuizFx_PlaySe("se/349_bonus.adx", 34);
        }
        NextStep();
        break;
    }
    case 2:
        if (t > 120.0f && !m_bPlatesStopped) {
            m_bPlatesStopped = 1;
            if (plates) {
                GameMgr2_StopPlateEffects(1);
            }
            for (int32_t i : {kItemBonus, kItemBonus + 1}) {
                if (CSprite* s = Item(i)) {
                    s->SetClip(1);
                    s->SetFrame(0.0f);
                }
            }
        }
        if (t > 150.0f) {
            Finish();
            NextStep();
            // Skips substep 3, which would otherwise call Finish a second time.
            m_iSubStep = 4;
        }
        break;
    case 3:
        if (t > 30.0f) {
            Finish();
            NextStep();
        }
        break;
    default: break;
    }
}

// ---- [texts]

// Answering: the own pair's first-answerer blocks with their texts, the other pair's as
// "？　？　？". Reveal: every selection's text on its block, following it as it falls.
void CQuizPairTsumikasane::DrawChoiceTexts(bool reveal)
{
    FontPrint_Reset();
    FontPrint_SetLayer(kLayer);
    FontPrint_SetFont(0);
    FontPrint_SetSizeF(28.0f, 28.0f);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetMaxColumns(14);
    FontPrint_SetOverflow(0);
    FontPrint_SetPriority(4998);
    if (!reveal) {
        CSprite* anchor = Item(kItemStackAnchor);
        const SpriteElementValues* a = anchor != nullptr ? anchor->GetElementValues(1) : nullptr;
        // The top byte of the anchor element's colour is its alpha. Texts and blocks both take it,
        // so they fade together with the layout; without an anchor they are opaque.
        const int32_t alpha = a != nullptr ? int32_t(a->colour >> 24 & 0xFFu) : 255;
        FontPrint_SetColor(255, 255, 255, alpha);
        int32_t k[2] = {};
        for (int32_t i = 0; i < m_iChoiceCount; i++) {
            for (int32_t pair = 0; pair < 2; pair++) {
                if (m_aPick[pair][i] != 1) {
                    continue;
                }
                // n counts the pair's marked choices so far, so the texts fill the blocks from the
                // bottom without gaps, in choice order. Choices 2 and 5 go to blocks 0 and 1.
                const int32_t n = k[pair]++;
                if (CSprite* b = Block(pair, n, false)) {
                    b->SetAlpha(float(alpha) / 255.0f);
                }
                const SpriteElementValues* at =
                    anchor != nullptr ? anchor->GetElementValues(pair == 0 ? kOwnStackElement : kOtherStackElement)
                                      : nullptr;
                const float x = at != nullptr ? at->x : 0.0f, y = at != nullptr ? at->y : 0.0f;
                FontPrint_Printf(x, y - 40.0f * float(n), "%s", pair == 0 ? ChoiceText(i) : "？　？　？");
            }
        }
        return;
    }
    FontPrint_SetColor(255, 255, 255, 255);
    CSprite* board = Item(kItemRevealBoard);
    for (int32_t pass = 1; pass <= 2; pass++) {
        for (int32_t pair = 0; pair < 2; pair++) {
            const SpriteElementValues* at =
                board != nullptr ? board->GetElementValues(pair == 0 ? kRevealOwnElement : kRevealOtherElement)
                                 : nullptr;
            for (int32_t j = 0; j < m_aOrderCount[pair]; j++) {
                const int32_t c = m_aOrder[pair][j];
                // The copy still holds 1 or 2 for a voided answerer, so their texts go on being
                // drawn. Reading m_aPick here would make them vanish as soon as the wrong
                // selection is revealed.
                if (m_aPickCopy[pair][c] != pass) {
                    continue;
                }
                const BlockMotion& b = m_aBlock[pair][j];
                jbMatrix m, turned;
                // The matrix combines the stack's position on the board with the block's own
                // motion, and the text is printed at its origin. The text thus turns about the
                // same point as the block.
                jbMakeTranslationMatrix(&m, (at != nullptr ? at->x : 0.0f) + b.x, (at != nullptr ? at->y : 0.0f) + b.y,
                                        0.0f);
                jbRotateMatrixZRad(&turned, &m, b.angle);
                FontPrint_SetMatrix(&turned);
                FontPrint_Printf(0.0f, 0.0f, "%s", ChoiceText(c));
            }
        }
    }
    // Puts the text matrix back, so that later printing does not inherit the last block's position
    // and rotation.
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    FontPrint_SetMatrix(&identity);
}
