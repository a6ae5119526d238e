// quiztypes.cpp -- the quiz-type and answer-type draws from the shared generator, and the
// appear-set queries over the same ratio tables
#include <cstdint>

#include "app/debuglog.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"

namespace {

// Draws the kinds of question for a match by weighted chance from the ratio tables in GameParam,
// and reports which kinds carry weight. The public draws select a level's rows and hand them to
// DrawTwo (blocks of 13 kinds) or DrawSlots (types numbered from 16 or 32), which both rest on
// Pick; the shop CPU draw calls Pick itself. Order can then rearrange a triple. The draws share
// the jbRandomInt generator, so the number and order of Pick calls decide what a given seed
// yields. Where Level is used, an out-of-range level is logged and becomes row 0.
int32_t Level(int32_t level, int32_t last)
{
    if (level < 0 || level > last) {
        DebugLog("This value is out of range!! %d, %d, %d", level, 0, last);
        return 0;
    }
    return level;
}

// The first index whose running total exceeds a draw below the sum; 0 without a draw for a sum of 0.
int32_t Pick(const int32_t* w, int32_t n)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < n; i++) {
        sum += w[i];
    }
    // An all-zero row must leave before the draw, since no number lies below 0. The generator is
    // not advanced in this case.
    if (sum == 0) {
        return 0;
    }
    const int32_t r = int32_t(jbRandomInt(uint32_t(sum)));
    int32_t run = 0;
    for (int32_t i = 0; i < n; i++) {
        run += w[i];
        // Weights {0, 3, 2} sum to 5: r of 0 to 2 gives index 1, r of 3 or 4 gives index 2. A zero
        // weight adds nothing to run, so its index cannot be returned here.
        if (run > r) {
            return i;
        }
    }
    return 0;
}

// Of the 13 kinds in a block, 8, 9, 11 and 12 are refused, and DrawTwo counts their weights as 0
// whatever the table holds.
bool TwoUsable(int32_t kind) { return (kind >= 0 && kind <= 7) || kind == 10; }

// Mode 1 refuses 17, 18 and 23 to 28, so of the types 16 to 29 it leaves 16, 19 to 22 and 29. Mode
// 0 refuses 17 and 25 to 27, and only while sw is positive.
bool FourUsable(int32_t mode, int32_t sw, int32_t type)
{
    if (type < 16 || type > 40) {
        return false;
    }
    if (mode == 1) {
        return !(type == 17 || type == 18 || (type >= 23 && type <= 28));
    }
    if (mode == 0 && sw > 0) {
        return !(type == 17 || (type >= 25 && type <= 27));
    }
    return true;
}

// Keeps an equal pair apart when on is set, and shuffles when the three values differ. A random
// number is taken only in that last case, so the generator's state afterwards depends on the
// values drawn.
void Order(int32_t* out, int32_t d1, int32_t d2, int32_t d3, int32_t on)
{
    int32_t c = 0;
    if (on) {
        if (d1 == d2 && d2 == d3) {
            c = 0;
        } else if (d1 == d2) {
            // A A B becomes A B A through the permutation {0, 2, 1}.
            c = 1;
        } else if (d1 == d3) {
            // A B A already has its pair apart and stays as it is.
            c = 0;
        } else if (d2 == d3) {
            // A B B becomes B A B through the permutation {1, 0, 2}.
            c = 2;
        } else {
            c = int32_t(jbRandomInt(6));
        }
    }
    static const int32_t kPerm[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const int32_t d[3] = {d1, d2, d3};
    for (int32_t i = 0; i < 3; i++) {
        out[i] = d[kPerm[c][i]];
    }
}

// The three-slot two-player draw over tables of 13, 26 and 39 weights.
void DrawTwo(int32_t* out, const int32_t* t1, const int32_t* t2, const int32_t* t3, int32_t orderOn)
{
    // One buffer serves the three picks. Each loop rewrites the part its Pick reads, so exclusions
    // made for one slot do not carry over to the next.
    int32_t w[39];
    for (int32_t i = 0; i < 13; i++) {
        w[i] = TwoUsable(i) ? t1[i] : 0;
    }
    const int32_t d1 = Pick(w, 13);
    for (int32_t i = 0; i < 26; i++) {
        w[i] = TwoUsable(i % 13) ? t2[i] : 0;
    }
    // Only the first block loses d1; the second block still allows a repeat. With d1 = 3, index 3
    // is zeroed but index 16 still yields 16 % 13 = 3, so the table's second block sets how likely
    // a repeat is.
    w[d1] = 0;
    const int32_t d2 = Pick(w, 26) % 13;
    for (int32_t i = 0; i < 39; i++) {
        w[i] = TwoUsable(i % 13) ? t3[i] : 0;
    }
    // The third table bars d1 in its first block and d2 in its second, while its third block bars
    // nothing.
    w[d1] = 0;
    w[13 + d2] = 0;
    const int32_t d3 = Pick(w, 39) % 13;
    Order(out, d1, d2, d3, orderOn);
}

// Slots of 14 (or 10) weights each, the earlier types (all, or only the previous) zeroed.
void DrawSlots(int32_t* out, const int32_t* const* rows, int32_t slots, int32_t n, int32_t offset, int32_t mode,
               int32_t sw, int32_t repeatOff, bool onlyPrevious)
{
    for (int32_t i = 0; i < slots; i++) {
        // Room for 14 weights, so n must not exceed 14.
        int32_t w[14];
        for (int32_t k = 0; k < n; k++) {
            // A negative mode skips the mask and takes the row as it stands.
            w[k] = mode < 0 || FourUsable(mode, sw, k + offset) ? rows[i][k] : 0;
        }
        if (repeatOff) {
            // With onlyPrevious the loop starts at i - 1 and runs once; for slot 0 that is -1 and
            // the j >= 0 test ends it. It reads types already written to out, so the slots must be
            // filled in order.
            for (int32_t j = onlyPrevious ? i - 1 : 0; j >= 0 && j < i; j++) {
                w[out[j] - offset] = 0;
            }
        }
        // If masking and exclusion leave no weight, Pick returns 0 and the slot gets the type
        // equal to offset, even if an earlier slot holds it.
        out[i] = Pick(w, n) + offset;
    }
}

} // namespace

// Draws with DrawTwo and then moves kind 3 out of the first slot where it can. Without a
// GameParam, out is left untouched.
void GameParam_DrawShopQuizTypes(int32_t* out, int32_t level)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return;
    }
    level = Level(level, 5);
    int32_t t[3];
    DrawTwo(t, p->QuizTypeRatioShop1_Tbl[level], p->QuizTypeRatioShop2_Tbl[level], p->QuizTypeRatioShop3_Tbl[level],
            p->ordershuffle[1]);
    // Visual questions never open a match while another kind is there.
    if (t[0] == 3) {
        // 3 3 x becomes x 3 3, and 3 a b becomes a 3 b. Three 3s come out unchanged. This runs
        // after Order, so it can join a pair that Order had separated.
        if (t[1] == 3) {
            out[0] = t[2];
            out[1] = 3;
            out[2] = 3;
        } else {
            out[0] = t[1];
            out[1] = 3;
            out[2] = t[2];
        }
        return;
    }
    out[0] = t[0];
    out[1] = t[1];
    out[2] = t[2];
}

// Same draw as for the shop but from the trial tables and with its own order switch; kind 3 may
// stay in the first slot.
void GameParam_DrawTrialQuizTypes(int32_t* out, int32_t level)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return;
    }
    level = Level(level, 5);
    DrawTwo(out, p->QuizTypeRatioTrial1_Tbl[level], p->QuizTypeRatioTrial2_Tbl[level],
            p->QuizTypeRatioTrial3_Tbl[level], p->ordershuffle[4]);
}

// Three independent picks from plain 13-weight rows, with neither the TwoUsable mask nor any
// exclusion, so repeats depend on the weights alone. Levels run from 0 to 18 here, against 0 to 5
// in the other draws that call Level.
void GameParam_DrawShopCpuQuizTypes(const GameParam* p, int32_t* out, int32_t level)
{
    if (p == nullptr) {
        return;
    }
    const int32_t d1 = Pick(p->QuizTypeRatioShopCpu1_Tbl[Level(level, 18)], 13);
    const int32_t d2 = Pick(p->QuizTypeRatioShopCpu2_Tbl[Level(level, 18)], 13);
    const int32_t d3 = Pick(p->QuizTypeRatioShopCpu3_Tbl[Level(level, 18)], 13);
    Order(out, d1, d2, d3, p->ordershuffle[2]);
}

// Fills six slots under the mode 1 mask. The switch bars only the type just before, so A B A can
// occur but A A cannot while another weight remains.
void GameParam_DrawFourSVQuizTypes(int32_t* out, int32_t level)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return;
    }
    level = Level(level, 5);
    const int32_t* rows[6] = {p->QuizTypeRatioFourSV1_Tbl[level], p->QuizTypeRatioFourSV2_Tbl[level],
                              p->QuizTypeRatioFourSV3_Tbl[level], p->QuizTypeRatioFourSV4_Tbl[level],
                              p->QuizTypeRatioFourSV5_Tbl[level], p->QuizTypeRatioFourSV6_Tbl[level]};
    DrawSlots(out, rows, 6, 14, 16, 1, 0, p->ordershuffle[3], true);
}

// Fills three slots from the CPU or the ordinary tables, and the switch bars every earlier type.
// The level goes straight into the tables without Level, so it must name an existing row.
void GameParam_DrawFourQuizTypes(int32_t* out, int32_t level, int32_t cpu, int32_t maskSwitch)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return;
    }
    const int32_t* rows[3] = {cpu ? p->QuizTypeRatioCpuFour1_Tbl[level] : p->QuizTypeRatioFour1_Tbl[level],
                              cpu ? p->QuizTypeRatioCpuFour2_Tbl[level] : p->QuizTypeRatioFour2_Tbl[level],
                              cpu ? p->QuizTypeRatioCpuFour3_Tbl[level] : p->QuizTypeRatioFour3_Tbl[level]};
    DrawSlots(out, rows, 3, 14, 16, 0, maskSwitch, p->ordershuffle[0], false);
}

void GameParam_Draw4LocalQuizTypes(int32_t* out, int32_t level, int32_t maskSwitch)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return;
    }
    const int32_t* rows[3] = {p->Local4_QuizTypeRatio1_Tbl[level], p->Local4_QuizTypeRatio2_Tbl[level],
                              p->Local4_QuizTypeRatio3_Tbl[level]};
    DrawSlots(out, rows, 3, 14, 16, 0, maskSwitch, p->ordershuffle[6], false);
}

// Ten weights stand for types 32 to 41, drawn without a mask.
void GameParam_DrawPairQuizTypes(int32_t* out, int32_t level)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return;
    }
    const int32_t* rows[3] = {p->W_QuizTypeRatio1_Tbl[level], p->W_QuizTypeRatio2_Tbl[level],
                              p->W_QuizTypeRatio3_Tbl[level]};
    DrawSlots(out, rows, 3, 10, 32, -1, 0, p->ordershuffle[5], false);
}

// Returns answer form 0, 1 or 2 for question n. Forms 1 and 2 are possible only when the type has
// tables and n equals one of its two timings; otherwise the result is 0 and no number is drawn.
int32_t GameParam_DrawAnsType(int32_t level, int32_t type, int32_t n)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return 0;
    }
    const int32_t* timing = nullptr;
    const int32_t(*rows)[4] = nullptr;
    switch (type) {
    case 2:
        timing = p->Bakuha_Lot_Timing_Tbl;
        rows = p->Bakuha_AnsTypeLot_Tbl;
        break;
    case 19:
        timing = p->Tsumikasane_Lot_Timing_Tbl;
        rows = p->Tsumikasane_AnsTypeLot_Tbl;
        break;
    case 23:
        timing = p->Survival_Lot_Timing_Tbl;
        rows = p->Survival_AnsTypeLot_Tbl;
        break;
    case 24:
        timing = p->Sokutou_Lot_Timing_Tbl;
        rows = p->Sokutou_AnsTypeLot_Tbl;
        break;
    case 26:
        timing = p->Bakudan_Lot_Timing_Tbl;
        rows = p->Bakudan_AnsTypeLot_Tbl;
        break;
    case 27:
        timing = p->Yamawake_Lot_Timing_Tbl;
        rows = p->Yamawake_AnsTypeLot_Tbl;
        break;
    default: return 0;
    }
    const int32_t* a = rows[Level(level, 5)];
    int32_t w[3];
    // The second timing is tested first, so it wins when both timings are equal. It uses the last
    // two numbers of the row, the first timing the first two.
    if (n == timing[1]) {
        w[1] = a[2];
        w[2] = a[3];
    } else if (n == timing[0]) {
        w[1] = a[0];
        w[2] = a[1];
    } else {
        return 0;
    }
    // Form 0 gets what is left of 100, so the pair taken from the row must not exceed 100 in
    // total.
    w[0] = 100 - w[1] - w[2];
    // The weight of form 2 is dropped after w[0] is set and goes to no other form: 30 and 20 give
    // (50, 30, 0), drawn from 80.
    if (type == 19 || type == 23) {
        w[2] = 0;
    }
    return Pick(w, 3);
}

// ---- appear sets

namespace {
int32_t SumOf(const int32_t* a, const int32_t* b, const int32_t* c, int32_t k) { return a[k] + b[k] + c[k]; }
} // namespace

int32_t GameParam_IsPairQuizTypeWeighted(const GameParam* p, int32_t level, int32_t type)
{
    if (p == nullptr || type < 32 || type > 40) {
        return 0;
    }
    return SumOf(p->W_QuizTypeRatio1_Tbl[level], p->W_QuizTypeRatio2_Tbl[level], p->W_QuizTypeRatio3_Tbl[level],
                 type - 32) != 0
               ? 1
               : 0;
}

// Sums the raw weights of one type over the three slots. Neither the FourUsable mask nor the
// repeat rule is applied, so this tells what the table holds, not what a masked draw can give.
int32_t GameParam_IsFourQuizTypeWeighted(const GameParam* p, int32_t level, int32_t type, int32_t cpu)
{
    if (p == nullptr || type < 16 || type > 29) {
        return 0;
    }
    const int32_t k = type - 16;
    return (cpu ? SumOf(p->QuizTypeRatioCpuFour1_Tbl[level], p->QuizTypeRatioCpuFour2_Tbl[level],
                        p->QuizTypeRatioCpuFour3_Tbl[level], k)
                : SumOf(p->QuizTypeRatioFour1_Tbl[level], p->QuizTypeRatioFour2_Tbl[level],
                        p->QuizTypeRatioFour3_Tbl[level], k)) != 0
               ? 1
               : 0;
}

namespace {
// Sets flags and never clears one, so the caller must initialise the array; calls for several
// levels then add up to a union.
void SetFlags(int32_t* flags, int32_t n, const int32_t* const* rows, int32_t count)
{
    for (int32_t k = 0; k < n; k++) {
        for (int32_t r = 0; r < count; r++) {
            if (rows[r][k] > 0) {
                flags[k] = 1;
            }
        }
    }
}
} // namespace

void GameParam_SetPairQuizTypeFlags(const GameParam* p, int32_t* flags, int32_t level)
{
    if (p != nullptr) {
        const int32_t* rows[3] = {p->W_QuizTypeRatio1_Tbl[level], p->W_QuizTypeRatio2_Tbl[level],
                                  p->W_QuizTypeRatio3_Tbl[level]};
        SetFlags(flags, 10, rows, 3);
    }
}

void GameParam_Set4LocalQuizTypeFlags(const GameParam* p, int32_t* flags, int32_t level)
{
    if (p != nullptr) {
        const int32_t* rows[3] = {p->Local4_QuizTypeRatio1_Tbl[level], p->Local4_QuizTypeRatio2_Tbl[level],
                                  p->Local4_QuizTypeRatio3_Tbl[level]};
        SetFlags(flags, 14, rows, 3);
    }
}

void GameParam_SetFourSVQuizTypeFlags(const GameParam* p, int32_t* flags, int32_t level)
{
    if (p != nullptr) {
        level = Level(level, 5);
        const int32_t* rows[6] = {p->QuizTypeRatioFourSV1_Tbl[level], p->QuizTypeRatioFourSV2_Tbl[level],
                                  p->QuizTypeRatioFourSV3_Tbl[level], p->QuizTypeRatioFourSV4_Tbl[level],
                                  p->QuizTypeRatioFourSV5_Tbl[level], p->QuizTypeRatioFourSV6_Tbl[level]};
        SetFlags(flags, 14, rows, 6);
    }
}

void GameParam_SetFourQuizTypeFlags(const GameParam* p, int32_t* flags, int32_t level, int32_t cpu)
{
    if (p != nullptr) {
        const int32_t* rows[3] = {cpu ? p->QuizTypeRatioCpuFour1_Tbl[level] : p->QuizTypeRatioFour1_Tbl[level],
                                  cpu ? p->QuizTypeRatioCpuFour2_Tbl[level] : p->QuizTypeRatioFour2_Tbl[level],
                                  cpu ? p->QuizTypeRatioCpuFour3_Tbl[level] : p->QuizTypeRatioFour3_Tbl[level]};
        SetFlags(flags, 14, rows, 3);
    }
}

void GameParam_SetTrialQuizTypeFlags(const GameParam* p, int32_t* flags, int32_t level)
{
    if (p == nullptr) {
        return;
    }
    level = Level(level, 5);
    for (int32_t k = 0; k < 13; k++) {
        // Usable kinds are flagged whatever their weights; for 8, 9, 11 and 12 a positive weight
        // in some block decides.
        bool on = TwoUsable(k) || p->QuizTypeRatioTrial1_Tbl[level][k] > 0;
        for (int32_t j = 0; j < 2; j++) {
            // Adding 13 * j reaches the same kind in the next block: kind 8 is at columns 8 and 21
            // here, and also at 34 in the third table.
            on = on || p->QuizTypeRatioTrial2_Tbl[level][k + 13 * j] > 0;
        }
        for (int32_t j = 0; j < 3; j++) {
            on = on || p->QuizTypeRatioTrial3_Tbl[level][k + 13 * j] > 0;
        }
        if (on) {
            flags[k] = 1;
        }
    }
}
