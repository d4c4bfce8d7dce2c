/*
 * Joins the rows of a source list of found documents with a short list of kept document records
 * appended after them, so documents missing from the source can still be listed. Rows below the
 * found count read from the source, and the rows after them from KeptDocumentsModel; kept records
 * that are already among the found rows are left out. setSourceModel forwards the source's row
 * changes and resets at the same row numbers. setKeptDocuments replaces the appended block by
 * removing and inserting rows, or without row signals while a source reset is in progress.
 */
#include "plugins/vaj.ui.DocumentView/documents/documentsresultmodel.h"

#include "model/showntype.h"
#include "util/ui/util/flatrowforwarding.h"

#include <QSet>
#include <QThread>

namespace vaj::ui {

KeptDocumentsModel::KeptDocumentsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

QModelIndex KeptDocumentsModel::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

int KeptDocumentsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_documents.size();
}

// Rows past the list give an empty value; every other row answers each role from the stored
// record's own data(role).
QVariant KeptDocumentsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= m_documents.size())
        return QVariant();
    return m_documents.at(index.row()).data(role);
}

// A full reset of this inner model; setKeptDocuments wraps it in the outer model's own remove and
// insert signals.
void KeptDocumentsModel::setDocuments(const QList<vaj::model::DocumentOnRecord>& documents)
{
    beginResetModel();
    m_documents = documents;
    endResetModel();
}

DocumentsResultModel::DocumentsResultModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void DocumentsResultModel::disconnectSource()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
}

void DocumentsResultModel::setSourceModel(QAbstractItemModel* model)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "documentsresultmodel.cpp",
        "the result model is changed on the user-interface thread only");
    if (model == m_source)
        return;
    beginResetModel();
    disconnectSource();
    m_source = model;
    if (model) {
        // Found rows come first, so their row numbers are this model's.
        vaj::ui::util::FlatRowHooks hooks;
        hooks.beginInsertRows = [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); };
        hooks.endInsertRows = [this] {
            endInsertRows();
            // Found rows added later (the rest of a list read in pages) may hold kept documents:
            // each is shown once.
            if (m_kept.rowCount() > 0) {
                const QList<vaj::model::DocumentOnRecord> kept = m_kept.documents();
                setKeptDocuments(kept);
            }
        };
        hooks.beginRemoveRows = [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); };
        hooks.endRemoveRows = [this] { endRemoveRows(); };
        hooks.beginResetModel = [this] {
            // While m_resetting is set, a call to setKeptDocuments between these two hooks changes
            // the kept list without sending row signals of its own.
            m_resetting = true;
            beginResetModel();
        };
        hooks.endResetModel = [this] {
            m_resetting = false;
            endResetModel();
        };
        m_connections = vaj::ui::util::forwardFlatRows(model, this, hooks);
        m_connections << connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
                // This model has only column 0, so changes below the top level or in other source
                // columns are dropped.
                if (topLeft.parent().isValid() || topLeft.column() > 0)
                    return;
                emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), 0), roles);
            });
        // The found rows vanish with their model; the guarded pointer is already null here.
        m_connections << connect(model, &QObject::destroyed, this, [this] {
            beginResetModel();
            // The flag is cleared as well, in case the source is destroyed between the begin and
            // end of its own reset.
            m_resetting = false;
            m_connections.clear();
            endResetModel();
        });
    }
    endResetModel();
}

int DocumentsResultModel::foundCount() const
{
    return m_source ? m_source->rowCount() : 0;
}

QModelIndex DocumentsResultModel::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex DocumentsResultModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int DocumentsResultModel::rowCount(const QModelIndex& parent) const
{
    // Without a source the model is empty, even when kept records remain stored.
    if (parent.isValid() || !m_source)
        return 0;
    return foundCount() + m_kept.rowCount();
}

int DocumentsResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant DocumentsResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.column() != 0 || !m_source)
        return QVariant();
    // The type is worked out from the RecordRole of the same row, so found and kept rows both get
    // it; a record with no shown type gives no value.
    if (role == DocumentTypeRole) {
        // The list mode's type column: the type's display name, as the filters show it.
        const QVariant record = data(index, RecordRole);
        if (!record.canConvert<vaj::model::DocumentOnRecord>())
            return QVariant();
        const auto document = record.value<vaj::model::DocumentOnRecord>();
        const QString type = vaj::model::shownDocumentType(document.type(), document.keloKitStatus());
        if (type.isEmpty())
            return QVariant();
        return qtTrId(QStringLiteral("document.type/%1").arg(type).toUtf8().constData());
    }
    const int found = foundCount();
    // Example: with 5 found and 2 kept rows, row 6 reads kept row 1.
    if (index.row() < found)
        return m_source->data(m_source->index(index.row(), 0), role);
    return m_kept.data(m_kept.index(index.row() - found, 0), role);
}

void DocumentsResultModel::setKeptDocuments(const QList<vaj::model::DocumentOnRecord>& records)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "documentsresultmodel.cpp",
        "the result model is changed on the user-interface thread only");
    // Without a source the call is ignored, and the kept list stays as it was.
    if (!m_source)
        return;
    // One pass over the found rows, however many records are kept.
    QSet<qulonglong> wanted;
    for (const vaj::model::DocumentOnRecord& record : records)
        wanted.insert(record.id());
    QSet<qulonglong> refound;
    const int found = foundCount();
    // The scan stops once every distinct wanted id has been found; wanted is a set, so repeated
    // ids in records count once.
    for (int row = 0; row < found && refound.size() < wanted.size(); ++row) {
        const qulonglong id = m_source->data(m_source->index(row, 0), IdRole).toULongLong();
        if (wanted.contains(id))
            refound.insert(id);
    }
    QList<vaj::model::DocumentOnRecord> kept;
    QSet<qulonglong> taken;
    for (const vaj::model::DocumentOnRecord& record : records) {
        // Drops records already among the found rows and repeats of an id, keeping the first
        // record of each id in order.
        if (!refound.contains(record.id()) && !taken.contains(record.id())) {
            kept.append(record);
            taken.insert(record.id());
        }
    }
    // Inside a reset of the found rows the views learn the new count from that reset.
    if (m_resetting) {
        m_kept.setDocuments(kept);
        return;
    }
    // Otherwise the old block is removed and the new one is inserted at the end. For example, with
    // 10 found rows, 3 old and 2 new kept rows, rows 10..12 are removed and then rows 10..11 are
    // inserted.
    const int old = m_kept.rowCount();
    if (old == 0 && kept.isEmpty())
        return;
    if (old > 0) {
        beginRemoveRows(QModelIndex(), found, found + old - 1);
        m_kept.setDocuments({});
        endRemoveRows();
    }
    if (!kept.isEmpty()) {
        beginInsertRows(QModelIndex(), found, found + kept.size() - 1);
        m_kept.setDocuments(kept);
        endInsertRows();
    }
}

} // namespace vaj::ui
