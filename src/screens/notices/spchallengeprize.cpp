// spchallengeprize.cpp -- what a special challenge's final rank earns: money by percent or by rank,
// items and titles, and the record's quiz-type ratios
#include "screens/notices/spchallengeinfo.h"

#include "app/debuglog.h"
#include "screens/notices/internal/eventkit.h"

namespace {

// Turns a final rank into money, an item or a title by scanning the record's tables from the top
// and stopping at the first row that holds the rank. The overloads of Holds decide what holding
// means: a share of the participants for MoneyEntry, an inclusive first-to-last range for the
// other tables. GetGiveMoney runs both money scans and pays the larger result.
bool Holds(const MoneyEntry& e, int32_t rank, int32_t participants)
{
    return e.percent > 0 && rank <= participants * e.percent / 100;
}

template <typename Entry>
bool Holds(const Entry& e, int32_t rank)
{
    // An empty row has first 0 and so holds no rank, which lets the scans run over gaps in a
    // table.
    return e.first > 0 && e.first <= rank && rank <= e.last;
}

using eventkit::OwnSex;

} // namespace

int32_t TSPCHALLENGE_INFO::GetPercentMoney(int32_t rank, int32_t participants, int32_t second,
                                           int32_t wantPercent) const
{
    if (rank <= 0 || participants <= 0) {
        return 0;
    }
    for (const MoneyEntry& e : Money) {
        if (Holds(e, rank, participants)) {
            return wantPercent != 0 ? e.percent : second != 0 ? e.secondAmount : e.amount;
        }
    }
    return 0;
}

int32_t TSPCHALLENGE_INFO::GetRankMoney(int32_t rank, int32_t participants, int32_t second, int32_t wantIndex) const
{
    // The participants only have to be above 0 here; they play no part in choosing the row.
    if (rank <= 0 || participants <= 0) {
        return 0;
    }
    for (int32_t i = 0; i < SPCHALLENGE_TABLE_ROWS; ++i) {
        const MoneyRankEntry& e = MoneyRank[i];
        if (Holds(e, rank)) {
            // Index 0 reads the same as no band found.
            return wantIndex != 0 ? i : second != 0 ? e.secondAmount : e.amount;
        }
    }
    return 0;
}

int32_t TSPCHALLENGE_INFO::GetGiveMoney(int32_t rank, int32_t participants, int32_t second) const
{
    const int32_t byPercent = GetPercentMoney(rank, participants, second, 0);
    const int32_t byRank = GetRankMoney(rank, participants, second, 0);
    if (byRank < byPercent) {
        DebugLog("[TSPCHALLENGE_INFO::GetGiveMoney] パーセント基準のほうがもらえる量が多いので %d あげます", byPercent);
        return byPercent;
    }
    DebugLog("[TSPCHALLENGE_INFO::GetGiveMoney] 順位基準のほうがもらえる量が多いか同じなので %d あげます", byRank);
    return byRank;
}

int32_t TSPCHALLENGE_INFO::GetItemByRank(int32_t rank, int32_t wantKind, int32_t wantIndex) const
{
    if (rank <= 0) {
        return -1;
    }
    for (int32_t i = 0; i < SPCHALLENGE_TABLE_ROWS; ++i) {
        const PrizeEntry& e = Item[i];
        if (Holds(e, rank)) {
            // The index wins over the kind when both are asked for.
            return wantIndex != 0 ? i : wantKind != 0 ? e.kind[OwnSex()] : e.id[OwnSex()];
        }
    }
    return -1;
}

int32_t TSPCHALLENGE_INFO::GetTitleByRank(int32_t rank) const
{
    if (rank <= 0) {
        return -1;
    }
    for (const PrizeEntry& e : Title) {
        if (Holds(e, rank)) {
            // Titles keep their id in the first slot for either sex, so OwnSex is not asked.
            return e.id[0];
        }
    }
    return -1;
}

int32_t TSPCHALLENGE_INFO::GetQuizTypeRatio(int32_t table, int32_t group, int32_t index) const
{
    if (table < 0 || table >= 3 || group < 0 || group >= 6 || index < 0 || index >= 16) {
        return 0;
    }
    return QuizTypeRatio[table][group][index];
}
