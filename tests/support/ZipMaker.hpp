#pragma once
#include <zip.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace testsupport {

// One entry of a test archive: a file, a folder (a name ending in "/") or a symbolic link.
struct ZipEntry {
    std::string name;
    std::string data;
    bool link = false;
};

// Writes a zip archive at `path` with libzip; false when libzip refused an entry.
inline bool makeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return false;
    for (const auto& e : entries) {
        zip_int64_t index = -1;
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            // libzip copies nothing: the buffer lives in `entries` until zip_close.
            zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
            if (src) index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
            if (index < 0 && src) zip_source_free(src);
        }
        if (index < 0) {
            zip_discard(z);
            return false;
        }
        if (e.link) {
            const zip_uint32_t mode = (S_IFLNK | 0777u) << 16;
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, mode);
        }
    }
    return zip_close(z) == 0;
}

} // namespace testsupport
