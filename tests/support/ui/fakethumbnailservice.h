#pragma once

// A thumbnail service that answers from memory once a picture is "rendered" and otherwise
// queues the request; renderPending() then emits finished from a worker thread, as the real
// service does, once for every client that asked.

#include "vaj/ui/thumbnailservice.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QUuid>
#include <atomic>

namespace test {

class FakeThumbnailService : public QObject, public vaj::ui::ThumbnailService
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::ThumbnailService)
public:
    struct Request
    {
        QString path;
        qulonglong documentId = 0;
        QSize size;
        QUuid clientId;
    };

    QObject* asQObject() override { return this; }
    QImage thumbnail(
        const QString& path, qulonglong documentId, const QSize& size, const QUuid& clientId) override;

    // Renders every queued request on a worker thread and waits for it; the signals reach
    // receivers on other threads once their event loop runs.
    void renderPending();
    // Emits finished(documentId, a picture, clientId) from a worker thread and waits for it.
    void emitFromWorker(qulonglong documentId, const QUuid& clientId);
    // A picture for the document without a render: thumbnail() answers it at once.
    void setRendered(qulonglong documentId, const QImage& image);
    static QImage pictureFor(qulonglong documentId, const QSize& size);

    // Every request so far, while keepRequests is set (benchmarks turn it off).
    QList<Request> requests() const;
    int requestCount() const { return m_requestCount; }
    std::atomic<bool> keepRequests { true };

Q_SIGNALS:
    void finished(qulonglong id, QImage image, QUuid clientId);

private:
    mutable QMutex m_mutex;
    QHash<qulonglong, QImage> m_rendered;
    QList<Request> m_queue;
    QList<Request> m_requests;
    std::atomic<int> m_requestCount { 0 };
};

} // namespace test
