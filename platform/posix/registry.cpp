/*
 * Keeps each registry hive in a text file and loads the whole file for every access; no keys are
 * cached between calls. Reads take a shared lock, load the hive and search that copy. Changes go
 * through one routine that takes the exclusive lock, loads, lets a callback edit the key list and
 * stores the result. The lock sits on a separate file because storing renames a new file into the
 * hive's place, and a lock on the old file would no longer keep others out.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "platform/path.h"

namespace plat {
namespace {

// A hive larger than this is not a hive this system wrote.
constexpr size_t kHiveLimit = 16u << 20;

bool MakeFolders(const std::string& path) {
    std::string part;
    // Runs one step past the end so that the last part is made too. "/a/b" makes "/a" and then
    // "/a/b"; the empty part before the first slash is skipped.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
        if (i < path.size()) part += path[i];
    }
    struct stat st;
    // EEXIST also comes from a plain file of that name, so the type is checked at the end.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Holds an exclusive (or shared) lock on the hive's lock file.
class HiveLock {
public:
    HiveLock(const std::string& hiveFile, bool exclusive) {
        // The lock file is left in place after use. If it were removed, two programs could hold
        // locks on different files of the same name.
        m_fd = ::open((hiveFile + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Without LOCK_NB this waits until the other holder is done.
        if (m_fd >= 0 && ::flock(m_fd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~HiveLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The hive folder comes from the environment (UTF-8), so files are opened by
// their native names, not as engine paths.
bool Load(const std::string& file, std::vector<RegistryKey>& keys) {
    keys.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // A hive that was never written is an empty one, not an error.
    if (fd < 0) return errno == ENOENT;
    std::string text;
    char buf[8192];
    bool ok = true;
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        // Tested before the append, so `text` never grows past the limit. On failure `keys` stays
        // empty.
        if (r < 0 || text.size() + static_cast<size_t>(r) > kHiveLimit) ok = false;
        if (r <= 0 || !ok) break;
        text.append(buf, static_cast<size_t>(r));
    }
    ::close(fd);
    if (ok) keys = ParseHive(text);
    return ok;
}

bool Store(const std::string& file, const std::string& text) {
    // The temporary file lies in the hive's own folder because rename works only within one file
    // system. The process id keeps the names of two programs apart.
    std::string tmp = file + ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        ssize_t r = ::write(fd, text.data() + done, text.size() - done);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ok = false;
        else done += static_cast<size_t>(r);
    }
    // The data must reach the disk before the rename, or a crash could leave a partial file under
    // the hive's name.
    ok = ok && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

// The result points into `keys` and is valid only until the vector changes size.
RegistryKey* Find(std::vector<RegistryKey>& keys, const std::string& path) {
    for (auto& k : keys)
        if (SameName(k.path, path)) return &k;
    return nullptr;
}

// Reads, changes and writes back one hive under its lock. `change` returns
// false to leave the file as it was.
bool Modify(Hive hive, const std::function<bool(std::vector<RegistryKey>&)>& change) {
    std::string folder = Registry::Folder();
    if (!MakeFolders(folder)) return false;
    std::string file = Registry::HiveFile(hive);
    // Held from before the load until after the rename, so no other writer can slip a change in
    // between. The folder has to exist first, as the lock file lies in it.
    HiveLock lock(file, true);
    if (!lock.Held()) return false;
    // No write bit at all means no rights, for root too (who may write anything).
    struct stat st;
    // A missing file passes, since the first change creates it. The rename needs rights on the
    // folder only, so without this test a read-only hive would be replaced.
    if (::stat(file.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0))
        return false;
    std::vector<RegistryKey> keys;
    if (!Load(file, keys) || !change(keys)) return false;
    std::string text = FormatHive(keys);
    return Store(file, text);
}

bool Snapshot(Hive hive, std::vector<RegistryKey>& keys) {
    std::string file = Registry::HiveFile(hive);
    // Comes before the lock, which would create its file, or fail where the folder does not exist
    // yet.
    if (::access(file.c_str(), F_OK) != 0) {
        keys.clear();
        return true;
    }
    HiveLock lock(file, false);
    return Load(file, keys);
}

// The result points into `keys`, so the caller supplies the vector and keeps it while using the
// value.
const RegistryValue* FindValue(Hive hive, std::string_view key, std::string_view name,
                               std::vector<RegistryKey>& keys) {
    if (!Snapshot(hive, keys)) return nullptr;
    RegistryKey* k = Find(keys, NormaliseRegistryPath(key));
    if (!k) return nullptr;
    for (const auto& v : k->values)
        if (SameName(v.name, name)) return &v;
    return nullptr;
}

bool Write(Hive hive, std::string_view key, RegistryValue value) {
    std::string path = NormaliseRegistryPath(key);
    // An empty value name is refused because ParseHive drops such lines, and the value would be
    // gone at the next load.
    if (path.empty() || value.name.empty()) return false;
    return Modify(hive, [&](std::vector<RegistryKey>& keys) {
        RegistryKey* k = Find(keys, path);
        if (!k) {
            keys.push_back(RegistryKey{path, {}});
            // push_back may move the whole list, so the pointer is taken afterwards.
            k = &keys.back();
        }
        for (auto& v : k->values) {
            if (SameName(v.name, value.name)) {
                // Replaces the whole record, so the type and the spelling of the name can change
                // too.
                v = value;
                return true;
            }
        }
        k->values.push_back(value);
        return true;
    });
}

}  // namespace

std::string Registry::Folder() {
    if (const char* dir = std::getenv("TAV_REGISTRY_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/morvi";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/morvi";
}

std::string Registry::HiveFile(Hive hive) {
    return Folder() + (hive == Hive::CurrentUser ? "/HKCU.reg" : "/HKLM.reg");
}

bool Registry::KeyExists(Hive hive, std::string_view key) {
    std::vector<RegistryKey> keys;
    return Snapshot(hive, keys) && Find(keys, NormaliseRegistryPath(key)) != nullptr;
}

bool Registry::CreateKey(Hive hive, std::string_view key) {
    std::string path = NormaliseRegistryPath(key);
    if (path.empty()) return false;
    // An existing key counts as success even in a hive without write permission, and the file is
    // not rewritten.
    if (KeyExists(hive, path)) return true;
    return Modify(hive, [&](std::vector<RegistryKey>& keys) {
        // Looked up again under the exclusive lock, as another program may have added the key
        // since the check above.
        if (!Find(keys, path)) keys.push_back(RegistryKey{path, {}});
        return true;
    });
}

bool Registry::ReadString(Hive hive, std::string_view key, std::string_view name, std::string& out) {
    std::vector<RegistryKey> keys;
    const RegistryValue* v = FindValue(hive, key, name, keys);
    if (!v || v->isNumber) return false;
    out = v->text;
    return true;
}

bool Registry::ReadNumber(Hive hive, std::string_view key, std::string_view name, uint32_t& out) {
    std::vector<RegistryKey> keys;
    const RegistryValue* v = FindValue(hive, key, name, keys);
    if (!v || !v->isNumber) return false;
    out = v->number;
    return true;
}

bool Registry::WriteString(Hive hive, std::string_view key, std::string_view name, std::string_view value) {
    return Write(hive, key, RegistryValue{std::string(name), false, std::string(value), 0});
}

bool Registry::WriteNumber(Hive hive, std::string_view key, std::string_view name, uint32_t value) {
    return Write(hive, key, RegistryValue{std::string(name), true, {}, value});
}

bool Registry::DeleteKey(Hive hive, std::string_view key) {
    std::string path = NormaliseRegistryPath(key);
    if (path.empty() || !KeyExists(hive, path)) return false;
    return Modify(hive, [&](std::vector<RegistryKey>& keys) {
        // For "Software\A" this removes "Software\A" and "software\a\B" but keeps "Software\AB",
        // whose next character is not a backslash.
        std::erase_if(keys, [&](const RegistryKey& k) {
            return SameName(k.path, path) ||
                   (k.path.size() > path.size() && k.path[path.size()] == '\\' &&
                    SameName(std::string_view(k.path).substr(0, path.size()), path));
        });
        return true;
    });
}

}  // namespace plat
