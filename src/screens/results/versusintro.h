// versusintro.h -- the versus intro of a one-against-one VS: its manager VSMGR (the players' data,
// the special-match code, the genre wait, the opening sounds), its presentation CVsIntroScene
// (opening, title-match or event-panel hand-over, the announcement, the outro), the event versus
// panel CEvent_VS and the championship intro CVsChampionship that comes before it
//
//   VsMgr_Create(gameMgr);                 // on entering VSINTROMAIN
//   each frame: VsMgr_IsEnd() && VsChampionship_IsEnd()
//   special = VsMgr_GetSpecialMatch();  VsMgr_Release();      // on leaving it
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "player/playerdata.h"

// ---- special-match codes
constexpr int32_t VSMGR_NO_SPECIAL = -1;
constexpr int32_t VSMGR_SPECIAL_PRO_CLASS = 19;
// The first form (genre path): equal genres 1-8 give that genre, 9 keeps the code, other equal
// values give 0, unequal genres keep it.
int32_t VsMgr_GenreCode(int32_t code, int32_t genreOwn, int32_t genreRival);
// EVENT: R the rival stands on a floor of category 1, C the own floor's category, A the own floor
// is a category-3 floor at or above the event's top; the code and the second code.
void VsMgr_EventCodes(bool rivalOnFirstCategory, int32_t ownCategory, bool atTop, int32_t* code, int32_t* second);

// ---- the announcement of a special-match code: the main-track layer (-1 none, -2 keep the one
// before), the text kind, the voice and its volume column (none: null, 0)
struct VsAnnounceRow {
    int32_t code, layer, textKind;
    const char* voice;
    int32_t column;
};
// The row of a code (codes without a row: the -1 row).
const VsAnnounceRow& VsIntro_AnnounceRow(int32_t code);
// The first line of a text kind (1-8; kinds 6 and 8 take a number) as the panel shows it.
const char* VsIntro_TextFormat(int32_t kind, int32_t ownRankV3);

// ---- the manager
class CVsIntroScene;
int32_t VsMgr_Create(PnTask* parent);
int32_t VsMgr_Release();
int32_t VsMgr_GetSpecialMatch();
int32_t VsMgr_IsEnd();
int32_t VsMgr_SetRivalCpu();
int32_t VsMgr_IsLoaded();
// The module's shared words as the presentation, the event panel and tests read them.
int32_t VsMgr_IsSkipAllowed();
int32_t VsMgr_IsChampionshipActive();
int32_t VsMgr_GetSecondSpecialMatch();
// The manager's rival words (0 without a manager).
int32_t VsMgr_IsRivalCpu();
// The presentation's state (-1 without a manager) and text kind.
int32_t VsMgr_GetSceneState();
// Frames a group may keep the intro loading before it goes on without it (a group missing from
// the data): logged once.
constexpr float VSMGR_LOAD_LIMIT = 600.0f;

// ---- the championship intro
int32_t VsChampionship_Create(PnTask* parent);
int32_t VsChampionship_Release();
int32_t VsChampionship_IsEnd();
// Base frame (0, 1, 2) and quiz-power clip (14, 13, or 3 for the digits) of a RankV3; the quiz
// power shown (at most 99999).
int32_t VsChampionship_BaseFrame(int32_t rankV3);
int32_t VsChampionship_PowerClip(int32_t rankV3);
int32_t VsChampionship_ShownPower(int64_t power);

// ---- the event versus panel's exchange (TM_SEQUENCE records of the party session)
constexpr uint32_t EVENTVS_MARKER = 0xDEADBEEFu;
// The rival's choice taken from the records received this frame (at most 24): 1 when one was
// taken; own records and records of another marker are ignored.
struct EventVsRival {
    int32_t done = 0, choice = -1, risk = 0;
};
int32_t EventVs_ReceiveRival(int32_t ownMember, EventVsRival* rival);
// Frames the panel waits for the rival's record before it counts the rival as low risk.
constexpr float EVENTVS_RIVAL_WAIT = 1800.0f;
// The event panel of the live manager (null without one): its state and its two choices.
int32_t EventVs_GetState();
int32_t EventVs_GetOwnChoice();
int32_t EventVs_GetRivalChoice();
