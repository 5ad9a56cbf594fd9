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
//   above the limit:    DocumentBytes::tooLargeMessage (the file's size and kMaxDocumentBytes);
//                       the file is not read and *tooLarge, when given, is set
// fileName is the path used as given (not trimmed). The bytes are held once: read into the
// result as they come.
QByteArray LeArquivo(const QString &fileName, Dialogs &dialogs, bool *tooLarge = nullptr);

} // namespace kovrex
