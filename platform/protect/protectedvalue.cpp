/*
 * Seals and opens small secrets with AES-256-GCM under a per-user key file, using OpenSSL.
 * protectValue loads the key or, when that fails, creates it and loads it again; it then fills one
 * buffer with a version byte, a random nonce, the ciphertext and the tag, and returns its Base64.
 * unprotectValue checks the size and the version byte and loads the key without ever creating one.
 * It authenticates the version byte as additional data before it decrypts. Key bytes and decrypted
 * bytes are kept in SecretBuffer, which wipes them when it goes out of scope.
 */
#include "platform/protect/protectedvalue.h"

#include "platform/folders/privatefolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vaj::platform {

namespace {

// Stored as the first byte and fed to GCM as additional data, so a changed version byte makes the
// tag check fail.
constexpr char formatVersion = 1;
constexpr int keySize = 32;
constexpr int nonceSize = 12;
constexpr int tagSize = 16;

// Bytes that are wiped before their memory is given back.
class SecretBuffer
{
public:
    explicit SecretBuffer(int size)
        : m_bytes(size, '\0')
    {
    }
    ~SecretBuffer() { OPENSSL_cleanse(m_bytes.data(), size_t(m_bytes.size())); }
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;
    unsigned char* data() { return reinterpret_cast<unsigned char*>(m_bytes.data()); }
    int size() const { return m_bytes.size(); }
    void resize(int size) { m_bytes.resize(size); }
    QByteArray bytes() const { return QByteArray(m_bytes.constData(), m_bytes.size()); }

private:
    QByteArray m_bytes;
};

// Repeats a read or write (given the offset, returning what it moved) until size bytes went through.
template <typename Transfer> bool transferAll(int size, Transfer transfer)
{
    // A result of 0 counts as failure, so the loop cannot spin on end of file; EINTR retries at
    // the same offset. Example: with size 32, a read of 20 and then one of 12 take done to 20,
    // then 32, and the call returns true.
    int done = 0;
    while (done < size) {
        const ssize_t n = transfer(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
}

bool readExactly(int fd, unsigned char* into, int size)
{
    return transferAll(size, [&](int done) { return ::read(fd, into + done, size_t(size - done)); });
}

bool writeExactly(int fd, const unsigned char* from, int size)
{
    return transferAll(size, [&](int done) { return ::write(fd, from + done, size_t(size - done)); });
}

// Reads the key only from a regular file of ours that nobody else may read or write.
bool loadKey(const QString& keyFile, SecretBuffer* key)
{
    const QByteArray path = QFile::encodeName(keyFile);
    // O_NOFOLLOW makes open fail on a symbolic link, so a link planted at the key's path is never
    // followed.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    // The checks run on the descriptor already opened, so the file checked is the file read. The
    // mask 0077 rejects any group or other permission, and a size other than keySize is refused
    // before anything is read.
    const bool safe = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 0077) == 0 && st.st_size == keySize;
    const bool read = safe && readExactly(fd, key->data(), keySize);
    ::close(fd);
    return read;
}

bool createKey(const QString& keyFile)
{
    if (!makePrivatePath(QFileInfo(keyFile).absolutePath()))
        return false;
    const QByteArray path = QFile::encodeName(keyFile);
    // O_CREAT with O_EXCL fails when the file already exists, so an existing key is never
    // overwritten; mode 0600 makes the file private from the moment it exists.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST; // made by someone else meanwhile: load that one
    SecretBuffer key(keySize);
    const bool written
        = RAND_bytes(key.data(), keySize) == 1 && writeExactly(fd, key.data(), keySize) && ::fsync(fd) == 0;
    ::close(fd);
    // A key that was not fully generated, written and synced is deleted, so no half-made key file
    // is left for later calls.
    if (!written)
        ::unlink(path.constData());
    return written;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

QString defaultProtectionKeyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/protect.key");
}

QString protectValue(const QByteArray& clear, const QString& keyFile)
{
    SecretBuffer key(keySize);
    // Load first and create only when loading fails, then load again. Because createKey returns
    // true on EEXIST, a key made by another process at the same moment is simply read.
    if (!loadKey(keyFile, &key) && !(createKey(keyFile) && loadKey(keyFile, &key)))
        return QString();

    // Layout: 1 version byte, nonceSize nonce bytes, as many ciphertext bytes as clear bytes, then
    // tagSize tag bytes. Example: 5 clear bytes give 34 bytes, which become 48 Base64 characters.
    QByteArray sealed(1 + nonceSize + clear.size() + tagSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    out[0] = formatVersion;
    unsigned char* nonce = out + 1;
    unsigned char* cipherText = nonce + nonceSize;
    if (RAND_bytes(nonce, nonceSize) != 1)
        return QString();

    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    // GCM is a stream mode, so the ciphertext is exactly as long as the clear text and the final
    // call adds no bytes; the tag is then written into the last tagSize bytes.
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &length, out, 1) == 1 // the version is authenticated too
        && EVP_EncryptUpdate(ctx.get(), cipherText, &length,
               reinterpret_cast<const unsigned char*>(clear.constData()), clear.size())
            == 1
        && EVP_EncryptFinal_ex(ctx.get(), cipherText + length, &length) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagSize, cipherText + clear.size()) == 1;
    return ok ? QString::fromLatin1(sealed.toBase64()) : QString();
}

QByteArray unprotectValue(const QString& stored, const QString& keyFile)
{
    const QByteArray sealed = QByteArray::fromBase64(stored.toLatin1());
    // Anything shorter than the version byte, nonce and tag together (29 bytes) cannot be a sealed
    // value.
    if (sealed.size() < 1 + nonceSize + tagSize || sealed.at(0) != formatVersion)
        return QByteArray();
    SecretBuffer key(keySize);
    if (!loadKey(keyFile, &key))
        return QByteArray();

    const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
    const unsigned char* nonce = in + 1;
    const unsigned char* cipherText = nonce + nonceSize;
    const int cipherSize = sealed.size() - 1 - nonceSize - tagSize;
    // The spare bytes give the decrypt calls room beyond the ciphertext; the resize below trims
    // the buffer to what was actually produced.
    SecretBuffer clear(cipherSize + 16);
    QByteArray tag(reinterpret_cast<const char*>(cipherText + cipherSize), tagSize);

    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    int total = 0;
    // (total = length, true) records what Update produced, so Final writes after it. The tag must
    // be set before DecryptFinal, which is where GCM compares it. A mismatch makes Final fail, and
    // then nothing decrypted is returned.
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &length, in, 1) == 1
        && EVP_DecryptUpdate(ctx.get(), clear.data(), &length, cipherText, cipherSize) == 1
        && (total = length, true)
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), clear.data() + total, &length) == 1;
    if (!ok)
        return QByteArray();
    clear.resize(total + length);
    return clear.bytes();
}

} // namespace vaj::platform
