// standins_testing.h -- a test's script for the screens' least forms: the answers they return and
// the calls they report, while the script lives (tests only)
//
//   standintest::Script s;
//   s.Answer("ContinueMap_IsContinued", 1);                             // every call answers 1
//   s.Answer("GenreSelect_GetChoice", [](const StandInCall& c) { return c.a == 0 ? 2 : 5; });
//   s.Default("ChrMgr_IsReady", 1);                                     // unless a script answers
//   ... s.Count("DoublesMatching_Decide"), s.Values("League_Create") ...
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "displays/ingame/standins.h"

namespace standintest {

class Script {
public:
    using Answerer = std::function<int32_t(const StandInCall&)>;
    Script() : m_outer(s_current)
    {
        s_current = this;
        m_prevAnswers = StandIn_SetAnswers(&Answers);
        m_prevHook = StandIn_SetHook(&Record);
    }
    ~Script()
    {
        StandIn_SetHook(m_prevHook);
        StandIn_SetAnswers(m_prevAnswers);
        s_current = m_outer;
    }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    void Answer(const std::string& fn, int32_t value)
    {
        m_answers[fn] = [value](const StandInCall&) { return value; };
    }
    void Answer(const std::string& fn, Answerer answerer) { m_answers[fn] = std::move(answerer); }
    // An answer given only when no script alive has an Answer of its own for fn (a harness's
    // environment, which the test's answers override).
    void Default(const std::string& fn, int32_t value)
    {
        m_defaults[fn] = [value](const StandInCall&) { return value; };
    }
    void Default(const std::string& fn, Answerer answerer) { m_defaults[fn] = std::move(answerer); }
    void Forget(const std::string& fn)
    {
        m_answers.erase(fn);
        m_defaults.erase(fn);
    }
    // Called with every reported call as it comes (what a test does in the stand-in's place).
    void OnCall(std::function<void(const StandInCall&)> f) { m_onCall = std::move(f); }
    // The calls reported so far (all, or of one least form).
    const std::vector<StandInCall>& Calls() const { return m_calls; }
    int32_t Count(const std::string& fn) const { return int32_t(Values(fn).size()); }
    // The first value of each reported call of fn, in order.
    std::vector<int32_t> Values(const std::string& fn) const
    {
        std::vector<int32_t> out;
        for (const StandInCall& c : m_calls) {
            if (fn == c.fn) {
                out.push_back(c.a);
            }
        }
        return out;
    }
    void Clear() { m_calls.clear(); }

private:
    static bool Answers(const StandInCall& call, int32_t* value)
    {
        for (auto table : {&Script::m_answers, &Script::m_defaults}) {
            for (Script* s = s_current; s != nullptr; s = s->m_outer) {
                const auto it = (s->*table).find(call.fn);
                if (it != (s->*table).end()) {
                    *value = it->second(call);
                    return true;
                }
            }
        }
        return false;
    }
    // Every script alive sees the call; the hook installed before the first one hears it last.
    static void Record(const StandInCall& call)
    {
        Script* outermost = nullptr;
        for (Script* s = s_current; s != nullptr; s = s->m_outer) {
            s->m_calls.push_back(call);
            if (s->m_onCall) {
                s->m_onCall(call);
            }
            outermost = s;
        }
        if (outermost != nullptr && outermost->m_prevHook != nullptr) {
            outermost->m_prevHook(call);
        }
    }

    inline static Script* s_current = nullptr;
    Script* m_outer;
    StandInAnswerHook m_prevAnswers = nullptr;
    StandInHook m_prevHook = nullptr;
    std::map<std::string, Answerer> m_answers;
    std::map<std::string, Answerer> m_defaults;
    std::function<void(const StandInCall&)> m_onCall;
    std::vector<StandInCall> m_calls;
};

} // namespace standintest
