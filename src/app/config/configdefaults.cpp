// configdefaults.cpp -- the images a reset writes
#include <cstring>

#include "app/config/configrecords.h"

const ConfigData g_ConfigDataDefault = {
    {},   // header
    0xFF, // clear flag: a reset stores 0
    2,    // GAME DIFFICULTY: NORMAL
    1,    // ADVERTISE SOUND
    0,    // OFFSET DATE
    0,    // STORE MATCHING ONLY
    0,    // AUTO PLAY
    0,    // DEBUG PRINT
    1,    // STORE MATCH HANDICAP
    0,    // CLOSE SETTING: one time for every day
    20,   // 24:00
    {20, 20, 20, 20, 20, 20, 20},
    0,
    {}, // touch panel not calibrated
    0,  // LOCAL EVENT 4P
    0,  // LOCAL EVENT 2P
    1,  // DOUBLES CONTINUE BONUS
    1,  // 4PLOCAL CONTINUE BONUS
    {},
};

// Zero, except the start of the day and the two shortest times: -1 means none yet.
void ConfigMgr_MakeDefaultBookkeeping(BookkeepingData* image)
{
    memset(image, 0, sizeof(*image));
    memset(image->start, 0xFF, sizeof(image->start));
    image->shortestMs = -1;
    image->quizRoundShortest = -1;
}
