#pragma once

#include <QList>
#include <QMenu>
#include <QMetaType>
#include <QModelIndex>
#include <QPointer>

class QAbstractItemModel;

namespace vaj::ui {

// The data of every action a ModelMenu makes for a model row: the row's index and the model
// generation it was made in, so that an action made before a model reset stays inert.
struct ModelMenuIndexData
{
    int generation = 0;
    QModelIndex index;
};

// A menu that fills itself from an item model each time it is shown and reports the chosen row
// as activated(index). Rows with children become submenus, filled on their first showing.
class ModelMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ModelMenu(QWidget* parent = nullptr);

    // Connections to a model set earlier stay.
    void setModel(QAbstractItemModel* model);

signals:
    void activated(const QModelIndex& index);
    void hovered(const QString& text);

private slots:
    void aboutToShow();
    void triggered(QAction* action);
    void hovered(QAction* action);
    void onModelAboutToBeReset();
    void onModelReset();

protected:
    // Asked before filling; true puts a separator first.
    virtual bool beforeFill();
    virtual void afterFill();

private:
    void fill(QMenu* menu, const QModelIndex& parent);
    void addSubmenu(QMenu* menu, const QModelIndex& index);
    void addAction(QMenu* menu, const QModelIndex& index);
    void deleteSubmenus();

    QAbstractItemModel* m_model = nullptr;
    int m_maxTextWidth = -1;
    int m_generation = 0;
    QList<QPointer<QMenu>> m_submenus;
};

} // namespace vaj::ui

Q_DECLARE_METATYPE(vaj::ui::ModelMenuIndexData)
