// gamemgr2stage_minimal.cpp -- least versions of what the quiz screen's staging asks of the match
// managers: the doubles reach music, the genre selector's caption, the doubles final round's
// fighters and the store fight's handicaps
#include "game/gamemgr.h"

#include "game/game.h"
#include "game/internal/gamemgr2_internal.h"
#include "game/param/gameparam.h"

namespace {
// The bout table of the doubles final round: row by the match-up's span, column by bout side.
constexpr int32_t kBouts[4][4] = {{0, 2, 1, 3}, {0, 3, 1, 2}, {1, 3, 0, 2}, {1, 2, 0, 3}};
bool g_selectorShown = false;

// The span is the final round's rotation (9999 when the table gives none).
int32_t Fighter(int32_t v, int32_t side)
{
    const int32_t rotation = GameParam_GetW_KessyoRotate(0);
    const int32_t span = rotation > 0 ? rotation : 9999;
    const int32_t m = v < 0 ? 0 : v;
    const int32_t row = (m % (4 * span)) / span;
    return kBouts[row][2 * (m % 2) + side];
}
} // namespace

// Minimal: recorded; the music comes with the doubles final round.
void GameMgr2_PlayReachBgm(int32_t force, int32_t reach) { GameMgr2_Observe("GameMgr2_PlayReachBgm", {force, reach}); }
// Minimal: the caption is only marked shown.
void GameMgr2_ShowGenreSelector(PnTask*, int32_t member, int32_t value)
{
    if (!g_selectorShown) {
        g_selectorShown = true;
        GameMgr2_Observe("GameMgr2_ShowGenreSelector", {member, value});
    }
}
// Minimal: see GameMgr2_ShowGenreSelector.
void GameMgr2_HideGenreSelector()
{
    if (g_selectorShown) {
        g_selectorShown = false;
        GameMgr2_Observe("GameMgr2_HideGenreSelector", {});
    }
}
// Minimal: the bout table by the rotation of the final round.
int32_t GameMgr2_GetOwnFighter(int32_t v) { return Fighter(v, Game_GetMyMemberNo() > 1 ? 1 : 0); }
// Minimal: see GameMgr2_GetOwnFighter.
int32_t GameMgr2_GetRivalFighter(int32_t v) { return Fighter(v, Game_GetMyMemberNo() < 2 ? 1 : 0); }
