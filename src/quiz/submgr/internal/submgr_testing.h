// submgr_testing.h -- the sub-managers' test fixture: the real quiz manager under the screen kit's
// controller, stepped frame by frame with its recorders; asset groups whose animations show what
// was posed; game parameters from the parameter-file writer; the game and match stand-ins
// (tests only)
//
// A probe animation has one element per clip: clip c moves only element c, to x = the frame and
// y = c, so a pose of clip c at frame f leaves GetElementValues(c)->x == f. A places animation
// puts element i at a fixed point in every clip (the carriers of the seats and buttons).
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "game/gamemgr.h"
#include "game/gamemgr2_testing.h"
#include "game/matchcalls_testing.h"
#include "game/partysession_testing.h"
#include "game/vsdetaillog.h"
#include "gameparam/gameparam.h"
#include "gameparam/gameparam_testing.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/spritegroup.h"
#include "resource/databank.h"
#include "testing/screenkit.h"
#include "tools/quizpack/gameparamwriter.h"
#include "tools/sprite/dblkwriter.h"

namespace subtest {

constexpr int32_t kProbeElements = 16;
constexpr int32_t kClipFrames = 60;

using Places = std::vector<std::pair<float, float>>;

inline DblkLayout Layout(int32_t elements)
{
    DblkLayout layout;
    for (int32_t i = 0; i < elements; i++) {
        DblkNode n;
        n.id = i + 1;
        n.flags = 0x1E;
        n.part = 1;
        n.sibling = i + 1 < elements ? i + 1 : -1; // node indices: every node at the top level
        layout.nodes.push_back(n);
    }
    DblkPart part;
    part.id = 1;
    part.width = part.height = 8;
    part.texture = 1;
    layout.parts.push_back(part);
    return layout;
}

inline DblkBytes ProbeScene()
{
    DblkScene scene;
    scene.layouts = {Layout(kProbeElements)};
    for (int32_t c = 0; c < kProbeElements; c++) {
        DblkElementAnim a;
        a.id = c + 1;
        a.tracks[kDblkPosX].keys = {DblkFloatKey(0, 0.0f), DblkFloatKey(2000, 2000.0f)};
        a.tracks[kDblkPosY].keys = {DblkFloatKey(0, float(c))};
        scene.clips.push_back(DblkClip{kClipFrames, {a}});
    }
    return DblkSceneBlock(scene);
}

inline DblkBytes PlacesScene(const Places& places)
{
    DblkScene scene;
    scene.layouts = {Layout(int32_t(places.size()))};
    DblkClip clip{kClipFrames, {}};
    for (size_t i = 0; i < places.size(); i++) {
        DblkElementAnim a;
        a.id = int32_t(i) + 1;
        a.tracks[kDblkPosX].keys = {DblkFloatKey(0, places[i].first)};
        a.tracks[kDblkPosY].keys = {DblkFloatKey(0, places[i].second)};
        clip.anims.push_back(a);
    }
    scene.clips.assign(kProbeElements, clip);
    return DblkSceneBlock(scene);
}

// An asset group's bank: its chart and animations (probes unless placed).
inline void AddGroup(wzbank::Drive* d, const std::string& group, const std::string& chartPath,
                     const std::vector<std::string>& animPaths, const std::map<std::string, Places>& placed = {})
{
    // Rows of one asset group share its bank.
    auto same = std::find_if(d->banks.begin(), d->banks.end(), [&](const wzbank::Bank& b) { return b.name == group; });
    wzbank::Bank& b = same != d->banks.end() ? *same : d->AddBank(group, 0);
    auto has = [&b](const std::string& path) {
        return std::find(b.entryNames.begin(), b.entryNames.end(), path) != b.entryNames.end();
    };
    if (!has(chartPath)) {
        b.Add(chartPath, "HPXC", DblkChart({DblkGridTexture(1, "cells", 4, 4)}));
    }
    for (const std::string& anim : animPaths) {
        if (has(anim)) {
            continue;
        }
        auto p = placed.find(anim);
        b.Add(anim, "HPXA", p != placed.end() ? PlacesScene(p->second) : ProbeScene());
    }
}

// The group of a layout row, with every item's animation.
inline void AddRowGroup(wzbank::Drive* d, int32_t row, const std::map<std::string, Places>& placed = {})
{
    const SpriteGroupRow* r = SpriteGroup_GetRow(row);
    std::vector<std::string> anims;
    for (int32_t i = 0; i < r->count; i++) {
        // Unnamed items have no animation.
        if (r->items[i].clipPath != nullptr &&
            std::find(anims.begin(), anims.end(), r->items[i].clipPath) == anims.end()) {
            anims.emplace_back(r->items[i].clipPath);
        }
    }
    AddGroup(d, r->group, r->chartPath, anims, placed);
}

// One table section of the parameter file: rows of values.
inline std::string Table(const std::vector<std::vector<int32_t>>& rows) { return QuizPack::GameParamRows(rows); }

// What a display request and a seat timer carried.
struct Request {
    int32_t slot, action, code;
};
inline std::vector<Request>& Requests()
{
    static std::vector<Request> r;
    return r;
}
struct SeatTimer {
    int32_t seat, flag;
    float frames;
};
// The seats the character touch holds a seat flag for, with their countdowns.
inline std::vector<SeatTimer> SeatTimers()
{
    std::vector<SeatTimer> t;
    const CharaTouchState* s = CharaTouch_State();
    for (int32_t seat = 0; seat < 4; seat++) {
        if (s->seatFlag[seat] != 0) {
            t.push_back({seat, s->seatFlag[seat], s->seatCountdown[seat]});
        }
    }
    return t;
}

class SubEnv {
public:
    SubEnv()
    {
        Reset();
        ScrDspMgr_SetRequestHook([](const ScrDspRequestCall& c) {
            Requests().push_back({c.slot, c.action, c.words[0]});
        });
        QuizMgr_Links() = QuizMgrLinks();
        m_mgr = QuizMgr_Create(m_env.Controller());
    }
    ~SubEnv()
    {
        ScrDspMgr_SetRequestHook(nullptr);
        *CharaTouch_State() = CharaTouchState{};
        GameParam_Finalize();
        Reset();
    }
    SubEnv(const SubEnv&) = delete;
    SubEnv& operator=(const SubEnv&) = delete;

    wztest::ScreenEnv& Env() { return m_env; }
    CQuizMgr* Mgr() { return m_mgr; }
    void Step(int frames = 1) { m_env.Step(frames); }
    // Lends the quiz screen (made when missing) a plate of the member in the group, as the screen
    // finds it by member id.
    void SetNamePlate(int32_t memberId, int32_t group, CNamePlateV2* plate)
    {
        if (ScrDspMgr_Get() == nullptr) {
            ScrDspMgr_Create(m_env.Controller());
        }
        plate->m_iMemberId = memberId;
        ScrDspMgr_Get()->m_pNamePlate[group][memberId] = plate;
    }
    // The current sub-manager as its class (null when it is another).
    template <class T>
    T* Sub() const
    {
        return g_pQuizMgr != nullptr ? dynamic_cast<T*>(g_pQuizMgr->m_pSubMgr) : nullptr;
    }
    template <class T>
    T* Create(int32_t kind)
    {
        QuizMgr_CreateSubObject(kind);
        return Sub<T>();
    }
    // The kind being played, as the quiz manager's preparation sets it.
    void SetQuizKind(int32_t kind) { m_mgr->m_iQuizKind = kind; }
    // The banks written and loaded.
    void UseBanks(const wzbank::Drive& d)
    {
        m_env.UseBanks(d);
        for (const wzbank::Bank& b : d.banks) {
            DataBankMgr_ReqLoad(b.name.c_str(), 0, 0);
        }
        DataBankMgr_Flush();
    }
    // The parameter object read from a written file whose sections default to the writer's
    // values; bodies replaces sections.
    void UseParams(const std::map<std::string, std::string>& bodies)
    {
        QuizPack::GameParamIni ini;
        ini.bodies = bodies;
        wztest::WriteFile(m_env.Root().Host("/shipped.ini"), ini.Build());
        paramtest::ReadShipped("/shipped.ini");
    }
    // The game (made when missing): tests set its fields.
    CGame& Game()
    {
        if (m_game == nullptr) {
            m_game = std::make_unique<gametest::ScopedGame>();
        }
        return **m_game;
    }
    // A game of a type with the own member number; the four-player manager exists.
    void SetGame(int32_t type, int32_t member = 0, int32_t league = 0)
    {
        CGame& g = Game();
        g.m_GameType = type;
        g.m_MyMemberNo = member;
        ptssntest::NoPartySession::EnsureIn(m_noParty); // so the game's member stands
        g.m_GameLeague = league;
        m_mgr2.reset();
        m_mgr2 = std::make_unique<gametest::ScopedGameMgr2>();
        Requests().clear(); // a new match clears the quiz screen: not the sub-manager's requests
    }
    // The four-player match manager SetGame made.
    gametest::ScopedGameMgr2& Match() { return *m_mgr2; }
    // How often the manager was asked for the named operation since the environment was made.
    int32_t CallCount(const char* name) const { return int32_t(Match_StandIn().CallsOf(name).size()); }

private:
    static void Reset()
    {
        VsDetailLog() = CVsDetailLog();
        tuttest::Run(0, -1);
        // The plates the tests lent the quiz screen are theirs: taken back before it goes.
        if (ScrDspMgr* screen = ScrDspMgr_Get()) {
            for (auto& group : screen->m_pNamePlate) {
                std::fill(std::begin(group), std::end(group), nullptr);
            }
        }
        Requests().clear();
        // The touch switches as a running character touch keeps them.
        *CharaTouch_State() = CharaTouchState{};
        CharaTouch_State()->exists = 1;
    }

    wztest::ScreenEnv m_env;
    CQuizMgr* m_mgr = nullptr;
    std::unique_ptr<gametest::ScopedGame> m_game;
    MatchCallRecorder m_calls;
    std::unique_ptr<gametest::ScopedGameMgr2> m_mgr2;
    std::unique_ptr<ptssntest::NoPartySession> m_noParty;
};

// The shared generator as written down for the graphics core (state x 0x5851F42D4C957F2D + 1,
// the high word's low 31 bits modulo n), to check seeded draws against.
struct Lcg {
    uint64_t state;
    uint32_t Int(uint32_t n)
    {
        state = state * 0x5851F42D4C957F2DULL + 1;
        return (uint32_t(state >> 32) & 0x7FFFFFFFu) % n;
    }
};
// The seeded shuffle as written down for the game core: 0..n-1, each position swapped with a draw.
inline std::vector<int32_t> Shuffle(int32_t n, int32_t seed)
{
    std::vector<int32_t> t(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) {
        t[size_t(i)] = i;
    }
    Lcg g{uint64_t(int64_t(seed))};
    for (int32_t i = 0; i < n; i++) {
        std::swap(t[size_t(i)], t[g.Int(uint32_t(n))]);
    }
    return t;
}

// The sound paths played, in order.
inline std::vector<std::string> Played(wztest::ScreenEnv& env)
{
    std::vector<std::string> out;
    for (const SoundPlayCall& c : env.Sounds().Calls()) {
        out.push_back(c.path);
    }
    return out;
}

// The frame the last pose of a clip (1-15) left on a probe sprite, and whether it was posed.
inline float PosedFrame(const CSprite* s, int32_t clip) { return s->GetElementValues(clip)->x; }
inline bool Posed(const CSprite* s, int32_t clip) { return s->GetElementValues(clip)->y == float(clip); }

} // namespace subtest
