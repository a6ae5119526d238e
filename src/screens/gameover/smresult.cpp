// smresult.cpp -- the special-match result: the outcome and its stamp, the prize gold, the item
// get, and the prize choice (genre lists by level, the lottery, the 20-second decision)
#include "screens/gameover/smresult.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "game/game.h"
#include "game/playlog.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/entry/itemget.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/resultpages.h"
#include "screens/items/itemget.h"
#include "screens/items/resultawards.h"
#include "screens/notices/notices.h"

using namespace gameover;

namespace {

// Runs the special-match result screen from the recorded match result to the end of its reward.
// The constructor works out success, reward kind and prize lists in SetData, then requests the
// bank; Update waits for that bank, lays the sprites out once, and after that steps the kPhases
// table and reads touches every frame. The phases show the result and the verdict, then
// RewardBranch picks the gold, the item get or the prize choice, or goes straight to the end on a
// failure. The choice works on m_NextPrize and m_Available, which SetData must have filled before
// OpenChoice draws the buttons. Draw reads the same state without stepping it, and m_iFinished
// tells the owner through V2SmResult_IsEnd that the screen can be deleted.
constexpr char kBank[] = "v2_sm_result";
constexpr char kKekkaChart[] = "v2_sm_result/PXC/Wzv2_SPmatch_Kekka";
constexpr char kKekkaTexture[] = "v2_sm_result/TEX/Wzv2_SPmatch_Kekka";
constexpr char kPrizeChart[] = "v2_sm_result/PXC/Wzv2_SPMatch_GetPrize";
constexpr char kPrizeTexture[] = "v2_sm_result/TEX/Wzv2_SPMatch_GetPrize";
// The countdown is kChoiceSeconds times 60 frames, 20 * 60 = 1200, and StepChoice compares the
// two, so they must change together. The limit is the choice row's own length, twice as long,
// which leaves the countdown to run out first and make the decision.
constexpr float kChoiceFrames = 1200.0f, kChoiceLimit = 2400.0f;
constexpr int32_t kChoiceSeconds = 20;
constexpr int32_t kTextLayer = 49;

// Indexed by the genre number that also indexes m_Prizes, m_NextPrize and the first eight buttons,
// so the order must not change on its own.
const char* const kGenreNames[8] = {
    "自然科学", "語学・文学",   "歴史・地理・社会", "エンターテイメント", "漫画・アニメ・ゲーム",
    "スポーツ", "グルメ・生活", "趣味・雑学"};
// Indexed by title level, 0 to 9, the range BuildPrizeList clamps to.
const char* const kLevelNames[10] = {"なし", "職人", "師範", "名人", "国宝", "偉人", "超人", "英雄", "将軍", "皇帝"};

float Alpha(const CSprite& s, int32_t element)
{
    // The alpha is the top byte of the colour: 0x80 there gives 128 / 255, about 0.5. A missing
    // element counts as fully opaque.
    const SpriteElementState* st = s.GetElementState(element);
    return st != nullptr ? float(st->colour >> 24) / 255.0f : 1.0f;
}

// A text at the element's place (nothing when the element is missing).
void PrintAt(const CSprite& s, int32_t element, const char* text)
{
    if (const SpriteElementValues* at = s.GetElementValues(element)) {
        FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", text);
    }
}

// Every text of the page starts from these: white, centred both ways, at most 41 columns, a
// longer one shrunk to fit.
void TextDefaults()
{
    FontPrint_Reset();
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetMaxColumns(41);
    FontPrint_SetOverflow(0);
}

int32_t Sex()
{
    // The first byte of seat 0's customisation data; without that data the result is 0, so the
    // lists are still built for one sex.
    const uint8_t* data = ChrMgr_GetCustomDataPtr(0);
    return data != nullptr ? data[0] : 0;
}

} // namespace

V2SmResult::V2SmResult(PnTask* parent) : CScreenTask(parent)
{
    TouchArea_Init(&m_Touch);
    // When the special match is not enabled no data is set and no bank is requested. m_iFinished
    // is raised at once, and Update relies on it to stay out of the phases.
    if (LimitedSpMatch_IsEnabled() != 0) {
        SetData();
        DataBankMgr_ReqLoad(kBank, 0, 0);
        TouchArea_SetGroup(&m_Touch, "gameresult/v2_smresult");
    } else {
        m_iFinished = 1;
    }
}

V2SmResult::~V2SmResult()
{
    m_PrizeItem.Release();
    TouchArea_Destroy(&m_Touch);
    // The bank goes as the screen is deleted, not at its kill.
    DataBankMgr_ReqFree(kBank, 0);
}

void V2SmResult::SetData()
{
    // Fills what the later phases branch on. The paths differ in how much they fill: the item get
    // returns before the prize gold and genre lists, which its phases never read.
    CPlayerData* p = Game_GetMyPlayerData();
    const int32_t* current = LimitedSpMatch_GetCurrent();
    m_pSetting = LimitedSpMatch_GetSetting();
    if (current == nullptr) {
        return;
    }
    // The result the match asks for. It picks a frame of the result sprite in reverse order: 0 or
    // 1 gives frame 2, 2 gives frame 1, anything else frame 0. With a requirement of 2, a result
    // of 2 or 3 succeeds and 1 fails.
    const int32_t r = current[1];
    m_iRequirementFrame = r == 0 || r == 1 ? 2 : r == 2 ? 1 : 0;
    // The match's result as the game flow recorded it (0-3, 3 the best: the placing or the play-off).
    const bool success = p != nullptr && p->GetResult() >= r;
    // An open setting takes precedence over the reward kind in the current match data, so such a
    // match leads to the item get whatever current[0] holds.
    if (m_pSetting != nullptr && LimitedSpMatch_IsOpen() != 0) {
        m_iRewardKind = SMRESULT_ITEMGET;
        if (p != nullptr) {
            LimitedSpMatch_SetResult(success ? 1 : 0);
            m_iFailed = success ? 0 : 1;
            PlayLog().AddRecordLL(73, success ? 1 : 2, 0, 0, 0);
        }
        return;
    }
    m_iRewardKind = current[0] == 2 ? SMRESULT_GOLD : SMRESULT_CHOICE;
    m_iPrizeGold = current[2];
    if (p != nullptr) {
        if (success && m_iRewardKind == SMRESULT_GOLD) {
            // Assigned, not added, and just for a success with a gold reward; a failure or another
            // reward kind leaves the player's value as it was.
            p->m_iSpMatchPrizeGold = m_iPrizeGold;
        }
        LimitedSpMatch_SetResult(success ? 1 : 0);
        m_iFailed = success ? 0 : 1;
        PlayLog().AddRecordLL(74, success ? 1 : 2, 0, 0, 0);
    }
    for (int32_t g = 0; g < 8; ++g) {
        BuildPrizeList(g);
        m_PrizeCount[g] = 0;
        for (const SmPrizeEntry& e : m_Prizes[g]) {
            // BuildPrizeList packs its entries from index 0, so counting the positive ids also
            // gives the end of the used range. This holds as long as the listed part ids are above
            // 0.
            m_PrizeCount[g] += e.partId > 0 ? 1 : 0;
        }
        // The next prize is the first part not yet possessed. Since the list runs by rising level,
        // it is also the lowest level still to be won; -1 means the genre is empty or fully owned.
        m_NextPrize[g] = -1;
        for (int32_t i = 0; i < m_PrizeCount[g]; ++i) {
            if (ChrCosMgr_IsPartPossessed(m_Prizes[g][i].kind, m_Prizes[g][i].partId) == 0) {
                m_NextPrize[g] = i;
                break;
            }
        }
        // A genre can be chosen when it has a next prize and the player's genre level reaches that
        // prize's level. With a next prize of level 3, genre level 2 is locked and 3 is open.
        // Later prizes are never of a lower level, so a locked genre has nothing else to offer.
        // Without player data the level is not checked.
        m_Available[g] = m_NextPrize[g] >= 0 &&
                                 (p == nullptr || NickNameMgr_GetGenreLevel(p, g) >= m_Prizes[g][m_NextPrize[g]].level)
                             ? 1
                             : 0;
    }
    // The lottery has no level or stock condition, so there is a category to fall back on when all
    // eight genres are locked.
    m_Available[SMRESULT_LOTTERY] = 1;
}

// The genre's costumes and accessories for the seat's sex, level by level, costumes first.
void V2SmResult::BuildPrizeList(int32_t genre)
{
    // Works in two passes: first it collects the indices that fit the sex and genre, then it goes
    // over them once per level. Within a level the parts keep the order of the costume manager's
    // index.
    const int32_t sex = Sex();
    int32_t costumes[128], accessories[128], nc = 0, na = 0;
    for (int32_t i = 0; i < ChrCosMgr_GetCostumeCount() && nc < 128; ++i) {
        const CostumeEntry* c = ChrCosMgr_GetCostumeByIndex(i);
        if (c != nullptr && ChrCosMgr_IsCostumeForSex(i, sex) != 0 && c->get_genre == genre) {
            costumes[nc++] = i;
        }
    }
    for (int32_t i = 0; i < ChrCosMgr_GetAccessoryCount() && na < 128; ++i) {
        const AccessoryEntry* a = ChrCosMgr_GetAccessoryByIndex(i);
        if (a != nullptr && ChrCosMgr_IsAccessoryForSex(i, sex) != 0 && a->get_genre == genre) {
            accessories[na++] = i;
        }
    }
    int32_t n = 0;
    // The list holds at most 128 entries over all levels, so in an overfull genre it is the later
    // entries, those of the highest levels, that are left out.
    for (int32_t level = 0; level <= 9; ++level) {
        for (int32_t k = 0; k < nc && n < 128; ++k) {
            // No null test is needed here, because the first pass kept only indices whose entry
            // was present.
            const CostumeEntry* c = ChrCosMgr_GetCostumeByIndex(costumes[k]);
            // Only the low byte is the level, and anything above 9 counts as 9: 0x0103 gives 3 and
            // 12 gives 9. The clamp puts each candidate in exactly one of the ten level passes, so
            // none is lost or listed twice for its level.
            if (Clamp(c->get_titlelevel & 0xFF, 0, 9) == level) {
                m_Prizes[genre][n++] = {0, c->id, level};
            }
        }
        for (int32_t k = 0; k < na && n < 128; ++k) {
            const AccessoryEntry* a = ChrCosMgr_GetAccessoryByIndex(accessories[k]);
            if (Clamp(a->get_titlelevel & 0xFF, 0, 9) == level) {
                m_Prizes[genre][n++] = {1, a->id, level};
            }
        }
    }
}

void V2SmResult::LoadLayout()
{
    // Called once from Update, after the bank has loaded, since the charts and textures named here
    // come from it.
    SetupSprite(&m_Result, kKekkaChart, "v2_sm_result/PXA/SPmatch_Kekka", kKekkaTexture, 2, 5000);
    SetupSprite(&m_Gold, kKekkaChart, "v2_sm_result/PXA/SPmatch_GetGold", kKekkaTexture, 2, 5000);
    const auto prize = [&](CSprite* s, const char* anim, int32_t clip, int32_t priority) {
        SetupSprite(s, kPrizeChart, anim, kPrizeTexture, clip, priority);
    };
    prize(&m_Base, "v2_sm_result/PXA/Wzv2_SPMatch_GetPrize_Base", 2, 5000);
    // The other prize sprites are placed relative to the base, so it must be set up first. A lower
    // priority number lies in front: covers at base - 4 are over the buttons at base - 2, and the
    // window at base - 20 is over them all.
    const int32_t base = m_Base.GetPriority();
    prize(&m_Timer, "v2_sm_result/PXA/Wzv2_SPMatch_GetPrize_Timer", 4, base - 2);
    prize(&m_Pos, "v2_sm_result/PXA/Wzv2_SPMatch_GetPrize_Pos", 0, 5000);
    for (int32_t i = 0; i < 9; ++i) {
        prize(&m_Buttons[i],
              i < 8 ? "v2_sm_result/PXA/Wzv2_SPMatch_GetPrize_Botton" : "v2_sm_result/PXA/Wzv2_SPMatch_GetPrize_AC", 2,
              base - 2);
        // Button and cover i hang on element i of m_Pos, so they move together. Draw uses the same
        // elements for the text on the covers.
        m_Buttons[i].AttachTo(&m_Pos, i);
        prize(&m_Covers[i], "v2_sm_result/PXA/Wzv2_SPMatch_GetPrize_Cover", 2, base - 4);
        m_Covers[i].AttachTo(&m_Pos, i);
    }
    prize(&m_Decide, "v2_sm_result/PXA/Wzv2_SPMatch_GetPrize_DecideButton", 2, base - 2);
    prize(&m_Plate, "v2_sm_result/PXA/Wzv2_SPMatch_GetPrize_ItemBase", 3, base - 2);
    prize(&m_CountPlate, "v2_sm_result/PXA/Wzv2_SPMatch_GetPrize_ItemNameBase", 3, base - 2);
    prize(&m_Window, "v2_sm_result/PXA/Wzv2_SPMatch_GetPrize_Window", 0, base - 20);
    // Set last: Draw, and the sprite work in the choice, test this flag before they touch any
    // sprite.
    m_iLaidOut = 1;
}

void V2SmResult::To(int32_t state) { ChangePhase(kPhases, state); }

void V2SmResult::OpenChoice()
{
    // The countdown is reset before the layout test, so the choice can run out and decide even
    // without sprites.
    m_fRemain = kChoiceFrames;
    m_iCountSecond = kChoiceSeconds;
    if (m_iLaidOut == 0) {
        return;
    }
    BeginShow(&m_Base);
    Appear(&m_Base);
    for (int32_t g = 0; g < 9; ++g) {
        CSprite& b = m_Buttons[g];
        BeginShow(&b);
        if (g < 8) {
            // The first eight buttons share one animation, and clip 6 at frame g gives each its
            // genre's face. The ninth has an animation of its own and needs no such value.
            ValueClip(&b, 6, g);
        }
        // Clip 2 is the idle state of a button that can be chosen and clip 5 that of a locked one.
        // The button enters through clip 0 and then goes on to the one chosen here.
        ValueClip(&b, m_Available[g] != 0 ? 2 : 5, 0);
        b.SetClip(0);
        b.SetFrame(0.0f);
        b.SetNextClip(m_Available[g] != 0 ? 2 : 5);
        if (m_Available[g] == 0) {
            BeginShow(&m_Covers[g]);
            Appear(&m_Covers[g]);
        }
    }
    BeginShow(&m_Decide);
    m_Decide.SetClip(0);
    m_Decide.SetFrame(0.0f);
    m_Decide.SetNextClip(5);
    BeginShow(&m_Timer);
    Digits(&m_Timer, kChoiceSeconds, 2, 2);
    m_Timer.SetClip(0);
    m_Timer.SetFrame(0.0f);
    m_Timer.SetNextClip(4);
}

void V2SmResult::Select(int32_t category, bool sound)
{
    if (sound) {
        PlaySe("se/19_Sentaku_Touch.adx", 21);
    }
    // Callers pass an available category. Touches checks it before the call, and so does the
    // timeout in StepChoice, which asks for no touch sound.
    m_iSelected = category;
    if (m_iLaidOut == 0) {
        return;
    }
    for (int32_t i = 0; i < 9; ++i) {
        CSprite& b = m_Buttons[i];
        b.ClearNextClip();
        b.SetAutoHide(0);
        if (i == category) {
            b.SetClip(3);
            b.SetFrame(0.0f);
            b.SetNextClip(4);
        } else {
            // An available button that is not selected rejoins clip 2 at the shared blink frame,
            // so it stays in step with the others when the selection moves away from it.
            ValueClip(&b, m_Available[i] != 0 ? 2 : 5, int32_t(m_fBlink));
        }
    }
    // The decide button is woken from its entry or disabled clip by the first selection. On later
    // changes it is already in another clip and is not restarted.
    if (m_Decide.GetClip() == 5 || m_Decide.GetClip() == 0) {
        m_Decide.SetLoop(1);
        m_Decide.SetClip(3);
        m_Decide.SetFrame(0.0f);
        m_Decide.SetNextClip(2);
    }
    // Hiding the plate is also the signal to StepChoice, which calls ShowPrize whenever something
    // is selected and the plate is not visible. Without this the plate would keep the previous
    // genre's prize.
    m_Plate.SetVisible(0);
    m_CountPlate.SetVisible(0);
}

void V2SmResult::Decide()
{
    PlaySe("se/20_Kettei.adx", 22);
    // Set before anything else can run: from here Touches ignores the buttons, so one choice
    // cannot be awarded twice.
    m_iDecided = 1;
    if (m_iLaidOut != 0) {
        m_Decide.ClearNextClip();
        m_Decide.SetLoop(1);
        m_Decide.SetClip(4);
        m_Decide.SetFrame(0.0f);
        m_Decide.SetAutoHide(1);
    }
    const int32_t flag = Sex() == 1 ? 1 : 0;
    if (m_iSelected >= 0 && m_iSelected < 8) {
        const int32_t g = m_iSelected, i = m_NextPrize[g];
        // The genre prize is granted here, at the decision and not when the window opens, so the
        // later phases only present it. m_NextPrize is not moved on, which is why OpenPrizeWindow
        // adds 1 itself.
        if (i >= 0 && i < m_PrizeCount[g]) {
            const SmPrizeEntry& e = m_Prizes[g][i];
            if (e.kind == 0) {
                ChrCosMgr_PossessCostumeSet(e.partId);
            } else {
                ChrCosMgr_SetItemPossess(1, e.partId);
            }
            CConfigMgr::CountSpecialPrize(g, i, flag); // the book counts only the lottery: nothing stored
        }
        To(19);
        return;
    }
    // The lottery: a gold prize is the game's prize gold, added to what it holds already.
    CConfigMgr::CountSpecialPrize(10, 0, flag);
    if (CBonusChanceParam* lottery = BonusChance_GetParam()) {
        BonusChanceResult got = {};
        lottery->Draw(&got.entry, 0);
        // The ring is emptied before the result is added, so it holds this draw alone when the
        // bonus chance screen is created. Money is credited when there is player data, but the
        // result goes into the ring either way.
        lottery->m_pResultRing->Empty();
        CPlayerData* p = Game_GetMyPlayerData();
        if (got.entry.type == BONUSCHANCE_MONEY) {
            if (p != nullptr) {
                p->m_iPrizeGold += got.entry.amount;
            }
            lottery->m_pResultRing->Add(&got, 0);
        } else {
            lottery->m_pResultRing->Add(&got, 1);
        }
    }
    BonusChance_Create(this, 0);
    To(26);
}

void V2SmResult::StepChoice()
{
    m_fRemain -= FrameTimer_GetFrameDelta();
    if (m_fRemain > 0.0f) {
        // The value clip would cut off clips 0 and 1, so the display is left alone while either is
        // playing.
        if (m_iLaidOut != 0 && m_Timer.GetClip() != 0 && m_Timer.GetClip() != 1) {
            // Whole seconds go to the digits and the rest drives clip 4 from frame 1 to 60 within
            // each second. At 1199 frames left the digits show 19 and the clip is at 60 - 59 = 1;
            // at 1140 they still show 19 and it is at 60.
            Digits(&m_Timer, int32_t(m_fRemain / 60.0f), 2, 2);
            ValueClip(&m_Timer, 4, 60 - int32_t(m_fRemain) % 60);
        }
        // Sounds once per second boundary: m_iCountSecond starts at 20, so the first sound comes
        // as the rest drops below 1200, the next below 1140. From 4 seconds on, below 240 frames,
        // the second sound is used.
        if (int32_t(m_fRemain) < 60 * m_iCountSecond) {
            PlaySe(m_iCountSecond > 4 ? "se/count_down1.adx" : "se/count_down2.adx", m_iCountSecond > 4 ? 388 : 389);
            m_iCountSecond -= 1;
        }
    } else if (m_iDecided == 0) {
        // Time ran out with nothing selected, so the first available category is taken, genres
        // before the lottery. A selection the player made but did not confirm is kept and decided
        // as it stands.
        if (m_iSelected < 0) {
            for (int32_t c = 0; c < 9; ++c) {
                if (m_Available[c] != 0) {
                    Select(c, false);
                    break;
                }
            }
        }
        Decide();
        return;
    }
    // Touches runs after the phase step, so a fresh selection gets its plate on the following
    // frame.
    if (m_iSelected >= 0 && m_iLaidOut != 0 && m_Plate.IsVisible() == 0) {
        ShowPrize();
    }
}

void V2SmResult::ShowPrize()
{
    // The lottery never shows the plate, so StepChoice comes here on every step while it is
    // selected. Returning before the sound keeps the slide-in from playing again each time.
    if (m_iSelected == SMRESULT_LOTTERY) {
        return;
    }
    PlaySe("se/slide_in.adx", 498);
    const int32_t g = m_iSelected, i = m_NextPrize[g], n = m_PrizeCount[g];
    if (i < 0 || i >= n) {
        return;
    }
    BeginShow(&m_Plate);
    m_Plate.SetClip(0);
    m_Plate.SetFrame(0.0f);
    m_Plate.SetNextClip(3);
    BeginShow(&m_CountPlate);
    Digits(&m_CountPlate, n, 2, 4);
    // Shows the index of the next prize as the count reached so far: index 4 in a list of 12 shows
    // 4 and 12, and OpenPrizeWindow later turns the 4 into a 5.
    Digits(&m_CountPlate, i, 2, 6);
    ValueClip(&m_CountPlate, 8, g);
    m_CountPlate.SetClip(0);
    m_CountPlate.SetFrame(0.0f);
    m_CountPlate.SetNextClip(3);
    // The name, the picture and the get window's texts are all read from this item while drawing.
    m_PrizeItem.Set(m_Prizes[g][i].kind, m_Prizes[g][i].partId);
}

void V2SmResult::Touches()
{
    static const int32_t kSkips[][2] = {{SMR_RESULT, SMR_RESULT_CLOSE},
                                        {SMR_VERDICT, SMR_VERDICT_CLOSE},
                                        {SMR_GOLD, SMR_GOLD_CLOSE},
                                        {SMR_PRIZE, SMR_PRIZE_CLOSE}};
    // The skip works in the holding phases alone and leads to the same close phase that the time
    // limit does, so the skip bar is closed in one place for both. Returning after the first match
    // allows one jump per frame.
    for (const auto& s : kSkips) {
        if (m_Phase.Phase() == s[0] && SkipBar_CheckSkip() != 0) {
            To(s[1]);
            return;
        }
    }
    if (m_Phase.Phase() != SMR_CHOICE || m_iDecided != 0) {
        return;
    }
    int32_t id = -1;
    if (TouchArea_HitTest(&m_Touch) != 0) {
        if (TouchArea_GetHitId(&m_Touch, "button", &id) != 0 && id >= 0 && id < 9) {
            // Locked buttons do nothing, and touching the selected one again is ignored, so its
            // animation and sound do not restart.
            if (m_Available[id] != 0 && id != m_iSelected) {
                Select(id, true);
            }
        } else if (TouchArea_IsHit(&m_Touch, "decide") != 0 && m_iSelected >= 0) {
            Decide();
        }
    }
}

void V2SmResult::Update()
{
    // The phase is tested too because EndStep raises the same flag at the end of a normal run,
    // where the sprites go on being updated.
    if (m_iFinished != 0 && m_Phase.Phase() == SMR_START) {
        return; // not enabled: finished at once
    }
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        return;
    }
    if (m_iLaidOut == 0) {
        // The layout gets a frame to itself; the phases start on the next update, when all sprites
        // exist.
        LoadLayout();
        return;
    }
    RunRows(kPhases);
    Touches();
    for (CSprite* s : {&m_Result, &m_Gold, &m_Base, &m_Timer}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    m_fBlink += FrameTimer_GetFrameDelta();
    // One blink clock serves all buttons: it counts frames and returns to 0 once past 100.
    m_fBlink = m_fBlink > 100.0f ? 0.0f : m_fBlink;
    for (CSprite& b : m_Buttons) {
        // Buttons in clip 2 take their frame from the blink clock and are not advanced themselves,
        // which keeps them blinking together. In other clips they run on their own time.
        if (b.GetClip() == 2) {
            b.SetFrame(m_fBlink);
            b.Evaluate(0);
        } else {
            b.Evaluate(0);
            b.UpdateScaled(1.0f);
        }
    }
    for (CSprite* s : {&m_Decide, &m_Plate, &m_CountPlate, &m_Pos, &m_Window}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    for (CSprite& c : m_Covers) {
        c.UpdateScaled(1.0f);
        c.Evaluate(0);
    }
}

// ---- the states
//
// The runner counts the state clock after the step, before the touches: a step sees the frames
// counted up to the frame before. A row's frames are its state's "after more than n frames" (on to
// its phase after by themselves, with what the state does then as the row's leave), kNextFrame its
// "after a frame"; a state the skip enters from the touches starts a frame later.

const ScreenPhase<V2SmResult> V2SmResult::kPhases[] = {
    {SMR_START, "start", kNextFrame, SMR_OPEN, nullptr},
    {SMR_OPEN, "open", kNextFrame, SMR_RESULT_OPEN, nullptr},
    // The match's result, then its verdict.
    {SMR_RESULT_OPEN, "result open", kNextFrame, SMR_RESULT, nullptr, nullptr, &V2SmResult::OpenResult},
    {SMR_RESULT, "result", 120.0f, SMR_RESULT_CLOSE, nullptr},
    {SMR_RESULT_CLOSE, "result close", kNextFrame, SMR_VERDICT_OPEN, nullptr, nullptr, &V2SmResult::CloseSkipBar},
    {SMR_VERDICT_OPEN, "verdict open", kNextFrame, SMR_VERDICT, nullptr, nullptr, &V2SmResult::OpenVerdict},
    {SMR_VERDICT, "verdict", 120.0f, SMR_VERDICT_CLOSE, nullptr},
    {SMR_VERDICT_CLOSE, "verdict close", kNextFrame, SMR_REWARD, nullptr, nullptr, &V2SmResult::CloseSkipBar},
    {SMR_REWARD, "reward", kNextFrame, SMR_REWARD, &V2SmResult::RewardBranch},
    // The gold.
    {SMR_GOLD_OPEN, "gold open", kNextFrame, SMR_GOLD, nullptr, nullptr, &V2SmResult::OpenGold},
    {SMR_GOLD, "gold", 180.0f, SMR_GOLD_CLOSE, nullptr},
    {SMR_GOLD_CLOSE, "gold close", kNextFrame, SMR_END, nullptr, nullptr, &V2SmResult::CloseGold},
    // The item get.
    {SMR_ITEM_OPEN, "item open", kNextFrame, SMR_ITEM, nullptr, nullptr, &V2SmResult::OpenItem},
    {SMR_ITEM, "item", 0.0f, SMR_ITEM_END, &V2SmResult::ItemShown},
    {SMR_ITEM_END, "item end", 20.0f, SMR_END, nullptr, nullptr, &V2SmResult::EndItem},
    // The prize choice.
    {SMR_CHOICE_OPEN, "choice open", kNextFrame, SMR_CHOICE_WAIT, nullptr, nullptr, &V2SmResult::OpenChoiceStep},
    {SMR_CHOICE_WAIT, "choice wait", kNextFrame, SMR_CHOICE_SHOWN, nullptr},
    {SMR_CHOICE_SHOWN, "choice shown", kNextFrame, SMR_CHOICE, nullptr},
    {SMR_CHOICE, "choice", kChoiceLimit, SMR_CHOICE_CLOSE, &V2SmResult::ChoiceStep},
    {SMR_CHOICE_CLOSE, "choice close", 20.0f, SMR_CHOICE_CLOSED, nullptr, nullptr, &V2SmResult::CloseChoice},
    {SMR_CHOICE_CLOSED, "choice closed", 18.0f, SMR_PRIZE_OPEN, &V2SmResult::ChoiceClosed},
    {SMR_PRIZE_OPEN, "prize open", kNextFrame, SMR_PRIZE, nullptr, nullptr, &V2SmResult::OpenPrizeWindow},
    {SMR_PRIZE, "prize", 300.0f, SMR_PRIZE_CLOSE, nullptr},
    {SMR_PRIZE_CLOSE, "prize close", kNextFrame, SMR_PLATES_CLOSE, nullptr, nullptr, &V2SmResult::ClosePrizeWindow},
    {SMR_PLATES_CLOSE, "plates close", kNextFrame, SMR_PLATES_CLOSED, nullptr, nullptr, &V2SmResult::ClosePlates},
    {SMR_PLATES_CLOSED, "plates closed", 60.0f, SMR_END, nullptr},
    {SMR_BONUS_CHANCE, "bonus chance", 0.0f, SMR_END, &V2SmResult::BonusChanceShown},
    {SMR_END, "end", 60.0f, SMR_END, &V2SmResult::EndStep},
};

void V2SmResult::OpenResult()
{
    // Runs as the one-frame open row is left, so the bar is up before the 120-frame result phase
    // in which Touches asks for a skip.
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    BeginShow(&m_Result);
    ValueClip(&m_Result, 3, m_iRewardKind);
    ValueClip(&m_Result, 4, m_iRequirementFrame);
    ValueClip(&m_Result, 5, m_iFailed);
    Appear(&m_Result);
}

void V2SmResult::CloseSkipBar() { SkipBar_Close(0); }

// The result's success or failure, with its sounds.
void V2SmResult::OpenVerdict()
{
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    // Brings the opening clip to its end frame, since a skip may have left the result phase before
    // the animation had finished. Clip 6 then starts the verdict from its first frame.
    ValueClip(&m_Result, 0, m_Result.GetClipLength());
    m_Result.ClearNextClip();
    m_Result.SetAutoHide(0);
    ValueClip(&m_Result, 6, 0);
    if (m_iFailed == 0) {
        PlaySe("se/Extra_Shoukaku.adx", 245);
        PlaySe("se/424_success.adx", 81);
    } else {
        PlaySe("se/425_failed.adx", 82);
    }
}

// A failure ends; a success's reward: the choice, the gold or the item get.
void V2SmResult::RewardBranch()
{
    // The reward row names itself as its following phase, so the way on has to be chosen here,
    // once the row's time is over.
    if (!RowOver()) {
        return;
    }
    m_Result.SetLoop(1);
    Hide(&m_Result);
    if (m_iFailed != 0) {
        To(SMR_END);
    } else if (m_iRewardKind == SMRESULT_CHOICE) {
        To(SMR_CHOICE_OPEN);
    } else if (m_iRewardKind == SMRESULT_GOLD) {
        To(SMR_GOLD_OPEN);
    } else {
        // The item get is created a frame before OpenItem requests its end. ItemShown then waits
        // for it to report that end, and EndItem deletes it 20 frames later.
        ItemGet_Create(this, 3, 0, 0);
        To(SMR_ITEM_OPEN);
    }
}

void V2SmResult::OpenGold()
{
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    PlaySe("se/363_bankbook_enter.adx", 47);
    BeginShow(&m_Gold);
    Digits(&m_Gold, m_iPrizeGold, 4, 3);
    Appear(&m_Gold);
}

void V2SmResult::CloseGold()
{
    // Reached by the skip and by the 180-frame limit alike.
    SkipBar_Close(0);
    Hide(&m_Gold);
}

void V2SmResult::OpenItem() { ItemGet_RequestEnd(); }

void V2SmResult::ItemShown()
{
    if (ItemGet_IsEnd() != 0) {
        GoOn();
    }
}

void V2SmResult::EndItem() { ItemGet_Delete(); }

void V2SmResult::OpenChoiceStep() { OpenChoice(); }

// Until a prize is decided (at most the choice's limit).
void V2SmResult::ChoiceStep()
{
    // The runner would stay in this row until its limit, so a decision has to move it on; until
    // then StepChoice keeps the countdown going.
    if (m_iDecided != 0) {
        GoOn();
        return;
    }
    StepChoice();
}

void V2SmResult::CloseChoice()
{
    // Runs after the close row's 20 frames, which gives the decide button time to play its confirm
    // clip before the page goes.
    for (CSprite* s : {&m_Base, &m_Decide, &m_Timer}) {
        Hide(s);
    }
    for (int32_t i = 0; i < 9; ++i) {
        Hide(&m_Buttons[i]);
        Hide(&m_Covers[i]);
    }
}

// The lottery's prize shows on its plates only.
void V2SmResult::ChoiceClosed()
{
    if (RowOver()) {
        To(m_iSelected == SMRESULT_LOTTERY ? SMR_PLATES_CLOSE : SMR_PRIZE_OPEN);
    }
}

// The count plate moves on to the prize just won (i + 1 of n), where its clip stood.
void V2SmResult::OpenPrizeWindow()
{
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    if (m_iSelected >= 0 && m_iSelected < 8) {
        const int32_t g = m_iSelected;
        // The frame is read before the clip is set again, so the plate carries on from where it
        // was instead of starting over.
        const float frame = m_CountPlate.GetFrame();
        m_CountPlate.ClearNextClip();
        m_CountPlate.SetAutoHide(0);
        Digits(&m_CountPlate, m_PrizeCount[g], 2, 4);
        Digits(&m_CountPlate, m_NextPrize[g] + 1, 2, 6);
        m_CountPlate.SetClip(3);
        m_CountPlate.SetFrame(frame);
    }
    BeginShow(&m_Window);
    Appear(&m_Window);
    PlaySe("se/item_get.adx", 422);
}

void V2SmResult::ClosePrizeWindow()
{
    SkipBar_Close(0);
    Hide(&m_Window);
}

void V2SmResult::ClosePlates()
{
    // The plates outlast the window: they start clip 2 here and have the 60 frames of the
    // following row to finish it.
    for (CSprite* s : {&m_Plate, &m_CountPlate}) {
        s->ClearNextClip();
        ValueClip(s, 2, 0);
        s->SetAutoHide(1);
    }
}

void V2SmResult::BonusChanceShown()
{
    if (BonusChance_IsEnd() != 0) {
        GoOn();
    }
}

void V2SmResult::EndStep()
{
    // This row also follows itself, so the flag is set again on later frames, which changes
    // nothing.
    if (RowOver()) {
        m_iFinished = 1;
    }
}

void V2SmResult::Draw()
{
    if (m_iLaidOut == 0) {
        return;
    }
    // The caller's layer is kept and selected again at the end, because both the result layer and
    // the text layer are selected on the way.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    for (CSprite* s : {&m_Result, &m_Gold, &m_Base, &m_Timer}) {
        s->Draw(nullptr);
    }
    for (CSprite& b : m_Buttons) {
        b.Draw(nullptr);
    }
    m_Decide.Draw(nullptr);
    for (CSprite& c : m_Covers) {
        c.Draw(nullptr);
    }
    for (CSprite* s : {&m_Plate, &m_CountPlate, &m_Pos, &m_Window}) {
        s->Draw(nullptr);
    }
    DrawPrize();
    DrawLayer_Select(kTextLayer);
    // The name appears once the plate has passed from its entry clip 0 to clip 3, and it takes its
    // alpha from the plate's element so that the two fade together.
    if (m_Plate.IsVisible() != 0 && m_Plate.GetClip() == 3) {
        TextDefaults();
        FontPrint_SetFont(1);
        FontPrint_SetSize(32, 32);
        FontPrint_SetPriority(m_Plate.GetPriority() - 2);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, Alpha(m_Plate, 4));
        PrintAt(m_Plate, 4, m_PrizeItem.GetName());
    }
    // The ninth cover gets no text: SetData makes the lottery available, so its cover is not
    // opened.
    for (int32_t g = 0; g < 8; ++g) {
        if (m_Covers[g].IsVisible() == 0) {
            continue;
        }
        TextDefaults();
        FontPrint_SetFont(1);
        FontPrint_SetSize(18, 18);
        FontPrint_SetMaxColumns(24);
        FontPrint_SetPriority(m_Covers[g].GetPriority() - 2);
        FontPrint_SetColorF(1.0f, 1.0f, 1.0f, Alpha(m_Pos, g));
        char text[160];
        const int32_t i = m_NextPrize[g];
        // A covered genre has either too low a level or nothing left to win. With genre 5 and a
        // next prize of level 3 the first line reads スポーツ名人以上; with -1 there is no prize to take a
        // level from and the other message is used.
        if (i >= 0) {
            std::snprintf(text, sizeof text, "%s%s以上\nに昇格する必要があります", kGenreNames[g],
                          kLevelNames[Clamp(m_Prizes[g][i].level, 0, 9)]);
        } else {
            std::snprintf(text, sizeof text, "%s", "現在、獲得できる\n賞品はありません");
        }
        PrintAt(m_Pos, g, text);
    }
    DrawGetWindow();
    if (m_Gold.IsVisible() != 0 && m_Gold.GetDrawEnable() != 0) {
        TextDefaults();
        FontPrint_SetFont(1);
        FontPrint_SetSize(30, 30);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(2);
        FontPrint_SetPriority(2000);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, Alpha(m_Gold, 19));
        const CPlayerData* p = Game_GetMyPlayerData();
        char name[20];
        // The precision stops reading after 16 bytes, so the name needs no terminator within them,
        // and the result fits the 20-byte buffer.
        std::snprintf(name, sizeof name, "%.16s", p != nullptr ? p->m_ICCardData.m_PlayerStatus.Name : "TOVI");
        PrintAt(m_Gold, 19, name);
    }
    DrawLayer_Select(old);
}

// The prize's picture on the prize plate's element 3, over a black square a little larger.
void V2SmResult::DrawPrize()
{
    // The picture is asked for again on every draw while the plate is visible, and nothing is
    // drawn until LoadImage reports success, so the black square never appears without it.
    const SpriteElementValues* at = m_Plate.GetElementValues(3);
    if (m_Plate.IsVisible() == 0 || at == nullptr || m_PrizeItem.LoadImage() == 0) {
        return;
    }
    // Turns the alpha back into a byte. The added 0.5 rounds to the nearest value, so 128 does not
    // become 127 through a small float error.
    const uint32_t alpha = uint32_t(Alpha(m_Plate, 3) * 255.0f + 0.5f);
    WzMisc::DrawTexQuad(at->x, at->y, 150.0f * at->scaleX, 150.0f * at->scaleY, m_PrizeItem.GetImage(),
                        m_Plate.GetPriority() - 4, (alpha << 24) | 0x00FFFFFFu, 0);
    WzMisc::DrawRect(int32_t(at->x), int32_t(at->y), int32_t(154.0f * at->scaleX), int32_t(154.0f * at->scaleY),
                     alpha << 24, m_Plate.GetPriority() - 2);
}

// The window's four lines: what was won, its name, the closing words and where to change it.
void V2SmResult::DrawGetWindow()
{
    if (m_Window.IsVisible() == 0) {
        return;
    }
    static const char kCostume[] = "コスチューム";
    const char* category = m_PrizeItem.GetCategoryName();
    // The item's category name is the one thing that tells a costume from an accessory here. It
    // must match this string exactly, or the heading and the last line fall back to the accessory
    // wording.
    const bool costume = std::strcmp(category, kCostume) == 0;
    char heading[160];
    if (costume) {
        std::snprintf(heading, sizeof heading, "新しい%s", category);
    } else {
        std::snprintf(heading, sizeof heading, "%s", category);
    }
    TextDefaults();
    FontPrint_SetFont(1);
    FontPrint_SetPriority(m_Window.GetPriority() - 2);
    FontPrint_SetSize(32, 32);
    FontPrint_SetMaxColumns(38);
    // The colour set from element 21 stays in force for the three lines after it, as the defaults
    // are not restored in between. If the element is missing all four stay white.
    if (const SpriteElementState* st = m_Window.GetElementState(21)) {
        const uint32_t c = st->colour; // red, green, blue, alpha from the low byte up
        FontPrint_SetColor(int32_t(c & 0xFF), int32_t((c >> 8) & 0xFF), int32_t((c >> 16) & 0xFF), int32_t(c >> 24));
    }
    PrintAt(m_Window, 21, heading);
    FontPrint_SetSize(48, 48);
    // The name is set larger than the other lines, so it gets fewer columns before it is shrunk.
    FontPrint_SetMaxColumns(22);
    PrintAt(m_Window, 22, m_PrizeItem.GetName());
    FontPrint_SetSize(32, 32);
    PrintAt(m_Window, 23, "を獲得しました。");
    FontPrint_SetSize(26, 26);
    FontPrint_SetMaxColumns(48);
    PrintAt(m_Window, 24,
            costume ? "※コスチュームはトレーニング中に変更できます。" : "※アイテムはトレーニング中に変更できます。");
}

void New_V2SmResult(PnTask* parent)
{
    // One screen at a time: a call while one exists leaves it running and creates nothing.
    if (V2SmResult::Get() == nullptr) {
        DebugLog("New_V2SmResult");
        V2SmResult::Create(parent);
    }
}
int32_t V2SmResult_IsEnd()
{
    const V2SmResult* screen = V2SmResult::Get();
    // No screen counts as ended, so a caller that polls after the deletion, or before any
    // creation, does not wait forever.
    return screen == nullptr || screen->m_iFinished != 0 ? 1 : 0;
}
void Delete_V2SmResult()
{
    if (V2SmResult::Get() != nullptr) {
        DebugLog("Delete_V2SmResult");
        V2SmResult::Delete();
    }
}
V2SmResult* V2SmResult_Get() { return V2SmResult::Get(); }
