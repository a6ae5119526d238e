// modes4p_testing.h -- the four-player quiz modes frame by frame: the panels' kit (screen kit,
// CGame, quiz files) with a four-player party around this cabinet (testing/partykit.h), the book
// log and the play log open, and readers of what the mode showed, played, scored and logged
//
//   modes4ptest::FourEnv env(0, {1, 2, 3, 3}, 1);   // own seat 0, a remote human, two CPUs, master
//   env.Questions({...}, {format...});              // ids 1000000, ...
//   auto* m = new CQuiz4PMine(env.Mode(), 1000000, 77, 0);
//   env.Step(10); env.Party().Quiz(1, 5);
//   env.BookLines(), env.Reactions(72), env.Scores()
#pragma once

#include <iconv.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/playlog/booklog.h"
#include "cpuparamwriter.h"
#include "displays/ingame/standins.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/gamemgr.h"
#include "game/matchcalls_testing.h"
#include "game/playlog.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "host/sysroot.h"
#include "quiz/panels/panels_testing.h"
#include "testing/partykit.h"
#include "testing/testing.h"

namespace modes4ptest {

// One play-log record: the code and its four values.
struct PlayRecord {
    int64_t code, a, b, c, d;
    bool operator==(const PlayRecord& o) const
    {
        return code == o.code && a == o.a && b == o.b && c == o.c && d == o.d;
    }
};

// One score change: the seat (the member), the points, the effect and the display flag.
struct ScoreCall {
    int32_t seat, points, effect, display;
};

// One answer time sent: the seat (the member) and the time in hundredths of a second.
struct AnswerTimeCall {
    int32_t seat, centiseconds;
};

// Every CPU seat reads one parameter set: the values given, the rest 0 (removed at the end).
class CpuParams {
public:
    CpuParams(PnTask* parent, std::map<int32_t, int32_t> values)
    {
        g_pCpuParam = new CCpuParam(parent);
        g_pCpuParam->m_iRowCount = 1;
        g_pCpuParam->m_iSetCount = 1;
        for (const auto& [n, v] : values) {
            g_pCpuParam->m_aSets[0].params[n] = v;
        }
    }
    ~CpuParams()
    {
        delete g_pCpuParam;
        g_pCpuParam = nullptr;
    }
    CpuParams(const CpuParams&) = delete;
    CpuParams& operator=(const CpuParams&) = delete;
};

// A game-parameter object whose four-player answer time is the same for every league and kind.
class AnswerTime {
public:
    explicit AnswerTime(int32_t centiseconds)
    {
        g_pGameParam = new GameParam();
        for (auto& league : g_pGameParam->AnswerBaseTime4P_Tbl) {
            for (int32_t& t : league) {
                t = centiseconds;
            }
        }
    }
    ~AnswerTime()
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    AnswerTime(const AnswerTime&) = delete;
    AnswerTime& operator=(const AnswerTime&) = delete;
};

// One CPU row whose parameter set has these values, read by the real loader from delivered files
// into the CPU parameters under top (made there unless one exists); every other parameter as the
// writer's sample set.
inline void LoadCpuParams(PnTask* top, const std::vector<std::pair<int32_t, double>>& values)
{
    QuizPack::CpuParamText text;
    text.rows = {QuizPack::CsvLine(QuizPack::CpuRow(0, 0, 0, 1.0))};
    std::vector<double> set = QuizPack::CpuSet(1);
    for (const auto& v : values) {
        set[size_t(v.first)] = v.second;
    }
    text.sets = {QuizPack::CsvLine(set)};
    SysRoot_MakeDirs("/home/disk1/share/cpu/");
    wztest::WriteFile(SysRoot_Path("/home/disk1//share/cpu/cpuparam35.ini"), text.Build());
    wztest::WriteFile(SysRoot_Path("/home/disk1//share/cpu/cpuparam_sub35.ini"),
                      QuizPack::CpuSubParamText().Build()); // no adjustments
    CpuParam_Create(top);                                   // nothing when one exists
    CpuParam_Load(0);
}

class FourEnv {
public:
    // devices: the touches come through the panel's driver (a touch begins, then is held).
    FourEnv(int32_t ownMember = 0, std::array<int32_t, 4> types = {1, 2, 3, 3}, int32_t partyMaster = 1,
            int32_t gameType = GAMETYPE_FOUR, bool devices = false)
        : m_env(devices)
    {
        m_party =
            std::make_unique<wztest::PartyKit>(m_env.Game(), m_env.Top(), ownMember, types, partyMaster, gameType);
        SysRoot_MakeDirs("/home/disk1/share/book/");
        BookLog_Create();
        BookLog_Open();
        PlayLog().Begin(1, 0, 0);
    }
    ~FourEnv()
    {
        if (m_bLoadedCpu) {
            CpuParam_Destroy(); // only the set this kit loaded: a test's own CpuParams stays
        }
        ScrDspMgr_Delete();
        BookLog_Close();
        BookLog_Delete();
        PlayLog().Begin(0, 0, 0);
        m_party.reset();
        m_env.Top()->KillChildren();
    }
    FourEnv(const FourEnv&) = delete;
    FourEnv& operator=(const FourEnv&) = delete;

    paneltest::PanelEnv& Panels() { return m_env; }
    wztest::PartyKit& Party() { return *m_party; }
    PnTask* Mode() { return m_env.Mode(); }
    CGame& Game() { return m_env.Game(); }
    void Step(int frames = 1) { m_env.Step(frames); }
    void Questions(const std::vector<QuizPack::Question>& q, const std::vector<uint8_t>& formats = {})
    {
        m_env.Questions(q, formats);
    }

    // The book log's lines so far.
    std::vector<std::string> BookLines() const
    {
        std::vector<std::string> lines;
        if (BookLog_Get() != nullptr && BookLog_Get()->m_pFile != nullptr) {
            fflush(BookLog_Get()->m_pFile);
        }
        std::ifstream in(SysRoot_Path(BookLog_GetPath()));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    int Count(const std::vector<std::string>& lines, const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : lines) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
    // The play log's records after the round mark.
    std::vector<PlayRecord> PlayRecords() const
    {
        std::vector<PlayRecord> out;
        std::istringstream in(std::string(PlayLog().Text(), size_t(PlayLog().Length())));
        PlayRecord r;
        while (in >> r.code >> r.a >> r.b >> r.c >> r.d) {
            out.push_back(r);
        }
        if (!out.empty() && (out[0].code == 11000 || out[0].code == 11100)) {
            out.erase(out.begin());
        }
        return out;
    }
    // Display requests of a slot (action 3 codes only when codes is set).
    std::vector<paneltest::DisplayRequest> Requests(int32_t slot) const
    {
        std::vector<paneltest::DisplayRequest> out;
        for (const paneltest::DisplayRequest& r : paneltest::PanelEnv::Requests()) {
            if (r.slot == slot) {
                out.push_back(r);
            }
        }
        return out;
    }
    std::vector<int32_t> Codes(int32_t slot) const
    {
        std::vector<int32_t> out;
        for (const paneltest::DisplayRequest& r : Requests(slot)) {
            if (r.action == 3) {
                out.push_back(r.data[0]);
            }
        }
        return out;
    }
    // The quiz screen's manager (made under the controller when missing; no banks).
    ScrDspMgr& QuizScreen()
    {
        if (ScrDspMgr_Get() == nullptr) {
            ScrDspMgr_Create(m_env.Screen().Controller());
        }
        return *ScrDspMgr_Get();
    }
    // A display slot's state on the quiz screen: 0 idle, 1 running, 2 paused.
    void SetSlotState(int32_t slot, int32_t state)
    {
        ScrDspSlot& s = QuizScreen().m_aSlot[slot];
        s.m_iActive = state != 0 ? 1 : 0;
        s.m_iPaused = state == 2 ? 1 : 0;
    }
    // The calls of a least form reported so far (displays/ingame/standins.h).
    std::vector<StandInCall> StandIns(const char* fn)
    {
        std::vector<StandInCall> out;
        for (const StandInCall& c : m_env.Screen().StandIns().Calls()) {
            if (std::string(c.fn) == fn) {
                out.push_back(c);
            }
        }
        return out;
    }
    size_t Played(const std::string& path) { return m_env.Played(path).size(); }
    // The score changes the match manager took since the last ClearScores, in order.
    std::vector<ScoreCall> Scores() const
    {
        std::vector<ScoreCall> out;
        const std::vector<MatchCall> calls = Match_StandIn().CallsOf("GameMgr2_AddScore");
        for (size_t i = m_scoresSeen; i < calls.size(); ++i) {
            out.push_back({calls[i].args[0], calls[i].args[1], calls[i].args[2], calls[i].args[3]});
        }
        return out;
    }
    void ClearScores() { m_scoresSeen = Match_StandIn().CallsOf("GameMgr2_AddScore").size(); }
    // The answer times the modes sent, in order.
    std::vector<AnswerTimeCall> AnswerTimes() const
    {
        std::vector<AnswerTimeCall> out;
        for (const MatchCall& c : Match_StandIn().CallsOf("GameMgr2_SendAnswerTime")) {
            out.push_back({c.args[0], c.args[1]});
        }
        return out;
    }
    // The match manager the modes ask.
    gametest::ScopedGameMgr2& Match() { return m_party->Match(); }
    // A member's score in the current round, as the manager holds it.
    int32_t Score(int32_t member) const { return GameMgr2_GetScore(member); }
    void SetScore(int32_t member, int32_t score) { Match().SetScore(member, score); }
    // The current quiz's kind (the round's too), the round and the quiz number kept.
    void SetQuizKind(int32_t kind) { Match().SetQuiz(Match()->m_Round, Match()->m_QuizNo, kind); }
    // One CPU row whose parameter set has these values (LoadCpuParams).
    void CpuParams(const std::vector<std::pair<int32_t, double>>& values)
    {
        LoadCpuParams(m_env.Top(), values);
        m_bLoadedCpu = true;
    }

private:
    paneltest::PanelEnv m_env;
    std::unique_ptr<wztest::PartyKit> m_party;
    size_t m_scoresSeen = 0;
    bool m_bLoadedCpu = false;
};

// The CP932 bytes of a UTF-8 text, by glibc's iconv (the oracle of the code's Shift-JIS literals).
inline std::string Sjis(const std::u8string& text)
{
    std::string in(reinterpret_cast<const char*>(text.data()), text.size());
    std::string out(in.size() * 2 + 4, '\0');
    iconv_t cd = iconv_open("CP932", "UTF-8");
    char* src = in.data();
    char* dst = out.data();
    size_t left = in.size(), room = out.size();
    iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

} // namespace modes4ptest
