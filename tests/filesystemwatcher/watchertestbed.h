#pragma once

#include "internal/alternatedatastreamidentificationstrategy.h"
#include "plugins/vaj.kelo.extractor.null/nullcontentextractor.h"
#include "tests/support/domainmodelfixture.h"

#include <QtTest>
#include <memory>

// What the folder-watcher tests start from: the real domain model on a temporary database, an
// extractor that accepts the test files, a tree on disk and the identity marks.
class WatcherTestBed
{
protected:
    void setUpBed()
    {
        m_fx = std::make_unique<testing::ModelFixture>();
        QVERIFY(m_fx->isOpen());
        m_extractor = std::make_unique<vaj::kelo::NullContentExtractor>();
        QVERIFY(QMetaObject::invokeMethod(m_fx->model.get(), "onDocumentTextExtractorRegistered",
            Q_ARG(const char*, "vaj.kelo.DocumentTextExtractor"), Q_ARG(QObject*, m_extractor.get())));
        // On disk below the test's home, where extended attributes are kept.
        m_tree = std::make_unique<QTemporaryDir>(QDir::homePath() + "/tree-XXXXXX");
        QVERIFY(m_tree->isValid());
        m_identity.reset(
            new vaj::fswatch::internal::AlternateDataStreamIdentificationStrategy(QUuid::createUuid()));
    }

    void tearDownBed()
    {
        m_tree.reset();
        m_fx.reset();
        m_extractor.reset();
    }

    std::unique_ptr<testing::ModelFixture> m_fx;
    std::unique_ptr<vaj::kelo::NullContentExtractor> m_extractor;
    std::unique_ptr<QTemporaryDir> m_tree;
    QSharedPointer<vaj::fswatch::internal::AlternateDataStreamIdentificationStrategy> m_identity;
};
