#pragma once

#include <QDialog>
#include <QModelIndex>
#include <memory>

class QLineEdit;
class QListView;
class QSettings;
class QSortFilterProxyModel;

namespace vaj::ui {

// The popup of a filter button: a search line over the category's values. Typing narrows the
// list to the values containing the text in any case; a click or Return picks a value. The popup
// keeps its size in the settings it is given and deletes itself when it closes.
class FilterDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FilterDialog(QWidget* parent = nullptr);
    ~FilterDialog() override;

    void setModel(QAbstractItemModel* model);
    // A private copy of the settings, in the group "filterDialog" below their current group.
    void setSettings(QSettings* settings);

signals:
    // An index of the filtering proxy; invalid after Return without a current row.
    void activated(const QModelIndex& index);
    void dialogClosed();

private slots:
    void searchQueryEntered(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void choose(const QModelIndex& index);

    QLineEdit* m_searchQuery;
    QListView* m_filterList;
    QSortFilterProxyModel* m_proxy = nullptr;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace vaj::ui
