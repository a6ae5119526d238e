// vsresult.cpp -- the versus result of a one-against-one VS: the outcome rule, the banner, both
// scores, the three statistic rows of the quiz kind, music, cheers, voices and lamps, the titles a
// win earned (CVsResultNickname), then the fade and the screen's own end
//
//   set-up: 20 frames, the bank, the victory presentation (slot 75) or the league judge's bank
//   states: 0 (15) banner, 1 (180) titles, 2 (25) tie captions, 3 (30), 4 (300) fade, 5 (30) end;
//   16 frames after the end (or a skip) the screen kills itself
#include <algorithm>
#include <cstdio>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/playlog/booklog.h"
#include "devices/cabinet.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/guide.h"
#include "displays/quizscreen/leaguejudge.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "player/playerdata.h"
#include "quiz/modes/quizsound.h"
#include "quizdata/quizmgr.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/resulttitles.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/vsresult.h"
#include "screens/results/vsresult_internal.h"

namespace {

constexpr char kBank[] = "vs_result";
// Requested just in judge mode. The title bank below is likewise requested just when there are
// titles, and each is freed under the same condition it was requested under.
constexpr char kJudgeBank[] = "league_vs_judge";
constexpr char kTitleBank[] = "titleplate_b";
constexpr int32_t kLayer = 61;
constexpr int32_t kRowDigits = 3, kRowParts = 2, kRowBanners = 16, kRowTitleFx = 5;
// Result parts (row 2).
enum : int32_t {
    P_HEADER = 0,
    P_TIE_WIN = 1,
    P_TIE_LOSE = 2,
    // The left and right plates must stay neighbours, because the code reaches them as P_PLATE_L +
    // side, with side 0 for the own player and 1 for the rival.
    P_PLATE_L = 3,
    P_PLATE_R = 4,
    P_ROWS = 5,
    // First of three parts in a row, one for each statistic row: 6 to 8 are the backgrounds, and
    // from P_MARKER on 11 to 13 are the markers.
    P_ROW_BG = 6,
    P_MARKER = 11,
    P_FINAL_LOST = 20,
};
constexpr float kSkipX = 964.0f, kSkipY = 688.0f;
constexpr float kShopBannerX = 258.0f, kShopBannerY = 594.0f;
constexpr int32_t kWideMargin = 50;

// Set by the constructor and cleared by the destructor; the accessors and VsResult_IsEnd go by it.
CVsResult* g_pVsResult = nullptr;

using results::Place;
using results::Tint;
constexpr auto Request = results::RequestDisplay;

// Hidden, clip 0 with clip 2 queued, looping off, frame 0.
void Reset(CSprite* s)
{
    s->SetVisible(0);
    s->SetClip(0);
    s->SetNextClip(2);
    s->SetLoop(0);
    s->SetFrame(0.0f);
}

bool JudgeMode() { return Game_IsBattleType2() != 0 && Game_GetGameType() != GAMETYPE_REMATCH; }
int32_t VsKind() { return Game_GetVsQuizKind(Game_GetVsNo()); }

// The won play-off final's lines, the first that holds.
struct FinalLine {
    // Null when the line has no sound effect; StartResult then plays none and leaves seColumn
    // unread. voice and voiceColumn work the same way.
    const char* se;
    int32_t seColumn;
    // A sprite number in m_Parts, not in m_Banners where the other game types find theirs.
    int32_t banner;
    const char* voice;
    int32_t voiceColumn;
    // Copied to m_iSpecialBanner, which makes Update choose music 3 instead of 2.
    int32_t special;
};
constexpr FinalLine kFinalComeback = {"se/523_gyakuten.adx", 167, 16, "system_mirk/500000006.adx", 551, 1};
constexpr FinalLine kFinalAllTop = {"se/524_allround.adx", 168, 17, "system_mirk/500000007.adx", 552, 1};
constexpr FinalLine kFinalWon = {nullptr, 0, 19, nullptr, 0, 0};
constexpr FinalLine kFinalShutout = {"se/525_yoyu.adx", 169, 18, "system_mirk/500000008.adx", 553, 1};

// The tests run in order of rank, so a comeback hides an all-top result. The last line needs a
// positive own score and a rival at zero or below: 30 to 0 gives kFinalShutout, 30 to 5 gives
// kFinalWon.
const FinalLine& FinalLineOf(int32_t own, int32_t rival)
{
    const CPlayerData* p = Game_GetMyPlayerData();
    if (results::IsComebackResult(p)) {
        return kFinalComeback;
    }
    if (results::IsAllTopResultEx(p, 1)) {
        return kFinalAllTop;
    }
    return own <= 0 || rival > 0 ? kFinalWon : kFinalShutout;
}

} // namespace

CVsResult* VsResult_Get() { return g_pVsResult; }

// Works from the current game state, with 1 for a win, 0 for a loss and 2 for a draw. Both
// four-player results go in beside the scores, so equal scores can still give a win or a loss.
int32_t VsResult_GetResult()
{
    return results::OutcomeOf(Game_GetGameType(), GameMgr_GetMyScore(), GameMgr_GetRivalScore(), Game_GetMy4PResult(),
                              Game_GetVsRival4PResult());
}

void VsResult_Create(PnTask* parent)
{
    // One screen at a time: an old one still in the tree goes first.
    if (g_pVsResult != nullptr) {
        g_pVsResult->Kill();
    }
    // The pointer is not kept here because the constructor stores itself in g_pVsResult.
    new CVsResult(parent);
}

int32_t VsResult_IsEnd() { return g_pVsResult == nullptr ? 1 : 0; }

const char* VsResult_GetStatCaption(int32_t row)
{
    // The players are passed as null because just the caption is read from the row.
    return results::StatRowOf(GameMgr_GetQuizKind(), row, nullptr, nullptr, 0).caption;
}

int32_t CVsResult::CompareStat(int32_t row)
{
    // A row outside 0 to 2 answers 3, the value for which UpdateRows hides the row's background
    // and marker. 0 and 1 show a marker, with a different clip for each.
    if (row < 0 || row > 2) {
        return 3;
    }
    return results::CompareRow(
        results::StatRowOf(GameMgr_GetQuizKind(), row, Game_GetMyPlayerData(), Game_GetRivalPlayerData(), VsKind()));
}

CVsResult::CVsResult(PnTask* parent) : CPhaseTask(parent)
{
    GuideMgr_SetErrorEnable(0);
    PostFilter_Off();
    BookLog_Printf("!RESULT %d,%d", GameMgr_GetMyScore(), GameMgr_GetRivalScore());
    DataBankMgr_ReqLoad(kBank, 0, 0);
    g_pVsResult = this;
    // The outcome is fixed here and used for the rest of the screen's life, so banner, music and
    // captions agree with each other.
    m_iResult = VsResult_GetResult();
    m_iQuizKind = GameMgr_GetQuizKind();
    ScreenFade_Start(SCREENFADE_OUT, 0, 20.0f);
    // The mode is kept in a member so that the destructor frees the judge bank exactly when it was
    // requested, even if the game type has changed by then.
    m_iJudgeMode = JudgeMode() ? 1 : 0;
    if (m_iJudgeMode) {
        DataBankMgr_ReqLoad(kJudgeBank, 0, 0);
    }
}

CVsResult::~CVsResult()
{
    results::CountPlayEnd();
    // Store wins are counted as the screen goes; StartResult leaves them out when it counts the
    // wins of the other game types.
    if (Game_GetGameType() == GAMETYPE_SHOP2P && QuizMgr_CheckGameKind() != 0 &&
        GameMgr_GetMyScore() > GameMgr_GetRivalScore()) {
        results::CountStoreVsWin(GameMgr_GetQuizKind());
    }
    // Not on the screen base: its end is reported only once it is destroyed, and its creator kills
    // an old one and makes a new one at once.
    if (g_pVsResult == this) {
        // When a successor has registered itself already, the pointer no longer names this screen
        // and must stay, or the new one would be reported as ended.
        g_pVsResult = nullptr;
    }
    ScreenFade_Start(Game_GetGameType() == GAMETYPE_REMATCH ? 3 : 5, 0, 8.0f);
    // The judge display goes before its bank is released below.
    LeagueJudge_Delete();
    DataBankMgr_ReqFree(kBank, 0);
    if (m_iJudgeMode) {
        DataBankMgr_ReqFree(kJudgeBank, 0);
    }
    Request(DSP_VS_RESULT, SCRDSP_STOP, 0);
    ChrMgr_SetPerSeatLayer(1);
    ChrMgr_SetCharacter(0, nullptr);
    ChrMgr_SetCharacter(1, nullptr);
    ChrMgr_SetSeatLighting(0, -1);
    PostFilter_Off();
    Glare_Off();
    DrawLayer_ClearFlag();
    // A negative port means that no cheer was started, which is the case after a loss or a draw.
    if (m_iCheerPort >= 0) {
        SoundMgr_StopPort(m_iCheerPort);
    }
    Lamp_Stop();
    GuideMgr_SetErrorEnable(1);
    SkipBar_Close(1);
    m_Digits.Release();
    m_Parts.Release();
    m_Banners.Release();
}

void CVsResult::Phase1Pre()
{
    const float dt = FrameTimer_GetFrameDelta();
    // After the set-up this method has one task left: counting down to Kill once EndNow has asked
    // for it. The request is cleared first, so Kill is called once.
    if (m_iSetUp) {
        if (m_iKillPending) {
            m_fKillCount -= dt;
            if (m_fKillCount < 0.0f) {
                m_iKillPending = 0;
                Kill();
            }
        }
        return;
    }
    // Counts calls, not elapsed frame time, and goes on below zero while the loading lasts. It
    // therefore equals zero exactly once, and the presentation is requested a single time.
    --m_iDelay;
    const int32_t own = GameMgr_GetMyScore(), rival = GameMgr_GetRivalScore();
    if (m_iDelay == 0 && !m_iJudgeMode && m_iResult != 2) {
        // The hundreds digit marks a margin of at least 50: 120 to 70 gives 1100, 119 to 70 gives
        // 1000. A loss uses 2100 and 2000 in the same way. Draws and judge mode do not get here.
        const int32_t code =
            m_iResult == 1 ? (own >= rival + kWideMargin ? 1100 : 1000) : (rival >= own + kWideMargin ? 2100 : 2000);
        Request(DSP_VS_RESULT, SCRDSP_START, code);
    }
    if (m_iDelay > 0 || DataBankMgr_IsLoaded(kBank) == 0) {
        return;
    }
    // Without the quiz screen no presentation can come: nothing to wait for.
    const int32_t* slot = ScrDspMgr_GetSlot(DSP_VS_RESULT);
    // A draw has no presentation to wait for. Judge mode waits for its bank, the other results for
    // the first word of the slot to become non-zero.
    const bool ready =
        m_iResult == 2 || (m_iJudgeMode ? DataBankMgr_IsLoaded(kJudgeBank) != 0 : slot == nullptr || slot[0] != 0);
    if (!ready) {
        // The presentation may never come (its scene missing): the result goes on alone.
        m_fWaited += dt;
        if (m_fWaited <= kWaitLimit) {
            return;
        }
        DebugLog("VsResult: %s not ready after %d frames, the result goes on", m_iJudgeMode ? kJudgeBank : "slot 75",
                 int32_t(kWaitLimit));
    }
    m_pTitles = new CVsResultNickname(this);
    ScreenFade_Start(SCREENFADE_IN, 0, 20.0f);
    SoundMgr_StopAllSe();
    SoundMgr_StopAllVoice();
    // The groups have to exist before StartResult and SetupStatPlates, which pick sprites out of
    // them and set them up.
    m_Digits.Create(kRowDigits);
    m_Parts.Create(kRowParts);
    m_Banners.Create(kRowBanners);
    StartResult();
    SetupStatPlates();
    ChrEffect_Play(0, -1);
    ChrEffect_Play(1, -1);
    ChrEffect_Play(0, -2);
    ChrEffect_Play(1, -2);
    for (int32_t slot : {22, 21, 18}) {
        Request(slot, SCRDSP_STOP, 0);
    }
    ChrMgr_SetPerSeatLayer(0);
    DrawLayer_ClearFlag();
    PostFilter_SetStrength(0.0f);
    // Opens Update and Draw, which return at once until then, and turns this method over to the
    // kill countdown.
    m_iSetUp = 1;
    // The state clock counts each frame before the state's step: the set-up frame counts in state 0
    // (the screen is in it from its construction).
    m_Phase.Elapsed(0.0f);
}

void CVsResult::StartResult()
{
    const int32_t own = GameMgr_GetMyScore(), rival = GameMgr_GetRivalScore();
    const int32_t type = Game_GetGameType();
    int32_t wins = 0, losses = 0, draws = 0, diff = 0, points = 0;
    // The league record is read for the own seat alone. Outside battle type 2 the counts stay
    // zero, and the requests below carry zero in their upper byte.
    if (Game_IsBattleType2() != 0) {
        for (int32_t seat = 0; seat < 4; ++seat) {
            if (Game_GetSeatPlayerType(seat) == PLAYERTYPE_MINE) {
                results::LeagueRecordOf(seat, &wins, &losses, &draws, &diff, &points);
            }
        }
    }
    const bool shop = type == GAMETYPE_SHOP2P;
    CSprite* banner = nullptr;
    if (m_iResult == 1) {
        if (m_iJudgeMode) {
            // The low byte is the outcome and the byte above it the count: 3 wins give 3 * 256 + 1
            // = 769. The mask keeps the count within its byte. A loss sends 2 and a draw 3 in the
            // low byte.
            Request(DSP_LEAGUE_VS_RST, SCRDSP_START, (wins & 0xFF) * 256 + 1);
        } else {
            Request(DSP_VS_RESULT, SCRDSP_CHANGE, 1);
        }
        if (shop) {
            banner = m_Banners.GetSprite(0);
            results::PlayVoice("system_mirk/200000082.adx", 82);
        } else if (type == GAMETYPE_REMATCH) {
            const FinalLine& f = FinalLineOf(own, rival);
            if (f.se != nullptr) {
                results::PlaySe(f.se, f.seColumn);
            }
            banner = m_Parts.GetSprite(f.banner);
            if (f.voice != nullptr) {
                results::PlayVoice(f.voice, f.voiceColumn);
            }
            m_iSpecialBanner = f.special;
        } else {
            banner = m_Banners.GetSprite(2);
            results::PlayVoice("system_mirk/mirk_000000041.adx", 1313);
        }
        m_iWin = 1;
        m_iCheerPort = results::PlaySe("se/Kansei_Long.adx", 288);
        // The cheer is turned down to nine tenths of its volume, and its port is kept so that the
        // destructor can stop it.
        SoundMgr_SetVolume(m_iCheerPort, 0.9f * SoundMgr_GetVolume(m_iCheerPort));
        Lamp_SetPattern(20);
        if (QuizMgr_CheckGameKind() != 0 && !shop) {
            results::CountVsWin(VsKind());
        }
    } else if (m_iResult == 0) {
        if (m_iJudgeMode) {
            Request(DSP_LEAGUE_VS_RST, SCRDSP_START, (losses & 0xFF) * 256 + 2);
        } else {
            Request(DSP_VS_RESULT, SCRDSP_CHANGE, 1);
        }
        if (shop) {
            banner = m_Banners.GetSprite(1);
            results::PlayVoice("system_mirk/200000083.adx", 83);
        } else if (type == GAMETYPE_REMATCH) {
            banner = m_Parts.GetSprite(P_FINAL_LOST);
        } else {
            banner = m_Banners.GetSprite(3);
            results::PlayVoice("system_mirk/mirk_000000042.adx", 1314);
        }
        // Has to be set before the common banner code below, which hands it to SetDelay. A lost
        // match thus holds its banner back by 240.
        m_iBannerDelay = 240;
        results::PlaySe("se/11_Zannen.adx", 12);
        Lamp_SetSelectColor(2);
    } else {
        // The current draw is added to the record: with none so far the value is 1 * 256 + 3 =
        // 259. This request goes out for each draw, in judge mode or not.
        Request(DSP_LEAGUE_VS_RST, SCRDSP_START, ((draws + 1) & 0xFF) * 256 + 3);
        banner = m_Banners.GetSprite(4);
        results::PlayVoice("system_mirk/mirk_000000062.adx", 1323);
        m_iDraw = 1;
        Lamp_SetSelectColor(2);
        if (!shop) {
            results::CountVsDraw();
        }
    }
    // The banner is prepared hidden here and shown by ShowBanner when the first state ends. A
    // store match moves it to its own place unless the result is a draw.
    if (banner != nullptr) {
        Reset(banner);
        if (shop && m_iResult != 2) {
            Place(banner, kShopBannerX, kShopBannerY);
        }
        banner->SetDelay(float(m_iBannerDelay));
        banner->SetPriority(7000);
    }
    m_pBanner = banner;
    if (CSprite* rows = m_Parts.GetSprite(P_ROWS)) {
        rows->SetVisible(1);
    }
    if (CSprite* header = m_Parts.GetSprite(P_HEADER)) {
        // The header's cell depends on the game type: the match number in the league, 3 for a
        // rematch, the match number plus 4 in a store match, 5 for an event and 0 otherwise.
        const int32_t frame = type == GAMETYPE_LEAGUE    ? Game_GetVsNo()
                              : type == GAMETYPE_REMATCH ? 3
                              : shop                     ? GameMgr_GetVsNo() + 4
                              : type == GAMETYPE_EVENT   ? 5
                                                         : 0;
        WzMisc::DrawSpriteCell(header, 3, frame);
        Reset(header);
        header->SetLoop(1);
    }
    // Both captions are made ready but stay hidden; StopRows shows at most one of them.
    for (int32_t tie : {P_TIE_WIN, P_TIE_LOSE}) {
        if (CSprite* s = m_Parts.GetSprite(tie)) {
            Reset(s);
            s->SetLoop(1);
        }
    }
    if (CSprite* rows = m_Parts.GetSprite(P_ROWS)) {
        rows->SetLoop(0);
        rows->SetClip(0);
        rows->SetNextClip(2);
    }
    // Equal scores alone set this. The result can still be a win or a loss, and that is when
    // StopRows explains it with a caption.
    m_iTieBreak = own == rival ? 1 : 0;
    SetScoreDigits();
}

void CVsResult::SetScoreDigits()
{
    // Where the digit sprites hang on the frame by digit class: sign, ones, tens, hundreds, unit
    // (-1: hidden).
    static constexpr int32_t kElements[3][5] = {{14, 15, -1, -1, 16}, {9, 11, 10, -1, 12}, {3, 6, 5, 4, 7}};
    const int32_t scores[2] = {GameMgr_GetMyScore(), GameMgr_GetRivalScore()};
    for (int32_t side = 0; side < 2; ++side) {
        CSprite* frame = m_Parts.GetSprite(P_PLATE_L + side);
        if (frame == nullptr) {
            continue;
        }
        const int32_t score = scores[side];
        const bool winner = (side == 0 && m_iResult == 1) || (side == 1 && m_iResult == 0);
        const int32_t magnitude = score < 0 ? -score : score;
        // c is the number of digits less one, limited to 2. It picks the row of kElements and the
        // plate's clip: 5 for one digit, 4 for two and 3 for three.
        const int32_t c = magnitude <= 9 ? 0 : magnitude <= 99 ? 1 : 2;
        frame->SetClip(5 - c);
        frame->Evaluate(0);
        // For 45 the digits are 5, 4 and 0 and c is 1: ones on element 11, tens on 10, the
        // hundreds hidden, the unit on 12. From 1000 up just the last three digits remain.
        const int32_t digits[3] = {magnitude % 10, magnitude / 10 % 10, magnitude / 100 % 10};
        for (int32_t role = 0; role < 5; ++role) {
            // Each side owns five sprites in a row, so the rival's ones digit is sprite 1 * 5 + 1
            // = 6.
            CSprite* d = m_Digits.GetSprite(side * 5 + role);
            if (d == nullptr) {
                continue;
            }
            // The sprite's frame stands for the digit, so its speed is zero to keep it from
            // running on to the next.
            d->SetSpeed(0.0f);
            const int32_t element = kElements[c][role];
            d->SetVisible(element >= 0 ? 1 : 0);
            if (element < 0) {
                continue;
            }
            d->AttachTo(frame, element);
            // The sign has a place in each width and is shown for negative scores alone. Clips 0
            // to 2 colour the winner's figures and 3 to 5 the other's; in a draw both sides use 3
            // to 5.
            if (role == 0) {
                d->SetVisible(score < 0 ? 1 : 0);
                d->SetClip(winner ? 0 : 3);
            } else if (role == 4) {
                d->SetClip(winner ? 2 : 5);
            } else {
                d->SetClip(winner ? 1 : 4);
                d->SetFrame(float(digits[role - 1]));
            }
        }
        // The plate was switched to a digit clip to set up the layout. Now it returns to its
        // opening clip, hidden, and the loop below shows it again.
        Reset(frame);
    }
    for (int32_t shown : {P_HEADER, P_PLATE_L, P_PLATE_R}) {
        if (CSprite* s = m_Parts.GetSprite(shown)) {
            s->SetVisible(1);
        }
    }
    // Draw starts fading the names in once this is set.
    m_iScoresShown = 1;
}

void CVsResult::SetupStatPlates()
{
    const CPlayerData* players[2] = {Game_GetMyPlayerData(), Game_GetRivalPlayerData()};
    for (int32_t row = 0; row < 3; ++row) {
        const results::StatRow r = results::StatRowOf(m_iQuizKind, row, players[0], players[1], VsKind());
        for (int32_t side = 0; side < 2; ++side) {
            // The own plates are 0 to 2 and the rival's 3 to 5, so the rival's row 1 is plate 4.
            // UpdateRows places them by the same rule.
            CSprite& plate = m_Plates[side * 3 + row];
            const int64_t value = side == 0 ? r.own : r.rival;
            plate.Setup(DataBankMgr_GetPxc("vs_result/pxc/Wzv2_Result"),
                        DataBankMgr_GetPxa(r.wide ? "vs_result/pxa/Result_PlateNumber_00_00"
                                                  : "vs_result/pxa/Result_PlateNumber_00"),
                        DataBankMgr_GetTex("vs_result/tex/Wzv2_Result"), 0, 1.0f, 3980);
            // A wide row has its own animation and writer, so the two choices must go together.
            // The wide plate is also held still after writing.
            if (r.wide) {
                results::WriteWidePlate(&plate, value, r.label, true);
                plate.SetSpeed(0.0f);
            } else {
                results::WriteNarrowPlate(&plate, value, r.label, true);
            }
        }
    }
}

bool CVsResult::SkipTest()
{
    if (SkipBar_CheckSkip() == 0) {
        return false;
    }
    EndNow();
    return true;
}

void CVsResult::EndNow()
{
    // The fade is started once: when StartClosing has begun one already, it runs on. What follows
    // may be repeated without harm, as it just asks Phase1Pre to count down and closes the skip
    // bar.
    if (!m_iFadeOut) {
        ScreenFade_Start(SCREENFADE_OUT, 0, 25.6f);
        m_iFadeOut = 1;
    }
    m_iKillPending = 1;
    SkipBar_Close(1);
}

// Each state's frames count each frame before its step (entered by a step, one to one); a skip in
// the titles ends them at once.
const ScreenPhase<CVsResult> CVsResult::kStates[] = {
    {VSRESULT_OPEN, "open", 15.0f, VSRESULT_TITLES, &CVsResult::Skippable, nullptr, &CVsResult::ShowBanner},
    {VSRESULT_TITLES, "titles", 180.0f, VSRESULT_ROWS, &CVsResult::StepTitles, nullptr, &CVsResult::RevealTitles},
    {VSRESULT_ROWS, "rows", 25.0f, VSRESULT_HOLD, nullptr, nullptr, &CVsResult::StopRows},
    {VSRESULT_HOLD, "hold", 30.0f, VSRESULT_SHOW, &CVsResult::Skippable},
    {VSRESULT_SHOW, "show", 300.0f, VSRESULT_CLOSE, &CVsResult::Skippable, nullptr, &CVsResult::StartClosing},
    {VSRESULT_CLOSE, "close", 30.0f, VSRESULT_ENDED, &CVsResult::Skippable, nullptr, &CVsResult::EndNow},
};

// The rows of kStates take a step without a result, so the answer of SkipTest is dropped here.
void CVsResult::Skippable() { SkipTest(); }

void CVsResult::ShowBanner()
{
    // A result without a banner sprite still opens the skip bar.
    if (m_pBanner != nullptr) {
        m_pBanner->SetVisible(1);
    }
    SkipBar_Open(2000, kSkipX, kSkipY);
}

// A skip reveals the titles too, and ends the result.
void CVsResult::StepTitles()
{
    if (SkipBar_CheckSkip() != 0) {
        // GoOn comes before EndNow so that leaving the row runs RevealTitles first; the countdown
        // to the end starts after that.
        GoOn();
        EndNow();
    }
}

void CVsResult::RevealTitles()
{
    if (m_pTitles != nullptr) {
        // Titles appear for a win alone; the plates test this and show themselves at most once.
        m_pTitles->Reveal(m_iResult == 1);
    }
}

void CVsResult::StopRows()
{
    if (CSprite* rows = m_Parts.GetSprite(P_ROWS)) {
        // The row sprite stops where it stands, which keeps its three anchors still for the plates
        // and captions.
        rows->SetSpeed(0.0f);
    }
    if (m_iTieBreak && m_iResult != 2) {
        if (CSprite* s = m_Parts.GetSprite(m_iResult == 1 ? P_TIE_WIN : P_TIE_LOSE)) {
            s->SetVisible(1);
        }
    }
}

void CVsResult::StartClosing()
{
    if (!m_iFadeOut) {
        ScreenFade_Start(SCREENFADE_OUT, 0, 12.8f);
        m_iFadeOut = 1;
    }
    // Turns the names' fade around, so that they go while the screen darkens.
    m_iClosing = 1;
}

void CVsResult::Update()
{
    if (!m_iSetUp) {
        return;
    }
    // The music is chosen on the first update after the set-up, since m_iSpecialBanner is not
    // known before it. An ordinary win plays 1, a won rematch 2 or 3, a loss 24 and a draw 94.
    if (!m_iMusic) {
        m_iMusic = 1;
        if (m_iResult == 1) {
            QuizBgm_Play(Game_GetGameType() != GAMETYPE_REMATCH ? 1 : m_iSpecialBanner ? 3 : 2);
        } else {
            SoundMgr_PlayBgm(m_iResult == 0 ? 24 : 94);
        }
    }
    RunRows(kStates);
    UpdateRows();
}

void CVsResult::UpdateRows()
{
    CSprite* rows = m_Parts.GetSprite(P_ROWS);
    if (rows != nullptr) {
        // The anchors are evaluated before they are read, so plates, backgrounds and markers sit
        // at this frame's places.
        rows->Evaluate(0);
        for (int32_t r = 0; r < 3; ++r) {
            const SpriteElementValues* e = rows->GetElementValues(r + 1);
            // Without element values a row falls back to the origin and to opaque white.
            const float x = e != nullptr ? e->x : 0.0f, y = e != nullptr ? e->y : 0.0f;
            const uint32_t colour = e != nullptr ? e->colour : 0xFFFFFFFFu;
            const int32_t better = CompareStat(r);
            if (CSprite* bg = m_Parts.GetSprite(P_ROW_BG + r)) {
                bg->SetVisible(better != 3 ? 1 : 0);
                bg->SetClip(3);
                Place(bg, x, y);
                Tint(bg, colour);
            }
            // The plates stand 88 to either side of the anchor and 16 further in y: an anchor at x
            // 480 gives 392 for the own plate and 568 for the rival's.
            Place(&m_Plates[r], x - 88.0f, y + 16.0f);
            Place(&m_Plates[3 + r], x + 88.0f, y + 16.0f);
            if (CSprite* marker = m_Parts.GetSprite(P_MARKER + r)) {
                Tint(marker, colour);
                marker->SetLoop(0);
                // Just 0 and 1 show a marker. Any other answer hides it, though the background
                // stays unless the answer is 3.
                marker->SetVisible(better == 0 || better == 1 ? 1 : 0);
                marker->SetClip(better == 1 ? 5 : 4);
                Place(marker, x, y);
            }
        }
    }
    // The groups are advanced after the loop, so the clips and places set there are part of this
    // frame's evaluation.
    for (CSpriteGroup* g : {&m_Digits, &m_Parts, &m_Banners}) {
        g->UpdateScaled(1.0f);
        g->Evaluate();
    }
    for (CSprite& p : m_Plates) {
        p.Evaluate(0);
        p.UpdateScaled(1.0f);
    }
}

void CVsResult::Draw()
{
    CSprite* rows = m_Parts.GetSprite(P_ROWS);
    if (!m_iSetUp || rows == nullptr || rows->IsVisible() == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Digits.Draw();
    m_Parts.Draw();
    m_Banners.Draw();
    for (CSprite& p : m_Plates) {
        p.Draw(nullptr);
    }
    // The captions of the rows, over their anchors.
    for (int32_t r = 0; r < 3; ++r) {
        const SpriteElementValues* e = rows->GetElementValues(r + 1);
        FontPrint_Reset();
        FontPrint_SetPriority(3000);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetFont(1);
        FontPrint_SetScale(0.8f, 0.8f);
        // The top byte of the anchor's colour is its alpha, which makes the caption fade together
        // with its row.
        FontPrint_SetColor(255, 255, 255, e != nullptr ? int32_t(e->colour >> 24) : 255);
        FontPrint_PrintfF(e != nullptr ? e->x : 0.0f, (e != nullptr ? e->y : 0.0f) - 25.0f, "%s",
                          VsResult_GetStatCaption(r));
    }
    // A fifth for each frame unit: at a delta of 1 the names need five frames to appear or to go.
    // The clamps hold the alpha between 0 and 1.
    const float step = 0.2f * FrameTimer_GetFrameDelta();
    m_fNameAlpha =
        !m_iScoresShown || m_iClosing ? std::max(0.0f, m_fNameAlpha - step) : std::min(1.0f, m_fNameAlpha + step);
    const char* names[2] = {Game_GetMyName(), Game_GetRivalName()};
    for (int32_t side = 0; side < 2; ++side) {
        CSprite* frame = m_Parts.GetSprite(P_PLATE_L + side);
        // Each name hangs on element 1 of its plate and so moves along with it.
        const SpriteElementValues* e = frame != nullptr ? frame->GetElementValues(1) : nullptr;
        char name[64];
        results::PlainText(names[side], name, sizeof name);
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(4000);
        FontPrint_SetMaxColumns(12);
        FontPrint_SetColorF(1.0f, 1.0f, 1.0f, m_fNameAlpha);
        FontPrint_PrintfF(e != nullptr ? e->x : 0.0f, e != nullptr ? e->y : 0.0f, "%s", name);
    }
    DrawLayer_Select(old);
}

// ---- the title plates

CVsResultNickname::CVsResultNickname(PnTask* parent) : PnTask(parent)
{
    const uint16_t* list = NickNameMgr_GetVsTitleList();
    if (Game_GetGameType() != GAMETYPE_SHOP2P && list != nullptr) {
        // The list ends at its first zero or after kSlots entries. A store match shows no titles,
        // whatever the list holds.
        for (int32_t i = 0; i < kSlots && list[i] != 0; ++i) {
            m_aMarked[i] = 1;
            m_aTitle[i] = list[i];
            m_iAny = 1;
        }
    }
    if (m_iAny) {
        // The bank is requested and flushed before the plates are set below, as they take their
        // images from it.
        DataBankMgr_ReqLoad(kTitleBank, 0, 0);
        DataBankMgr_Flush();
        for (int32_t i = 0; i < kSlots; ++i) {
            if (m_aMarked[i]) {
                m_Plates[i].Set(m_aTitle[i], 1, 5000, 1, 0);
                // Slots fill columns of four, 500 apart, with rows 68 apart: slot 5 is column 1,
                // row 1 and stands at x 700, y 196.
                m_Plates[i].SetPos(200.0f + float(i / 4) * 500.0f, 128.0f + float(i % 4) * 68.0f, 1.0f, 1.0f);
            }
        }
    }
    // The groups are made even without titles, because Update and Draw run through them in either
    // case.
    for (CSpriteGroup& g : m_Effects) {
        g.Create(kRowTitleFx);
    }
}

CVsResultNickname::~CVsResultNickname()
{
    for (CTitlePlate& p : m_Plates) {
        p.Release();
    }
    for (CSpriteGroup& g : m_Effects) {
        g.Release();
    }
    // m_iAny also records that the bank was requested, so it is freed under the same test and
    // after the plates.
    if (m_iAny) {
        DataBankMgr_ReqFree(kTitleBank, 0);
    }
}

void CVsResultNickname::Reveal(int32_t won)
{
    if (!m_iAny || m_iRevealed || !won) {
        return;
    }
    // Once set, this blocks a second reveal with its sounds and lets Update begin the sliding.
    m_iRevealed = 1;
    for (int32_t i = 0; i < kSlots; ++i) {
        if (!m_aMarked[i]) {
            continue;
        }
        for (int32_t k = 0; k < 2; ++k) {
            if (CSprite* s = m_Effects[i].GetSprite(k)) {
                s->SetClip(0);
                s->SetNextClip(2);
                s->SetFrame(0.0f);
                s->SetVisible(1);
                // The effects are placed without the plates' offset of 200 and 128; Update keeps
                // the same difference while sliding.
                Place(s, float(i / 4) * 500.0f, float(i % 4) * 68.0f);
            }
        }
        m_Plates[i].FadeIn(0);
    }
    results::PlaySe("se/Rank_2nd.adx", 337);
    results::PlayVoice("system_mirk/mirk_100000079.adx", 1392);
}

void CVsResultNickname::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    for (CSpriteGroup& g : m_Effects) {
        g.Evaluate();
        g.UpdateScaled(1.0f);
    }
    if (!m_iRevealed) {
        return;
    }
    // Set when a title lies in the second column or later (slot 4 up), and when one lies in the
    // third (slot 8 up). They decide whether the columns have to slide and how far.
    bool column12 = false, column2 = false;
    for (int32_t i = 0; i < kSlots; ++i) {
        column12 = column12 || (m_aMarked[i] && i >= 4);
        column2 = column2 || (m_aMarked[i] && i >= 8);
    }
    if (column12 && m_fSlide < 500.0f) {
        m_fSlideTimer += dt;
        // With five to eight titles the first column stands for 150 frames. At a delta of 1 the
        // slide of 20 a frame then takes 25 frames to reach 500, where min holds it.
        if (m_fSlideTimer > 150.0f) {
            m_fSlide = std::min(500.0f, m_fSlide + 20.0f * dt);
        }
    }
    if (column2 && m_fSlide < 1000.0f) {
        m_fSlideTimer += dt;
        if (m_fSlideTimer > 270.0f) {
            m_fSlide = std::min(1000.0f, m_fSlide + 20.0f * dt);
        }
    }
    for (int32_t i = 0; i < kSlots; ++i) {
        if (!m_aMarked[i]) {
            continue;
        }
        // The slide moves all columns left together: at 500, slot 4 has cx 0 and stands at x 200,
        // where slot 0 was.
        const float cx = float(i / 4) * 500.0f - m_fSlide, cy = float(i % 4) * 68.0f;
        m_Plates[i].Update();
        m_Plates[i].SetPos(200.0f + cx, 128.0f + cy, 1.0f, 1.0f);
        for (int32_t k = 0; k < 2; ++k) {
            if (CSprite* s = m_Effects[i].GetSprite(k)) {
                Place(s, cx, cy);
            }
        }
    }
}

void CVsResultNickname::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    for (CSpriteGroup& g : m_Effects) {
        g.Draw();
    }
    // The plates are drawn after the effects, and left out when there are no titles.
    if (m_iAny) {
        for (CTitlePlate& p : m_Plates) {
            p.Draw();
        }
    }
    DrawLayer_Select(old);
}
