// ranking_testing.h -- the ranking tests' drives: "ranking+" (delivered) and "data+" (shipped) on
// folders of the test's own, files written into them; and a recorder of the digit places written
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/file/vqfileserver.h"
#include "screens/ranking/rankingsprites.h"
#include "testing/testing.h"

namespace ranktest {

class Drives {
public:
    explicit Drives(bool data = true) : m_data(data)
    {
        m_ownServer = VqFileServerGet() == nullptr;
        if (m_ownServer) {
            VqFileServerCreate();
        }
        VqFileServerAssign("ranking+", VQFS_DEVICE_HOST, (m_ranking.Path() + "/").c_str(), VQFS_MODE_STD);
        if (m_data) {
            VqFileServerAssign("data+", VQFS_DEVICE_HOST, (m_shipped.Path() + "/").c_str(), VQFS_MODE_STD);
        }
    }
    ~Drives()
    {
        VqFileServerUnassign("ranking+");
        if (m_data) {
            VqFileServerUnassign("data+");
        }
        if (m_ownServer) {
            VqFileServerDestroy();
        }
    }
    Drives(const Drives&) = delete;
    Drives& operator=(const Drives&) = delete;
    void Delivered(const std::string& name, const std::string& text) { wztest::WriteFile(m_ranking / name, text); }
    void Shipped(const std::string& name, const std::string& text) { wztest::WriteFile(m_shipped / name, text); }

private:
    bool m_data;
    bool m_ownServer = false;
    wztest::TempDir m_ranking, m_shipped;
};

// The (clip, frame) writes of the digit places of every sprite while it lives.
class DigitRecorder {
public:
    DigitRecorder() : m_old(Ranking_SetDigitHook(Record)) { Writes().clear(); }
    ~DigitRecorder() { Ranking_SetDigitHook(m_old); }
    DigitRecorder(const DigitRecorder&) = delete;
    DigitRecorder& operator=(const DigitRecorder&) = delete;
    // The sprite's writes: clip -> last frame written.
    std::map<int32_t, int32_t> Of(const CSprite* s) const
    {
        std::map<int32_t, int32_t> out;
        for (const auto& w : Writes()) {
            if (w.first == s) {
                out[w.second.first] = w.second.second;
            }
        }
        return out;
    }
    void Clear() { Writes().clear(); }

private:
    using Write = std::pair<const CSprite*, std::pair<int32_t, int32_t>>;
    static std::vector<Write>& Writes()
    {
        static std::vector<Write> w;
        return w;
    }
    static void Record(const CSprite* s, int32_t clip, int32_t frame) { Writes().push_back({s, {clip, frame}}); }
    RankingDigitHook m_old;
};

} // namespace ranktest
