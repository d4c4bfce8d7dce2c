#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/ui/thumbnailservice.h"

#include <QObject>
#include <memory>

// The thumbnail service: a memory cache of the latest images, a disk cache of PDF first pages,
// and rendering on a pool of its own. Requests for one file at one size are merged into one render
// whose image goes to every client that asked. The object lives on the user-interface thread;
// `finished` is emitted from pool threads.
class ThumbnailServiceImpl : public QObject, public vaj::ui::ThumbnailService
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::ThumbnailService)

public:
    // `cacheSize` is the number of images kept in memory, at least 1.
    ThumbnailServiceImpl(vaj::core::logging::LoggerPtr logger, int cacheSize, QObject* parent = nullptr);
    // Stops taking work, lets running renders give up and waits for the pool.
    ~ThumbnailServiceImpl() override;

    QObject* asQObject() override { return this; }
    QImage thumbnail(
        const QString& path, qulonglong documentId, const QSize& size, const QUuid& clientId) override;

    // How long a file that gave no image is left alone before a request renders it again.
    void setRetryDelay(int msecs);
    // The longest a PDF page may take to draw; a slower one gets its type's icon.
    void setPdfTimeLimit(int msecs);

    // Everything but PDF first pages: a reduced copy of a raster image, else the icon of the
    // file's type. Null only for a path that names no file.
    QImage shellThumbnail(const QString& path, const QSize& size);

signals:
    void finished(qulonglong id, QImage image, QUuid clientId);

public slots:
    // The plug-in's tracker of the domain model calls it.
    void bindDomainModel(const char* clazz, QObject* service);

private slots:
    void onDocumentRemoved(quint64 documentId);

private:
    struct Request;
    void render(const QByteArray& key, const Request& request);
    void deliver(const QByteArray& key, const QImage& image);

    struct Private;
    const std::unique_ptr<Private> d;
};
