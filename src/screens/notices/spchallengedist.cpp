// spchallengedist.cpp -- the special challenge's score distribution: request, answer, buckets, rank estimate
#include "screens/notices/spchallengedist.h"

#include <algorithm>

#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "netcmd/cardtrans.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"
#include "screens/notices/spchallengeinfo.h"

// Carries a challenge's score distribution from request to screen. A request names the sector
// range, the player's own sector and score, and the percentages of the Money table; once it is
// answered, ReadAnswer fills the sectors and borders, places the scores and has MakeBuckets
// condense the sectors for the graph. The outcome is kept in mode, which SetMarkers, DrawGraph and
// EstimateRank consult, so ReadAnswer has to run before them. player.score must be set before
// ReadAnswer, which places it but does not fetch it.
int32_t SpChallengeDist_PercentList(const TSPCHALLENGE_INFO& info, uint8_t out[32])
{
    int32_t n = 0;
    for (const MoneyEntry& e : info.Money) {
        // Bands without a percentage leave no gap, so an index in out is not an index in the Money
        // table.
        if (e.percent > 0 && n < 32) {
            out[n++] = uint8_t(e.percent);
        }
    }
    return n;
}

void SpChallengeDist_Request(CUpdateSpecialSectorStatus* t, const TSPCHALLENGE_INFO& info, int32_t score)
{
    // 130 points fall in sector 5; 5000 would be sector 200 and is held at 199, the last one.
    SpChallengeDist_Request(t, info, std::clamp(score / SPCHALLENGE_SECTOR_POINTS, 0, SPCHALLENGE_SECTORS - 1), score);
}

void SpChallengeDist_Request(CUpdateSpecialSectorStatus* t, const TSPCHALLENGE_INFO& info, int32_t ownSector,
                             int32_t score)
{
    uint8_t percents[32] = {};
    const int32_t n = SpChallengeDist_PercentList(info, percents);
    t->Init(info.Vol, 0, SPCHALLENGE_SECTORS - 1, ownSector, score, n, percents);
}

// Needs lastSector above 0, as it divides by it. With lastSector 100, a score of 1250 is sector 50
// at 50 percent; 3000 is sector 120 with its position held at 100. The sector itself is not
// limited.
void TSPCHALLENGE_DIST::Place(int32_t score, int32_t* sector, float* position) const
{
    *sector = score / SPCHALLENGE_SECTOR_POINTS;
    *position = std::clamp(float(*sector) * 100.0f / float(lastSector), 0.0f, 100.0f);
}

void TSPCHALLENGE_DIST::ReadAnswer(const CUpdateSpecialSectorStatus& t, Entry* second)
{
    int32_t counts[SPCHALLENGE_SECTORS] = {};
    // The failure returns leave sectors, borders and positions as they were; just mode tells that
    // there is nothing to show.
    if (t.m_iResult != 1) {
        mode = SPDIST_FAILED;
        return;
    }
    if (t.GetSectors(SPCHALLENGE_SECTORS, counts) == 0) {
        DebugLog("[TSPCHALLENGE_DIST] the answer holds fewer than %d sector counts\n", SPCHALLENGE_SECTORS);
        mode = SPDIST_FAILED;
        return;
    }
    uint32_t largest = 0;
    lastSector = 0;
    for (int32_t s = 0; s < SPCHALLENGE_SECTORS; ++s) {
        largest = std::max(largest, uint32_t(counts[s]));
        if (counts[s] != 0) {
            // Ends up as the highest sector with anyone in it, which becomes the right end of the
            // graph.
            lastSector = s;
        }
    }
    // If all scores lie in sector 0 the graph would have no width, so that counts as no
    // distribution too.
    if (lastSector <= 0 || largest == 0) {
        mode = SPDIST_NONE;
        return;
    }
    // Entries past lastSector are not written. They are 0 in a fresh struct, which EstimateRank
    // relies on when it sums up to sector 199.
    std::copy(counts, counts + lastSector + 1, sectors);
    mode = SPDIST_SHOWN;
    int32_t summary[6] = {};
    // Three values for the upper border, then three for the lower.
    t.GetSummary(summary);
    upper.kind = summary[0];
    upper.number = summary[1];
    upper.score = summary[2];
    lower.kind = summary[3];
    lower.number = summary[4];
    lower.score = summary[5];
    // The places need the new lastSector, so they come after the sector scan.
    Place(player.score, &player.sector, &player.position);
    if (second != nullptr) {
        Place(second->score, &second->sector, &second->position);
    }
    Place(upper.score, &upper.sector, &upper.position);
    Place(lower.score, &lower.sector, &lower.position);
    MakeBuckets();
    if (upper.kind == 0) {
        upper.number = 200;
    }
    if (lower.kind == 0) {
        lower.number = -100;
    }
}

void TSPCHALLENGE_DIST::MakeBuckets()
{
    if (lastSector <= 1) {
        return;
    }
    // Two to four sectors a bucket: lastSector 10 gives 0, raised to 1, plus 1 = 2; 120 gives 2 +
    // 1 = 3; 199 gives 3 + 1 = 4.
    bucketWidth = std::clamp(lastSector / 50, 1, 16) + 1;
    lastBucket = maxBucket = 0;
    for (int32_t start = 0; start <= lastSector; start += bucketWidth) {
        int32_t sum = 0;
        // The last bucket may be short: with lastSector 10 and width 2, the sixth bucket holds
        // sector 10 alone.
        for (int32_t s = start; s <= std::min(start + bucketWidth - 1, lastSector); ++s) {
            sum += sectors[s];
        }
        const int32_t b = start / bucketWidth;
        buckets[b] = sum;
        if (sum > 0) {
            lastBucket = b;
        }
        maxBucket = std::max(maxBucket, sum);
    }
}

int32_t TSPCHALLENGE_DIST::EstimateRank(int32_t total) const
{
    const auto top100 = [](const TSPCHALLENGE_BORDER& b) {
        return (b.number == 100 && b.kind == 1) || (b.kind == 0 && b.number != 999);
    };
    const auto top1 = [](const TSPCHALLENGE_BORDER& b) { return b.number == 1 && b.kind == 1; };
    // d is the score taken for rank 100 and e the one for rank 1, from whichever border qualifies,
    // the upper asked first. -1 means that neither does.
    const int32_t d = top100(upper) ? upper.score : top100(lower) ? lower.score : -1;
    const int32_t e = top1(upper) ? upper.score : top1(lower) ? lower.score : -1;
    int32_t f = -1;
    if (lastSector > 0 && mode == SPDIST_SHOWN) {
        const int32_t s = std::clamp(total / SPCHALLENGE_SECTOR_POINTS, 0, SPCHALLENGE_SECTORS - 1);
        // The score of rank 1 again, but with the lower border asked first and 0 for none.
        const int32_t g = top1(lower) ? lower.score : top1(upper) ? upper.score : 0;
        if (g > 0 && total >= g) {
            return 1;
        }
        // In the topmost sector the best score is known, so the sector's players are spread
        // between its lower edge and that score instead of over the full 25 points.
        if (g > 0 && (s == lastSector || s == SPCHALLENGE_SECTORS - 1)) {
            const int32_t lo = s * SPCHALLENGE_SECTOR_POINTS;
            int32_t hi = lo + 24;
            if (g >= lo && (s == SPCHALLENGE_SECTORS - 1 || hi >= g)) {
                hi = g;
            }
            if (hi - lo > 0) {
                // With lastSector 100, g 2520 and 10 players in sector 100, a total of 2505 gives
                // 10 * 15 / 20 = 7.5, cut to 7, so rank 8.
                f = 1 + int32_t(double(sectors[s]) * double(hi - total) / double(hi - lo));
            }
            if (hi - lo <= 0 || f == 1) {
                // A total below the best score cannot be first, so a share rounded down to nothing
                // still gives rank 2.
                f = g > total ? 2 : 1;
            }
        } else {
            int32_t above = 0;
            for (int32_t i = s + 1; i < SPCHALLENGE_SECTORS; ++i) {
                above += sectors[i];
            }
            // Everyone in higher sectors plus a share of the own sector, all of it at its lowest
            // score and none at its highest. For 262 points in sector 10 the share is 12 / 24:
            // with 8 players there and 30 above, the rank is 1 + 30 + 4 = 35.
            f = 1 + above + int32_t(double(sectors[s]) * double(s * SPCHALLENGE_SECTOR_POINTS - total + 24) / 24.0);
        }
    }
    // The reported borders overrule the estimate: below the rank 100 score the result is at least
    // 101, from it on at most 100. The rank 1 score then does the same between 2 and 1.
    if (d > 0) {
        if (total < d && f <= 100) {
            f = 101;
        } else if (total >= d && f > 100) {
            f = 100;
        }
    }
    if (e > 0) {
        if (total < e && f < 2) {
            f = 2;
        } else if (total >= e && f >= 2) {
            f = 1;
        }
    }
    // Still -1 when neither the distribution nor a border gave a rank.
    return f;
}

const char* const kSpChallengeGraphFailed = "通信障害のため成績分布データを\n取得できませんでした";
const char* const kSpChallengeGraphNone = "現在表示できる\n成績分布はありません";

namespace {

void SetBorderMarker(CSprite* m, const TSPCHALLENGE_BORDER& b, int32_t which, int32_t crowded)
{
    if (m == nullptr) {
        return;
    }
    // A border of kind 0 stays hidden whatever its number.
    m->SetVisible(b.number > 0 && b.kind != 0 ? 1 : 0);
    WzMisc::DrawSpriteCell(m, 9, which);
    if (b.kind == 1) {
        // Ranks have ready-made labels, one for rank 1 and one for the others; other kinds get
        // their number drawn in digits.
        WzMisc::DrawSpriteCell(m, 10, b.number == 1 ? 2 : 1);
    } else {
        WzMisc::DrawSpriteCell(m, 10, 0);
        WzMisc::DrawNumber(m, 11, b.number, 3);
    }
    // Crowded markers use a different cell for lower and upper; otherwise both use cell 0.
    WzMisc::DrawSpriteCell(m, 3, crowded != 0 ? (which == 0 ? 1 : 2) : 0);
    WzMisc::DrawNumber(m, 4, b.score, 5);
    m->SetClip(0);
    m->SetFrame(0.0f);
    m->SetNextClip(2);
}

} // namespace

void TSPCHALLENGE_DIST::SetMarkers(CSprite* panel, CSprite* lowerMarker, CSprite* upperMarker) const
{
    if (mode != SPDIST_SHOWN) {
        return;
    }
    if (panel != nullptr) {
        WzMisc::DrawSpriteCellF(panel, 3, player.position);
        WzMisc::DrawSpriteCellF(panel, 4, upper.position);
        WzMisc::DrawSpriteCellF(panel, 5, lower.position);
    }
    // Positions are percentages: 62.5 and 40 are 22.5 apart and count as crowded, while the
    // defaults 80 and 20 do not. An upper border left of the lower one counts as well.
    const int32_t crowded = upper.position - lower.position < 30.0f ? 1 : 0;
    SetBorderMarker(lowerMarker, lower, 0, crowded);
    SetBorderMarker(upperMarker, upper, 1, crowded);
}

void TSPCHALLENGE_DIST::DrawGraph(const CSprite* panel) const
{
    float x = 0.0f, y = 0.0f;
    if (panel == nullptr || !panel->GetElementPlace(3, &x, &y)) {
        return;
    }
    const int32_t order = panel->GetPriority() - 2;
    // Needs at least two line segments. A shown distribution with fewer draws neither line nor
    // text, and so does the first-day mode.
    if (mode == SPDIST_SHOWN && lastBucket > 1 && maxBucket > 0) {
        const float ox = x - SPCHALLENGE_GRAPH_W / 2.0f, oy = y + 48.0f;
        // Bucket 0 lies on the left edge and lastBucket on the right: a lastBucket of 6 gives
        // steps of 83.
        const float step = SPCHALLENGE_GRAPH_W / float(lastBucket);
        for (int32_t i = 0; i < lastBucket; ++i) {
            // Heights are relative to the fullest bucket: 50 players against a maximum of 200
            // stand 25 above the base line. The segment ends at bucket i + 1, so the loop stops
            // one before lastBucket.
            WzMisc::DrawCapsuleOrdered(ox + float(i) * step, oy - 100.0f * float(buckets[i]) / float(maxBucket),
                                       ox + float(i + 1) * step, oy - 100.0f * float(buckets[i + 1]) / float(maxBucket),
                                       1.0f, SPCHALLENGE_GRAPH_COLOUR, order);
        }
    } else if (mode == SPDIST_FAILED || mode == SPDIST_NONE) {
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(order);
        FontPrint_SetMaxColumns(32);
        FontPrint_PrintfF(x, y, "%s", mode == SPDIST_FAILED ? kSpChallengeGraphFailed : kSpChallengeGraphNone);
    }
}
