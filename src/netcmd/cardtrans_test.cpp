// cardtrans_test.cpp -- the card, status, pair and customisation transactions; the password commit
// and the card-member conversion against the stand-in player-data store
#include "netcmd/cardtrans.h"

#include <gtest/gtest.h>
#include <memory>

#include "hostsim/master/fakeplayerstore.h"
#include "netcmd/netcmd_testing.h"
#include "netcmd/password.h"
#include "netcmd/servercommit.h"
#include "netcmd/userid.h"
#include "network/system/net_pack.h"
#include "system/netmgr.h"

namespace {

using namespace netcmdtest;
using Pk = CFakeStoreMaster;

// Runs the transactions against a simulated master, with replies either scripted per wire code or
// produced by a fake player store. A test prepares player records, calls Init, lets Run step
// frames until the transaction ends, then checks the result, the player records and, through Sent,
// the request that went out. Objects are often reused for a refusal and then a success, which also
// shows that Init clears the earlier run. Network mode is switched off in places to check offline
// starts and has to be switched back on before anything can be sent.
class Transactions : public LinkFixture {
protected:
    template <class T>
    void Run(T& t, const std::function<bool()>& done)
    {
        // done is tested before as well as after Update, so a finished transaction is not updated
        // again. CCardReissue depends on this: its success puts the step back to 2, and one more
        // Update would queue the request a second time.
        FrameUntil([&] {
            if (done()) {
                return true;
            }
            t.Update();
            return done();
        });
    }
    template <class... A>
    bool Sent(int code, const char* layout, A... targets)
    {
        if (!WaitRequestOf(code)) {
            return false;
        }
        // Takes the latest request of that code, as a test may send several.
        const std::string m = RequestsOf(code).back().message;
        char full[128];
        snprintf(full, sizeof(full), NET_LAYOUT_HEADER "%dE%s", code, layout);
        // The targets are untyped to the layout string, so their number and types must follow its
        // letters; a block takes a length and a buffer.
        return UnPack(m.data(), int(m.size()), full, targets...) == 1;
    }
    std::unique_ptr<CPlayerData> Known(uint32_t user)
    {
        auto p = std::make_unique<CPlayerData>();
        p->Clear();
        p->m_iUserId = int32_t(user);
        // The id is put into the record and into the card data alike, so the two agree.
        p->m_ICCardData.m_PlayerStatus.UserId = user;
        p->m_iCardKind = 1;
        return p;
    }
    CFakePlayerStore m_store{m_master};
};

TEST_F(Transactions, StatusFetchesKeepTheirRanges)
{
    auto floors = std::make_unique<CUpdateTaikaiFloorStatus>();
    // Floors 0 to 100 are 101, one over the limit, so Init ends the fetch before anything is sent.
    floors->Init(7, 0, 100, 0);
    EXPECT_EQ(floors->m_iStep, 100) << "101 floors";
    EXPECT_EQ(floors->m_iResult, -1);
    const int32_t entries[3] = {5, 6, 7};
    // The scripted reply holds code 1, the two values and a block of 12 bytes, which is three
    // 4-byte entries.
    m_master.OnCode(244, {{244, Pk::Pack("CLLZ", 1, 11, 22, 12u, entries)}});
    floors->Init(7, 0, 99, 100);
    Run(*floors, [&] { return floors->m_iResult != 0; });
    EXPECT_EQ(floors->m_iResult, 1);
    int32_t first = 0, last = 0, third = 0, id = 0;
    // Reads back what was really sent: floors 0, 99 and 100 must appear as 1, 100 and 101.
    ASSERT_TRUE(Sent(244, "HHHH", &id, &first, &last, &third));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 100);
    EXPECT_EQ(third, 101);
    int32_t got[4] = {};
    // Four entries need 16 bytes and the reply brought 12, so nothing may be copied.
    EXPECT_EQ(floors->GetFloors(4, got), 0) << "more than the reply holds";
    EXPECT_EQ(floors->GetFloors(3, got), 1);
    EXPECT_EQ(got[2], 7);

    auto sectors = std::make_unique<CUpdateSpecialSectorStatus>();
    // One byte more than the owner's block may have.
    const std::string big(1201, 'b');
    sectors->Init(5, 0, 199, 3, 80, int32_t(big.size()), big.data());
    EXPECT_EQ(sectors->m_iResult, -1) << "an owner's block over 1200 bytes is refused";
    // After the reply code the fields count up from 1, so each summary slot shows its own place:
    // the sixth must read 6.
    m_master.OnCode(170, {{170, Pk::Pack("CCHLCHLLLZ", 1, 1, 2, 3, 4, 5, 6, 7, 8, 0u, nullptr)}});
    sectors->Init(5, 0, 199, 3, 80, 4, "abcd");
    Run(*sectors, [&] { return sectors->m_iResult != 0; });
    int32_t challenge = 0, s0 = 0, s1 = 0, own = 0, points = 0, length = 0;
    uint8_t block[NET_PACK_BLOCK_MAX];
    ASSERT_TRUE(Sent(170, "HHHLLB", &challenge, &s0, &s1, &own, &points, &length, block));
    // Challenge 5 plus 100, while the sectors 0, 199 and 3 go out as 1, 200 and 4.
    EXPECT_EQ(challenge, 105);
    EXPECT_EQ(s0, 1);
    EXPECT_EQ(s1, 200);
    EXPECT_EQ(own, 4);
    EXPECT_EQ(length, 4);
    int32_t summary[6];
    ASSERT_EQ(sectors->GetSummary(summary), 1);
    EXPECT_EQ(summary[5], 6);

    CUpdateWeeklySectorStatus weekly;
    // The weekly limit is 400, and 0 to 400 makes 401. The next Init, with 0 to 399, is just
    // within it.
    weekly.Init(1203, 0, 400, 0);
    EXPECT_EQ(weekly.m_iResult, -1) << "401 sectors";
    weekly.Init(1203, 0, 399, 0);
    // Step 0 means accepted and ready to send; without an Update no request follows.
    EXPECT_EQ(weekly.m_iStep, 0);
}

TEST_F(Transactions, CustomDataCommit)
{
    struct Case {
        uint16_t title;
        int known;
        int32_t length, group;
    };
    // Static because the services are plain function pointers, and a lambda that captured a local
    // could not become one.
    static int s_known = 0;
    PlayerTitleServices titles = {[](int32_t) { return s_known; }, [](uint32_t*, uint32_t*) { return 0; }};
    PlayerData_SetTitleServices(&titles);
    // Only a title that is set and known adds the group word; no title and an unknown title both
    // keep the body at 44 bytes.
    for (const Case c : {Case{0, 1, 44, 0}, Case{253, 1, 48, 25}, Case{253, 0, 44, 0}}) {
        s_known = c.known;
        auto p = Known(300);
        p->m_ICCardData.Title_NowTitle = c.title;
        CCommitCustomData commit;
        commit.Init(p.get());
        Run(commit, [&] { return commit.GetResult() != 0; });
        EXPECT_EQ(commit.GetResult(), 1);
        EXPECT_EQ(commit.m_Body.Length, c.length) << c.title << " " << c.known;
        int32_t group = 0;
        // The group lies right behind the 44-byte body. Send clears the record first, so a short
        // body reads as group 0 here.
        memcpy(&group, commit.m_Body.Data + 44, sizeof(group));
        EXPECT_EQ(group, c.group);
        // The store must receive exactly the stated length, not the whole record.
        EXPECT_EQ(m_store.Get(300, CFakePlayerStore::CUSTOM).size(), size_t(c.length));
    }
    // The services live on this test's stack, so the pointer to them is withdrawn before they go.
    PlayerData_SetTitleServices(nullptr);
}

TEST_F(Transactions, PairLoads)
{
    auto own = Known(301);
    auto partner = Known(302);
    ServDoublesData pair{};
    pair.Clear();
    pair.PairPt = 77;
    // The first word says whether the pair is ranked and the second is the rank, so this gives
    // rank 6.
    const int32_t ranking[3] = {1, 6, 0};
    m_master.OnCode(45, {{45, Pk::Pack("CCL64SCZ", 1, 1, 4242, "PAIR NAME", 0, 68u, &pair)}});
    // The basic data succeeds and only the ranking is refused, which must fail the load as a
    // whole.
    m_master.OnCode(59, {{59, Pk::Pack("CB", 0, 12u, ranking)}});
    CUpdatePairBasicData basic;
    basic.Init(own.get(), partner.get());
    Run(basic, [&] { return basic.GetResult() != 0; });
    EXPECT_EQ(basic.GetResult(), -1) << "the ranking answer refused";
    EXPECT_EQ(own->m_iPairId, 0) << "nothing changed";

    m_master.OnCode(59, {{59, Pk::Pack("CB", 1, 12u, ranking)}});
    // The same object is started again; results of the refused run must not carry over.
    basic.Init(own.get(), partner.get());
    Run(basic, [&] { return basic.GetResult() != 0; });
    EXPECT_EQ(basic.GetResult(), 1);
    EXPECT_EQ(own->m_iPairId, 4242);
    EXPECT_EQ(partner->m_iPairId, 4242);
    EXPECT_EQ(own->m_iPairPosition, 1) << "leader flag 1";
    EXPECT_EQ(partner->m_iPairPosition, 0);
    EXPECT_EQ(own->m_aPairUserId[0], 302) << "the member of index 1 first";
    EXPECT_EQ(partner->m_aPairUserId[0], 301) << "each record by its own position flag";
    EXPECT_EQ(own->m_ServData.m_DoublesData.PairPt, 77u);
    EXPECT_EQ(own->m_iPairRank, 6);

    // The rank word is still 6, but with a flag of 0 it has to be ignored.
    const int32_t none[3] = {0, 6, 0};
    m_master.OnCode(59, {{59, Pk::Pack("CB", 1, 12u, none)}});
    basic.Init(own.get(), partner.get());
    Run(basic, [&] { return basic.GetResult() != 0; });
    EXPECT_EQ(own->m_iPairRank, -1) << "flag word 0";

    // A member whose lookup fails beside one without a card ends as a failure.
    auto cardless = std::make_unique<CPlayerData>();
    cardless->Clear();
    cardless->m_iCardKind = 0;
    auto unresolvable = std::make_unique<CPlayerData>();
    unresolvable->Clear();
    unresolvable->m_iCardKind = 2;
    basic.Init(unresolvable.get(), cardless.get());
    Run(basic, [&] { return basic.GetResult() != 0; });
    EXPECT_EQ(basic.GetResult(), -1);
}

// Both partners' cabinets load the pair from the store: the one that asked first leads it, so
// each cabinet puts the same member first and the same pair id in both its records. A commit
// from either cabinet comes back with the other's next load; another partner makes another pair.
TEST_F(Transactions, APairsTwoCabinetsShareOneRecordAtTheStore)
{
    auto ownA = Known(301), mateA = Known(302); // cabinet A: 301 plays with 302
    auto ownB = Known(302), mateB = Known(301); // cabinet B: the other way round
    CUpdatePairBasicData loadA, loadB;
    // Cabinet A's load ends before B's begins, which makes 301 the first to ask and so the leader.
    loadA.Init(ownA.get(), mateA.get());
    Run(loadA, [&] { return loadA.GetResult() != 0; });
    loadB.Init(ownB.get(), mateB.get());
    Run(loadB, [&] { return loadB.GetResult() != 0; });
    ASSERT_EQ(loadA.GetResult(), 1);
    ASSERT_EQ(loadB.GetResult(), 1);
    EXPECT_NE(ownA->m_iPairId, 0);
    for (const CPlayerData* p : {ownA.get(), mateA.get(), ownB.get(), mateB.get()}) {
        EXPECT_EQ(p->m_iPairId, ownA->m_iPairId);
        EXPECT_EQ(p->m_iPairRank, -1) << "in no ranking";
    }
    // The partners' copies are left out because their id order follows their own position and so
    // runs the other way.
    for (const CPlayerData* p : {ownA.get(), ownB.get()}) { // the records each cabinet commits
        EXPECT_EQ(p->m_aPairUserId[0], 301) << "the first to ask leads";
        EXPECT_EQ(p->m_aPairUserId[1], 302);
    }
    // The two cabinets mirror each other: 301 has position 0 in both, as own player in A and as
    // partner in B.
    EXPECT_EQ(ownA->m_iPairPosition, 0);
    EXPECT_EQ(mateA->m_iPairPosition, 1);
    EXPECT_EQ(ownB->m_iPairPosition, 1);
    EXPECT_EQ(mateB->m_iPairPosition, 0);
    EXPECT_EQ(ownB->m_ServData.m_DoublesData.Win, 0u) << "a new pair";

    // Changed only in cabinet A's memory; B can learn of it solely through the store.
    ServDoublesData& d = ownA->m_ServData.m_DoublesData;
    d.Relation = 3;
    d.NameChg = 1;
    d.Win = 2;
    d.PairPt = 40;
    snprintf(ownA->m_szPairName, sizeof ownA->m_szPairName, "%s", "B ＆ A");
    CCommitPairBasicData commit;
    commit.Init(ownA.get(), mateA.get());
    Run(commit, [&] { return commit.GetResult() != 0; });
    ASSERT_EQ(commit.GetResult(), 1);
    loadB.Init(ownB.get(), mateB.get());
    Run(loadB, [&] { return loadB.GetResult() != 0; });
    ASSERT_EQ(loadB.GetResult(), 1);
    EXPECT_EQ(ownB->m_ServData.m_DoublesData.Relation, 3u);
    EXPECT_EQ(ownB->m_ServData.m_DoublesData.NameChg, 1u);
    EXPECT_EQ(ownB->m_ServData.m_DoublesData.Win, 2u);
    // The load copies the same data into both members, so the partner's record shows the points as
    // well.
    EXPECT_EQ(mateB->m_ServData.m_DoublesData.PairPt, 40u);
    EXPECT_EQ(ownB->m_iPairPosition, 1) << "the leader stays";
    CFakePlayerStore::Pair kept;
    // Asked with the ids in the other order, which must find the same pair.
    ASSERT_TRUE(m_store.GetPair(302, 301, &kept));
    EXPECT_EQ(kept.leader, 301u);
    EXPECT_EQ(kept.committedBy, 301u);
    EXPECT_EQ(kept.name, "B ＆ A");
    EXPECT_EQ(kept.value, 3);
    // Three loads have run by now, yet only the explicit commit may be counted.
    ASSERT_EQ(m_store.PairCommits().size(), 1u);

    // Player 301 is already in a pair with 302. With 303 a separate pair begins, with its own id
    // and no wins, and 303 leads it by asking first.
    auto ownC = Known(303), mateC = Known(301);
    CUpdatePairBasicData loadC;
    loadC.Init(ownC.get(), mateC.get());
    Run(loadC, [&] { return loadC.GetResult() != 0; });
    ASSERT_EQ(loadC.GetResult(), 1);
    EXPECT_NE(ownC->m_iPairId, ownA->m_iPairId) << "another pair";
    EXPECT_EQ(ownC->m_iPairPosition, 0);
    EXPECT_EQ(ownC->m_ServData.m_DoublesData.Win, 0u);
}

// GET_CARD_PROPERTY_FIRST (wire 28) and LINK_CARD_TO_MOBILE (wire 12).
TEST_F(Transactions, CardPropertyAndMobileLink)
{
    auto p = Known(55);
    p->m_iMobileId = 0;
    p->m_iAccessCode = 0;
    auto prop = std::make_unique<CGetCardPropertyFirst>();
    // Mode 0 stands for offline; both transactions must then end inside Init.
    NetMgr_SetMode(0);
    prop->Init(0xABCD, p.get());
    EXPECT_EQ(prop->m_iStep, 4) << "offline: not started";
    EXPECT_EQ(prop->m_iResult, -1);
    CLinkCardToMobile link;
    link.Init(3, p.get());
    EXPECT_EQ(link.m_iResult, -1);
    NetMgr_SetMode(1);

    // Refused: the record keeps what it had.
    m_master.OnCode(28, {{28, Pk::Pack("CCCCL32S16SL", 0, 0, 0, 0, 0, "", "", 0)}});
    prop->Init(0xABCD, p.get());
    Run(*prop, [&] { return prop->m_iStep == 4; });
    EXPECT_EQ(prop->m_iResult, -1);
    EXPECT_EQ(p->m_iMobileId, 0);
    EXPECT_EQ(p->m_iAccessCode, 0u);

    // Started before the successful run, so its log line is among those searched below.
    wztest::LogCapture log;
    m_master.OnCode(28, {{28, Pk::Pack("CCCCL32S16SL", 1, 0x11, 0x22, 0x33, 777, "thirty-two", "sixteen", 99)}});
    prop->Init(0xABCD, p.get());
    Run(*prop, [&] { return prop->m_iStep == 4; });
    EXPECT_EQ(prop->m_iResult, 1);
    EXPECT_EQ(prop->m_aProperty[0], 0x11);
    EXPECT_EQ(prop->m_aProperty[2], 0x33);
    EXPECT_EQ(prop->m_iLastValue, 99);
    EXPECT_EQ(p->m_iMobileId, 777) << "the reply's mobile id";
    EXPECT_EQ(p->m_iAccessCode, 0xABCDu) << "and the request's access code";
    uint32_t access = 0;
    ASSERT_TRUE(Sent(28, "L", &access));
    EXPECT_EQ(access, 0xABCDu);
    // The log prints its numbers in lower-case hex, so a leaked 0xABCD would show up as this text.
    EXPECT_EQ(log.Text().find("abcd"), std::string::npos) << "no log line carries the access code";

    // The link sends the card's access code, the mobile id, the user id and the caller's value.
    link.Init(3, nullptr);
    EXPECT_EQ(link.m_iResult, -1) << "no record: not started";
    m_master.OnCode(12, {{12, Pk::Pack("C", 1)}});
    // Works only after the property fetch, which left the access code and mobile id 777 in the
    // player record.
    link.Init(3, p.get());
    Run(link, [&] { return link.m_iStep == 4; });
    EXPECT_EQ(link.m_iResult, 1);
    int32_t a = 0, mobile = 0, user = 0, value = 0;
    ASSERT_TRUE(Sent(12, "LLLL", &a, &mobile, &user, &value));
    EXPECT_EQ(uint32_t(a), 0xABCDu);
    EXPECT_EQ(mobile, 777);
    EXPECT_EQ(user, 55);
    EXPECT_EQ(value, 3);
    m_master.OnCode(12, {{12, Pk::Pack("C", 0)}});
    // Init clears the status and reply code of the success just before; otherwise the old 1s would
    // hide the refusal.
    link.Init(3, p.get());
    Run(link, [&] { return link.m_iStep == 4; });
    EXPECT_EQ(link.m_iResult, -1) << "a reply code other than 1";
}

// The reissue against the store: the new card takes the old card's account (its kept card image
// comes back with the begin), an unknown old card is refused, and the end answers its code.
TEST_F(Transactions, CardReissueMovesTheAccountToTheNewCard)
{
    // The old card belongs to account 700, whose stored image is filled with one letter that is
    // easy to recognise.
    m_store.AddCard(0x1111, 700);
    m_store.Put(700, CFakePlayerStore::BASIC, 0, std::string(IC_CARD_IMAGE_SIZE, 'K'));
    CBeginCardReissue begin;
    // The second value is the old card and the third the new one; 0x2222 was never added to the
    // store.
    begin.Init(1, 0x2222, 0x3333);
    Run(begin, [&] { return begin.m_iResult != 0; });
    EXPECT_EQ(begin.m_iResult, -1) << "an old card the store does not know";
    // Starts over from step 100, where the refused attempt ended.
    begin.Init(1, 0x1111, 0x3333);
    Run(begin, [&] { return begin.m_iResult != 0; });
    EXPECT_EQ(begin.m_iResult, 1);
    uint8_t image[IC_CARD_IMAGE_SIZE] = {};
    ASSERT_EQ(begin.GetCardImage(image), 1);
    EXPECT_EQ(image[0], 'K');
    int32_t flag = 0, from = 0, to = 0;
    ASSERT_TRUE(Sent(42, "CLL", &flag, &from, &to));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(from, 0x1111);
    EXPECT_EQ(to, 0x3333);
    // A fresh record that knows only the new card's access code, so the id 700 can come only from
    // the store.
    auto p = std::make_unique<CPlayerData>();
    p->Clear();
    p->m_iCardKind = 1;
    p->m_iAccessCode = 0x3333;
    GetUerIdAc lookup;
    lookup.Init(p.get());
    FrameUntil([&] { return lookup.Update() != 0; });
    EXPECT_EQ(p->m_iUserId, 700) << "the new card's account is the old card's";
    CEndCardReissue end;
    // The end request has a wire code of its own, and any reply code but 1 must give -1.
    m_store.SetReplyCode(43, 0);
    end.Init(1, 0x1111, 0x3333);
    Run(end, [&] { return end.m_iResult != 0; });
    EXPECT_EQ(end.m_iResult, -1);
}

// A store that issues accounts gives an unknown card one, once: asked again, the same.
TEST_F(Transactions, AnIssuingStoreGivesANewCardItsAccount)
{
    const auto lookUp = [&](uint32_t access) {
        // Each lookup gets a new player record, so an id that repeats has been remembered by the
        // store and not by the client.
        auto p = std::make_unique<CPlayerData>();
        p->Clear();
        p->m_iCardKind = 1;
        p->m_iAccessCode = access;
        GetUerIdAc lookup;
        lookup.Init(p.get());
        FrameUntil([&] { return lookup.Update() != 0; });
        return lookup.GetResult() == 1 ? p->m_iUserId : -1;
    };
    EXPECT_EQ(lookUp(0x4444), -1) << "not issuing: no account";
    m_store.SetIssueCards(true);
    const int32_t issued = lookUp(0x4444);
    EXPECT_GT(issued, 0);
    EXPECT_EQ(lookUp(0x4444), issued);
    // A different card must not share the account issued to the first.
    EXPECT_NE(lookUp(0x5555), issued);
}

TEST_F(Transactions, PasswordCommit)
{
    // Offline: not started.
    auto p = std::make_unique<CPlayerData>();
    p->Clear();
    auto commit = std::make_unique<CPasswordCommit>();
    NetMgr_SetMode(0);
    commit->Init(p.get());
    EXPECT_EQ(commit->m_iResult, -1);
    NetMgr_SetMode(1);

    // No password issued.
    m_store.SetReplyCode(61, 0);
    commit->Init(p.get());
    Run(*commit, [&] { return commit->m_iResult != 0; });
    EXPECT_EQ(commit->m_iResult, -2);
    EXPECT_TRUE(RequestsOf(104).empty()) << "nothing committed";

    // Issued and saved under it.
    m_store.SetReplyCode(61, 1);
    // Marks one quiz kind as changed; below it is looked up in the store as quiz kind 2.
    p->m_ServData.m_State[SERV_QUIZ0 + 2] = SERVSTATE_CHANGED;
    commit->Init(p.get());
    Run(*commit, [&] { return commit->m_iResult != 0; });
    EXPECT_EQ(commit->m_iResult, 1);
    const uint32_t user = m_store.IssuedUserId();
    // The player record takes over the id that the store issued along with the password.
    EXPECT_EQ(p->m_iUserId, int32_t(user));
    EXPECT_EQ(strlen(commit->GetPassword()), 16u);
    EXPECT_EQ(m_store.Get(user, CFakePlayerStore::BASIC).size(), size_t(IC_CARD_IMAGE_SIZE));
    EXPECT_EQ(m_store.Get(user, CFakePlayerStore::QUIZ, 2).size(), 124u);

    // The doubles load fails: -3 once the six commits are done.
    m_store.SetReplyCode(49, 0);
    auto q = std::make_unique<CPlayerData>();
    q->Clear();
    // A new record for the failure case, so that nothing saved for the earlier player plays a
    // part.
    commit->Init(q.get());
    Run(*commit, [&] { return commit->m_iResult != 0; });
    EXPECT_EQ(commit->m_iResult, -3);
}

TEST_F(Transactions, CardMemberConversion)
{
    m_store.AddPassword("SECRET12", 400);
    auto card = [] {
        auto p = std::make_unique<CPlayerData>();
        p->Clear();
        p->m_iCardKind = 1;
        p->m_iAccessCode = 0xAB;
        return p;
    };
    auto convert = std::make_unique<CCardMemberConvert>();

    auto noCard = card();
    // Card kind 0 stops the conversion with -1, before a binding is requested.
    noCard->m_iCardKind = 0;
    convert->Init(noCard.get(), "SECRET12");
    Run(*convert, [&] { return convert->m_iResult != 0; });
    EXPECT_EQ(convert->m_iResult, -1);
    EXPECT_TRUE(RequestsOf(13).empty()) << "no binding asked";

    auto unknown = card();
    // The store does not know this password, which gives -2, distinct from the refused binding's
    // -3 below.
    convert->Init(unknown.get(), "WRONG");
    Run(*convert, [&] { return convert->m_iResult != 0; });
    EXPECT_EQ(convert->m_iResult, -2);

    m_store.SetReplyCode(13, 0);
    auto refused = card();
    convert->Init(refused.get(), "SECRET12");
    Run(*convert, [&] { return convert->m_iResult != 0; });
    EXPECT_EQ(convert->m_iResult, -3);
    int32_t uid = 0, access = 0;
    char pw[20] = {};
    // The password field of the request is 16 characters wide; the buffer is larger and zeroed, so
    // the text always ends.
    ASSERT_TRUE(Sent(13, "L16SL", &uid, pw, &access));
    EXPECT_STREQ(pw, "SECRET") << "the binding sends six characters";

    // Bound, but the server keeps no card image: the load has nothing to convert.
    m_store.SetReplyCode(13, 1);
    auto empty = card();
    convert->Init(empty.get(), "SECRET12");
    Run(*convert, [&] { return convert->m_iResult != 0; });
    EXPECT_EQ(convert->m_iResult, -4);
    auto target = card();
    // A byte copy to compare with later: an Apply after a failed conversion must not change any
    // part of the card image.
    const CICCardData before = target->m_ICCardData;
    convert->Apply(target.get());
    EXPECT_EQ(memcmp(&target->m_ICCardData, &before, IC_CARD_IMAGE_SIZE), 0) << "Apply does nothing";

    // With the account's card image on the server.
    CICCardData image;
    // A recognisable rank to follow from the stored image through the conversion into the target.
    image.m_PlayerStatus.RankV3 = 23;
    m_store.Put(400, CFakePlayerStore::BASIC, 0,
                std::string(reinterpret_cast<const char*>(&image), IC_CARD_IMAGE_SIZE));
    auto good = card();
    convert->Init(good.get(), "SECRET12");
    Run(*convert, [&] { return convert->m_iResult != 0; });
    ASSERT_EQ(convert->m_iResult, 1);
    EXPECT_EQ(convert->m_Card.m_PlayerStatus.CardType, 2);
    // The same target that stayed unchanged after the failed conversion now receives the converted
    // card.
    convert->Apply(target.get());
    EXPECT_EQ(target->m_ICCardData.m_PlayerStatus.RankV3, 23);
    EXPECT_EQ(target->m_ICCardData.m_PlayerStatus.CardType, 2);
}

} // namespace
