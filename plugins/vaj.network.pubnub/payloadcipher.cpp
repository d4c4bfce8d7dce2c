/*
 * Decrypts one AES-256-CBC payload through OpenSSL's EVP interface and returns an empty array on
 * any failure.
 */
#include "plugins/vaj.network.pubnub/payloadcipher.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace vaj {

QByteArray decryptPayload(const QByteArray& key, const QByteArray& iv, const QByteArray& payload)
{
    // The cipher reads exactly 32 key and 16 IV bytes: anything else would read past the buffers.
    if (key.size() != payloadKeySize || iv.size() != payloadIvSize)
        return QByteArray();
    // Frees the context on every return path.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context
        || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
               reinterpret_cast<const unsigned char*>(key.constData()),
               reinterpret_cast<const unsigned char*>(iv.constData()))
            != 1)
        return QByteArray();
    // One extra block of room, since EVP may write up to a block more than its input; a 48-byte
    // payload gets an 80-byte buffer.
    QByteArray plain(payload.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    const bool ok = EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                        reinterpret_cast<const unsigned char*>(payload.constData()), payload.size())
            == 1
        && EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &last)
            == 1;
    if (!ok) {
        // Wipes any partial plaintext before the buffer is freed.
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        return QByteArray();
    }
    // Strips the spare room and the removed padding, leaving only the decrypted bytes.
    plain.truncate(written + last);
    return plain;
}

} // namespace vaj
