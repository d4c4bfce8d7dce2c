/*
 * Keeps one row per registered StorageLocation with a pending "connected" mark. The list toggles
 * the marks, and they reach the locations only through connectFolders(). Rows arrive through the
 * tracker set up in the constructor, and nothing here removes them. Each row holds the interface
 * pointer next to a QPointer to the location's object, which data() and connectFolders() check
 * first. addFolder() runs the watched-folder factory with m_connectNextLocation raised, so a
 * location that registers during create arrives marked.
 */
#include "folderconnectmodel.h"

#include "vaj/core/logging/logstream.h"
#include "vaj/core/services.h"
#include "vaj/core/storagelocation.h"
#include "vaj/core/storagelocationfactory.h"

#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QSize>
#include <algorithm>

using vaj::core::StorageLocation;

namespace {

// Active and Erroneous count as in use. Such locations start marked, and only they are
// disconnected when unmarked.
bool inUse(int status)
{
    return status == StorageLocation::Active || status == StorageLocation::Erroneous;
}

// Locations carry their icon as a pixmap; an image is taken as well.
QPixmap iconOf(const QVariant& icon)
{
    if (icon.userType() == QMetaType::QImage)
        return QPixmap::fromImage(icon.value<QImage>());
    return icon.value<QPixmap>();
}

} // namespace

FolderConnectModel::FolderConnectModel(const vaj::core::PluginContextPtr& context, QObject* parent)
    : QAbstractListModel(parent)
    , m_context(context)
    , m_logger(context->logger(QStringLiteral("welcome")))
    , m_errorBox([](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::critical(parent, title, text, QMessageBox::Ok);
    })
{
    vaj::core::trackService<StorageLocation>(
        *m_context, this, &FolderConnectModel::onStorageLocationRegistered);
}

int FolderConnectModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant FolderConnectModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Entry& entry = m_rows.at(index.row());
    QObject* object = entry.object.data();
    switch (role) {
    case Qt::DisplayRole:
        return object ? object->property("name") : QVariant();
    case Qt::ToolTipRole:
        return object ? object->property("description") : QVariant();
    case Qt::SizeHintRole:
        // The height of 78 matches the row widget's fixed height.
        return QSize(500, 78);
    case ConnectedRole:
        return entry.connected;
    case IconRole:
        // When the object is gone this gives an empty variant, and the row widget falls back to
        // the standard folder icon.
        return object ? QVariant(iconOf(object->property("icon"))) : QVariant();
    default:
        return {};
    }
}

void FolderConnectModel::onStorageLocationRegistered(const char*, QObject* service)
{
    // Services that are not StorageLocations add no row.
    auto* location = service ? qobject_cast<StorageLocation*>(service) : nullptr;
    if (!location)
        return;
    const int row = m_rows.size();
    beginInsertRows(QModelIndex(), row, row);
    Entry entry;
    entry.storageLocation = location;
    entry.object = location->asQObject();
    entry.initiallyConnected = inUse(location->status());
    // The flag is cleared right away, so at most one registration is marked through it.
    entry.connected = m_connectNextLocation || entry.initiallyConnected;
    m_rows.append(entry);
    m_connectNextLocation = false;
    endInsertRows();
}

void FolderConnectModel::toggleConnected(const QModelIndex& index)
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return;
    m_rows[index.row()].connected = !m_rows.at(index.row()).connected;
    emit dataChanged(index, index, { ConnectedRole });
}

int FolderConnectModel::connectedCount() const
{
    // Rows whose object is gone still count while marked.
    return int(
        std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Entry& entry) { return entry.connected; }));
}

void FolderConnectModel::connectFolders()
{
    for (const Entry& entry : qAsConst(m_rows)) {
        if (!entry.object)
            continue;
        const int status = entry.storageLocation->status();
        // A marked Available or Disconnected location is activated, and a marked Active one is
        // left alone. An unmarked location is disconnected only if it started marked and is still
        // Active or Erroneous. An unmarked location that started Available is never touched.
        if (entry.connected
            && (status == StorageLocation::Available || status == StorageLocation::Disconnected))
            entry.storageLocation->activate();
        else if (!entry.connected && entry.initiallyConnected && inUse(status))
            entry.storageLocation->disconnect();
    }
}

void FolderConnectModel::addFolder(QWidget* parent)
{
    // Only factories whose "id" property is "WatchedFolder" are used, each one in turn.
    for (QObject* service : m_context->services(vaj::core::serviceId<vaj::core::StorageLocationFactory>())) {
        if (!service || service->property("id").toString() != QLatin1String("WatchedFolder"))
            continue;
        auto* factory = qobject_cast<vaj::core::StorageLocationFactory*>(service);
        if (!factory) {
            VAJ_LOG(m_logger, Debug) << "StorageLocationFactory cannot be cast to its interface";
            continue;
        }
        QString reason;
        // On a refusal, the factory's reason is shown and the next factory is tried.
        if (!factory->canCreate(reason)) {
            //% "Can not add this folder"
            const QString title = qtTrId("ErrorCantCreateWatchedFolder");
            //% "This folder could not be added: %1"
            m_errorBox(parent, title, qtTrId("ErrorCantCreateWatchedFolderText").arg(reason));
            continue;
        }
        // A new location registers inside create and arrives marked; a reused one is already a
        // row and registers no more, so it is marked by what create returns.
        m_connectNextLocation = true;
        StorageLocation* chosen = factory->create(parent);
        // The flag is lowered whether or not anything registered, so an unrelated location
        // registering later is not marked.
        m_connectNextLocation = false;
        // A location that just registered is already marked, so markConnected() returns early. A
        // location with no row gives -1 and is ignored.
        if (chosen)
            markConnected(rowOf(chosen));
    }
}

int FolderConnectModel::rowOf(StorageLocation* location) const
{
    // A linear search by interface pointer; -1 when the location has no row.
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).storageLocation == location)
            return row;
    return -1;
}

void FolderConnectModel::markConnected(int row)
{
    // An unknown or already marked row emits no dataChanged.
    if (row < 0 || m_rows.at(row).connected)
        return;
    m_rows[row].connected = true;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, { ConnectedRole });
}
