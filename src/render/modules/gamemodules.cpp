// gamemodules.cpp -- the factory pairs of the game's module kinds, in registration order
#include "render/modules/gamemodules.h"

namespace {

// A kind's factory; the kinds that share a class pass its flag.
template <class T, bool... Flag>
CAnimModule* Make(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    // Flag expands to no argument for CFogModule and to one bool for a variant class, so
    // Make<CVoiceModule, true> calls CVoiceModule(env, layerArg, node, true).
    return new T(env, layerArg, node, Flag...);
}
// The table holds function pointers, so the id has to be a template argument: each id gets its own
// function to point to.
template <uint32_t Id>
uint32_t TypeId()
{
    return Id;
}

// Only the pairing here ties a class to its type id. The tag cannot stand in for it, as
// CAmbientModule and CPostEffectModule share "MALD".
const AnimModuleFactory kFactories[] = {
    {Make<CAxisLockModule>, TypeId<GAMEMOD_AXIS_LOCK>},
    {Make<CParallelLightModule>, TypeId<GAMEMOD_PARALLEL_LIGHT>},
    {Make<CAmbientModule, false>, TypeId<GAMEMOD_AMBIENT>},
    {Make<CFogModule>, TypeId<GAMEMOD_FOG>},
    {Make<CScreenRectModule, false>, TypeId<GAMEMOD_SCREEN_RECT>},
    {Make<CScreenRectModule, true>, TypeId<GAMEMOD_SCREEN_QUAD>},
    {Make<CScreenPanelModule>, TypeId<GAMEMOD_SCREEN_PANEL>},
    {Make<CTextureSwapModule>, TypeId<GAMEMOD_TEXTURE_SWAP>},
    {Make<CRegionCopyModule>, TypeId<GAMEMOD_REGION_COPY>},
    {Make<CScreenCopyModule>, TypeId<GAMEMOD_SCREEN_COPY>},
    {Make<CSeatAvatarModule>, TypeId<GAMEMOD_SEAT_AVATAR>},
    {Make<CCharaPartModule>, TypeId<GAMEMOD_CHARA_PART>},
    {Make<CPostEffectModule>, TypeId<GAMEMOD_POST_EFFECT>},
    {Make<CVoiceModule, false>, TypeId<GAMEMOD_VOICE>},
    {Make<CSeatMarkerModule>, TypeId<GAMEMOD_SEAT_MARKER>},
    {Make<CAmbientModule, true>, TypeId<GAMEMOD_AMBIENT_SET>},
    {Make<CVoiceModule, true>, TypeId<GAMEMOD_VOICE_CHOICE>},
};

} // namespace

// count must not be null. It follows the array's size, so a new row needs no other change here,
// and the returned table lives as long as the program.
const AnimModuleFactory* GameModules_GetFactories(uint32_t* count)
{
    *count = uint32_t(sizeof kFactories / sizeof kFactories[0]);
    return kFactories;
}

int32_t GameModules_Register(CAnimModuleRegistry* registry)
{
    uint32_t n = 0;
    const AnimModuleFactory* table = GameModules_GetFactories(&n);
    return Anim_RegisterModules(registry, table, n);
}
