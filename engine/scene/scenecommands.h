// The scene's half of the command table: the handler of each scene command
// number. Each part of the scene runtime (windows, sprites, selections,
// composition, sound, effects, reader actions) registers its own handlers.
#pragma once
#include <array>
#include <functional>

class CScriptEngine;

using SceneHandler = std::function<void(CScriptEngine&)>;

class CSceneCommandTable {
public:
    static constexpr int kSize = 256;
    void Set(int number, SceneHandler handler) {
        if (number >= 0 && number < kSize) m_Handlers[number] = std::move(handler);
    }
    // Runs the handler of `number`; false when none is registered.
    bool Run(int number, CScriptEngine& script) const {
        if (number < 0 || number >= kSize || !m_Handlers[number]) return false;
        m_Handlers[number](script);
        return true;
    }
    bool Has(int number) const { return number >= 0 && number < kSize && m_Handlers[number] != nullptr; }

private:
    std::array<SceneHandler, kSize> m_Handlers;
};
