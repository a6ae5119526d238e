// continueflag.cpp -- the continued-flag record: whether the coming play continues one, the game
// type when that was written, and the entry kind the mode select chose
#include "game/game.h"
#include "screens/gameover/gameover.h"

namespace {

struct ContinuedFlag {
    int32_t continued = 0;
    int32_t gameType = 0;
    int32_t entryKind = 0;
};
ContinuedFlag g_flag;

} // namespace

void Continue_SetContinued()
{
    g_flag.continued = 1;
    g_flag.gameType = Game_GetGameType();
}

void Continue_ClearContinued()
{
    g_flag.continued = 0;
    g_flag.gameType = Game_GetGameType();
}

int32_t Continue_IsContinued() { return g_flag.continued; }
int32_t Continue_GetGameType() { return g_flag.gameType; }
int32_t Continue_GetEntryKind() { return g_flag.entryKind; }
int32_t Continue_SetEntryKind(int32_t kind) { return g_flag.entryKind = kind; }
