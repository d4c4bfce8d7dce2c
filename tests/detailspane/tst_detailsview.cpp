/*
 * Tests DetailsView, the pane that shows one document's facts, colour flags, type, tags, thumbnail
 * and open and reveal actions. Each test gets a fresh PaneDomainModel holding an extra unprocessed
 * document 3 and a view bound to it; documents given to putDocument come back as copies, so the
 * view sees exactly the facts a test set. show sets the id, waits until the model counts a new
 * load, then drains the global thread pool and lets events run before the widgets are read. Writes
 * are checked through the model's recorded calls and reveals through a reveal function, installed
 * once, that records the URLs it gets. Cleanup deletes the view, drains the pool and processes
 * events before deleting the model.
 */
#include "panedomainmodel.h"
#include "plugins/vaj.ui.DocumentView/detailspane/detailsutil.h"
#include "plugins/vaj.ui.DocumentView/detailspane/detailsview.h"
#include "plugins/vaj.ui.DocumentView/detailspane/doctypecombobox.h"
#include "plugins/vaj.ui.DocumentView/querycontext/selecteditemsdelegate.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "tests/support/ui/fakethumbnailservice.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

using vaj::model::Document;
using vaj::ui::DetailsView;

namespace {

// The id every factsDocument gets, so show(FactsId) returns the document a test put.
const qulonglong FactsId = 100;

} // namespace

class TestDetailsView : public QObject
{
    Q_OBJECT

private:
    PaneDomainModel* model = nullptr;
    DetailsView* view = nullptr;
    // URLs handed to the reveal function; cleared in init.
    QList<QUrl> revealed;

    template <typename T = QLabel> T* child(const char* name)
    {
        auto* widget = view->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    // Shows the document and waits until the view has filled itself.
    bool show(qulonglong id)
    {
        // The load count is read before setDocumentId so a load that finishes at once is still
        // noticed; without a new load within 5 s show returns false.
        const int loads = model->loads();
        view->setDocumentId(id);
        if (!QTest::qWaitFor([&] { return model->loads() > loads; }, 5000))
            return false;
        // Waits for work the load started on the pool and gives its results 20 ms to reach the
        // widgets.
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(20);
        return true;
    }

    // Builds a letter named "facts" with one extra property set by name from the test's data; the
    // qPrintable buffer lives until the call returns.
    QSharedPointer<Document> factsDocument(const QString& property, const QVariant& value)
    {
        auto document = QSharedPointer<Document>::create();
        document->setId(FactsId);
        document->setName(QStringLiteral("facts"));
        document->setType(QStringLiteral("letter"));
        document->setProperty(qPrintable(property), value);
        return document;
    }

    // Converts to QImage so pictures compare by pixels.
    QImage picture(QLabel* label) { return label->pixmap(Qt::ReturnByValue).toImage(); }

private slots:
    void initTestCase()
    {
        // English locale, so language names read as "German" or "Hawaiian"; dates are still
        // expected as dd.MM.yyyy.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The lambda captures the test object, which lives for the whole run.
        vaj::ui::util::setRevealFunction([this](const QUrl& url) { revealed.append(url); });
    }

    void init()
    {
        revealed.clear();
        model = new PaneDomainModel;
        // Document 3, status none and type unprocessed, is the one unprocessedDocumentType shows.
        model->addDocument(3, Document::none, QStringLiteral("unprocessed"));
        view = new DetailsView;
        view->bindDomainModel(model);
    }

    void cleanup()
    {
        delete view;
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        delete model;
    }

    // Each row sets one property, names the value label and the text it must show: an invalid
    // date, zero pages and an empty author give "-", an empty origin gives the Drive caption, the
    // extension is upper-cased, an unknown code gives empty text, and 1234567 bytes gives 1.18 MiB
    // (1234567 / 1048576 ≈ 1.177).
    void facts_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");

        const QDateTime noon(QDate(2014, 3, 5), QTime(12, 0), Qt::UTC);
        QTest::newRow("invalid date") << "fileModified" << QVariant(QDateTime()) << "lastModifiedValue"
                                      << "-";
        QTest::newRow("date") << "fileModified" << QVariant(noon) << "lastModifiedValue"
                              << "05.03.2014";
        // The expected date is one day after the UTC date of 23:30 on the 4th.
        QTest::newRow("late UTC is the next local day")
            << "documentDate" << QVariant(QDateTime(QDate(2014, 3, 4), QTime(23, 30), Qt::UTC))
            << "documentDateValue"
            << "05.03.2014";
        QTest::newRow("created") << "fileCreated" << QVariant(noon) << "creationDateValue"
                                 << "05.03.2014";
        QTest::newRow("no pages") << "pageCount" << QVariant(0) << "pagesValue"
                                  << "-";
        QTest::newRow("pages") << "pageCount" << QVariant(12) << "pagesValue"
                               << "12";
        QTest::newRow("no author") << "author" << QVariant(QString()) << "authorValue"
                                   << "-";
        QTest::newRow("author") << "author" << QVariant(QStringLiteral("Ada")) << "authorValue"
                                << "Ada";
        QTest::newRow("local disk") << "origin" << QVariant(QString()) << "sourceValue" << qtTrId("Drive");
        QTest::newRow("origin") << "origin" << QVariant(QStringLiteral("Dropbox")) << "sourceValue"
                                << "Dropbox";
        QTest::newRow("extension") << "fileExtension" << QVariant(QStringLiteral("pdf")) << "typeValue"
                                   << "PDF";
        QTest::newRow("und") << "language" << QVariant(QStringLiteral("und")) << "languageValue"
                             << "Undetermined";
        QTest::newRow("region") << "language" << QVariant(QStringLiteral("de-DE")) << "languageValue"
                                << "German";
        QTest::newRow("three letters") << "language" << QVariant(QStringLiteral("haw")) << "languageValue"
                                       << "Hawaiian";
        QTest::newRow("unknown language") << "language" << QVariant(QStringLiteral("zz")) << "languageValue"
                                          << "";
        QTest::newRow("size") << "fileSize" << QVariant(qint64(1234567)) << "sizeValue"
                              << "1.18 MiB";
    }

    void facts()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QString, label);
        QFETCH(QString, expected);
        model->putDocument(factsDocument(property, value));
        QVERIFY(show(FactsId));
        QCOMPARE(child(qPrintable(label))->text(), expected);
        // The title's tool tip carries the document name in every row.
        QCOMPARE(child("detailViewDocumentTitle")->toolTip(), QStringLiteral("facts"));
    }

    void captionsStandApartFromValues()
    {
        // Long captions (as in German) beside their values: rendered, each caption's text ends
        // clearly before its value begins, with nothing drawn in between.
        model->putDocument(factsDocument(QStringLiteral("author"), QStringLiteral("Ada Lovelace")));
        QVERIFY(show(FactsId));
        const QList<QPair<const char*, const char*>> pairs { { "typeLabel", "typeValue" },
            { "sizeLabel", "sizeValue" }, { "sourceLabel", "sourceValue" }, { "authorLabel", "authorValue" },
            { "languageLabel", "languageValue" }, { "pagesLabel", "pagesValue" },
            { "lastModifiedLabel", "lastModifiedValue" }, { "creationDateLabel", "creationDateValue" },
            { "documentDateLabel", "documentDateValue" } };
        // Set after show, so nothing from the loaded document overwrites them; each caption pairs
        // with the entry at the same index in pairs.
        const QStringList longCaptions { "Dateityp", "Dateigröße", "Dokumentquelle", "Verfasser", "Sprache",
            "Seitenanzahl", "Letzte Änderung", "Erstellungsdatum", "Dokumentdatum" };
        for (int i = 0; i < pairs.size(); ++i) {
            child(pairs.at(i).first)->setText(longCaptions.at(i));
            child(pairs.at(i).second)->setText(QStringLiteral("15.12.2026"));
        }
        view->resize(415, 878);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const QImage image = view->grab().toImage();
        for (const auto& [captionName, valueName] : pairs) {
            QLabel* caption = child(captionName);
            QLabel* value = child(valueName);
            const QRect captionBox(caption->mapTo(view, QPoint()), caption->size());
            // Where the caption's text ends, taken as the label's left edge plus the text's
            // advance, so it holds for left-aligned captions; e.g. a label at x 10 with a 60 px
            // advance ends at 70, and its value must start at 78 or later.
            const int textEnd = captionBox.left() + caption->fontMetrics().horizontalAdvance(caption->text());
            const int valueStart = value->mapTo(view, QPoint()).x();
            QVERIFY2(valueStart - textEnd >= 8, captionName);
            // The gap holds the background alone.
            const QRgb background = image.pixel(textEnd + 2, captionBox.top());
            for (int x = textEnd + 2; x < valueStart; ++x) {
                for (int y = captionBox.top(); y <= captionBox.bottom(); ++y)
                    QVERIFY2(image.pixel(x, y) == background, captionName);
            }
        }
    }

    // Clicking green on unflagged document 2 writes flag 3, clicking the already set red on
    // document 1 clears it to 0, and clicking blue on document 1 writes 1.
    void flagClicks_data()
    {
        QTest::addColumn<qulonglong>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<bool>("selected");

        // Document 1 is flagged red, document 2 not at all.
        QTest::newRow("unselected label")
            << qulonglong(2) << "lblGreen" << QStringList { "update 2 flag=3 " } << true;
        QTest::newRow("selected label")
            << qulonglong(1) << "lblRed" << QStringList { "update 1 flag=0 " } << false;
        QTest::newRow("other label of a flagged one")
            << qulonglong(1) << "lblBlue" << QStringList { "update 1 flag=1 " } << true;
    }

    void flagClicks()
    {
        QFETCH(qulonglong, id);
        QFETCH(QString, label);
        QFETCH(QStringList, writes);
        QFETCH(bool, selected);
        QVERIFY(show(id));
        QLabel* flag = child(qPrintable(label));
        QTest::mousePress(flag, Qt::LeftButton);
        // Each recorded call loses its last space-separated word, keeping the space, so "update 2
        // flag=3 x" compares as "update 2 flag=3 ".
        QCOMPARE(model->calls().replaceInStrings(
                     QRegularExpression(QStringLiteral(" \\S*$")), QStringLiteral(" ")),
            writes);
        // The clicked label's selected property changes at once, before any reload.
        QCOMPARE(flag->property("selected").toBool(), selected);
        // The reload marks exactly the written flag.
        QTRY_COMPARE(child("lblRed")->property("selected").toBool(),
            label == QLatin1String("lblRed") ? selected : false);
    }

    // A view never bound to a domain model: a flag click changes neither picture nor selection and
    // writes nothing; cleanup deletes this replacement view.
    void flagWithoutDomainModelKeepsItsPicture()
    {
        delete view;
        view = new DetailsView;
        QLabel* flag = child("lblGreen");
        const QImage before = picture(flag);
        QTest::mousePress(flag, Qt::LeftButton);
        QCOMPARE(picture(flag), before);
        QCOMPARE(flag->property("selected").toBool(), false);
        QVERIFY(model->calls().isEmpty());
    }

    void hoverShowsRemoveOnSelectedFlag()
    {
        QVERIFY(show(1));
        QLabel* red = child("lblRed");
        const QImage on = picture(red);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(red, &enter);
        // Document 1 is flagged red; entering its selected flag changes the picture and leaving
        // restores it pixel for pixel.
        QVERIFY(picture(red) != on);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(red, &leave);
        QCOMPARE(picture(red), on);
    }

    void typesAreSortedByName()
    {
        auto* combo = child<QComboBox>("docTypeSelection");
        QCOMPARE(combo->count(), 41);
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names.append(combo->itemText(i));
        QStringList sorted = names;
        // std::sort orders QStrings by UTF-16 code units, not by locale collation, so the combo's
        // 41 entries must be in that order; invoice is listed, unprocessed is not.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);
        QVERIFY(names.contains(qtTrId("document.type/invoice")));
        QVERIFY(!names.contains(qtTrId("document.type/unprocessed")));
    }

    void showingSelectsTypeWithoutWriting()
    {
        QVERIFY(show(1));
        auto* combo = child<QComboBox>("docTypeSelection");
        QCOMPARE(combo->currentText(), qtTrId("document.type/invoice"));
        QCOMPARE(child<QStackedWidget>("docTypeStack")->currentIndex(), 0);
        QVERIFY(show(2));
        QCOMPARE(combo->currentText(), qtTrId("document.type/letter"));

        // A type outside the list leaves nothing of the previous document selected.
        model->addDocument(4, Document::none, QStringLiteral("horoscope"));
        QVERIFY(show(4));
        QCOMPARE(combo->currentIndex(), -1);
        // Selecting the shown document's type in the combo, including selecting none for the
        // unlisted "horoscope", records no write.
        QVERIFY(model->calls().isEmpty());
    }

    void unprocessedDocumentType()
    {
        QVERIFY(show(3));
        auto* stack = child<QStackedWidget>("docTypeStack");
        auto* combo = child<QComboBox>("docTypeSelection");
        // An unprocessed document shows stack page 1; choosing unknown keeps that page and writes
        // nothing, while choosing invoice writes the type and switches to page 0.
        QCOMPARE(stack->currentIndex(), 1);

        combo->setCurrentText(qtTrId("document.type/unknown"));
        QCOMPARE(stack->currentIndex(), 1);
        QVERIFY(model->calls().isEmpty());

        combo->setCurrentText(qtTrId("document.type/invoice"));
        QCOMPARE(model->calls().size(), 1);
        QVERIFY(model->calls().first().startsWith(QLatin1String("update 3 type=invoice")));
        QCOMPARE(stack->currentIndex(), 0);
    }

    void failedAnalysisShowsUnknownType_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("failure") << int(Document::Failure);
        QTest::newRow("crash") << int(Document::Crash);
    }

    void failedAnalysisShowsUnknownType()
    {
        // The engine gave up on it: it was analysed and has no type, which is no "Not yet analyzed".
        QFETCH(int, status);
        // The property set by name is a null value; the status that matters is set through
        // setKeloKitStatus below.
        auto document = factsDocument(QStringLiteral("keloKitStatus"), QVariant());
        document->setType(QStringLiteral("unprocessed"));
        document->setKeloKitStatus(Document::KeloKitStatus(status));
        model->putDocument(document);
        QVERIFY(show(FactsId));
        auto* stack = child<QStackedWidget>("docTypeStack");
        auto* combo = child<QComboBox>("docTypeSelection");
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(combo->currentText(), qtTrId("document.type/unknown"));
        // The whole name where the box has room; elided, not clipped, where it has not.
        auto* box = qobject_cast<DocTypeComboBox*>(combo);
        QVERIFY(box);
        box->resize(600, box->height());
        QCOMPARE(box->shownText(), qtTrId("document.type/unknown"));
        // At 600 px the whole caption shows; at 130 px it ends with the ellipsis U+2026.
        box->resize(130, box->height());
        QVERIFY2(box->shownText().endsWith(QChar(0x2026)), qPrintable(box->shownText()));
        // Closing the list, or choosing what it shows, writes nothing and keeps the list.
        QVERIFY(QMetaObject::invokeMethod(combo, "popupHidden"));
        QCOMPARE(stack->currentIndex(), 0);
        QVERIFY(model->calls().isEmpty());
        combo->setCurrentText(qtTrId("document.type/invoice"));
        // Both choices write here, unlike with document 3, because the type is invoice by the time
        // unknown is chosen again.
        combo->setCurrentText(qtTrId("document.type/unknown"));
        QCOMPARE(stack->currentIndex(), 0);
        QVERIFY2(model->calls().size() == 2, qPrintable(model->calls().join('\n')));
        QVERIFY(model->calls().at(0).startsWith(QStringLiteral("update %1 type=invoice").arg(FactsId)));
        QVERIFY(model->calls().at(1).startsWith(QStringLiteral("update %1 type=unknown").arg(FactsId)));
    }

    void longTypeNameTakesASecondLine()
    {
        // As the pane has the box at the first start's window size: one line too short for the
        // name beside its picture, two lines enough.
        DocTypeComboBox box;
        // The box as the pane styles it: 10 pt font, 4 px left padding and a 57 px icon.
        box.setStyleSheet(QStringLiteral("QComboBox { font-size: 10pt; padding-left: 4px; }"));
        box.setIconSize(QSize(57, 57));
        const QString name = QStringLiteral("Unknown Document-Type");
        QPixmap picture(57, 57);
        picture.fill(Qt::white);
        box.addItem(QIcon(picture), name);
        box.show();
        const int oneLine = box.fontMetrics().horizontalAdvance(name);
        // Width of the text plus the icon width, e.g. 217 px for a 160 px name, must show the
        // whole name without a tool tip; half the text plus 30 px, 110 px there, elides and puts
        // the name in the tool tip.
        box.resize(oneLine + 57, 60);
        QCOMPARE(box.shownText(), name);
        QVERIFY(box.toolTip().isEmpty());
        // Two lines too short: elided, with the whole name in the tool tip.
        box.resize(oneLine / 2 + 30, 60);
        QVERIFY2(box.shownText().endsWith(QChar(0x2026)), qPrintable(box.shownText()));
        QCOMPARE(box.toolTip(), name);
    }

    void removeMarkUnbindsTheTag()
    {
        QVERIFY(show(1));
        auto* delegate = view->findChild<vaj::ui::SelectedItemsDelegate*>();
        QVERIFY(delegate);
        QStandardItemModel tags;
        auto* tag = new QStandardItem(QStringLiteral("Ada"));
        tag->setData(qulonglong(7), Qt::UserRole);
        // The delegate reads the tag's id from Qt::UserRole and its type from Qt::UserRole + 2.
        tag->setData(int(vaj::model::TagType::Person), Qt::UserRole + 2);
        tags.appendRow(tag);
        // An invalid index records nothing; only the second emission records the unbind.
        emit delegate->removeIndexClicked(QModelIndex());
        emit delegate->removeIndexClicked(tags.index(0, 0));
        QCOMPARE(model->calls(), QStringList { QStringLiteral("unbind 2 7") });
    }

    void openAndReveal_data()
    {
        QTest::addColumn<QVariant>("folderId");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("folderShown");
        QTest::addColumn<bool>("revealedFile");

        const QString hash = QStringLiteral("ab12");
        // The watched-folder path carries quotes, a semicolon and $( ) so a changed character
        // would break the URL round trip; the blob copy's file name is the document's hash, and
        // there the folder button shows but revealing records nothing; without a folder id the
        // button is hidden yet a click still reveals the file.
        QTest::newRow("watched folder") << QVariant(5) << "/home/u/a \"b\";$(x).pdf" << true << true;
        QTest::newRow("blob copy") << QVariant(5) << "/home/u/.local/blobs/ab12.pdf" << true << false;
        QTest::newRow("no folder") << QVariant() << "/home/u/.local/blobs/x.pdf" << false << true;
    }

    void openAndReveal()
    {
        QFETCH(QVariant, folderId);
        QFETCH(QString, path);
        QFETCH(bool, folderShown);
        QFETCH(bool, revealedFile);
        auto document = factsDocument(QStringLiteral("folderId"), folderId);
        document->setBlobUrl(QUrl::fromLocalFile(path));
        document->setHash(QStringLiteral("ab12"));
        document->setFileExtension(QStringLiteral("pdf"));
        model->putDocument(document);
        test::FakeThumbnailService thumbnails;
        view->setThumbnailService(&thumbnails);
        QVERIFY(show(FactsId));
        // The first thumbnail request names the blob file's local path.
        QCOMPARE(thumbnails.requests().value(0).path, path);
        // Rendered later, on a worker thread; another client's picture is not taken.
        auto* bar = child<QProgressBar>("loadingProgressBar");
        QVERIFY(!bar->isHidden());
        // A picture sent from a worker for a fresh random client id is not taken, so after 20 ms
        // the thumbnail is still empty; renderPending delivers the requested one and hides the
        // bar.
        thumbnails.emitFromWorker(FactsId, QUuid::createUuid());
        QTest::qWait(20);
        QVERIFY(child("thumbnail")->pixmap(Qt::ReturnByValue).isNull());
        thumbnails.renderPending();
        QTRY_VERIFY(!child("thumbnail")->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(bar->isHidden());

        auto* openFolder = child<QPushButton>("openFolder");
        QCOMPARE(!openFolder->isHidden(), folderShown);
        // click() fires on a hidden button too, which is how the no-folder row reveals its file.
        openFolder->click(); // even when it could not be reached
        QCOMPARE(revealed, revealedFile ? QList<QUrl> { QUrl::fromLocalFile(path) } : QList<QUrl> {});
        // Besides the URL list, the local path read back from the first URL must equal the
        // original, special characters included.
        QCOMPARE(revealed.value(0).toLocalFile(), revealedFile ? path : QString());

        // Opening goes through the domain model found in the plug-in context; without one,
        // nothing happens.
        child<QPushButton>("openAction")->click();
        QVERIFY(model->opened.isEmpty());
        auto context = QSharedPointer<test::FakePluginContext>::create();
        // The same model is registered as the context's DomainModel service; only after binding
        // the context does the click reach openDocument.
        context->registerService("vaj.model.DomainModel", model);
        view->bindPluginContext(context);
        child<QPushButton>("openAction")->click();
        QCOMPARE(model->opened, QList<qulonglong> { FactsId });
        // Reset before the local service is destroyed, so the view is not left pointing at it.
        view->setThumbnailService(nullptr);
    }
};

QTEST_MAIN(TestDetailsView)
#include "tst_detailsview.moc"
