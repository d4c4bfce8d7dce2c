// The thumbnail service follows the real domain model: removing a document deletes its pictures.
#include "plugins/vaj.ui.main/thumbnails/thumbnailserviceimpl.h"
#include "tests/support/domainmodelfixture.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

class tst_ThumbnailDomainModel : public QObject
{
    Q_OBJECT

private slots:
    void removedDocumentLosesItsThumbnails();
};

void tst_ThumbnailDomainModel::removedDocumentLosesItsThumbnails()
{
    testing::ModelFixture fixture;
    QVERIFY(fixture.isOpen());
    // The second argument is the in-memory cache size, as makeService in the service tests passes
    // it.
    ThumbnailServiceImpl service(fixture.logger, 10);
    // Something that is no domain model is ignored.
    QObject stranger;
    // Both calls go through the meta-object by name. The call with a plain QObject must still be
    // invoked and leave the service working, which the deletion below then shows.
    QVERIFY(QMetaObject::invokeMethod(&service, "bindDomainModel",
        Q_ARG(const char*, "vaj.model.DomainModel"), Q_ARG(QObject*, &stranger)));
    QVERIFY(QMetaObject::invokeMethod(&service, "bindDomainModel",
        Q_ARG(const char*, "vaj.model.DomainModel"), Q_ARG(QObject*, fixture.model.get())));

    const qulonglong removed = fixture.addDocument("removed");
    const qulonglong kept = fixture.addDocument("kept");
    QVERIFY(removed && kept);
    const QDir cache(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/thumbs"));
    // Both names follow the cache's <id>_<width>x<height>_ pattern, so a removal by document id
    // can find them. Only the id differs between the two.
    const QStringList names { QStringLiteral("%1_64x64_0123456789abcdef.jpg").arg(removed),
        QStringLiteral("%1_64x64_0123456789abcdef.jpg").arg(kept) };
    for (const QString& name : names) {
        QFile file(cache.filePath(name));
        // Opening for writing creates an empty file, and only whether it exists is checked later.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    vaj::model::Parameters parameters;
    parameters.issuer = QStringLiteral("test");
    QVERIFY(fixture.model->deleteDocument(removed, parameters));
    // Polled, since the picture may be deleted after deleteDocument has already returned. The kept
    // document's file must survive.
    QTRY_VERIFY(!QFile::exists(cache.filePath(names[0])));
    QVERIFY(QFile::exists(cache.filePath(names[1])));
}

QTEST_MAIN(tst_ThumbnailDomainModel)
#include "tst_thumbnaildomainmodel.moc"
