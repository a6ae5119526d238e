// wzdevparams_main.cpp -- wzdevparams FILE [--store]: the development cabinet's delivered game
// parameters (--store: those of a cabinet among others in a store on one machine);
// wzdevparams --cpu DIR: its delivered CPU parameter files (eventcpuparams.h)
//
// The parameter writer's file (tools/quizpack/gameparamwriter.h) with the tables of the road a
// person plays on the development cabinet set to values that play: the store fight against a
// CPU, one buzzer quiz kind answered from four choices, short VSes, short waits for a rival (the
// store's and the national join's, with its training), and draws that find the few questions of
// the development data.
// The shipped file (data/conf) keeps the writer's filler values the parameter tests read.
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "battletypeparams.h"
#include "cpuparamwriter.h"
#include "doublesparams.h"
#include "eventcpuparams.h"
#include "fourstartparams.h"
#include "gameparamwriter.h"
#include "gradeparams.h"
#include "leagueparams.h"
#include "proborderparams.h"
#include "shopcpuparams.h"
#include "shoptargetparams.h"
#include "trainingparams.h"
#include "vipcardparams.h"

namespace {

using Rows = std::vector<std::vector<int32_t>>;

Rows Same(int32_t rows, std::vector<int32_t> row) { return Rows(size_t(rows), std::move(row)); }

// A row of the 13 quiz kinds holding v at kind and 0 elsewhere.
std::vector<int32_t> KindOnly(int32_t kind, int32_t v)
{
    std::vector<int32_t> row(13, 0);
    row[size_t(kind)] = v;
    return row;
}

// A row of the 16 four-player quiz kinds (16 up) holding 1 at kind and 0 elsewhere.
std::vector<int32_t> FourKindOnly(int32_t kind)
{
    std::vector<int32_t> row(16, 0);
    row[size_t(kind - 16)] = 1;
    return row;
}

// A row of the doubles' quiz kinds (32 up, 15 columns) holding 1 at kind and 0 elsewhere.
std::vector<int32_t> PairKindOnly(int32_t kind)
{
    std::vector<int32_t> row(15, 0);
    row[size_t(kind - 32)] = 1;
    return row;
}

Rows GradeRows()
{
    Rows rows;
    for (const auto& row : wzdev::kDevGradeCheck) {
        rows.emplace_back(std::begin(row), std::end(row));
    }
    return rows;
}

struct Table {
    const char* section;
    Rows rows;
};

// A pro class's table with the development border percentages in row 0, columns 0-3.
Rows ProBonusRows(const char* section)
{
    Rows rows = QuizPack::GameParamFillerRows(section);
    for (size_t c = 0; c < 4 && !rows.empty() && c < rows[0].size(); ++c) {
        rows[0][c] = wzdev::kDevProBorderPercents[c];
    }
    return rows;
}

// The special match's lottery rows, then rows of no rising threshold (fourstartparams.h).
Rows SpMatchRows()
{
    Rows rows = Same(50, {-1, -1, -1});
    for (size_t r = 0; r < std::size(wzdev::kDevSpMatchRows); ++r) {
        rows[r].assign(std::begin(wzdev::kDevSpMatchRows[r]), std::end(wzdev::kDevSpMatchRows[r]));
    }
    return rows;
}

// A row of the six league groups: v in every group, shown in the group whose match seats a CPU
// shown as a player (fourstartparams.h).
Rows ByGroup(int32_t v, int32_t shown)
{
    Rows rows = Same(1, std::vector<int32_t>(6, v));
    rows[0][size_t(wzdev::kDevShownCpuLeagueGroup)] = shown;
    return rows;
}

// The first round's quiz kinds of the six league groups: the buzzer quiz, the round-title kind in
// the group that seats a CPU shown as a player (fourstartparams.h).
Rows FirstRoundRows()
{
    Rows rows = Same(6, FourKindOnly(16));
    rows[size_t(wzdev::kDevShownCpuLeagueGroup)] = FourKindOnly(wzdev::kDevShownCpuFirstKind);
    return rows;
}

// The second VS's quiz kinds against the store's CPU by its level: the buzzer quiz, the closest-number
// race at one level, the association quiz at another (shopcpuparams.h).
Rows ShopCpuSecondRows()
{
    Rows rows = Same(19, KindOnly(wzdev::kDevBuzzerKind, 1));
    rows[size_t(wzdev::kDevChikinCpuLevel)] = KindOnly(wzdev::kDevChikinKind, 1);
    rows[size_t(wzdev::kDevAssocCpuLevel)] = KindOnly(wzdev::kDevAssocKind, 1);
    return rows;
}

// The doubles' first round by the match's doubles level: the standard buzzer quiz, the association
// quiz at one level (doublesparams.h).
Rows DoublesFirstRoundRows()
{
    Rows rows = Same(6, PairKindOnly(wzdev::kDevDoublesBuzzerKind));
    rows[size_t(wzdev::kDevDoublesAssocLevel)] = PairKindOnly(wzdev::kDevDoublesAssocKind);
    return rows;
}

// The battle-type weights (normal, survival, round robin) of the six league groups.
Rows BattleTypeRows()
{
    Rows rows = Same(6, {1, 0, 0});
    rows[size_t(wzdev::kDevRoundRobinLeagueGroup)] = {0, 0, 1};
    rows[size_t(wzdev::kDevSurvivalLeagueGroup)] = {0, 1, 0};
    return rows;
}

// The survival battle's life table: by round, the maximum life, the first round's life, then the
// life the four placings of the round before bring (one each).
Rows SurvivalLifeRows() { return Same(6, {wzdev::kDevSurvivalMaxLife, wzdev::kDevSurvivalStartLife, 1, 1, 1, 1}); }

// The league quiz tables (one, two and three blocks of the 13 kinds, a VS each): the league
// road's group plays the buzzer quiz (kind 0) in every VS; the other groups keep the fillers.
Rows LeagueQuizRows(const char* table, int32_t blocks)
{
    Rows rows = QuizPack::GameParamFillerRows(table);
    std::vector<int32_t> row(size_t(13 * blocks), 0);
    row[size_t(13 * (blocks - 1))] = 1;
    rows[size_t(wzdev::kDevRoundRobinLeagueGroup)] = row;
    return rows;
}

// A league table with the league road's league's mark (leagueparams.h) and the writer's fillers in
// the other leagues.
Rows LeagueMarkRows(const char* table, int32_t mark)
{
    Rows rows = QuizPack::GameParamFillerRows(table);
    rows[0][size_t(wzdev::kDevRoundRobinLeague)] = mark;
    return rows;
}

// The leagues of each rank: the league road's card's rank over all of them (leagueparams.h), the
// writer's fillers in the other ranks.
Rows LeagueRangeRows()
{
    Rows rows = QuizPack::GameParamFillerRows("LeagueRange_Tbl");
    rows[size_t(wzdev::kDevLeagueRoadRank)].assign(std::begin(wzdev::kDevLeagueRoadRankLeagues),
                                                   std::end(wzdev::kDevLeagueRoadRankLeagues));
    return rows;
}

// The power each pro rank starts with, inside the rank's own range of the caps (the writer's
// fillers): a rank from 41 on starts at its lower border, the cap of the rank below it, so a pro
// who passes into it is not at once below it; rank 40, with no border under it, halfway to its cap.
// (The writer's fillers start every rank above its own cap: a card of that power is put on a rank
// five higher when it is read.)
Rows StartQuizPowerRows()
{
    const Rows caps = QuizPack::GameParamFillerRows("ProRankUpPower_Tbl");
    Rows rows = QuizPack::GameParamFillerRows("StartQuizPower_Tbl");
    for (size_t k = 0; !caps.empty() && !rows.empty() && k < rows[0].size() && k < caps[0].size(); ++k) {
        rows[0][k] = k == 0 ? caps[0][0] / 2 : caps[0][k - 1];
    }
    return rows;
}

// The VIP card's rows (vipcardparams.h); the days the continue screens grant (column 2) keep the
// writer's filler.
Rows VipCardRows()
{
    Rows rows;
    for (const auto& row : wzdev::kDevVipCardRows) {
        rows.emplace_back(std::begin(row), std::end(row));
    }
    return rows;
}
Rows VipCardValues()
{
    Rows rows = QuizPack::GameParamFillerRows("VipCardParam2_Tbl");
    rows[0][0] = wzdev::kDevVipCardDays;
    rows[0][1] = wzdev::kDevVipCardRate;
    rows[0][2] = wzdev::kDevVipCardCountryDays;
    return rows;
}

// The round points by game league and rank: the pro road's row (leagueparams.h) in every league.
// (The writer's fillers are hundreds, rising with the rank: three rounds of them held every
// national player at the score's cap, so the scores told no one apart.)
Rows RoundPointRows()
{
    Rows rows = QuizPack::GameParamFillerRows("RoundPoint_Tbl");
    for (std::vector<int32_t>& league : rows) {
        league.assign(std::begin(wzdev::kDevProRoadRoundPoints), std::end(wzdev::kDevProRoadRoundPoints));
    }
    return rows;
}

// The pair training's base points (trainingparams.h), the writer's fillers in the other columns.
Rows PairBonusRows()
{
    Rows rows = QuizPack::GameParamFillerRows("W_BonusAisyoPtOther_Tbl");
    rows[0][0] = wzdev::kDevPairTrainingBase;
    return rows;
}

// Quiz kind 0, the two-player buzzer quiz.
const std::vector<Table>& Tables()
{
    static const std::vector<Table> tables = {
        // The store's two-player matching: six stages of 2 s, so the wait for a rival lasts 5.7 s.
        {"PartyJoinTimeOutShop_Tbl", Same(2, {2, 2, 2, 2, 2, 2})},
        // Against the store's CPU every VS draws the buzzer quiz, but the second VS at one CPU
        // level, the closest-number race (shopcpuparams.h).
        {"QuizTypeRatioShopCpu1_Tbl", Same(19, KindOnly(wzdev::kDevBuzzerKind, 1))},
        {"QuizTypeRatioShopCpu2_Tbl", ShopCpuSecondRows()},
        {"QuizTypeRatioShopCpu3_Tbl", Same(19, KindOnly(wzdev::kDevBuzzerKind, 1))},
        // The two-player association board whole in every league (no panel split in parts): its
        // hints open one by one from the race's start. (A split panel's parts are whole panels in
        // the development sheets, so a split panel hid its hint until its last part opened, seconds
        // after the CPU pressed.) Each row of panels draws from all four hints of a development
        // question (the writer's fillers gave every panel the first).
        {"RensouPanelParam_Tbl", Same(6, {0, 0})},
        {"RensouHintChoice_Tbl", Same(6, {0, 3, 0, 3, 0, 3})},
        // Two questions a VS and a target of 20: one right answer (10 points) puts a side at reach,
        // and the target is only reached on the last question, so the questions end every VS.
        {"QuizNumShop_Tbl", Same(1, std::vector<int32_t>(13, 2))},
        {"TargetScoreShop_Tbl", Same(1, std::vector<int32_t>(13, wzdev::kDevShopTargetScore))},
        // Eight seconds (in hundredths) to answer once the buzzer is taken.
        {"AnswerBaseTimeShop_Tbl", Same(1, std::vector<int32_t>(13, 800))},
        {"AnswerPlayerTimeShop_Tbl", Same(1, std::vector<int32_t>(13, 800))},
        // The four-player quizzes (the national and the store's four): eight seconds too in every
        // league, where the writer's fillers left the first league's buzzer quiz 1.16 s.
        {"AnswerBaseTime4P_Tbl", Same(6, std::vector<int32_t>(16, 800))},
        // And the one-against-one and the event's VS (the fillers gave them 0.85 to 6.2 s).
        {"AnswerBaseTime_Tbl", Same(6, std::vector<int32_t>(13, 800))},
        {"AnswerBaseTimeEvent_Tbl", Same(1, std::vector<int32_t>(13, 800))},
        // The buzzer quiz answers from four choices in every league.
        {"HayaoshiAnsRatio_Tbl", Same(6, {100, 0, 0})},
        {"HayaoshiTechAnsRatio_Tbl", Same(6, {100, 0, 0})},
        // The few questions of the development data: no serial rule, no picture questions, no
        // reading check, so every draw finds one.
        {"QueDivergentRate_Tbl", Same(1, std::vector<int32_t>(6, -1))},
        {"Hayaoshi_AnsTypeLot_Tbl", Same(6, {0, 0})},
        {"QuizSoejiEnable_Tbl", Same(6, {0, 0, 0})},
        // The national entry: the matching waits 25 seconds while the player trains (time for a
        // look at the training's tabs), then the three other seats are CPUs, so the party forms on
        // the lone cabinet: in one league group two CPUs and one shown as a player (whatever the
        // card's win average; after noon, without the special challenge), in the others three
        // plain CPUs.
        {"JoinWaitTime_Tbl", Same(2, std::vector<int32_t>(24, 25))},
        {"PartyJoinCpuNum_Tbl", ByGroup(3, 2)},
        {"FakeCpu_Num_Tbl", ByGroup(0, 1)},
        {"FakeCpu_WinAv_Tbl", Same(1, std::vector<int32_t>(6, 0))},
        // The national match is the plain four-player match in every league but two: the road of
        // the lone cabinet is always the same match. The league road's group always plays the
        // round robin, the survival road's the survival battle (battletypeparams.h).
        {"BattleTypeLot_Tbl", BattleTypeRows()},
        // The survival battle's six rounds are the four-player buzzer quiz too; its lives and
        // stakes put every seat in danger from the first question (battletypeparams.h).
        {"QuizTypeRatioFourSV1_Tbl", Same(6, FourKindOnly(16))},
        {"QuizTypeRatioFourSV2_Tbl", Same(6, FourKindOnly(16))},
        {"QuizTypeRatioFourSV3_Tbl", Same(6, FourKindOnly(16))},
        {"QuizTypeRatioFourSV4_Tbl", Same(6, FourKindOnly(16))},
        {"QuizTypeRatioFourSV5_Tbl", Same(6, FourKindOnly(16))},
        {"QuizTypeRatioFourSV6_Tbl", Same(6, FourKindOnly(16))},
        {"Start_Bonus_PtSV_Tbl", SurvivalLifeRows()},
        {"BasePointSV_Tbl", Same(6, std::vector<int32_t>(10, wzdev::kDevSurvivalStake))},
        {"QuizTypeRatioTrial1_Tbl", LeagueQuizRows("QuizTypeRatioTrial1_Tbl", 1)},
        {"QuizTypeRatioTrial2_Tbl", LeagueQuizRows("QuizTypeRatioTrial2_Tbl", 2)},
        {"QuizTypeRatioTrial3_Tbl", LeagueQuizRows("QuizTypeRatioTrial3_Tbl", 3)},
        // Its three rounds are the four-player buzzer quiz (kind 16, the first of the table's 16),
        // but the first round of the group that seats a CPU shown as a player (fourstartparams.h).
        {"QuizTypeRatioFour1_Tbl", FirstRoundRows()},
        {"QuizTypeRatioFour2_Tbl", Same(6, FourKindOnly(16))},
        {"QuizTypeRatioFour3_Tbl", Same(6, FourKindOnly(16))},
        {"QuizTypeRatioCpuFour1_Tbl", Same(6, FourKindOnly(16))},
        {"QuizTypeRatioCpuFour2_Tbl", Same(6, FourKindOnly(16))},
        {"QuizTypeRatioCpuFour3_Tbl", Same(6, FourKindOnly(16))},
        // The doubles' three rounds are the same kinds every time: the road of the lone cabinet
        // plays the same doubles match on every run. The first two are the standard buzzer quiz
        // (38), whose questions bring their genres (the players' strong and weak genre icons show
        // on them); the last one, which shows no icons, two words a pair answers (35). At one
        // doubles level the first round is the association quiz (40, doublesparams.h).
        {"W_QuizTypeRatio1_Tbl", DoublesFirstRoundRows()},
        {"W_QuizTypeRatio2_Tbl", Same(6, PairKindOnly(wzdev::kDevDoublesBuzzerKind))},
        {"W_QuizTypeRatio3_Tbl", Same(6, PairKindOnly(wzdev::kDevDoublesWordsKind))},
        // Every training level: sets of 20 questions, 19 of them right, 10 sets, 3 misses' spread,
        // the formats even.
        {"Training_Tbl", Same(30, {20, 19, 10, 3, 50, 50})},
        // A pair fills its training gauge in three right answers (trainingparams.h).
        {"W_BonusAisyoPtOther_Tbl", PairBonusRows()},
        // The grade panel's weights and thresholds (gradeparams.h).
        {"GradeCheckParam_Tbl", GradeRows()},
        // Two questions a round or a VS in every national, league, play-off, four-player (plain
        // and survival), doubles and store four-player match, score targets out of reach: a whole
        // match plays in minutes.
        {"TargetScore_Tbl", Same(1, std::vector<int32_t>(13, 9999))},
        {"TargetScorePlayOff_Tbl", Same(1, std::vector<int32_t>(13, 9999))},
        {"QuizNumLeague_Tbl", Same(1, std::vector<int32_t>(13, 2))},
        {"QuizNumPlayOff_Tbl", Same(1, std::vector<int32_t>(13, 2))},
        {"QuizNumFour_Tbl", Same(3, std::vector<int32_t>(16, 2))},
        {"QuizNumFourSV_Tbl", Same(6, std::vector<int32_t>(16, 2))},
        {"W_QuizNum_Tbl", Same(3, std::vector<int32_t>(15, 2))},
        {"4Local_QuizNum_Tbl", Same(3, std::vector<int32_t>(16, 2))},
        // The in-store four-player match waits 40 seconds for the store's players (the local
        // events' default wait of the same screen).
        {"4Local_PartyJoinTimeOut_Tbl", Same(1, {40})},
        // The map stamps a game gives (the writer's fillers are hundreds: the continue's stamp card
        // would fill and start over for minutes): two of each, one an hour.
        {"StampNum_Tbl", Same(1, std::vector<int32_t>(8, 2))},
        {"StampNumHour_Tbl", Same(24, std::vector<int32_t>(6, 1))},
        // The event's matching (both rows, before and after the first area): six stages of 1 s
        // waiting for a second human, the last alone, so the CPU comes after some 5 s.
        {"PartyJoinTimeOutEvent_Tbl", Same(2, {1, 1, 1, 1, 1, 1})},
        {"PartyJoinHumanNum_Tbl", Same(2, {2, 2, 2, 2, 2, 1})},
        // A full bonus stamp card's special match when the limited one offers nothing the card
        // lacks: by the costume parts the card owns (fourstartparams.h).
        {"SpMatchParam_Tbl", SpMatchRows()},
        // A card's special-match standing moves the target of those matches (fourstartparams.h).
        {"SpMatchEnable_Tbl", Same(1, {wzdev::kDevSpMatchEnable})},
        // A C or B pro's panels aim at borders of 10 to 50 percent (proborderparams.h).
        {"CProBonusKeisu_Tbl", ProBonusRows("CProBonusKeisu_Tbl")},
        {"BProBonusKeisu_Tbl", ProBonusRows("BProBonusKeisu_Tbl")},
        // Every pro rank starts inside its own power range (StartQuizPowerRows).
        {"StartQuizPower_Tbl", StartQuizPowerRows()},
        // The penalty game: a card that brings three plays started and not finished gets it at
        // the card-in, and five finished plays forgive one unfinished (the writer's limit of 0
        // would give every card-in a lost game).
        {"PenaltyParam_Tbl", Same(1, {3, 5})},
        // The league road's league judges by marks a card meets; the exams' minimum leagues
        // (leagueparams.h).
        {"LeagueUpParam_Tbl", LeagueMarkRows("LeagueUpParam_Tbl", wzdev::kDevRoundRobinLeagueUp)},
        {"LeagueDownParam_Tbl", LeagueMarkRows("LeagueDownParam_Tbl", wzdev::kDevRoundRobinLeagueDown)},
        {"LeagueRange_Tbl", LeagueRangeRows()},
        // A round's first place earns the most in every league (leagueparams.h).
        {"RoundPoint_Tbl", RoundPointRows()},
        // The four-player buzzer quiz's final round: a few points for its first and second right
        // answers in every league (the writer's fillers, 642 to 803, put a score far past the
        // others and the board's two digits).
        {"HayaoshiBonusUpset_Tbl", Same(6, {2, 1, 0, 0})},
        {"LicenceTestMinLeague_Tbl",
         Same(1, std::vector<int32_t>(std::begin(wzdev::kDevLicenceMinLeague), std::end(wzdev::kDevLicenceMinLeague)))},
        // A VIP card every few titles (vipcardparams.h; the writer's fillers give one every 796).
        {"VipCardParam1_Tbl", VipCardRows()},
        {"VipCardParam2_Tbl", VipCardValues()},
    };
    return tables;
}

// A four-player join table's filler rows with the round-robin group's row set to v in every stage.
Rows RoundRobinJoinRows(const char* section, int32_t v)
{
    Rows rows = QuizPack::GameParamFillerRows(section);
    const size_t g = size_t(wzdev::kDevRoundRobinLeagueGroup);
    if (g < rows.size()) {
        rows[g].assign(rows[g].size(), v);
    }
    return rows;
}

// A cabinet of a store on one machine joins the others: its join goes out after 3 s of training
// at every hour (both tables), so the store's cabinets meet in seconds; the CPU count keeps the
// writer's value, so that no party forms on one cabinet with CPUs before the matching has tried
// the others. The store's two-player matching waits six stages of 10 s (53.7 s) for a rival of the
// store, so that two cabinets that choose it a while apart still meet; so does the event's
// matching (both rows), so that two card players of the store who enter the event together meet
// each other (their event start screens and towers may pass a few seconds apart) instead of the CPU.
// The national join of the round-robin group waits a minute for a second human of the store
// (battletypeparams.h): the writer's rows wait 17 minutes for four; the other groups keep them.
const std::vector<Table>& StoreTables()
{
    static const std::vector<Table> tables = {
        {"JoinWaitTime_Tbl", Same(2, std::vector<int32_t>(24, 3))},
        {"PartyJoinTimeOutShop_Tbl", Same(2, {10, 10, 10, 10, 10, 10})},
        {"PartyJoinTimeOutEvent_Tbl", Same(2, {10, 10, 10, 10, 10, 10})},
        {"PartyJoinTimeOut4P_Tbl", RoundRobinJoinRows("PartyJoinTimeOut4P_Tbl", wzdev::kDevRoundRobinStoreJoinSeconds)},
        {"PartyJoinHumanNum4P_Tbl",
         RoundRobinJoinRows("PartyJoinHumanNum4P_Tbl", wzdev::kDevRoundRobinStoreJoinHumans)},
    };
    return tables;
}
const char* const kStoreWritersValues[] = {"PartyJoinCpuNum_Tbl"};

// The shipped sample's rows and sets, the event's rank class on a set of its own: it never holds
// back its press and never answers right, in the buzzer quiz and in the four-player one. No set
// picks a right place in the avoid-the-same-answer quiz.
std::string EventCpuParam()
{
    QuizPack::CpuParamText t = QuizPack::SampleCpuParam(wzdev::kDevCpuRows, 1);
    // No set picks a right place in the avoid-the-same-answer quiz (fourstartparams.h).
    for (size_t s = 0; s < t.sets.size(); ++s) {
        std::vector<double> sample = QuizPack::CpuSet(1000 + int32_t(s));
        sample[size_t(wzdev::kCpuAvoidSameRightParam)] = 0;
        t.sets[s] = QuizPack::CsvLine(sample);
    }
    for (int32_t r = 0; r < wzdev::kDevCpuRows; ++r) {
        if (r % 6 == wzdev::kDevEventCpuClass) {
            t.rows[size_t(r)] = QuizPack::CsvLine(QuizPack::CpuRow(wzdev::kDevEventCpuSet, r % 6, 0, 1.0));
        }
    }
    std::vector<double> set = QuizPack::CpuSet(1000 + wzdev::kDevEventCpuSet);
    set[size_t(wzdev::kCpuHoldBackParam)] = 0;
    set[size_t(wzdev::kCpuAnswerRateParam)] = 0;
    set[size_t(wzdev::kCpuFourHoldBackParam)] = 0;
    set[size_t(wzdev::kCpuFourAnswerRateParam)] = 0;
    set[size_t(wzdev::kCpuAvoidSameRightParam)] = 0;
    t.sets.resize(size_t(wzdev::kDevEventCpuSet));
    t.sets.push_back(QuizPack::CsvLine(set));
    return t.Build();
}

bool WriteText(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) {
        fprintf(stderr, "wzdevparams: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    return fclose(f) == 0 && ok;
}

// The normal and the store play's pairs alike.
int WriteCpuFiles(const std::string& dir)
{
    const std::string main = EventCpuParam(), sub = QuizPack::SampleCpuSubParam(1).Build();
    for (const char* name : {"cpuparam35.ini", "cpuparam_store35.ini"}) {
        if (!WriteText(dir + "/" + name, main)) {
            return 1;
        }
    }
    for (const char* name : {"cpuparam_sub35.ini", "cpuparam_sub_store35.ini"}) {
        if (!WriteText(dir + "/" + name, sub)) {
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--cpu") {
        return WriteCpuFiles(argv[2]);
    }
    const bool store = argc == 3 && std::string(argv[2]) == "--store";
    if (argc != 2 && !store) {
        fprintf(stderr, "usage: wzdevparams FILE [--store] | --cpu DIR\n");
        return 2;
    }
    QuizPack::GameParamIni ini;
    for (const Table& t : Tables()) {
        ini.bodies[t.section] = QuizPack::GameParamRows(t.rows);
    }
    if (store) {
        for (const Table& t : StoreTables()) {
            ini.bodies[t.section] = QuizPack::GameParamRows(t.rows);
        }
        for (const char* section : kStoreWritersValues) {
            ini.bodies.erase(section);
        }
    }
    return WriteText(argv[1], ini.Build()) ? 0 : 1;
}
