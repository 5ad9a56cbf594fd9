#include "receipt/ReceiptLoader.h"

#include "receipt/EmittedDocument.h"
#include "receipt/ReceiptBuilder.h"
#include "receipt/SaleFinder.h"

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

LoadedReceipt ReceiptLoader::load(const QString &documentPath, const QString &salePath, const ReceiptOptions &options,
                                  const QString &programDir)
{
    LoadedReceipt loaded;
    loaded.documentPath = documentPath;
    const EmittedDocument document = EmittedDocument::load(documentPath);
    if (!document.isValid()) {
        loaded.error = u"%1: %2"_s.arg(documentPath, document.error());
        return loaded;
    }
    if (document.kind() == EmittedDocument::Kind::Sale) {
        if (!salePath.isEmpty()) {
            loaded.error = u"%1: é uma venda; a venda cancelada só acompanha um cancelamento"_s.arg(documentPath);
            return loaded;
        }
        loaded.receipt = ReceiptBuilder::sale(document, options);
        return loaded;
    }
    if (!salePath.isEmpty()) {
        const EmittedDocument sale = EmittedDocument::load(salePath);
        if (!sale.isValid()) {
            loaded.error = u"%1: %2"_s.arg(salePath, sale.error());
            return loaded;
        }
        if (sale.kind() != EmittedDocument::Kind::Sale) {
            loaded.error = u"%1: não é uma venda (CFe), é um cancelamento"_s.arg(salePath);
            return loaded;
        }
        loaded.salePath = salePath;
        loaded.receipt = ReceiptBuilder::cancellation(document, &sale, options);
        return loaded;
    }
    QString saleKey = document.infCFe().attribute(u"chCanc").trimmed();
    if (saleKey.startsWith(u"CFe"_s))
        saleKey = saleKey.mid(3);
    const std::optional<EmittedDocument> sale =
        SaleFinder::find(saleKey, SaleFinder::foldersFor(documentPath, programDir));
    if (sale)
        loaded.salePath = sale->path();
    loaded.receipt = ReceiptBuilder::cancellation(document, sale ? &*sale : nullptr, options);
    return loaded;
}

} // namespace kovrex::receipt
