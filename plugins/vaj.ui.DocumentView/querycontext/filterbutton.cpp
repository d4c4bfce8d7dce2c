/*
 * Builds one filter-category button: a picture from the category's resource, a description label
 * and a count label in one row, all tracking the row count of a facet model. setModel and every
 * reset of that model recompute the labels and visibility. A left press emits clicked, which
 * onClicked turns into activated for a single value, or into a new popup for two or more.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/filterbutton.h"

#include "plugins/vaj.ui.DocumentView/querycontext/filterdialog.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontextresources.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>

namespace vaj::ui {

namespace {

const char FormStyleSheet[]
    = "QLabel#labelDescription {\n\tfont-size:16pt;\n\tcolor: \"#607788\";\n}\n\n"
      "QLabel#labelNumberOfOccurrences{\t\n\tfont-size:16pt;\n\tcolor: \"#c0cbd3\";\n}";

} // namespace

FilterButton::FilterButton(const QString& category, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    initQueryContextResources();
    resize(255, 81);
    setStyleSheet(QString::fromLatin1(FormStyleSheet));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("labelImage"));
    m_image->setFixedSize(57, 57);
    m_description = new QLabel(QStringLiteral("Documents"), this);
    m_description->setObjectName(QStringLiteral("labelDescription"));
    m_occurrences = new QLabel(QStringLiteral("(0)"), this);
    m_occurrences->setObjectName(QStringLiteral("labelNumberOfOccurrences"));
    m_occurrences->setMinimumWidth(25);
    row->addWidget(m_image);
    row->addWidget(m_description);
    row->addWidget(m_occurrences);
    grid->addLayout(row, 0, 0);

    // The category is the object name, which setSettings uses as the settings group, so it must be
    // set before setSettings is called.
    setObjectName(category);
    m_image->setPixmap(QPixmap(QStringLiteral(":/filterbutton/%1").arg(category)));
    // These sheets sit on the labels themselves and take precedence over the form sheet's rules
    // for the same labels.
    m_description->setStyleSheet(QStringLiteral("font-size: 14px; color: #385266;"));
    m_occurrences->setStyleSheet(QStringLiteral("font-size: 14px; color: #c2cdd7;"));
    // Routes the button's own press signal to onClicked.
    connect(this, &FilterButton::clicked, this, &FilterButton::onClicked);
    // With no model yet, updateLabel does nothing and updateVisibility hides the button, because
    // the row count is 0.
    updateLabel();
    updateVisibility();
}

FilterButton::~FilterButton() = default;

void FilterButton::setModel(QAbstractItemModel* model)
{
    // Drops every connection from the old model, so its resets no longer touch this button.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &FilterButton::updateLabel);
        connect(model, &QAbstractItemModel::modelReset, this, &FilterButton::updateVisibility);
    }
    // A model that already has rows is shown now, not only from its next reset on.
    updateLabel();
    updateVisibility();
}

void FilterButton::setSettings(QSettings* settings)
{
    if (!settings)
        return;
    // The copy starts at the top level of the same file, so the original's group is entered again
    // with the category added: group "documents" and category "authors" give "documents/authors".
    m_settings = std::make_unique<QSettings>(settings->fileName(), settings->format());
    m_settings->beginGroup(settings->group() + QLatin1Char('/') + objectName());
}

int FilterButton::modelRows() const
{
    // The QPointer turns a model that has since been deleted into 0 rows.
    return m_model ? m_model->rowCount(QModelIndex()) : 0;
}

void FilterButton::updateLabel()
{
    if (!m_model)
        return;
    const int rows = modelRows();
    // For example, 5 rows show the title and "(5)". One row shows the value itself with an empty
    // count. With 0 rows the count is hidden, and updateVisibility hides the whole button.
    if (rows >= 2) {
        m_description->setText(m_title);
        m_occurrences->setText(QStringLiteral("(%1)").arg(rows));
        m_occurrences->show();
    } else if (rows == 1) {
        // The single value names itself.
        m_description->setText(m_model->index(0, 0).data(Qt::DisplayRole).toString());
        m_occurrences->setText(QString());
        m_occurrences->show();
    } else {
        m_occurrences->hide();
    }
}

void FilterButton::updateVisibility()
{
    // Hidden when there is no model or the model has no rows.
    setVisible(modelRows() != 0);
}

void FilterButton::mousePressEvent(QMouseEvent* event)
{
    // Other buttons do nothing, and the base handler is not called.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void FilterButton::onClicked()
{
    // Counted again at click time, so a model that has become empty makes the click do nothing.
    const int rows = modelRows();
    if (rows == 1) {
        emit activated(m_model->index(0, 0));
    } else if (rows >= 2) {
        // Each click opens a new popup parented to the button, and the popup deletes itself when
        // it closes. Settings are passed before the model, so the popup keeps its own copy.
        auto* dialog = new FilterDialog(this);
        dialog->setSettings(m_settings.get());
        dialog->setModel(m_model);
        // Signal to signal: the popup's proxy index leaves unchanged as this button's activated.
        connect(dialog, &FilterDialog::activated, this, &FilterButton::activated);
        // Places the popup's top-left corner at the button's bottom-left corner, in screen
        // coordinates.
        dialog->move(mapToGlobal(QPoint(0, frameGeometry().height())));
        dialog->show();
    }
}

} // namespace vaj::ui
