// store_fight_display_test.cpp -- two card cabinets meet in the store fight, and two of an uneven
// record negotiate the handicap before it
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/sysroot.h"
#include "hostsim/sim_icreader.h"
#include "player/iccarddata.h"
#include "program/programrun_testing.h"
#include "program/roadquiz_testing.h"
#include "program/roads/roadkit_testing.h"
#include "program/roads/storekit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/storecarddata.h"
#include "tools/devdata/storefightdata.h"

namespace storekit {
namespace {

// ---- the store fight of two card players

// The presentation's name plate at x: its white board (tools/devdata/storefightdata.h) with the
// name printed black on it, 26 pixels high.
bool PlateName(const wztest::Frame& f, float x, const std::string& name)
{
    const int y = int(wzdev::kStoreFightPlateY), w = int(wzdev::kStoreFightPlateW) / 2;
    const wztest::Box board = {int(x) - w + 4, y - 12, int(x) + w - 4, y + 12};
    if (wztest::CellPixels(f, board, wzdev::kStoreFightPlateCell) <= 2000) {
        return false;
    }
    wztest::Frame dark = f; // the finder reads bright strokes on a darker ground
    for (uint32_t& p : dark.px) {
        p = ~p & 0x00FFFFFFu;
    }
    return wztest::FindText(dark, name, nullptr, {int(x) - w - 16, y - 44, int(x) + w + 16, y + 28}, 26.0f / 32.0f);
}
// Most of the box (a quarter of it at least) of the cell, centred at (x, y), w x h.
bool CellBox(const wztest::Frame& f, int32_t cell, float x, float y, float w, float h)
{
    const wztest::Box b = {int(x - w / 2) + 2, int(y - h / 2) + 2, int(x + w / 2) - 3, int(y + h / 2) - 3};
    return wztest::CellPixels(f, b, cell) * 4 > (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * 3;
}
// The class change: its background and its class item, at their place or 88 pixels lower (the
// rivals' classes).
bool ClassChange(const wztest::Frame& f)
{
    for (const float dy : {0.0f, wzdev::kStoreFightClassGetRivalDy}) {
        const float y = wzdev::kStoreFightClassGetY + dy, w = wzdev::kStoreFightClassGetW,
                    h = wzdev::kStoreFightClassGetH;
        if (CellBox(f, wzdev::kStoreFightClassGetBgCell, wzdev::kStoreFightClassGetBgX, y, w, h) &&
            CellBox(f, wzdev::kStoreFightClassGetCell, wzdev::kStoreFightClassGetX, y, w, h)) {
            return true;
        }
    }
    return false;
}

// Cabinet k's card "scripted" as its reader holds it (the card image at the data area's start):
// its StoreFight record.
bool CardStoreFight(const std::string& dir, int k, StoreFight* out)
{
    const std::string old = SysRoot_Set((dir + "/cabinet" + std::to_string(k) + "/sysroot").c_str());
    const std::vector<uint8_t> data = SimIcCard_Data("scripted");
    SysRoot_Set(old.c_str());
    constexpr size_t kAt = 516; // the image's StoreFight record
    if (data.size() < kAt + sizeof(StoreFight)) {
        return false;
    }
    memcpy(out, &data[kAt], sizeof(StoreFight));
    return true;
}

// The store fight's presentation of two card players: each window names its own card's player on
// the left plate and the other card's on the right one (the rival is not the CPU). Held, it is
// looked for once the cabinet's log tells the two have met (from the store's start: 3,942 and 3,948
// frames on the two roads that walk it).
StoreStep CardPairPresentation(Store& store)
{
    return {"the store fight's presentation: both card players' names on the plates", 12000,
            [](int k, const wztest::Frame& f) {
                return PlateName(f, wzdev::kStoreFightOwnPlateX, wzdev::ScriptedCardName(k)) &&
                       PlateName(f, wzdev::kStoreFightRivalPlateX, wzdev::ScriptedCardName(3 - k));
            },
            false, [&store](int k) { return Count(store.Cabinet(k), "Store Fight Matching Success") > 0; }};
}

// ---- the store fight's second VS: its genre select, a genre touched by its name

// The second VS's genre select has begun on a cabinet: its log holds the select's lines after the
// first VS's questions ("QuizUnPack", each question as the cabinet took it).
bool SecondGenreSelectBegun(const std::string& log)
{
    const size_t quiz = log.find("QuizUnPack");
    return quiz != std::string::npos && log.find("[CV2GenreSelect]", quiz) != std::string::npos;
}
// A genre record of the select's exchange as a cabinet logged it: the own choice it sent
// ("PartySession_SendTMSequence slot,genre"), or one it took ("Receive CSequenceCommData slot,genre":
// its own records come back to it too). The first of the slot (-1 any) in the log of the first VS's
// select (before its questions) or of the second's (after them); both -1 none.
struct GenreRecordLine {
    int slot = -1, genre = -1;
};
GenreRecordLine GenreLogged(const std::string& log, const char* line, bool second, int slot = -1)
{
    const size_t quiz = log.find("QuizUnPack");
    const size_t from = second ? quiz : 0, to = second ? std::string::npos : quiz;
    for (size_t at = from == std::string::npos ? from : log.find(line, from); at != std::string::npos && at < to;
         at = log.find(line, at + 1)) {
        GenreRecordLine r;
        if (sscanf(log.c_str() + at + strlen(line), " %d,%d", &r.slot, &r.genre) == 2 && (slot < 0 || r.slot == slot)) {
            return r;
        }
    }
    return {};
}
// Genre g's button on the one-against-one select.
wztest::Box GenreButton(int32_t g)
{
    const int x = int(wzdev::GenreButtonX(g)), y = int(wzdev::GenreButtonY(g));
    const int w = int(wzdev::kGenreButtonW) / 2, h = int(wzdev::kGenreButtonH) / 2;
    return {x - w, y - h, x + w, y + h};
}
// The genres whose names read on their buttons, in order: those the select offers (a genre taken
// in an earlier VS is covered).
std::vector<int32_t> GenresOnTheBoard(const wztest::Frame& f)
{
    std::vector<int32_t> shown;
    for (int32_t g = 0; g < 8; ++g) {
        if (wztest::FindText(f, wzdev::kDevGenreNames[g], nullptr, GenreButton(g))) {
            shown.push_back(g);
        }
    }
    return shown;
}

// ---- the store fight's second VS: the multiple-answer stacking quiz (kind 6: the store's seed
// draws the kinds 1, 6 and 3 for the pair's VSes), a select question of the development data
// (tools/devdata/quiz: format 2, ten choices) on the board's ten buttons
constexpr int kStackSlots = 10; // the fight's quiz level is not 0 (that one's board has 8)
// The board's buttons' grey over the middle of the window (at least half of the ten).
bool StackButtons(const wztest::Frame& f)
{
    const int area = int(wzdev::kQuizStackButtonW * wzdev::kQuizStackButtonH);
    return wztest::CellPixels(f, {240, 330, 790, 730}, 11) > area * kStackSlots / 2;
}
// A choice's words on the button of slot i (two columns of five, tools/devdata/quizscreendata.h),
// white at 30 pixels centred on it, yellow once its player picked it (their blue gone): "" when
// none of the choices stands there.
struct SlotWords {
    std::string words;
    bool picked = false;
    roadkit::Spot at; // the words' middle
};
SlotWords StackSlot(const wztest::Frame& f, const wztest::Frame& blue, int i, const std::vector<std::string>& choices)
{
    const int x = int(wzdev::kQuizStackSlotX + float(i % 2) * wzdev::kQuizStackSlotStepX);
    const int y = int(wzdev::kQuizStackSlotY + float(i / 2) * wzdev::kQuizStackSlotStepY);
    const int w = int(wzdev::kQuizStackButtonW) / 2, h = int(wzdev::kQuizStackButtonH) / 2;
    const wztest::Box button = {x - w, y - h, x + w, y + h};
    constexpr float kScale = 30.0f / 32.0f;
    for (const std::string& words : choices) {
        const int half = int(words.size() / 2) * 15; // full-width characters, 30 pixels each
        wztest::TextSpot at;
        if (wztest::FindText(f, words, &at, button, kScale) && std::abs(at.x + half - x) <= 8 &&
            std::abs(at.y + 15 - y) <= 8) {
            return {words, !wztest::FindText(blue, words, nullptr, button, kScale), {true, at.x + half, at.y + 15}};
        }
    }
    return {};
}
// The board as it stands: the select question whose choices stand on its buttons, one on each but
// one at most (the board's last button may stand under the stacks' parts), and what each shows.
struct StackBoard {
    const wztest::RoadQuestion* question = nullptr; // none: no board
    std::vector<SlotWords> slots;
    bool Right(const SlotWords& s) const
    {
        return std::find(question->rights.begin(), question->rights.end(), s.words) != question->rights.end();
    }
};
StackBoard ReadStackBoard(const wztest::Frame& f)
{
    static const std::vector<wztest::RoadQuestion> questions = wztest::RoadQuestions(2);
    if (!StackButtons(f)) {
        return {};
    }
    wztest::Frame blue = f;
    for (uint32_t& p : blue.px) {
        p &= 0xFFu;
    }
    for (const wztest::RoadQuestion& q : questions) {
        std::vector<std::string> choices = q.rights;
        choices.insert(choices.end(), q.wrongs.begin(), q.wrongs.end());
        StackBoard board = {&q, {StackSlot(f, blue, 0, choices)}};
        if (board.slots[0].words.empty()) {
            continue; // another question's board, or none
        }
        int shown = 1;
        for (int i = 1; i < kStackSlots; ++i) {
            board.slots.push_back(StackSlot(f, blue, i, choices));
            shown += board.slots.back().words.empty() ? 0 : 1;
        }
        if (shown >= kStackSlots - 1) {
            return board;
        }
    }
    return {};
}
// The board before its player picks: white, none picked, a right one among them (its place in *right).
bool FreshStackBoard(const wztest::Frame& f, SlotWords* right)
{
    const StackBoard board = ReadStackBoard(f);
    if (board.question == nullptr) {
        return false;
    }
    *right = {};
    for (const SlotWords& s : board.slots) {
        if (s.picked) {
            return false;
        }
        if (right->words.empty() && !s.words.empty() && board.Right(s)) {
            *right = s;
        }
    }
    return !right->words.empty();
}
// The stacking board's two steps on each window: its choices white on its buttons, where the
// player touches a right one; then that one picked (its words yellow), the others not. A cabinet
// whose question was judged (its log has the rival's selection) before the pick was seen failed
// the step: said at once, not at the match's end.
std::vector<StoreStep> StackSteps(Store& store, std::unique_ptr<StoreScreen>& screen, int cabinets)
{
    struct Touched {
        std::string words;
        size_t judged = 0; // the rival's selections the log had at the touch
    };
    auto touched = std::make_shared<std::vector<Touched>>(size_t(cabinets + 1));
    constexpr const char* kRivalSelection = "Set!";
    return {{"the second VS: the stacking quiz's board, the question's choices white on its buttons; a right one "
             "touched",
             3000, // 912 frames from the own genre window
             [touched, &store, &screen](int k, const wztest::Frame& f) {
                 SlotWords right;
                 if (!FreshStackBoard(f, &right)) {
                     return false;
                 }
                 screen->TouchFound(k, f, "a right choice's words on its button",
                                    [&right](const wztest::Frame&) { return right.at; });
                 (*touched)[size_t(k)] = {right.words, Count(store.Cabinet(k), kRivalSelection)};
                 return true;
             },
             true},
            {"the stacking board: the choice touched picked, its words yellow, no other", 600,
             [touched, &store](int k, const wztest::Frame& f) {
                 const Touched& t = (*touched)[size_t(k)];
                 if (Count(store.Cabinet(k), kRivalSelection) > t.judged) {
                     ADD_FAILURE() << "cabinet " << k << ": its question judged, " << t.words << " not seen picked";
                     return true;
                 }
                 const StackBoard board = ReadStackBoard(f);
                 int picked = 0;
                 bool touchedPicked = false;
                 for (const SlotWords& s : board.slots) {
                     picked += s.picked ? 1 : 0;
                     touchedPicked = touchedPicked || (s.picked && s.words == t.words);
                 }
                 return touchedPicked && picked == 1;
             },
             true}};
}

// Two scripted cabinets with cards of their own (store.sh --scripted-cards: each its user id at
// the store and a StoreFight record that holds the other's player at 2 wins and 2 losses) choose
// the store fight together and meet each other in it: each window's presentation names both
// players on their plates (the rival is the other card, not a CPU). In the second VS's genre
// select each board covers the genre its player took in the first VS and shows every other's name;
// each player touches the first of them, its own genre window names it, and its cabinet sends it as
// its choice, which the other takes; the second VS's stacking board shows the question's choices on
// its buttons on both windows, and a right one touched turns picked. After the match the class
// change (2-2 is equal with fewer than 5 matches: a win, a loss and a draw each change it) and
// the rival list come on both windows, and each comes to the match's end. Both cards' records
// of the pair were written back alike: one match more, wins and losses exchanged, the newest
// result too, and the totals of the one match.
TEST(Store, TwoScriptedCardCabinetsMeetInTheStoreFightAndPlayItToItsEnd)
{
    if (const std::string missing = wztest::ProgramRun::MissingData(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    // Held: the way to the presentation and the match itself run undrawn but for a picture now
    // and then.
    CardPairStore run("storefight", {}, true);
    constexpr int kCabinets = CardPairStore::kCabinets;
    Store& store = run.store;
    ASSERT_TRUE(run.screen != nullptr) << store.Out();
    std::unique_ptr<StoreScreen>& screen = run.screen;
    const StoreStep pairing = CardPairPresentation(store);
    // The class change, then the rival list: each window read for both in turn (one may be on its
    // list while the other still shows its class change). A cabinet whose scripted player has begun
    // a second store fight (its next credit) went past its class change unseen: said at once, not
    // after the second fight's end as two fights counted on the cards.
    auto classSeen = std::make_shared<std::vector<bool>>(kCabinets + 1, false);
    const StoreStep classThenList = {
        "the class change, then the rival list", 33000, // 11,040 frames from the second VS's own genre
        [classSeen, &store](int k, const wztest::Frame& f) {
            if (!(*classSeen)[size_t(k)]) {
                if (Count(store.Cabinet(k), "Store Fight Matching Success") > 1) {
                    ADD_FAILURE() << "cabinet " << k << ": its second store fight began, no class change seen";
                    return true;
                }
                (*classSeen)[size_t(k)] = ClassChange(f);
                const char* shots = getenv("WZ_STORE_SHOTS"); // the class change's window too
                if ((*classSeen)[size_t(k)] && shots != nullptr) {
                    wztest::SavePng(f, std::string(shots) + "/class_change_" + std::to_string(k) + ".png");
                }
                return false;
            }
            return CellBox(f, wzdev::kStoreFightListCell, wzdev::kStoreFightListX, wzdev::kStoreFightListY,
                           wzdev::kStoreFightListW, wzdev::kStoreFightListH);
        },
        false,
        // Held, looked for once the match has ended: its VS log written.
        [&store](int k) { return Count(store.Cabinet(k), "VS Logfile Name") > 0; }};
    // The second VS's genre select: each player touches the first genre whose name its board shows
    // (its first VS's genre is covered), then its own genre window names the genre touched.
    auto touched = std::make_shared<std::vector<int32_t>>(kCabinets + 1, -1);
    auto offered = std::make_shared<std::vector<std::vector<int32_t>>>(kCabinets + 1);
    const StoreStep genre = {
        "the second VS's genre select: the first genre its board shows touched by its name",
        22000, // 7,350 frames from the presentation: the first VS
        [touched, offered, &screen](int k, const wztest::Frame& f) {
            if (!roadkit::GenreChoiceOpen(f) || !roadkit::GenreGameNumber(f, wzdev::kGenreShopVsClip + 1)) {
                return false;
            }
            const std::vector<int32_t> shown = GenresOnTheBoard(f);
            if (shown.empty()) {
                return false;
            }
            const int32_t g = shown[0];
            screen->TouchFound(k, f, "the genre's name on its button", [&](const wztest::Frame& picture) {
                return roadkit::WordsAt(picture, wzdev::kDevGenreNames[g], GenreButton(g));
            });
            (*touched)[size_t(k)] = g;
            (*offered)[size_t(k)] = shown;
            return true;
        },
        true, [&store](int k) { return SecondGenreSelectBegun(store.Cabinet(k)); }};
    // The window comes with the touch (27 frames); it stays until both choices are in.
    const StoreStep chosen = {
        "the second VS's own genre window: the touched genre's name", 600,
        [touched](int k, const wztest::Frame& f) { return roadkit::OwnGenreChosen(f, (*touched)[size_t(k)]); }};
    std::vector<StoreStep> after = {genre, chosen};
    for (const StoreStep& s : StackSteps(store, screen, kCabinets)) {
        after.push_back(s);
    }
    after.push_back(classThenList);
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(store, *screen, kCabinets,
                                         "the store fight's end: the attract mode's title, or the mode select of a "
                                         "continue",
                                         6000, pairing, after)); // the end: 1,734
    // The second VS's board offered every genre but the one its player chose in the first VS; the
    // genre touched is the one each cabinet sent as its choice, and the one the other took.
    constexpr char kSent[] = "[CV2GenreSelect]PartySession_SendTMSequence",
                   kTaken[] = "[CV2GenreSelect]Receive CSequenceCommData";
    for (int k = 1; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const int32_t first = GenreLogged(store.Cabinet(k), kSent, false).genre;
        ASSERT_TRUE(first >= 0 && first < 8) << "the first VS's own choice\n" << store.Cabinet(k);
        std::vector<int32_t> others;
        for (int32_t g = 0; g < 8; ++g) {
            if (g != first) {
                others.push_back(g);
            }
        }
        EXPECT_EQ((*offered)[size_t(k)], others) << "the first VS's genre " << first << " taken";
        printf("cabinet %d: the first VS's genre %d; the second's board offered %s, genre %d touched\n", k, int(first),
               ::testing::PrintToString((*offered)[size_t(k)]).c_str(), int((*touched)[size_t(k)]));
        const GenreRecordLine sent = GenreLogged(store.Cabinet(k), kSent, true);
        EXPECT_EQ(sent.genre, (*touched)[size_t(k)]) << "sent";
        EXPECT_EQ(GenreLogged(store.Cabinet(3 - k), kTaken, true, sent.slot).genre, (*touched)[size_t(k)])
            << "taken by the other of slot " << sent.slot;
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);

    StoreFight sf[2] = {};
    for (int k = 1; k <= kCabinets; ++k) {
        ASSERT_TRUE(CardStoreFight(run.dir.Path(), k, &sf[k - 1])) << "cabinet " << k;
    }
    const StoreFight::Entry& a = sf[0].Entries[0];
    const StoreFight::Entry& b = sf[1].Entries[0];
    EXPECT_EQ(std::string(a.Name, strnlen(a.Name, sizeof a.Name)), wzdev::ScriptedCardName(2));
    EXPECT_EQ(std::string(b.Name, strnlen(b.Name, sizeof b.Name)), wzdev::ScriptedCardName(1));
    EXPECT_EQ(a.Id, wzdev::ScriptedCardUserId(2));
    EXPECT_EQ(b.Id, wzdev::ScriptedCardUserId(1));
    EXPECT_EQ(a.Win + a.Lose + a.Draw,
              wzdev::kScriptedRivalWins + wzdev::kScriptedRivalLosses + wzdev::kScriptedRivalDraws + 1)
        << "the one match counted";
    EXPECT_EQ(a.Win, b.Lose);
    EXPECT_EQ(a.Lose, b.Win);
    EXPECT_EQ(a.Draw, b.Draw);
    // The newest result: 1 win and 0 lose exchanged, 2 draw kept.
    const int newestA = a.History & 3, newestB = b.History & 3;
    EXPECT_EQ(newestA == 2 ? 2 : 1 - newestA, newestB) << std::hex << a.History << " " << b.History;
    for (int k = 0; k < kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k + 1));
        EXPECT_EQ(sf[k].AllWinNum + sf[k].AllLoseNum + sf[k].AllDrawNum, 1);
        EXPECT_EQ(sf[k].WinNum, sf[k].AllWinNum) << "against a human";
        EXPECT_EQ(sf[k].LoseNum, sf[k].AllLoseNum);
        EXPECT_EQ(sf[k].Entries[1].Id, 0u) << "no second rival";
    }
    EXPECT_EQ(sf[0].AllWinNum, sf[1].AllLoseNum);
    EXPECT_EQ(sf[0].AllDrawNum, sf[1].AllDrawNum);
    // The pair's newest result is the match's: the first cabinet's win, loss or draw.
    EXPECT_EQ(newestA, sf[0].AllWinNum == 1 ? 1 : sf[0].AllLoseNum == 1 ? 0 : 2);
}

// The handicap negotiation's items by their development places (tools/devdata/storefightdata.h).
// The warning window by both its ends (the texts stand over its middle).
bool HandicapWindow(const wztest::Frame& f)
{
    const float half = wzdev::kStoreFightHandiWindowW / 2.0f - 16.0f;
    return CellBox(f, wzdev::kStoreFightHandiWindowCell, wzdev::kStoreFightHandiWindowX - half,
                   wzdev::kStoreFightHandiWindowY, 24.0f, 60.0f) &&
           CellBox(f, wzdev::kStoreFightHandiWindowCell, wzdev::kStoreFightHandiWindowX + half,
                   wzdev::kStoreFightHandiWindowY, 24.0f, 60.0f);
}
// The board the buttons come with (the question to the requester is printed above it).
bool HandicapBoard(const wztest::Frame& f)
{
    return CellBox(f, wzdev::kStoreFightHandiBoardCell, wzdev::kStoreFightHandiBoardX, wzdev::kStoreFightHandiBoardY,
                   wzdev::kStoreFightHandiBoardW, wzdev::kStoreFightHandiBoardH);
}
bool HandicapShade(const wztest::Frame& f)
{
    return CellBox(f, wzdev::kStoreFightHandiShadeCell, wzdev::kStoreFightHandiShadeX, wzdev::kStoreFightHandiShadeY,
                   wzdev::kStoreFightHandiShadeW, wzdev::kStoreFightHandiShadeH);
}
// The asked side's yes, by its top strip (its label is printed across its middle).
bool HandicapYes(const wztest::Frame& f)
{
    return CellBox(f, wzdev::kStoreFightHandiYesCell, wzdev::kStoreFightHandiYesX,
                   wzdev::kStoreFightHandiAnswerY - wzdev::kStoreFightHandiAnswerH / 2.0f + 8.0f,
                   wzdev::kStoreFightHandiAnswerW - 10.0f, 12.0f);
}
// The first VS's round board of the store fight's own VS result, most of its 320 x 64 (the quiz's
// question frame of the same colour at its place is narrower and lower).
bool StoreFightRoundBoard(const wztest::Frame& f)
{
    return CellBox(f, wzdev::kStoreFightBoardCell, wzdev::kStoreFightBoardX, wzdev::kStoreFightBoardY, 320.0f, 64.0f);
}

// Two scripted card cabinets whose cards hold an uneven record of each other (store.sh
// --scripted-record 3-2-0: cabinet 1's player leads by one, class 3, the side asked; cabinet 2's is
// one behind, class 1, the side that may ask; a gap below 3) meet in the store fight with the
// store's handicap setting on (the backup's default). On the way, the match title after the
// presentation shows both fire tracks' boxes on both windows. Then both come to the handicap page:
// while cabinet 2 chooses, its window shows the buttons' board and no warning window, and cabinet
// 1's the warning window ("... is choosing") over the shade, with the board but no yes. Cabinet 2's
// scripted player touches button "2" (store.sh --scripted-handicap 2,yes): the request comes on
// cabinet 1's window, the warning window with its yes and no over the buttons' board, while cabinet
// 2's shows the warning window over the shade ("asking"), no yes. Cabinet 1 touches yes: both
// windows show the warning window with the buttons' board gone. The handicap agreed is button
// "2"'s with a gap below 3: state 3, 10 points for cabinet 2's player in the first VS (each side's
// log of the page's end: the own and the rival's state). Then the match begins and plays its first
// VS to the round board; the store is ended there. Held: the request and the answer are looked
// for once the asked side's log tells they came.
TEST(Store, TwoScriptedCardCabinetsOfAnUnevenRecordNegotiateTheHandicapBeforeTheStoreFight)
{
    if (const std::string missing = wztest::ProgramRun::MissingData(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    CardPairStore run("storefight", {"--scripted-record", "3-2-0", "--scripted-handicap", "2,yes"}, true);
    constexpr int kCabinets = CardPairStore::kCabinets;
    constexpr int kAsked = 1; // the leader
    constexpr int kRequester = 2;
    Store& store = run.store;
    ASSERT_TRUE(run.screen != nullptr) << store.Out();
    const StoreStep choosing = {
        "the handicap choice: the buttons' board alone / the warning window over the shade, no yes",
        2400, // 684 frames after the title (the choice's count-down runs 1,200)
        [](int k, const wztest::Frame& f) {
            if (!HandicapBoard(f)) {
                return false;
            }
            return k == kAsked ? HandicapWindow(f) && HandicapShade(f) && !HandicapYes(f) : !HandicapWindow(f);
        },
        true};
    // The asked side's log tells the request has come (the requester's window shows it as soon).
    const auto asked = [&store](const char* line) {
        return [&store, line](int) { return Count(store.Cabinet(kAsked), line) > 0; };
    };
    const StoreStep request = {
        "the request: the asked side's warning window with its yes over the board / the requester's over the shade, "
        "no yes",
        1200, // 300 frames
        [](int k, const wztest::Frame& f) {
            if (!HandicapWindow(f)) {
                return false;
            }
            return k == kAsked ? HandicapYes(f) && HandicapBoard(f) : HandicapShade(f) && !HandicapYes(f);
        },
        true, asked("StoreFight: handicap 3 asked for")};
    // Accepted, the buttons go (declined, they would stay for the next choice).
    const StoreStep accepted = {"the answer: accepted, the warning window without the board on both", 900, // 171
                                [](int, const wztest::Frame& f) { return HandicapWindow(f) && !HandicapBoard(f); },
                                true, asked("StoreFight: the handicap request accepted")};
    const StoreStep firstVs = {"the match: the first VS's round board", 16000, // 5,352 frames
                               [](int, const wztest::Frame& f) { return StoreFightRoundBoard(f); }, true};
    // The match title between the presentation and the handicap: both fire tracks' boxes, the
    // second's drawn into the shared character layer 0 (on the window through the seats' avatars'
    // composite), the first's in layer 49.
    const StoreStep fires = {"the match title: both fire tracks' boxes", 600, // 12 frames after the presentation
                             [](int, const wztest::Frame& f) {
                                 for (int i = 0; i < 2; ++i) {
                                     if (!wztest::StageCameraBox(f, wzdev::kStoreFightFireLo[i],
                                                                 wzdev::kStoreFightFireHi[i],
                                                                 wzdev::kStoreFightFireColour[i])) {
                                         return false;
                                     }
                                 }
                                 return true;
                             },
                             true};
    ASSERT_NO_FATAL_FAILURE(SeeSteps(store, *run.screen, kCabinets,
                                     {CardPairPresentation(store), fires, choosing, request, accepted, firstVs}));
    run.screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
    // Button "2" with a gap below 3: state 3 (10 points in the first VS), the requester's own and
    // the asked side's rival's.
    EXPECT_EQ(Count(store.Cabinet(kRequester), "StoreFight: handicap agreed, own 3 rival 0\n"), 1u)
        << store.Cabinet(kRequester);
    EXPECT_EQ(Count(store.Cabinet(kAsked), "StoreFight: handicap agreed, own 0 rival 3\n"), 1u)
        << store.Cabinet(kAsked);
}

} // namespace
} // namespace storekit
