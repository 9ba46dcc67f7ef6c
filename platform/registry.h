// The registry: one text file per hive (HKCU, HKLM) in the folder
// $TAV_REGISTRY_DIR, else $XDG_CONFIG_HOME/morvi/ (~/.config/morvi/).
// Keys are paths such as "Software\Morvi\demo" ('\' or '/' between the
// parts, compared without regard to ASCII case); values are texts or 32-bit
// numbers. Texts are kept byte for byte (CP932 for engine paths).
//
// Every change re-reads the hive under a lock and replaces the file through
// a synced temporary file, so two programs writing at once lose nothing and
// a crash never leaves half a hive. A hive file that exists without write
// permission stands for a hive without rights: every change to it fails.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class Hive { CurrentUser, LocalMachine };

struct RegistryValue {
    std::string name;
    bool isNumber = false;
    std::string text;
    uint32_t number = 0;
};

struct RegistryKey {
    std::string path;  // normalised: '\' separated, no leading or trailing '\'
    std::vector<RegistryValue> values;
};

class Registry {
public:
    static std::string Folder();
    static std::string HiveFile(Hive hive);

    static bool KeyExists(Hive hive, std::string_view key);
    // True when the key exists afterwards (its parents need not be listed).
    static bool CreateKey(Hive hive, std::string_view key);
    // False when the key or the value is missing or has the other type.
    static bool ReadString(Hive hive, std::string_view key, std::string_view name, std::string& out);
    static bool ReadNumber(Hive hive, std::string_view key, std::string_view name, uint32_t& out);
    // Create the key when needed.
    static bool WriteString(Hive hive, std::string_view key, std::string_view name, std::string_view value);
    static bool WriteNumber(Hive hive, std::string_view key, std::string_view name, uint32_t value);
    // Removes the key with its sub-keys; true when it was there and is gone.
    static bool DeleteKey(Hive hive, std::string_view key);
};

// The hive file's text form. Parsing is bounded and skips every line it
// does not understand; formatting then parsing gives the same keys.
std::vector<RegistryKey> ParseHive(std::string_view text);
std::string FormatHive(const std::vector<RegistryKey>& keys);
std::string NormaliseRegistryPath(std::string_view key);

}  // namespace plat
