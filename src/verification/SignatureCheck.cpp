/*
 * Verifies the XML-DSig signature of a document in two stages: its structure is held to one fixed
 * shape, then xmlsec computes the digest and the RSA signature with the key of the embedded
 * certificate. run first walks the tree to count signatures and infCFe elements and to find a
 * repeated Id, reads the certificate, and then tests position, form and certificate. The first
 * failing test sets the verdict and returns. xmlsec is reached last, because the steps before it
 * establish which element the Reference means and which algorithms are named. The Outcome carries
 * the certificate alongside the verdict, so a failed signature can still come with one.
 */
#include "verification/SignatureCheck.h"

#include "verification/Certificate.h"
#include "verification/StrictBase64.h"

#if defined(KOVREX_HAVE_XMLSEC)
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/io.h>
#include <xmlsec/keys.h>
#include <xmlsec/transforms.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#endif

#include <libxml/valid.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace kovrex::verification {

namespace {

// These URIs are identifiers matched character for character, so an equivalent spelling of an
// algorithm is refused.
constexpr const char *kDsig = "http://www.w3.org/2000/09/xmldsig#";
constexpr const char *kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr const char *kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
constexpr const char *kRsaSha256 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
constexpr const char *kSha256 = "http://www.w3.org/2001/04/xmlenc#sha256";
// Both limits count characters of Base64 text, blanks included, not decoded bytes: 64 * 1024 =
// 65536 characters hold at most 49152 bytes, and 4 * 1024 = 4096 hold at most 3072.
constexpr qsizetype kLongestCertificate = 64 * 1024;
constexpr qsizetype kLongestValue = 4 * 1024;

#if defined(KOVREX_HAVE_XMLSEC)
// Starts xmlsec once per process and remembers the result. Threads arriving together wait in
// call_once for the first, and a failed start is not retried: later calls return false as well.
bool xmlsecReady()
{
    static bool ready = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // Silences the error lines xmlsec would print by default; callers learn of failures from
        // return values.
        xmlSecErrorsDefaultCallbackEnableOutput(0);
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1)
            return;
        if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            return;
        // No reader of external resources at all: a reference is only ever resolved in the document.
        xmlSecIOCleanupCallbacks();
        // Reached only when every step above succeeded, so an early return leaves ready false.
        ready = true;
    });
    return ready;
}
#endif

// Matches by namespace URI and local name, so the prefix does not matter: ds:Signature and an
// unprefixed Signature in the XML-DSig namespace both match. A null node gives false.
bool isDs(const xmlNode *node, const char *name)
{
    return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
           xmlStrEqual(node->ns->href, reinterpret_cast<const xmlChar *>(kDsig)) &&
           xmlStrEqual(node->name, reinterpret_cast<const xmlChar *>(name));
}

// Ignores the namespace on purpose of counting: a Signature or infCFe in a foreign namespace is
// still found. The node must not be null.
bool localNamed(const xmlNode *node, const char *name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar *>(name));
}

// The element children, checked against the names expected in that order.
bool exactly(const xmlNode *parent, std::initializer_list<const char *> names, QList<xmlNode *> &found)
{
    // found is overwritten even when the result is false; only after true may callers index it by
    // the positions of names.
    found = ParsedDocument::children(parent);
    if (found.size() != static_cast<qsizetype>(names.size()))
        return false;
    qsizetype i = 0;
    for (const char *name : names) {
        if (!isDs(found.at(i++), name))
            return false;
    }
    return true;
}

// What one walk over the whole tree gathers. The node pointers belong to the document and are
// valid only while it lives.
struct Census
{
    QList<xmlNode *> signatures;
    int infCFes = 0;
    // An element other than infCFe whose Id (or xml:id) is infCFe's Id.
    xmlNode *sameId = nullptr;
};

// Visits node, its following siblings and, by recursion, their descendants, so the depth of the
// calls follows the nesting of the document.
void take(xmlNode *node, const xmlNode *infCFe, const QByteArray &id, Census &census)
{
    for (xmlNode *n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (localNamed(n, "Signature"))
            census.signatures.append(n);
        if (localNamed(n, "infCFe"))
            ++census.infCFes;
        // infCFe itself is skipped, as it rightly carries the Id. Only the first other element is
        // kept, which is enough for the message.
        if (n != infCFe && !census.sameId) {
            for (xmlAttr *a = n->properties; a; a = a->next) {
                // Compares without regard to case, so Id, ID and id all count; the name excludes
                // the prefix, which brings in xml:id too.
                const bool idName = xmlStrcasecmp(a->name, reinterpret_cast<const xmlChar *>("id")) == 0;
                if (!idName)
                    continue;
                // libxml2 allocates this string, so it has to be released with xmlFree on each
                // turn of the loop.
                xmlChar *value = xmlNodeListGetString(n->doc, a->children, 1);
                if (value && id == reinterpret_cast<const char *>(value))
                    census.sameId = n;
                xmlFree(value);
            }
        }
        take(n->children, infCFe, id, census);
    }
}

VerificationCheck failed(const QString &reason)
{
    return {CheckKind::Signature, Verdict::Failed, reason};
}

// The certificate of KeyInfo/X509Data/X509Certificate: its DER, or why there is none to use.
void readCertificate(const xmlNode *signature, SignatureCheck::Outcome &outcome)
{
    QList<xmlNode *> keyInfo;
    // KeyInfo is looked for by name among all children, because this runs before formProblem has
    // checked how many there are and in what order.
    const QList<xmlNode *> parts = ParsedDocument::children(signature);
    for (xmlNode *part : parts) {
        if (isDs(part, "KeyInfo"))
            keyInfo.append(part);
    }
    QList<xmlNode *> data, certificate;
    // The order of the operands matters: first() is reached only once the list before it is known
    // to hold exactly one element.
    if (keyInfo.size() != 1 || !exactly(keyInfo.first(), {"X509Data"}, data) ||
        !exactly(data.first(), {"X509Certificate"}, certificate)) {
        outcome.certificateProblem = u"a assinatura não traz um único KeyInfo/X509Data/X509Certificate"_s;
        return;
    }
    const QString text = ParsedDocument::text(certificate.first());
    // StrictBase64 refuses an empty text as well; testing it here gives that case its own message.
    if (text.trimmed().isEmpty()) {
        outcome.certificateProblem = u"o certificado (X509Certificate) está vazio"_s;
        return;
    }
    const std::optional<QByteArray> der = StrictBase64::decode(text, kLongestCertificate);
    if (!der) {
        outcome.certificateProblem = u"o certificado (X509Certificate) não é Base64 válido"_s;
        return;
    }
    outcome.certificateDer = *der;
}

// The form of Signature held to the device's; empty when it is that form.
QString formProblem(const xmlNode *signature, const QString &id)
{
    // Each call of exactly guards the at() calls that follow it, so a new test that indexes parts,
    // info or the lists below must come after the matching call.
    QList<xmlNode *> parts;
    if (!exactly(signature, {"SignedInfo", "SignatureValue", "KeyInfo"}, parts))
        return u"Signature não tem exatamente SignedInfo, SignatureValue e KeyInfo (nenhum Object)"_s;
    QList<xmlNode *> info;
    if (!exactly(parts.at(0), {"CanonicalizationMethod", "SignatureMethod", "Reference"}, info))
        return u"SignedInfo não tem exatamente CanonicalizationMethod, SignatureMethod e uma Reference"_s;
    const QString c14n = ParsedDocument::attribute(info.at(0), "Algorithm");
    if (c14n != QLatin1String(kC14N))
        return u"canonicalização %1 não é a C14N 1.0 do SAT"_s.arg(c14n);
    const QString method = ParsedDocument::attribute(info.at(1), "Algorithm");
    if (method != QLatin1String(kRsaSha256))
        return u"algoritmo de assinatura %1 não é RSA-SHA256"_s.arg(method);
    if (!ParsedDocument::children(info.at(0)).isEmpty() || !ParsedDocument::children(info.at(1)).isEmpty())
        return u"CanonicalizationMethod ou SignatureMethod com parâmetros que o SAT não usa"_s;
    const xmlNode *reference = info.at(2);
    // Tells a missing URI from an empty one, which in XML-DSig refers to the whole document and is
    // refused below.
    if (!xmlHasProp(reference, reinterpret_cast<const xmlChar *>("URI")))
        return u"a Reference não tem URI"_s;
    const QString uri = ParsedDocument::attribute(reference, "URI");
    // The match is exact: for the Id "CFe123" only "#CFe123" passes. An empty URI or one without
    // "#" is reported as pointing outside infCFe, and "#CFe124" as pointing to another Id.
    if (uri != u'#' + id) {
        if (uri.isEmpty() || !uri.startsWith(u'#'))
            return u"a Reference aponta para \"%1\", fora do infCFe do documento"_s.arg(uri);
        return u"a Reference aponta para %1, não para o infCFe %2 do documento"_s.arg(uri, id);
    }
    QList<xmlNode *> referenceParts;
    if (!exactly(reference, {"Transforms", "DigestMethod", "DigestValue"}, referenceParts))
        return u"a Reference não tem exatamente Transforms, DigestMethod e DigestValue"_s;
    QList<xmlNode *> transforms;
    // Two Transform elements are required, compared by position, so the same two algorithms in
    // reverse order fail. Neither may have child elements, which is how parameters would be given.
    if (!exactly(referenceParts.at(0), {"Transform", "Transform"}, transforms) ||
        ParsedDocument::attribute(transforms.at(0), "Algorithm") != QLatin1String(kEnveloped) ||
        ParsedDocument::attribute(transforms.at(1), "Algorithm") != QLatin1String(kC14N) ||
        !ParsedDocument::children(transforms.at(0)).isEmpty() || !ParsedDocument::children(transforms.at(1)).isEmpty())
        return u"as transformações não são enveloped-signature e C14N 1.0, nessa ordem"_s;
    const QString digest = ParsedDocument::attribute(referenceParts.at(1), "Algorithm");
    if (digest != QLatin1String(kSha256))
        return u"o resumo %1 não é SHA-256"_s.arg(digest);
    const std::optional<QByteArray> digestValue =
        StrictBase64::decode(ParsedDocument::text(referenceParts.at(2)), kLongestValue);
    // A SHA-256 digest is 32 bytes, written as 44 Base64 characters with one "=". Other lengths
    // are refused before xmlsec compares anything.
    if (!digestValue || digestValue->size() != 32)
        return u"DigestValue não é o Base64 de um resumo SHA-256"_s;
    // Only the encoding is tested here; whether the value fits the key is left to xmlsec.
    if (!StrictBase64::decode(ParsedDocument::text(parts.at(1)), kLongestValue))
        return u"SignatureValue não é Base64 válido"_s;
    return {};
}

#if defined(KOVREX_HAVE_XMLSEC)
// Destroying the context also destroys the signKey it owns, so the key must not be freed
// separately.
struct DSigContextFree
{
    void operator()(xmlSecDSigCtx *context) const { xmlSecDSigCtxDestroy(context); }
};
#endif

} // namespace

// Returns at the first problem, so the order of the tests decides which reason is reported when a
// document has several.
SignatureCheck::Outcome SignatureCheck::run(const ParsedDocument &document)
{
    Outcome outcome;
    // Kept in a local because idValue further down points into its bytes.
    const QByteArray id = document.id().toUtf8();
    Census census;
    take(document.root(), document.infCFe(), id, census);

    if (census.signatures.isEmpty()) {
        outcome.check = failed(u"o documento não tem assinatura (Signature)"_s);
        outcome.certificateProblem = u"o documento não tem assinatura, nem certificado"_s;
        outcome.certificateAbsent = true;
        return outcome;
    }
    if (census.signatures.size() > 1) {
        outcome.check =
            failed(u"o documento tem %1 elementos Signature; o SAT assina com um só"_s.arg(census.signatures.size()));
        outcome.certificateProblem = u"com mais de uma assinatura, nenhum certificado é tomado"_s;
        outcome.certificateAbsent = true;
        return outcome;
    }
    xmlNode *signature = census.signatures.first();
    // Read ahead of the remaining structural tests so that their early returns still hand the
    // certificate, or the reason there is none, to the caller.
    readCertificate(signature, outcome);

    // Steps over text and comments, so line breaks between infCFe and the signature are accepted.
    // next ends null when no element follows.
    xmlNode *next = document.infCFe()->next;
    while (next && next->type != XML_ELEMENT_NODE)
        next = next->next;
    if (census.infCFes > 1) {
        outcome.check = failed(u"o documento tem %1 elementos infCFe: só o da raiz é o cupom, e um segundo é a "
                               u"marca de uma assinatura que embrulha outro conteúdo"_s.arg(census.infCFes));
        return outcome;
    }
    if (census.sameId) {
        outcome.check = failed(
            u"o elemento %1 repete o Id %2 do infCFe"_s.arg(ParsedDocument::nameOf(census.sameId), document.id()));
        return outcome;
    }
    // The walk matched on local name at any depth, so namespace and place are settled here.
    if (!isDs(signature, "Signature") || signature != next) {
        outcome.check =
            failed(u"a assinatura não está logo depois do infCFe, na raiz, no espaço de nomes do XML-DSig"_s);
        return outcome;
    }
    for (xmlNode *after = signature->next; after; after = after->next) {
        if (after->type == XML_ELEMENT_NODE) {
            outcome.check = failed(u"há %1 depois da assinatura"_s.arg(ParsedDocument::nameOf(after)));
            return outcome;
        }
    }
    if (const QString problem = formProblem(signature, document.id()); !problem.isEmpty()) {
        outcome.check = failed(problem);
        return outcome;
    }
    if (outcome.certificateDer.isEmpty()) {
        outcome.check =
            failed(u"sem certificado legível a assinatura não pode ser verificada: "_s + outcome.certificateProblem);
        return outcome;
    }
    QString certificateProblem;
    // Valid Base64 may still not be a certificate. The bytes are then cleared, so the caller does
    // not receive DER together with a problem.
    if (Certificate::fromDer(outcome.certificateDer, &certificateProblem).isNull()) {
        outcome.certificateProblem = certificateProblem;
        outcome.certificateDer.clear();
        outcome.check =
            failed(u"sem certificado legível a assinatura não pode ser verificada: "_s + certificateProblem);
        return outcome;
    }
#if !defined(KOVREX_HAVE_XMLSEC)
    // NotVerified rather than Failed: the lack of the library says nothing about the document. The
    // same holds for a failed start and for a context that cannot be created.
    outcome.check = {CheckKind::Signature, Verdict::NotVerified, u"esta compilação não tem a biblioteca xmlsec1"_s};
    return outcome;
#else
    if (!xmlsecReady()) {
        outcome.check = {CheckKind::Signature, Verdict::NotVerified, u"a biblioteca xmlsec1 não pôde ser iniciada"_s};
        return outcome;
    }

    // The one element a reference may name: this infCFe, by its Id.
    xmlAttr *idAttribute = xmlHasProp(document.infCFe(), reinterpret_cast<const xmlChar *>("Id"));
    const xmlChar *idValue = reinterpret_cast<const xmlChar *>(id.constData());
    // xmlsec resolves "#Id" through the ID table of libxml2, where an attribute merely called Id
    // is not entered without a DTD or a call such as the one below.
    xmlAttr *registered = xmlGetID(document.doc(), idValue);
    if (!registered)
        xmlAddID(nullptr, document.doc(), idValue, idAttribute);
    registered = xmlGetID(document.doc(), idValue);
    // An entry that existed beforehand may belong to another element, so the owner is compared and
    // not just the presence of the Id.
    if (!registered || registered->parent != document.infCFe()) {
        outcome.check = failed(u"o Id %1 não identifica o infCFe do documento"_s.arg(document.id()));
        return outcome;
    }

    std::unique_ptr<xmlSecDSigCtx, DSigContextFree> context(xmlSecDSigCtxCreate(nullptr));
    if (!context) {
        outcome.check = {CheckKind::Signature, Verdict::NotVerified, u"sem memória para verificar a assinatura"_s};
        return outcome;
    }
    // Keeping the references lets the loop at the end read the status of each one after a failed
    // verification.
    context->flags = XMLSEC_DSIG_FLAGS_STORE_SIGNEDINFO_REFERENCES | XMLSEC_DSIG_FLAGS_IGNORE_MANIFESTS;
    context->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    // Once a list names a transform, xmlsec refuses those it does not name. The digest belongs to
    // the reference list; the canonicalization of SignedInfo and the signature method belong to
    // the other.
    xmlSecDSigCtxEnableReferenceTransform(context.get(), xmlSecTransformEnvelopedId);
    xmlSecDSigCtxEnableReferenceTransform(context.get(), xmlSecTransformInclC14NId);
    xmlSecDSigCtxEnableReferenceTransform(context.get(), xmlSecTransformSha256Id);
    xmlSecDSigCtxEnableSignatureTransform(context.get(), xmlSecTransformInclC14NId);
    xmlSecDSigCtxEnableSignatureTransform(context.get(), xmlSecTransformRsaSha256Id);
    // With signKey set, xmlsec verifies with this key instead of searching KeyInfo for one, so the
    // result concerns the same certificate that Outcome returns.
    context->signKey = xmlSecCryptoAppKeyLoadMemory(
        reinterpret_cast<const xmlSecByte *>(outcome.certificateDer.constData()),
        static_cast<xmlSecSize>(outcome.certificateDer.size()), xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
    if (!context->signKey) {
        outcome.check = failed(u"a chave do certificado não pôde ser lida para verificar a assinatura"_s);
        return outcome;
    }
    // A negative result means processing broke off. A digest or signature that does not match is
    // no error here and shows only in status.
    if (xmlSecDSigCtxVerify(context.get(), signature) < 0) {
        outcome.check = failed(u"a assinatura não pôde ser processada (referência ou transformação recusada)"_s);
        return outcome;
    }
    if (context->status == xmlSecDSigStatusSucceeded) {
        outcome.check = {
            CheckKind::Signature, Verdict::Ok,
            u"XML-DSig sobre o infCFe %1 (C14N, SHA-256, RSA-SHA256) confere com o certificado"_s.arg(document.id())};
        return outcome;
    }
    // Separates two causes: a changed amount in infCFe breaks the digest of its reference, while a
    // changed SignatureValue leaves the digest intact and fails against the key.
    bool digestFailed = false;
    const xmlSecSize references = xmlSecPtrListGetSize(&context->signedInfoReferences);
    for (xmlSecSize i = 0; i < references; ++i) {
        auto *reference =
            static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&context->signedInfoReferences, i));
        digestFailed |= reference && reference->status != xmlSecDSigStatusSucceeded;
    }
    outcome.check =
        failed(digestFailed ? u"o resumo (DigestValue) não confere: o infCFe foi alterado depois de assinado"_s
                            : u"o valor da assinatura não confere com a chave do certificado"_s);
    return outcome;
#endif
}

} // namespace kovrex::verification
