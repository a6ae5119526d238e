// storecarddata.cpp -- the scripted cabinets' development cards
#include "tools/devdata/storecarddata.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "devices/iccardmgr.h"
#include "player/iccarddata.h"

namespace wzdev {

namespace {

constexpr size_t kStatusAt = 4;       // the image's player status
constexpr size_t kCharacterAt = 466;  // its character record (sex, then the type)
constexpr size_t kStoreFightAt = 516; // its StoreFight record
constexpr uint8_t kOrdinaryKind = 7;  // the trailer kind of an ordinary card

// With n capped at kScriptedCards, a card names at most three rivals, and k = 0 or k > n fails.
bool InRange(int32_t k, int32_t n) { return n >= 1 && n <= kScriptedCards && k >= 1 && k <= n; }

void Put16(std::vector<uint8_t>& img, size_t at, uint16_t v)
{
    img[at] = uint8_t(v);
    img[at + 1] = uint8_t(v >> 8);
}

// Four results, newest first (1 win, 0 lose), the other four slots none (3).
uint16_t History(bool newestWin)
{
    // Two bits a slot, the newest in the lowest bits. newestWin gives 1, 0, 1, 0 and then 3s,
    // 0xFF11; otherwise 0, 1, 0, 1 and 3s, 0xFF44.
    uint16_t h = 0;
    for (int i = 0; i < 8; ++i) {
        const uint16_t code = i >= 4 ? 3 : uint16_t((i % 2 == 0) == newestWin ? 1 : 0);
        h = uint16_t(h | code << (2 * i));
    }
    return h;
}

} // namespace

bool ParseScriptedRecord(const char* text, ScriptedRecord* out)
{
    if (text == nullptr) {
        return false;
    }
    // The numbers collect here first, so a text that fails at its last part leaves *out as it was.
    uint16_t v[3] = {};
    const char* p = text;
    for (int i = 0; i < 3; ++i) {
        int digits = 0;
        uint32_t n = 0;
        // Stopping at a fifth digit keeps n from overflowing and still lets the test below tell
        // "12345" from "1234". Leading zeros count as digits.
        for (; *p >= '0' && *p <= '9' && digits < 5; ++p, ++digits) {
            n = n * 10 + uint32_t(*p - '0');
        }
        // The last number must end the text, so "3-2-0" passes while "3-2", "3--0" and "3-2-0 "
        // fail.
        if (digits == 0 || digits > 4 || *p != (i < 2 ? '-' : '\0')) {
            return false;
        }
        v[i] = uint16_t(n);
        p += i < 2 ? 1 : 0;
    }
    out->wins = v[0];
    out->losses = v[1];
    out->draws = v[2];
    return true;
}

uint32_t ScriptedCardId(int32_t k) { return 0x57A10100u + uint32_t(k); }
uint32_t ScriptedCardAccessCode(int32_t k) { return 0x5C0A0000u + uint32_t(k); }
uint32_t ScriptedCardUserId(int32_t k) { return 70000u + uint32_t(k); }
std::string ScriptedCardName(int32_t k) { return "STORE" + std::to_string(k); }

std::vector<uint8_t> ScriptedCardImage(int32_t k, int32_t n, const ScriptedRecord& record, uint8_t league)
{
    if (!InRange(k, n)) {
        return {};
    }
    std::vector<uint8_t> img(ICCARD_IMAGE_SIZE, 0);
    Put16(img, 0, 2); // version 2.8
    Put16(img, 2, 8);
    Put16(img, kStatusAt + offsetof(PlayerStatus, Rest), kScriptedCardPlays);
    Put16(img, kStatusAt + offsetof(PlayerStatus, UpDateNum), 3);
    img[kStatusAt + offsetof(PlayerStatus, Possible)] = 1;
    img[kStatusAt + offsetof(PlayerStatus, League)] = league;
    const std::string name = ScriptedCardName(k);
    memcpy(&img[kStatusAt + offsetof(PlayerStatus, Name)], name.data(), name.size());
    img[kCharacterAt] = 1; // female character 1
    img[kCharacterAt + 1] = 1;
    // Counts apart from j because the card's own cabinet is skipped: for k = 2 of 3, cabinet 1
    // goes to slot 0 and cabinet 3 to slot 1.
    int32_t slot = 0;
    for (int32_t j = 1; j <= n; ++j) {
        if (j == k) {
            continue;
        }
        StoreFight::Entry e = {};
        const std::string rival = ScriptedCardName(j);
        memcpy(e.Name, rival.data(), rival.size());
        e.Id = ScriptedCardUserId(j);
        // The record is the lower cabinet's view, so the higher one swaps it: 3-2-0 is stored as 3
        // wins, 2 losses on card 1 and 2 wins, 3 losses on card 2. The history mirrors likewise
        // but holds the same four results whatever the record's counts.
        const bool lower = k < j;
        e.Win = lower ? record.wins : record.losses;
        e.Lose = lower ? record.losses : record.wins;
        e.Draw = record.draws;
        e.History = History(lower);
        memcpy(&img[kStoreFightAt + offsetof(StoreFight, Entries) + sizeof e * size_t(slot)], &e, sizeof e);
        ++slot;
    }
    return img;
}

std::vector<uint8_t> CardDataArea(const std::vector<uint8_t>& image, uint8_t status, uint8_t kind)
{
    std::vector<uint8_t> b(ICCARD_BLOCK_SIZE, 0);
    memcpy(b.data(), image.data(), image.size() < size_t(ICCARD_WRITE_MAX) ? image.size() : ICCARD_WRITE_MAX);
    b[ICCARD_STATUS_BYTE] = status;
    // The check byte is the XOR of every byte before it, so those bytes must be final by now.
    uint8_t x = 0;
    for (int32_t i = 0; i < ICCARD_CHECK_BYTE; ++i) {
        x ^= b[size_t(i)];
    }
    b[ICCARD_CHECK_BYTE] = x;
    // Copied after the check byte is set, so that the second copy repeats the finished first one.
    memcpy(&b[ICCARD_MIRROR], b.data(), ICCARD_MIRROR);
    const uint8_t trailer[8] = {0, 1, 2, 3, 4, kind, 6, kind};
    memcpy(&b[ICCARD_BLOCK_SIZE - 8], trailer, sizeof trailer);
    return b;
}

std::vector<uint8_t> ScriptedCardBlock(int32_t k, int32_t n, const ScriptedRecord& record, uint8_t league)
{
    const std::vector<uint8_t> img = ScriptedCardImage(k, n, record, league);
    // An empty image must not go on to CardDataArea, which would wrap it as a full-sized block of
    // zeros with a valid check byte and trailer.
    return img.empty() ? img : CardDataArea(img);
}

std::string ScriptedCardAccounts(int32_t n, int32_t eventFloor)
{
    std::string lines;
    // An n above kScriptedCards fails at k = 1, so the result is empty rather than cut to four
    // cards.
    for (int32_t k = 1; InRange(k, n); ++k) {
        char line[64];
        snprintf(line, sizeof line, "account 0x%08X %u # %s\n", unsigned(ScriptedCardAccessCode(k)),
                 unsigned(ScriptedCardUserId(k)), ScriptedCardName(k).c_str());
        lines += line;
        // A floor outside the range, as the default -1, drops only the event lines; the accounts
        // are still listed.
        if (eventFloor >= 0 && eventFloor <= 998) {
            snprintf(line, sizeof line, "event 0x%08X %d %d %d 3\n", unsigned(ScriptedCardAccessCode(k)),
                     int(kScriptedEventId), int(eventFloor), int(eventFloor));
            lines += line;
        }
    }
    return lines;
}

} // namespace wzdev
