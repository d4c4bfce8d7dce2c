#include "plugins/vaj.network.oauth/threadnetworkaccess.h"

#include <QNetworkAccessManager>
#include <QThreadStorage>

namespace vaj {

QNetworkAccessManager* threadNetworkAccessManager()
{
    // Plug-in libraries stay loaded for the life of the process, so the storage outlives every
    // thread that put a manager in it.
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData())
        managers.setLocalData(new QNetworkAccessManager);
    return managers.localData();
}

} // namespace vaj
