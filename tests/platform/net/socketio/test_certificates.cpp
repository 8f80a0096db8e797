#include "platform/net/socketio/test_certificates.h"

#include <fstream>
#include <vector>

#include "platform/net/socketio/child_process.h"

namespace ludo::platform {
namespace {

constexpr const char* kConfig = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = placeholder
[authority]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[loopback]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost
[elsewhere]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:other.invalid
)";

std::vector<std::string> newKeyArguments(const std::string& key) {
    return {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key};
}

std::vector<std::string> joined(std::vector<std::string> head,
                                const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

std::unique_ptr<TestCertificates> TestCertificates::create() {
    std::unique_ptr<TestCertificates> certificates(new TestCertificates());
    if (!certificates->generate()) return nullptr;
    return certificates;
}

bool TestCertificates::generate() {
    config_ = file("openssl.cnf");
    std::ofstream(config_) << kConfig;
    authority_ = file("authority.pem");
    authorityKey_ = file("authority.key");
    selfSigned_ = {file("self.key"), file("self.pem")};
    const bool authorityMade = ChildProcess::run(
        joined({"openssl", "req", "-x509", "-config", config_, "-extensions", "authority", "-days",
                "2", "-subj", "/CN=Ludo Test Authority", "-out", authority_},
               newKeyArguments(authorityKey_)));
    const bool selfSignedMade = ChildProcess::run(
        joined({"openssl", "req", "-x509", "-config", config_, "-extensions", "loopback", "-days",
                "2", "-subj", "/CN=localhost", "-out", selfSigned_.cert},
               newKeyArguments(selfSigned_.key)));
    return authorityMade && selfSignedMade && issue("trusted", "localhost", "loopback", trusted_) &&
           issue("other", "other.invalid", "elsewhere", otherHost_);
}

bool TestCertificates::issue(const std::string& name, const std::string& commonName,
                             const std::string& extensions, KeyPair& pair) {
    pair = {file(name + ".key"), file(name + ".pem")};
    const std::string request = file(name + ".csr");
    return ChildProcess::run(joined({"openssl", "req", "-new", "-config", config_, "-subj",
                                     "/CN=" + commonName, "-out", request},
                                    newKeyArguments(pair.key))) &&
           ChildProcess::run({"openssl", "x509", "-req", "-in", request, "-CA", authority_,
                              "-CAkey", authorityKey_, "-set_serial", "2", "-days", "2", "-extfile",
                              config_, "-extensions", extensions, "-out", pair.cert});
}

}  // namespace ludo::platform
