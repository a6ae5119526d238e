// dspscores.cpp -- the score displays of the one-against-one screen: the two large score
// figures (types 4, 5), the point-gain presentations (6-9), the score graph (10) and the
// question's point figure (13); they only drive sprites of the manager's groups 0 and 2
#include <algorithm>

#include "app/frametimer.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "resource/soundmgr.h"

using namespace dsp;

namespace {

// Group 2 items (own; the rival's is the next one) and group 0's point figure.
enum {
    kGroupResult = 2,
    kLargeFigure = 3,
    kLeadMark = 5,
    kSmallPoint = 7,
    kReachMark = 9,
    kReachEffect = 11,
    kGroupCommon = 0,
    kPointFigure = 8,
};
// Large-figure clips: reset, signs, digits, emphases, counting and settling.
enum { kClipReset = 2, kClipCount = 4, kClipSettle = 5, kClipOnes = 6, kClipPlus = 9, kClipMinus = 11 };
// Chosen by the two lowest request bits, rise and fall.
enum { kClipRise = 12, kClipFall = 13 };
// Animation requests above a value's 16 bits.
constexpr int32_t kBitRise = 0x10000, kBitFall = 0x20000, kBitCount = 0x40000, kBitSettle = 0x80000;
// Compared with the whole word. Scores end at 999, so it cannot be mistaken for one.
constexpr int32_t kClose = 4096;

constexpr float kSlideInFrame = 30.0f, kHandOverFrame = 46.0f;
constexpr int32_t kGraphWaitFrames = 20, kGraphCountFrames = 15;
// The steps at which the short and the long form act (closing, settling, stopping).
constexpr int32_t kShortClose = 40, kLongClose = 70, kStepsToStop = 11;

struct Sound {
    const char* path;
    int32_t column;
};
constexpr Sound kGainOwn = {"se/p_kakutoku.adx", 455}, kGainRival = {"se/p_aite_kakutoku.adx", 454};
constexpr Sound kSlideIn = {"se/slide_in.adx", 498}, kIdouStop = {"se/Idou_Stop.adx", 279};
constexpr Sound kGraph = {"se/Graph.adx", 268}, kReachBegins = {"se/Fire_Penalty.adx", 250};
constexpr Sound kReachVoice = {"system_mirk/mirk_000000074.adx", 1332};
constexpr Sound kBothReachVoice = {"system_mirk/mirk_000000145.adx", 1371};
constexpr Sound kLead = {"se/kachikoshi.adx", 433}, kLeadVoice = {"system_mirk/mirk_000000080.adx", 1335};
constexpr Sound kSlideOut = {"se/slide_out.adx", 499};
constexpr Sound kDecidedRival = {"se/Win.adx", 366}, kDecidedOwn = {"se/PushOut_Lose.adx", 333};

void Se(const Sound& s) { PlaySe(s.path, s.column); }
void Voice(const Sound& s) { PlayVoice(s.path, s.column); }

// Sign and digits of v on a large figure (each step evaluated, so the next clip keeps them).
void ShowDigits(CSprite* f, int32_t v)
{
    // The digits are taken from the absolute value and the sign has its own clip; zero takes the
    // plus.
    const int32_t a = Abs(v);
    Bake(f, v < 0 ? kClipMinus : kClipPlus, 0.0f);
    Bake(f, kClipOnes, float(a % 10));
    // Places the number lacks are not touched, so they keep an older digit unless the reset clip
    // was baked before: going from 125 to 7 needs that reset. A zero inside the number is drawn,
    // as the tens of 305 are.
    if (a > 9) {
        Bake(f, kClipOnes + 1, float((a / 10) % 10));
    }
    if (a >= 100) {
        Bake(f, kClipOnes + 2, float((a / 100) % 10));
    }
}

// A two-digit distance on a small point figure (clip 3 ones, clip 4 tens).
void ShowDistance(CSprite* s, int32_t d)
{
    // Callers keep the distance between 0 and 99; a negative one would give a negative frame.
    Bake(s, 3, float(d % 10));
    if (d >= 10) {
        Bake(s, 4, float((d / 10) % 10));
    }
}

void CloseIfShown(CSprite* s)
{
    // A sprite that is already closing is left alone, otherwise its closing clip would begin
    // again.
    if (s->IsVisible() && s->m_iDspState != DSPST_CLOSE) {
        Close(s);
    }
}

// The figures have three digits, so 995 plus 10 counts and settles at 999.
int32_t Clamp999(int32_t v) { return v < -999 ? -999 : v > 999 ? 999 : v; }

} // namespace

// ---- large figures ----

void ScrDspMgr::LargePointStart(ScrDspSlot* s)
{
    const int32_t side = SlotOf(s) - DSP_LAGEPOINT_L;
    CSprite* f = Item(kGroupResult, kLargeFigure + side);
    // The whole word is kept, request bits included, so the first update finds nothing new.
    m_aLargePoint[side] = s->m_aArg[0];
    f->SetVisible(1);
    // The order matters: the reset clears the places, the digits are baked over it, and the entry
    // clip then plays with them.
    Bake(f, kClipReset, 0.0f);
    ShowDigits(f, ScoreValue(s->m_aArg[0]));
    Play(f, 0, 0.0f, 0);
    f->m_iDspState = DSPST_ENTER;
}

void ScrDspMgr::LargePointStop(ScrDspSlot* s)
{
    Item(kGroupResult, kLargeFigure + SlotOf(s) - DSP_LAGEPOINT_L)->SetVisible(0);
}

void ScrDspMgr::LargePointUpdate(ScrDspSlot* s)
{
    const int32_t slot = SlotOf(s), side = slot - DSP_LAGEPOINT_L;
    CSprite* f = Item(kGroupResult, kLargeFigure + side);
    CSprite* effect = Item(kGroupResult, kReachEffect + side);
    // The word is compared with the last one handled, bits and all. A repeated word does nothing,
    // while the same score with another request bit counts as new and starts that bit's clip.
    const int32_t w = s->m_aArg[0];
    if (w == kClose) {
        if (f->m_iDspState != DSPST_CLOSE) {
            Close(f);
            if (effect->IsVisible()) {
                Close(effect);
            }
        }
    } else if (w != m_aLargePoint[side]) {
        const int32_t v = ScoreValue(w);
        if (!(w & (kBitCount | kBitSettle))) {
            Bake(f, kClipReset, 0.0f);
        }
        // Frame and state are read before the digits are baked, since baking moves the sprite to
        // other clips and frames. In the counting and settling cases, which use this frame, the
        // reset above is skipped.
        const float frame = f->GetFrame();
        const int32_t was = f->m_iDspState;
        ShowDigits(f, v);
        // 1 is a rise and 2 a fall. These bits go before the count and settle bits.
        const int32_t emphasis = (w >> 16) & 3;
        if (emphasis == 1 || emphasis == 2) {
            Play(f, emphasis == 1 ? kClipRise : kClipFall, 0.0f, 0);
            f->m_iDspState = DSPST_EMPHASIS;
        } else if (w & kBitCount) {
            // During a count nearly every update brings a new word. The clip starts at 0 from the
            // resting state and otherwise goes on from its current frame, or it would never get
            // past its beginning.
            Play(f, kClipCount, was == DSPST_SHOWN ? 0.0f : frame, 0);
            f->m_iDspState = DSPST_COUNT;
        } else if (w & kBitSettle) {
            // The first settle word after a count starts the clip; a further one continues it.
            Play(f, kClipSettle, was == DSPST_COUNT ? 0.0f : frame, 0);
            f->m_iDspState = DSPST_EMPHASIS;
        } else {
            Play(f, kClipReset, 0.0f, 1);
            f->m_iDspState = DSPST_SHOWN;
            // A plain value outside the reach range ends the side's reach.
            if (!(m_iReachTop > 0 && m_iReachBottom <= v && v < m_iReachTop)) {
                // With a bottom of 20 and a top of 30, the values 20 to 29 keep the reach, while
                // 30 or 12 gets here. Without a target the top is not positive and each new plain
                // value does. The match music follows the own side only.
                if (side == 0) {
                    GameMgr_PlayMatchBgm(0, 0);
                }
                if (effect->IsVisible()) {
                    Close(effect);
                }
            }
        }
        // Marks the word as handled; the close word is not stored, its repeats are caught by the
        // state check.
        m_aLargePoint[side] = w;
    }
    // Entry, emphasis and settling return to the looping clip. Counting has no branch here: the
    // figure waits for the next count or settle word.
    if (Ended(f)) {
        if (f->m_iDspState == DSPST_ENTER || f->m_iDspState == DSPST_EMPHASIS) {
            Play(f, kClipReset, 0.0f, 1);
            f->m_iDspState = DSPST_SHOWN;
        } else if (f->m_iDspState == DSPST_CLOSE) {
            RequestWord(slot, SCRDSP_STOP, 0);
            return;
        }
    }
    EndRule(effect);
}

// ---- point gains ----

void ScrDspMgr::GainStart(ScrDspSlot* s)
{
    // The four gain types alternate between own and rival, so the lowest bit of the difference is
    // the side.
    const int32_t type = SlotOf(s), side = (type - DSP_KAKUTOKU_MY) & 1;
    // The low 16 bits hold the gain and the high 16 the new total: (15 << 16) | 5 is a gain of 5
    // that leads to 15.
    const int32_t w = s->m_aArg[0];
    m_aLastGain[side] = w;
    const int32_t p = ReduceGain(w) & 0xFFFF;
    RequestWord(DSP_QUESTIONPOINT_NUMBER, SCRDSP_START, p);
    // Each of the four types has its own clock, so gains that overlap do not disturb each other.
    m_afGainTime[type - DSP_KAKUTOKU_MY] = 0.0f;
    // A low half from 32768 up is a negative gain, so an own loss gets the rival's sound.
    Se(side == 0 && (w & 0xFFFF) < 32768 ? kGainOwn : kGainRival);
    // The value is sent again with the direction bit because this word replaces the one from the
    // start, and the point figure needs its sign to pick the clip.
    RequestWord(DSP_QUESTIONPOINT_NUMBER, SCRDSP_CHANGE, p | (side == 0 ? kBitRise : kBitFall));
    CSprite* effect = Item(kGroupResult, kReachEffect + side);
    // A reach effect of this side closes as soon as its points begin to move.
    if (effect->IsVisible()) {
        Play(effect, 1, 0.0f, 0);
        effect->SetMatrix(GetSlotMatrix(s));
        effect->m_iDspState = DSPST_CLOSE;
    }
}

void ScrDspMgr::GainUpdate(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s), side = (type - DSP_KAKUTOKU_MY) & 1;
    float& time = m_afGainTime[type - DSP_KAKUTOKU_MY];
    const float t0 = time;
    time += FrameTimer_GetFrameDelta();
    // Both marks are tested for being passed, so a large delta neither skips nor repeats them.
    // With a delta of 7 the time goes from 28 to 35 for the first and from 42 to 49 for the
    // second.
    if (time >= kSlideInFrame && t0 < kSlideInFrame) {
        Se(kSlideIn);
    }
    if (time >= kHandOverFrame && t0 < kHandOverFrame) {
        const int32_t gain = m_aLastGain[side];
        const int32_t total = ReduceGain(gain >> 16);
        RequestWord(type, SCRDSP_STOP, 0);
        // Only the first two gain types send the point figure to its closing clip; the other two
        // leave it as it is.
        if (type == DSP_KAKUTOKU_MY || type == DSP_KAKUTOKU_RIVAL) {
            RequestWord(DSP_QUESTIONPOINT_NUMBER, SCRDSP_CHANGE, -2);
        }
        // The total is cut to 16 bits because the sign of a negative one would fill the request
        // bits above. Rise or fall follows the sign of the gain, not that of the total.
        RequestWord(DSP_LAGEPOINT_L + side, SCRDSP_CHANGE,
                    (total & 0xFFFF) | ((gain & 0xFFFF) >= 32768 ? kBitFall : kBitRise));
        Se(kIdouStop);
    }
}

// ---- the question's point figure ----

void ScrDspMgr::PointFigureStart(ScrDspSlot* s)
{
    CSprite* p = Item(kGroupCommon, kPointFigure);
    // The sign is not drawn on this figure; it only decides the clip in the update.
    const int32_t a = Abs(ScoreValue(s->m_aArg[0]));
    p->SetVisible(1);
    Bake(p, 7, float(a % 10));
    if (a > 9) {
        Bake(p, 8, float((a / 10) % 10));
    }
    if (a >= 100) {
        Bake(p, 9, float((a / 100) % 10));
    }
    Play(p, 0, 0.0f, 0);
    p->m_iDspState = DSPST_ENTER;
}

void ScrDspMgr::PointFigureStop(ScrDspSlot*) { Item(kGroupCommon, kPointFigure)->SetVisible(0); }

void ScrDspMgr::PointFigureUpdate(ScrDspSlot* s)
{
    CSprite* p = Item(kGroupCommon, kPointFigure);
    // Here -1 and -2 are commands for the whole word. Both have all the high bits set, so -1 has
    // to be tested before the direction bits.
    const int32_t w = s->m_aArg[0];
    const int32_t v = ScoreValue(w);
    if (w == -1) {
        if (p->m_iDspState != DSPST_CLOSE) {
            Close(p);
        }
    } else if (w & (kBitRise | kBitFall)) {
        // The clip of the side the points pass to: 3 / 4 for a gain, 5 / 6 for a loss.
        if (p->m_iDspState != DSPST_EMPHASIS) {
            // The word stays in the slot, so the state check around this keeps the clip from
            // restarting on each update. A falling gain of 5 takes clip 4, a falling loss of 5
            // clip 6.
            Play(p, (w & kBitRise ? 3 : 4) + (v < 0 ? 2 : 0), 0.0f, 0);
            p->m_iDspState = DSPST_EMPHASIS;
        }
    }
    // With its high bits set, -2 has just passed through the direction branch and left the
    // emphasis state behind; clip 1 now replaces whatever clip was playing. That state has no
    // follow-up below, so the figure rests on the last frame until -1 comes.
    if (w == -2) {
        Play(p, 1, 0.0f, 0);
        // In this mode the looping clip follows, so the figure comes back instead of resting.
        if (Game_IsBattleType2() && Game_GetGameType() != 2) {
            p->SetNextClip(2);
            p->SetNextClipLoop(1);
        }
        // Clears the command, which would otherwise start clip 1 again on every update.
        s->m_aArg[0] = 0;
    }
    if (Ended(p)) {
        if (p->m_iDspState == DSPST_ENTER) {
            Play(p, 2, 0.0f, 1);
            p->m_iDspState = DSPST_SHOWN;
        } else if (p->m_iDspState == DSPST_CLOSE) {
            RequestWord(DSP_QUESTIONPOINT_NUMBER, SCRDSP_STOP, 0);
        }
    }
}

// ---- the score graph ----

namespace {

// One answer's sides as the graph sees them.
struct GraphSides {
    int32_t before[2];
    int32_t after[2];
    int32_t bonus; // the extra points, 0 for a decided duel
    bool reach[2];
};

GraphSides Sides(const ScoreChangeRecord& r)
{
    GraphSides g{};
    // A bonus from 100 up marks a decided duel and adds no points: 10 plus a gain of 10 is 20 with
    // a bonus of 100, but 25 with a bonus of 5.
    g.bonus = r.bonus < 100 ? r.bonus : 0;
    g.before[0] = r.ownBefore;
    g.before[1] = r.rivalBefore;
    for (int32_t i = 0; i < 2; i++) {
        // Only the side that answered changes; the gain may be negative.
        g.after[i] = g.before[i] + (r.side == i ? r.gain + g.bonus : 0);
    }
    const bool shown = r.target != 0 && GameMgr_GetQuizKind() != 2;
    for (int32_t i = 0; i < 2; i++) {
        const int32_t v = g.after[i];
        // Reach means that one more answer can get there: with a target of 30 and a width of 10
        // these are the scores 20 to 29, as long as the other side is still below 30.
        g.reach[i] = shown && v >= r.target - r.width && v <= r.target - 1 && g.after[1 - i] < r.target;
    }
    return g;
}

} // namespace

void ScrDspMgr::GraphStart(ScrDspSlot* s)
{
    const ScoreChangeRecord* record = Ptr<const ScoreChangeRecord>(s->m_aArg[0]);
    m_iReachVoiceDone = 0;
    m_iScoreCountDone = 0;
    if (record == nullptr) {
        // Without a record the old copy stays untouched and the display ends at once.
        RequestWord(DSP_RESULT_GRAPH, SCRDSP_STOP, 0);
        return;
    }
    // The update works from this copy, so the caller's record is needed only during the start.
    m_scoreChange = *record;
    const ScoreChangeRecord& r = m_scoreChange;
    RequestWord(DSP_LAGEPOINT_L, SCRDSP_CHANGE, (r.ownBefore & 0xFFFF) | kBitCount);
    RequestWord(DSP_LAGEPOINT_R, SCRDSP_CHANGE, (r.rivalBefore & 0xFFFF) | kBitCount);
    m_iScoreSeqLong = m_iScoreSeqFrames = m_iScoreSeqStep = 0;
    RequestWord(DSP_QUESTIONPOINT_NUMBER, SCRDSP_START, (r.gain & 0xFFFF) | (r.side == 1 ? kBitFall : kBitRise));
    Se(r.gain < 0 || r.side == 1 ? kGainRival : kGainOwn);
    // -1 means that no sound port is held; the stop relies on it.
    m_iGraphSePort = -1;
    const jbMatrix* at = GetSlotMatrix(s);
    if (r.target == 0) {
        // With -1 a plain value on a large figure always lies outside the reach range.
        m_iReachTop = m_iReachBottom = -1;
    } else {
        m_iReachTop = r.target;
        m_iReachBottom = r.target - r.width;
        for (int32_t i = 0; i < 2; i++) {
            CSprite* effect = Item(kGroupResult, kReachEffect + i);
            if (effect->IsVisible()) {
                effect->SetMatrix(at);
                Close(effect);
            }
        }
        const int32_t before[2] = {r.ownBefore, r.rivalBefore};
        for (int32_t i = 0; i < 2; i++) {
            // A side at or past the target has 0 to go. From 100 up the distance is not shown, as
            // the small figure has two digits, and a side whose reach mark is up does not get one.
            const int32_t d = r.target - before[i] > 0 ? r.target - before[i] : 0;
            if (!Item(kGroupResult, kReachMark + i)->IsVisible() && d <= 99) {
                CSprite* small = Item(kGroupResult, kSmallPoint + i);
                small->SetVisible(1);
                ShowDistance(small, d);
                Enter(small, at);
            }
        }
    }
    Se(kSlideIn);
    if (r.bonus >= 100) {
        // A decided duel needs the long form so that the explosion on the answering side has time
        // to play.
        m_iScoreSeqLong = 1;
        RequestWord(r.side == 1 ? DSP_RIVAL_BAKUHA_PENALTY : DSP_MY_BAKUHA_PENALTY, SCRDSP_START, 0);
        Se(r.side == 1 ? kDecidedRival : kDecidedOwn);
    }
}

void ScrDspMgr::GraphStop(ScrDspSlot*)
{
    // Hides the lead marks, the small figures and the reach marks. The reach effects come right
    // after this range and are left out on purpose, so they outlive the graph.
    for (int32_t i = kLeadMark; i <= kReachMark + 1; i++) {
        Item(kGroupResult, i)->SetVisible(0);
    }
    RequestWord(DSP_QUESTIONPOINT_NUMBER, SCRDSP_STOP, 0);
    // The graph can be stopped in the middle of the count, with its sound still playing.
    if (m_iGraphSePort != -1) {
        SoundMgr_StopPort(m_iGraphSePort);
        m_iGraphSePort = -1;
    }
    RequestWord(DSP_MY_BAKUHA_PENALTY, SCRDSP_STOP, 0);
    RequestWord(DSP_RIVAL_BAKUHA_PENALTY, SCRDSP_STOP, 0);
}

void ScrDspMgr::GraphUpdate(ScrDspSlot* s)
{
    const ScoreChangeRecord& r = m_scoreChange;
    const GraphSides g = Sides(r);
    // The frame count may be above 1 and drives only the wait and the count. Later steps rise by
    // one per update, so the exact comparisons with the closing steps below cannot be jumped over.
    const int32_t k = m_iScoreSeqStep, n = FrameTimer_GetFrameCount();
    const int32_t closeStep = m_iScoreSeqLong ? kLongClose : kShortClose;
    const jbMatrix at = *GetSlotMatrix(s);
    const bool reachShown = r.target != 0 && GameMgr_GetQuizKind() != 2;
    auto count = [&] {
        for (int32_t i = 0; i < 2; i++) {
            int32_t v = g.before[i];
            if (i == r.side) {
                const int32_t u = r.gain + g.bonus;
                // The counter was set back to 0 when the count ended, which means the final value
                // is due.
                if (m_iScoreSeqFrames == 0) {
                    v = g.after[i];
                } else {
                    // The pace is rounded up so that 15 frames are enough: a change of 10 moves by
                    // 1 a frame, one of 16 by 2 and one of 30 by 3. The limit keeps the last move
                    // from going past the total, upwards as well as downwards.
                    const int32_t step = (int32_t(float(Abs(u)) / 15.0f) + 1) * m_iScoreSeqFrames;
                    v = u >= 0 ? std::min(v + step, v + u) : std::max(v - step, v + u);
                }
            }
            v = Clamp999(v);
            RequestWord(DSP_LAGEPOINT_L + i, SCRDSP_CHANGE, (v & 0xFFFF) | kBitCount);
            CSprite* small = Item(kGroupResult, kSmallPoint + i);
            if (r.target != 0 && !Item(kGroupResult, kReachMark + i)->IsVisible() && small->IsVisible()) {
                const int32_t d = r.target - v < 0 ? 0 : r.target - v > 99 ? 99 : r.target - v;
                // Read before the digits are baked, so the looping clip goes on where it was.
                const float f = small->GetFrame();
                ShowDistance(small, d);
                Play(small, 2, f, 1);
                small->m_iDspState = DSPST_SHOWN;
            }
        }
    };
    if (k == 0) {
        if (m_iScoreSeqFrames + n <= kGraphWaitFrames) {
            m_iScoreSeqFrames += n;
        } else {
            m_iScoreSeqStep = 1;
            m_iScoreSeqFrames = 0;
            // The port is remembered because the sound has to be cut off when the count ends.
            m_iGraphSePort = SoundMgr_GetPortSe();
            SoundMgr_PlayPort(m_iGraphSePort, kGraph.path, 2, kGraph.column, 512.0f, 0);
            if (reachShown) {
                for (int32_t i = 0; i < 2; i++) {
                    CSprite* mark = Item(kGroupResult, kReachMark + i);
                    CSprite* small = Item(kGroupResult, kSmallPoint + i);
                    CSprite* effect = Item(kGroupResult, kReachEffect + i);
                    // The reach is decided as the count begins, from the scores after the answer.
                    // It selects the long form, and the mark takes the place of the small distance
                    // figure.
                    if (g.reach[i]) {
                        m_iScoreSeqLong = 1;
                        if (!mark->IsVisible()) {
                            Enter(mark, &at);
                        }
                        CloseIfShown(small);
                    } else {
                        if (mark->IsVisible()) {
                            Close(mark);
                        }
                        if (effect->IsVisible()) {
                            Close(effect);
                        }
                        if (i == 0) {
                            GameMgr_PlayMatchBgm(0, 0);
                        }
                    }
                }
                if (g.reach[0] && g.reach[1]) {
                    Se(kReachBegins);
                    Voice(kBothReachVoice);
                    // Keeps the lead's sound and voice from playing over this one when the count
                    // ends.
                    m_iReachVoiceDone = 1;
                } else if ((g.reach[0] && r.side == 0) || (g.reach[1] && r.side == 1)) {
                    // Announced only when the answering side is the one in reach; a rival already
                    // in reach stays silent while the own side scores.
                    Se(kReachBegins);
                    Voice(kReachVoice);
                    m_iReachVoiceDone = 1;
                }
                GameMgr_PlayMatchBgm(0, g.reach[0] ? 1 : 0);
            } else if (r.target != 0) {
                GameMgr_PlayMatchBgm(0, 0); // quiz kind 2: no reach, the match music back
            }
        }
    } else if (k == 1) {
        if (m_iScoreSeqFrames + n <= kGraphCountFrames) {
            m_iScoreSeqFrames += n;
        } else {
            // This must come before the call of count below, which reads 0 as the sign to show the
            // final value.
            m_iScoreSeqFrames = 0;
            m_iScoreSeqStep = 2;
            if (m_iGraphSePort != -1) {
                SoundMgr_StopPort(m_iGraphSePort);
                m_iGraphSePort = -1;
            }
            m_iScoreCountDone = 1;
            CSprite* own = Item(kGroupResult, kLeadMark);
            CSprite* rival = Item(kGroupResult, kLeadMark + 1);
            // The visibility test has to precede the two entries below, which bring the marks up.
            if (((r.ownLead && !own->IsVisible()) || (r.rivalLead && !rival->IsVisible())) && !m_iReachVoiceDone) {
                Se(kLead);
                Voice(kLeadVoice);
            }
            if (r.ownLead) {
                m_iScoreSeqLong = 1;
                Enter(own, &at);
            }
            if (r.rivalLead) {
                m_iScoreSeqLong = 1;
                rival->SetVisible(1);
                Play(rival, 1, 0.0f, 0); // the rival's variant of the shared animation
                rival->SetMatrix(&at);
                rival->m_iDspState = DSPST_ENTER;
            }
        }
        count();
    } else if (k == kShortClose || k == kLongClose) {
        // In the long form step 40 merely passes by; the closing happens at the step that belongs
        // to the chosen form.
        m_iScoreSeqStep++;
        if (k == closeStep) {
            CloseIfShown(Item(kGroupResult, kReachMark));
            CloseIfShown(Item(kGroupResult, kReachMark + 1));
            Se(kSlideOut);
            // The penalties take -1 as a close command.
            RequestWord(DSP_MY_BAKUHA_PENALTY, SCRDSP_CHANGE, -1);
            RequestWord(DSP_RIVAL_BAKUHA_PENALTY, SCRDSP_CHANGE, -1);
        }
    } else if (k == closeStep + 1) {
        // One step after the marks begin to close, the figures get their final scores with the
        // settle request, and the point and distance figures close.
        RequestWord(DSP_LAGEPOINT_L, SCRDSP_CHANGE, (Clamp999(g.after[0]) & 0xFFFF) | kBitSettle);
        RequestWord(DSP_LAGEPOINT_R, SCRDSP_CHANGE, (Clamp999(g.after[1]) & 0xFFFF) | kBitSettle);
        m_iScoreSeqStep++;
        RequestWord(DSP_QUESTIONPOINT_NUMBER, SCRDSP_CHANGE, -1);
        CloseIfShown(Item(kGroupResult, kSmallPoint));
        CloseIfShown(Item(kGroupResult, kSmallPoint + 1));
        for (int32_t i = 0; reachShown && i < 2; i++) {
            CSprite* effect = Item(kGroupResult, kReachEffect + i);
            // An effect that is already up from an earlier answer is not entered again.
            if (g.reach[i] && !effect->IsVisible()) {
                Enter(effect, &at);
            }
        }
    } else if (k == closeStep + kStepsToStop) {
        RequestWord(DSP_RESULT_GRAPH, SCRDSP_STOP, 0);
        return;
    } else {
        // The steps between the acts only let time pass.
        m_iScoreSeqFrames = 0;
        m_iScoreSeqStep++;
    }
    for (int32_t i = kSmallPoint; i <= kReachEffect + 1; i++) {
        EndRule(Item(kGroupResult, i));
    }
    // The lead marks have no resting phase: they vanish when their entry clip ends, so they are
    // handled apart from the sprites above.
    for (int32_t i = kLeadMark; i <= kLeadMark + 1; i++) {
        CSprite* lead = Item(kGroupResult, i);
        if (lead->IsVisible() && lead->m_iDspState == DSPST_ENTER && Ended(lead)) {
            lead->SetVisible(0);
        }
    }
}
