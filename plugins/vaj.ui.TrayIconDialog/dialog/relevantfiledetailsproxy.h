#pragma once

#include <QIdentityProxyModel>

namespace vaj::ui::internal {

// Gives the found documents the texts the result rows show beside the name: the file type (the
// file's extension in lower case) and the details (last change in the locale's short date form,
// file size). Everything else passes through. User-interface thread only.
class RelevantFileDetailsProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit RelevantFileDetailsProxy(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace vaj::ui::internal
