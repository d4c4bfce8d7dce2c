/*
 * Builds the popup that adds a tag to the shown document: a search field, four create buttons and
 * a list of matching tags drawn by a delegate. Each text change becomes the Document's
 * possible-property query, whose result model fills the list. Clicking a row or pressing Return on
 * it binds that tag, and a create button makes a new tag of its kind named by the typed text. An
 * event filter moves focus between the field, the buttons and the list with the arrow keys and
 * Return, remembering the last focused button and the list's current row.
 */
#include "adddialog.h"

#include "detailsutil.h"
#include "plugins/vaj.ui.DocumentView/details/document.h"
#include "plugins/vaj.ui.DocumentView/querycontext/selectitemlistview.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmapCache>
#include <QToolButton>
#include <QVBoxLayout>

namespace vaj::ui {

namespace {

// Each #selector matches an object name set in setupUi, so renaming one of those widgets loses its
// colours; the focused create button shows a picture rather than a focus frame.
const char DialogStyleSheet[] = R"(
QDialog { background: #d0d7dd; }
QToolButton:focus { border: none; outline: none;
  background-image: url(:/vaj.ui.DocumentView/images/ui_add_tag_label_focus.png); }
QWidget#buttonsContainer { background: #eaedf0; }
QLabel#lblCreateNew { color: #8b9caa; }
QLineEdit#addDialogSearchQuery { background: #d0d7dd; color: #385266; border: none; }
QWidget#widgetDecorationLine { background: #a6b5c0; }
)";

// The create buttons in kind order: company, person, place, label.
const struct
{
    const char* name;
    const char* icon;
    // toolTip and label are translation ids for qtTrId: the button's tooltip, and the text shown
    // above the buttons while that button has focus.
    const char* toolTip;
    const char* label;
} Kinds[] = {
    { "btnCompany", "ui_add_tag_company.png", "ButtonAddCompany", "CreateNewCompany" },
    { "btnPerson", "ui_add_tag_person.png", "ButtonAddPerson", "CreateNewPerson" },
    { "btnPlace", "ui_add_tag_place.png", "ButtonAddPlace", "CreateNewPlace" },
    { "btnLabel", "ui_add_tag_label.png", "ButtonAddLabel", "CreateNewLabel" },
};

QSpacerItem* fixedSpacer(int w)
{
    return new QSpacerItem(w, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

} // namespace

// The dialog's widgets, owned by the dialog through Qt parenting; buttons holds the create buttons
// in Kinds order, so an index into it is a kind, as in createTag.
struct AddDialogForm
{
    QLineEdit* addDialogSearchQuery = nullptr;
    QWidget* buttonsContainer = nullptr;
    QLabel* lblCreateNew = nullptr;
    QToolButton* buttons[4] = {};
    SelectItemListView* addItemList = nullptr;

    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("AddDialog"));
        dialog->resize(302, 400);
        dialog->setMinimumSize(300, 400);
        dialog->setMaximumSize(302, 400);
        dialog->setStyleSheet(QLatin1String(DialogStyleSheet));

        auto* outer = new QVBoxLayout(dialog);
        outer->setObjectName(QStringLiteral("verticalLayout_4"));
        outer->setSpacing(0);
        outer->setContentsMargins(0, 9, 0, 0);

        auto* head = new QVBoxLayout;
        head->setObjectName(QStringLiteral("verticalLayout_3"));
        head->setSpacing(0);
        auto* lineRow = new QHBoxLayout;
        lineRow->setObjectName(QStringLiteral("horizontalLayout_3"));
        lineRow->addItem(fixedSpacer(13));
        addDialogSearchQuery = new QLineEdit(dialog);
        addDialogSearchQuery->setObjectName(QStringLiteral("addDialogSearchQuery"));
        lineRow->addWidget(addDialogSearchQuery);
        lineRow->addItem(fixedSpacer(13));
        head->addLayout(lineRow);
        auto* decorationRow = new QHBoxLayout;
        decorationRow->setObjectName(QStringLiteral("horizontalLayout_2"));
        decorationRow->setSpacing(0);
        decorationRow->addItem(fixedSpacer(13));
        auto* decoration = new QVBoxLayout;
        decoration->setObjectName(QStringLiteral("verticalLayout_2"));
        decoration->setSpacing(0);
        auto* line = new QWidget(dialog);
        line->setObjectName(QStringLiteral("widgetDecorationLine"));
        line->setFixedHeight(2);
        // Without WA_StyledBackground a plain QWidget does not paint the background its style
        // sheet sets, and the line would not show.
        line->setAttribute(Qt::WA_StyledBackground);
        decoration->addWidget(line);
        decoration->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
        decorationRow->addLayout(decoration);
        decorationRow->addItem(fixedSpacer(13));
        head->addLayout(decorationRow);
        outer->addLayout(head);

        buttonsContainer = new QWidget(dialog);
        buttonsContainer->setObjectName(QStringLiteral("buttonsContainer"));
        buttonsContainer->setAttribute(Qt::WA_StyledBackground);
        buttonsContainer->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
        auto* containerLayout = new QVBoxLayout(buttonsContainer);
        containerLayout->setObjectName(QStringLiteral("verticalLayout"));
        lblCreateNew = new QLabel(buttonsContainer);
        lblCreateNew->setObjectName(QStringLiteral("lblCreateNew"));
        containerLayout->addWidget(lblCreateNew);
        auto* buttonRow = new QHBoxLayout;
        buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
        for (int kind = 0; kind < 4; ++kind) {
            auto* button = new QToolButton(buttonsContainer);
            button->setObjectName(QLatin1String(Kinds[kind].name));
            button->setFixedSize(66, 39);
            button->setIcon(
                QIcon(QStringLiteral(":/vaj.ui.DocumentView/images/") + QLatin1String(Kinds[kind].icon)));
            button->setIconSize(QSize(66, 39));
            buttonRow->addWidget(button);
            buttons[kind] = button;
        }
        containerLayout->addLayout(buttonRow);
        outer->addWidget(buttonsContainer);

        addItemList = new SelectItemListView(dialog);
        addItemList->setObjectName(QStringLiteral("addItemList"));
        addItemList->setIconSize(QSize(64, 64));
        addItemList->setUniformItemSizes(true);
        outer->addWidget(addItemList);

        QWidget::setTabOrder(addDialogSearchQuery, buttons[0]);
        for (int kind = 0; kind < 3; ++kind)
            QWidget::setTabOrder(buttons[kind], buttons[kind + 1]);
        QWidget::setTabOrder(buttons[3], addItemList);
    }
};

AddDialog::AddDialog(Document* model, QWidget* parent)
    : QDialog(parent)
    , form(new AddDialogForm)
    , viewModel(model)
{
    util::initResources();
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    form->setupUi(this);
    form->addDialogSearchQuery->setPlaceholderText(qtTrId("AddDialogPlaceholder"));
    form->lblCreateNew->setText(qtTrId("CreateNewTag"));
    // Closing deletes the dialog, so the destructor runs and stops the search whenever the popup
    // is closed.
    setAttribute(Qt::WA_DeleteOnClose);

    // Filtering these six widgets lets eventFilter steer focus with the arrow keys and Return
    // before the widgets handle them.
    form->addDialogSearchQuery->installEventFilter(this);
    form->addItemList->installEventFilter(this);
    for (int kind = 0; kind < 4; ++kind) {
        form->buttons[kind]->installEventFilter(this);
        form->buttons[kind]->setToolTip(qtTrId(Kinds[kind].toolTip));
    }
    // The create buttons stay hidden until the field holds text, since a new tag takes its name
    // from it.
    form->buttonsContainer->hide();

    if (viewModel) {
        QAbstractItemModel* results = viewModel->possiblePropertiesModel();
        form->addItemList->setModel(results);
        // Results come after the typing that emptied the list: the first one becomes current then.
        connect(results, &QAbstractItemModel::modelReset, this, &AddDialog::followResults);
        connect(results, &QAbstractItemModel::rowsInserted, this, &AddDialog::followResults);
        // Empty but not null: lists every tag that could still be bound.
        viewModel->setPossiblePropertyQuery(QStringLiteral(""));
    }
    form->addItemList->setItemDelegate(new AddDialogItemListDelegate(this));
    form->addDialogSearchQuery->setFocus(Qt::ActiveWindowFocusReason);
    form->addItemList->setAttribute(Qt::WA_MouseTracking);

    // A click binds the tag and closes the popup at once; Return on a row, in eventFilter, binds
    // too but keeps the dialog open unless Ctrl is held.
    connect(form->addItemList, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (viewModel)
            viewModel->bindDocumentProperty(index);
        close();
    });
    connect(form->addDialogSearchQuery, &QLineEdit::textChanged, this, &AddDialog::onSearchTextChanged);
    for (int kind = 0; kind < 4; ++kind)
        connect(form->buttons[kind], &QToolButton::clicked, this, [this, kind] { createTag(kind); });
    // currentRow mirrors the list's current row so that eventFilter can tell when Up is pressed on
    // the first row.
    if (QItemSelectionModel* selection = form->addItemList->selectionModel())
        connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { currentRow = current.row(); });
    connect(
        form->addDialogSearchQuery, &QLineEdit::selectionChanged, this, &AddDialog::onSearchSelectionChanged);
}

AddDialog::~AddDialog()
{
    // A null query: no search runs, and tag changes no longer re-run the last one.
    if (viewModel)
        viewModel->setPossiblePropertyQuery(QString());
}

void AddDialog::makeFirstRowCurrent()
{
    // On an empty list index(0, 0) is invalid, so no row becomes current; followResults catches
    // the rows once they arrive.
    QAbstractItemModel* model = form->addItemList->model();
    if (model && form->addItemList->selectionModel())
        form->addItemList->selectionModel()->setCurrentIndex(
            model->index(0, 0), QItemSelectionModel::ClearAndSelect);
}

void AddDialog::followResults()
{
    QItemSelectionModel* selection = form->addItemList->selectionModel();
    // Acts only while text is typed and nothing is current, so a row the user already moved to
    // stays current when results change.
    if (!form->addDialogSearchQuery->text().isEmpty() && selection && !selection->currentIndex().isValid())
        makeFirstRowCurrent();
}

void AddDialog::resetList()
{
    if (QItemSelectionModel* selection = form->addItemList->selectionModel())
        selection->reset();
    // reset() sends no signal, so the remembered row must follow by hand.
    currentRow = -1;
}

void AddDialog::onSearchTextChanged(const QString& text)
{
    if (viewModel)
        viewModel->setPossiblePropertyQuery(text);
    if (!form->addDialogSearchQuery->text().isEmpty()) {
        form->buttonsContainer->show();
        makeFirstRowCurrent();
    } else {
        // With no text there is nothing to name a new tag by, so the buttons go and no row is left
        // highlighted.
        form->buttonsContainer->hide();
        resetList();
    }
}

void AddDialog::onSearchSelectionChanged()
{
    if (!form->addDialogSearchQuery->text().isEmpty())
        makeFirstRowCurrent();
    else
        resetList();
}

void AddDialog::createTag(int kind)
{
    const QString name = form->addDialogSearchQuery->text();
    if (!viewModel)
        return;
    switch (kind) {
    case 0:
        viewModel->addCompany(name);
        break;
    case 1:
        viewModel->addPerson(name);
        break;
    case 2:
        viewModel->addLocation(name);
        break;
    default:
        viewModel->addLabel(name);
        break;
    }
}

void AddDialog::focusKindButton()
{
    // creationKind is the kind of the last create button to gain focus; outside 0 to 3 it falls
    // back to 0, so for -1 focus goes to the company button.
    const int kind = creationKind >= 0 && creationKind < 4 ? creationKind : 0;
    form->buttons[kind]->setFocus(Qt::OtherFocusReason);
}

void AddDialog::finishEntry(QKeyEvent* keyEvent)
{
    // Ctrl+Return closes the popup, which deletes it; plain Return leaves it open for another tag.
    if (keyEvent->modifiers() == Qt::ControlModifier) {
        close();
        return;
    }
    form->addDialogSearchQuery->setFocus(Qt::OtherFocusReason);
    // Selecting all the text lets the next typing replace it, and the selection change makes the
    // first row current again through onSearchSelectionChanged.
    form->addDialogSearchQuery->selectAll();
}

int AddDialog::kindOfButton(QObject* object) const
{
    for (int kind = 0; kind < 4; ++kind) {
        if (form->buttons[kind] == object)
            return kind;
    }
    return -1;
}

// key is null for any event but a key press, so every branch below passes other events on
// untouched, apart from the buttons' FocusIn.
bool AddDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool buttonsShown = form->buttonsContainer->isVisible();
    auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;

    if (watched == form->addDialogSearchQuery) {
        // In the field only Down and Return are taken: they move focus to the remembered create
        // button while the buttons show, else straight into the list.
        if (!key || (key->key() != Qt::Key_Down && key->key() != Qt::Key_Return))
            return false;
        if (buttonsShown) {
            resetList();
            focusKindButton();
        } else {
            form->addItemList->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }

    if (watched == form->addItemList) {
        if (!key)
            return false;
        // Up leaves the list only from row 0, where it has nowhere else to go; Left and Right
        // leave from any row. Up goes to the remembered create button while the buttons show,
        // every other case back to the search field.
        if ((key->key() == Qt::Key_Up && currentRow == 0) || key->key() == Qt::Key_Left
            || key->key() == Qt::Key_Right) {
            if (key->key() == Qt::Key_Up && buttonsShown) {
                resetList();
                focusKindButton();
            } else {
                form->addDialogSearchQuery->setFocus(Qt::OtherFocusReason);
                resetList();
            }
            return true;
        }
        // Return binds the current row, then ends the entry through finishEntry, as Return on a
        // create button does.
        if (key->key() == Qt::Key_Return) {
            if (viewModel)
                viewModel->bindDocumentProperty(form->addItemList->selectionModel()->currentIndex());
            finishEntry(key);
            return true;
        }
        return false;
    }

    // Anything that is neither the field, the list nor a create button goes to QDialog's own
    // filter.
    const int kind = kindOfButton(watched);
    if (kind < 0)
        return QDialog::eventFilter(watched, event);
    // The label over the buttons follows focus: each button gaining focus records its kind in
    // creationKind and shows its own text.
    if (event->type() == QEvent::FocusIn) {
        creationKind = kind;
        form->lblCreateNew->setText(qtTrId(Kinds[kind].label));
        return false;
    }
    if (!key)
        return false;
    if (key->key() == Qt::Key_Down && buttonsShown) {
        makeFirstRowCurrent();
        form->addItemList->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Up returns to the search field from the person, place and label buttons; on the company
    // button it falls through to the default below.
    if (key->key() == Qt::Key_Up && kind != 0) {
        form->addDialogSearchQuery->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key->key() == Qt::Key_Return) {
        // Emitting clicked runs createTag through the same connection a mouse click uses.
        emit form->buttons[kind]->clicked(false);
        finishEntry(key);
        return true;
    }
    form->lblCreateNew->setText(qtTrId("CreateNewTag"));
    return QDialog::eventFilter(watched, event);
}

AddDialogItemListDelegate::AddDialogItemListDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize AddDialogItemListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(50, 63);
}

namespace {

enum Background { Normal, ActiveSelection, InactiveSelection };

// The row backgrounds are drawn once per size and kept in the pixmap cache: every row of every
// list paints one of them.
QPixmap rowBackground(Background kind, const QSize& size)
{
    // The key holds the kind and the size, so each kind is drawn once per row size while the cache
    // keeps it; an evicted picture is drawn again.
    const QString key
        = QStringLiteral("vaj.adddialog.row.%1.%2x%3").arg(kind).arg(size.width()).arg(size.height());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap(size);
    const int w = size.width();
    QPainter painter(&picture);
    if (kind == Normal) {
        picture.fill(QColor(QStringLiteral("#eaedf0")));
        painter.setPen(QColor(QStringLiteral("#dfe4e8")));
        // The 60 by 60 box frames the icon; the second rectangle starts at x 66 and ends past the
        // right edge, so only its left and bottom lines fall inside the picture.
        painter.drawRect(1, 1, 60, 60);
        painter.drawRect(66, -1, w - 56, 63);
    } else {
        picture.fill(QColor(QStringLiteral("#d5e2ef")));
        painter.setPen(
            QColor(kind == ActiveSelection ? QStringLiteral("#788c9a") : QStringLiteral("#dfe4e8")));
        painter.drawRect(66, 0, w - 56, 62);
        painter.drawRect(1, 1, 60, 60);
    }
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

void AddDialogItemListDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    QFont font(QStringLiteral("Open Sans"), 9, QFont::Normal, false);
    painter->setFont(font);

    const QRect inner = option.rect.adjusted(2, 2, -2, -2);
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    const QString text = index.data(Qt::DisplayRole).toString();

    const bool selected = option.state & QStyle::State_Selected;
    const bool active = option.state & QStyle::State_Active;
    Background kind = Normal;
    // A row that has focus gets the active look even when not selected; a selected row in an
    // inactive window gets the pale outline.
    if ((selected && active) || (option.state & QStyle::State_HasFocus))
        kind = ActiveSelection;
    else if (selected)
        kind = InactiveSelection;
    painter->drawPixmap(option.rect.topLeft(), rowBackground(kind, option.rect.size()));

    icon.paint(painter, inner, Qt::AlignVCenter | Qt::AlignLeft, QIcon::Normal, QIcon::Off);

    // The text starts one inset height plus 10 pixels right of the inset, past the icon: for a
    // 63-pixel row the inset is 59 high, so the text begins 71 pixels in from the row's left and
    // 12 below its top, drawn 3 lower.
    QRect textArea = inner.adjusted(inner.height() + 10, 10, 0, 0);
    const QString elided = painter->fontMetrics().elidedText(text, Qt::ElideRight, textArea.width());
    const QColor colour(QStringLiteral("#788c9a"));
    painter->setPen(colour);
    painter->setBrush(colour);
    painter->drawText(textArea.translated(0, 3), Qt::AlignLeft, elided);
    painter->restore();
}

} // namespace vaj::ui
