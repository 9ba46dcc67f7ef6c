#include "engine/core/devlog.h"

#include <cstdio>
#include <mutex>

#include "platform/msgbox.h"

namespace {

std::mutex g_lock;  // boxes may come from the sound threads too
std::string (*g_place)(const void*) = nullptr;
const void* g_context = nullptr;

void LogBox(std::string_view, std::string_view text) { DevLog(text); }

}  // namespace

void SetLogPlace(std::string (*place)(const void*), const void* context) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_place = place;
    g_context = context;
}

void ClearLogPlace(const void* context) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_context == context) g_place = nullptr, g_context = nullptr;
}

void DevLog(std::string_view text) {
    std::lock_guard<std::mutex> hold(g_lock);
    std::string place = g_place ? g_place(g_context) : std::string();
    // A box text may hold line breaks; the log keeps one line per event.
    std::string one(text);
    for (char& c : one)
        if (c == '\n' || c == '\r') c = ' ';
    if (place.empty()) std::fprintf(stderr, "tav28: %s\n", one.c_str());
    else std::fprintf(stderr, "tav28: %s: %s\n", place.c_str(), one.c_str());
}

void LogMessageBoxes() { plat::SetMessageBoxLog(&LogBox); }
