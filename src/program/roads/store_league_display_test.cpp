// store_league_display_test.cpp -- two card cabinets of one league wait for the other VS of the last
// round
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/roads/storekit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "tools/devdata/battletypeparams.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/resultsdata.h"

namespace storekit {
namespace {

// ---- a league of two card players: the waiting form of the league screen

// The share of the box b that the development cell covers, in percent at least.
bool LeagueCovers(const wztest::Frame& f, float x, float y, float w, float h, int margin, int32_t cell, int percent)
{
    const wztest::Box b = {int(x - w / 2.0f) + margin, int(y - h / 2.0f) + margin, int(x + w / 2.0f) - margin,
                           int(y + h / 2.0f) - margin};
    return int64_t(wztest::CellPixels(f, b, cell)) * 100 >= int64_t(b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * percent;
}
// The league screen's table (tools/devdata/resultsdata.h, bank "match"): the table over the middle
// (cell 7) and the class title at the top (cell 6).
bool LeagueTableOn(const wztest::Frame& f)
{
    return LeagueCovers(f, 512, 384, 800, 480, 40, 7, 50) && LeagueCovers(f, 512, 40, 384, 48, 8, 6, 70);
}
// The result icon in row j's cell of column c: a decided VS's and an open one's alike (the
// development icon, 32 x 32, is the same quad for every result).
bool LeagueIconAt(const wztest::Frame& f, int32_t j, int32_t c)
{
    return LeagueCovers(f, wzdev::LeagueCellX(c), wzdev::LeagueRowY(j), 24, 24, 0, wzdev::kLeagueResultIconCell, 40);
}
// The figure on that icon (an 8 x 8 square beside its middle in the development cell of its clip:
// 3 won, 4 lost, 5 drawn, 6 open), the cell of the four with the most pixels there; -1 none.
int32_t LeagueFigureAt(const wztest::Frame& f, int32_t j, int32_t c)
{
    const int x = int(wzdev::LeagueCellX(c)), y = int(wzdev::LeagueRowY(j));
    const wztest::Box b = {x - 12, y - 12, x + 12, y + 12};
    int32_t best = -1;
    int most = 16;
    for (int32_t cell = 3; cell <= 6; ++cell) {
        const int n = int(wztest::CellPixels(f, b, cell));
        if (n >= most) {
            best = cell;
            most = n;
        }
    }
    return best;
}
bool LeagueDecidedAt(const wztest::Frame& f, int32_t j, int32_t c)
{
    const int32_t figure = LeagueFigureAt(f, j, c);
    return LeagueIconAt(f, j, c) && figure >= 3 && figure <= 5;
}
bool LeagueOpenAt(const wztest::Frame& f, int32_t j, int32_t c)
{
    return LeagueIconAt(f, j, c) && LeagueFigureAt(f, j, c) == 6;
}
// The table's waiting form after the last round: row 0 is the own player, row r + 1 its opponent
// of round r. The first two rounds are decided in all their cells (round r: row 0 with row r + 1,
// the other two rows with each other), of the last round the own VS (row 0 against row 3), and
// the other one (rows 1 and 2), still being played, is open.
bool LeagueWaitingForTheOtherVs(const wztest::Frame& f)
{
    if (!LeagueTableOn(f)) {
        return false;
    }
    for (int32_t round = 0; round < 2; ++round) {
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t column = j == 0 ? round + 1 : j == round + 1 ? 0 : 6 - (round + 1) - j;
            if (!LeagueDecidedAt(f, j, column)) {
                return false;
            }
        }
    }
    return LeagueDecidedAt(f, 0, 3) && LeagueDecidedAt(f, 3, 0) && LeagueOpenAt(f, 1, 2) && LeagueOpenAt(f, 2, 1);
}
// The human members of the party as a cabinet's log names them ("PlayerNo. s : League g" for each
// seat that is not a CPU, as the match's league is drawn).
std::vector<int> HumanMembers(const std::string& log)
{
    std::vector<int> members;
    const std::string key = "PlayerNo. ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        int seat = -1, group = -1;
        if (std::sscanf(log.c_str() + at, "PlayerNo. %d : League %d", &seat, &group) == 2 &&
            std::find(members.begin(), members.end(), seat) == members.end()) {
            members.push_back(seat);
        }
    }
    std::sort(members.begin(), members.end());
    return members;
}

// Up to n lines of a cabinet's log from the first that has key on, the relay's and the network
// check's own chatter left out.
// The seconds a cabinet's log stood on the league's waiting form: from its first line with the
// form ("Set Match AnimBank FadeIn_Result") to the next VS log's name (the league's result begins),
// by the lines' "<MM/DD hh:mm:ss.mmm>" stamps; -1 when the log has no such pair.
double SecondsOnTheWaitingForm(const std::string& log)
{
    const auto stampAt = [&log](size_t at, double* seconds) {
        at = log.rfind('\n', at) + 1; // the line's start (npos + 1 is 0)
        int month = 0, day = 0, h = 0, m = 0, sec = 0, ms = 0;
        if (std::sscanf(log.c_str() + at, "<%d/%d %d:%d:%d.%d>", &month, &day, &h, &m, &sec, &ms) != 6) {
            return false;
        }
        *seconds = ((day * 24.0 + h) * 60.0 + m) * 60.0 + sec + ms / 1000.0;
        return true;
    };
    const size_t form = log.find("Set Match AnimBank FadeIn_Result");
    const size_t next = form == std::string::npos ? form : log.find("VS Logfile Name", form);
    double from = 0, to = 0;
    if (next == std::string::npos || !stampAt(form, &from) || !stampAt(next, &to)) {
        return -1;
    }
    return to - from;
}

std::string LinesFrom(const std::string& log, const std::string& key, int n)
{
    std::string lines;
    for (size_t at = log.find(key); at != std::string::npos && n > 0; --n) {
        at = log.rfind('\n', at) + 1; // the line's start (npos + 1 is 0)
        size_t end = log.find('\n', at);
        end = end == std::string::npos ? log.size() : end + 1;
        const std::string line = log.substr(at, end - at);
        bool chatter = false;
        for (const char* noise : {"HEARTBEAT", "SENDRTT", "TDMSTART", "RESOLVE", "*****"}) {
            chatter = chatter || line.find(noise) != std::string::npos;
        }
        n += chatter ? 1 : 0;
        lines += chatter ? "" : line;
        at = end < log.size() ? end : std::string::npos;
    }
    return lines;
}
// The names of a play log's first four ranks ("!RANK position,name,score,points"), first place first.
std::vector<std::string> LoggedRankNames(const std::string& log)
{
    std::vector<std::string> names;
    for (const std::string& rank : ReadMatch(log).ranks) {
        if (names.size() < 4) {
            names.push_back(rank.substr(0, rank.find(',')));
        }
    }
    return names;
}
// The league's qualifying board as the window shows it: the board's base, and on each placing's
// row one of the league's players' names, printed black on the row's plate. The rows' panels show
// each player's wins, losses and draws (the development panel none of its score digits): only the
// names are read. A longer name is tried before a shorter one ("CPU1" is a part of "CPU15").
// False while a row has none of the names.
bool ReadLeagueBoard(const wztest::Frame& f, std::vector<std::string> names, std::vector<std::string>* out)
{
    constexpr wztest::Box kBase = {172, 220, 851, 579};
    if (wztest::CellPixels(f, kBase, 5) < (kBase.x1 - kBase.x0 + 1) * (kBase.y1 - kBase.y0 + 1) / 4) {
        return false;
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    wztest::Frame dark = f;
    for (uint32_t& px : dark.px) {
        px = (px >> 16 & 0xFF) < 140 && (px >> 8 & 0xFF) < 140 && (px & 0xFF) < 140 ? 0xFFFFFFu : 0u;
    }
    names.erase(std::remove(names.begin(), names.end(), ""), names.end());
    if (names.empty()) {
        return false;
    }
    std::vector<std::string> rows;
    for (int p = 0; p < 4; ++p) {
        const float y = wzdev::kYosenRowY + wzdev::kYosenRowStep * float(p), x = wzdev::kYosenRowX;
        const wztest::Box plate = {int(x) - 176, int(y) - 28, int(x) + 176, int(y) + 28};
        const auto name = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
            return wztest::FindText(dark, n, nullptr, plate, 1.25f);
        });
        if (name == names.end()) {
            return false;
        }
        rows.push_back(*name);
    }
    *out = rows;
    return true;
}

// Two scripted card cabinets whose cards stand in the league road's league (store.sh
// --scripted-league: its national match is always the round robin) meet in one national match:
// one league of the two humans and two CPUs. Both windows open the league with its table. When
// the two humans do not meet in the last round (members 0 and 3, 1 and 2 do), each plays that round
// against a CPU, and the cabinet whose VS ends first waits on the league's waiting form until the
// other's result comes over the relay: its window shows the table with the first two rounds and
// its own last VS decided and the other VS not, while the other window is not on the table; a
// cabinet that never waited (its log has no waiting form) shows none. Both windows show the same
// qualifying board (the league's standings) at the end.
TEST(Store, TwoScriptedCardCabinetsOfOneLeagueWaitForTheOtherVsOfTheLastRound)
{
    if (const std::string skip = GatedStoreSkip("a league of two card cabinets takes about 9 minutes"); !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    CardPairStore run("national", {"--scripted-league", std::to_string(wzdev::kDevRoundRobinLeague)});
    const int kCabinets = CardPairStore::kCabinets;
    ASSERT_TRUE(run.screen != nullptr) << run.store.Out();
    // Each window on its own from the league's start to its board; a cabinet whose log began the
    // attract mode again after the league was drawn, its window not having shown the step it
    // waited for, is given up on (its scripted player would go on to another credit for ever).
    enum Phase { kStart, kBoard, kDone };
    static constexpr char kWaitingForm[] = "Set Match AnimBank FadeIn_Result";
    static constexpr const char* kPhaseNames[] = {"the league's start: its table and class title, no VS decided",
                                                  "the league's qualifying board: every placing's name", ""};
    const char* shots = getenv("WZ_STORE_SHOTS");
    const auto shot = [&](const wztest::Frame& f, const std::string& name, int k) {
        if (shots != nullptr) {
            wztest::SavePng(f, std::string(shots) + "/" + name + "_" + std::to_string(k) + ".png");
        }
    };
    // The league's wait lasts while the other VS goes on after the own one ended, a second or less
    // when the two end close together: once its log has the waiting form, a window is read over
    // and over (no pause between the reads) until the form was read, the table shows the other VS
    // decided or has gone after it showed, or a few hundred reads went by.
    constexpr int kWatchReads = 300;
    int watchReads[kCabinets] = {}, watchTables[kCabinets] = {};
    bool watched[kCabinets] = {}, waited[kCabinets] = {}, missed[kCabinets] = {};
    // Window k on the waiting form while the other window is not on the table (its VS goes on).
    const auto seeWaiting = [&](int k, const wztest::Frame& shown, wztest::Frame* beside) {
        if (LeagueWaitingForTheOtherVs(shown) && run.screen->Read(3 - k, beside) && !LeagueTableOn(*beside)) {
            waited[k - 1] = true;
            shot(shown, "league_waiting_form", k);
        }
        return waited[k - 1];
    };
    const auto watch = [&](int k, wztest::Frame* shown, wztest::Frame* beside) {
        const int i = k - 1;
        bool tableSeen = false;
        for (int n = 0; n < kWatchReads && !waited[i] && run.screen->Read(k, shown); ++n) {
            ++watchReads[i];
            const bool table = LeagueTableOn(*shown);
            watchTables[i] += table ? 1 : 0;
            if (seeWaiting(k, *shown, beside)) {
                break;
            }
            if ((tableSeen && !table) || (table && LeagueDecidedAt(*shown, 1, 2))) {
                break;
            }
            tableSeen = tableSeen || table;
        }
    };
    Phase phase[kCabinets] = {kStart, kStart};
    int attractsAtDraw[kCabinets] = {-1, -1};
    std::vector<std::string> ranked[kCabinets], boards[kCabinets], last[kCabinets];
    wztest::Frame f, other;
    // The store's start to the league's board: the join (some 9,000 frames to a first round) and the
    // round robin's VSes, as long as a national match to its end.
    const bool ended = run.store.WaitFor(kCabinets, 90000, [&] {
        bool all = true;
        for (int k = 1; k <= kCabinets; ++k) {
            const int i = k - 1;
            const std::string log = run.store.Cabinet(k);
            if (attractsAtDraw[i] < 0 && log.find("BattleType : 2") != std::string::npos) {
                attractsAtDraw[i] = AttractRuns(log);
            }
            if (phase[i] != kDone && !missed[i] && run.screen->Read(k, &f)) {
                if (phase[i] == kStart && LeagueTableOn(f) && !LeagueIconAt(f, 0, 1)) {
                    phase[i] = kBoard;
                    shot(f, "league_start", k);
                } else if (phase[i] == kBoard) {
                    if (!watched[i] && log.find(kWaitingForm) != std::string::npos) {
                        watched[i] = true;
                        watch(k, &f, &other);
                    }
                    if (!waited[i]) {
                        seeWaiting(k, f, &other);
                    }
                    // The names to look for: the ranks' once the board has logged them, else the
                    // match's players (a board logged later is read once its ranks are there).
                    const std::string play = PlayLog(run.dir.Path(), k);
                    ranked[i] = LoggedRankNames(play);
                    const std::vector<std::string> players = ranked[i].size() == 4 ? ranked[i] : ReadMatch(play).names;
                    std::vector<std::string> b;
                    if (ReadLeagueBoard(f, players, &b)) {
                        if (b == last[i]) {
                            boards[i] = b;
                            phase[i] = kDone;
                            shot(f, "league_board", k);
                        }
                        last[i] = b;
                    }
                }
            }
            missed[i] =
                missed[i] || (phase[i] != kDone && attractsAtDraw[i] >= 0 && AttractRuns(log) > attractsAtDraw[i]);
            all = all && (phase[i] == kDone || missed[i]);
        }
        return all;
    });
    ASSERT_TRUE(ended) << "the store fell quiet before both windows had shown the league's board\n"
                       << run.store.All(kCabinets);
    for (int k = 1; k <= kCabinets; ++k) {
        ASSERT_EQ(phase[k - 1], kDone) << "cabinet " << k << "'s league ended (its log began the attract again) "
                                       << "while its window had not shown " << kPhaseNames[phase[k - 1]]
                                       << "; logged ranks: " << ::testing::PrintToString(ranked[k - 1]) << "\n"
                                       << run.store.Cabinet(k);
    }
    // Both windows show the same standings, each as its own play log ranks the league.
    EXPECT_EQ(boards[0], boards[1]);
    for (int k = 1; k <= kCabinets; ++k) {
        EXPECT_EQ(boards[k - 1], LoggedRankNames(PlayLog(run.dir.Path(), k)))
            << "cabinet " << k << "'s window against its play log's ranks";
    }
    const std::vector<int> humans = HumanMembers(run.store.Cabinet(1));
    ASSERT_EQ(humans.size(), 2u) << "one party of the two humans\n" << run.store.Cabinet(1);
    EXPECT_EQ(HumanMembers(run.store.Cabinet(2)), humans);
    const bool meetLast = humans[0] + humans[1] == 3; // VS 4 (0-3) and VS 5 (1-2)
    // The cabinet whose VS ended last may wait too, for the report's round trip only (too short to
    // be read): a window shows the waiting form only when its log has it.
    bool form[kCabinets] = {};
    for (int k = 1; k <= kCabinets; ++k) {
        form[k - 1] = run.store.Cabinet(k).find(kWaitingForm) != std::string::npos;
        EXPECT_TRUE(form[k - 1] || !waited[k - 1]) << "cabinet " << k << ": a waiting form its log does not have";
    }
    std::printf("humans %d and %d; waiting form logged %d %d, read off the windows %d %d\n", humans[0], humans[1],
                int(form[0]), int(form[1]), int(waited[0]), int(waited[1]));
    for (int k = 1; k <= kCabinets; ++k) {
        if (form[k - 1]) {
            std::printf(
                "cabinet %d: %d reads of its window while it waited, %d of them on the table; its log then:\n%s", k,
                watchReads[k - 1], watchTables[k - 1], LinesFrom(run.store.Cabinet(k), kWaitingForm, 12).c_str());
        }
    }
    // A cabinet whose log stood on the form long enough to be seen (its last VS ended that much
    // before the other's) shows it on its window. When the two last VSs end close together (the
    // course: the answers' timing decides the VSs' lengths), both stand on it for the report's
    // round trip only, and neither window can be told waiting for the other.
    constexpr double kReadableSeconds = 2.0;
    double longest = -1;
    for (int k = 1; k <= kCabinets; ++k) {
        const double on = SecondsOnTheWaitingForm(run.store.Cabinet(k));
        longest = std::max(longest, on);
        std::printf("cabinet %d: %.2f s on the waiting form by its log\n", k, on);
        EXPECT_TRUE(waited[k - 1] || on < kReadableSeconds)
            << "cabinet " << k << " stood " << on << " s on the waiting form, not read off its window";
    }
    if (meetLast) {
        EXPECT_FALSE(form[0] || form[1]) << "the last round's other VS is two CPUs': decided as the own one ends";
    }
    run.screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(run.store.Interrupt(), 0) << run.store.All(kCabinets);
    if (!meetLast && longest < kReadableSeconds) {
        GTEST_SKIP() << "this course's last VSs ended together: the waiting form stood " << longest
                     << " s, too short to be read (the league and its boards were)";
    }
}

} // namespace
} // namespace storekit
