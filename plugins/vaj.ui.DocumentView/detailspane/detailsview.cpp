/*
 * The details pane for one document: it builds its widgets in code, fills them from the Document
 * view-model and writes the user's choices of flag, document type and tag removal back through
 * that view-model. The constructor builds the form, sets the translated texts, tints the flag
 * pictures, fills the type list and binds the tag list to the view-model's four tag models. A
 * startedFetchingItem signal clears the page and shows the busy bar, and an itemChanged signal
 * refills it through updateView. The thumbnail comes either straight from the service or later
 * through its finished signal, which is filtered by clientId. Flag clicks arrive through the event
 * filter, and type choices arrive through the combo box or the unprocessed button, which share one
 * stacked widget.
 */
#include "detailsview.h"

#include "adddialog.h"
#include "detailsutil.h"
#include "doctypecombobox.h"
#include "model/domainmodel.h"
#include "model/showntype.h"
#include "plugins/vaj.ui.DocumentView/details/documenttagsmodel.h"
#include "plugins/vaj.ui.DocumentView/querycontext/selecteditemsdelegate.h"
#include "vaj/core/services.h"
#include "vaj/ui/thumbnailservice.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vaj::ui {

namespace {

// Resource prefix of every picture the pane loads; these resources exist only after
// util::initResources, which the constructor calls before setupUi.
const char ImageFolder[] = ":/vaj.ui.DocumentView/images/";

// Joins the folder and a file name: image("ui_inspector_add.png") gives
// ":/vaj.ui.DocumentView/images/ui_inspector_add.png".
QString image(const QString& name)
{
    return QLatin1String(ImageFolder) + name;
}

// The selectors match object names given by named() and the "class" dynamic properties set in
// setupUi, so renaming a widget or changing a class value silently drops its style.
const char StyleSheet[] = R"(
QLabel#detailViewDocumentTitle { font: 18pt "Open Sans Light"; color: #385266; }
QLabel[class="label"] { color: #a6b5c0; font-size: 9pt; }
QLabel[class="labelSubhead"] { font-family: "Open Sans Light"; color: #8b9caa; }
QLabel[class="value"] { color: #385266; font-size: 9pt; }
QLabel[class="flag"] { padding-left: 10px; }
QLabel#lblRed { padding-left: 5px; }
QComboBox#docTypeSelection { font-size: 10pt; }
QToolButton#docTypeUnprocessedButton { font-size: 10pt; color: #a6b5c0; text-align: left; background: none;
  border: none; padding-left: 0px; }
QListView#addItemList { background: #eaedf0; border: none; }
)";

// Set on the type combo box alone; its down arrow comes from the same resource folder as the other
// pictures.
const char ComboStyleSheet[] = R"(
QComboBox { font-size: 10pt; background: transparent; border: none; color: #385266; padding-left: 4px;
  combobox-popup: 0; }
QComboBox QAbstractItemView { outline: none; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; padding-left: 4px;
  padding-right: 5px; width: 15px; border: none; }
QComboBox::down-arrow { image: url(:/vaj.ui.DocumentView/images/ui_dropdown_doctype.png); }
)";

// Set on the tag list: a selected row gets a one-pixel border on a transparent background.
const char TagListStyleSheet[] = R"(
QListView { background: transparent; border: none; show-decoration-selected: 1; }
QListView::item:selected { border: 1px solid #6a6ea9; }
)";

// The flag labels, left to right, with their flag values.
const struct
{
    const char* name;
    // Stored as the label's "id" property, used as the key into DetailsView::colours and written
    // to the document when the label is chosen; 0 is not among these values, because eventFilter
    // writes 0 to clear a flag.
    int flag;
} FlagLabels[] = { { "lblRed", 6 }, { "lblOrange", 4 }, { "lblYellow", 7 }, { "lblGreen", 3 },
    { "lblBlue", 1 }, { "lblPurple", 5 }, { "lblGray", 2 } };

// An invalid date shows "-", the same placeholder that clearView puts into every value; a valid
// one shows as a two-digit day, two-digit month and four-digit year.
QString dateText(const QDateTime& date)
{
    // Stored in UTC: the user expects the day on the local calendar.
    return date.isValid() ? date.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
}

// Not analysed yet: the engine has still to take the document.
bool awaitsAnalysis(const vaj::model::Document& document)
{
    // The shown type depends on both the stored type and keloKitStatus, so a document can await
    // analysis even when its stored type is not "unprocessed"; a true result puts the button page
    // of the type stack in front.
    return vaj::model::shownDocumentType(document.type(), document.keloKitStatus())
        == QLatin1String("unprocessed");
}

// A spacer of exactly w by h pixels, for example the 26-pixel side columns of the grid; the layout
// that receives it takes ownership.
QSpacerItem* fixedSpacer(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Grows sideways to push its neighbours apart; a pair of them centres the thumbnail in its row.
QSpacerItem* expandingSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Sets the object name and returns the same pointer, so creating, naming and storing a widget fit
// in one expression; these names are what the style sheet selectors match.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The widgets of the page, built in code.
struct DetailsViewForm
{
    QProgressBar* loadingProgressBar = nullptr;
    QLabel* detailViewDocumentTitle = nullptr;
    QLabel* thumbnail = nullptr;
    QPushButton* openAction = nullptr;
    QPushButton* openFolder = nullptr;
    // Filled in FlagLabels order; each label carries the "id", "selected" and "class" properties
    // that eventFilter reads.
    QList<QLabel*> flags;
    QLabel* infoLabel = nullptr;
    QPushButton* addAction = nullptr;
    // Page 0 is the type combo box and page 1 the unprocessed button, in the order setupUi adds
    // them.
    QStackedWidget* docTypeStack = nullptr;
    DocTypeComboBox* docTypeSelection = nullptr;
    QToolButton* docTypeUnprocessedButton = nullptr;
    QListView* tags = nullptr;
    QLabel* fileInfoLabel = nullptr;
    QLabel *typeLabel, *sizeLabel, *sourceLabel, *authorLabel, *languageLabel, *pagesLabel;
    QLabel *lastModifiedLabel, *creationDateLabel, *documentDateLabel;
    // Each value label starts as "-" and returns to it in clearView.
    QLabel *typeValue, *sizeValue, *sourceValue, *authorValue, *languageValue, *pagesValue;
    QLabel *lastModifiedValue, *creationDateValue, *documentDateValue;

    // The nine value labels, without their captions, so that clearView can reset every shown fact
    // while the translated captions stay.
    QList<QLabel*> values() const
    {
        return { documentDateValue, creationDateValue, lastModifiedValue, typeValue, pagesValue,
            languageValue, authorValue, sizeValue, sourceValue };
    }

    // Builds every widget into view; it must run before retranslate, setupFlags and
    // setupDocumentTypes, which dereference the pointers it fills.
    void setupUi(QWidget* view);

private:
    // A one-pixel line painted by its style-sheet background; WA_StyledBackground is needed
    // because a plain QWidget does not paint a style-sheet background without it.
    QWidget* separator(QWidget* parent, const char* name);
    // A row of three captions beside three values.
    QHBoxLayout* facts(QWidget* parent, const char* layoutName, QLabel** captions,
        const char* const* captionNames, QLabel** values, const char* const* valueNames);
};

QWidget* DetailsViewForm::separator(QWidget* parent, const char* name)
{
    auto* line = named(new QWidget(parent), name);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #adb9c4;"));
    return line;
}

// Writes three new labels into captions[0..2] and three into values[0..2]; the caller copies them
// into its fields, so each array needs room for three entries.
QHBoxLayout* DetailsViewForm::facts(QWidget* parent, const char* layoutName, QLabel** captions,
    const char* const* captionNames, QLabel** values, const char* const* valueNames)
{
    auto* row = named(new QHBoxLayout, layoutName);
    // The page's grid has no spacing, which a nested layout would take over: captions would run
    // into their values.
    row->setSpacing(12);
    auto* captionColumn = new QVBoxLayout;
    auto* valueColumn = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        captions[i] = named(new QLabel(parent), captionNames[i]);
        captions[i]->setProperty("class", QStringLiteral("label"));
        // Never narrower than its text, however long the translation.
        captions[i]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        captionColumn->addWidget(captions[i]);
        values[i] = named(new QLabel(QStringLiteral("-"), parent), valueNames[i]);
        values[i]->setProperty("class", QStringLiteral("value"));
        // Selectable, so the user can copy a value such as the author or the source.
        values[i]->setTextInteractionFlags(
            Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse);
        valueColumn->addWidget(values[i]);
    }
    row->addLayout(captionColumn);
    // Stretch 1 gives all spare width to the values, while the captions stay at their text width.
    row->addLayout(valueColumn, 1);
    return row;
}

void DetailsViewForm::setupUi(QWidget* view)
{
    view->setObjectName(QStringLiteral("DetailsView"));
    view->resize(415, 878);
    view->setMinimumWidth(150);
    view->setStyleSheet(QLatin1String(StyleSheet));

    // The grid has three columns: content sits in column 1, and the fixed spacers of row 2 hold
    // columns 0 and 2 at 26 pixels for every row.
    auto* grid = named(new QGridLayout(view), "gridLayout");
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 9);

    // Row 0: the loading bar, one pixel high.
    auto* barHolder = named(new QWidget(view), "widget_4");
    barHolder->setFixedHeight(1);
    auto* barGrid = named(new QGridLayout(barHolder), "gridLayout_3");
    barGrid->setContentsMargins(0, 0, 0, 0);
    loadingProgressBar = named(new QProgressBar(barHolder), "loadingProgressBar");
    // A maximum of 0 with a minimum of 0 makes QProgressBar show a busy indicator instead of a
    // percentage.
    loadingProgressBar->setMaximum(0);
    loadingProgressBar->setValue(-1);
    loadingProgressBar->setTextVisible(false);
    loadingProgressBar->setFixedHeight(1);
    barGrid->addWidget(loadingProgressBar);
    // Spans all three columns, so the bar runs across the whole pane above the title.
    grid->addWidget(barHolder, 0, 0, 1, 3);

    // Row 1: title and thumbnail.
    auto* top = named(new QVBoxLayout, "verticalLayout");
    detailViewDocumentTitle = named(new QLabel(view), "detailViewDocumentTitle");
    // Ignored keeps a long name from widening the pane; updateView and resizeEvent elide the text
    // to whatever width the label gets.
    detailViewDocumentTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    detailViewDocumentTitle->setWordWrap(false);
    top->addWidget(detailViewDocumentTitle);
    auto* thumbHolder = named(new QWidget(view), "widget_3");
    thumbHolder->setMinimumSize(50, 150);
    auto* thumbGrid = named(new QGridLayout(thumbHolder), "gridLayout_4");
    thumbnail = named(new QLabel(thumbHolder), "thumbnail");
    // A fixed 150-pixel frame, while updateView requests the thumbnail at 128 by 128, so the
    // picture fits inside it.
    thumbnail->setFixedSize(150, 150);
    thumbnail->setAlignment(Qt::AlignCenter);
    thumbnail->setStyleSheet(QStringLiteral("background: white; border: 1px solid #dde6ed;"));
    thumbGrid->addItem(expandingSpacer(), 0, 0);
    thumbGrid->addWidget(thumbnail, 0, 1);
    thumbGrid->addItem(expandingSpacer(), 0, 2);
    top->addWidget(thumbHolder);
    grid->addLayout(top, 1, 1);

    // Row 2: open and reveal.
    auto* links = named(new QWidget(view), "openLinkContainer");
    auto* linksGrid = named(new QGridLayout(links), "gridLayout_2");
    // Only the left margin is set to zero, which lines the links up with the left edge of the
    // column while the other margins keep the style's values.
    linksGrid->setContentsMargins(0, linksGrid->contentsMargins().top(), linksGrid->contentsMargins().right(),
        linksGrid->contentsMargins().bottom());
    openAction
        = named(new QPushButton(QIcon(image(QStringLiteral("ui_inspector_open.png"))), QString(), links),
            "openAction");
    openFolder
        = named(new QPushButton(QIcon(image(QStringLiteral("ui_inspector_reveal.png"))), QString(), links),
            "openFolder");
    int linkRow = 0;
    // Each link gets its own row (openAction in row 0, openFolder in row 1), with an expanding
    // spacer in column 1 that keeps the button at its own width on the left.
    for (QPushButton* link : { openAction, openFolder }) {
        link->setMinimumHeight(31);
        link->setCursor(Qt::PointingHandCursor);
        link->setProperty("class", QStringLiteral("link"));
        linksGrid->addWidget(link, linkRow, 0);
        linksGrid->addItem(expandingSpacer(), linkRow, 1);
        ++linkRow;
    }
    grid->addWidget(links, 2, 1);
    // Columns 0 and 2 are given their width here, and the width holds for every row of the grid.
    grid->addItem(fixedSpacer(26, 20), 2, 0);
    grid->addItem(fixedSpacer(26, 20), 2, 2);

    // Row 3: the flags.
    auto* flagRow = named(new QHBoxLayout, "horizontalLayout");
    auto* flagCaption = named(
        new QPushButton(QIcon(image(QStringLiteral("ui_inspector_flag.png"))), QStringLiteral("Flag"), view),
        "pushButton");
    flagCaption->setStyleSheet(QStringLiteral(
        "font: 9.75pt \"Open Sans Semibold\"; color: #1268a7; background: transparent; border: none; "
        "border-image: none; min-width: 0px; padding: 0px; text-align: left;"));
    flagCaption->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    flagRow->addWidget(flagCaption);
    flagRow->addItem(new QSpacerItem(25, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    // The untinted off picture is only a first state; setupFlags replaces it with a picture tinted
    // in each flag's colour.
    const QPixmap off(image(QStringLiteral("ui_inspector_flag_state_off.scale-100.png")));
    for (const auto& entry : FlagLabels) {
        auto* label = named(new QLabel(view), entry.name);
        label->setProperty("id", entry.flag);
        label->setProperty("selected", false);
        label->setProperty("class", QStringLiteral("flag"));
        label->setPixmap(off);
        flags.append(label);
        flagRow->addWidget(label);
    }
    grid->addLayout(flagRow, 3, 1);

    // Row 4: "Info" and the add button.
    auto* infoRow = named(new QHBoxLayout, "horizontalLayout_2");
    infoRow->setContentsMargins(0, 10, 0, 0);
    infoLabel = named(new QLabel(view), "infoLabel");
    infoLabel->setProperty("class", QStringLiteral("labelSubhead"));
    infoRow->addWidget(infoLabel);
    infoRow->addItem(expandingSpacer());
    addAction = named(
        new QPushButton(QIcon(image(QStringLiteral("ui_inspector_add.png"))), QString(), view), "addAction");
    addAction->setStyleSheet(QStringLiteral("font-size: 9pt;"));
    addAction->setCursor(Qt::PointingHandCursor);
    addAction->setProperty("class", QStringLiteral("link"));
    addAction->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    infoRow->addWidget(addAction);
    grid->addLayout(infoRow, 4, 1);

    grid->addWidget(separator(view, "widget"), 5, 1);

    // Row 6: document type and tags.
    auto* typeAndTags = named(new QVBoxLayout, "verticalLayout_8");
    typeAndTags->setSpacing(0);
    auto* typeRow = named(new QHBoxLayout, "horizontalLayout_8");
    typeRow->setSizeConstraint(QLayout::SetMinAndMaxSize);
    typeRow->setContentsMargins(0, 10, 0, 0);
    docTypeStack = named(new QStackedWidget(view), "docTypeStack");
    docTypeStack->setFixedHeight(60);
    docTypeStack->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    docTypeSelection = named(new DocTypeComboBox(docTypeStack), "docTypeSelection");
    docTypeSelection->setCursor(Qt::PointingHandCursor);
    docTypeSelection->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    docTypeSelection->setIconSize(QSize(57, 57));
    // A scrolling list of a few types, not a menu as high as the screen (the style's popup
    // is turned off in the style sheet, so that this count holds).
    docTypeSelection->setMaxVisibleItems(8);
    docTypeSelection->setStyleSheet(QLatin1String(ComboStyleSheet));
    docTypeUnprocessedButton = named(new QToolButton(docTypeStack), "docTypeUnprocessedButton");
    docTypeUnprocessedButton->setCursor(Qt::PointingHandCursor);
    docTypeUnprocessedButton->setStyleSheet(QStringLiteral("font-size: 10pt; color: #385266;"));
    docTypeUnprocessedButton->setIconSize(QSize(57, 57));
    docTypeUnprocessedButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    docTypeStack->addWidget(docTypeSelection);
    docTypeStack->addWidget(docTypeUnprocessedButton);
    // The button page shows until updateView learns whether the document has been analysed.
    docTypeStack->setCurrentIndex(1);
    typeRow->addWidget(docTypeStack);
    typeAndTags->addLayout(typeRow);
    auto* tagRow = named(new QHBoxLayout, "horizontalLayout_4");
    // A one-pixel indent before the tag list.
    tagRow->addItem(fixedSpacer(1, 20));
    tags = named(new QListView(view), "tags");
    tags->setStyleSheet(QLatin1String(TagListStyleSheet));
    tagRow->addWidget(tags);
    typeAndTags->addLayout(tagRow);
    grid->addLayout(typeAndTags, 6, 1);

    grid->addItem(new QSpacerItem(26, 40, QSizePolicy::Minimum, QSizePolicy::Fixed), 7, 1);
    fileInfoLabel = named(new QLabel(view), "fileInfoLabel");
    fileInfoLabel->setProperty("class", QStringLiteral("labelSubhead"));
    grid->addWidget(fileInfoLabel, 8, 1);
    grid->addWidget(separator(view, "widget_2"), 9, 1);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 10, 1);

    static const char* const captions1[] = { "typeLabel", "sizeLabel", "sourceLabel" };
    static const char* const values1[] = { "typeValue", "sizeValue", "sourceValue" };
    // The same two arrays serve all three facts rows: each row's labels are copied into the fields
    // before the next call overwrites c and v.
    QLabel* c[3];
    QLabel* v[3];
    grid->addLayout(facts(view, "horizontalLayout_5", c, captions1, v, values1), 11, 1);
    typeLabel = c[0], sizeLabel = c[1], sourceLabel = c[2];
    typeValue = v[0], sizeValue = v[1], sourceValue = v[2];
    grid->addItem(new QSpacerItem(20, 20), 12, 1);

    static const char* const captions2[] = { "authorLabel", "languageLabel", "pagesLabel" };
    static const char* const values2[] = { "authorValue", "languageValue", "pagesValue" };
    grid->addLayout(facts(view, "horizontalLayout_6", c, captions2, v, values2), 13, 1);
    authorLabel = c[0], languageLabel = c[1], pagesLabel = c[2];
    authorValue = v[0], languageValue = v[1], pagesValue = v[2];
    grid->addItem(new QSpacerItem(20, 20), 14, 1);

    static const char* const captions3[] = { "lastModifiedLabel", "creationDateLabel", "documentDateLabel" };
    static const char* const values3[] = { "lastModifiedValue", "creationDateValue", "documentDateValue" };
    grid->addLayout(facts(view, "horizontalLayout_3", c, captions3, v, values3), 15, 1);
    lastModifiedLabel = c[0], creationDateLabel = c[1], documentDateLabel = c[2];
    lastModifiedValue = v[0], creationDateValue = v[1], documentDateValue = v[2];
}

// Built once on first use; each id is "document.type/" followed by a type, for example
// "document.type/invoice". The id is also the translation id, and the part after the slash names
// the picture "doctypes/invoice.png".
const QStringList& DetailsView::documentTypeIds()
{
    static const QStringList ids = [] {
        QStringList list;
        for (const char* type : { "academia", "accounting", "application", "book", "businesscard", "casefile",
                 "certificate", "confirmation", "consumption", "contract", "cookingrecipe", "cv",
                 "deliverynote", "discount", "form", "info", "invoice", "jobposting", "legaltext", "letter",
                 "manual", "note", "offer", "order", "paymentreminder", "payslip", "photo", "policy",
                 "powerofattorney", "pressrelease", "receipt", "report", "shipping", "statement", "studies",
                 "tac", "tax", "termination", "ticket", "unknown", "will" })
            list.append(QStringLiteral("document.type/") + QLatin1String(type));
        return list;
    }();
    return ids;
}

// clientId is unique to this view and marks its thumbnail requests, so that results for other
// requesters of the same service are ignored.
DetailsView::DetailsView(QWidget* parent)
    : QWidget(parent)
    , form(new DetailsViewForm)
    , clientId(QUuid::createUuid())
{
    // The order matters: resources must be registered before setupUi loads pictures, and every
    // later call needs the widgets that setupUi creates.
    util::initResources();
    form->setupUi(this);
    retranslate();
    setupFlags();
    setupDocumentTypes();

    // The tag list's delegate paints the remove mark and reports clicks on it.
    auto* delegate = new SelectedItemsDelegate(this);
    form->tags->setItemDelegate(delegate);
    connect(
        delegate, &SelectedItemsDelegate::removeIndexClicked, this, &DetailsView::onRemoveDocumentProperty);

    // Owned by the list view; it joins the view-model's label, person, company and location models
    // into one list.
    tagModel = new DocumentTagsModel(form->tags);
    tagModel->addModel(viewModel.labelsModel());
    tagModel->addModel(viewModel.personsModel());
    tagModel->addModel(viewModel.companiesModel());
    tagModel->addModel(viewModel.locationsModel());
    form->tags->setModel(tagModel);

    connect(form->openAction, &QPushButton::clicked, this, &DetailsView::openActionInvoked);
    // Both buttons share one slot, which tells them apart by sender().
    connect(form->openFolder, &QPushButton::clicked, this, &DetailsView::openActionInvoked);
    connect(form->addAction, &QPushButton::clicked, this, [this] { openAddDialog(); });
    connect(&viewModel, &Document::itemChanged, this, &DetailsView::onDocumentUpdate);
    connect(&viewModel, &Document::startedFetchingItem, this, &DetailsView::onStartedFetchingDocument);

    // Hover and clicks on the flags are handled in eventFilter rather than in a QLabel subclass.
    for (QLabel* label : form->flags)
        label->installEventFilter(this);
}

DetailsView::~DetailsView()
{
    // The children go in ~QWidget, after the members: the type list's popup, hidden then, must not
    // reach this view any more.
    if (form && form->docTypeSelection)
        disconnect(form->docTypeSelection, nullptr, this, nullptr);
}

// Sets every text that passes through qtTrId; the unprocessed button uses the same id scheme as
// the document types.
void DetailsView::retranslate()
{
    form->openAction->setText(qtTrId("OpenDocument"));
    form->openFolder->setText(qtTrId("OpenFolder"));
    form->infoLabel->setText(qtTrId("DocumentInfo"));
    form->addAction->setText(qtTrId("AddTagButton"));
    form->fileInfoLabel->setText(qtTrId("FileInfo"));
    form->typeLabel->setText(qtTrId("FileType"));
    form->sizeLabel->setText(qtTrId("FileSize"));
    form->languageLabel->setText(qtTrId("Language"));
    form->sourceLabel->setText(qtTrId("DocumentSource"));
    form->pagesLabel->setText(qtTrId("PageCount"));
    form->authorLabel->setText(qtTrId("Author"));
    form->lastModifiedLabel->setText(qtTrId("LastModified"));
    form->creationDateLabel->setText(qtTrId("CreationDate"));
    form->documentDateLabel->setText(qtTrId("DocumentDate"));
    form->docTypeUnprocessedButton->setText(qtTrId("document.type/unprocessed"));
}

// colours must be filled before any call to flagPixmap, whose tint is looked up here by flag
// value; every label is then given its tinted off picture.
void DetailsView::setupFlags()
{
    colours = { { 0, QStringLiteral("#000000") }, { 1, QStringLiteral("#007fdd") },
        { 2, QStringLiteral("#a8a8a8") }, { 3, QStringLiteral("#188c00") }, { 4, QStringLiteral("#ff5500") },
        { 5, QStringLiteral("#7b2fd0") }, { 6, QStringLiteral("#c91526") },
        { 7, QStringLiteral("#fecd00") } };
    for (QLabel* label : form->flags)
        label->setPixmap(flagPixmap(Off, label->property("id").toInt()));
}

// Chooses one of three pictures by state and then tints it: SourceIn keeps the picture's alpha and
// replaces its colour, so flag 3 draws the picture's shape in #188c00. A picture that fails to
// load is returned untinted and null.
QPixmap DetailsView::flagPixmap(FlagPictureState state, int flag) const
{
    QString name = QStringLiteral("ui_inspector_flag_state_off.scale-100.png");
    if (state == On)
        name = QStringLiteral("ui_inspector_flag_state_on.scale-100.png");
    else if (state == Remove)
        name = QStringLiteral("ui_inspector_flag_state_remove.scale-100.png");
    QPixmap picture(image(name));
    if (picture.isNull())
        return picture;
    // A plain block of the flag colour, as large as the picture, to be clipped to the picture's
    // shape.
    QPixmap colour(picture.size());
    colour.fill(QColor(colours.value(flag)));
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawPixmap(0, 0, colour);
    return picture;
}

// types maps each translated name to its id, and the combo shows the same name; sorting by the
// translated text makes the order follow the user-interface language, so a row number never
// identifies a type, only its text does.
void DetailsView::setupDocumentTypes()
{
    for (const QString& id : documentTypeIds()) {
        const QString name = qtTrId(id.toUtf8().constData());
        types.insert(name, id);
        // For "document.type/invoice", section gives "invoice".
        const QString type = id.section(QLatin1Char('/'), 1);
        const QPixmap picture(image(QStringLiteral("doctypes/%1.png").arg(type)));
        form->docTypeSelection->addItem(QIcon(documentTypeIcon(picture)), name);
    }
    form->docTypeSelection->model()->sort(0);
    // Connected after filling and sorting, so that neither counts as a choice.
    connect(form->docTypeSelection, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int index) { onSelectedDocTypeChanged(form->docTypeSelection->itemText(index)); });
    connect(form->docTypeSelection, &DocTypeComboBox::popupHidden, this, &DetailsView::onDocTypePopupHidden);
    form->docTypeUnprocessedButton->setIcon(
        QIcon(documentTypeIcon(QPixmap(image(QStringLiteral("doctypes/unprocessed.png"))))));
    connect(form->docTypeUnprocessedButton, &QToolButton::clicked, this,
        &DetailsView::unprocessedDocTypeButtonClicked);
}

// A 100-pixel white tile with a two-pixel border and the picture scaled into 75 pixels at 12,12; a
// null picture leaves an empty framed tile. The combo box and the button draw it at 57 pixels.
QPixmap DetailsView::documentTypeIcon(const QPixmap& picture) const
{
    QPixmap tile(100, 100);
    QPainter painter(&tile);
    painter.setPen(QPen(QColor(QStringLiteral("#e4ebf1")), 2));
    painter.fillRect(QRect(0, 0, 100, 100), Qt::white);
    painter.drawRect(QRect(0, 0, 100, 100));
    if (!picture.isNull())
        painter.drawPixmap(QRect(12, 12, 75, 75), picture);
    return tile;
}

// Only asks the view-model to load; the page changes when the view-model's startedFetchingItem and
// itemChanged signals arrive.
void DetailsView::setDocumentId(qulonglong documentId)
{
    viewModel.setDocumentId(documentId);
}

// A null service is stored as well, so updateView stops requesting thumbnails. UniqueConnection
// keeps a second call with the same service from delivering each result twice.
void DetailsView::setThumbnailService(ThumbnailService* service)
{
    thumbnailService = service;
    if (!service)
        return;
    QObject* source = service->asQObject();
    // The service declares the signal with qulonglong; either spelling connects.
    const char* signature = source->metaObject()->indexOfSignal("finished(qulonglong,QImage,QUuid)") >= 0
        ? SIGNAL(finished(qulonglong, QImage, QUuid))
        : SIGNAL(finished(quint64, QImage, QUuid));
    connect(source, signature, this, SLOT(onThumbnailUpdated(qulonglong, const QImage&, const QUuid&)),
        Qt::UniqueConnection);
    // Redraws the current document so that it gets a thumbnail from the new service.
    if (viewModel.document())
        updateView();
}

void DetailsView::bindDomainModel(vaj::model::DomainModel* model)
{
    // Kept here as well, because eventFilter writes no flag without a domain model.
    domainModel = model;
    viewModel.setDomainModel(model);
}

void DetailsView::bindDbConnectionProvider(vaj::model::DbConnectionProvider* dbConnectionProvider)
{
    viewModel.setDbConnectionProvider(dbConnectionProvider);
}

void DetailsView::bindPluginContext(vaj::core::PluginContextPtr context)
{
    // Read by openActionInvoked, which looks up the DomainModel service there to open a document.
    pluginContext = context;
}

void DetailsView::showProgress()
{
    form->loadingProgressBar->show();
}

void DetailsView::hideProgress()
{
    form->loadingProgressBar->hide();
}

// Resets the flags, title, tooltip, thumbnail and values and shows the busy bar; the type stack
// and the tag list are left as they are. The tooltip is cleared because resizeEvent rebuilds the
// title from it.
void DetailsView::clearView()
{
    for (QLabel* label : form->flags) {
        label->setPixmap(flagPixmap(Off, label->property("id").toInt()));
        label->setProperty("selected", false);
    }
    form->detailViewDocumentTitle->clear();
    form->detailViewDocumentTitle->setToolTip(QString());
    form->thumbnail->clear();
    for (QLabel* value : form->values())
        value->setText(QStringLiteral("-"));
    showProgress();
}

// type is a shown type such as "invoice"; its translated name "document.type/invoice" is looked up
// in the combo box, and an index of -1 empties the selection.
void DetailsView::selectDocumentType(const QString& type)
{
    const QString name = qtTrId(QStringLiteral("document.type/%1").arg(type).toUtf8().constData());
    // Showing a document is no choice of the user: nothing may be written, and a type the list
    // does not hold must not leave the previous document's type on screen.
    const QSignalBlocker blocker(form->docTypeSelection);
    form->docTypeSelection->setCurrentIndex(
        types.contains(name) ? form->docTypeSelection->findText(name) : -1);
}

// Returns without a document. Only the label of the document's flag is switched on; the others
// keep what they show, which clearView reset to off when the fetch started.
void DetailsView::updateView()
{
    const auto document = viewModel.document();
    if (!document)
        return;
    // A folder id of 0 (or one that does not convert) hides the reveal button.
    form->openFolder->setVisible(document->folderId().toULongLong() != 0);

    const QString name = document->name();
    QLabel* title = form->detailViewDocumentTitle;
    // The full name stays in the tooltip, which resizeEvent elides again to the new width.
    title->setText(title->fontMetrics().elidedText(name, Qt::ElideRight, title->width()));
    title->setToolTip(name);

    QImage picture;
    const QUrl blobUrl = document->blobUrl();
    // Only local files are asked for a thumbnail; a null image shows the busy bar, which
    // onThumbnailUpdated hides when the service delivers.
    if (thumbnailService && blobUrl.isLocalFile())
        picture
            = thumbnailService->thumbnail(blobUrl.toLocalFile(), document->id(), QSize(128, 128), clientId);
    if (picture.isNull())
        showProgress();
    form->thumbnail->setPixmap(QPixmap::fromImage(picture));

    const int flag = int(document->flag());
    for (QLabel* label : form->flags) {
        // A flag outside 1 to 7 matches no label, so none is switched on.
        if (flag >= 1 && flag <= 7 && label->property("id").toInt() == flag) {
            label->setPixmap(flagPixmap(On, flag));
            label->setProperty("selected", true);
        }
    }

    if (awaitsAnalysis(*document)) {
        form->docTypeStack->setCurrentIndex(1);
    } else {
        form->docTypeStack->setCurrentIndex(0);
        selectDocumentType(vaj::model::shownDocumentType(document->type(), document->keloKitStatus()));
    }

    form->documentDateValue->setText(dateText(document->documentDate()));
    form->creationDateValue->setText(dateText(document->fileCreated()));
    form->lastModifiedValue->setText(dateText(document->fileModified()));
    form->typeValue->setText(document->fileExtension().toUpper());
    // A page count of 0, or one that does not convert to a number, shows "-".
    const int pages = document->pageCount().toInt();
    form->pagesValue->setText(pages != 0 ? QString::number(pages) : QStringLiteral("-"));
    const QString language = document->language();
    // The code "und" shows the translated "Undetermined"; any other code goes through
    // languageDisplayName, whose empty answer for an unknown code leaves the value blank.
    form->languageValue->setText(
        language != QLatin1String("und") ? util::languageDisplayName(language) : qtTrId("Undetermined"));
    form->authorValue->setText(document->author().isEmpty() ? QStringLiteral("-") : document->author());
    form->sizeValue->setText(util::formatByteSize(document->fileSize().toLongLong()));
    // An empty origin shows the translated "Drive".
    form->sourceValue->setText(document->origin().isEmpty() ? qtTrId("Drive") : document->origin());
}

void DetailsView::onStartedFetchingDocument()
{
    clearView();
}

// The busy bar is hidden only when a thumbnail is already on screen; otherwise it waits for
// onThumbnailUpdated.
void DetailsView::onDocumentUpdate()
{
    if (!viewModel.document()) {
        clearView();
        return;
    }
    updateView();
    if (!form->thumbnail->pixmap(Qt::ReturnByValue).isNull())
        hideProgress();
}

// A service can serve several views, so results bearing another clientId are dropped. A result for
// a document that is no longer shown is not painted, but it still ends the wait, so the bar is
// hidden.
void DetailsView::onThumbnailUpdated(qulonglong documentId, const QImage& image, const QUuid& id)
{
    if (id != clientId)
        return;
    const auto document = viewModel.document();
    if (document && document->id() == documentId)
        form->thumbnail->setPixmap(QPixmap::fromImage(image));
    hideProgress();
}

// Only labels whose "class" is "flag" are handled. Enter previews a click: a selected flag shows
// Remove and an unselected one shows On, and Leave restores the picture. For example, a press on
// the unselected label 4, while the document's flag is 0, writes 4, shows On and marks the label
// selected. Other events return false and pass on.
bool DetailsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->property("class").toString() != QLatin1String("flag"))
        return QWidget::eventFilter(watched, event);
    auto* label = static_cast<QLabel*>(watched);
    const int id = label->property("id").toInt();
    const bool selected = label->property("selected").toBool();
    switch (event->type()) {
    case QEvent::Enter:
        label->setPixmap(flagPixmap(selected ? Remove : On, id));
        return true;
    case QEvent::Leave:
        label->setPixmap(flagPixmap(selected ? On : Off, id));
        return true;
    case QEvent::MouseButtonPress: {
        // A press on the selected flag writes 0 and clears it; a press on any other flag writes
        // that flag's id.
        const int value = selected ? 0 : id;
        const auto document = viewModel.document();
        // The view-model ignores a write without a document, without a domain model or of the
        // flag the document has: then the picture stays, and otherwise the reload decides.
        if (!document || !domainModel || int(document->flag()) == value)
            return true;
        viewModel.flag(value);
        label->setPixmap(flagPixmap(selected ? Off : On, id));
        label->setProperty("selected", !selected);
        return true;
    }
    default:
        return false;
    }
}

// The name is mapped back to its id; a name not in types, such as the empty text of index -1,
// writes nothing. Choosing "unknown" for a document stored as "unprocessed" writes nothing either,
// and if the document still awaits analysis the button page is shown again.
void DetailsView::onSelectedDocTypeChanged(const QString& name)
{
    const QString id = types.value(name);
    if (id.isEmpty())
        return;
    const QString type = id.section(QLatin1Char('/'), 1);
    const auto document = viewModel.document();
    if (type == QLatin1String("unknown") && document && document->type() == QLatin1String("unprocessed")) {
        // Unknown is what the document already shows: nothing to write.
        if (awaitsAnalysis(*document))
            form->docTypeStack->setCurrentIndex(1);
        return;
    }
    viewModel.type(type);
    form->docTypeStack->setCurrentIndex(0);
}

// setCurrentText can emit the change signal, whose handler may put the button page back in front,
// so the stack is switched to the combo box only after it, just before the popup opens.
void DetailsView::unprocessedDocTypeButtonClicked()
{
    form->docTypeSelection->setCurrentText(qtTrId("document.type/unknown"));
    form->docTypeStack->setCurrentIndex(0);
    form->docTypeSelection->showPopup();
}

// When the popup closes without a type being written, an unanalysed document returns to the button
// page.
void DetailsView::onDocTypePopupHidden()
{
    const auto document = viewModel.document();
    if (document && awaitsAnalysis(*document) && form->docTypeStack->currentIndex() != 1)
        form->docTypeStack->setCurrentIndex(1);
}

// The tag model keeps the tag's id under Qt::UserRole and its tag type under Qt::UserRole + 2;
// both are needed to remove the right property.
void DetailsView::onRemoveDocumentProperty(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const qulonglong id = index.data(Qt::UserRole).toULongLong();
    const int tagType = index.data(Qt::UserRole + 2).toInt();
    viewModel.removeDocumentPropertyById(static_cast<vaj::model::TagType>(tagType), id);
}

// The shared slot for both links. With hash "abc" and extension "pdf", a URL ending in "abc.pdf"
// counts as a stored copy and is not revealed, though it can still be opened. Opening goes through
// the DomainModel service of the plugin context, and without a context nothing happens.
void DetailsView::openActionInvoked()
{
    const auto document = viewModel.document();
    if (!document)
        return;
    QObject* button = sender();
    const QUrl url = document->blobUrl();
    if (!url.isValid())
        return;
    const QString hash = document->hash();
    // Downloaded files are kept under their hash: such a copy is no place the user knows.
    const bool blobCopy = !hash.isEmpty()
        && url.toString().endsWith(QStringLiteral("%1.%2").arg(hash, document->fileExtension()));
    if (button == form->openAction) {
        if (auto* model
            = pluginContext ? vaj::core::service<vaj::model::DomainModel>(*pluginContext) : nullptr)
            model->openDocument(*document);
    } else if (button == form->openFolder) {
        if (url.isLocalFile() && !blobCopy)
            util::showInExplorer(url);
    }
}

// The dialog is parented to this view and deletes itself when closed. w is the dialog's width
// before setGeometry, not the 200 set here; with w = 200, the dialog's left edge lies 160 pixels
// left of the button and 20 pixels below its top.
void DetailsView::openAddDialog()
{
    addDialog = new AddDialog(&viewModel, this);
    const QPoint p = form->addAction->mapToGlobal(QPoint(0, 0));
    const int w = addDialog->width();
    addDialog->setGeometry(p.x() - w + 40, p.y() + 20, 200, 500);
    addDialog->show();
}

// The full name is kept in the tooltip, so the title is elided again from it at the new width; a
// cleared tooltip keeps the title empty.
void DetailsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QLabel* title = form->detailViewDocumentTitle;
    title->setText(title->fontMetrics().elidedText(title->toolTip(), Qt::ElideRight, title->width()));
}

} // namespace vaj::ui
