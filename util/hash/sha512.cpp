/*
 * Wraps an OpenSSL EVP digest context behind a private struct. Its ok flag turns false on any
 * failure and once the result is taken, so later addData calls do nothing and a second hexResult
 * gives a null string. Free functions hash a byte array or a whole device and check the hex form.
 */
#include "sha512.h"

#include <QIODevice>
#include <openssl/evp.h>

namespace vaj::helper {

struct Sha512::Context
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // False when allocation or initialisation fails, and then every later step is skipped.
    bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha512(), nullptr) == 1;
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Sha512::Sha512()
    : d(new Context)
{
}

Sha512::~Sha512() = default;

void Sha512::addData(const char* data, qint64 size)
{
    if (d->ok && size > 0)
        d->ok = EVP_DigestUpdate(d->ctx, data, size_t(size)) == 1;
}

QString Sha512::hexResult()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!d->ok || EVP_DigestFinal_ex(d->ctx, digest, &length) != 1) {
        d->ok = false;
        return QString();
    }
    // The context is finalized, so further additions are refused.
    d->ok = false;
    // The 64 digest bytes become 128 hex digits, and toHex writes them in lower case.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

QString sha512Hex(const QByteArray& data)
{
    Sha512 hash;
    hash.addData(data.constData(), data.size());
    return hash.hexResult();
}

QString sha512Hex(QIODevice& device)
{
    // Sequential devices cannot seek back, so they always give a null hash.
    if (!device.isOpen() || !device.seek(0))
        return QString();
    Sha512 hash;
    QByteArray buffer(int(HashReadSize), Qt::Uninitialized);
    for (;;) {
        const qint64 read = device.read(buffer.data(), buffer.size());
        if (read < 0)
            return QString();
        if (read == 0)
            break;
        hash.addData(buffer.constData(), read);
    }
    return hash.hexResult();
}

bool isSha512Hex(const QString& text)
{
    if (text.size() != 128)
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f')))
            return false;
    }
    return true;
}

} // namespace vaj::helper
