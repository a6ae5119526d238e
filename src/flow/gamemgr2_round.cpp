// gamemgr2_round.cpp -- the four-player rounds: ROUNDINIT, the round schedule drawn from the match
// seed (how many quizzes, their genres and choosers), the genre select and its redraw, and the
// schedule's display record
//
// Every cabinet draws from the same match seed in the same order, so the schedules agree; the
// generator the caller had is given back after each draw and the seed keeps the advanced state.
#include <cinttypes>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/links.h"
#include "app/misc/mtrandom.h"
#include "app/misc/random.h"
#include "displays/chara/chara.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/pairfinal.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "flow/gamemgr2_flow.h"
#include "flow/scrdispqueue.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/partysession.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/titles.h"
#include "screens/notices/notices.h"
#include "screens/results/versus.h"
#include "screens/results/vsresult.h"

namespace {

// Prepares a four-player round, fixes its quiz schedule and closes the round and the match.
// RoundInit sets the kind and has InitRoundSchedule draw the entries; if genres are chosen,
// GenreSelect opens the screen and GenreSelectMain stores the picks and rebuilds the entries from
// them. The quiz cycle then reads m_Schedule, and the display record is filled from the same
// entries. Draws go through m_Seed by way of SeedScope, so the number and order of random calls
// must match on each cabinet. RoundEnd releases the quiz data, places the scores and logs them,
// and Result ranks the match.
constexpr int32_t kNoGenre = 9;

// These kinds take genre 9 in the schedule. InitRoundSchedule can still turn one of their entries
// into genre 8, but the rebuild after a genre select does not.
bool IsFixedGenreKind(int32_t kind) { return kind == 3 || kind == 21 || kind == 35 || kind == 37; }

// The generators switched to the match seed for one draw, and back.
class SeedScope {
public:
    // Seeds three generators but saves the state of the first alone, so that is the one given
    // back. Scopes on one seed must not nest: the inner one would start from the unadvanced seed,
    // and the outer one would overwrite its result.
    explicit SeedScope(uint64_t* seed) : m_seed(seed)
    {
        m_saved = jbSetRandomSeed(*seed);
        jbSetRandomFloatSeed(*seed);
        WzMisc::MtSeed(uint32_t(*seed));
    }
    // Runs on any way out of the drawing method. It restores the caller's generator and stores the
    // advanced state, so the next draw continues the sequence instead of repeating it.
    ~SeedScope() { *m_seed = jbSetRandomSeed(m_saved); }
    SeedScope(const SeedScope&) = delete;
    SeedScope& operator=(const SeedScope&) = delete;

private:
    uint64_t* m_seed;
    uint64_t m_saved;
};

} // namespace

void GameMgr2_MarkKindPlayed(int32_t kind)
{
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr) {
        return;
    }
    if (kind >= 0 && kind < SERV_QUIZ_KINDS) {
        int32_t& state = me->m_ServData.m_State[SERV_QUIZ0 + kind];
        // Only a held or already changed state becomes changed; other states stay as they are, so
        // playing a kind does not create a record for it.
        state = state == SERVSTATE_HELD || state == SERVSTATE_CHANGED ? SERVSTATE_CHANGED : state;
    }
    const int32_t pair = me->m_ServData.GetDoublesState(kind);
    if (pair == SERVSTATE_HELD || pair == SERVSTATE_CHANGED) {
        me->m_ServData.SetDoublesState(kind, SERVSTATE_CHANGED);
    }
}

namespace {

bool LocalEventActive()
{
    const LocalEventRecord* record = nullptr;
    return App_Links().LocalEventCtrl_GetActiveEvent(&record) != 0;
}

// The count bounds the loops over the schedule's arrays, so a table value outside their size is
// cut here.
int32_t CappedCount(int32_t n) { return n < 0 ? 0 : n > GAMEMGR2_QUIZZES ? GAMEMGR2_QUIZZES : n; }

void LogQuiz(int32_t i, const RoundSchedule2& s)
{
    DebugLog("Quiz NO.%d -- %d %d %d", i, s.genre[i], s.chooser[i], s.quizId[i]);
}

// Kind 29: the first five from the reading-or-writing table, then by parity.
int32_t KanjiGenre(int32_t i) { return i < 5 ? (GameParam_GetKanjiYomiKaki(i) != 0 ? 1 : 0) : i % 2; }

// The doubles final round's stages by the star multipliers.
void SetStages(RoundSchedule2& s)
{
    // The thresholds count quizzes from 1, and 0 switches one off. With s0 at 4, s1 at 7 and 8
    // quizzes, the stages are 0 for the first three, 1 for the next three and 2 for the last two.
    // s1 is tested first so that the later stage wins. QuizPack sends these as marks.
    const int32_t s0 = GameParam_GetW_KessyoStarMulti(0);
    const int32_t s1 = GameParam_GetW_KessyoStarMulti(1);
    for (int32_t i = 0; i < s.quizCount; ++i) {
        s.stage[i] = s1 != 0 && i + 1 >= s1 ? 2 : s0 != 0 && i + 1 >= s0 ? 1 : 0;
    }
}

} // namespace

// The survival table takes precedence over the battle type. Each table counts its kinds from 0,
// hence the offset of 32 for doubles and 16 for the rest.
int32_t GameMgr2::QuizCountOf(int32_t r, bool survivalTable) const
{
    const int32_t kind = m_RoundQuizKind;
    int32_t n = 0;
    if (survivalTable) {
        n = GameParam_GetQuizNumFourSV(r, kind - 16);
    } else if (IsDoubles()) {
        n = GameParam_GetW_QuizNum(r, kind - 32);
    } else if (IsShop4P()) {
        n = GameParam_Get4Local_QuizNum(r, kind - 16);
    } else {
        n = GameParam_GetQuizNumFour(r, kind - 16);
    }
    return CappedCount(n);
}

void GameMgr2::RoundInit()
{
    ScreenFade_Start(4, 0, 8.0f);
    const int32_t kind = Game_GetVsQuizKind(m_Round);
    DebugLog("******************** GetNowQuizKind  %d %d ****************", kind, m_Round);
    // Both kinds are set before InitRoundSchedule, which reads m_RoundQuizKind for the count and
    // the genres.
    m_RoundQuizKind = m_QuizKind = kind;
    DebugLog("[GameMgr2::RoundInit] Round %d QuizKind %d", m_Round, kind);
    if (Game_GetCpuBattle() != 2) {
        GameMgr2_MarkKindPlayed(kind);
    }
    m_MasterQuiz = m_QuizNo = m_QuizOffset = m_LastQuiz = 0;
    // A type of 0 is what allows LotAnswerType to draw again for this round.
    m_AnswerType = m_PrevAnswerType = m_WorstFrameTime = 0;
    InitRoundSchedule(m_Round);
    ResetRoundDisplays();
    if (IsNormalBattle() && IsFinalRoundNow()) {
        if (Game_GetGameLeague() <= 2) {
            Queue(9, 350, 1);
        }
        if (IsDoubles()) {
            for (int32_t m = 0; m < 4; ++m) {
                // Members 0 and 1 form pair 0, and members 2 and 3 pair 1, so m >> 1 gives both
                // members of a pair the same tally.
                TableDspMgr_SetRoundPoint(m, PairTally(m >> 1));
            }
        }
    }
    Queue(8, 0, 1);
    Queue(5, IsDoubles() ? 210 : 180, 1, m_Round + 1, kind);
    Queue(6, 0, 1);
    Queue(4, 1, 1);
    SkipBar_Close();
    m_SubState = SUB_WORKING;
    if (Game_GetGameType() == GAMETYPE_FOUR) {
        CConfigMgr::StartRoundTimer(kind);
    }
    m_Frames = 0;
}

void GameMgr2::ResetRoundDisplays()
{
    for (int32_t pos = 0; pos < 4; ++pos) {
        // The name plates are addressed by member number and the score tables by position, so only
        // the first call converts.
        NamePlate_Command(Game_PosToMemberNo(pos), 0);
        TableDspMgr_SetScore(pos, 0);
        TableDspMgr_SetPairScore(pos, 0);
    }
}

// Fills the round's entries with drawn genres. If the round has a genre select,
// InitRoundGenre_Select later replaces the genres, choosers and question ids, but the other fields
// set here remain.
void GameMgr2::InitRoundSchedule(int32_t r)
{
    r = RoundIndex(r);
    DebugLog("RoundSchedule Seed 0x%016" PRIx64, m_Seed);
    DebugLog("[GameMgr2::InitRoundSchedule] RandomSeed  %016" PRIx64, m_Seed);
    SeedScope scope(&m_Seed);
    RoundSchedule2& s = m_Schedule[r];
    // Stages and levels are written in some battles only, so the record is cleared to keep an
    // earlier match's values out.
    s = RoundSchedule2{};
    s.genreSelect = Game_GetVsQuizParam(r);
    s.quizKind = m_RoundQuizKind;
    s.tutorial = 1;
    const bool survival = Game_IsBattleSurvival() != 0;
    const bool carried = survival || Game_IsBattleType3() != 0;
    s.quizCount = QuizCountOf(r, survival);
    s.freshScore = carried ? 0 : 1;
    const int32_t kind = m_RoundQuizKind;

    int32_t first = 0;
    int32_t prev = -1;
    const bool newsRound = (IsNormalBattle() && r <= 1) || survival;
    // The random call is made only when the whole condition holds. Each part must therefore agree
    // between the cabinets, or the draws after it would run out of step.
    if (!LocalEventActive() && newsRound && Game_GetSpecialQuizUsed() == 0 && s.quizCount > 0) {
        const int32_t x = int32_t(jbRandomInt(100));
        if (x <= GameParam_GetNewsQuizLot(0)) {
            int32_t genre = kNoGenre;
            const int32_t id = QuizMgr_LotNewsQuiz(kind, &genre);
            // A found question takes entry 0 and the loop below starts at 1. If none is found, the
            // loop fills entry 0 as usual, with the random call above already used up.
            if (id > 0) {
                s.genre[0] = genre;
                s.chooser[0] = CHOOSER_DRAWN;
                s.quizId[0] = id;
                Game_SetSpecialQuizUsed(1);
                LogQuiz(0, s);
                first = 1;
                prev = genre;
            }
        }
    }

    const int32_t spGenre = QuizMgr_GetSpGenreCode(0, 0, 0);
    const bool sp = SpChallenge_IsOpen() != 0 && spGenre != 0 && Game_GetSpChallengeEntry() == 1;
    for (int32_t i = first; i < s.quizCount; ++i) {
        int32_t genre = 0;
        int32_t chooser = CHOOSER_DRAWN;
        if (IsFixedGenreKind(kind)) {
            genre = kNoGenre;
            chooser = CHOOSER_FIXED;
            // The random call stands last so that it is made only when the special genre can
            // apply. Adding 1 gives a range of 1 to 100, so a rate of 30 hits 30 values in 100, a
            // rate of 0 never hits and 100 always does.
            if (spGenre != 0 && QuizMgr_IsSpGenreReady() && sp &&
                int32_t(jbRandomInt(100)) + 1 <= QuizMgr_GetSpGenreQuizRate(kind)) {
                genre = 8;
                chooser = CHOOSER_DRAWN;
            }
        } else if (kind == 29) {
            genre = KanjiGenre(i);
            chooser = CHOOSER_KANJI;
        } else if (spGenre == 0 || !sp) {
            // The previous genre is passed to the draw so it can be skipped. After a special entry
            // that is unnecessary, since 8 lies outside the drawn 0-7, and the first entry has no
            // previous genre.
            genre = i == 0 || prev == 8 ? int32_t(jbRandomInt(8)) : WzMisc::RandomSkip(8, prev);
        } else if (prev == 8) {
            genre = int32_t(jbRandomInt(8));
        } else if (int32_t(jbRandomInt(100)) + 1 <= QuizMgr_GetSpGenreQuizRate(kind)) {
            genre = 8;
        } else {
            genre = i == 0 ? int32_t(jbRandomInt(8)) : WzMisc::RandomSkip(8, prev);
        }
        s.genre[i] = genre;
        s.chooser[i] = chooser;
        s.quizId[i] = 0;
        LogQuiz(i, s);
        prev = genre;
    }

    if (r == 2) {
        if (IsShop4P() && s.quizCount > 0) {
            // Only the chooser is replaced; the genre drawn for the entry stays. QuizPack
            // recognises the last quiz by this value and gives it mark 2.
            s.chooser[s.quizCount - 1] = CHOOSER_SHOP_LAST;
        } else if (IsDoubles()) {
            SetStages(s);
        }
    }
    if (survival) {
        for (int32_t i = 0; i < s.quizCount; ++i) {
            const int32_t stake = GameParam_GetBasePointSV(r, i);
            // Stakes of 2, 3 and 4 become classes 1, 2 and 3; other stakes show as 0.
            s.level[i] = stake >= 2 && stake <= 4 ? stake - 1 : 0;
        }
    }
}

// Rebuilds the entries from the picks in m_Genre, which must be stored first. Question ids go back
// to 0, so QuizPack draws a question for each entry.
void GameMgr2::InitRoundGenre_Select(int32_t r)
{
    r = RoundIndex(r);
    DebugLog("RoundScheduleGenre Seed 0x%016" PRIx64, m_Seed);
    DebugLog("[GameMgr2::InitRoundGenre_Select] RandomSeed  %016" PRIx64, m_Seed);
    SeedScope scope(&m_Seed);
    RoundSchedule2& s = m_Schedule[r];
    s.quizCount = QuizCountOf(r, false);
    const int32_t kind = m_RoundQuizKind;
    const int32_t own = Game_GetMyMemberNo();
    const int32_t* chosen = m_Genre[r];
    // Two members of a pair with the same pick earn an extra entry. In doubles, picks 2, 2, 5, 5
    // fill entries 0-3, then entry 4 takes 2 and entry 5 takes 5. With picks 1, 2, 5, 5, entry 4
    // takes 5 and entry 5 is drawn.
    const bool pairA = chosen[0] == chosen[1];
    const bool pairB = chosen[2] == chosen[3];
    bool ownPairGenre = false;
    for (int32_t i = 0; i < s.quizCount; ++i) {
        int32_t genre = 0;
        int32_t chooser = CHOOSER_DRAWN;
        if (IsFixedGenreKind(kind)) {
            genre = kNoGenre;
            chooser = CHOOSER_FIXED;
        } else if (kind == 29) {
            genre = KanjiGenre(i);
            chooser = CHOOSER_KANJI;
        } else if (i <= 3) {
            // The first four entries follow member order, whoever picked first. A chooser of 0-3
            // is therefore a member number.
            genre = chosen[i];
            chooser = i;
        } else if (IsDoubles() && i == 4 && (pairA || pairB)) {
            genre = pairA ? chosen[0] : chosen[2];
            // The chooser of a pair entry depends on the own member, so this field can differ
            // between cabinets. Member 1 stores itself, while the others store 0 for pair A, which
            // lets each member of the pair see the entry as their own.
            chooser = pairA ? (own == 1 ? 1 : 0) : (own == 3 ? 3 : 2);
            ownPairGenre = ownPairGenre || (pairA ? own < 2 : own >= 2);
        } else if (IsDoubles() && i == 5 && pairA && pairB) {
            genre = chosen[2];
            chooser = own == 3 ? 3 : 2;
            ownPairGenre = ownPairGenre || own >= 2;
        } else {
            // This is the one random call in the loop, so the seed advances by the number of
            // entries that no pick covers.
            genre = int32_t(jbRandomInt(8));
        }
        s.genre[i] = genre;
        s.chooser[i] = chooser;
        s.quizId[i] = 0;
        LogQuiz(i, s);
    }
    // Collected in a flag so that the round counts once, and outside the loop so that it cannot
    // disturb the draws.
    if (ownPairGenre) {
        if (CPlayerData* me = Game_GetMyPlayerData()) {
            me->CountPairGenre();
        }
    }
    if (r == 2) {
        if (IsShop4P() && s.quizCount > 0) {
            s.chooser[s.quizCount - 1] = CHOOSER_SHOP_LAST;
        } else if (IsDoubles()) {
            SetStages(s);
        }
    }
}

// The record of display request 28: the round's genres, who chose each (0 drawn, 1 own, 2 the
// doubles partner, 3 another member, 4 fixed, 6 the SHOP4P last quiz, 7 kind 29), and in the words
// the two-player board leaves 0 the survival stake classes (1-3) and the doubles final's stages.
void GameMgr2::FillScheduleDisplay(int32_t r)
{
    r = RoundIndex(r);
    const RoundSchedule2& s = m_Schedule[r];
    RoundBoardRecord& d = m_ScheduleDisplay;
    d = RoundBoardRecord{};
    const int32_t own = Game_GetMyMemberNo();
    // Position 1 is the doubles partner. Outside doubles, -1 matches no member number, so class 2
    // is not given out.
    const int32_t partner = IsDoubles() ? Game_PosToMemberNo(1) : -1;
    const bool finalStages = IsDoubles() && r == m_RoundNum - 1;
    d.vsNo = r + 1;
    d.quizType = s.quizKind;
    d.count = s.quizCount;
    for (int32_t i = 0; i < GAMEMGR2_QUIZZES; ++i) {
        const int32_t c = s.chooser[i];
        int32_t cls = 3;
        switch (c) {
        case CHOOSER_DRAWN: cls = 0; break;
        case CHOOSER_FIXED: cls = 4; break;
        case CHOOSER_SHOP_LAST: cls = 6; break;
        case CHOOSER_KANJI: cls = 7; break;
        // The constants are sorted out first, leaving member numbers. With own 2 and partner 3,
        // chooser 2 gives class 1, chooser 3 class 2 and chooser 0 class 3.
        default: cls = c == own ? 1 : c == partner ? 2 : 3; break;
        }
        d.genre[i] = s.genre[i];
        d.owner[i] = cls;
        // One array holds two lists: the stake classes from index 0 and the stages from index 20.
        // The schedule length must not exceed 20, or the first would run into the second.
        d.zero[i] = s.level[i] >= 1 && s.level[i] <= 3 ? s.level[i] : 0;
        d.zero[20 + i] = finalStages && (s.stage[i] == 1 || s.stage[i] == 2) ? s.stage[i] : 0;
    }
}

void GameMgr2::SetScheduleDisplay(int32_t r)
{
    FillScheduleDisplay(r);
    FillBallDisplay(r);
    Queue(28, 2, 1);
}

// Pairs the first six entries with ball positions. FillScheduleDisplay has to run first, because
// the board record is handed over together with the positions.
void GameMgr2::FillBallDisplay(int32_t r)
{
    const RoundSchedule2& s = m_Schedule[RoundIndex(r)];
    float pos[6][4] = {};
    for (int32_t k = 0; k < 6; ++k) {
        BallPos b = {};
        if (k < 4) {
            const int32_t c = s.chooser[k];
            // An entry without a member as chooser, such as a drawn one, uses ball 0 because its
            // chooser value cannot index the array.
            b = m_BallPos[c >= 0 && c <= 3 ? c : 0];
        } else if (IsDoubles()) {
            const BallPos& p = m_PairBallPos[k - 4];
            // A pair ball at 0, 0 means there is none, which is how GenreSelectMain leaves an
            // unused one.
            if (p.x != 0.0f || p.y != 0.0f) {
                b = p;
            }
        }
        m_BallDisplay[k] = b;
        pos[k][0] = b.x;
        pos[k][1] = b.y;
        pos[k][2] = b.z;
        pos[k][3] = float(b.w);
    }
    ScrDispQueue_SetBoard(m_pQueue, &m_ScheduleDisplay);
    ScrDispQueue_SetBallPos(m_pQueue, pos);
}

void GameMgr2::GenreSelect()
{
    m_SubState = SUB_WORKING;
    m_Frames = 0;
    // Old picks are cleared so that a screen that vanishes early does not leave those of an
    // earlier match in place.
    for (int32_t& g : m_Genre[RoundIndex(m_Round)]) {
        g = GENRE2_NONE;
    }
    if (GenreSelect4P_Exists()) {
        GenreSelect4P_Delete();
    }
    GenreSelect4P_Create(this);
    // Music 118 is left running if it is already the current one, so it does not restart. RoundEnd
    // sets m_Bgm to -1 to force a fresh start.
    if (m_Bgm != 118) {
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(118);
        m_Bgm = 118;
    }
}

void GameMgr2::GenreSelectMain()
{
    const int32_t r = RoundIndex(m_Round);
    switch (m_SubState) {
    case SUB_WORKING:
        // If the screen is gone, the schedule is still rebuilt before the mode ends, so the round
        // has its entries.
        if (!GenreSelect4P_Exists()) {
            InitRoundGenre_Select(r);
            AnnounceModeEnd();
            return;
        }
        if (!GenreSelect4P_IsDone()) {
            return;
        }
        for (int32_t i = 0; i < 4; ++i) {
            int32_t genre = GenreSelect4P_GetPick(i);
            float x = 0.0f, y = 0.0f;
            GenreSelect4P_GetBallPos(i, &x, &y);
            m_BallPos[i] = BallPos{x, y, 0.0f, 0};
            DebugLog("[CGameMgr2]GetBallPos %d %d,,%f,%f", i, genre, double(x), double(y));
            // Picks outside 0-8 become genre 0 before they are stored, as they go straight into
            // the schedule.
            if (genre < 0 || genre > 8) {
                genre = 0;
            }
            m_Genre[r][i] = genre;
        }
        if (IsDoubles()) {
            m_PairBallPos[0] = m_PairBallPos[1] = BallPos{};
            const bool a = m_Genre[r][0] == m_Genre[r][1];
            const bool b = m_Genre[r][2] == m_Genre[r][3];
            // The screen numbers the pair balls from the own view: 4 the own pair's, 5 the other's.
            const bool ownIsA = Game_GetMyMemberNo() < 2;
            auto ballOf = [&](bool pairA) {
                float x = 0.0f, y = 0.0f;
                GenreSelect4P_GetBallPos(pairA == ownIsA ? 4 : 5, &x, &y);
                return BallPos{x, y, 0.0f, 0};
            };
            if (a || b) {
                // The order matches entries 4 and 5 of the schedule. With a true this asks for
                // pair A; with b alone it asks for pair B, whose extra genre then stands in entry
                // 4. For member 2, pair B is the own pair and so ball 4.
                m_PairBallPos[0] = ballOf(a);
            }
            if (a && b) {
                m_PairBallPos[1] = ballOf(false);
            }
        }
        // The picks must be stored before this call, and the board and balls are filled after it
        // because they read the rebuilt entries.
        InitRoundGenre_Select(r);
        FillScheduleDisplay(r);
        FillBallDisplay(r);
        Queue(28, 2, 1);
        Queue(30, 120, 1, m_Schedule[r].quizCount);
        Queue(32, 90, 1);
        m_SubState = 1;
        break;
    case 1:
        // The counter starts at 0 in GenreSelect, so the screen stays up until the eleventh pass
        // and only then is deleted.
        if (++m_Frames > 10) {
            GenreSelect4P_Delete();
            AnnounceModeEnd();
        }
        break;
    case SUB_ANNOUNCED: MasterNext(GM2_ROUNDSTART); break;
    default: break;
    }
}

// Writes one set of records per placing row, so RoundEnd updates the placings first. Rows are in
// rank order, but the records are keyed by position, converted from the member number.
void GameMgr2::LogRoundRecords()
{
    CRoundScore& rs = Score();
    const bool survival = Game_IsBattleSurvival() != 0;
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member = 0, score = 0, rank = 0;
        rs.GetPlacingRow(k, &member, &score, &rank);
        // Member and rank pass through the check before they are used as an index or logged.
        member = GameMgr2_CheckMember(member);
        rank = GameMgr2_CheckMember(rank);
        const int32_t pos = Game_MemberNoToPos(member);
        const CPlayerData* p = Game_GetMemberPlayerData(member);
        const int32_t average = p != nullptr ? p->GetRankAverage(m_QuizKind) & 0xFFFF : 0;
        PlayLog().AddRecordLL(33, m_Round + 1, pos + 1, score, 0);
        DebugLog("RANKAV %d %d %d", m_Round, pos, average);
        PlayLog().AddRecordLL(34, m_Round + 1, pos + 1, average, 0);
        PlayLog().AddRecordLL(35, m_Round + 1, pos + 1, rank + 1, 0);
        if (IsNormalBattle()) {
            // In a normal battle record 36 takes the score from the last round's record, whichever
            // round has just ended; in survival it takes this round's own score.
            PlayLog().AddRecordLL(36, m_Round + 1, pos + 1, ScoreRef(RoundIndex(m_RoundNum - 1), member), 0);
        }
        // Positions 0 and 2 lie in different pairs, so each pair's tally is logged once, as 0 or
        // 1.
        if (IsDoubles() && (pos == 0 || pos == 2)) {
            PlayLog().AddRecordLL(121, pos / 2, m_Round + 1, PairTally(member >> 1), 0);
        }
    }
    if (survival) {
        for (int32_t pos = 0; pos < 4; ++pos) {
            PlayLog().AddRecordLL(36, m_Round + 1, pos + 1, rs.m_Member[Game_PosToMemberNo(pos)].score, 0);
        }
    }
    int32_t ownScore = 0, ownRank = 0;
    rs.GetOwnPlace(&ownScore, &ownRank);
    PlayLog().AddRecordLL(24, m_Round + 1, ownRank == 0 ? NickNameMgr_GetCurrentWord() : 0, 0, 0);
}

// A round against CPU seats: the own rank by the number of CPUs.
void GameMgr2::CountCpuRanks(int32_t ownRank)
{
    int32_t cpus = 0;
    for (int32_t m = 0; m < 4; ++m) {
        cpus += Game_GetSeatPlayerType(m) == PLAYERTYPE_CPU ? 1 : 0;
    }
    if (cpus > 0) {
        CConfigMgr::CountRoundResult(m_QuizKind, m_Round, cpus, ownRank);
    }
}

// The order matters: the sub object goes before its banks, the placing bonus is added before the
// placings are worked out, and the logs and timers read those placings.
void GameMgr2::RoundEnd()
{
    int32_t s[4];
    for (int32_t pos = 0; pos < 4; ++pos) {
        s[pos] = Score().m_Member[Game_PosToMemberNo(pos)].score;
    }
    DebugLog("[GameMgr2::RoundEnd]Score %d %d %d %d", s[0], s[1], s[2], s[3]);
    PartySession_ClearDispData();
    PartySession_ClearTMSequence();
    QuizMgr_DeleteSubObject();
    QuizMgr_FreeQuizBanks();
    if (!IsDoubles()) {
        TableDspMgr_EndRound(0);
    } else if (IsFinalRoundNow() && m_PairFinal != 0) {
        PairFinalRound_Delete();
        // QuizStartPre tests this field before sending its opening command, so it is cleared
        // together with the deletion.
        m_PairFinal = 0;
    }
    SoundMgr_StopBgm();
    m_Bgm = -1;
    QuizFinishTask2_RequestWait();
    Queue(35, 0, 1);
    Queue(39, 0, 1);
    Queue(19, 30, 1);
    if (IsNormalBattle() && !IsFinalRoundNow()) {
        AddPlacingBonus();
        DataBankMgr_ReqLoad("round_result", 0, 0);
        RoundResult_Create(this);
    }
    // The placings of all round records are refreshed, not just the current one, so totals kept in
    // another round's record are ranked too.
    for (CRoundScore& r : m_RoundScore) {
        r.UpdatePlacing();
    }
    const int32_t ownRank = RecordOwnRound();
    ChrEffect_Play(0, -3);
    LogRoundRecords();
    RoundStatsResult();
    if (Game_GetGameType() == GAMETYPE_FOUR) {
        CConfigMgr::EndRoundTimer(m_QuizKind, Score().m_Place[GameMgr2_CheckMember(Game_GetMyMemberNo())]);
    } else if (IsDoubles()) {
        // The quiz number is reported only if a pair has reached the target; 0 stands for a round
        // that ended without that.
        CConfigMgr::EndDoublesRoundTimer(m_QuizKind, m_Round, HasPairAtTarget() ? m_QuizNo : 0, 0);
    }
    CountCpuRanks(ownRank);
    m_SubState = SUB_WORKING;
    m_Frames = 0;
}

void GameMgr2::Result()
{
    // The request takes integer words, so the floats are passed as their bit patterns.
    const int32_t bar[5] = {int32_t(0xBF800000u), 0, int32_t(0x3F800000u), 0, 0}; // -1.0, 0.0, 1.0
    ScrDspMgr_Request(2, 3, bar);
    ScrDspMgr_Request(67, 3, bar);
    for (int32_t slot : {3, 68, 11, 13}) {
        Display(slot, 3, -1);
    }
    Display(6, 2, -1);
    Display(7, 2, -1);
    SoundMgr_StopBgm();
    m_Bgm = -1;
    m_SubState = SUB_WORKING;
    m_Frames = 0;
    // The ranking has to be calculated before GetRanking reads it row by row; k is the place
    // stored for the member, starting at 0.
    CalcRanking();
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member = 0, score = 0, time = 0;
        GetRanking(k, &member, &score, &time);
        Game_Set4PResult(GameMgr2_CheckMember(member), k);
    }
    if (IsDoubles()) {
        const int32_t p = OwnPair();
        // p ^ 1 is the other pair. Tallies of 5 to 3 store 1, 3 to 5 store 0 and 4 to 4 store 2,
        // so a draw must not be read as a win just because it is nonzero.
        const int32_t mine = PairTally(p), other = PairTally(p ^ 1);
        Game_SetPairResult(mine > other ? 1 : mine < other ? 0 : 2);
    }
    Game_RecordDefeated(2, 3);
    if (IsDoubles() || IsShop4P()) {
        Game_RecordDefeated(0, 1);
    }
    LogResult();
    Vs4PYosenResult_Create(this);
}
