// serverload_test.cpp -- the server data load against the stand-in player-data store: a commit
// then a load brings the same records back; card-less players, reloads, rankings and failures
#include "netcmd/serverload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "hostsim/master/fakeplayerstore.h"
#include "netcmd/cardtrans.h"
#include "netcmd/netcmd_testing.h"
#include "netcmd/netport.h"
#include "netcmd/weeklysectorstatus.h"
#include "player/eventdata.h"

namespace {

using namespace netcmdtest;

constexpr uint32_t kUser = 700;
constexpr uint32_t kAccess = 0xAC0001;

int32_t g_servDataError = -1;

class Load : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        g_servDataError = -1;
        m_game.setServDataError = [](int32_t flag) { g_servDataError = flag; };
        NetCmd_SetGameServices(&m_game);
        m_store.AddCard(kAccess, kUser);
    }
    void TearDown() override
    {
        NetCmd_SetGameServices(nullptr);
        LinkFixture::TearDown();
    }
    // A record of the card: access code known, user id not yet.
    std::unique_ptr<CPlayerData> Card()
    {
        auto p = std::make_unique<CPlayerData>();
        p->Clear();
        p->m_iCardKind = 1;
        p->m_iAccessCode = kAccess;
        p->m_iAreaId = 0;
        p->m_iPlaceId = 0;
        return p;
    }
    int Run(CServerUpdate& load)
    {
        int frames = 0;
        FrameUntil([&] {
            if (load.GetMode() == 100) {
                return true;
            }
            load.Update();
            ++frames;
            return load.GetMode() == 100;
        });
        return frames;
    }
    // A record of the card of that access code, loaded from the store (a load that fails fails the test).
    std::unique_ptr<CPlayerData> Loaded(uint32_t accessCode = kAccess)
    {
        auto p = Card();
        p->m_iAccessCode = accessCode;
        auto load = std::make_unique<CServerUpdate>(); // large: off the stack
        load->Start(p.get(), 0);
        Run(*load);
        EXPECT_EQ(load->GetResult(), 1) << std::hex << accessCode;
        return p;
    }
    size_t Asked(int code) { return RequestsOf(code).size(); }
    // The player's changed records committed: the commit's result.
    int32_t Commit(CPlayerData* p)
    {
        auto commit = std::make_unique<CServerCommit>();
        commit->Start(p, 0, 0, nullptr);
        FrameUntil([&] {
            commit->Update();
            return commit->GetState() != 0;
        });
        return commit->GetResult();
    }
    NetCmdGameServices m_game{};
    CFakePlayerStore m_store{m_master};
};

TEST_F(Load, ACardLessPlayerHasNothingOnTheServer)
{
    auto p = std::make_unique<CPlayerData>();
    p->Clear();
    p->m_iCardKind = 0;
    auto load = std::make_unique<CServerUpdate>();
    EXPECT_EQ(load->GetMode(), 100) << "constructed finished";
    load->Start(p.get(), 0);
    load->Update();
    EXPECT_EQ(load->GetMode(), 100);
    EXPECT_EQ(load->GetResult(), 1);
    SyncUp();
    for (const auto& r : m_master.Requests()) {
        EXPECT_TRUE(r.code == 16 || r.code == 17) << "nothing asked: " << r.code;
    }
}

TEST_F(Load, ACommitThenALoadBringsTheSameRecords)
{
    // The player's records, changed and committed.
    auto a = Card();
    a->m_iUserId = int32_t(kUser);
    a->m_ICCardData.m_PlayerStatus.UserId = kUser;
    a->m_ICCardData.m_PlayerStatus.RankV3 = 17;
    a->m_ServData.m_AppData.NewsQuizVer = 0x1234;
    a->m_ServData.m_Genre[5].GPTotal = 777;
    a->m_ServData.m_Quiz[3].QuizNum.Value = 55;
    a->m_ServData.m_PlayData.BravoNum = 9;
    int32_t* s = a->m_ServData.m_State;
    for (int32_t i : {int32_t(SERV_APPDATA), int32_t(SERV_PLAYDATA), SERV_GENRE0 + 5, SERV_QUIZ0 + 3}) {
        s[i] = SERVSTATE_CHANGED;
    }
    ASSERT_EQ(Commit(a.get()), 1);

    auto b = Card();
    auto load = std::make_unique<CServerUpdate>();
    load->Start(b.get(), 0);
    Run(*load);
    ASSERT_EQ(load->GetResult(), 1);
    EXPECT_EQ(b->m_iUserId, int32_t(kUser)) << "the card's user id resolved first";
    EXPECT_EQ(b->m_iServUpdateResult, 1);
    EXPECT_EQ(memcmp(load->m_BasicData.m_Body.Image, &a->m_ICCardData, IC_CARD_IMAGE_SIZE), 0);
    EXPECT_EQ(load->m_BasicData.m_Body.ImageLength, IC_CARD_IMAGE_SIZE);
    EXPECT_EQ(b->m_ServData.m_AppData.NewsQuizVer, 0x1234u);
    EXPECT_EQ(b->m_ServData.m_Genre[5].GPTotal, 777u);
    EXPECT_EQ(b->m_ServData.m_Quiz[3].QuizNum.Value, 55);
    EXPECT_EQ(b->m_ServData.m_PlayData.BravoNum, 9u);
    EXPECT_EQ(b->m_ServData.m_State[SERV_QUIZ0 + 3], SERVSTATE_HELD);
    EXPECT_EQ(b->m_ServData.m_State[SERV_QUIZ0 + 9], SERVSTATE_NONE) << "kind 9 is never asked";
    EXPECT_EQ(b->m_iSummaryValid, 1);

    // The reload asks again only what a game can change.
    const int counted[] = {105, 107, 168, 52, 155, 171, 49, 167};
    std::vector<size_t> before;
    for (int code : counted) {
        before.push_back(Asked(code));
    }
    auto reload = std::make_unique<CGetServData>();
    reload->Start(b.get());
    Run(*reload);
    EXPECT_EQ(reload->GetResult(), 1);
    for (size_t i = 0; i + 1 < sizeof(counted) / sizeof(counted[0]); ++i) {
        EXPECT_EQ(Asked(counted[i]), before[i]) << counted[i] << " is not asked again";
    }
    EXPECT_EQ(Asked(167), before.back() + 1) << "the event summary is";
}

TEST_F(Load, RankingAnswers)
{
    m_store.SetRanking(16, 0, 0, 0x7FFFFF, 0);
    m_store.SetRanking(16, 26, 0, 3, 0);
    m_store.SetRanking(16, 1013, 0, 12, 0);
    m_store.SetRanking(17, 4, 0, 0, 0);
    auto p = Card();
    p->m_iAreaId = 26;
    p->m_iPlaceId = 13;
    p->m_iNationalRank = 5;
    auto load = std::make_unique<CServerUpdate>();
    load->Start(p.get(), 0);
    Run(*load);
    EXPECT_EQ(load->GetResult(), 1);
    EXPECT_EQ(p->m_iNationalRank, -1) << "0x7FFFFF: no position";
    EXPECT_EQ(p->m_iSubRank, 3);
    EXPECT_EQ(p->m_iThirdRank, 12) << "1013: the store's ranking";
    EXPECT_EQ(p->m_aGenreRank[4], 0);
    EXPECT_EQ(p->m_aGenreRank2[4], 0);
}

TEST_F(Load, FailuresAndWhatTheyLeave)
{
    // The mobile property fails: the load goes on.
    m_store.SetReplyCode(135, 0);
    auto p = Card();
    auto load = std::make_unique<CServerUpdate>();
    {
        wztest::StderrCapture err;
        load->Start(p.get(), 1);
        Run(*load);
        EXPECT_EQ(load->GetResult(), 1);
        EXPECT_TRUE(err.Contains("Mobile Data          : -1"));
        EXPECT_TRUE(err.Contains("Item Data            : 1")) << "left out, counted done";
    }
    EXPECT_EQ(Asked(165), 0u);
    EXPECT_EQ(g_servDataError, 0);

    // One genre ranking slot fails: the load fails, the player's server state is reset.
    m_store.SetRanking(17, 2, 0, 1, 0, 0);
    auto q = Card();
    q->m_TitleLists.TitlePossessNum = 3;
    wztest::StderrCapture err;
    load->Start(q.get(), 0);
    Run(*load);
    EXPECT_EQ(load->GetResult(), -1);
    EXPECT_EQ(g_servDataError, 1);
    EXPECT_TRUE(err.Contains("Ranking Data         : 1 7 1 1 7")) << "genre 2 failed in both of its slots";
    EXPECT_TRUE(err.Contains("Server Stat : SetStore None"));
    EXPECT_EQ(q->m_TitleLists.TitlePossessNum, 0);
    EXPECT_EQ(q->m_iServUpdateResult, 0);
}

// A reply code other than 0 and 1 is no data: the step ends as a failure instead of waiting.
TEST_F(Load, AnUnknownReplyCodeEndsTheLoad)
{
    struct Case {
        int code;
        const char* what;
    } cases[] = {{108, "a genre slot"}, {158, "a quiz kind"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_store.SetReplyCode(c.code, 2);
        g_servDataError = -1;
        auto p = Card();
        auto load = std::make_unique<CServerUpdate>();
        load->Start(p.get(), 0);
        Run(*load);
        EXPECT_EQ(load->GetMode(), 100);
        EXPECT_EQ(load->GetResult(), -1);
        EXPECT_EQ(g_servDataError, 1);
        m_store.SetReplyCode(c.code, 1);
    }
}

// ---- cards the store knows before they come (wzfakemaster --cards): their ranking positions,
// quiz kinds' and application records, owned costume parts and titles come with the load; the card's own
// commit is kept over its quiz and application records

TEST_F(Load, AKnownCardBringsItsRankingQuizAndApplicationRecordsUntilItCommitsItsOwn)
{
    // A full bonus stamp card (sixteen stamps; the record's words 55 and 58: the stamp kinds and
    // the count, at bytes 220 and 232) and prefecture 13 on the map (word 56, bit 13 % 8 of byte 225).
    uint32_t app[FAKE_CARD_APP_WORDS] = {};
    app[55] = 0x55555555u;
    app[56] = 1u << (8 + 13 % 8);
    app[58] = 16;
    CQuizPlayData two;
    two.Init(3);
    two.HumanPlayNum.Value = 9;
    two.HumanWinNum.Value = 5;
    uint32_t words[FAKE_CARD_QUIZ_WORDS] = {};
    two.Pack(words);
    std::string errors;
    m_store.SetCards(FakeCards_Parse("ranking 0xAC0001 16 0 3 # national, fourth\n" +
                                         FakeCards_QuizLine(kAccess, 3, words) +
                                         "quiz 0xAC0001 41 1\nranking 1 2\nitems 0xAC0001 2001 4003 # two parts\n"
                                         "items 0xAC0002\nitems 0xAC0002 7 65536\n"
                                         "titles 0xAC0001 401 3001 2005\ntitles 0xAC0002 -1\n" +
                                         FakeCards_AppLine(kAccess, app) + "app 0xAC0001 1 2 3\n" +
                                         // the month's best 320 points, 30 of its 40 answers right
                                         "genre 0xAC0001 3 320 40 30 10 320 40 30 10 5 8 2 320 320 0\n"
                                         "genre 0xAC0001 8 1 2 3 4 5 6 7 8 9 10 11 12 13 14\n"
                                         "genre 0xAC0001 2 1 2\n",
                                     &errors));
    EXPECT_EQ(errors, "line 3: quiz not read\nline 4: ranking not read\nline 6: items not read\n"
                      "line 7: items not read\nline 9: titles not read\nline 11: app not read\n"
                      "line 13: genre not read\nline 14: genre not read\n");

    auto p = Card();
    auto load = std::make_unique<CServerUpdate>();
    load->Start(p.get(), 0);
    Run(*load);
    ASSERT_EQ(load->GetResult(), 1);
    EXPECT_EQ(p->m_iNationalRank, 3);
    EXPECT_EQ(p->m_iSubRank, -1) << "a ranking the file does not name: no position";
    EXPECT_EQ(p->GetQuizStat(3, 6), 9);
    EXPECT_EQ(p->GetQuizStat(3, 11), 5);
    EXPECT_EQ(p->GetQuizStat(4, 6), 0) << "a kind the file does not name";
    EXPECT_EQ(p->m_TitleLists.ItemPossessNum, 2);
    EXPECT_EQ(p->m_TitleLists.HasItem(2001), 1);
    EXPECT_EQ(p->m_TitleLists.HasItem(4003), 1);
    EXPECT_EQ(p->m_TitleLists.TitlePossessNum, 3);
    for (uint16_t id : {401, 3001, 2005}) {
        EXPECT_EQ(p->HasTitle(id), 1) << id;
    }
    EXPECT_EQ(p->m_TitleLists.HasItem(401), 0) << "titles are not parts";
    EXPECT_EQ(p->m_ServData.m_AppData.StampNum, 16u);
    EXPECT_EQ(p->m_ServData.m_AppData.StampStat[3], 0x55);
    EXPECT_EQ(p->m_ServData.m_AppData.MapStat[1], 1 << 5);
    EXPECT_EQ(p->m_ServData.m_Genre[3].GPMaxMonth, 320u);
    EXPECT_EQ(p->m_ServData.m_Genre[3].MonthCorrectRate(), 7500);
    EXPECT_EQ(p->m_ServData.m_Genre[3].SelectNum, 2u);
    EXPECT_EQ(p->m_ServData.m_Genre[2].GPMaxMonth, 0u) << "a genre whose line did not read";

    // The card's own record of the kind, committed: it comes back instead.
    p->m_ServData.m_Quiz[3].HumanPlayNum.Value = 10;
    p->m_ServData.m_State[SERV_QUIZ0 + 3] = SERVSTATE_CHANGED;
    p->m_ServData.m_AppData.StampNum = 0;
    p->m_ServData.m_State[SERV_APPDATA] = SERVSTATE_CHANGED;
    ASSERT_EQ(Commit(p.get()), 1);
    auto q = Card();
    load->Start(q.get(), 0);
    Run(*load);
    ASSERT_EQ(load->GetResult(), 1);
    EXPECT_EQ(q->GetQuizStat(3, 6), 10);
    EXPECT_EQ(q->m_ServData.m_AppData.StampNum, 0u);

    // Another card: none of it.
    m_store.AddCard(0xAC0002, kUser + 1);
    auto other = Card();
    other->m_iAccessCode = 0xAC0002;
    load->Start(other.get(), 0);
    Run(*load);
    ASSERT_EQ(load->GetResult(), 1);
    EXPECT_EQ(other->m_iNationalRank, -1);
    EXPECT_EQ(other->GetQuizStat(3, 6), 0);
    EXPECT_EQ(other->m_TitleLists.ItemPossessNum, 0) << "neither of its lines read";
    EXPECT_EQ(other->m_TitleLists.TitlePossessNum, 0) << "its titles line not read";
    EXPECT_EQ(other->m_ServData.m_AppData.StampNum, 0u);
}

// A card's account from the cards file: its user id is the one the file names, whichever card
// asks first; a line that does not read whole names none, and such a card or another gets an
// account issued as before.
TEST_F(Load, AKnownCardsAccountLineGivesItsUserIdWhicheverCardAsksFirst)
{
    m_store.SetIssueCards(true);
    std::string errors;
    m_store.SetCards(FakeCards_Parse("account 0xAC0003 4711\naccount 0xAC0004 0\naccount 0xAC0005 12 13\n"
                                     "account 0xAC0006\naccount 0xAC0007 4712 # the second\n",
                                     &errors));
    EXPECT_EQ(errors, "line 2: account not read\nline 3: account not read\nline 4: account not read\n");
    EXPECT_EQ(Loaded(0xAC0008)->m_iUserId, 80003) << "issued after the fixture's card and the two named";
    EXPECT_EQ(Loaded(0xAC0007)->m_iUserId, 4712);
    EXPECT_EQ(Loaded(0xAC0003)->m_iUserId, 4711);
    for (const uint32_t bad : {0xAC0004u, 0xAC0005u, 0xAC0006u}) {
        const int32_t id = Loaded(bad)->m_iUserId;
        EXPECT_GE(id, 80000) << std::hex << bad;
        EXPECT_NE(id, 12) << std::hex << bad;
    }
}

// A card's record of the running event from the cards file comes with the load: its floors and
// tickets as the line gives them; a line of another event, a line that does not read whole, or
// another card brings none.
TEST_F(Load, AKnownCardsEventLineBringsItsRecordOfTheRunningEvent)
{
    static EventGameServices services;
    const EventGameServices* old = &EventData_Game();
    services = *old;
    services.currentEventId = [] { return int32_t(100); };
    EventData_SetGameServices(&services);
    m_store.AddCard(0xAC0002, kUser + 1);
    m_store.AddCard(0xAC0003, kUser + 2);
    m_store.AddCard(0xAC0004, kUser + 3);
    std::string errors;
    m_store.SetCards(FakeCards_Parse("event 0xAC0001 100 22 37 3\nevent 0xAC0002 101 22 37 3\n"
                                     "event 0xAC0003 100 999 37 3\nevent 0xAC0003 100 22 37\n",
                                     &errors));
    EXPECT_EQ(errors, "line 3: event not read\nline 4: event not read\n");
    const auto p = Loaded();
    const EventPlayerData& e = p->m_ServData.m_Event[1];
    EXPECT_EQ(e.EventId, 100);
    EXPECT_EQ(e.Floor, 22);
    EXPECT_GE(e.FloorMax, 36) << "37, one less when the event list names the event as running";
    EXPECT_LE(e.FloorMax, 37);
    EXPECT_EQ(e.Stamp, 3);
    for (const uint32_t other : {0xAC0002u, 0xAC0003u, 0xAC0004u}) {
        EXPECT_EQ(Loaded(other)->m_ServData.m_Event[1].Floor, 0) << std::hex << other;
    }
    EventData_SetGameServices(old);
}

// The mobile site's member and team the cards file names come with the load into the player's
// customisation (the name plates' team); a line that does not read whole, or another card, brings
// no mobile user.
TEST_F(Load, AKnownCardsMobileLineBringsItsTeam)
{
    std::string errors;
    m_store.SetCards(FakeCards_Parse("mobile 0xAC0001 7 42 187 3 DEVTEAM\n"
                                     "mobile 0xAC0002 7 42 1 256 TEAM\n"
                                     "mobile 0xAC0002 7 42 1 3 ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567\n"
                                     "mobile 0xAC0002 7 42 1 3\n",
                                     &errors));
    EXPECT_EQ(errors, "line 2: mobile not read\nline 3: mobile not read\nline 4: mobile not read\n");
    const auto p = Loaded();
    const SCUSTOMIZEDATA& c = p->m_ICCardData.m_PlayerStatus.Customize;
    EXPECT_EQ(p->m_iMobileUser, 1);
    EXPECT_EQ(p->m_iMobileId, 7);
    EXPECT_EQ(c.TeamId, 42u);
    EXPECT_STREQ(c.TeamName, "DEVTEAM");
    EXPECT_EQ(c.TeamEmblem, 187) << "as the store answers it (the plate's icon maps it)";
    EXPECT_EQ(c.EmblemFrame, 3);

    m_store.AddCard(0xAC0002, kUser + 1);
    const auto other = Loaded(0xAC0002);
    EXPECT_EQ(other->m_iMobileUser, 0);
    EXPECT_EQ(other->m_ICCardData.m_PlayerStatus.Customize.TeamId, 0u);
    EXPECT_STREQ(other->m_ICCardData.m_PlayerStatus.Customize.TeamName, "");
}

// The team's question the cards file owes a team member comes with the mobile property: its count,
// id and text (its "|" the lines' ends) into the player's team question, not yet answered; a line
// that does not read whole (no count, a count past a byte, no text, a text past the answer's block)
// brings none.
TEST_F(Load, AKnownCardsTeamQuizLineBringsTheTeamsQuestion)
{
    std::string errors;
    const std::string tooLong(FAKE_CARD_TEAM_QUIZ_TEXT + 1, 'q');
    m_store.SetCards(FakeCards_Parse("mobile 0xAC0001 7 42 187 3 DEVTEAM\n"
                                     "teamquiz 0xAC0001 3 0x1234 [teamquiz]|question = from the team|correct = 2 \n"
                                     "mobile 0xAC0002 8 43 1 3 TEAM\n"
                                     "teamquiz 0xAC0002 0 5 [teamquiz]\n"
                                     "teamquiz 0xAC0002 256 5 [teamquiz]\n"
                                     "teamquiz 0xAC0002 1 5\n"
                                     "teamquiz 0xAC0002 1 5 " +
                                         tooLong + "\n" + "teamquiz 0xAC0002 2 0\r\n",
                                     &errors));
    EXPECT_EQ(errors, "line 4: teamquiz not read\nline 5: teamquiz not read\nline 6: teamquiz not read\n"
                      "line 7: teamquiz not read\nline 8: teamquiz not read\n");
    const auto p = Loaded();
    const TeamQuestionData& q = p->m_TeamQuestion;
    const char text[] = "[teamquiz]\nquestion = from the team\ncorrect = 2";
    EXPECT_EQ(p->m_iMobileUser, 1);
    EXPECT_EQ(q.TeamQueNum, 3);
    EXPECT_EQ(q.TeamQueId, 0x1234);
    EXPECT_EQ(q.TeamQueSize, int32_t(sizeof text - 1));
    EXPECT_EQ(std::string(q.TeamQuestion, size_t(std::max(q.TeamQueSize, 0))), text);
    EXPECT_EQ(q.Status[0], 0) << "not answered yet";

    m_store.AddCard(0xAC0002, kUser + 1);
    const auto other = Loaded(0xAC0002);
    EXPECT_EQ(other->m_iMobileUser, 1);
    EXPECT_EQ(other->m_TeamQuestion.TeamQueNum, 0);
    EXPECT_EQ(other->m_TeamQuestion.TeamQueSize, 0);
}

} // namespace

// ---- the store's closed weeks of the weekly pro ranking (hostsim/master/fakeweekly.h)

TEST(FakeWeekly, LinesThatDoNotReadWholeArePassedOver)
{
    std::string sectors = "sectors 2603";
    for (int i = 0; i < 400; ++i) {
        sectors += " " + std::to_string(i % 9);
    }
    std::string borders;
    for (int i = 0; i < 33; ++i) {
        borders += "border 2700 2 " + std::to_string(i) + " 100\n";
    }
    struct Case {
        const char* line;
        bool read;
    } cases[] = {
        {"result 0xAC0001 2603 7 1234 4 1000 20261221 20261227 40 31 # a comment", true},
        {"result 11272193 2603 7 1234 4 1000 20261221 20261227 40 31", true},
        {"result 0xAC0001 2603 7 1234 4 1000 20261221 20261227 40 41", false},   // more wins than plays
        {"result 0xAC0001 2603 7 1234 4 1000 20261321 20261227 40 31", false},   // month 13
        {"result 0xAC0001 2603 7 100000 4 1000 20261221 20261227 40 31", false}, // power over 99,999
        {"result 0xAC0001 2603 7 1234 4 1000 20261221 20261227 40", false},
        {"result 0xAC0001 2603 7 1234 4 1000 20261221 20261227 40 31 9", false},
        {"border 2603 1 10 4100", true},
        {"border 2603 1 10 41x0", false},
        {"sectors 2603 1 2 3", false},
        {"weeks 2603", false},
        {"current 2700 2603 20261228 20270103", true},
        {"current 2700 2603 20270103 20261228", false}, // the term ends before it starts
        {"current 0 2603 20261228 20270103", false},    // no ranking id
        {"current 2700 2603 20261228", false},
        {"   # nothing but a comment", true},
    };
    for (const Case& c : cases) {
        std::string errors;
        FakeWeekly_Parse(c.line, &errors);
        EXPECT_EQ(errors.empty(), c.read) << c.line << ": " << errors;
    }
    std::string errors;
    const FakeWeeklyData d = FakeWeekly_Parse(std::string(cases[0].line) + "\n" + sectors + "\n" + borders, &errors);
    EXPECT_EQ(errors, "line 35: border not read\n") << "a 33rd border";
    ASSERT_EQ(d.ResultsOf(0xAC0001).size(), 1u);
    EXPECT_EQ(d.ResultsOf(0xAC0001)[0]->wins, 31);
    EXPECT_EQ(d.weeks.at(2603).sectors[399], 399 % 9);
    EXPECT_EQ(d.weeks.at(2700).borders.size(), 32u);
    // Noon in Japan: 03:00 UTC of that day.
    EXPECT_EQ(FakeWeekly_Seconds(19700102), 86400 + 3 * 3600);
}

// A card's closed week comes in with its weekly list (state 2: to be shown), another card's does
// not; the week's distribution is the sector status the notice then asks for.
TEST_F(Load, AClosedWeekOfTheStoreComesInWithTheCardsWeeklyList)
{
    std::string text = "result 0xAC0001 2603 7 1234 4 1000 20261221 20261227 40 31\n"
                       "result 0xAC0002 2604 1 99 0 10 20261221 20261227 5 5\n"
                       "border 2603 1 10 4100\nborder 2603 2 20 3000\nsectors 2603";
    for (int i = 0; i < 400; ++i) {
        text += " " + std::to_string(i < 300 ? 1 + i % 50 : 0);
    }
    std::string errors;
    m_store.SetWeekly(FakeWeekly_Parse(text, &errors));
    ASSERT_EQ(errors, "");
    const auto p = Loaded();
    const CWeeklyList& list = p->m_WeeklyList;
    ASSERT_EQ(list.EntryNum, 1);
    const EventEntryState& e = list.States[0];
    EXPECT_EQ(e.Id, 2603);
    EXPECT_EQ(e.State, 2);
    EXPECT_EQ(e.Value0, 1234);
    EXPECT_EQ(e.Value1, 4);
    EXPECT_EQ(e.Value2, 1000);
    EXPECT_EQ(e.Extra[0], 7);
    EXPECT_EQ(e.Extra[1], 20261221);
    EXPECT_EQ(e.Extra[2], 20261227);
    EXPECT_EQ(list.Entries[0].Point, 1234u);
    EXPECT_EQ(list.Entries[0].PlayNum, 40u);
    EXPECT_EQ(list.Entries[0].WinNum, 31u);
    EXPECT_EQ(list.Entries[0].Place, 5u) << "fifth: one of the best ten";

    {
        WeeklySectorReq req;
        WeeklySectorStatus_Reset(&req);
        WeeklySectorStatus_Prepare(&req, 2603, 0, 399, 24);
        int frames = 2000;
        FrameUntil([&] { return WeeklySectorStatus_Poll(&req) != 0 || --frames <= 0; });
        ASSERT_EQ(req.m_iResult, 1);
        int32_t counts[WEEKLY_SECTORS] = {};
        WeeklySectorBorder borders[WEEKLY_BORDERS] = {};
        ASSERT_EQ(WeeklySectorStatus_GetCounts(&req, counts), 1);
        ASSERT_EQ(WeeklySectorStatus_GetBorders(&req, borders), 1);
        EXPECT_EQ(counts[0], 1);
        EXPECT_EQ(counts[299], 1 + 299 % 50);
        EXPECT_EQ(counts[300], 0);
        EXPECT_EQ(borders[0].kind, 1);
        EXPECT_EQ(borders[0].id, 10);
        EXPECT_EQ(borders[0].value, 4100);
        EXPECT_EQ(borders[1].value, 3000);
        EXPECT_EQ(borders[2].kind, 0);
    }
}

// The week that runs ("current") answers the card's first weekly request: its id, its term and the
// closed week's id reach the pro ranking's status; without the line no week runs (id 0).
int32_t g_status[4] = {};
TEST_F(Load, TheStoresRunningWeekReachesTheProRankingStatus)
{
    m_game.proRankingSetStatus = [](int32_t id, int32_t start, int32_t end, int32_t previous) {
        g_status[0] = id;
        g_status[1] = start;
        g_status[2] = end;
        g_status[3] = previous;
    };
    NetCmd_SetGameServices(&m_game);
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "a running week" : "none");
        std::fill(std::begin(g_status), std::end(g_status), -1);
        std::string errors;
        m_store.SetWeekly(
            FakeWeekly_Parse(running ? "current 2700 2603 20261228 20270103\n" : "border 2603 1 10 4100\n", &errors));
        ASSERT_EQ(errors, "");
        auto p = Card();
        p->m_ICCardData.m_PlayerStatus.RankV3 = 40;
        auto load = std::make_unique<CServerUpdate>();
        load->Start(p.get(), 0);
        Run(*load);
        ASSERT_EQ(load->GetResult(), 1);
        if (running) {
            const int32_t expected[4] = {2700, 20261228, 20270103, 2603};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(g_status[i], expected[i]) << "value " << i;
            }
        } else {
            EXPECT_EQ(g_status[0], 0) << "no week runs";
        }
    }
}

// A special challenge's distribution the store keeps ("challenge" lines, by the challenge's Vol) is
// its answer to the sector status the challenge's screens ask for (the request names Vol + 100).
TEST_F(Load, TheStoreAnswersAChallengesSectorStatus)
{
    std::string line = "challenge 101 1 100 900 2 10 400";
    for (int i = 0; i < 200; ++i) {
        line += " " + std::to_string(i <= 40 ? 10 + i : 0);
    }
    std::string errors;
    m_store.SetWeekly(FakeWeekly_Parse(line + "\nchallenge 102 1 100 900 2 10 400 1 2 3\n", &errors));
    EXPECT_EQ(errors, "line 2: challenge not read\n") << "three counts of 200";
    CUpdateSpecialSectorStatus t;
    t.Init(101, 0, 199, 12, 300, 0, nullptr);
    int frames = 2000;
    FrameUntil([&] {
        t.Update();
        return t.m_iStep == 100 || --frames <= 0;
    });
    ASSERT_EQ(t.m_iResult, 1);
    int32_t counts[200] = {};
    ASSERT_EQ(t.GetSectors(200, counts), 1);
    EXPECT_EQ(counts[0], 10);
    EXPECT_EQ(counts[40], 50);
    EXPECT_EQ(counts[41], 0);
    int32_t summary[6] = {};
    ASSERT_EQ(t.GetSummary(summary), 1);
    EXPECT_EQ(summary[0], 1);
    EXPECT_EQ(summary[1], 100);
    EXPECT_EQ(summary[2], 900);
    EXPECT_EQ(summary[3], 2);
    EXPECT_EQ(summary[4], 10);
    EXPECT_EQ(summary[5], 400);
}

// An event tower's floor population ("eventfloors" lines, by event id) answers the floor status the
// event's tower asks for: the count of every floor asked, nobody above them, the field their sum;
// an event the file does not name has none, and neither has a line that does not read whole. A
// tower without counts (a store given no weekly file at all, too) is answered with a failure at
// once, on the stopped clock: the event's versus result waits for this answer under a watch of the
// request's own time limit, which a request left unanswered would run out.
TEST_F(Load, TheStoreAnswersAnEventsFloorStatusWithItsPopulation)
{
    struct Case {
        int32_t event, first, last;
        bool answered;
    };
    const auto ask = [&](const Case& c) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << ", floors " << c.first << "-" << c.last);
        CUpdateTaikaiFloorStatus t;
        t.Init(c.event, c.first, c.last, 0);
        ASSERT_TRUE(FrameUntil([&] {
            t.Update();
            return t.m_iStep == 100;
        })) << "answered, without the clock moving";
        const int32_t n = c.last - c.first + 1;
        std::vector<int32_t> counts(size_t(n), -1);
        int32_t above = -1, total = -1;
        if (!c.answered) {
            EXPECT_EQ(t.m_iResult, -1);
            EXPECT_EQ(t.GetFloors(n, counts.data()), 0);
            return;
        }
        ASSERT_EQ(t.m_iResult, 1);
        ASSERT_EQ(t.GetFloors(n, counts.data()), 1);
        EXPECT_EQ(counts.front(), 3);
        EXPECT_EQ(counts.back(), 3);
        ASSERT_EQ(t.GetValueA(&above), 1);
        ASSERT_EQ(t.GetValueB(&total), 1);
        EXPECT_EQ(above, 0);
        EXPECT_EQ(total, 3 * n);
    };
    ask({100, 0, 24, false}); // no weekly file
    std::string errors;
    m_store.SetWeekly(FakeWeekly_Parse("eventfloors 100 3\neventfloors 101 -1\neventfloors 102\n", &errors));
    EXPECT_EQ(errors, "line 2: eventfloors not read\nline 3: eventfloors not read\n");
    for (const Case& c :
         {Case{100, 0, 24, true}, Case{100, 19, 118, true}, Case{101, 0, 24, false}, Case{7, 0, 24, false}}) {
        ask(c);
    }
}

// A card's final result of a special challenge ("challengeresult" lines) comes in with its
// special-challenge list: listed by number + 100, state 2 (to be shown), the score, position and
// participants of the ranking answer, the answers of the record; another card's does not, and a
// line that does not read whole is named.
TEST_F(Load, AChallengeResultOfTheStoreComesInWithTheCardsChallengeList)
{
    std::string errors;
    m_store.SetWeekly(FakeWeekly_Parse("challengeresult 0xAC0001 1 850 41 1200 90 60\n"
                                       "challengeresult 0xAC0002 2 100 0 10 5 5\n"
                                       "challengeresult 0xAC0001 3 100 10 10 5 5\n"  // position past the participants
                                       "challengeresult 0xAC0001 128 100 0 10 5 5\n" // number past 127
                                       "challengeresult 0xAC0001 4 100 0 10 5 6\n",  // more correct than answers
                                       &errors));
    EXPECT_EQ(errors, "line 3: challengeresult not read\nline 4: challengeresult not read\n"
                      "line 5: challengeresult not read\n");
    const auto p = Loaded();
    const CSpChallengeList& list = p->m_SpChallengeList;
    ASSERT_EQ(list.EntryNum, 1);
    const EventEntryState& e = list.States[0];
    EXPECT_EQ(e.Id, 1);
    EXPECT_EQ(e.State, 2);
    EXPECT_EQ(e.Value0, 850);
    EXPECT_EQ(e.Value1, 41);
    EXPECT_EQ(e.Value2, 1200);
    EXPECT_EQ(list.Entries[0].Id, 1u);
    EXPECT_EQ(list.Entries[0].TotalPoint, 850u);
    EXPECT_EQ(list.Entries[0].CorrectRate(), 6666) << "60 of 90";
}

// A card's final result of a delivered event ("eventresult" lines) comes in with its event list:
// listed by its list id, state 2 (to be shown), the floor, position and participants of the ranking
// answer, and its record with the floors as the card counts them (the wire counts from 1) and the
// human matches; another card's does not, and a line that does not read whole is named.
TEST_F(Load, AnEventResultOfTheStoreComesInWithTheCardsEventList)
{
    std::string errors;
    m_store.SetWeekly(FakeWeekly_Parse("eventresult 0xAC0001 100 345 380 41 1200 30 10\n"
                                       "eventresult 0xAC0002 101 10 10 0 10 1 1\n"
                                       "eventresult 0xAC0001 63 10 10 0 10 1 1\n"    // below the event ids
                                       "eventresult 0xAC0001 102 999 999 0 10 1 1\n" // past the top floor
                                       "eventresult 0xAC0001 103 20 10 0 10 1 1\n"   // highest below the floor
                                       "eventresult 0xAC0001 104 20 20 10 10 1 1\n", // position past the field
                                       &errors));
    EXPECT_EQ(errors, "line 3: eventresult not read\nline 4: eventresult not read\n"
                      "line 5: eventresult not read\nline 6: eventresult not read\n");
    const auto p = Loaded();
    const CTournamentList& list = p->m_EventList;
    ASSERT_EQ(list.EntryNum, 1);
    const EventEntryState& e = list.States[0];
    EXPECT_EQ(e.Id, 100);
    EXPECT_EQ(e.State, 2);
    EXPECT_EQ(e.Value0, 345);
    EXPECT_EQ(e.Value1, 41);
    EXPECT_EQ(e.Value2, 1200);
    const EventPlayerData& r = list.Entries[0];
    EXPECT_EQ(r.EventId, 100);
    EXPECT_EQ(r.Floor, 345);
    EXPECT_EQ(r.FloorMax, 380);
    EXPECT_EQ(r.HumanWin, 30);
    EXPECT_EQ(r.HumanLose, 10);
    EXPECT_EQ(r.GetHumanWinRate(), 7500) << "30 of 40";
}

// A card the cards file holds a reissue for: its property answers the third status 2 (a card to
// be reissued), the card password and the reissue code; a password longer than the property's 16
// bytes, or an image not of a card's 980 bytes, is not read, and another card's property stays an
// ordinary one.
TEST_F(Load, AKnownCardsReissueLineMakesItsPropertyAReissue)
{
    std::string errors;
    m_store.SetCards(FakeCards_Parse("reissue 0xAC0001 PASSWORD 48879\n"
                                     "reissue 0xAC0002 ABCDEFGHIJKLMNOPQ 1\n"
                                     "reissue 0xAC0002 PASSWORD\n"
                                     "reissue 0xAC0002 PASSWORD 1 ABCD\n",
                                     &errors));
    EXPECT_EQ(errors, "line 2: reissue not read\nline 3: reissue not read\nline 4: reissue not read\n");
    const auto property = [this](uint32_t card) {
        auto p = Card();
        auto prop = std::make_unique<CGetCardPropertyFirst>();
        prop->Init(card, p.get());
        FrameUntil([&] {
            prop->Update();
            return prop->m_iStep == 4;
        });
        EXPECT_EQ(prop->m_iResult, 1) << std::hex << card;
        return prop;
    };
    const auto known = property(0xAC0001);
    EXPECT_EQ(known->m_aProperty[2], 2);
    EXPECT_STREQ(known->m_Text16, "PASSWORD");
    EXPECT_EQ(known->m_iLastValue, 48879);
    const auto other = property(0xAC0002);
    EXPECT_EQ(other->m_aProperty[2], 0);
    EXPECT_STREQ(other->m_Text16, "");
    EXPECT_EQ(other->m_iLastValue, 0);
}
