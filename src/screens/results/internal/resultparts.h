// resultparts.h -- what the result screens of this folder share: their sounds, the plain text of a
// player's or title's name, the statistic rows of a one-against-one VS and what they read of the
// player data and the bookkeeping (resultneeds.cpp)
#pragma once

#include <cstddef>
#include <cstdint>

class CPlayerData;
class CSprite;

namespace results {

// A sound effect on a new effect port (volume row 2) or a voice on a new voice port (row 3), at the
// centre; the port.
int32_t PlaySe(const char* path, int32_t column);
int32_t PlayVoice(const char* path, int32_t column);

// A request to a display slot of the common quiz screen with data word 0 = value (the others 0).
void RequestDisplay(int32_t slot, int32_t action, int32_t value);
// A sprite of a bank's chart, animation and texture, looping at speed 1 and this priority.
void SetupSprite(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t priority);
// Shown, the clip from frame 0 (looping or once), then the next clip (-1 none) looping.
void RunClip(CSprite* s, int32_t clip, int32_t next, int32_t loop);
// The clip once from frame 0, nothing after it, hidden at its end.
void PlayOnceHide(CSprite* s, int32_t clip);
// The sprite's matrix a translation to (x, y).
void Place(CSprite* s, float x, float y);
// The sprite tinted with a layout element's colour (red in the low byte, then green, blue, alpha;
// each byte / 255).
void Tint(CSprite* s, uint32_t colour);

// The name as plain text: control bytes (below 0x20 and 0x7F) are left out, so a name never
// carries the printer's colour or layout escapes; at most size - 1 bytes and a zero.
void PlainText(const char* in, char* out, size_t size);

// The avatars of seats 0-3 cleared; the character manager stays (the VS that follows loads its
// characters' models through it).
void ClearSeatAvatars();

// ---- the statistic rows of a VS (the quiz kind's three rows, own and rival side)

enum StatBetter : int32_t { STAT_HIGHER, STAT_LOWER, STAT_AVERAGE };

struct StatRow {
    const char* caption;
    int64_t own, rival; // before the plates' clamps
    int32_t wide;       // 0 the two-digit plate, 1 the four-digit plate
    int32_t label;      // the unit label
    int32_t better;     // StatBetter
};

// Row 0-2 of the quiz kind for the two players' records (either may be null: its values are 0);
// the right answers come from the record of rightKind (the quiz kind of the current VS).
StatRow StatRowOf(int32_t kind, int32_t row, const CPlayerData* own, const CPlayerData* rival, int32_t rightKind);
// 0 the own value is better, 1 the rival's, 2 even.
int32_t CompareRow(const StatRow& r);
// The digits of a statistic written into a plate sprite: the narrow form (clamped to 0..99 when
// clamp is set; ones in clip 3, tens in clip 4 from 10, the label in clip 5 + label 0..1) or the
// wide form (0..9999; clip 11 at the label for a 0 with a label up to 2, else digits in clips 3-5
// and 6 from 1000, the label in clip 7 + label 0..3). A value without clamping shows its last
// digits. Returns the value written.
int64_t WriteNarrowPlate(CSprite* plate, int64_t value, int32_t label, bool clamp);
int64_t WriteWidePlate(CSprite* plate, int64_t value, int32_t label, bool clamp);

// The result of the current VS by the match manager's scores (1 win, 0 loss, 2 draw; REMATCH ties
// by the four-player placings).
int32_t OutcomeOf(int32_t gameType, int32_t own, int32_t rival, int32_t ownPlacing, int32_t rivalPlacing);

// A seat's league record from the game's league table: wins, losses, draws, score difference,
// league points (all 0 without a game).
void LeagueRecordOf(int32_t seat, int32_t* wins, int32_t* losses, int32_t* draws, int32_t* diff, int32_t* points);

// ---- what they read of the player data and count in the bookkeeping (resultneeds.cpp)
// The player data's judgements of the match just played (0 without player data).
int32_t IsComebackResult(const CPlayerData* p);
int32_t IsAllTopResult(const CPlayerData* p);
int32_t IsAllTopResultEx(const CPlayerData* p, int32_t flag);
int32_t IsFlawlessResult(const CPlayerData* p);
// Bookkeeping of a versus result (the configuration manager's counters).
void CountVsWin(int32_t kind);
void CountStoreVsWin(int32_t kind);
void CountVsDraw();
void CountEventVsKind(int32_t kind, int32_t drawn);
void CountEventVsFloor(int32_t flag, int32_t outcome);
void CountPlayEnd();

} // namespace results

// The qualifying results' name for the display request.
inline void YosenResult_RequestDisplay(int32_t slot, int32_t action, int32_t value)
{
    results::RequestDisplay(slot, action, value);
}
