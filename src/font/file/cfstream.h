// cfstream.h -- paths and streams of the font engine
//
// CfPath holds a path of up to 255 characters. CfStream is the abstract stream: a size, an
// optional window restricting reads and positions to a slice of the data, a counted open, and
// low-level operations its subclasses provide. CfFile is the stream over a disk file, with an
// optional buffer in front of the C library's file functions (CfStdioFile).
#pragma once

#include <cstdint>
#include <cstdio>

class CfPath {
public:
    static constexpr uint32_t kMax = 255;

    CfPath() { m_path[0] = 0; }
    explicit CfPath(const char* text);
    CfPath(const CfPath& other);
    CfPath& operator=(const CfPath& other);
    virtual ~CfPath() = default;

    // Copies the path; a longer one than 255 characters is refused (false) and leaves the
    // path empty.
    bool Set(const char* text);
    const char* Get() const { return m_path; }
    // Text from the last '.' to the end (dot included) when at most 7 characters, else empty.
    int GetExtension(char out[8]) const;
    // Text from the last ':' to the end (colon included) and the colon's position; without a
    // colon out is empty and the result null.
    const char* GetQualifier(char out[256]) const;
    int Equals(const CfPath& other) const;
    // 1 when the path opens for reading.
    int Exists(uint8_t* flag = nullptr) const;
    // 1 with the file's length, else 0 with size 0.
    int MeasureSize(int32_t* size) const;

private:
    char m_path[kMax + 1];
};

class CfStream {
public:
    CfStream() = default;
    virtual ~CfStream() = default;
    CfStream(const CfStream&) = delete;
    CfStream& operator=(const CfStream&) = delete;

    virtual CfStream* Clone();
    virtual void GetQualifier(char out[256]);
    virtual void OpenLow(bool write);
    virtual int CloseLow();
    virtual void SeekLow(int32_t position);
    virtual void ReadLow(int32_t* length, void* buffer);
    virtual void WriteLow(int32_t* length, const void* data);
    virtual void TellLow(int32_t* position);
    virtual void SizeLow(int32_t* size);

    // Nested opens only count; the first opens, the last Close closes.
    void Open(bool write);
    int Close();
    // Reads length bytes; fewer available: delivers them, sets length and throws -39.
    void Read(int32_t* length, void* buffer);
    void Write(int32_t* length, const void* data);
    void Seek(int32_t position);
    void Tell(int32_t* position);
    // start -1 removes the window.
    void SetWindow(int32_t start, int32_t length);
    int32_t GetSize() const { return m_size; }
    int32_t GetOpenCount() const { return m_openCount; }

protected:
    void RefreshSize();
    int32_t End() const;

    int32_t m_size = 0;
    int32_t m_windowStart = -1;
    int32_t m_windowEnd = -1;
    int32_t m_openCount = 0;
    uint8_t m_writeAccess = 0;
    uint8_t m_sizeStale = 0;
};

// Thin layer over the C library's file functions; every operation returns 0 or an error value.
class CfStdioFile {
public:
    CfStdioFile() = default;
    explicit CfStdioFile(const CfPath& path) : m_path(path) {}
    // Closes a handle still open.
    virtual ~CfStdioFile();
    CfStdioFile(const CfStdioFile&) = delete;
    CfStdioFile& operator=(const CfStdioFile&) = delete;

    void SetPath(const CfPath& path) { m_path = path; }
    // Mode codes: 1 "rb", 2 "wb", 3 "w+b"; any other -35.
    int Open(int mode, int refuse);
    int Close();
    int Read(int32_t* length, void* buffer);
    int Write(int32_t* length, const void* data);
    // Origin codes: 0 stay, 1 from the start, 2 from the end, 3 from here; others from the start.
    int Seek(int origin, int32_t offset);
    int Tell(int32_t* position);
    int GetSize(int32_t* size);
    bool IsOpen() const { return m_handle != nullptr; }

private:
    // A stdio stream needs a positioning call between a write and a read.
    void Turn(int op);

    CfPath m_path;
    FILE* m_handle = nullptr;
    int m_lastOp = 0;
};

class CfFile : public CfStream {
public:
    static constexpr uint16_t kBufferWrites = 1;
    static constexpr uint16_t kBufferReads = 2;

    // An empty placeholder: no path, size 0.
    CfFile() = default;
    // Throws CfException -1 when the file does not exist; the new stream is closed.
    CfFile(const CfPath& path, uint16_t mode);
    // A file destroyed while open is flushed and closed.
    ~CfFile() override;

    void SetPath(const CfPath& path, uint16_t mode);

    CfStream* Clone() override;
    void GetQualifier(char out[256]) override;
    void OpenLow(bool write) override;
    int CloseLow() override;
    void SeekLow(int32_t position) override;
    void ReadLow(int32_t* length, void* buffer) override;
    void WriteLow(int32_t* length, const void* data) override;
    void TellLow(int32_t* position) override;
    void SizeLow(int32_t* size) override;

    int32_t GetBufferSize() const { return m_bufferSize; }

private:
    void Flush();
    void FreeBuffer();

    CfPath m_path;
    CfStdioFile m_file;
    uint8_t* m_buffer = nullptr;
    int32_t m_bufferSize = 0;
    int32_t m_filled = 0;
    int32_t m_position = 0;  // logical position as an offset from the buffer's start
    int32_t m_fileAhead = 0; // how far the stdio position lies beyond the buffer's start
    uint8_t m_dirty = 0;
    uint16_t m_mode = 0;
};
