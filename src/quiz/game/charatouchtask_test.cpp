// charatouchtask_test.cpp -- the character touch and its touch-reaction player frame by frame:
// gestures to reaction slots, the cooldowns and the touch timer, the touch messages read back from
// the local ring, announcements of other cabinets (and the ones refused), the counters, the hidden
// opt-out hold, the voices at their frames and the stop when a display slot is taken over
#include "app/config/configmgr.h"
#include "quiz/game/charatouchtask.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chreffect.h"
#include "displays/chara/chrmgr.h"
#include "displays/ingame/genreselectstate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/touchreactionplayer.h"
#include "framework/file/vqfileserver.h"
#include "game/cgame.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/tabledata.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> g_voices; // (seat, voice)

struct Message {
    int32_t sender, target, random, flag, slot;
};

class CharaTouch : public ::testing::Test {
protected:
    CharaTouch()
    {
        wztest::SetFrameDelta(1.0f);
        env.UseDevices();
        char buf[4096];
        m_old = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
        const std::string root = env.Root().Path();
        std::filesystem::create_directories(root + "/home/disk1/run/bin");
        EXPECT_EQ(chdir((root + "/home/disk1/run/bin").c_str()), 0);
        std::filesystem::create_directories(root + "/home/disk1/share/touchact");
        for (const auto& [name, bytes] : wzdev::TouchActFiles()) {
            std::filesystem::create_directories(root + "/home/disk1/data/touchact");
            std::ofstream(root + "/home/disk1/data/touchact/" + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        VqFileServerAssign("touchact+", VQFS_DEVICE_HOST, (root + "/home/disk1/data/touchact/").c_str(), VQFS_MODE_STD);
        VqFileServerAssign("deli_tact+", VQFS_DEVICE_HOST, (root + "/home/disk1/share/touchact/").c_str(),
                           VQFS_MODE_STD);
        wztest::GameState s;
        s.gameType = GAMETYPE_FOUR;
        s.myMemberNo = 0;
        for (auto& seat : s.seats) {
            seat.type = PLAYERTYPE_HUMAN;
            seat.name = "SEAT";
        }
        env.UseGame(s);
        m_params = std::make_unique<GameParam>();
        m_savedParams = g_pGameParam;
        g_pGameParam = m_params.get();
        for (int32_t seat = 0; seat < 4; seat++) {
            quiz.Start(70 + seat, 100); // the avatars' display slots run
        }
        QuizComm_ResetRings();
        g_voices.clear();
        ChrVoice_SetPlayHook([](int32_t seat, int32_t voice) { g_voices.push_back({seat, voice}); });
        ChrMgr_Create(env.Controller());
        ChrEffect_Create(env.Controller());
    }
    // The effects asked for since the last call (seat, id).
    static std::vector<std::pair<int32_t, int32_t>> Effects()
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t s = 0; s < 4; s++) {
            int32_t& id = ChrEffect_Get()->m_aiRequested[s];
            if (id != CHR_EFFECT_NONE) {
                out.push_back({s, id});
            }
            id = CHR_EFFECT_NONE;
        }
        return out;
    }
    ~CharaTouch() override
    {
        CharaTouch_Delete();
        env.Step();
        TouchReaction_Delete();
        ChrVoice_SetPlayHook(nullptr);
        ChrEffect_Delete();
        ChrMgr_ClearAll();
        g_pGameParam = m_savedParams;
        EXPECT_EQ(chdir(m_old.c_str()), 0);
    }
    // The table, the task, and its 48 motions loaded; the ring left to the test unless asked.
    void Start(bool announcements = false)
    {
        TouchReaction_Create();
        ASSERT_EQ(CharaTouch_Create(env.Controller()), 1);
        CharaTouch_SetOtherEnable(announcements ? 1 : 0);
        for (int i = 0; i < 200 && !Player()->IsSettled(); i++) {
            env.Step();
        }
        ASSERT_EQ(Player()->IsSettled(), 1);
        ASSERT_EQ(QuizComm_IsNetworkPath(), 0) << "the local ring";
        env.Step(31); // past the touch timer of the start
    }
    CTouchReactionPlayer* Player() { return CharaTouch_Get()->Player(); }
    // A gesture of the code on the avatar at pos, held past 30 frames: the stroke's end comes as a
    // press (held from the panel's second poll on) and the character manager's detector hands the
    // gesture over on the second frame.
    void Gesture(int32_t pos, int32_t code)
    {
        const struct {
            int32_t bit;
            float dx, dy;
        } kStrokes[] = {{2, 0, -40}, {4, 0, 40}, {8, -40, 0}, {16, 40, 0}};
        int32_t bit = 1; // a tap, also for codes no stroke makes
        float dx = 0, dy = 0;
        for (const auto& k : kStrokes) {
            if ((code & 31) == k.bit) {
                bit = k.bit, dx = k.dx, dy = k.dy;
            }
        }
        env.Touch(kFrom + dx, kFrom + dy);
        env.Step();
        // The press lay the stroke back from where the panel reads the touch now (its depth kept).
        CChrMgr* m = ChrMgr_Get();
        TouchPanel_GetCurrentPos(m->m_afPress);
        m->m_afPress[0] -= dx, m->m_afPress[1] -= dy;
        m->m_iGestureSeat = pos;
        m->m_iGestureCode = code - bit;
        m->m_fGestureTime = 31.0f;
        env.Step();
        env.Release();
    }
    static constexpr float kFrom = 300.0f;
    // The touch messages in the ring, read back.
    std::vector<Message> Sent()
    {
        std::vector<Message> out;
        for (QuizComm m(1, 1); m.Receive() != 0 || m.m_Sequence == QUIZCOMM_NO_SEQUENCE;) {
            const uint32_t w = uint32_t(m.m_ValueA);
            out.push_back(
                {m.m_Sender, int32_t(w & 0xFF), int32_t(w >> 8 & 0xFF), int32_t(w >> 16 & 0xFF), int32_t(w >> 24)});
            m = QuizComm(1, 1);
        }
        return out;
    }
    // A touch message as member sender's cabinet sends it.
    void Announce(int32_t sender, uint32_t valueA)
    {
        CGame* g = g_pGame;
        const int32_t own = g->m_MyMemberNo;
        g->m_MyMemberNo = sender;
        QuizComm m(1, 1);
        m.m_Code = 0;
        m.m_ValueA = int32_t(valueA);
        m.Send();
        g->m_MyMemberNo = own;
    }
    std::vector<int32_t> RepliesOf(int32_t slot)
    {
        std::vector<int32_t> out;
        for (const ScrDspRequestCall& c : rec.Calls()) {
            if (c.slot == slot && c.action == 3) {
                out.push_back(c.words[0]);
            }
        }
        return out;
    }

    wztest::ScreenEnv env;
    wztest::QuizScreen quiz{env};
    wztest::ScrDspRecorder rec;
    std::unique_ptr<GameParam> m_params;
    GameParam* m_savedParams = nullptr;
    std::string m_old;
};

TEST_F(CharaTouch, EachGestureOnTheOwnAvatarPlaysItsSlotAndAnnouncesIt)
{
    Start();
    const struct {
        int32_t code, slot; // slot -1: no reaction, slot 0 in the message
    } cases[] = {{256 + 1, 0}, {512 + 1, 0},  {1024 + 1, 1}, {256 + 2, 2},
                 {512 + 4, 3}, {256 + 16, 4}, {256 + 8, 5},  {256 + 32, -1}};
    for (const auto& c : cases) {
        Gesture(0, c.code);
        EXPECT_EQ(Player()->GetCurrentSlot(0), c.slot < 0 ? TOUCHPLAYER_IDLE : c.slot) << c.code;
        const std::vector<Message> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.code;
        EXPECT_EQ(sent[0].sender, 0);
        EXPECT_EQ(sent[0].target, CHARATOUCH_OWN);
        EXPECT_EQ(sent[0].slot, c.slot < 0 ? 0 : c.slot) << c.code;
        env.Step(151); // the reaction (120 frames) and the cooldown (150) over
    }
}

// While the one-against-one genre select is up and not finished, the own touches wait for it.
TEST_F(CharaTouch, TheOwnTouchesWaitForTheGenreSelectsEnd)
{
    Start();
    int32_t finished = 0;
    GenreSelectState_Publish(&finished);
    Gesture(0, 256 + 1);
    EXPECT_EQ(Player()->GetCurrentSlot(0), TOUCHPLAYER_IDLE);
    EXPECT_TRUE(Sent().empty());
    finished = 1;
    Gesture(0, 256 + 1);
    EXPECT_EQ(Player()->GetCurrentSlot(0), 0);
    EXPECT_EQ(Sent().size(), 1u);
    GenreSelectState_Publish(nullptr);
}

TEST_F(CharaTouch, AStrokeOnAnAvatarsTouchBoxReachesTheTask)
{
    Start();
    // Seat s stands in column s (250 pixels wide), its three boxes at y 200-300, 300-400 and 400-500.
    for (int32_t s = 0; s < 4; s++) {
        ChrMgr_SetCharacter(s, nullptr);
        CChrAvatar* a = ChrMgr_GetAvatar(s);
        ASSERT_NE(a, nullptr);
        for (int32_t r = 0; r < 3; r++) {
            const float box[4] = {250.0f * float(s), 200.0f + 100.0f * float(r), 250.0f * float(s) + 200.0f,
                                  300.0f + 100.0f * float(r)};
            std::copy(box, box + 4, &a->m_afTouch[4 * r]);
        }
        ChrMgr_Get()->m_aiVisible[s] = 0; // no update of their own to move the boxes
    }
    const auto stroke = [&](float x0, float y0, float x1, float y1) {
        for (int32_t s = 0; s < 4; s++) {
            ChrMgr_GetAvatar(s)->m_iActive = 1; // each in a motion
        }
        rec.Clear();
        env.Touch(x0, y0);
        env.Step();
        env.Touch(x1, y1);
        env.Step();
        env.Release();
        env.Step();
        const std::vector<Message> sent = Sent();
        env.Step(151); // past the reaction and the cooldowns
        return sent;
    };
    // The own avatar: the box and the stroke choose the reaction.
    const struct {
        float x0, y0, x1, y1;
        int32_t slot;
        const char* what;
    } kOwn[] = {{100, 450, 105, 452, 1, "a tap on the lowest box"},
                {100, 250, 150, 260, 4, "a swipe right on the top box"},
                {100, 380, 110, 320, 2, "a swipe up on the middle box"},
                {150, 250, 100, 240, 5, "a swipe left"}};
    for (const auto& c : kOwn) {
        const std::vector<Message> sent = stroke(c.x0, c.y0, c.x1, c.y1);
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0].target, CHARATOUCH_OWN) << c.what;
        EXPECT_EQ(sent[0].slot, c.slot) << c.what;
    }
    // Another avatar replies and is told.
    std::vector<Message> sent = stroke(600, 350, 640, 350);
    EXPECT_EQ(RepliesOf(72), (std::vector<int32_t>{9901}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, Game_PosToMemberNo2(2));
    // Outside every box, and inside a box where the quiz keeps its answers: no reaction.
    EXPECT_TRUE(stroke(220, 350, 222, 350).empty()) << "between two columns";
    EXPECT_TRUE(stroke(600, 150, 600, 152).empty()) << "above the boxes";
    const float answers[8] = {0, 0, 0, 0, 225, 328, 796, 637};
    ChrMgr_SetTouchExclusion(answers);
    EXPECT_TRUE(stroke(600, 350, 640, 350).empty()) << "inside the answer area";
    EXPECT_TRUE(RepliesOf(72).empty());
    sent = stroke(800, 350, 800, 352);
    EXPECT_EQ(RepliesOf(73), (std::vector<int32_t>{9901})) << "seat 3 lies outside it";
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(CharaTouch, AnotherAvatarRepliesOnceInItsCooldownAndTheTouchTimerHoldsTheNextTouch)
{
    Start();
    Gesture(2, 256 + 1);
    EXPECT_EQ(RepliesOf(72), (std::vector<int32_t>{9901}));
    std::vector<Message> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, Game_PosToMemberNo2(2));
    EXPECT_LE(sent[0].random, 1);
    EXPECT_EQ(Game_GetPosPlayerData(0)->m_aTouchCount[0], 1u) << "a given touch";
    rec.Clear();
    env.Step(5);
    Gesture(3, 256 + 1);
    EXPECT_TRUE(RepliesOf(73).empty()) << "within 30 frames of a touch";
    env.Step(30);
    Gesture(3, 256 + 1);
    EXPECT_EQ(RepliesOf(73), (std::vector<int32_t>{9901}));
    Gesture(2, 256 + 1); // 37 frames after its first touch
    EXPECT_TRUE(RepliesOf(72).empty()) << "the seat's cooldown";
    env.Step(150 - 38 - 31);
    Gesture(2, 256 + 1);
    EXPECT_TRUE(RepliesOf(72).empty()) << "149 frames";
    env.Step(31);
    Gesture(2, 256 + 1);
    EXPECT_EQ(RepliesOf(72), (std::vector<int32_t>{9901})) << "after 150";
    // A seat flag 1 shows the other reply; a blocked seat replies nothing but still sends.
    env.Step(151);
    Sent();
    rec.Clear();
    CharaTouch_SetSeatTimer(1, 1, 300.0f);
    Gesture(1, 256 + 1);
    EXPECT_EQ(RepliesOf(71), (std::vector<int32_t>{9911}));
    EXPECT_EQ(Sent().at(0).flag, 1);
    env.Step(151);
    CharaTouch_SetSeatBlock(3, 1);
    rec.Clear();
    Gesture(3, 256 + 1);
    EXPECT_TRUE(RepliesOf(73).empty());
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(CharaTouch, AnnouncementsOfOtherCabinetsAndTheOnesDropped)
{
    Start(true);
    CPlayerData* own = Game_GetPosPlayerData(0);
    own->m_aTouchCount[1] = 99998;
    const int32_t sender = Game_PosToMemberNo2(2);
    // Member 2 touched our avatar: random 1, no flag.
    Announce(sender, uint32_t(Game_GetMyMemberNo()) | 1u << 8);
    env.Step();
    EXPECT_EQ(RepliesOf(72), (std::vector<int32_t>{9903}));
    const auto effects = Effects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), std::make_pair(2, 71)), effects.end());
    EXPECT_EQ(CharaTouch_State()->seatFlag[2], 2);
    EXPECT_EQ(own->m_aTouchCount[1], 99999u);
    rec.Clear();
    Announce(sender, uint32_t(Game_GetMyMemberNo()) | 1u << 8);
    env.Step();
    EXPECT_EQ(own->m_aTouchCount[1], 99999u) << "saturates";
    // Out of range: dropped with a log line, nothing shown.
    for (uint32_t bad : {7u, 0xFFu | 12u << 24, 200u}) {
        rec.Clear();
        Effects();
        wztest::StderrCapture log;
        Announce(sender, bad);
        env.Step();
        const std::string text = log.Take();
        EXPECT_NE(text.find("dropped"), std::string::npos) << std::hex << bad << text;
        EXPECT_TRUE(RepliesOf(72).empty());
        for (const auto& e : Effects()) {
            EXPECT_TRUE(e.second < 71 || e.second > 73) << "no touch effect " << std::hex << bad;
        }
    }
    // Member 2 touched its own avatar: its reaction plays here.
    Announce(sender, 0xFFu | 3u << 24);
    env.Step();
    EXPECT_EQ(Player()->GetCurrentSlot(2), 3);
    // "bravobonus" 2: announcements are not read.
    g_pGameParam->bravobonus = 2;
    env.Step(200);
    Announce(sender, 0xFFu | 4u << 24);
    env.Step();
    EXPECT_EQ(Player()->GetCurrentSlot(2), TOUCHPLAYER_IDLE);
    Gesture(0, 256 + 1);
    EXPECT_EQ(Player()->GetCurrentSlot(0), 0) << "own touches still work";
    g_pGameParam->bravobonus = 3;
    env.Step(151);
    Gesture(0, 256 + 1);
    EXPECT_EQ(Player()->GetCurrentSlot(0), TOUCHPLAYER_IDLE) << "no own touch";
}

TEST_F(CharaTouch, HoldingTheTopStripOptsOutOfSendingAndAnnouncements)
{
    Start(true);
    env.Touch(500.0f, 30.0f);
    env.Step(91);
    EXPECT_EQ(CharaTouch_State()->optedOut, 0) << "90 frames are not past 90";
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->touchOptOut, 0);
    env.Step();
    EXPECT_EQ(CharaTouch_State()->optedOut, 1);
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->touchOptOut, 1) << "counted once, in the day's bookkeeping";
    env.Step(30);
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->touchOptOut, 1);
    env.Release();
    env.Step();
    CharaTouch_SetOtherEnable(0);
    Sent();
    env.Step(31);
    Gesture(0, 256 + 2);
    EXPECT_EQ(Player()->GetCurrentSlot(0), 2) << "plays locally";
    EXPECT_TRUE(Sent().empty()) << "sends nothing";
}

TEST_F(CharaTouch, OneTaskAndItsPairReactionsStopTogether)
{
    Start();
    EXPECT_EQ(CharaTouch_Create(env.Controller()), 0) << "no second task";
    int tasks = 0;
    for (PnTask* t = env.Controller()->GetFirstChild(); t != nullptr; t = t->GetNext()) {
        tasks += dynamic_cast<CCharaTouch*>(t) != nullptr;
    }
    EXPECT_EQ(tasks, 1);
    Player()->Play(2, 9);
    Player()->Play(3, 9);
    env.Step(3);
    EXPECT_EQ(Player()->GetCurrentSlot(3), 9);
    quiz.Stop(72); // seat 2's avatar slot ends
    env.Step(2);
    EXPECT_EQ(Player()->GetCurrentSlot(2), TOUCHPLAYER_IDLE);
    EXPECT_EQ(Player()->GetCurrentSlot(3), TOUCHPLAYER_IDLE) << "the partner of a pair reaction";
}

TEST_F(CharaTouch, TheVoiceComesAtItsFrameAndActions27And28SpeakAgainAt80)
{
    // Seat 0 female with a female partner: slot 9 is action 27; its voice is 127 at frame 0.
    Start();
    CharaTouch_Get();
    TouchActSelection sel;
    TouchActSelection_Clear(&sel);
    TouchActSelection_Build(&sel); // every seat female
    ASSERT_EQ(sel.ids[0][9], 27);
    CTouchReactionPlayer player(sel);
    for (int i = 0; i < 200 && !player.IsSettled(); i++) {
        player.Update();
        env.Step();
    }
    g_voices.clear();
    player.Play(0, 9);
    std::vector<int> frames;
    std::vector<int32_t> voices;
    for (int f = 1; f <= 110; f++) {
        const size_t before = g_voices.size();
        player.Update();
        if (g_voices.size() > before) {
            frames.push_back(f);
            voices.push_back(g_voices.back().second);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 81})) << "timing 0 on the first update, frame 80 on the 81st";
    EXPECT_EQ(voices, (std::vector<int32_t>{127, 5100}));
    player.Play(0, 0); // action 2: voice 102 at frame 0, no second line
    g_voices.clear();
    for (int f = 0; f < 125; f++) {
        player.Update();
    }
    EXPECT_EQ(g_voices, (std::vector<std::pair<int32_t, int32_t>>{{0, 102}}));
    EXPECT_EQ(player.GetCurrentSlot(0), TOUCHPLAYER_IDLE) << "over after its 120 frames";
}

} // namespace
