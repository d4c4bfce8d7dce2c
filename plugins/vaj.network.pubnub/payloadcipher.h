#pragma once

#include <QByteArray>

namespace vaj {

constexpr int payloadKeySize = 32;
constexpr int payloadIvSize = 16;

// AES-256-CBC with PKCS#7 padding. Empty for a key or IV of the wrong size, a wrong key or a bad
// padding.
QByteArray decryptPayload(const QByteArray& key, const QByteArray& iv, const QByteArray& payload);

} // namespace vaj
