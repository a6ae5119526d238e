// playlog.cpp -- CPlayLog: collecting records into the fixed buffer and sending them in texts
#include "game/playlog.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/debuglog.h"
#include "network/system/net_msg_header.h"
#include "system/netmgr.h"

namespace {

// Collects the records of one play as lines in a fixed buffer and, once the play is over, packs
// them into texts of limited size for the server. Begin must come first, since it clears the
// buffer and enables the log. AddRecord then appends whole records and notes the first one that
// completes the log, and the other two add calls only format numbers for it. Send splits the
// buffer back into lines, groups them by five behind a round mark and sends as many whole records
// per text as fit. It leaves the log disabled, so the next play needs a new Begin.
constexpr int32_t kFieldMax = PLAYLOG_LINE_MAX - 1;
constexpr int32_t kRecordLines = 5;
constexpr int32_t kCodeMax = 65535;
constexpr int32_t kCompleteWithRound = 49;
constexpr int32_t kCompleteByProfile = 82;

// Kept outside CPlayLog, so Begin does not reset it; Send reads the value that is current when the
// header line is built.
uint32_t g_uPlayStart = 0;

// The length passed on is one more than the text's, so that the NUL travels with it. An answer of
// 0 is what Send takes as a refusal.
int32_t SendText(const char* text, int32_t length)
{
    return NetMgr_Send(nullptr, NET_LAYOUT_HEADER "68ECZ", PLAYLOG_SEND_KIND, unsigned(length + 1), text);
}

} // namespace

void PlayLog_SetStartTime(uint32_t seconds) { g_uPlayStart = seconds; }
uint32_t PlayLog_GetStartTime() { return g_uPlayStart; }

// For user 0 only the enable flag changes; the text and completion state of the play before stay
// readable.
int32_t CPlayLog::Begin(int32_t userId, int32_t mobileId, int32_t teamId)
{
    if (userId == 0) {
        m_iEnabled = 0;
        return 1;
    }
    memset(m_Text, 0, sizeof m_Text);
    m_iEnabled = 1;
    m_iLength = 0;
    m_iComplete = 0;
    m_iWithRound = 0;
    m_iUserId = userId;
    m_iMobileId = mobileId;
    m_iTeamId = teamId;
    return 1;
}

// The text and its NUL must stay inside the buffer.
bool CPlayLog::Append(int32_t& at, const char* text, int32_t length)
{
    // Equality is refused too: from 65500, 36 more bytes would end at 65536 and leave no byte for
    // the NUL, while 35 end at 65535 and fit.
    if (at + length >= PLAYLOG_TEXT_SIZE) {
        return false;
    }
    memcpy(m_Text + at, text, size_t(length));
    at += length;
    m_Text[at] = '\0';
    return true;
}

// Works on a local position and moves m_iLength only after all five lines are in, so a record is
// either complete or absent. A field must not contain a line feed itself, since Send finds records
// by counting lines.
int32_t CPlayLog::AddRecord(int32_t code, const char* f1, const char* f2, const char* f3, const char* f4)
{
    if (!m_iEnabled || code < 0 || code > kCodeMax) {
        return 0;
    }
    char line[PLAYLOG_LINE_MAX + 1];
    int32_t at = m_iLength;
    bool ok = Append(at, line, snprintf(line, sizeof line, "%u\n", unsigned(code)));
    const char* fields[4] = {f1, f2, f3, f4};
    for (int32_t i = 0; ok && i < 4; ++i) {
        // A missing field still gets its empty line; without it the following records would shift
        // out of their groups of five.
        const char* f = fields[i] != nullptr ? fields[i] : "";
        const int32_t n = int32_t(strnlen(f, kFieldMax));
        memcpy(line, f, size_t(n));
        line[n] = '\n';
        ok = Append(at, line, n + 1);
    }
    if (!ok) {
        // Lines of the failed record may already lie behind the old end, so the NUL is put back
        // there to cut them off.
        m_Text[m_iLength] = '\0';
        DebugLog("[CPlayLog::AddRecord] record %d dropped: the log is full", code);
        return 0;
    }
    m_iLength = at;
    // The first deciding record wins: after 82 with "2", a later 49 no longer changes the round
    // flag.
    if (!m_iComplete) {
        if (code == kCompleteWithRound) {
            m_iComplete = 1;
            m_iWithRound = 1;
        } else if (code == kCompleteByProfile && f1 != nullptr && strcmp(f1, "2") == 0) {
            m_iComplete = 1;
            m_iWithRound = 0;
        }
    }
    return 1;
}

int32_t CPlayLog::AddRecordLL(int32_t code, int64_t a, int64_t b, int64_t c, int64_t d)
{
    // The longest 64-bit value has 20 characters with its sign, so 24 bytes hold it and its NUL.
    char t[4][24];
    const int64_t v[4] = {a, b, c, d};
    for (int32_t i = 0; i < 4; ++i) {
        snprintf(t[i], sizeof t[i], "%lld", static_cast<long long>(v[i]));
    }
    return AddRecord(code, t[0], t[1], t[2], t[3]);
}

int32_t CPlayLog::AddRecordL(int32_t code, int64_t a, const char* f2, const char* f3, const char* f4)
{
    char t[24];
    snprintf(t, sizeof t, "%lld", static_cast<long long>(a));
    return AddRecord(code, t, f2, f3, f4);
}

int32_t CPlayLog::Send()
{
    if (!m_iEnabled) {
        return 0;
    }
    if (!m_iComplete) {
        m_iEnabled = 0;
        return 0;
    }
    // One line of the log per item, behind the round mark.
    std::unique_ptr<char[][PLAYLOG_ITEM_SIZE]> items(new char[PLAYLOG_ITEMS][PLAYLOG_ITEM_SIZE]);
    DebugLog("%s", m_iWithRound ? "*** WITH ROUND!!" : "*** WITHOUT ROUND!!");
    strcpy(items[0], m_iWithRound ? "11000" : "11100");
    for (int32_t i = 1; i < kRecordLines; ++i) {
        strcpy(items[i], "0");
    }
    int32_t count = kRecordLines;
    // The table ends at 16384 items, which is 3276 whole records and four lines; the grouping
    // below leaves such a remainder out.
    for (const char* p = m_Text; *p != '\0' && count < PLAYLOG_ITEMS;) {
        const char* lf = strchr(p, '\n');
        if (lf == nullptr) {
            break; // a line without its line feed is not whole
        }
        const int32_t n = int32_t(lf - p) < PLAYLOG_ITEM_SIZE - 1 ? int32_t(lf - p) : PLAYLOG_ITEM_SIZE - 1;
        memcpy(items[count], p, size_t(n));
        items[count][n] = '\0';
        ++count;
        p = lf + 1;
    }
    if (count > kRecordLines) {
        char text[PLAYLOG_SEND_SIZE];
        const int32_t head = snprintf(text, sizeof text, "%u %u %u %u\n", unsigned(m_iUserId), unsigned(g_uPlayStart),
                                      unsigned(m_iMobileId), unsigned(m_iTeamId));
        int32_t length = head;
        for (int32_t group = 0; group + kRecordLines <= count;) {
            const int32_t before = length;
            bool fits = true;
            for (int32_t i = group; fits && i < group + kRecordLines; ++i) {
                const int32_t n = int32_t(strlen(items[i]));
                // Strictly less, so that the NUL still has its byte when the text is 1023
                // characters long.
                fits = length + n + 1 < PLAYLOG_SEND_SIZE;
                if (fits) {
                    memcpy(text + length, items[i], size_t(n));
                    text[length + n] = '\n';
                    length += n + 1;
                }
            }
            if (fits) {
                text[length] = '\0';
                group += kRecordLines;
                continue;
            }
            // The record did not fit whole: its lines are taken back, the text goes out, and the
            // same group is tried again behind a fresh header.
            length = before;
            text[length] = '\0';
            // Keeps the loop from retrying the same group forever. Records from AddRecord take at
            // most 254 bytes and the header 44, so they do fit.
            if (length == head) {
                break; // not even one record fits a text
            }
            if (SendText(text, length) == 0) {
                break; // refused: the text is offered once more at the end
            }
            length = head;
            text[length] = '\0';
        }
        // Carries the last text, or the refused one again; its answer does not change what Send
        // returns.
        SendText(text, length);
    }
    m_iEnabled = 0;
    return 1;
}
