#pragma once

#include <QModelIndex>
#include <QPointer>
#include <QWidget>
#include <memory>

class QAbstractItemModel;
class QLabel;
class QSettings;

namespace vaj::ui {

// One filter category of the query-context bar: picture, title and the number of values the last
// search found. A click applies a single value at once or opens the filter popup below the
// button; the chosen value leaves as activated().
class FilterButton : public QWidget
{
    Q_OBJECT

public:
    FilterButton(const QString& category, const QString& title, QWidget* parent = nullptr);
    ~FilterButton() override;

    // Shows the model at once and follows its resets; the previous model is let go.
    void setModel(QAbstractItemModel* model);
    // A private copy of the settings, in the group of the button's category below their
    // current group; handed to every popup. Null is ignored.
    void setSettings(QSettings* settings);

signals:
    void clicked();
    // An index of the facet model (single value) or of the popup's filtering proxy.
    void activated(const QModelIndex& index);

private slots:
    void updateVisibility();
    void updateLabel();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void onClicked();
    int modelRows() const;

    QLabel* m_image;
    QLabel* m_description;
    QLabel* m_occurrences;
    QPointer<QAbstractItemModel> m_model;
    QString m_title;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace vaj::ui
