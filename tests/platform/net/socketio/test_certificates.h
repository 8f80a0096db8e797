#pragma once

#include <memory>
#include <string>

#include "platform/store/temp_directory.h"

namespace ludo::platform {

// Certificates made with the openssl command for one test, in a directory removed
// afterwards: a test authority, a server certificate it signed for 127.0.0.1 and
// localhost, one it signed for another host, and a self-signed one for localhost.
class TestCertificates {
  public:
    struct KeyPair {
        std::string key;
        std::string cert;
    };

    // Empty if openssl failed.
    static std::unique_ptr<TestCertificates> create();

    const std::string& authority() const { return authority_; }
    const KeyPair& trusted() const { return trusted_; }
    const KeyPair& otherHost() const { return otherHost_; }
    const KeyPair& selfSigned() const { return selfSigned_; }

  private:
    TestCertificates() = default;
    std::string file(const std::string& name) const { return (directory_.path() / name).string(); }
    bool generate();
    bool issue(const std::string& name, const std::string& commonName,
               const std::string& extensions, KeyPair& pair);

    testing::TempDirectory directory_;
    std::string config_;
    std::string authority_;
    std::string authorityKey_;
    KeyPair trusted_;
    KeyPair otherHost_;
    KeyPair selfSigned_;
};

}  // namespace ludo::platform
