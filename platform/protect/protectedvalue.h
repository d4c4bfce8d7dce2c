#pragma once

#include <QByteArray>
#include <QString>

namespace vaj::platform {

// Secrets that settings files keep (client secret, refresh token, MAC key) are sealed with
// AES-256-GCM under a random key of the user's own. The key lives in a file of mode 0600 in the
// data folder, made once with O_CREAT|O_EXCL; a key file that another user owns or that others may
// read is not used. Each value gets a fresh nonce; the stored text is the Base64 of a version
// byte, the nonce, the ciphertext and the tag. Both functions are safe on any thread.

// "<data folder>/protect.key".
QString defaultProtectionKeyFile();

// The stored form of the value; empty when the key cannot be made or read.
QString protectValue(const QByteArray& clear, const QString& keyFile = defaultProtectionKeyFile());

// The clear bytes; empty when the text is not a value sealed with this key, was changed, or the
// key file is missing or unsafe. Never makes a key.
QByteArray unprotectValue(const QString& stored, const QString& keyFile = defaultProtectionKeyFile());

} // namespace vaj::platform
