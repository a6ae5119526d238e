// counters.cpp -- the bookkeeping counters: player classification and the counting operations
//
// Counting is read, add one, store: 8-bit and 16-bit counters wrap at their width. Every index
// is checked against its array; arguments outside their range count nothing (a few log the
// system's "Illegal Param" lines at debug level). Nothing here touches backup memory.
#include <cstring>

#include "app/config/bookkeeping.h"
#include "app/config/configmgr.h"
#include "app/config/internal/config_internal.h"
#include "app/links.h"
#include "framework/platform/vqplatform.h"
#include "host/log/vqlog.h"

namespace {

// Process-wide state that the counting operations below share. ConfigMgr_RefreshClassification
// fills league, area and age from the player facts, and the counters then use them as array
// indices. The other fields carry a flag, a kind or a running number from one call to a later one,
// so the order of calls decides what gets counted.
ConfigClassification g_class = {0, CONFIG_AGE_UNKNOWN, 0, 0, 0, -1, 0, 0};

// Works for counters of different widths through one template. The sum is formed as int and cast
// back to T before it is stored, and the return value is read after the store: a uint16_t at 65535
// becomes 0 and returns 0, not 65536.
template <typename T>
int32_t Inc(T& counter)
{
    counter = T(counter + 1);
    return int32_t(counter);
}

// Both bounds are inclusive, so an array of 16 elements is guarded with In(v, 0, 15).
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Used as an array index without a further check in nearly all callers. This relies on
// ConfigMgr_RefreshClassification, which stores 0 for a league group outside 0 to CONFIG_LEAGUES -
// 1.
int32_t League() { return g_class.league; }

// The last play's result code of the own card, -1 without a player.
int32_t LastResultCode()
{
    AppPlayerFacts p;
    return App_Links().Game_GetMyPlayerFacts(&p) ? p.lastResult : -1;
}

// Event value bands: below 20, 60, 100, 200, and above.
int32_t EventBand(int32_t value)
{
    constexpr int32_t kLimits[] = {20, 60, 100, 200};
    int32_t band = 0;
    // The band < 4 test must come first, since it keeps kLimits from being read past its end. A
    // limit belongs to the band above it: 19 gives band 0, 20 gives 1, 75 gives 2 and 200 gives 4.
    // Negative values land in band 0.
    while (band < 4 && value >= kLimits[band]) {
        ++band;
    }
    return band;
}

// Raises one total and two per-area arrays at the same area index, so the three rise together. The
// index is unchecked here because the refresh has already limited area to below CONFIG_AREAS.
void CountLeagueMove(uint16_t& total, uint16_t* byArea, uint16_t* byArea2)
{
    Inc(total);
    Inc(byArea[g_class.area]);
    Inc(byArea2[g_class.area]);
}

} // namespace

// ---- classification ----

ConfigClassification& ConfigMgr_Classification() { return g_class; }

// Resets the classification and the carried flags only; the counters in the bookkeeping record
// keep their values. The initialiser goes by field position, so a change to the order of the
// struct's fields has to be made here and at the definition of g_class alike.
void ConfigMgr_ResetCounters() { g_class = ConfigClassification{0, CONFIG_AGE_UNKNOWN, 0, 0, 0, -1, 0, 0}; }

// Sorts birth years into two-year classes. Years below 1968 share class 0; 1968 and 1969 give 1,
// 1985 gives 17 / 2 + 1 = 9, 2001 gives 17, and 2002 onwards gives 18. Zero or a negative year
// means that the year is not known.
int32_t CConfigMgr::AgeClassOfBirthYear(int32_t b)
{
    if (b <= 0) {
        return CONFIG_AGE_UNKNOWN;
    }
    if (b < 1968) {
        return 0;
    }
    return b < 2002 ? (b - 1968) / 2 + 1 : 18;
}

// Has to run before the counters that split by league, area or age, as they read the stored values
// and do not ask for the player again. With withAge false the age class of the last full refresh
// stays in place, even when there is no player now.
void ConfigMgr_RefreshClassification(bool withAge)
{
    AppPlayerFacts s;
    if (!App_Links().Game_GetMyPlayerFacts(&s)) {
        // Without a player, league and area fall back to 0 and not to a separate "none" value, so
        // counts made in this state add to the first league and the first area.
        g_class.league = 0;
        g_class.area = 0;
        if (withAge) {
            g_class.age = CONFIG_AGE_UNKNOWN;
        }
        return;
    }
    const int32_t league = s.leagueGroup;
    g_class.league = In(league, 0, CONFIG_LEAGUES - 1) ? league : 0;
    // The mask keeps the low byte, which also rules out negative values, so one upper check is
    // enough. For example, 0x105 becomes 5.
    const int32_t area = s.area & 0xFF;
    g_class.area = area < CONFIG_AREAS ? area : 0;
    if (withAge) {
        g_class.age = CConfigMgr::AgeClassOfBirthYear(s.birthYear);
    }
}

// Each output pointer is optional; a caller passes null for a value it does not need.
void CConfigMgr::GetClassification(int32_t* league, int32_t* age, int32_t* area)
{
    if (league) {
        *league = g_class.league;
    }
    if (age) {
        *age = g_class.age;
    }
    if (area) {
        *area = g_class.area;
    }
}

// An hour outside 0 to 23 becomes 0, so the result can index the 24-element hour arrays directly.
int32_t ConfigMgr_Hour()
{
    const int32_t h = ConfigMgr_LocalTime().hour;
    return h >= 24 || h < 0 ? 0 : h;
}

// Gate used by many counters so that play during an active local event stays out of the regular
// figures. Only the return value matters here, hence the null output argument.
bool ConfigMgr_NoLocalEvent() { return App_Links().LocalEventCtrl_GetActiveEvent(nullptr) == 0; }

// Gives null both when the manager does not exist and when it has no record, so one null test in a
// counting operation covers the two cases.
BookkeepingData* ConfigMgr_Book()
{
    const CConfigMgr* m = CConfigMgr::Get();
    return m ? m->m_pBook : nullptr;
}

// ---- counting operations ----

void CConfigMgr::CountGenre(int32_t genre)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b == nullptr) {
        return;
    }
    // Only -1 is logged. Other values outside 0 to 9 are dropped without a message.
    if (genre == -1) {
        VqLogDebug("Illegal Param : QUESTION_GENRE_DEFAULT\n");
    } else if (In(genre, 0, 9)) {
        Inc(b->genre[genre]);
    }
}

void CConfigMgr::CountQuizKind(int32_t kind)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b == nullptr) {
        return;
    }
    // Kinds 16 to 40 are accepted without a log line but have no element in this array, so they
    // pass through uncounted. Values below -1 are also dropped silently.
    if (kind == -1 || kind > 40) {
        VqLogDebug("Illegal Param : QUIZ KIND ILLEGAL\n");
    } else if (In(kind, 0, 15)) {
        Inc(b->quizKind[kind]);
    }
}

void CConfigMgr::CountSpecialMatch(int32_t kind)
{
    // The range check comes before the record lookup, so a bad kind is logged even when there is
    // no record to count in.
    if (!In(kind, 0, 18)) {
        VqLogDebug("Illegal Param : SPECIAL_MATCH\n");
        return;
    }
    if (BookkeepingData* b = ConfigMgr_Book()) {
        Inc(b->specialMatch[kind]);
        Inc(b->specialMatchByLeague[League()][kind]);
    }
}

// Updates three views of the same match: by player number, by hour, and by event flag, league and
// hour. The checks all come before the first increment, so the views gain together or not at all.
void CConfigMgr::CountMatchingPlayers(int32_t players, int32_t eventFlag)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b == nullptr) {
        return;
    }
    if (!In(players, 0, 3)) {
        VqLogDebug("Illegal Param : MatchingPlayerNumber\n");
        return;
    }
    if (!ConfigMgr_NoLocalEvent()) {
        return;
    }
    const int32_t h = ConfigMgr_Hour();
    Inc(b->matchPlayers[players]);
    Inc(b->matchPlayersByHour[h][players]);
    Inc(b->matchByPlayers[eventFlag ? 1 : 0][League()][h][players]);
}

// Returns its argument and not the new count, whether or not anything was counted.
int32_t CConfigMgr::IncQuizCounter(int32_t n)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(n, 0, 1)) {
        Inc(b->quizSwitch[n]);
    }
    return n;
}

namespace {
// Common body for the two-element counters; the caller names the array through a pointer to
// member. Returns the new count, or 0 when there is no record or n is neither 0 nor 1.
int32_t CountPair(uint16_t (BookkeepingData::*pair)[2], int32_t n)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b == nullptr || !In(n, 0, 1)) {
        return 0;
    }
    return Inc((b->*pair)[n]);
}
} // namespace

int32_t CConfigMgr::IncCardCounter(int32_t n) { return CountPair(&BookkeepingData::cardWrite, n); }
int32_t CConfigMgr::CountCardRestore(int32_t n) { return CountPair(&BookkeepingData::cardRestore, n); }
int32_t CConfigMgr::CountCardImageEvent(int32_t n) { return CountPair(&BookkeepingData::cardImage, n); }
void CConfigMgr::CountTouchEvent(int32_t n) { CountPair(&BookkeepingData::touchEvent, n); }
void CConfigMgr::CountLottery(int32_t n) { CountPair(&BookkeepingData::lottery, n); }
void CConfigMgr::CountEventVsSide(int32_t side) { CountPair(&BookkeepingData::eventVsSide, side); }

void CConfigMgr::CountReflectDelay(int32_t ms)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b == nullptr || ms < 0) {
        return;
    }
    // Bins of 50 ms, with element 40 collecting everything from 2000 ms up: 49 goes to element 0,
    // 120 to element 2, and both 2000 and 5000 to element 40.
    Inc(b->reflectDelay[ms / 50 > 40 ? 40 : ms / 50]);
}

namespace {
// Common body for the per-hour arrays. The hour is read at the moment of the call, so an event has
// to be counted when it happens to land in its own hour.
void CountHour(uint16_t (BookkeepingData::*byHour)[24])
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        Inc((b->*byHour)[ConfigMgr_Hour()]);
    }
}
} // namespace

void CConfigMgr::CountCreditByHour() { CountHour(&BookkeepingData::creditByHour); }
void CConfigMgr::CountCoinByHour() { CountHour(&BookkeepingData::coinByHour); }
void CConfigMgr::CountPlayByHour() { CountHour(&BookkeepingData::playByHour); }

void CConfigMgr::CountGameStart()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        Inc(b->gameStartByHour[ConfigMgr_Hour()]);
    }
}

// Hands the rank class back unchanged even when it is out of range and not counted; the result
// does not tell whether a count was made.
int32_t CConfigMgr::CountRankClassReached(int32_t rankClass)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(rankClass, 0, 49)) {
        Inc(b->rankReached[rankClass]);
    }
    return rankClass;
}

int32_t CConfigMgr::CountRankClassRecalc(int32_t rankClass)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(rankClass, 0, 49)) {
        Inc(b->rankRecalc[rankClass]);
    }
    return rankClass;
}

void CConfigMgr::CountRankClassDown(int32_t rankClass)
{
    BookkeepingData* b = ConfigMgr_Book();
    // Only classes 39 to 48 have a place in this array. They are shifted down to elements 0 to 9,
    // so class 42 counts in element 3.
    if (b && In(rankClass, 39, 48)) {
        Inc(b->rankDown[rankClass - 39]);
    }
}

void CConfigMgr::CountLastResult()
{
    BookkeepingData* b = ConfigMgr_Book();
    const int32_t code = LastResultCode();
    if (b == nullptr || code < 0) {
        return;
    }
    // Result codes 3 (first place) .. 0 (last) count in elements 0 .. 3.
    Inc(b->lastResult[In(code, 0, 2) ? 3 - code : 0]);
}

void CConfigMgr::CountGameEndResult()
{
    BookkeepingData* b = ConfigMgr_Book();
    // The order of these tests matters. Game_TakeFlag is called only when a record exists, and it
    // is called before the event test, so an active local event stops the count but not that call.
    if (b == nullptr || !App_Links().Game_TakeFlag() || !ConfigMgr_NoLocalEvent()) {
        return;
    }
    const int32_t code = LastResultCode();
    // The result code is the index as it stands, unlike in CountLastResult, which reverses it. A
    // missing player (-1) or a code above 3 counts in element 0.
    Inc(b->gameEndResult[League()][In(code, 0, 3) ? code : 0]);
}

void CConfigMgr::CountGameResult(int32_t result)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(result, 0, 3) && ConfigMgr_NoLocalEvent()) {
        Inc(b->gameResultByLeague[League()][result]);
    }
}

void CConfigMgr::CountContinueOffer()
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && ConfigMgr_NoLocalEvent()) {
        Inc(b->continueOffer[League()]);
    }
}

namespace {
// The mode select's slot: the league group, 6 for a player without a card.
int32_t CardSlot() { return !App_Links().Game_IsICCardUser() || !In(League(), 0, 6) ? 6 : League(); }
} // namespace

int32_t CConfigMgr::CountModeSelect(int32_t row)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b == nullptr || !In(row, 0, 9)) {
        return 0;
    }
    // The returned value is the new count of this row and slot, while 0 is also the answer when
    // the row is out of range or there is no record.
    return Inc(b->modeSelect[row][CardSlot()]);
}

void CConfigMgr::CountEventMatching()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        const int32_t n = g_class.matchingCounter;
        // Values 2 to 9 go to elements 0 to 7. Anything else, including 0 and 1, shares element 7
        // with the value 9. The number comes from IncMatchingCounter and ResetMatchingCounter.
        Inc(b->eventMatching[In(n, 2, 9) ? n - 2 : 7]);
    }
}

void CConfigMgr::CountEventVsStep(int32_t index)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(index, 0, 4)) {
        Inc(b->eventVsStep[index]);
    }
}

void CConfigMgr::CountCpuBattle(int32_t kind)
{
    CConfigMgr* m = Get();
    if (m == nullptr || !In(kind, 0, 1) || !ConfigMgr_NoLocalEvent() || App_Links().Game_GetCpuBattle() != 1) {
        return;
    }
    uint16_t* counters = kind == 0 ? m->m_pBook->cpuBattle : m->m_pBook->cpuBattle2;
    // Plays without the card flag use element CONFIG_LEAGUES, one past the last league, so both
    // arrays need CONFIG_LEAGUES + 1 elements.
    Inc(counters[m->m_Play.cardFlag ? League() : CONFIG_LEAGUES]);
}

void CConfigMgr::CountModeDecide()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        // Element 0 of modeScreen is raised here; elements 1 to 5 are raised through
        // CountModeScreen.
        Inc(b->modeScreen[0]);
        if (App_Links().Game_GetCpuBattle() == 1) {
            Inc(b->modeDecideCpu);
        }
    }
}

void CConfigMgr::CountTitleBonus(int32_t a, int32_t bonus)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(a, 0, 7) && In(bonus, 0, 8)) {
        Inc(b->titleBonus[a][bonus]);
    }
}

void CConfigMgr::CountTitleEvent(int32_t index)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(index, 0, 12)) {
        Inc(b->titleEvent[index]);
    }
}

void CConfigMgr::CountEventVsResult(int32_t mode, int32_t side)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(mode, 0, 15) && In(side, 0, 1)) {
        Inc(b->eventVsResult[mode][side]);
    }
}

void CConfigMgr::CountEventResult(int32_t a, int32_t bb)
{
    BookkeepingData* b = ConfigMgr_Book();
    int32_t value = 0;
    if (b && App_Links().Game_GetEventValue(&value) && In(a, 0, 1) && In(bb, 0, 1)) {
        // Two rows of six elements lie flat in one array. With bb 1 and a value of 75 the band is
        // 2 and the index 1 * 6 + 2 = 8. EventBand gives at most 4, so this method leaves elements
        // 5 and 11 alone.
        Inc(b->eventResult[a][bb * 6 + EventBand(value)]);
    }
}

void CConfigMgr::CountEventStage(int32_t side)
{
    BookkeepingData* b = ConfigMgr_Book();
    int32_t value = 0;
    if (b && App_Links().Game_GetEventValue(&value)) {
        // Any side of 1 or more counts in element 1, and zero or a negative side in element 0, so
        // no side is rejected.
        Inc(b->eventStage[EventBand(value)][side >= 1 ? 1 : 0]);
    }
}

void CConfigMgr::CountSurvivalResult(int32_t type, int32_t a, int32_t bb)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(type, 0, 3) && In(a, 0, 6) && In(bb, 0, 9)) {
        // Types pair up by the division: 0 and 1 share the first block, 2 and 3 the second.
        Inc(b->survivalResult[type / 2][a][bb]);
    }
}

void CConfigMgr::CountMatchScore(int32_t a, int32_t bb)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(a, 0, 15) && In(bb, 0, 10)) {
        Inc(b->matchScore[a][bb]);
    }
}

void CConfigMgr::CountMatching(int32_t side, int32_t opponents)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(side, 0, 1) && In(opponents, 0, 3)) {
        Inc(b->matching[League()][side]);
        Inc(b->matchingByOpponents[League()][side][opponents]);
    }
}

int32_t CConfigMgr::CountGameEnd(int32_t kind)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b == nullptr || !In(kind, 0, 1)) {
        return 0;
    }
    // The kind is reversed in the record: kind 1 counts in element 0 and kind 0 in element 1. Code
    // that reads gameEnd has to use the same order.
    return Inc(b->gameEnd[League()][kind == 1 ? 0 : 1]);
}

void CConfigMgr::CountVsIntro()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        Inc(b->vsIntro[League()]);
    }
}

void CConfigMgr::CountFourPlayerQuizKind(int32_t kind)
{
    BookkeepingData* b = ConfigMgr_Book();
    // These kinds are numbered from 16 and stored from 0, so kind 20 counts in element 4. The
    // other counters limited to 16 to 31 shift in the same way.
    if (b && In(kind, 16, 31) && ConfigMgr_NoLocalEvent()) {
        Inc(b->fourPlayerQuizKind[kind - 16]);
    }
}

void CConfigMgr::CountVsResultByKind(int32_t kind, int32_t outcome)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(kind, 0, 15) && In(outcome, 0, 1)) {
        Inc(b->vsResultByKind[League()][kind][outcome]);
    }
}

void CConfigMgr::CountRoundResult(int32_t kind, int32_t outcome, int32_t place, int32_t rank)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(kind, 16, 31) && In(outcome, 0, 2) && In(place, 1, 3) && In(rank, 0, 3) && ConfigMgr_NoLocalEvent()) {
        // Outcomes 0 and 1 share the first block and outcome 2 has its own. Place counts from 1
        // and is shifted, while rank counts from 0 and is not. Outcome 2, kind 20, rank 3, place 1
        // in league 5 therefore goes to [1][5][4][3][0].
        Inc(b->roundResult[outcome == 2 ? 1 : 0][League()][kind - 16][rank][place - 1]);
    }
}

void CConfigMgr::CountStoreFightChoice(int32_t a, int32_t bb)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(a, 0, 1) && In(bb, 0, 6)) {
        Inc(b->storeFightChoice[a][bb]);
    }
}

void CConfigMgr::CountStoreFightResult(int32_t a, int32_t bb)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(a, 0, 1) && In(bb, 0, 6)) {
        Inc(b->storeFightResult[a][bb]);
    }
}

void CConfigMgr::CountStoreFightOpponent(int32_t n)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(n, 0, 31)) {
        Inc(b->storeFightOpponent[n]);
    }
}

void CConfigMgr::CountStoreFightRecord(int32_t a, int32_t bb)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(a, 0, 2) && In(bb, 0, 18)) {
        Inc(b->storeFightRecord[a][bb]);
    }
}

void CConfigMgr::CountStoreFightMenu(int32_t n)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(n, 0, 2)) {
        Inc(b->storeFightMenu[n]);
    }
}

// The book keeps only the lottery's (category 10) two counters; a genre prize (categories 0-7) has
// no place in the record and is not counted.
void CConfigMgr::CountSpecialPrize(int32_t a, int32_t bb, int32_t got)
{
    BookkeepingData* b = ConfigMgr_Book();
    // The second argument only has to lie in 0 to 15 for the call to count; it does not choose the
    // element. That depends on got alone, where any value other than 1 counts as element 0.
    if (b && a == 10 && In(bb, 0, 15)) {
        Inc(b->specialPrize[got == 1 ? 1 : 0]);
    }
}

void CConfigMgr::CountMatchKind(int32_t kind)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(kind, 0, 15)) {
        Inc(b->matchKind[kind]);
        Inc(b->matchKindByLeague[League()][kind]);
        // Clears the flag so that a later CountVsResult does not count the match kind again until
        // SetResultShown has been called once more.
        g_class.resultShown = 0;
    }
}

void CConfigMgr::CountVsResult(int32_t kind)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(kind, 0, 15)) {
        Inc(b->vsResult[kind]);
        Inc(b->vsResultByLeague[League()][kind]);
        // With the flag set by SetResultShown, this result also counts as a match kind.
        // CountMatchKind clears the flag, so one SetResultShown leads to at most one such extra
        // count.
        if (g_class.resultShown) {
            CountMatchKind(kind);
        }
    }
}

void CConfigMgr::CountWinQuizKind(int32_t kind) { CountVsResult(kind); }

void CConfigMgr::CountVsKind(int32_t kind)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(kind, 0, 31)) {
        Inc(b->vsKind[kind]);
        Inc(b->vsKindByLeague[League()][kind]);
    }
}

void CConfigMgr::CountVsResultKind(int32_t kind)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(kind, 0, 31)) {
        Inc(b->vsResultKind[kind]);
        Inc(b->vsResultKindByLeague[League()][kind]);
    }
}

// Arms the extra count in CountVsResult. An accepted CountMatchKind call disarms it, as does a
// reset of the classification.
void CConfigMgr::SetResultShown()
{
    if (Get()) {
        g_class.resultShown = 1;
    }
}

void CConfigMgr::CountPlayOffSelect()
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && ConfigMgr_NoLocalEvent()) {
        Inc(b->playOffSelect);
        Inc(b->playOffSelectByLeague[League()]);
    }
}

void CConfigMgr::CountMatchSetup()
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && ConfigMgr_NoLocalEvent()) {
        Inc(b->matchSetup);
        Inc(b->matchSetupByLeague[League()]);
    }
}

void CConfigMgr::CountVsResultB()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        Inc(b->vsResultB);
        Inc(b->vsResultBByLeague[League()]);
    }
}

// Returns the new count, or 0 without a record; a counter that has just wrapped gives 0 as well.
int32_t CConfigMgr::CountAuxiliary()
{
    BookkeepingData* b = ConfigMgr_Book();
    return b ? Inc(b->auxiliary) : 0;
}

void CConfigMgr::CountLeagueUp()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        CountLeagueMove(b->leagueUp, b->leagueUpByArea, b->leagueUpByArea2);
    }
}

void CConfigMgr::CountLeagueDown()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        CountLeagueMove(b->leagueDown, b->leagueDownByArea, b->leagueDownByArea2);
    }
}

void CConfigMgr::CountLeagueAuxiliary()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        Inc(b->leagueAuxiliary[League()]);
    }
}

void CConfigMgr::CountGameByAge()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        // The age class is used without a check. The refresh stores 0 to 18 or CONFIG_AGE_UNKNOWN,
        // so every array split by age needs an element for each of these values.
        Inc(b->gameByAge[g_class.age]);
    }
}

void CConfigMgr::CountCardPlayByAge()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        Inc(b->cardPlayByAge[g_class.age]);
    }
}

void CConfigMgr::CountGenreScreen()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        Inc(b->genreScreenByAge[g_class.age]);
        Inc(b->genreScreenByLeague[League()]);
    }
}

void CConfigMgr::CountGenreChoice()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        Inc(b->genreChoiceByAge[g_class.age]);
        Inc(b->genreChoiceByLeague[League()]);
    }
}

// Counts in the shared state and not in the record. The number takes effect when
// CountEventMatching turns it into an element, so ResetMatchingCounter has to come between two
// separate runs.
void CConfigMgr::IncMatchingCounter()
{
    if (Get()) {
        ++g_class.matchingCounter;
    }
}

void CConfigMgr::ResetMatchingCounter()
{
    if (Get()) {
        g_class.matchingCounter = 0;
    }
}

namespace {
int32_t CountSingle(uint16_t BookkeepingData::*counter)
{
    BookkeepingData* b = ConfigMgr_Book();
    return b ? Inc(b->*counter) : 0;
}
// The index is not checked; the callers below pass constants from 1 to 5. A new caller has to stay
// within modeScreen by itself.
int32_t CountModeScreen(int index)
{
    BookkeepingData* b = ConfigMgr_Book();
    return b ? Inc(b->modeScreen[index]) : 0;
}
} // namespace

void CConfigMgr::CountGameOver() { CountSingle(&BookkeepingData::gameOver); }
void CConfigMgr::CountCardIssue() { CountSingle(&BookkeepingData::cardIssue); }
void CConfigMgr::CountCardScreenPass() { CountSingle(&BookkeepingData::cardScreenPass); }
void CConfigMgr::CountCpuMatchA() { CountModeScreen(1); }
void CConfigMgr::CountCpuMatchB() { CountModeScreen(2); }
void CConfigMgr::CountModeSelectCard() { CountModeScreen(3); }
void CConfigMgr::CountPlayOff() { CountModeScreen(4); }
void CConfigMgr::CountContinueStart() { CountModeScreen(5); }
void CConfigMgr::CountRouletteCancel() { CountSingle(&BookkeepingData::rouletteCancel); }
void CConfigMgr::CountDoublesVs() { CountSingle(&BookkeepingData::doublesVs); }
void CConfigMgr::CountCharacterTouch() { CountSingle(&BookkeepingData::characterTouch); }
void CConfigMgr::CountBonusChance() { CountSingle(&BookkeepingData::bonusChance); }
void CConfigMgr::CountLadderLevel() { CountSingle(&BookkeepingData::ladderLevel); }
int32_t CConfigMgr::CountLotteryDrawA() { return CountSingle(&BookkeepingData::lotteryDrawA); }
int32_t CConfigMgr::CountLotteryDrawB() { return CountSingle(&BookkeepingData::lotteryDrawB); }

void CConfigMgr::CountLadderStep(int32_t up)
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        Inc(b->ladderSteps);
        // One of the two directions rises with each step, so ladderSteps and the sum of ladderUp
        // and ladderDown grow at the same pace.
        Inc(up ? b->ladderUp : b->ladderDown);
    }
}

void CConfigMgr::CountPasswordEntry()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        // Refreshes league, area and age as well as counting, so the counters that run afterwards
        // use the current player's values. Without a record the refresh is skipped too.
        ConfigMgr_RefreshClassification(true);
        Inc(b->passwordEntry);
    }
}

void CConfigMgr::CountNetworkDown()
{
    if (BookkeepingData* b = ConfigMgr_Book()) {
        // Element 0 takes every counted call, and element 1 only those made in sequence 22 or 44.
        // Element 1 is thus a part of element 0, and the two must not be added up.
        Inc(b->networkDown[0]);
        const int32_t sequence = App_Links().Game_GetSequence();
        if (sequence == 22 || sequence == 44) {
            Inc(b->networkDown[1]);
        }
    }
}

// Stores the partner value for CountDoublesGameOverA and CountDoublesGameOverB, which take no
// partner of their own and index with the stored one. An invalid partner resets it to 0 and counts
// nothing. The last index is 0 for this screen and 1 for the two game-over counts.
void CConfigMgr::CountDoublesContinue(int32_t continued, int32_t partner)
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    if (!In(partner, 0, 1)) {
        m->m_Play.continuePartner = 0;
        return;
    }
    m->m_Play.continuePartner = partner;
    Inc(m->m_pBook->doublesContinueScreen[continued ? 0 : 1][partner][0]);
}

void CConfigMgr::CountDoublesGameOverA(int32_t)
{
    if (CConfigMgr* m = Get()) {
        // The bonus mark is set together with the count. The A variant sets doublesBonus and uses
        // block 0, and the B variant sets fourPlayerBonus and uses block 1.
        m->m_Play.doublesBonus = 1;
        Inc(m->m_pBook->doublesContinueScreen[0][m->m_Play.continuePartner][1]);
    }
}

void CConfigMgr::CountDoublesGameOverB(int32_t)
{
    if (CConfigMgr* m = Get()) {
        m->m_Play.fourPlayerBonus = 1;
        Inc(m->m_pBook->doublesContinueScreen[1][m->m_Play.continuePartner][1]);
    }
}

void CConfigMgr::SaveCreditSetting()
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b == nullptr) {
        return;
    }
    // Reads the configuration as raw bytes, so the offsets below depend on its exact layout. Bytes
    // 7 and 8 go to elements 0 and 1, byte 9 is left out, and bytes 10 to 19 fill elements 2 to
    // 11. The values are copied, not counted, and replace the last copy.
    const uint8_t* c = reinterpret_cast<const uint8_t*>(&VqPlatformGetState()->creditConfig.config);
    b->creditSetting[0] = c[7];
    b->creditSetting[1] = c[8];
    memcpy(&b->creditSetting[2], &c[10], 10);
}

void CConfigMgr::CountTutorialQuizKind(int32_t kind)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(kind, 16, 31)) {
        Inc(b->tutorialQuizKind[kind - 16]);
    }
}

void CConfigMgr::CountTvFrameQuizKind(int32_t kind)
{
    BookkeepingData* b = ConfigMgr_Book();
    if (b && In(kind, 16, 31)) {
        Inc(b->tvFrameQuizKind[kind - 16]);
    }
}

// ---- extension counters ----

BookkeepingExtData* CConfigMgr::GetBookkeepingExt()
{
    // The extension record has its own pointer, so its counters depend on m_pBookExt and not on
    // whether the main record is present.
    const CConfigMgr* m = Get();
    return m ? m->m_pBookExt : nullptr;
}

// Gives access to a second extension block, which none of the counting operations here change.
BookkeepingExtData* CConfigMgr::GetBookkeepingExtPrev()
{
    const CConfigMgr* m = Get();
    return m ? m->m_pBookExtPrev : nullptr;
}

namespace {
BookkeepingExtData* Ext() { return CConfigMgr::GetBookkeepingExt(); }
int32_t CountExt(uint16_t BookkeepingExtData::*counter)
{
    BookkeepingExtData* e = Ext();
    return e ? Inc(e->*counter) : 0;
}
} // namespace

void CConfigMgr::CountSpecialQuizCredit(int32_t used)
{
    BookkeepingExtData* e = Ext();
    if (e && In(used, 0, 1)) {
        Inc(e->specialQuizCredit[used]);
    }
}

void CConfigMgr::IncTouchOptOut() { CountExt(&BookkeepingExtData::touchOptOut); }

// Stores the kind unchecked for a later CountSpGenre call, which does the range test. Callers set
// it before the genre choice is counted.
void CConfigMgr::SetCountQuizKind(int32_t kind)
{
    if (Get()) {
        g_class.countQuizKind = kind;
    }
}

namespace {
void CountSpGenre(int32_t which)
{
    BookkeepingExtData* e = Ext();
    if (e == nullptr) {
        return;
    }
    // The total rises for any stored kind, but the split by kind only for 16 to 31. The sum over
    // the kinds can therefore be lower than the total.
    Inc(e->spGenre[which]);
    if (In(g_class.countQuizKind, 16, 31)) {
        Inc(e->spGenreByKind[which][g_class.countQuizKind - 16]);
    }
}
} // namespace

void CConfigMgr::CountSpGenreChosen() { CountSpGenre(0); }
void CConfigMgr::CountSpGenreDeclined() { CountSpGenre(1); }

void CConfigMgr::CountComPlay(int32_t continued)
{
    BookkeepingExtData* e = Ext();
    if (e && ConfigMgr_NoLocalEvent()) {
        Inc(e->comPlay[continued ? 1 : 0][CardSlot()]);
    }
}

void CConfigMgr::CountTeamPlay()
{
    BookkeepingExtData* e = Ext();
    const int32_t cpuBattle = App_Links().Game_GetCpuBattle();
    // Mode 2 is left out entirely. Mode 1 counts in both elements and the remaining modes only in
    // element 0, so element 1 is a part of element 0.
    if (e == nullptr || cpuBattle == 2) {
        return;
    }
    Inc(e->teamPlay[0]);
    if (cpuBattle == 1) {
        Inc(e->teamPlay[1]);
    }
}

void CConfigMgr::CountTeamEventPlay() { CountExt(&BookkeepingExtData::teamEventPlay); }
int32_t CConfigMgr::CountPlayOffCardUser() { return CountExt(&BookkeepingExtData::playOffCardUser); }

void CConfigMgr::CountEventVsFloor(int32_t flag, int32_t outcome)
{
    BookkeepingExtData* e = Ext();
    int32_t floor = 0;
    if (e && In(flag, 0, 1) && In(outcome, 0, 1) && App_Links().Game_GetEventValue(&floor)) {
        Inc(e->eventVsFloor[flag][outcome][EventBand(floor)]);
    }
}

void CConfigMgr::CountVsDraw()
{
    if (BookkeepingExtData* e = Ext()) {
        Inc(e->vsDraw);
        Inc(e->vsDrawByLeague[League()]);
    }
}

void CConfigMgr::IncCpuMatchResult(int32_t code)
{
    BookkeepingExtData* e = Ext();
    if (e && In(code, 0, 3) && In(League(), 0, CONFIG_LEAGUES - 1) && ConfigMgr_NoLocalEvent()) {
        Inc(e->cpuMatchResult[League()][code]);
    }
}

void Bookkeeping_CountGuestContinue() { CountExt(&BookkeepingExtData::guestContinue); }

void Bookkeeping_CountFakeCpuPlay()
{
    BookkeepingExtData* e = Ext();
    if (e && ConfigMgr_NoLocalEvent()) {
        Inc(e->fakeCpuPlay[League()]);
    }
}

void CConfigMgr::CountFreeContinue(int32_t doubles, int32_t revenge)
{
    BookkeepingExtData* e = Ext();
    if (e == nullptr) {
        return;
    }
    // Keeps the choice for GetFreeContinueRevenge. It is stored only when the extension record
    // exists; otherwise the getter goes on returning the earlier value.
    g_class.freeContinueRevenge = revenge ? 1 : 0;
    // The first index is reversed against its argument: a doubles continue counts in element 0 and
    // any other in element 1. The second index follows revenge directly.
    Inc(e->freeContinue[doubles ? 0 : 1][revenge ? 1 : 0]);
}

int32_t CConfigMgr::GetFreeContinueRevenge() { return g_class.freeContinueRevenge; }

void Bookkeeping_CountPairRankGap() { CountExt(&BookkeepingExtData::pairRankGap); }

// Returns the index it was given and not a count, unlike IncPenaltyCounter below, which returns
// the new count or 0.
int32_t CConfigMgr::IncBonusChanceCounter(int32_t index)
{
    BookkeepingExtData* e = Ext();
    if (e && In(index, 0, 1)) {
        Inc(e->bonusChance[index]);
    }
    return index;
}

int32_t CConfigMgr::IncPairChanceCounter() { return CountExt(&BookkeepingExtData::pairChance); }
int32_t CConfigMgr::IncPairPresentCounter() { return CountExt(&BookkeepingExtData::pairPresent); }

int32_t CConfigMgr::IncPenaltyCounter(int32_t which)
{
    BookkeepingExtData* e = Ext();
    return e && In(which, 0, 1) ? Inc(e->penalty[which]) : 0;
}

void CConfigMgr::CountPairLookBonus() { CountExt(&BookkeepingExtData::pairLookBonus); }
void CConfigMgr::CountPairRankDown() { CountExt(&BookkeepingExtData::pairRankDown); }

void CConfigMgr::CountProRankingMatch()
{
    if (BookkeepingExtData* e = Ext()) {
        Inc(e->proRankingMatch[League()]);
    }
}

namespace {
void CountTutorial(uint16_t (BookkeepingExtData::*counters)[16], int32_t kind)
{
    // Cleared before any check, so a CPU or shop tutorial ends the human tutorial state even when
    // the kind is out of range or there is no extension record.
    g_class.humanTutorial = 0;
    BookkeepingExtData* e = Ext();
    if (e != nullptr && In(kind, 0, 15)) {
        Inc((e->*counters)[kind]);
    }
}
} // namespace

void CConfigMgr::CountCpuTutorial(int32_t kind) { CountTutorial(&BookkeepingExtData::cpuTutorial, kind); }
void CConfigMgr::CountShopTutorial(int32_t kind) { CountTutorial(&BookkeepingExtData::shopTutorial, kind); }
void CConfigMgr::SetHumanTutorial() { g_class.humanTutorial = 1; }
int32_t CConfigMgr::IsHumanTutorial() { return g_class.humanTutorial; }

void ConfigMgr_AddHourlyCredit() { CConfigMgr::CountCreditByHour(); }
// The bookkeeping record has no service-credit block of its own; service credits count in the
// hour block beside the credits, which nothing else counts.
void ConfigMgr_AddHourlyServiceCredit() { CConfigMgr::CountCoinByHour(); }
