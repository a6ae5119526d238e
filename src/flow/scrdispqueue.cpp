// scrdispqueue.cpp -- the screen-display request queue: the ring, dispatch and the end rules, and
// the table of request types (what each does when dispatched, and the few with their own end)
#include "flow/scrdispqueue.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/genreball.h"
#include "displays/quizscreen/kaitouchange.h"
#include "displays/quizscreen/pairfinalround.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "flow/prequizturn.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizsound.h"
#include "quizdata/quizmgr.h"
#include "resource/soundmgr.h"
#include "screens/doubles/doubles.h"
#include "screens/flow/flowscreens.h"
#include "screens/notices/storefight.h"
#include "screens/results/gamescreens.h"

namespace {

// One entry stays free so that a full ring can be told from an empty one, so at most 19 requests
// can wait.
constexpr int32_t kRingEntries = 20;
// Far beyond the longest display a request waits for (a match title: about 210 frames).
constexpr float kSlotWaitLimit = 3600.0f;

// The time bar's end and start fractions (main bar, second bar, base), read by display 67
// through the pointer it is given: they live as long as the program.
const float kTimeBarEnd[3] = {-1.0f, 0.0f, 1.0f};
const float kTimeBarStart[3] = {0.0f, 1.0f, 1.0f};

// Sends a request whose first word is the one that matters: the other four words go out as zero.
int32_t Req(int32_t slot, int32_t action, int32_t word0)
{
    const int32_t words[5] = {word0, 0, 0, 0, 0};
    return ScrDspMgr_Request(slot, action, words);
}

// ---- the actions of the request types ----
// Each runs when the request is dispatched; true ends the request at once, whatever its chgType.
using Action = bool (*)(ScrDispQueue* q, ScrDispRequest* r);

// Starts a display and waits for it (chgType 2): the slot is the request's.
template <int32_t Slot>
bool StartWaiting(ScrDispQueue* q, ScrDispRequest* r)
{
    // Dispatch cleared m_iSlot to -1 before the action. Naming the display here lets Update poll
    // its state when the request has chgType SCRDISP_CHG_SLOT.
    q->m_iSlot = Slot;
    Req(Slot, SCRDSP_START, r->value[0]);
    return false;
}
// Like StartWaiting, but the display is started with 0 and the request's values are ignored. The
// slot is still recorded, so the pushed chgType decides between waiting for the display and
// waiting for the time.
template <int32_t Slot>
bool StartFixed(ScrDispQueue* q, ScrDispRequest*)
{
    q->m_iSlot = Slot;
    Req(Slot, SCRDSP_START, 0);
    return false;
}
// Closes a display by its change -1.
template <int32_t Slot>
bool CloseDisplay(ScrDispQueue*, ScrDispRequest*)
{
    // m_iSlot stays -1 here. A request of this kind is therefore ended by its time, even with
    // SCRDISP_CHG_SLOT, because Update polls a display when a slot was recorded.
    Req(Slot, SCRDSP_CHANGE, -1);
    return false;
}
// The closing variant for requests that must last until the display is gone: with the slot
// recorded, Update can wait for its state to reach 0.
template <int32_t Slot>
bool CloseWaiting(ScrDispQueue* q, ScrDispRequest* r)
{
    q->m_iSlot = Slot;
    return CloseDisplay<Slot>(q, r);
}

// The bar and its number are started as a pair from the same words. m_iTimeBarShown records this
// until TimeBarOff or Init clears it.
bool TimeBarOn(ScrDispQueue* q, ScrDispRequest*)
{
    const int32_t origin[4] = {dsp::W(0.0f), dsp::W(0.0f), dsp::W(0.0f), 0};
    ScrDspMgr_RequestV(DSP_QUIZ_TIME_BAR, SCRDSP_START, 0, origin);
    ScrDspMgr_RequestV(DSP_QUIZ_TIME_NUM, SCRDSP_START, 0, origin);
    q->m_iTimeBarShown = 1;
    return false;
}

bool TimeBarOff(ScrDispQueue* q, ScrDispRequest*)
{
    ScrDspMgr_RequestP(DSP_QUIZ_TIME_BAR, SCRDSP_CHANGE, kTimeBarEnd);
    Req(DSP_QUIZ_TIME_NUM, SCRDSP_CHANGE, -1);
    q->m_iTimeBarShown = 0;
    return false;
}

// Sends one fixed action and word to a display and records its slot. For example,
// DSPREQ_STAR_TABLE_CHANGE sends change -1 to the star table and can then wait until that
// display's state is 0.
template <int32_t Slot, int32_t Action, int32_t Word>
bool SlotWord(ScrDispQueue* q, ScrDispRequest*)
{
    q->m_iSlot = Slot;
    Req(Slot, Action, Word);
    return false;
}
template <int32_t Word>
bool QuizSetCue(ScrDispQueue*, ScrDispRequest*)
{
    Req(DSP_QUIZ_SET, SCRDSP_CHANGE, Word);
    return false;
}

// A nonzero value[0] picks one voice and zero the other. The same word is then handed to the turn
// display by StartWaiting, which also records the slot to wait for.
bool QuizTurn(ScrDispQueue* q, ScrDispRequest* r)
{
    if (r->value[0] != 0) {
        dsp::PlayVoice("system_mirk/mirk_000000057.adx", 1319);
    } else {
        dsp::PlayVoice("system_mirk/mirk_000000056.adx", 1318);
    }
    return StartWaiting<DSP_COMMON_QUIZTURN>(q, r);
}

bool QuestionPoint(ScrDispQueue*, ScrDispRequest* r)
{
    Req(DSP_QUESTIONPOINT_NUMBER, SCRDSP_START, r->value[0]);
    return false;
}

bool FastTechPattern(ScrDispQueue*, ScrDispRequest* r)
{
    // Patterns 1 to 5 pass through and everything else becomes 0: 5 stays 5, while 6 and -1 both
    // start pattern 0.
    const int32_t pattern = r->value[0] >= 1 && r->value[0] <= 5 ? r->value[0] : 0;
    Req(DSP_FASTTECH_PATTERN, SCRDSP_START, pattern);
    dsp::PlaySe("se/quiz_hyoji.adx", 459);
    return false;
}

bool FastTechChange(ScrDispQueue*, ScrDispRequest*)
{
    QuizMgr_ReqCharaReaction(1, 0, 0, 0);
    Req(DSP_FASTTECH_PATTERN_CHANGE, SCRDSP_START, 0);
    dsp::PlaySe("se/r_kaito.adx", 460);
    return false;
}

// ---- the match title and the round start ----

void PlayMusic(int32_t id)
{
    SoundMgr_StopBgm();
    SoundMgr_PlayBgm(id);
}

// The match title's record: title type, round, quiz type, stage, number, (0), floor.
struct TitleRecord {
    int32_t type, round, quizType, stage, number, zero, floor;
};

// The stage of an event title by the own player's event area.
int32_t EventStage()
{
    const CPlayerData* own = Game_GetMyPlayerData();
    const int32_t area = own != nullptr ? own->m_ServData.m_Event[1].GetArea() : 0;
    // Areas 1 to 4 give stages 5 to 8. No player data, area 0 or an area above 4 gives stage 4.
    return area >= 1 && area <= 4 ? 4 + area : 4;
}

// The request's values are the round, the quiz type and the number, in that order. An event title
// reads value[0] as the floor instead and shows round 0.
bool MatchTitle(ScrDispQueue* q, ScrDispRequest* r)
{
    q->m_iSlot = DSP_MATCH_TITLE;
    TitleRecord t = {0, r->value[0], r->value[1], 0, r->value[2], 0, 0};
    // The attract mode is tested before the game type, so its title gets fixed type and stage
    // values and this function starts no music for it.
    if (ModeControl_GetMode() == MODE_ATTRACT) {
        t.type = 4;
        t.stage = 10;
    } else {
        switch (Game_GetGameType()) {
        case GAMETYPE_LEAGUE:
            t.stage = 12;
            PlayMusic(110);
            break;
        case GAMETYPE_REMATCH:
            t.type = 1;
            t.stage = 1;
            PlayMusic(103);
            break;
        case GAMETYPE_SHOP2P: t.type = 2; break;
        case GAMETYPE_SHOP4P:
        case GAMETYPE_DOUBLES:
            t.type = 2;
            GameMgr2_PlayRoundBgm(1);
            break;
        case GAMETYPE_EVENT:
            t.type = 3;
            t.round = 0;
            t.floor = r->value[0];
            t.stage = EventStage();
            break;
        case GAMETYPE_FOUR: {
            GameMgr2_PlayRoundBgm(1);
            if (Game_IsBattleSurvival()) {
                const int32_t round = GameMgr2_GetRound();
                // Survival replaces the round music requested just above, and PlayMusic stops that
                // first, so this must come second. Round 0 or below plays 54, round 1 plays 55 and
                // later rounds play 56.
                PlayMusic(round <= 0 ? 54 : round == 1 ? 55 : 56);
            }
            break;
        }
        default: break; // TOURNAMENT: title type 0
        }
        // Every game type gets a stage: those the table gives none show the first one.
    }
    // The record is read at once by the start handler.
    ScrDspMgr_RequestP(DSP_MATCH_TITLE, SCRDSP_START, &t);
    // EndMatchTitle closes this bar, either when the title ends or when the player skips. That
    // rule is asked only while the request waits, so a title should be pushed with a chgType that
    // waits.
    SkipBar_Open(2000, 932.0f, 688.0f);
    return false;
}

// No slot is recorded, because EndMatchTitleClose polls the title's display by itself.
bool MatchTitleClose(ScrDispQueue*, ScrDispRequest*)
{
    ScrDspMgr_CloseMatchTitle();
    return false;
}

// Doubles and the four-player shop game have cues of their own (1103 and 1102) but share music 47.
// The other game types use cue 1101 and music 26. EndRoundStart closes the skip bar again.
bool RoundStart(ScrDispQueue*, ScrDispRequest*)
{
    const int32_t game = Game_GetGameType();
    Req(DSP_QUIZ_SET, SCRDSP_CHANGE, game == GAMETYPE_DOUBLES ? 1103 : game == GAMETYPE_SHOP4P ? 1102 : 1101);
    SkipBar_Open(2000, 932.0f, 688.0f);
    PlayMusic(game == GAMETYPE_DOUBLES || game == GAMETYPE_SHOP4P ? 47 : 26);
    return false;
}

// ---- the genre balls ----

// The display, when it is there and ready for a command; else the request ends at once.
CGenreBallDsp* ReadyBalls()
{
    CGenreBallDsp* d = ScrDspMgr_GetGenreBallDsp();
    return d != nullptr && d->IsReady() ? d : nullptr;
}

bool GenreBalls(ScrDispQueue* q, ScrDispRequest*)
{
    // The start word is made from the address of the queue's m_genreBalls, not from the request.
    // That record must therefore be filled by the time the request is dispatched; it does not
    // travel through the ring.
    Req(DSP_GENRE_BALLS, SCRDSP_START, dsp::Word(&q->m_genreBalls));
    if (CGenreBallDsp* d = ScrDspMgr_GetGenreBallDsp()) {
        d->SetPriority(5006);
    }
    return false;
}

bool BallsReset(ScrDispQueue*, ScrDispRequest*)
{
    // Returning true without a ready display makes Dispatch skip the wait, so the request's time
    // is not spent on balls that cannot move.
    CGenreBallDsp* d = ReadyBalls();
    if (d == nullptr) {
        return true;
    }
    d->ResetBallPositions();
    d->Request(GENREBALL_OPEN);
    return false;
}

// Ball i's position from the queue's record i, logged.
void PlaceFromRecord(ScrDispQueue* q, CGenreBallDsp* d, int32_t i)
{
    const ScrDispBallPos& p = q->m_aBallPos[i];
    DebugLog("SetPos  %d -- %f %f %f", i, p.x, p.y, p.z);
    const float pos[4] = {p.x, p.y, p.z, 0.0f};
    d->SetBallPosition(i, pos);
}
// Uses the display's own position for ball i, for balls that have no usable record in the queue.
void PlaceAtSlot(CGenreBallDsp* d, int32_t i)
{
    float pos[4] = {};
    d->GetSlotPosition(i, pos);
    d->SetBallPosition(i, pos);
}
// The ball count of a request, kept to the row (the word comes from the match).
int32_t BallCount(int32_t n)
{
    if (n < 0 || n > GENREBALL_BALLS) {
        DebugLog("ScrDispQueue: ball count %d kept to 0-%d", n, GENREBALL_BALLS);
        return n < 0 ? 0 : GENREBALL_BALLS;
    }
    return n;
}

bool BallsPlace(ScrDispQueue* q, ScrDispRequest* r)
{
    CGenreBallDsp* d = ReadyBalls();
    if (d == nullptr) {
        return true;
    }
    const int32_t n = BallCount(r->value[0]);
    for (int32_t i = 0; i < n; i++) {
        // Balls 0 to 3 take their record unconditionally. Balls 4 and 5 do so unless x and y are
        // both exactly zero, and later balls use the display's slots. With record 4 at (0, 0) and
        // record 5 at (120, 0), ball 4 goes to its slot and ball 5 to its record.
        const bool fromRecord = i < 4 || (i < 6 && !(q->m_aBallPos[i].x == 0.0f && q->m_aBallPos[i].y == 0.0f));
        if (fromRecord) {
            PlaceFromRecord(q, d, i);
        } else {
            PlaceAtSlot(d, i);
        }
    }
    d->Request(GENREBALL_OPEN);
    return false;
}

// Here value[1] says how many leading balls use the queue's records, whatever those contain. With
// value[0] = 5 and value[1] = 3, balls 0 to 2 come from records and balls 3 and 4 from slots. A
// zero or negative value[1] places them all at slots.
bool BallsPlaceSome(ScrDispQueue* q, ScrDispRequest* r)
{
    CGenreBallDsp* d = ReadyBalls();
    if (d == nullptr) {
        return true;
    }
    const int32_t n = BallCount(r->value[0]);
    const int32_t fromQueue = r->value[1] < 6 ? r->value[1] : 6; // the queue holds six positions
    for (int32_t i = 0; i < n; i++) {
        if (i < fromQueue) {
            PlaceFromRecord(q, d, i);
        } else {
            PlaceAtSlot(d, i);
        }
    }
    d->Request(GENREBALL_OPEN_NO_PLATE);
    return false;
}

template <uint32_t Command>
bool BallsCommand(ScrDispQueue*, ScrDispRequest*)
{
    CGenreBallDsp* d = ReadyBalls();
    if (d == nullptr) {
        return true;
    }
    d->Request(Command);
    return false;
}

// Unlike the other ball commands, the close is sent without asking whether the display is ready. A
// missing display does not cut the request short either: its wait still runs.
bool BallsClose(ScrDispQueue*, ScrDispRequest*)
{
    if (CGenreBallDsp* d = ScrDspMgr_GetGenreBallDsp()) {
        d->Request(GENREBALL_CLOSE);
    }
    return false;
}

// ---- the question window ----

bool QuizWindow(ScrDispQueue*, ScrDispRequest* r)
{
    Req(DSP_QUIZ_WINDOW, SCRDSP_START, r->value[0]);
    if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        w->SetPriority(5020);
    }
    return false;
}

template <uint32_t Command>
bool WindowCommand(ScrDispQueue*, ScrDispRequest*)
{
    // A missing window drops the command but not the request, whose wait goes on as pushed.
    if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        w->Request(Command);
    }
    // Closing the window in doubles also clears the strong and weak marks that QuizStart4P may
    // have put on the four seats.
    if (Command == 4 && Game_GetGameType() == GAMETYPE_DOUBLES) {
        for (int32_t seat = 0; seat < 4; seat++) {
            DoublesStrongWeak_Hide(seat);
        }
    }
    return false;
}

// ---- the quiz starts ----

bool QuizStart4P(ScrDispQueue* q, ScrDispRequest* r)
{
    q->m_iSlot = DSP_COMMON_QUIZNUMBER;
    // Adding 200 to the number suppresses the number display: 203 is handled as question 3 without
    // it. The subtraction changes the current request itself, so the sound, the ball and the
    // reaction below all see 3.
    if (r->value[0] < 200) {
        Req(DSP_COMMON_QUIZNUMBER, SCRDSP_START, r->value[0]);
    } else {
        r->value[0] -= 200;
    }
    Req(DSP_QUIZ_SET, SCRDSP_CHANGE, 1000);
    const int32_t n = r->value[0];
    int32_t k = 0;
    if (n < 0) {
        QuizSe_Play(6, 0, 1);
    } else {
        const int32_t balls = BallCount(q->m_genreBalls.ballCount);
        // The question number picks the ball, limited to the row's count and then to the last
        // valid index, since k indexes the genre and star arrays. With 5 balls, question 2 gives k
        // = 2 and question 100 gives k = 5 before the second limit. A negative number leaves k at
        // 0.
        k = n < balls ? n : balls;
        if (k >= GENREBALL_BALLS) {
            DebugLog("ScrDispQueue: ball %d kept to %d", k, GENREBALL_BALLS - 1);
            k = GENREBALL_BALLS - 1; // a full row's count names no ball: its last one
        }
        if (n == 100) {
            dsp::PlaySe("se/17_LastQuest.adx", 19);
        } else {
            QuizSe_Play(6, 0, 1);
        }
    }
    const GenreBallData& balls = q->m_genreBalls;
    // Before the last round of doubles, each seat is marked if this ball's genre is that player's
    // strong (0) or weak (1) one. Seats without player data and balls of genre 9 have the mark
    // hidden, so one left from the previous question cannot stay.
    if (Game_GetGameType() == GAMETYPE_DOUBLES && !GameMgr2_IsLastRound()) {
        const int32_t g = balls.genre[k];
        for (int32_t seat = 0; seat < 4; seat++) {
            const CPlayerData* p = Game_GetPosPlayerData(seat);
            const PlayerStatus* s = p != nullptr ? &p->m_ICCardData.m_PlayerStatus : nullptr;
            if (s == nullptr || g == 9) {
                DoublesStrongWeak_Hide(seat);
            } else if (g == s->StrongGenre) {
                DoublesStrongWeak_Show(seat, 0);
            } else if (g == s->WeakGenre) {
                DoublesStrongWeak_Show(seat, 1);
            } else {
                DoublesStrongWeak_Hide(seat);
            }
        }
    } else if (Game_GetGameType() == GAMETYPE_DOUBLES && !GameMgr2_HasPairFlag() && k > 0) {
        // Reached in the last round of doubles without the pair flag: a command goes out when the
        // ball has more stars than the one before. With stars 1, 1, 2, ball 1 sends nothing and
        // ball 2 sends argument 1. The test k > 0 keeps the look at ball k - 1 inside the array.
        const int32_t m = balls.star[k];
        if (balls.star[k - 1] < m) {
            PairFinalRound_Command(PAIRFINAL_POINT_UP, m == 1 ? 0 : 1);
        }
    }
    QuizMgr_SetCharaReactionByScore(r->value[0]);
    return false;
}

// value[0] is the question number, and a nonzero value[1] selects the last-question presentation.
bool QuizStart2P(ScrDispQueue* q, ScrDispRequest* r)
{
    CQuizWindow* w = ScrDspMgr_GetQuizWindow();
    // A window that is running but not yet shown gets command 1, the same one
    // DSPREQ_QUIZ_WINDOW_OPEN sends.
    if (w != nullptr && w->IsActive() && !w->IsShown()) {
        w->Request(1);
    }
    if (GameMgr_GetQuizKind() != 5) {
        const int32_t flat[4] = {dsp::W(0.0f), dsp::W(0.0f), dsp::W(1.0f), 0};
        // The bar and number are started just when the bar's slot is idle. The changes that follow
        // go out in both cases, so a bar already on screen is reset to its start fractions rather
        // than started twice.
        if (ScrDspMgr_GetSlotState(DSP_QUIZ_TIME_BAR) == 0) {
            ScrDspMgr_RequestV(DSP_QUIZ_TIME_BAR, SCRDSP_START, 0, flat);
            ScrDspMgr_RequestV(DSP_QUIZ_TIME_NUM, SCRDSP_START, 0, flat);
        }
        ScrDspMgr_RequestP(DSP_QUIZ_TIME_BAR, SCRDSP_CHANGE, kTimeBarStart);
        Req(DSP_QUIZ_TIME_NUM, SCRDSP_CHANGE, 0);
    }
    QuizMgr_ReqCharaReaction(r->value[0] == 0 ? 13 : 0, 0, 0, 0);
    if (r->value[1] != 0) {
        q->m_iSlot = DSP_COMMON_QUIZNUMBER;
        Req(DSP_COMMON_QUIZNUMBER, SCRDSP_START, 100);
        dsp::PlaySe("se/17_LastQuest.adx", 19);
        dsp::PlayVoice("system_mirk/200000085.adx", 85);
    } else {
        const int32_t sub = QuizMgr_SubQuery(0, 0, 0);
        QuizSe_Play(6, 0, 1);
        // The number display is started, and its slot recorded, when the query answers -1.
        // Otherwise m_iSlot stays -1 and the request ends by its time. The voice then plays from
        // question number 1 on, not for number 0.
        if (sub == -1) {
            q->m_iSlot = DSP_COMMON_QUIZNUMBER;
            Req(DSP_COMMON_QUIZNUMBER, SCRDSP_START, r->value[0]);
        } else if (r->value[0] > 0) {
            dsp::PlayVoice("system_mirk/200000086a.adx", 86);
        }
    }
    return false;
}

// ---- the star table, the genre selector, the store fight ----

bool StarTable(ScrDispQueue* q, ScrDispRequest* r)
{
    q->m_iSlot = DSP_GYAKUTEN_STAR_TABLE;
    // The display gets a pointer, so the words are copied to a member of the queue: r is the
    // current request, which the next dispatch overwrites. The copy takes its size from
    // m_aStarRecord, which must not be larger than the request's five values.
    memcpy(q->m_aStarRecord, r->value, sizeof q->m_aStarRecord);
    ScrDspMgr_RequestP(DSP_GYAKUTEN_STAR_TABLE, SCRDSP_START, q->m_aStarRecord);
    return false;
}

// Parent override for the parts created by StagingParent's callers. Null means the normal choice;
// ScrDispQueue_SetPartParent sets it.
PnTask* g_partParent = nullptr;

// The game object (the quiz screen without a game), unless a test gave a parent.
PnTask* StagingParent()
{
    if (g_partParent != nullptr) {
        return g_partParent;
    }
    return g_pGame != nullptr ? static_cast<PnTask*>(g_pGame) : static_cast<PnTask*>(ScrDspMgr_Get());
}

// The selector is not removed here: EndGenreSelector hides it when the request's time is over.
bool GenreSelector(ScrDispQueue*, ScrDispRequest* r)
{
    GameMgr2_ShowGenreSelector(StagingParent(), r->value[0], r->value[1]);
    return false;
}

bool Handicap(ScrDispQueue*, ScrDispRequest*)
{
    StoreFightMenu_PlayHandicapMarks();
    // A handicap of 0 leaves both the game and the display as they are. Otherwise the game gets
    // the full value and the display the low 16 bits, so -10 reaches the display as 65526.
    if (const int32_t h = StoreFightMenu_GetHandicap(1, GameMgr_GetVsNo()); h != 0) {
        GameMgr_SetHandicap(h);
        Req(DSP_LAGEPOINT_L, SCRDSP_CHANGE, h & 0xFFFF);
    }
    if (const int32_t h = StoreFightMenu_GetRivalHandicap(1, GameMgr_GetVsNo()); h != 0) {
        GameMgr_SetRivalHandicap(h);
        Req(DSP_LAGEPOINT_R, SCRDSP_CHANGE, h & 0xFFFF);
    }
    return false;
}

bool HandicapHide(ScrDispQueue*, ScrDispRequest*)
{
    StoreFightMenu_HideHandicapMarks();
    return false;
}

bool KaitouChange(ScrDispQueue*, ScrDispRequest* r)
{
    KaitouChange_Create(StagingParent(), r->value[0], r->value[1]);
    return false;
}

// value[0] is a genre, compared with both players' strong and weak genres. Each side starts its
// own display with 0 for strong or 1 for weak, and a side with no match starts nothing. The strong
// genre is tested first and wins if both are equal.
bool TokuiNigate(ScrDispQueue*, ScrDispRequest* r)
{
    const int32_t g = r->value[0];
    if (g == Game_GetMyStrongGenre()) {
        Req(DSP_MY_TOKUI_NIGATE, SCRDSP_START, 0);
    } else if (g == Game_GetMyWeakGenre()) {
        Req(DSP_MY_TOKUI_NIGATE, SCRDSP_START, 1);
    }
    if (g == Game_GetRivalStrongGenre()) {
        Req(DSP_RIVAL_TOKUI_NIGATE, SCRDSP_START, 0);
    } else if (g == Game_GetRivalWeakGenre()) {
        Req(DSP_RIVAL_TOKUI_NIGATE, SCRDSP_START, 1);
    }
    return false;
}

bool TurnChange(ScrDispQueue*, ScrDispRequest*)
{
    PreQuizTurnChange_Create(StagingParent());
    return false;
}

// ---- the survival battle ----

int32_t Packed(const ScrDispRequest* r)
{
    // Three values share one word, a byte each, lowest first: 1, 2, 3 becomes 1 + 512 + 196608 =
    // 197121. Higher bits are cut off, so 300 would arrive as 44.
    return (r->value[0] & 0xFF) + ((r->value[1] & 0xFF) << 8) + ((r->value[2] & 0xFF) << 16);
}

bool Qualified(ScrDispQueue* q, ScrDispRequest* r)
{
    q->m_iSlot = DSP_SB_QUALIFIED;
    Req(DSP_SB_QUALIFIED, SCRDSP_START, Packed(r));
    return false;
}

// Besides its own display, this sends the same cue 1000, sound and score reaction that QuizStart4P
// uses to begin a question.
bool DamageUp(ScrDispQueue* q, ScrDispRequest* r)
{
    q->m_iSlot = DSP_SB_DAMAGE_UP;
    Req(DSP_SB_DAMAGE_UP, SCRDSP_START, Packed(r));
    Req(DSP_QUIZ_SET, SCRDSP_CHANGE, 1000);
    QuizSe_Play(6, 0, 1);
    QuizMgr_SetCharaReactionByScore(r->value[0]);
    return false;
}

// A seat word of the match: 0-3, else logged and refused.
bool Seat(int32_t seat)
{
    if (seat >= 0 && seat < 4) {
        return true;
    }
    DebugLog("ScrDispQueue: seat %d refused", seat);
    return false;
}

int32_t FallMotion()
{
    constexpr int32_t kFalls[3] = {3770, 3780, 3790};
    return kFalls[jbRandomInt(3)];
}

// value[0] goes to the life-loss display and the flags for seats 0 to 3 follow in value[1] to
// value[4]. With {2, 0, 1, 0, 1}, seats 1 and 3 start their effect.
bool Desperate(ScrDispQueue* q, ScrDispRequest* r)
{
    TableDspMgr_PlayLifeLoss(r->value[0]);
    for (int32_t k = 0; k < 4; k++) {
        if (r->value[k + 1] == 1) {
            // m_iSlot holds a seat here, not a display slot. EndSeatEffect reads it that way, and
            // since later seats overwrite it, the request waits for the highest flagged seat.
            q->m_iSlot = k;
            QuizEffectMgr_Start(k, QUIZEFFECT_DESPERATE, 0);
            Req(DSP_SEAT_MOTION_0 + k, SCRDSP_CHANGE, 3710);
            TableDspMgr_SetLifeOut(Game_PosToMemberNo(k));
        }
    }
    return false;
}

// The flags start at value[0] here, one word earlier than in Desperate. Effects and motions go by
// seat, while the table's wall effect needs the member number.
bool Omitted(ScrDispQueue* q, ScrDispRequest* r)
{
    for (int32_t k = 0; k < 4; k++) {
        if (r->value[k] == 1) {
            q->m_iSlot = k;
            QuizEffectMgr_Start(k, QUIZEFFECT_OMITTED, 0);
            Req(DSP_SEAT_MOTION_0 + k, SCRDSP_CHANGE, FallMotion());
            TableDspMgr_SetWallEffect(Game_PosToMemberNo(k), 3, 1);
        }
    }
    return false;
}

void DropOut(int32_t seat)
{
    // Both table calls take a member number, so the seat is converted once before them.
    const int32_t member = Game_PosToMemberNo(seat);
    TableDspMgr_SetWallEffect(member, 3, 1);
    TableDspMgr_SetDropOut(member);
}
void DropOutSounds()
{
    dsp::PlaySe("se/517_datsuraku_fall.adx", 164);
    dsp::PlayVoice("system_mirk/700000009.adx", 867);
}

bool DropOutAll(ScrDispQueue*, ScrDispRequest* r)
{
    for (int32_t k = 0; k < 4; k++) {
        if (r->value[k] == 1) {
            DropOut(k);
        }
    }
    // Played once after the loop, so several seats dropping together make one sound. They play
    // even if no seat was flagged.
    DropOutSounds();
    return false;
}

bool DropOutOne(ScrDispQueue*, ScrDispRequest* r)
{
    // A refused seat skips just the table change. The sounds still play and the request keeps its
    // wait, unlike in Fall and SeatEffect, which end at once.
    if (Seat(r->value[0])) {
        DropOut(r->value[0]);
    }
    DropOutSounds();
    return false;
}

bool Fall(ScrDispQueue* q, ScrDispRequest* r)
{
    const int32_t seat = r->value[0];
    if (!Seat(seat)) {
        return true;
    }
    q->m_iSlot = seat;
    Req(DSP_SEAT_MOTION_0 + seat, SCRDSP_CHANGE, FallMotion());
    // Each seat has its own cue, 3700 to 3703, while the falling motion sent before it is one of
    // three picked at random.
    Req(DSP_QUIZ_SET, SCRDSP_CHANGE, 3700 + seat);
    dsp::PlaySe("se/516_fall.adx", 163);
    CharaTouch_SetEnable(0); // no touching the characters while one falls, until the next quiz
    return false;
}

template <int32_t Kind>
bool SeatEffect(ScrDispQueue* q, ScrDispRequest* r)
{
    if (!Seat(r->value[0])) {
        return true;
    }
    // Kept for EndSeatEffect, which watches this seat's effect until it reaches the end state
    // given in kEndRules.
    q->m_iSlot = r->value[0];
    QuizEffectMgr_Start(r->value[0], Kind, r->value[1]);
    return false;
}

bool SeatEffectOff(ScrDispQueue*, ScrDispRequest* r)
{
    if (Seat(r->value[0])) {
        ChrMgr_SetSeatEffectOn(r->value[0], 0);
    }
    return false;
}

bool TablePoints(ScrDispQueue*, ScrDispRequest* r)
{
    for (int32_t k = 0; k < 4; k++) {
        // 1000 means leave this entry alone, while 0 is a real score. {1000, 250, 1000, 0} sets
        // entry 1 to 250 and entry 3 to 0.
        if (r->value[k] != 1000) {
            TableDspMgr_SetPoint(k, r->value[k]);
        }
    }
    return false;
}

// The request types with an action; the others have none (a pure wait, or a type whose part
// never exists).
struct ActionRow {
    int32_t type;
    Action action;
};
// Searched from the top by type, so the order has no meaning but a second row for the same type
// would not be reached. A new type must also lie below SCRDISP_REQUEST_TYPES, or Dispatch rejects
// it before looking here.
constexpr ActionRow kActions[] = {
    {DSPREQ_SET_CUE_0, QuizSetCue<0>},
    {DSPREQ_MATCH_TITLE, MatchTitle},
    {DSPREQ_MATCH_TITLE_STOP, SlotWord<DSP_MATCH_TITLE, SCRDSP_STOP, 0>},
    {DSPREQ_MATCH_TITLE_CLOSE, MatchTitleClose},
    {DSPREQ_SET_CUE_1100, QuizSetCue<1100>},
    {DSPREQ_ROUND_START, RoundStart},
    {DSPREQ_QUIZ_TOUCH, StartFixed<DSP_QUIZ_TOUCH>},
    {DSPREQ_QUIZ_TOUCH_END, CloseDisplay<DSP_QUIZ_TOUCH>},
    {DSPREQ_BUZZER_EMBLEM, StartWaiting<DSP_BUZZER_EMBLEM>},
    {DSPREQ_GYAKUTEN_TEXT_WINDOW, StartFixed<DSP_GYAKUTEN_TEXT_WINDOW>},
    {DSPREQ_TIME_BAR_ON, TimeBarOn},
    {DSPREQ_TIME_BAR_OFF, TimeBarOff},
    {DSPREQ_EMPTY_PART_A, SlotWord<DSP_EMPTY_PART_A, SCRDSP_START, 0>},
    {DSPREQ_GENRE_BALLS, GenreBalls},
    {DSPREQ_GENRE_BALLS_RESET, BallsReset},
    {DSPREQ_GENRE_BALLS_PLACE, BallsPlace},
    {DSPREQ_GENRE_BALLS_PLACE_SOME, BallsPlaceSome},
    {DSPREQ_GENRE_BALLS_CMD3, BallsCommand<GENREBALL_ADVANCE>},
    {DSPREQ_GENRE_BALLS_CMD3_B, BallsCommand<GENREBALL_ADVANCE>},
    {DSPREQ_GENRE_BALLS_CMD4, BallsCommand<GENREBALL_CONSUME>},
    {DSPREQ_GENRE_BALLS_CMD5, BallsClose},
    {DSPREQ_QUIZ_WINDOW, QuizWindow},
    {DSPREQ_QUIZ_WINDOW_STOP, SlotWord<DSP_QUIZ_WINDOW, SCRDSP_STOP, 0>},
    {DSPREQ_QUIZ_WINDOW_OPEN, WindowCommand<1>},
    {DSPREQ_QUIZ_WINDOW_CLOSE, WindowCommand<4>},
    {DSPREQ_QUIZ_START_4P, QuizStart4P},
    {DSPREQ_STAR_TABLE, StarTable},
    {DSPREQ_STAR_TABLE_CHANGE, SlotWord<DSP_GYAKUTEN_STAR_TABLE, SCRDSP_CHANGE, -1>},
    {DSPREQ_STAR_TABLE_STOP, SlotWord<DSP_GYAKUTEN_STAR_TABLE, SCRDSP_STOP, 0>},
    {DSPREQ_GENRE_SELECTOR, GenreSelector},
    {DSPREQ_SOKUHOU, StartFixed<DSP_SOKUHOU>},
    {DSPREQ_SOKUHOU_BANNER, StartFixed<DSP_SOKUHOU_BANNER>},
    {DSPREQ_SOKUHOU_BANNER_STOP, SlotWord<DSP_SOKUHOU_BANNER, SCRDSP_STOP, 0>},
    {DSPREQ_QUIZ_START_2P, QuizStart2P},
    {DSPREQ_QUIZ_TURN, QuizTurn},
    {DSPREQ_QUIZ_TURN_END, CloseWaiting<DSP_COMMON_QUIZTURN>},
    {DSPREQ_QUESTION_POINT, QuestionPoint},
    {DSPREQ_PT_SENSYU, StartWaiting<DSP_RESULT_PTSENSYU>},
    {DSPREQ_PT_SENSYU_END, CloseDisplay<DSP_RESULT_PTSENSYU>},
    {DSPREQ_IPPON_SYOUBU, StartWaiting<DSP_RESULT_IPPONSYOUBU>},
    {DSPREQ_IPPON_SYOUBU_END, CloseDisplay<DSP_RESULT_IPPONSYOUBU>},
    {DSPREQ_FIGHT, StartFixed<DSP_QUIZ_FIGHT>},
    {DSPREQ_HANDICAP, Handicap},
    {DSPREQ_HANDICAP_HIDE, HandicapHide},
    {DSPREQ_FASTTECH_PATTERN, FastTechPattern},
    {DSPREQ_FASTTECH_CHANGE, FastTechChange},
    {DSPREQ_KAITOU_CHANGE, KaitouChange},
    {DSPREQ_TOKUI_NIGATE, TokuiNigate},
    {DSPREQ_TURN_CHANGE, TurnChange},
    {DSPREQ_SB_RULE, StartFixed<DSP_SB_RULE>},
    {DSPREQ_SB_QUALIFIED, Qualified},
    {DSPREQ_SB_DAMAGE_UP, DamageUp},
    {DSPREQ_SB_DAMAGE_RATIO, StartWaiting<DSP_SB_DAMAGE_RATIO>},
    {DSPREQ_SB_DAMAGE_RATIO_CLOSE, StartFixed<DSP_SB_DAMAGE_RATIO_CLOSE>},
    {DSPREQ_SB_ROUND_FINISH_B, StartFixed<DSP_SB_ROUND_FINISH_B>},
    {DSPREQ_SB_FINALIST_DECISION, StartFixed<DSP_SB_FINALIST_DECISION>},
    {DSPREQ_SB_MARK, StartFixed<DSP_SB_MARK>},
    {DSPREQ_SB_DESPERATE, Desperate},
    {DSPREQ_SB_OMITTED, Omitted},
    {DSPREQ_SB_DROP_OUT, DropOutAll},
    {DSPREQ_SB_DROP_OUT_ONE, DropOutOne},
    {DSPREQ_SB_FALL, Fall},
    {DSPREQ_SB_OMITTED_PERSONS, StartWaiting<DSP_SB_OMITTED_PERSONS>},
    {DSPREQ_SB_OMITTED_INFO, SeatEffect<QUIZEFFECT_OMITTED_INFO>},
    {DSPREQ_SB_KNOCK_OUT, SeatEffect<QUIZEFFECT_KNOCK_OUT>},
    {DSPREQ_SET_CUE_0_SB, QuizSetCue<0>},
    {DSPREQ_SEAT_EFFECT_OFF, SeatEffectOff},
    {DSPREQ_TABLE_POINTS, TablePoints},
};

// Null is a normal answer: Dispatch then goes straight on to the request's wait.
Action ActionOf(int32_t type)
{
    for (const ActionRow& row : kActions) {
        if (row.type == type) {
            return row.action;
        }
    }
    return nullptr;
}

// ---- the types with an end rule of their own ----
using EndRule = bool (*)(ScrDispQueue* q);

// Adds this frame's delta as well as testing it, so it must run once per frame. The end needs more
// than the given time: with a delta of 1 and a time of 60, the 61st call returns true, and the
// dispatch frame counts as the first.
bool Elapsed(ScrDispQueue* q)
{
    q->m_fElapsed += FrameTimer_GetFrameDelta();
    return q->m_fElapsed > float(q->m_cur.time);
}

bool EndMatchTitle(ScrDispQueue* q)
{
    bool done;
    // A title that waits for its display ignores its time; any other waiting title ends by time.
    // Update's limit on slot waits does not apply, since types with a rule here return before it.
    if (q->m_cur.chgType == SCRDISP_CHG_SLOT) {
        q->m_fElapsed += FrameTimer_GetFrameDelta();
        done = ScrDspMgr_GetSlotState(DSP_MATCH_TITLE) == 0;
    } else {
        done = Elapsed(q);
    }
    if (done) {
        SkipBar_Close(0);
        return true;
    }
    if (ModeControl_GetMode() == MODE_GAME && SkipBar_CheckSkip()) {
        // Cut short: the request becomes a close that waits for the title's end.
        SkipBar_Close(0);
        // Changing the type makes Update pick EndMatchTitleClose from the next frame on. Dispatch
        // is already over, so the close action will not run for the new type, and the title must
        // be closed directly here.
        q->m_cur.type = DSPREQ_MATCH_TITLE_CLOSE;
        q->m_cur.time = 0;
        q->m_cur.chgType = SCRDISP_CHG_SLOT;
        ScrDspMgr_CloseMatchTitle();
    }
    return false;
}

// The title's display alone decides the end; the request's time and chgType are not looked at.
bool EndMatchTitleClose(ScrDispQueue* q)
{
    q->m_fElapsed += FrameTimer_GetFrameDelta();
    return ScrDspMgr_GetSlotState(DSP_MATCH_TITLE) == 0;
}

bool EndRoundStart(ScrDispQueue* q)
{
    // Either the time or a skip ends the request, and both ways close the bar that RoundStart
    // opened. Unlike in the match title, the skip works whatever the mode.
    if (Elapsed(q) || SkipBar_CheckSkip()) {
        SkipBar_Close(0);
        return true;
    }
    return false;
}

bool EndGenreSelector(ScrDispQueue* q)
{
    if (Elapsed(q)) {
        GameMgr2_HideGenreSelector();
        return true;
    }
    return false;
}

bool EndKaitouChange(ScrDispQueue*) { return KaitouChange_IsFinished() != 0; }

bool EndTurnChange(ScrDispQueue*)
{
    if (!PreQuizTurnChange_IsDone()) {
        return false;
    }
    // The part made by TurnChange is removed before the quiz is told to go on, and the request
    // then ends in the same frame. Its time plays no part.
    PreQuizTurnChange_Delete();
    QuizMgr_SubCommand(1, 0, 0);
    return true;
}

// The survival effects of the last flagged seat; with no seat flagged nothing is asked and the
// request ends at once.
template <int32_t Kind, int32_t EndState>
bool EndSeatEffect(ScrDispQueue* q)
{
    if (q->m_iSlot < 0 || q->m_iSlot > 3) {
        return true;
    }
    // The state that counts as finished depends on the effect: kEndRules gives 0 for the desperate
    // and omitted effects, and 6 for the omitted-info and knock-out ones.
    return QuizEffectMgr_GetState(q->m_iSlot, Kind) == EndState;
}

// This type has no action in kActions. It starts nothing and holds the queue until the round
// result reports that it has finished.
bool EndRoundResult(ScrDispQueue*) { return RoundResult_IsFinished() != 0; }

struct EndRow {
    int32_t type;
    EndRule rule;
};
// A type listed here is ended by its rule alone: Update's common time and slot tests are bypassed.
// The rule is asked only if the request waits at all, which its chgType and time decide in
// Dispatch.
constexpr EndRow kEndRules[] = {
    {DSPREQ_MATCH_TITLE, EndMatchTitle},
    {DSPREQ_MATCH_TITLE_CLOSE, EndMatchTitleClose},
    {DSPREQ_ROUND_START, EndRoundStart},
    {DSPREQ_GENRE_SELECTOR, EndGenreSelector},
    {DSPREQ_KAITOU_CHANGE, EndKaitouChange},
    {DSPREQ_TURN_CHANGE, EndTurnChange},
    {DSPREQ_SB_DESPERATE, EndSeatEffect<QUIZEFFECT_DESPERATE, 0>},
    {DSPREQ_SB_OMITTED, EndSeatEffect<QUIZEFFECT_OMITTED, 0>},
    {DSPREQ_SB_OMITTED_INFO, EndSeatEffect<QUIZEFFECT_OMITTED_INFO, 6>},
    {DSPREQ_SB_KNOCK_OUT, EndSeatEffect<QUIZEFFECT_KNOCK_OUT, 6>},
    {DSPREQ_WAIT_ROUND_RESULT, EndRoundResult},
};

EndRule EndRuleOf(int32_t type)
{
    for (const EndRow& row : kEndRules) {
        if (row.type == type) {
            return row.rule;
        }
    }
    return nullptr;
}

void LogRequest(const char* head, int32_t type, int32_t time, int32_t chgType)
{
    DebugLog("%s", head);
    DebugLog("Type     : %d", type);
    DebugLog("Time     : %d", time);
    DebugLog("ChgType  : %d", chgType);
}

} // namespace

// Returns the previous parent so that a caller can put it back. Passing null restores the normal
// choice, and the queue takes no ownership.
PnTask* ScrDispQueue_SetPartParent(PnTask* parent)
{
    PnTask* old = g_partParent;
    g_partParent = parent;
    return old;
}

ScrDispQueue::~ScrDispQueue()
{
    delete[] m_pRing;
    m_pRing = nullptr;
    m_iCapacity = 0;
}

// Can be called again: the old ring is freed and its waiting requests are dropped. The state
// returns to 0, so a request in progress is abandoned without running its end rule.
void ScrDispQueue::Init()
{
    delete[] m_pRing;
    m_pRing = new ScrDispRequest[kRingEntries]();
    m_iCapacity = kRingEntries;
    m_fElapsed = 0.0f;
    m_iWrite = m_iRead = 0;
    m_iState = 0;
    m_iTimeBarShown = 0;
}

void ScrDispQueue::Push(int32_t type, int32_t time, int32_t chgType, int32_t value0, int32_t value1, int32_t value2,
                        int32_t value3, int32_t value4)
{
    // The next index wraps from 19 to 0 with the ring of 20 entries. A capacity of 0 also gives 0,
    // which avoids stepping through a ring that is not there.
    const int32_t next = m_iCapacity > 0 && m_iWrite + 1 < m_iCapacity ? m_iWrite + 1 : 0;
    // If advancing would reach the read index, the ring is full. With read 0 and write 19, next is
    // 0 and the new request is dropped while the older ones stay. The caller gets no sign of it
    // except in the log.
    if (m_pRing == nullptr || next == m_iRead) {
        DebugLog("WriteCheckError  %d,%d,%d,%d", m_iWrite, m_iRead, m_iCapacity, next);
    } else {
        m_pRing[m_iWrite] = ScrDispRequest{type, time, 0, chgType, {value0, value1, value2, value3, value4}};
        m_iWrite = next;
    }
    // Logged whether or not the request was stored, so a dropped one shows up after its
    // WriteCheckError line.
    LogRequest("--- Request ---", type, time, chgType);
    DebugLog("Value 0  : %d", value0);
    DebugLog("Value 1  : %d", value1);
    DebugLog("Value 2  : %d", value2);
    // Such a request is still queued and its action still runs. Dispatch does not recognise the
    // chgType, so it sets up no wait.
    if (chgType < SCRDISP_CHG_NOW || chgType > SCRDISP_CHG_SLOT) {
        DebugLog("ScrDispQueue: chgType %d ends at once", chgType);
    }
}

int32_t ScrDispQueue::Pop(ScrDispRequest* out)
{
    // With no request waiting, the output is left untouched, so m_cur keeps the last request.
    if (m_pRing == nullptr || m_iRead == m_iWrite) {
        return 0;
    }
    *out = m_pRing[m_iRead];
    m_iRead = m_iRead + 1 < m_iCapacity ? m_iRead + 1 : 0;
    return 1;
}

// When the write index has wrapped behind the read index, the capacity is added: write 3 and read
// 17 of 20 give 3 - 17 + 20 = 6.
int32_t ScrDispQueue::Count() const { return m_iWrite - m_iRead + (m_iWrite < m_iRead ? m_iCapacity : 0); }

// Returns 1 when a request was taken from the ring, even if it was rejected or ended at once, and
// 0 when nothing was taken.
int32_t ScrDispQueue::Dispatch()
{
    // The state is tested first: Pop removes the entry, so it must not run while an earlier
    // request is still waiting.
    if (m_iState != 0 || !Pop(&m_cur)) {
        return 0;
    }
    m_fElapsed = 0.0f;
    LogRequest("--- SCRDISP Request ---", m_cur.type, m_cur.time, m_cur.chgType);
    DebugLog("Rest Req : %d", Count());
    m_iSlot = -1;
    // The bad request has already left the ring and the state is still 0, so the queue moves on to
    // the next one at the following update.
    if (m_cur.type < 0 || m_cur.type >= SCRDISP_REQUEST_TYPES) {
        DebugLog("ScrDispQueue: no request type %d", m_cur.type);
        return 1;
    }
    if (const Action action = ActionOf(m_cur.type); action != nullptr && action(this, &m_cur)) {
        return 1;
    }
    // State 2 means waiting for the end. A slot request enters it even with time 0, but a timed
    // one needs a time above 0. Otherwise the state stays 0 and the next request is free to start.
    if (m_cur.chgType == SCRDISP_CHG_SLOT || (m_cur.chgType == SCRDISP_CHG_TIME && m_cur.time > 0)) {
        m_iState = 2;
    }
    return 1;
}

// Used for the common slot wait. It keeps a display that does not return to state 0 from blocking
// the requests behind it.
bool ScrDispQueue::OverLimit() const { return m_fElapsed > kSlotWaitLimit; }

// Meant to run once per frame, as each call adds the frame's delta to the wait. It takes at most
// one request from the ring, so even requests that end at once are spread over successive calls.
// The result tells whether one was dispatched in this call.
int32_t ScrDispQueue::Update()
{
    int32_t dispatched = 0;
    if (m_iState == 0) {
        dispatched = Dispatch();
        if (!dispatched) {
            return 0;
        }
    }
    // A request's end is examined already in the frame of its dispatch.
    if (m_iState != 2) {
        return dispatched;
    }
    const EndRule own = EndRuleOf(m_cur.type);
    if (own != nullptr) {
        // The rule may rewrite m_cur while returning false, as EndMatchTitle does on a skip, so
        // the rule is looked up afresh on each call.
        if (own(this)) {
            m_iState = 0;
        }
        return dispatched;
    }
    m_fElapsed += FrameTimer_GetFrameDelta();
    // A slot request whose action recorded no slot falls through to the time test below. A
    // recorded slot is polled in the dispatch frame already, so a display that still reports 0
    // right after its start ends the request there.
    if (m_iSlot != -1 && m_cur.chgType == SCRDISP_CHG_SLOT) {
        if (ScrDspMgr_GetSlotState(m_iSlot) == 0) {
            m_iState = 0;
        } else if (OverLimit()) {
            DebugLog("ScrDispQueue: type %d gave up waiting for display %d", m_cur.type, m_iSlot);
            m_iState = 0;
        }
    } else if (m_fElapsed > float(m_cur.time)) {
        m_iState = 0;
    }
    return dispatched;
}
