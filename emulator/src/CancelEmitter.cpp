#include "CancelEmitter.h"

#include "EmissionParts.h"
#include "InputRules.h"
#include "SaleEmitter.h"
#include "Text.h"
#include "XmlSigner.h"
#include "XmlTree.h"
#include "XmlWriter.h"

#include <utility>

namespace kovrex::sat {

namespace {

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
    if (tree->name != "CFeCanc" || !tree->nameSpace.empty())
        return rejected(rejection::Root, "Rejeição: o elemento raiz deve ser CFeCanc");
    // The cancellation is read in the layout of the sale it cancels.
    const input::Layout layout = input::layoutOf(lastSale ? std::string_view(lastSale->layout) : "0.07");
    Rejection structure;
    if (!input::cancellation(layout).validate(*tree, "CFeCanc", structure)) {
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
    const std::string buyer = dest.hasChild("CNPJ") ? dest.childText("CNPJ") : dest.childText("CPF");
    if (buyer != lastSale->buyer)
        return rejected(rejection::CancelBuyer, "Rejeição: destinatário difere do CF-e cancelado");

    const EmissionParts::Identity own = EmissionParts::identify(context, lastSale->total, buyer);

    XmlWriter w;
    w.open("infCFe", {{"Id", own.id}, {"chCanc", std::string(key)}, {"versao", context.layoutVersion}});
    w.leaf("dEmi", lastSale->stamp.substr(0, 8));
    w.leaf("hEmi", lastSale->stamp.substr(8, 6));
    w.open("ide");
    EmissionParts::writeIde(w, context, own, ide, false);
    w.close();
    w.open("emit");
    EmissionParts::writeIssuer(w, context.taxpayer);
    w.optionalLeaf("IM", lastSale->issuerIm);
    w.close();
    w.open("dest");
    if (dest.hasChild("CNPJ"))
        w.leaf("CNPJ", buyer);
    else if (!buyer.empty()) // an empty CPF (layout 0.07) is no buyer
        w.leaf("CPF", buyer);
    w.close();
    w.open("total");
    w.leaf("vCFe", lastSale->total);
    w.close();
    if (const XmlTree *infAdic = inf.child("infAdic"); infAdic != nullptr && !infAdic->children.empty()) {
        w.open("infAdic");
        for (const XmlTree &c : infAdic->children)
            EmissionParts::writeObservation(w, c);
        w.close();
    }
    w.close();

    std::string xml = XmlSigner(context.key, context.certificateDer).signedDocument("CFeCanc", w.text(), own.id);
    return EmissionParts::emitted(std::move(xml), own, context, lastSale->total, buyer);
}

} // namespace kovrex::sat
