#pragma once

#include <QSharedPointer>
#include <QString>
#include <QtPlugin>

namespace vaj::model {

class Searcher;

// Hands out searchers of the document search; each consumer asks with a name of its own.
class SearcherProvider
{
public:
    virtual ~SearcherProvider() = default;
    // Null once the providing plug-in has stopped.
    virtual QSharedPointer<Searcher> createSearcher(const QString& name) = 0;
};

} // namespace vaj::model

Q_DECLARE_INTERFACE(vaj::model::SearcherProvider, "vaj.model.SearcherProvider")
