// The single-instance lock: a lock file named after the engine's mutex in
// the runtime folder ($XDG_RUNTIME_DIR, else the temporary folder).
#pragma once
#include <cstdint>
#include <string>

namespace plat {

// What AcquireInstanceLock returns when it gets no lock.
enum : intptr_t {
    kInstanceLockHeld = -1,         // another process holds it
    kInstanceLockUnavailable = -2,  // the lock file cannot be made
};

// Takes the lock `name`; returns a handle >= 0, or one of the codes above
// (for kInstanceLockUnavailable `why`, when given, names the file and the
// reason).
intptr_t AcquireInstanceLock(const std::string& name, std::string* why = nullptr);
// True when another process holds the lock (the installer's test).
bool InstanceLockHeld(const std::string& name);
void ReleaseInstanceLock(intptr_t handle);

}  // namespace plat
