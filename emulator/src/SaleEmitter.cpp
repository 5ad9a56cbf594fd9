/*
 * Turns the application's sale text into a signed document or a Rejection. emit tests the size,
 * parses, picks the input rules by layout version and validates; emitChecked relies on that
 * structure and runs checks, computation, writing and signing in turn. The computed values point
 * into the parsed tree, which emit keeps alive until the document is finished. Amounts out of
 * range arrive as an exception, the refusals of the checks as returned values.
 */
#include "SaleEmitter.h"

#include "EmissionParts.h"
#include "InputRules.h"
#include "SaleAmounts.h"
#include "SaleChecks.h"
#include "SaleValues.h"
#include "SaleWriter.h"
#include "XmlSigner.h"
#include "XmlTree.h"

#include <utility>

namespace kovrex::sat {

namespace {

// A sale whose structure passed the input rules goes through three stages: the checks that need no
// amount, the computed values (with the rules that need them), the written document.
std::variant<EmittedDocument, Rejection> emitChecked(const XmlTree &cfe, const EmissionContext &context)
{
    const XmlTree &inf = *cfe.child("infCFe");
    if (auto rejection = SaleChecks::parties(inf, context))
        return *rejection;
    auto computed = SaleValues::compute(inf);
    if (auto *rejection = std::get_if<Rejection>(&computed))
        return *rejection;
    const SaleValues &values = std::get<SaleValues>(computed);

    const XmlTree &dest = *inf.child("dest");
    const std::string buyerCnpj = dest.childText("CNPJ");
    const std::string buyer = !buyerCnpj.empty() ? buyerCnpj : dest.childText("CPF");
    const std::string totalText = amount::money(values.vCFe);
    // Comes before writing because both the writer and the signer need the identity.
    const EmissionParts::Identity identity = EmissionParts::identify(context, totalText, buyer);
    std::string xml = XmlSigner(context.key, context.certificateDer)
                          .signedDocument("CFe", SaleWriter::write(inf, values, context, identity), identity.id);
    // Tested again after signing, since computed fields and the signature can make the result
    // larger than the text received.
    if (xml.size() > SaleEmitter::kMaximumSize)
        return rejected(rejection::Size, "Tamanho do CF-e-SAT superior a 1.500KB", Rejection::Kind::TooLarge);
    EmittedDocument document = EmissionParts::emitted(std::move(xml), identity, context, totalText, buyer);
    document.issuerIm = inf.child("emit")->childText("IM");
    return document;
}

} // namespace

// Both values have to match the same pair. In environment 2 the test pair is a second choice, but
// a mix of the two pairs is refused.
bool SaleEmitter::linkAccepts(const EmissionContext &context, std::string_view cnpj, std::string_view signature)
{
    if (cnpj == context.linkedCnpj && signature == context.linkedSignature)
        return true;
    return context.environment == "2" && cnpj == kTestSoftwareHouse && signature == kTestSignature;
}

std::variant<EmittedDocument, Rejection> SaleEmitter::emit(std::string_view dadosVenda, const EmissionContext &context)
{
    // Exactly 1536000 bytes still pass; a larger text is refused before it is parsed.
    if (dadosVenda.size() > kMaximumSize)
        return rejected(rejection::Size, "Tamanho do CF-e-SAT superior a 1.500KB", Rejection::Kind::TooLarge);
    std::string error;
    const std::optional<XmlTree> tree = XmlTree::parse(dadosVenda, error);
    if (!tree)
        return rejected(rejection::Malformed, "Rejeição: " + error);
    if (tree->name != "CFe" || !tree->nameSpace.empty())
        return rejected(rejection::Root, "Rejeição: o elemento raiz deve ser CFe");
    const XmlTree *inf = tree->child("infCFe");
    if (inf == nullptr)
        return rejected(rejection::Missing, "Rejeição: elemento obrigatório ausente: CFe/infCFe");
    // Read by hand before validation because the version selects the rule set.
    const std::string *layout = inf->attribute("versaoDadosEnt");
    if (layout == nullptr || (*layout != "0.06" && *layout != "0.07" && *layout != "0.08"))
        return rejected(rejection::Layout,
                        "Rejeição: versão dos dados de entrada não suportada (aceitas 0.06, 0.07, 0.08)");
    std::size_t itemCount = 0;
    for (const XmlTree &c : inf->children)
        itemCount += c.name == "det";
    // Counted ahead of the rules, so that 501 items are answered with TooManyItems.
    if (itemCount > 500)
        return rejected(rejection::TooManyItems, "Rejeição: CF-e com mais de 500 itens");
    Rejection structure;
    if (!input::sale(input::layoutOf(*layout)).validate(*tree, "CFe", structure)) {
        structure.message = "Rejeição: " + structure.message;
        return structure;
    }
    // The arithmetic throws from deep inside the computation; caught here, it becomes an ordinary
    // refusal. Other exceptions pass on to the caller.
    try {
        return emitChecked(*tree, context);
    } catch (const amount::OutOfRange &) {
        return rejected(rejection::OutOfRange, "Rejeição: valor fora dos limites do leiaute");
    }
}

} // namespace kovrex::sat
