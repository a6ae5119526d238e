// servercommit_test.cpp -- the server commit against the stand-in player-data store, and the
// commit-and-card-save sequence
#include "netcmd/servercommit.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

#include "devices/iccardmgr.h"
#include "hostsim/master/fakeplayerstore.h"
#include "netcmd/netcmd_testing.h"
#include "player/playerservices.h"
#include "system/netmgr.h"

namespace {

using namespace netcmdtest;

// One id serves for the player, the card image and the store lookups, so a record committed under
// any other id makes the lookups by kUser come back without it.
constexpr uint32_t kUser = 500;

// Each test starts from a player with a card, a known user id and all server records HELD. A test
// then marks single records CHANGED, so what is sent beyond the unconditional requests comes from
// its own marks.
class Commit : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        m_player = std::make_unique<CPlayerData>();
        m_player->Clear();
        m_player->m_iUserId = int32_t(kUser);
        m_player->m_ICCardData.m_PlayerStatus.UserId = kUser;
        m_player->m_iCardKind = 1;
        // HELD means stored and unchanged. A commit sends such a record only if its transaction
        // ignores the state, which HeldRecordsSendOnlyWhatIsAlwaysSent pins down.
        for (int32_t& s : m_player->m_ServData.m_State) {
            s = SERVSTATE_HELD;
        }
    }
    void TearDown() override
    {
        // The service tables and card answers are global pointers to locals of a test body, which
        // are gone by now. Without the reset the next test would call through dangling pointers.
        PlayerServices_Set(nullptr);
        QuizStat_SetGameServices(nullptr);
        IcCardMgr_SetSaveAnswers(nullptr, 0);
        LinkFixture::TearDown();
    }
    // Frames until the commit has finished; the frames it took.
    int Run(CServerCommit& c)
    {
        int frames = 0;
        // The predicate updates first and tests afterwards, so the count includes the frame that
        // finished the commit and is at least 1.
        FrameUntil([&] {
            c.Update();
            ++frames;
            return c.GetState() != 0;
        });
        return frames;
    }
    std::vector<int> CodesSent()
    {
        std::vector<int> codes;
        for (const auto& r : m_master.Requests()) {
            // Requests with codes 16, 17 and 99 are left out, so a test can compare the list with
            // exactly the commit requests it expects.
            if (r.code != 16 && r.code != 17 && r.code != 99) {
                codes.push_back(r.code);
            }
        }
        return codes;
    }
    // The store is built on m_master, a member of the base fixture, which is constructed before
    // the members of this class.
    CFakePlayerStore m_store{m_master};
    std::unique_ptr<CPlayerData> m_player;
};

TEST_F(Commit, WithoutARecordOrANetwork)
{
    auto c = std::make_unique<CServerCommit>();
    EXPECT_EQ(c->GetState(), 100);
    EXPECT_EQ(c->GetResult(), 1);
    // A null record leaves the object in its resting state, 100 with result 1, and Update does not
    // move it. A commit that really ran ends in state 1 instead, as the second half shows.
    c->Start(nullptr, 0, 0, nullptr);
    c->Update();
    EXPECT_EQ(c->GetState(), 100) << "nothing to do";

    NetMgr_SetMode(0);
    // The capture has to exist before the commit runs, because the result lines are written during
    // Update and could not be collected afterwards.
    wztest::StderrCapture err;
    c->Start(m_player.get(), 0, 0, nullptr);
    c->Update();
    EXPECT_EQ(c->GetState(), 1);
    EXPECT_EQ(c->GetResult(), -1);
    EXPECT_TRUE(err.Contains("Server Commit Result : -1"));
    EXPECT_TRUE(err.Contains("Card Data            : -1"));
    EXPECT_TRUE(err.Contains("Mobile Bonus         : -1")) << "its network test comes before its condition";
    EXPECT_TRUE(err.Contains("Event Data           : 1")) << "no event: left out";
    EXPECT_TRUE(err.Contains("DoublesPl Data       : -1"));
}

TEST_F(Commit, HeldRecordsSendOnlyWhatIsAlwaysSent)
{
    auto c = std::make_unique<CServerCommit>();
    c->Start(m_player.get(), 0, 0, nullptr);
    // The overall result comes one frame after the last sub-transaction has finished.
    int lastSub = -1;
    int frames = 0;
    int finished = -1;
    // The loop steps the commit by hand instead of using Run, because it has to look at the
    // sub-transactions after each single frame.
    FrameUntil([&] {
        if (c->GetState() != 0) {
            return true;
        }
        c->Update();
        ++frames;
        const CTransactionState* subs[] = {&c->m_BasicData, &c->m_AppData,        &c->m_GenreData,       &c->m_QuizData,
                                           &c->m_PlayData,  &c->m_EventData,      &c->m_EventClose,      &c->m_SpChData,
                                           &c->m_SpChClose, &c->m_ProRankingData, &c->m_ProRankingClose, &c->m_ItemDiff,
                                           &c->m_TitleDiff, &c->m_RankingEntry,   &c->m_PlayBonus,       &c->m_TeamQuiz,
                                           &c->m_AnswerBox, &c->m_Operation,      &c->m_PairBasic,       &c->m_PairQuiz,
                                           &c->m_PairMode};
        // A sub-transaction counts as done with any result but 0, so a failed one would end the
        // wait as well.
        const bool allDone =
            std::all_of(std::begin(subs), std::end(subs), [](const CTransactionState* s) { return s->m_iResult != 0; });
        // Only the first frame with everything done is recorded. If that is frame 9, the commit
        // must still read 0 there and finish in frame 10.
        if (lastSub < 0 && allDone) {
            lastSub = frames;
            EXPECT_EQ(c->GetState(), 0);
        }
        if (c->GetState() != 0 && finished < 0) {
            finished = frames;
        }
        return c->GetState() != 0;
    });
    EXPECT_EQ(c->GetResult(), 1);
    EXPECT_EQ(finished, lastSub + 1);
    std::vector<int> codes = CodesSent();
    // Sorting takes the send order out of the comparison; only the set of requests and their
    // number is checked.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{33, 48, 104, 219})) << "ranking, doubles, basic, operation";
    EXPECT_EQ(m_store.Get(kUser, CFakePlayerStore::BASIC).size(), size_t(IC_CARD_IMAGE_SIZE));
}

TEST_F(Commit, ChangedRecordsAndARefusedGenre)
{
    int32_t* s = m_player->m_ServData.m_State;
    s[SERV_GENRE0 + 3] = SERVSTATE_CHANGED;
    s[SERV_QUIZ0 + 20] = SERVSTATE_CHANGED;
    s[SERV_APPDATA] = SERVSTATE_CHANGED;
    m_player->m_ServData.m_Genre[3].GPTotal = 1234;
    // Reply code 0 makes the store refuse request 102, the genre record, while the quiz and
    // application records are still accepted.
    m_store.SetReplyCode(102, 0);
    auto c = std::make_unique<CServerCommit>();
    c->Start(m_player.get(), 0, 0, nullptr);
    Run(*c);
    // One refused record fails the whole commit, yet the others are sent and settle as HELD. Only
    // the refused one stays CHANGED, so a later commit repeats just that.
    EXPECT_EQ(c->GetResult(), -1);
    EXPECT_EQ(c->m_GenreData.GetResult(), -1);
    EXPECT_EQ(s[SERV_GENRE0 + 3], SERVSTATE_CHANGED) << "sent again next time";
    EXPECT_EQ(c->m_QuizData.GetResult(), 1);
    EXPECT_EQ(s[SERV_QUIZ0 + 20], SERVSTATE_HELD);
    EXPECT_EQ(s[SERV_APPDATA], SERVSTATE_HELD);
    EXPECT_EQ(m_store.Get(kUser, CFakePlayerStore::QUIZ, 20).size(), 124u);
    EXPECT_EQ(m_store.Get(kUser, CFakePlayerStore::APP).size(), 252u);
}

// The stand-in store keeps each record committed as it came (code, user id, index, connection,
// bytes: the basic record is the card image), and its record-file line gives it back whole.
TEST_F(Commit, TheStoreKeepsEveryCommitAndItsLineReadsItBack)
{
    m_player->m_ServData.m_State[SERV_QUIZ0 + 20] = SERVSTATE_CHANGED;
    // A value other than the cleared one lands in the card image, so the byte comparison below
    // covers more than an untouched record.
    m_player->m_ICCardData.m_PlayData.PlayNum = 11;
    auto c = std::make_unique<CServerCommit>();
    c->Start(m_player.get(), 0, 0, nullptr);
    Run(*c);
    ASSERT_EQ(c->GetResult(), 1);
    // The list is taken once, so that the iterators of both searches and the end they are compared
    // with belong to the same container.
    const std::vector<CFakePlayerStore::Commit> commits = m_store.Commits();
    const auto basic = std::find_if(commits.begin(), commits.end(), [](const auto& k) { return k.code == 104; });
    ASSERT_NE(basic, commits.end());
    EXPECT_EQ(basic->userId, kUser);
    EXPECT_EQ(basic->peer, 0);
    ASSERT_EQ(basic->bytes.size(), size_t(IC_CARD_IMAGE_SIZE));
    EXPECT_EQ(memcmp(basic->bytes.data(), &m_player->m_ICCardData, IC_CARD_IMAGE_SIZE), 0) << "the card image";
    const auto quiz = std::find_if(commits.begin(), commits.end(), [](const auto& k) { return k.code == 157; });
    ASSERT_NE(quiz, commits.end());
    EXPECT_EQ(quiz->index, 20) << "the quiz kind";
    for (const CFakePlayerStore::Commit& k : commits) {
        CFakePlayerStore::Commit back{};
        // Writing a commit as a line and parsing it must give back all five fields, for each
        // record this commit produced.
        ASSERT_TRUE(CFakePlayerStore::ParseCommitLine(CFakePlayerStore::CommitLine(k), &back));
        EXPECT_EQ(std::tie(back.code, back.userId, back.index, back.peer, back.bytes),
                  std::tie(k.code, k.userId, k.index, k.peer, k.bytes));
    }
    CFakePlayerStore::Commit line{};
    // The length 3 is given explicitly because the first byte is zero; built from the bare
    // literal, the string would be empty.
    EXPECT_EQ(CFakePlayerStore::CommitLine({104, 7, 0, 2, std::string("\x00\xff\x10", 3)}),
              "commit 104 user 7 index 0 connection 2 00ff10");
    EXPECT_FALSE(CFakePlayerStore::ParseCommitLine("commit 157 user 70001 index 3 connection 1 0aB0", &line))
        << "upper-case hex is not the file's";
    ASSERT_TRUE(CFakePlayerStore::ParseCommitLine("commit 157 user 70001 index 3 connection 1 0ab0", &line));
    EXPECT_EQ(line.bytes, std::string("\x0a\xb0", 2));
    EXPECT_EQ(line.userId, 70001u);
    // The bad lines have, in order, an odd number of hex digits, characters that are no hex
    // digits, no connection field, a wrong first word, and nothing at all.
    for (const char* bad : {"commit 104 user 7 index 0 connection 2 0f1", "commit 104 user 7 index 0 connection 2 zz",
                            "commit 104 user 7 index 0 00", "basic 104 user 7 index 0 connection 2 00", ""}) {
        EXPECT_FALSE(CFakePlayerStore::ParseCommitLine(bad, &line)) << bad;
    }
}

TEST_F(Commit, CloseFlagsWalkEveryEntry)
{
    CTournamentList& list = m_player->m_EventList;
    // EntryNum is larger than the ten states filled below, so the walk has to cope with a count
    // beyond them.
    list.EntryNum = 12;
    for (int i = 0; i < 10; ++i) {
        list.States[i].Id = 100 + i;
        // Entries 0, 3, 6 and 9 get state 3, which asks for a close request; the other six get
        // state 2 and must stay as they are.
        list.States[i].State = i % 3 == 0 ? 3 : 2;
    }
    auto c = std::make_unique<CServerCommit>();
    c->Start(m_player.get(), 0, 0, nullptr);
    const int frames = Run(*c);
    EXPECT_GE(frames, 12) << "one entry a frame";
    EXPECT_EQ(c->m_EventClose.GetResult(), 1);
    EXPECT_EQ(RequestsOf(199).size(), 4u) << "entries 0, 3, 6, 9";
    for (int i = 0; i < 10; ++i) {
        // A close that was answered moves its entry from 3 to 4, so the next commit would not send
        // it again.
        EXPECT_EQ(list.States[i].State, i % 3 == 0 ? 4 : 2) << i;
    }
}

TEST_F(Commit, ClosingCutAndSpecialPlayers)
{
    m_player->ObtainItem(3001);
    // 1299 leaves 99 when divided by 100, which is the case the pro ranking transaction has to
    // skip.
    m_player->m_ServData.m_PlayData.ProRnkCurrentID = 1299;
    m_player->m_ICCardData.m_PlayerStatus.SpPlayerId = 1;
    auto c = std::make_unique<CServerCommit>();
    // The third argument is the closing cut. The checks that follow come before any Update, so
    // Start alone must already have dropped the differences and settled these transactions with 1.
    c->Start(m_player.get(), 0, 1, nullptr);
    EXPECT_EQ(m_player->m_TitleLists.GameItemNum, 0) << "the differences are dropped";
    EXPECT_EQ(c->m_ItemDiff.GetResult(), 1);
    EXPECT_EQ(c->m_ProRankingData.GetResult(), 1) << "a ranking id ending in 99 is no ranking";
    EXPECT_EQ(c->m_RankingEntry.GetResult(), 1) << "a special player enters no ranking";
    Run(*c);
    EXPECT_EQ(c->GetResult(), 1);
    EXPECT_TRUE(RequestsOf(166).empty());
    EXPECT_TRUE(RequestsOf(33).empty());
}

class Save : public Commit {};

TEST_F(Save, CommitThenCardSave)
{
    // The service tables hold plain function pointers, so their lambdas cannot capture. Static
    // variables can be reached without a capture, and the cases switch player and game type
    // through them.
    static CPlayerData* own = nullptr;
    static int32_t gameType = 0;
    PlayerServices svc{};
    svc.myPlayerData = [] { return own; };
    PlayerServices_Set(&svc);
    QuizStatGameServices game = {[] { return gameType; }, [] { return 0; }, [] { return 0; }, [](int32_t) { return 0; },
                                 [] { return 0; }};
    QuizStat_SetGameServices(&game);

    auto run = [&](CCommitAndSave& s) {
        // One object runs all the cases, so it has to be reset each time; otherwise the final
        // status of the last case would end the loop at once.
        s.Reset();
        FrameUntil([&] {
            s.Update();
            return s.m_iSaveStatus == 3 || s.m_iSaveStatus == 4;
        });
    };
    auto save = std::make_unique<CCommitAndSave>();
    // Without a player there is nothing to commit or save, and the sequence still has to end, with
    // result 1 and status 4.
    own = nullptr;
    run(*save);
    EXPECT_EQ(save->m_iSaveResult, 1);
    EXPECT_EQ(save->m_iSaveStatus, 4);

    // A case gives the game type, the reply code for the basic record and the card manager's
    // answers, then the expected save result, final status and count of network errors on the
    // card.
    struct Case {
        int32_t type, basicCode;
        std::vector<int32_t> cardAnswers;
        int32_t result, status, netErrors;
    };
    const Case cases[] = {
        {0, 1, {2, 2, 0}, 0, 3, 0},
        {3, 0, {2, 0}, 2, 4, 0}, // SHOP2P: no network error is counted
        {0, 0, {2, 1}, 4, 4, 1}, // both failed
        {0, 1, {3}, 3, 4, 0},    // the card save failed
    };
    for (const Case& k : cases) {
        // Each case works on its own copy, so error counts and record states changed by one case
        // do not reach the next.
        auto p = std::make_unique<CPlayerData>(*m_player);
        own = p.get();
        gameType = k.type;
        m_store.SetReplyCode(104, k.basicCode);
        IcCardMgr_SetSaveAnswers(k.cardAnswers.data(), int32_t(k.cardAnswers.size()));
        run(*save);
        EXPECT_EQ(save->m_iSaveResult, k.result) << k.type << " " << k.basicCode;
        EXPECT_EQ(save->m_iSaveStatus, k.status);
        EXPECT_EQ(p->m_ICCardData.m_NetError.Num, k.netErrors);
    }
}

// The pair rule: both ids known sends; nothing to send beside a member without a card; a side that
// fails fails the pair, also when the other member has no card.
TEST(PairRule, BothKnownSendsAndAFailedSideFails)
{
    auto known = std::make_unique<CPlayerData>();
    known->Clear();
    known->m_iCardKind = 1;
    known->m_iUserId = 41;
    known->m_ICCardData.m_PlayerStatus.UserId = 41;
    auto noCard = std::make_unique<CPlayerData>();
    noCard->Clear();
    noCard->m_iCardKind = 0;
    // A null pointer stands for the side that failed. The rows put it first and second, so the
    // rule is checked in both orders.
    struct Row {
        CPlayerData *a, *b;
        UserIdResolve result;
    } rows[] = {
        {known.get(), known.get(), USERID_KNOWN},     {known.get(), noCard.get(), USERID_NO_CARD},
        {noCard.get(), noCard.get(), USERID_NO_CARD}, {nullptr, noCard.get(), USERID_FAILED},
        {noCard.get(), nullptr, USERID_FAILED},       {nullptr, known.get(), USERID_FAILED},
    };
    for (const Row& r : rows) {
        // Fresh lookups for each row keep the outcome of one pair from leaking into the next.
        GetUerIdAc a, b;
        EXPECT_EQ(NetCmd_ResolvePair(a, r.a, b, r.b), r.result) << (r.a == known.get() ? "known"
                                                                    : r.a              ? "no card"
                                                                                       : "failed")
                                                                << " / "
                                                                << (r.b == known.get() ? "known"
                                                                    : r.b              ? "no card"
                                                                                       : "failed");
    }
}

} // namespace
