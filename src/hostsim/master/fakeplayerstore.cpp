// fakeplayerstore.cpp -- the stand-in player-data server: each command unpacked with its request
// layout and answered with its reply layout, records kept by user id
#include "hostsim/master/fakeplayerstore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "network/system/net_pack.h"

namespace {

std::mutex g_lock; // the store is reached from the master's thread and the test's

using Reply = CFakeStoreMaster::Reply;
using Block = uint8_t[NET_PACK_BLOCK_MAX];
static_assert(FAKE_CARD_TEAM_QUIZ_TEXT == size_t(NET_PACK_BLOCK_MAX), "the team's text fills at most one block");

std::string Bytes(const void* p, int32_t n) { return std::string(static_cast<const char*>(p), size_t(n < 0 ? 0 : n)); }

// Unpacks a request's body with its layout (the header and code are stepped over).
template <class... A>
bool Take(const CFakeStoreMaster::Request& r, const char* body, A... targets)
{
    char layout[128];
    snprintf(layout, sizeof(layout), "2P2P1P2P1P%dE%s", r.code, body);
    return UnPack(r.message.data(), int(r.message.size()), layout, targets...) == 1;
}

Reply Make(int code, const std::string& body) { return Reply{code, body}; }

// A ranking request's user id, and its category and value (the block's first two words).
uint32_t RankingAsked(const CFakeStoreMaster::Request& r, int32_t words[2])
{
    Block block;
    int32_t length = 0;
    uint32_t uid = 0;
    Take(r, "LB", &uid, &length, block);
    memcpy(words, block, 2 * sizeof(int32_t));
    return uid;
}

} // namespace

CFakePlayerStore::CFakePlayerStore(CFakeStoreMaster& master) : m_master(master)
{
    master.SetHandler(
        [this](const CFakeStoreMaster::Request& r, std::vector<Reply>& replies) { return Answer(r, replies); });
}

void CFakePlayerStore::AddCard(uint32_t accessCode, uint32_t userId)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_cards[accessCode] = userId;
}

void CFakePlayerStore::AddPassword(const std::string& password, uint32_t userId)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_passwords[password] = userId;
}

void CFakePlayerStore::SetIssueCards(bool on)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_bIssueCards = on;
}

void CFakePlayerStore::SetReplyCode(int code, int replyCode)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_codes[code] = replyCode;
}

void CFakePlayerStore::Silence(int code)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_silent.insert(code);
}

std::string CFakePlayerStore::Get(uint32_t userId, Record record, int index)
{
    std::lock_guard<std::mutex> g(g_lock);
    auto it = m_records.find({userId, record, index});
    return it != m_records.end() ? it->second : std::string();
}

void CFakePlayerStore::Put(uint32_t userId, Record record, int index, const std::string& bytes)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_records[{userId, record, index}] = bytes;
}

void CFakePlayerStore::SetList(uint32_t userId, bool titles, const std::vector<uint16_t>& ids, int perPart)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_lists[{userId, titles}] = {ids, perPart > 0 ? perPart : 1};
}

void CFakePlayerStore::SetSummary(int code, const std::vector<std::pair<int, std::string>>& parts)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_summaries[code] = parts;
}

void CFakePlayerStore::SetRanking(int category, int value, int32_t a, int32_t position, int32_t c, int replyCode)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_rankings[{category, value}] = {a, position, c, replyCode};
}

void CFakePlayerStore::SetWeekly(const FakeWeeklyData& weekly)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_weekly = weekly;
}

void CFakePlayerStore::SetCards(const FakeCardData& cards)
{
    std::lock_guard<std::mutex> g(g_lock);
    m_knownCards = cards;
    for (const auto& [code, user] : cards.accounts) {
        m_cards[code] = user;
    }
}

int CFakePlayerStore::Count(int code)
{
    std::lock_guard<std::mutex> g(g_lock);
    return m_counts[code];
}

std::vector<CFakePlayerStore::Commit> CFakePlayerStore::Commits()
{
    std::lock_guard<std::mutex> g(g_lock);
    return m_commits;
}

std::string CFakePlayerStore::CommitLine(const Commit& c)
{
    char head[96];
    snprintf(head, sizeof(head), "commit %d user %u index %d connection %d ", c.code, unsigned(c.userId), c.index,
             c.peer);
    std::string line = head;
    static const char kHex[] = "0123456789abcdef";
    for (const char ch : c.bytes) {
        const auto b = static_cast<uint8_t>(ch);
        line += kHex[b >> 4];
        line += kHex[b & 15];
    }
    return line;
}

bool CFakePlayerStore::ParseCommitLine(const std::string& line, Commit* out)
{
    Commit c{};
    unsigned user = 0;
    int used = 0;
    if (sscanf(line.c_str(), "commit %d user %u index %d connection %d %n", &c.code, &user, &c.index, &c.peer, &used) !=
            4 ||
        used == 0) {
        return false;
    }
    c.userId = user;
    const std::string hex = line.substr(size_t(used));
    if (hex.size() % 2 != 0) {
        return false;
    }
    const auto digit = [](char h) { return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1; };
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        c.bytes += static_cast<char>(hi << 4 | lo);
    }
    *out = c;
    return true;
}

int CFakePlayerStore::Code(int code) const
{
    auto it = m_codes.find(code);
    return it != m_codes.end() ? it->second : 1;
}

// One request being answered: its code, the reply code chosen for it, the replies it gets.
struct CFakePlayerStore::Exchange {
    const CFakeStoreMaster::Request& request;
    std::vector<Reply>& out;
    int code;
    int rc;
    template <class... V>
    void Send(const char* layout, V... v)
    {
        out.push_back(Make(code, CFakeStoreMaster::Pack(layout, v...)));
    }
};

bool CFakePlayerStore::Answer(const CFakeStoreMaster::Request& r, std::vector<Reply>& out)
{
    std::lock_guard<std::mutex> g(g_lock);
    ++m_counts[r.code];
    if (m_silent.count(r.code)) {
        return true;
    }
    Exchange x{r, out, r.code, Code(r.code)};
    return AnswerWeekly(x) || AnswerPair(x) || AnswerAccount(x) || AnswerCommit(x) || AnswerLoad(x) ||
           AnswerInParts(x) || AnswerEmpty(x);
}

// The user ids of cards and passwords, and a password moved onto a card.
bool CFakePlayerStore::AnswerAccount(Exchange& x)
{
    uint32_t uid = 0;
    int32_t a = 0;
    char text[80] = {};
    switch (x.code) {
    case 14: { // GET_USERID_AC
        Take(x.request, "L", &a);
        auto it = m_cards.find(uint32_t(a));
        if (it == m_cards.end() && m_bIssueCards && x.rc == 1) {
            m_issued = 80000 + uint32_t(m_cards.size());
            it = m_cards.emplace(uint32_t(a), m_issued).first;
        }
        x.Send("CLC", it != m_cards.end() ? x.rc : 0, it != m_cards.end() ? it->second : 0u, 0);
        return true;
    }
    case 61: { // GET_USERID_PW: an empty password issues an account
        Take(x.request, "16S", text);
        std::string pw = text;
        if (pw.empty()) {
            m_issued = 90000 + uint32_t(m_passwords.size());
            char issued[17];
            snprintf(issued, sizeof(issued), "PW%014u", unsigned(m_issued));
            pw = issued;
            m_passwords[pw] = m_issued;
        }
        auto it = m_passwords.find(pw);
        x.Send("CL16S", it != m_passwords.end() ? x.rc : 0, it != m_passwords.end() ? it->second : 0u, pw.c_str());
        return true;
    }
    case 42: { // BEGIN_CARD_REISSUE: the new card takes the old card's account; for a card's
               // reissue (2, reissue code, access code) the image the cards file keeps for the code
        int32_t flag = 0;
        uint32_t oldCard = 0, newCard = 0;
        Take(x.request, "CLL", &flag, &oldCard, &newCard);
        if (flag == 2) {
            const auto known = std::find_if(m_knownCards.reissues.begin(), m_knownCards.reissues.end(),
                                            [&](const auto& r) { return r.second.code == oldCard; });
            const std::string none;
            const std::string& image = known != m_knownCards.reissues.end() ? known->second.image : none;
            x.Send("CB", image.empty() ? 0 : x.rc, unsigned(image.size()), image.data());
            return true;
        }
        auto it = m_cards.find(oldCard);
        const int rc = it != m_cards.end() ? x.rc : 0;
        std::string image;
        if (rc == 1) {
            m_cards[newCard] = it->second;
            image = m_records[{it->second, BASIC, 0}];
        }
        x.Send("CB", rc, unsigned(image.size()), image.data());
        return true;
    }
    case 43: // END_CARD_REISSUE
        x.Send("C", x.rc);
        return true;
    case 13: // CHANGE_PASSWORD_TO_CARD
        Take(x.request, "L16SL", &uid, text, &a);
        if (x.rc == 1) {
            m_cards[uint32_t(a)] = uid;
        }
        x.Send("C", x.rc);
        return true;
    default: return false;
    }
}

// The commits: each record kept as sent, by user id (and genre slot or quiz kind).
bool CFakePlayerStore::AnswerCommit(Exchange& x)
{
    Block block;
    int32_t length = 0;
    uint32_t uid = 0;
    int32_t a = 0, b = 0, c = 0;
    char text[80] = {};
    Record record = BASIC;
    int index = 0;
    switch (x.code) {
    case 104: // COMMIT_BASIC_DATA
        Take(x.request, "L64SCZ", &uid, text, &a, &length, block);
        break;
    case 106: // COMMIT_APPLICATION_DATA
        Take(x.request, "LB", &uid, &length, block);
        record = APP;
        break;
    case 102: // COMMIT_GENRE_DATA
        Take(x.request, "LLLLZ", &uid, &a, &b, &c, &length, block);
        record = GENRE, index = a;
        break;
    case 157: // COMMIT_QUIZ_DATA
        Take(x.request, "LLZ", &uid, &a, &length, block);
        record = QUIZ, index = a;
        break;
    case 134: // COMMIT_DEFEAT_DATA
        Take(x.request, "LZ", &uid, &length, block);
        record = DEFEAT;
        break;
    case 217: // COMMIT_CUSTOM_DATA
        Take(x.request, "LB", &uid, &length, block);
        record = CUSTOM;
        break;
    case 48: // COMMIT_PAIRMODE_DATA
        Take(x.request, "LZ", &uid, &length, block);
        record = PAIRMODE;
        break;
    case 219: // PUT_OPERATION_DATA
        Take(x.request, "LB", &uid, &length, block);
        record = OPERATION;
        break;
    case 95: // COMMIT_PAIRQUIZ_DATA: the pair's record under the own user id
        Take(x.request, "LLLLZ", &uid, &a, &b, &c, &length, block);
        record = PAIRQUIZ, index = c;
        break;
    default: return false;
    }
    m_records[{uid, record, index}] = Bytes(block, length);
    m_commits.push_back({x.code, uid, index, x.request.peer, Bytes(block, length)});
    x.Send("C", x.rc);
    return true;
}

// The loads: each record as last committed, empty when none was.
bool CFakePlayerStore::AnswerLoad(Exchange& x)
{
    uint32_t uid = 0;
    int32_t a = 0, b = 0;
    auto kept = [&](Record rec, int index) { return m_records[{uid, rec, index}]; };
    std::string s;
    switch (x.code) {
    case 105: // UPDATE_BASIC_DATA
        Take(x.request, "L", &uid);
        s = kept(BASIC, 0);
        x.Send("CZ", x.rc, unsigned(s.size()), s.data());
        return true;
    case 107: // UPDATE_APPLICATION_DATA
        Take(x.request, "L", &uid);
        s = kept(APP, 0);
        if (s.empty() && uid != 0) {
            const auto known = m_knownCards.app.find(AccessCodeOf(uid));
            s = known != m_knownCards.app.end() ? known->second : s;
        }
        x.Send("CB", x.rc, unsigned(s.size()), s.data());
        return true;
    case 108: // UPDATE_GENRE_DATA
        Take(x.request, "LL", &uid, &a);
        s = kept(GENRE, a);
        if (s.empty() && uid != 0) {
            const auto known = m_knownCards.genre.find({AccessCodeOf(uid), a});
            s = known != m_knownCards.genre.end() ? known->second : s;
        }
        x.Send("CZ", x.rc, unsigned(s.size()), s.data());
        return true;
    case 158: // UPDATE_QUIZ_DATA
        Take(x.request, "LL", &uid, &a);
        s = kept(QUIZ, a);
        if (s.empty() && uid != 0) {
            const auto known = m_knownCards.quiz.find({AccessCodeOf(uid), a});
            s = known != m_knownCards.quiz.end() ? known->second : s;
        }
        x.Send("CZ", x.rc, unsigned(s.size()), s.data());
        return true;
    case 133: // UPDATE_DEFEAT_DATA
        Take(x.request, "L", &uid);
        s = kept(DEFEAT, 0);
        x.Send("CZ", x.rc, unsigned(s.size()), s.data());
        return true;
    case 216: // UPDATE_CUSTOM_DATA
        Take(x.request, "L", &uid);
        s = kept(CUSTOM, 0);
        x.Send("CB", x.rc, unsigned(s.size()), s.data());
        return true;
    case 49: // UPDATE_PAIRMODE_DATA
        Take(x.request, "L", &uid);
        s = kept(PAIRMODE, 0);
        x.Send("CHHZ", x.rc, 0, 0, unsigned(s.size()), s.data());
        return true;
    case 96: // UPDATE_PAIRQUIZ_DATA
        Take(x.request, "LLL", &uid, &a, &b);
        s = kept(PAIRQUIZ, b);
        x.Send("CZ", x.rc, unsigned(s.size()), s.data());
        return true;
    case 218: // GET_OPERATION_DATA
        Take(x.request, "L", &uid);
        s = kept(OPERATION, 0);
        x.Send("CB", x.rc, unsigned(s.size()), s.data());
        return true;
    default: return false;
    }
}

// Answers in parts: item and title lists, summaries, and the ranking answers.
bool CFakePlayerStore::AnswerInParts(Exchange& x)
{
    const int code = x.code;
    switch (code) {
    case 165: // UPDATE_ITEM_DATA and UPDATE_TITLE_DATA, in parts
    case 163: {
        uint32_t uid = 0;
        Take(x.request, "L", &uid);
        // The lists a test gave first, then a known card's owned parts or titles, in one part.
        std::pair<std::vector<uint16_t>, int> list = m_lists[{uid, code == 163}];
        const std::map<uint32_t, std::vector<uint16_t>>& owned = code == 163 ? m_knownCards.titles : m_knownCards.items;
        if (const auto known = owned.find(AccessCodeOf(uid)); list.first.empty() && uid != 0 && known != owned.end()) {
            list = {known->second, int(known->second.size())};
        }
        const int per = list.second > 0 ? list.second : 1;
        const int parts = int((list.first.size() + size_t(per) - 1) / size_t(per));
        if (parts == 0) {
            x.Send("CCCZ", x.rc, 1, 0, 0u, nullptr);
        }
        for (int p = 0; p < parts; ++p) {
            const size_t from = size_t(p) * size_t(per);
            const size_t n = std::min(size_t(per), list.first.size() - from);
            x.Send("CCCZ", x.rc, p + 1, parts, unsigned(n * 2), list.first.data() + from);
        }
        return true;
    }
    case 167: // the summaries, in the parts the test gave (one empty part otherwise)
    case 168:
    case 52: {
        const auto& parts = m_summaries[code];
        const int count = parts.empty() ? 1 : int(parts.size());
        for (int p = 0; p < count; ++p) {
            const int array = parts.empty() ? 1 : parts[size_t(p)].first;
            const std::string s = parts.empty() ? std::string() : parts[size_t(p)].second;
            if (code == 167) {
                x.Send("CCCLLLLCZ", x.rc, p + 1, count, 0, 0, 0, 0, array, unsigned(s.size()), s.data());
            } else {
                x.Send("CCCCZ", x.rc, p + 1, count, array, unsigned(s.size()), s.data());
            }
        }
        return true;
    }
    case 155: // UPDATE_RANKING_RESULT and _PROGRESSIVE
    case 171: {
        int32_t words[2] = {};
        const uint32_t uid = RankingAsked(x.request, words);
        auto it = m_rankings.find({words[0], words[1]});
        std::vector<int32_t> v = it != m_rankings.end() ? it->second : std::vector<int32_t>{0, 0x7FFFFF, 0, x.rc};
        if (const auto known = m_knownCards.rankings.find({uid != 0 ? AccessCodeOf(uid) : 0u, words[0], words[1]});
            uid != 0 && known != m_knownCards.rankings.end()) {
            v[1] = known->second;
        }
        x.Send("CB", v[3], 12u, v.data());
        return true;
    }
    default: return false;
    }
}

// What the store keeps nothing of: empty records, zero values, the reply code alone.
bool CFakePlayerStore::AnswerEmpty(Exchange& x)
{
    const int rc = x.rc;
    switch (x.code) {
    case 209: { // the running event's record: the one the cards file gives the card, else none
        uint32_t uid = 0;
        int32_t id = 0;
        Take(x.request, "LL", &uid, &id);
        const auto known = uid != 0 ? m_knownCards.events.find(AccessCodeOf(uid)) : m_knownCards.events.end();
        if (known == m_knownCards.events.end() || known->second.eventId != id) {
            x.Send("CZ", rc, 0u, nullptr);
            return true;
        }
        // Its id, tickets and floors as the wire counts them (one above the card's).
        const FakeCardData::Event& k = known->second;
        const int32_t head[4] = {id, k.tickets, k.floor + 1, k.floorMax + 1};
        uint8_t record[48] = {};
        memcpy(record, head, sizeof head);
        x.Send("CZ", rc, unsigned(sizeof record), record);
        return true;
    }
    case 125: x.Send("CZ", rc, 0u, nullptr); return true; // the special-challenge and weekly records: none kept
    case 51: x.Send("CHLLZ", rc, 0, 0, 0, 0u, nullptr); return true;
    case 55: x.Send("CLLLLZ", rc, 0, 0, 0, 0, 0u, nullptr); return true;
    case 135: { // GET_MOBILE_PROPERTY: the member and team the cards file names, else no mobile user
        uint32_t code = 0;
        Take(x.request, "L", &code);
        FakeCardData::Mobile m;
        if (const auto known = m_knownCards.mobile.find(code); code != 0 && known != m_knownCards.mobile.end()) {
            m = known->second;
        }
        FakeCardData::TeamQuiz q;
        if (const auto known = m_knownCards.teamQuiz.find(code); code != 0 && known != m_knownCards.teamQuiz.end()) {
            q = known->second;
        }
        char name[FAKE_CARD_TEAM_NAME + 1] = {};
        memcpy(name, m.teamName.data(), std::min(m.teamName.size(), FAKE_CARD_TEAM_NAME));
        const uint32_t textSize = uint32_t(q.text.size()); // within its block, as the cards file was read
        x.Send("CLHHHHL32SCHCLZZZZ", rc, m.mobileId, 0, 0, 0, 0, m.teamId, name, m.frame, m.emblem, q.count, q.id,
               textSize, textSize != 0 ? q.text.data() : nullptr, 0u, nullptr, 0u, nullptr, 0u, nullptr);
        return true;
    }
    case 244: // a tower the store keeps no floor counts of (or a range it cannot count): a failure, as a
              // server answers it, so the cabinet does not wait out its time limit
        x.Send("CLLZ", 0, 0, 0, 0u, nullptr);
        return true;
    case 28: { // GET_CARD_PROPERTY_FIRST: an ordinary card, nothing to mark, or one the cards file
               // holds a reissue for (its third status 2, with the card password and the reissue code)
        uint32_t card = 0;
        Take(x.request, "L", &card);
        const auto known = m_knownCards.reissues.find(card);
        if (known == m_knownCards.reissues.end()) {
            x.Send("CCCCL32S16SL", rc, 0, 0, 0, 0, "", "", 0);
        } else {
            x.Send("CCCCL32S16SL", rc, 0, 0, 2, 0, "", known->second.password.c_str(), known->second.code);
        }
        return true;
    }
    case 57: x.Send("CHHHH", rc, 0, 0, 0, 0); return true;
    case 71: x.Send("CLL", rc, 0, 0); return true;
    case 33: // the commits that only answer their code
    case 166:
    case 164:
    case 92:
    case 199:
    case 124:
    case 127:
    case 50:
    case 53:
    case 70:
    case 58: x.Send("C", rc); return true;
    default: return false; // left to the master's scripts
    }
}

CFakePlayerStore::Pair& CFakePlayerStore::PairOf(uint32_t a, uint32_t b)
{
    const std::pair<uint32_t, uint32_t> key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    auto it = m_pairs.find(key);
    if (it == m_pairs.end()) {
        Pair p;
        p.leader = a;
        p.member = b;
        p.id = int32_t(m_pairs.size()) + 1;
        it = m_pairs.emplace(key, p).first;
    }
    return it->second;
}

// A doubles pair's basic record: its load (a new pair is made at the first ask, the asker leading
// it), its commit, and the pair's ranking answer (none: the flag word 0).
bool CFakePlayerStore::AnswerPair(Exchange& x)
{
    uint32_t a = 0, b = 0;
    switch (x.code) {
    case 45: { // UPDATE_PAIR_BASIC_DATA
        Take(x.request, "LL", &a, &b);
        if (a == 0 || b == 0 || a == b) {
            x.Send("CCL64SCZ", x.rc == 1 ? 0 : x.rc, 0, 0, "", 0, 0u, nullptr);
            return true;
        }
        const Pair& p = PairOf(a, b);
        x.Send("CCL64SCZ", x.rc, p.leader == a ? 0 : 1, p.id, p.name.c_str(), p.value, unsigned(p.data.size()),
               p.data.data());
        return true;
    }
    case 56: { // COMMIT_PAIR_BASIC_DATA
        Block block;
        int32_t id = 0, value = 0, length = 0;
        char name[80] = {};
        Take(x.request, "LLL64SCZ", &a, &b, &id, name, &value, &length, block);
        if (a != 0 && b != 0 && a != b) {
            Pair& p = PairOf(a, b);
            p.id = id != 0 ? id : p.id;
            p.name = name;
            p.value = value;
            p.data = Bytes(block, length);
            p.committedBy = a;
            m_pairCommits.push_back(p);
        }
        x.Send("C", x.rc);
        return true;
    }
    case 59: { // UPDATE_PAIR_RANKING_RESULT: the pair is in no ranking
        const int32_t none[3] = {0, 0, 0};
        x.Send("CB", x.rc, 12u, none);
        return true;
    }
    default: return false;
    }
}

bool CFakePlayerStore::GetPair(uint32_t a, uint32_t b, Pair* out)
{
    std::lock_guard<std::mutex> g(g_lock);
    const auto it = m_pairs.find(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
    if (it == m_pairs.end()) {
        return false;
    }
    *out = it->second;
    return true;
}

std::vector<CFakePlayerStore::Pair> CFakePlayerStore::PairCommits()
{
    std::lock_guard<std::mutex> g(g_lock);
    return m_pairCommits;
}

uint32_t CFakePlayerStore::AccessCodeOf(uint32_t userId) const
{
    for (const auto& [code, uid] : m_cards) {
        if (uid == userId) {
            return code;
        }
    }
    return 0;
}

// The closed weeks of the cards the store was given, and the distributions of those weeks and of
// the special challenges.
bool CFakePlayerStore::AnswerWeekly(Exchange& x)
{
    if (m_weekly.results.empty() && m_weekly.weeks.empty() && m_weekly.challenges.empty() &&
        m_weekly.challengeResults.empty() && m_weekly.eventResults.empty() && m_weekly.current.rankingId == 0 &&
        m_weekly.eventFloorPeople.empty()) {
        return false;
    }
    const int rc = x.rc;
    switch (x.code) {
    case 55: { // UPDATE_WEEKLY_DATA_FIRST: the week that runs (the previous one's id, its own, its term)
        const FakeWeeklyCurrent& c = m_weekly.current;
        if (c.rankingId == 0) {
            return false;
        }
        x.Send("CLLLLZ", rc, c.previousId, c.rankingId, FakeWeekly_Seconds(c.startDate), FakeWeekly_Seconds(c.endDate),
               0u, nullptr);
        return true;
    }
    case 52: { // UPDATE_WEEKLY_SUMMARY_DATA: the card's weeks in the first id list
        uint32_t uid = 0;
        Take(x.request, "L", &uid);
        const std::vector<const FakeWeeklyResult*> results = m_weekly.ResultsOf(AccessCodeOf(uid));
        if (uid == 0 || results.empty()) {
            return false;
        }
        std::vector<uint32_t> ids;
        for (const FakeWeeklyResult* r : results) {
            ids.push_back(uint32_t(r->rankingId));
        }
        x.Send("CCCCZ", rc, 1, 1, 1, unsigned(ids.size() * 4), ids.data());
        return true;
    }
    case 51: { // UPDATE_WEEKLY_DATA: the week's record of the card
        uint32_t uid = 0;
        int32_t id = 0;
        Take(x.request, "LL", &uid, &id);
        const FakeWeeklyResult* r = uid != 0 ? m_weekly.Result(AccessCodeOf(uid), id) : nullptr;
        if (r == nullptr) {
            return false;
        }
        // Point, its maximum, the ranking, plays, wins, standing, place (1 MVP, 2-10 best ten).
        const uint32_t place = r->rank < 10 ? uint32_t(r->rank + 1) : 0u;
        const uint32_t record[9] = {uint32_t(r->power),
                                    uint32_t(r->power),
                                    uint32_t(id),
                                    uint32_t(r->plays),
                                    uint32_t(r->wins),
                                    uint32_t(r->rank + 1),
                                    place,
                                    uint32_t(id),
                                    0u};
        x.Send("CHLLZ", rc, r->award, FakeWeekly_Seconds(r->startDate), FakeWeekly_Seconds(r->endDate),
               unsigned(sizeof record), record);
        return true;
    }
    case 155: { // UPDATE_RANKING_RESULT of a week (category 18): power, position, participants
        int32_t words[2] = {};
        const uint32_t uid = RankingAsked(x.request, words);
        if (words[0] == 2) { // of a special challenge (its list id): score, position, participants
            const FakeChallengeResult* c =
                uid != 0 ? m_weekly.ChallengeResult(AccessCodeOf(uid), words[1] - 100) : nullptr;
            if (c == nullptr) {
                return false;
            }
            const int32_t v[3] = {c->score, c->rank, c->participants};
            x.Send("CB", rc, 12u, v);
            return true;
        }
        if (words[0] == 3) { // of an event (its list id): the floor, position, participants
            const FakeEventResult* e = uid != 0 ? m_weekly.EventResult(AccessCodeOf(uid), words[1]) : nullptr;
            if (e == nullptr) {
                return false;
            }
            const int32_t v[3] = {e->floor, e->rank, e->participants};
            x.Send("CB", rc, 12u, v);
            return true;
        }
        const FakeWeeklyResult* r = words[0] == 18 && uid != 0 ? m_weekly.Result(AccessCodeOf(uid), words[1]) : nullptr;
        if (r == nullptr) {
            return false;
        }
        const int32_t v[3] = {r->power, r->rank, r->participants};
        x.Send("CB", rc, 12u, v);
        return true;
    }
    case 167: { // UPDATE_TAIKAI_SUMMARY_DATA: the card's event results in the first id list
        uint32_t uid = 0;
        Take(x.request, "L", &uid);
        const std::vector<const FakeEventResult*> results = m_weekly.EventResultsOf(AccessCodeOf(uid));
        if (uid == 0 || results.empty()) {
            return false;
        }
        std::vector<uint32_t> ids;
        for (const FakeEventResult* e : results) {
            ids.push_back(uint32_t(e->listId));
        }
        x.Send("CCCLLLLCZ", rc, 1, 1, 0, 0, 0, 0, 1, unsigned(ids.size() * 4), ids.data());
        return true;
    }
    case 209: { // UPDATE_TAIKAI_DATA of a listed result: the card's record of that event
        uint32_t uid = 0;
        int32_t id = 0;
        Take(x.request, "LL", &uid, &id);
        const FakeEventResult* e = uid != 0 ? m_weekly.EventResult(AccessCodeOf(uid), id) : nullptr;
        if (e == nullptr) {
            return false; // the running event's record: the cards file's, else none kept
        }
        // Id, stamps, the floors as the wire counts them (from 1), then the match counters (the
        // human wins and losses at bytes 22 and 24).
        uint8_t record[48] = {};
        const int32_t head[4] = {id, 0, e->floor + 1, e->floorMax + 1};
        memcpy(record, head, sizeof head);
        const uint16_t human[2] = {uint16_t(e->humanWins), uint16_t(e->humanLosses)};
        memcpy(record + 22, human, sizeof human);
        x.Send("CZ", rc, unsigned(sizeof record), record);
        return true;
    }
    case 168: { // UPDATE_SPECIAL_SUMMARY_DATA: the card's challenge results in the first id list
        uint32_t uid = 0;
        Take(x.request, "L", &uid);
        const std::vector<const FakeChallengeResult*> results = m_weekly.ChallengeResultsOf(AccessCodeOf(uid));
        if (uid == 0 || results.empty()) {
            return false;
        }
        std::vector<uint32_t> ids;
        for (const FakeChallengeResult* c : results) {
            ids.push_back(uint32_t(c->number + 100));
        }
        x.Send("CCCCZ", rc, 1, 1, 1, unsigned(ids.size() * 4), ids.data());
        return true;
    }
    case 125: { // UPDATE_SPECIAL_DATA of a listed result: the card's record of that challenge
        uint32_t uid = 0;
        int32_t id = 0;
        Take(x.request, "LL", &uid, &id);
        const FakeChallengeResult* c = uid != 0 ? m_weekly.ChallengeResult(AccessCodeOf(uid), id - 100) : nullptr;
        if (c == nullptr) {
            return false;
        }
        // Id, type, answers, correct, missed, the two runs, the total, no single scores (136 bytes).
        uint32_t record[34] = {uint32_t(c->number),
                               0u,
                               uint32_t(c->answers),
                               uint32_t(c->correct),
                               uint32_t(c->answers - c->correct),
                               0u,
                               0u,
                               uint32_t(c->score)};
        x.Send("CZ", rc, unsigned(sizeof record), record);
        return true;
    }
    case 64: { // UPDATE_WEEKLY_SECTOR_STATUS_NEW: the week's counts and borders
        int32_t id = 0, first = 0, last = 0, own = 0;
        Take(x.request, "LHHL", &id, &first, &last, &own);
        auto it = m_weekly.weeks.find(id);
        if (it == m_weekly.weeks.end()) {
            return false;
        }
        const FakeWeeklyWeek& w = it->second;
        std::vector<int32_t> borders;
        for (const FakeWeeklyBorder& b : w.borders) {
            borders.insert(borders.end(), {b.kind, b.id, b.power});
        }
        // A week without counts answers that it has none.
        x.Send("CLLZ1600Z", w.sectors.empty() ? 0 : rc, 0, 0, unsigned(borders.size() * 4), borders.data(),
               unsigned(w.sectors.size() * 4), w.sectors.data());
        return true;
    }
    case 170: { // UPDATE_SPECIAL_SECTOR_STATUS: a special challenge's counts and borders
        int32_t id = 0;
        Take(x.request, "H", &id);
        auto it = m_weekly.challenges.find(id - 100); // the challenge's Vol + 100
        if (it == m_weekly.challenges.end()) {
            return false;
        }
        const FakeChallengeDist& c = it->second;
        x.Send("CCHLCHLLLZ", rc, c.upper[0], c.upper[1], c.upper[2], c.lower[0], c.lower[1], c.lower[2], 0, 0,
               unsigned(c.sectors.size() * 4), c.sectors.data());
        return true;
    }
    case 244: { // UPDATE_TAIKAI_FLOOR_STATUS: the event's players on each floor asked for (1-based)
        int32_t id = 0, first = 0, last = 0, third = 0;
        Take(x.request, "HHHH", &id, &first, &last, &third);
        auto it = m_weekly.eventFloorPeople.find(id);
        if (it == m_weekly.eventFloorPeople.end() || first < 1 || last < first || last - first >= 100) {
            return false;
        }
        // Nobody above the floors asked for: the tower's whole field stands on them.
        const std::vector<int32_t> counts(size_t(last - first + 1), it->second);
        x.Send("CLLZ", rc, 0, int32_t(counts.size()) * it->second, unsigned(counts.size() * 4), counts.data());
        return true;
    }
    default: return false;
    }
}
