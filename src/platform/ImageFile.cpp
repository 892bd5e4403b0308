/*
 * Finds an image's width and height from its header bytes and turns away files that are no known
 * image or too large. imageHeaderSize() picks one of four parsers by the opening signature, then
 * checks and clamps what it found; readImageFile() holds the result against the size cap. Each
 * parser checks the length before it reads a field and gives false when the header is cut short.
 */
#include "platform/ImageFile.hpp"

#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

// Put together byte by byte, so neither the machine's byte order nor alignment matters. Callers
// make sure the bytes are there.
uint32_t be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const unsigned char* p) { return be16(p) << 16 | be16(p + 2); }
uint32_t le16(const unsigned char* p) { return p[0] | uint32_t(p[1]) << 8; }
uint32_t le32(const unsigned char* p) { return le16(p) | le16(p + 2) << 16; }

// The IHDR chunk has to come first: its type sits at bytes 12 to 15, the width at 16 and the
// height at 20, hence the 24 bytes.
bool png(const unsigned char* d, size_t n, int64_t& w, int64_t& h) {
    if (n < 24 || std::string_view(reinterpret_cast<const char*>(d) + 12, 4) != "IHDR") return false;
    w = be32(d + 16);
    h = be32(d + 20);
    return true;
}

// The frame header (SOF) carries the size; markers before it are skipped by their lengths.
bool jpeg(const unsigned char* d, size_t n, int64_t& w, int64_t& h) {
    size_t pos = 2;
    while (pos + 4 <= n) {
        if (d[pos] != 0xFF) return false;
        unsigned char m = d[pos + 1];
        if (m == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) { // no length
            pos += 2;
            continue;
        }
        size_t len = be16(d + pos + 2);
        // C4, C8 and CC lie in the SOF range but are no frame headers.
        bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof) {
            if (pos + 9 > n) return false;
            h = be16(d + pos + 5);
            w = be16(d + pos + 7);
            return true;
        }
        // The length counts its own two bytes, so less than 2 is broken. A segment at 2 with
        // length 16 puts the next marker at 20.
        if (len < 2) return false;
        pos += 2 + len;
    }
    return false;
}

// The decoder makes a surface of the first frame's size, which may differ from the screen's.
bool gif(const unsigned char* d, size_t n, int64_t& w, int64_t& h) {
    if (n < 13) return false;
    w = le16(d + 6);
    h = le16(d + 8);
    size_t pos = 13;
    // The low three bits size the colour table: 7 means 3 << 8 = 768 bytes, so the blocks start at
    // 781.
    if (d[10] & 0x80) pos += 3u << ((d[10] & 7) + 1);
    while (pos < n) {
        if (d[pos] == 0x2C) {
            if (pos + 9 > n) return false;
            w = std::max<int64_t>(w, le16(d + pos + 5));
            h = std::max<int64_t>(h, le16(d + pos + 7));
            return true;
        }
        if (d[pos] != 0x21 || pos + 2 > n) return false;
        pos += 2; // introducer and label, then sub-blocks up to an empty one
        while (pos < n && d[pos] != 0) pos += 1 + size_t(d[pos]);
        ++pos;
    }
    return false;
}

bool bmp(const unsigned char* d, size_t n, int64_t& w, int64_t& h) {
    if (n < 26) return false;
    if (le32(d + 14) == 12) { // the old OS/2 header
        w = le16(d + 18);
        h = le16(d + 20);
    } else {
        // Signed: a negative height is a picture stored top down.
        w = std::llabs(static_cast<int32_t>(le32(d + 18)));
        // llabs works in 64 bits, so even -2147483648 has a positive counterpart.
        h = std::llabs(static_cast<int32_t>(le32(d + 22)));
    }
    return true;
}

} // namespace

bool imageHeaderSize(std::string_view bytes, int& w, int& h) {
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    int64_t iw = 0, ih = 0;
    bool ok = false;
    if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
        ok = png(d, n, iw, ih);
    else if (bytes.starts_with("\xFF\xD8"))
        ok = jpeg(d, n, iw, ih);
    else if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"))
        ok = gif(d, n, iw, ih);
    else if (bytes.starts_with("BM"))
        ok = bmp(d, n, iw, ih);
    if (!ok || iw <= 0 || ih <= 0) return false;
    constexpr int64_t kTop = 1 << 30;
    // A PNG width of 4294967295 does not fit an int; cut to 1073741824 it is still far over
    // MAX_IMAGE_SIDE.
    w = static_cast<int>(std::min(iw, kTop));
    h = static_cast<int>(std::min(ih, kTop));
    return true;
}

ImageFile readImageFile(const std::string& path, Links links) {
    ImageFile out;
    out.file = readFile({}, path, FileKind::Image, links);
    if (!out.file) {
        out.why = out.file.why();
        return out;
    }
    if (!imageHeaderSize(out.file.bytes, out.w, out.h)) {
        out.why = "not a PNG, JPEG, GIF or BMP image";
    } else if (out.w > MAX_IMAGE_SIDE || out.h > MAX_IMAGE_SIDE) {
        out.why = std::to_string(out.w) + " × " + std::to_string(out.h) + ", over the " +
                  std::to_string(MAX_IMAGE_SIDE) + " × " + std::to_string(MAX_IMAGE_SIDE) + " cap";
    }
    // An oversized image keeps its width and height; only the bytes go.
    if (!out.why.empty()) out.file.bytes.clear();
    return out;
}

} // namespace platform
