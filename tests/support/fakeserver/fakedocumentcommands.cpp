#include "tests/support/fakeserver/fakedocumentcommands.h"

#include "tests/support/fakeserver/fakeblobs.h"
#include "tests/support/fakeserver/fakecommands.h"

#include <QJsonObject>

namespace vaj::test {

namespace {

QString text(const QJsonValue& value)
{
    return value.isString() ? QString() : QStringLiteral("not a text");
}

QString number(const QJsonValue& value)
{
    return value.isDouble() ? QString() : QStringLiteral("not a number");
}

QString boolean(const QJsonValue& value)
{
    return value.isBool() ? QString() : QStringLiteral("not a boolean");
}

FakeCommands::FactCheck prefixed(const QString& prefix)
{
    return [prefix](const QJsonValue& value) {
        return value.toString().startsWith(prefix) && value.toString().size() > prefix.size()
            ? QString()
            : QStringLiteral("not of the form %1…").arg(prefix);
    };
}

} // namespace

void addDocumentCommands(FakeCommands* commands, FakeBlobs* blobs)
{
    const auto uploaded = [blobs](const QJsonValue& value) {
        return blobs->holds(value.toString())
            ? QString()
            : QStringLiteral("no blob was uploaded for %1").arg(value.toString());
    };
    commands->addDomainFacts(QStringLiteral("document"),
        { { QStringLiteral("document/author"), text }, { QStringLiteral("document/content"), uploaded },
            { QStringLiteral("document/created"), number }, { QStringLiteral("document/date"), number },
            { QStringLiteral("document/description"), text },
            { QStringLiteral("document/import-date"), number }, { QStringLiteral("document/language"), text },
            { QStringLiteral("document/name"), text }, { QStringLiteral("document/number-of-pages"), number },
            { QStringLiteral("document/type"), prefixed(QStringLiteral("document.type/")) },
            { QStringLiteral("document/flag"), prefixed(QStringLiteral("document.flag/")) },
            { QStringLiteral("file/extension"), text }, { QStringLiteral("file/name"), text },
            { QStringLiteral("trash/trashed"), boolean } });
    commands->addDomainFacts(QStringLiteral("company"),
        { { QStringLiteral("company/name"), text }, { QStringLiteral("company.name/display"), text } });

    const auto byDomain = [commands](const QString& domain, const QJsonObject& facts) {
        return commands->checkDomainFacts(domain, facts);
    };
    FakeCommands::Rule create { QStringLiteral("document"), true,
        [byDomain](const QString& domain, const QJsonObject& facts) {
            if (!facts.contains(QStringLiteral("document/content")))
                return QStringLiteral("a new document names its uploaded blob");
            return byDomain(domain, facts);
        } };
    commands->addRule(QStringLiteral("document/create"), create);

    FakeCommands::Rule store { QStringLiteral("document"), false,
        [uploaded](const QString&, const QJsonObject& facts) {
            if (facts.size() != 2 || !facts.value(QStringLiteral("parent")).isString())
                return QStringLiteral("a new file version has \"parent\" and \"content\" only");
            return uploaded(facts.value(QStringLiteral("content")));
        } };
    store.factsToStore = [](const QJsonObject& facts) {
        return QJsonObject { { QStringLiteral("document/content"), facts.value(QStringLiteral("content")) } };
    };
    commands->addRule(QStringLiteral("document.content/store"), store);

    FakeCommands::Rule remove { QStringLiteral("document"), false, {} };
    remove.deletes = true;
    commands->addRule(QStringLiteral("document/delete"), remove);

    commands->addRule(QStringLiteral("company/create"),
        { QStringLiteral("company"), true, [byDomain](const QString& domain, const QJsonObject& facts) {
             if (facts.value(QStringLiteral("company/name")).toString().isEmpty())
                 return QStringLiteral("a company needs a name");
             return byDomain(domain, facts);
         } });
}

} // namespace vaj::test
