// player_testing.h -- what the player-data tests share: the game parameters, the upward services
// and the game flow's answers they set per test, the play-log recorder (tests only)
#pragma once

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "player/playerservices.h"
#include "player/quizplaydata.h"

namespace playertest {

// The game and the upward services as one test sets them.
struct World {
    // The answers the service functions give. They are read anew at each call, so a test can
    // change a field at any time without installing the tables again. Most start at 0;
    // rivalPairRank, rivalRelation and kindGrade start at -1 and differentShop at 1.
    int32_t gameType = 0, cpuBattle = 0, gameLeague = 0, cpuNum = 0, bonusCount0 = 0;
    int32_t offline = 0, localEvent = 0, eventArea = 0, spEntry = 0, spOpen = 0, spCounted = 0;
    int32_t vsCpuPair = 0, outsidePartner = 0, ownGap = 0, rivalGap = 0, rivalPairRank = -1, rivalStreak = 0;
    int32_t rivalRelation = -1, partnerRank = 0, partnerSameShop = 0, specialWin = 0, differentShop = 1;
    int32_t sameLook01 = 0, sameLook23 = 0, titleCount = 0, monthlyKind = 0, monthlyId = 0;
    int32_t spLeaguePoints = 0;
    PlayerSpChallengeInfo spInfo{};
    int32_t spInfoSet = 0;
    int32_t kindGrade = -1;
    int32_t strengths[9] = {};
    int32_t eventTitles[3] = {};
    int32_t titleBonus[8][3] = {};
    uint16_t partsFirst[64] = {};
    uint16_t partsSecond[64] = {};
    // Becomes 1 when the second list is stored, which tells a stored list of zeros from none at
    // all.
    int32_t partsSecondSet = 0;
    // These pointers are borrowed: the test keeps the records alive for as long as the code under
    // test may ask for them.
    CPlayerData* my = nullptr;
    CPlayerData* seats[4] = {};
    CPlayerData* rival = nullptr;
    struct Log {
        int32_t code;
        int64_t a, b;
    };
    std::vector<Log> playLog;
};

// A static in an inline function is one object for all sources that include this header. The
// service functions capture nothing, so this is their way to the test's state.
inline World& TheWorld()
{
    static World w;
    return w;
}

namespace detail {
inline World& w() { return TheWorld(); }
inline int32_t GameType() { return w().gameType; }
inline int32_t CpuBattle() { return w().cpuBattle; }
inline int32_t NoRival() { return 0; }
inline int32_t NoSeat(int32_t) { return 0; }
inline int32_t GameLeague() { return w().gameLeague; }
// Filled by position, so the order must follow the members of QuizStatGameServices. The rival and
// seat queries answer 0 whatever the test sets.
constexpr QuizStatGameServices kGame = {GameType, CpuBattle, NoRival, NoSeat, GameLeague};

inline PlayerServices Services()
{
    PlayerServices s{};
    s.isOfflineMode = [] { return w().offline; };
    s.myPlayerData = [] { return w().my; };
    s.cpuNum = [] { return w().cpuNum; };
    s.bonusCount0 = [] { return w().bonusCount0; };
    s.currentEventArea = [] { return w().eventArea; };
    s.spChallengeEntry = [] { return w().spEntry; };
    s.isVsCpuPair = [] { return w().vsCpuPair; };
    s.isOutsidePartner = [] { return w().outsidePartner; };
    s.ownPairRankGap = [] { return w().ownGap; };
    s.rivalPairRankGap = [] { return w().rivalGap; };
    s.rivalPairRank = [] { return w().rivalPairRank; };
    s.isRivalPairOnStreak = [] { return w().rivalStreak; };
    s.rivalRelation = [] { return w().rivalRelation; };
    // A position outside 0-3 answers null, just like a seat the test left empty.
    s.playerDataByPos2 = [](int32_t p) { return p >= 0 && p < 4 ? w().seats[p] : nullptr; };
    s.rivalPlayerData = [] { return w().rival; };
    s.isDifferentShopPlayer = [](const CPlayerData*, const CPlayerData*) { return w().differentShop; };
    s.partnerRank = [] { return w().partnerRank; };
    s.isPartnerSameShop = [] { return w().partnerSameShop; };
    s.isSpecialWin = [] { return w().specialWin; };
    // The size comes from the World's array because out is only a pointer here: 8 x 3 values of 4
    // bytes, 96 bytes. The other array services copy the same way.
    s.calcTitleBonus = [](CPlayerData*, int32_t out[8][3]) { memcpy(out, w().titleBonus, sizeof(w().titleBonus)); };
    s.evalMonthlyWork = [](const CPlayerData*, int32_t* id) {
        *id = w().monthlyId;
        return w().monthlyKind;
    };
    s.getEventTitleIds = [](const CPlayerData*, int32_t, int32_t out[3]) {
        memcpy(out, w().eventTitles, sizeof(w().eventTitles));
    };
    s.getGenreStrengthTable = [](int32_t out[9]) { memcpy(out, w().strengths, sizeof(w().strengths)); };
    s.getKindGrade = [](const CPlayerData*, int32_t) { return w().kindGrade; };
    s.getTitleCount = [](const CPlayerData*) { return w().titleCount; };
    // The stored info is written out even when the answer is 0; spInfoSet alone decides what is
    // returned.
    s.spChallengeInfo = [](PlayerSpChallengeInfo* out) {
        *out = w().spInfo;
        return w().spInfoSet;
    };
    s.spChallengeLeaguePoints = [](int32_t) { return w().spLeaguePoints; };
    s.spChallengeIsOpen = [] { return w().spOpen; };
    s.spChallengeIsQuestionCounted = [](int32_t, int32_t) { return w().spCounted; };
    s.isLocalEventActive = [] { return w().localEvent; };
    // Only the first position counts: 0 answers for the pair 0 and 1, any other for the pair 2 and
    // 3.
    s.isSameLook = [](int32_t a, int32_t) { return a == 0 ? w().sameLook01 : w().sameLook23; };
    s.partListFirst = [](uint16_t out[64]) { memcpy(out, w().partsFirst, sizeof(w().partsFirst)); };
    // Compares all 64 entries in place, so the same ids in another order are not equal.
    s.partListEquals = [](const uint16_t ids[64]) {
        return memcmp(ids, w().partsFirst, sizeof(w().partsFirst)) == 0 ? 1 : 0;
    };
    s.partListSetSecond = [](const uint16_t ids[64]) {
        memcpy(w().partsSecond, ids, sizeof(w().partsSecond));
        w().partsSecondSet = 1;
    };
    // The last two values of a record are dropped; a test can check the code and the first two.
    s.addPlayLog = [](int32_t code, int64_t a, int64_t b, int64_t, int64_t) { w().playLog.push_back({code, a, b}); };
    return s;
}
} // namespace detail

// The installed tables answer from TheWorld(); the fixture resets it and the parameters.
class PlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Replacing the whole World also empties the play log and sets the borrowed pointers to
        // null, so nothing carries over from the test before.
        TheWorld() = World();
        m_params = std::make_unique<GameParam>();
        g_pGameParam = m_params.get();
        QuizStat_SetGameServices(&detail::kGame);
        // Static because its address is handed over and has to stay good after SetUp returns. It
        // is built once for all tests, which is enough since its functions read TheWorld().
        static const PlayerServices services = detail::Services();
        PlayerServices_Set(&services);
        // A fixed seed makes the random draws the same in each run, whichever tests ran earlier.
        jbSetRandomSeed(0x5EED);
    }
    void TearDown() override
    {
        PlayerServices_Set(nullptr);
        QuizStat_SetGameServices(nullptr);
        // SetUp installs no CPU rows; a test that does so has them taken away here, before its own
        // tables are gone.
        CpuParam_SetRows(nullptr, 0);
        CpuParam_SetRowTexts(nullptr, nullptr);
        g_pGameParam = nullptr;
    }
    World& W() { return TheWorld(); }
    GameParam& P() { return *m_params; }
    // A cleared record with the given rank and league.
    std::unique_ptr<CPlayerData> Player(int32_t rank = 0, int32_t league = 0)
    {
        auto p = std::make_unique<CPlayerData>();
        // Clear resets the card, so rank and league have to be written after it.
        p->Clear();
        p->m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(rank);
        p->m_ICCardData.m_PlayerStatus.League = uint8_t(league);
        return p;
    }
    // The play-log records of a code, in order.
    std::vector<World::Log> LogOf(int32_t code) const
    {
        // Returns copies, so the result stays as it is while the game logs more; an unused code
        // gives an empty list.
        std::vector<World::Log> out;
        for (const World::Log& l : TheWorld().playLog) {
            if (l.code == code) {
                out.push_back(l);
            }
        }
        return out;
    }

    std::unique_ptr<GameParam> m_params;
};

} // namespace playertest
