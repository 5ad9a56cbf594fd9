#pragma once

#include <QByteArray>
#include <QString>

namespace kovrex {

class Dialogs;

// Reads a document file into 8-bit text as a text reader reads it: every line (ended by LF or
// CR LF; a CR not followed by LF is dropped; a byte 1A ends the text) is appended with its bytes
// unchanged, followed by LF CR (0A 0D) - the last line too. No code page conversion; a UTF-8
// byte-order mark stays. An empty file gives an empty text and no message.
//
// Failures are reported by this function and give an empty result:
//   no file:            "Arquivo: " + fileName + " não foi encontrado!"
//   cannot open/read:   "Erro ao tentar acessar o arquivo: " + fileName
// fileName is the path used as given (not trimmed).
QByteArray LeArquivo(const QString &fileName, Dialogs &dialogs);

// The reading rule of LeArquivo on bytes already read (no file access).
QByteArray textFileLines(const QByteArray &content);

} // namespace kovrex
