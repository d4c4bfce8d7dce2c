#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

namespace vaj::helper {

// Incremental SHA-512 (OpenSSL EVP) giving the lower-case hexadecimal text that names blobs and
// document contents.
class Sha512
{
public:
    Sha512();
    ~Sha512();
    Sha512(const Sha512&) = delete;
    Sha512& operator=(const Sha512&) = delete;

    void addData(const char* data, qint64 size);
    // The 128 hex digits of everything added; null when the digest could not be computed. Ends
    // the computation.
    QString hexResult();

private:
    struct Context;
    std::unique_ptr<Context> d;
};

// Size of the pieces in which files are read for hashing and copying.
constexpr qint64 HashReadSize = 1024 * 1024;

QString sha512Hex(const QByteArray& data);
// Hashes the whole device from its start, whatever its current position; leaves it at its end.
// Null when the device cannot seek to its start or a read fails.
QString sha512Hex(QIODevice& device);
// Exactly 128 characters, each 0-9 or a-f.
bool isSha512Hex(const QString& text);

} // namespace vaj::helper
