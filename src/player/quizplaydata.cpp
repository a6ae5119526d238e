// quizplaydata.cpp -- per-kind statistics: packable fields, the packed image, events, read
// channels and the statistics of a CPU player
#include "player/quizplaydata.h"

#include <cstdint>
#include <cstring>

#include "app/misc/random.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"

namespace {

int32_t NoGame() { return 0; }
int32_t NoSeat(int32_t) { return 0; }
constexpr QuizStatGameServices kNoGame = {NoGame, NoGame, NoGame, NoSeat, NoGame};
const QuizStatGameServices* g_game = &kNoGame;

// Takes 64 bits so that callers can pass sums and unsigned words without overflow. A history count
// read as 0xFFFFFFFF becomes PARAM_HIST_MAX, not -1.
int32_t ClampCount(int64_t n) { return int32_t(n < 0 ? 0 : n > PARAM_HIST_MAX ? PARAM_HIST_MAX : n); }

// The packed words as little-endian bytes and back.
void WordsOut(const uint32_t* words, int32_t n, void* out)
{
    // Shifts instead of a memory copy fix the byte order whatever the machine: 0x11223344 is
    // stored as 44 33 22 11.
    uint8_t* o = static_cast<uint8_t*>(out);
    for (int32_t i = 0; i < n; ++i) {
        for (int b = 0; b < 4; ++b) {
            o[4 * i + b] = uint8_t(words[i] >> (8 * b));
        }
    }
}
void WordsIn(uint32_t* words, int32_t n, const void* in)
{
    const uint8_t* p = static_cast<const uint8_t*>(in);
    for (int32_t i = 0; i < n; ++i) {
        // Each byte is widened before the shift, because shifting a promoted int by 24 could reach
        // its sign bit.
        words[i] = uint32_t(p[4 * i]) | uint32_t(p[4 * i + 1]) << 8 | uint32_t(p[4 * i + 2]) << 16 |
                   uint32_t(p[4 * i + 3]) << 24;
    }
}

// The events' counting: one more where the condition holds.
void AddIf(CParamInt& counter, bool condition)
{
    if (condition) {
        counter.Add(1);
    }
}

// A read channel as the 16-bit statistics hold it.
int32_t Clamp16(int32_t v) { return v < 0 ? 0 : v > 65535 ? 65535 : v; }

// Packs (write 1) or unpacks a record's fields through its image, in the walk's order.
template <class Record, class Walk>
void Serialize(Record& r, uint32_t* image, int32_t words, int32_t write, Walk walk)
{
    // The histories OR their entries into the image, so bits left from an earlier pack would mix
    // with the new ones. Clearing also gives zeros in the words that a shorter class of record
    // does not use.
    if (write) {
        memset(image, 0, sizeof(uint32_t) * size_t(words));
    }
    int32_t pos = 0;
    // Each field reads the current position through the pointer and returns how many words it
    // used, which moves the next field along. Packing and unpacking share the walk, so their order
    // cannot drift apart.
    walk(r, [&](auto& f) { pos += f.Serialize(write, image, &pos); });
}

// The record's packed image: its fields serialised, then stored as bytes (and back).
template <class Record, class Walk>
void PackRecord(Record& r, void* out, Walk walk)
{
    // The size comes from the record's own image array, so the caller's buffer must hold
    // sizeof(PackedImage) bytes in both directions. The array is a work area that every pack and
    // unpack overwrites.
    constexpr int32_t words = int32_t(sizeof(Record::PackedImage) / sizeof(uint32_t));
    Serialize(r, r.PackedImage, words, 1, walk);
    WordsOut(r.PackedImage, words, out);
}
template <class Record, class Walk>
void UnpackRecord(Record& r, const void* in, Walk walk)
{
    constexpr int32_t words = int32_t(sizeof(Record::PackedImage) / sizeof(uint32_t));
    WordsIn(r.PackedImage, words, in);
    Serialize(r, r.PackedImage, words, 0, walk);
}

// A game's result against humans or the CPU: 1 won, 0 lost (each with its history), 2 neither.
template <class History>
void CountResult(int32_t a, CParamInt& won, CParamInt& lost, History& history, CParamInt& played)
{
    // A result of 2, or any other value, raises only the number of games played. Draws are
    // therefore not stored but come out as plays less wins and losses, as in channels 9, 14 and
    // 15.
    if (a == 1 || a == 0) {
        (a == 1 ? won : lost).Add(1);
        history.Push(a);
    }
    played.Add(1);
}

} // namespace

void QuizStat_SetGameServices(const QuizStatGameServices* services)
{
    // The pointer is kept, not the struct's contents, so the services must outlive their use here.
    // Passing null goes back to the zero answers, which means g_game can be called without a null
    // check.
    g_game = services ? services : &kNoGame;
    GameParam_SetCpuBattleSource(g_game->cpuBattle); // the experience tables follow the same mode
}
const QuizStatGameServices& QuizStat_Game() { return *g_game; }

// --- packable fields ------------------------------------------------------------------------

int32_t CParamInt::Serialize(int32_t write, uint32_t* words, const int32_t* pos)
{
    if (write) {
        words[*pos] = uint32_t(Value);
    } else {
        // Taken over as received, without a clamp, so a counter can hold any 32-bit value after
        // Unpack. This is why the read channels calculate in 64 bits.
        Value = int32_t(words[*pos]);
    }
    return 1;
}

void CParamInt::Add(int64_t n)
{
    // The sum is made in 64 bits and then held between 0 and PARAM_VALUE_MAX, so a full counter
    // stays full instead of wrapping. A negative n lowers the value, but not below 0.
    const int64_t v = int64_t(Value) + n;
    Value = int32_t(v < 0 ? 0 : v > PARAM_VALUE_MAX ? PARAM_VALUE_MAX : v);
}

int32_t CParamInt2::Serialize(int32_t write, uint32_t* words, const int32_t* pos)
{
    if (write) {
        words[*pos] = uint32_t(Now);
        words[*pos + 1] = uint32_t(Max);
    } else {
        Now = int32_t(words[*pos]);
        Max = int32_t(words[*pos + 1]);
    }
    return 2;
}

void CParamInt2::Streak(bool on)
{
    // Max follows Now upwards and survives the end of a run: three hits, a miss and two hits leave
    // Now at 2 and Max at 3.
    if (on) {
        Now = Now < INT32_MAX ? Now + 1 : Now; // no cap of its own, but never past the word
        Max = Now > Max ? Now : Max;
    } else {
        Now = 0;
    }
}

template <int Bits>
int32_t CParamHist<Bits>::Serialize(int32_t write, uint32_t* words, const int32_t* pos)
{
    // Entries are packed from the low bits up and do not cross a word boundary. With 2 bits there
    // are 16 to a word, so entry 5 sits in bits 10-11 of the first word after the count. The
    // division for entryWords rounds up to cover a part-filled last word.
    constexpr int32_t perWord = 32 / Bits;
    constexpr uint32_t mask = (1u << Bits) - 1;
    constexpr int32_t entryWords = (PARAM_HIST_MAX + perWord - 1) / perWord;
    uint32_t* const w = words + *pos;
    if (write) {
        w[0] = uint32_t(ClampCount(Count));
        for (int32_t j = 0; j < PARAM_HIST_MAX; ++j) {
            // Uses OR because several entries share a word, which relies on Serialize having
            // cleared the image. The mask keeps an entry that is too large out of its neighbour's
            // bits.
            w[1 + j / perWord] |= (uint32_t(Entry[j]) & mask) << ((j % perWord) * Bits);
        }
    } else {
        // The count is limited on the way in, since the range functions use it as the upper bound
        // when they index Entry.
        Count = ClampCount(int64_t(w[0]));
        for (int32_t j = 0; j < PARAM_HIST_MAX; ++j) {
            Entry[j] = int32_t((w[1 + j / perWord] >> ((j % perWord) * Bits)) & mask);
        }
    }
    return 1 + entryWords;
}

template <int Bits>
void CParamHist<Bits>::Push(int32_t v)
{
    Count = Count + 1 > PARAM_HIST_MAX ? PARAM_HIST_MAX : Count + 1;
    // Newest first: everything moves back one place and the oldest entry drops off the end of a
    // full history. The areas overlap, so memmove is required here and memcpy would not do.
    memmove(&Entry[1], &Entry[0], sizeof(Entry[0]) * (PARAM_HIST_MAX - 1));
    Entry[0] = v;
}

template struct CParamHist<1>;
template struct CParamHist<2>;

// --- the record -------------------------------------------------------------------------------

CQuizPlayData::CQuizPlayData()
{
    memset(static_cast<void*>(this), 0, sizeof(*this));
    // Zero would be a valid row and a valid kind, so -1 marks both as unset after the memset.
    // Channels 27 and 40 test CpuRow before they read CPU parameters.
    CpuRow = -1;
    Kind = -1;
}

int32_t CQuizPlayData::ClassOfKind(int32_t kind)
{
    // Class 1 covers kinds 16-31 and class 2 kinds 32-40. Everything else, including -1 and kinds
    // above 40, falls into class 0. The class selects the image layout and the counters that
    // events touch.
    return kind >= 16 && kind <= 31 ? 1 : kind >= 32 && kind <= 40 ? 2 : 0;
}

void CQuizPlayData::Init(int32_t kind)
{
    // Wipes all counters and histories as well, so it has to come before Unpack or SetCpuRow and
    // not after them.
    memset(static_cast<void*>(this), 0, sizeof(*this));
    Kind = kind;
    Class = ClassOfKind(kind);
    CpuRow = -1;
}

namespace {

// The image's member order per class; each entry serialises one field at the running position.
template <class F>
void WalkImage(CQuizPlayData& r, F&& field)
{
    // The order of the calls is the stored format: moving, adding or dropping a field makes
    // existing images unreadable. Class is not part of the image, so Init must have set the same
    // kind before Unpack, or the words land in the wrong fields.
    field(r.QuizNum);
    if (r.Class == 2) {
        field(r.Answer1Num);
        field(r.Answer0Num);
        field(r.Answer2Num);
    } else {
        field(r.RightNum);
        field(r.RightConti);
    }
    for (CParamInt& k : r.KindNum) {
        field(k);
    }
    if (r.Class == 0) {
        field(r.CpuPlayNum);
        field(r.HumanPlayNum);
        field(r.CpuWinNum);
        field(r.HumanWinNum);
        field(r.HumanWinConti);
        field(r.CpuResultHistory);
        field(r.HumanResultHistory);
        field(r.CpuLoseNum);
        field(r.HumanLoseNum);
        return;
    }
    for (CParamInt& n : r.RankNum) {
        field(n);
    }
    if (r.Class == 1) {
        field(r.Rank1Conti);
        field(r.CpuRankHistory);
        field(r.HumanRankHistory);
    }
}

} // namespace

void CQuizPlayData::Pack(void* out)
{
    PackRecord(*this, out, [](CQuizPlayData& r, auto&& f) { WalkImage(r, f); });
}

void CQuizPlayData::Unpack(const void* in)
{
    UnpackRecord(*this, in, [](CQuizPlayData& r, auto&& f) { WalkImage(r, f); });
}

// --- events -----------------------------------------------------------------------------------

namespace {

// The kinds an event is recorded for (-1 ends a list; an empty list: every kind).
struct EventKinds {
    int8_t kinds[5];
};
// Indexed by event number, so it must keep exactly one row for each event from 0 to 30. Events 0-3
// and 22 have empty lists. The zeros that fill up a short row lie behind its -1 and are not read
// as kind 0.
constexpr EventKinds kEventKinds[31] = {
    {{-1}},
    {{-1}},
    {{-1}},
    {{-1}},
    {{0, 3, 7, 10, -1}}, // 0-4
    {{4, -1}},
    {{2, -1}},
    {{1, -1}},
    {{5, -1}},
    {{6, -1}}, // 5-9
    {{16, 20, 21, 22, -1}},
    {{18, -1}},
    {{17, -1}},
    {{19, -1}},
    {{23, -1}}, // 10-14
    {{23, -1}},
    {{24, -1}},
    {{25, -1}},
    {{26, -1}},
    {{28, -1}}, // 15-19
    {{28, -1}},
    {{27, -1}},
    {{-1}},
    {{33, -1}},
    {{33, -1}}, // 20-24
    {{34, -1}},
    {{34, -1}},
    {{35, -1}},
    {{36, 37, -1}},
    {{32, -1}},         // 25-29
    {{38, 39, 40, -1}}, // 30
};

bool EventTakesKind(int32_t event, int32_t kind)
{
    // The event is used as an index without a check. Record tests the range 0-30 earlier in the
    // same condition and relies on the short circuit.
    const int8_t* k = kEventKinds[event].kinds;
    if (k[0] == -1) {
        return true;
    }
    for (int i = 0; i < 5 && k[i] != -1; ++i) {
        if (k[i] == kind) {
            return true;
        }
    }
    return false;
}

} // namespace

bool CQuizPlayData::IsAgainstHumans() const
{
    // While SetCpuRow is generating games, Busy sends them to the human histories, the ones
    // channels 27 and 40 read when no CPU value replaces them. Doubles kinds keep no separate CPU
    // counters, so they count as human games too.
    if (Busy || Class == 2) {
        return true;
    }
    if (Class == 0) {
        return g_game->rivalShownType() != 3;
    }
    // One seat showing type 2 is enough to make the whole game a human one. If none does, the
    // result goes to the CPU history.
    for (int32_t seat = 0; seat < 4; ++seat) {
        if (g_game->seatShownType(seat) == 2) {
            return true;
        }
    }
    return false;
}

int32_t CQuizPlayData::Record(int32_t event, int32_t a, int32_t b, int32_t c, int32_t d)
{
    const int32_t type = g_game->gameType();
    // Only these game types add to the statistics. Busy lifts that condition for generated games,
    // but not the cpuBattle test that follows, which refuses recording in mode 2 in either case.
    const bool counted = type == 0 || type == 2 || type == 6 || type == 7 || Busy;
    if (!counted || g_game->cpuBattle() == 2 || event < 0 || event > 30 || !EventTakesKind(event, Kind)) {
        return 0;
    }
    switch (event) {
    case 0:
        if (Class != 2) {
            // A doubles record has no right-answer counter or streak and counts the question
            // alone. Its answers arrive with event 3.
            AddIf(RightNum, a > 0);
            RightConti.Streak(a > 0);
        }
        QuizNum.Add(1);
        break;
    case 1:
        if (IsAgainstHumans()) {
            CountResult(a, HumanWinNum, HumanLoseNum, HumanResultHistory, HumanPlayNum);
            // A draw neither extends nor ends the winning streak. Any other value apart from 1
            // ends it.
            if (a != 2) {
                HumanWinConti.Streak(a == 1);
            }
        } else {
            CountResult(a, CpuWinNum, CpuLoseNum, CpuResultHistory, CpuPlayNum);
        }
        break;
    case 2:
        if (Class == 1 && a >= 0 && a <= 3) {
            // RankNum counts places from all games, while the history is split by opponent. The
            // first-place streak moves only in games against humans; place 0 is first.
            RankNum[a].Add(1);
            if (IsAgainstHumans()) {
                HumanRankHistory.Push(a);
                Rank1Conti.Streak(a == 0);
            } else {
                CpuRankHistory.Push(a);
            }
        }
        break;
    case 3:
        // Two separate values are recorded: b is a place for RankNum and a picks the answer
        // counter. With a at 3 the place still counts but no answer does. Kinds 38-40 are left out
        // and use event 30.
        if (Class == 2 && a >= 0 && a <= 3 && IsAgainstHumans() && (Kind < 38 || Kind > 40)) {
            if (b >= 0 && b <= 3) {
                RankNum[b].Add(1);
            }
            CParamInt* const answers[3] = {&Answer0Num, &Answer1Num, &Answer2Num};
            if (a <= 2) {
                answers[a]->Add(1);
            }
        }
        break;
    default: RecordKind(event, a, b, c, d); break;
    }
    return 1;
}

// Events 4-30: the kind-specific counters, by the family of the kinds that record them.
void CQuizPlayData::RecordKind(int32_t event, int32_t a, int32_t b, int32_t c, int32_t d)
{
    // The bounds follow the order of kEventKinds: 4-9 belong to kinds below 16, 10-22 to the
    // four-player kinds and 23-30 to the doubles kinds. What a KindNum slot means depends on the
    // kind, so it is readable only through the matching channel.
    if (event < 10) {
        RecordTwoPlayerKind(event, a, b, c);
    } else if (event < 23) {
        RecordFourPlayerKind(event, a, b, c, d);
    } else {
        RecordDoublesKind(event, a, b, c, d);
    }
}

// Events 4-9, of the two-player kinds.
void CQuizPlayData::RecordTwoPlayerKind(int32_t event, int32_t a, int32_t b, int32_t c)
{
    CParamInt* const k = KindNum;
    switch (event) {
    case 4:
        // Slot 0 counts the cases, slot 1 those with a equal to 1, and slot 2 sums b. Channel 46
        // turns this into the average b, and channel 47 into the share of cases where a was not 1.
        if (c == 1 && b > 0) {
            k[0].Add(1);
            AddIf(k[1], a == 1);
            k[2].Add(b);
        }
        break;
    case 5:
        if (b > 0) {
            k[0].Add(1);
            k[2].Add(b);
            AddIf(k[1], a == 1);
        }
        break;
    case 6:
        // The outcome in a and the value in b are independent, so one call can raise counters in
        // both groups. c is summed only with a equal to 1, which makes channel 50, slot 2 over
        // slot 1, an average over just those cases.
        if (a != 0) {
            k[0].Add(1);
            if (a == 1) {
                k[1].Add(1);
                k[2].Add(c);
            }
        }
        if (b == 1) {
            k[3].Add(1);
        } else if (b == 2) {
            k[4].Add(1);
        }
        break;
    case 7:
        AddIf(k[2], a == 1);
        k[0].Add(b);
        k[1].Add(c);
        break;
    case 8:
        AddIf(k[0], b == 1);
        if (a == 1) {
            AddIf(k[1], b == 1);
            k[3].Add(1);
            k[2].Add(c);
        }
        break;
    case 9:
        k[0].Add(b);
        // Leaves before c is added, because channel 57 divides slot 1 by the questions less slot
        // 2. Adding c here would put a value into the sum whose question is missing from the
        // divisor.
        if (a == 2) {
            k[2].Add(1);
            break;
        }
        k[1].Add(c);
        AddIf(k[3], a == 1);
        break;
    default: break;
    }
}

// Events 10-22, of the four-player kinds.
void CQuizPlayData::RecordFourPlayerKind(int32_t event, int32_t a, int32_t b, int32_t c, int32_t d)
{
    CParamInt* const k = KindNum;
    switch (event) {
    case 10:
        if (c >= 0 && b > 0) {
            k[0].Add(1);
            AddIf(k[3], c == 0);
            // The else belongs to the whole condition, so a equal to 2 is counted in slot 2
            // whatever c is, while a equal to 1 counts only when c is 0.
            if (c == 0 && a == 1) {
                k[4].Add(1);
            } else if (a == 2) {
                k[2].Add(1);
            }
            k[1].Add(b);
        }
        break;
    case 11:
        if (a == 1) {
            k[0].Add(1);
        } else if (a == 2) {
            k[1].Add(1);
        }
        // Sums the distance regardless of sign. Widening before the negation matters for the
        // lowest 32-bit value, which has no positive counterpart in 32 bits.
        k[2].Add(b < 0 ? -int64_t(b) : b);
        AddIf(k[3], c == 0);
        break;
    case 12:
        // b is used as a slot number, so it is limited to 4. Slot 0 is kept for a equal to 2,
        // which is why a equal to 1 with b at 0 counts nothing.
        if (b >= 0 && b <= 4) {
            if (a == 2) {
                k[0].Add(1);
            } else if (a == 1 && b >= 1) {
                k[b].Add(1);
            }
        }
        break;
    case 13:
        if (a == 1) {
            k[4].Add(1);
        } else if (a == 2) {
            k[2].Add(1);
        }
        AddIf(k[3], d == 0);
        k[0].Add(b);
        k[1].Add(c);
        break;
    case 14:
        k[0].Add(a);
        k[1].Add(b);
        k[2].Add(c);
        k[3].Add(d);
        break;
    case 15:
    // Both events use the one slot that the other event of their kind leaves alone: event 14 fills
    // slots 0-3 for kind 23, and event 19 does so for kind 28.
    case 20: k[4].Add(1); break;
    case 16:
        AddIf(k[1], a == 1);
        k[0].Add(b);
        AddIf(k[2], c == 0);
        if (d == 1) {
            k[3].Add(1);
        } else if (d == 2) {
            k[4].Add(1);
        }
        break;
    case 17:
        AddIf(k[0], a == 1 || a == 2);
        AddIf(k[1], a == 1);
        AddIf(k[2], b == 1 || b == 2);
        AddIf(k[3], b == 1);
        AddIf(k[4], c == 1);
        break;
    case 18:
        if (a == 2) {
            k[1].Add(1);
        } else if (a == 0) {
            k[2].Add(1);
        }
        AddIf(k[0], b == 1);
        break;
    case 19:
        k[0].Add(1);
        k[3].Add(b);
        if (c == 0) {
            k[1].Add(1);
            AddIf(k[2], a == 1);
        }
        break;
    case 21:
        AddIf(k[0], a == 0);
        if (b == 1) {
            k[1].Add(1);
            AddIf(k[2], a == 1);
        }
        AddIf(k[4], a == 1 && c == 1);
        AddIf(k[3], a == 1 && d == 1);
        break;
    case 22:
        k[0].Add(a);
        k[1].Add(b);
        k[2].Add(c);
        // d carries two values as decimal digits. With d at 10 both lines count, with 0 only the
        // first, and with 3 neither.
        AddIf(k[3], d % 10 == 0);
        AddIf(k[4], d / 10 == 1);
        break;
    default: break;
    }
}

// Events 23-30, of the doubles kinds.
void CQuizPlayData::RecordDoublesKind(int32_t event, int32_t a, int32_t b, int32_t c, int32_t d)
{
    CParamInt* const k = KindNum;
    switch (event) {
    case 23:
    // Shared by kinds 33 and 34. Each has a second event, 24 or 25, that fills slots 0 and 1, so
    // the two events of a kind do not disturb each other.
    case 26:
        if (a == 1) {
            k[2].Add(1);
        } else if (a == 2) {
            k[3].Add(1);
        }
        break;
    case 24:
        k[0].Add(a);
        k[1].Add(b);
        break;
    case 25:
        if (a == 1 && c > 0) {
            k[0].Add(1);
            k[1].Add(c);
        }
        break;
    case 27:
        if (c == 1 || c == 2) {
            // c selects one of two pairs of slots, each holding a total and the hits within it.
            // With c at 2 and a at 1, slots 2 and 3 both go up by one.
            k[c == 1 ? 0 : 2].Add(1);
            AddIf(k[c == 1 ? 1 : 3], a == 1);
        }
        break;
    case 28:
        if (a != 0 && b >= 0 && c == 1) {
            k[0].Add(1);
            k[2].Add(b);
            AddIf(k[1], a == 1);
        }
        break;
    case 29:
        AddIf(k[0], a == 1);
        AddIf(k[1], b == 1);
        AddIf(k[2], c == 1);
        AddIf(k[3], d == 1);
        break;
    case 30: {
        // c is read as two bits here: 1 and 3 have the low bit, 2 and 3 the high bit. With a at 1
        // and c at 3 all five slots are raised.
        const bool odd = c == 1 || c == 3;
        AddIf(k[2], odd);
        AddIf(k[0], a != 0);
        if (a == 1) {
            k[1].Add(1);
            AddIf(k[3], odd);
            AddIf(k[4], c == 2 || c == 3);
        }
        break;
    }
    default: break;
    }
}

// --- read channels ------------------------------------------------------------------------------

namespace {

// Multiplying before dividing keeps the decimals that the scale asks for: 3 of 4 at scale 10000
// gives 7500. The result is cut towards zero, and an empty record gives 0 instead of a division by
// zero.
int32_t Ratio(int64_t part, int64_t whole, int64_t scale) { return whole != 0 ? int32_t(part * scale / whole) : 0; }
// Sums and differences of counters as received (any 32-bit value), held in the 32-bit range.
int32_t Held(int64_t v) { return int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }

// The range start .. start + count - 1 of a history, clipped to its count.
struct Range {
    int32_t start, end, length;
};
template <int Bits>
Range RangeOf(const CParamHist<Bits>& h, int32_t start, int32_t count)
{
    Range r;
    r.start = start < 0 ? 0 : start;
    // The loop bounds and the length are worked out separately, but both stop at the history's
    // count. With 10 entries, a start of 4 and a count of 100, end is 10 and length 6. With a
    // start of 20 the loop does not run and length is 0, which Ratio answers with 0.
    r.end = ClampCount(int64_t(r.start) + count);
    r.end = r.end > h.Count ? h.Count : r.end;
    const int64_t room = int64_t(h.Count) - r.start;
    const int64_t len = count < room ? count : room;
    r.length = int32_t(len < 0 ? 0 : len);
    return r;
}

template <int Bits>
int32_t CountIf(const CParamHist<Bits>& h, const Range& r, bool (*test)(int32_t, int32_t), int32_t arg)
{
    int32_t n = 0;
    // Reads the entries without a check of its own, so the range must come from RangeOf for the
    // same history.
    for (int32_t e = r.start; e < r.end; ++e) {
        n += test(h.Entry[e], arg) ? 1 : 0;
    }
    return n;
}

bool NonZero(int32_t v, int32_t) { return v != 0; }
bool Zero(int32_t v, int32_t) { return v == 0; }
bool Equals(int32_t v, int32_t arg) { return v == arg; }

template <int Bits>
int32_t WinRate(const CParamHist<Bits>& h, int32_t start, int32_t count)
{
    const Range r = RangeOf(h, start, count);
    return Ratio(CountIf(h, r, NonZero, 0), r.length, 10000);
}

int32_t AveragePlace(const CParamHist2& h, int32_t start, int32_t count)
{
    const Range r = RangeOf(h, start, count);
    int64_t sum = 0;
    for (int32_t e = r.start; e < r.end; ++e) {
        // Entries hold places from 0 to 3, so one is added to get 1 to 4. Entries 0, 0 and 3 sum
        // to 6, and 6 * 100 / 3 gives 200, an average place of 2.00.
        sum += h.Entry[e] + 1;
    }
    return Ratio(sum, r.length, 100);
}

template <int Bits>
int32_t EntryAt(const CParamHist<Bits>& h, int32_t i)
{
    // An index outside the history gives 0, the same as a stored 0. A caller that needs to tell
    // them apart has to compare with the count channels 18, 20, 34 or 37.
    return i >= 0 && i < h.Count ? h.Entry[i] : 0;
}

int32_t CpuWinRateParam(int32_t kind)
{
    static constexpr int8_t kParam[11] = {87, 93, 92, 90, 88, 95, 94, 89, 87, 87, 91};
    // The check keeps kinds outside the table, including the unset -1, from indexing it. They use
    // parameter 87.
    return kind >= 0 && kind <= 10 ? kParam[kind] : 87;
}

} // namespace

int32_t CQuizPlayData::GetStat(int32_t channel, int32_t i, int32_t j, int32_t k) const
{
    const int64_t q = QuizNum.Value;
    const int64_t k0 = KindNum[0].Value, k1 = KindNum[1].Value, k2 = KindNum[2].Value, k3 = KindNum[3].Value;
    // A negative length means the last 100 entries. Most history channels take the start in i and
    // the length in j, but channels 33 and 36 use i for the place, j for the start and k for the
    // length.
    const int32_t rangeCount = j < 0 ? 100 : j;
    const int32_t placeCount = k < 0 ? 100 : k;
    // A row must be set and its flag must be on. Only channels 27 and 40 then take their value
    // from the CPU parameters; all others still read the counters.
    const bool cpuShown = CpuRow >= 0 && CpuFlag != 0;
    const int64_t plays = int64_t(CpuPlayNum.Value) + HumanPlayNum.Value;
    const int64_t ranks = int64_t(RankNum[0].Value) + RankNum[1].Value + RankNum[2].Value + RankNum[3].Value;
    switch (channel) {
    case 0: return QuizNum.Value;
    case 1: return RightNum.Value;
    case 2: return RightConti.Now;
    case 3: return RightConti.Max;
    case 4: return Held(plays);
    case 5: return CpuPlayNum.Value;
    case 6: return HumanPlayNum.Value;
    case 7: return Held(int64_t(CpuWinNum.Value) + HumanWinNum.Value);
    case 8: return Held(int64_t(CpuLoseNum.Value) + HumanLoseNum.Value);
    // There is no counter for draws, so they are what remains of the plays. Counters received from
    // outside need not add up, and the result can then be negative.
    case 9: return Held(plays - CpuWinNum.Value - HumanWinNum.Value - CpuLoseNum.Value - HumanLoseNum.Value);
    case 10: return CpuWinNum.Value;
    case 11: return HumanWinNum.Value;
    case 12: return CpuLoseNum.Value;
    case 13: return HumanLoseNum.Value;
    case 14: return Held(int64_t(CpuPlayNum.Value) - CpuWinNum.Value - CpuLoseNum.Value);
    case 15: return Held(int64_t(HumanPlayNum.Value) - HumanWinNum.Value - HumanLoseNum.Value);
    case 16: return HumanWinConti.Now;
    case 17: return HumanWinConti.Max;
    case 18: return CpuResultHistory.Count;
    case 19: return Class == 0 ? EntryAt(CpuResultHistory, i) : 0;
    case 20: return HumanResultHistory.Count;
    case 21: return Class == 0 ? EntryAt(HumanResultHistory, i) : 0;
    case 22:
    case 23:
    case 24:
    case 25: {
        // Channels 22 and 23 read the CPU history, 24 and 25 the human one. The even channel of
        // each pair counts wins, the odd one losses.
        const CParamHist1& h = channel < 24 ? CpuResultHistory : HumanResultHistory;
        const Range r = RangeOf(h, i, rangeCount);
        return CountIf(h, r, channel % 2 == 0 ? NonZero : Zero, 0);
    }
    case 26: return WinRate(CpuResultHistory, i, rangeCount);
    case 27:
        if (cpuShown) {
            const float v = CpuParam_GetRowValueF(CpuRow, CpuWinRateParam(Kind)) * 100.0f;
            // Limited while still a float, so the conversion to an integer cannot go out of range.
            // A parameter of 62.5 becomes 6250, the same unit that WinRate returns.
            return int32_t(v < 0.0f ? 0.0f : v > 10000.0f ? 10000.0f : v);
        }
        return WinRate(HumanResultHistory, i, rangeCount);
    case 28: return Held(ranks);
    case 29: return Class == 1 && i >= 0 && i <= 3 ? RankNum[i].Value : 0;
    case 30:
        // Averages over all counted games, unlike channels 39 and 40, which look at a stretch of
        // one history. Places counted 2, 1, 0 and 1 times give (2 + 2 + 0 + 4) * 100 / 4 = 200.
        return Class == 1 ? Ratio(int64_t(RankNum[0].Value) + 2LL * RankNum[1].Value + 3LL * RankNum[2].Value +
                                      4LL * RankNum[3].Value,
                                  ranks, 100)
                          : 0;
    case 31: return Rank1Conti.Now;
    case 32: return Rank1Conti.Max;
    case 33:
    case 36: {
        const CParamHist2& h = channel == 33 ? CpuRankHistory : HumanRankHistory;
        return Class == 1 && i >= 0 && i <= 3 ? CountIf(h, RangeOf(h, j, placeCount), Equals, i) : 0;
    }
    case 34: return CpuRankHistory.Count;
    case 35: return Class == 1 ? EntryAt(CpuRankHistory, i) : 0;
    case 37: return HumanRankHistory.Count;
    case 38: return Class == 1 ? EntryAt(HumanRankHistory, i) : 0;
    case 39: return AveragePlace(CpuRankHistory, i, rangeCount);
    case 40:
        if (cpuShown) {
            // The small addition keeps a value just under a hundredth from being cut down: 2.2999
            // gives 230, where it would otherwise give 229. The limits 100 and 400 are the first
            // and fourth place.
            const float v = (CpuParam_GetRowValueF(CpuRow, Kind + 57) + 0.001f) * 100.0f;
            return int32_t(v < 100.0f ? 100.0f : v > 400.0f ? 400.0f : v);
        }
        return AveragePlace(HumanRankHistory, i, rangeCount);
    case 41: return Held(int64_t(Answer1Num.Value) + Answer0Num.Value + Answer2Num.Value);
    case 42: return Answer1Num.Value;
    case 43: return Answer0Num.Value;
    case 44: return Answer2Num.Value;
    case 45: return Ratio(int64_t(Answer1Num.Value) + Answer0Num.Value, Answer1Num.Value, 10000);
    case 46:
    case 48: return Ratio(k2, k0, 1);
    case 47:
    // From here on many channels share a formula and differ only in the kind they are asked for.
    // The scale gives the unit: 10000 is a share in hundredths of a percent, 100 an average with
    // two decimals, and 1 a whole number.
    case 49: return Ratio(k0 - k1, k0, 10000);
    case 50: return Ratio(k2, k1, 1);
    case 51: return Ratio(k3, plays, 100);
    case 52:
    case 54: return Ratio(k1, k0, 10000);
    case 53:
    case 58:
    case 64:
    case 65: return Ratio(k2, q, 10000);
    case 55: return Ratio(k2, k3, 100);
    case 56:
    case 62: return Ratio(k0, q, 100);
    case 57: return Ratio(k1, q - k2, 100);
    case 59: return Ratio(k1, k0, 1);
    case 60: return Ratio(k2, k0, 10000);
    case 61:
    case 66:
    case 67: return Ratio(k0, q, 10000);
    case 63: return Ratio(k1, RightNum.Value, 10000);
    case 68: return Ratio(k3, k0, 1);
    case 69: return Ratio(k3, q, 10000);
    case 70: return Ratio(k1, q, 100);
    default: return 0;
    }
}

int32_t CQuizPlayData::GetStat16(int32_t channel, int32_t i, int32_t j, int32_t k) const
{
    // Negative results, such as draws from counters that do not add up, become 0, and large ones
    // stop at 65535 instead of losing their high bits.
    return Clamp16(GetStat(channel, i, j, k));
}

// --- a CPU player's statistics ------------------------------------------------------------------

namespace {
float P(int32_t row, int32_t n) { return CpuParam_GetRowValueF(row, n); }
// Turns a rate in percent into the misses out of 1000. A rate of 80 gives 200, and channel 47
// makes (1000 - 200) * 10000 / 1000 = 8000 of it, which is 80 percent again.
int32_t Miss(int32_t row, int32_t n) { return int32_t((100.0f - P(row, n)) * 1000.0f / 100.0f); }
// Gives the sum for 1000 cases in hundredths: 3.5 becomes 350000, and channel 46 divides it by the
// 1000 in slot 0 to show 350.
int32_t Time(int32_t row, int32_t n) { return int32_t(P(row, n) * 100.0f * 1000.0f); }
uint32_t Rand(uint32_t n) { return jbRandomInt(n); }
} // namespace

void CQuizPlayData::SetCpuRow(int32_t row)
{
    // Lets Record accept the generated games whatever the game type and treat them as games
    // against humans. It has to be cleared at the end, or later real games would be recorded under
    // the same exception.
    Busy = 1;
    CpuRow = row;
    CpuFlag = CpuParam_GetRowValue(row, 69) > 0 ? 1 : 0;
    // The seed depends only on kind and row, so the draws from this generator repeat for the same
    // CPU player: kind 3 and row 2 give 3030 + 1677722 = 1680752. Adding or moving a draw changes
    // every figure after it. The previous seed is put back at the end.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(Kind) * 1010 + int64_t(row) * 838861));
    const int32_t league = g_game->gameLeague();
    if (Class == 0 && Kind >= 0 && Kind < 16) {
        static constexpr int8_t kWinParam[11] = {31, 34, 36, 39, 51, 47, 45, 42, 57, 60, 63};
        if (Kind <= 10) {
            const int32_t wins = int32_t(P(row, kWinParam[Kind]));
            for (int32_t g = 0; g < 100; ++g) {
                // Fills the result history in the chosen proportion, wins first. On a fresh record
                // 60 wins out of 100 leave the streak at Now 0 and Max 60.
                Record(1, g < wins ? 1 : 0, -1, -1, -1);
            }
            const uint32_t m = Rand(10) + 10;
            // Replaces the counts that the loop above has just added, while the history keeps its
            // 100 generated games. With 60 wins and m at 15, 9 games are won and the remaining 6
            // lost, so no draws appear.
            HumanPlayNum.Value = int32_t(m);
            HumanWinNum.Value = int32_t(int64_t(wins) * m / 100);
            HumanLoseNum.Value = int32_t(m) - HumanWinNum.Value;
        }
        if (Kind < 13) {
            const uint32_t qn = uint32_t(GameParam_GetQuizNumPlayOff(Kind));
            QuizNum.Value = int32_t(league == 0   ? qn + qn * Rand(1)
                                    : league == 1 ? qn + qn * Rand(2)
                                                  : qn * (Rand(4) + 3));
        }
    } else if (Class == 1) {
        // The table weights the draw: 3 firsts, 6 seconds, 6 thirds and 5 fourths in 20 slots, an
        // average place of 2.65 if all slots are equally likely.
        static constexpr int8_t kPlaces[20] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
        for (int32_t g = 0; g < 100; ++g) {
            Record(2, kPlaces[Rand(20)], -1, -1, -1);
        }
        // The loop above raised these totals through Record as well; they are overwritten here.
        // Only the place history and the first-place streak remain from it, so channel 30 and
        // channel 40 rest on different figures.
        for (CParamInt& n : RankNum) {
            n.Value = int32_t(Rand(40) + 20);
        }
        const uint32_t r0 = uint32_t(GameParam_GetQuizNumFour(0, Kind - 16));
        const uint32_t r1 = uint32_t(GameParam_GetQuizNumFour(1, Kind - 16));
        const uint32_t r2 = uint32_t(GameParam_GetQuizNumFour(2, Kind - 16));
        QuizNum.Value = int32_t(league == 0   ? r0
                                : league == 1 ? r0 * (Rand(2) + 2)
                                              : r0 + r0 * Rand(2) + r1 * (Rand(2) + 1) + r2 * (Rand(2) + 1));
    }
    // Has to follow the question count, from which several kinds derive their counters, and to
    // come before the seed is restored, because it draws from the same generator.
    SynthesiseKind(row);
    Busy = 0;
    jbSetRandomSeed(saved);
}

void CQuizPlayData::SynthesiseKind(int32_t row)
{
    CParamInt* const k = KindNum;
    // Taken before the switch, so cases that set QuizNum themselves do not change q. The counters
    // are built backwards from the wanted result: a round base goes into the divisor and the
    // parameter times that base into the other slot.
    const uint32_t q = uint32_t(QuizNum.Value);
    switch (Kind) {
    case 0: k[0].Value = 1000, k[1].Value = Miss(row, 33), k[2].Value = Time(row, 32); break;
    case 1:
        QuizNum.Value = 1000, k[0].Value = 1000, k[1].Value = WzMisc::RandomRange(450, 750);
        k[2].Value = int32_t(P(row, 35) * 1000.0f / 100.0f);
        break;
    case 2:
        QuizNum.Value = 1000, k[1].Value = WzMisc::RandomRange(450, 750);
        // Scaled by slot 1 because channel 50 divides by it. Slot 3 is scaled by HumanPlayNum in
        // the same way, as channel 51 divides by the games played.
        k[2].Value = int32_t(P(row, 37) * 100.0f * float(k[1].Value));
        k[3].Value = int32_t(P(row, 38) * float(HumanPlayNum.Value));
        break;
    case 3: k[0].Value = 1000, k[1].Value = Miss(row, 41), k[2].Value = Time(row, 40); break;
    case 4: k[0].Value = 1000, k[1].Value = Miss(row, 53), k[2].Value = Time(row, 52); break;
    case 5:
        QuizNum.Value = 1000, k[0].Value = 1000;
        k[1].Value = k[3].Value = int32_t(P(row, 48) * 1000.0f / 100.0f);
        k[2].Value = int32_t(P(row, 50) * float(k[3].Value));
        break;
    case 6:
        QuizNum.Value = 1000, k[0].Value = int32_t(P(row, 55) * 1000.0f), k[2].Value = 500;
        // Uses 500 because channel 57 divides by the questions less slot 2, here 1000 - 500. A
        // parameter of 2.5 gives 1250, and 1250 * 100 / 500 shows 250.
        k[1].Value = int32_t(P(row, 56) * 500.0f);
        break;
    case 7: k[0].Value = 1000, k[1].Value = Miss(row, 44), k[2].Value = Time(row, 43); break;
    case 10:
        QuizNum.Value = 1000, k[0].Value = 1000, k[1].Value = Miss(row, 65), k[2].Value = Time(row, 43);
        // Where both parameters are zero the question count goes back to 0, so the record reads as
        // one without questions although its slots are filled.
        if (P(row, 65) == 0.0f && P(row, 64) == 0.0f) {
            QuizNum.Value = 0;
        }
        break;
    case 16: k[0].Value = 10, k[1].Value = int32_t((Rand(150) + 150) * 10); break;
    case 17:
        // Adding one keeps the argument above zero when there are few questions. Slot 1 is then
        // drawn from RightNum and not from q, since channel 63 gives it as a share of the right
        // answers.
        RightNum.Value = int32_t(Rand(q / uint32_t(WzMisc::RandomRange(2, 3)) + 1));
        k[1].Value = int32_t(Rand(uint32_t(RightNum.Value) / uint32_t(WzMisc::RandomRange(2, 3)) + 1));
        break;
    case 18:
    case 26: k[0].Value = int32_t(Rand(q / uint32_t(WzMisc::RandomRange(5, 8)) + 1)); break;
    // Lies between q and three times q, so channel 56 shows an average between 1.00 and 3.00 for
    // each question.
    case 19: k[0].Value = int32_t(q + Rand(2 * q + 1)); break;
    case 20:
    case 21: k[0].Value = 10, k[1].Value = int32_t((Rand(700) + 500) * 10); break;
    case 22: k[0].Value = 10, k[1].Value = int32_t((Rand(200) + 650) * 10); break;
    case 23: k[2].Value = int32_t(Rand(q / uint32_t(WzMisc::RandomRange(1, 4)) + 1)); break;
    case 24: k[2].Value = int32_t(Rand(q / uint32_t(WzMisc::RandomRange(3, 6)) + 1)); break;
    case 25: k[0].Value = int32_t(Rand(q / uint32_t(WzMisc::RandomRange(2, 5)) + 1)); break;
    case 27:
        // Replaces the count set by SetCpuRow. The upper limit of slot 3 is taken from the new
        // value, so channel 69 stays at or below a fifth: with 30 questions it is at most 6, shown
        // as 2000.
        QuizNum.Value = WzMisc::RandomRange(3, 6) * 6;
        k[3].Value = WzMisc::RandomRange(0, QuizNum.Value / 5);
        break;
    case 28: k[0].Value = 1000, k[3].Value = WzMisc::RandomRange(150, 250) * 1000; break;
    default: break;
    }
}

// --- doubles -------------------------------------------------------------------------------------

namespace {
template <class F>
void WalkDoubles(DoublesQuizPlayData& r, F&& field)
{
    // The order of this list is the stored format, one word for each entry. Reserve holds its
    // place at the end and travels with the rest. Kind is not stored, so it must be set through
    // Init.
    CParamInt* const fields[9] = {&r.QuizNum,    &r.Answer1Num, &r.Answer0Num, &r.Answer2Num, &r.KindNum[0],
                                  &r.KindNum[1], &r.KindNum[2], &r.KindNum[3], &r.Reserve};
    for (CParamInt* f : fields) {
        field(*f);
    }
}

} // namespace

void DoublesQuizPlayData::Init(int32_t kind)
{
    // Clears the counters too. Record compares Kind in its cases, so without this call the
    // kind-specific events find no matching kind.
    memset(static_cast<void*>(this), 0, sizeof(*this));
    CpuRow = -1;
    Kind = kind;
}

int32_t DoublesQuizPlayData::Record(int32_t event, int32_t a, int32_t b, int32_t c, int32_t d)
{
    // Accepts doubles games only, or generated ones. There is no event table here: each case
    // checks the kind itself, and an event of another kind changes nothing but still returns 1.
    if ((g_game->gameType() != 7 && !Busy) || event < 0 || event > 30) {
        return 0;
    }
    CParamInt* const k = KindNum;
    switch (event) {
    case 0: QuizNum.Add(1); break;
    case 3:
        if (Kind < 38 || Kind > 40) {
            if (a == 1) {
                Answer1Num.Add(1);
            } else if (a == 0) {
                Answer0Num.Add(1);
            } else if (a == 2) {
                Answer2Num.Add(1);
            }
        }
        break;
    case 24:
        if (Kind == 33) {
            // Adds both values of the pair in one step. The sum is made in 64 bits, so two large
            // arguments cannot overflow before Add limits the result.
            k[0].Add(int64_t(a) + c);
            k[1].Add(int64_t(b) + d);
        }
        break;
    case 25:
        if (Kind == 34 && b == 1 && d > 0) {
            k[0].Add(1);
            k[1].Add(d);
        }
        break;
    // The slot is chosen before the condition is looked at. For any a other than 1 the choice
    // falls on slot 3, but AddIf adds only when a is 1 or 2 and the kind fits.
    case 26: AddIf(k[a == 1 ? 2 : 3], Kind == 34 && (a == 1 || a == 2)); break;
    case 27:
        if (Kind == 35 && (c == 1 || c == 2)) {
            k[0].Add(1);
            AddIf(k[1], b == 1);
        }
        break;
    case 28:
        if ((Kind == 36 || Kind == 37) && a != 0 && b >= 0 && c > 0) {
            k[0].Add(1);
            k[2].Add(b);
            AddIf(k[1], a == 1);
        }
        break;
    case 29:
        if (Kind == 32 && d == 1) {
            k[0].Add(1);
            AddIf(k[1], b == 1);
        }
        break;
    case 30:
        if (Kind >= 38 && Kind <= 40) {
            const bool right = (a != 0 || b != 0) && (a == 1 || b == 1);
            // The two bits of c are counted independently, so c at 3 raises both groups. The low
            // bit has its total in slot 0 and its hits in slot 1; for the high bit the total is
            // slot 3 and the hits are slot 2.
            if (c & 1) {
                k[0].Add(1);
                AddIf(k[1], right);
            }
            if (c & 2) {
                k[3].Add(1);
                AddIf(k[2], right);
            }
        }
        break;
    default: break;
    }
    return 1;
}

int32_t DoublesQuizPlayData::GetStat(int32_t channel) const
{
    // Channel numbers match those of CQuizPlayData::GetStat, so a caller can use the same number
    // for either record. Channels that need a history or a kind slot are not offered and give 0.
    switch (channel) {
    case 0: return QuizNum.Value;
    case 41: return Held(int64_t(Answer1Num.Value) + Answer0Num.Value + Answer2Num.Value);
    case 42: return Answer1Num.Value;
    case 43: return Answer0Num.Value;
    case 44: return Answer2Num.Value;
    case 45: return Ratio(int64_t(Answer1Num.Value) + Answer0Num.Value, Answer1Num.Value, 10000);
    default: return 0;
    }
}

int32_t DoublesQuizPlayData::GetStat16(int32_t channel) const { return Clamp16(GetStat(channel)); }

void DoublesQuizPlayData::SetCpuRow(int32_t row)
{
    Busy = 1;
    CpuRow = row;
    // Same flag test as for the single-player record, but no counter is filled here: a doubles
    // record of a CPU player keeps the figures it had.
    CpuFlag = CpuParam_GetRowValue(row, 69) > 0 ? 1 : 0;
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(row) * 838861 + int64_t(Kind) * 1010));
    jbSetRandomSeed(saved); // nothing is drawn for a doubles kind: the generator is left as it was
    Busy = 0;
}

void DoublesQuizPlayData::Pack(void* out)
{
    PackRecord(*this, out, [](DoublesQuizPlayData& r, auto&& f) { WalkDoubles(r, f); });
}

void DoublesQuizPlayData::Unpack(const void* in)
{
    UnpackRecord(*this, in, [](DoublesQuizPlayData& r, auto&& f) { WalkDoubles(r, f); });
}
