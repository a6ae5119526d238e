// dspcameras.h -- what the camera displays of the one-against-one screen share: the avatars'
// sexes as the camera scenes take them, cut effects, layer starts and cut values
#pragma once

#include <cstdint>
#include <initializer_list>

class CAnimTrack;

namespace qcam {

// 1 female. With the tutorial rule, a running tutorial shows a male own avatar and a female rival.
struct Sexes {
    int32_t ownFemale;
    int32_t rivalFemale;
};
Sexes AvatarSexes(bool tutorialRule);

// The effect of the avatar's sex on the seat (a female value of 0 takes the male one).
void PlayCutEffect(int32_t seat, int32_t female, int32_t male, int32_t femaleEffect);
// Effect -1 on seats 0 and 1.
void StopEffects();
// Each layer started without a restart; nothing for a missing track.
void StartLayers(CAnimTrack* track, std::initializer_list<int32_t> layers);
// Element 1 of every layer.
void SetCut(CAnimTrack* track, int32_t value);

} // namespace qcam
