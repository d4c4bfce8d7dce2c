#pragma once

// Hands out fake searchers, remembers the names they were asked under and keeps the last one
// weakly; while stopping it hands out none, as the real provider does.

#include "model/searcherprovider.h"
#include "tests/support/ui/fakesearcher.h"

#include <QObject>
#include <QStringList>
#include <QWeakPointer>

namespace test {

class FakeSearcherProvider : public QObject, public vaj::model::SearcherProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::SearcherProvider)
public:
    QSharedPointer<vaj::model::Searcher> createSearcher(const QString& name) override
    {
        names.append(name);
        if (stopping)
            return {};
        auto searcher = QSharedPointer<FakeSearcher>::create();
        last = searcher;
        return searcher;
    }
    QStringList names;
    bool stopping = false;
    QWeakPointer<FakeSearcher> last;
};

} // namespace test
