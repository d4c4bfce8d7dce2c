/*
 * Shows a local file in the file manager. It first sends an asynchronous ShowItems call to the
 * FileManager1 D-Bus service. On an error reply, a timeout or no bus connection, it opens the
 * file's folder through openWithDefaultProgram instead, and failed is reported only from that
 * fallback.
 */
#include "reveal.h"

#include "platform/opener/opener.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace vaj::platform {

namespace {

const char Service[] = "org.freedesktop.FileManager1";
const char Path[] = "/org/freedesktop/FileManager1";
const char Interface[] = "org.freedesktop.FileManager1";
// A file manager that is started by D-Bus activation may take a while to answer.
const int CallTimeoutMs = 5000;

void openFolder(const QString& filePath, const RevealFailed& failed)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    openWithDefaultProgram(QUrl::fromLocalFile(folder), [folder, failed] {
        if (failed)
            failed(folder);
    });
}

} // namespace

void revealFile(const QUrl& url, const QDBusConnection& bus, const RevealFailed& failed)
{
    if (!url.isLocalFile())
        return;
    const QString path = url.toLocalFile();
    if (!bus.isConnected()) {
        openFolder(path, failed);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id; the id is sent empty.
    call << QStringList { QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) } << QString();
    // The watcher has no parent; it lives until the reply or the timeout arrives and then deletes
    // itself with deleteLater.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, CallTimeoutMs));
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, [path, failed](QDBusPendingCallWatcher* self) {
            if (self->isError())
                openFolder(path, failed);
            self->deleteLater();
        });
}

} // namespace vaj::platform
