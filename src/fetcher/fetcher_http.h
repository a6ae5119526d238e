// fetcher_http.h -- the fetcher's HTTP/1.0 client: Content-Length GET, form POST, compressed forms
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sockaddr_in;

class CFetcherHttpRequest {
public:
    CFetcherHttpRequest() : m_lineBuffer(65535) {}
    virtual ~CFetcherHttpRequest() = default;

    // Each stores a copy; no text leaves the field absent and returns 1.
    int SetRequestLine(const char* text) { return Set(&m_requestLine, text); }
    int SetUserAgent(const char* text) { return Set(&m_userAgent, text); }
    int SetHost(const char* text) { return Set(&m_host, text); }
    int SetContents(const char* text) { return Set(&m_contents, text); }
    void AppendContents(const char* text);

    const std::optional<std::string>& RequestLine() const { return m_requestLine; }
    const std::optional<std::string>& UserAgent() const { return m_userAgent; }
    const std::optional<std::string>& Host() const { return m_host; }
    const std::optional<std::string>& Contents() const { return m_contents; }
    int32_t ContentLength() const { return m_contentLength; }

private:
    friend int Fetcher_HttpSendGet(CFetcherHttpRequest*, int);
    friend int Fetcher_HttpPostForm(CFetcherHttpRequest*, int);
    friend int Fetcher_HttpPost(CFetcherHttpRequest*, int);
    static int Set(std::optional<std::string>* field, const char* text);
    int SendLine(int sock, const char* fmt, const char* arg, const char* failure);
    int SendHeaders(int sock, bool form);

    std::optional<std::string> m_requestLine;
    std::optional<std::string> m_userAgent;
    std::vector<char> m_lineBuffer;
    std::optional<std::string> m_contents;
    std::vector<unsigned char> m_compressed;
    std::vector<char> m_encoded;
    int32_t m_contentLength = 0;
    std::optional<std::string> m_host;
};

// A received body is written whole before it is read, so growing its buffer leaves the new bytes
// as they are instead of zeroing them first.
template <class T>
struct FetcherUninitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = FetcherUninitAllocator<U>;
    };
    FetcherUninitAllocator() = default;
    template <class U>
    FetcherUninitAllocator(const FetcherUninitAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using FetcherBytes = std::vector<char, FetcherUninitAllocator<char>>;

class CFetcherHttpResponse {
public:
    CFetcherHttpResponse() : m_recv(65535) {}
    virtual ~CFetcherHttpResponse() = default;

    bool HasBody() const { return m_hasBody; }
    const char* Body() const { return m_hasBody ? m_body.data() : nullptr; }
    int32_t BodyLength() const { return m_bodyLength; }
    void ClearBody();

    // Reads until 65534 bytes are held or the peer closes; the count, or -1 (logged).
    int ReadChunk(int sock);
    char* Buffer() { return m_recv.data(); }

private:
    friend int Fetcher_RecvContent(CFetcherHttpResponse*, int);
    friend int Fetcher_RecvResponse(CFetcherHttpResponse*, int);
    std::vector<char> m_recv;
    FetcherBytes m_body;
    bool m_hasBody = false;
    int32_t m_bodyLength = 0;
};

class CFetcherHttpGetter {
public:
    explicit CFetcherHttpGetter(const char* userAgent = nullptr) : m_userAgent(userAgent ? userAgent : "CORVANTIS") {}
    virtual ~CFetcherHttpGetter() = default;

    CFetcherHttpRequest m_request;
    CFetcherHttpResponse m_response;
    std::string m_userAgent;
};

int Fetcher_ParseUrl(const char* url, std::string* host, int* port, std::string* path);
int Fetcher_Connect(const char* host, int port, int* sock, struct sockaddr_in* addr);
int Fetcher_HttpGet(CFetcherHttpGetter* getter, const char* host, const char* path, int port);
int Fetcher_HttpSendGet(CFetcherHttpRequest* request, int sock);
int Fetcher_HttpPostForm(CFetcherHttpRequest* request, int sock);
int Fetcher_RecvStatus(CFetcherHttpResponse* response, int sock);
int Fetcher_RecvContent(CFetcherHttpResponse* response, int sock);
int Fetcher_SendAll(int sock, const void* buffer, int length);
int Fetcher_RecvAll(int sock, void* buffer, int length);

// Compressed form exchange: zlib + base64 bodies.
int Fetcher_HttpPost(CFetcherHttpRequest* request, int sock);
int Fetcher_RecvResponse(CFetcherHttpResponse* response, int sock);
int Fetcher_Base64Encode(const unsigned char* data, int length, char* text, int size);
int Fetcher_Base64Decode(const char* text, int length, unsigned char* data, int expected);
int Fetcher_Base64EncodedLength(int n);
int Fetcher_Base64DecodedLength(const char* text, int length);

// Limits of every transfer. The waits are per send or receive; the transfer limit bounds a whole
// request so that a trickling server cannot hold the engine (and its command port) for ever.
struct FetcherHttpLimits {
    int sendWaitMs = 5000;
    int recvWaitMs = 60000;
    int connectWaitMs = 15000;
    int lookupWaitMs = 15000;
    int64_t transferMs = 900000;
    int64_t maxBody = 128 * 1024 * 1024;
};
FetcherHttpLimits Fetcher_GetHttpLimits();
// Tests shorten the waits; returns the previous limits.
FetcherHttpLimits Fetcher_SetHttpLimits(const FetcherHttpLimits& limits);
