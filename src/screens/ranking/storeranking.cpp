// storeranking.cpp -- the store ranking screen: the set-up from the kind's file, the header with
// its date, the rows and their values, the pages and sub-pages, the winner panel of result lists,
// the pictures and texts, and the screen's entry points
#include "screens/ranking/storeranking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "displays/widgets/generalbar.h"
#include "game/events/eventparam.h"
#include "player/eventdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "screens/entry/entryservices.h"
#include "screens/notices/notices.h"
#include "screens/ranking/genreranking.h"
#include "screens/ranking/rankevent.h"
#include "screens/ranking/rankingsprites.h"

namespace {

constexpr int32_t kLayer = 61;

// Indexed by the kind's number, so the order of these rows must match that of kLayouts and of the
// ranking kinds.
const StoreRankingKind kKinds[ranking::RANKING_KINDS] = {
    {0, 7, 1, 0, 2, 1, 9, 300},  {8, 0, 5, 1, 0, 1, 2, 300},  {9, 0, 5, 1, 0, 1, 3, 300},
    {10, 0, 1, 1, 1, 0, 2, 460}, {11, 0, 5, 1, 0, 1, 3, 300},
};
struct KindLayout {
    const char *header, *plate, *rank, *power;
    // A placeElement of -1 means that the kind shows no place text; the row's Draw tests for it.
    int32_t positionClip, nameElement, placeElement;
    // How many entries are used depends on the kind's layoutMode: mode 0 takes six (month, day and
    // weekday of the start, then of the end), mode 1 the first three, any other mode the first
    // two. Entries not listed are 0.
    int32_t dates[6];
    // arrow, name, Maxpt, rate, rank, power, gold, place
    int32_t rows[8];
};
const KindLayout kLayouts[ranking::RANKING_KINDS] = {
    {"Genre", "Genre_Plate", "Genre_Rank", "Genre_QuizPawer", 3, 8, 16, {8, 9}, {7, 8, 9, 11, 13, 15, -1, 16}},
    {"SPGenre",
     "Genre_Plate",
     "Genre_Rank",
     "Genre_QuizPawer",
     4,
     8,
     16,
     {72, 73, 74, 75, 76, 77},
     {7, 8, 10, 12, 14, 15, -1, 16}},
    {"Event",
     "Genre_Plate",
     "Genre_Rank",
     "Genre_QuizPawer",
     5,
     8,
     16,
     {68, 69, 70, 71, 72, 73},
     {7, 8, 10, 12, 14, 15, -1, 16}},
    {"Shop", "Shop_Plate", "Total_Rank", "Shop_QuizPawer", 3, 10, -1, {8, 9, 10}, {9, 10, -1, 15, 12, 13, 14, -1}},
    {"Challenge",
     "Challenge_Plate",
     "Genre_Rank",
     "Genre_QuizPawer",
     3,
     11,
     16,
     {65, 66, 67, 68, 69, 70},
     {10, 11, -1, 13, 15, 17, -1, 16}},
};
// Indexes into KindLayout::rows; their order has to stay that of the columns in kLayouts.
enum { kArrow, kName, kMaxpt, kRate, kRank, kPower, kGold, kPlace };

const char kExplanation[] = "・店舗内ランキングの対象となるのは最後にプレイした店舗です。\n"
                            "・店舗内ランキングは毎日一回更新です。\n"
                            "・1ヶ月間プレイされなかった場合、店舗内ランキングから除外されます。";

// An unknown kind becomes kind 0, so the tables can be indexed with the result without another
// check.
int32_t KindOf(int32_t kind) { return kind >= 0 && kind < ranking::RANKING_KINDS ? kind : 0; }

void StartClip(CSprite* s, int32_t clip) { SetSpriteClipFrame(s, clip, 0); }

// Played once from its start, then the next clip looping.
void EnterThenLoop(CSprite* s, int32_t clip, int32_t next)
{
    // The clip is started first, then told not to loop and what follows it. The queued clip stays
    // set until ClearNextClip, which is why PageOut calls that before its leave clip.
    StartClip(s, clip);
    s->SetLoop(0);
    s->SetNextClip(next);
    s->SetNextClipLoop(1);
}

void Attach(CSprite* s, const CSprite* parent, int32_t element)
{
    // A negative element leaves the sprite attached where it was.
    if (element >= 0) {
        s->AttachTo(parent, element);
    }
}

// The top byte of the colour as 0 to 1: 0x80 gives 128 / 255, about 0.5. Without element values
// the result is 0, so whatever takes its alpha from here is invisible.
float AlphaOf(const SpriteElementValues* v) { return v != nullptr ? float((v->colour >> 24) & 0xFFu) / 255.0f : 0.0f; }

// The caller owns the texture and gives it back through FreeText. Both colours start at 0, alpha
// included, so nothing shows until DrawTexts sets them.
CTextTexture* MakeText(const char* text)
{
    CTextTexture* t = new CTextTexture();
    TextTexture_Init(t, 648, 54);
    t->colourA = t->colourB = 0;
    TextTexture_SetText(t, 1, " ", 54.0f);
    TextTexture_SetText(t, 1, text, 54.0f);
    return t;
}

void FreeText(CTextTexture** t)
{
    // The pointer is cleared after the delete, so freeing the same text twice does nothing the
    // second time.
    if (*t != nullptr) {
        TextTexture_Release(*t);
        delete *t;
        *t = nullptr;
    }
}

} // namespace

const StoreRankingKind& StoreRanking_KindRow(int32_t kind) { return kKinds[KindOf(kind)]; }

int32_t StoreRanking_ResultDaysOk(int32_t today, int32_t end)
{
    // Dates are yyyymmdd numbers, split into year, month and day and turned into seconds, so that
    // the difference is right across the ends of months and years.
    const int64_t t = RankEvent_Seconds(today / 10000, (today / 100) % 100, today % 100, 0, 0, 0);
    const int64_t e = RankEvent_Seconds(end / 10000, (end / 100) % 100, end % 100, 0, 0, 0);
    const float d = float(double(e - t) / 86400.0);
    // Accepted are one to seven days after the end. An end two days ago gives -2 and passes; seven
    // days give -7, which the small margin keeps inside; eight days fail. The end day itself gives
    // 0 and fails below.
    if (d <= -7.0001f) {
        DebugLog("CheckSpChallengeRanking ERROR!! , Result Over 7 Days");
        return 0;
    }
    if (d >= 0.0f) {
        DebugLog("CheckSpChallengeRanking ERROR!! , Result or Half ?");
        return 0;
    }
    return 1;
}

// ---- [rows] ----

CStoreRankingRow::~CStoreRankingRow()
{
    // Only a row that went through Setup resets the bar. A screen that ended in its constructor
    // never reached FadeIn, so its rows send nothing.
    if (m_iSetup) {
        const GeneralBarParam reset{-1};
        GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &reset);
    }
}

void CStoreRankingRow::Setup(int32_t index, CSprite* parent, int32_t result, int32_t kind)
{
    // A result list has no movement arrows: the flag is passed on unchanged and read by Fill.
    m_iHideArrow = result;
    m_byKind = uint8_t(KindOf(kind));
    const KindLayout& k = kLayouts[m_byKind];
    const struct {
        CSprite* s;
        const char* name;
        int32_t priority, element;
    } sprites[] = {{&m_Main, k.plate, 2996, -1},
                   {&m_Maxpt, "Genre_Maxpt", 2990, k.rows[kMaxpt]},
                   {&m_Rank, k.rank, 2988, k.rows[kRank]},
                   {&m_Arrow, "Genre_Arrow", 2990, k.rows[kArrow]},
                   {&m_Rate, "Genre_SeitouRitu", 2990, k.rows[kRate]},
                   {&m_Power, k.power, 2990, k.rows[kPower]},
                   {&m_Gold, "Shop_Gold", 2990, k.rows[kGold]},
                   {&m_Area, "Genre_EventArea", 2990, 17},
                   {&m_Floor, "Genre_EventKai", 2988, 18},
                   {&m_Total, "Genre_Totalpt", 2988, 12}};
    for (const auto& s : sprites) {
        Ranking_SetupSprite(s.s, s.name, s.priority);
        s.s->SetLoop(0);
        s.s->SetAutoHide(0);
        s.s->SetVisible(1);
        s.s->SetFrame(0.0f);
        if (s.s != &m_Main) {
            // Each part hangs on the plate's element 0 first; Attach then moves it to the kind's
            // own element if there is one. A column of -1 therefore leaves the part on element 0.
            s.s->AttachTo(&m_Main, 0);
            Attach(s.s, &m_Main, s.element);
        }
    }
    for (CSprite* s : {&m_Area, &m_Floor, &m_Total}) {
        StartClip(s, 0);
    }
    if (index >= 0 && index <= 9) {
        // Elements 12 to 21 of the parent are the places of rows 0 to 9. The pointer is kept and
        // read again in each Draw, so the parent has to outlive the row. An index outside 0 to 9
        // leaves the origin as it was.
        m_pOrigin = parent != nullptr ? parent->GetElementValues(12 + index) : nullptr;
    }
    jbMatrix m;
    Ranking_Translation(&m, m_pOrigin != nullptr ? m_pOrigin->x : 0.0f, m_pOrigin != nullptr ? m_pOrigin->y : 0.0f);
    // The plate gets its place once, here, while the texts add the origin at every draw. The
    // parent must already be evaluated at this point.
    m_Main.SetMatrix(&m);
    m_iSetup = 1;
}

void CStoreRankingRow::SetRecord(ranking::RankingRecord* record)
{
    m_pRecord = record;
    // Undoes what the last record left behind: Fill hides parts without a value and the leave clip
    // turns auto-hide on. Fill comes after this and hides again what the new record lacks.
    for (CSprite* s : {&m_Main, &m_Maxpt, &m_Power, &m_Gold, &m_Rank, &m_Arrow, &m_Rate, &m_Area, &m_Floor, &m_Total}) {
        s->SetLoop(0);
        s->SetAutoHide(0);
        s->SetVisible(1);
        s->SetFrame(0.0f);
    }
    m_iPhase = 1;
    Fill();
    // The request to leave is cleared with the done flag; otherwise the row would leave again as
    // soon as its new entrance ended.
    m_iDone = 0;
    m_iOut = 0;
}

void CStoreRankingRow::Fill()
{
    ranking::RankingRecord* r = m_pRecord;
    // A row without a record keeps its sprites as they are; Update and Draw return early for it
    // too.
    if (r == nullptr) {
        return;
    }
    const KindLayout& k = kLayouts[m_byKind];
    // The rank number sits on a clip of its own. It is written first and the plate then goes back
    // to clip 0, the entrance, which has to be the clip left running.
    SetSpriteClipFrame(&m_Main, k.positionClip, r->m_iPos + 1);
    // Rows enter from the bottom up, 6 frames apart: position 9 waits 0 frames, position 3 waits
    // (9 - 3) x 6 = 36, position 10 waits 54 like any first row of a page. The top entry alone
    // waits 140.4.
    m_Main.SetDelay(r->m_iPos == 0 ? 140.4f : float((9 - r->m_iPos % 10) * 6));
    StartClip(&m_Main, 0);
    const auto clamp = [](int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; };
    m_Rate.SetVisible(r->m_iGetPtRate != -1);
    // In a record -1 stands for no value and hides the part. The rate keeps at least three places,
    // so 5 shows as 005, and values above 10000 show as 10000.
    if (r->m_iGetPtRate != -1) {
        Ranking_WriteNumber(&m_Rate, 0, 5, uint64_t(clamp(r->m_iGetPtRate, 0, 10000)), 3);
    }
    m_Rank.SetVisible(r->m_iRank != -1);
    if (r->m_iRank != -1) {
        // The limited grade is written back to the record, and the choice between power and gold
        // below reads it: 55 becomes 50 in the table as well.
        r->m_iRank = int32_t(clamp(r->m_iRank, 0, 50));
        SetSpriteClipFrame(&m_Rank, 0, r->m_iRank);
    }
    if (r->m_iPower == -1) {
        m_Power.SetVisible(0);
        // The same field feeds two sprites. Below grade 40, which includes a hidden grade of -1,
        // it goes to the ten places of m_Gold; from 40 on it goes to the six places of m_Power.
        // The other sprite is hidden.
        m_Gold.SetVisible(0);
    } else if (r->m_iRank < 40) {
        Ranking_WriteNumber(&m_Gold, 0, 10, uint64_t(r->m_iPower));
        m_Power.SetVisible(0);
    } else {
        Ranking_WriteNumber(&m_Power, 0, 6, uint64_t(r->m_iPower));
        m_Gold.SetVisible(0);
    }
    m_Maxpt.SetVisible(r->m_iMaxPt != -1);
    if (r->m_iMaxPt != -1) {
        Ranking_WriteNumber(&m_Maxpt, 0, 5, uint64_t(r->m_iMaxPt));
    }
    m_Floor.SetVisible(r->m_iFloor != -1);
    m_Area.SetVisible(r->m_iFloor != -1);
    if (r->m_iFloor != -1) {
        Ranking_WriteNumber(&m_Floor, 0, 3, uint64_t(r->m_iFloor));
        SetSpriteClipFrame(&m_Area, 0, EventFloor_GetArea(r->m_iFloor));
    }
    m_Total.SetVisible(r->m_iPoint != -1);
    if (r->m_iPoint != -1) {
        Ranking_WriteNumber(&m_Total, 0, 5, uint64_t(r->m_iPoint));
    }
    m_Arrow.SetVisible(!m_iHideArrow);
    if (!m_iHideArrow) {
        // The stored position counts from 0 and the previous rank from 1, hence the + 1. For rank
        // 5 now, a previous 7 gives frame 1, a previous 3 frame 2 and a previous 5 frame 3. No
        // previous rank, or one beyond lastPage x 10, gives frame 0.
        const int32_t t = r->m_iLastPos, p = r->m_iPos + 1;
        const int32_t frame = t <= 0 || t > kKinds[m_byKind].lastPage * 10 ? 0 : p < t ? 1 : t == p ? 3 : 2;
        SetSpriteClipFrame(&m_Arrow, 0, frame);
    }
}

void CStoreRankingRow::Update()
{
    if (m_pRecord == nullptr) {
        return;
    }
    // Only the plate's clip is advanced; the parts attached to it show still frames that Fill
    // chose.
    m_Main.UpdateScaled(1.0f);
    m_Main.Evaluate(0);
    m_Rank.Evaluate(0);
    // The phases run 1 (entering), 4 (holding), 3 (leaving). m_iOut is looked at only while
    // holding, so a row asked to leave during its entrance finishes that first, and the request is
    // not lost.
    if (m_iPhase == 1 && m_Main.IsEnd()) {
        StartClip(&m_Main, 2);
        m_Main.SetLoop(1);
        m_iPhase = 4;
    } else if (m_iPhase == 4 && m_iOut) {
        StartClip(&m_Main, 1);
        m_Main.SetLoop(0);
        m_Main.SetAutoHide(1);
        m_iPhase = 3;
    } else if (m_iPhase == 3 && m_Main.IsEnd()) {
        // The phase stays at 3 and the flag at 1 until SetRecord starts the row again.
        m_iDone = 1;
    }
}

void CStoreRankingRow::Draw()
{
    if (m_pRecord == nullptr) {
        return;
    }
    for (CSprite* s : {&m_Main, &m_Rate, &m_Maxpt, &m_Floor, &m_Area, &m_Power, &m_Gold, &m_Arrow, &m_Total}) {
        s->Draw(nullptr);
    }
    if (m_byKind == ranking::RANKING_SHOP) {
        jbMatrix m;
        // The store kind's rank sprite is moved 10 to the left by a matrix of its own.
        Ranking_Translation(&m, -10.0f, 0.0f);
        m_Rank.Draw(&m);
    } else {
        m_Rank.Draw(nullptr);
    }
    const KindLayout& k = kLayouts[m_byKind];
    const float ox = m_pOrigin != nullptr ? m_pOrigin->x : 0.0f;
    const float oy = m_pOrigin != nullptr ? m_pOrigin->y : 0.0f;
    // Element values are relative to the plate, and text is not moved by the plate's matrix, so
    // the row's origin is added by hand.
    const SpriteElementValues* name = m_Main.GetElementValues(k.nameElement);
    if (name != nullptr && m_pRecord->m_szName[0] != '\0') {
        Ranking_PrintText(name->x + ox, name->y + oy - 16.0f, {1.0f, 2988, 0, 0, 1.0f}, m_pRecord->m_szName);
    }
    const SpriteElementValues* place = k.placeElement >= 0 ? m_Main.GetElementValues(k.placeElement) : nullptr;
    if (place != nullptr && m_pRecord->m_szPlace[0] != '\0') {
        // The place is cut to 15 half-width columns at three-quarter size, whereas the name above
        // is printed whole.
        Ranking_PrintText(place->x + ox, place->y + oy - 11.0f, {0.75f, 2988, 15, 1, 1.0f}, m_pRecord->m_szPlace);
    }
}

// ---- [screen] ----

CStoreRanking::CStoreRanking(PnTask* parent, int32_t kind) : CScreenTask(parent), m_iKind(KindOf(kind))
{
    ChangePhase(kPhases, SRANK_FADE_IN);
    snprintf(m_Table.explanation, sizeof(m_Table.explanation), "%s", kExplanation);
    if (m_iKind == ranking::RANKING_SHOP) {
        // The store list has no result period; the others ask whether theirs is running. This
        // value later picks the base's clip, the arrows, the bar title and the winner panel.
        m_iResult = 0;
    } else if (m_iKind == ranking::RANKING_CHALLENGE) {
        m_iResult = SpChallenge_IsOpen() ? 0 : 1;
    } else {
        m_iResult = Ranking_IsResultPeriod();
    }
    if (!m_Table.Load(m_iKind, 0, m_iResult)) {
        // With m_iEnd set, Update and Draw do nothing. SetupHeader is skipped, so no sprite has
        // been set up by then.
        m_iEnd = 1;
        return;
    }
    // Records, captions and pictures are used in place from m_Table, so it has to stay loaded and
    // unchanged for as long as the screen runs.
    m_pRecords = m_Table.records;
    m_pExplain = m_Table.title;
    if (m_iKind == ranking::RANKING_SHOP) {
        m_pCaption = m_Table.shopName;
    }
    m_Table.GetDate(&m_iYear, &m_iMonth, &m_iDay);
    for (int32_t i = 0; i < 3; ++i) {
        m_pPicture[i] = m_Table.GetTexture(i);
    }
    if (m_iKind == ranking::RANKING_CHALLENGE && !CheckSpChallengeRanking()) {
        m_iEnd = 1;
        return;
    }
    SetupHeader();
}

CStoreRanking::~CStoreRanking()
{
    ReleaseTexts();
    FreeText(&m_pCaptionTex);
    // The date sprites come from new in SetupHeader; places the layout did not use are null, which
    // delete accepts.
    for (CSprite*& s : m_pDate) {
        delete s;
        s = nullptr;
    }
}

void CStoreRanking::ReleaseTexts()
{
    FreeText(&m_pNameTex);
    FreeText(&m_pPointTex);
}

int32_t CStoreRanking::CheckSpChallengeRanking()
{
    SpChallengeInfo info{};
    // The table's id is the challenge's volume plus 100: id 103 belongs to volume 3.
    const int32_t volume = m_Table.id - 100;
    if (m_iResult == 0) {
        // The current challenge (volume 0 asks for it): none, or the table's own volume.
        if (SpChallenge_GetInfo(0, &info) == 0 || SpChallenge_GetInfo(volume, &info) != 0) {
            return 1;
        }
        DebugLog("CheckSpChallengeRanking ERROR!! , Half ID Error");
        return 0;
    }
    if (SpChallenge_GetInfo(volume, &info) == 0) {
        DebugLog("CheckSpChallengeRanking ERROR!! , Result Load Error");
        return 0;
    }
    // The end date was filled in by the lookup just above, so that call has to succeed first.
    return StoreRanking_ResultDaysOk(WzMisc::GetUintDay(), info.EndDate);
}

void CStoreRanking::SetupHeader()
{
    const KindLayout& k = kLayouts[m_iKind];
    char anim[64];
    snprintf(anim, sizeof(anim), "%s", k.header);
    Ranking_SetupSprite(&m_Base, anim, 3004);
    // The result clip 0, the interim 1; the store kind has only clip 0.
    StartClip(&m_Base, m_iResult || m_iKind == ranking::RANKING_SHOP ? 0 : 1);
    m_Base.SetLoop(0);
    m_Base.SetAutoHide(1);
    m_Base.SetVisible(1);
    Ranking_SetupSprite(&m_Title, "Genre_Base", 3040);
    StartClip(&m_Title, 0);
    m_Title.SetLoop(0);
    // Title and panel are prepared here but stay hidden until OpenTitle and OpenWinner show them.
    // The title has to be evaluated now, because the rows take their places from its elements in
    // FadeIn.
    m_Title.SetVisible(0);
    Ranking_SetupSprite(&m_Panel, "Genre_GenreMaster", 2960);
    SetSpriteClipFrame(&m_Panel, 3, 0);
    StartClip(&m_Panel, 0);
    m_Panel.SetLoop(0);
    m_Panel.SetVisible(0);

    int32_t dates[2] = {0, 0};
    const int32_t mode = kKinds[m_iKind].layoutMode;
    if (m_iKind == ranking::RANKING_GENRE && m_iResult) {
        // A genre result is headed with the month before the file's date: May becomes April, and
        // January becomes December of the year before. The members themselves change, so the stamp
        // and the bar title follow, and this may run only once per screen.
        if (m_iMonth <= 1) {
            m_iMonth = 12;
            --m_iYear;
        } else {
            --m_iMonth;
        }
    } else if (mode == 0 && m_iKind != ranking::RANKING_CHALLENGE) {
        // Without a current event both dates stay 0 and the header shows 00 for month and day.
        if (const CEventParam* event = EventParamMgr_GetCurrentEvent()) {
            dates[0] = int32_t(event->m_Conf.start);
            dates[1] = int32_t(event->m_Conf.end);
        }
    } else if (m_iKind == ranking::RANKING_CHALLENGE) {
        SpChallengeInfo info{};
        if (SpChallenge_GetInfo(m_Table.id - 100, &info) != 0) {
            dates[0] = info.StartDate;
            dates[1] = info.EndDate;
        }
    }
    const auto make = [this, &k](int32_t place, const char* name) {
        // Each place is made once; the destructor deletes what m_pDate holds, so a second call for
        // the same place would lose the first sprite.
        CSprite* s = new CSprite();
        Ranking_SetupSprite(s, name, 2996);
        s->SetVisible(1);
        s->AttachTo(&m_Base, k.dates[place]);
        m_pDate[place] = s;
        return s;
    };
    if (mode == 0) {
        for (int32_t e = 0; e < 2; ++e) {
            // Places 0 to 2 are the start, 3 to 5 the end. A date ending in 1224 splits into 12
            // and 24. Both numbers keep two places, so May shows as 05.
            Ranking_WriteNumber(make(3 * e, "Num_Month_Small"), 0, 2, uint64_t((dates[e] / 100) % 100), 2);
            Ranking_WriteNumber(make(3 * e + 1, "Num_Month_Small"), 0, 2, uint64_t(dates[e] % 100), 2);
            // A date of 0 is not a day the calendar could name, so it takes frame 0 without
            // asking.
            SetSpriteClipFrame(make(3 * e + 2, "Week"), 0, dates[e] != 0 ? Ranking_WeekdayFrame(dates[e]) : 0);
        }
    } else {
        Ranking_WriteNumber(make(0, "Num_Year"), 0, 4, uint64_t(m_iYear < 0 ? 0 : m_iYear), 4);
        Ranking_WriteNumber(make(1, "Num_Month_Big"), 0, 2, uint64_t(m_iMonth < 0 ? 0 : m_iMonth), 2);
        if (mode == 1) {
            Ranking_WriteNumber(make(2, "Num_Month_Big"), 0, 2, uint64_t(m_iDay < 0 ? 0 : m_iDay), 2);
        }
    }
    const int32_t priorities[3] = {2940, 2940, 2940};
    Ranking_SetupStamp(m_Stamp, priorities, m_iYear, m_iMonth, m_iDay);
    // Every kind gets a stamp, but it stays hidden until OpenHeader shows it for kinds with
    // extras.
    for (CSprite& s : m_Stamp) {
        s.SetVisible(0);
    }
    FreeText(&m_pCaptionTex);
    if (m_pCaption != nullptr && m_pCaption[0] != '\0') {
        // At most 42 bytes reach the texture; the longer original is still what DrawTexts prints
        // once the title is up.
        char caption[43];
        snprintf(caption, sizeof(caption), "%s", m_pCaption);
        m_pCaptionTex = new CTextTexture();
        TextTexture_Init(m_pCaptionTex, 3108, 74);
        m_pCaptionTex->colourA = m_pCaptionTex->colourB = 0;
        TextTexture_SetText(m_pCaptionTex, 1, caption, 74.0f);
        const size_t bytes = strlen(caption);
        if (bytes > 16) {
            // Longer captions are squeezed to the width of 16 bytes: 20 bytes give a scale of 0.8,
            // 32 bytes 0.5.
            m_pCaptionTex->scaleX = 16.0f / float(bytes);
            m_pCaptionTex->scaleY = 1.0f;
        }
    }
}

void CStoreRanking::Update()
{
    if (m_iEnd) {
        return;
    }
    // Sprites and rows move before the phases run, so a phase sees this frame's clips. A row told
    // to leave by a phase therefore reacts in the next frame.
    for (CSprite* s : {&m_Base, &m_Title, &m_Panel, &m_Stamp[RANKING_STAMP_TEXT], &m_Stamp[RANKING_STAMP_YEAR],
                       &m_Stamp[RANKING_STAMP_MONTH], &m_Stamp[RANKING_STAMP_DAY]}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    for (CStoreRankingRow& r : m_Rows) {
        r.Update();
    }
    RunRows(kPhases);
}

// ---- [the states] ----
//
// Each state with its frames and the state after. The rows' bind waits for the title's clip and the
// hold for the kind's frames (a row's frames are one number), the panel and the rows for their
// clips; a state that acts in its first frame goes on from its step.

const ScreenPhase<CStoreRanking> CStoreRanking::kPhases[] = {
    {SRANK_FADE_IN, "fade in", 0.0f, SRANK_BASE, &CStoreRanking::FadeIn},
    {SRANK_BASE, "base", 0.0f, SRANK_HEADER, &CStoreRanking::BaseOpened},
    {SRANK_HEADER, "header", 0.0f, SRANK_TITLE, &CStoreRanking::OpenHeader},
    {SRANK_TITLE, "title", 0.0f, SRANK_ROWS, &CStoreRanking::OpenTitle},
    {SRANK_ROWS, "rows", &CStoreRanking::RowsFrames, SRANK_ROWS_SET, nullptr, nullptr, &CStoreRanking::FillRows},
    {SRANK_ROWS_SET, "rows set", kNextFrame, SRANK_HOLD, nullptr},
    {SRANK_HOLD, "hold", &CStoreRanking::HoldFrames, SRANK_HOLD, &CStoreRanking::HoldPage},
    {SRANK_WINNER, "winner", 0.0f, SRANK_OUT, &CStoreRanking::OpenWinner},
    {SRANK_OUT, "out", 0.0f, SRANK_OUT_WAIT, &CStoreRanking::PageOut},
    {SRANK_ROWS_OUT, "rows out", 0.0f, SRANK_OUT_WAIT, &CStoreRanking::RowsOut},
    {SRANK_OUT_WAIT, "out wait", 15.0f, SRANK_NEXT_PAGE, nullptr},
    {SRANK_NEXT_PAGE, "next page", 0.0f, SRANK_TITLE, &CStoreRanking::NextPage},
    {SRANK_END, "end", 0.0f, SRANK_END, &CStoreRanking::EndRanking},
};

void CStoreRanking::FadeIn()
{
    ScreenFade_Start(1, 1, 8.0f);
    for (int32_t i = 0; i < 10; ++i) {
        // The rows are set up once for the whole screen; the pages only change their records.
        m_Rows[i].Setup(i, &m_Title, m_iResult, m_iKind);
    }
    GoOn();
}

void CStoreRanking::BaseOpened()
{
    // Waits for the base's clip to play to its length; until then the phase is simply entered
    // again each frame.
    if (m_Base.GetFrame() >= float(m_Base.GetClipLength())) {
        GoOn();
    }
}

void CStoreRanking::OpenHeader()
{
    const StoreRankingKind& kind = kKinds[m_iKind];
    // For kind 0 the year and month are packed above the title number: year 2010, month 5 and
    // title 15 give 0x07DA050F. The other kinds send a bare number.
    const int32_t title = m_iKind == 0   ? (m_iYear << 16) + (m_iMonth << 8) + (m_iResult ? 14 : 15)
                          : m_iKind == 2 ? (m_iResult ? 19 : 20)
                          : m_iKind == 3 ? 25
                                         : (m_iResult ? 27 : 26);
    const GeneralBarParam p{title};
    GeneralBar_SendCommand(1, GENERALBAR_OPEN, &p);
    m_iBarTitle = title;
    if (kind.extras) {
        // The four extras: the update stamp's text and date.
        for (int32_t i = RANKING_STAMP_TEXT; i < RANKING_STAMP_PARTS; ++i) {
            m_Stamp[i].SetVisible(1);
            EnterThenLoop(&m_Stamp[i], 0, 2);
        }
    }
    // The opening text goes with the base's clip. The caption's fade restarts below zero as a
    // pause: at a frame delta of 1 it takes 12.5 frames to reach 0 and as many again to be fully
    // visible.
    m_pExplain = nullptr;
    m_fCaptionFade = -1.0f;
    GoOn();
}

void CStoreRanking::OpenTitle()
{
    const StoreRankingKind& kind = kKinds[m_iKind];
    // This phase comes round for every page, but a title still on screen is left alone. It enters
    // again only at the start or after PageOut has sent it away.
    if (!m_Title.IsVisible()) {
        m_Title.SetVisible(1);
        // Clip 3 picks the heading and is evaluated first; clip 0 then plays the entrance with
        // that heading in place.
        SetSpriteClipFrame(&m_Title, 3, kind.titleFrame + m_iSubPage);
        EnterThenLoop(&m_Title, 0, 2);
    }
    GoOn();
}

// The rows are bound once the title's clip length less 25 frames is reached (in the frame after the
// title at the soonest).
float CStoreRanking::RowsFrames() const { return std::max(AtFrames(float(m_Title.GetClipLength() - 25)), kNextFrame); }

void CStoreRanking::FillRows()
{
    const StoreRankingKind& kind = kKinds[m_iKind];
    for (int32_t i = 0; i < 10; ++i) {
        // Pages run from the lowest ranks to the top: with lastPage 9, page 0 binds records 90 to
        // 99 and page 9 records 0 to 9.
        const int32_t e = i + (kind.lastPage - m_iPage) * 10;
        // The table holds 100 records: an index past them binds the first.
        m_Rows[i].SetRecord(&m_pRecords[e < 0 || e >= ranking::RANKINGTABLE_RECORDS ? 0 : e]);
    }
}

// A page stands more than its kind's frames.
float CStoreRanking::HoldFrames() const { return float(kKinds[m_iKind].hold); }

void CStoreRanking::HoldPage()
{
    const StoreRankingKind& kind = kKinds[m_iKind];
    if (RowOver()) {
        // Between pages only the rows leave and the title stays. The last page goes through the
        // winner phase, even for lists without a panel.
        ChangePhase(kPhases, m_iPage < kind.lastPage ? SRANK_ROWS_OUT : SRANK_WINNER);
    }
}

void CStoreRanking::OpenWinner()
{
    const StoreRankingKind& kind = kKinds[m_iKind];
    // Lists without the panel pass straight on to PageOut, which tests the same condition; the two
    // have to agree.
    if (m_iResult && kind.winnerPanel) {
        m_Panel.SetVisible(1);
        SetSpriteClipFrame(&m_Panel, 3, kind.titleFrame + m_iSubPage);
        StartClip(&m_Panel, 0);
        m_Panel.SetAutoHide(0);
        m_Panel.SetLoop(0);
        m_iPanelPhase = 1;
        const ranking::RankingRecord& top = m_pRecords[0];
        snprintf(m_szWinnerName, sizeof(m_szWinnerName), "%s", top.m_szName);
        if (m_iKind == ranking::RANKING_CHALLENGE) {
            snprintf(m_szWinnerPoints, sizeof(m_szWinnerPoints), "Total%ipt", top.m_iPoint);
        } else {
            snprintf(m_szWinnerPoints, sizeof(m_szWinnerPoints), "Max%ipt", top.m_iMaxPt);
        }
        // The pointers are overwritten without freeing, so NextPage has to have released the old
        // texts before this runs again.
        m_pNameTex = MakeText(m_szWinnerName);
        m_pPointTex = MakeText(m_szWinnerPoints);
    }
    GoOn();
}

void CStoreRanking::PageOut()
{
    const StoreRankingKind& kind = kKinds[m_iKind];
    // Without a panel this takes one frame: rows and title are sent off and the fixed wait
    // follows.
    if (!(m_iResult && kind.winnerPanel)) {
        for (CStoreRankingRow& r : m_Rows) {
            r.m_iOut = 1;
        }
        StartClip(&m_Title, 1);
        m_Title.SetLoop(0);
        m_Title.SetAutoHide(1);
        m_Title.ClearNextClip();
        // With a panel the phase repeats each frame and acts only when the panel's clip ends:
        // entrance (1), stand (4), leave (3).
        GoOn();
    } else if (m_Panel.IsEnd()) {
        if (m_iPanelPhase == 1) {
            StartClip(&m_Panel, 2);
            // Half speed makes the panel stand twice as long as its clip. The speed goes back to 1
            // for the leave clip below.
            m_Panel.SetSpeed(0.5f);
            m_iPanelPhase = 4;
        } else if (m_iPanelPhase == 4) {
            StartClip(&m_Panel, 1);
            m_Panel.SetLoop(0);
            m_Panel.SetSpeed(1.0f);
            m_iPanelPhase = 3;
            // Rows and title start leaving together with the panel, not after it.
            for (CStoreRankingRow& r : m_Rows) {
                r.m_iOut = 1;
            }
            StartClip(&m_Title, 1);
            m_Title.SetLoop(0);
            m_Title.SetAutoHide(1);
            m_Title.ClearNextClip();
        } else {
            m_Panel.SetVisible(0);
            m_iPanelPhase = 1;
            // The panel's leave clip has already given the rows their time, so the 15-frame wait
            // is skipped.
            ChangePhase(kPhases, SRANK_NEXT_PAGE);
        }
    }
}

void CStoreRanking::RowsOut()
{
    for (CStoreRankingRow& r : m_Rows) {
        r.m_iOut = 1;
    }
    GoOn();
}

void CStoreRanking::NextPage()
{
    const StoreRankingKind& kind = kKinds[m_iKind];
    // Runs before any branch, so the winner texts are gone whether another page, another sub-page
    // or the end follows.
    ReleaseTexts();
    if (m_iPage < kind.lastPage) {
        ++m_iPage;
        GoOn();
    } else if (m_iSubPage >= kind.lastSubPage) {
        ChangePhase(kPhases, SRANK_END);
    } else {
        ++m_iSubPage;
        GoOn();
    }
}

void CStoreRanking::EndRanking()
{
    ScreenFade_Start(2, 1, 8.0f);
    // From here on Update and Draw return at once, while the fade just started runs on outside
    // this screen.
    m_iEnd = 1;
}

void CStoreRanking::DrawTexts()
{
    for (CTextTexture* t : {m_pNameTex, m_pPointTex}) {
        const SpriteElementValues* v = m_Panel.GetElementValues(t == m_pNameTex ? 7 : 8);
        if (t == nullptr || v == nullptr) {
            continue;
        }
        // The texts borrow the alpha of the panel's element 4 and so fade with the panel; their
        // places come from elements 7 and 8.
        const uint32_t alpha = uint32_t(AlphaOf(m_Panel.GetElementValues(4)) * 255.0f);
        t->colourA = t->colourB = alpha << 24;
        TextTexture_Draw(t, v->x, v->y + (t == m_pNameTex ? 4.0f : -4.0f), -1.3048f, 1, 1, 0);
    }
    if (m_pCaption != nullptr) {
        m_fCaptionFade += FrameTimer_GetFrameDelta() * 0.08f;
        const float fade = m_fCaptionFade < 0.0f ? 0.0f : m_fCaptionFade > 1.0f ? 1.0f : m_fCaptionFade;
        const int32_t alpha = int32_t(fade * 255.0f);
        // Up to the header phase the caption is a texture on the base and is drawn only if that
        // texture exists, which is what makes its use in the loop below valid. Later it is printed
        // on the title.
        const SpriteElementValues* v = m_Phase.Phase() > SRANK_HEADER ? m_Title.GetElementValues(3)
                                       : m_pCaptionTex != nullptr     ? m_Base.GetElementValues(11)
                                                                      : nullptr;
        if (v != nullptr) {
            const float radius = m_Phase.Phase() > SRANK_HEADER ? 3.0f : 4.5f;
            // Passes 0 to 31 draw the outline, one every 11.25 degrees around a full circle; pass
            // 8 lies at 90 degrees, straight along y. Pass 32 draws the face at the centre, over
            // the outline.
            for (int32_t i = 0; i <= 32; ++i) {
                const float a = float(i) * 11.25f * 3.14159265f / 180.0f;
                const float x = i < 32 ? v->x + radius * std::cos(a) : v->x;
                const float y = i < 32 ? v->y + radius * std::sin(a) : v->y;
                if (m_Phase.Phase() > SRANK_HEADER) {
                    FontPrint_Reset();
                    FontPrint_SetSize(45, 45);
                    FontPrint_SetHAlign(1);
                    FontPrint_SetVAlign(1);
                    FontPrint_SetFont(1);
                    FontPrint_SetMaxColumns(27);
                    FontPrint_SetPriority(i < 32 ? 2940 : 2938);
                    if (i < 32) {
                        FontPrint_SetColor(69, 34, 8, alpha);
                    } else {
                        // White above, the caption's gold below.
                        FontPrint_SetEdgeColorI(0, 255, 255, 255, alpha);
                        FontPrint_SetEdgeColorI(1, 225, 163, 90, alpha);
                    }
                    FontPrint_PrintfF(x, y, "%s", m_pCaption);
                } else {
                    // The shadows in one colour (mode 0); the face in mode 2: colour B on its top
                    // edge (white), colour A on its bottom edge (gold).
                    const uint32_t a = uint32_t(alpha) << 24;
                    m_pCaptionTex->mode = i < 32 ? 0 : 2;
                    m_pCaptionTex->colourA = i < 32 ? a | 0x452208u : a | 0xEFA26Bu;
                    m_pCaptionTex->colourB = i < 32 ? a | 0x452208u : a | 0xFFFFFFu;
                    TextTexture_Draw(m_pCaptionTex, x, y, i < 32 ? -1.3048f : -1.3044f, 1, 1, 0);
                }
            }
        }
    }
    // The pointer is null once OpenHeader has run, so this text shows only while the base opens.
    if (m_pExplain != nullptr && (m_iKind == ranking::RANKING_SHOP || m_iKind == ranking::RANKING_CHALLENGE)) {
        if (const SpriteElementValues* v = m_Base.GetElementValues(m_iKind == ranking::RANKING_SHOP ? 33 : 51)) {
            FontPrint_Reset();
            FontPrint_SetLayer(kLayer);
            FontPrint_SetPriority(2940);
            FontPrint_SetMaxColumns(56);
            FontPrint_SetFont(1);
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetScale(1.0f, 1.0f);
            FontPrint_SetColorF(0.0f, 0.0f, 0.0f, AlphaOf(v));
            FontPrint_PrintfF(v->x, v->y - 10.0f, "%s", m_pExplain);
        }
    }
}

void CStoreRanking::Draw()
{
    if (m_iEnd) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Base.Draw(nullptr);
    m_Title.Draw(nullptr);
    m_Panel.Draw(nullptr);
    for (CSprite* s : m_pDate) {
        if (s != nullptr) {
            s->Draw(nullptr);
        }
    }
    for (CStoreRankingRow& r : m_Rows) {
        r.Draw();
    }
    // The pictures in their draw orders: the full-screen one behind the list's sprites.
    if (const SpriteElementValues* v = m_Base.GetElementValues(3)) {
        // The rectangle is 6 larger than the picture each way and serves as its frame. The higher
        // order value, 2942 against 2940, puts it behind.
        if (m_pPicture[0] != nullptr) {
            const uint32_t a = uint32_t(AlphaOf(v) * 255.0f) << 24;
            WzMisc::DrawRect(int32_t(v->x), int32_t(v->y), 518, 166, a | 0x10B6FFu, 2942);
            WzMisc::DrawTexQuad(v->x, v->y, 512.0f, 160.0f, m_pPicture[0], 2940, a | 0xFFFFFFu, 0);
        }
    }
    if (m_pPicture[1] != nullptr && m_Title.IsVisible()) {
        if (const SpriteElementValues* v = m_Title.GetElementValues(8)) {
            const float f = m_Title.GetFrame() * 15.0f;
            // During the entrance clip the picture fades in by 15 per frame and is full from frame
            // 17 (17 x 15 = 255). In the other clips it is opaque.
            const uint32_t a = m_Title.GetClip() == 0 ? uint32_t(f > 255.0f ? 255.0f : f) : 255u;
            WzMisc::DrawTexQuad(v->x, v->y, 396.0f, 48.0f, m_pPicture[1], 2940, (a << 24) | 0xFFFFFFu, 0);
        }
    }
    if (m_pPicture[2] != nullptr) {
        WzMisc::DrawTexQuad(512.0f, 384.0f, 1024.0f, 768.0f, m_pPicture[2], 3060, 0xFFFFFFFFu, 0);
    }
    DrawTexts();
    // The stamp selects layer 62 itself and returns to this one, so it can be drawn before the
    // caller's layer is restored.
    Ranking_DrawStamp(m_Stamp);
    DrawLayer_Select(old);
}

// ---- [entry points] ----

void StoreRanking_Create(PnTask* parent, int32_t kind) { CStoreRanking::Create(parent, kind); }

int32_t StoreRanking_IsEnd()
{
    const CStoreRanking* screen = CStoreRanking::Get();
    // No screen counts as ended, so a caller waiting for the end does not hang after a kill.
    return screen == nullptr ? 1 : screen->IsEnd();
}

void StoreRanking_Kill()
{
    if (CStoreRanking::Get() == nullptr) {
        return;
    }
    // The screen goes first, so none of its draws can follow the release of the textures.
    CStoreRanking::Delete();
    for (int32_t i = 0; i < 3; ++i) {
        SpChallenge_ReleaseTexture(i);
    }
}

CStoreRanking* StoreRanking_Get() { return CStoreRanking::Get(); }
