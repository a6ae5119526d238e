// gamemgrschedule.cpp -- GameMgr's ball queue and round schedules, the round board and the genre
// selection
//
// Both cabinets compute the same schedule without exchanging it: every draw comes from the shared
// generator switched to the VS's match seed, and the advanced state goes back into the seed.
#include <algorithm>
#include <cstring>

#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "app/links.h"
#include "app/misc/random.h"
#include "flow/gamemgr_flow.h"
#include "flow/scrdispqueue.h"
#include "game/cgame.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quizdata/quizmgr.h"
#include "resource/soundmgr.h"
#include "screens/events/eventfloor.h"
#include "screens/flow/storegenreselect.h"
#include "screens/flow/tutorial.h"
#include "screens/notices/notices.h"
#include "screens/notices/storefight.h"
#include "screens/results/versus.h"
#include "screens/results/versusintro.h"

namespace {

// Builds the queue of balls for one VS, turns it into a round-by-round schedule of genres and
// owners, fills the board record from that, and runs the genre selection that supplies the two
// genres. Control meets in MakeBallQueue: it empties the queue, adds player balls, then event or
// neutral balls, and ends with InitRoundSchedule. Both stages draw from m_MatchSeed, so adding,
// dropping or reordering a single draw shifts the ones after it. FillBoard only reads the finished
// schedule, so it has to run after the queue is made.
int32_t R(int32_t n) { return int32_t(jbRandomInt(uint32_t(n))); }

// Keeps a quiz kind usable as a table index: 0 to 12 pass, anything else is logged and becomes 0.
// The genreless kinds 21, 35 and 37 therefore read entry 0, which is why IsGenreless is asked with
// the raw m_PackQuizType instead.
int32_t KindChecked(int32_t k)
{
    if (k < 0 || k > 12) {
        DebugLog("This value is out of range!! %d, %d, %d", k, 0, 12);
        return 0;
    }
    return k;
}

bool IsGenreless(int32_t kind) { return kind == 3 || kind == 21 || kind == 35 || kind == 37; }

bool SpGenreSwitch() { return g_pQuizMgr != nullptr && g_pQuizMgr->m_SpGenre.enabled; }

// Packs a ball into one integer, genre in the low 16 bits and owner code above: genre 3 with code
// 2 is stored as 0x20003. The genre must fit 16 bits or it would spill into the code that
// InitRoundSchedule splits off. Returns false, with nothing stored, when no slot is left.
bool Queue(PartyRing<int32_t, 100>& q, int32_t genre, int32_t code)
{
    int32_t* slot = q.Reserve();
    if (slot == nullptr) {
        return false;
    }
    *slot = genre | code << 16;
    q.Commit();
    return true;
}

// Counts the balls without consuming them. Once the write index has wrapped below the read index,
// SIZE is added: write 3 and read 8 give SIZE - 5. Equal indexes mean an empty queue.
int32_t QueuedCount(const PartyRing<int32_t, 100>& q)
{
    return q.m_Write >= q.m_Read ? q.m_Write - q.m_Read : q.m_Write - q.m_Read + q.SIZE;
}

} // namespace

RoundSchedule& GameMgr::Schedule() { return m_Schedule[std::clamp(m_VsIndex, 0, 5)]; }

void GameMgr::MakeBallQueue(int32_t genreA, int32_t genreB)
{
    ErrLog_Printf("[GameMgr::MakeBallQueue] RandomSeed  %016llx", static_cast<unsigned long long>(m_MatchSeed));
    {
        // The inner block ends this scope before InitRoundSchedule opens its own on the same seed,
        // so the second stage continues from the state the first one left.
        GameMgrSeedScope scope(&m_MatchSeed);
        m_BallQueue.Clear();
        // Counts player balls only; QueueNeutralBalls starts from it, so the player balls must be
        // queued first.
        m_BallCount = 0;
        const int32_t type = Game_GetGameType();
        if (type == GAMETYPE_LEAGUE || type == GAMETYPE_SHOP2P) {
            QueuePlayerBalls(genreA, genreB);
        }
        if (type == GAMETYPE_EVENT) {
            QueueEventBalls();
        } else {
            QueueNeutralBalls();
        }
    }
    DebugLog("RoundSchedule Seed 0x%016llx", static_cast<unsigned long long>(m_MatchSeed));
    InitRoundSchedule(std::max(m_VsIndex, 0));
}

// Queues the two sides' balls in turn until both counts are used up, skipping a side that has run
// out. Counts of 3 and 1 with side A beginning give A, B, A, A. No random draw is made here.
void GameMgr::QueuePlayerBalls(int32_t genreA, int32_t genreB)
{
    // Side A's count by the rival's strength in genre A against the own, side B's by the own
    // strength in genre B against the rival's (1 each without a game).
    int32_t count[2] = {genreA == GENRE_NONE ? 0 : Game_GetRivalGenreAdvantageParam(genreA),
                        genreB == GENRE_NONE ? 0 : Game_GetGenreAdvantageParam(genreB)};
    const int32_t genre[2] = {genreA, genreB};
    // Returning here leaves m_BallCount at 0, so neutral balls fill the whole total. Past this
    // check, equal counts are above zero, which means neither genre is GENRE_NONE when the gaps
    // are looked up.
    if (count[0] < 0 || count[1] < 0 || count[0] + count[1] == 0 || count[0] + count[1] > 20) {
        return;
    }
    int32_t m;
    // The larger count begins. On a tie the gaps decide: a = 2 and b = 1 give 2 > -1, so side A
    // begins, while a = -1 and b = 1 tie again and pass to the ranks. Last comes the game master's
    // side; since side A is the own player, master and non-master pick opposite values of m and so
    // mean the same seat.
    if (count[0] != count[1]) {
        m = count[0] > count[1] ? 0 : 1;
    } else {
        const int32_t a = Game_GetGenreGap(genreA);
        const int32_t b = Game_GetGenreGap(genreB);
        if (a != -b) {
            m = a > -b ? 0 : 1;
        } else {
            const int32_t own = Game_GetMyRankV3(), other = Game_GetRivalRankV3();
            m = own != other ? (own > other ? 0 : 1) : (Game_IsGameMaster() != 0 ? 0 : 1);
        }
    }
    while (count[0] + count[1] > 0) {
        DebugLog("%d,%d,%d", m, count[0], count[1]);
        if (count[m] > 0) {
            DebugLog("%d,%d,%d", count[m], genre[m], 100);
            if (!Queue(m_BallQueue, genre[m], BALL_SIDE_A + m)) {
                return;
            }
            m_BallCount += 1;
            count[m] -= 1;
        } else {
            count[m] = 0;
        }
        m ^= 1;
    }
}

// Queues as many balls as the event sets for this quiz kind; without event data that is none. The
// weights stay zero when the event has no ratio table for the area.
void GameMgr::QueueEventBalls()
{
    int32_t weights[9] = {};
    const CEventData* e = Game_GetEventData();
    if (const int32_t* w = e != nullptr ? e->GetGenreRatio(Game_CalcGameArea()) : nullptr) {
        memcpy(weights, w, sizeof(weights));
    }
    // Without a special genre code its weight is cleared, taking that genre out of the weighted
    // draw.
    if (QuizMgr_GetSpGenreCode(0, 0, 1) == 0) {
        weights[GENRE_SPECIAL] = 0;
    }
    const int32_t fixed = EventData_GetStageGenre();
    const int32_t n = e != nullptr ? e->GetQuizNum(m_PackQuizType) : 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t g = GENRE_NONE;
        if (!IsGenreless(m_PackQuizType)) {
            // 255 stands for no fixed stage genre. A fixed genre or a genreless kind skips the
            // weighted draw and leaves the generator where it was.
            g = fixed != 255 ? fixed : Game_LotIndexByWeight(weights, 9);
        }
        if (!Queue(m_BallQueue, g, BALL_NEUTRAL)) {
            return;
        }
    }
}

// Fills the queue from m_BallCount up to the total for the game type. A total of 8 with 3 player
// balls adds 5; a total no larger than m_BallCount adds none.
void GameMgr::QueueNeutralBalls()
{
    const int32_t type = Game_GetGameType();
    const int32_t kind = KindChecked(m_PackQuizType);
    const GameParam* p = g_pGameParam;
    int32_t total = 6;
    switch (type) {
    case GAMETYPE_SHOP2P: total = p != nullptr ? p->QuizNumShop_Tbl[kind] : 0; break;
    case GAMETYPE_REMATCH: total = GameParam_GetQuizNumPlayOff(kind); break;
    case GAMETYPE_LEAGUE: total = p != nullptr ? p->QuizNumLeague_Tbl[kind] : 0; break;
    default: break;
    }
    const bool code = QuizMgr_GetSpGenreCode(0, 0, 0) != 0;
    const bool allowed = SpChallenge_IsOpen() != 0 && code && Game_GetSpChallengeEntry() == 1;
    const bool shop = type == GAMETYPE_SHOP2P;
    const int32_t rate = QuizMgr_GetSpGenreQuizRate(m_PackQuizType);
    // The first ball, or one after a special genre, draws freely from the eight genres; otherwise
    // the previous genre is handed to RandomSkip.
    auto normal = [](int32_t prev) { return prev == -1 || prev == GENRE_SPECIAL ? R(8) : WzMisc::RandomSkip(8, prev); };
    int32_t prev = -1;
    for (int32_t i = m_BallCount; i < total;) {
        int32_t g;
        if (IsGenreless(m_PackQuizType)) {
            // The conditions stand before R(100) so that the draw happens only when they all hold;
            // moving it forward would shift the later draws. A rate of 30 accepts the values 0 to
            // 29.
            g = code && allowed && !shop && SpGenreSwitch() && R(100) < rate ? GENRE_SPECIAL : GENRE_NONE;
        } else if (type == GAMETYPE_LEAGUE && m_GenreA == m_GenreB) {
            g = m_GenreA;
        } else if (code && allowed && !shop) {
            // A ball after a special one makes no rate roll and draws straight from the eight
            // genres.
            if (prev == GENRE_SPECIAL) {
                g = R(8);
            } else {
                g = R(100) < rate ? GENRE_SPECIAL : normal(prev);
            }
        } else {
            g = normal(prev);
        }
        // Advanced before the test below, so i == total marks the last ball of the queue.
        i += 1;
        int32_t owner = BALL_NEUTRAL;
        if (type == GAMETYPE_LEAGUE && m_PackQuizType != 2 && i == total) {
            static const int32_t kLastBall[3] = {BALL_NEUTRAL, BALL_BONUS_15, BALL_BONUS_20};
            // The table value picks the last ball's kind: 0 stays neutral, 1 and 2 are the two
            // bonus balls, and larger values count as 2.
            owner = kLastBall[std::clamp(p != nullptr ? p->SPBallType_Tbl[kind] : 0, 0, 2)];
        }
        if (!Queue(m_BallQueue, g, owner)) {
            return;
        }
        prev = g;
    }
}

// Reads the queue in place, leaving its indexes alone, and writes one schedule entry. Rounds
// beyond RoundSchedule::MAX are dropped.
void GameMgr::InitRoundSchedule(int32_t index)
{
    const int32_t at = std::clamp(index, 0, 5);
    DebugLog("RoundSchedule Seed 0x%016llx", static_cast<unsigned long long>(m_MatchSeed));
    ErrLog_Printf("[GameMgr::InitRoundSchedule] RandomSeed  %016llx", static_cast<unsigned long long>(m_MatchSeed));
    GameMgrSeedScope scope(&m_MatchSeed);
    RoundSchedule& s = m_Schedule[at];
    // Clears the entry first, so a fixed quiz id from an earlier schedule cannot remain.
    s = RoundSchedule{};
    s.quizType = m_PackQuizType;
    s.count = std::min(QueuedCount(m_BallQueue), int32_t(RoundSchedule::MAX));
    const int32_t type = Game_GetGameType();
    bool newsTried = false;
    for (int32_t i = 0; i < s.count; ++i) {
        const int32_t ball = m_BallQueue.m_Item[(m_BallQueue.m_Read + i) % m_BallQueue.SIZE];
        const int32_t g = ball & 0xFFFF;
        int32_t o = ball >> 16;
        if (g == GENRE_NONE) {
            s.genre[i] = GENRE_NONE;
            o = o == BALL_NEUTRAL ? BALL_GENRELESS : o;
        } else {
            s.genre[i] = g;
            // Side codes become member numbers here, which is what FillBoard compares with the own
            // number.
            if (o == BALL_SIDE_A) {
                o = Game_GetMyMemberNo();
            } else if (o == BALL_SIDE_B) {
                o = Game_GetVsRivalNo();
            } else if (o == BALL_NEUTRAL && !newsTried) {
                // Set before the outcome is known: only the first neutral ball with a genre gets
                // the news quiz try, successful or not.
                newsTried = true;
                const bool may = App_Links().LocalEventCtrl_GetActiveEvent(nullptr) == 0 &&
                                 (m_SpecialMatch == -1 || m_SpecialMatch >= 9) && type != GAMETYPE_SHOP2P &&
                                 type != GAMETYPE_LEAGUE && type != GAMETYPE_EVENT && Game_GetSpecialQuizUsed() == 0;
                if (may && R(100) <= GameParam_GetNewsQuizLot(0)) {
                    int32_t genre = GENRE_NONE;
                    const int32_t id = QuizMgr_LotNewsQuiz(m_PackQuizType, &genre);
                    // An id of -1 keeps the genre already queued. On success the used flag is set,
                    // and the test above then blocks further tries while it stays set.
                    if (id != -1) {
                        s.genre[i] = genre;
                        s.fixedQuizId[i] = id;
                        Game_SetSpecialQuizUsed(1);
                    }
                }
            }
        }
        s.owner[i] = o;
    }
}

// Copies the current schedule into a board record. The genre board counts only the player balls,
// the round board all scheduled rounds. Owners not listed as codes are member numbers, shown as 1
// for the own player and 3 for anyone else.
void GameMgr::FillBoard(bool genreBoard)
{
    const int32_t type = Game_GetGameType();
    const RoundSchedule& s = Schedule();
    RoundBoardRecord b{};
    if (genreBoard) {
        b.boardKind = type == GAMETYPE_LEAGUE ? 0 : 2;
    } else {
        b.boardKind = type == GAMETYPE_REMATCH ? 1 : type == GAMETYPE_SHOP2P ? 2 : type == GAMETYPE_EVENT ? 3 : 0;
    }
    b.vsNo = m_VsIndex + 1;
    b.quizType = s.quizType;
    b.count = genreBoard ? std::min(m_BallCount, int32_t(RoundSchedule::MAX)) : s.count;
    const int32_t own = Game_GetMyMemberNo();
    for (int32_t i = 0; i < RoundSchedule::MAX; ++i) {
        b.genre[i] = s.genre[i];
        const int32_t o = s.owner[i];
        int32_t shown;
        switch (o) {
        case BALL_NEUTRAL: shown = 0; break;
        case BALL_GENRELESS: shown = 4; break;
        case BALL_BONUS_15: shown = genreBoard ? 6 : 5; break;
        case BALL_BONUS_20: shown = 6; break;
        default: shown = o == own ? 1 : 3; break;
        }
        b.owner[i] = shown;
    }
    if (type == GAMETYPE_EVENT) {
        b.eventNo = EventData_GetEventNo() + 1;
        b.eventArea = Game_CalcGameArea();
    }
    ScrDispQueue_SetBoard(m_ScrDispQueue, &b);
}

// ---- the genre selection

void GameMgr::EnterGenreSelect()
{
    SetSeatCharacters();
    // With no genre on either side there is nothing to choose, so the queue is made at once and
    // the step that waits for choices is passed over.
    if (m_GenreA == GENRE_NONE && m_GenreB == GENRE_NONE) {
        MakeBallQueue(GENRE_NONE, GENRE_NONE);
        m_Step = GMSTEP_RUN;
        return;
    }
    StoreGenreSelect_Create(this);
    m_Step = 0;
    const bool shop = Game_GetGameType() == GAMETYPE_SHOP2P;
    if (shop) {
        StoreFightMenu_SelectPage(10);
    }
    BarOpenOrChange();
    SoundMgr_PlayBgm(118);
    // For a CPU rival with a handicap, GENRE_NONE is sent under the rival's member number as its
    // choice.
    if (shop && Game_GetRivalPlayerType() == PLAYERTYPE_CPU && StoreFightMenu_GetHandicap(0, m_VsIndex)) {
        PartySession_SendReflectData(REFLECT_GENRESELECT, Game_GetVsRivalNo(), GENRE_NONE, 0, 0, 0, 0);
    }
}

// Step 0 waits until neither choice is -1, then makes the queue. GMSTEP_RUN waits for the window
// and the display queue before announcing, and GMSTEP_ANNOUNCED sends the next mode once;
// GMSTEP_DONE has no case, so nothing repeats.
void GameMgr::FrameGenreSelect()
{
    switch (m_Step) {
    case 0: {
        const int32_t c0 = StoreGenreSelect_GetGenre(0), c1 = StoreGenreSelect_GetGenre(1);
        if (c0 == -1 || c1 == -1) {
            break;
        }
        const CPlayerData* me = Game_GetMyPlayerData();
        const CPlayerData* rival = Game_GetRivalPlayerData();
        if (me != nullptr && rival != nullptr) {
            // The window files each choice by the player's member number (the profile carries
            // it), the lower number's on side 0.
            const int32_t c = me->m_iMemberNo >= rival->m_iMemberNo ? 1 : 0;
            // Genre A ends up as the own choice on either cabinet. Own member 2 against rival 0
            // gives c = 1, so A takes side 1 and B side 0.
            m_GenreA = c == 0 ? c0 : c1;
            m_GenreB = c == 0 ? c1 : c0;
            MakeBallQueue(m_GenreA, m_GenreB);
        } else {
            MakeBallQueue(0, 0);
        }
        m_Step = GMSTEP_RUN;
        break;
    }
    case GMSTEP_RUN:
        if (StoreGenreSelect_IsFinished() && QueueIdle()) {
            Announce();
        }
        break;
    case GMSTEP_ANNOUNCED:
        if (MasterMayDecide()) {
            SendMode(GMMODE_VSINIT);
            m_Step = GMSTEP_DONE;
        }
        break;
    default: break;
    }
}

void GameMgr::ExitGenreSelect()
{
    StoreGenreSelect_Delete();
    Disp(78, 2, 0);
    if (Game_GetGameType() == GAMETYPE_SHOP2P) {
        StoreFightMenu_SelectPage(0);
        // The shop game files the genres under the VS index, held to 0 to 3; other types store
        // them as the current VS's.
        Game_SetVsRivalInfo(std::clamp(m_VsIndex, 0, 3), m_GenreA, m_GenreB);
    } else {
        Game_SetCurVsRivalInfo(m_GenreA, m_GenreB);
    }
    BarCommand(2);
}

// ---- the free functions

void GameMgr_MakeBallQueue(int32_t genreA, int32_t genreB)
{
    if (g_pGameMgr != nullptr) {
        g_pGameMgr->MakeBallQueue(genreA, genreB);
    }
}

void GameMgr_InitBallQueue()
{
    GameMgr* m = g_pGameMgr;
    if (m == nullptr) {
        return;
    }
    int32_t a = 0, b = 0;
    Game_GetCurVsRivalInfo(&a, &b);
    DebugLog("InitBallQueue %d %d", a, b);
    m->m_GenreA = a;
    m->m_GenreB = b;
    // Must be set before MakeBallQueue, because InitRoundSchedule tests it when deciding on the
    // news quiz.
    m->m_SpecialMatch = VsMgr_GetSpecialMatch();
    DebugLog("Special Match %d", m->m_SpecialMatch);
    m->MakeBallQueue(a, b);
}

void GameMgr::TakeGenreBoardRequest()
{
    if (m_GenreBoardRequest == 0) {
        return;
    }
    // Cleared at once so that one request pushes the board a single time.
    m_GenreBoardRequest = 0;
    FillBoard(true);
    Push(28, 0, 0);
    Push(31, 120, 1, Schedule().count, m_BallCount);
    Push(32, 90, 1);
    m_BoardShown = 0;
}
