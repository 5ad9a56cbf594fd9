// The readers of the documents the operator chooses: the sale and cancellation values read for a
// cancellation document, the well-formedness check and the validation against the program's
// schemas.

#include "FuzzInput.h"

#include "documents/CancellationDocument.h"
#include "documents/XmlDocument.h"
#include "documents/XmlValidation.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace kovrex;

namespace {

QString scratchFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("document.xml"));
}

const char *const kSchemas[] = {"CFeRecebido_8.xsd", "CancRecebido_8.xsd"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FuzzInput input(data, size);
    const QByteArray bytes = input.rest();
    const XmlDocument document = XmlDocument::parse(bytes);
    const CancellationDocument::SaleValues values = CancellationDocument::readSale(document);
    // No value read from a document is longer than a sale's can be.
    if (values.saleKey.size() > CancellationDocument::kMaxKey ||
        values.issuerCnpj.size() > CancellationDocument::kMaxCnpj ||
        values.customerCnpj.size() > CancellationDocument::kMaxCnpj ||
        values.customerCpf.size() > CancellationDocument::kMaxCpf ||
        values.tillNumber.size() > CancellationDocument::kMaxTillNumber ||
        values.signAC.size() > CancellationDocument::kMaxSignAC) {
        std::fprintf(stderr, "a value above its limit was read\n");
        std::abort();
    }
    CancellationDocument::compose(values);
    static_cast<void>(document.attribute(QStringLiteral("//CFeCanc/infCFe"), QStringLiteral("chCanc")));

    if (input.selector() & 1) {
        const QString path = scratchFile();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
        file.close();
        QString error;
        XmlValidation::IsValidXMLFile(path, error);
        const QString schema =
            QStringLiteral(KOVREX_SCHEMA_DIR "/") + QLatin1String(kSchemas[(input.selector() >> 1) & 1]);
        XmlValidation::ValidarXmlComXsd(path, schema);
    }
    return 0;
}
