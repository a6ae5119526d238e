// scenemodel.h -- the 3D scenes of the quiz screen and of the screens around a match: model objects
// built from a bank's VBD and VBR entries of one name (or from a data pair another part loaded),
// tracks bound to them, and the layer scope every camera display advances and queues its tracks in
//
//   CModelObj* m = qscene::BuildModel("common", "camera_qz");     // null: logged, nothing built
//   CAnimTrack* t = qscene::BindTrack(m, 0);                       // scene 0, no user data
//   qscene::UpdateIn(t, 49);  qscene::DrawIn(t, 49);               // identity loaded in 49
//   qscene::DeleteModel(m);  qscene::Delete(t);
#pragma once

#include <cstddef>
#include <cstdint>

class CAnimTrack;
class CModelObj;

namespace qscene {

// The data of a bank entry ("bank/VBD/name"...), or null when the entry or its bank is missing.
const void* EntryData(const char* path);
// The model object of "<bank>/VBD/<name>" and "<bank>/VBR/<name>" (motion tracks on); null, with a
// log line, when an entry is missing or its data does not load.
CModelObj* BuildModel(const char* bank, const char* name, const char* texturePrefix = nullptr);
// The same from a scene's data pair; what names the pair in the log line.
CModelObj* BuildModelFrom(const void* vbd, const void* vbr, const char* texturePrefix, const char* what);
// A track from the runtime's heap, bound to the model's data set on the scene without user data;
// null without a model, or (logged) when the heap has no room or the scene does not bind.
CAnimTrack* BindTrack(CModelObj* model, int32_t scene);

void DeleteModel(CModelObj*& model); // released, deleted, null
template <class T>
void Delete(T*& p)
{
    delete p;
    p = nullptr;
}
template <size_t N>
void DeleteTracks(CAnimTrack* (&tracks)[N])
{
    for (CAnimTrack*& t : tracks) {
        Delete(t);
    }
}
template <size_t N>
void DeleteModels(CModelObj* (&models)[N])
{
    for (CModelObj*& m : models) {
        DeleteModel(m);
    }
}

// The layer made current with the identity in its matrix stack (the one before current again
// afterwards): the track advanced by the frame delta, or queued; nothing for a missing track.
void UpdateIn(CAnimTrack* track, int32_t layer);
void DrawIn(CAnimTrack* track, int32_t layer);
// The same with a time step of the caller's.
void UpdateByIn(CAnimTrack* track, int32_t layer, float dt);

// An avatar's sex from its card record: 1 female (the record's first byte is 1), else 0.
int32_t IsFemale(const void* record28);

} // namespace qscene
