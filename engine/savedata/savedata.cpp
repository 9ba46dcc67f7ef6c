/*
 * Moves game state between the running engine and the save folder. Saving captures state into
 * plain records, encodes them to bytes and writes those through WriteFile; loading goes through
 * ReadFile, a decoder and then the live objects. Attach has to come first, as it supplies the
 * folder and the objects that the other methods work on. Failures are mostly reported to the
 * player where they occur, so callers need only the return value.
 */
#include "engine/savedata/savedata.h"

#include <cstdio>
#include <vector>

#include "engine/savedata/globalfile.h"
#include "engine/savedata/readalfile.h"
#include "engine/savedata/savefolder.h"
#include "engine/savedata/slotformat.h"
#include "engine/savedata/slotscene.h"
#include "engine/savedata/systemfile.h"
#include "engine/scene/sceneruntime.h"
#include "engine/script/scriptengine.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/path.h"

namespace {

constexpr const char* kConfirm = "確認";
constexpr const char* kError = "エラー";

void Tell(const char* title, const char* text) {
    plat::ShowMessageBox(title, text, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
}

// readal.dat and global.dat are bounded by what the engine could hold;
// anything larger is not one of ours.
constexpr size_t kSmallFileMax = 64u << 20;

// Missing is kept apart from Failed because a first start has no files: the loaders then create
// one, while a failed read leaves the existing file alone.
enum class Read { Ok, Missing, Failed };

// Reads a whole file into `bytes`. The size is compared with `limit` before the buffer grows, so
// an oversized file costs no memory, and a read shorter than the reported size counts as failed.
Read ReadFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    if (!plat::FileExists(path)) return Read::Missing;
    plat::File f;
    if (!f.OpenRead(path) || !f.Lock(false)) return Read::Failed;
    int64_t size = f.Size();
    if (size < 0 || static_cast<uint64_t>(size) > limit) return Read::Failed;
    bytes.resize(static_cast<size_t>(size));
    if (f.Read(bytes.data(), bytes.size()) != size) return Read::Failed;
    return Read::Ok;
}

}  // namespace

// The pointers are borrowed, not owned. The shell may be null: each use checks it, and slots then
// save and load without the sound and prompt side.
void CSaveData::Attach(std::string folder, CScriptEngine* script, CSceneRuntime* scene, CSettings* settings,
                       ISlotShell* shell) {
    m_Folder = std::move(folder);
    m_pScript = script;
    m_pScene = scene;
    m_pSettings = settings;
    m_pShell = shell;
}

std::string CSaveData::FilePath(std::string_view name) const { return plat::JoinPath(m_Folder, name); }
std::string CSaveData::SlotPath(int slot) const { return FilePath(SlotFileName(slot)); }
std::string CSaveData::ThumbnailPath(int slot) const { return FilePath(ThumbnailFileName(slot)); }

bool CSaveData::WriteFile(std::string_view name, const void* data, size_t size) const {
    // An empty folder means none could be chosen; refusing here lets each caller show its own
    // failure message.
    if (m_Folder.empty()) return false;
    return plat::WriteFileAtomic(FilePath(name), data, size);
}

int CSaveData::SaveSlot(int slot, const uint32_t* thumbnail, int width, int height, std::string_view comment) {
    if (slot < 0 || slot >= kSlotCount || !m_pScript || !m_pScene) return 0;
    // Capturing and encoding finish in memory before the first write, so the file is a single
    // snapshot of the scene.
    SlotData data;
    CaptureSlot(*m_pScript, *m_pScene, data);
    if (m_pShell) m_pShell->CaptureSound(data.sound);
    data.header.comment = std::string(comment.substr(0, 31));
    std::vector<uint8_t> bytes = EncodeSlot(data);
    if (!WriteFile(SlotFileName(slot), bytes.data(), bytes.size())) {
        Tell(kConfirm, "セーブに失敗しました。");
        return 0;
    }
    if (thumbnail) {
        // The height may be negative, so its magnitude gives the rows; widening before the
        // negation keeps even the smallest int from overflowing. For 160 x -90 the size is 160 *
        // 90 * 4 = 57600 bytes.
        size_t rows = static_cast<size_t>(height < 0 ? -static_cast<int64_t>(height) : height);
        size_t size = static_cast<size_t>(width > 0 ? width : 0) * rows * 4;
        if (!WriteFile(ThumbnailFileName(slot), thumbnail, size)) {
            Tell(kConfirm, "セーブに失敗しました。");
            return 0;
        }
    }
    // Both report their own failures, and their results do not change the return value: the slot
    // itself is already written.
    SaveGlobalFile();
    SaveReadHistory();
    return 1;
}

int CSaveData::LoadSlot(int slot, int ask) {
    if (slot < 0 || slot >= kSlotCount || !m_pScript || !m_pScene || m_Folder.empty()) return 0;
    const std::string path = SlotPath(slot);
    if (!plat::FileExists(path)) return 0;
    if (ask == 1) {
        // Without a shell the answer is -1, the same as when the prompt screen cannot run, so both
        // cases lead to the message box.
        int answer = m_pShell ? m_pShell->AskLoad() : -1;
        if (answer == -1) {
            int box = plat::ShowMessageBox(kConfirm, "ロードします。よろしいですか？", plat::MsgButtons::OkCancel,
                                           plat::MsgIcon::Question);
            answer = box == plat::kMsgOk || box == plat::kMsgYes ? 1 : 0;
        }
        if (answer != 1) return 0;
    }
    std::vector<uint8_t> bytes;
    if (ReadFile(path, bytes, kSlotFileMax) != Read::Ok) {
        Tell(kError, "ロードに失敗しました。");
        return 0;
    }
    SlotData data;
    SlotDecode decoded = DecodeSlot(bytes.data(), bytes.size(), data);
    if (decoded == SlotDecode::Empty) {
        Tell("警告", "データがセーブされていません。");
        return 0;
    }
    // CheckSlot compares the decoded data with the script and scene, and an empty result means no
    // objection. This is the last point where the load can be refused, because the steps below
    // change the running game.
    if (decoded == SlotDecode::Damaged || !CheckSlot(*m_pScript, *m_pScene, data).empty()) {
        Tell(kError, "ロードに失敗しました。");
        return 0;
    }
    // Old channels stop before the scene is rebuilt; the slot's own sound starts only at the end,
    // after SceneLoaded.
    if (m_pShell) m_pShell->StopAllSound();
    RestoreSlot(*m_pScript, *m_pScene, *m_pSettings, data, slot == kQuickSlot);
    SaveReadHistory();
    if (m_pShell) {
        m_pShell->SceneLoaded();
        m_pShell->ResumeSound(data.sound);
    }
    return 1;
}

bool CSaveData::ReadSlotSummary(int slot, SlotSummary& summary) const {
    if (slot < 0 || slot >= kSlotCount || m_Folder.empty()) return false;
    const std::string path = SlotPath(slot);
    std::vector<uint8_t> bytes;
    plat::File f;
    if (!f.OpenRead(path) || !f.Lock(false)) return false;
    // Only the first 0x70 (112) bytes are read, which keeps listing many slots cheap. A shorter
    // file has no full summary and gives false.
    uint8_t head[0x70] = {};
    if (f.ReadAt(0, head, sizeof head) != static_cast<int64_t>(sizeof head)) return false;
    if (!DecodeSlotSummary(head, sizeof head, summary)) return false;
    summary.writeTime = plat::FileWriteTime(path);
    return true;
}

void CSaveData::LoadSystemFile() {
    if (!m_pSettings) return;
    // A reference to the live settings, so the assignments and the decoding below take effect
    // directly.
    SettingsRecord& current = m_pSettings->Current();
    std::vector<uint8_t> bytes;
    switch (ReadFile(FilePath("system.dat"), bytes, kSystemFileSize * 1024)) {
    case Read::Missing:
        // First start: the defaults with the first-start values.
        current = m_pSettings->Defaults();
        current.smoothText = 1;
        current.autoMode = 0;
        current.autoTimerArmed = 0;
        current.contentSwitch = 1;
        current.fontSize = 20;
        // Written after the values above are set, so the next start finds a file and takes the Ok
        // path.
        SaveSystemFile();
        return;
    case Read::Failed: Tell(kError, "システム情報のロードに失敗しました。"); return;
    case Read::Ok:
        if (!DecodeSystemFile(bytes.data(), bytes.size(), current)) Tell(kError, "システム情報のロードに失敗しました。");
        return;
    }
}

bool CSaveData::SaveSystemFile() {
    if (!m_pSettings) return false;
    std::vector<uint8_t> bytes = EncodeSystemFile(m_pSettings->Current());
    if (WriteFile("system.dat", bytes.data(), bytes.size())) return true;
    Tell(kConfirm, "システム情報のセーブに失敗しました。");
    return false;
}

void CSaveData::LoadGlobalFile() {
    if (!m_pScript) return;
    std::vector<uint8_t> bytes;
    std::vector<VarRecord> globals;
    switch (ReadFile(FilePath("global.dat"), bytes, kSmallFileMax)) {
    // With no file yet, the globals as they stand now become its first contents.
    case Read::Missing: SaveGlobalFile(); return;
    case Read::Failed: Tell(kError, "グローバル変数のロードに失敗しました。"); return;
    case Read::Ok:
        if (!DecodeGlobalFile(bytes.data(), bytes.size(), globals)) {
            Tell(kError, "グローバル変数のロードに失敗しました。");
            return;
        }
        // The live list is cleared only after the decode succeeded, so a damaged file leaves the
        // globals as they were. Without the clearing, loaded records would be added to the old
        // ones.
        m_pScript->Globals().ClearList();
        AddRecords(m_pScript->Globals(), globals);
        return;
    }
}

bool CSaveData::SaveGlobalFile() {
    if (!m_pScript) return false;
    std::vector<uint8_t> bytes = EncodeGlobalFile(RecordsOf(m_pScript->Globals()));
    if (WriteFile("global.dat", bytes.data(), bytes.size())) return true;
    Tell(kConfirm, "グローバル変数のセーブに失敗しました。");
    return false;
}

void CSaveData::LoadReadHistory() {
    if (!m_pScript) return;
    std::vector<uint8_t> bytes;
    std::vector<VarRecord> records;
    CReadHistory& history = m_pScript->ReadHistory();
    switch (ReadFile(FilePath("readal.dat"), bytes, kSmallFileMax)) {
    case Read::Missing:
        // Creates a file of zero bytes, which DecodeReadHistory accepts as an empty history at the
        // next start.
        if (!WriteFile("readal.dat", nullptr, 0)) Tell(kConfirm, "既読情報のセーブに失敗しました。");
        return;
    case Read::Failed: Tell(kError, "既読情報のロードに失敗しました。"); return;
    case Read::Ok:
        if (!DecodeReadHistory(bytes.data(), bytes.size(), records)) {
            Tell(kError, "既読情報のロードに失敗しました。");
            return;
        }
        // As with the globals, the old history goes only once the new records are complete.
        history.Clear();
        for (const VarRecord& r : records) history.AddRecord(r.name, r.word);
        return;
    }
}

bool CSaveData::SaveReadHistory() {
    if (!m_pScript) return false;
    // Has to come before the encoding, so that anything this call changes in the history is in the
    // list being written.
    m_pScript->TouchReadRecord();
    std::vector<uint8_t> bytes = EncodeReadHistory(m_pScript->ReadHistory().List());
    if (WriteFile("readal.dat", bytes.data(), bytes.size())) return true;
    Tell(kConfirm, "既読情報のセーブに失敗しました。");
    return false;
}
