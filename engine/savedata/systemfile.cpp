/*
 * Stores the player's settings as a file of fixed size and reads them back. Head and Tail list the
 * fields before and after the font face once for both directions: the encoder's callback writes
 * each word, the decoder's assigns it. Their order is the file layout.
 */
#include "engine/savedata/systemfile.h"

#include <cstring>

#include "engine/savedata/words.h"

namespace {

// The settings after the font face, in their stored order.
template <typename Record, typename Fn>
void Tail(Record& r, Fn&& each) {
    each(r.fontSize);
    each(r.soundFade);
    each(r.voiceDucking);
    each(r.stopVoiceOnAdvance);
    each(r.voiceGroups);
    each(r.autoMode);
    each(r.autoDelayPerChar);
    each(r.autoBaseWait);
    each(r.autoMinimumWait);
    each(r.autoTimerArmed);
    each(r.windowOpacity);
    each(r.cursorGlide);
    each(r.contentSwitch);
    for (auto& v : r.characterVoiceLevel) each(v);
    for (auto& v : r.characterVoiceOn) each(v);
}

template <typename Record, typename Fn>
void Head(Record& r, Fn&& each) {
    each(r.displayMode);
    each(r.musicOn);
    each(r.voiceOn);
    each(r.effectsOn);
    each(r.transitionsOff);
    each(r.musicLevel);
    each(r.voiceLevel);
    each(r.effectLevel);
    each(r.messageSpeed);
    each(r.smoothText);
    each(r.skipReadOnly);
}

}  // namespace

// The face is cut to at most kFontFaceSize - 1 bytes, and zeros fill the file up to
// kSystemFileSize.
std::vector<uint8_t> EncodeSystemFile(const SettingsRecord& s) {
    CWordWriter w;
    Head(s, [&](int32_t v) { w.Word(v); });
    w.Padded(std::string_view(s.fontFace, strnlen(s.fontFace, kFontFaceSize - 1)));
    Tail(s, [&](int32_t v) { w.Word(v); });
    std::vector<uint8_t> out = std::move(w.Bytes());
    out.resize(kSystemFileSize, 0);
    return out;
}

bool DecodeSystemFile(const uint8_t* bytes, size_t size, SettingsRecord& settings) {
    uint8_t image[kSystemFileSize] = {};
    // A short file reads as zeros past its end; bytes beyond kSystemFileSize are ignored.
    std::memcpy(image, bytes, size < kSystemFileSize ? size : kSystemFileSize);
    CWordReader r(image, sizeof image);
    SettingsRecord s = settings;
    Head(s, [&](int32_t& v) { v = r.Word(); });
    // The face is at most 31 bytes: its NUL lies within the next 32.
    const void* nul = std::memchr(image + 44, 0, kFontFaceSize);
    // Head's eleven words put the face at byte 44, so a new field there moves this offset.
    if (!nul) return false;
    std::string face = r.Padded();
    std::memset(s.fontFace, 0, sizeof s.fontFace);
    std::memcpy(s.fontFace, face.data(), face.size());
    Tail(s, [&](int32_t& v) { v = r.Word(); });
    if (!r.Ok()) return false;
    settings = s;
    return true;
}
