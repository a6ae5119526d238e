// roadkit_national_testing.h -- the national match on the lone development cabinet, as the roads of a
// national match walk it (road_national, road_pro and road_league_display_test.cpp): the matching
// waits ten seconds while the card player trains, then fills the party with three CPUs (tools
// wzdevparams); the match is the plain four-player match (the development parameters draw no
// survival and no round robin), its three rounds the four-player buzzer quiz of two questions each.
// Every screen is read by the cells of its development sheets (tools/devdata: fourstartdata.h,
// roundresultdata.h, ...).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "program/roads/roadkit_testing.h"
#include "program/windowtext_testing.h"
#include "tools/devdata/gameoverdata.h"

namespace roadkit {

// The national match's roads: what they saw of its screens, and the card player they play with.
class RoadNational : public Road {
public:
    // The opponents' target marks seen so far (bit k for the opponent at display position k + 1).
    int m_marksSeen = 0;
    // A special mark of the own seat seen in the composition.
    bool m_ownMarkSeen = false;
    // The composition's seats whose board panel showed their map (bit s, the opponents') and their
    // avatar.
    int m_panelMaps = 0, m_panelAvatars = 0;
    // The course the qualifying result sent the own player on, as the window showed it: 1 the
    // play-off (placed first or second), 0 straight to the game result (third or fourth), -1 not yet.
    int m_playOff = -1;
    // The card player is a pro (rank 40 and up): the game result opens on the pro page.
    bool m_pro = false;
    // A guest plays (no card): its name is the one the intro logged.
    bool m_guest = false;
    // The card player passes a promotion exam with the play: the game result opens on the exam's
    // result.
    bool m_exam = false;
    // The short result's rank as its row showed it: the value clip set (3-7), the last digit of
    // its frame and the rank change; -1 not read.
    int32_t m_shortRankClip = -1, m_shortRankDigit = -1, m_shortRankChange = -1;
};
RoadNational& National(Road& road);

// The match composition's special marks above a seat's plate (tools/devdata/fourstartdata.h): their
// cell and side.
constexpr int32_t kMatchCompMarkCell = 12;
constexpr float kMatchCompMarkSide = 48.0f;

// The own player's name as its plate prints it (the card's, or the guest's the program drew).
extern std::string g_ownPlateName;

// A four-player score plate's figure (tools/devdata/nameplatedata.h): on the seat's plate, where its
// position part stands it, the ones' square, then the tens', the hundreds' and the sign's each 12
// pixels further left, each told by the cell all of its middle shows (a digit d in cell d, the
// sign's cell 0, or 1 when negative; a place no digit was ever written in has no cell and shows
// plain white). False unless the ones show a digit, the higher places a digit or (above the
// number's first digit) white, and the sign 0 or 1.
bool SeatPlateScore(const Frame& f, int32_t seat, int32_t* score);

// The four-player genre select (tools/devdata/flowdata.h): each of the nine buttons with its
// genre's name (the ninth the special genre's) and the count-down's seconds, 1 to 10.
bool GenreSelect4PShown(const Frame& f);

// The four-player stage of the quiz: the four podiums across the window's middle under the set's
// camera (tools/devdata/quizstagedata.h), their main boards a band of their colour
// (tools/devdata/tabledata.h) across the window, read at its ends (the round's stage changes from
// round to round; the band stays).
constexpr wztest::Box kFourStageBands[2] = {{0, 232, 50, 242}, {974, 232, 1023, 242}};
bool FourPlayerStage(const Frame& f);
// The own podium (display position 0, the left) as the set's camera shows it: its monitor's screen
// above its score board, and the title page there (MonitorTitlePage).
constexpr wztest::Box kOwnMonitor = {24, 266, 240, 356};
bool OwnMonitorTitlePage(const Frame& f);
// The own monitor's screen touched where the window shows it inside the podium's frame: its
// picture's black ground, or the page's base that fills it while a page shows.
void TouchOwnMonitorScreen(Road& road);
// A round's result over the stage: its title in the middle (tools/devdata/roundresultdata.h).
bool RoundResult(Road&, const Frame& f);
// A round's first place where the own player leads: the winner's board and its caption over the
// stage (tools/devdata/roundresultdata.h; the board grows in from a little smaller), and the own
// name white across the board's middle: as many glyphs as the name has characters (the card's
// name, in letters), each a run of columns holding white on the board's lit ground (the name
// place's own 2-pixel mark left out), together centred on the name's place and as tall as capitals
// of the winner text's size (64: the seats' names at 26 stand half as tall). The text renderer's
// font is not the printer's, so its glyphs are counted rather than matched; a CPU winner's name
// ("CPU" and its row) has fewer.
bool OwnFirstPlaceBanner(Road&, const Frame& f);

// After the last round the qualifying result: its board over the middle, then its judgement banner
// (the own player through to the play-off, top, first or out: cells 11, 12 and 13 of its sheet).
bool QualifyingBoard(Road&, const Frame& f);
bool QualifyingBoardShown(const Frame& f);
// The plates of the four placings, one a row from the top of the board down, 90 pixels apart (the
// plate's left half: its score panel stands over its right end, a stamp left of it; its name's
// glyphs cover a part).
bool QualifyingPlates(const Frame& f);
// After the qualifying result the course it took: the play-off's choice, or the game result's
// first page (the experience page, a pro's pro page).
bool PlayOffOrGameResult(Road& road, const Frame& f);
// The play-off VS opens with its versus intro: "VS" between the own name and a CPU's.
bool PlayOffIntro(Road& road, const Frame& f);
// The versus result of the play-off (tools/devdata/matchresultsdata.h): both players' names on
// their podiums and each score plate's bar under its digits, read where it runs out beside its
// podium (the podium's screen is of the bar's colour), with nothing of it just above.
bool PlayOffResult(Road&, const Frame& f);
// Then its banner over the stage (a win, a loss or a draw: a loss's comes 240 frames late) and both
// scores on their plates' line, each digit in its own cell (tools/devdata/matchresultsdata.h): a
// higher score is the banner's winner (equal scores are decided by the placing).
bool PlateScore(const Frame& f, float plateX, int32_t* value);
bool PlayOffBannerAndScores(Road&, const Frame& f);
// Another page of the game result: its mark at its place.
bool PageMark(const Frame& f, const wzdev::ResultPageMark& m);
// The bonus chance's lottery (tools/devdata/bonuschancedata.cpp): its title across the top.
bool BonusChanceTitle(const Frame& f);
// Once its boxes wait for a touch (the stage's entrance done), box 0 touched where its cell shows
// (tools/devdata/bonuschancedata.h): a step's action.
void TouchBonusChanceBox(Road& road);
// Its prize popup: the title across the top (every prize type's popup has one).
bool BonusChancePopup(const Frame& f);
// The prize's picture on the popup's window (256 x 256 in a plain colour, 0xAARRGGBB), nearly whole.
bool BonusChancePicture(const Frame& f, uint32_t colour);
// The figure of a part's digit quads (-1 none readable).
int32_t ContinueMapFigure(const Frame& f, const wzdev::ContinueMapPart& p);
// The map of Japan with the count it still needs above it, the level plate and the bonus stamp
// card (under its stamps, at least its edges): shown from the screen's opening until it leaves.
bool ContinueMapShown(const Frame& f);

// A play-off step's action: the play-off's steps hold at once without a play-off, so their undrawn
// span runs only before its screens.
template <int64_t kFrames>
void PlayOffUndrawn(Road& road)
{
    if (National(road).m_playOff == 1) {
        RunUndrawn<kFrames>(road);
    }
}

// The national match's credit has come to its end: the game over, the store continue or the continue map.
bool NationalMatchOver(Road& road, const Frame& f);

// The national match after its entry: the composition, the three four-player rounds, the
// qualifying result, the play-off and the game result's experience page.
std::vector<RoadStep> NationalMatch();

// A card whose bonus stamp card is full: sixteen stamps in the store's application record of it,
// its cards file in dir (hostsim/master/fakecards.h), with the costume parts the store says it owns
// and the prefectures stamped on its map, which stands at the map round given; lines, the file's
// further lines (its titles).
constexpr uint32_t kFullStampAccessCode = 0x0102030Cu;
void WriteFullStampCard(const std::string& dir, const std::vector<int32_t>& parts,
                        uint32_t access = kFullStampAccessCode, const std::vector<int32_t>& prefs = {},
                        uint32_t mapRound = 0, const std::string& lines = {});

// The match composition's own map (Japan, at the continue map's places), the prefectures lit on it
// and no other.
bool MatchCompOwnMapLit(const Frame& f, const std::vector<int32_t>& lit);

// The card image made to hold the limited special match's prize (the wallpaper's bit of its item
// record, share/event/spmatch35.ini's item 150).
void HoldTheLimitedPrize(std::vector<uint8_t>* card);

// The four-player quiz's avatars (tools/devdata/charadata.h): the set scene stands each seat's
// avatar on the dark ground above its plate, clear of the answer choices; the boxes are their
// window places (and their touch boxes'). A seat that answers is drawn into its own seat view
// instead, so the four show together while nobody answers.
wztest::Box FourSeatBox(int32_t seat);

} // namespace roadkit
