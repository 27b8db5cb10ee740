// The registered contracts as an independent SOAP toolkit (python3-zeep) sees them: it loads every
// WSDL the library writes, reads every request and response the library writes, writes each one
// again from what it read, and the library reads that back to the same message.
#include "SoapTestSupport.h"

#include "platform/soap/Wsdl.h"
#include "platform/soap/XmlSerializer.h"
#include "support/HostRun.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <iostream>

namespace vorka::soap {
namespace {

class IndependentPeerTest : public test::RegisteredContractsTest {};

void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text.toUtf8());
}

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// zeep does not keep apart an empty object, a nil one and one left out (it reads an empty element
// as nothing and writes a required nothing as nil, an empty list's wrapper as empty): those
// elements are left out of both sides of a comparison, and the writer's numbered prefixes counted
// again from what is left. Every value, name, namespace and order stays.
QString withoutEmptyElements(QString xml) {
    static const QRegularExpression empty(QStringLiteral(R"(<[\w.:]+(?: xmlns:\w+="[^"]*")?(?: xsi:nil="true")?/>)"));
    qsizetype before = -1;
    while (before != xml.size()) {
        before = xml.size();
        xml.remove(empty);
    }
    static const QRegularExpression prefix(QStringLiteral(R"(\bn(\d+)(?=[:=]))"));
    QHash<QString, QString> renumbered;
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : prefix.globalMatch(xml)) {
        QString& name = renumbered[match.captured(1)];
        if (name.isEmpty()) name = QStringLiteral("n%1").arg(renumbered.size());
        result += QStringView(xml).mid(copied, match.capturedStart() - copied);
        result += name;
        copied = match.capturedEnd();
    }
    result += QStringView(xml).mid(copied);
    return result;
}

struct Message {
    const InterfaceRegistration* service;
    std::string operation;
    bool request;
    QString xml;
    QString file;
};

TEST_F(IndependentPeerTest, ThePeerReadsAndWritesBackEveryMessageUnchanged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // To look at what went across: VORKA_KEEP_PEER_FILES=1 keeps the folder and names it.
    if (qEnvironmentVariableIsSet("VORKA_KEEP_PEER_FILES")) {
        dir.setAutoRemove(false);
        std::cerr << "peer files in " << dir.path().toStdString() << '\n';
    }
    std::vector<Message> messages;
    QStringList manifest;
    for (const InterfaceRegistration& entry : registries().interfaces.interfaces()) {
        const QString name = QString::fromUtf8(entry.type->name().data(), qsizetype(entry.type->name().size()));
        const QString wsdl = dir.filePath(name + QStringLiteral(".wsdl"));
        writeFile(wsdl, wsdlDocument(entry, QStringLiteral("http://localhost/") + name));
        std::vector<std::unique_ptr<Remotable>> headerObjects;
        std::vector<const Remotable*> headers;
        for (const HeaderRegistration& header : entry.headers) {
            headerObjects.push_back(test::populated(*header.type));
            headers.push_back(headerObjects.back().get());
        }
        for (const OperationInfo& operation : entry.type->operations()) {
            std::vector<Value> params;
            for (const ParamInfo& param : operation.params) params.push_back(test::sampleValue(*param.type));
            const Value result = operation.result ? test::sampleValue(*operation.result) : Value();
            const QString op = QString::fromUtf8(operation.name.data(), qsizetype(operation.name.size()));
            for (const bool request : {true, false}) {
                QString xml = request ? writeRequest(entry, operation.name, params, headers)
                                      : writeResponse(entry, operation.name, result, params);
                // zeep reads a dataset's schema fragment as a schema of its own, and its schema
                // reader stops at an XML comment: the sample fragment's comment stays on this side.
                xml.remove(QStringLiteral("<!-- nota -->"));
                Message message{&entry, std::string(operation.name), request, xml,
                                dir.filePath(QStringLiteral("%1.%2.%3.xml").arg(name, op, request ? u"in" : u"out"))};
                writeFile(message.file, message.xml);
                manifest << QStringList{wsdl, op, request ? QStringLiteral("in") : QStringLiteral("out"), message.file}
                                .join(u'\t');
                messages.push_back(std::move(message));
            }
        }
    }
    writeFile(dir.filePath(QStringLiteral("manifest.tsv")), manifest.join(u'\n') + u'\n');

    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QStringLiteral("/usr/bin/python3"),
               {vorka::test::sourceRoot() + QStringLiteral("/tests/soap/zeep_peer.py"),
                dir.filePath(QStringLiteral("manifest.tsv"))});
    ASSERT_TRUE(peer.waitForFinished(600'000));
    ASSERT_EQ(peer.exitCode(), 0) << peer.readAllStandardOutput().toStdString();

    for (const Message& message : messages) {
        SCOPED_TRACE(message.file.toStdString());
        const QString again = readFile(message.file + QStringLiteral(".peer"));
        ASSERT_FALSE(again.isEmpty());
        if (message.request) {
            OperationMessage read = readRequest(*message.service, message.operation, again);
            std::vector<const Remotable*> headers;
            for (const auto& header : read.headers) headers.push_back(header.get());
            EXPECT_EQ(withoutEmptyElements(writeRequest(*message.service, message.operation, read.params, headers)),
                      withoutEmptyElements(message.xml));
        } else {
            OperationMessage read = readResponse(*message.service, message.operation, again);
            EXPECT_EQ(withoutEmptyElements(
                          writeResponse(*message.service, message.operation, read.result, read.params)),
                      withoutEmptyElements(message.xml));
        }
    }
}

}  // namespace
}  // namespace vorka::soap
