// CSoundManager::PlaySound and the start of a channel: the lookup (loose
// file first, then the channel's archive), the settings that switch sounds
// off, the play modes and the names remembered for later.
#include <cstring>

#include "engine/archive/arc.h"
#include "engine/core/settings.h"
#include "engine/core/clock.h"
#include "engine/core/devlog.h"
#include "engine/core/resourcename.h"
#include "engine/core/warning.h"
#include "engine/sound/soundhost.h"
#include "engine/sound/soundmanager.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/path.h"

namespace {

constexpr const char* kTitleWarning = "警告";
constexpr const char* kTitleDebug = "デバッグ";

void Message(const char* title, const std::string& textUtf8) {
    plat::ShowMessageBox(title, textUtf8, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
}

std::string Utf8(std::string_view cp932) { return plat::Cp932ToUtf8(cp932); }

// Only the letters A to Z are folded, byte by byte, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The part after the last path separator.
std::string_view FileName(std::string_view path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

// Every channel but music and voice reads the effects archive, the ambient one included, which
// matches the "se" folder PlaySound picks for it.
SoundArchive* CSoundManager::ArchiveOf(int channel) {
    if (channel == kMusicChannel) return &m_Setup.music;
    if (channel == kVoiceChannel) return &m_Setup.voices;
    return &m_Setup.effects;
}

// Picks the channel and play mode from the folder word, trims the name and leaves the lookup to
// PlayFile. A sound that the settings switch off still returns 1; 0 means that sound is
// unavailable, the folder word is unknown or the file could not be played.
int CSoundManager::PlaySound(int type, std::string_view name, std::string_view folder, int slot) {
    if (!m_bAvailable) return 0;
    const SettingsRecord& s = *m_Setup.settings;
    int channel;
    if (folder == "bgm") {
        if (HoldsFile(kMusicChannel)) StopChannel(kMusicChannel);
        // Until the new music starts there is none to save or restart.
        m_CurrentMusic.clear();
        // Type 0 loops and any other type plays once. The mode is set before the settings check,
        // so it is kept even while music is switched off.
        m_nMusicMode = type == 0 ? kModeLoop : kModeOnce;
        if (!s.musicOn) {
            // Switching music on later starts it.
            m_CurrentMusic = name;
            return 1;
        }
        channel = kMusicChannel;
    } else if (folder == "env") {
        if (HoldsFile(kAmbientChannel)) StopChannel(kAmbientChannel);
        m_CurrentAmbient.clear();
        m_nAmbientMode = type == 0 ? kModeLoop : kModeOnce;
        if (!s.effectsOn) {
            // As with music, the name is kept although nothing plays.
            m_CurrentAmbient = name;
            return 1;
        }
        channel = kAmbientChannel;
    } else if (folder == "cv") {
        channel = kVoiceChannel;
        // This returns before VoiceAllowed, so neither the remembered character nor a voice
        // already playing is touched.
        if (!s.voiceOn) return 1;
    } else if (folder == "se") {
        // A slot outside the range is clamped, not refused: -1 becomes 0, and kEffectSlotCount
        // becomes the last slot.
        slot = slot < 0 ? 0 : slot >= kEffectSlotCount ? kEffectSlotCount - 1 : slot;
        channel = kFirstEffectChannel + slot;
        if (HoldsFile(channel)) StopEffect(channel);
        // Type 1 ignores the requested slot: it stops all effects and plays on the first effect
        // channel, the one checked at the end before waiting begins.
        if (type == 1) {
            StopAllEffects();
            m_nEffectMode = kEffectWait;
            channel = kFirstEffectChannel;
        } else {
            m_nEffectMode = type == 2 ? kEffectLoop : kEffectOnce;
        }
        // Checked only after the stops above, so a request still ends the old effect when effects
        // are switched off.
        if (!s.effectsOn) return 1;
    } else {
        Message(kTitleDebug, "サウンドのディレクトリ指定が間違っています。");
        return 0;
    }

    // Names with a dot are files as they stand; others get each extension.
    const bool hasDot = name.find('.') != std::string_view::npos;
    // Without a dot, 27 characters plus the four of ".ogg" or ".wav" make 31, the same limit as
    // for a full file name.
    const size_t limit = hasDot ? 31 : 27;
    std::string stem(name);
    if (stem.size() > limit) {
        // The warning comes before the cut so that it shows the whole name.
        ShowWarning("ファイル名の指定が長すぎます\n「 " + Utf8(stem) + " 」");
        stem.resize(limit);
    }
    // A refused voice counts as handled, not as a failure. The check uses the trimmed name, the
    // same one that PlayFile looks up.
    if (channel == kVoiceChannel && !VoiceAllowed(stem)) return 1;
    if (channel == kMusicChannel) {
        const MusicLoop loop = FindMusicLoop(m_Setup.loops, stem);
        // The loop points are set before PlayFile so that they are in place when the channel
        // starts reading.
        m_Channels[kMusicChannel].Ogg().SetLoop(loop.start, loop.end);
    }
    const std::string word = channel == kAmbientChannel ? "se" : std::string(folder);
    const int result = PlayFile(channel, word, stem, hasDot);
    if (result != 1) return result;
    // PlayFile also returns 1 when it started nothing, as for a skipped effect, so waiting begins
    // only if the channel really holds a file.
    if (m_nEffectMode == kEffectWait && HoldsFile(kFirstEffectChannel)) SetWaiting(false, true);
    return 1;
}

// More than a test: it records the speaking character and, when the voice may play, stops the one
// before it. Bit 2 of voiceGroups admits the main group and bit 1 the others, so a value of 1
// refuses a main-group voice before anything is recorded.
bool CSoundManager::VoiceAllowed(std::string_view name) {
    const SettingsRecord& s = *m_Setup.settings;
    const VoiceCharacter who = FindVoiceCharacter(name);
    if (who.index != kNoCharacter) {
        const int32_t groupBit = who.mainGroup ? 2 : 1;
        if (!(s.voiceGroups & groupBit)) return false;
    }
    m_nVoiceCharacter = who.index;
    if (!s.characterVoiceOn[who.index]) return false;
    if (HoldsFile(kVoiceChannel)) StopChannel(kVoiceChannel);
    return true;
}

int CSoundManager::PlayFile(int channel, std::string_view folderWord, const std::string& stem, bool hasDot) {
    const std::string ogg = hasDot ? stem : stem + ".ogg";
    const std::string wav = hasDot ? stem : stem + ".wav";
    const std::string folder = plat::JoinPath(m_Setup.gameFolder, folderWord);
    // A name that is no plain file name (a separator, "..", a drive) is a
    // sound that is not found, as for pictures and scripts.
    const bool plain = IsResourceName(stem);
    SoundArchive* archive = ArchiveOf(channel);
    if (channel == kVoiceChannel) {
        // The voice archive opens only while a voice plays.
        if (archive->arc && archive->arc->Reopen() != 1) archive = nullptr;
        if (!hasDot && plain) LoadVoiceCompanion(stem);
    }
    const bool effect = channel >= kFirstEffectChannel;
    const bool skipped = effect && m_pHost && m_pHost->Skipping();
    StartResult started = kStartFailed;
    bool found = false;
    for (const std::string* file : {&ogg, &wav}) {
        const std::string path = plat::JoinPath(folder, *file);
        if (!plain || !plat::FileExists(path)) continue;
        found = true;
        started = skipped ? kStarted : StartChannel(path, nullptr, channel);
        break;
    }
    // An archive that did not open has no directory.
    const bool hasArchive = archive && archive->arc && archive->arc->Count() > 0;
    if (!found && hasArchive && plain) {
        for (const std::string* file : {&ogg, &wav}) {
            if (archive->arc->Find(*file) < 0) continue;
            found = true;
            started = skipped ? kStarted : StartChannel(*file, archive, channel);
            break;
        }
    }
    if (!found) {
        if (effect && !hasArchive) {  // a game without SE.AOS plays loose effects only
            DevLog("sound " + Utf8(stem) + " not found (no .ogg or .wav in the folder " + std::string(folderWord) + ")");
            return 1;
        }
        Message(kTitleWarning, "「 " + Utf8(stem) + " 」　サウンドファイルオープンに失敗しました。");
        if (channel == kVoiceChannel) VoiceStopped();
        return 0;
    }
    if (started == kStartFailed) {
        DevLog("sound " + Utf8(stem) + " was found but could not be played");
        if (channel == kVoiceChannel) VoiceStopped();
        return 0;
    }
    if (channel == kMusicChannel) m_CurrentMusic = stem;
    else if (channel == kAmbientChannel) m_CurrentAmbient = stem;
    else if (effect) m_LastEffect = stem;
    return 1;
}

// Reads the loose companion file, or else the archive entry, and hands the result to the host.
// When neither can be read the host still gets the call, with a size of 0. The pointer passed
// refers to m_Companion, which the next voice overwrites.
void CSoundManager::LoadVoiceCompanion(const std::string& stem) {
    if (!m_pHost || !m_pHost->ShowsLipSync()) return;
    const std::string file = stem + ".cog";
    m_Companion.clear();
    const std::string path = plat::JoinPath(plat::JoinPath(m_Setup.gameFolder, "cv"), file);
    if (!plat::ReadWholeFile(path, m_Companion) && m_Setup.voices.arc) {
        const int64_t size = m_Setup.voices.arc->SizeOf(file);
        if (size > 0) {
            m_Companion.resize(size_t(size));
            // A short read is dropped whole, so the host never gets a partly filled buffer.
            if (m_Setup.voices.arc->Read(file, m_Companion.data(), m_Companion.size()) != size) m_Companion.clear();
        }
    }
    const bool start = !m_pHost->Skipping();
    // The name must begin with "mwd" in either case: "MWD01" qualifies, "mw" is too short. Nothing
    // qualifies while skipping.
    const bool mouths = start && stem.size() >= 3 && EqualsNoCase(std::string_view(stem).substr(0, 3), "mwd");
    m_pHost->VoiceCompanion(m_Companion.data(), m_Companion.size(), start, mouths);
}

CSoundManager::StartResult CSoundManager::StartChannel(std::string_view file, const SoundArchive* archive, int channel) {
    CSoundChannel& ch = m_Channels[channel];
    // From an archive the entry name is the file; a loose file is named by
    // the part after its folder.
    const std::string_view name = archive ? file : FileName(file);
    if (ch.HoldsFile()) {
        if (EqualsNoCase(FileName(ch.Name()), FileName(name).substr(0, CSoundChannel::kNameSize - 1)))
            return kAlreadyPlaying;
        ch.Stop();
    }
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        Message(kTitleDebug, "不正なBGMが指定されました。");
        return kStartFailed;
    }
    if (!OpenSource(ch, file, archive, channel)) return kStartFailed;
    if (!ch.Start(ch.Ogg().IsOpen() ? CSoundChannel::Source::Ogg : CSoundChannel::Source::Wav, name,
                  BaseLevel(channel))) {
        Message(kTitleWarning, "「 " + Utf8(name) + " 」　サウンドを再生するスレッドを開始できませんでした。");
        return kStartFailed;
    }
    return kStarted;
}

// Opens the file in the decoder its extension selects and checks it against the channel's format.
// On success that decoder stays open for StartChannel; on a format mismatch it is closed again.
bool CSoundManager::OpenSource(CSoundChannel& ch, std::string_view file, const SoundArchive* archive, int channel) {
    const std::string_view name = FileName(file);
    const std::string_view ext = name.substr(name.rfind('.'));
    const bool isOgg = EqualsNoCase(ext, ".ogg");
    const std::string refused = "指定サウンドファイル：" + Utf8(name) + " は不正なファイルです。";
    if (!isOgg && !EqualsNoCase(ext, ".wav")) {
        Message(kTitleDebug, refused);
        return false;
    }
    CEntryStream stream;
    const bool opened = archive ? stream.OpenEntry(*archive->arc, archive->path, file) : stream.OpenFile(file);
    if (!opened) {
        Message(kTitleWarning, "「 " + Utf8(name) + " 」　サウンドファイルオープンに失敗しました。");
        return false;
    }
    // Each channel plays one format; a file in another is refused, never
    // converted, and the channel stays silent.
    const ChannelFormat want = FormatOfChannel(channel);
    if (isOgg) {
        // The Ogg decoder shows its own message when it fails to open, so this returns without the
        // refusal below. A WAV that fails to open does fall through to it.
        if (ch.Ogg().Open(std::move(stream)) != 0) return false;
        if (ch.Ogg().Rate() == want.rate && ch.Ogg().Channels() == want.channels) return true;
        ch.Ogg().Close();
    } else {
        if (ch.Wav().Open(std::move(stream))) {
            const WavFormat& f = ch.Wav().Format();
            // Tag 1 is plain PCM. The block size must agree as well: 16-bit stereo takes 4 bytes a
            // frame.
            if (f.tag == 1 && f.bitsPerSample == 16 && int32_t(f.rate) == want.rate && f.channels == want.channels &&
                f.blockAlign == want.BlockAlign())
                return true;
            ch.Wav().Close();
        }
    }
    Message(kTitleDebug, refused);
    return false;
}
