/*
 * Thumbnail requests are answered from a cache of rendered images, and each miss is queued until
 * the test calls renderPending. That call renders the queue on a separate thread and emits
 * finished for each image from there. One mutex guards the cache, the queue and the kept requests.
 */
#include "tests/support/ui/fakethumbnailservice.h"

#include <QMutexLocker>
#include <thread>

namespace test {

QImage FakeThumbnailService::thumbnail(
    const QString& path, qulonglong documentId, const QSize& size, const QUuid& clientId)
{
    // Every call is counted, a cache hit included; request details are kept only while
    // keepRequests is set.
    ++m_requestCount;
    QMutexLocker lock(&m_mutex);
    if (keepRequests)
        m_requests.append({ path, documentId, size, clientId });
    const auto found = m_rendered.constFind(documentId);
    if (found != m_rendered.constEnd())
        return *found;
    m_queue.append({ path, documentId, size, clientId });
    return QImage();
}

QImage FakeThumbnailService::pictureFor(qulonglong documentId, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Each id gets its own hue: id 1 gives hue 37, and id 10 gives 370 % 360 = 10.
    image.fill(QColor::fromHsv(int(documentId * 37 % 360), 200, 200));
    return image;
}

void FakeThumbnailService::renderPending()
{
    QList<Request> queue;
    {
        QMutexLocker lock(&m_mutex);
        // The queue is taken in one swap, so requests made while rendering runs wait for the next
        // call.
        queue.swap(m_queue);
    }
    std::thread worker([this, queue] {
        for (const Request& request : queue) {
            const QImage image = pictureFor(request.documentId, request.size);
            {
                QMutexLocker lock(&m_mutex);
                m_rendered.insert(request.documentId, image);
            }
            emit finished(request.documentId, image, request.clientId);
        }
    });
    // Joining means renderPending returns only after every finished signal has been emitted from
    // the worker thread.
    worker.join();
}

void FakeThumbnailService::emitFromWorker(qulonglong documentId, const QUuid& clientId)
{
    std::thread worker([this, documentId, clientId] {
        // The image is emitted, always at 180 by 170, but not cached, so the next request for that
        // id is still a miss.
        emit finished(documentId, pictureFor(documentId, QSize(180, 170)), clientId);
    });
    worker.join();
}

void FakeThumbnailService::setRendered(qulonglong documentId, const QImage& image)
{
    QMutexLocker lock(&m_mutex);
    m_rendered.insert(documentId, image);
}

QList<FakeThumbnailService::Request> FakeThumbnailService::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

} // namespace test
