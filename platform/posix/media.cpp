/*
 * Lists folders that may hold media and tells what kind of drive a path lies on, both from the
 * mount table in /proc/mounts. An environment list, when set, replaces the mount table for the
 * roots but does not affect the drive kind. Roots are returned as CP932 engine paths, while the
 * drive lookup first turns its engine path into a native one.
 */
#include "platform/media.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/encoding.h"
#include "platform/path.h"

namespace plat {
namespace {

struct Mount {
    std::string point, type;
};

// /proc/mounts escapes blanks in mount points as octal (\040).
std::string Unoctal(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // For \040 the sum is 0 * 64 + 4 * 8 + 0 = 32, a blank. The first digit stops at 3 because
        // \377 is 255, the largest byte.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3') {
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<Mount> Mounts() {
    std::vector<Mount> mounts;
    std::ifstream in("/proc/mounts");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string dev, point, type;
        if (fields >> dev >> point >> type) mounts.push_back({Unoctal(point), type});
    }
    return mounts;
}

bool UnderMediaFolder(const std::string& point) {
    return point.rfind("/media/", 0) == 0 || point.rfind("/run/media/", 0) == 0;
}

}  // namespace

std::vector<std::string> MediaRoots() {
    std::vector<std::string> roots;
    if (const char* env = std::getenv("TAV_MEDIA_DIRS")) {
        std::string list = env;
        // A list "/a::/b" gives /a and /b, as empty parts are skipped. A variable that is set but
        // empty gives no roots at all, and the mounts are not searched.
        size_t start = 0;
        while (start <= list.size()) {
            size_t colon = list.find(':', start);
            std::string dir = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!dir.empty()) roots.push_back(Cp932(dir));
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        return roots;
    }
    for (const auto& m : Mounts())
        if (m.type == "iso9660" || m.type == "udf" || UnderMediaFolder(m.point)) roots.push_back(Cp932(m.point));
    return roots;
}

DriveKind DriveKindOf(std::string_view path) {
    std::string native = NativePath(path);
    if (native.empty() || native[0] != '/') return DriveKind::NoRoot;
    // The nearest folder that exists decides.
    struct stat st;
    while (native.size() > 1 && ::stat(native.c_str(), &st) != 0) {
        size_t slash = native.find_last_of('/');
        // "/a/b" shrinks to "/a" and then to "/", where the loop ends; a slash at position 0 would
        // otherwise leave an empty string.
        native = slash == 0 ? "/" : native.substr(0, slash);
    }
    const Mount* best = nullptr;
    // `best` points into this vector, so it must stay unchanged until the last check.
    auto mounts = Mounts();
    for (const auto& m : mounts) {
        const std::string& p = m.point;
        // The added slash keeps /mnt/a from covering /mnt/ab.
        bool covers = p == "/" || native == p || native.rfind(p + "/", 0) == 0;
        // The longest mount point wins. On equal length the later entry does, since a later mount
        // on the same point hides the earlier one.
        if (covers && (!best || p.size() >= best->point.size())) best = &m;
    }
    if (!best) return DriveKind::Unknown;
    const std::string& t = best->type;
    if (t == "nfs" || t == "nfs4" || t == "cifs" || t == "smb3" || t == "smbfs" || t == "fuse.sshfs" ||
        t == "9p" || t == "afs")
        return DriveKind::Remote;
    if (t == "iso9660" || t == "udf") return DriveKind::CdRom;
    if (t == "ramfs" || t == "tmpfs") return DriveKind::RamDisk;
    // Tested after the types, so a disc mounted under /media/ is a CdRom and not Removable.
    if (UnderMediaFolder(best->point)) return DriveKind::Removable;
    return DriveKind::Fixed;
}

}  // namespace plat
