/*
 * Popup that lists a model's values through a case-insensitive fixed-string proxy below a search
 * line, with the keys moving focus between the line and the list through an event filter.
 * FilterButton calls setSettings, then setModel, then show. showEvent restores the stored size and
 * closeEvent writes it back. A click or Return emits activated with a proxy index and closes the
 * popup, and the WA_DeleteOnClose attribute then deletes it.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/filterdialog.h"

#include "plugins/vaj.ui.DocumentView/querycontext/filtermenudelegate.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSpacerItem>

namespace vaj::ui {

namespace {

const QString SizeKey = QStringLiteral("dialogSize");

const char StyleSheet[]
    = "QDialog {\n\tbackground-color: #d0d7dd;\n}\n\n"
      "QLineEdit {\n\tbackground: #d0d7dd;\n\tcolor: #385266;\n \tborder: 0px solid #d0d7dd;\n}\n\n"
      "QWidget#widgetDecorationLine {\n\tbackground-color: #a6b5c0\n}\n\n"
      "QListView {\n\tbackground: #eaedf0;\n}";

QSpacerItem* sideSpacer()
{
    return new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

} // namespace

FilterDialog::FilterDialog(QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FilterDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(400, 351);
    setSizeGripEnabled(true);
    setStyleSheet(QString::fromLatin1(StyleSheet));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    // Zero margins except the top, where -1 keeps the style's default.
    grid->setContentsMargins(0, -1, 0, 0);

    auto* head = new QVBoxLayout;
    head->setObjectName(QStringLiteral("verticalLayout"));
    head->setSpacing(0);

    auto* searchRow = new QHBoxLayout;
    searchRow->setObjectName(QStringLiteral("horizontalLayout"));
    searchRow->setSpacing(0);
    m_searchQuery = new QLineEdit(this);
    m_searchQuery->setObjectName(QStringLiteral("searchQuery"));
    // Fixed 13-pixel gaps on both sides, the same as around the decoration line, so the two line
    // up.
    searchRow->addItem(sideSpacer());
    searchRow->addWidget(m_searchQuery);
    searchRow->addItem(sideSpacer());
    head->addLayout(searchRow);

    auto* lineRow = new QHBoxLayout;
    lineRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    lineRow->setSpacing(0);
    auto* lineColumn = new QVBoxLayout;
    lineColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    lineColumn->setSpacing(0);
    auto* decorationLine = new QWidget(this);
    decorationLine->setObjectName(QStringLiteral("widgetDecorationLine"));
    decorationLine->setMinimumHeight(2);
    decorationLine->setMaximumHeight(2);
    lineColumn->addWidget(decorationLine);
    // A fixed 10-pixel gap below the decoration line, before the list.
    lineColumn->addItem(new QSpacerItem(5, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    lineRow->addItem(sideSpacer());
    lineRow->addLayout(lineColumn);
    lineRow->addItem(sideSpacer());
    head->addLayout(lineRow);
    grid->addLayout(head, 0, 0);

    m_filterList = new QListView(this);
    m_filterList->setObjectName(QStringLiteral("filterList"));
    m_filterList->viewport()->setCursor(Qt::PointingHandCursor);
    grid->addWidget(m_filterList, 1, 0);

    //% "Type to filter"
    m_searchQuery->setPlaceholderText(qtTrId("FilterDialogPlaceholder"));
    // Typing filters at once, without a click into the line first.
    m_searchQuery->setFocus(Qt::ActiveWindowFocusReason);
    // Both widgets send their key presses through eventFilter first.
    m_searchQuery->installEventFilter(this);
    m_filterList->installEventFilter(this);
    m_filterList->setItemDelegate(new FilterMenuDelegate(this));
    connect(m_filterList, &QListView::clicked, this, &FilterDialog::choose);
    connect(m_searchQuery, &QLineEdit::textChanged, this, &FilterDialog::searchQueryEntered);
}

FilterDialog::~FilterDialog() = default;

void FilterDialog::setModel(QAbstractItemModel* model)
{
    // Each model gets its own proxy and the previous one is deleted. A null model leaves the list
    // with no model.
    delete m_proxy;
    m_proxy = nullptr;
    if (model) {
        m_proxy = new QSortFilterProxyModel(this);
        m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
        m_proxy->setSourceModel(model);
        // Text typed before the model arrived narrows the list at once.
        m_proxy->setFilterFixedString(m_searchQuery->text());
    }
    m_filterList->setModel(m_proxy);
}

void FilterDialog::setSettings(QSettings* settings)
{
    if (!settings)
        return;
    // The copy starts at the top level of the file, so the group is rebuilt: from a button in
    // "documents/authors" the size goes to "documents/authors/filterDialog".
    m_settings = std::make_unique<QSettings>(settings->fileName(), settings->format());
    m_settings->beginGroup(settings->group() + QStringLiteral("/filterDialog"));
}

void FilterDialog::searchQueryEntered(const QString& text)
{
    // Literal text: a dot or a bracket means itself.
    if (m_proxy)
        m_proxy->setFilterFixedString(text);
}

void FilterDialog::choose(const QModelIndex& index)
{
    // Emitted before close. The deferred deletion that close triggers has not run yet, so
    // receivers get a live proxy index.
    emit activated(index);
    close();
}

bool FilterDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the search line or the list are handled here; everything else goes to
    // the base class.
    if (event->type() != QEvent::KeyPress || (watched != m_searchQuery && watched != m_filterList))
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == m_searchQuery) {
        // Down or Return on the search line moves to the list. Any other key reaches the line edit
        // because false is returned.
        if (key == Qt::Key_Down || key == Qt::Key_Return) {
            m_filterList->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
    // Return in the list picks the current row, which may be an invalid index if there is none.
    if (key == Qt::Key_Return) {
        choose(m_filterList->currentIndex());
        return true;
    }
    // Up goes back to the search line from any row, not only the first, and clears the list's
    // selection. Down and other keys reach the list.
    if (key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Right) {
        m_searchQuery->setFocus(Qt::OtherFocusReason);
        if (QItemSelectionModel* selection = m_filterList->selectionModel())
            selection->reset();
        return true;
    }
    return false;
}

void FilterDialog::keyPressEvent(QKeyEvent* event)
{
    // Replaces the dialog's own keys: only Escape does anything here.
    if (event->key() == Qt::Key_Escape)
        close();
}

void FilterDialog::closeEvent(QCloseEvent* event)
{
    // Nothing is stored when no settings were given.
    if (m_settings) {
        m_settings->setValue(SizeKey, size());
        // The next popup reads the file before this one is deleted.
        m_settings->sync();
    }
    // Sent on every close, whether from Escape, a choice or a click outside the popup.
    emit dialogClosed();
    event->accept();
}

void FilterDialog::showEvent(QShowEvent*)
{
    if (!m_settings)
        return;
    // When no size is stored, the default QSize is -1 by -1 and fails the test, so the
    // constructor's 400 by 351 stays.
    const QSize stored = m_settings->value(SizeKey, QSize()).toSize();
    if (stored.width() >= 0 && stored.height() >= 0)
        resize(stored);
}

} // namespace vaj::ui
