#include "CancelEmitter.h"

#include "AccessKey.h"
#include "InputRules.h"
#include "SaleEmitter.h"
#include "Text.h"
#include "XmlSigner.h"
#include "XmlTree.h"
#include "XmlWriter.h"

namespace kovrex::sat {

namespace {

Rejection rejected(const char *code, std::string message, Rejection::Kind kind = Rejection::Kind::Invalid)
{
    Rejection r;
    r.kind = kind;
    r.code = code;
    r.message = std::move(message);
    return r;
}

bool isKey(std::string_view text)
{
    return text.size() == 47 && text.substr(0, 3) == "CFe" && isDigits(text.substr(3), 44, 44);
}

} // namespace

std::variant<EmittedDocument, Rejection> CancelEmitter::emit(std::string_view chave, std::string_view dadosCancelamento,
                                                             const std::optional<SaleRecord> &lastSale,
                                                             std::int64_t deadlineSeconds,
                                                             const EmissionContext &context)
{
    if (dadosCancelamento.size() > SaleEmitter::kMaximumSize)
        return rejected(rejection::Size, "Rejeição: documento de cancelamento superior a 1.500KB");
    std::string error;
    const std::optional<XmlTree> tree = XmlTree::parse(dadosCancelamento, error);
    if (!tree)
        return rejected(rejection::Malformed, "Rejeição: " + error);
    if (tree->name != "CFeCanc")
        return rejected(rejection::Root, "Rejeição: o elemento raiz deve ser CFeCanc");
    Rejection structure;
    if (!input::cancellation().validate(*tree, "CFeCanc", structure)) {
        structure.message = "Rejeição: " + structure.message;
        return structure;
    }

    const std::string_view key = trimmed(chave);
    if (!isKey(key))
        return rejected(rejection::NotLastSale, "Rejeição: chave de acesso inválida", Rejection::Kind::WrongSale);
    if (!lastSale)
        return rejected(rejection::NothingToCancel, "Rejeição: não há CF-e de venda para cancelar",
                        Rejection::Kind::WrongSale);
    if (key.substr(3) != lastSale->key)
        return rejected(rejection::NotLastSale, "Rejeição: só o último CF-e de venda emitido pode ser cancelado",
                        Rejection::Kind::WrongSale);
    if (lastSale->cancelled)
        return rejected(rejection::AlreadyCancelled, "Rejeição: CF-e já cancelado", Rejection::Kind::WrongSale);
    if (context.time.epoch() - lastSale->epoch > deadlineSeconds)
        return rejected(rejection::CancelDeadline, "Rejeição: prazo de cancelamento esgotado",
                        Rejection::Kind::WrongSale);

    const XmlTree &inf = *tree->child("infCFe");
    const XmlTree &ide = *inf.child("ide");
    const XmlTree &dest = *inf.child("dest");
    if (trimmed(*inf.attribute("chCanc")) != key)
        return rejected(rejection::CancelKey, "Rejeição: chCanc difere da chave informada");
    if (!context.linked || !SaleEmitter::linkAccepts(context, ide.childText("CNPJ"), ide.childText("signAC")))
        return rejected(rejection::Link, "Rejeição: software house ou assinatura do AC não conferem com a vinculação");
    if (dest.hasChild("CNPJ") && dest.hasChild("CPF"))
        return rejected(rejection::CancelBuyer, "Rejeição: destinatário com CNPJ e CPF");
    const std::string buyer = dest.hasChild("CNPJ") ? dest.childText("CNPJ") : dest.childText("CPF");
    if (buyer != lastSale->buyer)
        return rejected(rejection::CancelBuyer, "Rejeição: destinatário difere do CF-e cancelado");

    const int randomCode = static_cast<int>(crypto::randomBelow(1000000));
    const std::string ownKey = AccessKey::compose(context.taxpayer.cUF, context.time.yearMonth(),
                                                  context.taxpayer.cnpj, context.serial, context.number, randomCode);
    const std::string qrText = ownKey + "|" + context.time.stamp() + "|" + lastSale->total + "|" + buyer;
    const std::string qrSignature = base64Encode(crypto::signSha256(context.key, qrText));
    const std::string id = "CFe" + ownKey;
    const Taxpayer &t = context.taxpayer;

    XmlWriter w;
    w.open("infCFe", {{"Id", id}, {"chCanc", std::string(key)}, {"versao", context.layoutVersion}});
    w.leaf("dEmi", lastSale->stamp.substr(0, 8));
    w.leaf("hEmi", lastSale->stamp.substr(8, 6));
    w.open("ide");
    w.leaf("cUF", zeroPadded(t.cUF, 2));
    w.leaf("cNF", zeroPadded(randomCode, 6));
    w.leaf("mod", "59");
    w.leaf("nserieSAT", context.serial);
    w.leaf("nCFe", zeroPadded(context.number, 6));
    w.leaf("dEmi", context.time.date());
    w.leaf("hEmi", context.time.time());
    w.leaf("cDV", ownKey.substr(43, 1));
    w.leaf("CNPJ", ide.childText("CNPJ"));
    w.leaf("signAC", ide.childText("signAC"));
    w.leaf("assinaturaQRCODE", qrSignature);
    w.leaf("numeroCaixa", ide.childText("numeroCaixa"));
    w.close();
    w.open("emit");
    w.leaf("CNPJ", t.cnpj);
    w.leaf("xNome", t.name);
    w.optionalLeaf("xFant", t.tradeName);
    w.open("enderEmit");
    w.leaf("xLgr", t.street);
    w.optionalLeaf("nro", t.number);
    w.leaf("xBairro", t.district);
    w.leaf("xMun", t.city);
    w.leaf("CEP", t.cep);
    w.close();
    w.leaf("IE", t.ie);
    w.optionalLeaf("IM", lastSale->issuerIm);
    w.close();
    w.open("dest");
    if (dest.hasChild("CNPJ"))
        w.leaf("CNPJ", buyer);
    else if (dest.hasChild("CPF"))
        w.leaf("CPF", buyer);
    w.close();
    w.open("total");
    w.leaf("vCFe", lastSale->total);
    w.close();
    if (const XmlTree *infAdic = inf.child("infAdic"); infAdic != nullptr && !infAdic->children.empty()) {
        w.open("infAdic");
        for (const XmlTree &c : infAdic->children) {
            w.open("obsFisco", {{"xCampo", std::string(trimmed(*c.attribute("xCampo")))}});
            w.leaf("xTexto", c.childText("xTexto"));
            w.close();
        }
        w.close();
    }
    w.close();

    EmittedDocument document;
    document.xml = XmlSigner(context.key, context.certificateDer).signedDocument("CFeCanc", w.text(), id);
    document.key = ownKey;
    document.stamp = context.time.stamp();
    document.total = lastSale->total;
    document.buyer = buyer;
    document.qrSignature = qrSignature;
    document.number = context.number;
    return document;
}

} // namespace kovrex::sat
