// spchallengescreens.h -- the special challenge's own screens: the announcement of the current
// challenge (its name, description and period), made by whoever wants it shown; the progress after a
// game of the challenge, made by the game result; what the final result screen (notices.h's
// SpChallengeResult_Create, made by the notice screen) shows
//
//   SpChallengeAnnounce_Create(parent);         // then each frame:
//   if (SpChallengeAnnounce_IsEnd()) { SpChallengeAnnounce_Kill(); ... }
#pragma once

#include <cstdint>

class PnTask;

// The announcement: loads "spchallenge_announce", fades its texts in, waits for the skip bar or 600
// frames, fades out and ends itself. One at a time. No flow of the game opens it (the notice screen
// and the mode select show the challenge themselves): its screen tests are its only callers.
void SpChallengeAnnounce_Create(PnTask* parent);
int32_t SpChallengeAnnounce_IsEnd();
void SpChallengeAnnounce_Kill();
// The screen's state (1 load, 2 show, 3 wait, 4 leave; 0 without one) and its texts' alpha.
int32_t SpChallengeAnnounce_GetState();
float SpChallengeAnnounce_GetTextAlpha();

// The progress after a game that took part in the running challenge: loads "spchallenge_progress",
// asks the store for the distribution, shows the best scores, totals, rank estimate and goal, and
// ends itself. One at a time; without a challenge or own player data it ends at its first update.
//   SpChallengeDist_Create(parent);             // then each frame:
//   if (SpChallengeDist_IsEnd()) { SpChallengeDist_Kill(); ... }
void SpChallengeDist_Create(PnTask* parent);
int32_t SpChallengeDist_IsEnd();
void SpChallengeDist_Kill();
// What the progress screen shows now (null without one).
struct SpChallengeProgressFigures {
    int32_t state;         // 1 load ... 12 leave, 13 end
    int32_t graphMode;     // 1 failed, 2 none, 3 first day, 4 shown
    int32_t estimatedRank; // -1 none
    int32_t insertion;     // the place the new score takes (PointCount: none), -1 before the boxes
    int32_t goalKind;      // 0 none, 1 percentage border, 2 top 100, 3 top
    int32_t neededPoints, prizeMoney;
    int32_t shownTotal, totalBefore, totalAfter;
    int32_t openTab; // 0 none, 1 RULE, 2 BONUS
    const char* goalText;
    int32_t ruleWindowShown;
};
const SpChallengeProgressFigures* SpChallengeDist_GetFigures();

// What the final result screen shows now (null without one).
struct SpChallengeResultFigures {
    int32_t state;     // 1 load ... 9 leave, 10 end
    int32_t graphMode; // 1 failed, 2 none, 4 shown
    int32_t money;     // the prize the rank gives (0 before the placing is read)
    int32_t rankShown; // the rank in the placing (1-1000), 0 when not shown
    int32_t bandShown; // the percentage band beyond rank 1000, 0 when not shown
    int32_t message;   // the message box opened last (72, 85), 0 none
};
const SpChallengeResultFigures* SpChallengeResult_GetFigures();
