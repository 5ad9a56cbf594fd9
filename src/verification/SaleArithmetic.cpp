/*
 * Recomputes a sale's amounts and compares them with what is written, in whole cents held as
 * qint64, so equality is exact. One pass over the items checks each alone and adds it to the
 * running sums. The totals, the shares of the subtotal discount or surcharge, vCFe and the change
 * are then checked against those sums, which is why the item loop must finish first. Faults pile
 * up in one Reader instead of ending the check, and any of them makes the verdict Failed.
 */
#include "verification/SaleArithmetic.h"

#include "verification/Amounts.h"

#include <QStringList>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace kovrex::verification {

namespace {

// The most faults spelled out in the message; the rest are only counted.
constexpr qsizetype kShownFaults = 6;

// Reads the amounts of the document, collecting what cannot be read or does not add up.
class Reader
{
public:
    // The money at `path` below `node`, 0 when absent; a text that is no amount is a fault.
    qint64 money(const xmlNode *node, const char *path, const QString &where)
    {
        const xmlNode *n = node;
        const QByteArray steps(path);
        for (const QByteArray &step : steps.split('/')) {
            n = step == "*" ? ParsedDocument::children(n).value(0) : ParsedDocument::child(n, step.constData());
            if (!n)
                return 0;
        }
        const QString text = ParsedDocument::text(n).trimmed();
        const std::optional<qint64> value = Amounts::cents(text);
        if (!value) {
            // The text is cut to 30 characters to keep the message short. Since the value then
            // counts as 0, the same amount may also show up as a mismatch further on.
            faults << u"%1%2 \"%3\" não é um valor"_s.arg(where, QLatin1String(path), text.left(30));
            return 0;
        }
        return *value;
    }
    bool present(const xmlNode *node, const char *name) { return ParsedDocument::child(node, name) != nullptr; }
    void compare(const QString &where, const QString &element, qint64 written, qint64 computed, const QString &how)
    {
        if (written != computed)
            faults << u"%1%2 %3, %4 dá %5"_s.arg(where, element, Amounts::money(written), how,
                                                 Amounts::money(computed));
    }

    // Public because `run` also adds faults of its own, such as missing groups.
    QStringList faults;
};

struct Item
{
    // The prefix that names the item in messages, "item 3: " for nItem 3.
    QString where;
    qint64 vProd = 0, vDesc = 0, vOutro = 0, vItem = 0, vRatDesc = 0, vRatAcr = 0;
    qint64 vICMS = 0, vPIS = 0, vCOFINS = 0, vPISST = 0, vCOFINSST = 0, issBase = 0, vISSQN = 0;
    bool service = false;
    // The item's value before its share of the subtotal discount or surcharge; it is also the
    // weight by which those shares are judged. With vProd 10,00, vDesc 1,00 and vOutro 0,50 it is
    // 9,50.
    qint64 base() const { return vProd - vDesc + vOutro; }
};

// Kept twice, for goods and for services; vBC and vISS are filled only for services, and vICMS,
// vProd, vDesc and vOutro only for goods.
struct Sums
{
    qint64 vICMS = 0, vProd = 0, vDesc = 0, vPIS = 0, vCOFINS = 0, vPISST = 0, vCOFINSST = 0, vOutro = 0;
    qint64 vBC = 0, vISS = 0;
};

} // namespace

VerificationCheck SaleArithmetic::run(const ParsedDocument &document)
{
    Reader r;
    QList<Item> items;
    Sums goods, services;
    qint64 itemsTotal = 0, baseSum = 0, discountShares = 0, surchargeShares = 0;
    for (const xmlNode *det : ParsedDocument::children(document.infCFe(), "det")) {
        Item item;
        item.where = u"item %1: "_s.arg(ParsedDocument::attribute(det, "nItem"));
        const xmlNode *prod = ParsedDocument::child(det, "prod");
        const QString qText = ParsedDocument::text(ParsedDocument::child(prod, "qCom")).trimmed();
        const QString uText = ParsedDocument::text(ParsedDocument::child(prod, "vUnCom")).trimmed();
        // Quantity and unit price are read at scales 4 and 3, the pair handed to
        // Amounts::productValue; the two scales must change together with that function.
        const std::optional<qint64> quantity = Amounts::scaled(qText, 4);
        const std::optional<qint64> unit = Amounts::scaled(uText, 3);
        item.vProd = r.money(prod, "vProd", item.where);
        // Stays empty when either factor cannot be read or the product cannot be valued; that is a
        // fault of its own and there is then nothing to compare vProd with.
        const std::optional<qint64> product =
            quantity && unit ? Amounts::productValue(*quantity, *unit) : std::optional<qint64>();
        if (!product)
            r.faults << item.where + u"qCom \"%1\" × vUnCom \"%2\" não é um valor calculável"_s.arg(qText, uText);
        else
            r.compare(item.where, u"vProd"_s, item.vProd, *product, u"qCom × vUnCom = %1 × %2"_s.arg(qText, uText));
        item.vDesc = r.money(prod, "vDesc", item.where);
        item.vOutro = r.money(prod, "vOutro", item.where);
        item.vRatDesc = r.money(prod, "vRatDesc", item.where);
        item.vRatAcr = r.money(prod, "vRatAcr", item.where);
        item.vItem = r.money(prod, "vItem", item.where);
        // With a base of 9,50, a vRatDesc of 0,95 and no vRatAcr, vItem must be 8,55.
        r.compare(item.where, u"vItem"_s, item.vItem, item.base() - item.vRatDesc + item.vRatAcr,
                  u"vProd − vDesc + vOutro − vRatDesc + vRatAcr"_s);
        const xmlNode *imposto = ParsedDocument::child(det, "imposto");
        // The presence of an ISSQN group is what makes an item a service. Its ICMS is then not
        // read, and it counts in ISSQNtot instead of ICMSTot.
        if (const xmlNode *iss = ParsedDocument::child(imposto, "ISSQN")) {
            item.service = true;
            item.issBase = r.money(iss, "vBC", item.where);
            item.vISSQN = r.money(iss, "vISSQN", item.where);
        } else {
            item.vICMS = r.money(imposto, "ICMS/*/vICMS", item.where);
        }
        // These four are read for goods and services alike. PIS and COFINS sit one group deeper
        // than PISST and COFINSST, hence the "*" in their paths.
        item.vPIS = r.money(imposto, "PIS/*/vPIS", item.where);
        item.vCOFINS = r.money(imposto, "COFINS/*/vCOFINS", item.where);
        item.vPISST = r.money(imposto, "PISST/vPIS", item.where);
        item.vCOFINSST = r.money(imposto, "COFINSST/vCOFINS", item.where);

        // These four sums span goods and services together, since vCFe and the subtotal shares
        // cover the whole sale.
        itemsTotal += item.vItem;
        baseSum += item.base();
        discountShares += item.vRatDesc;
        surchargeShares += item.vRatAcr;
        // A reference, so the additions land in the chosen group; a copy would lose them.
        Sums &sums = item.service ? services : goods;
        sums.vPIS += item.vPIS;
        sums.vCOFINS += item.vCOFINS;
        sums.vPISST += item.vPISST;
        sums.vCOFINSST += item.vCOFINSST;
        if (item.service) {
            services.vBC += item.issBase;
            services.vISS += item.vISSQN;
        } else {
            // A service's vProd, vDesc and vOutro enter no group total, though they still count in
            // its vItem and so in vCFe.
            goods.vICMS += item.vICMS;
            goods.vProd += item.vProd;
            goods.vDesc += item.vDesc;
            goods.vOutro += item.vOutro;
        }
        items.append(item);
    }
    // Ends here because a sale without items leaves nothing to compare the totals with.
    if (items.isEmpty())
        return {CheckKind::Arithmetic, Verdict::Failed, u"a venda não tem itens (det)"_s};

    const xmlNode *total = ParsedDocument::child(document.infCFe(), "total");
    const xmlNode *icmsTot = ParsedDocument::child(total, "ICMSTot");
    // Each total against the sum of its items: name, written in the group, summed.
    const auto compareTotals = [&r](const xmlNode *group, const QString &where, const QString &how,
                                    std::initializer_list<std::pair<const char *, qint64>> totals) {
        // An element missing from the group reads as 0, so it is a fault only when the items sum
        // to something else.
        for (const auto &[element, sum] : totals)
            r.compare(where, QLatin1String(element), r.money(group, element, where), sum, how);
    };
    if (!icmsTot) {
        r.faults << u"total/ICMSTot ausente"_s;
    } else {
        compareTotals(icmsTot, u"ICMSTot/"_s, u"a soma dos itens"_s,
                      {{"vICMS", goods.vICMS},
                       {"vProd", goods.vProd},
                       {"vDesc", goods.vDesc},
                       {"vPIS", goods.vPIS},
                       {"vCOFINS", goods.vCOFINS},
                       {"vPISST", goods.vPISST},
                       {"vCOFINSST", goods.vCOFINSST},
                       {"vOutro", goods.vOutro}});
    }
    const bool anyService = std::any_of(items.begin(), items.end(), [](const Item &i) { return i.service; });
    const xmlNode *issTot = ParsedDocument::child(total, "ISSQNtot");
    if (anyService && !issTot) {
        // The group is required only when there are services. If it is present without any, the
        // branch below still compares it, against sums of zero.
        r.faults << u"total/ISSQNtot ausente numa venda com serviços"_s;
    } else if (issTot) {
        compareTotals(issTot, u"ISSQNtot/"_s, u"a soma dos serviços"_s,
                      {{"vBC", services.vBC},
                       {"vISS", services.vISS},
                       {"vPIS", services.vPIS},
                       {"vCOFINS", services.vCOFINS},
                       {"vPISST", services.vPISST},
                       {"vCOFINSST", services.vCOFINSST}});
    }

    // The discount or surcharge on the subtotal and its shares.
    const xmlNode *descAcr = ParsedDocument::child(total, "DescAcrEntr");
    // With no DescAcrEntr both amounts are 0, so the items' shares must then sum to 0 as well.
    const qint64 discount = r.money(descAcr, "vDescSubtot", u"DescAcrEntr/"_s);
    const qint64 surcharge = r.money(descAcr, "vAcresSubtot", u"DescAcrEntr/"_s);
    r.compare(u"DescAcrEntr/"_s, u"vDescSubtot"_s, discount, discountShares, u"a soma dos vRatDesc"_s);
    r.compare(u"DescAcrEntr/"_s, u"vAcresSubtot"_s, surcharge, surchargeShares, u"a soma dos vRatAcr"_s);
    // A second pass is needed because a share depends on baseSum, known only after all items were
    // read. The sums above can match while single shares are wrong: for a discount of 1,00 over
    // two equal bases, shares of 0,90 and 0,10 add up, yet each should be near 0,50.
    for (const Item &item : std::as_const(items)) {
        if (!Amounts::isFairShare(item.vRatDesc, discount, item.base(), baseSum))
            r.faults << item.where + u"vRatDesc %1 não é a parte do item no desconto de %2"_s.arg(
                                         Amounts::money(item.vRatDesc), Amounts::money(discount));
        if (!Amounts::isFairShare(item.vRatAcr, surcharge, item.base(), baseSum))
            r.faults << item.where + u"vRatAcr %1 não é a parte do item no acréscimo de %2"_s.arg(
                                         Amounts::money(item.vRatAcr), Amounts::money(surcharge));
    }

    const qint64 vCFe = r.money(total, "vCFe", QString());
    // `money` gives 0 for an absent element, so absence has to be tested apart; otherwise a
    // missing vCFe would show only as a wrong amount.
    if (!ParsedDocument::child(total, "vCFe"))
        r.faults << u"total/vCFe ausente"_s;
    r.compare(QString(), u"vCFe"_s, vCFe, itemsTotal, u"a soma dos vItem"_s);

    const xmlNode *pgto = ParsedDocument::child(document.infCFe(), "pgto");
    qint64 paid = 0;
    // Payments of every MP are added up; without a pgto group the list is empty and `paid` stays
    // 0.
    for (const xmlNode *mp : ParsedDocument::children(pgto, "MP"))
        paid += r.money(mp, "vMP", u"pgto/MP/"_s);
    const qint64 change = r.money(pgto, "vTroco", u"pgto/"_s);
    if (!ParsedDocument::child(pgto, "vTroco"))
        r.faults << u"pgto/vTroco ausente"_s;
    // The change is taken from the written vCFe, not the computed sum, so a wrong vCFe can bring a
    // fault here too. Payments of 50,00 and 20,00 for a vCFe of 63,50 must give 6,50.
    r.compare(u"pgto/"_s, u"vTroco"_s, change, paid - vCFe,
              u"pagamentos %1 − vCFe %2"_s.arg(Amounts::money(paid), Amounts::money(vCFe)));

    if (!r.faults.isEmpty()) {
        // The faults appear in the order they were found, items first: of 8 faults six are shown,
        // followed by "e mais 2".
        QStringList shown = r.faults.mid(0, kShownFaults);
        if (r.faults.size() > kShownFaults)
            shown << u"e mais %1"_s.arg(r.faults.size() - kShownFaults);
        return {CheckKind::Arithmetic, Verdict::Failed, shown.join(u"; "_s)};
    }
    return {CheckKind::Arithmetic, Verdict::Ok,
            u"%1 %2: vProd, vItem, totais, vCFe %3 e troco %4 conferem (arredondamento meio para cima, ao centavo)"_s
                .arg(items.size())
                .arg(items.size() == 1 ? u"item"_s : u"itens"_s, Amounts::money(vCFe), Amounts::money(change))};
}

} // namespace kovrex::verification
