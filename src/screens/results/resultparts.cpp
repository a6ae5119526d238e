// resultparts.cpp -- the result screens' shared pieces: sounds, plain names, the statistic rows of a
// VS (one table over the quiz kinds) and their plates, the outcome rule
#include "screens/results/internal/resultparts.h"

#include <algorithm>

#include "app/misc/draw.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/leaguetable.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/sprites/sprite.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace results {

// The value travels in the first of five words; the other four are zero.
void RequestDisplay(int32_t slot, int32_t action, int32_t value)
{
    const int32_t words[5] = {value, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, action, words);
}

// Clears the five outputs first, so without a league table the caller reads a record of zeros. The
// seat is masked to 0-3. The difference handed out comes from the win-loss query; the standing's
// own difference and time are read and dropped. No output pointer may be null.
void LeagueRecordOf(int32_t seat, int32_t* wins, int32_t* losses, int32_t* draws, int32_t* diff, int32_t* points)
{
    *wins = *losses = *draws = *diff = *points = 0;
    if (const CLeagueTable* t = Game_GetLeagueTable()) {
        int32_t standingDiff = 0, time = 0;
        t->GetWinLoss(seat & 3, wins, losses, draws, diff);
        t->GetStanding(seat & 3, points, &standingDiff, &time);
    }
}

// The three resources are looked up by name during the call, so their banks must be loaded
// beforehand.
void SetupSprite(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t priority)
{
    s->Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(texture), 1, 1.0f, priority);
}

// Clears auto-hide and the queued clip before starting, so a sprite last used by PlayOnceHide does
// not vanish again and does not run on into an old follower. The loop flag is for the first clip;
// a follower is set to loop. A negative next means no follower, while 0 is a real clip.
void RunClip(CSprite* s, int32_t clip, int32_t next, int32_t loop)
{
    s->SetVisible(1);
    s->SetAutoHide(0);
    s->ClearNextClip();
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(loop);
    if (next >= 0) {
        s->SetNextClip(next);
        s->SetNextClipLoop(1);
    }
}

// Auto-hide has to be set after RunClip, which switches it off.
void PlayOnceHide(CSprite* s, int32_t clip)
{
    RunClip(s, clip, -1, 0);
    s->SetAutoHide(1);
}

// Replaces the sprite's whole matrix, so a rotation or scale set earlier is lost.
void Place(CSprite* s, float x, float y)
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbTranslateMatrixXYZ(&m, &m, x, y, 0.0f);
    s->SetMatrix(&m);
}

// The colour is packed as alpha, blue, green, red from the high byte down: 0x80FF0000 gives blue
// 1.0, alpha about 0.5 and no red.
void Tint(CSprite* s, uint32_t colour)
{
    s->SetRed(float(colour & 0xFF) / 255.0f);
    s->SetGreen(float((colour >> 8) & 0xFF) / 255.0f);
    s->SetBlue(float((colour >> 16) & 0xFF) / 255.0f);
    s->SetAlpha(float((colour >> 24) & 0xFF) / 255.0f);
}

// Returns the port it took, so that a caller can address the running sound later.
int32_t PlaySe(const char* path, int32_t column)
{
    const int32_t port = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(port, path, 2, column, 512.0f, 0);
    return port;
}

int32_t PlayVoice(const char* path, int32_t column)
{
    const int32_t port = SoundMgr_GetPortVoice();
    SoundMgr_PlayPort(port, path, 3, column, 512.0f, 0);
    return port;
}

// Copies the text without its control bytes (below 0x20, and 0x7F), which take no room in the
// output. At most size - 1 bytes are written, then the terminator; a null input gives an empty
// string, and a size of 0 leaves the buffer untouched.
void PlainText(const char* in, char* out, size_t size)
{
    if (size == 0) {
        return;
    }
    size_t n = 0;
    for (const char* p = in != nullptr ? in : ""; *p != '\0' && n + 1 < size; ++p) {
        // The unsigned cast keeps bytes from 0x80 up, as in Japanese text, from turning negative
        // and being dropped as control bytes.
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != 0x7F) {
            out[n++] = *p;
        }
    }
    out[n] = '\0';
}

void ClearSeatAvatars()
{
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_ClearCharacter(seat);
    }
}

// ---- statistic rows

namespace {

// Where a value comes from: a tail counter of the kind's record (their meaning by kind), the
// questions of the kind, or the right answers of the current VS's kind.
enum StatField : int8_t { F_T0, F_T1, F_T2, F_T3, F_NUMBER, F_RIGHT, F_NONE };
// value = a, a - b, or scale x a / b (0 for a zero divisor).
enum StatOp : int8_t { OP_VALUE, OP_DIFF, OP_RATIO };

// One row of the table: how its number is computed, then what StatRowOf hands on unchanged (plate
// width, label index and which direction wins).
struct StatDef {
    const char* caption;
    StatOp op;
    StatField a, b;
    int32_t scale;
    int32_t wide, label, better;
};

#define NARROW(cap, fa, label, better)                                                                                 \
    {                                                                                                                  \
        cap, OP_VALUE, fa, F_NONE, 1, 0, label, better                                                                 \
    }
// A difference of two counters: 7 buzz-ins with 5 correct show 2.
#define MISSES(cap, fa, fb)                                                                                            \
    {                                                                                                                  \
        cap, OP_DIFF, fa, fb, 1, 0, 1, STAT_LOWER                                                                      \
    }
// The scale keeps decimals in an integer: with 100, 7 over 3 gives 233, read as 2.33.
#define RATIO(cap, fa, fb, scale, label, better)                                                                       \
    {                                                                                                                  \
        cap, OP_RATIO, fa, fb, scale, 1, label, better                                                                 \
    }

constexpr char kRight[] = "正　答";
constexpr char kWrong[] = "誤　答";
constexpr char kBuzzTime[] = "平均早押しタイム";

// The buzzer kinds: right answers, wrong buzz-ins (buzz-ins less correct), average buzz time.
#define BUZZER_ROWS(first, third)                                                                                      \
    {                                                                                                                  \
        first, MISSES(kWrong, F_T0, F_T1), RATIO(third, F_T2, F_T0, 1, 0, STAT_AVERAGE)                                \
    }

// The index is the quiz kind, 0 to 10; row 11 serves any kind outside that range, so it must stay
// last.
const StatDef kRows[12][3] = {
    BUZZER_ROWS(NARROW(kRight, F_RIGHT, 1, STAT_HIGHER), kBuzzTime), // 0
    {NARROW("ＦＩＮＩＳＨ", F_T0, 1, STAT_HIGHER), NARROW("正答選択数", F_T2, 0, STAT_HIGHER),
     NARROW("誤答負け", F_T1, 1, STAT_LOWER)}, // 1
    {NARROW(kRight, F_T1, 1, STAT_HIGHER), NARROW("爆　破", F_T3, 1, STAT_HIGHER),
     RATIO("平均正答タイム", F_T2, F_T1, 1, 0, STAT_AVERAGE)},              // 2
    BUZZER_ROWS(NARROW(kRight, F_T1, 1, STAT_HIGHER), kBuzzTime),           // 3
    BUZZER_ROWS(NARROW(kRight, F_RIGHT, 1, STAT_HIGHER), "平均奪取タイム"), // 4
    {NARROW(kRight, F_RIGHT, 1, STAT_HIGHER), MISSES(kWrong, F_T0, F_T1),
     RATIO("平均オープンパネル枚数", F_T2, F_T1, 100, 2, STAT_AVERAGE)}, // 5
    {RATIO("平均選択数", F_T0, F_NUMBER, 100, 1, STAT_HIGHER), RATIO("平均正解数", F_T1, F_NUMBER, 100, 1, STAT_HIGHER),
     NARROW("総正答数", F_T2, 0, STAT_HIGHER)},                   // 6
    BUZZER_ROWS(NARROW(kRight, F_T1, 1, STAT_HIGHER), kBuzzTime), // 7
    {NARROW(kRight, F_T0, 1, STAT_HIGHER), NARROW(kWrong, F_T1, 1, STAT_LOWER),
     NARROW("パーフェクト", F_T2, 1, STAT_HIGHER)}, // 8
    {NARROW("ビンゴ", F_T0, 1, STAT_HIGHER), NARROW("オーバー", F_T1, 1, STAT_LOWER),
     RATIO("平均ニアピン率", F_T2, F_NUMBER, 100, 3, STAT_LOWER)},   // 9
    BUZZER_ROWS(NARROW(kRight, F_RIGHT, 1, STAT_HIGHER), kBuzzTime), // 10
    {NARROW("", F_RIGHT, 1, STAT_HIGHER), NARROW("", F_RIGHT, 1, STAT_HIGHER),
     NARROW("", F_RIGHT, 1, STAT_HIGHER)}, // any other kind
};

#undef NARROW
#undef MISSES
#undef RATIO
#undef BUZZER_ROWS

// Reads one counter, giving 0 for a missing player or a kind outside 0-10. Tail counters are
// indexed by f - F_T0, so F_T0 to F_T3 must stay consecutive and in order.
uint32_t FieldOf(const CPlayerData* p, int32_t kind, StatField f, int32_t rightKind)
{
    if (p == nullptr || f == F_NONE) {
        return 0;
    }
    const CTwoPlayerStats& s = p->m_aTwoPlayerStats;
    // Tested before the kind, because the fallback row is used with a kind that has no record and
    // still needs the right answers, which follow rightKind.
    if (f == F_RIGHT) {
        return rightKind >= 0 && rightKind <= 10 ? s.Rec[rightKind].Answer.Right : 0;
    }
    if (kind < 0 || kind > 10) {
        return 0;
    }
    return f == F_NUMBER ? s.Rec[kind].Answer.Number : s.Rec[kind].Tail[f - F_T0];
}

// Works in 64 bits so that unsigned counters can give a negative difference (2 - 5 is -3, not a
// huge number) and the scaled product has room. The division drops the remainder.
int64_t ValueOf(const StatDef& d, const CPlayerData* p, int32_t kind, int32_t rightKind)
{
    const int64_t a = FieldOf(p, kind, d.a, rightKind);
    const int64_t b = FieldOf(p, kind, d.b, rightKind);
    switch (d.op) {
    case OP_DIFF: return a - b;
    case OP_RATIO: return b == 0 ? 0 : d.scale * a / b;
    default: return a;
    }
}

// A digit of the value shown on the plate's clip (the clip's frame is the digit).
void ShowDigit(CSprite* plate, int32_t clip, int64_t value)
{
    // Callers pass the value already divided down, and the remainder picks the digit: for the tens
    // of 347 they pass 34, which shows 4.
    WzMisc::DrawSpriteCell(plate, clip, int32_t(value % 10));
}

} // namespace

// Both sides are computed from the same definition, so they compare directly. The row is clamped
// to 0-2.
StatRow StatRowOf(int32_t kind, int32_t row, const CPlayerData* own, const CPlayerData* rival, int32_t rightKind)
{
    const StatDef& d = kRows[kind >= 0 && kind <= 10 ? kind : 11][std::clamp(row, 0, 2)];
    return {d.caption, ValueOf(d, own, kind, rightKind), ValueOf(d, rival, kind, rightKind), d.wide, d.label, d.better};
}

// Returns 0 when the own side is better, 1 when the rival is, and 2 when neither is. For averages
// the lower one wins: 300 against 350 gives 0, but 0 against 350 gives 2.
int32_t CompareRow(const StatRow& r)
{
    if (r.own == r.rival) {
        return 2;
    }
    switch (r.better) {
    case STAT_HIGHER: return r.own > r.rival ? 0 : 1;
    case STAT_LOWER: return r.own < r.rival ? 0 : 1;
    default:
        // An average of nothing (0) is no better than one of something.
        if (r.own == 0 || r.rival == 0) {
            return 2;
        }
        return r.own < r.rival ? 0 : 1;
    }
}

// Writes units on clip 3, tens on clip 4 from 10 upwards, and the label on clip 5 or 6. The sign
// is not drawn, but the returned value keeps it, after any clamping.
int64_t WriteNarrowPlate(CSprite* plate, int64_t value, int32_t label, bool clamp)
{
    if (clamp) {
        value = std::clamp<int64_t>(value, 0, 99);
    }
    const int64_t shown = value < 0 ? -value : value;
    ShowDigit(plate, 3, shown);
    if (shown >= 10) {
        ShowDigit(plate, 4, shown / 10);
    }
    WzMisc::DrawSpriteCell(plate, 5 + std::clamp(label, 0, 1), 0);
    return value;
}

// Three digits are drawn even for small values, so 45 appears as 045; the fourth appears from
// 1000. Returns the value after any clamping, sign included.
int64_t WriteWidePlate(CSprite* plate, int64_t value, int32_t label, bool clamp)
{
    if (clamp) {
        value = std::clamp<int64_t>(value, 0, 9999);
    }
    // A zero under labels 0 to 2 uses clip 11 with the label as its frame, in place of digits and
    // label clip. Label 3 goes on and shows 000.
    if (value == 0 && label <= 2) {
        WzMisc::DrawSpriteCell(plate, 11, std::max(label, 0));
        return value;
    }
    const int64_t shown = value < 0 ? -value : value;
    ShowDigit(plate, 3, shown);
    ShowDigit(plate, 4, shown / 10);
    ShowDigit(plate, 5, shown / 100);
    if (shown >= 1000) {
        ShowDigit(plate, 6, shown / 1000);
    }
    WzMisc::DrawSpriteCell(plate, 7 + std::clamp(label, 0, 3), 0);
    return value;
}

// Returns 1 for a win, 0 for a loss and 2 for a draw, which is not CompareRow's coding. Equal
// scores are decided by placing in a rematch alone, the smaller placing winning: 50 to 50 with
// placings 1 and 2 is a win.
int32_t OutcomeOf(int32_t gameType, int32_t own, int32_t rival, int32_t ownPlacing, int32_t rivalPlacing)
{
    if (own != rival) {
        return own > rival ? 1 : 0;
    }
    if (gameType != GAMETYPE_REMATCH || ownPlacing == rivalPlacing) {
        return 2;
    }
    return ownPlacing < rivalPlacing ? 1 : 0;
}

} // namespace results
