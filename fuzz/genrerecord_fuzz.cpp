// genrerecord_fuzz.cpp -- libFuzzer target: any bytes as a run of 12-byte genre choice records from
// other cabinets, each unpacked and filed by both genre selects as their exchange files them; a
// record outside the members, slots or genres is dropped and the choices stay inside the table
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/task/pntask.h"
#include "fuzz_support.h"
#include "quiz/modes/quizcomm.h"
#include "screens/flow/genreselect4p.h"
#include "screens/flow/storegenreselect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    PnTaskSystem tasks;
    PnTask top(&tasks);
    auto* four = new CV2GenreSelect(&top);
    auto* two = new CV2StoreGenreSelect(&top);
    for (size_t at = 0; at + 12 <= size; at += 12) {
        int32_t w[3];
        memcpy(w, data + at, sizeof w);
        QuizComm m;
        m.Unpack(w);
        if (m.m_Code != 1) {
            continue;
        }
        four->Store(m.m_ValueA, m.m_ValueB);
        two->Store(m.m_ValueA, m.m_ValueB);
        for (int32_t c : four->m_Chosen) {
            if (c < -1 || c > 8) {
                __builtin_trap();
            }
        }
        for (int32_t c : two->m_Chosen) {
            if (c < -1 || c > GENRESEL_NONE) {
                __builtin_trap();
            }
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    const int32_t records[][2] = {{0, 3}, {1, 8}, {3, 9}, {4, 2}, {-1, 0}, {2, 10}};
    for (const auto& r : records) {
        QuizComm m;
        m.m_Code = 1;
        m.m_ValueA = r[0];
        m.m_ValueB = r[1];
        int32_t w[3];
        m.Pack(w);
        seed.append(reinterpret_cast<const char*>(w), sizeof w);
    }
    WzFuzzSeed("records.bin", seed);
}
