// CMouse: the cursor glide. A worker thread that, about every 33 ms, moves
// the pointer 0.466 of the remaining way toward a target until it arrives.
// Where time is virtual (the headless runner) no thread runs: the main
// thread calls Service() from its input polls, so a glide repeats exactly.
#pragma once
#include <cstdint>

#include "framework/thread.h"

namespace plat {
class IWindow;
}

class CMouse : public CThread {
public:
    static constexpr uint32_t kTurnMs = 33;
    static constexpr double kStepShare = 0.466;

    // The window whose pointer moves; set before Start.
    void SetWindow(plat::IWindow* window) { m_pWindow = window; }

    // A new glide from the current pointer position to the target (client
    // coordinates); replaces one in progress.
    void Glide(int fromX, int fromY, int toX, int toY);
    bool Gliding();

    // One turn: the step toward the target and the pointer move, under the
    // lock. Does nothing without a glide request.
    void Turn();
    // Main-thread driving: a turn when one is due at `now` (engine clock).
    void Service(uint32_t now);

    // The thread body: turns until the stop event is set.
    int Run() override;

private:
    plat::IWindow* m_pWindow = nullptr;
    int m_Request = 0;
    double m_PosX = 0, m_PosY = 0;
    double m_TargetX = 0, m_TargetY = 0;
    uint32_t m_LastService = 0;
};
