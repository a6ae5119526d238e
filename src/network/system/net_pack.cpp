// net_pack.cpp -- PackVap/UnPackVap: the layout grammar every game-protocol message is written in
//
// Layout items: [count] letter, letters in either case; n is the count (no digits: 1).
//   letter  wire form                      Pack takes                  UnPack takes
//   C       1 byte per element             int (low 8 bits)            int32_t* (0..255)
//   H       2 bytes BE per element         int (low 16 bits)           int32_t* (0..65535)
//   L       4 bytes BE per element         int32_t                     int32_t*
//   F       4 bytes BE IEEE single each    double (made single)        float*
//   Q       8 bytes BE per element         int64_t                     int64_t*
//   P       n bytes left as they are       -                           - (skipped)
//   S       n-byte text, zero padded       const char* (null: zeros)   char[n+1] (null: skipped)
//   M       n raw bytes                    const void* (null: zeros)   void[n] (null: skipped)
//   E       1 byte holding n itself        -                           - (skipped)
//   B       BE16 k, then k bytes           unsigned len, const void*   int32_t* k, void[1312]
//   Z       BE16 k, then k bytes of zlib   unsigned len, const void*   int32_t* plain, void[1312 or n]
// A count of 0 on C H L F Q P takes no argument; on S and M it still takes the pointer. B ignores
// the count and cuts the length to 1312. Z carries at most 1312 plain bytes, or n when its count
// is larger (at most 4800): the plain size of the area the receiver gives ("1600Z"). The wire form
// is the same either way, and k stays at most 1312. The layout ends at NUL or at an unknown letter.
#include "network/system/net_pack.h"

#include <cstring>
#include <zlib.h>

#include "network/system/net_byteorder.h"
#include "network/system/net_logging.h"

namespace {

enum ItemKind { ITEM_NUMBER, ITEM_FLOAT, ITEM_SKIP, ITEM_TEXT, ITEM_BYTES, ITEM_CODE, ITEM_BLOCK, ITEM_ZBLOCK };

struct LetterDef {
    char letter;
    ItemKind kind;
    int width; // bytes per element (NUMBER, FLOAT, SKIP, TEXT, BYTES, CODE)
};

constexpr LetterDef kLetters[] = {
    {'C', ITEM_NUMBER, 1}, {'H', ITEM_NUMBER, 2}, {'L', ITEM_NUMBER, 4}, {'F', ITEM_FLOAT, 4},
    {'Q', ITEM_NUMBER, 8}, {'P', ITEM_SKIP, 1},   {'S', ITEM_TEXT, 1},   {'M', ITEM_BYTES, 1},
    {'E', ITEM_CODE, 1},   {'B', ITEM_BLOCK, 0},  {'Z', ITEM_ZBLOCK, 0},
};

// Room for NET_PACK_ZPLAIN_MAX plain bytes, their deflated form and one byte more.
constexpr int kZWork = 8192;
static_assert(kZWork > NET_PACK_ZPLAIN_MAX + NET_PACK_ZPLAIN_MAX / 100 + 64);
constexpr int64_t kCountMax = 0x7FFFFFFF;

struct Item {
    const LetterDef* def;
    int32_t count;
};

// The plain bytes a Z item carries at most: 1312, or its count when larger (up to 4800). Smaller
// counts ("1Z", "24Z") change nothing.
int ZPlainLimit(const Item& it)
{
    if (it.count <= NET_PACK_BLOCK_MAX) {
        return NET_PACK_BLOCK_MAX;
    }
    return it.count > NET_PACK_ZPLAIN_MAX ? NET_PACK_ZPLAIN_MAX : int(it.count);
}

// Reads the next item; false at the end of the layout (NUL or a letter not in the table).
bool NextItem(const char*& p, Item* item)
{
    int64_t count = 1;
    if (*p >= '0' && *p <= '9') {
        count = 0;
        while (*p >= '0' && *p <= '9') {
            count = count * 10 + (*p - '0');
            if (count > kCountMax) {
                count = kCountMax;
            }
            ++p;
        }
    }
    char c = *p;
    if (c >= 'a' && c <= 'z') {
        c = char(c - 'a' + 'A');
    }
    for (const LetterDef& d : kLetters) {
        if (d.letter == c) {
            ++p;
            item->def = &d;
            item->count = int32_t(count);
            return true;
        }
    }
    return false;
}

void PutNumber(uint8_t* out, int width, uint64_t v)
{
    switch (width) {
    case 1: out[0] = uint8_t(v); break;
    case 2: NetPutBe16(out, uint16_t(v)); break;
    case 4: NetPutBe32(out, uint32_t(v)); break;
    default: NetPutBe64(out, v); break;
    }
}

uint64_t GetNumber(const uint8_t* in, int width)
{
    switch (width) {
    case 1: return in[0];
    case 2: return NetGetBe16(in);
    case 4: return NetGetBe32(in);
    default: return NetGetBe64(in);
    }
}

// Compresses len plain bytes (null: zeros; at most limit) into out (kZWork bytes); the compressed
// length, or -1 after logging.
int Deflate(const void* src, unsigned len, int limit, uint8_t* out)
{
    if (len > unsigned(limit)) {
        NetLogPrint("%s: deflate failed!!", "PackVap");
        return -1;
    }
    uint8_t plain[kZWork];
    if (src != nullptr) {
        memcpy(plain, src, len);
    } else {
        memset(plain, 0, len);
    }
    z_stream zs;
    memset(&zs, 0, sizeof(zs));
    if (deflateInit(&zs, 9) != Z_OK) {
        NetLogPrint("%s", zs.msg ? zs.msg : "deflateInit");
        NetLogPrint("%s: deflate failed!!", "PackVap");
        return -1;
    }
    zs.next_in = plain;
    zs.avail_in = len;
    zs.next_out = out;
    zs.avail_out = kZWork;
    int rc = deflate(&zs, Z_FINISH);
    int k = kZWork - int(zs.avail_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        NetLogPrint("** DEFLATE FAILED");
        NetLogPrint("%s: deflate failed!!", "PackVap");
        return -1;
    }
    if (k > NET_PACK_BLOCK_MAX) {
        // A cut stream cannot be inflated by the receiver: refuse the message instead.
        NetLogPrint("%s: deflate failed!!", "PackVap");
        return -1;
    }
    return k;
}

// Inflates k bytes into out (kZWork bytes); the plain length (at most limit), or -1 after logging.
int Inflate(const uint8_t* src, int k, int limit, uint8_t* out)
{
    z_stream zs;
    memset(&zs, 0, sizeof(zs));
    if (inflateInit(&zs) != Z_OK) {
        NetLogPrint("%s", zs.msg ? zs.msg : "inflateInit");
        NetLogPrint("%s: inflate failed!!", "UnPackVap");
        return -1;
    }
    zs.next_in = const_cast<uint8_t*>(src);
    zs.avail_in = unsigned(k);
    zs.next_out = out;
    zs.avail_out = kZWork;
    int rc = inflate(&zs, Z_FINISH);
    int plain = kZWork - int(zs.avail_out);
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || plain > limit) {
        NetLogPrint("%s: inflate failed!!", "UnPackVap");
        return -1;
    }
    return plain;
}

} // namespace

int PackVap(void* buffer, int size, const char* layout, va_list ap)
{
    uint8_t* buf = static_cast<uint8_t*>(buffer);
    int64_t pos = 0;
    const char* p = layout;
    Item it;
    // Room for n more bytes at pos.
    auto fits = [&](int64_t n) { return pos + n <= size; };
    while (NextItem(p, &it)) {
        const int n = it.count;
        const int w = it.def->width;
        switch (it.def->kind) {
        case ITEM_NUMBER:
            if (!fits(int64_t(n) * w)) {
                return -1;
            }
            for (int i = 0; i < n; ++i, pos += w) {
                uint64_t v = (w == 8) ? uint64_t(va_arg(ap, int64_t)) : uint64_t(uint32_t(va_arg(ap, int)));
                PutNumber(buf + pos, w, v);
            }
            break;
        case ITEM_FLOAT:
            if (!fits(int64_t(n) * w)) {
                return -1;
            }
            for (int i = 0; i < n; ++i, pos += w) {
                float f = float(va_arg(ap, double));
                uint32_t bits;
                memcpy(&bits, &f, 4);
                NetPutBe32(buf + pos, bits);
            }
            break;
        case ITEM_SKIP:
            if (!fits(n)) {
                return -1;
            }
            pos += n;
            break;
        case ITEM_TEXT: {
            const char* text = va_arg(ap, const char*);
            if (!fits(n)) {
                return -1;
            }
            size_t len = text ? strnlen(text, size_t(n)) : 0;
            memcpy(buf + pos, text ? text : "", len);
            memset(buf + pos + len, 0, size_t(n) - len);
            pos += n;
            break;
        }
        case ITEM_BYTES: {
            const void* src = va_arg(ap, const void*);
            if (!fits(n)) {
                return -1;
            }
            if (src != nullptr) {
                memcpy(buf + pos, src, size_t(n));
            } else {
                memset(buf + pos, 0, size_t(n));
            }
            pos += n;
            break;
        }
        case ITEM_CODE:
            if (!fits(1)) {
                return -1;
            }
            buf[pos++] = uint8_t(n);
            break;
        case ITEM_BLOCK: {
            unsigned len = va_arg(ap, unsigned);
            const void* src = va_arg(ap, const void*);
            int k = len > unsigned(NET_PACK_BLOCK_MAX) ? NET_PACK_BLOCK_MAX : int(len);
            if (!fits(2 + k)) {
                return -1;
            }
            NetPutBe16(buf + pos, uint16_t(k));
            if (src != nullptr) {
                memcpy(buf + pos + 2, src, size_t(k));
            } else {
                memset(buf + pos + 2, 0, size_t(k));
            }
            pos += 2 + k;
            break;
        }
        case ITEM_ZBLOCK: {
            unsigned len = va_arg(ap, unsigned);
            const void* src = va_arg(ap, const void*);
            uint8_t packed[kZWork];
            int k = Deflate(src, len, ZPlainLimit(it), packed);
            if (k < 0 || !fits(2 + k)) {
                return -1;
            }
            NetPutBe16(buf + pos, uint16_t(k));
            memcpy(buf + pos + 2, packed, size_t(k));
            pos += 2 + k;
            break;
        }
        }
    }
    return int(pos);
}

int Pack(void* buffer, int size, const char* layout, ...)
{
    va_list ap;
    va_start(ap, layout);
    int n = PackVap(buffer, size, layout, ap);
    va_end(ap);
    return n;
}

int UnPackVap(const void* buffer, int length, const char* layout, va_list ap)
{
    const uint8_t* buf = static_cast<const uint8_t*>(buffer);
    int64_t pos = 0;
    int whole = 1;
    if (length < 0) {
        length = 0;
    }
    // The next n bytes of the message, or null when the message ends first (then every later
    // item is short as well).
    auto take = [&](int64_t n) -> const uint8_t* {
        if (pos + n > length) {
            pos = length;
            whole = 0;
            return nullptr;
        }
        const uint8_t* at = buf + pos;
        pos += n;
        return at;
    };
    const char* p = layout;
    Item it;
    while (NextItem(p, &it)) {
        const int n = it.count;
        const int w = it.def->width;
        switch (it.def->kind) {
        case ITEM_NUMBER: {
            const uint8_t* in = take(int64_t(n) * w);
            for (int i = 0; i < n; ++i) {
                uint64_t v = in ? GetNumber(in + i * w, w) : 0;
                if (w == 8) {
                    int64_t* out = va_arg(ap, int64_t*);
                    if (out) {
                        *out = int64_t(v);
                    }
                } else {
                    int32_t* out = va_arg(ap, int32_t*);
                    if (out) {
                        *out = int32_t(uint32_t(v));
                    }
                }
            }
            break;
        }
        case ITEM_FLOAT: {
            const uint8_t* in = take(int64_t(n) * w);
            for (int i = 0; i < n; ++i) {
                float* out = va_arg(ap, float*);
                uint32_t bits = in ? NetGetBe32(in + i * w) : 0;
                if (out) {
                    memcpy(out, &bits, 4);
                }
            }
            break;
        }
        case ITEM_SKIP: take(n); break;
        case ITEM_CODE: take(1); break;
        case ITEM_TEXT: {
            char* out = va_arg(ap, char*);
            const uint8_t* in = take(n);
            if (out) {
                size_t len = 0;
                if (in) {
                    len = strnlen(reinterpret_cast<const char*>(in), size_t(n));
                    memcpy(out, in, len);
                }
                out[len] = '\0';
            }
            break;
        }
        case ITEM_BYTES: {
            void* out = va_arg(ap, void*);
            const uint8_t* in = take(n);
            if (out) {
                if (in) {
                    memcpy(out, in, size_t(n));
                } else {
                    memset(out, 0, size_t(n));
                }
            }
            break;
        }
        case ITEM_BLOCK:
        case ITEM_ZBLOCK: {
            int32_t* lenOut = va_arg(ap, int32_t*);
            void* out = va_arg(ap, void*);
            int32_t delivered = 0;
            const uint8_t* head = take(2);
            const uint8_t* data = head ? take(NetGetBe16(head)) : nullptr;
            if (data != nullptr) {
                int k = NetGetBe16(head);
                if (it.def->kind == ITEM_BLOCK) {
                    if (k <= NET_PACK_BLOCK_MAX) {
                        delivered = k;
                        if (out) {
                            memcpy(out, data, size_t(k));
                        }
                    } else {
                        whole = 0; // larger than the receiving area: refused
                    }
                } else {
                    uint8_t plain[kZWork];
                    int m = Inflate(data, k, ZPlainLimit(it), plain);
                    if (m >= 0) {
                        delivered = m;
                        if (out) {
                            memcpy(out, plain, size_t(m));
                        }
                    } else {
                        whole = 0;
                    }
                }
            }
            if (lenOut) {
                *lenOut = delivered;
            }
            break;
        }
        }
    }
    return whole;
}

int UnPack(const void* buffer, int length, const char* layout, ...)
{
    va_list ap;
    va_start(ap, layout);
    int ok = UnPackVap(buffer, length, layout, ap);
    va_end(ap);
    return ok;
}

int GetPackSize(const char* layout)
{
    int64_t total = 0;
    const char* p = layout;
    Item it;
    while (NextItem(p, &it)) {
        switch (it.def->kind) {
        case ITEM_BLOCK:
        case ITEM_ZBLOCK: return NET_PACK_BLOCK_LAYOUT_SIZE;
        case ITEM_CODE: total += 1; break;
        default: total += int64_t(it.count) * it.def->width; break;
        }
        if (total > kCountMax) {
            total = kCountMax;
        }
    }
    return int(total);
}

uint64_t NetSwap64(uint64_t value) { return __builtin_bswap64(value); }
