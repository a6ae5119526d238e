// versusintro_parts.h -- what the versus intro's manager and its presentation share: the panel's texts,
// the sounds, the presentation's frames and the sound call (only src/screens/results/versusintro*.cpp
// include this)
#pragma once

#include <cstdint>

#include "resource/soundmgr.h"

namespace vsintro {

// The texts of the announcement panel (kinds 1-8) and the frames before each fades in.
struct TextRow {
    const char* text;
    float delay;
};
constexpr TextRow kTexts[] = {
    {"", 0.0f},
    {"全国王者に挑戦！", 0.0f},
    {"全国トップテンに挑戦！", 0.0f},
    {"全国ランカーに挑戦！", 0.0f},
    {"ジャンルマスターに挑戦！", 0.0f},
    {"チェックポイント突破を阻止しろ！", 80.0f},
    {"勝てば突破＆%dゴールド獲得！", 50.0f},
    {"勝てばチケット獲得！", 50.0f},
    {"勝てば クイズ力ボーナス %d万パワー", 0.0f},
};

// Sounds (row 2 effects, row 3 voices).
constexpr char kSeSlide[] = "se/VS_slide.adx";
constexpr int32_t kSeSlideColumn = 364;
constexpr char kSeFire[] = "se/ex_fire_loop.adx";
constexpr int32_t kSeFireColumn = 406;
constexpr char kSeMatching[] = "se/03_Matching.adx";
constexpr int32_t kSeMatchingColumn = 2;
constexpr char kSeGenre[] = "se/VS_Genre.adx";
constexpr int32_t kSeGenreColumn = 361;
constexpr char kSeFadeout[] = "se/VS_Fadeout.adx";
constexpr int32_t kSeFadeoutColumn = 359;
constexpr int32_t kMusicIntro = 118;
constexpr float kSoundSecond = 30.0f;

// The presentation's frames.
constexpr float kStartTimer = 180.0f;
constexpr float kOpeningEnd = 240.0f;
constexpr float kOpeningEndEvent = 300.0f;
constexpr float kOutroFrames = 120.0f;
constexpr float kConnectingAfter = 180.0f;
constexpr float kOutroFadeAfter = 25.0f;
constexpr float kSecondAnnounceAfter = 30.0f;
constexpr float kGenreDelay = 60.0f;
constexpr float kTextLevelMax = 15.0f;
constexpr int32_t kSkipPriority = 4000;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;

inline void PlaySe(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0);
}

} // namespace vsintro
