// fakeplayerstore.h -- the player-data server behind the stand-in store master: records by user
// id, so that a commit then a load brings back the same bytes
//
// Cards resolve to user ids by access code, passwords by text (an empty password issues a new
// account); a card reissue gives the new card the old card's account. Basic (card image), application, genre,
// quiz-kind, defeat, custom and pair-mode records are kept as committed; item and title lists come back in parts;
// summaries in the parts a test gives. A doubles pair's basic record is kept by its two user ids: the first
// member to ask for it leads the pair (its load answers every other asker "not the leader"), and each commit
// of it is kept in order. Every reply code can be chosen per command code (1 unless set), and a command
// can be left unanswered. The handler runs on the master's thread: set the store up before the cabinet asks.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "hostsim/master/fakecards.h"
#include "hostsim/master/fakemaster.h"
#include "hostsim/master/fakeweekly.h"

class CFakePlayerStore {
public:
    enum Record : int32_t { BASIC, APP, GENRE, QUIZ, DEFEAT, CUSTOM, PAIRMODE, PAIRQUIZ, OPERATION };

    explicit CFakePlayerStore(CFakeStoreMaster& master);
    // The store as part of a handler of several (storeroad.h): true when it answered.
    bool Serve(const CFakeStoreMaster::Request& r, std::vector<CFakeStoreMaster::Reply>& replies)
    {
        return Answer(r, replies);
    }

    void AddCard(uint32_t accessCode, uint32_t userId);
    void AddPassword(const std::string& password, uint32_t userId);
    // A card the store does not know gets an account of its own when its user id is asked for, as
    // the player-data server gives a new card one (off: such a card has no user id).
    void SetIssueCards(bool on);
    void SetReplyCode(int code, int replyCode);
    void Silence(int code);
    // A record as kept (index: genre slot, quiz kind); "" when none.
    std::string Get(uint32_t userId, Record record, int index = 0);
    void Put(uint32_t userId, Record record, int index, const std::string& bytes);
    // The ids of an item or title list, sent in parts of at most perPart ids.
    void SetList(uint32_t userId, bool titles, const std::vector<uint16_t>& ids, int perPart);
    // The parts of a summary (code 167, 168 or 52): each part's array number and bytes.
    void SetSummary(int code, const std::vector<std::pair<int, std::string>>& parts);
    // The three words a ranking answer carries for a category and value, and its reply code.
    void SetRanking(int category, int value, int32_t a, int32_t position, int32_t c, int replyCode = 1);
    // The closed weeks of the weekly pro ranking (fakeweekly.h): a card's results come with its
    // weekly summary (52), data (51) and ranking (155, category 18) answers, a week's distribution
    // with the sector status (64). Weeks and cards it does not name are answered as before.
    void SetWeekly(const FakeWeeklyData& weekly);
    // The cards known beforehand (fakecards.h): their ranking answers and, until they commit
    // their own, their quiz kinds' records. Cards it does not name are answered as before.
    void SetCards(const FakeCardData& cards);
    // A doubles pair's basic record (UPDATE_PAIR_BASIC_DATA 45, COMMIT_PAIR_BASIC_DATA 56): its leader,
    // its other member, its id, pair name, value (the relationship) and record bytes, as last
    // committed; a commit also names who sent it.
    struct Pair {
        uint32_t leader = 0, member = 0;
        int32_t id = 0;
        std::string name;
        int32_t value = 0;
        std::string data;
        uint32_t committedBy = 0;
    };
    // The pair of two user ids (in either order); false when the store has none.
    bool GetPair(uint32_t a, uint32_t b, Pair* out);
    // Every commit of a pair record, in order (the record as that commit left it).
    std::vector<Pair> PairCommits();
    // Requests by command code the store has answered.
    int Count(int code);
    // A record committed, as it came: its command code, user id, index (genre slot, quiz kind,
    // pair record; 0 for the others), the cabinet's connection (CFakeStoreMaster::Request::peer)
    // and the record's bytes.
    struct Commit {
        int code;
        uint32_t userId;
        int index;
        int peer;
        std::string bytes;
    };
    // Every commit the store took, in order.
    std::vector<Commit> Commits();
    // A commit as one line of a record file: "commit CODE user ID index I connection P HEX", the
    // bytes in two lower-case hex digits each; and back (false when the line is not one).
    static std::string CommitLine(const Commit& c);
    static bool ParseCommitLine(const std::string& line, Commit* out);
    uint32_t IssuedUserId() const { return m_issued; }

private:
    struct Exchange;
    bool Answer(const CFakeStoreMaster::Request& r, std::vector<CFakeStoreMaster::Reply>& replies);
    // Each kind of command; false when the code is not one of its.
    bool AnswerAccount(Exchange& x);
    bool AnswerCommit(Exchange& x);
    bool AnswerLoad(Exchange& x);
    bool AnswerInParts(Exchange& x);
    bool AnswerEmpty(Exchange& x);
    bool AnswerWeekly(Exchange& x);
    bool AnswerPair(Exchange& x);
    Pair& PairOf(uint32_t a, uint32_t b);
    uint32_t AccessCodeOf(uint32_t userId) const;
    int Code(int code) const;

    std::map<uint32_t, uint32_t> m_cards;
    std::map<std::string, uint32_t> m_passwords;
    std::map<int, int> m_codes;
    std::set<int> m_silent;
    std::map<std::tuple<uint32_t, int, int>, std::string> m_records;
    std::map<std::pair<uint32_t, bool>, std::pair<std::vector<uint16_t>, int>> m_lists;
    std::map<int, std::vector<std::pair<int, std::string>>> m_summaries;
    std::map<std::pair<int, int>, std::vector<int32_t>> m_rankings;
    std::map<int, int> m_counts;
    std::map<std::pair<uint32_t, uint32_t>, Pair> m_pairs; // by the two user ids, the lower first
    std::vector<Pair> m_pairCommits;
    std::vector<Commit> m_commits;
    FakeWeeklyData m_weekly;
    FakeCardData m_knownCards;
    uint32_t m_issued = 0;
    bool m_bIssueCards = false;
    CFakeStoreMaster& m_master;
};
