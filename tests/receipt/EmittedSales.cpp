/*
 * Builds sale documents as XML text, has the emulator emit them and hands back the emitted
 * documents with the fields of each answer. Callers compose a sale from goods and service items,
 * pass it to emit, and may then give a result to cancelLast. emit has to come first, because it
 * loads the library and activates the device that cancelLast goes on using. Both draw their
 * session numbers from one counter.
 */
#include "EmittedSales.h"

#include "SatLibrary.h"

#include <memory>

namespace receipttest {

// The pieces go in as they are, without escaping, so they must already be valid XML. dest, total
// and payment get their enclosing element here; items, delivery and additional must bring their
// own.
QByteArray sale(const QByteArray &version, const QByteArray &dest, const QByteArray &items, const QByteArray &total,
                const QByteArray &payment, const QByteArray &delivery, const QByteArray &additional)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versaoDadosEnt=\"" + version + "\"><ide><CNPJ>" +
           sat::kTestSoftwareHouse + "</CNPJ><signAC>" + sat::kTestSignature +
           "</signAC><numeroCaixa>003</numeroCaixa></ide><emit><CNPJ>" + sat::kTaxpayerCnpj + "</CNPJ><IE>" +
           sat::kTaxpayerIe +
           "</IE><IM>998877</IM><cRegTribISSQN>3</cRegTribISSQN><indRatISSQN>N</indRatISSQN>"
           "</emit><dest>" +
           dest + "</dest>" + delivery + items + "<total>" + total + "</total><pgto>" + payment + "</pgto>" +
           additional + "</infCFe></CFe>";
}

// number sets both the item's position and its code, so 3 gives nItem 3 and P3. An empty lawValue
// leaves the vItem12741 element out altogether.
QByteArray goods(int number, const QByteArray &description, const QByteArray &quantity, const QByteArray &price,
                 const QByteArray &prodExtra, const QByteArray &lawValue)
{
    return "<det nItem=\"" + QByteArray::number(number) + "\"><prod><cProd>P" + QByteArray::number(number) +
           "</cProd><xProd>" + description + "</xProd><CFOP>5102</CFOP><uCom>UN</uCom><qCom>" + quantity +
           "</qCom><vUnCom>" + price + "</vUnCom><indRegra>A</indRegra>" + prodExtra + "</prod><imposto>" +
           (lawValue.isEmpty() ? QByteArray() : "<vItem12741>" + lawValue + "</vItem12741>") +
           "<ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS><PIS><PISNT><CST>07</CST>"
           "</PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>";
}

QByteArray service(int number, const QByteArray &description, const QByteArray &price, const QByteArray &deduction)
{
    return "<det nItem=\"" + QByteArray::number(number) + "\"><prod><cProd>S" + QByteArray::number(number) +
           "</cProd><xProd>" + description + "</xProd><CFOP>5933</CFOP><uCom>SV</uCom><qCom>1.0000</qCom><vUnCom>" +
           price + "</vUnCom><indRegra>A</indRegra></prod><imposto><ISSQN><vDeducISSQN>" + deduction +
           "</vDeducISSQN><vAliq>005.00</vAliq><cMunFG>3509502</cMunFG><cListServ>14.01</cListServ><cNatOp>01"
           "</cNatOp><indIncFisc>2</indIncFisc></ISSQN><PIS><PISSN><CST>49</CST></PISSN></PIS><COFINS><COFINSNT>"
           "<CST>07</CST></COFINSNT></COFINS></imposto></det>";
}

namespace {
// Held outside emit so that the state folder outlives the call; the next emit replaces it.
std::unique_ptr<sat::StateFolder> g_folder;
// Raised before each use and never reset, so the first session is 2001 and none repeats within a
// run.
int g_session = 2000;
} // namespace

// All or nothing: the first refused sale ends the run with an empty list. error is written without
// a check, so it must not be null.
QList<EmittedSale> emit(const QList<QPair<QString, QByteArray>> &sales, QString *error)
{
    if (!sat::load(error))
        return {};
    g_folder = std::make_unique<sat::StateFolder>();
    if (!sat::activateAndLink()) {
        *error = QStringLiteral("o emulador não foi ativado");
        return {};
    }
    QList<EmittedSale> emitted;
    for (const auto &[name, input] : sales) {
        const QByteArray answer = sat::EnviarDadosVenda(++g_session, sat::kCode, input);
        const QByteArrayList fields = sat::fields(answer);
        // value() gives an empty field when the answer is too short, so a cut-off answer also
        // counts as a refusal.
        if (fields.value(1) != "06000") {
            *error = name + QStringLiteral(": ") + QString::fromUtf8(answer.left(300));
            return {};
        }
        emitted.append({name, QByteArray::fromBase64(fields.value(6)), fields});
    }
    return emitted;
}

// A refusal returns an empty list and leaves document untouched.
QByteArrayList cancelLast(const EmittedSale &sale, QByteArray *document)
{
    const QByteArray key = sale.answer.value(8);
    QByteArray buyer;
    // The 11 added below skips the two tags, which are 11 characters long; the 11 taken are the
    // CPF's digits. Without a CPF the buyer stays empty.
    const qsizetype cpf = sale.document.indexOf("<dest><CPF>");
    if (cpf >= 0)
        buyer = sale.document.mid(cpf + 11, 11);
    const QByteArray answer = sat::CancelarUltimaVenda(++g_session, sat::kCode, key, sat::ownCancellation(key, buyer));
    const QByteArrayList fields = sat::fields(answer);
    if (fields.value(1) != "07000")
        return {};
    *document = QByteArray::fromBase64(fields.value(6));
    return fields;
}

} // namespace receipttest
