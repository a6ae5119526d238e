// fetcher_form.cpp -- the compressed form exchange (zlib data as base64 text) and its base64 codec
#include <cstring>
#include <vector>
#include <zlib.h>

#include "fetcher/fetcher_http.h"
#include "fetcher/fetcher_log.h"
#include "fetcher/internal/transfer.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SymbolValue(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Walks the text group by group; with out, writes at most limit bytes. The bytes a full decode gives.
long Decode(const char* text, int length, unsigned char* out, long limit, bool* overflow)
{
    long produced = 0;
    int group[4];
    int count = 0;
    auto flush = [&] {
        for (int i = 1; i < count; ++i) {
            if (out) {
                if (produced >= limit) {
                    *overflow = true;
                } else {
                    unsigned char b = i == 1   ? uint8_t((group[0] << 2) | (group[1] >> 4))
                                      : i == 2 ? uint8_t((group[1] << 4) | (group[2] >> 2))
                                               : uint8_t((group[2] << 6) | group[3]);
                    out[produced] = b;
                }
            }
            ++produced;
        }
        count = 0;
    };
    for (int i = 0; i < length; ++i) {
        if (text[i] == '=') {
            flush();
            continue;
        }
        int v = SymbolValue(text[i]);
        if (v < 0) {
            continue;
        }
        group[count++] = v;
        if (count == 4) {
            flush();
        }
    }
    flush();
    return produced;
}

} // namespace

int Fetcher_Base64EncodedLength(int n)
{
    if (n < 1) {
        return 0;
    }
    return int(4 * ((int64_t(n) + 2) / 3));
}

int Fetcher_Base64DecodedLength(const char* text, int length)
{
    if (text == nullptr || length < 1) {
        return 0;
    }
    bool overflow = false;
    return int(Decode(text, length, nullptr, 0, &overflow));
}

int Fetcher_Base64Encode(const unsigned char* data, int length, char* text, int size)
{
    if (data == nullptr || text == nullptr || length < 0 || size != Fetcher_Base64EncodedLength(length) + 1) {
        return 1;
    }
    int w = 0;
    for (int i = 0; i < length; i += 3) {
        int left = length - i;
        uint32_t v = uint32_t(data[i]) << 16;
        if (left > 1) {
            v |= uint32_t(data[i + 1]) << 8;
        }
        if (left > 2) {
            v |= data[i + 2];
        }
        text[w++] = kAlphabet[(v >> 18) & 63];
        text[w++] = kAlphabet[(v >> 12) & 63];
        text[w++] = left > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        text[w++] = left > 2 ? kAlphabet[v & 63] : '=';
    }
    text[w++] = '\0';
    if (w != size) {
        Fetcher_Log("FatalError detected while encoding to base64.");
        return 1;
    }
    return 0;
}

int Fetcher_Base64Decode(const char* text, int length, unsigned char* data, int expected)
{
    if (text == nullptr || data == nullptr || length < 0 || expected != Fetcher_Base64DecodedLength(text, length)) {
        return 1;
    }
    bool overflow = false;
    long written = Decode(text, length, data, expected, &overflow);
    if (overflow || written != expected) {
        Fetcher_Log("FatalError detected while decoding from base64.");
        return 1;
    }
    return 0;
}

int Fetcher_HttpPost(CFetcherHttpRequest* request, int sock)
{
    // The checks and header lines are those of the plain form POST.
    if (fetcher_internal::CheckFormFields(request) != 0) {
        return 1;
    }
    const std::string& contents = *request->m_contents;
    uLong length = uLong(contents.size());
    uLongf packed = std::max<uLong>(length + length / 2 + 12, compressBound(length));
    request->m_compressed.assign(packed, 0);
    request->m_encoded.clear();
    if (compress(request->m_compressed.data(), &packed, reinterpret_cast<const Bytef*>(contents.data()), length) !=
        Z_OK) {
        Fetcher_Log("Failed to compress contents data");
        return 1;
    }
    int encoded = Fetcher_Base64EncodedLength(int(packed));
    request->m_encoded.assign(size_t(encoded) + 1, '\0');
    if (Fetcher_Base64Encode(request->m_compressed.data(), int(packed), request->m_encoded.data(), encoded + 1) != 0) {
        Fetcher_Log("Failed to encode contents data");
        return 1;
    }
    request->m_contentLength = encoded + 1;
    if (request->SendHeaders(sock, true) != 0) {
        return 1;
    }
    if (Fetcher_SendAll(sock, request->m_encoded.data(), encoded + 1) != encoded + 1) {
        Fetcher_Log("Failed to send data.");
        return 1;
    }
    return 0;
}

int Fetcher_RecvResponse(CFetcherHttpResponse* response, int sock)
{
    response->ClearBody();
    int n = fetcher_internal::ReadStatusChunk(response, sock, "Failed to recv data.");
    if (n < 0) {
        return 1;
    }
    const char* buf = response->Buffer();
    int head = fetcher_internal::HeaderEnd(buf, n);
    if (head < 0) {
        Fetcher_Log("Failed to recv data contents.");
        return 1;
    }
    const char* text = buf + head;
    int textLength = n - head;
    int decodedLength = Fetcher_Base64DecodedLength(text, textLength);
    std::vector<unsigned char> decoded(size_t(decodedLength) + 1);
    if (Fetcher_Base64Decode(text, textLength, decoded.data(), decodedLength) != 0) {
        Fetcher_Log("Failed to decode base64");
        return 1;
    }
    FetcherBytes& body = response->m_body;
    body.assign(65535, '\0');
    uLongf plain = 65535;
    int z = uncompress(reinterpret_cast<Bytef*>(body.data()), &plain, decoded.data(), uLong(decodedLength));
    if (z != Z_OK) {
        Fetcher_Log("%s", z == Z_DATA_ERROR  ? "Failed to uncompress data (data corrupted)"
                          : z == Z_MEM_ERROR ? "Failed to uncompress data (mem err)"
                          : z == Z_BUF_ERROR ? "Failed to uncompress data (buf err)"
                                             : "Failed to uncompress data");
        response->ClearBody();
        return 1;
    }
    if (plain >= 65535) {
        Fetcher_Log("Failed to uncompress data.(uncompressBufferOverflow)");
        response->ClearBody();
        return 1;
    }
    body[plain] = '\0';
    response->m_hasBody = true;
    response->m_bodyLength = int32_t(plain);
    return 0;
}
