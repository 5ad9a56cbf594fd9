#include "responses/DocumentTextLoader.h"

#include "base/AnsiCodec.h"
#include "base/TextRules.h"
#include "documents/CancellationDocument.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentPaths.h"
#include "documents/SampleSale.h"
#include "documents/XmlDocument.h"
#include "responses/Dialogs.h"
#include "responses/LeArquivo.h"

#include <QFileInfo>

#include <utility>

namespace kovrex {

DocumentTextLoader::DocumentTextLoader(DocumentState &state, Dialogs &dialogs, QString programFolder)
    : m_state(state), m_dialogs(dialogs), m_programFolder(std::move(programFolder))
{
}

QString DocumentTextLoader::notGeneratedMessage()
{
    return QStringLiteral("Arquivo de CFeCanc ainda não foi gerado");
}

QString DocumentTextLoader::refusedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("O arquivo %1 não foi lido como CFeCanc: %2.").arg(path, reason);
}

QString DocumentTextLoader::usingSampleMessage()
{
    return QStringLiteral("Usando XML FimAFim Padrão");
}

DocumentTextLoader::Outcome DocumentTextLoader::read(const QString &path)
{
    bool tooLarge = false;
    // The old text goes first, so that a large document is never held twice.
    m_state.documentText.clear();
    m_state.documentText = LeArquivo(path, m_dialogs, &tooLarge);
    return tooLarge ? Outcome::Refused : Outcome::Continue;
}

DocumentTextLoader::Outcome DocumentTextLoader::loadEndToEndTest(const QString &edtCFeTeste)
{
    if (DocumentFile::exists(edtCFeTeste))
        return read(edtCFeTeste);
    m_dialogs.message(usingSampleMessage());
    m_state.documentText = SampleSale::build();
    return Outcome::Continue;
}

DocumentTextLoader::Outcome DocumentTextLoader::loadSale(const QString &edtCFe)
{
    if (DocumentFile::exists(edtCFe))
        return read(edtCFe);
    m_state.documentText.clear();
    return Outcome::Continue;
}

DocumentTextLoader::Outcome DocumentTextLoader::loadCancellation(const QString &edtXml9, bool checkCFe)
{
    if (!DocumentFile::exists(edtXml9)) {
        m_state.documentText.clear();
        return Outcome::Continue;
    }
    if (checkCFe) {
        const QString generated = DocumentPaths::generatedCancellation(m_programFolder, edtXml9);
        if (!DocumentFile::exists(generated)) {
            m_state.documentText.clear();
            return Outcome::Stop;
        }
        // The cancellation key is the one set when this document was generated.
        return read(generated);
    }
    // Only a regular file is parsed for its key; LeArquivo reports anything else.
    const QString chosen = trimText(edtXml9);
    if (QFileInfo(chosen).isFile()) {
        const XmlDocument document = XmlDocument::load(chosen);
        const XmlDocument::Value key = document.attributeValue(QStringLiteral("//CFeCanc/infCFe"),
                                                               QStringLiteral("chCanc"), CancellationDocument::kMaxKey);
        if (document.hasDoctype() || key.tooLong) {
            m_state.documentText.clear();
            m_dialogs.warning(refusedMessage(
                chosen, document.hasDoctype()
                            ? QStringLiteral("tem uma declaração DOCTYPE (DTD), que um CF-e não tem")
                            : QStringLiteral("o valor de CFeCanc/infCFe/@chCanc tem mais de %1 caracteres")
                                  .arg(CancellationDocument::kMaxKey)));
            return Outcome::Refused;
        }
        if (key.found)
            m_state.cancellationKey = AnsiCodec::encode(key.text);
    }
    return read(edtXml9);
}

} // namespace kovrex
