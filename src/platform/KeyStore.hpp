#pragma once
#include "platform/Crypto.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Runtime;

// Named 256-bit keys for data kept protected at rest, one file per name in a folder of this
// computer's user: `secure_key_dir`, or $XDG_CONFIG_HOME/velkaro/keys; never the documents
// folder, where the data they protect lies. The folder is 0700, each file 0600.
class KeyStore {
public:
    explicit KeyStore(Runtime& rt);
    // `folder` empty: no keys at all.
    KeyStore(std::string folder, std::string documents);

    // The key kept under `name` (letters, digits, "-" and "_"), made from random bytes the first
    // time. Empty when the file cannot be read, has the wrong size or cannot be made; such a
    // file is left as it is.
    std::optional<crypto::Key256> key(std::string_view name) const;
    const std::string& folder() const { return m_folder; }

    // Where the keys live when `secure_key_dir` is empty; empty when the home is unknown.
    static std::string defaultFolder();

private:
    bool folderReady() const;

    std::string m_folder;
    std::string m_documents;
};

} // namespace platform
