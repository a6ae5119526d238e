// attractdata.h -- the development data of the attract mode (src/screens/attract): its banks
// "title" (the touch-start prompt, the maker mark, the special-genre icon), "titleab", "adv" (the
// store-event logo), "logo" and "logovga" (the warning, the maker and network-service logos)
//
//   wzbank::Drive d; wzdev::AddAttractBanks(&d);           // the test's drive, the build's data
//
// Sprites are the common quiz screen's plain captions (quizscreendata.h): six clips of 20 frames,
// each sprite one cell of the sheet's colours, so the window shows which one stands where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

// The cells (colours, QuizCellColour) of the sprites that fill the screen on the title and of the
// logo page's maker mark, with the mark's box.
constexpr int32_t kAttractWarningCell = 12;
constexpr int32_t kAttractMakerLogoCell = 10; // nearly white: the board ids print black on it
constexpr int32_t kAttractServiceLogoCell = 4;
constexpr int32_t kAttractMakerMarkCell = 13;
constexpr float kAttractMarkX = 900.0f, kAttractMarkY = 80.0f, kAttractMarkW = 160.0f, kAttractMarkH = 64.0f;
constexpr int32_t kAttractPromptCell = 15;
// Along the bottom edge: below the title's board ids and the ranking pages' rows (rankingdata.h).
constexpr float kAttractPromptY = 730.0f;

void AddAttractBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// The development store's delivered advert picture (share/picture): one kind-1 picture of one
// colour, shown full screen by the attract's advert pages for kAttractAdvertSeconds; also the
// picture break's picture (kind 3: its seconds nonzero), not the notice screen's.
constexpr uint32_t kAttractAdvertColour = 0xFFC04080u; // 0xAARRGGBB
constexpr int32_t kAttractAdvertSeconds = 3;
constexpr int32_t kBreakPictureSeconds = 5;
// picture35.ini's text (every day of 2009-2099, file 1, image 0, every audience).
std::string AttractPictureListText();
// picture_0001.dat's bytes: a pack of the one image (a DDS of the one colour).
std::vector<uint8_t> AttractPictureFile();
// These and every bank the attract task waits for or its pages load (the quiz screen's, the
// four-player quiz's, the rankings', the title plates', the match titles'): a test's drive.
void AddAttractTaskBanks(wzbank::Drive* drive);

// The shipped advertisement logo ("../../data/advlogo": advlogo35.ini and its pack): one entry for
// every day and every store whose logo page model (scene 1, which the page draws in layer 61 under
// that layer's flat camera, kAttractLogoPixelsPerUnit) is a quad of the logo's words, white on its
// ground at kAttractLogoScale of the printer's size, kAttractLogoW x kAttractLogoH pixels in the
// window's middle; the general bar's model and the page's other scenes hold no geometry.
constexpr char kAttractLogoWords[] = "開発用ロゴ";
constexpr uint32_t kAttractLogoGround = 0xFF105050u; // 0xAARRGGBB
constexpr float kAttractLogoScale = 1.5f, kAttractLogoPixelsPerUnit = 5.0f;
constexpr int32_t kAttractLogoW = 256, kAttractLogoH = 128;
static_assert(CaptionGroundReads(kAttractLogoGround));
// The logo's reaction to a touch or the cabinet switch (scene 1's layer 2, which the page starts
// then): a box of its own colour, kAttractLogoHalf on each side, its middle kAttractLogoReactX right
// of the logo's (on the window right of the logo, inside the window).
constexpr uint32_t kAttractLogoReactColour = 0xFFE0A020u; // 0xAARRGGBB
constexpr float kAttractLogoHalf = 20.0f;
constexpr float kAttractLogoReactX = 2.5f * kAttractLogoHalf;
constexpr char kAttractLogoPack[] = "advlogo_dev.bin";
// The length of each layer that tracks 3 and 4 of the logo page cycle through.
constexpr float kAttractLogoCycleFrames = 30.0f;
// advlogo35.ini's text for the pack's entry sizes and the pack's size.
std::string AttractLogoListText(const std::vector<uint32_t>& sizes, uint32_t packSize);
// The pack's four entries: the page's model and motion data, the general bar's.
std::vector<std::vector<uint8_t>> AttractLogoEntries();
std::vector<uint8_t> AttractLogoPackFile();

// The shipped dummy movie ("sofdec+dummy.sfd"), which the movie pages play without a delivered one:
// kAttractMovieFrames frames of kAttractMovieW x kAttractMovieH at 30 a second, each its words
// (kAttractMovieWords and the frame's second) white on a dark plate, with a bar along its bottom
// that grows with the frame, so the window shows a movie that runs.
constexpr char kAttractMovieWords[] = "開発用ムービー";
constexpr uint32_t kAttractMovieW = 256, kAttractMovieH = 192, kAttractMovieFrames = 60;
constexpr uint32_t kAttractMovieGround = 0xFF203050u, kAttractMovieBar = 0xFF60A0F0u; // 0xAARRGGBB
// With about: a mode's movie (below), of the size the mode select's TV shows it at
// (kModeMovieW x kModeMovieH, one pixel of the movie one of the window), the line about under the
// words at kModeMovieAboutScale.
std::vector<uint8_t> AttractMovieFile(const char* words = kAttractMovieWords, const char* about = nullptr);
constexpr uint32_t kModeMovieW = 448, kModeMovieH = 278;
constexpr uint32_t kModeMovieAboutTop = 100;
constexpr float kModeMovieAboutScale = 0.75f;
// Every movie the program ships (its "sofdec+" folder): the dummy and the mode select's movie of
// each mode (in the order of the modes' numbers), the same movie with the mode's words and a line
// of what the mode is (words of our own: the mode's movie is where a player learns what he
// chooses).
struct ShippedMovie {
    const char* file;
    const char* words;
    const char* about = nullptr;
};
constexpr ShippedMovie kShippedMovies[] = {
    {"select_all.sfd", "全国対戦", "全国のプレイヤー４人で対戦"},
    {"select_doubles.sfd", "ダブルス", "２人１組で全国のペアと対戦"},
    {"select_event.sfd", "イベント", "開催中のイベントに挑戦"},
    {"select_store.sfd", "店内対戦２Ｐ", "店内の相手と１対１で対戦"},
    {"select_4ninstore.sfd", "店内対戦４Ｐ", "店内のプレイヤー４人で対戦"},
    {"select_com.sfd", "ＣＯＭ対戦", "コンピュータと対戦"},
    {"select_dummy.sfd", kAttractMovieWords},
    {"dummy.sfd", kAttractMovieWords},
};

} // namespace wzdev
