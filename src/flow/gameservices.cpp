// gameservices.cpp -- what the floors below ask of the game: the services' entries (the program
// wires them once; each answers its no-game value without a game), and the protocol client's, the
// player data's, the quiz manager's and the game and CPU parameters', installed by the game root
// while it lives and neutral again after it
#include "flow/gameservices.h"

#include "app/links.h"
#include "game/cgame.h"
#include "game/events/eventparam.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "netcmd/netport.h"
#include "player/eventdata.h"
#include "player/quizplaydata.h"
#include "player/servrecords.h"
#include "quizdata/quizmgr.h"
#include "screens/titlematch/prorank.h"

namespace {

int32_t MyPlayerFacts(AppPlayerFacts* out)
{
    *out = AppPlayerFacts{};
    const CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        return 0;
    }
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    out->lastResult = p->m_ICCardData.m_PlayData.GetHistory(0);
    out->league = s.League;
    out->leagueGroup = s.GetLeagueGroup();
    out->area = s.AreaId;
    out->birthYear = s.Birth_Year;
    out->birthMonth = s.Birth_Month;
    out->birthDay = s.Birth_Day;
    return 1;
}

int32_t EventValue(int32_t* value)
{
    const CEventData* e = Game_GetEventData();
    if (e == nullptr) {
        return 0;
    }
    *value = e->GetPlayerFloor();
    return 1;
}

const CPlayerData* Seat(int32_t seat) { return seat >= 0 && seat <= 3 ? Game_GetSeatPlayerData(seat) : nullptr; }

const NetCmdGameServices kNetCmd = {
    Game_GetSequence,   Game_SetCardSaveMode, [](int32_t f) { Game_SetServerLoadError(f); },
    Game_SetResultBusy, ProRankingStatus_Set,
};

const EventGameServices kEvent = {
    [] { return Game_GetEventData() != nullptr && Game_GetEventData()->m_pEvent != nullptr ? int32_t(1) : int32_t(0); },
    Game_GetRivalShownType,
    // The kind of the floor the current event match started on.
    [] {
        CEventData* e = Game_GetEventData();
        const EventVsRecord* r = e != nullptr ? e->GetCurrentVs() : nullptr;
        return r != nullptr ? r->startKind : int32_t(0);
    },
    [] {
        const CEventData* e = Game_GetEventData();
        return e != nullptr ? e->CheckFloorKind(Game_GetRivalPlayerData()) : int32_t(0);
    },
    [](int32_t flag) {
        if (CPlayerData* me = Game_GetMyPlayerData()) {
            me->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(flag);
        }
    },
    // The game's event, or before the game select has set it up (a card's load at its insert, the
    // card mode having reset the game's event data) the event that select will take: the card's
    // record of it then comes with the load.
    [] {
        const CEventData* e = Game_GetEventData();
        if (e != nullptr && e->GetEventId() != 0) {
            return e->GetEventId();
        }
        const CEventParam* newest = EventParamMgr_GetNewestEvent();
        return newest != nullptr && newest->IsReady() ? newest->m_Conf.id : int32_t(0);
    },
};

const QuizStatGameServices kQuizStat = {Game_GetGameType, Game_GetCpuBattle, Game_GetRivalShownType,
                                        Game_GetSeatShownType, Game_GetGameLeague};

int32_t NewsOf(const CPlayerData* p, int32_t* version, const uint8_t** seen)
{
    if (p == nullptr) {
        return 0;
    }
    *version = int32_t(p->m_ServData.m_AppData.NewsQuizVer);
    *seen = p->m_ServData.m_AppData.NewsQuizFlag;
    return 1;
}

void FillQuizMgr(QuizMgrLinks& q)
{
    q.gameType = Game_GetGameType;
    q.gameSequence = Game_GetSequence;
    q.seatPlayer = [](int32_t seat, int32_t* type, uint64_t* mask) {
        const CPlayerData* p = Seat(seat);
        if (p == nullptr) {
            return int32_t(0);
        }
        *type = p->m_iPlayerType;
        *mask = p->m_qwQuizSetMask;
        return int32_t(1);
    };
    q.rivalSeat = Game_GetRivalSeat;
    q.rivalPlayerType = Game_GetRivalPlayerType;
    q.ownNews = [](int32_t* v, const uint8_t** s) { return NewsOf(Game_GetMyPlayerData(), v, s); };
    q.seatNews = [](int32_t seat, int32_t* v, const uint8_t** s) { return NewsOf(Seat(seat), v, s); };
    q.gameTime = [] {
        CNetTimeValue t;
        return Game_GetGameTime(&t) ? int64_t(t.m_iSec) : int64_t(0);
    };
    q.gameLeague = Game_GetGameLeague;
    // The kanji quiz's reading (0) or writing (1) is the current four-player quiz's genre.
    q.quizSubMode = GameMgr2_GetGenre;
    q.ownLeagueGroup = [] {
        const CPlayerData* me = Game_GetMyPlayerData();
        return me != nullptr ? me->m_ICCardData.m_PlayerStatus.GetLeagueGroup() : int32_t(0);
    };
    // The game's event area (the lowest of the seats'), -1 without an event.
    q.eventArea = [] {
        const CEventData* e = Game_GetEventData();
        return e != nullptr && e->m_pEvent != nullptr ? Game_CalcGameArea() : int32_t(-1);
    };
}

// The entries FillQuizMgr sets, back to the neutral ones.
void ClearQuizMgr(QuizMgrLinks& q)
{
    QuizMgrLinks n;
    q.gameType = n.gameType;
    q.gameSequence = n.gameSequence;
    q.seatPlayer = n.seatPlayer;
    q.rivalSeat = n.rivalSeat;
    q.rivalPlayerType = n.rivalPlayerType;
    q.ownNews = n.ownNews;
    q.eventArea = n.eventArea;
    q.seatNews = n.seatNews;
    q.gameTime = n.gameTime;
    q.gameLeague = n.gameLeague;
    q.ownLeagueGroup = n.ownLeagueGroup;
    q.quizSubMode = n.quizSubMode;
}

} // namespace

void Game_FillAppLinks(AppLinks& a)
{
    a.Game_GetMyPlayerFacts = MyPlayerFacts;
    a.Game_IsICCardUser = Game_IsICCardUser;
    a.Game_GetCpuBattle = Game_GetCpuBattle;
    a.Game_GetSequence = Game_GetSequence;
    a.Game_GetEventValue = EventValue;
    a.Game_IsBattleSurvival = Game_IsBattleSurvival;
    a.Game_IsBattleType2 = Game_IsBattleType2;
    a.Game_TakeFlag = Game_TakeFlag;
    a.Game_SetNextSequence = Game_SetNextSequence;
    a.Game_SetCloseSave = Game_SetCloseSave;
    a.Game_IsResultBusy = Game_IsResultBusy;
    a.Game_TaskPause = Game_TaskPause;
    a.Game_TaskResume = Game_TaskResume;
    a.Game_GetMyName = Game_GetMyName;
    a.Game_GetMyAreaName = Game_GetMyAreaName;
    a.Game_GetMyShopName = Game_GetMyShopName;
    a.Game_GetGameType = Game_GetGameType;
}

void Game_InstallServices()
{
    NetCmd_SetGameServices(&kNetCmd);
    EventData_SetGameServices(&kEvent);
    PlayerProRanking_SetServices(ProRanking_PlayerServices());
    QuizStat_SetGameServices(&kQuizStat);
    FillQuizMgr(QuizMgr_Links());
    GameParamLinks& p = GameParam_Links();
    p.gameType = Game_GetGameType;
    p.cpuBattle = Game_GetCpuBattle;
    p.gameLeague = Game_GetGameLeague;
    // The quiz kinds of the match managers; the doubles final's pair flag and its stage (the
    // quiz mark 2 or 3 multiplies the stars).
    p.quizKind = GameMgr_GetQuizKind;
    p.quizKind2 = GameMgr2_GetQuizKind;
    p.hasPairFlag = GameMgr2_HasPairFlag;
    p.pairMode = GameMgr2_GetQuizMark;
    CpuParamLinks& c = CpuParam_Links();
    c.seatCpuRow = [](int32_t seat) { return Seat(seat) != nullptr ? int32_t(uint16_t(Seat(seat)->m_sCpuId)) : 0; };
    c.rivalCpuRow = Game_GetRivalCpuId;
    c.seatPlayerType = Game_GetSeatPlayerType;
    c.myScore = GameMgr_GetMyScore;
    c.rivalScore = GameMgr_GetRivalScore;
    // The seats of the CPU parameters are member numbers, as their player types.
    c.seatScore = GameMgr2_GetScore;
    c.isLastRound = GameMgr2_IsLastRound;
}

void Game_RemoveServices()
{
    NetCmd_SetGameServices(nullptr);
    EventData_SetGameServices(nullptr);
    PlayerProRanking_SetServices(nullptr);
    QuizStat_SetGameServices(nullptr);
    ClearQuizMgr(QuizMgr_Links());
    GameParamLinks& p = GameParam_Links();
    const GameParamLinks n;
    p.gameType = n.gameType;
    p.cpuBattle = n.cpuBattle;
    p.gameLeague = n.gameLeague;
    p.quizKind = n.quizKind;
    p.quizKind2 = n.quizKind2;
    p.hasPairFlag = n.hasPairFlag;
    p.pairMode = n.pairMode;
    CpuParamLinks& c = CpuParam_Links();
    const CpuParamLinks m;
    c.seatCpuRow = m.seatCpuRow;
    c.rivalCpuRow = m.rivalCpuRow;
    c.seatPlayerType = m.seatPlayerType;
    c.myScore = m.myScore;
    c.rivalScore = m.rivalScore;
    c.seatScore = m.seatScore;
    c.isLastRound = m.isLastRound;
}
