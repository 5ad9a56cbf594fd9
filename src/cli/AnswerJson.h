#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace kovrex::cli {

// The device's answer as --json gives it: its fields by the names of the device interface,
// chosen by the answer's result code (its first two digits name the function that answered, so a
// stored answer given back by ConsultarNumeroSessao is named as its own function's).
class AnswerJson
{
public:
    // numeroSessao, EEEEE, (CCCC,) mensagem, cod, mensagemSEFAZ and the function's further
    // fields; arquivoCFeSAT (and the log's arquivoLog) decoded from Base64 as UTF-8 text;
    // the 23 names of the status report. Fields beyond the names go to "outros".
    static QJsonObject fields(const QByteArray &answer);

    // The findings of a memo ("Analisar", "Validar xml"): each line, whether it is a failure (red
    // or green in the window), and the line number and the element it names, when it names them.
    static QJsonArray findings(const QString &file, const QStringList &lines, const QList<bool> &failures);
};

} // namespace kovrex::cli
