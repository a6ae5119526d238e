// rankinginfo.cpp -- the ranking information pages after a card game: the preparation of each
// page from the player data and the provisional files, the layout, the timed pages with the
// skip bar, and the texts
#include "screens/ranking/rankinginfo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/numeric.h"
#include "app/sysinfo.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/seats.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "host/log/vqlog.h"
#include "network/system/net_time.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/ranking/internal/rankingtree.h"

namespace {

constexpr char kChart[] = "ranking_info/PXC/Wzv2_Ranking_info";
constexpr char kTexture[] = "ranking_info/TEX/Wzv2_Ranking_info";
constexpr char kNoFile[] = "ランキングファイルが開けませんでした";
// The largest Exp that fits the ten digit places SetupLayout gives m_sprGold. PreparePage caps
// m_ullExp to it, and EstimateStoreRank starts from it as the Exp above the first line.
constexpr uint64_t kMaxExp = 9999999999ull;
constexpr int32_t kStorePlaceIdChars = 32;

const char kStoreNote[] = "※店舗内ランキングの対象となるのは最後にプレイした店舗です。\n\n"
                          "※本日の店舗内ランキングを元に算出した値です。\n"
                          "　他のプレイヤーの状況によってはランクインできないことがあります。";
const char kGenreNote[] = "・ジャンルマスターランキングは、その月に獲得したジャンル別獲得ポイントの\n"
                          "　最高記録で争われます。\n"
                          "・月末締めのランキングがその月の最終結果となります。";

// All sprites of the screen share one chart and one texture; only the animation file differs, and
// its name is built from the given suffix.
void SetupInfoSprite(CSprite* s, const char* name, int32_t priority)
{
    char anim[128];
    snprintf(anim, sizeof(anim), "ranking_info/PXA/Wzv2_Ranking_info_%s", name);
    s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
    s->SetPriority(priority);
}

// Leaves the given clip as the sprite's current one, so a caller that wants another clip playing
// must select it afterwards.
void ClipFrame(CSprite* s, int32_t clip, float frame)
{
    s->SetClip(clip);
    s->SetFrame(frame);
    s->Evaluate(0);
}

// Clip 0 from its start, played once, then the next clip looping.
void EnterThenHold(CSprite* s, int32_t next, int32_t autoHide)
{
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->SetNextClipLoop(1);
    // A negative value leaves the sprite's auto-hide setting as it is.
    if (autoHide >= 0) {
        s->SetAutoHide(autoHide);
    }
    s->SetNextClip(next);
    s->Evaluate(0);
}

// The alpha is the top byte of the colour, scaled to 0..1: 0x80 gives 128 / 255, about 0.5. A
// missing element counts as fully transparent.
float AlphaOf(const SpriteElementValues* v) { return v != nullptr ? float((v->colour >> 24) & 0xFFu) / 255.0f : 0.0f; }

// The lines of a provisional file: a pointer to each line's start in turn.
class Lines {
public:
    // The text is cut in place, each newline being overwritten with a terminator, so the buffer
    // must be writable and must outlive the returned lines.
    explicit Lines(char* text) : m_p(text) {}
    const char* Next()
    {
        // A newline at the very end leaves m_p on the terminator, so no extra empty line is
        // returned. An empty line in the middle does come back as "", which the callers' sscanf
        // checks take as the end of the list.
        if (m_p == nullptr || *m_p == '\0') {
            return nullptr;
        }
        const char* line = m_p;
        char* end = strchr(m_p, '\n');
        if (end != nullptr) {
            *end = '\0';
            m_p = end + 1;
        } else {
            m_p = nullptr;
        }
        return line;
    }

private:
    char* m_p;
};

// Returns null when the file can't be read. Otherwise the caller holds the text and must give it
// back with ranking::ReleaseText.
char* ReadProvisional(const char* name)
{
    int allocFailed = 0;
    char* text = ranking::ReadText("ranking+", name, &allocFailed);
    if (text == nullptr) {
        VqLogDebug("%s", kNoFile);
    }
    return text;
}

} // namespace

// Writes one decimal digit per clip, clips[0] being the ones. With 305 and three places the clips
// get frames 5, 0 and 3. Clips for leading zeros are not touched, and digits beyond the given
// places are dropped.
void SetSpriteDigits(CSprite* sprite, const int32_t* clips, uint64_t number, int32_t places)
{
    // The ones are set to 0 first, because the loop skips every place of the number 0 and would
    // otherwise show nothing for it.
    ClipFrame(sprite, clips[0], 0.0f);
    uint64_t scale = 1;
    for (int32_t i = 0; i < places; ++i, scale *= 10) {
        // Tests the whole rest of the number, not the single digit, so that a zero inside the
        // number is still written: 305 / 10 is 30, not 0.
        if (number / scale == 0) {
            continue;
        }
        ClipFrame(sprite, clips[i], float((number % (scale * 10)) / scale));
    }
}

// Rank 1 gives band 0, 2 to 3 band 1, 4 to 10 band 2, 11 to 50 band 3, and the rest band 4, for
// which PreparePage drops the page. SetupLayout takes bands up to 2 as the top ten. Being
// unsigned, a rank of -1 lands in band 4.
int32_t Rankinginfo_StoreBand(uint32_t rank)
{
    return rank <= 1 ? 0 : rank <= 3 ? 1 : rank <= 10 ? 2 : rank <= 50 ? 3 : 4;
}

// Each phase with its frames and the phase after: a page shows for more than 600 frames (the skip
// ends it after more than 60) and leaves for more than 60; what each does as it ends is its leave.
const ScreenPhase<Rankinginfo> Rankinginfo::kPhases[] = {
    {RANKINGINFO_PREPARE, "prepare", 0.0f, RANKINGINFO_SHOW, &Rankinginfo::OpenPage},
    {RANKINGINFO_SHOW, "show", 600.0f, RANKINGINFO_CLOSE, &Rankinginfo::ShowPage, nullptr, &Rankinginfo::LeavePage},
    {RANKINGINFO_CLOSE, "close", 60.0f, RANKINGINFO_PREPARE, nullptr, nullptr, &Rankinginfo::NextPage},
};

// The bank goes at the destruction, not at the kill: the sprites set from it live until then.
Rankinginfo::Rankinginfo(PnTask* parent) : CScreenTask(parent)
{
    ChrTrunkMgr_Start(-1);
    // Only requests the bank; Update does nothing until it is loaded. The destructor's free pairs
    // with this request.
    DataBankMgr_ReqLoad(RANKINGINFO_BANK, 0, 0);
}

Rankinginfo::~Rankinginfo() { DataBankMgr_ReqFree(RANKINGINFO_BANK, 0); }

// Walks the listed places, best first, to the first line the player beats, and interpolates
// between that line and the one before. Places count from 0, the result from 1. When no line is
// beaten the result is RANKINGINFO_OUT. The tenth's values are written only if the line with place
// 9 is reached, so the caller must preset them. The text is cut up on the way.
int32_t Rankinginfo::EstimateStoreRank(char* text, int32_t power, uint64_t exp, int32_t* tenthPower, uint64_t* tenthExp)
{
    int32_t prevPlace = 0, prevPower = 99999;
    uint64_t prevExp = kMaxExp;
    int32_t result = RANKINGINFO_OUT;
    Lines lines(text);
    for (const char* line; (line = lines.Next()) != nullptr;) {
        int32_t place = 0, linePower = 0;
        char expText[32] = {};
        // The width 31 in the format leaves room for the terminator in expText. A line that
        // doesn't parse ends the list.
        if (sscanf(line, "%d %d %31s", &place, &linePower, expText) != 3) {
            break;
        }
        // The Exp column reaches ten digits: read it whole.
        const uint64_t lineExp = strtoull(expText, nullptr, 10);
        if (place == 9) {
            *tenthPower = linePower;
            *tenthExp = lineExp;
        }
        // Exp decides only where both the line and the player have no power; in other cases power
        // alone is compared. Both comparisons are strict, so a player equal to a line goes behind
        // it.
        const bool byExp = linePower == 0 && power == 0;
        if (linePower < power || (byExp && lineExp < exp)) {
            float f;
            if (byExp) {
                const uint64_t span = prevExp - lineExp;
                f = float(prevExp - exp) / float(span == 0 ? 1 : span);
            } else {
                // The file's numbers may be any int: their differences are taken wide.
                const int64_t span = int64_t(prevPower) - linePower;
                f = float(int64_t(prevPower) - power) / float(span == 0 ? 1 : span);
            }
            // Example: place 10 with power 500, then place 20 with power 400, and the player at
            // 450. f is 50 / 100 = 0.5, d is 5, v is 15, and the rank becomes 16. If the very
            // first line has place 0 and is beaten, d is 0 whatever f is, which gives rank 1.
            const float d = float(int64_t(place) - prevPlace) * f;
            // Rounds away from the previous place, so a fraction of a place counts as a whole one:
            // 2.5 places behind place 20 gives 23.
            const float v = float(prevPlace) + (d >= 0.0f ? std::ceil(d) : std::floor(d));
            // Converting a float outside the range of int32_t is undefined, so the value is
            // checked before the cast. A value that fails keeps RANKINGINFO_OUT.
            if (v >= 0.0f && v < 2147483647.0f) {
                // An estimate past the last listed rank is "out of the list".
                result = v >= float(RANKINGINFO_OUT - 1) ? RANKINGINFO_OUT : int32_t(v) + 1;
            }
            break;
        }
        prevPlace = place;
        prevPower = linePower;
        prevExp = lineExp;
    }
    return result;
}

// The file name uses the place id without its leading zeros: "000123" reads zanteirank_s123.txt.
// If the file can't be read, the tenth's values stay as the caller set them.
int32_t Rankinginfo::ReadStoreRankFile(int32_t power, uint64_t exp, int32_t* tenthPower, uint64_t* tenthExp)
{
    const char* id = SysInfo_GetPlaceId();
    id = id != nullptr ? id : "";
    while (*id == '0') {
        ++id;
    }
    char name[96];
    snprintf(name, sizeof(name), "zanteirank_s%.*s.txt", kStorePlaceIdChars, id);
    char* text = ReadProvisional(name);
    if (text == nullptr) {
        return RANKINGINFO_OUT;
    }
    const int32_t result = EstimateStoreRank(text, power, exp, tenthPower, tenthExp);
    ranking::ReleaseText(text);
    return result;
}

// Collects the points of the first place (0) and the tenth (9), and stops at the first line below
// the player's points. Both places are tested before the stop, so the line that ends the scan is
// still recorded. Places after it keep the caller's values.
void Rankinginfo::ScanGenreRank(char* text, int32_t points, int32_t* topPoint, int32_t* tenthPoint)
{
    Lines lines(text);
    lines.Next(); // the date line
    for (const char* line; (line = lines.Next()) != nullptr;) {
        int32_t place = 0, linePoints = 0;
        if (sscanf(line, "%d %d", &place, &linePoints) != 2) {
            break;
        }
        if (place == 0) {
            *topPoint = linePoints;
        }
        if (place == 9) {
            *tenthPoint = linePoints;
        }
        if (linePoints < points || (linePoints == 0 && points == 0)) {
            break;
        }
    }
}

// The outputs are preset to 1 and 0, so they hold usable values even when the file is missing or
// ends early.
void Rankinginfo::ReadGenreRankFile(int32_t genre, int32_t points, int32_t* topPoint, int32_t* tenthPoint)
{
    *topPoint = 1;
    *tenthPoint = 0;
    char name[64];
    snprintf(name, sizeof(name), "zanteigenrerank_%i.txt", int32_t(WzMisc::Clamp64(genre, 0, 8)));
    char* text = ReadProvisional(name);
    if (text == nullptr) {
        return;
    }
    ScanGenreRank(text, points, topPoint, tenthPoint);
    ranking::ReleaseText(text);
}

// Fills the members that SetupLayout and DrawText read, and returns 1 to show the page or 0 to
// skip it. Page 0 is the store ranking, either with the player's known rank (kind 0) or with an
// estimate from the provisional file (kind 1). The page after it is the genre ranking (kind 2).
int32_t Rankinginfo::PreparePage()
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (m_iPage == 0) {
        if (p != nullptr) {
            const PlayerStatus& st = p->m_ICCardData.m_PlayerStatus;
            m_iRank = p->m_iThirdRank;
            m_iFinalRate = p->m_ICCardData.m_PlayData.GetRecentRate(100);
            m_iPower = int32_t(st.Power);
            m_ullExp = st.Exp;
            m_ucRankV3 = st.RankV3;
        }
        VqLogDebug("[Rankinginfo] Store Ranking %i / %i / %i / %i / %i", m_iRank, m_iFinalRate, m_iPower,
                   int32_t(uint32_t(m_ullExp)), int32_t(uint32_t(m_ullExp >> 32)));
        if (m_ucRankV3 < 15) {
            VqLogDebug("[Rankinginfo] FAILD PlayerRank 5dan boder :%i", int32_t(m_ucRankV3));
            return 0;
        }
        m_pShopName = SysInfo_GetShopName();
        // A rank of -1 means there is no place in the store ranking, so the page turns to the
        // provisional estimate.
        m_iPageKind = m_iRank == -1 ? 1 : 0;
    } else {
        m_iRank = m_iTenthPoint = m_iTopPoint = RANKINGINFO_OUT;
        m_iGenrePoint = m_iGenreRate = m_iGenre = 0;
        if (p != nullptr) {
            // Keeps the genre with the best rank, then the most points, then the highest rate. The
            // loop runs downwards and the last test is >=, so of two genres equal in all three the
            // lower number wins: 2 replaces 5.
            for (int32_t g = 7; g >= 0; --g) {
                const GenreQuizPlayData& rec = p->m_ServData.m_Genre[g];
                const int32_t points = int32_t(rec.GPMaxMonth);
                const int32_t rate = rec.MonthCorrectRate();
                VqLogDebug("Reading...");
                int32_t top = 1, tenth = 0;
                ReadGenreRankFile(g, points, &top, &tenth);
                int32_t rank;
                if (p->m_aGenreRank2[g] == -1) {
                    VqLogDebug("[Rankinginfo] GetGenreRankingProg OUT_OF_RANK");
                    rank = 10000;
                } else {
                    // The stored rank counts from 0, the shown one from 1.
                    rank = p->m_aGenreRank2[g] + 1;
                    VqLogDebug("[Rankinginfo] GetGenreRankingProg Success %i", rank);
                }
                const uint32_t have = uint32_t(m_iRank), now = uint32_t(rank);
                if (have > now || (have == now && m_iGenrePoint < points) ||
                    (have == now && m_iGenrePoint == points && rate >= m_iGenreRate)) {
                    m_iGenrePoint = points;
                    m_iGenreRate = rate;
                    m_iTenthPoint = tenth;
                    m_iTopPoint = top;
                    m_iRank = rank;
                    m_iGenre = g;
                }
            }
        }
        m_iPageKind = 2;
    }
    // The limits match the digit places in SetupLayout: five for the rates and genre points, six
    // for the power, ten for the Exp. They also keep negative numbers out of the casts to uint64_t
    // there.
    m_iFinalRate = int32_t(WzMisc::Clamp64(m_iFinalRate, 0, 10000));
    m_iPower = int32_t(WzMisc::Clamp64(m_iPower, 0, 999999));
    m_iGenrePoint = int32_t(WzMisc::Clamp64(m_iGenrePoint, 0, 99999));
    m_iGenreRate = int32_t(WzMisc::Clamp64(m_iGenreRate, 0, 10000));
    m_ullExp = m_ullExp > kMaxExp ? kMaxExp : m_ullExp;
    m_szMessage[0] = '\0';
    const auto fail = [this]() {
        VqLogDebug("[Rankinginfo] FAILD Rank :%i", m_iRank);
        m_iRankBand = 4;
        m_szMessage[0] = '\0';
        return 0;
    };
    const char* shop = m_pShopName != nullptr ? m_pShopName : "";
    if (m_iPageKind == 0) {
        // Turns the 0-based rank into the shown one. The page is dropped beyond rank 50, where the
        // band becomes 4.
        ++m_iRank;
        m_iRankBand = Rankinginfo_StoreBand(uint32_t(m_iRank));
        return m_iRankBand == 4 ? fail() : 1;
    }
    // The tenth's values start at 0 and stay there if the file is missing or its tenth line is not
    // reached. Band 1 is not used here: ranks 2 to 10 all get band 2.
    if (m_iPageKind == 1) {
        int32_t tenthPower = 0;
        uint64_t tenthExp = 0;
        m_iRank = ReadStoreRankFile(m_iPower, m_ullExp, &tenthPower, &tenthExp);
        const uint32_t rank = uint32_t(m_iRank);
        if (rank <= 1) {
            m_iRankBand = 0;
            snprintf(m_szMessage, sizeof(m_szMessage), "%s  １位を死守しろ！", shop);
        } else if (rank <= 10) {
            m_iRankBand = 2;
            snprintf(m_szMessage, sizeof(m_szMessage), "%s  １位を目指せ！", shop);
        } else if (rank > 50) {
            return fail();
        } else {
            m_iRankBand = 3;
            const char* top10 = "目指せ店舗トップテン！";
            // From 40 up the distance to the tenth is told in power, below it in Exp. SetupLayout
            // splits the power and Exp sprites of kind 0 at the same value.
            if (m_ucRankV3 >= 40) {
                const int32_t d = tenthPower - m_iPower;
                if (d > 100) {
                    snprintf(m_szMessage, sizeof(m_szMessage), "%s", top10);
                } else {
                    // One more than the gap is shown, because equal power does not pass a line in
                    // EstimateStoreRank: a gap of 30 reads 31. The number is held to 0..100.
                    snprintf(m_szMessage, sizeof(m_szMessage), "あと%i万パワーで暫定トップテン入り！",
                             int32_t(WzMisc::Clamp64(int64_t(d) + 1, 0, 100)));
                }
            } else if (tenthPower != 0) {
                // Once the tenth has power, Exp no longer decides the place, so no Exp gap is
                // given.
                snprintf(m_szMessage, sizeof(m_szMessage), "%s", top10);
            } else {
                // The subtraction is unsigned: if the player already has more Exp than the tenth,
                // it wraps to a huge number and the general text is chosen. A tenth of 52000
                // against 50000 gives 2000 and reads 2001.
                const uint64_t e = tenthExp - m_ullExp;
                if (e <= 100000) {
                    snprintf(m_szMessage, sizeof(m_szMessage), "あと%iＧで暫定トップテン入り！", int32_t(e + 1));
                } else {
                    snprintf(m_szMessage, sizeof(m_szMessage), "%s", top10);
                }
            }
        }
        return 1;
    }
    // Without genre points, which includes having no player data, there is nothing to compare.
    if (m_iGenrePoint == 0) {
        return 0;
    }
    CNetTimeValue now;
    now.SetNow();
    const NetTm tm = now.GetLocalTm();
    // The genre page is held back while mday0 is 0, and while it is 1 through the whole of hour 6;
    // it can show again from hour 7.
    if (tm.mday0 == 0 || (tm.mday0 == 1 && tm.hour <= 6)) {
        return 0;
    }
    const uint32_t rank = uint32_t(m_iRank);
    // Points needed to pass the target, not just to equal it: 1200 against 1000 gives 201. The
    // difference is taken in 64 bits and never falls below 0.
    const auto ahead = [](int32_t target, int32_t own) {
        const int64_t d = int64_t(target) - own + 1;
        return int32_t(d < 0 ? 0 : d);
    };
    if (rank <= 1) {
        m_iRankBand = 0;
        snprintf(m_szMessage, sizeof(m_szMessage), "%s", "ランキング １位を死守しろ！");
    } else if (rank <= 10) {
        m_iRankBand = 2;
        snprintf(m_szMessage, sizeof(m_szMessage), "あと%iptで暫定１位！", ahead(m_iTopPoint, m_iGenrePoint));
    } else if (rank > 100) {
        // Genre ranks are shown down to 100, unlike the store's 50. That still fits the three
        // digit clips of the rank sprite.
        return fail();
    } else {
        m_iRankBand = 3;
        snprintf(m_szMessage, sizeof(m_szMessage), "あと%iptで暫定トップテン入り！",
                 ahead(m_iTenthPoint, m_iGenrePoint));
    }
    return 1;
}

// Must follow a successful PreparePage, since it reads the kind, band, rank and values set there.
// Sprites of the other kinds are posed too; visibility alone decides what a page shows.
void Rankinginfo::SetupLayout()
{
    SetupInfoSprite(&m_sprBase, "KokutiBace", 4004);
    SetupInfoSprite(&m_sprStoreNotice, "Store_Kokuti", 4000);
    SetupInfoSprite(&m_sprProvNotice, "Store_ZanteiKokuti", 3990);
    SetupInfoSprite(&m_sprRank, "Store_Ranking", 3992);
    SetupInfoSprite(&m_sprGold, "Store_Gold", 3980);
    SetupInfoSprite(&m_sprQuizPower, "Store_QuizPawer", 3980);
    SetupInfoSprite(&m_sprFinalRate, "Store_KessyoRitu", 3980);
    SetupInfoSprite(&m_sprGenre, "Genre", 3990);
    SetupInfoSprite(&m_sprGenreRate, "Genre_KakutokuRitu", 3970);
    SetupInfoSprite(&m_sprGenrePoint, "Genre_Maxpt", 3970);
    SetupInfoSprite(&m_sprGenreName, "Genre_Name", 3980);
    CSprite* all[] = {&m_sprBase,      &m_sprStoreNotice, &m_sprProvNotice, &m_sprRank,
                      &m_sprGold,      &m_sprQuizPower,   &m_sprFinalRate,  &m_sprGenre,
                      &m_sprGenreRate, &m_sprGenrePoint,  &m_sprGenreName};
    for (CSprite* s : all) {
        s->SetVisible(s == &m_sprBase || s == &m_sprRank ? 1 : 0);
    }
    if (m_iPageKind == 0) {
        m_sprStoreNotice.SetVisible(1);
        m_sprFinalRate.SetVisible(1);
        (m_ucRankV3 < 40 ? m_sprGold : m_sprQuizPower).SetVisible(1);
    } else if (m_iPageKind == 1) {
        m_sprProvNotice.SetVisible(1);
    } else {
        m_sprGenre.SetVisible(1);
        m_sprGenreName.SetVisible(1);
        m_sprGenreRate.SetVisible(1);
        m_sprGenrePoint.SetVisible(1);
    }
    const bool top10 = m_iRankBand <= 2;
    // The frame of the fixed clip is set before EnterThenHold, which has to come last because it
    // leaves clip 0 current to play the entrance.
    ClipFrame(&m_sprBase, 3, float(m_iPage));
    EnterThenHold(&m_sprBase, 2, 0);
    // Indexed by band: band 0 takes frame 1, bands 1 and 2 frame 2, band 3 frame 3. Anything
    // outside the table is treated as band 4, frame 0.
    static const int32_t kBandFrame[] = {1, 2, 2, 3, 0, 0};
    ClipFrame(&m_sprStoreNotice, 3, float(kBandFrame[m_iRankBand >= 0 && m_iRankBand <= 5 ? m_iRankBand : 4]));
    // The frame follows the number of digits in the rank: 0 for one digit, 1 for two, 2 for three.
    ClipFrame(&m_sprStoreNotice, 5, m_iRank >= 100 ? 2.0f : m_iRank >= 10 ? 1.0f : 0.0f);
    EnterThenHold(&m_sprStoreNotice, top10 ? 4 : 2, 0);
    EnterThenHold(&m_sprProvNotice, top10 ? 3 : 2, 0);
    ClipFrame(&m_sprGenre, 3, top10 ? 1.0f : 0.0f);
    EnterThenHold(&m_sprGenre, top10 ? 4 : 2, 0);
    m_sprGenreName.AttachTo(&m_sprGenre, 12);
    ClipFrame(&m_sprGenreName, 3, float(m_iGenre));
    EnterThenHold(&m_sprGenreName, 2, -1);

    // The rank hangs on the notice of its page kind. The element numbers 44, 18 and 15 are those
    // Anchor reads, so the two places must be changed together.
    CSprite* rankParent = m_iPageKind == 0 ? &m_sprStoreNotice : m_iPageKind == 1 ? &m_sprProvNotice : &m_sprGenre;
    m_sprRank.AttachTo(rankParent, m_iPageKind == 0 ? 44 : m_iPageKind == 1 ? 18 : 15);
    m_sprRank.SetLoop(0);
    m_sprRank.Evaluate(0);
    // Ranks 1 and 2 are frames 0 and 1 of clip 0; other ranks are composed from the digit clips 1
    // to 3.
    if (m_iRank == 1 || m_iRank == 2) {
        ClipFrame(&m_sprRank, 0, float(m_iRank - 1));
    } else {
        static const int32_t kRankClips[] = {1, 2, 3};
        SetSpriteDigits(&m_sprRank, kRankClips, uint64_t(uint32_t(m_iRank)), 3);
    }
    // Set apart from the table below because its digits start at clip 1, after a clip 0 of its
    // own.
    m_sprGenreRate.AttachTo(&m_sprGenre, 14);
    ClipFrame(&m_sprGenreRate, 0, 0.0f);
    m_sprGenreRate.SetLoop(0);
    static const int32_t kRateClips[] = {1, 2, 3, 4, 5};
    SetSpriteDigits(&m_sprGenreRate, kRateClips, uint64_t(m_iGenreRate), 5);
    static const int32_t kFrom0[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const struct {
        CSprite* sprite;
        CSprite* parent;
        int32_t element;
        uint64_t value;
        int32_t places;
    } kDigits[] = {{&m_sprGenrePoint, &m_sprGenre, 13, uint64_t(m_iGenrePoint), 5},
                   {&m_sprGold, &m_sprStoreNotice, 42, m_ullExp, 10},
                   {&m_sprQuizPower, &m_sprStoreNotice, 41, uint64_t(m_iPower), 6},
                   {&m_sprFinalRate, &m_sprStoreNotice, 43, uint64_t(m_iFinalRate), 5}};
    for (const auto& d : kDigits) {
        d.sprite->AttachTo(d.parent, d.element);
        d.sprite->SetFrame(0.0f);
        d.sprite->SetLoop(0);
        d.sprite->Evaluate(0);
        SetSpriteDigits(d.sprite, kFrom0, d.value, d.places);
    }
}

// The element the rank sprite is attached to on this page. Update takes its alpha for the attached
// sprites, so they fade together with the notice.
const SpriteElementValues* Rankinginfo::Anchor() const
{
    switch (m_iPageKind) {
    case 0: return m_sprStoreNotice.GetElementValues(44);
    case 1: return m_sprProvNotice.GetElementValues(18);
    default: return m_sprGenre.GetElementValues(15);
    }
}

void Rankinginfo::Update()
{
    if (!DataBankMgr_IsLoaded(RANKINGINFO_BANK)) {
        return;
    }
    // Phase and page are noted before RunRows, which may change both. NextPage also raises the
    // page, but from the close phase, so only a page skipped by OpenPage returns early.
    const int32_t phase = m_Phase.Phase();
    const int32_t page = m_iPage;
    RunRows(kPhases);
    if (phase == RANKINGINFO_PREPARE && m_iPage != page) {
        return; // a page skipped: nothing shown this frame
    }
    for (CSprite* s : {&m_sprBase, &m_sprStoreNotice, &m_sprGenre, &m_sprGenreName, &m_sprProvNotice}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    // Read after the notices have been advanced, so the alpha belongs to this frame. The digit
    // sprites are not advanced at all; they hold the pose from SetupLayout.
    const float alpha = AlphaOf(Anchor());
    for (CSprite* s : {&m_sprFinalRate, &m_sprQuizPower, &m_sprGold, &m_sprRank, &m_sprGenrePoint, &m_sprGenreRate,
                       &m_sprGenreName, &m_sprProvNotice}) {
        s->SetAlpha(alpha);
    }
}

// The page's values; a page with nothing to tell is skipped, else it opens with the bar's title,
// the window's sound and the skip bar.
void Rankinginfo::OpenPage()
{
    if (!PreparePage()) {
        // Returning to the prepare phase makes a later update try the next page. A skipped page
        // never reaches NextPage, so the page number is raised here.
        ChangePhase(kPhases, RANKINGINFO_PREPARE);
        ++m_iPage;
        return;
    }
    // The title is opened only if that part of the bar is in state 0, so a second page doesn't
    // open it again.
    if (GeneralBar_GetPartState(1) == 0) {
        const GeneralBarParam title{4};
        GeneralBar_SendCommand(1, GENERALBAR_OPEN, &title);
    }
    SetupLayout();
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/yoro_window.adx", 2, 516, 512.0f, 0);
    SkipBar_Open(2000, 932.0f, 688.0f);
    // The unsigned comparison keeps negative ranks out of the top ten.
    if (uint32_t(m_iRank) <= 10) {
        CChrTrunkMgr_SetMomentumID(109, -1, 0);
    }
    GoOn();
}

// The skip bar is asked from the 61st frame up to the page's last (not in the frame its frames end).
void Rankinginfo::ShowPage()
{
    if (m_Phase.Frames() > 60.0f && !RowOver() && SkipBar_CheckSkip()) {
        GoOn();
    }
}

// Switches the notices to clip 1 and turns on the auto-hide that EnterThenHold had set to 0. The
// numbers need nothing here, as they follow the alpha of Anchor.
void Rankinginfo::LeavePage()
{
    for (CSprite* s : {&m_sprBase, &m_sprStoreNotice, &m_sprProvNotice, &m_sprGenre}) {
        s->SetClip(1);
        s->SetFrame(0.0f);
        s->SetLoop(0);
        s->Evaluate(0);
        s->SetAutoHide(1);
    }
}

// Closes the skip bar that OpenPage opened for this page; the next page opens its own.
void Rankinginfo::NextPage()
{
    SkipBar_Close(0);
    ++m_iPage;
}

void Rankinginfo::Draw()
{
    // In the prepare phase the sprites are not yet laid out for the page.
    if (m_Phase.Phase() == RANKINGINFO_PREPARE) {
        return;
    }
    // The current layer is remembered and selected again at the end, so later drawing is not moved
    // to layer 61.
    const int32_t layer = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    for (CSprite* s : {&m_sprBase, &m_sprStoreNotice, &m_sprRank, &m_sprGold, &m_sprFinalRate, &m_sprQuizPower,
                       &m_sprProvNotice, &m_sprGenre, &m_sprGenreRate, &m_sprGenrePoint, &m_sprGenreName}) {
        s->Draw(nullptr);
    }
    DrawText();
    DrawLayer_Select(layer);
}

void Rankinginfo::DrawText()
{
    if (m_pShopName != nullptr) {
        const SpriteElementValues* v = m_iPageKind == 0   ? m_sprStoreNotice.GetElementValues(40)
                                       : m_iPageKind == 1 ? m_sprProvNotice.GetElementValues(17)
                                                          : nullptr;
        // The genre page has no place for the shop name: it is not printed there.
        if (v != nullptr) {
            FontPrint_Reset();
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetColorF(1.0f, 1.0f, 1.0f, AlphaOf(v));
            FontPrint_SetPriority(3940);
            FontPrint_SetSize(50, 50);
            FontPrint_SetFont(1);
            FontPrint_SetMaxColumns(25);
            FontPrint_PrintfF(v->x, v->y, "%s", m_pShopName);
        }
    }
    // The note further down is tied to the message: without a message neither is printed, and kind
    // 0 has neither.
    if (m_szMessage[0] == '\0' || m_iPageKind == 0) {
        return;
    }
    const SpriteElementValues* m =
        m_iPageKind == 1 ? m_sprProvNotice.GetElementValues(19) : m_sprGenre.GetElementValues(16);
    const float alpha = m != nullptr ? AlphaOf(m) : 1.0f;
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, alpha);
    // The edge colour takes its alpha as an integer, so the 0..1 value is scaled to 0..255.
    FontPrint_SetEdgeColorI(1, 235, 183, 110, int32_t(alpha * 255.0f));
    FontPrint_SetPriority(3994);
    FontPrint_SetSize(27, 27);
    FontPrint_SetFont(0);
    FontPrint_SetMaxColumns(46);
    FontPrint_PrintfF(m != nullptr ? m->x : 0.0f, m != nullptr ? m->y : 0.0f, "%s", m_szMessage);
    const SpriteElementValues* n =
        m_iPageKind == 1 ? m_sprProvNotice.GetElementValues(20) : m_sprGenre.GetElementValues(17);
    if (n == nullptr) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetLayer(61);
    FontPrint_SetPriority(3940);
    FontPrint_SetFont(1);
    FontPrint_SetMaxColumns(54);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetScale(0.7f, 0.6f);
    // The note takes its position from its own element but its alpha from the message's, so both
    // fade together.
    FontPrint_SetColorF(0.0f, 0.0f, 0.0f, AlphaOf(m));
    FontPrint_PrintfF(n->x, n->y, "%s", m_iPageKind == 1 ? kStoreNote : kGenreNote);
}

void Rankinginfo_Create(PnTask* parent)
{
    if (Rankinginfo::Create(parent) != nullptr) {
        DebugLog("[Rankinginfo] RANKING INFO START");
    }
}

// Does nothing when no instance exists, so it may be called more than once.
void Rankinginfo_Delete()
{
    if (Rankinginfo::Get() != nullptr) {
        Rankinginfo::Delete();
        DebugLog("[Rankinginfo] RANKING INFO END");
    }
}

int32_t Rankinginfo_IsFinished()
{
    const Rankinginfo* info = Rankinginfo::Get();
    // There are two pages, 0 and 1, so a higher number means both were shown or skipped. Without
    // an instance it also reports finished, so a caller waiting on it does not wait forever.
    return info == nullptr || info->m_iPage > 1 ? 1 : 0;
}

Rankinginfo* Rankinginfo_Get() { return Rankinginfo::Get(); }
