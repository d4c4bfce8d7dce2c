#pragma once

#include "model/documentonrecord.h"

#include <QAbstractItemModel>
#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace vaj::ui {

// Documents that were selected before a new result arrived and are not in it.
class KeptDocumentsModel : public QAbstractListModel
{
public:
    explicit KeptDocumentsModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QList<vaj::model::DocumentOnRecord>& documents() const { return m_documents; }
    // A model reset; the old records are released.
    void setDocuments(const QList<vaj::model::DocumentOnRecord>& documents);

private:
    QList<vaj::model::DocumentOnRecord> m_documents;
};

// One column: the rows of the searcher's found-documents model, then the kept documents.
// Qt::UserRole + 8 gives the document type's display name. User-interface thread only.
class DocumentsResultModel : public QAbstractItemModel
{
public:
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int GhostRole = Qt::UserRole + 4;
    static constexpr int DocumentTypeRole = Qt::UserRole + 8;
    static constexpr int RecordRole = Qt::UserRole + 18;

    explicit DocumentsResultModel(QObject* parent = nullptr);

    // The found documents; not owned. Their resets, changes and row moves are this model's.
    void setSourceModel(QAbstractItemModel* model);
    QAbstractItemModel* sourceModel() const { return m_source; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Shows, after the found rows and in the given order, those records whose ids the source
    // lacks. Announced as removed and inserted rows, or taken into a reset under way.
    void setKeptDocuments(const QList<vaj::model::DocumentOnRecord>& records);
    int keptCount() const { return m_kept.rowCount(); }

private:
    int foundCount() const;
    void disconnectSource();

    QPointer<QAbstractItemModel> m_source;
    KeptDocumentsModel m_kept;
    QList<QMetaObject::Connection> m_connections;
    bool m_resetting = false;
};

} // namespace vaj::ui
