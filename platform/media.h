// Discs and drives: where a game disc can be found and what kind of drive
// a destination lies on.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Roots of mounted optical and removable media (iso9660/udf mounts, folders
// under /media and /run/media), engine paths. $TAV_MEDIA_DIRS (folders
// separated by ':') replaces the search, for tests and for unusual mounts.
std::vector<std::string> MediaRoots();

enum class DriveKind { Unknown, NoRoot, Removable, Remote, CdRom, RamDisk, Fixed };

// The kind of file system that holds `path` (or its nearest existing
// folder): network file systems are Remote, iso9660/udf CdRom, ramfs and
// tmpfs RamDisk (gone at the next start), media mounts Removable, the rest
// Fixed.
DriveKind DriveKindOf(std::string_view path);

}  // namespace plat
