#include "engine/sound/oggdecoder.h"

#include <utility>

#include "platform/msgbox.h"

namespace {

constexpr const char* kTitleError = "エラー";

size_t ReadCallback(void* dst, size_t size, size_t count, void* stream) {
    return static_cast<CEntryStream*>(stream)->Read(dst, size, count);
}
int SeekCallback(void* stream, ogg_int64_t offset, int origin) {
    return static_cast<CEntryStream*>(stream)->Seek(offset, origin);
}
// The stream belongs to the decoder context, not to libvorbisfile.
int CloseCallback(void*) { return 0; }
long TellCallback(void* stream) { return long(static_cast<CEntryStream*>(stream)->Tell()); }

const ov_callbacks kCallbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};

}  // namespace

void COggDecoder::Report(const char* text) {
    if (CurrentThreadId() != m_nOwnerThread) m_Deferred = text;
    else plat::ShowMessageBox(kTitleError, text, plat::MsgButtons::Ok, plat::MsgIcon::Error);
}

std::string COggDecoder::TakeDeferredMessage() {
    ScopedLock lock(m_Lock);
    return std::exchange(m_Deferred, {});
}

int COggDecoder::Open(CEntryStream&& stream) {
    ScopedLock lock(m_Lock);
    if (m_bOpen) Close();
    m_nOwnerThread = CurrentThreadId();
    m_Stream = std::move(stream);
    if (ov_open_callbacks(&m_Stream, &m_File, nullptr, 0, kCallbacks) != 0) {
        Report("PCMデータのオープンに失敗しました。");
        m_Stream.Close();
        return -1;
    }
    m_bOpen = true;
    // Looping and restarting need seeks; a stream that cannot seek is no use.
    if (!ov_seekable(&m_File)) {
        Report("seekableではありませんでした。");
        Close();
        return -1;
    }
    const vorbis_info* info = ov_info(&m_File, -1);
    if (!info) {
        Report("PCM情報が取得できませんでした。");
        Close();
        return -1;
    }
    m_nChannels = info->channels;
    m_nRate = int(info->rate);
    m_qwPosition = 0;
    return 0;
}

size_t COggDecoder::Read(uint8_t* dst, size_t maxBytes, bool clipAtLoopEnd) {
    ScopedLock lock(m_Lock);
    if (!m_bOpen || m_nChannels <= 0) return 0;
    const size_t block = size_t(m_nChannels) * 2;
    size_t want = maxBytes / block * block;
    // A read that would pass the loop end stops on it; at the loop end
    // itself nothing is read, so the caller jumps back however the halves
    // and the loop end line up.
    if (clipAtLoopEnd && HasLoopEnd() && m_qwPosition <= m_qwLoopEnd &&
        m_qwLoopEnd < m_qwPosition + int64_t(want / block))
        want = size_t(m_qwLoopEnd - m_qwPosition) * block;
    size_t filled = 0;
    while (filled < want) {
        int section = 0;
        const long got = ov_read(&m_File, reinterpret_cast<char*>(dst + filled), int(want - filled), 0, 2, 1, &section);
        if (got <= 0) break;  // the end, or a damaged packet: the data end here
        filled += size_t(got);
        m_qwPosition += got / long(block);
    }
    return filled;
}

int COggDecoder::Seek(int64_t sample) {
    ScopedLock lock(m_Lock);
    if (!m_bOpen || ov_pcm_seek(&m_File, sample) != 0) {
        Report("oggデータのシークに失敗しました。");
        return 0;
    }
    m_qwPosition = sample;
    return 1;
}

int COggDecoder::Close() {
    ScopedLock lock(m_Lock);
    if (!m_bOpen) return 1;
    m_bOpen = false;
    m_nChannels = m_nRate = 0;
    const int cleared = ov_clear(&m_File);
    m_Stream.Close();
    if (cleared != 0) {
        Report("PCMデータのクローズに失敗しました。");
        return 0;
    }
    return 1;
}
