// random.cpp -- the game's random draws over the shared streams and g_MtRandom
#include "app/misc/random.h"

#include "app/misc/mtrandom.h"
#include "graphicscore/jbrandom.h"

namespace {

uint32_t DrawShared(uint32_t n) { return jbRandomInt(n); }
// n must not be 0; callers rule that out before drawing.
uint32_t DrawMt(uint32_t n) { return g_MtRandom.Next() % n; }

// Draws over the full range for every position, so two cabinets from one state agree.
void Shuffle(int32_t* table, int32_t n, uint32_t (*draw)(uint32_t))
{
    if (n < 1) {
        return;
    }
    for (int32_t i = 0; i < n; i++) {
        table[i] = i;
    }
    for (int32_t p = 0; p < n; p++) {
        // Narrowing this range to the remaining positions would yield different tables from the
        // same state. A draw equal to p leaves the entry in place but still counts.
        const uint32_t j = draw(uint32_t(n));
        const int32_t t = table[p];
        table[p] = table[j];
        table[j] = t;
    }
}

int32_t Percent(int32_t percent, uint32_t (*draw)(uint32_t))
{
    if (percent <= 0) {
        return 0;
    }
    if (percent >= 100) {
        return 1;
    }
    // The draw is 0 to 99, so 30 percent succeeds on 0 to 29.
    return draw(100) < uint32_t(percent) ? 1 : 0;
}

} // namespace

namespace WzMisc {

void RandomIndexTable(int32_t* table, int32_t n) { Shuffle(table, n, DrawShared); }

void RandomIndexTableSeed(int32_t* table, int32_t n, uint64_t seed)
{
    // jbSetRandomSeed hands back the state it replaces, which is what lets the shared stream
    // resume afterwards.
    const uint64_t previous = jbSetRandomSeed(seed);
    Shuffle(table, n, DrawShared);
    jbSetRandomSeed(previous);
}

void MtRandomIndexTable(int32_t* table, int32_t n) { Shuffle(table, n, DrawMt); }

// n = 0 has no value to give and would divide by zero: 0 without a draw.
int32_t RandomSkip(int32_t n, int32_t excluded)
{
    const uint32_t un = uint32_t(n);
    if (un == 0) {
        return 0;
    }
    // Draws from one value fewer and steps over the gap. With n = 5 and excluded = 2, draws 0 and
    // 1 stay while 2 and 3 become 3 and 4.
    uint32_t r = jbRandomInt(un - 1);
    if (r >= uint32_t(excluded)) {
        r++;
    }
    return int32_t(r % un);
}

int32_t RandomOther(int32_t n, int32_t excluded)
{
    const uint32_t un = uint32_t(n);
    if (un == 0) {
        return 0;
    }
    uint32_t r = jbRandomInt(un);
    // A second draw happens just on a collision, so the number of draws varies. With n = 5 and
    // excluded = 2, the sums 3 to 6 wrap to 3, 4, 0 and 1.
    if (r == uint32_t(excluded)) {
        r = r + jbRandomInt(un - 1) + 1;
    }
    return int32_t(r % un);
}

int32_t MtRandomOther(int32_t n, int32_t excluded)
{
    const uint32_t un = uint32_t(n);
    if (un == 0) {
        return 0;
    }
    uint32_t r = DrawMt(un);
    if (r == uint32_t(excluded)) {
        // With n = 1 the second draw would be modulo 0, so 0 stands in for it; 0 + 0 + 1 then
        // wraps back to 0.
        r = r + (un - 1 == 0 ? 0 : DrawMt(un - 1)) + 1;
    }
    return int32_t(r % un);
}

int32_t MtRandom(int32_t n)
{
    if (n == 0) {
        return 0;
    }
    return int32_t(DrawMt(uint32_t(n)));
}

int32_t RandomPercent(int32_t percent) { return Percent(percent, DrawShared); }

int32_t MtRandomPercent(int32_t percent) { return Percent(percent, DrawMt); }

int32_t RandomRate(float rate)
{
    if (rate <= 0.0f) {
        return 0;
    }
    if (rate >= 1.0f) {
        return 1;
    }
    // Draws from the float stream, which has its own seed, so the integer stream does not move.
    return rate >= jbRandomFloat(1.0f) ? 1 : 0;
}

int32_t RandomRange(int32_t a, int32_t b)
{
    const uint32_t ua = uint32_t(a);
    const uint32_t ub = uint32_t(b);
    if (ua < ub) {
        // Unsigned arithmetic also serves two negative bounds: -5 and -2 are 3 apart and give -5
        // to -3. A negative a with a positive b counts as a >= b and returns a.
        return int32_t(ua + jbRandomInt(ub - ua));
    }
    return a;
}

float RandomRangeF(float a, float b)
{
    if (a >= b) {
        return a;
    }
    return a + jbRandomFloat(b - a);
}

} // namespace WzMisc
