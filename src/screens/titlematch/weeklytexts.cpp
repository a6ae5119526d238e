// weeklytexts.cpp -- every text of the weekly result: the bonus lines, the header, the week and
// ratio, the balloons' texts, the border and chance messages and the notices, each placed at an
// element of its part; and the full-width numbers in 億 and 万
#include <cstdio>

#include "app/misc/text.h"
#include "game/game.h"
#include "render/text/fontprint.h"
#include "screens/titlematch/weeklyranking.h"
#include "screens/titlematch/weeklyranking_local.h"

using namespace weekly;

namespace {

// Prints the weekly result's texts on top of state that other code sets: flags choose the blocks,
// the phase sets the fades, and sprite elements give the positions. DrawTexts runs the blocks in
// order, from bonus lines and header through balloons and messages to the notices. Numbers are
// turned into full-width text in buffers of kNumberBytes before they are printed. Font settings
// stay in force between prints, so a block has to set again whatever an earlier one changed.
constexpr int32_t kNumberBytes = 22;

// Entries 0-3 are the match places, 4-7 the individual places of a doubles match; the header's
// index arithmetic depends on this order.
const char* const kPlaceNames[8] = {"優勝", "２位", "３位", "４位", "個人１位", "個人２位", "個人３位", "個人４位"};
const char* const kChanceNames[3] = {"", "トップテン", "ＭＶＰ"};
// Indexed by target 1 or 2 like kChanceNames. Each used entry is a format string and must keep
// exactly one %s for the rank.
const char* const kChanceMessages[3] = {
    "",
    "プロランキング『トップテン』入賞のチャンス！（現在：%s位）",
    "プロランキング『ＭＶＰ』獲得のチャンス！（現在：%s位）",
};
constexpr char kNoDataNotice[] = "通信障害のため成績分布データを\n取得できませんでした";
constexpr char kNoGraphNotice[] = "現在表示できる\n成績分布はありません";

struct Point {
    int32_t x, y;
};

Point ElementAt(const CSprite& part, int32_t element)
{
    // A missing element gives 0, 0, so its text is still printed, at the origin.
    const SpriteElementValues* v = part.GetElementValues(element);
    return v != nullptr ? Point{int32_t(v->x), int32_t(v->y)} : Point{0, 0};
}

int32_t ElementAlphaByte(const CSprite& part, int32_t element)
{
    const SpriteElementValues* v = part.GetElementValues(element);
    // Alpha is the top byte of the colour: 0x80FFFFFF gives 128. A missing element gives 0, which
    // makes the text fully transparent.
    return v != nullptr ? int32_t(v->colour >> 24) : 0;
}

// A balloon text's alpha: its element's, the balloon's element 4 and the balloon's own.
int32_t BalloonAlpha(const CSprite& part, int32_t element)
{
    // Two bytes and a fraction are multiplied, so one division by 255 brings the product back to a
    // byte: 128 * 255 * 0.5 = 16320, and 16320 / 255 = 64.
    const float a = float(ElementAlphaByte(part, element)) * float(ElementAlphaByte(part, 4)) * part.GetAlpha();
    return int32_t(a) / 255;
}

void Centre()
{
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
}

void Black(int32_t alpha) { FontPrint_SetColor(0, 0, 0, alpha); }

void FullWidth(int32_t value, char out[kNumberBytes]) { WeeklyRanking_FormatNumber(out, value); }

} // namespace

// The buffer must hold kNumberBytes bytes; that size is passed on as the limit although the
// parameter is a bare pointer.
void WeeklyRanking_FormatNumber(char* buffer, int32_t value)
{
    buffer[0] = '\0';
    // A negative value leaves an empty string, so callers that want a magnitude have to drop the
    // sign first.
    if (value < 0) {
        return;
    }
    // Room for the ten digits of the largest int32_t and the terminator.
    char digits[12];
    snprintf(digits, sizeof digits, "%d", value);
    WzMisc::ToFullWidth(digits, buffer, kNumberBytes, 0);
}

// Power is counted in 万, and 10000 of them make one 億: 123456 gives oku 12 and man 3456. The
// remainder is not padded, so 100005 gives 10 and 5. Below 10000 oku stays empty, and callers must
// then choose the format without 億.
void WeeklyRanking_FormatPower(int32_t power, char oku[22], char man[22])
{
    oku[0] = '\0';
    if (power >= 10000) {
        WeeklyRanking_FormatNumber(oku, power / 10000);
        WeeklyRanking_FormatNumber(man, power % 10000);
    } else {
        WeeklyRanking_FormatNumber(man, power);
    }
}

void CWeeklyRanking::DrawTexts()
{
    const int32_t basePriority = m_aPart[WPART_BASE].GetPriority() - 2;
    char number[kNumberBytes];
    if (m_bTextsOn) {
        FontPrint_Reset();
        Centre();
        FontPrint_SetFont(1);
        FontPrint_SetSize(18, 18);
        FontPrint_SetPriority(basePriority);
        // The two doubles phases leave out the bonus lines but still draw the header below.
        if (m_Phase.Phase() != WRANK_DOUBLES_FIRST && m_Phase.Phase() != WRANK_DOUBLES_SECOND) {
            for (int32_t i = 0; i < m_iPageLines; ++i) {
                int32_t alpha = 255;
                if (m_Phase.Phase() == WRANK_PAGE) {
                    // Drawn after this frame is counted: the page's steps saw one frame less.
                    const float typed = m_Phase.Frames() - 1.0f;
                    alpha = Clamp(int32_t((typed - 15.0f * float(i)) * 10.0f), 0, 255);
                }
                FontPrint_SetColor(m_aLineExcluded[i] ? 255 : 0, 0, 0, alpha);
                // Line texts use elements from 4 and values from 11, so there is room for seven
                // lines before the two ranges meet.
                const Point t = ElementAt(m_aPart[WPART_BASE], 4 + i);
                FontPrint_Printf(t.x, t.y + 2, "%s", m_aLineText[i].GetText());
                FullWidth(m_aLineValue[i], number);
                const Point v = ElementAt(m_aPart[WPART_BASE], 11 + i);
                FontPrint_Printf(v.x, v.y + 2, "%s万パワー", number);
            }
        }
        int32_t alpha = 0;
        if (m_bHeaderOn) {
            alpha = 255;
            m_aPart[WPART_PLATE].SetAlpha(1.0f);
        } else if (m_Phase.Phase() == WRANK_COUNTER_IN) {
            const int32_t length = m_aPart[WPART_COUNTER].GetClipLength();
            // Guards the division below. The return leaves the whole function, so balloon texts,
            // messages and notices are not drawn in this frame either.
            if (length == 0) {
                return;
            }
            // The header fades in with the counter's clip: frame 15 of 60 gives 63.
            alpha = int32_t(m_aPart[WPART_COUNTER].GetFrame() / float(length) * 255.0f);
        } else {
            m_aPart[WPART_PLATE].SetAlpha(0.0f);
        }
        Black(alpha);
        FontPrint_SetSize(23, 23);
        // A higher m_iPlace is a better place: 3 gives entry 0 in a normal match and entry 4 in
        // doubles, while 0 gives entry 3 or 7. The clamp keeps the index inside kPlaceNames.
        const int32_t place = Clamp(3 + (m_bDoubles ? 4 : 0) - m_iPlace, 0, 7);
        const char* sign = m_iMatchAward >= 1 ? "\\c2" : m_iMatchAward < 0 ? "\\c1－" : "";
        // The sign is already in its own string, and a negative number would come out empty, so
        // the magnitude is formatted.
        FullWidth(m_iMatchAward < 0 ? -m_iMatchAward : m_iMatchAward, number);
        char com[64] = "";
        const int32_t cpu = Game_GetCpuNum();
        if (cpu > 0) {
            char cpuDigits[kNumberBytes];
            FullWidth(cpu, cpuDigits);
            snprintf(com, sizeof com, " (ＣＯＭ%s人)", cpuDigits);
        }
        char header[256], shown[256];
        snprintf(header, sizeof header, "【%s%s】%s%s万パワー%s", kPlaceNames[place], m_bVip ? "(VIP)" : "", sign,
                 number, com);
        // The \c codes are still written out as a backslash and letters here, so the text is
        // unescaped before printing.
        WzMisc::UnescapeText(header, shown, sizeof shown);
        const Point h = ElementAt(m_aPart[WPART_BASE], 53);
        FontPrint_Printf(h.x, h.y, "%s", shown);
        Black(255);
        if (m_bEntry) {
            FontPrint_Reset();
            Centre();
            FontPrint_SetFont(1);
            FontPrint_SetSize(21, 21);
            FontPrint_SetPriority(m_aPart[WPART_PLAYER].GetPriority() - 2);
            Black(255);
            const Point d = ElementAt(m_aPart[WPART_BASE], 56);
            FontPrint_Printf(d.x, d.y, "%d/%d/%d～%d/%d/%d", m_aWeekDate[0], m_aWeekDate[1], m_aWeekDate[2],
                             m_aWeekDate[3], m_aWeekDate[4], m_aWeekDate[5]);
            const Point r = ElementAt(m_aPart[WPART_BASE], 57);
            // The ratio is held in hundredths of a percent: 1234 prints as 12.34%.
            FontPrint_Printf(r.x, r.y, "%.2f%%", double(float(m_iRatio) / 100.0f));
        }
    }
    if (m_bBalloonTextsOn) {
        DrawBalloonTexts();
    }
    DrawBorderMessage();
    DrawChanceMessage();
    if (m_bNoticesOn) {
        FontPrint_Reset();
        Centre();
        FontPrint_SetColor(255, 255, 255, 255);
        FontPrint_SetPriority(basePriority);
        if (m_bNoRankingId) {
            FontPrint_Printf(640, 534, "%s", kNoDataNotice);
        }
        if (m_bFewData || m_bGraphImpossible) {
            FontPrint_Printf(650, 534, "%s", kNoGraphNotice);
        }
    }
}

void CWeeklyRanking::DrawBalloonTexts()
{
    // Maps a balloon scale of 0 to 1 onto a text scale of 0.8 to 1; at 0.5 the 20-point text is
    // drawn at 18.
    const float s = m_fBalloonScale * 0.2f + 0.8f;
    const CSprite& player = m_aPart[WPART_PLAYER];
    const int32_t playerPriority = player.GetPriority() - 2;
    char oku[kNumberBytes], man[kNumberBytes];
    Centre();
    FontPrint_SetFont(1);
    FontPrint_SetPitchX(-4);
    FontPrint_SetPriority(playerPriority);
    FontPrint_SetSizeF(20.0f * s, 20.0f * s);
    Black(BalloonAlpha(player, 9));
    WeeklyRanking_FormatPower(m_iPowerAfter, oku, man);
    const Point p = ElementAt(player, 9);
    // The same limit as in WeeklyRanking_FormatPower, so oku is printed only when it has been
    // filled.
    if (m_iPowerAfter > 9999) {
        FontPrint_Printf(p.x, p.y, "あなた %s億%s万パワー", oku, man);
    } else {
        FontPrint_Printf(p.x, p.y, "あなた %s万パワー", man);
    }
    if (m_bValid) {
        struct Border {
            const CSprite& part;
            bool shown;
            int32_t label, power, priority;
        };
        // The lower border is also hidden at label 100. It shares the player balloon's priority,
        // while the upper one takes the priority of its own part.
        const Border borders[2] = {
            {m_aPart[WPART_LOWER], m_bLowerBalloon && m_bLowerText && m_iLowerLabel != 100, m_iLowerLabel,
             m_iLowerPower, playerPriority},
            {m_aPart[WPART_UPPER], m_bUpperBalloon && m_bUpperText != 0, m_iUpperLabel, m_iUpperPower,
             m_aPart[WPART_UPPER].GetPriority() - 2},
        };
        char label[kNumberBytes];
        for (const Border& b : borders) {
            if (!b.shown) {
                continue;
            }
            FontPrint_SetPriority(b.priority);
            FontPrint_SetSizeF(18.0f * s, 18.0f * s);
            Black(BalloonAlpha(b.part, 9));
            FullWidth(b.label, label);
            const Point at = ElementAt(b.part, 9);
            FontPrint_Printf(at.x, at.y, "上位%s％", label);
        }
        for (const Border& b : borders) {
            if (!b.shown) {
                continue;
            }
            FontPrint_SetPriority(b.priority);
            FontPrint_SetSizeF(20.0f * s, 20.0f * s);
            Black(BalloonAlpha(b.part, 10));
            WeeklyRanking_FormatPower(b.power, oku, man);
            const Point at = ElementAt(b.part, 10);
            if (b.power > 9999) {
                FontPrint_Printf(at.x, at.y, "%s億%s万パワー", oku, man);
            } else {
                FontPrint_Printf(at.x, at.y, "%s万パワー", man);
            }
        }
        // The border loops may have left another size, priority and alpha, so all three are set
        // again for the rank.
        FontPrint_SetSizeF(18.0f * s, 18.0f * s);
        FontPrint_SetPriority(playerPriority);
        Black(BalloonAlpha(player, 10));
        char rank[kNumberBytes];
        FullWidth(m_iRank, rank);
        const Point r = ElementAt(player, 10);
        FontPrint_Printf(r.x, r.y, "[暫定%s位]", rank);
        if (m_bChanceTexts) {
            // Target 3 defers to the saved target. The clamp keeps the index off the empty entry 0
            // and inside the tables: 3 with a saved 2 gives 2, and 0 gives 1.
            const int32_t t = Clamp(m_iTarget == 3 ? m_iSavedTarget : m_iTarget, 1, 2);
            const CSprite& chance = m_aPart[WPART_CHANCE];
            FontPrint_SetSize(20, 20);
            FontPrint_SetPriority(chance.GetPriority() - 2);
            Black(255);
            const int32_t left = m_aTargetPower[t] - m_iPowerAfter;
            const Point a = ElementAt(chance, 9);
            // A gap of 0 counts as reached. With a target of 500, a power of 500 shows the title
            // as held, and 480 shows 20 still to go.
            if (left < 1) {
                FontPrint_Printf(a.x, a.y, "現在、暫定『%s』", kChanceNames[t]);
            } else {
                FontPrint_Printf(a.x, a.y, "暫定『%s』まで", kChanceNames[t]);
                FullWidth(left, man);
                const Point b = ElementAt(chance, 10);
                FontPrint_Printf(b.x, b.y, "あと %s万パワー", man);
            }
        }
    }
}

namespace {

// The settings of the border and chance messages.
void MessageSettings(int32_t priority)
{
    Centre();
    FontPrint_SetFont(1);
    FontPrint_SetPitchX(-4);
    FontPrint_SetSize(24, 24);
    FontPrint_SetPriority(priority);
    Black(255);
}

} // namespace

void CWeeklyRanking::DrawBorderMessage()
{
    // This message and the chance message print at the same base element, 55; this one stays away
    // while the chance texts are on.
    if (!m_bValid || !m_bBorderMsg || m_bChanceTexts) {
        return;
    }
    // With an upper label of 0 the text names the lower percent; the rate search below still goes
    // by the upper label.
    const int32_t percent = m_iUpperLabel != 0 ? m_iUpperLabel : m_iLowerLabel;
    int32_t rate = 0;
    for (int32_t j = 0; j <= 4; ++j) {
        if (m_iUpperLabel == m_aBorderPercent[j]) {
            // Percent entry j pairs with rate entry j - 1, and entry 0 shares rate 0 with entry 1:
            // a match at j = 3 reads rate 2. Without a match the rate stays 0.
            rate = m_aBorderRate[j == 0 ? 0 : j - 1];
            break;
        }
    }
    char p[kNumberBytes], whole[kNumberBytes], tenth[kNumberBytes], text[256], shown[256];
    FullWidth(percent, p);
    // The rate is in tenths, so 15 is split into 1 and 5 and shown as 1．5.
    FullWidth(rate / 10, whole);
    FullWidth(rate % 10, tenth);
    snprintf(text, sizeof text, "最終順位で上位%s％ボーダーを越えると、次週の獲得クイズ力\\c2%s．%s\\c0倍", p, whole,
             tenth);
    WzMisc::UnescapeText(text, shown, sizeof shown);
    MessageSettings(m_aPart[WPART_PLAYER].GetPriority() - 2);
    const Point at = ElementAt(m_aPart[WPART_BASE], 55);
    FontPrint_Printf(at.x, at.y, "%s", shown);
}

void CWeeklyRanking::DrawChanceMessage()
{
    if (!m_bChanceMsg) {
        return;
    }
    // The same choice as in DrawBalloonTexts, so the message and the chance balloon speak of the
    // same target.
    const int32_t t = Clamp(m_iTarget == 3 ? m_iSavedTarget : m_iTarget, 1, 2);
    char rank[kNumberBytes], text[256];
    FullWidth(m_aTargetRank[t], rank);
    snprintf(text, sizeof text, kChanceMessages[t], rank);
    MessageSettings(m_aPart[WPART_PLAYER].GetPriority() - 2);
    const Point at = ElementAt(m_aPart[WPART_BASE], 55);
    FontPrint_Printf(at.x, at.y, "%s", text);
}
