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

int CFakePlayerStore::Count(int code)
{
    std::lock_guard<std::mutex> g(g_lock);
    return m_counts[code];
}

int CFakePlayerStore::Code(int code) const
{
    auto it = m_codes.find(code);
    return it != m_codes.end() ? it->second : 1;
}

bool CFakePlayerStore::Answer(const CFakeStoreMaster::Request& r, std::vector<Reply>& out)
{
    std::lock_guard<std::mutex> g(g_lock);
    const int code = r.code;
    ++m_counts[code];
    if (m_silent.count(code)) {
        return true;
    }
    const int rc = Code(code);
    Block block;
    int32_t length = 0;
    uint32_t uid = 0;
    int32_t a = 0, b = 0, c = 0;
    char text[80] = {};
    auto reply = [&](const char* layout, auto... v) {
        out.push_back(Make(code, CFakeStoreMaster::Pack(layout, v...)));
    };
    auto keep = [&](Record rec, int index) { m_records[{uid, rec, index}] = Bytes(block, length); };
    auto kept = [&](Record rec, int index) { return m_records[{uid, rec, index}]; };
    switch (code) {
    case 14: { // GET_USERID_AC
        Take(r, "L", &a);
        auto it = m_cards.find(uint32_t(a));
        reply("CLC", it != m_cards.end() ? rc : 0, it != m_cards.end() ? it->second : 0u, 0);
        return true;
    }
    case 61: { // GET_USERID_PW: an empty password issues an account
        Take(r, "16S", text);
        std::string pw = text;
        if (pw.empty()) {
            m_issued = 90000 + uint32_t(m_passwords.size());
            char issued[17];
            snprintf(issued, sizeof(issued), "PW%014u", unsigned(m_issued));
            pw = issued;
            m_passwords[pw] = m_issued;
        }
        auto it = m_passwords.find(pw);
        reply("CL16S", it != m_passwords.end() ? rc : 0, it != m_passwords.end() ? it->second : 0u, pw.c_str());
        return true;
    }
    case 13: // CHANGE_PASSWORD_TO_CARD
        Take(r, "L16SL", &uid, text, &a);
        if (rc == 1) {
            m_cards[uint32_t(a)] = uid;
        }
        reply("C", rc);
        return true;
    case 104: // COMMIT_BASIC_DATA
        Take(r, "L64SCZ", &uid, text, &a, &length, block);
        keep(BASIC, 0);
        reply("C", rc);
        return true;
    case 106: // COMMIT_APPLICATION_DATA
        Take(r, "LB", &uid, &length, block);
        keep(APP, 0);
        reply("C", rc);
        return true;
    case 102: // COMMIT_GENRE_DATA
        Take(r, "LLLLZ", &uid, &a, &b, &c, &length, block);
        keep(GENRE, a);
        reply("C", rc);
        return true;
    case 157: // COMMIT_QUIZ_DATA
        Take(r, "LLZ", &uid, &a, &length, block);
        keep(QUIZ, a);
        reply("C", rc);
        return true;
    case 134: // COMMIT_DEFEAT_DATA
        Take(r, "LZ", &uid, &length, block);
        keep(DEFEAT, 0);
        reply("C", rc);
        return true;
    case 217: // COMMIT_CUSTOM_DATA
        Take(r, "LB", &uid, &length, block);
        keep(CUSTOM, 0);
        reply("C", rc);
        return true;
    case 48: // COMMIT_PAIRMODE_DATA
        Take(r, "LZ", &uid, &length, block);
        keep(PAIRMODE, 0);
        reply("C", rc);
        return true;
    case 219: // PUT_OPERATION_DATA
        Take(r, "LB", &uid, &length, block);
        keep(OPERATION, 0);
        reply("C", rc);
        return true;
    case 95: // COMMIT_PAIRQUIZ_DATA: the pair's record under the own user id
        Take(r, "LLLLZ", &uid, &a, &b, &c, &length, block);
        keep(PAIRQUIZ, c);
        reply("C", rc);
        return true;
    case 105: { // UPDATE_BASIC_DATA
        Take(r, "L", &uid);
        const std::string s = kept(BASIC, 0);
        reply("CZ", rc, unsigned(s.size()), s.data());
        return true;
    }
    case 107: { // UPDATE_APPLICATION_DATA
        Take(r, "L", &uid);
        const std::string s = kept(APP, 0);
        reply("CB", rc, unsigned(s.size()), s.data());
        return true;
    }
    case 108: { // UPDATE_GENRE_DATA
        Take(r, "LL", &uid, &a);
        const std::string s = kept(GENRE, a);
        reply("CZ", rc, unsigned(s.size()), s.data());
        return true;
    }
    case 158: { // UPDATE_QUIZ_DATA
        Take(r, "LL", &uid, &a);
        const std::string s = kept(QUIZ, a);
        reply("CZ", rc, unsigned(s.size()), s.data());
        return true;
    }
    case 133: { // UPDATE_DEFEAT_DATA
        Take(r, "L", &uid);
        const std::string s = kept(DEFEAT, 0);
        reply("CZ", rc, unsigned(s.size()), s.data());
        return true;
    }
    case 216: { // UPDATE_CUSTOM_DATA
        Take(r, "L", &uid);
        const std::string s = kept(CUSTOM, 0);
        reply("CB", rc, unsigned(s.size()), s.data());
        return true;
    }
    case 49: { // UPDATE_PAIRMODE_DATA
        Take(r, "L", &uid);
        const std::string s = kept(PAIRMODE, 0);
        reply("CHHZ", rc, 0, 0, unsigned(s.size()), s.data());
        return true;
    }
    case 96: { // UPDATE_PAIRQUIZ_DATA
        Take(r, "LLL", &uid, &a, &b);
        const std::string s = kept(PAIRQUIZ, b);
        reply("CZ", rc, unsigned(s.size()), s.data());
        return true;
    }
    case 218: { // GET_OPERATION_DATA
        Take(r, "L", &uid);
        const std::string s = kept(OPERATION, 0);
        reply("CB", rc, unsigned(s.size()), s.data());
        return true;
    }
    case 165: // UPDATE_ITEM_DATA and UPDATE_TITLE_DATA, in parts
    case 163: {
        Take(r, "L", &uid);
        const auto& list = m_lists[{uid, code == 163}];
        const int per = list.second > 0 ? list.second : 1;
        const int parts = int((list.first.size() + size_t(per) - 1) / size_t(per));
        if (parts == 0) {
            reply("CCCZ", rc, 1, 0, 0u, nullptr);
        }
        for (int p = 0; p < parts; ++p) {
            const size_t from = size_t(p) * size_t(per);
            const size_t n = std::min(size_t(per), list.first.size() - from);
            reply("CCCZ", rc, p + 1, parts, unsigned(n * 2), list.first.data() + from);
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
                reply("CCCLLLLCZ", rc, p + 1, count, 0, 0, 0, 0, array, unsigned(s.size()), s.data());
            } else {
                reply("CCCCZ", rc, p + 1, count, array, unsigned(s.size()), s.data());
            }
        }
        return true;
    }
    case 155: // UPDATE_RANKING_RESULT and _PROGRESSIVE
    case 171: {
        Take(r, "LB", &uid, &length, block);
        int32_t words[2] = {};
        memcpy(words, block, sizeof(words));
        auto it = m_rankings.find({words[0], words[1]});
        const std::vector<int32_t> v = it != m_rankings.end() ? it->second : std::vector<int32_t>{0, 0x7FFFFF, 0, rc};
        reply("CB", v[3], 12u, v.data());
        return true;
    }
    case 209: // the event, special-challenge and weekly records: none kept
    case 125: reply("CZ", rc, 0u, nullptr); return true;
    case 51: reply("CHLLZ", rc, 0, 0, 0, 0u, nullptr); return true;
    case 55: reply("CLLLLZ", rc, 0, 0, 0, 0, 0u, nullptr); return true;
    case 135: // GET_MOBILE_PROPERTY: no mobile user
        reply("CLHHHHL32SCHCLZZZZ", rc, 0, 0, 0, 0, 0, 0, "", 0, 0, 0, 0, 0u, nullptr, 0u, nullptr, 0u, nullptr, 0u,
              nullptr);
        return true;
    case 57: reply("CHHHH", rc, 0, 0, 0, 0); return true;
    case 71: reply("CLL", rc, 0, 0); return true;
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
    case 56:
    case 58: reply("C", rc); return true;
    default: return false; // left to the master's scripts
    }
}
