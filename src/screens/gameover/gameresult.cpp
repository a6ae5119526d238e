// gameresult.cpp -- the game result top: its states in order (opening, special-match result,
// settling, doubles result, shortcut offer, licence test, the page sequence, pro explanations,
// genre points, title and item get, special challenge, save with the countdown, the shortcut
// path, the end), the shortcut button and the save of the play
#include "screens/gameover/gameresult.h"

#include <algorithm>

#include <initializer_list>

#include "app/config/configmgr.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "devices/iccardmgr.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/standins.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/itemget.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/internal/saveplay.h"
#include "screens/gameover/resultpages.h"
#include "screens/items/itemget.h"
#include "screens/items/titles.h"
#include "screens/notices/notices.h"
#include "screens/notices/spchallengescreens.h"
#include "screens/screentask.h"
#include "screens/titlematch/prorankingnotice.h"
#include "screens/titlematch/weeklyranking.h"

using namespace gameover;

namespace {

CV2GameResult* g_result = nullptr;

const char* const kBanks[] = {"v2_gameresult", "titleplate_b", "v2_gameresult_easyinfo", "doubles_result"};
constexpr char kButtonChart[] = "v2_gameresult_easyinfo/PXC/Wzv2_TotalResult_Short_First";
constexpr char kButtonAnim[] = "v2_gameresult_easyinfo/PXA/TotalResult_Short_First_Button_Short_Cut";
constexpr char kButtonTexture[] = "v2_gameresult_easyinfo/TEX/Wzv2_TotalResult_Short_First";
constexpr char kButtonGroup[] = "gameresult/v2_shortcut_button";
constexpr int32_t kButtonPriority = 4998;
constexpr float kOpenWait = 10.0f;
constexpr float kEndWait = 60.0f;

int32_t BankCount(int32_t doubles) { return doubles != 0 ? 4 : 3; }

} // namespace

CV2GameResult::CV2GameResult(PnTask* parent, int32_t doubles) : PnTask(parent)
{
    m_pMoney = BonusChance_GetConditionList();
    ResultLeaguePlate_Init(m_LeaguePlate);
    m_iDoubles = doubles;
    TouchArea_Init(&m_Touch);
    g_result = this;
    TotalResultGP_Create(this);
    m_pJudge = new CLeagueJudgePage(this);
    LeagueJudgePage_SetData(m_pJudge);
    if (CPlayerData* p = Game_GetMyPlayerData()) {
        m_dwExpMaxStart = p->m_ICCardData.m_PlayerStatus.ExpMax;
    }
    InitStartValues();
    for (int32_t i = 0; i < BankCount(m_iDoubles); ++i) {
        DataBankMgr_ReqLoad(kBanks[i], 0, 0);
    }
    const GeneralBarParam bar{9};
    GeneralBar_SendCommand(1, GENERALBAR_OPEN, &bar);
    ChrMgr_SetPartsVisible(0, 1);
    ChrMgr_SetPartsVisible(1, m_iDoubles);
    ChrMgr_SetPartsVisible(2, 0);
    ChrMgr_SetPartsVisible(3, 0);
    SkipBar_Reset();
    GuideMgr_SetErrorEnable(0);
    SoundMgr_PlayBgm(kResultBgm);
    ScreenFade_Start(3, 0, 16.0f);
    ChrMgr_SetPerSeatLayer(0);
    Game_SetCardSaveFailed(0);
}

CV2GameResult::~CV2GameResult()
{
    CloseDialog(&m_pDialog);
    const GeneralBarParam off{-1};
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &off);
    GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &off);
    for (int32_t i = 0; i < BankCount(m_iDoubles); ++i) {
        DataBankMgr_ReqFree(kBanks[i], 0);
    }
    SkipBar_Close(0);
    GuideMgr_SetErrorEnable(1);
    if (g_result == this) {
        g_result = nullptr;
    }
    TouchArea_Destroy(&m_Touch);
    ResultLeaguePlate_Release(m_LeaguePlate);
}

void CV2GameResult::Kill()
{
    ScreenFade_Start(4, 0, 8.0f);
    PnTask::Kill();
}

// The partner matches when the two are one store's pair (no CPU partner, a user id each): only
// such a pair keeps a pair record, so only it sees the doubles result and its plates.
bool CV2GameResult::PartnerMatches() const
{
    return Game_ComparePlayers(Game_GetMyPlayerData(), Game_GetSeatPlayerData(Game_PosToMemberNo(1))) == 0;
}

void CV2GameResult::Go(int32_t state, int32_t step)
{
    if (state != m_iState) {
        m_fStateTime = 0.0f;
    }
    m_iState = state;
    Next(step);
}

bool CV2GameResult::BanksLoaded() const
{
    for (int32_t i = 0; i < BankCount(m_iDoubles); ++i) {
        if (DataBankMgr_IsLoaded(kBanks[i]) == 0) {
            return false;
        }
    }
    return true;
}

void CV2GameResult::LoadLayout()
{
    ResultLeaguePlate_Setup(m_LeaguePlate, 5000);
    SetupSprite(&m_Button, kButtonChart, kButtonAnim, kButtonTexture, 0, 5000);
    m_Button.SetPriority(kButtonPriority);
    m_iLaidOut = 1;
    ScreenFade_Start(1, 0, 16.0f);
}

void CV2GameResult::Update()
{
    if (!BanksLoaded()) {
        return;
    }
    if (m_iLaidOut == 0) {
        LoadLayout();
        return;
    }
    UpdateState();
    const float dt = FrameTimer_GetFrameDelta();
    m_fStateTime += dt;
    m_fStepTime += dt;
    if (m_iState == GAMERESULT_SAVE && m_iStep == 9 && SkipBar_CheckSkip() != 0) {
        Next(10);
    }
    if (m_iDoubles == 0) {
        ResultLeaguePlate_Update(m_LeaguePlate);
    }
    m_Button.Evaluate(0);
    m_Button.UpdateScaled(1.0f);
    StepDialog(&m_pDialog);
    UpdateButton();
}

void CV2GameResult::UpdateState()
{
    switch (m_iState) {
    case GAMERESULT_OPENING: UpdateOpening(); break;
    case GAMERESULT_SPMATCH: UpdateSpMatch(); break;
    case GAMERESULT_SETTLE: UpdateSettle(); break;
    case GAMERESULT_DOUBLES:
        if (DoublesResult_IsEnd() != 0) {
            DoublesResult_Delete();
            Go(GAMERESULT_PAGES);
            SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
        }
        break;
    case GAMERESULT_SHORTCUT_OFFER:
        OfferShortcut();
        Go(GAMERESULT_LICENCE_TEST);
        break;
    case GAMERESULT_LICENCE_TEST: UpdateLicenceTest(); break;
    case GAMERESULT_PAGES: UpdatePages(); break;
    case GAMERESULT_PRO_EXPLAIN: UpdateProExplain(); break;
    case GAMERESULT_GENRE_POINTS:
        if (TotalResultGP_IsEnd() != 0) {
            Go(GAMERESULT_TITLE_GET);
        }
        break;
    case GAMERESULT_TITLE_GET: UpdateGetScreen(false); break;
    case GAMERESULT_ITEM_GET: UpdateGetScreen(true); break;
    case GAMERESULT_SP_CHALLENGE: UpdateSpChallenge(); break;
    case GAMERESULT_SAVE: UpdateSave(); break;
    case GAMERESULT_SHORTCUT: UpdateShortcut(); break;
    default: UpdateEnd(); break;
    }
}

void CV2GameResult::UpdateOpening()
{
    switch (m_iStep) {
    case 0:
        if (m_fStepTime > kOpenWait) {
            CPlayerData* p = Game_GetMyPlayerData();
            if (p != nullptr && p->m_ICCardData.m_PlayerStatus.SpPlayerId != 0) {
                if (m_iDoubles != 0) {
                    p->CalcDoublesResult();
                    p->ApplyDoublesResult();
                } else {
                    p->CalcGameResult();
                    p->ApplyGameResult();
                }
                Go(GAMERESULT_SAVE);
            } else {
                Next(1);
            }
        }
        break;
    case 1:
        if (AfterFrame()) {
            if (m_iDoubles == 0) {
                ResultLeaguePlate_Show(m_LeaguePlate, m_iLeague);
            } else if (PartnerMatches()) {
                DoublesNamePlate_Create(this);
            }
            Next(2);
        }
        break;
    case 2:
    case 3: NextAfterFrame(m_iStep + 1); break;
    default:
        if (AfterFrame()) {
            if (m_iDoubles != 0 && DoublesNamePlate_IsReady() != 0) {
                SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
                Go(GAMERESULT_SETTLE);
            } else {
                Go(GAMERESULT_SPMATCH);
            }
        }
        break;
    }
}

void CV2GameResult::UpdateSpMatch()
{
    switch (m_iStep) {
    case 0: NextAfterFrame(1); break;
    case 1:
        if (AfterFrame()) {
            New_V2SmResult(this);
            Next(2);
        }
        break;
    case 2:
        if (V2SmResult_IsEnd() != 0) {
            Next(3);
        }
        break;
    case 3:
        if (AfterFrame()) {
            Delete_V2SmResult();
            Next(4);
        }
        break;
    default:
        if (AfterFrame()) {
            Go(GAMERESULT_SETTLE);
        }
        break;
    }
}

void CV2GameResult::UpdateSettle()
{
    if (!AfterFrame()) {
        return;
    }
    if (m_iStep == 0) {
        SettlePlay();
        UpdateResultValues();
        Next(1);
    } else if (m_iStep < 4) {
        Next(m_iStep + 1);
    } else {
        ItemGet_Create(this, 1, 0, 0);
        if (m_iDoubles == 0) {
            Go(GAMERESULT_SHORTCUT_OFFER);
            return;
        }
        Game_UpdatePlayTime();
        if (PartnerMatches()) {
            DoublesResult_Create(this, m_PairStart, m_PairAfter);
            Go(GAMERESULT_DOUBLES);
        } else {
            Go(GAMERESULT_PAGES);
        }
    }
}

void CV2GameResult::UpdateLicenceTest()
{
    switch (m_iStep) {
    case 0:
        if (m_iLicenceStart != 0) {
            const int32_t kind = m_iLicenceAfter != 0 ? 2 : m_iRankStart >= m_iRankAfter ? 1 : 0;
            m_pLicenceTest = new CLicenceTestResult(this, m_iLicenceStart, kind);
        }
        Next(1);
        break;
    case 1:
        if (m_pLicenceTest == nullptr || m_pLicenceTest->m_iState == 5) {
            Next(2);
        }
        break;
    default:
        if (m_pLicenceTest != nullptr) {
            m_pLicenceTest->Kill();
            m_pLicenceTest = nullptr;
        }
        Go(GAMERESULT_PAGES);
        break;
    }
}

ResultPageArgs CV2GameResult::PageArgs() const
{
    return {m_iPowerStart, int32_t(uint32_t(m_qwExpStart)), m_iRankStart, int32_t(m_dwExpMaxStart), m_iProRankStart};
}

void CV2GameResult::NewTotalPage()
{
    const ResultPageArgs args = PageArgs();
    if (m_iRankStart >= 40 || m_iRankAfter >= 40) {
        m_pTotalPage = new CResultProPage(this, &args, m_pMoney, BonusChance_GetResultRing(), m_iLicenceStart);
    } else {
        m_pTotalPage = new CResultExpPage(this, &args, m_pMoney, BonusChance_GetResultRing(), m_iDoubles);
    }
    OpenTotalPage();
    if (m_pPairList != nullptr && m_pPairList->m_iBalloon != 0) {
        m_pTotalPage->m_iHold = 1;
    }
}

void CV2GameResult::OpenTotalPage()
{
    m_pTotalPage->LoadStartValues();
    m_pTotalPage->LoadResultValues();
    m_pTotalPage->Open();
}

// The pages' steps (m_iStep of GAMERESULT_PAGES): each row its step number, its name, the step
// it goes on to as a rule, what it does each frame.
const ScreenPhase<CV2GameResult> CV2GameResult::kPageSteps[] = {
    {RESULTPAGE_TOTAL, "total", 0.0f, RESULTPAGE_TOTAL_SHOWN, &CV2GameResult::OpenTotalPages},
    {RESULTPAGE_TOTAL_SHOWN, "total shown", 0.0f, RESULTPAGE_ANSWER_EXPLAIN, &CV2GameResult::TotalPageShown},
    {RESULTPAGE_ANSWER_EXPLAIN, "answer explain", 0.0f, RESULTPAGE_ANSWER_EXPLAIN_SHOWN,
     &CV2GameResult::OpenExplainPage},
    {RESULTPAGE_ANSWER_EXPLAIN_SHOWN, "answer explain shown", 0.0f, RESULTPAGE_SHORTCUT_EXPLAIN,
     &CV2GameResult::ExplainPageShown},
    {RESULTPAGE_SHORTCUT_EXPLAIN, "shortcut explain", 0.0f, RESULTPAGE_SHORTCUT_EXPLAIN_SHOWN,
     &CV2GameResult::OpenExplainPage},
    {RESULTPAGE_SHORTCUT_EXPLAIN_SHOWN, "shortcut explain shown", 0.0f, RESULTPAGE_PAIR_INFO,
     &CV2GameResult::ExplainPageShown},
    {RESULTPAGE_PAIR_INFO, "pair info", 0.0f, RESULTPAGE_PAIR_INFO_SHOWN, &CV2GameResult::OpenPairInfo},
    {RESULTPAGE_PAIR_INFO_SHOWN, "pair info shown", 0.0f, RESULTPAGE_RANKING, &CV2GameResult::PairInfoShown},
    {RESULTPAGE_RANKING, "ranking", 0.0f, RESULTPAGE_RANKING_SHOWN, &CV2GameResult::OpenRankingPage},
    {RESULTPAGE_RANKING_SHOWN, "ranking shown", 0.0f, RESULTPAGE_COUNT, &CV2GameResult::RankingPageShown},
    {RESULTPAGE_COUNT, "count", 0.0f, RESULTPAGE_COUNTED, &CV2GameResult::StartTotalCount},
    {RESULTPAGE_COUNTED, "counted", 0.0f, RESULTPAGE_LICENCE, &CV2GameResult::TotalCounted},
    {RESULTPAGE_LICENCE, "licence", 0.0f, RESULTPAGE_LICENCE_DIALOG, &CV2GameResult::LicenceCheck},
    {RESULTPAGE_LICENCE_DIALOG, "licence dialog", 0.0f, RESULTPAGE_NOTICE, &CV2GameResult::LicenceDialogShown},
    {RESULTPAGE_NOTICE, "notice", 0.0f, RESULTPAGE_NOTICE_SHOWN, &CV2GameResult::OpenLicenceNotice},
    {RESULTPAGE_NOTICE_SHOWN, "notice shown", 0.0f, RESULTPAGE_JUDGE, &CV2GameResult::LicenceNoticeShown},
    {RESULTPAGE_JUDGE, "judge", 0.0f, RESULTPAGE_JUDGE_SHOWN, &CV2GameResult::StartJudge},
    {RESULTPAGE_JUDGE_SHOWN, "judge shown", 0.0f, RESULTPAGE_CLOSE, &CV2GameResult::JudgeShown},
    {RESULTPAGE_CLOSE, "close", 0.0f, RESULTPAGE_CLOSED, &CV2GameResult::CloseTotalPage},
    {RESULTPAGE_CLOSED, "closed", 0.0f, RESULTPAGE_DONE, &CV2GameResult::TotalPageClosed},
    {RESULTPAGE_DONE, "done", 0.0f, RESULTPAGE_DONE, &CV2GameResult::PagesDone},
};

void CV2GameResult::UpdatePages()
{
    // Past the last row: the pages are done.
    RunPhaseRow(this, kPageSteps, std::min(m_iStep, int32_t(RESULTPAGE_DONE)));
}

void CV2GameResult::OpenTotalPages()
{
    if (m_iDoubles != 0) {
        m_pPairList = new CPairList(this);
    }
    NewTotalPage();
    Next(RESULTPAGE_TOTAL_SHOWN);
}

void CV2GameResult::TotalPageShown()
{
    if (m_pTotalPage == nullptr || m_pTotalPage->IsIdle() != 0) {
        Next(m_iAnswerExplain != 0     ? RESULTPAGE_ANSWER_EXPLAIN
             : m_iShortcutExplain != 0 ? RESULTPAGE_SHORTCUT_EXPLAIN
             : m_iPairInfo != 0        ? RESULTPAGE_PAIR_INFO
                                       : RESULTPAGE_RANKING);
    }
}

void CV2GameResult::OpenExplainPage()
{
    if (m_pExplain[m_iStep / 4] == nullptr) {
        m_pExplain[m_iStep / 4] = new CResultExplain(this, m_iStep == RESULTPAGE_ANSWER_EXPLAIN ? 0 : 3);
    }
    Next(m_iStep + 1);
}

void CV2GameResult::ExplainPageShown()
{
    CResultExplain*& page = m_pExplain[m_iStep / 4];
    if (page == nullptr || page->m_iState == 4) {
        if (page != nullptr) {
            page->Kill();
            page = nullptr;
        }
        Next(m_iStep == RESULTPAGE_ANSWER_EXPLAIN_SHOWN && m_iShortcutExplain != 0 ? RESULTPAGE_SHORTCUT_EXPLAIN
             : m_iPairInfo != 0                                                    ? RESULTPAGE_PAIR_INFO
                                                                                   : RESULTPAGE_RANKING);
    }
}

void CV2GameResult::OpenPairInfo()
{
    CPairInfo_Create(this);
    Next(RESULTPAGE_PAIR_INFO_SHOWN);
}

void CV2GameResult::PairInfoShown()
{
    if (PairInfo_IsEnd() != 0) {
        PairInfo_Delete();
        if (CPlayerData* p = Game_GetMyPlayerData()) {
            p->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(16);
        }
        Next(RESULTPAGE_RANKING);
    }
}

void CV2GameResult::OpenRankingPage()
{
    if (m_iRankStart >= 40) {
        m_pWeekly = WeeklyRanking_Create(this, m_iDoubles);
    } else if (!(m_iLicenceStart != 0 && m_iLicenceAfter == 0)) {
        m_pDetail = new CResultDetailPage(this, m_iDoubles);
    }
    Next(RESULTPAGE_RANKING_SHOWN);
}

void CV2GameResult::RankingPageShown()
{
    if (m_pWeekly != nullptr) {
        // While it leaves, the total page comes back.
        if (m_pWeekly->IsLeaving() != 0 && m_pTotalPage != nullptr) {
            m_pTotalPage->RefreshGain();
        }
        if (m_pWeekly->IsEnd() == 0) {
            return;
        }
        m_pWeekly->Kill();
        m_pWeekly = nullptr;
    }
    if (m_pDetail != nullptr) {
        if (m_pDetail->IsNextReady() != 0 && m_pTotalPage != nullptr) {
            m_pTotalPage->RefreshGain();
        }
        if (m_pDetail->IsEnd() == 0) {
            return;
        }
        m_pDetail->Kill();
        m_pDetail = nullptr;
    }
    if (m_pTotalPage != nullptr) {
        m_pTotalPage->RefreshGain();
    }
    Next(RESULTPAGE_COUNT);
}

void CV2GameResult::StartTotalCount()
{
    if (m_pTotalPage != nullptr) {
        m_pTotalPage->StartCount();
    }
    Next(RESULTPAGE_COUNTED);
}

void CV2GameResult::TotalCounted()
{
    if ((m_pTotalPage == nullptr || m_pTotalPage->IsHolding() != 0) && m_pPairList != nullptr &&
        m_pPairList->m_iBalloon != 0) {
        PairList_ShowBalloon(m_pPairList);
    }
    if (m_pTotalPage == nullptr || m_pTotalPage->IsIdle() != 0) {
        Next(m_iDoubles != 0 ? RESULTPAGE_LICENCE : RESULTPAGE_NOTICE);
    }
}

void CV2GameResult::LicenceCheck()
{
    if (m_iLicenceStart == 0 && m_iLicenceAfter == 0) {
        Next(RESULTPAGE_NOTICE);
    } else {
        SkipBar_Close(0);
        OpenDialog(&m_pDialog, 1, 55);
        Next(RESULTPAGE_LICENCE_DIALOG);
    }
}

void CV2GameResult::LicenceDialogShown()
{
    if (m_pDialog == nullptr || m_fStepTime > 600.0f) {
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
        Next(RESULTPAGE_NOTICE);
    }
}

void CV2GameResult::OpenLicenceNotice()
{
    if (m_iPromotionOffer != 0) {
        m_pNotice = new CLicenceTestNotice(this, 1, m_iRankAfter - 38);
    } else if (m_iLicenceAfter != 0 && m_iLicenceStart == 0) {
        m_pNotice = new CLicenceTestNotice(this, 0, m_iRankAfter - 38);
    }
    Next(RESULTPAGE_NOTICE_SHOWN);
}

void CV2GameResult::LicenceNoticeShown()
{
    if (m_pNotice == nullptr || LicenceTestNotice_IsEnd(m_pNotice) != 0) {
        int32_t next = RESULTPAGE_JUDGE;
        if (m_iDoubles != 0) {
            next = RESULTPAGE_CLOSE;
        } else if (m_iRankStart >= 40 && m_iRankAfter < 40) {
            if (m_pTotalPage != nullptr) {
                m_pTotalPage->Kill();
            }
            const ResultPageArgs args = PageArgs();
            m_pTotalPage = new CResultExpPage(this, &args, m_pMoney, BonusChance_GetResultRing(), m_iDoubles);
            OpenTotalPage();
        }
        if (m_pNotice != nullptr) {
            m_pNotice->Kill();
            m_pNotice = nullptr;
        }
        Next(next);
    }
}

void CV2GameResult::StartJudge()
{
    LeagueJudgePage_Start(m_pJudge);
    Next(RESULTPAGE_JUDGE_SHOWN);
}

void CV2GameResult::JudgeShown()
{
    if (m_pJudge == nullptr || m_pJudge->m_iState == 9) {
        HideShortcut();
        SkipBar_Close(0);
        if (m_pJudge != nullptr) {
            m_pJudge->Kill();
            m_pJudge = nullptr;
        }
        Next(RESULTPAGE_CLOSE);
    }
}

void CV2GameResult::CloseTotalPage()
{
    if (m_pTotalPage != nullptr) {
        m_pTotalPage->Close();
    }
    Next(RESULTPAGE_CLOSED);
}

void CV2GameResult::TotalPageClosed()
{
    if (m_pTotalPage == nullptr || m_pTotalPage->IsClosed() != 0) {
        if (m_pTotalPage != nullptr) {
            m_pTotalPage->Kill();
            m_pTotalPage = nullptr;
        }
        Next(RESULTPAGE_DONE);
    }
}

// The pages done: on to the titles of a doubles game, else the pro ranking's explanation.
void CV2GameResult::PagesDone()
{
    if (m_iDoubles != 0) {
        if (m_pPairList != nullptr) {
            PairList_Proceed(m_pPairList);
        }
        Go(GAMERESULT_TITLE_GET);
    } else {
        Go(GAMERESULT_PRO_EXPLAIN);
    }
}

void CV2GameResult::UpdateProExplain()
{
    if (!AfterFrame()) {
        return;
    }
    switch (m_iStep) {
    case 0: Next(m_iLicenceStart != 0 && m_iRankStart < m_iRankAfter && m_iRankAfter <= 45 ? 1 : 7); break;
    case 1:
        ProRankingExplain_Create(this, 0, m_iRankAfter - 40);
        Next(2);
        break;
    case 2:
    case 5:
        if (ProRankingExplain_IsEnd() != 0) {
            Next(m_iStep + 1);
        }
        break;
    case 3:
        ProRankingExplain_Kill();
        Next(m_iRankAfter == 40 ? 4 : 7);
        break;
    case 4:
        ProRankingExplain_Create(this, 1, m_iRankAfter - 40);
        Next(5);
        break;
    case 6:
        ProRankingExplain_Kill();
        Next(7);
        break;
    default:
        TotalResultGP_Start();
        Go(GAMERESULT_GENRE_POINTS);
        break;
    }
}

// The title get (then the item get) and the item get (then the special challenge, or the end
// in doubles): a frame, the screen and its end request, its end, two frames.
void CV2GameResult::UpdateGetScreen(bool item)
{
    switch (m_iStep) {
    case 0:
    case 3: NextAfterFrame(m_iStep + 1); break;
    case 1:
        if (!AfterFrame()) {
            break;
        }
        if (!item) {
            NickNameGet_CreateForResult(this);
            if (NickNameGet_HasTitle() != 0) {
                NickNameGet_RequestEnd();
            }
        } else if (ItemGet_HasItem() != 0) {
            ItemGet_RequestEnd();
            SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
            if (GeneralBar_GetPartState(1) == 0) {
                const GeneralBarParam bar{9};
                GeneralBar_SendCommand(1, GENERALBAR_OPEN, &bar);
            }
        }
        Next(2);
        break;
    case 2:
        if (item && ItemGet_IsEnd() != 0) {
            SkipBar_Close(0);
            ItemGet_Delete();
            Next(3);
        } else if (!item && AfterFrame() && NickNameGet_IsEnd() != 0) {
            NickNameGet_Delete();
            Next(3);
        }
        break;
    default:
        if (AfterFrame()) {
            Go(!item ? GAMERESULT_ITEM_GET : m_iDoubles != 0 ? GAMERESULT_END : GAMERESULT_SP_CHALLENGE);
        }
        break;
    }
}

void CV2GameResult::UpdateSpChallenge()
{
    if (m_iStep == 2) {
        if (SpChallengeDist_IsEnd() != 0) {
            SpChallengeDist_Kill();
            Next(3);
        }
        return;
    }
    if (!AfterFrame()) {
        return;
    }
    switch (m_iStep) {
    case 0:
        Next(Game_GetSpChallengeEntry() != 0 && SpChallenge_IsOpen() != 0 && Game_GetCpuBattle() != 2 ? 1 : 4);
        break;
    case 1:
        if (GeneralBar_GetPartState(1) == 0) {
            const GeneralBarParam bar{9};
            GeneralBar_SendCommand(1, GENERALBAR_OPEN, &bar);
        }
        SpChallengeDist_Create(this);
        Next(2);
        break;
    case 3: Next(4); break;
    default: Go(m_iShortcutTaken != 0 ? GAMERESULT_END : GAMERESULT_SAVE); break;
    }
}

void CV2GameResult::UpdateSave()
{
    switch (m_iStep) {
    case 0:
        if (AfterFrame()) {
            Game_UpdatePlayTime();
            Next(1);
        }
        break;
    case 1:
        if (AfterFrame()) {
            V2Grade_Create(this, 1, 5000);
            Next(2);
        }
        break;
    case 2:
        if (AfterFrame()) {
            if (Game_IsICCardUser() == 0) {
                Game_SetResultBusy(0);
                Next(5);
            } else {
                Game_SetResultBusy(1);
                StartCommit(&m_Commit);
                Next(3);
            }
        }
        break;
    case 3:
        if (PollCommit(&m_Commit, &m_pDialog) != 0) {
            Next(4);
        }
        break;
    case 4:
    case 7:
        if (AfterFrame() && m_pDialog == nullptr) {
            if (m_iStep == 7) {
                Game_SetResultBusy(0);
            }
            Next(m_iStep + 1);
        }
        break;
    case 5:
        if (AfterFrame()) {
            if (Game_IsICCardUser() == 0) {
                Game_SetResultBusy(0);
                Next(8);
            } else {
                StartCardSave();
                Next(6);
            }
        }
        break;
    case 6:
        if (PollCardSave(&m_pDialog, true) != 0) {
            Next(7);
        }
        break;
    case 8:
        if (AfterFrame()) {
            SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
            OpenCountdown(&m_fRemain, &m_iCountSecond);
            Next(9);
        }
        break;
    case 9:
        if (StepCountdown(&m_fRemain, &m_iCountSecond) != 0 || m_fStepTime > 1200.0f) {
            Next(10);
        }
        break;
    case 10:
        if (AfterFrame()) {
            SkipBar_Close(0);
            Next(11);
        }
        break;
    case 11:
        if (AfterFrame()) {
            V2Grade_RequestClose(0);
            SkipBar_Close(0);
            Next(12);
        }
        break;
    default:
        if (m_fStepTime > 18.0f) {
            V2Grade_Delete();
            Go(GAMERESULT_END);
        }
        break;
    }
}

void CV2GameResult::CloseParts()
{
    if (m_iDoubles == 0) {
        ResultLeaguePlate_Hide(m_LeaguePlate);
    }
    for (PnTask* t : {static_cast<PnTask*>(m_pTotalPage), static_cast<PnTask*>(m_pPairList),
                      static_cast<PnTask*>(m_pDetail), static_cast<PnTask*>(m_pWeekly)}) {
        if (t != nullptr) {
            t->Kill();
        }
    }
    LeagueJudgePage_Close(m_pJudge);
    LicenceTestNotice_Close(m_pNotice);
    LicenceTestResult_Close(m_pLicenceTest);
    ResultExplain_Close(m_pExplain[0]);
    ResultExplain_Close(m_pExplain[1]);
    m_pTotalPage = nullptr;
    m_pPairList = nullptr;
    m_pDetail = nullptr;
    m_pWeekly = nullptr;
    m_pJudge = nullptr;
    m_pNotice = nullptr;
    m_pLicenceTest = nullptr;
    m_pExplain[0] = m_pExplain[1] = nullptr;
}

void CV2GameResult::UpdateShortcut()
{
    switch (m_iStep) {
    case 0:
        if (AfterFrame()) {
            m_iShortcutTaken = 1;
            CloseParts();
            SkipBar_Close(0);
            Next(1);
        }
        break;
    case 1: {
        const BonusChanceResultRing* ring = BonusChance_GetResultRing();
        if (ring != nullptr && ring->read < ring->write) {
            if (AfterFrame()) {
                BonusChance_Create(this, 0);
                Next(2);
            }
        } else {
            Next(3);
        }
        break;
    }
    case 2:
        if (BonusChance_IsEnd() != 0) {
            Next(1);
        }
        break;
    case 3:
        if (m_fStepTime > 60.0f) {
            Game_UpdatePlayTime();
            if (m_iRankStart >= 40) {
                ProTotalResultShort_New(this, 0, &m_GotPrizes);
            } else {
                V2GameResultEasy_New(this, 0, &m_GotPrizes);
            }
            Next(4);
        }
        break;
    case 4:
        if (m_iRankStart >= 40 ? ProTotalResultShort_IsEnd() != 0 : V2GameResultEasy_IsEnd() != 0) {
            if (m_iRankStart >= 40) {
                ProTotalResultShort_Delete();
            } else {
                V2GameResultEasy_Delete();
            }
            Next(5);
        }
        break;
    default:
        if (AfterFrame()) {
            if (m_iStep == 5) {
                Next(6);
            } else {
                Go(GAMERESULT_ITEM_GET);
            }
        }
        break;
    }
}

void CV2GameResult::UpdateEnd()
{
    switch (m_iStep) {
    case 0:
    case 3: NextAfterFrame(m_iStep + 1); break;
    case 1:
        if (AfterFrame()) {
            CloseParts();
            Next(2);
        }
        break;
    case 2:
        if (m_fStepTime > kEndWait) {
            Next(3);
        }
        break;
    default:
        if (AfterFrame()) {
            const int32_t type = Game_GetGameType();
            if (type == GAMETYPE_EVENT) {
                Game_SetNextSequence(GAMESEQ_EVENTRESULT);
            } else if (type == GAMETYPE_DOUBLES && Game_IsICCardUser() != 0) {
                Game_SetCardSaveMode(1);
                Game_SetNextSequenceAfterSave(GAMESEQ_COMMITSERV, GAMESEQ_GAMEOVER2);
            } else {
                Game_SetNextSequence(GAMESEQ_GAMEOVER2);
            }
        }
        break;
    }
}

// ---- the shortcut button

void CV2GameResult::OfferShortcut()
{
    const CPlayerData* p = Game_GetMyPlayerData();
    m_iButtonOffered = m_iLicenceStart == 0 && m_iLicenceAfter == 0 && p != nullptr && p->m_iBonusRow > 0 &&
                               p->m_ICCardData.m_PlayData.PlayNum >= 2 && !(m_iRankAfter == 39 && m_iRankStart == 40)
                           ? 1
                           : 0;
    if (m_iButtonOffered != 0) {
        m_iButtonTimer = 0;
        BeginShow(&m_Button);
        Appear(&m_Button);
        m_iButtonState = 1;
    } else {
        m_iButtonState = 5;
    }
    TouchArea_SetGroup(&m_Touch, kButtonGroup);
}

void CV2GameResult::SetShortcutActive(int32_t on)
{
    if (m_iButtonOffered == 0) {
        return;
    }
    BeginShow(&m_Button);
    m_Button.SetFrame(0.0f);
    m_Button.SetClip(on != 0 ? 2 : 4);
    m_iButtonState = on != 0 ? 1 : 2;
}

void CV2GameResult::HideShortcut()
{
    if (m_iButtonOffered == 0) {
        return;
    }
    Hide(&m_Button);
    m_iButtonState = 4;
    m_iButtonTimer = 0;
}

void CV2GameResult::UpdateButton()
{
    if (m_iButtonOffered == 0) {
        return;
    }
    m_iButtonTimer += int32_t(FrameTimer_GetFrameDelta());
    switch (m_iButtonState) {
    case 0:
        if (m_iState == GAMERESULT_LICENCE_TEST || m_iState == GAMERESULT_PAGES) {
            m_iButtonState = 1;
            m_iButtonTimer = 0;
        }
        break;
    case 1:
        if (TouchArea_HitTest(&m_Touch) && TouchArea_IsHit(&m_Touch, "BUTTON")) {
            SoundMgr_StopAllSe();
            PlaySe("se/20_Kettei.adx", 22);
            BeginShow(&m_Button);
            m_Button.SetFrame(0.0f);
            m_Button.SetClip(3);
            m_Button.SetNextClip(1);
            m_Button.SetNextClipAutoHide(1);
            m_iState = GAMERESULT_SHORTCUT;
            m_iStep = 0;
            m_fStateTime = m_fStepTime = 0.0f;
            m_iButtonTimer = 0;
            m_iButtonState = 4;
        }
        break;
    case 3:
        if (m_iButtonTimer > 360) {
            Go(GAMERESULT_SHORTCUT);
            m_iButtonTimer = 0;
            m_iButtonState = 5;
        }
        break;
    case 4:
        if (m_iButtonTimer > 60) {
            m_iButtonState = 5;
            m_iButtonTimer = 0;
        }
        break;
    default: break;
    }
}

void CV2GameResult::Draw()
{
    if (m_iLaidOut == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    if (m_iDoubles == 0) {
        DrawLayer_Select(62);
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        ResultLeaguePlate_Draw(m_LeaguePlate, &identity);
    }
    DrawLayer_Select(kResultLayer);
    m_Button.Draw(nullptr);
    DrawDialog(m_pDialog);
    DrawLayer_Select(old);
}

// ---- free functions

CV2GameResult* CV2GameResult_Create(PnTask* parent, int32_t doubles)
{
    return g_result != nullptr ? g_result : new CV2GameResult(parent, doubles);
}
int32_t CV2GameResult_IsGone() { return g_result == nullptr ? 1 : 0; }
CV2GameResult* CV2GameResult_Get() { return g_result; }
void CV2GameResult_SetShortcutActive(int32_t on)
{
    if (g_result != nullptr) {
        g_result->SetShortcutActive(on);
    }
}
void CV2GameResult_SetLeague(int32_t league)
{
    if (g_result != nullptr) {
        g_result->m_iLeague = league;
    }
}
void CV2GameResult_ShowLeaguePlate()
{
    if (g_result != nullptr && g_result->m_iDoubles == 0) {
        ResultLeaguePlate_Show(g_result->m_LeaguePlate, g_result->m_iLeague);
    }
}
void CV2GameResult_CloseParts()
{
    if (g_result != nullptr) {
        g_result->CloseParts();
    }
}
