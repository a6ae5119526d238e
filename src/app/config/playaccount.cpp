// playaccount.cpp -- play statistics and play accounting: the life of a credit (start, segments,
// continues, end) and the timers inside a play, counted into PlayTimeData and the current day
#include <cstring>
#include <initializer_list>

#include "app/config/configmgr.h"
#include "app/config/internal/config_internal.h"
#include "app/links.h"
#include "host/log/vqlog.h"

namespace {

// What each mode kind counts into: its PlayTimeData totals and the bookkeeping row of the
// per-mode blocks (712, 728, 5140, 5224), plus one for a guest when the row splits card/guest.
struct ModeKindRule {
    // A pointer to member, so one table entry can name the mode's totals in whichever PlayTimeData
    // it is applied to, as in pt.*(r->totals).
    PlayTimeModeTotals PlayTimeData::*totals;
    int32_t bookRow; // -1: no per-mode row
    bool cardSplit;
};
// The mode kind is the index, so the order of the entries is the mapping. With a card, kind 2
// counts in row 2 and without one in row 3; kind 1 uses rows 4 and 5; kind 3 uses row 6 either
// way. Kinds 1 and 2 share the local2P totals.
const ModeKindRule kModeKinds[CONFIG_MODE_KINDS] = {
    {&PlayTimeData::netSingle, 0, true}, // national single
    {&PlayTimeData::local2P, 4, true},   // local two-player, kind 1
    {&PlayTimeData::local2P, 2, true},   // local two-player, kind 2
    {&PlayTimeData::competition, 6, false}, {&PlayTimeData::netDoubles, -1, false}, {&PlayTimeData::local4P, -1, false},
};

// A kind outside the table gives null; callers then skip the per-mode figures but still count the
// overall ones.
const ModeKindRule* RuleOf(int32_t kind) { return kind >= 0 && kind < CONFIG_MODE_KINDS ? &kModeKinds[kind] : nullptr; }

// Call it only for a rule whose bookRow is 0 or more: the -1 of the other rules would come back as
// an array index.
int32_t BookRow(const ModeKindRule& r, int32_t cardFlag) { return r.bookRow + (r.cardSplit && !cardFlag ? 1 : 0); }

template <typename T>
void Inc(T& counter)
{
    // Types narrower than int are promoted for the sum, so the cast brings the result back to the
    // counter's own type.
    counter = T(counter + 1);
}

// Both ends count as inside: In(kind, 0, 31) guards an array of 32 entries.
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Histogram bin of a duration: whole steps, the last bin for the cap and above.
int32_t Bin(int64_t ms, int64_t step, int32_t last)
{
    // Without this a negative duration could give a negative bin and index in front of the array.
    if (ms < 0) {
        return 0;
    }
    const int64_t b = ms / step;
    // Compared in 64 bits before narrowing, so a huge duration cannot wrap into a low bin. With
    // steps of 60000 and a last bin of 20, 75000 ms falls in bin 1 and 45 minutes in bin 20.
    return b > last ? last : int32_t(b);
}

// Longest and shortest by unsigned comparison: the shortest's -1 stands for none yet.
void KeepExtremes(int64_t d, int64_t& longest, int64_t& shortest)
{
    if (uint64_t(d) > uint64_t(longest)) {
        longest = d;
    }
    // As unsigned, -1 is the largest value there is, so a first duration of 95000 always replaces
    // it.
    if (uint64_t(d) < uint64_t(shortest)) {
        shortest = d;
    }
}

void ClearSlotFlags(ConfigPlayState& p)
{
    // Within the play accounting only this reset clears continueHappened, which makes the next
    // continue count as a first one again. Timers, mode kind, card flag and tallies keep their
    // values.
    p.continueHappened = 0;
    p.firstPlay = p.countedPlay = p.firstContinue = p.continued = 0;
    p.cardPlay = p.doublesBonus = p.fourPlayerBonus = 0;
}

// The time since the play start goes to the totals of the mode kind.
void AddSegmentTime(CConfigMgr& m)
{
    ConfigPlayState& p = m.m_Play;
    PlayTimeData& pt = *m.m_pPlayTime;
    BookkeepingData& b = *m.m_pBook;
    const ConfigClassification& c = ConfigMgr_Classification();
    // Measured from playStart, which ContinuePlay moves forward, and not from slotStart, which
    // EndPlay uses for the length of a game.
    const int64_t d = CConfigMgr::NowMs() - p.playStart;

    pt.playMs += d;
    if (const ModeKindRule* r = RuleOf(p.modeKind)) {
        (pt.*(r->totals)).ms += d;
        // The per-mode rows and the kind 0 details are filled only while this is true; the
        // PlayTimeData totals above grow regardless.
        const bool noEvent = ConfigMgr_NoLocalEvent();
        if (r->bookRow >= 0 && noEvent) {
            const int32_t row = BookRow(*r, p.cardFlag);
            b.modePlayMs[row] += d;
            b.modePlayMsByLeague[row][c.league] += d;
        }
        if (p.modeKind == 0 && noEvent) {
            // This test and the next are independent, so one segment may count in both. The plays
            // counted here are segments: two continues and a close add three.
            if (App_Links().Game_IsBattleSurvival()) {
                b.survivalMs[c.league] += d;
                Inc(b.survivalPlays[c.league]);
            }
            if (App_Links().Game_IsBattleType2()) {
                b.battle2Ms[c.league] += d;
                Inc(b.battle2Plays[c.league]);
            }
            b.playMsByAge[c.age] += d;
            if (App_Links().Game_GetCpuBattle() == 1) {
                b.cpuBattleMs += d;
            }
        } else if (p.modeKind == 4) {
            (p.cardFlag ? b.doublesCardMs : b.doublesGuestMs) += d;
        } else if (p.modeKind == 5) {
            // Kinds 4 and 5 have no per-mode row, and their time is added without regard to
            // noEvent.
            b.fourLocalMs += d;
        }
    }
    // Outside the rule test, so time under an unknown mode kind still reaches the day's total,
    // just as it reached pt.playMs.
    b.playMs += d;
}

} // namespace

// ---- [life of a credit] ----

void CConfigMgr::StartPlay(int32_t)
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    ConfigMgr_RefreshClassification(false);
    // The refresh above leaves the age alone, so the previous player's class has to be replaced
    // here. SetCardPlayer must come after StartPlay, or its class is lost.
    ConfigMgr_Classification().age = CONFIG_AGE_UNKNOWN;
    ConfigPlayState& p = m->m_Play;
    // Start of the game length that EndPlay measures; the segment clock playStart is set
    // separately by SetPlayStartTime.
    p.slotStart = NowMs();
    // Both are one-shot marks that EndPlay consumes: firstPlay once for the credit, countedPlay
    // again after each ContinuePlay.
    p.firstPlay = p.countedPlay = 1;
    p.tutorialStart = p.tutorialMs = p.nameEntryMs = p.nameEntryTimer = 0;
    memset(p.tallies, 0, sizeof(p.tallies));
}

void CConfigMgr::SetPlayStartTime()
{
    if (CConfigMgr* m = Get()) {
        // Moves only the start of the segment that AddSegmentTime measures; the game length taken
        // from slotStart is unaffected.
        m->m_Play.playStart = NowMs();
    }
}

void CConfigMgr::SetModeKind(int32_t kind)
{
    if (CConfigMgr* m = Get()) {
        // Stored unchecked; RuleOf deals with values outside the table when the kind is used.
        m->m_Play.modeKind = kind;
    }
}

void CConfigMgr::SetCardFlag(int32_t flag)
{
    if (CConfigMgr* m = Get()) {
        // Read at the moment of counting, so the value standing at EndPlay or at the end of a
        // segment decides between the card and guest rows.
        m->m_Play.cardFlag = flag;
    }
}

void CConfigMgr::SetCardPlayer(int32_t, int32_t birthYear)
{
    // The classification lives outside the manager, so the age is set even when there is none.
    ConfigMgr_Classification().age = AgeClassOfBirthYear(birthYear);
    if (CConfigMgr* m = Get()) {
        m->m_Play.cardPlay = 1;
    }
}

void CConfigMgr::EndPlay(int32_t)
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    ConfigPlayState& p = m->m_Play;
    PlayTimeData& pt = *m->m_pPlayTime;
    BookkeepingData& b = *m->m_pBook;
    const ConfigClassification& c = ConfigMgr_Classification();
    const int64_t d = NowMs() - p.slotStart;
    const bool card = p.cardFlag != 0;

    // ContinuePlay does not set this flag again, so a credit with several continues still counts
    // as one first play.
    if (p.firstPlay) {
        p.firstPlay = 0;
        Inc(pt.firstPlays);
        Inc(b.firstPlays);
        if (p.modeKind == 4) {
            Inc(card ? b.doublesCardPlays : b.doublesGuestPlays);
        }
    }

    if (p.countedPlay) {
        p.countedPlay = 0;
        const ModeKindRule* r = RuleOf(p.modeKind);
        // Bonus plays stay out of the game counts; they are counted as bonus continues further
        // down.
        if (!p.doublesBonus && !p.fourPlayerBonus) {
            Inc(pt.games);
            if (r) {
                Inc((pt.*(r->totals)).games);
            }
            const bool noEvent = ConfigMgr_NoLocalEvent();
            if (r && r->bookRow >= 0 && noEvent) {
                const int32_t row = BookRow(*r, p.cardFlag);
                Inc(b.modePlays[row]);
                Inc(b.modePlaysByLeague[row][c.league]);
            }
            // Every counted kind 0 game lands in one of two places: its age class when noEvent
            // holds, otherwise one common counter.
            if (p.modeKind == 0) {
                if (noEvent) {
                    Inc(b.gameByAge[c.age]);
                } else {
                    Inc(b.nationalInLocalEvent);
                }
            }
            Inc(b.games);
            Inc(b.gamesByHourAge[ConfigMgr_Hour()][c.age]);
        }
        const bool anyContinue = p.firstContinue || p.continued;
        if (p.modeKind == 4) {
            Inc(b.doublesByLeague[c.league]);
            // The two team values below index without a check because their setters store nothing
            // but 0..3.
            if (In(p.partnerKind, 0, 6)) {
                Inc(b.doublesByPartner[p.partnerKind]);
            }
            Inc(b.doublesTeamA[p.teamA]);
            Inc(b.doublesTeamB[p.teamB]);
            // A doubles bonus counts as a continue here, although it was kept out of the game
            // counts above.
            if (anyContinue || p.doublesBonus) {
                Inc(card ? b.doublesCardContinues : b.doublesGuestContinues);
            }
        } else if (p.modeKind == 5) {
            // Entry 0 counts all of these plays, entry 1 those without a card and entry 2 those
            // with one, so entry 0 is the sum of the other two.
            Inc(b.fourLocal[0]);
            Inc(b.fourLocalSeat[p.fourPlayerSeat]);
            if (card) {
                Inc(b.fourLocal[2]);
                Inc(b.fourLocalByLeague[c.league]);
            } else {
                Inc(b.fourLocal[1]);
            }
            if (anyContinue || p.fourPlayerBonus) {
                Inc(b.fourLocalContinue);
            }
        }
    }

    if (p.firstContinue) {
        Inc(pt.firstContinues);
        Inc(b.firstContinues);
    }
    // A bonus play adds to neither continuePlays nor the card plays. If both bonus flags are set,
    // the doubles one wins.
    if (p.doublesBonus) {
        Inc(pt.bonusContinues);
        Inc(pt.netDoublesBonus);
    } else if (p.fourPlayerBonus) {
        Inc(pt.bonusContinues);
        Inc(pt.local4PBonus);
    } else {
        if (p.continued) {
            Inc(pt.continuePlays);
            Inc(b.continuePlays);
        }
        if (p.cardPlay) {
            Inc(pt.cardPlays);
            Inc(b.cardPaidPlays);
        }
    }
    // These marks are used up, so the next EndPlay cannot count them twice. continueHappened stays
    // set, which keeps a later continue from being a first one.
    p.cardPlay = p.firstContinue = p.continued = p.doublesBonus = p.fourPlayerBonus = 0;

    // Four views of one game: whole, without name entry, without tutorial, without both. With d =
    // 600000, name entry 40000 and tutorial 90000 they are 600000, 560000, 510000 and 470000,
    // which fall in minute bins 10, 9, 8 and 7.
    const int64_t lengths[4] = {d, d - p.nameEntryMs, d - p.tutorialMs, d - p.nameEntryMs - p.tutorialMs};
    pt.gameMs += d;
    for (int i = 0; i < 4; ++i) {
        b.playMsSum[i] += lengths[i];
        Inc(b.playMinutes[i][Bin(lengths[i], 60000, 20)]);
    }
    KeepExtremes(d, b.longestMs, b.shortestMs);
    b.nameEntryMs += p.nameEntryMs;

    m->WriteNow();
    // ContinuePlay does not clear these, so they are cleared here; otherwise the next game would
    // subtract this game's tutorial and name entry again.
    p.tutorialStart = p.tutorialMs = p.nameEntryMs = p.nameEntryTimer = 0;
}

void CConfigMgr::ContinuePlay(int32_t)
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    ConfigPlayState& p = m->m_Play;
    // Must run before playStart moves, or the segment just played would measure as nothing.
    AddSegmentTime(*m);
    const int64_t now = NowMs();
    p.playStart = now;
    p.slotStart = now;
    // Only the first continue since the flags were cleared passes here; continued below is set on
    // every one, so a first continue can count in both totals.
    if (!p.continueHappened) {
        p.continueHappened = 1;
        p.firstContinue = 1;
    }
    // Arms countedPlay again so that the next EndPlay counts the continued game as a game of its
    // own.
    p.countedPlay = p.continued = 1;
    memset(p.tallies, 0, sizeof(p.tallies));
    // Unlike StartPlay this asks for the age as well, as the player is already known when a credit
    // goes on.
    ConfigMgr_RefreshClassification(true);
    CountGameEndResult();
}

void CConfigMgr::ClosePlay()
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    // Books the last segment, which no continue has closed. EndPlay has to come before ClosePlay,
    // because the clearing below drops any mark not yet counted.
    AddSegmentTime(*m);
    ClearSlotFlags(m->m_Play);
}

void CConfigMgr::ResetPlaySlots()
{
    if (CConfigMgr* m = Get()) {
        // The same clearing as in ClosePlay, but no play time is booked.
        ClearSlotFlags(m->m_Play);
    }
}

// ---- [INCOME REPORT] ----

void CConfigMgr::GetPlayTimeSummary(int32_t destination[26])
{
    const CConfigMgr* m = Get();
    // On either null nothing is written, so the caller's array keeps what it held.
    if (m == nullptr || destination == nullptr) {
        return;
    }
    // The order of the writes is the layout: 6 date fields, 8 overall figures, 4 pairs of games
    // and average, then 4 closing figures fill exactly 26 entries.
    const PlayTimeData& pt = *m->m_pPlayTime;
    const auto seconds = [](int64_t ms) { return int32_t(ms / 1000); };
    // No games gives 0 instead of a division by zero. Fractions are cut off: 500000 ms over 3
    // games is 166 seconds.
    const auto average = [](int64_t ms, uint32_t count) { return count ? int32_t(ms / int64_t(count) / 1000) : 0; };
    int32_t* out = destination;
    for (int i = 0; i < 6; ++i) {
        *out++ = pt.date[i];
    }
    *out++ = int32_t(pt.games);
    *out++ = int32_t(pt.firstPlays);
    *out++ = int32_t(pt.continuePlays);
    *out++ = int32_t(pt.bonusContinues);
    *out++ = int32_t(pt.cardPlays);
    *out++ = seconds(pt.operatingMs);
    *out++ = seconds(pt.playMs);
    *out++ = average(pt.gameMs, pt.games);
    for (const PlayTimeModeTotals* t : {&pt.netSingle, &pt.local2P, &pt.competition, &pt.netDoubles}) {
        *out++ = int32_t(t->games);
        *out++ = average(t->ms, t->games);
    }
    *out++ = int32_t(pt.netDoublesBonus);
    *out++ = int32_t(pt.local4P.games);
    *out++ = average(pt.local4P.ms, pt.local4P.games);
    *out++ = int32_t(pt.local4PBonus);
}

// 125 seconds become 2 minutes and 5 seconds; both pointers must be valid.
void CConfigMgr::SplitMinutes(uint32_t seconds, uint32_t* minutes, uint32_t* rest)
{
    *minutes = seconds / 60;
    *rest = seconds % 60;
}

// Each remainder drops the larger units before dividing: 93784 seconds are 1 day, 2 hours, 3
// minutes and 4 seconds.
void CConfigMgr::SplitDays(uint32_t seconds, uint32_t* days, uint32_t* hours, uint32_t* minutes, uint32_t* rest)
{
    *days = seconds / 86400;
    *hours = seconds % 86400 / 3600;
    *minutes = seconds % 3600 / 60;
    *rest = seconds % 60;
}

// ---- [timers inside a play] ----

void CConfigMgr::StartTutorialTimer(int32_t kind)
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    m->m_Play.tutorialStart = NowMs();
    m->m_Play.tutorialKind = kind;
    // The kind is stored as given and only the per-kind count is guarded, so a tutorial of another
    // kind is still timed.
    if (In(kind, 0, 31)) {
        Inc(m->m_pBook->tutorialStarted[kind]);
    }
}

void CConfigMgr::EndTutorialTimer(int32_t completed)
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    ConfigPlayState& p = m->m_Play;
    BookkeepingData& b = *m->m_pBook;
    const int64_t t = NowMs() - p.tutorialStart;
    // Added up, so several tutorials in one game are all taken off its length in EndPlay, while
    // the histogram takes each one separately.
    p.tutorialMs += t;
    Inc(b.tutorialSeconds[Bin(t, 1000, 20)]);
    b.tutorialMs += t;
    if (completed && In(p.tutorialKind, 0, 31)) {
        Inc(b.tutorialCompleted[p.tutorialKind]);
    }
}

void CConfigMgr::StartNameEntryTimer()
{
    if (CConfigMgr* m = Get()) {
        m->m_Play.nameEntryTimer = NowMs();
    }
}

void CConfigMgr::EndNameEntryTimer()
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    ConfigPlayState& p = m->m_Play;
    // The field holds the start time before this line and the duration after it, so every end
    // needs a start of its own.
    p.nameEntryTimer = NowMs() - p.nameEntryTimer;
    // Assigned, not added: the last name entry before EndPlay is the one that counts.
    p.nameEntryMs = p.nameEntryTimer;
    // Steps of 15 seconds: 50000 ms falls in bin 3, and five minutes or more in bin 20.
    Inc(m->m_pBook->nameEntrySteps[Bin(p.nameEntryMs, 15000, 20)]);
}

void CConfigMgr::StartQuizKindTimer(int32_t kind)
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    // An illegal kind is turned into -1, for which EndQuizKindTimer returns without counting.
    if (!In(kind, 0, 40)) {
        VqLogDebug("Illegal Param : QUIZ KIND ILLEGAL\n");
        kind = -1;
    }
    m->m_Play.quizKind = kind;
    m->m_Play.quizKindStart = NowMs();
}

void CConfigMgr::EndQuizKindTimer()
{
    CConfigMgr* m = Get();
    if (m == nullptr || m->m_Play.quizKind < 0) {
        return;
    }
    BookkeepingData& b = *m->m_pBook;
    const int32_t kind = m->m_Play.quizKind;
    const int64_t t = NowMs() - m->m_Play.quizKindStart;
    // The measurement is closed: the several screens that end a match (the VS result, the four
    // players' result, the event result) count it once.
    m->m_Play.quizKind = -1;
    Inc(b.quizRounds);
    b.quizRoundMs += t;
    KeepExtremes(t, b.quizRoundLongest, b.quizRoundShortest);
    // The per-kind arrays hold the kinds 0..31; the doubles kinds above count in the totals only.
    if (In(kind, 0, 31) && ConfigMgr_NoLocalEvent()) {
        Inc(b.quizKindRounds[kind]);
        b.quizKindMs[kind] += t;
        Inc(b.quizRoundsByLeague[ConfigMgr_Classification().league][kind]);
    }
}

// Shares the measurement with EndQuizKindTimer: whichever call comes first counts it and the other
// finds it closed.
void CConfigMgr::CountVsEnd() { EndQuizKindTimer(); }

void CConfigMgr::StartTrainingTimer()
{
    if (CConfigMgr* m = Get()) {
        // The event match timer uses this same start field, so the two measurements must not
        // overlap.
        m->m_Play.trainingStart = NowMs();
    }
}

void CConfigMgr::EndTrainingTimer()
{
    CConfigMgr* m = Get();
    if (m == nullptr || !ConfigMgr_NoLocalEvent()) {
        return;
    }
    BookkeepingData& b = *m->m_pBook;
    const int64_t t = NowMs() - m->m_Play.trainingStart;
    const int32_t h = ConfigMgr_Hour();
    const int32_t league = ConfigMgr_Classification().league;
    Inc(b.trainingByHour[h]);
    b.trainingMsByHour[h] += t;
    Inc(b.trainingByLeague[league][h]);
    b.trainingMsByLeague[league][h] += t;
}

void CConfigMgr::StartEventMatchTimer() { StartTrainingTimer(); }

void CConfigMgr::EndEventMatchTimer()
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    // Taken once, so the end of this match and the start of the next are the same instant.
    const int64_t now = NowMs();
    int32_t value = 0;
    if (App_Links().Game_GetEventValue(&value) && ConfigMgr_NoLocalEvent()) {
        BookkeepingData& b = *m->m_pBook;
        // A value of 19 goes to band 0, and 20 to band 1.
        const int32_t band = value < 20 ? 0 : 1;
        const int32_t h = ConfigMgr_Hour();
        const int32_t league = ConfigMgr_Classification().league;
        const int64_t t = now - m->m_Play.trainingStart;
        Inc(b.eventMatchByHour[band][h]);
        b.eventMatchMsByHour[band][h] += t;
        Inc(b.eventMatchByLeague[band][league][h]);
        b.eventMatchMsByLeague[band][league][h] += t;
    }
    // Restarted even when nothing was counted, so a following match can be measured without
    // another start call.
    m->m_Play.trainingStart = now;
}

void CConfigMgr::StartVsTimer(int32_t kind)
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    // Set before the kind is checked. The count is made at the start and the time is added by
    // EndVsTimer, so an average needs both calls with the same kind.
    m->m_Play.vsStart = NowMs();
    if (In(kind, 0, 15) && ConfigMgr_NoLocalEvent()) {
        Inc(m->m_pBook->vsQuizzes[kind]);
        Inc(m->m_pBook->vsQuizzesByLeague[ConfigMgr_Classification().league][kind]);
    }
}

void CConfigMgr::EndVsTimer(int32_t kind)
{
    CConfigMgr* m = Get();
    if (m && In(kind, 0, 15) && ConfigMgr_NoLocalEvent()) {
        m->m_pBook->vsQuizMs[kind] += NowMs() - m->m_Play.vsStart;
    }
}

void CConfigMgr::StartRoundTimer(int32_t kind)
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    m->m_Play.roundStart = NowMs();
    // Kinds 16..31 map to entries 0..15, so kind 18 is entry 2.
    if (In(kind, 16, 31) && ConfigMgr_NoLocalEvent()) {
        Inc(m->m_pBook->fourPlayerRounds[ConfigMgr_Classification().league][kind - 16]);
    }
}

void CConfigMgr::EndRoundTimer(int32_t kind, int32_t outcome)
{
    CConfigMgr* m = Get();
    if (m && In(kind, 16, 31) && In(outcome, 0, 2) && ConfigMgr_NoLocalEvent()) {
        // Outcome 2 has its own row; outcomes 0 and 1 share row 0.
        m->m_pBook->fourPlayerRoundMs[outcome == 2 ? 1 : 0][kind - 16] += NowMs() - m->m_Play.roundStart;
    }
}

void CConfigMgr::StartDoublesRoundTimer(int32_t)
{
    if (CConfigMgr* m = Get()) {
        m->m_Play.doublesRoundStart = NowMs();
    }
}

void CConfigMgr::EndDoublesRoundTimer(int32_t kind, int32_t gameState, int32_t secondKind, int32_t outcomeType)
{
    CConfigMgr* m = Get();
    if (m == nullptr) {
        return;
    }
    ConfigPlayState& p = m->m_Play;
    BookkeepingData& b = *m->m_pBook;
    // Kinds 32..40 map to entries 0..8. The tallies below are kept even when this test fails.
    if (In(kind, 32, 40) && ConfigMgr_NoLocalEvent()) {
        const int32_t k = kind - 32;
        Inc(b.doublesRounds[k]);
        b.doublesRoundMs[k] += NowMs() - p.doublesRoundStart;
        if (outcomeType == 2) {
            Inc(b.doublesRoundsType2[k]);
        }
    }
    int32_t* t = p.tallies;
    if (gameState != 2) {
        // Slot 0 takes outcome 1, slot 1 outcome 0 and slot 2 the rest. StartPlay and ContinuePlay
        // clear the slots, not the last round.
        ++t[outcomeType == 1 ? 0 : outcomeType == 0 ? 1 : 2];
        return;
    }
    // The last round: the row tells how the earlier rounds went, the column how this one did.
    int32_t row = 0;
    // Two earlier rounds give six cases: twice the same slot is row 0, 4 or 5, and a mixed pair is
    // row 1, 2 or 3. Outcomes 1 and 0 give tallies {1, 1, 0} and so row 1, in whichever order they
    // came.
    if (t[0] == 2) {
        row = 0;
    } else if (t[1] == 2) {
        row = 4;
    } else if (t[2] == 2) {
        row = 5;
    } else if (t[0] == 1 && (t[1] == 1 || t[2] == 1)) {
        row = t[1] == 1 ? 1 : 2;
    } else if (t[1] == 1 && t[2] == 1) {
        row = 3;
    }
    // The columns follow the order of the tally slots: outcome 1 is column 0, outcome 0 column 1
    // and outcome 2 column 2.
    const int32_t column = outcomeType == 2 ? 2 : outcomeType == 0 ? 1 : 0;
    Inc(b.doublesOutcome[row][column]);
    if (outcomeType == 1 && In(secondKind, 0, 14)) {
        Inc(b.doublesOutcomeByKind[secondKind]);
    }
}

void CConfigMgr::StartDoublesCpuTimer()
{
    if (CConfigMgr* m = Get()) {
        m->m_Play.doublesCpuStart = NowMs();
    }
}

void CConfigMgr::EndDoublesCpuTimer()
{
    CConfigMgr* m = Get();
    // Team A's value serves as the index, and only 0 and 1 of its four possible values are
    // counted.
    if (m && In(m->m_Play.teamA, 0, 1) && ConfigMgr_NoLocalEvent()) {
        const int32_t k = m->m_Play.teamA;
        Inc(m->m_pBook->doublesCpu[k]);
        m->m_pBook->doublesCpuMs[k] += NowMs() - m->m_Play.doublesCpuStart;
    }
}

void CConfigMgr::SetDoublesPartnerKind(int32_t value)
{
    if (CConfigMgr* m = Get()) {
        // Anything out of range is filed under 6, the last partner entry that EndPlay counts.
        m->m_Play.partnerKind = In(value, 0, 6) ? value : 6;
    }
}

namespace {
// The field comes as a pointer to member so that three setters share one check. EndPlay uses these
// fields as array indexes, so the fallback to 0 is what keeps its accesses in range.
void SetZeroToThree(int32_t ConfigPlayState::*field, int32_t value)
{
    if (CConfigMgr* m = CConfigMgr::Get()) {
        m->m_Play.*field = In(value, 0, 3) ? value : 0;
    }
}
} // namespace

void CConfigMgr::SetDoublesTeamA(int32_t value) { SetZeroToThree(&ConfigPlayState::teamA, value); }
void CConfigMgr::SetDoublesTeamB(int32_t value) { SetZeroToThree(&ConfigPlayState::teamB, value); }
void CConfigMgr::SetFourPlayerSeat(int32_t value) { SetZeroToThree(&ConfigPlayState::fourPlayerSeat, value); }
