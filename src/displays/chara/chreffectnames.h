// chreffectnames.h -- the names of the character effects: the 24 effect models (bank and name;
// models 8-23 the cover gestures, the stem and one ending each) and the scene of each effect id
// 0-73, read by the effect task and by the development data's writer
#pragma once

#include <cstdint>

constexpr int32_t CHR_EFFECT_IDS = 74; // 0-73
constexpr const char* CHR_EFFECT_MALE_BANK = "zpm00_V2";
constexpr const char* CHR_EFFECT_FEMALE_BANK = "zpw00_V2";

namespace chreffect {

inline constexpr const char* kCoverStem = "wzv3_bt_chara_pm_2vs2_cov_a_01_";
inline constexpr const char* kCoverEnds[16] = {"fm_r_a", "mf_l_a", "mm_l_a", "mm_r_a", "ff_l_a", "ff_r_a",
                                               "fm_l_a", "mf_r_a", "fm_r_b", "mf_l_b", "mm_l_b", "mm_r_b",
                                               "ff_l_b", "ff_r_b", "fm_l_b", "mf_r_b"};

struct EffectModelRow {
    const char* bank;
    const char* name;
};
inline constexpr EffectModelRow kModels[8] = {
    {CHR_EFFECT_MALE_BANK, "wzv2_bt_chara_pm_2p_explosion"}, {CHR_EFFECT_FEMALE_BANK, "wzv2_bt_chara_pw_2p_heave"},
    {CHR_EFFECT_MALE_BANK, "wz_bt_chara_co_00_qz_mask"},     {CHR_EFFECT_MALE_BANK, "wz_bt_chara_co_01_qz_playerIcon"},
    {CHR_EFFECT_MALE_BANK, "wzv2_rst_chara_pm_4p_win"},      {CHR_EFFECT_FEMALE_BANK, "wzv2_rst_chara_pw_4p_win"},
    {CHR_EFFECT_MALE_BANK, "wz_bt_chara_co_02_qz_bravo"},    {CHR_EFFECT_MALE_BANK, "wzv2_bt_chara_pm_4p_piyoristar"},
};

// The scene names of ids 0-73 (31-46 are played with scene 0 and named by the cover table).
inline constexpr const char* kScenes[CHR_EFFECT_IDS] = {
    "wzv2_bt_chara_pm_NULL",
    "wzv2_bt_chara_pm_2p_explosion",
    "wzv2_bt_chara_pm_2p_heave",
    "wzv2_bt_chara_pm_2p_lose_01",
    "wzv2_bt_chara_pm_2p_lose_02",
    "wzv2_bt_chara_pm_2p_oura",
    "wzv2_bt_chara_pm_2p_pressBtn_l",
    "wzv2_bt_chara_pm_2p_pressBtn_m",
    "wzv2_bt_chara_pm_2p_pressBtn_s",
    "wzv2_bt_chara_pm_2p_rst_lose_01",
    "wzv2_bt_chara_pm_2p_rst_lose_02",
    "wzv2_bt_chara_pm_2p_rst_lose_03",
    "wzv2_bt_chara_pm_2p_rst_win",
    "wzv2_bt_chara_pm_2p_rst_win_des",
    "wzv2_bt_chara_pm_2p_think",
    "wzv2_bt_chara_pm_2p_think_hurry",
    "wzv2_bt_chara_pm_2p_win_01",
    "wzv2_bt_chara_pm_2p_win_02",
    "wzv2_bt_chara_pm_2p_win_confidence_01",
    "wzv2_bt_chara_pm_2p_win_confidence_02",
    "wzv2_bt_chara_pm_4p_lose_03",
    "wzv2_bt_chara_pm_4p_lose_04",
    "wzv2_bt_chara_pm_4p_think",
    "wzv2_bt_chara_pm_4p_think_hurry",
    "wzv2_bt_chara_pm_4p_think_hurry_up",
    "wzv2_bt_chara_pm_4p_think_up",
    "wzv2_bt_chara_pm_4p_rst_lose_04",
    "wzv2_bt_chara_pm_4p_explosion_01",
    "wzv2_bt_chara_pm_4p_advent_01",
    "wzv2_bt_chara_pm_4p_thunder_01",
    "wzv2_bt_chara_pm_4p_piyoristar",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr, // 31-46: the covers
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "wzv2_rst_chara_pm_4p_win",
    "wzv2_rst_chara_pm_4p_1",
    "wzv2_rst_chara_pm_4p_2",
    "wzv2_rst_chara_pm_4p_3",
    "wzv2_rst_chara_pm_4p_4",
    "wzv2_bt_chara_pw_2p_heave",
    "wzv2_bt_chara_pw_2p_pressBtn_l",
    "wzv2_bt_chara_pw_2p_pressBtn_m",
    "wzv2_bt_chara_pw_2p_pressBtn_s",
    "wzv2_bt_chara_pw_2p_rst_lose_02",
    "wzv2_bt_chara_pw_2p_rst_lose_03",
    "wzv2_bt_chara_pw_2p_win_02",
    "wzv2_bt_chara_pw_2p_win_confidence_02",
    "wzv2_bt_chara_pw_4p_lose_03",
    "wzv2_bt_chara_pw_4p_lose_04",
    "wzv2_bt_chara_pw_4p_rst_lose_04",
    "wzv2_bt_chara_pw_4p_throw_kiss_01",
    "wzv2_rst_chara_pw_4p_win",
    "wzv2_rst_chara_pw_4p_1",
    "wzv2_rst_chara_pw_4p_2",
    "wzv2_rst_chara_pw_4p_3",
    "wzv2_rst_chara_pw_4p_4",
    "wz_bt_chara_co_00_qz_mask",
    "wz_bt_chara_co_01_qz_playerIcon",
    "wz_bt_chara_co_02_qz_bravo",
    "wz_bt_chara_co_02_qz_thankyou",
    "wz_bt_chara_co_02_qz_donmai",
};

// The ids' models and tracks by range (the covers' model is id - 23).
enum EffectTrack : int32_t { kMainTrack, kFireTrack, kMaskTrack, kIconTrack, kExtraTrack, kReactionTrack };
struct EffectRange {
    int32_t first, last;
    int32_t model; // -1: id - 23
    EffectTrack track;
};
inline constexpr EffectRange kRanges[] = {
    {1, 4, 0, kMainTrack},     {5, 5, 0, kFireTrack},    {6, 29, 0, kMainTrack},      {30, 30, 7, kMainTrack},
    {31, 46, -1, kExtraTrack}, {47, 51, 4, kExtraTrack}, {52, 63, 1, kMainTrack},     {64, 68, 5, kExtraTrack},
    {69, 69, 2, kMaskTrack},   {70, 70, 3, kIconTrack},  {71, 73, 6, kReactionTrack},
};

// The range of an id, null for 0 and the stops.
inline constexpr const EffectRange* RangeOf(int32_t id)
{
    for (const EffectRange& r : kRanges) {
        if (id >= r.first && id <= r.last) {
            return &r;
        }
    }
    return nullptr;
}
// The model an id plays (-1 none).
inline constexpr int32_t ModelOf(int32_t id)
{
    const EffectRange* r = RangeOf(id);
    return r == nullptr ? -1 : r->model >= 0 ? r->model : id - 23;
}

} // namespace chreffect
