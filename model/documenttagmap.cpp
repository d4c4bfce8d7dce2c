/*
 * Stamps each new binding with the current UTC time; its id stays 0.
 */
#include "model/documenttagmap.h"

namespace vaj::model {

DocumentTagMap::DocumentTagMap(qulonglong documentId, qulonglong tagId, const QString& tagger)
    : m_documentId(documentId)
    , m_tagId(tagId)
    , m_addedAt(QDateTime::currentDateTimeUtc())
    , m_tagger(tagger)
{
}

} // namespace vaj::model
