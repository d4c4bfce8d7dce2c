#include "contenthashstage.h"

#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <memory>
#include <openssl/evp.h>

namespace vaj::fswatch {

namespace {

// Files are hashed here, beside the writer: a large file holds up neither the other changes nor
// the rest of the global pool. Shared by every watched tree.
QThreadPool& hashPool()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(qBound(2, QThread::idealThreadCount() / 2, 4));
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

} // namespace

tasks::Task ContentHashStage::start(quint64 documentId, quint64 serial, const QString& filePath,
    const tasks::CancellationToken& token, std::function<void(Change)> deliver)
{
    return tasks::Task::run(
        [documentId, serial, filePath, deliver = std::move(deliver)](const tasks::CancellationToken& token) {
            Change hashed { Change::Hashed, filePath, {} };
            hashed.documentId = documentId;
            hashed.serial = serial;
            hashed.hashed = helper::hashStillFile(filePath, [&token] { return token.isCanceled(); });
            if (hashed.hashed.status != helper::StillFileHash::Canceled && !token.isCanceled())
                deliver(std::move(hashed));
        },
        token, &hashPool());
}

qint64 ContentHashStage::retryDelayMs(int retry)
{
    if (retry < 1 || retry > maxRetries)
        return -1;
    return qMin<qint64>(qint64(firstRetryMs) << (retry - 1), maxRetryMs);
}

QByteArray ContentHashStage::hashFile(const QString& filePath, const tasks::CancellationToken& token)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha512(), nullptr) != 1)
        return {};
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        // A large file is not read to its end once the writer is asked to stop.
        if (token.isCanceled())
            return {};
        const qint64 read = file.read(buffer.data(), buffer.size());
        if (read < 0)
            return {};
        if (read == 0)
            break;
        EVP_DigestUpdate(context.get(), buffer.constData(), size_t(read));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
}

} // namespace vaj::fswatch
