// iccardaccess.cpp -- access codes: MD5 check part, Solitaire digit cipher on a 22-card deck,
// and the 32-bit access value the reader is shown
#include "devices/iccardaccess.h"

#include <cstdio>
#include <cstring>

#include "platform/am_misc.h"

namespace {

// Built-in default; a cabinet's set-up replaces it with IcCardKeys_Set.
constexpr IcCardKeys kDefaultKeys = {"01013", "3A7F19C0B25D8E46", 0x5A3C96E1u};
IcCardKeys g_keys = kDefaultKeys;

static_assert(sizeof(amMiscMd5Context) <= sizeof(IcCardMd5::context), "digest context fits");

amMiscMd5Context* Ctx(IcCardMd5* md5) { return reinterpret_cast<amMiscMd5Context*>(md5->context); }

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// S[i] := H[k_i]; false for a bad key character.
bool Scramble(const uint8_t digest[16], const char* key, uint8_t s[16])
{
    for (int i = 0; i < 16; ++i) {
        const int k = HexValue(key[i]);
        if (k < 0) {
            return false;
        }
        s[i] = digest[k];
    }
    return true;
}

void Digest(const void* data, uint32_t length, uint8_t out[16])
{
    IcCardMd5 md5;
    IcCardMd5_Init(&md5);
    IcCardMd5_Update(&md5, data, length);
    IcCardMd5_Final(&md5, out);
}

// ---- the digit cipher ----
constexpr int kDeck = 22;
constexpr int kJokerA = 21;
constexpr int kJokerB = 22;

struct Deck {
    int card[kDeck];
};

int Value(int card) { return card == kJokerB ? kJokerA : card; }

int IndexOf(const Deck& d, int card)
{
    for (int i = 0; i < kDeck; ++i) {
        if (d.card[i] == card) {
            return i;
        }
    }
    return 0;
}

void MoveDown(Deck* d, int card)
{
    const int i = IndexOf(*d, card);
    if (i < kDeck - 1) {
        d->card[i] = d->card[i + 1];
        d->card[i + 1] = card;
        return;
    }
    // From the bottom it goes to index 1, the cards at 1-20 moving down one place.
    for (int j = kDeck - 1; j > 1; --j) {
        d->card[j] = d->card[j - 1];
    }
    d->card[1] = card;
}

// The cards at v..20, then 0..v-1, then the bottom card.
void CountCut(Deck* d, int v)
{
    if (v <= 0 || v >= kDeck - 1) {
        return;
    }
    Deck out;
    int n = 0;
    for (int i = v; i < kDeck - 1; ++i) {
        out.card[n++] = d->card[i];
    }
    for (int i = 0; i < v; ++i) {
        out.card[n++] = d->card[i];
    }
    out.card[n] = d->card[kDeck - 1];
    *d = out;
}

int KeystreamStep(Deck* d)
{
    for (;;) {
        MoveDown(d, kJokerA);
        MoveDown(d, kJokerB);
        MoveDown(d, kJokerB);
        int f = IndexOf(*d, kJokerA);
        int s = IndexOf(*d, kJokerB);
        if (f > s) {
            const int t = f;
            f = s;
            s = t;
        }
        Deck cut;
        int n = 0;
        for (int i = s + 1; i < kDeck; ++i) {
            cut.card[n++] = d->card[i];
        }
        for (int i = f; i <= s; ++i) {
            cut.card[n++] = d->card[i];
        }
        for (int i = 0; i < f; ++i) {
            cut.card[n++] = d->card[i];
        }
        *d = cut;
        CountCut(d, Value(d->card[kDeck - 1]));
        const int out = d->card[Value(d->card[0])];
        if (out != kJokerA && out != kJokerB) {
            return out;
        }
    }
}

} // namespace

const IcCardKeys& IcCardKeys_Get() { return g_keys; }

void IcCardKeys_Set(const IcCardKeys& keys)
{
    g_keys = keys;
    g_keys.prefix[sizeof(g_keys.prefix) - 1] = '\0';
    g_keys.key[sizeof(g_keys.key) - 1] = '\0';
}

void IcCardKeys_Reset() { g_keys = kDefaultKeys; }

void IcCardMd5_Init(IcCardMd5* md5) { amMiscMd5Init(Ctx(md5)); }

void IcCardMd5_Update(IcCardMd5* md5, const void* data, uint32_t length) { amMiscMd5Transform(Ctx(md5), length, data); }

void IcCardMd5_Final(IcCardMd5* md5, uint8_t digest[16])
{
    amMiscMd5Final(Ctx(md5));
    memcpy(digest, Ctx(md5)->digest, 16);
}

void IcCardAccessCode_Cipher(int32_t mode, const char* key, const char* input, char* out)
{
    if (mode != 0 && mode != 1) {
        return;
    }
    Deck d;
    for (int i = 0; i < kDeck; ++i) {
        d.card[i] = i + 1;
    }
    for (const char* c = key; *c != '\0'; ++c) {
        KeystreamStep(&d);
        CountCut(&d, *c - '0' + 1);
    }
    size_t n = 0;
    for (const char* c = input; *c != '\0'; ++c) {
        const int k = KeystreamStep(&d);
        const int digit = *c - '0';
        const int r = mode == 0 ? (digit + k) % 10 : ((digit - k) % 10 + 10) % 10;
        out[n++] = char('0' + r);
    }
    out[n] = '\0';
}

int32_t IcCardAccessCode_Make(uint32_t number, const char* prefix, const char* key, char* out)
{
    char d[12];
    snprintf(d, sizeof(d), "%08u", unsigned(number % 100000000u));
    uint8_t h[16];
    Digest(d, 8, h);
    uint8_t s[16];
    if (!Scramble(h, key, s)) {
        return 1;
    }
    // 128 bits, least significant first, cut into five 23-bit chunks and one of 13.
    uint32_t v = 0;
    for (int start = 0; start < 128; start += 23) {
        const int len = start + 23 <= 128 ? 23 : 128 - start;
        uint32_t chunk = 0;
        for (int b = 0; b < len; ++b) {
            const int j = start + b;
            chunk |= uint32_t((s[j / 8] >> (j % 8)) & 1u) << b;
        }
        v ^= chunk;
    }
    char q[12];
    snprintf(q, sizeof(q), "%07u", unsigned(v % 10000000u));
    char e[12];
    IcCardAccessCode_Cipher(0, q, d, e);
    memcpy(out, prefix, 5);
    memcpy(out + 5, e, 8);
    memcpy(out + 13, q, 7);
    out[20] = '\0';
    return 0;
}

int32_t IcCardAccessCode_Check(const char* code, const char* prefix, const char* key, uint32_t* number)
{
    if (code == nullptr || strnlen(code, 21) != 20) {
        return 2;
    }
    char e[9];
    char q[8];
    memcpy(e, code + 5, 8);
    e[8] = '\0';
    memcpy(q, code + 13, 7);
    q[7] = '\0';
    for (int i = 0; i < 20; ++i) {
        if (i >= 5 && (code[i] < '0' || code[i] > '9')) {
            return 2;
        }
    }
    char dd[9];
    IcCardAccessCode_Cipher(1, q, e, dd);
    uint32_t n = 0;
    for (int i = 0; i < 8; ++i) {
        n = n * 10 + uint32_t(dd[i] - '0');
    }
    char again[21];
    if (IcCardAccessCode_Make(n, prefix, key, again) != 0 || strcmp(again, code) != 0) {
        return 2;
    }
    if (number != nullptr) {
        *number = n;
    }
    return 0;
}

int32_t IcCardAccessCode_Hash32(uint32_t number, const char* /*prefix*/, const char* key, uint32_t* result)
{
    const uint32_t x = number ^ g_keys.mix;
    const uint8_t bytes[4] = {uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)};
    uint8_t h[16];
    Digest(bytes, 4, h);
    uint8_t s[16];
    if (!Scramble(h, key, s)) {
        return 1;
    }
    uint32_t r = 0;
    for (int i = 0; i < 4; ++i) {
        r = (r << 8) | uint8_t(s[i] ^ s[i + 4] ^ s[i + 8] ^ s[i + 12]);
    }
    *result = r;
    return 0;
}

uint32_t IcCardAccessCode_AccessValue(uint32_t cardId, uint8_t /*cardType*/)
{
    uint32_t value = 0;
    const int32_t r = IcCardAccessCode_Hash32(cardId, g_keys.prefix, g_keys.key, &value);
    return r == 1 || r == 2 ? 0xFFFFFFFFu : value;
}
