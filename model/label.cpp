/*
 * Gives a new label the label tag type, and copies or assigns it entirely through its Tag base.
 */
#include "model/label.h"

namespace vaj::model {

Label::Label(QObject* parent)
    : Tag(parent)
{
    setType(QString::fromLatin1(LabelTypeId));
}

Label::Label(const Label& other)
    : Tag(other)
{
}

Label& Label::operator=(const Label& other)
{
    Tag::operator=(other);
    return *this;
}

} // namespace vaj::model
