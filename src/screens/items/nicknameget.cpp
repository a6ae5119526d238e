// nicknameget.cpp -- the title get screen: creation by kind, the outer states and the step table of
// an entry, the skip, the layout and drawing ([screen]); the title count, the count-up part and the
// VIP card ([vip])
#include "screens/items/nicknameget.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/text.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/seats.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/items/nameplatetask.h"
#include "screens/items/resultawards.h"

namespace {
// Shows newly won titles one after another, and the VIP cards that fall due at certain title
// counts. The constructor collects the entries for the kind and works out the starting count.
// Update then waits for the banks, builds the layout and runs two nested tables: the phases choose
// the next entry or the end, and the steps play one entry. CloseEntry advances the index and
// returns to the first phase, until no entry is left and m_iEnd is set. Draw places the title
// plate and the text by elements of the animated parts.
constexpr const char* kBank = "v2_nicknameget";
constexpr const char* kPlateBank = "titleplate_c";
constexpr int32_t kLayer = 61;

// ---- [screen] ----

// Where a skip goes in each step of the show (-1: no skip in that step).
constexpr int32_t kSkipTo[13] = {-1,
                                 -1,
                                 NICKGET_STEP_COMMENT,
                                 -1,
                                 NICKGET_STEP_COMMENT,
                                 -1,
                                 NICKGET_STEP_COMMENT_END,
                                 -1,
                                 -1,
                                 -1,
                                 NICKGET_STEP_VIPCARD_OUT,
                                 -1,
                                 -1};

struct PartRow {
    const char* anim;
    int32_t startClip;
};
// The rows are indexed by the NNG_ part numbers, so their order must match them. NNG_COUNTUP has
// to stay last, because UpdateParts runs the parts before it in one loop and handles it apart.
constexpr PartRow kPartRows[NNG_PARTS] = {
    {"NickNameGet_plate_01", 2}, {"NickNameGet_plate_02", 2}, {"NickNameGet_title", 2},   {"NickNameGet_NickName", 5},
    {"NickNameGet_Shine", 3},    {"NickNameGet_VipCard", 2},  {"NickNameGet_CountUp", 2},
};

// Play clip n, then m.
void PlayThen(CSprite* s, int32_t clip, int32_t next)
{
    // Auto-hide is switched off again because PlayOut leaves it on; a part replayed for the next
    // entry would otherwise keep that setting.
    s->SetFrame(0.0f);
    s->SetVisible(1);
    s->SetAutoHide(0);
    s->SetClip(clip);
    s->SetLoop(0);
    s->SetNextClip(next);
    s->SetNextClipLoop(1);
}

void PlaySe(const char* path, int32_t row, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, row, column, 512.0f, 0);
}
void PlayVoice(const char* path, int32_t row, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, row, column, 512.0f, 0);
}

// ---- [vip] ----

// Digit i of v, -1 when absent (v / 10^i is 0).
int32_t Digit(int32_t v, int32_t i)
{
    int32_t p = 1;
    for (int32_t k = 0; k < i; ++k) {
        p *= 10;
    }
    // For 305 the digits 0, 1 and 2 are 5, 0 and 3, and digit 3 is -1. A value of 0 has no digits
    // at all, not even digit 0, which is why DigitOr0 exists.
    return v / p > 0 ? (v % (p * 10)) / p : -1;
}
int32_t DigitOr0(int32_t v, int32_t i)
{
    const int32_t d = Digit(v, i);
    return d < 0 ? 0 : d > 9 ? 9 : d;
}
void SetClipFrame(CSprite* s, int32_t clip, int32_t frame)
{
    // The evaluation has to follow at once: one sprite is posed through several clips in a row,
    // and the next call overwrites both clip and frame.
    s->SetClip(clip);
    s->SetFrame(float(frame));
    s->Evaluate(0);
}

// The calendar date of a day number (days after 1970-01-01; the Japan-time date of its midnight UTC).
void DayToDate(int32_t day, int32_t* month, int32_t* dom)
{
    // Counts years from 1 March, so that a leap day falls at the end of a year, in eras of 400
    // years or 146097 days. Day 0 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10,
    // which is month 1, day 1. The adjustment for negative z makes the division round down.
    int32_t z = day + 719468;
    const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int32_t doe = z - era * 146097;
    const int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int32_t mp = (5 * doy + 2) / 153;
    *dom = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
}

CPlayerData* Own() { return Game_GetMyPlayerData(); }

} // namespace

int32_t VipCard_Interval(int32_t c)
{
    if (g_pGameParam == nullptr) {
        return 0;
    }
    const auto& t = g_pGameParam->VipCardParam1_Tbl;
    // The first column of rows 1 and 2 holds the count at which that row begins; row 0 covers
    // everything below. With starts of 50 and 100, a count of 49 uses row 0, 50 uses row 1 and 100
    // uses row 2.
    const int32_t row = c < t[1][0] ? 0 : c < t[2][0] ? 1 : 2;
    const int32_t n = t[row][1];
    if (n <= 0) {
        // The latch lasts as long as the program, so one message appears however often the
        // interval is asked for.
        static int32_t s_logged = 0;
        if (!s_logged) {
            DebugLog("[CV2NickNameGet]VipCardParam1_Tbl row %d has the interval %d: no VIP card", int(row), int(n));
            s_logged = 1;
        }
        return 0;
    }
    return n;
}

int32_t VipCard_IsDue(int32_t c)
{
    const int32_t n = VipCard_Interval(c);
    // The test of n comes first and keeps the remainder from dividing by zero. With an interval of
    // 10, counts 10 and 20 are due, 25 is not, and neither is 0.
    return n > 0 && c > 0 && c % n == 0 ? 1 : 0;
}

// ---- [screen] ----

CV2NickNameGet::CV2NickNameGet(PnTask* parent, int32_t kind, int32_t value) : CScreenTask(parent)
{
    m_iKind = kind;
    CPlayerData* own = Own();
    if (kind == NICKNAMEGET_VIPCARD) {
        // The value carries the mode in its thousands and the added days in the rest: 10007 is
        // mode 1 with 7 days, 20015 is mode 2 with 15. Anything outside 10000 to 10999 and 20000
        // to 20999 is mode 0.
        const int32_t high = value / 1000;
        m_iVipMode = high == 10 ? 1 : high == 20 ? 2 : 0;
        m_iVipDaysAdded = m_iVipMode == 1 ? value - 10000 : m_iVipMode == 2 ? value - 20000 : 0;
        if (own != nullptr) {
            // For this kind the first three slots hold three different things: remaining days,
            // limit day and start day. ShowVipCard reads them by these positions when the mode is
            // not 0. For the result kind the same array is a list with one slot per card.
            m_VipRestDays[0] = own->m_ICCardData.GetVipRemainDays();
            m_VipRestDays[1] = own->m_ICCardData.m_PlayData.VipLimit;
            m_VipRestDays[2] = own->m_ICCardData.m_PlayData.VipStart;
        }
    }
    switch (kind) {
    case NICKNAMEGET_CARDIN:
        // The game flow's check ran the card-in pass already; otherwise it runs here.
        if (own != nullptr && NickNameMgr_TakeCheckedCardInList(own, m_GetList) == 0) {
            NickNameMgr_StartGet(own, m_GetList);
            NickNameMgr_StartGetFinish(own);
        }
        break;
    case NICKNAMEGET_RESULT:
        if (own != nullptr) {
            const int32_t type = Game_GetGameType();
            NickNameMgr_GetResultTitles(own, m_TitleList,
                                        type == GAMETYPE_DOUBLES  ? 7
                                        : type == GAMETYPE_SHOP4P ? 4
                                                                  : 0);
        }
        break;
    case NICKNAMEGET_DELIVERED:
        if (own != nullptr) {
            NickNameMgr_TakeServerTitles(own, m_TitleList);
        }
        break;
    case NICKNAMEGET_CARDIN_EVENT:
        if (own != nullptr) {
            NickNameMgr_StartGetEvent(own, m_GetList);
            NickNameMgr_StartGetFinish(own);
        }
        break;
    default: break;
    }
    // The title count.
    if (m_iVipMode == 0) {
        // A value other than 0 replaces the player's own count. The count shown starts below the
        // end by the number of new titles, as CountStep adds one per entry: an end of 25 with 3
        // titles starts at 22.
        m_iTitleCountEnd = value != 0 ? value : NickNameMgr_GetTitleCount(own);
        m_iTitleCountEnd = m_iTitleCountEnd < 0 ? 0 : m_iTitleCountEnd;
        m_iTitleCount = m_iTitleCountEnd;
        if (kind == NICKNAMEGET_RESULT) {
            for (uint16_t id : m_TitleList) {
                m_iTitleCount -= id != 0 ? 1 : 0;
            }
            // Copied before the loop below grants any days, so CountStep can still tell which
            // cards to show, working from the history as it was at the start.
            m_iVipGetHisCopy = own != nullptr ? own->m_ICCardData.m_PlayData.VipGetHis : 0;
            for (int32_t k = m_iTitleCount + 1; own != nullptr && k <= m_iTitleCountEnd; ++k) {
                if (VipCard_IsDue(k) && own->IsVipGetHisBelow(k)) {
                    // The result kind grants all its days here, before the show runs. g_pGameParam
                    // cannot be null at this point, since VipCard_IsDue is 0 without it.
                    own->AddVipDays(g_pGameParam->VipCardParam2_Tbl[0], k);
                    for (int32_t l = 0; l < NICKNAMEGET_LIST; ++l) {
                        // A slot with 0 remaining days counts as free. The slots fill in the order
                        // the cards fall due, which is the order ShowVipCard reads them in.
                        if (m_VipRestDays[l] == 0) {
                            m_VipRestDays[l] = own->m_ICCardData.GetVipRemainDays();
                            m_VipLimitDay[l] = own->m_ICCardData.m_PlayData.VipLimit;
                            break;
                        }
                    }
                }
            }
        } else if (kind == NICKNAMEGET_DELIVERED) {
            m_iTitleCount = m_iTitleCountEnd = 0;
        } else if (kind == NICKNAMEGET_CARDIN || kind == NICKNAMEGET_CARDIN_EVENT) {
            for (const TitleGetPair& p : m_GetList) {
                m_iTitleCount -= p.get != 0 ? 1 : 0;
            }
        }
    }
    // Without a first entry the screen is over from the start, and the banks are not requested.
    // The VIP card kind has no list and is exempt.
    if (kind != NICKNAMEGET_VIPCARD && !EntryAt(0)) {
        m_iEnd = 1;
    }
    if (kind == NICKNAMEGET_CARDIN || kind == NICKNAMEGET_CARDIN_EVENT) {
        DebugLog("NickNameMgr_GetNickNameTbl");
    } else if (kind == NICKNAMEGET_RESULT || kind == NICKNAMEGET_DELIVERED) {
        DebugLog("NickNameMgr_GetBeginNickNameTbl");
    }
    if (kind != NICKNAMEGET_VIPCARD) {
        DebugLog("*-----------------------------*");
        DebugLog("*-----------------------------*");
    }
    if (m_iEnd == 0) {
        DataBankMgr_ReqLoad(kBank, 0, 0);
        DataBankMgr_ReqLoad(kPlateBank, 0, 0);
        m_bBanksRequested = 1;
    }
    SkipBar_Reset();
}

CV2NickNameGet::~CV2NickNameGet()
{
    // Requests and frees must balance, so the banks are freed only if this screen asked for them.
    if (m_bBanksRequested) {
        DataBankMgr_ReqFree(kBank, 0);
        DataBankMgr_ReqFree(kPlateBank, 0);
    }
    m_TitlePlate.Release();
}

bool CV2NickNameGet::EntryAt(int32_t i) const
{
    // For the card-in kinds a pair counts as an entry if either half is set. The range check also
    // ends a list that is completely full, since NextEntry stops at the first index without an
    // entry.
    if (m_iKind == NICKNAMEGET_CARDIN || m_iKind == NICKNAMEGET_CARDIN_EVENT) {
        return i >= 0 && i < TITLE_GET_PAIRS && (m_GetList[i].get != 0 || m_GetList[i].release != 0);
    }
    return i >= 0 && i < NICKNAMEGET_LIST && m_TitleList[i] != 0;
}

int32_t CV2NickNameGet::HasTitle() const { return m_iKind == NICKNAMEGET_VIPCARD ? 1 : EntryAt(0) ? 1 : 0; }

// A state starts with the show's first step, the state's frame counted in both.
void CV2NickNameGet::EnterState(int32_t state) { ChangePhase(kPhases, state); }

void CV2NickNameGet::Update()
{
    if (DataBankMgr_IsLoaded(kBank) == 0 || DataBankMgr_IsLoaded(kPlateBank) == 0) {
        return;
    }
    // These two kinds hold here until NickNameGet_Start sets the request; the others start as soon
    // as the banks are loaded.
    if ((m_iKind == NICKNAMEGET_RESULT || (m_iKind == NICKNAMEGET_VIPCARD && m_iVipMode == 2)) && m_iStartReq == 0) {
        return;
    }
    if (m_iLayoutReady == 0) {
        LoadLayout();
        InitCountUp();
        // The frame that builds the layout runs no phase, so the first wait begins on the next
        // Update.
        return;
    }
    // The phase's frames and the step's, counted after their steps.
    RunRows(kPhases);
    const int32_t step = m_Step.Phase();
    // The step is read after RunRows, so a step that has just changed is judged by its new row.
    // The table is tested before the skip bar, which is therefore polled only in steps that can be
    // skipped.
    if (m_Phase.Phase() == NICKGET_SHOW && kSkipTo[step] >= 0 && SkipBar_CheckSkip() != 0) {
        SkipBar_Close(0);
        // Skipping from the count-up jumps over the reveal step, so its work is done here;
        // otherwise the title would be neither shown nor equipped. From the close-bar step the
        // reveal has already happened.
        if (step == NICKGET_STEP_COUNTUP) {
            Reveal();
        }
        ChangeStep(kSkipTo[step]);
    }
    UpdateParts();
}

// NextEntry chooses between show and ending itself, and CloseEntry leads back from show to next,
// so the first two rows form the loop over the entries. The last row's Finish sets the flag that
// NickNameGet_IsEnd reports.
const ScreenPhase<CV2NickNameGet> CV2NickNameGet::kPhases[3] = {
    {NICKGET_NEXT, "next", &CV2NickNameGet::EntryWait, NICKGET_NEXT, &CV2NickNameGet::NextEntry},
    {NICKGET_SHOW, "show", 0.0f, NICKGET_NEXT, &CV2NickNameGet::RunStep},
    {NICKGET_ENDING, "ending", &CV2NickNameGet::EntryWait, NICKGET_ENDED, nullptr, nullptr, &CV2NickNameGet::Finish},
    // NICKGET_ENDED: none; the caller deletes the screen.
};

// The wait before each entry and before the end.
float CV2NickNameGet::EntryWait() const { return m_iIndex == 0 ? 30.0f : 50.0f; }

void CV2NickNameGet::NextEntry()
{
    if (RowOver()) {
        if (m_iKind == NICKNAMEGET_VIPCARD) {
            // This kind makes one pass: index 0 shows the card, then CloseEntry raises the index
            // and the next visit ends the screen.
            if (m_iIndex == 0) {
                EnterState(NICKGET_SHOW);
                // Must follow EnterState, which puts the show back on its first step.
                ChangeStep(NICKGET_STEP_VIPCARD);
            } else {
                EnterState(NICKGET_ENDING);
                PlayOut(NNG_COUNTUP);
            }
        } else if (EntryAt(m_iIndex)) {
            SetupEntry();
            ChrTrunkMgr_Start(-1);
            EnterState(NICKGET_SHOW);
        } else {
            EnterState(NICKGET_ENDING);
            // Delivered titles have no count-up part on screen, so there is nothing to play out.
            if (m_iKind != NICKNAMEGET_DELIVERED) {
                PlayOut(NNG_COUNTUP);
            }
        }
    }
}

void CV2NickNameGet::Finish() { m_iEnd = 1; }

void CV2NickNameGet::SetupEntry()
{
    m_szMessage[0] = m_szComment[0] = m_szNote[0] = '\0';
    if (m_iKind == NICKNAMEGET_CARDIN || m_iKind == NICKNAMEGET_CARDIN_EVENT) {
        // The bar is opened just when it is closed, so later entries do not send the command
        // again.
        if (GeneralBar_GetPartState(1) == 0) {
            const GeneralBarParam p(4, 0.0f, 0.0f, 0.0f, 0.0f);
            GeneralBar_SendCommand(1, GENERALBAR_OPEN, &p);
        }
        m_iNicknameID = m_GetList[m_iIndex].get;
    } else {
        m_iNicknameID = m_TitleList[m_iIndex];
    }
    m_TitlePlate.Set(m_iNicknameID, 2, 2000, 1, 0);
}

// Runs once per title, from the reveal step or from a skip out of the count-up. The title is
// equipped at this moment, not when the entry closes.
void CV2NickNameGet::Reveal()
{
    PlaySe("se/title_kagayaki.adx", 2, 512);
    m_TitlePlate.FadeIn(0);
    PlayThen(&m_Parts[NNG_NICKNAME], 0, 5);
    if (CPlayerData* own = Own()) {
        NickNameMgr_EquipNewTitle(own, m_iNicknameID);
    }
    DebugLog("[CV2NickNameGet]m_iNicknameID:%d", int(m_iNicknameID));
    DebugLog("[CV2NickNameGet]m_iNicknameY-X:%d-%d", int(m_iNicknameY), int(m_iNicknameX));
    CChrTrunkMgr_SetMomentumID(104, -1, 0); // the avatar cheers the new title
}

// A step's work, once, when more than its row's frames have passed (not at the skip's change: the
// skip goes on without it); the work goes on to the step after.
template <void (CV2NickNameGet::*Work)()>
void CV2NickNameGet::Due()
{
    // The work itself must leave the step, through StepOn, ChangeStep or EnterState. If it stayed,
    // it would run again on the next frame.
    if (StepOver()) {
        (this->*Work)();
    }
}

// The show's steps: each waits its frames, then does its work once (a hold: none).
const ScreenPhase<CV2NickNameGet> CV2NickNameGet::kShowSteps[13] = {
    {NICKGET_STEP_OPEN, "open", 5.0f, NICKGET_STEP_DIGITS, &CV2NickNameGet::Due<&CV2NickNameGet::OpenWindow>},
    {NICKGET_STEP_DIGITS, "digits", 25.0f, NICKGET_STEP_COUNTUP, &CV2NickNameGet::Due<&CV2NickNameGet::NextDigits>},
    {NICKGET_STEP_COUNTUP, "count up", 35.0f, NICKGET_STEP_REVEAL, &CV2NickNameGet::Due<&CV2NickNameGet::CountUp>},
    {NICKGET_STEP_REVEAL, "reveal", kNextFrame, NICKGET_STEP_CLOSE_BAR,
     &CV2NickNameGet::Due<&CV2NickNameGet::RevealStep>},
    {NICKGET_STEP_CLOSE_BAR, "close bar", 60.0f, NICKGET_STEP_COMMENT, &CV2NickNameGet::Due<&CV2NickNameGet::CloseBar>},
    {NICKGET_STEP_COMMENT, "comment", kNextFrame, NICKGET_STEP_COMMENT_HOLD,
     &CV2NickNameGet::Due<&CV2NickNameGet::ShowComment>},
    {NICKGET_STEP_COMMENT_HOLD, "comment hold", 600.0f, NICKGET_STEP_COMMENT_END, nullptr},
    {NICKGET_STEP_COMMENT_END, "comment end", 10.0f, NICKGET_STEP_COMMENT_END,
     &CV2NickNameGet::Due<&CV2NickNameGet::EndComment>},
    {NICKGET_STEP_VIPCARD, "vip card", kNextFrame, NICKGET_STEP_VIPCARD_BAR,
     &CV2NickNameGet::Due<&CV2NickNameGet::VipCardStep>},
    {NICKGET_STEP_VIPCARD_BAR, "vip card bar", 120.0f, NICKGET_STEP_VIPCARD_HOLD,
     &CV2NickNameGet::Due<&CV2NickNameGet::OpenSkipBar>},
    {NICKGET_STEP_VIPCARD_HOLD, "vip card hold", 300.0f, NICKGET_STEP_VIPCARD_OUT, nullptr},
    {NICKGET_STEP_VIPCARD_OUT, "vip card out", 10.0f, NICKGET_STEP_CLOSE,
     &CV2NickNameGet::Due<&CV2NickNameGet::VipCardOut>},
    {NICKGET_STEP_CLOSE, "close", 10.0f, NICKGET_STEP_CLOSE, &CV2NickNameGet::Due<&CV2NickNameGet::CloseEntry>},
};

void CV2NickNameGet::RunStep() { RunSteps(kShowSteps); }

void CV2NickNameGet::OpenWindow()
{
    SkipBar_Open(2000, 932.0f, 688.0f);
    PlaySe("se/yoro_window.adx", 2, 516);
    PlayThen(&m_Parts[NNG_PLATE_01], 0, 2);
    PlayThen(&m_Parts[NNG_PLATE_02], 0, 2);
    // Clip 3 is posed and evaluated before clip 0 starts, because PlayThen replaces the sprite's
    // clip and frame.
    SetClipFrame(&m_Parts[NNG_TITLE], 3, 0);
    PlayThen(&m_Parts[NNG_TITLE], 0, -1);
    PlayThen(&m_Parts[NNG_SHINE], 0, 3);
    snprintf(m_szMessage, sizeof m_szMessage, "%s", "新しいタイトルを獲得しました。");
    // CloseEntry closes the plates under the same condition; the two tests must stay in step.
    if (m_iKind == NICKNAMEGET_CARDIN) {
        NamePlateTask_ShowMain(152.0f, 596.0f, 1, 5000);
    }
    PlayVoice("system_mirk/mirk_100000097.adx", 3, 1397);
    PlaySe("se/NickName02.adx", 2, 315);
    // Decides whether a VIP card is due for this entry. The later digits, count-up and comment-end
    // steps all read that flag.
    CountStep();
    StepOn();
}

void CV2NickNameGet::NextDigits()
{
    WriteNextDigits();
    StepOn();
}

void CV2NickNameGet::CountUp()
{
    if (m_iVipCardDue) {
        PlayThen(&m_Parts[NNG_COUNTUP], 8, 9);
    }
    StepOn();
}

void CV2NickNameGet::RevealStep()
{
    Reveal();
    StepOn();
}

void CV2NickNameGet::CloseBar()
{
    SkipBar_Close(0);
    StepOn();
}

void CV2NickNameGet::ShowComment()
{
    const char* com = NickNameMgr_GetGetCom(m_iNicknameID);
    char raw[1024];
    // A missing comment becomes an empty string, which Draw leaves out.
    snprintf(raw, sizeof raw, "%s", com != nullptr ? com : "");
    WzMisc::UnescapeText(raw, m_szComment, sizeof m_szComment);
    snprintf(m_szNote, sizeof m_szNote, "%s", "※タイトルはトレーニング中に変更できます。");
    SkipBar_Open(2000, 932.0f, 688.0f);
    StepOn();
}

void CV2NickNameGet::EndComment()
{
    // Emptying the texts is what removes them from the screen, as Draw skips empty lines.
    m_szMessage[0] = m_szComment[0] = m_szNote[0] = '\0';
    SkipBar_Close(0);
    ChangeStep(m_iVipCardDue ? NICKGET_STEP_VIPCARD : NICKGET_STEP_CLOSE);
}

void CV2NickNameGet::VipCardStep()
{
    ShowVipCard();
    StepOn();
}

void CV2NickNameGet::OpenSkipBar()
{
    SkipBar_Open(2000, 932.0f, 688.0f);
    StepOn();
}

void CV2NickNameGet::VipCardOut()
{
    PlayOut(NNG_VIPCARD);
    SkipBar_Close(0);
    // The card has been shown; clearing the flag lets the digits of the next card count again
    // instead of standing at 00.
    m_iVipCardDue = 0;
    StepOn();
}

void CV2NickNameGet::CloseEntry()
{
    m_TitlePlate.FadeOut(0);
    for (int32_t p : {NNG_NICKNAME, NNG_PLATE_01, NNG_PLATE_02, NNG_TITLE, NNG_SHINE}) {
        PlayOut(p);
    }
    if (m_iKind == NICKNAMEGET_CARDIN) {
        NamePlateTask_CloseAll();
    }
    SkipBar_Close(0);
    // Raised before the phase changes, so that NextEntry sees the following entry and EntryWait
    // gives 50 frames instead of 30.
    m_iIndex++;
    EnterState(NICKGET_NEXT);
}

void CV2NickNameGet::PlayOut(int32_t part)
{
    if (part == NNG_COUNTUP && m_iVipMode != 0) {
        return;
    }
    CSprite* s = &m_Parts[part];
    s->SetFrame(0.0f);
    s->SetClip(part == NNG_NICKNAME ? 4 : 1);
    s->SetLoop(0);
    // Drops the looping clip that PlayThen queued, which would otherwise follow the closing one;
    // auto-hide then takes the part off screen.
    s->ClearNextClip();
    s->SetAutoHide(1);
}

void CV2NickNameGet::LoadLayout()
{
    if (GeneralBar_GetPartState(0) == 0) {
        const GeneralBarParam p;
        GeneralBar_SendCommand(0, GENERALBAR_OPEN, &p);
    }
    static const int32_t kPriority[NNG_PARTS] = {5000, 4998, 4996, 4994, 4992, 1994, 3992};
    for (int32_t i = 0; i < NNG_PARTS; ++i) {
        char anim[96];
        snprintf(anim, sizeof anim, "%s/PXA/%s", kBank, kPartRows[i].anim);
        CSprite& s = m_Parts[i];
        s.Setup(DataBankMgr_GetPxc("v2_nicknameget/PXC/Wzv2_NickNameGet"), DataBankMgr_GetPxa(anim),
                DataBankMgr_GetTex("v2_nicknameget/TEX/Wzv2_NickNameGet"), 1, 1.0f, 5000);
        s.SetClip(kPartRows[i].startClip);
        s.SetFrame(0.0f);
        s.SetPriority(kPriority[i]);
        s.Evaluate(0);
        // Parts start hidden and appear when PlayThen, InitCountUp or ShowVipCard shows them.
        // InitCountUp relies on this, since it does nothing for a part that is already visible.
        s.SetVisible(0);
    }
    m_iLayoutReady = 1;
}

void CV2NickNameGet::Draw()
{
    if (m_iLayoutReady == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    for (int32_t i = 0; i < NNG_PARTS; ++i) {
        if (i == NNG_COUNTUP && (m_iKind == NICKNAMEGET_DELIVERED || m_iVipMode != 0)) {
            continue;
        }
        if (m_Parts[i].IsVisible()) {
            m_Parts[i].Draw(nullptr);
        }
    }
    // The title plate is a separate object, so it is moved and scaled with element 10 to follow
    // the nickname part's animation. Without values it keeps its last place.
    if (const SpriteElementValues* e = m_Parts[NNG_NICKNAME].GetElementValues(10)) {
        m_TitlePlate.SetPos(e->x, e->y, e->scaleX, e->scaleY);
    }
    m_TitlePlate.Draw();
    DrawLayer_Select(kLayer);
    FontPrint_Reset();
    struct Line {
        const char* text;
        float size;
        int32_t columns, element;
        float r, dy;
        bool ownAlpha;
    };
    // The note shares element 14 with the comment but sits 140 lower, in red and fully opaque. The
    // other two are black and take their alpha from the element, so they fade with the title part.
    const Line lines[3] = {{m_szMessage, 32.0f, 40, 13, 0.0f, 0.0f, true},
                           {m_szComment, 30.0f, 40, 14, 0.0f, 0.0f, true},
                           {m_szNote, 26.0f, 48, 14, 1.0f, 140.0f, false}};
    for (const Line& l : lines) {
        const SpriteElementValues* e = m_Parts[NNG_TITLE].GetElementValues(l.element);
        if (e == nullptr || l.text[0] == '\0') {
            continue;
        }
        FontPrint_SetFont(1);
        FontPrint_SetHAlign(0);
        FontPrint_SetVAlign(0);
        FontPrint_SetOverflow(0);
        FontPrint_SetPriority(m_Parts[NNG_TITLE].GetPriority() - 20);
        FontPrint_SetSizeF(l.size, l.size);
        FontPrint_SetMaxColumns(l.columns);
        // The top byte of the colour is the alpha: 0x80 gives 128 / 255, about 0.5.
        FontPrint_SetColorF(l.r, 0.0f, 0.0f, l.ownAlpha ? float((e->colour >> 24) & 0xFFu) / 255.0f : 1.0f);
        FontPrint_Printf(int32_t(e->x), int32_t(e->y + l.dy), "%s", l.text);
    }
    FontPrint_Reset();
    DrawLayer_Select(old);
}

// ---- [vip] ----

void CV2NickNameGet::CountStep()
{
    if (m_iVipMode != 0 || m_iKind == NICKNAMEGET_DELIVERED || m_iKind == NICKNAMEGET_VIPCARD) {
        return;
    }
    m_iVipCardDue = 0;
    const int32_t c = ++m_iTitleCount;
    if (VipCard_IsDue(c)) {
        m_iVipCardDue = 1;
        CPlayerData* own = Own();
        if (m_iKind == NICKNAMEGET_RESULT) {
            // The days for results were granted in the constructor, so this branch just replays
            // the history on the copy. With an interval of 10 and a copy of 10, count 20 shows a
            // card and moves the copy to 20. The other kinds grant their days in the branch below.
            if (m_iVipGetHisCopy < c) {
                m_iVipGetHisCopy = c;
            } else {
                m_iVipCardDue = 0;
            }
        } else if (own != nullptr && own->IsVipGetHisBelow(c)) {
            own->AddVipDays(g_pGameParam->VipCardParam2_Tbl[0], c);
        } else {
            m_iVipCardDue = 0;
        }
    }
    RefreshCountUp();
}

int32_t CV2NickNameGet::GetTitlesToNextCard() const
{
    const int32_t c = m_iTitleCount;
    const int32_t n = VipCard_Interval(c);
    if (n <= 0) {
        return 0;
    }
    // With an interval of 10, count 23 gives r 7 and t 30. At count 20 r is 10, not 0, as that
    // card is already reached. If the history already covers 30, the card there is passed over and
    // the interval valid at 30 is added: 7 + 10 = 17.
    const int32_t r = n - c % n;
    const int32_t t = c + r;
    CPlayerData* own = Own();
    const bool next = m_iKind == NICKNAMEGET_RESULT ? m_iVipGetHisCopy < t : own == nullptr || own->IsVipGetHisBelow(t);
    return next ? r : r + VipCard_Interval(t);
}

void CV2NickNameGet::WriteNextDigits()
{
    if (m_iKind == NICKNAMEGET_VIPCARD || m_iVipMode != 0) {
        return;
    }
    CSprite* s = &m_Parts[NNG_COUNTUP];
    // Posing the digits overwrites the clip and frame of the animation in progress, so both are
    // saved here and put back at the end.
    const int32_t clip = s->GetClip();
    const float frame = s->GetFrame();
    // A due card reads 00. Two digits are written, ones through clip 6 and tens through clip 7: 17
    // becomes 7 and 1.
    const int32_t next = m_iVipCardDue ? 0 : GetTitlesToNextCard();
    SetClipFrame(s, 6, DigitOr0(next, 0));
    SetClipFrame(s, 7, DigitOr0(next, 1));
    s->SetClip(clip);
    s->SetFrame(frame);
}

void CV2NickNameGet::InitCountUp()
{
    CSprite* s = &m_Parts[NNG_COUNTUP];
    if (m_iVipMode != 0 || s->IsVisible()) {
        return;
    }
    s->SetFrame(0.0f);
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetAutoHide(0);
    const int32_t next = m_iKind == NICKNAMEGET_VIPCARD ? 0 : GetTitlesToNextCard();
    SetClipFrame(s, 6, DigitOr0(next, 0));
    SetClipFrame(s, 7, DigitOr0(next, 1));
    for (int32_t i = 0; i < 3; ++i) {
        // The counter clips have 20 frames per digit, so a 7 stands at frame 140.
        SetClipFrame(s, 3 + i, 20 * DigitOr0(m_iTitleCount, i));
    }
    PlayThen(s, 0, 2);
}

void CV2NickNameGet::RefreshCountUp()
{
    if (m_iKind == NICKNAMEGET_VIPCARD) {
        return;
    }
    m_fRoll = 0.0f;
    // After a due card the digits stay at 00 when the next entry opens; this call uses up the
    // hold, and the later digits step writes the new number. The roll is restarted before this, so
    // the counter turns either way.
    if (m_iHoldNextDigits) {
        m_iHoldNextDigits = 0;
        return;
    }
    WriteNextDigits();
    if (m_iVipCardDue) {
        m_iHoldNextDigits = 1;
    }
}

void CV2NickNameGet::UpdateParts()
{
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t i = 0; i < NNG_COUNTUP; ++i) {
        m_Parts[i].UpdateScaled(1.0f);
        m_Parts[i].Evaluate(0);
    }
    CSprite* s = &m_Parts[NNG_COUNTUP];
    if (m_iVipMode == 0) {
        // The counter is left alone while the opening clip 0 plays, with the digits InitCountUp
        // gave it.
        if (m_iKind != NICKNAMEGET_VIPCARD && s->GetClip() != 0) {
            // Stops at 20, the length of one digit, so that the roll rests exactly on the new one.
            m_fRoll = m_fRoll + dt < 20.0f ? m_fRoll + dt : 20.0f;
            const int32_t clip = s->GetClip();
            const float frame = s->GetFrame();
            for (int32_t i = 0; i < 3; ++i) {
                const int32_t was = DigitOr0(m_iTitleCount - 1, i), now = DigitOr0(m_iTitleCount, i);
                s->SetClip(3 + i);
                // Digits that change roll from the old value to the new. From 129 to 130 the ones
                // go from frame 180 to 200, the tens from 40 to 60, and the hundreds stay at 20.
                s->SetFrame(20.0f * float(was) + (was != now ? m_fRoll : 0.0f));
                s->Evaluate(0);
            }
            // The digit clips were set on the same sprite, so its own clip must be back before it
            // advances.
            s->SetClip(clip);
            s->SetFrame(frame);
        }
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    m_TitlePlate.Update();
}

void CV2NickNameGet::ShowVipCard()
{
    CSprite* s = &m_Parts[NNG_VIPCARD];
    s->SetVisible(1);
    CPlayerData* own = Own();
    const bool vip = own != nullptr && own->IsVip();
    SetClipFrame(s, 12, vip ? 1 : 0);
    SetClipFrame(s, 3, m_iVipMode);
    // Writes a two-digit number to two neighbouring clips. Absent digits are passed as -1: 7 gives
    // 7 and -1.
    const auto two = [s](int32_t ones, int32_t v) {
        SetClipFrame(s, ones, Digit(v, 0));
        SetClipFrame(s, ones + 1, Digit(v, 1));
    };
    if (own != nullptr) {
        const PlayData& pd = own->m_ICCardData.m_PlayData;
        int32_t rest = 0;
        if (m_iKind == NICKNAMEGET_RESULT) {
            // The record already includes the days of every card in this show, so the values
            // stored after each grant are used; live ones would give each card the final total.
            rest = m_VipRestDays[m_iVipCardIndex];
            m_iVipCardIndex = m_iVipCardIndex + 1 < 256 ? m_iVipCardIndex + 1 : 256;
        } else if (m_iVipMode != 0) {
            rest = m_VipRestDays[0];
        } else {
            rest = own->m_ICCardData.GetVipRemainDays();
        }
        rest -= vip ? 0 : 1;
        rest = rest < 0 ? 0 : rest > 99 ? 99 : rest;
        two(7, rest);
        int32_t month = 0, dom = 0;
        if (vip) {
            const int32_t added = m_iVipMode != 0           ? m_iVipDaysAdded
                                  : g_pGameParam != nullptr ? g_pGameParam->VipCardParam2_Tbl[0]
                                                            : 1;
            two(18, added);
            // The index has already moved on, so the card being shown is one slot back.
            const int32_t limit = m_iKind == NICKNAMEGET_RESULT && m_iVipCardIndex > 0
                                      ? m_VipLimitDay[m_iVipCardIndex - 1]
                                  : m_iVipMode != 0 ? m_VipRestDays[1]
                                                    : pd.VipLimit;
            DayToDate(limit, &month, &dom);
            SetClipFrame(s, 20, month);
            SetClipFrame(s, 21, dom);
        } else {
            DayToDate(m_iVipMode != 0 ? m_VipRestDays[2] : pd.VipStart, &month, &dom);
            SetClipFrame(s, 13, month);
            SetClipFrame(s, 14, dom);
            SetClipFrame(s, 15, 7);
            SetClipFrame(s, 16, 0);
            SetClipFrame(s, 17, 0);
        }
    }
    if (g_pGameParam != nullptr) {
        int32_t p = g_pGameParam->VipCardParam2_Tbl[1] * 10 - 100;
        p = p < 0 ? 0 : p > 999 ? 999 : p;
        // Frame 0 is set first because Digit gives -1 for a value of 0, and the loop then writes
        // nothing. A table value of 15 becomes 50: clip 9 gets 0, clip 10 gets 5 and clip 11 is
        // left as it is.
        SetClipFrame(s, 9, 0);
        for (int32_t i = 0; i < 3; ++i) {
            if (Digit(p, i) >= 0) {
                SetClipFrame(s, 9 + i, Digit(p, i));
            }
        }
    }
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t d = Digit(m_iTitleCount, i);
        // On these clips frame 0 stands for an absent digit and frame 10 for a zero. A count of
        // 105 gives 5, 10 and 1, while a count of 5 gives 5, 0 and 0.
        SetClipFrame(s, 4 + i, d < 0 ? 0 : d == 0 ? 10 : d);
    }
    // Comes after all the posing, since each SetClipFrame would replace the clip being started.
    PlayThen(s, 0, 2);
    PlaySe("se/465_vipcard.adx", 2, 120);
    PlayVoice("system_mirk/600000030.adx", 3, 766);
}

// ---- entry points ----

CV2NickNameGet* NickNameGet_Get() { return CV2NickNameGet::Get(); }

namespace {
void Create(PnTask* parent, int32_t kind, int32_t value) { CV2NickNameGet::Create(parent, kind, value); }
} // namespace

void NickNameGet_CreateCardIn(PnTask* parent) { Create(parent, NICKNAMEGET_CARDIN, 0); }
void NickNameGet_CreateResult(PnTask* parent) { Create(parent, NICKNAMEGET_RESULT, 0); }
void NickNameGet_CreateDelivered(PnTask* parent) { Create(parent, NICKNAMEGET_DELIVERED, 0); }
void NickNameGet_CreateCardInEvent(PnTask* parent) { Create(parent, NICKNAMEGET_CARDIN_EVENT, 0); }
// The two numbers are added into one value, which the constructor splits again: 10000 and 7 arrive
// as 10007, mode 1 with 7 days.
void NickNameGet_CreateVipCard(PnTask* parent, int32_t a, int32_t b) { Create(parent, NICKNAMEGET_VIPCARD, a + b); }
int32_t NickNameGet_HasTitle() { return NickNameGet_Get() != nullptr ? NickNameGet_Get()->HasTitle() : 0; }
void NickNameGet_Start()
{
    if (CV2NickNameGet* g = NickNameGet_Get()) {
        g->m_iStartReq = 1;
    }
}
// Without a screen the answer is 1, so a caller waiting for the end is not held up when none was
// created.
int32_t NickNameGet_IsEnd() { return NickNameGet_Get() != nullptr ? NickNameGet_Get()->m_iEnd : 1; }
void NickNameGet_Delete() { CV2NickNameGet::Delete(); }
