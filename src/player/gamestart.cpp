// gamestart.cpp -- every seat made ready before a game: the own record reset for the game with
// the values the evaluation compares against, records without a card marked held, CPU players
// built from their CPU row, guests
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/numeric.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "network/system/net_time.h"
#include "player/internal/playerutil.h"
#include "player/playerdata.h"
#include "player/playerservices.h"
#include "quizdata/quizmgr.h"

namespace {

constexpr int32_t kDayShift = 5 * 3600; // the one-day counters change day at 05:00 Japan time

void Hold(int32_t& state) { state = state == SERVSTATE_NONE ? SERVSTATE_HELD : state; }

NetTm LocalDate(uint32_t t)
{
    CNetTimeValue v;
    v.Set(int32_t(t - kDayShift), 0);
    return v.GetLocalTm();
}

} // namespace

void CPlayerData::SetStoreSame()
{
    DebugLog("Server Stat : SetStore Same");
    int32_t* s = m_ServData.m_State;
    for (int32_t g = 0; g < SERV_GENRES; ++g) {
        Hold(s[SERV_GENRE0 + g]);
    }
    for (int32_t kind = 0; kind <= 10; ++kind) {
        if (kind != 9) {
            Hold(s[SERV_QUIZ0 + kind]);
        }
    }
    int32_t marks[32] = {};
    MarkFourPlayerTypes(marks);
    for (int32_t t = 0; t < 26; ++t) {
        if (marks[t] != 0) {
            Hold(s[SERV_QUIZ0 + 16 + t]);
        }
    }
    Hold(s[SERV_PLAYDATA]);
    Hold(s[SERV_APPDATA]);
    Hold(s[SERV_WEEKLY]);
    Hold(s[SERV_EVENT]);
    if (PlayerSvc().spChallengeIsOpen()) {
        Hold(s[SERV_SPCHALLENGE]);
    }
}

void CPlayerData::StartGame(int32_t now, int32_t refreshWeekly)
{
    m_ICCardData.UpdateContiDays(uint32_t(now));
    if (m_iCardKind == 0) {
        SetStoreSame();
    }
    InitForGame(refreshWeekly);
}

void CPlayerData::InitForGame(int32_t refreshWeekly)
{
    PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    m_sCpuId = int16_t(CpuParam_PickRow(s.GetLeagueGroup(), 0));
    m_iActive = 1;

    int32_t* state = m_ServData.m_State;
    static constexpr int8_t kCommitted[] = {0, 1, 2, 3, 4, 5, 6, 7, SERV_PLAYDATA, SERV_APPDATA, SERV_WEEKLY};
    for (int8_t i : kCommitted) {
        state[i] = state[i] == SERVSTATE_HELD ? SERVSTATE_CHANGED : state[i];
    }
    m_ServData.AppSetNewsQuiz(uint32_t(QuizMgr_GetNewsQuizVersion()), uint32_t(QuizMgr_GetNewsQuizCount()));
    TakeShopSettings();

    // The last game's evaluation and working values.
    m_aStartWords[0] = m_aStartWords[1] = 0;
    m_iExpBase = m_iExpBonus = m_iPowBase = m_iPowBonus = 0;
    m_iPowBaseShown = m_iPowBonusShown = m_iPowFixed = 0;
    m_iResult = -1;
    m_iMatchForm = 0;
    m_iEvalWord = 0;
    m_iResult2 = -1;
    memset(m_aRoundScore, 0, sizeof(m_aRoundScore));
    memset(m_aRoundValue, 0, sizeof(m_aRoundValue));
    memset(m_aRoundAnswer, 0, sizeof(m_aRoundAnswer));
    memset(m_aRoundWords, 0, sizeof(m_aRoundWords));
    memset(m_aBonusCount, 0, sizeof(m_aBonusCount));
    m_iRoundPointCount = m_iBravoCount = m_iRoundCount = 0;
    memset(m_aEventExp, 0, sizeof(m_aEventExp));
    memset(m_aEventPow, 0, sizeof(m_aEventPow));
    memset(m_aGameCounters, 0, sizeof(m_aGameCounters));
    memset(m_aDefeatPlay, 0, sizeof(m_aDefeatPlay));
    m_LastVs = VsRecord{};
    m_iEventBonusCount = 0;
    memset(m_aTitleBonus, 0, sizeof(m_aTitleBonus));
    m_iSpChallengeBonus = m_iWeeklyBonus = 0;
    m_iLicenceOutcome = 0;
    m_aLicenceWords[0] = 0;
    m_iLeagueMove = 0;
    m_aEvalTail[0] = 0;
    m_iEventHumanWin = m_iEventOtherWin = 0;
    m_iBackupWord = 0;
    m_iSpChallengeRate = m_iSpChallengeOn = 0;
    memset(m_aTailWords, 0, sizeof(m_aTailWords));
    memset(&m_DoublesEval, 0, sizeof(m_DoublesEval));

    m_qwQuizSetMask = QuizMgr_GetActiveSlotMask();
    const AppData& app = m_ServData.m_AppData;
    m_iNewsQuizNum = app.NewsQuizVer == uint32_t(QuizMgr_GetNewsQuizVersion()) ? QuizMgr_GetNewsQuizCount() : 0;
    m_iEntryFee = s.Licence != 0 ? 0 : GameParam_GetEntryFee(s.RankV3);
    m_MobileBonus.ClearUpdated();
    ResetParamFieldsForQuiz();

    m_iLeagueAtStart = s.League;
    m_iLeagueGroup = s.GetLeagueGroup();
    // The row of the bonus tables this play reads; the result offers its shortcut from row 1 on.
    m_iBonusRow = m_iLeagueGroup;
    m_iProStep = s.RankV3 >= 40 ? s.RankV3 - 40 : 0;
    m_iRankAtStart = s.RankV3;
    const EventPlayerData& event = m_ServData.m_Event[1];
    m_aEventFloorAtStart[0] = event.Floor;
    m_aEventFloorAtStart[1] = event.FloorMax;
    m_iEventAreaAtStart = event.GetArea();
    m_iEventSummaryWord = int32_t(m_ServData.m_EventSummary.EventFloorMax);
    m_iEventFirstFlag = m_iEventSummaryWord == 0 ? 1 : 0;
    m_qwExpAtStart = s.Exp;
    m_iPowerAtStart = int32_t(s.Power);
    m_iStrongGenreAtStart = s.StrongGenre;
    m_iWeakGenreAtStart = s.WeakGenre;
    m_iLicenceAtStart = s.Licence;
    m_SpChallengeAtStart = m_ServData.m_SpChallenge;
    app.MakeStampMapStatus(m_StampMapAtStart);

    for (int32_t g = 0; g < SERV_GENRES; ++g) {
        const GenreQuizPlayData& genre = m_ServData.m_Genre[g];
        m_aGenreTotal[g] = int32_t(genre.GPTotal);
        m_aGenreGame[g] = int32_t(genre.GPGame);
        const uint64_t points = uint64_t(genre.GPGame) * 10;
        m_aGenrePoint[g] = uint32_t(points > 999999 ? 999999 : points);
        m_aGenreUpCount[g] = m_aGenreDownCount[g] = 0;
    }
    m_ServData.m_ProRanking.KeepLoadedPoint();
    if (refreshWeekly) {
        m_WeeklyList.Clear(); // its bonuses were paid in the game before the continue
    }
    ServPlayData& play = m_ServData.m_PlayData;
    const uint32_t current = uint32_t(PlayerProRanking_StatusId());
    if (play.ProRnkCurrentID == 0 || play.ProRnkCurrentID / 100 != current / 100) {
        play.ProRnkCurrentID = current;
    }

    const uint32_t now = PlayerClock_Now();
    const NetTm today = LocalDate(now);
    const NetTm last = LocalDate(play.OneDayLastTime);
    if (today.year != last.year || today.mon != last.mon || today.mday0 != last.mday0) {
        play.OneDayHistory = 4;
        play.OneDayChamp = play.OneDayFinal = play.OneDayUpset = play.OneDayPerfect = play.OneDayFail = 0;
        play.OneDaySpMatchFinal = play.OneDaySpMatchChamp = 0;
        m_ICCardData.m_PlayData.OneDayHis = 0;
    }
    play.OneDayLastTime = now;
}

void CPlayerData::PrepareGuest(int32_t value)
{
    Clear();
    m_iOrigin = 1;
    m_iPrepValue = value;
    m_iPrepWord = 20;
    m_ICCardData.SetGuestIdentity();
    SetStoreSame();
    InitForGame(0);
}

void CPlayerData::PrepareCpu()
{
    Clear();
    m_iPlayerType = PLAYERTYPE_CPU;
    m_iActive = 1;
}

void CPlayerData::MakeCpuPlayer(int32_t cpuRow)
{
    m_iOrigin = 1;
    m_sCpuId = int16_t(cpuRow);
    m_iActive = 1;
    const char* shop = CpuParam_GetRowText(cpuRow);
    StrFormat(m_szShopName, sizeof(m_szShopName), "%s", shop != nullptr ? shop : "");
    m_iAreaId = ((CpuParam_GetRowValue(cpuRow, 3) % 48) + 48) % 48;
    for (int32_t kind = 0; kind < SERV_QUIZ_KINDS; ++kind) {
        m_ServData.m_State[SERV_QUIZ0 + kind] = SERVSTATE_HELD;
    }
    m_ICCardData.MakeCpu(cpuRow);
    if (QuizStat_Game().gameType() == 5) {
        if (const int32_t area = PlayerSvc().currentEventArea()) {
            m_iAreaId = area;
            m_ICCardData.m_PlayerStatus.AreaId = uint16_t(area);
        }
    }
    m_ServData.SetCpuRow(cpuRow);

    const int32_t style = CpuParam_GetRowValue(cpuRow, 69);
    uint32_t values[SERV_GENRES];
    if (m_iFakeCpu == 1 && style == 1) {
        for (uint32_t& v : values) {
            v = 50;
        }
        const uint32_t g1 = jbRandomInt(8);
        uint32_t g2 = jbRandomInt(7);
        g2 = g2 >= g1 ? g2 + 1 : g2;
        values[g1] = 100;
        values[g2] = 10;
    } else {
        int32_t strength[9];
        PlayerSvc().getGenreStrengthTable(strength);
        for (int32_t g = 0; g < SERV_GENRES; ++g) {
            const int32_t i = WzMisc::Clamp(CpuParam_GetRowValue(cpuRow, 20 + g), 0, 9);
            values[g] = uint32_t((i == 0 ? 0 : strength[i - 1]) + 1);
        }
    }
    for (int32_t g = 0; g < SERV_GENRES; ++g) {
        m_ServData.m_Genre[g].GPGame = values[g];
        m_ServData.GenreFoldGamePoints(g);
    }
    m_iSpChallengeRate = 0;
    ChooseGenres();
    if (style == 0) {
        const int32_t type = QuizStat_Game().gameType();
        const uint8_t strong = m_ICCardData.m_PlayerStatus.StrongGenre;
        m_ICCardData.m_ICChrData.CostumeColor = type == 3 || type == 4 || strong > 7 ? 10 : uint8_t(strong + 1);
    }
    m_ServData.m_ProRanking.RankingNo = 99;
    m_ServData.m_ProRanking.RankingId = 99;
    BuildSummary();
}

int32_t CPlayerData::GetFakeCpuNum() const
{
    const int32_t group = m_ICCardData.m_PlayerStatus.GetLeagueGroup();
    const Matching& m = m_ICCardData.m_Matching;
    const int32_t average = group <= 2 ? m.GetAverage5() : m.GetAverage10();
    return average < GameParam_GetFakeCpu_WinAv(group) ? 0 : GameParam_GetFakeCpu_Num(group);
}

void CPlayerData::ResetParamFieldsForQuiz() { m_aTwoPlayerStats.Reset(false); }
void CPlayerData::ClearEventPosCounts() { memset(m_aEventPosCount, 0, sizeof(m_aEventPosCount)); }
void CPlayerData::ClearOperationData() { memset(&m_OperationData, 0, sizeof(m_OperationData)); }

// The national mode is a four-player network match: it may be entered when the record holds every
// server record such a match reads and writes back (the four-player readiness). A card whose
// server load was refused, or a guest before its records were marked held, may not.
int32_t CPlayerData::IsNationalEntryOk() const { return IsReady4P(); }
// The event's games are two-player network matches that carry the event record: the player's own
// part of the event entry is the two-player readiness, which includes that record (the event's
// own rules are the event data's checks).
int32_t CPlayerData::IsEventEntryOk() const { return IsReady2P(); }
// Final least form: the record is made ready for the game when it starts (StartGame, InitForGame);
// between the mode choice and the match nothing of it changes.
void CPlayerData::PrepareForMatch() {}
