#include "platform/module.h"

#include <dlfcn.h>
#include <linux/limits.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace plat {
namespace {

std::string ProgramFolder() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Loaded modules by file name (null: tried and failed, with its reason).
struct Loaded {
    void* handle = nullptr;
    std::string error;
};

}  // namespace

void* ModuleSymbol(const char* file, const char* symbol, std::string* error) {
    static std::mutex lock;
    static std::map<std::string, Loaded> modules;
    std::lock_guard<std::mutex> hold(lock);
    auto [it, fresh] = modules.emplace(file, Loaded{});
    Loaded& m = it->second;
    if (fresh) {
        // Beside the program (an installed game), else where the build put
        // it (tests and tools run from other folders of the build).
        for (const std::string& folder : {ProgramFolder(), std::string(TAV_MODULE_DIR)}) {
            m.handle = dlopen((folder + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
            if (m.handle) break;
            m.error = dlerror();
        }
    }
    void* s = m.handle ? dlsym(m.handle, symbol) : nullptr;
    if (!s && error) *error = m.handle ? std::string(symbol) + " is missing from " + file : m.error;
    return s;
}

}  // namespace plat
