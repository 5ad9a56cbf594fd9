#pragma once

#include <QByteArray>
#include <QString>

namespace kovrex {

class Dialogs;

// Reads a document file into 8-bit text: the file's bytes, unchanged (its line ends, whatever
// they are, a Ctrl-Z, a byte-order mark and every other byte stay as the file has them), so that
// the document sent is the document chosen. An empty file gives an empty text and no message.
//
// Failures are reported by this function and give an empty result:
//   no file:            "Arquivo: " + fileName + " não foi encontrado!"
//   cannot open/read:   "Erro ao tentar acessar o arquivo: " + fileName
// fileName is the path used as given (not trimmed).
QByteArray LeArquivo(const QString &fileName, Dialogs &dialogs);

} // namespace kovrex
