// eventpictures.cpp -- the events' pictures: five per record, read from the event folder and made
// into textures, held for at most five events at a time (the oldest cached event goes first)
#include <cstdio>

#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "game/events/eventparam.h"
#include "graphics/hytexture.h"
#include "host/sysroot.h"

namespace {

constexpr const char* kDevice = "a+";

// The id a record's pictures are cached under: its configuration id once it is ready, else its
// list id. (Keyed by the list id alone, a record whose configuration names another id would ask
// for an id under which it is never loaded.)
int32_t CacheId(const CEventParam& e) { return e.IsReady() ? e.m_Conf.id : e.m_iListId; }

void ReleaseSlot(EventPictureSlot& s)
{
    delete s.file;
    if (s.texture != nullptr) {
        s.texture->Release();
    }
    s.file = nullptr;
    s.texture = nullptr;
    s.state = 0;
}

template <class F>
void ForRecordsOf(CEventParamMgr& m, int32_t id, F f)
{
    for (int32_t i = 0; m.m_pRecords != nullptr && i < m.m_iCount; ++i) {
        if (CacheId(m.m_pRecords[i]) == id) {
            f(m.m_pRecords[i]);
        }
    }
}

} // namespace

void CEventParam::StartPictureReads()
{
    for (EventPictureSlot& s : m_Pictures) {
        ReleaseSlot(s);
    }
    for (EventPictureSlot& s : m_Pictures) {
        const int32_t i = int32_t(&s - m_Pictures);
        if (m_Conf.titledds[i][0] == '\0') {
            // No picture named: nothing to read (an empty name would open the event folder itself).
            s.state = -1;
            continue;
        }
        // The drive is assigned just before each read that uses it.
        VqFileServerAssign(kDevice, VQFS_DEVICE_HOST, SysRoot_Path(EVENT_DIR).c_str(), VQFS_MODE_STD);
        s.file = new VqFileHandle(kDevice, m_Conf.titledds[i], 0);
        if (s.file->GetFile() == nullptr) {
            delete s.file;
            s.file = nullptr;
            s.state = -1;
            continue;
        }
        s.file->ReadAllAsync(nullptr, 0, 0);
        s.state = 1;
    }
}

void CEventParam::MakeTextures()
{
    for (EventPictureSlot& s : m_Pictures) {
        if (s.state != 1 || s.file == nullptr || s.texture != nullptr || s.file->IsBusy() || s.file->IsError()) {
            continue;
        }
        const void* data = s.file->GetBuffer();
        const int32_t size = s.file->GetSize();
        if (data == nullptr || size <= 0) {
            continue;
        }
        s.texture = new HyTexture(data, uint32_t(size));
        s.state = 2;
    }
}

void CEventParam::ReleasePictures(int32_t keepCache)
{
    for (EventPictureSlot& s : m_Pictures) {
        ReleaseSlot(s);
    }
    CEventParamMgr* m = EventParamMgr_Get();
    if (keepCache != 0 || m == nullptr) {
        return;
    }
    for (int32_t& c : m->m_aCache) {
        if (c != 0 && c == CacheId(*this)) {
            c = 0;
        }
    }
}

HyTexture* CEventParam::GetEventTexture(CEventParam* record, int32_t picture)
{
    if (record == nullptr || picture < 0 || picture >= EVENT_PICTURES) {
        return nullptr;
    }
    if (CEventParamMgr* m = EventParamMgr_Get()) {
        m->CachePictures(CacheId(*record));
    }
    // A read that was still busy when the event was cached becomes a texture once it is done.
    record->MakeTextures();
    return record->m_Pictures[picture].texture;
}

int32_t CEventParamMgr::CachePictures(int32_t id)
{
    for (int32_t c : m_aCache) {
        if (c == id) {
            return 0;
        }
    }
    int32_t& slot = m_aCache[m_iNextCache];
    if (slot != 0) {
        ForRecordsOf(*this, slot, [](CEventParam& e) { e.ReleasePictures(1); });
        slot = 0;
    }
    slot = id;
    ForRecordsOf(*this, id, [](CEventParam& e) {
        e.StartPictureReads();
        e.MakeTextures();
    });
    m_iNextCache = (m_iNextCache + 1) % EVENT_PICTURES;
    return 1;
}

int32_t CEventParamMgr::ReleasePictures(int32_t id)
{
    for (int32_t& c : m_aCache) {
        if (c != 0 && c == id) {
            ForRecordsOf(*this, id, [](CEventParam& e) { e.ReleasePictures(1); });
            c = 0;
            return 1;
        }
    }
    return 0;
}
