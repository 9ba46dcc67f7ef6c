/*
 * Finds a menu item by id across the popups; id 0 matches nothing.
 */
#include "platform/window.h"

namespace plat {

MenuItem* Menu::Find(uint32_t id) {
    for (auto& popup : popups)
        for (auto& item : popup.items)
            if (item.id == id && id != 0) return &item;
    return nullptr;
}

}  // namespace plat
