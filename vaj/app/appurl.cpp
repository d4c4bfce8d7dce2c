#include "vaj/app/appurl.h"

#include "vaj/app/applog.h"

#include <QDebug>
#include <QMetaMethod>
#include <QObject>
#include <QUrlQuery>
#include <QVariant>
#include <array>

namespace vaj::internal {

namespace {

constexpr int maxArguments = 10;

// The argument for one parameter: the query item of that name converted to the parameter's type;
// a missing item or a failed conversion gives the type's default value.
QVariant argumentFor(const QUrlQuery& query, const QByteArray& name, int type)
{
    QVariant value(query.queryItemValue(QString::fromUtf8(name), QUrl::FullyDecoded));
    if (!value.convert(type))
        value = QVariant(type, nullptr);
    return value;
}

bool invokeWithQuery(QObject* target, const QByteArray& name, const QUrlQuery& query)
{
    const QMetaObject* meta = target->metaObject();
    // Only the class's own methods, in declaration order: the first one that accepts the call wins.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name || method.parameterCount() > maxArguments)
            continue;
        qCDebug(lcApp).noquote() << method.name();
        const QByteArrayList names = method.parameterNames();
        std::array<QVariant, maxArguments> values;
        std::array<QGenericArgument, maxArguments> args;
        for (int p = 0; p < method.parameterCount(); ++p) {
            values[p] = argumentFor(query, names.value(p), method.parameterType(p));
            args[p] = QGenericArgument(values[p].typeName(), values[p].constData());
        }
        if (method.invoke(target, Qt::AutoConnection, args[0], args[1], args[2], args[3], args[4], args[5],
                args[6], args[7], args[8], args[9]))
            return true;
    }
    return false;
}

} // namespace

bool invokeAppUrl(QObject* target, const QUrl& url, const QByteArrayList& callable)
{
    const QByteArray name = url.path(QUrl::FullyDecoded).toLocal8Bit();
    if (!callable.contains(name)) {
        qCWarning(lcApp).noquote() << "Link" << url.toString() << "names no command that links may call";
        return false;
    }
    const QUrlQuery query(url);
    const int items = query.queryItems().size();
    if (items == 0)
        return QMetaObject::invokeMethod(target, name.constData(), Qt::AutoConnection);
    if (items > maxArguments) {
        qCWarning(lcApp).noquote() << "Link" << url.toString() << "has" << items
                                   << "parameters but only 10 are allowed";
        return false;
    }
    return invokeWithQuery(target, name, query);
}

} // namespace vaj::internal
