// store_doubles_display_test.cpp -- the store's doubles: four cabinets form two pairs and play to
// the result, and four card cabinets register their new pairs
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/servrecords.h"
#include "program/programrun_testing.h"
#include "program/roads/storekit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/testing.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/storecarddata.h"

namespace storekit {
namespace {

// ---- a doubles match of two pairs

// The pairs of the match as a play log names them ("!PL member,position,name,kind"): the players
// at the cabinet's own places 0 and 1 are one pair, 2 and 3 the other; each pair's names in order,
// then the pairs in order, so that every cabinet tells the same pairs alike. Empty when a place is
// missing.
std::vector<std::vector<std::string>> LoggedPairs(const std::string& log)
{
    std::vector<std::string> byPlace(4);
    for (size_t at = log.find("!PL "); at != std::string::npos; at = log.find("!PL ", at + 1)) {
        int member = -1, place = -1;
        char name[64] = {};
        if (sscanf(log.c_str() + at, "!PL %d,%d,%63[^,]", &member, &place, name) == 3 && place >= 0 && place < 4) {
            byPlace[size_t(place)] = name;
        }
    }
    std::vector<std::vector<std::string>> pairs = {{byPlace[0], byPlace[1]}, {byPlace[2], byPlace[3]}};
    for (std::vector<std::string>& pair : pairs) {
        if (pair[0].empty() || pair[1].empty()) {
            return {};
        }
        std::sort(pair.begin(), pair.end());
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}
// The kinds of the match's players in a play log ("M" the own, "R" another human, "C" a CPU).
std::string LoggedKinds(const std::string& log)
{
    std::string kinds;
    for (size_t at = log.find("!PL "); at != std::string::npos; at = log.find("!PL ", at + 1)) {
        const size_t end = log.find_first_of("\r\n", at);
        const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
        kinds += line.substr(line.rfind(',') + 1);
    }
    return kinds;
}

// Each answer round's seats as the doubles quiz logs them ("-R type,side,position,member,result,
// order,time[,text]", one line a display position, so in the cabinet's own order), by member:
// "member:order,time" for members 0 to 3. The result is left out: a partner's right half stays
// right on the others but is its own cabinet's miss once the pair missed.
std::vector<std::string> LoggedSeats(const std::string& log)
{
    std::vector<std::string> rounds;
    std::vector<std::string> byMember(4);
    int lines = 0;
    for (size_t at = log.find("\n-R "); at != std::string::npos; at = log.find("\n-R ", at + 1)) {
        char type = 0;
        int side = 0, position = 0, member = -1, result = 0, order = 0, time = 0;
        if (sscanf(log.c_str() + at + 1, "-R %c,%d,%d,%d,%d,%d,%d", &type, &side, &position, &member, &result, &order,
                   &time) != 7 ||
            member < 0 || member > 3) {
            continue;
        }
        byMember[size_t(member)] = std::to_string(member) + ":" + std::to_string(order) + "," + std::to_string(time);
        if (++lines % 4 == 0) {
            std::string round;
            for (const std::string& seat : byMember) {
                round += (round.empty() ? "" : " ") + seat;
            }
            rounds.push_back(round);
            byMember.assign(4, "");
        }
    }
    return rounds;
}

// The doubles qualifying result (the match's last round ends on it): its board across the middle
// and a placing's label at the left end of each of its four rows (tools/devdata/
// matchresultsdata.cpp: the rows 90 pixels apart from 135 above the board's middle).
bool DoublesResultBoard(const wztest::Frame& f)
{
    constexpr wztest::Box kBoard = {172, 240, 851, 559}; // 800 x 440 at (512, 400), 60 in from its edges
    if (wztest::CellPixels(f, kBoard, 5) * 100 < (kBoard.x1 - kBoard.x0 + 1) * (kBoard.y1 - kBoard.y0 + 1) * 40) {
        return false;
    }
    for (int d = 0; d < 4; ++d) {
        const int y = 265 + 90 * d;
        const wztest::Box label = {186, y - 14, 237, y + 13}; // 64 x 40 at (212, y), 6 in
        if (wztest::CellPixels(f, label, 8) * 100 < (label.x1 - label.x0 + 1) * (label.y1 - label.y0 + 1) * 60) {
            return false;
        }
    }
    return true;
}

// The four cabinets' logs of one doubles match: the store master answered each as one with the
// match server behind it, no cabinet went down, no seat is a CPU, and the four play logs name the
// same two pairs and, member by member, the same score lines and the same press orders and times
// in every answer round.
void ExpectDoublesLogsAlike(Store& store, const std::string& dir, int cabinets)
{
    std::vector<std::vector<std::string>> firstPairs;
    LoggedMatch first;
    std::vector<std::string> firstSeats;
    for (int k = 1; k <= cabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const std::string cabinet = store.Cabinet(k);
        EXPECT_NE(cabinet.find("Current Serv 2"), std::string::npos) << "the store master's server type";
        EXPECT_EQ(DownReasons(cabinet), std::vector<std::string>{});
        const std::string log = PlayLog(dir, k);
        EXPECT_EQ(LoggedKinds(log).find('C'), std::string::npos) << "no CPU seat: " << LoggedKinds(log);
        const std::vector<std::vector<std::string>> pairs = LoggedPairs(log);
        const LoggedMatch m = ReadMatch(log);
        EXPECT_EQ(pairs.size(), 2u) << log;
        EXPECT_FALSE(m.scores.empty()) << log;
        // A score line's columns are the members, whatever the cabinet's view: its kinds are the
        // players' kinds by member (the own "M" at the own member).
        for (const std::string& letters : m.letters) {
            EXPECT_EQ(letters, LoggedKinds(log)) << "a score line in member order";
        }
        const std::vector<std::string> seats = LoggedSeats(log);
        EXPECT_FALSE(seats.empty()) << log;
        if (k == 1) {
            firstPairs = pairs;
            first = m;
            firstSeats = seats;
            continue;
        }
        EXPECT_EQ(pairs, firstPairs);
        EXPECT_EQ(m.names, first.names);
        EXPECT_EQ(m.scores, first.scores) << "every score line, member by member";
        EXPECT_EQ(seats, firstSeats) << "every answer round's press orders and times, member by member";
        // The doubles match ends on the pairs' result, not the four-player one: it logs no "!RANK".
        EXPECT_EQ(m.ranks, first.ranks);
    }
}

// Four scripted cabinets choose the doubles together (store.sh --scripted-mode doubles): the store
// master answers as one with the match server behind it (server type 2), each cabinet's partner
// search meets another cabinet of the store, both pairs ask for their rivals' pair and wzmatchd
// binds them, and the four play one doubles match: every window shows its qualifying
// result, and comes to the match's end. No cabinet went down, so no seat is a CPU; the four play
// logs name the same two pairs and, member by member, the same score lines and the same press
// orders and times in every answer round.
TEST(Store, FourScriptedCabinetsFormTwoPairsAndPlayADoublesMatchToItsResult)
{
    if (const std::string missing = wztest::ProgramRun::MissingData(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    constexpr int kCabinets = 4;
    wztest::TempDir dir;
    Store store(dir.Path());
    store.HoldFrames(kCabinets); // undrawn but for a picture now and then until the board is due
    std::unique_ptr<StoreScreen> screen = StartScripted(store, kCabinets, {"--scripted-mode", "doubles"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    // The doubles quiz has no question band of the four-player quiz's sheets: its rounds are told by
    // the play logs below, the windows by the qualifying result's board.
    const StoreStep result = {"the doubles qualifying result", 56000, // 18,816 frames from the store's start
                              [](int, const wztest::Frame& f) { return DoublesResultBoard(f); }, true,
                              [&store](int k) { return QualifyingResults(store.Cabinet(k)) > 0; }};
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(store, *screen, kCabinets,
                                         "the doubles match's end: the attract mode's title, or the mode select of a "
                                         "continue",
                                         22000, result)); // 7,176 frames after the result
    ExpectDoublesLogsAlike(store, dir.Path(), kCabinets);
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
}

// ---- a doubles match of two card pairs

// The scripted cards' names in the order a name is looked for: the finder takes a name whose
// glyphs all have their strokes there, so "STORE1" is also found on "STORE4" (a 1's stroke is in
// the 4); each digit is looked for before those whose strokes it holds.
constexpr int kCardLookOrder[] = {4, 2, 3, 1};
// Which scripted card's name (one of the first cabinets, not own) the finder reads in the box at a
// glyph size; 0 when none.
int CardNameIn(const wztest::Frame& f, const wztest::Box& within, float size, int own, int cabinets)
{
    for (const int j : kCardLookOrder) {
        if (j != own && j <= cabinets && wztest::FindText(f, wzdev::ScriptedCardName(j), nullptr, within, size)) {
            return j;
        }
    }
    return 0;
}
// The doubles result's name plate (the standard plate, 240 x 60, centred on its base at y 575) at
// x: a card's name printed black on it at the plate's text size (26, a size around it tried too). Its glyphs' dark
// cores are the strokes; the rest of the window black for the finder. The card whose name it is (own included), 0 when
// none.
int PlateCard(const wztest::Frame& f, float x, int only, int cabinets)
{
    constexpr float kPlateY = 575.0f;
    const wztest::Box plate = {int(x) - 120, int(kPlateY) - 30, int(x) + 120, int(kPlateY) + 30};
    // The plate's ground is cell 12's blue; a glyph's pixels, its core black and its edges the
    // ground darkened, have a third less blue or more (as the roads read a card's plate).
    const uint32_t kStroke = (wzdev::QuizCellColour(12) & 0xFFu) * 2 / 3;
    wztest::Frame strokes = f;
    for (size_t i = 0; i < strokes.px.size(); ++i) {
        const int px = int(i % wztest::kWindowWidth), py = int(i / wztest::kWindowWidth);
        strokes.px[i] = plate.Has(px, py) && (f.px[i] & 0xFFu) < kStroke ? 0x00FFFFFFu : 0u;
    }
    const wztest::Box within = {plate.x0 - 10, plate.y0 - 10, plate.x1 + 10, plate.y1 + 10};
    for (const float size : {26.0f, 27.0f, 25.0f}) {
        if (only != 0 && wztest::FindText(strokes, wzdev::ScriptedCardName(only), nullptr, within, size / 32.0f)) {
            return only;
        }
        if (const int card = only == 0 ? CardNameIn(strokes, within, size / 32.0f, 0, cabinets) : 0; card != 0) {
            return card;
        }
    }
    return 0;
}
// A development doubles item's box (tools/devdata/doublesdata.h), two thirds of it at least in
// its cell.
// Two thirds at least of the box in the cell.
bool CellBoxShown(const wztest::Frame& f, const wztest::Box& b, int32_t cell)
{
    return wztest::CellPixels(f, b, cell) * 3 > (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * 2;
}
// A development doubles item's box, in from its edges.
wztest::Box ItemBox(const wzdev::DoublesItem& item, int in)
{
    const int hw = int(item.w / 2) - in, hh = int(item.h / 2) - in;
    return {int(item.x) - hw, int(item.y) - hh, int(item.x) + hw, int(item.y) + hh};
}
bool DoublesItemShown(const wztest::Frame& f, const wzdev::DoublesItem& item)
{
    return CellBoxShown(f, ItemBox(item, 6), item.cell);
}

// ---- the new pair's profile on a partner's window (tools/devdata/doublesdata.h)

// Which scripted card's name (own included) the finder reads in the box at one of the sizes; 0
// when none.
int CardNameAt(const wztest::Frame& f, const wztest::Box& within, const std::vector<float>& sizes, int cabinets)
{
    for (const float size : sizes) {
        for (const int j : kCardLookOrder) {
            if (j <= cabinets && wztest::FindText(f, wzdev::ScriptedCardName(j), nullptr, within, size / 32.0f)) {
                return j;
            }
        }
    }
    return 0;
}

// What a cabinet's window showed of its pair's profile.
struct ProfileSeen {
    // The selection: the profile window, the name window, the name and ok buttons and the six
    // relationship buttons in their places, all at once, none of them chosen; the card names on
    // the name window's left and right half, first read together; the two read in each other's
    // place later (the name order turned); the relationship buttons whose word was read.
    bool view = false, chosen = false;
    int left = 0, right = 0;
    bool turned = false;
    unsigned words = 0;
    // The confirmation: its window with its yes and no beside each other.
    bool confirm = false;
    // The window of the pair name without the confirmation's buttons: the final one (or the
    // confirmation's while the partner's decision comes). Its texts are text textures, whose glyphs
    // stand wider apart than the printer's: not read.
    bool last = false;
};
// Reads the profile off one window read (shots of its first sight beside the others' when asked).
void ReadProfile(const wztest::Frame& f, int cabinets, ProfileSeen* seen, const std::string& shot)
{
    using wzdev::DoublesItem;
    const DoublesItem& names = wzdev::kDoublesNameWindow;
    const DoublesItem& window = wzdev::kDoublesProfileWindow;
    // The windows' ends, beside the texts on them; a button's upper strip, above its word.
    const int nx0 = int(names.x - names.w / 2), nx1 = int(names.x + names.w / 2) - 1;
    const int ny0 = int(names.y - names.h / 2), ny1 = int(names.y + names.h / 2) - 1;
    bool view = CellBoxShown(f, {nx0 + 8, ny0 + 8, nx0 + 48, ny1 - 8}, names.cell) &&
                CellBoxShown(f, {nx1 - 48, ny0 + 8, nx1 - 8, ny1 - 8}, names.cell) &&
                CellBoxShown(f,
                             {int(window.x - window.w / 2) + 8, int(window.y) - 40, int(window.x - window.w / 2) + 40,
                              int(window.y) + 40},
                             window.cell) &&
                CellBoxShown(f, ItemBox(wzdev::kDoublesNameButton, 8), wzdev::kDoublesNameButton.cell) &&
                CellBoxShown(f, ItemBox(wzdev::kDoublesOkButton, 8), wzdev::kDoublesOkButton.cell);
    bool anyChosen = false;
    for (int32_t r = 0; r < 6; ++r) {
        const DoublesItem b = wzdev::DoublesRelationButton(r);
        const wztest::Box top = {int(b.x - b.w / 2) + 8, int(b.y - b.h / 2) + 3, int(b.x + b.w / 2) - 8,
                                 int(b.y - b.h / 2) + 10};
        view = view && (CellBoxShown(f, top, b.cell) || CellBoxShown(f, top, wzdev::kDoublesRelationChosenCell));
        anyChosen = anyChosen || CellBoxShown(f, top, wzdev::kDoublesRelationChosenCell);
    }
    if (view) {
        if (!seen->view && !shot.empty()) {
            wztest::SavePng(f, shot + "_view.png");
        }
        seen->view = true;
        seen->chosen = seen->chosen || anyChosen;
        const std::vector<float> sizes = {48.0f, 46.0f, 50.0f};
        if (seen->left == 0 || !seen->turned) {
            const int left = CardNameAt(f, {nx0 - 4, ny0 - 4, int(names.x), ny1 + 4}, sizes, cabinets);
            const int right = left != 0 ? CardNameAt(f, {int(names.x), ny0 - 4, nx1 + 4, ny1 + 4}, sizes, cabinets) : 0;
            if (seen->left == 0 && left != 0 && right != 0) {
                seen->left = left;
                seen->right = right;
            } else if (seen->left != 0 && left == seen->right && right == seen->left) {
                seen->turned = true;
                if (!shot.empty()) {
                    wztest::SavePng(f, shot + "_turned.png");
                }
            }
        }
        static const char* const kWords[6] = {"友達", "カップル", "家族", "同僚", "師弟", "Zg×Zg仲間"};
        for (int32_t r = 0; r < 6; ++r) {
            const DoublesItem b = wzdev::DoublesRelationButton(r);
            const wztest::Box on = {int(b.x - b.w / 2) - 12, int(b.y - b.h / 2) - 12, int(b.x + b.w / 2) + 12,
                                    int(b.y + b.h / 2) + 12};
            for (const float size : {34.0f, 33.0f, 35.0f}) {
                if ((seen->words & (1u << r)) == 0 && wztest::FindText(f, kWords[r], nullptr, on, size / 32.0f)) {
                    seen->words |= 1u << r;
                }
            }
        }
    }
    // The confirmation's window in its cell (the final one's place), its yes and no on theirs.
    const DoublesItem& check = wzdev::kDoublesCheckWindow;
    const int cx0 = int(check.x - check.w / 2), cx1 = int(check.x + check.w / 2) - 1;
    const int cy0 = int(check.y - check.h / 2), cy1 = int(check.y + check.h / 2) - 1;
    if (!seen->confirm && CellBoxShown(f, {cx0 + 8, cy0 + 8, cx0 + 40, cy1 - 8}, check.cell) &&
        CellBoxShown(f, {cx1 - 40, cy0 + 8, cx1 - 8, cy1 - 8}, check.cell) &&
        CellBoxShown(f, ItemBox(wzdev::kDoublesCheckYes, 8), wzdev::kDoublesCheckYes.cell) &&
        CellBoxShown(f, ItemBox(wzdev::kDoublesCheckNo, 8), wzdev::kDoublesCheckNo.cell)) {
        seen->confirm = true;
        if (!shot.empty()) {
            wztest::SavePng(f, shot + "_confirm.png");
        }
    }
    // The final window's place in its cell, no yes beside it.
    const DoublesItem& last = wzdev::kDoublesFinalWindow;
    const int fx0 = int(last.x - last.w / 2), fx1 = int(last.x + last.w / 2) - 1;
    const int fy0 = int(last.y - last.h / 2), fy1 = int(last.y + last.h / 2) - 1;
    if (!seen->last && CellBoxShown(f, {fx0 + 8, fy0 + 8, fx0 + 40, fy1 - 8}, last.cell) &&
        CellBoxShown(f, {fx1 - 40, fy0 + 8, fx1 - 8, fy1 - 8}, last.cell) &&
        !CellBoxShown(f, ItemBox(wzdev::kDoublesCheckYes, 8), wzdev::kDoublesCheckYes.cell)) {
        seen->last = true;
        if (!shot.empty()) {
            wztest::SavePng(f, shot + "_final.png");
        }
    }
}
// The profile as both partners' windows showed it: the selection with the leader's card named
// first (left) and the other second, then (the leader's player turned the order) each in the
// other's place; no relationship chosen and every word on its button; the confirmation with its yes
// and no (the leader's "ok" came with time left: the confirmation waits for its answer); then the
// window of the pair name.
void ExpectProfileSeen(const ProfileSeen& seen, int leader, int other)
{
    SCOPED_TRACE("the pair profile on the window");
    EXPECT_TRUE(seen.view) << "the profile's windows and buttons in place";
    EXPECT_FALSE(seen.chosen) << "no relationship chosen while choosing";
    EXPECT_EQ(seen.left, leader) << "the first name on the name window";
    EXPECT_EQ(seen.right, other) << "the second name";
    EXPECT_TRUE(seen.turned) << "the names in each other's place once the order turned";
    EXPECT_EQ(seen.words, 0x3Fu) << "the relationship words read on their buttons";
    EXPECT_TRUE(seen.confirm) << "the confirmation with its yes and no";
    EXPECT_TRUE(seen.last) << "the pair name's window";
}

// The commits of doubles pair records the store master logged ("pair commit by U: leader L member
// M id I value V data HEX name N"), the last of each committer.
struct PairCommit {
    uint32_t leader = 0, member = 0;
    int id = 0, value = 0;
    ServDoublesData data{};
    size_t bytes = 0;
    std::string name;
};
std::map<uint32_t, PairCommit> LastPairCommits(const std::string& master)
{
    std::map<uint32_t, PairCommit> last;
    const std::string key = "pair commit by ";
    for (size_t at = master.find(key); at != std::string::npos; at = master.find(key, at + 1)) {
        const size_t end = master.find('\n', at);
        const std::string line = master.substr(at, end == std::string::npos ? std::string::npos : end - at);
        unsigned by = 0, leader = 0, member = 0;
        int id = 0, value = 0;
        char hex[512] = {};
        if (sscanf(line.c_str(), "pair commit by %u: leader %u member %u id %d value %d data %511s", &by, &leader,
                   &member, &id, &value, hex) < 5) {
            continue;
        }
        PairCommit c;
        c.leader = leader, c.member = member, c.id = id, c.value = value;
        const std::string h = std::string(hex) == "name" ? "" : hex;
        uint8_t raw[sizeof(ServDoublesData)] = {};
        c.bytes = h.size() / 2;
        for (size_t i = 0; i < c.bytes && i < sizeof raw; ++i) {
            raw[i] = uint8_t(strtoul(h.substr(2 * i, 2).c_str(), nullptr, 16));
        }
        memcpy(&c.data, raw, sizeof raw);
        const size_t name = line.find(" name ");
        c.name = name == std::string::npos ? "" : line.substr(name + 6);
        last[by] = c;
    }
    return last;
}

// Each cabinet's profile as its window showed it, once the pairs' records went to the store (before
// their match): the pair the matching found (the user ids of the cabinet's pair load), its leader
// as the store keeps it.
void ExpectProfilesSeen(Store& store, const std::vector<ProfileSeen>& profiles, int cabinets)
{
    const std::map<uint32_t, PairCommit> commits = LastPairCommits(store.Master());
    for (int k = 1; k <= cabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const std::string cabinet = store.Cabinet(k);
        const size_t load = cabinet.find("UpdatePairBasicData Req  : ");
        unsigned ownId = 0, mateId = 0;
        ASSERT_TRUE(load != std::string::npos &&
                    sscanf(cabinet.c_str() + load, "UpdatePairBasicData Req  : %u %u", &ownId, &mateId) == 2);
        const auto own = commits.find(ownId);
        ASSERT_TRUE(own != commits.end()) << store.Master();
        const uint32_t other = own->second.leader == ownId ? mateId : ownId;
        ExpectProfileSeen(profiles[size_t(k)], int(own->second.leader - wzdev::ScriptedCardUserId(0)),
                          int(other - wzdev::ScriptedCardUserId(0)));
    }
}

// ---- the titles of a doubles match

// The titles a doubles match gives every card of two registered pairs of humans, each presented
// once by the title get screen of the doubles result (its reveal line) and logged once (record 60 in
// the play logs the master received): the shipped doubles title 3001, which the result earns in
// every doubles game, and the store's delivered title, which the doubles versus lists through the
// human opponents of the own registered pair and the match's end grants, won or lost.
void ExpectDoublesTitlesPresented(Store& store, int cabinets)
{
    for (const int title : {3001, int(wzdev::kStoreMetPlayerTitle)}) {
        SCOPED_TRACE("title " + std::to_string(title));
        for (int k = 1; k <= cabinets; ++k) {
            EXPECT_EQ(Count(store.Cabinet(k), "[CV2NickNameGet]m_iNicknameID:" + std::to_string(title)), 1u)
                << "cabinet " << k << ": presented once by the doubles result's title get";
        }
        EXPECT_EQ(int(Count(store.Master(), " 60 " + std::to_string(title) + " 0 0 0 ")), cabinets)
            << "one record 60 for each card";
    }
}

// Four scripted cabinets with cards of their own (store.sh --scripted-cards: each its user id at
// the store, no pair yet) choose the doubles together: each partner search meets another card of
// the store, a pair never seen, so both partners go through the pair profile. The leader's player
// turns the name order and then touches "ok" (no relationship: the last word); the partner's
// touches nothing. Both confirmations wait with the time left and say yes by themselves, and the
// choice goes between them to its end. Each partner's window showed the profile in place: the
// leader's card first on the name window, then the two names in each other's place, no
// relationship chosen, every word on its button, the confirmation with its yes and no, then the
// pair name's window. The two pairs play their match (the
// logs alike, as with guests). Each cabinet's partner is from its store and has its user id, so
// its result pages bring the doubles result: its name plates (the own card left, the partner's
// right, the pair the play log names) and its pair gauge with its affinity gauge. Both partners
// wrote their pair's record back alike: one pair, the same leader and id, the relationship 5, the
// name order 1 (the leader second in the pair name), and the match counted once.
TEST(Store, FourScriptedCardCabinetsRegisterTheirNewPairsAndSeeTheDoublesResult)
{
    if (const std::string skip = GatedStoreSkip("a doubles match of four card cabinets takes 10 to 16 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 4;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen =
        StartScripted(store, kCabinets, {"--scripted-mode", "doubles", "--scripted-cards"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    // The new pair's profile: its window as a cabinet showed it a few seconds after its pair loads
    // (the 25th window read after them), beside the shots.
    auto profileReads = std::make_shared<std::vector<int>>(kCabinets + 1, 0);
    auto platePartner = std::make_shared<std::vector<int>>(kCabinets + 1, 0);
    auto profiles = std::make_shared<std::vector<ProfileSeen>>(kCabinets + 1);
    const StoreStep result = {
        "the doubles qualifying result", 64000, // 21,522 frames from the store's start
        [&store, profileReads, profiles](int k, const wztest::Frame& f) {
            const char* shots = getenv("WZ_STORE_SHOTS");
            ReadProfile(f, kCabinets, &(*profiles)[size_t(k)],
                        shots != nullptr ? std::string(shots) + "/pair_profile_" + std::to_string(k) : "");
            if (shots != nullptr && (*profileReads)[size_t(k)] < 25 &&
                store.Cabinet(k).find("CommitPairBasicData Recv") != std::string::npos &&
                ++(*profileReads)[size_t(k)] == 25) {
                wztest::SavePng(f, std::string(shots) + "/profile_" + std::to_string(k) + ".png");
            }
            return DoublesResultBoard(f);
        }};
    // The result pages, read on every window read until the match's end (a page over the plates
    // may cover one of them for a while, and a step missed would hold the end back): the own
    // card's name on the left plate and another card's on the right one, and the gauge page.
    auto ownPlate = std::make_shared<std::vector<bool>>(kCabinets + 1, false);
    auto gaugesSeen = std::make_shared<std::vector<bool>>(kCabinets + 1, false);
    const char* shots = getenv("WZ_STORE_SHOTS");
    std::string late;
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, result, &late, shots != nullptr ? shots : ""))
        << result.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    ExpectProfilesSeen(store, *profiles, kCabinets);
    std::vector<int> attractRuns;
    for (int k = 1; k <= kCabinets; ++k) {
        attractRuns.push_back(AttractRuns(store.Cabinet(k)));
    }
    const StoreStep over = MatchOverStep("the doubles match's end: the attract mode's title, or the mode select of a "
                                         "continue",
                                         22000, store, attractRuns); // 9,837 frames after the result
    const StoreStep pages = {over.name, over.budget, [&, ownPlate, gaugesSeen](int k, const wztest::Frame& f) {
                                 const size_t i = size_t(k);
                                 const std::string shot = shots != nullptr ? std::string(shots) + "/" : "";
                                 if (!(*ownPlate)[i] && PlateCard(f, 140.0f, k, kCabinets) == k) {
                                     (*ownPlate)[i] = true;
                                     if (!shot.empty()) {
                                         wztest::SavePng(f, shot + "own_plate_" + std::to_string(k) + ".png");
                                     }
                                 }
                                 if ((*platePartner)[i] == 0) {
                                     const int j = PlateCard(f, 880.0f, 0, kCabinets);
                                     (*platePartner)[i] = j != k ? j : 0;
                                     if (j != 0 && j != k && !shot.empty()) {
                                         wztest::SavePng(f, shot + "partner_plate_" + std::to_string(k) + ".png");
                                     }
                                 }
                                 if (!(*gaugesSeen)[i] && DoublesItemShown(f, wzdev::kDoublesPairGauge) &&
                                     DoublesItemShown(f, wzdev::kDoublesAffinityGauge)) {
                                     (*gaugesSeen)[i] = true;
                                     if (!shot.empty()) {
                                         wztest::SavePng(f, shot + "gauges_" + std::to_string(k) + ".png");
                                     }
                                 }
                                 return over.seen(k, f);
                             }};
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, pages, &late, shots != nullptr ? shots : ""))
        << pages.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    for (int k = 1; k <= kCabinets; ++k) {
        EXPECT_TRUE((*ownPlate)[size_t(k)]) << "cabinet " << k << ": the own card's name on the left plate";
        EXPECT_NE((*platePartner)[size_t(k)], 0) << "cabinet " << k << ": another card's name on the right plate";
        EXPECT_TRUE((*gaugesSeen)[size_t(k)]) << "cabinet " << k << ": the pair gauge and the affinity gauge";
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
    ExpectDoublesLogsAlike(store, dir.Path(), kCabinets);
    ExpectDoublesTitlesPresented(store, kCabinets);

    const std::map<uint32_t, PairCommit> commits = LastPairCommits(store.Master());
    for (int k = 1; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const int partner = (*platePartner)[size_t(k)];
        ASSERT_GE(partner, 1);
        // The partner the pair matching found: the user ids of the cabinet's pair loads.
        const std::string cabinet = store.Cabinet(k);
        const size_t load = cabinet.find("UpdatePairBasicData Req  : ");
        unsigned ownId = 0, mateId = 0;
        ASSERT_TRUE(load != std::string::npos &&
                    sscanf(cabinet.c_str() + load, "UpdatePairBasicData Req  : %u %u", &ownId, &mateId) == 2);
        EXPECT_EQ(ownId, wzdev::ScriptedCardUserId(k));
        EXPECT_EQ(mateId, wzdev::ScriptedCardUserId(partner)) << "the match's partner is the one the matching found";
        EXPECT_EQ((*platePartner)[size_t(partner)], k) << "the partner's plates name this card";
        std::vector<std::string> pair = {wzdev::ScriptedCardName(k), wzdev::ScriptedCardName(partner)};
        std::sort(pair.begin(), pair.end());
        const std::vector<std::vector<std::string>> logged = LoggedPairs(PlayLog(dir.Path(), k));
        EXPECT_TRUE(std::find(logged.begin(), logged.end(), pair) != logged.end()) << "the play log's pair";
        const auto own = commits.find(wzdev::ScriptedCardUserId(k));
        const auto mate = commits.find(wzdev::ScriptedCardUserId(partner));
        ASSERT_TRUE(own != commits.end() && mate != commits.end()) << store.Master();
        const PairCommit& a = own->second;
        const PairCommit& b = mate->second;
        EXPECT_EQ(a.bytes, sizeof(ServDoublesData));
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.leader, b.leader);
        const uint32_t other = a.leader == wzdev::ScriptedCardUserId(k) ? wzdev::ScriptedCardUserId(partner)
                                                                        : wzdev::ScriptedCardUserId(k);
        EXPECT_EQ(a.member, other);
        const int first = int(a.leader - wzdev::ScriptedCardUserId(0)),
                  second = int(other - wzdev::ScriptedCardUserId(0));
        // "second ＆ first" (the order turned; the ampersand in the program's own encoding).
        const std::string lead = wzdev::ScriptedCardName(second) + " ", tail = " " + wzdev::ScriptedCardName(first);
        EXPECT_TRUE(a.name.size() > lead.size() + tail.size() && a.name.compare(0, lead.size(), lead) == 0 &&
                    a.name.compare(a.name.size() - tail.size(), tail.size(), tail) == 0)
            << a.name << ": the leader second";
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(a.value, 5) << "no relationship chosen: the last word";
        EXPECT_EQ(a.data.Relation, 5u);
        EXPECT_EQ(a.data.NameChg, 1u) << "the name order turned";
        EXPECT_EQ(a.data.Win + a.data.Lose + a.data.Draw, 1u) << "the new pair's one match";
        EXPECT_EQ(memcmp(&a.data, &b.data, sizeof a.data), 0) << "both partners wrote the same pair record";
    }
}

} // namespace
} // namespace storekit
