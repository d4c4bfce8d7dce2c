#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/core/plugincontext.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <functional>

namespace vaj::core {
class StorageLocation;
}

// Every storage location registered in the process, one row each in order of registration, with
// the user's choice whether to work with it. Choosing only marks rows; connectFolders() applies
// the marks. Lives on the user-interface thread.
class FolderConnectModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ConnectedRole = Qt::UserRole, IconRole };

    // Shows a critical message with an Ok button: the factory's refusal.
    using ErrorBox = std::function<void(QWidget* parent, const QString& title, const QString& text)>;

    struct Entry
    {
        vaj::core::StorageLocation* storageLocation = nullptr;
        // Keeps the row from reaching a location whose object is gone.
        QPointer<QObject> object;
        bool connected = false;
        // Locations already in use start marked; only those the user unmarks are disconnected.
        bool initiallyConnected = false;
    };

    FolderConnectModel(const vaj::core::PluginContextPtr& context, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void toggleConnected(const QModelIndex& index);
    int connectedCount() const;
    // Lets the user pick a further folder through the watched-folder factory; the chosen
    // location's row ends up marked.
    void addFolder(QWidget* parent);
    void setErrorBox(ErrorBox errorBox) { m_errorBox = std::move(errorBox); }

public Q_SLOTS:
    // Activates marked locations not yet in use and disconnects those the user unmarked; leaves
    // every other location as it is.
    void connectFolders();
    void onStorageLocationRegistered(const char* id, QObject* service);

private:
    int rowOf(vaj::core::StorageLocation* location) const;
    void markConnected(int row);

    vaj::core::PluginContextPtr m_context;
    vaj::core::logging::LoggerPtr m_logger;
    QList<Entry> m_rows;
    bool m_connectNextLocation = false;
    ErrorBox m_errorBox;
};
