// netmsg.cpp -- packing a request record by its row, and finding a kind's row
#include "netcmd/internal/netmsg.h"

#include <cstdlib>
#include <cstring>

#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"

namespace {

// Reads the next start of a list like "1,3-5,7,@25,19>21" as byte offsets into the record: n is
// word n, "@b" byte b, "n>d" a block whose length is word n and whose bytes start at word d (a
// block's bytes follow its length word otherwise); false at the list's end.
class WordList {
public:
    explicit WordList(const char* text) : m_p(text) {}
    bool Next(int* offset, int* dataOffset)
    {
        if (m_next <= m_last) {
            *offset = 4 * m_next++;
            *dataOffset = *offset + 4;
            return true;
        }
        if (m_p == nullptr || *m_p == '\0') {
            return false;
        }
        char* end = nullptr;
        const bool bytes = *m_p == '@';
        const int first = int(strtol(bytes ? m_p + 1 : m_p, &end, 10));
        if (bytes) {
            *offset = first;
            *dataOffset = first + 4;
        } else {
            m_next = first;
            m_last = first;
            if (*end == '-') {
                m_last = int(strtol(end + 1, &end, 10));
            }
            *offset = 4 * m_next++;
            *dataOffset = *offset + 4;
            if (*end == '>') {
                *dataOffset = 4 * int(strtol(end + 1, &end, 10));
            }
        }
        m_p = *end == ',' ? end + 1 : end;
        return true;
    }

private:
    const char* m_p;
    int m_next = 1;
    int m_last = 0;
};

// Next layout item: its count (1 without digits) and upper-case letter; false at the end.
bool NextItem(const char*& p, int* count, char* letter, bool* counted)
{
    if (*p == '\0') {
        return false;
    }
    int n = 0;
    bool digits = false;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + (*p++ - '0');
        digits = true;
    }
    *count = digits ? n : 1;
    *counted = digits;
    *letter = *p >= 'a' && *p <= 'z' ? char(*p - 'a' + 'A') : *p;
    if (*p != '\0') {
        ++p;
    }
    return true;
}

// Packs one element of a request from the record's bytes into the body at pos; the new position
// or -1.
int PackElement(uint8_t* body, int pos, char letter, int count, bool fixedLength, const uint8_t* rec, int at, int data)
{
    const int room = NET_MSG_MAX - pos;
    char item[16];
    snprintf(item, sizeof(item), "%d%c",
             letter == 'C' || letter == 'H' || letter == 'L' || letter == 'F' || letter == 'Q' ? 1 : count, letter);
    int32_t word = 0;
    memcpy(&word, rec + at, sizeof(word));
    int n = -1;
    switch (letter) {
    case 'C':
    case 'H':
    case 'L': n = Pack(body + pos, room, item, int(word)); break;
    case 'F': {
        float f;
        memcpy(&f, rec + at, sizeof(f));
        n = Pack(body + pos, room, item, double(f));
        break;
    }
    case 'Q': {
        int64_t q;
        memcpy(&q, rec + at, sizeof(q));
        n = Pack(body + pos, room, item, q);
        break;
    }
    case 'S': n = Pack(body + pos, room, item, reinterpret_cast<const char*>(rec + at)); break;
    case 'M': n = Pack(body + pos, room, item, static_cast<const void*>(rec + at)); break;
    case 'B':
    case 'Z':
        if (fixedLength) {
            n = Pack(body + pos, room, item, unsigned(count), static_cast<const void*>(rec + at));
        } else if (word >= 0 && word <= NET_PACK_BLOCK_MAX) {
            n = Pack(body + pos, room, item, unsigned(word), static_cast<const void*>(rec + data));
        }
        break;
    default: break;
    }
    return n < 0 ? -1 : pos + n;
}

} // namespace

bool NetMsg_CopyIfFits(const uint8_t* scratch, int32_t length, int32_t max, void* area)
{
    if (length < 0 || length > max) {
        return false;
    }
    memcpy(area, scratch, size_t(length));
    return true;
}

const NetMsgDef* NetMsg_Find(int32_t kind) { return kind > 83 ? NetMsg2_Find(kind) : NetMsg1_Find(kind); }

const NetMsgDef* NetMsg_FindIn(const NetMsgDef* rows, size_t count, int32_t kind)
{
    for (size_t i = 0; i < count; ++i) {
        if (kind >= rows[i].first && kind <= rows[i].last) {
            return &rows[i];
        }
    }
    return nullptr;
}

int NetMsg_Send(const NetMsgDef& def, NetMsgCall& c, int* sendIdOut)
{
    if (def.beforeSend != nullptr) {
        def.beforeSend(c);
    }
    uint8_t body[NET_MSG_MAX];
    int pos = 0;
    if (c.w != nullptr) {
        WordList words(def.words);
        const char* p = def.request;
        int count = 0;
        char letter = 0;
        bool counted = false;
        const uint8_t* rec = def.flags & NETMSG_PACK_EXTRA ? c.extra : reinterpret_cast<const uint8_t*>(c.w);
        while (NextItem(p, &count, &letter, &counted)) {
            // A run of numbers takes one listed word per element; areas and blocks take one.
            const int elements =
                letter == 'C' || letter == 'H' || letter == 'L' || letter == 'F' || letter == 'Q' ? count : 1;
            for (int e = 0; e < elements; ++e) {
                int at = 0;
                int data = 0;
                if (!words.Next(&at, &data) ||
                    (pos = PackElement(body, pos, letter, count, counted, rec, at, data)) < 0) {
                    return 0; // a record that does not pack is refused like a full stream
                }
            }
        }
    }
    char layout[48];
    snprintf(layout, sizeof(layout), NET_LAYOUT_HEADER "%dE%dM", int(c.code), pos);
    const int result = c.link->Send(sendIdOut, layout, static_cast<const void*>(body));
    if (def.afterSend != nullptr) {
        def.afterSend(c, result);
    }
    return result;
}

int32_t NetMsg_TimeLimit(const NetMsgDef& def, const int32_t* w, int32_t base)
{
    int32_t limit = base;
    for (int i = 0; w != nullptr && i < def.limitCount; ++i) {
        limit += w[def.limitWord + i];
    }
    return limit;
}
