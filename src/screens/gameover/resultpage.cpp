// resultpage.cpp -- the result detail page: the bankbook's rows (place, bravo, challenge, prize
// kinds, doubles prizes, day bonuses), their reveal four to a page, the total and the prize move
#include "screens/gameover/resultpage.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/internal/resultkit.h"

using namespace gameover;

namespace {

constexpr char kChart[] = "v2_gameresult/PXC/Wzv2_TotalResult";
constexpr char kTexture[] = "v2_gameresult/TEX/Wzv2_TotalResult";
constexpr char kBoardLow[] = "v2_gameresult/PXA/TotalResult_syousai_01";
constexpr char kBoardHigh[] = "v2_gameresult/PXA/TotalResult_syousai_02";
constexpr char kNumber[] = "v2_gameresult/PXA/TotalResult_syousai_Num_01";
constexpr int32_t kBoardPriority = 4000;
constexpr int32_t kNumberDigits = 6;
// The number clips hold the digits on frames 0 to 9, and the minus sign follows them.
constexpr int32_t kMinusFrame = 10;
// Tighter than the limit for the other rows: a place prize is held to five digits.
constexpr int32_t kPlaceLimit = 99999;
constexpr int32_t kAmountLimit = 999999; // what six digit clips show
constexpr float kOpenVoiceAt = 84.0f, kOpenFrames = 60.0f, kTotalFrames = 300.0f;
// Frames on a row's own clock: its number at 15, the next row at 30, or at 45 when the row ends a
// page.
constexpr float kRowNumberAt = 15.0f, kRowNext = 30.0f, kPageNext = 45.0f;
constexpr int32_t kSmallTotal = 5000;
constexpr int32_t kPrizeKinds = 22;

// Board elements of the normal and the high-rank book.
struct BookElements {
    // Rows 0 and 1 have places of their own; the rows from 2 on share four slots, turned over page
    // by page. The number elements carry the digits, the text elements the line's wording.
    int32_t number01[2], numbers[4], total, text01[2], texts[4];
};
// Indexed by m_iHighRank, which must be 0 or 1. Each element of the high-rank board is 12 above
// its match on the normal one.
constexpr BookElements kBooks[2] = {
    {{15, 17}, {24, 25, 26, 27}, 30, {14, 16}, {18, 19, 20, 21}},
    {{27, 29}, {36, 37, 38, 39}, 42, {26, 28}, {30, 31, 32, 33}},
};
constexpr int32_t kNameScaleElement = 9, kNameElement = 10;

// Indexed by prize kind. A null entry has no line of its own: 8 to 12 are summed into kind 7, 13
// is printed as the bravo row, and a non-zero kind 21 is logged and skipped.
const char* const kPrizeLabels[kPrizeKinds] = {
    "予選★獲得賞",
    "★マイナスペナルティ",
    "逆転優勝賞（予選最下位から優勝）",
    "完全優勝賞",
    "スペシャルマッチボーナス",
    "ジンガーチャンス賞金",
    "予選ラウンドトップ賞",
    "ランカー撃破賞",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "先取ポイント到達賞",
    "特番優勝賞",
    "総当たり全勝突破賞",
    "無傷のサバイバー賞",
    "速攻サバイバー賞",
    "速報クイズポイント獲得賞",
    "ノックアウト賞",
    nullptr,
};
// Indexed like BonusExp. Entries 7, 12 and 13 are formats that take a count, and BuildRows names
// those same three; a %d added to another entry would be printed as it stands. Entry 4 is the
// bravo row.
const char* const kDoublesLabels[15] = {
    "連戦ボーナス",
    "連戦ボーナス",
    "ランカーペア撃破",
    "ランカーペア撃破",
    nullptr,
    "格上マッチ勝利賞",
    "勝利賞",
    "個人★獲得賞（★×%d）",
    "ラウンド１勝利賞",
    "ラウンド２勝利賞",
    "パートナー賞（プロ未満とペア）",
    "パートナー賞（セミプロ未満とペア）",
    "店内パートナー%d人突破ボーナス",
    "店外パートナー%d人突破ボーナス",
    "店内ペア撃破賞",
};
// Indexed by m_iResult, which counts upward: 0 is fourth place and 3 the winner.
const char* const kPlaceLabels[4] = {"４位", "３位", "２位", "優勝"};
const char* const kDoublesPlaceLabels[4] = {"個人４位", "個人３位", "個人２位", "個人１位"};
constexpr char kNoPlace[] = "記録無し";
constexpr char kBravo[] = "対戦者からのブラボー %d回";
constexpr char kChallenge[] = "チャレンジボーナス";
constexpr char kDefaultName[] = "ＴＯＶＩ";

// The high-rank book pays from the Pow bonuses, the normal one from the Exp bonuses.
int32_t Amount(const CPlayerData* p, int32_t kind, bool high)
{
    return high ? p->GetBonusPow(kind) : p->GetBonusExp(kind);
}

} // namespace

const char* ResultDetail_PrizeLabel(int32_t kind)
{
    return kind >= 0 && kind < kPrizeKinds ? kPrizeLabels[kind] : nullptr;
}

// The order matters: BuildRows settles m_iHighRank, which SetupLayout needs to choose the board
// and its elements, and it may replace the default name written before it.
CResultDetailPage::CResultDetailPage(PnTask* parent, int32_t isDoubles) : CResultPage(parent)
{
    m_iDoubles = isDoubles;
    std::snprintf(m_szBankName, sizeof m_szBankName, "%s", kDefaultName);
    BuildRows();
    SetupLayout();
    BeginShow(&m_Board);
    // BeginShow turns looping on, but the opening clip has to end, as its end is what moves the
    // page to the open state.
    m_Board.SetLoop(0);
    ValueClip(&m_Board, 0, 0);
    PlaySe("se/362_bankbook_shine.adx", 46);
    // All the rows get their digits now, unused ones a 0; ShowNumber keeps them hidden until the
    // reveal.
    for (int32_t r = 0; r < RESULTDETAIL_ROWS; ++r) {
        ShowNumber(&m_RowNumbers[r], m_Rows[r].amount);
    }
    ShowNumber(&m_TotalNumber, Total());
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
}

CResultDetailPage::~CResultDetailPage() { SkipBar_Close(0); }

// A line of the book: a row with the amount and its text ("%s" of the label, or the label's own
// format with the count); an amount past the six digits is clamped, a full book takes no more.
int32_t CResultDetailPage::AddRow(int32_t amount, const char* fmt, const char* label, int32_t count)
{
    // Returns 0 for a line turned away, 1 for one added.
    if (m_iRowCount >= RESULTDETAIL_ROWS) {
        return 0;
    }
    if (amount > kAmountLimit || amount < -kAmountLimit) {
        DebugLog("[ResultDetail] amount %d clamped", amount);
        amount = Clamp(amount, -kAmountLimit, kAmountLimit);
    }
    ResultDetailRow& row = m_Rows[m_iRowCount++];
    row.amount = amount;
    if (label != nullptr) {
        // A format of plain "%s" leaves the count unused, which printf allows; "%s×%d" prints
        // both. Text too long for the row is cut.
        std::snprintf(row.text, sizeof row.text, fmt, label, count);
    } else {
        std::snprintf(row.text, sizeof row.text, fmt, count);
    }
    return 1;
}

// Lays the book out in a fixed order: row 0 the place, row 1 the bravo or nothing, then challenge,
// prizes, doubles prizes and day bonuses until the rows run out. Clearing the rows first is what
// makes an unused row 1 read as amount 0, the value the reveal tests.
void CResultDetailPage::BuildRows()
{
    std::memset(m_Rows, 0, sizeof m_Rows);
    m_iRowCount = 0;
    CPlayerData* p = Game_GetMyPlayerData();
    // Without player data the book gets sample rows with amounts from 100 to 109, and the default
    // name stays.
    if (p == nullptr) {
        AddRow(100, "%s(VIP)", kDoublesPlaceLabels[0], 0);
        AddRow(101, "%s", "ブラボーテスト", 0);
        for (int32_t a = 102; a <= 109; ++a) {
            AddRow(a, "%s", "テスト", 0);
        }
        return;
    }
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    // At most 16 bytes are read, so Name need not end in a zero within them.
    std::snprintf(m_szBankName, sizeof m_szBankName, "%.16s", s.Name);
    // The rank is held to 0 to 49, and 40 or more gives the high-rank book.
    m_iHighRank = Clamp(s.RankV3, 0, 49) >= 40 ? 1 : 0;
    const bool high = m_iHighRank != 0;

    // Row 0: the place prize.
    const int32_t place = p->m_iResult;
    if (place >= 0 && place <= 3) {
        int32_t amount;
        if (m_iDoubles != 0) {
            amount = p->m_DoublesEval.PositionBonus;
        } else {
            int32_t normal[4], highs[4];
            // Fills both tables for the number of computer players; the book then decides which
            // one is read.
            p->GetPlacingValues(normal, highs, Game_GetCpuNum());
            amount = high ? highs[place] : normal[place];
        }
        amount = Clamp(amount, -kPlaceLimit, kPlaceLimit);
        const char* label = m_iDoubles != 0 ? kDoublesPlaceLabels[place] : kPlaceLabels[place];
        const int32_t cpus = Game_GetCpuNum();
        // The VIP mark takes the place of the note on computer players, so a line carries one or
        // the other. That note is for singles in the high-rank book with two or three of them.
        if (p->IsVip() != 0) {
            AddRow(amount, "%s(VIP)", label, 0);
        } else if (high && m_iDoubles == 0 && (cpus == 2 || cpus == 3)) {
            char text[RESULTDETAIL_TEXT];
            std::snprintf(text, sizeof text, "%s(%s)", label, cpus == 2 ? "ＣＯＭ２人戦" : "ＣＯＭ３人戦");
            AddRow(amount, "%s", text, 0);
        } else {
            AddRow(amount, "%s", label, 0);
        }
    } else {
        AddRow(0, "%s", kNoPlace, 0);
    }

    // Row 1: the bravo bonus, or an empty row.
    m_iRowCount = 2;
    // The count already stands at 2, which leaves row 1 empty. A bravo bonus sets it back to 1, so
    // AddRow fills row 1 and the count is 2 again either way.
    const int32_t bravo = p->m_iBravoCount;
    if (m_iDoubles != 0) {
        const int32_t amount = p->m_DoublesEval.BonusExp[4];
        if (amount > 0) {
            m_iRowCount = 1;
            AddRow(amount, kBravo, nullptr, bravo);
        }
    } else {
        // Reaching one of the four limits is enough to earn the row, and the break keeps it to
        // one. Which limit was met does not change the amount; that comes from kind 13.
        for (int32_t i = 3; i >= 0; --i) {
            if (bravo >= GameParam_GetBravoBonusParam(0, i)) {
                m_iRowCount = 1;
                AddRow(Amount(p, 13, high), kBravo, nullptr, bravo);
                break;
            }
        }
    }

    // Row 2: the challenge bonus (an empty challenge row is reused).
    if (p->m_iSpChallengeBonus > 0) {
        AddRow(p->m_iSpChallengeBonus, "%s", kChallenge, 0);
    }

    // The prize kinds; 8-12 are counted into kind 7, 13 is the bravo.
    for (int32_t k = 0; k < kPrizeKinds && m_iRowCount < RESULTDETAIL_ROWS; ++k) {
        // The high-rank book also leaves out kinds 0, 4, 5 and 6.
        if ((k >= 8 && k <= 13) || (high && (k == 0 || k == 4 || k == 5 || k == 6))) {
            continue;
        }
        int32_t amount = 0, count = 0;
        if (k == 7) {
            // Kind 7 starts the sum itself, so six amounts and six counts become one line.
            for (int32_t j = 7; j <= 12; ++j) {
                amount += Amount(p, j, high);
                count += p->m_aBonusCount[j];
            }
        } else {
            amount = Amount(p, k, high);
            count = k == 6 ? p->m_aGameCounters[22] : p->m_aBonusCount[k];
        }
        // Only zero is passed over; a negative amount, such as a penalty, keeps its line and
        // lowers the total.
        if (amount == 0) {
            continue;
        }
        const char* label = ResultDetail_PrizeLabel(k);
        if (label == nullptr) {
            DebugLog("[ResultDetail] prize kind %d has no label: %d skipped", k, amount);
            continue;
        }
        // The count is shown from 2 up, except that kind 6 shows it even at 1 and kinds 5 and 7
        // never do. Kind 14 with a count of 3 ends in ×3, with a count of 1 it is the bare label.
        const bool withCount = (k != 5 && k != 7 && count > 1) || k == 6;
        AddRow(amount, withCount ? "%s×%d" : "%s", label, count);
    }

    // The doubles prizes.
    if (m_iDoubles != 0) {
        for (int32_t j = 0; j < 15 && m_iRowCount < RESULTDETAIL_ROWS; ++j) {
            const int32_t amount = p->m_DoublesEval.BonusExp[j];
            // Entry 4 is already on row 1, and listing it again would count it twice in the total.
            if (j == 4 || amount < 1) {
                continue;
            }
            const int32_t count = p->m_aBonusCount[j];
            if (j == 7 || j == 12 || j == 13) {
                AddRow(amount, kDoublesLabels[j], nullptr, count);
            } else {
                AddRow(amount, "%s", kDoublesLabels[j], 0);
            }
        }
    }

    // The day bonuses.
    for (int32_t i = 0; i < 8 && m_iRowCount < RESULTDETAIL_ROWS; ++i) {
        const int32_t id = p->m_aTitleBonus[i][0], amount = p->m_aTitleBonus[i][2];
        if (id > 0 && amount > 0) {
            char name[64] = {};
            // A bonus whose name is not found still gets its row, with empty text, so its amount
            // stays in the total.
            if (NickNameMgr_GetDayBonusName(id, name) == 0) {
                name[0] = '\0';
            }
            AddRow(amount, "%s", name, 0);
        }
    }
}

int32_t CResultDetailPage::Total() const
{
    // Signed sum of the rows in use. With each row held to six digits it stays far inside 32 bits.
    int32_t sum = 0;
    for (int32_t r = 0; r < m_iRowCount; ++r) {
        sum += m_Rows[r].amount;
    }
    return sum;
}

void CResultDetailPage::SetupLayout()
{
    SetupSprite(&m_Board, kChart, m_iHighRank != 0 ? kBoardHigh : kBoardLow, kTexture, 2, kBoardPriority);
    const BookElements& e = kBooks[m_iHighRank];
    // One pass more than there are rows: the last one sets up the total's sprite. The board comes
    // first because the numbers are attached to its elements.
    for (int32_t r = 0; r <= RESULTDETAIL_ROWS; ++r) {
        CSprite& n = r < RESULTDETAIL_ROWS ? m_RowNumbers[r] : m_TotalNumber;
        SetupSprite(&n, kChart, kNumber, kTexture, 6, kBoardPriority - 2);
        // Clip 6 has one frame for each book, so the digits match the board.
        ValueClip(&n, 6, m_iHighRank);
        // Row 7 gives (7 - 2) % 4 = 1, the second slot, the same one row 3 uses.
        const int32_t element = r == RESULTDETAIL_ROWS ? e.total : r < 2 ? e.number01[r] : e.numbers[(r - 2) % 4];
        n.AttachTo(&m_Board, element);
    }
}

// The digits of |v| on clips 0-5, the minus sign (frame 10) on the clip just above the highest digit.
void CResultDetailPage::ShowNumber(CSprite* s, int32_t v)
{
    // The clips are set with the sprite visible, then the earlier state is put back, so a hidden
    // number stays hidden.
    const int32_t was = s->IsVisible();
    s->SetVisible(1);
    const int32_t a = v < 0 ? -v : v;
    // The count of digits, which is also the clip just above the highest one. For -305 it is 2 + 1
    // = 3: clips 0 to 2 take 5, 0 and 3, and clip 3 the minus. Zero is set apart because it has no
    // logarithm.
    const int32_t top = a > 0 ? int32_t(std::log10(double(a))) + 1 : 1;
    int32_t place = 1;
    for (int32_t j = 0; j < kNumberDigits; ++j) {
        if (j == 0 || a >= place) {
            ValueClip(s, j, (a / place) % 10);
        } else if (v < 0 && j == top) {
            ValueClip(s, j, kMinusFrame);
        }
        place *= 10;
    }
    s->SetVisible(was);
}

void CResultDetailPage::ShowRow(int32_t r, int32_t on)
{
    // Text and number have separate switches: Draw reads m_RowVisible for the text, the number
    // follows its sprite. The reveal turns them on 15 frames apart; this sets both.
    m_RowVisible[r] = on;
    m_RowNumbers[r].SetVisible(on);
}

void CResultDetailPage::SetState(int32_t state)
{
    // Asking for the state already held does nothing, so its clock is not started again.
    if (state != m_Phase.Phase()) {
        ChangePhase(kStates, state);
    }
}

// The board's clips end its opening and its prize move (before the state's step, its frame then
// the state's first); a skip is read after the step.
void CResultDetailPage::Update()
{
    m_Board.Evaluate(0);
    m_Board.UpdateScaled(1.0f);
    if (m_Board.IsEnd()) {
        // Clip 0 is the opening; its end starts clip 2, the open book, in a loop. Clips 1, 3 and 4
        // are the three ways StartClose can end the page.
        const int32_t clip = m_Board.GetClip();
        if (clip == 0) {
            SetState(RESULTDETAIL_OPEN);
            m_Board.SetLoop(1);
            ValueClip(&m_Board, 2, 0);
        } else if (clip == 1 || clip == 3 || clip == 4) {
            SetState(RESULTDETAIL_FINISHED);
        }
    }
    RunRows(kStates, [this] {
        if (SkipBar_CheckSkip() != 0) {
            Skip();
        }
    });
}

// The opening waits for the board's clip; the rows come one by one on the rows' own clock (a
// row's 30 or 45 frames, begun again at each); the prize move and the finished wait for the page.
const ScreenPhase<CResultPage> CResultDetailPage::kStates[6] = {
    {RESULTDETAIL_OPENING, "opening", 0.0f, RESULTDETAIL_OPENING, OwnStep(&CResultDetailPage::Opening)},
    {RESULTDETAIL_OPEN, "open", kOpenFrames, RESULTDETAIL_ROWS_APPEARING, nullptr},
    {RESULTDETAIL_ROWS_APPEARING, "rows", 0.0f, RESULTDETAIL_ROWS_APPEARING, OwnStep(&CResultDetailPage::RevealRows),
     OwnStep(&CResultDetailPage::StartRows)},
    {RESULTDETAIL_TOTAL, "total", kTotalFrames, RESULTDETAIL_TOTAL, OwnStep(&CResultDetailPage::TotalShown)},
    {RESULTDETAIL_PRIZE_MOVE, "prize move", 0.0f, RESULTDETAIL_PRIZE_MOVE, nullptr},
    {RESULTDETAIL_FINISHED, "finished", 0.0f, RESULTDETAIL_FINISHED, nullptr},
};

// The voice and the sound in the frame whose span holds the 84th frame of the opening.
void CResultDetailPage::Opening()
{
    const float t0 = m_Phase.Frames();
    // The span includes its start but not its end, so the mark is met once whatever the frame
    // length. With a delta of 1, 83.5 fires and 84.5 does not. A skip before frame 84 leaves both
    // sounds out.
    if (t0 <= kOpenVoiceAt && kOpenVoiceAt < t0 + FrameTimer_GetFrameDelta()) {
        PlayVoice("system_mirk/400000161.adx", 489);
        PlaySe("se/364_bankbook_open.adx", 48);
    }
}

// The first row comes in the frame the rows begin in.
void CResultDetailPage::StartRows()
{
    m_fRowTime = FrameTimer_GetFrameDelta();
    EnterRow();
}

void CResultDetailPage::TotalShown()
{
    // Once the total's 300 frames are over the page closes by itself, with the same two steps as a
    // skip.
    if (RowOver()) {
        SetState(RESULTDETAIL_PRIZE_MOVE);
        StartClose();
    }
}

// Jumps to the end of the stage in progress: the opening to the open book, the rows to their last
// page and the total, the total to the closing. In the other states a skip does nothing.
void CResultDetailPage::Skip()
{
    switch (m_Phase.Phase()) {
    case RESULTDETAIL_OPENING:
        SkipBar_Close(0);
        // The same change Update makes when clip 0 ends, since that clip is now cut short and its
        // end will not come.
        SetState(RESULTDETAIL_OPEN);
        m_Board.SetLoop(1);
        ValueClip(&m_Board, 2, 0);
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
        break;
    case RESULTDETAIL_ROWS_APPEARING: {
        SkipBar_Close(0);
        SetState(RESULTDETAIL_TOTAL);
        m_TotalNumber.SetVisible(1);
        ShowRow(0, 1);
        ShowRow(1, m_Rows[1].amount > 0 ? 1 : 0);
        for (int32_t r = 2; r < m_iRowCount; ++r) {
            ShowRow(r, 0);
        }
        // First row of the last page, counted in fours from row 2. Ten rows give (7 / 4) * 4 + 2 =
        // 6, so rows 6 to 9 show; six rows give 2. With two rows or fewer the loop has nothing to
        // do.
        for (int32_t r = m_iRowCount > 2 ? ((m_iRowCount - 3) / 4) * 4 + 2 : m_iRowCount; r < m_iRowCount; ++r) {
            ShowRow(r, 1);
        }
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
        break;
    }
    case RESULTDETAIL_TOTAL:
        SkipBar_Close(0);
        SetState(RESULTDETAIL_PRIZE_MOVE);
        StartClose();
        break;
    default: break;
    }
}

// One row every 30 frames (45 at the end of a page, whose rows then clear for the next page): a
// row's text comes in the frame the row before it is done, its number 15 frames later.
void CResultDetailPage::RevealRows()
{
    const float dt = FrameTimer_GetFrameDelta();
    const float u0 = m_fRowTime;
    m_fRowTime += dt;
    // True in the one frame whose span holds the mark, so an uneven frame time neither misses a
    // mark nor meets it twice.
    const auto passes = [&](float at) { return u0 <= at && at < m_fRowTime; };
    const int32_t r = m_iRevealRow;
    if (r < m_iRowCount) {
        if (passes(kRowNumberAt)) {
            m_RowNumbers[r].SetVisible(1);
        }
        bool advance;
        // Row 1 and rows 5, 9 and so on end a page, and the next row waits until frame 45.
        if (r == 1 || (r >= 2 && (r - 2) % 4 == 3)) {
            // The page clears at 30, leaving the slots empty for 15 frames before the next row.
            // Rows 0 and 1 stay, and the last row of the book clears nothing, so its page remains
            // beside the total.
            if (passes(kRowNext) && r != m_iRowCount - 1 && m_iRowCount > 2) {
                for (int32_t i = 2; i < m_iRowCount; ++i) {
                    ShowRow(i, 0);
                }
            }
            advance = passes(kPageNext);
        } else {
            advance = passes(kRowNext);
        }
        if (!advance) {
            return;
        }
        m_iRevealRow += 1;
        m_fRowTime = dt; // the next row's first frame is this one
    }
    EnterRow();
}

// The row now due: its text and its sound (an empty bravo row is passed over), or the total.
void CResultDetailPage::EnterRow()
{
    // Passing over row 1 here also spares its 45 frames: row 2 follows row 0 directly.
    if (m_iRevealRow == 1 && m_Rows[1].amount == 0) {
        m_iRevealRow = 2;
    }
    if (m_iRevealRow < m_iRowCount) {
        SoundMgr_PlaySeRestart("se/498_bankbook_enter.adx", kSeRow, 143, 3);
        // Text only; RevealRows turns the number on at frame 15.
        m_RowVisible[m_iRevealRow] = 1;
        return;
    }
    m_TotalNumber.SetVisible(1);
    SoundMgr_PlaySeRestart("se/363_bankbook_enter.adx", kSeRow, 47, 3);
    SetState(RESULTDETAIL_TOTAL);
}

// Takes the digits off the board and starts the clip that fits the total. The texts need no
// switching off, as Draw prints them on clip 2 alone.
void CResultDetailPage::StartClose()
{
    int32_t sum = 0;
    for (int32_t r = 0; r < m_iRowCount; ++r) {
        sum += m_Rows[r].amount;
        m_RowNumbers[r].SetVisible(0);
    }
    m_TotalNumber.SetVisible(0);
    m_Board.SetLoop(0);
    // More than 5000 plays clip 3, a negative total clip 4, the rest clip 1: 5000 is still clip 1
    // and 5001 is clip 3. Looping is off so that Update can see the clip end and finish the page.
    ValueClip(&m_Board, sum > kSmallTotal ? 3 : sum < 0 ? 4 : 1, 0);
    PlaySe("se/389_bankbook_prizemove.adx", 55);
}

void CResultDetailPage::Draw()
{
    if (IsEnd() != 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    m_Board.Draw(nullptr);
    const BookElements& e = kBooks[m_iHighRank];
    const SpriteElementValues* scale = m_Board.GetElementValues(kNameScaleElement);
    const SpriteElementValues* name = m_Board.GetElementValues(kNameElement);
    // The name is printed only while the board has both its elements and the scale element's first
    // user value is 0.
    if (scale != nullptr && name != nullptr && scale->user[0] == 0) {
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, 1.0f);
        // The element's own colour and alpha replace the black set above, so the name fades with
        // the board.
        if (const SpriteElementState* st = m_Board.GetElementState(kNameElement)) {
            const uint32_t c = st->colour;
            FontPrint_SetColorF(float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                                float((c >> 16) & 0xFF) / 255.0f, float(c >> 24) / 255.0f);
        }
        FontPrint_SetHAlign(2);
        FontPrint_SetVAlign(1);
        FontPrint_SetSize(26, 26);
        FontPrint_SetPriority(m_Board.GetPriority() - 2);
        // The height is cut to thousandths and held to at most 1: 0.7564 becomes 0.756, and 1.2
        // becomes 1. The width is used as it is.
        FontPrint_SetScale(scale->scaleX, Clamp64(int64_t(scale->scaleY * 1000.0f), 0, 1000) / 1000.0f);
        FontPrint_Printf(int32_t(name->x), int32_t(name->y), "%s", m_szBankName);
    }
    // Row texts belong to the open book; during the opening and closing clips they are not
    // printed.
    if (m_Board.GetClip() == 2) {
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetColorF(105.0f / 255.0f, 105.0f / 255.0f, 105.0f / 255.0f, 1.0f);
        FontPrint_SetHAlign(0);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(m_Board.GetPriority() - 2);
        FontPrint_SetMaxColumns(30);
        for (int32_t r = 0; r < m_iRowCount; ++r) {
            // Rows on different pages share an element, so the visible flags must let just one
            // page through or their texts would overlap.
            const SpriteElementValues* at = m_Board.GetElementValues(r < 2 ? e.text01[r] : e.texts[(r - 2) % 4]);
            if (m_RowVisible[r] == 0 || at == nullptr) {
                continue;
            }
            FontPrint_SetSize(r == 0 ? 40 : 26, r == 0 ? 40 : 26);
            FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", m_Rows[r].text);
        }
    }
    for (int32_t r = 0; r < m_iRowCount; ++r) {
        const SpriteElementValues* at = m_Board.GetElementValues(r < 2 ? e.number01[r] : e.numbers[(r - 2) % 4]);
        if (at == nullptr) {
            continue;
        }
        // Scales about the element's point: move there, scale, move back. The number grows and
        // shrinks in place and does not drift from its slot.
        jbMatrix m, t;
        jbIdentityMatrix(&m);
        jbTranslateMatrixXYZ(&t, &m, at->x, at->y, 0.0f);
        jbScaleMatrix(&m, &t, at->scaleX, at->scaleY, 1.0f);
        jbTranslateMatrixXYZ(&t, &m, -at->x, -at->y, 0.0f);
        m_RowNumbers[r].Draw(&t);
    }
    m_TotalNumber.Draw(nullptr);
    DrawLayer_Select(old);
}
