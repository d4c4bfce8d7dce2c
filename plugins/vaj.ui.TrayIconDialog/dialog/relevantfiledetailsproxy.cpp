#include "relevantfiledetailsproxy.h"

#include "model/documentonrecord.h"
#include "relevantfileitemdelegate.h"
#include "util/ui/util/bytesize.h"

#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace vaj::ui::internal {

namespace {

// The found-items rows carry their whole record under this role.
constexpr int RecordRole = Qt::UserRole + 18;
constexpr int FileUrlRole = Qt::UserRole + 11;

} // namespace

RelevantFileDetailsProxy::RelevantFileDetailsProxy(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

QVariant RelevantFileDetailsProxy::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case RelevantFileItemDelegate::TypeRole: {
        // A document's name has no extension; its file has, also a blob's ("<hash>.<ext>").
        const QUrl url = QIdentityProxyModel::data(index, FileUrlRole).toUrl();
        return QFileInfo(url.path()).suffix().toLower();
    }
    case RelevantFileItemDelegate::FirstDetailRole: {
        const QDateTime changed
            = qvariant_cast<vaj::model::DocumentOnRecord>(QIdentityProxyModel::data(index, RecordRole))
                  .fileModified();
        return changed.isValid() ? QLocale().toString(changed.toLocalTime().date(), QLocale::ShortFormat)
                                 : QString();
    }
    case RelevantFileItemDelegate::SecondDetailRole: {
        // 0 is what a row without a known size reads.
        const qulonglong size
            = qvariant_cast<vaj::model::DocumentOnRecord>(QIdentityProxyModel::data(index, RecordRole))
                  .fileSize();
        return size > 0 ? vaj::ui::util::formatByteSize(qint64(size)) : QString();
    }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

} // namespace vaj::ui::internal
