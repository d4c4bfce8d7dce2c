#include "thumbnailserviceimpl.h"

#include "imagethumbnail.h"
#include "model/domainmodel.h"
#include "pdfthumbnailer.h"
#include "platform/folders/privatefolder.h"
#include "typeicons.h"
#include "vaj/core/logging/logstream.h"

#include <QCache>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMimeDatabase>
#include <QRunnable>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QVector>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <sys/stat.h>

using vaj::core::logging::LoggerPtr;

namespace {

// Larger requests would make renders of hundreds of megabytes; no view shows such thumbnails.
constexpr int MaxEdge = 4096;

struct Waiter
{
    QUuid clientId;
    qulonglong documentId;
    bool operator==(const Waiter& other) const
    {
        return clientId == other.clientId && documentId == other.documentId;
    }
};

// The file's size and modification time, so that an edited file is a new picture; "absent" for a
// missing file.
QString fileStamp(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("absent");
    return QStringLiteral("%1-%2.%3")
        .arg(qint64(info.st_size))
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec));
}

QByteArray md5Hex(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// "<document id>_<width>x<height>_": every disk picture of one document at one size starts so.
QString diskPrefix(qulonglong documentId, const QSize& size)
{
    return QString::number(documentId) + '_' + sizeText(size) + '_';
}

bool isPdf(const QString& path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

} // namespace

struct ThumbnailServiceImpl::Request
{
    QString path;
    qulonglong documentId;
    QSize size;
    QString diskName;
};

struct ThumbnailServiceImpl::Private
{
    Private(LoggerPtr logger, int cacheSize)
        : logger(std::move(logger))
        , cachePath(
              QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/thumbs"))
        , pdf(QThread::idealThreadCount())
    {
        memoryCache.setMaxCost(qMax(1, cacheSize));
        clock.start();
        worker.setAutoDelete(false);
    }

    // Queues the job and wakes one pool thread for it.
    void post(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> locker(lock);
            jobs.push_back(std::move(job));
        }
        pool.start(&worker);
    }

    // One runnable for all jobs: the jobs pass through our own queue and lock, so their data is
    // handed over in a way that ThreadSanitizer can follow, unlike Qt 5's pool internals.
    class Worker : public QRunnable
    {
    public:
        explicit Worker(Private* d)
            : d(d)
        {
        }
        void run() override
        {
            std::function<void()> job;
            {
                std::lock_guard<std::mutex> locker(d->lock);
                if (d->jobs.empty())
                    return;
                job = std::move(d->jobs.front());
                d->jobs.pop_front();
            }
            job();
        }

    private:
        Private* const d;
    };

    const LoggerPtr logger;
    const QString cachePath;
    QMimeDatabase mimeTypes;
    TypeIcons icons;
    PdfThumbnailer pdf;
    std::atomic<bool> accepting { true };
    std::atomic<int> retryDelay { 10000 };
    std::atomic<int> pdfTimeLimit { 5000 };
    QElapsedTimer clock;

    std::mutex lock; // guards the four containers below
    std::deque<std::function<void()>> jobs;
    QCache<QByteArray, QImage> memoryCache; // every image costs 1
    QHash<QByteArray, QVector<Waiter>> pendingRequests;
    QHash<QByteArray, qint64> retryAfter; // keys that gave no image -> clock time of the next try

    Worker worker { this };
    QThreadPool pool; // last, so that it goes first
};

ThumbnailServiceImpl::ThumbnailServiceImpl(LoggerPtr logger, int cacheSize, QObject* parent)
    : QObject(parent)
    , d(new Private(std::move(logger), cacheSize))
{
    d->pool.setMaxThreadCount(qMax(QThread::idealThreadCount(), 10));
    if (!vaj::platform::makePrivatePath(d->cachePath)) {
        VAJ_LOG(d->logger, Trace) << "Could not create the thumbnail folder " << d->cachePath;
    }
}

ThumbnailServiceImpl::~ThumbnailServiceImpl()
{
    d->accepting = false;
    d->pool.waitForDone();
    // The jobs last used the containers under the lock: taking it once more hands them on to
    // their destruction in a way ThreadSanitizer follows, as the jobs' own hand-over does (Qt's
    // wait above orders them too, out of its sight).
    std::lock_guard<std::mutex> locker(d->lock);
}

void ThumbnailServiceImpl::setRetryDelay(int msecs)
{
    d->retryDelay = qMax(0, msecs);
}

void ThumbnailServiceImpl::setPdfTimeLimit(int msecs)
{
    d->pdfTimeLimit = qMax(0, msecs);
}

QImage ThumbnailServiceImpl::thumbnail(
    const QString& path, qulonglong documentId, const QSize& size, const QUuid& clientId)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "thumbnailserviceimpl.cpp",
        "thumbnail() is called on the user-interface thread only");
    if (path.isEmpty() || size.isEmpty() || size.width() > MaxEdge || size.height() > MaxEdge
        || !d->accepting)
        return {};
    const QString stamp = fileStamp(path);
    const QByteArray key = md5Hex(QStringLiteral("%1-%2-%3").arg(path, sizeText(size), stamp));
    {
        std::lock_guard<std::mutex> locker(d->lock);
        if (const QImage* cached = d->memoryCache.object(key))
            return *cached;
        const Waiter waiter { clientId, documentId };
        auto pending = d->pendingRequests.find(key);
        if (pending != d->pendingRequests.end()) {
            if (!pending->contains(waiter))
                pending->append(waiter);
            return {};
        }
        auto failed = d->retryAfter.find(key);
        if (failed != d->retryAfter.end()) {
            if (d->clock.elapsed() < failed.value())
                return {};
            d->retryAfter.erase(failed);
        }
        d->pendingRequests.insert(key, { waiter });
    }
    // The path is in the disk name's hash so that a reused document id never finds another
    // file's picture.
    const Request request { path, documentId, size,
        diskPrefix(documentId, size) + QString::fromLatin1(md5Hex(path + '\n' + stamp).left(16))
            + QStringLiteral(".jpg") };
    d->post([this, key, request] { render(key, request); });
    return {};
}

void ThumbnailServiceImpl::render(const QByteArray& key, const Request& request)
{
    if (!d->accepting)
        return;
    QImage image;
    if (isPdf(request.path)) {
        const QString diskPath = d->cachePath + '/' + request.diskName;
        if (QFile::exists(diskPath)) {
            QImageReader reader(diskPath);
            reader.setDecideFormatFromContent(true);
            image = reader.read();
            if (image.isNull()) {
                QFile::remove(diskPath); // damaged: render afresh
            } else {
                VAJ_LOG(d->logger, Trace) << "Read thumbnail of " << request.path << " at "
                                          << sizeText(request.size) << " from disk";
            }
        }
        if (image.isNull()) {
            if (!d->accepting)
                return;
            image = d->pdf.renderFirstPage(request.path, request.size, d->pdfTimeLimit, d->accepting);
            if (!image.isNull()) {
                VAJ_LOG(d->logger, Trace) << "Rendered thumbnail of " << request.path << " at "
                                          << sizeText(request.size) << " from its first page";
                QSaveFile file(diskPath);
                if (file.open(QIODevice::WriteOnly) && image.save(&file, "jpg") && file.commit()) {
                    // Pictures of an earlier state of the file are never read again.
                    QDir folder(d->cachePath);
                    const QStringList older = folder.entryList(
                        { diskPrefix(request.documentId, request.size) + '*' + QStringLiteral(".jpg") },
                        QDir::Files);
                    for (const QString& name : older) {
                        if (name != request.diskName)
                            folder.remove(name);
                    }
                } else {
                    VAJ_LOG(d->logger, Trace) << "Could not write the thumbnail file " << diskPath;
                }
            }
        }
    }
    if (image.isNull()) {
        if (!d->accepting)
            return;
        image = shellThumbnail(request.path, request.size);
        if (!image.isNull()) {
            VAJ_LOG(d->logger, Trace)
                << "Rendered thumbnail of " << request.path << " at " << sizeText(request.size);
        }
    }
    deliver(key, image);
}

void ThumbnailServiceImpl::deliver(const QByteArray& key, const QImage& image)
{
    QVector<Waiter> waiters;
    {
        std::lock_guard<std::mutex> locker(d->lock);
        // The image goes into the cache before the waiters leave, so a request in between finds
        // one or the other and never starts a second render.
        waiters = d->pendingRequests.take(key);
        if (image.isNull()) {
            const qint64 now = d->clock.elapsed();
            if (d->retryAfter.size() > 1000) {
                for (auto it = d->retryAfter.begin(); it != d->retryAfter.end();)
                    it = it.value() <= now ? d->retryAfter.erase(it) : std::next(it);
            }
            d->retryAfter.insert(key, now + d->retryDelay);
        } else if (!d->memoryCache.contains(key)) {
            d->memoryCache.insert(key, new QImage(image), 1);
        }
    }
    // Emitted without the lock: a receiver called directly may ask for thumbnails again.
    if (image.isNull() || !d->accepting)
        return;
    for (const Waiter& waiter : qAsConst(waiters))
        emit finished(waiter.documentId, image, waiter.clientId);
}

QImage ThumbnailServiceImpl::shellThumbnail(const QString& path, const QSize& size)
{
    if (path.isEmpty() || size.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile()) {
        VAJ_LOG(d->logger, Trace) << "Shell image could not be generated for " << path << ": no such file";
        return {};
    }
    const QMimeType type = d->mimeTypes.mimeTypeForFile(info);
    if (type.name().startsWith(QLatin1String("image/"))) {
        const QImage image = reducedImage(path, size);
        if (!image.isNull())
            return image;
    }
    return d->icons.icon(type, size);
}

void ThumbnailServiceImpl::bindDomainModel(const char*, QObject* service)
{
    auto* model = qobject_cast<vaj::model::DomainModel*>(service);
    if (!model || !model->object())
        return;
    connect(model->object(), &vaj::model::DomainModelSignals::documentRemoved, this,
        &ThumbnailServiceImpl::onDocumentRemoved, Qt::UniqueConnection);
}

void ThumbnailServiceImpl::onDocumentRemoved(quint64 documentId)
{
    if (!d->accepting)
        return;
    // Listing the folder may take a while; the user-interface thread does not wait for it.
    const QString cachePath = d->cachePath;
    d->post([cachePath, documentId] {
        QDir folder(cachePath);
        const QStringList names
            = folder.entryList({ QString::number(documentId) + QStringLiteral("_*.jpg") }, QDir::Files);
        for (const QString& name : names)
            folder.remove(name);
    });
}
