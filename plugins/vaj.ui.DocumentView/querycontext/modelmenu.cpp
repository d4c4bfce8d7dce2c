/*
 * Builds a QMenu from an item model on demand. Each showing of the menu itself throws away the
 * previous entries and submenus and lists the model's top-level rows again. A row with children
 * becomes an empty submenu that is filled the first time it opens, and every other row becomes an
 * action. Each action carries its index and the model generation it was made in. A trigger becomes
 * activated(index) only while that generation is still current, and every model reset advances the
 * generation.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/modelmenu.h"

#include <QAbstractItemModel>
#include <QIcon>

namespace vaj::ui {

ModelMenu::ModelMenu(QWidget* parent)
    : QMenu(parent)
{
    // Registered so that ModelMenuIndexData can be stored in a QVariant on each action and read
    // back in triggered().
    qRegisterMetaType<ModelMenuIndexData>("vaj::ui::ModelMenuIndexData");
    setStyleSheet(QStringLiteral("font: 12px \"Open Sans\"; color: #385266;"));
    connect(this, &QMenu::aboutToShow, this, &ModelMenu::aboutToShow);
    connect(this, &QMenu::triggered, this, &ModelMenu::triggered);
    // qOverload picks the slot taking QAction*, because the class also declares a hovered(QString)
    // signal under the same name.
    connect(this, &QMenu::hovered, this, qOverload<QAction*>(&ModelMenu::hovered));
}

void ModelMenu::setModel(QAbstractItemModel* model)
{
    if (model) {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ModelMenu::onModelAboutToBeReset);
        connect(model, &QAbstractItemModel::modelReset, this, &ModelMenu::onModelReset);
    }
    m_model = model;
}

bool ModelMenu::beforeFill()
{
    // Default: no separator before the rows. Subclasses may override it to put their own entries
    // first.
    return false;
}

void ModelMenu::afterFill() { }

void ModelMenu::aboutToShow()
{
    // For a submenu connected in addSubmenu, sender() is that submenu. For the menu's own
    // aboutToShow it is this, which falls through to a full refill.
    auto* submenu = qobject_cast<QMenu*>(sender());
    if (submenu && submenu != this && submenu->menuAction()->data().canConvert<QModelIndex>()) {
        // A submenu is filled once, on its first showing.
        fill(submenu, submenu->menuAction()->data().value<QModelIndex>());
        // Without this, every later opening would append the same rows again.
        disconnect(submenu, &QMenu::aboutToShow, this, &ModelMenu::aboutToShow);
        return;
    }
    // Submenus go first, so that clear() then starts from only the menu's own entries.
    deleteSubmenus();
    clear();
    if (beforeFill())
        addSeparator();
    fill(this, QModelIndex());
    afterFill();
}

void ModelMenu::deleteSubmenus()
{
    // clear() leaves the submenus alive, and with them the actions made for their rows.
    for (const QPointer<QMenu>& submenu : qAsConst(m_submenus)) {
        if (!submenu)
            continue;
        // Taken before the delete, while the submenu pointer is still usable. Its leaf actions are
        // parented to this menu, so deleting the submenu alone would leave them behind.
        const QList<QAction*> actions = submenu->actions();
        delete submenu;
        for (QAction* action : actions) {
            if (action->parent() == this)
                delete action;
        }
    }
    m_submenus.clear();
}

void ModelMenu::fill(QMenu* menu, const QModelIndex& parent)
{
    // With no model set, the menu stays empty after the clear.
    if (!m_model)
        return;
    const int rows = m_model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        // Only column 0 is read. Each child row is listed later, when its submenu opens.
        if (m_model->hasChildren(index))
            addSubmenu(menu, index);
        else
            addAction(menu, index);
    }
}

void ModelMenu::addSubmenu(QMenu* menu, const QModelIndex& index)
{
    auto* submenu = new QMenu(index.data(Qt::DisplayRole).toString(), this);
    submenu->setIcon(index.data(Qt::DecorationRole).value<QIcon>());
    // The submenu's own action carries the plain index, which is what aboutToShow and hovered test
    // for.
    submenu->menuAction()->setData(QVariant::fromValue(index));
    menu->addMenu(submenu);
    connect(submenu, &QMenu::aboutToShow, this, &ModelMenu::aboutToShow);
    m_submenus.append(submenu);
}

void ModelMenu::addAction(QMenu* menu, const QModelIndex& index)
{
    // The limit is measured once, from the font in use at the first action, as the width of 30
    // letters m. For example, an m 8 px wide gives 240 px, and a longer name keeps both ends with
    // an ellipsis in the middle.
    if (m_maxTextWidth == -1)
        m_maxTextWidth = 30 * fontMetrics().horizontalAdvance(QLatin1Char('m'));
    const QString text
        = fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, m_maxTextWidth);
    // Parented to this menu rather than the submenu that shows it, which is why deleteSubmenus
    // deletes these separately.
    auto* action = new QAction(index.data(Qt::DecorationRole).value<QIcon>(), text, this);
    action->setData(QVariant::fromValue(ModelMenuIndexData { m_generation, index }));
    menu->addAction(action);
}

void ModelMenu::triggered(QAction* action)
{
    const QVariant data = action->data();
    // Actions without this data, such as a subclass's own entries added in beforeFill or
    // afterFill, are ignored.
    if (!data.canConvert<ModelMenuIndexData>())
        return;
    const auto indexData = data.value<ModelMenuIndexData>();
    // An action made before the model's last reset names a row that may no longer exist.
    if (indexData.generation == m_generation)
        emit activated(indexData.index);
}

void ModelMenu::hovered(QAction* action)
{
    const QVariant data = action->data();
    if (!data.canConvert<QModelIndex>())
        return;
    const QString text = data.value<QModelIndex>().data(Qt::DisplayRole).toString();
    if (!text.isEmpty())
        emit hovered(text);
}

void ModelMenu::onModelAboutToBeReset() { }

void ModelMenu::onModelReset()
{
    // Example: actions made at generation 0 still hold 0 after a reset moves the count to 1, so
    // triggering them emits nothing until the menu is filled again.
    ++m_generation;
}

} // namespace vaj::ui
