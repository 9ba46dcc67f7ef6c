// The single-instance lock: a lock file named after the engine's mutex in
// the runtime folder ($XDG_RUNTIME_DIR, else the temporary folder).
#pragma once
#include <cstdint>
#include <string>

namespace plat {

// Takes the lock `name`; returns a handle >= 0, or -1 when another process
// holds it (or it cannot be made).
intptr_t AcquireInstanceLock(const std::string& name);
// True when another process holds the lock (the installer's test).
bool InstanceLockHeld(const std::string& name);
void ReleaseInstanceLock(intptr_t handle);

}  // namespace plat
