// weeklybonus.cpp -- the weekly result's bonus list (the kinds of single and doubles play, their
// texts, six lines a page), the power counter's digits, the rate balloon's digits
#include <cstdio>

#include "app/misc/draw.h"
#include "game/game.h"
#include "game/titles/titlecatalogue.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "screens/titlematch/weeklyranking.h"
#include "screens/titlematch/weeklyranking_local.h"

using namespace weekly;

namespace {

// Builds the weekly result's bonus lines and sets the digits of its counter and rate balloon.
// FillBonusPage walks a table of bonus kinds, single or doubles, and lets Examine decide whether
// each kind is listed, with what value and text. It stops at a full page and keeps the next kind
// in m_iBonusKind, so repeated calls continue the list until m_bMorePages drops to 0. The digit
// methods work apart from the list, from m_iTotal and m_iRate.
constexpr int32_t kTextBytes = 128;

// How a kind is listed.
enum Rule : int32_t {
    NOT_LISTED,
    WHEN_NOT_ZERO, // single: its value is not 0
    WHEN_POSITIVE, // doubles: its value is above 0
    RANKER_SUM,    // single kind 7: the sum of kinds 7-12 above 0
    BRAVO,         // single kind 13: the bravo count reaches a threshold
    TITLE,         // single kinds 22-29: a title bonus record
    CHALLENGE,     // the challenge bonus, not multiplied
    PRORANKING,    // the pro-ranking bonus total, not multiplied
};

// How its text is made: as it stands, or with the count (kind 13 single: the bravo count).
enum TextArg : int32_t { PLAIN, WITH_COUNT };

// One row per bonus kind. The text may be null only where it is never formatted, and must contain
// a %d exactly when arg is WITH_COUNT.
struct BonusKind {
    Rule rule;
    const char* text;
    TextArg arg;
};

// The row's position is the kind number handed to GetBonusPow, so rows cannot be reordered or
// removed. Kinds 8-12 stay unlisted because kind 7 adds their values to its own.
const BonusKind kSingleKinds[] = {
    {NOT_LISTED, "予選★獲得賞", PLAIN},
    {WHEN_NOT_ZERO, "★マイナスペナルティ", PLAIN},
    {WHEN_NOT_ZERO, "逆転優勝賞（予選最下位から優勝）", PLAIN},
    {WHEN_NOT_ZERO, "完全優勝賞", PLAIN},
    {NOT_LISTED, "スペシャルマッチボーナス", PLAIN},
    {NOT_LISTED, "ジンガーチャンス賞金", PLAIN},
    {NOT_LISTED, "予選ラウンドトップ賞", PLAIN},
    {RANKER_SUM, "ランカー撃破賞", PLAIN},
    {NOT_LISTED, nullptr, PLAIN},
    {NOT_LISTED, nullptr, PLAIN},
    {NOT_LISTED, nullptr, PLAIN},
    {NOT_LISTED, nullptr, PLAIN},
    {NOT_LISTED, nullptr, PLAIN},
    {BRAVO, "対戦者からのブラボー %d回", WITH_COUNT},
    {WHEN_NOT_ZERO, "先取ポイント到達賞", PLAIN},
    {WHEN_NOT_ZERO, "特番優勝賞", PLAIN},
    {WHEN_NOT_ZERO, "総当たり全勝突破賞", PLAIN},
    {WHEN_NOT_ZERO, "無傷のサバイバー賞", PLAIN},
    {WHEN_NOT_ZERO, "速攻サバイバー賞", PLAIN},
    {WHEN_NOT_ZERO, "速報クイズポイント獲得賞", PLAIN},
    {WHEN_NOT_ZERO, "ノックアウト賞", PLAIN},
    {WHEN_NOT_ZERO, "ライバル打倒マッチ賞", PLAIN},
    {TITLE, nullptr, PLAIN},
    {TITLE, nullptr, PLAIN},
    {TITLE, nullptr, PLAIN},
    {TITLE, nullptr, PLAIN},
    {TITLE, nullptr, PLAIN},
    {TITLE, nullptr, PLAIN},
    {TITLE, nullptr, PLAIN},
    {TITLE, nullptr, PLAIN},
    {CHALLENGE, "チャレンジボーナス（倍率対象外）", PLAIN},
    {PRORANKING, "プロランキングボーナス（倍率対象外）", PLAIN},
};
constexpr int32_t kSingleKindCount = int32_t(sizeof(kSingleKinds) / sizeof(kSingleKinds[0]));
// Guards the number of rows only; their order has to be kept by hand.
static_assert(kSingleKindCount == 32);
constexpr int32_t kFirstTitleKind = 22;

// Indexed by the doubles kind, which also indexes BonusPow and m_aBonusCount; the numbers are
// unrelated to the single kinds.
const BonusKind kDoublesKinds[] = {
    {NOT_LISTED, "連戦ボーナス", PLAIN},
    {NOT_LISTED, "連戦ボーナス", PLAIN},
    {NOT_LISTED, "ランカーボーナス", PLAIN},
    {NOT_LISTED, "ランカーボーナス", PLAIN},
    {WHEN_POSITIVE, "対戦者からのブラボー %d回", WITH_COUNT},
    {WHEN_POSITIVE, "格上マッチ勝利賞", PLAIN},
    {WHEN_POSITIVE, "勝利賞", PLAIN},
    {WHEN_POSITIVE, "★%d個獲得賞", WITH_COUNT},
    {WHEN_POSITIVE, "ラウンド１勝利賞", PLAIN},
    {WHEN_POSITIVE, "ラウンド２勝利賞", PLAIN},
    {WHEN_POSITIVE, "パートナー賞（プロ未満とペア）", PLAIN},
    {WHEN_POSITIVE, "パートナー賞（セミプロ未満とペア）", PLAIN},
    {WHEN_POSITIVE, "店内パートナー%d人突破ボーナス", WITH_COUNT},
    {WHEN_POSITIVE, "店外パートナー%d人突破ボーナス", WITH_COUNT},
    {WHEN_POSITIVE, "店内ペア撃破賞", PLAIN},
    {CHALLENGE, "チャレンジボーナス（倍率対象外）", PLAIN},
    {PRORANKING, "プロランキングボーナス（倍率対象外）", PLAIN},
};
constexpr int32_t kDoublesKindCount = int32_t(sizeof(kDoublesKinds) / sizeof(kDoublesKinds[0]));
static_assert(kDoublesKindCount == 17);
// In doubles a listed kind passes over its companion: 5 over 6, 10 over 11.
int32_t PassedOver(int32_t kind) { return kind == 5 ? 6 : kind == 10 ? 11 : -1; }

// True when the count reaches any of the four thresholds, so the order in which they are tried
// does not change the answer.
bool BravoReached(const CPlayerData& p)
{
    for (int32_t i = 3; i >= 0; --i) {
        if (p.m_iBravoCount >= GameParam_GetBravoBonusParam(0, i)) {
            return true;
        }
    }
    return false;
}

// A line's text and value when the kind is listed.
struct Line {
    bool listed;
    int32_t value;
    char text[kTextBytes];
};

// Judges one kind without changing any state. Text is filled only for a listed line; an unlisted
// one may still carry a value, so callers must test listed first.
Line Examine(const CPlayerData& p, int32_t doubles, int32_t dialog92, int32_t kind)
{
    Line l{false, 0, {}};
    const BonusKind& k = doubles ? kDoublesKinds[kind] : kSingleKinds[kind];
    int32_t count = 0;
    switch (k.rule) {
    case NOT_LISTED: return l;
    case WHEN_NOT_ZERO:
        l.value = p.GetBonusPow(kind);
        // Not zero rather than positive, so a negative value such as the penalty of kind 1 is
        // listed too.
        l.listed = l.value != 0;
        break;
    case WHEN_POSITIVE:
        l.value = p.m_DoublesEval.BonusPow[kind];
        count = p.m_aBonusCount[kind];
        l.listed = l.value > 0;
        break;
    case RANKER_SUM:
        for (int32_t i = 7; i <= 12; ++i) {
            l.value += p.GetBonusPow(i);
        }
        l.listed = l.value > 0;
        break;
    case BRAVO:
        l.value = p.GetBonusPow(13);
        count = p.m_iBravoCount;
        // Listed by the number of bravos, not by the value, unlike the other kinds of single play
        // that read GetBonusPow.
        l.listed = BravoReached(p);
        break;
    case TITLE: {
        // Kinds 22-29 map to title records 0-7; kind 25 reads record 3.
        const int32_t* t = p.m_aTitleBonus[kind - kFirstTitleKind];
        // The name is looked up only when both the record's id and its value are positive; a
        // missing or empty name also keeps the line off the list.
        const char* name = t[1] > 0 && t[2] > 0 ? NickNameMgr_GetName(t[1]) : nullptr;
        l.listed = name != nullptr && name[0] != '\0';
        l.value = t[2];
        if (l.listed) {
            snprintf(l.text, sizeof l.text, "%s", name); // a title's text is data, never a format
        }
        // Returns before the shared formatting, since the table's text is null for title kinds.
        return l;
    }
    case CHALLENGE:
        l.value = ChallengeBonus(p);
        l.listed = l.value > 0 && !dialog92;
        break;
    case PRORANKING:
        l.value = ProRankingBonusTotal(p);
        l.listed = l.value > 0 && !dialog92;
        break;
    }
    if (l.listed) {
        if (k.arg == WITH_COUNT) {
            // The table's text is itself the format here, which is why it must hold one %d for the
            // int count.
            snprintf(l.text, sizeof l.text, k.text, count);
        } else {
            snprintf(l.text, sizeof l.text, "%s", k.text);
        }
    }
    return l;
}

} // namespace

int32_t CWeeklyRanking::FillBonusPage()
{
    m_iLineCount = 0;
    if (!m_bMorePages) {
        return 0;
    }
    const CPlayerData* p = Game_GetMyPlayerData();
    const int32_t kinds = m_bDoubles ? kDoublesKindCount : kSingleKindCount;
    // Without player data the loop starts at its end, so p is not dereferenced and the list
    // finishes with no lines.
    for (int32_t kind = p != nullptr ? m_iBonusKind : kinds; kind < kinds; ++kind) {
        const Line l = Examine(*p, m_bDoubles, m_bDialog92, kind);
        if (!l.listed) {
            continue;
        }
        const BonusKind& k = m_bDoubles ? kDoublesKinds[kind] : kSingleKinds[kind];
        const bool excluded = k.rule == CHALLENGE || k.rule == PRORANKING;
        m_aLineText[m_iLineCount] = l.text;
        m_aLineValue[m_iLineCount] = l.value;
        m_aLineExcluded[m_iLineCount] = excluded ? 1 : 0;
        ++m_iLineCount;
        // Worked out before the page-full test, so a companion is passed over across a page break
        // as well: if doubles kind 5 fills the page, the next page starts at kind 7.
        int32_t next = kind + 1;
        if (m_bDoubles && PassedOver(kind) == next) {
            ++next;
        }
        if (m_iLineCount == WEEKLY_PAGE_LINES) {
            ++m_iPageCount;
            m_iPageLines = WEEKLY_PAGE_LINES;
            m_iBonusKind = next;
            // The pro-ranking bonus is the last kind of both tables, so a page it fills is the
            // final one. A page filled by an earlier kind leaves m_bMorePages set, and the next
            // call may then find nothing and return 0.
            if (k.rule == PRORANKING) {
                m_bMorePages = 0;
            }
            return WEEKLY_PAGE_LINES;
        }
        // One less than next, because the loop's own increment follows.
        kind = next - 1;
    }
    m_bMorePages = 0;
    // An empty result leaves m_iPageLines as the previous page set it.
    if (m_iLineCount > 0) {
        m_iPageLines = m_iLineCount;
    }
    return m_iLineCount;
}

namespace weekly {

// Picks the run of clips for a signed total, one run per digit count, laid end to end: 1 digit
// starts at 3, 2 at 4, 3 at 6 and 4 at 9, with negatives 10 higher. For -250 the value is 250, n
// is 2, and the first clip is 13 + 3 = 16 with 3 digits.
CounterCells CounterDigits(int32_t total)
{
    // Widened to 64 bits so that negating the lowest int32_t cannot overflow before the clamp to
    // 9999.
    const int64_t v = total;
    const int32_t value = int32_t(v >= 0 ? (v > 9999 ? 9999 : v) : (-v > 9999 ? 9999 : -v));
    const int32_t n = Digits(value) - 1;
    return {(v >= 0 ? 3 : 13) + n * (n + 1) / 2, value, n + 1};
}

} // namespace weekly

void CWeeklyRanking::ShowCounter()
{
    CSprite* counter = &m_aPart[WPART_COUNTER];
    const CounterCells c = CounterDigits(m_iTotal);
    WzMisc::DrawNumber(counter, c.firstClip, c.value, c.digits);
    counter->Evaluate(0);
}

void CWeeklyRanking::ShowRateDigits()
{
    // Done once; the flag is set even when the rate is 10 or less and no digits are shown.
    if (m_bRateDigitsShown) {
        return;
    }
    if (m_iRate > 10) {
        // At least two digit places are set, more when the rate is longer.
        const int32_t k = Digits(m_iRate) > 2 ? Digits(m_iRate) : 2;
        int32_t scale = 1;
        for (int32_t i = 0; i < k; ++i, scale *= 10) {
            // Digits go out from the ones upward, the digit serving as the frame: a rate of 125
            // passes 5 to index 3, 2 to index 4 and 1 to index 5.
            Show(WPART_RATE, i + 3, float((m_iRate / scale) % 10));
        }
        Show(WPART_RATE, 2, 0.0f);
    }
    m_bRateDigitsShown = 1;
}
