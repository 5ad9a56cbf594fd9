/*
 * Turns an emitted document into the Receipt model that the renderers draw. build picks sale or
 * cancellation by the document's kind; both fill a Receipt section by section, in print order,
 * through helpers that read the infCFe node. The helpers share a Build, which collects missing
 * fields and notices in that same Receipt, so a gap is reported while the rest is still drawn. The
 * identification block, with key, barcode and QR code, serves the sale, the cancellation and the
 * cancelled sale inside it.
 */
#include "receipt/ReceiptBuilder.h"

#include "receipt/ReceiptFormat.h"

#include <QChar>

#include <utility>

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

namespace {

using Element = ReceiptElement;
using Align = ReceiptElement::Align;
using Id = ReceiptSection::Id;

// Keeps a label with its value when a line wraps.
const QChar kNoBreak(0x00A0);

// A label kept with its value on one line.
QString label(const QString &name, const QString &value)
{
    return name + kNoBreak + value;
}

// A label kept whole, its value on the next line when both do not fit.
QString labelled(QString name, const QString &value)
{
    // Only the name's blanks are replaced. The blank before the value stays a normal one, so
    // "CPF/CNPJ do Consumidor:" holds together and the line may break after it.
    name.replace(u' ', kNoBreak);
    return name + u' ' + value;
}

// Accepts ASCII digits only and exactly `size` of them; it decides whether a key can be drawn as a
// barcode.
bool isDigits(const QString &text, qsizetype size)
{
    if (text.size() != size)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The builder's working state for one document.
class Build
{
public:
    // Keeps references, not copies: the document and the receipt must outlive the Build. Two
    // Builds may write to the same receipt, as cancellation does.
    Build(const EmittedDocument &document, Receipt &receipt) : m_infCFe(document.infCFe()), m_receipt(receipt) {}

    // The value at `path`; a missing or empty one is recorded under `path` (relative to infCFe).
    QString required(const XmlNode &node, const QString &path, const QString &prefix = {})
    {
        // The prefix serves the report only and takes no part in the lookup: prefix "det[2]/prod/"
        // with path "xProd" is recorded as "det[2]/prod/xProd". The empty value is still returned
        // and the caller carries on with it.
        const QString value = node.value(path);
        if (value.isEmpty())
            missing(prefix + path);
        return value;
    }
    void missing(const QString &path)
    {
        // A path is listed once, at its first finding, however often it is reported.
        if (!m_receipt.missingFields.contains(path))
            m_receipt.missingFields.append(path);
    }
    void notice(const QString &text)
    {
        if (!m_receipt.notices.contains(text))
            m_receipt.notices.append(text);
    }

    const XmlNode &m_infCFe;
    Receipt &m_receipt;
};

bool isTest(const XmlNode &infCFe)
{
    // Either sign is enough, and both are compared exactly. The signature must stay the same text
    // that testSignature returns.
    return infCFe.value(u"ide/tpAmb") == u"2"_s || infCFe.value(u"ide/signAC") == ReceiptBuilder::testSignature();
}

// Maps the numeric state code to its two letters, "35" to "SP". An unknown code comes back
// unchanged and an empty one stays empty, which address then leaves out.
QString ufOf(const QString &cUF)
{
    static const QList<QPair<QString, QString>> table{
        {u"12"_s, u"AC"_s}, {u"27"_s, u"AL"_s}, {u"13"_s, u"AM"_s}, {u"16"_s, u"AP"_s}, {u"29"_s, u"BA"_s},
        {u"23"_s, u"CE"_s}, {u"53"_s, u"DF"_s}, {u"32"_s, u"ES"_s}, {u"52"_s, u"GO"_s}, {u"21"_s, u"MA"_s},
        {u"31"_s, u"MG"_s}, {u"50"_s, u"MS"_s}, {u"51"_s, u"MT"_s}, {u"15"_s, u"PA"_s}, {u"25"_s, u"PB"_s},
        {u"26"_s, u"PE"_s}, {u"22"_s, u"PI"_s}, {u"41"_s, u"PR"_s}, {u"33"_s, u"RJ"_s}, {u"24"_s, u"RN"_s},
        {u"11"_s, u"RO"_s}, {u"14"_s, u"RR"_s}, {u"43"_s, u"RS"_s}, {u"42"_s, u"SC"_s}, {u"28"_s, u"SE"_s},
        {u"35"_s, u"SP"_s}, {u"17"_s, u"TO"_s},
    };
    for (const auto &uf : table) {
        if (uf.first == cUF)
            return uf.second;
    }
    return cUF;
}

// "RUA X, 100, fundos - CENTRO - SAO PAULO - SP - CEP 01001-000", from what is there.
QString address(const XmlNode *address, const QString &uf, bool withCep)
{
    // An absent address node gives an empty text, and the callers then add no line for it.
    if (!address)
        return {};
    QStringList street;
    for (const QString &name : {u"xLgr"_s, u"nro"_s, u"xCpl"_s}) {
        const QString value = address->value(name);
        if (!value.isEmpty())
            street.append(value);
    }
    QStringList parts;
    if (!street.isEmpty())
        parts.append(street.join(u", "_s));
    for (const QString &name : {u"xBairro"_s, u"xMun"_s}) {
        const QString value = address->value(name);
        if (!value.isEmpty())
            parts.append(value);
    }
    // The state inside the address node wins; `uf` is only the fallback for a node without one.
    const QString ownUf = address->value(u"UF");
    if (!ownUf.isEmpty())
        parts.append(ownUf);
    else if (!uf.isEmpty())
        parts.append(uf);
    const QString cep = address->value(u"CEP");
    if (withCep && !cep.isEmpty())
        parts.append(label(u"CEP"_s, format::cep(cep)));
    // The dash stays at the end of its line when the address wraps.
    return parts.join(QString(kNoBreak) + u"- "_s);
}

ReceiptSection emitter(Build &b, const QString &prefix = {})
{
    const XmlNode &inf = b.m_infCFe;
    ReceiptSection section{Id::Emitter, {}};
    const QString fantasy = inf.value(u"emit/xFant");
    if (!fantasy.isEmpty())
        section.elements.append(Element::paragraph(fantasy, Align::Centre, true));
    // The legal name is required and the trade name is not. The legal name is bold only when no
    // trade name stands above it, so at most one of the two is emphasised.
    const QString name = b.required(inf, u"emit/xNome"_s, prefix);
    if (!name.isEmpty())
        section.elements.append(Element::paragraph(name, Align::Centre, fantasy.isEmpty()));
    // Both emit and enderEmit may be absent: the first is checked here, the second by address
    // itself.
    const QString place = address(inf.child(u"emit") ? inf.child(u"emit")->child(u"enderEmit") : nullptr,
                                  ufOf(inf.value(u"ide/cUF")), true);
    if (!place.isEmpty())
        section.elements.append(Element::paragraph(place, Align::Centre));
    QStringList ids;
    // The CNPJ and IE labels are printed even when their values are missing, since required has
    // recorded the gap; IM appears only when it has a value.
    const QString cnpj = b.required(inf, u"emit/CNPJ"_s, prefix);
    ids.append(label(u"CNPJ:"_s, format::cnpj(cnpj)));
    const QString ie = b.required(inf, u"emit/IE"_s, prefix);
    ids.append(label(u"IE:"_s, ie));
    const QString im = inf.value(u"emit/IM");
    if (!im.isEmpty())
        ids.append(label(u"IM:"_s, im));
    // Joined with normal blanks, so the line may wrap between two identifiers but not between a
    // label and its value.
    section.elements.append(Element::paragraph(ids.join(u' '), Align::Centre));
    return section;
}

QList<ReceiptSection> titleAndTest(Build &b, bool cancellation)
{
    QList<ReceiptSection> sections;
    const bool test = isTest(b.m_infCFe);
    // The flag is only ever raised here, so a test mark set earlier on the receipt is kept.
    b.m_receipt.test = b.m_receipt.test || test;
    // Read before the test replacement below, so a missing nCFe is reported for a test document
    // too.
    QString number = b.required(b.m_infCFe, u"ide/nCFe"_s);
    if (test)
        number = u"000000"_s;
    ReceiptSection title{Id::Title, {}};
    title.elements.append(Element::rule());
    title.elements.append(Element::paragraph(u"Extrato No. "_s + number, Align::Centre, true));
    title.elements.append(Element::paragraph(u"CUPOM FISCAL ELETRÔNICO - SAT"_s, Align::Centre, true));
    if (cancellation)
        title.elements.append(Element::paragraph(u"CANCELAMENTO"_s, Align::Centre, true));
    sections.append(title);
    if (test) {
        ReceiptSection block{Id::TestBlock, {}};
        block.elements.append(Element::blank());
        block.elements.append(Element::paragraph(u"= T E S T E ="_s, Align::Centre, true));
        block.elements.append(Element::blank());
        for (int i = 0; i < 3; ++i)
            block.elements.append(Element::fill(u'>'));
        sections.append(block);
    }
    return sections;
}

ReceiptSection buyer(const XmlNode &inf)
{
    // The rule must stay the first element: cancellation drops it with mid(1) when it puts the
    // buyer's lines inside its own section.
    ReceiptSection section{Id::Buyer, {Element::rule()}};
    const QString cnpj = inf.value(u"dest/CNPJ");
    const QString cpf = inf.value(u"dest/CPF");
    // The CNPJ takes precedence when both are present. buyerDigits uses the same order, so the
    // printed buyer and the one in the QR code agree.
    if (!cnpj.isEmpty())
        section.elements.append(Element::paragraph(labelled(u"CPF/CNPJ do Consumidor:"_s, format::cnpj(cnpj))));
    else if (!cpf.isEmpty())
        section.elements.append(Element::paragraph(labelled(u"CPF/CNPJ do Consumidor:"_s, format::cpf(cpf))));
    else
        section.elements.append(Element::paragraph(u"CONSUMIDOR NÃO IDENTIFICADO"_s));
    const QString name = inf.value(u"dest/xNome");
    if (!name.isEmpty())
        section.elements.append(Element::paragraph(labelled(u"Razão Social/Nome:"_s, name)));
    return section;
}

// The digits as the document holds them, unformatted, for the QR content; empty when the buyer is
// not identified.
QString buyerDigits(const XmlNode &inf)
{
    const QString cnpj = inf.value(u"dest/CNPJ");
    return cnpj.isEmpty() ? inf.value(u"dest/CPF") : cnpj;
}

// Adds a line only for a nonzero value. The sign is plain text placed before the formatted amount,
// so it has to suit the kind of adjustment.
void adjustment(ReceiptSection &section, const QString &name, const QString &sign, const QString &value)
{
    if (format::nonZero(value))
        section.elements.append(Element::pair(name, sign + format::money(value)));
}

// Draws the items and reports their missing fields. anyItemTax is only raised, never cleared, so
// the caller must start it at false.
ReceiptSection items(Build &b, bool &anyItemTax)
{
    ReceiptSection section{Id::Items, {Element::rule()}};
    section.elements.append(Element::paragraph(
        u"#\u00A0| COD\u00A0| DESC\u00A0| QTD\u00A0| UN\u00A0| VL\u00A0UN\u00A0R$\u00A0| (VL\u00A0TR\u00A0R$)*\u00A0| "
        u"VL\u00A0ITEM\u00A0R$"_s));
    section.elements.append(Element::rule());
    int index = 0;
    for (const XmlNode *det : b.m_infCFe.childrenNamed(u"det")) {
        // Counts positions from 1 and does not use nItem. It advances before the prod check, so a
        // second det without prod is reported as "det[2]/prod" and the third still counts as 3.
        ++index;
        const QString where = u"det[%1]/"_s.arg(index);
        const QString number = det->attribute(u"nItem").trimmed();
        const XmlNode *prod = det->child(u"prod");
        if (!prod) {
            b.missing(where + u"prod"_s);
            continue;
        }
        const QString code = b.required(*prod, u"cProd"_s, where + u"prod/"_s);
        const QString description = b.required(*prod, u"xProd"_s, where + u"prod/"_s);
        const QString quantity = b.required(*prod, u"qCom"_s, where + u"prod/"_s);
        const QString unit = b.required(*prod, u"uCom"_s, where + u"prod/"_s);
        const QString unitPrice = b.required(*prod, u"vUnCom"_s, where + u"prod/"_s);
        const QString value = b.required(*prod, u"vProd"_s, where + u"prod/"_s);
        const QString itemTax = det->value(u"imposto/vItem12741");
        // Pads short numbers to three places, "7" to "007"; an empty number stays empty and a
        // longer one is not cut.
        const QString shownNumber = number.size() < 3 && !number.isEmpty() ? number.rightJustified(3, u'0') : number;
        section.elements.append(Element::paragraph(shownNumber + u' ' + code + u' ' + description));
        QString amounts = format::quantity(quantity) + u' ' + unit + u" x "_s + format::money(unitPrice);
        // The item's tax goes in parentheses, matching the starred column of the heading. The flag
        // lets taxpayerNotes explain that star later.
        if (format::nonZero(itemTax)) {
            amounts += u" ("_s + format::money(itemTax) + u')';
            anyItemTax = true;
        }
        amounts += u' ' + format::money(value);
        section.elements.append(Element::paragraph(amounts, Align::Right));
        adjustment(section, u"desconto sobre item"_s, u"-"_s, prod->value(u"vDesc"));
        adjustment(section, u"rateio de desconto sobre subtotal"_s, u"-"_s, prod->value(u"vRatDesc"));
        adjustment(section, u"acréscimo sobre item"_s, u"+"_s, prod->value(u"vOutro"));
        adjustment(section, u"rateio de acréscimo sobre subtotal"_s, u"+"_s, prod->value(u"vRatAcr"));
        // Only service items carry the ISSQN node. Unlike the adjustments, the tax base is shown
        // whenever it is present, even when it is zero.
        if (const XmlNode *issqn = det->at(u"imposto/ISSQN")) {
            adjustment(section, u"dedução para ISSQN"_s, u"-"_s, issqn->value(u"vDeducISSQN"));
            const QString base = issqn->value(u"vBC");
            if (!base.isEmpty())
                section.elements.append(Element::pair(u"base de cálculo ISSQN"_s, format::money(base)));
        }
    }
    // A document without items is reported once as "det"; the heading is still returned.
    if (index == 0)
        b.missing(u"det"_s);
    return section;
}

// The sum of the cents of `path` over the service items (those with imposto/ISSQN).
qint64 serviceSum(const XmlNode &inf, const QString &path, bool &readable)
{
    qint64 sum = 0;
    for (const XmlNode *det : inf.childrenNamed(u"det")) {
        // Goods are skipped, because totals takes their sums from total/ICMSTot.
        if (!det->at(u"imposto/ISSQN"))
            continue;
        const QString text = det->value(path);
        if (text.isEmpty())
            continue;
        // An amount that can't be parsed is left out of the sum and clears `readable`. The flag is
        // never set back to true, so it can be shared by several sums.
        const std::optional<qint64> c = format::cents(text);
        if (!c)
            readable = false;
        else
            sum += *c;
    }
    return sum;
}

ReceiptSection totals(Build &b)
{
    const XmlNode &inf = b.m_infCFe;
    ReceiptSection section{Id::Totals, {}};
    bool readable = true;
    // An absent amount counts as zero without complaint; one that can't be parsed also counts as
    // zero but clears `readable`.
    const auto centsOf = [&](const QString &path) {
        const QString text = inf.value(path);
        if (text.isEmpty())
            return qint64(0);
        const std::optional<qint64> c = format::cents(text);
        if (!c)
            readable = false;
        return c.value_or(0);
    };
    // The ICMSTot amounts are taken as not covering services, so the service items are added. With
    // 100.00 in ICMSTot/vProd and two service items of 30.00 and 20.00, gross is 15000 cents.
    // Whole cents avoid rounding errors.
    const qint64 gross = centsOf(u"total/ICMSTot/vProd"_s) + serviceSum(inf, u"prod/vProd"_s, readable);
    const qint64 itemDiscounts = centsOf(u"total/ICMSTot/vDesc"_s) + serviceSum(inf, u"prod/vDesc"_s, readable);
    const qint64 itemSurcharges = centsOf(u"total/ICMSTot/vOutro"_s) + serviceSum(inf, u"prod/vOutro"_s, readable);
    const QString subtotalDiscount = inf.value(u"total/DescAcrEntr/vDescSubtot");
    const QString subtotalSurcharge = inf.value(u"total/DescAcrEntr/vAcresSubtot");
    // The gross total is only of use when something lies between it and the final total, so a
    // receipt without discounts or surcharges goes straight to TOTAL.
    const bool adjusted = itemDiscounts != 0 || itemSurcharges != 0 || format::nonZero(subtotalDiscount) ||
                          format::nonZero(subtotalSurcharge);
    section.elements.append(Element::rule());
    // One flag covers all three sums, so a single unparsable amount, even a discount, hides the
    // gross line.
    if (adjusted && readable)
        section.elements.append(Element::pair(u"Total bruto de itens"_s, format::fromCents(gross)));
    if (itemDiscounts != 0)
        section.elements.append(
            Element::pair(u"Total de descontos sobre item"_s, u"-"_s + format::fromCents(itemDiscounts)));
    if (format::nonZero(subtotalDiscount))
        section.elements.append(Element::pair(u"Desconto sobre subtotal"_s, u"-"_s + format::money(subtotalDiscount)));
    if (itemSurcharges != 0)
        section.elements.append(
            Element::pair(u"Total de acréscimos sobre item"_s, u"+"_s + format::fromCents(itemSurcharges)));
    if (format::nonZero(subtotalSurcharge))
        section.elements.append(
            Element::pair(u"Acréscimo sobre subtotal"_s, u"+"_s + format::money(subtotalSurcharge)));
    // The final total is taken from the document and not worked out from the lines above; its line
    // is printed even when the field is missing.
    const QString total = b.required(inf, u"total/vCFe"_s);
    section.elements.append(Element::pair(u"TOTAL R$"_s, format::money(total), true));
    return section;
}

ReceiptSection payments(Build &b)
{
    const XmlNode &inf = b.m_infCFe;
    ReceiptSection section{Id::Payments, {}};
    const XmlNode *pgto = inf.child(u"pgto");
    // A missing pgto gives an empty list, so it is reported as "pgto/MP" just like a pgto without
    // payments. The pointers refer to nodes of the document, which must stay alive.
    const std::vector<const XmlNode *> means = pgto ? pgto->childrenNamed(u"MP") : std::vector<const XmlNode *>{};
    if (means.empty())
        b.missing(u"pgto/MP"_s);
    int index = 0;
    for (const XmlNode *mp : means) {
        ++index;
        const QString code = b.required(*mp, u"cMP"_s, u"pgto/MP[%1]/"_s.arg(index));
        const QString value = b.required(*mp, u"vMP"_s, u"pgto/MP[%1]/"_s.arg(index));
        section.elements.append(Element::pair(format::paymentName(code), format::money(value)));
    }
    // The change is optional: missing or zero, it leaves no line and is not reported.
    const QString change = pgto ? pgto->value(u"vTroco") : QString();
    if (format::nonZero(change))
        section.elements.append(Element::pair(u"Troco R$"_s, format::money(change)));
    return section;
}

std::optional<ReceiptSection> fiscoNotes(const XmlNode &inf)
{
    // These notes may stand directly under infCFe or inside infAdic. Both are collected, the
    // direct ones first, and without any the section is left out.
    std::vector<const XmlNode *> notes = inf.childrenNamed(u"obsFisco");
    if (const XmlNode *infAdic = inf.child(u"infAdic")) {
        for (const XmlNode *note : infAdic->childrenNamed(u"obsFisco"))
            notes.push_back(note);
    }
    if (notes.empty())
        return std::nullopt;
    ReceiptSection section{Id::FiscoNotes, {Element::rule()}};
    section.elements.append(Element::paragraph(u"Observações do Fisco"_s, Align::Left, true));
    for (const XmlNode *note : notes)
        section.elements.append(
            Element::paragraph(note->attribute(u"xCampo").trimmed() + u": "_s + note->value(u"xTexto")));
    return section;
}

std::optional<ReceiptSection> delivery(const XmlNode &inf)
{
    const XmlNode *entrega = inf.child(u"entrega");
    if (!entrega)
        return std::nullopt;
    ReceiptSection section{Id::Delivery, {Element::rule()}};
    section.elements.append(Element::paragraph(u"DADOS PARA ENTREGA"_s, Align::Left, true));
    // The address fields are children of entrega itself. No fallback state is passed, so a state
    // appears only if entrega names one.
    const QString place = address(entrega, {}, true);
    if (!place.isEmpty())
        section.elements.append(Element::paragraph(labelled(u"Endereço:"_s, place)));
    // The recipient's name comes from the buyer's data, not from the delivery node.
    const QString name = inf.value(u"dest/xNome");
    if (!name.isEmpty())
        section.elements.append(Element::paragraph(labelled(u"Destinatário:"_s, name)));
    return section;
}

std::optional<ReceiptSection> taxpayerNotes(const XmlNode &inf, bool itemTaxShown)
{
    const QString note = inf.value(u"infAdic/infCpl");
    const QString lawTotal = inf.value(u"total/vCFeLei12741");
    // The section needs a note or a nonzero total tax; itemTaxShown only adds a line to a section
    // that exists.
    if (note.isEmpty() && !format::nonZero(lawTotal))
        return std::nullopt;
    ReceiptSection section{Id::TaxpayerNotes, {Element::rule()}};
    section.elements.append(Element::paragraph(u"OBSERVAÇÕES DO CONTRIBUINTE"_s, Align::Left, true));
    if (!note.isEmpty()) {
        // The taxpayer's own line breaks are kept; ';' is the usual separator of its lines.
        for (const QString &line : note.split(u'\n'))
            section.elements.append(Element::paragraph(line.trimmed()));
    }
    if (format::nonZero(lawTotal))
        section.elements.append(Element::pair(u"Valor aproximado dos tributos deste cupom (Lei Fed. 12.741/2012) R$"_s,
                                              format::money(lawTotal)));
    if (itemTaxShown)
        section.elements.append(Element::paragraph(u"*Valor aproximado dos tributos do item"_s));
    return section;
}

QString appLine(const XmlNode &inf)
{
    // Code 35 is São Paulo, as in the table of ufOf; other states get the general wording.
    if (inf.value(u"ide/cUF") == u"35"_s)
        return u"Consulte o QR Code pelo aplicativo \"De olho na nota\", disponível na AppStore (Apple) e "
               u"PlayStore (Android)"_s;
    return u"Consulte o QR Code pelo aplicativo da Secretaria da Fazenda do seu estado"_s;
}

// The emission's dEmi and hEmi: from ide, or for a cancellation without them there from infCFe.
std::pair<QString, QString> emission(const EmittedDocument &document)
{
    const XmlNode &inf = document.infCFe();
    QString date = inf.value(u"ide/dEmi");
    QString time = inf.value(u"ide/hEmi");
    // A sale is read from ide only. For a cancellation, date and time fall back separately, so one
    // may come from ide and the other from infCFe.
    if (document.kind() == EmittedDocument::Kind::Cancellation) {
        if (date.isEmpty())
            date = inf.value(u"dEmi");
        if (time.isEmpty())
            time = inf.value(u"hEmi");
    }
    return {date, time};
}

// SAT number, date and time, key, Code 128 and QR code of one document.
void identification(Build &b, const EmittedDocument &document, QList<ReceiptElement> &elements, const QString &prefix)
{
    const XmlNode &inf = document.infCFe();
    const QString serial = b.required(inf, u"ide/nserieSAT"_s, prefix);
    elements.append(Element::paragraph(label(u"SAT No."_s, format::satNumber(serial)), Align::Centre, true));
    const auto [date, time] = emission(document);
    // Reported under the ide path even for a cancellation, where emission has also looked in
    // infCFe.
    if (date.isEmpty())
        b.missing(prefix + u"ide/dEmi"_s);
    if (time.isEmpty())
        b.missing(prefix + u"ide/hEmi"_s);
    elements.append(Element::paragraph(format::dateTime(date, time), Align::Centre));
    const QString key = document.key();
    // Without a key neither symbol can be made, so the block ends after the date. The caller's
    // later lines, such as the app line, still follow.
    if (key.isEmpty()) {
        b.missing(prefix + u"@Id"_s);
        b.notice(u"Sem a chave de acesso (%1@Id): sem código de barras nem QR Code."_s.arg(prefix));
        return;
    }
    elements.append(Element::blank());
    elements.append(Element::paragraph(format::keyGroups(key), Align::Centre));
    // A key of another length loses only the barcode: its digit groups are already added, and the
    // QR code is still tried below.
    if (isDigits(key, 44)) {
        elements.append(Element::barcode(key));
    } else {
        b.notice(u"A chave de acesso %1 não tem 44 dígitos: sem código de barras."_s.arg(key));
    }
    const QString signature = inf.value(u"ide/assinaturaQRCODE");
    // The signature is the last field of the QR content, so without it no QR code is drawn; key
    // and barcode stay.
    if (signature.isEmpty()) {
        b.missing(prefix + u"ide/assinaturaQRCODE"_s);
        b.notice(u"Sem a assinatura do QR Code (%1ide/assinaturaQRCODE): sem QR Code."_s.arg(prefix));
        return;
    }
    const QString content = ReceiptBuilder::qrContent(document);
    elements.append(Element::qrCode(content));
    // Recorded in the order of the calls, which is why cancellation must identify the sale before
    // itself.
    b.m_receipt.qrContents.append(content);
}

} // namespace

QString ReceiptBuilder::testSignature()
{
    // isTest compares the document's signAC with this exact text, so any change here alters which
    // documents count as tests.
    return u"SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT"_s;
}

QString ReceiptBuilder::qrContent(const EmittedDocument &document)
{
    const XmlNode &inf = document.infCFe();
    const auto [date, time] = emission(document);
    // Five fields joined by '|': key, date and time run together, total, buyer, signature. The
    // order is fixed and an empty field keeps its place: a sale of 10.00 without a buyer ends in
    // "|10.00||" and the signature.
    return QStringList{document.key(), date + time, inf.value(u"total/vCFe"), buyerDigits(inf),
                       inf.value(u"ide/assinaturaQRCODE")}
        .join(u'|');
}

Receipt ReceiptBuilder::sale(const EmittedDocument &document, const ReceiptOptions &options)
{
    Receipt receipt;
    receipt.kind = Receipt::Kind::Sale;
    receipt.options = options;
    // An invalid document gives a receipt with its kind and options but no sections, and with
    // nothing in its missing fields or notices.
    if (!document.isValid())
        return receipt;
    receipt.key = document.key();
    Build b(document, receipt);
    const XmlNode &inf = document.infCFe();
    receipt.sections.append(emitter(b));
    receipt.sections.append(titleAndTest(b, false));
    receipt.sections.append(buyer(inf));
    bool itemTax = false;
    // Run even for a summary, which doesn't print the items, so that their missing fields are
    // still reported.
    ReceiptSection itemSection = items(b, itemTax);
    if (!options.summary)
        receipt.sections.append(itemSection);
    receipt.sections.append(totals(b));
    receipt.sections.append(payments(b));
    if (auto notes = fiscoNotes(inf))
        receipt.sections.append(*notes);
    if (auto entrega = delivery(inf))
        receipt.sections.append(*entrega);
    // The explanation of the star makes sense only when the items, and so the star, are printed.
    if (auto notes = taxpayerNotes(inf, itemTax && !options.summary))
        receipt.sections.append(*notes);
    ReceiptSection footer{Id::Footer, {Element::rule()}};
    identification(b, document, footer.elements, {});
    footer.elements.append(Element::paragraph(appLine(inf), Align::Centre));
    receipt.sections.append(footer);
    return receipt;
}

Receipt ReceiptBuilder::cancellation(const EmittedDocument &document, const EmittedDocument *cancelledSale,
                                     const ReceiptOptions &options)
{
    Receipt receipt;
    receipt.kind = Receipt::Kind::Cancellation;
    receipt.options = options;
    if (!document.isValid())
        return receipt;
    receipt.key = document.key();
    const XmlNode &inf = document.infCFe();
    // chCanc may carry the "CFe" prefix; it is taken off so that the rest can be compared with the
    // sale's key and drawn as digits.
    QString saleKey = inf.attribute(u"chCanc").trimmed();
    if (saleKey.startsWith(u"CFe"_s))
        saleKey = saleKey.mid(3);
    receipt.saleKey = saleKey;
    Build b(document, receipt);
    if (saleKey.isEmpty())
        b.missing(u"@chCanc"_s);
    // The given sale is used only if it is valid, is a sale and has the very key that is
    // cancelled. The last test keeps an empty chCanc from matching a sale without a key.
    const bool saleGiven = cancelledSale && cancelledSale->isValid() &&
                           cancelledSale->kind() == EmittedDocument::Kind::Sale && cancelledSale->key() == saleKey &&
                           !saleKey.isEmpty();
    // A valid document that is the wrong one gets its own notice, naming both keys; a null or
    // invalid one counts as not found.
    if (cancelledSale && cancelledSale->isValid() && !saleGiven)
        b.notice(u"A venda indicada (%1) não é a venda cancelada (%2)."_s.arg(cancelledSale->key(), saleKey));
    else if (!saleGiven)
        b.notice(u"Venda cancelada (chave %1) não encontrada: desenhada só a parte do cancelamento."_s.arg(saleKey));

    receipt.sections.append(emitter(b));
    receipt.sections.append(titleAndTest(b, true));

    ReceiptSection sale{Id::CancelledSale, {Element::rule()}};
    sale.elements.append(Element::paragraph(u"DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"_s, Align::Centre, true));
    sale.elements.append(Element::rule());
    // Without the sale, the buyer and the total are read from the cancellation document itself.
    const XmlNode &buyerSource = saleGiven ? cancelledSale->infCFe() : inf;
    // Leaves out the buyer section's opening rule, since this section has just drawn one under its
    // heading.
    sale.elements.append(buyer(buyerSource).elements.mid(1));
    const QString total = saleGiven ? cancelledSale->infCFe().value(u"total/vCFe") : inf.value(u"total/vCFe");
    // The prefix "venda: " tells a gap in the sale's file from one in the cancellation's.
    if (total.isEmpty())
        b.missing(saleGiven ? u"venda: total/vCFe"_s : u"total/vCFe"_s);
    sale.elements.append(Element::pair(u"TOTAL R$"_s, format::money(total), true));
    sale.elements.append(Element::blank());
    if (saleGiven) {
        // A second Build reads the sale but writes to the same receipt, so the sale's gaps and QR
        // content join the cancellation's.
        Build saleBuild(*cancelledSale, receipt);
        identification(saleBuild, *cancelledSale, sale.elements, u"venda: "_s);
    } else if (!saleKey.isEmpty()) {
        // The key alone is enough for the digit groups and the barcode. The QR code needs the
        // sale's signature, so none is drawn for it here.
        sale.elements.append(Element::paragraph(format::keyGroups(saleKey), Align::Centre));
        if (isDigits(saleKey, 44))
            sale.elements.append(Element::barcode(saleKey));
    }
    receipt.sections.append(sale);

    ReceiptSection own{Id::Cancellation, {Element::rule()}};
    own.elements.append(Element::paragraph(u"DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"_s, Align::Centre, true));
    own.elements.append(Element::rule());
    // Comes after the sale's block, so the cancellation's own QR content is the last in
    // qrContents.
    identification(b, document, own.elements, {});
    own.elements.append(Element::paragraph(appLine(inf), Align::Centre));
    receipt.sections.append(own);
    return receipt;
}

Receipt ReceiptBuilder::build(const EmittedDocument &document, const ReceiptOptions &options)
{
    // No sale is passed on, so a cancellation built this way shows only its own part and carries
    // the not-found notice. A caller that has the sale must call cancellation directly.
    return document.kind() == EmittedDocument::Kind::Cancellation ? cancellation(document, nullptr, options)
                                                                  : sale(document, options);
}

} // namespace kovrex::receipt
