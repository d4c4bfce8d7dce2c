#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QUuid>
#include <QtPlugin>

class QObject;

namespace vaj::ui {

// Small pictures of document files for any view. thumbnail() answers at once from memory, or
// returns a null image and renders in the background; the result then arrives through the signal
// "finished(const quint64,const QImage&,const QUuid&)" of asQObject(), emitted from a worker
// thread once for every client id that asked, and only when an image could be made. Call
// thumbnail() from the user-interface thread; it never waits for a render.
class ThumbnailService
{
public:
    virtual ~ThumbnailService() = default;
    virtual QObject* asQObject() = 0;
    virtual QImage thumbnail(
        const QString& path, qulonglong documentId, const QSize& size, const QUuid& clientId)
        = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::ThumbnailService, "vaj.ui.ThumbnailService")
