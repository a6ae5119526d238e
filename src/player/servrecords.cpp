// servrecords.cpp -- the server-side records' update rules
#include "player/servrecords.h"

#include "gameparam/gameparam.h"

namespace {

// Applies the update rules of the server records: counters that stop at a cap, streaks with their
// maxima, sorted challenge scores, and pro ranking points, classes and bonus rates. Add and Rate
// are shared by the records, so capping and rate arithmetic are the same throughout. The pro
// ranking code also reads the player's current ranking, term and bonus rate through one global
// services table, which is shared by all records and can be replaced at run time.
constexpr uint32_t kPairCap = 1999999999;
constexpr uint32_t kProCap = 99999999;

void Add(uint32_t& v, uint32_t cap)
{
    // A value already above the cap, as a loaded record may bring, is left as it is and not pulled
    // down.
    if (v < cap) {
        ++v;
    }
}
// Stops at the largest 32-bit value instead of wrapping to 0.
void AddAll(uint32_t& v) { Add(v, 0xFFFFFFFFu); }

// Counters times 10000 over a count, in 64 bits (0 without a count).
int32_t Rate(uint32_t part, uint32_t whole) { return whole ? int32_t(uint64_t(part) * 10000 / whole) : 0; }

int32_t DefaultRate() { return 10; }
int32_t Zero() { return 0; }
constexpr ProRankingServices kDefaults = {DefaultRate, Zero, Zero, Zero, Zero};
const ProRankingServices* g_pro = &kDefaults;

} // namespace

// Null restores the defaults, so g_pro is never null and its users call through it unchecked. Only
// the pointer is kept: the table must stay alive while it is installed.
void PlayerProRanking_SetServices(const ProRankingServices* services) { g_pro = services ? services : &kDefaults; }
const ProRankingServices& PlayerProRanking_Services() { return *g_pro; }
int32_t PlayerProRanking_CurrentId() { return g_pro->ownRankingId(); }
int32_t PlayerProRanking_OwnBonusRate() { return g_pro->ownBonusRate(); }
int32_t PlayerProRanking_StatusId() { return g_pro->currentRankingId(); }

// --- AppData -------------------------------------------------------------------------------

void AppData::SetNewsQuiz(uint32_t version, uint32_t count)
{
    if (version == 0xFFFFFFFFu) {
        return;
    }
    // Only a newer version clears the flags, but the count below is taken either way. Holding
    // version 5, a call with (6, 10) clears the flags and sets 10; a later (4, 8) keeps version 6
    // and its flags and sets 8.
    if (version > NewsQuizVer) {
        NewsQuizVer = version;
        memset(NewsQuizFlag, 0, sizeof(NewsQuizFlag));
    }
    NewsQuizNum = count;
}

void AppData::PressStamp(int32_t value)
{
    // Sixteen slots of two bits, four to a byte, used in rotation. With StampNum 21 the slot is 5:
    // byte 1, bits 2-3. The old bits are masked out first because from the 17th stamp on a slot is
    // being reused.
    const uint32_t slot = StampNum % 16;
    const int shift = int(slot % 4) * 2;
    uint8_t& b = StampStat[slot / 4];
    b = uint8_t((b & ~(3u << shift)) | ((uint32_t(value) & 3u) << shift));
    ++StampNum;
}

void AppData::MakeStampMapStatus(uint8_t out[24]) const
{
    // Bytes 10-11 and 20-23 are not filled below and stay 0.
    memset(out, 0, 24);
    memcpy(out, StampStat, 4);
    memcpy(out + 4, MapStat, 6);
    memcpy(out + 12, &StampNum, 4);
    memcpy(out + 16, &MapRound, 4);
}

// --- doubles ---------------------------------------------------------------------------------

void ServDoublesData::Clear()
{
    memset(static_cast<void*>(this), 0, sizeof(*this));
    // Must follow the memset, as the starting relation is not 0.
    Relation = 5;
}

void ServDoublesData::AddResult(int32_t result, int32_t vsCpu)
{
    switch (result) {
    case 1:
        Add(Win, kPairCap);
        Add(WinContiNow, kPairCap);
        // The streak counts games against the CPU too; only the Hum counters leave them out.
        WinContiMax = WinContiNow > WinContiMax ? WinContiNow : WinContiMax;
        if (!vsCpu) {
            Add(WinHum, kPairCap);
        }
        break;
    case 0:
        Add(Lose, kPairCap);
        if (!vsCpu) {
            Add(LoseHum, kPairCap);
        }
        WinContiNow = 0;
        break;
    // A draw neither extends nor ends the winning streak.
    case 2:
        Add(Draw, kPairCap);
        if (!vsCpu) {
            Add(DrawHum, kPairCap);
        }
        break;
    default: break;
    }
}

void ServDoublesPlData::AddResult(int32_t result, int32_t place, int32_t vsCpu)
{
    // Indexed by result code: 0 lost, 1 won, 2 drawn. The places below run from 0, fourth, to 3,
    // first.
    uint32_t* const totals[3] = {&PairLose, &PairWin, &PairDraw};
    uint32_t* const humans[3] = {&PairLoseHum, &PairWinHum, &PairDrawHum};
    if (result >= 0 && result <= 2) {
        Add(*totals[result], kPairCap);
        if (!vsCpu) {
            Add(*humans[result], kPairCap);
        }
    }
    uint32_t* const places[4] = {&Fourth, &Third, &Second, &First};
    if (place >= 0 && place <= 3) {
        Add(*places[place], kPairCap);
        if (place == 3) {
            Add(FirstContiNow, kPairCap);
            FirstContiMax = FirstContiNow > FirstContiMax ? FirstContiNow : FirstContiMax;
        } else {
            FirstContiNow = 0;
        }
    }
    // The newest game is entry 0 and the fifth drops out. This runs for a place outside 0-3 as
    // well: -1 is stored as 0xFFFFFFFF while the place counters and the first-place streak stay
    // unchanged.
    memmove(&History[1], &History[0], sizeof(History[0]) * 4);
    History[0] = uint32_t(place);
}

// --- genre and special challenge -----------------------------------------------------------------

namespace {
// One answer on a record's counters (genre and special challenge share the rule).
void CountAnswer(int32_t judge, uint32_t& number, uint32_t& correct, uint32_t& miss, uint32_t& conti,
                 uint32_t& contiMax)
{
    AddAll(number);
    if (judge == 1) {
        AddAll(correct);
        AddAll(conti);
        contiMax = conti > contiMax ? conti : contiMax;
    } else {
        // A judge value other than 0 or 1 still counts as an answer and ends the run, but is not a
        // miss.
        if (judge == 0) {
            AddAll(miss);
        }
        conti = 0;
    }
}
} // namespace

void GenreQuizPlayData::AddAnswer(int32_t judge)
{
    // The month has its own three counters; the run of correct answers is kept only with the
    // overall ones, in CountAnswer.
    AddAll(NumMonth);
    if (judge == 1) {
        AddAll(CorrectMonth);
    } else if (judge == 0) {
        AddAll(MissMonth);
    }
    CountAnswer(judge, Number, Correct, Miss, CorrectConti, CorrectContiMax);
}

uint32_t GenreQuizPlayData::AddSelect()
{
    AddAll(SelectNum);
    return SelectNum;
}

uint32_t GenreQuizPlayData::FoldGamePoints()
{
    // GPBase and GPGame are not changed, so folding twice does not add the game twice. The sum is
    // formed in 64 bits before the cap: 1099000 + 2000 is stored as 1099998.
    const uint64_t total = uint64_t(GPBase) + GPGame;
    GPTotal = uint32_t(total < 1099998 ? total : 1099998);
    GPMax = GPGame > GPMax ? GPGame : GPMax;
    GPMaxMonth = GPGame > GPMaxMonth ? GPGame : GPMaxMonth;
    return GPGame;
}

int32_t GenreQuizPlayData::CorrectRate() const { return Rate(Correct, Number); }
int32_t GenreQuizPlayData::MonthCorrectRate() const { return Rate(CorrectMonth, NumMonth); }

void SpChallengeQuizPlayData::AddAnswer(int32_t judge)
{
    CountAnswer(judge, Number, Correct, Miss, CorrectConti, CorrectContiMax);
}

void SpChallengeQuizPlayData::AddScore(int32_t score)
{
    const uint32_t s = uint32_t(score < 0 ? 0 : score > 999 ? 999 : score);
    // The count grows before the search so that the first unused entry can take a score lower than
    // the rest. This relies on unused entries being 0.
    ScoreNum = ScoreNum >= 24 ? 25 : ScoreNum + 1;
    for (uint32_t i = 0; i < ScoreNum; ++i) {
        // Keeps the list in descending order: 700 added to 900, 700, 400 goes in at index 1 and
        // gives 900, 700, 700, 400. In a full list the last entry falls off, and a score below all
        // 25 is dropped.
        if (Score[i] <= s) {
            memmove(&Score[i + 1], &Score[i], sizeof(Score[0]) * (24 - i));
            Score[i] = s;
            return;
        }
    }
}

int64_t SpChallengeQuizPlayData::SumBestRaw(int32_t n) const
{
    int64_t sum = 0;
    const uint32_t count = ScoreNum < 25 ? ScoreNum : 25; // a count off the server stays in the list
    // The list is in descending order, so its first n entries are the n best.
    for (int32_t i = 0; i < n && uint32_t(i) < count; ++i) {
        sum += Score[i];
    }
    return sum;
}

int32_t SpChallengeQuizPlayData::SumBest(int32_t n)
{
    const int64_t sum = n <= 0 ? 0 : SumBestRaw(n);
    // 25 scores of at most 999 make 24975, so the cap matters only for larger values that came in
    // with a loaded record.
    TotalPoint = uint32_t(sum > 99999 ? 99999 : sum);
    return int32_t(TotalPoint);
}

int32_t SpChallengeQuizPlayData::GetScore(int32_t i) const
{
    // -1 marks an empty place, as 0 is a valid score.
    return i >= 0 && uint32_t(i) < ScoreNum && i < 25 ? int32_t(Score[i]) : -1;
}

int32_t SpChallengeQuizPlayData::CorrectRate() const { return Rate(Correct, Number); }

// --- pro ranking -------------------------------------------------------------------------------

void ProRankingData::Clear()
{
    memset(static_cast<void*>(this), 0, sizeof(*this));
    // GetRankingNo takes any id from 0 up as a real ranking, so an empty record needs a negative
    // one.
    RankingId = -1;
}

void ProRankingData::CopyIn(const void* in)
{
    ServRecord::CopyIn(in);
    // Taken after the copy, or it would keep the points from before the load.
    PointAtLoad = Point;
}

void ProRankingData::AddPoint(int32_t delta)
{
    // Signed 64-bit arithmetic lets a loss larger than the balance stop at 0: 30 points less 50
    // would wrap in unsigned.
    const int64_t p = int64_t(Point) + delta;
    Point = uint32_t(p < 0 ? 0 : p > 99999 ? 99999 : p);
    PointMax = Point > PointMax ? Point : PointMax;
}

void ProRankingData::AddPointScaled(int32_t delta)
{
    // The rate is in tenths and scales gains only, rounding down: 7 points at rate 12 give 8.
    // Losses count in full.
    AddPoint(delta < 0 ? delta : int32_t(int64_t(delta) * g_pro->ownBonusRate() / 10));
}

void ProRankingData::AddGame(int32_t won)
{
    Add(PlayNum, kProCap);
    if (won) {
        Add(WinNum, kProCap);
    }
}

int32_t ProRankingData::GetClass() const
{
    // The last two digits are the class: 1203 gives 3, 1200 gives 0, and 1206 gives 99, as does an
    // id of 0.
    return EntryRankingId != 0 && EntryRankingId % 100 < 6 ? int32_t(EntryRankingId % 100) : 99;
}

int32_t ProRankingData::GetRankingNo() const
{
    if (RankingId >= 0) {
        return RankingId % 100;
    }
    const int32_t current = g_pro->currentRankingId();
    // Without a ranking id in the record, the player's current one stands in, if entered. The test
    // for a negative id is needed because -1 % 100 is -1 and would pass as below 6.
    return g_pro->isOwnEntered() && current >= 0 && current % 100 < 6 ? current % 100 : 99;
}

int32_t ProRankingData::GetBonusRate() const
{
    if (Place == 0) {
        return 10;
    }
    const uint32_t cls = EntryRankingId % 100;
    if (cls == 99) {
        return 10;
    }
    // Classes 1-5: B, A, S, SS and star pros; any other class reads the C-pro table.
    using Getter = int32_t (*)(int32_t, int32_t);
    static constexpr Getter kTables[6] = {GameParam_GetCProBonusKeisu,  GameParam_GetBProBonusKeisu,
                                          GameParam_GetAProBonusKeisu,  GameParam_GetSProBonusKeisu,
                                          GameParam_GetSSProBonusKeisu, GameParam_GetStarProBonusKeisu};
    const Getter table = kTables[cls >= 1 && cls <= 5 ? cls : 0];
    // Searches from the last row back for a nonzero threshold strictly above Standing. With
    // thresholds 100, 50, 10 and then zeros, a Standing of 30 takes the rate of row 1, 50 takes
    // row 0, and 100 finds none and gets 10.
    for (int32_t n = 9; n >= 0; --n) {
        const uint32_t threshold = uint32_t(table(0, n));
        if (threshold != 0 && threshold > Standing) {
            return table(1, n);
        }
    }
    return 10;
}

namespace {
// Compares the ids without their last two digits, so 1203 and 1205 share a term.
bool SameTerm(uint32_t entry) { return entry / 100 * 100 == uint32_t(g_pro->currentTerm()) / 100 * 100; }
} // namespace

// A set flag counts whatever the term; first place counts only for an entry of the current term.
int32_t ProRankingData::IsMvp() const { return MvpFlag || (SameTerm(EntryRankingId) && Place == 1) ? 1 : 0; }
int32_t ProRankingData::IsBestTen() const
{
    // First place is left out here because IsMvp covers it.
    return BestTenFlag || (SameTerm(EntryRankingId) && Place >= 2 && Place <= 10) ? 1 : 0;
}
