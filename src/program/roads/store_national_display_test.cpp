// store_national_display_test.cpp -- the store's national matches: two cabinets to the national
// match and a Ctrl-C, four to the match's result, and four card cabinets to the store's title.
// With WZ_STORE_SCREENSHOT=<file.png> the two cabinets' windows at their mode select are saved
// there side by side (the README's picture of the store).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/sysroot.h"
#include "hostsim/master/fakeplayerstore.h"
#include "hostsim/sim_icreader.h"
#include "player/iccarddata.h"
#include "program/programrun_testing.h"
#include "program/roads/roadkit_national_testing.h"
#include "program/roads/storekit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/testing.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/storecarddata.h"

namespace storekit {
namespace {

// The frame figures the script wrote for cabinet k once it had ended ("cabinet k: frames: ...";
// the program's own line, hostsim/sim_frames.h), "" when none.
std::string FrameFigures(const std::string& out, int k)
{
    const std::string key = "cabinet " + std::to_string(k) + ": frames: ";
    const size_t at = out.find(key);
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

// The lit pixels of each 1024 x 768 strip of the store's screen, left to right.
std::vector<long> LitPerWindow(const std::string& display, int windows)
{
    std::vector<long> lit;
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) {
        return lit;
    }
    for (int k = 0; k < windows; ++k) {
        XImage* image = XGetImage(d, DefaultRootWindow(d), 1024 * k, 0, 1024, 768, AllPlanes, ZPixmap);
        long n = 0;
        for (int y = 0; image != nullptr && y < 768; y += 4) {
            for (int x = 0; x < 1024; x += 4) {
                n += (XGetPixel(image, x, y) & 0xFFFFFF) != 0 ? 1 : 0;
            }
        }
        if (image != nullptr) {
            XDestroyImage(image);
        }
        lit.push_back(n);
    }
    XCloseDisplay(d);
    return lit;
}

// The store's windows side by side as one picture at half size (the README's), false when it was
// not written: each window's picture, then ImageMagick's convert joins them.
bool SaveWindowsPng(const std::string& display, int windows, const std::string& png)
{
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) {
        return false;
    }
    std::vector<std::string> parts;
    bool ok = true;
    for (int k = 0; k < windows && ok; ++k) {
        XImage* image = XGetImage(d, DefaultRootWindow(d), 1024 * k, 0, 1024, 768, AllPlanes, ZPixmap);
        wztest::Frame f;
        f.px.resize(1024 * 768);
        for (int y = 0; image != nullptr && y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                f.px[size_t(y) * 1024 + size_t(x)] = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu;
            }
        }
        ok = image != nullptr;
        if (image != nullptr) {
            XDestroyImage(image);
        }
        parts.push_back(png + "." + std::to_string(k) + ".png");
        ok = ok && wztest::SavePng(f, parts.back());
    }
    XCloseDisplay(d);
    std::vector<const char*> argv = {"convert"};
    for (const std::string& p : parts) {
        argv.push_back(p.c_str());
    }
    argv.insert(argv.end(), {"+append", png.c_str(), nullptr});
    pid_t pid = 0;
    int status = -1;
    ok = ok && posix_spawnp(&pid, "convert", nullptr, nullptr, const_cast<char* const*>(argv.data()), environ) == 0 &&
         waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    for (const std::string& p : parts) {
        std::remove(p.c_str());
    }
    return ok;
}

// Two scripted cabinets of a store: each boots in its own window beside the other, drops its
// coins and starts a game: both ask the store master to clean up their game root (request 17), each
// over its own connection (from a loopback address of its own), and go on through the card mode and the character
// select to the mode select, where the national match passes its entry check on both. A Ctrl-C ends the cabinets in
// their orderly shut-down, then the master.
TEST(Store, TwoScriptedCabinetsPlayACreditEachToTheNationalMatchAndACtrlCEndsTheStoreInOrder)
{
    const std::string missing = wztest::ProgramRun::MissingData();
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    wztest::TempDir dir;
    Store store(dir.Path());
    store.Start({"2", "--scripted", "5"});
    // The cabinets' boot and login, then a status ask at once.
    ASSERT_TRUE(store.WaitFor(2, 6000, [&] { return Count(store.Master(), "request 16 from") >= 2; }))
        << "both cabinets reach the store master\n"
        << store.All(2);
    // Each over its own connection from a loopback address of its own, cabinet k's 127.0.0.(k + 1).
    for (const char* address : {" from 127.0.0.2\n", " from 127.0.0.3\n"}) {
        EXPECT_EQ(Count(store.Master(), address), 1u) << address << store.Master();
    }
    // The master holds the development store's weekly file, as the run command's does: its challenge
    // (a distribution and the dev card's result) and its event (the dev card's result, one tower's
    // floor counts).
    EXPECT_NE(store.Master().find("wzfakemaster: " + dir.Path() +
                                  "/weekly.txt: 0 weekly results (0 weeks), 1 challenge results (1 distributions), 1 "
                                  "event results (1 towers)\n"),
              std::string::npos)
        << store.Master();
    ASSERT_TRUE(store.WaitFor(2, 6000, [&] {
        return Count(store.Cabinet(1), "GameStart") == 1 && Count(store.Cabinet(2), "GameStart") == 1;
    })) << store.All(2);
    ASSERT_TRUE(store.WaitFor(2, 6000, [&] {
        const std::string m = store.Master();
        return m.find("request 17 from cabinet connection 0") != std::string::npos &&
               m.find("request 17 from cabinet connection 1") != std::string::npos;
    })) << store.All(2);
    // The mode select's national entry check passed on both.
    ASSERT_TRUE(store.WaitFor(2, 6000, [&] {
        return Count(store.Cabinet(1), "Zenkoku Entry Check 1") == 1 &&
               Count(store.Cabinet(2), "Zenkoku Entry Check 1") == 1;
    })) << store.All(2);
    // Side by side: each window's strip of the screen holds its own picture. A window can be
    // between two screens (a fade) when it is read: it is read again while the cabinets go on.
    std::vector<long> lit;
    int reads = 0;
    store.WaitFor(2, 3600, [&] {
        lit = LitPerWindow(store.Display(), 2);
        return (lit.size() == 2 && lit[0] > 1000 && lit[1] > 1000) || ++reads >= 300;
    });
    ASSERT_EQ(lit.size(), 2u) << "the store's X display " << store.Display();
    EXPECT_GT(lit[0], 1000);
    EXPECT_GT(lit[1], 1000);
    if (const char* png = std::getenv("WZ_STORE_SCREENSHOT")) {
        EXPECT_TRUE(SaveWindowsPng(store.Display(), 2, png));
    }

    EXPECT_EQ(store.Interrupt(), 0) << store.All(2);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        EXPECT_NE(store.Cabinet(k).find("MyApp::Finalize() End"), std::string::npos) << "the orderly shut-down";
        struct stat st;
        EXPECT_EQ(
            stat((dir.Path() + "/cabinet" + std::to_string(k) + "/sysroot/var/lib/hostsim/sram.bin").c_str(), &st), 0)
            << "its own backup memory";
    }
    EXPECT_NE(store.Master().find("wzfakemaster: stopped"), std::string::npos);
    EXPECT_NE(store.Out().find("cabinet 2: CPU "), std::string::npos) << "the figures on the way out";
    // Each program's frames, printed as it ended: both were in a game (from the coins to the mode
    // select), and its frames are there.
    for (int k = 1; k <= 2; ++k) {
        const std::string figures = FrameFigures(store.Out(), k);
        EXPECT_NE(figures.find(" frames in "), std::string::npos) << "cabinet " << k << ": " << store.Out();
        EXPECT_NE(figures.find(" ms a frame"), std::string::npos) << figures;
    }
}

// The four-player genre select's line (its start) in a cabinet's log.
constexpr char kGenreSelect4PLine[] = "QuizMgr_GetSpGenreCode:";
// The genre each cabinet's player touches there (cabinet k the genre k, 1 to 4): all four differ.
int32_t TouchedGenre(int k) { return int32_t(k); }
// The genres a cabinet's log asks the questions of after its first four-player genre select, by
// question ("[GameMgr2::QuizStart] Num n Genre g": the questions 0 to 3; -1 one not asked), and
// the member and genre the cabinet sent there as its own choice (*member -1: none sent).
std::vector<int32_t> GenresAfterTheSelect(const std::string& log, int32_t* member, int32_t* sent)
{
    std::vector<int32_t> genres(4, -1);
    *member = *sent = -1;
    const size_t select = log.find(kGenreSelect4PLine);
    if (select == std::string::npos) {
        return genres;
    }
    const std::string own = "[CV2GenreSelect]PartySession_SendTMSequence ";
    if (const size_t at = log.find(own, select); at != std::string::npos) {
        sscanf(log.c_str() + at + own.size(), "%d,%d", member, sent);
    }
    const std::string key = "[GameMgr2::QuizStart] Num ";
    for (size_t at = log.find(key, select); at != std::string::npos; at = log.find(key, at + 1)) {
        int num = -1, genre = -1;
        if (sscanf(log.c_str() + at + key.size(), "%d Genre %d", &num, &genre) == 2 && num >= 0 && num < 4 &&
            genres[size_t(num)] < 0) {
            genres[size_t(num)] = genre;
        }
    }
    return genres;
}

// Each window walks the steps on its own: cabinet k's window is read for its next step as soon as
// it showed the one before, whatever the other windows show (a cabinet out of the match early, the
// last two of a qualifying say, goes on through its game over and into the next game while the
// play-off's two play on). Same stall, budgets, shots and missing report as WaitWindows: *missing
// names the cabinets that did not come through, each with the step it waited for (and the budget a
// step ran out of: each cabinet's step counts from the frame its step before was seen).
bool WalkWindows(Store& store, StoreScreen& screen, int cabinets, const std::vector<StoreStep>& steps,
                 std::string* missing, const std::string& shots = "")
{
    std::vector<size_t> next(size_t(cabinets) + 1, 0);
    std::vector<int64_t> from(size_t(cabinets) + 1, store.GameFrames());
    std::string over;
    wztest::Frame f;
    store.Rest();
    const bool done = store.WatchWindows(cabinets, [&] {
        bool all = true;
        int plan = Store::kRestPictures; // the finest of the steps looked for
        for (int k = 1; k <= cabinets && over.empty(); ++k) {
            size_t& at = next[size_t(k)];
            from[size_t(k)] = from[size_t(k)] < 0 ? store.GameFrames() : from[size_t(k)];
            if (at < steps.size()) {
                over = roadkit::OverBudget(steps[at].budget, from[size_t(k)], store.GameFrames());
                over = over.empty() ? "" : "; cabinet " + std::to_string(k) + " not at its step" + over;
            }
            const bool due = at < steps.size() && steps[at].DueOn(store, k);
            if (due) {
                plan = std::min(plan, steps[at].Plan());
            }
            if (due && screen.Read(k, &f) && steps[at].seen(k, f)) {
                if (!shots.empty()) {
                    std::string name = steps[at].name;
                    for (char& c : name) {
                        c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                    }
                    wztest::SavePng(f, shots + "/" + name + "_" + std::to_string(k) + ".png");
                }
                printf("store step: %s: cabinet %d after %lld of %lld frames\n", steps[at].name, k,
                       static_cast<long long>(store.GameFrames() - from[size_t(k)]),
                       static_cast<long long>(steps[at].budget));
                from[size_t(k)] = store.GameFrames();
                ++at;
            }
            all = all && at >= steps.size();
        }
        store.Draw(plan);
        return all || !over.empty();
    });
    missing->clear();
    for (int k = 1; k <= cabinets; ++k) {
        if (next[size_t(k)] < steps.size()) {
            *missing += " " + std::to_string(k) + " (at \"" + steps[next[size_t(k)]].name + "\"";
            if (screen.Read(k, &f) &&
                wztest::SavePng(f, ::testing::TempDir() + "store_window_" + std::to_string(k) + ".png")) {
                *missing += ", " + ::testing::TempDir() + "store_window_" + std::to_string(k) + ".png";
            }
            *missing += ")";
        }
    }
    *missing += over;
    return done && over.empty();
}

// The quiz kinds of the one-against-one questions in a play log, in order ("!Q kind,...,HU|CP,M|S":
// the play-off's VS; the four-player and training questions are marked "4P" and "TR").
std::vector<int> VsQuestionKinds(const std::string& log)
{
    std::vector<int> kinds;
    for (size_t at = log.find("!Q "); at != std::string::npos; at = log.find("!Q ", at + 1)) {
        const size_t end = log.find_first_of("\r\n", at);
        const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
        int kind = -1;
        if ((line.find(",HU,") != std::string::npos || line.find(",CP,") != std::string::npos) &&
            sscanf(line.c_str(), "!Q %d,", &kind) == 1) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

// ---- the qualifying result's board (tools/devdata/matchresultsdata.h), read off a window

// The board's rows by placing, first place first: each its player's name and score.
struct Board {
    std::vector<std::string> names;
    std::vector<int> scores;
    bool operator==(const Board& o) const { return names == o.names && scores == o.scores; }
};
std::string Told(const Board& b)
{
    std::string t;
    for (size_t p = 0; p < b.names.size(); ++p) {
        t += (p == 0 ? "" : " ") + b.names[p] + "," + std::to_string(b.scores[p]);
    }
    return t;
}

// The board as the window shows it: its base, and on each placing's row one of the names (printed
// black on the row's plate) and the score on the row's panel (a digit's cell for each of its
// digits, the blank cell left of the highest, the sign's cell before a negative one). False while
// a row is not whole.
bool ReadBoard(const wztest::Frame& f, const std::vector<std::string>& names, Board* out)
{
    constexpr wztest::Box kBase = {172, 220, 851, 579}; // 800 x 480 at (512, 400), 60 in
    if (wztest::CellPixels(f, kBase, 5) < (kBase.x1 - kBase.x0 + 1) * (kBase.y1 - kBase.y0 + 1) / 4) {
        return false;
    }
    // The text finder reads bright strokes on a darker ground: the black name (its smoothed edges
    // too, half the plate's colour) made bright, the plate dark.
    wztest::Frame dark = f;
    for (uint32_t& px : dark.px) {
        px = (px >> 16 & 0xFF) < 140 && (px >> 8 & 0xFF) < 140 && (px & 0xFF) < 140 ? 0xFFFFFFu : 0u;
    }
    Board b;
    for (int p = 0; p < 4; ++p) {
        const float y = wzdev::kYosenRowY + wzdev::kYosenRowStep * float(p), x = wzdev::kYosenRowX;
        const wztest::Box plate = {int(x) - 176, int(y) - 28, int(x) + 176, int(y) + 28};
        std::string found;
        for (const std::string& name : names) {
            if (wztest::FindText(dark, name, nullptr, plate, 1.25f)) {
                found = name;
                break;
            }
        }
        const int32_t ones = CellAt(f, x + wzdev::kYosenOnesDx, y);
        const int32_t tens = CellAt(f, x + wzdev::kYosenOnesDx - wzdev::kYosenDigitStep, y);
        const int32_t sign = CellAt(f, x + wzdev::kYosenSignDx, y);
        const bool blankTens = tens == wzdev::kYosenDigitBlankCell;
        if (found.empty() || ones < 0 || ones > 9 || (!blankTens && (tens < 1 || tens > 9)) ||
            (sign != wzdev::kYosenDigitBlankCell && sign != wzdev::kResultSignCell)) {
            return false;
        }
        const int value = (blankTens ? 0 : tens * 10) + ones;
        b.names.push_back(found);
        b.scores.push_back(sign == wzdev::kResultSignCell ? -value : value);
    }
    *out = b;
    return true;
}

// Four scripted cabinets of a store, each with a card of its own (store.sh --scripted-cards), meet
// in one national four-player match (wzmatchd forms the party of the four): every window shows the
// match's quizzes, then its qualifying result's board, and each cabinet plays the match to its end
// and its window comes back to the attract mode's title (or a continue's mode select). All four
// windows showed the same board: the four cards' players by placing with their scores, as every
// play log ranks them ("!RANK"), the scores apart and falling with the placing. The four play logs hold the same
// players and score lines, round by round. The store master kept each card's image as its cabinet committed it: its own
// user id and name, one play more than the card had, that play's result code as its placing gives it (the board's third
// and fourth 1 and 0; its first two 3 and 2, as their play-off ended), and the same play record as the card its cabinet
// wrote back.
TEST(Store, FourScriptedCabinetsPlayANationalMatchToItsResult)
{
    if (const std::string missing = wztest::ProgramRun::MissingData(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    constexpr int kCabinets = 4;
    wztest::TempDir dir;
    Store store(dir.Path());
    // Held: the way to the match (the roads read its screens) and the rounds between the steps
    // run undrawn but for a picture now and then.
    store.HoldFrames(kCabinets);
    std::unique_ptr<StoreScreen> screen = StartScripted(store, kCabinets, {"--scripted-cards"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    std::vector<std::string> names;
    for (int k = 1; k <= kCabinets; ++k) {
        names.push_back(wzdev::ScriptedCardName(k));
    }
    // The board, read twice alike (in two pictures drawn a fifth of a second apart, not while it
    // comes in); a window whose match ended first
    // (its log begun the attract again since the quiz, or the mode select) has none.
    auto attractRuns = std::make_shared<std::vector<int>>(kCabinets + 1, -1);
    auto boards = std::make_shared<std::vector<Board>>(kCabinets + 1);
    auto last = std::make_shared<std::vector<Board>>(kCabinets + 1);
    auto endsBefore = std::make_shared<std::vector<int>>(kCabinets + 1, -1);
    const StoreStep board = {"the qualifying result's board", 15000, // 4,668 to 4,800 frames after the genre
                             [=, &store](int k, const wztest::Frame& f) {
                                 Board b;
                                 if (!ReadBoard(f, names, &b)) {
                                     return MatchOver(store, k, f, (*attractRuns)[size_t(k)]);
                                 }
                                 const bool twice = b == (*last)[size_t(k)];
                                 (*last)[size_t(k)] = b;
                                 if (twice) {
                                     (*boards)[size_t(k)] = b;
                                 }
                                 return twice;
                             },
                             true,
                             [=, &store](int k) {
                                 const std::string log = store.Cabinet(k);
                                 return QualifyingResults(log) > 0 || PlayEnds(log) > (*endsBefore)[size_t(k)];
                             }};
    // Each window from its board on to its match's end on its own: the last two of the qualifying
    // are out before the play-off, and their scripted players go on through the game over into the
    // next game (the attract's title and the mode select pass) while the play-off's two play on.
    const StoreStep end = {"the match's end: the attract mode's title, or the mode select of a continue",
                           42000, // 8,880 to 13,968 frames after the board (the play-off's pair the longest)
                           [=, &store](int k, const wztest::Frame& f) {
                               return MatchOverDue(store.Cabinet(k), (*endsBefore)[size_t(k)]) &&
                                      MatchOver(store, k, f, (*attractRuns)[size_t(k)]);
                           },
                           true,
                           [=, &store](int k) { return MatchOverDue(store.Cabinet(k), (*endsBefore)[size_t(k)]); },
                           Store::kLongStayPictures};
    // The third round's genre select: each player touches its genre where the window shows its
    // name on the board (the count-down then takes the choice touched, the scripted player's decide
    // too).
    const StoreStep genre = {
        "the four-player genre select: a genre touched by its name", 19000, // 6,216 to 6,348 after the quiz
        [&](int k, const wztest::Frame& f) {
            if (!roadkit::GenreSelect4PShown(f)) {
                return false;
            }
            const int32_t g = TouchedGenre(k);
            const roadkit::Spot at =
                roadkit::WordsAt(f, wzdev::kDevGenreNames[g],
                                 roadkit::SpriteBox(wzdev::GenreButtonX(g), wzdev::GenreButtonY(g),
                                                    float(wzdev::kGenre4PNameW), float(wzdev::kGenre4PNameH), 0));
            if (at.found) {
                screen->TouchFound(k, f, "the genre's name on its button", [&](const wztest::Frame&) { return at; });
            }
            return at.found;
        },
        true, [&store](int k) { return Count(store.Cabinet(k), kGenreSelect4PLine) > 0; }};
    // Nothing before the match's first round is read off the windows.
    ASSERT_TRUE(store.WaitFor(kCabinets, kNationalQuiz.budget,
                              [&] {
                                  for (int k = 1; k <= kCabinets; ++k) {
                                      if (Count(store.Cabinet(k), "[GameMgr2] Mode ROUNDSTART") == 0) {
                                          return false;
                                      }
                                  }
                                  return true;
                              }))
        << "the match's first round\n"
        << store.All(kCabinets);
    store.Figure("to the match's first round");
    ASSERT_NO_FATAL_FAILURE(SeeSteps(store, *screen, kCabinets, {kNationalQuiz}));
    for (int k = 1; k <= kCabinets; ++k) {
        (*attractRuns)[size_t(k)] = AttractRuns(store.Cabinet(k));
        (*endsBefore)[size_t(k)] = PlayEnds(store.Cabinet(k));
    }
    {
        const char* shots = getenv("WZ_STORE_SHOTS");
        std::string late;
        ASSERT_TRUE(WalkWindows(store, *screen, kCabinets, {genre, board, end}, &late, shots != nullptr ? shots : ""))
            << "not through to the match's end: cabinets" << late << "\n"
            << store.All(kCabinets);
        store.Figure("the rounds, the board and the match's end");
    }
    // Each cabinet sent the genre its player touched, by its member number; the round after the
    // select asks its questions 0 to 3 of the genre member 0 to 3 chose (the round's own, the
    // rivals' or the player's), so on every cabinet.
    std::vector<int32_t> chosen(4, -1);
    for (int k = 1; k <= kCabinets; ++k) {
        int32_t member = -1, sent = -1;
        GenresAfterTheSelect(store.Cabinet(k), &member, &sent);
        ASSERT_TRUE(member >= 0 && member < 4) << "cabinet " << k << " sent no choice\n" << store.Cabinet(k);
        EXPECT_EQ(sent, TouchedGenre(k)) << "cabinet " << k << "'s choice";
        chosen[size_t(member)] = sent;
    }
    for (int k = 1; k <= kCabinets; ++k) {
        int32_t member = -1, sent = -1;
        const std::vector<int32_t> asked = GenresAfterTheSelect(store.Cabinet(k), &member, &sent);
        ASSERT_GE(asked[0], 0) << "cabinet " << k << " asked no question after the genre select";
        for (size_t n = 0; n < asked.size(); ++n) {
            if (asked[n] >= 0) {
                EXPECT_EQ(asked[n], chosen[n]) << "cabinet " << k << "'s question " << n << " after the genre select";
            }
        }
    }
    // The same match in every play log: its players, every score line and the final ranks.
    const std::string log1 = PlayLog(dir.Path(), 1);
    const LoggedMatch first = ReadMatch(log1);
    for (const std::string& name : first.names) {
        EXPECT_FALSE(name.empty()) << log1;
    }
    EXPECT_FALSE(first.scores.empty()) << log1;
    ASSERT_EQ(first.ranks.size(), 4u) << log1;
    for (int k = 2; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const LoggedMatch m = ReadMatch(PlayLog(dir.Path(), k));
        EXPECT_EQ(m.names, first.names);
        EXPECT_EQ(m.scores, first.scores);
        EXPECT_EQ(m.ranks, first.ranks);
    }
    // Every window's board: the logged ranks' names and scores ("name,score,time"), each score as
    // the panel's two digits and sign show it (beyond 99 its 99).
    Board logged;
    std::vector<int> loggedScores;
    for (const std::string& rank : first.ranks) {
        char name[64] = {};
        int score = 0;
        EXPECT_EQ(sscanf(rank.c_str(), "%63[^,],%d", name, &score), 2) << rank;
        logged.names.push_back(name);
        logged.scores.push_back(score < 0 ? -std::min(-score, 99) : std::min(score, 99));
        loggedScores.push_back(score);
    }
    // The scores tell the players apart: the development data's round points are a few a placing
    // (4, 3, 2, 1) and the final round's bonuses 2 and 1, so every score stays within the panel's
    // two digits (the windows' boards then
    // show the scores whole, not a cap), they fall with the placing, and not all four are alike
    // (the writer's fillers, hundreds a round, held all four at the cap of 999). A round whose
    // players all tie gives each the first placing's points; the scripted players answer each on
    // its own (right three times in five), so three tied rounds are rare: picking from the game's
    // generator, alike on every cabinet, they answered alike and one match in three ended so.
    // Nor do they press while their panel waits: a decide's touch answered a buzzer's panel by the
    // choice that stands under it, alike on every cabinet and mostly wrong, whenever it came before
    // the player's pick, the more often the later the panel opened (once the buzz order has come
    // through the relay: frames later on a busy machine), and whole matches went without a right
    // answer.
    for (size_t p = 0; p < loggedScores.size(); ++p) {
        EXPECT_LT(std::abs(loggedScores[p]), 100) << "placing " << p + 1 << "\n" << log1;
        if (p > 0) {
            EXPECT_LE(loggedScores[p], loggedScores[p - 1]) << "placing " << p + 1 << "\n" << log1;
        }
    }
    EXPECT_NE(std::count(loggedScores.begin(), loggedScores.end(), loggedScores.front()),
              std::ptrdiff_t(loggedScores.size()))
        << "every score alike\n"
        << log1;
    std::vector<std::string> sorted = logged.names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names) << "the four cards' players";
    for (int k = 1; k <= kCabinets; ++k) {
        EXPECT_EQ(Told((*boards)[size_t(k)]), Told(logged)) << "cabinet " << k << "'s window";
    }
    // Every player a human, the top two of the qualifying play the play-off: the first chooses its
    // quiz type on its cabinet, the other's is sent the choice, so the two play-off cabinets (and
    // no other) ask the VS's questions of one kind, a kind the choice offers (0, 2, 4, 7, 10).
    std::vector<std::vector<int>> playOffs;
    for (int k = 1; k <= kCabinets; ++k) {
        if (std::vector<int> kinds = VsQuestionKinds(PlayLog(dir.Path(), k)); !kinds.empty()) {
            playOffs.push_back(kinds);
        }
    }
    ASSERT_EQ(playOffs.size(), 2u) << "the play-off's two cabinets\n" << log1;
    EXPECT_EQ(playOffs[0], playOffs[1]) << "both play-off cabinets' questions of the chosen kind";
    for (int kind : playOffs[0]) {
        EXPECT_TRUE(kind == 0 || kind == 2 || kind == 4 || kind == 7 || kind == 10) << kind;
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
    // The figures of the store's match (each cabinet's CPU time and peak memory, its frames and the
    // longest of them, the relay's records a second), in the test's output.
    const std::string out = store.Out();
    for (int k = 1; k <= kCabinets; ++k) {
        const std::string figures = FrameFigures(out, k);
        EXPECT_NE(figures.find(" frames in "), std::string::npos) << "cabinet " << k << ": " << out;
        const size_t cpu = out.find("cabinet " + std::to_string(k) + ": CPU ");
        printf("%s\n%s\n", cpu == std::string::npos ? "" : out.substr(cpu, out.find('\n', cpu) - cpu).c_str(),
               figures.c_str());
    }
    const std::string master = store.Master();
    const size_t count = master.rfind("battle records relayed");
    if (count != std::string::npos) {
        const size_t line = master.rfind('\n', count) == std::string::npos ? 0 : master.rfind('\n', count) + 1;
        printf("%s\n", master.substr(line, master.find('\n', count) - line).c_str()); // the count too
    }

    // Each card's commits and its written card, against its placing on the windows.
    std::vector<CFakePlayerStore::Commit> commits;
    const std::string file = ReadFile(dir.Path() + "/commits.txt");
    for (size_t at = 0; at < file.size();) {
        const size_t end = std::min(file.find('\n', at), file.size());
        CFakePlayerStore::Commit c;
        if (CFakePlayerStore::ParseCommitLine(file.substr(at, end - at), &c)) {
            commits.push_back(c);
        }
        at = end + 1;
    }
    std::vector<int> topCodes;
    for (int k = 1; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const std::vector<uint8_t> before = wzdev::ScriptedCardImage(k, kCabinets);
        ASSERT_EQ(before.size(), size_t(IC_CARD_IMAGE_SIZE));
        CICCardData had;
        memcpy(static_cast<void*>(&had), before.data(), sizeof had);
        // The image of the match's play (a continue's next play is not committed yet).
        CICCardData sent;
        int sentImages = 0;
        for (const CFakePlayerStore::Commit& c : commits) {
            if (c.code != 104 || c.userId != wzdev::ScriptedCardUserId(k) || c.bytes.size() != sizeof sent) {
                continue;
            }
            CICCardData image;
            memcpy(static_cast<void*>(&image), c.bytes.data(), sizeof image);
            if (image.m_PlayData.PlayNum == had.m_PlayData.PlayNum + 1) {
                sent = image;
                ++sentImages;
            }
        }
        ASSERT_GE(sentImages, 1) << "the card image of the match's play committed\n" << file.substr(0, 2000);
        EXPECT_EQ(sent.m_PlayerStatus.UserId, wzdev::ScriptedCardUserId(k));
        EXPECT_EQ(std::string(sent.m_PlayerStatus.Name, strnlen(sent.m_PlayerStatus.Name, 16)), names[size_t(k - 1)]);
        const auto placing = std::find(logged.names.begin(), logged.names.end(), names[size_t(k - 1)]);
        ASSERT_NE(placing, logged.names.end());
        const int p = int(placing - logged.names.begin());
        const int code = sent.m_PlayData.GetHistory(0);
        if (p >= 2) {
            EXPECT_EQ(code, 3 - p) << "placing " << p + 1;
        } else {
            topCodes.push_back(code);
        }
        // The card its cabinet wrote back holds the same play record.
        const std::string old = SysRoot_Set((dir.Path() + "/cabinet" + std::to_string(k) + "/sysroot").c_str());
        const std::vector<uint8_t> card = SimIcCard_Data("scripted");
        SysRoot_Set(old.c_str());
        ASSERT_GE(card.size(), size_t(IC_CARD_IMAGE_SIZE));
        CICCardData written;
        memcpy(static_cast<void*>(&written), card.data(), sizeof written);
        EXPECT_EQ(memcmp(&written.m_PlayData, &sent.m_PlayData, sizeof sent.m_PlayData), 0)
            << "plays " << written.m_PlayData.PlayNum << " written, " << sent.m_PlayData.PlayNum << " committed";
        EXPECT_EQ(written.m_PlayerStatus.UserId, sent.m_PlayerStatus.UserId);
    }
    std::sort(topCodes.begin(), topCodes.end());
    EXPECT_EQ(topCodes, (std::vector<int>{2, 3})) << "the play-off's runner-up and winner";
}

// Four scripted cabinets with cards of their own (store.sh --scripted-cards) meet in one national
// four-player match. The store delivers its conditional title (tools/devdata/
// title35_etc3_store.ini: earned through a met human player whose special id is 0, as every
// scripted card's is), so the qualifying result gives it to each placing that looks at a met human:
// the first three (the last placing's result looks at nobody). Each cabinet that earned it presents
// it on its title get screen once at the match's end (the program's reveal line), and its play log,
// sent to the store master at the play's end, holds the title's record (60) once: as many records as
// cabinets that presented it, at least one and not all four.
TEST(Store, FourScriptedCardCabinetsEarnTheStoresTitleThroughTheHumansTheyMeetAtTheQualifying)
{
    if (const std::string skip = GatedStoreSkip("a whole match of four card cabinets takes 10 to 16 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 4;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen =
        StartScripted(store, kCabinets, {"--scripted-mode", "national", "--scripted-cards"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    // The end came 26,853 frames after the quiz.
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(store, *screen, kCabinets,
                                         "the match's end: the attract mode's title, or the mode select of a continue",
                                         78000));
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);

    const std::string title = std::to_string(wzdev::kStoreMetPlayerTitle);
    int presented = 0;
    for (int k = 1; k <= kCabinets; ++k) {
        const size_t shown = Count(store.Cabinet(k), "[CV2NickNameGet]m_iNicknameID:" + title);
        EXPECT_LE(shown, 1u) << "cabinet " << k << ": presented once";
        presented += shown != 0 ? 1 : 0;
    }
    EXPECT_GE(presented, 1) << "the first placing met two humans";
    EXPECT_LE(presented, kCabinets - 1) << "the last placing's result looks at nobody";
    // The play logs' texts (wzfakemaster logs each request 68's text, its line feeds as blanks): a
    // record is its code and its four fields, one a line.
    EXPECT_EQ(int(Count(store.Master(), " 60 " + title + " 0 0 0 ")), presented) << store.Master();
}

} // namespace
} // namespace storekit
