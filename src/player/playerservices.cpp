// playerservices.cpp -- the installed upward services and their neutral answers
#include "player/playerservices.h"

#include <cstring>

namespace {

int32_t Zero() { return 0; }
int32_t MinusOne() { return -1; }
int32_t One() { return 1; }
CPlayerData* NoPlayer() { return nullptr; }
CPlayerData* NoSeat(int32_t) { return nullptr; }
int32_t Different(const CPlayerData*, const CPlayerData*) { return 1; }
// The 24 values are the full 8 by 3 table; out is a pointer here, so sizeof(out) would not give
// its size.
void NoTitleBonus(CPlayerData*, int32_t out[8][3]) { memset(out, 0, sizeof(int32_t) * 24); }
// Accepts a null workId, unlike the other neutral answers that fill an output.
int32_t NoMonthlyWork(const CPlayerData*, int32_t* workId)
{
    if (workId != nullptr) {
        *workId = 0;
    }
    return 0;
}
// Zero ids match nothing: SelectTitles skips id 0 before comparing with these three.
void NoEventTitles(const CPlayerData*, int32_t, int32_t out[3]) { out[0] = out[1] = out[2] = 0; }
int32_t NoLevel(const CPlayerData*, int32_t) { return 0; }
void NoStrengths(int32_t out[9]) { memset(out, 0, sizeof(int32_t) * 9); }
// Negative means no grade; BuildSummary stores it as 0xFF.
int32_t NoGrade(const CPlayerData*, int32_t) { return -1; }
int32_t NoCount(const CPlayerData*) { return 0; }
// Returns 0 and leaves the record untouched, so a caller must not read it after a 0.
int32_t NoChallenge(PlayerSpChallengeInfo*) { return 0; }
int32_t NoPoints(int32_t) { return 0; }
int32_t NotCounted(int32_t, int32_t) { return 0; }
int32_t NoLook(int32_t, int32_t) { return 0; }
// Without costume tables every part is taken as it is.
int32_t PartsOk(const CICCardChrData*, int32_t* c, int32_t* h, int32_t* hand)
{
    *c = *h = *hand = 1;
    return 1;
}
void NoParts(uint16_t out[64]) { memset(out, 0, sizeof(uint16_t) * 64); }
// Answering "equal" makes ApplyKindBlock skip partListSetSecond.
int32_t PartsEqual(const uint16_t*) { return 1; }
void KeepParts(const uint16_t*) {}
void NoLog(int32_t, int64_t, int64_t, int64_t, int64_t) {}

// Filled by position, so the order must follow the members of PlayerServices exactly. Many entries
// share a signature, and swapping two of those would still compile. A new member needs its answer
// here and its own Take line in PlayerServices_Set.
constexpr PlayerServices kNeutral = {
    Zero,    NoPlayer,    Zero,         Zero,          Zero,          Zero,    One,         Zero,
    Zero,    Zero,        MinusOne,     Zero,          MinusOne,      NoSeat,  Different,   Zero,
    Zero,    Zero,        NoTitleBonus, NoMonthlyWork, NoEventTitles, NoLevel, NoStrengths, NoGrade,
    NoCount, NoChallenge, NoPoints,     Zero,          NotCounted,    Zero,    NoLook,      PartsOk,
    NoParts, PartsEqual,  KeepParts,    NoLog,         NoPlayer,
};

// Starts as the neutral table, so PlayerSvc() is usable before the first install.
PlayerServices g_services = kNeutral;

// Entry by entry: a null entry keeps its neutral answer.
template <class F>
void Take(F& slot, F given, F neutral)
{
    slot = given != nullptr ? given : neutral;
}

} // namespace

void PlayerServices_Set(const PlayerServices* s)
{
    // A null table selects kNeutral as the source, which resets every entry. A second call does
    // not merge with the first: an entry null in the new table goes back to neutral even if it was
    // installed before. Pointers are copied, so the caller's table need not outlive the call.
    const PlayerServices& g = s != nullptr ? *s : kNeutral;
    const PlayerServices& n = kNeutral;
    PlayerServices& o = g_services;
    Take(o.isOfflineMode, g.isOfflineMode, n.isOfflineMode);
    Take(o.myPlayerData, g.myPlayerData, n.myPlayerData);
    Take(o.cpuNum, g.cpuNum, n.cpuNum);
    Take(o.bonusCount0, g.bonusCount0, n.bonusCount0);
    Take(o.currentEventArea, g.currentEventArea, n.currentEventArea);
    Take(o.spChallengeEntry, g.spChallengeEntry, n.spChallengeEntry);
    Take(o.isVsCpuPair, g.isVsCpuPair, n.isVsCpuPair);
    Take(o.isOutsidePartner, g.isOutsidePartner, n.isOutsidePartner);
    Take(o.ownPairRankGap, g.ownPairRankGap, n.ownPairRankGap);
    Take(o.rivalPairRankGap, g.rivalPairRankGap, n.rivalPairRankGap);
    Take(o.rivalPairRank, g.rivalPairRank, n.rivalPairRank);
    Take(o.isRivalPairOnStreak, g.isRivalPairOnStreak, n.isRivalPairOnStreak);
    Take(o.rivalRelation, g.rivalRelation, n.rivalRelation);
    Take(o.playerDataByPos2, g.playerDataByPos2, n.playerDataByPos2);
    Take(o.isDifferentShopPlayer, g.isDifferentShopPlayer, n.isDifferentShopPlayer);
    Take(o.partnerRank, g.partnerRank, n.partnerRank);
    Take(o.isPartnerSameShop, g.isPartnerSameShop, n.isPartnerSameShop);
    Take(o.isSpecialWin, g.isSpecialWin, n.isSpecialWin);
    Take(o.calcTitleBonus, g.calcTitleBonus, n.calcTitleBonus);
    Take(o.evalMonthlyWork, g.evalMonthlyWork, n.evalMonthlyWork);
    Take(o.getEventTitleIds, g.getEventTitleIds, n.getEventTitleIds);
    Take(o.getGenreLevel, g.getGenreLevel, n.getGenreLevel);
    Take(o.getGenreStrengthTable, g.getGenreStrengthTable, n.getGenreStrengthTable);
    Take(o.getKindGrade, g.getKindGrade, n.getKindGrade);
    Take(o.getTitleCount, g.getTitleCount, n.getTitleCount);
    Take(o.spChallengeInfo, g.spChallengeInfo, n.spChallengeInfo);
    Take(o.spChallengeLeaguePoints, g.spChallengeLeaguePoints, n.spChallengeLeaguePoints);
    Take(o.spChallengeIsOpen, g.spChallengeIsOpen, n.spChallengeIsOpen);
    Take(o.spChallengeIsQuestionCounted, g.spChallengeIsQuestionCounted, n.spChallengeIsQuestionCounted);
    Take(o.isLocalEventActive, g.isLocalEventActive, n.isLocalEventActive);
    Take(o.isSameLook, g.isSameLook, n.isSameLook);
    Take(o.checkParts, g.checkParts, n.checkParts);
    Take(o.partListFirst, g.partListFirst, n.partListFirst);
    Take(o.partListEquals, g.partListEquals, n.partListEquals);
    Take(o.partListSetSecond, g.partListSetSecond, n.partListSetSecond);
    Take(o.addPlayLog, g.addPlayLog, n.addPlayLog);
    Take(o.rivalPlayerData, g.rivalPlayerData, n.rivalPlayerData);
}

// Refers to the live table, so a kept reference sees later installs.
const PlayerServices& PlayerSvc() { return g_services; }
