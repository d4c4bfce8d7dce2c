#include "possibledocumentproperty.h"

#include "search/querycontext.h"

namespace vaj::search {

PossibleLocation::PossibleLocation(
    quint64 id, const QString& name, const QString& city, const QString& country, const QString& state)
    : PossibleProperty(id, locationDisplayName(name, city, country, state), vaj::model::TagType::Location)
{
}

PossiblePerson::PossiblePerson(quint64 id, const QString& name, const QString& firstName,
    const QString& middleName, const QString& lastName)
    : PossibleProperty(
        id, personDisplayName(name, firstName, middleName, lastName), vaj::model::TagType::Person)
{
}

namespace {
// The possible-tag model receives these lists through a queued call by type name.
const int possibleDocumentPropertyPtrsTypeId
    = qRegisterMetaType<PossibleDocumentPropertyPtrs>("vaj::search::PossibleDocumentPropertyPtrs");
} // namespace

} // namespace vaj::search
