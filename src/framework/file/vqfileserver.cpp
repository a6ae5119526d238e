// vqfileserver.cpp -- device letters: assign, unassign, host paths, and the per-frame pass over open files
#include "framework/file/vqfileserver.h"

#include <string>

#include "framework/file/vqfile.h"
#include "framework/heap/vqheap.h"
#include "framework/mem/vqmem.h"
#include "framework/text/vqstr.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"

namespace {

// The one server. Only VqFileServerCreate and VqFileServerDestroy change this pointer; the other
// free functions go through Server(), which logs when it is null.
VqFileServer* g_pFileServer = nullptr;

bool IsSep(char c) { return c == '/' || c == '\\'; }

// Copies text with every '\' made '/'; returns the end of the copy.
char* CopySlashes(char* dst, const char* text)
{
    for (; *text; text++) {
        *dst++ = *text == '\\' ? '/' : *text;
    }
    // No terminator is written. Assign uses the returned end to drop a trailing '/' before it ends
    // the string itself.
    return dst;
}

// A ".." component anywhere in the text ('/' and '\' both separate components).
bool HasParentStep(const char* text)
{
    const char* p = text;
    while (*p) {
        const char* start = p;
        while (*p && !IsSep(*p)) {
            p++;
        }
        // Only a component of exactly two dots counts: "a/..b" passes because "..b" has three
        // characters, while "a\..\b" is caught. Doubled separators give an empty component, which
        // does no harm.
        if (p - start == 2 && start[0] == '.' && start[1] == '.') {
            return true;
        }
        if (*p) {
            p++;
        }
    }
    return false;
}

// A heap copy of a host string; null (and the allocation message) when it cannot be made.
char* HeapText(const std::string& s)
{
    // The extra byte carries the terminating zero. The caller owns the block and gives it back
    // with VqHeapFree.
    auto* out = static_cast<char*>(VqHeapAlloc(uint32_t(s.size() + 1), 0));
    if (!out) {
        VqLogWarning("Filename allocation fail.");
        return nullptr;
    }
    VqMemMove(out, s.c_str(), uint32_t(s.size() + 1));
    return out;
}

// A path without a letter: made absolute, then put under the system root like every absolute path.
char* MakeLetterlessPath(const char* device, const char* file)
{
    // Device "data\x" and file "f" become "/data/x/f"; an empty device gives "/f".
    std::string s;
    if (!IsSep(device[0])) {
        s += '/';
    }
    for (const char* p = device; *p; p++) {
        s += *p == '\\' ? '/' : *p;
    }
    if (device[0] && s.back() != '/') {
        s += '/';
    }
    s += file;
    return HeapText(SysRoot_Path(s));
}

} // namespace

// Brings a letter to the form kept in the list: upper case, without the final '+', so "t+" and "T"
// both give "T". The buffer needs VQFS_LETTER_MAX + 1 bytes. The length limit counts the '+' too,
// and a text over it returns 0 with the buffer untouched.
int VqFileServerNormalizeLetter(const char* letter, char* out)
{
    uint32_t n = VqStrLen(letter);
    if (n > VQFS_LETTER_MAX) {
        return 0;
    }
    for (uint32_t i = 0; i < n; i++) {
        char c = letter[i];
        out[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    if (n > 0 && out[n - 1] == '+') {
        n--;
    }
    out[n] = 0;
    return 1;
}

// ---- the server ----

VqFileServer::VqFileServer() : VqObject(VQ_TAG_FLSV) {}

VqFileServer::~VqFileServer()
{
    while (m_pAssigns) {
        VqFsAssign* a = m_pAssigns;
        m_pAssigns = a->next;
        VqHeapFree(a, 0);
    }
    while (m_pFiles) {
        // The loop reads the head each time, so it ends only because LoseServer takes the file out
        // of the list. The file objects are not deleted here; they belong to their users.
        m_pFiles->LoseServer();
    }
}

// Finds a letter in either case, with or without its '+'. Returns null without a message, so
// callers log for themselves. The result is valid only until that letter is replaced or
// unassigned.
const VqFsAssign* VqFileServer::FindAssign(const char* letter) const
{
    char norm[VQFS_LETTER_MAX + 1];
    if (!letter || !VqFileServerNormalizeLetter(letter, norm)) {
        return nullptr;
    }
    for (VqFsAssign* a = m_pAssigns; a; a = a->next) {
        if (VqStrCompare(a->letter, norm) == 0) {
            return a;
        }
    }
    return nullptr;
}

int VqFileServer::Assign(const char* letter, int32_t deviceType, const char* hostPath, int32_t mode)
{
    if (!letter) {
        return 0;
    }
    if (!hostPath) {
        hostPath = "";
    }
    uint32_t n = VqStrLen(letter);
    if (n > VQFS_LETTER_MAX) {
        VqLogWarning("assign letter is too long.");
        return 0;
    }
    if (n == 0 || letter[n - 1] != '+') {
        VqLogWarning("Illegal letter delimitation.");
        return 0;
    }
    char norm[VQFS_LETTER_MAX + 1];
    VqFileServerNormalizeLetter(letter, norm);
    static const int32_t kDeviceTypes[] = {VQFS_DEVICE_HOST, VQFS_DEVICE_MEMORY};
    bool known = false;
    for (int32_t t : kDeviceTypes) {
        known |= t == deviceType;
    }
    if (!known) {
        VqLogWarning("illegal device type.");
        return 0;
    }

    // A memory device has no host directory, so its path is stored as empty text, except in ROFS
    // mode, where the given one is kept.
    bool keepPath = deviceType != VQFS_DEVICE_MEMORY || mode == VQFS_MODE_ROFS;
    uint32_t letterLen = VqStrLen(norm);
    uint32_t pathLen = keepPath ? VqStrLen(hostPath) : 0;
    // One block holds the record, the letter and the path, so a single free releases all three.
    // For "t+" and "/tmp/x" the texts take 2 + 7 = 9 bytes after the record.
    auto* a = static_cast<VqFsAssign*>(VqHeapAlloc(sizeof(VqFsAssign) + letterLen + 1 + pathLen + 1, 0));
    if (!a) {
        VqLogWarning("assign allocation error.");
        return 0;
    }
    a->letter = reinterpret_cast<char*>(a + 1);
    VqStrCopy(a->letter, norm);
    a->deviceType = deviceType;
    a->mode = mode;
    a->hostPath = a->letter + letterLen + 1;
    char* end = keepPath ? CopySlashes(a->hostPath, hostPath) : a->hostPath;
    // MakePath puts its own '/' after the host path, so "/data/" is stored as "/data". The first
    // test keeps an empty path from being read before its start.
    if (end > a->hostPath && end[-1] == '/') {
        end--;
    }
    *end = 0;
    a->next = nullptr;

    // Walks the links rather than the records, so the same store serves the head, a middle entry
    // and the end of the list. A replaced letter keeps its place.
    VqFsAssign** link = &m_pAssigns;
    while (*link && VqStrCompare((*link)->letter, norm) != 0) {
        link = &(*link)->next;
    }
    if (VqFsAssign* old = *link) {
        VqLogWarning("assign already exists, replacing.");
        a->next = old->next;
        *link = a;
        if (old->mode == VQFS_MODE_ROFS) {
            VqLogWarning("VqFileServer::Assign(): ROFS is not support yet...");
        }
        // The old record is freed only after the new one is linked in. A failed allocation above
        // has already returned, leaving the earlier assignment in force.
        VqHeapFree(old, 0);
    } else {
        *link = a;
    }
    if (mode == VQFS_MODE_ROFS) {
        VqLogWarning("VqFileServer::Assign(): ROFS is not support yet...");
    }
    VqLogDebug("assigned: %s as %s.", a->letter,
               deviceType == VQFS_DEVICE_MEMORY ? "VQFS_DEVICE_MEMORY" : "VQFS_DEVICE_HOST");
    return 1;
}

int VqFileServer::Unassign(const char* letter)
{
    char norm[VQFS_LETTER_MAX + 1];
    if (!letter) {
        return 0;
    }
    if (!VqFileServerNormalizeLetter(letter, norm)) {
        VqLogWarning("assign letter is too long.");
        return 0;
    }
    for (VqFsAssign** link = &m_pAssigns; *link; link = &(*link)->next) {
        VqFsAssign* a = *link;
        if (VqStrCompare(a->letter, norm) != 0) {
            continue;
        }
        *link = a->next;
        // Logged before the free, because both texts lie inside the block.
        VqLogDebug("unassigned: %s as %s.", a->letter, a->hostPath);
        if (a->mode == VQFS_MODE_ROFS) {
            VqLogWarning("VqFileServer::Unassign(): ROFS is not support yet...");
        }
        VqHeapFree(a, 0);
        return 1;
    }
    VqLogWarning("assign is not found.");
    return 0;
}

int32_t VqFileServer::GetAssignMode(const char* letter)
{
    char norm[VQFS_LETTER_MAX + 1];
    if (letter && !VqFileServerNormalizeLetter(letter, norm)) {
        VqLogWarning("assign letter is too long.");
        return 0;
    }
    const VqFsAssign* a = FindAssign(letter);
    // The result 0 also stands for a null, too long or unassigned letter.
    return a ? a->mode : 0;
}

// Device text layout: up to 16 letter characters, '+', then an optional relative directory.
// Below a letter, a ".." step or an absolute file name would leave the assigned directory, so
// both are refused.
int VqFileServerNameStaysInside(const char* name)
{
    return name != nullptr && !IsSep(name[0]) && !HasParentStep(name) ? 1 : 0;
}

// Returns the device type of the letter, 0 for a path without a letter, or -1 on failure. The
// result pointer is set to null first, so a failed call leaves no stale path. On success the
// caller owns the heap text.
int32_t VqFileServer::MakePath(char** out, const char* deviceText, const char* fileName)
{
    if (out) {
        *out = nullptr;
    }
    const char* device = deviceText ? deviceText : "";
    const char* file = fileName ? fileName : "";
    int32_t plus = -1;
    int32_t i = 0;
    // Looks one place past the longest letter, so a '+' after 16 characters is still found.
    for (; i < int32_t(VQFS_LETTER_MAX) + 1; i++) {
        if (device[i] == '+') {
            plus = i;
            break;
        }
        if (!device[i]) {
            break;
        }
    }
    if (plus < 0) {
        // Running through the whole loop means more than 16 characters without a '+', which is
        // refused even if no letter was meant. A shorter text that simply ended is a letterless
        // path.
        if (i > int32_t(VQFS_LETTER_MAX)) {
            return -1;
        }
        char* path = MakeLetterlessPath(device, file);
        if (!path) {
            return -1;
        }
        if (out) {
            *out = path;
        } else {
            // With no place for the result the path is still built and then freed, so the call
            // serves as a check.
            VqHeapFree(path, 0);
        }
        return 0;
    }

    char letter[VQFS_LETTER_MAX + 1];
    VqMemMove(letter, device, uint32_t(plus));
    letter[plus] = 0;
    const VqFsAssign* a = FindAssign(letter);
    if (!a) {
        VqLogWarning("Assign is not found.");
        return -1;
    }
    const char* rem = device + plus + 1;
    // Tested on the raw texts, before anything is joined. The directory after the '+' may begin
    // with a separator, since it is added below the host path; the file name may not.
    if (HasParentStep(rem) || HasParentStep(file) || IsSep(file[0])) {
        VqLogWarning("illegal file name: %s%s", deviceText, file);
        return -1;
    }

    std::string s;
    if (a->mode == VQFS_MODE_ROFS) {
        s = std::string(a->letter) + ":" + file;
    } else {
        // In ADX mode with no host path the result is relative: directory "/snd" and file "a.adx"
        // give "snd/a.adx". Otherwise host path "/data", directory "sub" and file "f" give
        // "/data/sub/f".
        bool bare = a->mode == VQFS_MODE_ADX && !a->hostPath[0];
        s = a->hostPath;
        if (bare) {
            if (IsSep(rem[0])) {
                rem++;
            }
        } else if (!IsSep(rem[0])) {
            s += '/';
        }
        s += rem;
        if (rem[0] && !IsSep(s.back())) {
            s += '/';
        }
        s += file;
        for (char& c : s) {
            c = c == '\\' ? '/' : c;
        }
    }
    // Equal length is refused too, because the terminating zero needs a place in the fixed size.
    if (a->deviceType == VQFS_DEVICE_MEMORY && a->mode != VQFS_MODE_ROFS && s.size() >= VQFS_MEMORY_PATH_SIZE) {
        VqLogWarning("memory device path is too long: %s", s.c_str());
        return -1;
    }
    char* path = HeapText(s);
    if (!path) {
        return -1;
    }
    if (out) {
        *out = path;
    } else {
        VqHeapFree(path, 0);
    }
    return a->deviceType;
}

void VqFileServer::AddFile(VqFile* file)
{
    file->m_pPrevFile = nullptr;
    file->m_pNextFile = m_pFiles;
    if (m_pFiles) {
        m_pFiles->m_pPrevFile = file;
    }
    m_pFiles = file;
}

// A file that is not in the list has null links and is not the head, so removing it again changes
// nothing.
void VqFileServer::RemoveFile(VqFile* file)
{
    if (file->m_pNextFile) {
        file->m_pNextFile->m_pPrevFile = file->m_pPrevFile;
    }
    if (file->m_pPrevFile) {
        file->m_pPrevFile->m_pNextFile = file->m_pNextFile;
    } else if (m_pFiles == file) {
        m_pFiles = file->m_pNextFile;
    }
    file->m_pNextFile = file->m_pPrevFile = nullptr;
}

int VqFileServer::CloseIdleFile()
{
    for (VqFile* f = m_pFiles; f; f = f->m_pNextFile) {
        // Close answers 0 for a file that is already closed, so the search moves on to the next
        // one that is really open.
        if (!f->IsBusy() && f->Close()) {
            return 1;
        }
    }
    return 0;
}

int VqFileServer::Update()
{
    // The next link is read after Service returns. Service must therefore leave the file alive and
    // in the list, because RemoveFile clears that link and the pass would stop there.
    for (VqFile* f = m_pFiles; f; f = f->m_pNextFile) {
        f->Service();
    }
    return 1;
}

// ---- read-only file system: not supported ----

namespace {

// The assignment for a read-only file system operation, or null after its message.
const VqFsAssign* RofsAssign(const VqFileServer* server, const char* letter)
{
    char norm[VQFS_LETTER_MAX + 1];
    if (!letter || !VqFileServerNormalizeLetter(letter, norm)) {
        VqLogWarning("assign letter is too long.");
        return nullptr;
    }
    // The normalised copy above serves only the length check; FindAssign makes its own from the
    // raw letter.
    const VqFsAssign* a = server->FindAssign(letter);
    if (!a) {
        VqLogWarning("assign is not found.");
    }
    return a;
}

// What a read-only file system operation answers: 1 after its message on a ROFS letter; on
// another letter 0 after `otherText`, or 1 when there is none.
int RofsNotSupported(const VqFileServer* server, const char* letter, const char* fn, const char* otherText)
{
    const VqFsAssign* a = RofsAssign(server, letter);
    if (!a) {
        return 0;
    }
    if (a->mode == VQFS_MODE_ROFS) {
        VqLogWarning("VqFileServer::%s(): ROFS is not support yet...", fn);
        return 1;
    }
    if (otherText) {
        VqLogWarning("%s", otherText);
        return 0;
    }
    return 1;
}

} // namespace

int VqFileServer::DirectorySet(const char* letter, const char*)
{
    return RofsNotSupported(this, letter, "DirectorySet", "not rofs letter.");
}

int VqFileServer::DirectoryGet(const char* letter, char*, uint32_t)
{
    return RofsNotSupported(this, letter, "DirectoryGet", "not rofs letter..");
}

int VqFileServer::VolumeChange(const char* letter, int32_t)
{
    // Without a text for other letters, any assigned letter answers 1, while an unknown one still
    // gives 0.
    return RofsNotSupported(this, letter, "VolumeChange", nullptr);
}

// ---- the singleton ----

namespace {

VqFileServer* Server()
{
    if (!g_pFileServer) {
        VqLogWarning("fileserver does not exist.");
    }
    return g_pFileServer;
}

} // namespace

int VqFileServerCreate()
{
    if (g_pFileServer) {
        VqLogWarning("fileserver already exists.");
        return 0;
    }
    g_pFileServer = new VqFileServer;
    return 1;
}

int VqFileServerDestroy()
{
    VqFileServer* s = Server();
    if (!s) {
        return 0;
    }
    // Cleared before the delete, so code that runs from the destructor, such as LoseServer, finds
    // no server instead of one being taken apart.
    g_pFileServer = nullptr;
    delete s;
    return 1;
}

// Returns null without a message, unlike Server(), so it can be used to ask whether a server
// exists.
VqFileServer* VqFileServerGet() { return g_pFileServer; }

int VqFileServerAssign(const char* letter, int32_t deviceType, const char* hostPath, int32_t mode)
{
    VqFileServer* s = Server();
    return s ? s->Assign(letter, deviceType, hostPath, mode) : 0;
}

int VqFileServerUnassign(const char* letter)
{
    VqFileServer* s = Server();
    return s ? s->Unassign(letter) : 0;
}

int32_t VqFileServerMakePath(char** out, const char* deviceText, const char* fileName)
{
    VqFileServer* s = Server();
    // Without a server the answer is -1, since 0 already means a valid letterless path.
    return s ? s->MakePath(out, deviceText, fileName) : -1;
}

int VqFileServerUpdate()
{
    VqFileServer* s = Server();
    return s ? s->Update() : 0;
}

int VqFileServerDirectorySet(const char* letter, const char* directory)
{
    VqFileServer* s = Server();
    return s ? s->DirectorySet(letter, directory) : 0;
}

int VqFileServerDirectoryGet(const char* letter, char* out, uint32_t size)
{
    VqFileServer* s = Server();
    return s ? s->DirectoryGet(letter, out, size) : 0;
}

int VqFileServerVolumeChange(const char* letter, int32_t volume)
{
    VqFileServer* s = Server();
    return s ? s->VolumeChange(letter, volume) : 0;
}
