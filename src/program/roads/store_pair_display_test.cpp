// store_pair_display_test.cpp -- a pair's training on two cabinets: the same questions in step,
// and the training gauge the card cabinets fill
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "program/roads/storekit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/testing.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/trainingparams.h"

namespace storekit {
namespace {

// ---- the training of a doubles pair while its matching waits

// The pair training on a window (tools/devdata/titlematchdata.h): the pair member's marker on the
// HUD's frame, which single training never shows, over half its box.
bool PairTrainingShown(const wztest::Frame& f)
{
    const int mx = int(wzdev::kTrainingPairMarkerX), my = int(wzdev::kTrainingPairMarkerY);
    const int m = int(wzdev::kTrainingPairMarkerSide) / 2 - 2;
    const wztest::Box b = {mx - m, my - m, mx + m, my + m};
    return wztest::CellPixels(f, b, wzdev::kTrainingPairMarkerCell) * 2 > (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
}

// The pair questions a cabinet's log tells it started ("TRAINING PAIR QUESTION [id,seed]"), in
// order, before its first network-down (a cabinet that lost its partner trains alone).
std::vector<std::string> PairQuestions(const std::string& log)
{
    const std::string told = log.substr(0, log.find("Network Down Request"));
    const std::string key = "TRAINING PAIR QUESTION [";
    std::vector<std::string> out;
    for (size_t at = told.find(key); at != std::string::npos; at = told.find(key, at + 1)) {
        const size_t from = at + key.size(), to = told.find(']', from);
        if (to == std::string::npos) {
            break;
        }
        out.push_back(told.substr(from, to - from));
    }
    return out;
}

// Two scripted cabinets choose the doubles together (store.sh --scripted-mode doubles): their
// partner search makes them a pair, and while the matching waits for a rival pair both train as a
// pair: both windows show the pair training, and both cabinets start the same questions in the
// same order (the game master's, sent to the partner until its receipt is back), none of its
// records lost or refused on either.
TEST(Store, TwoScriptedCabinetsOfAPairTrainOnTheSameQuestionsInStep)
{
    if (const std::string skip = GatedStoreSkip("a doubles pair's training on two cabinets takes 4 to 8 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 2;
    constexpr size_t kQuestions = 3;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen = StartScripted(store, kCabinets, {"--scripted-mode", "doubles"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    const char* shots = getenv("WZ_STORE_SHOTS");
    const StoreStep training = {"the pair training", 13000, // 4,239 frames from the store's start
                                [](int, const wztest::Frame& f) { return PairTrainingShown(f); }};
    std::string late;
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, training, &late, shots != nullptr ? shots : ""))
        << training.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    // Until both have started a few questions, or both trainings have ended.
    store.WaitFor(kCabinets, 20000, [&] {
        bool all = true, ended = true;
        for (int k = 1; k <= kCabinets; ++k) {
            const std::string log = store.Cabinet(k);
            all = all && PairQuestions(log).size() >= kQuestions;
            ended = ended && log.find("TRAINING END") != std::string::npos;
        }
        return all || ended;
    });
    const std::vector<std::string> first = PairQuestions(store.Cabinet(1)), second = PairQuestions(store.Cabinet(2));
    const size_t both = std::min(first.size(), second.size());
    EXPECT_GE(both, 1u) << "a question started on both\n" << store.All(kCabinets);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + long(both)),
              std::vector<std::string>(second.begin(), second.begin() + long(both)))
        << "the same questions in the same order";
    for (int k = 1; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const std::string log = store.Cabinet(k);
        // (Another step's records may come to a training and be dropped: the barrier's, resent.)
        EXPECT_EQ(log.find("TRAINING PAIR RECORD LOST"), std::string::npos) << "no pair record lost";
        EXPECT_EQ(log.find("TRAINING PAIR QUESTION NOT VALID"), std::string::npos);
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
}

// ---- the pair gauge of two card players training as a pair

// The pixels of the cell down one column of the pair gauge (its bars stand about its middle).
int GaugeColumn(const wztest::Frame& f, int x, int32_t cell)
{
    const int y = int(wzdev::kTrainingPairGaugeY), h = int(wzdev::kTrainingPairGaugeH) / 2 + 4;
    return wztest::CellPixels(f, {x, y - h, x, y + h}, cell);
}
// The gauge's "no pair gain" marker (over half its box).
bool PairGainStopped(const wztest::Frame& f)
{
    const int x = int(wzdev::kTrainingPairGaugeX), y = int(wzdev::kTrainingPairStopY);
    const int m = int(wzdev::kTrainingPairStopSide) / 2 - 2;
    return wztest::CellPixels(f, {x - m, y - m, x + m, y + m}, wzdev::kTrainingPairStopCell) * 2 >
           (2 * m + 1) * (2 * m + 1);
}
// The pair count's digits below the gauge, read from its highest place shown; -1 when its ones'
// place shows no digit.
int32_t PairCountShown(const wztest::Frame& f)
{
    std::vector<int32_t> places;
    for (int32_t p = 0; p < 5; ++p) {
        const int x = int(wzdev::TrainingPairCountDigitX(p)), y = int(wzdev::kTrainingPairCountY);
        int32_t digit = -1;
        for (int32_t d = 0; d <= 9 && digit < 0; ++d) {
            digit = wztest::CellPixels(f, {x - 2, y - 2, x + 2, y + 2}, d) >= 20 ? d : -1;
        }
        if (digit < 0) {
            break;
        }
        places.push_back(digit);
    }
    int32_t value = places.empty() ? -1 : 0;
    for (auto it = places.rbegin(); it != places.rend(); ++it) {
        value = value * 10 + *it;
    }
    return value;
}
// The values a cabinet's log tells after "key" (the pair counts), in order.
std::vector<int32_t> LoggedValues(const std::string& log, const std::string& key)
{
    std::vector<int32_t> out;
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        int v = 0;
        if (sscanf(log.c_str() + at + key.size(), "%d", &v) == 1) {
            out.push_back(v);
        }
    }
    return out;
}
// The pair gauge's targets (per mille) a cabinet's log tells, in order: after each gain ("TRAINING
// PAIR GAIN points GAUGE n") and once a pair level-up took it again ("TRAINING PAIR GAUGE n");
// with the points of each gain.
std::vector<int32_t> LoggedGauges(const std::string& log, std::vector<int32_t>* points = nullptr)
{
    std::vector<int32_t> out;
    const std::string key = "TRAINING PAIR GA";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        int p = 0, v = 0;
        if (sscanf(log.c_str() + at, "TRAINING PAIR GAIN %d GAUGE %d", &p, &v) == 2) {
            out.push_back(v);
            if (points != nullptr) {
                points->push_back(p);
            }
        } else if (sscanf(log.c_str() + at, "TRAINING PAIR GAUGE %d", &v) == 1) {
            out.push_back(v);
        }
    }
    return out;
}

// Two card players choose the doubles together (store.sh --scripted-mode doubles --scripted-cards):
// a new pair, gains allowed (no "no pair gain" marker). While the matching waits both train as a
// pair, and each cabinet's gauge fills by its partner's right answers (each takes the partner's
// result as the pair's, so the two gauges need not stand alike): on both windows the target's
// bar, and the shown one when it has caught up, is as long as a value the cabinet logged, the
// first gain 348 per mille (trainingparams.h). When a cabinet's gauge filled (three right pair
// answers) its pair level-up panel shows and then the pair count, one more than the new pair's 1.
// A course in which neither cabinet gains before its training ends is skipped (said why).
TEST(Store, TwoScriptedCardCabinetsOfAPairFillTheirTrainingGaugeOnTheirWindows)
{
    if (const std::string skip = GatedStoreSkip("a card pair's training on two cabinets takes 5 to 9 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 2;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen =
        StartScripted(store, kCabinets, {"--scripted-mode", "doubles", "--scripted-cards"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    const char* shots = getenv("WZ_STORE_SHOTS");
    const std::string shot = shots != nullptr ? std::string(shots) + "/" : "";
    std::string late;
    // 6,414 frames from the store's start.
    const StoreStep training = {"the pair training, gains allowed", 20000, [](int, const wztest::Frame& f) {
                                    return PairTrainingShown(f) && !PairGainStopped(f);
                                }};
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, training, &late, shot.empty() ? "" : shots))
        << training.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    // Until each cabinet has gained or its training has ended; the cabinets that gained are read.
    store.WaitFor(kCabinets, 20000, [&] {
        bool all = true;
        for (int k = 1; k <= kCabinets; ++k) {
            const std::string log = store.Cabinet(k);
            all = all && (!LoggedGauges(log).empty() || log.find("TRAINING END") != std::string::npos);
        }
        return all;
    });
    std::vector<int> gained;
    for (int k = 1; k <= kCabinets; ++k) {
        const std::string log = store.Cabinet(k);
        const size_t gain = log.find("TRAINING PAIR GAIN ");
        if (gain != std::string::npos && gain < log.find("TRAINING END")) {
            gained.push_back(k);
        }
    }
    if (gained.empty()) {
        screen.reset();
        store.Interrupt();
        GTEST_SKIP() << "no right pair answer on either cabinet in this course (every pair result wrong): "
                        "the gauge stays empty and no window can show a gained value";
    }

    // The gauge: a window whose bars stand at a logged value above 0 (the log read after the window).
    const int gx = int(wzdev::kTrainingPairGaugeX);
    auto gauge = std::make_shared<std::vector<int32_t>>(kCabinets + 1, -1);
    const StoreStep filled = {"the pair gauge at a gained value", 1800, // 135 frames after the gain's log
                              [&store, gauge, gx](int k, const wztest::Frame& f) {
                                  const int target = GaugeColumn(f, gx - 10, wzdev::kTrainingPairTargetCell);
                                  const int shown = GaugeColumn(f, gx, wzdev::kTrainingPairGaugeCell);
                                  if (target <= 0 || std::abs(target - shown) > 4 || PairGainStopped(f)) {
                                      return false;
                                  }
                                  const std::string log = store.Cabinet(k);
                                  for (const int32_t v : LoggedGauges(log)) {
                                      const float length = wzdev::kTrainingPairGaugeH * float(v / 10) / 100.0f;
                                      if (v > 0 && std::abs(float(target) - length) <= 4.0f) {
                                          (*gauge)[size_t(k)] = v;
                                          return true;
                                      }
                                  }
                                  return false;
                              }};
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, gained, filled, &late, shot.empty() ? "" : shots))
        << filled.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    for (const int k : gained) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        std::vector<int32_t> points;
        const std::vector<int32_t> gauges = LoggedGauges(store.Cabinet(k), &points);
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points[0], wzdev::kDevPairTrainingPoints) << "a right pair answer's points";
        EXPECT_EQ(gauges[0], wzdev::kDevPairTrainingGauge[0]) << "a new pair's first right answer";
        std::printf("cabinet %d: the window's gauge at %d per mille\n", k, int((*gauge)[size_t(k)]));
    }

    // The pair level-up, on the windows of the cabinets whose log tells one before their training
    // ended: its panel, then the count. A cabinet whose partner gave fewer right answers than the
    // gauge needs never gets there (its training ends first).
    auto panel = std::make_shared<std::vector<bool>>(kCabinets + 1, false);
    auto count = std::make_shared<std::vector<int32_t>>(kCabinets + 1, -1);
    const StoreStep levelUp = {"the pair level-up's panel and count, or the training's end without one",
                               20000, // 1,002 frames here; without a level-up the training's end
                               [&store, panel, count, shot](int k, const wztest::Frame& f) {
                                   const std::string log = store.Cabinet(k);
                                   const std::vector<int32_t> ups = LoggedValues(log, "TRAINING PAIR LEVEL UP ");
                                   const size_t end = log.find("TRAINING END");
                                   const wztest::Box box = {512 - 180, 384 - 50, 512 + 180, 384 + 50};
                                   if (!(*panel)[size_t(k)] && wztest::CellPixels(f, box, 8) * 2 > 361 * 101) {
                                       (*panel)[size_t(k)] = true;
                                       if (!shot.empty()) {
                                           wztest::SavePng(f, shot + "pair_levelup_" + std::to_string(k) + ".png");
                                       }
                                   }
                                   if (!ups.empty() && end == std::string::npos) {
                                       const int32_t shown = PairCountShown(f);
                                       if (std::find(ups.begin(), ups.end(), shown) != ups.end()) {
                                           (*count)[size_t(k)] = shown;
                                           if (!shot.empty()) {
                                               wztest::SavePng(f, shot + "pair_count_" + std::to_string(k) + ".png");
                                           }
                                           return true;
                                       }
                                       return false;
                                   }
                                   return end != std::string::npos;
                               }};
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, gained, levelUp, &late, ""))
        << levelUp.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    int levelUps = 0;
    for (const int k : gained) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const std::string log = store.Cabinet(k);
        const std::vector<int32_t> ups = LoggedValues(log, "TRAINING PAIR LEVEL UP ");
        const bool before = !ups.empty() && log.find("TRAINING PAIR LEVEL UP ") < log.find("TRAINING END");
        if (!before) {
            std::printf("cabinet %d: no pair level-up before its training ended\n", k);
            continue;
        }
        ++levelUps;
        EXPECT_TRUE((*panel)[size_t(k)]) << "the pair level-up panel";
        EXPECT_EQ((*count)[size_t(k)], 2) << "the new pair's count 1, one more";
        EXPECT_EQ(ups[0], 2);
    }
    std::printf("pair level-ups read: %d of %d cabinets\n", levelUps, int(gained.size()));
    for (int k = 1; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        EXPECT_EQ(store.Cabinet(k).find("TRAINING PAIR RECORD LOST"), std::string::npos) << "no pair record lost";
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
}

} // namespace
} // namespace storekit
