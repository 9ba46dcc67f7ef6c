/*
 * Converts text between CP932 and UTF-8 through two shared iconv converters, one per direction,
 * each made on first use. The public functions differ in the callback they give Run, which decides
 * how far to skip bad input and what, if anything, to put in its place. Single character codes go
 * the same way, with their results kept in a cache.
 */
#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace plat {
namespace {

// One converter per direction; iconv descriptors are not thread-safe, so
// each use holds the mutex.
struct Converter {
    iconv_t cd;
    std::mutex mu;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    // Converts as much as possible. On an invalid sequence, calls onBad with
    // the number of input bytes to skip and continues.
    template <typename OnBad>
    void Run(std::string_view in, std::string& out, OnBad onBad) {
        std::lock_guard<std::mutex> lock(mu);
        // Returns the descriptor to its initial shift state, so nothing left by the previous call
        // affects this text.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char buf[1024];
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            size_t r = iconv(cd, &src, &left, &dst, &room);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1)) {
                // Only the 1024-byte buffer is full; its content is already appended and src has
                // advanced, so the next round continues from there.
                if (errno == E2BIG) continue;
                // Here src points at an invalid or cut-off sequence. The callback must return at
                // least 1, or the loop would not advance, and at most left, or the count would
                // underflow.
                size_t skip = onBad(src, left, out);
                src += skip;
                left -= skip;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
    }
};

Converter& ToUtf8() {
    static Converter c("UTF-8", "CP932");
    return c;
}
Converter& FromUtf8() {
    static Converter c("CP932", "UTF-8");
    return c;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string out;
    bool ascii = true;
    for (unsigned char c : cp932) ascii = ascii && c < 0x80;
    // Bytes below 0x80 pass through unchanged, which spares pure ASCII text the lock and the
    // conversion.
    if (ascii) return std::string(cp932);
    ToUtf8().Run(cp932, out, [](const char* p, size_t left, std::string& o) {
        // These three bytes are U+FFFD, the replacement character, in UTF-8.
        o += "\xEF\xBF\xBD";
        // A bad pair is dropped whole, so its second byte is not read as a character of its own; a
        // lead byte at the very end counts as one.
        size_t skip = (left >= 2 && IsCp932Lead(static_cast<uint8_t>(*p))) ? 2 : 1;
        return skip;
    });
    return out;
}

// A false result still leaves the convertible characters in out, with the bad ones dropped and no
// mark in their place.
bool Utf8ToCp932(std::string_view utf8, std::string& out) {
    bool ok = true;
    FromUtf8().Run(utf8, out, [&ok](const char* p, size_t left, std::string&) {
        ok = false;
        // Skip the whole UTF-8 sequence.
        unsigned char c = static_cast<unsigned char>(*p);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        return n <= left ? n : left;
    });
    return ok;
}

std::string Cp932(std::string_view utf8) {
    std::string out;
    FromUtf8().Run(utf8, out, [](const char* p, size_t left, std::string& o) {
        o += '?';
        unsigned char c = static_cast<unsigned char>(*p);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        return n <= left ? n : left;
    });
    return out;
}

uint32_t Cp932CodePoint(uint16_t code) {
    static std::mutex mu;
    static std::unordered_map<uint16_t, uint32_t> cache;
    {
        // The lock covers only the lookup. Two threads may convert the same code at once, but both
        // store the same value.
        std::lock_guard<std::mutex> lock(mu);
        auto it = cache.find(code);
        if (it != cache.end()) return it->second;
    }
    char in[2];
    size_t n = 0;
    // Codes up to 0xFF are one byte; larger ones go high byte first, so 0x82A0 becomes 82 A0.
    if (code > 0xFF) in[n++] = static_cast<char>(code >> 8);
    in[n++] = static_cast<char>(code & 0xFF);
    std::string utf8;
    bool bad = false;
    ToUtf8().Run(std::string_view(in, n), utf8, [&bad](const char*, size_t left, std::string&) {
        bad = true;
        // Skipping all that is left ends Run at the first error.
        return left;
    });
    uint32_t cp = 0;
    if (!bad && !utf8.empty()) {
        const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
        if (u[0] < 0x80) cp = u[0];
        else if (u[0] < 0xE0 && utf8.size() >= 2) cp = ((u[0] & 0x1F) << 6) | (u[1] & 0x3F);
        else if (u[0] < 0xF0 && utf8.size() >= 3) cp = ((u[0] & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F);
        else if (utf8.size() >= 4) cp = ((u[0] & 0x07) << 18) | ((u[1] & 0x3F) << 12) | ((u[2] & 0x3F) << 6) | (u[3] & 0x3F);
    }
    std::lock_guard<std::mutex> lock(mu);
    // Failures are cached too, as 0, so a code without a mapping is converted only once.
    cache[code] = cp;
    return cp;
}

}  // namespace plat
