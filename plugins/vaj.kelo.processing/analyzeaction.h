#pragma once

#include "vaj/ui/selectionaware.h"

#include <QAction>
#include <QList>

namespace vaj::kelo::internal {

// A context action for the documents among the selected rows; visible only when there are any.
class AnalyzeAction : public QAction, public ui::SelectionAware
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::SelectionAware)
public:
    explicit AnalyzeAction(QObject* parent = nullptr);

    void setSelection(const QModelIndexList& selectedRows) override;
    QList<qulonglong> documentIds() const { return m_documentIds; }

private:
    QList<qulonglong> m_documentIds;
};

} // namespace vaj::kelo::internal
