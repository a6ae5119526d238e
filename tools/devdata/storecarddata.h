// storecarddata.h -- the development cards of a store's scripted cabinets (scripts/store.sh
// --scripted-cards): cabinet k's registered card, its player's name, its account at the store and
// a StoreFight record that knows every other scripted cabinet's player as a rival
//
//   const std::vector<uint8_t> block = wzdev::ScriptedCardBlock(1, 2);   // the reader's data area
//   wzdevcards card 1 2 block.bin; wzdevcards accounts 2 > cards.txt       // scripts/store.sh
//
// Cabinet k's card (1-4 of n scripted cabinets) is of the current version, with 10 plays made and a
// female character 1. Its StoreFight record holds the other cabinets' players in slots 0, 1 ...
// (cabinet order), each with its user id and name and a record of 2 wins and 2 losses (class 2,
// equal: a win makes it 3, a loss 1, a draw 5, so the class changes on every outcome), the newest
// result a win for the lower-numbered cabinet; both sides of a pair hold the same record, wins and
// losses exchanged. Another record may be given (the lower-numbered cabinet's view): 3-2-0 makes
// the lower-numbered player the leader (class 3, the side asked for a handicap) and the other the
// one behind (class 1, who may ask).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wzdev {

constexpr int32_t kScriptedCards = 4;
constexpr uint16_t kScriptedCardPlays = 10;
// The pairing record both sides start from (the lower-numbered cabinet's view).
constexpr uint16_t kScriptedRivalWins = 2, kScriptedRivalLosses = 2, kScriptedRivalDraws = 0;
struct ScriptedRecord {
    uint16_t wins = kScriptedRivalWins, losses = kScriptedRivalLosses, draws = kScriptedRivalDraws;
};
// "W-L-D" (each 0-9999) into *out; false (and *out unchanged) for anything else.
bool ParseScriptedRecord(const char* text, ScriptedRecord* out);
// The store's delivered conditional title (title35_etc3_store.ini): earned through a met human
// player whose special id is 0, as every scripted card's is.
constexpr uint16_t kStoreMetPlayerTitle = 3101;

// Cabinet k's card: the reader's card id, its access code, the account's user id and the name.
uint32_t ScriptedCardId(int32_t k);
uint32_t ScriptedCardAccessCode(int32_t k);
uint32_t ScriptedCardUserId(int32_t k);
std::string ScriptedCardName(int32_t k);
// The 980-byte card image of cabinet k of n, and the 1984-byte data area the reader holds for it
// (the image, its check byte, the mirror and an ordinary card's trailer). Empty when k or n is
// out of range. The card's PlayerStatus.League byte is league (0 the lowest; the league road's
// kDevRoundRobinLeague, battletypeparams.h, makes its national match the round robin).
std::vector<uint8_t> ScriptedCardImage(int32_t k, int32_t n, const ScriptedRecord& record = {}, uint8_t league = 0);
std::vector<uint8_t> ScriptedCardBlock(int32_t k, int32_t n, const ScriptedRecord& record = {}, uint8_t league = 0);
// The 1984-byte data area the card manager writes for an image (its first 984 bytes at most):
// the bytes, the status byte, the check byte, the mirror and the trailer of the kind (7 an
// ordinary card).
std::vector<uint8_t> CardDataArea(const std::vector<uint8_t>& image, uint8_t status = 0, uint8_t kind = 7);
// The store master's cards-file lines (hostsim/master/fakecards.h) of the n cards' accounts; with
// an event floor (0-998) also each card's record of the development tower (kScriptedEventId),
// standing on that floor (its highest one too) with three tickets.
constexpr int32_t kScriptedEventId = 100; // devtower.conf's id
std::string ScriptedCardAccounts(int32_t n, int32_t eventFloor = -1);

} // namespace wzdev
