/*
 * Builds the Analyze context action. Each new selection replaces the stored document ids with
 * those of rows whose kind is a document. The action is shown only when at least one such row
 * exists.
 */
#include "analyzeaction.h"

#include "model/modeltypes.h"

#include <QModelIndex>

namespace vaj::kelo::internal {

namespace {

// The roles the document lists give: the record's id and its kind.
constexpr int idRole = Qt::UserRole;
constexpr int modelTypeRole = Qt::UserRole + 16;

} // namespace

AnalyzeAction::AnalyzeAction(QObject* parent)
    : QAction(QStringLiteral("Analyze"), parent)
{
}

void AnalyzeAction::setSelection(const QModelIndexList& selectedRows)
{
    m_documentIds.clear();
    for (const QModelIndex& index : selectedRows) {
        const QVariant kind = index.data(modelTypeRole);
        // The role may hold a ModelType or a plain integer; both are compared as int.
        const int type = kind.userType() == qMetaTypeId<model::ModelType>()
            ? int(kind.value<model::ModelType>())
            : kind.toInt();
        if (type == int(model::ModelType::Document))
            m_documentIds.append(index.data(idRole).toULongLong());
    }
    setVisible(!m_documentIds.isEmpty());
}

} // namespace vaj::kelo::internal
