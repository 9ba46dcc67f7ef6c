// The message-box double of the unit tests: installed while it lives (the
// boxes that were installed before come back afterwards), it records every
// box and answers OK.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/msgbox.h"

namespace testsupport {

struct Box {
    std::string title, text;  // UTF-8
    // "title|text", for comparing a box in one expression.
    std::string Line() const { return title + "|" + text; }
};

class BoxRecorder final : public plat::IMessageBoxes {
public:
    BoxRecorder() : m_pBefore(plat::CurrentMessageBoxes()) { plat::SetMessageBoxes(this); }
    ~BoxRecorder() override {
        if (plat::CurrentMessageBoxes() == this) plat::SetMessageBoxes(m_pBefore);
    }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    int Show(std::string_view title, std::string_view text, plat::MsgButtons, plat::MsgIcon) override {
        boxes.push_back({std::string(title), std::string(text)});
        return plat::kMsgOk;
    }

    // The boxes shown so far; the record starts empty again.
    std::vector<Box> Take() {
        std::vector<Box> out;
        out.swap(boxes);
        return out;
    }

    std::vector<Box> boxes;

private:
    plat::IMessageBoxes* m_pBefore;
};

}  // namespace testsupport
