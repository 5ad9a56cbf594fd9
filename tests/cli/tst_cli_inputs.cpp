// What kovrex-cli refuses before anything happens: values the page's controls could not hold and
// usage errors, each with exit status 2, a message naming the option (never the value of a code),
// no library call and no file written; and the values at the controls' limits, which go through.

#include "CliTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kovrex::test::CliFolder;
using kovrex::test::CliRun;

using Environment = QHash<QString, QString>;
// The alias keeps the template's comma out of the macro, which would otherwise read QHash<QString,
// QString> as two arguments. The declaration makes the type known to the meta-type system that the
// test columns and QFETCH go through.
Q_DECLARE_METATYPE(Environment)

namespace {

// Builds a value that matters by its length: text(33) is thirty-three sevens, one past a field of
// 32, and text(32, u'k') just fills it.
QString text(int length, QChar c = u'7')
{
    return QString(length, c);
}

} // namespace

// The refused and accepted rows run against one program folder, made once and shared, so refused()
// also sees what earlier rows left there. Qt Test runs the slots in the order declared here, which
// puts the refusals before the runs that do reach the library.
class TstCliInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void refused_data();
    void refused();
    void accepted_data();
    void accepted();
    void codeFromStandardInput();

private:
    std::unique_ptr<CliFolder> m_folder;
};

// Copies the program and the fixture library into the shared folder. When the check fails here, Qt
// Test runs none of the test functions, so a build without the program gives one failure and not
// one per row.
void TstCliInputs::initTestCase()
{
    m_folder = std::make_unique<CliFolder>(QStringLiteral(KOVREX_FIXTURE));
    QVERIFY(m_folder->isReady());
}

void TstCliInputs::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // refused() searches the error output for these values and fails if it finds one. A row must
    // not give an empty value, which any output contains, nor one that happens to be part of the
    // expected message.
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QString>("named"); // what the message names

    const QString code33 = text(33, u'k');
    QTest::newRow("activation code over 32")
        << QStringList{u"BloquearSAT"_s} << Environment{{u"KOVREX_CODIGO"_s, code33}}
        << u"KOVREX_CODIGO tem 33 caracteres; o campo comporta no máximo 32."_s;
    // The variable holds a good code of 8 characters. The 33 in the message comes from the line of
    // 33 that refused() writes to standard input, which takes the variable's place and is still
    // reported under the variable's name.
    QTest::newRow("code from stdin is not the way round it")
        << QStringList{u"ExtrairLogs"_s, u"--codigo-stdin"_s} << Environment{{u"KOVREX_CODIGO"_s, u"12345678"_s}}
        << u"KOVREX_CODIGO tem 33"_s;
    // The first two codes fit and only the repeated new code is too long, so the message has to
    // name the second variable and not the first.
    QTest::newRow("new code over 32") << QStringList{u"TrocarCodigoDeAtivacao"_s}
                                      << Environment{{u"KOVREX_CODIGO"_s, u"12345678"_s},
                                                     {u"KOVREX_NOVO_CODIGO"_s, u"87654321"_s},
                                                     {u"KOVREX_NOVO_CODIGO2"_s, code33}}
                                      << u"KOVREX_NOVO_CODIGO2 tem 33"_s;
    // No code is given in this row, yet the message wanted is about the option: a length error
    // must be reported even when the run could not have made a call.
    QTest::newRow("sessao over 32") << QStringList{u"ConsultarNumeroSessao"_s, u"--sessao"_s, text(33)} << Environment{}
                                    << u"--sessao tem 33 caracteres; o campo comporta no máximo 32."_s;
    // The address has 3+1+3+1+3+1+4 = 16 characters, one too many. The fixed address mode is given
    // because --ip alone meets a disabled field, as a row further down shows.
    QTest::newRow("ip over 15") << QStringList{u"ConfigurarInterfaceDeRede"_s, u"--tipo-lan"_s, u"IP FIXO"_s, u"--ip"_s,
                                               u"192.168.001.0101"_s}
                                << Environment{} << u"--ip tem 16 caracteres; o campo comporta no máximo 15."_s;
    QTest::newRow("dns2 over 15") << QStringList{u"ConfigurarInterfaceDeRede"_s, u"--dns2"_s, text(16)} << Environment{}
                                  << u"--dns2 tem 16"_s;
    QTest::newRow("port over 5") << QStringList{u"ConfigurarInterfaceDeRede"_s, u"--proxy-porta"_s, u"808080"_s}
                                 << Environment{} << u"--proxy-porta tem 6 caracteres; o campo comporta no máximo 5."_s;
    // There is no --proxy here, and a later row shows that this field is then disabled. The length
    // must be reported all the same, so a check for disabled fields must not hide it.
    QTest::newRow("proxy user over 64") << QStringList{u"ConfigurarInterfaceDeRede"_s, u"--proxy-usuario"_s, text(65)}
                                        << Environment{}
                                        << u"--proxy-usuario tem 65 caracteres; o campo comporta no máximo 64."_s;
    QTest::newRow("proxy password over 64")
        << QStringList{u"ConfigurarInterfaceDeRede"_s}
        << Environment{{u"KOVREX_CODIGO"_s, u"12345678"_s}, {u"KOVREX_PROXY_SENHA"_s, text(65, u's')}}
        << u"KOVREX_PROXY_SENHA tem 65 caracteres"_s;
    QTest::newRow("cnpj of 15 digits") << QStringList{u"AtivarSAT"_s, u"--cnpj"_s, u"246801350001031"_s}
                                       << Environment{} << u"--cnpj não cabe no campo de CNPJ"_s;
    // With its mask the value has the usual 18 characters, so length alone would let it through;
    // the final letter is what has to be refused.
    QTest::newRow("cnpj with a letter") << QStringList{u"AtivarSAT"_s, u"--cnpj"_s, u"24.680.135/0001-0X"_s}
                                        << Environment{} << u"--cnpj não cabe"_s;
    // Without the blank this is a number of 14 digits, the right count. Blanks around a number are
    // accepted in accepted_data, so only the inner one is at fault here.
    QTest::newRow("cnpj with an inner blank")
        << QStringList{u"AtivarSAT"_s, u"--cnpj"_s, u"24680 135000103"_s} << Environment{} << u"--cnpj não cabe"_s;
    QTest::newRow("software house cnpj") << QStringList{u"AssociarAssinatura"_s, u"--cnpj-software-house"_s,
                                                        u"1671611400017200"_s}
                                         << Environment{} << u"--cnpj-software-house não cabe"_s;
    QTest::newRow("uf not in the list") << QStringList{u"AtivarSAT"_s, u"--uf"_s, u"XX"_s} << Environment{}
                                        << u"--uf: \"XX\" não é uma UF da lista."_s;
    QTest::newRow("both cancellation files")
        << QStringList{u"CancelarUltimaVenda"_s, u"--cfecanc"_s, u"a.xml"_s, u"--cfe-emitido"_s, u"b.xml"_s}
        << Environment{} << u"não podem ser dadas juntas"_s;
    // AtivarSAT takes --cnpj and ConsultarSAT does not: options are known per function, and one
    // that belongs to another function counts as unknown.
    QTest::newRow("unknown option") << QStringList{u"ConsultarSAT"_s, u"--cnpj"_s, u"1"_s} << Environment{}
                                    << u"opção desconhecida: --cnpj"_s;
    QTest::newRow("option twice") << QStringList{u"TesteFimAFim"_s, u"--cfe"_s, u"a"_s, u"--cfe"_s, u"b"_s}
                                  << Environment{} << u"a opção --cfe foi dada mais de uma vez"_s;
    QTest::newRow("value missing") << QStringList{u"EnviarDadosVenda"_s, u"--cfe"_s} << Environment{}
                                   << u"--cfe precisa de um valor"_s;
    QTest::newRow("unknown function") << QStringList{u"EmitirNota"_s} << Environment{} << u"comando desconhecido"_s;
    QTest::newRow("no function") << QStringList{} << Environment{} << u"falta a FUNÇÃO"_s;
    QTest::newRow("validar without tipo")
        << QStringList{u"validar"_s, u"venda.xml"_s} << Environment{} << u"--tipo deve ser"_s;
    QTest::newRow("validar with another layout")
        << QStringList{u"validar"_s, u"--tipo"_s, u"venda"_s, u"--layout"_s, u"0.09"_s, u"venda.xml"_s} << Environment{}
        << u"--layout deve ser 0.07 ou 0.08."_s;
    // What the window's page would not let the operator do.
    QTest::newRow("an address while the page asks for DHCP")
        << QStringList{u"ConfigurarInterfaceDeRede"_s, u"--ip"_s, u"192.168.0.20"_s}
        << Environment{{u"KOVREX_CODIGO"_s, u"12345678"_s}}
        << u"--ip: o campo \"IP\" da página ConfigurarInterfaceDeRede está desabilitado; nada foi chamado."_s;
    QTest::newRow("a proxy user without a proxy")
        << QStringList{u"ConfigurarInterfaceDeRede"_s, u"--proxy-usuario"_s, u"ana"_s}
        << Environment{{u"KOVREX_CODIGO"_s, u"12345678"_s}} << u"--proxy-usuario: o campo \"Usuário do Proxy\""_s;
    QTest::newRow("validar a missing file") << QStringList{u"validar"_s, u"--tipo"_s, u"venda"_s, u"nenhum.xml"_s}
                                            << Environment{} << u"kovrex-cli: arquivo não encontrado: "_s;
    QTest::newRow("gerar-cancelamento of a missing file") << QStringList{u"gerar-cancelamento"_s, u"nenhum.xml"_s}
                                                          << Environment{} << u"kovrex-cli: arquivo não encontrado: "_s;
    QTest::newRow("CancelarUltimaVenda of a missing emitted sale")
        << QStringList{u"CancelarUltimaVenda"_s, u"--cfe-emitido"_s, u"nenhum.xml"_s}
        << Environment{{u"KOVREX_CODIGO"_s, u"12345678"_s}} << u"kovrex-cli: --cfe-emitido: arquivo não encontrado: "_s;
    QTest::newRow("analisar a page without it") << QStringList{u"analisar"_s, u"ConsultarSAT"_s} << Environment{}
                                                << u"a página ConsultarSAT não tem \"Analisar\"."_s;
    QTest::newRow("analisar an unknown function")
        << QStringList{u"analisar"_s, u"Vender"_s} << Environment{} << u"função desconhecida: Vender"_s;
}

// The same input goes to each row, but only a run with --codigo-stdin should take a code from it.
// The library's answer is left empty because no row may get as far as a call.
void TstCliInputs::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(Environment, environment);
    QFETCH(QString, named);
    // --codigo-stdin reads the code from standard input: an over-long first line is refused too.
    const CliRun run = m_folder->run(arguments, environment, {}, text(33, u'k').toUtf8() + "\n");
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromUtf8(run.err).contains(u"kovrex-cli: "_s + named) ||
                 QString::fromUtf8(run.err).contains(named),
             run.err.constData());
    QVERIFY2(run.calls.isEmpty(), run.calls.join('\n').constData());
    // The program, the library and the fixture's two files are left out of this list, so an empty
    // list means that neither this run nor an earlier one in the shared folder wrote anything.
    QCOMPARE(m_folder->files(), QStringList());
    QVERIFY(run.out.isEmpty());
    // A refused code is named, never shown.
    for (const QString &value : environment)
        QVERIFY(!run.err.contains(value.toUtf8()));
    // This value is on standard input and not in the row's environment, so the loop above does not
    // cover the row that reads its code from there.
    QVERIFY(!run.err.contains(text(33, u'k').toUtf8()));
}

void TstCliInputs::accepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Environment>("environment");
    // An empty text means that the row only checks for the absence of an error message; accepted()
    // then stops before it looks at the calls.
    QTest::addColumn<QString>("call"); // the start of the library call's record

    QTest::newRow("activation code of 32")
        << QStringList{u"BloquearSAT"_s} << Environment{{u"KOVREX_CODIGO"_s, text(32, u'k')}} << u"BloquearSAT|i:"_s;
    // A hundred characters pass here, while 33 are refused for BloquearSAT: the limit of 32
    // belongs to the function's field and not to the variable.
    QTest::newRow("AssociarAssinatura's code has no limit")
        << QStringList{u"AssociarAssinatura"_s} << Environment{{u"KOVREX_CODIGO"_s, text(100, u'k')}}
        << u"AssociarAssinatura|i:"_s;
    // Blanks at both ends, the mask and a lower-case state are all accepted, so the input has to
    // be trimmed and the state matched without regard to case before either is judged.
    QTest::newRow("masked cnpj, uf in lower case")
        << QStringList{u"AtivarSAT"_s, u"--cnpj"_s, u" 24.680.135/0001-03 "_s, u"--uf"_s, u"rj"_s} << Environment{}
        << u"AtivarSAT|i:"_s;
    QTest::newRow("port of 5, user of 64") << QStringList{u"ConfigurarInterfaceDeRede"_s,
                                                          u"--proxy"_s,
                                                          u"COM CONFIGURAÇÃO"_s,
                                                          u"--proxy-porta"_s,
                                                          u"99999"_s,
                                                          u"--proxy-usuario"_s,
                                                          text(64)}
                                           << Environment{} << u"ConfigurarInterfaceDeRede|i:"_s;
    // The value is 4 + 26 + 2 = 32 characters, blanks included, exactly the limit.
    QTest::newRow("sessao of 32 with blanks")
        << QStringList{u"ConsultarNumeroSessao"_s, u"--sessao"_s, u"  12"_s + text(26, u' ') + u"  "_s} << Environment{}
        << u""_s;
}

// Success here means that no message of the program's own appeared and that one call of the right
// function was recorded. The exit status is not compared, since it depends on the fixture's answer
// and not on the limits.
void TstCliInputs::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(Environment, environment);
    QFETCH(QString, call);
    // A call needs a code; the rows that are not about it give one.
    if (!environment.contains(u"KOVREX_CODIGO"_s))
        environment.insert(u"KOVREX_CODIGO"_s, u"12345678"_s);
    const CliRun run = m_folder->run(arguments, environment);
    QVERIFY2(!run.err.contains("kovrex-cli: "), run.err.constData());
    if (call.isEmpty())
        return;
    QCOMPARE(run.calls.size(), 1);
    QVERIFY2(QString::fromLatin1(run.calls.first()).startsWith(call), run.calls.first().constData());
}

void TstCliInputs::codeFromStandardInput()
{
    // The first line of standard input, without its CR LF, in place of KOVREX_CODIGO; the rest of
    // the input is not read as a code.
    const CliRun run =
        m_folder->run({u"ExtrairLogs"_s, u"--codigo-stdin"_s}, {{u"KOVREX_CODIGO"_s, u"do-ambiente-99"_s}},
                      "000000|15001|Código inválido|||", "Kx7-da-entrada\r\nsegunda linha\n");
    // The call went through and the answer reports an invalid code, which ends in status 1; a
    // refusal before the call would be 2.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.calls.size(), 1);
    // The recorded last argument tells which code was sent. The printed memo could not: both codes
    // have 14 characters and would give the same row of asterisks.
    QVERIFY2(run.calls.first().endsWith("|s:" + QByteArray("Kx7-da-entrada").toHex().toUpper()),
             run.calls.first().constData());
    QVERIFY2(run.outLines().value(0).endsWith(u",**************)"_s), run.out.constData());
    QVERIFY(!run.out.contains("Kx7-da-entrada") && !run.err.contains("Kx7-da-entrada"));
}

QTEST_GUILESS_MAIN(TstCliInputs)
#include "tst_cli_inputs.moc"
