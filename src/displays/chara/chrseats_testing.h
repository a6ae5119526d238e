// chrseats_testing.h -- seats that count as ready for the screens' tests and benchmarks: a character
// manager under the given task whose avatars find no files and end their loads at once
#pragma once

#include <cstdint>

#include "displays/chara/charaflow.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtoon.h"
#include "framework/file/vqfileserver.h"
#include "framework/task/pntask.h"

namespace chratest {

// Seats built from their records without any file: the parts find none, give up and the avatars
// count as ready at once (the toon renderer present with its preload done, so empty seats stay
// empty). Ready(n) builds seats 0..n-1 and clears the others.
class ReadySeats {
public:
    explicit ReadySeats(PnTask* parent) : m_parent(parent)
    {
        ChrToon_Create();
        ChrToon_Get()->m_iPreloadDone = 1;
    }
    ~ReadySeats() { ChrToon_Destroy(); }
    ReadySeats(const ReadySeats&) = delete;
    ReadySeats& operator=(const ReadySeats&) = delete;
    void Ready(int32_t seats)
    {
        ChrMgr_Create(m_parent);
        for (int32_t s = 0; s < 4; s++) {
            if (s < seats) {
                ChrMgr_SetCharacter(s, nullptr);
            } else {
                ChrMgr_ClearCharacter(s);
            }
        }
        // A costume folder the working folder happens to reach may start reads: they end (and fail,
        // the drives being unassigned) within a few rounds of the caches and the file server.
        for (int32_t round = 0; round < kRounds && !AllReady(seats); round++) {
            ChrMgr_Get()->Update();
            if (VqFileServerGet() != nullptr) {
                VqFileServerUpdate();
            }
        }
    }

private:
    static constexpr int32_t kRounds = 16;
    static bool AllReady(int32_t seats)
    {
        for (int32_t s = 0; s < seats; s++) {
            if (ChrMgr_IsReady(s) != 1) {
                return false;
            }
        }
        return true;
    }
    PnTask* m_parent;
};

} // namespace chratest
