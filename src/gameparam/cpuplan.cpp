// cpuplan.cpp -- the CPU's answer plan for each question of the two-player buzzer, explosion-race,
// visual and association quizzes
//
// The draws run in a fixed order: MtRandom on the own cabinet's generator, RandomPercent,
// RandomRangeF and R(x) on the shared one. Times are frames of the 60 Hz clock; the parameters'
// base times are tenths of a second.
#include <cstring>

#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"

namespace {

// These four plans are the state shared by the whole file. CpuParam_SetupQuiz rebuilds only the
// plan of the current quiz kind, and the getters at the end hand out pointers to these same
// objects. Setup therefore has to run before a plan is read for a question; the other three keep
// what an earlier question left in them.
CpuBuzzerPlan g_buzzer;
CpuRacePlan g_race;
CpuVisualPlan g_visual;
CpuAssocPlan g_assoc;

constexpr int32_t kRematch = 2;

int32_t P(int32_t n) { return CpuParam_GetInt(n); }
float F(int32_t n) { return CpuParam_GetFloat(n); }
float R(float x) { return jbRandomFloat(x); }

// Toward zero, saturating: a plan's times are far inside the range, but parameters are data.
int32_t Trunc(float f)
{
    if (!(f == f)) {
        // Only NaN differs from itself, and converting it to an integer is undefined.
        return 0;
    }
    // As a float, 2147483647 rounds up to 2^31, so >= already catches the first value that does
    // not fit.
    return f >= 2147483647.0f ? INT32_MAX : f <= -2147483648.0f ? INT32_MIN : int32_t(f);
}

float GenreFactor()
{
    const uint8_t* rec = CpuParam_Links().indexRecord();
    const int32_t g = rec != nullptr ? rec[9] : 0;
    // A factor of 0 turns a positive base time and the answer rate into 0. Without a record, index
    // 0 is used.
    return g > 85 ? 0.0f : CpuParam_GetValue(g);
}

float ReadingTime()
{
    int32_t attr2 = 0, bytes = 0;
    if (!CpuParam_Links().question(&attr2, &bytes)) {
        return 0.0f;
    }
    // Six frames per unit of attr2, otherwise three per byte: 40 bytes give 120 frames, two
    // seconds.
    return attr2 > 0 ? float(attr2) * 6.0f : float(bytes) * 6.0f * 0.5f;
}

// A rematch answers half a second sooner; a positive base scales with the genre's strength.
int32_t ScaleBase(int32_t base, float factor)
{
    if (GameParam_Links().gameType() == kRematch) {
        base -= 5;
    }
    // In a rematch, base 20 with factor 0.5 becomes 15, then 7. A base of 4 becomes -1, stays
    // unscaled and takes six frames off the total.
    return base > 0 ? Trunc(float(base) * factor) : base;
}

int32_t Rate(float value) { return WzMisc::Clamp(Trunc(value), 0, 95); }

void BuzzerPlan()
{
    g_buzzer = {};
    int32_t base = P(4);
    const float factor = GenreFactor();
    g_buzzer.pressTime = ReadingTime();
    bool decided = false;
    if (WzMisc::RandomPercent(P(1))) {
        g_buzzer.state = 1;
        decided = true;
    }
    // Drawn even when state 1 is already decided, so the own generator advances equally on both
    // paths.
    const int32_t r = WzMisc::MtRandom(100);
    if (!decided && r < P(2)) {
        g_buzzer.state = 3;
        decided = true;
    }
    if (!decided) {
        // The one roll serves both weights: with P(2) = 10 and P(3) = 20, 0-9 gives state 3, 10-29
        // state 2 and the rest state 0.
        g_buzzer.state = r - P(2) < P(3) ? 2 : 0;
    }
    switch (g_buzzer.state) {
    // Replaces the reading time only; the base and the random part are still added below.
    case 1: g_buzzer.pressTime = 6000.0f; break;
    case 2: base = Trunc(float(base) - R(10.0f)); break;
    case 3: base = Trunc(float(base) + 10.0f + R(20.0f)); break;
    default: break;
    }
    base = ScaleBase(base, factor);
    g_buzzer.pressTime = float(base) * 6.0f + g_buzzer.pressTime + R(9.0f);
    CpuParam_SetAnswerRate(Rate(float(P(5)) * factor));
    if (g_buzzer.pressTime < 60.0f) {
        g_buzzer.pressTime = (R(0.2f) + 0.9f) * 60.0f;
    }
}

void RacePlan()
{
    g_race = {};
    int32_t base = P(15);
    const float factor = GenreFactor();
    g_race.answerTime = ReadingTime();
    bool decided = false;
    if (WzMisc::RandomPercent(P(11))) {
        g_race.state = 1;
        // State 4 is rolled only when this one fails: chances of 10 and 20 percent leave it 18
        // percent overall.
        decided = true;
    } else if (WzMisc::RandomPercent(P(12))) {
        g_race.state = 4;
        decided = true;
    }
    const int32_t r = WzMisc::MtRandom(100);
    if (!decided && r < P(13)) {
        g_race.state = 3;
        decided = true;
    }
    if (decided) {
        switch (g_race.state) {
        case 1: g_race.answerTime = 6000.0f; break;
        case 3: base = Trunc(float(base) - R(10.0f)); break;
        // Only state 4 gets here; it drops P(15) altogether.
        default: base = Trunc(R(10.0f) + 10.0f); break;
        }
    } else if (r - P(13) < P(14)) {
        g_race.state = 2;
        base = Trunc(float(base) + 10.0f + R(20.0f));
    }
    base = ScaleBase(base, factor);
    g_race.answerTime = float(base) * 6.0f * 0.25f + g_race.answerTime + R(4.5f);
    const int32_t rate = g_race.state == 4 ? 33 : P(10);
    const float limit = float(GameParam_GetCurAnswerBaseTime() + GameParam_GetCurAnswerPlayerTime());
    if (g_race.answerTime > 60.0f * limit) {
        // This also pulls in state 1: with a limit of 10 seconds, its 6000 frames become 570 plus
        // the draw.
        g_race.answerTime = (limit - 0.5f + R(0.5f)) * 60.0f;
    }
    CpuParam_SetAnswerRate(Rate(float(rate) * factor));
    // Applied after the limit, so the minimum wins when the two conflict.
    const float least = (R(0.5f) + 0.75f) * 60.0f;
    if (least > g_race.answerTime) {
        g_race.answerTime = least;
    }
}

void VisualPlan(int32_t pattern)
{
    g_visual = {};
    if (WzMisc::MtRandom(100) < P(16)) {
        g_visual.pass = 1;
        g_visual.threshold[0] = g_visual.threshold[1] = 9999;
        g_visual.time[0] = g_visual.time[1] = 9999;
        return;
    }
    const uint8_t* rec = CpuParam_Links().indexRecord();
    // Each block interleaves threshold and delay, hence the steps of two: 19-22 or 23-26.
    const int32_t first = rec != nullptr && rec[8] == 6 ? 23 : 19;
    g_visual.threshold[0] = P(first);
    g_visual.threshold[1] = P(first + 2);
    g_visual.delay[0] = F(first + 1);
    g_visual.delay[1] = F(first + 3);
    g_visual.rate[0] = P(17);
    g_visual.rate[1] = P(18);
    const int32_t t = pattern == 5 || pattern == 9 ? 28 : pattern == 6 || pattern == 10 ? 29 : pattern == 8 ? 31 : 27;
    const float spread = F(30);
    g_visual.time[0] = Trunc((F(t) + R(2.0f * spread) - spread) * 60.0f);
    g_visual.time[1] = Trunc(R(420.0f) + 300.0f + float(g_visual.time[0]));
    if (g_visual.time[0] < 300) {
        g_visual.time[0] = Trunc((R(0.3f) + 4.7f) * 60.0f);
        // The second time builds on the first, so it has to be drawn again once that one is
        // replaced.
        g_visual.time[1] = Trunc(300.0f + float(g_visual.time[0]) + R(420.0f));
    }
}

// The stage whose weight P(32 + i) the draw falls into; none: 3.
int32_t Stage(int32_t r)
{
    for (int32_t i = 0; i <= 8; i++) {
        if (r < P(32 + i)) {
            // With weights 20 and 30, a draw of 35 leaves 15 after the first and lands in stage 1.
            return i;
        }
        r -= P(32 + i);
    }
    return 3;
}

void AssocPlan()
{
    g_assoc = {};
    const float factor = GenreFactor();
    if (WzMisc::MtRandom(100) < P(43)) {
        g_assoc.pass = 1;
        g_assoc.time[0] = g_assoc.time[1] = 9999;
        return;
    }
    g_assoc.rate[0] = Rate(float(P(41)) * factor);
    g_assoc.rate[1] = Rate(float(P(42)) * factor);
    const int32_t i = Stage(WzMisc::MtRandom(100));
    // Stays 99 when no weight remains for a second stage, which puts the second time about 198
    // seconds after the first.
    int32_t e = 99;
    if (i < 8) {
        int32_t sum = 0;
        // Summing only the first 8 - i weights keeps i + e at 7 or less, given non-negative
        // weights: i = 3 allows e from 0 to 4.
        for (int32_t k = 0; k < 8 - i; k++) {
            sum += P(32 + k);
        }
        if (sum > 0) {
            e = Stage(WzMisc::MtRandom(sum));
        }
    }
    const float t = CpuParam_Links().assocMode() == 2 ? F(45) : F(44);
    // Each stage adds two seconds: i = 3 and t = 1.5 give 7 to 8 seconds, 420 to 480 frames.
    g_assoc.time[0] = Trunc((float(2 * i) + WzMisc::RandomRangeF(t - 0.5f, t + 0.5f)) * 60.0f);
    g_assoc.time[1] = Trunc(float(g_assoc.time[0]) + (float(2 * e) + WzMisc::RandomRangeF(t - 0.5f, t + 0.5f)) * 60.0f);
    const float least = (R(1.0f) + 2.0f) * 60.0f;
    if (least > float(g_assoc.time[0])) {
        g_assoc.time[0] = Trunc(least);
    }
}

} // namespace

void CpuParam_SetupQuiz(int32_t pattern)
{
    if (g_pCpuParam == nullptr) {
        return;
    }
    // Reset before the switch, because only the buzzer and race plans set a rate here; the visual
    // and association plans carry their own.
    CpuParam_SetAnswerRate(-1);
    switch (CpuParam_Links().quizKind()) {
    case 0: BuzzerPlan(); break;
    case 2: RacePlan(); break;
    case 3: VisualPlan(pattern); break;
    case 7:
    case 10: AssocPlan(); break;
    default: break;
    }
}

CpuBuzzerPlan* CpuParam_GetBuzzerPlan() { return &g_buzzer; }
CpuRacePlan* CpuParam_GetRacePlan() { return &g_race; }
CpuVisualPlan* CpuParam_GetVisualPlan() { return &g_visual; }
CpuAssocPlan* CpuParam_GetAssocPlan() { return &g_assoc; }
