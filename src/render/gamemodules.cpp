// gamemodules.cpp -- the factory pairs of the game's module kinds, in registration order
#include "render/gamemodules.h"

namespace {

// Supplies the runtime with a creator function and a type id function for each of the game's
// module kinds. A plain kind gets its creator from the template, while kinds that share a class
// have a small function each that fixes the constructor's flag. The table pairs them up, and
// registration hands the whole table to the registry. Creators allocate with new and pass the
// module to their caller.
template <class T>
CAnimModule* Make(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return new T(env, layerArg, node);
}
// Turns a constant into a function, because the table's second entry is called for the id and not
// read as a number.
template <uint32_t Id>
uint32_t TypeId()
{
    return Id;
}
CAnimModule* MakeAmbient(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return new CAmbientModule(env, layerArg, node, false);
}
CAnimModule* MakeRect(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return new CScreenRectModule(env, layerArg, node, false);
}
// Same class as the rectangle kind; only the last argument differs.
CAnimModule* MakeQuad(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return new CScreenRectModule(env, layerArg, node, true);
}
CAnimModule* MakeVoice(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return new CVoiceModule(env, layerArg, node, false);
}
CAnimModule* MakeVoiceChoice(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return new CVoiceModule(env, layerArg, node, true);
}
// True makes the module use a chosen light set instead of the fixed one.
CAnimModule* MakeAmbientSet(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return new CAmbientModule(env, layerArg, node, true);
}

// Order matters if an id occurs twice, as the first registration stays.
const AnimModuleFactory kFactories[] = {
    {Make<CAxisLockModule>, TypeId<GAMEMOD_AXIS_LOCK>},
    {Make<CParallelLightModule>, TypeId<GAMEMOD_PARALLEL_LIGHT>},
    {MakeAmbient, TypeId<GAMEMOD_AMBIENT>},
    {Make<CFogModule>, TypeId<GAMEMOD_FOG>},
    {MakeRect, TypeId<GAMEMOD_SCREEN_RECT>},
    {MakeQuad, TypeId<GAMEMOD_SCREEN_QUAD>},
    {Make<CScreenPanelModule>, TypeId<GAMEMOD_SCREEN_PANEL>},
    {Make<CTextureSwapModule>, TypeId<GAMEMOD_TEXTURE_SWAP>},
    {Make<CRegionCopyModule>, TypeId<GAMEMOD_REGION_COPY>},
    {Make<CScreenCopyModule>, TypeId<GAMEMOD_SCREEN_COPY>},
    {Make<CSeatAvatarModule>, TypeId<GAMEMOD_SEAT_AVATAR>},
    {Make<CCharaPartModule>, TypeId<GAMEMOD_CHARA_PART>},
    {Make<CPostEffectModule>, TypeId<GAMEMOD_POST_EFFECT>},
    {MakeVoice, TypeId<GAMEMOD_VOICE>},
    {Make<CSeatMarkerModule>, TypeId<GAMEMOD_SEAT_MARKER>},
    {MakeAmbientSet, TypeId<GAMEMOD_AMBIENT_SET>},
    {MakeVoiceChoice, TypeId<GAMEMOD_VOICE_CHOICE>},
};

} // namespace

// The table is static, so the pointer stays valid and must not be freed; count must not be null.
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
